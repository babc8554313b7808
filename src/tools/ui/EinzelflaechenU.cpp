/*
 * Lets the user pick a plane shape, enter its known values and collect copies of it. Focusing a
 * node in either list ends the running edit and opens the plane behind that node: normally in a
 * value editor with sketch and preview, for the free plane in one large preview. The editor lends
 * its fields to the plane; leaving a field makes the plane recalculate and then repaints both
 * pictures through a callback. One value index ties together a field, its line in the sketch and
 * its bit in the known-values masks. The planes belong to the dialog while tree nodes and editor
 * merely point at them, so an edit has to end before its plane is destroyed.
 */
#include "tools/ui/EinzelflaechenU.h"

#include "cad/Flaeche.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "input/Eingabeseitenaufbau.h"
#include "tools/ui/NeigungsrechnerU.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <map>

// Empty until something is assigned; calling an empty std::function throws std::bad_function_call,
// so test it first.
std::function<int(TEinzelflaechenform&)> EinzelflaechenExecHook;

namespace {

// Property under which a widget keeps its value index. The value -1 marks widgets that stand for
// no single value; widgets without the property are skipped in the same way.
const char* const TagEigenschaft = "wertIndex";

bool istDreieck(const TSimplePlane& p) { return dynamic_cast<const TSimplePlaneDreieck*>(&p) != nullptr; }

// One row of the value editor. Index is the key shared with wertVon, the bit masks of TWertRec and
// the numbers in DrawSkizze, so it cannot be changed here alone. The position in the table only
// decides the row on screen.
struct TWertFeld {
    const char* Label;
    const char* Name;
    int Index;
    int Spalte; // 0 left, 1 right
};

// Indices 0 to 8 are places in the triangle's Werte array, 9 is its separate Neigung.
const std::vector<TWertFeld>& dreieckFelder()
{
    static const std::vector<TWertFeld> f = {
        {"Länge der Kante a in m", "a", 0, 0},   {"Länge der Kante b in m", "b", 1, 0},
        {"Länge der Kante c in m", "c", 2, 0},   {"Höhe h in m", "h", 6, 0},
        {"Teilkante a1", "a1", 7, 0},            {"Dachneigung in °", "Neigung", 9, 0},
        {"Winkel Alpha in °", "alpha", 3, 1},    {"Winkel Beta in °", "beta", 4, 1},
        {"Winkel Gamma in °", "gamma", 5, 1},    {"Teilkante a2", "a2", 8, 1},
    };
    return f;
}

// The numbers differ in meaning from the triangle's: 6 is the height h there and the angle Gamma
// here. An index is therefore only usable together with the class of its plane.
const std::vector<TWertFeld>& viereckFelder()
{
    static const std::vector<TWertFeld> f = {
        {"Länge der Kante a", "a", 0, 0},   {"Länge der Kante b", "b", 1, 0},  {"Länge der Kante c", "c", 2, 0},
        {"Länge der Kante d", "d", 3, 0},   {"Diagonale f", "f", 10, 0},       {"Höhe ha", "ha", 8, 0},
        {"Abstand a1", "a1", 12, 0},        {"Winkel Alpha in °", "Alpha", 4, 1}, {"Winkel Beta in °", "Beta", 5, 1},
        {"Winkel Gamma in °", "Gamma", 6, 1}, {"Winkel Delta in °", "Delta", 7, 1}, {"Diagonale e", "e", 11, 1},
        {"Höhe hb", "hb", 9, 1},            {"Abstand a2", "a2", 13, 1},
    };
    return f;
}

// Reads a value by its field index, which must not be negative. For a triangle everything from 9
// up gives Neigung; a plane that is neither triangle nor quadrangle gives 0.
double wertVon(const TSimplePlane& plane, int index)
{
    if (auto* d = dynamic_cast<const TSimplePlaneDreieck*>(&plane))
        return index < 9 ? d->Werte[size_t(index)] : d->Neigung;
    if (auto* v = dynamic_cast<const TSimplePlaneViereck*>(&plane))
        return v->Wert(index);
    return 0;
}

// Pen and font of one value: known green, known and marked blue, else black and thin.
void SetSeitenStift(QPainter& p, bool markiert, bool bekannt)
{
    const QColor farbe = bekannt ? (markiert ? QColor(0, 0, 255) : QColor(0, 170, 0)) : QColor(Qt::black);
    p.setPen(QPen(farbe, bekannt ? 3 : 1));
    // Bold is set or cleared on each call because the font stays in the painter; otherwise a known
    // value's bold letter would carry over to the next unknown one.
    QFont f = p.font();
    f.setBold(bekannt);
    p.setFont(f);
}

// One angle mark at v between the directions to a and b, with its letter.
void DrawBemassung(QPainter& p, QPointF v, QPointF a, QPointF b, const QString& buchstabe)
{
    // The radius is a fifth of the shorter leg: legs of 100 and 60 pixels give 12. Below 2.5
    // pixels it rounds to 0 and the mark is left out.
    const double r = std::round(std::min(std::hypot(a.x() - v.x(), a.y() - v.y()),
                                         std::hypot(b.x() - v.x(), b.y() - v.y())) / 5);
    if (r <= 0)
        return;
    // Screen y grows downwards, so it is negated to get counterclockwise angles, the way drawArc
    // counts them.
    const double wa = std::atan2(-(a.y() - v.y()), a.x() - v.x()) * 180 / M_PI;
    const double wb = std::atan2(-(b.y() - v.y()), b.x() - v.x()) * 180 / M_PI;
    // Brought into -180 to 180 so that the arc spans the inner angle. With wa = 170 and wb = -170
    // the difference of -340 becomes 20, not an arc almost all the way round.
    double spanne = wb - wa;
    while (spanne > 180)
        spanne -= 360;
    while (spanne < -180)
        spanne += 360;
    const QRectF box(v.x() - r, v.y() - r, 2 * r, 2 * r);
    // drawArc expects sixteenths of a degree; a negative span runs clockwise.
    p.drawArc(box, int(wa * 16), int(spanne * 16));
    // The bisector comes from the wrapped span, not from the mean of both angles: for 170 and -170
    // the mean would be 0, the opposite side, while 170 + 10 gives 180.
    const double mitte = (wa + spanne / 2) * M_PI / 180;
    const QPointF text(v.x() + std::cos(mitte) * r * 1.7, v.y() - std::sin(mitte) * r * 1.7);
    p.drawText(QRectF(text.x() - 8, text.y() - 8, 16, 16), Qt::AlignCenter, buchstabe);
}

// The side's letter beside its middle, away from the figure's centre.
void beschrifte(QPainter& p, QPointF a, QPointF b, QPointF zentrum, const QString& text)
{
    const QPointF m = (a + b) / 2;
    QPointF n(-(b.y() - a.y()), b.x() - a.x());
    // If both ends coincide, n stays the zero vector instead of being divided by zero, and the
    // text is centred on that point.
    const double laenge = std::hypot(n.x(), n.y());
    if (laenge > 0)
        n /= laenge;
    if (QPointF::dotProduct(n, m - zentrum) < 0)
        n = -n;
    const QPointF t = m + n * 9;
    p.drawText(QRectF(t.x() - 14, t.y() - 7, 28, 14), Qt::AlignCenter, text);
}

} // namespace

