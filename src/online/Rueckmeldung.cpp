/*
 * Builds the request for a report, uploads its attachments part by part and keeps the sender's
 * contact defaults in the user ini file. The report's id leads through the sequence: UploadAnhang
 * for the files, then SchliesseRueckmeldungAb. The network calls made here go through ServicePost,
 * which adds the identification record and supplies the error text. Apart from the two dialog
 * hooks, which the user interface fills, no state lives between calls.
 */
#include "online/Rueckmeldung.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/UserIniU.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

std::function<void(const QString& art)> ShowRueckmeldungHook;
std::function<void(const QString& betreff, const QString& text, const QStringList& dateien)> ShowFehlerMeldenHook;

namespace {

const QString kAbschnitt = QStringLiteral("Rueckmeldung");
// Milliseconds. A part gets more time than the small calls because it carries up to 1 MiB, which
// base64 turns into 1398104 characters.
constexpr int kAnsageMs = 15000;
constexpr int kTeilMs = 60000;
// A part that fails this often in a row ends the file.
constexpr int kMaxFehlversuche = 4;

// The build's date and time as "yyyy/mm/dd hh:nn:ss".
QString BuildZeit()
{
    // __DATE__ pads a one-digit day with a second blank, which simplified() folds so that the
    // pattern's single blank matches. The C locale is needed because the macro's month names are
    // English.
    const QDate datum = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
    const QTime zeit = QTime::fromString(QString::fromLatin1(__TIME__), QStringLiteral("hh:mm:ss"));
    return datum.toString(QStringLiteral("yyyy/MM/dd")) + QLatin1Char(' ') + zeit.toString(QStringLiteral("hh:mm:ss"));
}

} // namespace

QString RueckmeldungProgrammversion()
{
    return QStringLiteral("8.0 vom ") + BuildZeit();
}

QString FormatGroesse(qint64 bytes)
{
    // Rounding up keeps a small file from showing as 0 KB: 1 byte gives 1 KB, 1048575 bytes give
    // 1024 KB, and 1048576 bytes switch to the MB form.
    if (bytes < 1048576)
        return Format(QStringLiteral("%d KB"), {qint64((bytes + 1023) / 1024)});
    return Format(QStringLiteral("%.1f MB"), {double(bytes) / 1048576.0});
}

qint64 GetDateigroesse(const QString& datei)
{
    const QFileInfo info(datei);
    return info.isFile() ? info.size() : -1;
}

qint64 AnhaengeGesamt(const QStringList& dateien)
{
    qint64 summe = 0;
    for (const QString& d : dateien)
        summe += GetDateigroesse(d);
    return summe;
}

QString AnhangInfoText(const QStringList& dateien)
{
    if (dateien.isEmpty())
        return Translate(QStringLiteral("Bildschirm- oder Tonaufnahme, Bilder, Dokumente - höchstens 300 MB"));
    return Format(TranslateFormat(QStringLiteral("Anhänge: %d, zusammen %s (höchstens 300 MB)")),
                  {int(dateien.size()), FormatGroesse(AnhaengeGesamt(dateien))});
}

