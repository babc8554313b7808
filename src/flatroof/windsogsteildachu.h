#pragma once
// One run of the pitched-roof wind-suction check ("Windsog Steildach"):
// every wind-suction object computed with the chosen tile and clamp, the
// status, the table of areas, the clamping summary, the notes and the
// protocol text; and the report "Windsog Steildach – Verklammerung".

#include "flatroof/sdwindsogprojektu.h"

#include <QString>
#include <QStringList>
#include <vector>

class TPagePrinter;

using TSWDZeilen = std::vector<QStringList>;

struct TSWDRechnung {
    bool Gerechnet = false;
    bool Zusammenfassung = false;
    TSWEingaben Eingaben;
    QString Status;
    qint32 Zustand = 2; // 0 computed, 1 single proof or no tile, 2 not computable
    QString ZiegelText;
    QString EingabenText;
    TSWDZeilen Zeilen;        // seven cells each
    TSWDZeilen Verklammerung; // five rows of four cells
    QString Hinweise;
    QString Protokoll;
};

void RechneSteildach(TSWDRechnung& r, TSWProjekt& p, const TSWZiegelDaten& ziegel, const TSWEingaben& eingaben);
QString EingabenBeschreibung(const TSWProjekt& p, const TSWZiegelDaten& ziegel, const TSWEingaben& eingaben);
QString ZiegelBeschreibung(const TSWZiegelDaten& ziegel);
QString ObjektBezeichnung(const TSWProjekt& p, size_t i);
QString JaNein(bool wert);
QString GruendeText(const TSWObjekt& o);
// The note on the altitude factor that the basics apply.
QString HoehenfaktorHinweis();

extern const QString SWBerichtTitel;
QString BerichtJaNein(bool wert);
void BerichtSteildach(QStringList& zeilen, const TSWProjekt& p, const TSWDRechnung& r, const QString& projektname,
                      bool mitRechenweg);
void DruckeBerichtSteildach(TPagePrinter& drucker, const TSWProjekt& p, const TSWDRechnung& r,
                            const QString& projektname, bool mitRechenweg);