// Draws a fixed figure for the plane's kind, not to scale: the entered values do not move a
// corner, they only show through the pens. markiert is the value index of the focused field, -1
// for none. Kinds without a figure leave just the white background.
void DrawSkizze(const TSimplePlane& plane, QPainter& p, const QRect& rect, int markiert)
{
    p.fillRect(rect, QColor(255, 255, 255));
    // Room for the letters beside the outer sides.
    const QRect r = rect.adjusted(18, 5, -18, -5);
    // Another 14 pixels above and below are kept for the letters of horizontal sides. A box 281
    // pixels wide gives L = 18, R = 262 and w = 244.
    const double L = r.left(), T = r.top() + 14, R = r.right(), Bo = r.bottom() - 14, w = R - L, mid = (T + Bo) / 2;
    const TWertRec* zeile = plane.AktuelleWerte;
    // Without a chosen row of known values everything counts as unknown and is drawn thin and
    // black.
    auto bekannt = [&](int i) { return zeile && (zeile->Bekannt & (1u << i)); };
    auto stift = [&](int i) { SetSeitenStift(p, markiert == i, bekannt(i)); };
    const QPointF zentrum = QRectF(r).center();
    auto linie = [&](int i, QPointF a, QPointF b, const QString& text) {
        stift(i);
        p.drawLine(a, b);
        if (!text.isEmpty())
            beschrifte(p, a, b, zentrum, text);
    };
    p.setRenderHint(QPainter::Antialiasing);
    if (istDreieck(plane)) {
        // pa, pb and pg are the corners of alpha, beta and gamma, each opposite the side of the
        // same letter. fuss, the foot of the height, is set only for the two kinds that draw a
        // height below.
        QPointF pb, pg, pa, fuss;
        switch (plane.Typ) {
        case sptDreieck1: pb = {L, T}, pg = {R, T}, pa = {L + w / 2, Bo}, fuss = {L + w / 2, T}; break;
        case sptDreieck2: pb = {L, Bo}, pg = {R, Bo}, pa = {L + w / 2, T}, fuss = {L + w / 2, Bo}; break;
        case sptDreieck3: pb = {R, Bo}, pg = {L, Bo}, pa = {L, T}; break;
        case sptDreieck4: pb = {R, Bo}, pg = {L, Bo}, pa = {R, T}; break;
        default: return; // the free triangle has no figure
        }
        linie(0, pb, pg, QStringLiteral("a"));
        linie(1, pg, pa, QStringLiteral("b"));
        linie(2, pa, pb, QStringLiteral("c"));
        stift(3), DrawBemassung(p, pa, pb, pg, QStringLiteral("α"));
        stift(4), DrawBemassung(p, pb, pg, pa, QStringLiteral("β"));
        stift(5), DrawBemassung(p, pg, pa, pb, QStringLiteral("γ"));
        if (plane.Typ == sptDreieck1 || plane.Typ == sptDreieck2) {
            stift(6);
            p.drawLine(pa, fuss);
            p.drawText(QPointF(pa.x() + 3, mid), QStringLiteral("h"));
            // a1 and a2 lie on side a and are drawn after it, so their pens cover its line. The
            // empty text skips beschrifte, which would put these letters outside beside the a;
            // they are placed inside the figure instead.
            linie(7, pb, fuss, QString());
            p.drawText(QRectF(L, plane.Typ == sptDreieck1 ? T + 2 : Bo - 18, w / 2, 16), Qt::AlignCenter,
                       QStringLiteral("a1"));
            linie(8, fuss, pg, QString());
            p.drawText(QRectF(L + w / 2, plane.Typ == sptDreieck1 ? T + 2 : Bo - 18, w / 2, 16), Qt::AlignCenter,
                       QStringLiteral("a2"));
        }
        return;
    }
    // The order of the corners carries the numbering: side i runs from Pi to the next corner, and
    // the angle at Pi has index 4 + i. A new figure must list its corners in the same order.
    QPointF P0, P1, P2, P3;
    switch (plane.Typ) {
    case sptRechteck: P0 = {R, Bo}, P1 = {L, Bo}, P2 = {L, T}, P3 = {R, T}; break;
    case sptTrapez1: P0 = {R, Bo}, P1 = {L, Bo}, P2 = {L + w / 4, T}, P3 = {R - w / 4, T}; break;
    case sptTrapez2: P0 = {R, T}, P1 = {L, T}, P2 = {L + w / 4, Bo}, P3 = {R - w / 4, Bo}; break;
    case sptRaute: P0 = {L + w / 2, Bo}, P1 = {L, mid}, P2 = {L + w / 2, T}, P3 = {R, mid}; break;
    case sptPara: P0 = {R - w / 4, Bo}, P1 = {L, Bo}, P2 = {L + w / 4, T}, P3 = {R, T}; break;
    default: return;
    }
    linie(0, P0, P1, QStringLiteral("a"));
    linie(1, P1, P2, QStringLiteral("b"));
    linie(2, P2, P3, QStringLiteral("c"));
    linie(3, P3, P0, QStringLiteral("d"));
    stift(4), DrawBemassung(p, P0, P1, P3, QStringLiteral("α"));
    stift(5), DrawBemassung(p, P1, P2, P0, QStringLiteral("β"));
    stift(6), DrawBemassung(p, P2, P3, P1, QStringLiteral("γ"));
    stift(7), DrawBemassung(p, P3, P0, P2, QStringLiteral("δ"));
    if (plane.Typ == sptTrapez1 || plane.Typ == sptTrapez2) {
        // oben is the height of side c and unten that of side a, not top and bottom of the screen:
        // for sptTrapez2, which stands on c, oben is the lower edge. a1 and a2 are the pieces by
        // which a overhangs c, drawn level with c.
        const double oben = plane.Typ == sptTrapez1 ? T : Bo, unten = plane.Typ == sptTrapez1 ? Bo : T;
        stift(8);
        p.drawLine(QPointF(L + w / 2, unten), QPointF(L + w / 2, oben));
        p.drawText(QPointF(L + w / 2 + 5, mid), QStringLiteral("ha"));
        linie(12, QPointF(L, oben), P2, QStringLiteral("a1"));
        linie(13, P3, QPointF(R, oben), QStringLiteral("a2"));
    } else if (plane.Typ == sptPara) {
        stift(8);
        p.drawLine(P2, QPointF(P2.x(), Bo));
        p.drawText(QPointF(L + w / 4 + 5, mid), QStringLiteral("ha"));
        // hb from P0 perpendicular onto the line P1-P2.
        const QPointF d = P2 - P1;
        // Projects P0 onto the side. With P1 = (0,100), P2 = (25,0) and P0 = (75,100), t is 1875 /
        // 10625, about 0.18, and the foot lies near (4.4, 82.4).
        const double t = QPointF::dotProduct(P0 - P1, d) / QPointF::dotProduct(d, d);
        const QPointF fuss = P1 + t * d;
        stift(9);
        p.drawLine(P0, fuss);
        p.drawText((P0 + fuss) / 2, QStringLiteral("hb"));
        linie(12, P1, QPointF(P2.x(), Bo), QString());
        p.drawText(QRectF(P1.x(), Bo + 2, P2.x() - P1.x(), 14), Qt::AlignCenter, QStringLiteral("a1"));
    }
    stift(10);
    p.drawLine(P1, P3);
    // A quarter of the way along, so the letters of the two diagonals stay clear of their
    // crossing.
    p.drawText(P1 + (P3 - P1) / 4 + QPointF(4, 0), QStringLiteral("f"));
    stift(11);
    p.drawLine(P0, P2);
    p.drawText(P0 + (P2 - P0) / 4 + QPointF(4, 0), QStringLiteral("e"));
}

