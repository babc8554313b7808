/*
 * Draws a roof window in oblique projection and animates its sash. SetOeffnung picks the kind of
 * opening and rewinds the cycle; on each timeout schritt turns the frame counter into an eased
 * position and passes it to SetStellung, which asks for a repaint. paintEvent builds the whole
 * picture anew from m_art and m_stellung: Fluegel turns the sash corners in roof coordinates,
 * Vieleck and Schirm bring them to pixels. No depth is computed, so the order of the draw calls
 * decides what covers what. The timer runs only while the widget is shown and the kind is not
 * Herstellerbild.
 */
#include "input/Fensterbild.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <array>
#include <cmath>

namespace {

constexpr double Dachneigung = 40 * M_PI / 180;
constexpr double Oeffnungswinkel = 35 * M_PI / 180;
// Frames per cycle: opening, held open, closing, held closed.
constexpr int TakteAuf = 30, TakteOffen = 20, TakteZu = 30, TakteGeschlossen = 25;

// Lengths in metres from the lower left corner of the roof piece. A negative n lies below the roof
// plane, as the upper half of an open Schwing sash does.
struct P3 {
    double u, v, n; // across the roof, up the slope, out of the roof plane
};

// The roof plane in an oblique view from the front right and above.
QPointF Schirm(const P3& p, const QRectF& r, double masstab)
{
    const double x = p.u;
    // Turns the roof plane by its pitch: y is the horizontal depth, z the height. The ridge end v
    // = 1.9, n = 0 gives y = 1.46 and z = 1.22.
    const double y = p.v * std::cos(Dachneigung) - p.n * std::sin(Dachneigung);
    const double z = p.v * std::sin(Dachneigung) + p.n * std::cos(Dachneigung);
    // Depth moves a point right and up; z is subtracted because Qt's y axis points down. The far
    // corner (2.0, 1.9, 0) lands 2.76 units right and 1.74 up, inside the 2.9 x 2.4 units
    // paintEvent scales for, so changed factors need that check again.
    return {r.left() + masstab * (x + 0.35 * y + 0.25), r.bottom() - masstab * (z + 0.25 * y + 0.15)};
}

QPolygonF Vieleck(const std::array<P3, 4>& ecken, const QRectF& r, double m)
{
    QPolygonF p;
    for (const P3& e : ecken)
        p << Schirm(e, r, m);
    return p;
}

// A sash of the window w x h turned by a about its axis.
std::array<P3, 4> Fluegel(double u0, double v0, double u1, double v1, TFensteroeffnung art, double a, bool oben)
{
    auto dreh = [&](double u, double v) -> P3 {
        switch (art) {
        case TFensteroeffnung::Schwing: {
            // About the horizontal middle: the lower edge comes out.
            const double m = (v0 + v1) / 2, d = v - m;
            // With the 1.2 m window fully open the lower edge has d = -0.6 and comes out by 0.34
            // m, while the upper edge sinks in by the same amount.
            return {u, m + d * std::cos(a), -d * std::sin(a)};
        }
        case TFensteroeffnung::KlappSchwing: {
            // Hinged at the top, the lower edge swings out.
            const double d = v1 - v;
            return {u, v1 - d * std::cos(a), d * std::sin(a)};
        }
        case TFensteroeffnung::Ausstieg: {
            // Hinged at the left side.
            const double d = u - u0;
            // The factor opens this sash wider than the others: 35 degrees become 56.
            return {u0 + d * std::cos(a * 1.6), v, d * std::sin(a * 1.6)};
        }
        case TFensteroeffnung::Balkon: {
            if (oben) {
                const double d = v1 - v;
                return {u, v1 - d * std::cos(a), d * std::sin(a)};
            }
            // The lower sash folds out to stand upright as the railing.
            const double b = a / Oeffnungswinkel * (M_PI / 2 - Dachneigung);
            const double d = v - v0;
            // b runs from 0 to 50 degrees while a runs from 0 to 35; added to the pitch of 40 this
            // makes 90, so the open sash stands upright.
            return {u, v0 + d * std::cos(b), d * std::sin(b)};
        }
        case TFensteroeffnung::Herstellerbild:
            break;
        }
        return {u, v, 0};
    };
    // Lower left, lower right, upper right, upper left: the pane's interpolation in paintEvent
    // relies on this order.
    return {dreh(u0, v0), dreh(u1, v0), dreh(u1, v1), dreh(u0, v1)};
}

} // namespace

