/*
 * Shows the flattened roof face and lets the user place, move, extend and delete windows on it;
 * the placement state lives in the TAnordnung model that picture and page share. The picture turns
 * mouse positions into calls on the model and reports changes through callbacks, after which the
 * page refills its position tree. Painting fits the face into the widget and stores that view in
 * Anordnungsansicht; hit tests and conversions put it back, so they depend on an earlier paint. In
 * the element and solar modes the page takes the clicks before the placement sees them.
 */
#include "planner/ui/OrviaAnordnungU.h"

#include "building/Dachfenster.h"
#include "building/Raumliste.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Verlegeraster.h"
#include "datapool/vubPool.h"
#include "foundation/Canvas.h"
#include "foundation/globals.h"
#include "planner/OrviaGroessenbild.h"
#include "planner/Positionen.h"
#include "planner/orvia.h"
#include "planner/Zusatzelemente.h"
#include "planner/ui/PickObjectU.h"
#include "foundation/ui/HintDlgs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QPainter>
#include <QToolButton>
#include <QToolTip>
#include <QTreeWidget>
#include <QVBoxLayout>

// Puts the stored view (or a plan view to be fitted) into the view globals
// for a handler's duration.
class TAnordnungsbild::Ansichtswache {
public:
    explicit Ansichtswache(const TAnsicht& ansicht)
    {
        SichtAlpha = 0;
        SichtBeta = -90;
        SichtGamma = 0;
        PanOffset = {};
        Gesprengt = false;
        DrawFaktor = ansicht.DrawFaktor;
        ZoomFaktor = ansicht.ZoomFaktor;
        SichtMin = ansicht.Min;
        SichtMax = ansicht.Max;
    }

private:
    // As a member it is constructed before the constructor body overwrites the view globals, and
    // its end puts them back. Guards can therefore nest, as when MausBewegt calls ZuBildschirm.
    ViewStateGuard m_alt;
};

namespace {

QColor kantenfarbe(TPunkt* ecke)
{
    // A missing corner counts as type 0, and a type outside the table gets colour 0 instead of an
    // index past its end.
    const int typ = ecke ? int(ecke->GetKantentyp()) : 0;
    return ColorToQColor(typ >= 0 && typ < KantentypFarbenAnzahl ? KantentypFarben[size_t(typ)] : 0);
}

} // namespace

TAnordnungsbild::TAnordnungsbild(TAnordnung& modell, QWidget* parent) : QWidget(parent), Modell(modell)
{
    setObjectName(QStringLiteral("PaintBox4"));
    setMouseTracking(true);
    setAcceptDrops(true);
    setMinimumSize(300, 200);
}

// Takes the view from Anordnungsansicht and not from the current globals, so it works outside a
// paint, but also ignores a view that has not been stored yet.
QPoint TAnordnungsbild::ZuBildschirm(const RPunkt& p)
{
    Ansichtswache wache(Anordnungsansicht);
    TPunkt punkt(p, false);
    return punkt.ToScreen(rect());
}

// The inverse of ZuBildschirm, measured from the pixel of the view's centre. Screen y grows
// downwards, hence the swapped difference: at 50 pixels per metre, a point 100 pixels right of and
// 25 above the centre lies at +2.0 and +0.5 m.
RPunkt TAnordnungsbild::ZuModell(const QPoint& p)
{
    Ansichtswache wache(Anordnungsansicht);
    const double f = DrawFaktor * ZoomFaktor;
    // The factor is 0 when no view has been fitted; the division below needs this exit.
    if (f == 0)
        return {};
    const RPunkt mitte{(SichtMin.X + SichtMax.X) / 2, (SichtMin.Y + SichtMax.Y) / 2, 0};
    const QPoint m = ZuBildschirm(mitte);
    return {mitte.X + (p.x() - m.x()) / f, mitte.Y + (m.y() - p.y()) / f, 0};
}

TDachFenster* TAnordnungsbild::ObjektBei(const QPoint& p)
{
    if (!Modell.Objekte)
        return nullptr;
    // Runs backwards, so that of overlapping windows the one painted last is hit first. Elements
    // are found too, as they derive from TDachFenster. The exact pick goes through the whole list
    // before the boxes are tried, so an exact hit on a lower window beats a mere box hit on an
    // upper one.
    for (int i = Modell.Objekte->Count() - 1; i >= 0; --i)
        if (auto* f = dynamic_cast<TDachFenster*>(Modell.Objekte->Child(i)))
            if (f->FindAt(14, rect(), p.x(), p.y(), nullptr))
                return f;
    // The outline as a last resort: the window's own pick may need its building frame.
    const RPunkt m = ZuModell(p);
    for (int i = Modell.Objekte->Count() - 1; i >= 0; --i)
        if (auto* f = dynamic_cast<TDachFenster*>(Modell.Objekte->Child(i))) {
            const TBox b = Umrissbox(f);
            if (m.X >= b.minX && m.X <= b.maxX && m.Y >= b.minY && m.Y <= b.maxY)
                return f;
        }
    return nullptr;
}

