// Painting of plane areas in the current view.
#include "building/Dach.h"
#include "roofparts/Dachsystem.h"
#include "cad/DetailFaceFrame.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "cad/Modellhilfen.h"
#include "cad/Verlegeraster.h"
#include "project/Bemassungsseiten.h"
#include "project/Projekt.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"

#include <QImage>
#include <memory>
#include <vector>

namespace {

// Draws an area in three ways: Paint in the current view, PaintDetails as a list of tile edges for
// that view, and PaintInRect as a face laid flat in a rectangle. Shared state such as Zeichenart,
// the view angles, the eye point and DetailRechteck steers the drawing, so its order matters:
// PaintInRect sets angles, eye point, rectangle and scale before it converts flat points to the
// screen. Scoped helpers put back the view style, the angles and the eye point. Flat drawing works
// on copies, so the area in the model keeps its place.
TColor kantenfarbe(TKantentyp typ)
{
    return typ < KantentypFarbenAnzahl ? TColor(KantentypFarben[typ]) : clBlack;
}

QString beschriftung(TFlaechenTyp typ)
{
    // The number replaces %d later: a roof area with Nummer 7 is labelled "D 7".
    switch (typ) {
    case ftDach:
        return QStringLiteral("D %d");
    case ftWand:
        return QStringLiteral("W %d");
    case ftFlachdach:
        return QStringLiteral("FD %d");
    default:
        return QStringLiteral("F %d");
    }
}

// Every area of the list as a module polygon from its screen points.
void modulPolygone(TCADBase& liste, const QRect& rect, Canvas& canvas)
{
    // One buffer serves all areas of the list; GetPointArray fills it anew for each.
    std::vector<QPoint> bild;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i))) {
            f->GetPointArray(rect, bild);
            DrawModulPolygon(canvas, f, bild.data(), int(bild.size()) - 1);
        }
}

// The straight line through a and b meets a side line of the rectangle
// (borders included) inside it.
bool geradeTrifftRechteck(QPoint a, QPoint b, const QRect& r)
{
    // Computed from width and height because QRect::right() and bottom() lie one pixel short of
    // them.
    const double links = r.left(), oben = r.top(), rechts = r.left() + r.width(), unten = r.top() + r.height();
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    // The unbounded line is tested, not the segment: an edge with both ends outside is found, but
    // so is one beside the rectangle whose extension crosses it. For a rectangle of 100 by 50 at
    // the origin, a = (-10, 20) and b = (110, 40) give y = 21.7 at x = 0, a hit. The tests for
    // zero avoid a division by zero, and two equal points give false.
    if (dx != 0)
        for (double x : {links, rechts}) {
            const double y = a.y() + (x - a.x()) * dy / dx;
            if (y >= oben && y <= unten)
                return true;
        }
    if (dy != 0)
        for (double y : {oben, unten}) {
            const double x = a.x() + (y - a.y()) * dx / dy;
            if (x >= links && x <= rechts)
                return true;
        }
    return false;
}

} // namespace

