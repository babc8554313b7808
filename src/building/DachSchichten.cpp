// The smaller queries and edits of a building: its layer lists, the attic
// floor level, bounds, details and scaling, and the layer solving that adds
// the thickness of the layer build-up to the roof.

#include "building/Dach.h"

#include "building/Dachfenster.h"
#include "cad/Flaeche.h"
#include "datapool/vubSchicht.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>

namespace {

std::vector<RPunkt> eckenVon(const TFlaeche& f)
{
    // Positions are copied by value, so later moves or removals in the area do not change the
    // returned corners. Children for which Punkt(i) gives null are skipped, so the result can be
    // shorter than Count().
    std::vector<RPunkt> ecken;
    for (int i = 0; i < f.Count(); ++i)
        if (TPunkt* p = f.Punkt(i))
            ecken.push_back(p->GetPosition());
    return ecken;
}

// Every corner of the window's area is a corner of the cut-out.
bool istOeffnungVon(TFlaeche& fehl, TFlaeche& fenster)
{
    // An area without children would pass the loop below with nothing to contradict it and match
    // any cut-out, so it is turned away here.
    if (fehl.IstWandfenster() || fenster.Count() == 0)
        return false;
    for (const RPunkt& p : eckenVon(fenster))
        if (!fehl.IstEckpunkt(p))
            return false;
    return true;
}

bool parallel(const RPunkt& a1, const RPunkt& a2, const RPunkt& b1, const RPunkt& b2)
{
    return IsParallelGerade(CalcGerade(a1, a2), CalcGerade(b1, b2));
}

// The faces between a lower area s and the upper area t of the same
// position, walked edge by edge; false when the outlines do not match.
bool seitenflaechen(TFlaeche& s, TFlaeche& t, std::vector<std::unique_ptr<TFlaeche>>& faces)
{
    // i walks S and j walks T. Parallel edges give a four-cornered face and advance both; an edge
    // that only one outline has shrinks to a triangle and advances that outline alone. Example: S
    // has 4 corners and T has 3 because the ridge edge S2-S3 vanished: two quads, then the
    // triangle S3, T2, S2, then the quad S3, S0, T0, T2.
    const std::vector<RPunkt> S = eckenVon(s), T = eckenVon(t);
    const size_t ns = S.size(), nt = T.size();
    if (ns == 0 || nt == 0)
        return false;
    // Side faces take their type and sub-type from the lower area. Faces pushed before a mismatch
    // stay in the list when the function returns false.
    auto neu = [&](std::vector<RPunkt> ecken) {
        faces.push_back(CreateFromArray(ecken, s.Typ, s.UnterTyp, 0));
    };
    size_t i = 0, j = 0;
    while (i < ns) {
        // The outline of T is used up before S: a mismatch.
        if (j >= nt)
            return false;
        const RPunkt& si = S[i];
        const RPunkt& si1 = S[(i + 1) % ns];
        const RPunkt& si2 = S[(i + 2) % ns];
        const RPunkt& tj = T[j];
        const RPunkt& tj1 = T[(j + 1) % nt];
        const RPunkt& tj2 = T[(j + 2) % nt];
        if (parallel(si, si1, tj, tj1)) {
            neu({si, si1, tj1, tj});
            ++i;
            ++j;
        } else if (parallel(si1, si2, tj, tj1)) {
            // The next edge of S matches the current one of T, so the edge si-si1 has no partner
            // above. It closes to the single corner tj, and j stays for the matching edge.
            neu({si1, tj, si});
            ++i;
        } else if (parallel(si, si1, tj1, tj2)) {
            neu({tj, si, tj1});
            ++j;
        } else {
            return false;
        }
    }
    return true;
}

// Whether the plane h bounds the area a at the end of its eaves line (pt1
// toward pt2): the lowest corner of a on h lies furthest along the eaves.
bool begrenztTraufende(const TFlaeche& a, const TFlaeche& h)
{
    // Needs pt1 and pt2 of the area. Example: eaves from x = 0 to x = 10 give d = (10, 0, 0), so
    // corners there score 0 and 100. A plane through x = 10 finds the corner with 100, which none
    // exceeds: true. A plane through x = 0 finds 0, and 100 lies beyond it: false.
    const std::vector<RPunkt> E = eckenVon(a);
    const RPunkt p1 = a.pt1->GetPosition(), p2 = a.pt2->GetPosition();
    const RPunkt d{p2.X - p1.X, p2.Y - p1.Y, p2.Z - p1.Z};
    auto entlang = [&](const RPunkt& p) { return p.X * d.X + p.Y * d.Y + p.Z * d.Z; };
    const RPunkt* auf = nullptr;
    for (const RPunkt& p : E)
        if (h.PunktInEbene(p) && (!auf || p.Z < auf->Z))
            auf = &p;
    if (!auf)
        return false;
    // d is not normalised, so the values compared here grow with the eaves length and 1e-6 is no
    // plain distance.
    for (const RPunkt& p : E)
        if (entlang(p) > entlang(*auf) + 1e-6)
            return false;
    return true;
}

} // namespace

