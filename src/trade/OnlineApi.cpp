/*
 * Logs in to a wholesaler system, sends it article numbers and writes the prices it returns into
 * the articles. TOnlineApi keeps the state: AnmeldenOnlineApi starts the system, passes the login
 * record and remembers the supplier, and SendeBruttopreisAnfrage answers -1 without that. On the
 * way out a number goes through OnlineArtikelnummer and then, if the supplier has an exchange
 * file, through TExChangeList; on the way back OnlinePreis reads the price buffers.
 */
#include "trade/OnlineApi.h"

#include "datapool/vubTitel.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "trade/vubStammTypes.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr const char* kHerstellerKennungen[] = {"KBA", "KVE", "KRA", "KWA", "KER", "KRH", "KUR", "KDO"};
// A larger exchange file is not read, which leaves the list empty.
constexpr qint64 kMaxArtNrDatei = 64 * 1024 * 1024;

// The text cut to `laenge` bytes at `offset`; the NUL after it is already there.
void Feld(QByteArray& satz, int offset, int laenge, const QString& text)
{
    // The cut counts bytes of the local encoding, not characters. `satz` must reach past offset +
    // laenge; a shorter text leaves zeros behind it.
    const QByteArray b = text.toLocal8Bit().left(laenge);
    std::copy(b.begin(), b.end(), satz.begin() + offset);
}

} // namespace

int WholesalerApi::Start(int, int, int, int)
{
    // Not 0, so StarteOnlineApi leaves m_gestartet false and AnmeldenOnlineApi returns before it
    // builds a login record.
    return kOnlineNichtVerfuegbar;
}

int WholesalerApi::Anmeldung(const QByteArray&, QString&)
{
    return kOnlineNichtVerfuegbar;
}

int WholesalerApi::Abmeldung(QString&)
{
    return kOnlineNichtVerfuegbar;
}

int WholesalerApi::Bruttopreise(const std::vector<QByteArray>&, std::vector<QByteArray>&, QString&)
{
    return kOnlineNichtVerfuegbar;
}

QByteArray OnlineAnmeldeSatz(const TVubSLieferant& l)
{
    // An offset is normally the one before plus its length plus 1 for the NUL: 0 + 40 + 1 = 41.
    // After "deg" the bytes up to 92 stay zero. The last field ends at 153 + 20 = 173, and its NUL
    // fills the 174 bytes.
    QByteArray satz(kAnmeldeSatzGroesse, '\0');
    Feld(satz, 0, 40, l.Server);
    Feld(satz, 41, 40, l.Proxy);
    Feld(satz, 82, 4, QStringLiteral("deg"));
    Feld(satz, 93, 8, l.Mandant);
    Feld(satz, 102, 8, l.Betrieb);
    Feld(satz, 111, 20, l.Kundennummer);
    Feld(satz, 132, 20, l.Benutzer);
    Feld(satz, 153, 20, l.Kennwort);
    return satz;
}

TExChangeList::TExChangeList(const QString& fileName)
{
    QFile f(fileName);
    if (f.size() <= kMaxArtNrDatei && f.open(QIODevice::ReadOnly))
        *this = AusText(f.readAll());
}

