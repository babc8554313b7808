// The flat-roof drainage check: mandatory values, gullies and overflows, the
// partition at movement joints, the four rules, the slope model for the
// catchments, the gully verification (Teil B), the eaves gutters and the
// height of the overflows; then status and release, remembered per area for
// the program run.
#include "flatroof/entwaesserungpruefenu.h"
#include "flatroof/entwaesserungpruefenintern.h"

#include "cad/Flaeche.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>

// The texts for the three outcomes that Schritt18Status chooses between: no errors or warnings,
// warnings only, and at least one error.
const QString E3StatusTexte[3] = {QStringLiteral("bestanden"), QStringLiteral("bestanden mit Warnungen"),
                                  QStringLiteral("nicht bestanden")};

using namespace e3intern;

namespace {

// The partition grid.
constexpr double Zellweite = 0.05;
// Upper limit for the partition grid. At 0.05 m a cell covers 0.0025 m², so it is reached with a
// bounding box of 5000 m²; above that E3Teilflaechen enlarges the cells instead of adding more.
constexpr double MaxZellen = 2000000.0;
// Half width of a joint in cell widths: 0.75 · 0.05 m = 37.5 mm on each side. Two edge neighbours
// with the joint running between them are one cell apart, so at least one centre is within half a
// cell of it and gets blocked; the rest is margin against leaks in the fill.
constexpr double FugenBand = 0.75;
// In m². Smaller fragments are left out of the partition unless a gully, an overflow or an eaves
// edge belongs to them; at 0.05 m the limit equals 100 cells.
constexpr double MinTeilflaeche = 0.25;
// Search range of KomponenteBei in cells, about 0.5 m at the normal cell size. Elements on a joint
// or on the outline sit on unlabelled cells and need this reach to find their part.
constexpr int MaxRinge = 10;
// Slack in metres for comparing distances and heights, so that values that are equal except for
// rounding are treated as equal.
constexpr double Spiel = 1e-9;

// Factory values of a new gully that users often leave unchanged.
constexpr double WerkLeistung = 4.5, WerkAnstau = 0.035, WerkFlansch = 0.32;

// The stamps live as long as the program and are not stored by this unit. Callers get a reference
// to the one shared list, so what they change is seen by every later query.
std::vector<TE3Stempel>& Freigaben()
{
    static std::vector<TE3Stempel> liste;
    return liste;
}

const QString Pflicht = QStringLiteral("Pflichtangabe, keine stille Vorgabe");

// Put together at each call, so it does not depend on the order in which the global texts of the
// units are initialised.
QString NormTeilung()
{
    return FDNormFachregelAbdichtungen + QStringLiteral(", 2.3 (2), (4); ") + FDNormMerkblattEntwaesserung +
           QStringLiteral(", 3.1 (5); ") + Din(QStringLiteral("5.8.2"));
}

// The capacity in l/s that counts for comparing gullies. A gravel guard halves it unless the
// stated capacity was already given with the guard: 4.5 l/s becomes 2.25 l/s.
double WirksameLeistung(const TE3Gully& g)
{
    return g.Kiesfang && !g.LeistungMitKiesfang ? g.Leistung / 2 : g.Leistung;
}

TPRPunkt Punkt1(const TGATieflinie& l)
{
    return PRPunkt(l.X1, l.Y1);
}

TPRPunkt Punkt2(const TGATieflinie& l)
{
    return PRPunkt(l.X2, l.Y2);
}

// Turns the input gullies into those of the rules, in the same order. The rules get the flange
// radius, so a flange of 0.32 m is passed on as 0.16 m.
std::vector<TPRGully> RegelGullys(const TE3Eingabe& e, const TE3Teilung& t)
{
    std::vector<TPRGully> g;
    for (size_t i = 0; i < e.Gullys.size(); ++i) {
        const TE3Gully& x = e.Gullys[i];
        // A gully without a part (-1), or a partition that was never filled, falls back to part 0.
        // UpdateTiefpunkteOhneGully relies on this when it passes an empty partition.
        const qint32 teil = i < t.GullyTeil.size() && t.GullyTeil[i] >= 0 ? t.GullyTeil[i] : 0;
        g.push_back(PRGully(x.Name, x.X, x.Y, x.Flansch / 2, teil, false));
    }
    return g;
}

// The slope model of the check: the board values of the project when given,
// else 2 % and 1 m boards; the low points at 0.1 m.
bool RechneModell(const TE3Eingabe& e, TGAEingabe& ga, TGAErgebnis& modell, TFDProtokoll& p2)
{
    // p2 must be fresh for each call: the result is read from the errors it holds, so an error
    // left from earlier would make a good model look unusable.
    E3ToGAEingabe(ga, e, false);
    if (ga.Gefaelle <= 0)
        ga.Gefaelle = 0.02;
    if (ga.PlattenLaenge <= 0)
        ga.PlattenLaenge = 1.0;
    if (ga.PlattenBreite <= 0)
        ga.PlattenBreite = 1.0;
    // Unlike the values above, these two are set whatever the project says.
    ga.DickeTiefpunkt = 0.1;
    ga.FangBestaetigt = false;
    CalcGefaelleausmittlung(ga, modell, &p2);
    return !p2.HasMeldung(fmFehler);
}

// The low points that the model gives and no valley or eaves edge of the
// input already drains.
TPRPunktListe FreieTiefpunkte(const TE3Eingabe& e, const TGAErgebnis& modell, double fangradius)
{
    // The valleys are cut to the outline first, so that low points are sought only on the lines
    // that remain. A point is then dropped when it lies within the capture radius of an input
    // valley or eaves edge. Gullies play no part here; the callers compare the points with them
    // afterwards.
    TPRKehlenListe kehlen, geschnitten;
    GetGAKehlenListe(modell, kehlen);
    E3LinienInKontur(geschnitten, kehlen, e.Kontur);
    TPRPunktListe alle, frei;
    PRTiefpunkteAusKehlen(alle, geschnitten, 1);
    for (const TPRPunkt& p : alle) {
        bool nah = false;
        for (const TGATieflinie& k : e.Kehlen)
            nah = nah || PRAbstandPunktStrecke(p, Punkt1(k), Punkt2(k)) <= fangradius + Spiel;
        for (const TE3Traufkante& k : e.Traufkanten)
            nah = nah || PRAbstandPunktStrecke(p, Punkt1(k.Linie), Punkt2(k.Linie)) <= fangradius + Spiel;
        if (!nah)
            frei.push_back(p);
    }
    return frei;
}

// Zero and negative values both count as not given. The check goes on after a missing value so
// that the protocol lists all gaps in one run; the errors written here are what later prevents the
// release.
void Schritt3Pflichtangaben(const TE3Eingabe& e, TFDProtokoll* P)
{
    if (e.Regenspende5_5 <= 0)
        FDAddMeldung(P, fmFehler, QStringLiteral("Pflichtangabe fehlt: Regenspende r(5,5) in l/(s·ha) (Projektangabe)."),
                     Pflicht);
    if (e.Regenspende5_100 <= 0)
        FDAddMeldung(P, fmFehler,
                     QStringLiteral("Pflichtangabe fehlt: Regenspende r(5,100) in l/(s·ha) (Projektangabe)."), Pflicht);
    if (e.Abflussbeiwert <= 0)
        FDAddMeldung(P, fmFehler, QStringLiteral("Pflichtangabe fehlt: Abflussbeiwert C (Projektangabe)."), Pflicht);
    // Only a warning, because the remaining proofs can be done without this height. A warning
    // changes the status but does not by itself block the release, see E3Freigabe.
    if (e.Ueberflutungshoehe <= 0)
        FDAddMeldung(P, fmWarnung,
                     QStringLiteral("Pflichtangabe fehlt: zulässige Überflutungshöhe laut Statik (Projektangabe). Ohne "
                                    "sie führt der Rechenkern die Prüfung der Überflutungshöhe nicht."),
                     Pflicht + QStringLiteral("; ") + Din(QStringLiteral("14.2.6 und 5.8.2; ")) +
                         QStringLiteral("Merkblatt zur Bemessung von Entwässerungen 3.2 (3), Anhang I.3"));
    if (e.Sicherheitsfaktor <= 0)
        FDAddMeldung(P, fmHinweis,
                     QStringLiteral("Sicherheitsfaktor nicht angegeben. Er geht in den Rechenkern Teil B (Dachabläufe "
                                    "und Notentwässerung) nicht ein."),
                     QStringLiteral("Entwässerungsprüfung (Projektdaten Teil A)"));
}

void Schritt4bis6Elemente(const TE3Eingabe& e, TFDProtokoll* P)
{
    // Compares with a tolerance of one millionth, since lengths such as 0.035 m have no exact
    // binary form and may have been converted on the way.
    auto nahe = [](double a, double b) { return std::fabs(a - b) <= 0.000001; };
    for (const TE3Gully& g : e.Gullys) {
        if (g.Leistung <= 0)
            FDAddMeldung(P, fmFehler, QStringLiteral("Pflichtangabe fehlt: ") + g.Name + QStringLiteral(" ohne Leistung in l/s."),
                         Pflicht);
        if (g.Anstauhoehe <= 0)
            FDAddMeldung(P, fmFehler,
                         QStringLiteral("Pflichtangabe fehlt: ") + g.Name + QStringLiteral(" ohne Anstauhöhe zur Leistung."),
                         Pflicht);
        // All three values must match. A gully with 4.5 l/s and 35 mm but a flange of 300 mm gets
        // no note.
        if (nahe(g.Leistung, WerkLeistung) && nahe(g.Anstauhoehe, WerkAnstau) && nahe(g.Flansch, WerkFlansch))
            FDAddMeldung(P, fmHinweis,
                         g.Name + QStringLiteral(": Werkswerte unverändert übernommen (Leistung 4,5 l/s, Anstauhöhe "
                                                 "35 mm, Flansch 320 mm) - bitte Herstellerangaben prüfen."),
                         QStringLiteral("Vorgabewerte des Programms - Herstellerangaben prüfen"));
    }
    for (const TE3Notueberlauf& n : e.Notueberlaeufe) {
        // With a manufacturer's capacity and head the overflow needs neither a width nor a
        // particular shape, so both tests below are skipped.
        if (E3HatHerstellerangabe(n))
            continue;
        // Equation (22) needs a weir width, which a round overflow does not have. Without
        // manufacturer data it cannot be calculated at all, hence an error and not a default.
        if (n.Form == 0)
            FDAddMeldung(P, fmFehler,
                         QStringLiteral("Runder Notüberlauf: Leistung nach Herstellerangabe eintragen oder rechteckigen "
                                        "Notüberlauf verwenden (") +
                             n.Name + QStringLiteral(")."),
                         QStringLiteral("Herstellerangabe, kein Werkswert; ") + Din(QStringLiteral("14.6.2, Gleichung (22)")));
        else if (n.Breite <= 0)
            FDAddMeldung(P, fmFehler, QStringLiteral("Pflichtangabe fehlt: ") + n.Name + QStringLiteral(" ohne Breite."),
                         Pflicht);
    }
    // These overflows are kept in a list of their own. The later steps read only Notueberlaeufe,
    // so they add neither number nor capacity; the error makes the user remove or move them.
    for (const TE3Notueberlauf& n : e.NotueberlaeufeOhneAttika)
        FDAddMeldung(P, fmFehler,
                     n.Name + QStringLiteral(" an ") + E3WandtypText(n.Wandtyp) +
                         QStringLiteral(" - nur an einer Attika möglich, bitte entfernen oder versetzen. Er zählt nicht "
                                        "zur Notentwässerung."),
                     QStringLiteral("Vorgabe des Auftraggebers: ein Notüberlauf führt durch die Attika ins Freie; an "
                                    "Traufe, Ortgang oder aufgehender Wand ist er nicht möglich (an einer Wand liefe "
                                    "das Wasser ins Gebäude)"));
}

// Builds the areas to which PRRegelTeilflaechen applies its rule. UeberRinnen is set only where
// there is an eaves edge and no gully; as soon as one gully exists, the area is treated as drained
// by gullies.
std::vector<TPRTeilflaeche> Schritt7Teilflaechen(const TE3Eingabe& e, const TE3Teilung& t, TFDProtokoll* P)
{
    const bool ohneGully = e.Gullys.empty();
    const bool traufe = !e.Traufkanten.empty();
    std::vector<TPRTeilflaeche> liste;
    const qint32 alleG = qint32(e.Gullys.size()), alleN = qint32(e.Notueberlaeufe.size());
    // Covers one part as well as none, which E3Teilflaechen reports for an outline with fewer than
    // three points. The whole area is then the only entry.
    if (t.Anzahl < 2) {
        liste.push_back({QStringLiteral("Fläche"), alleG, alleN, false, ohneGully && traufe});
        return liste;
    }
    // The whole area comes first and counts all elements, also those that could not be assigned to
    // a part and therefore appear in none of the entries below.
    liste.push_back({QStringLiteral("ganze Fläche"), alleG, alleN, false, ohneGully && traufe});
    for (qint32 k = 0; k < t.Anzahl; ++k) {
        TPRTeilflaeche tf;
        tf.Name = I(k + 1) + QStringLiteral(" (etwa ") + F(t.Flaechen[size_t(k)], 1) + QStringLiteral(" m²)");
        tf.DurchBewegungsfuge = true;
        // The part numbers run from 0 in the partition but from 1 in the name shown to the user.
        tf.AnzahlAblaeufe = qint32(std::count(t.GullyTeil.begin(), t.GullyTeil.end(), k));
        tf.AnzahlNot = qint32(std::count(t.NotTeil.begin(), t.NotTeil.end(), k));
        tf.UeberRinnen = t.HatTraufe[size_t(k)] && tf.AnzahlAblaeufe == 0;
        liste.push_back(tf);
    }
    FDAddMeldung(P, fmHinweis,
                 QStringLiteral("Die Bewegungsfugen teilen die Fläche in ") + I(t.Anzahl) +
                     QStringLiteral(" Teilflächen (Raster ") + F(Zellweite, 2) + QStringLiteral(" m)."),
                 QStringLiteral("Entwässerungsprüfung, Annahme; ") + NormTeilung());
    return liste;
}

// Writes notes only, so it cannot block the release. The proof of the gutters themselves follows
// in E3TraufenNachweis.
void Schritt8Traufen(const TE3Eingabe& e, TFDProtokoll* P)
{
    if (e.Traufkanten.empty())
        return;
    FDAddMeldung(P, fmHinweis,
                 QStringLiteral("Die Fläche hat ") + I(qint64(e.Traufkanten.size())) +
                     QStringLiteral(" Traufkante(n): der Anteil, der über die Traufe in die Rinne läuft, wird mit der "
                                    "Rinne nachgewiesen. Regel 5 (Ablauf und Notentwässerung) gilt dafür nicht - die "
                                    "Notentwässerung erfolgt über die Rinnenvorderkante [ANNAHME, noch zu klären].") +
                     (e.Gullys.empty() ? QString() : QStringLiteral(" Für den Anteil der Gullys gilt Regel 5 weiter.")),
                 NormTeilung() + QStringLiteral("; ") + Din(QStringLiteral("5.7.4.2.1, 5.9 und 14.5.1.1")));
    for (const TE3Traufkante& k : e.Traufkanten)
        if (!k.HatTraufwand)
            FDAddMeldung(P, fmHinweis,
                         k.Linie.Bezeichnung + QStringLiteral(": keine Traufwand an der Kante gefunden - Rinne halbrund, "
                                                              "Nennmaß ") +
                             I(E3Nennmass(k)) + QStringLiteral(" (Vorgabe des Rinnenkerns) angesetzt [ANNAHME]."),
                         NormTraufeAnnahme);
}

// Step 14: the input of the gully verification.
void Schritt14TeilBEingabe(const TE3Eingabe& e, const TGAErgebnis& modell, bool brauchbar, TEFEingabe& ef,
                           TE3Ergebnis& r, TFDProtokoll* P)
{
    EFInitEingabe(ef);
    // The model's roof area is used when there is a usable model, otherwise the plain area of the
    // outline. The share of the eaves is taken off at the end of this step.
    ef.Flaeche = brauchbar ? modell.Dachflaeche : E3KonturFlaeche(e.Kontur);
    ef.RegenR55 = e.Regenspende5_5;
    ef.RegenR5100 = e.Regenspende5_100;
    ef.BeiwertC = e.Abflussbeiwert;

    // Part B knows one kind of gully only, so the least favourable values are combined: the
    // smallest effective capacity and the largest head, which may come from two different gullies.
    // With A at 4.5 l/s, halved by its gravel guard to 2.25, and B at 4.0 without one, A governs
    // despite its larger stated value.
    const TE3Gully* mass = nullptr;
    double hDA = 0;
    for (const TE3Gully& g : e.Gullys) {
        // Gullies with a missing value are passed over, as a capacity of 0 would otherwise always
        // win as the smallest. Schritt4bis6Elemente has already written the error for them.
        if (!(g.Leistung > 0 && g.Anstauhoehe > 0))
            continue;
        if (!mass || WirksameLeistung(g) < WirksameLeistung(*mass))
            mass = &g;
        hDA = std::max(hDA, g.Anstauhoehe);
    }
    if (mass) {
        // The stated capacity is handed over together with both gravel guard flags, not the halved
        // one, because EFAblaufleistung takes the same flags. Passing the effective value here
        // would bring in the guard twice.
        ef.AblaufleistungDA = mass->Leistung;
        ef.KiesfangDA = mass->Kiesfang;
        ef.LeistungMitKiesfangDA = mass->LeistungMitKiesfang;
        bool verschieden = false;
        // Whether the capacity was given with the guard is compared only for gullies that have
        // one, since the flag has no effect otherwise.
        for (const TE3Gully& g : e.Gullys)
            verschieden = verschieden || g.Leistung != mass->Leistung || g.Kiesfang != mass->Kiesfang ||
                          (g.Kiesfang && g.LeistungMitKiesfang != mass->LeistungMitKiesfang) || g.Anstauhoehe != hDA;
        if (verschieden)
            FDAddMeldung(P, fmHinweis,
                         QStringLiteral("Die Gullys haben verschiedene Angaben. Teil B rechnet mit der kleinsten "
                                        "wirksamen Leistung (") +
                             mass->Name + QStringLiteral(") und der größten Anstauhöhe (") + F(hDA * 1000, 1) +
                             QStringLiteral(" mm)."),
                         QStringLiteral("Entwässerungsprüfung, Annahme"));
    }
    ef.AnzahlDAVorhanden = qint32(e.Gullys.size());
    ef.MitNotueberlaeufen = true;

    const QString normGl22 = QStringLiteral("Entwässerungsprüfung, Annahme; ") + Din(QStringLiteral("14.6.2, Gleichung (22)"));
    double lw = 0, groesste = 0;
    qint32 anzahl = 0;
    for (const TE3Notueberlauf& n : e.Notueberlaeufe) {
        // Only overflows calculated by equation (22) pass this point. Those with manufacturer data
        // are collected in the next loop, and round ones or those without a width have already
        // raised an error.
        if (E3HatHerstellerangabe(n) || n.Form == 0 || !(n.Breite > 0))
            continue;
        if (n.Form == 1)
            FDAddMeldung(P, fmHinweis,
                         n.Name + QStringLiteral(" ist quadratisch: gerechnet als rechteckiger Notüberlauf mit L_W = "
                                                 "Kantenlänge ") +
                             F(n.Breite * 1000, 0) + QStringLiteral(" mm."),
                         normGl22);
        // The first width is taken as it is, because the starting value 0 would win every minimum.
        // The smallest width gives the largest head: for Q_W = 2 l/s, h^1.5 = 24 000 · 2 / 300 =
        // 160 and h is about 29.5 mm at 300 mm width, but only about 21 mm at 500 mm.
        lw = anzahl == 0 ? n.Breite : std::min(lw, n.Breite);
        groesste = std::max(groesste, n.Breite);
        ++anzahl;
    }
    if (lw > 0 && groesste > lw + Spiel)
        FDAddMeldung(P, fmHinweis,
                     QStringLiteral("Die Notüberläufe sind verschieden breit. Teil B rechnet alle mit der kleinsten "
                                    "Breite ") +
                         F(lw * 1000, 0) + QStringLiteral(" mm (größte Überlaufhöhe)."),
                     normGl22);
    ef.AnzahlNot = anzahl;

    double stau = 0;
    for (const TE3Notueberlauf& n : e.Notueberlaeufe) {
        if (!E3HatHerstellerangabe(n))
            continue;
        // Number and capacity are added up over all overflows with manufacturer data, while of
        // their heads only the largest is kept. Both sums rely on ef starting from its initial
        // values.
        ++ef.AnzahlNotHersteller;
        ef.LeistungNotHersteller += n.Leistung;
        stau = std::max(stau, n.Stauhoehe);
        // The shape can only be square or round here, as E3HatHerstellerangabe turns down Form 2.
        FDAddMeldung(P, fmHinweis,
                     n.Name + QStringLiteral(" (") + (n.Form == 1 ? QStringLiteral("quadratisch") : QStringLiteral("rund")) +
                         QStringLiteral("): gerechnet mit der Herstellerangabe ") + F(n.Leistung, 2) +
                         QStringLiteral(" l/s bei ") + F(n.Stauhoehe * 1000, 0) + QStringLiteral(" mm Stauhöhe."),
                     QStringLiteral("Herstellerangabe, kein Werkswert"));
    }
    // Converted separately, because EFSetzeHoehen takes care of only four lengths and this is not
    // one of them.
    ef.StauhoeheNotHersteller = EFMeterInMM(stau);

    // Takes metres and stores millimetres. The head of the emergency drains is 0, since this check
    // passes on overflows only. If no overflow is sized by width, lw is still 0.
    EFSetzeHoehen(ef, hDA, 0, e.Ueberflutungshoehe, lw);
    // Needs the model, and must come after ef.Flaeche was set. Water that runs over the eaves is
    // proved with the gutter, so its area leaves part B: 120 m² with 30 m² towards the eaves gives
    // 90 m². The lower limit of 0 keeps rounding from producing a negative area.
    if (brauchbar) {
        SetEFEinzugsflaechen(modell, ef);
        r.TraufeFlaeche = modell.FlaecheTraufe;
        if (r.TraufeFlaeche > 0)
            ef.Flaeche = std::max(0.0, ef.Flaeche - r.TraufeFlaeche);
    }
}

void Schritt15TeilB(const TE3Eingabe& e, const TGAErgebnis& modell, bool brauchbar, const TEFEingabe& ef,
                    TE3Ergebnis& r, TFDProtokoll* P)
{
    // Without gullies but with eaves there is nothing for part B to prove. TeilBGerechnet stays
    // false, and E3Freigabe then does not ask for a release from part B.
    if (e.Gullys.empty() && !e.Traufkanten.empty()) {
        FDAddMeldung(P, fmHinweis,
                     QStringLiteral("Keine Gullys: die Fläche entwässert über die Traufe(n) in die Rinne. Teil B "
                                    "(Dachabläufe und Notentwässerung) entfällt; nachgewiesen wird die Rinne."),
                     NormRinne());
        // As part B does not run in this branch, this error is what stops the release when some of
        // the area drains to a valley without a gully.
        if (brauchbar && modell.FlaecheUnentwaessert > 0)
            FDAddMeldung(P, fmFehler,
                         QStringLiteral("Entwässerungsnachweis gesperrt – nicht freigegeben: ") +
                             F(modell.FlaecheUnentwaessert, 2) +
                             QStringLiteral(" m² unentwässert. Die Fläche entwässert zu einer Kehle (Tieflinie) ohne "
                                            "Gully. Jeder Entwässerungstiefpunkt muss mindestens einen Dachablauf "
                                            "erhalten; Gully auf die Kehle setzen oder Gefälle ändern."),
                         Din(QStringLiteral("14.2.5, 1. Spiegelstrich; ")) + FDNormFachregelAbdichtungen +
                             QStringLiteral(", 2.3 (5) Satz 1"));
        return;
    }
    // The text names the deduction only when some area was really taken off, so that the printed
    // area can be followed by the reader.
    const QString zuordnung =
        r.TraufeFlaeche > 0
            ? QStringLiteral(" m² = Kontur der Flachdachfläche ohne Abzug der Lichtkuppeln, abzüglich ") +
                  F(r.TraufeFlaeche, 2) +
                  QStringLiteral(" m², die über die Traufe in die Rinne entwässern; Einzugsflächen und unentwässerte "
                                 "Fläche aus der Gefälleausmittlung (Zuordnung zum nächsten Gully, zur Kehle "
                                 "(Tieflinie) bzw. zur Traufkante, unabhängig von Gefälle und Plattenformat).")
            : QStringLiteral(" m² = Kontur der Flachdachfläche ohne Abzug der Lichtkuppeln; Einzugsflächen und "
                             "unentwässerte Fläche aus der Gefälleausmittlung (Zuordnung zum nächsten Gully bzw. zur "
                             "Kehle (Tieflinie), unabhängig von Gefälle und Plattenformat).");
    FDAddMeldung(P, fmHinweis, QStringLiteral("Fläche für Teil B ") + F(ef.Flaeche, 2) + zuordnung,
                 QStringLiteral("Entwässerungsprüfung, Annahme"));
    EFNachweis(r.TeilB, ef, P);
    // From here on the release also depends on r.TeilB.Freigegeben.
    r.TeilBGerechnet = true;
}

// Compares the lower edge of each parapet overflow with an upper limit from the structural design
// and a lower limit from the gullies. It writes notes and one step but no warnings or errors, so
// the release is not affected. Heights are in metres; only hW is in millimetres. L1 collects the
// inputs and L2 the results for the step at the end.
void Schritt17Hoehenlage(const TE3Eingabe& e, const TE3Ergebnis& r, const TEFEingabe& ef, const TPRVorgaben& v,
                         TFDProtokoll* P)
{
    if (std::none_of(e.Notueberlaeufe.begin(), e.Notueberlaeufe.end(),
                     [](const TE3Notueberlauf& n) { return n.AnAttika; }))
        return;
    // Part B must have run before, as Q_W comes from its result. The null protocol keeps the
    // formula from being written as a further step. The value 0 means that no head could be
    // calculated, and the replacement value is used below.
    const double hW = r.TeilB.Berechnet && ef.AnzahlNot > 0 && ef.BreiteUeberlauf > 0
                          ? EFUeberlaufhoehe(r.TeilB.QW, ef.BreiteUeberlauf, nullptr)
                          : 0;
    double H = 0;
    for (const TE3Gully& g : e.Gullys)
        H = std::max(H, g.Anstauhoehe);
    const double E = v.DruckhoeheErsatz;
    const double U = e.Ueberflutungshoehe;
    const QString R = Din(QStringLiteral("14.2.6 (Druckhöhe Dachablauf und Notüberlauf zusammen höchstens die mit dem "
                                         "Tragwerksplaner abgestimmte Überflutungshöhe); Vergleich und Ersatzwert: "
                                         "Annahme des Programms"));
    QString L1, L2;
    qint32 darueber = 0, darunter = 0;
    for (const TE3Notueberlauf& n : e.Notueberlaeufe) {
        if (!n.AnAttika)
            continue;
        // The head is chosen in this order: the manufacturer's value, the calculated head h, then
        // the replacement value for overflows that are not sized. TD records the choice, so that
        // the note shows where the number came from.
        double D = E;
        QString TD;
        if (E3HatHerstellerangabe(n)) {
            D = n.Stauhoehe;
            TD = QStringLiteral("Druckhöhe am Notüberlauf ") + F(D * 1000, 1) +
                 QStringLiteral(" mm (Stauhöhe nach Herstellerangabe)");
        } else if (n.Form != 0 && n.Breite > 0 && hW > 0) {
            D = hW / 1000;
            TD = QStringLiteral("Druckhöhe am Notüberlauf ") + F(hW, 1) +
                 QStringLiteral(" mm (Überlaufhöhe h nach Gleichung (22))");
        } else {
            TD = QStringLiteral("Ersatzwert ") + E3MMText(E) + QStringLiteral(" mm, weil der Notüberlauf nicht bemessen ist");
        }
        if (!L1.isEmpty())
            L1 += QStringLiteral("; ");
        L1 += n.Name + QLatin1Char(' ') + E3MMText(n.Unterkante) + QStringLiteral(" mm, ") + TD;
        if (!L2.isEmpty())
            L2 += QStringLiteral("; ");
        L2 += n.Name + QStringLiteral(": ");
        if (U > 0) {
            // With a permitted flooding height of 100 mm and a head of 35 mm, x_oben is 65 mm: a
            // lower edge at 50 mm is accepted, one at 70 mm gets a note. An edge exactly at x_oben
            // is still accepted thanks to the slack.
            const double xOben = U - D;
            const bool ein = n.Unterkante <= xOben + Spiel;
            L2 += QStringLiteral("x_oben = ") + E3MMText(U) + QStringLiteral(" mm − ") + F(D * 1000, 1) +
                  QStringLiteral(" mm = ") + F(xOben * 1000, 1) + QStringLiteral(" mm, Unterkante ") +
                  E3MMText(n.Unterkante) + QStringLiteral(" mm") +
                  (ein ? QStringLiteral(" ≤ x_oben: eingehalten") : QStringLiteral(" > x_oben (Hinweis)"));
            if (!ein) {
                ++darueber;
                FDAddMeldung(P, fmHinweis,
                             n.Name + QStringLiteral(": Die Unterkante liegt ") + E3MMText(n.Unterkante) +
                                 QStringLiteral(" mm über der Flachdachfläche und damit höher als x_oben = ") +
                                 F(xOben * 1000, 1) +
                                 QStringLiteral(" mm. x_oben = zulässige Überflutungshöhe laut Statik ") + E3MMText(U) +
                                 QStringLiteral(" mm − ") + TD +
                                 QStringLiteral(". Unterkante tiefer setzen oder die Angaben prüfen."),
                             R);
            }
        } else {
            L2 += QStringLiteral("x_oben nicht geprüft: die zulässige Überflutungshöhe laut Statik fehlt");
        }
        // The lower edge must lie truly above the head of the gullies. Equal heights, such as 35
        // mm and 35 mm, go to the next branch and get a note. H is the largest head of all
        // gullies, so the strictest one decides.
        if (H > 0 && H + Spiel < n.Unterkante) {
            L2 += QStringLiteral("; Unterkante ") + E3MMText(n.Unterkante) + QStringLiteral(" mm > Anstauhöhe der Gullys ") +
                  E3MMText(H) + QStringLiteral(" mm: eingehalten");
        } else if (H > 0) {
            ++darunter;
            L2 += QStringLiteral("; Unterkante ") + E3MMText(n.Unterkante) + QStringLiteral(" mm ≤ Anstauhöhe der Gullys ") +
                  E3MMText(H) + QStringLiteral(" mm (Hinweis)");
            FDAddMeldung(P, fmHinweis,
                         n.Name + QStringLiteral(": Unterkante Notüberlauf liegt nicht über der Anstauhöhe der Gullys (") +
                             E3MMText(n.Unterkante) + QStringLiteral(" mm ≤ ") + E3MMText(H) +
                             QStringLiteral(" mm) - der Notüberlauf läuft dann schon bei normalem Regen mit."),
                         R);
        } else {
            L2 += QStringLiteral("; Untergrenze nicht geprüft: die Anstauhöhe der Gullys fehlt");
        }
    }
    // Written after the loop, because the two counts and the collected texts are complete only
    // then. All overflows share this one step.
    FDAddSchritt(
        P, QStringLiteral("Höhenlage der Notüberläufe (Hinweis)"),
        QStringLiteral("zulässige Überflutungshöhe laut Statik: ") +
            (U > 0 ? E3MMText(U) + QStringLiteral(" mm (Projektangabe)") : QStringLiteral("nicht angegeben")) +
            QStringLiteral("; größte Anstauhöhe der Gullys: ") +
            (H > 0 ? E3MMText(H) + QStringLiteral(" mm") : QStringLiteral("nicht angegeben")) +
            QStringLiteral("; Ersatzwert für die Druckhöhe ") + E3MMText(E) +
            QStringLiteral(" mm (einstellbar, nur für nicht bemessene Notüberläufe); Unterkante über der "
                           "Flachdachfläche und Druckhöhe: ") +
            L1,
        QStringLiteral("x_oben = zulässige Überflutungshöhe laut Statik − Druckhöhe am Notüberlauf (rechteckig: "
                       "Überlaufhöhe h aus Q_W = L_W · h^1,5 / 24 000; mit Herstellerangabe: deren Stauhöhe; nicht "
                       "bemessen: Ersatzwert). Hinweis, wenn Unterkante > x_oben. Hinweis, wenn Unterkante ≤ größte "
                       "Anstauhöhe der Gullys. Unterkante = Höhe über der Flachdachfläche wie eingegeben; die Höhe über "
                       "dem Tiefpunkt ist nicht bekannt."),
        R,
        L2 + QStringLiteral(". Notüberläufe mit Unterkante über x_oben: ") + I(darueber) +
            QStringLiteral("; mit Unterkante nicht über der Anstauhöhe der Gullys: ") + I(darunter));
}

// Counts every message in the protocol, including those it already held before the check. It
// therefore has to run after the last step that can write one.
void Schritt18Status(TE3Ergebnis& r, const TFDProtokoll& P, bool gueltig)
{
    r.AnzahlFehler = r.AnzahlWarnungen = r.AnzahlHinweise = 0;
    for (int i = 0; i < P.MeldungCount(); ++i)
        switch (P.GetMeldung(i).Art) {
        case fmFehler: ++r.AnzahlFehler; break;
        case fmWarnung: ++r.AnzahlWarnungen; break;
        default: ++r.AnzahlHinweise; break;
        }
    // One error outweighs any number of warnings, and one warning any number of notes.
    r.Status = r.AnzahlFehler > 0 ? e3Fehler : r.AnzahlWarnungen > 0 ? e3Warnungen : e3Bestanden;
    // Must follow the counting, since E3Freigabe reads r.AnzahlFehler.
    r.Freigegeben = E3Freigabe(r, gueltig);
}

// Where a cell of the partition grid lies.
enum Zellart : std::int8_t { zAussen, zFuge, zFrei };

// The cells are stored row by row: cell (i, j) has index j · nx + i in both vectors. x0 and y0 are
// the lower left corner of the bounding box, and h may be larger than Zellweite on big roofs.
struct Raster {
    double x0 = 0, y0 = 0, h = Zellweite;
    qint64 nx = 0, ny = 0;
    std::vector<std::int8_t> art;
    std::vector<qint32> komponente; // -1 unlabelled

