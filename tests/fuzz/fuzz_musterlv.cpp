// Sample LV files (".mlv"): one stored sample LV with titles and items.
#include "FuzzSupport.h"

#include "datapool/vubMusterLV.h"
#include "datapool/vubTitel.h"
#include "foundation/SysUtils.h"

#include <QBuffer>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    QByteArray bytes = fuzzsupport::Bytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<TVubMusterLV> lv;
    try {
        lv = ReadMusterLV(buffer);
    } catch (const EReadError&) {
        return 0;
    }
    if (!lv)
        std::abort();
    // Only titles with items come through, and they store again.
    for (int i = 0; i < lv->Count(); ++i) {
        auto* titel = dynamic_cast<TVubTitel*>(lv->Items(i));
        if (lv->Items(i) && !titel)
            std::abort();
        for (int j = 0; titel && j < titel->Count(); ++j)
            if (titel->Items(j) && !dynamic_cast<TVubMusterLVItem*>(titel->Items(j)))
                std::abort();
    }
    QByteArray out;
    QBuffer again(&out);
    again.open(QIODevice::WriteOnly);
    TQivWriteReader writer(&again, false);
    writer.WriteObject(lv.get());
    return 0;
}
