/*
 * Runs a modal window that shows the current project, passes its mouse input to a stack of tools
 * and can switch to a detail view of one face. ZeigeModulFenster creates the window, lets Execute
 * run it and puts the caller's detail state back. Mouse events from Image1 go to the Detail
 * handlers while detailAn() holds; otherwise modifier-key gestures come first, then the topmost
 * tool. installiere copies that tool's handlers into members, so tools have to change through
 * PushMouseFunction and PopMouseFunction. View angles and the detail object are shared with code
 * outside the window, hence the guards that restore them.
 */
#include "modules/ui/ProjektViewerU.h"
#include "foundation/ui/BaseFormU.h"

#include "app/MassenCursors.h"
#include "app/Uebersichtsfenster.h"
#include "app/Zeichenflaeche.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/Canvas.h"
#include "foundation/Languages.h"
#include "foundation/globals.h"
#include "cad/Hilfsgeometrie.h"
#include "project/Bemassung.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "project/ProjektPaint.h"
#include "project/PunktVerschieben.h"
#include "cad/Schnittobjekte.h"
#include "cad/Modellhilfen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

QPointer<TProjektViewer> ProjektViewer;

namespace {

constexpr double AnpassFaktor = 1.42;


QToolButton* knopf(QWidget* parent, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setCheckable(false);
    b->setAutoRaise(true);
    b->setMinimumSize(32, 32);
    return b;
}

} // namespace

namespace ProjektViewerU {

// Hands the top tool over to the caller, so that PopMouseFunction can still use its button and
// values after it has left the stack. An empty stack gives null.
std::unique_ptr<TMouseFunction> TMouseFunctionList::TakeTop()
{
    if (m_items.empty())
        return nullptr;
    std::unique_ptr<TMouseFunction> top = std::move(m_items.back());
    m_items.pop_back();
    return top;
}

} // namespace ProjektViewerU

// Remembers the three view angles while it exists; SpeedButton87Click holds one for the duration
// of the detail view.
struct TProjektViewer::TWinkel {
    ScopedChange<qint32> alpha{SichtAlpha}, beta{SichtBeta}, gamma{SichtGamma};
};

