// The hint store: the input becomes the hint file, which is read at the
// unit's start; then a hint is looked up and the store written back.
#include "FuzzSupport.h"

#include "foundation/HintDlgs.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    static QTemporaryDir folder;
    static const QString path = folder.filePath(QStringLiteral("Hubrin.hnt"));
    SetHintFilePath(path);
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    QFile::remove(path + QStringLiteral(".defekt"));
    HintDlgsInitialization();
    if (!HintMessages)
        __builtin_trap();
    FindOrAddHintMessage(QStringLiteral("Die Fläche ist zu klein."))->Anzeigen = false;
    HintMessages->ToggleImmerAnzeigen();
    HintDlgsFinalization(); // writes the store
    return 0;
}
