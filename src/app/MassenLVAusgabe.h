#pragma once
// The LV outputs of the main window: the output mask and the template PDF
// outputs of the LV, the time list and the material list, the letterhead
// editor, the hand-over to the calculation program, and the menu items of
// commands that do not exist here.

#include "lv/LVProjektDaten.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TMassen;

// A choice from a list (tests answer it): caption, prompt, items; -1 cancels.
extern std::function<int(QWidget*, const QString& caption, const QString& prompt, const QStringList& items)>
    LVAuswahlHook;
// The save dialog of the PDF: title, proposed file, filter in Qt's form; empty cancels.
extern std::function<QString(QWidget*, const QString& titel, const QString& vorschlag, const QString& filter)>
    PdfSpeichernDialogHook;
extern std::function<void()> BriefkopfEditorHook;

// The menu items, the LV buttons and the letterhead item; once per window.
void LVAusgabeBefehleEinrichten(TMassen& form);
void AusgabeClick(TMassen& form);
void VorlagenPdfAusgabe(TMassen& form, TLVFormTyp formTyp, const QString& prompt);
void MaterialundZeitlisten2Click(TMassen& form);
void Materiallisten2Click(TMassen& form);
void SpeedButton66Click(TMassen& form);