TProjektViewer::TProjektViewer(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Altdeutsche Schieferdeckung"));
    setModal(true);
    // The user's saved display settings are the drawing's.
    Zeichenart = quint8(UserSettings.Darstellung.Darstellung);
    KantenFarbig = UserSettings.Darstellung.Kantenfarben;
    FlaechenBeschriften = UserSettings.Darstellung.Flaechennummern;
    WaendeZeichnen = UserSettings.Darstellung.Waende;
    DachflaechenZeichnen = UserSettings.Darstellung.Dachflaechen;
    KoordinatenkreuzAnzeigen = UserSettings.Darstellung.Koordinatenkreuz;
    // PushMouseFunction and PopMouseFunction use the stack without a null test, so it has to exist
    // before a button can be clicked.
    m_tools = std::make_unique<ProjektViewerU::TMouseFunctionList>();

    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(0, 0, 0, 0);
    haupt->setSpacing(0);
    SymbolPanel = new QWidget(this);
    SymbolPanel->setFixedHeight(57);
    auto* panelLayout = new QHBoxLayout(SymbolPanel);
    panelLayout->setContentsMargins(3, 2, 3, 2);
    gbAllgemein = new QWidget(SymbolPanel);
    gbAllgemein->setObjectName(QStringLiteral("gbAllgemein"));
    gbAllgemein->setToolTip(Translate(QStringLiteral(" Allgemeine Funktionen ")));
    m_allgemeinLayout = new QHBoxLayout(gbAllgemein);
    m_allgemeinLayout->setContentsMargins(0, 0, 0, 0);
    m_allgemeinLayout->setSpacing(0);
    panelLayout->addWidget(gbAllgemein);
    baueBemassung(panelLayout);
    panelLayout->addStretch(1);

    SpeedButton1 = knopf(gbAllgemein, QStringLiteral("✔"), Translate(QStringLiteral("Änderungen übernehmen")));
    SpeedButton21 = knopf(gbAllgemein, QStringLiteral("⟳"), Translate(QStringLiteral("Ansicht drehen")));
    SpeedButton25 = knopf(gbAllgemein, QStringLiteral("⊕"), Translate(QStringLiteral("Ansicht vergrößern")));
    SpeedButton19 = knopf(gbAllgemein, QStringLiteral("1:1"), Translate(QStringLiteral("Ansicht vergrößern")));
    SpeedButton27 = knopf(gbAllgemein, QStringLiteral("✥"),
                          Translate(QStringLiteral("vergrößerten Ausschnitt verschieben")));
    Draufsicht = knopf(gbAllgemein, QStringLiteral("▭"), Translate(QStringLiteral("Zeigt die Zeichnung in der Draufsicht")));
    Draufsicht->setStatusTip(Translate(QStringLiteral("Draufsicht")));
    btnCreateAufmass = knopf(gbAllgemein, QStringLiteral("Σ"), Translate(QStringLiteral("Schieferaufmaß erzeugen")));
    ToolButton = knopf(gbAllgemein, QStringLiteral("⚙"), Translate(QStringLiteral("Einstellungen")));
    SpeedButton87 = knopf(gbAllgemein, QStringLiteral("◱"),
                          Translate(QStringLiteral("Detailansicht der aktiven  Dachfläche.\r\nDafür darf nur eine "
                                                   "einzige Dachfläche markiert sein!")));
    for (QToolButton* b : {SpeedButton21, SpeedButton25, SpeedButton27, ToolButton, SpeedButton87})
        b->setCheckable(true);
    SpeedButton87->setEnabled(false);
    for (QToolButton* b : {SpeedButton1, SpeedButton21, SpeedButton25, SpeedButton19, SpeedButton27, Draufsicht,
                           btnCreateAufmass, ToolButton, SpeedButton87})
        m_allgemeinLayout->addWidget(b);
    haupt->addWidget(SymbolPanel);
    baueAnsichtenleiste(haupt);

    auto* mitte = new QWidget(this);
    auto* gitter = new QGridLayout(mitte);
    gitter->setContentsMargins(0, 0, 0, 0);
    gitter->setSpacing(0);
    Image1 = new TZeichenflaeche(mitte);
    // Without tracking, moves arrive only with a button held, and the hover hints and the
    // highlighting in PickObject would stop working.
    Image1->setMouseTracking(true);
    Image1->setFocusPolicy(Qt::StrongFocus);
    HorzScroll = new QScrollBar(Qt::Horizontal, mitte);
    VertScroll = new QScrollBar(Qt::Vertical, mitte);
    HorzScroll->setSingleStep(10);
    VertScroll->setSingleStep(10);
    HorzScroll->hide();
    VertScroll->hide();
    gitter->addWidget(Image1, 0, 0);
    gitter->addWidget(VertScroll, 0, 1);
    gitter->addWidget(HorzScroll, 1, 0);
    haupt->addWidget(mitte, 1);

    Image1->OnModellZeichnen = [this](QPainter& p, const QRect& r) {
        zeichne(p, r);
        return true;
    };
    Image1->OnUeberlagerung = [this](QPainter& p) { ueberlagerung(p); };
    Image1->OnMausDown = [this](int b, int s, int x, int y) { Image1MouseDown(b, s, x, y); };
    Image1->OnMausMove = [this](int s, int x, int y) { Image1MouseMove(s, x, y); };
    Image1->OnMausUp = [this](int b, int s, int x, int y) { Image1MouseUp(b, s, x, y); };
    Image1->installEventFilter(this);

    connect(SpeedButton1, &QToolButton::clicked, this, [this] { accept(); });
    connect(SpeedButton21, &QToolButton::clicked, this, [this] { SpeedButton21Click(); });
    connect(SpeedButton25, &QToolButton::clicked, this, [this] { SpeedButton25Click(); });
    connect(SpeedButton19, &QToolButton::clicked, this, [this] { SpeedButton19Click(); });
    connect(SpeedButton27, &QToolButton::clicked, this, [this] { SpeedButton27Click(); });
    connect(Draufsicht, &QToolButton::clicked, this, [this] { DraufsichtClick(); });
    connect(SpeedButton87, &QToolButton::clicked, this, [this] { SpeedButton87Click(); });
    GroesseAufBildschirm(*this, {1200, 800});
}

TProjektViewer::~TProjektViewer()
{
    // Execute hung a function that uses this window on the project, which can live on after the
    // window.
    if (AktuellesProjekt)
        AktuellesProjekt->OnSelect = nullptr;
    // The overview window was given no parent, so it has to be deleted here; if it is already gone
    // the pointer is null and nothing happens.
    delete m_uebersicht.data();
}

bool TProjektViewer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonDblClick && OnDblClick) {
        OnDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QToolButton* TProjektViewer::NeuerButton(const QString& hint, int tag)
{
    auto* b = knopf(gbAllgemein, QString(), hint);
    b->setCheckable(true);
    b->setProperty("Tag", tag);
    // The module's buttons follow its tool button in the order they are added.
    QWidget* vorher = m_letzterModulKnopf ? m_letzterModulKnopf.data() : static_cast<QWidget*>(ToolButton);
    // ToolButton sits at index 7, so the first module button goes to 8, the second to 9, and
    // SpeedButton87 moves on behind them.
    m_allgemeinLayout->insertWidget(m_allgemeinLayout->indexOf(vorher) + 1, b);
    m_letzterModulKnopf = b;
    return b;
}

int TProjektViewer::Execute()
{
    if (AktuellesProjekt)
        AktuellesProjekt->OnSelect = [this](TCADBase*) { UpdateDetailansichtButton(); };
    LayoutSymbolPanel();
    AnsichtenAufbauen();
    setWindowState(windowState() | Qt::WindowMaximized);
    const int ergebnis = exec();
    // The accept button closes without a close event: the detail view ends here too.
    DetailansichtVerlassen();
    return ergebnis;
}

void TProjektViewer::LayoutSymbolPanel()
{
    // The group's layout places the buttons side by side; a hidden one takes no room.
    gbAllgemein->adjustSize();
}

QRect TProjektViewer::Zeichenrechteck() const
{
    return Image1->rect();
}

void TProjektViewer::setCursorNr(int nr)
{
    m_cursor = nr;
    if (HasScreenCursor(nr))
        Image1->setCursor(ScreenCursor(nr));
}

void TProjektViewer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The fit is only requested here; zeichne works out the scale, where the rectangle to be drawn
    // is known.
    m_anpassen = true;
    Image1->Invalidate();
}

