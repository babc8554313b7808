/*
 * Builds, fits and draws roof parts that each sit in one laying cell. Child 0 is the footprint and
 * the areas after it are the body, so body areas are addressed by index from 1.
 * AufRasterAusrichten gives the footprint the corners of the cell and then calls koerperAnpassen,
 * where a subclass rebuilds or moves its body, or fits the footprint to it. Paint ends in
 * symbolMalen, which in several classes draws the edges gathered by PaintDetails. After
 * CreateFromXML only the footprint exists; a body follows at the next fitting.
 */
#include "roofparts/Sonderziegel.h"

#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "foundation/Canvas.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"

#include <cmath>

QIV_DEFINE_CLASS(TSimpleDachsystem);
QIV_DEFINE_CLASS(TDekorZiegel);
QIV_DEFINE_CLASS(TLuefterZiegel);
QIV_DEFINE_CLASS(TAntennendurchgangsZiegel);
QIV_DEFINE_CLASS(TSolardurchgangsZiegel);
QIV_DEFINE_CLASS(TDunstrohrdurchgangsZiegel);
QIV_DEFINE_CLASS(TSchneestopStein);
QIV_DEFINE_CLASS(TSchneefangNase);
QIV_DEFINE_CLASS(TLeiterhaken);

namespace {

using TKoerper = std::vector<std::unique_ptr<TFlaeche>>;

// The point at distance d from a towards b; a itself when both coincide.
RPunkt aufStrecke(const RPunkt& a, const RPunkt& b, double d)
{
    return CalcAbstand(a, b) > 0 ? CalcPunktAufStrecke(a, b, d) : a;
}

// Whether the children after the footprint are the body's n areas of at
// least four corners each.
bool hatKoerper(const TCADBase& teil, int n)
{
    // The count must match exactly, so a part with only its footprint fails as well as one with
    // surplus areas. The koerperAnpassen methods of the hooks rely on this check and use body
    // corners without testing them for null.
    if (teil.Count() != 1 + n)
        return false;
    for (int i = 1; i <= n; ++i) {
        auto* f = dynamic_cast<TFlaeche*>(teil.Child(i));
        if (!f || f->Count() < 4)
            return false;
        for (int k = 0; k < 4; ++k)
            if (!f->Punkt(k))
                return false;
    }
    return true;
}

void nachFussflaecheLeeren(TCADBase& teil)
{
    // Removing from the end keeps the remaining indices valid and stops at the footprint.
    while (teil.Count() > 1)
        teil.DeleteAndFree(teil.Count() - 1);
}

TKoerper hakenplatten()
{
    const RPunkt haken[] = {{-0.025, 0.1, 0}, {-0.025, 0.1, 0.08}, {0.025, 0.1, 0.08}, {0.025, 0.1, 0}};
    const RPunkt arm[] = {{-0.025, 0, 0}, {-0.025, 0.1, 0.08}, {0.025, 0.1, 0.08}, {0.025, 0, 0}};
    TKoerper platten;
    platten.push_back(FlaecheAusEcken(haken));
    // The order matters: the slanted arm becomes child 2, and TSchneefangNase::koerperAnpassen
    // positions both plates by its corner 0.
    platten.push_back(FlaecheAusEcken(arm));
    for (auto& p : platten)
        p->DrehenGradUmUrsprung(45, 0, 0);
    return platten;
}

TKoerper leiterstreifen()
{
    const RPunkt ecken[] = {{-0.025, 0, 0}, {-0.025, 0.025, 0}, {0.025, 0.025, 0}, {0.025, 0, 0}};
    // This number has to equal LeiterStreifen. Otherwise hatKoerper would reject the freshly built
    // body at each fitting, and the last strip would be looked up at the wrong index.
    TKoerper streifen = GebogeneStreifen(12, ecken);
    for (auto& s : streifen)
        s->DrehenGradUmUrsprung(45, 0, 0);
    return streifen;
}

constexpr int LeiterStreifen = 12;
constexpr int NasenPlatten = 2;

} // namespace

// --- TSimpleDachsystem ----------------------------------------------------------------------

TSimpleDachsystem::TSimpleDachsystem(TMitGeometrie)
{
    // The footprint has to be the first child, since Fussflaeche reads child 0. Subclass
    // constructors add their body only after this one has run.
    Add(NeueFussplatte().release());
}

