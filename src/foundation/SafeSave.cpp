#include "foundation/SafeSave.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"

#include <QSaveFile>

EFCreateError CreateFileError(const QString& fileName, const QString& reason)
{
    return EFCreateError(Format(QStringLiteral("Die Datei \"%s\" kann nicht angelegt werden: %s"), 
                                {fileName, reason.isEmpty() ? QStringLiteral("unbekannter Fehler") : reason}));
}

void SaveFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw CreateFileError(fileName, out.errorString());
}
