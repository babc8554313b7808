#include "online/AkademieSuche.h"

#include "foundation/Languages.h"
#include "foundation/SysUtils.h"
#include "online/HttpsClient.h"
#include "online/OnlineFaeden.h"
#include "online/ServiceDienste.h"

#include <QPointer>

#include <limits>

std::function<void(const QString&)> ShowAkademieSucheHook;

namespace {

const char* const kQuelle = "desktop_lirbo";

QByteArray Koerper(const TJson& j)
{
    return QByteArray::fromStdString(j.dump(-1, ' ', false, TJson::error_handler_t::replace));
}

} // namespace

QString KorvalenKursHost()
{
    return QStringLiteral("lernen.korvalen.de");
}

QString PelvinKursHost()
{
    return QStringLiteral("akademie.pelvin.de");
}

bool AkademieSucheVerfuegbar()
{
    return bool(ShowAkademieSucheHook);
}

void ShowAkademieSuche(const QString& suchtext)
{
    if (ShowAkademieSucheHook)
        ShowAkademieSucheHook(suchtext);
}

TTrefferListe LeseTreffer(const QByteArray& antwort)
{
    TJson j;
    if (!ParseServiceJson(antwort, j))
        throw EConvertError(QStringLiteral("Ungültige Antwort der Akademie."));
    TTrefferListe result;
    if (!j.is_object())
        return result;
    const auto it = j.find("treffer");
    if (it == j.end() || !it->is_array())
        return result;
    for (const TJson& o : *it)
        result.push_back({JsonText(o, "titel"), JsonText(o, "pfad"), JsonText(o, "ziel"), JsonText(o, "fund"),
                          JsonText(o, "ebene")});
    return result;
}

TTrefferListe FetchTreffer(const QString& suchtext)
{
    int status = 0;
    const QByteArray antwort = ApiRequest(QStringLiteral("GET"), QStringLiteral("/akademie/suche?q=") + UrlEncode(suchtext),
                                          {}, status, kAkademieTimeoutMs);
    if (status != 200)
        throw Exception(QStringLiteral("HTTP %1").arg(status));
    return LeseTreffer(antwort);
}

void SendSuchZaehlung(const QString& begriff, int anzahl)
{
    try {
        TJson j = TJson::object();
        j["begriff"] = begriff.toStdString();
        j["treffer"] = anzahl;
        j["quelle"] = kQuelle;
        int status = 0;
        ApiRequest(QStringLiteral("POST"), QStringLiteral("/akademie/suche/zaehl"), Koerper(j), status,
                   kAkademieTimeoutMs);
    } catch (...) {
    }
}

std::string Utf8Gekuerzt(const QString& text, int maxBytes)
{
    std::string s = text.toStdString();
    if (maxBytes < 0)
        maxBytes = 0;
    if (s.size() <= size_t(maxBytes))
        return s;
    size_t ende = size_t(maxBytes);
    // Step back over continuation bytes to the start of the cut character.
    while (ende > 0 && (static_cast<unsigned char>(s[ende]) & 0xC0) == 0x80)
        --ende;
    s.resize(ende);
    return s;
}

int LeseUebernommen(const QByteArray& antwort, int status)
{
    if (status != 200)
        return -1;
    TJson j;
    if (!ParseServiceJson(antwort, j) || !j.is_object())
        return -1;
    const std::optional<qint64> n = JsonGanzzahl(j, "uebernommen");
    if (!n)
        return -1;
    return int(qBound(qint64(std::numeric_limits<qint32>::min()), *n, qint64(std::numeric_limits<qint32>::max())));
}

int PostMerken(const QString& begriff, const TTrefferListe& treffer)
{
    const QString kennung = GetInstallationsKennung();
    if (kennung.isEmpty())
        return -2;
    TJson j = TJson::object();
    j["kennung"] = kennung.toStdString();
    j["begriff"] = Utf8Gekuerzt(begriff, 80);
    j["quelle"] = kQuelle;
    TJson liste = TJson::array();
    for (size_t i = 0; i < treffer.size() && i < size_t(kMaxMerkTreffer); ++i) {
        const TTreffer& t = treffer[i];
        liste.push_back({{"titel", Utf8Gekuerzt(t.titel, 160)},
                         {"pfad", Utf8Gekuerzt(t.pfad, 160)},
                         {"ziel", Utf8Gekuerzt(t.ziel, 400)},
                         {"fund", Utf8Gekuerzt(t.fund, 20)}});
    }
    j["treffer"] = std::move(liste);
    try {
        int status = 0;
        const QByteArray antwort = ApiRequest(QStringLiteral("POST"), QStringLiteral("/akademie/historie/merken"),
                                              Koerper(j), status, kAkademieTimeoutMs);
        return LeseUebernommen(antwort, status);
    } catch (...) {
        return -1;
    }
}

