/*
 * Converts a file through the online service or the local converter program and reports the
 * outcome as a bool with an error text. KonvertiereDxfNachZxml asks about overwriting, sets
 * KonverterOnline from the reachability test and hands over to Konvertiere. That tries
 * KonvertiereOnline while the flag is set and turns to the local program when the call raises.
 * Both ways read the converter's JSON answer through tolerant readers, so unreadable bytes become
 * an empty answer instead of an exception.
 */
#include "online/Konverter.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/Sanduhr.h"
#include "foundation/SysUtils.h"
#include "foundation/platformPaths.h"
#include "foundation/platformProzess.h"
#include "online/HttpsClient.h"
#include "online/ServiceDienste.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

std::function<void(const TKonverterDienste& dienste)> ShowKonverterHook;
bool KonverterOnline = false;

namespace {

constexpr int kErreichbarMs = 3000;
// Given to the upload and to the download separately, so one online conversion can take up to 240
// seconds.
constexpr int kKonvertierenMs = 120000;

QString T(const char* text)
{
    return Translate(QString::fromUtf8(text));
}

} // namespace

void ShowKonverter(const TKonverterDienste& dienste)
{
    if (ShowKonverterHook) {
        ShowKonverterHook(dienste);
        return;
    }
    JournalMessageDlg(T("Der Online-Converter ist in dieser Programmversion noch nicht verfügbar."),
                      TMsgDlgType::mtInformation, mbOK);
}

TConverterAntwort LeseConverterAntwort(const QByteArray& bytes)
{
    TConverterAntwort antwort;
    TJson wert;
    if (!ParseServiceJson(bytes, wert) || !wert.is_object())
        return antwort;
    antwort.FileUrl = JsonText(wert, "file_url");
    antwort.Error = JsonText(wert, "error");
    return antwort;
}

bool IsSichererErgebnisname(const QString& name)
{
    // The character list below lets a single dot through for the extension, so ".." needs its own
    // test. "plan_2.zxml" passes; "a/b", "x?y" and "%2e" fail on a character that has a meaning in
    // a request path.
    if (name.isEmpty() || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool erlaubt = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.'
                             || u == '-' || u == '_';
        if (!erlaubt)
            return false;
    }
    return true;
}

TLokaleConverterAntwort LeseLokaleConverterAntwort(const QByteArray& ausgabe)
{
    TLokaleConverterAntwort antwort;
    // Only the last line that says something counts; no earlier one is tried.
    QByteArray letzte;
    // Program messages may come before the answer, and blank lines after it. For "lese
    // plan\n{...}\r\n\n" the JSON line wins: trimmed() takes off its CR, and the empty pieces
    // behind it are passed over.
    for (const QByteArray& zeile : ausgabe.split('\n')) {
        const QByteArray t = zeile.trimmed();
        if (!t.isEmpty())
            letzte = t;
    }
    TJson wert;
    if (letzte.isEmpty() || !ParseServiceJson(letzte, wert) || !wert.is_object())
        return antwort;
    antwort.Gelesen = true;
    antwort.Status = JsonText(wert, "status");
    antwort.Message = JsonText(wert, "message");
    return antwort;
}

QString KonverterUploadName(const QString& format)
{
    // Id128 writes the identifier without braces and hyphens, so the name holds only characters
    // that need no quoting, and the user's own file name is not sent.
    return QStringLiteral("dc") + QUuid::createUuid().toString(QUuid::Id128).toLower() + QLatin1Char('.') + format;
}

QString GetLokalerConverterPfad()
{
    const QString gesetzt = OnlineSettings().LokalerConverter.trimmed();
    if (!gesetzt.isEmpty())
        return gesetzt;
    return QFileInfo(ProgramFilePath()).absolutePath() + QStringLiteral("/Converter/Converter");
}

bool IsOnlineConverterErreichbar()
{
    const QString host = OnlineSettings().ConverterHost;
    // Without a host the feature is off, and the caller goes straight to the local program without
    // waiting for a timeout.
    if (host.isEmpty())
        return false;
    try {
        int status = 0;
        // Only the status counts, the list of formats in the answer is dropped. A failed
        // connection raises and is turned into false below.
        HttpsRequest(host, QStringLiteral("GET"), QStringLiteral("/import_formats"), QByteArray(), status,
                     kErreichbarMs);
        return status == 200;
    } catch (const std::exception&) {
        return false;
    }
}

