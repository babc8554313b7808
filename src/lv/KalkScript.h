#pragma once
// The quantity script of one calculation line: the line's values, the
// position's quantity, the take-off values of the position's model object,
// the covering defaults of the loaded pool and the project's answers as
// script variables; after a good run the variables the script may change go
// back into the line, the position, the program settings and the project.

#include <QString>

class TScriptEngine;
class TVubPosition;
class TVubProjektKalkulation;

// Who runs the script. The metal module's scripts get neither the
// calculation's "IF" fields nor "KANTENTYP", the rule pitches and "LstGUID",
// and carry their rafter spacing in MetalldachSparrenabstand instead of the
// program settings.
enum class TKalkScriptHost { LV, Metalldach };

// The rafter spacing the metal module's scripts hand on from one to the
// next; 0 at start.
extern double MetalldachSparrenabstand;

// "DecklaengeMin", "DecklaengeMax", "DeckbreiteMin", "DeckbreiteMax"
// (Double, writable): the covering ranges of the loaded pool.
void DefineDeckmasse(TScriptEngine& engine);
// The article record of a line's script: "Artikelnummer", "Einheit",
// "Name" (string), "Verschnitt", "Preis", "Preiseinheit" (Double), all
// writable; after a good run the line takes them back.
void DefineArtikelVariablen(TScriptEngine& engine, const TVubProjektKalkulation& line);
void ReadArtikelVariablen(TScriptEngine& engine, TVubProjektKalkulation& line);
// "<position>.<line>", the name a script error gives.
QString KalkScriptName(const TVubProjektKalkulation& line, const TVubPosition& position);
// Compiles the line's text with its includes resolved and the uses handler
// of quantity scripts; a compile error is shown and gives false.
bool CompileKalkScript(TScriptEngine& engine, const TVubProjektKalkulation& line, const TVubPosition& position);

// Nothing for a line without a script; a compile or run error is reported
// naming "<position>.<line>" and changes nothing.
void RunKalkScript(TVubProjektKalkulation& line, TVubPosition& position, TKalkScriptHost host = TKalkScriptHost::LV);
