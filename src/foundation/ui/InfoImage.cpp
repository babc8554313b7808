/*
 * Shows a floating text or picture near a label while the mouse is over it. Entering emits the
 * signal and then calls the virtual ShowHintWindow; leaving hides the window first and then emits.
 * Both subclasses create their window on the first show that has content, keep it hidden between
 * visits and delete it themselves, since it has no parent. Placement is in global coordinates:
 * below the image, pushed left at the right screen edge, and moved above the image where the
 * bottom edge is too near.
 */
#include "foundation/ui/InfoImage.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>

#include <cmath>

namespace {

// A window that floats like a tooltip: on top, never activated, no mouse.
void MakeHintWindow(QWidget* w)
{
    w->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint);
    w->setAttribute(Qt::WA_ShowWithoutActivating);
    // A hint that took the mouse could cause a leave event on the image, which would hide it
    // again.
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace

// --- TBildHintWindow ----------------------------------------------------------

TBildHintWindow::TBildHintWindow(QWidget* parent) : QWidget(parent)
{
    MakeHintWindow(this);
}

QRect TBildHintWindow::PictureRect() const
{
    // Also guards the divisions below against a zero width or height.
    if (!m_picture || m_picture->width() <= 0 || m_picture->height() <= 0)
        return {};
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    // A 200x100 picture in a 70x52 window has 68x50 inside the frame: the factors are 0.34 and
    // 0.5, so it is drawn 68x34 with its top at 1 + (50 - 34) / 2 = 9. The 1.0 stops enlargement.
    const double f = std::min({double(inner.width()) / m_picture->width(),
                               double(inner.height()) / m_picture->height(), 1.0});
    const int w = int(std::nearbyint(m_picture->width() * f));
    const int h = int(std::nearbyint(m_picture->height() * f));
    return {inner.left() + (inner.width() - w) / 2, inner.top() + (inner.height() - h) / 2, w, h};
}

void TBildHintWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    // A one-pixel outline extends one pixel past the rectangle's right and bottom, hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect target = PictureRect();
    if (!target.isEmpty()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawPixmap(target, *m_picture);
    }
}

// --- TInfoImage ---------------------------------------------------------------

TInfoImage::TInfoImage(QWidget* parent) : QLabel(parent) {}

void TInfoImage::enterEvent(QEnterEvent* event)
{
    QLabel::enterEvent(event);
    emit OnMouseEnter();
    ShowHintWindow();
}

void TInfoImage::leaveEvent(QEvent* event)
{
    HideHintWindow();
    emit OnMouseLeave();
    QLabel::leaveEvent(event);
}

QRect TInfoImage::ScreenArea() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

// --- TTextInfoImage -----------------------------------------------------------

TTextInfoImage::TTextInfoImage(QWidget* parent) : TInfoImage(parent) {}

TTextInfoImage::~TTextInfoImage()
{
    delete m_hintFenster;
}

void TTextInfoImage::ShowHintWindow()
{
    const QString text = HintText.join(QLatin1Char('\n'));
    if (text.trimmed().isEmpty())
        return;
    if (!m_hintFenster) {
        m_hintFenster = new QLabel;
        MakeHintWindow(m_hintFenster);
        m_hintFenster->setWordWrap(true);
        m_hintFenster->setMargin(3);
        m_hintFenster->setFrameShape(QFrame::Box);
        m_hintFenster->setAutoFillBackground(true);
        m_hintFenster->setPalette(QToolTip::palette());
    }
    m_hintFenster->setText(text);
    const QRect screenArea = ScreenArea();
    const int maxWidth = screenArea.width() / 3;
    // The huge height leaves the width as the one limit, so the text wraps at a third of the
    // screen.
    const QRect textRect = m_hintFenster->fontMetrics().boundingRect(QRect(0, 0, maxWidth, 100000),
                                                                     Qt::TextWordWrap, text);
    const int extra = 2 * (m_hintFenster->margin() + m_hintFenster->frameWidth());
    QRect r(mapToGlobal(QPoint(width(), height())), QSize(textRect.width() + extra, textRect.height() + extra));
    if (r.right() > screenArea.right())
        r.moveLeft(r.left() - (r.right() - screenArea.right()));
    if (r.bottom() > screenArea.bottom())
        r.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 1); // ends where the image begins
    m_hintFenster->setGeometry(r);
    m_hintFenster->show();
}

void TTextInfoImage::HideHintWindow()
{
    if (m_hintFenster)
        m_hintFenster->hide();
}

// --- TGrafikInfoImage ---------------------------------------------------------

TGrafikInfoImage::TGrafikInfoImage(QWidget* parent) : TInfoImage(parent) {}

TGrafikInfoImage::~TGrafikInfoImage()
{
    delete m_hintFenster;
}

void TGrafikInfoImage::ShowHintWindow()
{
    if (HintBild.isNull())
        return;
    // The 2 is the frame: a picture 40 wide gets a window of 42 and is shown unscaled, one 200
    // wide gets the default limit of 70.
    const int w = qMin(HintWindowWidth(), HintBild.width() + 2);
    const int h = qMin(HintWindowHeight(), HintBild.height() + 2);
    if (!m_hintFenster)
        m_hintFenster = new TBildHintWindow;
    // The window keeps this pointer, so HintBild must outlive it; the destructor body deletes the
    // window before the members go.
    m_hintFenster->SetPicture(&HintBild);
    const QRect screenArea = ScreenArea();
    QRect r(mapToGlobal(QPoint(0, height())) + QPoint(0, 2), QSize(w, h));
    if (r.right() > screenArea.right())
        r.moveLeft(r.left() - (r.right() - screenArea.right()));
    // Checked after the right edge, so the left edge wins when both cannot be kept.
    if (r.left() < screenArea.left())
        r.moveLeft(screenArea.left());
    if (r.bottom() > screenArea.bottom())
        r.moveBottom(mapToGlobal(QPoint(0, 0)).y() - 3); // 2 pixels above the image
    m_hintFenster->setGeometry(r);
    m_hintFenster->show();
    m_hintFenster->update();
}

void TGrafikInfoImage::HideHintWindow()
{
    if (m_hintFenster)
        m_hintFenster->hide();
}
