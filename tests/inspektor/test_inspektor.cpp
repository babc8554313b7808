// The take-off tree of the main window: the rebuild's layout, groups and
// totals, its guard, the events, delete, copy and paste, and the switch of
// the intersection mode.
#include "DachTestSupport.h"
#include "MassenTestSupport.h"

#include "app/MassenInspektor.h"
#include "app/projektoptionenunit.h"
#include "building/GaubenDirekt.h"
#include "cad/Dachpunkt.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "foundation/MenuModel.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/symbolleisten.h"
#include "project/ManuelleObjekte.h"
#include "project/CadDatei.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "project/Zwischenablage.h"
#include "roofparts/Rinnen.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSplitter>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace massentest;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

namespace {

// Returns a bare pointer, because release() ends the smart pointer's ownership. The caller has to
// hand the face on, as the tests do by passing it to Gebaeude, which adds it to a building.
TFlaeche* Flaeche(TFlaechenTyp typ, std::vector<RPunkt> ecken, TInternalType unterTyp = itNone)
{
    return CreateFromArray<TFlaeche>(ecken, typ, unterTyp, 0.0).release();
}

// Fixture for the tree tests. The helpers build a project in AktuellesProjekt, a test then
// refreshes the form with NeuZeichnenClick or SetupInspektor, and the checks read the tree through
// Dump, Knoten and KnotenVon. A rebuild frees the nodes, so look a TVirtualNode pointer up again
// after each refresh instead of keeping it.
class Inspektor : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        // The form comes after the base set-up and, in TearDown, goes before the base clean-up, so
        // it lives entirely inside the environment that MassenFixture provides.
        form = ShownForm();
    }
    void TearDown() override
    {
        form.reset();
        MassenFixture::TearDown();
    }

    TBaseVirtualTree& baum() { return *form->Inspektor; }

    // Column 0 and, when not empty, column 1 of every node, two blanks per level.
    QString Dump()
    {
        QString text;
        // The lambda calls itself through this std::function, captured by reference. It starts
        // with the root at level 0 and writes children only, so the root has no line; a child of a
        // top node gets two blanks, a grandchild four.
        std::function<void(TVirtualNode*, int)> zeile = [&](TVirtualNode* n, int ebene) {
            for (int i = 0; i < n->ChildCount(); ++i) {
                TVirtualNode* k = n->Child(i);
                const QString c1 = form->InspektorGetText(k, 1);
                text += QString(ebene * 2, QLatin1Char(' ')) + form->InspektorGetText(k, 0) +
                        (c1.isEmpty() ? QString() : QStringLiteral(" | ") + c1) + QLatin1Char('\n');
                zeile(k, ebene + 1);
            }
        };
        zeile(baum().RootNode(), 0);
        return text;
    }

    // The first node (depth first) whose column 0 reads text.
    TVirtualNode* Knoten(const QString& text, TVirtualNode* unter = nullptr)
    {
        // An explicit stack replaces recursion. When unter is given, that node is itself compared
        // first and then its subtree; the tree's own root is a starting point and never a match.
        std::vector<TVirtualNode*> stapel{unter ? unter : baum().RootNode()};
        while (!stapel.empty()) {
            TVirtualNode* n = stapel.back();
            stapel.pop_back();
            if (n != baum().RootNode() && form->InspektorGetText(n, 0) == text)
                return n;
            // Children are pushed last to first, so the first child is popped next and the search
            // runs in the order in which the tree shows its rows.
            for (int i = n->ChildCount() - 1; i >= 0; --i)
                stapel.push_back(n->Child(i));
        }
        return nullptr;
    }
    // Every node that carries obj.
    std::vector<TVirtualNode*> KnotenVon(const TCADBase* obj)
    {
        // An object may have several nodes, for example a roof face under its building and again
        // under its group. The walk keeps display order as in Knoten, so front() is the topmost of
        // them. An empty result means the tree does not show the object.
        std::vector<TVirtualNode*> r;
        std::vector<TVirtualNode*> stapel{baum().RootNode()};
        while (!stapel.empty()) {
            TVirtualNode* n = stapel.back();
            stapel.pop_back();
            if (KnotenObjekt(n) == obj)
                r.push_back(n);
            for (int i = n->ChildCount() - 1; i >= 0; --i)
                stapel.push_back(n->Child(i));
        }
        return r;
    }
    bool Ausgewaehlt(const TVirtualNode* n)
    {
        // Asks the view's selection model, which is separate from the Selected flag of the cad
        // object; the test of the degenerate face relies on the two being able to differ.
        const QModelIndex i = baum().Model()->IndexOf(n);
        return baum().selectionModel()->isSelected(i);
    }
    // Selects the nodes as a user's click and Ctrl-clicks would.
    void Waehle(std::initializer_list<TVirtualNode*> knoten)
    {
        // The first click carries no modifier and so replaces an earlier selection; the later ones
        // hold Ctrl and extend it. The clicks run the real event handlers, so the nodes passed in
        // must survive the clicks before theirs.
        bool erster = true;
        for (TVirtualNode* n : knoten) {
            // Qt gives no usable rectangle for a row below a collapsed parent, so the ancestors
            // are opened first, then the row is scrolled into view and pending layout is processed
            // before the position is asked.
            for (TVirtualNode* a = n->Parent(); a && a != baum().RootNode(); a = a->Parent())
                baum().SetExpanded(a, true);
            baum().ScrollIntoView(n);
            QApplication::processEvents();
            const QRect r = baum().visualRect(baum().Model()->IndexOf(n));
            // The click lands eight pixels into the row, but at least two pixels inside the right
            // edge: with a viewport 100 wide and a row starting at 95 it goes to 98, not 103.
            QTest::mouseClick(baum().viewport(), Qt::LeftButton, erster ? Qt::NoModifier : Qt::ControlModifier,
                              QPoint(std::min(r.left() + 8, baum().viewport()->width() - 2), r.center().y()));
            erster = false;
        }
    }

    TDach* Haus(double x, const QString& name, double laenge = 10, double breite = 8)
    {
        // The footprint runs from x to x + laenge and from 0 to breite, so x alone decides whether
        // two houses meet: Haus(0) covers 0 to 10 and Haus(8) covers 8 to 18, an overlap of 2,
        // while Haus(30, name, 6, 4) stands apart at 30 to 36.
        auto dach = dachtest::DachAusGrundriss({{x, 0}, {x + laenge, 0}, {x + laenge, breite}, {x, breite}},
                                               {{45, 3}}, 0.5, true);
        dach->IntersectFlaechen(true, false);
        // The take-off decomposition measures roof faces whose corners run the other way.
        for (int i = 0; i < dach->Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i)); f && f->Typ != ftWand)
                f->Umkehren();
        dach->Name = name;
        // The unique_ptr gives the building up before the project takes it, so the returned
        // pointer is only a view of it. After a delete, an undo or a Clear of the project it must
        // not be used again.
        TDach* d = dach.release();
        AktuellesProjekt->Add(d);
        return d;
    }
    // A building of the given faces.
    TDach* Gebaeude(std::initializer_list<TFlaeche*> flaechen, const QString& name = QStringLiteral("Test"))
    {
        auto* d = new TDach;
        d->Name = name;
        for (TFlaeche* f : flaechen)
            d->Add(f);
        AktuellesProjekt->Add(d);
        return d;
    }
    TManuelleDachflaeche* ManuelleFlaeche(double menge, TInternalType unterTyp = itNone)
    {
        auto* f = new TManuelleDachflaeche;
        f->SetMenge(menge);
        f->SetUnterTyp(unterTyp);
        // List 0 takes the manual roof faces, list 1 the manual edges and list 2 the manual
        // points. A test that clears list 0 calls InspektorLeeren first, so that no node still
        // carries a removed object.
        AktuellesProjekt->GetNummerierungsliste(0)->Add(f);
        return f;
    }
    TManuelleKante* ManuelleKante(TKantentyp typ, double laenge)
    {
        auto* k = new TManuelleKante;
        // The edge type is kept on the start point, not on the edge itself, so it has to be set
        // there for the edge to be grouped by it.
        k->StartPunkt->Kantentyp = typ;
        k->SetLaenge(laenge);
        AktuellesProjekt->GetNummerierungsliste(1)->Add(k);
        return k;
    }
    TManuellerDachpunkt* ManuellerPunkt(TDachPunktTyp typ, int anzahl)
    {
        auto* p = new TManuellerDachpunkt;
        p->Dachpunkttyp = typ;
        p->Anzahl = anzahl;
        AktuellesProjekt->GetNummerierungsliste(2)->Add(p);
        return p;
    }
    int Gebaeudeanzahl() const
    {
        int n = 0;
        // The project's children are tested one by one instead of using Count(), so that only
        // those that are a TDach, or derived from it, are counted.
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            n += dynamic_cast<TDach*>(AktuellesProjekt->Child(i)) ? 1 : 0;
        return n;
    }

    // Reset by hand in TearDown; left to the destructor, the form would outlive the base class's
    // TearDown.
    std::unique_ptr<TMassen> form;
};

