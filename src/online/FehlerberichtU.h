#pragma once
// The crash report: a program error caught by the main window, or an
// earlier run that left its run marker behind, becomes a prefilled error
// report with the log and the project attached. Nothing is sent without the
// user: the wish-and-error dialog is the only way out.
//
// Every call returns at once and never raises; the dialog opens later from
// the message loop. The run marker lies beside the log; report folders lie
// in "Lirbo_Fehlerbericht" beside it, owner-only.

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

// Builds and queues the report of a program error; at most three distinct
// errors per run, none while a report is queued.
void ReportProgrammfehler(const QString& ort, const std::exception& e);
// Reports an earlier run that did not end properly, then writes the marker
// of this run.
void PruefeVorigenLauf();
// Records the project file and rewrites the marker when it exists; the kept
// project state goes, the file is the project now.
void SetLaufmarkerProjekt(const QString& datei);
// Deletes the marker when it is this run's, and this run's project state.
void RemoveLaufmarker();
// Opens a queued report at once instead of from the message loop, so that
// it comes before the dialogs that follow; true when one was opened.
bool ZeigeWartendenFehlerbericht();

// Writes the current project as project XML; false without a project.
extern std::function<bool(const QString& pfad)> OnProjektstandSpeichern;
// Writes the current project as a project file; false without a project.
extern std::function<bool(const QString& pfad)> OnProjektstandSichern;

// The project is about to change: once the change is done (from the message
// loop), its state is kept beside the run marker, so that a run that ends
// badly reports the project as it was open, unsaved changes and all.
// Opening and saving (SetLaufmarkerProjekt) and a clean close drop it.
void ProjektstandVormerken();
// Where the run with that process id keeps its project state.
QString ProjektstandPfad(qint64 prozess);

QString GetLaufmarkerPfad();
QString FehlerberichtOrdnerBasis();
// The report's header lines ("Zeit: ", "Programm: ", "System: ").
QString GetBerichtKopf();

// Tests: forgets the reports of this run and the recorded project.
void ResetFehlerbericht();
