// Requests that reach the local receiver of a shop session: the request
// reader fed in pieces and in one, which must read the same, and the form
// parsers over the body it keeps.
#include "FuzzSupport.h"

#include "trade/LokalHttp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    // The first byte chooses the piece size, as a connection would cut it.
    const qsizetype stueck = bytes.isEmpty() ? 1 : 1 + (uchar(bytes[0]) % 64);
    THttpAnfrageLeser leser(64 * 1024);
    for (qsizetype i = 1; i < bytes.size() && leser.Stand() == THttpAnfrageLeser::Unvollstaendig; i += stueck)
        leser.Fuettere(bytes.mid(i, stueck));
    THttpAnfrageLeser ganz(64 * 1024);
    ganz.Fuettere(bytes.mid(1));
    if (ganz.Stand() != leser.Stand() || ganz.FehlerStatus() != leser.FehlerStatus())
        __builtin_trap();
    if (leser.Stand() == THttpAnfrageLeser::Fertig) {
        const THttpAnfrage& a = leser.Anfrage();
        const THttpAnfrage& b = ganz.Anfrage();
        if (a.Methode != b.Methode || a.Pfad != b.Pfad || a.Kopf != b.Kopf || a.Inhalt != b.Inhalt)
            __builtin_trap();
    }
    if (leser.Stand() == THttpAnfrageLeser::Fertig) {
        const THttpAnfrage& a = leser.Anfrage();
        if (a.Inhalt.size() > 64 * 1024)
            __builtin_trap();
        if (FormFelder(a).size() > size_t(kMaxFormTeile))
            __builtin_trap();
    }
    if (leser.Stand() == THttpAnfrageLeser::Fehler && leser.FehlerStatus() < 400)
        __builtin_trap();
    if (ParseMultipart(bytes, "XyZ").size() > size_t(kMaxFormTeile) || ParseUrlencoded(bytes).size() > size_t(kMaxFormTeile))
        __builtin_trap();
    return 0;
}
