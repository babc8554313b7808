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
    // Unbuffered: a write the disk cuts short shows here; a buffered one
    // failing in the flush of commit() would still be renamed into place.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw CreateFileError(fileName, out.errorString());
    qint64 written = 0;
    while (written < bytes.size()) {
        // After a short write the next one reports the system's reason.
        const qint64 n = out.write(bytes.constData() + written, bytes.size() - written);
        if (n <= 0)
            break;
        written += n;
    }
    if (written != bytes.size() || out.error() != QFileDevice::NoError || !out.commit())
        throw CreateFileError(fileName, out.errorString());
}