void TProjektViewer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_anpassen = true;
    Image1->Invalidate();
}

void TProjektViewer::closeEvent(QCloseEvent* event)
{
    // The tools end first, then the button is unchecked, because SpeedButton87Click reads the
    // state from it. setChecked does not emit clicked, so the handler is called directly.
    if (detailAn() || SpeedButton87->isChecked()) {
        EndAllMouseFunctions();
        SpeedButton87->setChecked(false);
        SpeedButton87Click();
    }
    QDialog::closeEvent(event);
}

void TProjektViewer::keyPressEvent(QKeyEvent* event)
{
    // The window has no keys of its own; a module may take them (Esc ends its tools).
    if (OnKeyDown) {
        // The module gets Escape as 27 and reports a key as used by setting it to 0.
        int key = event->key() == Qt::Key_Escape ? 27 : event->key();
        OnKeyDown(key);
        if (key == 0)
            return;
    }
    // QDialog would close the window on Escape.
    if (event->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(event);
}

// The flag alone is not enough, as SpeedButton87Click also sets it without a detail object.
// Callers rely on this and use GetDetailObjekt without a null test.
bool TProjektViewer::detailAn() const
{
    return DetailansichtAktiv && GetDetailObjekt();
}

// Draws one of three things: the detail face with the module's objects, the active view, or the
// whole project in the free view. The fit request in m_anpassen applies to the last one.
void TProjektViewer::zeichne(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, Qt::white);
    if (!AktuellesProjekt || rect.width() < 1 || rect.height() < 1)
        return;
    TProjekt& projekt = *AktuellesProjekt;
    QPainterCanvas canvas(painter);
    if (detailAn()) {
        GetDetailObjekt()->PaintInRect(rect, canvas, true);
        if (projekt.ModulObjekte)
            projekt.ModulObjekte->PaintInRect(rect, canvas, true);
        return;
    }
    // Objects marked invisible show while L is held.
    const ScopedChange<bool> unsichtbar(UserSettings.ansoDrawInvisible,
                                        UserSettings.ansoDrawInvisible || Image1->TasteGehalten(Qt::Key_L));
    if (TProjektAnsicht* ansicht = projekt.GetAktiveAnsicht()) {
        PaintAnsicht(projekt, *ansicht, rect, canvas, true, AnpassFaktor);
        // Picking and the tools' points use the scale the view was drawn at.
        if (DrawFaktor != ansicht->Massstab)
            projekt.SetAktiveAnsicht(ansicht);
        return;
    }
    if (m_anpassen || DrawFaktor <= 0)
        FitViewScale3D(rect, &projekt, AnpassFaktor);
    // The request is used up here and not in the two branches above, so a resize during the detail
    // view still causes a fit on return to the free view.
    m_anpassen = false;
    projekt.PaintView(rect, canvas, true, true, nullptr);
}

void TProjektViewer::ueberlagerung(QPainter& painter)
{
    schnittVorschau(painter);
    bemassungVorschau(painter);
    if (m_zoomRect.width() > 0 || m_zoomRect.height() > 0) {
        QPen stift(Qt::black, 1, Qt::DotLine);
        painter.setPen(stift);
        painter.setBrush(Qt::NoBrush);
        // A one pixel pen makes drawRect cover one pixel more than the width and height, hence the
        // -1.
        painter.drawRect(m_zoomRect.adjusted(0, 0, -1, -1));
    }
    if (OnModulUeberlagerung)
        OnModulUeberlagerung(painter);
}

void TProjektViewer::Redraw(bool fit)
{
    // repaint draws before it returns, so a Redraw called from within drawing would recurse; it is
    // dropped, along with its fit request.
    if (m_zeichnet)
        return;
    const ScopedChange<bool> zeichnet(m_zeichnet, true);
    if (!AktuellesProjekt)
        return;
    HorzScroll->setVisible(ZoomFaktor > 1.0);
    VertScroll->setVisible(ZoomFaktor > 1.0);
    if (fit)
        m_anpassen = true;
    Image1->Invalidate();
    Image1->repaint();
    UpdateDetailansichtButton();
}

void TProjektViewer::UpdateDetailansichtButton()
{
    SpeedButton87->setEnabled(AktuellesProjekt && IstEinzelflaecheMarkiert(AktuellesProjekt));
}

// --- tools -------------------------------------------------------------------------

