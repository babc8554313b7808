/*
 * Prints drawings in three ways: the whole project straight to a printer, the current view on one
 * page that then goes to the preview, and the help lines at a true scale spread over several
 * framed pages. The scaled print first works out its page grid, then paints the whole drawing once
 * per page, shifted, through a canvas that keeps only that page's cell. The paths set the global
 * view scale before painting, so the fitting call has to come right before the paint it belongs
 * to. The header and footer setup is shared through the page writer's settings.
 */
#include "app/ZeichnungDruck.h"

#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/Canvas.h"
#include "foundation/Languages.h"
#include "foundation/PagePrnt.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "app/AufmassAusgabe.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "project/ProjektPaint.h"

#include <QStringList>
#include <QPainter>
#include <QPolygon>
#include <QPrinter>
#include <algorithm>
#include <cmath>

// Empty unless someone sets it; DruckeZeichnung calls it after the painter of a job has ended, so
// the job is complete by then.
std::function<void(QPrinter& printer)> DruckauftragEndeHook;

namespace {

// Passes drawing on to its target inside a rectangle only: lines are cut at
// its border, other shapes and texts go on while they touch it.
class TAusschnittCanvas : public Canvas {
public:
    // The target is held by reference and must outlive this canvas; the scaled print makes a new
    // one for each page's cell.
    TAusschnittCanvas(Canvas& ziel, const QRect& r) : m_ziel(ziel), m_r(r) {}

