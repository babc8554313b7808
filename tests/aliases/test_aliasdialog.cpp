// The management dialog of a roof location's aliases and the input box,
// driven under the offscreen platform.
#include "cad/CadTestSupport.h"

#include "cad/dachortaliase.h"
#include "cad/ui/DachortAliasVerwaltenU.h"
#include "foundation/ui/JournalDialogs.h"
#include "widgets/WidgetTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

using namespace cadtest;

namespace {

// Runs the alias dialogs with scripted answers. The hooks are global, so each test installs them
// anew and clears them at the end; gefragt collects what the input box was asked.
class AliasDialog : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        InstallDachortAliasDialoge();
    }
    void TearDown() override
    {
        // The hook set by antworte captures this fixture and must not outlive it.
        AliasInputQueryHook = nullptr;
        DachortAliasVerwaltenHook = nullptr;
        CadFixture::TearDown();
    }
    // Reads the rows as displayed, so the tests also cover how name and plural are joined.
    static QStringList zeilen(const TDachortAliasVerwaltenForm& form)
    {
        QStringList out;
        for (int i = 0; i < form.Liste->count(); ++i)
            out << form.Liste->item(i)->text();
        return out;
    }
    static void klick(TDachortAliasVerwaltenForm& form, const char* name)
    {
        auto* button = form.findChild<QPushButton*>(QLatin1String(name));
        // ASSERT_NE leaves just this helper: a missing button is reported under its name, and the
        // test then carries on.
        ASSERT_NE(button, nullptr) << name;
        button->click();
    }
    // The input box answers with these texts, or is cancelled.
    void antworte(const QStringList& werte, bool ok = true)
    {
        AliasInputQueryHook = [this, werte, ok](const QString& caption, const QStringList&, QStringList& values) {
            // Records the caption and the values offered before they are overwritten. Two empty
            // values give "|" after the caption, and an alias "Rinne" without a plural gives
            // "Rinne|".
            gefragt << caption + ": " + values.join('|');
            // The values are replaced even when ok is false, so a caller that ignores the
            // cancellation would be noticed.
            values = werte;
            return ok;
        };
    }
    const QString traufe = GetDachortKey({htDachkanten, ktTraufe});
    FixtureProjekt projekt;
    QStringList gefragt;
};

TEST_F(AliasDialog, LayoutAndStartState)
{
    TDachortAliasVerwaltenForm form(traufe, "Traufe");
    EXPECT_EQ(form.windowTitle(), "Aliase verwalten - Traufe");
    EXPECT_EQ(form.size(), QSize(480, 260));
    EXPECT_EQ(form.Liste->geometry(), QRect(10, 30, 280, 220));
    EXPECT_EQ(form.StandardLabel->text(), "Standard: Traufe (Original)");
    auto* schliessen = form.findChild<TBitBtn*>("SchliessenButton");
    ASSERT_NE(schliessen, nullptr);
    EXPECT_EQ(schliessen->text(), "Schließen");
    EXPECT_EQ(schliessen->ModalResult(), mrOk);
    // One button answers both Escape and Enter, and either way the result is mrOk.
    EXPECT_TRUE(schliessen->Cancel());
    EXPECT_TRUE(schliessen->isDefault());
    EXPECT_EQ(form.findChild<QPushButton*>("OriginalButton")->geometry(), QRect(300, 166, 170, 28));
}

TEST_F(AliasDialog, AddRenameAndChooseADefault)
{
    TDachortAliasVerwaltenForm form(traufe, "Traufe");
    antworte({"Traufblech", "Traufbleche"});
    klick(form, "NeuButton");
    // The spaces and the empty plural are deliberate: the row must read "Rinne", trimmed and
    // without the "  /  " part.
    antworte({" Rinne ", ""});
    klick(form, "NeuButton");
    EXPECT_EQ(gefragt, QStringList({"Neuer Alias für \"Traufe\": |", "Neuer Alias für \"Traufe\": |"}));
    EXPECT_EQ(zeilen(form), QStringList({"Traufblech  /  Traufbleche", "Rinne"}));
    EXPECT_EQ(form.Liste->currentRow(), 0);
    EXPECT_EQ(form.StandardLabel->text(), "Standard: Traufe (Original)") << "adding chooses no default";

    // Row 1 is "Rinne", the second alias added; the buttons act on the selected row.
    form.Liste->setCurrentRow(1);
    klick(form, "StandardButton");
    EXPECT_EQ(form.StandardLabel->text(), "Standard: Rinne");
    // Checked outside the dialog as well: the display name used for the edge type must follow the
    // new default.
    EXPECT_EQ(GetKantentypAnzeigename(ktTraufe), "Rinne");

    antworte({"Rinneneinhang", "Rinneneinhänge"});
    klick(form, "UmbenennenButton");
    EXPECT_EQ(gefragt.last(), "Alias umbenennen: Rinne|");
    EXPECT_EQ(zeilen(form), QStringList({"Traufblech  /  Traufbleche", "Rinneneinhang  /  Rinneneinhänge"}));
    EXPECT_EQ(form.Liste->currentRow(), 1) << "the selection stays";
    EXPECT_EQ(form.StandardLabel->text(), "Standard: Rinneneinhang") << "the default was renamed too";
    EXPECT_EQ(GetKantentypAnzeigenamePlural(ktTraufe), "Rinneneinhänge");

    // The hook offers "x" and "y" but reports a cancellation, so neither may reach the alias.
    antworte({"x", "y"}, false);
    klick(form, "UmbenennenButton");
    EXPECT_EQ(GetAliasName(traufe, 1), "Rinneneinhang") << "cancelled";

    // Takes back the default without deleting aliases; the display name is the original again.
    klick(form, "OriginalButton");
    EXPECT_EQ(form.StandardLabel->text(), "Standard: Traufe (Original)");
    EXPECT_EQ(GetKantentypAnzeigename(ktTraufe), "Traufe");
}

