#pragma once
// The message handler of the user interface: the model's messages and
// questions as Qt message boxes and input dialogs.

void InstallJournalDialogs();
