/*
 * Draws, stores and builds the dimension lines, dimension chains and free texts of a project. A
 * TMassLinie keeps the line as drawn (Anfang, Ende) apart from the points it measures (Punkt1,
 * Punkt2), so it can be moved aside without changing its figure; a TMassKette adds the points in
 * between as children. Both paint in the same order: metric, line with ticks, label anchor, label;
 * the line step also sets the font with which the label is measured. The free functions at the end
 * find the measuring direction, build a chain from picked points, place a line, settle what it
 * measures and file the result in the project.
 */
#include "project/Bemassung.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "project/Bemassungsseiten.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/PageWrt.h"
#include "project/StreamObjekte.h"

#include <QRegularExpression>
#include <cmath>

QIV_DEFINE_CLASS(TMassLinie);
QIV_DEFINE_CLASS(TMassKette);
QIV_DEFINE_CLASS(TCADText);

// Supplies the canvas on which TCADText::FindAt measures its text. As long as it is empty or
// answers null, texts cannot be hit with the mouse.
std::function<Canvas*()> TextMessCanvasHook;

// Tick is one millimetre in pixels, and the other drawing sizes are multiples of it. A page of 600
// dpi gives a tick of 24 and a font height of -71 (8.5 points); a canvas of 96 dpi gives a tick of
// 4 and a font height and width of 8.
RBemassungsMetrik BemassungsMetrik(Canvas& canvas)
{
    RBemassungsMetrik m;
    if (auto* seite = dynamic_cast<TPWCanvas*>(&canvas)) {
        const int r = seite->Dpi;
        m.Tick = int(RoundDouble(r / 25.4));
        m.FontHeight = -int(std::nearbyint(float(r) * 8.5f / 72.0f));
        m.FontWidth = 0;
    } else {
        // The canvas keeps one resolution for both directions.
        const int dpiX = canvas.Font.PixelsPerInch();
        const int dpiY = canvas.Font.PixelsPerInch();
        m.Tick = int(RoundDouble(((dpiX + dpiY) * 0.5) / 25.4));
        m.FontHeight = int(RoundDouble(2.0 * m.Tick));
        m.FontWidth = int(RoundDouble(2.0 * m.Tick));
    }
    return m;
}

