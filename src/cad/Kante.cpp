/*
 * Keeps the edges of roofs and walls as owned copies of two corner points plus bare pointers to at
 * most two areas, and sorts them into one list per edge type. The type of an edge lives in its
 * start point, so a change of type also means a change of list. Edges come in either directly as
 * objects or first as light drafts, which are merged before objects are made from them. Both ways
 * share one merge, which joins edges on a common line so that the survivor knows the areas on both
 * sides; the sort before it decides which edge survives. A type chosen in the menu is written to
 * the edge, to the matching corners of its areas and to the project's list of manual types.
 */
#include "cad/Kante.h"

#include "building/Dach.h"
#include "cad/Boxraster.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/TypInfoListe.h"
#include "cad/dachortaliase.h"
#include "foundation/GuidCompat.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/Quicksort.h"
#include "foundation/XmlHelpers.h"
#include "project/Projekt.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

QIV_DEFINE_CLASS(TKante);
QIV_DEFINE_CLASS(TKantenTypInfo);
QIV_DEFINE_CLASS(TKantenListe);

namespace {

// Null gives null, so an edge built without ends stays without them. The caller owns the copy:
// moving an end of an edge leaves the area's corner where it was.
std::unique_ptr<TPunkt> clonePunkt(TPunkt* p)
{
    return std::unique_ptr<TPunkt>(p ? dynamic_cast<TPunkt*>(p->Clone()) : nullptr);
}

// An end of an edge in a stream: a point or a point's descendant, nothing else.
std::unique_ptr<TPunkt> lesePunkt(TQivWriteReader& reader)
{
    // The object is owned while its class is still in doubt, so the throw below frees it.
    std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
    auto* punkt = dynamic_cast<TPunkt*>(objekt.get());
    if (!punkt)
        throw EInvalidCast(Translate(QStringLiteral("Ungültige Typumwandlung")));
    // Ownership changes hands only after the cast has succeeded; released earlier, a foreign
    // object would leak on the throw.
    objekt.release();
    return std::unique_ptr<TPunkt>(punkt);
}

QString xmlZahl(double wert)
{
    return Format(QStringLiteral("%g"), {wert});
}

QString flagText(bool wert)
{
    return Format(QStringLiteral("%d"), {wert ? 1 : 0});
}

// The edge types that mean walls: picked only while wall edges are pickable.
bool istWandkante(TKantentyp typ)
{
    return typ == ktWandVerb || typ == ktWand || typ == ktWandabschlussoben;
}

// One row of the table: an automatic type and the types offered in its place. The relation is not
// symmetric: ktFensterLinks offers ktOrtRechts, but the row of ktOrtRechts does not offer
// ktFensterLinks.
struct AlternativenZeile {
    TKantentyp typ;
    std::initializer_list<TKantentyp> weitere;
};

// The rows with members besides the two transition types.
const AlternativenZeile alternativenZeilen[] = {
    {ktTraufe, {ktMansardKnick, ktBruch, ktLagerkehle, ktSteigTraufeLinks, ktSteigTraufeRechts}},
    {ktPult, {ktFirst, ktGrat, ktWandanschlussFirst, ktSteigPultLinks, ktSteigPultRechts}},
    {ktOrtLinks, {ktWandanschlussLinks, ktSteigOrtLinks}},
    {ktOrtRechts, {ktWandanschlussRechts, ktSteigOrtRechts}},
    {ktFirst, {ktPult, ktGrat, ktMansardKnick, ktBruch, ktWandanschlussFirst}},
    {ktGrat, {ktPult, ktFirst, ktMansardKnick, ktSteigPultLinks, ktSteigPultRechts, ktKegelknick}},
    {ktKehle, {ktBruch, ktBruchSchraegLinks, ktBruchSchraegRechts, ktWandkehleLinks, ktWandKehleRechts}},
    {ktMansardKnick,
     {ktTraufe, ktPult, ktFirst, ktBruch, ktBruchSchraegLinks, ktBruchSchraegRechts, ktSteigPultLinks,
      ktSteigPultRechts}},
    {ktBruch, {ktMansardKnick, ktLagerkehle}},
    {ktLagerkehle, {ktTraufe, ktMansardKnick, ktBruch, ktSteigTraufeLinks, ktSteigTraufeRechts}},
    {ktWandanschlussLinks, {ktOrtLinks, ktWandanschlussschraegLinks, ktWandkehleLinks}},
    {ktWandanschlussRechts, {ktOrtRechts, ktWandAnschlussSchraegRechts, ktWandKehleRechts}},
    {ktWandanschlussFirst, {ktPult, ktFirst}},
    {ktWandanschlussschraegLinks, {ktSteigTraufeLinks, ktSteigOrtLinks, ktWandkehleLinks}},
    {ktWandAnschlussSchraegRechts, {ktSteigTraufeRechts, ktSteigOrtRechts, ktWandKehleRechts}},
    {ktBruchSchraegLinks, {ktKehle, ktSteigOrtLinks, ktWandkehleLinks}},
    {ktBruchSchraegRechts, {ktKehle, ktSteigOrtRechts, ktWandKehleRechts}},
    {ktFensterLinks, {ktOrtRechts}},
    {ktFensterRechts, {ktOrtLinks}},
    {ktFensterOben, {ktTraufe, ktWandanschlussFirst}},
    {ktFensterUnten, {ktPult, ktLagerkehle}},
    {ktSteigTraufeLinks, {ktTraufe, ktSteigOrtLinks}},
    {ktSteigTraufeRechts, {ktTraufe, ktSteigOrtRechts}},
    {ktSteigOrtLinks, {ktOrtLinks, ktWandanschlussschraegLinks, ktSteigTraufeLinks, ktWandkehleLinks}},
    {ktSteigOrtRechts, {ktOrtRechts, ktWandAnschlussSchraegRechts, ktSteigTraufeRechts, ktWandKehleRechts}},
    {ktSteigPultLinks, {ktPult, ktWandanschlussschraegLinks, ktWandkehleLinks}},
    {ktSteigPultRechts, {ktPult, ktWandAnschlussSchraegRechts, ktWandKehleRechts}},
    {ktInnenOrtLinks, {ktOrtLinks, ktGrat, ktKehle, ktBruchSchraegLinks, ktSteigPultLinks}},
    {ktInnenortRechts, {ktOrtRechts, ktGrat, ktKehle, ktBruchSchraegRechts, ktSteigPultRechts}},
    {ktWandkehleLinks, {ktWandanschlussschraegLinks}},
    {ktWandKehleRechts, {ktWandAnschlussSchraegRechts}},
    {ktSteigMansardKnickLinks, {ktMansardKnick, ktBruchSchraegLinks}},
    {ktSteigMansardKnickRechts, {ktMansardKnick, ktBruchSchraegRechts}},
    {ktKegelknick, {ktGrat}},
};

// Gives each type the two transition types first and then adds its row. ktBruch thus ends with
// four alternatives: ktMansardKnick, ktLagerkehle and both transitions. A type without a row keeps
// just the transitions.
std::array<TKantentypMenge, KantentypAnzahl> baueAlternativen()
{
    std::array<TKantentypMenge, KantentypAnzahl> tabelle{};
    for (auto& zeile : tabelle) {
        zeile.set(ktUebergang_Bestand);
        zeile.set(ktUebergang_Steildach);
    }
    // No type is its own alternative. The menu lists the automatic type by itself at the top, so
    // it would otherwise show up twice.
    tabelle[ktUebergang_Bestand].reset(ktUebergang_Bestand);
    tabelle[ktUebergang_Steildach].reset(ktUebergang_Steildach);
    for (const AlternativenZeile& zeile : alternativenZeilen)
        for (TKantentyp t : zeile.weitere)
            tabelle[zeile.typ].set(t);
    return tabelle;
}

// The Z, X, Y order of the start points, each rounded to four places.
using Startschluessel = std::array<double, 3>;

// Rounding makes nearly equal heights count as one, so that X and then Y decide between them: Z
// values of 3.00001 and 3.00002 both become 3.0000. Without it, numerical noise in Z would settle
// the order and with it the outcome of the merge.
Startschluessel startschluessel(const RPunkt& p)
{
    return {Round4(p.Z), Round4(p.X), Round4(p.Y)};
}

int vergleicheStart(const Startschluessel& a, const Startschluessel& b)
{
    // The first coordinate that differs decides. Keys equal in all three give 0, and their order
    // is then left to the sort.
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] < b[i])
            return -1;
        if (a[i] > b[i])
            return 1;
    }
    return 0;
}

