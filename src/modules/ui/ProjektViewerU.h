#pragma once
// The window in which a covering module shows its own copy of the project:
// plan and detail view, rotate/zoom/pan, selection by click, hover hints and
// a stack of mouse tools of its own (not the main window's).

#include "cad/cadtypes.h"
#include "foundation/ui/Mausprozeduren.h"

#include <QDialog>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;
class QMenu;
class QScrollBar;
class QTabWidget;
class QVBoxLayout;
class TBemassungsseite;
class TProjektAnsicht;
class TProjektAnsichtButton;
class THilfslinie;
class TPunkt;
class TMassLinie;
class TMassKette;
struct TAnsichtenWirt;
class QToolButton;
class QPainter;
class QHBoxLayout;
class TCADBase;
class TFlaeche;
class TPunkt;
class TZeichenflaeche;

namespace ProjektViewerU {

// One tool: its mouse procedures, cursor, button and the restore steps of
// the fields it borrowed.
class TMouseFunction {
public:
    TMausDownProc MouseDown;
    TMausMoveProc MouseMove;
    TMausUpProc MouseUp;
    TPunktProc PunktProc;
    qint16 Cursor = 1;
    QPointer<QAbstractButton> Button;
    std::vector<std::function<void()>> Werte;

    QAbstractButton* GetSpeedButton() const { return Button.data(); }
};

// The stack; the last entry is the top tool.
class TMouseFunctionList {
public:
    int Count() const { return int(m_items.size()); }
    TMouseFunction* GetTop() const { return m_items.empty() ? nullptr : m_items.back().get(); }
    void Add(std::unique_ptr<TMouseFunction> f) { m_items.push_back(std::move(f)); }
    std::unique_ptr<TMouseFunction> TakeTop();

private:
    std::vector<std::unique_ptr<TMouseFunction>> m_items;
};

} // namespace ProjektViewerU

class TProjektViewer : public QDialog {
    Q_OBJECT
public:
    explicit TProjektViewer(QWidget* parent = nullptr);
    ~TProjektViewer() override;

    QWidget* SymbolPanel = nullptr;
    QWidget* gbAllgemein = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SpeedButton21 = nullptr;
    QToolButton* SpeedButton25 = nullptr;
    QToolButton* SpeedButton19 = nullptr;
    QToolButton* SpeedButton27 = nullptr;
    QToolButton* Draufsicht = nullptr;
    QToolButton* btnCreateAufmass = nullptr;
    QToolButton* ToolButton = nullptr;
    QToolButton* SpeedButton87 = nullptr;
    QScrollBar* HorzScroll = nullptr;
    QScrollBar* VertScroll = nullptr;
    TZeichenflaeche* Image1 = nullptr;

    // Module hooks: double click on the drawing, Esc and other keys, and an
    // overlay painted after the drawing (from the module's state).
    std::function<void()> OnDblClick;
    std::function<void(int& key)> OnKeyDown;
    std::function<void(QPainter& painter)> OnModulUeberlagerung;

    // Adds a module's button to the general group.
    QToolButton* NeuerButton(const QString& hint, int tag);

    int Execute();
    void LayoutSymbolPanel();
    // A state change and an immediate repaint; fit lets the plan fill the surface.
    void Redraw(bool fit);
    void UpdateDetailansichtButton();

    // Tools.
    void PushMouseFunction(QAbstractButton* button, TMausDownProc down, TMausMoveProc move, TMausUpProc up,
                           TPunktProc punkt, qint16 cursor, const std::vector<TGeliehen>& variablen = {});
    void PopMouseFunction();
    void EndAllMouseFunctions();
    const TMausDownProc& GetAktivesMouseDown() const { return m_mouseDown; }
    QAbstractButton* GetAktiverButton() const;
    ProjektViewerU::TMouseFunction* GetTopMouseFunction() const { return m_tools->GetTop(); }
    int ToolCount() const { return m_tools->Count(); }
    void SetToolPunkt(const RPunkt& p);
    const RPunkt& ToolPunkt() const { return m_toolPunkt; }
    TCADBase* PickObject(quint8 mode, int x, int y, bool auchFixiert);
    QRect Zeichenrechteck() const;
    int Cursor() const { return m_cursor; }

