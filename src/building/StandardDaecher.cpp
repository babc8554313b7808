// The six single-body standard buildings: each checks its values, places its
// faces as planes through their eaves lines and solves them; the tower gives
// its faces their corners itself.

#include "building/StandardDach.h"
#include "building/StandardDaecherZusammengesetzt.h"

#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "foundation/platformPaths.h"

#include <algorithm>
#include <cmath>
#include <vector>

// Builds the six single-body roof buildings from lists of value pointers. Each KalkDach runs the
// inherited step first, then checks count and ranges and returns at the first refusal with the
// answer in ergebnis. Five kinds then place walls and roof faces as planes and let
// IntersectFlaechen find the corners, while the tower works out its eaves corners, apex and wall
// tops itself. The front wall stands on Y = 0, and gamma turns a face from front (0) over left
// (90) and back (180) to right (-90).
QIV_DEFINE_CLASS(TPultDach);
QIV_DEFINE_CLASS(TSattelDach);
QIV_DEFINE_CLASS(TWalmDach);
QIV_DEFINE_CLASS(TKrueppelWalmDach);
QIV_DEFINE_CLASS(TZeltDach);
QIV_DEFINE_CLASS(TTurmDach);

namespace {

// Each line ends in a line feed, the last one too. The number of lines has to match the number of
// values the kind expects, since saving writes one "Standardwert" per help line.
QString hilfe(std::initializer_list<const char*> zeilen)
{
    QString text;
    for (const char* zeile : zeilen)
        text += QString::fromUtf8(zeile) + QLatin1Char('\n');
    return text;
}

// The count messages of the kinds; the shed and gable roofs give the count
// first, the others the expected number.
constexpr char MeldungAnzahlKlammer[] = "Falsche Anzahl an Parametern (%d) erwartet %d";
constexpr char MeldungAnzahlAusruf[] = "Falsche Anzahl an Parametern! Erwartet %d, bekommen %d";

// The tower's own check: fewer than three corners close no tower.
constexpr int MinTurmEcken = 3;
constexpr char MeldungTurmEcken[] = "Wert muß größer oder gleich 3 sein!";

// Runs inside the catch blocks of TWalmDach::KalkDach, so an Exception from creating the folder or
// writing the file is caught and only logged. The caller has filled ergebnis before, so its answer
// stands even when no log can be written.
void schreibeCrashLog(const QString& text)
{
    const QString ordner = UserStateFolder();
    try {
        EnsureFolder(ordner);
        SaveFileAtomically(ordner + QStringLiteral("/crash.log"), text.toUtf8());
    } catch (const Exception& e) {
        WriteLog(e.Message(), llFehler);
    }
}

} // namespace

// --- shed roof ---------------------------------------------------------------------------

QString TPultDach::ParameterHilfe()
{
    return hilfe({"1 = Länge des Gebäudes", "2 = Breite des Gebäudes", "3 = Überstand Ortgang links",
                  "4 = Überstand Ortgang rechts", "5 = Überstand Pult", "6 = Überstand Traufe", "7 = Traufhöhe",
                  "8 = Dachneigung"});
}

void TPultDach::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte)
{
    // The inherited step comes before the checks, so after a refusal the building is empty while
    // WerteArray already holds the refused values.
    inherited::KalkDach(ergebnis, werte);
    if (!pruefeAnzahl(ergebnis, werte, 8, MeldungAnzahlKlammer, false))
        return;
    double *L = werte[0], *B = werte[1], *UOL = werte[2], *UOR = werte[3], *UP = werte[4], *UT = werte[5];
    const double TH = *werte[6];
    double* DN = werte[7];
    // The checks get the pointers rather than copies so that ergebnis.Wert can name the caller's
    // own cell. The chain stops at the first failing group, so a later group cannot overwrite its
    // message.
    if (!pruefe(ergebnis, {L, B}, wbGroesserNull) || !pruefe(ergebnis, {UOL, UOR, UP, UT}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {DN}, wbWinkelUnter90))
        return;
    neueFlaeche(ftWand, {0, 0, 0}, 90, 0, 0, "Pultdach vordere Wand");
    neueFlaeche(ftWand, {0, *B, 0}, 90, 90, 0, "Pultdach Wand Links");
    TFlaeche* links = neueFlaeche(ftDach, {-*UOL, *B, TH}, 90, 90, *UOL, nullptr);
    neueFlaeche(ftWand, {*L, *B, 0}, 90, 180, 0, "Pultdach Rückwand");
    TFlaeche* hinten = neueFlaeche(ftDach, {*L, *B + *UP, TH}, 90, 180, *UP, nullptr);
    neueFlaeche(ftWand, {*L, 0, 0}, 90, -90, 0, "Pultdach Wand rechts");
    TFlaeche* rechts = neueFlaeche(ftDach, {*L + *UOR, 0, TH}, 90, -90, *UOR, nullptr);
    neueFlaeche(ftDach, {0, -*UT, TH}, *DN, 0, *UT, "Pultdach Dachfläche");
    // Address and GUID are read while the three planes surely exist. After IntersectFlaechen one
    // of them may be freed, so links, hinten and rechts must not be dereferenced from there on.
    const THilfsebenen ebenen = merkeHilfsebenen({links, hinten, rechts});
    Refresh();
    IntersectFlaechen(false, false);
    entferneHilfsebenen(ebenen);
}

