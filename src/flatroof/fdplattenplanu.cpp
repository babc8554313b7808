/*
 * Paints the thickness plan of the insulation boards on flat roofs and answers what lies under the
 * mouse. Two drawing entry points and one query are installed as hooks; the drawings ask
 * GetPlanErgebnis for each area's result, which comes from PlanCache or is calculated when the key
 * no longer matches. While painting, each visible board leaves its screen corners in PlanTreffer,
 * and the query maps the mouse position back through them. Hits name their result by index into
 * PlanCache, so entries may be removed only while the hit list is empty. All of this is file-level
 * state without locking.
 */
#include "flatroof/fdplattenplanu.h"

#include "building/Flachdach.h"
#include "cad/Flachdachwand.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "flatroof/pruefregelnflachdachu.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>
#include <memory>

// When set, called after each painted board. An exception thrown from it takes the same way out as
// a real drawing error: CanvasZustand restores the canvas and the entry points clear the hits.
std::function<void()> PlanZeichnenFehlerHook;

namespace {

// Linear list, at most one entry per area serial. Existing entries are overwritten in place and
// new ones appended, so an index stays good until EntferneVerwaiste or ResetPlanCache runs.
std::vector<TPlanEintrag> PlanCache;
// Boards of the latest drawing in paint order, so later elements lie on top.
std::vector<TPlanTreffer> PlanTreffer;
// Raised before the calculation starts, so a run that throws counts as well.
int Berechnungen = 0;

// RGB stops from light for thin to dark for thick. DickenFarbe reads stop i and i + 1, so its
// limit of 7 belongs to the nine rows here.
constexpr int Skala[9][3] = {{247, 252, 245}, {229, 245, 224}, {199, 233, 192}, {161, 217, 155}, {116, 196, 118},
                             {65, 171, 93},   {35, 139, 69},   {0, 109, 44},    {0, 68, 27}};

constexpr TColor Grau = RGBToColor(128, 128, 128);
constexpr TColor FlachzoneFuellung = RGBToColor(96, 176, 240);
constexpr TColor FlachzoneRand = RGBToColor(0, 80, 176);

// Pen, brush and font as a drawing found them, put back on every way out.
class CanvasZustand {
public:
    explicit CanvasZustand(Canvas& c) : m_c(c), m_pen(c.Pen), m_brush(c.Brush), m_font(c.Font) {}
    ~CanvasZustand()
    {
        m_c.Pen = m_pen;
        m_c.Brush = m_brush;
        m_c.Font = m_font;
    }
    CanvasZustand(const CanvasZustand&) = delete;
    CanvasZustand& operator=(const CanvasZustand&) = delete;

private:
    Canvas& m_c;
    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
};

// A null object gives false, because dynamic_cast passes null through. A TFlachdachwand is refused
// even if its Typ is ftFlachdach. GetFlachdachFlaechen relies on a true result for its
// static_cast.
bool IstFlachdachFlaeche(TCADBase* objekt)
{
    auto* f = dynamic_cast<TFlaeche*>(objekt);
    return f && !dynamic_cast<TFlachdachwand*>(f) && f->Typ == ftFlachdach;
}

// Plan points of the model onto the area's own drawing, where the area lies
// flat with its lowest corner at the origin. A flat roof is level, so the
// plan is turned and moved only: the map follows from the corners of a
// flattened copy.
class PlanAbbildung {
public:
    // Without inFlaeche the map stays the identity at the height of corner 0. With it, three
    // corners and their flattened counterparts fix an affine map, which covers a turn and a move
    // without knowing the angle. If the copy cannot be used or all corners lie on one line, the
    // identity remains.
    PlanAbbildung(TFlaeche* flaeche, bool inFlaeche)
    {
        if (flaeche->Count() > 0 && flaeche->GetPunkt(0))
            m_z = flaeche->GetPunkt(0)->Z;
        if (!inFlaeche)
            return;
        // Flattening changes the points, so it is done on a clone; the unique_ptr frees it on each
        // of the early returns.
        std::unique_ptr<TCADBase> kopie(flaeche->Clone());
        auto* flach = dynamic_cast<TFlaeche*>(kopie.get());
        if (!flach)
            return;
        RPunkt versatz;
        flach->FlachlegenKopie(versatz);
        const int n = std::min(flaeche->Count(), flach->Count());
        if (n < 3 || !flaeche->GetPunkt(0) || !flach->GetPunkt(0))
            return;
        // The two corners spanning the widest triangle with corner 0.
        int bi = -1, bj = -1;
        // Lower limit for twice the triangle's area. Anything at or below it counts as a straight
        // line and leaves bi at -1, which also keeps det away from zero in the divisions further
        // down.
        double best = 1e-12;
        const TPunkt* a = flaeche->GetPunkt(0);
        for (int i = 1; i < n; ++i)
            for (int j = i + 1; j < n; ++j) {
                const TPunkt* p = flaeche->GetPunkt(i);
                const TPunkt* q = flaeche->GetPunkt(j);
                if (!p || !q || !flach->GetPunkt(i) || !flach->GetPunkt(j))
                    continue;
                // Cross product of the two edges from corner 0. Taking the largest keeps the
                // rounding error of the inverse small.
                const double k = std::fabs((p->X - a->X) * (q->Y - a->Y) - (p->Y - a->Y) * (q->X - a->X));
                if (k > best) {
                    best = k;
                    bi = i;
                    bj = j;
                }
            }
        if (bi < 0)
            return;
        const TPunkt* p = flaeche->GetPunkt(bi);
        const TPunkt* q = flaeche->GetPunkt(bj);
        const TPunkt* a2 = flach->GetPunkt(0);
        const TPunkt* p2 = flach->GetPunkt(bi);
        const TPunkt* q2 = flach->GetPunkt(bj);
        const double ux = p->X - a->X, uy = p->Y - a->Y, vx = q->X - a->X, vy = q->Y - a->Y;
        const double det = ux * vy - uy * vx;
        // Inverse of [u v], then the target differences.
        const double i11 = vy / det, i12 = -vx / det, i21 = -uy / det, i22 = ux / det;
        const double sx = p2->X - a2->X, sy = p2->Y - a2->Y, tx = q2->X - a2->X, ty = q2->Y - a2->Y;
        // The matrix is [s t] times the inverse of [u v]. Example: u = (4, 0), v = (0, 2) become s
        // = (0, 4), t = (-2, 0). Then det = 8, i11 = 0.25, i22 = 0.5, and the rows are (0, -1) and
        // (1, 0), a quarter turn that takes (x, y) to (-y, x).
        m_m[0] = sx * i11 + tx * i21;
        m_m[1] = sx * i12 + tx * i22;
        m_m[3] = sy * i11 + ty * i21;
        m_m[4] = sy * i12 + ty * i22;
        // The shift is chosen last so that corner 0 lands on its flattened counterpart.
        m_m[2] = a2->X - m_m[0] * a->X - m_m[1] * a->Y;
        m_m[5] = a2->Y - m_m[3] * a->X - m_m[4] * a->Y;
        m_z = a2->Z;
    }

