// The module window's view pages: the saved views (in the detail view the
// dimension sheets of the face's building) as buttons with a picture, new,
// renamed and deleted views, the section tool that makes a section view in
// three clicks, and the print of what the drawing shows.
#include "modules/ui/ProjektViewerU.h"

#include "app/Ansichtenleiste.h"
#include "app/Zeichenflaeche.h"
#include "app/ZeichnungDruck.h"
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/cadtypes.h"
#include "flatroof/berichtpdfu.h"
#include "foundation/Canvas.h"
#include "foundation/Geometry.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/platformPaths.h"
#include "project/Bemassungsseiten.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"

#include <QMenu>
#include <QAbstractButton>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The building that holds the detail face, when it is one.
TDach* detailGebaeude()
{
    // Null has several causes: no detail object, no project, or a parent that is no building.
    // Callers treat them alike.
    TCADBase* detail = GetDetailObjekt();
    if (!detail || !AktuellesProjekt)
        return nullptr;
    return dynamic_cast<TDach*>(AktuellesProjekt->FindParent(detail));
}

// Looked up afresh on each use, so the result follows the detail face shown at the moment; callers
// must expect null.
TBemassungsseiten* detailSeiten()
{
    TDach* dach = detailGebaeude();
    return dach ? dach->GetBemassungsseiten() : nullptr;
}

// The section tool's slab preview: a face filled yellow.
class TSchnittScheibe : public TFlaeche {
public:
    // The colour value carries red in its lowest byte, so full red and green without blue give
    // yellow.
    TColor GetFuellfarbe() const override { return 0x00FFFF; }
};

// The host window's button panels are 37 pixels high.
constexpr int kPanelHoehe = 37;

} // namespace

// Builds the bar, its page-change handler and the context menu, whose entries act on the active
// button of the current page.
void TProjektViewer::baueAnsichtenleiste(QVBoxLayout* haupt)
{
    Ansichten = BaueAnsichtenleiste(
        this, kPanelHoehe, [this](QObject* b) { AnsichtNeu(b); }, [this](QObject* b) { Neueschnittansicht(b); });
    // The 37 pixels of a button panel plus 40 for the rest of the bar make 77.
    Ansichten->setFixedHeight(kPanelHoehe + 40);
    haupt->addWidget(Ansichten);
    // Connected after the bar is complete, so page changes during its construction do not reach
    // AnsichtenChange.
    connect(Ansichten, &QTabWidget::currentChanged, this, [this](int) { AnsichtenChange(); });
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    connect(PopupMenu1->addAction(QStringLiteral("Ansicht umbenennen")), &QAction::triggered, this,
            [this] { Ansichtumbenennen1Click(); });
    connect(PopupMenu1->addAction(QStringLiteral("Ansicht löschen")), &QAction::triggered, this,
            [this] { Ansichtlschen1Click(); });
    connect(PopupMenu1->addAction(QStringLiteral("Ansicht drucken")), &QAction::triggered, this,
            [this] { Ansichtdrucken1Click(); });
    Ansichten->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives relative to the bar, but the menu needs it in screen coordinates.
    connect(Ansichten, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { PopupMenu1->exec(Ansichten->mapToGlobal(pos)); });
}

// Bundles what a view button needs from its window as callbacks. They capture this window, so they
// must not be called after it is gone.
TAnsichtenWirt TProjektViewer::ansichtenWirt()
{
    TAnsichtenWirt wirt;
    wirt.NeuZeichnen = [this] { Redraw(true); };
    wirt.DetailZeichnen = [this] { Redraw(false); };
    wirt.Gewechselt = [this](bool aktiv) {
        if (aktiv)
            AnsichtAktiviert();
        else
            AnsichtDeaktiviert();
    };
    wirt.Zeichenflaeche = Image1;
    wirt.Fenster = this;
    return wirt;
}

// --- the buttons ------------------------------------------------------------------------

