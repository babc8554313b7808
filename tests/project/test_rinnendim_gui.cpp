// The dialogs of the gutter dimensioning, offscreen: the defaults with their
// r(5,5) check, the outlet dialog's lists and checks, and the main dialog
// with and without gutters, its refusal below a red higher eaves and the
// report it hands to the preview.
#include "RinnendimTestSupport.h"

#include "flatroof/berichtpdfu.h"
#include "flatroof/ui/fddialoghilfen.h"
#include "flatroof/ui/rinnendimdlgu.h"
#include "foundation/PageWrt.h"
#include "project/Projekt.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace rinnendimtest;

namespace {

// Compared whole with the recorded box, so a reworded message in the dialog has to be changed here
// as well.
const QString RegenMeldung = QStringLiteral(
    "Bitte die Regenspende r(5,5) als Zahl größer 0 eingeben - ohne sie gibt es keinen Regenwasserabfluss.");

// Grabs the widget into $HUBRIN_GRAB_DIR when it is set (for looking at it).
void ablegen(QWidget& w, const char* name)
{
    // An unset variable and an empty one both read as an empty array, so an ordinary run returns
    // before the widget is shown or a file written.
    const QByteArray dir = qgetenv("HUBRIN_GRAB_DIR");
    if (dir.isEmpty())
        return;
    w.show();
    w.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

// The dialogs run through global hooks: a hook gets the form instead of a user and returns the
// dialog code, Accepted or Rejected, that the calling code goes on with.
class RinnendimDialoge : public RinnendimFixture {
protected:
    void TearDown() override
    {
        // The hooks are globals and hold lambdas with references to locals of the finished test.
        // One left set would run in the next test on variables that are gone.
        RDFeldFormHook = nullptr;
        RDDialogHook = nullptr;
        FDVorschauHook = nullptr;
        RinnendimFixture::TearDown();
    }
    TRinne* Gerade(double laenge, double z, double y)
    {
        // Three points, at x = 0, half the length and the full length, so that point 2 is the
        // right end. The area drained lies 5 m deep on the +y side. No outlet is set here; a test
        // that needs one adds it.
        TRinne* r = Rinne({{0, y}, {laenge / 2, y}, {laenge, y}}, z, false);
        Ablaufflaeche(r, 0, {{0, y}, {laenge, y}, {laenge, y + 5}, {0, y + 5}});
        return r;
    }
    // The default dialog answered with each r(5,5) text in turn, then cancelled.
    bool Vorgabe(const QStringList& texte, bool* vorbelegt = nullptr)
    {
        int schritt = 0;
        // Called once for each showing of the form, so schritt counts the answers given so far.
        // The lambda's returns are both cast to int because its return type is deduced and they
        // must agree.
        RDFeldFormHook = [&](TRDFeldForm& f) {
            if (schritt == 0)
                ablegen(f, "rinnendim_vorgabe");
            // Read before the end of the list is checked, so an empty list still reports the check
            // box and then cancels.
            if (vorbelegt && schritt == 0)
                *vorbelegt = f.findChild<QCheckBox*>()->isChecked();
            // Ends the asking: a dialog that refuses the last text shows itself again, and without
            // this the index would run past the list.
            if (schritt >= texte.size())
                return int(QDialog::Rejected);
            f.findChild<QLineEdit*>()->setText(texte[schritt++]);
            return int(QDialog::Accepted);
        };
        return RDVorgabeDialog();
    }
    testsupport::MessageRecorder boxen;
};

TEST_F(RinnendimDialoge, TheDefaultDialogAsksAgainUntilRainIsANumberAboveZero)
{
    Gerade(10, 3, 0);
    // Four refused texts and then the cancel make five showings. The boxes are the opening notice
    // and one complaint for each text, 1 + 4 = 5; the cancel adds none.
    EXPECT_FALSE(Vorgabe({QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("abc"), QString()}));
    ASSERT_EQ(boxen.messages.size(), 5);
    EXPECT_TRUE(boxen.messages[0].startsWith(QStringLiteral("Die Rinnendimensionierung ist der letzte Schritt")));
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(boxen.messages[i], RegenMeldung) << i;
    EXPECT_FALSE(projekt->Aktiv) << "cancelled: nothing taken over";

    for (const QString& text : {QStringLiteral("8,5"), QStringLiteral(" 8.5 ")}) {
        // Reset for each spelling, so the second cannot pass on the 8.5 stored by the first.
        projekt->Regenspende5_5 = 0;
        EXPECT_TRUE(Vorgabe({text}));
        EXPECT_DOUBLE_EQ(projekt->Regenspende5_5, 8.5) << text.toStdString();
    }
    EXPECT_TRUE(projekt->Aktiv);
}

TEST_F(RinnendimDialoge, TheCheckBoxStartsCheckedOnlyBeforeTheFirstConfirmation)
{
    Gerade(10, 3, 0);
    bool vorbelegt = false;
    Vorgabe({QStringLiteral("300")}, &vorbelegt);
    EXPECT_TRUE(vorbelegt);
    // The first call confirmed the defaults; this one has no text to give, so it reads the box on
    // the first showing and cancels.
    Vorgabe({}, &vorbelegt);
    EXPECT_FALSE(vorbelegt);
}

TEST_F(RinnendimDialoge, AStoredSizeOutsideTheListShows333)
{
    projekt->Nennmass = 500;
    QString gezeigt;
    RDFeldFormHook = [&](TRDFeldForm& f) {
        gezeigt = f.findChild<QComboBox*>()->currentText();
        return int(QDialog::Rejected);
    };
    RDVorgabeDialog();
    EXPECT_EQ(gezeigt, QStringLiteral("333"));
}

class RinnendimAblauf : public RinnendimDialoge {
protected:
    // The outlet dialog of point 2 of the run, with the step run when it shows.
    bool Dialog(TRinne* r, std::function<int(TRDAblaufForm&)> schritt, bool neu = true)
    {
        // The cast is unchecked: it holds only while the outlet dialog is the one form shown
        // through this hook. The lambda refers to the parameter schritt, so it is valid only until
        // this method returns.
        RDFeldFormHook = [&](TRDFeldForm& f) { return schritt(static_cast<TRDAblaufForm&>(f)); };
        punkt = Ablauf(r, 2);
        return RDAblaufDialog(punkt, r, neu);
    }
    TRinnenPunkt* punkt = nullptr;
};

TEST_F(RinnendimAblauf, TheDiListIsNeverEmptyForAnOfferedSize)
{
    TRinne* r = Gerade(10, 3, 0);
    Dialog(r, [](TRDAblaufForm& f) {
        for (int nm = 0; nm < f.NennmassCombo->count(); ++nm)
            for (int aus = 0; aus < 2; ++aus) {
                // The bore list is read only after both choices are set, so each pairing of size
                // and design is checked, not just the one the dialog opens with.
                f.NennmassCombo->setCurrentIndex(nm);
                f.AusfuehrungCombo->setCurrentIndex(aus);
                EXPECT_GT(f.DiCombo->count(), 0) << f.NennmassCombo->currentText().toStdString() << " " << aus;
                EXPECT_GE(f.DiCombo->currentIndex(), 0);
            }
        return int(QDialog::Rejected);
    });
}

TEST_F(RinnendimAblauf, TheChecksOnOKAskAgainWithTheEntriesKept)
{
    TRinne* r = Gerade(10, 3, 0);
    int schritt = 0;
    QString quelleBeimZweiten;
    EXPECT_TRUE(Dialog(r, [&](TRDAblaufForm& f) {
        // Three showings: 4,5 without a source is refused, then a source with the length -1, then
        // an empty length passes. Each step changes only its own fields and relies on the dialog
        // to keep the others.
        switch (schritt++) {
        case 0:
            f.HerstellerwertEdit->setText(QStringLiteral("4,5"));
            break;
        case 1:
            quelleBeimZweiten = f.HerstellerwertEdit->text();
            f.FallleitungLaengeEdit->setText(QStringLiteral("-1"));
            f.QuelleEdit->setText(QStringLiteral("  Datenblatt  "));
            break;
        default:
            f.FallleitungLaengeEdit->setText(QString());
            f.LaubfangkorbCheck->setChecked(true);
        }
        return int(QDialog::Accepted);
    }));
    EXPECT_EQ(boxen.messages, (QStringList{QStringLiteral("Zum Herstellerwert gehört eine Quellenangabe (M106 Abschnitt 2)."),
                                           QStringLiteral("Bitte Zahlen ab 0 eingeben oder das Feld leer lassen.")}));
    EXPECT_EQ(quelleBeimZweiten, QStringLiteral("4,5"));
    const TRinnenAblaufDaten& d = punkt->Ablauf;
    EXPECT_TRUE(d.HatAblauf);
    // No step touches size or bore, so 333 and 80 are what the dialog offers by itself.
    EXPECT_EQ(d.Nennmass, 333);
    EXPECT_EQ(d.Di, 80);
    EXPECT_DOUBLE_EQ(d.Herstellerwert, 4.5);
    EXPECT_EQ(d.HerstellerQuelle, QStringLiteral("Datenblatt"));
    EXPECT_TRUE(d.Laubfangkorb);
    EXPECT_TRUE(d.ZielSchluessel.isEmpty());
    EXPECT_TRUE(projekt->IsModified());
}

TEST_F(RinnendimAblauf, TargetsAreOnlyLowerEaves)
{
    TRinne* hoch = Gerade(10, 5, 0);
    Gerade(10, 5, 20);               // as high: never a target
    TRinne* tief = Gerade(10, 4.98, 40); // 2 cm lower
    QStringList ziele;
    QString info;
    Dialog(hoch, [&](TRDAblaufForm& f) {
        for (int i = 0; i < f.ZielCombo->count(); ++i)
            ziele << f.ZielCombo->itemText(i);
        // Entry 0 is the ground pipe, entry 1 the only lower eaves. The info text is read after
        // the choice because it describes the chosen target.
        f.ZielCombo->setCurrentIndex(1);
        info = f.ZielInfo->text();
        ablegen(f, "rinnendim_ablauf");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(ziele, (QStringList{QStringLiteral("Grundleitung"),
                                  QStringLiteral("auf tiefere Dachfläche: Rinne 3 (Traufhöhe 5,01 m)")}));
    // The outlet sits at x = 10 and the lower gutter starts at x = 0 parallel to it, so the
    // perpendicular meets it at station 10.
    EXPECT_EQ(info, QStringLiteral("Auftreffstelle (senkrecht projiziert): Station 10,00 m auf Rinne 3"));
    // Has to come before the next Dialog call, which points punkt at the outlet of the other
    // gutter.
    EXPECT_EQ(punkt->Ablauf.ZielSchluessel, GetRinnenSchluessel(tief));

    ziele.clear();
    Dialog(tief, [&](TRDAblaufForm& f) {
        for (int i = 0; i < f.ZielCombo->count(); ++i)
            ziele << f.ZielCombo->itemText(i);
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(ziele, QStringList{QStringLiteral("Grundleitung")});
}

class RinnendimHaupt : public RinnendimDialoge {
protected:
    bool Zeigen(std::function<void(TRDDialog&)> schritt)
    {
        // The step runs while the dialog is open, so it can click its buttons; the dialog is then
        // rejected, and Zeigen returns false in these tests.
        RDDialogHook = [&](TRDDialog& d) {
            schritt(d);
            return int(QDialog::Rejected);
        };
        return RDRinnendimensionierung();
    }
};

TEST_F(RinnendimHaupt, WithoutGuttersOneEmptyRowARedSummaryAndNoReport)
{
    EXPECT_FALSE(Zeigen([&](TRDDialog& d) {
        EXPECT_EQ(d.Grid->rowCount(), 1);
        // Even the empty row needs an item in each column: item() gives null for a cell without
        // one, and the test would crash here.
        for (int c = 0; c < d.Grid->columnCount(); ++c)
            EXPECT_TRUE(d.Grid->item(0, c)->text().isEmpty());
        EXPECT_EQ(d.SummeLabel->text(), QStringLiteral("Keine Steildach-Rinne - bitte zuerst den Rinnenknopf drücken."));
        EXPECT_EQ(d.SummeLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        d.BerichtKnopf->click();
    }));
    EXPECT_EQ(boxen.messages, QStringList{QStringLiteral("Kein Bericht: es gibt keine Steildach-Rinne.")});
}

TEST_F(RinnendimHaupt, ReCheckBelowARedHigherEavesIsRefusedAndSelectsIt)
{
    projekt->Regenspende5_5 = 300;
    Gerade(10, 5, 0); // no outlet: red
    TRinne* tief = Rinne({{0, -6}, {5, -6}, {10, -6}}, 4.9, false);
    // The area runs from y = -6 to 1 and x = -1 to 11, so the higher gutter at y = 0 lies within
    // it in plan. That gutter is the only one without an outlet.
    Ablaufflaeche(tief, 0, {{-1, -6}, {11, -6}, {11, 1}, {-1, 1}});
    Ablauf(tief, 2);
    int seiten = 0;
    FDVorschauHook = [&](TPagePrinter& p, const QString& titel, const QString& pdf) {
        seiten = p.PageCount();
        EXPECT_EQ(titel, QStringLiteral("Rinnendimensionierung"));
        EXPECT_EQ(pdf, projekt->Name + QStringLiteral("_Rinnendimensionierung.pdf"));
    };
    EXPECT_FALSE(Zeigen([&](TRDDialog& d) {
        ablegen(d, "rinnendim_haupt");
        EXPECT_EQ(d.GewaehlteTraufe(), 0) << "the higher eaves is listed first";
        EXPECT_TRUE(d.Memo->toPlainText().startsWith(QStringLiteral("Mengen für das LV:")));
        EXPECT_EQ(d.SummeLabel->text(), QStringLiteral("0 von 2 Rinnen grün."));
        // Selects the lower eaves first, so that the selection found at 0 afterwards was moved
        // there by the refused check.
        d.WaehleTraufe(1);
        d.NeuPruefenKnopf->click();
        EXPECT_EQ(d.GewaehlteTraufe(), 0);
        // A section without outlet.
        d.WaehleTraufe(0);
        d.AblaufKnopf->click();
        // The report is still made with red gutters: it adds no box to the two expected below and
        // reaches the preview hook.
        d.BerichtKnopf->click();
    }));
    ASSERT_EQ(boxen.messages.size(), 2);
    EXPECT_FALSE(boxen.messages[0].isEmpty());
    EXPECT_TRUE(boxen.messages[1].startsWith(QStringLiteral("Dieser Abschnitt hat keinen Ablauf.")));
    // seiten starts at 0, so this also shows that the preview hook was called.
    EXPECT_GE(seiten, 1);
    EXPECT_EQ(FindeRinnenDimIndex(GetRinnenSchluessel(tief)), -1) << "nothing confirmed";
}

TEST_F(RinnendimDialoge, TheGutterToolsEntryPointsRefuseBelowARedHigherEaves)
{
    EXPECT_FALSE(HatSteildachRinnen());
    projekt->Regenspende5_5 = 300;
    TRinne* hoch = Gerade(10, 5, 0); // no outlet: red
    EXPECT_TRUE(HatSteildachRinnen());
    TRinne* tief = Rinne({{0, -6}, {5, -6}, {10, -6}}, 4.9, false);
    Ablaufflaeche(tief, 0, {{-1, -6}, {11, -6}, {11, 1}, {-1, 1}});
    // The higher gutter is red itself, yet it may be edited: only a red eaves above blocks, and
    // the check stays silent when it allows.
    EXPECT_TRUE(RDPruefeBearbeitbar(hoch));
    EXPECT_TRUE(boxen.messages.isEmpty());
    EXPECT_FALSE(RDPruefeBearbeitbar(tief));
    ASSERT_EQ(boxen.messages.size(), 1);
    EXPECT_TRUE(hoch->Selected) << "the eaves to handle first";
    EXPECT_FALSE(tief->Selected);

    // After an outlet was stored, the run's eaves is confirmed.
    RDRinneNeuPruefen(hoch);
    // An index of 0 or more means an entry was found for the key; -1 stands for none. The check
    // also makes the dimensioning active, though no defaults dialog was confirmed here.
    EXPECT_GE(FindeRinnenDimIndex(GetRinnenSchluessel(hoch)), 0);
    EXPECT_TRUE(projekt->Aktiv);
}

} // namespace