void TFlaeche::Paint(const QRect& rect, Canvas& canvas)
{
    if (Fehlflaechen->Count() > 0)
        Fehlflaechen->Paint(rect, canvas);
    // Outside style 4 an opening draws nothing of itself here. In a wall it appears through
    // PaintWandfenster, called by the wall further down.
    if (dynamic_cast<TFehlFlaeche*>(this) && Zeichenart != 4)
        return;
    if (Verlegeraster && Verlegeraster->Selected)
        Verlegeraster->Paint(rect, canvas);

    const int n = Count();
    // With fewer than three points there is no polygon, so the axis points stand in for it. A
    // selected area with axis marks switched on shows this frame instead of its normal picture.
    if ((n < 3 && Zeichenart != 4) || (AchsmarkenAnzeigen && Selected)) {
        if (Typ == ftWand && !WaendeZeichnen)
            return;
        PenGuard guard(canvas);
        canvas.Pen.Style = psDashDot;
        canvas.Pen.Width = Selected ? LinienbreiteMarkiert : Linienbreite;
        const QPoint a = pt1->ToScreen(rect);
        canvas.MoveTo(a.x(), a.y());
        // The path starts at pt1 and runs over ph1, ph2 and pt2 back to pt1; each colour belongs
        // to the leg that ends at its point.
        for (auto [punkt, farbe] : {std::pair{ph1.get(), TColor(0x00FF00)}, std::pair{ph2.get(), TColor(0x00FFFF)},
                                    std::pair{pt2.get(), TColor(0x0000FF)}, std::pair{pt1.get(), TColor(0x808080)}}) {
            canvas.Pen.Color = farbe;
            const QPoint q = punkt->ToScreen(rect);
            canvas.LineTo(q.x(), q.y());
        }
        return;
    }
    if (Zeichenart != 4 && !(Zeichenart == 6 && EckpunkteAusblenden == 1))
        inherited::Paint(rect, canvas);
    if (Zeichenart == 4 && AufmassDruckArt == 1)
        GetEinzelflaechen()->Paint(rect, canvas);

    RPunkt mitte;
    GetSchwerpunkt(mitte);
    const QPoint beschriftungsort = TPunkt(mitte, true).ToScreen(rect);
    const TColor fuellfarbe = GetFuellfarbe();

    // The view style of this area only; back after the area, also on an exception.
    ScopedChange<quint8> stil(Zeichenart);
    // Mode 2 forces the plain outline, and the next test leaves it so even for a selected area.
    if (Zeichenmodus == 2)
        Zeichenart = 0;
    // A selected area is shown filled: from style 0 it becomes 1, so the fill branch runs instead
    // of the outline. Styles 2, 4 and 5 keep their look. The tests further down see the changed
    // value.
    if (Selected && Zeichenart != 2 && Zeichenart != 4 && Zeichenart != 5 && Zeichenmodus != 2)
        Zeichenart = 1;

    if ((AllesZeichnen || ZeichnetOhneAllesZeichnen()) && n >= 3) {
        std::vector<QPoint> bild;
        GetPointArray(rect, bild);
        const bool ausgeblendet = (Typ == ftWand && !WaendeZeichnen)
                                  || ((Typ == ftDach || Typ == ftFlachdach) && !DachflaechenZeichnen);
        const bool gefuellt = Zeichenart == 1 || Zeichenart == 3 || Zeichenart == 5;
        const bool umriss = Zeichenart == 0 || Zeichenart == 4 || Zeichenart == 6;
        auto kante = [&](int i) {
            canvas.MoveTo(bild[i].x(), bild[i].y());
            // The modulo closes the ring: with four points, edge 3 runs from point 3 to point 0.
            canvas.LineTo(bild[(i + 1) % n].x(), bild[(i + 1) % n].y());
        };
        // With true the edges are the whole picture and carry the measuring widths; with false
        // they are drawn over a fill.
        auto kanten = [&](bool mitAufmass) {
            for (int i = 0; i < n; ++i) {
                TPunkt* start = Punkt(i);
                // An edge counts as marked through its starting point.
                const bool markiert = start && start->Selected;
                if (KantenFarbig) {
                    const TKantentyp typ = GetKantentypZwischen(start->GetPosition(), Punkt((i + 1) % n)->GetPosition());
                    canvas.Pen.Color = kantenfarbe(typ);
                    if (mitAufmass) {
                        canvas.Pen.Width = markiert ? LinienbreiteMarkiert : Linienbreite;
                        // In this printout the edges of the chosen type stand out at twice the
                        // marked width: 6 if that is 3.
                        if (Zeichenart == 4 && AufmassDruckArt == 2 && typ == AufmassKantentyp)
                            canvas.Pen.Width = 2 * LinienbreiteMarkiert;
                    }
                } else {
                    canvas.Pen.Color = markiert ? SelColor : Color;
                    canvas.Pen.Width = markiert ? LinienbreiteMarkiert : Linienbreite;
                }
                if (Strichkanten.any())
                    canvas.Pen.Style = Strichkanten.test(std::size_t(i) % Strichkanten.size()) ? psDash : psSolid;
                kante(i);
                if (!mitAufmass)
                    canvas.Pen.Width = Linienbreite;
            }
            if (Strichkanten.any())
                canvas.Pen.Style = psSolid;
            canvas.Pen.Width = Linienbreite;
        };
        // A hidden area in an outline style falls through all branches and draws no edges. Style 2
        // does not ask ausgeblendet and is drawn even when walls or roof areas are switched off.
        if (umriss && !ausgeblendet) {
            kanten(true);
        } else if (Zeichenart == 2) {
            PenGuard guard(canvas);
            canvas.Pen.Style = psDashDot;
            canvas.Pen.Color = clBlack;
            for (int i = 0; i < n; ++i) {
                if (KantenFarbig)
                    canvas.Pen.Color =
                        kantenfarbe(GetKantentypZwischen(Punkt(i)->GetPosition(), Punkt((i + 1) % n)->GetPosition()));
                else
                    canvas.Pen.Color = Selected ? SelColor : Color;
                kante(i);
            }
        } else if (gefuellt && !ausgeblendet) {
            const TColor alteFarbe = canvas.Brush.Color;
            canvas.Brush.Color = fuellfarbe;
            if (GetOption5())
                canvas.Pen.Width = LinienbreiteMarkiert;
            // The fill comes before the edges, which it would otherwise cover.
            canvas.Polygon(bild.data(), n);
            canvas.Brush.Color = alteFarbe;
            kanten(false);
        }
        // Follows the wall's own fill, so that the windows lie on top of it.
        if (Typ == ftWand && Fehlflaechen->Count() > 0 && Zeichenart != 4)
            PaintWandfenster(rect, canvas);
    }

    if (Zeichenart != 4 && Zeichenmodus != 2 && FlaechenBeschriften) {
        const QString text = Format(TranslateFormat(beschriftung(Typ)), {Nummer});
        // Centred sideways on the centroid: a text 30 pixels wide at x = 100 starts at 85.
        canvas.TextOut(beschriftungsort.x() - canvas.TextWidth(text) / 2, beschriftungsort.y(), text);
    }
    if (Zeichenart != 4 && Zeichenart != 6 && !VonHintenGesehen()) {
        modulPolygone(*Sperrflaechen, rect, canvas);
        Solarmodule->Paint(rect, canvas);
    }
}

