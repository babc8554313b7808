// The flat-roof part dialogs. Drainage: new gullies, overflows and lines, the
// gully default set in "user.ini", editing a gully or an overflow, and the
// services the flat-roof tools take from it. Penetrations: the checks, what a
// round one ignores, and the default set.
#include "app/FlachdachLinien.h"
#include "flatroof/ui/dsfddachdurchdringungu.h"
#include "flatroof/ui/dsfdentwaesserungu.h"
#include "foundation/UserIniU.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Flachdachsystem.h"
#include "roofparts/Notueberlauf.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

using namespace testsupport;

namespace {

using Form = TdsfdEntwaesserungForm;

// The dialog is reached through Instanz() and keeps typed values between openings, so a test
// cannot count on fresh fields. The configuration folder is temporary, which leaves the default
// sets to what the test itself writes.
class Entwaesserungsteile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_alteKonfiguration = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", tmp.file(QStringLiteral("konfiguration")).toUtf8());
        // Made in advance, since a test writes its default set straight to user.ini.
        QDir().mkpath(QFileInfo(GetUserIniPath()).absolutePath());
    }
    void TearDown() override { qputenv("XDG_CONFIG_HOME", m_alteKonfiguration); }

    // Runs `schritt` once the modal dialog is open.
    static void ImDialog(std::function<void()> schritt) { QTimer::singleShot(0, [schritt] { schritt(); }); }
    // The button ends the dialog through a queued call: run it now.
    void Ok()
    {
        form.BitBtn1->click();
        // When the input is refused nothing closes, and the dialog is still visible after this.
        QCoreApplication::processEvents();
    }

    TempFolder tmp;
    MessageRecorder meldungen;
    Form& form = Form::Instanz();
    QByteArray m_alteKonfiguration;
};

// Adds the penetration dialog and shares the base fixture's temporary user.ini, message recorder
// and ImDialog.
class Durchdringungsdialog : public Entwaesserungsteile {
protected:
    TdsfdDachdurchdringungForm& dd = TdsfdDachdurchdringungForm::Instanz();
    void TearDown() override
    {
        const QByteArray dir = qgetenv("HUBRIN_GRAB_DIR");
        if (!dir.isEmpty()) {
            Form::Instanz().grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("entwaesserung.png")));
            dd.grab().save(QDir(QString::fromLocal8Bit(dir)).filePath(QStringLiteral("durchdringung.png")));
        }
        Entwaesserungsteile::TearDown();
    }
    void DdOk()
    {
        // Ok() would press the button of the drainage dialog, so this one needs its own.
        dd.BitBtn1->click();
        QCoreApplication::processEvents();
    }
};

TEST(EntwaesserungsteileMass, ParseMeasureTellsEmptyFromZeroAndRefusesNegatives)
{
    // zustand is the expected return value: 0 for empty, 1 for a number, -1 for refused. It is
    // what tells an empty field from a typed 0, as both leave 0 in w.
    struct Fall {
        const char* text;
        int zustand;
        double wert;
    } faelle[] = {{"", 0, 0}, {"  ", 0, 0}, {"0", 1, 0}, {"4,5", 1, 4.5}, {" 35 ", 1, 35}, {"-3", -1, 0},
                  {"abc", -1, 0}, {"1,2,3", -1, 0}, {"inf", -1, 0}};
    for (const Fall& f : faelle) {
        // The 99 would show through if an empty or refused text left w unwritten.
        double w = 99;
        EXPECT_EQ(Form::ParseMeasure(QString::fromUtf8(f.text), w), f.zustand) << f.text;
        EXPECT_DOUBLE_EQ(w, f.wert) << f.text;
    }
}