// Paints from back to front: face edges, laying grid, room face, openings, height lines, objects,
// combinations. The order matters because the openings are filled and cover the grid beneath them.
void TAnordnungsbild::zeichne(QPainter& p)
{
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(0xC0, 0xC0, 0xC0));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.setPen(Qt::black);
    const QFontMetrics fm(p.font());
    p.drawText(10, 10 + fm.ascent(), QStringLiteral("Aktuell gewählte Dachfläche"));
    TFlaeche* gebaeude = Modell.FlacheGebaeudeflaeche;
    // Without a building face only the caption appears, and the stored view stays as it was.
    if (!GebaeudeDachflaeche || !gebaeude)
        return;
    // Fit the building face into the box, 3 pixels in from every side.
    FitViewScaleXY(rect().adjusted(3, 3, -3, -3), gebaeude, 1.0);
    // Has to be stored before the first ZuBildschirm below, which loads this copy; otherwise the
    // edges would be drawn with the view of the previous paint.
    Anordnungsansicht = {DrawFaktor, ZoomFaktor, SichtMin, SichtMax};
    const auto kanten = [&](TFlaeche& f, int breite) {
        const int n = f.Count();
        for (int i = 0; i < n; ++i) {
            // Edge i runs from the corner before it to corner i: with four corners, i = 0 gives (0
            // + 3) % 4 = 3, which closes the outline. The start corner decides the colour.
            TPunkt* von = f.Punkt((i + n - 1) % n);
            TPunkt* bis = f.Punkt(i);
            if (!von || !bis)
                continue;
            p.setPen(QPen(kantenfarbe(von), breite, Qt::DashLine));
            p.drawLine(ZuBildschirm(von->GetPosition()), ZuBildschirm(bis->GetPosition()));
        }
    };
    kanten(*gebaeude, 1);
    if ((EindeckungIndex == 0 || EindeckungIndex == 1) && gebaeude->HasVerlegeraster())
        if (TVerlegeraster* raster = gebaeude->GetVerlegeraster()) {
            p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1, Qt::SolidLine));
            // The entries of both lists may be lines or faces, so each is tested for its type; a
            // line needs both of its ends.
            for (int liste : {int(TVerlegeraster::Reihen), int(TVerlegeraster::Ziegel)})
                if (TCADBase* eintraege = raster->Liste(liste))
                    for (int i = 0; i < eintraege->Count(); ++i) {
                        if (auto* l = dynamic_cast<TLinie*>(eintraege->Child(i)); l && l->Anfang && l->Ende)
                            p.drawLine(ZuBildschirm(l->Anfang->GetPosition()), ZuBildschirm(l->Ende->GetPosition()));
                        else if (auto* z = dynamic_cast<TFlaeche*>(eintraege->Child(i))) {
                            QPolygon poly;
                            for (int k = 0; k < z->Count(); ++k)
                                if (TPunkt* e = z->Punkt(k))
                                    poly << ZuBildschirm(e->GetPosition());
                            p.drawPolygon(poly);
                        }
                    }
        }
    if (TFlaeche* raum = Modell.FlacheDachflaeche) {
        raum->SetSelected(false);
        kanten(*raum, 2);
    }
    p.setPen(QPen(Qt::black, 1));
    // The white brush is what hides the grid inside an opening. It is taken away again after the
    // loop, so that later shapes do not inherit the filling.
    p.setBrush(Qt::white);
    for (TFlaeche* loch : FlaechenIn(*gebaeude->Fehlflaechen)) {
        QPolygon poly;
        for (int k = 0; k < loch->Count(); ++k)
            if (TPunkt* e = loch->Punkt(k))
                poly << ZuBildschirm(e->GetPosition());
        p.drawPolygon(poly);
    }
    p.setBrush(Qt::NoBrush);
    // The reference heights: 2 m and the operating height above the floor.
    if (Raum && AktuelleDachflaeche) {
        const double bedien = Bedienhoehe(BedienungIndex);
        for (double h : {2.0, bedien}) {
            double y = 0;
            // A height the roof face does not yield gets no line.
            if (!Bezugshoehe(*Raum, *AktuelleDachflaeche, *GebaeudeDachflaeche, Flachlegeversatz, h, y))
                continue;
            // Only y matters, as the line crosses the whole width; the x of 0 is arbitrary.
            const int sy = ZuBildschirm({0, y, 0}).y();
            p.setPen(QPen(Qt::red, 1));
            p.drawLine(0, sy, width(), sy);
            // Written with a decimal comma, so 1.9 becomes "1,9 m".
            const QString text = h == 2.0 ? QStringLiteral("2 m")
                                          : QString::number(h, 'f', 1).replace(u'.', u',') + QStringLiteral(" m");
            // drawText wants the baseline: this one puts the text's lower edge on the red line, so
            // that it stands just above it.
            p.drawText(5, sy - fm.height() + fm.ascent(), text);
        }
    }
    QPainterCanvas canvas(p);
    // The flag is global; the scope sets it for this painting and gives the old value back on
    // every way out.
    const ScopedChange<bool> alles(AllesZeichnen, true);
    if (Modell.Objekte)
        for (int i = 0; i < Modell.Objekte->Count(); ++i)
            if (auto* o = dynamic_cast<TCADBase*>(Modell.Objekte->Child(i)))
                o->Paint(rect(), canvas);
    // Comes after the objects, so that the frames of the combinations lie over their windows.
    for (int i = 0; i < Modell.Eindeckkombinationen->Count(); ++i)
        if (auto* k = dynamic_cast<TCADBase*>(Modell.Eindeckkombinationen->Child(i)))
            k->Paint(rect(), canvas);
}

