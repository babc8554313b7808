// Picking of plane areas (the hit test with its detail-view branch and the
// collecting test on the screen outline) and the fits of the drawing scale.

#include "cad/Flaeche.h"

#include "building/Dach.h"
#include "cad/DetailFaceFrame.h"
#include "cad/Kante.h"
#include "cad/Verlegeraster.h"
#include "roofparts/Dachsystem.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// An area is picked as an area in mode 8 only while its kind is shown.
bool alsFlaecheWaehlbar(TFlaechenTyp typ)
{
    if (typ == ftDach || typ == ftFlachdach)
        return DachflaechenZeichnen;
    if (typ == ftWand)
        return WaendeZeichnen;
    return true;
}

} // namespace

// --- hit test --------------------------------------------------------------------------------

TCADBase* TFlaeche::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    if (!GetVisible())
        return nullptr;
    const QRect r = DetailansichtAktiv ? DetailRechteck : rect;
    if (DetailansichtAktiv && GetDetailObjekt() == this)
        return findAtDetail(mode, r, x, y, extra);
    if (TCADBase* treffer = inherited::FindAt(mode, r, x, y, extra))
        return treffer;
    if (mode == 0 || mode == 8) {
        TCADObjektListe liste;
        CollectAt(8, r, x, y, extra, &liste);
        if (!liste.isEmpty())
            return this;
    }
    for (int i = 0; i < Schnittpunkte->Count(); ++i)
        if (TCADBase* p = Schnittpunkte->Child(i))
            if (TCADBase* treffer = p->FindAt(mode, r, x, y, extra))
                return treffer;
    if (Fensterkombinationen)
        if (TCADBase* treffer = Fensterkombinationen->FindAt(mode, r, x, y, extra))
            return treffer;
    if (mode == 0 || mode == 1)
        for (TPunkt* p : {pt1.get(), pt2.get(), ph1.get(), ph2.get()})
            if (TCADBase* treffer = p->FindAt(1, r, x, y, extra))
                return treffer;
    return nullptr;
}

// The area shown in the detail view: its roof-system parts, the edges and
// the contents of its flat copy, all in the flat frame.
TCADBase* TFlaeche::findAtDetail(quint8 mode, const QRect& r, int x, int y, TPickExtra extra)
{
    if (mode == 0 || mode == 17) {
        auto* dach = AktuellesProjekt ? dynamic_cast<TDach*>(AktuellesProjekt->FindParent(this)) : nullptr;
        if (dach) {
            std::vector<TDachsystem*> teile;
            const TCADBase* liste = dach->GetDachsystemteile();
            for (int i = 0; liste && i < liste->Count(); ++i)
                if (auto* teil = dynamic_cast<TDachsystem*>(liste->Child(i)); teil && teil->Dachflaeche == this)
                    teile.push_back(teil);
            // Picked where the painting draws them, final shift included.
            const std::optional<DetailFaceFrame> rahmen =
                teile.empty() ? std::nullopt : std::optional<DetailFaceFrame>(std::in_place, *this);
            for (TDachsystem* teil : teile) {
                std::unique_ptr<TCADBase> kopie(teil->Clone());
                rahmen->ZuFlach(*kopie);
                if (kopie->FindAt(17, r, x, y, extra))
                    return teil;
            }
        }
    }
    if (!FlachKopie)
        return nullptr;
    TFlaeche& flach = *FlachKopie;
    // An edge is picked where it is drawn; the copy's corner stands for it.
    if (mode == 0 || mode == 5)
        for (int i = 0; i < flach.Count(); ++i) {
            TPunkt* ecke = flach.Punkt(i);
            RPunkt a, b;
            if (!ecke || !DetailKante(ecke, a, b))
                continue;
            TPunkt anfang(a, true), ende(b, true);
            TKante kante(&anfang, &ende, &flach, nullptr);
            if (kante.FindAt(mode, r, x, y, extra))
                return ecke;
        }
    // Modules and tiles are areas: a tool asking for a point or an edge
    // looks through them, else the tiles that cover the face hide its corners.
    const bool flaechen = mode != 1 && mode != 5;
    if (flaechen)
        if (TCADBase* treffer = flach.Solarmodule->FindAt(8, r, x, y, extra))
            return treffer;
    if (flaechen && Verlegeraster && flach.HasVerlegeraster())
        if (TCADBase* treffer = flach.Verlegeraster->FindAt(8, r, x, y, extra))
            return treffer;
    if (TCADBase* treffer = flach.Polylinien->FindAt(mode, r, x, y, extra))
        return treffer;
    if (flach.Hilfsobjekte)
        if (TCADBase* treffer = flach.Hilfsobjekte->FindAt(mode, r, x, y, extra))
            return treffer;
    return flach.FindAt(mode, r, x, y, extra);
}