// The candidate farthest from `von`; ties keep the earlier one.
RPunkt amWeitesten(const RPunkt& von, std::initializer_list<RPunkt> kandidaten)
{
    RPunkt best = *kandidaten.begin();
    // Below any distance, so the first candidate is taken even when it coincides with `von`.
    double weit = -1;
    for (const RPunkt& k : kandidaten)
        if (const double d = CalcAbstand(von, k); d > weit) {
            weit = d;
            best = k;
        }
    return best;
}

using Strecke = TKantenEntwuerfe::Entwurf;

// The two edges lie on one line and touch, overlap or coincide.
bool beruehrenSich(const Strecke& p, const Strecke& q)
{
    // Both directions are needed. With p from 2 to 3 and q from 0 to 5 on one line, no end of q
    // lies within p; only the tests of p's ends against q find the overlap. The comparisons of the
    // ends catch edges that merely meet in a corner.
    return IsPunktZwischen(q.s, p.s, p.e) || IsPunktZwischen(q.e, p.s, p.e) || IsPunktZwischen(p.s, q.s, q.e)
           || IsPunktZwischen(p.e, q.s, q.e) || IsSamePunkt(q.s, p.s) || IsSamePunkt(q.s, p.e)
           || IsSamePunkt(q.e, p.s) || IsSamePunkt(q.e, p.e);
}

// The boxes of the two edges, widened by a margin far beyond the 0.1 mm
// of the corner and line tests, do not meet: then no end of one is at or
// between the ends of the other.
bool weitAuseinander(const Strecke& p, const Strecke& q)
{
    // A gap on one axis is enough to part the boxes. The margin grows with the coordinates to
    // cover their rounding: values up to 1000 give 0.01 + 0.001 = 0.011.
    auto getrennt = [](double a1, double a2, double b1, double b2) {
        const double rand = 0.01 + 1e-6 * std::max({std::fabs(a1), std::fabs(a2), std::fabs(b1), std::fabs(b2)});
        return std::min(a1, a2) > std::max(b1, b2) + rand || std::min(b1, b2) > std::max(a1, a2) + rand;
    };
    return getrennt(p.s.X, p.e.X, q.s.X, q.e.X) || getrennt(p.s.Y, p.e.Y, q.s.Y, q.e.Y)
           || getrennt(p.s.Z, p.e.Z, q.s.Z, q.e.Z);
}

// Not symmetric: q must still lack a second area, while p may already have one and go on taking
// edges in. The cheap test of the area stands first, before any line is calculated.
bool vereinbar(const Strecke& p, const Strecke& q)
{
    return !q.f2 && IsSameGerade(CalcGerade(p.s, p.e), CalcGerade(q.s, q.e)) && beruehrenSich(p, q);
}

// p takes q in: its ends become the two farthest apart of the four.
void nimmAuf(Strecke& p, const Strecke& q)
{
    // For points on one line, the farthest from any of them is an extreme, and the farthest from
    // that one is the other extreme. With p from 0 to 4 and q from 3 to 10, a becomes 10 and b
    // becomes 0. The result runs from 10 to 0, so p may come out turned round.
    const RPunkt a = amWeitesten(p.s, {p.e, q.s, q.e});
    const RPunkt b = amWeitesten(a, {p.s, p.e, q.s, q.e});
    p.s = a;
    p.e = b;
    // Tells the callers to write the new ends into the edge object; an edge that took nothing in
    // keeps its points untouched.
    p.gewachsen = true;
    // A piece from p's own first area only lengthens p. A piece from another area supplies the
    // second area, and the last such piece taken in stands.
    if (q.f1 != p.f1)
        p.f2 = q.f1;
}

