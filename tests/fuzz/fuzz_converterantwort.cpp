// The converter's answers: the service's JSON after an upload (with the
// check of the result name that becomes part of the download path) and the
// local converter's output, whose last non-empty line is its answer.
#include "FuzzSupport.h"

#include "online/Konverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    const TConverterAntwort online = LeseConverterAntwort(bytes);
    if (IsSichererErgebnisname(online.FileUrl)
        && (online.FileUrl.contains(QLatin1Char('/')) || online.FileUrl.contains(QLatin1String(".."))
            || online.FileUrl.contains(QLatin1Char('\\')) || online.FileUrl.contains(QLatin1Char('%'))))
        __builtin_trap();
    const TLokaleConverterAntwort lokal = LeseLokaleConverterAntwort(bytes);
    if (!lokal.Gelesen && (!lokal.Status.isEmpty() || !lokal.Message.isEmpty()))
        __builtin_trap();
    return int(online.Error.size() + lokal.Message.size()) < 0 ? 1 : 0;
}
