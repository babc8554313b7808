/*
 * Runs the real selection dialogs, the plain list and the tree, and operates them from inside.
 * WhenShown is set up before the blocking Execute or GetLstTree call, and its callback presses the
 * buttons once the form is visible; the test then compares the returned entry or tree. IsNeubau of
 * the current project decides which candidates are listed, and LVAbbruchStatus carries the reason
 * for a stop out of the dialog. Variant questions raised by the tree are answered by
 * VariantDialogHook. These globals are set up for each test and reset after it.
 */
#include "DatapoolTestSupport.h"
#include "DialogTestSupport.h"
#include "support/TestSupport.h"

#include "datapool/ui/HauptleistungsauswahlU.h"
#include "datapool/ui/LstTreeU.h"
#include "datapool/vubKalk.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "foundation/ui/VirtualTrees.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

using namespace pooltest;
using testsupport::MessageRecorder;

namespace {

// Keeps the grabbed dialog where HUBRIN_DIALOG_PNG says (a folder).
void keepPicture(QWidget& w, const char* name)
{
    // With the variable unset or empty no picture is written. A failed save is ignored, so
    // pictures never decide a test result.
    const QByteArray folder = qgetenv("HUBRIN_DIALOG_PNG");
    if (!folder.isEmpty())
        w.grab().save(QString::fromLocal8Bit(folder) + u'/' + QString::fromUtf8(name) + QStringLiteral(".png"));
}

class Dialoge : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        NewDatenpool();
        ResetLVAbbruchStatus();
        VariantDialogHook = nullptr;
        AktuellesProjekt = new TProjekt;
    }
    void TearDown() override
    {
        // Subclasses install a hook that captures the fixture, so it has to go before the fixture
        // does.
        VariantDialogHook = nullptr;
        delete AktuellesProjekt;
        ResetLVAbbruchStatus();
        PoolFixture::TearDown();
    }
    // flags tells which kind of building the entry is for: 1 new, 2 existing, 3 both, and 0 sets
    // no limit. The default mark is separate and is set through SetFlag.
    TVubLeistung* leistung(TVubBase& in, const char* name, quint8 flags = 0, bool standard = false)
    {
        auto* l = new TVubLeistung;
        l->Name = QString::fromUtf8(name);
        l->LeistungFlags = flags;
        l->SetFlag(0, standard);
        in.Add(l);
        return l;
    }
    // Reads the rows in the order they are shown, after the building filter, so a test can compare
    // content and order at once.
    static QStringList listed(const THauptleistungswahlform& f)
    {
        QStringList names;
        for (int i = 0; i < f.ListBox1->count(); ++i)
            names << f.ListBox1->item(i)->text();
        return names;
    }
    TVubBase pool;
};

TEST_F(Dialoge, ChoiceListsByBuildingKindAndOkTakesTheFirst)
{
    TVubLeistung* neu = leistung(pool, "Neubau", 1);
    TVubLeistung* bestand = leistung(pool, "Bestand", 2);
    TVubLeistung* beide = leistung(pool, "Beide", 3);
    TVubLeistung* keine = leistung(pool, "Keine", 0);
    // Only this entry gets a take-off type. The caption check below must hold in both runs, also
    // in the one where the filter removes this entry from the list.
    neu->MengenTyp = {htDachkanten, 1};
    const struct {
        bool neubau;
        QStringList expected;
    } cases[] = {{false, {"Bestand", "Beide", "Keine"}}, {true, {"Neubau", "Beide", "Keine"}}};
    for (const auto& k : cases) {
        // For an existing building the entry with flag 1 drops out, for a new one the entry with
        // flag 2. The entries with 3 and 0 stay in both lists.
        AktuellesProjekt->IsNeubau = k.neubau;
        THauptleistungswahlform form;
        QStringList names;
        QString caption;
        // Texts are copied out while the form is open. OK is pressed without touching the
        // selection, so the result shows which row is selected at the start: the first one listed,
        // "Bestand" or "Neubau".
        WhenShown<THauptleistungswahlform> w([&](THauptleistungswahlform& f) {
            names = listed(f);
            caption = f.windowTitle();
            keepPicture(f, "Hauptleistungswahl");
            f.BitBtn1->click();
        });
        TVubLeistung* result = form.Execute({neu, bestand, beide, keine});
        EXPECT_EQ(names, k.expected);
        EXPECT_EQ(result, k.neubau ? neu : bestand);
        EXPECT_TRUE(caption.startsWith(QStringLiteral("Leistung auswählen "))) << caption.toStdString();
        // "Leistung auswählen " including its last blank has 19 characters, so this demands that
        // something follows the prefix.
        EXPECT_GT(caption.size(), 19);
    }
}

