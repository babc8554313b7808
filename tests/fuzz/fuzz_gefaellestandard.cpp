// The tapered-insulation defaults of "user.ini": whatever the file holds,
// the inputs read from it are plain numbers ≥ 0 and list indices in range;
// the defaults written back read again as written, and every other section
// keeps its values.
#include "FuzzSupport.h"

#include "flatroof/gefaellestandardu.h"
#include "foundation/UserIniU.h"

#include <QHash>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

using Values = QHash<QString, QString>;

// Maps each key outside the defaults' section to its value. Names are trimmed and upper-cased, so
// section "Foo" with key "bar" becomes "FOO", a newline and "BAR". Of several spellings that fall
// together, the first one met counts.
Values fremde(const TUserIniFile& ini)
{
    Values values;
    for (const QString& section : ini.ReadSections()) {
        if (section.trimmed().compare(GefaelleStandardSektion, Qt::CaseInsensitive) == 0)
            continue;
        for (const QString& key : ini.ReadSection(section)) {
            const QString id = section.toUpper().trimmed() + QLatin1Char('\n') + key.toUpper().trimmed();
            if (!values.contains(id))
                values.insert(id, ini.ReadString(section, key, QString()));
        }
    }
    return values;
}

void pruefe(bool ok, const char* was)
{
    if (!ok) {
        std::fprintf(stderr, "%s\n", was);
        std::abort();
    }
}

void pruefeEingabe(const TE4Eingabe& e)
{
    // Infinity passes the comparison with zero, so finiteness is tested as well.
    for (double v : {e.PlattenLaenge, e.PlattenBreite, e.Gefaelle, e.Lambda, e.RUebrige, e.DickeAnfang, e.DickeGrund,
                     e.Rohdichte, e.StreifenBreite, e.Grundplatte})
        pruefe(std::isfinite(v) && v >= 0, "a number out of range");
    pruefe(e.GefaelleUeber <= 2 && e.Kante <= 2, "a list index out of range");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QString path = fuzzsupport::TempFileWith("user.ini", fuzzsupport::Bytes(data, size));
    Values vorher;
    TE4Eingabe e;
    {
        // The block ends this object's life before the same path is opened again, so the second
        // reading starts from the file and not from values held here.
        TUserIniFile ini(path);
        // Taken before the defaults are written, as the reference for the comparison at the end.
        vorher = fremde(ini);
        LeseGefaelleStandard(ini, e, true, true);
        pruefeEingabe(e);
        SchreibeGefaelleStandard(ini, e);
        ini.UpdateFile();
    }
    TUserIniFile ini(path);
    TE4Eingabe wieder;
    InitE4Eingabe(wieder);
    LeseGefaelleStandard(ini, wieder, true, true);
    pruefeEingabe(wieder);
    // The comparison is exact, without a tolerance: the text written for a number must give back
    // the very same double.
    for (double TE4Eingabe::*f : {&TE4Eingabe::PlattenLaenge, &TE4Eingabe::Gefaelle, &TE4Eingabe::Lambda,
                                  &TE4Eingabe::DickeAnfang, &TE4Eingabe::Rohdichte, &TE4Eingabe::Grundplatte})
        pruefe(wieder.*f == e.*f, "a default read back differently");
    pruefe(wieder.RUebrigeAngegeben == e.RUebrigeAngegeben && wieder.Kante == e.Kante &&
               wieder.GefaelleUeber == e.GefaelleUeber && wieder.VerlegestartAmGully == e.VerlegestartAmGully,
           "a setting read back differently");
    const Values nachher = fremde(ini);
    // Runs over the earlier keys only, so keys added by the write are accepted. A key that has
    // vanished yields a null string, which differs from any non-empty earlier value.
    for (auto it = vorher.constBegin(); it != vorher.constEnd(); ++it)
        pruefe(nachher.value(it.key()) == it.value(), "another section changed");
    return 0;
}
