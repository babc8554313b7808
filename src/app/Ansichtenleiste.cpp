/*
 * Provides the tabbed bar of view buttons: each button paints a live thumbnail of a project view
 * or of a dimension sheet and makes it the current one when clicked. The buttons reach the main
 * window only through the callbacks and pointers in TAnsichtenWirt, which TMassen fills in. A new
 * view enters the project's list first and gets its button afterwards; activating the button then
 * switches off its siblings, tells the project or the building, and redraws. View and button point
 * at each other, so whichever goes first has to cut the link. The last part is a three-click mouse
 * tool that creates section views.
 */
#include "app/Ansichtenleiste.h"

#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "cad/cadtypes.h"
#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "cad/Hilfsgeometrie.h"
#include "app/Zeichenflaeche.h"
#include "project/Bemassungsseiten.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"
#include "project/ProjektPaint.h"

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

constexpr double VorschauFaktor = 1.42;
constexpr int ButtonBreite = 150;

// The building of the detail face, when it is one.
TDach* DetailGebaeude()
{
    // Returns null without a detail object, without a project, or when the parent found is not a
    // TDach; callers have to test for it.
    TCADBase* detail = GetDetailObjekt();
    if (!detail || !AktuellesProjekt)
        return nullptr;
    return dynamic_cast<TDach*>(AktuellesProjekt->FindParent(detail));
}

// The enlarged preview shown beside a button. It has no picture of its own but lets the button
// paint into it, in the view's own display mode. The button is its parent, so the raw pointer
// stays valid as long as the window exists.
class TVorschauFenster : public QWidget {
public:
    explicit TVorschauFenster(TProjektAnsichtButton* button)
        : QWidget(button, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_button(button)
    {
        // The popup must not take activation from the main window, because enterEvent shows
        // previews only while that window is the active one.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setObjectName(QStringLiteral("Vorschaufenster"));
        resize(200, 150);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        m_button->ZeichneAnsicht(p, rect(), true);
    }

private:
    TProjektAnsichtButton* m_button;
};

} // namespace

// --- the button -------------------------------------------------------------------------

TProjektAnsichtButton::TProjektAnsichtButton(TAnsichtenWirt wirt, TProjektAnsicht* ansicht, TBemassungsseite* seite,
                                             QWidget* parent)
    : QFrame(parent), FAnsicht(ansicht), FSeite(seite), m_wirt(std::move(wirt))
{
    setObjectName(QStringLiteral("TProjektAnsichtButton"));
    setAutoFillBackground(true);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    // A view takes precedence over a sheet; with neither, the caption stays empty.
    if (FAnsicht) {
        m_caption = FAnsicht->Name;
        // The view may outlive the button, so the callback holds a guarded pointer and does
        // nothing once the button is gone. A view has a single such callback: a second button for
        // the same view would replace the first one's.
        QPointer<TProjektAnsichtButton> selbst(this);
        FAnsicht->OnButtonLoesen = [selbst](TProjektAnsicht*) {
            if (selbst)
                selbst->AnsichtFreigegeben();
        };
    } else if (FSeite) {
        m_caption = FSeite->Name;
    }
    setToolTip(m_caption);
    Aussehen();
}

TProjektAnsichtButton::~TProjektAnsichtButton()
{
    // A live view still points here; a freed one has told the button before.
    if (FAnsicht)
        FAnsicht->OnButtonLoesen = nullptr;
    // The popup is also a child of the button; deleting it here takes it off the child list, so Qt
    // does not delete it a second time.
    delete FVorschauFenster;
}

// Changes the button alone; the name in the view or sheet is set separately, as
// Ansichtumbenennen1Click does.
void TProjektAnsichtButton::SetCaption(const QString& caption)
{
    m_caption = caption;
    setToolTip(caption);
    update();
}

void TProjektAnsichtButton::Aussehen()
{
    QPalette pal = palette();
    // Colours come from the application palette, because the button's own palette already holds
    // the colours of the previous state.
    const QPalette app = QApplication::palette();
    pal.setColor(QPalette::Window, FAktiv ? app.color(QPalette::Highlight) : app.color(QPalette::Button));
    pal.setColor(QPalette::WindowText, FAktiv ? app.color(QPalette::HighlightedText) : app.color(QPalette::WindowText));
    setPalette(pal);
    setFrameShadow(FAktiv ? QFrame::Sunken : QFrame::Raised);
}

