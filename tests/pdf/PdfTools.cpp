#include "pdf/PdfTools.h"

#include <QProcess>

namespace testsupport {

ToolResult RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    ToolResult r;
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

} // namespace testsupport