void TAnordnungsbild::paintEvent(QPaintEvent*)
{
    // Everything is painted into an image first and shown in one step. The inner block ends the
    // image's painter before the image is drawn onto the widget.
    QImage bild(size(), QImage::Format_RGB32);
    {
        QPainter p(&bild);
        Ansichtswache wache(Anordnungsansicht);
        zeichne(p);
        // The set being moved or placed, from the model's state.
        if (Modell.BewegtesFenster && Anordnungsansicht.DrawFaktor != 0) {
            QPainterCanvas canvas(p);
            const ScopedChange<bool> alles(AllesZeichnen, true);
            // Windows that are already placed stand in Objekte and were painted by zeichne; only
            // the rest of the moving set is still missing.
            for (TDachFenster* f : Modell.Bewegungsmenge())
                if (!Modell.Platziert(f))
                    f->Paint(rect(), canvas);
            // Relies on Bewegungsmenge() holding at least one window while a combination is being
            // moved, since front() needs an element.
            if (Modell.BewegteKombination)
                if (TDachFenster* erstes = Modell.Bewegungsmenge().front(); erstes->Kombination)
                    erstes->Kombination->Paint(rect(), canvas);
        }
    }
    QPainter(this).drawImage(0, 0, bild);
}

void TAnordnungsbild::zeigeHinweis(const QPoint& pos, const QString& text)
{
    // The same text at the same place returns early, so repeated move events do not hide and
    // reopen the tip.
    if (text == Hinweis && pos == LetzteHinweisPosition)
        return;
    Hinweis = text;
    setToolTip(text);
    QToolTip::hideText();
    if (!text.isEmpty() && isVisible())
        QToolTip::showText(mapToGlobal(pos), text, this);
    LetzteHinweisPosition = pos;
}

void TAnordnungsbild::mouseMoveEvent(QMouseEvent* event)
{
    MausBewegt(event->position().toPoint());
}

void TAnordnungsbild::mousePressEvent(QMouseEvent* event)
{
    MausGedrueckt(event->position().toPoint(), event->button());
}

void TAnordnungsbild::mouseReleaseEvent(QMouseEvent*)
{
    MausLosgelassen();
}

void TAnordnungsbild::dragEnterEvent(QDragEnterEvent* event)
{
    // The drag's own data is not looked at: choosing a row in the position tree has already put
    // its window into the model as the moved one.
    if (Modell.BewegtesFenster)
        event->acceptProposedAction();
}

void TAnordnungsbild::dragMoveEvent(QDragMoveEvent* event)
{
    if (!Modell.BewegtesFenster)
        return;
    // Qt delivers no mouse moves during a drag, so the drag's position stands in for them.
    MausBewegt(event->position().toPoint());
    event->acceptProposedAction();
}

void TAnordnungsbild::dropEvent(QDropEvent* event)
{
    if (!Modell.BewegtesFenster)
        return;
    // A drop is played as press and release, so it places a window by the same path and the same
    // checks as a click.
    MausGedrueckt(event->position().toPoint(), Qt::LeftButton);
    MausLosgelassen();
    event->acceptProposedAction();
}

void TAnordnungsbild::MausBewegt(const QPoint& pos)
{
    // A press can open a modal pick, whose event loop goes on delivering mouse events. The flag
    // drops them, so that the model does not change in the middle of that press.
    if (*Aktualisierung)
        return;
    Ansichtswache wache(Anordnungsansicht);
    // A negative answer means that no mode is active. In a mode 0 forbids and 1 allows the click,
    // and neither movement nor hints are handled.
    if (const int c = Elementcursor ? Elementcursor(ObjektBei(pos)) : -1; c >= 0) {
        setCursor(c ? Qt::PointingHandCursor : Qt::ForbiddenCursor);
        return;
    }
    if (TDachFenster* m = Modell.BewegtesFenster; m && DrawFaktor != 0) {
        setCursor(Qt::ArrowCursor);
        const double f = DrawFaktor * ZoomFaktor;
        // Bewege gets a step and not a target: the way from corner 3 of the window to the pointer.
        // With f = 100, a pointer 30 pixels right of and 20 below that corner gives +0.30 and
        // -0.20.
        const QPoint r = ZuBildschirm(Ecke(m, 3));
        Modell.Bewege((pos.x() - r.x()) / f, (r.y() - pos.y()) / f);
        update();
        // Returns here so that the reason for the invalid position is not overwritten by the empty
        // hint below.
        if (Modell.UngueltigePosition) {
            zeigeHinweis(pos, Modell.Meldung);
            return;
        }
    }
    zeigeHinweis(pos, Modell.BewegtesFenster ? QString() : Fensterhinweis(ObjektBei(pos)));
}

void TAnordnungsbild::MausGedrueckt(const QPoint& pos, Qt::MouseButton knopf)
{
    if (*Aktualisierung)
        return;
    bool geaendert = false;
    {
        // Busy for the press itself; what follows it sees the flag clear again.
        const QScopedValueRollback<bool> beschaeftigt(*Aktualisierung, true);
        geaendert = drueckeMaus(pos, knopf);
    }
    if (geaendert && Geaendert)
        Geaendert();
}

