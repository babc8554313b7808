/*
 * Turns the current project into wind-suction objects and runs the calculation on them.
 * LadeSWProjekt comes first: it groups touching buildings, collects their faces, notes reasons
 * against a calculation and loads the tile data. RechneWSObjekte then collects and checks the
 * faces again for the chosen tile and hands each object without reasons to one of two
 * calculations. Collecting faces changes their start corner in the model, so the original order is
 * kept in the shared Eckenfolge until Wiederherstellen is called. The project itself is read
 * through the global AktuellesProjekt, while errors travel in Fehler and Gruende.
 */
#include "flatroof/sdwindsogprojektu.h"

#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "building/Flachdach.h"
#include "building/Kamin.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "flatroof/fdprotokollu.h"
#include "flatroof/sdwindsogaufliegendu.h"
#include "flatroof/sdwindsoggeometrie.h"
#include "project/Projekt.h"

#include <algorithm>
#include <unordered_map>

namespace {

const QString QuelleObjekt = QStringLiteral("Windsog Steildach: Dachflächen des Windsogobjekts und Ziegeldaten");

// Looks at direct children only. A null face, as at an edge with a face on one side, gives false.
bool IstKind(const TDach* dach, const TFlaeche* f) { return dach && f && dach->IndexOf(f) >= 0; }

// SammleWSObjekte relies on a true result for its static_cast to TDach. Null gives false.
bool IstSteildachGebaeude(const TCADBase* c)
{
    return dynamic_cast<const TDach*>(c) && !dynamic_cast<const TKamin*>(c) && !dynamic_cast<const TDachFenster*>(c) &&
           !dynamic_cast<const TFlachDach*>(c);
}

} // namespace

void TSWEckenfolge::Merke(TFlaeche& f)
{
    // The first record has to win: RechneWSObjekte collects the faces again after LadeSWProjekt
    // has already rotated them, and a second record would hold the rotated order.
    if (std::any_of(FEintraege.begin(), FEintraege.end(), [&](const Eintrag& e) { return e.Flaeche == &f; }))
        return;
    Eintrag e{&f, {}};
    for (int i = 0; i < f.Count(); ++i)
        e.Ecken.push_back(f.Items(i));
    FEintraege.push_back(std::move(e));
}

// Works on the raw pointers recorded by Merke, so the faces must still exist when this is called.
// The list is emptied at the end, which makes a second call do nothing and lets Merke start
// afresh.
void TSWEckenfolge::Wiederherstellen()
{
    for (Eintrag& e : FEintraege) {
        TFlaeche& f = *e.Flaeche;
        std::vector<TQivPersistent*> jetzt;
        for (int i = 0; i < f.Count(); ++i)
            jetzt.push_back(f.Items(i));
        // Only a rotation is undone; a face changed otherwise stays as it is.
        if (jetzt == e.Ecken || !std::is_permutation(jetzt.begin(), jetzt.end(), e.Ecken.begin(), e.Ecken.end()))
            continue;
        // The corners are only taken out, not replaced: the same pointers go back in below, so
        // they have to survive the extraction.
        while (f.Count() > 0)
            f.Extract(0);
        for (TQivPersistent* p : e.Ecken)
            f.Add(p);
    }
    FEintraege.clear();
}

// Values outside their range leave the defaults of TSWEingaben in place: a zone of 0 or 5 stays 2,
// a negative altitude stays 0, and a location other than 1 stays 0. Options that are not set at
// all give the defaults throughout.
TSWEingaben GetEingabenAusProjekt(const TWindsogoptionen& o)
{
    TSWEingaben e;
    if (!o.IstGesetzt())
        return e;
    const qint32 zone = o.Int32(TWindsogoptionen::wsoWindlastZone);
    if (zone >= 1 && zone <= 4)
        e.Windzone = zone;
    if (o.Byte(TWindsogoptionen::wsoGL) == 1)
        e.Lage = 1;
    if (const qint32 h = o.Int32(TWindsogoptionen::wsoHoeheNN); h > 0)
        e.HoeheNN = h;
    e.Durchstroemungshemmend = o.Schalter(TWindsogoptionen::wsoStroemschicht);
    e.KleinstesRechteck = o.Schalter(TWindsogoptionen::wsoUseSmallestRect);
    e.Aufrunden = o.Schalter(TWindsogoptionen::wsoRoundUp);
    return e;
}