// --- the rebuild -----------------------------------------------------------------

TEST_F(Inspektor, ANewProjectShowsTheProjectWithAnEmptyTakeOffNodeAndTheActiveView)
{
    // Column 1 of the second row is empty, so Dump leaves out the separator there. The form has
    // already filled the tree by itself at this point, without a call from the test.
    EXPECT_EQ(Dump(), QStringLiteral("Projekt | Neues Projekt\n  Aufmaßdaten\n"));
    EXPECT_TRUE(form->AufmassGeaendert);
    EXPECT_FALSE(form->InspektorAufbau);

    // The view has to be both in the list Ansichten and set as the active one; its node then
    // stands beside the project node at the top level, not below it.
    auto* ansicht = new TProjektAnsicht(paStandard);
    AktuellesProjekt->Ansichten->Add(ansicht);
    AktuellesProjekt->SetAktiveAnsicht(ansicht);
    form->SetupInspektor();
    ASSERT_EQ(baum().RootNode()->ChildCount(), 2);
    EXPECT_EQ(KnotenObjekt(baum().RootNode()->Child(1)), ansicht);
    EXPECT_EQ(form->AnsichtKnoten, baum().RootNode()->Child(1));
    // The view branch alone is rebuilt in place.
    form->SetupInspektorAnsicht();
    EXPECT_EQ(baum().RootNode()->ChildCount(), 2);
    // Without an active view the branch disappears although the view is still in Ansichten.
    // AnsichtKnoten has to become null with it, or it would point at a freed node.
    AktuellesProjekt->SetAktiveAnsicht(nullptr);
    form->SetupInspektorAnsicht();
    EXPECT_EQ(baum().RootNode()->ChildCount(), 1);
    EXPECT_EQ(form->AnsichtKnoten, nullptr);
}

// Compares the whole tree text with a stored file, so a change of wording, order, indentation or
// number format shows up here. The project mixes buildings, a cut-out, a gutter, help geometry and
// manual entries to fill as many groups as possible in one table.
TEST_F(Inspektor, TheMixedFixtureProjectGivesTheExpectedTable)
{
    TDach* haus = Haus(0, QStringLiteral("Haus"));
    Haus(30, QStringLiteral("Garage"), 6, 4);
    // A cut-out in the first roof face of the house.
    TFlaeche* dachflaeche = dachtest::Dachflaechen(*haus).front();
    const RPunkt mitte = dachtest::Ecken(*dachflaeche)[0];
    (void)mitte;
    std::vector<RPunkt> ecken = dachtest::Ecken(*dachflaeche);
    // The mean of the corners, summed up with each share already divided: corners at x 0, 10, 6
    // and 4 would give 5. The cut-out is then laid around this point, 1 long and 0.4 wide, with
    // all its corners at the same height.
    RPunkt s{0, 0, 0};
    for (const RPunkt& e : ecken)
        s = {s.X + e.X / ecken.size(), s.Y + e.Y / ecken.size(), s.Z + e.Z / ecken.size()};
    auto* fehl = CreateFromArray<TFehlFlaeche>(
        std::vector<RPunkt>{{s.X - 0.5, s.Y - 0.2, s.Z}, {s.X + 0.5, s.Y - 0.2, s.Z}, {s.X + 0.5, s.Y + 0.2, s.Z},
                            {s.X - 0.5, s.Y + 0.2, s.Z}},
        ftDach, itFehl, 0.0).release();
    auto* rinne = new TRinne;
    rinne->Add(new TRinnenPunkt({0, 0, 3}, TEntwaesserungspunktTyp(0)));
    rinne->Add(new TRinnenPunkt({10, 0, 3}, TEntwaesserungspunktTyp(0)));
    AktuellesProjekt->Rinnen->Add(rinne);
    AktuellesProjekt->Hilfslinien->Add(new THilfslinie({0, -2, 0}, {4, -2, 0}));
    AktuellesProjekt->Hilfspunkte->Add(new THilfsPunkt(1, -3, 0));
    // The areas are chosen by class: 10 and 4 are small faces and make up the 14,000 qm checked
    // below, 25 is above the limit, and 3 goes to the dormer faces because of its subtype, so it
    // must not enter the small-face sum.
    ManuelleFlaeche(10.0);
    ManuelleFlaeche(25.0);
    ManuelleFlaeche(3.0, itGaube);
    ManuelleFlaeche(4.0);
    ManuelleKante(ktTraufe, 10.0);
    ManuelleKante(ktFirst, 5.5);
    ManuelleKante(ktTraufe, 2.0);
    ManuellerPunkt(TDachPunktTyp(2), 3);
    ManuellerPunkt(TDachPunktTyp(3), 1);
    ManuellerPunkt(TDachPunktTyp(2), 2);
    form->NeuZeichnenClick();
    // After the refresh, which would clip the cut-out away from this test face.
    dachflaeche->Fehlflaechen->Add(fehl);
    form->SetupInspektor();

    const QString dump = Dump();
    const QString erwartet = QString::fromUtf8(ReadFileBytes(QStringLiteral(HUBRIN_INSPEKTOR_ERWARTET)));
    // On a mismatch the actual text is written to the temp directory, where it can be compared
    // with the expected file; the test still fails on the next check.
    if (dump != erwartet)
        WriteFileBytes(QDir::temp().filePath(QStringLiteral("inspektor_ist.txt")), dump.toUtf8());
    EXPECT_EQ(dump, erwartet);
    // Three point objects with 3, 1 and 2 pieces were added, of two different types. The group's
    // figure is 2, which matches the number of types and neither the three objects nor the six
    // pieces.
    EXPECT_TRUE(dump.contains(QStringLiteral("\n    Manuelle Dachpunkte | (2 Stk)\n")));
    EXPECT_EQ(dump.count(QStringLiteral("Kleinflächen | (14,000 qm)")), 1);
}

