/*
 * Loads the short-video index and answers which videos belong to a component. LadeKurzvideoIndex
 * fetches the bytes, Parse turns them into an index, FindVideoList gives the ids for a name or
 * title, and Videos turns those ids into titles and addresses. The index does not change after
 * Parse, and its values are checked for their kind at each lookup, not on loading.
 */
#include "online/KurzvideoIndex.h"

#include "foundation/Logfile.h"
#include "foundation/SysUtils.h"
#include "online/HttpsClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

TKurzvideoIndex TKurzvideoIndex::Parse(const QByteArray& json)
{
    TKurzvideoIndex result;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // An empty object "{}" is valid too: it is an index without videos, not a missing one.
    if (error.error == QJsonParseError::NoError && doc.isObject()) {
        result.m_index = doc.object();
        result.m_valid = true;
    }
    return result;
}

namespace {

QStringList IdsOf(const QJsonValue& value)
{
    QStringList ids;
    for (const QJsonValue& v : value.toArray())
        if (v.isString())
            ids << v.toString();
    return ids;
}

} // namespace

QStringList TKurzvideoIndex::FindVideoList(const QString& key, const QString& title) const
{
    if (!m_valid)
        return {};
    const QJsonValue byName = m_index.value(QStringLiteral("namen")).toObject().value(key);
    // An array under the name ends the search even when it is empty. The title is tried only when
    // the name has no array at all.
    if (byName.isArray())
        return IdsOf(byName);
    const QJsonValue byLabel = m_index.value(QStringLiteral("labels")).toObject().value(title.trimmed().toLower());
    if (byLabel.isArray())
        return IdsOf(byLabel);
    return {};
}

QList<TKurzvideo> TKurzvideoIndex::Videos(const QStringList& ids, int max) const
{
    QList<TKurzvideo> result;
    const QJsonObject videos = m_index.value(QStringLiteral("videos")).toObject();
    const QString basis = m_index.value(QStringLiteral("basis")).toString();
    const QString player = m_index.value(QStringLiteral("player")).toString();
    for (const QString& id : ids) {
        // The limit counts videos found, not ids read. With ids a, b, c, where b is unknown, and
        // max 2, the result is a and c.
        if (result.size() >= max)
            break;
        const QJsonValue entry = videos.value(id);
        if (!entry.isObject())
            continue;
        const QJsonObject video = entry.toObject();
        TKurzvideo v;
        v.Id = id;
        v.Titel = video.value(QStringLiteral("titel")).toString();
        // The parts are joined as they stand, with no separator added: "v/" and "dach.mp4" give
        // "v/dach.mp4", so the index must supply the slash.
        v.Adresse = player.isEmpty() ? basis + video.value(QStringLiteral("datei")).toString() : player + id;
        result << v;
    }
    return result;
}

QString KurzvideoIndexPath()
{
    return QStringLiteral("/kurzvideos/index.json");
}

std::optional<TKurzvideoIndex> LadeKurzvideoIndex()
{
    const QString host = OnlineSettings().DownloadHost.trimmed();
    if (host.isEmpty())
        return std::nullopt;
    try {
        int status = 0;
        const QByteArray answer = HttpsRequest(host, QStringLiteral("GET"), KurzvideoIndexPath(), {}, status, 5000);
        // A wrong status or an unusable body ends without a log entry; only an exception writes
        // one.
        if (status != 200)
            return std::nullopt;
        TKurzvideoIndex index = TKurzvideoIndex::Parse(answer);
        if (index.IsValid())
            return index;
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("Kurzvideo-Index nicht geladen: ") + ExceptionMessage(e), llWarnung);
    }
    return std::nullopt;
}