    QPoint Bild(const QRect& rect, double x, double y) const
    {
        TPunkt punkt(0, 0, 0, true);
        punkt.SetX(m_m[0] * x + m_m[1] * y + m_m[2]);
        punkt.SetY(m_m[3] * x + m_m[4] * y + m_m[5]);
        punkt.SetZ(m_z);
        return punkt.ToScreen(rect);
    }
    TBildPunkte Bild(const QRect& rect, const TPRPolygon& polygon) const
    {
        TBildPunkte b;
        b.reserve(polygon.size());
        for (const TPRPunkt& p : polygon)
            b.push_back(Bild(rect, p.X, p.Y));
        return b;
    }

private:
    // Two rows of three: factor for x, factor for y, shift. The start value is the identity, used
    // whenever the constructor returns early.
    double m_m[6] = {1, 0, 0, 0, 1, 0};
    double m_z = 0;
};

// Failed results are stored too, with Gueltig false, so unchanged input is not calculated again at
// each repaint. Gueltig also demands at least one board; a drawing therefore never gets the 1e30
// bounds of an empty board list.
void SetzePlanEintrag(TFlaeche* flaeche, const QString& schluessel, const TE4Ergebnis& ergebnis)
{
    int i = FindePlanEintrag(flaeche);
    if (i < 0) {
        PlanCache.emplace_back();
        i = int(PlanCache.size()) - 1;
        PlanCache[size_t(i)].Flaeche = flaeche->Seriennummer;
    }
    // Taken only after the possible emplace_back, which may move the elements and would leave an
    // earlier reference dangling.
    TPlanEintrag& e = PlanCache[size_t(i)];
    e.Schluessel = schluessel;
    e.Gueltig = ergebnis.Ok && !ergebnis.GAErgebnis.Platten.empty();
    e.Ergebnis = ergebnis;
}

// Entries of areas that are gone: only the current project's flat roofs
// are drawn, so the rest is never found again.
void EntferneVerwaiste()
{
    // Erasing shifts the entries behind it, so hits recorded before would point at another area's
    // result. ZeichneAlleGefaelleplaene therefore clears PlanTreffer first.
    const std::vector<TFlaeche*> flaechen = GetFlachdachFlaechen();
    std::erase_if(PlanCache, [&](const TPlanEintrag& e) {
        return std::none_of(flaechen.begin(), flaechen.end(),
                            [&](const TFlaeche* f) { return f->Seriennummer == e.Flaeche; });
    });
}

void Beschrifte(Canvas& c, const TE4Ergebnis& r, int k, double dmin, double dmax, const TBildPunkte& b)
{
    const TGAPlatte& platte = r.GAErgebnis.Platten[size_t(k)];
    const QString dicke = FDFloatToStr(platte.DickeMax * 1000, 0);
    const QString name = GetPlattenName(r.Schnittliste, k);
    c.Font.Color = PlattenSchriftFarbe(platte.DickeMax, dmin, dmax);
    // A clear brush keeps the board's fill visible behind the letters.
    c.Brush.Style = bsClear;
    const int h = c.TextExtent(QStringLiteral("Wg")).height();
    BeschrifteFlaeche(c, b, name, dicke, h, true);
    // The board loop sets just the brush colour for the next board, so the solid style must be
    // back before it goes on.
    c.Brush.Style = bsSolid;
}

// The order of painting matters, since later shapes cover earlier ones: boards, cut-outs, flat
// zones, lines, then gullies. The index must refer to a valid entry, and the cache must not change
// while its reference is in use here.
void ZeichneGefaelleplan(TFlaeche* flaeche, int index, bool inFlaeche, const QRect& rect, Canvas& c)
{
    const TPlanEintrag& eintrag = PlanCache[size_t(index)];
    const TE4Ergebnis& r = eintrag.Ergebnis;
    if (flaeche->Count() == 0)
        return;
    const PlanAbbildung abb(flaeche, inFlaeche);
    double dmin, dmax;
    PlattenDickenGrenzen(r, dmin, dmax);
    c.Pen.Style = psSolid;
    c.Pen.Width = 1;
    c.Brush.Style = bsSolid;
    const TPRPolygon& kontur = r.GAEingabe.Kontur;
    for (int k = 0; k < int(r.GAErgebnis.Platten.size()); ++k) {
        const TGAPlatte& p = r.GAErgebnis.Platten[size_t(k)];
        // Boards are whole rectangles in plan coordinates and may reach past the roof edge. Fewer
        // than three points left means nothing of the board lies on the roof, and it gets no hit
        // either.
        const TPRPolygon teil = ClipPolygonRechteck(kontur, p.X0, p.Y0, p.X1, p.Y1);
        if (teil.size() < 3)
            continue;
        const TBildPunkte b = abb.Bild(rect, teil);
        c.Brush.Color = DickenFarbe(p.DickeMax, dmin, dmax);
        c.Pen.Color = PlattentypFarbe(p.Typ);
        c.Polygon(b);
        // The corners of the full rectangle are stored, not those of the clipped piece: origin,
        // end of the x edge, end of the y edge. GetGefaelleInfo needs them to turn a screen
        // position into a share of the board's length and width.
        PlanTreffer.push_back(
            {index, k, abb.Bild(rect, p.X0, p.Y0), abb.Bild(rect, p.X1, p.Y0), abb.Bild(rect, p.X0, p.Y1)});
        Beschrifte(c, r, k, dmin, dmax, b);
        if (PlanZeichnenFehlerHook)
            PlanZeichnenFehlerHook();
    }
    // Boards are clipped to the contour but not to the cut-outs, so these are painted over in the
    // background colour.
    c.Brush.Color = TColor(UserSettings.BackgroundColor);
    c.Pen.Color = Grau;
    for (const TPRPolygon& a : r.GAEingabe.Aussparungen)
        if (a.size() >= 3)
            c.Polygon(abb.Bild(rect, a));
    c.Brush.Style = bsSolid;
    c.Brush.Color = FlachzoneFuellung;
    c.Pen.Color = FlachzoneRand;
    c.Pen.Width = 2;
    for (const TGAFlachzone& z : r.GAErgebnis.Flachzonen)
        if (z.Polygon.size() >= 3)
            c.Polygon(abb.Bild(rect, z.Polygon));
    c.Pen.Width = 3;
    for (const TGALinie& l : r.GAErgebnis.Linien) {
        c.Pen.Color = LinienFarbe(l.Art);
        const QPoint a = abb.Bild(rect, l.P1.X, l.P1.Y), b = abb.Bild(rect, l.P2.X, l.P2.Y);
        c.Line(a.x(), a.y(), b.x(), b.y());
    }
    c.Pen.Width = 1;
    // The area's own drawing shows no gullies; they appear only in the plan of all roofs.
    if (!inFlaeche) {
        c.Brush.Color = clWhite;
        c.Pen.Color = clBlack;
        c.Pen.Width = 2;
        for (const TPRPunkt& g : r.GAErgebnis.Gullys) {
            const QPoint m = abb.Bild(rect, g.X, g.Y);
            c.Ellipse(m.x() - 4, m.y() - 4, m.x() + 5, m.y() + 5);
        }
        c.Pen.Width = 1;
    }
}

void ZeichneGefaelleFlaeche(TFlaeche* flaeche, bool inFlaeche, const QRect& rect, Canvas& c)
{
    TE4Ergebnis r;
    // Called to bring the cache up to date; the drawing then reads the entry by index, because the
    // hits have to store that index. An area without a valid result is left unpainted.
    if (!GetPlanErgebnis(flaeche, r))
        return;
    const int i = FindePlanEintrag(flaeche);
    if (i < 0)
        return;
    // Must exist before the first change to the canvas, since it restores what it copied here,
    // also when the drawing throws.
    const CanvasZustand zustand(c);
    c.Font.SetSize(7);
    ZeichneGefaelleplan(flaeche, i, inFlaeche, rect, c);
}

} // namespace