// --- value editor --------------------------------------------------------------------------

TSPWertEditorForm::TSPWertEditorForm(TSimplePlane& plane, QWidget* parent) : QWidget(parent), Plane(plane)
{
    const bool dreieck = istDreieck(plane);
    setObjectName(dreieck ? QStringLiteral("SPDreieckEditorForm") : QStringLiteral("SPViereckEditorForm"));
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QLabel(QStringLiteral("Welche Werte sind bekannt?"), this);
    // -1 keeps the heading and the combo box out of the enabling and hiding in
    // BekannteWerteChange.
    kopf->setProperty(TagEigenschaft, -1);
    haupt->addWidget(kopf);
    cbKnownValues = new QComboBox(this);
    cbKnownValues->setObjectName(QStringLiteral("cbKnownValues"));
    cbKnownValues->setProperty(TagEigenschaft, -1);
    haupt->addWidget(cbKnownValues);
    auto* raster = new QGridLayout;
    // Next free row of each column; the two columns fill independently of each other.
    int zeilen[2] = {0, 0};
    for (const TWertFeld& f : dreieck ? dreieckFelder() : viereckFelder()) {
        auto* label = new QLabel(QString::fromUtf8(f.Label), this);
        label->setObjectName(QStringLiteral("lb_%1").arg(QLatin1String(f.Name)));
        auto* edit = new QLineEdit(FloatToStr(wertVon(plane, f.Index)), this);
        edit->setObjectName(QLatin1String(f.Name));
        edit->setMinimumWidth(150); // 15 significant digits stay readable
        // Label and edit carry the same index so that they are enabled, hidden and set bold
        // together.
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(edit)})
            w->setProperty(TagEigenschaft, f.Index);
        edit->installEventFilter(this);
        raster->addWidget(label, zeilen[f.Spalte], f.Spalte * 2);
        raster->addWidget(edit, zeilen[f.Spalte]++, f.Spalte * 2 + 1);
    }
    raster->setColumnStretch(1, 1);
    raster->setColumnStretch(3, 1);
    haupt->addLayout(raster);
    haupt->addStretch(1);
    // Made after the edits exist. The plane only gets a bare pointer to it, which the destructor
    // has to take back.
    m_felder = std::make_unique<TWidgetFelder>(this);
    plane.Felder = m_felder.get();
    m_zeilen = WertRecsFuer(plane.Typ);
    for (const TWertRec* z : m_zeilen)
        cbKnownValues->addItem(BekannteWerteText(*z));
    // Connected after filling, because the first item added to an empty combo box already becomes
    // current and would fire the signal.
    connect(cbKnownValues, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &TSPWertEditorForm::BekannteWerteChange);
    if (!m_zeilen.empty()) {
        // The index is usually 0 by now, so this call emits no signal; the explicit call below
        // applies the first row.
        cbKnownValues->setCurrentIndex(0);
        BekannteWerteChange();
    }
}

