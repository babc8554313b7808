#pragma once
// The wishes and errors the maker released for voting: the answers of the
// service host read into rows and texts for the list dialog.

#include "online/ServiceDienste.h"

#include <QString>
#include <QStringList>
#include <vector>

inline constexpr int kBeitraegeTimeoutMs = 15000;

struct TBeitragAnhang {
    qint64 Id = 0;
    QString Dateiname;
    qint64 Groesse = -1;
    QString Url;
};

struct TBeitrag {
    qint64 Id = 0;
    qint64 Stimmen = 0;
    QString Titel;
    QString Status;
    qint64 KommentareAnzahl = 0;
    bool EigeneStimme = false;
    bool Zustimmung = false;
    QString Text;
    QString Links;
    QString Antwort;
    std::vector<TBeitragAnhang> Anhaenge;
    struct Kommentar {
        QString ErstelltAt;
        bool Eigener = false;
        QString Text;
    };
    std::vector<Kommentar> Kommentare;
};

// The "beitraege" array of a load answer, read leniently (anything that is
// no object is left out).
std::vector<TBeitrag> LeseBeitraege(const TJson& antwort);

// The "Stand" column and its tool tip; an unknown status is "offen".
QString GetStatusText(const QString& status);
QString GetStatusErklaerung(const QString& status);
// "dd.mm.yyyy" from a text that begins "yyyy-mm-dd"; shorter texts as they are.
QString FormatDatum(const QString& text);

QString BeitragDetailText(const TBeitrag& b);
QStringList BeitragAnhangZeilen(const TBeitrag& b);
QString BeitragKommentarText(const TBeitrag& b);
// "1 Beitrag" or "%d Beiträge".
QString BeitragAnzahlText(int anzahl);

// The calls; false with the error text. `antwort` is set whenever an
// answer object came.
bool LadeBeitraegeVomServer(const QString& art, std::vector<TBeitrag>& beitraege, bool& antwortKam,
                            QString& fehler);
bool SendeStimme(qint64 id, bool stimme, qint64& stimmen, QString& fehler);
bool SendeBeitragKommentar(qint64 id, const QString& text, QString& fehler);
