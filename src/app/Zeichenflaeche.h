#pragma once
// The drawing area of the main window: the project is painted into a cached
// image only when something invalidated it; rubber band, focus and zoom
// rectangles and the snap circle are overlays drawn from state on top of it,
// so hovering and animation never paint the model again.

#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QWidget>
#include <functional>

class QPainter;
class QTimer;
class TCADBase;
class TPunkt;

// Mouse buttons and shift bits as the handlers read them.
enum TMausTaste { mbLeft = 0, mbRight = 1, mbMiddle = 2 };
enum : int { ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32 };
int ShiftStateVon(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
int MausTasteVon(Qt::MouseButton button);

// The rectangle between two points in any order; right and bottom lie
// outside, as in the drawing code (width = right - left).
QRect MakeNormRect(QPoint p1, QPoint p2);

class TZeichenflaeche : public QWidget {
    Q_OBJECT
public:
    explicit TZeichenflaeche(QWidget* parent = nullptr);

    // Paints the model into the cache; false leaves the cache invalid (drawn white).
    std::function<bool(QPainter& painter, const QRect& rect)> OnModellZeichnen;
    // Draws the overlays from state, after the cached picture.
    std::function<void(QPainter& painter)> OnUeberlagerung;
    std::function<void(int button, int shift, int x, int y)> OnMausDown;
    std::function<void(int shift, int x, int y)> OnMausMove;
    std::function<void(int button, int shift, int x, int y)> OnMausUp;
    std::function<void(int delta, QPoint position)> OnMausrad;
    // A key was released (Qt key code), after the held set was updated.
    std::function<void(int key)> OnTasteLos;

    // The model is painted anew at the next paint.
    void Invalidate();
    bool CacheGueltig() const { return m_gueltig; }
    const QImage& Cache() const { return m_bild; }
    // How often the model was painted into the cache.
    int ModellZeichnungen() const { return m_modellZeichnungen; }
    // The letter keys held now (Qt key codes).
    bool TasteGehalten(int key) const { return m_tasten.contains(key); }
    void SetTasteGehalten(int key, bool held);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QImage m_bild;
    bool m_gueltig = false;
    int m_modellZeichnungen = 0;
    QSet<int> m_tasten;
};

// The snap circle: grows from r = max(Fangbereich, 4) to 4r within 350 ms on
// a 15 ms timer, drawn as an overlay; the clock can be replaced in tests.
class TFangKreis : public QObject {
    Q_OBJECT
public:
    explicit TFangKreis(QWidget* flaeche);
    ~TFangKreis() override;

    // Milliseconds since some start; the steady clock unless replaced.
    std::function<qint64()> Uhr;

    void SetPunkt(TCADBase* objekt, const QRect& rect, QPoint maus);
    void Stop();
    // Stops and lets go of the point (its project is being replaced).
    void Vergessen();
    void Timer();
    // The overlay: the circle while it is on the screen.
    void Zeichnen(QPainter& painter) const;

    bool Laeuft() const;
    bool Gezeichnet() const { return m_gezeichnet; }
    int Radius() const { return m_radius; }
    QPoint Position() const { return {m_x, m_y}; }
    // The screen area the circle may cover.
    QRect Hintergrundrechteck() const;
    TCADBase* Punkt() const { return m_punkt; }

private:
    QWidget* m_flaeche;
    QTimer* m_timer;
    int m_x = 0, m_y = 0;
    qint64 m_start = 0;
    int m_minRadius = 4, m_maxRadius = 16, m_radius = 0;
    bool m_gezeichnet = false;
    TCADBase* m_punkt = nullptr;
};

// The figure of the crosshair cursor: 32 x 32, true = black pixel (cleared
// in both masks); the square's half size is Fangbereich clamped to 0 .. 15.
QImage FadenkreuzFigur(int fangbereich);
// The crosshair cursor of that figure: black figure, the rest transparent,
// hot spot (16, 16).
QCursor FadenkreuzCursor(int fangbereich);

// The model point under the mouse, placed by every hover in the drawing.
extern TPunkt* Mauspunkt;

// The view angles remembered once for the roof-input preview; the flag
// reset lets the next call remember again.
struct TAnsichtWinkel {
    qint32 Alpha = 0, Beta = -90, Gamma = 0;
    bool Gemerkt = false;
};
extern TAnsichtWinkel GemerkteAnsichtWinkel;
void SaveAnsichtWinkel();
// The dormer placement's live check always runs.
inline bool IsGaubenLiveAktiv() { return true; }

