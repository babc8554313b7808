// The version answer of the service host (the first two bytes give the
// HTTP status): read and compared with a fixed program time.
#include "FuzzSupport.h"

#include "online/Partner.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const int status = size >= 2 ? (data[0] << 8 | data[1]) % 600 : 0;
    const QByteArray bytes = size >= 2 ? fuzzsupport::Bytes(data + 2, size - 2) : QByteArray();
    static const QDateTime programm(QDate(2026, 3, 1), QTime(9, 56));
    QString datum, fehler;
    const int ergebnis = AuswerteVersionsantwort(bytes, status, programm, datum, fehler);
    // Every answer is judged, and only a failure comes without a date.
    if (ergebnis < -1 || ergebnis > 1 || (ergebnis < 0) == fehler.isEmpty() || (ergebnis < 0) != datum.isEmpty())
        __builtin_trap();
    return 0;
}
