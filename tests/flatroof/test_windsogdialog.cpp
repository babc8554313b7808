// The dialog "Windsog Flachdach": presets from the project, reading the
// numbers, the state after an input change, the report through the preview,
// and that nothing reaches the project.
#include "WindsogTestSupport.h"

#include "building/StdFlachdach.h"
#include "flatroof/ui/fddialoghilfen.h"
#include "flatroof/ui/fdwindsogdlgu.h"
#include "project/CadDatei.h"
#include "foundation/PageWrt.h"
#include "pdf/PdfTools.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>

using namespace cadtest;
using namespace testsupport;

namespace {

// Base of the dialog tests: sets project options, reads table cells as text and, on request,
// stores pictures of the dialog.
class WindsogDialog : public WindsogProjekt {
protected:
    void TearDown() override
    {
        // The hooks are global, and the tests put lambdas there that capture their locals by
        // reference. They must be gone before the next test opens a dialog or a preview.
        FDVorschauHook = nullptr;
        WFDDialogHook = nullptr;
        WindsogProjekt::TearDown();
    }
    void Optionen(qint32 zone, qint32 hoehe, quint8 lage)
    {
        TWindsogoptionen& o = projekt->Windsogoptionen;
        o.SetByte(TWindsogoptionen::Gesetzt, 1);
        o.SetInt32(TWindsogoptionen::wsoWindlastZone, zone);
        o.SetInt32(TWindsogoptionen::wsoHoeheNN, hoehe);
        o.SetByte(TWindsogoptionen::wsoGL, lage);
    }
    // A missing item and an empty cell both give an empty string, so a comparison with "" does not
    // tell them apart.
    static QString Zelle(const TWindsogFlachdachForm& f, int r, int c)
    {
        const QTableWidgetItem* it = f.Tabelle()->item(r, c);
        return it ? it->text() : QString();
    }
    // Writes a picture only when HUBRIN_GRAB_DIR is set; an ordinary run leaves no files behind.
    static void Ablegen(QWidget& w, const char* name)
    {
        const QString dir = qEnvironmentVariable("HUBRIN_GRAB_DIR");
        if (!dir.isEmpty())
            w.grab().save(QDir(dir).filePath(QLatin1String(name)));
    }
};

TEST_F(WindsogDialog, PresetsComeFromTheProject)
{
    TFlaeche* f = Flachdach(Rechteck(20, 10));
    const TWFDModell m = BuildWFDModell(f);
    {
        // The dialog reads the project when it is constructed, so each change of the options below
        // needs a new form. The model stays the same throughout.
        TWindsogFlachdachForm form(m);
        EXPECT_EQ(form.Windzone()->currentText(), "2");
        EXPECT_EQ(form.Lage()->currentText(), "Binnenland");
        EXPECT_EQ(form.HoeheNN()->text(), "0");
        EXPECT_EQ(form.Rd()->text(), "");
        EXPECT_EQ(form.windowTitle(), "Windsog Flachdach");
        EXPECT_EQ(form.ModellText()->text(), WFDModellText(m));
    }
    Optionen(3, 450, 1);
    projekt->BefestigerFd = 0.5;
    TWindsogFlachdachForm form(m);
    EXPECT_EQ(form.Windzone()->currentText(), "3");
    EXPECT_EQ(form.Lage()->currentText(), "Küste und Ostseeinseln");
    EXPECT_EQ(form.HoeheNN()->text(), "450");
    // A value from the project is shown with two decimals and a comma.
    EXPECT_EQ(form.Rd()->text(), "0,50");
    form.WFDBerechnenClick();
    EXPECT_EQ(form.Rechnung().Eingaben.Windzone, 3);
    EXPECT_EQ(form.Rechnung().Eingaben.Lage, 1);
    EXPECT_DOUBLE_EQ(form.Rechnung().Eingaben.HoeheNN, 450);
    EXPECT_DOUBLE_EQ(form.Rechnung().Eingaben.Rd, 0.5);
    EXPECT_DOUBLE_EQ(form.Rechnung().Ergebnis.Qp, 1.05);
    // Options of zone 0 and height 0 leave the defaults.
    Optionen(0, 0, 2);
    // Position 2 was set as well, yet the dialog falls back to Binnenland together with the zone.
    TWindsogFlachdachForm leer(m);
    EXPECT_EQ(leer.Windzone()->currentText(), "2");
    EXPECT_EQ(leer.Lage()->currentText(), "Binnenland");
    EXPECT_EQ(leer.HoeheNN()->text(), "0");
}

TEST_F(WindsogDialog, NumbersWithCommaOrPoint)
{
    QLineEdit feld;
    // Empty or blank text is valid and means 0. Negative numbers, letters and a second comma are
    // rejected.
    const struct {
        const char* Text;
        bool Ok;
        double Wert;
    } faelle[] = {{"12,5", true, 12.5}, {"12.5", true, 12.5}, {"  7 ", true, 7}, {"", true, 0}, {"  ", true, 0},
                  {"-1", false, 0},     {"abc", false, 0},    {"1,2,3", false, 0}, {"0", true, 0}};
    for (const auto& f : faelle) {
        feld.setText(QString::fromUtf8(f.Text));
        // Starts at -1, a value no case expects, so the check also proves that rejected text sets
        // the result to 0.
        double w = -1;
        EXPECT_EQ(TWindsogFlachdachForm::WFDZahlLesen(&feld, w), f.Ok) << f.Text;
        EXPECT_DOUBLE_EQ(w, f.Wert) << f.Text;
    }
    TWindsogFlachdachForm form(BuildWFDModell(Flachdach(Rechteck(20, 10))));
    form.HoeheNN()->setText("12,5");
    form.Rd()->setText("");
    form.WFDBerechnenClick();
    EXPECT_DOUBLE_EQ(form.Rechnung().Eingaben.HoeheNN, 12.5);
    // Without R_d the calculation still runs, but it ends in state 1 and the fastener column shows
    // a dash.
    EXPECT_EQ(form.Rechnung().Zustand, 1) << "no R_d: no count";
    EXPECT_EQ(Zelle(form, 0, 2), "–");
    form.HoeheNN()->setText("-3");
    form.WFDBerechnenClick();
    // value(0) gives an empty string when no message came, so a missing box fails the comparison
    // instead of breaking the access.
    EXPECT_EQ(boxes.messages.value(0), "Bitte bei Höhe über NN und R_d Zahlen ab 0 eingeben (R_d darf leer bleiben).");
    // The numbers are checked before anything is replaced, so the rejected -3 leaves the run with
    // 12.5 standing.
    EXPECT_DOUBLE_EQ(form.Rechnung().Eingaben.HoeheNN, 12.5) << "the previous run stays";
}

TEST_F(WindsogDialog, AnInputChangeAsksForANewRun)
{
    TWindsogFlachdachForm form(BuildWFDModell(Flachdach(Rechteck(20, 10))));
    form.Rd()->setText("0,5");
    form.WFDBerechnenClick();
    ASSERT_TRUE(form.BerichtMoeglich());
    EXPECT_TRUE(form.BerichtKnopf()->isEnabled());
    EXPECT_EQ(form.Status()->text(), "Gerechnet: q_p = 0,65 kN/m², 644 Befestiger");
    EXPECT_EQ(form.Status()->palette().color(QPalette::WindowText), QColor(0, 128, 0));
    ASSERT_EQ(form.Tabelle()->rowCount(), 5);
    EXPECT_EQ(Zelle(form, 0, 0), "F");
    EXPECT_EQ(Zelle(form, 0, 1), "-2,50");
    EXPECT_EQ(Zelle(form, 0, 2), "4,9");
    EXPECT_EQ(Zelle(form, 0, 3), "35,20");
    // The count uses the density as shown and rounds up: 35.20 * 4.9 = 172.48 gives 173.
    EXPECT_EQ(Zelle(form, 0, 4), "173");
    EXPECT_EQ(Zelle(form, 4, 0), "zusammen");
    EXPECT_EQ(Zelle(form, 4, 3), "200,00");
    EXPECT_EQ(Zelle(form, 4, 4), "644");
    EXPECT_TRUE(form.Protokoll()->toPlainText().startsWith("WINDSOG FLACHDACH"));
    Ablegen(form, "windsog_dialog_gerechnet.png");

    // Any run so far belongs to the old position, so the change takes back report, protocol and
    // figures until the next calculation.
    form.Lage()->setCurrentIndex(1);
    EXPECT_FALSE(form.BerichtMoeglich());
    EXPECT_FALSE(form.BerichtKnopf()->isEnabled());
    EXPECT_EQ(form.Status()->text(), "Eingabe geändert – bitte Berechnen");
    EXPECT_EQ(form.Protokoll()->toPlainText(), "");
    // The zone names stay in the table while their results are emptied.
    EXPECT_EQ(Zelle(form, 0, 0), "F");
    EXPECT_EQ(Zelle(form, 0, 3), "");
    EXPECT_EQ(Zelle(form, 3, 0), "I");
    // Calls the handler directly, past the disabled button: it has to refuse by itself.
    form.WFDBerichtClick();
    EXPECT_EQ(boxes.messages.value(0), "Kein Bericht: bitte zuerst „Berechnen“.");
    form.WFDBerechnenClick();
    EXPECT_TRUE(form.BerichtMoeglich());
    // Up from 0.65, so the new run did take the changed position.
    EXPECT_DOUBLE_EQ(form.Rechnung().Ergebnis.Qp, 0.85);
}

TEST_F(WindsogDialog, ARoofThatIsNoRectangleIsNotComputed)
{
    // Three walls given as start and end coordinates; they close to a triangle.
    TWindsogFlachdachForm form(BuildWFDModell(Flachdach({{0, 0, 20, 0}, {20, 0, 0, 10}, {0, 10, 0, 0}})));
    // The button is disabled for this roof, so the handler is called directly and must still not
    // compute.
    form.WFDBerechnenClick();
    EXPECT_FALSE(form.BerechnenKnopf()->isEnabled());
    EXPECT_FALSE(form.BerichtKnopf()->isEnabled());
    EXPECT_EQ(form.Status()->text(), "Nicht gerechnet");
    EXPECT_EQ(form.Status()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(form.Protokoll()->toPlainText().startsWith(
        "WINDSOG FLACHDACH\n\nStufe 1 rechnet nur rechteckige Flachdächer (3 Wände statt 4)."));
    form.Rd()->setText("1");
    // There is no earlier result that could go stale, so the status does not switch to the request
    // for a new run.
    EXPECT_EQ(form.Status()->text(), "Nicht gerechnet") << "changes have no effect";
    form.WFDBerichtClick();
    EXPECT_EQ(boxes.messages.value(0), "Kein Bericht: bitte zuerst „Berechnen“.");
}

TEST_F(WindsogDialog, TheCommandReportsAndLeavesTheProjectAsItWas)
{
    TFlaeche* f = Flachdach(Rechteck(20, 10, fdwtAttika, 0.5, 0.36));
    projekt->BefestigerFd = 0.5;
    // Without a project name the report prints "ohne Projektname", which is looked for below.
    projekt->Name.clear();
    // The saved bytes serve as a snapshot; comparing them at the end covers everything the stream
    // holds, not just single fields.
    const QByteArray vorher = Saved(*projekt);
    QString pdfName, titel, text;
    TempFolder dir;
    // Takes the place of the preview: the report is written to a PDF in the temporary folder and
    // read back as text. The ASSERT inside leaves the lambda, not the test.
    FDVorschauHook = [&](TPagePrinter& d, const QString& t, const QString& pdf) {
        titel = t;
        pdfName = pdf;
        QString fehler;
        d.SaveToPDF(fehler, dir.file("bericht.pdf"));
        ASSERT_EQ(fehler, "");
        text = PdfText(dir.file("bericht.pdf"));
    };
    bool geoeffnet = false;
    WFDDialogHook = [&](TWindsogFlachdachForm& form) {
        geoeffnet = true;
        EXPECT_TRUE(form.BerichtMoeglich()) << "opens computed";
        // Differs from the project's 0.5, so the report has to name both values. The new
        // calculation is needed before the report, as a changed input blocks it.
        form.Rd()->setText("0,6");
        form.WFDBerechnenClick();
        form.WFDBerichtClick();
        // The click is queued for the event loop, so it closes the dialog after this hook has
        // returned, and ExecuteWindsogFlachdach can come back.
        QTimer::singleShot(0, &form, [&form] { form.SchliessenKnopf()->click(); });
    };
    ExecuteWindsogFlachdach(f);
    ASSERT_TRUE(geoeffnet);
    EXPECT_EQ(titel, "Windsog Flachdach");
    EXPECT_EQ(pdfName, "Windsog_Flachdach.pdf");
    // 178,92 is the area inside the parapets: (20 - 0.72) * (10 - 0.72) = 178.9184.
    for (const char* s : {"Windsog Flachdach – Befestiger", "ohne Projektname", "0,60 kN",
                          "0,50 kN (im Dialog geändert, nicht gespeichert)", "zusammen", "178,92"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    // The row can be followed by hand: 2.00 * 0.65 = 1.300, times 1.5 = 1.950, divided by 0.60 =
    // 3.25, shown as 3,3. Then 38.50 * 3.3 = 127.05, rounded up to 128.
    EXPECT_TRUE(QRegularExpression("\\nF\\s+-2,00\\s+1,300\\s+1,950\\s+3,3\\s+38,50\\s+128").match(PdfText(dir.file("bericht.pdf"), true)).hasMatch())
        << text.toStdString();
    // The 0.6 typed in the dialog must not have reached the project.
    EXPECT_EQ(Saved(*projekt), vorher);
    EXPECT_DOUBLE_EQ(projekt->BefestigerFd, 0.5);
    EXPECT_TRUE(boxes.messages.isEmpty());

    // A wall face: the message and no dialog.
    geoeffnet = false;
    ExecuteWindsogFlachdach(dynamic_cast<TFlaeche*>(dach->Child(0)));
    EXPECT_FALSE(geoeffnet);
    EXPECT_EQ(boxes.messages.value(0), "Windsog Flachdach: bitte zuerst die Flachdachfläche wählen (Detailansicht) und "
                                       "dann den Knopf drücken.\r\n(keine Flachdachfläche gewählt)");
}

} // namespace

namespace {

// The standard rectangle as the flat-roof input builds it, solved: its
// parapet bodies are temporary walls the model passes over.
TEST_F(WindsogDialog, TheSolvedStandardRectangle)
{
    auto* rechteck = new TRechtEckFlachdach;
    rechteck->Name = "Halle Nord";
    // The opposite wall follows, which makes the rectangle 20 by 10.
    rechteck->Wand(0)->SetLaenge(20);
    for (int i = 0; i < 4; ++i)
        rechteck->Wand(i)->SetWandtyp(fdwtAttika);
    projekt->Add(rechteck);
    // Needed before the search below: solving creates the roof surface and the temporary bodies.
    rechteck->IntersectFlaechen(false, false);
    TFlaeche* flaeche = nullptr;
    int temp = 0;
    for (int i = 0; i < rechteck->Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(rechteck->Child(i))) {
            // A wall is a TFlaeche as well, so the cast keeps walls out and leaves the roof
            // surface itself.
            if (f->Typ == ftFlachdach && !dynamic_cast<TFlachdachwand*>(f))
                flaeche = f;
            temp += f->Temp;
        }
    ASSERT_TRUE(flaeche);
    // Makes sure that temporary children really exist; without them the test would not show that
    // the model ignores them.
    EXPECT_GT(temp, 0);
    const TWFDModell m = BuildWFDModell(flaeche);
    ASSERT_TRUE(m.Rechteckig) << m.RechteckFehler.toStdString();
    EXPECT_EQ(m.WandAnzahl, 4);
    // The model's sides are the outer ones, 20 and 10, although the parapets cut the inner area
    // down to 19.28 * 9.28.
    EXPECT_NEAR(m.LaengeB, 20, 1e-9);
    EXPECT_NEAR(m.LaengeD, 10, 1e-9);
    EXPECT_NEAR(m.FlaecheInnen, rechteck->BerechneInnenflaeche(), 1e-6);
    EXPECT_DOUBLE_EQ(m.HoeheTragdecke, 3);
    const TWFDRechnung r = RechneFlachdach(m, 2, 0, 0, 0.5);
    // State 0 is a full result, in contrast to state 1, which a run without R_d gives.
    EXPECT_EQ(r.Zustand, 0) << r.Status.toStdString();
    // The zones must fill the inner area without gap or overlap.
    EXPECT_NEAR(r.Ergebnis.FlaecheGesamt, m.FlaecheInnen, 1e-6);
    // For walking the program: the same project as a file.
    const QString dir = qEnvironmentVariable("HUBRIN_GRAB_DIR");
    if (!dir.isEmpty()) {
        QFile datei(QDir(dir).filePath("windsog_halle.cad"));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(BaueCadDatei(*projekt));
    }
}

} // namespace
