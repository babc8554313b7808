// The main window's check whether the LV still belongs to the project: it
// asks only when what the LV is made from changed (the layers, the options
// that feed it, the drawing), never after an edit of the LV, a closed
// dialog or an opened project.
#include "MassenTestSupport.h"

#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "cad/Flaeche.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "datapool/vubTitel.h"
#include "foundation/SafeSave.h"
#include "foundation/ui/VirtualTrees.h"
#include "lv/LVBearbeiten.h"
#include "lv/LVGrundlage.h"
#include "project/CadDatei.h"
#include "project/ManuelleMassen.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"

#include <QCoreApplication>
#include <QDir>
#include <QPushButton>

using namespace massentest;

namespace {

const QString kSchichtaufbau = QStringLiteral("Der Schichtaufbau hat sich geändert.\rSoll das LV neu erzeugt werden?");
const QString kZeichnung =
    QStringLiteral("Die Zeichnung wurde nach dem Erstellen des LV geändert.\rSoll das LV neu erzeugt werden?");

class LVAktuell : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        form = NewForm();
        haus = SatteldachImProjekt();
        AktuellesProjekt->Refresh();
        auto* schicht = new TVubSchicht;
        schicht->SetBezeichnung(QStringLiteral("Betondachstein"));
        AktuellesProjekt->NeueindeckungSchichten->Add(schicht);
        form->LVErzeugung = [this] {
            ++erzeugt;
            auto* t = new TVubTitel;
            t->SetName(QStringLiteral("Dachdeckungsarbeiten"));
            auto* p = new TVubPosition;
            p->Name = QStringLiteral("Lattung");
            t->Add(p);
            AktuellesProjekt->Positionsgruppen->Add(t);
            AktuellesProjekt->BuildLVTitel();
        };
        // An LV exists already, made from the project as it is.
        form->LVErzeugung();
        LVGrundlageMerken(*AktuellesProjekt);
        erzeugt = 0;
        AktuellesProjekt->ResetModified();
    }
    void TearDown() override
    {
        SchichtenGeaendert = LVVeraltet = false;
        form.reset();
        MassenFixture::TearDown();
    }
    void drainage(const QString& datei)
    {
        auto* s = new TVubSchicht;
        s->SetSchichtDatei(datei);
        AktuellesProjekt->NeueindeckungSchichten->Add(s);
    }
    // A roof window in the front face, cut in.
    void fenster()
    {
        auto* w = new TDachFenster;
        w->CreateFromPunkte(TDachFenster::Rechteckecken(0.78, 1.18));
        w->Verschieben(5, 2, 20);
        AktuellesProjekt->Add(w);
        w->PlaceOnDachflaeche();
        AktuellesProjekt->Verschneiden();
    }
    TVubPosition* lattung() const
    {
        return static_cast<TVubPosition*>(AktuellesProjekt->Positionsgruppen->Items(0)->Items(0));
    }

    std::unique_ptr<TMassen> form;
    TDach* haus = nullptr;
    int erzeugt = 0;
};

} // namespace

