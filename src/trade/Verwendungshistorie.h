#pragma once
// What the project side uses of the usage history of suppliers and
// projects. The history's cache comes with its own unit; until one is
// loaded there are no recorded projects: the name check finds nothing and
// the hand-over is dropped. The unit installs its routines here.

#include <QString>
#include <functional>

struct TVerwendungsDienste {
    // The number of another recorded project of this name, else empty.
    std::function<QString(const QString& name, const QString& nummer)> FindGleichnamigesProjekt;
    // The current project's name and number for the history.
    std::function<void(const QString& name, const QString& nummer)> SetVerwendungProjekt;
    // Drops the record of a project under a number it no longer has: a
    // project is not its own namesake.
    std::function<void(const QString& name, const QString& nummer)> VergissVerwendungProjekt;
    // The file the current project is opened from or saved to; empty for a
    // new one. A record under that file is the project itself, whatever
    // name or number it had when it was made.
    std::function<void(const QString& datei)> SetVerwendungProjektDatei;
};

TVerwendungsDienste& VerwendungsDienste();
void ResetVerwendungsDienste();

QString FindGleichnamigesProjekt(const QString& name, const QString& nummer);
void SetVerwendungProjekt(const QString& name, const QString& nummer);
void VergissVerwendungProjekt(const QString& name, const QString& nummer);
void SetVerwendungProjektDatei(const QString& datei);
