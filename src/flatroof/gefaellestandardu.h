#pragma once
// The personal defaults of the tapered insulation, section
// "GefaelledaemmungStandard" of the user's ini file: read into the inputs
// where the project and the flat roof have nothing of their own yet, and
// written from the inputs. Numbers are plain decimals ≥ 0, stored with "."
// in their shortest form; the confirmation to move gullies is never a
// default.

#include "flatroof/fdgefaelledaemmungu.h"

#include <array>

class TIniFile;
class TFlaeche;
struct TGefaelledaemmungParameter;

extern const QString GefaelleStandardSektion;

// The inputs in the dialog's order.
enum TGefaelleFeld {
    gdfPlattenLaenge, gdfPlattenBreite, gdfGefaelle, gdfGefaelleUeber, gdfKante, gdfLambda, gdfRUebrige, gdfDickeAnfang,
    gdfDickeGrund, gdfVerlegestart, gdfFangBestaetigt, gdfRohdichte, gdfStreifenBreite, gdfGrundplatte
};
constexpr int GefaelleFeldAnzahl = 14;
using TGefaelleVorbelegt = std::array<bool, GefaelleFeldAnzahl>;

// Trimmed, "," read as "."; empty is valid, 0 and `leer`; otherwise a plain
// decimal ≥ 0 or false.
bool LeseZahlLeer(const QString& text, double& wert, bool& leer);
// A stored default: not empty and a plain decimal ≥ 0.
bool ParseStandardZahl(const QString& text, double& wert);
// Above 0 with the decimals given, trailing zeros and comma dropped; else empty.
QString ZahlTextKurz(double wert, int stellen);
// "." and the shortest plain digits that read back as the value (no
// exponent, which the reader refuses).
QString StandardZahlText(double wert);

// True when the flat roof's settings are all those of a new flat roof.
bool IstGefaelleStandardblock(const TGefaelledaemmungParameter& parameter);
// Reads the section into the inputs: the board values only with
// `plattenwerte`, the flat roof's only with `dachwerte`. The fields that
// took a value are marked.
TGefaelleVorbelegt LeseGefaelleStandard(const TIniFile& ini, TE4Eingabe& eingabe, bool plattenwerte,
                                        bool dachwerte);
// With a current project: board values when it has none, the roof's when
// the area's flat roof still has the untouched block.
TGefaelleVorbelegt LadeGefaelleStandard(const TIniFile& ini, TE4Eingabe& eingabe, TFlaeche* flaeche);
void SchreibeGefaelleStandard(TIniFile& ini, const TE4Eingabe& eingabe);
