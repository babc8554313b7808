/*
 * Implements the drawing aids of the model: helper points, lines, splines and arcs, with their
 * streaming, hints, picking and painting. A line or arc owns its defining points in members, while
 * a spline works on its child points. Picking happens in pixels: points are projected to the
 * screen, the perpendicular foot of the mouse is sought there, and for a position on a line the
 * ratio is carried back into model space. Curves are derived data: an arc builds its polyline anew
 * for each request, and a spline recalculates its arrays before it paints.
 */
#include "cad/Hilfsgeometrie.h"

#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/XmlHelpers.h"

#include <cmath>

QIV_DEFINE_CLASS(THilfsPunkt);
QIV_DEFINE_CLASS(TLinie);
QIV_DEFINE_CLASS(THilfslinie);
QIV_DEFINE_CLASS(TSpline);
QIV_DEFINE_CLASS(TArc);

namespace {

// TColor keeps blue in the high byte and red in the low one, so 0xFF0000 is blue and 128
// (0x000080) a half-strength red.
constexpr TColor HilfsFarbe = 0xFF0000;       // blue
constexpr TColor HilfsPunktSelFarbe = 128;    // dark red
constexpr TColor LinienFarbe = 12632256;      // silver
constexpr TColor EndmarkenFarbe = 0xFF0000;

// Puts a pixel position into the plane Z = 0, so that the spatial line functions can work on
// screen coordinates.
RPunkt ebenerPunkt(QPoint p)
{
    return {double(p.x()), double(p.y()), 0.0};
}

// A point object of a stream; none for an empty entry. Anything else than a
// point is refused, so a damaged file cannot put a foreign object at an end.
std::unique_ptr<TPunkt> readPunkt(TQivWriteReader& reader, const TCADBase& owner)
{
    // Held by a smart pointer from the start, so a refused object is freed when the exception
    // below leaves the function.
    std::unique_ptr<TQivPersistent> object(reader.ReadObject());
    if (!object)
        return nullptr;
    if (auto* p = dynamic_cast<TPunkt*>(object.get())) {
        // Ownership passes on only after the cast has succeeded; p stays valid because release()
        // does not delete.
        object.release();
        return std::unique_ptr<TPunkt>(p);
    }
    throw EReadError(Format(QStringLiteral("%s: Punkt erwartet, %s gelesen @ Pos=%d/%d"),
                            {owner.ClassName(), object->ClassName(), reader.Position(), reader.Size()}));
}

// The flag in front lets TLinie::Load tell a missing end from a stored one. It has to be written
// even when no point follows, or the reader would take later data for the flag.
void writeOptionalPunkt(TQivWriteReader& writer, TPunkt* p)
{
    writer.WriteBoolean(p != nullptr);
    if (p)
        writer.WriteObject(p);
}

std::unique_ptr<TPunkt> clonePunkt(TPunkt& p)
{
    return std::unique_ptr<TPunkt>(dynamic_cast<TPunkt*>(p.Clone()));
}

} // namespace

// --- screen segments -------------------------------------------------------------------

TBildschirmLot BildschirmLotfusspunkt(QPoint s, QPoint e, int x, int y, RPunkt& fuss)
{
    const RRaumgerade strecke = CalcGerade(ebenerPunkt(s), ebenerPunkt(e));
    // fuss is left untouched on this path, so callers must look at the result before they use it.
    if (strecke.Typ == gtWrong)
        return TBildschirmLot::Entartet;
    const RPunkt maus{double(x), double(y), 0.0};
    // Builds a second point one step from the mouse along the segment's direction; a vertical
    // segment (gtY) has no slope, so the step goes straight along y. Turning that point by 90
    // degrees about the mouse gives the perpendicular. With slope 2 and the mouse at (10, 10) it
    // is (11, 12), which turns to (8, 11) or (12, 9), both on the same perpendicular.
    RPunkt hilf = strecke.Typ == gtY ? RPunkt{double(x), double(y + 1), 0.0}
                                     : RPunkt{double(x + 1), y + double(RoundDouble(strecke.DyDx)), 0.0};
    hilf = DrehePosition(hilf, maus, 0, 0, DegToRad(90));
    return IntersectGeraden(strecke, CalcGerade(maus, hilf), fuss) ? TBildschirmLot::Gefunden
                                                                   : TBildschirmLot::KeinSchnitt;
}

