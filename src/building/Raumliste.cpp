// Attic rooms: construction, stream, copies, geometry and drawing of a room,
// numbering and splitting of the list, the rooms from the building's
// section, and the completion of a room by its walls and roof pieces.

#include "building/Raumliste.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "datapool/vubBase.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"

#include <algorithm>
#include <array>

QIV_DEFINE_CLASS(TRaum);
QIV_DEFINE_CLASS(TRaumliste);

// What Paint() shows of a room: 0 walls, roof pieces, floor and label; 1 walls and roof pieces
// without floor and label; 3 walls with floor and label; 4 roof pieces with floor and label. Other
// values leave floor and label. The edges are drawn in every mode. Value 3 also makes rooms
// visible outside the section view, see RaeumeSichtbar().
quint8 RaumAnzeigemodus = 0;

bool RaeumeInSchnittansicht()
{
    return AktuellesProjekt && AktuellesProjekt->GetAktiveAnsicht()
           && AktuellesProjekt->GetAktiveAnsicht()->Typ == paSchnitt;
}

bool RaeumeSichtbar()
{
    return RaeumeInSchnittansicht() || (AktuellesProjekt && RaumAnzeigemodus == 3);
}
// Optional: TeileRaeume() calls it for a room with planned data just before that room is replaced
// by its parts. It has to be tested before the call, as calling an empty std::function throws.
std::function<void(const TRaum&)> RaumGeometrieWarnung;