TSPWertEditorForm::~TSPWertEditorForm()
{
    // The plane outlives its editor. Both pointers into the editing session are cleared here,
    // while m_felder still exists, so that the plane does not call into destroyed objects later.
    Plane.Felder = nullptr;
    Plane.NeuZeichnen = nullptr;
}

void TSPWertEditorForm::BekannteWerteChange()
{
    const int i = cbKnownValues->currentIndex();
    if (i < 0 || i >= int(m_zeilen.size()))
        return;
    const TWertRec& r = *m_zeilen[size_t(i)];
    Plane.AktuelleWerte = &r;
    // The search also finds inner widgets of the combo box and the edits. They lack the property
    // and are passed over, as are those with -1, which could not be used as a shift.
    for (QWidget* w : findChildren<QWidget*>()) {
        const QVariant v = w->property(TagEigenschaft);
        if (!v.isValid() || v.toInt() < 0)
            continue;
        // The bit number is the value index: a triangle's slope, index 9, is tested with 0x200.
        const unsigned bit = 1u << v.toInt();
        w->setEnabled(r.Bekannt & bit);
        w->setVisible(!(r.Verborgen & bit));
        QFont f = w->font();
        f.setBold(r.Fest & bit);
        w->setFont(f);
    }
    // The field marked so far may just have been disabled or hidden, so the sketch drops its
    // highlight.
    Markiert = -1;
    // Still empty when the constructor calls this method; the dialog sets the callback afterwards.
    if (NeuZeichnen)
        NeuZeichnen();
}