// True tells the caller to report a change. The right button gives false, because the actions of
// its menu report for themselves.
bool TAnordnungsbild::drueckeMaus(const QPoint& pos, Qt::MouseButton knopf)
{
    Ansichtswache wache(Anordnungsansicht);
    if (knopf == Qt::RightButton) {
        // The model gets the right button first. A menu opens only when it declines and no window
        // is being moved.
        if (Modell.RechtsDruecken()) {
            update();
            return false;
        }
        if (Modell.BewegtesFenster)
            return false;
        if (TDachFenster* ziel = ObjektBei(pos))
            if (QMenu* menue = BaueKontextmenue(ziel)) {
                // popup() returns at once, so the menu cannot live on the stack; the attribute
                // frees it when it closes.
                menue->setAttribute(Qt::WA_DeleteOnClose);
                menue->popup(mapToGlobal(pos));
            }
        return false;
    }
    // In a mode this takes the click even when it hits no window, which keeps the click from
    // picking up or placing something.
    if (Ergaenzen && Ergaenzen(ObjektBei(pos))) {
        update();
        return true;
    }
    // At an invalid position the press is ignored and the window stays on the pointer.
    if (Modell.UngueltigePosition)
        return false;
    const bool gesetzt = Modell.Druecken(ObjektBei(pos));
    // The point (-1, -1) stands for no press point, as after a choice in the tree.
    Mausdruckpunkt = gesetzt ? QPoint(-1, -1) : pos;
    // The pointer to the handle's corner; nothing depends on it.
    if (!gesetzt && Modell.BewegtesFenster && Modell.KombinationBewegen)
        QCursor::setPos(mapToGlobal(ZuBildschirm(Ecke(Modell.BewegtesFenster, 3))));
    update();
    return gesetzt;
}

void TAnordnungsbild::MausLosgelassen()
{
    if (*Aktualisierung)
        return;
    // Only a window that the press has placed is let go. One that the press has just picked up is
    // not placed yet, so it stays on the pointer after the button is released.
    if (Modell.UngueltigePosition || !Modell.BewegtesFenster || !Modell.Platziert(Modell.BewegtesFenster))
        return;
    Modell.Loslassen();
    update();
    if (Geaendert)
        Geaendert();
}

// Builds a new menu for each call. Its actions keep ziel as a plain pointer, so the menu must not
// be used after that object is gone.
QMenu* TAnordnungsbild::BaueKontextmenue(TDachFenster* ziel)
{
    auto* menue = new QMenu(this);
    menue->setObjectName(QStringLiteral("PopupMenu3"));
    // "Löschen" for every placed object; the distances and solar for windows.
    QAction* loeschen = menue->addAction(QStringLiteral("Löschen"));
    connect(loeschen, &QAction::triggered, this, [this, ziel]() {
        // Cleared before the object is freed, as the model would otherwise go on moving a deleted
        // window.
        if (Modell.BewegtesFenster == ziel)
            Modell.BewegtesFenster = nullptr;
        // An element is a TDachFenster too, so it has to be tested first. LoescheFenster returns
        // an item that has run empty; erasing it from Artikel, found by its address, is what frees
        // it.
        if (auto* e = dynamic_cast<TZusatzElement*>(ziel))
            zusatzelemente::LoescheElement(e, *Modell.Objekte);
        else if (TSelItem* leer = zusatzelemente::LoescheFenster(ziel, *Modell.Objekte))
            std::erase_if(Modell.Artikel, [leer](const auto& a) { return a.get() == leer; });
        // The cells and combinations were formed with the deleted object, so they are formed anew
        // before the repaint.
        Modell.BildeEindeckkombinationen();
        update();
        if (Geaendert)
            Geaendert();
        if (Geloescht)
            Geloescht();
    });
    const TAbstandsmenue modell = Modell.Kontextmenue(ziel);
    if (modell.SolarSichtbar) {
        QAction* solar = menue->addAction(QStringLiteral("Solar"));
        solar->setCheckable(true);
        solar->setChecked(modell.SolarAn);
        // The page's hook is preferred because it also ends the solar mode; without one, just the
        // window is switched.
        connect(solar, &QAction::triggered, this, [this, ziel]() {
            if (Solar)
                Solar(*ziel);
            else
                zusatzelemente::SchalteSolar(*ziel);
            update();
            // The item's nodes follow: its own accessories or the solar ones.
            if (Geaendert)
                Geaendert();
        });
    }
    if (!modell.Blendrahmenabstaende)
        return menue;
    QMenu* abstaende = menue->addMenu(QStringLiteral("Blendrahmenabstände"));
    const auto eintraege = [&](const QString& titel, const std::vector<TAbstandsmenue::TEintrag>& liste,
                               bool neben) {
        QMenu* sub = abstaende->addMenu(titel);
        for (const auto& e : liste) {
            // The tag counts millimetres. 120 / 10 gives "12 cm", while 18 would be cut to 1 by
            // the integer division and so has its own text.
            const QString text = e.Tag == 18 ? QStringLiteral("1,8 cm") : QStringLiteral("%1 cm").arg(e.Tag / 10);
            QAction* a = sub->addAction(text);
            a->setCheckable(true);
            a->setChecked(e.Markiert);
            a->setEnabled(e.Aktiv);
            a->setData(e.Tag);
            // The tag is copied into the handler, because e belongs to a list that is gone when
            // the user chooses.
            connect(a, &QAction::triggered, this, [this, ziel, tag = e.Tag, neben]() {
                if (neben)
                    Modell.SetzeBlendrahmenabstandNebeneinander(ziel, tag);
                else
                    Modell.SetzeBlendrahmenabstandUebereinander(ziel, tag);
                update();
                if (Geaendert)
                    Geaendert();
            });
        }
    };
    if (modell.Nebeneinander)
        eintraege(QStringLiteral("Nebeneinander"), modell.Neben, true);
    if (modell.Uebereinander)
        eintraege(QStringLiteral("Übereinander"), modell.Ueber, false);
    return menue;
}

// --- the position tree's nodes ---------------------------------------------------------------

