/*
 * Writes exceptions to the log file as text blocks and keeps them from leaving Qt's event
 * delivery. Both block writers build their lines, append them to the file and only then call the
 * report hook, so the entry does not depend on that hook being set. Event delivery runs through
 * GuardedDelivery, which passes what escapes to the application hook or, without one, to
 * AppExceptionLog. The two hooks are globals that are read at the moment of an error.
 */
#include "app/MassenLog.h"

#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/platformDebug.h"

#include <QDateTime>
#include <QFile>

std::function<void(const QString& ort, const std::exception& e)> ReportProgrammfehlerHook;
std::function<void(QObject* sender, const std::exception& e)> ApplicationExceptionHook;

namespace {

// Errors while writing are ignored: the report follows anyway.
void AppendBlock(const QStringList& lines)
{
    QFile f(LogFilePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // The file is opened without text mode, so the line ends are written out here and Qt does not
    // convert them again.
    f.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

QString Now()
{
    return DateTimeToStr(QDateTime::currentDateTime());
}

void Report(const QString& ort, const std::exception& e)
{
    if (ReportProgrammfehlerHook)
        ReportProgrammfehlerHook(ort, e);
}

} // namespace

QString SenderClassName(const QObject* sender)
{
    return sender ? QString::fromLatin1(sender->metaObject()->className()) : QStringLiteral("<nil>");
}

void LogException(const QString& ort, const std::exception& e)
{
    QStringList lines;
    lines << Now() + Format(QStringLiteral(" %s: %s: %s"), {ort, ExceptionClassName(e), ExceptionMessage(e)});
    lines << QStringLiteral("--- Backtrace ---");
    lines << BacktraceFrames();
    lines << QString(17, QLatin1Char('='));
    AppendBlock(lines);
    Report(ort, e);
}

void AppExceptionLog(const QString& senderClass, const std::exception& e)
{
    // An exception that reaches the application as a C++ object is never
    // an external one: signals are logged by their own handler.
    const QString q = QStringLiteral("\"");
    const QString f = QStringLiteral(" unhandled %sException Class=") + q + QStringLiteral("%s") + q
                    + QStringLiteral(" Message=") + q + QStringLiteral("%s") + q + QStringLiteral(" Sender Class=") + q
                    + QStringLiteral("%s") + q;
    QStringList lines;
    lines << Now() + Format(f, {QString(), ExceptionClassName(e), ExceptionMessage(e), senderClass});
    lines << QStringLiteral("--- Backtrace ---");
    lines << BacktraceFrames();
    lines << QString(17, QLatin1Char('=')) << QString();
    AppendBlock(lines);
    Report(QStringLiteral("unbehandelt (") + senderClass + QStringLiteral(")"), e);
}

bool GuardedDelivery(QObject* receiver, const std::function<bool()>& deliver)
{
    auto handle = [receiver](const std::exception& e) {
        if (ApplicationExceptionHook)
            ApplicationExceptionHook(receiver, e);
        else
            AppExceptionLog(SenderClassName(receiver), e);
    };
    // The order of the handlers matters: EAbort has to be caught first, or it would be logged like
    // any other exception.
    try {
        return deliver();
    } catch (const EAbort&) {
        return false;
    } catch (const std::exception& e) {
        handle(e);
    } catch (...) {
        // A thrown object of another kind carries no message, so a stand-alone Exception gives the
        // handler the type it expects.
        handle(Exception(QStringLiteral("Unbekannte Ausnahme")));
    }
    return false;
}

bool THubrinApplication::notify(QObject* receiver, QEvent* event)
{
    // The qualified call reaches the base class; an unqualified one would enter this override
    // again.
    return GuardedDelivery(receiver, [&] { return QApplication::notify(receiver, event); });
}
