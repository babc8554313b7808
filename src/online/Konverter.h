#pragma once
// The online file converter (ZXML, DXF, IFC). Its window comes with the
// outside-programs services and installs itself here; the main window hands
// it three services when it opens it.

#include <QString>
#include <functional>

struct TKonverterDienste {
    // The file to convert; empty when there is none; abgebrochen when the
    // user cancelled.
    std::function<void(QString& pfad, bool& abgebrochen)> ProjektFuerKonverter;
    // Opens a converted file as the current project.
    std::function<void(const QString& datei)> KonvertiertesOeffnen;
    // Lets the user set the roof layers of the project.
    std::function<void()> SchichtaufbauWaehlen;
};

extern std::function<void(const TKonverterDienste& dienste)> ShowKonverterHook;

// Opens the converter; without one installed, says that it is not there.
void ShowKonverter(const TKonverterDienste& dienste);