QString TSimpleDachsystem::Kurzname() const
{
    return QStringLiteral("Dachsystemteil Basis");
}

void TSimpleDachsystem::GetHint(QString& text, int level, bool)
{
    text = level <= 0 ? Translate(Kurzname()) : QString();
}

// Only corners 0 to 3 are read; further ones are ignored. On failure c may be partly filled, so it
// is valid only after true.
bool TSimpleDachsystem::ecken(std::array<RPunkt, 4>& c) const
{
    TFlaeche* f = Fussflaeche();
    if (!f || f->Count() < 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        TPunkt* p = f->Punkt(i);
        if (!p)
            return false;
        c[i] = p->GetPosition();
    }
    return true;
}

void TSimpleDachsystem::koerperHinzufuegen(TKoerper koerper)
{
    // The areas are built around the origin, so each is shifted by the part's position before it
    // is added.
    const RPunkt p = TPunkt::GetPosition();
    for (auto& f : koerper) {
        f->Verschieben(p.X, p.Y, p.Z);
        Add(f.release());
    }
}

bool TSimpleDachsystem::koerperBereit(int anzahl, TKoerper (*bauen)(), std::array<RPunkt, 4>& c)
{
    // A hook read from a file has no body: it is built first.
    if (!hatKoerper(*this, anzahl)) {
        // Remains of an incomplete body go first; otherwise the new areas would follow them and
        // sit at the wrong indices.
        nachFussflaecheLeeren(*this);
        koerperHinzufuegen(bauen());
    }
    // The body is complete by now even when the footprint fails this test; callers then leave it
    // where it is.
    if (ecken(c))
        return true;
    WriteLog(Format(QStringLiteral("%s: Grundfläche ohne vier Ecken, Form nicht angepasst"), {ClassName()}), llWarnung);
    return false;
}

void TSimpleDachsystem::Paint(const QRect& rect, Canvas& canvas)
{
    if (!wirdGemalt())
        return;
    punktMalen(rect, canvas);
    symbolMalen(rect, canvas);
}

void TSimpleDachsystem::detailsZeichnen(const QRect& rect, Canvas& canvas)
{
    // Calls the virtual PaintDetails with a list of its own, so the symbol consists of the same
    // edges as the detail pass. A PaintDetails override must not call this method, or the two
    // would recurse without end.
    TDetailKanten kanten;
    PaintDetails(rect, kanten);
    for (const auto& k : kanten)
        if (k->StartPunkt && k->EndPunkt)
            LinieZeichnen(rect, canvas, *k->StartPunkt, *k->EndPunkt);
}

void TSimpleDachsystem::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    if (PlanseiteImDruck())
        return;
    inherited::PaintDetails(rect, liste);
    for (TFlaeche* f : FlaechenIn(*this))
        KantenVon(f, liste, 0);
}

void TSimpleDachsystem::AufRasterAusrichten(qint32 a, qint32 b)
{
    inherited::AufRasterAusrichten(a, b);
    TFlaeche* fuss = Fussflaeche();
    if (!fuss)
        return;
    // The slope is fitted before the cell search, so a part that lies in no cell still gets its
    // inclination and keeps its former outline.
    AnNeigungAnpassen(*fuss, *this, Dachflaeche);
    const RPunkt p = GetPosition();
    for (TFlaeche* zelle : RasterZellen(Dachflaeche, false)) {
        if (!zelle->PunktInFlaeche(p, false))
            continue;
        // The first cell containing the position wins, and its corners are copied into new points.
        // A cell with three corners leaves a footprint that ecken rejects.
        fuss->Clear();
        for (int i = 0; i < zelle->Count(); ++i)
            if (TPunkt* ecke = zelle->Punkt(i))
                fuss->Add(new TPunkt(ecke->GetPosition(), false));
        break;
    }
    // Has to come last, because the overrides derive the body from the corners just set.
    koerperAnpassen();
}

void TSimpleDachsystem::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::CreateFromXML(node, width, height);
    // Drops the children present so far, including those a constructor added, so that the new
    // footprint becomes child 0. The position is taken after the inherited reading.
    Clear();
    auto fuss = NeueFussplatte();
    const RPunkt p = TPunkt::GetPosition();
    fuss->Verschieben(p.X, p.Y, p.Z);
    Add(fuss.release());
}