void FdplattenplanInitialization()
{
    GefaelleUeberlagerungHook = &ZeichneAlleGefaelleplaene;
    GefaelleWandHook = &ZeichneGefaelleObjekt;
    GefaelleInfoHook = &GetGefaelleInfo;
}

void FdplattenplanFinalization()
{
    ResetPlanCache();
}

// Interpolates linearly between two neighbouring stops. Example: 0.0625 between 0 and 1 gives s =
// 0.5, i = 0, f = 0.5, halfway between the first two stops: (238, 249, 235) after rounding.
// Thicknesses outside the bounds take the end colours.
TColor DickenFarbe(double dicke, double dmin, double dmax)
{
    double t = dmax - dmin < 1e-9 ? 0.5 : (dicke - dmin) / (dmax - dmin);
    // Written as a negation so that NaN is caught along with negative values; converting NaN to
    // int below would be undefined.
    if (!(t >= 0))
        t = 0;
    t = std::min(t, 1.0);
    const double s = 8 * t;
    // At t = 1, s is 8; the limit gives i = 7 and f = 1, which yields the last stop without
    // reading past the table.
    const int i = std::min(7, int(s));
    const double f = s - i;
    int rgb[3];
    for (int k = 0; k < 3; ++k)
        rgb[k] = int(std::lround(Skala[i][k] + (Skala[i + 1][k] - Skala[i][k]) * f));
    return RGBToColor(rgb[0], rgb[1], rgb[2]);
}