// Every edge, in list order, takes in the later edges it meets on its line,
// growing as it goes. The plan grid hands each edge only the later edges near
// its present box; after every take-in the box has grown and the search goes
// on behind the edge just taken, so the same edges are taken in the same
// order as by a pass over all of them.
void vereinigeMitRaster(std::vector<Strecke>& kanten)
{
    const int n = int(kanten.size());
    // Boxes and edges share their indices, so each edge gets a box, even an empty one.
    std::vector<TBoxraster::Box> boxen(static_cast<size_t>(n));
    double groesste = 0;
    auto boxVon = [](const Strecke& k) {
        return TBoxraster::Box::Strecke(k.s.X, k.s.Y, k.e.X, k.e.Y);
    };
    for (int i = 0; i < n; ++i) {
        const Strecke& k = kanten[size_t(i)];
        if (k.leer) {
            // The edge has no position to give; NaN meets no comparison. The loop below asks for
            // `leer` once more before it uses a candidate.
            boxen[size_t(i)].lo[0] = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        boxen[size_t(i)] = boxVon(k);
        // Z counts too, because weitAuseinander scales its margin on that axis as well. Values
        // that are not finite stay out: one infinite coordinate would widen the search for the
        // whole list without limit.
        for (const RPunkt& p : {k.s, k.e})
            for (double v : {p.X, p.Y, p.Z})
                if (std::isfinite(v))
                    groesste = std::max(groesste, std::fabs(v));
    }
    // The grid keeps the boxes from before the merge. That suffices: a grown p searches with its
    // present box, and edges already taken in are recognised by `weg`.
    const TBoxraster raster(boxen);
    // Beyond the margin of weitAuseinander for any pair of this list.
    const double rand = 0.011 + 2e-6 * groesste;
    std::vector<int> kandidaten;
    for (int i = 0; i < n; ++i) {
        Strecke& p = kanten[size_t(i)];
        if (p.leer || p.weg)
            continue;
        // The last edge p has dealt with. Starting at i limits p to later edges, since the earlier
        // ones have had their own turn.
        int zuletzt = i;
        // Each take-in starts another search with the larger box; the loop ends with the first
        // search that takes nothing.
        for (bool gewachsen = true; gewachsen;) {
            gewachsen = false;
            TBoxraster::Box b = boxVon(p);
            b.lo[0] -= rand;
            b.lo[1] -= rand;
            b.hi[0] += rand;
            b.hi[1] += rand;
            // The loop below needs the candidates in ascending order of index: `zuletzt` skips
            // everything up to the last one tried, so an edge delivered out of order would be
            // lost.
            raster.kandidaten(b, kandidaten);
            for (int j : kandidaten) {
                Strecke& q = kanten[size_t(j)];
                if (j <= zuletzt || q.weg)
                    continue;
                // Noted before the tests, so a rejected edge is not tried again after p has grown.
                // If p refuses edge 3 and takes edge 5, the next search goes on from 6, just as
                // the plain pass would, which also tries each later edge once.
                zuletzt = j;
                if (q.leer || weitAuseinander(p, q) || !vereinbar(p, q))
                    continue;
                nimmAuf(p, q);
                q.weg = true;
                gewachsen = true;
                // The remaining candidates were found for the old box and may lack edges that the
                // grown one reaches.
                break;
            }
        }
    }
}

// The edges of one type in list order, already in the merge's order.
void vereinigeTyp(std::vector<Strecke>& kanten)
{
    // The switch chooses the way, not the result: both ways have to take the same edges in the
    // same order.
    if (BoxVorauswahl) {
        vereinigeMitRaster(kanten);
        return;
    }
    for (size_t i = 0; i < kanten.size(); ++i) {
        Strecke& p = kanten[i];
        if (p.leer || p.weg)
            continue;
        // Each q is tested against p as it has grown so far, so a chain of touching pieces closes
        // up in one pass if the list order allows it. Edges taken in are only marked, which keeps
        // the indices valid for the callers.
        for (size_t j = i + 1; j < kanten.size(); ++j)
            if (Strecke& q = kanten[j]; !q.leer && !q.weg && vereinbar(p, q)) {
                nimmAuf(p, q);
                q.weg = true;
            }
    }
}

} // namespace

// --- TKante -----------------------------------------------------------------------------

TKante::TKante() = default;

// Both ends are cloned, while the areas are only referred to and must outlive their use here. The
// edge type needs no argument, as it arrives with the copy of the start point.
TKante::TKante(TPunkt* start, TPunkt* ende, TFlaeche* flaeche1, TFlaeche* flaeche2)
    : StartPunkt(clonePunkt(start)), EndPunkt(clonePunkt(ende)), Flaeche1(flaeche1), Flaeche2(flaeche2)
{
}

TKante::~TKante()
{
    // The areas belong to their buildings.
    Flaeche1 = nullptr;
    Flaeche2 = nullptr;
}

// The effective type, as the start point gives it; an edge without a start point counts as
// ktUnbekannt.
TKantentyp TKante::GetKantentyp() const
{
    return StartPunkt ? StartPunkt->GetKantentyp() : ktUnbekannt;
}

// Sets the automatic type. A choice by the user goes through SetKantentypManuell, which also moves
// the edge to its new list. Without a start point nothing happens.
void TKante::SetKantentyp(TKantentyp typ)
{
    if (StartPunkt)
        StartPunkt->SetAutoKantentyp(typ);
}

// Null means that the position is at neither end, or that the opposite end is missing. The start
// is asked first, so if both ends match, the end point is returned. The point stays owned by the
// edge.
TPunkt* TKante::GetAnderenPunkt(const RPunkt& position) const
{
    if (StartPunkt && StartPunkt->IsAt(position))
        return EndPunkt.get();
    if (EndPunkt && EndPunkt->IsAt(position))
        return StartPunkt.get();
    return nullptr;
}

bool TKante::EnthaeltPunkt(const RPunkt& position) const
{
    if (!StartPunkt || !EndPunkt)
        return false;
    // The ends are compared on their own, so a position that coincides with a corner within the
    // tolerance counts even if it lies slightly past the end.
    const RPunkt s = StartPunkt->GetPosition(), e = EndPunkt->GetPosition();
    return IsSamePunkt(position, s) || IsSamePunkt(position, e) || IsPunktZwischen(position, s, e);
}

// Delivers the line through the argument and the length as the result. Without both ends the line
// is marked gtWrong and the length is 0, so callers must look at the kind before using the line.
double TKante::GetGerade(RRaumgerade& gerade) const
{
    if (!StartPunkt || !EndPunkt) {
        gerade = RRaumgerade{};
        gerade.Typ = gtWrong;
        return 0;
    }
    gerade = CalcGerade(StartPunkt->GetPosition(), EndPunkt->GetPosition());
    return Laenge();
}

double TKante::Laenge() const
{
    return StartPunkt && EndPunkt ? CalcAbstand(StartPunkt->GetPosition(), EndPunkt->GetPosition()) : 0.0;
}

RPunkt TKante::GetMitte() const
{
    return StartPunkt && EndPunkt ? StartPunkt->GetMitte(EndPunkt.get()) : RPunkt{};
}

// The angle of the edge in the area laid flat, in degrees from 0 up to but not including 180. 1
// selects the first area, any other value the second. A missing area, end or corner also gives 0,
// which cannot be told from a truly level edge.
double TKante::GetWinkelInFlaeche(int which)
{
    TFlaeche* flaeche = which == 1 ? Flaeche1 : Flaeche2;
    if (!flaeche || !StartPunkt || !EndPunkt)
        return 0;
    // Laying flat moves the points, so it is done to a copy and the project's area keeps its
    // place.
    std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(flaeche->Clone()));
    // The corner has to be found before the copy is laid flat: the midpoint is a position in space
    // and would no longer match afterwards.
    TPunkt* c = kopie->FindKantenstartBei(GetMitte());
    if (!c)
        return 0;
    auto* d = dynamic_cast<TPunkt*>(kopie->GetNext(c));
    if (!d)
        return 0;
    RPunkt versatz;
    kopie->FlachlegenKopie(versatz);
    // The line is built from the lower to the upper corner, so the direction in which the area
    // runs round its edges has no influence.
    const bool dUnten = d->Y < c->Y;
    const RRaumgerade g = CalcGerade((dUnten ? d : c)->GetPosition(), (dUnten ? c : d)->GetPosition());
    if (g.Typ == gtX)
        return 0;
    if (g.Typ == gtY)
        return 90;
    // The arctangent lies between -90 and 90, and negative angles are turned by 180 degrees. A
    // slope of -1 gives -45 and so 135.
    double winkel = RadToDeg(std::atan(g.DyDx));
    if (winkel < 0)
        winkel += 180;
    return winkel;
}