TJson BaueRueckmeldungsAnfrage(const TRueckmeldung& r)
{
    auto text = [](const QString& s) { return s.trimmed().toStdString(); };
    QStringList links;
    // The pair \r\n stands first in the alternation so that a Windows line break counts as one
    // separator; otherwise it would leave an empty line between two links.
    for (const QString& zeile : r.Links.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        links << zeile;
    TJson a = TJson::object();
    a["art"] = r.Wunsch ? "wunsch" : "fehler";
    a["titel"] = text(r.Titel);
    a["text"] = text(r.Text);
    a["links"] = text(links.join(QStringLiteral("\r\n")));
    a["zustimmung"] = r.Zustimmung;
    a["anhaenge_folgen"] = r.AnhaengeFolgen;
    a["name"] = text(r.Name);
    a["email"] = text(r.EMail);
    a["programmversion"] = RueckmeldungProgrammversion().toStdString();
    return a;
}

bool UploadAnhang(qint64 berichtId, const QString& datei, const TUploadFortschritt& fortschritt, QString& fehler)
{
    fehler.clear();
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        fehler = f.errorString();
        return false;
    }
    const qint64 groesse = f.size();
    const QString name = QFileInfo(datei).fileName();
    std::optional<TJson> antwort;
    TJson ansage = TJson::object();
    ansage["dateiname"] = name.toStdString();
    ansage["groesse"] = groesse;
    if (!ServicePost(QStringLiteral("/api/rueckmeldung/%1/anhang").arg(berichtId), std::move(ansage), antwort,
                     fehler, kAnsageMs))
        return false;
    const qint64 anhangId = antwort ? JsonGanzzahl(*antwort, "anhang_id").value_or(0) : 0;
    const QString teilPfad = QStringLiteral("/api/rueckmeldung/anhang/%1/teil").arg(anhangId);
    // The server's count is authoritative, but only within the file: a count
    // outside it fails the file, and an accepted part that does not move it
    // forward counts as a failure, or a server could keep the loop going.
    auto ausserhalb = [&](qint64 empfangen) {
        if (empfangen >= 0 && empfangen <= groesse)
            return false;
        fehler = Format(TranslateFormat(QStringLiteral("Der Server meldet %d von %d Bytes empfangen.")),
                        {empfangen, groesse});
        return true;
    };
    qint64 position = 0;
    int fehlversuche = 0;
    // An empty file skips the loop and counts as sent once it is announced.
    while (position < groesse) {
        QByteArray teil;
        // The server's count may have moved the position either way, hence the seek in each round.
        // An empty read before the announced size, as when the file was cut short meanwhile, ends
        // the upload.
        if (!f.seek(position) || (teil = f.read(AnhangTeilBytes)).isEmpty()) {
            fehler = f.errorString();
            return false;
        }
        TJson anfrage = TJson::object();
        anfrage["offset"] = position;
        anfrage["daten"] = teil.toBase64().toStdString();
        const bool ok = ServicePost(teilPfad, std::move(anfrage), antwort, fehler, kTeilMs);
        // A refusal can carry a count too, because ServicePost hands over the parsed answer even
        // when "ok" is false. It resets the answer first, so an older count cannot be taken for
        // this part.
        const std::optional<qint64> empfangen = antwort ? JsonGanzzahl(*antwort, "empfangen") : std::nullopt;
        if (empfangen && ausserhalb(*empfangen))
            return false;
        bool weiter = ok;
        if (ok) {
            // Without a count the whole part is taken as received: from position 1048576 a full
            // part leads to 2097152.
            const qint64 neu = empfangen.value_or(position + teil.size());
            weiter = neu > position;
            if (!weiter)
                fehler = Format(TranslateFormat(QStringLiteral("Der Server nimmt ab Byte %d nichts mehr an.")),
                                {position});
            position = neu;
        } else if (empfangen) {
            // The next round resumes where the server stands, but this one still counts as a
            // failure because weiter stays false.
            position = *empfangen;
        }
        if (weiter) {
            // Failures add up only in a row; three are retried at once, the fourth gives up with
            // the last error text.
            fehlversuche = 0;
        } else if (++fehlversuche >= kMaxFehlversuche) {
            return false;
        }
        if (fortschritt)
            fortschritt(Format(TranslateFormat(QStringLiteral("Sende %s: %d %%")),
                               {name, qint64(groesse > 0 ? position * 100 / groesse : 100)}));
    }
    // The error text may still be filled here, when a refused part came with a count equal to the
    // size; the return value decides.
    return true;
}

void SchliesseRueckmeldungAb(qint64 berichtId)
{
    std::optional<TJson> antwort;
    QString fehler;
    ServicePost(QStringLiteral("/api/rueckmeldung/%1/abschluss").arg(berichtId), TJson::object(), antwort, fehler,
                kAnsageMs);
}

void LeseRueckmeldungVorgabe(QString& name, QString& email)
{
    TUserIniFile ini;
    name = ini.ReadString(kAbschnitt, QStringLiteral("Name"), QString());
    email = ini.ReadString(kAbschnitt, QStringLiteral("EMail"), QString());
}

void SpeichereRueckmeldungVorgabe(const QString& name, const QString& email)
{
    // Returns before the ini file is opened. With just one value empty, the stored one stays as it
    // is.
    if (name.isEmpty() && email.isEmpty())
        return;
    TUserIniFile ini;
    if (!name.isEmpty())
        ini.WriteString(kAbschnitt, QStringLiteral("Name"), name);
    if (!email.isEmpty())
        ini.WriteString(kAbschnitt, QStringLiteral("EMail"), email);
    // Written when the file closes; a failure is logged, the report is sent anyway.
}

void ShowRueckmeldung(const QString& art)
{
    if (ShowRueckmeldungHook)
        ShowRueckmeldungHook(art);
}

void ShowFehlerMelden(const QString& betreff, const QString& text, const QStringList& dateien)
{
    if (ShowFehlerMeldenHook)
        ShowFehlerMeldenHook(betreff, text, dateien);
}