namespace {

// Null points are left out, so an index into the result need not be the point's index in the area.
std::vector<RPunkt> eckenVon(const TFlaeche& f)
{
    std::vector<RPunkt> ecken;
    for (int i = 0; i < f.Count(); ++i)
        if (TPunkt* p = f.Punkt(i))
            ecken.push_back(p->GetPosition());
    return ecken;
}

std::unique_ptr<TFlaeche> klonVon(const TFlaeche& f)
{
    // The const_cast is there because Clone() is not const. The copy belongs to the caller.
    return std::unique_ptr<TFlaeche>(static_cast<TFlaeche*>(const_cast<TFlaeche&>(f).Clone()));
}

RPunkt aufHoehe(RPunkt p, double z)
{
    p.Z = z;
    return p;
}

// Orders by X, then Y, then Z. Rounding keeps tiny calculation errors from deciding: with X = 2
// and X = 2.00000001 both round to the same value and Y decides. Comparing rounded values also
// stays a strict order, which std::sort demands; a comparison with a tolerance would not.
bool kleinerGerundet(const RPunkt& a, const RPunkt& b)
{
    const std::array<double, 3> x{Round4(a.X), Round4(a.Y), Round4(a.Z)};
    const std::array<double, 3> y{Round4(b.X), Round4(b.Y), Round4(b.Z)};
    return x < y;
}

void sortiere(std::vector<RPunkt>& punkte)
{
    std::sort(punkte.begin(), punkte.end(), kleinerGerundet);
}

// Two consecutive points (sorted) of the line in the polygon whose midpoint lies in it.
bool kreuztPolygon(TFlaeche& polygon, const RPunkt& a, const RPunkt& b)
{
    std::vector<RPunkt> punkte;
    polygon.SchnittpunkteMitGerade(punkte, CalcGerade(a, b), false);
    if (punkte.size() < 2)
        return false;
    sortiere(punkte);
    // Two hits alone prove little, since a line can leave a concave polygon and enter it again.
    // With hits at 0, 2, 5 and 8 the stretch from 2 to 5 may lie outside, so each stretch is
    // judged by its midpoint.
    for (size_t i = 0; i + 1 < punkte.size(); ++i)
        if (polygon.PunktInFlaeche(CalcMitte(punkte[i], punkte[i + 1]), true))
            return true;
    return false;
}

// A roof area over the floor polygon (at the floor height h): a corner
// lowered to h inside it, an edge lowered to h crossing it, or a vertical
// through one of its corners meeting the roof inside the area.
bool liegtUeber(TFlaeche& dach, TFlaeche& boden, double h)
{
    const std::vector<RPunkt> ecken = eckenVon(dach);
    for (const RPunkt& p : ecken)
        if (boden.PunktInFlaeche(aufHoehe(p, h), true))
            return true;
    for (size_t i = 0; i < ecken.size(); ++i) {
        // The modulo joins the last corner to the first. A vertical edge lowered to h shrinks to
        // one point, through which no line can be laid, so it is left out.
        const RPunkt a = aufHoehe(ecken[i], h), b = aufHoehe(ecken[(i + 1) % ecken.size()], h);
        if (!IsSamePunkt(a, b) && kreuztPolygon(boden, a, b))
            return true;
    }
    // This last test catches the roof area that spans the whole floor, where neither its corners
    // nor its edges come down inside the polygon.
    REbene ebene;
    dach.GetEbene(ebene);
    if (ebene.Typ == etWrong)
        return false;
    for (const RPunkt& c : eckenVon(boden)) {
        RPunkt s;
        if (IntersectGeradeEbene(MakeLotrechteGerade(c), ebene, s) && dach.PunktInFlaeche(s, false))
            return true;
    }
    return false;
}

bool istDachflaeche(const TCADBase* obj)
{
    auto* f = dynamic_cast<const TFlaeche*>(obj);
    return f && f->Typ == ftDach;
}

// The room's building: the owner of its list, found through the project.
TDach* gebaeudeVon(TRaum& raum)
{
    if (!AktuellesProjekt)
        return nullptr;
    TCADBase* liste = AktuellesProjekt->FindParent(&raum);
    return liste ? dynamic_cast<TDach*>(AktuellesProjekt->FindParent(liste)) : nullptr;
}

// Absorbs every edge that continues another on the same line into it.
void vereinigeKollineareKanten(TCADBase& kanten)
{
    // Each merge frees an edge and shifts the indexes, so both loops stop and the search starts
    // over. The longer edge may then also meet one it did not touch before. Every round removes an
    // edge, which is why the search ends.
    bool weiter = true;
    while (weiter) {
        weiter = false;
        for (int i = 0; i < kanten.Count() && !weiter; ++i) {
            auto* a = dynamic_cast<TKante*>(kanten.Child(i));
            if (!a)
                continue;
            for (int k = 0; k < kanten.Count() && !weiter; ++k) {
                auto* b = dynamic_cast<TKante*>(kanten.Child(k));
                if (!b || a == b)
                    continue;
                const RPunkt a1 = a->StartPunkt->GetPosition(), a2 = a->EndPunkt->GetPosition();
                const RPunkt b1 = b->StartPunkt->GetPosition(), b2 = b->EndPunkt->GetPosition();
                const RRaumgerade g = CalcGerade(a1, a2);
                // Lying on one line is not enough: the edges must also share an end point, else
                // they are left alone. Edges from x = 0 to 2 and from 2 to 5 become one from 0 to
                // 5, whichever way each of them runs.
                if (!IsPunktAufGerade(g, b1) || !IsPunktAufGerade(g, b2))
                    continue;
                // a ends where b starts: a reaches to b's end.
                if (IsSamePunkt(a2, b1))
                    a->EndPunkt->SetPosition(b2);
                else if (IsSamePunkt(a1, b2))
                    a->StartPunkt->SetPosition(b1);
                else if (IsSamePunkt(a2, b2))
                    a->EndPunkt->SetPosition(b1);
                else if (IsSamePunkt(a1, b1))
                    a->StartPunkt->SetPosition(b2);
                else
                    continue;
                kanten.RemoveAndFree(b);
                weiter = true;
            }
        }
    }
}

std::unique_ptr<TSchnittkante> schnittkante(TFlaeche* flaeche, const RPunkt& a, const RPunkt& b)
{
    auto k = std::make_unique<TSchnittkante>();
    k->Anfang->SetPosition(a);
    k->Ende->SetPosition(b);
    k->Flaeche1 = flaeche;
    return k;
}

} // namespace

// --- TRaum ---------------------------------------------------------------------------------

