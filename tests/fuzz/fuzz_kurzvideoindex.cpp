// The short-video index of the right-click help: parsed, then asked for the
// videos of a few keys and titles, the names it contains among them.
#include "FuzzSupport.h"

#include "online/KurzvideoIndex.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzsupport::StartOnce();
    const TKurzvideoIndex index = TKurzvideoIndex::Parse(fuzzsupport::Bytes(data, size));
    if (!index.IsValid())
        return 0;
    QStringList keys = {QString(), QStringLiteral("SpeichernBtn"), QStringLiteral("Eingabefeld")};
    const QJsonObject doc = QJsonDocument::fromJson(fuzzsupport::Bytes(data, size)).object();
    for (const char* part : {"namen", "labels"}) {
        const QStringList names = doc.value(QLatin1String(part)).toObject().keys();
        keys += names.mid(0, 8);
    }
    qsizetype seen = 0;
    for (const QString& key : keys)
        for (const TKurzvideo& v : index.Videos(index.FindVideoList(key, key), 4))
            seen += v.Titel.size() + v.Adresse.size();
    return seen < 0 ? 1 : 0;
}
