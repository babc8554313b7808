/*
 * Runs command line tools as child processes and hands their output to the tests. RunTool starts
 * the program, blocks until it ends and collects the exit code and both streams; the other
 * functions choose arguments and parse. PdfText and PdfWoerter pass on Out alone, so a tool that
 * did not start looks like a document without text.
 */
#include "pdf/PdfTools.h"

#include <QProcess>
#include <QRegularExpression>

namespace testsupport {

ToolResult RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    ToolResult r;
    // False when the program cannot be started and also after 30 seconds; ExitCode then keeps its
    // default of -1, the value a crash gets below.
    if (!p.waitForFinished(30000)) {
        r.Err = QStringLiteral("%1 did not run: %2").arg(program, p.errorString());
        return r;
    }
    r.ExitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.Out = QString::fromUtf8(p.readAllStandardOutput());
    r.Err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

ToolResult QpdfCheck(const QString& pdf)
{
    return RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
}

QString PdfText(const QString& pdf, bool layout)
{
    QStringList args = {QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (layout)
        args << QStringLiteral("-layout");
    args << pdf << QStringLiteral("-");
    return RunTool(QStringLiteral("pdftotext"), args).Out;
}

std::vector<PdfWort> PdfWoerter(const QString& pdf)
{
    const QString html = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                               QStringLiteral("UTF-8"), pdf, QStringLiteral("-")})
                             .Out;
    static const QRegularExpression marke(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<PdfWort> woerter;
    // Word tags carry no page number, so the page tags are counted as they go by; the first makes
    // it 1.
    int seite = 0;
    for (const QRegularExpressionMatch& m : marke.globalMatch(html)) {
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++seite;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<")).replace(QLatin1String("&gt;"), QLatin1String(">"));
        // "&amp;" has to come last: "&amp;lt;" stands for the literal text "&lt;" and would
        // otherwise end up as "<".
        text.replace(QLatin1String("&quot;"), QLatin1String("\"")).replace(QLatin1String("&amp;"), QLatin1String("&"));
        woerter.push_back({text, seite, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                           m.captured(4).toDouble()});
    }
    return woerter;
}

} // namespace testsupport
