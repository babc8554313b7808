// The covering's data pool and the model: the pool of the project's
// covering layer reaches every face after open and after the project
// options, the layer solving command and the internal menu.
#include "MassenTestSupport.h"

#include "app/projektoptionenunit.h"
#include "building/Dach.h"
#include "foundation/globals.h"
#include "input/Fensterseite.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubIndividual.h"
#include "building/Dachfenster.h"
#include "cad/Flaeche.h"
#include "datapool/ui/Form2U.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubPoolParts.h"
#include "datapool/vubSchicht.h"
#include "foundation/qivStreams.h"
#include "project/CadDatei.h"
#include "project/Eindeckungsvorgaben.h"
#include "project/WerteTabelle.h"
#include "project/Projekt.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <cmath>

using namespace massentest;

namespace {

// Runs the main form on a temporary folder of covering pools and checks that the laying parameters
// of the faces follow the pool named by the project's covering layer. The fixture writes two
// pools, A and B, that differ in each value compared; a test loads A, builds a small project, runs
// a command of the form and asks Hat which pool the faces now carry. Later tests use the same
// fixture for the layer solving command, the diagnostic form and a maker's window. Pool, project,
// hooks and collected questions are global, so a test clears the questions right before the step
// it judges, and the hooks have to be taken back.
struct PoolWerte {
    double wert10, wert11, latte; // covering values 10, 11 and the batten gauge of the pitch range
};

// Each test gets its own folder, pools and form. The loaded pool and the current project are
// globals outside the fixture, so a test first puts both into the state it wants to start from.
class Datenpoolanbindung : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        // Answers the options dialog with Cancel without showing it. The project options cases
        // still expect the pool to change, so the change must not hang on OK.
        ProjektoptionenExecHook = [](TProjektoptionen&) { return int(mrCancel); };
        layer = m_dir.path() + QStringLiteral("/Tegmora/Schichten/Dach");
        // The Eindeckung folder has to exist before the copies and the saves below, as QFile::copy
        // creates no folders.
        QDir().mkpath(layer + QStringLiteral("/Eindeckung"));
        const QString muster = QStringLiteral(HUBRIN_SAMPLE_TREE);
        for (const char* geteilt : {"allgemein.pl2", "Eindeckung/dachsystemteile.pl2"})
            ASSERT_TRUE(QFile::copy(muster + u'/' + QLatin1String(geteilt), layer + u'/' + QLatin1String(geteilt)));
        // pool() works in the global pool and leaves B's values there, which is why NewDatenpool
        // follows before the form is created.
        poolA = pool(QStringLiteral("Eindeckung/Pfanne A.pl2"), a);
        poolB = pool(QStringLiteral("Eindeckung/Pfanne B.pl2"), b);
        NewDatenpool();
        form = NewForm();
        // Whatever was asked while the form was created is no part of a test's count.
        questions.clear();
    }
    void TearDown() override
    {
        // The form goes first, while the hooks and the base fixture's set-up still stand. The
        // hooks are cleared here because some of them hold references to locals of the finished
        // test.
        form.reset();
        ProjektoptionenExecHook = nullptr;
        Form2ExecHook = nullptr;
        ProjektUmgebungHook = nullptr;
        NewDatenpool();
        MassenFixture::TearDown();
    }
    // A copy of a sample pool with its own laying values.
    QString pool(const QString& name, const PoolWerte& w)
    {
        // The name is relative to the layer folder and the full path is returned. The steps use
        // EXPECT because a gtest ASSERT cannot stand in a function that returns a value.
        const QString datei = layer + u'/' + name;
        EXPECT_TRUE(LoadPl2(QStringLiteral(HUBRIN_SAMPLE_TREE) + QStringLiteral("/Eindeckung/Tondachziegel.pl2"), {}, {}, true));
        Datenpool.Eindeckungswerte[10] = w.wert10;
        Datenpool.Eindeckungswerte[11] = w.wert11;
        // Every pitch range gets the same gauge, so the expected value does not depend on which
        // range the pitch of a face falls into: 0.31 with pool A, 0.34 with pool B.
        for (int i = 0; i < Datenpool.Neigungsbereiche->Count(); ++i)
            static_cast<TVubNeigungsBereich*>(Datenpool.Neigungsbereiche->Items(i))->Wert1 = w.latte;
        EXPECT_TRUE(SavePl2(datei));
        return datei;
    }
    // The current project: one building of two 40° faces, one more in a
    // part list, the covering layer naming the pool (none: no layer).
    void Projekt(const QString& eindeckung)
    {
        auto* projekt = AktuellesProjekt;
        // The take-off tree lets go of the old objects first, as every
        // command that replaces the project's content does.
        form->InspektorLeeren();
        projekt->Clear();
        // A fresh list drops the layers of the round before. With an empty name it stays empty,
        // which is the case of a project without a covering layer.
        projekt->NeueindeckungSchichten = std::make_unique<TCADBase>();
        if (!eindeckung.isEmpty()) {
            auto* schicht = new TVubSchicht;
            schicht->SchichtDatei = eindeckung;
            projekt->NeueindeckungSchichten->Add(schicht);
        }
        auto* dach = new TDach;
        for (double x : {0.0, 6.0}) {
            // Each face is 5 wide and 4 deep in plan and rises 3.36, and 3.36 / 4 = 0.84 is the
            // tangent of about 40°. The second starts at x = 6, which leaves a gap of 1 to the
            // first.
            const RPunkt ecken[] = {{x, 0, 0}, {x + 5, 0, 0}, {x + 5, 4, 3.36}, {x, 4, 3.36}};
            auto f = CreateFromArray(ecken, ftDach, itNone, 0);
            dach->Add(f.release());
        }
        const RPunkt ecken[] = {{0, 10, 0}, {5, 10, 0}, {5, 14, 3.36}, {0, 14, 3.36}};
        // This face lies only in the part list, not among the building's direct children, so a
        // command that walks just the children would leave it with its old values.
        dach->GetTeilliste(tlStandardflaechen)->Add(CreateFromArray(ecken, ftDach, itNone, 0).release());
        projekt->Add(dach);
        // The tree is filled again only once the project is complete.
        form->SetupInspektor();
    }
    // Lists the direct children of each building before its part list, so front() is the face at x
    // = 0. The pointers own nothing and are void once the project is cleared; fetch them again
    // after a command.
    std::vector<TFlaeche*> Flaechen() const
    {
        std::vector<TFlaeche*> alle;
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(i))) {
                for (TCADBase* liste : {static_cast<TCADBase*>(dach), dach->GetTeilliste(tlStandardflaechen)})
                    for (int j = 0; j < liste->Count(); ++j)
                        if (auto* f = dynamic_cast<TFlaeche*>(liste->Child(j)))
                            alle.push_back(f);
            }
        return alle;
    }
    // Laying parameters 10 and 11 hold the covering values of the same index, parameter 6 the
    // batten gauge. All three must fit, so a face only partly recalculated matches neither pool.
    bool Hat(const TFlaeche& f, const PoolWerte& w) const
    {
        return std::abs(f.VerlegeParameter[10] - w.wert10) < 1e-9 && std::abs(f.VerlegeParameter[11] - w.wert11) < 1e-9
            && std::abs(f.VerlegeParameter[6] - w.latte) < 1e-9;
    }

    QTemporaryDir m_dir;
    QString layer, poolA, poolB;
    // A and B differ in all three values by far more than the tolerance in Hat, so no face can
    // match both.
    const PoolWerte a{0.33, 20, 0.31};
    const PoolWerte b{0.37, 30, 0.34};
    std::unique_ptr<TMassen> form;
};