void TDach::BegrenzungsebenenEinsetzen(TCADBase& ebenen, const TCADBase& beiseite)
{
    // Works on clones, so the set-aside list stays as it is. A plane whose GUID is already among
    // the target areas, or with fewer than three corners, is left out. Clones that find no area to
    // follow are destroyed with this vector.
    std::vector<std::unique_ptr<TFlaeche>> offen;
    for (TFlaeche* h : FlaechenIn(beiseite)) {
        bool vorhanden = false;
        for (TFlaeche* f : FlaechenIn(ebenen))
            vorhanden = vorhanden || f->GUID == h->GUID;
        if (!vorhanden && h->Count() >= 3) {
            offen.emplace_back(static_cast<TFlaeche*>(h->Clone()));
            offen.back()->Temp = true;
        }
    }
    // A chain of them (the three sides of a shed) follows one area.
    auto einsetzen = [&] {
        // Returns after each insertion because both lists have changed. The next call starts over
        // and also sees the plane just inserted, which is how a chain can follow on from it.
        for (size_t i = 0; i < offen.size(); ++i)
            for (TFlaeche* a : FlaechenIn(ebenen))
                if (a->Typ == ftDach && a->Count() >= 3 && begrenztTraufende(*a, *offen[i])) {
                    ebenen.Insert(ebenen.IndexOf(a) + 1, offen[i].release());
                    offen.erase(offen.begin() + long(i));
                    return true;
                }
        return false;
    };
    // Each successful call takes one entry out of offen, so the loop ends at the latest when it is
    // empty.
    while (!offen.empty() && einsetzen()) {
    }
}

// --- queries -------------------------------------------------------------------------------

bool TDach::HasRaumfenster()
{
    TRaumliste* raeume = Raumliste.get();
    for (int i = 0; i < raeume->Count(); ++i)
        if (TCADBase* raum = raeume->Child(i))
            for (TFlaeche* f : FlaechenIn(*raum))
                if (f->Fensterkombinationen && f->Fensterkombinationen->Count() > 0)
                    return true;
    return false;
}

TCADBase* TDach::GetAbrissSchichten()
{
    // The building's own list wins as soon as it exists, even when it is empty; the project's list
    // is only the fallback. The result is null when there is neither, and it stays owned by the
    // building or the project.
    if (AbrissSchichten)
        return AbrissSchichten.get();
    return AktuellesProjekt ? AktuellesProjekt->AbrissSchichten.get() : nullptr;
}

TCADBase* TDach::GetNeueindeckungSchichten()
{
    if (NeueindeckungSchichten)
        return NeueindeckungSchichten.get();
    return AktuellesProjekt ? AktuellesProjekt->NeueindeckungSchichten.get() : nullptr;
}

void TDach::GetMinMax(RPunkt& min, RPunkt& max)
{
    inherited::GetMinMax(min, max);
    if (TCADBase* teile = GetDachsystemteile())
        teile->GetMinMax(min, max);
}