TRaum::TRaum()
    : Verweise(std::make_unique<TCADBase>()), Grundflaeche(std::make_unique<TFlaeche>(0.0)),
      Kanten(std::make_unique<TCADBase>()), Daten(std::make_unique<TVubBase>())
{
    // Only references are held here, so emptying this list must not delete the objects. Load()
    // makes a new list and has to set this again.
    Verweise->SetOwnsObjects(false);
}

TRaum::~TRaum()
{
    // The references belong to others.
    while (Verweise->Count() > 0)
        Verweise->Extract(0);
}

// The polygon is copied, so the caller keeps its own. Refresh() must follow the assignment of
// Grundflaeche because it derives the edges from it. The room has no walls or roof pieces yet;
// BaueRaum() adds them once the room is in a building's list.
std::unique_ptr<TRaum> TRaum::CreateRaum(const TFlaeche& polygon, double fussbodenhoehe)
{
    auto raum = std::make_unique<TRaum>();
    raum->Grundflaeche = klonVon(polygon);
    raum->Grundflaeche->CalcLage(false);
    raum->Fussbodenhoehe = fussbodenhoehe;
    raum->Refresh();
    return raum;
}

void TRaum::SetRaumnutzung(TRaumnutzung nutzung)
{
    // Choosing the same use again does not mark the room as modified.
    if (nutzung == Raumnutzung)
        return;
    Raumnutzung = nutzung;
    SetModified(true);
}

QString TRaum::GetBeschriftung() const
{
    return GetRaumnutzungName(Raumnutzung) + QLatin1Char(' ') + QString::number(Nummer);
}

// Edge i runs from corner i to the next, and the modulo closes the ring: four corners give 0-1,
// 1-2, 2-3 and 3-0. An empty floor gives no edges, as the loop and its modulo are never reached.
// The list is replaced as a whole, so no pointer to an edge should be kept across Refresh().
void TRaum::neueKanten()
{
    Kanten = std::make_unique<TCADBase>();
    const int n = Grundflaeche->Count();
    for (int i = 0; i < n; ++i) {
        TPunkt* a = Grundflaeche->Punkt(i);
        TPunkt* b = Grundflaeche->Punkt((i + 1) % n);
        if (a && b)
            Kanten->Add(new TKante(a, b, Grundflaeche.get(), nullptr));
    }
}

void TRaum::Refresh()
{
    neueKanten();
    qint32 dach = 0, andere = 0;
    // Roof pieces and all other children are counted apart, both from 1: roof, wall, wall, roof
    // get 1, 1, 2, 2.
    forEachChild([&](TCADBase* c) { c->SetNummer(istDachflaeche(c) ? ++dach : ++andere); });
}

void TRaum::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    const quint8 v = GetClassVersion(StaticClass);
    // The object stays in the unique_ptr until its type is known, so one of a wrong type is
    // deleted and not leaked. release() may only follow the successful cast.
    std::unique_ptr<TQivPersistent> boden(reader.ReadObject());
    if (auto* f = dynamic_cast<TFlaeche*>(boden.get())) {
        boden.release();
        Grundflaeche.reset(f);
    } else {
        Grundflaeche = std::make_unique<TFlaeche>(0.0);
        WriteLog(QStringLiteral("TRaum: Grundfläche fehlt im Datenstrom; leere Fläche eingesetzt"), llWarnung);
    }
    Raumhoehe = reader.ReadDouble();
    Fussbodenhoehe = reader.ReadDouble();
    const quint8 nutzung = reader.ReadByte();
    // TRaumliste::Refresh() uses this value as an array index, so an unknown byte from the stream
    // must not get through.
    Raumnutzung = nutzung <= rnUnbekannt ? TRaumnutzung(nutzung) : rnUnbekannt;
    Daten = std::make_unique<TVubBase>();
    // Streams of version 0 hold no data object. Reading one would eat into whatever comes next, so
    // the empty one made above stays.
    if (v >= 1) {
        std::unique_ptr<TQivPersistent> daten(reader.ReadObject());
        if (auto* d = dynamic_cast<TVubBase*>(daten.get())) {
            daten.release();
            Daten.reset(d);
        }
    }
    // Edges are not in the stream; they follow from the floor polygon, which must have been read
    // by now.
    neueKanten();
    Verweise = std::make_unique<TCADBase>();
    Verweise->SetOwnsObjects(false);
}