TEST_F(Dialoge, ChoiceCaptionByTakeOffType)
{
    TVubLeistung* l = leistung(pool, "A");
    const struct {
        TMengenTyp typ;
        QString expected;
    } cases[] = {{{htOhne, 0}, QStringLiteral("Auswahl allgemeine Leistung")},
                 {{htDachflaechen, 1}, QStringLiteral("Leistung auswählen")}};
    // A new form is built for each case, so no caption carries over. Main kind htOhne has its own
    // wording, and the roof area type gives the bare text without an addition.
    for (const auto& k : cases) {
        l->MengenTyp = k.typ;
        THauptleistungswahlform form;
        QString caption;
        WhenShown<THauptleistungswahlform> w([&](THauptleistungswahlform& f) {
            caption = f.windowTitle();
            f.BitBtn1->click();
        });
        EXPECT_EQ(form.Execute({l}), l);
        EXPECT_EQ(caption, k.expected);
    }
}

TEST_F(Dialoge, EmptyFilteredListEndedWithOkGivesNone)
{
    AktuellesProjekt->IsNeubau = false;
    TVubLeistung* neu = leistung(pool, "Neubau", 1);
    THauptleistungswahlform form;
    // The only entry is for new buildings and the project is not one, so the list is empty. OK
    // must then give null instead of reading a row.
    WhenShown<THauptleistungswahlform> w([](THauptleistungswahlform& f) { f.BitBtn1->click(); });
    EXPECT_EQ(form.Execute({neu}), nullptr);
    // Needed because null would also come back if the dialog had never been opened.
    EXPECT_TRUE(w.Shown());
}

TEST_F(Dialoge, WithoutChoiceButtonAsksNothing)
{
    TVubLeistung* a = leistung(pool, "A");
    MessageRecorder messages;
    THauptleistungswahlform form;
    // This button ends the dialog without a choice, which is different from cancelling: no
    // question is asked and the status stays lvaLaeuft, so the caller can carry on.
    WhenShown<THauptleistungswahlform> w([](THauptleistungswahlform& f) { f.BitBtn2->click(); });
    EXPECT_EQ(form.Execute({a}), nullptr);
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(LVAbbruchStatus, lvaLaeuft);
}

TEST_F(Dialoge, CancelQuestionKeepsOpenAbortsOrRestarts)
{
    TVubLeistung* a = leistung(pool, "A");
    TVubLeistung* b = leistung(pool, "B");
    const struct {
        TModalResult answer;
        quint8 status;
    } cases[] = {{mrCancel, lvaAbgebrochen}, {mrRetry, lvaNeustart}};
    for (const auto& k : cases) {
        // The first case leaves lvaAbgebrochen behind, which would otherwise still be set when the
        // second case starts.
        ResetLVAbbruchStatus();
        MessageRecorder messages;
        THauptleistungswahlform form;
        bool stayed = false;
        QStringList before;
        WhenShown<THauptleistungswahlform> w([&](THauptleistungswahlform& f) {
            // The question is asked inside reject(), so its answer must be set beforehand. mrOk
            // returns to the dialog; the second reject() then really closes it, with the stop
            // status that belongs to the answer.
            messages.answer = mrOk;
            f.ListBox1->setCurrentRow(1);
            before = listed(f);
            f.reject();
            // Row 1 was selected on purpose: a dialog that rebuilt its list would fall back to the
            // first row and be noticed here.
            stayed = f.isVisible() && listed(f) == before && f.ListBox1->currentRow() == 1;
            messages.answer = k.answer;
            f.reject();
        });
        EXPECT_EQ(form.Execute({a, b}), nullptr);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(LVAbbruchStatus, k.status);
        // One message for each reject() call. The size is asserted first because the next lines
        // index into the list.
        ASSERT_EQ(messages.messages.size(), 2);
        EXPECT_TRUE(messages.messages[0].startsWith(QStringLiteral("Du hast auf Abbrechen geklickt!")));
        EXPECT_EQ(messages.types[0], TMsgDlgType::mtConfirmation);
    }
}

// --- the tree dialog --------------------------------------------------------------