TEST_F(Inspektor, WallFacesShowTheirSumWithTheUserInterfacesComma)
{
    // A wall 5 long and 2.5 high gives 12.5, shown as 12,500 with three decimals. The group row
    // puts its sum in brackets with the unit, unlike the area row below a single roof face, which
    // reads a bare number.
    Gebaeude({Flaeche(ftWand, {{0, 0, 0}, {5, 0, 0}, {5, 0, 2.5}, {0, 0, 2.5}})});
    form->NeuZeichnenClick();
    TVirtualNode* wand = Knoten(QStringLiteral("Wandflächen"));
    ASSERT_TRUE(wand);
    EXPECT_EQ(form->InspektorGetText(wand, 1), QStringLiteral("(12,500 qm)"));
    EXPECT_EQ(wand->ChildCount(), 1);
}

TEST_F(Inspektor, ADegenerateRoofFaceIsSelectedAndShownAWallIsNot)
{
    // The side is chosen so that the square's area is 0.0005, half of the 0.001 that the check
    // below uses as its bound. The wall gets the same size, so only the face type can make the
    // difference between the two.
    const double a = std::sqrt(0.0005);
    TFlaeche* dach = Flaeche(ftDach, {{0, 0, 3}, {a, 0, 3}, {a, a, 3}, {0, a, 3}});
    TFlaeche* wand = Flaeche(ftWand, {{5, 0, 0}, {5 + a, 0, 0}, {5 + a, 0, a}, {5, 0, a}});
    TDach* gebaeude = Gebaeude({dach, wand});
    form->NeuZeichnenClick();
    ASSERT_LT(dach->GetMenge(true), 0.001);

    const auto dachKnoten = KnotenVon(dach);
    ASSERT_EQ(dachKnoten.size(), 2u); // under the building and under "Dachflächen"
    for (TVirtualNode* n : dachKnoten) {
        EXPECT_TRUE(Ausgewaehlt(n));
        EXPECT_TRUE(baum().IsExpanded(n));
        // Index 0 puts an icon on the degenerate face's row; -1, expected for the wall, means no
        // icon.
        EXPECT_EQ(form->InspektorGetImageIndex(n), 0);
    }
    EXPECT_TRUE(baum().IsExpanded(KnotenVon(gebaeude).front()));
    for (TVirtualNode* n : KnotenVon(wand)) {
        EXPECT_FALSE(Ausgewaehlt(n));
        EXPECT_EQ(form->InspektorGetImageIndex(n), -1);
    }
    // The selection in the tree does not start a selection pass.
    EXPECT_FALSE(dach->Selected);
}

TEST_F(Inspektor, ManualRoofFacesGoToTheirAreaClass)
{
    struct Fall {
        double menge;
        TInternalType unterTyp;
        const char* gruppe;
    };
    // 10.0 still counts as a small face and 10.01 does not, so the limit belongs to the small
    // class. The dormer subtype overrules the area on both sides of the limit, at 50 and at 2.
    for (const Fall& fall : {Fall{10.0, itNone, "Kleinflächen"}, Fall{10.01, itNone, "Dachflächen"},
                             Fall{50.0, itGaube, "Gaubenflächen"}, Fall{2.0, itGaube, "Gaubenflächen"}}) {
        SCOPED_TRACE(fall.gruppe);
        // The tree is emptied before the list is cleared, so that no node carries the face of the
        // previous case while it goes away.
        form->InspektorLeeren();
        AktuellesProjekt->GetNummerierungsliste(0)->Clear();
        TManuelleDachflaeche* f = ManuelleFlaeche(fall.menge, fall.unterTyp);
        form->SetupInspektor();
        TVirtualNode* manuell = Knoten(QStringLiteral("Manuelle Dachflächen"));
        ASSERT_TRUE(manuell);
        ASSERT_EQ(manuell->ChildCount(), 1);
        EXPECT_EQ(form->InspektorGetText(manuell->Child(0), 0), QString::fromUtf8(fall.gruppe));
        ASSERT_EQ(manuell->Child(0)->ChildCount(), 1);
        EXPECT_EQ(KnotenObjekt(manuell->Child(0)->Child(0)), f);
    }
}

TEST_F(Inspektor, EdgesAndPointsGoByTheirTypesAndThePointStartTypeNeverShows)
{
    Haus(0, QStringLiteral("Haus"));
    form->NeuZeichnenClick();
    // Edges and points of the chosen types, filed after the refresh.
    auto kante = [](TKantentyp typ, double y) {
        // The edges lie at y 20 and 21, away from the house, whose footprint ends at 8. The type
        // goes on the start point, and the edge is then filed by hand under the same type.
        TPunkt a(0, y, 1, false), b(2, y, 1, false);
        a.Kantentyp = typ;
        auto* k = new TKante(&a, &b, nullptr, nullptr);
        AktuellesProjekt->TypKanten->Info(typ)->Add(k);
        return k;
    };
    TKante* wand = kante(ktWandabschlussoben, 20);
    TKante* fenster = kante(ktFensterOben, 21);
    auto* start = new TDachpunkt({50, 50, 0});
    AktuellesProjekt->TypPunkte->Info(ptStart)->Add(start);
    form->SetupInspektor();

    ASSERT_EQ(KnotenVon(wand).size(), 1u);
    // The edge's parent is the row of its type and the grandparent the group, so two steps up have
    // to lead to the group name.
    EXPECT_EQ(form->InspektorGetText(KnotenVon(wand).front()->Parent()->Parent(), 0), QStringLiteral("Wandkanten"));
    ASSERT_EQ(KnotenVon(fenster).size(), 1u);
    EXPECT_EQ(form->InspektorGetText(KnotenVon(fenster).front()->Parent()->Parent(), 0),
              QStringLiteral("Fensterkanten"));
    EXPECT_TRUE(KnotenVon(start).empty());
    // The row of the type itself must be missing too, not just its points; otherwise an empty
    // heading would remain in the tree.
    EXPECT_TRUE(KnotenVon(AktuellesProjekt->TypPunkte->Info(ptStart)).empty());
}