// Each half-plane cuts the result of the one before. Points on the border count as inside.
// Example: (0,0), (4,0), (0,4) cut at x ≤ 2 gives (0,0), (2,0), (2,2), (0,4). A concave contour
// that falls apart stays one polygon, its parts joined along the border.
TPRPolygon ClipPolygonRechteck(const TPRPolygon& polygon, double x1, double y1, double x2, double y2)
{
    TPRPolygon ein = polygon;
    // Half-plane k: 0 x ≥ x1, 1 x ≤ x2, 2 y ≥ y1, 3 y ≤ y2.
    const auto innen = [&](const TPRPunkt& p, int k) {
        switch (k) {
        case 0: return p.X >= x1;
        case 1: return p.X <= x2;
        case 2: return p.Y >= y1;
        default: return p.Y <= y2;
        }
    };
    // Called only when s and e lie on different sides, so the divisor is not zero. The cut
    // coordinate is set to the border itself, free of rounding.
    const auto schnitt = [&](const TPRPunkt& s, const TPRPunkt& e, int k) {
        if (k < 2) {
            const double c = k == 0 ? x1 : x2;
            return TPRPunkt{c, s.Y + (e.Y - s.Y) * (c - s.X) / (e.X - s.X)};
        }
        const double c = k == 2 ? y1 : y2;
        return TPRPunkt{s.X + (e.X - s.X) * (c - s.Y) / (e.Y - s.Y), c};
    };
    for (int k = 0; k < 4; ++k) {
        if (ein.empty())
            return {};
        TPRPolygon aus;
        // Starting from the last point makes the closing edge take part like the others.
        TPRPunkt s = ein.back();
        for (const TPRPunkt& e : ein) {
            if (innen(e, k)) {
                // On the way in the crossing goes before the point; on the way out only the
                // crossing is added. This keeps the order of the outline.
                if (!innen(s, k))
                    aus.push_back(schnitt(s, e, k));
                aus.push_back(e);
            } else if (innen(s, k)) {
                aus.push_back(schnitt(s, e, k));
            }
            s = e;
        }
        ein = std::move(aus);
    }
    return ein;
}

