// The metal module's run through the layer-module call: its own copy of the
// project is shown (here: a stand-in for the window), seam fields put into a
// face's module data come back with the project, an untouched run returns
// the same content, and a copy freed meanwhile is reported, not returned.
#include "SampleTestSupport.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubSchicht.h"
#include "modules/Metalldach.h"
#include "modules/Scharendef.h"
#include "modules/dllmgr.h"
#include "modules/metalldach_main.h"
#include "project/Projekt.h"

using namespace pooltest;

namespace {

// The host's side of a module run. AktuellesProjekt owns the project; projekt keeps the address of
// the original, which must not be read once a run has replaced it, only compared.
class MetalldachRunTest : public SampleFixture {
protected:
    void SetUp() override
    {
        SampleFixture::SetUp();
        // Both modules share the module-id global; these fields are the metal module's.
        ModulId = ModulIdVon("Metalleindeckung");
        projekt = new TProjekt;
        QString meldung;
        ASSERT_TRUE(BaueBeispielhaus(*projekt, meldung)) << meldung.toStdString();
        AktuellesProjekt = projekt;
    }
    void TearDown() override
    {
        // Hooks set by the tests capture their local variables by reference, so none may stay in
        // place after its test.
        MetalldachFensterHook = nullptr;
        MetalldachErgebnisFreigeben();
        // Frees whichever project is current: the original, or the one a run put in its place.
        delete AktuellesProjekt;
        AktuellesProjekt = nullptr;
        SampleFixture::TearDown();
    }
    // Goes the host's way, from a layer with its file set to the processor call. What comes back
    // is seen in AktuellesProjekt and, on failure, in messages.
    void run()
    {
        TVubSchicht schicht;
        schicht.SetSchichtDatei(pool(QStringLiteral("Metalldeckung/Doppelstehfalz.json")));
        RunSchichtProzessor(schicht);
    }
    // First roof face with at least three children in the project's buildings, or null. Each loop
    // also tests gefunden, so the search ends at the first hit.
    static TFlaeche* ersteDachflaeche(TProjekt& p)
    {
        TFlaeche* gefunden = nullptr;
        for (int i = 0; i < p.Count() && !gefunden; ++i)
            if (TCADBase* haus = p.Child(i))
                for (int j = 0; j < haus->Count() && !gefunden; ++j)
                    if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(j)); f && f->Typ == ftDach && f->Count() >= 3)
                        gefunden = f;
        return gefunden;
    }
    // Gathers the seam fields from the module data of each building's children.
    // GetModulDatenObjekt creates an empty object where there is none, so the list simply stays
    // shorter. The fields still belong to the project.
    static std::vector<TScharenFeld*> felder(TProjekt& p)
    {
        std::vector<TScharenFeld*> ergebnis;
        for (int i = 0; i < p.Count(); ++i)
            if (TCADBase* haus = p.Child(i))
                for (int j = 0; j < haus->Count(); ++j)
                    if (TCADBase* kind = haus->Child(j)) {
                        TCADBase& daten = GetModulDatenObjekt(*kind);
                        for (int k = 0; k < daten.Count(); ++k)
                            if (auto* f = dynamic_cast<TScharenFeld*>(daten.Child(k)))
                                ergebnis.push_back(f);
                    }
        return ergebnis;
    }
    // What the define command stores: a field over the face's first edge.
    static void legeFeldAn(TFlaeche& f)
    {
        auto* a = dynamic_cast<TPunkt*>(f.Child(0));
        auto* b = dynamic_cast<TPunkt*>(f.Child(1));
        ASSERT_TRUE(a && b);
        // Panels across the first edge, over its length.
        TKante kante(a, b, &f, nullptr);
        RRaumgerade g{};
        kante.GetGerade(g);
        auto* feld = new TScharenFeld(&f, a->GetPosition(), b->GetPosition(), g, AktuelleScharenDef);
        GetModulDatenObjekt(f).Add(feld);
        // Only the face's data block travels with the project. Without saving, the field would
        // stay in the cache of the module's copy and be lost on return.
        SaveModulDatenObjekt(f);
    }

    TProjekt* projekt = nullptr;
};

TEST_F(MetalldachRunTest, TheModuleOffersItsWindowOnlyWithOne)
{
    const TEingebauterProzessor* modul = FindEingebauterProzessor(FindProzessorDll(pool(QStringLiteral("Metalldeckung/Doppelstehfalz.json"))));
    ASSERT_TRUE(modul && modul->Run && modul->HatFenster);
    // The module is asked at the moment of the call: the same entry answers differently as soon as
    // a hook is set.
    EXPECT_FALSE(modul->HatFenster());
    MetalldachFensterHook = [] {};
    EXPECT_TRUE(modul->HatFenster());
}

