/*
 * Lets the user correct a flattened outline corner by corner and hands back a separate result.
 * Execute makes two flat clones, a grey reference and a work copy; m_p is the selected corner of
 * the work copy, m_v and m_n its neighbours. Leaving a measure field moves one of these points,
 * after which WaehleEcke rewrites the fields and refits the drawing. Painting and mouse input of
 * pb arrive through eventFilter. Zoom and pan live in the shared view variables, which Execute
 * sets before the first fit and gives back at the end.
 */
#include "tools/ui/FlaechendesignerU.h"

#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTransform>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <cmath>

std::function<int(TFlaechenDesignerForm&)> FlaechenDesignerExecHook;

namespace {

QColor Farbe(TColor c) { return ColorToQColor(c); }

// The fields are in metres, so points closer than a thousandth of a millimetre count as one.
bool Zusammen(const RPunkt& a, const RPunkt& b) { return CalcAbstand(a, b) < 1e-6; }

} // namespace

TFlaechenDesignerForm::TFlaechenDesignerForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FlaechenDesignerForm"));
    setWindowTitle(Translate(QStringLiteral("Flächendesigner")));
    auto* haupt = new QVBoxLayout(this);
    auto* splitter = new QSplitter(this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    haupt->addWidget(splitter, 1);

    auto* links = new QWidget(splitter);
    links->setMinimumWidth(305);
    auto* linksLayout = new QVBoxLayout(links);
    auto* gruppe = new QGroupBox(Translate(QStringLiteral(" Eingabewerte ")), links);
    linksLayout->addWidget(gruppe);
    linksLayout->addStretch(1);
    auto* raster = new QGridLayout(gruppe);
    auto feld = [&](int zeile, const QString& text, const char* name) {
        raster->addWidget(new QLabel(Translate(text), gruppe), zeile, 0);
        auto* e = new QLineEdit(gruppe);
        e->setObjectName(QLatin1String(name));
        raster->addWidget(e, zeile, 1);
        return e;
    };
    edL1 = feld(0, QStringLiteral("Länge L1 in m"), "edL1");
    edL2 = feld(1, QStringLiteral("Länge L2 in m"), "edL2");
    edKM = feld(2, QStringLiteral("Kontrollmaß KM in m"), "edKM");
    edIW = feld(3, QStringLiteral("Innenwinkel IW in °"), "edIW");
    // editingFinished also comes on Return without an edit, so the exit handlers have to cope with
    // an untouched field.
    connect(edL1, &QLineEdit::editingFinished, this, &TFlaechenDesignerForm::edL1Exit);
    connect(edL2, &QLineEdit::editingFinished, this, &TFlaechenDesignerForm::edL2Exit);
    connect(edKM, &QLineEdit::editingFinished, this, &TFlaechenDesignerForm::edKMExit);
    connect(edIW, &QLineEdit::editingFinished, this, &TFlaechenDesignerForm::edIWExit);

    auto* rechts = new QWidget(splitter);
    auto* rechtsLayout = new QGridLayout(rechts);
    rechtsLayout->setContentsMargins(0, 0, 0, 0);
    pb = new QWidget(rechts);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setMinimumSize(200, 200);
    pb->setMouseTracking(true);
    // pb is a plain QWidget; its painting, mouse and wheel handling happen in eventFilter.
    pb->installEventFilter(this);
    rechtsLayout->addWidget(pb, 0, 0);
    VertScroll = new QScrollBar(Qt::Vertical, rechts);
    HorzScroll = new QScrollBar(Qt::Horizontal, rechts);
    // The bars stay hidden until ZoomAufRechteck gives them a range and shows them.
    for (QScrollBar* s : {VertScroll, HorzScroll}) {
        s->setSingleStep(10);
        s->hide();
    }
    rechtsLayout->addWidget(VertScroll, 0, 1);
    rechtsLayout->addWidget(HorzScroll, 1, 0);
    // The bar holds the left edge of the view, PanOffset its centre. With pb 800 wide, a value of
    // 100 gives 500.
    connect(HorzScroll, &QScrollBar::valueChanged, this, [this](int v) {
        PanOffset.setX(v + pb->width() / 2);
        pb->update();
    });
    connect(VertScroll, &QScrollBar::valueChanged, this, [this](int v) {
        PanOffset.setY(v + pb->height() / 2);
        pb->update();
    });
    splitter->setStretchFactor(1, 1);
    connect(splitter, &QSplitter::splitterMoved, this, [this] { Einpassen(); });

    auto* unten = new QHBoxLayout;
    haupt->addLayout(unten);
    unten->addStretch(1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    Button1 = new QPushButton(Translate(QStringLiteral("Fläche übernehmen")), this);
    BitBtn2 = new QPushButton(Translate(QStringLiteral("Abbrechen")), this);
    // QDialog would otherwise let Return in a measure field press a button and close the designer
    // instead of just applying the measure.
    for (QPushButton* b : {BitBtn1, Button1, BitBtn2}) {
        b->setAutoDefault(false);
        unten->addWidget(b);
    }
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button1, &QPushButton::clicked, this, &TFlaechenDesignerForm::Button1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the unique_ptr members need the complete TFlaeche, which the header only
// declares.
TFlaechenDesignerForm::~TFlaechenDesignerForm() = default;

bool TFlaechenDesignerForm::Execute(TFlaeche& flaeche)
{
    if (QScreen* s = screen())
        setGeometry(s->availableGeometry());
    // Has to stand before the assignments below, so that the caller's view is saved and not the
    // designer's.
    const ViewStateGuard sicht;
    const ScopedChange<quint8> modus(Zeichenmodus, quint8(1));
    SichtAlpha = 0;
    SichtBeta = -90;
    SichtGamma = 0;
    ZoomFaktor = 1;
    PanOffset = QPoint();
    RPunkt versatz;
    m_referenz.reset(static_cast<TFlaeche*>(flaeche.Clone()));
    m_referenz->FlachlegenKopie(versatz);
    m_arbeit.reset(static_cast<TFlaeche*>(flaeche.Clone()));
    m_arbeit->FlachlegenKopie(versatz);
    // Dropping the previous result first makes Ergebnis null after a cancel, even when an earlier
    // run was confirmed.
    m_ergebnis.reset();
    // An area without points selects nothing; m_p is then null and the field handlers return at
    // once.
    WaehleEcke(m_arbeit->Count() > 0 ? m_arbeit->Punkt(0) : nullptr);
    pb->setCursor(Qt::ArrowCursor);
    Einpassen();
    const int ergebnis = FlaechenDesignerExecHook ? FlaechenDesignerExecHook(*this) : exec();
    if (ergebnis == QDialog::Accepted)
        m_ergebnis.reset(static_cast<TFlaeche*>(m_arbeit->Clone()));
    // These point into m_arbeit and must be cleared before it is destroyed.
    m_p = m_v = m_n = nullptr;
    m_referenz.reset();
    m_arbeit.reset();
    return bool(m_ergebnis);
}

// p must be a corner of m_arbeit or null. Calling it again with m_p is how the other methods
// refresh the fields after a move or restore them after a refused entry.
void TFlaechenDesignerForm::WaehleEcke(TPunkt* p)
{
    m_p = p;
    if (!p || !m_arbeit)
        return;
    m_v = static_cast<TPunkt*>(m_arbeit->GetPrevious(p));
    m_n = static_cast<TPunkt*>(m_arbeit->GetNext(p));
    const RPunkt v = m_v->GetPosition(), q = p->GetPosition(), n = m_n->GetPosition();
    edL1->setText(Anzeige(CalcAbstand(v, q)));
    edL2->setText(Anzeige(CalcAbstand(q, n)));
    // The check measure spans the two neighbours: with L1 = 3, L2 = 4 and a right angle between
    // them it shows 5.
    edKM->setText(Anzeige(CalcAbstand(v, n)));
    // Coinciding neighbours have no angle.
    edIW->setText(Zusammen(v, q) || Zusammen(q, n) ? QString() : Anzeige(m_arbeit->GetInnenwinkel(p)));
    Einpassen();
}

// 1.23456 becomes 1234.56, is rounded to 1235 and shown as 1.235.
QString TFlaechenDesignerForm::Anzeige(double wert)
{
    return FloatToStr(std::nearbyint(wert * 1000) / 1000);
}

// Compares texts, not numbers, so rounding in the display moves nothing. A length of 2.00049 shows
// as 2, and leaving that field keeps the 2.00049.
bool TFlaechenDesignerForm::Unveraendert(const QLineEdit* feld, double jetzt)
{
    return feld->text().trimmed() == Anzeige(jetzt);
}

bool TFlaechenDesignerForm::Lesen(QLineEdit* feld, double& wert)
{
    // The finite test keeps an infinity or NaN from ending up in a corner's coordinates.
    if (TryStrToFloat(feld->text().trimmed(), wert) && std::isfinite(wert))
        return true;
    JournalMessageDlg(Format(Translate(QStringLiteral("'%s' ist keine gültige Zahl.")), {feld->text()}),
                      TMsgDlgType::mtError, mbOK);
    WaehleEcke(m_p);
    return false;
}

// Two coinciding points define no direction, so there is no line to move along and no angle to
// turn from.
bool TFlaechenDesignerForm::Verschieden(const TPunkt* a, const TPunkt* b)
{
    if (!Zusammen(a->GetPosition(), b->GetPosition()))
        return true;
    JournalMessageDlg(Translate(QStringLiteral("An dieser Ecke fallen zwei Punkte zusammen - bitte zuerst eine andere "
                                               "Ecke korrigieren.")),
                      TMsgDlgType::mtError, mbOK);
    WaehleEcke(m_p);
    return false;
}

void TFlaechenDesignerForm::Strecke(QLineEdit* feld, TPunkt* von, TPunkt* bewegt)
{
    double l = 0;
    // The order matters: an untouched field returns before it is parsed or the points are
    // compared, so merely passing through it raises no message.
    if (!m_p || Unveraendert(feld, CalcAbstand(von->GetPosition(), bewegt->GetPosition())) || !Lesen(feld, l)
        || !Verschieden(von, bewegt))
        return;
    bewegt->SetPosition(CalcPunktAufStrecke(von->GetPosition(), bewegt->GetPosition(), l));
    WaehleEcke(m_p);
}

// L1 moves the selected corner along its line from the previous one; KM stays, L2 and the angle
// change.
void TFlaechenDesignerForm::edL1Exit() { Strecke(edL1, m_v, m_p); }
// L2 moves the next corner along its edge; L1 and the angle stay, KM changes.
void TFlaechenDesignerForm::edL2Exit() { Strecke(edL2, m_p, m_n); }
// KM moves the next corner along the line from the previous one; L1 stays, but L2 and the angle
// change, so a length entered before does not hold.
void TFlaechenDesignerForm::edKMExit() { Strecke(edKM, m_v, m_n); }

void TFlaechenDesignerForm::edIWExit()
{
    double w = 0;
    if (!m_p || !Lesen(edIW, w) || !Verschieden(m_v, m_p) || !Verschieden(m_p, m_n))
        return;
    const double jetzt = m_arbeit->GetInnenwinkel(m_p);
    if (Unveraendert(edIW, jetzt))
        return;
    // The next corner turns about the selected one by the difference, 5 degrees when 90 is changed
    // to 85. L1 and L2 keep their lengths while KM follows.
    m_n->DrehenGrad(m_p->GetPosition(), 0, 0, jetzt - w);
    WaehleEcke(m_p);
}

void TFlaechenDesignerForm::Button1Click()
{
    if (!m_arbeit)
        return;
    // The clone keeps later edits of the work copy out of the grey outline. The dialog stays open,
    // and Cancel still discards everything.
    m_referenz.reset(static_cast<TFlaeche*>(m_arbeit->Clone()));
    Einpassen();
}

// Fitting, drawing and hit testing must share this rectangle, or clicks would miss the drawn
// corners. The 5 pixel margin leaves room at the border.
QRect TFlaechenDesignerForm::Zeichenrechteck() const { return pb->rect().adjusted(5, 5, -5, -5); }

void TFlaechenDesignerForm::Einpassen()
{
    // A resize or splitter move can arrive while no area is loaded.
    if (!m_referenz || !m_arbeit)
        return;
    // Fitting over both outlines keeps the grey one in view too when the work copy shrinks or
    // grows.
    TCADBase beide;
    beide.Add(m_referenz->Clone());
    beide.Add(m_arbeit->Clone());
    FitViewScaleXY(Zeichenrechteck(), &beide, 1);
    pb->update();
}

namespace {

// Measuring and painting use the same font, so the frame from MassTextRahmen matches the drawn
// label.
QFont MassTextFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    return font;
}

} // namespace

TFlaechenDesignerForm::MassTextLage TFlaechenDesignerForm::Lage(const TPunkt& a, const TPunkt& b,
                                                               const QString& text) const
{
    const QRect r = Zeichenrechteck();
    const QPoint sa = TPunkt(a.GetPosition(), true).ToScreen(r), sb = TPunkt(b.GetPosition(), true).ToScreen(r);
    // Gives the clockwise turn QPainter expects, as screen y runs downwards: from (0,0) to
    // (100,100) it is 45. A segment running straight left gives -180, which the next step turns
    // into 0.
    double t = -std::atan2(-(sb.y() - sa.y()), sb.x() - sa.x()) * 180 / M_PI;
    // Never upside down.
    if ((t > 90 && t < 270) || (t < -90 && t > -270))
        t += 180;
    MassTextLage lage;
    lage.mitte = (QPointF(sa) + QPointF(sb)) / 2;
    lage.winkel = t;
    const QFontMetricsF m(MassTextFont());
    // Below the segment (in the text's turn) when the work copy lies there.
    bool unten = false;
    if (m_arbeit && m_arbeit->Count() > 0) {
        QPointF schwer;
        for (int i = 0; i < m_arbeit->Count(); ++i)
            schwer += QPointF(m_arbeit->Punkt(i)->ToScreen(r));
        schwer /= m_arbeit->Count();
        // Projects the way from the segment's middle to the mean of the corners onto the text's
        // own downward axis. For an unturned label this is just d.y, so corners lying lower on
        // screen put the text below.
        const double bogen = t * M_PI / 180;
        const QPointF d = schwer - lage.mitte;
        unten = -d.x() * std::sin(bogen) + d.y() * std::cos(bogen) > 0;
    }
    // Centres the text and leaves 2 pixels to the segment. With an ascent of 11 and a descent of
    // 3, the baseline lies at 13 below or at -5 above.
    lage.start = QPointF(-m.horizontalAdvance(text) / 2.0, unten ? m.ascent() + 2 : -2 - m.descent());
    return lage;
}

QRectF TFlaechenDesignerForm::MassTextRahmen(const TPunkt& a, const TPunkt& b, const QString& text) const
{
    const MassTextLage lage = Lage(a, b, text);
    const QFontMetricsF m(MassTextFont());
    // Has to repeat the translate and rotate of ZeichneMassText in the same order. mapRect returns
    // the upright box around the turned text.
    QTransform t;
    t.translate(lage.mitte.x(), lage.mitte.y());
    t.rotate(lage.winkel);
    return t.mapRect(QRectF(lage.start.x(), lage.start.y() - m.ascent(), m.horizontalAdvance(text), m.height()));
}

void TFlaechenDesignerForm::ZeichneMassText(QPainter& painter, const TPunkt& a, const TPunkt& b, const QString& text)
{
    const MassTextLage lage = Lage(a, b, text);
    // Without save and restore the next label would start from this one's turned coordinates.
    painter.save();
    painter.setFont(MassTextFont());
    painter.setPen(Qt::black);
    painter.translate(lage.mitte);
    painter.rotate(lage.winkel);
    painter.drawText(lage.start, text);
    painter.restore();
}

void TFlaechenDesignerForm::pbPaint()
{
    // A QPainter on a widget works only during that widget's paint event, so redraws are requested
    // with pb->update() and not by calling this.
    QPainter painter(pb);
    painter.fillRect(pb->rect(), Qt::white);
    if (!m_referenz || !m_arbeit || m_arbeit->Count() == 0)
        return;
    const QRect r = Zeichenrechteck();
    auto umriss = [&](TFlaeche& f, bool gearbeitet) {
        const int n = f.Count();
        for (int i = 0; i < n; ++i) {
            TPunkt* a = f.Punkt(i);
            // The modulo joins the last corner to the first and closes the outline.
            TPunkt* b = f.Punkt((i + 1) % n);
            // The edge type is clamped into the colour table, so an unexpected value takes the
            // first or last colour instead of reading past the end.
            QPen stift(gearbeitet ? Farbe(KantentypFarben[size_t(std::clamp(int(f.GetKantentypAb(a)), 0,
                                                                           KantentypFarbenAnzahl - 1))])
                                  : Farbe(0xC0C0C0));
            // Widens the two edges that meet at the selected corner.
            stift.setWidth(gearbeitet && (a == m_p || b == m_p) ? 3 : 1);
            painter.setPen(stift);
            painter.drawLine(a->ToScreen(r), b->ToScreen(r));
        }
    };
    // The reference goes first, so the work copy covers it where both coincide.
    umriss(*m_referenz, false);
    umriss(*m_arbeit, true);
    if (m_p && m_v && m_n) {
        QPen km(Farbe(0x808080));
        km.setStyle(Qt::DashDotDotLine);
        painter.setPen(km);
        painter.drawLine(m_v->ToScreen(r), m_n->ToScreen(r));
        ZeichneMassText(painter, *m_v, *m_p, QStringLiteral("L1"));
        ZeichneMassText(painter, *m_p, *m_n, QStringLiteral("L2"));
        ZeichneMassText(painter, *m_v, *m_n, QStringLiteral("KM"));
    }
    if (!m_zoomRechteck.isNull()) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(m_zoomRechteck);
    }
}