std::optional<TFensteroeffnung> OrviaTypbild(int typ)
{
    // Schwingfenster, Klapp-Schwing-Fenster, Ausstiegsfenster, Dachbalkon,
    // the balcony "BALKONA", the pivot window QVT.
    static constexpr TFensteroeffnung bilder[] = {TFensteroeffnung::Schwing, TFensteroeffnung::KlappSchwing,
                                                  TFensteroeffnung::Ausstieg, TFensteroeffnung::Balkon,
                                                  TFensteroeffnung::Balkon, TFensteroeffnung::Schwing};
    // A list without a selection passes -1 and gets no picture, like a type past the table's end.
    if (typ < 0 || typ >= int(std::size(bilder)))
        return std::nullopt;
    return bilder[typ];
}

TFensterbild::TFensterbild(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this))
{
    setMinimumSize(240, 180);
    m_timer->setInterval(50);
    connect(m_timer, &QTimer::timeout, this, [this] { schritt(); });
}

void TFensterbild::SetOeffnung(TFensteroeffnung art, const QString& hersteller)
{
    m_art = art;
    m_hersteller = hersteller;
    m_takt = 0;
    m_stellung = 0;
    // A hidden widget only stores the kind here; showEvent starts the timer later.
    if (isVisible() && art != TFensteroeffnung::Herstellerbild)
        m_timer->start();
    else
        m_timer->stop();
    update();
}

void TFensterbild::SetStellung(double s)
{
    // Holds only until the next timeout while the timer runs, since schritt derives the position
    // from m_takt and not from m_stellung.
    m_stellung = std::clamp(s, 0.0, 1.0);
    update();
}

bool TFensterbild::Laeuft() const { return m_timer->isActive(); }

void TFensterbild::schritt()
{
    // 105 frames of 50 ms make a cycle of 5.25 s. Frame 55 is 5 frames into closing: s = 0.83,
    // eased to 0.93. The last 25 frames match no branch and keep s = 0, closed.
    m_takt = (m_takt + 1) % (TakteAuf + TakteOffen + TakteZu + TakteGeschlossen);
    double s = 0;
    if (m_takt < TakteAuf)
        s = double(m_takt) / TakteAuf;
    else if (m_takt < TakteAuf + TakteOffen)
        s = 1;
    else if (m_takt < TakteAuf + TakteOffen + TakteZu)
        s = 1 - double(m_takt - TakteAuf - TakteOffen) / TakteZu;
    // Eased, so the sash starts and stops gently.
    SetStellung((1 - std::cos(s * M_PI)) / 2);
}

void TFensterbild::showEvent(QShowEvent*)
{
    // m_takt is not reset, so the movement goes on where hiding stopped it.
    if (m_art != TFensteroeffnung::Herstellerbild)
        m_timer->start();
}

void TFensterbild::hideEvent(QHideEvent*) { m_timer->stop(); }