    TPRPunkt Mitte(qint64 i, qint64 j) const { return PRPunkt(x0 + (double(i) + 0.5) * h, y0 + (double(j) + 0.5) * h); }

    // The component of the labelled cell nearest to the point within ten rings.
    qint32 KomponenteBei(double x, double y) const
    {
        // floor and not a plain cast, which would round towards zero and move a point just left of
        // x0 into column 0 instead of -1.
        const qint64 i0 = qint64(std::floor((x - x0) / h)), j0 = qint64(std::floor((y - y0) / h));
        const TPRPunkt p = PRPunkt(x, y);
        // Ring r holds the cells whose larger index distance from the start cell is exactly r;
        // ring 0 is the start cell itself. The first ring with a labelled cell decides, and the
        // true distance only ranks the cells within that ring.
        for (qint64 r = 0; r <= MaxRinge; ++r) {
            qint32 beste = -1;
            double besterAbstand = 0;
            for (qint64 j = j0 - r; j <= j0 + r; ++j)
                for (qint64 i = i0 - r; i <= i0 + r; ++i) {
                    if (std::max(std::llabs(i - i0), std::llabs(j - j0)) != r)
                        continue;
                    // The start cell may lie outside the grid, for example for an overflow drawn
                    // slightly beyond the outline. Cells outside are skipped, but the search
                    // continues inwards.
                    if (i < 0 || j < 0 || i >= nx || j >= ny)
                        continue;
                    const qint32 k = komponente[size_t(j * nx + i)];
                    if (k < 0)
                        continue;
                    const double d = PRAbstand(p, Mitte(i, j));
                    if (beste < 0 || d < besterAbstand) {
                        beste = k;
                        besterAbstand = d;
                    }
                }
            if (beste >= 0)
                return beste;
        }
        // Nothing labelled within reach; the element then belongs to no part.
        return -1;
    }
};

} // namespace

