/*
 * Routes messages, questions and text inputs to one process-wide set of callbacks. Where the
 * callback for a call is empty, the text goes to the log and the caller gets an answer worked out
 * without a user. Each callback is tested on its own, so a partly filled handler serves some calls
 * and leaves the others to the log.
 */
#include "foundation/Journal.h"
#include "foundation/Logfile.h"

namespace {

MessageHandler& handler()
{
    static MessageHandler h;
    return h;
}

const char* typeName(TMsgDlgType t)
{
    switch (t) {
    case TMsgDlgType::mtWarning: return "Warnung";
    case TMsgDlgType::mtError: return "Fehler";
    case TMsgDlgType::mtInformation: return "Information";
    case TMsgDlgType::mtConfirmation: return "Bestaetigung";
    case TMsgDlgType::mtCustom: break;
    }
    return "Meldung";
}

} // namespace

TModalResult ModalResultOf(TMsgDlgBtn b)
{
    switch (b) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    case mbHelp: return mrNone;
    case mbClose: return mrClose;
    }
    return mrNone;
}

TModalResult DefaultAnswer(TMsgDlgButtons buttons)
{
    if (buttons & mbOK)
        return mrOk;
    if ((buttons & mbNeinVorgabe) && (buttons & mbNo))
        return mrNo;
    if (buttons & mbYes)
        return mrYes;
    // Walks from the lowest bit up: mbCancel | mbRetry is 8 + 32, so bit 8 is met first and gives
    // mrCancel. The bound mbClose keeps mbNeinVorgabe, which is no button, out of the walk; an
    // empty set falls through to mrOk.
    for (unsigned bit = 1; bit <= mbClose; bit <<= 1)
        if (buttons & bit)
            return ModalResultOf(TMsgDlgBtn(bit));
    return mrOk;
}

MessageHandler SetMessageHandler(const MessageHandler& h)
{
    MessageHandler old = handler();
    handler() = h;
    return old;
}

void ResetMessageHandler()
{
    handler() = MessageHandler();
}

void JournalShowMessage(const QString& text)
{
    if (handler().showMessage) {
        handler().showMessage(text);
        return;
    }
    WriteLog(QStringLiteral("Meldung: ") + text, 1);
}

TModalResult JournalMessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext)
{
    if (handler().messageDlg)
        return handler().messageDlg(text, type, buttons, helpContext);
    TModalResult answer = DefaultAnswer(buttons);
    // If the log cannot be written, WriteLog calls this function in turn; its own guard sends the
    // nested entry to stderr, which ends the recursion.
    WriteLog(QStringLiteral("%1: %2 (Antwort ohne Benutzer: %3)")
                 .arg(QLatin1String(typeName(type)), text)
                 .arg(int(answer)),
             type == TMsgDlgType::mtError ? 3 : 1);
    return answer;
}

bool JournalInputQuery(const QString& caption, const QString& prompt, QString& value)
{
    if (handler().inputQuery)
        return handler().inputQuery(caption, prompt, value);
    // The caller's value stays as it was, as after a cancel.
    WriteLog(QStringLiteral("Eingabe ohne Benutzer abgebrochen: %1 - %2").arg(caption, prompt), 1);
    return false;
}
