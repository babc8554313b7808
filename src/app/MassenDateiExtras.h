#pragma once
// What the file menu's extras ask of the rest of the program; tests
// replace the dialogs and the open command.

#include <QString>
#include <functional>
#include <memory>

class QWidget;
class TMassen;
struct TVorlage;

// Opens a project file as the open command does without a dialog (the
// modified-project question first).
extern std::function<void(TMassen& form, const QString& datei)> ProjektdateiOeffnenHook;
// The file dialog of "STL/OBJ-Vorlage laden"; empty when cancelled.
extern std::function<QString(QWidget* parent)> VorlageDateiDialogHook;
// Analysis, options dialog and import; none when the user cancelled.
extern std::function<std::unique_ptr<TVorlage>(const QString& datei, QWidget* parent)> VorlageLadenHook;

// "LIRBO_VORLAGE" is "an" (any case): the template commands are shown.
bool VorlageBefehleSichtbar();
// The Cygnicon folder of the program options when it names a folder that exists.
bool CygniconOrdnerVorhanden();
