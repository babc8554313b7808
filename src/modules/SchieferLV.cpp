/*
 * Turns a serialised project and a pool file into a priced bill of quantities for slate roofs.
 * SchieferDoCreateLV reads the project, runs the initialisation pass, loads the pool and lets a
 * TSchieferLauf make the positions. Coverings in courses are collected: faces by pitch and
 * direction, edges by type and situation, and the lines of each face or edge are merged by weight
 * into one position per group. Rechteck and Spitzwinkel get one position per face and edge
 * instead, with their line scripts run at the end. Project variables are set before a lookup, and
 * the abort state is tested after it.
 */
#include "modules/SchieferLV.h"

#include "building/Dach.h"
#include "building/Gauben.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Vektor3.h"
#include "cad/aufmasskonstanten.h"
#include "datapool/vubContainer.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubTitel.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "lv/KalkScript.h"
#include "lv/LVErzeugung.h"
#include "lv/LVPositionen.h"
#include "lv/LVStatus.h"
#include "modules/ModulLV.h"
#include "modules/SchieferInit.h"
#include "modules/SchieferNeigung.h"
#include "modules/SchieferScript.h"
#include "modules/Schiefertypes.h"
#include "modules/Vudureredi_Main.h"
#include "modules/dllmgr.h"
#include "project/ManuelleObjekte.h"
#include "project/Projekt.h"

#include <algorithm>
#include <bit>
#include <map>
#include <memory>

QIV_DEFINE_CLASS(TSammler);
QIV_DEFINE_CLASS(TAltdeutschSammler);
QIV_DEFINE_CLASS(TAltdeutschKantenSammler);

// The collector owns its position until kantenPosition hands it over and sets the flag, so a run
// that stops in between leaks nothing and a finished one does not delete it twice.
TAltdeutschKantenSammler::~TAltdeutschKantenSammler()
{
    if (!PositionAbgegeben)
        delete Position;
}

// An edge's length is its take-off quantity: a hand-drawn edge has its
// entered length, not that of its points.
double TAltdeutschKantenSammler::GetMenge(bool)
{
    double summe = 0;
    for (int i = 0; i < Count(); ++i)
        if (auto* k = dynamic_cast<TKante*>(Child(i)))
            summe += k->GetMenge(true);
    return summe;
}

// Valleys need not share the Lage if both lie on the same side of 30°: one of 25° takes in another
// of 28° from any situation, but one of 32° only with the same Lage. The pitch compared is that of
// the collector's first edge.
bool TAltdeutschKantenSammler::Passt(quint8 typ, quint8 deckrichtung, quint8 lage, double neigung) const
{
    if (Kantentyp != typ || Deckrichtung != deckrichtung)
        return false;
    const auto flach = [](double n) { return VergleicheNeigung(n, 30) < 0; };
    return Lage == lage || (Kantentyp == ktKehle && flach(KehlNeigung) == flach(neigung));
}

double SchieferGewicht(double flaeche, double anteil, double gruppenMenge)
{
    // A group without area would put an endless quantity into the bill.
    if (!(gruppenMenge > 0))
        return 0;
    // A face of 40 m² with a sorting share of 70 per cent in a group of 100 m² weighs 40 * 70 /
    // 100 / 100 = 0.28.
    return flaeche * anteil / 100 / gruppenMenge;
}

QString RechteckNeigungsbereich(double neigung)
{
    // The limits are tested in ascending order, so a band includes its lower limit: 30° is no
    // longer under 30 and falls into "30°-<40°".
    const auto unter = [neigung](double grenze) { return VergleicheNeigung(neigung, grenze) < 0; };
    if (unter(22))
        return QStringLiteral("<22°");
    if (unter(30))
        return QStringLiteral("22°-<30°");
    if (unter(40))
        return QStringLiteral("30°-<40°");
    if (unter(50))
        return QStringLiteral("40°-<50°");
    return QStringLiteral(">50°");
}

// Runs once per group after all its faces are priced, because only then does FlaecheJeSortierung
// show which sortings were used. A group that never got a position is skipped.
void AltdeutschGruppeAbschliessen(TAltdeutschSammler& gruppe, const QString& datei)
{
    TVubPosition* p = gruppe.Position;
    if (!p)
        return;
    QStringList namen;
    for (int s = 0; s < kSchieferSortierungen; ++s)
        if (gruppe.FlaecheJeSortierung[size_t(s)] > 0)
            namen << SortierungsNamen()[size_t(s)];
    const QString satz = QStringLiteral("In den Sortierungen ") + namen.join(QStringLiteral(", "));
    QStringList text = p->Langtext;
    bool ersetzt = false;
    for (QString& zeile : text) {
        const qsizetype i = zeile.indexOf(QLatin1String("Sortierung"));
        if (i < 0)
            continue;
        // Text before the word stays and the rest of the line is replaced: "Deckung, Sortierung 1"
        // becomes "Deckung, In den Sortierungen ...". Only the first such line is changed.
        zeile = zeile.left(i) + satz;
        ersetzt = true;
        break;
    }
    // Without a sorting line the sentence opens the text on a line of its own.
    if (!ersetzt)
        text.prepend(satz);
    p->SetLangtext(text);
    // The pair names a single sorting, which no longer fits a position that can combine several.
    for (qsizetype i = 0; i < p->Ausfuehrungen.size(); ++i)
        if (p->Ausfuehrungen[i].left(12) == QLatin1String("Sortierungen")) {
            p->Ausfuehrungen.removeAt(i);
            break;
        }
    p->Datenpool = datei;
    p->SetName(p->Name + QStringLiteral(" in Deckrichtung ") + DeckrichtungsNamen()[gruppe.Deckrichtung ? 1 : 0]);
}

// The returned rule answers true for a name that must be taken out of the candidates. An empty
// function means that all of them stay, and TKandidatenFilter then does not touch the pool.
std::function<bool(const QString&)> SchieferKantenFilterRegel(const TKantenSituation& k)
{
    const auto enthaelt = [](const QString& text, const char* wort) { return text.contains(QString::fromUtf8(wort)); };
    switch (k.Typ) {
    case ktKehle:
        // Flat valleys keep just the names with "blech". This test comes before the dormer test,
        // so a dormer valley below 30° is treated as a flat one.
        if (VergleicheNeigung(k.Neigung, 30) < 0)
            return [](const QString& n) { return !n.toLower().contains(QLatin1String("blech")); };
        if (k.AnGaube)
            return [](const QString& n) { return !n.toLower().contains(QLatin1String("sattel")); };
        return {};
    case ktMansardKnick:
    case ktBruch:
    case ktBruchSchraegLinks:
    case ktBruchSchraegRechts:
    case ktSteigMansardKnickLinks:
    case ktSteigMansardKnickRechts: {
        // The range test relies on the order of the edge type constants from ktSteigPultLinks to
        // ktInnenortRechts; a constant inserted between them would count as an upper edge too.
        const bool oben = k.Lage == ktPult || (k.Lage >= ktSteigPultLinks && k.Lage <= ktInnenortRechts);
        return [oben, enthaelt](const QString& n) { return enthaelt(n, oben ? "Fuß" : "First"); };
    }
    case ktOrtLinks:
    case ktOrtRechts:
    case ktGrat: {
        const bool links = k.Lage == ktOrtLinks || k.Lage == ktSteigOrtLinks || k.Lage == ktSteigPultLinks
                           || k.Lage == ktInnenOrtLinks;
        // The covering ends at the right edge for direction 0 and at the left edge for direction
        // 1. Both branches together drop the RECHTS names for direction 0 and the LINKS names for
        // direction 1; what changes with the side is whether "AO als" or "EO als" goes.
        const bool ende = (k.Deckrichtung == 0 && !links) || (k.Deckrichtung == 1 && links);
        // Where the covering ends on a hip whose other face is flatter than 35°, names without
        // "stehender" are dropped as well.
        const bool flacherGrat = k.Typ == ktGrat && VergleicheNeigung(k.Neigung2, 35) < 0;
        return [=](const QString& n) {
            const QString gross = n.toUpper();
            if (!ende)
                return enthaelt(n, "AO als") || gross.contains(links ? QLatin1String("RECHTS") : QLatin1String("LINKS"));
            return enthaelt(n, "EO als") || gross.contains(links ? QLatin1String("LINKS") : QLatin1String("RECHTS"))
                   || (flacherGrat && !n.toLower().contains(QLatin1String("stehender")));
        };
    }
    default:
        return {};
    }
}

