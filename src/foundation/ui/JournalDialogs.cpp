#include "foundation/ui/JournalDialogs.h"

#include "foundation/Journal.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {

QMessageBox::Icon IconOf(TMsgDlgType type)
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

struct ButtonMap {
    TMsgDlgBtn bit;
    QMessageBox::StandardButton button;
};

const ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes}, {mbNo, QMessageBox::No}, {mbOK, QMessageBox::Ok},
    {mbCancel, QMessageBox::Cancel}, {mbAbort, QMessageBox::Abort}, {mbRetry, QMessageBox::Retry},
    {mbIgnore, QMessageBox::Ignore}, {mbAll, QMessageBox::YesToAll}, {mbNoToAll, QMessageBox::NoToAll},
    {mbYesToAll, QMessageBox::YesToAll}, {mbHelp, QMessageBox::Help}, {mbClose, QMessageBox::Close},
};

QWidget* Parent()
{
    return QApplication::activeWindow();
}

} // namespace

void InstallJournalDialogs()
{
    MessageHandler h;
    h.showMessage = [](const QString& text) {
        QMessageBox::information(Parent(), QApplication::applicationDisplayName(), text);
    };
    h.messageDlg = [](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
        QMessageBox box(IconOf(type), QApplication::applicationDisplayName(), text, QMessageBox::NoButton, Parent());
        for (const ButtonMap& b : kButtons)
            if ((buttons & b.bit) && !box.button(b.button))
                box.addButton(b.button);
        const int answer = box.exec();
        for (const ButtonMap& b : kButtons)
            if (answer == b.button && (buttons & b.bit))
                return ModalResultOf(b.bit);
        return (buttons & mbCancel) ? mrCancel : DefaultAnswer(buttons);
    };
    h.inputQuery = [](const QString& caption, const QString& prompt, QString& value) {
        bool ok = false;
        const QString text = QInputDialog::getText(Parent(), caption, prompt, QLineEdit::Normal, value, &ok);
        if (ok)
            value = text;
        return ok;
    };
    SetMessageHandler(h);
}
