// The page list of the take-off sheet window: pages, page bounds, and the
// take-off sheet file (".lam") written and read back.
#include "foundation/PagePrnt.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/SysUtils.h"

#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Three pages with a text, a line, a filled polygon and a picture.
void Fuelle(PagePrnt::TPagePrinter& pp)
{
    pp.BeginDoc();
    for (int s = 0; s < 3; ++s) {
        if (s > 0)
            pp.NewPage();
        // BeginDoc has already opened page one, so NewPage runs before pages two and three alone
        // and three passes give three pages.
        Canvas& c = pp.GetCanvas();
        c.Font.Style = s == 1 ? TFontStyles(fsBold) : 0;
        // The offsets by s make the pages differ, so pages swapped or repeated by a load would
        // show up in the logs that Gemalt compares.
        c.TextOut(100, 200 + s, QStringLiteral("Seite %1 – Maß").arg(s + 1));
        c.Pen.Color = 0x0000FF;
        c.Pen.Width = 3;
        c.Line(10, 20, 4000 + s, 5000);
        c.Brush.Color = 0x00FF00;
        c.Brush.Style = bsDiagCross;
        const std::vector<QPoint> dreieck{{0, 0}, {300, 0}, {150, 200 + s}};
        // The flag is true on page three alone, so both of its values pass through the saved file.
        c.Polygon(dreieck, s == 2);
    }
    QImage bild(4, 3, QImage::Format_ARGB32);
    bild.fill(QColor(10, 20, 30));
    // The cast is unchecked and relies on GetCanvas returning a TPWCanvas. Coming after the loop,
    // the picture is the last op of page three: pages one and two hold three ops, page three holds
    // four.
    static_cast<TPWCanvas&>(pp.GetCanvas()).AddImage(QRect(50, 60, 400, 300), bild);
    pp.EndDoc();
}

// Compares pages by what they paint: every page goes to a fresh RecordingCanvas with the same
// target rectangle. The "--" after each page keeps the boundaries in the log; without it an op
// that slipped from the end of one page to the start of the next would go unnoticed.
QStringList Gemalt(const PagePrnt::TPagePrinter& pp)
{
    QStringList log;
    for (int n = 1; n <= pp.PageCount; ++n) {
        RecordingCanvas c;
        pp.DrawPage(n, c, QRect(0, 0, 2100, 2970));
        log << c.Log() << QStringLiteral("--");
    }
    return log;
}

