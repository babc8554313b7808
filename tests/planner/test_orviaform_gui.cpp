// The host window of the roof-window assistant and the pick dialog.

#include "PlanerTestSupport.h"

#include "foundation/Journal.h"
#include "foundation/SysUtils.h"
#include "planner/ui/OrviaU.h"
#include "planner/ui/PickObjectU.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QKeyEvent>
#include <QTimer>

namespace {

// Only the press is sent, no release. sendEvent runs the handlers before it returns and leaves the
// event with the caller, so druck may live on the stack and a test can check the effect on its
// next line.
void Taste(QWidget* ziel, int taste)
{
    QKeyEvent druck(QEvent::KeyPress, taste, Qt::NoModifier);
    QApplication::sendEvent(ziel, &druck);
}

// Message boxes go into meldungen instead of waiting for a click, so tests can drive the windows
// without a user. The handler and PickObjektHook are global, so TearDown clears both for the next
// test.
class OrviaFormGui : public ::testing::Test {
protected:
    QStringList meldungen;
    void SetUp() override
    {
        MessageHandler h;
        h.messageDlg = [this](const QString& text, TMsgDlgType, TMsgDlgButtons, int) {
            meldungen << text;
            // Each box counts as answered with OK, whatever buttons it offered.
            return mrOk;
        };
        SetMessageHandler(h);
    }
    void TearDown() override
    {
        ResetMessageHandler();
        PickObjektHook = nullptr;
    }
};

TEST_F(OrviaFormGui, JederWegDesSchliessensUebergibtDiePlanung)
{
    TOrviaForm form;
    int uebergaben = 0;
    form.Uebergabe = [&] { ++uebergaben; };
    form.show();
    form.TOrviaFrame1BitBtn4Click(); // "Artikel ins Projekt übernehmen"
    EXPECT_EQ(uebergaben, 1);
    EXPECT_FALSE(form.isVisible());

    form.show();
    // close() reports whether the close event was accepted, so true means the handover did not
    // stop it.
    EXPECT_TRUE(form.close()); // the close box
    EXPECT_EQ(uebergaben, 2);
    form.show();
    Taste(&form, Qt::Key_Escape);
    EXPECT_EQ(uebergaben, 3);
    EXPECT_FALSE(form.isVisible());
}

TEST_F(OrviaFormGui, EineFehlgeschlageneUebergabeHaeltDasFensterOffen)
{
    TOrviaForm form;
    bool scheitert = true;
    // The form has to catch this exception while it closes: the text turns up in meldungen,
    // close() returns false and the window stays visible.
    form.Uebergabe = [&] {
        if (scheitert)
            throw Exception(QStringLiteral("Kein Eindeckrahmen gefunden"));
    };
    form.show();
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Kein Eindeckrahmen gefunden")});
    scheitert = false; // the user can close again
    EXPECT_TRUE(form.close());
    EXPECT_FALSE(form.isVisible());
}

TEST_F(OrviaFormGui, EnterInJedemFeldFuehrtZumNaechstenSchritt)
{
    TOrviaForm form;
    auto* feld = new QLineEdit(&form);
    int schritte = 0, uebergaben = 0;
    form.NaechsterSchritt = [&] { ++schritte; };
    form.Uebergabe = [&] { ++uebergaben; };
    form.show();
    Taste(feld, Qt::Key_Return);
    Taste(feld, Qt::Key_Enter);
    EXPECT_EQ(schritte, 2);
    EXPECT_EQ(uebergaben, 0);
    EXPECT_TRUE(form.isVisible());
    QLineEdit fremd; // another window's Enter is not the assistant's
    fremd.show();
    Taste(&fremd, Qt::Key_Return);
    EXPECT_EQ(schritte, 2);
    // uebergaben is declared after form and so is destroyed first; clearing the callback leaves
    // form without a reference to it.
    form.Uebergabe = nullptr;
}

TEST_F(OrviaFormGui, PickObjektGibtDieWahlOderNichts)
{
    const QStringList items{QStringLiteral("Dachfläche 1"), QStringLiteral("Dachfläche 2")};
    PickObjektHook = [](TPickObjektForm& f) {
        EXPECT_EQ(f.ListBox1->currentRow(), 0);
        // A zero timer fires when an event loop next runs, so the dialog is dismissed after the
        // hook has returned, not from inside it.
        QTimer::singleShot(0, &f, [&f] { f.reject(); });
    };
    // QString treats null and empty as equal, so either one counts as "nothing chosen" here.
    EXPECT_EQ(PickObjekt(QStringLiteral("Dachfläche"), QStringLiteral("Bitte wähle die Dachfläche"), items), QString());
    PickObjektHook = [](TPickObjektForm& f) {
        f.ListBox1->setCurrentRow(1);
        QTimer::singleShot(0, &f, [&f] { f.accept(); });
    };
    EXPECT_EQ(PickObjekt(QStringLiteral("Dachfläche"), QStringLiteral("Bitte wähle die Dachfläche"), items),
              QStringLiteral("Dachfläche 2"));
}

} // namespace

#include "planner/ui/FensterWaehlenU.h"

namespace {

TEST_F(OrviaFormGui, FehlendeArtikelgruppeMeldetUndZeigtNichts)
{
    TFensterWaehlenForm form;
    bool gezeigt = false;
    TFensterWaehlenForm::Zeigen = [&](TFensterWaehlenForm&) {
        gezeigt = true;
        return int(QDialog::Accepted);
    };
    EXPECT_FALSE(form.Execute(TGUID{}));
    // Zeigen is static and its lambda refers to the local gezeigt, so it is cleared before the
    // test ends.
    TFensterWaehlenForm::Zeigen = nullptr;
    EXPECT_FALSE(gezeigt);
    // The size is asserted first because the next line reads element 0.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Die Artikelgruppe der Fenster kann nicht gefunden werden. ")));
}

} // namespace
