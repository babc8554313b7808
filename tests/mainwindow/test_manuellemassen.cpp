// Manual take-off on the main window: the page of typed quantities and its
// insertion, the " Manuell " group, the wind-suction button and the
// developer commands.
#include "MassenTestSupport.h"

#include "cad/Flaeche.h"
#include "cad/Dachpunkt.h"
#include "cad/Kante.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/qivStreams.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "building/Dach.h"
#include "flatroof/ui/sdwindsogdlgu.h"
#include "project/ManuelleMassen.h"
#include "project/ManuelleObjekte.h"
#include "project/Projekt.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <set>

using namespace massentest;

namespace {

// Gives each test a fresh main form and direct access to its quantity tree. The helpers find tree
// nodes by GUID and call the tree's own handlers, so the tests depend neither on row positions nor
// on simulated typing.
class ManuelleMassen : public MassenFixture {
protected:
    // The base fixture has to be set up before the form is built. A failed assertion here keeps
    // the test body from running, so the tests may use baum unchecked.
    void SetUp() override
    {
        MassenFixture::SetUp();
        form = ShownForm();
        baum = form->manuelleMassenTree;
        ASSERT_NE(baum, nullptr);
    }
    void TearDown() override
    {
        // The hooks and the developer flag are globals that outlive the test. Some hooks hold
        // lambdas that capture a test's locals by reference, so they are cleared here before
        // anything could call them again.
        WindsogSteildachDialogHook = nullptr;
        DateiDialogHook = nullptr;
        Entwicklermodus = false;
        // The form goes before the base fixture tears down what was set up ahead of it, the
        // reverse of the order in SetUp.
        form.reset();
        MassenFixture::TearDown();
    }
    // The node of a roof location below its group.
    TVirtualNode* knoten(TMengenTyp typ) const
    {
        // Searches exactly two levels, groups and their children, and returns nullptr when no node
        // carries the GUID. The first test uses that result to show that a kind is not offered.
        const QUuid guid = GetMengenTypGUID(typ);
        for (TVirtualNode* g = baum->RootNode()->FirstChild(); g; g = g->NextSibling())
            for (TVirtualNode* n = g->FirstChild(); n; n = n->NextSibling())
                if (n->DataAs<TManuelleMasse>()->DachortGUID == guid)
                    return n;
        return nullptr;
    }
    // Column 1 holds the quantity. The call bypasses OnEditing, so whether a cell may be edited
    // has to be checked separately.
    void tippe(TVirtualNode* n, const QString& text) { baum->OnNewText(n, 1, text); }
    // Groups are the top-level nodes; their GUID comes from a table indexed by the main type, not
    // from GetMengenTypGUID as for the single locations.
    TVirtualNode* gruppe(TMengenHauptTyp haupt) const
    {
        for (TVirtualNode* g = baum->RootNode()->FirstChild(); g; g = g->NextSibling())
            if (g->DataAs<TManuelleMasse>()->DachortGUID == MengenTypGUIDs[size_t(haupt)])
                return g;
        return nullptr;
    }

