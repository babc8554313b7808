/*
 * Implements the flat-roof area: cloning, corner numbering, its quantity type and a lookup that
 * reads an edge's type from the corner where the edge starts.
 */
#include "cad/Flachdachflaeche.h"

#include "cad/Modellhilfen.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/Languages.h"

QIV_DEFINE_CLASS(TFlachdachflaeche);

bool IstFlachdachflaeche(const TFlaeche& f)
{
    return GehoertZuKlasse(f, "TFlachdachflaeche");
}

TFlachdachflaeche::TFlachdachflaeche(double) : TFlaeche(0.0)
{
    Typ = ftFlachdach;
    Name = Translate(QStringLiteral("Flachdachfläche"));
    Ursprungsname = Name;
}

void TFlachdachflaeche::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
}

void TFlachdachflaeche::Refresh()
{
    // The corners are numbered from 1 in ring order; the base Refresh with its cut-out check does
    // not run.
    qint32 n = 0;
    forEachChild([&](TCADBase* c) {
        if (dynamic_cast<TPunkt*>(c))
            c->SetNummer(++n);
    });
}

TCADBase* TFlachdachflaeche::Clone()
{
    auto kopie = std::make_unique<TFlachdachflaeche>();
    kopie->Assign(*this);
    return kopie.release();
}

TMengenTyp TFlachdachflaeche::GetMengenTyp()
{
    return {htDachflaechen, dftFlachDach};
}

TKantentyp TFlachdachflaeche::KlassifiziereStrecke(const RPunkt& a, const RPunkt& b)
{
    TPunkt* c1 = FindKantenstartBei(a);
    TPunkt* c2 = FindKantenstartBei(b);
    if (!c1 || !c2)
        return ktUnbekannt;
    // With four corners, points at corners 0 and 3 give (3 + 1) % 4 = 0, so the closing edge is
    // read from corner 3.
    const int n = Count();
    const int i1 = IndexOf(c1);
    const int i2 = IndexOf(c2);
    // Given backwards, the edge starts at the second point's corner.
    if (n > 0 && i1 == (i2 + 1) % n)
        return c2->GetKantentyp();
    return c1->GetKantentyp();
}
