#pragma once
// The message handler of the user interface: the model's messages and
// questions (`JournalShowMessage`, `JournalMessageDlg`, `JournalInputQuery`)
// as Qt message boxes and input dialogs.

#include "foundation/Journal.h"

class QMessageBox;

// Installs the dialogs as the message handler; returns the handler that was
// installed before. The program calls it at start, after the application
// object exists.
MessageHandler InstallJournalDialogs();

// The German caption of a button of the set.
QString MessageButtonCaption(TMsgDlgBtn button);
// The dialog that `JournalMessageDlg` shows, not yet executed: German
// buttons, the default button focused, Escape on the cancel
// button. The caller owns it.
QMessageBox* CreateMessageDialog(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);