// Warnings do not block the release, errors do. The verdict of part B counts only when part B was
// calculated, so a roof drained over the eaves alone can be released without it.
bool E3Freigabe(const TE3Ergebnis& r, bool eingabeGueltig)
{
    return eingabeGueltig && r.AnzahlFehler == 0 && (!r.TeilBGerechnet || r.TeilB.Freigegeben);
}

void E3Pruefung(TE3Ergebnis& r, const TE3Eingabe& e, TFDProtokoll* protokoll)
{
    // The status is counted from the messages, so the check needs a protocol even if the caller
    // does not want one. It is held here until the function ends.
    std::unique_ptr<TFDProtokoll> eigenes;
    if (!protokoll) {
        eigenes = std::make_unique<TFDProtokoll>();
        protokoll = eigenes.get();
    }
    TFDProtokoll* P = protokoll;
    // Receives what the slope model writes. Only its errors are copied to the caller's protocol,
    // so its steps and notes do not mix with those of the check.
    TFDProtokoll P2;
    // Clears everything left from an earlier run. The steps below rely on it, for instance on
    // TeilBGerechnet being false until part B has run.
    r = TE3Ergebnis{};
    r.Fingerabdruck = E3Fingerabdruck(e);
    TPRVorgaben v;
    PRVorgabenInit(v);

    // Nothing can be calculated from an invalid input. The status is still set, so the result
    // reads as failed and not released rather than staying empty.
    if (!e.Gueltig) {
        FDAddMeldung(P, fmFehler, QStringLiteral("Entwässerung nicht prüfbar: ") + e.Fehlertext + QLatin1Char('.'),
                     QStringLiteral("Entwässerungsprüfung"));
        Schritt18Status(r, *P, false);
        return;
    }
    Schritt3Pflichtangaben(e, P);
    Schritt4bis6Elemente(e, P);

    // The partition comes before the rules, because both the list of parts and the gullies handed
    // to the rules take their part numbers from it.
    TE3Teilung t;
    E3Teilflaechen(t, e);
    r.AnzahlTeilflaechen = t.Anzahl;
    const std::vector<TPRTeilflaeche> teile = Schritt7Teilflaechen(e, t, P);
    Schritt8Traufen(e, P);
    PRRegelTeilflaechen(r.RegelTeilflaechen, teile, P);

    const std::vector<TPRGully> gullys = RegelGullys(e, t);
    PRRegelGullyabstand(r.RegelGullyabstand, gullys, v, P);

    TGAEingabe ga;
    TGAErgebnis modell;
    bool brauchbar = false;
    // Without a gully, valley or eaves edge there is nothing to slope towards, so no model is
    // calculated. brauchbar then stays false without an extra error, and the steps below work from
    // the outline.
    if (!e.Gullys.empty() || !e.Kehlen.empty() || !e.Traufkanten.empty()) {
        brauchbar = RechneModell(e, ga, modell, P2);
        if (!brauchbar)
            for (int i = 0; i < P2.MeldungCount(); ++i) {
                const TFDMeldung m = P2.GetMeldung(i);
                if (m.Art == fmFehler)
                    FDAddMeldung(P, fmFehler, QStringLiteral("Zuordnung der Einzugsflächen nicht möglich: ") + m.Text,
                                 m.Normstelle);
            }
    }

    // The rule for the low points needs the model for both the points and the ridges. Without it
    // the rule still runs, with an empty list.
    if (brauchbar) {
        TPRStreckenListe grate;
        E3GratLinien(grate, modell);
        PRRegelTiefpunkte(r.RegelTiefpunkte, FreieTiefpunkte(e, modell, v.Fangradius), gullys, grate, v, P);
    } else {
        PRRegelTiefpunkte(r.RegelTiefpunkte, {}, gullys, v, P);
    }
    PRRegelFlanschabstand(r.RegelFlanschabstand, gullys, e.Kontur, v, P);

    // Filled in step 14, used for the verification in step 15 and read again for the overflow
    // heights in step 17, so the three calls must keep this order.
    TEFEingabe ef;
    Schritt14TeilBEingabe(e, modell, brauchbar, ef, r, P);
    Schritt15TeilB(e, modell, brauchbar, ef, r, P);
    if (!e.Traufkanten.empty())
        E3TraufenNachweis(e, modell, brauchbar, P, r.Traufen, r.RinnenGerechnet);
    Schritt17Hoehenlage(e, r, ef, v, P);
    // Last, so that the errors of the gutters and of part B count towards the status as well.
    Schritt18Status(r, *P, true);
}

