// A 50-page report through the page writer: recording the pages, writing
// them as PDF, and replaying one page for the preview.
#include "foundation/PageWrt.h"
#include "foundation/pdf/PdfDocument.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Report records a fixed document on a TPagePrinter, and the benchmarks time that recording, its
// export to a file or its replay on an image. The pictures are generated ahead of the timed loops
// and passed in by reference, one for each of the kPages pages. Export and replay work on a report
// recorded once beforehand.
constexpr int kPages = 50;

// A photo-like picture (smooth shades with sensor noise), different on every page.
QImage Picture(int page)
{
    QImage img(480, 320, QImage::Format_RGB32);
    quint32 seed = 12345u + quint32(page);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // The generator wraps at 32 bits and starts from the page number, so each run gets the
            // same pictures. Four of its bits give a noise of -8 to 7.
            seed = seed * 1103515245u + 12345u;
            const int noise = int((seed >> 16) & 15) - 8;
            // The clamp matters at the edges: on page 49 the red at x = 479 reaches 239 + 49 = 288
            // before noise and is cut to 255.
            line[x] = qRgb(std::clamp(x / 2 + page + noise, 0, 255), std::clamp(y * 3 / 4 + noise, 0, 255),
                           std::clamp(160 - x / 4 + y / 4 + noise, 0, 255));
        }
    }
    return img;
}

std::unique_ptr<TPagePrinter> Report(const std::vector<QImage>& pictures, bool withPictures = true)
{
    auto p = std::make_unique<TPagePrinter>();
    p->Title = QStringLiteral("Aufmaß Musterhaus");
    p->Header = QStringLiteral("{$TITLE}");
    p->FooterFormat = QStringLiteral("<42,5|^85|>42,5");
    p->Footer = QStringLiteral("{$DATE}|Projekt Musterhaus|Seite {$PAGE}");
    // Four columns for the four cells of WriteRow; their widths add up to 170, as do the three of
    // the footer.
    p->TableFormat = QStringLiteral("<15|<75|>40|>40");
    TPWCanvas& c = p->GetCanvas();
    p->BeginDoc();
    for (int page = 0; page < kPages; ++page) {
        if (page > 0)
            p->NewPage();
        const int top = p->MarginTopPx();
        if (withPictures)
            c.AddImage(Rect(p->MarginLeftPx() + 600, top + 200, p->MarginLeftPx() + 3000, top + 1800), pictures[size_t(page)]);
        // Starts the table 200 below the picture's lower edge at top + 1800. It is set without
        // pictures too, so both variants have the same layout.
        p->CurrentY = 2000;
        // Writes at most 36 rows and stops as soon as the printer has moved on to another page.
        for (int row = 0; p->PageNumber == page + 1 && row < 36; ++row) {
            p->WriteRow({QString::number(row + 1), QStringLiteral("Dachfläche Süd-Ost %1, Übermaß").arg(row),
                         QStringLiteral("%1,250 qm").arg(row * 3), QStringLiteral("%1,00 €").arg(row * 17)});
            const int y = top + p->CurrentY - 8;
            c.Pen.Width = 1;
            c.Line(p->MarginLeftPx(), y, p->MarginLeftPx() + p->PrintWidthPx(), y);
        }
    }
    p->EndDoc();
    return p;
}

std::vector<QImage> Pictures()
{
    std::vector<QImage> out;
    for (int i = 0; i < kPages; ++i)
        out.push_back(Picture(i));
    return out;
}

void BM_RecordReport(benchmark::State& state)
{
    const auto pictures = Pictures();
    for (auto _ : state) {
        auto p = Report(pictures);
        benchmark::DoNotOptimize(p->PageCount());
    }
    state.counters["pages"] = kPages;
}
BENCHMARK(BM_RecordReport)->Unit(benchmark::kMillisecond);

// Argument 1: with one picture per page; 0: text and lines only.
void BM_SaveToPDF(benchmark::State& state)
{
    const auto pictures = Pictures();
    const auto p = Report(pictures, state.range(0) != 0);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bericht.pdf"));
    QString error;
    for (auto _ : state) {
        p->SaveToPDF(error, file);
        if (!error.isEmpty())
            state.SkipWithError(error.toUtf8().constData());
    }
    state.counters["pages"] = double(p->PageCount());
    // Every pass writes to the same path, so this is the size of the last export.
    state.counters["file_kB"] = double(QFile(file).size()) / 1024.0;
}
BENCHMARK(BM_SaveToPDF)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// One page replayed at 96 dpi, as the preview paints it at "100 %".
void BM_DrawPage(benchmark::State& state)
{
    const auto pictures = Pictures();
    const auto p = Report(pictures);
    QImage target(794, 1123, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::white);
        // Lives for one pass only, so painting on target has ended before the next fill. 794 ×
        // 1123 pixels is A4 at 96 dpi.
        QPainterCanvas canvas(&target);
        p->DrawPage(int(state.iterations() % kPages), canvas, Rect(0, 0, 794, 1123));
    }
}
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMillisecond);

} // namespace