    std::unique_ptr<TMassen> form;
    // Points into the form and is set only in SetUp. A test that replaces the form must not use it
    // or the node helpers afterwards unless it is assigned again.
    TVirtualStringTree* baum = nullptr;
};

TEST_F(ManuelleMassen, ThePageOffersAreasEdgesAndPointsAndSumsWhatIsTyped)
{
    TVirtualNode* kanten = gruppe(htDachkanten);
    ASSERT_TRUE(gruppe(htDachflaechen) && kanten && gruppe(htDachpunkte));
    TVirtualNode* traufe = knoten({htDachkanten, ktTraufe});
    TVirtualNode* ortgang = knoten({htDachkanten, ktOrtgang});
    ASSERT_TRUE(traufe && ortgang);
    EXPECT_EQ(knoten({htDachkanten, ktUnbekannt}), nullptr) << "no catch-all kinds";
    EXPECT_EQ(baum->OnGetText(traufe, 0), QStringLiteral("Traufe"));
    // Quantities show three decimals and a decimal comma, and an untouched one reads as zero
    // rather than as blank.
    EXPECT_EQ(baum->OnGetText(traufe, 1), QStringLiteral("0,000"));
    EXPECT_EQ(baum->OnGetText(traufe, 2), QString());

    EXPECT_TRUE(baum->OnEditing(traufe, 1));
    EXPECT_FALSE(baum->OnEditing(traufe, 0)) << "the name stays";
    EXPECT_FALSE(baum->OnEditing(kanten, 1)) << "a group shows its sum";

    // The group sum follows each entry: 12,5 and 3 give 15,500 on the group node without any
    // further call.
    tippe(traufe, QStringLiteral("12,5"));
    tippe(ortgang, QStringLiteral("3"));
    EXPECT_EQ(baum->OnGetText(traufe, 1), QStringLiteral("12,500"));
    EXPECT_EQ(baum->OnGetText(kanten, 1), QStringLiteral("15,500"));
    EXPECT_ANY_THROW(tippe(ortgang, QStringLiteral("drei")));
    EXPECT_EQ(baum->OnGetText(ortgang, 1), QStringLiteral("3,000")) << "a text that is no number changes nothing";

    // Optional screenshot: it runs only when the environment variable is set, whose value is the
    // target path. No check below depends on it.
    if (const char* datei = std::getenv("MANUELLEMASSEN_GRAB")) {
        form->resize(1400, 1000);
        // The page is addressed by position, so a page inserted ahead of it would shift this index
        // here and in the insertion test.
        form->PageControl1->setCurrentIndex(25);
        baum->SetExpanded(kanten, true);
        baum->SetFocusedNode(traufe);
        // Handles pending layout and paint events before the picture is taken.
        QApplication::processEvents();
        form->grab().save(QString::fromLocal8Bit(datei));
    }
    // Clears every typed quantity checked here, and the group sum falls back to zero with it.
    form->Button3Click();
    EXPECT_EQ(baum->OnGetText(traufe, 1), QStringLiteral("0,000"));
    EXPECT_EQ(baum->OnGetText(kanten, 1), QStringLiteral("0,000"));
}

TEST_F(ManuelleMassen, TheInsertionCopiesOnlyWhatIsNotZeroAndCanBeUndone)
{
    // One edge and one point are typed, so two of the groups have something to copy and the areas
    // have nothing.
    tippe(knoten({htDachkanten, ktTraufe}), QStringLiteral("12,5"));
    tippe(knoten({htDachpunkte, ptFirstanfang}), QStringLiteral("2"));
    form->PageControl1->setCurrentIndex(25);
    // Looked up by object name, which therefore has to stay as it is.
    auto* knopf = form->findChild<QPushButton*>(QStringLiteral("ManuelleMassenUebernehmen"));
    ASSERT_NE(knopf, nullptr);
    knopf->click();

    TManuelleMassenList* liste = AktuellesProjekt->ManuelleMassen.get();
    ASSERT_NE(liste, nullptr);
    ASSERT_EQ(liste->Count(), 2) << "the roof areas, all 0, stay out";
    auto* kanten = dynamic_cast<TManuelleMasse*>(liste->Child(0));
    ASSERT_TRUE(kanten);
    // The zero filter works inside a group too: of all edge kinds only the one with 12,5 is
    // copied.
    ASSERT_EQ(kanten->Count(), 1);
    EXPECT_EQ(static_cast<TManuelleMasse*>(kanten->Child(0))->DachortGUID, GetMengenTypGUID({htDachkanten, ktTraufe}));
    EXPECT_DOUBLE_EQ(kanten->GetSumme(), 12.5);
    // Inserting switches to another page, which is why the test selects the quantity page again
    // before the second insertion.
    EXPECT_EQ(form->PageControl1->currentWidget(), form->Testvyk);
    EXPECT_TRUE(AktuellesProjekt->IsModified());

    // Typing on and inserting again replaces the list.
    tippe(knoten({htDachpunkte, ptFirstanfang}), QStringLiteral("0"));
    form->PageControl1->setCurrentIndex(25);
    // With the point back at 0 its group drops out, so the count goes from 2 to 1. The list is
    // read through the project from here on, because the earlier pointer belongs to the replaced
    // one.
    form->SpeedButton22Click(form->SpeedButton22);
    ASSERT_EQ(AktuellesProjekt->ManuelleMassen->Count(), 1);

    // One undo step takes back only the second insertion, so the list with both groups returns.
    form->Rckgngig1Click();
    ASSERT_TRUE(AktuellesProjekt->ManuelleMassen);
    EXPECT_EQ(AktuellesProjekt->ManuelleMassen->Count(), 2);
}

TEST_F(ManuelleMassen, TheManualGroupMakesAnAreaAndSaysWhatItCannot)
{
    // The button builds the area from this template: name and size are taken over, and a Gaube
    // value of 1 becomes the subtype itGaube.
    form->ManuelleFlaecheVorlage.Name = QStringLiteral("Vordach");
    form->ManuelleFlaecheVorlage.Gaube = 1;
    form->ManuelleFlaecheVorlage.Flaeche = 6.5;
    form->SpeedButton79->click();
    TCADBase* liste = AktuellesProjekt->GetNummerierungsliste(0);
    ASSERT_EQ(liste->Count(), 1);
    auto* f = dynamic_cast<TManuelleDachflaeche*>(liste->Child(0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Name, QStringLiteral("Vordach"));
    EXPECT_EQ(f->GetUnterTyp(), itGaube);
    EXPECT_DOUBLE_EQ(f->GetMenge(true), 6.5);
    // The test sets neither pitch nor rafter length, so 45 and 8 are the defaults.
    EXPECT_DOUBLE_EQ(f->GetNeigung(), 45);
    EXPECT_DOUBLE_EQ(f->GetSparrenlaenge(), 8);

    // Emptied first so that the count below covers just the two clicks. Each must produce one
    // message, in click order, and add nothing to the list.
    questions.clear();
    form->SpeedButton80->click();
    form->SpeedButton82->click();
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[0].contains(QStringLiteral("Dachkanten")));
    EXPECT_TRUE(questions[1].contains(QStringLiteral("Dachpunkten")));
    EXPECT_EQ(liste->Count(), 1);
}

TEST_F(ManuelleMassen, TheWindSuctionButtonTakesTheDetailAreaOnTheLeftButtonOnly)
{
    int aufrufe = 0;
    // A non-null marker that is never dereferenced. Finding nullptr later proves that the hook was
    // really handed a null area, not that the variable kept its initial value.
    TFlaeche* gesehen = reinterpret_cast<TFlaeche*>(1);
    WindsogSteildachDialogHook = [&](TFlaeche* f) {
        ++aufrufe;
        gesehen = f;
    };
    // sendEvent delivers synchronously, so the counter can be checked right after. Only a press is
    // sent, no release, so the handler has to react to the press itself.
    auto druecke = [&](Qt::MouseButton taste) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), taste, taste, Qt::NoModifier);
        QApplication::sendEvent(form->btnWindSog, &e);
    };
    druecke(Qt::RightButton);
    EXPECT_EQ(aufrufe, 0);
    druecke(Qt::LeftButton);
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(gesehen, nullptr) << "no area in the detail view";
    EXPECT_FALSE(form->btnWindSog->isChecked());
}