void TFlaeche::PaintOverlay(const QRect& rect, Canvas& canvas)
{
    inherited::PaintOverlay(rect, canvas);
    Schnittpunkte->Paint(rect, canvas);
}

void TFlaeche::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    inherited::PaintDetails(rect, liste);
    // Past this test Verlegeraster can be used without a further check. The detail view is left
    // out because PaintInRect draws the tiles there itself.
    if (DetailansichtAktiv || Zeichenart == 2 || Zeichenart == 4 || GetZoomstufe() <= 3 || !HasVerlegeraster()
        || VonHintenGesehen())
        return;
    for (int art : {TVerlegeraster::Ziegel, TVerlegeraster::Schneidziegel}) {
        TCADBase* ziegel = Verlegeraster->Liste(art);
        for (int z = 0; ziegel && z < ziegel->Count(); ++z) {
            auto* kachel = dynamic_cast<TFlaeche*>(ziegel->Child(z));
            // A child that is no area counts as having no edges.
            const int n = kachel ? kachel->Count() : 0;
            for (int i = 0; i < n; ++i) {
                TPunkt* a = kachel->Punkt(i);
                TPunkt* b = kachel->Punkt((i + 1) % n);
                // Tiles can be many; edges whose line misses the view are not put into the list.
                if (!a || !b || !geradeTrifftRechteck(a->ToScreen(rect), b->ToScreen(rect), rect))
                    continue;
                auto kante = std::make_unique<TKante>(a, b, kachel, nullptr);
                kante->Farbe = clBlack;
                // Here edges beyond the bits stay solid; the pattern is not repeated as in Paint.
                if (i < int(kachel->Strichkanten.size()) && kachel->Strichkanten.test(std::size_t(i)))
                    kante->Linienstil = psDash;
                // The list takes over ownership of the edge.
                liste.push_back(std::move(kante));
            }
        }
    }
}