bool KonvertiereOnline(const QString& von, const QString& nach, const QString& quelle, const QString& ziel,
                       QString& fehler)
{
    fehler.clear();
    const QString host = OnlineSettings().ConverterHost;
    const QStringList felder = {QStringLiteral("importFormat=") + von, QStringLiteral("exportFormat=") + nach};
    int status = 0;
    const QByteArray bytes = HttpsPostMultipart(host, QStringLiteral("/convert"), felder, QStringLiteral("file"),
                                                quelle, KonverterUploadName(von), status, kKonvertierenMs);
    const TConverterAntwort antwort = LeseConverterAntwort(bytes);
    if (status == 200 && !antwort.FileUrl.isEmpty()) {
        // The name becomes part of the download path: nothing but a plain name.
        if (!IsSichererErgebnisname(antwort.FileUrl)) {
            // The name comes from outside, so only its first 200 characters go into the log.
            WriteLog(QStringLiteral("Converter: Ergebnisname abgelehnt: ") + antwort.FileUrl.left(200), llWarnung);
            fehler = T("Ergebnis nicht abrufbar");
            return false;
        }
        int downloadStatus = 0;
        // Success needs both the completed download and a regular file at the target. Otherwise
        // the text carries the status of the download, not that of the upload, which was 200.
        if (HttpsDownloadFile(host, QStringLiteral("/download/") + antwort.FileUrl, ziel, downloadStatus,
                              kKonvertierenMs)
            && QFileInfo(ziel).isFile())
            return true;
        fehler = T("Ergebnis nicht abrufbar") + QStringLiteral(" (HTTP ") + QString::number(downloadStatus)
                 + QLatin1Char(')');
        return false;
    }
    // The service's own words come first. A 500 answer without a readable "error" gives "HTTP
    // 500"; a 200 answer with neither "file_url" nor "error" gives "HTTP 200".
    fehler = antwort.Error.isEmpty() ? QStringLiteral("HTTP ") + QString::number(status) : antwort.Error;
    return false;
}

bool Konvertiere(const QString& von, const QString& nach, const QString& quelle, const QString& ziel,
                 QString& fehler)
{
    fehler.clear();
    if (KonverterOnline) {
        try {
            // Only an exception leads on to the local program. An answer from the service, even a
            // refusal, is final and is returned with its error text.
            return KonvertiereOnline(von, nach, quelle, ziel, fehler);
        } catch (const std::exception& e) {
            WriteLog(QStringLiteral("Converter online nicht erreichbar, lokal weiter: ") + ExceptionMessage(e),
                     llWarnung);
            KonverterOnline = false;
            fehler.clear();
        }
    }
    const QString programm = GetLokalerConverterPfad();
    if (!QFileInfo(programm).isFile()) {
        fehler = T("Der lokale Converter ist nicht installiert.") + QLatin1Char(' ') + QDir::toNativeSeparators(programm);
        return false;
    }
    const QStringList argumente = {QStringLiteral("--von"), von,    QStringLiteral("--nach"), nach,
                                   QStringLiteral("--ein"), quelle, QStringLiteral("--aus"),  ziel};
    const std::optional<QByteArray> ausgabe = RunProgramTail(programm, argumente, MaxConverterAusgabe, false);
    const TLokaleConverterAntwort antwort =
        ausgabe ? LeseLokaleConverterAntwort(*ausgabe) : TLokaleConverterAntwort();
    // Three things must agree: a readable answer, the exact status "success" and a file at the
    // target. An exit without output leaves Gelesen false and ends in the general text below.
    const bool ok = antwort.Gelesen && antwort.Status == QLatin1String("success") && QFileInfo(ziel).isFile();
    // The message is handed on after a success too, so a caller must go by the return value and
    // not by an empty fehler.
    if (antwort.Gelesen)
        fehler = antwort.Message;
    if (!ok && fehler.isEmpty())
        fehler = T("Der Converter hat keine lesbare Antwort geliefert.");
    return ok;
}

bool FrageUeberschreiben(const QStringList& ziele)
{
    QString namen;
    // Each name brings its own leading CR, so namen stays empty exactly when no target exists, and
    // then no question is asked.
    for (const QString& ziel : ziele)
        if (QFileInfo::exists(ziel))
            namen += QLatin1Char('\r') + QFileInfo(ziel).fileName();
    if (namen.isEmpty())
        return true;
    return JournalMessageDlg(T("Diese Dateien gibt es schon und werden überschrieben:") + QLatin1Char('\r') + namen,
                             TMsgDlgType::mtConfirmation, mbOKCancel)
           == mrOk;
}

bool KonvertiereDxfNachZxml(const QString& dxf, QString& zxml, QString& fehler)
{
    const QFileInfo datei(dxf);
    // completeBaseName cuts only the last extension: "plan.v2.dxf" becomes "plan.v2.zxml". The
    // path is set before the question, so the caller has it after a refusal as well.
    zxml = datei.path() + QLatin1Char('/') + datei.completeBaseName() + QStringLiteral(".zxml");
    fehler.clear();
    if (!FrageUeberschreiben({zxml}))
        return false;
    TSanduhr warten;
    // The test runs anew for each drawing, so a flag cleared by an earlier failure can be set
    // again here.
    KonverterOnline = IsOnlineConverterErreichbar();
    return Konvertiere(QStringLiteral("dxf"), QStringLiteral("zxml"), dxf, zxml, fehler);
}