namespace {

// Pixels become RPunkt values so that the geometry functions can work on the screen in fractions
// of a pixel. bildpunkt rounds them again just before drawing.
RPunkt alsPunkt(QPoint p)
{
    return {double(p.x()), double(p.y()), 0};
}

QPoint bildpunkt(const RPunkt& p)
{
    return QPoint(int(RoundDouble(p.X)), int(RoundDouble(p.Y)));
}

QPoint bildposition(const RPunkt& p, const QRect& rect)
{
    TPunkt punkt(p, true);
    return punkt.ToScreen(rect);
}

// Turned by w degrees about z, counter-clockwise as seen on the screen
// (whose y axis points down), the way texts turn.
RPunkt drehe(const RPunkt& p, const RPunkt& z, double w)
{
    const double r = DegToRad(w);
    const double c = std::cos(r), s = std::sin(r);
    const double dx = p.X - z.X, dy = p.Y - z.Y;
    // Example: a point one pixel to the right of z, turned by 90 degrees, ends one pixel above it,
    // as dy becomes -1.
    return {z.X + dx * c + dy * s, z.Y - dx * s + dy * c, 0};
}

// The point d beyond a on the line b-a, away from b; a itself when both meet.
RPunkt jenseits(const RPunkt& a, const RPunkt& b, double d)
{
    // A line of length zero has no direction in which it could be extended, hence the test before
    // the division of the line.
    return IsSamePunkt(a, b) ? a : CalcPunktAufStrecke(a, b, -d);
}

void moveTo(Canvas& canvas, const RPunkt& p)
{
    const QPoint q = bildpunkt(p);
    canvas.MoveTo(q.x(), q.y());
}

void lineTo(Canvas& canvas, const RPunkt& p)
{
    const QPoint q = bildpunkt(p);
    canvas.LineTo(q.x(), q.y());
}

// The oblique tick through s: from s to e turned by 45 degrees, on through s.
void schraegstrich(Canvas& canvas, const RPunkt& s, const RPunkt& e)
{
    // Draws from the current pen position, so the pen has to stand on s when this is called. It
    // ends on the far end of the tick, and the caller must move the pen before drawing on.
    const RPunkt q = drehe(e, s, 45);
    lineTo(canvas, q);
    lineTo(canvas, drehe(q, s, 180));
}

// The text angle of a line direction: never upside down.
double textWinkel(double v)
{
    // 135 becomes 315 and -135 becomes 45. Exactly 90 and 270 stay as they are, so vertical text
    // is not turned round.
    return (v > 90 && v < 270) || (v > -270 && v < -90) ? v + 180 : v;
}

// Keeps the canvas font and puts it back at the end of a scope.
class FontGuard {
public:
    explicit FontGuard(Canvas& canvas) : m_canvas(canvas), m_font(canvas.Font) {}
    ~FontGuard() { m_canvas.Font = m_font; }
    FontGuard(const FontGuard&) = delete;
    FontGuard& operator=(const FontGuard&) = delete;

private:
    Canvas& m_canvas;
    TFont m_font;
};

// The line s1-s2 with its extensions and oblique ticks; the label font in
// place. Answers the text angle.
double zeichneMasslinie(Canvas& canvas, const RBemassungsMetrik& m, const RPunkt& s1, const RPunkt& s2)
{
    // Each extension reaches two ticks, about 2 mm, beyond its end. The same outer points also
    // give the oblique ticks their direction and half their length.
    const RPunkt e1 = jenseits(s1, s2, 2.0 * m.Tick);
    const RPunkt e2 = jenseits(s2, s1, 2.0 * m.Tick);
    moveTo(canvas, e1);
    lineTo(canvas, s1);
    schraegstrich(canvas, s1, e1);
    moveTo(canvas, s1);
    canvas.Pen.Style = psSolid;
    lineTo(canvas, s2);
    lineTo(canvas, e2);
    moveTo(canvas, s2);
    schraegstrich(canvas, s2, e2);

    // Taken from the rounded pixels, so the text follows the line as it is really drawn. The font
    // turns in whole degrees, while the exact angle is returned for placing the label.
    const double t = textWinkel(CalcWinkel2D(bildpunkt(s1), bildpunkt(s2)));
    canvas.Font.Name = QStringLiteral("Arial");
    canvas.Font.SetHeight(m.FontHeight);
    canvas.Font.Width = m.FontWidth;
    canvas.Font.Orientation = int(RoundDouble(t)) * 10;
    canvas.Font.Style = 0;
    return t;
}

// The label's anchor on the line: half its width from the middle towards the
// end where a left-to-right text starts.
RPunkt beschriftungsAnker(const RPunkt& s1, const RPunkt& s2, int breite)
{
    // Brought into the range from 0 to 360 so that one comparison is enough to tell whether the
    // line runs to the left.
    double a = std::fmod(CalcWinkel2D(bildpunkt(s1), bildpunkt(s2)), 360.0);
    if (a < 0)
        a += 360;
    const RPunkt mitte = CalcMitte(s1, s2);
    // For a line running to the left the text starts towards s2. From (100, 0) to (0, 0) with a
    // label 20 wide, the anchor is 10 from the middle towards s2, at (40, 0).
    const RPunkt r = a > 90 && a < 270 ? s2 : s1;
    return IsSamePunkt(mitte, r) ? mitte : CalcPunktAufStrecke(mitte, r, breite / 2.0);
}

// The label at its origin, on a white ground on printed pages.
void schreibeBeschriftung(Canvas& canvas, const RPunkt& ursprung, double t, const QString& text)
{
    // Set before the brush is saved below, so the text itself is written with this ground colour
    // on a page as well as on the screen.
    canvas.Brush.Color = clWindow;
    const QSize groesse = canvas.TextExtent(text);
    if (dynamic_cast<TPWCanvas*>(&canvas)) {
        const TPen pen = canvas.Pen;
        const TBrush brush = canvas.Brush;
        canvas.Pen.Color = clWhite;
        canvas.Brush.Color = clWhite;
        canvas.Brush.Style = bsSolid;
        // The label's box, with the origin as its upper left corner, is turned about that origin
        // by the text angle. This covers the line exactly where the text will stand; the polygon
        // has to come before the text, or it would paint over it.
        const RPunkt ecken[4] = {ursprung,
                                 {ursprung.X + groesse.width(), ursprung.Y, 0},
                                 {ursprung.X + groesse.width(), ursprung.Y + groesse.height(), 0},
                                 {ursprung.X, ursprung.Y + groesse.height(), 0}};
        std::vector<QPoint> polygon;
        for (const RPunkt& e : ecken)
            polygon.push_back(bildpunkt(drehe(e, ursprung, t)));
        canvas.Polygon(polygon);
        canvas.Pen = pen;
        canvas.Brush = brush;
    }
    const QPoint o = bildpunkt(ursprung);
    canvas.TextOut(o.x(), o.y(), text);
}

} // namespace

