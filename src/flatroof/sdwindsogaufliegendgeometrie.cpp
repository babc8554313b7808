// The areas of the resting-edge calculation: edge strips, inner regions and
// hip faces of the roof faces, the strips along resting edges joined into
// chains, the overlap removal, the missing areas around cut-outs, areas cut
// free of cut-outs, merges within one plane and areas inside areas.
#include "flatroof/sdwindsogaufliegendu.h"

#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "flatroof/fdprotokollu.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace {

const QString QuelleStreifen =
    QStringLiteral("Windsog Steildach: Randstreifen und Streifen an aufliegenden Kanten (Rechenweg mit Fehlflächen)");

// Returns the corner positions by value, so a caller can clear or rebuild the area while it still
// works with the old outline, as SetzeEcken and KillOverlap do.
PunkteArray Ecken(const TFlaeche& f)
{
    PunkteArray p;
    f.GetPunkteArray(p);
    return p;
}

// The edge type of the edge leaving the corner: the user's, else the automatic one.
TKantentyp KantentypAb(TFlaeche& f, TPunkt* ecke)
{
    if (!ecke)
        return ktUnbekannt;
    if (ecke->Kantentyp != ktUnbekannt)
        return ecke->Kantentyp;
    return f.GetKantentypAb(ecke);
}

// The cut edges of the area along the lines.
void Schnittkanten(TFlaeche& f, const RRaumgerade& g, TCADBase& liste)
{
    if (g.Typ == gtWrong)
        return;
    // The smart pointer gives the edge up here; from then on the list is its holder.
    for (std::unique_ptr<TSchnittkante>& k : f.GetSchnittkanten(g, false))
        liste.Add(k.release());
}

// The pieces into which the cut list divides the area. A copy is cut: the
// cut would put rings it finds into the area's own cut-outs.
std::vector<std::unique_ptr<TFlaeche>> Zerschneide(TFlaeche& f, TCADBase& kanten)
{
    std::vector<std::unique_ptr<TFlaeche>> stuecke;
    // The qualified call bypasses virtual dispatch: even for a TSWWsf a plain TFlaeche is cloned,
    // so the pieces carry geometry and none of the wind results. Callers add those again with
    // KopiereWerte or Flaeche.
    std::unique_ptr<TFlaeche> kopie(static_cast<TFlaeche*>(f.TFlaeche::Clone()));
    // The edges were computed on the original area. They are pointed at the copy before the cut,
    // so that the cut works on the copy throughout.
    for (int i = 0; i < kanten.Count(); ++i)
        if (auto* k = dynamic_cast<TSchnittkante*>(kanten.Child(i)))
            k->Flaeche1 = kopie.get();
    std::unique_ptr<TCADBase> teile = kopie->SchneideMit(&kanten);
    // Extract takes each object out of the result list, so the pieces outlive it; whatever is no
    // TFlaeche is deleted here because nobody else would hold it.
    while (teile && teile->Count() > 0) {
        TQivPersistent* o = teile->Extract(0);
        if (auto* t = dynamic_cast<TFlaeche*>(o))
            stuecke.emplace_back(t);
        else
            delete o;
    }
    return stuecke;
}

// The cut edges of all lines are gathered on the uncut area and applied in one cut, so a later
// line is not intersected with pieces left by an earlier one.
std::vector<std::unique_ptr<TFlaeche>> Zerschneide(TFlaeche& f, std::initializer_list<RRaumgerade> geraden)
{
    TCADBase kanten;
    for (const RRaumgerade& g : geraden)
        Schnittkanten(f, g, kanten);
    return Zerschneide(f, kanten);
}

// A copy of the face's outline without its cut-outs, to be cut into strips.
std::unique_ptr<TFlaeche> Umrisskopie(const TFlaeche& f) { return CreateFromArray<TFlaeche>(Ecken(f), ftDach, itNone, 0); }

bool IstWalmspitze(const RPunkt& p)
{
    if (!AktuellesProjekt || !AktuellesProjekt->TypPunkte)
        return false;
    for (TDachPunktTyp t : {ptWalmkappenAnfang, ptZeltdach_Spitze, ptTurm_Spitze, ptWalmkappenEnde, ptSonderwalmkappe,
                            ptAsymetrischeTurmspitze}) {
        const TDachpunktInfo* info = AktuellesProjekt->TypPunkte->Info(t);
        if (!info)
            continue;
        for (int i = 0; i < info->Count(); ++i)
            if (const TDachpunkt* dp = info->Punkt(i); dp && dp->IsAt(p))
                return true;
    }
    return false;
}

} // namespace

// A hip face has a corner where two successive hip edges (ktGrat) meet and where the project also
// registers a hip or tower tip. Without a project IstWalmspitze gives false, so no face counts as
// a hip face then. The corner before index 0 is n − 1, by (i + n − 1) % n.
bool IstWalmflaeche(TFlaeche& f)
{
    const int n = f.Count();
    for (int i = 0; i < n; ++i) {
        TPunkt* vor = f.Punkt((i + n - 1) % n);
        TPunkt* ecke = f.Punkt(i);
        if (vor && ecke && KantentypAb(f, vor) == ktGrat && KantentypAb(f, ecke) == ktGrat &&
            IstWalmspitze(ecke->GetPosition()))
            return true;
    }
    return false;
}

