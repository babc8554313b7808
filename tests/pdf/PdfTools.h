#pragma once
// The PDF tools the tests read written files back with (qpdf, poppler),
// run through QProcess with argument lists.

#include <QString>
#include <QStringList>

namespace testsupport {

struct ToolResult {
    int ExitCode = -1;
    QString Out;
    QString Err;
};

ToolResult RunTool(const QString& program, const QStringList& args);
// "qpdf --check": exit code 0 and its report.
ToolResult QpdfCheck(const QString& pdf);
// The text of every page, UTF-8.
QString PdfText(const QString& pdf, bool layout = false);

} // namespace testsupport
