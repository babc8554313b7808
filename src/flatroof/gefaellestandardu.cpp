/*
 * Moves tapered-insulation inputs between the user's ini section and the input record. A missing,
 * empty or refused entry leaves its input as it was, while an accepted one also marks its field in
 * the returned array. Before loading, the current project and the area's flat roof decide whether
 * the board values, the roof values or both may be filled. One table of number keys drives reading
 * and writing alike, so the two directions cannot drift apart; the R value, the two choices and
 * the switch are handled by hand beside it.
 */
#include "flatroof/gefaellestandardu.h"

#include "building/Flachdach.h"
#include "cad/Flaeche.h"
#include "foundation/IniFiles.h"
#include "project/Projekt.h"

#include <cmath>

const QString GefaelleStandardSektion = QStringLiteral("GefaelledaemmungStandard");

namespace {

struct TZahlSchluessel {
    TGefaelleFeld Feld;
    const char* Key;
    // A pointer to member, so one table row serves whichever input record is passed in.
    double TE4Eingabe::*Wert;
    bool Platte; // a board value of the project
};

// Numbers in the dialog's order; R is handled with its flag.
const TZahlSchluessel Zahlen[] = {
    {gdfPlattenLaenge, "PlatteLaengeMM", &TE4Eingabe::PlattenLaenge, true},
    {gdfPlattenBreite, "PlatteBreiteMM", &TE4Eingabe::PlattenBreite, true},
    {gdfGefaelle, "GefaelleProzent", &TE4Eingabe::Gefaelle, true},
    {gdfLambda, "Lambda", &TE4Eingabe::Lambda, true},
    {gdfDickeAnfang, "DickeAnfangMM", &TE4Eingabe::DickeAnfang, false},
    {gdfDickeGrund, "DickeGrundMM", &TE4Eingabe::DickeGrund, false},
    {gdfRohdichte, "Rohdichte", &TE4Eingabe::Rohdichte, false},
    {gdfStreifenBreite, "StreifenBreiteM", &TE4Eingabe::StreifenBreite, false},
    {gdfGrundplatte, "GrundplatteM", &TE4Eingabe::Grundplatte, false},
};

const QString KeyRUebrige = QStringLiteral("RUebrige");
const QString KeyGefaelleUeber = QStringLiteral("GefaelleUeber");
const QString KeyKante = QStringLiteral("Kante");
const QString KeyVerlegestart = QStringLiteral("VerlegestartAmGully");

// Absolute tolerance, so a rounding difference in the last digits does not make an untouched value
// look edited.
bool Gleich(double a, double b)
{
    return std::fabs(a - b) <= 1e-9;
}

} // namespace

bool LeseZahlLeer(const QString& text, double& wert, bool& leer)
{
    wert = 0;
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    leer = t.isEmpty();
    if (leer)
        return true;
    // A negative number is refused here although wert may already hold it, so callers must test
    // the result before using the value.
    return FDZahlLesen(t, wert) && wert >= 0;
}

bool ParseStandardZahl(const QString& text, double& wert)
{
    bool leer = false;
    return LeseZahlLeer(text, wert, leer) && !leer;
}

QString ZahlTextKurz(double wert, int stellen)
{
    // Negated comparison, so NaN gives the empty text just like 0 and negatives.
    if (!(wert > 0))
        return {};
    QString s = FDFloatToStr(wert, stellen);
    // Zeros are dropped only when there is a comma: "12,50" becomes "12,5" and "12,00" becomes
    // "12", but "100" keeps its zeros.
    if (s.contains(QLatin1Char(','))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char(',')))
            s.chop(1);
    }
    return s;
}

QString StandardZahlText(double wert)
{
    return QString::number(wert, 'f', QLocale::FloatingPointShortest);
}

