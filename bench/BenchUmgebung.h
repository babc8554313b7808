#pragma once
// What every benchmark with the model needs first: a log file in a folder
// of its own, settings in memory and the units of the foundation and the
// model started.

#include "foundation/Logfile.h"
#include "foundation/SettingsStore.h"
#include "foundation/UnitStartup.h"
#include "startup/CoreUnits.h"

#include <QTemporaryDir>
#include <memory>

struct BenchUmgebung {
    BenchUmgebung()
    {
        SetLogFilePath(dir.filePath(QStringLiteral("bench.log")));
        ReplaceCurrentUserSettings(std::make_unique<MemorySettingsStore>());
        StartUnits(FoundationUnits());
        StartUnits(CoreUnits());
    }
    QTemporaryDir dir;
};
