/*
 * Collects call stacks for ordinary code and writes a last log block when a fatal signal arrives.
 * The two halves live under different rules: CurrentBacktrace and BacktraceFrames allocate freely,
 * while FatalSignal and its helpers work only with stack buffers, literals and globals.
 * InstallFatalSignalLog has to run first, as it fills the path and clock offset that the handler
 * reads. Without glibc the stacks are empty and no handler is installed.
 */
#include "foundation/platformDebug.h"

#include <cstdlib>
#include <cstring>
#if defined(__GLIBC__)
#include <csignal>
#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <ctime>
#include <unistd.h>
#endif

QString CurrentBacktrace()
{
    QString out;
#if defined(__GLIBC__)
    void* frames[MaxBacktraceFrames];
    int n = backtrace(frames, MaxBacktraceFrames);
    char** symbols = backtrace_symbols(frames, n);
    if (symbols) {
        // Frame 0 is this function itself and is left out, so at most 63 lines remain.
        for (int i = 1; i < n; ++i) {
            if (!out.isEmpty())
                out += QStringLiteral("\r\n");
            out += QString::fromLocal8Bit(symbols[i]);
        }
        // backtrace_symbols returns one block holding both the pointers and the strings; the
        // strings must not be freed one by one.
        std::free(symbols);
    }
#endif
    return out;
}

#if defined(__GLIBC__)
namespace {

// "prog(_ZN3Foo3barEv+0x1c) [0x55d0]" -> "prog(Foo::bar()+0x1c) [0x55d0]"
QString Demangled(const char* line)
{
    const char* open = std::strchr(line, '(');
    // Searched from the bracket on, so that a plus in the file name, as in "libstdc++.so.6(", is
    // not taken for the offset. A frame without a name, "prog(+0x1c)", is returned unchanged.
    const char* plus = open ? std::strchr(open, '+') : nullptr;
    if (!open || !plus || plus == open + 1)
        return QString::fromLocal8Bit(line);
    const std::string mangled(open + 1, plus);
    int status = -1;
    char* name = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
    // Plain C names such as "main" are not mangled and fail here; the line then stays as it was.
    if (status != 0 || !name) {
        std::free(name);
        return QString::fromLocal8Bit(line);
    }
    QString out = QString::fromLocal8Bit(line, int(open + 1 - line)) + QString::fromLocal8Bit(name)
                + QString::fromLocal8Bit(plus);
    std::free(name);
    return out;
}

} // namespace
#endif

QStringList BacktraceFrames()
{
    QStringList out;
#if defined(__GLIBC__)
    // One more than the limit, because the frame of this function is dropped below.
    void* frames[MaxBacktraceFrames + 1];
    const int n = backtrace(frames, MaxBacktraceFrames + 1);
    char** symbols = backtrace_symbols(frames, n);
    if (symbols) {
        for (int i = 1; i < n; ++i) // not this function
            out << Demangled(symbols[i]);
        std::free(symbols);
    }
#endif
    return out;
}

#if defined(__GLIBC__)
namespace {

// Prepared outside the handler: nothing in it may allocate or lock.
char g_logPath[4096];
// Seconds to add to UTC, as of the latest InstallFatalSignalLog call.
long g_utcOffset = 0;
bool g_installed = false;

void Put(int fd, const char* text)
{
    size_t len = std::strlen(text);
    // write may take only a part; the rest follows in the next round. On an error the remaining
    // text is given up.
    while (len > 0) {
        const ssize_t n = write(fd, text, len);
        if (n <= 0)
            return;
        text += n;
        len -= size_t(n);
    }
}

// Fills from the last digit backwards with leading zeros: 11 with 8 digits gives "0000000B". `out`
// needs room for digits + 1 characters.
void Hex(char* out, unsigned long long value, int digits)
{
    static const char digitsOf[] = "0123456789ABCDEF";
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = digitsOf[value & 15];
        value >>= 4;
    }
    out[digits] = 0;
}

// Moves the caller's pointer on by two; 7 gives "07".
void Two(char*& p, int v)
{
    *p++ = char('0' + v / 10 % 10);
    *p++ = char('0' + v % 10);
}

