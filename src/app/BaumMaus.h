#pragma once
// Small helpers the LV pages' trees share: mouse presses and releases seen
// before the view acts, and the strip of three source lamps.

#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QObject>
#include <QPainter>
#include <QPixmap>
#include <array>
#include <functional>
#include <vector>

// Presses (true swallows it) and releases on a tree's viewport.
class TBaumMausFilter : public QObject {
public:
    TBaumMausFilter(QObject* parent, std::function<bool(QMouseEvent&)> druck, std::function<void(QMouseEvent&)> los)
        : QObject(parent), m_druck(std::move(druck)), m_los(std::move(los))
    {
        parent->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            return m_druck(*static_cast<QMouseEvent*>(event));
        if (event->type() == QEvent::MouseButtonRelease && m_los)
            m_los(*static_cast<QMouseEvent*>(event));
        return false;
    }

private:
    std::function<bool(QMouseEvent&)> m_druck;
    std::function<void(QMouseEvent&)> m_los;
};

// Runs the handler on every event of that type the object receives.
class TEreignisFilter : public QObject {
public:
    TEreignisFilter(QObject* ziel, QEvent::Type art, std::function<void()> handler)
        : QObject(ziel), m_art(art), m_handler(std::move(handler))
    {
        ziel->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_art)
            m_handler();
        return false;
    }

private:
    QEvent::Type m_art;
    std::function<void()> m_handler;
};

// A column widened to its contents, never narrower than it is.
template <class Baum>
void SpalteVerbreitern(Baum& baum, int spalte)
{
    const int vorher = baum.header()->sectionSize(spalte);
    baum.resizeColumnToContents(spalte);
    if (baum.header()->sectionSize(spalte) < vorher)
        baum.header()->resizeSection(spalte, vorher);
}

// The text columns (all before `bis`) widened to their longest text, never
// narrower than they are; the width of all columns is returned.
template <class Baum>
int SpaltenAnpassen(Baum& baum, int bis)
{
    int summe = 0;
    for (int c = 0; c < baum.header()->count(); ++c) {
        if (c < bis)
            SpalteVerbreitern(baum, c);
        summe += baum.header()->sectionSize(c);
    }
    return summe;
}

// The figure columns (all from `ab`) widened to show their figures whole:
// a width the roofer set stays.
template <class Baum>
void ZahlenspaltenAnpassen(Baum& baum, int ab = 1)
{
    for (int c = ab; c < baum.header()->count(); ++c)
        SpalteVerbreitern(baum, c);
}

// The size of one lamp.
constexpr int kLampenGroesse = 16;

// Three lamps of the list side by side.
inline QPixmap LampenStreifen(const std::vector<QPixmap>& lampen, const std::array<int, 3>& bilder)
{
    QPixmap streifen(3 * kLampenGroesse, kLampenGroesse);
    streifen.fill(Qt::transparent);
    QPainter p(&streifen);
    for (int i = 0; i < 3; ++i)
        p.drawPixmap(i * kLampenGroesse, 0, lampen[size_t(bilder[size_t(i)])]);
    return streifen;
}
