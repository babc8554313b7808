#include "BenchHausreihe.h"

#include "DachTestSupport.h"

#include "cad/CoreUnits.h"
#include "cad/cadtypes.h"
#include "foundation/Logfile.h"
#include "foundation/SettingsStore.h"
#include "foundation/UnitStartup.h"
#include "project/Projekt.h"

#include <QTemporaryDir>

namespace {

struct Umgebung {
    Umgebung()
    {
        SetLogFilePath(dir.filePath(QStringLiteral("bench.log")));
        ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
        StartUnits(FoundationUnits());
        StartUnits(CoreUnits());
        StartUnits(AppUnits());
    }
    QTemporaryDir dir;
};

} // namespace

std::unique_ptr<TMassen> HausreiheFenster(int haeuser)
{
    static Umgebung umgebung;
    delete AktuellesProjekt; // the window starts with a new empty project
    AktuellesProjekt = nullptr;
    auto form = std::make_unique<TMassen>();
    for (int i = 0; i < haeuser; ++i) {
        const double x = i * 12.0;
        auto dach = dachtest::DachAusGrundriss({{x, 0}, {x + 10, 0}, {x + 10, 8}, {x, 8}}, {{45, 3}}, 0.5, true);
        dach->IntersectFlaechen(true, false);
        AktuellesProjekt->Add(dach.release());
    }
    return form;
}