bool TrifftBildschirmStrecke(QPoint s, QPoint e, int x, int y)
{
    RPunkt f;
    if (BildschirmLotfusspunkt(s, e, x, y, f) != TBildschirmLot::Gefunden)
        return false;
    const int t = UserSettings.poFangbereich;
    // The catch area is a square around the mouse, not a circle: with a range of 5 and the mouse
    // at (100, 100), a foot at (104, 96) counts and one at (106, 100) does not. The second test
    // drops feet on the extension of the segment, since the foot is calculated for the endless
    // line.
    return f.X >= x - t && f.X <= x + t && f.Y >= y - t && f.Y <= y + t
           && IsPunktZwischen(f, ebenerPunkt(s), ebenerPunkt(e));
}

RPunkt PunktAnBildschirmStrecke(TPunkt& a, TPunkt& b, const QRect& rect, int x, int y)
{
    return PunktAnBildschirmStrecke(a, b, a.ToScreen(rect), b.ToScreen(rect), x, y);
}

// Finds the model point under the mouse from ends that are already projected. The foot is sought
// in pixels and its share of the screen length is applied to all three model coordinates.
RPunkt PunktAnBildschirmStrecke(TPunkt& a, TPunkt& b, QPoint sa, QPoint sb, int x, int y)
{
    RPunkt f;
    switch (BildschirmLotfusspunkt(sa, sb, x, y, f)) {
    case TBildschirmLot::Entartet:
        // A degenerate segment has no length to divide by, so the first end stands for the whole
        // of it.
        return a.GetPosition();
    case TBildschirmLot::KeinSchnitt:
        // There is no error code for this case; a caller can recognise it only by the huge
        // coordinates.
        return {999999999999.0, 999999999999.0, 99999999999.0};
    case TBildschirmLot::Gefunden:
        break;
    }
    // With sa at (0, 0), sb at (200, 0) and the foot at (50, 0) the share is 0.25; model heights
    // of 2 and 6 then give Z = 3.
    const double anteil = CalcAbstand(f, ebenerPunkt(sa)) / CalcAbstand(ebenerPunkt(sb), ebenerPunkt(sa));
    const RPunkt p = a.GetPosition(), q = b.GetPosition();
    const RPunkt aufLinie{p.X + anteil * (q.X - p.X), p.Y + anteil * (q.Y - p.Y), p.Z + anteil * (q.Z - p.Z)};
    return CalcLotfusspunkt(aufLinie, p, q);
}

// --- THilfsPunkt ---------------------------------------------------------------------------

THilfsPunkt::THilfsPunkt() : TPunkt(false)
{
    Color = HilfsFarbe;
    SelColor = HilfsPunktSelFarbe;
}

THilfsPunkt::THilfsPunkt(double x, double y, double z) : TPunkt(x, y, z, false) {}

void THilfsPunkt::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Set after the inherited call, so that a colour which that call may bring along does not
    // replace the helper colour.
    Color = HilfsFarbe;
}

void THilfsPunkt::Refresh()
{
    // Both states are read before the inherited refresh and put back after it, so refreshing a
    // helper point neither shows or hides it nor changes its modified mark.
    const bool sichtbar = GetVisible();
    const bool geaendert = IsModified();
    inherited::Refresh();
    SetVisible(sichtbar);
    SetModified(geaendert);
}

TCADBase* THilfsPunkt::Clone()
{
    // Names TCADBase explicitly and so passes over any Clone that TPunkt has of its own.
    return TCADBase::Clone();
}

// For levels other than -1, 0 and 1 the text stays as the caller handed it in; TArc::GetHint
// clears it instead.
void THilfsPunkt::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0)
        text = Translate(QStringLiteral("Hilfspunkt"));
    else if (level == 1)
        text = Format(QStringLiteral("X=%.3f, Y=%.3f, Z=%.3f"), {X, Y, Z});
}