void TKante::PunktAnBildschirmPos(RPunkt& result, const QRect& rect, int x, int y)
{
    // Also the answer when an end is missing, so (0, 0, 0) does not prove a hit at the origin.
    result = {0, 0, 0};
    if (StartPunkt && EndPunkt)
        result = PunktAnBildschirmStrecke(*StartPunkt, *EndPunkt, rect, x, y);
}

void TKante::Load(TQivWriteReader& reader)
{
    inherited::Load(reader);
    // The reads below follow the order in Save: start point, end point, type byte.
    const quint8 v = GetClassVersion(StaticClass);
    StartPunkt = lesePunkt(reader);
    EndPunkt = lesePunkt(reader);
    TKantentyp typ = ktUnbekannt;
    // Version 0 has no type byte. Reading one anyway would swallow the first byte of whatever
    // follows in the stream.
    if (v >= 1) {
        // A byte beyond the edge types (a damaged file) reads as unknown.
        const quint8 b = reader.ReadByte();
        if (b < KantentypAnzahl)
            typ = TKantentyp(b);
    }
    // The stream holds only the effective type, so a type once chosen by hand comes back as the
    // automatic one.
    StartPunkt->SetAutoKantentyp(typ);
    // The areas are not streamed. Until someone sets them, the edge stands alone and a manual type
    // reaches no area's corner.
    Flaeche1 = nullptr;
    Flaeche2 = nullptr;
    // Lets Paint fall back to the colour of the edge type.
    Farbe = clNone;
}

void TKante::Save(TQivWriteReader& writer)
{
    SetClassVersion(StaticClass, ClassVersion);
    inherited::Save(writer);
    writer.WriteObject(StartPunkt.get());
    writer.WriteObject(EndPunkt.get());
    // Load expects this byte last. Anything added to the stream here needs a higher ClassVersion
    // and a matching branch there.
    writer.WriteByte(GetKantentyp());
}

TPopupMenu* TKante::GetPopupMenu()
{
    // The type submenu is added once, when the menu is first made. Adding it on each call would
    // pile up entries and chain the handler to itself.
    if (!PopupMenu) {
        TPopupMenu* menu = inherited::GetPopupMenu();
        // The earlier handler is kept and called first by kantentypPopup; replacing it without
        // that would silence the base's own preparations.
        AltesPopupEreignis = menu->OnPopup;
        KantentypMenuItem = menu->Items.Add(
            TranslateDefault(QStringLiteral("C_TKante.PopupMenu.KantenTyp_T"), QStringLiteral("Kantentyp")));
        menu->OnPopup = [this](TPopupMenu* sender) { kantentypPopup(sender); };
    }
    DeaktiviereLoeschen(PopupMenu.get());
    return PopupMenu.get();
}

void TKante::kantentypPopup(TPopupMenu* sender)
{
    if (AltesPopupEreignis)
        AltesPopupEreignis(sender);
    if (!KantentypMenuItem || !StartPunkt)
        return;
    // The entries are rebuilt at each opening, because type, alternatives and aliases may have
    // changed since the last one.
    KantentypMenuItem->Clear();
    // a is the type found automatically, k the one in force; they differ after a manual choice.
    const TKantentyp a = StartPunkt->AutoKantentyp;
    const TKantentyp k = GetKantentyp();
    const TKantentypMenge& alternativen = KantentypAlternativen(a);
    addKantentypItem(a, true, k);
    // A type picked from the free choice may be missing from the alternatives and still has to
    // appear with its check mark. With ktTraufe as automatic type and ktKehle chosen, the menu
    // shows ktTraufe, ktKehle and then the alternatives of ktTraufe.
    if (k != a && !alternativen.test(k))
        addKantentypItem(k, false, k);
    for (int t = 0; t < KantentypAnzahl; ++t)
        if (alternativen.test(size_t(t)))
            addKantentypItem(TKantentyp(t), false, k);
    TMenuItem* frei = KantentypMenuItem->Add(Translate(QStringLiteral("Freie Auswahl")));
    for (int j = 1; j <= 93; ++j) {
        // Types already offered one level up are left out here.
        if (alternativen.test(size_t(j)))
            continue;
        TMenuItem* item = frei->Add(GetKantentypAnzeigename(TKantentyp(j)),
                                    [this](TMenuItem* s) { SetKantentypManuell(TKantentyp(s->Tag)); });
        // The tag carries the type to the click handler, which reads it only when the entry is
        // chosen.
        item->Tag = j;
        item->Checked = j == k;
    }
    TeileLangesMenue(frei, ArbeitsbereichHoehe());
}

void TKante::addKantentypItem(TKantentyp typ, bool standard, TKantentyp effektiv)
{
    TMenuItem* item = KantentypMenuItem->Add(GetKantentypAnzeigename(typ),
                                             [this](TMenuItem* s) { KantentypItemClick(s); });
    item->Tag = typ;
    // Default marks the automatic type and Checked the one in force, so the user can see what a
    // manual choice has replaced.
    item->Default = standard;
    item->Checked = typ == effektiv;
    // A roof-location entry also chooses its edge type; managing the
    // aliases only redraws.
    BuildDachortAliasMenu(
        item, GetDachortKey({htDachkanten, typ}), GetKantentypName(typ), typ,
        [this](TDachortAliasMenuItem* s) { KantentypItemClick(s); },
        [](TDachortAliasMenuItem*) { FordereNeuaufbauAn(); });
}

void TKante::KantentypItemClick(TMenuItem* item)
{
    if (!item)
        return;
    const auto typ = TKantentyp(item->Tag);
    // The type already in force needs no move between lists and no manual entry; the project is
    // only marked as changed and redrawn.
    if (typ == GetKantentyp()) {
        FordereNeuaufbauAn();
        return;
    }
    SetKantentypManuell(typ);
    if (AktuellesProjekt)
        AktuellesProjekt->SetModified(true);
}