// What the check asks, by what changed since the LV was made. "Nein" keeps
// the LV for the project as it is then: the next check asks nothing.
TEST_F(LVAktuell, OnlyAChangeOfWhatTheLVIsMadeFromAsks)
{
    const struct {
        const char* fall;
        std::function<void()> aendern;
        QStringList fragen;
    } faelle[] = {
        {"Merker ohne Änderung",
         [] {
             LVVeraltet = SchichtenGeaendert = true;
             AktuellesProjekt->SetModified(true);
         },
         {}},
        {"LV von Hand bearbeitet",
         [this] {
             PositionsmengeSetzen(*lattung(), 62.2);
             PositionspreisSetzen(*lattung(), 18.5);
         },
         {}},
        {"Kundendaten und Baum neu", [this] {
             AktuellesProjekt->SetKundeName1(QStringLiteral("Müller"));
             form->SetupInspektor();
         },
         {}},
        {"Zerlegung der Flächen gemacht oder verworfen",
         [this] {
             for (int i = 0; i < haus->Count(); ++i)
                 if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(i)))
                     f->Optionen ^= foZerlegt | foEinzelflaechenGueltig;
         },
         {}},
        {"Schicht hinzugefügt",
         [] {
             auto* s = new TVubSchicht;
             s->SetBezeichnung(QStringLiteral("Unterdeckbahn"));
             AktuellesProjekt->NeueindeckungSchichten->Add(s);
         },
         {kSchichtaufbau}},
        {"Art der Massenermittlung", [] { AktuellesProjekt->Massenermittlungsart = 1; }, {kSchichtaufbau}},
        {"Leistung einer Schicht gewählt",
         [] {
             auto* s = static_cast<TVubSchicht*>(AktuellesProjekt->NeueindeckungSchichten->Items(0));
             auto* p = new TVubPosition;
             p->Name = QStringLiteral("Betondachsteindeckung");
             p->Menge = 1;
             s->SetPosition(p);
         },
         {kSchichtaufbau}},
        {"Menge der Schichtposition neu gerechnet",
         [] { static_cast<TVubSchicht*>(AktuellesProjekt->NeueindeckungSchichten->Items(0))->Position->Menge = 108.4; },
         {}},
        {"Haus verschoben",
         [this] {
             haus->Verschieben(1, 0, 0);
             AktuellesProjekt->Verschneiden();
         },
         {}},
        {"Haus gedreht",
         [this] {
             haus->DrehenGrad({3, -2, 0}, 0, 0, 30);
             AktuellesProjekt->Verschneiden();
         },
         {}},
        {"Dachfenster eingesetzt", [this] { fenster(); }, {kZeichnung}},
        {"Dachfenster gelöscht", [] { AktuellesProjekt->DeleteAndFree(AktuellesProjekt->Count() - 1); }, {kZeichnung}},
        {"Gebäude mit eigenem Schichtaufbau eingesetzt",
         [] {
             TDach* garage = SatteldachImProjekt();
             garage->Verschieben(20, 0, 0);
             garage->NeueindeckungSchichten = std::make_unique<TCADBase>();
             auto* s = new TVubSchicht;
             s->SetBezeichnung(QStringLiteral("Tondachziegel"));
             garage->NeueindeckungSchichten->Add(s);
             AktuellesProjekt->Refresh();
         },
         {kZeichnung}},
        {"Eigener Schichtaufbau des Gebäudes geändert",
         [] {
             auto* garage = static_cast<TDach*>(AktuellesProjekt->Child(AktuellesProjekt->Count() - 1));
             static_cast<TVubSchicht*>(garage->NeueindeckungSchichten->Items(0))->SetBezeichnung(QStringLiteral("Biber"));
         },
         {kSchichtaufbau}},
        {"Das zweite Haus verschoben",
         [] {
             AktuellesProjekt->Child(AktuellesProjekt->Count() - 1)->Verschieben(0, 3, 0);
             AktuellesProjekt->Refresh();
         },
         {kZeichnung}},
        {"Gebäude mit eigenem Schichtaufbau gelöscht",
         [] {
             AktuellesProjekt->DeleteAndFree(AktuellesProjekt->Count() - 1);
             AktuellesProjekt->Refresh();
         },
         {kZeichnung}},
        {"Rinnen erzeugt", [] { AktuellesProjekt->RebuildRinnen(); }, {kZeichnung}},
        {"Rinnen neu berechnet", [] { AktuellesProjekt->RebuildRinnen(); }, {}},
        {"Ablauf an einer Rinnenecke",
         [] {
             auto* rinne = static_cast<TRinne*>(AktuellesProjekt->Rinnen->Child(0));
             for (int i = 0; i < rinne->Count(); ++i)
                 if (TRinnenPunkt* p = rinne->Punkt(i); p && p->Typ == epBodenlinks)
                     p->Typ = epAblauf;
         },
         {kZeichnung}},
        {"Fallrohr verlängert",
         [] {
             auto* rinne = static_cast<TRinne*>(AktuellesProjekt->Rinnen->Child(0));
             for (int i = 0; i < rinne->Count(); ++i)
                 if (TRinnenPunkt* p = rinne->Punkt(i); p && p->Typ == epAblauf)
                     p->Ablauf.FallleitungLaenge = 6.5;
         },
         {kZeichnung}},
        {"Rinnen entfernt", [] { AktuellesProjekt->LoescheRinnen(); }, {kZeichnung}},
        {"Fläche aus dem Aufmaß",
         [this] {
             for (int i = 0; i < haus->Count(); ++i)
                 if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(i)); f && f->Typ == ftDach) {
                     f->SetAufmassAusgabe(false);
                     break;
                 }
         },
         {kZeichnung}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        f.aendern();
        for (int pruefung = 0; pruefung < 2; ++pruefung) {
            questions.clear();
            Answers({mrNo});
            form->CheckLVAktuell();
            EXPECT_EQ(questions, pruefung == 0 ? f.fragen : QStringList()) << pruefung;
        }
        EXPECT_EQ(erzeugt, 0);
        EXPECT_EQ(lattung()->Name, QStringLiteral("Lattung"));
    }
}