void TProjektViewer::AnsichtNeu(QObject* sender)
{
    // The sender's Tag chooses what is created: the tag of the sheet page adds a dimension sheet,
    // a valid view type adds a project view, and other values are ignored.
    if (!AktuellesProjekt || !sender)
        return;
    const int tag = sender->property("Tag").toInt();
    if (tag == tbBemassungen) {
        TBemassungsseiten* seiten = detailSeiten();
        if (!seiten)
            return;
        // The sheet is created before the question because its own name serves as the suggestion;
        // on cancel it has to be taken out again.
        TBemassungsseite* seite = seiten->AddSeite();
        QString name = seite->Name;
        if (!JournalInputQuery(Translate(QStringLiteral("Neue Bemaßungsseite erstellen")),
                               Translate(QStringLiteral("Bezeichnung der Seite")), name)) {
            seiten->RemoveAndFree(seite);
            return;
        }
        seite->SetName(name);
        AnsichtNeu(seite);
        return;
    }
    if (tag < 0 || tag > paAnsichtRechts)
        return;
    // Unlike the sheet, the view stays outside the project until it has a name, so a cancel simply
    // lets the unique_ptr free it.
    auto ansicht = std::make_unique<TProjektAnsicht>(TProjektAnsichtsTyp(tag));
    QString name = ansicht->Name;
    if (!JournalInputQuery(Translate(QStringLiteral("Neue Projektansicht erstellen")),
                           Translate(QStringLiteral("Bezeichnung der Ansicht")), name))
        return;
    ansicht->SetName(name);
    // The view joins the project before its button is made and activated, so that activation finds
    // it already in the list.
    TProjektAnsicht* a = ansicht.release();
    AktuellesProjekt->Ansichten->Add(a);
    if (TProjektAnsichtButton* b = AnsichtNeu(a))
        b->SetAktiv(true);
}

TProjektAnsichtButton* TProjektViewer::AnsichtNeu(TProjektAnsicht* ansicht)
{
    if (!ansicht)
        return nullptr;
    // The view's type selects the page. Types beyond the last view page are clamped to the section
    // page, so their button still has a place.
    return LegeAnsichtButtonAn(AnsichtenPanelVon(Ansichten, std::clamp(int(ansicht->Typ), 0, int(tbSchnitte))),
                               ansichtenWirt(), ansicht, nullptr, false);
}

TProjektAnsichtButton* TProjektViewer::AnsichtNeu(TBemassungsseite* seite)
{
    if (!seite)
        return nullptr;
    // The final true makes a sheet's button active at once, whereas a view's button is created
    // inactive and the caller decides.
    return LegeAnsichtButtonAn(AnsichtenPanelVon(Ansichten, tbBemassungen), ansichtenWirt(), nullptr, seite, true);
}

// Rebuilds the bar from the project's stored views in their stored order. No button is made active
// here, and the dimension sheets are not added; DetailSeitenZeigen does that.
void TProjektViewer::AnsichtenAufbauen()
{
    // Deactivated before the buttons go, while the active one still exists.
    AnsichtDeaktiviert();
    for (int i = 0; i < AnsichtenSeiten; ++i)
        if (QWidget* panel = AnsichtenPanelVon(Ansichten, i)) {
            EntferneAnsichtButtons(panel);
            // With the buttons gone the width starts again at zero; the height is fixed by the bar
            // and stays.
            panel->resize(0, panel->height());
        }
    if (!AktuellesProjekt || !AktuellesProjekt->Ansichten)
        return;
    for (int i = 0; i < AktuellesProjekt->Ansichten->Count(); ++i)
        if (auto* a = dynamic_cast<TProjektAnsicht*>(AktuellesProjekt->Ansichten->Child(i)))
            AnsichtNeu(a);
}

// Only the current page is asked, so a button left active on another page does not count. Without
// a bar the index is -1.
TProjektAnsichtButton* TProjektViewer::GetAktiverAnsichtButton()
{
    return AktiverAnsichtButton(AnsichtenPanelVon(Ansichten, Ansichten ? Ansichten->currentIndex() : -1));
}

// Makes the active button of the new page the source of the project's view. The old view is
// deactivated first, then the new one is set, and it is activated only if the project really has
// one afterwards.
void TProjektViewer::AnsichtenChange()
{
    if (!AktuellesProjekt)
        return;
    AnsichtDeaktiviert();
    TProjektAnsichtButton* b = GetAktiverAnsichtButton();
    // A page without an active button, or with a sheet's button, leaves the project without an
    // active view.
    AktuellesProjekt->SetAktiveAnsicht(b ? b->FAnsicht : nullptr);
    if (AktuellesProjekt->GetAktiveAnsicht())
        AnsichtAktiviert();
    Redraw(true);
}

// Renames the button together with the view or sheet behind it, so that caption and stored name
// stay equal. A cancelled question changes nothing.
void TProjektViewer::Ansichtumbenennen1Click()
{
    TProjektAnsichtButton* b = GetAktiverAnsichtButton();
    if (!b)
        return;
    QString name = b->Caption();
    if (!JournalInputQuery(QStringLiteral("Ansicht umbenennen"), QStringLiteral("Neue Bezeichnung"), name))
        return;
    b->SetCaption(name);
    if (b->FAnsicht)
        b->FAnsicht->SetName(name);
    if (b->FSeite)
        b->FSeite->SetName(name);
}

