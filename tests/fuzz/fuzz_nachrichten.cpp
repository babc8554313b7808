// "Nachrichten.json": the items chosen for the dialog and the read list
// written after "Gelesen"; the first line of the input is the read list.
#include "FuzzSupport.h"

#include "online/Nachrichten.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    const qsizetype umbruch = bytes.indexOf('\n');
    const QString gelesen = umbruch < 0 ? QString() : QString::fromUtf8(bytes.left(umbruch));
    const QByteArray json = umbruch < 0 ? bytes : bytes.mid(umbruch + 1);
    const TNachrichten n = WaehleNachrichten(json, gelesen, QDate(2026, 12, 27));
    if (n.size() > size_t(kMaxNachrichten))
        __builtin_trap();
    const QString neu = GelesenAnhaengen(gelesen, n);
    for (const TNachricht& x : n)
        if (x.id <= 0 || IstGelesen(gelesen, x.id) || !IstGelesen(neu, x.id) || (x.titel.isEmpty() && x.text.isEmpty()))
            __builtin_trap();
    // The date reader on any text.
    Abgelaufen(QString::fromUtf8(json.left(12)), QDate(2026, 12, 27));
    return 0;
}
