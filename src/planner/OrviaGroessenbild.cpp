/*
 * Maps the 16 window sizes to fixed pixel cells and paints them. Index tables give each size a
 * column and a row, and the same cell rectangles serve for drawing, hit testing, locking and
 * darkening, so picture and mouse agree. The enabled sizes travel as a 16-bit mask that is built
 * from a list of codes and read by the hit test and the locking. The base picture is drawn first;
 * locked cells, pitch texts and the darkened cell are then painted onto it.
 */
#include "planner/OrviaGroessenbild.h"

#include "planner/Eindeckrahmenunit.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orviaassistent {

namespace {
// Pixel ranges with both ends included. Neighbours adjoin without overlapping, so a point lies in
// one column at most.
constexpr std::array<std::pair<int, int>, 6> Spalten{{{35, 58}, {59, 88}, {89, 124}, {125, 166}, {167, 218}, {219, 279}}};
constexpr std::array<std::pair<int, int>, 5> Zeilen{{{51, 84}, {85, 125}, {126, 177}, {178, 235}, {236, 302}}};
// Column and row by picker index, in the same order as the codes. Index 6 is "M08": column 2 and
// row 3, thus x 89 to 124 and y 178 to 235. A new order has to be made in all three tables.
constexpr std::array<int, PickerAnzahl> SpalteVon{0, 0, 1, 1, 2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5};
constexpr std::array<int, PickerAnzahl> ZeileVon{0, 1, 1, 2, 1, 2, 3, 4, 2, 3, 4, 2, 3, 4, 3, 4};
} // namespace

const std::array<const char*, PickerAnzahl>& Pickergroessen()
{
    static constexpr std::array<const char*, PickerAnzahl> codes{"C02", "C04", "F04", "F06", "M04", "M06",
                                                                 "M08", "M10", "P06", "P08", "P10", "S06",
                                                                 "S08", "S10", "U08", "U10"};
    return codes;
}

int PickerIndex(const QString& code)
{
    const QString gross = code.toUpper();
    for (int i = 0; i < PickerAnzahl; ++i)
        if (gross == QLatin1String(Pickergroessen()[size_t(i)]))
            return i;
    // The caller cannot tell an unknown code from "C02", which also has index 0.
    return 0;
}

int PickerSpalte(int index)
{
    // An index outside the table is pulled to the nearest end: -1 reads entry 0 and 20 reads entry
    // 15.
    return SpalteVon[size_t(std::clamp(index, 0, PickerAnzahl - 1))];
}

int PickerZeile(int index)
{
    return ZeileVon[size_t(std::clamp(index, 0, PickerAnzahl - 1))];
}

std::pair<int, int> ZeilenBereich(int zeile)
{
    return Zeilen[size_t(std::clamp(zeile, 0, 4))];
}

QRect SpaltenZeilenZelle(int spalte, int zeile)
{
    const auto [l, r] = Spalten[size_t(std::clamp(spalte, 0, 5))];
    const auto [o, u] = ZeilenBereich(zeile);
    // Built from two corner points, which QRect counts as inside: 35 to 58 is 24 pixels wide.
    return QRect(QPoint(l, o), QPoint(r, u));
}

QRect PickerZelle(int index)
{
    return SpaltenZeilenZelle(PickerSpalte(index), PickerZeile(index));
}

quint16 Freigabe(const QStringList& items)
{
    quint16 maske = 0;
    // "C02" and "F04" have indexes 0 and 2 and give the mask 5. Codes outside the 16 set no bit.
    // The mask type is exactly full, so more sizes would need a wider one.
    for (int i = 0; i < PickerAnzahl; ++i)
        if (items.contains(QLatin1String(Pickergroessen()[size_t(i)]), Qt::CaseInsensitive))
            maske |= quint16(1u << i);
    return maske;
}

int ZelleBei(const QPoint& punkt, quint16 freigabe)
{
    // The shift binds before the bit test. A locked cell is skipped like an empty place in the
    // grid, so both give -1.
    for (int i = 0; i < PickerAnzahl; ++i)
        if ((freigabe >> i & 1u) && PickerZelle(i).contains(punkt))
            return i;
    return -1;
}

