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
#include <QStringList>

#include <vector>

class TCADBase;
class TVubLeistung;
class TVubVariant;
class TVubVariantList;

// Largest unit file or file read by "ReadFile".
constexpr qint64 kMaxScriptFileSize = 4 * 1024 * 1024;

// What a script run is for. Pool runs (pre-scripts, long texts) may read
// files of the pool's folder; LV runs (quantity scripts) may not, and there a
// pool unit that compiles gets the constant "ScriptDebug" = False.
enum class TScriptLauf { Datenpool, LV };

// Every "{$I Name}" replaced by the script unit "INC_" + Name; a missing one
// shows "Include nicht gefunden" and is dropped.
QString ResolveIncludes(const QString& text);
// The uses handler of every engine the host makes: "SYSTEM" registers the
// libraries and the host functions, any other name compiles a unit (with
// the same run kind, to any depth).
quint16 ScriptOnUses(TScriptEngine& engine, const QString& name, TScriptLauf lauf = TScriptLauf::Datenpool);
// Makes ScriptOnUses of that run kind the engine's uses handler.
void SetScriptOnUses(TScriptEngine& engine, TScriptLauf lauf);

// While one lives (one LV generation), "Include nicht gefunden" shows once
// per missing name; later ones go to the log only. Without one every missing
// include shows.
class TIncludeMeldungen {
public:
    TIncludeMeldungen();
    ~TIncludeMeldungen();
    TIncludeMeldungen(const TIncludeMeldungen&) = delete;
    TIncludeMeldungen& operator=(const TIncludeMeldungen&) = delete;

private:
    TIncludeMeldungen* m_vorher;
    QStringList m_gemeldet;
    friend void MeldeFehlendesInclude(const QString& name);
};
void MeldeFehlendesInclude(const QString& name);

// While one lives (one LV generation), what the scripts show with
// ShowMessage is gathered: each text once, with the take-off objects whose
// scripts showed it; Zeigen() shows each as one message listing them.
// Without one every call shows at once.
class TScriptMeldungen {
public:
    TScriptMeldungen();
    ~TScriptMeldungen();
    TScriptMeldungen(const TScriptMeldungen&) = delete;
    TScriptMeldungen& operator=(const TScriptMeldungen&) = delete;
    void Zeigen();

private:
    struct Meldung {
        QString text;
        QStringList objekte;
    };
    TScriptMeldungen* m_vorher;
    std::vector<Meldung> m_meldungen;
    friend void ZeigeScriptMeldung(const QString& text);
};
// A script's ShowMessage: gathered while a TScriptMeldungen lives.
void ZeigeScriptMeldung(const QString& text);
// The whole file as text (bytes unchanged); empty for a file outside the
// pool's folder, an absolute name, ".." or a file beyond the size limit.
QString ScriptReadFile(const QString& fileName);
// The engine's error in the warning box "Scriptfehler: ...".
void ShowScriptError(const TScriptEngine& engine, const QString& scriptName);
// The Leistung's pre-script for the take-off object; nothing without a
// script or an object. The variants whose list variable the script changed
// become the Leistung's SkriptVarianten (emptied first, on every call).
void RunPreScript(TVubLeistung& leistung, TCADBase* takeOff);
// True when the Leistung's pre-script assigns the list's variable somewhere
// in its text: the list is chosen per take-off object (the batten gauge from
// each face), so no choice of it is the project's, also where a position is
// made without an object and takes the list's standard.
bool PreScriptWaehltListe(const TVubLeistung& leistung, const TVubVariantList& list);
void SetPreScriptVariables(TScriptEngine& engine);

// The answer variables: one per local remembered answer (the value of the
// answer list's line of that id, case ignored, when the list holds one; else
// the remembered value), then one per global variant list the project does
// not remember (its default variant's name). Names already known are skipped.
struct TAntwortVariablen {
    QStringList Antworten;                 // variables of remembered answers
    QList<class TVubVariantList*> Allgemein; // lists whose variable was added
};
TAntwortVariablen DefineAntwortVariablen(TScriptEngine& engine, const QStringList* antwortliste);
// The script's answers back into the project's remembered ones, except for
// the lists whose variants the script chose (a choice of the object's, not
// of the user's); the global lists' defaults become the script's values.
void ReadPreScriptVariables(TScriptEngine& engine, const QList<TVubVariant*>& skriptVarianten = {});
// The identifier a name stands for in scripts: upper case, umlauts spelt
// out, "-" as "_", everything else but letters, digits and "_" removed, "_"
// in front of a leading digit.
QString ScriptVarName(const QString& name);
