// The roof-light dialog: OK opens the sketch for what is missing, the
// summary of the opening, the number fields, the values each mounting kind
// gives the part, a series' proposals, and a maker list that cannot be read.
#include "flatroof/ui/dsfdlichtkuppelu.h"
#include "foundation/Journal.h"
#include "roofparts/Lichtkuppel.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// Runs the real dialog without a user. Message boxes are collected in `meldungen`, and the sketch
// is replaced by a hook that counts its calls and notes their titles. A test sets `skizze` and
// `skizzeOk` to decide what the sketch enters and how it ends, then calls Ausfuehren, which works
// the open dialog and returns the part, or null after Cancel.
class Lichtkuppeldialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageHandler h;
        h.messageDlg = [this](const QString& text, TMsgDlgType, TMsgDlgButtons, int) {
            meldungen << text;
            return mrOk;
        };
        h.showMessage = [this](const QString& text) { meldungen << text; };
        // The handler is global and its lambdas hold `this`, so the previous one is kept and put
        // back in TearDown before the fixture is gone.
        m_alt = SetMessageHandler(h);
        // Tests start without a maker list; one that needs it sets the path before Ausfuehren.
        form.Herstellerliste.clear();
        form.SkizzeHook = [this](TLKSkizzenWerte& w, const QString& titel) {
            ++skizzen;
            titel_ << titel;
            // The values are filled in even when `skizzeOk` is false, so a cancelled sketch can
            // still have touched its copy.
            if (skizze)
                skizze(w);
            return skizzeOk;
        };
    }
    void TearDown() override { SetMessageHandler(m_alt); }

    // Runs `schritt` in the open dialog, then clicks OK (and, when the
    // dialog stays open, Cancel).
    std::unique_ptr<TLichtkuppel> Ausfuehren(std::function<void()> schritt = {}, bool offenBleibt = false)
    {
        // CreatePart does not return until the dialog closes, so the steps are queued beforehand
        // and run inside its event loop.
        QTimer::singleShot(0, [this, schritt, offenBleibt] {
            if (schritt)
                schritt();
            form.BitBtn1->click();
            // The button ends the dialog after its click has run.
            QApplication::processEvents();
            offen = form.isVisible();
            // If OK was refused, Cancel has to end the dialog, or CreatePart would never return.
            // `offen` keeps the state from before that.
            if (form.isVisible())
                form.BitBtn2->click();
            EXPECT_EQ(offen, offenBleibt);
        });
        return form.CreatePart();
    }
    // Sizes 100 x 150 cm and the allowance of every kind, the user's.
    static void Rechteckig(TLKSkizzenWerte& w)
    {
        w.ListenB = 1.0;
        w.ListenL = 1.5;
        // Lengths are in metres, so 0.05 is 50 mm. The second number is the origin; 2 is what the
        // summary calls "Anwender".
        for (auto& z : w.Zuschlag)
            z = {0.05, 2};
        w.Flansch = {0.08, 2};
        w.Bohlenbreite = {0.1, 2};
        w.Bohlenhoehe = {0.06, 2};
    }
    void Waehle(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex. Without
        // this line the form would miss the choice wherever it listens to that signal.
        emit c->activated(i);
    }

    // One form serves the whole test. Where Ausfuehren is called several times, entries from the
    // previous round can still be in it, so each round sets what it depends on.
    TdsfdLichtkuppelForm form;
    QStringList meldungen, titel_;
    int skizzen = 0;
    bool skizzeOk = true, offen = false;
    std::function<void(TLKSkizzenWerte&)> skizze;

private:
    MessageHandler m_alt;
};

} // namespace