TEST_F(AliasDialog, DeleteAsksFirst)
{
    // The aliases are created before the form, which shows them from the start.
    AddAlias(traufe, "Traufe", "Traufblech", "");
    AddAlias(traufe, "Traufe", "Rinne", "");
    SetStandardAlias(traufe, "Rinne");
    TDachortAliasVerwaltenForm form(traufe, "Traufe");
    form.Liste->setCurrentRow(1);
    // The recorder of the fixture answers in place of a message box. With mrNo both rows must
    // remain.
    boxes.answer = mrNo;
    klick(form, "LoeschenButton");
    EXPECT_EQ(boxes.messages, QStringList{"Alias \"Rinne\" löschen?"});
    EXPECT_EQ(boxes.types, QList<TMsgDlgType>{TMsgDlgType::mtConfirmation});
    EXPECT_EQ(zeilen(form).size(), 2);

    boxes.answer = mrYes;
    // "Rinne" was the default, so deleting it must also bring the label back to the original name.
    klick(form, "LoeschenButton");
    EXPECT_EQ(zeilen(form), QStringList{"Traufblech"});
    EXPECT_EQ(form.Liste->currentRow(), 0) << "the old row is gone: the first is selected";
    EXPECT_EQ(form.StandardLabel->text(), "Standard: Traufe (Original)");
}

// The program's own message dialogs: "Nein" keeps the alias.
TEST_F(AliasDialog, DeleteQuestionOfTheUserInterface)
{
    AddAlias(traufe, "Traufe", "Traufblech", "");
    AddAlias(traufe, "Traufe", "Rinne", "");
    TDachortAliasVerwaltenForm form(traufe, "Traufe");
    form.Liste->setCurrentRow(1);
    // Swaps the recorder for real message boxes. The previous handler is kept and put back below,
    // so the later checks and tests meet the recorder again.
    const MessageHandler recorder = InstallJournalDialogs();
    QString titel, text, fokus;
    QStringList knoepfe;
    // Has to be set up before the click: klick does not return until the box is closed, and this
    // function is what closes it.
    ModalAnswer nein([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        titel = box->windowTitle();
        text = box->text();
        for (QAbstractButton* b : box->buttons())
            knoepfe << b->text();
        // The focus is read before a button is pressed, while the box is still open.
        if (QWidget* f = box->focusWidget())
            if (auto* b = qobject_cast<QAbstractButton*>(f))
                fokus = b->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "&Nein")
                b->click();
    });
    klick(form, "LoeschenButton");
    SetMessageHandler(recorder);
    EXPECT_TRUE(nein.Shown());
    EXPECT_EQ(titel, "Bestätigen");
    EXPECT_EQ(text, "Alias \"Rinne\" löschen?");
    // The order of the buttons in a message box depends on the platform style; sorting makes the
    // comparison independent of it.
    knoepfe.sort();
    EXPECT_EQ(knoepfe, QStringList({"&Ja", "&Nein"}));
    EXPECT_EQ(fokus, "&Ja") << "the default button has the focus";
    EXPECT_EQ(zeilen(form), QStringList({"Traufblech", "Rinne"}));
    EXPECT_TRUE(boxes.messages.isEmpty()) << "the recorder was not asked";
}