// --- gable roof --------------------------------------------------------------------------

QString TSattelDach::ParameterHilfe()
{
    return hilfe({"1 = Länge des Gebäudes", "2 = Breite des Gebäudes", "3 = Überstand Ortgang links",
                  "4 = Überstand Ortgang rechts", "5 = Überstand Traufe DF hinten", "6 = Überstand Traufe DF vorn",
                  "7 = Traufhöhe DF hinten", "8 = Traufhöhe DF vorn", "9 = Dachneigung DF hinten",
                  "10 = Dachneigung DF vorn"});
}

// Front and back have their own eaves height and pitch, so the ridge lies wherever the two planes
// meet. With B = 8, no overhang, both pitches 45, front eaves at 3 and back eaves at 4, the ridge
// stands at Y = 4.5 and height 7.5 instead of in the middle.
void TSattelDach::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte)
{
    inherited::KalkDach(ergebnis, werte);
    if (!pruefeAnzahl(ergebnis, werte, 10, MeldungAnzahlKlammer, false))
        return;
    double *L = werte[0], *B = werte[1], *UOL = werte[2], *UOR = werte[3], *UTh = werte[4], *UTv = werte[5];
    const double THh = *werte[6], THv = *werte[7];
    double *DNh = werte[8], *DNv = werte[9];
    if (!pruefe(ergebnis, {L, B}, wbGroesserNull) || !pruefe(ergebnis, {UOL, UOR, UTh, UTv}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {DNh, DNv}, wbWinkelBis90))
        return;
    // The verge planes are vertical, so their height does not shift them sideways. The lower of
    // the two eaves heights starts them no higher than either roof face.
    const double THmin = std::min(THh, THv);
    neueFlaeche(ftWand, {*L, *B, 0}, 90, 180, 0, "Satteldach Wand hinten");
    neueFlaeche(ftWand, {*L, 0, 0}, 90, -90, 0, "Satteldach Wand rechts");
    neueFlaeche(ftWand, {0, 0, 0}, 90, 0, 0, "Satteldach Wand vorne");
    neueFlaeche(ftWand, {0, *B, 0}, 90, 90, 0, "Satteldach Wand links");
    // A pitch of 90 passes the check above and makes this face vertical, which is why the 90
    // degree rule is switched on for both sloped faces but not for the verge planes.
    neueFlaeche(ftDach, {*L, *B + *UTh, THh}, *DNh, 180, *UTh, "Satteldach Dachfläche hinten", true);
    TFlaeche* rechts = neueFlaeche(ftDach, {*L + *UOR, 0, THmin}, 90, -90, *UOR, nullptr);
    neueFlaeche(ftDach, {0, -*UTv, THv}, *DNv, 0, *UTv, "Satteldach Dachfläche vorne", true);
    TFlaeche* links = neueFlaeche(ftDach, {-*UOL, *B, THmin}, 90, 90, *UOL, nullptr);
    const THilfsebenen ebenen = merkeHilfsebenen({rechts, links});
    IntersectFlaechen(false, false);
    entferneHilfsebenen(ebenen);
    Refresh();
}

// --- hipped roof -------------------------------------------------------------------------