// --- TMassLinie ---------------------------------------------------------------------------------

TMassLinie::TMassLinie() = default;

// Both points must exist. They are cloned, so the line keeps its own measured points and does not
// follow later changes to the originals; at first the drawn line lies exactly between them.
TMassLinie::TMassLinie(TPunkt* p1, TPunkt* p2) : TLinie(p1->GetPosition(), p2->GetPosition())
{
    Punkt1.reset(dynamic_cast<TPunkt*>(p1->Clone()));
    Punkt2.reset(dynamic_cast<TPunkt*>(p2->Clone()));
}

TMassLinie::~TMassLinie() = default;

// Always the distance of the measured points and not of the drawn ends. EntscheideMasslinie
// therefore moves these points when the projected length is wanted. A missing point gives a length
// of 0.
QString TMassLinie::Beschriftung() const
{
    const double abstand = Punkt1 && Punkt2 ? Punkt1->Distance(Punkt2.get()) : 0.0;
    return Format(InProjektion ? QStringLiteral("%s%.3fm%s") : QStringLiteral("%s%.3fm (3D)%s"),
                  {Praefix, abstand, Suffix});
}

// Reads in the order in which Save writes. Data of class version 0 has no projection byte; such a
// line counts as measured in space and gets the (3D) label.
void TMassLinie::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Punkt1 = LeseObjekt<TPunkt>(reader, *this);
    Punkt2 = LeseObjekt<TPunkt>(reader, *this);
    InProjektion = GetClassVersion(StaticClass) >= 1 ? reader.ReadByte() : 0;
}

// The class version is set before anything is written, as Load decides by it whether the
// projection byte follows.
void TMassLinie::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    SchreibeObjekt(writer, Punkt1.get());
    SchreibeObjekt(writer, Punkt2.get());
    writer.WriteByte(InProjektion);
}

void TMassLinie::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0)
        text = Translate(QStringLiteral("Maßlinie"));
    else if (level == 1)
        text = Format(QStringLiteral("%.3f"), {GetMenge(true)});
    else
        text.clear();
}

// The points are cloned and not shared, as each line owns its pair. From a source of another
// class, just the inherited part is taken over.
void TMassLinie::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* quelle = dynamic_cast<TMassLinie*>(&source); quelle && quelle != this) {
        Punkt1.reset(quelle->Punkt1 ? dynamic_cast<TPunkt*>(quelle->Punkt1->Clone()) : nullptr);
        Punkt2.reset(quelle->Punkt2 ? dynamic_cast<TPunkt*>(quelle->Punkt2->Clone()) : nullptr);
        InProjektion = quelle->InProjektion;
        Praefix = quelle->Praefix;
        Suffix = quelle->Suffix;
    }
}

