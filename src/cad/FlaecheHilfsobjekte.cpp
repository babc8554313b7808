// The display-only helper objects of an area: the project's help geometry
// in its plane and the low-point markers of the flat-roof slope layout.
#include "cad/Flaeche.h"
#include "cad/DetailFaceFrame.h"
#include "cad/Tiefpunktmarke.h"
#include "project/Projekt.h"

// Keeps the list of helper objects shown with an area: clones of the project's help lines and
// points that lie in its plane, and markers for low points. Markers go into the area's own list
// and, in flat coordinates, into that of its flat copy. Collecting only appends, so the list has
// to be cleared first or the clones pile up.
QIV_DEFINE_CLASS(TTiefpunktMarke);

TCADBase* TTiefpunktMarke::Clone()
{
    auto kopie = std::make_unique<TTiefpunktMarke>();
    kopie->Assign(*this);
    return kopie.release();
}

void TTiefpunktMarke::GetHint(QString& text, int, bool)
{
    text = QStringLiteral("Tiefpunkt der Gefälleausmittlung ohne Gully - hier einen Gully setzen");
}

namespace {

void entferneMarken(TCADBase& liste)
{
    // Runs backwards because extracting an entry moves the later ones down; the extracted marker
    // is then deleted here.
    for (int i = liste.Count() - 1; i >= 0; --i)
        if (dynamic_cast<TTiefpunktMarke*>(liste.Items(i)))
            delete liste.Extract(i);
}

} // namespace

void TFlaeche::ClearHilfsobjekte()
{
    if (Hilfsobjekte)
        Hilfsobjekte->Clear();
}

void TFlaeche::CollectHilfsobjekteInFlaeche()
{
    if (!AktuellesProjekt)
        return;
    if (!Hilfsobjekte)
        Hilfsobjekte = std::make_unique<TCADBase>();
    if (TCADBase* linien = AktuellesProjekt->Hilfslinien.get())
        for (int i = 0; i < linien->Count(); ++i) {
            auto* linie = dynamic_cast<TLinie*>(linien->Child(i));
            // Both ends must lie in the plane, but the test does not ask whether the line is
            // inside the outline.
            if (linie && linie->Anfang && linie->Ende && PunktInEbene(linie->Anfang->GetPosition())
                && PunktInEbene(linie->Ende->GetPosition()))
                Hilfsobjekte->Add(linie->Clone());
        }
    if (TCADBase* punkte = AktuellesProjekt->Hilfspunkte.get())
        for (int i = 0; i < punkte->Count(); ++i) {
            auto* punkt = dynamic_cast<TPunkt*>(punkte->Child(i));
            if (punkt && PunktInEbene(punkt->GetPosition()))
                Hilfsobjekte->Add(punkt->Clone());
        }
}

void TFlaeche::SetzeTiefpunktMarken(std::span<const double> punkte)
{
    // Old markers go before the check for new points, so an empty span simply removes them.
    if (Hilfsobjekte)
        entferneMarken(*Hilfsobjekte);
    if (FlachKopie && FlachKopie->Hilfsobjekte)
        entferneMarken(*FlachKopie->Hilfsobjekte);
    // The values are X, Y pairs; an odd last value is dropped, so 5 values give 2 points.
    const std::size_t n = punkte.size() / 2;
    if (n == 0)
        return;
    std::vector<RPunkt> positionen;
    for (std::size_t i = 0; i < n; ++i)
        positionen.push_back({punkte[2 * i], punkte[2 * i + 1], pt1->Z});
    // Must run before the conversion below, which overwrites the positions in place.
    if (Hilfsobjekte)
        for (const RPunkt& p : positionen)
            Hilfsobjekte->Add(new TTiefpunktMarke(p.X, p.Y, p.Z));
    if (FlachKopie) {
        ZuFlachkoordinaten(positionen);
        if (!FlachKopie->Hilfsobjekte)
            FlachKopie->Hilfsobjekte = std::make_unique<TCADBase>();
        for (const RPunkt& p : positionen)
            FlachKopie->Hilfsobjekte->Add(new TTiefpunktMarke(p.X, p.Y, p.Z));
    }
}

void TFlaeche::ZuFlachkoordinaten(std::span<RPunkt> punkte)
{
    if (!punkte.empty())
        DetailFaceFrame(*this).ZuFlach(punkte);
}

TCADBase* TFlaeche::FindParent(const TCADBase* obj)
{
    if (TCADBase* parent = inherited::FindParent(obj))
        return parent;
    // The area's own lists answer for the area.
    for (TCADBase* liste : {Polylinien.get(), Hilfsobjekte.get()}) {
        if (!liste)
            continue;
        // An object directly in one of these lists gets the area as its parent, not the internal
        // list; deeper parents are returned as found.
        if (TCADBase* parent = liste->FindParent(obj))
            return parent == liste ? this : parent;
    }
    return nullptr;
}