void TFlaechenDesignerForm::Zoomen(QPoint maus, double neu)
{
    // The model point under the mouse stays where it is.
    const QPoint d = maus - QPoint(pb->width() / 2, pb->height() / 2);
    const double alt = ZoomFaktor;
    // PanOffset is the view centre in zoomed pixels. With pb 800 wide, the mouse at x 600,
    // PanOffset 400 and a zoom from 1 to 1.1: 400 + 200 = 600, times 1.1 is 660, minus 200 is 460.
    PanOffset += d;
    PanOffset = QPoint(int(std::nearbyint(PanOffset.x() * neu / alt)), int(std::nearbyint(PanOffset.y() * neu / alt)));
    PanOffset -= d;
    ZoomFaktor = neu;
    pb->update();
}

// Stops at exactly 1, the fitted view, which the comparisons with 1 elsewhere rely on.
void TFlaechenDesignerForm::FormMouseWheelDown(QPoint maus) { Zoomen(maus, std::max(1.0, ZoomFaktor * 0.9)); }

void TFlaechenDesignerForm::FormMouseWheelUp(QPoint maus)
{
    // At zoom 1 PanOffset need not hold the view centre, as Execute starts it at (0,0); Zoomen
    // needs the real centre to scale from.
    if (ZoomFaktor == 1)
        PanOffset = QPoint(pb->width() / 2, pb->height() / 2);
    Zoomen(maus, std::min(1000.0, ZoomFaktor * 1.1));
}