// The order matters: leave the old list, change the type, then enter the new list. GetKantentyp is
// what finds the list, so after the change it would name the wrong one to leave.
void TKante::SetKantentypManuell(TKantentyp typ)
{
    if (!StartPunkt || !EndPunkt || typ >= KantentypAnzahl)
        return;
    TKantenListe* liste = AktuellesProjekt ? AktuellesProjekt->TypKanten.get() : nullptr;
    bool ausListe = false;
    if (liste) {
        TKantenTypInfo* alt = liste->Info(GetKantentyp());
        // Extract hands the edge out without deleting it. Null means that the list never held this
        // edge, for instance because it is a copy; it must then not be added below, or it would
        // get a second owner.
        ausListe = alt->Extract(this) != nullptr;
        alt->Refresh();
    }
    StartPunkt->Kantentyp = typ;
    // In each area the corner that starts its own copy of the edge: a
    // neighbour shares the edge the other way round, and a merged edge may
    // have turned, so the start point's position is not that corner there.
    const RPunkt mitte = GetMitte();
    for (TFlaeche* f : {Flaeche1, Flaeche2})
        if (f)
            if (TPunkt* ecke = f->FindKantenstartBei(mitte))
                ecke->Kantentyp = typ;
    if (AktuellesProjekt) {
        TCADBase* manuelle = AktuellesProjekt->ManuelleKantentypen.get();
        TKante* eintrag = nullptr;
        // An entry matches in either direction, since the neighbouring area runs the same edge the
        // other way round. A repeated choice therefore updates the one entry instead of adding
        // another.
        for (int i = 0; i < manuelle->Count() && !eintrag; ++i) {
            auto* e = dynamic_cast<TKante*>(manuelle->Child(i));
            if (e && e->StartPunkt && e->EndPunkt
                && ((e->StartPunkt->SameAs(StartPunkt.get()) && e->EndPunkt->SameAs(EndPunkt.get()))
                    || (e->StartPunkt->SameAs(EndPunkt.get()) && e->EndPunkt->SameAs(StartPunkt.get()))))
                eintrag = e;
        }
        if (!eintrag) {
            // The list gets a clone with its own points, so the entry survives when the roof's
            // edges are built anew.
            eintrag = static_cast<TKante*>(Clone());
            manuelle->Add(eintrag);
        }
        eintrag->StartPunkt->Kantentyp = GetKantentyp();
        // Only an edge the list held goes back into it; the list owns its edges.
        if (liste && ausListe) {
            // By now GetKantentyp gives the new type and so the new list. An edge taken out above
            // is sure to get here, because a list exists only together with a project.
            TKantenTypInfo* neu = liste->Info(GetKantentyp());
            neu->Add(this);
            neu->Refresh();
        }
    }
    if (ObjektEntferntHook)
        ObjektEntferntHook(this);
}

// The slope against the horizontal in degrees, from the height difference over the length in
// space: a rise of 3 on a length of 5 gives about 36.87.
double TKante::GetNeigung()
{
    const double laenge = Laenge();
    // A degenerate edge (only a damaged stream gives one) lies flat.
    if (laenge <= 0)
        return 0;
    return RadToDeg(std::asin(std::abs(StartPunkt->Z - EndPunkt->Z) / laenge));
}

// Carries a flag of the edge back to the corners it came from; otherwise the next building of the
// edges would copy the old value again. The setter is passed in so that both flags share one way,
// and the corners are found by the edge's midpoint, whichever way the area runs.
void TKante::flagZurueck(bool value, void (TCADBase::*setter)(bool))
{
    const RPunkt mitte = GetMitte();
    auto inEcke = [&](TFlaeche* f) {
        if (TPunkt* ecke = f->FindKantenstartBei(mitte))
            (ecke->*setter)(value);
    };
    for (TFlaeche* f : {Flaeche1, Flaeche2}) {
        if (!f)
            continue;
        inEcke(f);
        // The building is solved again from its original areas: they keep it too.
        auto* dach = AktuellesProjekt ? dynamic_cast<TDach*>(AktuellesProjekt->FindParent(f)) : nullptr;
        if (!dach)
            continue;
        for (int i = 0; i < dach->OriginalFlaechen->Count(); ++i)
            if (auto* original = dynamic_cast<TFlaeche*>(dach->OriginalFlaechen->Child(i)))
                inEcke(original);
    }
}

void TKante::SetAufmassAusgabe(bool value)
{
    // The flag is compared before and after the inherited call, so the search through areas and
    // original areas runs only after a real change.
    const bool alt = GetAufmassAusgabe();
    inherited::SetAufmassAusgabe(value);
    if (alt != GetAufmassAusgabe())
        flagZurueck(value, &TCADBase::SetAufmassAusgabe);
}

void TKante::SetWindsog(bool value)
{
    const bool alt = GetWindsog();
    inherited::SetWindsog(value);
    if (alt != GetWindsog())
        flagZurueck(value, &TCADBase::SetWindsog);
}

TCADBase* TKante::Clone()
{
    auto kopie = std::make_unique<TKante>(StartPunkt.get(), EndPunkt.get(), Flaeche1, Flaeche2);
    // Assign adds the inherited values to the copy. The copy has its own points but refers to the
    // same areas.
    kopie->Assign(*this);
    return kopie.release();
}

// Levels other than -1, 0 and 1 leave the text as it was.
void TKante::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0)
        text = GetKantentypAnzeigename(GetKantentyp());
    else if (level == 1) {
        text = Format(QStringLiteral("%.3f m"), {Laenge()});
        const QString profil = StartPunkt ? StartPunkt->GetProfilText() : QString();
        if (!profil.isEmpty())
            text += QStringLiteral(" (") + profil + QStringLiteral(")");
    }
}

void TKante::Assign(TCADBase& source)
{
    inherited::Assign(source);
    auto* kante = dynamic_cast<TKante*>(&source);
    // A source of another class passes on only the base's values.
    if (!kante || kante == this)
        return;
    // The former ends are freed here, so a pointer to one of them kept elsewhere is dead
    // afterwards.
    StartPunkt = clonePunkt(kante->StartPunkt.get());
    EndPunkt = clonePunkt(kante->EndPunkt.get());
    Flaeche1 = kante->Flaeche1;
    Flaeche2 = kante->Flaeche2;
}

double TKante::GetMenge(bool all)
{
    // An edge switched off for the take-off counts as 0 unless everything is asked for.
    if (!all && !GetAufmassAusgabe())
        return 0;
    return inherited::GetMenge(all) + Laenge();
}

void TKante::Verschieben(double dx, double dy, double dz)
{
    inherited::Verschieben(dx, dy, dz);
    // Only the edge's own copies move; the corners of the areas have to be moved by their owners.
    for (TPunkt* p : {StartPunkt.get(), EndPunkt.get()})
        if (p)
            p->Verschieben(dx, dy, dz);
}

void TKante::SelectByKind(TMengenTyp kind)
{
    inherited::SelectByKind(kind);
    // For other main types the inherited selection stands. For these two the edge type alone
    // decides, which also deselects edges of a different type.
    if (kind.HauptTyp == htDachkanten || kind.HauptTyp == htWandkanten)
        SetSelected(GetKantentyp() == kind.UnterTyp);
}

TCADBase* TKante::FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra)
{
    if (!GetVisible() || !StartPunkt || !EndPunkt)
        return nullptr;
    // The ends go first because they lie on the segment and would otherwise be hard to hit. Mode 0
    // takes ends or line, mode 1 only ends, and modes 5, 6 and 7 only the line.
    if (mode == 0 || mode == 1) {
        TCADBase* hit = StartPunkt->FindAt(mode, rect, x, y, extra);
        if (!hit)
            hit = EndPunkt->FindAt(mode, rect, x, y, extra);
        if (hit)
            return hit;
    }
    if (mode != 0 && mode != 5 && mode != 6 && mode != 7)
        return nullptr;
    return TrifftBildschirmStrecke(StartPunkt->ToScreen(rect), EndPunkt->ToScreen(rect), x, y) ? this : nullptr;
}

