#include "online/Nachrichten.h"

#include "foundation/Logfile.h"
#include "foundation/UserIniU.h"
#include "foundation/globals.h"
#include "online/ServiceDienste.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>

#include <limits>

std::function<bool(const TNachrichten&)> NachrichtenDialogHook;

namespace {

const QString kSektion = QStringLiteral("Nachrichten");
const QString kGelesen = QStringLiteral("Gelesen");

QString OhneLeerzeichen(QString liste)
{
    return liste.remove(QLatin1Char(' '));
}

int Teil(const QString& bis, int von, int laenge)
{
    bool ok = false;
    const int n = bis.mid(von, laenge).toInt(&ok);
    return ok ? n : 0;
}

} // namespace

QString NachrichtenDatei()
{
    return BaseFolder + QStringLiteral("Tegmora/Nachrichten.json");
}

QByteArray LeseNachrichtenQuelle()
{
    QFile f(NachrichtenDatei());
    const QFileInfo info(f.fileName());
    if (!info.isFile() || info.size() > kMaxNachrichtenBytes || !f.open(QIODevice::ReadOnly))
        return {};
    return f.read(kMaxNachrichtenBytes);
}

bool IstGelesen(const QString& liste, qint32 id)
{
    return (QLatin1Char(',') + OhneLeerzeichen(liste) + QLatin1Char(','))
        .contains(QLatin1Char(',') + QString::number(id) + QLatin1Char(','));
}

QString GelesenAnhaengen(const QString& liste, const TNachrichten& gezeigt)
{
    QString result = OhneLeerzeichen(liste);
    for (const TNachricht& n : gezeigt) {
        if (IstGelesen(result, n.id))
            continue;
        if (!result.isEmpty())
            result += QLatin1Char(',');
        result += QString::number(n.id);
    }
    return result;
}

bool Abgelaufen(const QString& bis, const QDate& heute)
{
    if (bis.size() < 10)
        return false;
    const int jahr = Teil(bis, 0, 4), monat = Teil(bis, 5, 2), tag = Teil(bis, 8, 2);
    if (jahr < 1 || monat < 1 || monat > 12 || tag < 1 || tag > 31 || !QDate::isValid(jahr, monat, tag))
        return false;
    return QDate(jahr, monat, tag) < heute;
}

TNachrichten WaehleNachrichten(const QByteArray& json, const QString& gelesen, const QDate& heute)
{
    TNachrichten result;
    TJson j;
    if (!ParseServiceJson(json, j) || !j.is_array())
        return result;
    for (const TJson& o : j) {
        if (int(result.size()) >= kMaxNachrichten)
            break;
        if (!o.is_object())
            continue;
        const std::optional<qint64> id = JsonGanzzahl(o, "id");
        if (!id || *id <= 0 || *id > std::numeric_limits<qint32>::max() || IstGelesen(gelesen, qint32(*id)))
            continue;
        if (Abgelaufen(JsonText(o, "bis"), heute))
            continue;
        TNachricht n{qint32(*id), JsonText(o, "titel"), JsonText(o, "text"), JsonText(o, "link"),
                     JsonText(o, "link_text")};
        if (n.titel.isEmpty() && n.text.isEmpty())
            continue;
        result.push_back(std::move(n));
    }
    return result;
}

void ShowNachrichten()
{
    try {
        const QByteArray quelle = LeseNachrichtenQuelle();
        if (quelle.trimmed().isEmpty())
            return;
        QString gelesen;
        {
            TUserIniFile ini;
            gelesen = ini.ReadString(kSektion, kGelesen, QString());
        }
        const TNachrichten auswahl = WaehleNachrichten(quelle, gelesen, QDate::currentDate());
        if (auswahl.empty() || !NachrichtenDialogHook || !NachrichtenDialogHook(auswahl))
            return;
        TUserIniFile ini;
        ini.WriteString(kSektion, kGelesen, GelesenAnhaengen(gelesen, auswahl));
        ini.UpdateFile();
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("Neuigkeiten: ") + QString::fromUtf8(e.what()), llWarnung);
    } catch (...) {
    }
}

int GetTextHoehe(const QFont& font, const QString& text, int breite)
{
    const QFontMetrics fm(font);
    int zeilen = 0;
    for (const QString& zeile : QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(QLatin1Char('\n'))) {
        QString reihe;
        int reihen = 1;
        for (const QString& wort : zeile.split(QLatin1Char(' '))) {
            const QString laenger = reihe + QLatin1Char(' ') + wort;
            if (!reihe.isEmpty() && fm.horizontalAdvance(laenger) > breite) {
                ++reihen;
                reihe = wort;
            } else {
                reihe = reihe.isEmpty() ? wort : laenger;
            }
        }
        zeilen += reihen;
    }
    return qMax(1, zeilen) * fm.height() + 2;
}
