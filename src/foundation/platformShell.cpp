#include "foundation/platformShell.h"

#include "foundation/Logfile.h"

#include <QDesktopServices>
#include <QProcess>

std::function<bool(const QUrl&)> OpenUrlHook = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

std::function<bool(const QString&, const QStringList&)> StartProgramHook =
    [](const QString& program, const QStringList& arguments) { return QProcess::startDetached(program, arguments); };

bool IsWebAddress(const QUrl& url, bool httpsOnly)
{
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
    return OpenUrlHook && OpenUrlHook(url);
}

bool StartProgramDetached(const QString& program, const QStringList& arguments)
{
    return !program.isEmpty() && StartProgramHook && StartProgramHook(program, arguments);
}