std::function<bool(const QString&)> RechteckKnickRegel(quint8 seite)
{
    // Seen from the face above, the kink is that face's eaves.
    if (seite == ktTraufe || seite == ktSteigTraufeLinks || seite == ktSteigTraufeRechts)
        return [](const QString& n) { return n.toUpper().contains(QLatin1String("FIRST")); };
    return [](const QString& n) { return n.contains(QLatin1String("Ansetz")); };
}

// Takes unwanted entries out of the loaded pool for as long as the object lives, so it must be
// declared before the lookup and outlive it. Without a rule, a loaded pool or a container for the
// type, m_container stays null and the destructor does nothing.
TKandidatenFilter::TKandidatenFilter(const TMengenTyp& typ, const std::function<bool(const QString&)>& weg)
{
    if (!weg || !Datenpool.Hauptcontainer)
        return;
    m_container = FindMengenTypContainer(typ);
    if (!m_container)
        return;
    // All entries are remembered, not only those removed, since the destructor needs the full list
    // to restore the order. Until then m_alt is the only place that still knows the extracted
    // ones.
    for (int i = 0; i < m_container->Count(); ++i)
        m_alt.push_back(m_container->Items(i));
    for (int i = m_container->Count() - 1; i >= 0; --i)
        if (auto* l = dynamic_cast<TVubLeistung*>(m_container->Items(i)); l && weg(l->Name))
            m_container->Extract(i);
}

TKandidatenFilter::~TKandidatenFilter()
{
    if (!m_container)
        return;
    // The container is emptied and refilled rather than patched, which brings each entry back to
    // its former place. Entries added to it meanwhile would be lost from the pool, so nothing may
    // change the container while the filter lives.
    while (m_container->Count() > 0)
        m_container->Extract(m_container->Count() - 1);
    for (TQivPersistent* e : m_alt)
        m_container->Add(e);
}

namespace {

// A value the table lacks ranks behind all listed ones, by its own number: with a table of 5
// entries, 9 gets rank 14.
int rang(const QByteArray& tabelle, int wert)
{
    const qsizetype i = tabelle.indexOf(char(quint8(wert)));
    return i >= 0 ? int(i) : int(tabelle.size()) + wert;
}

const QByteArray* unterTabelle(int haupt)
{
    switch (haupt) {
    case htDachflaechen:
        return &Datenpool.Dachflaechenklassen;
    case htDachkanten:
        return &Datenpool.Kantentypen;
    case htDachpunkte:
        return &Datenpool.Punkttypen;
    case htWandflaechen:
        return &Datenpool.Wandflaechenklassen;
    case htWandpunkte:
        return &Datenpool.Wandpunkte;
    default:
        return nullptr;
    }
}

} // namespace

// Negative when a comes first, as with a comparison function. The main type decides and the
// subtype breaks ties; main types without a table of subtypes give 0, which leaves their order to
// the caller's stable sort.
int SchieferLVOrdnung(const TVubPosition& a, const TVubPosition& b)
{
    const int ha = quint8(a.MengenTyp.HauptTyp), hb = quint8(b.MengenTyp.HauptTyp);
    const int d = rang(Datenpool.Haupttypen, ha) - rang(Datenpool.Haupttypen, hb);
    if (d != 0)
        return d;
    const QByteArray* unter = unterTabelle(ha);
    return unter ? rang(*unter, a.MengenTyp.UnterTyp) - rang(*unter, b.MengenTyp.UnterTyp) : 0;
}