void TKante::CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list)
{
    inherited::CollectAt(mode, rect, x, y, extra, list);
    if (!GetVisible() || !StartPunkt || !EndPunkt)
        return;
    if (mode == 0 || mode == 1) {
        StartPunkt->CollectAt(mode, rect, x, y, extra, list);
        EndPunkt->CollectAt(mode, rect, x, y, extra, list);
    }
    if (mode != 0 && mode != 5)
        return;
    // Wall edges and the other edges have separate switches. They govern only the edge itself: its
    // end points have been collected above in any case.
    const bool nimmtTeil = istWandkante(GetKantentyp()) ? WandkantenPickbar : KantenPickbar;
    // In mode 0, FindAt answers with an end point if one is under the position. The comparison
    // then fails, and the edge is not listed beside its corner.
    if (nimmtTeil && list && FindAt(mode, rect, x, y, extra) == this)
        list->append(this);
}

void TKante::Paint(const QRect& rect, Canvas& canvas)
{
    // In normal drawing an edge shows only while it is selected.
    if (!(Selected || AllesZeichnen) || !StartPunkt || !EndPunkt)
        return;
    const QPoint s = StartPunkt->ToScreen(rect);
    canvas.MoveTo(s.x(), s.y());
    // Puts the pen back on leaving, so the width and colour set below do not carry over to the
    // next object.
    PenGuard stift(canvas);
    canvas.Pen.Width = Linienbreite;
    const TKantentyp typ = GetKantentyp();
    // The edge's own colour wins, then the colour of its type; types beyond the colour table get
    // 0. The limit must be tested before the table is read.
    canvas.Pen.Color = Farbe != clNone ? Farbe : typ < KantentypFarbenAnzahl ? TColor(KantentypFarben[typ]) : 0;
    const QPoint e = EndPunkt->ToScreen(rect);
    canvas.LineTo(e.x(), e.y());
}

TMengenTyp TKante::GetMengenTyp()
{
    return {htDachkanten, quint8(GetKantentyp())};
}

void TKante::GetTypName(QString& text)
{
    text = GetKantentypAnzeigename(GetKantentyp());
}

void TKante::SaveToXML(pugi::xml_node node, qint32, qint32)
{
    // The length is written whether or not the edge counts in the take-off; the flag stands beside
    // it as an attribute of its own.
    NewXMLElement(node, QStringLiteral("Kante"),
                  {QStringLiteral("Typ"), QStringLiteral("Laenge"), QStringLiteral("Neigung"),
                   QStringLiteral("AufmassAusgabe")},
                  {GetKantentypName(GetKantentyp()), xmlZahl(GetMenge(true)), xmlZahl(GetNeigung()),
                   flagText(GetAufmassAusgabe())});
}

void TKante::AufmassToXML(pugi::xml_node node)
{
    // Formula and amount are the same text, as an edge's amount is a plain length.
    const QString menge = Format(QStringLiteral("%.3f"), {GetMenge(true)});
    NewXMLElement(node, QStringLiteral("Kante"),
                  {QStringLiteral("Name"), QStringLiteral("Formel"), QStringLiteral("Menge"), QStringLiteral("TypGUID")},
                  {GetKantentypName(GetKantentyp()), menge, menge, GUIDToText(GetMengenTypGUID(GetMengenTyp()))});
}

const TKantentypMenge& KantentypAlternativen(TKantentyp automatisch)
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid. Values beyond the edge types share one empty set.
    static const std::array<TKantentypMenge, KantentypAnzahl> tabelle = baueAlternativen();
    static const TKantentypMenge leer;
    return automatisch < KantentypAnzahl ? tabelle[automatisch] : leer;
}

// --- TKantenTypInfo --------------------------------------------------------------------------

TKante* TKantenTypInfo::Kante(int index) const
{
    // By the class descriptor (see TCADBase::Child).
    TQivPersistent* objekt = Items(index);
    return objekt && objekt->ClassType().InheritsFrom(TKante::StaticClass) ? static_cast<TKante*>(objekt) : nullptr;
}

TPopupMenu* TKantenTypInfo::GetPopupMenu()
{
    TPopupMenu* menu = inherited::GetPopupMenu();
    DeaktiviereLoeschen(menu);
    return menu;
}

TCADBase* TKantenTypInfo::Clone()
{
    auto kopie = std::make_unique<TKantenTypInfo>(Kantentyp);
    kopie->Assign(*this);
    return kopie.release();
}

void TKantenTypInfo::GetHint(QString& text, int level, bool)
{
    if (level == -1 || level == 0)
        text = GetKantentypAnzeigenamePlural(Kantentyp);
    else if (level == 1)
        text = Format(QStringLiteral("%.3f m"), {GetMenge(true)});
}

void TKantenTypInfo::Assign(TCADBase& source)
{
    inherited::Assign(source);
    if (auto* info = dynamic_cast<TKantenTypInfo*>(&source))
        Kantentyp = info->Kantentyp;
}

void TKantenTypInfo::SaveToXML(pugi::xml_node node, qint32 width, qint32 height)
{
    // The first edge supplies the type's GUID for the whole group, which works because an info
    // holds edges of one type. An empty info writes no element at all.
    TKante* erste = Count() > 0 ? Kante(0) : nullptr;
    if (!erste)
        return;
    pugi::xml_node kanten = NewXMLElement(
        node, QStringLiteral("Kanten"),
        {QStringLiteral("Typ"), QStringLiteral("TypGUID"), QStringLiteral("Menge"), QStringLiteral("AufmassAusgabe")},
        {GetKantentypName(Kantentyp), GUIDToText(GetMengenTypGUID(erste->GetMengenTyp())), xmlZahl(GetMenge(true)),
         flagText(GetAufmassAusgabe())});
    forEachChild([&](TCADBase* c) { c->SaveToXML(kanten, width, height); });
}

// --- TKantenListe ------------------------------------------------------------------------------

TKantenListe::TKantenListe()
{
    typinfoliste::LegeAn<TKantenTypInfo, TKantentyp>(Infos);
}

TKantenListe::~TKantenListe() = default;

void TKantenListe::ForEachKante(const std::function<void(TKante&)>& action) const
{
    FuerJedeKante(action);
}

TKante* TKantenListe::FindKanteAn(const RPunkt& position) const
{
    // The first match wins, by type and then by place in the type's list. TKantenSuche has to give
    // the same answer.
    for (const auto& info : Infos)
        for (int i = 0; i < info->Count(); ++i)
            if (TKante* k = info->Kante(i); k && k->EnthaeltPunkt(position))
                return k;
    return nullptr;
}

// --- TKantenSuche -------------------------------------------------------------------------------

struct TKantenSuche::Daten {
    struct Eintrag {
        quint64 rang; // type, then place in the type's list
        TKante* kante;
    };
    explicit Daten(TKantenListe& l) : liste(l) {}
    TKantenListe& liste;
    // An entry's index is also the index of its box in the grid.
    std::vector<Eintrag> kanten;
    std::optional<TBoxraster> raster;
    std::vector<Eintrag> dazu; // added since, looked at one by one
    // Kept between questions so that its memory is used again. The questions are const but write
    // to it, so one search must not be used from two threads at once.
    std::vector<int> kandidaten;
};

