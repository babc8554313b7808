/*
 * Supplies the modal Qt dialogs behind a MessageHandler: plain message, question and text input.
 * InstallJournalDialogs puts the three functions into a handler and hands it to SetMessageHandler.
 * A question is built by CreateMessageDialog, which stores each button's bit as a property on the
 * button; after the dialog closes, that bit is translated into the modal result, so the answer
 * does not depend on captions. Questions and inputs hold a FensterZurueck, which gives the
 * keyboard back to the earlier window at the end.
 */
#include "foundation/ui/JournalDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <memory>

namespace {

QString ApplicationCaption()
{
    const QString name = QApplication::applicationDisplayName();
    return name.isEmpty() ? QStringLiteral("Hubrin") : name;
}

QString TypeCaption(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return QStringLiteral("Warnung");
    case TMsgDlgType::mtError: return QStringLiteral("Fehler");
    case TMsgDlgType::mtInformation: return QStringLiteral("Information");
    case TMsgDlgType::mtConfirmation: return QStringLiteral("Bestätigen");
    case TMsgDlgType::mtCustom: break;
    }
    return ApplicationCaption();
}

QMessageBox::Icon TypeIcon(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

// Qt places the buttons by role in the platform's order, so the order in which they are added does
// not settle where they stand.
QMessageBox::ButtonRole ButtonRole(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes:
    case mbYesToAll:
    case mbAll: return QMessageBox::YesRole;
    case mbNo:
    case mbNoToAll: return QMessageBox::NoRole;
    case mbOK: return QMessageBox::AcceptRole;
    case mbCancel:
    case mbAbort:
    case mbClose: return QMessageBox::RejectRole;
    case mbHelp: return QMessageBox::HelpRole;
    default: return QMessageBox::ActionRole;
    }
}

// The button Escape and the window's close box stand for: Cancel, else No,
// else OK.
TMsgDlgBtn CancelButtonOf(TMsgDlgButtons buttons)
{
    if (buttons & mbCancel)
        return mbCancel;
    if (buttons & mbNo)
        return mbNo;
    // Returned even if the set has no OK. The loop in CreateMessageDialog then meets no such
    // button, sets no escape button, and Qt's own choice applies.
    return mbOK;
}

constexpr char kButtonProperty[] = "msgDlgBtn";

// The model's texts break their lines with "\r" (and "\r\n"); a label
// breaks only at "\n".
QString MitZeilenumbruechen(QString text)
{
    // The pair has to go first: replacing single "\r" at once would turn "a\r\nb" into two line
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A dialog no wider than the screen's free area, wholly on it.
void AufDenSchirm(QDialog& dialog)
{
    QScreen* schirm = dialog.screen();
    if (!schirm)
        return;
    const QRect frei = schirm->availableGeometry();
    dialog.setMaximumWidth(frei.width() * 9 / 10);
    // Sizes the dialog under the new maximum width before its rectangle is read for the placement.
    dialog.adjustSize();
    QRect r = dialog.frameGeometry();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires; a dialog wider than the area thus starts at its left edge. The + 1 is there
    // because right() is the last pixel: in an area from 0 to 1919 a dialog 500 wide may start at
    // 1420 at most.
    r.moveLeft(std::clamp(r.left(), frei.left(), std::max(frei.left(), frei.right() - r.width() + 1)));
    r.moveTop(std::clamp(r.top(), frei.top(), std::max(frei.top(), frei.bottom() - r.height() + 1)));
    dialog.move(r.topLeft());
}

// While it lives a dialog may take the keyboard; at its end the window that
// had it is active again, so that the field the roofer tabbed into is
// entered and left as every other (without a window manager nothing else
// gives the keyboard back).
class FensterZurueck {
public:
    FensterZurueck() : m_fenster(QApplication::activeWindow()) {}
    ~FensterZurueck()
    {
        if (m_fenster && m_fenster->isVisible() && QApplication::activeWindow() != m_fenster)
            m_fenster->activateWindow();
    }
    FensterZurueck(const FensterZurueck&) = delete;
    FensterZurueck& operator=(const FensterZurueck&) = delete;

private:
    // Becomes null if the window is destroyed while the dialog runs, and the destructor then does
    // nothing.
    QPointer<QWidget> m_fenster;
};

TModalResult ShowMessageDialog(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    // Declared before the box and so destroyed after it: the earlier window is activated once the
    // dialog is gone.
    const FensterZurueck zurueck;
    std::unique_ptr<QMessageBox> box(CreateMessageDialog(text, type, buttons));
    box->exec();
    // With no clicked button recorded, the escape button gives the answer, and without that one
    // the result is mrCancel.
    QAbstractButton* clicked = box->clickedButton();
    if (!clicked)
        clicked = box->escapeButton();
    if (!clicked)
        return mrCancel;
    return ModalResultOf(TMsgDlgBtn(clicked->property(kButtonProperty).toUInt()));
}

void ShowPlainMessage(const QString& text)
{
    ShowMessageDialog(text, TMsgDlgType::mtCustom, mbOK, 0);
}

bool ShowInputQuery(const QString& caption, const QString& prompt, QString& value)
{
    const FensterZurueck zurueck;
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(caption);
    // The text must be set before the labels are searched and measured below.
    dialog.setLabelText(MitZeilenumbruechen(prompt));
    // A line too long for the screen wraps inside it instead of widening the
    // dialog past it; a short prompt keeps its lines.
    if (QScreen* schirm = dialog.screen()) {
        // On an area 1920 wide this is 1728 - 80 = 1648.
        const int grenze = schirm->availableGeometry().width() * 9 / 10 - 80;
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            // Measured line by line, since the label breaks at "\n" and its width follows from the
            // longest line.
            int breitest = 0;
            for (const QString& zeile : label->text().split(QLatin1Char('\n')))
                breitest = std::max(breitest, label->fontMetrics().horizontalAdvance(zeile));
            if (breitest > grenze) {
                label->setWordWrap(true);
                // Without a minimum width a wrapping label may ask for much less room than the
                // limit allows.
                label->setMinimumWidth(grenze);
            }
        }
    }
    AufDenSchirm(dialog);
    dialog.setTextValue(value);
    dialog.setOkButtonText(MessageButtonCaption(mbOK));
    dialog.setCancelButtonText(MessageButtonCaption(mbCancel));
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached on OK alone; after a cancel the caller's value is unchanged.
    value = dialog.textValue();
    return true;
}

} // namespace

