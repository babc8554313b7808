// The dialog "Windsog Steildach" offscreen: the entry's refusals, an
// exception while the view is built, the height field, stale results, the
// report with and without appendix, and what is put back when it closes.
#include "SdWindsogPoolSupport.h"

#include "building/Flachdach.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "flatroof/sdwindsogaufliegendu.h"
#include "flatroof/ui/fddialoghilfen.h"
#include "flatroof/ui/sdwindsogdlgu.h"
#include "foundation/PageWrt.h"
#include "foundation/SysUtils.h"
#include "pdf/PdfTools.h"
#include "project/Projekt.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// ShowWindsogSteildach runs the dialog, so the tests act from inside, through SWDialogHook, which
// is given the form. The fixture makes its own project the current one and puts the former one
// back.
class SWDialog : public wstest::ZiegelPl2Fixture {
protected:
    void SetUp() override
    {
        ZiegelPl2Fixture::SetUp();
        alt = AktuellesProjekt;
        AktuellesProjekt = &projekt;
    }
    void TearDown() override
    {
        // The hooks are global and hold lambdas that capture locals of a test by reference, so
        // they must not outlive it.
        SWDialogHook = nullptr;
        SWLadeProjektHook = nullptr;
        FDVorschauHook = nullptr;
        AktuellesProjekt = alt;
        ZiegelPl2Fixture::TearDown();
    }
    TDach* Haus() { return wstest::Satteldach(projekt, QStringLiteral("Haus")); }
    // The tile file, and the project's wind options naming its tile.
    void ZiegelImProjekt()
    {
        Schreibe(QStringLiteral("Ziegel.pl2"));
        qint64 index = -1;
        {
            // The session is opened only to look up the variant's index; its block ends before the
            // options are written, so the dialog later opens the tile file itself.
            TZiegelPl2Sitzung sitzung;
            TSWAuswahl a;
            LeereAuswahl(a);
            WaehleWert(a, QStringLiteral("Dachneigung"), QStringLiteral("30-45"));
            WaehleWert(a, QStringLiteral("Decklänge max"), QStringLiteral("0,38"));
            WaehleWert(a, QStringLiteral("Klammerbezeichnung"), QStringLiteral("Fachregelklammer"));
            index = a.Variantenindex;
        }
        TWindsogoptionen& o = projekt.Windsogoptionen;
        o.SetByte(TWindsogoptionen::Gesetzt, 1);
        o.SetInt32(TWindsogoptionen::wsoWindlastZone, 2);
        o.SetByte(TWindsogoptionen::wsoStroemschicht, 1);
        o.SetByte(TWindsogoptionen::wsoUseSmallestRect, 1);
        // Ties the project to the variant picked above by its index, not by the chosen texts.
        o.SetInt64(TWindsogoptionen::wsoEindeckungAbsIdx, index);
        o.Setze(TWindsogoptionen::wsoUserDeckbreite, QStringLiteral("0,215"));
        o.Setze(TWindsogoptionen::wsoGewicht, QStringLiteral("1,9"));
    }
    static std::vector<std::vector<TQivPersistent*>> Ecken(TDach* d)
    {
        // Pointers to the corners and not their coordinates, so a comparison notices corners that
        // were swapped as well as ones that were replaced.
        std::vector<std::vector<TQivPersistent*>> e;
        for (TFlaeche* f : FlaechenIn(*d))
            e.push_back({f->ItemsView().begin(), f->ItemsView().end()});
        return e;
    }
    static void Schliessen(TWindsogSteildachForm& form)
    {
        // The zero timer lets the hook return before the form is closed from the event loop; with
        // the form as context the call lapses if the form is gone first.
        QTimer::singleShot(0, &form, [&form] { form.reject(); });
    }

    TProjekt projekt;
    TProjekt* alt = nullptr;
};

TEST_F(SWDialog, EntryRefusesWithoutABuildingAndForAFlatRoofFace)
{
    bool geoeffnet = false;
    // Closes the form as well, so a dialog opened against expectation would not keep the test
    // waiting.
    SWDialogHook = [&](TWindsogSteildachForm& form) {
        geoeffnet = true;
        Schliessen(form);
    };
    ShowWindsogSteildach(nullptr);
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(boxes.messages.value(0), "Sie müssen dem Projekt zunächst ein Gebäude hinzufügen um eine "
                                       "Windsogberechnung durchführen zu können!");

    auto* flach = new TFlachDach();
    TFlaeche* fd = cadtest::MakeFlaeche({{0, 0}, {10, 0}, {10, 8}, {0, 8}}, 3);
    fd->Typ = ftFlachdach;
    flach->Add(fd);
    projekt.Add(flach);
    // The messages pile up, and value(0) reads the first of them, so the list is emptied before
    // each further call.
    boxes.messages.clear();
    ShowWindsogSteildach(fd);
    EXPECT_FALSE(geoeffnet);
    EXPECT_TRUE(boxes.messages.value(0).startsWith("Windsog Steildach rechnet Steildachflächen."));
    // Only flat roofs in the project: the same message without a face.
    boxes.messages.clear();
    ShowWindsogSteildach(nullptr);
    EXPECT_FALSE(geoeffnet);
    EXPECT_TRUE(boxes.messages.value(0).startsWith("Windsog Steildach rechnet Steildachflächen."));
}