void TProjektViewer::installiere(ProjektViewerU::TMouseFunction* f)
{
    // The handlers are copied into members, so the mouse handlers need not look at the stack. Null
    // clears them and brings back cursor 1, the state without a tool.
    m_mouseDown = f ? f->MouseDown : TMausDownProc();
    m_mouseMove = f ? f->MouseMove : TMausMoveProc();
    m_mouseUp = f ? f->MouseUp : TMausUpProc();
    m_punktProc = f ? f->PunktProc : TPunktProc();
    m_aktiverButton = f ? f->Button : nullptr;
    setCursorNr(f ? f->Cursor : 1);
    // Needed after a pop when two stacked tools share a button, as the chains do: the pop has just
    // unchecked it.
    if (f && f->Button)
        f->Button->setChecked(true);
}

// Puts a tool on top of the stack and makes it active; the one below waits and comes back with
// PopMouseFunction. Each entry of variablen is called now and returns the function to run on
// popping.
void TProjektViewer::PushMouseFunction(QAbstractButton* button, TMausDownProc down, TMausMoveProc move,
                                       TMausUpProc up, TPunktProc punkt, qint16 cursor,
                                       const std::vector<TGeliehen>& variablen)
{
    auto f = std::make_unique<ProjektViewerU::TMouseFunction>();
    f->MouseDown = std::move(down);
    f->MouseMove = std::move(move);
    f->MouseUp = std::move(up);
    f->PunktProc = std::move(punkt);
    f->Cursor = cursor;
    f->Button = button;
    for (const TGeliehen& v : variablen)
        f->Werte.push_back(v());
    ProjektViewerU::TMouseFunction* top = f.get();
    m_tools->Add(std::move(f));
    installiere(top);
    setWhatsThis(QString::number(cursor));
}

void TProjektViewer::PopMouseFunction()
{
    if (std::unique_ptr<ProjektViewerU::TMouseFunction> top = m_tools->TakeTop()) {
        if (top->Button)
            top->Button->setChecked(false);
        // These functions run before the tool below is installed, so it finds the borrowed
        // variables in their restored state.
        for (const auto& zurueck : top->Werte)
            zurueck();
    }
    installiere(m_tools->GetTop());
    // Tools select what is under the mouse. In the detail view the face is made the sole selection
    // again when one ends.
    if (detailAn() && AktuellesProjekt) {
        AktuellesProjekt->SetSelected(false);
        GetDetailObjekt()->SetSelected(true);
        Redraw(false);
    }
}

void TProjektViewer::EndAllMouseFunctions()
{
    while (m_tools->Count() > 0)
        PopMouseFunction();
    // This pop matters when the loop did not run: with an empty stack it still installs the state
    // without a tool.
    PopMouseFunction();
    // The release belonging to a press may not arrive any more, and DetailMouseDown ignores
    // presses while this is set.
    m_mausUnten = false;
    Image1->Invalidate();
    Image1->repaint();
}

QAbstractButton* TProjektViewer::GetAktiverButton() const
{
    ProjektViewerU::TMouseFunction* top = m_tools->GetTop();
    return top ? top->Button.data() : nullptr;
}

void TProjektViewer::SetToolPunkt(const RPunkt& p)
{
    m_toolPunkt = p;
    if (m_punktProc)
        m_punktProc(this);
}

// Highlights the object under the mouse and returns it only when it has just become selected. Null
// therefore does not mean that nothing was hit: the same object as last time, one already selected
// or a fixed one without auchFixiert also give null.
TCADBase* TProjektViewer::PickObject(quint8 mode, int x, int y, bool auchFixiert)
{
    if (!AktuellesProjekt)
        return nullptr;
    TCADBase* treffer = AktuellesProjekt->FindAt(mode, Zeichenrechteck(), x, y, nullptr);
    if (treffer == m_letzterPick)
        return nullptr;
    m_letzterPick = treffer;
    if (treffer && !treffer->Selected && (!treffer->IsFixiert() || auchFixiert)) {
        AktuellesProjekt->SetSelected(false);
        treffer->SetSelected(true);
        Redraw(false);
        return treffer;
    }
    if (!treffer) {
        AktuellesProjekt->SetSelected(false);
        Redraw(false);
    }
    return nullptr;
}

// --- view tools ----------------------------------------------------------------------

void TProjektViewer::SpeedButton21Click()
{
    PushMouseFunction(SpeedButton21, Methode(this, &TProjektViewer::RotateDown),
                      Methode(this, &TProjektViewer::RotateMove), Methode(this, &TProjektViewer::RotateUp), {}, 2);
}

void TProjektViewer::SpeedButton25Click()
{
    PushMouseFunction(SpeedButton25, Methode(this, &TProjektViewer::ZoomRectDown),
                      Methode(this, &TProjektViewer::ZoomRectMove), Methode(this, &TProjektViewer::ZoomRectUp), {},
                      3);
}

void TProjektViewer::SpeedButton27Click()
{
    PushMouseFunction(SpeedButton27, Methode(this, &TProjektViewer::PanDown),
                      Methode(this, &TProjektViewer::PanMove), {}, {}, 4);
}