void TMassLinie::Paint(const QRect& rect, Canvas& canvas)
{
    if (!Anfang || !Ende)
        return;
    const RBemassungsMetrik m = BemassungsMetrik(canvas);
    const RPunkt s1 = alsPunkt(Anfang->ToScreen(rect));
    const RPunkt s2 = alsPunkt(Ende->ToScreen(rect));
    // Must stand before zeichneMasslinie, which changes the font; the caller's font comes back
    // when Paint ends.
    FontGuard schrift(canvas);
    const double t = zeichneMasslinie(canvas, m, s1, s2);

    const QString text = Beschriftung();
    const QSize groesse = canvas.TextExtent(text);
    const RPunkt p = beschriftungsAnker(s1, s2, groesse.width());
    RPunkt ursprung;
    // A label shorter than the line sits centred on it: with a height of 12, an anchor at y 50 and
    // angle 0, it reaches from 44 to 56. A longer one would hide the line and its ticks, so it
    // starts half its height below the anchor.
    if (groesse.width() < CalcAbstand(s1, s2))
        ursprung = drehe({p.X, p.Y - groesse.height() / 2.0, 0}, p, t);
    else
        ursprung = {p.X, p.Y + groesse.height() / 2.0, 0};
    schreibeBeschriftung(canvas, ursprung, t, text);
}

// --- TMassKette ---------------------------------------------------------------------------------

void TMassKette::Paint(const QRect& rect, Canvas& canvas)
{
    // Unlike a single line, a chain also needs its measured points, because they are the first and
    // last of the points it divides.
    if (!Anfang || !Ende || !Punkt1 || !Punkt2)
        return;
    const RBemassungsMetrik m = BemassungsMetrik(canvas);
    const RRaumgerade linie = CalcGerade(Anfang->GetPosition(), Ende->GetPosition());

    // The children are taken in their stored order and not sorted here, so they must already
    // follow the line as BaueMasskette adds them. With n points in between, n + 1 sections are
    // drawn.
    std::vector<RPunkt> punkte{Punkt1->GetPosition()};
    for (int i = 0; i < Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(Child(i)))
            punkte.push_back(p->GetPosition());
    punkte.push_back(Punkt2->GetPosition());

    bool oben = true;
    for (size_t i = 1; i < punkte.size(); ++i) {
        // Each point is dropped at right angles onto the drawn line, so the points themselves may
        // lie beside it, and moving the line does not change the figures.
        const RPunkt f1 = CalcLotfusspunktGerade(linie, punkte[i - 1]);
        const RPunkt f2 = CalcLotfusspunktGerade(linie, punkte[i]);
        const RPunkt s1 = alsPunkt(bildposition(f1, rect));
        const RPunkt s2 = alsPunkt(bildposition(f2, rect));
        FontGuard schrift(canvas);
        const double t = zeichneMasslinie(canvas, m, s1, s2);

        // Measured between the feet in model units, not in pixels, so the figure does not depend
        // on the zoom.
        const QString text = Format(QStringLiteral(" %.3fm "), {CalcAbstand(f1, f2)});
        const QSize groesse = canvas.TextExtent(text);
        const RPunkt p = beschriftungsAnker(s1, s2, groesse.width());
        RPunkt ursprung;
        if (groesse.width() < CalcAbstand(s1, s2)) {
            // Labels that fit go in turn above and below the line, which keeps neighbours apart.
            // One that does not fit goes below and leaves the turn as it is.
            const double dy = oben ? -double(groesse.height()) : groesse.height() / 2.0;
            ursprung = drehe({p.X, p.Y + dy, 0}, p, t);
            oben = !oben;
        } else {
            ursprung = {p.X, p.Y + groesse.height() / 2.0, 0};
        }
        schreibeBeschriftung(canvas, ursprung, t, text);
    }
}

// --- TCADText -----------------------------------------------------------------------------------

TCADText::TCADText() : TPunkt(false)
{
    ReserviertHoehe = Font.Height();
}

// The pattern names \r\n first, so a pair counts as one break and not as two. Empty lines in the
// middle are kept: A, two breaks and B give three lines.
QStringList TCADText::Zeilen() const
{
    // As a string list counts: no line for an empty text, none after a final break.
    QStringList zeilen = Text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!zeilen.isEmpty() && zeilen.last().isEmpty())
        zeilen.removeLast();
    return zeilen;
}

namespace {

// The object's font at the canvas's resolution (the size in points kept).
void setzeTextSchrift(Canvas& canvas, const TFont& font)
{
    // Read before the assignment, since that also replaces the resolution with the one of the
    // object's font.
    const int ppi = canvas.Font.PixelsPerInch();
    canvas.Font = font;
    canvas.Font.SetPixelsPerInch(ppi);
}

} // namespace

