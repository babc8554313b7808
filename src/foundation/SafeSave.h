#pragma once
// Every file the program owns is written through a temporary file in the
// same folder that is then renamed over the old one, so a crash or a full
// disk never leaves half a file behind.

#include "foundation/SysUtils.h"

#include <QByteArray>
#include <QString>

// The error of a file that cannot be written: a German sentence with the
// system's reason.
EFCreateError CreateFileError(const QString& fileName, const QString& reason);

// Raises that error when the file cannot be written; the folder must exist.
void SaveFileAtomically(const QString& fileName, const QByteArray& bytes);
