// "savekalk.dat": the saved article prices, then the saved Leistung times.
#include "FuzzSupport.h"

#include "datapool/vubKalkTypes.h"

#include <QBuffer>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    GespeichertePreise.reset();
    GespeicherteZeiten.reset();
    ErzeugeGespeicherteKalkulation();
    TVubSaveArtikelList* preise = GespeichertePreise.get();
    TVubSaveLstKalkList* zeiten = GespeicherteZeiten.get();
    QByteArray bytes = fuzzsupport::Bytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    if (!LeseGespeicherteKalkulation(buffer)) {
        // A damaged file leaves both lists as they were.
        if (GespeichertePreise.get() != preise || GespeicherteZeiten.get() != zeiten)
            std::abort();
        return 0;
    }
    // Every entry read can be found again and updated.
    for (int i = 0; i < GespeicherteZeiten->Count(); ++i) {
        TVubLstKalkSave* e = GespeicherteZeiten->Items(i);
        if (!e || !e->GUID)
            std::abort();
        (void)GespeicherteZeiten->Find(e->GUID->GUID);
    }
    for (int i = 0; i < GespeichertePreise->Count(); ++i) {
        TVubArtikelSave* e = GespeichertePreise->Items(i);
        if (!e)
            std::abort();
        (void)GespeichertePreise->Find(e->Schluessel);
    }
    auto* neu = new TVubArtikelSave(12345, 1.0);
    if (GespeichertePreise->AddOrUpdate(neu) < 0)
        delete neu;
    return 0;
}