// Under a roof face the tree lists its area and nothing else: a row
// without a figure reads as a piece of the face that has no area.
TEST_F(Inspektor, ARoofFaceListsItsAreaAndNoEmptyRows)
{
    // The rectangle of 4 by 3 yields one row with 12,000. The three corners of the second face lie
    // on one line, so its area is 0, and the expected result is no row at all instead of a row
    // with a zero.
    const struct {
        const char* fall;
        std::vector<RPunkt> ecken;
        QStringList zeilen;
    } faelle[] = {
        {"4 x 3 m", {{0, 0, 3}, {4, 0, 3}, {4, 3, 3}, {0, 3, 3}}, {QStringLiteral("12,000")}},
        {"ohne Fläche", {{0, 0, 3}, {4, 0, 3}, {8, 0, 3}}, {}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // Both cases use the same group name and expect a single face in it, so the face of the
        // first case has to be gone before the second is built.
        AktuellesProjekt->Clear();
        Gebaeude({Flaeche(ftDach, fall.ecken)});
        form->NeuZeichnenClick();
        TVirtualNode* gruppe = Knoten(QStringLiteral("Dachflächen"));
        ASSERT_TRUE(gruppe);
        ASSERT_EQ(gruppe->ChildCount(), 1);
        TVirtualNode* fk = gruppe->Child(0);
        QStringList zeilen;
        for (int i = 0; i < fk->ChildCount(); ++i) {
            // The type of the carried object is checked as well as the text, so a row of another
            // kind that happened to read the same would fail.
            ASSERT_TRUE(dynamic_cast<TFlaecheDetailEditor*>(KnotenObjekt(fk->Child(i))));
            EXPECT_FALSE(form->InspektorEditing(fk->Child(i), 1));
            zeilen << form->InspektorGetText(fk->Child(i), 1);
        }
        EXPECT_EQ(zeilen, fall.zeilen);
        if (fk->ChildCount() > 0) {
            // An edited value changes nothing.
            form->InspektorNewText(fk->Child(0), 1, QStringLiteral("99"));
            EXPECT_EQ(form->InspektorGetText(fk->Child(0), 1), fall.zeilen.first());
        }
    }
}

// A manual face whose refresh fails, to end a rebuild with an error.
class WerfendeFlaeche : public TManuelleDachflaeche {
public:
    // SetupInspektor refreshes the manual faces while it builds the tree, so this exception leaves
    // it in the middle of a rebuild, where the guard flag and the model's update state are still
    // set.
    void Refresh() override { throw Exception(QStringLiteral("kaputt")); }
};

TEST_F(Inspektor, TheGuardKeepsARebuildFromTreeEventsOutAndIsResetOnErrors)
{
    Haus(0, QStringLiteral("Haus"));
    form->NeuZeichnenClick();
    const QString vorher = Dump();
    int aufrufe = 0;
    // The form's own handler is kept and still called first in the replacement, because it belongs
    // to the normal freeing of a node. It is put back right after the rebuild, as the replacement
    // refers to local variables.
    auto alt = baum().OnFreeNode;
    // Freeing the old nodes is a tree event inside the rebuild.
    baum().OnFreeNode = [&](TVirtualNode* n) {
        alt(n);
        // Only the first freed node asks for a nested rebuild, which keeps the test finite should
        // the guard not hold. The count above 1 afterwards shows that the outer rebuild went on
        // freeing nodes, and the equal dump that the nested request left no trace.
        if (aufrufe++ == 0)
            form->SetupInspektor();
    };
    form->SetupInspektor();
    baum().OnFreeNode = alt;
    EXPECT_GT(aufrufe, 1);
    EXPECT_EQ(Dump(), vorher);

    auto* f = new WerfendeFlaeche;
    AktuellesProjekt->GetNummerierungsliste(0)->Add(f);
    EXPECT_THROW(form->SetupInspektor(), Exception);
    // An exception must not leave the flag set, since later rebuilds would then be turned away for
    // good, nor the model inside its update, since the view would stop following it. The
    // successful rebuild further down depends on both.
    EXPECT_FALSE(form->InspektorAufbau);
    EXPECT_FALSE(baum().Model()->IsUpdating());
    form->InspektorLeeren();
    AktuellesProjekt->GetNummerierungsliste(0)->Clear();
    form->SetupInspektor();
    EXPECT_EQ(Dump(), vorher);

    // A hidden panel drops the request; showing it again rebuilds.
    form->SpeedButton28->click();
    EXPECT_TRUE(form->PageControl3->isHidden());
    form->InspektorLeeren();
    form->SetupInspektor();
    EXPECT_EQ(baum().RootNode()->ChildCount(), 0);
    form->SpeedButton28->click();
    EXPECT_TRUE(form->SpeedButton28->isChecked());
    EXPECT_EQ(Dump(), vorher);
}

// --- events ------------------------------------------------------------------------

TEST_F(Inspektor, ClickingARoofFaceSelectsItAndMakesItTheDetailObject)
{
    TDach* haus = Haus(0, QStringLiteral("Haus"));
    form->NeuZeichnenClick();
    TFlaeche* f = dachtest::Dachflaechen(*haus).front();
    Waehle({KnotenVon(f).front()});
    EXPECT_TRUE(f->Selected);
    EXPECT_EQ(GetDetailObjekt(), f);
    EXPECT_FALSE(form->InspektorAufbau);

    // A corner also marks the take-off edge that starts or ends there on the face's outline.
    TPunkt* ecke = f->Punkt(0);
    // The node is looked up only now, after the click on the face, since that click may have
    // changed the tree. A plain click on the corner also takes the selection away from the face.
    Waehle({KnotenVon(ecke).front()});
    EXPECT_TRUE(ecke->Selected);
    EXPECT_FALSE(f->Selected);
    int markierteKanten = 0;
    // Walks the edges of the whole take-off, not just those of the face. Each marked edge must
    // border f and have an end at the corner, and the count then pins it to exactly one, although
    // two sides of the outline meet there.
    AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) {
        if (!k.Selected)
            return;
        ++markierteKanten;
        EXPECT_TRUE(k.Flaeche1 == f || k.Flaeche2 == f);
        EXPECT_TRUE(k.StartPunkt->IsAt(ecke->GetPosition()) || k.EndPunkt->IsAt(ecke->GetPosition()));
    });
    EXPECT_EQ(markierteKanten, 1);
}

TEST_F(Inspektor, APointNodeLeavesTheDetailViewOfAPitchedFaceButNotOfAFlatRoofFace)
{
    TDach* haus = Haus(0, QStringLiteral("Haus"));
    form->NeuZeichnenClick();
    TFlaeche* f = dachtest::Dachflaechen(*haus).front();
    // The node count is taken before the detail view is entered and serves as the measure for a
    // complete tree after each case.
    const int knoten = baum().TotalCount();
    for (TFlaechenTyp typ : {ftDach, ftFlachdach}) {
        SCOPED_TRACE(int(typ));
        // Leaving the detail view redraws and so frees every node: look it up anew.
        TVirtualNode* punkte = Knoten(QStringLiteral("Dachpunkte"));
        ASSERT_TRUE(punkte);
        // The first level below the group is the point type, the second the point itself; the
        // handler needs the point's node, not the type's.
        TVirtualNode* punkt = punkte->Child(0)->Child(0);
        // The type is changed on the same face in place, so both cases differ in nothing else: as
        // ftDach the point node ends the detail view, as ftFlachdach it stays on.
        f->Typ = typ;
        SetDetailObjekt(f);
        DetailansichtAktiv = true;
        form->InspektorChange(punkt);
        EXPECT_EQ(DetailansichtAktiv, typ == ftFlachdach);
        EXPECT_EQ(baum().TotalCount(), knoten) << "the tree is whole again after the detail view";
        // The detail view is a global state. It is switched off after each case and the face gets
        // its type back after the loop, so neither leaks into what follows.
        DetailansichtAktiv = false;
    }
    f->Typ = ftDach;
}

TEST_F(Inspektor, DelWhileEditingDeletesNothingAndOtherwiseDeletesTheMarked)
{
    TDach* haus = Haus(0, QStringLiteral("Haus"));
    AktuellesProjekt->Hilfslinien->Add(new THilfslinie({0, -2, 0}, {4, -2, 0}));
    form->NeuZeichnenClick();
    TVirtualNode* hk = KnotenVon(haus).front();
    Waehle({hk});
    ASSERT_TRUE(baum().EditNodeColumn(hk, 0));
    ASSERT_TRUE(baum().IsEditing());
    // While a name is being edited the keyboard focus is in the editor, so the key is sent there
    // and not to the tree. Delete then has to stay a text key and leave the marked building alone.
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor);
    QTest::keyClick(editor, Qt::Key_Delete);
    EXPECT_EQ(Gebaeudeanzahl(), 1);
    baum().closePersistentEditor(baum().currentIndex());
    QApplication::processEvents();

    TVirtualNode* linie = Knoten(QStringLiteral("Hilfslinien"))->Child(0);
    Waehle({linie});
    // The focus has to be back on the tree for the second half: the same key now removes the
    // marked help line and only that, while the building is kept.
    baum().setFocus();
    QTest::keyClick(&baum(), Qt::Key_Delete);
    EXPECT_EQ(AktuellesProjekt->Hilfslinien->Count(), 0);
    EXPECT_EQ(Gebaeudeanzahl(), 1);
}

