#pragma once
// The house text: a Windows-1252 text file with one line per area (type
// code and number, point count, the closed outline), written for outside
// programs and read back into a project.

#include <QByteArray>
#include <QString>

class TProjekt;

// The format version the export writes and the highest the import reads.
inline constexpr char HaustextVersion[] = "1.1";

// The maker's web site named in the head of the file: the value
// "HerstellerWebadresse" under the program's settings key, else
// HaustextStandardWebadresse.
inline constexpr char HaustextStandardWebadresse[] = "www.nox-tegmora.de";
QString HaustextWebadresse();

// The project's house text as the bytes of the file.
QByteArray HaustextBytes(TProjekt& projekt);
// Writes it to the file (through a temporary file; no half-written file).
void SchreibeHaustext(TProjekt& projekt, const QString& dateiname);
// The import of TProjekt::ImportText from the file's bytes.
void ImportiereHaustext(TProjekt& projekt, const QByteArray& bytes);
