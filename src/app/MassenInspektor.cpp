// The take-off tree: its rebuild from the current project, the view branch
// and the text and image events. The tree is always built again as a
// whole; nodes carry model objects they never own.
#include "app/MassenInspektor.h"

#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/dachortaliase.h"
#include "foundation/Blockliste.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/ui/VirtualTrees.h"
#include "project/ManuelleMassen.h"
#include "project/ManuelleObjekte.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"

#include <QApplication>
#include <QIcon>
#include <QItemSelectionModel>
#include <QStyle>
#include <QTabWidget>

// Rebuilds the take-off tree under one update bracket: SetupInspektor clears it, adds nodes for
// buildings, faces and corners, then sorts model objects into freshly made groups, drops the empty
// groups and lets SetupInspektorAnsicht add the view branch. The nodes hold plain pointers, so
// nodes must go before the groups and rows they point to, and that order recurs throughout.
// InspektorAufbau is the shared guard that keeps the tree's own events out of the model meanwhile.
// Afterwards the tree asks InspektorGetText and InspektorGetImageIndex for each cell, and these
// read the model object behind the node. Faces of almost no area are marked and unfolded at the
// end of a rebuild.
QIV_DEFINE_CLASS(TFlaecheDetailEditor);

// The memory comes from the block list of this class, so operator delete has to hand it back to
// the same list with the same size.
void* TFlaecheDetailEditor::operator new(std::size_t size)
{
    return TBlockliste<TFlaecheDetailEditor>::Hole(size);
}

void TFlaecheDetailEditor::operator delete(void* zeile, std::size_t size)
{
    TBlockliste<TFlaecheDetailEditor>::Gib(zeile, size);
}

// Selecting the row selects its face. The row's own Selected flag is not touched here, and that
// flag is what SyncInspektorAuswahl reads for each node.
void TFlaecheDetailEditor::SetSelected(bool value)
{
    if (Flaeche)
        Flaeche->SetSelected(value);
}

// The level is the tree column, as InspektorGetText passes it on.
void TFlaecheDetailEditor::GetHint(QString& text, int level, bool kurz)
{
    // Cleared first, so that a row without a face, or of another kind in the value column, leaves
    // an empty cell and not the caller's old text.
    text.clear();
    if (!Flaeche)
        return;
    // The other kinds carry no value: a row of 0,000 under a face reads as
    // a piece of it with no area.
    if (level >= 1) {
        if (Art == 0)
            text = Format(QStringLiteral("%.3f"), {GetWert()});
    } else
        Flaeche->GetHint(text, level, kurz);
}

// A row without a face and a row of another kind both give 0.0; GetHint therefore tests the kind
// itself before it prints a figure.
double TFlaecheDetailEditor::GetWert()
{
    return Flaeche && Art == 0 ? Flaeche->GetMenge(true) : 0.0;
}

namespace {

// Nodes store a void*, and KnotenObjekt reads it back as TCADBase. Converting to TCADBase* first
// keeps both directions on the same pointer type; a derived pointer turned straight into void*
// could hold another address.
void* Daten(TCADBase* obj)
{
    return static_cast<void*>(obj);
}

// Decides between "Wandkanten" and the other edge groups in step 8, for the type node as well as
// for the single edge.
bool IstWandkantentyp(TKantentyp typ)
{
    return typ == ktWandVerb || typ == ktWand || typ == ktWandabschlussoben;
}

// The groups of one rebuild with their nodes.
struct Gruppe {
    // Null in both fields means that the group was never made or was removed in step 16. The list
    // belongs to InspektorListe, the node to the tree.
    TInspektorListe* liste = nullptr;
    TVirtualNode* knoten = nullptr;
};

// The child group of `knoten` a manual object joins, or none; a child that
// is no group stops the rebuild.
template <class Passt>
TInspektorListe* FindeUntergruppe(TVirtualNode* knoten, const char* prozedur, Passt passt)
{
    // Comparing with the first member is enough, because an object only joins a subgroup whose
    // first member has its kind. A subgroup without members has nothing to compare and is passed
    // over.
    for (int i = 0; i < knoten->ChildCount(); ++i) {
        TCADBase* obj = KnotenObjekt(knoten->Child(i));
        auto* gruppe = dynamic_cast<TInspektorListe*>(obj);
        if (!gruppe)
            throw Exception(Format(QStringLiteral("unerwarteter Objekttyp bei TMassen.SetupInspektor.%s (%s)"),
                                   {QString::fromLatin1(prozedur), obj ? obj->ClassName() : QStringLiteral("nil")}));
        if (gruppe->Count() > 0 && passt(gruppe->Child(0)))
            return gruppe;
    }
    // No match: the caller then has `manuell` open a new subgroup.
    return nullptr;
}

} // namespace