// Number of lines times the height of a W; an empty text has no lines and so a height of 0.
int TCADText::GetTextHeight(Canvas& canvas) const
{
    FontGuard schrift(canvas);
    setzeTextSchrift(canvas, Font);
    return canvas.TextHeight(QStringLiteral("W")) * int(Zeilen().size());
}

int TCADText::GetTextWidth(Canvas& canvas) const
{
    FontGuard schrift(canvas);
    setzeTextSchrift(canvas, Font);
    int breite = 0;
    for (const QString& zeile : Zeilen())
        breite = qMax(breite, canvas.TextWidth(zeile));
    return breite;
}

// The order of the fields is that of Save. The style takes four bytes, of which the first is used,
// and the mask drops bits that are not one of the four known styles.
void TCADText::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    Text = reader.ReadStringOrPacked();
    Zeichensatz = reader.ReadInteger();
    Font.Color = TColor(reader.ReadInteger());
    Font.SetSize(reader.ReadInteger());
    quint8 stil[4];
    reader.ReadBuffer(stil, 4);
    Font.Style = stil[0] & (fsBold | fsItalic | fsUnderline | fsStrikeOut);
    Font.Name = reader.ReadString();
    if (GetClassVersion(StaticClass) >= 1) {
        ReserviertByte = reader.ReadByte();
        ReserviertHoehe = reader.ReadInteger();
        ReserviertDouble = reader.ReadDouble();
        ReserviertePosition = LesePosition(reader);
    } else {
        ReserviertByte = 0;
        // Has to come after the size was read, because the default is the height of the font just
        // loaded.
        ReserviertHoehe = Font.Height();
        ReserviertDouble = 0;
        ReserviertePosition = {0, 0, 1};
    }
}

// Always writes the current class version and with it the reserved fields. They are carried
// through loading and saving unchanged, so that they are not lost from a file.
void TCADText::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WritePackedString(Text);
    writer.WriteInteger(Zeichensatz);
    writer.WriteInteger(qint32(Font.Color));
    writer.WriteInteger(Font.Size());
    const quint8 stil[4] = {quint8(Font.Style), 0, 0, 0};
    writer.WriteBuffer(stil, 4);
    writer.WriteString(Font.Name);
    writer.WriteByte(ReserviertByte);
    writer.WriteInteger(ReserviertHoehe);
    writer.WriteDouble(ReserviertDouble);
    SchreibePosition(writer, ReserviertePosition);
}

TCADBase* TCADText::Clone()
{
    return TCADBase::Clone();
}

void TCADText::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* quelle = dynamic_cast<TCADText*>(&source)) {
        Text = quelle->Text;
        Font = quelle->Font;
        Zeichensatz = quelle->Zeichensatz;
        ReserviertByte = quelle->ReserviertByte;
        ReserviertHoehe = quelle->ReserviertHoehe;
        ReserviertDouble = quelle->ReserviertDouble;
        ReserviertePosition = quelle->ReserviertePosition;
    }
}

void TCADText::GetHint(QString& text, int level, bool)
{
    text = level < 1 ? Text : QString();
}

// Tests the box that starts at the text's screen position and is as wide as its longest line,
// borders included. The point is in pixels, so the measuring canvas should have the resolution of
// the view.
TCADBase* TCADText::FindAt(quint8, const QRect& rect, int x, int y, TPickExtra)
{
    Canvas* canvas = TextMessCanvasHook ? TextMessCanvasHook() : nullptr;
    if (!canvas)
        return nullptr;
    const QPoint p = ToScreen(rect);
    const bool getroffen = p.x() <= x && x <= p.x() + GetTextWidth(*canvas) && p.y() <= y
                           && y <= p.y() + GetTextHeight(*canvas);
    return getroffen ? this : nullptr;
}