// The wind-suction run refreshes the project, which builds its edge and
// roof-point lists anew: the take-off tree's groups must not keep the old ones.
TEST_F(ManuelleMassen, AfterTheWindSuctionTheTakeOffTreeRefersToLiveObjectsOnly)
{
    SatteldachImProjekt();
    form->NeuZeichnenClick();
    // Collects the addresses of all objects reachable from the project. The edge and point infos
    // are added from their own lists, and null children are skipped.
    auto lebendig = [] {
        std::set<const TQivPersistent*> alle;
        std::function<void(TCADBase*)> sammle = [&](TCADBase* o) {
            if (!o)
                return;
            alle.insert(o);
            for (int i = 0; i < o->Count(); ++i)
                sammle(o->Child(i));
        };
        sammle(AktuellesProjekt);
        for (const auto& info : AktuellesProjekt->TypKanten->Infos)
            sammle(info.get());
        for (const auto& info : AktuellesProjekt->TypPunkte->Infos)
            sammle(info.get());
        return alle;
    };
    // Compared by address only: a group may hold freed objects.
    auto gruppenglieder = [this] {
        // Only groups that do not own their children matter, since those can be left holding
        // pointers to objects deleted elsewhere. Members are copied as plain pointers and never
        // cast or read.
        std::vector<const TQivPersistent*> l;
        for (int g = 0; form->InspektorListe && g < form->InspektorListe->Count(); ++g)
            if (auto* gruppe = dynamic_cast<TInspektorListe*>(form->InspektorListe->Child(g)); gruppe && !gruppe->OwnsChildren)
                for (int i = 0; i < gruppe->Count(); ++i)
                    l.push_back(gruppe->Items(i));
        return l;
    };
    // Guards against an empty result, with which the loops below would pass without checking
    // anything.
    ASSERT_GT(gruppenglieder().size(), 10u);
    {
        // Baseline: every member is found before the run, so a miss afterwards comes from the
        // refresh and not from a gap in the collector.
        const auto v = lebendig();
        for (const TQivPersistent* o : gruppenglieder())
            ASSERT_TRUE(v.count(o)) << "a member not found before";
    }
    // The zero timer fires once the dialog's event loop runs and rejects it, so the test needs no
    // user. With the form as context, the timer is dropped if the form goes first.
    SWDialogHook = [](TWindsogSteildachForm& f) { QTimer::singleShot(0, &f, [&f] { f.reject(); }); };
    WindsogSteildachDialogHook = ShowWindsogSteildach;
    QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->btnWindSog, &e);
    SWDialogHook = nullptr;
    // Both collections are taken anew, because the run may have replaced the objects as well as
    // the groups.
    const std::set<const TQivPersistent*> jetzt = lebendig();
    const std::vector<const TQivPersistent*> glieder = gruppenglieder();
    EXPECT_GT(glieder.size(), 10u) << "the tree is built again";
    for (const TQivPersistent* o : glieder)
        EXPECT_TRUE(jetzt.count(o)) << "a group member the refresh freed";
    // What a click in the drawing then does with the groups.
    form->InspektorListe->SetSelected(false);
}