void THilfsPunkt::Paint(const QRect& rect, Canvas& canvas)
{
    if (!HilfspunkteAnzeigen || Zeichenart == 4 || !GetVisible())
        return;
    PenGuard pen(canvas);
    canvas.Pen.Style = psSolid;
    canvas.Pen.Width = Selected ? LinienbreiteMarkiert : Linienbreite;
    canvas.Pen.Color = Selected ? SelColor : Color;
    const QPoint s = ToScreen(rect);
    canvas.Rectangle(s.x() - 5, s.y() - 5, s.x() + 5, s.y() + 5);
}

void THilfsPunkt::PaintInRect(const QRect& rect, Canvas& canvas, bool value)
{
    // Goes directly to TCADBase and then draws the helper point's own mark, whatever value says.
    TCADBase::PaintInRect(rect, canvas, value);
    Paint(rect, canvas);
}

// --- TLinie ----------------------------------------------------------------------------------

TLinie::TLinie()
{
    Color = LinienFarbe;
}

TLinie::TLinie(const RPunkt& a, const RPunkt& b) : TLinie()
{
    Anfang = std::make_unique<TPunkt>(a, false);
    Ende = std::make_unique<TPunkt>(b, false);
}

TLinie::~TLinie() = default;

void TLinie::ClearPunkte()
{
    Anfang.reset();
    Ende.reset();
}

// A line that lacks an end reports gtWrong, the same type BildschirmLotfusspunkt checks for, so
// callers need just one test.
RRaumgerade TLinie::GetGerade() const
{
    if (!Anfang || !Ende) {
        RRaumgerade g;
        g.Typ = gtWrong;
        return g;
    }
    return CalcGerade(Anfang->GetPosition(), Ende->GetPosition());
}

void TLinie::PunktAnBildschirmPos(RPunkt& position, const QRect& rect, int x, int y)
{
    // A line without both ends yields the origin, which looks the same as a real foot at (0, 0,
    // 0).
    position = {};
    if (Anfang && Ende)
        position = PunktAnBildschirmStrecke(*Anfang, *Ende, rect, x, y);
}

void TLinie::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Old ends go first, because a false flag reads nothing and would otherwise leave the previous
    // point in place. The order flag, point, flag, point must match Save.
    ClearPunkte();
    if (reader.ReadBoolean())
        Anfang = readPunkt(reader, *this);
    if (reader.ReadBoolean())
        Ende = readPunkt(reader, *this);
}

void TLinie::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writeOptionalPunkt(writer, Anfang.get());
    writeOptionalPunkt(writer, Ende.get());
}

// The ends sit in members of the line, so an operation on the line has to be handed on to them
// explicitly. GetMinMax, Verschieben, Drehen and DrehenGrad follow the same pattern, and a new
// operation that concerns the ends needs it too.
void TLinie::SetSelected(bool value)
{
    inherited::SetSelected(value);
    forEachEnde([&](TPunkt& p) { p.SetSelected(value); });
}

void TLinie::GetMinMax(RPunkt& min, RPunkt& max)
{
    inherited::GetMinMax(min, max);
    forEachEnde([&](TPunkt& p) { p.GetMinMax(min, max); });
}

void TLinie::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0) {
        text = Translate(QStringLiteral("Linie"));
    } else if (level == 1) {
        if (Anfang && Ende) {
            text = Format(QStringLiteral("%g; X=%g, Y=%g, Z=%g <--> X=?%g, Y=%g, Z=%g"),
                          {Anfang->Distance(Ende.get()), Anfang->X, Anfang->Y, Anfang->Z, Ende->X, Ende->Y, Ende->Z});
        } else if (TPunkt* p = Anfang ? Anfang.get() : Ende.get()) {
            text = Format(TranslateFormat(QStringLiteral("mit nur einem Punkt bei X=%g, Y=%g, Z=%g")), {p->X, p->Y, p->Z});
        } else {
            text = Translate(QStringLiteral("ohne Anfang und Ende?!"));
        }
    }
}

void TLinie::Assign(TCADBase& source)
{
    inherited::Assign(source);
    auto* linie = dynamic_cast<TLinie*>(&source);
    // Assigning a line to itself must stop here, or each end would be replaced by a clone and
    // pointers to the old points would dangle.
    if (!linie || linie == this)
        return;
    if (linie->Anfang)
        Anfang = clonePunkt(*linie->Anfang);
    if (linie->Ende)
        Ende = clonePunkt(*linie->Ende);
}