void TRaum::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    // Order and types must match Load() exactly. A further field needs a higher ClassVersion and a
    // version test there, as with Daten.
    writer.WriteObject(Grundflaeche.get());
    writer.WriteDouble(Raumhoehe);
    writer.WriteDouble(Fussbodenhoehe);
    writer.WriteByte(quint8(Raumnutzung));
    writer.WriteObject(Daten.get());
}

TCADBase* TRaum::Clone()
{
    // The 3.0 has no effect on the result: Assign() overwrites it with the source's floor height.
    std::unique_ptr<TRaum> kopie = CreateRaum(*Grundflaeche, 3.0);
    kopie->Assign(*this);
    return kopie.release();
}

void TRaum::Assign(TCADBase& source)
{
    auto* quelle = dynamic_cast<TRaum*>(&source);
    // Without this test a room assigned to itself would lose its edges, because Kanten is replaced
    // by an empty list before the source's edges are copied. A source that is no room passes on
    // only what the base class copies.
    if (quelle == this)
        return;
    inherited::Assign(source);
    if (!quelle)
        return;
    Grundflaeche = klonVon(*quelle->Grundflaeche);
    Raumhoehe = quelle->Raumhoehe;
    Fussbodenhoehe = quelle->Fussbodenhoehe;
    Raumnutzung = quelle->Raumnutzung;
    // The edges are copied and not rebuilt from the floor, so changes made to them since carry
    // over.
    Kanten = std::make_unique<TCADBase>();
    KloneListe(*Kanten, *quelle->Kanten);
}

void TRaum::SetSelected(bool value)
{
    inherited::SetSelected(value);
    Grundflaeche->SetSelected(value);
    Kanten->SetSelected(value);
}

void TRaum::Verschieben(double dx, double dy, double dz)
{
    // Floor and edges are members and not children of the room, so the inherited call does not
    // reach them. Every operation on the whole room has to be passed on to both, as in
    // SetSelected(), Drehen() and DrehenGrad().
    inherited::Verschieben(dx, dy, dz);
    Grundflaeche->Verschieben(dx, dy, dz);
    Kanten->Verschieben(dx, dy, dz);
}

void TRaum::Drehen(const RPunkt& zentrum, double ax, double ay, double az)
{
    inherited::Drehen(zentrum, ax, ay, az);
    Grundflaeche->Drehen(zentrum, ax, ay, az);
    Kanten->Drehen(zentrum, ax, ay, az);
}

void TRaum::DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az)
{
    inherited::DrehenGrad(zentrum, ax, ay, az);
    Grundflaeche->DrehenGrad(zentrum, ax, ay, az);
    Kanten->DrehenGrad(zentrum, ax, ay, az);
}

TCADBase* TRaum::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    // The first hit wins: the floor goes before the edges, and the children come last.
    if (TCADBase* treffer = Grundflaeche->FindAt(mode, rect, x, y, extra))
        return treffer;
    if (TCADBase* treffer = Kanten->FindAt(mode, rect, x, y, extra))
        return treffer;
    return inherited::FindAt(mode, rect, x, y, extra);
}

void TRaum::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    if (mode == 0 || mode == 1 || mode == 8)
        Grundflaeche->CollectAt(mode, rect, x, y, extra, list);
    if (mode == 0 || mode == 5)
        Kanten->CollectAt(mode, rect, x, y, extra, list);
    // The room itself is picked through its floor. The floor is asked with mode 8 into a list of
    // its own, so that a hit adds the room and not the floor to the caller's list.
    if ((mode == 0 || mode == 16) && list) {
        TCADObjektListe boden;
        Grundflaeche->CollectAt(8, rect, x, y, extra, &boden);
        if (!boden.isEmpty())
            list->append(this);
    }
    inherited::CollectAt(mode, rect, x, y, extra, list);
}