TEST_F(Lichtkuppeldialog, OkAtOnceOpensTheSketchAndItsCancelKeepsTheDialog)
{
    // Nothing is entered yet, so OK has to ask for the sketch. The sketch is cancelled, and the
    // dialog must stay open without a message.
    skizzeOk = false;
    EXPECT_FALSE(Ausfuehren({}, true));
    EXPECT_EQ(skizzen, 1);
    EXPECT_EQ(titel_, QStringList{QString()});
    EXPECT_TRUE(meldungen.isEmpty());
    // A sketch confirmed without an allowance still keeps it open, silently.
    skizzeOk = true;
    // The size is now there but the allowance is not. The lack is told in the warning label, not
    // in a message box.
    skizze = [](TLKSkizzenWerte& w) {
        w.ListenB = 1.0;
        w.ListenL = 1.5;
    };
    EXPECT_FALSE(Ausfuehren({}, true));
    EXPECT_EQ(form.lbWarnung->text(), QStringLiteral("Zuschlag je Seite fehlt - bitte in der Skizze eintragen (Pflichtmaß)."));
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Lichtkuppeldialog, TheSummaryNamesListSizeAllowanceAndOuterSize)
{
    skizze = [](TLKSkizzenWerte& w) {
        w.ListenB = 1.0;
        w.ListenL = 1.5;
        // Only the allowance of kind a is given, as that is the kind in use. It counts on both
        // sides: 100 + 2 x 5 = 110 cm and 150 + 2 x 5 = 160 cm.
        w.Zuschlag[0] = {0.05, 2};
    };
    QString summe;
    std::unique_ptr<TLichtkuppel> k = Ausfuehren([&] {
        ASSERT_TRUE(form.OpenSketch());
        summe = form.lbZusammenfassung->text();
    });
    ASSERT_TRUE(k);
    EXPECT_EQ(skizzen, 1); // confirmed and complete: OK closes at once
    EXPECT_EQ(summe, QStringLiteral("Listenmaß der Größe: 100 × 150 cm; Zuschlag je Seite (Einbauart a): 50 mm "
                                    "(Anwender); Außenmaß = Aussparung: 110 × 160 cm; Wandhöhe über der Plattenlage "
                                    "100 mm, Dachneigung 20°."));
    EXPECT_EQ(k->Form, 0);
    EXPECT_DOUBLE_EQ(k->Width, 1.0);
    EXPECT_DOUBLE_EQ(k->Length, 1.5);
    EXPECT_EQ(k->Mounting, 0);
    EXPECT_EQ(k->SizeBasis, 1);
    EXPECT_EQ(k->AllowanceSource, 2);
    EXPECT_DOUBLE_EQ(k->Allowance, 0.05);
    EXPECT_TRUE(k->CatalogId.isEmpty());
}

TEST_F(Lichtkuppeldialog, CurbHeightAndRotationMustBeNumbersOrEmpty)
{
    // The sketch delivers everything it is asked for, so only the two number fields can make OK
    // fail.
    skizze = Rechteckig;
    const QString text = QStringLiteral("Bitte bei der Kranzhöhe und der Drehung Zahlen eingeben oder das Feld leer lassen.");
    struct Fall {
        const char *kranz, *drehung;
        bool abgelehnt;
        // The expected part values are in metres and degrees: "12,5" cm becomes 0.125. A negative
        // rotation is accepted, a negative curb height is not, and empty fields give 0.
        double hoehe, winkel;
    } faelle[] = {{"-5", "0", true, 0, 0}, {"abc", "", true, 0, 0}, {"", "x", true, 0, 0},
                  {"12,5", "-10", false, 0.125, -10}, {"", "", false, 0, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.kranz);
        meldungen.clear();
        std::unique_ptr<TLichtkuppel> k = Ausfuehren(
            [&] {
                form.edKranzhoehe->setText(QString::fromUtf8(f.kranz));
                form.edDrehung->setText(QString::fromUtf8(f.drehung));
            },
            f.abgelehnt);
        // A refused row gives exactly one message, even though the dialog is then cancelled; an
        // accepted row gives none.
        EXPECT_EQ(meldungen, f.abgelehnt ? QStringList{text} : QStringList{});
        ASSERT_EQ(bool(k), !f.abgelehnt);
        if (k) {
            EXPECT_DOUBLE_EQ(k->CurbHeight, f.hoehe);
            EXPECT_DOUBLE_EQ(k->Angle, f.winkel);
        }
    }
}

TEST_F(Lichtkuppeldialog, EachMountingKindGivesOnlyItsOwnValues)
{
    // Rechteckig fills flange and plank values for every kind. A 0 in the part therefore means
    // that the kind left them out, not that they were never entered.
    skizze = Rechteckig;
    struct Fall {
        int art;
        double flansch, bohlenbreite, bohlenhoehe;
        int flanschQuelle, bohleQuelle;
    } faelle[] = {{0, 0, 0, 0, 0, 0}, {1, 0.08, 0, 0, 2, 0}, {2, 0, 0.1, 0.06, 0, 2}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        std::unique_ptr<TLichtkuppel> k = Ausfuehren([&] {
            Waehle(form.cbEinbauart, f.art);
            Waehle(form.cbStatus, 3);
            Waehle(form.cbRWA, 2);
        });
        ASSERT_TRUE(k);
        EXPECT_EQ(k->Mounting, f.art);
        EXPECT_DOUBLE_EQ(k->Flange, f.flansch);
        EXPECT_EQ(k->FlangeSource, f.flanschQuelle);
        EXPECT_DOUBLE_EQ(k->PlankWidth, f.bohlenbreite);
        EXPECT_DOUBLE_EQ(k->PlankHeight, f.bohlenhoehe);
        EXPECT_EQ(k->PlankWidthSource, f.bohleQuelle);
        EXPECT_EQ(k->Status, fsZuKlaeren);
        EXPECT_EQ(k->SmokeVent, 2);
    }
    // Round: the diameter, no length.
    std::unique_ptr<TLichtkuppel> k = Ausfuehren([&] { Waehle(form.cbForm, 1); });
    ASSERT_TRUE(k);
    EXPECT_EQ(k->Form, 1);
    // The light has one measure, so the sketch's ListenB of 1.0 becomes the diameter.
    EXPECT_DOUBLE_EQ(k->Diameter, 1.0);
}

