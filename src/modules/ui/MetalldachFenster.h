#pragma once
// The metal module's seam-layout commands in the module window: define a
// field (face, range start, range end, reference edge, then the editor),
// edit or delete fields, the panel count on double click, Esc.

#include "cad/DetailFaceFrame.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QPainter;
class QToolButton;
class TFlaeche;
class TKante;
class TPunkt;
class TProjektViewer;
class TScharenFeld;
class TSchareneinteilungEditorForm;

// Where the module window shows the model: in plan the projection of its
// drawing area, in the detail view the face laid flat in the rectangle it
// was fitted to (as the face draws itself).
class TSchirmlage {
public:
    explicit TSchirmlage(const TProjektViewer& viewer);
    QPoint operator()(TPunkt& p) const;
    // The face shown laid flat; none in plan.
    TFlaeche* Detail() const { return m_detail; }
    // The screen position lies inside the face's outline as it is shown.
    bool InFlaeche(TFlaeche& flaeche, int x, int y) const;

private:
    QRect m_rect;
    TFlaeche* m_detail = nullptr;
    std::optional<DetailFaceFrame> m_rahmen;
};

class TDummyClass {
public:
    explicit TDummyClass(TProjektViewer& viewer);
    ~TDummyClass();

    TProjektViewer& Viewer;
    TFlaeche* Flaeche = nullptr;
    TPunkt* Bereichsanfang = nullptr;
    TPunkt* Bereichsende = nullptr;
    TKante* Bezugskante = nullptr;
    TScharenFeld* AktivesScharenfeld = nullptr;
    int HintX = 0, HintY = 0;
    QToolButton* BearbeitenButton = nullptr;
    QToolButton* LoeschenButton = nullptr;
    // Opens the editor for a field; the default creates a fresh editor,
    // shows it and frees it. Tests replace it.
    std::function<bool(TScharenFeld& feld)> Editieren;
    // The message of the double click; tests replace it.
    std::function<void(const QString& text)> Meldung;

    void SchareneinteilungClick();
    void ScharenbereichBearbeitenClick(QToolButton* button);
    void SchareneinteilungMouseDown(int button, int shift, int x, int y);
    void SchareneinteilungMouseMove(int shift, int x, int y);
    void SchareneinteilungMouseUp(int button, int shift, int x, int y);
    void ScharenbereichMouseDown(int button, int shift, int x, int y);
    void ScharenbereichMouseMove(int shift, int x, int y);
    void ScharenbereichMouseUp(int button, int shift, int x, int y);
    void ScharenfeldDblClick(QPoint position);
    void SchareneinteilungKeyDown(int& key);
    void SchareneinteilungPaint(QPainter& painter);

    TPunkt* NaechsterEckpunkt(TFlaeche& flaeche, int x, int y) const;
    // A new edge from the nearest corner to the following one, or none.
    std::unique_ptr<TKante> NaechsteKante(TFlaeche& flaeche, int x, int y) const;
    // The state of the define tool: 1 to 4.
    int Zustand() const;

private:
    void zustandLeeren();
    // The face and the seam field under the mouse, as the window shows them.
    TFlaeche* flaecheUnter(const TSchirmlage& schirm, int x, int y) const;
    TScharenFeld* feldUnter(const TSchirmlage& schirm, TFlaeche& flaeche, int x, int y) const;
    void hinweisZeigen(const QString& alt, int x, int y);
    TPunkt* m_hervorgehoben = nullptr;
    // The projection of a point beside the face's plane, in screen pixels.
    bool m_projektionZeigen = false;
    QPoint m_projektionVon, m_projektionNach;
    // The edge a click would take in the detail view.
    bool m_kanteZeigen = false;
    QPoint m_kanteVon, m_kanteNach;
    std::unique_ptr<TKante> m_tempKante;
};

// Sets up the module window on the current project and shows it; returns
// when it closes.
void ZeigeMetalldachFenster();
// The buttons and handlers of the metal module on a created window; the
// caller keeps the returned commands as long as the window.
std::unique_ptr<TDummyClass> RichteMetalldachFensterEin(TProjektViewer& viewer);
