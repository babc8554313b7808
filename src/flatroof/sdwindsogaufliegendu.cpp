/*
 * Decides whether roofs have resting edges or cut-outs and, for one object that does, works out
 * the wind-suction areas with their tiles and clips per scheme. TSWProjektkanten gathers the
 * project's edges once, and HatAufliegendeKanten asks it whether one of them lies inside a roof
 * face. TSWAKRechner then runs through Berechne, which wraps Rechne: areas are made, filtered,
 * sorted, cut, matched with the inner region and summed. The steps share Windsogflaechen,
 * NeueFlaechen, Ergebnis and Fehler, so their order in Rechne matters. A face is known by its
 * position in Flaechen, which also selects its entry in Eingabe.Dachflaechen.
 */
#include "flatroof/sdwindsogaufliegendu.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Boxraster.h"
#include "cad/Kante.h"
#include "flatroof/fdprotokollu.h"
#include "project/Projekt.h"

#include <algorithm>
#include <cmath>
#include <optional>

// A type not listed here falls to false, so a new edge type counts as resting only once it is
// added.
bool IstAufliegenderKantentyp(TKantentyp typ)
{
    switch (typ) {
    case ktTraufe:
    case ktPult:
    case ktOrtLinks:
    case ktOrtRechts:
    case ktKehle:
    case ktBruch:
    case ktWandanschlussLinks:
    case ktWandanschlussRechts:
    case ktWandanschlussFirst:
    case ktWandanschlussschraegLinks:
    case ktWandAnschlussSchraegRechts:
    case ktWandlagerkehle: return true;
    default: return false;
    }
}

namespace {

// Whether both ends of an edge may lie inside the face: false when one is
// more than 1 mm outside the face's box, where its point test says no
// (it rounds the box to 0.1 mm), so that the tests of edges far from an
// object cost no plane. Always true without BoxVorauswahl.
class TSWFlaechenbox {
public:
    explicit TSWFlaechenbox(TFlaeche& f)
    {
        InitMinMax(FMin, FMax);
        if (BoxVorauswahl)
            f.GetMinMax(FMin, FMax);
    }
    bool KannEnthalten(const RPunkt& a, const RPunkt& b) const
    {
        constexpr double rand = 0.001;
        auto drin = [&](const RPunkt& p) {
            return p.X >= FMin.X - rand && p.X <= FMax.X + rand && p.Y >= FMin.Y - rand && p.Y <= FMax.Y + rand
                   && p.Z >= FMin.Z - rand && p.Z <= FMax.Z + rand;
        };
        // With BoxVorauswahl off, the box was never filled from the face; the short circuit keeps
        // its start values from being compared.
        return !BoxVorauswahl || (drin(a) && drin(b));
    }

private:
    RPunkt FMin, FMax;
};

} // namespace

// A number returned by the raster is a position in aufliegende, so the boxes and this vector must
// be filled in step. The edges are not owned and must outlive this record.
struct TSWProjektkanten::Daten {
    std::unique_ptr<TKantenSuche> suche;
    std::vector<TKante*> aufliegende; // in the walk's order
    std::optional<TBoxraster> raster;
};

TSWProjektkanten::TSWProjektkanten() : FDaten(std::make_unique<Daten>())
{
    // Without a project everything stays empty: FuerAufliegendeIn then finds no edge and
    // FindKanteAn answers null.
    if (!AktuellesProjekt || !AktuellesProjekt->TypKanten)
        return;
    FDaten->suche = std::make_unique<TKantenSuche>(*AktuellesProjekt->TypKanten);
    std::vector<TBoxraster::Box> boxen;
    AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) {
        // Edges lacking an end point are dropped here, which is why FuerAufliegendeIn reads both
        // end points without a check.
        if (!IstAufliegenderKantentyp(k.GetKantentyp()) || !k.StartPunkt || !k.EndPunkt)
            return;
        const RPunkt a = k.StartPunkt->GetPosition(), b = k.EndPunkt->GetPosition();
        // The box is taken from the positions at this moment, whereas FuerAufliegendeIn reads the
        // end points afresh. An edge moved later would be looked up at its old place, so build a
        // new object after changing edges.
        boxen.push_back(TBoxraster::Box::Strecke(a.X, a.Y, b.X, b.Y));
        FDaten->aufliegende.push_back(&k);
    });
    if (BoxVorauswahl)
        FDaten->raster.emplace(boxen);
}

