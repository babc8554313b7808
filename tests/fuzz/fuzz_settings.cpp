// The settings store's JSON reader: the tree is read, walked and written.
#include "FuzzSupport.h"

#include "foundation/SettingsStore.h"

namespace {

void walk(const MemorySettingsStore& store, const QString& key, int depth)
{
    if (depth > 64)
        return;
    for (const QString& name : store.ValueNames(key))
        (void)store.Value(key, name);
    for (const QString& sub : store.SubKeyNames(key))
        walk(store, key.isEmpty() ? sub : key + QLatin1Char('\\') + sub, depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    MemorySettingsStore store;
    QString error;
    if (!store.FromJson(fuzzsupport::Bytes(data, size), &error))
        return 0;
    walk(store, QString(), 0);
    // What was read is written and reads back.
    MemorySettingsStore again;
    if (!again.FromJson(store.ToJson(), &error))
        std::abort();
    return 0;
}