// Refers to the list and, once the grid exists, holds bare pointers to its edges. The list must
// outlive the search, and meanwhile its edges must not be deleted, moved, merged or re-sorted.
TKantenSuche::TKantenSuche(TKantenListe& liste) : m_daten(std::make_unique<Daten>(liste)) {}

TKantenSuche::~TKantenSuche() = default;

// The grid is made at the first question: most projects ask none.
bool TKantenSuche::mitRaster() const
{
    if (!BoxVorauswahl)
        return false;
    if (m_daten->raster)
        return true;
    const TKantenListe& liste = m_daten->liste;
    std::vector<TBoxraster::Box> boxen;
    for (size_t t = 0; t < liste.Infos.size(); ++t)
        for (int i = 0; i < liste.Infos[t]->Count(); ++i) {
            TKante* k = liste.Infos[t]->Kante(i);
            // An edge without both ends contains no position, so leaving it out changes no answer.
            if (!k || !k->StartPunkt || !k->EndPunkt)
                continue;
            const RPunkt s = k->StartPunkt->GetPosition(), e = k->EndPunkt->GetPosition();
            boxen.push_back(TBoxraster::Box::Strecke(s.X, s.Y, e.X, e.Y));
            // The type fills the upper 32 bits and the place the lower ones: place 5 of type 2
            // gives 2 * 2^32 + 5, below any place of type 3. Comparing ranks thus repeats the
            // order of the plain search. The index into Infos has to equal the type, because
            // AddKante ranks by the type itself.
            m_daten->kanten.push_back({(quint64(t) << 32) | quint64(i), k});
        }
    m_daten->raster.emplace(boxen);
    return true;
}

TKante* TKantenSuche::FindKanteAn(const RPunkt& position) const
{
    if (!mitRaster())
        return m_daten->liste.FindKanteAn(position);
    const Daten::Eintrag* bester = nullptr;
    auto pruefe = [&](const Daten::Eintrag& e) {
        // The rank is compared first, which spares the geometric test for edges that could not win
        // anyway.
        if ((!bester || e.rang < bester->rang) && e.kante->EnthaeltPunkt(position))
            bester = &e;
    };
    // An edge holds only positions within 5e-4 of its box (IsPunktZwischen).
    m_daten->raster->kandidaten(TBoxraster::Box::Strecke(position.X, position.Y, position.X, position.Y, 0.01),
                                m_daten->kandidaten);
    for (int i : m_daten->kandidaten)
        pruefe(m_daten->kanten[size_t(i)]);
    // Later additions compete by rank too: a new edge of type 2 goes before an old one of type 7.
    for (const Daten::Eintrag& e : m_daten->dazu)
        pruefe(e);
    return bester ? bester->kante : nullptr;
}

void TKantenSuche::AddKante(TFlaeche* flaeche, TPunkt* p1, TPunkt* p2)
{
    // The same condition as in AddKanteZuListe: without two distinct ends there is no edge.
    if (!p1 || !p2 || p1->IsAt(p2->GetPosition()))
        return;
    const TKantentyp typ = p1->GetKantentyp();
    TKantenTypInfo* info = m_daten->liste.Info(typ);
    const int vorher = info->Count();
    // The grid has to be made before the edge is added; made afterwards, it would already hold the
    // new edge, which would then be entered a second time below.
    const bool raster = mitRaster();
    AddKanteZuListe(m_daten->liste, flaeche, p1, p2);
    // The count shows whether an edge really came in; if so, it is the last one of its type.
    if (raster && info->Count() > vorher)
        if (TKante* k = info->Kante(info->Count() - 1))
            m_daten->dazu.push_back({(quint64(typ) << 32) | quint64(info->Count() - 1), k});
}

void TKantenListe::VereinigeKanten()
{
    for (const auto& info : Infos) {
        if (info->Count() == 0)
            continue;
        // The list's quicksort: its order decides which edge absorbs which.
        info->SortNachSchluessel(
            [](TQivPersistent* k) { return startschluessel(static_cast<TKante*>(k)->StartPunkt->GetPosition()); },
            vergleicheStart);
        // The drafts are filled after the sort and share the list's indices, which the loop that
        // writes back relies on.
        std::vector<Strecke> kanten(size_t(info->Count()));
        for (int i = 0; i < info->Count(); ++i) {
            Strecke& d = kanten[size_t(i)];
            const TKante* k = info->Kante(i);
            d.leer = !k || !k->StartPunkt || !k->EndPunkt;
            if (d.leer)
                continue;
            d.s = k->StartPunkt->GetPosition();
            d.e = k->EndPunkt->GetPosition();
            d.f1 = k->Flaeche1;
            d.f2 = k->Flaeche2;
        }
        vereinigeTyp(kanten);
        // Backwards, so that a deletion shifts only places already dealt with.
        for (int i = info->Count() - 1; i >= 0; --i) {
            const Strecke& d = kanten[size_t(i)];
            if (d.weg)
                info->DeleteAndFree(i);
            else if (d.gewachsen) {
                TKante* k = info->Kante(i);
                // Only positions and the second area are written. The start point keeps its type
                // and other values even if the merge has turned the edge.
                k->StartPunkt->SetPosition(d.s);
                k->EndPunkt->SetPosition(d.e);
                k->Flaeche2 = d.f2;
            }
        }
    }
}

// --- TKantenEntwuerfe --------------------------------------------------------------------------

TKantenEntwuerfe::TKantenEntwuerfe() = default;
TKantenEntwuerfe::~TKantenEntwuerfe() = default;

// A draft holds bare pointers to the corners, which must stay alive and unchanged until InListe
// clones them. The positions are copied at once, because the merge changes them.
void TKantenEntwuerfe::Add(TFlaeche* flaeche, TPunkt* p1, TPunkt* p2)
{
    if (!p1 || !p2 || p1->IsAt(p2->GetPosition()))
        return;
    const TKantentyp typ = p1->GetKantentyp();
    // The table grows as far as the highest type seen; types below it without drafts stay empty
    // and are skipped later.
    if (size_t(typ) >= m_typen.size())
        m_typen.resize(size_t(typ) + 1);
    Entwurf& d = m_typen[typ].emplace_back();
    d.s = p1->GetPosition();
    d.e = p2->GetPosition();
    d.p1 = p1;
    d.p2 = p2;
    d.f1 = flaeche;
}

void TKantenEntwuerfe::Vereinigen()
{
    std::vector<Entwurf> sortiert;
    for (std::vector<Entwurf>& kanten : m_typen) {
        if (kanten.empty())
            continue;
        // The order the list's quicksort gives the edges as objects.
        struct Schluessel {
            Startschluessel key;
            size_t index;
        };
        std::vector<Schluessel> schluessel;
        schluessel.reserve(kanten.size());
        for (size_t i = 0; i < kanten.size(); ++i)
            schluessel.push_back({startschluessel(kanten[i].s), i});
        // It has to be the same quicksort as in the list. Such a sort does not keep the order of
        // equal keys, so another algorithm could put edges with the same start in a different
        // order, and a different one would absorb the rest.
        ListenQuicksort(schluessel, [](const Schluessel& a, const Schluessel& b) { return vergleicheStart(a.key, b.key); });
        sortiert.clear();
        sortiert.reserve(kanten.size());
        for (const Schluessel& k : schluessel)
            sortiert.push_back(kanten[k.index]);
        // The swap leaves the old vector in `sortiert`, whose memory then serves the next type.
        kanten.swap(sortiert);
        vereinigeTyp(kanten);
    }
}

