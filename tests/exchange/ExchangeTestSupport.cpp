/*
 * Builds simple box buildings as test input and checks what the exporters write, either as text
 * lines or through the external assimp program. The text helper reports broken line ends as test
 * failures and still returns the lines. The reader helper tells a missing program apart from a
 * file that could not be read, so a test can skip in the first case and fail in the second.
 */
#include "ExchangeTestSupport.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace exchangetest {

TDach* MakeBox(double x, double y, double dx, double dy, double dz)
{
    auto* dach = new TDach();
    // Counterclockwise from above for positive dx and dy, so each wall a, b, b up, a up has its
    // normal pointing outwards.
    const RPunkt u[4] = {{x, y, 0}, {x + dx, y, 0}, {x + dx, y + dy, 0}, {x, y + dy, 0}};
    for (int i = 0; i < 4; ++i) {
        const RPunkt a = u[i], b = u[(i + 1) % 4];
        std::vector<RPunkt> ecken{a, b, {b.X, b.Y, dz}, {a.X, a.Y, dz}};
        dach->Add(CreateFromArray<TFlaeche>(ecken, ftWand, itNone, 0).release());
    }
    std::vector<RPunkt> oben{{x, y, dz}, {x + dx, y, dz}, {x + dx, y + dy, dz}, {x, y + dy, dz}};
    dach->Add(CreateFromArray<TFlaeche>(oben, ftDach, itNone, 0).release());
    return dach;
}

QStringList CrLfZeilen(const QByteArray& text)
{
    QStringList zeilen;
    if (text.isEmpty())
        return zeilen;
    EXPECT_TRUE(text.endsWith("\r\n"));
    const QString s = QString::fromUtf8(text);
    zeilen = s.split(QStringLiteral("\r\n"));
    // The final CR LF leaves one empty piece behind; only that one goes, so a real blank line at
    // the end stays.
    if (zeilen.last().isEmpty())
        zeilen.removeLast();
    for (const QString& z : zeilen)
        EXPECT_FALSE(z.contains(QLatin1Char('\n'))) << z.toStdString();
    return zeilen;
}

AussenLeser LiesMitAssimp(const QString& datei)
{
    AussenLeser r;
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("assimp"));
    if (programm.isEmpty())
        return r;
    r.vorhanden = true;
    QProcess p;
    p.start(programm, {QStringLiteral("info"), datei});
    if (!p.waitForFinished(60000))
        return r;
    r.ausgabe = QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    auto zahl = [&](const char* name) {
        const QRegularExpression re(QStringLiteral("^%1:\\s+(\\d+)").arg(QLatin1String(name)),
                                    QRegularExpression::MultilineOption);
        const auto m = re.match(r.ausgabe);
        // -1 marks a count that is not in the output, which keeps it apart from a printed 0.
        return m.hasMatch() ? m.captured(1).toLongLong() : -1;
    };
    r.meshes = zahl("Meshes");
    r.vertices = zahl("Vertices");
    r.faces = zahl("Faces");
    r.gelesen = p.exitCode() == 0 && r.faces >= 0;
    return r;
}

} // namespace exchangetest