// Removes the button and the object behind it. In the detail view that is a dimension sheet of the
// building, otherwise a view of the project.
void TProjektViewer::Ansichtlschen1Click()
{
    TProjektAnsichtButton* b = GetAktiverAnsichtButton();
    if (!b || !AktuellesProjekt)
        return;
    // Hidden and detached at once, so the button no longer counts on its page although it is
    // destroyed only at the end.
    b->hide();
    b->setParent(nullptr);
    // The project lets go of its active view before that view can be freed below.
    AktuellesProjekt->SetAktiveAnsicht(nullptr);
    if (detailAn()) {
        if (TBemassungsseite* s = b->FSeite) {
            b->FSeite = nullptr;
            if (TBemassungsseiten* seiten = detailSeiten())
                seiten->RemoveAndFree(s);
        }
    } else {
        if (TProjektAnsicht* a = b->FAnsicht) {
            // Both links between view and button are cut before the view is freed, so its
            // destruction cannot call back into a button that is being removed.
            a->OnButtonLoesen = nullptr;
            b->FAnsicht = nullptr;
            AktuellesProjekt->Ansichten->RemoveAndFree(a);
        }
        Redraw(true);
    }
    // Deferred to the event loop, since events for the button may still be pending.
    b->deleteLater();
}

// The button's caption becomes the title, and its cleaned form the file name. If cleaning leaves
// nothing, the file is called Ansicht.pdf.
void TProjektViewer::Ansichtdrucken1Click()
{
    TProjektAnsichtButton* b = GetAktiverAnsichtButton();
    if (!b || !AktuellesProjekt)
        return;
    const QString name = b->Caption();
    QString datei = NurDateiname(BereinigterDateiname(name));
    if (datei.isEmpty())
        datei = QStringLiteral("Ansicht");
    DruckeAnsicht(*AktuellesProjekt, name, datei + QStringLiteral(".pdf"), true, [this] { Redraw(true); });
}

// Switches the bar between the sheets of the detail face's building and the free view page. Old
// sheet buttons always go first, because the sheets of another building may follow.
void TProjektViewer::DetailSeitenZeigen(bool an)
{
    if (!Ansichten)
        return;
    QWidget* panel = AnsichtenPanelVon(Ansichten, tbBemassungen);
    EntferneAnsichtButtons(panel);
    if (panel)
        panel->resize(0, panel->height());
    Ansichten->setTabVisible(tbBemassungen, an);
    {
        // The page is changed silently: with the signal on, AnsichtenChange would replace the
        // project's active view and redraw.
        const QSignalBlocker still(Ansichten);
        Ansichten->setCurrentIndex(an ? int(tbBemassungen) : int(tbFrei));
    }
    if (!an)
        return;
    // Each sheet's button becomes active in turn; the last one stays current.
    if (TBemassungsseiten* seiten = detailSeiten())
        for (int i = 0; i < seiten->Count(); ++i)
            AnsichtNeu(seiten->GetSeite(i));
}

// --- the section tool -------------------------------------------------------------------

RPunkt TProjektViewer::Bodenpunkt(int x, int y)
{
    // Without a project the origin is returned, so callers that need a real ground point check for
    // the project first.
    return AktuellesProjekt ? BodenpunktUnter(*AktuellesProjekt, Zeichenrechteck(), x, y) : RPunkt{0, 0, 0};
}

// Starts the section tool in plan without an active view, because the three clicks are read as
// positions on the ground. The sender's Tag sets the kind used by schnittZwang, with 0 if there is
// no sender.
void TProjektViewer::Neueschnittansicht(QObject* sender)
{
    if (!AktuellesProjekt)
        return;
    AktuellesProjekt->SetAktiveAnsicht(nullptr);
    DraufsichtClick();
    m_schnittArt = sender ? sender->property("Tag").toInt() : 0;
    // The tool's points, line and preview are its own; whichever way it ends they go.
    const TGeliehen eigene = [this]() -> std::function<void()> {
        // The outer function runs no clean-up itself; it returns the function that does.
        return [this] {
            m_schnitt1.reset();
            m_schnitt2.reset();
            m_schnittLinie.reset();
            m_schnittBild = QImage();
            m_schnittZiel = false;
        };
    };
    PushMouseFunction(qobject_cast<QAbstractButton*>(sender), Methode(this, &TProjektViewer::SchnittMouseDown),
                      Methode(this, &TProjektViewer::SchnittMouseMove), [](int, int, int, int) {},
                      Methode(this, &TProjektViewer::SchnittPunkt), 0, {eigene});
    // Cleared again after the push, so a new run starts empty whatever an earlier run of the tool
    // left behind.
    m_schnitt1.reset();
    m_schnitt2.reset();
    m_schnittLinie.reset();
    m_schnittBild = QImage();
    m_schnittZiel = false;
}