// The offer of gutters for a drainage layer comes with a new or outdated
// LV, not with a stale flag; the layer the program adds by itself is one.
TEST_F(LVAktuell, TheGutterOfferAsksWhenTheLVIsNewOrOutdated)
{
    const QString rinnen = QStringLiteral("Du hast in Deinem Dachschichtaufbau Entwässerung angegeben, aber noch keine "
                                          "Dachrinnen erzeugt! Soll das Programm an den Traufen automatisch Dachrinnen "
                                          "erzeugen und ausschreiben?");
    for (const char* datei : {"/pools/Entwässerung/Rinnen.pl2", "/pools/Entwaesserung/Rinnen.pl2",
                              "/Tegmora/Schichten/Dach/Entwasserung/Valzink/Dachentwasserung.pl2"}) {
        SCOPED_TRACE(datei);
        AktuellesProjekt->NeueindeckungSchichten->Clear();
        drainage(QString::fromUtf8(datei));
        LVGrundlageMerken(*AktuellesProjekt);
        const struct {
            const char* lv;
            std::function<void()> vorher;
            bool frage;
        } faelle[] = {
            {"current", [] {}, false},
            {"outdated", [this] { fenster(); }, true},
            {"none yet", [] { AktuellesProjekt->Positionsgruppen->FreeChildren(); }, true},
        };
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.lv);
            LVVeraltet = SchichtenGeaendert = true;
            // Each case as a project just opened: no "Nein" to the offer holds yet.
            form->RinnenAngebotAbgelehnt = false;
            f.vorher();
            questions.clear();
            Answers({mrNo, mrNo});
            form->CheckLVAktuell();
            EXPECT_EQ(questions.contains(rinnen), f.frage) << questions.join(u'|').toStdString();
            LVGrundlageMerken(*AktuellesProjekt);
        }
    }
}

// A project saved with a current LV opens as current: no question when it
// is opened nor on its LV pages, whatever the project before it left behind.
TEST_F(LVAktuell, ASavedProjectOpensAsCurrentAsItWasSaved)
{
    // A manual title with a typed position beside the generated one.
    auto* manuell = new TVubTitel;
    manuell->SetName(QStringLiteral("Baustelleneinrichtung"));
    auto* geruest = new TVubPosition;
    geruest->Name = QStringLiteral("Dachfanggerüst");
    manuell->Add(geruest);
    PositionsmengeSetzen(*geruest, 62.2);
    AktuellesProjekt->AllgemeinePositionen->Add(manuell);
    AktuellesProjekt->Positionsgruppen->Add(manuell);
    AktuellesProjekt->BuildLVTitel();
    LVGrundlageMerken(*AktuellesProjekt);
    const QString datei = QDir::temp().filePath(QStringLiteral("lvaktuell_%1.cad").arg(QCoreApplication::applicationPid()));
    SaveFileAtomically(datei, BaueCadDatei(*AktuellesProjekt));
    // The project before set these for its own layers.
    LVVeraltet = SchichtenGeaendert = true;
    questions.clear();
    Answers({mrNo, mrNo, mrNo});
    ASSERT_TRUE(form->CadDateiLesen(datei));
    form->NeuZeichnenClick();
    form->CheckLVAktuell();
    QFile::remove(datei);
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
    EXPECT_EQ(erzeugt, 0);
    // The manual title is one object again, among the groups and in its list.
    TProjekt& p = *AktuellesProjekt;
    ASSERT_EQ(p.AllgemeinePositionen->Count(), 1);
    EXPECT_GE(p.Positionsgruppen->IndexOf(p.AllgemeinePositionen->Items(0)), 0);
    // What was typed into it stays with the object the groups hold.
    auto* geladen = static_cast<TVubPosition*>(p.AllgemeinePositionen->Items(0)->Items(0));
    EXPECT_DOUBLE_EQ(geladen->Menge, 62.2);
    EXPECT_TRUE(HatHandwert(*geladen, hwMenge));
}