// Reads the input from the area, checks it and remembers the result; the caller gets both input
// and result back. With invalid input no stamp is written and an older one stays, but
// IsGefaelledaemmungFreigegeben does not accept it as long as the input is invalid.
void PruefeFlachdachEntwaesserung(TE3Ergebnis& ergebnis, TFlaeche* flaeche, TFDProtokoll* protokoll,
                                  TE3Eingabe& eingabe)
{
    GetE3Eingabe(eingabe, flaeche, false);
    E3Pruefung(ergebnis, eingabe, protokoll);
    if (eingabe.Gueltig)
        SetzeE3Stempel(flaeche, ergebnis);
}

// Finds the stamp by the serial number of the area. It returns an index rather than a pointer,
// because the list may move its elements when it grows. -1 stands for no stamp and also for a null
// area.
qint32 FindeE3Stempel(const TFlaeche* flaeche)
{
    if (!flaeche)
        return -1;
    const std::vector<TE3Stempel>& liste = Freigaben();
    for (size_t i = 0; i < liste.size(); ++i)
        if (liste[i].Flaeche == flaeche->Seriennummer)
            return qint32(i);
    return -1;
}

// Keeps one stamp per area: an existing one is overwritten, otherwise one is appended. A failed
// check is stored too and so withdraws an earlier release.
void SetzeE3Stempel(const TFlaeche* flaeche, const TE3Ergebnis& ergebnis)
{
    if (!flaeche)
        return;
    std::vector<TE3Stempel>& liste = Freigaben();
    const qint32 i = FindeE3Stempel(flaeche);
    TE3Stempel& s = i >= 0 ? liste[size_t(i)] : liste.emplace_back();
    s.Flaeche = flaeche->Seriennummer;
    s.Fingerabdruck = ergebnis.Fingerabdruck;
    s.Freigegeben = ergebnis.Freigegeben;
}

