#pragma once
// The exchange commands of the "&Datei" menu: the view file of the current
// view and the house text export and import; and the LV for tender software
// (GAEB 90, GAEB XML) in the menu "A&usgabe / Export".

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

// The save dialog of the GAEB export, starting with a proposed file (tests
// answer it): title, proposal, filter in Qt's form; empty cancels.
extern std::function<QString(QWidget*, const QString& titel, const QString& vorschlag, const QString& filter)>
    GaebDateiDialogHook;

// Puts the three items before "&Beenden" and "GAEB DA83" and "GAEB X83" into
// the output menu; once per window.
void AustauschBefehleEinrichten(TMassen& form);

void AnsichtsdateiSpeichernClick(TMassen& form);
void HaustextExportierenClick(TMassen& form);
void HaustextImportierenClick(TMassen& form);
// GAEB 90 (".d83") when gaeb90, else GAEB DA XML 3.0 (".X83").
void GAEBDA831Click(TMassen& form, bool gaeb90);