// Switches the button and carries the change to the project. Order matters: first the button's own
// state, then the siblings, then the project or building with the redraw, and the host's notice
// last.
void TProjektAnsichtButton::SetAktiv(bool wert)
{
    // Repeated calls with the same value end here, without redrawing or notifying.
    if (FAktiv == wert)
        return;
    FAktiv = wert;
    Aussehen();
    update();
    // At most one button per panel stays active. This has to run before the project is told below:
    // each sibling's SetAktiv(false) sets the active view to null and would otherwise wipe out the
    // new one.
    if (wert && parentWidget())
        for (auto* b : parentWidget()->findChildren<TProjektAnsichtButton*>(Qt::FindDirectChildrenOnly))
            if (b != this && b->FAktiv)
                b->SetAktiv(false);
    if (!AktuellesProjekt)
        return;
    // The callbacks run foreign code that may delete this button, so it is checked again before
    // m_wirt is used for the last notice.
    QPointer<TProjektAnsichtButton> selbst(this);
    if (!wert) {
        AktuellesProjekt->SetAktiveAnsicht(nullptr);
        if (m_wirt.NeuZeichnen)
            m_wirt.NeuZeichnen();
    } else if (DetailansichtAktiv) {
        // In the detail view the buttons stand for sheets, so the choice goes to the building and
        // the project's active view is left alone.
        if (TDach* dach = DetailGebaeude())
            if (TBemassungsseiten* seiten = dach->GetBemassungsseiten())
                seiten->SetAktuelleSeite(FSeite);
        if (m_wirt.DetailZeichnen)
            m_wirt.DetailZeichnen();
    } else {
        AktuellesProjekt->SetAktiveAnsicht(FAnsicht);
        if (m_wirt.NeuZeichnen)
            m_wirt.NeuZeichnen();
    }
    if (selbst && m_wirt.Gewechselt)
        m_wirt.Gewechselt(wert);
}

// Runs when the view releases its button, so the view itself is no longer touched. FAktiv is
// cleared directly, since SetAktiv would redraw and call the host. Without a parent the button
// drops out of panel searches at once, while deleteLater leaves the object alive for code still
// running in it.
void TProjektAnsichtButton::AnsichtFreigegeben()
{
    FAnsicht = nullptr;
    FAktiv = false;
    hide();
    setParent(nullptr);
    deleteLater();
}

// The picture area inside the frame, slightly higher than wide. For a button 62 high with a frame
// of 2, h is 58 + 4 = 62 and the corners (2,2) and (57,59) give 56 x 58 pixels, as QRect counts
// both corners in.
QRect TProjektAnsichtButton::Vorschaurechteck() const
{
    const int h = contentsRect().height() + 2 * frameWidth();
    return QRect(QPoint(2, 2), QPoint(h - 4 - 1, h - 2 - 1));
}

// Paints the button's view or sheet into the rectangle, for the thumbnail as well as for the
// popup. Painting needs temporary changes to shared objects, so everything altered here is put
// back before returning. With eigeneDarstellung false, a view is drawn in display mode 4 instead
// of its own.
void TProjektAnsichtButton::ZeichneAnsicht(QPainter& painter, const QRect& rect, bool eigeneDarstellung)
{
    if (!AktuellesProjekt || rect.width() < 2 || rect.height() < 2)
        return;
    // Angles, extent, scale, zoom, pan, display mode and the detail frame.
    const ViewStateGuard zustand;
    QPainterCanvas canvas(painter);
    painter.save();
    painter.setClipRect(rect);
    if (DetailansichtAktiv) {
        if (TCADBase* detail = GetDetailObjekt()) {
            TBemassungsseiten* seiten = nullptr;
            if (TDach* dach = DetailGebaeude())
                seiten = dach->GetBemassungsseiten();
            // The building has just one current sheet, so this button's sheet is set for the
            // painting and the former one put back afterwards.
            TBemassungsseite* vorher = seiten ? seiten->AktuelleSeite : nullptr;
            if (seiten && FSeite)
                seiten->SetAktuelleSeite(FSeite);
            detail->PaintInRect(rect, canvas, true);
            if (seiten)
                seiten->SetAktuelleSeite(vorher);
        }
    } else if (FAnsicht) {
        TProjektAnsicht& a = *FAnsicht;
        const quint8 darstellung = a.Darstellung;
        const QPoint offset = a.Offset;
        const double massstab = a.Massstab;
        // Read before the first change, so that a modification the user really made is not cleared
        // at the end.
        const bool geaendert = a.IsModified();
        if (!eigeneDarstellung)
            a.Darstellung = 4;
        const QWidget* flaeche = m_wirt.Zeichenflaeche.data();
        // The offset is in pixels of the drawing surface and has to shrink with the picture: 200
        // on a surface 1000 wide becomes 200 * 56 / 1000 = 11.2, rounded to 11. The size test
        // prevents a division by zero.
        if (a.Zoom > 1 && flaeche && flaeche->width() > 0 && flaeche->height() > 0)
            // The same part of the project, at the thumbnail's size.
            a.Offset = QPoint(int(std::nearbyint(offset.x() * double(rect.width()) / flaeche->width())),
                              int(std::nearbyint(offset.y() * double(rect.height()) / flaeche->height())));
        // Catching here also makes sure that the fields below are restored and that
        // painter.restore() matches save().
        try {
            PaintAnsicht(*AktuellesProjekt, a, rect, canvas, true, VorschauFaktor);
        } catch (...) {
            // A thumbnail that cannot be painted stays empty.
        }
        // Written back before the modified mark is reset, so that a mark set by these assignments
        // goes too.
        a.Darstellung = darstellung;
        a.Offset = offset;
        a.Massstab = massstab;
        // Looking at a view is no change of it.
        if (!geaendert)
            a.ResetModified();
    }
    painter.restore();
}

