/*
 * Checks how CreatePosForMengenTyp picks a Leistung for a take-off type and turns it into a
 * position. The main and sub-kind select a container of the pool; a matching name, a default, a
 * remembered choice or finally a dialog selects the entry. Containers that hold
 * TVubLeistungsVariant entries go through the tree hook and may give a summary position. The
 * dialogs are replaced by hooks that record their calls and answer from fixture members. Pool,
 * project, stop status and hooks are global, so SetUp installs them and TearDown takes them down
 * again.
 */
#include "DatapoolTestSupport.h"

#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "datapool/vubSchicht.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"

#include <gtest/gtest.h>

using namespace pooltest;

namespace {

// A loaded pool (by name only) and a current project; the dialog hooks
// record what they were asked and answer as the test says.
class Leistungswahl : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        NewDatenpool();
        // Naming the file as loaded lets make() work on the pool built in memory. The path need
        // not exist, whereas a different path makes the code try to load it.
        Datenpool.GeladeneDatei = datei;
        ResetLVAbbruchStatus();
        ResetLeistungswahl();
        VariantDialogHook = nullptr;
        projekt = new TProjekt;
        AktuellesProjekt = projekt;
        // antwort is an index into the offered list and -1 stands for closing the dialog without a
        // choice. The status is written in either case, so a test can combine a valid answer with
        // a stop.
        HauptleistungswahlHook = [this](const QList<TVubLeistung*>& leistungen) {
            gefragt.append(leistungen);
            LVAbbruchStatus = dialogStatus;
            return antwort < 0 ? nullptr : leistungen.value(antwort);
        };
        LstTreeHook = [this](const QString& caption, TVubBase& ergebnis, const QList<TVubBase*>& kandidaten,
                             TCADBase*) {
            baumTitel.append(caption);
            ergebnis.Clear();
            // Clones are handed over because the candidates stay children of their container. The
            // result is filled even when baumOk is false, so a cancelled tree must be recognised
            // by the return value and not by an empty result.
            for (int i : baumAntwort)
                ergebnis.Add(kandidaten.value(i)->Clone());
            LVAbbruchStatus = dialogStatus;
            return baumOk;
        };
        LeistungswahlHinweisHook = [this](const QString& caption, const QString&, int nummer) {
            hinweise.append(caption + QStringLiteral("/") + QString::number(nummer));
        };
    }
    void TearDown() override
    {
        // The hooks capture this fixture and would point to a dead object in the next test if they
        // stayed installed.
        HauptleistungswahlHook = nullptr;
        LstTreeHook = nullptr;
        LeistungswahlHinweisHook = nullptr;
        delete AktuellesProjekt;
        ResetLVAbbruchStatus();
        ResetLeistungswahl();
        PoolFixture::TearDown();
    }
    // Main kind 0 has no sub-containers: its own container is returned and unter is ignored. Any
    // other kind goes one level deeper, so (htDachflaechen, 1) is child 1 of that main container.
    static TVubBase* container(int haupt, int unter)
    {
        TVubBase* h = Datenpool.Hauptcontainer->Child(haupt);
        return haupt == 0 ? h : h->Child(unter);
    }
    // Flag 0 marks the default entry. The container takes the new object, and the returned pointer
    // is only for comparing and for further setup.
    TVubLeistung* leistung(TVubBase* in, const char* name, bool standard = false)
    {
        auto* l = new TVubLeistung;
        l->Name = QString::fromUtf8(name);
        l->Langtext = l->Name;
        l->SetFlag(0, standard);
        in->Add(l);
        return l;
    }
    // An empty file name stands for the loaded pool. The call reads wahl and may append to
    // auswahlen, so both carry over between calls within a test. The result is null when no
    // position was made.
    std::unique_ptr<TVubPosition> make(TMengenTyp typ, const QString& name = {}, const QString& file = {})
    {
        return std::unique_ptr<TVubPosition>(
            CreatePosForMengenTyp(file.isEmpty() ? datei : file, typ, &wahl, &auswahlen, name, false, nullptr, nullptr, false));
    }
    // Plants an entry as an earlier choice would have left it. Nothing checks that the name exists
    // in the pool, which lets a test plant one that does not.
    TVubLeistungsAuswahl* remember(const QString& file, TMengenTyp typ, const char* name)
    {
        auto* a = new TVubLeistungsAuswahl;
        a->Datei = file;
        a->MengenTyp = typ;
        a->Leistung = QString::fromUtf8(name);
        auswahlen.Add(a);
        return a;
    }
    TVubLeistungsAuswahl* auswahl(int i) const { return dynamic_cast<TVubLeistungsAuswahl*>(auswahlen.Child(i)); }

    const QString datei = QStringLiteral("/basis/Schichten/Dach/Ziegel.pl2");
    const TMengenTyp flaeche{htDachflaechen, 1};
    TProjekt* projekt = nullptr;
    TVariantChoices wahl;
    TVubBase auswahlen;
    QList<QList<TVubLeistung*>> gefragt;
    int antwort = -1;
    quint8 dialogStatus = 0;
    QStringList baumTitel;
    QList<int> baumAntwort;
    bool baumOk = true;
    QStringList hinweise;
};