QRgb Abgedunkelt(QRgb farbe)
{
    // Without the floor a channel of 10 would become -7 and spoil the packed colour. Alpha is left
    // alone.
    auto kanal = [](int v) { return std::max(0, v - Abdunkelung); };
    return qRgba(kanal(qRed(farbe)), kanal(qGreen(farbe)), kanal(qBlue(farbe)), qAlpha(farbe));
}

void DunkleAb(QImage& bild, const QRect& zelle)
{
    // Clipping keeps the pixel access inside the image; a cell wholly outside gives an empty
    // rectangle and no pass. Each call darkens further, so the cell has to be restored from an
    // undarkened picture first.
    const QRect r = zelle.intersected(bild.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            bild.setPixel(x, y, Abgedunkelt(bild.pixel(x, y)));
}

void SperreZellen(QImage& bild, quint16 freigabe)
{
    QPainter p(&bild);
    for (int i = 0; i < PickerAnzahl; ++i)
        if (!(freigabe >> i & 1u))
            p.fillRect(PickerZelle(i), QColor::fromRgb(GesperrtFarbe));
}

} // namespace orviaassistent

namespace orviaassistent {

namespace {

// The corner that closes the picture without a choice.
void ZeichneSchliessen(QPainter& p)
{
    const QRect r(BildBreite - 18, 2, 15, 15);
    p.setPen(QPen(QColor(0x60, 0x60, 0x60), 1));
    p.setBrush(QColor(0xE8, 0xE8, 0xE8));
    p.drawRect(r);
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 2));
    p.drawLine(r.topLeft() + QPoint(4, 4), r.bottomRight() - QPoint(3, 3));
    p.drawLine(r.topRight() + QPoint(-3, 4), r.bottomLeft() + QPoint(4, -3));
}

// A roof window seen from outside: frame, sash and glass, to scale in the cell.
void ZeichneFenster(QPainter& p, const QRect& zelle, double breite, double laenge)
{
    // Each window fills its cell; the cells themselves grow with the sizes.
    const double massstab = std::min((zelle.width() - 8) / breite, (zelle.height() - 18) / laenge);
    // One scale serves both directions and keeps the proportions. A window of 0.55 by 0.78 in a
    // cell of 24 by 34 gets the smaller scale, 16 / 0.78 or about 20.5, and becomes 11 by 16
    // pixels. The height held back leaves room for the caption.
    const int w = std::max(8, int(std::lround(breite * massstab)));
    const int h = std::max(8, int(std::lround(laenge * massstab)));
    const QRect rahmen(zelle.center().x() - w / 2, zelle.top() + 3, w, std::min(h, zelle.height() - 16));
    p.setPen(QPen(QColor(0x5A, 0x3A, 0x22), 1));
    p.setBrush(QColor(0x9C, 0x6B, 0x3E));
    p.drawRect(rahmen);
    QLinearGradient glas(rahmen.topLeft(), rahmen.bottomRight());
    glas.setColorAt(0, QColor(0xCF, 0xE8, 0xF7));
    glas.setColorAt(1, QColor(0x7F, 0xB2, 0xD9));
    p.setBrush(glas);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    // The glass sits inside the frame, with a wider strip left at the bottom.
    p.drawRect(rahmen.adjusted(3, 3, -3, -5));
}

} // namespace