void TDach::PaintDetails(const QRect& rect, TDetailKanten& liste)
{
    inherited::PaintDetails(rect, liste);
    if (Teillisten)
        Teillisten->PaintDetails(rect, liste);
}

void TDach::Skalieren(const RPunkt& zentrum, double fx, double fy, double fz)
{
    m_vereinigteFlaechen.clear();
    inherited::Skalieren(zentrum, fx, fy, fz);
    // OriginalFlaechen and Hilfsflaechen must exist here, while the lists below may be null. The
    // originals have to scale along, because intersecting starts from them and would otherwise
    // bring back the old size.
    OriginalFlaechen->Skalieren(zentrum, fx, fy, fz);
    Hilfsflaechen->Skalieren(zentrum, fx, fy, fz);
    if (Grundriss)
        Grundriss->Skalieren(zentrum, fx, fy, fz);
    if (Raumliste)
        Raumliste->Skalieren(zentrum, fx, fy, fz);
    if (Teillisten)
        Teillisten->Skalieren(zentrum, fx, fy, fz);
}

void TDach::Transformieren(const TMatrix4f& m)
{
    m_vereinigteFlaechen.clear();
    inherited::Transformieren(m);
    // The casts give the initialiser list one element type, as the members point to different
    // classes.
    for (TCADBase* liste : {static_cast<TCADBase*>(OriginalFlaechen.get()), static_cast<TCADBase*>(RefPoint.get()),
                            static_cast<TCADBase*>(Umriss.get()), static_cast<TCADBase*>(Grundriss.get()),
                            static_cast<TCADBase*>(Raumliste.get()), static_cast<TCADBase*>(Teillisten.get())})
        if (liste)
            liste->Transformieren(m);
}

// --- attic floor level ---------------------------------------------------------------------

void TDach::SetDachgeschosshoehe(double wert)
{
    if (wert == Dachgeschosshoehe)
        return;
    // A new level discards all rooms, so what their windows left in the building's areas has to go
    // as well. The window areas are collected before Raumliste is cleared, since the pointers lead
    // into the rooms.
    Dachgeschosshoehe = wert;
    // The openings that the rooms' windows made in the building's areas.
    std::vector<TFlaeche*> fensterflaechen;
    for (int r = 0; r < Raumliste->Count(); ++r)
        if (TCADBase* raum = Raumliste->Child(r))
            for (TFlaeche* f : FlaechenIn(*raum))
                if (f->Fensterkombinationen)
                    for (int k = 0; k < f->Fensterkombinationen->Count(); ++k)
                        if (TCADBase* kombination = f->Fensterkombinationen->Child(k))
                            for (TFlaeche* a : FlaechenIn(*kombination))
                                fensterflaechen.push_back(a);
    const std::vector<TFlaeche*> flaechen = FlaechenIn(*this);
    for (TFlaeche* fenster : fensterflaechen)
        for (TFlaeche* f : flaechen)
            for (TFlaeche* fehl : FlaechenIn(*f->Fehlflaechen))
                if (istOeffnungVon(*fehl, *fenster))
                    f->Fehlflaechen->RemoveAndFree(fehl);
    // Runs backwards because removing a child shifts the ones after it.
    for (TFlaeche* f : flaechen)
        for (int i = f->Count() - 1; i >= 0; --i)
            if (auto* p = dynamic_cast<TPunkt*>(f->Child(i)); p && p->IsTemp())
                f->RemoveAndFree(p);
    Raumliste->Clear();
    SetModified(true);
}

// --- layer solving -------------------------------------------------------------------------

