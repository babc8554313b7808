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
        // Pultdach: plan x 38 ... 182, y 50 ... 140; section walls at x 290 and 430 on the ground at y 159.
        {"l", {L{38, 50, 182, 50}, L{38, 140, 182, 140}}, {}},
        {"b", {L{38, 50, 38, 140}, L{290, 159, 430, 159}}, {}},
        {"splaenge", {L{270, 120, 440, 43}}, {}},
        {"firsth", {L{430, 48, 430, 159}}, {}},
        {"th", {L{290, 118, 290, 159}}, {}},
        {"ueol", {L{30, 50, 38, 50}}, {}},
        {"ueor", {L{182, 50, 190, 50}}, {}},
        {"uep", {L{430, 46, 440, 43}}, {}},
        {"tue", {L{270, 120, 290, 111}}, {{"1", 110, 95}, {"1", 360, 84}}},
        {"neig", {}, {{"1", 110, 95}, {"1", 360, 84}}},
        // Satteldach: plan x 38 ... 183, y 50 ... 140, ridge at y 95; section walls at x 290 and 430.
        {"lsatt", {L{38, 50, 183, 50}, L{38, 140, 183, 140}}, {}},
        {"bsatt", {L{38, 50, 38, 140}, L{290, 159, 430, 159}}, {}},
        {"ueolsatt", {L{30, 50, 38, 50}}, {}},
        {"ueorsatt", {L{183, 50, 191, 50}}, {}},
        {"tue1satt", {L{270, 123, 290, 106}}, {{"1", 110, 72}}},
        {"tue2satt", {L{430, 106, 450, 122}}, {{"2", 110, 117}, {"2", 405, 92}}},
        {"th1satt", {L{290, 114, 290, 159}}, {}},
        {"th2satt", {L{430, 114, 430, 159}}, {}},
        {"neig1satt", {}, {{"1", 110, 72}}},
        {"neig2satt", {}, {{"2", 110, 117}, {"2", 405, 92}}},
        // Krüppelwalmdach: plan x 38 ... 182, y 46 ... 136; section walls at x 290 and 430 on y 156.
        {"lkwalm", {L{38, 46, 182, 46}, L{38, 136, 182, 136}}, {}},
        {"bkwalm", {L{38, 46, 38, 136}, L{290, 156, 430, 156}}, {}},
        {"tue1kwalm", {L{270, 118, 290, 102}}, {{"1", 110, 62}}},
        {"tue2kwalm", {L{182, 46, 190, 46}}, {{"2", 178, 86}}},
        {"tue3kwalm", {L{430, 102, 451, 118}}, {{"3", 110, 122}, {"3", 410, 96}}},
        {"tue4kwalm", {L{30, 46, 38, 46}}, {{"4", 42, 86}, {"4", 360, 60}}},
        {"th1kwalm", {L{290, 110, 290, 156}}, {}},
        {"th2kwalm", {L{376, 72, 376, 156}}, {}},
        {"th3kwalm", {L{430, 110, 430, 156}}, {}},
        {"th4kwalm", {L{344, 72, 344, 156}}, {}},
        {"neig1kwalm", {}, {{"1", 110, 62}}},
        {"neig2kwalm", {}, {{"2", 178, 86}}},
        {"neig3kwalm", {}, {{"3", 110, 122}, {"3", 410, 96}}},
        {"neig4kwalm", {}, {{"4", 42, 86}, {"4", 360, 60}}},
        // Zeltdach: plan x 56 ... 164, y 40 ... 144; section walls at x 290 and 430 on y 156.
        {"lzelt", {L{56, 40, 164, 40}, L{56, 144, 164, 144}, L{56, 40, 56, 144}, L{290, 156, 430, 156}}, {}},
        {"Thzelt", {L{290, 110, 290, 156}}, {}},
        {"tue1zelt",
         {L{270, 117, 290, 100}, L{430, 100, 450, 117}},
         {{"1", 110, 62}, {"2", 142, 92}, {"3", 110, 122}, {"4", 78, 92}}},
        {"neig1zelt", {}, {{"1", 110, 62}, {"2", 142, 92}, {"3", 110, 122}, {"4", 78, 92}}},
        // Turm: centre of the plan at (111, 95); section walls at x 320 and 400 on y 159.
        {"kante", {L{110, 36, 161, 56}, L{320, 159, 400, 159}}, {}},
        {"aradius", {L{111, 95, 161, 56}}, {}},
        {"iradius", {L{111, 95, 174, 95}}, {}},
        {"tueturm", {L{310, 118, 320, 110}}, {}},
        {"thturm", {L{320, 116, 320, 159}}, {}},
        // Tonnendach: plan x 38 ... 183, y 50 ... 140; section walls at x 290 and 430, crown at y 66.
        {"tol", {L{38, 50, 183, 50}}, {}},
        {"tob", {L{290, 159, 430, 159}}, {}},
        {"toth", {L{290, 114, 290, 159}}, {}},
        {"tos", {L{360, 66, 360, 114}}, {}},
        {"toaus", {L{290, 114, 280, 159}, L{290, 114, 290, 159}, L{282, 140, 290, 140}}, {}},
    };
    // The two mansard pages: plan outer x 38 ... 182, y 46 ... 136, inner x 66 ... 155, y 72 ... 110;
    // section walls at x 290 and 430 on y 156, the kink at y 79 (type II: 75).
    for (bool typ2 : {false, true}) {
        static std::deque<std::string> namen2;
        auto n = [&](const char* eins, const char* zwei) { return namen2.emplace_back(typ2 ? zwei : eins).c_str(); };
        const int knick = typ2 ? 75 : 79;
        const std::vector<TNummernMarke> df1{{"1", 110, 59}, {"1", 110, 123}, {"1", 286, 98}};
        const std::vector<TNummernMarke> df2{{"2", 52, 91}, {"2", 168, 91}, {"2", 434, 98}};
        const std::vector<TNummernMarke> df3{{"3", 110, 81}, {"3", 110, 101}, {"3", 330, 62}};
        const std::vector<TNummernMarke> df4{{"4", 78, 91}, {"4", 142, 91}, {"4", 390, 62}};
        m.push_back({n("lu", "mlu"), {L{38, 46, 182, 46}, L{38, 136, 182, 136}}, {}});
        m.push_back({n("bu", "mbu"), {L{38, 46, 38, 136}, L{290, 156, 430, 156}}, {}});
        m.push_back({n("lo", "mol"), {L{66, 72, 155, 72}, L{66, 110, 155, 110}}, {}});
        m.push_back({n("bo", "mob"), {L{66, 72, 66, 110}, L{303, knick, 417, knick}}, {}});
        m.push_back({n("traufhoehe", "mtraufhoehe"), {L{290, 110, 290, 156}}, {}});
        m.push_back({n("traufhoehek", "mtraufhoehek"), {L{424, knick, 424, 117}}, {}});
        m.push_back({n("uel", "muel"), {L{270, 117, 290, 100}}, df1});
        m.push_back({n("neiglu", "mneiglu"), {}, df1});
        m.push_back({n("ues", "mues"), {L{182, 46, 190, 46}}, df2});
        m.push_back({n("neigsu", "mneigsu"), {}, df2});
        m.push_back({n("neiglo", "mneiglo"), {}, df3});
        m.push_back({n("neigso", "mneigso"), {}, df4});
        if (typ2) {
            m.push_back({"mueol", {L{304, 72, 312, 68}}, df3});
            m.push_back({"mueos", {L{408, 68, 416, 72}}, df4});
            m.push_back({"shoehe", {L{416, 66, 416, 75}}, {}});
        }
    }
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
    // The two L-shaped buildings as the pages build them: the horizontal wing along the top
    // (x 38 ... 182, y 42 ... 88), the vertical one from its right end down (x 118 ... 182,
    // y 42 ... 154); faces by side: long 1/2, hip 6/3, short 5/4 (horizontal/vertical wing);
    // the section as the gable roof's.
    for (const char* p : {"w1", "w2"}) {
        static std::deque<std::string> namen3;
        auto n = [&](const char* feld) { return namen3.emplace_back(std::string(p) + feld).c_str(); };
        const bool typ2 = std::string(p) == "w2";
        const std::vector<TNummernMarke> df1{{"1", 110, 54}}, df2{{"2", 166, 110}};
        const std::vector<TNummernMarke> df3{{"3", 150, 145}, {"3", 325, 95}}, df4{{"4", 134, 120}, {"4", 395, 95}};
        const std::vector<TNummernMarke> df6{{"6", 52, 66}, {"6", 325, 95}};
        std::vector<TNummernMarke> df5{{"5", 80, 78}, {"5", 395, 95}};
        if (typ2)
            df5.insert(df5.end(), {{"5", 102, 78}, {"5", 410, 105}});
        const L links{270, 122, 290, 106}, rechts{430, 106, 450, 122};
        m.push_back({n("lsw"), {L{38, 42, 182, 42}, L{38, 88, 118, 88}}, {}});
        m.push_back({n("lss"), {L{182, 42, 182, 154}, L{118, 88, 118, 154}}, {}});
        m.push_back({n("bw"), {L{38, 42, 38, 88}, L{290, 159, 430, 159}}, {}});
        m.push_back({n("bs"), {L{118, 154, 182, 154}, L{290, 159, 430, 159}}, {}});
        m.push_back({n("th"), {L{290, 114, 290, 159}}, {}});
        if (typ2)
            m.push_back({n("ths"), {L{430, 114, 430, 159}}, {}});
        m.push_back({n("nlw"), {}, df1});
        m.push_back({n("nls"), {}, df2});
        m.push_back({n("nws"), {}, df3});
        m.push_back({n("nss"), {}, df4});
        m.push_back({n("nsw"), {}, df5});
        m.push_back({n("nww"), {}, df6});
        m.push_back({n("uelw"), {links}, df1});
        m.push_back({n("uels"), {links}, df2});
        m.push_back({n("uews"), {links}, df3});
        m.push_back({n("uess"), {rechts}, df4});
        m.push_back({n("uesw"), {rechts}, df5});
        m.push_back({n("ueww"), {links}, df6});
    }
    {
        // T-Bau: the main building along the top (x 30 ... 192, y 39 ... 92), the wing below
        // it (x 84 ... 137 down to y 150); the section as the gable roof's.
        const std::vector<TNummernMarke> df1{{"1", 60, 52}, {"1", 165, 52}, {"1", 55, 80}, {"1", 170, 80}, {"1", 325, 95}};
        const std::vector<TNummernMarke> df2{{"2", 97, 115}, {"2", 124, 115}, {"2", 395, 95}};
        const std::vector<TNummernMarke> df3{{"3", 40, 65}, {"3", 182, 65}, {"3", 325, 75}};
        const std::vector<TNummernMarke> df4{{"4", 110, 143}, {"4", 395, 75}};
        const L links{270, 117, 290, 100}, rechts{430, 100, 451, 117};
        m.insert(m.end(), {
            {"tblw", {L{30, 39, 192, 39}, L{137, 92, 192, 92}}, {}},
            {"tbbw", {L{30, 39, 30, 92}, L{290, 156, 430, 156}}, {}},
            {"tbls", {L{84, 92, 84, 150}, L{137, 92, 137, 150}}, {}},
            {"tbbs", {L{84, 150, 137, 150}, L{290, 156, 430, 156}}, {}},
            {"tbth", {L{290, 110, 290, 156}}, {}},
            {"tbtha", {L{430, 110, 430, 156}}, {}},
            {"tbal", {L{30, 150, 84, 150}}, {}},
            {"tbue1w", {links, rechts}, df1},
            {"tbn1w", {}, df1},
            {"tbue1s", {links, rechts}, df2},
            {"tbn1s", {}, df2},
            {"tbue2w", {L{22, 39, 30, 39}, L{192, 39, 200, 39}}, df3},
            {"tbn2w", {}, df3},
            {"tbue2s", {L{110, 150, 110, 158}}, df4},
            {"tbn2s", {}, df4},
        });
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
        // The shed dormer's pitch calculator on its side view: WA up the main
        // roof from the front to the dormer roof, HG the eaves over the main
        // roof, DN the main roof itself.
        {"edWA", {L{330, 119, 421, 66}}, {}},
        {"edHG", {L{330, 62, 330, 120}}, {}},
        {"edDN", {L{260, 160, 330, 119}}, {}},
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