TSWProjektkanten::~TSWProjektkanten() = default;

bool TSWProjektkanten::FuerAufliegendeIn(const std::vector<TDach*>& daecher,
                                         const std::function<bool(TKante&, TFlaeche&)>& action) const
{
    // Each face is stored with its box, so the box is worked out once per face and not once per
    // edge.
    std::vector<std::pair<TFlaeche*, TSWFlaechenbox>> dachflaechen;
    RPunkt min, max;
    InitMinMax(min, max);
    for (TDach* dach : daecher)
        if (dach)
            for (TFlaeche* f : FlaechenIn(*dach))
                if (f->Typ == ftDach) {
                    dachflaechen.emplace_back(f, TSWFlaechenbox(*f));
                    f->GetMinMax(min, max);
                }
    // Leaving here also keeps the raster from being asked with a box that no face has filled.
    if (dachflaechen.empty())
        return false;
    // Both ends of an edge inside a face lie within 0.1 mm of its box, so
    // the edges whose plan box misses the faces' box by more are none.
    std::vector<int> nahe;
    if (FDaten->raster) {
        FDaten->raster->kandidaten(TBoxraster::Box::Strecke(min.X, min.Y, max.X, max.Y, 0.001), nahe);
    } else {
        for (size_t i = 0; i < FDaten->aufliegende.size(); ++i)
            nahe.push_back(int(i));
    }
    for (int i : nahe) {
        TKante& k = *FDaten->aufliegende[size_t(i)];
        const RPunkt a = k.StartPunkt->GetPosition(), b = k.EndPunkt->GetPosition();
        // The tests run from cheap to costly, and the action comes last, so it sees only pairs
        // that passed them all. An edge inside two faces is reported for both unless the action
        // answers true on the first.
        for (auto& [f, box] : dachflaechen)
            if (box.KannEnthalten(a, b) && f->PunktImInneren(a, false) && f->PunktImInneren(b, false) && action(k, *f))
                return true;
    }
    return false;
}

TKante* TSWProjektkanten::FindKanteAn(const RPunkt& position) const
{
    return FDaten->suche ? FDaten->suche->FindKanteAn(position) : nullptr;
}

bool HatAufliegendeKanten(const std::vector<TDach*>& daecher, const TSWProjektkanten* kanten)
{
    // A single cut-out settles the answer, so this is asked before the edges of the project are
    // gathered.
    for (TDach* dach : daecher)
        if (dach)
            for (TFlaeche* f : FlaechenIn(*dach))
                if (f->Typ == ftDach && f->Fehlflaechen && f->Fehlflaechen->Count() > 0)
                    return true;
    if (!AktuellesProjekt || !AktuellesProjekt->TypKanten)
        return false;
    // Declared outside the if so that the object made there lives until the return; kanten points
    // into it.
    std::optional<TSWProjektkanten> eigene;
    if (!kanten)
        kanten = &eigene.emplace();
    return kanten->FuerAufliegendeIn(daecher, [](TKante&, TFlaeche&) { return true; });
}

// Extents of 3.0 and 1.2 give 1.5; 0.8 and 0.6 give 0.4, raised to 1; 5.0 and 2.0 give 2.5,
// lowered to 2.
double DurchdringungsBreite(double dx, double dy) { return std::clamp(std::max(dx, dy) * 0.5, 1.0, 2.0); }

// Not the usual rounding: 12.3455 becomes 12345.9 and is cut to 12.345, while 12.3457 becomes
// 12346.1 and gives 12.346.
double AufliegendFlaecheGerundet(double flaeche) { return std::trunc(flaeche * 1000 + 0.4) / 1000; }

