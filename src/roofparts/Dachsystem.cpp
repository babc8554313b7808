/*
 * Gives roof-system parts their common behaviour: picking, snapping to the laying grid, drawing
 * and the take-off element. A part is a point whose children carry its geometry, so some helpers
 * act on the whole part and others on its children alone. Drawing takes two ways: straight to a
 * canvas through screen positions, or as TKante edges collected in a list. The links to area and
 * building are plain pointers that start out null, and the area link is dropped again on Refresh,
 * so the code copes with a part that has no area.
 */
#include "roofparts/Dachsystem.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Verlegeraster.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/Canvas.h"
#include "foundation/GuidCompat.h"
#include "foundation/Languages.h"
#include "foundation/XmlHelpers.h"
#include "foundation/cadfunctions.h"
#include "roofparts/Flachdachsystem.h"
#include "roofparts/Laufanlage.h"
#include "roofparts/Sonderziegel.h"

QIV_DEFINE_CLASS(TDachsystem);
QIV_DEFINE_CLASS(TGrundflaeche);

TDachsystem::TDachsystem() : TPunkt(false)
{
    setzeVorgaben();
}

// Called by the constructor and again after XML reading, so a part read from XML starts with these
// colours and without links, whatever the inherited reader left there.
void TDachsystem::setzeVorgaben()
{
    Color = 0x000080;
    SelColor = 0x808000;
    Dachflaeche = nullptr;
    Dach = nullptr;
}

// The order decides: the detail view wins even while a plan page is printed, then the plan page
// hides the part, and only then does the zoom level count.
bool TDachsystem::IsSichtbar()
{
    if (DetailansichtAktiv)
        return true;
    if (PlanseiteImDruck())
        return false;
    return GetZoomstufe() >= 3;
}

// Only the area link is dropped, Dach stays. Until the area is set again, AufRasterAusrichten
// finds no cells and mitFlaecheDrehen does nothing.
void TDachsystem::Refresh()
{
    inherited::Refresh();
    Dachflaeche = nullptr;
}

TCADBase* TDachsystem::Clone()
{
    // By the class descriptor, so that every part class keeps its own.
    return TCADBase::Clone();
}

void TDachsystem::GetHint(QString& text, int level, bool)
{
    text = level <= 0 ? Translate(QStringLiteral("Dachsystemteil Basis")) : QString();
}

// The cells stay children of the grid's lists; the vector only borrows them. Without an area or a
// grid it is empty.
std::vector<TFlaeche*> TDachsystem::RasterZellen(TFlaeche* flaeche, bool alleListen)
{
    std::vector<TFlaeche*> zellen;
    TVerlegeraster* raster = flaeche ? flaeche->GetVerlegeraster() : nullptr;
    if (!raster)
        return zellen;
    // The lists are walked by number, so their enum values must stay consecutive from Ziegel to
    // Kleinschneidziegel.
    const int letzte = alleListen ? int(TVerlegeraster::Kleinschneidziegel) : int(TVerlegeraster::Ziegel);
    for (int liste = TVerlegeraster::Ziegel; liste <= letzte; ++liste)
        if (TCADBase* l = raster->Liste(liste))
            for (int i = 0; i < l->Count(); ++i)
                if (auto* zelle = dynamic_cast<TFlaeche*>(l->Child(i)))
                    zellen.push_back(zelle);
    return zellen;
}

// The first cell that contains the position wins, and a part outside all cells stays where it is.
// The target is the middle of the cell's bounding box: with X from 2.0 to 2.3 and the part at
// 2.05, the middle is 2.15 and the shift 0.10.
void TDachsystem::AufRasterAusrichten(qint32, qint32)
{
    const RPunkt p = GetPosition();
    for (TFlaeche* zelle : RasterZellen(Dachflaeche, true)) {
        if (!zelle->PunktInFlaeche(p, false))
            continue;
        RPunkt min, max;
        InitMinMax(min, max);
        zelle->GetMinMax(min, max);
        const RPunkt mitte{(min.X + max.X) / 2, (min.Y + max.Y) / 2, (min.Z + max.Z) / 2};
        VerschiebenVektor({mitte.X - p.X, mitte.Y - p.Y, mitte.Z - p.Z});
        return;
    }
}

TCADBase* TDachsystem::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    if (mode != 0 && mode != 1 && mode != 5 && mode != 8 && mode != 17)
        return nullptr;
    // The mode only decides whether to search; the search itself runs with mode 0 for each
    // accepted mode.
    return inherited::FindAt(0, rect, x, y, extra) ? this : nullptr;
}

void TDachsystem::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    // The hits go into a local list first, so that a part with several children under the cursor
    // is entered once. Unlike FindAt, the mode is passed on unchanged.
    TCADObjektListe treffer;
    inherited::CollectAt(mode, rect, x, y, extra, &treffer);
    if (!treffer.isEmpty() && list)
        list->append(this);
}

void TDachsystem::AufmassToXML(pugi::xml_node node)
{
    aufmassElement(node, ClassName());
}