void TRaum::Paint(const QRect& rect, Canvas& canvas)
{
    if (!RaeumeSichtbar())
        return;
    ScopedChange details(DetailsWieMarkiert, true);
    const quint8 modus = RaumAnzeigemodus;
    for (TFlaeche* f : FlaechenIn(*this)) {
        const bool wand = f->Typ == ftWand, dach = f->Typ == ftDach;
        if (modus == 0 || modus == 1 || (modus == 3 && wand) || (modus == 4 && dach))
            f->Paint(rect, canvas);
    }
    if (modus != 1) {
        Grundflaeche->Paint(rect, canvas);
        RPunkt mitte;
        Grundflaeche->GetSchwerpunkt(mitte);
        TPunkt ort(mitte, true);
        const QPoint p = ort.ToScreen(rect);
        const QString text = GetBeschriftung();
        // Half the text size is taken off to centre the label: at x = 200 a text 60 wide starts at
        // 170.
        canvas.TextOut(p.x() - canvas.TextWidth(text) / 2, p.y() - canvas.TextHeight(text) / 2, text);
    }
    Kanten->Paint(rect, canvas);
}

// Rebuilds the room's children from the roof above its floor. Copies of the matching roof areas go
// into temp, and the old children are dropped. Each side of the floor is then projected onto each
// roof plane, which gives the walls and also the lines along which the roof is cut. Of the cut
// pieces those over the floor are kept, overlapping walls are merged, and Refresh() numbers the
// result.
void TRaum::BaueRaum()
{
    // The room must already be in the list of a building, so callers add it before this call.
    // Otherwise nothing is changed.
    TDach* gebaeude = gebaeudeVon(*this);
    if (!gebaeude)
        return;
    const double h = gebaeude->Dachgeschosshoehe;
    // Holds copies only, because the cutting below takes the holes out of these areas and the
    // building's own roof must stay whole.
    TDach temp;
    temp.Dachgeschosshoehe = h;
    gebaeude->BerechneSichtschalung();

    // The roof areas over the room: its own, else (as every room made from
    // a section) the building's. The room's old areas give way to the new.
    std::vector<TFlaeche*> kandidaten;
    for (TFlaeche* f : FlaechenIn(*this))
        if (f->Typ == ftDach && f->Count() > 2)
            kandidaten.push_back(f);
    if (kandidaten.empty())
        for (TFlaeche* f : FlaechenIn(*gebaeude))
            if (f->Typ == ftDach && f->Count() > 2)
                kandidaten.push_back(f);
    for (TFlaeche* f : kandidaten)
        if (liegtUeber(*f, *Grundflaeche, h))
            temp.Add(klonVon(*f).release());
    // Must not come earlier: kandidaten may point to the room's own children, which are read up to
    // here and are gone afterwards.
    Clear();

    vereinigeKollineareKanten(*Kanten);

    // Walls under the roof along every side of the floor polygon.
    const std::vector<RPunkt> boden = eckenVon(*Grundflaeche);
    // Collected over all roof areas first, since the second pass cuts each area also by lines
    // found on a neighbour.
    std::vector<std::pair<RPunkt, RPunkt>> schnittkanten;
    for (TFlaeche* dach : FlaechenIn(temp)) {
        REbene ebene;
        dach->GetEbene(ebene);
        if (ebene.Typ == etWrong)
            continue;
        for (size_t i = 0; i < boden.size(); ++i) {
            // One side of the floor from c to n. The verticals through both corners meet the roof
            // plane in a and b, so a-b is the line where a wall on this side would touch the
            // plane, at first without regard to the area's outline.
            const RPunkt c = boden[i], n = boden[(i + 1) % boden.size()];
            RPunkt a, b;
            if (!IntersectGeradeEbene(MakeLotrechteGerade(c), ebene, a)
                || !IntersectGeradeEbene(MakeLotrechteGerade(n), ebene, b) || IsSamePunkt(a, b))
                continue;
            std::vector<RPunkt> rand;
            dach->SchnittpunkteMitGerade(rand, CalcGerade(a, b), false);
            const bool aInnen = dach->PunktInFlaeche(a, false), bInnen = dach->PunktInFlaeche(b, false);
            if (rand.size() < 2 && !aInnen && !bInnen)
                continue;
            // The line is split where it crosses the outline, and each stretch is tested by its
            // midpoint. For a side from x = 0 to 10 under a roof from 4 to 12 the points are 0, 4
            // and 10: the stretch 0-4 falls away, and 4-10 gets a wall.
            std::vector<RPunkt> punkte{a, b};
            for (const RPunkt& p : rand)
                if (IsPunktAufStrecke(p, a, b))
                    punkte.push_back(p);
            sortiere(punkte);
            for (size_t k = 0; k + 1 < punkte.size(); ++k) {
                RPunkt p = punkte[k], q = punkte[k + 1];
                if (IsSamePunkt(p, q) || !dach->PunktInFlaeche(CalcMitte(p, q), false))
                    continue;
                schnittkanten.emplace_back(p, q);
                // Sorting went by coordinates and may have turned the direction round. For a side
                // from x = 10 to 0 it gives p = 0 and q = 10; the swap puts the point nearer to a
                // first again, so all walls follow the direction of the floor polygon.
                if (CalcAbstand(a, q) < CalcAbstand(a, p))
                    std::swap(p, q);
                const double z = c.Z;
                // The wall stands on the floor corner's height and ends at the roof: foot below p,
                // p, q, foot below q. Its top may slope, as p and q keep their own heights.
                const std::vector<RPunkt> ecken{aufHoehe(p, z), p, q, aufHoehe(q, z)};
                std::unique_ptr<TFlaeche> wand = CreateFromArray(ecken, ftWand, itNone, 0);
                wand->CalcLage(false);
                Add(wand.release());
            }
        }
    }

    // The roof pieces over the floor polygon.
    for (TFlaeche* dach : FlaechenIn(temp)) {
        TCADBase kanten;
        for (const auto& [p, q] : schnittkanten)
            if (dach->PunktInFlaeche(p, false) && dach->PunktInFlaeche(q, false))
                kanten.Add(schnittkante(dach, p, q).release());
        std::vector<std::unique_ptr<TFlaeche>> fehl;
        // The holes are taken out before the cut and handed to the pieces afterwards. Extract()
        // shortens the list in every round, so the loop ends even when the cast fails.
        while (dach->Fehlflaechen->Count() > 0)
            if (auto* f = dynamic_cast<TFlaeche*>(dach->Fehlflaechen->Extract(0)))
                fehl.emplace_back(f);
        std::unique_ptr<TCADBase> stuecke;
        if (kanten.Count() > 0) {
            try {
                stuecke = dach->SchneideMit(&kanten);
            } catch (const std::exception& e) {
                WriteLog(Format(QStringLiteral("Dachraum: Dachfläche nicht geteilt: %s"), {QString::fromUtf8(e.what())}),
                         llWarnung);
            }
        }
        // Without lines, or after a failed cut, the area goes on in one piece, so the room does
        // not lose its roof there.
        if (!stuecke) {
            stuecke = std::make_unique<TCADBase>();
            stuecke->Add(klonVon(*dach).release());
        }
        const std::vector<TFlaeche*> teile = FlaechenIn(*stuecke);
        for (std::unique_ptr<TFlaeche>& f : fehl)
            for (TFlaeche* teil : teile)
                if (teil->Fehlflaechen->Count() == 0 && teil->EnthaeltAlle(*f)) {
                    // The break is needed: release() leaves f empty, and the next round would
                    // dereference it. A hole that finds no piece is freed together with fehl.
                    teil->Fehlflaechen->Add(f.release());
                    break;
                }
        for (TFlaeche* teil : teile) {
            if (teil->Typ != ftDach || !teil->GetOption0())
                continue;
            // An inner point is tested because corners can lie on the cut line, which the pieces
            // on both sides share. Lowered to the floor height, it tells whether the piece is
            // above this room.
            const RPunkt innen = teil->GetInnenpunkt();
            if (Grundflaeche->PunktInFlaeche(aufHoehe(innen, Fussbodenhoehe), true))
                Add(klonVon(*teil).release());
        }
    }

    // Walls of one plane that overlap become one.
    for (TFlaeche* a : FlaechenIn(*this))
        for (TFlaeche* b : FlaechenIn(*this)) {
            // Walls without corners have already been absorbed and are passed over.
            if (a == b || a->Typ != ftWand || b->Typ != ftWand || a->Count() == 0 || b->Count() == 0
                || !a->Ueberschneidet(b))
                continue;
            REbene ea, eb;
            a->GetEbene(ea);
            b->GetEbene(eb);
            if (ea.Typ != etWrong && eb.Typ != etWrong && IsSameEbene(ea, eb))
                a->VereinigeMit(*b);
        }
    // Emptied walls are freed only now, since the loops above still hold pointers to them.
    // FlaechenIn() returns a vector of its own, so removing children does not disturb this loop.
    for (TFlaeche* f : FlaechenIn(*this))
        if (f->Count() == 0)
            RemoveAndFree(f);
    Refresh();
}