TEST_F(Entwaesserungsteile, AGullyWithoutCapacityAsksAndZeroIsAValue)
{
    // Empty capacity: the question; No keeps the dialog open, Yes sets it with 0.
    meldungen.answer = mrNo;
    ImDialog([&] {
        form.RadioButton1->setChecked(true);
        form.edLeistung->clear();
        Ok();
        EXPECT_TRUE(form.isVisible());
        ASSERT_EQ(meldungen.messages.size(), 1);
        EXPECT_TRUE(meldungen.messages[0].endsWith(QStringLiteral("\r\n\r\nGully trotzdem ohne diese Angaben setzen?")));
        // Switched while the dialog is open: the same input now gets Yes, and the second Ok ends
        // CreatePart.
        meldungen.answer = mrYes;
        Ok();
    });
    // Blocks until the step above has closed the dialog. The part comes back as its base class, so
    // its kind is found by dynamic_cast.
    std::unique_ptr<TDachsystem> teil = form.CreatePart();
    auto* g = dynamic_cast<TGully*>(teil.get());
    ASSERT_TRUE(g);
    EXPECT_EQ(g->FlowRate, 0);
    // Taken from the default set's values as loaded.
    EXPECT_NEAR(g->Size, 0.110, 1e-9);
    // The fields are in millimetres and the part in metres: 320 gives 0.320 and 35 gives 0.035. DN
    // is kept as the plain number.
    EXPECT_NEAR(g->FlangeSize, 0.320, 1e-9);
    EXPECT_NEAR(g->BackwaterHeight, 0.035, 1e-9);
    EXPECT_EQ(g->DN, 100);
    EXPECT_TRUE(g->GravelGuard);

    meldungen.messages.clear();
    ImDialog([&] {
        form.edLeistung->setText(QStringLiteral("0"));
        form.edAnstau->setText(QStringLiteral("0"));
        Ok();
    });
    teil = form.CreatePart();
    ASSERT_TRUE(dynamic_cast<TGully*>(teil.get()));
    EXPECT_TRUE(meldungen.messages.isEmpty()) << "0 is a value, not an empty field";

    // A text in the flange is refused with its message and the dialog stays.
    meldungen.messages.clear();
    ImDialog([&] {
        form.edFlansch->setText(QStringLiteral("viel"));
        Ok();
        EXPECT_TRUE(form.isVisible());
        // The refusal leaves the dialog open, so it has to be cancelled here; CreatePart then
        // returns no part.
        form.BitBtn2->click();
    });
    EXPECT_FALSE(form.CreatePart());
    ASSERT_EQ(meldungen.messages.size(), 1);
    EXPECT_EQ(meldungen.messages[0],
              QStringLiteral("Bitte beim Flanschmaß und bei der Nennweite eine Zahl eingeben oder das Feld leer lassen."));
}

TEST_F(Entwaesserungsteile, OverflowsTakeTheirShapeAndNeverANegativeHeight)
{
    ImDialog([&] {
        form.RadioButton2->setChecked(true);
        EXPECT_EQ(form.cbFormNotueberlauf->currentText(), QStringLiteral("rechteckig")) << "the added shape is preset";
        EXPECT_FALSE(form.cbGroesseNotueberlauf->isEnabled());
        EXPECT_FALSE(form.edNULeistung->isEnabled());
        EXPECT_FALSE(form.edFlansch->isEnabled());
        // setEditText works on the disabled box too. The 125 must be ignored: Size follows the
        // width, 300 mm or 0.3.
        form.cbGroesseNotueberlauf->setEditText(QStringLiteral("125"));
        form.edNUBreite->setText(QStringLiteral("300"));
        form.edNUOeffnung->clear();
        Ok();
        ASSERT_EQ(meldungen.messages.size(), 1);
        EXPECT_EQ(meldungen.messages[0],
                  QStringLiteral("Für den rechteckigen Notüberlauf bitte Breite und Öffnungshöhe in mm eingeben."));
        form.edNUOeffnung->setText(QStringLiteral("100"));
        // The negative height does not stop the Ok; it is stored as 0.
        form.edHoeheNotueberlauf->setText(QStringLiteral("-3"));
        form.cbStatus->setCurrentIndex(1);
        Ok();
    });
    std::unique_ptr<TDachsystem> teil = form.CreatePart();
    auto* u = dynamic_cast<TNotueberlauf*>(teil.get());
    ASSERT_TRUE(u);
    EXPECT_EQ(u->Form, nfRechteckig);
    EXPECT_NEAR(u->Width, 0.3, 1e-12);
    EXPECT_NEAR(u->OpeningHeight, 0.1, 1e-12);
    EXPECT_NEAR(u->Size, 0.3, 1e-12);
    EXPECT_EQ(u->Height, 0);
    EXPECT_EQ(u->Status, fsBestand);

    // Index 1 is the square shape, which turns the size box back on. The units differ by field:
    // the height is in centimetres, 5 giving 0.05, and the backwater in millimetres, 40 giving
    // 0.04.
    ImDialog([&] {
        form.cbFormNotueberlauf->setCurrentIndex(1);
        EXPECT_TRUE(form.cbGroesseNotueberlauf->isEnabled());
        form.cbGroesseNotueberlauf->setEditText(QStringLiteral("150"));
        form.edHoeheNotueberlauf->setText(QStringLiteral("5"));
        form.edNULeistung->setText(QStringLiteral("12,5"));
        form.edNUStau->setText(QStringLiteral("40"));
        Ok();
    });
    teil = form.CreatePart();
    // Assigning to teil destroyed the first overflow, so the old u dangles until it is set anew
    // here.
    u = dynamic_cast<TNotueberlauf*>(teil.get());
    ASSERT_TRUE(u);
    EXPECT_EQ(u->Form, nfQuadratisch);
    EXPECT_NEAR(u->Size, 0.15, 1e-12);
    EXPECT_NEAR(u->Height, 0.05, 1e-12);
    EXPECT_NEAR(u->FlowRate, 12.5, 1e-12);
    EXPECT_NEAR(u->BackwaterHeight, 0.04, 1e-12);
}