// A rebuild would drop a typed value whose model object is gone: the
// question names it, and "Nein" is its default.
TEST_F(LVAktuell, TheQuestionNamesTypedValuesARebuildDropsAndDefaultsToNo)
{
    TVubPosition* traufe = lattung();
    traufe->Name = QStringLiteral("Traufe mit Lüftungselement ausbilden");
    traufe->CADLink.Art = claKante;
    for (double& w : traufe->CADLink.Werte)
        w = 99;
    PositionspreisSetzen(*traufe, 21.5);
    LVGrundlageMerken(*AktuellesProjekt);
    fenster();
    questions.clear();
    form->CheckLVAktuell();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().startsWith(kZeichnung)) << questions.first().toStdString();
    EXPECT_TRUE(questions.first().endsWith(QStringLiteral("Dachdeckungsarbeiten: Traufe mit Lüftungselement ausbilden")))
        << questions.first().toStdString();
    // Answered by its default: the LV stays as it is.
    EXPECT_EQ(erzeugt, 0);
    EXPECT_DOUBLE_EQ(lattung()->VKPreis, 21.5);
}

// What only a figure or an owner tells apart is a change too: a manual
// quantity typed anew on its page and taken over (4,25 -> 6,5) changes the
// drawing, and a second face given the build-up of its own that the first
// one has changes the layers, though no new build-up came.
TEST_F(LVAktuell, ARetypedManualQuantityAndASecondFaceWithTheSameBuildUpAsk)
{
    TVirtualStringTree* seite = form->manuelleMassenTree;
    ASSERT_NE(seite, nullptr);
    TVirtualNode* traufe = nullptr;
    for (TVirtualNode* g = seite->RootNode()->FirstChild(); g; g = g->NextSibling())
        for (TVirtualNode* n = g->FirstChild(); n; n = n->NextSibling())
            if (n->DataAs<TManuelleMasse>()->DachortGUID == GetMengenTypGUID({htDachkanten, ktTraufe}))
                traufe = n;
    ASSERT_NE(traufe, nullptr);
    const auto uebernehmen = [&](const QString& menge) {
        seite->OnNewText(traufe, 1, menge);
        form->PageControl1->setCurrentIndex(25);
        form->findChild<QPushButton*>(QStringLiteral("ManuelleMassenUebernehmen"))->click();
    };
    std::vector<TFlaeche*> flaechen;
    for (int i = 0; i < haus->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(i)); f && f->Typ == ftDach)
            flaechen.push_back(f);
    ASSERT_GE(flaechen.size(), 2u);
    const auto eigenerAufbau = [](TFlaeche& f) {
        f.NeueindeckungSchichten = std::make_unique<TCADBase>();
        auto* s = new TVubSchicht;
        s->SetBezeichnung(QStringLiteral("Tondachziegel"));
        f.NeueindeckungSchichten->Add(s);
    };
    // The LV made with 4,25 m of eaves typed and the first face's own tiles.
    uebernehmen(QStringLiteral("4,25"));
    eigenerAufbau(*flaechen[0]);
    LVGrundlageMerken(*AktuellesProjekt);

    const struct {
        const char* fall;
        std::function<void()> aendern;
        QStringList fragen;
    } faelle[] = {
        {"manuelle Menge neu getippt", [&] { uebernehmen(QStringLiteral("6,5")); }, {kZeichnung}},
        {"zweite Fläche mit demselben eigenen Schichtaufbau", [&] { eigenerAufbau(*flaechen[1]); }, {kSchichtaufbau}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        f.aendern();
        questions.clear();
        Answers({mrNo});
        form->CheckLVAktuell();
        EXPECT_EQ(questions.join(u'|').toStdString(), f.fragen.join(u'|').toStdString());
    }
}