namespace {

bool IstGestreckt(TFlaeche& f, const TPunkt* ecke) { return IsEqual(f.GetInnenwinkel(ecke), 180); }

// The inner angle whichever way the corners run: the angles of a simple
// polygon sum to (n − 2) · 180°, measured the other way round to (n + 2) · 180°.
double Innenwinkel(TFlaeche& f, const TPunkt* ecke)
{
    // Example with a square: 4 · 90 = 360 in one direction, 4 · 270 = 1080 in the other. The limit
    // 180 · n = 720 lies midway between the two sums, so for the second direction the 270 of a
    // corner is returned as 360 − 270 = 90.
    double summe = 0;
    for (int i = 0; i < f.Count(); ++i)
        if (const TPunkt* p = f.Punkt(i))
            summe += f.GetInnenwinkel(p);
    const double w = f.GetInnenwinkel(ecke);
    return summe > 180.0 * f.Count() ? 360 - w : w;
}

// The position dropped vertically onto the plane; unchanged when it misses it.
RPunkt AufEbene(const RPunkt& p, const REbene& e)
{
    RPunkt s;
    return IntersectGeradeEbene(MakeLotrechteGerade(p), e, s) ? s : p;
}

// The point at distance d from p towards q, turned about the vertical through p.
RPunkt Seitenpunkt(const RPunkt& p, const RPunkt& q, double d, double grad)
{
    // A positive angle turns counter-clockwise in plan: p (0, 0), q (10, 0), d = 2 and 90 degrees
    // give (0, 2), −90 degrees give (0, −2). The Z stays that of the unturned point, so the result
    // is generally off the roof plane and callers drop it there with AufEbene.
    const RPunkt x = CalcPunktAufStrecke(p, q, d);
    const double r = grad * M_PI / 180, c = std::cos(r), s = std::sin(r);
    const double dx = x.X - p.X, dy = x.Y - p.Y;
    return {p.X + dx * c - dy * s, p.Y + dx * s + dy * c, x.Z};
}

// FasseEbenenZusammen uses this as its check sum: a correct union has the same net quantity as its
// two parts together.
double NettoMenge(TFlaeche& f)
{
    double s = f.GetMenge(true);
    for (TFlaeche* fehl : FlaechenIn(*f.Fehlflaechen))
        s -= fehl->GetMenge(true);
    return s;
}

// Replaces the corners of an existing object, so pointers to the area stay valid. The position is
// recalculated from three corners on, since fewer span no plane.
void NeueEcken(TFlaeche& f, const PunkteArray& punkte)
{
    f.Clear();
    for (const RPunkt& x : punkte)
        f.Add(new TPunkt(x, false));
    if (f.Count() > 2)
        f.CalcLage(false);
}

// The cut-outs of the source that lie wholly inside the piece go with it.
void UebernimmFehlflaechen(TFlaeche& stueck, TFlaeche& quelle)
{
    // Cloned, so the source keeps its own cut-outs and can serve several pieces one after the
    // other.
    for (TFlaeche* fehl : FlaechenIn(*quelle.Fehlflaechen))
        if (stueck.EnthaeltAlle(*fehl))
            stueck.Fehlflaechen->Add(fehl->Clone());
}

} // namespace

// The general tile data with the two cover lengths of the given roof face. An index outside the
// list, such as −1, falls back to the first entry; with no entries the general data is returned
// unchanged.
TWSZiegelmasse TSWAKRechner::ZiegelFuerFlaeche(qint32 index) const
{
    TWSZiegelmasse z = Eingabe.Ziegel;
    if (Eingabe.Dachflaechen.empty())
        return z;
    const size_t i = index >= 0 && size_t(index) < Eingabe.Dachflaechen.size() ? size_t(index) : 0;
    z.DecklaengeMax = Eingabe.Dachflaechen[i].DecklaengeMax;
    z.DecklaengeMin = Eingabe.Dachflaechen[i].DecklaengeMin;
    return z;
}

// Prefers the value already computed for the face. Failing that it is derived from the face's
// rafter length and the limits of the first entry; with no face or no entries it is 0.
double TSWAKRechner::MittlereDecklaenge(TFlaeche* f)
{
    const qint32 i = FlaechenIndex(f);
    if (i >= 0 && size_t(i) < Ergebnis.MittlereDecklaengen.size())
        return Ergebnis.MittlereDecklaengen[size_t(i)];
    if (f && !Eingabe.Dachflaechen.empty())
        return GetMittlereDecklaenge(f->GetSparrenlaenge(), Eingabe.Dachflaechen[0].DecklaengeMax,
                                     Eingabe.Dachflaechen[0].DecklaengeMin);
    return 0;
}

// The strip geometry asks for the same distances many times, so the protocol is passed on only on
// request; MerkeAbstand writes the entry once per edge kind.
double TSWAKRechner::AbstandFuerKante(TKantentyp typ, TFlaeche* f, bool mitProtokoll)
{
    TWSAbstand a;
    GetWSAbstand(a, WSKantentyp(typ), Eingabe.Objekt, ZiegelFuerFlaeche(FlaechenIndex(f)), MittlereDecklaenge(f),
                 Eingabe.Optionen.LangeTexte, mitProtokoll ? Protokoll : nullptr);
    return a.Abstand;
}

// Keeps one record per edge kind, that of the first face on which it occurs. Later faces with the
// same kind add nothing here, though their strips still use the width AbstandFuerKante computes
// for their own tiles.
void TSWAKRechner::MerkeAbstand(TKantentyp typ, TFlaeche* f)
{
    const TWSKantenTyp kind = WSKantentyp(typ);
    if (std::any_of(Ergebnis.Kantenabstaende.begin(), Ergebnis.Kantenabstaende.end(),
                    [&](const TWSFKantenAbstand& k) { return k.Kantentyp == kind; }))
        return;
    TWSAbstand a;
    GetWSAbstand(a, kind, Eingabe.Objekt, ZiegelFuerFlaeche(FlaechenIndex(f)), MittlereDecklaenge(f),
                 Eingabe.Optionen.LangeTexte, Protokoll);
    Ergebnis.Kantenabstaende.push_back({kind, FlaechenIndex(f), a});
}