class BaumDialog : public Dialoge {
protected:
    void SetUp() override
    {
        Dialoge::SetUp();
        // Replaces the null hook set by the base class. It records who asked and reports success,
        // while stopBeimFragen lets a test simulate a stop during the question; the default 0 lets
        // the run go on.
        VariantDialogHook = [this](TVubLeistung& l, TVariantChoices*, bool, TCADBase*, bool) {
            gefragt << l.Name;
            LVAbbruchStatus = stopBeimFragen;
            return true;
        };
    }
    // A Leistung with one variant list without a default: the choice stays open.
    TVubLeistung* offen(TVubBase& in, const char* name, quint8 flags = 0)
    {
        TVubLeistung* l = leistung(in, name, flags);
        TVubVariantList* list = MakeList(QStringLiteral("Farbe"), {"Rot", "Blau"});
        Datenpool.GlobaleVariantenlisten->Add(list);
        l->VariantLists = {list};
        return l;
    }
    // artikel may be null, which makes an entry without a Leistung behind it. standard sets flag
    // 0, and the tree shows such entries ticked.
    TVubLeistungsVariant* variante(TVubBase& in, const char* name, TVubLeistung* artikel, bool standard = false)
    {
        auto* v = new TVubLeistungsVariant;
        v->Name = QString::fromUtf8(name);
        v->SetArtikel(artikel);
        v->SetFlag(0, standard);
        in.Add(v);
        return v;
    }
    // The form lives only for this call, so whatever ends up in ergebnis must not depend on it.
    // action runs while GetLstTree is blocking, and the return value tells whether the tree was
    // ended with a result.
    bool run(TVubBase& ergebnis, const QList<TVubBase*>& kandidaten, const std::function<void(TGetLstTreeForm&)>& action)
    {
        TGetLstTreeForm form;
        WhenShown<TGetLstTreeForm> w([&](TGetLstTreeForm& f) { action(f); });
        return form.GetLstTree(QStringLiteral("Einlaufblech"), ergebnis, kandidaten, nullptr);
    }
    QStringList gefragt;
    quint8 stopBeimFragen = 0;
    TVubBase artikel;
};

TEST_F(BaumDialog, SingleCandidateIsTickedAndOnePressEnds)
{
    TVubLeistung* l = offen(pool, "Rinne");
    TVubBase ergebnis;
    bool ticked = false;
    QString caption;
    const bool ok = run(ergebnis, {l}, [&](TGetLstTreeForm& f) {
        // Read before the press, since pressing changes the tree. The entry has no default flag;
        // being the only candidate is enough to tick it.
        ticked = f.Tree->RootNode()->FirstChild()->IsChecked();
        caption = f.windowTitle();
        f.BitBtn1->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(caption, QStringLiteral("Einlaufblech"));
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("Rinne")});
    ASSERT_EQ(ergebnis.Count(), 1);
    // The result must be a copy, because the candidate still belongs to pool.
    EXPECT_NE(ergebnis.Child(0), l);
    EXPECT_EQ(static_cast<TVubLeistung*>(ergebnis.Child(0))->Name, QStringLiteral("Rinne"));
}