// --- TRaumliste ------------------------------------------------------------------------------

void TRaumliste::Refresh()
{
    inherited::Refresh();
    // One counter for each use, with room for every value up to rnUnbekannt. Three rooms of the
    // uses A, B, A get the numbers 1, 1, 2, so use and number together name a room in
    // GetBeschriftung().
    std::array<qint32, rnUnbekannt + 1> zaehler{};
    forEachChild([&](TCADBase* c) {
        if (auto* raum = dynamic_cast<TRaum*>(c))
            raum->SetNummer(++zaehler[raum->Raumnutzung]);
    });
}

// Cuts the floors of all rooms along the marked objects. Every room is taken out of the list, then
// either kept or replaced by its parts, and all go back in before the geometry is built. Without a
// project or a marking list nothing is touched.
void TRaumliste::TeileRaeume(double fussbodenhoehe)
{
    if (!AktuellesProjekt || !AktuellesProjekt->Markierte)
        return;
    std::vector<std::pair<RPunkt, RPunkt>> linien;
    TCADBase& markierte = *AktuellesProjekt->Markierte;
    for (int i = 0; i < markierte.Count(); ++i) {
        TCADBase* obj = markierte.Child(i);
        if (auto* k = dynamic_cast<TKante*>(obj)) {
            linien.emplace_back(k->StartPunkt->GetPosition(), k->EndPunkt->GetPosition());
        } else if (auto* l = dynamic_cast<TLinie*>(obj)) {
            if (l->Anfang && l->Ende)
                linien.emplace_back(l->Anfang->GetPosition(), l->Ende->GetPosition());
        } else if (obj) {
            // Any other object counts as the straight line from its first to its last point:
            // points at x = 0, 4 and 9 give a line from 0 to 9.
            std::vector<RPunkt> punkte;
            for (int p = 0; p < obj->Count(); ++p)
                if (auto* punkt = dynamic_cast<TPunkt*>(obj->Child(p)))
                    punkte.push_back(punkt->GetPosition());
            if (punkte.size() >= 2)
                linien.emplace_back(punkte.front(), punkte.back());
        }
    }
    bool geteilt = false;
    std::vector<std::unique_ptr<TRaum>> neu;
    while (Count() > 0) {
        // alt owns the room from here on, so a room that has been replaced is freed at the end of
        // the round.
        std::unique_ptr<TQivPersistent> alt(Extract(0));
        auto* raum = dynamic_cast<TRaum*>(alt.get());
        if (!raum)
            continue;
        // The lines as far as they run inside the floor polygon.
        TCADBase kanten;
        for (const auto& [a, b] : linien)
            for (std::unique_ptr<TSchnittkante>& k : raum->Grundflaeche->GetInnenstrecken(a, b, false))
                kanten.Add(k.release());
        std::unique_ptr<TCADBase> stuecke;
        try {
            stuecke = raum->Grundflaeche->SchneideMit(&kanten);
        } catch (const std::exception& e) {
            WriteLog(Format(QStringLiteral("Dachraum nicht geteilt: %s"), {QString::fromUtf8(e.what())}), llWarnung);
        }
        // After an exception stuecke is still null; the list of parts is then empty, and the room
        // is kept as if no line had met it.
        const std::vector<TFlaeche*> teile = stuecke ? FlaechenIn(*stuecke) : std::vector<TFlaeche*>{};
        // A room the lines do not part stays itself, with its use and what
        // was planned in it.
        if (teile.size() < 2) {
            alt.release();
            neu.emplace_back(raum);
            continue;
        }
        geteilt = true;
        // The parts start as new rooms with empty data, so what was planned here ends with the old
        // room. The call comes while that room still exists.
        if (raum->Daten->Count() > 0 && RaumGeometrieWarnung)
            RaumGeometrieWarnung(*raum);
        for (TFlaeche* teil : teile)
            neu.push_back(TRaum::CreateRaum(*teil, fussbodenhoehe));
    }
    if (geteilt)
        AktuellesProjekt->Markierte->Clear();
    // The rooms go back only after the loop, which runs until the list is empty and would
    // otherwise never end.
    for (std::unique_ptr<TRaum>& r : neu)
        Add(r.release());
    Refresh();
    // BaueRaum() finds the building through the list, so it has to follow Add(). Kept rooms are
    // rebuilt too, from their own roof pieces if they have some; new parts have none and take the
    // building's.
    forEachChild([](TCADBase* c) {
        if (auto* raum = dynamic_cast<TRaum*>(c))
            raum->BaueRaum();
    });
}