// The quantity of a line is its length in space. all overrides the line's own take-off switch;
// with an end missing the result is 0.
double TLinie::GetMenge(bool all)
{
    if ((all || GetAufmassAusgabe()) && Anfang && Ende)
        return Anfang->Distance(Ende.get());
    return 0;
}

void TLinie::Verschieben(double dx, double dy, double dz)
{
    inherited::Verschieben(dx, dy, dz);
    forEachEnde([&](TPunkt& p) { p.Verschieben(dx, dy, dz); });
}

void TLinie::Drehen(const RPunkt& zentrum, double ax, double ay, double az)
{
    inherited::Drehen(zentrum, ax, ay, az);
    forEachEnde([&](TPunkt& p) { p.Drehen(zentrum, ax, ay, az); });
}

void TLinie::DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az)
{
    inherited::DrehenGrad(zentrum, ax, ay, az);
    forEachEnde([&](TPunkt& p) { p.DrehenGrad(zentrum, ax, ay, az); });
}

// Mode 5 picks the line, mode 1 its ends, mode 0 both. The hit on the line is only remembered at
// first, because a click on an end usually hits the line as well and the end must win.
TCADBase* TLinie::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    TCADBase* answer = nullptr;
    if ((mode == 0 || mode == 5) && Anfang && Ende
        && TrifftBildschirmStrecke(Anfang->ToScreen(rect), Ende->ToScreen(rect), x, y))
        answer = this;
    if ((mode == 0 || mode == 1) && Anfang) {
        if (Anfang->FindAt(mode, rect, x, y, extra) == Anfang.get())
            return Anfang.get();
        if (Ende && Ende->FindAt(mode, rect, x, y, extra) == Ende.get())
            return Ende.get();
    }
    return answer;
}

// Mode 0 is left to the inherited call. FindAt stops at the first end it hits, so with both ends
// under the mouse only Anfang is added.
void TLinie::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    inherited::CollectAt(mode, rect, x, y, extra, list);
    if (!list || (mode != 1 && mode != 5))
        return;
    TCADBase* hit = FindAt(mode, rect, x, y, extra);
    if (mode == 5 && hit == this)
        list->append(this);
    if (mode == 1 && hit && (hit == Anfang.get() || hit == Ende.get()))
        list->append(hit);
}

// Draws nothing without Anfang, and just a small mark when Ende is missing. Only the pen colour is
// changed and restored here; width and style are the caller's, which is how THilfslinie::Paint
// gets its dashed line.
void TLinie::PaintLinie(const QRect& rect, Canvas& canvas)
{
    if (!Anfang)
        return;
    const TColor alt = canvas.Pen.Color;
    const QPoint a = Anfang->ToScreen(rect);
    if (!Ende) {
        canvas.Pen.Color = Color;
        canvas.Ellipse(a.x() - 1, a.y() - 1, a.x() + 1, a.y() + 1);
    } else {
        const QPoint e = Ende->ToScreen(rect);
        canvas.Pen.Color = Selected ? SelColor : Color;
        canvas.MoveTo(a.x(), a.y());
        canvas.LineTo(e.x(), e.y());
        canvas.Pen.Color = EndmarkenFarbe;
        canvas.Ellipse(a.x() - 1, a.y() - 1, a.x() + 1, a.y() + 1);
        canvas.Ellipse(e.x() - 1, e.y() - 1, e.x() + 1, e.y() + 1);
    }
    canvas.Pen.Color = alt;
}

void TLinie::Paint(const QRect& rect, Canvas& canvas)
{
    PaintLinie(rect, canvas);
}

// The XML elements carry no mark for start or end. CreateFromXML tells them apart by order alone,
// so Anfang has to be written first.
void TLinie::SaveToXML(pugi::xml_node node, qint32, qint32)
{
    pugi::xml_node element = NewXMLElement(node, ClassName());
    if (Anfang)
        Anfang->SaveToXML(element, 300, 200);
    if (Ende)
        Ende->SaveToXML(element, 300, 200);
}