TEST_F(Datenpoolanbindung, OpenAndProjectOptionsLayEveryFaceWithThePoolOfTheCoveringLayer)
{
    const QString datei = m_dir.filePath(QStringLiteral("Haus.cad"));
    struct Fall {
        const char* wie;
        bool mitSchicht;
        bool poolFehlt;
    };
    const Fall faelle[] = {
        {"öffnen", true, false},  {"Optionen", true, false},  {"öffnen", true, true},
        {"Optionen", true, true}, {"öffnen", false, false}, {"Optionen", false, false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.wie) + (fall.mitSchicht ? " mit Schicht" : " ohne Schicht")
                     + (fall.poolFehlt ? ", Pool fehlt" : ""));
        // This file is never created, so the layer names a pool that cannot be loaded.
        const QString nameB = fall.poolFehlt ? layer + QStringLiteral("/Eindeckung/fehlt.pl2") : poolB;
        // Every round starts from A again. Otherwise B, left loaded by the round before, could
        // pass for the result of this one.
        ASSERT_TRUE(LoadPl2(poolA, {}, {}, true));
        Projekt(fall.mitSchicht ? nameB : QString());
        for (TFlaeche* f : Flaechen())
            f->CalcVerlegeParameter();
        // Proves that the faces start with A's values, so that B's values found later must come
        // from the command.
        ASSERT_TRUE(Hat(*Flaechen().front(), a));
        if (QString(QLatin1String(fall.wie)) == QStringLiteral("öffnen")) {
            ASSERT_TRUE(form->CadDateiSchreiben(datei));
            form->InspektorLeeren();
            AktuellesProjekt->Clear();
            form->OpenDialog1.FileName = datei;
            questions.clear();
            form->ffnen1Click(nullptr);
        } else {
            // Only the messages of the command itself are to be counted.
            questions.clear();
            form->Projekt1Click(nullptr);
        }
        const std::vector<TFlaeche*> flaechen = Flaechen();
        // Two direct children and the one in the part list.
        ASSERT_EQ(flaechen.size(), 3u);
        // The change to B needs both a layer and its file. In the other cases the faces keep A's
        // values, so parameter 10 stays 0.33 and does not become 0.37, and A stays the loaded
        // pool.
        const bool neu = fall.mitSchicht && !fall.poolFehlt;
        for (TFlaeche* f : flaechen)
            EXPECT_TRUE(Hat(*f, neu ? b : a)) << f->VerlegeParameter[10];
        EXPECT_EQ(Datenpool.GeladeneDatei, neu ? poolB : poolA);
        if (fall.poolFehlt) {
            // (the layer frame names the missing layer file on its own)
            const QStringList pool = questions.filter(QStringLiteral("Datenpool der Eindeckung"));
            // One message for the whole project, not one for each of the three faces.
            ASSERT_EQ(pool.size(), 1) << questions.join(" | ").toStdString();
            EXPECT_TRUE(pool[0].contains(nameB));
            EXPECT_TRUE(LogText().contains(QStringLiteral("fehlt.pl2"))) << LogText().toStdString();
        } else {
            EXPECT_TRUE(questions.filter(QStringLiteral("Datenpool")).isEmpty()) << questions.join('|').toStdString();
        }
    }
}

