#pragma once
// The host of data-pool scripts: include directives resolved against the
// pool's script units, units of a `uses` clause from the pool (or from a
// "<name>.IFS" file in the pool's folder), the functions every script gets,
// and the pre-script of a Leistung that reads and sets the remembered
// choices and the defaults of the global variant lists. The LV script host
// builds on the same routines.
//
// Pool scripts are code from outside: they reach files only below the pool's
// folder, never the process's current folder, get no library calls, and run
// under the engine's step budget.

#include "script/ScriptEngine.h"

#include <QString>

class TCADBase;
class TVubLeistung;

// Largest unit file or file read by "ReadFile".
constexpr qint64 kMaxScriptFileSize = 4 * 1024 * 1024;

// Every "{$I Name}" replaced by the script unit "INC_" + Name; a missing one
// shows "Include nicht gefunden" and is dropped.
QString ExpandIncludes(const QString& text);
// The uses handler of every engine the host makes: "SYSTEM" registers the
// libraries and the host functions, any other name compiles a unit.
quint16 ScriptUses(TScriptEngine& engine, const QString& name);
// The whole file as text (bytes unchanged); empty for a file outside the
// pool's folder, an absolute name, ".." or a file beyond the size limit.
QString ScriptReadFile(const QString& fileName);
// The engine's error in the warning box "Scriptfehler: ...".
void ShowScriptError(const TScriptEngine& engine, const QString& scriptName);
// The Leistung's pre-script for the take-off object; nothing without a
// script or an object.
void RunPreScript(TVubLeistung& leistung, TCADBase* takeOff);
void SetPreScriptVariables(TScriptEngine& engine);
void ReadPreScriptVariables(TScriptEngine& engine);
// The identifier a name stands for in scripts: upper case, umlauts spelt
// out, "-" as "_", everything else but letters, digits and "_" removed, "_"
// in front of a leading digit.
QString ScriptVarName(const QString& name);
