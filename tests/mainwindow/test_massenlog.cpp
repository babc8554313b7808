// The error log of the main window: guarded places, exceptions reaching the
// application, fatal signals.
#include "MassenTestSupport.h"

#include "app/MassenLog.h"
#include "foundation/Logfile.h"
#include "foundation/SysUtils.h"
#include "foundation/platformDebug.h"

#include <QFile>
#include <csignal>

using namespace massentest;

namespace {

// The lines of the block that starts with the line ending in `head`.
QStringList Block(const QString& log, const QString& head)
{
    // The log ends its lines with "\r\n". Splitting there keeps carriage returns out of the
    // entries, and text that ends in a line break gives one last empty entry.
    const QStringList lines = log.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines[i].endsWith(head)) {
            QStringList block;
            for (qsizetype j = i; j < lines.size(); ++j) {
                block << lines[j];
                if (lines[j] == QStringLiteral("================="))
                    break;
            }
            // i + block.size() is the index just past the end line. With the head at 3 and a block
            // of 5 lines it is 8. If the end line is missing, the block already reaches the last
            // line and nothing is added.
            if (i + block.size() < lines.size())
                block << lines[i + block.size()]; // the line after
            return block;
        }
    // A head that is not found gives an empty list, so the callers assert at least four lines
    // (head, backtrace title, end line, line after) before they index into the block.
    return {};
}

} // namespace

using ErrorLog = MassenFixture;

TEST_F(ErrorLog, LogExceptionWritesPlaceClassMessageFramesAndTheEndLine)
{
    QStringList reported;
    ReportProgrammfehlerHook = [&](const QString& ort, const std::exception& e) {
        reported << ort + QStringLiteral("|") + ExceptionClassName(e);
    };
    LogException(QStringLiteral("Speichern1Click"), EWriteError(QStringLiteral("Platte voll")));
    const QStringList block = Block(LogText(), QStringLiteral(" Speichern1Click: EWriteError: Platte voll"));
    ASSERT_GE(block.size(), 4) << LogText().toStdString();
    EXPECT_EQ(block[1], QStringLiteral("--- Backtrace ---"));
    EXPECT_EQ(block.last(), QString()); // after the end line comes nothing of this block
    EXPECT_EQ(block[block.size() - 2], QStringLiteral("================="));
    // Frames are demangled: this test's own function shows by its C++ name.
    EXPECT_TRUE(block.join('\n').contains(QStringLiteral("ErrorLog_LogExceptionWritesPlaceClassMessageFramesAndTheEndLine_Test::TestBody()")))
        << block.join('\n').toStdString();
    EXPECT_EQ(reported, QStringList{QStringLiteral("Speichern1Click|EWriteError")});
}

TEST_F(ErrorLog, AnUnhandledExceptionNamesItsSenderOrNil)
{
    auto form = NewForm();
    QStringList reported;
    ReportProgrammfehlerHook = [&](const QString& ort, const std::exception&) { reported << ort; };
    form->AppException(nullptr, EReadError(QStringLiteral("Strom zu kurz")));
    const QStringList block = Block(
        LogText(), QStringLiteral(" unhandled Exception Class=\"EReadError\" Message=\"Strom zu kurz\" Sender Class=\"<nil>\""));
    ASSERT_GE(block.size(), 4) << LogText().toStdString();
    EXPECT_EQ(block[1], QStringLiteral("--- Backtrace ---"));
    EXPECT_EQ(block[block.size() - 2], QStringLiteral("================="));
    EXPECT_EQ(block.last(), QString()); // the empty line after the block
    EXPECT_EQ(reported, QStringList{QStringLiteral("unbehandelt (<nil>)")});
}

TEST_F(ErrorLog, EventDeliveryHandsEscapingExceptionsToTheWindow)
{
    auto form = NewForm();
    const bool delivered = GuardedDelivery(form.get(), []() -> bool { throw EListError(QStringLiteral("Index 7")); });
    // An escaping exception makes the delivery return false, the same as an event nobody handled.
    EXPECT_FALSE(delivered);
    EXPECT_TRUE(LogText().contains(
        QStringLiteral(" unhandled Exception Class=\"EListError\" Message=\"Index 7\" Sender Class=\"TMassen\"")));
    // The silent abort stays silent; a foreign exception is named "Exception".
    const QString before = LogText();
    GuardedDelivery(form.get(), []() -> bool { throw EAbort(QString()); });
    // The whole log text is compared, so even a single line written for EAbort would fail here.
    EXPECT_EQ(LogText(), before);
    GuardedDelivery(nullptr, []() -> bool { throw std::runtime_error("kaputt"); });
    EXPECT_TRUE(LogText().contains(QStringLiteral("Exception Class=\"Exception\" Message=\"kaputt\" Sender Class=\"<nil>\"")));
}

TEST_F(ErrorLog, LogThatCannotBeOpenedStillReports)
{
    // The folder does not exist, so the log file cannot be created. The report must still come,
    // and exactly once.
    SetLogFilePath(QStringLiteral("/nonexistent-folder/x/hubrin.log"));
    int reports = 0;
    ReportProgrammfehlerHook = [&](const QString&, const std::exception&) { ++reports; };
    LogException(QStringLiteral("Ort"), Exception(QStringLiteral("m")));
    EXPECT_EQ(reports, 1);
}

namespace {

[[noreturn]] void Crash(const QString& log, int kind)
{
    // The handler is installed inside the death test's child process, so the signal handling of
    // the test program itself stays as it was.
    InstallFatalSignalLog(log);
    // SIGSEGV comes from a real write to address zero, which gives the log a fault address the
    // test can predict. Volatile keeps the compiler from dropping the write.
    if (kind == SIGSEGV) {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    }
    raise(kind);
    // Reached only if the signal did not end the process. The child then dies of SIGABRT, which
    // the expected signal does not match.
    std::abort();
}

} // namespace

TEST_F(ErrorLog, FatalSignalsWriteTheExternalBlockAndEndTheProcess)
{
    const QString log = LogFilePath();
    struct Case {
        int sig;
        const char* head;
        const char* code;
    };
    // The code is the signal number as eight hex digits: SIGSEGV is 11 on Linux, hence 0000000B.
    for (const Case& c : {Case{SIGSEGV, "unhandled external Exception Class=\"EAccessViolation\"", "0000000B"},
                          Case{SIGBUS, "unhandled external Exception Class=\"EBusError\"", "00000007"},
                          Case{SIGFPE, "Exception Class=\"EMathError\"", "00000008"}}) {
        EXPECT_EXIT(Crash(log, c.sig), ::testing::KilledBySignal(c.sig), "");
        const QString text = LogText();
        // The cases append to one log file, so the last match is the block of the child that has
        // just ended.
        const qsizetype at = text.lastIndexOf(QLatin1String(c.head));
        ASSERT_GE(at, 0) << text.toStdString();
        const QString block = text.mid(at);
        EXPECT_TRUE(block.contains(QStringLiteral("Sender Class=\"<nil>\"\r\nException Code : ") + QLatin1String(c.code)
                                   + QStringLiteral("  Address : ")))
            << block.toStdString();
        EXPECT_TRUE(block.contains(QStringLiteral("\r\n--- Backtrace ---\r\n")));
        EXPECT_TRUE(block.endsWith(QStringLiteral("=================\r\n\r\n")));
    }
    EXPECT_TRUE(LogText().contains(QStringLiteral("Address : 0000000000000000")));
}