TEST_F(SWDialog, AnExceptionWhileBuildingTheViewLeavesThePreviousPool)
{
    Haus();
    ZiegelImProjekt();
    // Another pool is in force beforehand, so its return can be checked.
    ASSERT_TRUE(LoadPl2(vorher));
    // The real loading runs first and the exception follows, so there is a changed pool to undo.
    // An exception before it would prove nothing about the way back.
    SWLadeProjektHook = [](TSWProjekt& p) {
        LadeSWProjekt(p); // "Ziegel.pl2" is in force now
        throw Exception(QStringLiteral("Schnitt ohne Ergebnis"));
    };
    bool geoeffnet = false;
    SWDialogHook = [&](TWindsogSteildachForm&) { geoeffnet = true; };
    ShowWindsogSteildach(nullptr);
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(boxes.messages.value(0), "Abbruch!\r\nBei der Windsogberechnung ist ein Fehler aufgetreten\r\n"
                                       "Schnitt ohne Ergebnis (Exception)");
    EXPECT_FALSE(ZiegelPl2IstAktiv());
    EXPECT_EQ(Datenpool.GeladeneDatei, vorher);
}

// A 1366 x 768 screen less a title bar holds the dialog with its buttons,
// also with the tile database and a computed house.
TEST_F(SWDialog, TheDialogFitsALaptopScreen)
{
    Haus();
    ZiegelImProjekt();
    bool geoeffnet = false;
    SWDialogHook = [&](TWindsogSteildachForm& form) {
        geoeffnet = true;
        ASSERT_EQ(form.Rechnung().Zustand, 0) << form.StatusLabel->text().toStdString();
        // Opened within the screen's height, a title bar's room left.
        EXPECT_LE(form.height(), form.screen()->availableGeometry().height() - 40);
        // The larger of the set minimum and the layout's own minimum, for width and height
        // separately.
        const QSize kleinste = form.minimumSize().expandedTo(form.minimumSizeHint());
        EXPECT_LE(kleinste.height(), 768 - 40);
        EXPECT_LE(kleinste.width(), 1366 - 16);
        form.resize(kleinste);
        // The layout takes up the new size while events are handled; the button positions below
        // are read after that.
        QApplication::processEvents();
        // Mapped into the form's coordinates, as a button's own position counts from its parent
        // widget.
        for (QPushButton* b : std::initializer_list<QPushButton*>{form.BerichtKnopf, form.SchliessenKnopf, form.BerechnenKnopf})
            EXPECT_TRUE(form.rect().contains(QRect(b->mapTo(&form, QPoint(0, 0)), b->size())))
                << b->text().toStdString();
        Schliessen(form);
    };
    ShowWindsogSteildach(nullptr);
    EXPECT_TRUE(geoeffnet);
}

