#pragma once
// The main window's error log: `LogException` for the guards of commands,
// `AppExceptionLog` for exceptions no command caught, and the application
// class whose event delivery hands those to the installed handler.

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>

class QObject;

// Appends " <Ort>: <Klasse>: <Meldung>", the back-trace and 17 '=' to the
// log, then shows the crash report (also when the log could not be written).
void LogException(const QString& ort, const std::exception& e);
// The block of an exception that reached the application; senderClass is
// "<nil>" without a sender. Then the crash report.
void AppExceptionLog(const QString& senderClass, const std::exception& e);
// The class name of an event's receiver as the log names it.
QString SenderClassName(const QObject* sender);

// The crash report of the online services; unset: the log is the report.
extern std::function<void(const QString& ort, const std::exception& e)> ReportProgrammfehlerHook;
// The handler of exceptions that reach the application (the main window
// installs its own); unset: AppExceptionLog.
extern std::function<void(QObject* sender, const std::exception& e)> ApplicationExceptionHook;

// Runs one delivery; an exception escaping it goes to the handler instead
// of ending the program. The silent abort is dropped.
bool GuardedDelivery(QObject* receiver, const std::function<bool()>& deliver);

class THubrinApplication : public QApplication {
public:
    THubrinApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};