namespace {
// The held keys W/H keep the screen row of the first click, S/V its column;
// without keys the kind decides (0 row, 1 column, 2 none).
void schnittZwang(const TZeichenflaeche& flaeche, int art, QPoint erster, int& x, int& y)
{
    // For kind 0, a first click at (100, 200) and the mouse at (350, 230), the result is (350,
    // 200), a line along the screen row; kind 1 would give (100, 230).
    if (flaeche.TasteGehalten(Qt::Key_W) || flaeche.TasteGehalten(Qt::Key_H) || art == 0)
        y = erster.y();
    if (flaeche.TasteGehalten(Qt::Key_S) || flaeche.TasteGehalten(Qt::Key_V) || art == 1)
        x = erster.x();
}
} // namespace

// Only settles the tool point: an existing point under the mouse is preferred to the ground point.
// SchnittPunkt then reads it and advances the tool.
void TProjektViewer::SchnittMouseDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    auto* treffer = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, Zeichenrechteck(), x, y, nullptr));
    // The first click is kept in pixels because the constraint on the second one works on screen
    // rows and columns.
    if (!m_schnitt1)
        m_schnittKlick = QPoint(x, y);
    else if (!m_schnitt2)
        schnittZwang(*Image1, m_schnittArt, m_schnittKlick, x, y);
    SetToolPunkt(treffer ? treffer->GetPosition() : Bodenpunkt(x, y));
}

// The points present tell which click this is: the first and second define the section line, the
// third gives depth and side and creates the view.
void TProjektViewer::SchnittPunkt(QObject*)
{
    if (!AktuellesProjekt)
        return;
    const RPunkt p = ToolPunkt();
    if (!m_schnitt1) {
        // The height is dropped, so the section line lies on the ground even if a raised point was
        // picked.
        m_schnitt1 = std::make_unique<TPunkt>(RPunkt{p.X, p.Y, 0}, true);
        return;
    }
    if (!m_schnitt2) {
        m_schnitt2 = std::make_unique<TPunkt>(RPunkt{p.X, p.Y, 0}, true);
        m_schnittLinie = std::make_unique<THilfslinie>(m_schnitt1->GetPosition(), m_schnitt2->GetPosition());
        m_schnittZiel = false;
        return;
    }
    // Must come before PopMouseFunction, whose clean-up frees the two points read here.
    ansichtenWirt().NeuerSchnitt(*AktuellesProjekt, Ansichten, m_schnitt1->GetPosition(), m_schnitt2->GetPosition(), p);
    PopMouseFunction();
    // The section was drawn while the tool's preview still covered it.
    Redraw(false);
}

