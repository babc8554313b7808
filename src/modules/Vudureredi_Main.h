#pragma once
// The slate module: its record in the processor registry, the covering kind
// of the current call, the hand-over of the project in both directions and
// the result block it owns until its next call.

#include "datapool/vubProzessoren.h"

#include <QByteArray>
#include <QString>
#include <functional>

class TProjekt;

enum TSchieferart : quint8 {
    saAltdeutsch = 0,
    saUniversal = 1,
    saSchuppen = 2,
    saRechteck = 3,
    saSpitzwinkel = 4,
};

// The slate module's folder, the name of its processor record.
inline constexpr const char* SchieferProzessorName = "Vudureredi";

// The kind of the current call; Altdeutsch before the first.
extern quint8 Schieferart;
// The project of the last Run, owned by the module until its next call.
extern QByteArray SchieferErgebnis;
// The key under which faces keep their slate data: the shared module id of
// "Vudureredi", set at unit start.
extern quint32 SchieferModulId;

// The kind a pool file's path names: the first of "altdeutsch", "universal",
// "schuppen", "rechteck", "spitzwinkel" found anywhere in the lower-cased
// path (folders count too); false when none is.
bool SchieferartVonDatei(const QString& dataFile, quint8& art);

// The module's host window over the current project (caption
// "Schieferdeckung", double click and take-off button of the module); gui
// installs it. Unset, the run hands the project back unchanged.
extern std::function<void(TProjekt& projekt)> SchieferFensterHook;

// Reads the project from the block (the block stays the caller's), makes it
// current for the call, decides the kind, shows the host window and hands
// the project back in SchieferErgebnis. A block that holds no project
// leaves everything, outputs too. Always false; the host ignores it.
bool SchieferRun(const char* inBuffer, qint32 inSize, const char*& outBuffer, qint32& outSize,
                 const QString& dataFile);
void FreeSchieferErgebnis();
// The saved time and price lists, made empty where absent.
void SchieferGespeicherteListen();

bool SchieferDescribe(QString& caption, QString& hint);
void SchieferAfterRun();
TEingebauterProzessor SchieferProzessor();

// Unit start, after the metal module's: the module id of "Vudureredi", the
// record registered second.
void VudurerediMainInitialization();
