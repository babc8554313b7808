#pragma once
// The calculation protocol every flat-roof, gutter, tapered-insulation and
// wind-suction calculation writes: numbered steps (inputs, formula, norm
// reference, result) and messages of three kinds. Also the one number format
// of protocols and reports and the rounding helpers of the counts.

#include "foundation/PascalFormat.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <cstdint>
#include <vector>

enum TFDMeldungsart : std::uint8_t { fmHinweis, fmWarnung, fmFehler };

extern const QString FDMeldungsartText[3];

// The editions the protocols cite, each in one place.
extern const QString FDNormDin1986100;            // "DIN 1986-100:2026-11"
extern const QString FDNormFachregelAbdichtungen; // "Fachregel für Abdichtungen 01.2026"
extern const QString FDNormMerkblattEntwaesserung; // "Merkblatt Entwässerung 04.2023"
extern const QString FDNormFlachdachrichtlinie;   // "Flachdachrichtlinie 01/2026"

struct TFDRechenschritt {
    qint32 Nr = 0;
    QString Titel;
    QString Eingaben;
    QString Formel;
    QString Normstelle;
    QString Ergebnis;
};

struct TFDMeldung {
    TFDMeldungsart Art = fmHinweis;
    QString Text;
    QString Normstelle;
};

// Grows only: nothing clears or edits a protocol; a new run gets a new one.
class TFDProtokoll {
public:
    void AddSchritt(const QString& titel, const QString& eingaben, const QString& formel, const QString& normstelle,
                    const QString& ergebnis);
    void AddMeldung(TFDMeldungsart art, const QString& text, const QString& normstelle);
    int SchrittCount() const { return int(FSchritte.size()); }
    TFDRechenschritt GetSchritt(int i) const { return FSchritte.at(size_t(i)); }
    int MeldungCount() const { return int(FMeldungen.size()); }
    TFDMeldung GetMeldung(int i) const { return FMeldungen.at(size_t(i)); }
    // A message of that kind whose text contains `text`; an empty text
    // matches every message of the kind.
    bool HasMeldung(TFDMeldungsart art, const QString& text = QString()) const;
    // Five lines per step, then one line per message, each ended by CR LF.
    void AsText(QString& out) const;

private:
    std::vector<TFDRechenschritt> FSchritte;
    std::vector<TFDMeldung> FMeldungen;
};

// Every message of the kind in order as "- " + text; a norm reference
// follows on a second line of the entry ("    Quelle: ").
void FDMeldungsZeilen(const TFDProtokoll& protokoll, TFDMeldungsart art, QStringList& zeilen);

// Five lines per step in order: number and title, then "   Eingaben:   ",
// "   Formel:     ", "   Fundstelle: " and "   Ergebnis:   ", as the text
// reports print them.
void FDSchrittZeilen(const TFDProtokoll& protokoll, QStringList& zeilen);

// Calculations write through these, so that they also run without a protocol.
void FDAddSchritt(TFDProtokoll* protokoll, const QString& titel, const QString& eingaben, const QString& formel,
                  const QString& normstelle, const QString& ergebnis);
void FDAddMeldung(TFDProtokoll* protokoll, TFDMeldungsart art, const QString& text, const QString& normstelle);

// Decimal comma, no grouping, never the process locale nor the program's
// current separator.
const TFormatSettings& FDFormatSettings();

// Fixed-point with exactly n decimals (n below 0 counts as 0) and a decimal
// comma; a value that rounds to zero has no "-". NaN and infinities print
// the fixed texts below.
QString FDFloatToStr(double value, int n);
extern const QString FDTextKeineZahl;   // NaN
extern const QString FDTextUnendlich;   // +infinity; -infinity has a leading "-"

// A number typed into a field of the flat-roof dialogs: blanks trimmed, ","
// read as "."; empty gives 0. Only plain decimals ≥ 0 are numbers (digits
// with at most one point): no sign, grouping, exponent, "inf", "nan" or hex.
// False leaves 0.
bool FDZahlLesen(const QString& text, double& wert);

// ceiling(x - 0.000001) in double, held in the 32-bit range (NaN gives 0):
// a value that exceeds a whole number by floating-point noise is not raised.
qint32 FDAufrundenAufGanzzahl(double x);
// The smallest whole multiple k·b with k = ceiling(a / b − 0.000001); a for b ≤ 0.
double RoundUpToMultiple(double a, double b);
