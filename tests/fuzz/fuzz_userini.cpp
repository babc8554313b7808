// "user.ini": read in both encodings; a value that turns the file into
// UTF-8 is written, and every other value must read back as before.
#include "FuzzSupport.h"

#include "foundation/UserIniU.h"

#include <QHash>
#include <cstdio>
#include <cstdlib>

namespace {

using Values = QHash<QString, QString>;

Values readAll(TUserIniFile& ini)
{
    Values values;
    for (const QString& section : ini.ReadSections())
        for (const QString& key : ini.ReadSection(section)) {
            // Names that differ only in case or outer blanks share one id, so section "Foo" with
            // key "bar " gives "FOO\nBAR".
            const QString id = section.toUpper().trimmed() + QLatin1Char('\n') + key.toUpper().trimmed();
            // The first spelling met wins; a plain insert would let a later one replace its value.
            if (!values.contains(id))
                values.insert(id, ini.ReadString(section, key, QString()));
        }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QString path = fuzzsupport::TempFileWith("user.ini", fuzzsupport::Bytes(data, size));
    Values before;
    {
        TUserIniFile ini(path);
        before = readAll(ini);
        // The alpha lies outside Latin-1, which does hold the degree sign.
        ini.WriteString(QStringLiteral("FuzzStandard"), QStringLiteral("Symbol"), QStringLiteral("\u03B1 = 30\u00B0"));
    }
    // The block above has ended the writing object's life, so this one starts afresh from the
    // path.
    TUserIniFile ini(path);
    const Values after = readAll(ini);
    // The written section is skipped, as the input may already hold its Symbol; the newline keeps
    // a section like FuzzStandard2 compared.
    for (auto it = before.constBegin(); it != before.constEnd(); ++it)
        if (!it.key().startsWith(QLatin1String("FUZZSTANDARD\n")) && after.value(it.key()) != it.value()) {
            std::fprintf(stderr, "%s: \"%s\" read back as \"%s\"\n", qPrintable(it.key()), qPrintable(it.value()),
                         qPrintable(after.value(it.key())));
            std::abort();
        }
    return 0;
}