namespace {

// Holds the size code beside the display text; FuellePostree writes it, and the delegate reads it
// for picture and height.
constexpr int Groessenrolle = Qt::UserRole + 1;

// The cell of the size in the size picture; empty for a size it does not show.
QRect Groessenzelle(const QString& code)
{
    for (int i = 0; i < orviaassistent::PickerAnzahl; ++i)
        if (code.compare(QLatin1String(orviaassistent::Pickergroessen()[size_t(i)]), Qt::CaseInsensitive) == 0)
            return orviaassistent::PickerZelle(i);
    return {};
}

// A node shows its size's picture at the top and its one or two lines
// below; the focused one on a pale ground with the picture darkened.
class TPosknoten : public QStyledItemDelegate {
public:
    // The picture is kept by reference, so the one passed in has to outlast the painting of the
    // tree.
    TPosknoten(QTreeWidget* baum, const QImage& bild) : QStyledItemDelegate(baum), m_baum(baum), m_bild(bild) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // Uses the page's own height rule, so that the row has room for the picture and lines that
        // paint() puts into it.
        const int hoehe =
            TAnordnungsseite::Knotenhoehe(index.data(Groessenrolle).toString(), int(zeilen(index).size()), m_baum->font());
        return {std::max(0, m_baum->viewport()->width() - 18), hoehe};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QRect r = option.rect;
        QImage stueck = m_bild.copy(Groessenzelle(index.data(Groessenrolle).toString()));
        p->save();
        p->fillRect(r, index == m_baum->currentIndex() ? QColor(0xF7, 0xF7, 0xDE) : option.palette.base().color());
        // Darkens the cut-out copy; the shared picture stays as it is for the other rows.
        if (index == m_baum->currentIndex())
            orviaassistent::DunkleAb(stueck, stueck.rect());
        if (!stueck.isNull())
            p->drawImage(r.left() + (r.width() - stueck.width()) / 2, r.top(), stueck);
        p->setFont(m_baum->font());
        p->setPen(option.palette.text().color());
        const int h = QFontMetrics(m_baum->font()).height();
        const QStringList z = zeilen(index);
        for (int i = 0; i < z.size() && i < 2; ++i) {
            // Lines are placed from the bottom up. With h = 16 and a lower edge at 100, two lines
            // start at 60 and 76, and a single one at 76.
            const double oben = r.bottom() + 1 - (z.size() > 1 && i == 0 ? 2.5 : 1.5) * h;
            p->drawText(QRect(r.left(), int(std::lround(oben)), r.width(), h), Qt::AlignHCenter | Qt::AlignTop, z[i]);
        }
        p->restore();
    }

private:
    static QStringList zeilen(const QModelIndex& index) { return index.data(Qt::DisplayRole).toString().split(u'\n'); }
    QTreeWidget* m_baum;
    const QImage& m_bild;
};

} // namespace

int TAnordnungsseite::Knotenhoehe(const QString& groesse, int zeilen, const QFont& schrift)
{
    // A proposal's two lines leave room for three, a window's one for two.
    return Groessenzelle(groesse).height() + (zeilen > 1 ? 3 : 2) * QFontMetrics(schrift).height();
}

// --- the page -------------------------------------------------------------------------------