QString TWalmDach::ParameterHilfe()
{
    return hilfe({"1 = Länge des Gebäudes", "2 = Breite des Gebäudes", "3 = Überstand DF hinten",
                  "4 = Überstand DF rechts", "5 = Überstand DF vorn", "6 = Überstand DF links", "7 = Traufhöhe",
                  "8 = Dachneigung DF hinten", "9 = Dachneigung DF rechts", "10 = Dachneigung DF vorn",
                  "11 = Dachneigung DF links"});
}

// Wraps baue so that an error thrown while solving comes back as Status 2 with its text instead of
// leaving the build. Wert is not set here, as no single value is to blame. A refused value is no
// exception and passes through with the answer baue gave it.
void TWalmDach::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte)
{
    try {
        baue(ergebnis, werte);
    } catch (const Exception& e) {
        ergebnis.Status = 2;
        ergebnis.Meldung = QStringLiteral("KalkDach: ") + e.ClassName() + QStringLiteral(": ") + e.Message();
        schreibeCrashLog(ergebnis.Meldung);
    } catch (const std::exception& e) {
        ergebnis.Status = 2;
        ergebnis.Meldung = QStringLiteral("KalkDach: Exception: ") + QString::fromUtf8(e.what());
        schreibeCrashLog(ergebnis.Meldung);
    }
}

// All four roof planes start at one eaves height, and ridge and hips follow from the solving
// alone. With L = 12, B = 8, no overhang and all pitches 45, the ridge stands 4 above the eaves
// and runs from X = 4 to X = 8.
void TWalmDach::baue(TStandardDachKalkRec& ergebnis, const TWerteArray& werte)
{
    inherited::KalkDach(ergebnis, werte);
    if (!pruefeAnzahl(ergebnis, werte, 11, MeldungAnzahlAusruf, true))
        return;
    double *L = werte[0], *B = werte[1], *Uh = werte[2], *Ur = werte[3], *Uv = werte[4], *Ul = werte[5];
    double *TH = werte[6], *DNh = werte[7], *DNr = werte[8], *DNv = werte[9], *DNl = werte[10];
    if (!pruefe(ergebnis, {L, B, TH}, wbGroesserNull) || !pruefe(ergebnis, {Uh, Ur, Uv, Ul}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {DNh, DNr, DNv, DNl}, wbWinkelBis90))
        return;
    neueFlaeche(ftDach, {*L, *B + *Uh, *TH}, *DNh, 180, *Uh, "Walmdach Dachfläche hinten", true);
    neueFlaeche(ftWand, {*L, *B, 0}, 90, 180, 0, "Walmdach Wand hinten");
    neueFlaeche(ftDach, {*L + *Ur, 0, *TH}, *DNr, -90, *Ur, "Walmdach Dachfläche rechts", true);
    neueFlaeche(ftWand, {*L, 0, 0}, 90, -90, 0, "Walmdach Wand rechts");
    neueFlaeche(ftDach, {0, -*Uv, *TH}, *DNv, 0, *Uv, "Walmdach Dachfläche vorne", true);
    neueFlaeche(ftWand, {0, 0, 0}, 90, 0, 0, "Walmdach Wand vorne");
    neueFlaeche(ftDach, {-*Ul, *B, *TH}, *DNl, 90, *Ul, "Walmdach Dachfläche links", true);
    neueFlaeche(ftWand, {0, *B, 0}, 90, 90, 0, "Walmdach Wand links");
    IntersectFlaechen(false, false);
    Refresh();
}

// --- half-hipped roof --------------------------------------------------------------------

QString TKrueppelWalmDach::ParameterHilfe()
{
    return hilfe({"1 = Länge des Gebäudes", "2 = Breite des Gebäudes", "3 = Überstand DF hinten",
                  "4 = Überstand DF rechts", "5 = Überstand DF vorn", "6 = Überstand DF links",
                  "7 = Traufhöhe DF hinten", "8 = Traufhöhe DF rechts", "9 = Traufhöhe DF vorn",
                  "10 = Traufhöhe DF links", "11 = Dachneigung DF hinten", "12 = Dachneigung DF rechts",
                  "13 = Dachneigung DF vorn", "14 = Dachneigung DF links"});
}