// Follows the three clicks: first only picking, then a line to the mouse, and finally an image of
// the whole project with the slab that the section would cover.
void TProjektViewer::SchnittMouseMove(int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    if (!m_schnitt1) {
        PickObject(1, x, y, true);
        Image1->setToolTip(Translate(QStringLiteral("Bitte ersten Punkt wählen...")));
        return;
    }
    if (!m_schnitt2) {
        // Constrained before picking, so that the preview line keeps the row or column of the
        // first click.
        schnittZwang(*Image1, m_schnittArt, m_schnittKlick, x, y);
        PickObject(1, x, y, true);
        auto* treffer = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, Zeichenrechteck(), x, y, nullptr));
        m_schnittZielPunkt = treffer ? treffer->GetPosition() : Bodenpunkt(x, y);
        m_schnittZiel = true;
        Image1->setToolTip(Translate(QStringLiteral("Bitte zweiten Punkt wählen...")));
        Image1->update();
        return;
    }
    // Depth and side: the distance of the mouse's ground point from the section line.
    const RPunkt a = m_schnitt1->GetPosition(), b = m_schnitt2->GetPosition();
    const RPunkt m = Bodenpunkt(x, y);
    // For a line from (0, 0) to (10, 0) and the mouse at (4, 3), the foot is (4, 0), v is (0, 3)
    // and the depth 3 metres. The slab's corners are then (0, 0), (10, 0), (10, 3) and (0, 3).
    const RPunkt f = CalcLotfusspunkt(m, a, b);
    const RPunkt v{m.X - f.X, m.Y - f.Y, m.Z - f.Z};
    const double d = std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z);
    Image1->setToolTip(Format(TranslateFormat(QStringLiteral("Bitte Stärke und Richtung der Schnittansicht wählen (%.3fm)")), {d}));

    const QRect r = Zeichenrechteck();
    // An image without pixels cannot be painted on.
    if (r.width() < 1 || r.height() < 1)
        return;
    QImage bild(r.size(), QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    {
        // The painter lives in its own block because it must be finished before the image is moved
        // into the member.
        QPainter p(&bild);
        QPainterCanvas canvas(p);
        const RPunkt ecken[4] = {a, b, {b.X + v.X, b.Y + v.Y, b.Z + v.Z}, {a.X + v.X, a.Y + v.Y, a.Z + v.Z}};
        RPunkt min, max;
        InitMinMax(min, max);
        // Only the top height is used below: the slab's uprights reach from the ground to the
        // highest point of the project.
        AktuellesProjekt->GetMinMax(min, max);
        {
            // Both drawing globals are changed for the slab and its lines only; they are restored
            // before the project is painted.
            const ScopedChange<bool> alle(AllesZeichnen, true);
            const ScopedChange<quint8> art(Zeichenart, quint8(1));
            TSchnittScheibe scheibe;
            for (const RPunkt& e : ecken)
                scheibe.Add(new TPunkt(e, true));
            scheibe.CalcLage(false);
            scheibe.Paint(r, canvas);
            p.setPen(Qt::black);
            for (const RPunkt& e : ecken)
                linie3D(p, e, {e.X, e.Y, max.Z});
            linie3D(p, {ecken[0].X, ecken[0].Y, max.Z}, {ecken[1].X, ecken[1].Y, max.Z});
            linie3D(p, {ecken[2].X, ecken[2].Y, max.Z}, {ecken[3].X, ecken[3].Y, max.Z});
            // The arrow stands outside the section line and points across it towards the depth.
            const RPunkt am{(a.X + b.X) / 2, (a.Y + b.Y) / 2, (a.Z + b.Z) / 2};
            const RPunkt bm{(ecken[2].X + ecken[3].X) / 2, (ecken[2].Y + ecken[3].Y) / 2, (ecken[2].Z + ecken[3].Z) / 2};
            const double l = std::hypot(bm.X - am.X, bm.Y - am.Y);
            // With the mouse on the section line there is no direction to normalise, so the arrow
            // is left out.
            if (l > 1e-9) {
                // The unit vector points away from the depth. In the example above it is (0, -1),
                // so the tip lies at (5, -1) and the tail at (5, -2).
                const double ux = (am.X - bm.X) / l, uy = (am.Y - bm.Y) / l;
                const RPunkt spitze{am.X + ux, am.Y + uy, am.Z}, ende{am.X + 2 * ux, am.Y + 2 * uy, am.Z};
                p.setPen(QPen(Qt::black, std::max(1, LinienbreiteMarkiert)));
                linie3D(p, spitze, ende);
                const RPunkt haken{spitze.X + 0.3 * ux, spitze.Y + 0.3 * uy, spitze.Z};
                const RPunkt h1 = DrehePosition(haken, spitze, 0, 0, DegToRad(20));
                // Turned back by 40 degrees from the first barb, which puts the second 20 degrees
                // on the other side of the shaft.
                const RPunkt h2 = DrehePosition(h1, spitze, 0, 0, DegToRad(-40));
                linie3D(p, spitze, h1);
                linie3D(p, spitze, h2);
            }
        }
        // Painted after the slab, so the project's own lines are drawn over the yellow face.
        AktuellesProjekt->PaintView(r, canvas, true, true, nullptr);
    }
    m_schnittBild = std::move(bild);
    Image1->update();
}

// Projects both ends separately with the current view, which is why callers can mix ground and
// roof heights freely.
void TProjektViewer::linie3D(QPainter& painter, const RPunkt& a, const RPunkt& b)
{
    const QRect r = Zeichenrechteck();
    painter.drawLine(TPunkt(a, true).ToScreen(r), TPunkt(b, true).ToScreen(r));
}

// Shows the prepared image once the second point is set; it covers the normal drawing completely.
// Before that only the line from the first point to the last mouse target is drawn, and nothing
// until the mouse has moved.
void TProjektViewer::schnittVorschau(QPainter& painter)
{
    if (!m_schnittBild.isNull() && m_schnitt2) {
        painter.drawImage(0, 0, m_schnittBild);
        return;
    }
    if (m_schnitt1 && !m_schnitt2 && m_schnittZiel) {
        painter.setPen(QPen(Qt::black, 1));
        linie3D(painter, m_schnitt1->GetPosition(), m_schnittZielPunkt);
    }
}