bool DaecherVerbunden(TDach* b, TDach* c)
{
    if (!AktuellesProjekt || !AktuellesProjekt->TypKanten)
        return false;
    bool verbunden = false;
    AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) {
        // The walk has no early exit, so once a joint is found the remaining edges are passed over
        // here.
        if (verbunden)
            return;
        // Takes the face across the edge from b. An edge between two faces of b, such as its own
        // ridge, is ruled out by the next test, and b compared with itself gives false.
        TFlaeche* andere = IstKind(b, k.Flaeche1) ? k.Flaeche2 : IstKind(b, k.Flaeche2) ? k.Flaeche1 : nullptr;
        if (andere && !IstKind(b, andere) && IstKind(c, andere))
            verbunden = true;
    });
    return verbunden;
}

std::vector<std::vector<int>> BeruehrendeDaecher(const std::vector<TDach*>& daecher)
{
    std::vector<std::vector<int>> nachbarn(daecher.size());
    if (!AktuellesProjekt || !AktuellesProjekt->TypKanten)
        return nachbarn;
    // Maps each face to the position of its building in daecher, so one lookup per edge side
    // replaces a search through the children. The results are such positions too, not project
    // indices.
    std::unordered_map<const TFlaeche*, int> besitzer;
    for (size_t d = 0; d < daecher.size(); ++d)
        for (TQivPersistent* kind : daecher[d]->ItemsView())
            if (auto* f = dynamic_cast<const TFlaeche*>(kind))
                besitzer.emplace(f, int(d));
    auto von = [&](const TFlaeche* f) {
        const auto it = f ? besitzer.find(f) : besitzer.end();
        return it == besitzer.end() ? -1 : it->second;
    };
    AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) {
        const int a = von(k.Flaeche1), b = von(k.Flaeche2);
        // Needs two different listed buildings. An edge to a building that is not in the list has
        // −1 on one side and is dropped.
        if (a >= 0 && b >= 0 && a != b) {
            // Entered once per edge and on both sides: two roofs with three common edges list each
            // other three times.
            nachbarn[size_t(a)].push_back(b);
            nachbarn[size_t(b)].push_back(a);
        }
    });
    return nachbarn;
}