TEST_F(SWDialog, HeightsStaleResultsReportAndWhatComesBack)
{
    TDach* haus = Haus();
    for (TFlaeche* f : FlaechenIn(*haus)) // starting at a high corner
        for (int k = 0; k < 2; ++k)
            f->Add(f->Extract(0));
    ZiegelImProjekt();
    ASSERT_TRUE(LoadPl2(vorher));
    // Taken after each face was turned by two corners, 0 1 2 3 to 2 3 0 1 on a four-cornered one,
    // so this turned order is what has to come back.
    const auto ecken = Ecken(haus);
    QStringList pdfTexte, titel, namen;
    testsupport::TempFolder ordner;
    // Catches each report at the preview, saves it as a PDF and reads it back as text, so index 0
    // and 1 below follow the order of the clicks.
    FDVorschauHook = [&](TPagePrinter& d, const QString& t, const QString& pdf) {
        titel << t;
        namen << pdf;
        QString fehler;
        const QString datei = ordner.file(QString::number(pdfTexte.size()) + ".pdf");
        d.SaveToPDF(fehler, datei);
        pdfTexte << testsupport::PdfText(datei);
    };
    bool geoeffnet = false;
    SWDialogHook = [&](TWindsogSteildachForm& form) {
        geoeffnet = true;
        EXPECT_TRUE(ZiegelPl2IstAktiv());
        ASSERT_EQ(form.Rechnung().Zustand, 0) << form.StatusLabel->text().toStdString();
        EXPECT_TRUE(form.BerichtMoeglich());
        EXPECT_TRUE(form.BerichtKnopf->isEnabled());
        EXPECT_GT(form.Ergebnistabelle->rowCount(), 2);
        EXPECT_FALSE(form.ProtokollView->toPlainText().isEmpty());
        EXPECT_EQ(form.ProtokollView->font().family(), FDFesteSchrift().family());

        // Heights: only whole numbers of 0 or more.
        for (const char* falsch : {"-3", "2.5", ""}) {
            boxes.messages.clear();
            form.HoeheNN->setText(QString::fromUtf8(falsch));
            form.Berechnen();
            EXPECT_EQ(boxes.messages.value(0), "Bitte bei Höhe über NN eine ganze Zahl ab 0 eingeben.") << falsch;
        }
        // An input change empties both tables and greys the status.
        EXPECT_EQ(form.Ergebnistabelle->rowCount(), 1);
        EXPECT_EQ(form.Verklammerungstabelle->item(0, 1), nullptr);
        EXPECT_EQ(form.StatusLabel->text(), "Eingabe geändert – bitte Berechnen");
        EXPECT_TRUE(form.ProtokollView->toPlainText().isEmpty());
        EXPECT_FALSE(form.BerichtKnopf->isEnabled());
        boxes.messages.clear();
        // Blanks around the number are accepted: 450 arrives in the inputs and later in the
        // report.
        form.HoeheNN->setText(QStringLiteral(" 450 "));
        form.Berechnen();
        EXPECT_TRUE(boxes.messages.isEmpty());
        EXPECT_EQ(form.Rechnung().Eingaben.HoeheNN, 450);
        ASSERT_TRUE(form.BerichtMoeglich());
        EXPECT_FALSE(form.Verklammerungstabelle->item(4, 3)->text().isEmpty());

        // The report: Yes with the appendix, No without, Cancel none.
        for (TModalResult a : {mrYes, mrNo, mrCancel}) {
            boxes.answer = a;
            form.BerichtClick();
        }
        // Three answers but two reports: cancelling makes none, which the size of pdfTexte checks
        // after the dialog.
        boxes.answer = mrNone;
        // A single proof refuses the report.
        TFlaeche* f = form.Projekt().Objekte[0].Flaechen[0];
        // Holds the corner's edge type and, inside this lambda, hides the outer vorher with the
        // pool file.
        const TKantentyp vorher = f->Punkt(0)->AutoKantentyp;
        // One corner with this type is enough to turn the whole result to state 1, which rules out
        // a report.
        f->Punkt(0)->SetAutoKantentyp(ktLagerkehle);
        form.Berechnen();
        EXPECT_EQ(form.Rechnung().Zustand, 1);
        EXPECT_FALSE(form.BerichtKnopf->isEnabled());
        boxes.messages.clear();
        // Called in spite of the greyed button: BerichtClick checks for itself whether a report is
        // possible.
        form.BerichtClick();
        EXPECT_EQ(boxes.messages.value(0), "Kein Bericht: bitte zuerst „Berechnen“.");
        f->Punkt(0)->SetAutoKantentyp(vorher);
        Schliessen(form);
    };
    ShowWindsogSteildach(nullptr);
    // If the hook never ran, its checks were all passed over in silence, so this comes first.
    ASSERT_TRUE(geoeffnet);
    ASSERT_EQ(pdfTexte.size(), 2);
    EXPECT_EQ(titel.value(0), "Windsog Steildach");
    EXPECT_TRUE(namen.value(0).endsWith("Windsog_Steildach.pdf")) << namen.value(0).toStdString();
    EXPECT_TRUE(pdfTexte[0].contains("Anhang: Rechenweg (Protokoll mit Normstellen)"));
    EXPECT_FALSE(pdfTexte[1].contains("Anhang: Rechenweg"));
    EXPECT_TRUE(pdfTexte[1].contains("450 m"));
    // Afterwards the pool before is back and the faces have their old corner order.
    EXPECT_FALSE(ZiegelPl2IstAktiv());
    EXPECT_EQ(Datenpool.GeladeneDatei, vorher);
    EXPECT_EQ(Ecken(haus), ecken);
}

} // namespace