namespace {

// A position lookup can end the run, which shows only in this global state. Callers test it after
// each lookup, before using the result.
bool laeuft()
{
    return LVAbbruchStatus == lvaLaeuft;
}

const QString& deckrichtungName(quint8 d)
{
    return DeckrichtungsNamen()[d ? 1 : 0];
}

// The share in percent of the n-th of `anzahl` chosen sortings (from 0): the
// first two keep their stored shares, the last one and any after the second
// cover what those leave, so the face is priced whole also where the stored
// shares alone do not make 100 (as the sorting-change lines divide it).
double sortierungsAnteil(const TAltdeutschFlaechenInfo& info, int n, int anzahl)
{
    // With stored shares of 50 and 30, three sortings get 50, 30 and 100 - 50 - 30 = 20; two get
    // 50 and 50; a single one gets 100 whatever is stored.
    if (n == 0 && anzahl > 1)
        return info.AnteilSortierung1;
    if (n == 1 && anzahl > 2)
        return info.AnteilSortierung2;
    return 100 - (n > 0 ? info.AnteilSortierung1 : 0) - (n > 1 ? info.AnteilSortierung2 : 0);
}

// Bit numbers ascend with the sortings, so 12 gives 2. A mask without bits gives 0, which keeps
// the result usable as an index into the sorting tables.
int kleinsteSortierung(quint8 sortierungen)
{
    for (int s = 0; s < kSchieferSortierungen; ++s)
        if (sortierungen & (1u << s))
            return s;
    return 0;
}

void defineDouble(TScriptEngine& engine, const QString& name, double wert, bool nurLesen = false)
{
    if (TScriptVariable v = engine.DefineVariable(name, QStringLiteral("Double"), nurLesen))
        v.SetDouble(wert);
}

void defineString(TScriptEngine& engine, const QString& name, const QString& wert, bool nurLesen = false)
{
    if (TScriptVariable v = engine.DefineVariable(name, QStringLiteral("string"), nurLesen))
        v.SetString(wert);
}

void defineInteger(TScriptEngine& engine, const QString& name, qint32 wert)
{
    if (TScriptVariable v = engine.DefineVariable(name, QStringLiteral("Integer"), false))
        v.SetInteger(wert);
}

void defineDebug(TScriptEngine& engine)
{
    if (TScriptVariable v = engine.DefineVariable(QStringLiteral("ScriptDebug"), QStringLiteral("Boolean"), false))
        v.SetBoolean(false);
}

double leseDouble(TScriptEngine& engine, const QString& name, double vorher)
{
    // When the engine does not know the variable, the previous value stays instead of becoming 0.
    const TScriptVariable v = engine.FindVariable(name);
    return v ? v.GetDouble() : vorher;
}

void felderErsetzen(TVubPosition& p, const QString& feld, const QString& wert)
{
    QStringList text = p.Langtext;
    for (QString& zeile : text)
        zeile = ReplaceVarField(zeile, feld, wert);
    p.SetLangtext(text);
}

// The first line of the position with that article number and name.
TVubProjektKalkulation* gleicheZeile(TVubPosition& p, const TVubProjektKalkulation& z)
{
    for (int i = 0; i < p.Count(); ++i)
        if (TVubProjektKalkulation* g = p.Zeile(i); g && g->Artikelnummer == z.Artikelnummer && g->Name == z.Name)
            return g;
    return nullptr;
}

// The source line is never moved: it belongs to a temporary position, so a new line in p must be a
// clone, owned by p. An existing target just grows by the quantity.
void zeileZufuegen(TVubPosition& p, TVubProjektKalkulation* ziel, const TVubProjektKalkulation& z, double menge)
{
    if (ziel) {
        ziel->Menge += menge;
        return;
    }
    auto* c = static_cast<TVubProjektKalkulation*>(z.Clone());
    c->Menge = menge;
    p.Add(c);
}

QList<TVubProjektKalkulation*> zeilen(TVubPosition& p)
{
    // Pointers to the position's own lines, valid only as long as the position keeps them.
    QList<TVubProjektKalkulation*> result;
    for (int i = 0; i < p.Count(); ++i)
        if (TVubProjektKalkulation* z = p.Zeile(i))
            result.append(z);
    return result;
}

TCADBase* teilflaechen(TFlaeche& f)
{
    // Item 1 is the pieces list that the initialisation pass puts behind the settings; without it
    // the result is null and callers have no pieces to walk.
    TCADBase& daten = GetModulDatenObjekt(f);
    return daten.Count() > 1 ? dynamic_cast<TCADBase*>(daten.Items(1)) : nullptr;
}

// A face's area as the LV takes it: its cut-outs deducted as the LV
// generation deducts them.
double flaechenMenge(TFlaeche& f)
{
    return f.GetMenge(true) - f.GetFehlflaechenAbzug();
}

bool istGaubeMitKehle(TCADBase* gebaeude)
{
    return dynamic_cast<TSattelGaube*>(gebaeude) || dynamic_cast<TWalmGaube*>(gebaeude)
           || dynamic_cast<TKrueppelwalmGaube*>(gebaeude) || dynamic_cast<TSpitzgaube*>(gebaeude);
}

// The face whose settings an edge is laid by: its first face, or for a
// stretch of a piece without settings of its own the face it lies on.
TFlaeche* schieferFlaeche(TKante& k)
{
    if (k.Flaeche1 && GetSchieferInfo(*k.Flaeche1))
        return k.Flaeche1;
    if (k.Flaeche2 && GetSchieferInfo(*k.Flaeche2))
        return k.Flaeche2;
    return nullptr;
}

// A dormer's or chimney's walls and a window's frame stand in a cut-out of
// the face: the edges between them and the face border no other slate face
// and are the face's own, laid by its settings. An edge between two slate
// faces (a dormer's valley) comes with those faces' outlines.
std::vector<TKante*> ausschnittKanten(TFlaeche& f)
{
    // An edge belongs to a cut-out when both its ends lie on one side of the hole, so edges
    // shorter than that side are found too. An edge touched by two holes can be listed twice; the
    // callers charge it once through their own bookkeeping.
    std::vector<TKante*> kanten;
    TKantenListe* liste = AktuellesProjekt->TypKanten.get();
    for (int h = 0; liste && h < f.Fehlflaechen->Count(); ++h) {
        auto* loch = dynamic_cast<TFlaeche*>(f.Fehlflaechen->Child(h));
        for (int i = 0; loch && i < loch->Count(); ++i) {
            TPunkt* a = loch->Punkt(i);
            auto* b = a ? dynamic_cast<TPunkt*>(loch->GetNext(a)) : nullptr;
            if (!b)
                continue;
            liste->FuerJedeKante([&](TKante& k) {
                if (k.StartPunkt && k.EndPunkt && k.GetAufmassAusgabe() && !schieferFlaeche(k)
                    && k.StartPunkt->AufStrecke(a, b) && k.EndPunkt->AufStrecke(a, b))
                    kanten.push_back(&k);
            });
        }
    }
    return kanten;
}

// A project edge as a line: distances along it from its start point.
class TKantenlinie {
public:
    // Both end points of the edge must exist. The other members are computed from m_start, so it
    // has to stay declared first.
    explicit TKantenlinie(const TKante& k)
        : m_start(k.StartPunkt->GetPosition()), m_gerade(CalcGerade(m_start, k.EndPunkt->GetPosition())),
          m_laenge(CalcAbstand(m_start, k.EndPunkt->GetPosition())),
          m_richtung(Normiert(VektorDifferenz(k.EndPunkt->GetPosition(), m_start)))
    {
    }
    double Laenge() const { return m_laenge; }
    bool AufLinie(const TPunkt& p) const { return IsPunktAufGerade(m_gerade, p.GetPosition()); }
    // Projection on the unit direction, so the result is a length: negative before the start
    // point, greater than Laenge() beyond the end. The point should be on the line, as any offset
    // sideways is ignored.
    double Abstand(const TPunkt& p) const { return Skalarprodukt(VektorDifferenz(p.GetPosition(), m_start), m_richtung); }
    RPunkt Punkt(double t) const
    {
        return {m_start.X + m_richtung.X * t, m_start.Y + m_richtung.Y * t, m_start.Z + m_richtung.Z * t};
    }

private:
    RPunkt m_start;
    RRaumgerade m_gerade;
    double m_laenge;
    RPunkt m_richtung;
};

// What the coverings in courses charged of the project's edges: per edge
// the stretches, as distances along it. Each metre of an edge between two
// faces is charged once, by the first face whose piece reaches it, however
// the faces and their pieces split the edge among them.
class TGedeckteStrecken {
public:
    // The parts of von..bis not charged yet, charged from now on.
    std::vector<std::pair<double, double>> Nehmen(const TKante& k, double von, double bis)
    {
        // Walks the charged stretches from left to right and collects the gaps, which needs them
        // sorted. With 2..5 charged, a request for 0..8 returns 0..2 and 5..8, and a second
        // request for the same range returns nothing.
        std::vector<std::pair<double, double>>& gedeckt = m_strecken[&k];
        std::vector<std::pair<double, double>> frei;
        double ab = von;
        for (const auto& [a, b] : gedeckt) {
            if (a > ab)
                frei.emplace_back(ab, std::min(a, bis));
            ab = std::max(ab, b);
            if (ab >= bis)
                break;
        }
        if (ab < bis)
            frei.emplace_back(ab, bis);
        // What the corners' tolerance leaves between two stretches is no stretch.
        std::erase_if(frei, [](const auto& s) { return s.second - s.first < 1e-4; });
        // Only the returned gaps are recorded, so the stored stretches do not overlap. They are
        // sorted again for the next call.
        gedeckt.insert(gedeckt.end(), frei.begin(), frei.end());
        std::sort(gedeckt.begin(), gedeckt.end());
        return frei;
    }

private:
    // Keyed by the address of the project edge, so the project's edges must stay in place for the
    // whole run.
    std::map<const TKante*, std::vector<std::pair<double, double>>> m_strecken;
};

// --- one call -----------------------------------------------------------------------------

class TSchieferLauf {
public:
    TSchieferLauf(TLVSchichtlauf& lv, const QString& datei) : m_lv(lv), m_datei(datei) {}

    void FlaechenArten();
    void RechteckArten();
    void Dachsystemteile();
    void Zeilenscripts();

private:
    // --- faces of the coverings in courses ---
    TAltdeutschSammler* gruppe(double neigung, quint8 deckrichtung) const;
    void sammleSchieferflaechen(TCADBase& container, bool gebaeude);
    void flaecheLV(TFlaeche& f);
    bool sortierungLV(TFlaeche& f, TAltdeutschFlaechenInfo& info, int sortierung, double anteil);
    void gruppenPosition(TAltdeutschSammler& g, TFlaeche& f);
    void flaechenScript(TVubProjektKalkulation& z, TVubPosition& flaechenPos, TAltdeutschSammler& g, TFlaeche& f,
                        int sortierung, double anteil);
    void sammleTeilflaechenKanten(TFlaeche& f, TAltdeutschFlaechenInfo& info, int ecke);
    template <class Action>
    void jedeFlaeche(const Action& action);

    // --- edges of the coverings in courses ---
    void sammleKante(std::unique_ptr<TKante> kante, quint8 deckrichtung, quint8 lage);
    void kantenSammeln();
    void kantenPosition(TAltdeutschKantenSammler& s);
    void kantenFilter(TAltdeutschKantenSammler& s, TKante& k);
    void kantenScript(TAltdeutschKantenSammler& s, TKante& k, TVubProjektKalkulation& z);

    // --- Rechteck and Spitzwinkel ---
    void flaechenPositionen(TCADBase& container);
    void rechteckFlaeche(TFlaeche& f);
    void rechteckKante(TKante& k, TFlaeche* f);

    void ablegen(TVubPosition* p, TCADBase* objekt, double menge);

    // The stretch from..to of the project edge, as far as no face charged
    // it yet, into the edge collectors as edges of the piece (or the face)
    // lying on the face; the direction as `vorwaerts` along the edge.
    void sammleStrecke(const TKante& projektkante, double von, double bis, bool vorwaerts, TFlaeche* teil,
                       TFlaeche& f, quint8 deckrichtung);