void TFensterbild::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    const QRectF r = QRectF(rect()).adjusted(8, 8, -8, -8);
    // The roof piece 2.0 x 1.9 m and the window 0.8 x 1.2 m (a balcony 1.1 x 1.5) in its middle.
    const double m = std::min(r.width() / 2.9, r.height() / 2.4);
    const bool balkon = m_art == TFensteroeffnung::Balkon;
    const double w = balkon ? 1.1 : 0.8, h = balkon ? 1.5 : 1.2;
    const double u0 = (2.0 - w) / 2, v0 = (1.9 - h) / 2, u1 = u0 + w, v1 = v0 + h;

    const QPolygonF dach = Vieleck({P3{0, 0, 0}, P3{2.0, 0, 0}, P3{2.0, 1.9, 0}, P3{0, 1.9, 0}}, r, m);
    p.setPen(QPen(QColor(120, 50, 30), 1));
    p.setBrush(QColor(196, 92, 60));
    p.drawPolygon(dach);
    // Tile courses.
    p.setPen(QPen(QColor(150, 62, 40), 1));
    for (double v = 0.15; v < 1.9; v += 0.15)
        p.drawLine(Schirm({0, v, 0}, r, m), Schirm({2.0, v, 0}, r, m));

    const double rahmen = 0.06;
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(235, 235, 235));
    p.drawPolygon(Vieleck({P3{u0 - rahmen, v0 - rahmen, 0.02}, P3{u1 + rahmen, v0 - rahmen, 0.02},
                           P3{u1 + rahmen, v1 + rahmen, 0.02}, P3{u0 - rahmen, v1 + rahmen, 0.02}},
                          r, m));
    const double a = m_art == TFensteroeffnung::Herstellerbild ? 0 : m_stellung * Oeffnungswinkel;
    p.setBrush(QColor(40, 40, 48));
    p.drawPolygon(Vieleck({P3{u0, v0, 0.02}, P3{u1, v0, 0.02}, P3{u1, v1, 0.02}, P3{u0, v1, 0.02}}, r, m));

    auto zeichneFluegel = [&](double fu0, double fv0, double fu1, double fv1, bool oben) {
        const std::array<P3, 4> e = Fluegel(fu0, fv0, fu1, fv1, m_art, a, oben);
        p.setPen(QPen(QColor(70, 70, 70), 1.5));
        p.setBrush(QColor(245, 245, 245));
        p.drawPolygon(Vieleck(e, r, m));
        // The pane inside the sash's frame, turned with it.
        auto innen = [&](double su, double sv) {
            auto mische = [](const P3& x, const P3& y, double t) {
                return P3{x.u + (y.u - x.u) * t, x.v + (y.v - x.v) * t, x.n + (y.n - x.n) * t};
            };
            // Interpolates along the lower and upper edge by su, then between the two by sv.
            // Working on the turned corners keeps the pane in the sash's plane at any angle.
            return mische(mische(e[0], e[1], su), mische(e[3], e[2], su), sv);
        };
        // The 7 cm frame as a fraction of the sash: 0.0875 of a width of 0.8 m.
        const double f = 0.07, tu = f / (fu1 - fu0), tv = f / (fv1 - fv0);
        const std::array<P3, 4> g = {innen(tu, tv), innen(1 - tu, tv), innen(1 - tu, 1 - tv), innen(tu, 1 - tv)};
        p.setBrush(QColor(150, 196, 228));
        p.setPen(QPen(QColor(90, 120, 150), 1));
        p.drawPolygon(Vieleck(g, r, m));
    };
    if (balkon) {
        const double teilung = v0 + h * 0.42;
        // The upper sash comes first, so the railing folding out below is painted over it.
        zeichneFluegel(u0, teilung, u1, v1, true);
        zeichneFluegel(u0, v0, u1, teilung, false);
    } else {
        zeichneFluegel(u0, v0, u1, v1, true);
    }

    if (m_art == TFensteroeffnung::Herstellerbild && !m_hersteller.isEmpty()) {
        QFont f = font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.6);
        p.setFont(f);
        const QRectF band(r.left(), r.top(), r.width(), QFontMetricsF(f).height() * 1.4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 80, 140));
        p.drawRoundedRect(band, 4, 4);
        p.setPen(Qt::white);
        p.drawText(band, Qt::AlignCenter, m_hersteller);
    }
}
