// Painting the project as seen in the current view: the hidden-line
// picture (computed again only when the view changed), the model, the scale
// text and, when zoomed in, an overview of the whole model.
#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/cadtypes.h"
#include "cad/Schnittobjekte.h"
#include "foundation/Canvas.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "project/ProjektPaint.h"

#include <cmath>

// Draws the project into a canvas, either as the current drawing or as one of its stored views.
// Angles, bounds, pan, zoom and draw factor are shared globals, so they must be set before
// PaintView runs. PaintView computes the edges again only if AnsichtGueltig finds a difference
// from the cached view, paints the lists one over the other, and in a zoomed drawing calls itself
// once more for the small overview. PaintAnsicht sets the globals from a stored view, under a
// guard, and then goes through PaintView.
bool SchnittkantenZeigen = true;
bool AnsichtsdatenZeigen = false;
TPunkt* Bezugspunkt = nullptr;

void ResetProjektPaint()
{
    SchnittkantenZeigen = true;
    AnsichtsdatenZeigen = false;
}

namespace {

RPunkt panModell{0, 0, 0};

void paint(TCADBase* liste, const QRect& rect, Canvas& canvas)
{
    if (liste)
        liste->Paint(rect, canvas);
}

} // namespace

// The scale falls as factor or zoom grows: at 96 dpi a factor of 37.7952 and zoom 1 give 1:100, at
// zoom 2 1:50. A dpi of 0 or less counts as 96; factor and zoom must not be 0.
double MassstabZahl(double drawFaktor, double zoom, int dpi)
{
    return 3779.52 * (dpi > 0 ? dpi : 96) / 96.0 / drawFaktor / zoom;
}

// Doubles are compared exactly, which works because the cached values are plain copies. An empty
// edge list counts as invalid, so clearing it is enough to force a new calculation.
bool TProjekt::AnsichtGueltig(const QRect& rect) const
{
    return SichtbareKanten && SichtbareKanten->Count() > 0 && CacheAlpha == SichtAlpha && CacheBeta == SichtBeta
           && CacheGamma == SichtGamma && CacheMin.X == SichtMin.X && CacheMin.Y == SichtMin.Y
           && CacheMin.Z == SichtMin.Z && CacheMax.X == SichtMax.X && CacheMax.Y == SichtMax.Y
           && CacheMax.Z == SichtMax.Z && CacheZoomfaktor == ZoomFaktor && CacheDrawFaktor == DrawFaktor
           && CacheRect == rect;
}