TEST_F(MetalldachRunTest, AFieldDefinedInTheWindowComesBackWithTheProjectAndReadsAgain)
{
    // The host's mode is 0, the window has to see 1, and 0 has to be back afterwards, so the
    // switch and its reversal both show.
    projekt->SchneideModus = 0;
    int aufrufe = 0;
    quint8 modusImFenster = 99;
    MetalldachFensterHook = [&] {
        ++aufrufe;
        // A failed ASSERT in here leaves only the hook; the checks after run() are still carried
        // out.
        ASSERT_NE(AktuellesProjekt, projekt) << "the module works on its own copy";
        ASSERT_EQ(AktuellesProjekt, MetalldachProjekt);
        modusImFenster = AktuellesProjekt->SchneideModus;
        TFlaeche* f = ersteDachflaeche(*AktuellesProjekt);
        ASSERT_TRUE(f);
        legeFeldAn(*f);
    };
    run();
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(modusImFenster, 1) << "overlapping buildings merge while the window is open";
    ASSERT_TRUE(AktuellesProjekt);
    EXPECT_NE(AktuellesProjekt, projekt) << "the returned project replaced the host's";
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 0);
    // The module's pointer to its copy is valid only while the window is open.
    EXPECT_EQ(MetalldachProjekt, nullptr);
    const std::vector<TScharenFeld*> zurueck = felder(*AktuellesProjekt);
    ASSERT_EQ(zurueck.size(), 1u);
    EXPECT_GT(zurueck[0]->Count(), 0) << "the field holds its panels";

    // The next run finds it again, with its face and drawn with the project.
    int gefunden = 0;
    // This run starts from the project the first one returned, so the field has been through the
    // byte form before it is looked at here.
    MetalldachFensterHook = [&] {
        for (TScharenFeld* f : felder(*AktuellesProjekt)) {
            ++gefunden;
            EXPECT_TRUE(f->Flaeche);
            // The owner found by searching the project must be the face the field itself points
            // to; a pointer left from before the reading would differ.
            EXPECT_EQ(FindeScharenfeldBesitzer(*AktuellesProjekt, f), f->Flaeche);
        }
    };
    run();
    // Counted outside the hook, as the checks inside would pass unseen if no field were found.
    EXPECT_EQ(gefunden, 1);
}

TEST_F(MetalldachRunTest, ADetailViewShowsTheSameFaceOfTheReturnedProject)
{
    TFlaeche* f = ersteDachflaeche(*projekt);
    ASSERT_TRUE(f);
    // f belongs to the project that the run replaces. The clone keeps its points for the
    // comparison afterwards.
    const std::unique_ptr<TCADBase> vorher(f->Clone());
    // Puts the flag back at the end of the test, also when an ASSERT leaves early.
    const ScopedChange<bool> detail(DetailansichtAktiv, true);
    SetDetailObjekt(f);
    MetalldachFensterHook = [] {};
    run();
    ASSERT_NE(AktuellesProjekt, projekt);
    auto* neu = dynamic_cast<TFlaeche*>(GetDetailObjekt());
    ASSERT_TRUE(neu) << "the detail view keeps a face";
    EXPECT_TRUE(AktuellesProjekt->FindParent(neu)) << "of the returned project";
    EXPECT_TRUE(neu->GleichePunkte(static_cast<TFlaeche&>(*vorher)));
    // The global must not keep pointing to a face of the project that TearDown deletes.
    SetDetailObjekt(nullptr);
}

TEST_F(MetalldachRunTest, ClosingUnchangedReturnsTheSameContentAndMode)
{
    projekt->SetSchneideModus(0);
    // The same read, merge and refresh without the module's window: what an
    // untouched run must hand back (the plain stream round trip of the
    // project is not byte-exact by itself).
    QByteArray vorher;
    {
        const QByteArray eingang = ProzessorProjektBytes(*projekt);
        std::unique_ptr<TProjekt> kopie = ReadProzessorProjekt(eingang.constData(), qint32(eingang.size()));
        ASSERT_TRUE(kopie);
        // Declared after kopie and therefore undone before it: AktuellesProjekt is the host's
        // again when the copy is freed.
        const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, kopie.get());
        // Same order as in a run: merge, refresh, then back to the host's mode 0. Leaving out a
        // step could change the bytes compared below.
        kopie->SetSchneideModus(1);
        kopie->Refresh();
        kopie->SetSchneideModus(0);
        vorher = ProzessorProjektBytes(*kopie);
    }
    MetalldachFensterHook = [] {};
    run();
    ASSERT_TRUE(AktuellesProjekt);
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 0);
    EXPECT_EQ(ProzessorProjektBytes(*AktuellesProjekt), vorher);
}

TEST_F(MetalldachRunTest, ASessionProjectFreedMeanwhileIsReportedAndTheHostKeepsItsOwn)
{
    MetalldachFensterHook = [] {
        // Plays a session in which the module's copy disappears. With the pointer at null there is
        // nothing to hand back, so the host's project has to stay and the user gets the message.
        delete AktuellesProjekt;
        AktuellesProjekt = nullptr;
    };
    run();
    EXPECT_EQ(AktuellesProjekt, projekt);
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Schareneinteilung konnte nicht übernommen werden.")));
    EXPECT_TRUE(MetalldachErgebnisStream.isEmpty());
}

} // namespace

namespace {

TEST_F(MetalldachRunTest, AnExceptionInTheWindowFreesTheModulesCopyAndLeavesTheHostsProject)
{
    MetalldachFensterHook = [] { throw std::runtime_error("Fenster"); };
    // The exception has to reach the caller, but only after the module has cleaned up: the host's
    // project is current again and TearDown can free it as usual.
    EXPECT_THROW(run(), std::runtime_error);
    EXPECT_EQ(AktuellesProjekt, projekt);
    EXPECT_EQ(MetalldachProjekt, nullptr);
}

} // namespace
