#pragma once
// The views bar under the drawing: one page per view kind, each with its
// "Neu" buttons and a row of view buttons. A button paints a live thumbnail
// of its view and shows a larger preview while the mouse is over it; at
// most one button per row is active, and the active button of the current
// page gives the project its active view. In the detail view the bar shows
// the dimension sheets of the face's building instead.

#include <QFrame>
#include <QPointer>

#include <functional>

class QTabWidget;
class TBemassungsseite;
class TProjekt;
class TProjektAnsicht;
struct RPunkt;

// Page indices of the bar (the view kind, then the dimension sheets).
enum { tbFrei = 0, tbDraufsichten, tbVorn, tbHinten, tbLinks, tbRechts, tbSchnitte, tbBemassungen, AnsichtenSeiten };

// What a view button asks of the window that holds its bar: the drawing
// anew (fitted), the detail view anew, the news that a button became active
// or inactive, the drawing surface whose size scales a zoomed view's offset,
// and the window whose activity lets the hover preview show.
struct TAnsichtenWirt {
    std::function<void()> NeuZeichnen;
    std::function<void()> DetailZeichnen;
    std::function<void(bool aktiv)> Gewechselt;
    QPointer<QWidget> Zeichenflaeche;
    QPointer<QWidget> Fenster;

    // A new section through a and b towards the side of richtung: added to
    // the project with its slab, its button made on the sections page of
    // leiste, that page shown and the button active. The button, or none
    // when the bar has no such page.
    class TProjektAnsichtButton* NeuerSchnitt(TProjekt& projekt, QTabWidget* leiste, const RPunkt& a, const RPunkt& b,
                                              const RPunkt& richtung) const;
};

class TProjektAnsichtButton : public QFrame {
    Q_OBJECT
public:
    TProjektAnsichtButton(TAnsichtenWirt wirt, TProjektAnsicht* ansicht, TBemassungsseite* seite, QWidget* parent);
    ~TProjektAnsichtButton() override;

    TProjektAnsicht* FAnsicht = nullptr;
    TBemassungsseite* FSeite = nullptr;
    bool FAktiv = false;
    QWidget* FVorschauFenster = nullptr;

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    void SetAktiv(bool wert);
    // The view was freed: forget it and go after the current event.
    void AnsichtFreigegeben();
    // Paints the view (or the detail face with this sheet) fitted into rect;
    // the view state is the same afterwards.
    void ZeichneAnsicht(class QPainter& painter, const QRect& rect, bool eigeneDarstellung);
    // The thumbnail's rectangle in the button.
    QRect Vorschaurechteck() const;
    void VorschauZeigen();
    void VorschauVerbergen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;
    void enterEvent(class QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Aussehen();
    TAnsichtenWirt m_wirt;
    QString m_caption;
};

// Where the 200 x 150 preview of a button opens: at the button's bottom-left
// corner, kept inside the screen's right edge (never left of its left
// edge), and above the button when it would pass the screen's bottom.
QPoint VorschauPosition(const QRect& buttonGlobal, const QRect& bildschirm, QSize groesse = {200, 150});

// Takes every view button below control off its parent and frees it; true
// when one was removed.
bool EntferneAnsichtButtons(QWidget* control);

// The bar's eight pages, each with its "Neu" button (three section buttons
// on "Schnitte") and a scrolled button panel of the given height; the tab of
// the dimension sheets hidden. The buttons' Tag is the view kind.
QTabWidget* BaueAnsichtenleiste(QWidget* parent, int panelHoehe, const std::function<void(QObject*)>& neu,
                                const std::function<void(QObject*)>& neuerSchnitt);
// The button panel of page index; none when there is none.
QWidget* AnsichtenPanelVon(QTabWidget* leiste, int index);
// A new button behind the last control of the panel (3 pixels apart, 150
// wide), the panel widened to keep 5 pixels behind it; activated on request.
TProjektAnsichtButton* LegeAnsichtButtonAn(QWidget* panel, const TAnsichtenWirt& wirt, TProjektAnsicht* ansicht,
                                           TBemassungsseite* seite, bool aktivieren);
// The first active button of the panel; else its first button, activated;
// none on a panel without buttons.
TProjektAnsichtButton* AktiverAnsichtButton(QWidget* panel);