void TMassen::InspektorLeeren()
{
    if (!Inspektor)
        return;
    // The nodes go first: those of the view branch point at the texts held in m_ansichtGruppen,
    // which are freed two lines on. AnsichtKnoten is reset because its node no longer exists and
    // SetupInspektorAnsicht would otherwise ask for its tree.
    Inspektor->Clear();
    AnsichtKnoten = nullptr;
    m_ansichtGruppen.clear();
}

void TMassen::SetupInspektor()
{
    // A hidden panel is not rebuilt; SpeedButton28Click calls this again once it shows the panel.
    // The guard also stops a rebuild from starting inside another or inside a selection pass.
    if (InspektorAufbau || !AktuellesProjekt || !PageControl3 || PageControl3->isHidden())
        return;
    // From here on InspektorChange, InspektorFocusChanged and SyncInspektorAuswahl return at once,
    // so no handler works on a half-built tree.
    InspektorAufbau = true;
    // A negative first value marks the measured column widths as stale; InspektorSpaltenbedarf
    // then measures all nodes again.
    m_spaltenbedarf = {-1, -1};
    // The drawing changed: the LV is built again when its pages are chosen.
    LVVeraltetFenster = true;
    // Whatever ends the rebuild, the tree is usable and the guard is off.
    struct Abschluss {
        TMassen& m;
        ~Abschluss()
        {
            // After a normal run the update is already closed and the loop does nothing. It
            // matters when FindeUntergruppe throws between BeginUpdate and EndUpdate: without it
            // the tree would stay in its update state.
            while (m.Inspektor->Model()->IsUpdating())
                m.Inspektor->EndUpdate();
            m.InspektorAufbau = false;
        }
    } abschluss{*this};

    TProjekt* projekt = AktuellesProjekt;
    projekt->OnDetailObjektGeaendert = [this](TCADBase*) { UpdateDetailansichtButton(); };
    // Updates left open are closed first, so that exactly one level is open afterwards and the
    // single EndUpdate below really ends it.
    while (Inspektor->Model()->IsUpdating())
        Inspektor->EndUpdate();
    Inspektor->BeginUpdate();
    // Must come before InspektorListe is deleted in step 5, since the old nodes still point at its
    // groups and detail rows.
    InspektorLeeren();

    auto knoten = [this](TVirtualNode* parent, TCADBase* obj) { return Inspektor->AddChild(parent, Daten(obj)); };
    // Whether step 17 finds a node to mark: only a face shows the picture of a
    // tiny area, so nodes of other kinds (edges, points, detail rows, groups)
    // need no look; without one the walk over the whole tree is left out.
    bool winzigeFlaeche = false;
    auto gepruefterKnoten = [&](TVirtualNode* parent, TCADBase* obj) {
        TVirtualNode* n = knoten(parent, obj);
        // Once one such face is found the flag stays set and further nodes are no longer examined.
        if (!winzigeFlaeche && InspektorGetImageIndex(n) == 0)
            winzigeFlaeche = true;
        return n;
    };

    // Step 4: buildings, faces, corners.
    TVirtualNode* projektKnoten = knoten(nullptr, projekt);
    // Collected once for steps 4 and 7; children of the project that are no buildings are left
    // out.
    std::vector<TDach*> gebaeude;
    for (int i = 0; i < projekt->Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(projekt->Child(i)))
            gebaeude.push_back(dach);
    for (TDach* dach : gebaeude) {
        TVirtualNode* dachKnoten = knoten(projektKnoten, dach);
        // Only an upper bound: children that are no faces are counted here but get no node.
        dachKnoten->ReserveChildren(dach->Count());
        for (int i = 0; i < dach->Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i))) {
                TVirtualNode* fk = gepruefterKnoten(dachKnoten, f);
                fk->ReserveChildren(f->Count());
                for (int j = 0; j < f->Count(); ++j)
                    if (auto* p = dynamic_cast<TPunkt*>(f->Child(j)))
                        knoten(fk, p);
            }
    }

    // Step 5: the groups.
    delete InspektorListe;
    // Keeps the member from pointing at the freed list while the new one is being made.
    InspektorListe = nullptr;
    InspektorListe = new TInspektorListe(Translate(QStringLiteral("Aufmaßdaten")), 1, QString());
    // Each group is handed to InspektorListe at once, which frees it at the next rebuild unless
    // step 16 takes it out earlier. InspektorMouseDown recognises "Dachkanten" and "Dachpunkte" by
    // their translated names, so a change of those two texts has to be made there as well.
    auto gruppe = [this](const QString& name, const QString& einheit) {
        auto* g = new TInspektorListe(Translate(name), 0, einheit.isEmpty() ? QString() : Translate(einheit));
        InspektorListe->Add(g);
        return Gruppe{g, nullptr};
    };
    const QString qm = QStringLiteral("qm"), m = QStringLiteral("m"), stk = QStringLiteral("Stk");
    Gruppe dachflaechen = gruppe(QStringLiteral("Dachflächen"), qm);
    Gruppe fehlflaechen = gruppe(QStringLiteral("Fehlflächen"), qm);
    Gruppe manDachflaechen = gruppe(QStringLiteral("Manuelle Dachflächen"), qm);
    Gruppe dachkanten = gruppe(QStringLiteral("Dachkanten"), QString());
    Gruppe manDachkanten = gruppe(QStringLiteral("Manuelle Dachkanten"), m);
    Gruppe dachpunkte = gruppe(QStringLiteral("Dachpunkte"), QString());
    Gruppe manDachpunkte = gruppe(QStringLiteral("Manuelle Dachpunkte"), stk);
    Gruppe raeume = gruppe(QStringLiteral("Raumliste Dachgeschoß"), stk);
    Gruppe systemteile = gruppe(QStringLiteral("Dachsystemteile"), stk);
    Gruppe wandflaechen = gruppe(QStringLiteral("Wandflächen"), qm);
    Gruppe wandfehlflaechen = gruppe(QStringLiteral("Wandfehlflächen"), qm);
    Gruppe wandkanten = gruppe(QStringLiteral("Wandkanten"), m);
    Gruppe fensterflaechen = gruppe(QStringLiteral("Fensterflächen und Öffnungen"), qm);
    Gruppe fensterkanten = gruppe(QStringLiteral("Fensterkanten"), m);
    Gruppe hilfspunkte = gruppe(QStringLiteral("Hilfspunkte"), stk);
    Gruppe hilfslinien = gruppe(QStringLiteral("Hilfslinien"), m);
    Gruppe rinnen = gruppe(QStringLiteral("Dachrinnen"), m);
    // Stays empty when the project has no such list, hence the test in step 6. It is not among the
    // groups of step 16, so its node remains even without entries.
    Gruppe manuelleMassen;
    if (projekt->ManuelleMassen)
        manuelleMassen = gruppe(QStringLiteral("manuell eingegebene Massen"), QString());

    // Step 6: the group nodes.
    TVirtualNode* aufmassKnoten = knoten(projektKnoten, InspektorListe);
    // The order of this list is the order of the nodes. The gutters are absent because their node
    // is only settled in step 9.
    for (Gruppe* g : {&dachflaechen, &fehlflaechen, &manDachflaechen, &dachkanten, &manDachkanten, &dachpunkte,
                      &manDachpunkte, &raeume, &systemteile, &wandflaechen, &wandfehlflaechen, &wandkanten,
                      &fensterflaechen, &fensterkanten})
        g->knoten = knoten(aufmassKnoten, g->liste);
    hilfspunkte.knoten = knoten(projektKnoten, hilfspunkte.liste);
    hilfslinien.knoten = knoten(projektKnoten, hilfslinien.liste);
    if (manuelleMassen.liste) {
        manuelleMassen.knoten = knoten(projektKnoten, manuelleMassen.liste);
        // A std::function, because the lambda calls itself: nested quantities become nested nodes
        // to any depth. They get nodes only and are not added to the group's list.
        std::function<void(TCADBase*, TVirtualNode*)> massen = [&](TCADBase* liste, TVirtualNode* parent) {
            for (int i = 0; i < liste->Count(); ++i)
                if (TCADBase* masse = liste->Child(i))
                    massen(masse, gepruefterKnoten(parent, masse));
        };
        massen(projekt->ManuelleMassen.get(), manuelleMassen.knoten);
    }
    // Puts an object into the group's list and under its node in one step, so that the two agree.
    // The group's node must exist already, which is why step 6 comes first. The new node is
    // returned for children of its own.
    auto mitglied = [&](Gruppe& g, TCADBase* obj) {
        g.liste->Add(obj);
        return gepruefterKnoten(g.knoten, obj);
    };

    // Step 7: roof-system parts and faces with their cut-outs.
    std::function<void(TFlaeche*, const TFlaeche*)> platziere = [&](TFlaeche* f, const TFlaeche* besitzer) {
        // A cut-out is known by its class or by its subtype; either is enough.
        const bool fehl = dynamic_cast<TFehlFlaeche*>(f) || f->GetUnterTyp() == itFehl;
        // A cut-out of no type of its own (a roof window's) goes with the face it cuts.
        const TFlaechenTyp typ = fehl && besitzer && f->Typ == ftUnbekannt ? besitzer->Typ : f->Typ;
        // Here the resolved type counts. A cut-out of type ftUnbekannt in an ftDach face resolves
        // to ftDach and lands under "Fehlflächen", not among the wall cut-outs.
        if (typ == ftDach || typ == ftFlachdach) {
            if (fehl) {
                mitglied(fehlflaechen, f);
            } else {
                TVirtualNode* fk = mitglied(dachflaechen, f);
                // Of the detail rows only the face's area carries a figure; a
                // row of no area would read as a piece of the face that has none.
                if (f->Typ == ftDach && f->GetMenge(true) >= 0.0005) {
                    // The limit matches the three decimals of GetHint: 0.0004 would print as zero
                    // and gets no row, while 0.0005 rounds up to 0.001 and does.
                    auto* z = new TFlaecheDetailEditor;
                    z->Flaeche = f;
                    z->Art = 0;
                    z->SetNummer(0);
                    // The root list owns the row, so it lives until the next rebuild, where the
                    // nodes are cleared before the list is deleted.
                    InspektorListe->Add(z);
                    knoten(fk, z);
                }
            }
        } else if (f->Typ == ftFenster || f->Typ == ftOeffnung) {
            mitglied(fensterflaechen, f);
        } else {
            mitglied(fehl ? wandfehlflaechen : wandflaechen, f);
        }
        // Each cut-out is placed in its own group with this face as its owner, and its own
        // cut-outs follow in the same way.
        if (f->Fehlflaechen)
            for (int i = 0; i < f->Fehlflaechen->Count(); ++i)
                if (auto* cut = dynamic_cast<TFlaeche*>(f->Fehlflaechen->Child(i)))
                    platziere(cut, f);
    };
    for (TDach* dach : gebaeude) {
        if (TCADBase* teile = dach->GetDachsystemteile())
            for (int i = 0; i < teile->Count(); ++i)
                if (TCADBase* teil = teile->Child(i))
                    mitglied(systemteile, teil);
        for (int i = 0; i < dach->Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i)))
                platziere(f, nullptr);
    }

    // Step 8: edges by type. The gutters are one line: the runs stand under
    // the type "Dachrinnen" in place of the edges made from them (step 9).
    const bool mitRinnen = projekt->Rinnen && projekt->Rinnen->Count() > 0;
    // Stays null when there are no runs or no edges of the gutter type; step 9 then makes a
    // separate node for the gutters.
    TVirtualNode* rinnenTypKnoten = nullptr;
    if (TKantenListe* liste = projekt->TypKanten.get())
        for (int t = 0; t < KantentypAnzahl; ++t) {
            TKantenTypInfo* info = liste->Info(TKantentyp(t));
            if (!info || info->Count() == 0)
                continue;
            const auto typ = TKantentyp(t);
            TVirtualNode* typKnoten;
            if (IstWandkantentyp(typ)) {
                typKnoten = knoten(wandkanten.knoten, info);
            } else if (IstFensteranschluss(typ)) {
                typKnoten = knoten(fensterkanten.knoten, info);
            } else {
                dachkanten.liste->Add(info);
                typKnoten = knoten(dachkanten.knoten, info);
            }
            typKnoten->ReserveChildren(info->Count());
            // Has to be set before the edge loop, which compares against it. Without runs it stays
            // null, the comparison fails and all gutter edges are shown.
            if (typ == ktDachrinne && mitRinnen)
                rinnenTypKnoten = typKnoten;
            for (int i = 0; i < info->Count(); ++i) {
                TKante* k = info->Kante(i);
                if (!k)
                    continue;
                // A gutter run's section: its run shows it.
                if (!(typKnoten == rinnenTypKnoten && !k->Flaeche1 && !k->Flaeche2))
                    knoten(typKnoten, k);
                // The node follows the type list the edge stands in, whereas the group's list
                // follows the edge type of its start point; an edge without one falls back to the
                // type list. An edge left out of the tree just above still joins its group's list.
                const TKantentyp start = k->StartPunkt ? k->StartPunkt->GetKantentyp() : typ;
                (IstWandkantentyp(start) ? wandkanten : IstFensteranschluss(start) ? fensterkanten : dachkanten)
                    .liste->Add(k);
            }
        }

    // Step 9: gutter runs.
    rinnen.knoten = rinnenTypKnoten ? rinnenTypKnoten : knoten(dachkanten.knoten, rinnen.liste);
    // When the runs stand under the type node, that node still carries the type's object and not
    // the gutter list, but rinnen.knoten points to it and `mitglied` works the same for both
    // cases.
    if (projekt->Rinnen)
        for (int i = 0; i < projekt->Rinnen->Count(); ++i)
            if (TCADBase* lauf = projekt->Rinnen->Child(i)) {
                TVirtualNode* lk = mitglied(rinnen, lauf);
                for (int j = 0; j < lauf->Count(); ++j)
                    if (TCADBase* p = lauf->Child(j))
                        gepruefterKnoten(lk, p);
            }

    // Step 10: roof points by type; ptStart is never shown.
    if (TDachpunktListe* liste = projekt->TypPunkte.get())
        for (int t = 1; t < DachpunktTypAnzahl; ++t) {
            TDachpunktInfo* info = liste->Info(TDachPunktTyp(t));
            if (!info || info->Count() == 0)
                continue;
            // The group's list receives the type entry as a whole; the single points only get
            // nodes beneath it.
            TVirtualNode* typKnoten = mitglied(dachpunkte, info);
            typKnoten->ReserveChildren(info->Count());
            for (int i = 0; i < info->Count(); ++i)
                if (TCADBase* p = info->Child(i))
                    knoten(typKnoten, p);
        }

    // Steps 11 to 13: manual objects in groups by kind.
    auto manuell = [&](Gruppe& ober, TCADBase* obj, TInspektorListe* untergruppe, const QString& titel,
                       const QString& einheit) {
        // Null means that no subgroup of this kind exists yet. The new one is entered in three
        // places: the root list, the upper group's list and the tree. The title is used only here,
        // which is why callers pass an empty one when they found a subgroup.
        if (!untergruppe) {
            untergruppe = new TInspektorListe(titel, 0, Translate(einheit));
            InspektorListe->Add(untergruppe);
            ober.liste->Add(untergruppe);
            ober.liste->Refresh();
            knoten(ober.knoten, untergruppe);
        }
        // FindeUntergruppe returns the list, not its node, so the node is looked up by its object.
        // It is always found: an existing subgroup came from these very children, and a new one
        // was just added to them.
        TVirtualNode* gk = nullptr;
        for (int i = 0; i < ober.knoten->ChildCount() && !gk; ++i)
            if (KnotenObjekt(ober.knoten->Child(i)) == untergruppe)
                gk = ober.knoten->Child(i);
        // The object must join before the next search, because FindeUntergruppe skips subgroups
        // without members and would have a second one opened for the same kind.
        untergruppe->Add(obj);
        untergruppe->Refresh();
        gepruefterKnoten(gk, obj);
    };
    const double grenze = UserSettings.aoKleinflaechenDach;
    if (TCADBase* liste = projekt->GetNummerierungsliste(0))
        for (int i = 0; i < liste->Count(); ++i) {
            auto* f = dynamic_cast<TFlaeche*>(liste->Child(i));
            if (!f)
                continue;
            // Strictly greater: with a limit of 1.0 a face of exactly 1.0 counts as small.
            const bool gross = f->GetMenge(true) > grenze;
            // Size separates only faces of subtype itNone. With a limit of 1.0, two such faces of
            // 0.6 and 5.0 get two subgroups, while two of subtype itGaube with the same areas
            // share one.
            TInspektorListe* g = FindeUntergruppe(manDachflaechen.knoten, "JedeManuelledachflaeche", [&](TCADBase* erstes) {
                auto* e = dynamic_cast<TFlaeche*>(erstes);
                return e && e->GetUnterTyp() == f->GetUnterTyp() &&
                       (f->GetUnterTyp() != itNone || (e->GetMenge(true) > grenze) == gross);
            });
            const TDachFlaechenTyp klasse = f->GetUnterTyp() == itGaube ? dftGaube : gross ? dftStandard : dftKlein;
            manuell(manDachflaechen, f, g, g ? QString() : GetDachflaechenTypAnzeigename(klasse, true), qm);
        }
    if (TCADBase* liste = projekt->GetNummerierungsliste(1))
        for (int i = 0; i < liste->Count(); ++i) {
            auto* k = dynamic_cast<TKante*>(liste->Child(i));
            if (!k)
                continue;
            TInspektorListe* g = FindeUntergruppe(manDachkanten.knoten, "JedeManuelleDachkante", [&](TCADBase* erstes) {
                auto* e = dynamic_cast<TKante*>(erstes);
                return e && e->GetKantentyp() == k->GetKantentyp();
            });
            manuell(manDachkanten, k, g, g ? QString() : GetKantentypAnzeigenamePlural(k->GetKantentyp()), m);
        }
    if (TCADBase* liste = projekt->GetNummerierungsliste(2))
        for (int i = 0; i < liste->Count(); ++i) {
            auto* p = dynamic_cast<TDachpunkt*>(liste->Child(i));
            if (!p)
                continue;
            TInspektorListe* g = FindeUntergruppe(manDachpunkte.knoten, "JedeManuellenDachpunkt", [&](TCADBase* erstes) {
                auto* e = dynamic_cast<TDachpunkt*>(erstes);
                return e && e->Dachpunkttyp == p->Dachpunkttyp;
            });
            manuell(manDachpunkte, p, g, g ? QString() : GetDachpunktTypAnzeigenamePlural(p->Dachpunkttyp), stk);
        }

    // Step 14: rooms, numbered in list order.
    if (TCADBase* liste = projekt->GetNummerierungsliste(3))
        for (int i = 0; i < liste->Count(); ++i)
            if (TCADBase* raum = liste->Child(i)) {
                mitglied(raeume, raum);
                raeume.liste->Refresh();
            }

    // Step 15: help points and help lines.
    if (projekt->Hilfspunkte)
        for (int i = 0; i < projekt->Hilfspunkte->Count(); ++i)
            if (TCADBase* p = projekt->Hilfspunkte->Child(i))
                mitglied(hilfspunkte, p);
    if (projekt->Hilfslinien)
        for (int i = 0; i < projekt->Hilfslinien->Count(); ++i)
            if (TCADBase* l = projekt->Hilfslinien->Child(i))
                mitglied(hilfslinien, l);

    // Step 16: empty groups go, in this order ("Dachkanten" after its gutters).
    for (Gruppe* g : {&rinnen, &dachkanten, &dachflaechen, &fehlflaechen, &dachpunkte, &systemteile, &wandkanten,
                      &wandflaechen, &wandfehlflaechen, &fensterflaechen, &fensterkanten, &hilfspunkte,
                      &hilfslinien, &manDachflaechen, &manDachkanten, &manDachpunkte, &raeume}) {
        // The node's children decide, not the number of entries in the list.
        if (g->knoten->ChildCount() > 0)
            continue;
        // The node goes before the list it points to. Extract then takes the list out of
        // InspektorListe, so that it is not freed a second time at the next rebuild.
        Inspektor->DeleteNode(g->knoten);
        delete InspektorListe->Extract(g->liste);
        *g = Gruppe{};
    }

    // The view branch joins the same update; the model resets once at its end.
    SetupInspektorAnsicht();
    // SetupInspektorAnsicht adds its nodes without the check for tiny faces, so the objects two
    // levels below the view node are examined here.
    if (AnsichtKnoten)
        for (int i = 0; i < AnsichtKnoten->ChildCount() && !winzigeFlaeche; ++i)
            for (int j = 0; j < AnsichtKnoten->Child(i)->ChildCount() && !winzigeFlaeche; ++j)
                winzigeFlaeche = InspektorGetImageIndex(AnsichtKnoten->Child(i)->Child(j)) == 0;
    Inspektor->EndUpdate();

    // Step 17, after the update: the model's reset would drop expansion and selection.
    Inspektor->SetExpanded(projektKnoten, true);
    // With no tiny face the stack stays empty and the whole walk is skipped.
    std::vector<TVirtualNode*> stapel;
    if (winzigeFlaeche)
        stapel.push_back(Inspektor->RootNode());
    QItemSelection auswahl;
    while (!stapel.empty()) {
        TVirtualNode* n = stapel.back();
        stapel.pop_back();
        // Pushed from last to first, so that the first child is taken off first and the nodes are
        // visited from top to bottom.
        for (int i = n->ChildCount() - 1; i >= 0; --i)
            stapel.push_back(n->Child(i));
        if (n == Inspektor->RootNode() || InspektorGetImageIndex(n) != 0)
            continue;
        const QModelIndex index = Inspektor->Model()->IndexOf(n);
        auswahl.select(index, index);
        // Starts at the face itself and opens each ancestor, as a marked face inside a closed
        // branch would not be seen.
        for (TVirtualNode* a = n; a && a != Inspektor->RootNode(); a = a->Parent())
            Inspektor->SetExpanded(a, true);
    }
    // Select without Clear adds to the current selection. The guard is still on, so the change
    // signal does not reach the model through InspektorChange.
    if (!auswahl.isEmpty())
        Inspektor->selectionModel()->select(auswahl, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    AufmassGeaendert = true;
    InspektorSpaltenAnpassen();
    // Deferred on purpose: BaumbreiteAnpassen returns while InspektorAufbau is set, and the timer
    // only fires after this method has ended and the guard is off. The argument marks the contents
    // as new, which allows the panel to grow beside any page.
    BaumbreiteAnpassenSpaeter(true);
}

