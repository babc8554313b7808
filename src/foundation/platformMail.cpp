#include "foundation/platformMail.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
// xdg-email returns when the compose window is up, for some programs only
// when it is closed: the exit code is awaited this long, then the program
// is left to run.
constexpr int kMailWarteMs = 10000;
} // namespace

QString EinfacheMailAdresse(const QString& address)
{
    const QString a = address.trimmed();
    if (a.isEmpty() || a.startsWith(QLatin1Char('-')) || a.contains(QLatin1Char('?')) || a.contains(QLatin1Char('&')))
        return QString();
    for (const QChar c : a)
        if (c.isSpace() || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return QString();
    return a;
}

QString SendeMailMitAnhang(const QString& fileName, const QString& subject, const QString& body,
                           const QString& address, QStringList* meldungen)
{
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (programm.isEmpty())
        return Translate(QStringLiteral("Kein E-Mail-Programm eingerichtet (xdg-email fehlt)."));
    // xdg-email turns every line feed into CR LF itself; a CR LF body would reach the mail as CR CR LF.
    QString text = body;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList argumente{QStringLiteral("--subject"), subject,  QStringLiteral("--body"),
                          text,                        QStringLiteral("--attach"), QFileInfo(fileName).absoluteFilePath()};
    const QString adresse = EinfacheMailAdresse(address);
    if (!adresse.isEmpty())
        argumente << adresse;
    else if (!address.trimmed().isEmpty() && meldungen)
        *meldungen << Format(Translate(QStringLiteral("Die E-Mail-Adresse \"%s\" wird nicht übergeben "
                                                      "(unzulässige Zeichen).")),
                             {address.trimmed()});
    // Lives on with the application when the mail program does not return.
    auto* prozess = new QProcess(QCoreApplication::instance());
    prozess->setProgram(programm);
    prozess->setArguments(argumente);
    prozess->setProcessChannelMode(QProcess::ForwardedChannels);
    prozess->start();
    if (!prozess->waitForStarted()) {
        delete prozess;
        return Translate(QStringLiteral("Kein E-Mail-Programm eingerichtet (xdg-email fehlt)."));
    }
    if (!prozess->waitForFinished(kMailWarteMs)) {
        QObject::connect(prozess, &QProcess::finished, prozess, &QObject::deleteLater);
        if (!QCoreApplication::instance())
            prozess->setParent(nullptr);
        return QString();
    }
    const int code = prozess->exitStatus() == QProcess::NormalExit ? prozess->exitCode() : -1;
    delete prozess;
    if (code != 0)
        return Format(Translate(QStringLiteral("Das E-Mail-Programm meldet Fehler %d.")), {code});
    return QString();
}