void TProjektViewer::ResetZoom()
{
    ZoomFaktor = 1.0;
    PanOffset = QPoint(0, 0);
    Redraw(true);
}

void TProjektViewer::SpeedButton19Click()
{
    ResetZoom();
    // Back to the whole drawing also ends the pan tool (pushing it again would stack it).
    if (GetAktiverButton() == SpeedButton27)
        PopMouseFunction();
    setCursorNr(1);
}

void TProjektViewer::DraufsichtClick()
{
    SichtAlpha = 0;
    SichtBeta = -90;
    SichtGamma = 0;
    Redraw(true);
}

void TProjektViewer::RotateDown(int, int, int x, int y)
{
    // Also reached through Ctrl without the tool, so the button is checked here and unchecked in
    // RotateUp unless the tool is active.
    SpeedButton21->setChecked(true);
    // Drawing mode 2 applies while the button is held; the guard keeps the earlier mode until
    // RotateUp.
    m_drehDarstellung = std::make_unique<ScopedChange<quint8>>(Zeichenart, quint8(2));
    m_lastX = x;
    m_lastY = y;
    setCursorNr(2);
    Redraw(true);
}

void TProjektViewer::RotateMove(int shift, int x, int y)
{
    if (!(shift & ssLeft))
        return;
    Image1->setToolTip(QString());
    // From -5 a move of 20 pixels down gives 15, which is clamped to 0. SichtGamma has no such
    // limit.
    SichtAlpha = std::clamp(SichtAlpha + (y - m_lastY), -180, 0);
    SichtGamma += x - m_lastX;
    m_lastX = x;
    m_lastY = y;
    Image1->Invalidate();
    Image1->repaint();
}

void TProjektViewer::RotateUp(int, int, int, int)
{
    m_drehDarstellung.reset();
    Redraw(true);
    setCursorNr(1);
    if (GetAktiverButton() != SpeedButton21)
        SpeedButton21->setChecked(false);
}

void TProjektViewer::ZoomRectDown(int, int, int x, int y)
{
    SpeedButton25->setChecked(true);
    setCursorNr(3);
    m_lastX = x;
    m_lastY = y;
    m_zoomRect = QRect();
}

void TProjektViewer::ZoomRectMove(int shift, int x, int y)
{
    if (!(shift & ssLeft))
        return;
    m_zoomRect = MakeNormRect(QPoint(m_lastX, m_lastY), QPoint(x, y));
    Image1->update();
}

void TProjektViewer::ZoomRectUp(int, int shift, int, int)
{
    if (GetAktiverButton() != SpeedButton25 || (shift & ssShift)) {
        setCursorNr(1);
        if (GetAktiverButton() != SpeedButton25)
            SpeedButton25->setChecked(false);
    }
    // A rectangle without width or height (a plain click) is widened like the main window's.
    const QRect client = Zeichenrechteck();
    // At least 5 pixels per side keeps the divisions below away from zero.
    const int cw = std::max(client.width(), 5), ch = std::max(client.height(), 5);
    int l = m_zoomRect.left(), t = m_zoomRect.top();
    int w = std::max(m_zoomRect.width(), 5), h = std::max(m_zoomRect.height(), 5);
    // Without a drag the rectangle has no corner of its own, so the press position is used.
    if (m_zoomRect.isNull()) {
        l = m_lastX;
        t = m_lastY;
    }
    m_zoomRect = QRect();
    // The longer side decides and the other follows the window's proportions. In a window of 800 x
    // 600 a rectangle of 200 x 50 becomes 200 x 150.
    if (w > h)
        h = std::max(int(std::lround(double(w) * ch / cw)), 1);
    else
        w = std::max(int(std::lround(double(h) * cw / ch)), 1);
    const double mx = l + w / 2, my = t + h / 2;
    QPoint zp;
    // PanOffset is the zoomed position of the point in the window's centre. At zoom 4 with offset
    // 800 in a window 800 wide, mx = 400 gives (400 - 400 + 800) / 4 = 200. At zoom 1 the mouse
    // position is taken directly.
    if (ZoomFaktor == 1.0)
        zp = QPoint(int(mx), int(my));
    else
        zp = QPoint(int(std::lround((mx - cw / 2 + PanOffset.x()) / ZoomFaktor)),
                    int(std::lround((my - ch / 2 + PanOffset.y()) / ZoomFaktor)));
    // The factors multiply: at zoom 1 a width of 200 in 800 gives 4, and a further width of 400
    // gives 8. The offset is calculated afterwards because it needs the new factor.
    ZoomFaktor = ZoomFaktor * cw / w;
    PanOffset = QPoint(int(std::lround(zp.x() * ZoomFaktor)), int(std::lround(zp.y() * ZoomFaktor)));
    Redraw(true);
}

void TProjektViewer::PanDown(int, int, int x, int y)
{
    setCursorNr(4);
    m_panPos = QPoint(x, y);
    Redraw(true);
}

