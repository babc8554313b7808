#pragma once
// The LV entry of a covering module: a layer whose pool file a registered
// module serves is priced by that module on a copy of the project, which it
// may hand back changed.

#include "datapool/vubProzessoren.h"

#include <QString>
#include <functional>

using TDoCreateLV = decltype(TEingebauterProzessor::DoCreateLV);

// Calls the entry with the current project and the shared list of created
// positions both none, and puts both back afterwards, also when the entry
// throws. Answers the entry's abort state.
quint8 CallProzessorEntry(const TDoCreateLV& entry, const char* data, qint32 size, const char*& outData,
                          qint32& outSize, const QString& path);

// After a module's project replaced the current one: the main window shows
// its intersection mode and rebuilds its views bar. gui installs it.
extern std::function<void()> LVProjektErsetztHook;

// The module step of a layer with that pool file; false when no module
// serves it (the standard walk then runs). Sets LVAbbruchStatus to the
// module's answer. A result that does not read as a project keeps the
// current one and says so.
bool ProzessorLVEintrag(const QString& datei);