    // Handlers of the surface (public for the module and the tests).
    void Image1MouseDown(int button, int shift, int x, int y);
    void Image1MouseMove(int shift, int x, int y);
    void Image1MouseUp(int button, int shift, int x, int y);
    void SpeedButton19Click();
    void SpeedButton21Click();
    void SpeedButton25Click();
    void SpeedButton27Click();
    void SpeedButton87Click();
    void DraufsichtClick();
    void DetailansichtVerlassen();
    // Shows the face alone and laid flat, as the detail-view button does.
    void DetailansichtBeginnen(TFlaeche& flaeche);
    // The overview window of the detail view: the whole project in its rectangle.
    void UebersichtPaint(QPainter& painter, const QRect& rect);
    QWidget* Uebersichtsfenster() const { return m_uebersicht.data(); }
    // After the coordinate dialog of a right-clicked point: the points that
    // lay where it was go along.
    void VerschiebePunkt(TPunkt& punkt, QPoint global);
    void ResetZoom();
    const QRect& ZoomRechteck() const { return m_zoomRect; }

    static QString HoverHint(TCADBase* objekt);

    // --- view pages, section views and printing (ProjektViewerAnsichten.cpp) ---
    QTabWidget* Ansichten = nullptr;
    QMenu* PopupMenu1 = nullptr;
    // A "Neu" button (Tag: the view kind, 7 a dimension sheet).
    void AnsichtNeu(QObject* sender);
    // The button of an existing view or sheet, not activated for a view.
    TProjektAnsichtButton* AnsichtNeu(TProjektAnsicht* ansicht);
    TProjektAnsichtButton* AnsichtNeu(TBemassungsseite* seite);
    void AnsichtenAufbauen();
    TProjektAnsichtButton* GetAktiverAnsichtButton();
    void AnsichtenChange();
    void Ansichtumbenennen1Click();
    void Ansichtlschen1Click();
    void Ansichtdrucken1Click();
    // The section tool of a section button (Tag 0 horizontal, 1 vertical, 2 free).
    void Neueschnittansicht(QObject* sender);
    void SchnittMouseDown(int button, int shift, int x, int y);
    void SchnittMouseMove(int shift, int x, int y);
    void SchnittPunkt(QObject* sender);
    RPunkt Bodenpunkt(int x, int y);
    // The picked first and second section point; none outside the tool.
    const TPunkt* SchnittPunkt1() const { return m_schnitt1.get(); }
    const TPunkt* SchnittPunkt2() const { return m_schnitt2.get(); }
    // A view button became active or inactive: the dimension tools follow.
    void AnsichtAktiviert();
    void AnsichtDeaktiviert();
    // The detail view shows the dimension sheets of the face's building.
    void DetailSeitenZeigen(bool an);

