// Language files (".lng"): the input becomes the file of a language, which
// is loaded, looked up, changed and written again.
#include "FuzzSupport.h"

#include "foundation/Languages.h"
#include "foundation/platformPaths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    static QTemporaryDir folder;
    static const bool placed = [] {
        SetProgramFilePathOverride(folder.filePath(QStringLiteral("CAD/Hubrin")));
        return QDir().mkpath(LanguageFolder());
    }();
    if (!placed)
        return 0;
    {
        QFile file(LanguageFilePath(QStringLiteral("Fuzz")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    LastStreamError.clear();
    LoadLanguage(QStringLiteral("Fuzz"), false);
    TLangFile* lang = CurrentLanguage();
    if (!lang)
        __builtin_trap();
    for (int i = 0; i < lang->Count(); ++i)
        if (lang->FindItem(lang->GetItem(i)->Key) == nullptr)
            __builtin_trap(); // the table must be sorted after reading
    Translate(QStringLiteral("Datei"));
    TranslateFormat(QStringLiteral("%d Flächen"));
    lang->SetTranslation(QStringLiteral("Neu"), QStringLiteral("New"));
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    TQivWriteReader writer(&out, false);
    writer.WriteObject(lang);
    return 0;
}