void TProjektViewer::PanMove(int shift, int x, int y)
{
    if (!(shift & ssLeft))
        return;
    // Dragging 10 pixels to the right lowers the offset by 10, so the drawing follows the mouse.
    PanOffset += m_panPos - QPoint(x, y);
    m_panPos = QPoint(x, y);
    Redraw(true);
}

// --- mouse -----------------------------------------------------------------------------

void TProjektViewer::Image1MouseDown(int button, int shift, int x, int y)
{
    if (detailAn()) {
        DetailMouseDown(button, shift, x, y);
        return;
    }
    m_mausUnten = true;
    if (!AktuellesProjekt)
        return;
    m_lastX = x;
    m_lastY = y;
    // Ctrl with Alt must be tested before Ctrl alone, which would take the event otherwise. The
    // gestures go ahead of the active tool, so the view can be changed while it runs.
    if ((shift & ssCtrl) && (shift & ssAlt))
        PanDown(button, shift, x, y);
    else if (shift & ssCtrl)
        RotateDown(button, shift, x, y);
    else if (shift & ssShift)
        ZoomRectDown(button, shift, x, y);
    else if (m_mouseDown)
        m_mouseDown(button, shift, x, y);
    else {
        AktuellesProjekt->SetSelected(false);
        TCADBase* treffer = AktuellesProjekt->FindAt(0, Zeichenrechteck(), x, y, nullptr);
        m_letzterPick = treffer;
        if (treffer) {
            SetDetailObjekt(dynamic_cast<TFlaeche*>(treffer));
            if (!dynamic_cast<TTempRaumschnittpunkt*>(treffer)) {
                treffer->SetSelected(!treffer->Selected);
                if (auto* punkt = dynamic_cast<TPunkt*>(treffer); punkt && punkt->Selected && button == mbRight)
                    VerschiebePunkt(*punkt, Image1->mapToGlobal(QPoint(x, y)));
            }
        }
        m_hintX = x;
        m_hintY = y;
        Redraw(true);
    }
}

// alt is the tooltip from before the move. A change of text or position shows the hint again, so
// it travels with the mouse.
void TProjektViewer::zeigeHint(const QString& alt, int x, int y)
{
    if (Image1->toolTip() != alt || x != m_hintX || y != m_hintY) {
        QToolTip::hideText();
        if (!Image1->toolTip().isEmpty())
            QToolTip::showText(Image1->mapToGlobal(QPoint(x, y)), Image1->toolTip(), Image1);
        m_hintX = x;
        m_hintY = y;
    }
}

void TProjektViewer::Image1MouseMove(int shift, int x, int y)
{
    if (detailAn()) {
        DetailMouseMove(shift, x, y);
        return;
    }
    // A move that arrives while the previous one is still being handled is dropped.
    if (!AktuellesProjekt || m_mausBewegung)
        return;
    const ScopedChange<bool> laeuft(m_mausBewegung, true);
    const QString alt = Image1->toolTip();
    if ((shift & ssCtrl) && (shift & ssAlt))
        PanMove(shift, x, y);
    else if (shift & ssCtrl)
        RotateMove(shift, x, y);
    else if (shift & ssShift)
        ZoomRectMove(shift, x, y);
    else if (m_mouseMove)
        m_mouseMove(shift, x, y);
    else
        Image1->setToolTip(HoverHint(AktuellesProjekt->FindAt(0, Zeichenrechteck(), x, y, nullptr)));
    if (shift & (ssShift | ssCtrl | ssAlt))
        Image1->setToolTip(QString());
    zeigeHint(alt, x, y);
}

void TProjektViewer::Image1MouseUp(int button, int shift, int x, int y)
{
    if (detailAn()) {
        DetailMouseUp(button, shift, x, y);
        return;
    }
    m_mausUnten = false;
    if (!AktuellesProjekt)
        return;
    // Panning has nothing to finish, but without this branch the release would count as the end of
    // a rotation.
    if ((shift & ssCtrl) && (shift & ssAlt)) {
    } else if (shift & ssCtrl)
        RotateUp(button, shift, x, y);
    else if (shift & ssShift)
        ZoomRectUp(button, shift, x, y);
    else if (m_mouseUp)
        m_mouseUp(button, shift, x, y);
    // One right click ends one tool, after its own release handler ran. A chain thus goes from
    // collecting points to being placed.
    if (button == mbRight && m_tools->Count() > 0) {
        PopMouseFunction();
        Redraw(true);
    }
}

void TProjektViewer::DetailMouseDown(int button, int shift, int x, int y)
{
    // A second button pressed while one is held is ignored.
    if (m_mausUnten)
        return;
    m_mausUnten = true;
    m_lastX = m_hintX = x;
    m_lastY = m_hintY = y;
    if (button == mbLeft) {
        if ((shift & ssCtrl) && (shift & ssAlt))
            PanDown(button, shift, x, y);
        else if (shift & ssShift)
            ZoomRectDown(button, shift, x, y);
        else if (m_mouseDown)
            m_mouseDown(button, shift, x, y);
    } else if (button == mbRight) {
        // The tool ends on the press already, in contrast to the plan, where it ends on the
        // release.
        PopMouseFunction();
    }
}