bool TSPWertEditorForm::eventFilter(QObject* watched, QEvent* event)
{
    // Focus changes that FensterwechselFokus reports leave mark and values alone, so they trigger
    // no calculation.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && FensterwechselFokus(event))
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        Markiert = watched->property(TagEigenschaft).toInt();
        if (NeuZeichnen)
            NeuZeichnen();
    } else if (event->type() == QEvent::FocusOut) {
        // Calculation happens on leaving a field, not while typing. Qt delivers the old field's
        // FocusOut before the new one's FocusIn, so the mark cleared here is set again for the
        // next field.
        Markiert = -1;
        if (auto* d = dynamic_cast<TSimplePlaneDreieck*>(&Plane))
            d->Berechne();
        else if (auto* v = dynamic_cast<TSimplePlaneViereck*>(&Plane))
            v->Berechne();
        if (NeuZeichnen)
            NeuZeichnen();
    }
    // Passed on in both cases, since the line edit needs its focus events for cursor and
    // selection.
    return QWidget::eventFilter(watched, event);
}

// The list's picture of a kind: its shape, whatever the sample's values
// (Trapez Typ 2 starts with zero height).
QIcon PlaneSymbol(TSimplePlaneType typ)
{
    // Corners in a unit square with y pointing up. sptDreieck5 and sptFreieFlaeche have a shape
    // here although DrawSkizze draws none for them.
    static const std::map<TSimplePlaneType, std::vector<QPointF>> formen{
        {sptDreieck1, {{0, 1}, {1, 1}, {0.5, 0}}},
        {sptDreieck2, {{0, 0}, {1, 0}, {0.5, 1}}},
        {sptDreieck3, {{0, 0}, {1, 0}, {0, 1}}},
        {sptDreieck4, {{0, 0}, {1, 0}, {1, 1}}},
        {sptDreieck5, {{0, 0}, {1, 0.3}, {0.3, 1}}},
        {sptRechteck, {{0, 0.2}, {1, 0.2}, {1, 0.8}, {0, 0.8}}},
        {sptTrapez1, {{0, 0.15}, {1, 0.15}, {0.75, 0.85}, {0.25, 0.85}}},
        {sptTrapez2, {{0.25, 0.15}, {0.75, 0.15}, {1, 0.85}, {0, 0.85}}},
        {sptRaute, {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}}},
        {sptPara, {{0, 0.2}, {0.7, 0.2}, {1, 0.8}, {0.3, 0.8}}},
        {sptFreieFlaeche, {{0, 0}, {1, 0}, {1, 0.6}, {0.5, 1}, {0, 0.7}}},
    };
    constexpr int seite = 24, rand = 3;
    QPixmap bild(seite, seite);
    bild.fill(Qt::transparent);
    const auto form = formen.find(typ);
    if (form == formen.end())
        return QIcon(bild);
    QPolygonF poly;
    // Maps the unit square to the 18 pixels inside the margin and turns y over: (0.5, 1) becomes
    // (12, 3).
    for (const QPointF& e : form->second)
        poly << QPointF(rand + e.x() * (seite - 2 * rand), seite - rand - e.y() * (seite - 2 * rand));
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(230, 90, 60));
    p.setPen(QPen(Qt::black, 1));
    p.drawPolygon(poly);
    return QIcon(bild);
}