QByteArray I32(qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

// Builds a file head of 36 bytes: four margins of eight bytes, all 20.0, then the page count at
// offset 32.
QByteArray Kopf(qint32 seiten)
{
    QByteArray b;
    const double rand = 20.0;
    for (int i = 0; i < 4; ++i)
        b.append(reinterpret_cast<const char*>(&rand), 8);
    return b + I32(seiten);
}

TEST(Seitenliste, PagesCountFromBeginDocAndStayWithinTheirBounds)
{
    PagePrnt::TPagePrinter pp;
    EXPECT_EQ(pp.PageCount, 0);
    EXPECT_EQ(pp.GetPage(1), nullptr);
    Fuelle(pp);
    EXPECT_EQ(pp.PageCount, 3);
    EXPECT_EQ(pp.LastPage, 3);
    EXPECT_EQ(pp.GetPage(0), nullptr);
    EXPECT_EQ(pp.GetPage(4), nullptr);
    ASSERT_NE(pp.GetPage(3), nullptr);
    EXPECT_EQ(pp.GetPage(3)->size(), 4u) << "text, line, polygon and the picture";
    pp.Clear();
    EXPECT_EQ(pp.PageCount, 0);
    RecordingCanvas c;
    // Drawing a page that does not exist must neither throw nor paint.
    pp.DrawPage(1, c, QRect(0, 0, 100, 100));
    EXPECT_TRUE(c.Calls.empty());
}

TEST(Seitenliste, ASavedFileLoadsBackWithTheSamePagesDrawn)
{
    PagePrnt::TPagePrinter pp;
    // Set before Fuelle, so the margins also have to survive BeginDoc and EndDoc.
    pp.MarginLeft = 12.5;
    pp.MarginBottom = 7;
    Fuelle(pp);
    const QByteArray datei = pp.SaveToBytes();
    // The fixed head: four margins and the page count.
    double links = 0;
    std::memcpy(&links, datei.constData(), 8);
    EXPECT_EQ(links, 12.5);
    EXPECT_EQ(qFromLittleEndian<qint32>(datei.constData() + 32), 3);

    PagePrnt::TPagePrinter gelesen;
    gelesen.LoadFromBytes(datei);
    EXPECT_EQ(gelesen.PageCount, 3);
    EXPECT_EQ(gelesen.MarginLeft, 12.5);
    EXPECT_EQ(gelesen.MarginBottom, 7);
    EXPECT_EQ(Gemalt(gelesen), Gemalt(pp));
    const TPWOp& bild = *gelesen.GetPage(3)->back();
    EXPECT_EQ(bild.Kind, pwImage);
    // The picture keeps its own 4 x 3 pixels, not the 400 x 300 of the rectangle it is drawn into.
    EXPECT_EQ(bild.Picture.size(), QSize(4, 3));
    EXPECT_EQ(bild.Picture.pixelColor(1, 1), QColor(10, 20, 30));
    EXPECT_EQ(gelesen.SaveToBytes(), datei) << "written again byte for byte";
}

TEST(Seitenliste, ACountOfZeroLoadsAnEmptyList)
{
    PagePrnt::TPagePrinter pp;
    // The list is filled first, so the test also shows that loading replaces the old pages.
    Fuelle(pp);
    pp.LoadFromBytes(Kopf(0));
    EXPECT_EQ(pp.PageCount, 0);
    EXPECT_EQ(pp.GetPage(1), nullptr);
}

TEST(Seitenliste, ATruncatedFileKeepsThePagesRead)
{
    PagePrnt::TPagePrinter pp;
    Fuelle(pp);
    const QByteArray datei = pp.SaveToBytes();
    PagePrnt::TPagePrinter gelesen;
    // The missing ten bytes belong to page three, which is dropped whole although its first ops
    // are intact. The two pages before it stay, despite the exception.
    EXPECT_THROW(gelesen.LoadFromBytes(datei.left(datei.size() - 10)), EReadError);
    EXPECT_EQ(gelesen.PageCount, 2);
    ASSERT_NE(gelesen.GetPage(2), nullptr);
    EXPECT_EQ(gelesen.GetPage(2)->size(), 3u);
}

TEST(Seitenliste, CountsBeyondTheBytesLeftAreRefused)
{
    // A page is its length in bytes, an op count and the ops. The length does not count itself, so
    // an empty page has length 4.
    const QByteArray leereSeite = I32(4) + I32(0);
    const QByteArray einOp = [] {
        PagePrnt::TPagePrinter pp;
        pp.BeginDoc();
        pp.GetCanvas().Line(1, 2, 3, 4);
        return pp.SaveToBytes().mid(36 + 4 + 4); // the op alone
    }();
    struct Fall {
        const char* Name;
        QByteArray Bytes;
    };
    // In the hand-built pages an op starts with a kind byte, and a line goes on with a point count
    // and eight bytes per point, so one point makes 1 + 4 + 8 = 13 bytes. A count of 1 << 28
    // points would need 2^31 bytes, one more than a signed 32-bit product can hold. In "op cut"
    // the page length is shortened too, so the error has to come from reading the op.
    const Fall faelle[] = {
        {"head cut", Kopf(1).left(30)},
        {"negative page count", Kopf(-1)},
        {"page count beyond the bytes", Kopf(1000000) + leereSeite},
        {"page length beyond the bytes", Kopf(1) + I32(1 << 30)},
        {"negative op count", Kopf(1) + I32(4) + I32(-5)},
        {"op count beyond the page", Kopf(1) + I32(4) + I32(1000)},
        {"unknown op kind", Kopf(1) + I32(4 + 1) + I32(1) + QByteArray(1, char(99))},
        {"point count beyond the page", Kopf(1) + I32(4 + 5) + I32(1) + QByteArray(1, char(pwLine)) + I32(1 << 28)},
        {"a line with one point", Kopf(1) + I32(4 + 13) + I32(1) + QByteArray(1, char(pwLine)) + I32(1) + I32(0) + I32(0)},
        {"op cut", Kopf(1) + I32(4 + einOp.size() - 3) + I32(1) + einOp.left(einOp.size() - 3)},
    };
    for (const Fall& f : faelle) {
        PagePrnt::TPagePrinter pp;
        EXPECT_THROW(pp.LoadFromBytes(f.Bytes), EReadError) << f.Name;
        // The count of 1000000 is followed by one good page and still leaves none, so it has to be
        // refused before any page is read.
        EXPECT_EQ(pp.PageCount, 0) << f.Name;
    }
    // The same building blocks with matching counts load, so the refusals above come from the
    // broken field.
    PagePrnt::TPagePrinter pp;
    pp.LoadFromBytes(Kopf(2) + leereSeite + I32(4 + einOp.size()) + I32(1) + einOp);
    EXPECT_EQ(pp.PageCount, 2);
    EXPECT_EQ(pp.GetPage(2)->size(), 1u);
}

TEST(Seitenliste, MarginsThatAreNoLengthAreRefused)
{
    for (double rand : {std::nan(""), -1.0, 1e300}) {
        QByteArray b = Kopf(0);
        // Offset 8 is the second margin. NaN compares false with everything, so a plain "below
        // zero or above the limit" check would let it through.
        std::memcpy(b.data() + 8, &rand, 8);
        PagePrnt::TPagePrinter pp;
        EXPECT_THROW(pp.LoadFromBytes(b), EReadError) << rand;
    }
}

} // namespace
