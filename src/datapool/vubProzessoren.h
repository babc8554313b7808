#pragma once
// Built-in covering processors: the modules enter themselves in a registry
// at start; a processor serves the data-pool files of its folder and gets the
// whole project as one object of the object stream, handing a changed one
// back in a block of its own.

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TProjekt;
class TVubSchicht;

struct TEingebauterProzessor {
    // The processor's data folder, compared without regard to case.
    QString Name;
    // Found only when its folder holds the marker file "proc.dll".
    bool NeedsProcDll = false;
    // A pool file of the folder the processor does not serve; empty for none.
    QString DataFile;
    // data/size: the project; the processor may point resultData at a block
    // of resultSize bytes with the changed project, which stays its own
    // until its next call. Left none: the project is not changed.
    std::function<void(const char* data, qint32 size, const char*& resultData, qint32& resultSize,
                       const QString& layerFile)>
        Run;
    // The same buffers for the LV generation; answers the LV abort state
    // (0 go on, 1 start again, 2 cancel).
    std::function<quint8(const char* data, qint32 size, const char*& resultData, qint32& resultSize,
                         const QString& layerFile)>
        DoCreateLV;
    // Caption and hint of the processor's command; true when it offers one.
    std::function<bool(QString& caption, QString& hint)> Describe;
    std::function<void()> AfterRun;
    // For a module whose command opens its window: whether gui has set that
    // window yet. Unset: the command needs none.
    std::function<bool()> HatFenster;
};

// The marker file name a processor path ends in.
inline constexpr const char* ProcDllName = "proc.dll";

void AddEingebauterProzessor(const TEingebauterProzessor& prozessor);
// Sets the Run entry of the registered records of that name (gui gives the
// entries that open a window).
void SetEingebauterProzessorRun(const QString& name, const decltype(TEingebauterProzessor::Run)& run);
const std::vector<TEingebauterProzessor>& EingebauteProzessoren();
// Empties the registry (program end, tests).
void ClearEingebauteProzessoren();

// The processor path ("<folder>/proc.dll") of the pool file; empty when no
// registered processor serves it.
QString FindProzessorDll(const QString& dataFile);
// The first record whose name is the folder of the processor path; none for
// an empty path or no match. The record stays the registry's.
const TEingebauterProzessor* FindEingebauterProzessor(const QString& procPath);
bool HasProzessorDoCreateLV(const QString& procPath);

// The project as a processor gets it: its class number and record.
QByteArray ProzessorProjektBytes(TProjekt& projekt);
// The project of a processor's result block; none when the bytes do not
// read as one (the error is logged). The current-project global is as before.
std::unique_ptr<TProjekt> ReadProzessorProjekt(const char* data, qint32 size);

// Runs the processor of the layer's pool file on the current project; a
// returned project that reads replaces it (then AfterRun), one that does not
// leaves the current one and says so.
void RunSchichtProzessor(TVubSchicht& layer);