void TProjekt::PaintView(const QRect& rect, Canvas& canvas, bool setEye, bool drawTexts, TCADBase* schnittFlaechen)
{
    Linienbreite = 1;
    LinienbreiteMarkiert = 3;
    const int links = rect.x(), oben = rect.y(), rechts = rect.x() + rect.width(), unten = rect.y() + rect.height();
    if (setEye) {
        const RPunkt c{(SichtMin.X + SichtMax.X) / 2, (SichtMin.Y + SichtMax.Y) / 2, (SichtMin.Z + SichtMax.Z) / 2};
        const double a = -SichtAlpha * M_PI / 180.0, g = SichtGamma * M_PI / 180.0;
        Augpunkt = SichtAugpunkt(c);
        // Created on first use and then only moved, so pointers to it stay good from one paint to
        // the next.
        if (!Bezugspunkt)
            Bezugspunkt = new TPunkt(true);
        Bezugspunkt->SetPosition(DrehePosition({c.X, c.Y, 0.0}, c, a, 0, g));
    }
    // True only in the nested call for the overview, where ZoomFaktor is still that of the
    // drawing.
    const bool uebersicht = Zeichenmodus == 2 && ZoomFaktor > 1;
    if (!uebersicht) {
        if (DrawFaktor > 0)
            panModell = {std::nearbyint(PanOffset.x() / ZoomFaktor / DrawFaktor),
                         std::nearbyint(PanOffset.y() / ZoomFaktor / DrawFaktor), 0};
    } else {
        // The part of the model the zoomed drawing shows.
        const double dx = std::nearbyint(PanOffset.x() / ZoomFaktor / 6), dy = std::nearbyint(PanOffset.y() / ZoomFaktor / 6);
        const double mx = links + dx, my = oben + dy;
        // The frame shrinks with the zoom: an overview 200 wide at zoom 4 gives hb = 25, a frame
        // 50 wide.
        const double hb = rect.width() / ZoomFaktor / 2, hh = rect.height() / ZoomFaktor / 2;
        int x1 = int(std::nearbyint(mx - hb)), y1 = int(std::nearbyint(my - hh)), x2 = int(std::nearbyint(mx + hb)),
            y2 = int(std::nearbyint(my + hh));
        // At high zoom the frame can collapse to a single row; it then grows by one on each side
        // so that it stays visible.
        if (y1 == y2) {
            --x1, --y1, ++x2, ++y2;
        }
        canvas.Pen.Color = 0xFFFF00;
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(x1, y1, x2, y2);
    }
    paint(Koordinatensystem.get(), rect, canvas);
    if (!AnsichtGueltig(rect)) {
        CalcAnsicht(rect, schnittFlaechen);
        // The cache is filled only after CalcAnsicht has returned, so an exception there does not
        // leave this view marked as computed.
        CacheAlpha = SichtAlpha;
        CacheBeta = SichtBeta;
        CacheGamma = SichtGamma;
        CacheMin = SichtMin;
        CacheMax = SichtMax;
        CacheZoomfaktor = ZoomFaktor;
        CacheDrawFaktor = DrawFaktor;
        CacheRect = rect;
    }
    const bool texturModus = Zeichenart == 0 || Zeichenart == 1 || Zeichenart == 3 || Zeichenart == 4;
    if (EindeckungZeichnenHook && texturModus && (Zeichenart == 4 ? EindeckungImBildAnzeigen : EindeckungAnzeigen))
        EindeckungZeichnenHook(rect, canvas);
    if (Zeichenart != 6) {
        // Hidden edges go first, so that visible ones lie on top where they coincide.
        paint(VerdeckteKanten.get(), rect, canvas);
        paint(SichtbareKanten.get(), rect, canvas);
    }
    TCADBase::Paint(rect, canvas);
    if (Zeichenart != 6)
        paint(TypPunkte.get(), rect, canvas);
    if (HilfspunkteAnzeigen) {
        paint(Hilfslinien.get(), rect, canvas);
        paint(Hilfspunkte.get(), rect, canvas);
    }
    paint(NeuePunkte.get(), rect, canvas);
    paint(Zeichenart != 6 ? Rinnen.get() : Markierte.get(), rect, canvas);
    // MassstabZahl divides by DrawFaktor, so a factor of 0 must not get this far.
    if (DrawFaktor != 0 && Zeichenart != 4 && drawTexts) {
        if (SchnittkantenZeigen)
            paint(Schnittkanten.get(), rect, canvas);
        if (Zeichenmodus == 1) {
            canvas.Pen.Color = 0;
            canvas.Brush.Color = TColor(UserSettings.BackgroundColor);
            canvas.Brush.Style = bsSolid;
            canvas.TextOut(links + 5, oben + 5,
                           Format(Translate(QStringLiteral("Maßstab 1:%.2f")),
                                  {MassstabZahl(DrawFaktor, ZoomFaktor, canvas.Font.PixelsPerInch())}));
            if (AnsichtsdatenZeigen) {
                const QPoint s = TPunkt(Augpunkt, true).ToScreen(rect);
                const QString text = Format(
                    QStringLiteral("W=(%d/%d/%d),DR=(%d/%d/%d/%d) ZP=(%d/%d),ZF=%.3f,DF=%.3f,BP(%.3f/%.3f/%.3f),BPDP=(%d/%d)"),
                    {SichtAlpha, SichtBeta, SichtGamma, links, oben, rechts, unten, PanOffset.x(), PanOffset.y(), ZoomFaktor,
                     DrawFaktor, Augpunkt.X, Augpunkt.Y, Augpunkt.Z, s.x(), s.y()});
                canvas.TextOut(rechts - canvas.TextExtent(text).width() - 5, oben + 5, text);
            }
        }
    }
    if (ZoomFaktor > 1 && Zeichenmodus == 1) {
        const int uLinks = links + 5, uUnten = unten - 5;
        // The overview takes a sixth of each side at the lower left: with links 0 and rechts 605
        // it runs from 5 to 105.
        const int uRechts = uLinks + (rechts - uLinks) / 6, uOben = uUnten - (uUnten - oben) / 6;
        const QRect ueber = Rect(uLinks, uOben, uRechts, uUnten);
        // The overview's own state, restored also when painting fails.
        struct Zurueck {
            TProjekt& p;
            std::unique_ptr<TCADBase> kanten;
            // These initialisers copy the globals when the object is created, so it must exist
            // before the first of them is changed below.
            quint8 modus = Zeichenart;
            double faktor = DrawFaktor;
            RPunkt min = SichtMin, max = SichtMax;
            ~Zurueck()
            {
                p.SichtbareKanten = std::move(kanten);
                Zeichenart = modus;
                DrawFaktor = faktor;
                SichtMin = min;
                SichtMax = max;
                Zeichenmodus = 1;
                p.CacheAlpha = -999; // the overview's geometry is not the drawing's
            }
        } zurueck{*this, std::move(SichtbareKanten)};
        Zeichenmodus = 2;
        FitViewScale3D(ueber, this, 1.42);
        Zeichenart = 0;
        // The zoom stays in force during the nested call and is divided out here: a fitted factor
        // of 12 at zoom 4 becomes 3, and 3 * 4 is 12 again.
        DrawFaktor /= ZoomFaktor;
        // The drawing's edges wait in zurueck; the empty list makes AnsichtGueltig fail, so the
        // nested call computes its own.
        SichtbareKanten = std::make_unique<TCADBase>();
        canvas.Pen.Color = 0;
        canvas.Brush.Style = bsClear;
        canvas.Rectangle(uLinks - 1, uOben - 1, uRechts + 1, uUnten + 1);
        // Goes one level deep only, since Zeichenmodus is now 2 and the overview branch asks for
        // 1.
        PaintView(ueber, canvas, true, true, nullptr);
    }
}