// "dd.mm.yyyy hh:nn:ss" in local time, by hand: localtime is not safe here.
void Stamp(char* out)
{
    long long t = (long long)time(nullptr) + g_utcOffset;
    long long days = t / 86400;
    int secs = int(t % 86400);
    // Division rounds toward zero, so times before 1970 need the correction: t = -1 becomes day
    // -1, second 86399.
    if (secs < 0) {
        secs += 86400;
        --days;
    }
    // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
    long long z = days + 719468;
    // Years are counted from March here, which puts the leap day at the end. For day 0, z is
    // 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which gives 1 January; for January
    // and February the last line adds a year: 369 + 1600 + 1 = 1970.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    const long long y = yoe + era * 400 + (m <= 2);
    char* p = out;
    Two(p, d);
    *p++ = '.';
    Two(p, m);
    *p++ = '.';
    Two(p, int(y / 100));
    Two(p, int(y % 100));
    *p++ = ' ';
    Two(p, secs / 3600);
    *p++ = ':';
    Two(p, secs / 60 % 60);
    *p++ = ':';
    Two(p, secs % 60);
    *p = 0;
}

void Describe(int sig, int code, const char*& cls, const char*& msg)
{
    // The preset holds for SIGSEGV. Both results point to literals, so no memory is needed.
    cls = "EAccessViolation";
    msg = "Zugriffsverletzung";
    if (sig == SIGBUS) {
        cls = "EBusError";
        msg = "Busfehler";
    } else if (sig == SIGFPE) {
        switch (code) {
        case FPE_INTDIV: cls = "EDivByZero"; msg = "Division durch Null"; break;
        case FPE_INTOVF: cls = "EIntOverflow"; msg = "Überlauf bei Ganzzahloperation"; break;
        case FPE_FLTDIV: cls = "EZeroDivide"; msg = "Gleitkommadivision durch Null"; break;
        case FPE_FLTOVF: cls = "EOverflow"; msg = "Gleitkommaüberlauf"; break;
        case FPE_FLTUND: cls = "EUnderflow"; msg = "Gleitkommaunterlauf"; break;
        case FPE_FLTINV: cls = "EInvalidOp"; msg = "Ungültige Gleitkommaoperation"; break;
        default: cls = "EMathError"; msg = "Gleitkommafehler"; break;
        }
    }
}

void FatalSignal(int sig, siginfo_t* info, void*)
{
    // When the log cannot be opened, the block is skipped but the process still ends by the
    // signal.
    const int fd = open(g_logPath, O_WRONLY | O_APPEND | O_CREAT, 0644);
    if (fd >= 0) {
        const char* cls;
        const char* msg;
        Describe(sig, info ? info->si_code : 0, cls, msg);
        char stamp[32];
        Stamp(stamp);
        char code[9];
        Hex(code, unsigned(sig), 8);
        char addr[17];
        Hex(addr, info ? (unsigned long long)(uintptr_t)info->si_addr : 0, 16);
        Put(fd, stamp);
        Put(fd, " unhandled external Exception Class=\"");
        Put(fd, cls);
        Put(fd, "\" Message=\"");
        Put(fd, msg);
        Put(fd, "\" Sender Class=\"<nil>\"\r\nException Code : ");
        Put(fd, code);
        Put(fd, "  Address : ");
        Put(fd, addr);
        Put(fd, "\r\n--- Backtrace ---\r\n");
        void* frames[MaxBacktraceFrames];
        const int n = backtrace(frames, MaxBacktraceFrames);
        // Writes straight to the descriptor; backtrace_symbols would call malloc, which may be the
        // very thing that crashed.
        backtrace_symbols_fd(frames, n, fd);
        Put(fd, "=================\r\n\r\n");
        close(fd);
    }
    // End the process the way the signal would have.
    signal(sig, SIG_DFL);
    // The signal is blocked while its handler runs, so this one takes effect when the handler
    // returns.
    raise(sig);
}

} // namespace
#endif

void InstallFatalSignalLog(const QString& logFile)
{
#if defined(__GLIBC__)
    const QByteArray path = logFile.toLocal8Bit();
    // A longer path is cut to 4095 bytes, leaving room for the closing zero.
    const size_t len = std::min(size_t(path.size()), sizeof(g_logPath) - 1);
    std::memcpy(g_logPath, path.constData(), len);
    g_logPath[len] = 0;
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    g_utcOffset = local.tm_gmtoff;
    // A repeated call only renews path and offset; the handlers stay in place.
    if (g_installed)
        return;
    g_installed = true;
    // The first back-trace loads the unwinder; do it now, not in the handler.
    void* warm[2];
    backtrace(warm, 2);
    struct sigaction sa {};
    sa.sa_sigaction = &FatalSignal;
    // SA_RESETHAND restores the default action on entry, so a second signal of the same kind
    // inside the handler ends the process instead of entering it again.
    sa.sa_flags = SA_SIGINFO | SA_RESETHAND;
    sigemptyset(&sa.sa_mask);
    for (int sig : {SIGSEGV, SIGFPE, SIGBUS})
        sigaction(sig, &sa, nullptr);
#else
    Q_UNUSED(logFile);
#endif
}
