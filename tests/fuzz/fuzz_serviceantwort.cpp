// The answers of the maker's service host: judged as the identified calls
// judge them (the first two bytes give the HTTP status), then read for the
// members the report, the upload and the academy access take from them.
#include "FuzzSupport.h"

#include "online/ServiceDienste.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const int status = size >= 2 ? (data[0] << 8 | data[1]) % 600 : 0;
    const QByteArray bytes = size >= 2 ? fuzzsupport::Bytes(data + 2, size - 2) : QByteArray();
    std::optional<TJson> antwort;
    QString fehler;
    const bool ok = AuswerteServiceAntwort(bytes, status, antwort, fehler);
    if (!ok && fehler.isEmpty())
        __builtin_trap();
    if (!antwort)
        return 0;
    qint64 summe = 0;
    for (const char* zahl : {"id", "anhang_id", "empfangen"})
        summe += JsonGanzzahl(*antwort, zahl).value_or(0) & 1;
    for (const char* text : {"meldung", "titel"})
        summe += JsonText(*antwort, text).size();
    for (const char* schalter : {"ok", "neu", "bereits"})
        summe += JsonBool(*antwort, schalter);
    return summe < 0 ? 1 : 0;
}