TSWObjekte SammleWSObjekte()
{
    TSWObjekte objekte;
    if (!AktuellesProjekt)
        return objekte;
    std::vector<TDach*> gebaeude;
    for (int i = 0; i < AktuellesProjekt->Count(); ++i) {
        TCADBase* kind = AktuellesProjekt->Child(i);
        // Empty buildings and those not released for wind suction are left out here, so they
        // cannot link two others either.
        if (IstSteildachGebaeude(kind) && kind->Count() > 0 && kind->GetWindsog())
            gebaeude.push_back(static_cast<TDach*>(kind));
    }
    // A building joins the first object that holds a building it touches.
    const std::vector<std::vector<int>> nachbarn =
        BoxVorauswahl ? BeruehrendeDaecher(gebaeude) : std::vector<std::vector<int>>();
    // Object index per building, −1 while it is not placed. Buildings are placed in project order,
    // so neighbours further on still have −1 and are ignored.
    std::vector<int> objektVon(gebaeude.size(), -1);
    for (size_t g = 0; g < gebaeude.size(); ++g) {
        TDach* b = gebaeude[g];
        int ziel = -1;
        if (BoxVorauswahl) {
            // Takes the lowest object index among the placed neighbours. Should buildings 0 and 1
            // stand apart and 2 touch both, 0 and 1 open objects 0 and 1, and 2 joins object 0.
            for (int c : nachbarn[g])
                if (objektVon[size_t(c)] >= 0 && (ziel < 0 || objektVon[size_t(c)] < ziel))
                    ziel = objektVon[size_t(c)];
        } else {
            // Searches the objects in order and stops at the first hit, which gives the same
            // lowest index as the branch above, at the cost of a walk over the edges for each
            // pair.
            for (size_t o = 0; o < objekte.size() && ziel < 0; ++o)
                if (std::any_of(objekte[o].Daecher.begin(), objekte[o].Daecher.end(),
                                [&](TDach* c) { return DaecherVerbunden(b, c); }))
                    ziel = int(o);
        }
        if (ziel < 0) {
            ziel = int(objekte.size());
            objekte.emplace_back();
        }
        objektVon[g] = ziel;
        // Taken only after emplace_back, which may move the elements and leave an earlier pointer
        // dangling.
        TSWObjekt* const objekt = &objekte[size_t(ziel)];
        objekt->Daecher.push_back(b);
        QString hint;
        b->GetHint(hint, 0, false);
        if (!objekt->Name.isEmpty())
            objekt->Name += QStringLiteral(", ");
        objekt->Name += NachUTF8(hint);
    }
    for (TSWObjekt& o : objekte)
        for (TDach* dach : o.Daecher)
            for (TFlaeche* f : FlaechenIn(*dach)) {
                const bool dachflaeche = f->Typ == ftDach;
                for (int i = 0; i < f->Count(); ++i) {
                    const TPunkt* p = f->Punkt(i);
                    if (!p)
                        continue;
                    // Corners of all faces go into the plan outline, whether or not the face is a
                    // roof face or released. Height and area below come from roof faces only.
                    o.Punkte.push_back({p->X, p->Y});
                    // hGesetzt lets the first corner set h whatever its sign; a plain comparison
                    // with the initial 0 would lose a roof lying wholly below zero.
                    if (dachflaeche && (!o.hGesetzt || p->Z > o.h)) {
                        o.h = p->Z;
                        o.hGesetzt = true;
                    }
                }
                if (dachflaeche && f->Count() >= 3)
                    o.Dachflaeche += f->GetMenge(true) - f->Fehlflaechen->GetMenge(true);
            }
    return objekte;
}