TEST_F(Entwaesserungsteile, LinesDeletionAndCancel)
{
    // Each row names its radio button by member pointer, then whether Ok or Cancel is pressed,
    // then the three results. A joint counts as a line as well, so its row has both set.
    struct Fall {
        QRadioButton* Form::*wahl;
        bool ok;
        bool linie;
        bool fuge;
        bool loeschen;
    } faelle[] = {{&Form::rbKehle, true, true, false, false},
                  {&Form::rbFuge, true, true, true, false},
                  {&Form::rbLoeschen, true, false, false, true},
                  {&Form::rbLoeschen, false, false, false, false}};
    form.CreateGullyFromStandard(); // builds the added rows
    for (const Fall& f : faelle) {
        ImDialog([&] {
            (form.*f.wahl)->setChecked(true);
            // The status is off whenever deletion is chosen. The second condition is needed for
            // the last row, where loeschen is false because the dialog gets cancelled although the
            // deletion button is set.
            EXPECT_EQ(form.cbStatus->isEnabled(), !f.loeschen && f.wahl != &Form::rbLoeschen);
            if (f.ok)
                Ok();
            else
                form.BitBtn2->click();
        });
        std::unique_ptr<TDachsystem> teil = form.CreatePart();
        EXPECT_EQ(dynamic_cast<TFlachdachLinie*>(teil.get()) != nullptr, f.linie);
        EXPECT_EQ(dynamic_cast<TFlachdachBewegungsfuge*>(teil.get()) != nullptr, f.fuge);
        // The last row is cancelled right after a confirmed deletion, so it also shows that the
        // earlier true does not linger.
        EXPECT_EQ(form.LinieLoeschen(), f.loeschen);
    }
}