void TProjektAnsichtButton::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect bild = Vorschaurechteck();
    p.fillRect(bild, Qt::white);
    ZeichneAnsicht(p, bild, false);
    p.setPen(palette().color(QPalette::WindowText));
    // The caption takes the rest of the button: with 150 pixels of width and a picture ending at
    // 57 it starts at 61 and is 85 wide.
    const QRect text(bild.right() + 4, 2, width() - bild.right() - 8, height() - 4);
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_caption);
}

// A left click toggles, so clicking the active button switches its view off.
void TProjektAnsichtButton::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        SetAktiv(!FAktiv);
}

// Places the popup under the button, shifted left at the screen's right edge and moved above the
// button at the lower edge. QRect's right() and bottom() are the last pixels inside, hence the +
// 1. On a 1920 x 1080 screen, a 200 x 150 popup for a button at (1850, 1000), 62 high, goes to x =
// 1920 - 200 = 1720 and, as 1062 + 150 exceeds 1080, to y = 1000 - 150 = 850.
QPoint VorschauPosition(const QRect& buttonGlobal, const QRect& bildschirm, QSize groesse)
{
    int x = buttonGlobal.left();
    int y = buttonGlobal.bottom() + 1;
    if (x + groesse.width() > bildschirm.right() + 1)
        x = bildschirm.right() + 1 - groesse.width();
    // Applied after the right edge, so a popup wider than the screen keeps its left side visible.
    x = std::max(x, bildschirm.left());
    if (y + groesse.height() > bildschirm.bottom() + 1)
        y = buttonGlobal.top() - groesse.height();
    return {x, y};
}

void TProjektAnsichtButton::VorschauZeigen()
{
    // Outside the detail view a button without a view has nothing to preview.
    if (!DetailansichtAktiv && !FAnsicht)
        return;
    // Created on first use and then only hidden and shown again.
    if (!FVorschauFenster)
        FVorschauFenster = new TVorschauFenster(this);
    const QRect global(mapToGlobal(QPoint(0, 0)), size());
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect bildschirm = screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
    FVorschauFenster->move(VorschauPosition(global, bildschirm, FVorschauFenster->size()));
    FVorschauFenster->show();
    // show() does nothing to a window that is already visible, so a fresh painting is requested
    // explicitly.
    FVorschauFenster->update();
    update();
}

void TProjektAnsichtButton::VorschauVerbergen()
{
    if (FVorschauFenster)
        FVorschauFenster->hide();
    update();
}

void TProjektAnsichtButton::enterEvent(QEnterEvent* event)
{
    QFrame::enterEvent(event);
    // No previews while a dialog or another program is in front.
    if (m_wirt.Fenster && QApplication::activeWindow() == m_wirt.Fenster)
        VorschauZeigen();
}

void TProjektAnsichtButton::leaveEvent(QEvent* event)
{
    QFrame::leaveEvent(event);
    VorschauVerbergen();
}

// Removes the view buttons at any depth below the control and tells whether there were any. The
// views and sheets themselves are not deleted, and no callback of the host runs.
bool EntferneAnsichtButtons(QWidget* control)
{
    if (!control)
        return false;
    bool entfernt = false;
    // The list is a copy, so taking buttons out of their parent inside the loop does not disturb
    // it.
    const auto kinder = control->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* kind : kinder) {
        if (auto* b = qobject_cast<TProjektAnsichtButton*>(kind)) {
            // Loose from a live view now; the button goes after the current event.
            if (b->FAnsicht) {
                b->FAnsicht->OnButtonLoesen = nullptr;
                b->FAnsicht = nullptr;
            }
            b->FSeite = nullptr;
            b->FAktiv = false;
            b->VorschauVerbergen();
            b->hide();
            // Takes the button out of the panel immediately, so later searches and the layout of
            // new buttons no longer meet it although it is deleted later.
            b->setParent(nullptr);
            b->deleteLater();
            entfernt = true;
        } else {
            // The call stands on the left of ||; the other way round, the first button found would
            // keep the remaining branches from being searched.
            entfernt = EntferneAnsichtButtons(kind) || entfernt;
        }
    }
    return entfernt;
}

// --- the bar in the main window -----------------------------------------------------------