// Rebuilds the face inputs from the model, so it can run again for another tile. Flaechen and
// Eingabe.Dachflaechen grow together and must keep the same index. The corner, edge-kind and flag
// lists of a face are parallel as well.
void SammleDachflaechen(TSWObjekt& o, const TSWZiegel& ziegel, TSWEckenfolge* eckenfolge)
{
    o.Eingabe.Dachflaechen.clear();
    o.Flaechen.clear();
    o.OhneNeigungsbereich.clear();
    o.NeigungsbereichGefunden = false;
    QStringList bereiche;
    for (const TSWNeigungsbereich& b : ziegel.Neigungsbereiche)
        bereiche << b.Name;
    for (TDach* dach : o.Daecher)
        for (TFlaeche* f : FlaechenIn(*dach)) {
            if (f->Typ != ftDach || f->Count() < 3 || !f->GetWindsog())
                continue;
            // Has to come before OrdneStartpunkt, which changes the corner order in the model.
            // Without an eckenfolge the old order is not recorded.
            if (eckenfolge)
                eckenfolge->Merke(*f);
            f->OrdneStartpunkt();
            o.Flaechen.push_back(f);
            TWSFDachflaeche& d = o.Eingabe.Dachflaechen.emplace_back();
            d.Name = NachUTF8(f->Name);
            if (d.Name.trimmed().isEmpty()) {
                QString gebaeude;
                dach->GetName(gebaeude);
                gebaeude = NachUTF8(gebaeude);
                // The new entry is already in the list, so the number starts at 1: the first
                // unnamed face of an unnamed building becomes "Dachfläche 1".
                d.Name = !gebaeude.trimmed().isEmpty()
                             ? gebaeude + QStringLiteral(" Dachfläche")
                             : QStringLiteral("Dachfläche ") + QString::number(o.Eingabe.Dachflaechen.size());
            }
            d.Walm = IstWalmflaeche(*f);
            d.Dachneigung = f->GetNeigung();
            d.Sparrenlaenge = f->GetSparrenlaenge();
            const int n = f->Count();
            for (int i = 0; i < n; ++i) {
                const TPunkt* p = f->Punkt(i);
                // The modulo closes the outline: with four corners, edge 3 runs from corner 3 to
                // corner 0.
                const TPunkt* q = f->Punkt((i + 1) % n);
                // Skips before anything is appended, which keeps the three lists equally long.
                if (!p || !q)
                    continue;
                d.Punkte.push_back({p->X, p->Y, p->Z});
                const TKantentyp e = f->GetKantentypZwischen(p->GetPosition(), q->GetPosition());
                // Tested on the CAD type, before it is reduced to an edge kind.
                if (e == ktPult || e == ktSteigPultLinks || e == ktSteigPultRechts)
                    d.MitPultfirst = true;
                if (e == ktLagerkehle)
                    d.Lagerkehle = true;
                d.Kantentypen.push_back(WSKantentyp(e));
                // The flag belongs to the corner where the edge starts.
                d.UseWindsog.push_back(p->GetWindsog());
            }
            bool gefunden = false;
            // The index points into bereiche, which was filled in the order of
            // ziegel.Neigungsbereiche and so fits both. An index with gefunden false is a
            // substitute range, and the face is noted in OhneNeigungsbereich.
            const qint32 i = FindeNeigungsbereich(bereiche, d.Dachneigung, gefunden);
            if (i >= 0) {
                const TSWNeigungsbereich& b = ziegel.Neigungsbereiche[size_t(i)];
                d.Neigungsbereich = b.Name;
                d.DecklaengeMax = b.DecklaengeMax;
                d.DecklaengeMin = b.DecklaengeMin;
                // These three are kept per object, the cover lengths above per face. They are not
                // reset at the start, so they may be read only while NeigungsbereichGefunden is
                // true.
                o.wkd = b.wkd;
                o.Ziegellaenge = b.Ziegellaenge;
                o.Kopflaenge = b.Kopflaenge;
                o.NeigungsbereichGefunden = true;
                if (!gefunden)
                    o.OhneNeigungsbereich.push_back(qint32(o.Eingabe.Dachflaechen.size() - 1));
            }
        }
}

// Repeated texts are dropped, so a face with two oblique breaks of the same kind gives one line. A
// single entry is enough for RechneWSObjekte to skip the object.
void AddGrund(TSWObjekt& o, const QString& text)
{
    if (!o.Gruende.contains(text))
        o.Gruende << text;
}

// Works on what SammleDachflaechen has filled in, so that has to run first. Reasons and Aufliegend
// are set anew on each call, and hip faces are exempt from both checks.
void PruefeWSObjekt(TSWObjekt& o, const TSWProjektkanten* kanten)
{
    o.Gruende.clear();
    o.Aufliegend = false;
    if (o.Eingabe.Dachflaechen.empty()) {
        AddGrund(o, QStringLiteral("keine Dachfläche für den Windsog freigegeben"));
        return;
    }
    o.Aufliegend = HatAufliegendeKanten(o.Daecher, kanten);
    for (const TWSFDachflaeche& d : o.Eingabe.Dachflaechen) {
        if (d.Walm)
            continue;
        for (size_t i = 0; i < d.Kantentypen.size(); ++i) {
            // An edge without a flag counts as taking part, so a short UseWindsog list cannot hide
            // an edge kind that is not handled.
            const bool mitWindsog = i >= d.UseWindsog.size() || d.UseWindsog[i];
            if (mitWindsog && !WSKantenTypBerechnet(d.Kantentypen[i]))
                AddGrund(o, WSKantenTypName(d.Kantentypen[i]) + " an " + d.Name);
        }
    }
    // Without such edges convexity is not tested here; RechneWSObjekte picks it up from the
    // message of the calculation.
    if (!o.Aufliegend)
        return;
    for (const TWSFDachflaeche& d : o.Eingabe.Dachflaechen) {
        if (d.Walm)
            continue;
        TWSPunkte p;
        QString fehler;
        if (PolygonInEbene(d.Punkte, p, fehler) && !IstKonvex(p))
            AddGrund(o, "nicht konvexe Dachfläche " + d.Name + " (mit aufliegenden Kanten/Fehlflächen)");
    }
}