// --- TDekorZiegel ---------------------------------------------------------------------------

QString TDekorZiegel::Kurzname() const
{
    return QStringLiteral("Dekorstein / Ziegel");
}

std::vector<std::pair<RPunkt, RPunkt>> TDekorZiegel::linien() const
{
    std::array<RPunkt, 4> c;
    if (!ecken(c))
        return {};
    // On a tile with corners (0,0), (0.4,0), (0.4,0.3), (0,0.3), x is 0.1. The lines run from
    // (0.1,0) to (0.3,0.3) and from (0.11,0) to (0.31,0.3). The two ends are measured from
    // opposite sides, hence +0.01 at one and -0.01 at the other keep the lines parallel.
    const double x = CalcAbstand(c[0], c[1]) / 4;
    return {{aufStrecke(c[0], c[1], x), aufStrecke(c[2], c[3], x)},
            {aufStrecke(c[0], c[1], x + 0.01), aufStrecke(c[2], c[3], x - 0.01)}};
}

void TDekorZiegel::symbolMalen(const QRect& rect, Canvas& canvas)
{
    for (const auto& [a, b] : linien())
        StreckeZeichnen(rect, canvas, a, b);
}

void TDekorZiegel::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    // The test is repeated in the overrides because the inherited method's early return ends only
    // that method; the lines below would still be added.
    if (PlanseiteImDruck())
        return;
    inherited::PaintDetails(rect, liste);
    for (const auto& [a, b] : linien())
        KanteVon(a, b, Fussflaeche(), liste, 0);
}

// --- TLuefterZiegel -------------------------------------------------------------------------

TLuefterZiegel::TLuefterZiegel(TMitGeometrie) : TSimpleDachsystem(MitGeometrie)
{
    baueHaube();
}

QString TLuefterZiegel::Kurzname() const
{
    return QStringLiteral("Lüfter");
}

void TLuefterZiegel::baueHaube()
{
    std::array<RPunkt, 4> c;
    if (!ecken(c))
        return;
    // For corners (0,0), (0.4,0), (0.4,0.3), (0,0.3), b is 0.3 and e is 0.1. That puts P at
    // (0.1,0.075), R at (0.1,0.225) and Q at (0.3,0.15). S is the foot of the perpendicular from Q
    // on the plumb line through the middle of P and R.
    const double b = CalcAbstand(c[0], c[3]);
    const double e = CalcAbstand(c[0], c[1]) / 4;
    const RPunkt E = aufStrecke(c[0], c[1], e);
    const RPunkt F = aufStrecke(c[3], c[2], e);
    const RPunkt m12 = CalcMitte(c[1], c[2]);
    const RPunkt m03 = CalcMitte(c[0], c[3]);
    const RPunkt P = aufStrecke(E, F, b / 4);
    const RPunkt Q = aufStrecke(m12, m03, e);
    const RPunkt R = aufStrecke(F, E, b / 4);
    const RPunkt S = CalcLotfusspunktGerade(MakeLotrechteGerade(CalcMitte(P, R)), Q);
    // The first two triangles are the sides, meeting in the edge from S to Q; the third closes the
    // front between P and R.
    for (const auto& dreieck : {std::array{P, Q, S}, std::array{R, S, Q}, std::array{P, S, R}})
        Add(FlaecheAusEcken(dreieck).release());
}

void TLuefterZiegel::koerperAnpassen()
{
    // Without emptying first, each fitting would add three more triangles.
    nachFussflaecheLeeren(*this);
    baueHaube();
}

void TLuefterZiegel::symbolMalen(const QRect& rect, Canvas& canvas)
{
    PenGuard stift(canvas);
    // Set before the drawing call, because detailsZeichnen uses the pen as it finds it.
    canvas.Pen.Color = Selected ? 255 : 0;
    detailsZeichnen(rect, canvas);
}

// --- passages and the snow-stop tile --------------------------------------------------------

QString TAntennendurchgangsZiegel::Kurzname() const
{
    return QStringLiteral("Antennendurchgang");
}