    void MoveTo(int x, int y) override
    {
        // LineTo starts from this canvas's own pen position, so the base class must record the
        // move as well as the target.
        Canvas::MoveTo(x, y);
        m_ziel.MoveTo(x, y);
    }
    void LineTo(int x, int y) override
    {
        const QPoint a = PenPos();
        Line(a.x(), a.y(), x, y);
        // The pen moves on even when the line lay wholly outside, otherwise the next LineTo would
        // start from a stale point.
        SetPenPos(QPoint(x, y));
    }
    void Line(int x1, int y1, int x2, int y2) override
    {
        // The visible part of the line runs from t0 to t1 as fractions of its length, and each
        // border can only narrow it. A line from x 0 to 100 against a rectangle from 20 to 60 gets
        // t0 = 0.2 and t1 = 0.6, and so is drawn from 20 to 60.
        double t0 = 0, t1 = 1;
        const double dx = x2 - x1, dy = y2 - y1;
        auto grenze = [&](double p, double q) {
            // The line runs parallel to this border: it stays only if it lies on the inner side,
            // and the division below would fail.
            if (p == 0)
                return q >= 0;
            const double t = q / p;
            if (p < 0) {
                if (t > t1)
                    return false;
                t0 = std::max(t0, t);
            } else {
                if (t < t0)
                    return false;
                t1 = std::min(t1, t);
            }
            return true;
        };
        // The far borders are left + width and top + height, because QRect::right() and bottom()
        // lie one pixel short; a line exactly on the frame's far edge is kept.
        const double l = m_r.left(), o = m_r.top(), r = m_r.left() + m_r.width(), u = m_r.top() + m_r.height();
        if (!grenze(-dx, x1 - l) || !grenze(dx, r - x1) || !grenze(-dy, y1 - o) || !grenze(dy, u - y1))
            return;
        Stil();
        m_ziel.Line(int(std::lround(x1 + t0 * dx)), int(std::lround(y1 + t0 * dy)), int(std::lround(x1 + t1 * dx)),
                    int(std::lround(y1 + t1 * dy)));
    }
    void Rectangle(int x1, int y1, int x2, int y2) override
    {
        if (Trifft(Rect(x1, y1, x2, y2))) {
            Stil();
            m_ziel.Rectangle(x1, y1, x2, y2);
        }
    }
    using Canvas::Rectangle;
    void RoundRect(int x1, int y1, int x2, int y2, int rx, int ry) override
    {
        if (Trifft(Rect(x1, y1, x2, y2))) {
            Stil();
            m_ziel.RoundRect(x1, y1, x2, y2, rx, ry);
        }
    }
    void FillRect(const QRect& r) override
    {
        Stil();
        // A filled area can be cut exactly, unlike an outline, where cutting the rectangle would
        // draw a false edge along the border.
        m_ziel.FillRect(r.intersected(m_r));
    }
    void FrameRect(const QRect& r) override
    {
        if (Trifft(r)) {
            Stil();
            m_ziel.FrameRect(r);
        }
    }
    void Ellipse(int x1, int y1, int x2, int y2) override
    {
        if (Trifft(Rect(x1, y1, x2, y2))) {
            Stil();
            m_ziel.Ellipse(x1, y1, x2, y2);
        }
    }
    using Canvas::Ellipse;
    void Polygon(const QPoint* points, int count, bool winding) override
    {
        if (count > 0 && Trifft(QPolygon(QList<QPoint>(points, points + count)).boundingRect())) {
            Stil();
            m_ziel.Polygon(points, count, winding);
        }
    }
    using Canvas::Polygon;
    void Polyline(const QPoint* points, int count) override
    {
        // Goes segment by segment through Line, so each one is cut at the border; fewer than two
        // points draw nothing.
        for (int i = 1; i < count; ++i)
            Line(points[i - 1].x(), points[i - 1].y(), points[i].x(), points[i].y());
    }
    using Canvas::Polyline;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override
    {
        if (Trifft(Rect(x1, y1, x2, y2))) {
            Stil();
            m_ziel.Arc(x1, y1, x2, y2, x3, y3, x4, y4);
        }
    }
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override
    {
        if (Trifft(Rect(x1, y1, x2, y2))) {
            Stil();
            m_ziel.Pie(x1, y1, x2, y2, x3, y3, x4, y4);
        }
    }
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override
    {
        if (Trifft(Rect(x1, y1, x2, y2))) {
            Stil();
            m_ziel.Chord(x1, y1, x2, y2, x3, y3, x4, y4);
        }
    }
    void TextOut(int x, int y, const QString& text) override
    {
        // The anchor point alone decides, and the text then goes on whole. As neighbouring cells
        // share no pixel, a text is printed on one page only, even if it runs over the border
        // there.
        if (m_r.contains(x, y)) {
            Stil();
            m_ziel.TextOut(x, y, text);
        }
    }
    void TextRect(const QRect& r, int x, int y, const QString& text) override
    {
        if (Trifft(r)) {
            Stil();
            // The text position stays as it was and only the clipping rectangle shrinks, so a text
            // across two cells continues at the right place on the next page.
            m_ziel.TextRect(r.intersected(m_r), x, y, text);
        }
    }
    QSize TextExtent(const QString& text) override
    {
        // The target measures the text, so it needs this canvas's font first.
        Stil();
        return m_ziel.TextExtent(text);
    }
    void Draw(int x, int y, const QImage& image) override
    {
        if (Trifft(QRect(QPoint(x, y), image.size()))) {
            Stil();
            m_ziel.Draw(x, y, image);
        }
    }
    void StretchDraw(const QRect& r, const QImage& image) override
    {
        if (Trifft(r)) {
            Stil();
            m_ziel.StretchDraw(r, image);
        }
    }

private:
    // The corners may come in either order, hence normalized() before the test.
    bool Trifft(const QRect& r) const { return r.normalized().intersects(m_r) || m_r.contains(r.normalized()); }
    // Callers set pen, brush and font on this canvas, not on the target, so they are copied over
    // before each drawing call.
    void Stil()
    {
        m_ziel.Pen = Pen;
        m_ziel.Brush = Brush;
        m_ziel.Font = Font;
    }

    Canvas& m_ziel;
    QRect m_r;
};

// Pages needed to cover the drawing: 2000 pixels on cells of 1000 give 2, 2001 give 3, and an
// empty drawing or cell still gives 1.
int Aufgerundet(int drawing, int zelle)
{
    if (zelle <= 0)
        return 1;
    // A hair over a whole page is still that page.
    return std::max(1, int(std::ceil(double(drawing) / zelle - 1e-6)));
}

} // namespace

