// A supplier's article-number exchange file: every lookup answers the
// supplier's number or ours upper-cased.
#include "FuzzSupport.h"

#include "trade/OnlineApi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const QByteArray bytes = fuzzsupport::Bytes(data, size);
    const TExChangeList liste = TExChangeList::AusText(bytes);
    for (const QByteArray& zeile : bytes.split('\n')) {
        const QList<QByteArray> felder = zeile.split(';');
        if (felder.size() > 2)
            (void)liste.Lookup(QString::fromLocal8Bit(felder[2]));
    }
    (void)OnlinePreis(bytes);
    (void)OnlineArtikelnummer(QString::fromUtf8(bytes));
    return 0;
}