TEST_F(Entwaesserungsteile, TheDefaultSetIsSavedAsTypedAndAZeroDiameterGives100)
{
    {
        // The inner scope ends the writer after UpdateFile, so the dialog works from the stored
        // file.
        TUserIniFile ini;
        ini.WriteString(QStringLiteral("GullyStandard"), QStringLiteral("Durchmesser"), QStringLiteral("0"));
        ini.WriteString(QStringLiteral("GullyStandard"), QStringLiteral("Leistung"), QStringLiteral("6,2"));
        ini.WriteBool(QStringLiteral("GullyStandard"), QStringLiteral("Kiesfang"), false);
        ini.WriteInteger(QStringLiteral("GullyStandard"), QStringLiteral("Status"), 3);
        ini.UpdateFile();
    }
    // Builds the gully from the stored set without a dialog step: the diameter 0 is replaced by
    // 100 mm, hence 0.1, the 6,2 is read with its comma, and status 3 is fsZuKlaeren.
    std::unique_ptr<TGully> g = form.CreateGullyFromStandard();
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->Size, 0.1, 1e-12);
    EXPECT_NEAR(g->FlowRate, 6.2, 1e-12);
    EXPECT_FALSE(g->GravelGuard);
    EXPECT_EQ(g->Status, fsZuKlaeren);
    EXPECT_FALSE(form.cbLeistungMitKiesfang->isEnabled()) << "follows the gravel guard";

    // Saving refuses a text and writes the fields as typed.
    ImDialog([&] {
        form.RadioButton1->setChecked(true);
        // Not a number, so the first save is refused with a message. The corrected second one
        // reports as well, which makes two.
        form.edDN->setText(QStringLiteral("DN"));
        form.SaveGullyStandardClick();
        form.edDN->setText(QStringLiteral("125"));
        form.cbGroesseGully->setEditText(QStringLiteral("125"));
        form.edAnstau->setText(QStringLiteral("42,5"));
        form.SaveGullyStandardClick();
        EXPECT_TRUE(form.isVisible()) << "saving does not close";
        form.BitBtn2->click();
    });
    // Cancelling gives no part but does not take back the saved set, which is read from the file
    // below.
    EXPECT_FALSE(form.CreatePart());
    ASSERT_EQ(meldungen.messages.size(), 2);
    EXPECT_EQ(meldungen.messages[0], QStringLiteral("Bitte nur Zahlen eingeben oder das Feld leer lassen."));
    const TUserIniFile ini;
    EXPECT_EQ(ini.ReadString(QStringLiteral("GullyStandard"), QStringLiteral("Anstauhoehe"), QString()), QStringLiteral("42,5"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("GullyStandard"), QStringLiteral("DN"), QString()), QStringLiteral("125"));
    g = form.CreateGullyFromStandard();
    EXPECT_NEAR(g->Size, 0.125, 1e-12);
    EXPECT_EQ(g->DN, 125);
}

TEST_F(Entwaesserungsteile, EditingAGullyWritesEveryFieldButTheSize)
{
    // No step is queued here, so a null gully has to be turned down before a dialog opens; an open
    // one would block.
    EXPECT_FALSE(form.EditGully(nullptr));
    // The constructor takes millimetres: 150 appears as 150 in the box and as 0.15 in Size.
    TGully g(150);
    g.FlowRate = 3.25;
    g.BackwaterHeight = 0.03;
    g.DN = 100;
    g.FlangeSize = 0.3;
    ImDialog([&] {
        EXPECT_EQ(form.cbGroesseGully->currentText(), QStringLiteral("150"));
        // Editing may not change the size or turn the gully into another kind, so those controls
        // are off. The 70 put into the disabled box below must not reach g.
        EXPECT_FALSE(form.cbGroesseGully->isEnabled());
        EXPECT_FALSE(form.RadioButton2->isEnabled());
        EXPECT_FALSE(form.rbKehle->isEnabled());
        EXPECT_EQ(form.edLeistung->text(), QStringLiteral("3,25"));
        EXPECT_EQ(form.edAnstau->text(), QStringLiteral("30"));
        form.cbGroesseGully->setEditText(QStringLiteral("70"));
        form.edFlansch->clear();
        form.edLeistung->setText(QStringLiteral("5"));
        Ok();
    });
    ASSERT_TRUE(form.EditGully(&g));
    EXPECT_NEAR(g.Size, 0.15, 1e-12);
    EXPECT_EQ(g.FlangeSize, 0);
    EXPECT_EQ(g.FlowRate, 5);
    // The locks belong to editing alone; a later new part needs the choices back.
    EXPECT_TRUE(form.RadioButton2->isEnabled());
    EXPECT_TRUE(form.rbKehle->isEnabled());

    ImDialog([&] {
        // Cancel must leave g as the first edit set it, so the 9 is dropped and 5 stays.
        form.edLeistung->setText(QStringLiteral("9"));
        form.BitBtn2->click();
    });
    EXPECT_FALSE(form.EditGully(&g));
    EXPECT_EQ(g.FlowRate, 5);
}