QString MessageButtonCaption(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return QStringLiteral("&Ja");
    case mbNo: return QStringLiteral("&Nein");
    case mbOK: return QStringLiteral("OK");
    case mbCancel: return QStringLiteral("Abbrechen");
    case mbAbort: return QStringLiteral("&Abbrechen");
    case mbRetry: return QStringLiteral("&Wiederholen");
    case mbIgnore: return QStringLiteral("&Ignorieren");
    case mbAll: return QStringLiteral("A&lle");
    case mbNoToAll: return QStringLiteral("N&ein für alle");
    case mbYesToAll: return QStringLiteral("Ja für a&lle");
    case mbHelp: return QStringLiteral("&Hilfe");
    case mbClose: return QStringLiteral("&Schließen");
    }
    return QString();
}

QMessageBox* CreateMessageDialog(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons)
{
    // The mask covers each bit up to and including mbClose; a highest bit of 8 would give 15. A
    // set with none of these bits would leave a dialog without buttons, so it becomes OK. This
    // mask and the loop below both take mbClose as the highest button, so a new button above it
    // would need both changed.
    if ((buttons & ((mbClose << 1) - 1)) == 0)
        buttons = mbOK;
    auto* box = new QMessageBox(TypeIcon(type), TypeCaption(type), MitZeilenumbruechen(text), QMessageBox::NoButton,
                                QApplication::activeWindow());
    const TModalResult defaultResult = DefaultAnswer(buttons);
    const TMsgDlgBtn cancel = CancelButtonOf(buttons);
    QPushButton* defaultButton = nullptr;
    for (unsigned bit = 1; bit <= mbClose; bit <<= 1) {
        if (!(buttons & bit))
            continue;
        const TMsgDlgBtn b = TMsgDlgBtn(bit);
        QPushButton* button = box->addButton(MessageButtonCaption(b), ButtonRole(b));
        // ShowMessageDialog reads this bit back to find the result.
        button->setProperty(kButtonProperty, bit);
        // Several buttons may map to the same result; the one with the lowest bit becomes the
        // default.
        if (!defaultButton && ModalResultOf(b) == defaultResult)
            defaultButton = button;
        if (b == cancel)
            box->setEscapeButton(button);
    }
    if (defaultButton) {
        box->setDefaultButton(defaultButton);
        defaultButton->setFocus();
    }
    return box;
}

MessageHandler InstallJournalDialogs()
{
    MessageHandler dialogs;
    dialogs.showMessage = ShowPlainMessage;
    dialogs.messageDlg = ShowMessageDialog;
    dialogs.inputQuery = ShowInputQuery;
    return SetMessageHandler(dialogs);
}