// --- rooms from the section ----------------------------------------------------------------

void ErstelleRaeume(TDach& dach)
{
    TRaumliste& liste = *dach.Raumliste;
    REbene ebene;
    // The section is a level plane above the attic floor: a floor at 2.5 and a section height of 1
    // put it at 3.5. The rooms still get 2.5 as their floor height.
    const double h = dach.Dachgeschosshoehe + dach.Raumschnitthoehe;
    CalcEbene({0, 0, h}, {0, 1, h}, {1, 1, h}, ebene);
    std::unique_ptr<TCADBase> polygone = dach.Schnitt(ebene);
    if (!polygone)
        return;
    std::vector<std::unique_ptr<TFlaeche>> flaechen;
    for (int i = 0; i < polygone->Count(); ++i) {
        TCADBase* polygon = polygone->Child(i);
        if (!polygon)
            continue;
        std::vector<RPunkt> ecken;
        // Taking only the start of each edge is enough, as its end is the start of the next: a
        // closed ring of four edges gives four corners, none of them twice.
        for (int k = 0; k < polygon->Count(); ++k)
            if (auto* kante = dynamic_cast<TSchnittkante*>(polygon->Child(k)))
                ecken.push_back(kante->Anfang->GetPosition());
        if (ecken.size() >= 3)
            flaechen.push_back(CreateFromArray(ecken, ftUnbekannt, itNone, 0));
    }
    auto enthaelt = [](TFlaeche& aussen, TFlaeche& innen) {
        for (const RPunkt& p : eckenVon(innen))
            if (!aussen.PunktInFlaeche(p, false))
                return false;
        return true;
    };
    // An outline that lies wholly inside another is a hole in it and not a room. With outline 1
    // inside outline 0, one room with one hole results. The flag also keeps an outline from
    // becoming a hole twice. The hole is added as a copy, so flaechen[k] stays usable for the
    // remaining comparisons.
    std::vector<bool> loch(flaechen.size(), false);
    for (size_t i = 0; i < flaechen.size(); ++i)
        for (size_t k = 0; k < flaechen.size(); ++k) {
            if (i == k || loch[k] || !flaechen[i]->Ueberschneidet(flaechen[k].get()))
                continue;
            if (enthaelt(*flaechen[i], *flaechen[k])) {
                flaechen[i]->Fehlflaechen->Add(klonVon(*flaechen[k]).release());
                loch[k] = true;
            }
        }
    // Rooms already in the list stay; the new ones are added behind them, and the loop below
    // builds the geometry of all.
    for (size_t i = 0; i < flaechen.size(); ++i)
        if (!loch[i])
            liste.Add(TRaum::CreateRaum(*flaechen[i], dach.Dachgeschosshoehe).release());
    liste.Refresh();
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* raum = dynamic_cast<TRaum*>(liste.Child(i)))
            raum->BaueRaum();
}