void TCADText::Paint(const QRect& rect, Canvas& canvas)
{
    FontGuard schrift(canvas);
    const TBrush brush = canvas.Brush;
    setzeTextSchrift(canvas, Font);
    const QPoint p = ToScreen(rect);
    // No ground behind the letters, so the drawing stays visible through the text. The brush is
    // put back by hand because FontGuard looks after the font alone.
    canvas.Brush.Style = bsClear;
    const QStringList zeilen = Zeilen();
    for (int i = 0; i < zeilen.size(); ++i)
        canvas.TextOut(p.x(), p.y() + i * canvas.TextHeight(zeilen[i]), zeilen[i]);
    canvas.Brush = brush;
}

// Changes the list it is given: of several points with the same foot on the line a-b, the last one
// stays and the others are removed and freed, even if null is returned in the end. Feet at 0, 2, 2
// and 5 give a chain from 0 to 5 with one point in between.
std::unique_ptr<TMassKette> BaueMasskette(TCADBase& punkte, const RPunkt& a, const RPunkt& b)
{
    struct Fuss {
        RPunkt p;
        TPunkt* von;
    };
    std::vector<Fuss> fuesse;
    for (int i = 0; i < punkte.Count(); ++i)
        if (auto* punkt = dynamic_cast<TPunkt*>(punkte.Child(i)))
            fuesse.push_back({CalcLotfusspunkt(punkt->GetPosition(), a, b), punkt});
    // All feet lie on one line, so ordering by X, then Y, then Z follows that line. Rounding to
    // four decimals keeps tiny differences from deciding: on a line along Y, noise in X would
    // otherwise mix up the order.
    std::stable_sort(fuesse.begin(), fuesse.end(), [](const Fuss& u, const Fuss& v) {
        const RPunkt p{Round4(u.p.X), Round4(u.p.Y), Round4(u.p.Z)}, q{Round4(v.p.X), Round4(v.p.Y), Round4(v.p.Z)};
        return std::tie(p.X, p.Y, p.Z) < std::tie(q.X, q.Y, q.Z);
    });
    std::vector<Fuss> einzeln;
    // Removal runs over the collected feet and not over the list itself, whose indices shift with
    // each point taken out. Freed points do not enter einzeln, so their pointers are not used
    // again.
    for (std::size_t i = 0; i < fuesse.size(); ++i) {
        if (i + 1 < fuesse.size() && IsSamePunkt(fuesse[i].p, fuesse[i + 1].p))
            punkte.RemoveAndFree(fuesse[i].von);
        else
            einzeln.push_back(fuesse[i]);
    }
    if (einzeln.size() < 2)
        return nullptr;
    // The constructor clones the outer points as the measured ones; the drawn ends are then moved
    // to their feet on the measuring line. The inner points keep their real positions, as Paint
    // drops them onto the line itself.
    auto kette = std::make_unique<TMassKette>(einzeln.front().von, einzeln.back().von);
    kette->Anfang->SetPosition(einzeln.front().p);
    kette->Ende->SetPosition(einzeln.back().p);
    for (std::size_t i = 1; i + 1 < einzeln.size(); ++i)
        kette->Add(new TPunkt(einzeln[i].von->GetPosition(), false));
    return kette;
}

// Type 0 gives the view's horizontal direction, any other type its vertical one. The two turns
// must keep the order used in BaueAnsichtsebene, so that the direction lies in that plane.
RPunkt MassketteRichtung(int typ)
{
    TPunkt richtung(typ == 0 ? RPunkt{1, 0, 0} : RPunkt{0, 1, 0}, true);
    richtung.DrehenGradUmUrsprung(-SichtAlpha, 0, 0);
    richtung.DrehenGradUmUrsprung(0, 0, SichtGamma);
    return richtung.GetPosition();
}

// Adds three corners of the unit square and turns them into the current view. CalcLage comes last
// because it has to work on the turned corners.
void BaueAnsichtsebene(TFlaeche& ebene)
{
    for (const RPunkt& e : {RPunkt{0, 0, 0}, RPunkt{0, 1, 0}, RPunkt{1, 1, 0}})
        ebene.Add(new TPunkt(e, true));
    ebene.DrehenGradUmUrsprung(-SichtAlpha, 0, 0);
    ebene.DrehenGradUmUrsprung(0, 0, SichtGamma);
    ebene.CalcLage(false);
}