// After this every area counts as not released until it is checked again.
void ResetE3Freigaben()
{
    Freigaben().clear();
}

// A release holds only for the input it was given for. The input is read again and its fingerprint
// compared with the stored one, so a change that alters the fingerprint ends the release without
// anyone having to delete the stamp.
bool IsGefaelledaemmungFreigegeben(TFlaeche* flaeche)
{
    const qint32 i = FindeE3Stempel(flaeche);
    if (i < 0)
        return false;
    const TE3Stempel& s = Freigaben()[size_t(i)];
    // Tested first, so the input need not be read again for an area that was refused.
    if (!s.Freigegeben)
        return false;
    TE3Eingabe e;
    GetE3Eingabe(e, flaeche, false);
    return e.Gueltig && E3Fingerabdruck(e) == s.Fingerabdruck;
}

// Collects the low points without a matching gully as a flat list x, y, x, y and hands it to the
// area. It uses the same model and filter as E3Pruefung but writes nothing to a protocol of the
// caller.
void UpdateTiefpunkteOhneGully(TFlaeche* flaeche)
{
    if (!flaeche)
        return;
    std::vector<double> marken;
    TE3Eingabe e;
    GetE3Eingabe(e, flaeche, false);
    if (e.Gueltig && (!e.Gullys.empty() || !e.Kehlen.empty() || !e.Traufkanten.empty())) {
        TGAEingabe ga;
        TGAErgebnis modell;
        TFDProtokoll p;
        if (RechneModell(e, ga, modell, p)) {
            TPRVorgaben v;
            PRVorgabenInit(v);
            // Left empty on purpose: RegelGullys then puts all gullies into part 0, so movement
            // joints do not matter for the marks.
            TE3Teilung keine;
            const std::vector<TPRGully> gullys = RegelGullys(e, keine);
            TPRStreckenListe grate;
            E3GratLinien(grate, modell);
            for (const TPRPunkt& t : FreieTiefpunkte(e, modell, v.Fangradius)) {
                double naechster = 0;
                bool gratDazwischen = false;
                if (!PRGullyFuerTiefpunkt(t, gullys, grate, true, v, naechster, gratDazwischen)) {
                    marken.push_back(t.X);
                    marken.push_back(t.Y);
                }
            }
        }
    }
    // Called in every case. If the input is invalid or the model fails, the list is empty and
    // marks from an earlier state disappear.
    flaeche->SetzeTiefpunktMarken(marken);
}