void TProjektViewer::DetailMouseMove(int shift, int x, int y)
{
    if (m_mausBewegung)
        return;
    const ScopedChange<bool> laeuft(m_mausBewegung, true);
    const QString alt = Image1->toolTip();
    // The gestures are compared by equality, so a further modifier key rules them out; the right
    // button is masked and does not matter.
    const int ohneRechts = shift & ~ssRight;
    if (ohneRechts == (ssLeft | ssCtrl | ssAlt))
        PanMove(shift, x, y);
    else if (ohneRechts == (ssLeft | ssShift))
        ZoomRectMove(shift, x, y);
    else if (m_mouseMove)
        m_mouseMove(shift, x, y);
    else if (!m_mausUnten) {
        TCADBase* treffer = GetDetailObjekt()->FindAt(0, Zeichenrechteck(), x, y, nullptr);
        QString text;
        if (treffer)
            treffer->GetHint(text, 0, false);
        Image1->setToolTip(text);
    }
    if (!m_mausUnten)
        zeigeHint(alt, x, y);
}

void TProjektViewer::DetailMouseUp(int button, int shift, int x, int y)
{
    // A release without a noted press is ignored, for instance after EndAllMouseFunctions cleared
    // the flag.
    if (!m_mausUnten)
        return;
    m_mausUnten = false;
    if ((shift & ssCtrl) && (shift & ssAlt)) {
    } else if (shift & ssShift)
        ZoomRectUp(button, shift, x, y);
    else if (m_mouseUp)
        m_mouseUp(button, shift, x, y);
    else if (button == mbRight && m_tools->Count() > 0)
        PopMouseFunction();
}

// --- detail view ---------------------------------------------------------------------

void TProjektViewer::SpeedButton87Click()
{
    // The button's checked state decides between entering and leaving, so code that calls this
    // directly has to set it beforehand.
    const bool an = SpeedButton87->isChecked();
    DetailansichtAktiv = an;
    if (!GetDetailObjekt()) {
        m_detailWinkel.reset();
        return;
    }
    if (an) {
        delete m_uebersicht.data();
        // Closing it leaves the detail view.
        QPointer<TProjektViewer> viewer(this);
        // Both functions check the pointer because the overview window may call them after the
        // viewer is gone.
        auto* fenster = new TUebersichtsfenster(
            QStringLiteral("Uebersichtsfenster"), [viewer](QPainter& p, const QRect& r) {
                if (viewer)
                    viewer->UebersichtPaint(p, r);
            },
            [viewer] {
                if (viewer)
                    viewer->DetailansichtVerlassen();
            });
        m_uebersicht = fenster;
        // Beside the view pages, above the drawing: never over the face
        // and the handles of its corners.
        fenster->AnEckeVon(Ansichten);
        // Must come before DraufsichtClick, which overwrites the angles the guard has to remember.
        m_detailWinkel = std::make_unique<TWinkel>();
        DraufsichtClick();
    } else {
        // If deleting calls back into DetailansichtVerlassen, that returns at once, as the button
        // is already unchecked.
        delete m_uebersicht.data();
        // The guard gives the angles of the plan back.
        m_detailWinkel.reset();
    }
    DetailSeitenZeigen(an);
    gbBemassung->setEnabled(an);
    Redraw(false);
}

void TProjektViewer::UebersichtPaint(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, Qt::white);
    if (!AktuellesProjekt)
        return;
    TProjekt& projekt = *AktuellesProjekt;
    {
        // The whole project outside the detail view; the drawing's own scale stays.
        const ViewStateGuard zustand;
        const ScopedChange<bool> hilfspunkte(HilfspunkteAnzeigen, false), kreuz(KoordinatenkreuzAnzeigen, false);
        DetailansichtAktiv = false;
        ZoomFaktor = 1;
        PanOffset = QPoint(0, 0);
        FitViewScale3D(rect, &projekt, AnpassFaktor);
        // Drawn into an image with its origin at (0, 0) and then placed at the corner of rect,
        // which may lie elsewhere.
        QImage bild(rect.size(), QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            // The inner block ends this painter before the image is used as a source.
            QPainter p(&bild);
            QPainterCanvas canvas(p);
            // RotateMove keeps SichtAlpha between -180 and 0, so -999 matches no angle it sets. It
            // is set again after painting, so that the drawing does not take over what was
            // computed for the overview.
            projekt.CacheAlpha = -999;
            projekt.PaintView(QRect(QPoint(0, 0), rect.size()), canvas, true, true, nullptr);
        }
        painter.drawImage(rect.topLeft(), bild);
    }
    projekt.CacheAlpha = -999;
}

void TProjektViewer::VerschiebePunkt(TPunkt& punkt, QPoint global)
{
    // Kept because EditKoordinaten changes the point itself; the points that shared the old
    // position are then moved along. An unchanged position skips this.
    const RPunkt alt = punkt.GetPosition();
    punkt.EditKoordinaten(global.x(), global.y());
    if (!punkt.IsAt(alt) && AktuellesProjekt)
        VerschiebeGleichePunkte(*AktuellesProjekt, &punkt, alt, punkt.GetPosition());
}

