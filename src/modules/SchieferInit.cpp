/*
 * Brings the roof faces of the current project into the state the slate bill and windows work on.
 * A face's module data is a list whose item 0 holds the settings and whose item 1 holds the cut
 * pieces; the rest of the pass reads and rebuilds that list. InitSchieferFlaechen empties the
 * generated lines, then hands each building and the list of single faces to InitSchieferDach,
 * which goes face by face and branches on the global Schieferart. Settings already there are kept,
 * while pieces and lines are made anew, so settings must exist before anything is cut or built.
 * The dialog models run here without a window to compute their fields and store them.
 */
#include "modules/SchieferInit.h"

#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "foundation/Journal.h"
#include "foundation/cadfunctions.h"
#include "modules/SchieferFormen.h"
#include "modules/SchieferLinien.h"
#include "modules/SchieferScript.h"
#include "modules/Schiefertypes.h"
#include "modules/Vudureredi_Main.h"
#include "modules/dllmgr.h"
#include "project/ManuelleObjekte.h"
#include "project/Projekt.h"

#include <QtMath>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <vector>

namespace {

// Shared by the functions of one pass: Laeuft blocks a nested call of InitSchieferFlaechen,
// Gewarnt limits the pitch message to one per pass, and Steingroesse is reset for each building.
struct TPassZustand {
    bool Laeuft = false;
    bool Gewarnt = false;
    QString Steingroesse; // the Rechteck stone size of the current building
};
TPassZustand g_pass;

// The slate module shares its faces' module data with the metal module:
// only its own objects are its to replace.
bool istSchieferObjekt(const TQivPersistent* o)
{
    // The class is compared exactly, not by dynamic_cast: a plain TCADBase list counts as a pieces
    // list, but an object of a class derived from it does not and stays in the face's data.
    return dynamic_cast<const TAltdeutschFlaechenInfo*>(o) || (o && &o->ClassType() == &TCADBase::StaticClass);
}

// Item 0 when it holds the settings, else new settings put in front; neu
// tells the caller to give them their defaults.
TAltdeutschFlaechenInfo& einstellungen(TCADBase& daten, bool& neu)
{
    if (daten.Count() > 0)
        if (auto* info = dynamic_cast<TAltdeutschFlaechenInfo*>(daten.Items(0))) {
            neu = false;
            return *info;
        }
    neu = true;
    auto* info = new TAltdeutschFlaechenInfo;
    daten.Insert(0, info);
    return *info;
}

// Stops before index 0, so a reference to the settings there stays valid. Counting down keeps the
// indexes still to be visited unchanged by a deletion.
void entferneWeitere(TCADBase& daten)
{
    for (int i = daten.Count() - 1; i >= 1; --i)
        if (istSchieferObjekt(daten.Items(i)))
            daten.DeleteAndFree(i);
}

// The pieces list of the face, item 1: the face cut with the edges, or a
// clone of the face when there are none or the cut fails.
TCADBase* setzeTeile(TFlaeche& flaeche, TCADBase& daten, TCADBase* schnittkanten)
{
    std::unique_ptr<TCADBase> teile;
    try {
        TCADBase leer;
        teile = flaeche.SchneideMit(schnittkanten ? schnittkanten : &leer);
    } catch (const std::exception&) {
        teile.reset();
    }
    // An empty result counts as a failed cut, so item 1 holds at least the whole face as one
    // piece.
    if (!teile || teile->Count() == 0) {
        teile = std::make_unique<TCADBase>();
        teile->Add(flaeche.Clone());
    }
    TCADBase* roh = teile.release();
    daten.Insert(std::min(1, daten.Count()), roh);
    return roh;
}

// The rise falls with the pitch: 30° gives 1 - 0.5 = 0.5, and a vertical face gives 0.
double gebindesteigung(double neigung)
{
    return 1 - std::sin(qDegreesToRadians(neigung));
}

void warnen()
{
    if (g_pass.Gewarnt)
        return;
    g_pass.Gewarnt = true;
    JournalMessageDlg(QStringLiteral("Die Dachneigung darf 22° nicht unterschreiten!"), TMsgDlgType::mtWarning, mbOK);
}

void altdeutsch(TFlaeche& flaeche, TCADBase& daten)
{
    bool neu = false;
    TAltdeutschFlaechenInfo& info = einstellungen(daten, neu);
    if (neu) {
        const TAltdeutschVorgabe v = AltdeutschVorgabe(flaeche.GetNeigung(), flaeche.GetSparrenlaenge());
        info.Gebindesteigung = gebindesteigung(flaeche.GetNeigung());
        info.Sortierungen = v.Sortierungen;
        info.AnteilSortierung1 = v.AnteilSortierung1;
        info.AnteilSortierung2 = v.AnteilSortierung2;
        if (v.Warnung)
            warnen();
        if (v.Doppeldeckung)
            SetProjektVariable(QStringLiteral("Hieb/Deckungsart"), QStringLiteral("Doppeldeckung Normaler Hieb"));
    }
    // BaueSortierungswechsel fills this with the lines between the sortings. It stays null when
    // one sorting takes the full 100 per cent, and setzeTeile then keeps the face in one piece.
    std::unique_ptr<TCADBase> schnittkanten;
    if (info.AnteilSortierung1 == 100)
        BaueGebindesteigung(flaeche, info);
    else
        BaueSortierungswechsel(flaeche, info, schnittkanten);
    // The old pieces must go before setzeTeile inserts the new list at index 1; otherwise the old
    // list would move to index 2 and remain there.
    entferneWeitere(daten);
    setzeTeile(flaeche, daten, schnittkanten.get());
    if (!dynamic_cast<TManuelleDachflaeche*>(&flaeche))
        TeileSortierungen(flaeche);
    SaveModulDatenObjekt(flaeche);
}

void universalOderSchuppen(TFlaeche& flaeche, TCADBase& daten)
{
    bool neu = false;
    TAltdeutschFlaechenInfo& info = einstellungen(daten, neu);
    if (neu)
        info.Gebindesteigung = gebindesteigung(flaeche.GetNeigung());
    entferneWeitere(daten);
    SaveModulDatenObjekt(flaeche);
    setzeTeile(flaeche, daten, nullptr);
    BaueGebindesteigung(flaeche, info);
    // An open dialog of the same kind is already computing its face, so no second model is run
    // over the settings it is working on.
    if (Schieferart == saUniversal && !BogenschnittForm) {
        TBogenschnittModell form;
        form.Bearbeiten(flaeche);
    } else if (Schieferart == saSchuppen && !SchuppenForm) {
        TSchuppenModell form;
        form.Bearbeiten(flaeche);
    }
    SaveModulDatenObjekt(flaeche);
}

void rechteck(TFlaeche& flaeche, TCADBase& daten)
{
    bool neu = false;
    TAltdeutschFlaechenInfo& info = einstellungen(daten, neu);
    // Only new settings take the building's stone size. It is empty unless InitSchieferDach has
    // just computed it from the flattest face.
    if (neu)
        info.Steingroesse = g_pass.Steingroesse;
    entferneWeitere(daten);
    SaveModulDatenObjekt(flaeche);
    setzeTeile(flaeche, daten, nullptr);
    TRechteckModell form;
    form.Bearbeiten(flaeche);
    SaveModulDatenObjekt(flaeche);
}

// The flattest roof face of the building; the first of equal pitches.
TFlaeche* flachsteDachflaeche(TCADBase& container)
{
    TFlaeche* beste = nullptr;
    for (int i = 0; i < container.Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(container.Child(i));
        if (f && f->Typ == ftDach && (!beste || f->GetNeigung() < beste->GetNeigung()))
            beste = f;
    }
    return beste;
}

} // namespace