// Edge type and roof face are set before BerechneWindsog, so they are already in place when the
// calculation runs. The area is then owned by Windsogflaechen.
void TSWAKRechner::Flaeche(PunkteArray punkte, TFlaeche* dachflaeche, TKantentyp typ, TFlaechenTyp ft,
                           TInternalType ut)
{
    auto w = CreateFromArray<TSWWsf>(punkte, ft, ut, 0);
    w->Kantentyp = typ;
    w->Dachflaeche = dachflaeche;
    BerechneWindsog(*w);
    Windsogflaechen.push_back(std::move(w));
}

// --- edge strips, inner regions, hip faces -----------------------------------------------------

void TSWAKRechner::Findwsf(TDach& dach)
{
    if (!dach.GetWindsog())
        return;
    for (TFlaeche* f : FlaechenIn(dach)) {
        if (f->Typ != ftDach || f->Count() <= 2 || !f->GetWindsog())
            continue;
        f->OrdneStartpunkt();
        // A hip face becomes one single area of type ktWalm; the continue keeps it from getting
        // edge strips and an inner region as well.
        if (IstWalmflaeche(*f)) {
            Flaeche(Ecken(*f), f, ktWalm);
            continue;
        }
        // Straight corners are left out, so a side divided by intermediate points gets one strip.
        // With corners A, B, C, D and 180 degrees at B the sides are A–C, C–D and D–A, and A–C
        // takes the type of the edge leaving A.
        std::vector<TPunkt*> ecken;
        for (int i = 0; i < f->Count(); ++i)
            if (TPunkt* p = f->Punkt(i); p && !IstGestreckt(*f, p))
                ecken.push_back(p);
        for (size_t k = 0; k < ecken.size(); ++k)
            MakeNewWS(*f, ecken[k], ecken[(k + 1) % ecken.size()], KantentypAb(*f, ecken[k]));
        // The whole face is entered too, strips included. KillOverlaps later settles which area
        // keeps the common parts, and what remains of this one is the inner region.
        Flaeche(Ecken(*f), f, ktUnbekannt, f->Typ, f->GetUnterTyp());
    }
}

// Builds the strip along the side a–e: the outline is cut along the edge and its parallel at
// distance w, and the piece holding both ends is kept. Nothing is built when wind suction is
// switched off at the corner or at the project edge found there.
void TSWAKRechner::MakeNewWS(TFlaeche& f, TPunkt* a, TPunkt* e, TKantentyp typ)
{
    if (!a->GetWindsog())
        return;
    if (AktuellesProjekt && AktuellesProjekt->TypKanten)
        if (const TKante* k = Kanten ? Kanten->FindKanteAn(a->GetPosition())
                                     : AktuellesProjekt->TypKanten->FindKanteAn(a->GetPosition());
            k && !k->GetWindsog())
            return;
    const double w = AbstandFuerKante(typ, &f, false);
    MerkeAbstand(typ, &f);
    RRaumgerade g;
    f.GetParalleleZuKante(g, *a, true, w);
    const RRaumgerade kante = CalcGerade(a->GetPosition(), e->GetPosition());
    // The side before: back over the straight corners to the corner the side starts at.
    const int n = f.Count();
    // Starts at the corner before a and skips straight ones: with five corners and a at index 0 it
    // tries 4, then 3 and so on. The start corner is needed because its edge type sets the width
    // of the neighbouring side. If none is found, c stays a.
    TPunkt* c = a;
    for (int i = (f.IndexOf(a) + n - 1) % n; f.Punkt(i) != a; i = (i + n - 1) % n)
        if (TPunkt* p = f.Punkt(i); p && !IstGestreckt(f, p)) {
            c = p;
            break;
        }
    RRaumgerade g1, g2;
    f.GetParalleleZuKante(g1, *c, true, AbstandFuerKante(KantentypAb(f, c), &f, false));
    f.GetParalleleZuKante(g2, *e, true, AbstandFuerKante(KantentypAb(f, e), &f, false));

    const RPunkt pa = a->GetPosition(), pe = e->GetPosition();
    auto behalte = [&](std::vector<std::unique_ptr<TFlaeche>>& stuecke) {
        std::erase_if(stuecke, [&](const std::unique_ptr<TFlaeche>& s) {
            return !s->PunktInFlaeche(pa, false) || !s->PunktInFlaeche(pe, false);
        });
    };
    // The cut-outs are left out, so a strip runs across them undivided; taking them out is the
    // work of SchneideFehlflaechenAus.
    std::unique_ptr<TFlaeche> umriss = Umrisskopie(f);
    std::vector<std::unique_ptr<TFlaeche>> stuecke = Zerschneide(*umriss, {g, kante});
    behalte(stuecke);
    // At a reflex corner the strip stops at the neighbouring side's parallel;
    // at a convex one it runs to the neighbouring edge itself.
    for (const auto& [ecke, grenze] : {std::pair{a, g1}, std::pair{e, g2}}) {
        const double winkel = Innenwinkel(f, ecke);
        if (winkel <= 180)
            continue;
        std::vector<std::unique_ptr<TFlaeche>> neu;
        for (std::unique_ptr<TFlaeche>& s : stuecke)
            for (std::unique_ptr<TFlaeche>& t : Zerschneide(*s, {grenze}))
                neu.push_back(std::move(t));
        stuecke = std::move(neu);
        // Cutting at a further line splits pieces again, so those that no longer reach both ends
        // must be dropped before the next corner is handled.
        behalte(stuecke);
    }
    for (std::unique_ptr<TFlaeche>& s : stuecke) {
        // Cleaning can reduce a sliver to fewer than three corners, which is why the count is
        // tested afterwards and not before.
        s->BereinigePunkte(true);
        if (s->Count() > 2)
            Flaeche(Ecken(*s), &f, typ);
    }
}

