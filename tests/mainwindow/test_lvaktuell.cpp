// The main window's check whether the LV still belongs to the project: it
// asks only when what the LV is made from changed (the layers, the options
// that feed it, the drawing), never after an edit of the LV, a closed
// dialog or an opened project.
#include "MassenTestSupport.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "datapool/vubTitel.h"
#include "foundation/SafeSave.h"
#include "lv/LVBearbeiten.h"
#include "lv/LVGrundlage.h"
#include "project/CadDatei.h"
#include "project/Projekt.h"

#include <QCoreApplication>
#include <QDir>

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
    void drainage()
    {
        auto* s = new TVubSchicht;
        s->SetSchichtDatei(QStringLiteral("/pools/Entwässerung/Rinnen.pl2"));
        AktuellesProjekt->NeueindeckungSchichten->Add(s);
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
        {"Haus verschoben", [this] { haus->Verschieben(1, 0, 0); }, {kZeichnung}},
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
// LV, not with a stale flag.
TEST_F(LVAktuell, TheGutterOfferAsksWhenTheLVIsOutdated)
{
    drainage();
    LVGrundlageMerken(*AktuellesProjekt);
    const QString rinnen = QStringLiteral("Du hast in Deinem Dachschichtaufbau Entwässerung angegeben, aber noch keine "
                                          "Dachrinnen erzeugt! Soll das Programm an den Traufen automatisch Dachrinnen "
                                          "erzeugen und ausschreiben?");
    for (const bool veraltet : {false, true}) {
        SCOPED_TRACE(veraltet);
        LVVeraltet = SchichtenGeaendert = true;
        if (veraltet)
            haus->Verschieben(0, 1, 0);
        questions.clear();
        Answers({mrNo, mrNo});
        form->CheckLVAktuell();
        EXPECT_EQ(questions.contains(rinnen), veraltet) << questions.join(u'|').toStdString();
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
    haus->Verschieben(1, 0, 0);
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