// Escape, OK, the input query and the plain message of the same dialogs.
TEST_F(AliasDialog, MessageDialogsAnswerWithTheButtonPressed)
{
    const MessageHandler recorder = InstallJournalDialogs();
    struct Fall { TMsgDlgButtons knoepfe; const char* klick; TModalResult erwartet; };
    // An empty klick matches no button and leads to reject, as Escape does. The result then
    // depends on the buttons offered: mrCancel where there is a Cancel, mrNo for Yes and No alone.
    const Fall faelle[] = {
        {mbYesNoCancel, "", mrCancel}, // Escape
        {mbYesNo, "", mrNo},
        {mbOKCancel, "OK", mrOk},
        {mbAbort | mbRetry | mbIgnore, "&Wiederholen", mrRetry},
    };
    for (const Fall& f : faelle) {
        ModalAnswer antwort([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            for (QAbstractButton* b : box->buttons())
                if (b->text() == f.klick)
                    return b->click();
            box->reject();
        });
        EXPECT_EQ(JournalMessageDlg("Frage", TMsgDlgType::mtWarning, f.knoepfe), f.erwartet) << f.klick;
        EXPECT_TRUE(antwort.Shown());
    }
    {
        // Pressing the first button is enough here, as the message carries no choice to check.
        ModalAnswer ok([](QWidget* w) { qobject_cast<QMessageBox*>(w)->buttons().front()->click(); });
        JournalShowMessage("PDF-Ausgabe fehlgeschlagen");
        EXPECT_TRUE(ok.Shown());
    }
    {
        // Starts with a different text, so the check below shows that the typed one was written
        // back.
        QString wert = "alt";
        ModalAnswer eingabe([](QWidget* w) {
            auto* field = w->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            field->setText("neu");
            qobject_cast<QDialog*>(w)->accept();
        });
        EXPECT_TRUE(JournalInputQuery("Titel", "Name:", wert));
        EXPECT_EQ(wert, "neu");
    }
    SetMessageHandler(recorder);
}

TEST_F(AliasDialog, InputBoxOfTheUserInterface)
{
    // Used within the answering function alone, while the input box is open.
    TAliasEingabeForm* gezeigt = nullptr;
    QStringList werte{"alt", ""};
    ModalAnswer antwort([&](QWidget* w) {
        gezeigt = qobject_cast<TAliasEingabeForm*>(w);
        ASSERT_NE(gezeigt, nullptr);
        // Guards the two accesses below: field 0 is the name, field 1 the plural.
        ASSERT_EQ(gezeigt->Felder.size(), 2);
        gezeigt->Felder[0]->setText(" Hauptdach ");
        gezeigt->Felder[1]->setText("Hauptdächer");
        gezeigt->findChild<TBitBtn*>("OKButton")->click();
    });
    QString name = "alt", plural;
    EXPECT_TRUE(AliasInputQuery("Neuer Alias", name, plural));
    EXPECT_TRUE(antwort.Shown());
    // The spaces typed around the name are gone, so trimming happens on the way out of the real
    // input box.
    EXPECT_EQ(name, "Hauptdach");
    EXPECT_EQ(plural, "Hauptdächer");

    // After a cancellation the call returns false, and the name keeps the value from the first
    // round.
    ModalAnswer abbruch([](QWidget* w) { w->findChild<TBitBtn*>("CancelButton")->click(); });
    EXPECT_FALSE(AliasInputQuery("Neuer Alias", name, plural));
    EXPECT_EQ(name, "Hauptdach");
}

TEST_F(AliasDialog, MenuOpensTheDialogModally)
{
    AddAlias(traufe, "Traufe", "Traufblech", "");
    TMenuItem parent;
    QStringList verwaltet;
    BuildDachortAliasMenu(&parent, traufe, "Traufe", 0, nullptr,
                          [&](TDachortAliasMenuItem* s) { verwaltet << s->Dachort; });
    QString titel;
    QStringList liste;
    // Title and rows are copied out while the dialog is open, since the checks run after it has
    // closed.
    ModalAnswer schliessen([&](QWidget* w) {
        auto* form = qobject_cast<TDachortAliasVerwaltenForm*>(w);
        ASSERT_NE(form, nullptr);
        titel = form->windowTitle();
        liste = zeilen(*form);
        form->findChild<TBitBtn*>("SchliessenButton")->click();
    });
    // The last menu entry is the one that opens the management dialog; Click returns once the
    // function above has closed it.
    parent.Items(parent.Count() - 1)->Click();
    EXPECT_TRUE(schliessen.Shown());
    EXPECT_EQ(titel, "Aliase verwalten - Traufe");
    EXPECT_EQ(liste, QStringList{"Traufblech"});
    // The callback ran exactly once and was given the key of the roof location, not its display
    // name.
    EXPECT_EQ(verwaltet, QStringList{traufe});
}

} // namespace