TEST_F(Datenpoolanbindung, TheStartLoadsThePoolOfTheNewProjectsCoveringLayer)
{
    struct Fall {
        const char* pool; // of the covering layer in the default build-up; empty: none
        bool geladen;
    };
    const QString fehlt = layer + QStringLiteral("/Eindeckung/fehlt.pl2");
    for (const Fall& fall : {Fall{"B", true}, Fall{"fehlt", false}, Fall{"", false}}) {
        SCOPED_TRACE(fall.pool);
        // The empty case gets the missing path too, but no layer is made for it below, so the path
        // goes unused.
        const QString pool = QString(QLatin1String(fall.pool)) == QStringLiteral("B") ? poolB : fehlt;
        // A new project takes its build-up from the ".std" beside the pool named on the command line.
        TCADBase abriss, neu;
        if (*fall.pool) {
            auto* schicht = new TVubSchicht;
            schicht->SchichtDatei = pool;
            neu.Add(schicht);
        }
        // Cutting the four characters of ".pl2" turns "Pfanne B.pl2" into "Pfanne B.std", the file
        // beside the pool. It is truncated and written anew in each round.
        QFile std(poolB.chopped(4) + QStringLiteral(".std"));
        ASSERT_TRUE(std.open(QIODevice::WriteOnly | QIODevice::Truncate));
        SchreibeEindeckungsvorgaben(std, abriss, neu, TWerteTabelle());
        // Closed before the form starts, so that the whole content is on disk when it is read.
        std.close();
        // The command line names pool B in all three rounds, yet B is expected to be loaded only
        // when the covering layer names it too. That separates the layer's pool from the one on
        // the command line.
        ProjektUmgebungHook = [this] { return RProjektUmgebung{{poolB}, QString(), QDate::currentDate()}; };
        ASSERT_TRUE(LoadPl2(poolA, {}, {}, true));
        // The old form is gone before the new one starts, and the questions are cleared between
        // the two so that only the start is judged.
        form.reset();
        questions.clear();
        form = NewForm();
        ProjektUmgebungHook = nullptr;
        EXPECT_EQ(Datenpool.GeladeneDatei, fall.geladen ? poolB : poolA);
        // A missing file is reported once; having no layer at all is no fault and asks nothing.
        EXPECT_EQ(questions.size(), QString(QLatin1String(fall.pool)) == QStringLiteral("fehlt") ? 1 : 0)
            << questions.join('|').toStdString();
    }
}

