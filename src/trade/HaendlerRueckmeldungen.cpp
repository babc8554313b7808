#include "trade/HaendlerRueckmeldungen.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/platformPaths.h"
#include "online/ServiceDienste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace {
// The store is our own file, yet a reader of bytes all the same.
constexpr qint64 kMaxStoreBytes = qint64(64) * 1024 * 1024;

QString Schluessel(const TRueckmeldungJson& eintrag)
{
    const auto text = [&eintrag](const char* name) {
        if (!eintrag.is_object())
            return std::string();
        const auto it = eintrag.find(name);
        return it != eintrag.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    return QString::fromStdString(text("lieferant")) + u'|' + QString::fromStdString(text("artikelnummer"));
}

// The old entries, or false when the store cannot be read or is no store.
bool LeseStore(const QString& pfad, TRueckmeldungJson& eintraege)
{
    QFile f(pfad);
    if (f.size() > kMaxStoreBytes || !f.open(QIODevice::ReadOnly))
        return false;
    TJson store;
    if (!ParseServiceJson(f.readAll(), store) || !store.is_object())
        return false;
    const auto it = store.find("eintraege");
    if (it == store.end() || !it->is_array())
        return false;
    eintraege = std::move(*it);
    return true;
}
} // namespace

TRueckmeldungJson MischeRueckmeldungen(TRueckmeldungJson alte, const TRueckmeldungJson& neue, size_t maxEintraege)
{
    // One pass over the old entries with the set of the new keys, however
    // many there are on both sides.
    QSet<QString> neueSchluessel;
    neueSchluessel.reserve(qsizetype(neue.size()));
    for (const auto& eintrag : neue)
        neueSchluessel.insert(Schluessel(eintrag));
    TRueckmeldungJson eintraege = TRueckmeldungJson::array();
    for (auto& eintrag : alte)
        if (!neueSchluessel.contains(Schluessel(eintrag)))
            eintraege.push_back(std::move(eintrag));
    for (const auto& eintrag : neue)
        if (eintrag.is_object())
            eintraege.push_back(eintrag);
    // The oldest go first when the store would grow beyond its bound.
    if (eintraege.size() > maxEintraege)
        eintraege.erase(eintraege.begin(), eintraege.begin() + std::ptrdiff_t(eintraege.size() - maxEintraege));
    return eintraege;
}

QString HaendlerRueckmeldungenPath()
{
    return UserDataFolder() + QStringLiteral("/haendler_rueckmeldungen.json");
}

void SaveHaendlerRueckmeldungen(const TRueckmeldungJson& neue)
{
    const QString pfad = HaendlerRueckmeldungenPath();
    QDir().mkpath(QFileInfo(pfad).absolutePath());
    TRueckmeldungJson alte = TRueckmeldungJson::array();
    if (QFileInfo::exists(pfad) && !LeseStore(pfad, alte)) {
        // Set aside rather than dropped: the entries may still be read by hand.
        alte = TRueckmeldungJson::array();
        const QString defekt = pfad + QStringLiteral(".defekt");
        QFile::remove(defekt);
        QFile::rename(pfad, defekt);
    }
    if (!neue.is_array())
        return;
    TRueckmeldungJson store = TRueckmeldungJson::object();
    store["format"] = "haendler_rueckmeldungen 1";
    store["eintraege"] = MischeRueckmeldungen(std::move(alte), neue);
    const std::string text = store.dump(2);

    if (QFileInfo::exists(pfad)) {
        const QString bak = pfad + QStringLiteral(".bak");
        QFile::remove(bak);
        QFile::copy(pfad, bak);
    }
    // Renamed over the old store, so the store is whole at every moment; a
    // failure raises instead of losing the entries quietly.
    SaveFileAtomically(pfad, QByteArray::fromStdString(text));
}

QString RuecklaufGemerktText(int anzahl)
{
    return Format(TranslateFormat(QStringLiteral("Rücklauf gemerkt: %d Positionen in %s")),
                  {anzahl, QFileInfo(HaendlerRueckmeldungenPath()).fileName()});
}