void PlattenDickenGrenzen(const TE4Ergebnis& r, double& dmin, double& dmax)
{
    dmin = 1e30;
    dmax = -1e30;
    for (const TGAPlatte& p : r.GAErgebnis.Platten) {
        dmin = std::min(dmin, p.DickeMax);
        dmax = std::max(dmax, p.DickeMax);
    }
}

// Uses the same share of the range as DickenFarbe, whose upper stops are too dark for black text.
TColor PlattenSchriftFarbe(double dicke, double dmin, double dmax)
{
    const double t = dmax - dmin < 1e-9 ? 0.5 : (dicke - dmin) / (dmax - dmin);
    return t > 0.6 ? clWhite : clBlack;
}

// Whether a text fits is judged by the bounding box of the points, not by the outline. Widths come
// from the canvas, so its font must be set before the call and must match h.
void BeschrifteFlaeche(Canvas& c, const std::vector<QPoint>& b, const QString& name, const QString& dicke, int h,
                       bool dickeOhneName)
{
    int xmin, xmax, ymin, ymax;
    BildGrenzen(b, xmin, xmax, ymin, ymax);
    const int wd = c.TextWidth(dicke);
    if (name.isEmpty() && dickeOhneName) {
        if (xmax - xmin > wd + 2 && ymax - ymin > h)
            c.TextOut((xmin + xmax - wd) / 2, (ymin + ymax - h) / 2, dicke);
        return;
    }
    const int wn = c.TextWidth(name);
    // Example with h = 10, wd = 20, wn = 30: both lines need a box wider than 32 and higher than
    // 22. The name then ends at the middle and the thickness starts there. An empty name gets here
    // only with dickeOhneName false, and the thickness keeps its lower place.
    if (xmax - xmin > std::max(wd, wn) + 2 && ymax - ymin > 2 * h + 2) {
        if (!name.isEmpty())
            c.TextOut((xmin + xmax - wn) / 2, (ymin + ymax) / 2 - h, name);
        c.TextOut((xmin + xmax - wd) / 2, (ymin + ymax) / 2, dicke);
    } else if (!name.isEmpty() && xmax - xmin > wn + 2 && ymax - ymin > h) {
        c.TextOut((xmin + xmax - wn) / 2, (ymin + ymax - h) / 2, name);
    }
}

