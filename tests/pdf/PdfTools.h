#pragma once
// The PDF tools the tests read written files back with (qpdf, poppler),
// run through QProcess with argument lists.

#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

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

// A word as poppler places it: page (from 1) and box in points from the
// page's top left corner.
struct PdfWort {
    QString Text;
    int Seite = 0;
    double Links = 0, Oben = 0, Rechts = 0, Unten = 0;
    QRectF Box() const { return QRectF(QPointF(Links, Oben), QPointF(Rechts, Unten)); }
};
// Every word of every page, in reading order.
std::vector<PdfWort> PdfWoerter(const QString& pdf);

} // namespace testsupport