RPunkt TDach::Schichtversatz(const TFlaeche& f, double t)
{
    // The thickness t is in hundredths of the coordinate unit. Kind 0 lifts vertically, far enough
    // that the distance square to the roof plane is t / 100: t = 20 at 60 degrees gives 0.2 / 0.5
    // = 0.4. Alpha must stay below 90 degrees, where the cosine reaches zero.
    switch (f.VersatzArt) {
    case 0:
        return {0, 0, (t / 100) / std::cos(DegToRad(f.Alpha))};
    case 1:
    case 2: {
        // Turns a vertical vector of length t / 100 about the eaves direction by VersatzWinkel
        // (Rodrigues' rotation), so the length does not depend on the slope. With t = 20 and eaves
        // along +X, 0 degrees gives (0, 0, 0.2) and 90 degrees gives about (0, -0.2, 0).
        TVector3f d = MakeVector3f(float(f.pt2->X - f.pt1->X), float(f.pt2->Y - f.pt1->Y), float(f.pt2->Z - f.pt1->Z));
        NormalizeVector3f(d);
        const float phi = DegToRadF(float(f.VersatzWinkel));
        const float c = std::cos(phi), s = std::sin(phi);
        const float m = float(t / 100);
        return {m * (d.x * d.z * (1 - c) + d.y * s), m * (d.y * d.z * (1 - c) - d.x * s),
                m * (d.z * d.z * (1 - c) + c)};
    }
    default:
        return {};
    }
}

TCADBase* TDach::GetStandardFlaechenListe()
{
    // An empty list triggers the solving, so this query can change the building's areas and can
    // throw. It returns null when the building has no such list.
    TCADBase* liste = GetTeilliste(tlStandardflaechen);
    if (!liste || liste->Count() == 0)
        Schichtausmittlung();
    return GetTeilliste(tlStandardflaechen);
}