void BildGrenzen(const std::vector<QPoint>& punkte, int& xmin, int& xmax, int& ymin, int& ymax)
{
    xmin = xmax = punkte.front().x();
    ymin = ymax = punkte.front().y();
    for (const QPoint& p : punkte) {
        xmin = std::min(xmin, p.x());
        xmax = std::max(xmax, p.x());
        ymin = std::min(ymin, p.y());
        ymax = std::max(ymax, p.y());
    }
}

void PlanGrenzen(const TPRPolygon& punkte, double& xmin, double& xmax, double& ymin, double& ymax)
{
    xmin = xmax = ymin = ymax = 0;
    if (punkte.empty())
        return;
    xmin = xmax = punkte.front().X;
    ymin = ymax = punkte.front().Y;
    for (const TPRPunkt& p : punkte) {
        xmin = std::min(xmin, p.X);
        xmax = std::max(xmax, p.X);
        ymin = std::min(ymin, p.Y);
        ymax = std::max(ymax, p.Y);
    }
}

// ptKehle and ptGrat share their colours with glKehle and glGrat in LinienFarbe; change them
// together.
TColor PlattentypFarbe(TGDPlattentyp typ)
{
    switch (typ) {
    case ptNormal: return RGBToColor(154, 154, 154);
    case ptKehle: return RGBToColor(31, 95, 191);
    case ptGrat: return RGBToColor(192, 57, 43);
    case ptNull: return Grau;
    default: return clBlack;
    }
}

TColor LinienFarbe(TGALinienArt art)
{
    switch (art) {
    case glKehle: return RGBToColor(31, 95, 191);
    case glGrat: return RGBToColor(192, 57, 43);
    default: return RGBToColor(0, 160, 0);
    }
}

// The order decides which roof is painted on top, and GetGefaelleInfo follows it backwards.
// Without a project the list is empty.
std::vector<TFlaeche*> GetFlachdachFlaechen()
{
    std::vector<TFlaeche*> liste;
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return liste;
    for (int i = 0; i < projekt->Count(); ++i) {
        auto* dach = dynamic_cast<TFlachDach*>(projekt->Child(i));
        if (!dach)
            continue;
        for (int j = 0; j < dach->Count(); ++j)
            if (IstFlachdachFlaeche(dach->Child(j)))
                liste.push_back(static_cast<TFlaeche*>(dach->Child(j)));
    }
    return liste;
}

// An empty key means the input is not valid; the callers then neither look up nor store anything.
// Whatever else comes to influence the result must be added here, or an outdated plan keeps being
// drawn.
QString GetPlanSchluessel(TFlaeche* flaeche, const TE4Eingabe& eingabe)
{
    TE3Eingabe e3;
    GetE3Eingabe(e3, flaeche, true);
    if (!e3.Gueltig)
        return {};
    QString s = E3Fingerabdruck(e3) + GetE4Schluessel(eingabe);
    for (const TPRPolygon& lk : e3.Lichtkuppeln) {
        // The mark before each polygon keeps two outlines apart from a single one with the same
        // points. Changes too small for six decimals do not alter the key.
        s += QStringLiteral(" A");
        for (const TPRPunkt& p : lk)
            s += QLatin1Char(' ') + FDFloatToStr(p.X, 6) + QLatin1Char(',') + FDFloatToStr(p.Y, 6);
    }
    // The release can change while the geometry stays the same. Without this part, an entry stored
    // as not passed would still match after the check has passed.
    s += IsGefaelledaemmungFreigegeben(flaeche) ? QStringLiteral(" F1") : QStringLiteral(" F0");
    return s;
}

// Takes over a result calculated by the caller, so the next repaint need not calculate it. This
// works only if eingabe gives the same key as the input LadeE4Eingabe loads; otherwise
// GetPlanErgebnis replaces the entry. Exceptions are swallowed, as a missing entry costs just one
// more calculation.
void MerkePlanErgebnis(TFlaeche* flaeche, const TE4Eingabe& eingabe, const TE4Ergebnis& ergebnis)
{
    if (!flaeche)
        return;
    try {
        const QString schluessel = GetPlanSchluessel(flaeche, eingabe);
        if (!schluessel.isEmpty())
            SetzePlanEintrag(flaeche, schluessel, ergebnis);
    } catch (...) {
    }
}

