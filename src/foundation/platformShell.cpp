/*
 * Opens web addresses, documents and folders through one replaceable hook, and starts programs
 * through another. The checked functions test their input first, log what they refuse and then
 * call the hook, which by default leads to SystemOeffnen. Calling the hook or SystemOeffnen
 * directly skips these tests. File checks work on the canonical path, so links and ".." are
 * resolved before the folder or file type is judged.
 */
#include "foundation/platformShell.h"

#include "foundation/Logfile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace {
// xdg-open ends at once when nothing can open the address; a program it
// starts itself may keep it running: its answer is awaited this long, then it
// is left to run.
constexpr int kOeffnenWarteMs = 3000;
} // namespace

bool SystemOeffnen(const QUrl& url)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (programm.isEmpty()) {
        WriteLog(QStringLiteral("Kein Programm zum Öffnen (xdg-open fehlt): ") + url.toString(), llWarnung);
        return false;
    }
    auto* prozess = new QProcess(QCoreApplication::instance());
    prozess->setProgram(programm);
    // A local file goes over as a plain path, everything else in its percent-encoded form.
    prozess->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    prozess->setProcessChannelMode(QProcess::ForwardedChannels);
    prozess->start();
    if (!prozess->waitForStarted()) {
        delete prozess;
        return false;
    }
    // The object lives on the heap because xdg-open may outlast this call: destroying a QProcess
    // kills a process that still runs. It then deletes itself when the process ends, and the long
    // run counts as success.
    if (!prozess->waitForFinished(kOeffnenWarteMs)) {
        QObject::connect(prozess, &QProcess::finished, prozess, &QObject::deleteLater);
        if (!QCoreApplication::instance())
            prozess->setParent(nullptr);
        return true;
    }
    // A crash can leave an exit code of 0, so the way it ended is tested as well.
    const bool ok = prozess->exitStatus() == QProcess::NormalExit && prozess->exitCode() == 0;
    delete prozess;
    if (!ok)
        WriteLog(QStringLiteral("Öffnen fehlgeschlagen (xdg-open): ") + url.toString(), llWarnung);
    return ok;
#else
    return QDesktopServices::openUrl(url);
#endif
}

std::function<bool(const QUrl&)> OpenUrlHook = &SystemOeffnen;

// The lambda picks the static form of startDetached, which shares its name with a member function.
std::function<bool(const QString&, const QStringList&)> StartProgramHook =
    [](const QString& program, const QStringList& arguments) { return QProcess::startDetached(program, arguments); };

bool IsWebAddress(const QUrl& url, bool httpsOnly)
{
    // A text without a scheme is a relative URL, and a scheme alone has no host; both are refused
    // here.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (!httpsOnly && scheme == QLatin1String("http"));
}

bool OpenUrlChecked(const QUrl& url, bool httpsOnly)
{
    if (!IsWebAddress(url, httpsOnly)) {
        WriteLog(QStringLiteral("Adresse nicht geöffnet: ") + url.toString(), llWarnung);
        return false;
    }
    // An emptied hook gives false instead of the exception an empty std::function throws when
    // called.
    return OpenUrlHook && OpenUrlHook(url);
}

QUrl WebLinkAddress(const QString& link)
{
    const QString text = link.trimmed();
    if (text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QUrl(text);
    // An empty text yields the bare prefix, which has no host, so IsWebAddress refuses it later.
    return QUrl(QStringLiteral("http://") + text);
}

bool OpenLocalDocumentChecked(const QString& path, const QString& folder, const QStringList& suffixes)
{
    const QFileInfo file(path);
    const QString base = QFileInfo(folder).canonicalFilePath();
    const QString target = file.canonicalFilePath();
    // The added "/" keeps a neighbour out: with base "/data/doc", the file "/data/doc2/a.pdf" does
    // not match. A path that does not exist has an empty canonical form and fails too.
    const bool below = !base.isEmpty() && !target.isEmpty() && target.startsWith(base + QLatin1Char('/'));
    const bool known = std::any_of(suffixes.begin(), suffixes.end(), [&](const QString& suffix) {
        return file.suffix().compare(suffix, Qt::CaseInsensitive) == 0;
    });
    if (!below || !known || !file.isFile()) {
        WriteLog(QStringLiteral("Dokument nicht geöffnet: ") + path, llWarnung);
        return false;
    }
    return OpenUrlHook && OpenUrlHook(QUrl::fromLocalFile(target));
}

bool OpenOrdnerChecked(const QString& ordner)
{
    // The canonical path is empty for a folder that does not exist, which the next test catches.
    const QFileInfo info(QFileInfo(ordner).canonicalFilePath());
    if (info.filePath().isEmpty() || !info.isDir()) {
        WriteLog(QStringLiteral("Ordner nicht geöffnet: ") + ordner, llWarnung);
        return false;
    }
    return OpenUrlHook && OpenUrlHook(QUrl::fromLocalFile(info.filePath()));
}

bool StartProgramDetached(const QString& program, const QStringList& arguments)
{
    return !program.isEmpty() && StartProgramHook && StartProgramHook(program, arguments);
}

const QStringList& DokumentEndungen()
{
    static const QStringList endungen = {
        QStringLiteral("pdf"),  QStringLiteral("htm"),  QStringLiteral("html"), QStringLiteral("txt"),
        QStringLiteral("rtf"),  QStringLiteral("csv"),  QStringLiteral("xml"),  QStringLiteral("doc"),
        QStringLiteral("docx"), QStringLiteral("xls"),  QStringLiteral("xlsx"), QStringLiteral("odt"),
        QStringLiteral("ods"),  QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
        QStringLiteral("gif"),  QStringLiteral("bmp"),  QStringLiteral("tif"),  QStringLiteral("tiff"),
        QStringLiteral("dxf"),  QStringLiteral("dwg"),
    };
    return endungen;
}

bool OpenDokument(const QString& pfad)
{
    const QString text = pfad.trimmed();
    const QUrl url(text);
    // A drive letter or a bare name is no scheme: only "x:" with two letters or more.
    if (url.isValid() && url.scheme().size() > 1)
        return OpenUrlChecked(url);
    const QFileInfo datei(text);
    const QFileInfo ziel(datei.canonicalFilePath());
    // Suffix and execute permission are those of the link's target: "a.pdf" pointing to "run.sh"
    // is judged as "sh" and refused.
    const bool dokument = !ziel.filePath().isEmpty() && ziel.isFile() && !ziel.isExecutable()
                          && DokumentEndungen().contains(ziel.suffix().toLower());
    if (!dokument) {
        WriteLog(QStringLiteral("Dokument nicht geöffnet: ") + pfad, llWarnung);
        return false;
    }
    return OpenUrlHook && OpenUrlHook(QUrl::fromLocalFile(ziel.filePath()));
}