// Measures a polygon with the model's own face class, so the areas match those SammleWSObjekte
// sums with GetMenge(true). The temporary face is freed on return. The unnamed int is there for
// the signature Eingabe.Flaechenmass expects.
double FlaechenmassGetMenge(const std::vector<TWSFPunkt3>& punkte, int)
{
    if (punkte.size() < 3)
        return 0;
    PunkteArray p;
    for (const TWSFPunkt3& x : punkte)
        p.push_back(MakeRPunkt(x.X, x.Y, x.Z));
    std::unique_ptr<TFlaeche> f = CreateFromArray<TFlaeche>(p, ftDach, itNone, 0);
    f->BereinigePunkte(true);
    return f->GetMenge(true);
}

void LadeSWProjekt(TSWProjekt& p)
{
    // Eckenfolge is not reset with the rest: corner orders from an earlier load must stay until
    // they are put back.
    p.Fehler.clear();
    p.Pl2.Geladen = false;
    p.Pl2.Fehler.clear();
    p.Objekte.clear();
    p.AnzahlSteildachflaechen = 0;
    p.AnzahlFlachdachflaechen = 0;
    if (!AktuellesProjekt) {
        p.Fehler = QStringLiteral("kein Projekt geladen");
        return;
    }
    p.Optionen = AktuellesProjekt->Windsogoptionen;
    for (int i = 0; i < AktuellesProjekt->Count(); ++i) {
        auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(i));
        if (!dach)
            continue;
        const bool flachdach = dynamic_cast<TFlachDach*>(dach) != nullptr;
        for (TFlaeche* f : FlaechenIn(*dach)) {
            if (f->Typ == ftFlachdach)
                ++p.AnzahlFlachdachflaechen;
            else if (f->Typ == ftDach && f->Count() >= 3 && !flachdach)
                ++p.AnzahlSteildachflaechen;
        }
    }
    if (p.AnzahlSteildachflaechen == 0) {
        p.Fehler = QStringLiteral("das Projekt enthält keine Steildachflächen");
        return;
    }
    AktuellesProjekt->Refresh();
    p.Objekte = SammleWSObjekte();
    if (p.Objekte.empty()) {
        p.Fehler = QStringLiteral("kein Dach ist für die Windsogberechnung freigegeben");
        return;
    }
    // A tile without pitch ranges: this first pass serves to find the reasons, which do not depend
    // on the tile.
    const TSWZiegel ohneBereiche;
    // Built once and passed to each object, so the project's edges need not be gathered anew for
    // every one.
    const TSWProjektkanten kanten;
    for (TSWObjekt& o : p.Objekte) {
        SammleDachflaechen(o, ohneBereiche, p.Eckenfolge.get());
        PruefeWSObjekt(o, &kanten);
    }
    // Comes last, so a failure here sets Fehler but leaves the objects and their reasons filled.
    // RechneWSObjekte then refuses to run.
    LadeZiegelPl2(p.Pl2);
    if (!p.Pl2.Geladen)
        p.Fehler = p.Pl2.Fehler;
    else if (!p.Pl2.CpeFehler.isEmpty() || !p.Pl2.Cpe.Eindeutig)
        p.Fehler = "Außendruckbeiwerte aus Ziegel.pl2 nicht eindeutig: " + p.Pl2.CpeFehler;
}