QTabWidget* BaueAnsichtenleiste(QWidget* parent, int panelHoehe, const std::function<void(QObject*)>& neuKlick,
                                const std::function<void(QObject*)>& neuerSchnitt)
{
    // Builds one page per kind of view. The index i serves as tab position, as the "Tag" of the
    // "Neu" button and as the kind of view that AnsichtNeu creates, so these three have to stay in
    // step. The two handlers are copied into the connections and need not outlive this call.
    auto* leiste = new QTabWidget(parent);
    leiste->setObjectName(QStringLiteral("Ansichten"));
    struct Seite {
        const char* name;
        const char* caption;
        const char* hint;
    };
    // The order has to follow the tb constants, which are used as tab indices elsewhere.
    const Seite seiten[AnsichtenSeiten] = {
        {"tbFrei", "Freie Ansichten", "Neue Freie Ansicht erstellen"},
        {"tbDraufsichten", "Draufsichten", "Neue Draufsicht erstellen"},
        {"tbVorn", "Vorn", "Neue Vorderansicht erstellen"},
        {"tbHinten", "Hinten", "Neue Rückansicht erstellen"},
        {"tbLinks", "Links", "Neue Ansicht von links erstellen"},
        {"tbRechts", "Rechts", "Neue Ansicht von rechts erstellen"},
        {"tbSchnitte", "Schnitte", ""},
        {"tbBemassungen", "Bemaßungen", "Neue Freie Ansicht erstellen"},
    };
    for (int i = 0; i < AnsichtenSeiten; ++i) {
        auto* page = new QWidget;
        page->setObjectName(QLatin1String(seiten[i].name));
        auto* zeile = new QHBoxLayout(page);
        zeile->setContentsMargins(2, 2, 2, 2);
        auto* neu = new QWidget(page);
        neu->setObjectName(QStringLiteral("NeuPanel"));
        auto* neuLayout = new QVBoxLayout(neu);
        neuLayout->setContentsMargins(0, 0, 0, 0);
        if (i == tbSchnitte) {
            const QString texte[3] = {QStringLiteral("Waagerecht"), QStringLiteral("Senkrecht"), QStringLiteral("Frei")};
            const char* hints[3] = {"Neue waagerechte Schnittansicht erstellen", "Neue senkrechte Schnittansicht erstellen",
                                    "Neue freie Schnittansicht erstellen"};
            // The tag 0, 1 or 2 arrives in FSchnittArt and decides how the second click is
            // constrained: same screen row, same screen column, or free.
            for (int k = 0; k < 3; ++k) {
                auto* b = new TSpeedButton(neu);
                b->setObjectName(QStringLiteral("SpeedButton9%1").arg(5 + k));
                b->setText(texte[k]);
                b->setToolTip(Translate(QString::fromUtf8(hints[k])));
                b->setProperty("Tag", k);
                neuLayout->addWidget(b);
                // With the bar as context object, the connection ends when the bar is destroyed.
                QObject::connect(b, &QToolButton::clicked, leiste, [neuerSchnitt, b] { neuerSchnitt(b); });
            }
        } else {
            // Every "Neu" button makes a view of its page's kind, "Rechts" too.
            auto* b = new QPushButton(QStringLiteral("Neu"), neu);
            b->setObjectName(QStringLiteral("BitBtn1%1").arg(i == tbBemassungen ? 7 : i));
            b->setToolTip(Translate(QString::fromUtf8(seiten[i].hint)));
            b->setProperty("Tag", i);
            neuLayout->addWidget(b);
            QObject::connect(b, &QPushButton::clicked, leiste, [neuKlick, b] { neuKlick(b); });
        }
        zeile->addWidget(neu);
        auto* scroller = new QScrollArea(page);
        scroller->setObjectName(QStringLiteral("PageScroller"));
        // The panel keeps its own size: it starts with width 0 and LegeAnsichtButtonAn widens it
        // per button. The scroll area would otherwise force its own size on it.
        scroller->setWidgetResizable(false);
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setFrameShape(QFrame::NoFrame);
        auto* panel = new QWidget;
        panel->setObjectName(QStringLiteral("AnsichtenPanel"));
        panel->resize(0, panelHoehe);
        // The panel was created without a parent; from here the scroll area owns it.
        scroller->setWidget(panel);
        zeile->addWidget(scroller, 1);
        leiste->addTab(page, QString::fromUtf8(seiten[i].caption));
    }
    // The sheet page is hidden rather than removed, so it stays reachable by its index.
    leiste->setTabVisible(tbBemassungen, false);
    return leiste;
}