TAnordnungsseite::TAnordnungsseite(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Anordnungsseite"));
    // The model starts with the page's own list, so it has one before a roof face is chosen.
    Modell.Objekte = &EigeneObjekte;
    const double raster = Datenpool.Eindeckungswerte[2];
    // A negative stored value is replaced by 10; 0 is kept as a valid offset.
    Modell.Rasterversatz = raster < 0 ? 10 : raster;
    PaintBox4 = new TAnordnungsbild(Modell, this);
    HorzAb = new QComboBox(this);
    HorzAb->setObjectName(QStringLiteral("HorzAb"));
    HorzAb->addItems(HorzAbTexte());
    // Set before the signals are connected below, so that filling the box does not count as a
    // change by the user.
    HorzAb->setCurrentIndex(Modell.HorzAbIndex);
    VertAb = new QComboBox(this);
    VertAb->setObjectName(QStringLiteral("VertAb"));
    VertAb->addItems(VertAbTexte());
    VRFang = new QCheckBox(QStringLiteral("Am Verlegeraster ausrichten"), this);
    VRFang->setObjectName(QStringLiteral("VRFang"));
    VRFang->setEnabled(false);
    MoveOneWindow = new QCheckBox(QStringLiteral("Einzelfenster bearbeiten"), this);
    MoveOneWindow->setObjectName(QStringLiteral("MoveOneWindow"));
    Postree = new QTreeWidget(this);
    Postree->setObjectName(QStringLiteral("Postree"));
    Postree->setHeaderHidden(true);
    Postree->setMinimumWidth(230);
    Postree->setDragEnabled(true);
    Postree->setDragDropMode(QAbstractItemView::DragOnly);
    Postree->setRootIsDecorated(false);
    m_groessenbild = orviaassistent::Groessenbild();
    // The delegate refers to m_groessenbild instead of copying it, so the picture has to stay a
    // member and not become a local.
    Postree->setItemDelegate(new TPosknoten(Postree, m_groessenbild));

    auto* elemente = new QGroupBox(QStringLiteral(" Zusatzelemente/Solar "), this);
    auto* knoepfe = new QHBoxLayout(elemente);
    // The position in this table is the tag: 0 to 4 are the element kinds, 5 is solar. GIVClick
    // and the order in AktualisiereElementknoepfe rely on it.
    static const char* const knopf[6][2] = {
        {"QID", "Zusatzelement QID oben als Dreieck"},
        {"QIR", "Zusatzelement QIR oben als Rundbogen"},
        {"QIV", "Zusatzelement QIV oben als Rechteck"},
        {"QIL", "Zusatzelement zur Verlängerung des Fensters in der Dachfläche nach unten"},
        {"YFE", "Zusatzelement in der Fassade"},
        {"Solar", "Solarkollektor verwenden"}};
    for (int tag = 0; tag < 6; ++tag) {
        auto* b = new QToolButton(elemente);
        b->setObjectName(QLatin1String(knopf[tag][0]));
        b->setText(QLatin1String(knopf[tag][0]));
        b->setToolTip(QString::fromUtf8(knopf[tag][1]));
        b->setCheckable(true);
        b->setEnabled(false);
        knoepfe->addWidget(b);
        Elementknoepfe[size_t(tag)] = b;
        connect(b, &QToolButton::clicked, this, [this, tag] { GIVClick(tag); });
    }
    // Through these hooks the picture asks about the modes, so it needs to know nothing of the
    // page.
    PaintBox4->Ergaenzen = [this](TDachFenster* ziel) { return ElementKlick(ziel); };
    PaintBox4->Elementcursor = [this](TDachFenster* ziel) { return ElementCursor(ziel); };
    PaintBox4->Solar = [this](TDachFenster& ziel) { SchalteSolar(ziel); };

    auto* links = new QVBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Abstand nebeneinander :"), HorzAb);
    form->addRow(QStringLiteral("Abstand übereinander :"), VertAb);
    links->addLayout(form);
    links->addWidget(VRFang);
    links->addWidget(MoveOneWindow);
    links->addWidget(elemente);
    links->addWidget(Postree, 1);
    auto* haupt = new QHBoxLayout(this);
    haupt->addLayout(links);
    haupt->addLayout(baueLichtUndSkizzen(), 1);

    connect(HorzAb, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The model answers with the index that holds and may refuse the chosen one. The box then
        // goes back to it with signals blocked, as this handler would otherwise run a second time.
        const int gilt = Modell.HorzAbChange(index, AktuellesFenster);
        if (gilt != index) {
            const QSignalBlocker sperre(HorzAb);
            HorzAb->setCurrentIndex(gilt);
        }
        FuellePostree();
    });
    connect(VertAb, &QComboBox::currentIndexChanged, this, [this](int index) {
        Modell.VertAbChange(index, AktuellesFenster);
        FuellePostree();
    });
    connect(VRFang, &QCheckBox::toggled, this, [this](bool an) { Modell.VRFang = an; });
    connect(MoveOneWindow, &QCheckBox::toggled, this, [this](bool an) { Modell.MoveOneWindow = an; });
    connect(Postree, &QTreeWidget::currentItemChanged, this, [this]() { positionGewaehlt(); });
    PaintBox4->Geaendert = [this]() { FuellePostree(); };
}

TAnordnungsseite::~TAnordnungsseite()
{
    // Windows in a roof face's list outlast the page and its model, so they are detached from the
    // combinations while both still exist.
    Modell.LoeseKombinationen();
}

void TAnordnungsseite::SetzeDachflaeche(TRaum* raum, TFlaeche* flaeche, TCADBase* gebaeude)
{
    // m_flach owns the flat faces, and this assignment frees the former ones. The plain pointers
    // in picture and model therefore have to be renewed below before anything paints.
    m_flach = LegeFlach(flaeche, gebaeude);
    PaintBox4->Raum = raum;
    PaintBox4->AktuelleDachflaeche = flaeche;
    PaintBox4->GebaeudeDachflaeche = m_flach.Gebaeudeflaeche;
    PaintBox4->Flachlegeversatz = m_flach.Versatz;
    Modell.FlacheDachflaeche = m_flach.Dachflaeche.get();
    Modell.FlacheGebaeudeflaeche = m_flach.Gebaeude.get();
    // No face is allowed: it counts as one without a grid, and the page's own list takes the
    // objects.
    const bool raster = flaeche && flaeche->HasVerlegeraster();
    VRFang->setEnabled(raster);
    VRFang->setChecked(raster);
    // The placed windows live in the face's own list.
    Modell.SetzeObjekte(flaeche ? flaeche->GetFensterKombinationen() : &EigeneObjekte);
    // Follows the change of list, because the solar button depends on the windows now in it.
    AktualisiereElementknoepfe();
    PaintBox4->update();
}

void TAnordnungsseite::GIVClick(int tag)
{
    QToolButton* b = Elementknoepfe[size_t(tag)];
    // The click has already toggled the button, so pressing the active one again gives false here
    // and ends its mode.
    const bool unten = b->isChecked();
    // One mode at a time.
    for (QToolButton* andere : Elementknoepfe)
        if (andere != b)
            andere->setChecked(false);
    if (tag == 5) {
        ZusatzelementKnopf = -1;
        ZusatzelementModus = false;
        SolarModus = unten;
        if (unten)
            ShowHintMessage(QStringLiteral("Solarkollektor"),
                            QStringLiteral("Bitte klicke in der Zeichnung das ORVIA Fenster an,\rfür welches ein "
                                           "Solarkollektor eingesetzt werden soll"));
        return;
    }
    SolarModus = false;
    // Between 0 and 4 this is the element kind handed on to the candidates; -1 means none.
    ZusatzelementKnopf = unten ? tag : -1;
    ZusatzelementModus = unten;
    if (unten)
        ShowHintMessage(QStringLiteral("Fenster wählen"),
                        QStringLiteral("Bitte wähle das Fenster, welchem Du das Zusatzelement zuordnen\rmöchtest."));
}