// --- the dialog ----------------------------------------------------------------------------

TEinzelflaechenform::TEinzelflaechenform(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("Einzelflaechenform"));
    setWindowTitle(QStringLiteral("Einzelflächen Eingabe"));
    setModal(true);
    resize(755, 512);
    auto* haupt = new QVBoxLayout(this);
    auto* teiler = new QSplitter(Qt::Horizontal, this);
    auto* links = new QSplitter(Qt::Vertical, teiler);
    links->setMinimumWidth(241);
    auto liste = [&](const char* titel, const char* name) {
        auto* box = new QGroupBox(QString::fromUtf8(titel), links);
        auto* l = new QVBoxLayout(box);
        auto* baum = new QTreeWidget(box);
        baum->setObjectName(QLatin1String(name));
        baum->setHeaderHidden(true);
        baum->setRootIsDecorated(false);
        baum->setSelectionBehavior(QAbstractItemView::SelectRows);
        l->addWidget(baum);
        // Both lists use the same handler, so a created plane is edited just like a sample.
        connect(baum, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem* neu) { PossiblePlanesFocusChanged(neu); });
        return baum;
    };
    PossiblePlanes = liste(" Verfügbare Flächentypen ", "PossiblePlanes");
    PlanesTree = liste(" Erzeugte Flächen ", "PlanesTree");
    connect(PossiblePlanes, &QTreeWidget::currentItemChanged, this, [this] { PossiblePlanesChange(); });
    // Focusing a created plane leaves the sample list without a focused node.
    connect(PlanesTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* neu) {
        // Clearing the other list fires its signal with a null node. The handlers ignore null,
        // which keeps the two lists from clearing each other in turn and the new edit from being
        // ended.
        if (neu)
            PossiblePlanes->setCurrentItem(nullptr);
    });
    connect(PossiblePlanes, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* neu) {
        if (neu)
            PlanesTree->setCurrentItem(nullptr);
    });

    auto* rechtsSeite = new QWidget(teiler);
    auto* rl = new QVBoxLayout(rechtsSeite);
    rl->setContentsMargins(0, 0, 0, 0);
    m_rechts = new QSplitter(Qt::Vertical, rechtsSeite);
    rl->addWidget(m_rechts);
    QSplitter* rechts = m_rechts;
    auto* oben = new QWidget(rechts);
    oben->setMinimumHeight(232);
    auto* ol = new QHBoxLayout(oben);
    ol->setContentsMargins(0, 0, 0, 0);
    pbsymb = new QWidget(oben);
    pbsymb->setObjectName(QStringLiteral("pbsymb"));
    pbsymb->setFixedWidth(281);
    pbPreview = new QWidget(oben);
    pbPreview->setObjectName(QStringLiteral("pbPreview"));
    ol->addWidget(pbsymb);
    ol->addWidget(pbPreview, 1);
    // Both are plain widgets whose pictures are painted in eventFilter.
    for (QWidget* w : {pbsymb, pbPreview})
        w->installEventFilter(this);
    Panel7 = new QWidget(rechts);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    new QVBoxLayout(Panel7);
    rechts->setStretchFactor(1, 1);
    teiler->setStretchFactor(1, 1);
    haupt->addWidget(teiler, 1);

    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    BitBtn1 = new TBitBtn(bkCustom, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("Fläche erzeugen"));
    BitBtn1->setDefault(true);
    BitBtn1->setEnabled(false);
    BitBtn2 = new TBitBtn(bkClose, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("Schließen"));
    unten->addWidget(BitBtn1);
    unten->addWidget(BitBtn2);
    unten->addStretch(1);
    haupt->addLayout(unten);
    InitBitBtns(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TEinzelflaechenform::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);

    // Relies on the order of the enumeration: triangles up to sptDreieck5, quadrangles up to
    // sptPara, the free plane last. A new kind must be placed in its group.
    for (int k = sptDreieck1; k <= sptFreieFlaeche; ++k) {
        const auto typ = TSimplePlaneType(k);
        std::unique_ptr<TSimplePlane> plane;
        if (typ <= sptDreieck5)
            plane = TSimplePlaneDreieck::Create(typ);
        else if (typ <= sptPara)
            plane = TSimplePlaneViereck::Create(typ);
        else
            plane = std::make_unique<TSimplePlaneFrei>();
        auto* item = new QTreeWidgetItem(PossiblePlanes, {SimplePlaneTypName(typ)});
        // Stored as void* made from a TSimplePlane*, the exact type PlaneVon casts back to. Moving
        // the unique_ptr into m_muster below does not move the plane, so the address stays valid.
        item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(plane.get()));
        item->setIcon(0, PlaneSymbol(typ));
        m_muster.push_back(std::move(plane));
    }
    PossiblePlanes->setCurrentItem(nullptr);
    // Maximised; where no window manager maximises, nearly the screen's size.
    if (const QScreen* bildschirm = screen())
        resize(bildschirm->availableGeometry().size() * 0.92);
    setWindowState(windowState() | Qt::WindowMaximized);
}

