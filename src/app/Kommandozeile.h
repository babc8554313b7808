#pragma once
// The program's arguments: the project file to open at start, the start
// switches, and the export mode that writes the project as STL or OBJ and
// ends without asking anything.
//
// Every function takes the whole argument list, argument 0 being the
// program itself, as QCoreApplication::arguments() gives it.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class TProjekt;

// The program's arguments; tests set the hook to start with others.
extern std::function<QStringList()> StartargumenteHook;
QStringList Startargumente();

// The first argument from argument 1 on that does not begin with "--";
// "--modus" (any case) takes the argument after it along. Empty when none.
QString Dateiargument(const QStringList& argumente);
// An argument from 1 on equal to the option (with case).
bool HatOption(const QStringList& argumente, const QString& option);
// ".cad", ".abd", ".xml", ".lam" or ".zxml", without regard to case.
bool HatProjektEndung(const QString& datei);
// The process file "VorgInfo.xml" (its name without folder).
bool IstVorgangsdatei(const QString& datei);
// The file argument when it names an existing project file the start opens.
QString StartProjektdatei(const QStringList& argumente);

struct TExportAuftrag {
    QString Art;  // "--objexport" or "--stlexport"
    QString Ziel; // the target file as given
};
// The first "--objexport"/"--stlexport" with a target after it; an option
// in the last place is ignored.
std::optional<TExportAuftrag> ExportAuftrag(const QStringList& argumente);
// The target + ".fehler.txt".
QString ExportFehlerdatei(const QString& ziel);

// Reads a project file into a new project; on failure none and the reason
// as "<Klasse>: <Meldung>" in `fehler`.
using TProjektLeser = std::function<std::unique_ptr<TProjekt>(const QString& datei, QString& fehler)>;
// The reader of the export; the project commands install theirs.
extern TProjektLeser ExportProjektLeser;

// The export mode: the start project (the file argument when it names an
// existing project file, else an empty project) written as the order says.
// 0 when written; 2 after an error, whose one line "<Klasse>: <Meldung>"
// then stands in the target's ".fehler.txt". Never asks the user.
int KommandozeilenExport(const QStringList& argumente, const TExportAuftrag& auftrag);

// The export mode runs without a display: true (and the platform set to
// "offscreen") when the arguments ask for an export. Call before the
// application object is created.
bool ExportModusVorbereiten(int argc, char** argv);
