#pragma once
// The message boxes of the model. Model code asks the user only through
// these calls; the user interface installs Qt dialogs, headless runs log the
// text and answer the default button, tests install a recorder.

#include <QString>
#include <functional>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Button bits, in the Pascal order of TMsgDlgBtn.
enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0, mbNo = 1u << 1, mbOK = 1u << 2, mbCancel = 1u << 3, mbAbort = 1u << 4,
    mbRetry = 1u << 5, mbIgnore = 1u << 6, mbAll = 1u << 7, mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9, mbHelp = 1u << 10, mbClose = 1u << 11,
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
// No button: with it "Nein" is the default answer, for a question whose
// "Ja" loses something.
constexpr TMsgDlgButtons mbNeinVorgabe = 1u << 16;

// Modal results, with the Pascal values.
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5,
    mrYes = 6, mrNo = 7, mrAll = 8, mrNoToAll = 9, mrYesToAll = 10, mrClose = 11,
};

TModalResult ModalResultOf(TMsgDlgBtn button);
// The button a dialog without a user answers with: OK, else Yes (No with
// mbNeinVorgabe), else the first button of the set in Pascal order.
TModalResult DefaultAnswer(TMsgDlgButtons buttons);

struct MessageHandler {
    std::function<void(const QString& text)> showMessage;
    std::function<TModalResult(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)> messageDlg;
    // A single-line input; false when the user cancels.
    std::function<bool(const QString& caption, const QString& prompt, QString& value)> inputQuery;
};

// Installs a handler; parts left empty fall back to the headless default.
// Returns the handler that was installed before.
MessageHandler SetMessageHandler(const MessageHandler& handler);
void ResetMessageHandler();

void JournalShowMessage(const QString& text);
TModalResult JournalMessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
bool JournalInputQuery(const QString& caption, const QString& prompt, QString& value);