namespace {

const QString QuelleAufliegend = QStringLiteral("Windsog Steildach: Rechenweg mit aufliegenden Kanten und Fehlflächen");
// As in the plane calculation: an area of exactly 0,1 m² stays.
constexpr double Mindestflaeche = 0.1 - 0.000000001;

QString WsfText(const TSWAKRechner& r, const TSWWsf& w)
{
    const QString art = WSKantenTypName(WSKantentyp(w.Kantentyp));
    // An index of -1 or past the input leaves only the edge type as the text.
    if (w.DachflaechenIndex >= 0 && size_t(w.DachflaechenIndex) < r.Eingabe.Dachflaechen.size())
        return r.Eingabe.Dachflaechen[size_t(w.DachflaechenIndex)].Name + " / " + art;
    return art;
}

double FehlflaechenMenge(TFlaeche& f)
{
    double s = 0;
    if (f.Fehlflaechen)
        for (TFlaeche* fehl : FlaechenIn(*f.Fehlflaechen))
            s += fehl->GetMenge(true);
    return s;
}

} // namespace

// Only the values change hands; the corners and cut-outs of the target stay. As the edge type is
// copied too, GetWsfBereich afterwards gives the range of the source.
void TSWWsf::KopiereWerte(const TSWWsf& von)
{
    Kantentyp = von.Kantentyp;
    Dachflaeche = von.Dachflaeche;
    DachflaechenIndex = von.DachflaechenIndex;
    Ergebnis = von.Ergebnis;
    Innenbereichswerte = von.Innenbereichswerte;
}

qint32 GetWsfBereich(const TSWWsf& wsf) { return GetBereich(WSKantentyp(wsf.Kantentyp)); }

// The input is copied, but the buildings and faces are only pointed to and must outlive the
// calculator. Flaechen and Eingabe.Dachflaechen must have the same order, because an index found
// in one is used in the other.
TSWAKRechner::TSWAKRechner(const TWSFEingabe& eingabe, std::vector<TDach*> daecher, std::vector<TFlaeche*> flaechen,
                           TFDProtokoll* protokoll)
    : Eingabe(eingabe), Protokoll(protokoll), Daecher(std::move(daecher)), Flaechen(std::move(flaechen))
{
}

TSWAKRechner::~TSWAKRechner() = default;

void TSWAKRechner::SetzeFehler(const QString& text)
{
    // The first error stays as the message of the result, while later ones reach only the
    // protocol. Rechne derives Ok from this text being empty, so one call is enough to fail the
    // run.
    if (Fehler.isEmpty())
        Fehler = text;
    FDAddMeldung(Protokoll, fmFehler, text, QuelleAufliegend);
}

qint32 TSWAKRechner::FlaechenIndex(const TFlaeche* f) const
{
    const auto it = std::find(Flaechen.begin(), Flaechen.end(), f);
    return it == Flaechen.end() ? -1 : qint32(it - Flaechen.begin());
}

// Within one calculator the result depends only on the face and the edge type, so it is kept per
// such pair. A repeated pair therefore adds no second protocol entry or error.
// Ergebnis.MittlereDecklaengen must be filled before the first call.
void TSWAKRechner::BerechneWindsog(TSWWsf& wsf)
{
    wsf.DachflaechenIndex = FlaechenIndex(wsf.Dachflaeche);
    wsf.Innenbereichswerte = false;
    for (const Cacheeintrag& c : Windsogcache)
        if (c.Index == wsf.DachflaechenIndex && c.Typ == wsf.Kantentyp) {
            wsf.Ergebnis = c.Ergebnis;
            return;
        }
    const qint32 i = wsf.DachflaechenIndex;
    if (i < 0 || size_t(i) >= Eingabe.Dachflaechen.size()) {
        wsf.Ergebnis = TWSFlaecheErgebnis{};
        wsf.Ergebnis.Ok = false;
        // Verklammerungsschemata skips an area with a negative scheme, so this one reaches no sum.
        wsf.Ergebnis.Schema = -1;
        QString name;
        if (wsf.Dachflaeche)
            wsf.Dachflaeche->GetKurzname(name);
        SetzeFehler("Windsogfläche an einer Dachfläche, die nicht zum Windsogobjekt gehört (" + NachUTF8(name) + ").");
        return;
    }
    const TWSFDachflaeche& d = Eingabe.Dachflaechen[size_t(i)];
    TWSFlaeche f;
    f.Kantentyp = WSKantentyp(wsf.Kantentyp);
    f.Name = d.Name + " / " + WSKantenTypName(f.Kantentyp);
    f.MitPultfirst = d.MitPultfirst;
    f.Lagerkehle = d.Lagerkehle;
    f.Dachneigung = d.Dachneigung;
    f.Sparrenlaenge = d.Sparrenlaenge;
    f.Decklaenge = Ergebnis.MittlereDecklaengen[size_t(i)];
    // Works on a copy, since the limits of the cover length differ from face to face and Eingabe
    // serves them all.
    TWSZiegelmasse ziegel = Eingabe.Ziegel;
    ziegel.DecklaengeMax = d.DecklaengeMax;
    ziegel.DecklaengeMin = d.DecklaengeMin;
    GetWindsog(wsf.Ergebnis, Eingabe.Objekt, Eingabe.Optionen, ziegel, Eingabe.CpeTabelle, f, Protokoll);
    if (!wsf.Ergebnis.Ok || !wsf.Ergebnis.KlammerOk)
        SetzeFehler(f.Name + ": " + wsf.Ergebnis.Meldung);
    // Failed results are stored as well, so the same failure is not calculated or reported again.
    Windsogcache.push_back({i, wsf.Kantentyp, wsf.Ergebnis});
}

