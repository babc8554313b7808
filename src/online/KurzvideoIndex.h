#pragma once
// The short-video index of the right-click help: a JSON object served by
// the maker's download host at "/kurzvideos/index.json". Outside bytes:
// anything that is not a JSON object reads as no index, and values of the
// wrong kind read as empty.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct TKurzvideo {
    QString Id;
    QString Titel;
    QString Adresse; // "player" + id when a player is given, else "basis" + "datei"
};

class TKurzvideoIndex {
public:
    TKurzvideoIndex() = default;
    // No index for anything but a JSON object (invalid text included).
    static TKurzvideoIndex Parse(const QByteArray& json);

    bool IsValid() const { return m_valid; }
    // The ids under the component name in "namen", else under the lower-case
    // trimmed title in "labels"; none when neither is an array.
    QStringList FindVideoList(const QString& key, const QString& title) const;
    // The first `max` of the ids that name a video, in order.
    QList<TKurzvideo> Videos(const QStringList& ids, int max = 4) const;

private:
    QJsonObject m_index;
    bool m_valid = false;
};

// The request path on the download host.
QString KurzvideoIndexPath();

// The index of the download host (a setting; empty: no request); none when
// the host is not reached, answers other than 200 or sends no index. A
// failure is logged.
std::optional<TKurzvideoIndex> LadeKurzvideoIndex();