// Metres become millimetres on paper by * 1000 / massstab, so 12 m at 1:100 take 120 mm. The scale
// must be above 0, which MassstabAusText signals by returning 0 for unusable input.
RMassstabSeiten MassstabSeiten(double breite, double hoehe, double massstab, const PagePrnt::TPagePrinter& pp)
{
    RMassstabSeiten s;
    s.Breite = pp.MMToPixelX(breite * 1000 / massstab);
    s.Hoehe = pp.MMToPixelY(hoehe * 1000 / massstab);
    const int pw = pp.MMToPixelX(pp.GetPaperWidth() - pp.MarginLeft - pp.MarginRight);
    const int ph = pp.MMToPixelY(pp.GetPaperHeight() - pp.MarginTop - pp.MarginBottom);
    // A drawing over the print area by less than the margin stays on one
    // page, reaching evenly into the margins on both sides: no page holds a
    // sliver of it.
    const int randX = pp.MMToPixelX(std::min(pp.MarginLeft, pp.MarginRight));
    const int randY = pp.MMToPixelY(std::min(pp.MarginTop, pp.MarginBottom));
    if ((s.Breite > pw || s.Hoehe > ph) && s.Breite < pw + randX && s.Hoehe < ph + randY) {
        // With a print area 1000 wide and a drawing of 1060, the cell is 1060 wide and starts at
        // -30. Columns and rows keep their default of 1.
        s.Zelle = QRect(-std::max(0, s.Breite - pw) / 2, -std::max(0, s.Hoehe - ph) / 2, s.Breite, s.Hoehe);
        return s;
    }
    // The cell has the drawing's proportions, so a square drawing of 2000 on a print area of 1000
    // x 1500 gets cells of 1000 x 1000 and thus 2 x 2 pages.
    const QRect r = FitRectToAspect(QRect(0, 0, pw, ph), s.Breite, s.Hoehe);
    s.Zelle = QRect(0, 0, r.width(), r.height());
    s.Spalten = Aufgerundet(s.Breite, s.Zelle.width());
    s.Zeilen = Aufgerundet(s.Hoehe, s.Zelle.height());
    return s;
}

// Takes "1:100", "1: 100" and "100" alike as 100; zero, negative, infinite and not-a-number values
// become 0.
double MassstabAusText(const QString& text)
{
    QString t = text.trimmed();
    if (t.startsWith(QStringLiteral("1:")))
        t = t.mid(2).trimmed();
    const double x = StrToFloatAny(t);
    return std::isfinite(x) && x > 0 ? x : 0.0;
}

QString MassstabDruckTitel(double massstab)
{
    return Format(TranslateFormat(QStringLiteral("Zeichnungsausdruck Maßstab 1:%s")), {FloatToStr(massstab)});
}

namespace {

// The frame of a page's part of the drawing and, below it, the project, the
// scale and the page: a page of a scaled plan says what it shows.
void MassstabSeitenrahmen(Canvas& c, const QRect& zelle, const PagePrnt::TPagePrinter& pp, const QString& projekt,
                          double massstab, int seite, int seiten)
{
    c.Pen = TPen{};
    c.Pen.Width = std::max(1, pp.MMToPixelX(0.3));
    // The frame is drawn after the drawing, so its inside must stay clear or it would cover the
    // picture.
    c.Brush.Style = bsClear;
    c.Rectangle(zelle);
    c.Font = TFont{};
    c.Font.SetPixelsPerInch(pp.Dpi());
    c.Font.SetSize(9);
    c.Font.Color = clBlack;
    c.Brush.Style = bsClear;
    const int y = zelle.top() + zelle.height() + pp.MMToPixelY(2);
    const int links = zelle.left(), rechts = zelle.left() + zelle.width();
    const QString mitte = Format(TranslateFormat(QStringLiteral("Maßstab 1:%s")), {FloatToStr(massstab)});
    const QString seitentext = Format(TranslateFormat(QStringLiteral("Seite %d von %d")), {seite, seiten});
    c.TextOut(links, y, projekt);
    c.TextOut(links + (zelle.width() - c.TextWidth(mitte)) / 2, y, mitte);
    c.TextOut(rechts - c.TextWidth(seitentext), y, seitentext);
}

} // namespace