// Each side has its own eaves height, and that alone separates this roof from the hipped one. With
// B = 8, no overhang, front and back eaves at 3 and pitches of 45, the ridge lies at 7. A hip face
// with its eaves at 5 then cuts off only the top 2, and the end wall follows the slopes up to 5.
void TKrueppelWalmDach::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte)
{
    inherited::KalkDach(ergebnis, werte);
    if (!pruefeAnzahl(ergebnis, werte, 14, MeldungAnzahlAusruf, true))
        return;
    double *L = werte[0], *B = werte[1], *Uh = werte[2], *Ur = werte[3], *Uv = werte[4], *Ul = werte[5];
    double *THh = werte[6], *THr = werte[7], *THv = werte[8], *THl = werte[9];
    double *DNh = werte[10], *DNr = werte[11], *DNv = werte[12], *DNl = werte[13];
    if (!pruefe(ergebnis, {L, B, THh, THr, THv, THl}, wbGroesserNull)
        || !pruefe(ergebnis, {Uh, Ur, Uv, Ul}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {DNh, DNr, DNv, DNl}, wbWinkelBis90))
        return;
    neueFlaeche(ftDach, {*L / 2, *B + *Uh, *THh}, *DNh, 180, *Uh, "Krüppelwalmdach Dachfläche hinten", true);
    neueFlaeche(ftWand, {*L / 2, *B, 0}, 90, 180, 0, "Krüppelwalmdach Wand hinten");
    // Any point of the eaves line fixes the plane, so the half unit off the middle moves only the
    // anchor along Y. With B = 8 the right hip is anchored at Y = 3.5 and the left one at Y = 4.5.
    neueFlaeche(ftDach, {*L + *Ur, *B / 2 - 0.5, *THr}, *DNr, -90, *Ur, "Krüppelwalmdach Walmfläche rechts", true);
    neueFlaeche(ftWand, {*L, *B / 2, 0}, 90, -90, 0, "Krüppelwalmdach Wand rechts");
    neueFlaeche(ftDach, {*L / 2, -*Uv, *THv}, *DNv, 0, *Uv, "Krüppelwalmdach Dachfläche vorne", true);
    neueFlaeche(ftWand, {*L / 2, 0, 0}, 90, 0, 0, "Krüppelwalmdach Wand vorne");
    neueFlaeche(ftDach, {-*Ul, *B / 2 + 0.5, *THl}, *DNl, 90, *Ul, "Krüppelwalmdach Walmfläche links", true);
    neueFlaeche(ftWand, {0, *B / 2, 0}, 90, 90, 0, "Krüppelwalmdach Wand links");
    IntersectFlaechen(false, false);
    Refresh();
}

// --- pyramid roof ------------------------------------------------------------------------

QString TZeltDach::ParameterHilfe()
{
    return hilfe({"1 = Länge/Breite des Gebäudes", "2 = TraufÜberstand", "3 = Traufhöhe", "4 = Dachneigung"});
}

// Square plan and equal pitch make the four roof planes meet in one point above the centre. With A
// = 6, U = 0.5, TH = 3 and DN = 45 the apex lies at 3 + 3.5 = 6.5. At 90 degrees the faces would
// not close, hence the stricter angle check.
void TZeltDach::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte)
{
    inherited::KalkDach(ergebnis, werte);
    if (!pruefeAnzahl(ergebnis, werte, 4, "Falsche Anzahl Parameter, erwartet %d bekommen %d", true))
        return;
    double *A = werte[0], *U = werte[1], *TH = werte[2], *DN = werte[3];
    if (!pruefe(ergebnis, {A, TH}, wbGroesserNull) || !pruefe(ergebnis, {U}, wbGroesserGleichNull)
        || !pruefe(ergebnis, {DN}, wbWinkelUnter90))
        return;
    neueFlaeche(ftDach, {*A, *A + *U, *TH}, *DN, 180, *U, "Zeltdach DF hinten");
    neueFlaeche(ftWand, {*A, *A, 0}, 90, 180, 0, "Zeltdach WF hinten");
    neueFlaeche(ftDach, {*A + *U, 0, *TH}, *DN, -90, *U, "Zeltdach DF rechts");
    neueFlaeche(ftWand, {*A, 0, 0}, 90, -90, 0, "Zeltdach WF rechts");
    neueFlaeche(ftDach, {0, -*U, *TH}, *DN, 0, *U, "Zeltdach DF vorne");
    neueFlaeche(ftWand, {0, 0, 0}, 90, 0, 0, "Zeltdach WF vorne");
    neueFlaeche(ftDach, {-*U, *A, *TH}, *DN, 90, *U, "Zeltdach DF links");
    neueFlaeche(ftWand, {0, *A, 0}, 90, 90, 0, "Zeltdach WF links");
    IntersectFlaechen(false, false);
    Refresh();
}