TEinzelflaechenform::~TEinzelflaechenform()
{
    // Has to happen in the destructor's body: the editor writes to its plane when it dies, and as
    // a child widget it would otherwise be deleted only after m_muster and m_erzeugt had freed the
    // planes.
    beenden();
}

TSimplePlane* TEinzelflaechenform::PlaneVon(QTreeWidgetItem* item) const
{
    return item ? static_cast<TSimplePlane*>(item->data(0, Qt::UserRole).value<void*>()) : nullptr;
}

// Ends the current edit, whichever kind it is; with nothing open it does nothing, so it may be
// called repeatedly.
void TEinzelflaechenform::beenden()
{
    delete m_editor;
    m_editor = nullptr;
    if (m_frei) {
        // The free plane's face stays the unit square; the right-hand side
        // comes back as it was.
        if (m_bearbeitet)
            m_bearbeitet->CreateFlaeche();
        // Takes m_freiBild along as its child. That pointer is not reset, which is why eventFilter
        // tests m_frei before comparing with it.
        delete m_frei;
        m_frei = nullptr;
        m_rechts->show();
    }
    m_bearbeitet = nullptr;
}

// Starts editing the plane itself, not a copy: a sample keeps what was entered, and a created
// plane can be changed afterwards.
void TEinzelflaechenform::PossiblePlanesFocusChanged(QTreeWidgetItem* item)
{
    TSimplePlane* plane = PlaneVon(item);
    if (!plane)
        return; // the other list lost its node; the edit goes on
    // Must come before m_bearbeitet is set, since beenden works on the old plane and clears the
    // pointer at its end.
    beenden();
    m_bearbeitet = plane;
    if (dynamic_cast<TSimplePlaneFrei*>(plane)) {
        // The free plane takes the whole right-hand side for its preview.
        QWidget* seite = m_rechts->parentWidget();
        m_frei = new QWidget(seite);
        m_frei->setObjectName(QStringLiteral("SPFreieFlaecheEditorForm"));
        auto* l = new QVBoxLayout(m_frei);
        l->setContentsMargins(0, 0, 0, 0);
        auto* kopf = new QLabel(QStringLiteral("Alles Paletti"), m_frei);
        kopf->setAlignment(Qt::AlignCenter);
        kopf->setFrameShape(QFrame::Panel);
        kopf->setFrameShadow(QFrame::Raised);
        kopf->setMinimumHeight(kopf->sizeHint().height() + 8);
        l->addWidget(kopf);
        m_freiBild = new QWidget(m_frei);
        m_freiBild->setObjectName(QStringLiteral("pb"));
        m_freiBild->installEventFilter(this);
        l->addWidget(m_freiBild, 1);
        m_rechts->hide();
        // Joins the layout that holds the hidden splitter and so fills its place.
        seite->layout()->addWidget(m_frei);
    } else {
        m_editor = new TSPWertEditorForm(*plane, Panel7);
        Panel7->layout()->addWidget(m_editor);
        m_editor->NeuZeichnen = [this] {
            pbsymb->update();
            pbPreview->update();
        };
        // The plane gets its own copy of the callback, so it can ask for a repaint too; the
        // editor's destructor removes it.
        plane->NeuZeichnen = m_editor->NeuZeichnen;
    }
    pbsymb->update();
    pbPreview->update();
}

