#pragma once
// The Altdeutsch settings dialog without its window: what the face and the
// slate rules give, up to three sortings with their shares, the course
// rise used and the covering direction. gui shows the same model.

#include "modules/SchieferFormen.h"

class TAltdeutschModell {
public:
    TAltdeutschModell();

    // Which control a handler runs for: only the first sorting box keeps
    // its choice when the sortings are set again.
    enum TSender { sAndere, sDeckungsart, sSort1 };

    TAuswahlFeld Deckungsart;
    QString Dachneigung;
    QString Sparrenlaenge;
    QString MinGebindest;
    QString MinGebindeh;
    QString MaxGebindest;
    QString ZulSortierungen;
    TAuswahlFeld Sort1, Sort2, Sort3;
    QString Proz1, Proz2, Proz3;
    QString Einheit1 = QStringLiteral("m²");
    QString Menge1;
    QString GebindeSt;
    TAuswahlFeld Deckrichtung; // "Rechts", "Links"
    // The picture of the chosen cut: 0 normal, 1 sharp, 2 blunt.
    int Bild = 2;
    // The course rise field shows red: below the minimum.
    bool GebindeStRot = false;

    void DeckungsartChange();
    void DachneigungExit(TSender sender = sAndere);
    void SparrenlaengeExit(TSender sender = sAndere);
    void Sort2Change();
    void Sort3Change();
    // Entering proz1 (erster) or proz2 remembers that field's number.
    void Proz1Enter(bool erster = true);
    void Proz1Change();
    void Proz2Change();
    void GebindeStExit();

    bool Bearbeiten(TFlaeche& flaeche, const TZeigeForm<TAltdeutschModell>& zeigen);

    static int SortierungIndex(const QString& text);

private:
    void sortierungenSetzen(unsigned empfohlen, unsigned erlaubt, TSender sender);
    double m_gemerkt = 0;
};

extern TAltdeutschModell* AltdeutschForm;
