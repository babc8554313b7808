#pragma once
// The arrangement page of the roof-window assistant: the roof face laid flat
// with its laying grid, the reference heights and the placed windows
// (`TAnordnungsbild`, the paint box), and the page around it with the
// distance choices, the grid switch and the position tree
// (`TAnordnungsseite`). The rules are those of TAnordnung; the picture only
// turns mouse positions into model offsets and shows the state.

#include "planner/Fensteranordnung.h"

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class QTreeWidget;
class TFlaeche;
class TRaum;

class TAnordnungsbild : public QWidget {
    Q_OBJECT
public:
    explicit TAnordnungsbild(TAnordnung& modell, QWidget* parent = nullptr);

    TAnordnung& Modell;
    TRaum* Raum = nullptr;
    TFlaeche* AktuelleDachflaeche = nullptr;  // the room's face, in the world
    TFlaeche* GebaeudeDachflaeche = nullptr;  // none: nothing but the caption
    RPunkt Flachlegeversatz;
    int EindeckungIndex = 0; // the grid only for the two tile coverings
    int BedienungIndex = 0;  // 1 "Obenbedienung"

    // The view of the last paint; every mouse handler puts it into the view
    // globals and a guard gives the old ones back.
    struct TAnsicht {
        double DrawFaktor = 0, ZoomFaktor = 1;
        RPunkt Min, Max;
    };
    TAnsicht Anordnungsansicht;
    QPoint LetzteHinweisPosition{-1, -1};
    QPoint Mausdruckpunkt{-1, -1};
    QString Hinweis; // the text the pointer shows

    // The frame's busy flag (the picture's own while it gives none): while
    // it is set, pointer moves, releases and a focus change in the position
    // tree do nothing; a press sets it for its own run.
    bool* Aktualisierung = &m_aktualisierung;

    // After a placement, a finished move or a distance change.
    std::function<void()> Geaendert;
    // A left press on the object while an element or solar button is down;
    // true when the press was taken.
    std::function<bool(TDachFenster*)> Ergaenzen;
    // The pointer over the object in an element or solar mode: 1 the hand,
    // 0 "no", -1 no mode.
    std::function<int(TDachFenster*)> Elementcursor;
    // "Solar" of the context menu on the window; unset, only the item flips.
    std::function<void(TDachFenster&)> Solar;
    // After "Löschen": the light the placed windows give has changed.
    std::function<void()> Geloescht;

    // The screen point of a flat position under the stored view.
    QPoint ZuBildschirm(const RPunkt& p);
    RPunkt ZuModell(const QPoint& p);
    TDachFenster* ObjektBei(const QPoint& p);
    // The context menu of a placed object: "Löschen", for a window also
    // "Solar" and the distances.
    QMenu* BaueKontextmenue(TDachFenster* ziel);

    // The handlers; a drag from the position tree moves and drops alike.
    void MausBewegt(const QPoint& pos);
    void MausGedrueckt(const QPoint& pos, Qt::MouseButton knopf);
    void MausLosgelassen();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool m_aktualisierung = false;
    // The press itself; true when it changed what the article list shows.
    bool drueckeMaus(const QPoint& pos, Qt::MouseButton knopf);
    void zeichne(QPainter& p);
    void zeigeHinweis(const QPoint& pos, const QString& text);
    class Ansichtswache;
};

// A light gauge of the assistant: 0 to 100 per cent.
QProgressBar* Lichtanzeige(QWidget* eltern, const QString& name);

class TAnordnungsseite : public QWidget {
    Q_OBJECT
public:
    explicit TAnordnungsseite(QWidget* parent = nullptr);
    ~TAnordnungsseite() override;

    TAnordnung Modell;
    TAnordnungsbild* PaintBox4 = nullptr;
    QComboBox *HorzAb = nullptr, *VertAb = nullptr;
    QCheckBox *VRFang = nullptr, *MoveOneWindow = nullptr;
    QTreeWidget* Postree = nullptr;
    // "Erreichte Lichtmenge": the placed windows of the room and of the face.
    QProgressBar *Gauge1 = nullptr, *Gauge2 = nullptr;
    // "weiter": the frame connects it to its next-page step.
    QPushButton* BitBtn6 = nullptr;
    // Where the frame puts the room and profile sketches while the page shows.
    QWidget* Skizzen = nullptr;
    // After the position tree's menu deleted (the frame rebuilds the light table).
    std::function<void()> PositionenGeloescht;
    // "Löschen" and "Alle löschen" of the position tree's menu (PopupMenu4).
    void Lschen3Click();
    void Allelschen1Click();
    TOrviaFenster* AktuellesFenster = nullptr;
    // The placed windows while no face is current.
    TCADBase EigeneObjekte;

    // " Zusatzelemente/Solar ": the buttons by their tag (the element kind, 5 solar).
    std::array<QToolButton*, 6> Elementknoepfe{};
    int ZusatzelementKnopf = -1; // the element button that is down
    bool ZusatzelementModus = false, SolarModus = false;
    // A button pressed: the mode it stands for and its hint.
    void GIVClick(int tag);
    // The buttons' states from the catalogue's element articles.
    void AktualisiereElementknoepfe();
    // A click on a window in a mode: the elements of the kind (after the
    // picks) or the solar toggle; true when the click was taken.
    bool ElementKlick(TDachFenster* ziel);
    // 1 when a click on the object would add the element (solar: toggle the
    // collector), 0 when not, -1 outside the modes.
    int ElementCursor(TDachFenster* ziel);
    // The window's item planned with a collector or without; the solar mode ends.
    void SchalteSolar(TDachFenster& fenster);
    // The glazing of the window's catalogue window, which its elements should share.
    static QString Verglasung(const TDachFenster& fenster);

    // The room face made current: laid flat in the system of its building face.
    void SetzeDachflaeche(TRaum* raum, TFlaeche* flaeche, TCADBase* gebaeude);
    // "gewählte Fenster platzieren" for one row: n windows of the size.
    void Platzieren(TOrviaFenster* fenster, int n);
    // The position tree from the model.
    void FuellePostree();
    // The height of a position-tree node: the size's picture and room for its text lines.
    static int Knotenhoehe(const QString& groesse, int zeilen, const QFont& schrift);

private:
    TFlacheFlaechen m_flach;
    QImage m_groessenbild; // the nodes' pictures
    void positionGewaehlt();
    // The gauges, the sketches' place and the position tree's menu; the right-hand column.
    QVBoxLayout* baueLichtUndSkizzen();
};