// Removes the old view branch and builds it again for the active view. During a full rebuild the
// tree was just cleared and there is nothing to remove; called by itself, it leaves the rest of
// the tree alone.
void TMassen::SetupInspektorAnsicht()
{
    // The node is deleted while its group texts still exist; they are freed only afterwards.
    if (AnsichtKnoten && TreeOfNode(AnsichtKnoten) == Inspektor)
        Inspektor->DeleteNode(AnsichtKnoten);
    AnsichtKnoten = nullptr;
    // The nodes that referred to them are gone.
    m_ansichtGruppen.clear();
    TProjektAnsicht* ansicht = AktuellesProjekt ? AktuellesProjekt->GetAktiveAnsicht() : nullptr;
    if (!ansicht)
        return;
    // Added without a parent, so the view stands beside the project node and not under it.
    AnsichtKnoten = Inspektor->AddChild(nullptr, Daten(ansicht));
    auto zweig = [&](TCADBase* liste, const QString& titel) {
        // A missing or empty list gets no heading, so an active view without entries shows just
        // its own node.
        if (!liste || liste->Count() == 0)
            return;
        // The node below keeps a plain pointer to this text. Holding it by unique_ptr keeps its
        // address fixed when the vector grows with the second branch.
        m_ansichtGruppen.push_back(std::make_unique<TInspektorText>(Translate(titel), QString(), 0.0, QString()));
        TVirtualNode* gk = Inspektor->AddChild(AnsichtKnoten, Daten(m_ansichtGruppen.back().get()));
        for (int i = 0; i < liste->Count(); ++i)
            if (TCADBase* obj = liste->Child(i))
                Inspektor->AddChild(gk, Daten(obj));
    };
    zweig(ansicht->Bemassungen.get(), QStringLiteral("Bemaßung"));
    zweig(ansicht->Texte.get(), QStringLiteral("Eigene Texte"));
}

// Hands the column to the object's GetHint as the level, so each class decides what its columns
// show. A node without an object gives an empty cell.
QString TMassen::InspektorGetText(TVirtualNode* node, int column)
{
    TCADBase* obj = KnotenObjekt(node);
    if (!obj)
        return {};
    QString text;
    obj->GetHint(text, column, true);
    return text;
}

int TMassen::InspektorGetImageIndex(TVirtualNode* node)
{
    auto* f = dynamic_cast<TFlaeche*>(KnotenObjekt(node));
    if (f && f->Typ != ftWand && f->Count() > 2 && f->GetMenge(true) < 0.001)
        return 0;
    return -1;
}