// The present areas are parked in a local list, the raised roof is built in the emptied building,
// and then the lower areas return and side faces close the gap between both. The list
// tlStandardflaechen keeps clones of what was added, which the next run uses to remove it.
void TDach::Schichtausmittlung()
{
    TCADBase* standard = GetTeilliste(tlStandardflaechen);
    if (!standard)
        return;
    // What the last run added comes out again (its copies carry the GUIDs).
    for (TFlaeche* alt : FlaechenIn(*standard))
        for (TFlaeche* f : FlaechenIn(*this))
            if (f->GUID == alt->GUID)
                RemoveAndFree(f);
    // Cleared only now, because the loop above needs its GUIDs.
    standard->Clear();

    // The real originals wait here while a fresh list is filled from the present areas, which must
    // still be children at that moment. Both the failure path and the end put them back.
    std::unique_ptr<TCADBase> originale = std::move(OriginalFlaechen);
    OriginalFlaechen = std::make_unique<TCADBase>();
    SaveOriginalFlaechen();
    TCADBase unten;
    while (Count() > 0)
        if (TQivPersistent* kind = Extract(0))
            unten.Add(kind);

    // A roof area's thickness; without an area the building's.
    auto staerke = [&](TFlaeche* f) {
        // A sum of 0 counts as not given and is replaced, so the upper faces do not fall onto the
        // lower ones.
        const double t = f ? f->GetSchichtstaerke(this) : SchichtstaerkeSumme(GetNeueindeckungSchichten());
        return t == 0 ? SchichtstaerkeOhneAngabe : t;
    };
    // A face of a build anew takes the layers and offset of the lower face
    // of its name; the unnamed ones go by their order.
    std::vector<TFlaeche*> unbenannt;
    for (TFlaeche* f : FlaechenIn(unten))
        if (f->Typ == ftDach && f->Name.isEmpty())
            unbenannt.push_back(f);
    size_t naechsteUnbenannte = 0;
    // Unnamed faces are matched by a running counter, so the order in which the builder asks
    // matters. Without a match the face keeps its own offset kind and gets the building's
    // thickness.
    const THebung hebung = [&](TFlaeche& neu) {
        TFlaeche* vorbild = nullptr;
        if (neu.Name.isEmpty()) {
            if (naechsteUnbenannte < unbenannt.size())
                vorbild = unbenannt[naechsteUnbenannte++];
        } else {
            for (TFlaeche* f : FlaechenIn(unten))
                if (!vorbild && f->Typ == ftDach && f->Name == neu.Name)
                    vorbild = f;
        }
        if (vorbild) {
            neu.VersatzArt = vorbild->VersatzArt;
            neu.VersatzWinkel = vorbild->VersatzWinkel;
        }
        return Schichtversatz(neu, staerke(vorbild));
    };
    // Only roof areas are raised; the others are cloned in place. The bounding planes go in after
    // the raising, because their position is tested against the raised eaves.
    auto anheben = [&] {
        auto angehoben = std::make_unique<TCADBase>();
        for (TFlaeche* f : FlaechenIn(*OriginalFlaechen)) {
            std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(f->Clone()));
            if (f->Typ == ftDach)
                kopie->VerschiebenVektor(Schichtversatz(*f, staerke(f)));
            angehoben->Add(kopie.release());
        }
        BegrenzungsebenenEinsetzen(*angehoben, *Hilfsflaechen);
        OriginalFlaechen = std::move(angehoben);
    };

    auto zurueck = [&] {
        // Clears whatever the failed build left before the lower areas return in their old order.
        // Without this step they would be destroyed together with the local list.
        Clear();
        while (unten.Count() > 0)
            Add(unten.Extract(0));
        OriginalFlaechen = std::move(originale);
    };
    std::unique_ptr<TCADBase> beiseite = std::make_unique<TCADBase>();
    KloneListe(*beiseite, *Hilfsflaechen);
    try {
        // The raised planes are intersected as any building's: a kind that
        // builds itself anew from its values builds with raised planes.
        if (!SchichtenAufbauen(hebung)) {
            anheben();
            // The qualified call pins TDach's own intersection, whatever a derived kind may
            // override.
            TDach::Ausmitteln();
        }
    } catch (const Exception& e) {
        zurueck();
        Hilfsflaechen = std::move(beiseite);
        QString name;
        GetName(name);
        throw Exception(Format(Translate(QStringLiteral(
                                   "Die Schichtausmittlung von \"%s\" ist nicht möglich, das Gebäude bleibt, wie es "
                                   "war: %s")),
                               {name, e.Message()}));
    } catch (...) {
        zurueck();
        Hilfsflaechen = std::move(beiseite);
        throw;
    }
    // The set-aside planes belong to the lower roof.
    Hilfsflaechen = std::move(beiseite);
    for (TFlaeche* f : FlaechenIn(*this))
        if (f->Typ == ftWand)
            RemoveAndFree(f);
    // The upper faces are new areas, also for the next run's removal.
    const std::vector<TFlaeche*> oben = FlaechenIn(*this);
    // Has to happen before the clones for the standard list are made below, as these must carry
    // the same GUIDs as the areas they stand for.
    for (TFlaeche* f : oben)
        CreateGUIDCompat(f->GUID);

    std::vector<TFlaeche*> S;
    for (TFlaeche* f : FlaechenIn(unten))
        if (f->Typ != ftWand)
            S.push_back(f);
    std::vector<std::unique_ptr<TFlaeche>> seiten;
    // Lower and upper areas are paired by position alone, so the counts must agree. Otherwise no
    // side faces are made, but the upper areas are still added.
    if (S.size() == oben.size()) {
        for (size_t i = 0; i < S.size(); ++i) {
            // A pair with different slope or direction is skipped and the next one is tried,
            // whereas an outline mismatch ends the pairing. Faces collected until then are still
            // used.
            if (!IsEqual(S[i]->Alpha, oben[i]->Alpha) || !IsEqual(S[i]->Gamma, oben[i]->Gamma))
                continue;
            if (!seitenflaechen(*S[i], *oben[i], seiten))
                break;
        }
    } else {
        JournalShowMessage(Translate(QStringLiteral("Geht nicht")));
    }

    while (unten.Count() > 0)
        Add(unten.Extract(0));
    for (std::unique_ptr<TFlaeche>& f : seiten) {
        // The clone goes to the list and the face itself to the building, so each has its own
        // object to free.
        standard->Add(f->Clone());
        Add(f.release());
    }
    for (TFlaeche* f : oben)
        standard->Add(f->Clone());
    // Drops the raised planes, so the next run starts from the lower roof again and thicknesses do
    // not add up.
    OriginalFlaechen = std::move(originale);
}