// Rechne calls this twice, and the dropped totals add up over both calls. An area of 0.06 m² is
// removed, adds 0.06 to EntfallenFlaeche and one to EntfallenAnzahl; an area without corners goes
// uncounted.
void TSWAKRechner::Empty()
{
    std::vector<std::unique_ptr<TSWWsf>> bleiben;
    for (std::unique_ptr<TSWWsf>& w : Windsogflaechen) {
        const double menge = w->Count() > 0 ? w->GetMenge(true) : 0;
        // A measure that is no number stays, as the areas with one do.
        if (w->Count() > 0 && !(menge < Mindestflaeche)) {
            bleiben.push_back(std::move(w));
            continue;
        }
        // Counted as in the plane calculation, so the dropped total is true in both.
        if (menge > 0.000000001) {
            Ergebnis.EntfallenFlaeche += menge;
            ++Ergebnis.EntfallenAnzahl;
            FDAddMeldung(Protokoll, fmHinweis,
                         "Windsogfläche " + WsfText(*this, *w) + " mit " + FDFloatToStr(menge, 4) +
                             " m² entfällt (unter 0,1 m²). Die Summe der Schemaflächen ist um diesen Betrag kleiner "
                             "als die Dachfläche.",
                         QuelleAufliegend);
        }
    }
    // The dropped areas are destroyed here, so no pointer to one may be kept across this call.
    Windsogflaechen = std::move(bleiben);
}

void TSWAKRechner::Ordne()
{
    // Stable, so that equal areas keep their order from run to run.
    std::stable_sort(Windsogflaechen.begin(), Windsogflaechen.end(),
                     [](const std::unique_ptr<TSWWsf>& a, const std::unique_ptr<TSWWsf>& b) {
                         const double za = a->GetMinZ(), zb = b->GetMinZ();
                         // The heights are compared exactly: with a tolerance, a could equal b and
                         // b equal c while a and c differ, which a sort does not allow.
                         if (za != zb)
                             return za < zb;
                         return GetWsfBereich(*a) < GetWsfBereich(*b);
                     });
}

// The first area of range 2 on a face is the reference for its areas of range 3 and 4. With a
// reference cpe of -0.9, an area at -0.6 takes over its values, while one at -1.1 keeps its own. A
// face without such a reference is left alone.
void TSWAKRechner::Innenbereichtest()
{
    for (TDach* dach : Daecher) {
        if (!dach)
            continue;
        for (TFlaeche* face : FlaechenIn(*dach)) {
            TSWWsf* innen = nullptr;
            for (const std::unique_ptr<TSWWsf>& w : Windsogflaechen)
                if (w->Dachflaeche == face && GetWsfBereich(*w) == 2) {
                    innen = w.get();
                    break;
                }
            if (!innen)
                continue;
            for (const std::unique_ptr<TSWWsf>& w : Windsogflaechen) {
                if (w->Dachflaeche != face)
                    continue;
                const qint32 b = GetWsfBereich(*w);
                if ((b == 3 || b == 4) && w->Ergebnis.cpe > innen->Ergebnis.cpe) {
                    w->KopiereWerte(*innen);
                    // Must follow KopiereWerte, which overwrites the flag with that of the
                    // reference.
                    w->Innenbereichswerte = true;
                }
            }
        }
    }
}

