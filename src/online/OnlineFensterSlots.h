#pragma once
// What the online services call back in the main window: its caption, the
// project written as project XML, and the window itself as the parent of
// their windows. The start handler fills the slots; until then each is empty
// and a call does nothing.

#include <QString>
#include <functional>

class QObject;

struct TOnlineFensterSlots {
    std::function<void()> UpdateCaption;
    // Writes the current project as project XML to the file; false on failure.
    std::function<bool(const QString& datei)> ProjektAlsZxmlSpeichern;
    QObject* Fenster = nullptr;
};

TOnlineFensterSlots& OnlineFensterSlots();
// The caption procedure, when one is installed.
void OnlineCaptionAktualisieren();