void TDachsystem::aufmassElement(pugi::xml_node node, const QString& typname)
{
    NewXMLElement(node, QStringLiteral("Dachsystemteile"), {QStringLiteral("Typname"), QStringLiteral("TypGUID")},
                  {typname, GUIDToText(GetMengenTypGUID(GetMengenTyp()))});
}

void TDachsystem::punktMalen(const QRect& rect, Canvas& canvas)
{
    // AllesZeichnen is raised for this call only. TPunkt::Paint is named explicitly, so a part
    // class can call this from its own Paint without entering itself again.
    ScopedChange alles(AllesZeichnen, true);
    TPunkt::Paint(rect, canvas);
}

void TDachsystem::StreckeZeichnen(const QRect& rect, Canvas& canvas, const RPunkt& a, const RPunkt& b)
{
    TPunkt pa(a, true), pb(b, true);
    LinieZeichnen(rect, canvas, pa, pb);
}

TFlaeche* TDachsystem::KindFlaeche(int index) const
{
    return index >= 0 && index < Count() ? dynamic_cast<TFlaeche*>(Child(index)) : nullptr;
}

// With the area at Gamma 90 and the reference child at 30, the part turns by 60. The pivot is the
// point itself, even where a class overrides GetPosition.
void TDachsystem::mitFlaecheDrehen(const TFlaeche* bezug)
{
    if (!Dachflaeche || !bezug)
        return;
    const double g = Dachflaeche->Gamma - bezug->Gamma;
    if (!IsEqual(g, 0))
        DrehenGrad(TPunkt::GetPosition(), 0, 0, g);
}

// Meant for geometry built about the origin when the point already has its place, as in
// TFlachdachLinie::SetStartEnde.
void TDachsystem::KinderVerschieben(const RPunkt& v)
{
    for (int i = 0; i < Count(); ++i)
        if (TCADBase* c = Child(i))
            c->VerschiebenVektor(v);
}

void TDachsystem::LinieZeichnen(const QRect& rect, Canvas& canvas, TPunkt& a, TPunkt& b)
{
    const QPoint sa = a.ToScreen(rect);
    const QPoint sb = b.ToScreen(rect);
    canvas.MoveTo(sa.x(), sa.y());
    canvas.LineTo(sb.x(), sb.y());
}

void TDachsystem::KantenVon(TFlaeche* flaeche, TDetailKanten& liste, TColor farbe, quint8 stil)
{
    if (!flaeche)
        return;
    const int n = flaeche->Count();
    for (int i = 0; i < n; ++i) {
        TPunkt* a = flaeche->Punkt(i);
        // The modulo closes the outline: four corners give 0-1, 1-2, 2-3 and 3-0. A missing corner
        // drops both sides that meet there.
        TPunkt* b = flaeche->Punkt((i + 1) % n);
        if (!a || !b)
            continue;
        auto k = std::make_unique<TKante>(a, b, flaeche, nullptr);
        k->Farbe = farbe;
        k->Linienstil = stil;
        liste.push_back(std::move(k));
    }
}

void TDachsystem::KanteVon(const RPunkt& a, const RPunkt& b, TFlaeche* flaeche, TDetailKanten& liste, TColor farbe)
{
    TPunkt pa(a, true), pb(b, true);
    auto k = std::make_unique<TKante>(&pa, &pb, flaeche, nullptr);
    k->Farbe = farbe;
    liste.push_back(std::move(k));
}

void TDachsystem::CreateFromXML(pugi::xml_node node, qint32 width, qint32 height)
{
    inherited::CreateFromXML(node, width, height);
    setzeVorgaben();
}

void TDachsystem::AnNeigungAnpassen(TFlaeche& grundflaeche, const TDachsystem& teil, TFlaeche* flaeche)
{
    if (!flaeche)
        return;
    // The starting angles are kept because the turns below first undo them and then reuse beta and
    // gamma.
    const double alpha = grundflaeche.Alpha;
    const double beta = grundflaeche.Beta;
    const double gamma = grundflaeche.Gamma;
    const RPunkt p = teil.GetPosition();
    // The turns go about the origin, so the part's position is moved there and back again at the
    // end. The old frame is undone in the order Z, Y, X. A footprint with Alpha 45 and Gamma 30 on
    // an area with Alpha 35 is turned by -30 about Z and -45 about X, then by (35, 0, 30).
    grundflaeche.Verschieben(-p.X, -p.Y, -p.Z);
    grundflaeche.DrehenGradUmUrsprung(0, 0, -gamma);
    grundflaeche.DrehenGradUmUrsprung(0, -beta, 0);
    grundflaeche.DrehenGradUmUrsprung(-alpha, 0, 0);
    grundflaeche.DrehenGradUmUrsprung(flaeche->Alpha, beta, gamma);
    grundflaeche.Verschieben(p.X, p.Y, p.Z);
}