TEST_F(Lichtkuppeldialog, AnotherSeriesKeepsTheSizeButTakesItsAllowancesAndWantsTheSketchAgain)
{
    TempFolder dir;
    QList<QByteArray> kopf;
    for (const char* n : LKPflichtspaltenNamen)
        kopf << n;
    kopf << "Aussparung_Zuschlag_a_mm";
    // Builds one line of the list with "x" in the columns that do not matter here. The 27 has to
    // match the number of required columns, or the appended allowance would not stand under its
    // header.
    auto zeile = [](const char* art, const char* id, const char* serie, const char* zuschlag) {
        QList<QByteArray> f;
        for (int i = 0; i < 27; ++i)
            f << "x";
        f[0] = art;
        f[1] = id;
        f[3] = "Nordlicht";
        f[4] = serie;
        f << zuschlag;
        return f.join(';');
    };
    WriteFileBytes(dir.file(QStringLiteral("liste.csv")),
                   kopf.join(';') + "\n" + zeile("LICHTKUPPEL", "LK100", "Kuppel A", "60") + "\n" +
                       zeile("FLACHDACHFENSTER", "FF200", "Fenster B", "40") + "\n");
    form.Herstellerliste = dir.file(QStringLiteral("liste.csv"));
    // Enters only the size, so an allowance in the part can only have come from the chosen series.
    skizze = [](TLKSkizzenWerte& w) {
        w.ListenB = 1.2;
        w.ListenL = 1.2;
    };
    std::unique_ptr<TLichtkuppel> k = Ausfuehren([&] {
        // Two series plus the entry for values by hand.
        ASSERT_EQ(form.cbSerie->count(), 3);
        EXPECT_EQ(form.cbSerie->itemText(0), QStringLiteral("(ohne Herstellerliste - Werte von Hand)"));
        EXPECT_EQ(form.cbSerie->itemText(2), QStringLiteral("FF200 - Fenster B (Nordlicht)"));
        Waehle(form.cbSerie, 1);
        // The list gives 60 mm, held as 0.06 m with origin 1, which sets it apart from a user's
        // entry with origin 2.
        EXPECT_DOUBLE_EQ(form.Werte().Zuschlag[0].Wert, 0.06);
        EXPECT_EQ(form.Werte().Zuschlag[0].Herkunft, 1);
        ASSERT_TRUE(form.OpenSketch());
        EXPECT_TRUE(form.SkizzeBestaetigt());
        Waehle(form.cbSerie, 2);
        // The new series brings another allowance, 40 mm instead of 60, so the earlier
        // confirmation no longer covers what is shown.
        EXPECT_FALSE(form.SkizzeBestaetigt());
        EXPECT_DOUBLE_EQ(form.Werte().ListenB, 1.2);
        EXPECT_DOUBLE_EQ(form.Werte().Zuschlag[0].Wert, 0.04);
    });
    ASSERT_TRUE(k);
    // Once from the explicit call and once from OK, because changing the series withdrew the
    // confirmation. The second title names the new series.
    EXPECT_EQ(skizzen, 2);
    EXPECT_EQ(titel_.value(1), QStringLiteral("FF200 - Fenster B (Nordlicht)"));
    EXPECT_EQ(k->CatalogId, QStringLiteral("FF200"));
    EXPECT_EQ(k->Product, QStringLiteral("Fenster B"));
    EXPECT_EQ(k->Kind, 2);
    EXPECT_EQ(k->AllowanceSource, 1);
    EXPECT_DOUBLE_EQ(k->Allowance, 0.04);
    EXPECT_DOUBLE_EQ(k->Width, 1.2);
}

TEST_F(Lichtkuppeldialog, AMakerListThatCannotBeReadLeavesOnlyTheHandEntrySilently)
{
    TempFolder dir;
    form.Herstellerliste = dir.path(); // a folder, no file
    // With no size entered OK opens the sketch; cancelling it keeps the dialog open, so the list
    // of series is all that is looked at here.
    skizzeOk = false;
    EXPECT_FALSE(Ausfuehren([&] {
        ASSERT_EQ(form.cbSerie->count(), 1);
        EXPECT_EQ(form.cbSerie->itemText(0), QStringLiteral("(ohne Herstellerliste - Werte von Hand)"));
    }, true));
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_TRUE(form.Serien().empty());
}
