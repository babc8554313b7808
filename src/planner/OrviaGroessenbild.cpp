#include "planner/OrviaGroessenbild.h"

#include <QImage>
#include <QPainter>

#include <algorithm>

namespace orviaassistent {

namespace {
constexpr std::array<std::pair<int, int>, 6> Spalten{{{35, 58}, {59, 88}, {89, 124}, {125, 166}, {167, 218}, {219, 279}}};
constexpr std::array<std::pair<int, int>, 5> Zeilen{{{51, 84}, {85, 125}, {126, 177}, {178, 235}, {236, 302}}};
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
    return 0;
}

int PickerSpalte(int index)
{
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
    return QRect(QPoint(l, o), QPoint(r, u));
}

QRect PickerZelle(int index)
{
    return SpaltenZeilenZelle(PickerSpalte(index), PickerZeile(index));
}

quint16 Freigabe(const QStringList& items)
{
    quint16 maske = 0;
    for (int i = 0; i < PickerAnzahl; ++i)
        if (items.contains(QLatin1String(Pickergroessen()[size_t(i)]), Qt::CaseInsensitive))
            maske |= quint16(1u << i);
    return maske;
}

int ZelleBei(const QPoint& punkt, quint16 freigabe)
{
    for (int i = 0; i < PickerAnzahl; ++i)
        if ((freigabe >> i & 1u) && PickerZelle(i).contains(punkt))
            return i;
    return -1;
}

QRgb Abgedunkelt(QRgb farbe)
{
    auto kanal = [](int v) { return std::max(0, v - Abdunkelung); };
    return qRgba(kanal(qRed(farbe)), kanal(qGreen(farbe)), kanal(qBlue(farbe)), qAlpha(farbe));
}

void DunkleAb(QImage& bild, const QRect& zelle)
{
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