    // --- dimensions and texts (ProjektViewerBemassung.cpp) ---
    QWidget* gbBemassung = nullptr;
    QToolButton* spNeueMasslinie = nullptr;
    QToolButton* spNeueMassKetteWaagerecht = nullptr;
    QToolButton* spNeueMassketteSenkrecht = nullptr;
    QToolButton* spNeueMassketteFrei = nullptr;
    QToolButton* sbNeuenText = nullptr;
    QToolButton* SpeedButton98 = nullptr;
    void spNeueMasslinieClick();
    void spNeueMassKetteWaagerechtClick(QObject* sender);
    void spNeueMassketteFreiClick();
    void sbNeuenTextClick();
    void SpeedButton98Click();
    void MasslinieMouseDown(int button, int shift, int x, int y);
    void MasslinieMouseMove(int shift, int x, int y);
    void MasspunktMouseDown(int button, int shift, int x, int y);
    void MasspunktMouseMove(int shift, int x, int y);
    void MassketteSpeichern(int button, int shift, int x, int y);
    void MassketteMouseMove(int shift, int x, int y);
    void FreieMassketteMouseDown(int button, int shift, int x, int y);
    void FreieMassketteMouseMove(int shift, int x, int y);
    void VerschiebenMouseDown(int button, int shift, int x, int y);
    void VerschiebenMouseMove(int shift, int x, int y);
    void VerschiebenMouseUp(int button, int shift, int x, int y);
    // The chain of the collected points (0 horizontal, 1 vertical, 2 along
    // the picked edge); none with fewer than two distinct points.
    TMassKette* CreateMK(int typ);
    void MassobjektPositionieren(int x, int y);
    TMassLinie* NeueMasslinie() const { return m_masslinie.get(); }
    TMassKette* KetteImBau() const { return m_kette.get(); }
    TCADBase* Punktliste() const { return m_punktliste.get(); }
    TCADBase* GewaehlteKante() const { return m_kante; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zeichne(QPainter& painter, const QRect& rect);
    void ueberlagerung(QPainter& painter);
    void setCursorNr(int nr);
    void installiere(ProjektViewerU::TMouseFunction* f);

    void RotateDown(int button, int shift, int x, int y);
    void RotateMove(int shift, int x, int y);
    void RotateUp(int button, int shift, int x, int y);
    void ZoomRectDown(int button, int shift, int x, int y);
    void ZoomRectMove(int shift, int x, int y);
    void ZoomRectUp(int button, int shift, int x, int y);
    void PanDown(int button, int shift, int x, int y);
    void PanMove(int shift, int x, int y);
    void DetailMouseDown(int button, int shift, int x, int y);
    void DetailMouseMove(int shift, int x, int y);
    void DetailMouseUp(int button, int shift, int x, int y);
    bool detailAn() const;
    void zeigeHint(const QString& alt, int x, int y);

    std::unique_ptr<ProjektViewerU::TMouseFunctionList> m_tools;
    TMausDownProc m_mouseDown;
    TMausMoveProc m_mouseMove;
    TMausUpProc m_mouseUp;
    TPunktProc m_punktProc;
    QPointer<QAbstractButton> m_aktiverButton;
    RPunkt m_toolPunkt{};
    int m_lastX = 0, m_lastY = 0, m_hintX = 0, m_hintY = 0;
    bool m_mausUnten = false, m_mausBewegung = false, m_zeichnet = false, m_anpassen = true;
    QRect m_zoomRect;
    QPoint m_panPos;
    TCADBase* m_letzterPick = nullptr;
    int m_cursor = 1;
    // Restore the display mode of a rotation drag and the detail view's angles.
    std::unique_ptr<ScopedChange<quint8>> m_drehDarstellung;
    struct TWinkel;
    std::unique_ptr<TWinkel> m_detailWinkel;
    QPointer<QWidget> m_uebersicht;
    QHBoxLayout* m_allgemeinLayout = nullptr;
    QPointer<QToolButton> m_letzterModulKnopf;

    void baueAnsichtenleiste(QVBoxLayout* haupt);
    void baueBemassung(QHBoxLayout* panel);
    void bemassungVorschau(QPainter& painter);
    void vorbereiten();
    bool ablegen(TCADBase* objekt);
    RPunkt punktAufAnsicht(int x, int y);
    RPunkt aufAnsicht(const RPunkt& p);
    TCADBase* bemassungUnter(int x, int y);
    TGeliehen ketteFreigeben();
    TCADBase* m_kante = nullptr;
    RPunkt m_kantenEnden[2]{};
    std::unique_ptr<TMassLinie> m_masslinie;
    std::unique_ptr<TCADBase> m_punktliste;
    std::unique_ptr<TMassKette> m_kette;
    TCADBase* m_massobjekt = nullptr;
    QPoint m_letzteMaus;
    TAnsichtenWirt ansichtenWirt();
    void schnittVorschau(QPainter& painter);
    void linie3D(QPainter& painter, const RPunkt& a, const RPunkt& b);
    std::unique_ptr<TPunkt> m_schnitt1, m_schnitt2;
    std::unique_ptr<THilfslinie> m_schnittLinie;
    int m_schnittArt = 0;
    QPoint m_schnittKlick;
    // The preview of the section tool's last stage, painted over the drawing.
    QImage m_schnittBild;
    bool m_schnittZiel = false;
    RPunkt m_schnittZielPunkt{};
};

// The form global of the open module window; empty outside a run.
extern QPointer<TProjektViewer> ProjektViewer;

// A module's window over the current project, modal: einrichten wires the
// module's commands and answers what they need while the window is open.
// The window's detail face lies in the module's own copy, which goes when
// the run ends: the host's detail view comes back afterwards.
void ZeigeModulFenster(const std::function<std::shared_ptr<void>(TProjektViewer& viewer)>& einrichten);
