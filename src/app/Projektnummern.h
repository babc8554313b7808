#pragma once
// Request and project numbers: "A-" with at least 4 digits for a request,
// "P-" with at least 5 for a project, each drawn from a running counter the
// program keeps for the user. The counters live in files of the per-user
// data folder (the program folder is read-only); without a file the old
// settings values are read. Every read-increment-write runs under a lock
// file beside the counter, so two running programs never hand out the same
// number, and the new value replaces the file in one rename.

#include <QString>

// "anfragenummer.zaehler" or "projektnummer.zaehler" in the per-user data folder.
QString ZaehlerDatei(bool anfrage);
// The last value handed out; 0 when there is none.
int LetzteNummer(bool anfrage);
// Stores a new last value. Raises Exception when the counter file cannot be
// replaced while an older one is left (it would hand its numbers out again).
void SetzeLetzteNummer(bool anfrage, int wert);
// Under the counter's lock: last value + 1, stored and returned.
int ZieheNummer(bool anfrage);
// Under the counter's lock: raises the counter to wert when that is higher.
void HebeNummerAn(bool anfrage, int wert);

QString Anfragenummer(int wert);
QString Projektnummer(int wert);
// The number for LetzteNummer + 1; nothing is stored.
QString NaechsteAnfragenummer();
QString NaechsteProjektnummer();

bool IstAnfragenummer(const QString& text);
bool IstProjektnummer(const QString& text);
// The counter value a number text stands for; -1 when it does not read as
// a whole number or is of the other kind.
int NummerWert(const QString& text, bool anfrage);

// Asks for a request number when nummer is empty; true when it got one.
bool AnfragenummerVergeben(QString& nummer);
// Asks to make a request (or a process without number) a project; true
// when nummer now holds the new project number.
bool ZumProjektMachen(QString& nummer, const QString& vorspann);
// A number typed by hand moves its counter forward.
void NummerVermerken(const QString& nummer);

// The questions for the current project before saving and before LV, offer
// or GAEB output; a declined question is not asked again for the same
// project object (the request number under the same name, the project
// number whatever its name), nor for the file it is saved to (opened
// again, undone, made anew by the LV).
void EnsureAnfragenummer(const QString& datei = QString());
void EnsureProjektnummer(const QString& datei = QString());
// The current project was saved to datei: a decline of the project number
// holds for the file too.
void NummernAbsageZurDatei(const QString& datei);
// Forgets the declines (tests).
void ResetNummernAbsagen();