// --- resting edges -------------------------------------------------------------------------------

void TSWAKRechner::PruefeKantenTyp(TKante& q, TFlaeche& f)
{
    // An edge of no length has no direction, so no side points could be turned from it.
    const RPunkt a = q.StartPunkt->GetPosition(), e = q.EndPunkt->GetPosition();
    if (IsSamePunkt(a, e))
        return;
    const TKantentyp typ = q.GetKantentyp();
    double w = AbstandFuerKante(typ, &f, false);
    TFlaeche* fehl = nullptr;
    QString durchText;
    const bool durch = f.FindFehlflaeche(q, fehl) && fehl;
    // At the edge of a cut-out the width no longer depends on the edge type but on the cut-out's
    // extent along the x and y axes in plan. The flag Durchdringung is raised for the whole
    // calculation and is not reset here.
    if (durch) {
        Durchdringung = true;
        RPunkt mn, mx;
        InitMinMax(mn, mx);
        fehl->GetMinMax(mn, mx);
        const double dx = mx.X - mn.X, dy = mx.Y - mn.Y;
        w = DurchdringungsBreite(dx, dy);
        durchText = ", Kante einer Dachdurchdringung (Fehlfläche " + FDFloatToStr(dx, 3) + " × " + FDFloatToStr(dy, 3) +
                    " m im Grundriss)";
    }
    QString name;
    f.GetKurzname(name);
    name = NachUTF8(name);
    auto z = [](double x) { return FDFloatToStr(x, 3); };
    // Logged before the side is chosen, so an edge whose type ends in the error branch below still
    // appears in the protocol.
    FDAddSchritt(Protokoll, "Aufliegende Kante " + GetKantentypName(typ) + " in " + name,
                 "von (" + z(a.X) + "; " + z(a.Y) + "; " + z(a.Z) + ") nach (" + z(e.X) + "; " + z(e.Y) + "; " +
                     z(e.Z) + ")" + durchText,
                 QString(durch ? "Breite = halbe größere Ausdehnung der Fehlfläche, mindestens 1 m, höchstens 2 m"
                               : "Breite = Bereichsabstand des Kantentyps (GetWSAbstand)") +
                     "; Teil der Dachfläche zwischen der Kante und ihrer Parallelen, an den Enden durch die Nachbarn "
                     "begrenzt; Bereich 1",
                 QuelleStreifen, "Breite " + z(w) + " m");

    REbene ebene;
    f.GetEbene(ebene);
    const RPunkt m = CalcMitte(a, e);
    // Index 0 of each pair lies on one side of the edge, index 1 on the other.
    const std::array<RPunkt, 2> s{AufEbene(Seitenpunkt(a, e, w, 90), ebene), AufEbene(Seitenpunkt(a, e, w, -90), ebene)};
    // Seen from e the edge runs the other way, so the signs are swapped to keep index 0 on the
    // same side. For a (0, 0), e (10, 0) and w = 1, s[0] is (0, 1) and en[0] is (10, 1).
    const std::array<RPunkt, 2> en{AufEbene(Seitenpunkt(e, a, w, -90), ebene),
                                   AufEbene(Seitenpunkt(e, a, w, 90), ebene)};
    // Points 1 mm beside the middle of the edge. The one on the chosen side becomes the test point
    // by which the strip is recognised after each cut.
    const std::array<RPunkt, 2> t{AufEbene(Seitenpunkt(m, a, 0.001, -90), ebene),
                                  AufEbene(Seitenpunkt(m, a, 0.001, 90), ebene)};
    // On one plane the height difference between the two sides has the same sign at the start, end
    // and middle, so the three choices agree. At equal height index 1 is taken in all three.
    auto hoeher = [](const std::array<RPunkt, 2>& p) { return p[0].Z > p[1].Z ? p[0] : p[1]; };
    auto tiefer = [](const std::array<RPunkt, 2>& p) { return p[0].Z < p[1].Z ? p[0] : p[1]; };
    RPunkt sw, ew, tw;
    switch (typ) {
    case ktTraufe:
    case ktKehle:
    case ktBruch:
    case ktWandanschlussschraegLinks:
    case ktWandAnschlussSchraegRechts:
    case ktWandlagerkehle:
        sw = hoeher(s), ew = hoeher(en), tw = hoeher(t);
        break;
    case ktPult:
    case ktWandanschlussFirst:
        sw = tiefer(s), ew = tiefer(en), tw = tiefer(t);
        break;
    case ktOrtLinks:
    case ktOrtRechts:
    case ktWandanschlussLinks:
    case ktWandanschlussRechts: {
        // These edges run up the slope, so height does not tell the sides apart. The side whose
        // test point lies in the face is taken; if that is not index 0, index 1 is used without a
        // further test.
        const size_t i = f.PunktInFlaeche(t[0], true) ? 0 : 1;
        sw = s[i], ew = en[i], tw = t[i];
        break;
    }
    default:
        SetzeFehler("Aufliegende Kante vom Typ " + GetKantentypName(typ) +
                    " ohne Seitenwahl (auch die frühere Verklammerungsrechnung kannte hier keine Seite).");
        return;
    }
    auto neu = std::make_unique<TAufliegendeKante>();
    // AufEbene moves the side points vertically, which lengthens their distance on a slope;
    // walking back to w makes the width count in the roof plane. At an eaves with 45 degrees and w
    // = 1 the side point is 1.41 away, and the point at distance 1 lies 0.71 away in plan.
    const RPunkt ao = CalcPunktAufStrecke(a, sw, w), eo = CalcPunktAufStrecke(e, ew, w);
    std::unique_ptr<TFlaeche> umriss = Umrisskopie(f);
    neu->Stuecke = Zerschneide(*umriss, {CalcGerade(a, e), CalcGerade(ao, eo)});
    // At this stage the strip still reaches to the outline in both directions along the edge. Its
    // ends are set later by BegrenzeKette, once the neighbours are known.
    std::erase_if(neu->Stuecke, [&](const std::unique_ptr<TFlaeche>& p) { return !p->PunktImInneren(tw, false); });
    neu->Parallele = CalcGerade(ao, eo);
    neu->Testpunkt = tw;
    neu->Dachflaeche = &f;
    neu->Kante = &q;
    neu->Anfang.SetPosition(a);
    neu->Ende.SetPosition(e);
    neu->AnfangVersetzt.SetPosition(ao);
    neu->EndeVersetzt.SetPosition(eo);
    SammleKante(std::move(neu));
}