TEST_F(BaumDialog, BuildingKindAndVariantWithoutLeistung)
{
    AktuellesProjekt->IsNeubau = false;
    // This Leistung has an open variant list, so it would show up in gefragt if its entry were not
    // filtered out. The entry without a Leistung is not filtered and raises no question.
    TVubLeistung* neu = offen(artikel, "Neubau", 1);
    TVubLeistungsVariant* ohne = variante(pool, "Ohne Leistung", nullptr, true);
    TVubLeistungsVariant* mitNeu = variante(pool, "Nur Neubau", neu);
    TVubBase ergebnis;
    int top = -1;
    const bool ok = run(ergebnis, {ohne, mitNeu}, [&](TGetLstTreeForm& f) {
        top = f.Tree->RootNode()->ChildCount();
        f.BitBtn1->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(top, 1);
    EXPECT_TRUE(gefragt.isEmpty());
    ASSERT_EQ(ergebnis.Count(), 1);
    EXPECT_EQ(ergebnis.Child(0)->GetText(0), QStringLiteral("Ohne Leistung"));
}

TEST_F(BaumDialog, LevelByLevelWithColoursAndCopiesThatOutliveTheCandidates)
{
    auto* rinne = new TVubLeistung;
    rinne->Name = QStringLiteral("Rinne");
    auto* halter = new TVubLeistung;
    halter->Name = QStringLiteral("Halter");
    auto* link = new TVubKalkLink;
    link->Artikel = halter;
    auto* kandidaten = new TVubBase;
    // Only the default entries are ticked: the top entry and its child "Kasten". "Halbrund" and
    // the second top entry are not, so each press has exactly one entry to drop.
    TVubLeistungsVariant* oben = variante(*kandidaten, "Rinnensystem", nullptr, true);
    variante(*oben, "Kasten", nullptr, true);
    variante(*oben, "Halbrund", nullptr);
    oben->Add(link);
    variante(*kandidaten, "Nicht gewählt", nullptr);
    TVubBase ergebnis;
    QColor aktuell, kind, gesperrt;
    bool kinderFrei = false, obenGesperrt = false;
    const bool ok = run(ergebnis, {kandidaten->Child(0), kandidaten->Child(1)}, [&](TGetLstTreeForm& f) {
        TVirtualNode* root = f.Tree->RootNode();
        EXPECT_EQ(root->ChildCount(), 2);
        f.BitBtn1->click(); // keeps the ticked top entry
        // The unticked top entry is gone and the choice moves one level down. The children can now
        // be ticked, while the entry above them is locked.
        EXPECT_EQ(root->ChildCount(), 1);
        TVirtualNode* n = root->FirstChild();
        // AktuelleEbene is the parent whose children are being chosen. It is drawn green and its
        // children yellow.
        EXPECT_EQ(f.AktuelleEbene, n);
        aktuell = f.NodeColour(n);
        kind = f.NodeColour(n->FirstChild());
        kinderFrei = n->FirstChild()->IsEnabled() && n->Child(1)->IsEnabled();
        obenGesperrt = !n->IsEnabled();
        gesperrt = f.NodeColour(n);
        keepPicture(f, "Leistungsbaum");
        f.BitBtn1->click(); // drops "Halbrund"; no level left
    });
    (void)gesperrt;
    EXPECT_TRUE(ok);
    EXPECT_EQ(aktuell, QColor(0, 255, 0));
    EXPECT_EQ(kind, QColor(255, 255, 0));
    EXPECT_TRUE(kinderFrei);
    EXPECT_TRUE(obenGesperrt);
    // The originals are deleted before the result is read, so a result that shared nodes with the
    // candidates would fail here. The variant holding the link goes before the Leistung it points
    // to.
    delete kandidaten;
    delete halter;
    delete rinne;
    ASSERT_EQ(ergebnis.Count(), 1);
    TVubBase* kopie = ergebnis.Child(0);
    EXPECT_EQ(kopie->GetText(0), QStringLiteral("Rinnensystem"));
    // The calculation link first, then the kept sub-entry.
    ASSERT_EQ(kopie->Count(), 2);
    EXPECT_TRUE(dynamic_cast<TVubKalkLink*>(kopie->Child(0)));
    EXPECT_EQ(kopie->Child(1)->GetText(0), QStringLiteral("Kasten"));
}

TEST_F(BaumDialog, StopInTheVariantDialogEndsWithCancel)
{
    TVubLeistung* a = offen(pool, "A", 0);
    TVubLeistung* b = offen(pool, "B", 0);
    // Both entries are defaults and therefore ticked, so one press has two variant questions to
    // work through.
    a->SetFlag(0, true);
    b->SetFlag(0, true);
    stopBeimFragen = lvaAbgebrochen;
    TVubBase ergebnis;
    const bool ok = run(ergebnis, {a, b}, [](TGetLstTreeForm& f) { f.BitBtn1->click(); });
    // The hook returned true, but the stop status it set ends the tree with a cancel. B is never
    // asked.
    EXPECT_FALSE(ok);
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("A")});
}

TEST_F(BaumDialog, HooksReachTheDialogs)
{
    // These two calls put the real forms behind the hooks. ChooseLeistung below opens the list
    // only through its hook, which proves the connection.
    HauptleistungsauswahlInitialization();
    LstTreeInitialization();
    EXPECT_TRUE(HauptleistungswahlHook);
    EXPECT_TRUE(LstTreeHook);
    EXPECT_TRUE(LeistungswahlHinweisHook);
    TVubLeistung* a = leistung(pool, "A");
    WhenShown<THauptleistungswahlform> w([](THauptleistungswahlform& f) { f.BitBtn1->click(); });
    EXPECT_EQ(ChooseLeistung({a}), a);
    EXPECT_TRUE(w.Shown());
    // The tree dialog is the current dialog while it runs.
    TGetLstTreeForm* laufend = nullptr;
    WhenShown<TGetLstTreeForm> t([&](TGetLstTreeForm& f) {
        // Taken inside the callback because the pointer is null again once the hook returns.
        // laufend is only compared afterwards and never followed, as the form has ended by then.
        laufend = AktuellerLstTreeDialog;
        f.reject();
    });
    TVubBase ergebnis;
    EXPECT_FALSE(LstTreeHook(QStringLiteral("Baum"), ergebnis, {a}, nullptr));
    EXPECT_TRUE(t.Shown());
    EXPECT_TRUE(laufend);
    EXPECT_EQ(AktuellerLstTreeDialog, nullptr);
    // TearDown does not remove these hooks, so they have to be taken out here or later tests would
    // open real dialogs.
    HauptleistungsauswahlFinalization();
    LstTreeFinalization();
    EXPECT_FALSE(HauptleistungswahlHook);
    EXPECT_FALSE(LstTreeHook);
}

} // namespace
