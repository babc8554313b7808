// What the roofer changes after the take-off and the LV: a deleted object
// leaves no hole, edge or LV position behind and the holes of what stays
// are counted once; gutters made later reach the LV.
#include "MassenTestSupport.h"

#include "app/ui/GebaeudePlatzierungU.h"
#include "building/Dachfenster.h"
#include "building/Kamin.h"
#include "cad/Flaeche.h"
#include "datapool/vubBetraege.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubTitel.h"
#include "flatroof/ui/rinnendimdlgu.h"
#include "foundation/Journal.h"
#include "foundation/globals.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "input/Eingabeseiten.h"
#include "input/Eingabeseitenaufbau.h"
#include "input/Fensterseite.h"
#include "lv/LVBearbeiten.h"
#include "lv/LVGrundlage.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <functional>
#include <map>

using namespace massentest;

namespace {

const QString kZeichnung =
    QStringLiteral("Die Zeichnung wurde nach dem Erstellen des LV geändert.\rSoll das LV neu erzeugt werden?");

// A gable 10 x 8 m with a chimney 0,8 x 0,8 through its back face at
// (3; 5,5) and a roof window Lukra 7/14 in its front face at (6; 1,5), each
// inserted by its page, with the build's sample pools as the data tree.
class SpaeteAenderung : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        QDir sample(QStringLiteral(HUBRIN_SAMPLE_TREE));
        sample.cd(QStringLiteral("../../.."));
        m_basis = BaseFolder;
        BaseFolder = sample.absolutePath() + QLatin1Char('/');
        form = ShownForm();
        GebaeudePlatzierungExecHook = [this](TGebaeudePlatzierung& d) {
            d.X->setText(x);
            d.Y->setText(y);
            d.Gamma->setText(QStringLiteral("0"));
            return int(QDialog::Accepted);
        };
        VerschneidungsHinweisHook = [](const QString&, const QString&) {};

        form->PageControl2->setCurrentWidget(form->TabSheet3);
        form->SpeedButton18Click(form->TabSheet3->findChild<QObject*>(QStringLiteral("Dachtyp1")));
        form->SpeedButton22Click(form->SpeedButton22);