bool DruckeHilfslinienMassstab(TProjekt& projekt, double massstab, PagePrnt::TPagePrinter& pp)
{
    TCADBase* linien = projekt.Hilfslinien.get();
    if (!linien || linien->Count() == 0)
        return false;
    RPunkt min, max;
    InitMinMax(min, max);
    linien->GetMinMax(min, max);
    // Written as a negation so that not-a-number bounds are turned away too; nothing has been
    // started on pp at this point.
    if (!(max.X >= min.X && max.Y >= min.Y))
        return false;
    const RMassstabSeiten s = MassstabSeiten(max.X - min.X, max.Y - min.Y, massstab, pp);
    // A plan at true scale: metres to page pixels without further zoom.
    SichtAlpha = 0;
    SichtBeta = -90;
    SichtGamma = 0;
    // Help lines lying all on one horizontal or vertical line have no height or width; the minimum
    // of 1 keeps the fitting rectangle from being empty.
    FitViewScaleXY(QRect(0, 0, std::max(1, s.Breite), std::max(1, s.Hoehe)), linien, 1.0);
    // Replaces the scale just fitted, so it must follow FitViewScaleXY. At 10 pixels per
    // millimetre and 1:100 this is 10000 / 100 = 100 pixels per metre.
    DrawFaktor = pp.MMToPixelX(1000.0) / massstab;
    ZoomFaktor = 1.0;
    PanOffset = QPoint();
    const QPoint ursprung(pp.MMToPixelX(pp.MarginLeft), pp.MMToPixelY(pp.MarginTop));
    pp.BeginDoc();
    for (int i = 0; i < s.Zeilen; ++i)
        for (int j = 0; j < s.Spalten; ++j) {
            // BeginDoc has already opened the first page, so only the later ones ask for a new
            // one.
            if (i > 0 || j > 0)
                pp.NewPage();
            const QRect zelle = s.Zelle.translated(ursprung);
            TAusschnittCanvas ausschnitt(pp.GetCanvas(), zelle);
            // The whole drawing, moved so that this page's cell lies in the print area.
            const QRect bild(zelle.left() - j * zelle.width(), zelle.top() - i * zelle.height(), s.Breite, s.Hoehe);
            linien->Paint(bild, ausschnitt);
            // Drawn on the page's canvas directly, because the captions lie below the cell and the
            // cutting canvas would drop them. Pages count row by row: with 3 columns, the first
            // cell of the second row is page 4.
            MassstabSeitenrahmen(pp.GetCanvas(), zelle, pp, projekt.Name, massstab,
                                 i * s.Spalten + j + 1, s.Spalten * s.Zeilen);
        }
    pp.EndDoc();
    pp.CurrentPage = 1;
    return true;
}

QString AnsichtDruckTitel(const QString& name)
{
    // A name such as "Ansicht Nord" already contains "sicht", so the word is not put in front a
    // second time.
    const QString format = name.toLower().contains(QStringLiteral("sicht")) ? QStringLiteral("%s drucken")
                                                                            : QStringLiteral("Ansicht %s drucken");
    return Format(TranslateFormat(format), {name});
}

