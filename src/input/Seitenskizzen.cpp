#include "input/Seitenskizzen.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <deque>
#include <string>

namespace {

QColor farbeVon(unsigned bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

using L = TLinienMarke;
constexpr unsigned Schwarz = 0x000000;

// The dormer pictures share one layout: the front on the left (walls at
// x 74 and 146, eaves at y 78, ground at y 154), the section on the right
// (front wall at x 330 from y 62 to 120, dormer roof from (310, 59) to
// (421, 66), main roof from (260, 160) to (461, 43)).
std::vector<TSkizzenMarke> baueMarken()
{
    std::vector<TSkizzenMarke> m = {
        // Walmdach
        {"lwalm", {L{347, 135, 447, 135}, L{35, 36, 132, 36}}, {}},
        {"bwalm", {L{200, 135, 281, 135}, L{13, 49, 13, 127}}, {}},
        {"tue1walm", {L{193, 135, 198, 135}}, {{"1", 85, 61}}},
        {"tue2walm", {L{449, 135, 455, 135}}, {{"2", 126, 88}}},
        {"tue3walm", {L{283, 135, 289, 135}}, {{"3", 85, 115}}},
        {"tue4walm", {L{339, 135, 344, 135}}, {{"4", 45, 88}}},
        {"thwalm", {L{183, 94, 183, 125}}, {}},
        {"neig1walm", {}, {{"1", 85, 61}}},
        {"neig2walm", {}, {{"2", 126, 88}}},
        {"neig3walm", {}, {{"3", 85, 115}}},
        {"neig4walm", {}, {{"4", 45, 88}}},
    };
    // Width, overhangs, eaves height and pitch stand in the same places on
    // the four dormer pages cut from planes; the names live as long as the table.
    static std::deque<std::string> namen;
    for (const char* p : {"sg", "sag", "wg", "kwg"}) {
        auto name = [&](const char* feld) { return namen.emplace_back(std::string(p) + feld).c_str(); };
        m.push_back({name("b"), {L{74, 78, 146, 78}}, {}});
        m.push_back({name("ueol"), {L{62, 78, 74, 78}}, {}});
        m.push_back({name("ueor"), {L{146, 78, 158, 78}}, {}});
        m.push_back({name("uet"), {L{310, 59, 330, 60}}, {}});
        m.push_back({name("th"), {L{330, 62, 330, 120}}, {}});
        if (std::string(p) == "sg")
            m.push_back({name("n"), {}, {{"1", 110, 70}, {"1", 372, 52}}});
        else
            m.push_back({name("n"), {}, {{"1", 92, 62}, {"2", 128, 62}}});
        m.push_back({name("wn"), {}, {{"3", 372, 52}}});
        m.push_back({name("thw"), {L{318, 52, 318, 62}}, {}});
    }
    const std::vector<TSkizzenMarke> rest = {
        {"spgb", {L{74, 134, 146, 134}}, {}},
        {"spgth", {L{330, 62, 330, 120}}, {}},
        {"spguet", {L{330, 62, 330, 40, Schwarz, 1}, L{310, 59, 330, 60}}, {}},
        {"spgn", {}, {{"1", 92, 62}, {"2", 128, 62}}},
        {"tgb", {L{74, 78, 146, 78}}, {}},
        {"tgueol", {L{50, 134, 74, 134}}, {}},
        {"tgueor", {L{146, 134, 170, 134}}, {}},
        {"tgbd", {L{74, 134, 146, 134}, L{330, 62, 421, 66}}, {}},
        {"tgth", {L{330, 62, 330, 120}}, {}},
        {"tguet", {L{330, 62, 330, 40, Schwarz, 1}, L{310, 59, 330, 60}}, {}},
        {"tgn", {}, {{"1", 372, 52}}},
        {"togb", {L{74, 134, 146, 134}}, {}},
        {"togh", {L{74, 80, 74, 134}}, {}},
        {"togsh", {L{110, 48, 110, 80}}, {}},
        {"togAusstellung", {L{146, 80, 158, 134}, L{146, 80, 146, 134}, L{146, 100, 152, 100}}, {}},
        {"swgb", {L{62, 150, 158, 150}, L{62, 144, 62, 156}, L{158, 144, 158, 156}}, {}},
        {"swgbsf", {L{82, 72, 138, 72}, L{82, 66, 82, 78}, L{138, 66, 138, 78}}, {}},
        {"swgth", {L{74, 90, 74, 134}, L{330, 62, 330, 120}}, {}},
        {"swguet", {L{310, 59, 330, 60}}, {}},
        {"swgabmw", {L{330, 120, 345, 111}}, {}},
        {"swgLinkerAbstand", {L{20, 154, 74, 154}}, {}},
        {"swgn", {}, {{"1", 372, 52}}},
        {"fgb", {L{62, 150, 158, 150}}, {}},
        {"fguet", {L{310, 59, 330, 60}}, {}},
        {"fgth", {L{330, 62, 330, 120}}, {}},
        {"fgn", {}, {{"1", 372, 52}}},
        {"kaminb", {L{74, 52, 146, 52}}, {}},
        {"kamint", {L{74, 52, 74, 130}}, {}},
        {"kamina", {L{340, 39, 340, 110}}, {}},
    };
    m.insert(m.end(), rest.begin(), rest.end());
    return m;
}

} // namespace

const TSkizzenMarke* FindeSkizzenMarke(const QString& feld)
{
    static const std::vector<TSkizzenMarke> marken = baueMarken();
    static const QHash<QString, const TSkizzenMarke*> index = [] {
        QHash<QString, const TSkizzenMarke*> h;
        for (const TSkizzenMarke& m : marken)
            h.insert(QString::fromLatin1(m.Feld), &m);
        return h;
    }();
    return index.value(feld, nullptr);
}

namespace {
// The picture's bitmap, an empty one of the picture's size when none is loaded.
QPixmap bitmap(QLabel* bild)
{
    QPixmap p = bild->pixmap();
    if (p.isNull()) {
        p = QPixmap(481, 177);
        p.fill(Qt::transparent);
    }
    return p;
}
} // namespace

void ZeichneLinie(QLabel* bild, int x1, int y1, int x2, int y2, unsigned farbe, int breite)
{
    if (!bild)
        return;
    QPixmap p = bitmap(bild);
    {
        QPainter painter(&p);
        painter.setPen(QPen(farbeVon(farbe), breite, Qt::SolidLine));
        painter.drawLine(x1, y1, x2, y2);
    }
    bild->setPixmap(p);
}

void ZeichneText(QLabel* bild, const QString& text, int x, int y, unsigned farbe)
{
    if (!bild)
        return;
    QPixmap p = bitmap(bild);
    {
        QPainter painter(&p);
        QFont f(QStringLiteral("Courier New"));
        f.setPointSize(12);
        f.setBold(true);
        painter.setFont(f);
        const QFontMetrics fm(f);
        const int w = fm.horizontalAdvance(text), h = fm.height();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(farbeVon(0xFF0000));
        const int r = std::max(w, h) / 2 + 2;
        painter.drawEllipse(QPoint(x, y), r, r);
        painter.setPen(farbeVon(farbe));
        painter.drawText(QRect(x - w / 2, y - h / 2, w, h), Qt::AlignCenter, text);
    }
    bild->setPixmap(p);
}

void ZeichneSkizzenMarken(QLabel* bild, const QString& feld)
{
    const TSkizzenMarke* m = FindeSkizzenMarke(feld);
    if (!bild || !m)
        return;
    for (const TLinienMarke& l : m->Linien)
        ZeichneLinie(bild, l.X1, l.Y1, l.X2, l.Y2, l.Farbe, l.Breite);
    for (const TNummernMarke& n : m->Nummern)
        ZeichneText(bild, QString::fromLatin1(n.Text), n.X, n.Y, 0xFFFFFF);
}