void TFlaechenDesignerForm::ZoomAufRechteck(QPoint ende)
{
    pb->setCursor(Qt::ArrowCursor);
    // The extra pixel gives a click without a drag some extent, and normalized allows dragging in
    // any direction.
    QRect z = QRect(m_mausDown, ende + QPoint(1, 1)).normalized();
    // Cleared before the early return below, so the repaint no longer shows the dotted frame.
    m_zoomRechteck = QRect();
    const int bw = pb->width(), bh = pb->height();
    // Written as a negated range so that a NaN scale is refused as well.
    if (bw <= 0 || bh <= 0 || !(DrawFaktor > 0 && DrawFaktor < 1e30)) {
        pb->update();
        return;
    }
    if (ZoomFaktor < 0.01 || ZoomFaktor > 1000) {
        ZoomFaktor = 1;
        PanOffset = QPoint();
    }
    const QPoint mitte0 = z.center();
    z.setWidth(std::max(5, z.width()));
    z.setHeight(std::max(5, z.height()));
    // Fits the shorter side to the shape of pb: 200 x 100 in a box of 800 x 600 gives 800 / 200 =
    // 4 and a height of 600 / 4 = 150. max keeps the divisor from being 0 when the drag is larger
    // than pb.
    if (z.width() > z.height())
        z.setHeight(bh / std::max(1, bw / z.width()));
    else
        z.setWidth(bw / std::max(1, bh / z.height()));
    // setWidth and setHeight hold the top left corner, so the rectangle is brought back to its
    // centre.
    z.moveCenter(mitte0);
    QPointF mitte = z.center();
    // Takes the centre back to zoom 1. With zoom 2, PanOffset 500 and pb 800 wide, x 600 becomes
    // (600 + 500 - 400) / 2 = 350; multiplied by j it is the new view centre.
    if (ZoomFaktor != 1)
        mitte = (mitte + QPointF(PanOffset) - QPointF(bw / 2.0, bh / 2.0)) / ZoomFaktor;
    const double j = std::clamp(double(bw) / z.width() * ZoomFaktor, 1.0, 1000.0);
    mitte *= j;
    auto leiste = [j](QScrollBar* s, int groesse, double c) {
        // Setting range and value would otherwise fire valueChanged and overwrite PanOffset
        // halfway through.
        const QSignalBlocker still(s);
        s->show();
        // The cap keeps the product within int at high zoom. For 800 pixels and j = 4 the range
        // ends at 3200 - 400 = 2800.
        const int max = int(std::clamp(std::nearbyint(groesse * j - groesse / 2.0), 0.0, double(0x3FFFFFFF)));
        s->setRange(0, max);
        s->setValue(std::min(max, std::max(0, int(c - groesse / 2.0))));
        s->setPageStep(int(std::nearbyint(groesse / j)));
    };
    leiste(HorzScroll, bw, mitte.x());
    leiste(VertScroll, bh, mitte.y());
    ZoomFaktor = j;
    PanOffset = QPoint(int(std::nearbyint(mitte.x())), int(std::nearbyint(mitte.y())));
    pb->update();
}