void DruckeAnsicht(TProjekt& projekt, const QString& name, const QString& pdfDatei, bool mitModulObjekten,
                   const std::function<void()>& danach)
{
    const double drawFaktor = DrawFaktor;
    // Runs once on either way out: in the catch block before rethrowing, or after the try block,
    // where an exception from danach is no longer caught here.
    const auto ende = [&] {
        DrawFaktor = drawFaktor;
        if (danach)
            danach();
    };
    try {
        TPagePrinter drucker;
        // The orientation comes before the header and footer, whose cell widths are calculated
        // from the page width.
        drucker.Orientation = 1;
        drucker.FrameLines = false;
        drucker.Title = AnsichtDruckTitel(name);
        RichteKopfUndFussEin(drucker, projekt.Name, name);
        drucker.BeginDoc();
        const QRect r = Rect(drucker.MMToPixelX(drucker.MarginLeft), drucker.MMToPixelY(drucker.MarginTop),
                             drucker.MMToPixelX(drucker.GetPageWidth() - drucker.MarginRight),
                             drucker.MMToPixelY(drucker.GetPageHeight() - drucker.MarginBottom));
        Canvas& leinwand = drucker.GetCanvas();
        if (TCADBase* detail = GetDetailObjekt()) {
            FitViewScale3D(r, detail, 1.42);
            detail->PaintInRect(r, leinwand, false);
            if (mitModulObjekten && projekt.ModulObjekte)
                projekt.ModulObjekte->PaintInRect(r, leinwand, true);
        } else if (TProjektAnsicht* ansicht = projekt.GetAktiveAnsicht()) {
            PaintAnsicht(projekt, *ansicht, r, leinwand, true, 1.42);
        } else {
            FitViewScale3D(r, &projekt, 1.42);
            projekt.PaintView(r, leinwand, true, false, nullptr);
        }
        drucker.EndDoc();
        // The scale was fitted to the page; it goes back before the preview opens, so that drawing
        // done while the preview is up uses the window's own scale.
        DrawFaktor = drawFaktor;
        ZeigeAusgabeVorschau(drucker, drucker.Title, pdfDatei);
    } catch (...) {
        ende();
        throw;
    }
    ende();
}

QString Briefkopfzeile(const RAnwender& a)
{
    // Only what the letterhead has: no stars or "Tel.:" for empty parts.
    QStringList teile;
    // The town part is trimmed again after joining, so an empty postcode or town leaves no stray
    // blank, and with both empty the part drops out.
    for (const QString& teil : {a.Firma.trimmed(), a.Strasse.trimmed(), (a.PLZ.trimmed() + u' ' + a.Ort.trimmed()).trimmed()})
        if (!teil.isEmpty())
            teile << teil;
    QString zeile = teile.join(QStringLiteral(" * "));
    if (!a.Telefon.trimmed().isEmpty())
        zeile += (zeile.isEmpty() ? QStringLiteral("Tel.: ") : QStringLiteral(" Tel.: ")) + a.Telefon.trimmed();
    return zeile;
}

void RichteKopfzeileEin(TPagePrinter& drucker)
{
    drucker.Header = Briefkopfzeile(UserSettings);
    drucker.HeaderFormat =
        QLatin1Char('^') + FloatToStr(drucker.GetPageWidth() - drucker.MarginLeft - drucker.MarginRight);
}

void RichteKopfUndFussEin(TPagePrinter& drucker, const QString& fussMitte, const QString& fussRechts)
{
    RichteKopfzeileEin(drucker);
    const double breite = drucker.GetPageWidth() - drucker.MarginLeft - drucker.MarginRight;
    drucker.Footer = QStringLiteral("{$DATE}|") + fussMitte + QLatin1Char('|') + fussRechts;
    // The three cells take a quarter, a half and a quarter of the printable width: 280 gives 70,
    // 140 and 70, aligned left, centred and right.
    drucker.FooterFormat = QLatin1Char('<') + FloatToStr(breite / 4) + QStringLiteral("|^") + FloatToStr(breite / 2)
                           + QStringLiteral("|>") + FloatToStr(breite / 4);
}

int DruckeZeichnung(QPrinter& printer, TProjekt& projekt, int kopien)
{
    int auftraege = 0;
    // The copies are made by the loop as separate jobs; a copy count left on the printer would
    // multiply them. A request of 0 or less still prints one.
    printer.setCopyCount(1);
    for (int k = 0; k < std::max(1, kopien); ++k) {
        printer.setDocName(Format(TranslateFormat(QStringLiteral("Nox Tegmora - %s")), {projekt.Name}));
        QPainter painter;
        // A printer that cannot be opened ends the loop, and the result then counts only the jobs
        // finished before.
        if (!painter.begin(&printer))
            break;
        {
            // The canvas lives in its own block so that it is gone before the painter it draws
            // with is ended.
            QPainterCanvas canvas(painter);
            const QRect r(0, 0, printer.width(), printer.height());
            FitViewScale3D(r, &projekt, 1.42);
            projekt.PaintView(r, canvas, true, true, nullptr);
        }
        painter.end();
        ++auftraege;
        if (DruckauftragEndeHook)
            DruckauftragEndeHook(printer);
    }
    return auftraege;
}