void TLinie::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    // The line's own take-off attribute is not read: lines never wrote one.
    ClearPunkte();
    // Text and comment nodes are skipped, so indentation in the file does not count as a point.
    // The first element becomes Anfang and the next one Ende; later ones are ignored.
    pugi::xml_node erstes = node.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!erstes)
        return;
    Anfang = std::make_unique<TPunkt>(false);
    Anfang->CreateFromXML(erstes, width, height);
    for (pugi::xml_node n = erstes.next_sibling(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) {
            Ende = std::make_unique<TPunkt>(false);
            Ende->CreateFromXML(n, width, height);
            break;
        }
}

// --- THilfslinie -----------------------------------------------------------------------------

THilfslinie::THilfslinie()
{
    // Both colours are equal, so a selected helper line stands out by its pen width and its marked
    // ends.
    Color = HilfsFarbe;
    SelColor = HilfsFarbe;
}

THilfslinie::THilfslinie(const RPunkt& a, const RPunkt& b) : THilfslinie()
{
    Anfang = std::make_unique<TPunkt>(a, false);
    Ende = std::make_unique<TPunkt>(b, false);
}

void THilfslinie::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Color = HilfsFarbe;
}

void THilfslinie::GetHint(QString& text, int level, bool kurz)
{
    if (level == -1 || level == 0) {
        text = Translate(QStringLiteral("Hilfslinie"));
    } else if (level == 1) {
        if (kurz)
            text = Format(QStringLiteral("%d"), {Nummer});
        else if (Anfang && Ende)
            text = Format(TranslateFormat(QStringLiteral("(%.3fm) von \rX=%g, Y=%g, Z=%g nach \rX=%g, Y=%g, Z=%g")),
                          {Anfang->Distance(Ende.get()), Anfang->X, Anfang->Y, Anfang->Z, Ende->X, Ende->Y, Ende->Z});
        else
            // A line read without both ends has no length to show.
            inherited::GetHint(text, level, kurz);
    }
}

void THilfslinie::Paint(const QRect& rect, Canvas& canvas)
{
    canvas.Pen.Width = Selected ? LinienbreiteMarkiert : Linienbreite;
    // The dashes are for the line alone. The style returns to solid before the ends paint
    // themselves, or their marks would be dashed too.
    canvas.Pen.Style = psDashDotDot;
    PaintLinie(rect, canvas);
    canvas.Pen.Style = psSolid;
    // The ends mark themselves when they are selected.
    if (Anfang)
        Anfang->Paint(rect, canvas);
    if (Ende)
        Ende->Paint(rect, canvas);
}

void THilfslinie::PaintInRect(const QRect& rect, Canvas& canvas, bool value)
{
    TCADBase::PaintInRect(rect, canvas, value);
    Paint(rect, canvas);
}

// --- TSpline ---------------------------------------------------------------------------------

TSpline::TSpline() = default;

// Slopes need at least one segment, so the first point only joins the children and calculation
// starts with the second. Each further point changes the whole curve, hence the full
// recalculation.
void TSpline::AddPunkt(TPunkt* p)
{
    Add(p);
    if (Count() > 1)
        Berechne();
}