QImage Groessenbild()
{
    QImage bild(BildBreite, BildHoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing, false);
    QFont schrift(QStringLiteral("Sans Serif"));
    schrift.setPixelSize(11);
    p.setFont(schrift);
    QFont fett = schrift;
    fett.setBold(true);
    p.setFont(fett);
    p.setPen(Qt::black);
    p.drawText(QRect(8, 2, 400, 18), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Fenstergröße wählen"));
    // Ten pixels wider on either side than the column of pitch texts below it.
    p.drawText(QRect(EmpfohlenBereich.first - 10, 18, EmpfohlenBereich.second - EmpfohlenBereich.first + 20, 30),
               Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("empfohlene\nDachneigung"));
    p.drawText(QRect(KeilrahmenBereich.first, 18, KeilrahmenBereich.second - KeilrahmenBereich.first, 30),
               Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("mit\nAufkeilrahmen"));
    p.setFont(schrift);
    // Width headings above the columns, length headings left of the rows.
    static constexpr std::array<char, 6> Breiten{'C', 'F', 'M', 'P', 'S', 'U'};
    for (int s = 0; s < 6; ++s) {
        // Row 0 is used just for the x range, which exists for every column even where no size
        // occupies that row.
        const QRect c = SpaltenZeilenZelle(s, 0);
        p.drawText(QRect(c.left(), 22, c.width(), 14), Qt::AlignCenter, QString(QLatin1Char(Breiten[size_t(s)])));
        p.drawText(QRect(c.left() - 4, 35, c.width() + 8, 14), Qt::AlignCenter,
                   QString::number(std::lround(BreiteVonKlasse(s) * 100)));
    }
    static constexpr std::array<const char*, 5> Laengen{"02", "04", "06", "08", "10"};
    for (int z = 0; z < 5; ++z) {
        const auto [oben, unten] = ZeilenBereich(z);
        int laenge = 0;
        // Takes the length from the first size in the row, for row 3 "M08", and stops once it is
        // not zero. This relies on all sizes of a row sharing one length.
        for (int i = 0; i < PickerAnzahl && !laenge; ++i)
            if (PickerZeile(i) == z)
                laenge = int(std::lround(
                    Fenstergroessen[GroessennummerVonCode(QLatin1String(Pickergroessen()[size_t(i)]))].Laenge * 100));
        p.drawText(QRect(2, oben, 30, unten - oben + 1), Qt::AlignCenter,
                   QLatin1String(Laengen[size_t(z)]) + u'\n' + QString::number(laenge));
        p.setPen(QColor(0xC8, 0xC8, 0xC8));
        p.drawLine(2, unten, KeilrahmenBereich.second + 20, unten);
        // The grey pen was for the separator; the heading of the next row needs black again.
        p.setPen(Qt::black);
    }
    p.drawText(QRect(2, BildHoehe - 16, BildBreite - 4, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Breite x Länge in cm; ein Klick wählt die Größe."));
    for (int i = 0; i < PickerAnzahl; ++i) {
        const QRect zelle = PickerZelle(i);
        const TFenstergroesse& g = Fenstergroessen[GroessennummerVonCode(QLatin1String(Pickergroessen()[size_t(i)]))];
        p.setPen(QColor(0xB0, 0xB0, 0xB0));
        p.setBrush(QColor(0xFA, 0xFA, 0xFA));
        // A one-pixel outline reaches one pixel past the rectangle at the right and bottom, so it
        // is shrunk to stay within the cell.
        p.drawRect(zelle.adjusted(0, 0, -1, -1));
        ZeichneFenster(p, zelle, g.Breite, g.Laenge);
        p.setPen(Qt::black);
        p.drawText(QRect(zelle.left(), zelle.bottom() - 13, zelle.width(), 13), Qt::AlignCenter,
                   QLatin1String(g.Code));
    }
    ZeichneSchliessen(p);
    return bild;
}

QString Neigungsbereich(double von, double bis, const QString& sonst)
{
    if (von == 0 || bis == 0)
        return sonst;
    // Fifteen significant digits without trailing zeros: 15 and 22.5 give "15° - 22,5°".
    auto zahl = [](double v) { return QString::number(v, 'g', 15).replace(u'.', u','); };
    return zahl(von) + QStringLiteral("° - ") + zahl(bis) + QStringLiteral("°");
}

void SchreibeNeigungen(QImage& bild, int zeile, const QString& empfohlen, const QString& keilrahmen)
{
    // Writes over what is there without erasing, so new texts for the same row need a picture that
    // does not yet carry the old ones. A new painter does not inherit the font of the base
    // picture, hence the same setup again.
    QPainter p(&bild);
    QFont schrift(QStringLiteral("Sans Serif"));
    schrift.setPixelSize(11);
    p.setFont(schrift);
    p.setPen(Qt::black);
    const auto [oben, unten] = ZeilenBereich(zeile);
    // The added 1 makes the last pixel of the range count: 335 to 415 is 81 wide.
    p.drawText(QRect(EmpfohlenBereich.first, oben, EmpfohlenBereich.second - EmpfohlenBereich.first + 1,
                     unten - oben + 1),
               Qt::AlignCenter | Qt::TextWordWrap, empfohlen);
    p.drawText(QRect(KeilrahmenBereich.first, oben, KeilrahmenBereich.second - KeilrahmenBereich.first + 1,
                     unten - oben + 1),
               Qt::AlignCenter | Qt::TextWordWrap, keilrahmen);
}

} // namespace orviaassistent