namespace {

// p lies on r's edge, strictly between its ends and nearer to the one asked for.
bool NaheAnfang(const TPunkt& p, const TAufliegendeKante& r)
{
    return p.IsBetween(&r.Anfang, &r.Ende) && p.Distance(&r.Anfang) < p.Distance(&r.Ende);
}

// A point exactly in the middle is near neither end: on an edge of length 10 a point at 5 fails
// both tests, and Verbinde makes no link there.
bool NaheEnde(const TPunkt& p, const TAufliegendeKante& r)
{
    return p.IsBetween(&r.Anfang, &r.Ende) && p.Distance(&r.Ende) < p.Distance(&r.Anfang);
}

// The records from the chain's far end back: first along `vor` to its end,
// then back along `zurueck`, none twice.
std::vector<TAufliegendeKante*> Kettenweg(TAufliegendeKante* r, TAufliegendeKante* TAufliegendeKante::*vor,
                                          TAufliegendeKante* TAufliegendeKante::*zurueck)
{
    // The two sets end the walks in closed rings and where two records name each other at the same
    // end. From B in the chain A–B–C the first walk reaches C and the second returns C, B, A. In a
    // ring A–B–C–A entered at A it also stops at C and returns each record once.
    std::set<TAufliegendeKante*> gesehen{r};
    TAufliegendeKante* x = r;
    while (x->*vor && gesehen.insert(x->*vor).second)
        x = x->*vor;
    std::vector<TAufliegendeKante*> weg;
    std::set<TAufliegendeKante*> besucht;
    for (TAufliegendeKante* c = x; c && besucht.insert(c).second; c = c->*zurueck)
        weg.push_back(c);
    return weg;
}

// Joins n's start (amAnfang) or end to the first record of r's chain, walked
// from the chain's far end, at whose start or end that point lies.
bool Verbinde(TAufliegendeKante* r, TAufliegendeKante* n, bool amAnfang)
{
    using K = TAufliegendeKante;
    const TPunkt& p = amAnfang ? n->Anfang : n->Ende;
    K*& eigener = amAnfang ? n->NachbarAnfang : n->NachbarEnde;
    for (K* c : amAnfang ? Kettenweg(r, &K::NachbarEnde, &K::NachbarAnfang) : Kettenweg(r, &K::NachbarAnfang, &K::NachbarEnde)) {
        // When the end is joined, n may already hang in this chain through its start and must not
        // be linked to itself. Another record found at its end then closes the ring.
        if (c == n)
            continue;
        // A start may meet a start as well as an end, so the edges of a chain need not all run in
        // the same direction. The link is entered on both records.
        K** anderer = p.SameAs(&c->Anfang) || NaheAnfang(p, *c) ? &c->NachbarAnfang
                      : p.SameAs(&c->Ende) || NaheEnde(p, *c)   ? &c->NachbarEnde
                                                                : nullptr;
        if (anderer) {
            eigener = c;
            *anderer = n;
            return true;
        }
    }
    return false;
}

// Pieces without the test point are dropped after the cut. If none is left, the record later
// yields no area.
void SchneideStuecke(TAufliegendeKante& x, const RRaumgerade& g)
{
    std::vector<std::unique_ptr<TFlaeche>> neu;
    for (std::unique_ptr<TFlaeche>& s : x.Stuecke)
        for (std::unique_ptr<TFlaeche>& t : Zerschneide(*s, {g}))
            if (t->PunktImInneren(x.Testpunkt, false))
                neu.push_back(std::move(t));
    x.Stuecke = std::move(neu);
}

// The line across the strip through an end and its offset point; it closes the strip where no
// neighbour follows.
RRaumgerade Querlinie(const TPunkt& p, const TPunkt& versetzt)
{
    return CalcGerade(p.GetPosition(), versetzt.GetPosition());
}

} // namespace

// Kantenstreifen owns the records, while Sammler and the neighbour links hold plain pointers;
// these stay valid when the vector grows, because the records themselves do not move. Start and
// end are joined separately, so one edge can connect two chains.
void TSWAKRechner::SammleKante(std::unique_ptr<TAufliegendeKante> neu)
{
    TAufliegendeKante* n = neu.get();
    Kantenstreifen.push_back(std::move(neu));
    for (TAufliegendeKante* r : Sammler)
        if (Verbinde(r, n, true))
            break;
    for (TAufliegendeKante* r : Sammler)
        if (Verbinde(r, n, false))
            break;
    // Only a record without neighbours opens a new chain. When an edge connects two chains, both
    // of their entries stay in Sammler and lead to the same joined chain.
    if (!n->NachbarAnfang && !n->NachbarEnde)
        Sammler.push_back(n);
}