TEST_F(Entwaesserungsteile, EditingAnOverflowKeepsTheNewOverflowFields)
{
    EXPECT_FALSE(form.EditNotueberlauf(nullptr));
    // The user's last new overflow: square, 150, 8 cm.
    ImDialog([&] {
        form.RadioButton2->setChecked(true);
        form.cbFormNotueberlauf->setCurrentIndex(1);
        form.cbGroesseNotueberlauf->setEditText(QStringLiteral("150"));
        form.edHoeheNotueberlauf->setText(QStringLiteral("8"));
        form.edNULeistung->setText(QStringLiteral("7"));
        Ok();
    });
    ASSERT_TRUE(form.CreatePart());

    TNotueberlauf u(100);
    u.FlowRate = 10;
    u.BackwaterHeight = 0.035;
    u.Height = 0.04;
    ImDialog([&] {
        EXPECT_EQ(form.cbFormNotueberlauf->currentIndex(), 0);
        EXPECT_FALSE(form.cbFormNotueberlauf->isEnabled());
        EXPECT_FALSE(form.RadioButton1->isEnabled());
        EXPECT_EQ(form.cbGroesseNotueberlauf->currentText(), QStringLiteral("100"));
        // Shown in centimetres: 0.04 m is 4, and the 6 typed below becomes 0.06.
        EXPECT_EQ(form.edHoeheNotueberlauf->text(), QStringLiteral("4"));
        EXPECT_EQ(form.edNULeistung->text(), QStringLiteral("10"));
        form.edNUStau->clear();
        form.edHoeheNotueberlauf->setText(QStringLiteral("6"));
        Ok();
    });
    ASSERT_TRUE(form.EditNotueberlauf(&u));
    EXPECT_EQ(u.FlowRate, 10) << "unchanged text, unchanged value";
    EXPECT_EQ(u.BackwaterHeight, 0) << "an emptied field writes 0";
    EXPECT_NEAR(u.Height, 0.06, 1e-12);

    ImDialog([&] {
        // The edit in between loaded 100, 4 and 10 into the same fields. They have to be restored,
        // or the next new overflow would start with the values of an existing one.
        EXPECT_TRUE(form.RadioButton2->isChecked());
        EXPECT_TRUE(form.RadioButton1->isEnabled());
        EXPECT_EQ(form.cbFormNotueberlauf->currentIndex(), 1);
        EXPECT_EQ(form.cbGroesseNotueberlauf->currentText(), QStringLiteral("150"));
        EXPECT_EQ(form.edHoeheNotueberlauf->text(), QStringLiteral("8"));
        EXPECT_EQ(form.edNULeistung->text(), QStringLiteral("7"));
        form.BitBtn2->click();
    });
    EXPECT_FALSE(form.CreatePart());
}

TEST_F(Entwaesserungsteile, TheFlatRoofToolsTakeTheirServicesFromTheDialog)
{
    // Taken by value because EntwaesserungsteilDienste() gives access to the global set itself. A
    // reference would follow the installation below, and there would be nothing to put back at the
    // end.
    TEntwaesserungsteilDienste alt = EntwaesserungsteilDienste();
    InstalliereEntwaesserungsteilDienste();
    const TEntwaesserungsteilDienste& d = EntwaesserungsteilDienste();
    ASSERT_TRUE(d.ErzeugeGullyStandard && d.BearbeiteGully && d.BearbeiteNotueberlauf);
    // Nothing is stored in user.ini here, so the gully gets the preset 110 mm.
    std::unique_ptr<TGully> g = d.ErzeugeGullyStandard();
    ASSERT_TRUE(g);
    EXPECT_NEAR(g->Size, 0.11, 1e-12);
    ImDialog([&] { form.BitBtn2->click(); });
    EXPECT_FALSE(d.BearbeiteGully(*g));
    EntwaesserungsteilDienste() = alt;
}

