#pragma once
// The project's own file for the outside roofing program WETO: an XML frame
// around the roof data of every building, in ISO-8859-1.

#include <QByteArray>
#include <QString>

class TProjekt;

// The text as the buildings write it, "." in every number.
QString ProjektWetoText(TProjekt& projekt);
// The bytes of the file: true Latin-1; a character outside it becomes a
// character reference ("&#8364;"), inside the comment a "?".
QByteArray WetoLatin1(const QString& text);
// Writes the file through a temporary file. Errors go to the log and an
// error box; the call does not raise, and an old file stays as it was.
bool ExportiereWetoXML(TProjekt& projekt, const QString& datei);