bool TFlaechenDesignerForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != pb)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        pbPaint();
        return true;
    case QEvent::Resize:
        // The event is passed on afterwards, unlike paint and mouse events, which end here.
        Einpassen();
        break;
    case QEvent::MouseButtonPress: {
        auto* m = static_cast<QMouseEvent*>(event);
        const QPoint p = m->position().toPoint();
        const Qt::KeyboardModifiers mod = m->modifiers();
        // Modifiers are compared for equality, so Shift together with Ctrl starts neither a zoom
        // frame nor a pan.
        if (m->button() == Qt::LeftButton && mod == Qt::ShiftModifier) {
            pb->setCursor(Qt::CrossCursor);
            m_zoomRechteck = QRect();
        } else if (m->button() == Qt::LeftButton && mod == (Qt::AltModifier | Qt::ControlModifier)) {
            pb->setCursor(Qt::SizeAllCursor);
            m_panStart = p;
        } else if (m->button() == Qt::LeftButton && mod == Qt::NoModifier && m_arbeit) {
            // A hit counts only if it is a point and belongs to the work copy's corners, as
            // WaehleEcke requires.
            if (auto* ecke = dynamic_cast<TPunkt*>(m_arbeit->FindAt(1, Zeichenrechteck(), p.x(), p.y(), {}));
                ecke && m_arbeit->IndexOf(ecke) >= 0)
                WaehleEcke(ecke);
        } else if (m->button() == Qt::RightButton && m_arbeit) {
            if (auto* ecke = dynamic_cast<TPunkt*>(m_arbeit->FindAt(1, Zeichenrechteck(), p.x(), p.y(), {}));
                ecke && m_arbeit->IndexOf(ecke) >= 0) {
                const QPoint g = pb->mapToGlobal(p);
                ecke->EditKoordinaten(g.x(), g.y());
                // Reselects m_p, not the edited corner: the selection stays, and its measures are
                // read anew in case a neighbour moved.
                WaehleEcke(m_p);
            }
        }
        if (m->button() == Qt::MiddleButton)
            m_panStart = p;
        m_mausDown = p;
        return true;
    }
    case QEvent::MouseMove: {
        auto* m = static_cast<QMouseEvent*>(event);
        const QPoint p = m->position().toPoint();
        const Qt::KeyboardModifiers mod = m->modifiers();
        if ((m->buttons() & Qt::LeftButton) && mod == Qt::ShiftModifier) {
            m_zoomRechteck = QRect(m_mausDown, p).normalized();
            pb->update();
        } else if (((m->buttons() & Qt::LeftButton) && mod == (Qt::AltModifier | Qt::ControlModifier))
                   || (m->buttons() & Qt::MiddleButton)) {
            // Start minus current position makes the drawing follow the mouse: 10 pixels to the
            // right lower PanOffset by 10. m_panStart advances so that each move adds just its own
            // step.
            PanOffset += m_panStart - p;
            m_panStart = p;
            pb->update();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* m = static_cast<QMouseEvent*>(event);
        if (m->button() == Qt::LeftButton && m->modifiers() == Qt::ShiftModifier)
            ZoomAufRechteck(m->position().toPoint());
        else
            pb->update();
        pb->setCursor(Qt::ArrowCursor);
        return true;
    }
    case QEvent::Wheel: {
        auto* w = static_cast<QWheelEvent*>(event);
        const QPoint p = w->position().toPoint();
        // A purely sideways wheel movement has a y of 0 and changes nothing.
        if (w->angleDelta().y() < 0)
            FormMouseWheelDown(p);
        else if (w->angleDelta().y() > 0)
            FormMouseWheelUp(p);
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}