void TProjektViewer::DetailansichtBeginnen(TFlaeche& flaeche)
{
    if (!AktuellesProjekt)
        return;
    AktuellesProjekt->SetSelected(false);
    flaeche.SetSelected(true);
    SetDetailObjekt(&flaeche);
    UpdateDetailansichtButton();
    // The detail object and the checked state must be set before SpeedButton87Click reads them.
    SpeedButton87->setChecked(true);
    SpeedButton87Click();
}

void TProjektViewer::DetailansichtVerlassen()
{
    // Execute calls this even if the detail view has already ended, for example through
    // closeEvent.
    if (!SpeedButton87->isChecked())
        return;
    EndAllMouseFunctions();
    SpeedButton87->setChecked(false);
    SpeedButton87Click();
}

// --- hints ------------------------------------------------------------------------------

QString TProjektViewer::HoverHint(TCADBase* objekt)
{
    // German number format: a length of 3.5 is shown as 3,500.
    const QLocale de(QLocale::German, QLocale::Germany);
    auto zahl = [&de](double v) { return de.toString(v, 'f', 3); };
    auto allgemein = [&de](double v) { return de.toString(v, 'g', 15); };
    if (!objekt)
        return {};
    if (auto* k = dynamic_cast<TKante*>(objekt)) {
        const QString name = k->StartPunkt ? UmlauteZeigen(GetKantentypName(k->StartPunkt->GetKantentyp())) : QString();
        return QStringLiteral("%1 (%2 m)").arg(name, zahl(k->Laenge()));
    }
    if (auto* p = dynamic_cast<TPunkt*>(objekt)) {
        // A point that belongs to a face is described by the edge from it to the next point: (0,
        // 0, 0) and (3, 4, 0) give 5,000m. Otherwise the hint shows its coordinates.
        if (AktuellesProjekt)
            if (auto* f = dynamic_cast<TFlaeche*>(AktuellesProjekt->FindParent(p))) {
                TCADBase* next = f->GetNext(p);
                auto* q = dynamic_cast<TPunkt*>(next);
                const double d = q ? std::sqrt(std::pow(q->X - p->X, 2) + std::pow(q->Y - p->Y, 2) +
                                               std::pow(q->Z - p->Z, 2))
                                   : 0.0;
                return QStringLiteral("%1, %2m").arg(UmlauteZeigen(GetKantentypName(f->GetKantentypAb(p))), zahl(d));
            }
        return QStringLiteral("Punkt X=") + allgemein(p->X) + QStringLiteral(" Y=") + allgemein(p->Y) +
               QStringLiteral(" Z=") + allgemein(p->Z);
    }
    if (auto* f = dynamic_cast<TFlaeche*>(objekt)) {
        QString name;
        f->GetFlaechenTypName(name);
        return (name + QStringLiteral("\rDoppelklick, um die Einstellungen\rfür diese Fläche festzulegen")).left(255);
    }
    return {};
}

// Runs the module window for a caller and puts the detail state back afterwards. einrichten fits
// the window out and returns an object that is kept until the window has closed.
void ZeigeModulFenster(const std::function<std::shared_ptr<void>(TProjektViewer& viewer)>& einrichten)
{
    TCADBase* altesDetail = GetDetailObjekt();
    const ScopedChange<bool> detailAn(DetailansichtAktiv);
    // The detail face belongs to the caller's project, the window shows a
    // copy of its own: opened from a detail view, it shows the copy's same
    // face in its own detail view, else the plan.
    auto* hauptFlaeche = DetailansichtAktiv ? dynamic_cast<TFlaeche*>(altesDetail) : nullptr;
    TFlaeche* startFlaeche = hauptFlaeche && AktuellesProjekt ? GleicheFlaeche(*AktuellesProjekt, *hauptFlaeche) : nullptr;
    // The window starts without a detail view, and its drawing and clicks must not meet the
    // caller's face.
    DetailansichtAktiv = false;
    SetDetailObjekt(nullptr);
    auto* viewer = new TProjektViewer(QApplication::activeWindow());
    ProjektViewer = viewer;
    {
        std::shared_ptr<void> befehle = einrichten(*viewer);
        // Runs when exec processes its events, hence after Execute has built up the window.
        if (startFlaeche)
            QTimer::singleShot(0, viewer, [viewer, startFlaeche] { viewer->DetailansichtBeginnen(*startFlaeche); });
        viewer->Execute();
        // The callbacks may refer to what befehle holds, so they are removed before it goes at the
        // end of the block.
        viewer->OnModulUeberlagerung = nullptr;
        viewer->OnKeyDown = nullptr;
        viewer->OnDblClick = nullptr;
    }
    delete viewer;
    // Clicks in the window may have changed the detail object, so the caller's is put back last;
    // detailAn restores the flag on return.
    SetDetailObjekt(altesDetail);
}
