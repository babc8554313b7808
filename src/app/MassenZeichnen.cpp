// The drawing area of the main window: painting into the cached picture,
// redraw and rebuild, the mouse handlers with selection, and the view
// commands (directions, display switches, zoom and pan).
#include "app/Kommandozeile.h"
#include "app/MassenCursors.h"
#include "app/Zeichenflaeche.h"
#include "app/FlachdachLinien.h"
#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Schnittobjekte.h"
#include "cad/VorlageAnzeige.h"
#include "cad/cadtypes.h"
#include "datapool/vubSchichtenAufbau.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "foundation/ui/VirtualTrees.h"
#include "online/ui/BewertungU.h"
#include "project/Bemassung.h"
#include "project/ManuelleObjekte.h"
#include "roofparts/Dachsystem.h"
#include "roofparts/Durchdringung.h"
#include "project/Projekt.h"
#include "project/PunktVerschieben.h"
#include "project/ProjektAnsicht.h"
#include "project/ProjektPaint.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolTip>
#include <cmath>
#include <map>

namespace {

// Passed to each FitViewScale3D() and PaintAnsicht() call here. They have to share one value, or
// the drawing would change size depending on which path fitted it last.
constexpr double AnpassFaktor = 1.42;

// A scale of 0 stands for "not fitted yet" and makes ZeichneModell() fit first. Because both tests
// are comparisons, NaN fails as well as zero, negative and huge values. The zoom code asks here
// before it changes zoom or offset.
bool GueltigerMassstab()
{
    return DrawFaktor > 0 && DrawFaktor < 1e30;
}

// nearbyint() follows the current rounding mode, by default halves to the even number: 2.5 gives 2
// and 3.5 gives 4. The result must fit an int.
int Runde(double v)
{
    return int(std::nearbyint(v));
}

// Every object below obj (not obj itself), depth first.
template <class Action>
void FuerAlleNachkommen(TCADBase* obj, Action action)
{
    // Null is accepted, so a list of owning pointers can be walked without testing each entry
    // first.
    if (!obj)
        return;
    for (int i = 0; i < obj->Count(); ++i)
        if (TCADBase* c = obj->Child(i)) {
            // The action sees an object before its children and must not free it, because the
            // recursion goes on into the same pointer.
            action(c);
            FuerAlleNachkommen(c, action);
        }
}

// Searches the whole tree below obj and stops at the first face found. Obj itself is not tested,
// and an object without children gives false.
bool HatFlaechen(const TCADBase& obj)
{
    for (int i = 0; i < obj.Count(); ++i)
        if (const TCADBase* c = obj.Child(i); c && (dynamic_cast<const TFlaeche*>(c) || HatFlaechen(*c)))
            return true;
    return false;
}

// All four borders count as inside: a band at x 10 with width 20 accepts 10 to 30, one pixel more
// than QRect::contains() would. The band must be normalised, as MakeNormRect() delivers it; a
// negative width would accept nothing.
bool Innen(const QRect& band, QPoint p)
{
    return p.x() >= band.x() && p.x() <= band.x() + band.width() && p.y() >= band.y() &&
           p.y() <= band.y() + band.height();
}

// The project with its edge and roof-point lists, which are not its children.
void AllesAbwaehlen()
{
    // The caller has checked that there is a project. The two lists may be missing and are tested
    // one by one.
    AktuellesProjekt->SetSelected(false);
    if (AktuellesProjekt->TypKanten)
        AktuellesProjekt->TypKanten->SetSelected(false);
    if (AktuellesProjekt->TypPunkte)
        AktuellesProjekt->TypPunkte->SetSelected(false);
}

// True unless some corner lies outside, so a face without corners passes as well. Corners are
// compared in screen pixels, hence rect must be the drawing rectangle the band was drawn in.
bool AlleEckenInnen(TFlaeche& f, const QRect& band, const QRect& rect)
{
    for (int i = 0; i < f.Count(); ++i)
        if (TPunkt* p = f.Punkt(i); p && !Innen(band, p->ToScreen(rect)))
            return false;
    return true;
}

// Copies one level of the menu description into a QMenu and calls itself for submenus. Only
// entries that can be chosen enter the map; separators and submenu titles have nothing to trigger.
void FuelleMenue(QMenu& ziel, TMenuItem& eintrag, std::map<QAction*, TMenuItem*>& zuordnung)
{
    for (int i = 0; i < eintrag.Count(); ++i) {
        TMenuItem* sub = eintrag.Items(i);
        // An invisible entry takes its whole submenu with it, as the recursion never reaches it.
        if (!sub->Visible)
            continue;
        if (sub->IsLine()) {
            ziel.addSeparator();
        } else if (sub->Count() > 0) {
            QMenu* unter = ziel.addMenu(sub->Caption);
            unter->setEnabled(sub->Enabled);
            FuelleMenue(*unter, *sub, zuordnung);
        } else {
            QAction* a = ziel.addAction(sub->Caption);
            a->setEnabled(sub->Enabled);
            // Only a ticked entry becomes checkable, so an unticked one looks like a plain
            // command. The state is never read back: the QMenu is thrown away after the choice.
            a->setCheckable(sub->Checked);
            a->setChecked(sub->Checked);
            zuordnung[a] = sub;
        }
    }
}

} // namespace

// When set, it chooses the action in place of QMenu::exec(), which blocks until the user has
// picked. It gets the filled menu and must return one of its actions, or null for no choice.
std::function<QAction*(QMenu& menu, QPoint global)> KontextmenueHook;

void ZeigeKontextmenue(TPopupMenu* menu, QPoint global)
{
    if (!menu)
        return;
    // Runs before the entries are copied, so whatever it changes in captions, visibility or ticks
    // still reaches the menu shown.
    menu->Popup();
    QMenu q;
    std::map<QAction*, TMenuItem*> zuordnung;
    FuelleMenue(q, menu->Items, zuordnung);
    // Null when the menu is closed without a choice. Null is never a key of the map, so the lookup
    // below then finds nothing and no action runs.
    QAction* gewaehlt = KontextmenueHook ? KontextmenueHook(q, global) : q.exec(global);
    // The action may free the object and its menu; nothing is touched afterwards.
    if (auto it = zuordnung.find(gewaehlt); it != zuordnung.end())
        it->second->Click();
}

// --- set-up -------------------------------------------------------------------------

void TMassen::BuildDrawingArea(QWidget* seite)
{
    // The grid has the drawing at top left with the vertical bar beside it and the horizontal bar
    // under it; the view bar spans both columns below. Image1 must exist before anything that
    // reads its size or tooltip, such as BuildStatusPanels().
    auto* raster = new QGridLayout(seite);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSpacing(0);
    Image1 = new TZeichenflaeche(seite);
    Image1->setObjectName(QStringLiteral("Image1"));
    // The rating photographs the drawing area; its commands close the help menu.
    if (Hilfe1)
        AddBewertungMenue(Hilfe1, int(Hilfe1->actions().size()), Image1);
    HorzScroll = new QScrollBar(Qt::Horizontal, seite);
    HorzScroll->setObjectName(QStringLiteral("HorzScroll"));
    VertScroll = new QScrollBar(Qt::Vertical, seite);
    VertScroll->setObjectName(QStringLiteral("VertScroll"));
    // Showing the bars must not resize the drawing (a resize refits the scale).
    for (QScrollBar* bar : {HorzScroll, VertScroll}) {
        QSizePolicy sp = bar->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        bar->setSizePolicy(sp);
        bar->hide();
    }
    raster->addWidget(Image1, 0, 0);
    raster->addWidget(VertScroll, 0, 1);
    raster->addWidget(HorzScroll, 1, 0);
    BuildAnsichtenBar(seite);
    raster->addWidget(Ansichten, 2, 0, 1, 2);
    connect(HorzScroll, &QScrollBar::sliderMoved, this, &TMassen::HorzScrollScroll);
    connect(VertScroll, &QScrollBar::sliderMoved, this, &TMassen::VertScrollScroll);
    // Arrow clicks and page steps arrive through this signal, not through sliderMoved. At that
    // moment the bar's value is still the old one, but sliderPosition() already holds the new one,
    // so that is what gets passed on.
    connect(HorzScroll, &QScrollBar::actionTriggered, this,
            [this](int) { HorzScrollScroll(HorzScroll->sliderPosition()); });
    connect(VertScroll, &QScrollBar::actionTriggered, this,
            [this](int) { VertScrollScroll(VertScroll->sliderPosition()); });

    // Two separate layers: ZeichneModell() fills the cached picture and reports whether it
    // painted, Ueberlagerung() draws the short-lived marks over it. Marks can therefore change
    // with a plain update() and no new painting of the model.
    Image1->OnModellZeichnen = [this](QPainter& p, const QRect& r) { return ZeichneModell(p, r); };
    Image1->OnUeberlagerung = [this](QPainter& p) { Ueberlagerung(p); };
    Image1->OnMausDown = [this](int b, int s, int x, int y) { Image1MouseDown(b, s, x, y); };
    Image1->OnMausMove = [this](int s, int x, int y) { Image1MouseMove(s, x, y); };
    Image1->OnMausUp = [this](int b, int s, int x, int y) { Image1MouseUp(b, s, x, y); };
    Image1->OnTasteLos = [this](int key) { ModifierKeyUp(key); };
    // Only the sign of delta counts. Each wheel event is one zoom step, however large the turn
    // was.
    Image1->OnMausrad = [this](int delta, QPoint pos) {
        if (delta > 0)
            FormMouseWheelUp(pos);
        else
            FormMouseWheelDown(pos);
    };
    Image1->installEventFilter(this);
    FangKreis = new TFangKreis(Image1);
}