TAltdeutschVorgabe AltdeutschVorgabe(double neigung, double sparrenlaenge)
{
    TAltdeutschVorgabe v;
    const auto vergleich = [neigung](double grenze) { return VergleicheNeigung(neigung, grenze); };
    // The second sorting needs a pitch of at least 25°, so the warning and double covering cases
    // below always end with one sorting at 100 per cent.
    const bool zwei = sparrenlaenge >= 8.0 && vergleich(25) >= 0;
    int bit;
    if (vergleich(21.99) < 0) {
        v.Warnung = true;
        bit = 1;
    } else if (vergleich(25) < 0) {
        v.Doppeldeckung = true;
        bit = 0;
    } else if (vergleich(30) <= 0)
        bit = 1;
    else if (vergleich(35) <= 0)
        bit = 2;
    else if (vergleich(40) <= 0)
        bit = 3;
    else if (vergleich(50) <= 0)
        bit = 4;
    else if (vergleich(60) <= 0)
        bit = 5;
    else
        bit = 6;
    v.Sortierungen = quint8(1u << bit);
    // The second sorting is the next higher bit. A 32° face with 9 m rafters gets bit 2, so 4 | 8
    // = 12 with shares 70 and 30; with 7 m rafters it stays at 4 and 100.
    if (zwei) {
        v.Sortierungen |= quint8(1u << (bit + 1));
        v.AnteilSortierung1 = 70;
        v.AnteilSortierung2 = 30;
    }
    return v;
}