TEST_F(Datenpoolanbindung, AFaceReadBackTakesTheCurrentPoolsValues)
{
    ASSERT_TRUE(LoadPl2(poolA, {}, {}, true));
    Projekt(poolA);
    TFlaeche* f = Flaechen().front();
    f->CalcVerlegeParameter();
    ASSERT_TRUE(Hat(*f, a));
    QByteArray bytes;
    {
        // The inner block ends the writer and its buffer before the bytes are read.
        QBuffer puffer(&bytes);
        puffer.open(QIODevice::WriteOnly);
        TQivWriteReader w(&puffer, false);
        w.WriteObject(f);
    }
    // Each call reads a new, independent object from the same bytes, so both readings below start
    // from identical stored values.
    auto lies = [&] {
        QBuffer puffer(&bytes);
        puffer.open(QIODevice::ReadOnly);
        TQivWriteReader r(&puffer, false);
        return std::unique_ptr<TQivPersistent>(r.ReadObject());
    };
    ASSERT_TRUE(LoadPl2(poolB, {}, {}, true));
    auto gelesen = lies();
    auto* back = dynamic_cast<TFlaeche*>(gelesen.get());
    ASSERT_TRUE(back);
    // The bytes hold A's 0.33 for parameter 10, but the face comes back with B's 0.37, the pool
    // loaded at the time of reading.
    EXPECT_TRUE(Hat(*back, b)) << back->VerlegeParameter[10];


    // Outside a project the stored values stay.
    TProjekt* projekt = AktuellesProjekt;
    // The project is taken away only for this one reading and put back before the check. Pool B is
    // still loaded, so the stored values of A survive only because there is no project.
    AktuellesProjekt = nullptr;
    auto ohne = lies();
    AktuellesProjekt = projekt;
    EXPECT_TRUE(Hat(*dynamic_cast<TFlaeche*>(ohne.get()), a));
}

TEST_F(Datenpoolanbindung, LayerSolvingCommandIsOneUndoStepAndWarnsWithoutThickness)
{
    // Only the layer without a thickness brings the warning with the assumed 30 cm; with 24 no
    // such message may come. The building is solved in both rounds.
    for (double staerke : {0.0, 24.0}) {
        SCOPED_TRACE(staerke);
        AktuellesProjekt->Clear();
        AktuellesProjekt->NeueindeckungSchichten = std::make_unique<TCADBase>();
        auto* schicht = new TVubSchicht;
        schicht->Schichtstaerke = staerke;
        AktuellesProjekt->NeueindeckungSchichten->Add(schicht);
        form->PageControl1->setCurrentIndex(2); // the hip roof
        form->SpeedButton22Click(form.get());
        TDach* haus = nullptr;
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (auto* d = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)))
                haus = d;
        ASSERT_TRUE(haus);
        const int vorher = haus->Count();
        questions.clear();
        form->Schichtausmittlung1->trigger();
        const bool warnt = !questions.isEmpty() && questions[0].contains(QStringLiteral("Schichtstärke von 30 cm"));
        EXPECT_EQ(warnt, staerke == 0) << questions.join('|').toStdString();
        ASSERT_GT(haus->Count(), vorher);
        const int einmal = haus->Count();
        // The second run must find the faces of the first and not add another set.
        form->Schichtausmittlung1->trigger();
        EXPECT_EQ(haus->Count(), einmal) << "solving twice is solving once";

        // The second run changed no count but is still a step of its own, hence two undos.
        form->Rckgngig1Click();
        form->Rckgngig1Click();
        // (each run is one step: two steps back is the building before)
        int gebaeude = 0;
        // The building is looked up again, since undo may have put another object in the place of
        // the one held in haus. Exactly one must be left: the insertion before the two runs is not
        // undone.
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (auto* d = dynamic_cast<TDach*>(AktuellesProjekt->Child(i))) {
                ++gebaeude;
                EXPECT_EQ(d->Count(), vorher) << "the building before the layer solving";
            }
        EXPECT_EQ(gebaeude, 1);
    }
}