TEST_F(Leistungswahl, MainKindZeroUsesTheMainContainerItself)
{
    // The entry lies directly in the main container and is found although sub-kind 3 is asked for.
    // As the only candidate it is taken without a dialog and is not remembered.
    leistung(container(0, 0), "Baustelleneinrichtung");
    auto pos = make({htOhne, 3});
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->Name, QStringLiteral("Baustelleneinrichtung"));
    EXPECT_EQ(pos->Alternativen, QStringList{QStringLiteral("Baustelleneinrichtung")});
    EXPECT_TRUE(gefragt.isEmpty());
    EXPECT_EQ(auswahlen.Count(), 0);
}

TEST_F(Leistungswahl, NoContainerOrNoCandidateGivesNone)
{
    // The container for this type exists but is empty; htEnde in the next line is a main kind that
    // yields no position either.
    EXPECT_FALSE(make(flaeche));
    EXPECT_FALSE(make({htEnde, 0}));
    // Another pool file that cannot be loaded.
    EXPECT_FALSE(make(flaeche, {}, QStringLiteral("/fehlt/gibtsnicht.pl2")));
    EXPECT_TRUE(gefragt.isEmpty());
}

// Which candidate is taken without the dialog, in the order of the rules.
TEST_F(Leistungswahl, NameDefaultAndRememberedChoiceInTheirOrder)
{
    TVubBase* c = container(htDachflaechen, 1);
    leistung(c, "A");
    leistung(c, "B", true);
    leistung(c, "C");
    const struct {
        const char* name;
        const char* gemerkt; // remembered for this file and type
        const char* expected;
    } cases[] = {
        {"C", nullptr, "C"},   // the name first
        {"", nullptr, "B"},    // then the default
        {"X", "A", "A"},       // a name that matches nothing skips the default
        {"X", nullptr, "B"},   // the choice consults the default before a dialog
    };
    for (const auto& k : cases) {
        // Without this, the "A" remembered for the third row would also win in the fourth, where
        // the default "B" is expected.
        auswahlen.Clear();
        if (k.gemerkt)
            remember(datei, flaeche, k.gemerkt);
        auto pos = make(flaeche, QString::fromUtf8(k.name));
        ASSERT_TRUE(pos) << k.name;
        EXPECT_EQ(pos->Name, QString::fromUtf8(k.expected)) << k.name;
        EXPECT_EQ(pos->Alternativen, (QStringList{"A", "B", "C"}));
    }
    EXPECT_TRUE(gefragt.isEmpty());
}

TEST_F(Leistungswahl, RememberedChoiceCountsForItsOwnFileAndSubKindOnly)
{
    TVubBase* c = container(htDachflaechen, 1);
    leistung(c, "A");
    leistung(c, "B");
    leistung(c, "C");
    // The first three entries must each be passed over: one has another sub-kind, one has the path
    // in capitals, which counts as another file, and one names a Leistung the container lacks.
    // Only the last one fits. Using it adds no new entry, so the count stays at 4.
    remember(datei, {htDachflaechen, 2}, "C");
    remember(datei.toUpper(), flaeche, "C");
    remember(datei, flaeche, "Fehlt");
    remember(datei, flaeche, "B");
    auto pos = make(flaeche);
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->Name, QStringLiteral("B"));
    EXPECT_TRUE(gefragt.isEmpty());
    EXPECT_EQ(auswahlen.Count(), 4);

    // Only for another sub-kind: the dialog asks, and its answer is remembered.
    auswahlen.Clear();
    remember(datei, {htDachflaechen, 2}, "C");
    antwort = 0;
    pos = make(flaeche);
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->Name, QStringLiteral("A"));
    ASSERT_EQ(gefragt.size(), 1);
    EXPECT_EQ(gefragt[0].size(), 3);
    // The answer is appended behind the entry for the other sub-kind, which stays as it was.
    ASSERT_EQ(auswahlen.Count(), 2);
    EXPECT_EQ(auswahl(1)->Datei, datei);
    EXPECT_EQ(auswahl(1)->MengenTyp, flaeche);
    EXPECT_EQ(auswahl(1)->Leistung, QStringLiteral("A"));
}