void TeileSortierungen(TFlaeche& flaeche)
{
    TCADBase& daten = GetModulDatenObjekt(flaeche);
    TAltdeutschFlaechenInfo* info = daten.Count() > 0 ? dynamic_cast<TAltdeutschFlaechenInfo*>(daten.Items(0)) : nullptr;
    auto* teile = daten.Count() > 1 ? dynamic_cast<TCADBase*>(daten.Items(1)) : nullptr;
    if (!info || !teile)
        return;
    teile->Refresh();
    // Clones laid into the face's plane and turned so that the courses run
    // along X; their mean Y orders them from the eaves.
    std::vector<std::pair<double, int>> folge;
    // The face's first corner is the common origin for all pieces, so their mean heights can be
    // compared with each other.
    const RPunkt o = flaeche.Count() > 0 && flaeche.Punkt(0) ? flaeche.Punkt(0)->GetPosition() : RPunkt{};
    const double kurs = qRadiansToDegrees(std::atan(info->Gebindesteigung));
    for (int i = 0; i < teile->Count(); ++i) {
        auto* teil = dynamic_cast<TFlaeche*>(teile->Child(i));
        if (!teil)
            continue;
        // Sortings from an earlier run are dropped first; a piece that gets none below must not
        // keep an old one.
        GetModulDatenObjekt(*teil).Clear();
        SaveModulDatenObjekt(*teil);
        std::unique_ptr<TFlaeche> k(static_cast<TFlaeche*>(teil->Clone()));
        k->Verschieben(-o.X, -o.Y, -o.Z);
        // The face's three rotations are taken back in the order Gamma, Beta, Alpha. The last turn
        // levels the courses: a rise of 0.5 is an angle of about 26.6°, turned forward or back by
        // the covering direction.
        k->DrehenGradUmUrsprung(0, 0, -flaeche.Gamma);
        k->DrehenGradUmUrsprung(0, -flaeche.Beta, 0);
        k->DrehenGradUmUrsprung(-flaeche.Alpha, 0, 0);
        k->DrehenGradUmUrsprung(0, 0, info->Deckrichtung == 1 ? kurs : -kurs);
        double summe = 0;
        for (int j = 0; j < k->Count(); ++j)
            summe += k->Punkt(j) ? k->Punkt(j)->Y : 0;
        folge.emplace_back(k->Count() > 0 ? summe / k->Count() : 0, i);
    }
    std::stable_sort(folge.begin(), folge.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<TQivPersistent*> alt(teile->Count());
    for (int i = 0; i < teile->Count(); ++i)
        alt[i] = teile->Items(i);
    const bool besitzt = teile->OwnsObjects();
    // The same pointers are added back in the new order, so the list must not own them while it is
    // emptied. The former ownership is restored before they return.
    teile->SetOwnsObjects(false);
    while (teile->Count() > 0)
        teile->Extract(teile->Count() - 1);
    teile->SetOwnsObjects(besitzt);
    std::vector<bool> genommen(alt.size(), false);
    for (const auto& [y, i] : folge) {
        teile->Add(alt[i]);
        genommen[i] = true;
    }
    // Children that are no faces have no place in the order and follow after the sorted pieces.
    for (size_t i = 0; i < alt.size(); ++i)
        if (!genommen[i])
            teile->Add(alt[i]);
    // Sortings and pieces are paired in ascending order: with Sortierungen 12 the lowest piece
    // gets 4 and the next one 8. Surplus pieces keep empty data, surplus sortings find no piece.
    int j = 0;
    for (int bit = 0; bit < kSchieferSortierungen && j < int(folge.size()); ++bit) {
        if (!(info->Sortierungen & (1u << bit)))
            continue;
        auto* teil = dynamic_cast<TFlaeche*>(teile->Child(j++));
        if (!teil)
            continue;
        TCADBase& eigene = GetModulDatenObjekt(*teil);
        eigene.Clear();
        auto* s = new TAltdeutschFlaechenInfo;
        s->Sortierungen = quint8(1u << bit);
        eigene.Add(s);
        SaveModulDatenObjekt(*teil);
    }
}

void InitSchieferFlaeche(TFlaeche& flaeche)
{
    if (flaeche.Typ != ftDach)
        return;
    TCADBase& daten = GetModulDatenObjekt(flaeche);
    switch (Schieferart) {
    case saAltdeutsch:
        altdeutsch(flaeche, daten);
        break;
    case saUniversal:
    case saSchuppen:
        universalOderSchuppen(flaeche, daten);
        break;
    case saRechteck:
        rechteck(flaeche, daten);
        break;
    case saSpitzwinkel: {
        // This covering needs neither pieces nor lines here, just a settings object to exist.
        bool neu = false;
        einstellungen(daten, neu);
        break;
    }
    default:
        break;
    }
}

void InitSchieferDach(TCADBase& container)
{
    if (dynamic_cast<TDachFenster*>(&container) || container.Count() == 0)
        return;
    g_pass.Steingroesse.clear();
    // The flattest face is computed ahead of the others, so that their new settings can start from
    // the stone size it ends up with. The loop below visits it again and finds its settings
    // present.
    if (Schieferart == saRechteck)
        if (TFlaeche* flachste = flachsteDachflaeche(container)) {
            TCADBase& daten = GetModulDatenObjekt(*flachste);
            bool neu = false;
            einstellungen(daten, neu);
            if (neu) {
                entferneWeitere(daten);
                setzeTeile(*flachste, daten, nullptr);
                TRechteckModell form;
                form.Bearbeiten(*flachste);
                SaveModulDatenObjekt(*flachste);
                g_pass.Steingroesse = SchieferInfo(*flachste).Steingroesse;
            }
        }
    for (int i = 0; i < container.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(container.Child(i)))
            InitSchieferFlaeche(*f);
}

void InitSchieferFlaechen()
{
    if (!AktuellesProjekt || g_pass.Laeuft)
        return;
    // A local guard object, so that the flag is also reset when an exception leaves the pass; a
    // flag left set would turn every later call into a no-op.
    struct TLauf {
        TLauf() { g_pass.Laeuft = true; }
        ~TLauf() { g_pass.Laeuft = false; }
    } lauf;
    TProjekt& projekt = *AktuellesProjekt;
    // The generated lines are emptied once for the whole project, since the faces add theirs to
    // these common lists one after another.
    if (projekt.TypKanten)
        for (TKantentyp typ : {ktGebindeSteigung, ktSortierungswechsel})
            if (TKantenTypInfo* liste = projekt.TypKanten->Info(typ))
                liste->Clear();
    g_pass.Gewarnt = false;
    for (int i = 0; i < projekt.Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(projekt.Child(i)))
            InitSchieferDach(*dach);
    if (TCADBase* flaechen = projekt.GetNummerierungsliste(0))
        InitSchieferDach(*flaechen);
}
