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
    // What xdg-email's exit codes mean, said so that the user knows what is missing.
    switch (code) {
    case 0:
        return QString();
    case 2:
        return Translate(QStringLiteral("Das E-Mail-Programm findet die Anlage nicht (xdg-email)."));
    case 3:
        return Translate(QStringLiteral("Kein E-Mail-Programm eingerichtet (xdg-email)."));
    case 4:
        return Translate(QStringLiteral("Das E-Mail-Programm ließ sich nicht öffnen (xdg-email)."));
    case 5:
        return Translate(QStringLiteral("Das E-Mail-Programm darf die Anlage nicht lesen (xdg-email)."));
    default:
        return Format(Translate(QStringLiteral("Das E-Mail-Programm meldet Fehler %d.")), {code});
    }
}