    TLVSchichtlauf& m_lv;
    QString m_datei;
    // The groups only point to their positions, which belong to the bill run from the moment they
    // are made. The edge collectors below own theirs until these are finished.
    std::vector<std::unique_ptr<TAltdeutschSammler>> m_gruppen;
    std::vector<std::unique_ptr<TAltdeutschKantenSammler>> m_kanten;
    // Rechteck and Spitzwinkel: the face that charged the project edge.
    std::map<const TKante*, const TFlaeche*> m_kantenseite;
    TGedeckteStrecken m_gedeckt;
};

template <class Action>
void TSchieferLauf::jedeFlaeche(const Action& action)
{
    TProjekt& p = *AktuellesProjekt;
    const auto flaechen = [&](TCADBase& container, bool gebaeude) {
        // A building switched off for the take-off is skipped with all its faces, while the list
        // of single faces is always walked. Switches on single faces are left to the action.
        if (gebaeude && !container.GetAufmassAusgabe())
            return;
        for (int i = 0; i < container.Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(container.Child(i)))
                action(*f);
    };
    for (int i = 0; i < p.Count(); ++i)
        if (TCADBase* kind = p.Child(i))
            flaechen(*kind, true);
    if (TCADBase* liste = p.GetNummerierungsliste(0))
        flaechen(*liste, false);
}

TAltdeutschSammler* TSchieferLauf::gruppe(double neigung, quint8 deckrichtung) const
{
    // Pitch and direction form the key of a group. Pitches are compared with IsEqual because they
    // are computed values.
    for (const auto& g : m_gruppen)
        if (IsEqual(g->Neigung, neigung) && g->Deckrichtung == deckrichtung)
            return g.get();
    return nullptr;
}

void TSchieferLauf::FlaechenArten()
{
    // Pass 1: every roof face, also one left out of the take-off, adds its
    // area to its group.
    jedeFlaeche([&](TFlaeche& f) {
        TAltdeutschFlaechenInfo* info = f.Typ == ftDach ? GetSchieferInfo(f) : nullptr;
        if (!info)
            return;
        const double neigung = f.GetNeigung();
        if (TAltdeutschSammler* g = gruppe(neigung, info->Deckrichtung)) {
            g->Flaeche += flaechenMenge(f);
            return;
        }
        auto g = std::make_unique<TAltdeutschSammler>(info->Deckrichtung);
        g->Neigung = neigung;
        g->Flaeche = flaechenMenge(f);
        m_gruppen.push_back(std::move(g));
    });
    // The second pass needs complete group areas: a group's position takes its whole area as
    // quantity, and each face is weighted against it. Faces of 60 and 40 m² count 0.6 and 0.4,
    // which would be wrong if the second were added later.
    jedeFlaeche([&](TFlaeche& f) { flaecheLV(f); });
    // Follows the faces, whose outlines have already filled the edge collectors; the edges of the
    // project's own list join the same collectors before any edge position is made.
    kantenSammeln();
    if (!laeuft())
        return;
    if (Schieferart == saAltdeutsch)
        for (const auto& g : m_gruppen)
            AltdeutschGruppeAbschliessen(*g, m_datei);
    for (const auto& s : m_kanten)
        kantenPosition(*s);
}

void TSchieferLauf::flaecheLV(TFlaeche& f)
{
    if (!laeuft() || !f.GetAufmassAusgabe() || f.Typ == ftWand)
        return;
    TAltdeutschFlaechenInfo* info = GetSchieferInfo(f);
    if (!info)
        return;
    // The face is priced in the group of its pitch, whose position carries
    // the kind of the group's first face: a dormer face of the roof's pitch
    // is no gap of the offer.
    if (LVLuecken)
        LVLuecken->Gedeckt(f.GetMengenTyp());
    if (Schieferart == saAltdeutsch) {
        // The count decides how the shares are split, while n counts only chosen sortings: with
        // mask 12, bit 2 is the first (n = 0) and bit 3 the second.
        const int anzahl = std::popcount(info->Sortierungen);
        int n = 0;
        for (int s = 0; s < kSchieferSortierungen; ++s) {
            if (!(info->Sortierungen & (1u << s)))
                continue;
            const double anteil = sortierungsAnteil(*info, n, anzahl);
            ++n;
            if (!sortierungLV(f, *info, s, anteil))
                return;
        }
    } else if (!sortierungLV(f, *info, -1, 100))
        return;
    for (int i = 0; i < f.Count(); ++i)
        sammleTeilflaechenKanten(f, *info, i);
    // Along a cut-out the whole edge, with the face on both sides.
    for (TKante* k : ausschnittKanten(f))
        sammleStrecke(*k, 0, TKantenlinie(*k).Laenge(), true, nullptr, f, info->Deckrichtung);
}

// False when the face procedure must end (the LV abort state is set).
bool TSchieferLauf::sortierungLV(TFlaeche& f, TAltdeutschFlaechenInfo& info, int sortierung, double anteil)
{
    // The group must have been made in the first pass. A negative sorting stands for coverings
    // without sortings; it is never used as an index, because just the Altdeutsch branch looks up
    // the tables and it gets bit numbers.
    TAltdeutschSammler* g = gruppe(f.GetNeigung(), info.Deckrichtung);
    // Only roof faces have a group.
    if (!g)
        return true;
    const double neigung = f.GetNeigung();
    switch (Schieferart) {
    case saAltdeutsch:
        // These variables are overwritten for each face and sorting and must be set before the
        // lookups below, which would otherwise run with the values of the face before.
        SetProjektVariable(QStringLiteral("Neigungsbereich"), NeigungsbereichAltdeutsch(neigung));
        SetProjektVariable(QStringLiteral("Sortierungen Altdeutsch"), SortierungsNamen()[size_t(sortierung)]);
        SetProjektVariable(QStringLiteral("Deckrichtung"), deckrichtungName(g->Deckrichtung));
        break;
    case saUniversal:
        SetProjektVariable(QStringLiteral("Neigungsbereich"), NeigungsbereichUniversal(neigung));
        SetProjektVariable(QStringLiteral("Deckrichtung"), deckrichtungName(g->Deckrichtung));
        break;
    default:
        SetProjektVariable(QStringLiteral("Neigungsbereich"), NeigungsbereichSchuppen(neigung));
        SetProjektVariable(QStringLiteral("Deckrichtung"), deckrichtungName(g->Deckrichtung));
        SetProjektVariable(QStringLiteral("Schuppenformate"), info.Schuppengroesse);
        SetProjektVariable(QStringLiteral("Marke"),
                           info.SteinQualitaet == 0 ? QStringLiteral("Varsin") : QStringLiteral("Talschiefer"));
        break;
    }
    // The first face that reaches this makes the position for the whole group; later faces and
    // sortings only add lines to it.
    if (!g->Position) {
        gruppenPosition(*g, f);
        if (!laeuft())
            return false;
        // No Leistung for the face's class: the face adds nothing.
        if (!g->Position)
            return true;
    }
    TMengenTyp klasse{};
    f.GetFlaechenklasse(klasse);
    // A working copy for this face and sorting. Its lines are computed and merged into the group's
    // position, after which it is freed.
    std::unique_ptr<TVubPosition> flaechenPos(PositionFuerMengenTyp(m_datei, klasse, &f, QString()));
    if (!laeuft())
        return false;
    if (!flaechenPos)
        return true;
    for (TVubProjektKalkulation* z : zeilen(*flaechenPos))
        flaechenScript(*z, *flaechenPos, *g, f, sortierung, anteil);
    // Areas are booked only after the lines were merged, so the closing text of the group names
    // just sortings that were priced.
    if (sortierung >= 0)
        g->FlaecheJeSortierung[size_t(sortierung)] += flaechenMenge(f) * anteil / 100;
    return true;
}

void TSchieferLauf::gruppenPosition(TAltdeutschSammler& g, TFlaeche& f)
{
    TMengenTyp klasse{};
    f.GetFlaechenklasse(klasse);
    std::unique_ptr<TVubPosition> p(PositionFuerMengenTyp(m_datei, klasse, nullptr, QString()));
    if (!laeuft() || !p)
        return;
    // Made without take-off object, it would carry no take-off type.
    p->SetMengenTyp(klasse);
    // The whole area is set at once, also for faces still to come, because flaechenScript divides
    // by this quantity.
    p->SetMenge(g.Flaeche);
    felderErsetzen(*p, QStringLiteral("Neigung"), Format(QStringLiteral("%.0f"), {f.GetNeigung()}));
    // Every line of the group comes from its faces.
    p->FreeChildren();
    p->SetName(p->Name + Format(QStringLiteral(" %.0f°"), {f.GetNeigung()}));
    // The group keeps a plain pointer for adding lines. The lists of the bill run take the
    // position, and release() comes last so that it has an owner throughout.
    g.Position = p.get();
    m_lv.Erstellt.append(p.get());
    m_lv.Positionen.append(p.release());
}

void TSchieferLauf::flaechenScript(TVubProjektKalkulation& z, TVubPosition& flaechenPos, TAltdeutschSammler& g,
                                   TFlaeche& f, int sortierung, double anteil)
{
    TVubPosition& gruppenPos = *g.Position;
    // Looked up before the script may rename the line.
    TVubProjektKalkulation* ziel = gleicheZeile(gruppenPos, z);
    if (!z.Text.isEmpty()) {
        TSchieferScriptVariablen art;
        if (Schieferart == saAltdeutsch) {
            const TSortierungsGroesse groesse = SortierungsGroessen()[size_t(sortierung)];
            art.Definieren = [groesse](TScriptEngine& e) {
                defineDouble(e, QStringLiteral("SortBreite"), groesse.Breite);
                defineDouble(e, QStringLiteral("SortHoehe"), groesse.Hoehe);
                // Stones from a height of 24 on are given three nails, smaller ones two.
                defineDouble(e, QStringLiteral("AnzahlNaegel"), groesse.Hoehe >= 24 ? 3 : 2);
                defineDebug(e);
            };
        } else {
            const TNeigungsbereich zeile = Schieferart == saUniversal ? NeigungsbereichUniversalZeile(f.GetNeigung())
                                                                      : NeigungsbereichSchuppenZeile(f.GetNeigung());
            art.Definieren = [zeile](TScriptEngine& e) {
                defineDebug(e);
                defineDouble(e, QStringLiteral("SortHoehe"), zeile.SortHoehe);
                defineDouble(e, QStringLiteral("Sortbreite"), zeile.SortBreite);
            };
        }
        art.Paare = &flaechenPos.Ausfuehrungen;
        SchieferKalkScript(z, gruppenPos, art);
    }
    // z.Menge is read after the script, which may have changed it. A line of 33 per m² with a
    // weight of 0.28 adds 9.24, and the weights of all faces and sortings make the line an average
    // for the group.
    zeileZufuegen(gruppenPos, ziel, z, SchieferGewicht(flaechenMenge(f), anteil, gruppenPos.Menge) * z.Menge);
}

void TSchieferLauf::sammleTeilflaechenKanten(TFlaeche& f, TAltdeutschFlaechenInfo& info, int ecke)
{
    TPunkt* a = f.Punkt(ecke);
    if (!a || !a->GetAufmassAusgabe() || !AktuellesProjekt->TypKanten)
        return;
    auto* b = dynamic_cast<TPunkt*>(f.GetNext(a));
    if (!b)
        return;
    // The project edge is found through the middle of the side, since its own ends need not match
    // the corners of this face.
    TKante* projektkante = AktuellesProjekt->TypKanten->FindKanteAn(a->GetMitte(b));
    // No project edge to take the type from: the stretch is left out.
    if (!projektkante || !projektkante->StartPunkt || !projektkante->EndPunkt)
        return;
    const TKantenlinie linie(*projektkante);
    // Both corners are expressed as distances along the project edge and put in ascending order,
    // because the face may run against the edge's direction.
    const auto [ecke1, ecke2] = std::minmax({linie.Abstand(*a), linie.Abstand(*b)});
    TCADBase* teile = teilflaechen(f);
    for (int i = 0; teile && i < teile->Count(); ++i) {
        auto* teil = dynamic_cast<TFlaeche*>(teile->Child(i));
        // The first side of the piece along the corner's stretch, as far as
        // it reaches: a piece need not have the face's corners where
        // another face meets it along the same line.
        for (int j = 0; teil && j < teil->Count(); ++j) {
            TPunkt* p = teil->Punkt(j);
            auto* q = p ? dynamic_cast<TPunkt*>(teil->GetNext(p)) : nullptr;
            if (!q || !linie.AufLinie(*p) || !linie.AufLinie(*q))
                continue;
            const double tp = linie.Abstand(*p), tq = linie.Abstand(*q);
            // The overlap of three ranges: the piece's side, the stretch between the corners and
            // the edge itself. A side from 1 to 6, corners at 0 and 4 and an edge of 10 give 1 to
            // 4. Overlaps shorter than 1e-4 are mere contact at a corner.
            const double von = std::max({std::min(tp, tq), ecke1, 0.0});
            const double bis = std::min({std::max(tp, tq), ecke2, linie.Laenge()});
            if (bis - von < 1e-4)
                continue;
            // Comparing tp and tq keeps the running direction of the piece's side, which the
            // classification of the stretch then starts from.
            sammleStrecke(*projektkante, von, bis, tp < tq, teil, f, info.Deckrichtung);
            break;
        }
    }
}

void TSchieferLauf::sammleStrecke(const TKante& projektkante, double von, double bis, bool vorwaerts, TFlaeche* teil,
                                  TFlaeche& f, quint8 deckrichtung)
{
    const TKantenlinie linie(projektkante);
    // One request can yield several stretches, when another face has already charged the middle,
    // or none at all. Each becomes an edge of its own.
    for (auto [anfang, ende] : m_gedeckt.Nehmen(projektkante, von, bis)) {
        // Nehmen returns ascending distances, so the ends are swapped back for a side that runs
        // against the project edge.
        if (!vorwaerts)
            std::swap(anfang, ende);
        TPunkt p(linie.Punkt(anfang), true), q(linie.Punkt(ende), true);
        auto kante = std::make_unique<TKante>(&p, &q, teil ? teil : &f, &f);
        // The new edge takes over the type held by the project edge's start point, since two loose
        // points have none to derive it from.
        kante->StartPunkt->SetAutoKantentyp(projektkante.StartPunkt->GetKantentyp());
        // With a piece, the situation is how the stretch lies on that piece. A cut-out edge comes
        // without one and uses the type of the project edge.
        const quint8 lage = teil ? quint8(teil->KlassifiziereStrecke(p.GetPosition(), q.GetPosition()))
                                 : quint8(projektkante.GetKantentyp());
        sammleKante(std::move(kante), deckrichtung, lage);
    }
}

void TSchieferLauf::sammleKante(std::unique_ptr<TKante> kante, quint8 deckrichtung, quint8 lage)
{
    const quint8 typ = kante->GetKantentyp();
    const double neigung = kante->GetNeigung();
    TAltdeutschKantenSammler* ziel = nullptr;
    // The first matching collector wins. As Passt compares with the values of a collector's first
    // edge, the order in which edges arrive can decide where a valley ends up.
    for (const auto& s : m_kanten)
        if (s->Passt(typ, deckrichtung, lage, neigung)) {
            ziel = s.get();
            break;
        }
    if (!ziel) {
        auto s = std::make_unique<TAltdeutschKantenSammler>(deckrichtung, typ);
        s->Lage = lage;
        // Only valleys are compared by pitch, so the other types leave this field alone.
        if (typ == ktKehle)
            s->KehlNeigung = neigung;
        ziel = s.get();
        m_kanten.push_back(std::move(s));
    }
    // The collector owns the edge from here on, which is why callers pass clones or newly made
    // edges and not those of the project.
    ziel->Add(kante.release());
}

void TSchieferLauf::kantenSammeln()
{
    // List 1 holds the edges kept apart from the roof outlines. Those without a first face are
    // passed over, as they have no settings to be laid by.
    TCADBase* liste = AktuellesProjekt->GetNummerierungsliste(1);
    for (int i = 0; liste && i < liste->Count(); ++i) {
        auto* k = dynamic_cast<TKante*>(liste->Child(i));
        if (!k || !k->Flaeche1)
            continue;
        // The collectors own what they hold: the project's edges stay.
        const auto sammle = [&](bool zweiteSeite, quint8 lage) {
            std::unique_ptr<TKante> c(static_cast<TKante*>(k->Clone()));
            // Both sides of the clone are set to the one face that is charged, so that the later
            // steps, which read Flaeche1 for the settings and Flaeche2 for the second pitch, all
            // see the same face.
            if (zweiteSeite)
                c->Flaeche1 = c->Flaeche2;
            else
                c->Flaeche2 = c->Flaeche1;
            // An edge whose face has no slate settings has no covering direction.
            TAltdeutschFlaechenInfo* info = c->Flaeche1 ? GetSchieferInfo(*c->Flaeche1) : nullptr;
            if (info)
                sammleKante(std::move(c), info->Deckrichtung, lage);
        };
        // Between two faces the edge is charged once, from its first side
        // with slate settings.
        if (!k->Flaeche2)
            sammle(false, k->GetKantentyp());
        else if (GetSchieferInfo(*k->Flaeche1))
            sammle(false, ktSteigOrtLinks);
        else
            sammle(true, ktSteigOrtRechts);
    }
}

void TSchieferLauf::kantenPosition(TAltdeutschKantenSammler& s)
{
    // The direction holds for every edge of the collector, so it is set once before the lookups
    // that kantenFilter makes for them.
    SetProjektVariable(QStringLiteral("Deckrichtung"), deckrichtungName(s.Deckrichtung));
    for (int i = 0; i < s.Count(); ++i)
        if (auto* k = dynamic_cast<TKante*>(s.Child(i)))
            kantenFilter(s, *k);
    if (!s.Position || s.PositionAbgegeben)
        return;
    TVubPosition* p = s.Position;
    const double menge = s.GetMenge(true);
    // The lines were summed up over whole edges and are now brought back to one metre: 4 m at 2
    // and 6 m at 3 make 26, divided by 10 m gives 2.6. A collector of length 0 keeps its sums
    // rather than dividing by 0.
    p->SetMenge(menge);
    // Lines per metre.
    if (menge > 0)
        for (TVubProjektKalkulation* z : zeilen(*p))
            z->Menge /= menge;
    p->Datenpool = m_datei;
    // Set before the hand-over, so the collector's destructor no longer deletes a position that
    // has another owner.
    s.PositionAbgegeben = true;
    m_lv.PositionAblegen(p, false);
}

void TSchieferLauf::kantenFilter(TAltdeutschKantenSammler& s, TKante& k)
{
    if (!laeuft())
        return;
    TKantenSituation lage;
    lage.Typ = s.Kantentyp;
    lage.Lage = s.Lage;
    lage.Deckrichtung = s.Deckrichtung;
    // The second pitch is filled in only when there is a second face; the rule for hips uses it.
    lage.Neigung = k.GetNeigung();
    if (k.Flaeche2)
        lage.Neigung2 = k.Flaeche2->GetNeigung();
    // Hand-drawn edges of Altdeutsch are never taken for dormer valleys.
    const bool mitteSuchen = !(Schieferart == saAltdeutsch && dynamic_cast<TManuelleKante*>(&k));
    if (lage.Typ == ktKehle && mitteSuchen && AktuellesProjekt->TypKanten && k.StartPunkt && k.EndPunkt)
        if (TKante* p = AktuellesProjekt->TypKanten->FindKanteAn(k.StartPunkt->GetMitte(k.EndPunkt.get())))
            for (TFlaeche* seite : {p->Flaeche1, p->Flaeche2})
                lage.AnGaube |= seite && istGaubeMitKehle(AktuellesProjekt->FindParent(seite));
    if (Schieferart == saAltdeutsch) {
        TAltdeutschFlaechenInfo* info = k.Flaeche1 ? GetSchieferInfo(*k.Flaeche1) : nullptr;
        // A piece from the initialisation pass carries at most one sorting, so the smallest is its
        // own. Without settings sorting 0 stands in.
        const int d = info ? kleinsteSortierung(info->Sortierungen) : 0;
        SetProjektVariable(QStringLiteral("Sortierungen Altdeutsch"), SortierungsNamen()[size_t(d)]);
        SetProjektVariable(QStringLiteral("Spaltstärke in mm"), SpaltstaerkeAltdeutsch(d));
    }
    const TMengenTyp typ{htDachkanten, s.Kantentyp};
    // The filter has to exist before the lookup. It puts the pool's entries back when this
    // function ends, also on the early returns below.
    TKandidatenFilter filter(typ, SchieferKantenFilterRegel(lage));
    std::unique_ptr<TVubPosition> p(PositionFuerMengenTyp(m_datei, typ, nullptr, QString()));
    if (!laeuft() || !p)
        return;
    if (!s.Position) {
        // The first edge with a position supplies the frame for the whole collector: a clone
        // without lines. The lines then come from every edge, this one included, through
        // kantenScript.
        s.Position = static_cast<TVubPosition*>(p->Clone());
        s.Position->FreeChildren();
        s.Position->SetMengenTyp(typ);
    }
    for (TVubProjektKalkulation* z : zeilen(*p))
        kantenScript(s, k, *z);
}

void TSchieferLauf::kantenScript(TAltdeutschKantenSammler& s, TKante& k, TVubProjektKalkulation& z)
{
    TVubPosition& gruppenPos = *s.Position;
    TFlaeche* erste = schieferFlaeche(k);
    TAltdeutschFlaechenInfo* info = erste ? GetSchieferInfo(*erste) : nullptr;
    if (!z.Text.isEmpty()) {
        // An edge with no slate face on either side is computed with pitch 0 and a course rise of
        // 0.
        const double neigung = erste ? erste->GetNeigung() : 0;
        TSchieferScriptVariablen art;
        art.Definieren = [&, neigung](TScriptEngine& e) {
            defineDouble(e, QStringLiteral("TeilkantenLaenge"), k.GetMenge(true));
            defineDouble(e, QStringLiteral("Gebindesteigung"), info ? info->Gebindesteigung : 0);
            defineDouble(e, QStringLiteral("Deckbreite"), gruppenPos.Deckbreite);
            defineDouble(e, QStringLiteral("Decklaenge"), gruppenPos.Decklaenge);
            if (Schieferart == saAltdeutsch) {
                const auto sortierung = [](TFlaeche* f) {
                    TAltdeutschFlaechenInfo* i = f ? GetSchieferInfo(*f) : nullptr;
                    return i ? kleinsteSortierung(i->Sortierungen) : 0;
                };
                // The first face is usually the piece and the second the whole roof face: a piece
                // with mask 8 gives sorting 3, its face with mask 12 gives 2. An edge without a
                // second face uses the same sorting for both.
                const int aktuell = sortierung(k.Flaeche1);
                const int groesste = k.Flaeche2 ? sortierung(k.Flaeche2) : aktuell;
                defineString(e, QStringLiteral("GroessteSortierung"), SortierungsNamen()[size_t(groesste)]);
                defineString(e, QStringLiteral("AktuelleSortierung"), SortierungsNamen()[size_t(aktuell)]);
                defineDouble(e, QStringLiteral("GroessteSortHoehe"), SortierungsGroessen()[size_t(groesste)].Hoehe);
                defineDouble(e, QStringLiteral("GroessteSortBreite"), SortierungsGroessen()[size_t(groesste)].Breite);
                defineDouble(e, QStringLiteral("SortHoehe"), SortierungsGroessen()[size_t(aktuell)].Hoehe);
                defineDouble(e, QStringLiteral("SortBreite"), SortierungsGroessen()[size_t(aktuell)].Breite);
            } else {
                const TNeigungsbereich zeile = Schieferart == saUniversal ? NeigungsbereichUniversalZeile(neigung)
                                                                          : NeigungsbereichSchuppenZeile(neigung);
                defineDouble(e, QStringLiteral("SortHoehe"), zeile.SortHoehe);
                defineDouble(e, QStringLiteral("Sortbreite"), zeile.SortBreite);
                defineDouble(e, QStringLiteral("Neigung"), neigung, true);
                if (k.Flaeche2)
                    defineDouble(e, QStringLiteral("Neigung2"), k.Flaeche2->GetNeigung(), true);
                defineDouble(e, QStringLiteral("KantenNeigung"), k.GetNeigung(), true);
            }
            defineDouble(e, QStringLiteral("KantenNeigungFlaeche1"), k.GetWinkelInFlaeche(1), true);
            defineDebug(e);
        };
        // What one line leaves there the next line and edge of the group see.
        art.Lesen = [&](TScriptEngine& e) {
            gruppenPos.Deckbreite = leseDouble(e, QStringLiteral("Deckbreite"), gruppenPos.Deckbreite);
            gruppenPos.Decklaenge = leseDouble(e, QStringLiteral("Decklaenge"), gruppenPos.Decklaenge);
        };
        // The scripts of all edges work on the pairs of the collector's position, not on those of
        // the temporary one, so what they leave there stays in the bill.
        art.Paare = &gruppenPos.Ausfuehrungen;
        SchieferKalkScript(z, gruppenPos, art);
    }
    // The quantity per metre becomes the quantity for this edge, which kantenPosition later
    // divides by the total length. The matching line is looked up after the script, so the name it
    // left decides which lines are merged.
    z.Menge = k.GetMenge(true) * z.Menge;
    zeileZufuegen(gruppenPos, gleicheZeile(gruppenPos, z), z, z.Menge);
}

// --- Rechteck and Spitzwinkel -----------------------------------------------------------------

void TSchieferLauf::RechteckArten()
{
    // Faces come first and charge the edges along their outlines. The edges of list 1 follow
    // without a face, each in its own LVGeschuetzt call like the faces.
    TProjekt& p = *AktuellesProjekt;
    for (int i = 0; i < p.Count(); ++i)
        if (TCADBase* kind = p.Child(i))
            flaechenPositionen(*kind);
    if (TCADBase* liste = p.GetNummerierungsliste(0))
        flaechenPositionen(*liste);
    TCADBase* kanten = p.GetNummerierungsliste(1);
    for (int i = 0; kanten && i < kanten->Count(); ++i)
        if (auto* k = dynamic_cast<TKante*>(kanten->Child(i)))
            LVGeschuetzt([&] { rechteckKante(*k, nullptr); });
}

void TSchieferLauf::flaechenPositionen(TCADBase& container)
{
    // Here the take-off switch of the container counts for the list of single faces too, not just
    // for buildings.
    if (!laeuft() || !container.GetAufmassAusgabe())
        return;
    for (int i = 0; i < container.Count(); ++i)
        // Walls carry no slate; their corners would price wall connections as roof edges.
        if (auto* f = dynamic_cast<TFlaeche*>(container.Child(i)); f && f->Typ == ftDach && f->GetAufmassAusgabe())
            LVGeschuetzt([&] { rechteckFlaeche(*f); });
}

// Fills in the position but leaves it with the caller, who still has to hand it to
// PositionAblegen. The object must not be null, since its pitch goes into the text.
void TSchieferLauf::ablegen(TVubPosition* p, TCADBase* objekt, double menge)
{
    p->SetMenge(menge);
    p->Datenpool = m_datei;
    p->SetCADObjekt(objekt);
    felderErsetzen(*p, QStringLiteral("NEIGUNG"), Format(QStringLiteral("%.1f"), {objekt->GetNeigung()}));
}

void TSchieferLauf::rechteckFlaeche(TFlaeche& f)
{
    if (!laeuft())
        return;
    TAltdeutschFlaechenInfo* info = GetSchieferInfo(f);
    if (Schieferart == saSpitzwinkel) {
        // A face without settings leaves the variable as the previous face set it.
        if (info)
            SetProjektVariable(QStringLiteral("Decksteinformat"), info->Spitzwinkelformat);
    } else {
        if (info)
            SetProjektVariable(QStringLiteral("Decksteinformat"), info->Steingroesse);
        SetProjektVariable(QStringLiteral("Neigungsbereich"), RechteckNeigungsbereich(f.GetNeigung()));
    }
    TMengenTyp klasse{};
    f.GetFlaechenklasse(klasse);
    std::unique_ptr<TVubPosition> p(PositionFuerMengenTyp(m_datei, klasse, &f, QString()));
    if (!laeuft())
        return;
    if (p) {
        ablegen(p.get(), &f, flaechenMenge(f));
        // The field stores the index of the dialog's list from "3 mm" to "6 mm", so index 0 is
        // written as 3 mm and index 2 as 5 mm.
        if (info)
            felderErsetzen(*p, QStringLiteral("FUGENBREITE"), Format(QStringLiteral("%d mm"), {info->Fugenbreite + 3}));
        m_lv.PositionAblegen(p.release(), false);
    }
    // The edges are priced even when the face itself found no position; only the abort state ends
    // the loop.
    for (int i = 0; i < f.Count() && laeuft(); ++i) {
        TPunkt* a = f.Punkt(i);
        auto* b = a ? dynamic_cast<TPunkt*>(f.GetNext(a)) : nullptr;
        if (!b || !a->GetAufmassAusgabe() || !AktuellesProjekt->TypKanten)
            continue;
        // The position takes the whole edge's length: once, for the first face.
        if (TKante* k = AktuellesProjekt->TypKanten->FindKanteAn(a->GetMitte(b));
            k && m_kantenseite.try_emplace(k, &f).second)
            rechteckKante(*k, &f);
    }
    // Cut-out edges go through the same map as the outline, so an edge listed for two holes or met
    // by another face is charged a single time.
    for (TKante* k : ausschnittKanten(f))
        if (m_kantenseite.try_emplace(k, &f).second)
            rechteckKante(*k, &f);
}

// An edge of a face (the face given) or of the hand-drawn edges.
void TSchieferLauf::rechteckKante(TKante& k, TFlaeche* f)
{
    if (!laeuft())
        return;
    const TKantentyp t = k.GetKantentyp();
    std::function<bool(const QString&)> weg;
    const bool knick = t == ktMansardKnick || t == ktBruch || t == ktBruchSchraegLinks || t == ktBruchSchraegRechts
                       || t == ktSteigMansardKnickLinks || t == ktSteigMansardKnickRechts;
    // Only a face can tell on which side of the kink it lies. Edges without one, and all other
    // types, keep an empty rule and see every candidate.
    if (f && knick && k.StartPunkt && k.EndPunkt)
        weg = RechteckKnickRegel(f->KlassifiziereStrecke(k.StartPunkt->GetPosition(), k.EndPunkt->GetPosition()));
    const TMengenTyp typ{htDachkanten, quint8(t)};
    TKandidatenFilter filter(typ, weg);
    std::unique_ptr<TVubPosition> p(PositionFuerMengenTyp(m_datei, typ, &k, QString()));
    if (!laeuft() || !p)
        return;
    // The full length of the edge is charged, not just the part along this face, which is why
    // callers register the edge before they come here.
    ablegen(p.get(), &k, k.GetMenge(true));
    m_lv.PositionAblegen(p.release(), false);
}

QString typName(const TMengenTypFamilie* familie, int ordinal)
{
    // An ordinal outside the family's table gives an empty text instead of reading past its end.
    if (!familie || ordinal < 0 || ordinal >= familie->Anzahl)
        return {};
    return familie->Namen[ordinal].Singular.toString();
}

void TSchieferLauf::Zeilenscripts()
{
    for (TVubPosition* p : std::as_const(m_lv.Positionen)) {
        // The directly set object goes first; the position is asked for one only if that is null.
        // Both may be null, and then just the variables that depend on the type are defined.
        TCADBase* objekt = p->CADObjekt ? p->CADObjekt : p->GetCADObjekt();
        auto* kante = dynamic_cast<TKante*>(objekt);
        // An edge takes its settings from its first face, without falling back on the second as
        // schieferFlaeche does.
        auto* flaeche = kante ? kante->Flaeche1 : dynamic_cast<TFlaeche*>(objekt);
        TAltdeutschFlaechenInfo* info = flaeche ? GetSchieferInfo(*flaeche) : nullptr;
        const int haupt = quint8(p->MengenTyp.HauptTyp), unter = p->MengenTyp.UnterTyp;
        TSchieferScriptVariablen art;
        // Captures by reference are fine here because the scripts run within the same turn of the
        // loop, while the locals still exist.
        art.Definieren = [&](TScriptEngine& e) {
            DefineDeckmasse(e);
            defineString(e, QStringLiteral("Hauptdachort"), typName(&MengenTypFamilien[0], haupt), true);
            if (haupt == htDachflaechen)
                defineString(e, QStringLiteral("DachflaechenTyp"), typName(UnterTypFamilie(htDachflaechen), unter), true);
            if (haupt == htDachkanten)
                defineString(e, QStringLiteral("KantenTyp"), GetKantentypName(TKantentyp(unter)), true);
            if (haupt == htDachpunkte)
                defineString(e, QStringLiteral("DachpunktTyp"), GetDachpunktTypName(TDachPunktTyp(unter)), true);
            if (kante) {
                if (kante->Flaeche2)
                    defineDouble(e, QStringLiteral("Neigung2"), kante->Flaeche2->GetNeigung(), true);
                defineDouble(e, QStringLiteral("Neigung"), kante->Flaeche1 ? kante->Flaeche1->GetNeigung() : 0, true);
                defineDouble(e, QStringLiteral("Kantenneigung"), kante->GetNeigung(), true);
            } else if (flaeche)
                defineDouble(e, QStringLiteral("Neigung"), flaeche->GetNeigung(), true);
            // From here on the variables come from the slate settings; for a position without them
            // they stay undefined in the engine.
            if (!info)
                return;
            defineString(e, QStringLiteral("Deckrichtung"), deckrichtungName(info->Deckrichtung), true);
            defineDouble(e, QStringLiteral("Gebindesteigung"), info->Gebindesteigung);
            defineDouble(e, QStringLiteral("Fersenversatz"), info->Fersenversatz);
            defineDouble(e, QStringLiteral("Hoehenueberdeckung"), info->GewaehlteHoehenueberdeckung);
            defineInteger(e, QStringLiteral("Format"), info->Bogenformat);
            defineInteger(e, QStringLiteral("Schuppendeckung"), info->SteinQualitaet);
            defineInteger(e, QStringLiteral("Steinschuppen"), info->Schuppengroesse.isEmpty() ? 0 : 1);
            defineInteger(e, QStringLiteral("Steinformat"), info->Steinformat);
            defineDouble(e, QStringLiteral("RechteckHoehenueberdeckung"), info->ErforderlicheHoehenueberdeckung);
            defineString(e, QStringLiteral("RechteckSteingroesse"), info->Steingroesse);
            defineInteger(e, QStringLiteral("Fugenbreite"), info->Fugenbreite);
            defineString(e, QStringLiteral("Decksteinformat"), info->Spitzwinkelformat);
        };
        for (TVubProjektKalkulation* z : zeilen(*p))
            SchieferKalkScript(*z, *p, art);
    }
}

void TSchieferLauf::Dachsystemteile()
{
    TProjekt& projekt = *AktuellesProjekt;
    for (int i = 0; i < projekt.Count() && laeuft(); ++i) {
        auto* dach = dynamic_cast<TDach*>(projekt.Child(i));
        TCADBase* teile = dach ? dach->GetDachsystemteile() : nullptr;
        for (int j = 0; teile && j < teile->Count() && laeuft(); ++j) {
            TCADBase* teil = teile->Child(j);
            if (!teil)
                continue;
            // These parts bring their own take-off type, so no collecting and no filter is needed:
            // each part with a match in the pool becomes one position.
            std::unique_ptr<TVubPosition> p(PositionFuerMengenTyp(m_datei, teil->GetMengenTyp(), teil, QString()));
            if (!laeuft() || !p)
                continue;
            p->SetMenge(teil->GetMenge(true));
            p->Datenpool = m_datei;
            p->SetCADObjekt(teil);
            m_lv.PositionAblegen(p.release(), false);
        }
    }
}

void titelSortieren(TVubTitel& titel)
{
    std::vector<TQivPersistent*> eintraege;
    // Entries are taken from the end and put in front, which keeps their order. The vector holds
    // them until the title gets them back, and nothing between may drop one.
    while (titel.Count() > 0)
        eintraege.insert(eintraege.begin(), titel.Extract(titel.Count() - 1));
    // Entries that are no positions keep the front.
    std::stable_sort(eintraege.begin(), eintraege.end(), [](TQivPersistent* a, TQivPersistent* b) {
        auto* pa = dynamic_cast<TVubPosition*>(a);
        auto* pb = dynamic_cast<TVubPosition*>(b);
        // Two entries that are no positions compare as equal, as a valid ordering requires, and so
        // keep their order among themselves.
        if (!pa || !pb)
            return !pa && pb;
        return SchieferLVOrdnung(*pa, *pb) < 0;
    });
    for (TQivPersistent* e : eintraege)
        titel.Add(e);
}

} // namespace

