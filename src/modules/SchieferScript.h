#pragma once
// The slate module's part of the data-pool script host: the project
// variables its passes set for the scripts, and the run of one calculation
// line's script with the article record and those variables. Includes,
// units, the step budget and the error box are the pool host's
// (datapool/vubScriptHost.h), in its LV kind.

#include "script/ScriptEngine.h"

#include <QString>
#include <QStringList>
#include <functional>

class TVubPosition;
class TVubProjektKalkulation;

// The project's variable list is its table of chosen values; names compare
// without regard to case. True when the name was there already; without a
// current project nothing is set.
bool SetProjektVariable(const QString& name, const QString& value);
// The first value of the named variable; empty when absent.
QString GetProjektVariable(const QString& name);
void ClearProjektVariablen();

// The identifier a project or pool variable name stands for in scripts.
QString ScriptBezeichner(const QString& name);
// The slate module's uses handler and include expansion: those of the pool
// host for quantity scripts.
quint16 SchieferOnUses(TScriptEngine& engine, const QString& unitName);
QString ErweitereIncludes(const QString& text);
// "Scriptfehler: ..." naming "<position>.<line>".
void ZeigeScriptfehler(const TScriptEngine& engine, const QString& scriptName);

// The kind's own variables, declared after "Result" and before the article
// record; the same after the run to read them back (may be empty).
struct TSchieferScriptVariablen {
    std::function<void(TScriptEngine&)> Definieren;
    std::function<void(TScriptEngine&)> Lesen;
    // Pairs "name=value" taken last: a variable of the name's identifier
    // takes the value, else a new string variable holds it (a face
    // position's list); none: none.
    const QStringList* Paare = nullptr;
};

// Runs the line's script: nothing without a script text; a compile or run
// error shows the box (naming "<position>.<line>") and leaves the line as it
// was. After a good run the line takes the article record, the project
// variables take their variables, and the position's pairs of the same
// names take them too.
void SchieferKalkScript(TVubProjektKalkulation& line, TVubPosition& position,
                        const TSchieferScriptVariablen& art = {});