// A building that cannot be solved at the top of its layers stays as it was
// and is named once; the others are solved all the same.
TEST_F(Datenpoolanbindung, LayerSolvingCommandSolvesTheOthersWhenOneBuildingRefuses)
{
    AktuellesProjekt->Clear();
    AktuellesProjekt->NeueindeckungSchichten = std::make_unique<TCADBase>();
    auto* schicht = new TVubSchicht;
    schicht->Schichtstaerke = 10;
    AktuellesProjekt->NeueindeckungSchichten->Add(schicht);
    // Silences the hint that a second building brings, and puts the former hook back when the test
    // ends, also after a failed ASSERT.
    const ScopedChange<decltype(VerschneidungsHinweisHook)> still(VerschneidungsHinweisHook,
                                                                  [](const QString&, const QString&) {});
    for (int seite : {1, 11}) { // the gable house, the barrel roof
        form->PageControl1->setCurrentIndex(seite);
        form->SpeedButton22Click(form.get());
    }
    // Each building with its number of children before the command, the measure for solved or left
    // alone.
    std::vector<std::pair<TDach*, int>> gebaeude;
    for (int i = 0; i < AktuellesProjekt->Count(); ++i)
        if (auto* d = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)))
            gebaeude.emplace_back(d, d->Count());
    ASSERT_EQ(gebaeude.size(), 2u);
    // Without its values (a file that kept none) the barrel cannot be built
    // anew, and its faces with corners of their own solve no eaves ring.
    gebaeude[1].first->WerteArray.clear();
    questions.clear();
    EXPECT_NO_THROW(form->Schichtausmittlung1->trigger());
    EXPECT_GT(gebaeude[0].first->Count(), gebaeude[0].second) << "the gable house is solved";
    EXPECT_EQ(gebaeude[1].first->Count(), gebaeude[1].second) << "the barrel roof without values stays";
    const QStringList gemeldet = questions.filter(QStringLiteral("Schichtausmittlung von"));
    // One message in all, naming the barrel roof and not the house that was solved.
    ASSERT_EQ(gemeldet.size(), 1) << questions.join('|').toStdString();
    EXPECT_TRUE(gemeldet[0].contains(gebaeude[1].first->Name)) << gemeldet[0].toStdString();
    EXPECT_FALSE(gemeldet[0].contains(gebaeude[0].first->Name)) << gemeldet[0].toStdString();
}

TEST_F(Datenpoolanbindung, TheInternalMenuOpensTheDiagnosticForm)
{
    EXPECT_FALSE(form->Intern1->menuAction()->isVisible()) << "only with the developer flag";
    // The entry is found by its object name and triggered directly, so it does not matter that its
    // menu is hidden.
    QAction* eintrag = form->Intern1->findChild<QAction*>(QStringLiteral("Form21"));
    ASSERT_TRUE(eintrag);
    QString titel;
    // Stays -1 if the hook never runs, so the last check also proves that the form was opened.
    int zeilen = -1;
    // Stands in for the modal run: it presses the button on the real form and counts the lines
    // before the form closes.
    Form2ExecHook = [&](TForm2& f) {
        titel = f.windowTitle();
        f.ArtikelSaveTestButton->click();
        zeilen = f.ListBox1->count();
        return int(mrOk);
    };
    eintrag->trigger();
    EXPECT_EQ(titel, QStringLiteral("Form2"));
    EXPECT_GT(zeilen, 0);
}