TEST_F(Leistungswahl, CancelledOrStoppedChoiceMakesNothingAndRemembersNothing)
{
    TVubBase* c = container(htDachflaechen, 1);
    leistung(c, "A");
    leistung(c, "B");
    // antwort is still -1, so the dialog gives no entry. The second call returns a valid "B"
    // together with a stop status, and the status outweighs the answer.
    EXPECT_FALSE(make(flaeche));
    EXPECT_EQ(auswahlen.Count(), 0);
    antwort = 1;
    dialogStatus = lvaAbgebrochen;
    EXPECT_FALSE(make(flaeche));
    EXPECT_EQ(auswahlen.Count(), 0);
    EXPECT_EQ(gefragt.size(), 2);
}

TEST_F(Leistungswahl, ModelFilterDropsWhatTheChosenModelRulesOut)
{
    TVubVariantList* modell = MakeList(QStringLiteral("Modellzuordnung"), {"Rund", "Eckig"});
    Datenpool.GlobaleVariantenlisten->Add(modell);
    TVubBase* c = container(htDachflaechen, 1);
    TVubLeistung* a = leistung(c, "A");
    TVubLeistung* b = leistung(c, "B");
    TVubLeistung* rund = leistung(c, "Rund");
    // Both entries depend on the model list, but only A also gets a rule against "Rund". B has no
    // variant list, so the filter leaves it alone.
    for (TVubLeistung* l : {a, rund}) {
        l->VariantLists = {modell};
        l->KombinationenErlaubt = false;
    }
    // A rules the model "Rund" out.
    auto* item = new TVubExcludeItem;
    item->VariantList = modell;
    item->ExcludedVariants->Add(modell->Items(0));
    auto* regel = new TVubExcludeList;
    regel->Add(item);
    a->Ausschluesse->Add(regel);
    // The project's choice is stored under the key of the model list, and wahl is taken from it
    // afterwards. With "Rund" chosen, A drops out and B and Rund remain as alternatives.
    projekt->GewaehlteVarianten.Add(GetLeistungKey(modell), {QStringLiteral("Rund")});
    wahl = ChoicesOf(projekt->GewaehlteVarianten);
    antwort = 0;
    remember(datei, flaeche, "A"); // the remembered one is looked up among all children
    auto pos = make(flaeche, QStringLiteral("X"));
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->Name, QStringLiteral("A"));
    EXPECT_EQ(pos->Alternativen, (QStringList{"B", "Rund"}));
    // With the remembered entry gone, the dialog is asked, and it may offer only the filtered
    // candidates.
    auswahlen.Clear();
    pos = make(flaeche, QStringLiteral("X"));
    ASSERT_EQ(gefragt.size(), 1);
    EXPECT_EQ(gefragt[0], (QList<TVubLeistung*>{b, rund}));
}

TEST_F(Leistungswahl, ChooseLeistungTakesTheDefaultBeforeTheDialog)
{
    TVubBase c;
    TVubLeistung* a = leistung(&c, "A");
    TVubLeistung* b = leistung(&c, "B", true);
    antwort = 0;
    EXPECT_EQ(ChooseLeistung({a, b}), b);
    EXPECT_TRUE(gefragt.isEmpty());
    // A single entry without the default flag still goes to the dialog here, unlike the lone
    // candidate in CreatePosForMengenTyp. An empty list gives null without asking, so the count
    // stays at 1.
    EXPECT_EQ(ChooseLeistung({a}), a);
    EXPECT_EQ(gefragt.size(), 1);
    EXPECT_EQ(ChooseLeistung({}), nullptr);
    EXPECT_EQ(gefragt.size(), 1);
}