void TEinzelflaechenform::PossiblePlanesChange()
{
    // A plane without a face (Raute, Parallelogramm) gives nothing to create.
    TSimplePlane* plane = PlaneVon(PossiblePlanes->currentItem());
    BitBtn1->setEnabled(plane && plane->Flaeche);
}

void TEinzelflaechenform::BitBtn1Click()
{
    TSimplePlane* plane = PlaneVon(PossiblePlanes->currentItem());
    // Also leaves when a created plane has the focus, because the sample list then has no current
    // node.
    if (!plane || !plane->Flaeche)
        return;
    // The copy is independent of the sample. The current node is not changed, so the edit stays on
    // the sample and further clicks create further planes.
    std::unique_ptr<TSimplePlane> kopie(static_cast<TSimplePlane*>(plane->Clone()));
    auto* item = new QTreeWidgetItem(PlanesTree, {SimplePlaneTypName(kopie->Typ)});
    item->setData(0, Qt::UserRole, QVariant::fromValue<void*>(kopie.get()));
    item->setIcon(0, PlaneSymbol(kopie->Typ));
    m_erzeugt.push_back(std::move(kopie));
}

// In the order of the list. The planes still belong to the dialog, so the pointers are valid only
// as long as it exists.
std::vector<TSimplePlane*> TEinzelflaechenform::ErzeugtePlanes() const
{
    std::vector<TSimplePlane*> planes;
    for (int i = 0; i < PlanesTree->topLevelItemCount(); ++i)
        if (TSimplePlane* p = PlaneVon(PlanesTree->topLevelItem(i)))
            planes.push_back(p);
    return planes;
}

void TEinzelflaechenform::zeichneVorschau(QWidget& box)
{
    QPainter p(&box);
    p.fillRect(box.rect(), Qt::white);
    if (!m_bearbeitet)
        return;
    const std::vector<RPunkt> ecken = m_bearbeitet->Ecken();
    if (ecken.size() < 3 || !m_bearbeitet->Flaeche)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(230, 90, 60));
    p.setPen(QPen(Qt::black, 1));
    double minX = ecken[0].X, maxX = minX, minY = ecken[0].Y, maxY = minY;
    for (const RPunkt& e : ecken) {
        minX = std::min(minX, e.X), maxX = std::max(maxX, e.X);
        minY = std::min(minY, e.Y), maxY = std::max(maxY, e.Y);
    }
    // The lower bound avoids a division by zero when all corners coincide.
    const double groesste = std::max({maxX - minX, maxY - minY, 1e-9});
    // The larger extent takes about 70 percent of the box's shorter side: 284 pixels and an extent
    // of 10 give 20 pixels per unit, so 200 pixels.
    const double massstab = std::min(box.width(), box.height()) / 1.42 / groesste;
    const QPointF mitte(box.width() / 2.0, box.height() / 2.0);
    QPolygonF poly;
    // Puts the centre of the bounding box at the centre of the widget and negates y, which points
    // up in the plane and down on the screen.
    for (const RPunkt& e : ecken)
        poly << mitte + QPointF((e.X - (minX + maxX) / 2) * massstab, -(e.Y - (minY + maxY) / 2) * massstab);
    p.drawPolygon(poly);
}

bool TEinzelflaechenform::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        if (watched == pbsymb) {
            QPainter p(pbsymb);
            if (m_bearbeitet && !m_frei)
                DrawSkizze(*m_bearbeitet, p, pbsymb->rect(), m_editor ? m_editor->Markiert : -1);
            else
                p.fillRect(pbsymb->rect(), Qt::white);
            // Returning true ends the paint event here, so the widget's own painting does not run
            // after the picture.
            return true;
        }
        if (watched == pbPreview || (m_frei && watched == m_freiBild)) {
            zeichneVorschau(*static_cast<QWidget*>(watched));
            return true;
        }
    }
    return TNoxBaseForm::eventFilter(watched, event);
}