// The sums are added to what Ergebnis already holds and only the list is cleared, so this may run
// once per reset of Ergebnis.
void TSWAKRechner::Verklammerungsschemata()
{
    TWSFErgebnis& e = Ergebnis;
    e.Flaechen.clear();
    for (const std::unique_ptr<TSWWsf>& w : Windsogflaechen) {
        const qint32 s = w->Ergebnis.Schema;
        // The scheme is the index into the sums, so anything outside 0 to 3 has to be turned away
        // before it is used.
        if (s < 0 || s > 3) {
            SetzeFehler("Windsogfläche ohne Verklammerungsschema (" + WSKantenTypName(WSKantentyp(w->Kantentyp)) +
                        ").");
            continue;
        }
        const double b = w->GetMenge(true);
        // With 20 m², cut-outs of 1.5 m² and 10 tiles per m², the scheme gains 18.5 m² but 200
        // tiles.
        const double c = b - FehlflaechenMenge(*w);
        e.SchemaFlaeche[size_t(s)] += c;
        e.SchemaFlaecheGeo[size_t(s)] += c;
        // Tiles are counted on the area with its cut-outs.
        e.SchemaZiegelRoh[size_t(s)] += b * w->Ergebnis.ZiegelJeM2;
        TWSFWindsogflaeche f;
        f.Dachflaeche = w->DachflaechenIndex;
        // For an area changed by Innenbereichtest both fields show the type taken over, not the
        // one of its own edge.
        f.Kantentyp = f.Wertekantentyp = WSKantentyp(w->Kantentyp);
        f.Bereich = GetWsfBereich(*w);
        f.Innenbereichswerte = w->Innenbereichswerte;
        f.Flaechenmass = f.FlaecheGeo = c;
        f.FlaecheAnfang = b;
        f.Ergebnis = w->Ergebnis;
        e.Flaechen.push_back(std::move(f));
    }
    WSFSchemaSummen(e, AufliegendFlaecheGerundet);
}