// The tree route for pools whose container holds Leistung variants.
class LeistungswahlBaum : public Leistungswahl {
protected:
    void SetUp() override
    {
        Leistungswahl::SetUp();
        // The variants in the container only refer to their Leistungen, which are children of
        // artikelliste. Finding variants in the container is what leads to the tree hook.
        TVubBase* c = container(htEntwaesserungsPunkte, 0);
        for (const char* name : {"Rinne", "Fallrohr"}) {
            auto* artikel = leistung(&artikelliste, name);
            auto* lv = new TVubLeistungsVariant;
            lv->Name = artikel->Name;
            lv->SetArtikel(artikel);
            c->Add(lv);
        }
    }
    TVubBase artikelliste;
    const TMengenTyp punkt{htEntwaesserungsPunkte, 0};
};

TEST_F(LeistungswahlBaum, TwoEntriesGiveOneSummaryPositionAndAreRemembered)
{
    // Two picked entries become sub-positions of one summary position, and each of them carries
    // the take-off type too. They are remembered together as one entry whose single child holds
    // both.
    baumAntwort = {0, 1};
    auto pos = make(punkt);
    ASSERT_TRUE(pos);
    EXPECT_EQ(baumTitel, QStringList{QStringLiteral("Dachort")});
    EXPECT_EQ(pos->MengenTyp, punkt);
    ASSERT_TRUE(pos->HasUnterpositionen());
    TVubBase* unter = pos->GetUnterpositionen();
    ASSERT_EQ(unter->Count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<TVubPosition*>(unter->Child(i))->MengenTyp, punkt);
    EXPECT_EQ(static_cast<TVubPosition*>(unter->Child(1))->Name, QStringLiteral("Fallrohr"));
    ASSERT_EQ(auswahlen.Count(), 1);
    ASSERT_EQ(auswahl(0)->Count(), 1);
    EXPECT_EQ(auswahl(0)->Child(0)->Count(), 2);

    // Reused without the dialog, also after the pool changed.
    container(htEntwaesserungsPunkte, 0)->Clear();
    container(htEntwaesserungsPunkte, 0)->Add(new TVubLeistungsVariant);
    pos = make(punkt);
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->GetUnterpositionen()->Count(), 2);
    EXPECT_EQ(baumTitel.size(), 1);
}

TEST_F(LeistungswahlBaum, OneEntryGivesItsOwnPosition)
{
    baumAntwort = {1};
    auto pos = make(punkt);
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->Name, QStringLiteral("Fallrohr"));
    EXPECT_EQ(pos->MengenTyp, punkt);
    EXPECT_FALSE(pos->HasUnterpositionen());
}

TEST_F(LeistungswahlBaum, CancelledTreeResetsTheInternalStopOnly)
{
    baumOk = false;
    const struct {
        quint8 status, expected;
    } cases[] = {{lvaIntern, lvaLaeuft}, {lvaAbgebrochen, lvaAbgebrochen}, {lvaNeustart, lvaNeustart}};
    // The status is not reset between the cases. The third one starts with lvaAbgebrochen left
    // over and still reaches the tree, whose hook then sets lvaNeustart. Only lvaIntern is turned
    // back into lvaLaeuft; the other two stay for the caller to see.
    for (const auto& k : cases) {
        dialogStatus = k.status;
        EXPECT_FALSE(make(punkt));
        EXPECT_EQ(LVAbbruchStatus, k.expected);
        EXPECT_EQ(auswahlen.Count(), 0);
    }
}

TEST_F(LeistungswahlBaum, DrainageHintOncePerRun)
{
    const QString valzink = QStringLiteral("/basis/Schichten/Dach/VALZINK/Rinnen.pl2");
    // The loaded file has to match the path passed to make(), or the code would try to load it.
    Datenpool.GeladeneDatei = valzink;
    baumAntwort = {0};
    EXPECT_TRUE(make(punkt, {}, valzink));
    // Forgetting the choice forces the tree to open again. Two trees and one hint prove that the
    // hint is held back by its own flag and not by the remembered choice.
    auswahlen.Clear();
    EXPECT_TRUE(make(punkt, {}, valzink));
    EXPECT_EQ(hinweise, QStringList{QStringLiteral("VALZINK Leistungen wählen/1100603")});
    EXPECT_EQ(baumTitel.size(), 2);
    EXPECT_TRUE(EntwaesserungsHinweisGezeigt());
}

} // namespace
