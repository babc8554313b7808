#pragma once
// Every file the program owns is written through a temporary file in the
// same folder that is then renamed over the old one, so a crash or a full
// disk never leaves half a file behind.

#include <QByteArray>
#include <QString>

// Raises EFCreateError ("Unable to create file "%s": reason") when the file
// cannot be written; the folder must exist.
void SaveFileAtomically(const QString& fileName, const QByteArray& bytes);