TEST_F(Inspektor, TheTakeOffFlagOfOneSelectedFaceSpreadsToAllSelected)
{
    TDach* haus = Haus(0, QStringLiteral("Haus"));
    form->NeuZeichnenClick();
    auto flaechen = dachtest::Dachflaechen(*haus);
    ASSERT_GE(flaechen.size(), 3u);
    Waehle({KnotenVon(flaechen[0]).front(), KnotenVon(flaechen[1]).front(), KnotenVon(flaechen[2]).front()});
    // The menu item is asserted only after this call, since the face's popup menu has to be built
    // before MiAufmassAusgabe can be used.
    flaechen[1]->GetPopupMenu();
    ASSERT_TRUE(flaechen[1]->MiAufmassAusgabe);
    EXPECT_EQ(flaechen[1]->MiAufmassAusgabe->Caption, QStringLiteral("Im &Aufmaß ausgeben"));
    // The command goes to the middle face of the three, so the effect has to reach faces before
    // and after it. The fourth face, not selected, keeps its flag, which shows that the selection
    // and not the building sets the range.
    flaechen[1]->AufmassAusgabeClick(flaechen[1]->MiAufmassAusgabe);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(flaechen[size_t(i)]->GetAufmassAusgabe()) << i;
    if (flaechen.size() > 3) {
        EXPECT_TRUE(flaechen[3]->GetAufmassAusgabe());
    }
}

TEST_F(Inspektor, ABuildingNodeOpensItsEditorOnTheSecondFocusAndRenames)
{
    TDach* haus = Haus(0, QStringLiteral("Haus"));
    form->NeuZeichnenClick();
    TVirtualNode* hk = KnotenVon(haus).front();
    // The first focus on a building only arrives there; the second one on the same node opens the
    // editor. This lets a user select a building without starting to rename it.
    form->InspektorFocusChanged(hk, 0);
    EXPECT_FALSE(baum().IsEditing());
    form->InspektorFocusChanged(hk, 0);
    EXPECT_TRUE(baum().IsEditing());
    baum().closePersistentEditor(baum().currentIndex());
    form->InspektorNewText(hk, 0, QStringLiteral("Wohnhaus"));
    EXPECT_EQ(haus->Name, QStringLiteral("Wohnhaus"));
    // The project's name stands in column 1 beside the fixed word in column 0, whereas a
    // building's name is column 0 itself. That is why column 0 of the project is not editable.
    form->InspektorNewText(KnotenVon(AktuellesProjekt).front(), 1, QStringLiteral("Meier"));
    EXPECT_EQ(AktuellesProjekt->Name, QStringLiteral("Meier"));
    EXPECT_FALSE(form->InspektorEditing(KnotenVon(AktuellesProjekt).front(), 0));
    EXPECT_FALSE(form->InspektorEditing(Knoten(QStringLiteral("Aufmaßdaten")), 0));
}

// F2 in the take-off tree edits a building's name, where there is one to
// edit; on a face or a group it saves the project ("Projekt Speichern").
TEST_F(Inspektor, F2EditsANameAndSavesEverywhereElse)
{
    TDach* haus = Haus(0, QStringLiteral("Haus"));
    form->NeuZeichnenClick();
    // Shortcuts are delivered only to the active window, so without this the F2 key would not
    // reach the save action.
    QApplication::setActiveWindow(form.get());
    int gespeichert = 0;
    // The real save handler is taken off the action and a counter put in its place, so the test
    // does not write a project file. With no save there is also no reason for the nodes stored in
    // the table to change during the loop.
    QObject::disconnect(form->Speichern1, &QAction::triggered, nullptr, nullptr);
    QObject::connect(form->Speichern1, &QAction::triggered, form.get(), [&] { ++gespeichert; });
    const struct {
        const char* was;
        TVirtualNode* knoten;
        bool bearbeitet;
    } faelle[] = {
        {"roof face", KnotenVon(dachtest::Dachflaechen(*haus).front()).front(), false},
        {"group", Knoten(QStringLiteral("Aufmaßdaten")), false},
        {"building", KnotenVon(haus).front(), true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        ASSERT_TRUE(fall.knoten);
        gespeichert = 0;
        baum().setFocus();
        baum().setCurrentIndex(baum().Model()->IndexOf(fall.knoten));
        // Making the building the current node may already open its editor. It is closed first, so
        // that the state after the key press comes from F2 alone.
        if (baum().IsEditing())
            baum().EndEditNode();
        QTest::keyClick(&baum(), Qt::Key_F2);
        EXPECT_EQ(baum().IsEditing(), fall.bearbeitet);
        // Exactly one of the two things must happen: either the editor opens and the counter stays
        // 0, or there is no editor and the action fires once.
        EXPECT_EQ(gespeichert, fall.bearbeitet ? 0 : 1);
        baum().EndEditNode();
    }
}

TEST_F(Inspektor, TheSecondColumnFillsTheRestOfTheWidth)
{
    // The window is made wide so that the splitter can really give the tree more than 300 pixels;
    // in a narrow viewport the sum of the columns would say little about filling the rest.
    form->resize(2400, 1000);
    QApplication::processEvents();
    form->Splitter1->setSizes({420, 1980});
    QApplication::processEvents();
    ASSERT_GT(baum().viewport()->width(), 300);
    EXPECT_EQ(baum().header()->sectionSize(0) + baum().header()->sectionSize(1), baum().viewport()->width());
}

// --- delete ------------------------------------------------------------------------

TEST_F(Inspektor, DeletingFollowsTheMarkedObjectsAndTheirKinds)
{
    TDach* haus = Haus(0, QStringLiteral("Haus"));
    TDach* garage = Haus(30, QStringLiteral("Garage"), 6, 4);
    AktuellesProjekt->Hilfslinien->Add(new THilfslinie({0, -2, 0}, {4, -2, 0}));
    form->NeuZeichnenClick();
    QStringList schritte;
    // The hook records the name of each undo step. The first delete removes a building together
    // with a marked face of it, and one step is expected for the whole command, not one per
    // object.
    SaveForUndoHook = [&](const QString& s) { schritte << s; };

    // A building and one of its faces: only the building goes, the mode stays.
    Waehle({KnotenVon(haus).front(), KnotenVon(haus->Child(0)).front()});
    form->SpeedButton1Click(form->SpeedButton1);
    EXPECT_EQ(Gebaeudeanzahl(), 1);
    EXPECT_EQ(AktuellesProjekt->Child(0), garage);
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 0);
    EXPECT_EQ(schritte, QStringList{QStringLiteral("Löschen")});

    // A help line keeps the mode.
    Waehle({Knoten(QStringLiteral("Hilfslinien"))->Child(0)});
    form->SpeedButton1Click(form->SpeedButton1);
    EXPECT_EQ(AktuellesProjekt->Hilfslinien->Count(), 0);
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 0);

    // A cut-out is never deleted.
    TFlaeche* f = dachtest::Dachflaechen(*garage).front();
    // The triangle lies inside the garage's footprint, which runs from 30 to 36 and from 0 to 4.
    // Only the tree is rebuilt afterwards, because a full refresh would clip the cut-outs anew.
    auto* fehl = CreateFromArray<TFehlFlaeche>(std::vector<RPunkt>{{31, 1, 4}, {32, 1, 4}, {32, 1.5, 4}}, ftDach,
                                               itFehl, 0.0).release();
    f->Fehlflaechen->Add(fehl);
    form->SetupInspektor();
    Waehle({KnotenVon(fehl).front()});
    form->SpeedButton1Click(form->SpeedButton1);
    EXPECT_EQ(f->Fehlflaechen->Count(), 1);

    // A face switches the project to manual intersection.
    const int vorher = garage->Count();
    Waehle({KnotenVon(f).front()});
    form->SpeedButton1Click(form->SpeedButton1);
    EXPECT_EQ(garage->Count(), vorher - 1);
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 1);
    // The button shows the mode: down stands for SchneideModus 0, the automatic intersection,
    // released for 1, the manual one. Both have to change together when a single face is deleted.
    EXPECT_FALSE(form->SpeedButton29->isChecked());
    // The hook holds a reference to a local list, so it must be cleared before the test ends.
    SaveForUndoHook = nullptr;
}

