// The byte-preserving ini file: read, every entry looked up, a value changed
// and the file written; the lines not touched must come back byte for byte.
#include "FuzzSupport.h"

#include "foundation/IniFiles.h"

#include <QFile>

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    const QString path = fuzzsupport::TempFileWith("fuzz.ini", bytes);
    {
        TIniFile ini(path);
        for (const QString& section : ini.ReadSections()) {
            for (const QString& key : ini.ReadSection(section)) {
                (void)ini.ReadString(section, key, QString());
                (void)ini.ReadInteger(section, key, 0);
                (void)ini.ReadFloat(section, key, 0);
            }
            (void)ini.ReadSectionValues(section);
        }
        ini.UpdateFile();
        // Nothing changed: nothing written.
        if (fileBytes(path) != bytes)
            std::abort();
        ini.WriteString(QStringLiteral("Fuzz"), QStringLiteral("Wert"), QStringLiteral("neu\r\n[x]"));
        ini.UpdateFile();
    }
    TIniFile again(path);
    if (again.ReadString(QStringLiteral("Fuzz"), QStringLiteral("Wert"), QString()) != QStringLiteral("neu  [x]"))
        std::abort();
    return 0;
}