namespace {

// Where the vertical through the middle of the lower area meets both planes.
bool stuetzenEnden(TFlaeche& unten, TFlaeche& oben, RPunkt& a, RPunkt& b)
{
    RPunkt min, max;
    InitMinMax(min, max);
    unten.GetMinMax(min, max);
    // The middle of the bounding box need not lie in the lower plane, so the foot of the post is
    // intersected just like its head.
    const RPunkt c{(min.X + max.X) / 2, (min.Y + max.Y) / 2, (min.Z + max.Z) / 2};
    const RRaumgerade senkrechte = CalcGerade(c, {c.X, c.Y, c.Z + 1});
    REbene eu, eo;
    unten.GetEbene(eu);
    oben.GetEbene(eo);
    // If either plane yields no intersection, the callers leave the post out and must not use a or
    // b.
    return IntersectGeradeEbene(senkrechte, eu, a) && IntersectGeradeEbene(senkrechte, eo, b);
}

} // namespace

void TDachsystem::ZeichneStuetze(const TDachsystem& teil, const QRect& rect, Canvas& canvas, TFlaeche& unten,
                                 TFlaeche& oben)
{
    RPunkt a, b;
    if (!stuetzenEnden(unten, oben, a, b))
        return;
    TPunkt pa(a, true), pb(b, true);
    const TPen alt = canvas.Pen;
    canvas.Pen.Width = 2;
    canvas.Pen.Color = teil.Selected ? 255 : 0;
    LinieZeichnen(rect, canvas, pa, pb);
    canvas.Pen.Color = alt.Color;
    canvas.Pen.Width = alt.Width;
}

// Tests for the plan page itself, which ZeichneStuetze leaves to its caller.
void TDachsystem::AddStuetzenKante(const TDachsystem& teil, TDetailKanten& liste, TFlaeche& unten, TFlaeche& oben)
{
    if (PlanseiteImDruck())
        return;
    RPunkt a, b;
    if (!stuetzenEnden(unten, oben, a, b))
        return;
    KanteVon(a, b, &unten, liste, teil.Selected ? 255 : 0);
}

// --- TGrundflaeche ------------------------------------------------------------------------

TCADBase* TGrundflaeche::Clone()
{
    auto kopie = std::make_unique<TGrundflaeche>(0.0);
    kopie->Assign(*this);
    return kopie.release();
}

void TGrundflaeche::Paint(const QRect& rect, Canvas& canvas)
{
    canvas.Pen.Color = Selected ? 255 : 0;
    const int n = Count();
    if (n == 0 || !Punkt(0))
        return;
    const QPoint start = Punkt(0)->ToScreen(rect);
    canvas.MoveTo(start.x(), start.y());
    // Running to i == n leads back to corner 0 and closes the outline. A missing later corner is
    // bridged by a line between its neighbours, whereas PaintDetails leaves out both edges.
    for (int i = 1; i <= n; ++i)
        if (TPunkt* p = Punkt(i % n)) {
            const QPoint s = p->ToScreen(rect);
            canvas.LineTo(s.x(), s.y());
        }
}

void TGrundflaeche::PaintDetails(const QRect&, TDetailKanten& liste)
{
    if (TDachsystem::PlanseiteImDruck())
        return;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
        TPunkt* a = Punkt(i);
        TPunkt* b = Punkt((i + 1) % n);
        if (!a || !b)
            continue;
        auto kante = std::make_unique<TKante>(a, b, this, nullptr);
        kante->Farbe = Selected ? 255 : 0;
        liste.push_back(std::move(kante));
    }
}

std::unique_ptr<TGrundflaeche> NeueFussplatte(double dx, double dy)
{
    const RPunkt ecken[] = {{0, 0, 0}, {0, 0.15, 0}, {0.15, 0.15, 0}, {0.15, 0, 0}};
    auto platte = FlaecheAusEcken<TGrundflaeche>(ecken);
    // The shift comes before the tilt: the default of -0.075 puts the middle of the square on the
    // origin, so the turn about X runs through its centre.
    platte->Verschieben(dx, dy, 0);
    platte->DrehenGradUmUrsprung(45, 0, 0);
    return platte;
}

std::vector<std::unique_ptr<TFlaeche>> GebogeneStreifen(int anzahl, std::span<const RPunkt> ecken)
{
    std::vector<std::unique_ptr<TFlaeche>> streifen;
    for (int i = 0; i < anzahl; ++i) {
        streifen.push_back(FlaecheAusEcken(ecken));
        // The inner loop includes the strip just added, so older strips have been turned more
        // often: of three strips the first ends at -45 degrees, the second at -30 and the last at
        // -15.
        for (auto& s : streifen) {
            s->Verschieben(0, -0.025, 0);
            s->DrehenGradUmUrsprung(-15, 0, 0);
        }
    }
    return streifen;
}

void RegisterDachsystemTypes()
{
    RegisterStreamClass(TDachsystem::StaticClass);
    RegisterLaufanlageTypes();
    RegisterSonderziegelTypes();
    RegisterFlachdachsystemTypes();
}
