/*
 * Records sheet pages through the page writer's canvas and turns them into a compact byte layout
 * and back. Saving packs the operations of a page into a buffer of their own through Schreiber,
 * then appends that buffer with its length. Loading walks the same order with Leser, which checks
 * the bytes left before it hands any out, and ends in EReadError through Kaputt when a check
 * fails. PageCount decides which recorded pages count: the canvas keeps one page even when
 * PageCount is 0.
 */
#include "foundation/PagePrnt.h"

#include "foundation/Languages.h"
#include "foundation/SysUtils.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace PagePrnt {

namespace {

constexpr int MaxTextBytes = 1 << 20;
constexpr int MaxBildBytes = 64 << 20;
constexpr int MaxBildKante = 20000;
constexpr qint64 MaxKoordinate = 10000000;

class Schreiber {
public:
    void U8(quint8 v) { m_b.append(char(v)); }
    void I32(qint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        m_b.append(b, 4);
    }
    void U32(quint32 v) { I32(qint32(v)); }
    void F64(double v)
    {
        // The bit pattern is copied as it is, so a margin or angle reads back as exactly the same
        // double, without a detour through decimal text.
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char b[8];
        qToLittleEndian(bits, b);
        m_b.append(b, 8);
    }
    void Bytes(const QByteArray& b)
    {
        I32(qint32(b.size()));
        m_b.append(b);
    }
    void Text(const QString& s) { Bytes(s.toUtf8()); }
    QByteArray& Daten() { return m_b; }

private:
    QByteArray m_b;
};

[[noreturn]] void Kaputt()
{
    throw EReadError(Translate(QStringLiteral("Die Aufmaßdatei ist beschädigt oder unvollständig.")));
}

class Leser {
public:
    Leser(const char* p, qsizetype n) : m_p(p), m_rest(n) {}
    qsizetype Rest() const { return m_rest; }
    const char* Nimm(qsizetype n)
    {
        // This check comes before the pointer moves, and all reads go through here, so m_p never
        // passes the end of the block.
        if (n < 0 || n > m_rest)
            Kaputt();
        const char* p = m_p;
        m_p += n;
        m_rest -= n;
        return p;
    }
    quint8 U8() { return quint8(*Nimm(1)); }
    qint32 I32() { return qFromLittleEndian<qint32>(Nimm(4)); }
    quint32 U32() { return qFromLittleEndian<quint32>(Nimm(4)); }
    double F64()
    {
        const quint64 bits = qFromLittleEndian<quint64>(Nimm(8));
        double v;
        std::memcpy(&v, &bits, 8);
        return v;
    }
    // A count, each element taking at least `groesse` bytes of what is left.
    qint32 Anzahl(qsizetype groesse)
    {
        const qint32 n = I32();
        // Dividing the rest avoids an overflowing product. With 80 bytes left and 8 per element,
        // 10 passes and 11 fails, so a false count is refused before memory is reserved for it.
        if (n < 0 || qsizetype(n) > m_rest / groesse)
            Kaputt();
        return n;
    }
    QByteArray Bytes(qint32 max)
    {
        const qint32 n = Anzahl(1);
        if (n > max)
            Kaputt();
        return QByteArray(Nimm(n), n);
    }
    QString Text() { return QString::fromUtf8(Bytes(MaxTextBytes)); }

private:
    const char* m_p;
    qsizetype m_rest;
};

// The layout has no field tags: the order and width of the writes here must match LiesOp read for
// read. A change on one side alone shifts all that follows.
void SchreibeOp(Schreiber& s, const TPWOp& op)
{
    s.U8(op.Kind);
    s.I32(qint32(op.Points.size()));
    for (QPoint p : op.Points) {
        s.I32(p.x());
        s.I32(p.y());
    }
    s.Text(op.Text);
    s.Text(op.FontName);
    s.I32(op.FontHeight);
    s.I32(op.Ascent);
    // One bit per flag: bold with underline is 1 + 4 = 5, outline with fill 8 + 16 = 24. LiesOp
    // tests the same bits.
    s.U8(quint8(op.Bold | op.Italic << 1 | op.Underline << 2 | op.Outline << 3 | op.Fill << 4 | op.Winding << 5));
    s.F64(op.Angle);
    s.U32(op.PenColor);
    s.U32(op.BrushColor);
    s.U32(op.FontColor);
    s.I32(op.Width);
    s.U8(quint8(op.BrushStyle));
    s.I32(op.PenWidth);
    // Without a picture the array stays empty and only a length of 0 is written, which LiesOp
    // takes as no picture.
    QByteArray bild;
    if (!op.Picture.isNull()) {
        QBuffer puffer(&bild);
        puffer.open(QIODevice::WriteOnly);
        QImageWriter(&puffer, "png").write(op.Picture);
    }
    s.Bytes(bild);
}

std::unique_ptr<TPWOp> LiesOp(Leser& l)
{
    const quint8 art = l.U8();
    if (art > pwLink)
        Kaputt();
    auto op = std::make_unique<TPWOp>(TPWOpKind(art));
    const qint32 n = l.Anzahl(8);
    op->Points.reserve(size_t(n));
    for (qint32 i = 0; i < n; ++i) {
        const qint32 x = l.I32();
        const qint32 y = l.I32();
        // Far beyond any paper; replay scales them without overflow.
        if (std::abs(qint64(x)) > MaxKoordinate || std::abs(qint64(y)) > MaxKoordinate)
            Kaputt();
        op->Points.emplace_back(x, y);
    }
    // Replay and the PDF take the first points of these kinds as given.
    size_t noetig = 0;
    switch (art) {
    case pwText:
        noetig = 1;
        break;
    case pwLine:
    case pwRectangle:
    case pwEllipse:
    case pwFillRect:
    case pwImage:
    case pwLink:
        noetig = 2;
        break;
    default:
        break;
    }
    if (op->Points.size() < noetig)
        Kaputt();
    op->Text = l.Text();
    op->FontName = l.Text();
    op->FontHeight = l.I32();
    op->Ascent = l.I32();
    const quint8 f = l.U8();
    op->Bold = f & 1;
    op->Italic = f & 2;
    op->Underline = f & 4;
    op->Outline = f & 8;
    op->Fill = f & 16;
    op->Winding = f & 32;
    // The test below is negated so that NaN, which fails every comparison, is refused as well. The
    // largest angle gives 360000 tenths, which fits an int.
    op->Angle = l.F64();
    // Replay turns tenths of a degree into an int.
    if (!(std::abs(op->Angle) <= 36000))
        Kaputt();
    op->PenColor = l.U32();
    op->BrushColor = l.U32();
    op->FontColor = l.U32();
    op->Width = l.I32();
    const quint8 stil = l.U8();
    if (stil > bsDiagCross)
        Kaputt();
    op->BrushStyle = TBrushStyle(stil);
    op->PenWidth = l.I32();
    // Sizes beyond any paper; replay adds the text width to its point.
    if (op->FontHeight < 0 || op->FontHeight > 100000 || op->Ascent < -100000 || op->Ascent > 100000
        || op->PenWidth < 0 || op->PenWidth > 100000 || std::abs(qint64(op->Width)) > MaxKoordinate)
        Kaputt();
    const QByteArray bild = l.Bytes(MaxBildBytes);
    if (!bild.isEmpty()) {
        QBuffer puffer;
        puffer.setData(bild);
        puffer.open(QIODevice::ReadOnly);
        QImageReader leser(&puffer, "png");
        leser.setAllocationLimit(256);
        // The size is asked for before the picture is decoded, so oversized dimensions are refused
        // before read() sets up the pixels.
        const QSize groesse = leser.size();
        if (!groesse.isValid() || groesse.width() > MaxBildKante || groesse.height() > MaxBildKante)
            Kaputt();
        op->Picture = leser.read();
        if (op->Picture.isNull())
            Kaputt();
    }
    return op;
}

} // namespace