void PaintAnsicht(TProjekt& projekt, TProjektAnsicht& ansicht, const QRect& rect, Canvas& canvas, bool eigeneObjekte,
                  double faktor)
{
    // Has to come before the first change to the view globals, so that it holds the caller's
    // state.
    const ViewStateGuard gesichert;
    auto* schnitt = dynamic_cast<TSchnittAnsicht*>(&ansicht);
    FitViewScaleInAnsicht(ansicht.GetAnsichtsEbene(), rect, &projekt, faktor);
    // FitViewScaleInAnsicht has just fitted DrawFaktor to the rectangle, so the order of these two
    // calls matters.
    ansicht.SetMassstab(DrawFaktor);
    Zeichenart = ansicht.Darstellung;
    SichtAlpha = ansicht.Alpha;
    SichtBeta = ansicht.Beta;
    SichtGamma = ansicht.Gamma;
    PanOffset = ansicht.Offset;
    ZoomFaktor = ansicht.Zoom;
    projekt.PaintView(rect, canvas, true, false, schnitt ? schnitt->Flaechen.get() : nullptr);
    if (eigeneObjekte) {
        paint(ansicht.Bemassungen.get(), rect, canvas);
        paint(ansicht.Texte.get(), rect, canvas);
    }
    // Emptied edge lists make the next AnsichtGueltig fail, so edges computed at this factor are
    // not reused.
    if (!schnitt && ansicht.Massstab != DrawFaktor) {
        if (projekt.SichtbareKanten)
            projekt.SichtbareKanten->Clear();
        if (projekt.VerdeckteKanten)
            projekt.VerdeckteKanten->Clear();
    }
}