TEST_F(ManuelleMassen, TheDeveloperFlatRoofCommandAddsAnEmptyBuildingAndMergesIntersections)
{
    // The form from SetUp was built with the flag off, so it is discarded and built again with the
    // flag already set.
    form.reset();
    Entwicklermodus = true;
    form = ShownForm();
    ASSERT_TRUE(form->Flachdach1);
    EXPECT_TRUE(form->Profiler1->actions().contains(form->Flachdach1));
    // Counted relative to the current state; the new building is expected as the last child.
    const int vorher = AktuellesProjekt->Count();
    form->Flachdach1->trigger();
    ASSERT_EQ(AktuellesProjekt->Count(), vorher + 1);
    auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(AktuellesProjekt->Count() - 1));
    ASSERT_TRUE(dach);
    EXPECT_EQ(dach->Name, QStringLiteral("Flachdach"));
    EXPECT_EQ(dach->Count(), 0);
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 1);
}

TEST_F(ManuelleMassen, TheDeveloperCommandsResetTheOptionsAndLoadAStoredArea)
{
    EXPECT_FALSE(form->Profiler1->menuAction()->isVisible());
    form.reset();
    Entwicklermodus = true;
    form = ShownForm();
    EXPECT_TRUE(form->Profiler1->menuAction()->isVisible());

    // The reset clears only the mark that options were set. The rounding option keeps its 1, as
    // the last check of this block shows.
    AktuellesProjekt->Windsogoptionen.SetByte(TWindsogoptionen::Gesetzt, 1);
    AktuellesProjekt->Windsogoptionen.SetByte(TWindsogoptionen::wsoRoundUp, 1);
    form->WindsogoptionenimProjektzurcksetzen1->trigger();
    EXPECT_FALSE(AktuellesProjekt->Windsogoptionen.IstGesetzt());
    EXPECT_EQ(AktuellesProjekt->Windsogoptionen.Byte(TWindsogoptionen::wsoRoundUp), 1);

    // Two stored areas in one file.
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("windsog.dat"));
    {
        // The inner block closes the file before the command opens it, so everything written is on
        // disk by then.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        TQivWriteReader writer(&f, false);
        // Two areas are written one after the other, so a loader that stopped after the first
        // would fail the final count of 2.
        for (int i = 0; i < 2; ++i) {
            TFlaeche flaeche(0.0);
            flaeche.Add(new TPunkt(RPunkt{0, 0, 0}, false));
            flaeche.Add(new TPunkt(RPunkt{4, 0, 0}, false));
            flaeche.Add(new TPunkt(RPunkt{4, 3, 2}, false));
            writer.WriteObject(&flaeche);
        }
    }
    // Stands in for the file dialog: it fills in the path and returns true as if the user had
    // confirmed.
    DateiDialogHook = [&](TDateiDialog& d) {
        d.FileName = datei;
        return true;
    };
    // A modified project is not dropped without asking.
    AktuellesProjekt->SetModified(true);
    TProjekt* vorher = AktuellesProjekt;
    // Cancel must leave the very same project object in place, hence the comparison by pointer.
    Answers({mrCancel});
    form->GespeicherteWindsogflcheladen1->trigger();
    EXPECT_EQ(AktuellesProjekt, vorher);

    // Answering No lets the load go ahead. The project then holds a single building with both
    // stored areas below it, and the old pointer is not used again.
    Answers({mrNo});
    form->GespeicherteWindsogflcheladen1->trigger();
    ASSERT_EQ(AktuellesProjekt->Count(), 1);
    auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(0));
    ASSERT_NE(dach, nullptr);
    EXPECT_EQ(dach->Count(), 2);
}

} // namespace