bool TFlaeche::DetailKante(const TPunkt* ecke, RPunkt& a, RPunkt& b)
{
    const int i = FlachKopie ? FlachKopie->IndexOf(ecke) : -1;
    const int n = FlachKopie ? FlachKopie->Count() : 0;
    if (i < 0 || n < 2)
        return false;
    const int j = (i + 1) % n;
    // A laying grid's copy is the laying area, its corners in the face's
    // order; only where it dropped redundant corners does its edge stand in.
    if (Verlegeraster && n == Count() && Punkt(i) && Punkt(j)) {
        const DetailFaceFrame rahmen(*this);
        a = rahmen.ZuFlach(Punkt(i)->GetPosition());
        b = rahmen.ZuFlach(Punkt(j)->GetPosition());
        return true;
    }
    if (!FlachKopie->Punkt(j))
        return false;
    a = ecke->GetPosition();
    b = FlachKopie->Punkt(j)->GetPosition();
    return true;
}

// --- collecting test ---------------------------------------------------------------------------

void TFlaeche::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    inherited::CollectAt(mode, rect, x, y, extra, list);
    if (!GetVisible())
        return;
    if (Count() < 3) {
        if (mode == 0 || mode == 1) {
            Polylinien->CollectAt(mode, rect, x, y, extra, list);
            for (TPunkt* p : {pt1.get(), pt2.get(), ph1.get(), ph2.get()})
                if (list && p->FindAt(1, rect, x, y, extra) == p)
                    list->append(p);
        }
        return;
    }
    if (!(mode == 0 || (mode == 8 && alsFlaecheWaehlbar(Typ))))
        return;
    std::vector<QPoint> schirm;
    GetPointArray(rect, schirm);
    if (schirm.size() < 3)
        return;
    // Outside the screen box of the corners the outline cannot hold the
    // point: the outline area is then not built at all.
    const auto [minX, maxX] = std::minmax_element(schirm.begin(), schirm.end(),
                                                  [](QPoint a, QPoint b) { return a.x() < b.x(); });
    const auto [minY, maxY] = std::minmax_element(schirm.begin(), schirm.end(),
                                                  [](QPoint a, QPoint b) { return a.y() < b.y(); });
    if (x < minX->x() || x > maxX->x() || y < minY->y() || y > maxY->y())
        return;
    TFlaeche s(0.0);
    for (const QPoint& q : schirm)
        s.Add(new TPunkt(double(q.x()), double(q.y()), 0.0, true));
    s.CalcLage(false);
    REbene e;
    CalcEbene(s.Punkt(0)->GetPosition(), s.Punkt(1)->GetPosition(), s.Punkt(2)->GetPosition(), e);
    const double laenge = std::sqrt(e.A * e.A + e.B * e.B + e.C * e.C);
    const double c = e.D < 0 ? -e.C : e.C;
    if (laenge > 0 && c / laenge <= 0)
        s.PunkteUmkehren(true);
    if (!s.IstEinfachesPolygon() || !s.PunktInFlaeche({double(x), double(y), 0}, false))
        return;
    if (FlachKopie) {
        FlachKopie->Sperrflaechen->CollectAt(mode, rect, x, y, extra, list);
        FlachKopie->Solarmodule->CollectAt(mode, rect, x, y, extra, list);
    }
    for (int i = 0; i < Fehlflaechen->Count(); ++i)
        if (TCADBase* fehl = Fehlflaechen->Child(i)) {
            TCADObjektListe treffer;
            fehl->CollectAt(mode, rect, x, y, extra, &treffer);
            if (!treffer.isEmpty())
                return;
        }
    if (list)
        list->append(this);
}

// --- fits of the drawing scale -------------------------------------------------------------------

