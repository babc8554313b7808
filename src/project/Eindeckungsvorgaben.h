#pragma once
// The covering defaults of a new project: the ".std" file with the standard
// demolition and new-covering layer build-ups and the remembered variant
// choices, and the rule that picks the file from the program's arguments.
// The file is outside input: a file that cannot be read completely gives
// nothing at all.

#include "cad/cadtypes.h"
#include "project/WerteTabelle.h"

#include <QDate>
#include <QIODevice>
#include <QStringList>
#include <functional>
#include <memory>

// What a new project takes from outside the model.
struct RProjektUmgebung {
    QStringList Argumente; // the command-line arguments after the program
    QString ProgrammDatei; // the program file
    QDate Heute;
};
// Replaces the running program's surroundings (tests); unset = the real ones.
extern std::function<RProjektUmgebung()> ProjektUmgebungHook;
RProjektUmgebung ProjektUmgebung();

// The program's own ".std" file: the user's copy in the per-user config
// folder, else the one beside the program; empty when neither exists.
QString ProgrammStandardDatei(const QString& programmDatei);
// Where the user's copy lives (the layer frame writes only that one).
QString BenutzerStandardDatei(const QString& programmDatei);

// The ".std" file for a new project; empty for none. With a ".pl2" argument
// whose path holds "eindeckung": the first that exists of the argument as
// ".std", "Standard.std" in its folder and in the folder above, the
// program's own; with any other ".pl2" argument none; else the program's own.
QString WaehleStandardDatei(const QStringList& argumente, const QString& programmDatei);

struct REindeckungsvorgaben {
    std::unique_ptr<TCADBase> AbrissSchichten;
    std::unique_ptr<TCADBase> NeueindeckungSchichten;
    TWerteTabelle GewaehlteVarianten;
};

// Two layer containers and the variant table. False on any error, and then
// both containers are new and empty and the table is empty; no message.
bool LeseEindeckungsvorgaben(QIODevice& geraet, REindeckungsvorgaben& vorgaben);
bool LeseEindeckungsvorgaben(const QString& datei, REindeckungsvorgaben& vorgaben);
// The defaults of a new project from the file WaehleStandardDatei picks;
// false (empty lists) without a file or on any error. Folder listings and
// file contents are taken from memory while their size and modification
// time are unchanged, so a changed or removed file is read again.
bool LeseNeueProjektvorgaben(const RProjektUmgebung& umgebung, REindeckungsvorgaben& vorgaben);
void SchreibeEindeckungsvorgaben(QIODevice& geraet, TCADBase& abriss, TCADBase& neueindeckung,
                                 const TWerteTabelle& varianten);