QString RueckfallWort(const QString& text)
{
    QString bestes;
    for (const QString& teil : text.split(QLatin1Char(' ')))
        if (teil.size() > bestes.size())
            bestes = teil;
    return bestes.size() >= 3 ? bestes : QString();
}

TSuchErgebnis SucheAusfuehren(quint32 generation, const QString& text, bool explizit)
{
    TSuchErgebnis e;
    e.generation = generation;
    e.text = text;
    e.gesucht = text;
    try {
        e.treffer = FetchTreffer(text);
        if (explizit && e.treffer.empty() && text.contains(QLatin1Char(' '))) {
            const QString wort = RueckfallWort(text);
            if (!wort.isEmpty()) {
                e.treffer = FetchTreffer(wort);
                e.gesucht = wort;
            }
        }
        SendSuchZaehlung(text, int(e.treffer.size()));
    } catch (...) {
        e.treffer.clear();
        e.fehler = QStringLiteral("nicht erreichbar");
    }
    return e;
}

void TSuchFaden::Start(quint32 generation, const QString& text, bool explizit, QObject* empfaenger,
                       std::function<void(const TSuchErgebnis&)> fertig)
{
    const QPointer<QObject> ziel(empfaenger);
    StarteOnlineFaden([generation, text, explizit, ziel, fertig = std::move(fertig)] {
        const TSuchErgebnis e = SucheAusfuehren(generation, text, explizit);
        AnEmpfaenger(ziel, [e, fertig] { fertig(e); });
    });
}

int TrefferAkademie(const TTreffer& t)
{
    if (t.ziel.contains(KorvalenKursHost(), Qt::CaseInsensitive))
        return 1;
    if (t.ziel.contains(PelvinKursHost(), Qt::CaseInsensitive))
        return 2;
    return 0;
}

std::vector<TTrefferZeile> TrefferZeilen(const TTrefferListe& treffer, const TTrefferFilter& filter, int& ausgeblendet)
{
    std::vector<TTrefferZeile> zeilen;
    ausgeblendet = 0;
    for (size_t i = 0; i < treffer.size(); ++i) {
        const TTreffer& t = treffer[i];
        const int akademie = TrefferAkademie(t);
        const QString ebene = t.ebene.toLower();
        bool zeigen = !(akademie == 1 && !filter.korvalen) && !(akademie == 2 && !filter.pelvin);
        QString kurz = QStringLiteral(" ");
        if (ebene == QLatin1String("kurs")) {
            zeigen = zeigen && filter.kurs;
            kurz = QStringLiteral("K");
        } else if (ebene == QLatin1String("modul")) {
            zeigen = zeigen && filter.modul;
            kurz = QStringLiteral("M");
        } else if (ebene == QLatin1String("lektion")) {
            zeigen = zeigen && filter.lektion;
            kurz = QStringLiteral("L");
        }
        if (!zeigen) {
            ++ausgeblendet;
            continue;
        }
        const QString fund = t.fund == QLatin1String("transkript") ? QStringLiteral("Inhalt") : QStringLiteral("Titel");
        zeilen.push_back({int(i), kurz, Translate(fund), t.titel, t.pfad});
    }
    return zeilen;
}

QString TrefferStatusText(int zeilen, int ausgeblendet, const QString& text, const QString& gesucht)
{
    if (zeilen == 0)
        return Translate(QStringLiteral(
            "Nichts gefunden. Versuche einen einzelnen Fachbegriff, zum Beispiel Gaube, Traufe oder Kehle."));
    QString zusatz;
    if (gesucht != text)
        zusatz += QStringLiteral("  (gesucht wurde: ") + gesucht + QStringLiteral(")");
    if (ausgeblendet > 0)
        zusatz += QStringLiteral("  -  %1 Treffer durch Filter ausgeblendet").arg(ausgeblendet);
    return QStringLiteral("%1 Treffer%2   -   Haken setzen und unten merken. Doppelklick öffnet die Lektion.")
        .arg(QString::number(zeilen), zusatz);
}