// Finds the panel by the object name given when the bar was built. Returns null without a bar, for
// an index without a page, and so also for -1.
QWidget* AnsichtenPanelVon(QTabWidget* leiste, int index)
{
    QWidget* seite = leiste ? leiste->widget(index) : nullptr;
    auto* scroller = seite ? seite->findChild<QScrollArea*>(QStringLiteral("PageScroller")) : nullptr;
    return scroller ? scroller->widget() : nullptr;
}

// Appends a button at the right end of the panel. Positions derive from the present children: the
// first button sits at 0 and makes the panel 155 wide, the second starts at 0 + 150 + 3 = 153 and
// widens it to 153 + 150 + 5 = 308. The gap of a button removed from the middle is not filled.
TProjektAnsichtButton* LegeAnsichtButtonAn(QWidget* panel, const TAnsichtenWirt& wirt, TProjektAnsicht* ansicht,
                                           TBemassungsseite* seite, bool aktivieren)
{
    if (!panel)
        return nullptr;
    int links = 0;
    for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->x() + w->width() > links)
            links = w->x() + w->width() + 3;
    auto* b = new TProjektAnsichtButton(wirt, ansicht, seite, panel);
    const int hoehe = panel->height();
    b->setGeometry(links, 2, ButtonBreite, hoehe - 4);
    if (panel->width() < b->x() + b->width() + 5)
        panel->resize(b->x() + b->width() + 5, hoehe);
    // A child added to a parent that is already visible stays hidden until it is shown.
    b->show();
    // Comes last, as it redraws and calls the host, which should find the button in its final
    // place.
    if (aktivieren)
        b->SetAktiv(true);
    return b;
}

TProjektAnsichtButton* TAnsichtenWirt::NeuerSchnitt(TProjekt& projekt, QTabWidget* leiste, const RPunkt& a,
                                                    const RPunkt& b, const RPunkt& richtung) const
{
    // The project's list takes the view before a button refers to it; the view exists even when no
    // panel is found and the result is null.
    auto* ansicht = new TSchnittAnsicht(a, b, richtung);
    projekt.Ansichten->Add(ansicht);
    // Its slab, which the painting clips to.
    ansicht->Refresh();
    TProjektAnsichtButton* knopf = LegeAnsichtButtonAn(AnsichtenPanelVon(leiste, tbSchnitte), *this, ansicht, nullptr, false);
    if (knopf) {
        {
            // With signals on, the page change would run AnsichtenChange, which may activate the
            // page's first button. Blocked, the new section is the only one activated, by the
            // SetAktiv below.
            const QSignalBlocker still(leiste);
            leiste->setCurrentIndex(tbSchnitte);
        }
        knopf->SetAktiv(true);
    }
    return knopf;
}

// Returns the active button of the panel, but is no plain query: with none active it switches on
// the first one, including the redraw and the host's notice. Null means no panel, an empty one, or
// a first child that is no view button.
TProjektAnsichtButton* AktiverAnsichtButton(QWidget* panel)
{
    if (!panel)
        return nullptr;
    const auto buttons = panel->findChildren<TProjektAnsichtButton*>(Qt::FindDirectChildrenOnly);
    for (TProjektAnsichtButton* b : buttons)
        if (b->FAktiv)
            return b;
    // The first control, when it is a button.
    const auto kinder = panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (!kinder.isEmpty())
        if (auto* erster = qobject_cast<TProjektAnsichtButton*>(kinder.first())) {
            erster->SetAktiv(true);
            return erster;
        }
    return nullptr;
}

// --- the bar in the main window -----------------------------------------------------------

void TMassen::BuildAnsichtenBar(QWidget* seite)
{
    Ansichten = BaueAnsichtenleiste(
        seite, 66, [this](QObject* b) { AnsichtNeu(b); }, [this](QObject* b) { Neueschnittansicht(b); });
    Ansichten->setFixedHeight(96);
    // Connected only after the pages are in place, because adding the first page already changes
    // the current index and would call AnsichtenChange too early.
    connect(Ansichten, &QTabWidget::currentChanged, this, [this](int) { AnsichtenChange(); });

    Ansichten->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Ansichten, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        QMenu menu;
        QAction* umbenennen = menu.addAction(QStringLiteral("Ansicht umbenennen"));
        QAction* loeschen = menu.addAction(QStringLiteral("Ansicht löschen"));
        // Asking for the active view may itself activate the page's first button, so opening the
        // menu can change what is shown.
        loeschen->setEnabled(GetActiveView() != nullptr);
        menu.addSeparator();
        QAction* drucken = menu.addAction(QStringLiteral("Ansicht drucken ..."));
        drucken->setEnabled(GetActiveView() != nullptr);
        // exec() returns null when the menu is dismissed, and then none of the branches applies.
        QAction* gewaehlt = menu.exec(Ansichten->mapToGlobal(pos));
        if (gewaehlt == umbenennen)
            Ansichtumbenennen1Click();
        else if (gewaehlt == loeschen)
            Ansichtlschen1Click();
        else if (gewaehlt == drucken)
            Ansichtdrucken1Click();
    });
}