namespace {

// The slopes of the natural cubic spline through (t[i], v[i]): the
// tridiagonal system eliminated forward from row 0 and solved back up.
// A point equal to its predecessor (no parameter step) has no segment: it
// is left out of the system and takes the slope of the point it repeats.
std::vector<double> natuerlicheSteigungen(const std::vector<double>& tAlle, const std::vector<double>& vAlle)
{
    // t and v hold the points without repeats, and knoten maps each input point to its entry
    // there. Parameters 0, 0, 2 give t = {0, 2} and knoten = {0, 0, 1}. The first point is always
    // taken, so t.size() - 1 cannot wrap around.
    std::vector<double> t, v;
    std::vector<size_t> knoten(tAlle.size());
    for (size_t i = 0; i < tAlle.size(); ++i) {
        if (t.empty() || tAlle[i] > t.back()) {
            t.push_back(tAlle[i]);
            v.push_back(vAlle[i]);
        }
        knoten[i] = t.size() - 1;
    }
    const size_t n = t.size();
    // If all points coincide, a single entry remains, the system is skipped and every slope stays
    // 0.
    std::vector<double> r(n, 0.0);
    if (n >= 2) {
        std::vector<double> c(n), d(n);
        for (size_t i = 0; i < n; ++i) {
            // One row of the system: a * r[i-1] + b * r[i] + obere * r[i+1] = rechts. Each
            // neighbouring segment adds its share, so an end row has one share only. For row 0
            // that reads 2 * r0 + r1 = 3 * (v1 - v0) / h, which is the condition of zero curvature
            // at a free end.
            double a = 0, b = 0, obere = 0, rechts = 0;
            if (i > 0) {
                const double h = t[i] - t[i - 1];
                a = 1 / h;
                b += 2 / h;
                rechts += 3 * (v[i] - v[i - 1]) / (h * h);
            }
            if (i + 1 < n) {
                const double h = t[i + 1] - t[i];
                obere = 1 / h;
                b += 2 / h;
                rechts += 3 * (v[i + 1] - v[i]) / (h * h);
            }
            // The pivot cannot become 0: c starts at 1/2 in row 0 and stays below that afterwards,
            // so m keeps at least 1.5 / h of the left segment. That is why no row exchange is
            // needed.
            const double m = i > 0 ? b - a * c[i - 1] : b;
            c[i] = obere / m;
            d[i] = i > 0 ? (rechts - a * d[i - 1]) / m : rechts / m;
        }
        r[n - 1] = d[n - 1];
        // The unsigned index is tested before it is lowered, so the body runs from n - 2 down to 0
        // without wrapping. For t = 0, 1, 2 and v = 0, 1, 0, d is 1.5, -3/7, -1.5 and c[1] is 2/7,
        // which gives the slopes 1.5, 0, -1.5.
        for (size_t i = n - 1; i-- > 0;)
            r[i] = d[i] - c[i] * r[i + 1];
    }
    std::vector<double> steigungen(tAlle.size(), 0.0);
    for (size_t i = 0; i < tAlle.size(); ++i)
        steigungen[i] = r[knoten[i]];
    return steigungen;
}

} // namespace

// Rebuilds all derived arrays from the child points; children of other types are left out. The
// seven arrays always share one length, on which Wert and Paint rely. With a single point the
// slopes stay 0.
void TSpline::Berechne()
{
    std::vector<TPunkt*> punkte;
    for (int i = 0; i < Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(Child(i)))
            punkte.push_back(p);
    const size_t n = punkte.size();
    SplineX.assign(n, 0);
    SplineY.assign(n, 0);
    SplineZ.assign(n, 0);
    SplineT.assign(n, 0);
    SplineDX.assign(n, 0);
    SplineDY.assign(n, 0);
    SplineDZ.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        SplineX[i] = punkte[i]->X;
        SplineY[i] = punkte[i]->Y;
        SplineZ[i] = punkte[i]->Z;
        // The curve parameter is the summed straight distance between the points: (0,0,0),
        // (3,4,0), (3,4,2) give 0, 5, 7. A repeated point adds 0, which natuerlicheSteigungen
        // allows for.
        if (i > 0)
            SplineT[i] = SplineT[i - 1] + punkte[i - 1]->Distance(punkte[i]);
    }
    if (n < 2)
        return;
    SplineDX = natuerlicheSteigungen(SplineT, SplineX);
    SplineDY = natuerlicheSteigungen(SplineT, SplineY);
    SplineDZ = natuerlicheSteigungen(SplineT, SplineZ);
}

double TSpline::Wert(double t, const std::vector<double>& werte, const std::vector<double>& steigungen,
                     const std::vector<double>& parameter)
{
    const size_t n = parameter.size();
    // Without a segment there is nothing to interpolate, so the first value is returned, or 0 when
    // there is none.
    if (n < 2 || werte.size() < n || steigungen.size() < n)
        return werte.empty() ? 0 : werte[0];
    // Finds the first parameter not below t and steps back to the start of its segment. For
    // parameters 0, 5, 7 and t = 6 the search stops at 2 and i becomes 1; t = 8 also ends at 1.
    // Since n is at least 2, i + 1 is always a valid index.
    size_t i = 0;
    while (i < n && parameter[i] < t)
        ++i;
    // Beyond the last point the last segment goes on.
    if (i == n)
        i = n - 1;
    if (i > 0)
        --i;
    const double h = parameter[i + 1] - parameter[i];
    // A repeated point has no segment.
    if (!(h > 0))
        return werte[i];
    // u runs from 0 to 1 inside the segment. For t = 6 between 5 and 7 it is 0.5; beyond the last
    // point it exceeds 1.
    const double u = (t - parameter[i]) / h;
    const double u2 = u * u, u3 = u2 * u;
    // Cubic Hermite form: u = 0 gives werte[i] exactly and u = 1 gives werte[i + 1], so the curve
    // passes through its points. The slopes are per unit of the parameter and need the factor h.
    // Values 0 and 1, slopes 1.5 and 0, h = 1 and u = 0.5 give 0.5 + 0.125 * 1.5 = 0.6875.
    return (2 * u3 - 3 * u2 + 1) * werte[i] + (3 * u2 - 2 * u3) * werte[i + 1] + (u3 - 2 * u2 + u) * h * steigungen[i]
           + (u3 - u2) * h * steigungen[i + 1];
}