        form->PageControl2->setCurrentWidget(form->TabSheet4);
        form->SpeedButton18Click(form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton32")));
        for (const char* feld : {"kaminb", "kamint"})
            form->PageControl1->findChild<QLineEdit*>(QLatin1String(feld))->setText(QStringLiteral("80"));
        form->PageControl1->findChild<QLineEdit*>(QStringLiteral("kamina"))->setText(QStringLiteral("0"));
        x = QStringLiteral("3");
        y = QStringLiteral("5,5");
        form->SpeedButton43Click();

        form->SpeedButton18Click(form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton33")));
        TFensterseite* seite = form->Eingabeseiten->Fensterseite();
        seite->ComboBox1->setCurrentText(QStringLiteral("Lukra"));
        seite->ComboBox1Change();
        seite->ComboBox2->setCurrentIndex(seite->ComboBox2->findText(QStringLiteral("7/14")));
        seite->ComboBox2Change();
        x = QStringLiteral("6");
        y = QStringLiteral("1,5");
        form->SpeedButton22Click(form->SpeedButton22);

        ASSERT_EQ(AktuellesProjekt->Count(), 3);
        haus = dynamic_cast<TDach*>(AktuellesProjekt->Child(0));
        kamin = dynamic_cast<TKamin*>(AktuellesProjekt->Child(1));
        fenster = dynamic_cast<TDachFenster*>(AktuellesProjekt->Child(2));
        ASSERT_TRUE(haus && kamin && fenster);
        form->SetupInspektor();
    }
    void TearDown() override
    {
        GebaeudePlatzierungExecHook = nullptr;
        VerschneidungsHinweisHook = nullptr;
        form.reset();
        BaseFolder = m_basis;
        MassenFixture::TearDown();
    }

    // The figure of a group of "Aufmaßdaten", "" when the tree has none.
    std::string Gruppe(const QString& name)
    {
        const QRegularExpression zeile(QStringLiteral("^    %1 \\| \\((.*)\\)$").arg(QRegularExpression::escape(name)),
                                       QRegularExpression::MultilineOption);
        return zeile.match(BaumText(*form)).captured(1).toStdString();
    }
    int Ausschnitte()
    {
        int n = 0;
        for (TFlaeche* f : FlaechenIn(*haus))
            n += f->Fehlflaechen->Count();
        return n;
    }
    // The object marked alone, the tree built, then Entf in the tree.
    void Entf(TCADBase* obj)
    {
        AktuellesProjekt->SetSelected(false);
        obj->SetSelected(true);
        form->SetupInspektor();
        form->InspektorKeyDown(46);
    }
    // The LV of the tiles alone, or with the drainage layer whose offer of
    // gutters is declined, or answered as given with the questions after.
    void LVMachen(bool entwaesserung = false, const QList<TModalResult>& antworten = {mrNo})
    {
        AktuellesProjekt->NeueindeckungSchichten->Clear();
        if (entwaesserung)
            form->EnsureEntwaesserungsSchicht();
        auto* schicht = new TVubSchicht;
        schicht->SetSchichtDatei(BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/Eindeckung/Tondachziegel.pl2"));
        schicht->SetBezeichnung(QStringLiteral("Tondachziegel"));
        AktuellesProjekt->NeueindeckungSchichten->Add(schicht);
        questions.clear();
        Answers(antworten);
        form->CheckLVAktuell();
        ASSERT_EQ(questions.size(), entwaesserung ? antworten.size() : 0) << questions.join(u'|').toStdString();
    }
    // The gutter dimensioning's defaults answered with 300 wherever it asks.
    static void RinnenVorgabe300()
    {
        RDFeldFormHook = [](TRDFeldForm& vorgabe) {
            for (QLineEdit* e : vorgabe.findChildren<QLineEdit*>())
                e->setText(QStringLiteral("300"));
            return int(QDialog::Accepted);
        };
    }
    static double Rinnenlaenge()
    {
        double l = 0;
        for (int i = 0; AktuellesProjekt->Rinnen && i < AktuellesProjekt->Rinnen->Count(); ++i)
            l += AktuellesProjekt->Rinnen->Child(i)->GetMenge(true);
        return l;
    }
    TVubPosition* Position(const QString& anfang)
    {
        for (int g = 0; g < AktuellesProjekt->Positionsgruppen->Count(); ++g) {
            TQivPersistent* titel = AktuellesProjekt->Positionsgruppen->Items(g);
            for (int i = 0; i < titel->Count(); ++i)
                if (auto* p = dynamic_cast<TVubPosition*>(titel->Items(i)); p && p->Name.startsWith(anfang))
                    return p;
        }
        return nullptr;
    }
    // The unit price of the covering position of each roof face, by the face's name.
    std::map<QString, double> Deckung()
    {
        std::map<QString, double> preise;
        for (int g = 0; g < AktuellesProjekt->Positionsgruppen->Count(); ++g) {
            TQivPersistent* titel = AktuellesProjekt->Positionsgruppen->Items(g);
            for (int i = 0; i < titel->Count(); ++i)
                if (auto* p = dynamic_cast<TVubPosition*>(titel->Items(i));
                    p && p->Name.startsWith(QStringLiteral("Tondachziegeldeckung")))
                    if (auto* f = dynamic_cast<TFlaeche*>(p->GetCADObjekt()))
                        preise[f->Name] = LVEinheitspreis(*p);
        }
        return preise;
    }

    std::unique_ptr<TMassen> form;
    TDach* haus = nullptr;
    TKamin* kamin = nullptr;
    TDachFenster* fenster = nullptr;
    QString x, y;

private:
    QString m_basis;
};

} // namespace

// What is deleted takes its hole and its flashing edges with it; the hole
// of what stays is there once. Undo brings the deleted object back.
TEST_F(SpaeteAenderung, ADeletedRoofStructureTakesItsHoleAndEdgesAlong)
{
    ASSERT_EQ(Gruppe(QStringLiteral("Fehlflächen")), "1,941 qm");
    ASSERT_EQ(Gruppe(QStringLiteral("Fensterkanten")), "4,280 m");
    const struct {
        const char* was;
        int objekt; // its index in the project
        std::string fehlflaechen, fensterkanten;
    } faelle[] = {
        {"the window", 2, "0,905 qm", ""},
        {"the chimney", 1, "1,036 qm", "4,280 m"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        const qint32 schritte = form->GetUndoIndex();
        Entf(AktuellesProjekt->Child(fall.objekt));
        ASSERT_EQ(AktuellesProjekt->Count(), 2);
        haus = dynamic_cast<TDach*>(AktuellesProjekt->Child(0));
        EXPECT_EQ(Gruppe(QStringLiteral("Fehlflächen")), fall.fehlflaechen);
        EXPECT_EQ(Ausschnitte(), 1);
        EXPECT_EQ(Gruppe(QStringLiteral("Fensterkanten")), fall.fensterkanten);
        EXPECT_EQ(AktuellesProjekt->SchneideModus, 0);

        ASSERT_EQ(form->GetUndoIndex(), schritte + 1);
        form->RestoreUndo();
        ASSERT_EQ(AktuellesProjekt->Count(), 3);
        haus = dynamic_cast<TDach*>(AktuellesProjekt->Child(0));
        form->SetupInspektor();
        EXPECT_EQ(Gruppe(QStringLiteral("Fehlflächen")), "1,941 qm");
        EXPECT_EQ(Ausschnitte(), 2);
    }
}

// With an LV made, the delete is a change of the drawing: the question says
// so and names the price typed on a flashing of the window, with "Nein" as
// its default. A rebuild then drops the window's positions, and the face
// is priced without the hole.
TEST_F(SpaeteAenderung, ADeletedWindowLeavesNoPositionAndTheQuestionNamesWhatWasTyped)
{
    LVMachen();
    const QString vorne = QStringLiteral("Satteldach Dachfläche vorne"), hinten = QStringLiteral("Satteldach Dachfläche hinten");
    std::map<QString, double> mitFenster = Deckung();
    ASSERT_EQ(mitFenster.size(), 2u);
    // The window's hole is the larger one.
    ASSERT_LT(mitFenster[vorne], mitFenster[hinten]);
    ASSERT_NE(Position(QStringLiteral("Dachfenster oben")), nullptr);
    PositionspreisSetzen(*Position(QStringLiteral("Dachfenster oben")), 80);

    questions.clear();
    Entf(fenster);
    ASSERT_EQ(questions.size(), 1) << questions.join(u'|').toStdString();
    EXPECT_TRUE(questions[0].startsWith(kZeichnung)) << questions[0].toStdString();
    EXPECT_TRUE(questions[0].endsWith(QStringLiteral("Tondachziegel: Dachfenster oben mit Eindeckrahmen anschließen")))
        << questions[0].toStdString();
    // Answered by its default: the LV stays as it was.
    ASSERT_NE(Position(QStringLiteral("Dachfenster oben")), nullptr);
    EXPECT_DOUBLE_EQ(LVEinheitspreis(*Position(QStringLiteral("Dachfenster oben"))), 80);

    form->LVNeuErzwingen = true;
    form->CheckLVAktuell();
    for (const char* weg : {"Dachfenster seitlich links", "Dachfenster seitlich rechts", "Dachfenster oben",
                            "Dachfenster unten"})
        EXPECT_EQ(Position(QLatin1String(weg)), nullptr) << weg;
    std::map<QString, double> ohneFenster = Deckung();
    ASSERT_EQ(ohneFenster.size(), 2u);
    EXPECT_DOUBLE_EQ(ohneFenster[hinten], mitFenster[hinten]) << "the chimney's hole once";
    EXPECT_GT(ohneFenster[vorne], ohneFenster[hinten]) << "the front face without a hole";
}

// Gutters made after the LV ("Rinnen neu berechnen", r(5,5) 300): the LV
// counts as outdated, and its rebuild prices the runs in the drainage title.
TEST_F(SpaeteAenderung, GuttersMadeAfterTheLVReachItsRebuild)
{
    LVMachen(true);
    ASSERT_EQ(Position(QStringLiteral("Hängedachrinne")), nullptr);
    RinnenVorgabe300();
    form->RinnenButton->click();
    const double laenge = Rinnenlaenge();
    ASSERT_NEAR(laenge, 23.2, 1e-6);

    questions.clear();
    Answers({mrYes, mrYes});
    form->CheckLVAktuell();
    ASSERT_FALSE(questions.isEmpty());
    EXPECT_EQ(questions[0], kZeichnung);
    double gepreist = 0;
    for (int g = 0; g < AktuellesProjekt->Positionsgruppen->Count(); ++g) {
        auto* titel = static_cast<TVubTitel*>(AktuellesProjekt->Positionsgruppen->Items(g));
        for (int i = 0; i < titel->Count(); ++i)
            if (auto* p = dynamic_cast<TVubPosition*>(titel->Items(i));
                p && p->Name.startsWith(QStringLiteral("Hängedachrinne"))) {
                EXPECT_EQ(titel->Name, QStringLiteral("Dachentwässerung"));
                EXPECT_DOUBLE_EQ(LVEinheitspreis(*p), 48.08);
                gepreist += p->Menge;
            }
    }
    EXPECT_NEAR(gepreist, laenge, 1e-6);
}

// A house deleted with the LV made: the price typed on the covering of one
// of its faces is named before the rebuild and gone after it, not kept as a
// position of its own.
TEST_F(SpaeteAenderung, ADeletedHouseTakesWhatWasTypedOnItsFacesAlong)
{
    LVMachen();
    TVubPosition* deckung = Position(QStringLiteral("Tondachziegeldeckung"));
    ASSERT_NE(deckung, nullptr);
    PositionspreisSetzen(*deckung, 99.5);
    questions.clear();
    Answers({mrNo});
    Entf(haus);
    ASSERT_EQ(questions.size(), 1) << questions.join(u'|').toStdString();
    EXPECT_TRUE(questions[0].startsWith(kZeichnung)) << questions[0].toStdString();
    EXPECT_TRUE(questions[0].endsWith(QStringLiteral("Tondachziegel: Tondachziegeldeckung mit Lattung und Unterdeckung")))
        << questions[0].toStdString();

    form->LVNeuErzwingen = true;
    form->CheckLVAktuell();
    for (int g = 0; g < AktuellesProjekt->Positionsgruppen->Count(); ++g) {
        TQivPersistent* titel = AktuellesProjekt->Positionsgruppen->Items(g);
        for (int i = 0; i < titel->Count(); ++i)
            if (auto* p = dynamic_cast<TVubPosition*>(titel->Items(i))) {
                EXPECT_NE(LVEinheitspreis(*p), 99.5) << p->Name.toStdString();
            }
    }
}

// One Entf, one question: also when the LV was already behind the drawing
// (a chimney inserted after it), it is asked once, about the drawing without
// what was deleted.
TEST_F(SpaeteAenderung, EachDeleteAsksAboutTheLVOnceAfterItIsDone)
{
    LVMachen();
    form->PageControl2->setCurrentWidget(form->TabSheet4);
    form->SpeedButton18Click(form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton32")));
    x = QStringLiteral("7");
    y = QStringLiteral("6");
    questions.clear();
    Answers({mrNo});
    form->SpeedButton43Click();
    ASSERT_EQ(AktuellesProjekt->Count(), 4);
    const qsizetype beimEinfuegen = questions.size();

    questions.clear();
    Answers({mrYes, mrYes});
    Entf(fenster);
    ASSERT_EQ(AktuellesProjekt->Count(), 3);
    ASSERT_EQ(questions.size(), 1) << beimEinfuegen << " at the insertion; " << questions.join(u'|').toStdString();
    EXPECT_TRUE(questions[0].startsWith(kZeichnung)) << questions[0].toStdString();
    // "Ja" made the LV of what is left: the chimneys without the window.
    EXPECT_EQ(Position(QStringLiteral("Dachfenster oben")), nullptr);
    EXPECT_EQ(LVGrundlageGeaendert(*AktuellesProjekt), TLVAenderung::Keine);
}

// In gutter mode the gutters stay through what changes the houses: a
// chimney inserted, the house moved by typed offsets or turned leaves runs
// as long as before, not a drawing without gutters whose LV check offers to
// make them anew.
TEST_F(SpaeteAenderung, TheGuttersStayThroughAnInsertionAMoveAndATurnInGutterMode)
{
    RinnenVorgabe300();
    form->RinnenButton->click();
    ASSERT_NEAR(Rinnenlaenge(), 23.2, 1e-6);

    QStringList eingaben;
    MessageHandler h = SetMessageHandler({});
    const MessageHandler vorher = h;
    h.inputQuery = [&](const QString&, const QString&, QString& value) {
        if (eingaben.isEmpty())
            return false;
        value = eingaben.takeFirst();
        return true;
    };
    SetMessageHandler(h);
    const struct {
        const char* was;
        std::function<void()> tun;
    } faelle[] = {
        {"a chimney inserted",
         [&] {
             form->PageControl2->setCurrentWidget(form->TabSheet4);
             form->SpeedButton18Click(form->TabSheet4->findChild<QObject*>(QStringLiteral("SpeedButton32")));
             x = QStringLiteral("7");
             y = QStringLiteral("6");
             form->SpeedButton43Click();
             ASSERT_EQ(AktuellesProjekt->Count(), 4);
         }},
        {"the house moved by typed offsets",
         [&] {
             AktuellesProjekt->SetSelected(false);
             haus->SetSelected(true);
             eingaben = {QStringLiteral("2"), QStringLiteral("1")};
             form->Verschieben1Click();
         }},
        {"the house turned",
         [&] {
             AktuellesProjekt->SetSelected(false);
             haus->SetSelected(true);
             form->SpeedButton63Click();
             eingaben = {QStringLiteral("90")};
             form->SetMouseFunctionPunkt({0, 0, 0});
         }},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.was);
        fall.tun();
        EXPECT_NEAR(Rinnenlaenge(), 23.2, 1e-6);
    }
    SetMessageHandler(vorher);
}

// "+" in a generated title of the LV tree, on the title, a group of it or a
// position, makes a "Manuelle Position" of that title, which "LV neu" with
// the variants kept takes into the new LV.
TEST_F(SpaeteAenderung, ManualPositionsMadeInAGeneratedTitleStayAfterARebuild)
{
    LVMachen();
    TVirtualStringTree* baum = form->LVTree;
    ASSERT_GT(baum->RootNode()->ChildCount(), 0);
    TVirtualNode* titelKnoten = baum->RootNode()->Child(0);
    auto* titel = dynamic_cast<TVubTitel*>(titelKnoten->DataAs<TVubBase>());
    ASSERT_TRUE(titel);
    ASSERT_EQ(titel->Name, QStringLiteral("Tondachziegel"));
    // The deepest first node below the title: the title, a group, a position.
    std::vector<TVubBase*> ziele;
    for (TVirtualNode* n = titelKnoten; n; n = n->ChildCount() > 0 ? n->Child(0) : nullptr)
        ziele.push_back(n->DataAs<TVubBase>());
    ASSERT_GE(ziele.size(), 3u);
    ASSERT_TRUE(dynamic_cast<TVubPosition*>(ziele.back()));
    const auto knotenVon = [&](TVubBase* o) {
        std::vector<TVirtualNode*> offen{baum->RootNode()};
        while (!offen.empty()) {
            TVirtualNode* n = offen.back();
            offen.pop_back();
            if (n != baum->RootNode() && n->DataAs<TVubBase>() == o)
                return n;
            for (int i = 0; i < n->ChildCount(); ++i)
                offen.push_back(n->Child(i));
        }
        return static_cast<TVirtualNode*>(nullptr);
    };
    for (TVubBase* ziel : ziele) {
        TVirtualNode* n = knotenVon(ziel);
        ASSERT_TRUE(n);
        baum->SetFocusedNode(n);
        form->NewBtn->click();
    }
    const auto manuelle = [] {
        int n = 0;
        for (int g = 0; g < AktuellesProjekt->Positionsgruppen->Count(); ++g) {
            auto* t = dynamic_cast<TVubTitel*>(AktuellesProjekt->Positionsgruppen->Items(g));
            for (int i = 0; t && t->Name == QStringLiteral("Tondachziegel") && i < t->Count(); ++i)
                if (auto* p = dynamic_cast<TVubPosition*>(t->Items(i)); p && p->Name == QStringLiteral("Manuelle Position"))
                    ++n;
        }
        return n;
    };
    ASSERT_EQ(manuelle(), int(ziele.size()));

    questions.clear();
    Answers({mrYes});
    form->SpeedButton73->click();
    EXPECT_EQ(questions.value(0).toStdString(), "Sollen die bisher ausgewählten Varianten beibehalten werden?");
    EXPECT_EQ(manuelle(), int(ziele.size()));
}

// Gutters made by the LV check, the project saved, the program ended and
// started again, the project opened: the runs are there with the gutter
// button down, the take-off lists them, the LV is as current as it was
// saved, and its pages ask nothing.
TEST_F(SpaeteAenderung, GuttersMadeForTheLVAreThereWhenTheSavedProjectIsOpenedAgain)
{
    RinnenVorgabe300();
    // "Ja" to the gutters, and going on with runs that have no outlet.
    LVMachen(true, {mrYes, mrYes});
    ASSERT_TRUE(form->RinnenButton->isChecked());
    const double laenge = Rinnenlaenge();
    ASSERT_NEAR(laenge, 23.2, 1e-6);
    // The gutters' line of the take-off tree, wherever it hangs.
    const auto dachrinnen = [this] {
        static const QRegularExpression zeile(QStringLiteral("^ *Dachrinnen \\| (.*)$"),
                                              QRegularExpression::MultilineOption);
        return zeile.match(BaumText(*form)).captured(1).toStdString();
    };
    const std::string aufmass = dachrinnen();
    ASSERT_FALSE(aufmass.empty()) << BaumText(*form).toStdString();
    ASSERT_NE(Position(QStringLiteral("Hängedachrinne")), nullptr);

    testsupport::TempFolder ordner;
    const QString datei = ordner.file(QStringLiteral("rinnen.cad"));
    ASSERT_TRUE(form->CadDateiSchreiben(datei));
    form.reset();
    delete AktuellesProjekt;
    AktuellesProjekt = nullptr;
    form = ShownForm();
    questions.clear();
    form->OpenDialog1.FileName = datei;
    form->ffnen1Click(nullptr);
    QApplication::processEvents();

    EXPECT_NEAR(Rinnenlaenge(), laenge, 1e-6);
    EXPECT_TRUE(form->RinnenButton->isChecked());
    EXPECT_EQ(dachrinnen(), aufmass);
    EXPECT_EQ(LVGrundlageGeaendert(*AktuellesProjekt), TLVAenderung::Keine);
    ASSERT_TRUE(form->LVSeiteWaehlen(TMassen::lvsTitel));
    form->CheckLVAktuell();
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
    ASSERT_TRUE(form->LVSeiteWaehlen(TMassen::lvsAufmass));
    ASSERT_NE(Position(QStringLiteral("Hängedachrinne")), nullptr);
    EXPECT_FALSE(AktuellesProjekt->IsModified());
}

// "Nein" to the offer of gutters holds: a later LV check asks only what it
// has to, about the drawing changed, and never offers the gutters again.
TEST_F(SpaeteAenderung, NoToTheOfferOfGuttersIsNotAskedAgainAtEveryCheck)
{
    LVMachen(true);
    questions.clear();
    Answers({mrNo});
    haus->Verschieben(1, 0, 0);
    form->CheckLVAktuell();
    EXPECT_EQ(questions, QStringList{kZeichnung});
    questions.clear();
    form->CheckLVAktuell();
    EXPECT_TRUE(questions.isEmpty()) << questions.join(u'|').toStdString();
}
