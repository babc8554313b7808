#include "foundation/platformMail.h"

#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"

#include <QCoreApplication>
#include <QDir>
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
    // Only an address, nothing a mail program's compose line could read as
    // a further field (an attachment, a copy): one "@", a name of letters,
    // digits and a few marks before it, a domain of letters, digits, "-"
    // and "." after it. Quotes, commas, "?", "%", "&", blanks and control
    // characters never pass.
    const QString a = address.trimmed();
    const qsizetype at = a.indexOf(QLatin1Char('@'));
    if (at <= 0 || at != a.lastIndexOf(QLatin1Char('@')) || at == a.size() - 1 || a.startsWith(QLatin1Char('-')))
        return QString();
    static const QString kNamenszeichen = QStringLiteral(".!#$*+-/=^_{|}~");
    for (qsizetype i = 0; i < at; ++i) {
        const QChar c = a[i];
        if (!c.isLetterOrNumber() && !kNamenszeichen.contains(c))
            return QString();
    }
    const QString domain = a.mid(at + 1);
    if (domain.startsWith(QLatin1Char('.')) || domain.startsWith(QLatin1Char('-')) || domain.endsWith(QLatin1Char('.'))
        || domain.contains(QStringLiteral("..")))
        return QString();
    for (const QChar c : domain)
        if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('.'))
            return QString();
    return a;
}

QString SendeMailMitAnhang(const QString& fileName, const QString& subject, const QString& body,
                           const QString& address)
{
    // A recipient that is not a plain address stops the mail before any
    // program starts: it could carry an attachment of its own.
    const QString adresse = EinfacheMailAdresse(address);
    if (adresse.isEmpty() && !address.trimmed().isEmpty()) {
        return Format(Translate(QStringLiteral("Die E-Mail-Adresse \"%s\" ist keine einfache Adresse (genau ein @, "
                                               "keine Anführungszeichen, Kommas, Fragezeichen, Prozentzeichen, Leer- "
                                               "oder Steuerzeichen). Es wird kein E-Mail-Programm gestartet; bitte die "
                                               "Adresse beim Lieferanten berichtigen.")),
                      {address.trimmed()});
    }
    // The compose line of some mail programs quotes the attachment in '...'.
    const QString anhang = QFileInfo(fileName).absoluteFilePath();
    if (anhang.contains(QLatin1Char('\'')))
        return Format(Translate(QStringLiteral("Der Name der Datei \"%s\" enthält ein Hochkomma ('); sie wird nicht "
                                               "an das E-Mail-Programm übergeben.")),
                      {QDir::toNativeSeparators(anhang)});
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (programm.isEmpty())
        return Translate(QStringLiteral("Kein E-Mail-Programm eingerichtet (xdg-email fehlt)."));
    // xdg-email turns every line feed into CR LF itself; a CR LF body would reach the mail as CR CR LF.
    QString text = body;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList argumente{QStringLiteral("--subject"), subject,  QStringLiteral("--body"),
                          text,                        QStringLiteral("--attach"), anhang};
    if (!adresse.isEmpty())
        argumente << adresse;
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