void RechneWSObjekte(TSWProjekt& p, const TSWEingaben& eingaben, const TSWZiegelDaten& ziegel,
                     const std::vector<TFDProtokoll*>& protokolle)
{
    if (!p.Fehler.isEmpty())
        return;
    const TSWProjektkanten kanten;
    for (size_t i = 0; i < p.Objekte.size(); ++i) {
        TSWObjekt& o = p.Objekte[i];
        // Reset before the first continue, so an object skipped below does not keep the success of
        // an earlier run.
        o.Berechnet = false;
        o.Ergebnis.Ok = false;
        o.Ergebnis.Meldung.clear();
        if (!ziegel.Ok)
            continue;
        // Repeated for each run because pitch range and cover lengths depend on the tile. The
        // check follows at once, since it reads the new lists.
        SammleDachflaechen(o, ziegel.Ziegel, p.Eckenfolge.get());
        PruefeWSObjekt(o, &kanten);
        // The list may be shorter than the objects; those beyond its end run with a null protocol.
        TFDProtokoll* protokoll = i < protokolle.size() ? protokolle[i] : nullptr;
        if (!o.Gruende.isEmpty())
            continue;
        // The first range stands in for a pitch no range holds; the roofer is told.
        for (qint32 k : o.OhneNeigungsbereich) {
            const TWSFDachflaeche& d = o.Eingabe.Dachflaechen[size_t(k)];
            FDAddMeldung(protokoll, fmWarnung,
                         "Dachfläche " + d.Name + ": die Dachneigung " + FDFloatToStr(d.Dachneigung, 1) +
                             "° liegt in keinem Neigungsbereich des Ziegels; gerechnet mit dem ersten Bereich " +
                             d.Neigungsbereich + ".",
                         QuelleObjekt);
        }
        TWSObjekt objekt;
        BildeWSObjekt(objekt, o.Punkte, o.h, eingaben.KleinstesRechteck, eingaben.Aufrunden, protokoll);
        o.Eingabe.Objekt = objekt;
        TWSOptionen opt;
        opt.Windzone = eingaben.Windzone;
        opt.Lage = eingaben.Lage;
        opt.HoeheNN = eingaben.HoeheNN;
        opt.Durchstroemungshemmend = eingaben.Durchstroemungshemmend;
        opt.Haltekraft = ziegel.Haltekraft;
        opt.LangeTexte = true;
        opt.HoehenfaktorAlt = true;
        o.Eingabe.Optionen = opt;
        TWSZiegelmasse z;
        z.Deckbreite = ziegel.Deckbreite;
        z.DeckbreiteOrtgangLinks = ziegel.DeckbreiteOrtgangLinks;
        z.DeckbreiteOrtgangRechts = ziegel.DeckbreiteOrtgangRechts;
        z.Gewicht = ziegel.Gewicht;
        // Without a range the three values stay 0, which stands for not known, and wkd is then
        // computed. The test also keeps out values left over from the previous tile.
        if (o.NeigungsbereichGefunden) {
            z.wkd = o.wkd;
            z.Ziegellaenge = o.Ziegellaenge;
            z.Kopflaenge = o.Kopflaenge;
        }
        o.Eingabe.Ziegel = z;
        o.Eingabe.CpeTabelle = p.Pl2.Cpe;
        o.Eingabe.DachflaecheGesamt = o.Dachflaeche;
        o.Eingabe.Flaechenmass = FlaechenmassGetMenge;
        // The first calculation also gets the buildings, the model faces and the edges; the second
        // works from Eingabe alone.
        if (o.Aufliegend)
            BerechneAufliegend(o.Ergebnis, o.Daecher, o.Flaechen, o.Eingabe, protokoll, &kanten);
        else
            CreateWindsogFlaechen(o.Ergebnis, o.Eingabe, protokoll);
        o.Berechnet = true;
        // Depends on the words "nicht konvex" in the message of the calculation, so a change of
        // that wording must be made here too. Such an object ends with a reason and as not
        // calculated; other failures keep Berechnet true with Ok false.
        if (!o.Ergebnis.Ok && o.Ergebnis.Meldung.contains(QStringLiteral("nicht konvex"))) {
            AddGrund(o, "nicht konvexe Dachfläche (" + o.Ergebnis.Meldung + ")");
            o.Berechnet = false;
        }
    }
}