// True only for a successful result with at least one board; in the other cases ergebnis is left
// in its default state. The key is built anew at each call, which is how changes to the roof are
// noticed.
bool GetPlanErgebnis(TFlaeche* flaeche, TE4Ergebnis& ergebnis)
{
    ergebnis = TE4Ergebnis();
    if (!flaeche)
        return false;
    try {
        TE4Eingabe eingabe;
        LadeE4Eingabe(eingabe, flaeche);
        const QString schluessel = GetPlanSchluessel(flaeche, eingabe);
        if (schluessel.isEmpty())
            return false;
        int i = FindePlanEintrag(flaeche);
        if (i < 0 || PlanCache[size_t(i)].Schluessel != schluessel) {
            TE4Ergebnis neu;
            // Without the release nothing is calculated; the entry holds just the message and
            // stays invalid until the key changes.
            if (IsGefaelledaemmungFreigegeben(flaeche)) {
                ++Berechnungen;
                // If this throws, nothing is stored and the next call tries again.
                CalcGefaelledaemmung(neu, flaeche, eingabe, nullptr);
            } else {
                neu.Meldung = QStringLiteral("Entwässerungsprüfung nicht bestanden oder seitdem geändert");
            }
            SetzePlanEintrag(flaeche, schluessel, neu);
            // Looked up again, because the entry may have just been appended.
            i = FindePlanEintrag(flaeche);
        }
        if (i >= 0 && PlanCache[size_t(i)].Gueltig) {
            ergebnis = PlanCache[size_t(i)].Ergebnis;
            return true;
        }
    } catch (...) {
        ergebnis = TE4Ergebnis();
    }
    return false;
}

int FindePlanEintrag(TFlaeche* flaeche)
{
    if (!flaeche)
        return -1;
    for (size_t i = 0; i < PlanCache.size(); ++i)
        if (PlanCache[i].Flaeche == flaeche->Seriennummer)
            return int(i);
    return -1;
}

// Outlines with fewer than three points are ignored here as in the drawing: such a contour holds
// no point, such a cut-out removes none.
bool PunktAufDaemmflaeche(const TE4Ergebnis& ergebnis, double x, double y)
{
    const TPRPunkt p{x, y};
    const TPRPolygon& kontur = ergebnis.GAEingabe.Kontur;
    if (kontur.size() < 3 || !PRPunktInPolygon(p, kontur))
        return false;
    for (const TPRPolygon& a : ergebnis.GAEingabe.Aussparungen)
        if (a.size() > 2 && PRPunktInPolygon(p, a))
            return false;
    return true;
}

// Thicknesses are kept in metres: 0.12 is shown as 120 mm.
QString GefaelleMMText(double dicke)
{
    return FDFloatToStr(dicke * 1000, 0) + QStringLiteral(" mm");
}

void ZeichneAlleGefaelleplaene(const QRect& rect, Canvas& canvas)
{
    // Cleared even when the display is off, so that the query finds no boards from an earlier
    // drawing.
    PlanTreffer.clear();
    if (!GefaelleAnzeige || !AktuellesProjekt)
        return;
    try {
        EntferneVerwaiste();
        for (TFlaeche* f : GetFlachdachFlaechen())
            ZeichneGefaelleFlaeche(f, false, rect, canvas);
    } catch (...) {
        // An error ends the drawing for the remaining roofs too. What is already painted stays,
        // but its hits are dropped, and the exception does not reach the caller.
        PlanTreffer.clear();
    }
}

// Shows one area in its own flattened position. The hits of the previous drawing are replaced, so
// the query then answers for this area alone.
void ZeichneGefaelleObjekt(TFlaeche* flaeche, const QRect& rect, Canvas& canvas)
{
    PlanTreffer.clear();
    if (!GefaelleAnzeige || !IstFlachdachFlaeche(flaeche))
        return;
    try {
        ZeichneGefaelleFlaeche(flaeche, true, rect, canvas);
    } catch (...) {
        PlanTreffer.clear();
    }
}

