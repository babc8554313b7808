#pragma once
// Rating the program and the weekly vote for the best customer project:
// the requests and the reading of the answers, without any window.

#include "online/ServiceDienste.h"

#include <QByteArray>
#include <QString>
#include <vector>

struct TBewertungEingaben {
    int Sterne = 0;        // 0: none chosen, else 1 to 5
    QString Text;
    int Unterstuetzung = 0; // 0: none chosen
    QString UnterstuetzungText;
    bool Veroeffentlichen = false;
    bool BildSenden = false; // the box is ticked
    QByteArray BildPng;      // the captured picture; empty: none
    QString ProjektTitel;
    QString ProjektText;
    bool Voting = false;
    bool Interview = false;
    QString Name, Firma, Ort, EMail;
};

enum class TBewertungMangel { Keiner, NichtsGewaehlt, VotingOhneBild, VotingOhneEMail };
// What keeps the rating from being sent, checked in the order the user
// would mend it.
TBewertungMangel PruefeBewertung(const TBewertungEingaben& e);
QString BewertungMangelText(TBewertungMangel m);
// The request, members in the service's order, each only when it applies.
TJson BaueBewertungsAnfrage(const TBewertungEingaben& e, const QString& partnerId);

// The answer: the message ("Danke!" when none) and the rating-portal address,
// kept only when it is https.
struct TBewertungsAntwort {
    QString Meldung;
    QString PortalUrl;
};
TBewertungsAntwort LeseBewertungsAntwort(const TJson& antwort);
bool SendeBewertung(const TBewertungEingaben& e, TBewertungsAntwort& ergebnis, QString& fehler);

struct TVotingZeile {
    qint64 RundeId = 0;
    qint64 KandidatId = 0;
    QString Runde;  // "Woche bis dd.mm." or "Stichwahl bis dd.mm.", with " ✓" when voted for
    QString Titel;
    QString Von;
    QString Text;
    QString BildUrl; // only https, else empty
};
std::vector<TVotingZeile> LeseVotingRunden(const TJson& antwort);
bool LadeVotingRunden(std::vector<TVotingZeile>& zeilen, QString& fehler);
bool SendeProjektStimme(qint64 rundeId, qint64 projektId, QString& meldung, QString& fehler);

// ".jpg" for bytes that start FF D8, else ".png".
QString ProjektbildEndung(const QByteArray& anfang);