// Cuts each strip of the chain at the parallels of its neighbours, so that adjoining strips meet
// at the corner. A free end is closed by the cross line, so a lone edge is cut at both of its
// ends; in a ring the first and last record limit each other. The links must be complete before
// this runs.
void TSWAKRechner::BegrenzeKette(TAufliegendeKante* r)
{
    std::set<TAufliegendeKante*> gesehen{r};
    TAufliegendeKante* r0 = r;
    while (r0->NachbarAnfang && gesehen.insert(r0->NachbarAnfang).second)
        r0 = r0->NachbarAnfang;
    SchneideStuecke(*r0, r0->NachbarAnfang ? r0->NachbarAnfang->Parallele : Querlinie(r0->Anfang, r0->AnfangVersetzt));
    std::set<TAufliegendeKante*> besucht{r0};
    TAufliegendeKante* x = r0;
    while (x->NachbarEnde && x->NachbarEnde != r0 && besucht.insert(x->NachbarEnde).second) {
        SchneideStuecke(*x, x->NachbarEnde->Parallele);
        if (x->NachbarAnfang)
            SchneideStuecke(*x, x->NachbarAnfang->Parallele);
        x = x->NachbarEnde;
    }
    SchneideStuecke(*x, x->NachbarEnde == r0 ? r0->Parallele : Querlinie(x->Ende, x->EndeVersetzt));
    if (x->NachbarAnfang)
        SchneideStuecke(*x, x->NachbarAnfang->Parallele);
}

// Turns the strips of the whole chain into wind areas, starting at the chain's beginning. They are
// all entered as ktOrtLinks, whatever the type of their edge.
void TSWAKRechner::KetteZuFlaechen(TAufliegendeKante* r)
{
    std::set<TAufliegendeKante*> gesehen{r};
    TAufliegendeKante* x = r;
    while (x->NachbarAnfang && gesehen.insert(x->NachbarAnfang).second)
        x = x->NachbarAnfang;
    std::set<TAufliegendeKante*> besucht;
    for (; x && besucht.insert(x).second; x = x->NachbarEnde) {
        for (std::unique_ptr<TFlaeche>& s : x->Stuecke)
            if (s->Count() > 2)
                Flaeche(Ecken(*s), r->Dachflaeche, ktOrtLinks);
        // A chain can be reached from more than one entry in Sammler. With the pieces cleared, the
        // second visit adds no duplicate areas.
        x->Stuecke.clear();
    }
}

// --- overlaps ------------------------------------------------------------------------------------

void TSWAKRechner::KillOverlap(TSWWsf& a, TSWWsf& b)
{
    // Areas emptied by an earlier comparison stay in the list with no corners, so they have to be
    // passed over here.
    if (a.Count() == 0 || b.Count() == 0 || !IsSameEbene(a.Ebene(), b.Ebene()))
        return;
    const qint32 ba = GetWsfBereich(a), bb = GetWsfBereich(b);
    TSWWsf *sieger = &a, *verlierer = &b;
    // An area of region 2 gives way to one of another region, whatever the values. Otherwise the
    // numerically lower rounded value wins: of −1.2 and −1.5 it is −1.5. On a tie a, the earlier
    // one in the list, keeps the common part.
    if ((ba == 2) != (bb == 2)) {
        if (ba == 2)
            std::swap(sieger, verlierer);
    } else if (Runde4(b.Ergebnis.Windsog) < Runde4(a.Ergebnis.Windsog)) {
        std::swap(sieger, verlierer);
    }
    sieger->EntferneDoppelteEckpunkte();
    TCADBase kanten;
    const int n = sieger->Count();
    for (int i = 0; i < n; ++i) {
        const TPunkt* p = sieger->Punkt(i);
        const TPunkt* q = sieger->Punkt((i + 1) % n);
        if (!p || !q)
            continue;
        // The parts of the winner's edges that run inside the loser are the lines along which the
        // loser is cut; parts without length would divide nothing.
        for (std::unique_ptr<TSchnittkante>& s : verlierer->GetInnenstrecken(p->GetPosition(), q->GetPosition(), false))
            if (!s->Anfang->SameAs(s->Ende.get()))
                kanten.Add(s.release());
    }
    // No edge of the winner crosses the loser's interior, so both keep their outlines.
    if (kanten.Count() == 0)
        return;
    std::vector<std::unique_ptr<TFlaeche>> stuecke = Zerschneide(*verlierer, kanten);
    std::erase_if(stuecke,
                  [&](const std::unique_ptr<TFlaeche>& s) { return sieger->PunktImInneren(s->GetInnenpunkt(), false); });
    if (stuecke.size() == 1) {
        // Only the corners: an area left inside becomes a cut-out in the containment step.
        NeueEcken(*verlierer, Ecken(*stuecke[0]));
        return;
    }
    // Several remnants become areas of their own with the loser's values. They wait in
    // NeueFlaechen because the pair loop is still running over the list. With no remnant left the
    // loser is just emptied.
    for (std::unique_ptr<TFlaeche>& s : stuecke) {
        auto w = CreateFromArray<TSWWsf>(Ecken(*s), ftUnbekannt, itNone, 0);
        w->KopiereWerte(*verlierer);
        NeueFlaechen.push_back(std::move(w));
    }
    verlierer->Clear();
}