// --- tower -------------------------------------------------------------------------------

QString TTurmDach::ParameterHilfe()
{
    return hilfe({"1 = Anzahl Turmecken (größer 24 wird automatisch auf 24 begrenzt)", "2 = TraufÜberstand",
                  "3 = Traufhöhe", "4 = Dachneigung", "5 = Innenradius"});
}

// Places n roof faces and n walls around the plan, lets BildeEcken give each its two foot corners,
// then inserts the apex into the roof faces and two top corners into the walls. The order matters,
// because the later steps address corners by index.
void TTurmDach::KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte)
{
    inherited::KalkDach(ergebnis, werte);
    if (!pruefeAnzahl(ergebnis, werte, 5, "Falsche Anzahl an Parametern. Erwartet %d, bekommen %d", true))
        return;
    double *N = werte[0], *U = werte[1], *TH = werte[2], *DN = werte[3], *RI = werte[4];
    if (!pruefe(ergebnis, {N, RI, TH}, wbGroesserNull))
        return;
    // Limiting comes before the conversion to int, so a huge input cannot overflow it.
    if (*N > MaxEcken)
        *N = MaxEcken;
    // Rounds to the nearest whole number, so 2.6 gives a three-sided tower while 2.4 becomes 2 and
    // is refused below.
    const int n = int(std::nearbyint(*N));
    if (n < MinTurmEcken) {
        ergebnis.Status = 2;
        ergebnis.Wert = N;
        ergebnis.Meldung = Translate(QString::fromUtf8(MeldungTurmEcken));
        return;
    }
    if (!pruefe(ergebnis, {U}, wbGroesserGleichNull) || !pruefe(ergebnis, {DN}, wbWinkelUnter90))
        return;
    Clear();

    // h is half the angle of one side seen from the centre, so a side at distance r is 2 * r *
    // tan(h) long. With n = 4, RI = 3 and U = 0.5, t is 1, a wall is s = 6 long and an eaves line
    // S = 7.
    const double h = 180.0 / n;
    const double t = std::tan(DegToRad(h));
    const double s = 2 * *RI * t;
    const double S = 2 * (*RI + *U) * t;
    auto schritt = [&](int i) { return RPunkt{-std::cos(DegToRad(2 * i * h)), std::sin(DegToRad(2 * i * h)), 0}; };
    std::vector<TFlaeche*> dach, waende;
    // The eaves polygon sticks out by U * t beyond each end of a wall. The start lies one step
    // before face 0: in the example p goes from (6.5, -0.5) to (-0.5, -0.5), then to (-0.5, 6.5),
    // and is back at the start after four steps.
    RPunkt p{S - *U * t, -*U, 0};
    for (int i = 0; i < n; ++i) {
        const RPunkt d = schritt(i);
        p.X += S * d.X;
        p.Y += S * d.Y;
        dach.push_back(neueFlaeche(ftDach, {p.X, p.Y, *TH}, *DN, i * 360.0 / n, *U, nullptr));
    }
    p = {s, 0, 0};
    for (int i = 0; i < n; ++i) {
        const RPunkt d = schritt(i);
        p.X += s * d.X;
        p.Y += s * d.Y;
        waende.push_back(neueFlaeche(ftWand, {p.X, p.Y, 0}, 90, i * 360.0 / n, 0, nullptr));
    }
    BildeEcken();

    auto ebene = [](TFlaeche* f) {
        REbene e;
        f->GetEbene(e);
        return e;
    };
    // Both hips are crossings of neighbouring faces: the first and last face, and faces 1 and 2.
    // With at least three corners these indices exist, and for a regular plan the two hips meet in
    // the apex.
    RRaumgerade grat0, grat1;
    RPunkt spitze;
    if (!IntersectEbenen(ebene(dach[0]), ebene(dach[n - 1]), grat0) || !IntersectEbenen(ebene(dach[1]), ebene(dach[2]), grat1)
        || !IntersectGeraden(grat0, grat1, spitze))
        throw Exception(Translate(QStringLiteral("Die Turmspitze läßt sich nicht berechnen.")));
    // Index 1 puts the apex between the two eaves corners, which closes the triangle in running
    // order.
    for (TFlaeche* f : dach)
        f->Insert(1, new TPunkt(spitze, false));

    // Corner 0 of the last wall is the one it shares with wall 0, and grat0 runs above it. The
    // vertical line through it meets the hip at the wall's top height, which holds for all walls
    // by symmetry. With TH = 3, U = 0.5 and DN = 45 that is 3.5.
    auto* ecke = dynamic_cast<TPunkt*>(waende.back()->Child(0));
    RPunkt oben;
    if (!ecke || !IntersectGeraden(MakeLotrechteGerade(ecke->GetPosition()), grat0, oben))
        throw Exception(Translate(QStringLiteral("Die Turmspitze läßt sich nicht berechnen.")));
    // Both foot corners are read before the inserts shift the indices. The result runs foot a, top
    // a, top b, foot b.
    for (TFlaeche* w : waende) {
        auto* a = dynamic_cast<TPunkt*>(w->Child(0));
        auto* b = dynamic_cast<TPunkt*>(w->Child(1));
        if (!a || !b)
            continue;
        w->Insert(1, new TPunkt(a->X, a->Y, oben.Z, false));
        w->Insert(2, new TPunkt(b->X, b->Y, oben.Z, false));
    }
    Refresh();
}