void TSWAKRechner::Rechne()
{
    const double gesamt = Eingabe.DachflaecheGesamt;
    Ergebnis = TWSFErgebnis{};
    Ergebnis.MittlereDecklaengen.assign(Eingabe.Dachflaechen.size(), 0);
    Ergebnis.Dachflaeche = gesamt;
    Fehler.clear();
    Durchdringung = false;
    // An object without a valid rectangle ends the run before any area is made.
    if (!Eingabe.Objekt.Ok) {
        SetzeFehler(QStringLiteral("Windsogobjekt ohne gültiges Rechteck: keine Verklammerungsflächen."));
        Ergebnis.Meldung = Fehler;
        return;
    }
    // One entry per input face, in the same order, because BerechneWindsog picks its value by face
    // index.
    for (size_t k = 0; k < Eingabe.Dachflaechen.size(); ++k) {
        const TWSFDachflaeche& d = Eingabe.Dachflaechen[k];
        Ergebnis.MittlereDecklaengen[k] = GetMittlereDecklaenge(d.Sparrenlaenge, d.DecklaengeMax, d.DecklaengeMin);
    }
    Windsogflaechen.clear();
    NeueFlaechen.clear();
    Geometrie();
    Empty();
    if (Windsogflaechen.size() > 1)
        Ordne();
    for (TDach* dach : Daecher)
        if (dach)
            VereinigeFehlflaechen(*dach);
    FasseEbenenZusammen();
    // From here the list may hold only the pieces made by cutting, as all of it is appended to
    // Windsogflaechen below.
    NeueFlaechen.clear();
    for (TDach* dach : Daecher)
        if (dach)
            SchneideFehlflaechenAus(*dach);
    for (std::unique_ptr<TSWWsf>& w : NeueFlaechen)
        Windsogflaechen.push_back(std::move(w));
    NeueFlaechen.clear();
    // Cutting can leave pieces below the minimum size, so the filter runs again on the whole list.
    Empty();
    // Has to come before the sums, since it can change the scheme and the tiles per m² of an area.
    Innenbereichtest();
    // Each pair is visited once, the earlier area first: three areas give 0 with 1, 0 with 2 and 1
    // with 2.
    for (size_t i = 0; i < Windsogflaechen.size(); ++i)
        for (size_t j = i + 1; j < Windsogflaechen.size(); ++j)
            MacheFehlflaeche(*Windsogflaechen[i], *Windsogflaechen[j]);
    // Rechne itself only clears this flag at its start, so a step that finds a penetration must
    // set it before this point.
    Ergebnis.Dachdurchdringungen = Durchdringung;
    if (Durchdringung)
        FDAddSchritt(Protokoll, QStringLiteral("Dachdurchdringungen"),
                     QStringLiteral("Bei diesem Windsogobjekt wurden Dachdurchdringungen erkannt."),
                     QStringLiteral("Der Bereich um Dachdurchdringungen ist wie der Ortgangbereich zu befestigen und "
                                    "erstreckt sich über die Hälfte der größeren Länge der Durchdingung, jedoch "
                                    "mindestens in einer Breite von 1 m und maximal mit einer Breite von 2 m."),
                     QuelleAufliegend, QStringLiteral("Bereich wie Ortgang (Bereich 1)"));
    Verklammerungsschemata();
    const TWSFErgebnis& e = Ergebnis;
    auto z = [](double x) { return FDFloatToStr(x, 3); };
    FDAddSchritt(Protokoll,
                 QStringLiteral("Flächen je Verklammerungsschema (Rechenweg mit aufliegenden Kanten/Fehlflächen)"),
                 QString::number(e.Flaechen.size()) + " Windsogflächen; Dachfläche insgesamt " + z(e.Dachflaeche) +
                     " m²",
                 QStringLiteral("Fläche = GetMenge − Fehlflächen; Ziegel = Summe GetMenge · Ziegel/m², aufgerundet; "
                                "Klammern = Ziegel (1:1), Ziegel div 2 (1:2), Ziegel div 3 (1:3)"),
                 QuelleAufliegend,
                 "1:1 " + z(e.SchemaFlaeche[1]) + " m², " + QString::number(e.SchemaKlammern[1]) + " Klammern; 1:2 " +
                     z(e.SchemaFlaeche[2]) + " m², " + QString::number(e.SchemaKlammern[2]) + " Klammern; 1:3 " +
                     z(e.SchemaFlaeche[3]) + " m², " + QString::number(e.SchemaKlammern[3]) + " Klammern; ohne " +
                     z(e.SchemaFlaeche[0]) + " m²; gesamt " + QString::number(e.KlammernGesamt) + " Klammern, " +
                     QString::number(e.ZiegelGesamt) + " Ziegel");
    Ergebnis.Meldung = Fehler;
    Ergebnis.Ok = Fehler.isEmpty();
}

// Sums reached before an exception stay in Ergebnis, so a caller must look at Ok before using
// them.
void TSWAKRechner::Berechne()
{
    try {
        Rechne();
    } catch (const std::exception& ex) {
        SetzeFehler("Ausnahme in der Geometrieberechnung: " + QString::fromUtf8(ex.what()));
        // If an error was set before the exception, the message shows that earlier one and the
        // exception text stands only in the protocol.
        Ergebnis.Meldung = Fehler;
        Ergebnis.Ok = false;
    }
    // The area lists and strip records go with the run on every way out.
    Windsogflaechen.clear();
    NeueFlaechen.clear();
    // Sammler points to records owned by Kantenstreifen, so it is emptied before they are
    // destroyed.
    Sammler.clear();
    Kantenstreifen.clear();
}

void BerechneAufliegend(TWSFErgebnis& ergebnis, const std::vector<TDach*>& daecher,
                        const std::vector<TFlaeche*>& flaechen, const TWSFEingabe& eingabe, TFDProtokoll* protokoll,
                        const TSWProjektkanten* kanten)
{
    TSWAKRechner rechner(eingabe, daecher, flaechen, protokoll);
    // Has to be set before Berechne starts; null is allowed.
    rechner.Kanten = kanten;
    rechner.Berechne();
    // The caller's result is replaced as a whole, also after a failed run.
    ergebnis = rechner.Ergebnis;
}