// Lays a grid over the outline, blocks the cells along the joints and fills the remaining cells
// from neighbour to neighbour; each connected region is a candidate for a part. A joint that ends
// well short of the outline does not divide the area, because the fill runs round its end.
void E3Teilflaechen(TE3Teilung& t, const TE3Eingabe& e)
{
    t = TE3Teilung{};
    t.GullyTeil.assign(e.Gullys.size(), -1);
    t.NotTeil.assign(e.Notueberlaeufe.size(), -1);
    // Without a real outline there are 0 parts, and all elements keep -1.
    if (e.Kontur.size() < 3)
        return;
    // No joint means one part. Its area is taken exactly from the outline and not from the grid,
    // and all elements belong to part 0 wherever they lie.
    if (e.Bewegungsfugen.empty()) {
        t.Anzahl = 1;
        t.Flaechen = {E3KonturFlaeche(e.Kontur)};
        t.HatTraufe = {!e.Traufkanten.empty()};
        std::fill(t.GullyTeil.begin(), t.GullyTeil.end(), 0);
        std::fill(t.NotTeil.begin(), t.NotTeil.end(), 0);
        return;
    }
    Raster g;
    double x1 = e.Kontur[0].X, y1 = e.Kontur[0].Y;
    g.x0 = x1;
    g.y0 = y1;
    for (const TPRPunkt& p : e.Kontur) {
        g.x0 = std::min(g.x0, p.X);
        g.y0 = std::min(g.y0, p.Y);
        x1 = std::max(x1, p.X);
        y1 = std::max(y1, p.Y);
    }
    const double box = (x1 - g.x0) * (y1 - g.y0);
    // A box of 100 m by 80 m would need 8000 / 0.0025 = 3.2 million cells, so h becomes the root
    // of 8000 / 2 000 000, about 0.063 m. The joint band is measured in cells and grows with it.
    if (box / (Zellweite * Zellweite) > MaxZellen)
        g.h = std::sqrt(box / MaxZellen);
    // Rounded up so that the grid covers the whole box, and at least one cell even for a box
    // without width.
    g.nx = std::max<qint64>(1, qint64(std::ceil((x1 - g.x0) / g.h)));
    g.ny = std::max<qint64>(1, qint64(std::ceil((y1 - g.y0) / g.h)));
    const size_t zellen = size_t(g.nx * g.ny);
    g.art.assign(zellen, zAussen);
    g.komponente.assign(zellen, -1);
    for (qint64 j = 0; j < g.ny; ++j)
        for (qint64 i = 0; i < g.nx; ++i) {
            const TPRPunkt m = g.Mitte(i, j);
            // The centre of a cell decides whether it is inside; cells cut by the outline are not
            // split.
            if (!PRPunktInPolygon(m, e.Kontur))
                continue;
            bool fuge = false;
            for (const TGATieflinie& b : e.Bewegungsfugen)
                fuge = fuge || PRAbstandPunktStrecke(m, Punkt1(b), Punkt2(b)) <= FugenBand * g.h;
            g.art[size_t(j * g.nx + i)] = fuge ? zFuge : zFrei;
        }

    std::vector<qint64> groesse;
    std::deque<qint64> offen;
    // Each free cell without a label starts a new region, which is filled completely before the
    // scan goes on. The region numbers therefore follow the order of the scan, from the lowest row
    // upwards.
    for (size_t start = 0; start < zellen; ++start) {
        if (g.art[start] != zFrei || g.komponente[start] >= 0)
            continue;
        const qint32 k = qint32(groesse.size());
        groesse.push_back(0);
        // Cells are labelled when they enter the queue, not when they leave it. Otherwise several
        // neighbours could add the same cell, and it would be counted more than once.
        g.komponente[start] = k;
        offen.push_back(qint64(start));
        while (!offen.empty()) {
            const qint64 c = offen.front();
            offen.pop_front();
            ++groesse[size_t(k)];
            const qint64 i = c % g.nx, j = c / g.nx;
            const qint64 nachbarn[4][2] = {{i - 1, j}, {i + 1, j}, {i, j - 1}, {i, j + 1}};
            for (const auto& n : nachbarn) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= g.nx || n[1] >= g.ny)
                    continue;
                const size_t z = size_t(n[1] * g.nx + n[0]);
                if (g.art[z] == zFrei && g.komponente[z] < 0) {
                    g.komponente[z] = k;
                    offen.push_back(qint64(z));
                }
            }
        }
    }

    const size_t nk = groesse.size();
    // benutzt marks regions that hold a gully or an overflow or touch an eaves edge. They are kept
    // however small they are, so no assigned element can lose its part below.
    std::vector<bool> benutzt(nk, false), traufe(nk, false);
    std::vector<qint32> gk(e.Gullys.size()), nkomp(e.Notueberlaeufe.size());
    for (size_t i = 0; i < e.Gullys.size(); ++i) {
        gk[i] = g.KomponenteBei(e.Gullys[i].X, e.Gullys[i].Y);
        if (gk[i] >= 0)
            benutzt[size_t(gk[i])] = true;
    }
    for (size_t i = 0; i < e.Notueberlaeufe.size(); ++i) {
        nkomp[i] = g.KomponenteBei(e.Notueberlaeufe[i].X, e.Notueberlaeufe[i].Y);
        if (nkomp[i] >= 0)
            benutzt[size_t(nkomp[i])] = true;
    }
    for (const TE3Traufkante& k : e.Traufkanten)
        for (int s = 1; s <= 9; ++s) {
            const double f = s / 10.0;
            const qint32 c = g.KomponenteBei(k.Linie.X1 + f * (k.Linie.X2 - k.Linie.X1),
                                             k.Linie.Y1 + f * (k.Linie.Y2 - k.Linie.Y1));
            if (c >= 0)
                benutzt[size_t(c)] = traufe[size_t(c)] = true;
        }

    // Translates region numbers into part numbers. Regions that are dropped keep -1, and the
    // others are numbered without gaps, matching the positions in t.Flaechen and t.HatTraufe.
    std::vector<qint32> teil(nk, -1);
    for (size_t k = 0; k < nk; ++k) {
        // The cells in the joint band belong to no region, so the areas of the parts add up to a
        // little less than the roof. The texts therefore call them approximate.
        const double flaeche = double(groesse[k]) * g.h * g.h;
        if (!benutzt[k] && flaeche < MinTeilflaeche)
            continue;
        teil[k] = t.Anzahl++;
        t.Flaechen.push_back(flaeche);
        t.HatTraufe.push_back(traufe[k]);
    }
    // Only elements with no region in reach keep -1 here, since a region with an element in it is
    // never dropped.
    for (size_t i = 0; i < gk.size(); ++i)
        t.GullyTeil[i] = gk[i] >= 0 ? teil[size_t(gk[i])] : -1;
    for (size_t i = 0; i < nkomp.size(); ++i)
        t.NotTeil[i] = nkomp[i] >= 0 ? teil[size_t(nkomp[i])] : -1;
}