void TAnordnungsseite::AktualisiereElementknoepfe()
{
    // One placed window with a solar variant is enough. Elements are passed over although they
    // derive from TDachFenster.
    bool solar = false;
    if (Modell.Objekte)
        for (int i = 0; i < Modell.Objekte->Count(); ++i)
            if (auto* f = dynamic_cast<TDachFenster*>(Modell.Objekte->Child(i));
                f && !dynamic_cast<TZusatzElement*>(f))
                if (auto* w = dynamic_cast<TOrviaFenster*>(f->Fensterdaten); w && w->PassenderEintrag)
                    solar = true;
    const zusatzelemente::TKnoepfe k =
        zusatzelemente::Knopffreigabe(zusatzelemente::KatalogKandidaten(), Modell.Aufkeilrahmen, solar);
    // In the order of the tags, so that each release meets its own button.
    const bool frei[6] = {k.QID, k.QIR, k.QIV, k.QIL, k.YFE, k.Solar};
    for (int tag = 0; tag < 6; ++tag)
        Elementknoepfe[size_t(tag)]->setEnabled(frei[tag]);
}

// Gives -1 outside the modes, 0 for a forbidden and 1 for a possible click. It makes the same
// tests as ElementKlick, so both have to be changed together.
int TAnordnungsseite::ElementCursor(TDachFenster* ziel)
{
    if (!ZusatzelementModus && !SolarModus)
        return -1;
    if (!ziel || dynamic_cast<TZusatzElement*>(ziel))
        return 0;
    if (SolarModus) {
        auto* w = dynamic_cast<TOrviaFenster*>(ziel->Fensterdaten);
        // Only a catalogue window that has a matching solar entry can be switched.
        return w && w->PassenderEintrag ? 1 : 0;
    }
    TEindeckrahmen* zelle = ziel->Zelle;
    if (!zelle || !zelle->Kombination || !zusatzelemente::Ergaenzbar(*zelle, ZusatzelementKnopf))
        return 0;
    // Any candidate at all: the picks are not asked here.
    const auto erste = [](const QString&, const QString&, const QStringList& texte) { return texte.value(0); };
    return zusatzelemente::Kandidaten(zusatzelemente::KatalogKandidaten(), ZusatzelementKnopf, *zelle->Kombination, erste,
                                      Verglasung(*ziel))
                   .empty()
               ? 0
               : 1;
}

QString TAnordnungsseite::Verglasung(const TDachFenster& fenster)
{
    const auto* w = dynamic_cast<const TOrviaFenster*>(fenster.Fensterdaten);
    return w ? w->Verglasung : QString();
}

void TAnordnungsseite::SchalteSolar(TDachFenster& fenster)
{
    zusatzelemente::SchalteSolar(fenster);
    // A toggle from the menu ends the solar mode as a click in it does.
    SolarModus = false;
    Elementknoepfe[5]->setChecked(false);
}

// True means that the click is used up, even when it made nothing; drueckeMaus then keeps it from
// the placement.
bool TAnordnungsseite::ElementKlick(TDachFenster* ziel)
{
    if (!ZusatzelementModus && !SolarModus)
        return false;
    // A click beside a window, or on an element, does nothing in a mode.
    if (!ziel || dynamic_cast<TZusatzElement*>(ziel))
        return true;
    if (SolarModus) {
        SchalteSolar(*ziel);
        return true;
    }
    const int art = ZusatzelementKnopf;
    TEindeckrahmen* zelle = ziel->Zelle;
    // A window without a cell or combination has no place in a row, and the elements are made for
    // whole rows.
    if (!zelle || !zelle->Kombination || !zusatzelemente::Ergaenzbar(*zelle, art))
        return true;
    const std::vector<TOrviaPosition*> kandidaten = zusatzelemente::Kandidaten(
        zusatzelemente::KatalogKandidaten(), art, *zelle->Kombination,
        [](const QString& titel, const QString& frage, const QStringList& texte) {
            return PickObjekt(titel, frage, texte);
        },
        Verglasung(*ziel));
    // A cancelled pick or no candidate makes no element.
    if (!kandidaten.empty() && Modell.Objekte) {
        // Kinds 0 to 2 sit above the row of the clicked cell; 3 and 4 hang below the bottom row of
        // the whole combination.
        if (art <= 2)
            zusatzelemente::ErgaenzeOben(*zelle, kandidaten, *Modell.Objekte);
        else
            zusatzelemente::ErgaenzeUnten(*zelle->Kombination, kandidaten, *Modell.Objekte, Modell.FlacheDachflaeche,
                                          PaintBox4->GebaeudeDachflaeche ? PaintBox4->GebaeudeDachflaeche->Alpha : 0);
    }
    // Also reached after a cancelled pick: a mode serves one click on a suitable window, and the
    // next element needs its button again.
    Modell.BewegtesFenster = nullptr;
    Modell.BewegteKombination = nullptr;
    ZusatzelementModus = false;
    ZusatzelementKnopf = -1;
    for (QToolButton* b : Elementknoepfe)
        b->setChecked(false);
    // The new elements have to be in Objekte by now, since the combinations are formed from the
    // placed objects.
    Modell.BildeEindeckkombinationen();
    AktualisiereElementknoepfe();
    return true;
}