void GetGefaelleInfo(QString& text, int x, int y)
{
    text.clear();
    if (!GefaelleAnzeige)
        return;
    try {
        // Backwards, so that where boards overlap on screen the one painted last answers.
        for (auto it = PlanTreffer.rbegin(); it != PlanTreffer.rend(); ++it) {
            const TPlanTreffer& t = *it;
            if (t.Eintrag < 0 || t.Eintrag >= int(PlanCache.size()))
                continue;
            const double ux = t.EckeB.x() - t.EckeA.x(), uy = t.EckeB.y() - t.EckeA.y();
            const double vx = t.EckeC.x() - t.EckeA.x(), vy = t.EckeC.y() - t.EckeA.y();
            const double det = ux * vy - uy * vx;
            // The corners are whole pixels, so this means exactly zero: the board has shrunk to a
            // line or a point on screen and cannot be mapped back.
            if (std::fabs(det) < 1e-6)
                continue;
            const double wx = x - t.EckeA.x(), wy = y - t.EckeA.y();
            // Solves w = s·u-edge + u·v-edge by Cramer's rule. Example: A (100, 200), B (140,
            // 200), C (100, 180), mouse (110, 190): det = -800, s = 0.25, u = 0.5, a quarter along
            // x and half along y. Turned views work too, as the map is affine.
            const double s = (wx * vy - wy * vx) / det;
            const double u = (ux * wy - uy * wx) / det;
            if (s < 0 || s > 1 || u < 0 || u > 1)
                continue;
            const TE4Ergebnis& r = PlanCache[size_t(t.Eintrag)].Ergebnis;
            // The entry may have been replaced since the drawing by a result with fewer boards.
            if (t.Platte < 0 || t.Platte >= int(r.GAErgebnis.Platten.size()))
                continue;
            const TGAPlatte& p = r.GAErgebnis.Platten[size_t(t.Platte)];
            const double px = p.X0 + (p.X1 - p.X0) * s, py = p.Y0 + (p.Y1 - p.Y0) * u;
            // The hit covers the whole rectangle, so the parts cut away by the contour or a
            // cut-out are ruled out here.
            if (!PunktAufDaemmflaeche(r, px, py))
                continue;
            const double d = GetDaemmdickeAnPunkt(r, px, py);
            if (d < 0)
                continue;
            text = QStringLiteral("Gefälledämmung bei (") + FDFloatToStr(px, 2) + QStringLiteral("; ") +
                   FDFloatToStr(py, 2) + QStringLiteral("): ") + GefaelleMMText(d);
            const double g = r.GAErgebnis.Grunddaemmung;
            // Splits the total only if there is a base layer: 0.14 in all with 0.08 below reads as
            // 60 mm + 80 mm.
            if (g > 1e-7)
                text += QStringLiteral(" (Gefällelage ") + GefaelleMMText(d - g) + QStringLiteral(" + Grunddämmung ") +
                        GefaelleMMText(g) + QLatin1Char(')');
            // Types beyond the table share its last text.
            text += QStringLiteral("\r\n") + GDPlattentypText[std::min<int>(p.Typ, GDPlattentypAnzahl - 1)];
            const QString name = GetPlattenName(r.Schnittliste, t.Platte);
            if (!name.isEmpty())
                text += QLatin1Char(' ') + name;
            text += QLatin1Char(' ') + GefaelleMMText(p.DickeMin) + QStringLiteral(" bis ") +
                    GefaelleMMText(p.DickeMax);
            if (p.Zuschnitt)
                text += QStringLiteral(", Zuschnitt");
            return;
        }
    } catch (...) {
        // Drops a half-built text, so the caller gets a complete answer or none.
        text.clear();
    }
}

const std::vector<TPlanEintrag>& GetPlanCache()
{
    return PlanCache;
}

const std::vector<TPlanTreffer>& GetPlanTreffer()
{
    return PlanTreffer;
}

int PlanBerechnungen()
{
    return Berechnungen;
}

void ResetPlanCache()
{
    // Both lists go together, since hits without their entries would point into nothing.
    PlanCache.clear();
    PlanTreffer.clear();
    Berechnungen = 0;
}