TExChangeList TExChangeList::AusText(const QByteArray& text)
{
    TExChangeList liste;
    for (QByteArray zeile : text.split('\n')) {
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        // "KBA;W-1;ab-1;" is stored as key "AB-1" with value "W-1". The last ";" matters: it makes
        // the fourth field, without which the line is skipped.
        const QList<QByteArray> felder = zeile.split(';');
        if (felder.size() < 4)
            continue;
        if (std::none_of(std::begin(kHerstellerKennungen), std::end(kHerstellerKennungen),
                         [&](const char* k) { return felder[0] == k; }))
            continue;
        const QString key = QString::fromLocal8Bit(felder[2]).trimmed().toUpper();
        if (key.isEmpty())
            continue;
        liste.m_eintraege.emplace_back(key, QString::fromLocal8Bit(felder[1]).trimmed());
    }
    // Lookup's binary search needs this order. Stable, so that of several lines with one key the
    // first in the file is found.
    std::stable_sort(liste.m_eintraege.begin(), liste.m_eintraege.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return liste;
}

QString TExChangeList::Lookup(const QString& artikelnummer) const
{
    const QString key = artikelnummer.toUpper();
    const auto it = std::lower_bound(m_eintraege.begin(), m_eintraege.end(), key,
                                     [](const auto& e, const QString& k) { return e.first < k; });
    return it != m_eintraege.end() && it->first == key ? it->second : key;
}

QString OnlineArtikelnummer(const QString& artikelnummer)
{
    if (artikelnummer.isEmpty())
        return QStringLiteral("ohne");
    QString nr = artikelnummer;
    if (const qsizetype i = nr.indexOf(QLatin1String("???")); i >= 0)
        nr.replace(i, 3, QStringLiteral("300"));
    if (const qsizetype i = nr.indexOf(u'?'); i >= 0)
        nr.replace(i, 1, QStringLiteral("1"));
    return nr;
}

std::optional<double> OnlinePreis(const QByteArray& puffer)
{
    // Reads up to the first NUL, 255 bytes at most. "12,50" gives 12.5, while a buffer still full
    // of blanks gives nothing.
    const QByteArray text = puffer.left(std::min<qsizetype>(puffer.indexOf('\0') < 0 ? puffer.size() : puffer.indexOf('\0'), 255));
    for (const char c : text)
        if (!(c >= '0' && c <= '9') && c != ',')
            return std::nullopt;
    return StrToFloatAny(QString::fromLatin1(text).replace(u',', u'.'));
}

QString OnlineArtNrDateiPfad(const TVubSLieferant& lieferant)
{
    // A name without folder: the file never comes from elsewhere.
    const QString name = QFileInfo(lieferant.ArtNrDatei).fileName();
    return name.isEmpty() ? QString() : UserDataFolder() + u'/' + name;
}

TOnlineApi::~TOnlineApi()
{
    // Calls through the m_api reference, so the WholesalerApi object must outlive this one.
    if (m_angemeldet)
        AbmeldenOnlineApi();
}

void TOnlineApi::StarteOnlineApi()
{
    if (m_gestartet)
        m_api.Stop();
    m_gestartet = m_api.Start(3, 0, 0, -1) == 0;
}

int TOnlineApi::AnmeldenOnlineApi(const TVubSLieferant& lieferant)
{
    if (m_angemeldet)
        AbmeldenOnlineApi();
    StarteOnlineApi();
    if (!m_gestartet)
        return kOnlineNichtVerfuegbar;
    QByteArray satz = OnlineAnmeldeSatz(lieferant);
    const int ergebnis = m_api.Anmeldung(satz, m_meldung);
    satz.fill('\0'); // it holds the password
    m_angemeldet = ergebnis == 0;
    // Just the address is kept: the supplier must stay alive until the logout, as the price
    // request reads its exchange file name.
    m_lieferant = m_angemeldet ? &lieferant : nullptr;
    return ergebnis;
}

int TOnlineApi::AbmeldenOnlineApi()
{
    if (!m_gestartet || !m_angemeldet)
        return kOnlineNichtVerfuegbar;
    const int ergebnis = m_api.Abmeldung(m_meldung);
    // After a refused logout the login still counts, so it can be tried again.
    if (ergebnis == 0) {
        m_angemeldet = false;
        m_lieferant = nullptr;
    }
    return ergebnis;
}

int TOnlineApi::SendeBruttopreisAnfrage(const TArtikelListe& artikel)
{
    if (!m_gestartet || !m_angemeldet || !m_lieferant)
        return kOnlineNichtVerfuegbar;
    const QString datei = OnlineArtNrDateiPfad(*m_lieferant);
    const bool mitListe = !datei.isEmpty() && QFileInfo::exists(datei);
    const TExChangeList liste = mitListe ? TExChangeList(datei) : TExChangeList();
    std::vector<QByteArray> artNrFeld;
    std::vector<QByteArray> preisFeld;
    for (TArtikelItem* a : artikel) {
        // The prepared number is only sent; the article keeps its own.
        const QString nr = OnlineArtikelnummer(a->Artikelnummer);
        const QString gesendet = mitListe ? liste.Lookup(nr) : nr;
        artNrFeld.push_back(gesendet.toLocal8Bit());
        // With an exchange file and this setting on, the article does take over the number sent,
        // which is its own upper-cased when the list has no entry.
        if (mitListe && UserSettings.poHaendlerArtikelnummer)
            a->Artikelnummer = gesendet;
        QByteArray puffer(kPreisFeldGroesse, ' ');
        puffer[kPreisFeldGroesse - 1] = '\0';
        preisFeld.push_back(puffer);
    }
    m_meldung.clear();
    const int ergebnis = m_api.Bruttopreise(artNrFeld, preisFeld, m_meldung);
    // The index ties buffer and article together. A buffer without a readable price leaves the
    // article's price as it was.
    for (size_t i = 0; i < artikel.size() && i < preisFeld.size(); ++i)
        if (const auto preis = OnlinePreis(preisFeld[i]))
            artikel[i]->Preis = *preis;
    return ergebnis;
}