TEST_F(Durchdringungsdialog, TheDiameterIsNeededAndOnlyTheRotationMayBeNegative)
{
    const QString durchmesser = QStringLiteral("Bitte den Durchmesser bzw. die Breite in mm eingeben.");
    const QString zahl = QStringLiteral("Bitte beim Flansch und bei der Drehung eine Zahl eingeben oder das Feld leer lassen.");
    ImDialog([&] {
        // A round part ignores the length and the second flange field.
        dd.cbForm->setCurrentIndex(0);
        // Both values are put in although the part is round, and must come out as 0. The 500 stays
        // in its field and is used by the rectangular part further down.
        dd.edLaenge->setText(QStringLiteral("400"));
        dd.edFlanschLaenge->setText(QStringLiteral("500"));
        // A 0 and an empty diameter are refused with the same message, which is why it is expected
        // twice.
        for (const char* d : {"0", ""}) {
            dd.edDurchmesser->setText(QString::fromUtf8(d));
            DdOk();
        }
        dd.edDurchmesser->setText(QStringLiteral("125"));
        // A flange of -5 is refused while the rotation of -15 passes: a turn has a direction, a
        // width has none.
        dd.edFlanschBreite->setText(QStringLiteral("-5"));
        DdOk();
        EXPECT_TRUE(dd.isVisible());
        dd.edFlanschBreite->setText(QStringLiteral("250"));
        dd.edWinkel->setText(QStringLiteral("-15"));
        dd.cbAnschluss->setCurrentIndex(1);
        dd.RadioButton2->setChecked(true);
        DdOk();
    });
    std::unique_ptr<TDurchdringung> d = dd.CreatePart();
    EXPECT_EQ(meldungen.messages, QStringList({durchmesser, durchmesser, zahl}));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Kind, dkLuefter);
    EXPECT_EQ(d->Form, dfRund);
    EXPECT_NEAR(d->Size, 0.125, 1e-12);
    EXPECT_EQ(d->Length, 0);
    EXPECT_EQ(d->FlangeLength, 0);
    EXPECT_NEAR(d->FlangeSize, 0.25, 1e-12);
    EXPECT_EQ(d->Connection, dcFluessigkunststoff);
    EXPECT_EQ(d->Angle, -15);
    EXPECT_GT(d->Count(), 0) << "the footprint is built";

    // A rectangular one needs its length and takes the second flange field.
    meldungen.messages.clear();
    ImDialog([&] {
        dd.cbForm->setCurrentIndex(1);
        // The 400 typed earlier is cleared, so the first Ok is refused and the dialog stays open
        // for the second.
        dd.edLaenge->clear();
        DdOk();
        dd.edLaenge->setText(QStringLiteral("400"));
        DdOk();
    });
    d = dd.CreatePart();
    EXPECT_EQ(meldungen.messages,
              QStringList{QStringLiteral("Für eine rechteckige Durchdringung bitte auch die Länge in mm eingeben.")});
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Form, dfRechteckig);
    EXPECT_NEAR(d->Length, 0.4, 1e-12);
    EXPECT_NEAR(d->FlangeLength, 0.5, 1e-12);

    ImDialog([&] { dd.BitBtn2->click(); });
    EXPECT_FALSE(dd.CreatePart());
}

TEST_F(Durchdringungsdialog, TheDefaultSetComesBackWithItsKind)
{
    ImDialog([&] {
        // Without a stored set the last values stay.
        dd.edDurchmesser->setText(QStringLiteral("160"));
        dd.cbForm->setCurrentIndex(0);
        // A negative flange stops this save with a message; the next one, with 300, stores the
        // set.
        dd.edFlanschBreite->setText(QStringLiteral("-1"));
        dd.SavePenetrationStandardClick();
        dd.edFlanschBreite->setText(QStringLiteral("300"));
        dd.rbSonstige->setChecked(true);
        dd.cbStatus->setCurrentIndex(2);
        dd.SavePenetrationStandardClick();
        // Changed after saving and then cancelled. The next opening must show 160, 300 and the
        // other kind from the stored set, not these last values.
        dd.RadioButton1->setChecked(true);
        dd.edDurchmesser->setText(QStringLiteral("90"));
        dd.cbStatus->setCurrentIndex(0);
        dd.BitBtn2->click();
    });
    EXPECT_FALSE(dd.CreatePart());
    ASSERT_EQ(meldungen.messages.size(), 2);
    EXPECT_EQ(meldungen.messages[0],
              QStringLiteral("Bitte beim Flansch und bei der Drehung eine Zahl eingeben oder das Feld leer lassen."));
    EXPECT_EQ(meldungen.messages[1],
              QStringLiteral("Die Werte sind als Standard gespeichert und werden bei der nächsten Durchdringung vorbelegt."));

    ImDialog([&] {
        EXPECT_TRUE(dd.rbSonstige->isChecked());
        EXPECT_EQ(dd.edDurchmesser->text(), QStringLiteral("160"));
        EXPECT_EQ(dd.edFlanschBreite->text(), QStringLiteral("300"));
        DdOk();
    });
    std::unique_ptr<TDurchdringung> d = dd.CreatePart();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Kind, dkSonstige);
    // Index 2 was saved and index 0 was left in the box, so this status comes from the stored set.
    EXPECT_EQ(d->Status, fsGewuenscht);
    EXPECT_NEAR(d->Size, 0.16, 1e-12);
}

} // namespace
