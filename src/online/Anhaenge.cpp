#include "online/Anhaenge.h"

#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/platformShell.h"
#include "online/HttpsClient.h"
#include "online/Rueckmeldung.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

constexpr int kAnhangTimeoutMs = 60000;
// An error answer (a 416 after the last byte and the like) may carry a page
// of text even where nothing more of the file may come.
constexpr qint64 kFehlerseite = 64 * 1024;

QString NichtVerfuegbar(int status)
{
    return Translate(QStringLiteral("Der Anhang ist nicht verfügbar (HTTP %1).")).arg(status);
}

// "bytes <first>-<last>/<total>" must start where we asked.
bool BeginntBei(const QByteArray& contentRange, qint64 position)
{
    const QByteArray prefix = "bytes " + QByteArray::number(position) + '-';
    return contentRange.startsWith(prefix);
}

} // namespace

bool DownloadAnhang(const QString& adresse, const QString& datei, QString& fehler, qint64 erwarteteGroesse)
{
    fehler.clear();
    if (!adresse.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        fehler = Translate(QStringLiteral("Der Anhang ist nicht verfügbar (keine sichere Adresse)."));
        return false;
    }
    const qint64 einstellung = OnlineSettings().MaxAntwortBytes > 0 ? OnlineSettings().MaxAntwortBytes
                                                                    : TOnlineEinstellungen::DefaultMaxAntwortBytes;
    const qint64 grenze = erwarteteGroesse >= 0 ? std::min(erwarteteGroesse, einstellung) : einstellung;
    const QString zuGross = erwarteteGroesse >= 0 && erwarteteGroesse <= einstellung
                                ? Translate(QStringLiteral("Der Anhang ist größer als angekündigt."))
                                : Translate(QStringLiteral("Der Anhang ist größer als die erlaubten %1."))
                                      .arg(FormatGroesse(einstellung));

    // Written beside the target and renamed when complete; dropped otherwise.
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly)) {
        fehler = Translate(QStringLiteral("Die Datei \"%1\" kann nicht angelegt werden: %2"))
                     .arg(datei, ziel.errorString());
        return false;
    }
    qint64 position = 0;
    for (;;) {
        int status = 0;
        QByteArray contentRange;
        QByteArray stueck;
        try {
            // The bound, not the range, limits the answer: a whole file may come
            // at once. One byte more than may still come shows a file growing
            // past it; the check below tells it from an error page.
            const qint64 hoechstens = std::max(grenze - position + 1, kFehlerseite);
            stueck = HttpsRangeRequest(adresse, position, position + kAnhangStueck - 1, hoechstens, status,
                                       contentRange, kAnhangTimeoutMs);
        } catch (const EAntwortZuGross&) {
            fehler = zuGross;
            ziel.cancelWriting();
            return false;
        } catch (const std::exception& e) {
            WriteLog(QStringLiteral("Anhang %1: %2").arg(adresse, QString::fromUtf8(e.what())), llWarnung);
            fehler = Translate(QStringLiteral("Der Server ist nicht erreichbar."));
            ziel.cancelWriting();
            return false;
        }
        if (status == 416)
            break;
        // A whole file after the first range would not fit what was written,
        // nor a range longer than asked.
        const bool passt = (status == 200 && position == 0) ||
                           (status == 206 && BeginntBei(contentRange, position) && stueck.size() <= kAnhangStueck);
        if (!passt) {
            fehler = NichtVerfuegbar(status);
            ziel.cancelWriting();
            return false;
        }
        if (position + stueck.size() > grenze) {
            fehler = zuGross;
            ziel.cancelWriting();
            return false;
        }
        if (ziel.write(stueck) != stueck.size()) {
            fehler = Translate(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2"))
                         .arg(datei, ziel.errorString());
            ziel.cancelWriting();
            return false;
        }
        position += stueck.size();
        if (status == 200 || stueck.size() < kAnhangStueck)
            break;
    }
    if (!ziel.commit()) {
        fehler = Translate(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2"))
                     .arg(datei, ziel.errorString());
        return false;
    }
    return true;
}

QString EigenerTempOrdner()
{
    return QFileInfo(LogFilePath()).path();
}

QString AnhangDateiname(qint64 id, const QString& dateiname)
{
    QString name = dateiname;
    const qsizetype schnitt = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(schnitt + 1);
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F || c.category() == QChar::Other_Format; });
    name = name.trimmed();
    // Leading dots would make ".." or a hidden file.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    if (name.isEmpty())
        name = QStringLiteral("anhang");
    return QString::number(id) + QLatin1Char('_') + name;
}

bool IstOeffnbarerAnhang(const QString& datei)
{
    return DokumentEndungen().contains(QFileInfo(datei).suffix().toLower());
}
