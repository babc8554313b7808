#pragma once
// The exchange commands of the "&Datei" menu: the view file of the current
// view and the house text export and import.

#include <QString>

#include <functional>

class QWidget;
class TMassen;

// The file dialog of these commands (tests answer it): save or open, title,
// filter in Qt's form; an empty answer cancels.
extern std::function<QString(QWidget*, bool speichern, const QString& titel, const QString& filter)>
    AustauschDateiDialogHook;

// Size of the picture the view-file command writes.
inline constexpr int AnsichtsdateiBreite = 200;
inline constexpr int AnsichtsdateiHoehe = 200;

// Puts the three items before "&Beenden"; once per window.
void AustauschBefehleEinrichten(TMassen& form);

void AnsichtsdateiSpeichernClick(TMassen& form);
void HaustextExportierenClick(TMassen& form);
void HaustextImportierenClick(TMassen& form);
