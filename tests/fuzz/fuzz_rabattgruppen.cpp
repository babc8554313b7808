// "Rabattgruppen.dat" and its merge with "Rabattgruppen.xml": the first two
// bytes give the length of the stream part, the rest is the catalogue.
#include "FuzzSupport.h"

#include "datapool/RabattgruppentypesU.h"

#include <QBuffer>
#include <algorithm>
#include <cstdlib>

// Reads a discount store from the front of the input, merges the XML behind it into that store,
// then queries manufacturers and dealers alike. The answers are discarded, so the queries only
// have to run through without a crash on whatever the two sources left behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    if (size < 2)
        return 0;
    // Low byte first, capped at what is left: bytes 5 and 1 ask for 261, but an input of 100 bytes
    // gives 98 and leaves the XML empty. The size check above keeps size - 2 from wrapping.
    const size_t datSize = std::min(size - 2, size_t(data[0]) | size_t(data[1]) << 8);
    QByteArray dat(reinterpret_cast<const char*>(data + 2), qsizetype(datSize));
    QBuffer buffer(&dat);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<TVubRabattgruppen> store = ReadRabattgruppen(buffer, QStringLiteral("fuzz"));
    // An empty store lets the merge run even when the read returned none.
    if (!store)
        store = std::make_unique<TVubRabattgruppen>();
    pugi::xml_document doc;
    if (doc.load_buffer(data + 2 + datSize, size - 2 - datSize))
        store->MergeXml(doc.document_element());
    // Every group answers for every supplier and the texts are there.
    for (TVubRabattgruppenOwnerList* list : {static_cast<TVubRabattgruppenOwnerList*>(store->Hersteller.get()), store->Haendler.get()})
        for (int i = 0; i < list->Count(); ++i)
            if (auto* owner = dynamic_cast<TVubRabattgruppenOwner*>(list->Items(i))) {
                (void)owner->GetText(0);
                // Step -1 asks with a null supplier.
                for (int s = -1; s < store->Lieferanten->Count(); ++s) {
                    auto* lieferant = s < 0 ? nullptr : dynamic_cast<TVubLieferant*>(store->Lieferanten->Items(s));
                    (void)owner->GetRabatt(QStringLiteral("R1"), lieferant);
                }
                for (int g = 0; g < owner->Count(); ++g)
                    if (auto* group = dynamic_cast<TVubSimpleRabattgruppe*>(owner->Items(g)))
                        for (int c = -1; c < 5; ++c)
                            (void)group->GetText(c);
            }
    return 0;
}