namespace {

// The view angles and the eye point, back at the end of the scope.
class AnsichtKlammer {
public:
    // The values are copied on entry and written back by the destructor, so early returns and
    // exceptions are covered too.
    AnsichtKlammer() : m_alpha(SichtAlpha), m_gamma(SichtGamma), m_auge(Augpunkt) {}
    ~AnsichtKlammer()
    {
        SichtAlpha = m_alpha;
        SichtGamma = m_gamma;
        Augpunkt = m_auge;
    }
    // A copy would write the old values back a second time, possibly after others had set new
    // ones.
    AnsichtKlammer(const AnsichtKlammer&) = delete;
    AnsichtKlammer& operator=(const AnsichtKlammer&) = delete;

private:
    qint32 m_alpha, m_gamma;
    RPunkt m_auge;
};

// Narrow rectangles keep their full width; wider ones leave room for the tick labels.
// The detail view's rulers lie over the drawing's top and left edges
// (16 pixels): the face and the batten heights keep clear of them.
constexpr int DetailLinealHoehe = 16;

QRect detailRechteck(const QRect& rect)
{
    // A rectangle of 800 by 600 at the origin becomes one at (66, 21) of 684 by 574; one 199
    // pixels wide is left unchanged.
    return rect.width() >= 200 ? rect.adjusted(DetailLinealHoehe + 50, 5 + DetailLinealHoehe, -50, -5) : rect;
}

// The heights of the batten rows as ticks on both sides with their labels,
// then the tiles of the flat grid.
void paintRasterInRect(TVerlegeraster& raster, const QRect& rect, Canvas& canvas)
{
    canvas.Pen.Color = clBlack;
    const int rechts = rect.left() + rect.width();
    double hoehe = 0;
    // Starts at the screen height of the flat face's zero line. DetailRechteck and the scale must
    // therefore be set before this function is called.
    int vorher = TPunkt(RPunkt{}, true).ToScreen(DetailRechteck).y();
    TCADBase* reihen = raster.Liste(TVerlegeraster::Reihen);
    for (int i = 0; reihen && i < reihen->Count(); ++i) {
        auto* reihe = dynamic_cast<TVerlegerasterLinie*>(reihen->Child(i));
        // A row without distance would put its tick on the previous one.
        if (!reihe || IsEqual(reihe->Abstand, 0))
            continue;
        // The left label shows the sum, the right one the single distance: rows of 0.300 and 0.350
        // give 0.650 m on the left and 0.350 m on the right of the second tick.
        hoehe += reihe->Abstand;
        const int y = TPunkt(RPunkt{0, hoehe, 0}, true).ToScreen(DetailRechteck).y();
        const QString links = Format(QStringLiteral("%.3f m"), {hoehe});
        const QString rechtsText = Format(QStringLiteral("%.3f m"), {reihe->Abstand});
        // A label only where the previous tick lies a text line lower.
        const int texthoehe = canvas.TextHeight(links);
        // Screen y grows downwards, so a higher row has the smaller y. With vorher 400, y 370 and
        // a text height of 12 there is room, and the text starts at 385 - 6 = 379, midway between
        // the ticks.
        const bool beschriften = texthoehe < vorher - y;
        const int texty = (vorher + y) / 2 - texthoehe / 2;
        canvas.MoveTo(0, y);
        canvas.LineTo(40, y);
        if (beschriften)
            canvas.TextOut(DetailLinealHoehe + 2, texty, links);
        canvas.MoveTo(rechts, y);
        canvas.LineTo(rechts - 40, y);
        if (beschriften)
            canvas.TextOut(rechts - 20 - canvas.TextWidth(rechtsText) / 2, texty, rechtsText);
        // Moves on even when the label was left out, so each gap is measured from the tick
        // directly before.
        vorher = y;
    }
    if (Zeichenart == 2 || Zeichenart == 4)
        return;
    // Areas draw their polygon when AllesZeichnen is set; without it, tiles that depend on it
    // would be missing here. The old value returns at the end of the function.
    ScopedChange<bool> alles(AllesZeichnen, true);
    for (int art : {TVerlegeraster::Ziegel, TVerlegeraster::Schneidziegel, TVerlegeraster::Kleinschneidziegel})
        if (TCADBase* ziegel = raster.Liste(art))
            ziegel->Paint(DetailRechteck, canvas);
}

} // namespace