bool SchieferDoCreateLV(const char* inBuffer, qint32 inSize, const char*& outBuffer, qint32& outSize,
                        const QString& dataFile)
{
    // The state is global and may still hold the end of an earlier run, which would make every
    // step below stop at once.
    LVAbbruchStatus = lvaLaeuft;
    SchieferGespeicherteListen();
    std::unique_ptr<TProjekt> gelesen = ReadProzessorProjekt(inBuffer, inSize);
    if (!gelesen)
        return false;
    // Frees the bytes of the previous call, so a buffer handed out by it is no longer valid from
    // here on.
    FreeSchieferErgebnis();
    TModulProjekt projekt(std::move(gelesen));
    (*projekt).Refresh();
    // Must precede the initialisation pass, which branches on Schieferart. For an unknown file the
    // message appears and the run goes on with the value Schieferart then has.
    if (!SchieferartVonDatei(dataFile, Schieferart))
        JournalShowMessage(Translate(QStringLiteral("Kann nichts mit dieser PL2 Datei anfangen!")));
    InitSchieferFlaechen();
    FreeDatenpool();
    // A pool that does not load gives no positions, and no title without a name either.
    const bool geladen = LoadPl2(dataFile);
    ClearProjektVariablen();
    if (geladen) {
        // What a stopped run made and no title took goes with the run.
        TLVSchichtlauf lv(DatenpoolTitelImProjekt(*projekt, Qt::CaseInsensitive), dataFile);
        lv.NurNachNamen = true;
        VortexteAnlegen(lv.Titel);
        TSchieferLauf lauf(lv, dataFile);
        const bool rechteck = Schieferart == saRechteck || Schieferart == saSpitzwinkel;
        if (rechteck)
            lauf.RechteckArten();
        else
            lauf.FlaechenArten();
        // A stopped run returns true and leaves outBuffer and outSize as the caller passed them.
        if (!laeuft())
            return true;
        lauf.Dachsystemteile();
        lv.SammelpositionenUmlegen();
        lv.PositionenAbschliessen();
        // The scripts run late for these coverings because they work on the finished list of
        // positions, and before the remembered prices are applied below.
        if (rechteck)
            lauf.Zeilenscripts();
        // The remembered prices and times; the price follows the lines the
        // scripts set.
        for (TVubPosition* p : std::as_const(lv.Positionen))
            GespeichertesAnwenden(*p);
        titelSortieren(lv.Titel);
        // The title owns them now.
        lv.Positionen.clear();
    }
    FreeDatenpool();
    // The bytes stay in the global result because the caller gets only a pointer into them. They
    // must remain until the next call frees them, while the project itself can go right away.
    SchieferErgebnis = ProzessorProjektBytes(*projekt);
    delete projekt.Freigeben();
    outBuffer = SchieferErgebnis.constData();
    outSize = qint32(SchieferErgebnis.size());
    // False means the run was completed, but it is also what an unreadable project returns; in
    // that case outBuffer has not been set.
    return !laeuft();
}
