// The message and input dialogs of the model's questions on the screen:
// their line breaks and their size.
#include "WidgetTestSupport.h"
#include "foundation/Journal.h"
#include "foundation/ui/JournalDialogs.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The question the building names ask after the intersection, with a name
// of 51 characters.
const QString LangeFrage = QStringLiteral(
    "Der Gebäudename hat nach dem Verschneiden 51 Zeichen:\rFreier Grundriß - Lichtband - Dachfenster Lukra 5/7"
    " und noch mehr Text, der eine Zeile weit über den Bildschirm hinaus verlängert, damit sie umbrechen muss"
    "\r\rIm Aufmaß-Ausdruck wird ein zu langer Name vor der qm-Angabe abgeschnitten.\rBitte gib einen kürzeren "
    "Namen ein:");

// Where the dialog lies and what its label shows, once it is on the screen.
struct Befund {
    QRect rahmen, schirm;
    QString text;
};

Befund Vermessen(QWidget* dialog)
{
    QApplication::processEvents();
    Befund b;
    b.rahmen = dialog->frameGeometry();
    b.schirm = dialog->screen()->availableGeometry();
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->text().contains(QStringLiteral("Gebäudename")))
            b.text = l->text();
    return b;
}

} // namespace

TEST(Meldungsfenster, LongTextsBreakAtTheirLinesAndTheDialogsFitTheScreen)
{
    const MessageHandler alt = InstallJournalDialogs();
    const struct Fall {
        const char* was;
        std::function<void()> zeigen;
    } faelle[] = {
        {"input query", [] {
             QString antwort = QStringLiteral("Freier Grundriß");
             JournalInputQuery(QStringLiteral("Gebäudename zu lang"), LangeFrage, antwort);
         }},
        {"message", [] { JournalMessageDlg(LangeFrage, TMsgDlgType::mtWarning, mbOK); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Befund befund;
        const ModalAnswer antwort([&](QWidget* dialog) {
            befund = Vermessen(dialog);
            dialog->close();
        });
        f.zeigen();
        ASSERT_TRUE(antwort.Shown());
        EXPECT_TRUE(befund.schirm.contains(befund.rahmen)) << befund.rahmen.x() << "," << befund.rahmen.y() << " "
                                                           << befund.rahmen.width() << "x" << befund.rahmen.height();
        EXPECT_FALSE(befund.text.contains(QLatin1Char('\r')));
        EXPECT_TRUE(befund.text.contains(QStringLiteral("51 Zeichen:\nFreier Grundriß")));
    }
    SetMessageHandler(alt);
}

// A short prompt keeps its one line: the dialog is as wide as it needs.
TEST(Meldungsfenster, AShortPromptIsNotWrapped)
{
    const MessageHandler alt = InstallJournalDialogs();
    bool umgebrochen = true;
    const ModalAnswer antwort([&](QWidget* dialog) {
        QApplication::processEvents();
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (l->text().startsWith(QStringLiteral("Bitte gewünschten")))
                umgebrochen = l->wordWrap();
        dialog->close();
    });
    QString wert = QStringLiteral("1");
    JournalInputQuery(QStringLiteral("Zeichnungsausdruck"), QStringLiteral("Bitte gewünschten Maßstab angeben 1:??"), wert);
    SetMessageHandler(alt);
    ASSERT_TRUE(antwort.Shown());
    EXPECT_FALSE(umgebrochen);
}