QWidget* TMassen::AnsichtenSeite(int index) const
{
    return Ansichten ? Ansichten->widget(index) : nullptr;
}

QWidget* TMassen::AnsichtenPanel(int index) const
{
    return AnsichtenPanelVon(Ansichten, index);
}

// Creates the kind of view named by the sender's "Tag", asks for its name and returns the
// activated button, or null when the user cancels or the conditions are not met. A missing sender
// counts as tag 0.
TProjektAnsichtButton* TMassen::AnsichtNeu(QObject* sender)
{
    if (!AktuellesProjekt)
        return nullptr;
    const int tag = sender ? sender->property("Tag").toInt() : 0;
    if (tag == tbBemassungen) {
        TDach* dach = DetailGebaeude();
        if (!dach || !dach->GetBemassungsseiten()) {
            JournalMessageDlg(Translate(QStringLiteral(
                                  "Wähle bitte zuerst eine Dachfläche aus, dann kannst Du eine Bemaßungsseite anlegen.")),
                              TMsgDlgType::mtInformation, mbOK);
            return nullptr;
        }
        TBemassungsseiten* seiten = dach->GetBemassungsseiten();
        // The sheet has to exist before the question, because its own name is the suggestion;
        // cancelling therefore removes it again.
        TBemassungsseite* seite = seiten->AddSeite();
        QString name = seite->Name;
        if (!JournalInputQuery(Translate(QStringLiteral("Neue Bemaßungsseite erstellen")),
                               Translate(QStringLiteral("Bezeichnung der Seite")), name)) {
            seiten->RemoveAndFree(seite);
            return nullptr;
        }
        seite->SetName(name);
        return NeuerAnsichtButton(nullptr, seite, true);
    }
    // The clamp keeps a tag outside the known kinds from becoming an invalid enum value.
    const auto typ = TProjektAnsichtsTyp(std::clamp(tag, 0, int(paSchnitt)));
    // Held by a unique_ptr during the question, so cancelling frees the view. After release() it
    // belongs to the project's list.
    auto ansicht = std::make_unique<TProjektAnsicht>(typ);
    QString name = ansicht->Name;
    if (!JournalInputQuery(Translate(QStringLiteral("Neue Projektansicht erstellen")),
                           Translate(QStringLiteral("Bezeichnung der Ansicht")), name))
        return nullptr;
    ansicht->SetName(name);
    TProjektAnsicht* a = ansicht.release();
    AktuellesProjekt->Ansichten->Add(a);
    return NeuerAnsichtButton(a, nullptr, true);
}

// For views that already exist: the button is not activated, so rebuilding the bar does not redraw
// for each one.
TProjektAnsichtButton* TMassen::AnsichtNeu(TProjektAnsicht* ansicht)
{
    return ansicht ? NeuerAnsichtButton(ansicht, nullptr, false) : nullptr;
}

// A sheet's button is activated at once, so after adding several in turn the last one is active.
TProjektAnsichtButton* TMassen::AnsichtNeu(TBemassungsseite* seite)
{
    return seite ? NeuerAnsichtButton(nullptr, seite, true) : nullptr;
}

// Makes the set of callbacks and pointers that a button copies. The lambdas hold this window's
// pointer, so they must not be called after it is gone.
TAnsichtenWirt TMassen::ansichtenWirt()
{
    TAnsichtenWirt wirt;
    wirt.NeuZeichnen = [this] { Redraw(this, true); };
    wirt.DetailZeichnen = [this] { Image1Paint(); };
    wirt.Gewechselt = [this](bool aktiv) {
        if (aktiv)
            WMAnsichtAktiv();
        else
            WMAnsichtInaktiv();
    };
    wirt.Zeichenflaeche = Image1;
    wirt.Fenster = this;
    return wirt;
}

TProjektAnsichtButton* TMassen::NeuerAnsichtButton(TProjektAnsicht* ansicht, TBemassungsseite* seite, bool aktivieren)
{
    // One of the two arguments has to be set, since without a sheet the view is dereferenced. The
    // view's kind selects the page, limited to the range up to tbSchnitte.
    return LegeAnsichtButtonAn(AnsichtenPanel(seite ? tbBemassungen : std::clamp(int(ansicht->Typ), 0, int(tbSchnitte))),
                               ansichtenWirt(), ansicht, seite, aktivieren);
}

TProjektAnsichtButton* TMassen::GetActiveView()
{
    return AktiverAnsichtButton(AnsichtenPanel(Ansichten ? Ansichten->currentIndex() : -1));
}