// Crosses the eaves lines of all faces of the same type and gives each face the crossing nearest
// to either end of its axis. In a hexagon a line crosses its two neighbours and, further out, the
// two sides after them; the nearest ones are the real corners.
void TTurmDach::BildeEcken()
{
    struct Schnitt {
        RPunkt P;
        const TFlaeche* A;
        const TFlaeche* B;
        bool gehoertZu(const TFlaeche* f) const { return A == f || B == f; }
    };
    std::vector<TFlaeche*> flaechen;
    for (int i = 0; i < Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(Child(i)))
            flaechen.push_back(f);
    auto traufe = [](const TFlaeche* f) { return CalcGerade(f->pt1->GetPosition(), f->pt2->GetPosition()); };
    std::vector<Schnitt> schnitte;
    for (size_t i = 0; i < flaechen.size(); ++i)
        for (size_t k = i + 1; k < flaechen.size(); ++k) {
            // Roof eaves and wall feet lie at different heights and never meet.
            if (flaechen[i]->Typ != flaechen[k]->Typ)
                continue;
            RPunkt p;
            if (IntersectGeraden(traufe(flaechen[i]), traufe(flaechen[k]), p))
                schnitte.push_back({p, flaechen[i], flaechen[k]});
        }
    // The nearest crossing of the face at the point or beyond it, seen from the other axis point.
    auto naechste = [&](const TFlaeche* f, const RPunkt& an, const RPunkt& gegen) -> const Schnitt* {
        // Points into schnitte, which no longer grows once the faces are walked, so the pointer
        // stays valid.
        const Schnitt* best = nullptr;
        double abstand = 0;
        for (const Schnitt& s : schnitte) {
            if (!s.gehoertZu(f) || !(IsSamePunkt(s.P, an) || IsPunktZwischen(an, s.P, gegen)))
                continue;
            const double d = CalcAbstand(s.P, an);
            if (!best || d < abstand) {
                best = &s;
                abstand = d;
            }
        }
        return best;
    };
    // The crossing at pt1 is added first and the one at pt2 second. KalkDach relies on that order
    // when it takes corner 0 of the last wall.
    for (TFlaeche* f : flaechen) {
        const RPunkt a = f->pt1->GetPosition();
        const RPunkt b = f->pt2->GetPosition();
        const Schnitt* erste = naechste(f, a, b);
        const Schnitt* letzte = naechste(f, b, a);
        if (erste)
            f->Add(new TPunkt(erste->P, false));
        if (letzte)
            f->Add(new TPunkt(letzte->P, false));
    }
}

// Registers both groups of kinds in one call; a new kind needs its entry here or in
// RegisterZusammengesetzteDaecher.
void RegisterStandardDachTypes()
{
    RegisterStreamClass(TPultDach::StaticClass);
    RegisterStreamClass(TSattelDach::StaticClass);
    RegisterStreamClass(TWalmDach::StaticClass);
    RegisterStreamClass(TKrueppelWalmDach::StaticClass);
    RegisterStreamClass(TZeltDach::StaticClass);
    RegisterStreamClass(TTurmDach::StaticClass);
    RegisterZusammengesetzteDaecher();
}