namespace {

// SichtMin/SichtMax := the object's box; false without an object.
bool sichtAufBox(TCADBase* objekt)
{
    DrawFaktor = 0;
    if (!objekt)
        return false;
    InitMinMax(SichtMin, SichtMax);
    objekt->GetMinMax(SichtMin, SichtMax);
    return true;
}

// The smaller of the two scales, where an extent of 0 gives 0.
double kleinererMassstab(double breite, double dx, double hoehe, double dy, double faktor)
{
    const double sx = dx == 0 ? 0 : breite / dx / faktor;
    const double sy = dy == 0 ? 0 : hoehe / dy / faktor;
    return sy > sx ? sx : sy;
}

} // namespace

void FitViewScale3D(const QRect& rechteck, TCADBase* objekt, double faktor)
{
    if (!sichtAufBox(objekt))
        return;
    const double e = std::max({SichtMax.X - SichtMin.X, SichtMax.Y - SichtMin.Y, SichtMax.Z - SichtMin.Z});
    const double p = std::min(double(rechteck.width()), double(rechteck.height()));
    DrawFaktor = e > 0 ? p / e / faktor : 0;
}

void FitViewScaleXY(const QRect& rechteck, TCADBase* objekt, double faktor)
{
    if (sichtAufBox(objekt))
        DrawFaktor = kleinererMassstab(rechteck.width(), SichtMax.X - SichtMin.X, rechteck.height(),
                                       SichtMax.Y - SichtMin.Y, faktor);
}

void FitViewScaleXZ(const QRect& rechteck, TCADBase* objekt)
{
    if (sichtAufBox(objekt))
        DrawFaktor = kleinererMassstab(rechteck.width(), SichtMax.X - SichtMin.X, rechteck.height(),
                                       SichtMax.Z - SichtMin.Z, 1);
}

void FitViewScaleYZ(const QRect& rechteck, TCADBase* objekt)
{
    if (sichtAufBox(objekt))
        DrawFaktor = kleinererMassstab(rechteck.width(), SichtMax.Y - SichtMin.Y, rechteck.height(),
                                       SichtMax.Z - SichtMin.Z, 1);
}

void FitViewScaleInAnsicht(const REbene& ebene, const QRect& rechteck, TCADBase* objekt, double faktor)
{
    DrawFaktor = 0;
    if (!objekt)
        return;
    TCADBase liste;
    RPunkt p1, p2, p3;
    GibMir3EbenenPunkte(ebene, p1, p2, p3);
    const RPunkt drei[] = {p1, p2, p3};
    const std::unique_ptr<TFlaeche> q = CreateFromArray(drei, ftUnbekannt, itNone, 0);
    RPunkt min, max;
    InitMinMax(min, max);
    objekt->GetMinMaxInAnsicht(ebene, min, max);
    // The box lifted back into the plane.
    const TEbenenTyp t = ebene.Typ;
    if (t != etXZ && t != etYZ && t != etWrong) {
        liste.Add(new TPunkt(min.X, min.Y, CalcEbeneZ(ebene, min.X, min.Y), false));
        liste.Add(new TPunkt(max.X, max.Y, CalcEbeneZ(ebene, max.X, max.Y), false));
    }
    if (t != etXY && t != etYZ && t != etWrong) {
        liste.Add(new TPunkt(min.X, CalcEbeneY(ebene, min.X, min.Z), min.Z, false));
        liste.Add(new TPunkt(max.X, CalcEbeneY(ebene, max.X, max.Z), max.Z, false));
    }
    if (t != etXY && t != etXZ && t != etWrong) {
        liste.Add(new TPunkt(CalcEbeneX(ebene, min.Y, min.Z), min.Y, min.Z, false));
        liste.Add(new TPunkt(CalcEbeneX(ebene, max.Y, max.Z), max.Y, max.Z, false));
    }
    // Laid flat by the plane's own frame.
    liste.DrehenGradUmUrsprung(0, 0, -q->Gamma);
    liste.DrehenGradUmUrsprung(-q->Alpha, 0, 0);
    InitMinMax(min, max);
    liste.GetMinMax(min, max);
    const double dx = max.X - min.X, dy = max.Y - min.Y;
    const double sx = dx == 0 ? 1 : rechteck.width() / dx / faktor;
    const double sy = dy == 0 ? 1 : rechteck.height() / dy / faktor;
    DrawFaktor = std::fabs(sy) > std::fabs(sx) ? sx : sy;
}