void TAntennendurchgangsZiegel::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    if (PlanseiteImDruck())
        return;
    inherited::PaintDetails(rect, liste);
    TFlaeche* fuss = Fussflaeche();
    if (!fuss)
        return;
    RPunkt min, max;
    InitMinMax(min, max);
    GetMinMax(min, max);
    const RPunkt mitte = CalcMitte(min, max);
    // The radius follows the smaller plan extent: 0.3 by 0.4 gives 0.12. Each further ring is a
    // tenth smaller, so the four radii are 0.12, 0.108, 0.0972 and 0.08748.
    double a = std::min(max.X - min.X, max.Y - min.Y) / 2.5;
    for (int k = 0; k < 4; ++k, a -= a / 10) {
        std::array<RPunkt, 24> ring;
        for (int i = 0; i < 24; ++i) {
            // Each point is turned in steps of 15 degrees, then tilted like the footprint, and
            // only then moved to the centre, since both rotations are about the origin.
            RPunkt p = DrehePosition({0, a, 0}, {}, 0, 0, DegToRad(15.0 * i));
            p = DrehePosition(p, {}, DegToRad(fuss->Alpha), DegToRad(fuss->Beta), DegToRad(fuss->Gamma));
            ring[i] = {p.X + mitte.X, p.Y + mitte.Y, p.Z + mitte.Z};
        }
        for (int i = 0; i < 24; ++i)
            KanteVon(ring[i], ring[(i + 1) % 24], fuss, liste, 0);
    }
}

QString TSolardurchgangsZiegel::Kurzname() const
{
    return QStringLiteral("Solardurchgang");
}

void TSolardurchgangsZiegel::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    if (PlanseiteImDruck())
        return;
    inherited::PaintDetails(rect, liste);
    std::array<RPunkt, 4> c;
    if (!ecken(c))
        return;
    std::array<RPunkt, 4> q;
    for (int i = 0; i < 4; ++i) {
        const RPunkt& gegenueber = c[(i + 2) % 4];
        // Each point lies a quarter of the way along the diagonal to the opposite corner. A 0.4 by
        // 0.3 tile thus gets an inner rectangle of 0.2 by 0.15 around its middle.
        q[i] = aufStrecke(c[i], gegenueber, CalcAbstand(c[i], gegenueber) / 4);
    }
    for (int i = 0; i < 4; ++i)
        KanteVon(q[i], q[(i + 1) % 4], Fussflaeche(), liste, 0);
}

QString TDunstrohrdurchgangsZiegel::Kurzname() const
{
    return QStringLiteral("Dunstrohr Durchgang");
}

void TDunstrohrdurchgangsZiegel::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    if (PlanseiteImDruck())
        return;
    // The inherited pass already supplies the outline and the inner quadrilateral of
    // TSolardurchgangsZiegel; only the diagonal is added here.
    inherited::PaintDetails(rect, liste);
    std::array<RPunkt, 4> c;
    if (ecken(c))
        KanteVon(c[0], c[2], Fussflaeche(), liste, 0);
}

QString TSchneestopStein::Kurzname() const
{
    return QStringLiteral("Schneestopstein");
}

void TSchneestopStein::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    if (PlanseiteImDruck())
        return;
    inherited::PaintDetails(rect, liste);
    std::array<RPunkt, 4> c;
    if (ecken(c))
        KanteVon(aufStrecke(c[0], c[1], CalcAbstand(c[0], c[1]) / 4),
                 aufStrecke(c[3], c[2], CalcAbstand(c[3], c[2]) / 4), Fussflaeche(), liste, 0);
}

// --- hooks ----------------------------------------------------------------------------------

TSchneefangNase::TSchneefangNase(TMitGeometrie) : TSimpleDachsystem(MitGeometrie)
{
    koerperHinzufuegen(hakenplatten());
}

QString TSchneefangNase::Kurzname() const
{
    return QStringLiteral("Schneefangnase");
}