// Follows a change of tab. The view tools are switched off first; GetActiveView then finds or
// activates a button on the new page, and the tools come back only if the project has an active
// view afterwards.
void TMassen::AnsichtenChange()
{
    if (!AktuellesProjekt)
        return;
    WMAnsichtInaktiv();
    TProjektAnsichtButton* b = GetActiveView();
    // A button that was already active on this page is merely returned by GetActiveView, so the
    // project has to be told its view here. In the detail view the page holds sheets, and the
    // project's view stays as it is.
    if (!DetailansichtAktiv)
        AktuellesProjekt->SetAktiveAnsicht(b ? b->FAnsicht : nullptr);
    if (AktuellesProjekt->GetAktiveAnsicht())
        WMAnsichtAktiv();
    Redraw(this, true);
}

void TMassen::Ansichtlschen1Click()
{
    TProjektAnsichtButton* b = GetActiveView();
    if (!b || !AktuellesProjekt)
        return;
    // The button leaves the panel first, so that nothing called below can find it as the active
    // one.
    b->hide();
    b->setParent(nullptr);
    AktuellesProjekt->SetAktiveAnsicht(nullptr);
    // The tree's view branch carries the view and its texts.
    SetupInspektorAnsicht();
    if (!DetailansichtAktiv) {
        if (TProjektAnsicht* a = b->FAnsicht) {
            // The link is cut from both sides before the view is freed; its callback would
            // otherwise run AnsichtFreigegeben on a button that is already being removed here.
            a->OnButtonLoesen = nullptr;
            b->FAnsicht = nullptr;
            AktuellesProjekt->Ansichten->RemoveAndFree(a);
        }
        Redraw(this, true);
    } else if (TBemassungsseite* s = b->FSeite) {
        b->FSeite = nullptr;
        if (TDach* dach = DetailGebaeude())
            if (TBemassungsseiten* seiten = dach->GetBemassungsseiten())
                seiten->RemoveAndFree(s);
    }
    b->deleteLater();
}

void TMassen::Ansichtumbenennen1Click()
{
    TProjektAnsichtButton* b = GetActiveView();
    if (!b)
        return;
    QString name = b->Caption();
    if (!JournalInputQuery(Translate(QStringLiteral("Ansicht umbenennen")), Translate(QStringLiteral("Neue Bezeichnung")),
                           name))
        return;
    // The name is held twice, on the button and in the view or sheet, so both are changed.
    b->SetCaption(name);
    if (b->FAnsicht)
        b->FAnsicht->SetName(name);
    else if (b->FSeite)
        b->FSeite->SetName(name);
}

// Returns the project to having no active view and shows the page of free views. Without an active
// view nothing happens, not even a change of tab.
void TMassen::LeaveAktiveAnsicht()
{
    if (!AktuellesProjekt)
        return;
    TProjektAnsicht* a = AktuellesProjekt->GetAktiveAnsicht();
    if (!a)
        return;
    // Visits the pages of project views only; the sheets' page lies beyond this range.
    for (int i = 0; i < tbBemassungen; ++i)
        if (QWidget* panel = AnsichtenPanel(i))
            for (auto* b : panel->findChildren<TProjektAnsichtButton*>(Qt::FindDirectChildrenOnly))
                if (b->FAnsicht == a)
                    b->SetAktiv(false);
    {
        // An unblocked change of tab would run AnsichtenChange, which could activate the first
        // free view straight away.
        const QSignalBlocker still(Ansichten);
        Ansichten->setCurrentIndex(tbFrei);
    }
    // Needed as well when the active view has no button on any page.
    AktuellesProjekt->SetAktiveAnsicht(nullptr);
}

void TMassen::EntferneAlleAnsichtButtons()
{
    for (int i = 0; i < AnsichtenSeiten; ++i)
        if (QWidget* panel = AnsichtenPanel(i)) {
            EntferneAnsichtButtons(panel);
            // New buttons only ever widen the panel, so its width has to be reset by hand.
            panel->resize(0, panel->height());
        }
}

// Replaces the buttons by those of the current project or detail view. Tools and old buttons are
// cleared even without a project, which leaves the bar empty.
void TMassen::RebuildAnsichtenBar()
{
    WMAnsichtInaktiv();
    EntferneAlleAnsichtButtons();
    if (!AktuellesProjekt)
        return;
    // The detail view keeps its face's sheets and the tools that work on them.
    if (DetailansichtAktiv) {
        DetailSeitenAufbauen();
        gbBemassung->SetEnabled(true);
        return;
    }
    if (!AktuellesProjekt->Ansichten)
        return;
    // Children of the list that are not a TProjektAnsicht are passed over.
    for (int i = 0; i < AktuellesProjekt->Ansichten->Count(); ++i)
        if (auto* a = dynamic_cast<TProjektAnsicht*>(AktuellesProjekt->Ansichten->Child(i)))
            AnsichtNeu(a);
}

// --- section views ------------------------------------------------------------------------