TEST_F(Inspektor, UndoBringsBackWhatTheDeleteRemoved)
{
    TDach* haus = Haus(0, QStringLiteral("Haus"));
    TDach* garage = Haus(30, QStringLiteral("Garage"), 6, 4);
    // Buildings are stored through their original faces.
    haus->SaveOriginalFlaechen();
    garage->SaveOriginalFlaechen();
    AktuellesProjekt->Hilfslinien->Add(new THilfslinie({0, -2, 0}, {4, -2, 0}));
    form->NeuZeichnenClick();
    const QString vorher = Dump();
    // A building and a help line are marked together, objects kept in different places of the
    // project, and a single undo step has to bring both back.
    Waehle({KnotenVon(haus).front(), Knoten(QStringLiteral("Hilfslinien"))->Child(0)});
    form->SpeedButton1Click(form->SpeedButton1);
    ASSERT_EQ(Gebaeudeanzahl(), 1);
    ASSERT_EQ(AktuellesProjekt->Hilfslinien->Count(), 0);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Löschen"));
    // The undo replaces the project object, so haus and garage must not be used from here on; the
    // checks go through AktuellesProjekt and the tree text only.
    form->RestoreUndo();
    EXPECT_EQ(Gebaeudeanzahl(), 2);
    EXPECT_EQ(AktuellesProjekt->Hilfslinien->Count(), 1);
    // The tree shows the project brought back, not the freed one.
    EXPECT_EQ(KnotenObjekt(baum().RootNode()->Child(0)), AktuellesProjekt);
    EXPECT_EQ(Dump(), vorher);
}

TEST_F(Inspektor, NewAndOpenShowTheProjectThatReplacedTheOldOne)
{
    // Stands in for the options dialog and answers with cancel. The new, empty project is expected
    // all the same.
    ProjektoptionenExecHook = [](TProjektoptionen&) { return int(mrCancel); };
    // Clears the hook when the scope is left, which also covers an early return by a failed
    // ASSERT.
    struct HookZurueck {
        ~HookZurueck() { ProjektoptionenExecHook = nullptr; }
    } zurueck;
    Haus(0, QStringLiteral("Haus"))->SaveOriginalFlaechen();
    form->NeuZeichnenClick();
    const QString mitHaus = Dump();
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("haus.cad"));
    WriteFileBytes(datei, BaueCadDatei(*AktuellesProjekt));
    // Marks the project as unchanged before it is replaced, since it has just been written to the
    // file by hand and not through the form's own save.
    AktuellesProjekt->ResetModified();

    form->NeuesProjektanlegen1Click(nullptr);
    EXPECT_EQ(KnotenObjekt(baum().RootNode()->Child(0)), AktuellesProjekt);
    EXPECT_EQ(Dump(), QStringLiteral("Projekt | Neues Projekt\n  Aufmaßdaten\n"));

    form->OpenDialog1.FileName = datei;
    form->ffnen1Click(nullptr);
    ASSERT_EQ(Gebaeudeanzahl(), 1);
    EXPECT_EQ(KnotenObjekt(baum().RootNode()->Child(0)), AktuellesProjekt);
    EXPECT_EQ(Dump(), mitHaus);
}

// --- gutter button ---------------------------------------------------------------

TEST_F(Inspektor, TheGutterButtonBuildsTheRunsAndTheRebuildKeepsThemWhileItIsDown)
{
    Haus(0, QStringLiteral("Haus"));
    ASSERT_TRUE(AktuellesProjekt->RinnenAktiv());
    ASSERT_TRUE(form->RinnenButton);
    form->NeuZeichnenClick();
    EXPECT_EQ(AktuellesProjekt->Rinnen->Count(), 0);
    EXPECT_EQ(Knoten(QStringLiteral("Dachrinnen")), nullptr);

    // setChecked changes the state without sending a clicked signal, so the handler is called by
    // hand after it. It reads the button's state: down builds the runs, released removes them.
    form->RinnenButton->setChecked(true);
    form->RinnenButtonClick(form->RinnenButton);
    ASSERT_EQ(AktuellesProjekt->Rinnen->Count(), 1);
    EXPECT_NE(Knoten(QStringLiteral("Dachrinnen")), nullptr);
    EXPECT_TRUE(form->gbRinnen->isEnabled() || form->gbRinnen->isHidden());

    // The drawing rebuild builds the runs again instead of dropping their edges.
    form->NeuZeichnenClick();
    ASSERT_EQ(AktuellesProjekt->Rinnen->Count(), 1);
    EXPECT_NE(Knoten(QStringLiteral("Dachrinnen")), nullptr);

    form->RinnenButton->setChecked(false);
    form->RinnenButtonClick(form->RinnenButton);
    EXPECT_EQ(AktuellesProjekt->Rinnen->Count(), 0);
    EXPECT_EQ(Knoten(QStringLiteral("Dachrinnen")), nullptr);
    form->NeuZeichnenClick();
    EXPECT_EQ(AktuellesProjekt->Rinnen->Count(), 0);
}

// The gutters of a hipped house are one line under "Dachkanten": the
// gutter all round, 40,400 m, with its run below it as long as its sections
// (not a second "Dachrinnen" without its closing side, 29,300 m).
TEST_F(Inspektor, TheGuttersAreOneLineAsLongAsTheirRun)
{
    Haus(0, QStringLiteral("Haus"));
    form->NeuZeichnenClick();
    form->RinnenButton->setChecked(true);
    form->RinnenButtonClick(form->RinnenButton);
    ASSERT_EQ(AktuellesProjekt->Rinnen->Count(), 1);
    const QString baum = Dump();
    const QStringList zeilen = baum.split(QLatin1Char('\n'));
    // The pattern asks for a blank after the word at the start of a row, so it finds rows of the
    // group itself, however deep. The list must hold exactly one entry; the six blanks put it on
    // the third level below the top.
    EXPECT_EQ(zeilen.filter(QRegularExpression(QStringLiteral("^\\s*Dachrinnen "))),
              QStringList{QStringLiteral("      Dachrinnen | 40,400 m")})
        << baum.toStdString();
    const qsizetype zeile = zeilen.indexOf(QStringLiteral("      Dachrinnen | 40,400 m"));
    ASSERT_GE(zeile, 0);
    // The next line, indented by two more blanks, must be the run below the group. Its length in
    // brackets equals the group's, so no section is left out of either figure.
    EXPECT_TRUE(zeilen.value(zeile + 1).startsWith(QStringLiteral("        Rinne 1 (40,400m)"))) << baum.toStdString();
    EXPECT_EQ(zeilen.filter(QStringLiteral("Dachrinne |")), QStringList{}) << "the run shows its sections";
}

