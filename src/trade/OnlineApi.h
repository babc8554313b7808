#pragma once
// Gross prices from a wholesaler's online ordering system. The system talks
// to it through `WholesalerApi`; no outside library is loaded from the
// program or working folder, so the default answers "not available" and a
// request stops at the login. The login record and the article-number
// exchange list are plain code.

#include "trade/Angebotshilfen.h"

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

class TVubSLieferant;

constexpr int kOnlineNichtVerfuegbar = -1;
constexpr int kAnmeldeSatzGroesse = 174;
constexpr int kPreisFeldGroesse = 24; // 23 blanks and a NUL

// The wholesaler's system; every call answers 0 for success.
class WholesalerApi {
public:
    virtual ~WholesalerApi() = default;
    virtual int Start(int a, int b, int c, int d);
    virtual void Stop() {}
    // `satz` is the 174-byte login record.
    virtual int Anmeldung(const QByteArray& satz, QString& meldung);
    virtual int Abmeldung(QString& meldung);
    // One NUL-terminated number per article; the prices are written into
    // the 24-byte buffers of `preisFeld`, NUL-terminated.
    virtual int Bruttopreise(const std::vector<QByteArray>& artNrFeld, std::vector<QByteArray>& preisFeld,
                             QString& meldung);
};

// The 174-byte login record of a supplier: each field cut to its length and
// ended by NUL, the rest zero.
QByteArray OnlineAnmeldeSatz(const TVubSLieferant& lieferant);

// The supplier's article numbers by ours: "KBA;W-1;ab-1" lines of one of the
// maker codes, keyed by our number upper-cased.
class TExChangeList {
public:
    TExChangeList() = default;
    explicit TExChangeList(const QString& fileName);
    static TExChangeList AusText(const QByteArray& text);
    // The supplier's number, else ours upper-cased.
    QString Lookup(const QString& artikelnummer) const;
    size_t Count() const { return m_eintraege.size(); }

private:
    std::vector<std::pair<QString, QString>> m_eintraege; // sorted by key
};

// What a request sends for an article number: empty "ohne", the first
// "???" "300", then the first "?" "1".
QString OnlineArtikelnummer(const QString& artikelnummer);
// A price buffer of digits and commas only, read; nothing otherwise.
std::optional<double> OnlinePreis(const QByteArray& puffer);

// Login state of one wholesaler system.
class TOnlineApi {
public:
    explicit TOnlineApi(WholesalerApi& api) : m_api(api) {}
    ~TOnlineApi();

    void StarteOnlineApi();
    int AnmeldenOnlineApi(const TVubSLieferant& lieferant);
    int AbmeldenOnlineApi();
    // Sends the articles' numbers, sets the prices it gets; answers the
    // system's result, -1 when not logged in.
    int SendeBruttopreisAnfrage(const TArtikelListe& artikel);

    bool Gestartet() const { return m_gestartet; }
    bool Angemeldet() const { return m_angemeldet; }
    // The system's message after the last call, cut to 255 characters.
    QString Meldung() const { return m_meldung.left(255); }
    void LoescheMeldung() { m_meldung.clear(); }

private:
    WholesalerApi& m_api;
    bool m_gestartet = false;
    bool m_angemeldet = false;
    const TVubSLieferant* m_lieferant = nullptr;
    QString m_meldung;
};

// The exchange file of a supplier in the per-user data folder; empty
// without one.
QString OnlineArtNrDateiPfad(const TVubSLieferant& lieferant);