// Types 0 and 1 run through the origin and do not look at bezug. Type 2 takes its two points and
// answers false if they coincide, as they then give no direction; a and b are already overwritten
// in that case.
bool MassketteLinie(int typ, const RPunkt bezug[2], RPunkt& a, RPunkt& b)
{
    if (typ == 0 || typ == 1) {
        a = {0, 0, 0};
        b = MassketteRichtung(typ);
        return true;
    }
    if (typ != 2)
        throw Exception(Format(QStringLiteral("CreateMK mit unbekanntem Typ %d?!?"), {typ}));
    a = bezug[0];
    b = bezug[1];
    return !IsSamePunkt(a, b);
}

// Shifts the line a-b parallel to itself until it runs through m. For a (0, 0, 0), b (4, 0, 0) and
// m (1, 2, 0), the foot is (1, 0, 0) and the line lies from (0, 2, 0) to (4, 2, 0). On false the
// line is left as it was.
bool LegeMasslinie(TMassLinie& linie, const RPunkt& a, const RPunkt& b, const RPunkt& m)
{
    if (!linie.Anfang || !linie.Ende || IsSamePunkt(a, b))
        return false;
    const RPunkt v = CalcVektor(CalcLotfusspunkt(m, a, b), m);
    linie.Anfang->SetPosition({a.X + v.X, a.Y + v.Y, a.Z + v.Z});
    linie.Ende->SetPosition({b.X + v.X, b.Y + v.Y, b.Z + v.Z});
    return true;
}

// Needs all four points of the line. The user is asked only if the edge is longer in space than
// drawn, and the rounding keeps tiny differences from raising the question. With 5 m in space and
// 4 m drawn, Yes labels 5 m as (3D); No moves the measured points to the drawn ends and labels 4
// m.
void EntscheideMasslinie(TMassLinie& linie)
{
    const double e = Round4(linie.Punkt1->Distance(linie.Punkt2.get()));
    const double f = Round4(linie.Anfang->Distance(linie.Ende.get()));
    if (e <= f) {
        linie.InProjektion = 1;
    } else if (JournalMessageDlg(Translate(QStringLiteral("Möchtest Du die Kante im Raum bemaßen?\\rWenn Du \"Nein\" "
                                                          "wählst, wird die Kante in der aktuellen Projektionsansicht "
                                                          "bemaßt"))
                                     .replace(QStringLiteral("\\r"), QStringLiteral("\r")),
                                 TMsgDlgType::mtConfirmation, mbYesNo)
               == mrYes) {
        linie.InProjektion = 0;
    } else {
        // The line measures what the view shows.
        linie.InProjektion = 1;
        linie.Punkt1->SetPosition(linie.Anfang->GetPosition());
        linie.Punkt2->SetPosition(linie.Ende->GetPosition());
    }
}

// On false the object was not added to any list and remains with the caller. In the detail view it
// goes to the current dimension page of the roof that holds the detail object, otherwise to the
// active view, with texts and dimensions in separate lists.
bool LegeBemassungAb(TCADBase* objekt, bool detailansicht)
{
    TProjekt* projekt = AktuellesProjekt;
    if (!objekt || !projekt)
        return false;
    if (detailansicht) {
        TCADBase* detail = GetDetailObjekt();
        auto* dach = detail ? dynamic_cast<TDach*>(projekt->FindParent(detail)) : nullptr;
        TBemassungsseiten* seiten = dach ? dach->GetBemassungsseiten() : nullptr;
        TBemassungsseite* seite = seiten ? seiten->GetAktuelleSeite() : nullptr;
        if (!seite)
            return false;
        seite->Objekte->Add(objekt);
        // Clears the whole selection first, so that the detail object is selected again on its
        // own.
        projekt->SetSelected(false);
        detail->SetSelected(true);
    } else {
        TProjektAnsicht* ansicht = projekt->GetAktiveAnsicht();
        if (!ansicht)
            return false;
        (dynamic_cast<TCADText*>(objekt) ? ansicht->Texte : ansicht->Bemassungen)->Add(objekt);
    }
    projekt->SetModified(true);
    return true;
}