void TMassen::BuildViewMenu()
{
    // Creates the action, names it, connects it and returns it so the caller can keep it in its
    // member. An empty key sequence leaves the action without a shortcut.
    auto aktion = [this](QMenu* menu, const char* name, const QString& caption, QKeySequence key, auto slot) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    Draufsicht1 = aktion(Ansicht1, "Draufsicht1", QStringLiteral("&Draufsicht"), QKeySequence(Qt::CTRL | Qt::Key_D),
                         &TMassen::Draufsicht1Click);
    vonlinks1 = aktion(Ansicht1, "vonlinks1", QStringLiteral("von &links"), QKeySequence(Qt::CTRL | Qt::Key_L),
                       &TMassen::vonlinks1Click);
    vonrechts1 = aktion(Ansicht1, "vonrechts1", QStringLiteral("von &rechts"), QKeySequence(Qt::CTRL | Qt::Key_R),
                        &TMassen::vonrechts1Click);
    // The handler names do not match the entries: "von vorn" runs vonvorne2Click (gamma 0), while
    // "von hinten" below runs vonvorne1Click (gamma 180).
    vonvorn1 = aktion(Ansicht1, "vonvorn1", QStringLiteral("von &vorn"), QKeySequence(Qt::CTRL | Qt::Key_V),
                      &TMassen::vonvorne2Click);
    vonhinten1 = aktion(Ansicht1, "vonhinten1", QStringLiteral("von &hinten"), QKeySequence(Qt::CTRL | Qt::Key_H),
                        &TMassen::vonvorne1Click);
    Ansicht1->addSeparator();
    OhneZoom1 = aktion(Ansicht1, "OhneZoom1", QStringLiteral("&Ohne Zoom"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                       &TMassen::OhneZoom1Click);
    MehrZoom1 = aktion(Ansicht1, "MehrZoom1", QStringLiteral("Mehr Zoom"), QKeySequence(Qt::CTRL | Qt::Key_G),
                       &TMassen::MehrZoom1Click);
    WenigerZoom1 = aktion(Ansicht1, "WenigerZoom1", QStringLiteral("Weniger Zoom"),
                          QKeySequence(Qt::CTRL | Qt::Key_K), &TMassen::WenigerZoom1Click);
    Ansicht1->addSeparator();
    Anzeigen1 = Ansicht1->addMenu(QStringLiteral("Anzeigen"));
    Anzeigen1->setObjectName(QStringLiteral("Anzeigen1"));
    // The ticks are read from the display flags each time the submenu opens, so they are right
    // even if a flag was changed from somewhere else.
    connect(Anzeigen1, &QMenu::aboutToShow, this, &TMassen::Anzeigen1Click);
    Kantenfarben1 = aktion(Anzeigen1, "Kantenfarben1", QStringLiteral("Kantenfarben"), {}, &TMassen::Kantenfarben1Click);
    Flchennummern1 = aktion(Anzeigen1, "Flchennummern1", QStringLiteral("Flächennummern"), {},
                            &TMassen::Flchennummern1Click);
    Wnde1 = aktion(Anzeigen1, "Wnde1", QStringLiteral("Wände"), {}, &TMassen::Wnde1Click);
    Dachflchen1 = aktion(Anzeigen1, "Dachflchen1", QStringLiteral("Dachflächen"), {}, &TMassen::Dachflchen1Click);
    Koordinatenkreuz = aktion(Anzeigen1, "Koordinatenkreuz", QStringLiteral("Koordinatenkreuz"), {},
                              &TMassen::KoordinatenkreuzClick);
    for (QAction* a : {Kantenfarben1, Flchennummern1, Wnde1, Dachflchen1, Koordinatenkreuz})
        a->setCheckable(true);
}

// StatusBar1 and Image1 must exist already, since the method ends by filling the panels from
// Image1's tooltip.
void TMassen::BuildStatusPanels()
{
    StatusPanel0 = new QLabel(StatusBar1);
    StatusPanel0->setObjectName(QStringLiteral("StatusPanel0"));
    StatusPanel1 = new QLabel(StatusBar1);
    StatusPanel1->setObjectName(QStringLiteral("StatusPanel1"));
    StatusPanel1->setFixedWidth(140);
    StatusPanel1->setIndent(4);
    // The stretch of 1 gives the hint text the room that is left; the mode panel stays at the
    // right with its fixed width.
    StatusBar1->addWidget(StatusPanel0, 1);
    StatusBar1->addPermanentWidget(StatusPanel1);
    StatusBar1DrawPanel();
}

// Stores the mode it shows. ZeichneModell() compares against this copy and calls here again once
// the project's mode differs. Without a project the mode counts as 0.
void TMassen::SchneideModusZeigen()
{
    m_letzterSchneideModus = AktuellesProjekt ? AktuellesProjekt->SchneideModus : 0;
    if (SpeedButton29)
        SpeedButton29->setChecked(m_letzterSchneideModus == 0);
    StatusBar1DrawPanel();
}

// The hint panel has no text of its own: it mirrors Image1's tooltip, so whoever changes the
// tooltip calls this afterwards.
void TMassen::StatusBar1DrawPanel()
{
    QString hinweis = Image1->toolTip();
    // A tool's prompt has its longer text for the status bar.
    if (!hinweis.isEmpty() && hinweis == FAufforderungTitel)
        hinweis = FAufforderungText;
    // The pair must be replaced before the single characters. Otherwise a line end of two
    // characters would give two separators: "a\r\nb" has to become "a | b".
    hinweis.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    hinweis.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    hinweis.replace(QLatin1Char('\r'), QStringLiteral(" | "));
    StatusPanel0->setText(hinweis);
    // Mode 1 is shown in bold red as "aus". Any other mode, and no project, is shown as "an" in
    // the grey of disabled text.
    const bool manuell = AktuellesProjekt && AktuellesProjekt->SchneideModus == 1;
    StatusPanel1->setText(manuell ? QStringLiteral("Verschneiden: aus") : QStringLiteral("Verschneiden: an"));
    QFont f = StatusPanel1->font();
    f.setBold(manuell);
    StatusPanel1->setFont(f);
    QPalette pal = StatusPanel1->palette();
    pal.setColor(QPalette::WindowText,
                 manuell ? QColor(Qt::red) : QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    StatusPanel1->setPalette(pal);
}

// Starts at 0/0 in Image1's own pixels, the same frame as the mouse coordinates. ToScreen() and
// FindAt() results can be compared with the mouse because they get this rectangle.
QRect TMassen::ZeichenRechteck() const
{
    return QRect(QPoint(0, 0), Image1->size());
}

// --- painting -----------------------------------------------------------------------

void TMassen::Image1Paint()
{
    // Unlike Redraw(), this paints before it returns, without refitting the scale. Turning and the
    // wheel use it so that each step is seen while further events are already waiting.
    Image1->Invalidate();
    Image1->repaint();
}

// Returns false and paints nothing without a project, while one is loading, or while
// FZeichnenAktiv is set. The flag is also held by Redraw() and NeuZeichnenClick() during steps
// that could otherwise start a paint in the middle of their work.
bool TMassen::ZeichneModell(QPainter& painter, const QRect& rect)
{
    if (!AktuellesProjekt || ProjektWirdGeladen || FZeichnenAktiv)
        return false;
    // Held while painting, so a Redraw() or FormResize() called from inside returns at once
    // instead of recursing.
    const ScopedChange<bool> aktiv(FZeichnenAktiv, true);
    // A tool may have switched the mode (the slate and solar tools do).
    if (AktuellesProjekt->SchneideModus != m_letzterSchneideModus)
        SchneideModusZeigen();
    // Logged only when the size differs from the last one logged, not for each paint.
    if (rect.size() != m_geloggteGroesse) {
        WriteLog(Format(QStringLiteral("DIAG Flaeche %dx%d -> %dx%d (DrawFaktor %.4f, Leiste %d, PC1 %dx%d)"),
                        {m_geloggteGroesse.width(), m_geloggteGroesse.height(), rect.width(), rect.height(),
                         DrawFaktor, PageControl2->height(), PageControl1->width(), PageControl1->height()}),
                 llDebug);
        m_geloggteGroesse = rect.size();
    }
    // Without a scale nothing could be placed, so the first paint fits the project itself. Later
    // paints keep the scale until somebody asks for a new fit.
    if (DrawFaktor == 0)
        FitViewScale3D(rect, AktuellesProjekt, AnpassFaktor);
    QPainterCanvas canvas(painter);
    if (DetailansichtAktiv && GetDetailObjekt())
        GetDetailObjekt()->PaintInRect(rect, canvas, true);
    else
        ZeichneProjekt(painter, rect);
    return true;
}

void TMassen::ZeichneProjekt(QPainter& painter, const QRect& rect)
{
    QPainterCanvas canvas(painter);
    TProjekt& projekt = *AktuellesProjekt;
    TProjektAnsicht* ansicht = projekt.GetAktiveAnsicht();
    // Three ways to paint: a view page with its own settings, the plain project during a drag, or
    // the normal project view. A drag takes precedence over the page, so the moved positions are
    // what shows.
    if (ansicht && !FSchiebenZeichnen) {
        PaintAnsicht(projekt, *ansicht, rect, canvas, true, AnpassFaktor);
        // The mouse code divides by the global DrawFaktor. If the page was painted with another
        // scale, it is made the active one again.
        if (DrawFaktor != ansicht->Massstab)
            projekt.SetAktiveAnsicht(ansicht);
    } else {
        if (!FHintergrundBild.isNull())
            HintergrundZeichnen(painter, rect);
        else
            painter.fillRect(rect, FSchiebenZeichnen ? QColor(Qt::white)
                                                     : ColorToQColor(TColor(UserSettings.BackgroundColor)));
        if (FSchiebenZeichnen) {
            // The hidden-line view belongs to the positions before the drag.
            const ScopedChange<bool> alles(AllesZeichnen, true);
            // The qualified name bypasses virtual dispatch: the base class's Paint() runs here,
            // not an override in TProjekt.
            projekt.TCADBase::Paint(rect, canvas);
        } else {
            projekt.PaintView(rect, canvas, true, true, nullptr);
        }
    }
    // The sketch is left out as soon as a view page is active, also during a drag. What follows is
    // painted later and so lies on top.
    if (FSkizze2D && !ansicht)
        FSkizze2D->Paint(rect, canvas);
    if (GefaelleAnzeige && GefaelleUeberlagerungHook)
        GefaelleUeberlagerungHook(rect, canvas);
    // A template to trace over lies on top of the project.
    if (VorlageAnzeige && VorlageAnzeige->Sichtbar)
        VorlageAnzeige->Paint(rect, canvas);
}

// Up to zoom 1 the picture is centred at its own size: a picture 600 wide in an area of 800 starts
// at x 100. Above that, only the visible part is cut out and stretched over the whole area.
void TMassen::HintergrundZeichnen(QPainter& painter, const QRect& rect)
{
    painter.fillRect(rect, Qt::white);
    const QImage& bild = FHintergrundBild;
    const int w = rect.width(), h = rect.height();
    const double z = ZoomFaktor;
    if (z <= 1) {
        painter.drawImage(rect.x() + w / 2 - bild.width() / 2, rect.y() + h / 2 - bild.height() / 2, bild);
        return;
    }
    // The part of the picture around the zoom point, at zoom 1 in picture pixels.
    const double mx = Runde(PanOffset.x() / z), my = Runde(PanOffset.y() / z);
    // Half the visible part in picture pixels. With an area 800 wide, zoom 2 and an offset of 800
    // the middle is 400 and the half width 200, so columns 200 to 600 fill the 800 pixels.
    const double hb = (w / 2) / z, hh = (h / 2) / z;
    const int l = Runde(mx - hb), t = Runde(my - hh), r = Runde(mx + hb), b = Runde(my + hh);
    painter.drawImage(rect, bild, QRect(l, t, r - l, b - t));
}

// A null image removes the background and disables the button. The redraw keeps the present scale,
// as the picture does not follow a new fit.
void TMassen::SetHintergrundBild(const QImage& bild)
{
    FHintergrundBild = bild;
    if (SpeedButton113)
        SpeedButton113->setEnabled(!bild.isNull());
    Redraw(this, false);
}

// Everything here lies over the finished picture and is drawn anew with each overlay paint, so a
// tool only changes its data and calls update(). The save at the start and the restore at the end
// keep pens, brushes and modes from reaching the marks drawn after it.
void TMassen::WerkzeugUeberlagerung(QPainter& painter)
{
    const QRect rect = ZeichenRechteck();
    painter.save();
    QPainterCanvas canvas(painter);
    // The detail view draws its dimensions in the face's flat frame.
    const QRect bemassung = DetailansichtAktiv && GetDetailObjekt() ? DetailRechteck : rect;
    // The chain is drawn only while it is also the active dimension object. The single line below
    // needs both ends, so nothing appears after the first click alone.
    if (FNeueMassKette && FAktivesMassobjekt == FNeueMassKette)
        FNeueMassKette->Paint(bemassung, canvas);
    if (FNeueMasslinie && FNeueMasslinie->Anfang && FNeueMasslinie->Ende)
        FNeueMasslinie->Paint(bemassung, canvas);
    // The points collected for a chain, as marks.
    if (FMassKettePunkte)
        for (int i = 0; i < FMassKettePunkte->Count(); ++i)
            if (auto* p = dynamic_cast<TPunkt*>(FMassKettePunkte->Child(i)))
                TNeuPunkt(p->GetPosition(), true).Paint(bemassung, canvas);
    ZeichneModulauswahl(painter);
    ZeichneSolarVorschau(painter);
    if (FMarkierteFlaechenZeigen && AktuellesProjekt)
        ZeichneMarkierteFlaechen(*AktuellesProjekt, rect, canvas);
    // The outline tools' rubber band from the last corner to the mouse.
    if (FUmrissBand) {
        painter.save();
        painter.setPen(QPen(Qt::black, 1));
        painter.drawLine(*FUmrissBand);
        painter.restore();
    }
    // The section line between its first two points.
    if (FSchnittVorschau)
        FSchnittVorschau->Paint(rect, canvas);
    DachsystemUeberlagerung(painter, canvas);
    GetFlachdachLinienHelfer().Zeichnen(painter);
    // The eaves offset at the edge under the mouse: its outline in the
    // selection colour (a face not yet in the model has no edges to paint).
    if (FTraufversatzVorschau && FTraufversatzVorschau->Count() > 1) {
        // Built from screen points because the face is only a preview. Children that are not
        // points are skipped, and drawPolygon() closes the outline by itself.
        QPolygon umriss;
        for (int i = 0; i < FTraufversatzVorschau->Count(); ++i)
            if (auto* p = dynamic_cast<TPunkt*>(FTraufversatzVorschau->Child(i)))
                umriss << p->ToScreen(rect);
        painter.save();
        painter.setPen(QPen(QColor(255, 0, 0), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(umriss);
        painter.restore();
    }
    auto* vorgaenger = dynamic_cast<TPunkt*>(Werkzeug.VorgaengerPunkt);
    // The band serves two tools. When inserting a corner the middle point is the new corner
    // FNeueEcke; when moving one it is the point being dragged. Which of them runs is told by the
    // installed move handler.
    const bool einfuegen = FMouseMoveProc.Gleich(Methode(this, &TMassen::MouseProcPunktInKanteMove));
    auto* ecke = einfuegen ? FNeueEcke.get() : dynamic_cast<TPunkt*>(Werkzeug.BewegterPunkt);
    auto* nachfolger = dynamic_cast<TPunkt*>(Werkzeug.NachfolgerPunkt);
    const bool bandWerkzeug = einfuegen || FMouseMoveProc.Gleich(Methode(this, &TMassen::MouseProcPunktVerschiebenMove));
    // The point references alone are not enough: the band shows only while one of the two tools
    // owns the mouse move.
    if (vorgaenger && ecke && nachfolger && bandWerkzeug) {
        const QPoint band[] = {vorgaenger->ToScreen(rect), ecke->ToScreen(rect), nachfolger->ToScreen(rect)};
        // Exclusive-or with the background colour: a pixel that already has this colour turns to
        // 0, black, and other pixels change too, so the band stands out from the drawing.
        // Smoothing is off so that no blended edge pixels enter the calculation.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(ColorToQColor(TColor(UserSettings.BackgroundColor)), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(band, 3);
        // Must go back here and not only with the restore below, or the flashing outline would be
        // combined by exclusive-or as well.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // The flashing outline: red and black by turns, a small square at each corner.
    if (const size_t umriss = size_t(FBlinkSchritt / BlinkSchritteJeUmriss); umriss < FBlinkUmrisse.size()) {
        // The step divided by BlinkSchritteJeUmriss picks the outline, so they flash one after
        // another; past the last one nothing is drawn. Within an outline even steps are red and
        // odd ones black.
        painter.setPen(QPen(FBlinkSchritt % 2 ? QColor(Qt::black) : QColor(Qt::red), 1));
        painter.setBrush(Qt::NoBrush);
        QPolygon linie;
        for (const RPunkt& p : FBlinkUmrisse[umriss]) {
            const QPoint s = TPunkt(p, true).ToScreen(rect);
            linie << s;
            painter.drawRect(s.x() - 2, s.y() - 2, 4, 4);
        }
        painter.drawPolygon(linie);
    }
    painter.restore();
}

void TMassen::Ueberlagerung(QPainter& painter)
{
    // The order sets what covers what: tool marks, selection band, snap circle and finally the
    // magnifier.
    WerkzeugUeberlagerung(painter);
    // A band under 5 pixels wide is the tremble of a click and stays hidden. The zoom rectangle
    // shows at any size, once its move handler has run.
    if (FGummiband.width() >= 5 || FZoomRechteckSichtbar) {
        painter.save();
        QPen pen(Qt::black, 1, Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QRect band = FGummiband;
        // drawRect() puts the far line at x plus width. One less keeps the outline inside the
        // band: x 10 and width 20 give lines at 10 and 29.
        painter.drawRect(band.x(), band.y(), band.width() - 1, band.height() - 1);
        painter.restore();
    }
    if (FangKreis)
        FangKreis->Zeichnen(painter);
    if (FLupeSichtbar) {
        // Twice the size: the square of half the lens side around the mouse, from the cached picture.
        const int l = LupeGroesse(), x = FLupePunkt.x(), y = FLupePunkt.y();
        painter.save();
        painter.setPen(Qt::black);
        painter.setBrush(Qt::white);
        // The frame lies one pixel outside the picture. The white fill shows where the lens
        // reaches beyond the cached drawing.
        painter.drawRect(x - l / 2 - 1, y - l / 2 - 1, l + 1, l + 1);
        painter.drawImage(QRect(x - l / 2, y - l / 2, l, l), Image1->Cache(), QRect(x - l / 4, y - l / 4, l / 2, l / 2));
        // During a drag the cross marks the mouse and the red square the grabbed point. Both are
        // drawn after the enlarged picture, at their real screen positions and not enlarged. With
        // a snap range of 10 the square reaches 14 pixels to each side.
        if (FSchiebenZeichnen && FGriffpunkt) {
            painter.setPen(QColor(128, 128, 128));
            painter.drawLine(x - 8, y, x + 9, y);
            painter.drawLine(x, y - 8, x, y + 9);
            const QPoint g = FGriffpunkt->ToScreen(ZeichenRechteck());
            const int h = UserSettings.poFangbereich + 4;
            painter.setPen(QPen(Qt::red, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(g.x() - h, g.y() - h, 2 * h, 2 * h);
        }
        painter.restore();
    }
}

// --- screen magnifier ------------------------------------------------------------------

void TMassen::BuildLupeButton()
{
    btnBildschirmlupe = new TSpeedButton(gbAnsicht);
    btnBildschirmlupe->setObjectName(QStringLiteral("btnBildschirmlupe"));
    QImage glyph(16, 16, QImage::Format_ARGB32);
    glyph.fill(Qt::transparent);
    {
        // The block ends the painter before the image is handed to the button; a QImage must not
        // be used elsewhere while a painter is still active on it.
        QPainter p(&glyph);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.5));
        p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        p.setPen(QPen(Qt::black, 2.5));
        p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
    }
    btnBildschirmlupe->SetGlyph(glyph);
    btnBildschirmlupe->SetHint(QStringLiteral("Bildschirmlupe (Umschalt + Alt)"));
    connect(btnBildschirmlupe, &QToolButton::clicked, this, &TMassen::btnBildschirmlupeClick);
}

// Two logical inches: 192 pixels at 96 dpi, so the lens grows with the screen's setting.
int TMassen::LupeGroesse() const
{
    return 2 * Image1->logicalDpiX();
}

// The lens goes onto the stack of mouse tools above the current one. If it is not on top after the
// call, it is no longer the running tool and must vanish from the drawing.
void TMassen::btnBildschirmlupeClick()
{
    PushMouseFunction(btnBildschirmlupe, Methode(this, &TMassen::LupeDown), Methode(this, &TMassen::DrawLupe),
                      Methode(this, &TMassen::LupeUp), {}, {}, 0, {}, true);
    if (!FMouseFunctions.GetTop() || !FMouseFunctions.GetTop()->MouseDown.Gleich(Methode(this, &TMassen::LupeDown)))
        LupeVerbergen();
}

// The lens only looks: a press is handed to the tool directly below it on the stack, at index n -
// 2. With fewer than two entries there is nobody to pass it to.
void TMassen::LupeDown(int button, int shift, int x, int y)
{
    const int n = FMouseFunctions.Count();
    TMouseFunction* oben = FMouseFunctions.GetTop();
    if (!oben || !oben->MouseDown.Gleich(Methode(this, &TMassen::LupeDown)) || n < 2)
        return;
    if (TMouseFunction* darunter = FMouseFunctions.GetItem(n - 2); darunter && darunter->MouseDown)
        darunter->MouseDown(button, shift, x, y);
}

// Repaints just the old and the new place of the lens. Two pixels more on each side take in the
// frame; without the old place a copy of the lens would stay behind.
void TMassen::DrawLupe(int, int x, int y)
{
    const int l = LupeGroesse();
    const QRect alt = FLupeSichtbar ? QRect(FLupePunkt - QPoint(l / 2 + 2, l / 2 + 2), QSize(l + 4, l + 4)) : QRect();
    FLupePunkt = QPoint(x, y);
    FLupeSichtbar = true;
    Image1->update(alt.united(QRect(FLupePunkt - QPoint(l / 2 + 2, l / 2 + 2), QSize(l + 4, l + 4))));
}

void TMassen::LupeVerbergen()
{
    // The mouse move handler calls this on nearly every move, so a lens that is hidden already
    // must not cause another repaint.
    if (!FLupeSichtbar)
        return;
    FLupeSichtbar = false;
    Image1->update();
}

// Prepares scroll bars, scale and button, then marks the cached picture as out of date; it does
// not paint itself. With neuanpassen false the scale stays as it is.
void TMassen::Redraw(QObject*, bool neuanpassen)
{
    if (FZeichnenAktiv)
        return;
    {
        // Held only for this block. The Invalidate() below comes after its end, since
        // ZeichneModell() refuses to paint while the flag is set.
        const ScopedChange<bool> aktiv(FZeichnenAktiv, true);
        if (AktuellesProjekt) {
            HorzScroll->setVisible(ZoomFaktor > 1);
            VertScroll->setVisible(ZoomFaktor > 1);
            Zeichenmodus = 1;
            // Fitting is for the whole project only. The detail view and a view page have their
            // own scale.
            if (neuanpassen && !DetailansichtAktiv && !AktuellesProjekt->GetAktiveAnsicht())
                FitViewScale3D(ZeichenRechteck(), AktuellesProjekt, AnpassFaktor);
            // The button itself refuses a detail view without exactly one selected face.
            if (SpeedButton87)
                SpeedButton87->setEnabled(DetailansichtAktiv || HatFlaechen(*AktuellesProjekt));
        }
    }
    Image1->Invalidate();
}

// The full rebuild after a change of the model: fit the scale, empty the inspector, refresh the
// project, link the positions, refill the inspector, perhaps check the LV, and redraw. Callers use
// it instead of Redraw() once geometry has moved or gone.
void TMassen::NeuZeichnenClick()
{
    if (!AktuellesProjekt)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor gives the cursor back on every way out, an exception included. Override
    // cursors are stacked, so one that is not restored would stay for the whole application.
    struct CursorZurueck {
        ~CursorZurueck() { QApplication::restoreOverrideCursor(); }
    } zurueck;
    {
        const ScopedChange<bool> aktiv(FZeichnenAktiv, true);
        FitViewScale3D(ZeichenRechteck(), AktuellesProjekt, AnpassFaktor);
        // The refresh frees the edges and roof points the nodes refer to.
        InspektorLeeren();
    }
    // Taken before the refresh: the rebuild is no change of the project.
    const bool geaendert = AktuellesProjekt->IsModified();
    // Also rebuilds the edge and roof-point lists the selection works on.
    if (RinnenNeuBauen())
        AktuellesProjekt->RebuildRinnen();
    else
        AktuellesProjekt->Refresh();
    // The command is done: the LV positions follow what it moved.
    AktuellesProjekt->PositionenVerknuepfen();
    // Only now do the rebuilt edges and points exist that the new nodes are to refer to.
    SetupInspektor();
    {
        // The LV is checked as if nothing had changed.
        const ScopedChange<bool> aufmass(AufmassGeaendert, AufmassGeaendert);
        // Reads false for the length of the check, and ResetModified() does the same for the
        // project itself. The aufmass guard above starts with its own present value: its sole
        // purpose is to bring that value back afterwards.
        const ScopedChange<bool> schichten(SchichtenGeaendert, false);
        AktuellesProjekt->ResetModified();
        // Puts the project's change mark back to what it was before the rebuild, whatever the
        // check did to it. Leaving it to a destructor covers an early end by exception too.
        struct ZustandZurueck {
            TProjekt& projekt;
            bool geaendert;
            ~ZustandZurueck()
            {
                if (geaendert)
                    projekt.Modified = true;
                else
                    projekt.ResetModified();
            }
        } zustand{*AktuellesProjekt, geaendert};
        // No LV question interrupts a tool: the LV pages and the outputs
        // check the LV before they use it.
        if (!LVPruefungAufgeschoben && !FMouseFunctions.GetTop() && AktuellesProjekt->LVTitel
            && AktuellesProjekt->LVTitel->Count() > 0)
            CheckLVAktuell();
    }
    Redraw(this, true);
}

// The order matters: references to the object are released first, then the lists derived from the
// geometry are dropped, and only then is everything rebuilt, so the rebuild meets no pointer to
// the removed object. Null skips only the first step.
void TMassen::OnObjektEntfernt(TCADBase* obj)
{
    if (obj)
        VerweiseLoesen(obj);
    if (AktuellesProjekt)
        AktuellesProjekt->LoescheRinnen();
    NeuZeichnenClick();
}

void TMassen::FormResize()
{
    if (FZeichnenAktiv)
        return;
    Redraw(this, true);
}

// --- mouse --------------------------------------------------------------------------

void TMassen::Image1MouseDown(int button, int shift, int x, int y)
{
    // In the detail view the mouse belongs entirely to that view; the press, move and release
    // handlers all branch off in the same way, so none of the state below gets half set.
    if (DetailansichtAktiv && GetDetailObjekt()) {
        HandleMouseDown(button, shift, x, y);
        return;
    }
    // Image1MouseUp(), the selection band and ModifierKeyUp() act only while this is set. A
    // release or drag whose press happened elsewhere is thereby ignored.
    FMausGedrueckt = true;
    // The drag that "D" asked for has nothing to start yet.
    ZiehenStarten = false;
    if (!AktuellesProjekt)
        return;
    // The keys are compared as a whole, so Ctrl with Alt pans and is not mistaken for Ctrl alone,
    // which turns the view.
    const int ohneTasten = shift & (ssShift | ssAlt | ssCtrl);
    const bool links = button == mbLeft;
    m_geste = Geste::Keine;
    // The keys at the press are remembered because ModifierKeyUp() has to end the gesture with
    // them after one has been released.
    m_gestenShift = ohneTasten;
    if ((links && ohneTasten == (ssCtrl | ssAlt)) || button == mbMiddle || (shift & ssMiddle)) {
        m_geste = Geste::Schieben;
        MouseProcAnsichtSchiebenDown(button, shift, x, y);
    } else if (links && ohneTasten == ssAlt) {
        m_geste = Geste::Gebaeude;
        if (MouseProcSchiebenDown)
            MouseProcSchiebenDown(button, shift, x, y);
    } else if (links && ohneTasten == ssCtrl) {
        m_geste = Geste::Drehen;
        MouseProcAnsichtDrehenDown(button, shift, x, y);
    } else if (links && ohneTasten == ssShift) {
        m_geste = Geste::Zoomrechteck;
        MouseProcZoomRechteckDown(button, shift, x, y);
    }
    else if (FMouseDownProc) {
        // The right button is kept from the tool here: its release cancels the tool in
        // Image1MouseUp().
        if (button != mbRight)
            FMouseDownProc(button, shift, x, y);
    } else if (!DetailansichtAktiv) {
        FGummiband = QRect();
        // A click replaces the selection: everything is deselected before the hit is looked up.
        AllesAbwaehlen();
        SetDetailObjekt(nullptr);
        // Only a tree with nodes vouches for its groups: freeing model objects empties it first.
        if (!PageControl3->isHidden() && InspektorListe && Inspektor->RootNode()->ChildCount() > 0)
            InspektorListe->SetSelected(false);
        const QRect rect = ZeichenRechteck();
        TCADBase* treffer = AktuellesProjekt->FindAt(0, rect, x, y, TPickExtra{});
        const bool festeAnsicht = FesteAnsichtAktiv();
        // On a fixed-direction page only dimension lines and texts can be picked; a hit on
        // anything else counts as a click into the void.
        if (festeAnsicht && !dynamic_cast<TMassLinie*>(treffer) && !dynamic_cast<TCADText*>(treffer))
            treffer = nullptr;
        if (treffer && !dynamic_cast<TTempRaumschnittpunkt*>(treffer))
            treffer->SetSelected(!treffer->Selected);
        auto* punkt = dynamic_cast<TPunkt*>(treffer);
        // A right click on a point edits its coordinates and skips the context menu.
        // PunktBearbeiten() redraws by itself if something moved.
        if (punkt && punkt->Selected && button == mbRight) {
            PunktBearbeiten(punkt, Image1->mapToGlobal(QPoint(x, y)));
            return;
        }
        if (treffer) {
            auto* flaeche = dynamic_cast<TFlaeche*>(treffer);
            // Null for a hit that is no face, which clears the detail object again.
            SetDetailObjekt(flaeche);
            gbDachsystemteile->SetEnabled(DetailansichtAktiv);
            AuswahlInBaum();
            MarkFlachdachLinienKanten();
            if (button == mbRight) {
                // Requested before the menu opens, so the new selection can be seen while the menu
                // waits. The hit object is not used after the menu returns, as the chosen command
                // may have freed it.
                Redraw(this, true);
                ZeigeKontextmenue(treffer->GetPopupMenu(), Image1->mapToGlobal(QPoint(x, y)));
            } else if (button == mbLeft && flaeche && flaeche->Selected && flaeche->Typ == ftFlachdach && !festeAnsicht)
                // After this click has ended, and only if nothing changed meanwhile.
                QMetaObject::invokeMethod(
                    this, [this, flaeche] { FlachdachDetailansicht(flaeche); }, Qt::QueuedConnection);
        } else {
            // Everything was deselected: the tree must not keep the old marks.
            AuswahlInBaum();
        }
    }
    // Start point of the selection band and reference for the next move.
    FMausDownPos = FLetzteMausPos = QPoint(x, y);
    Redraw(this, true);
}

void TMassen::AuswahlInBaum()
{
    if (PageControl3->isHidden())
        return;
    // Filling the tree's selection may set off handlers that ask for a redraw; with the flag set,
    // Redraw() returns at once.
    const ScopedChange<bool> aktiv(FZeichnenAktiv, true);
    SyncInspektorAuswahl();
}

// Tests a range and so relies on the order of the enumeration: a type placed between paDraufsicht
// and paSchnitt would count as fixed as well.
bool TMassen::FesteAnsichtAktiv() const
{
    const TProjektAnsicht* a = AktuellesProjekt ? AktuellesProjekt->GetAktiveAnsicht() : nullptr;
    return a && a->Typ >= paDraufsicht && a->Typ <= paSchnitt;
}

namespace {

// Counts selected faces at any depth. FlachdachDetailansicht() needs exactly one.
int AusgewaehlteFlaechen(TCADBase& obj)
{
    int n = 0;
    for (int i = 0; i < obj.Count(); ++i)
        if (TCADBase* c = obj.Child(i)) {
            n += c->Selected && dynamic_cast<TFlaeche*>(c);
            n += AusgewaehlteFlaechen(*c);
        }
    return n;
}

} // namespace

void TMassen::FlachdachDetailansicht(TFlaeche* flaeche)
{
    // The face may be gone by now: it is only compared, never used before the check.
    if (!AktuellesProjekt || DetailansichtAktiv || FMouseDownProc || GetDetailObjekt() != flaeche
        || AusgewaehlteFlaechen(*AktuellesProjekt) != 1)
        return;
    // The handler is called directly after the button's state is set, so that it finds the button
    // as it would after a click.
    SpeedButton87->setChecked(true);
    SpeedButton87Click();
}

void TMassen::PunktBearbeiten(TPunkt* punkt, QPoint global)
{
    // Copied before the editor runs, because the editor writes into the point. Old and new
    // position are both needed below, for the undo step and for the other points.
    const RPunkt alt = punkt->GetPosition();
    punkt->EditKoordinaten(global.x(), global.y());
    const RPunkt neu = punkt->GetPosition();
    // Cancelled or unchanged: no undo step, no rebuild.
    if (punkt->IsAt(alt))
        return;
    // The editor has written the point already; the undo step keeps the
    // project as it was, and a cancelled edit leaves no empty step.
    if (SaveForUndoHook) {
        punkt->SetPosition(alt);
        SaveForUndoHook(QStringLiteral("Punkt verschieben"));
        punkt->SetPosition(neu);
    }
    VerschiebeGleichePunkte(*AktuellesProjekt, punkt, alt, neu);
    NeuZeichnenClick();
}

void TMassen::Image1MouseMove(int shift, int x, int y)
{
    if (DetailansichtAktiv && GetDetailObjekt()) {
        HandleMouseMove(shift, x, y);
        return;
    }
    // A handler called from here may let further mouse events through; the flag drops such a
    // nested move.
    if (!AktuellesProjekt || m_mausMoveAktiv || PickSperre)
        return;
    const ScopedChange<bool> aktiv(m_mausMoveAktiv, true);
    const int tasten = shift & (ssShift | ssAlt | ssCtrl);
    const int knoepfe = shift & (ssLeft | ssRight | ssMiddle);
    if (DrawFaktor > 0 && ZoomFaktor > 0 && Bezugspunkt) {
        // The limits start the wrong way round, the minimum huge and the maximum hugely negative,
        // so that the first point found replaces both.
        RPunkt min{1e13, 1e13, 1e13}, max{-1e13, -1e13, -1e13};
        AktuellesProjekt->GetMinMax(min, max);
        const RPunkt c{min.X + (max.X - min.X) * 0.5, min.Y + (max.Y - min.Y) * 0.5, min.Z + (max.Z - min.Z) * 0.5};
        const QPoint b = Bezugspunkt->ToScreen(ZeichenRechteck());
        if (!Mauspunkt)
            Mauspunkt = new TPunkt(true);
        // Screen pixels become model units by dividing by scale and zoom: 80 pixels right of the
        // reference point at scale 2 and zoom 4 are 10 units. Y is subtracted because the screen
        // counts downwards. The offset lies in the view plane, so the next line turns the point
        // about the project's centre.
        Mauspunkt->SetPosition({c.X + (x - b.x()) / DrawFaktor / ZoomFaktor, c.Y - (y - b.y()) / DrawFaktor / ZoomFaktor, c.Z});
        Mauspunkt->DrehenGrad(c, -SichtAlpha, 0, SichtGamma);
    }
    const QString alterHinweis = Image1->toolTip();
    // Stays empty unless a tool or an object under the mouse supplies a text, so gestures clear
    // the tooltip.
    QString hinweis;
    const bool lupeOben = FMouseFunctions.GetTop()
                          && FMouseFunctions.GetTop()->MouseDown.Gleich(Methode(this, &TMassen::LupeDown));
    // Compares the full state: Shift and Alt with no button held. With other keys the lens goes
    // away again, unless it is the tool on top of the stack.
    if (shift == (ssShift | ssAlt))
        DrawLupe(shift, x, y);
    else if (!lupeOben)
        LupeVerbergen();
    if ((tasten == (ssCtrl | ssAlt) && knoepfe == ssLeft) || shift == ssMiddle)
        MouseProcAnsichtSchiebenMove(shift, x, y);
    else if (tasten == ssAlt && knoepfe == ssLeft) {
        if (MouseProcSchiebenMove)
            MouseProcSchiebenMove(shift, x, y);
    } else if (tasten == ssCtrl && knoepfe == ssLeft)
        MouseProcAnsichtDrehenMove(shift, x, y);
    else if (tasten == ssShift && knoepfe == ssLeft)
        MouseProcZoomRechteckMove(shift, x, y);
    else if (FMouseMoveProc) {
        // The tool may set the tooltip itself. It is read again afterwards, or the line below
        // would overwrite the prompt with an empty text.
        FMouseMoveProc(shift, x, y);
        // The tool's prompt stays.
        hinweis = Image1->toolTip();
    } else if (shift & ssLeft) {
        // The left button is down, but not pressed in this area: no band.
        if (!FMausGedrueckt)
            return;
        // Only the old and the new band are repainted. The margin of 2 pixels covers the line
        // itself.
        const QRect alt = FGummiband;
        FGummiband = MakeNormRect(FMausDownPos, QPoint(x, y));
        Image1->update(alt.united(FGummiband).adjusted(-2, -2, 2, 2));
    } else {
        const QRect rect = ZeichenRechteck();
        if (TCADBase* treffer = AktuellesProjekt->FindAt(0, rect, x, y, TPickExtra{})) {
            QString t0, t1;
            treffer->GetHint(t0, 0, false);
            treffer->GetHint(t1, 1, false);
            hinweis = t0 + QLatin1Char(' ') + t1;
        }
        if (GefaelleInfoHook) {
            QString g;
            GefaelleInfoHook(g, x, y);
            if (!g.isEmpty())
                hinweis = hinweis.isEmpty() ? g : hinweis + QStringLiteral("\r\n") + g;
        }
    }
    if (tasten || (shift & ssMiddle))
        hinweis.clear();
    // Nothing new to show. Setting the tooltip and refilling the status bar on each event would be
    // wasted work.
    if (hinweis == alterHinweis && QPoint(x, y) == FLetzteMausPos)
        return;
    Image1->setToolTip(hinweis);
    StatusBar1DrawPanel();
    FLetzteMausPos = QPoint(x, y);
}

void TMassen::Image1MouseUp(int button, int shift, int x, int y)
{
    if (DetailansichtAktiv && GetDetailObjekt()) {
        HandleMouseUp(button, shift, x, y);
        return;
    }
    // Either the press was elsewhere, or ModifierKeyUp() has already ended the gesture; the real
    // release then does nothing more.
    if (!FMausGedrueckt)
        return;
    // Cleared before any handler runs, so a release that arrives while a tool shows a dialog is
    // not handled a second time.
    FMausGedrueckt = false;
    if (!AktuellesProjekt)
        return;
    // A right click ends the running tool. It is taken off the stack first, so FMouseUpProc below
    // is already the handler of the tool underneath.
    if (button == mbRight && FMouseDownProc) {
        // The windows the tool opened close with it.
        PopMouseFunction();
        // The tool below learns of the cancel (a pending corner is dropped).
        if (FMouseUpProc)
            FMouseUpProc(button, shift, x, y);
        Redraw(this, true);
        FGummiband = QRect();
        Image1->update();
        Image1->setCursor(ScreenCursor(FMouseCursor));
        return;
    }
    m_geste = Geste::Keine;
    // The keys held at the release choose the handler, tested in the same exact way as at the
    // press.
    const int tasten = shift & (ssShift | ssAlt | ssCtrl);
    // A middle drag always ends as the pan it began as.
    if (tasten == (ssCtrl | ssAlt) || button == mbMiddle)
        MouseProcAnsichtSchiebenUp(button, shift, x, y);
    else if (tasten == ssAlt) {
        if (MouseProcSchiebenUp)
            MouseProcSchiebenUp(button, shift, x, y);
    } else if (tasten == ssCtrl)
        MouseProcAnsichtDrehenUp(button, shift, x, y);
    else if (tasten == ssShift)
        MouseProcZoomRechteckUp(button, shift, x, y);
    else if (FMouseUpProc)
        FMouseUpProc(button, shift, x, y);
    else if (FGummiband.width() > 1 && FGummiband.height() > 1)
        Gummibandauswahl();
    FGummiband = QRect();
    Image1->update();
    Image1->setCursor(ScreenCursor(FMouseCursor));
}

// Ends a gesture when its key is let go before the mouse button. Without this, a turn begun with
// Ctrl and released without it would miss MouseProcAnsichtDrehenUp(), and the display mode put
// aside for the drag would not come back.
void TMassen::ModifierKeyUp(int key)
{
    const int bit = key == Qt::Key_Shift ? ssShift : key == Qt::Key_Alt ? ssAlt : key == Qt::Key_Control ? ssCtrl : 0;
    // A middle-button pan does not depend on the keys.
    if (!bit || !FMausGedrueckt || !(m_gestenShift & bit) || m_geste == Geste::Keine ||
        (m_geste == Geste::Schieben && m_gestenShift != (ssCtrl | ssAlt)))
        return;
    // A key event carries no mouse position, so the current one is fetched.
    const QPoint p = Image1->mapFromGlobal(QCursor::pos());
    // The release as the gesture's own: its keys still held, the button up.
    Image1MouseUp(mbLeft, m_gestenShift, p.x(), p.y());
}

// Letter keys held at the release narrow the selection: P points, F faces, K edges, D faces of
// type ftDach, W faces of type ftWand, G buildings. Several can be combined; with none held all
// kinds are taken.
void TMassen::Gummibandauswahl()
{
    const auto gehalten = [this](int key) { return Image1->TasteGehalten(key); };
    const bool p = gehalten(Qt::Key_P), f = gehalten(Qt::Key_F), k = gehalten(Qt::Key_K), d = gehalten(Qt::Key_D),
               g = gehalten(Qt::Key_G), w = gehalten(Qt::Key_W);
    const bool irgendeine = p || f || k || d || g || w;
    const QRect band = FGummiband;
    // Emptied before the redraw, so the band is gone from the drawing; the copy above serves the
    // tests.
    FGummiband = QRect();
    AllesAbwaehlen();
    const QRect rect = ZeichenRechteck();

    if (FesteAnsichtAktiv()) {
        GummibandInAnsicht(band, rect);
        Redraw(this, true);
        AuswahlInBaum();
        return;
    }
    if (!irgendeine || g || f || d || w) {
        for (int b = 0; b < AktuellesProjekt->Count(); ++b) {
            auto* gebaeude = dynamic_cast<TDach*>(AktuellesProjekt->Child(b));
            if (!gebaeude)
                continue;
            // One corner outside any face excludes the whole building. Faces are judged singly, so
            // those lying inside can be selected although the building is not.
            bool alleInnen = true;
            for (int i = 0; i < gebaeude->Count(); ++i) {
                auto* flaeche = dynamic_cast<TFlaeche*>(gebaeude->Child(i));
                if (!flaeche)
                    continue;
                const bool innen = AlleEckenInnen(*flaeche, band, rect);
                alleInnen = alleInnen && innen;
                const bool passt = !irgendeine || f || (d && flaeche->Typ == ftDach) || (w && flaeche->Typ == ftWand);
                if (passt && innen)
                    flaeche->SetSelected(true);
            }
            if ((!irgendeine || g) && alleInnen)
                gebaeude->Selected = true;
        }
    }
    if (!irgendeine || k)
        AktuellesProjekt->TypKanten->ForEachKante([&](TKante& kante) {
            // Both ends must lie in the band. An edge that merely crosses it is left alone.
            if (kante.StartPunkt && kante.EndPunkt && Innen(band, kante.StartPunkt->ToScreen(rect)) &&
                Innen(band, kante.EndPunkt->ToScreen(rect)))
                kante.Selected = true;
        });
    if (!irgendeine || p)
        for (auto& info : AktuellesProjekt->TypPunkte->Infos)
            FuerAlleNachkommen(info.get(), [&](TCADBase* c) {
                if (auto* punkt = dynamic_cast<TPunkt*>(c); punkt && Innen(band, punkt->ToScreen(rect)))
                    punkt->Selected = true;
            });
    Redraw(this, true);
    AuswahlInBaum();
}

void TMassen::GummibandInAnsicht(const QRect& band, const QRect& rect)
{
    // A fixed-direction page: only its dimension lines (the drawn line) and texts.
    TProjektAnsicht* ansicht = AktuellesProjekt->GetAktiveAnsicht();
    // The page's dimension lines and texts are cleared here, so the new band replaces the earlier
    // selection on the page.
    ansicht->Bemassungen->SetSelected(false);
    ansicht->Texte->SetSelected(false);
    for (TCADBase* liste : {ansicht->Bemassungen.get(), ansicht->Texte.get()})
        for (int i = 0; i < liste->Count(); ++i) {
            TCADBase* c = liste->Child(i);
            if (auto* m = dynamic_cast<TMassLinie*>(c)) {
                // A dimension line needs both ends in the band, a text just its own position.
                if (m->Anfang && m->Ende && Innen(band, m->Anfang->ToScreen(rect)) &&
                    Innen(band, m->Ende->ToScreen(rect)))
                    m->SetSelected(true);
            } else if (auto* t = dynamic_cast<TCADText*>(c); t && Innen(band, t->ToScreen(rect))) {
                t->SetSelected(true);
            }
        }
}

// Lets the selection of flat-roof lines show at the model edges as well: the ends of all selected
// lines are collected first, then the edges are walked once and compared by position. With no line
// selected the edges are not walked at all.
void TMassen::MarkFlachdachLinienKanten()
{
    if (!AktuellesProjekt || !AktuellesProjekt->TypKanten)
        return;
    std::vector<std::pair<RPunkt, RPunkt>> linien;
    for (int g = 0; g < AktuellesProjekt->Count(); ++g) {
        auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(g));
        TCADBase* teile = dach ? dach->GetDachsystemteile() : nullptr;
        // A child that is no roof, or a roof without such parts, leaves teile null and the loop
        // does not start.
        for (int i = 0; teile && i < teile->Count(); ++i)
            if (auto* l = dynamic_cast<TFlachdachLinie*>(teile->Child(i)); l && l->Selected)
                linien.emplace_back(l->GetStartpunkt(), l->GetEndpunkt());
    }
    if (linien.empty())
        return;
    // An edge's direction is arbitrary: either way round lies on the line.
    AktuellesProjekt->TypKanten->ForEachKante([&](TKante& k) {
        for (const auto& [a, b] : linien)
            if ((k.StartPunkt->IsAt(a) && k.EndPunkt->IsAt(b)) || (k.StartPunkt->IsAt(b) && k.EndPunkt->IsAt(a)))
                k.Selected = true;
    });
}

void TMassen::ShowFangKreis(TCADBase* objekt, const QRect& rect)
{
    // Nothing to do if no point is marked, none is offered and nothing is running. If a circle is
    // still shown, an object that is no point passes through, so the circle can react to leaving
    // its point.
    if (!FangKreis->Punkt() && !dynamic_cast<TPunkt*>(objekt) && !FangKreis->Laeuft())
        return;
    FangKreis->SetPunkt(objekt, rect, Image1->mapFromGlobal(QCursor::pos()));
}

void TMassen::CreateFadenkreuzCursor()
{
    // Slot 1 is the idle tool's cursor: every tool end sets it back from there.
    SetScreenCursor(1, FadenkreuzCursor(UserSettings.poFangbereich));
    // The widget keeps the cursor it was last given. Changing the slot alone would not reach it.
    Image1->setCursor(ScreenCursor(FMouseCursor));
    Image1->update();
}

// --- gestures and view tools --------------------------------------------------------

void TMassen::MouseProcAnsichtDrehenDown(int, int, int x, int y)
{
    // Down also for the Ctrl gesture, so the bar shows what runs.
    if (SpeedButton21)
        SpeedButton21->setDown(true);
    // Display mode 2 applies during the drag and is taken back by the matching Up handler. Panning
    // uses the same memory, so each Down needs its Up before the next one starts.
    m_gemerkteDarstellung = Darstellung;
    Darstellung = 2;
    FMausDownPos = QPoint(x, y);
    Image1->setCursor(ScreenCursor(2));
}

void TMassen::MouseProcAnsichtDrehenMove(int shift, int x, int y)
{
    if (DetailansichtAktiv || !(shift & ssLeft))
        return;
    Image1->setToolTip(QString());
    // A section without dimensions or texts turns with its own angles; any
    // other view page is left, as it would hide the turn.
    TProjektAnsicht* ansicht = AktuellesProjekt ? AktuellesProjekt->GetAktiveAnsicht() : nullptr;
    if (ansicht && ansicht->Typ == paSchnitt && ansicht->Bemassungen->Count() == 0 && ansicht->Texte->Count() == 0) {
        // One pixel is one degree, limited to -180 to 0: from -90, moving 30 pixels down gives -60
        // and moving 120 down stops at 0. Gamma may run on without limit.
        ansicht->Alpha = std::clamp(ansicht->Alpha + (y - FMausDownPos.y()), -180, 0);
        ansicht->Gamma = ansicht->Gamma + (x - FMausDownPos.x());
        FMausDownPos = QPoint(x, y);
        Zeichenmodus = 1;
        Image1Paint();
        return;
    }
    if (ansicht)
        LeaveAktiveAnsicht();
    SichtAlpha = std::clamp(SichtAlpha + (y - FMausDownPos.y()), -180, 0);
    SichtGamma = SichtGamma + (x - FMausDownPos.x());
    // The reference point moves along with each step. Otherwise the whole distance since the press
    // would be added again on every move.
    FMausDownPos = QPoint(x, y);
    Zeichenmodus = 1;
    Image1Paint();
}

void TMassen::MouseProcAnsichtDrehenUp(int, int, int, int)
{
    Darstellung = m_gemerkteDarstellung;
    Redraw(this, true);
    // The button stays down if turning is the chosen tool; after the Ctrl gesture it comes up
    // again.
    if (SpeedButton21 && !FMouseDownProc.Gleich(Methode(this, &TMassen::MouseProcAnsichtDrehenDown)))
        SpeedButton21->setDown(false);
    Image1->setCursor(ScreenCursor(FMouseCursor));
}

void TMassen::MouseProcZoomRechteckDown(int, int, int x, int y)
{
    if (SpeedButton25)
        SpeedButton25->setDown(true);
    Image1->setCursor(ScreenCursor(3));
    // Cleared so that the rectangle of an earlier zoom is not used again.
    ZoomRechteck = QRect();
    FMausDownPos = QPoint(x, y);
}

void TMassen::MouseProcZoomRechteckMove(int shift, int x, int y)
{
    if (!(shift & ssLeft))
        return;
    const QRect alt = FGummiband;
    FGummiband = MakeNormRect(FMausDownPos, QPoint(x, y));
    // FGummiband is what gets drawn, ZoomRechteck what the release calculates with; the latter
    // survives the clearing of the band.
    ZoomRechteck = FGummiband;
    FZoomRechteckSichtbar = true;
    Image1->update(alt.united(FGummiband).adjusted(-2, -2, 2, 2));
}

// Turns the rectangle into a new zoom and offset: widen it to a minimum size, adapt its shape to
// the area, centre it again on the drawn middle, convert that middle to zoom 1, and derive the
// rest. MehrZoom1Click() calls it with a rectangle of its own.
void TMassen::MouseProcZoomRechteckUp(int, int shift, int, int)
{
    // Resets cursor and button after the Shift gesture. As a chosen tool without Shift, the zoom
    // rectangle stays active for the next one.
    if (!FMouseDownProc.Gleich(Methode(this, &TMassen::MouseProcZoomRechteckDown)) || (shift & ssShift)) {
        Image1->setCursor(ScreenCursor(1));
        if (SpeedButton25)
            SpeedButton25->setDown(false);
    }
    FZoomRechteckSichtbar = false;
    FGummiband = QRect();
    Image1->update();
    const int W = Image1->width(), H = Image1->height();
    if (W < 1 || H < 1 || !GueltigerMassstab())
        return;
    if (ZoomFaktor < 0.01 || ZoomFaktor > 1000) {
        ZoomFaktor = 1;
        PanOffset = QPoint(0, 0);
    }
    int left = ZoomRechteck.x(), top = ZoomRechteck.y();
    int right = left + ZoomRechteck.width(), bottom = top + ZoomRechteck.height();
    const QPoint c((left + right) / 2, (top + bottom) / 2);
    // At least 5 pixels each way, which also keeps the divisions below away from zero.
    if (right - left < 5)
        right = left + 5;
    if (bottom - top < 5)
        bottom = top + 5;
    ZoomRechteck = QRect(left, top, right - left, bottom - top);
    // The shorter side is extended towards the proportions of the area. With an area of 800 x 600
    // and a rectangle of 200 x 100, k is 4 and the height becomes 150. K is a whole number of at
    // least 1.
    if (bottom - top < right - left) {
        const int k = std::max(W / (right - left), 1);
        bottom = top + H / k;
    } else {
        const int k = std::max(H / (bottom - top), 1);
        right = left + W / k;
    }
    if (!(left < right && top < bottom))
        return;
    const QPoint m((left + right) / 2, (top + bottom) / 2);
    // Extending moved only one edge and so shifted the middle; this brings it back to where the
    // user drew it.
    left += c.x() - m.x();
    right += c.x() - m.x();
    top += c.y() - m.y();
    bottom += c.y() - m.y();
    const double z = ZoomFaktor;
    QPoint u;
    // PanOffset is the zoomed position that lies in the middle of the area. For zoom 2, width 800,
    // offset 800 and a rectangle centred at 500 this gives (500 + 800 - 400) / 2 = 450 at zoom 1.
    if (z != 1)
        u = QPoint(Runde(((right - left) * 0.5 + left + PanOffset.x() - W / 2.0) / z),
                   Runde(((bottom - top) * 0.5 + top + PanOffset.y() - H / 2.0) / z));
    else
        u = QPoint(left + (right - left) / 2, top + (bottom - top) / 2);
    // The rectangle's width is to fill the area: 200 out of 800 pixels makes the zoom four times
    // the present one. It is limited to 1 to 1000 before the offset is calculated from it.
    double z2 = double(W) / (right - left) * z;
    WriteLog(Format(QStringLiteral("DIAG Zoomrechteck ZoomFaktor %.4f -> NewZoomFaktor %.4f (DrawFaktor %.4f, "
                                   "Flaeche %dx%d, Rechteck %dx%d)"),
                    {z, z2, DrawFaktor, W, H, right - left, bottom - top}),
             llDebug);
    z2 = std::clamp(z2, 1.0, 1000.0);
    const QPoint pan(Runde(u.x() * z2), Runde(u.y() * z2));
    auto setze = [](QScrollBar* bar, int seite, int pos, double zoom) {
        // The bar counts the offset less half the area, the reverse of HorzScrollScroll(). Width
        // 800, zoom 4 and offset 1200 give a maximum of 3200 - 400 = 2800, a value of 800 and a
        // page of 200.
        const int maximum = int(std::clamp(std::nearbyint(seite * zoom - seite / 2), 0.0, 1073741823.0));
        bar->setVisible(true);
        // The range has to come before the value, since setValue() cuts to the range in force.
        bar->setRange(0, maximum);
        bar->setValue(std::clamp(pos - seite / 2, 0, maximum));
        bar->setPageStep(Runde(seite / zoom));
    };
    {
        // Blocked so that the bars do not report this change back as if the user had scrolled.
        const QSignalBlocker h(HorzScroll), v(VertScroll);
        setze(HorzScroll, W, pan.x(), z2);
        setze(VertScroll, H, pan.y(), z2);
    }
    ZoomFaktor = z2;
    PanOffset = pan;
    // Has to follow the new zoom and offset and precede the redraw, or an active view page would
    // still paint with its old values.
    AktiveAnsichtUebernimmt(true);
    Redraw(this, true);
}

void TMassen::MouseProcAnsichtSchiebenDown(int, int, int x, int y)
{
    m_gemerkteDarstellung = Darstellung;
    Darstellung = 2;
    Image1->setCursor(ScreenCursor(4));
    FMausDownPos = QPoint(x, y);
    Redraw(this, true);
}

void TMassen::MouseProcAnsichtSchiebenMove(int shift, int x, int y)
{
    if (!(shift & (ssLeft | ssMiddle)))
        return;
    // The offset runs against the mouse: dragging 10 pixels to the right lowers x by 10, so the
    // drawing follows the hand.
    PanOffset += QPoint(FMausDownPos.x() - x, FMausDownPos.y() - y);
    AktiveAnsichtUebernimmt(false);
    FMausDownPos = QPoint(x, y);
    {
        const QSignalBlocker h(HorzScroll), v(VertScroll);
        HorzScroll->setValue(PanOffset.x() - Image1->width() / 2);
        VertScroll->setValue(PanOffset.y() - Image1->height() / 2);
    }
    Redraw(this, true);
}

void TMassen::MouseProcAnsichtSchiebenUp(int, int, int, int)
{
    Darstellung = m_gemerkteDarstellung;
    Redraw(this, true);
    AktiveAnsichtUebernimmt(false);
    Image1->setCursor(ScreenCursor(FMouseCursor));
}

// --- view commands ------------------------------------------------------------------

void TMassen::SetzeRichtung(int alpha, int beta, int gamma)
{
    // A view page paints with its own angles: it is left first, or the new
    // direction would not show.
    LeaveAktiveAnsicht();
    SichtAlpha = alpha;
    SichtBeta = beta;
    SichtGamma = gamma;
    Redraw(this, true);
}

// Sets all three angles. The four side views below share alpha -90 and differ in gamma; they pass
// the present beta on unchanged.
void TMassen::Draufsicht1Click() { SetzeRichtung(0, -90, 0); }
void TMassen::vonlinks1Click() { SetzeRichtung(-90, SichtBeta, 90); }
void TMassen::vonrechts1Click() { SetzeRichtung(-90, SichtBeta, -90); }
void TMassen::vonvorne2Click() { SetzeRichtung(-90, SichtBeta, 0); }
void TMassen::vonvorne1Click() { SetzeRichtung(-90, SichtBeta, 180); }

// Flips the flag passed by reference, saves the whole set of switches and redraws, so each display
// command is remembered at once.
void TMassen::SchalteAnzeige(bool& flag)
{
    flag = !flag;
    DarstellungMerken();
    Redraw(this, true);
}

void TMassen::Kantenfarben1Click() { SchalteAnzeige(KantenFarbig); }
void TMassen::Flchennummern1Click() { SchalteAnzeige(FlaechenBeschriften); }
void TMassen::KoordinatenkreuzClick() { SchalteAnzeige(KoordinatenkreuzAnzeigen); }

void TMassen::Wnde1Click()
{
    if (AktuellesProjekt)
        AktuellesProjekt->CacheAlpha = -999; // the cached view geometry is computed anew
    SchalteAnzeige(WaendeZeichnen);
}

void TMassen::Dachflchen1Click()
{
    // -999 lies outside the -180 to 0 that turning permits, so it cannot match a real view angle.
    if (AktuellesProjekt)
        AktuellesProjekt->CacheAlpha = -999;
    SchalteAnzeige(DachflaechenZeichnen);
}

// setChecked() does not emit triggered(), so setting the ticks does not run the switch commands.
void TMassen::Anzeigen1Click()
{
    Kantenfarben1->setChecked(KantenFarbig);
    Flchennummern1->setChecked(FlaechenBeschriften);
    Wnde1->setChecked(WaendeZeichnen);
    Dachflchen1->setChecked(DachflaechenZeichnen);
    Koordinatenkreuz->setChecked(KoordinatenkreuzAnzeigen);
}

namespace {

// The display switches as the settings record keeps them.
struct Anzeigeschalter {
    // Pairs a field of the settings record with the global flag it stores. Saving and loading run
    // over the same table, so a new switch needs one row there and is then handled in both
    // directions.
    bool RDarstellungWerte::*feld;
    bool* schalter;
};
const Anzeigeschalter kAnzeigeschalter[] = {
    {&RDarstellungWerte::Kantenfarben, &KantenFarbig},       {&RDarstellungWerte::Flaechennummern, &FlaechenBeschriften},
    {&RDarstellungWerte::Waende, &WaendeZeichnen},           {&RDarstellungWerte::Dachflaechen, &DachflaechenZeichnen},
    {&RDarstellungWerte::Koordinatenkreuz, &KoordinatenkreuzAnzeigen},
};

} // namespace

void TMassen::DarstellungMerken()
{
    RDarstellungWerte& d = UserSettings.Darstellung;
    d.Darstellung = Zeichenart;
    for (const Anzeigeschalter& a : kAnzeigeschalter)
        d.*a.feld = *a.schalter;
    d.InspektorSichtbar = PageControl3->isVisible();
    // Only the display sub-key changed; the rest of the settings is not rewritten.
    WriteDarstellungValues();
}

// The counterpart of DarstellungMerken(): it writes flags and inspector visibility without
// redrawing, so the caller sees to the picture.
void TMassen::DarstellungLaden()
{
    const RDarstellungWerte& d = UserSettings.Darstellung;
    Zeichenart = quint8(d.Darstellung);
    for (const Anzeigeschalter& a : kAnzeigeschalter)
        *a.schalter = d.*a.feld;
    PageControl3->setVisible(d.InspektorSichtbar);
}

// Copies the global offset, and on request the zoom, into the active page; without one it does
// nothing. Panning and scrolling pass false because they leave the zoom alone.
void TMassen::AktiveAnsichtUebernimmt(bool zoomAuch)
{
    // A view page paints with its own zoom and offset.
    TProjektAnsicht* ansicht = AktuellesProjekt ? AktuellesProjekt->GetAktiveAnsicht() : nullptr;
    if (!ansicht)
        return;
    if (zoomAuch)
        ansicht->SetZoom(ZoomFaktor);
    ansicht->SetOffset(PanOffset.x(), PanOffset.y());
}

void TMassen::AnsichtZuruecksetzen()
{
    // Noted before the reset, so that an unzoomed drawing is not repainted for nothing.
    const bool geaendert = ZoomFaktor != 1 || PanOffset != QPoint(0, 0);
    ZoomFaktor = 1;
    PanOffset = QPoint(0, 0);
    AktiveAnsichtUebernimmt(true);
    if (geaendert)
        Redraw(this, true);
}

void TMassen::OhneZoom1Click()
{
    AnsichtZuruecksetzen();
    Image1->setCursor(ScreenCursor(1));
}

void TMassen::MehrZoom1Click()
{
    // Zooms by way of a rectangle 5 pixels inside the border: for an area 800 wide it is 790 wide,
    // so each call enlarges by 800 / 790, a little over one percent.
    ZoomRechteck = ZeichenRechteck().adjusted(5, 5, -5, -5);
    MouseProcZoomRechteckUp(mbLeft, 0, 0, 0);
}

void TMassen::WenigerZoom1Click()
{
    // Takes a fixed 0.02 off, unlike the wheel, which works in tenths of the present zoom. A zoom
    // of 1 or less is set to exactly 1.
    ZoomFaktor = ZoomFaktor <= 1 ? 1 : ZoomFaktor - 0.02;
    AktiveAnsichtUebernimmt(true);
    Redraw(this, true);
}

void TMassen::FormMouseWheelUp(QPoint maus)
{
    const double z = ZoomFaktor;
    // The step is left out entirely if its result would leave the range: from 950 it would reach
    // 1045, so the zoom stays at 950.
    if (!(1.1 * z >= 0.01 && 1.1 * z <= 1000))
        return;
    if (!MausradMoeglich(QStringLiteral("hoch")))
        return;
    // At zoom 1 the middle of the drawing lies in the middle of the area, which in terms of
    // PanOffset is half the width and height. MausradZoom() needs that as its starting point.
    if (z == 1)
        PanOffset = QPoint(Image1->width() / 2, Image1->height() / 2);
    MausradZoom(z + 0.1 * z, maus, QStringLiteral("hoch"));
}

void TMassen::FormMouseWheelDown(QPoint maus)
{
    if (!MausradMoeglich(QStringLiteral("runter")))
        return;
    const double z = ZoomFaktor;
    if (z == 1 || PanOffset.x() == 0 || PanOffset.y() == 0)
        PanOffset = QPoint(Image1->width() / 2, Image1->height() / 2);
    // Never falls below 1: from 1.05 the step would give 0.945 and ends at 1. Up and down do not
    // cancel out exactly, as each takes a tenth of the current value: 2 becomes 2.2 and then 1.98.
    MausradZoom(std::max(z - 0.1 * z, 1.0), maus, QStringLiteral("runter"));
}

// Without a visible area or a usable scale a wheel step cannot be calculated. It is then dropped
// with a log entry, and zoom and offset stay untouched.
bool TMassen::MausradMoeglich(const QString& richtung)
{
    const int W = Image1->width(), H = Image1->height();
    if (W >= 1 && H >= 1 && GueltigerMassstab())
        return true;
    WriteLog(Format(QStringLiteral("DIAG Mausrad %s uebergangen (DrawFaktor %.4f, Flaeche %dx%d)"),
                    {richtung, DrawFaktor, W, H}),
             llDebug);
    return false;
}

void TMassen::MausradZoom(double neu, QPoint maus, const QString& richtung)
{
    const int W = Image1->width(), H = Image1->height();
    const double z = ZoomFaktor;
    // The model point under the mouse keeps its place.
    const QPoint d(maus.x() - W / 2, maus.y() - H / 2);
    // The distance of the mouse from the middle is added before scaling and taken off after it.
    // Width 800, offset 400, mouse at 600 and zoom 1 to 1.1: 400 + 200 = 600, times 1.1 is 660,
    // less 200 is 460. Before and after, the point under the mouse is 600 at zoom 1.
    PanOffset += d;
    ZoomFaktor = neu;
    PanOffset = QPoint(Runde(PanOffset.x() * neu / z), Runde(PanOffset.y() * neu / z));
    PanOffset -= d;
    AktiveAnsichtUebernimmt(true);
    WriteLog(Format(QStringLiteral("DIAG Mausrad %s ZoomFaktor %.4f -> %.4f (DrawFaktor %.4f, Flaeche %dx%d, "
                                   "Zoompunkt %d/%d)"),
                    {richtung, z, neu, DrawFaktor, W, H, PanOffset.x(), PanOffset.y()}),
             llDebug);
    Zeichenmodus = 1;
    Image1Paint();
    WriteLog(QStringLiteral("DIAG Mausrad %1 Zeichnen fertig").arg(richtung), llDebug);
}

void TMassen::HorzScrollScroll(int position)
{
    // The bar gives the left edge of the visible part, PanOffset its middle, hence half the width
    // is added.
    PanOffset.setX(position + Image1->width() / 2);
    AktiveAnsichtUebernimmt(false);
    Redraw(this, true);
}

void TMassen::VertScrollScroll(int position)
{
    PanOffset.setY(position + Image1->height() / 2);
    AktiveAnsichtUebernimmt(false);
    Redraw(this, true);
}

void TMassen::SpeedButton2Click()
{
    // The slots of the three input tabs: roof types, flat roof, dormers.
    constexpr int dachtypen = 1, gauben = 2, flachdach = 3;
    const int i = PageControl1->currentIndex();
    // The drawing page divides the tabs: before it come the roof types, after it the dormers, and
    // from index 26 on the flat roof. That test has to stand before the general one for "after",
    // which would catch those pages too.
    const int ansicht = PageControl1->indexOf(Testvyk);
    // The drawing page itself is no input page to return to.
    if (i >= 0 && i < ansicht)
        m_gemerkteSeite[dachtypen] = i;
    else if (i >= 26)
        m_gemerkteSeite[flachdach] = i;
    else if (i > ansicht)
        m_gemerkteSeite[gauben] = i;
    // Called with the old index before the tab changes; the signals are blocked below, and
    // PageControl2Change() follows by hand at the end.
    PageControl2Changing(PageControl2->currentIndex());
    PageControl1->setCurrentWidget(Testvyk);
    {
        // The change handler runs once, below.
        const QSignalBlocker still(PageControl2);
        PageControl2->setCurrentIndex(0);
        m_lastToolTab = 0;
    }
    PageControl2Change();
}

void TMassen::BuildDreiDKnoepfe()
{
    // One per input tab, after what the tab holds already.
    const std::pair<TSpeedButton* TMassen::*, const char*> knoepfe[] = {
        {&TMassen::SpeedButton23, "SpeedButton23"},
        {&TMassen::SpeedButton44, "SpeedButton44"},
        {&TMassen::SpeedButton126, "SpeedButton126"},
    };
    // Matched by position with the members above: both arrays need the same order and the loop's
    // count of three.
    QWidget* const tabs[] = {TabSheet3, TabSheet4, TabSheet14};
    for (int i = 0; i < 3; ++i) {
        QWidget* tab = tabs[i];
        // Null both for a tab without a layout and for one with a layout of another kind.
        auto* raster = qobject_cast<QGridLayout*>(tab->layout());
        if (!raster) {
            raster = new QGridLayout(tab);
            raster->setContentsMargins(2, 2, 2, 2);
        }
        auto* b = new TSpeedButton(tab);
        b->setObjectName(QLatin1String(knoepfe[i].second));
        b->setText(Translate(QStringLiteral("In die 3D Ansicht wechseln")));
        b->SetHint(Translate(QStringLiteral("In die 3D Ansicht wechseln")));
        b->SetZweizeilig(true);
        connect(b, &QAbstractButton::clicked, this, &TMassen::SpeedButton2Click);
        const int spalte = raster->columnCount();
        raster->addWidget(b, 0, spalte, 2, 1);
        // All occupied columns lose their stretch and an empty one behind the button takes the
        // spare width, so the controls stay together at the left.
        for (int c = 0; c <= spalte; ++c)
            raster->setColumnStretch(c, 0);
        raster->setColumnStretch(spalte + 1, 1);
        this->*knoepfe[i].first = b;
    }
}

void TMassen::StartSchalter(const QStringList& argumente)
{
    // The ground-plan mode starts from the drawing.
    if (HatOption(argumente, QStringLiteral("--2dplan"))) {
        // Switches to the drawing page first; only then is the ground-plan button set and its
        // handler called directly.
        SpeedButton2Click();
        SpeedButton109->setChecked(true);
        SpeedButton109Click();
    }
}

// Created on the first mouse move that finds a usable scale and a reference point. Until then it
// is null, so users must test it.
TPunkt* Mauspunkt = nullptr;
TAnsichtWinkel GemerkteAnsichtWinkel;

// The first call wins: as long as Gemerkt is set, further calls leave the stored angles alone.
// Nested users therefore cannot overwrite the direction that was noted at the beginning.
void SaveAnsichtWinkel()
{
    if (GemerkteAnsichtWinkel.Gemerkt)
        return;
    GemerkteAnsichtWinkel = {SichtAlpha, SichtBeta, SichtGamma, true};
}

void TMassen::Splitter1Moved()
{
    FitViewScale3D(ZeichenRechteck(), AktuellesProjekt, AnpassFaktor);
    PanOffset.rx() += 1;
    const int seite = PageControl3->currentIndex();
    // Three widths are remembered for the inspector's pages: pages 0 and 4 share the first, page 1
    // has the second, and all others use the third.
    m_baumBreite[seite == 0 || seite == 4 ? 0 : seite == 1 ? 1 : 2] = PageControl3->width();
    // The width the roofer chose for the take-off tree stays with it.
    if (seite == lvsAufmass)
        m_baumbreiteGezogen = true;
    NeuZeichnenClick();
}
