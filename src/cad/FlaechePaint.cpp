// Painting of plane areas in the current view.
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Verlegeraster.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"

#include <QImage>
#include <memory>
#include <vector>

namespace {

TColor kantenfarbe(TKantentyp typ)
{
    return typ < KantentypFarbenAnzahl ? TColor(KantentypFarben[typ]) : clBlack;
}

QString beschriftung(TFlaechenTyp typ)
{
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

} // namespace

void TFlaeche::Paint(const QRect& rect, Canvas& canvas)
{
    if (Fehlflaechen->Count() > 0)
        Fehlflaechen->Paint(rect, canvas);
    if (dynamic_cast<TFehlFlaeche*>(this) && Zeichenart != 4)
        return;
    if (Verlegeraster && Verlegeraster->Selected)
        Verlegeraster->Paint(rect, canvas);

    const int n = Count();
    if ((n < 3 && Zeichenart != 4) || (AchsmarkenAnzeigen && Selected)) {
        if (Typ == ftWand && !WaendeZeichnen)
            return;
        PenGuard guard(canvas);
        canvas.Pen.Style = psDashDot;
        canvas.Pen.Width = Selected ? LinienbreiteMarkiert : Linienbreite;
        const QPoint a = pt1->ToScreen(rect);
        canvas.MoveTo(a.x(), a.y());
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
    const TColor fuellfarbe = GetFlaechenfarbe();

    // The view style of this area only; back after the area, also on an exception.
    ScopedChange<quint8> stil(Zeichenart);
    if (Zeichenmodus == 2)
        Zeichenart = 0;
    if (Selected && Zeichenart != 2 && Zeichenart != 4 && Zeichenart != 5 && Zeichenmodus != 2)
        Zeichenart = 1;

    if (AllesZeichnen && n >= 3) {
        std::vector<QPoint> bild;
        GetPointArray(rect, bild);
        const bool ausgeblendet = (Typ == ftWand && !WaendeZeichnen)
                                  || ((Typ == ftDach || Typ == ftFlachdach) && !DachflaechenZeichnen);
        const bool gefuellt = Zeichenart == 1 || Zeichenart == 3 || Zeichenart == 5;
        const bool umriss = Zeichenart == 0 || Zeichenart == 4 || Zeichenart == 6;
        auto kante = [&](int i) {
            canvas.MoveTo(bild[i].x(), bild[i].y());
            canvas.LineTo(bild[(i + 1) % n].x(), bild[(i + 1) % n].y());
        };
        auto kanten = [&](bool mitAufmass) {
            for (int i = 0; i < n; ++i) {
                TPunkt* start = Punkt(i);
                const bool markiert = start && start->Selected;
                if (KantenFarbig) {
                    const TKantentyp typ = GetKantentypZwischen(start->GetPosition(), Punkt((i + 1) % n)->GetPosition());
                    canvas.Pen.Color = kantenfarbe(typ);
                    if (mitAufmass) {
                        canvas.Pen.Width = markiert ? LinienbreiteMarkiert : Linienbreite;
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
            canvas.Polygon(bild.data(), n);
            canvas.Brush.Color = alteFarbe;
            kanten(false);
        }
        if (Typ == ftWand && Fehlflaechen->Count() > 0 && Zeichenart != 4)
            PaintWandfenster(rect, canvas);
    }

    if (Zeichenart != 4 && Zeichenmodus != 2 && FlaechenBeschriften) {
        const QString text = Format(TranslateFormat(beschriftung(Typ)), {Nummer});
        canvas.TextOut(beschriftungsort.x() - canvas.TextWidth(text) / 2, beschriftungsort.y(), text);
    }
    if (Zeichenart != 4 && Zeichenart != 6 && !VonHintenGesehen())
        Solarmodule->Paint(rect, canvas);
}

namespace {

// The view angles and the eye point, back at the end of the scope.
class AnsichtKlammer {
public:
    AnsichtKlammer() : m_alpha(SichtAlpha), m_gamma(SichtGamma), m_auge(Augpunkt) {}
    ~AnsichtKlammer()
    {
        SichtAlpha = m_alpha;
        SichtGamma = m_gamma;
        Augpunkt = m_auge;
    }
    AnsichtKlammer(const AnsichtKlammer&) = delete;
    AnsichtKlammer& operator=(const AnsichtKlammer&) = delete;

private:
    qint32 m_alpha, m_gamma;
    RPunkt m_auge;
};

// Narrow rectangles keep their full width; wider ones leave room for the tick labels.
QRect detailRechteck(const QRect& rect)
{
    return rect.width() >= 200 ? rect.adjusted(50, 5, -50, -5) : rect;
}

} // namespace

void TFlaeche::PaintInRect(const QRect& rect, Canvas& canvas, bool ueberBitmap)
{
    std::unique_ptr<QImage> bild;
    std::unique_ptr<QPainterCanvas> bildCanvas;
    if (ueberBitmap) {
        bild = std::make_unique<QImage>(rect.width() + 2, rect.height() + 2, QImage::Format_RGB32);
        bildCanvas = std::make_unique<QPainterCanvas>(bild.get());
    }
    Canvas& ziel = bildCanvas ? *bildCanvas : canvas;
    std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(Clone()));
    RPunkt versatz;
    kopie->FlachlegenKopie(versatz);

    ziel.Brush.Color = TColor(UserSettings.BackgroundColor);
    ziel.FillRect(QRect(QPoint(1, 1), QPoint(rect.width(), rect.height())));
    inherited::PaintInRect(rect, ziel, ueberBitmap);
    GetVerlegeraster();
    TFlaeche* flach = FlachKopie.get();

    AnsichtKlammer ansicht;
    SichtAlpha = 0;
    SichtGamma = 0;
    if (flach) {
        RPunkt min, max;
        InitMinMax(min, max);
        flach->GetMinMax(min, max);
        Augpunkt.X = (min.X + max.X) / 2;
        Augpunkt.Y = (min.Y + max.Y) / 2;
    }
    DetailRechteck = detailRechteck(rect);
    FitViewScaleXY(DetailRechteck, kopie.get(), 1);
    if (flach) {
        flach->Polylinien->PaintInRect(rect, ziel, true);
        if (Hilfsobjekte && flach->Hilfsobjekte)
            flach->Hilfsobjekte->Paint(DetailRechteck, ziel);
    }
    if (GefaelleAnzeige && GefaelleWandHook && Zeichenart != 4)
        GefaelleWandHook(this, DetailRechteck, ziel);

    const int n = kopie->Count();
    if (n > 0) {
        const QPoint start = kopie->Punkt(0)->ToScreen(DetailRechteck);
        ziel.MoveTo(start.x(), start.y());
        for (int i = 0; i < n; ++i) {
            ziel.Pen.Color = kantenfarbe(kopie->Punkt(i)->AutoKantentyp);
            const QPoint q = kopie->Punkt((i + 1) % n)->ToScreen(DetailRechteck);
            ziel.LineTo(q.x(), q.y());
        }
    }
    if (bild) {
        bildCanvas.reset();
        canvas.Draw(rect.left(), rect.top(), bild->copy(1, 1, rect.width(), rect.height()));
    }
}
