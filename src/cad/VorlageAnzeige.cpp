/*
 * Turns an imported mesh into points and lines that can be picked and draws its edges as a
 * wireframe. The constructor drops invalid edges and fills PunktIndex, which Paint later uses to
 * get from a mesh corner to its projected point. Sichtbar switches off drawing and picking, but
 * not the contribution to the extent.
 */
#include "cad/VorlageAnzeige.h"

#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"

std::unique_ptr<TVorlageAnzeige> VorlageAnzeige;

TVorlageAnzeige::TVorlageAnzeige(std::unique_ptr<TVorlageNetz> netz)
    : Punkte(std::make_unique<TCADBase>()), Linien(std::make_unique<TCADBase>()), Netz(std::move(netz))
{
    if (!Netz)
        Netz = std::make_unique<TVorlageNetz>();
    const int n = Netz->EckenAnzahl();
    // Has to come first: the loops below and Paint use the corner indices without checking them
    // again.
    std::erase_if(Netz->Kanten, [n](const auto& k) { return k.first < 0 || k.first >= n || k.second < 0 || k.second >= n; });
    PunktIndex.assign(n, -1);
    auto ecke = [this](qint32 c) {
        return RPunkt{Netz->Ecken[3 * c], Netz->Ecken[3 * c + 1], Netz->Ecken[3 * c + 2]};
    };
    for (const auto& [a, b] : Netz->Kanten)
        for (const qint32 c : {a, b})
            if (PunktIndex[c] < 0) {
                // The count before Add is the index the new point gets. Corners shared by several
                // edges are added once.
                PunktIndex[c] = Punkte->Count();
                Punkte->Add(new TPunkt(ecke(c), false));
            }
    if (Netz->Kanten.size() <= std::size_t(VorlageMaxPicklinien))
        for (const auto& [a, b] : Netz->Kanten)
            Linien->Add(new TLinie(ecke(a), ecke(b)));
}

TVorlageAnzeige::~TVorlageAnzeige()
{
    // Taking entries from the back keeps the remaining indices valid.
    for (TCADBase* liste : {Linien.get(), Punkte.get()})
        for (int i = liste->Count() - 1; i >= 0; --i)
            delete liste->Extract(i);
}

void TVorlageAnzeige::Paint(const QRect& rect, Canvas& canvas)
{
    if (!Sichtbar)
        return;
    // Has the same order as Punkte, so each point is projected once however many edges meet there.
    std::vector<QPoint> bild(Punkte->Count());
    for (int i = 0; i < Punkte->Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(Punkte->Child(i)))
            bild[i] = p->ToScreen(rect);
    if (!bild.empty())
        WriteLog(Format(QStringLiteral("DIAG Vorlage zeichnen: %d Punkte, %d Kanten, erster Punkt (%d,%d), Flaeche "
                                       "%dx%d, min %.2f/%.2f max %.2f/%.2f"),
                        {int(bild.size()), int(Netz->Kanten.size()), bild[0].x(), bild[0].y(), rect.width(),
                         rect.height(), SichtMin.X, SichtMin.Y, SichtMax.X, SichtMax.Y}),
                 llDebug);
    PenGuard guard(canvas);
    canvas.Pen.Style = psSolid;
    canvas.Pen.Color = TColor(0x969696);
    canvas.Pen.Width = 1;
    for (const auto& [a, b] : Netz->Kanten) {
        canvas.MoveTo(bild[PunktIndex[a]].x(), bild[PunktIndex[a]].y());
        canvas.LineTo(bild[PunktIndex[b]].x(), bild[PunktIndex[b]].y());
    }
}

void TVorlageAnzeige::CollectPunkteAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra,
                                      TCADObjektListe* list)
{
    if (Sichtbar)
        Punkte->CollectAt(mode, rect, x, y, extra, list);
}

void TVorlageAnzeige::CollectLinienAt(const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    if (Sichtbar)
        Linien->CollectAt(5, rect, x, y, extra, list);
}

// Only widens the given range, so the caller must pass initialised values.
void TVorlageAnzeige::GetMinMax(RPunkt& min, RPunkt& max) const
{
    min = {std::min(min.X, Netz->Min.X), std::min(min.Y, Netz->Min.Y), std::min(min.Z, Netz->Min.Z)};
    max = {std::max(max.X, Netz->Max.X), std::max(max.Y, Netz->Max.Y), std::max(max.Z, Netz->Max.Z)};
}