void TSWAKRechner::KillOverlaps()
{
    // New pieces have not been compared with the other areas yet, so a pass that produced some is
    // followed by another. The first pass without new pieces ends the loop; if pass 51 still
    // produces some, an error is set.
    for (int durchlauf = 1;; ++durchlauf) {
        for (size_t i = 0; i < Windsogflaechen.size(); ++i)
            for (size_t j = i + 1; j < Windsogflaechen.size(); ++j)
                KillOverlap(*Windsogflaechen[i], *Windsogflaechen[j]);
        const bool neu = !NeueFlaechen.empty();
        for (std::unique_ptr<TSWWsf>& w : NeueFlaechen)
            Windsogflaechen.push_back(std::move(w));
        NeueFlaechen.clear();
        if (!neu)
            return;
        if (durchlauf > 50) {
            SetzeFehler(QStringLiteral("KillOverlaps endet nicht (mehr als 50 Durchläufe)."));
            return;
        }
    }
}

// --- missing areas, cut-outs, merges ----------------------------------------------------------

void TSWAKRechner::VereinigeFehlflaechen(TDach& dach)
{
    for (TFlaeche* face : FlaechenIn(dach))
        for (TFlaeche* x : FlaechenIn(*face->Fehlflaechen)) {
            const REbene ex = x->Ebene();
            // Collects the areas in the cut-out's plane on whose edges at least one of its corners
            // is found; one hit is enough, hence the break.
            std::vector<TSWWsf*> beruehrt;
            for (const std::unique_ptr<TSWWsf>& w : Windsogflaechen) {
                if (!IsSameEbene(w->Ebene(), ex))
                    continue;
                for (int i = 0; i < x->Count(); ++i)
                    if (const TPunkt* p = x->Punkt(i); p && w->FindKantenstart(p)) {
                        beruehrt.push_back(w.get());
                        break;
                    }
            }
            if (beruehrt.empty())
                continue;
            auto neu = CreateFromArray<TSWWsf>(Ecken(*x), ftUnbekannt, itNone, 0);
            // Read before the unions, since the first touched area may be emptied and removed
            // below.
            TFlaeche* dachflaeche = beruehrt.front()->Dachflaeche;
            TSWWsf* m = neu.get();
            // After each union the result sits in whichever of the two still has corners, so m
            // moves on to t when t holds it. The next union continues from there.
            for (TSWWsf* t : beruehrt) {
                m->VereinigeMit(*t);
                if (t->Count() > 0)
                    m = t;
            }
            // The union was started from the cut-out's own outline and therefore covers it; the
            // clone takes that part out again.
            m->Fehlflaechen->Add(x->Clone());
            // Removes just those touched areas that the unions emptied. The new area joins the
            // list afterwards, and only if it ended up holding the result; otherwise it is
            // discarded with its pointer.
            std::erase_if(Windsogflaechen, [&](const std::unique_ptr<TSWWsf>& w) {
                return w.get() != m && w->Count() == 0 &&
                       std::find(beruehrt.begin(), beruehrt.end(), w.get()) != beruehrt.end();
            });
            if (m == neu.get())
                Windsogflaechen.push_back(std::move(neu));
            m->Dachflaeche = dachflaeche;
            m->Kantentyp = ktOrtLinks;
            BerechneWindsog(*m);
        }
}

// Returns true when w is to leave the list, either replaced by pieces in NeueFlaechen or lying
// wholly in the cut-out. An area that already has this cut-out as its first one is left alone.
bool TSWAKRechner::SchneideAus(TSWWsf& w, TFlaeche& fehl)
{
    const std::vector<TFlaeche*> eigene = FlaechenIn(*w.Fehlflaechen);
    if (!eigene.empty() && eigene.front()->GleichePunkte(fehl))
        return false;
    TCADBase kanten;
    const int n = fehl.Count();
    for (int i = 0; i < n; ++i) {
        const TPunkt* p = fehl.Punkt(i);
        const TPunkt* q = fehl.Punkt((i + 1) % n);
        if (!p || !q)
            continue;
        for (std::unique_ptr<TSchnittkante>& s : w.GetInnenstrecken(p->GetPosition(), q->GetPosition(), false))
            if (!s->Anfang->SameAs(s->Ende.get()))
                kanten.Add(s.release());
    }
    // Untouched: the area stays as it is, unless it lies wholly in the cut-out.
    if (kanten.Count() == 0)
        return fehl.PunktImInneren(w.GetInnenpunkt(), false);
    // Pieces inside the cut-out are dropped. The others keep the type and values of w and take
    // along those of its cut-outs that fit wholly inside them.
    for (std::unique_ptr<TFlaeche>& s : Zerschneide(w, kanten)) {
        if (fehl.PunktImInneren(s->GetInnenpunkt(), false))
            continue;
        auto t = CreateFromArray<TSWWsf>(Ecken(*s), w.Typ, w.GetUnterTyp(), 0);
        UebernimmFehlflaechen(*t, w);
        t->KopiereWerte(w);
        NeueFlaechen.push_back(std::move(t));
    }
    // Replaced by its pieces; an area wholly inside the cut-out yields none and goes.
    return true;
}