// Makes edge objects from the drafts that survived the merge, which saves creating and freeing the
// others. `weglassen` may be empty; it sees each survivor with its final ends and areas.
void TKantenEntwuerfe::InListe(TKantenListe& liste, const std::function<bool(TKantentyp, const Entwurf&)>& weglassen)
{
    for (size_t t = 0; t < m_typen.size(); ++t)
        for (const Entwurf& d : m_typen[t]) {
            if (d.weg || (weglassen && weglassen(TKantentyp(t), d)))
                continue;
            auto kante = std::make_unique<TKante>(d.p1, d.p2, d.f1, d.f2);
            // The clones stand at the original corners, so a merged edge still has to be stretched
            // to its new ends.
            if (d.gewachsen) {
                kante->StartPunkt->SetPosition(d.s);
                kante->EndPunkt->SetPosition(d.e);
            }
            // The flag itself: nothing to write back into the corner it came from.
            if (!d.p1->GetAufmassAusgabe())
                kante->Flags &= quint8(~cfAufmassAusgabe);
            // The type is read before release empties the pointer: since C++17 the object a method
            // is called on is evaluated before the arguments.
            liste.Info(kante->GetKantentyp())->Add(kante.release());
        }
    // The drafts are used up: a second call adds nothing, and no pointers to corners remain.
    m_typen.clear();
}

TPopupMenu* TKantenListe::GetPopupMenu()
{
    TPopupMenu* menu = inherited::GetPopupMenu();
    DeaktiviereLoeschen(menu);
    return menu;
}

// The infos are not reached by the inherited call, so this method and the ones below pass the work
// on to them by hand. An override without that loop would leave the edges out.
void TKantenListe::SetSelected(bool value)
{
    inherited::SetSelected(value);
    for (const auto& info : Infos)
        info->SetSelected(value);
}

TCADBase* TKantenListe::Clone()
{
    auto kopie = std::make_unique<TKantenListe>();
    kopie->Assign(*this);
    return kopie.release();
}

void TKantenListe::GetHint(QString& text, int level, bool)
{
    if (level <= 0)
        text = Translate(QStringLiteral("Dachkanten"));
}

void TKantenListe::Assign(TCADBase& source)
{
    inherited::Assign(source);
    auto* liste = dynamic_cast<TKantenListe*>(&source);
    // The edges are copied only from another list; any other source gives just the base's values.
    if (!liste || liste == this)
        return;
    typinfoliste::Kopiere(Infos, liste->Infos);
}

void TKantenListe::Verschieben(double dx, double dy, double dz)
{
    inherited::Verschieben(dx, dy, dz);
    for (const auto& info : Infos)
        info->Verschieben(dx, dy, dz);
}

TCADBase* TKantenListe::FindParent(const TCADBase* obj)
{
    if (TCADBase* parent = inherited::FindParent(obj))
        return parent;
    // The owner the take-off tree shows for an edge or point of an info.
    return typinfoliste::Enthaelt(Infos, obj) ? this : nullptr;
}

void TKantenListe::ResetModified()
{
    inherited::ResetModified();
    for (const auto& info : Infos)
        info->ResetModified();
}

void TKantenListe::Refresh()
{
    inherited::Refresh();
    for (const auto& info : Infos)
        info->Refresh();
}

void TKantenListe::CollectByTypGUID(const QUuid& guid, TCADObjektListe& list)
{
    inherited::CollectByTypGUID(guid, list);
    for (const auto& info : Infos)
        info->CollectByTypGUID(guid, list);
}

// --- free functions -----------------------------------------------------------------------------

void AddKanteZuListe(TKantenListe& liste, TFlaeche* flaeche, TPunkt* p1, TPunkt* p2)
{
    // Corners that coincide give no edge, so the merge and the length never start from a segment
    // without a direction.
    if (!p1 || !p2 || p1->IsAt(p2->GetPosition()))
        return;
    // The second area is unknown here; VereinigeKanten fills it in when it meets the neighbour's
    // copy of the same edge.
    auto kante = std::make_unique<TKante>(p1, p2, flaeche, nullptr);
    // The flag itself: nothing to write back into the corner it came from.
    if (!p1->GetAufmassAusgabe())
        kante->Flags &= quint8(~cfAufmassAusgabe);
    liste.Info(kante->GetKantentyp())->Add(kante.release());
}

void SaveListToXML(TKantenTypInfo& info, pugi::xml_node node)
{
    auto position = [](const TPunkt* p) {
        return Format(QStringLiteral("X=%.3f Y=%.3f Z=%.3f"), {p->X, p->Y, p->Z});
    };
    // A missing area gives an empty text, so the attribute is still written.
    auto flaeche = [](const TFlaeche* f) { return f ? GUIDToText(f->GUID) : QString(); };
    for (int i = 0; i < info.Count(); ++i) {
        TKante* k = info.Kante(i);
        if (!k || !k->StartPunkt || !k->EndPunkt)
            continue;
        NewXMLElement(node, QStringLiteral("Kante"),
                      {QStringLiteral("Typ"), QStringLiteral("Startpunkt"), QStringLiteral("Endpunkt"),
                       QStringLiteral("IdFlaeche1"), QStringLiteral("IdFlaeche2")},
                      {GetKantentypName(k->GetKantentyp()), position(k->StartPunkt.get()),
                       position(k->EndPunkt.get()), flaeche(k->Flaeche1), flaeche(k->Flaeche2)});
    }
}

void DeaktiviereLoeschen(TPopupMenu* menu)
{
    if (!menu)
        return;
    // The entry is recognised by its caption, so key and default text must match those with which
    // the entry was created. It is greyed out, not removed, and only the top level of the menu is
    // searched.
    const QString loeschen = TranslateDefault(QStringLiteral("C_TCADBase_Popup_Loeschen_T"), QStringLiteral("&Löschen"));
    for (int i = 0; i < menu->Items.Count(); ++i)
        if (TMenuItem* item = menu->Items.Items(i); item->Caption == loeschen)
            item->Enabled = false;
}

void FordereNeuaufbauAn()
{
    if (AktuellesProjekt)
        AktuellesProjekt->SetModified(true);
    // The hook is looked up when the call runs, not when it is queued, so one removed in the
    // meantime is not called.
    auto neuZeichnen = [] {
        if (NeuZeichnenHook)
            NeuZeichnenHook();
    };
    // The queued call waits for the event loop, so a menu handler that asks for the redraw has
    // returned before it starts. Without an application object there is no loop to wait for, and
    // the redraw happens at once.
    if (QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), neuZeichnen, Qt::QueuedConnection);
    else
        neuZeichnen();
}