// Cuts valley lines to the outline and interpolates the height at the cut. ergebnis is cleared
// first and must not be the same object as linien.
void E3LinienInKontur(TPRKehlenListe& ergebnis, const TPRKehlenListe& linien, const TPRPolygon& kontur)
{
    ergebnis.clear();
    if (kontur.size() < 3) {
        ergebnis = linien;
        return;
    }
    const size_t n = kontur.size();
    for (const TPRKehle& l : linien) {
        const bool aIn = E3PunktInKontur(l.A, kontur, 1e-9), bIn = E3PunktInKontur(l.B, kontur, 1e-9);
        // Only the end points are tested. A line with both ends outside is dropped, and one with
        // both ends inside is taken over unchanged.
        if (!aIn && !bIn)
            continue;
        if (aIn && bIn) {
            ergebnis.push_back(l);
            continue;
        }
        // From the inside end to where the line first leaves the outline.
        const TPRPunkt innen = aIn ? l.A : l.B, aussen = aIn ? l.B : l.A;
        const double hInnen = aIn ? l.HoeheA : l.HoeheB, hAussen = aIn ? l.HoeheB : l.HoeheA;
        const double dx = aussen.X - innen.X, dy = aussen.Y - innen.Y;
        // Infinity stands for no crossing found; the line then stays at its full length.
        double bestesU = std::numeric_limits<double>::infinity();
        for (size_t i = 0; i < n; ++i) {
            const TPRPunkt& p = kontur[i];
            const TPRPunkt& q = kontur[(i + 1) % n];
            const double ex = q.X - p.X, ey = q.Y - p.Y;
            const double kreuz = dx * ey - dy * ex;
            // Edges parallel to the line have no single crossing point, and the division below
            // would fail for them.
            if (std::fabs(kreuz) < 1e-12)
                continue;
            const double wx = p.X - innen.X, wy = p.Y - innen.Y;
            // u is the position along the line from the inside end, s the position along the edge;
            // both must lie between 0 and 1. For a line from (0, 0) to (10, 0) and an edge from
            // (4, -1) to (4, 1), kreuz is 20, u = 8 / 20 = 0.4 and s = 10 / 20 = 0.5, so the cut
            // is at (4, 0).
            const double u = (wx * ey - wy * ex) / kreuz;
            const double s = (wx * dy - wy * dx) / kreuz;
            // The lower limit for u ignores a crossing at the inside end itself, which occurs when
            // that end lies on the outline and would shrink the line to a point.
            if (u > 1e-9 && u <= 1.000000001 && s >= -1e-9 && s <= 1.000000001)
                bestesU = std::min(bestesU, u);
        }
        TPRKehle k = l;
        if (std::isfinite(bestesU)) {
            const TPRPunkt schnitt = PRPunkt(innen.X + bestesU * dx, innen.Y + bestesU * dy);
            // Linear between the two ends: with 0.10 m inside, 0.30 m outside and u = 0.4 the
            // height at the cut is 0.18 m.
            const double h = hInnen + bestesU * (hAussen - hInnen);
            // Only the outer end is replaced, so the line keeps its direction from A to B.
            if (aIn) {
                k.B = schnitt;
                k.HoeheB = h;
            } else {
                k.A = schnitt;
                k.HoeheA = h;
            }
        }
        ergebnis.push_back(k);
    }
}

// Picks out the ridges of the model, which the low point rule uses to tell whether one lies
// between a low point and a gully.
void E3GratLinien(TPRStreckenListe& grate, const TGAErgebnis& modell)
{
    grate.clear();
    for (const TGALinie& l : modell.Linien)
        if (l.Art == glGrat)
            grate.push_back(TPRStrecke{l.P1, l.P2});
}

// Both capacity and head must be given; one alone does not count. For Form 2 manufacturer data are
// ignored, so it is always calculated from its width by equation (22).
bool E3HatHerstellerangabe(const TE3Notueberlauf& n)
{
    return n.Form != 2 && n.Leistung > 0 && n.Stauhoehe > 0;
}

// Writes whole millimetres without a decimal and others with one: 0.035 m gives 35, 0.0355 m gives
// 35.5. The tolerance also catches values such as 34.9999999 that come from the conversion.
QString E3MMText(double meter)
{
    const double mm = meter * 1000;
    return F(mm, std::fabs(mm - std::nearbyint(mm)) <= 0.05 ? 0 : 1);
}