TPagePrinter::TPagePrinter()
{
    m_seiten.FrameLines = false;
    m_seiten.MarginLeft = m_seiten.MarginTop = m_seiten.MarginRight = m_seiten.MarginBottom = 0;
    Clear();
}

// One empty page stays as scratch for drawing while PageCount is 0. GetPage hides it, and
// SaveToBytes doesn't write it.
void TPagePrinter::Clear()
{
    auto& seiten = m_seiten.Canvas->Pages;
    seiten.clear();
    seiten.emplace_back();
    PageCount = 0;
    LastPage = 0;
}

void TPagePrinter::BeginDoc()
{
    Clear();
    Printing = true;
    PageCount = LastPage = 1;
}

void TPagePrinter::NewPage()
{
    // The first page reuses the scratch page and drops what was drawn there. Later pages are
    // appended, so PageCount and the canvas list grow together.
    if (PageCount > 0)
        m_seiten.Canvas->NewPage();
    else
        m_seiten.Canvas->Pages.front().clear();
    PageCount += 1;
    LastPage = PageCount;
}

const TPWPage* TPagePrinter::GetPage(int n) const
{
    if (n <= 0 || n > PageCount)
        return nullptr;
    return &m_seiten.Canvas->Pages[size_t(n - 1)];
}

void TPagePrinter::DrawPage(int n, ::Canvas& target, const QRect& r) const
{
    if (GetPage(n))
        m_seiten.DrawPage(n - 1, target, r);
}

QByteArray TPagePrinter::SaveToBytes() const
{
    Schreiber s;
    for (double m : {MarginLeft, MarginTop, MarginRight, MarginBottom})
        s.F64(m);
    s.I32(PageCount);
    for (int n = 1; n <= PageCount; ++n) {
        Schreiber seite;
        const TPWPage& ops = *GetPage(n);
        seite.I32(qint32(ops.size()));
        for (const auto& op : ops)
            SchreibeOp(seite, *op);
        // The length in front lets the reader confine itself to this page, whatever its operations
        // hold.
        s.Bytes(seite.Daten());
    }
    return std::move(s.Daten());
}

void TPagePrinter::LoadFromBytes(const QByteArray& bytes)
{
    Leser l(bytes.constData(), bytes.size());
    double raender[4];
    for (double& m : raender) {
        m = l.F64();
        if (!std::isfinite(m) || m < 0 || m > 100)
            Kaputt();
    }
    // Each page takes at least the 4 bytes of its length. Margins and count are read before Clear,
    // so a failure up to here leaves the present pages alone.
    const qint32 n = l.Anzahl(4);
    Clear();
    MarginLeft = raender[0];
    MarginTop = raender[1];
    MarginRight = raender[2];
    MarginBottom = raender[3];
    for (qint32 i = 0; i < n; ++i) {
        const qint32 laenge = l.Anzahl(1);
        // A reader over this page's bytes alone: a damaged operation can't run on into the next
        // page, and bytes left over at its end are skipped.
        Leser seite(l.Nimm(laenge), laenge);
        const qint32 ops = seite.Anzahl(1);
        TPWPage gelesen;
        for (qint32 k = 0; k < ops; ++k)
            gelesen.push_back(LiesOp(seite));
        // The page is added only once all its operations have been read, so a failure midway
        // leaves complete pages behind.
        NewPage();
        m_seiten.Canvas->Pages.back() = std::move(gelesen);
    }
}

} // namespace PagePrnt
