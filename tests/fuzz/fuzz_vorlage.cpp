// The template import: the input as an STL file and as an OBJ file, each
// analysed and imported; the first byte picks the options.
#include "FuzzSupport.h"

#include "project/VorlageImportU.h"

namespace {

void lade(const QString& datei, quint8 wahl)
{
    try {
        TVorlageAnalyse a;
        AnalyseVorlage(a, datei);
        TVorlageOptionen o = VorlageStandardOptionen(a);
        o.YOben = wahl & 1;
        o.InNullpunkt = wahl & 2;
        o.MaxDreiecke = (wahl & 4) ? 10 : 0;
        o.Kantenwinkel = (wahl & 8) ? 45 : 20;
        auto v = ImportVorlage(datei, a, o);
        for (const auto& d : v->Dreiecke)
            for (qint32 i : d)
                if (i < 0 || size_t(i) >= v->Punkte.size())
                    __builtin_trap();
        for (const auto& k : v->Kanten)
            if (k[0] < 0 || k[1] <= k[0] || size_t(k[1]) >= v->Punkte.size())
                __builtin_trap();
    } catch (const EVorlageImport&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    const quint8 wahl = bytes.isEmpty() ? 0 : quint8(bytes[0]);
    lade(fuzzsupport::TempFileWith("vorlage.stl", bytes), wahl);
    lade(fuzzsupport::TempFileWith("vorlage.obj", bytes), wahl);
    return 0;
}