void TMassen::Neueschnittansicht(QObject* sender)
{
    if (!AktuellesProjekt)
        return;
    // The tool starts from the plan view, so an active view is left before switching to it.
    LeaveAktiveAnsicht();
    AktuellesProjekt->SetAktiveAnsicht(nullptr);
    Draufsicht1Click();
    FSchnittArt = sender ? sender->property("Tag").toInt() : 0;
    PushMouseFunction(qobject_cast<QAbstractButton*>(sender), Methode(this, &TMassen::MouseProcSchnittansichtDown),
                      Methode(this, &TMassen::SchnittansichtMove), [](int, int, int, int) {},
                      Methode(this, &TMassen::SchnittansichtEnde), Methode(this, &TMassen::SchnittansichtPunkt), 0,
                      {Feld(&TMassen::FSchnittVorschau), Feld(&TMassen::FSchnittStart), Feld(&TMassen::FSchnittEnde)},
                      false);
    gbPunktfunktionen->SetEnabled(bool(FMouseDownProc));
    // The tool starts with all three null, since SchnittansichtPunkt and the mouse handlers tell
    // from them which click is due.
    FSchnittVorschau = nullptr;
    FSchnittStart = nullptr;
    FSchnittEnde = nullptr;
}

// Turns a left click into a point for the tool. A model point under the mouse is taken exactly;
// otherwise the ground point below the cursor counts, and for the second click the cursor may be
// held to the first click's row or column.
void TMassen::MouseProcSchnittansichtDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcSchnittansichtDown", [&] {
        auto* punkt = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, ZeichenRechteck(), x, y, TPickExtra{}));
        if (!FSchnittStart)
            FSchnittErsterKlick = QPoint(x, y);
        else if (!FSchnittEnde && !punkt) {
            // Held W/H or S/V, else the tool's direction, keeps the line on
            // the first click's screen row or column.
            const bool waagerecht = Image1->TasteGehalten(Qt::Key_W) || Image1->TasteGehalten(Qt::Key_H);
            const bool senkrecht = Image1->TasteGehalten(Qt::Key_S) || Image1->TasteGehalten(Qt::Key_V);
            // A held key overrides the tool's direction. With the horizontal tool, clicks at (100,
            // 200) and (340, 215) use (340, 200) for the second point; with S or V held it would
            // be (100, 215).
            if (waagerecht || (!senkrecht && FSchnittArt == 0))
                y = FSchnittErsterKlick.y();
            else if (senkrecht || FSchnittArt == 1)
                x = FSchnittErsterKlick.x();
        }
        SetMouseFunctionPunkt(punkt ? punkt->GetPosition() : BodenpunktUnterMaus(x, y));
    });
}

void TMassen::SchnittansichtMove(int, int x, int y)
{
    // Once both line points are set, the third click only gives depth and direction, so objects
    // are no longer picked under the mouse.
    if (!FSchnittEnde)
        PickObject(1, x, y, true);
    Image1->setToolTip(!FSchnittStart ? QStringLiteral("Bitte ersten Punkt wählen...")
                       : !FSchnittEnde ? QStringLiteral("Bitte zweiten Punkt wählen...")
                                       : QStringLiteral("Bitte Stärke und Richtung der Schnittansicht wählen"));
    AppHint(Image1->toolTip());
}

// Takes the tool's points in turn: the first click sets the start, the second the end with its
// preview line, the third creates the view. The line's points are put at height 0, while the third
// point is passed on unchanged.
void TMassen::SchnittansichtPunkt(QObject*)
{
    RPunkt p = FKonstruktionspunkt;
    if (!FSchnittStart) {
        FSchnittStart = new TPunkt(RPunkt{p.X, p.Y, 0}, true);
    } else if (!FSchnittEnde) {
        FSchnittEnde = new TPunkt(RPunkt{p.X, p.Y, 0}, true);
        FSchnittVorschau = new THilfslinie(FSchnittStart->GetPosition(), FSchnittEnde->GetPosition());
    } else if (AktuellesProjekt) {
        ansichtenWirt().NeuerSchnitt(*AktuellesProjekt, Ansichten, FSchnittStart->GetPosition(), FSchnittEnde->GetPosition(), p);
        // Ends the tool only after the view has been built, because SchnittansichtEnde frees the
        // two points read in the call above.
        PopMouseFunction();
    }
    Redraw(this, false);
}

void TMassen::SchnittansichtEnde(TMouseFunction*)
{
    // The tool's own points and preview line are no part of the model.
    delete FSchnittVorschau;
    // Ending after the first click or earlier is fine, as deleting null does nothing.
    delete FSchnittStart;
    delete FSchnittEnde;
    // Reset to null so that no handler takes a freed point for a click already made.
    FSchnittVorschau = nullptr;
    FSchnittStart = nullptr;
    FSchnittEnde = nullptr;
}
