// The roof-window catalogue "orvia_planer.pln" as the planner loads it: the
// four objects and the lookup lists; then what the assistant does with a
// loaded catalogue (long texts, positions, the lookups of selection items),
// and the catalogue written back must read again.
#include "FuzzSupport.h"

#include "datapool/vubPosition.h"
#include "planner/orvia.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    auto puffer = std::make_unique<QBuffer>();
    puffer->setData(fuzzsupport::Bytes(data, size));
    puffer->open(QIODevice::ReadOnly);
    try {
        LadeFensterdatenAus(std::move(puffer));
    } catch (const std::exception&) {
        // A file whose catalogue does not read is refused with the load error.
        FreeFensterdaten();
        return 0;
    }
    int n = 0;
    for (TOrviaPosition* artikel : Artikelkatalog) {
        QStringList zeilen;
        artikel->GetLangtext(zeilen);
        if (n++ < 64)
            delete artikel->ToVubPosition();
    }
    TSelItem item;
    for (TOrviaFenster* fenster : Fensterkatalog) {
        item.Artikelnummer = fenster->ErsteArtikelnummer();
        if (item.GetFenster() == nullptr && fenster->ErsteKalk())
            __builtin_trap(); // a window with a row is found by its number
        break;
    }
    TSel2Item zubehoer;
    zubehoer.Artikelnummer = QStringLiteral("SRL M04 0200");
    zubehoer.GetArtikel();

    QBuffer geschrieben;
    geschrieben.open(QIODevice::WriteOnly);
    {
        TQivWriteReader writer(&geschrieben, false);
        writer.WriteObject(Fensterdaten.get());
    }
    QBuffer wieder;
    wieder.setData(geschrieben.data());
    wieder.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&wieder, false);
    std::unique_ptr<TQivPersistent> objekt(reader.ReadObject());
    if (!objekt)
        __builtin_trap(); // what was written must read again
    FreeFensterdaten();
    return 0;
}