void TAnordnungsseite::Platzieren(TOrviaFenster* fenster, int n)
{
    // Remembered because a later change of the distance boxes passes this window to the model
    // again.
    AktuellesFenster = fenster;
    Modell.GewaehlteFensterPlatzieren(fenster, n);
    FuellePostree();
}

void TAnordnungsseite::FuellePostree()
{
    // Clearing and selecting would otherwise fire currentItemChanged, and positionGewaehlt would
    // start a new placement while the tree is being filled.
    const QSignalBlocker sperre(Postree);
    Postree->clear();
    for (const auto& posten : Modell.Positionen) {
        // Each position gets a row, even one without catalogue data: the row number serves as the
        // position's index when it is placed or deleted.
        auto* item = new QTreeWidgetItem(Postree);
        if (posten.Vorschlag) {
            TOrviaFenster* w = posten.Vorschlag->Katalogfenster;
            // Relies on a proposal listing at least one window, whose combination gives the name;
            // without a combination, kind 1 is named.
            auto* erstes = static_cast<TDachFenster*>(posten.Vorschlag->Dachfensterliste->Child(0));
            item->setText(0, (w ? w->ErsteArtikelnummer() : QString()) + QStringLiteral("\n als ")
                                 + Kombinationsname(erstes->Kombination ? erstes->Kombination->Kombityp() : 1));
            item->setData(0, Groessenrolle, w ? w->Groesse : QString());
        } else if (auto* daten = dynamic_cast<TOrviaPosition*>(posten.Fenster->Fensterdaten)) {
            item->setText(0, daten->ErsteArtikelnummer());
            item->setData(0, Groessenrolle, daten->Groesse);
        }
    }
    // Marks the first row while a window still hangs on the pointer. As signals are blocked, this
    // only shows the choice and does not start it again.
    if (Postree->topLevelItemCount() > 0 && Modell.BewegtesFenster && !Modell.Platziert(Modell.BewegtesFenster))
        Postree->setCurrentItem(Postree->topLevelItem(0));
    PaintBox4->update();
}

void TAnordnungsseite::positionGewaehlt()
{
    if (*PaintBox4->Aktualisierung)
        return;
    // Without a current row the index is -1, which the model has to take as no position.
    Modell.StarteAusPosition(Postree->indexOfTopLevelItem(Postree->currentItem()));
    PaintBox4->Mausdruckpunkt = {-1, -1};
    PaintBox4->update();
}

// --- light gauges, sketches and the position tree's menu -----------------------------------

QProgressBar* Lichtanzeige(QWidget* eltern, const QString& name)
{
    auto* g = new QProgressBar(eltern);
    g->setObjectName(name);
    g->setRange(0, 100);
    // Qt replaces %p with the percentage and leaves the lone sign, so 45 shows as "45 %".
    g->setFormat(QStringLiteral("%p %"));
    return g;
}

// Places PaintBox4 and attaches the menu to Postree, so both have to exist before the constructor
// calls it.
QVBoxLayout* TAnordnungsseite::baueLichtUndSkizzen()
{
    Gauge1 = Lichtanzeige(this, QStringLiteral("Gauge1"));
    Gauge2 = Lichtanzeige(this, QStringLiteral("Gauge2"));
    for (QProgressBar* g : {Gauge1, Gauge2})
        g->setMinimumWidth(150);
    // Stays empty here; its layout without margins is ready to take the sketches.
    Skizzen = new QWidget(this);
    Skizzen->setObjectName(QStringLiteral("Skizzen"));
    auto* skizzen = new QHBoxLayout(Skizzen);
    skizzen->setContentsMargins(0, 0, 0, 0);
    auto* licht = new QGroupBox(QStringLiteral("Erreichte Lichtmenge"), this);
    auto* lg = new QFormLayout(licht);
    lg->addRow(QStringLiteral("Raum"), Gauge1);
    lg->addRow(QStringLiteral("Dachfläche"), Gauge2);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(PaintBox4, 1);
    auto* unten = new QHBoxLayout;
    unten->addWidget(licht, 0, Qt::AlignTop);
    unten->addStretch();
    unten->addWidget(Skizzen);
    rechts->addLayout(unten);
    BitBtn6 = new QPushButton(QStringLiteral("weiter"), this);
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    rechts->addWidget(BitBtn6, 0, Qt::AlignRight);

    Postree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Postree, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // May live on the stack, unlike the picture's menu, because exec() waits until the choice
        // has been made and handled.
        QMenu menue(this);
        menue.setObjectName(QStringLiteral("PopupMenu4"));
        connect(menue.addAction(QStringLiteral("Löschen")), &QAction::triggered, this, [this] { Lschen3Click(); });
        connect(menue.addAction(QStringLiteral("Alle löschen")), &QAction::triggered, this,
                [this] { Allelschen1Click(); });
        menue.exec(Postree->viewport()->mapToGlobal(pos));
    });
    return rechts;
}

void TAnordnungsseite::Lschen3Click()
{
    // When the model deletes nothing, neither the tree nor the listener is touched.
    if (!Modell.LoeschePosition(Postree->indexOfTopLevelItem(Postree->currentItem())))
        return;
    FuellePostree();
    // Called after the refill, so that a listener finds model and tree in agreement.
    if (PositionenGeloescht)
        PositionenGeloescht();
}

void TAnordnungsseite::Allelschen1Click()
{
    // Unlike the single deletion this gives no answer, so the tree is refilled and the listener
    // told even when the list was already empty.
    Modell.LoescheAllePositionen();
    FuellePostree();
    if (PositionenGeloescht)
        PositionenGeloescht();
}
