#include "foundation/SafeSave.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"

#include <QSaveFile>

void SaveFileAtomically(const QString& fileName, const QByteArray& bytes)
{
    QSaveFile out(fileName);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw EFCreateError(Format(QStringLiteral("Unable to create file \"%s\": %s"), {fileName, out.errorString()}));
}