TEST_F(Inspektor, WithTheGuttersOffTheButtonBuildsNothingAndIsReleased)
{
    Haus(0, QStringLiteral("Haus"));
    form->RinnenButton->setChecked(true);
    form->RinnenButtonClick(form->RinnenButton);
    ASSERT_EQ(AktuellesProjekt->Rinnen->Count(), 1);

    AktuellesProjekt->SetRinnenAktiv(0);
    // The gutters are switched off in the project while the button is still down. The refresh has
    // to follow the project and not the button; SyncRinnenButton then releases the button and
    // hides it.
    form->NeuZeichnenClick();
    EXPECT_EQ(AktuellesProjekt->Rinnen->Count(), 0);
    form->SyncRinnenButton();
    EXPECT_FALSE(form->RinnenButton->isChecked());
    EXPECT_FALSE(form->RinnenButton->isVisibleTo(form.get()));
}

TEST_F(Inspektor, TheDetailViewRefusesToDeleteItsFace)
{
    TDach* haus = Haus(0, QStringLiteral("Haus"));
    form->NeuZeichnenClick();
    TFlaeche* f = dachtest::Dachflaechen(*haus).front();
    Waehle({KnotenVon(f).front()});
    ASSERT_EQ(GetDetailObjekt(), f);
    DetailansichtAktiv = true;
    const int vorher = haus->Count();
    bool gesichert = false;
    // Notes whether an undo step was taken. The refusal has to come before that, or the undo list
    // would gain a step for a delete that never took place.
    SaveForUndoHook = [&](const QString&) { gesichert = true; };
    form->SpeedButton1Click(form->SpeedButton1);
    SaveForUndoHook = nullptr;
    // The global flag and the hook are put back before the checks, because a failed ASSERT would
    // leave the test at once and carry them into the next one.
    DetailansichtAktiv = false;
    EXPECT_EQ(haus->Count(), vorher);
    EXPECT_EQ(GetDetailObjekt(), f);
    EXPECT_FALSE(gesichert);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("In der Detailansicht kann die Dachfläche nicht gelöscht")));
}

TEST_F(Inspektor, ADormerInManualModeAsksAndYesIntersectsAgain)
{
    Haus(0, QStringLiteral("Haus"));
    auto* gaube = new TTrapezgaube;
    gaube->Name = QStringLiteral("Gaube");
    AktuellesProjekt->Add(gaube);
    AktuellesProjekt->SchneideModus = 1;
    form->NeuZeichnenClick();
    // The answer is queued before the delete, since the question comes up in the middle of it. Yes
    // removes the dormer and also returns the project to mode 0 with the button down; the house is
    // kept.
    Answers({mrYes});
    Waehle({KnotenVon(gaube).front()});
    form->SpeedButton1Click(form->SpeedButton1);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Der Dachaufbau wird gelöscht.\r\rAchtung:")));
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 0);
    EXPECT_TRUE(form->SpeedButton29->isChecked());
    EXPECT_EQ(Gebaeudeanzahl(), 1);
}

// --- copy and paste ----------------------------------------------------------------

class Zwischenablage : public Inspektor {
protected:
    void SetUp() override
    {
        m_alt = qgetenv("XDG_DATA_HOME");
        // Set before the form is created and restored only after it is gone, so the form sees the
        // same directory for its whole life.
        qputenv("XDG_DATA_HOME", m_dir.path().toLocal8Bit());
        Inspektor::SetUp();
    }
    void TearDown() override
    {
        Inspektor::TearDown();
        qputenv("XDG_DATA_HOME", m_alt);
    }
    QTemporaryDir m_dir;
    QByteArray m_alt;
};

TEST_F(Zwischenablage, CopyWithNothingMarkedKeepsTheOldFileAndPasteAddsCopiesAllOrNothing)
{
    TDach* haus = Haus(0, QStringLiteral("Haus"));
    // A building is stored through its original faces.
    haus->SaveOriginalFlaechen();
    form->NeuZeichnenClick();
    const QString datei = TMassen::ZwischenablageDatei();
    EXPECT_TRUE(datei.startsWith(m_dir.path()));
    EXPECT_TRUE(datei.endsWith(QStringLiteral("/tmp.$$$")));

    haus->SetSelected(true);
    form->Kopieren1Click();
    const QByteArray kopie = ReadFileBytes(datei);
    ASSERT_FALSE(kopie.isEmpty());
    // The selection is taken off the whole project. The second copy then has no objects and must
    // keep the existing file instead of writing an empty one over it.
    AktuellesProjekt->SetSelected(false);
    form->Kopieren1Click();
    EXPECT_EQ(ReadFileBytes(datei), kopie);

    QStringList schritte;
    SaveForUndoHook = [&](const QString& s) { schritte << s; };
    // Two pastes from the same file make three buildings out of one, each with its own undo step;
    // the file is not used up by the first.
    form->Einfgen1Click();
    form->Einfgen1Click();
    EXPECT_EQ(Gebaeudeanzahl(), 3);
    EXPECT_EQ(schritte, (QStringList{QStringLiteral("Einfügen"), QStringLiteral("Einfügen")}));
    auto* zweites = dynamic_cast<TDach*>(AktuellesProjekt->Child(2));
    ASSERT_TRUE(zweites);
    EXPECT_EQ(zweites->Name, QStringLiteral("Haus"));
    EXPECT_EQ(zweites->Count(), haus->Count());
    EXPECT_EQ(KnotenVon(zweites).size(), 1u); // the tree was rebuilt

    // Two objects of which the second is cut short: nothing is added.
    QByteArray zwei = SchreibeZwischenablage({haus, haus});
    WriteFileBytes(datei, zwei.left(zwei.size() - 7));
    schritte.clear();
    form->Einfgen1Click();
    EXPECT_EQ(Gebaeudeanzahl(), 3);
    EXPECT_TRUE(schritte.isEmpty());
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Die Zwischenablage-Datei ist beschädigt:\r")));
    SaveForUndoHook = nullptr;
}

// A building built from its footprint has no original faces yet; the copy
// takes them first, so the pasted one has every face.
TEST_F(Zwischenablage, ABuildingWithoutOriginalFacesPastesWhole)
{
    TDach* haus = Haus(0, QStringLiteral("Haus"));
    ASSERT_EQ(haus->OriginalFlaechen->Count(), 0);
    // The corners are noted before the copy, which touches the building by taking its original
    // faces. The pasted building has to match them in place, so a paste does not shift it.
    const auto ecken = dachtest::AlleEcken(*haus);
    ASSERT_FALSE(ecken.empty());
    haus->SetSelected(true);
    form->Kopieren1Click();
    form->Einfgen1Click();
    ASSERT_EQ(Gebaeudeanzahl(), 2);
    auto* kopie = dynamic_cast<TDach*>(AktuellesProjekt->Child(1));
    ASSERT_TRUE(kopie);
    EXPECT_EQ(kopie->Count(), haus->Count());
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*kopie), ecken));
}