void TSchneefangNase::koerperAnpassen()
{
    std::array<RPunkt, 4> c;
    if (!koerperBereit(NasenPlatten, hakenplatten, c))
        return;
    // Half the side less 2.5 cm, applied from both ends, leaves 5 cm in the middle. On a side of
    // 0.3 this is 0.125, so A lies at 0.125 and D at 0.175.
    const double h03 = CalcAbstand(c[0], c[3]) / 2 - 0.025;
    const double h12 = CalcAbstand(c[1], c[2]) / 2 - 0.025;
    const RPunkt A = aufStrecke(c[0], c[3], h03);
    const RPunkt D = aufStrecke(c[3], c[0], h03);
    const RPunkt B = aufStrecke(c[1], c[2], h12);
    const RPunkt C = aufStrecke(c[2], c[1], h12);
    // The band starts 5 cm in from the side between corners 0 and 3 and reaches the opposite side.
    // Its corners are values computed before Clear empties the footprint.
    const RPunkt band[] = {aufStrecke(A, B, 0.05), B, C, aufStrecke(D, C, 0.05)};
    TFlaeche* fuss = Fussflaeche();
    fuss->Clear();
    for (const RPunkt& p : band)
        fuss->Add(new TPunkt(p, false));
    // The shift is measured from where the arm is now, so repeated fittings do not add up. Both
    // plates take the same vector and stay joined.
    const RPunkt v = CalcVektor(KindFlaeche(2)->Punkt(0)->GetPosition(), band[0]);
    for (int i = 1; i <= NasenPlatten; ++i)
        KindFlaeche(i)->VerschiebenVektor(v);
}

TLeiterhaken::TLeiterhaken(TMitGeometrie) : TSimpleDachsystem(MitGeometrie)
{
    koerperHinzufuegen(leiterstreifen());
}

QString TLeiterhaken::Kurzname() const
{
    return QStringLiteral("Leiterhaken");
}

void TLeiterhaken::koerperAnpassen()
{
    std::array<RPunkt, 4> c;
    if (!koerperBereit(LeiterStreifen, leiterstreifen, c))
        return;
    // With the footprint as child 0, the index of the last strip equals the number of strips.
    TFlaeche* letzter = KindFlaeche(LeiterStreifen);
    TFlaeche* fuss = Fussflaeche();
    const RPunkt m = CalcMitte(c[1], c[2]);
    // The strips stay in place and the footprint is drawn to them: corners 0 and 3 take the end
    // edge of the last strip. Corners 1 and 2 end up 5 cm apart around the middle of their former
    // side, computed from the copies in c.
    fuss->Punkt(0)->SetPosition(letzter->Punkt(1)->GetPosition());
    fuss->Punkt(3)->SetPosition(letzter->Punkt(2)->GetPosition());
    fuss->Punkt(1)->SetPosition(aufStrecke(m, c[1], 0.025));
    fuss->Punkt(2)->SetPosition(aufStrecke(m, c[2], 0.025));
}

// Replaces the base collection instead of extending it. Only the lengthwise edges 0-1 and 2-3 of
// each area are listed, so the joints between strips do not appear as lines; child 1 also gets
// edge 3-0, the start of the hook.
void TLeiterhaken::PaintDetails(const QRect&, TDetailKanten& liste)
{
    if (PlanseiteImDruck())
        return;
    for (int i = 0; i < Count(); ++i) {
        TFlaeche* f = KindFlaeche(i);
        if (!f || f->Count() < 4)
            continue;
        auto kante = [&](int a, int b) {
            if (TPunkt* pa = f->Punkt(a); pa && f->Punkt(b))
                KanteVon(pa->GetPosition(), f->Punkt(b)->GetPosition(), f, liste, 0);
        };
        kante(0, 1);
        kante(2, 3);
        if (i == 1)
            kante(3, 0);
    }
}

void RegisterSonderziegelTypes()
{
    // The classes listed here are the same nine as in the QIV_DEFINE_CLASS lines above; a new part
    // needs an entry in both places.
    RegisterStreamClass(TSimpleDachsystem::StaticClass);
    RegisterStreamClass(TDekorZiegel::StaticClass);
    RegisterStreamClass(TLuefterZiegel::StaticClass);
    RegisterStreamClass(TAntennendurchgangsZiegel::StaticClass);
    RegisterStreamClass(TSolardurchgangsZiegel::StaticClass);
    RegisterStreamClass(TDunstrohrdurchgangsZiegel::StaticClass);
    RegisterStreamClass(TSchneestopStein::StaticClass);
    RegisterStreamClass(TSchneefangNase::StaticClass);
    RegisterStreamClass(TLeiterhaken::StaticClass);
}