bool IstGefaelleStandardblock(const TGefaelledaemmungParameter& g)
{
    // Compared with a freshly initialised block instead of fixed numbers, so the test follows a
    // change of the initial values.
    TGefaelledaemmungParameter n;
    InitGefaelledaemmungParameter(n);
    return g.RUebrigeGesetzt == n.RUebrigeGesetzt && Gleich(g.RUebrige, n.RUebrige) &&
           Gleich(g.DickeAnfang, n.DickeAnfang) && Gleich(g.DickeGrund, n.DickeGrund) &&
           g.GefaelleUeber == n.GefaelleUeber && g.Kante == n.Kante &&
           g.VerlegestartAmGully == n.VerlegestartAmGully && g.FangBestaetigt == n.FangBestaetigt &&
           Gleich(g.Rohdichte, n.Rohdichte) && Gleich(g.StreifenBreite, n.StreifenBreite) &&
           Gleich(g.Grundplatte, n.Grundplatte);
}

TGefaelleVorbelegt LeseGefaelleStandard(const TIniFile& ini, TE4Eingabe& e, bool plattenwerte, bool dachwerte)
{
    TGefaelleVorbelegt v{};
    const QString& s = GefaelleStandardSektion;
    if (!ini.SectionExists(s))
        return v;
    for (const TZahlSchluessel& z : Zahlen) {
        if (z.Platte ? !plattenwerte : !dachwerte)
            continue;
        // Parsed into a local first, because the parser overwrites its target even when it refuses
        // the text.
        double w = 0;
        if (ParseStandardZahl(ini.ReadString(s, QString::fromLatin1(z.Key), QString()), w)) {
            e.*z.Wert = w;
            v[z.Feld] = true;
        }
    }
    if (!dachwerte)
        return v;
    double r = 0;
    if (ParseStandardZahl(ini.ReadString(s, KeyRUebrige, QString()), r)) {
        e.RUebrige = r;
        e.RUebrigeAngegeben = true;
        v[gdfRUebrige] = true;
    }
    // The fallback -1 fails the range check, so a missing entry is skipped and no value outside 0
    // to 2 is cast to the enum.
    const int ueber = ini.ReadInteger(s, KeyGefaelleUeber, -1);
    if (ueber >= 0 && ueber <= 2) {
        e.GefaelleUeber = TGAGefaelleUeber(ueber);
        v[gdfGefaelleUeber] = true;
    }
    const int kante = ini.ReadInteger(s, KeyKante, -1);
    if (kante >= 0 && kante <= 2) {
        e.Kante = TE4Kante(kante);
        v[gdfKante] = true;
    }
    // A bool has no spare value for "missing", so presence is asked first; otherwise the field
    // would be marked without a stored entry.
    if (ini.ValueExists(s, KeyVerlegestart)) {
        e.VerlegestartAmGully = ini.ReadBool(s, KeyVerlegestart, e.VerlegestartAmGully);
        v[gdfVerlegestart] = true;
    }
    return v;
}

TGefaelleVorbelegt LadeGefaelleStandard(const TIniFile& ini, TE4Eingabe& e, TFlaeche* flaeche)
{
    const TProjekt* p = AktuellesProjekt;
    if (!p)
        return {};
    // One board value set in the project blocks all four, so project values and personal defaults
    // are not mixed within one board.
    const bool platten =
        !(p->PlattenLaenge > 0) && !(p->PlattenBreite > 0) && !(p->PlattenGefaelle > 0) && !(p->PlattenLambda > 0);
    const TFlachDach* dach = GetFlachDachZuObjekt(flaeche);
    const bool dachwerte = dach && IstGefaelleStandardblock(dach->Gefaelledaemmung);
    return LeseGefaelleStandard(ini, e, platten, dachwerte);
}

void SchreibeGefaelleStandard(TIniFile& ini, const TE4Eingabe& e)
{
    const QString& s = GefaelleStandardSektion;
    for (const TZahlSchluessel& z : Zahlen)
        ini.WriteString(s, QString::fromLatin1(z.Key), StandardZahlText(e.*z.Wert));
    // An R that was not given is stored as empty text, which the reader refuses, so its flag stays
    // untouched later; a given 0 is stored as "0" and does count.
    ini.WriteString(s, KeyRUebrige, e.RUebrigeAngegeben ? StandardZahlText(e.RUebrige) : QString());
    ini.WriteInteger(s, KeyGefaelleUeber, int(e.GefaelleUeber));
    ini.WriteInteger(s, KeyKante, int(e.Kante));
    ini.WriteBool(s, KeyVerlegestart, e.VerlegestartAmGully);
}