void TSWAKRechner::SchneideFehlflaechenAus(TDach& dach)
{
    for (TFlaeche* face : FlaechenIn(dach)) {
        if (face->Typ != ftDach)
            continue;
        for (TFlaeche* x : FlaechenIn(*face->Fehlflaechen)) {
            // The predicate does the cutting itself, which works because it is called once per
            // area. The pieces are added after the removal, since the list must not grow
            // meanwhile, and are then cut by the next cut-out as well.
            std::erase_if(Windsogflaechen, [&](const std::unique_ptr<TSWWsf>& w) { return SchneideAus(*w, *x); });
            for (std::unique_ptr<TSWWsf>& w : NeueFlaechen)
                Windsogflaechen.push_back(std::move(w));
            NeueFlaechen.clear();
        }
    }
}

namespace {

// The common stretch must have a length: edges from 0 to 4 and from 3 to 6 on one line share 3 to
// 4, while 0 to 4 and 4 to 6 meet in a single point and do not count.
bool TeilenKante(TFlaeche& a, TFlaeche& b)
{
    const int na = a.Count(), nb = b.Count();
    for (int j = 0; j < nb; ++j)
        for (int i = 0; i < na; ++i) {
            const TPunkt *b1 = b.Punkt(j), *b2 = b.Punkt((j + 1) % nb);
            const TPunkt *a1 = a.Punkt(i), *a2 = a.Punkt((i + 1) % na);
            RPunkt von, bis;
            if (a1 && a2 && b1 && b2 &&
                CalcUeberlappung(b1->GetPosition(), b2->GetPosition(), a1->GetPosition(), a2->GetPosition(), von, bis) &&
                !IsSamePunkt(von, bis))
                return true;
        }
    return false;
}

// f and von must be different areas, because the cut-outs of f are cleared before those of von are
// cloned.
void SetzeEcken(TFlaeche& f, const TFlaeche& von)
{
    NeueEcken(f, Ecken(von));
    f.Fehlflaechen->Clear();
    KloneListe(*f.Fehlflaechen, *von.Fehlflaechen);
}

} // namespace

void TSWAKRechner::FasseEbenenZusammen()
{
    if (!UserSettings.poSchneideGleicheEbene)
        return;
    for (size_t i = 0; i < Windsogflaechen.size(); ++i)
        for (size_t j = i + 1; j < Windsogflaechen.size();) {
            TSWWsf& a = *Windsogflaechen[i];
            TSWWsf& b = *Windsogflaechen[j];
            if (a.Count() == 0 || b.Count() == 0 || !IsSameEbene(a.Ebene(), b.Ebene()) ||
                GetWsfBereich(a) != GetWsfBereich(b) || !TeilenKante(a, b)) {
                ++j;
                continue;
            }
            // VereinigeMit changes both areas, so copies of the two are kept for the way back.
            std::unique_ptr<TFlaeche> ka(static_cast<TFlaeche*>(a.TFlaeche::Clone()));
            std::unique_ptr<TFlaeche> kb(static_cast<TFlaeche*>(b.TFlaeche::Clone()));
            const double d = NettoMenge(b) + NettoMenge(a);
            b.VereinigeMit(a);
            // With parts of 6 and 4 the area that holds the union must measure 10 net. If it does
            // not, or if both areas came out empty, the old corners and cut-outs are restored and
            // the pair stays separate.
            const bool falsch = (b.Count() > 0 && !IsEqual(NettoMenge(b), d)) ||
                                (a.Count() > 0 && !IsEqual(NettoMenge(a), d)) || (a.Count() == 0 && b.Count() == 0);
            if (falsch) {
                SetzeEcken(a, *ka);
                SetzeEcken(b, *kb);
                ++j;
                continue;
            }
            // The union is held by whichever still has corners; it keeps place i.
            if (b.Count() > 0) {
                SetzeEcken(a, b);
            }
            // The next area moves up to place j, so j is not advanced. SetzeEcken carries over
            // just corners and cut-outs, so the merged area keeps the edge type and results it had
            // at place i.
            Windsogflaechen.erase(Windsogflaechen.begin() + std::ptrdiff_t(j));
        }
}

// Enters the contained area's outline as a cut-out of the surrounding one; the contained area
// itself stays unchanged. Because of the else, at most one of the two gets a cut-out per call.
void TSWAKRechner::MacheFehlflaeche(TSWWsf& a, TSWWsf& b)
{
    if (a.Count() == 0 || b.Count() == 0)
        return;
    if (a.EnthaeltAlle(b))
        a.Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(Ecken(b), ftUnbekannt, itNone, 0).release());
    else if (b.EnthaeltAlle(a))
        b.Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(Ecken(a), ftUnbekannt, itNone, 0).release());
}

void TSWAKRechner::Geometrie()
{
    for (TDach* dach : Daecher)
        if (dach)
            Findwsf(*dach);
    // Sammler points into Kantenstreifen, so both are emptied together, here and after the chains
    // are done.
    Sammler.clear();
    Kantenstreifen.clear();
    if (AktuellesProjekt && AktuellesProjekt->TypKanten) {
        // The edge table is built here only if none was supplied. The optional sits outside the
        // reference because it must keep the table alive for as long as the reference is used.
        std::optional<TSWProjektkanten> eigene;
        const TSWProjektkanten& kanten = Kanten ? *Kanten : eigene.emplace();
        kanten.FuerAufliegendeIn(Daecher, [&](TKante& q, TFlaeche& f) {
            PruefeKantenTyp(q, f);
            return false;
        });
    }
    // Starts only after all resting edges are gathered, since a later edge can still give an
    // earlier one a neighbour.
    for (TAufliegendeKante* r : Sammler)
        BegrenzeKette(r);
    for (TAufliegendeKante* r : Sammler)
        KetteZuFlaechen(r);
    Sammler.clear();
    Kantenstreifen.clear();
    // Comes last because the strips of the resting edges must compete with the edge strips and
    // inner regions found at the beginning.
    KillOverlaps();
}