// At 1400 x 1000 the roof-face group reads whole beside the widest tool page,
// and no drag or layout makes the panel narrower than its minimum.
TEST_F(Inspektor, ThePanelKeepsTheRoofFaceGroupUncut)
{
    Haus(0, QStringLiteral("Haus"));
    form->NeuZeichnenClick();
    // The pages of the tool control need different widths and so leave the tree different room;
    // each is shown once, and the group is looked up and measured again for it.
    for (int seite = 0; seite < form->PageControl2->count(); ++seite) {
        SCOPED_TRACE(form->PageControl2->tabText(seite).toStdString());
        form->PageControl2->setCurrentIndex(seite);
        QApplication::processEvents();
        TVirtualNode* n = Knoten(QStringLiteral("Dachflächen"));
        ASSERT_TRUE(n) << Dump().toStdString();
        baum().ScrollIntoView(n);
        QApplication::processEvents();
        const QRect zelle = baum().visualRect(baum().Model()->IndexOf(n));
        const int text = baum().fontMetrics().horizontalAdvance(QStringLiteral("Dachflächen"));
        EXPECT_GE(zelle.left(), 0);
        // The text must end inside both its cell and the visible area: a wide cell that runs out
        // of the viewport would still cut the word, as would a narrow cell in a wide panel.
        EXPECT_LE(zelle.left() + text, std::min(zelle.right(), baum().viewport()->width()));
    }
    // Asks for only 40 pixels, as a user's drag to the left edge would; the panel has to stop at
    // its minimum width.
    form->Splitter1->setSizes({40, 1360});
    QApplication::processEvents();
    EXPECT_GE(form->PageControl3->width(), TMassen::BaumPanelMindestbreite);
}

TEST(ZwischenablageDatei, ReadsWhatItWroteAndRefusesCountsTheBytesCannotHold)
{
    EXPECT_THROW(LiesZwischenablage(QByteArray::fromHex("ffffff7f")), EReadError);
    EXPECT_THROW(LiesZwischenablage(QByteArray::fromHex("02000000")), EReadError);
    EXPECT_TRUE(LiesZwischenablage(QByteArray::fromHex("00000000")).empty());
    // Four zero bytes alone read as an empty clipboard, but the same four followed by one more
    // byte are refused, so leftover data counts as damage as well as missing data.
    EXPECT_THROW(LiesZwischenablage(QByteArray::fromHex("0000000001")), EReadError);
}

// --- intersection mode -------------------------------------------------------------

TEST_F(Inspektor, SwitchingToManualJoinsOverlappingBuildingsAndKeepsTheDetailFace)
{
    // The first two houses cover x from 0 to 10 and from 8 to 18 and are joined into one; the shed
    // at 40 to 46 touches neither. Three buildings therefore become two.
    Haus(0, QStringLiteral("Haus"));
    Haus(8, QStringLiteral("Anbau"));
    TDach* allein = Haus(40, QStringLiteral("Schuppen"), 6, 4);
    form->NeuZeichnenClick();
    TFlaeche* detail = dachtest::Dachflaechen(*allein).front();
    // The corners are kept as values because the switch may replace the face objects. Afterwards
    // the detail object is recognised by the same outline, not by the old pointer.
    const auto ecken = dachtest::Ecken(*detail);
    SetDetailObjekt(detail);
    QStringList schritte;
    SaveForUndoHook = [&](const QString& s) { schritte << s; };
    form->SpeedButton29->click();
    SaveForUndoHook = nullptr;
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 1);
    EXPECT_FALSE(form->SpeedButton29->isChecked());
    EXPECT_EQ(schritte, QStringList{QStringLiteral("manueller Schneidemodus")});
    EXPECT_EQ(Gebaeudeanzahl(), 2);
    EXPECT_TRUE(questions.isEmpty());
    auto* neu = dynamic_cast<TFlaeche*>(GetDetailObjekt());
    ASSERT_TRUE(neu);
    EXPECT_TRUE(dachtest::GleicherUmlauf(dachtest::Ecken(*neu), ecken));
    EXPECT_TRUE(neu->Selected);
    EXPECT_EQ(KnotenVon(neu).size(), 2u);

    form->SpeedButton29->click();
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 0);
    EXPECT_TRUE(form->SpeedButton29->isChecked());
}

TEST_F(Inspektor, AJoinedNameOfMoreThanFortyCharactersAsksForAShorterOne)
{
    struct Fall {
        QString a, b;
        bool frage;
        QString ergebnis;
    };
    // The joined name is "a - b".
    const QString a17 = QStringLiteral("Wohnhaus Nordteil"), b20 = QStringLiteral("Anbau mit Wintergart");
    // The joining text adds 3 characters, so 17 + 3 + 20 gives exactly 40, the longest name taken
    // without a question. One more letter in the second case makes it 41.
    ASSERT_EQ((a17 + QStringLiteral(" - ") + b20).size(), 40);
    for (const Fall& fall : {Fall{a17, b20, false, a17 + QStringLiteral(" - ") + b20},
                             Fall{a17, b20 + QStringLiteral("e"), true, a17}}) {
        SCOPED_TRACE(fall.b.toStdString());
        form->InspektorLeeren();
        AktuellesProjekt->Clear();
        // The previous case ends in manual mode, so the mode is set back to automatic for the
        // switch to join the buildings again.
        AktuellesProjekt->SchneideModus = 0;
        Haus(0, fall.a);
        Haus(8, fall.b);
        form->NeuZeichnenClick();
        questions.clear();
        QStringList fragen;
        // SetMessageHandler returns the handler it replaces. An empty one is set for a moment just
        // to get hold of the fixture's, which is then copied with only inputQuery changed.
        MessageHandler h = SetMessageHandler({});
        MessageHandler mit = h;
        mit.inputQuery = [&](const QString& caption, const QString& prompt, QString&) {
            fragen << caption + QStringLiteral("|") + prompt;
            // The text parameter is left as it came and the dialog is accepted, so the proposed
            // answer is what counts: the name of the first building alone, as the second case
            // expects.
            return true; // the default answer
        };
        SetMessageHandler(mit);
        form->SpeedButton29Click(form->SpeedButton29);
        // The fixture's handler returns before the checks, since the temporary one refers to the
        // local list and a failed ASSERT would end the test with it still installed.
        SetMessageHandler(h);
        ASSERT_EQ(Gebaeudeanzahl(), 1);
        EXPECT_EQ(static_cast<TDach*>(AktuellesProjekt->Child(0))->Name, fall.ergebnis);
        ASSERT_EQ(fragen.size(), fall.frage ? 1 : 0);
        if (fall.frage) {
            EXPECT_TRUE(fragen[0].startsWith(
                QStringLiteral("Gebäudename zu lang|Der Gebäudename hat nach dem Verschneiden 41 Zeichen:\r")));
        }
    }
}

TEST(Verschneidungshinweis, TheRoofWindowHintKeyFollowsThePlannerChoice)
{
    // The result is a pair of a key and the hint's text. Choices 1 and 2 have a hint of their own,
    // while the values on either side, 0 and 3, give an empty key.
    EXPECT_EQ(VerschneidungsHinweis(1).first, QStringLiteral("HintDlg_Verschneiden von Gebäuden mit Orviafenstern"));
    EXPECT_EQ(VerschneidungsHinweis(2).first, QStringLiteral("HintDlg_Verschneiden von Gebäuden mit Lukrafenstern"));
    EXPECT_TRUE(VerschneidungsHinweis(2).second.contains(QStringLiteral("Lukra Wohndachfenster - Planer")));
    EXPECT_TRUE(VerschneidungsHinweis(0).first.isEmpty());
    EXPECT_TRUE(VerschneidungsHinweis(3).first.isEmpty());
}

} // namespace