void TSpline::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // Streams of class version 0 hold no step, so the default must be in place before the version
    // is checked.
    Schrittweite = StandardSchrittweite;
    if (GetClassVersion(StaticClass) >= 1) {
        const double s = reader.ReadDouble();
        // A step that is not a positive number would never end the polyline.
        if (std::isfinite(s) && s > 0)
            Schrittweite = s;
        else
            WriteLog(Format(QStringLiteral("TSpline: ungueltige Schrittweite %g, %g verwendet"), {s, StandardSchrittweite}),
                     llWarnung);
    }
    // The slopes are not in the stream; they follow from the points, which have to be loaded by
    // now.
    Berechne();
}

void TSpline::Save(TQivWriteReader& writer)
{
    // The version is set before the inherited part is written, because Load decides by it whether
    // a step follows.
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteDouble(Schrittweite);
}

void TSpline::Paint(const QRect& rect, Canvas& canvas)
{
    inherited::Paint(rect, canvas);
    // From the points as they are now: moving or copying a spline moves its
    // children, not the derived arrays.
    Berechne();
    const size_t n = SplineT.size();
    if (n < 2)
        return;
    // A scratch point that is moved along the curve just to use the screen projection of TPunkt.
    TPunkt temp(SplineX[0], SplineY[0], SplineZ[0], true);
    const QPoint start = temp.ToScreen(rect);
    canvas.MoveTo(start.x(), start.y());
    double schritt = Schrittweite;
    double m = std::trunc(SplineT[n - 1] / schritt);
    // Written as a negated comparison so that NaN, for instance from a damaged coordinate, also
    // becomes 0 before the conversion to int.
    if (!(m >= 0))
        m = 0;
    // Limits the work for a tiny step on a long spline and keeps int(m) in range. The step is
    // stretched so that the permitted number of pieces still covers the whole length.
    if (m > MaxStuetzstellen) {
        m = MaxStuetzstellen;
        schritt = SplineT[n - 1] / m;
    }
    for (int k = 0; k <= int(m); ++k) {
        const double t = k * schritt;
        temp.SetPosition({Wert(t, SplineX, SplineDX, SplineT), Wert(t, SplineY, SplineDY, SplineT),
                          Wert(t, SplineZ, SplineDZ, SplineT)});
        const QPoint s = temp.ToScreen(rect);
        canvas.LineTo(s.x(), s.y());
    }
}

// --- TArc ------------------------------------------------------------------------------------

TArc::TArc() : Zentrum(std::make_unique<TPunkt>(false)), Achse(std::make_unique<TPunkt>(0, 0, 1, false)) {}

TArc::~TArc() = default;