TEST_F(Datenpoolanbindung, AMakersArticleBecomesAWindowAtTheOriginNamedAfterTheArticle)
{
    Projekt(QString());
    const QString alterOrdner = BaseFolder;
    BaseFolder = m_dir.path() + u'/';
    // Puts the base folder and the hook back on every way out, including the early return of a
    // failed ASSERT.
    struct Zurueck {
        QString ordner;
        ~Zurueck()
        {
            BaseFolder = ordner;
            FensterArtikelWahlHook = nullptr;
        }
    } zurueck{alterOrdner};
    // Missing: the message names the path, nothing changes.
    FensterArtikelWahlHook = [](const TGUID&) -> TVubLeistung* { return nullptr; };
    questions.clear();
    form->FensterHerstellerClick(1);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Kann die Herstellerdatei "))) << questions[0].toStdString();
    // The blank at the end of the expected text makes sure that the path ends there.
    EXPECT_TRUE(questions[0].contains(layer + QStringLiteral("/artikelstammdaten/ORVIA/ORVIA.pl2 ")));
    // Only the building made by Projekt.
    EXPECT_EQ(AktuellesProjekt->Count(), 1);

    // The maker's pool is found whatever the case of its folder and name.
    QDir().mkpath(layer + QStringLiteral("/Artikelstammdaten/orvia"));
    // The message above named ORVIA/ORVIA.pl2, while the file now lies under orvia/Orvia.PL2.
    ASSERT_TRUE(QFile::copy(poolA, layer + QStringLiteral("/Artikelstammdaten/orvia/Orvia.PL2")));
    TGUID gruppe;
    // The hook hands out a bare pointer, so the article is owned out here and outlives the call
    // that uses it.
    std::unique_ptr<TVubLeistung> artikel;
    FensterArtikelWahlHook = [&](const TGUID& g) -> TVubLeistung* {
        gruppe = g;
        artikel = std::make_unique<TVubLeistung>();
        artikel->Name = QStringLiteral("Testfenster 114/118");
        artikel->IndividualFields = std::make_unique<TVubIndividualFeldListe>(artikel.get());
        for (auto [name, wert] : {std::pair{"Blendrahmenaussenbreite in mm", "1140"},
                                  std::pair{"Blendrahmenaussenlaenge in mm", "1180"}}) {
            TGUID guid;
            CreateGUIDCompat(guid);
            // The field and its value only point to the description. It passes to the pool's
            // definitions by release(), which has to come after the last use of des.get().
            auto des = TVubIFFieldDes::CreateBuiltIn(guid, QLatin1String(name), QString());
            auto* feld = new TVubIndividualFeld;
            feld->Beschreibung = des.get();
            feld->Wert = std::make_unique<TVubIFDataField>(des.get());
            feld->Wert->Text = QLatin1String(wert);
            artikel->IndividualFields->Add(feld);
            Datenpool.FeldDefinitionen->Add(des.release());
        }
        // The index is rebuilt once both new definitions are in the pool, and only then are the
        // article's fields bound.
        RebuildFeldDefinitionenIndex();
        artikel->BindIndividualFields();
        return artikel.get();
    };
    questions.clear();
    form->FensterHerstellerClick(1);
    EXPECT_TRUE(questions.isEmpty()) << questions.join('|').toStdString();
    EXPECT_EQ(gruppe, TGUID::fromString(QStringLiteral("{F7D1FC79-A394-42AB-890C-CEA2A9E630E8}")));
    ASSERT_EQ(AktuellesProjekt->Count(), 2);
    auto* fenster = dynamic_cast<TDachFenster*>(AktuellesProjekt->Child(1));
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(fenster->Name, QStringLiteral("Testfenster 114/118"));
    // The frame's outer width of 1140 mm becomes GetHoehe() = 1.14 m and its outer length of 1180
    // mm becomes GetBreite() = 1.18 m. The two getters follow the sides of the outline, so do not
    // swap them by their names.
    EXPECT_NEAR(fenster->GetHoehe(), 1.14, 1e-9);
    EXPECT_NEAR(fenster->GetBreite(), 1.18, 1e-9);
    EXPECT_TRUE(fenster->Selected);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Testfenster 114/118 dem Projekt hinzufügen"));
    // Any other tag does nothing.
    form->FensterHerstellerClick(3);
    EXPECT_EQ(AktuellesProjekt->Count(), 2);
}

} // namespace
