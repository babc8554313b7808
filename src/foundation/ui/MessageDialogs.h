#pragma once
// The Qt dialogs behind the model's message boxes and input query
// (`JournalShowMessage`, `JournalMessageDlg`, `JournalInputQuery`).

#include "foundation/Journal.h"

class QMessageBox;

// Installs the dialogs as the message handler; returns the handler that was
// installed before. The program calls it at start, after the application
// object exists.
MessageHandler InstallMessageDialogs();

// The German caption of a button of the set.
QString MessageButtonCaption(TMsgDlgBtn button);
// The dialog that `JournalMessageDlg` shows, not yet executed: German
// buttons, the default button focused, Escape on the cancel
// button. The caller owns it.
QMessageBox* CreateMessageDialog(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);