// Returns the arc as a fresh group of points about one degree apart, owned by the caller. Bounds,
// picking and painting all use it, so they agree on the shape.
std::unique_ptr<TCADBase> TArc::Punkte() const
{
    auto liste = std::make_unique<TCADBase>();
    const float d = DegToRadF(1.0f);
    const double s = StartWinkel, e = EndWinkel;
    // Angles are in radians. When the start is not below the end, the arc runs on through 360
    // degrees: from 350 to 10 degrees makes 360 - 350 + 10 = 20 steps, give or take float
    // rounding. Equal angles make a full circle.
    double schritte = s >= e ? (DegToRad(360.0) - s + e) / d : (e - s) / d;
    // Angles from a damaged file: never more than a full turn.
    if (!(schritte > 0))
        schritte = 0;
    if (schritte > 360)
        schritte = 360;
    const int m = int(std::trunc(schritte));
    const RPunkt achse = Achse->GetPosition();
    const TMatrix4f verschiebung = MakeTranslationMatrix(Zentrum->ToSingleVector());
    // The loop includes m + 1, so m + 2 points come out; 20 steps give 22 points.
    for (int k = 0; k <= m + 1; ++k) {
        const TMatrix4f drehung =
            MakeRotationMatrix(MakeVector3f(float(achse.X), float(achse.Y), float(achse.Z)), float(-(s + k * d)));
        // The start point on the X axis is turned first and moved to the centre afterwards. The
        // other way round it would swing about the origin instead of the centre.
        const TVector3f p =
            TransformPoint3f(TransformPoint3f(MakePoint3f(float(Radius), 0, 0), drehung), verschiebung);
        liste->Add(new TPunkt(p.x, p.y, p.z, false));
    }
    return liste;
}

// Unlike a line, an arc has no flags before its points. Both entries are read in any case, even if
// one is empty, so that the three numbers after them stay aligned. Neither pointer ever becomes
// null, and Save, GetHint and Punkte use them unchecked.
void TArc::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // An arc always has its centre and axis; a damaged file keeps the defaults.
    if (std::unique_ptr<TPunkt> p = readPunkt(reader, *this))
        Zentrum = std::move(p);
    if (std::unique_ptr<TPunkt> p = readPunkt(reader, *this))
        Achse = std::move(p);
    Radius = reader.ReadDouble();
    StartWinkel = reader.ReadDouble();
    EndWinkel = reader.ReadDouble();
}

void TArc::Save(TQivWriteReader& writer)
{
    inherited::Save(writer);
    writer.WriteObject(Zentrum.get());
    writer.WriteObject(Achse.get());
    writer.WriteDouble(Radius);
    writer.WriteDouble(StartWinkel);
    writer.WriteDouble(EndWinkel);
}

void TArc::GetMinMax(RPunkt& min, RPunkt& max)
{
    // The bounds come from the sampled points, so a box may fall short of the true circle by a few
    // hundred-thousandths of the radius.
    Punkte()->GetMinMax(min, max);
}

void TArc::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0)
        text = Translate(QStringLiteral("Kreisbogen"));
    else if (level == 1)
        text = Format(QStringLiteral("Zentrum X=%.3f, Y=%.3f, Z=%.3f, Radius=%.3f"),
                      {Zentrum->X, Zentrum->Y, Zentrum->Z, Radius});
    else
        text.clear();
}

TCADBase* TArc::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    if (mode != 0 && mode != 5)
        return nullptr;
    // The sampled points die with this list, so a hit has to return the arc itself; a pointer to
    // the point would dangle.
    const std::unique_ptr<TCADBase> punkte = Punkte();
    for (int i = 0; i < punkte->Count(); ++i) {
        auto* p = static_cast<TPunkt*>(punkte->Child(i));
        // The points are asked with mode 1, the mode for picking points, whatever mode the arc was
        // asked with.
        if (p->FindAt(1, rect, x, y, extra) == p)
            return this;
        if (i + 1 < punkte->Count()
            && TrifftBildschirmStrecke(p->ToScreen(rect), static_cast<TPunkt*>(punkte->Child(i + 1))->ToScreen(rect), x, y))
            return this;
    }
    return nullptr;
}

void TArc::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    // FindAt already limits the modes to 0 and 5, so no further check is needed; the arc is added
    // at most once per call.
    if (list && FindAt(mode, rect, x, y, extra))
        list->append(this);
}

void TArc::Paint(const QRect& rect, Canvas& canvas)
{
    inherited::Paint(rect, canvas);
    const std::unique_ptr<TCADBase> punkte = Punkte();
    std::vector<QPoint> bild;
    bild.reserve(size_t(punkte->Count()));
    // The cast holds because Punkte adds nothing but TPunkt objects to its list.
    for (int i = 0; i < punkte->Count(); ++i)
        bild.push_back(static_cast<TPunkt*>(punkte->Child(i))->ToScreen(rect));
    canvas.Polyline(bild);
}