void TFlaeche::PaintInRect(const QRect& rect, Canvas& canvas, bool ueberBitmap)
{
    std::unique_ptr<QImage> bild;
    // Declared after the image and thus destroyed before it, so the canvas never outlives what it
    // paints on.
    std::unique_ptr<QPainterCanvas> bildCanvas;
    if (ueberBitmap) {
        // One spare pixel on each side: for 400 by 300 the image has 402 by 302, and the fill and
        // the final copy both cover 1 to 400 and 1 to 300.
        bild = std::make_unique<QImage>(rect.width() + 2, rect.height() + 2, QImage::Format_RGB32);
        bildCanvas = std::make_unique<QPainterCanvas>(bild.get());
    }
    Canvas& ziel = bildCanvas ? *bildCanvas : canvas;
    // This copy supplies the outline, the extent and the module polygons; the flat grid and the
    // polylines come from FlachKopie.
    std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(Clone()));
    RPunkt versatz;
    kopie->FlachlegenKopie(versatz);

    ziel.Brush.Color = TColor(UserSettings.BackgroundColor);
    ziel.FillRect(QRect(QPoint(1, 1), QPoint(rect.width(), rect.height())));
    inherited::PaintInRect(rect, ziel, ueberBitmap);
    GetVerlegeraster();
    // Read after the call to GetVerlegeraster, and may be null, so each use below tests it.
    TFlaeche* flach = FlachKopie.get();

    AnsichtKlammer ansicht;
    SichtAlpha = 0;
    SichtGamma = 0;
    if (flach) {
        RPunkt min, max;
        InitMinMax(min, max);
        flach->GetMinMax(min, max);
        // The eye point is set to the middle of the face: an extent from 0 to 8 gives 4.
        Augpunkt.X = (min.X + max.X) / 2;
        Augpunkt.Y = (min.Y + max.Y) / 2;
    }
    // The face's roof-system parts, by the same moves that laid the copy
    // flat, its final shift included.
    auto* dach = AktuellesProjekt ? dynamic_cast<TDach*>(AktuellesProjekt->FindParent(this)) : nullptr;
    std::vector<std::unique_ptr<TCADBase>> flacheTeile;
    if (TCADBase* teile = dach ? dach->GetDachsystemteile() : nullptr) {
        const DetailFaceFrame rahmen(*this);
        // Parts of other faces are skipped. The clones are moved, not the building's own parts.
        for (int i = 0; i < teile->Count(); ++i)
            if (auto* teil = dynamic_cast<TDachsystem*>(teile->Child(i)); teil && teil->Dachflaeche == this) {
                flacheTeile.emplace_back(teil->Clone());
                rahmen.ZuFlach(*flacheTeile.back());
            }
    }
    // Shared with paintRasterInRect and used by all conversions below, so it is set before the
    // scale is fitted. It is not put back at the end.
    DetailRechteck = detailRechteck(rect);
    // The fit takes in the parts: an overflow through a parapet stands out
    // of the face and would else lie under the rulers.
    {
        RPunkt min, max, teilMin, teilMax;
        InitMinMax(min, max);
        kopie->GetMinMax(min, max);
        // The parts have their own range, which starts empty; without parts the face alone decides
        // the fit. A face from 0 to 8 with a part from -0.4 to 0.3 gives -0.4 to 8.
        InitMinMax(teilMin, teilMax);
        for (const auto& teil : flacheTeile)
            teil->GetMinMax(teilMin, teilMax);
        TCADBase umfang;
        umfang.Add(new TPunkt(std::min(min.X, teilMin.X), std::min(min.Y, teilMin.Y), min.Z, false));
        umfang.Add(new TPunkt(std::max(max.X, teilMax.X), std::max(max.Y, teilMax.Y), max.Z, false));
        FitViewScaleXY(DetailRechteck, &umfang, 1);
    }
    if (flach) {
        // From here on order decides what lies on top: polylines, slope display, grid, outline,
        // roof parts, module polygons and last the dimensions.
        flach->Polylinien->PaintInRect(rect, ziel, true);
        if (Hilfsobjekte && flach->Hilfsobjekte)
            flach->Hilfsobjekte->Paint(DetailRechteck, ziel);
    }
    if (GefaelleAnzeige && GefaelleWandHook && Zeichenart != 4)
        GefaelleWandHook(this, DetailRechteck, ziel);
    if (flach && flach->Verlegeraster)
        paintRasterInRect(*flach->Verlegeraster, rect, ziel);

    const int n = kopie->Count();
    if (n > 0) {
        const QPoint start = kopie->Punkt(0)->ToScreen(DetailRechteck);
        ziel.MoveTo(start.x(), start.y());
        for (int i = 0; i < n; ++i) {
            // The edge colour comes from the type stored at the starting point; Paint asks
            // GetKantentypZwischen for it instead.
            ziel.Pen.Color = kantenfarbe(kopie->Punkt(i)->AutoKantentyp);
            const QPoint q = kopie->Punkt((i + 1) % n)->ToScreen(DetailRechteck);
            ziel.LineTo(q.x(), q.y());
        }
    }

    for (const auto& teil : flacheTeile)
        teil->Paint(DetailRechteck, ziel);

    modulPolygone(*kopie->Sperrflaechen, DetailRechteck, ziel);
    modulPolygone(*kopie->Fehlflaechen, DetailRechteck, ziel);
    modulPolygone(*kopie->Solarmodule, DetailRechteck, ziel);

    if (TBemassungsseiten* seiten = dach ? dach->GetBemassungsseiten() : nullptr)
        if (TBemassungsseite* seite = seiten->GetAktuelleSeite())
            seite->Paint(DetailRechteck, ziel);
    if (bild) {
        // The canvas is closed first, so that painting on the image has ended before its pixels
        // are copied.
        bildCanvas.reset();
        canvas.Draw(rect.left(), rect.top(), bild->copy(1, 1, rect.width(), rect.height()));
    }
}
