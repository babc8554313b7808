#include "online/Partner.h"

#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/platformPaths.h"
#include "online/HttpsClient.h"
#include "online/ServiceDienste.h"

#include <QFileInfo>
#include <QStringList>

#include <array>
#include <utility>

namespace {

const QString kEigenerPartner = QStringLiteral("pelvin");
constexpr int kVersionTimeoutMs = 15000;
// A build made minutes before the server's entry is that version.
constexpr int kVersionToleranzSekunden = 5 * 60;

// The maker first, then partner firms, associations, a chamber of crafts and
// school classes.
const std::array<std::pair<const char*, const char*>, 19> kPartner = {{
    {"pelvin", "Pelvin"},
    {"dachhandel-nord", "Dachhandel Nord"},
    {"bedachungsbedarf-sued", "Bedachungsbedarf Süd"},
    {"blechzentrum-mitte", "Blechzentrum Mitte"},
    {"dachbaustoffe-west", "Dachbaustoffe West"},
    {"spenglerbedarf-ost", "Spenglerbedarf Ost"},
    {"holz-und-dach", "Holz und Dach Handel"},
    {"schiefer-und-ziegel", "Schiefer und Ziegel Vertrieb"},
    {"flachdachtechnik", "Flachdachtechnik Vertrieb"},
    {"dachdeckerverband", "Dachdeckerverband"},
    {"klempnerverband", "Klempnerverband"},
    {"zimmererverband", "Zimmererverband"},
    {"innungsverband", "Innungsverband des Dachdeckerhandwerks"},
    {"handwerkskammer", "Handwerkskammer"},
    {"meisterschule", "Meisterschule für Dachdecker"},
    {"berufsschule-dach", "Berufsschule Dachdecker"},
    {"berufsschule-klempner", "Berufsschule Klempner"},
    {"technikerschule", "Technikerschule Bautechnik"},
    {"bildungszentrum", "Bildungszentrum Dach und Wand"},
}};

// Blanks and control characters at both ends.
QString OhneRand(const QString& text)
{
    qsizetype anfang = 0;
    qsizetype ende = text.size();
    while (anfang < ende && text.at(anfang).unicode() <= u' ')
        ++anfang;
    while (ende > anfang && text.at(ende - 1).unicode() <= u' ')
        --ende;
    return text.mid(anfang, ende - anfang);
}

// Characters [from, from + count) of the text as a whole number; 0 when
// they are none.
int ZahlAus(const QString& text, qsizetype from, qsizetype count)
{
    bool ok = false;
    const int zahl = text.mid(from, count).toInt(&ok);
    return ok ? zahl : 0;
}

QString NichtHinterlegtText()
{
    return Translate(QStringLiteral("Der aktuelle Versionsstand ist auf dem Server nicht hinterlegt."));
}

QDateTime ProgrammZeit()
{
    return QFileInfo(ProgramFilePath()).lastModified();
}

} // namespace

QString PartnerIdAusRegistrierung(const QString& registrierung)
{
    static const QString schluessel = QStringLiteral("Partner=");
    QString id;
    for (const QString& zeile : registrierung.split(QLatin1Char('\n'))) {
        const QString z = OhneRand(zeile);
        if (z.startsWith(schluessel))
            id = OhneRand(z.mid(schluessel.size())).toLower();
    }
    if (id.isEmpty() || id == QStringLiteral("default"))
        return kEigenerPartner;
    return id;
}

QString GetPartnerId()
{
    return PartnerIdAusRegistrierung(LeseRegistrierung());
}

QString PartnerNameZu(const QString& partnerId)
{
    for (const auto& [id, name] : kPartner)
        if (partnerId == QLatin1String(id))
            return QString::fromUtf8(name);
    return partnerId;
}

QString GetPartnerName()
{
    return PartnerNameZu(GetPartnerId());
}

int VergleicheVersionsstand(const QString& stand, const QDateTime& programmZeit, QString& versionsDatum,
                            QString& fehler)
{
    versionsDatum.clear();
    fehler.clear();
    const QDate datum(ZahlAus(stand, 0, 4), ZahlAus(stand, 5, 2), ZahlAus(stand, 8, 2));
    if (!datum.isValid()) {
        fehler = NichtHinterlegtText();
        return -1;
    }
    if (stand.size() >= 16 && stand.at(10) == QLatin1Char(' ')) {
        // Negative numbers wrap like the others rather than reach the day before.
        const int stunde = (ZahlAus(stand, 11, 2) % 24 + 24) % 24;
        const int minute = (ZahlAus(stand, 14, 2) % 60 + 60) % 60;
        const QDateTime server(datum, QTime(stunde, minute));
        versionsDatum = server.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
        return programmZeit.addSecs(kVersionToleranzSekunden) < server ? 1 : 0;
    }
    versionsDatum = datum.toString(QStringLiteral("dd.MM.yyyy"));
    return programmZeit.date() < datum ? 1 : 0;
}

int AuswerteVersionsantwort(const QByteArray& bytes, int status, const QDateTime& programmZeit,
                            QString& versionsDatum, QString& fehler)
{
    versionsDatum.clear();
    fehler.clear();
    TJson antwort;
    if (!ParseServiceJson(bytes, antwort)) {
        fehler = Translate(QStringLiteral("Unerwartete Antwort des Servers (HTTP ")) + QString::number(status)
            + QStringLiteral(").");
        return -1;
    }
    const QString stand = JsonBool(antwort, "ok") ? JsonText(antwort, "stand") : QString();
    return VergleicheVersionsstand(stand, programmZeit, versionsDatum, fehler);
}

int CheckServerVersion(QString& versionsDatum, QString& fehler)
{
    versionsDatum.clear();
    fehler.clear();
    const QString host = OnlineSettings().ServiceHost.trimmed();
    QByteArray bytes;
    int status = 0;
    try {
        if (host.isEmpty())
            throw EOSError(QStringLiteral("Kein Service-Host eingestellt."));
        // The id comes from a file others may have written: encoded like any value.
        bytes = HttpsRequest(host, QStringLiteral("GET"),
                             QStringLiteral("/api/version?partner=") + UrlEncode(GetPartnerId()), QByteArray(), status,
                             kVersionTimeoutMs);
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("Versionsprüfung: %1").arg(QString::fromUtf8(e.what())), llWarnung);
        fehler = ServerNichtErreichbarText();
        return -1;
    } catch (...) {
        fehler = ServerNichtErreichbarText();
        return -1;
    }
    return AuswerteVersionsantwort(bytes, status, ProgrammZeit(), versionsDatum, fehler);
}

QString GetDownloadUrl()
{
    QString host = OnlineSettings().DownloadHost.trimmed();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    if (host.isEmpty())
        return {};
    QString url = QStringLiteral("https://") + host + QLatin1Char('/');
    const QString partner = GetPartnerId();
    if (partner != kEigenerPartner)
        url += UrlEncode(partner) + QLatin1Char('/');
    return url;
}

std::function<int(QString& versionsDatum, QString& fehler)> VersionspruefungHook;

int CheckProgrammversion(QString& versionsDatum, QString& fehler)
{
    return VersionspruefungHook ? VersionspruefungHook(versionsDatum, fehler) : CheckServerVersion(versionsDatum, fehler);
}
