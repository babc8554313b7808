/*
 * Turns mouse input in the metal-roof module's window into seam fields on roof faces, and lets
 * existing fields be edited, deleted or counted. The define tool gathers face, range start, range
 * end and reference edge over successive clicks, then builds a field and passes it to the editor;
 * a second tool highlights the field under the mouse and edits or deletes it on a click. Both pick
 * through TSchirmlage, a short-lived mapping from model points to screen pixels for plan and
 * detail view. The window's callbacks hold a bare pointer to the command object, so that object
 * has to live as long as the window.
 */
#include "modules/ui/MetalldachFenster.h"
#include "modules/ui/ScharenAufmassOptionenU.h"

#include "app/Zeichenflaeche.h"
#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "cad/DetailFaceFrame.h"
#include "cad/Kante.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "modules/ScharenSystemU.h"
#include "modules/Scharendef.h"
#include "modules/dllmgr.h"
#include "modules/metalldach_main.h"
#include "modules/ui/ProjektViewerU.h"
#include "modules/ui/SchareneinteilungEditorU.h"
#include "project/Projekt.h"
#include "project/ProjektService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

namespace {

// Squared screen distance within which a click takes a corner or an edge.
constexpr int FangQuadrat = 65;

} // namespace

// A snapshot of the drawing rectangle and the detail face; the handlers build a new one per call,
// because both can change between two mouse events.
TSchirmlage::TSchirmlage(const TProjektViewer& viewer) : m_rect(viewer.Zeichenrechteck())
{
    // Face and frame are set together. If the detail object is no face, both stay empty and the
    // mapping works as in plan.
    if (DetailansichtAktiv)
        if ((m_detail = dynamic_cast<TFlaeche*>(GetDetailObjekt())))
            m_rahmen.emplace(*m_detail);
}

// The frame decides the path: with it the position is first turned into flat face coordinates and
// then fitted to DetailRechteck, without it the point projects itself into the drawing area.
QPoint TSchirmlage::operator()(TPunkt& p) const
{
    // The detail view lays the face flat and fits it into its own rectangle.
    if (m_rahmen)
        return TPunkt(m_rahmen->ZuFlach(p.GetPosition()), true).ToScreen(DetailRechteck);
    return p.ToScreen(m_rect);
}

// Tests in screen pixels, not in model space, so the answer matches the outline the user sees in
// either view.
bool TSchirmlage::InFlaeche(TFlaeche& flaeche, int x, int y) const
{
    QPolygon umriss;
    for (int i = 0; i < flaeche.Count(); ++i)
        if (TPunkt* p = flaeche.Punkt(i))
            umriss << (*this)(*p);
    // Fewer than three corners enclose nothing and count as a miss.
    return umriss.size() >= 3 && umriss.containsPoint(QPoint(x, y), Qt::OddEvenFill);
}

// Installs the default editor and message as replaceable callbacks. Both run through std::function
// members, so the mouse handlers need not know whether a real dialog opens.
TDummyClass::TDummyClass(TProjektViewer& viewer) : Viewer(viewer)
{
    Editieren = [this](TScharenFeld& feld) {
        // A fresh editor for each use: nothing of it outlives the edit.
        TSchareneinteilungEditorForm form(&Viewer);
        // The editor calls this while it is still open: the view is recalculated first, then
        // repaint draws at once instead of waiting for the next paint event.
        form.HostRefresh = [this] {
            if (AktuellesProjekt)
                AktuellesProjekt->CalcAnsicht(Viewer.Zeichenrechteck(), nullptr);
            Viewer.Image1->Invalidate();
            Viewer.Image1->repaint();
        };
        // The result decides the field's fate in the callers: true keeps and saves it, false
        // discards a new one.
        return EditScharenFeld(form, feld);
    };
    Meldung = [this](const QString& text) {
        JournalMessageDlg(text, TMsgDlgType::mtInformation, mbOK);
    };
}

// Defaulted here rather than in the header, because the header only forward-declares TKante and a
// unique_ptr needs the complete type to destroy it.
TDummyClass::~TDummyClass() = default;

// The state is derived from the picks made so far and not stored: 1 waits for the face, 2 for the
// range start, 3 for the range end, 4 for the reference edge. The picks must therefore be filled
// in this order; with a face and a start but no end the result is 3.
int TDummyClass::Zustand() const
{
    if (!Flaeche)
        return 1;
    if (!Bereichsanfang)
        return 2;
    if (!Bereichsende)
        return 3;
    return 4;
}

// Returns the define tool to state 1. The pointers are not owned, so they are only dropped.
// AktivesScharenfeld belongs to the edit and delete tool and is left alone.
void TDummyClass::zustandLeeren()
{
    Flaeche = nullptr;
    Bereichsanfang = nullptr;
    Bereichsende = nullptr;
    // The edge may be a temporary that SchareneinteilungMouseDown frees on return, so it must not
    // outlast that call.
    Bezugskante = nullptr;
    m_hervorgehoben = nullptr;
    m_projektionZeigen = false;
    m_kanteZeigen = false;
}

// Works as a toggle: if the define tool's own mouse-down handler is the active one, the click ends
// the tool, otherwise the tool starts with no picks.
void TDummyClass::SchareneinteilungClick()
{
    if (Viewer.GetAktivesMouseDown().Gleich(Methode(this, &TDummyClass::SchareneinteilungMouseDown))) {
        Viewer.PopMouseFunction();
        return;
    }
    // Clearing before the push makes sure that the first mouse event already finds state 1 and not
    // the picks of an abandoned run.
    zustandLeeren();
    Viewer.PushMouseFunction(Viewer.ToolButton, Methode(this, &TDummyClass::SchareneinteilungMouseDown),
                             Methode(this, &TDummyClass::SchareneinteilungMouseMove),
                             Methode(this, &TDummyClass::SchareneinteilungMouseUp), {}, 1);
}

// Serves the edit and the delete button. The running tool is recognised by its handler, which both
// buttons share, so a click on either one ends it; which action applies is read later from the
// active button.
void TDummyClass::ScharenbereichBearbeitenClick(QToolButton* button)
{
    if (Viewer.GetAktivesMouseDown().Gleich(Methode(this, &TDummyClass::ScharenbereichMouseDown))) {
        Viewer.PopMouseFunction();
        return;
    }
    // The overlay returns early without a face, so dropping it also removes the define tool's
    // corner marks from the drawing.
    Flaeche = nullptr;
    AktivesScharenfeld = nullptr;
    Viewer.PushMouseFunction(button, Methode(this, &TDummyClass::ScharenbereichMouseDown),
                             Methode(this, &TDummyClass::ScharenbereichMouseMove),
                             Methode(this, &TDummyClass::ScharenbereichMouseUp), {}, 1);
}

// Neither tool acts on release; the empty handlers exist because PushMouseFunction is given a full
// set of down, move and up.
void TDummyClass::SchareneinteilungMouseUp(int, int, int, int) {}
void TDummyClass::ScharenbereichMouseUp(int, int, int, int) {}

// Compares squared pixel distances and returns the closest corner, or null if none is near enough.
// The comparison is strict: an offset of (8, 0) gives 64 and is taken, (8, 1) gives 65 and is not.
TPunkt* TDummyClass::NaechsterEckpunkt(TFlaeche& flaeche, int x, int y) const
{
    const TSchirmlage schirm(Viewer);
    TPunkt* best = nullptr;
    qint64 bestD = FangQuadrat;
    for (int i = 0; i < flaeche.Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(flaeche.Child(i))) {
            const QPoint s = schirm(*p);
            // Widened to 64 bits before multiplying, so corners projected far off the screen do
            // not overflow the square.
            const qint64 d = qint64(s.x() - x) * (s.x() - x) + qint64(s.y() - y) * (s.y() - y);
            if (d < bestD) {
                bestD = d;
                best = p;
            }
        }
    return best;
}

// Measures to the edge as a segment, not as an endless line. For an edge from (0, 0) to (100, 0)
// and the mouse at (50, 6), t is 0.5, the nearest point is (50, 0) and the squared distance 36,
// which is within reach. The caller owns the returned edge; its end points still belong to the
// face.
std::unique_ptr<TKante> TDummyClass::NaechsteKante(TFlaeche& flaeche, int x, int y) const
{
    const TSchirmlage schirm(Viewer);
    TPunkt* best = nullptr;
    TPunkt* bestNext = nullptr;
    double bestD = FangQuadrat;
    for (int i = 0; i < flaeche.Count(); ++i) {
        auto* p = dynamic_cast<TPunkt*>(flaeche.Child(i));
        auto* q = p ? dynamic_cast<TPunkt*>(flaeche.GetNext(p)) : nullptr;
        // Skips children that are no points and a corner that is its own successor, since neither
        // spans an edge.
        if (!p || !q || q == p)
            continue;
        const QPointF a = schirm(*p), b = schirm(*q);
        const QPointF ab = b - a;
        const double l2 = QPointF::dotProduct(ab, ab);
        // An edge shorter than one pixel on screen has no usable direction, and the division below
        // would blow up for a length of zero.
        if (l2 < 1)
            continue;
        // Clamping keeps the foot point between the corners: a raw value of 1.3 becomes 1, so the
        // distance is then measured to the end corner.
        const double t = std::clamp(QPointF::dotProduct(QPointF(x, y) - a, ab) / l2, 0.0, 1.0);
        const QPointF f = a + t * ab - QPointF(x, y);
        const double d = QPointF::dotProduct(f, f);
        if (d < bestD) {
            bestD = d;
            best = p;
            bestNext = q;
        }
    }
    if (!best)
        return nullptr;
    return std::make_unique<TKante>(best, bestNext, &flaeche, nullptr);
}

// Shows the tool tip at the mouse by hand and moves it along. The caller passes the text from
// before it set the new one; if neither text nor position changed, nothing is touched and the
// visible tip does not flicker.
void TDummyClass::hinweisZeigen(const QString& alt, int x, int y)
{
    const QString text = Viewer.Image1->toolTip();
    if (text != alt || x != HintX || y != HintY) {
        QToolTip::hideText();
        if (!text.isEmpty())
            QToolTip::showText(Viewer.Image1->mapToGlobal(QPoint(x, y)), text, Viewer.Image1);
    }
    HintX = x;
    HintY = y;
}

// In the detail view only the face shown can be hit, and a position outside its outline gives
// null. In plan the project is searched, and a hit that is no face also gives null.
TFlaeche* TDummyClass::flaecheUnter(const TSchirmlage& schirm, int x, int y) const
{
    if (TFlaeche* detail = schirm.Detail())
        return schirm.InFlaeche(*detail, x, y) ? detail : nullptr;
    if (!AktuellesProjekt)
        return nullptr;
    return dynamic_cast<TFlaeche*>(AktuellesProjekt->FindAt(8, Viewer.Zeichenrechteck(), x, y, nullptr));
}

// Looks for the field in the module data object of the given face, so the caller has to find the
// face first. Null means that the face has no field at this position.
TScharenFeld* TDummyClass::feldUnter(const TSchirmlage& schirm, TFlaeche& flaeche, int x, int y) const
{
    TCADBase& daten = GetModulDatenObjekt(flaeche);
    // An empty data object is not searched at all.
    if (!schirm.Detail())
        return daten.Count() > 0
                   ? dynamic_cast<TScharenFeld*>(daten.FindAt(8, Viewer.Zeichenrechteck(), x, y, nullptr))
                   : nullptr;
    // The detail view draws the panels on the flat face: they are hit there.
    for (int i = 0; i < daten.Count(); ++i)
        if (auto* feld = dynamic_cast<TScharenFeld*>(daten.Child(i)))
            for (TSchare* schare : feld->Scharen()) {
                // One outline per panel: the field counts as hit as soon as one of its panels
                // contains the position, and a gap between panels does not.
                QPolygon umriss;
                for (int k = 0; k < schare->Count(); ++k)
                    if (auto* p = dynamic_cast<TPunkt*>(schare->Child(k)))
                        umriss << schirm(*p);
                if (umriss.size() >= 3 && umriss.containsPoint(QPoint(x, y), Qt::OddEvenFill))
                    return feld;
            }
    return nullptr;
}

// Previews what a click would take in the current state and sets the matching prompt. It changes
// only the marks for the overlay, never the picks themselves.
void TDummyClass::SchareneinteilungMouseMove(int, int x, int y)
{
    // Read before the prompt is replaced, because hinweisZeigen compares the old text with the new
    // one.
    const QString alt = Viewer.Image1->toolTip();
    const QRect rect = Viewer.Zeichenrechteck();
    const TSchirmlage schirm(Viewer);
    // The detail view shows only the face laid flat: the tool picks on it
    // alone, and the project's picks (in plan positions) stay out.
    const bool detail = schirm.Detail();
    // The marks are cleared on each move and set again below only if they still apply, so none is
    // left over from an earlier position or state.
    m_projektionZeigen = false;
    m_kanteZeigen = false;
    m_hervorgehoben = nullptr;
    switch (Zustand()) {
    case 1:
        if (!detail)
            Viewer.PickObject(8, x, y, false);
        Viewer.Image1->setToolTip(
            Translate(QStringLiteral("Bitte Dachfläche wählen, für die die Schareneinteilung berechnet werden soll")));
        break;
    case 2:
    case 3: {
        TPunkt* p = nullptr;
        if (!detail) {
            Viewer.PickObject(1, x, y, false);
            p = dynamic_cast<TPunkt*>(AktuellesProjekt ? AktuellesProjekt->FindAt(1, rect, x, y, nullptr) : nullptr);
        }
        // A point may belong to another part of the project and lie off the chosen face's plane.
        // Its projection onto the plane is then kept in screen pixels for the dotted line of the
        // overlay.
        if (p && !Flaeche->PunktInEbene(p->GetPosition())) {
            RPunkt ziel;
            if (Flaeche->ProjiziereAufEbene(ziel, p->GetPosition())) {
                TPunkt temp(true);
                temp.SetPosition(ziel);
                m_projektionVon = schirm(*p);
                m_projektionNach = schirm(temp);
                m_projektionZeigen = true;
            }
        }
        Viewer.Image1->setToolTip(Translate(Bereichsanfang ? QStringLiteral("Bitte Bereichsende wählen")
                                                           : QStringLiteral("Bitte Bereichsanfang wählen")));
        // A point picked in the project wins; otherwise, as in the detail view, the nearest corner
        // of the chosen face is offered.
        m_hervorgehoben = p ? p : NaechsterEckpunkt(*Flaeche, x, y);
        break;
    }
    default:
        if (!detail)
            Viewer.PickObject(5, x, y, false);
        else if (std::unique_ptr<TKante> k = NaechsteKante(*Flaeche, x, y)) {
            // The edge a click takes, marked as the plan's pick marks it.
            m_kanteVon = schirm(*k->StartPunkt);
            m_kanteNach = schirm(*k->EndPunkt);
            m_kanteZeigen = true;
        }
        Viewer.Image1->setToolTip(Translate(QStringLiteral("Bitte Bezugskante wählen (für die Scharenrichtung)")));
        break;
    }
    Viewer.Image1->update();
    hinweisZeigen(alt, x, y);
}

// Handles one click of the define tool. Until the reference edge is set the click only stores a
// pick; the click that sets the edge also builds, edits and stores the field and resets the tool,
// all in the same call.
void TDummyClass::SchareneinteilungMouseDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    TProjekt& projekt = *AktuellesProjekt;
    const QRect rect = Viewer.Zeichenrechteck();
    const TSchirmlage schirm(Viewer);
    TFlaeche* detail = schirm.Detail();
    // Owns an edge made by NaechsteKante up to the end of this call. Bezugskante may point to it,
    // which holds because the picks are cleared before returning.
    std::unique_ptr<TKante> tempKante;
    TCADBase* r = nullptr;
    switch (Zustand()) {
    case 1:
        r = detail ? flaecheUnter(schirm, x, y) : projekt.FindAt(8, rect, x, y, nullptr);
        break;
    case 2:
    case 3:
        r = detail ? nullptr : projekt.FindAt(1, rect, x, y, nullptr);
        // A click that hits no project point falls back to the face's corners. If no corner is
        // near either, r stays null, no pick is made and the state does not advance.
        if (!dynamic_cast<TPunkt*>(r))
            r = NaechsterEckpunkt(*Flaeche, x, y);
        break;
    default:
        r = detail ? nullptr : projekt.FindAt(5, rect, x, y, nullptr);
        if (!dynamic_cast<TKante*>(r)) {
            tempKante = NaechsteKante(*Flaeche, x, y);
            r = tempKante.get();
        }
        break;
    }
    // What was hit decides which pick is filled, and the checks on the earlier picks keep the
    // order that Zustand relies on.
    if (auto* k = dynamic_cast<TKante*>(r)) {
        if (Bereichsende)
            Bezugskante = k;
    } else if (auto* p = dynamic_cast<TPunkt*>(r)) {
        if (Flaeche && !Bereichsanfang)
            Bereichsanfang = p;
        else if (Flaeche && !Bereichsende)
            Bereichsende = p;
    } else if (auto* f = dynamic_cast<TFlaeche*>(r)) {
        if (!Flaeche)
            Flaeche = f;
    }
    if (!Bezugskante) {
        Viewer.Image1->Invalidate();
        Viewer.Image1->repaint();
        return;
    }
    RScharenVorgaben vorgaben;
    GetScharenVorgaben(vorgaben);
    // The user's presets overwrite three values of the shared definition; the rest stays as the
    // last confirmed field left it. Clamping turns an orientation of 5 into 2 before it is
    // narrowed to a byte.
    AktuelleScharenDef.Ausrichtung = quint8(std::clamp(vorgaben.Ausrichtung, 0, 2));
    AktuelleScharenDef.Falzsystem = vorgaben.System;
    AktuelleScharenDef.LinksNachRechts = vorgaben.Verlegerichtung;
    RRaumgerade gerade{};
    Bezugskante->GetGerade(gerade);
    auto feld = std::make_unique<TScharenFeld>(Flaeche, Bereichsanfang->GetPosition(), Bereichsende->GetPosition(),
                                               gerade, AktuelleScharenDef);
    // The detail view draws the module objects of its face: the new field
    // shows there while it is edited (it leaves the list when freed).
    if (detail == Flaeche)
        projekt.AddModulObjekt(feld.get());
    if (Editieren(*feld)) {
        // Only a confirmed edit feeds back into the shared definition, which makes it the starting
        // point of the next field.
        AktuelleScharenDef = feld->Def;
        TCADBase& daten = GetModulDatenObjekt(*Flaeche);
        // Releasing the pointer hands the field to the face's module data before the data is
        // saved.
        daten.Add(feld.release());
        SaveModulDatenObjekt(*Flaeche);
    } else {
        // The project must forget the field before it is freed, or its draw list would keep a
        // dangling pointer.
        projekt.UnregisterDrawObject(feld.get());
        feld.reset();
    }
    // The tool itself stays active and waits for the next face.
    zustandLeeren();
    projekt.SetSelected(false);
    // The detail face stays the one selected face: the detail view is left by its button.
    if (detail)
        detail->SetSelected(true);
    Viewer.Redraw(false);
}

// Keeps the field under the mouse selected as AktivesScharenfeld. Leaving the face drops the
// selection, while a position on a face beside its fields keeps the last one. The view is
// recalculated only when the selection changes, not on each move.
void TDummyClass::ScharenbereichMouseMove(int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    TProjekt& projekt = *AktuellesProjekt;
    const QRect rect = Viewer.Zeichenrechteck();
    const TSchirmlage schirm(Viewer);
    TFlaeche* f = flaecheUnter(schirm, x, y);
    if (!f) {
        if (AktivesScharenfeld) {
            AktivesScharenfeld->SetSelected(false);
            AktivesScharenfeld = nullptr;
            projekt.CalcAnsicht(rect, nullptr);
            Viewer.Redraw(false);
        }
        return;
    }
    TScharenFeld* feld = feldUnter(schirm, *f, x, y);
    if (feld && feld != AktivesScharenfeld) {
        if (AktivesScharenfeld)
            AktivesScharenfeld->SetSelected(false);
        AktivesScharenfeld = feld;
        feld->SetSelected(true);
        projekt.CalcAnsicht(rect, nullptr);
        Viewer.Redraw(false);
    }
}

// Acts on the field that the last mouse move made active; the click only has to lie on a face.
// Button tag 0, or no active button, means edit, another tag means delete.
void TDummyClass::ScharenbereichMouseDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    TProjekt& projekt = *AktuellesProjekt;
    const QRect rect = Viewer.Zeichenrechteck();
    if (!flaecheUnter(TSchirmlage(Viewer), x, y) || !AktivesScharenfeld)
        return;
    // The owner is looked up again at the click, as its module data is what gets saved. If no
    // owner is found, the active field is forgotten and nothing is edited or deleted.
    TCADBase* besitzer = FindeScharenfeldBesitzer(projekt, AktivesScharenfeld);
    if (!besitzer) {
        AktivesScharenfeld = nullptr;
        projekt.CalcAnsicht(rect, nullptr);
        return;
    }
    QAbstractButton* knopf = Viewer.GetAktiverButton();
    const int tag = knopf ? knopf->property("Tag").toInt() : 0;
    if (tag == 0) {
        if (Editieren(*AktivesScharenfeld))
            SaveModulDatenObjekt(*besitzer);
        return;
    }
    // The order matters: the active pointer and the draw list let go first, then the field is
    // freed, and the data is saved without it.
    TScharenFeld* feld = AktivesScharenfeld;
    AktivesScharenfeld = nullptr;
    projekt.UnregisterDrawObject(feld);
    GetModulDatenObjekt(*besitzer).RemoveAndFree(feld);
    SaveModulDatenObjekt(*besitzer);
    projekt.CalcAnsicht(rect, nullptr);
    Viewer.Redraw(false);
}

void TDummyClass::ScharenfeldDblClick(QPoint position)
{
    if (!AktuellesProjekt)
        return;
    const TSchirmlage schirm(Viewer);
    TFlaeche* f = flaecheUnter(schirm, position.x(), position.y());
    if (!f)
        return;
    if (TScharenFeld* feld = feldUnter(schirm, *f, position.x(), position.y()))
        Meldung(QStringLiteral("Dieses Scharenfeld hat %1 Scharen").arg(feld->Count()));
}

// Reacts to Esc only. The key is set to 0 to tell the caller that it was handled, then both tools
// drop their picks and end.
void TDummyClass::SchareneinteilungKeyDown(int& key)
{
    if (key != 27)
        return;
    key = 0;
    zustandLeeren();
    if (AktivesScharenfeld)
        AktivesScharenfeld->SetSelected(false);
    AktivesScharenfeld = nullptr;
    QToolTip::hideText();
    Viewer.Image1->setToolTip(QString());
    Viewer.EndAllMouseFunctions();
}

// Draws the define tool's marks over the finished drawing and reads only what mouse move and mouse
// down left behind. Saving and restoring the painter keeps pens and brushes from leaking into
// later drawing.
void TDummyClass::SchareneinteilungPaint(QPainter& painter)
{
    if (!Flaeche)
        return;
    const TSchirmlage schirm(Viewer);
    painter.save();
    if (m_projektionZeigen) {
        painter.setPen(QPen(QColor(0, 0, 255), 1, Qt::DotLine));
        painter.drawLine(m_projektionVon, m_projektionNach);
        painter.fillRect(QRect(m_projektionNach - QPoint(5, 5), QSize(10, 10)), Qt::black);
    }
    if (m_kanteZeigen) {
        painter.setPen(QPen(QColor(0, 0, 255), 3));
        painter.drawLine(m_kanteVon, m_kanteNach);
    }
    // The corner dots are helpful only while range points are still being chosen, so they vanish
    // once both are set.
    if (!Bereichsanfang || !Bereichsende) {
        painter.setPen(QPen(QColor(255, 0, 0), 1));
        painter.setBrush(QColor(255, 0, 0));
        for (int i = 0; i < Flaeche->Count(); ++i)
            if (auto* p = dynamic_cast<TPunkt*>(Flaeche->Child(i))) {
                const QPoint s = schirm(*p);
                // QRect includes its bottom-right corner, so 4 pixels back and 5 ahead give a
                // circle 10 pixels wide.
                painter.drawEllipse(QRect(s - QPoint(4, 4), s + QPoint(5, 5)));
            }
        if (m_hervorgehoben) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(QColor(0, 0, 255), 3));
            const QPoint s = schirm(*m_hervorgehoben);
            painter.drawEllipse(QRect(s - QPoint(10, 10), s + QPoint(11, 11)));
        }
    }
    painter.setPen(QPen(QColor(255, 0, 0), 2));
    painter.setBrush(Qt::NoBrush);
    const QFontMetrics fm(painter.font());
    for (auto [p, buchstabe] : {std::pair{Bereichsanfang, QStringLiteral("A")}, std::pair{Bereichsende, QStringLiteral("E")}})
        if (p) {
            const QPoint s = schirm(*p);
            painter.drawEllipse(QRect(s - QPoint(6, 6), s + QPoint(7, 7)));
            painter.drawText(QPoint(s.x() + 9, s.y() - 9 - fm.height() / 2 + fm.ascent()), buchstabe);
        }
    painter.restore();
}

// Connects the buttons and events to the returned object through a bare pointer, so the caller
// must keep it while the window can still raise events.
std::unique_ptr<TDummyClass> RichteMetalldachFensterEin(TProjektViewer& viewer)
{
    auto befehle = std::make_unique<TDummyClass>(viewer);
    TDummyClass* b = befehle.get();
    viewer.setWindowTitle(QStringLiteral("Metalldach Schareneinteilung"));
    QImage icon;
    // If no icon can be loaded, the button keeps its present text instead of ending up blank.
    if (LoadSchareneinteilungIcon(icon)) {
        viewer.ToolButton->setIcon(QIcon(QPixmap::fromImage(icon)));
        viewer.ToolButton->setText(QString());
    }
    viewer.ToolButton->setToolTip(Translate(QStringLiteral("Schareneinteilung für die markierte Dachfläche festlegen")));
    QObject::connect(viewer.ToolButton, &QToolButton::clicked, &viewer, [b] { b->SchareneinteilungClick(); });
    viewer.OnDblClick = [b, &viewer] { b->ScharenfeldDblClick(viewer.Image1->mapFromGlobal(QCursor::pos())); };
    viewer.OnModulUeberlagerung = [b](QPainter& p) { b->SchareneinteilungPaint(p); };
    viewer.OnKeyDown = [b](int& key) { b->SchareneinteilungKeyDown(key); };
    viewer.btnCreateAufmass->setToolTip(QStringLiteral("Scharenaufmaß erzeugen"));
    viewer.btnCreateAufmass->show();
    QObject::connect(viewer.btnCreateAufmass, &QToolButton::clicked, &viewer, [&viewer] { ScharenaufmassClick(viewer); });
    b->BearbeitenButton = viewer.NeuerButton(Translate(QStringLiteral("Bestehende Schareneinteilung bearbeiten")), 0);
    b->BearbeitenButton->setText(QStringLiteral("✎"));
    b->LoeschenButton = viewer.NeuerButton(Translate(QStringLiteral("Scharenbereich löschen")), 1);
    b->LoeschenButton->setIcon(viewer.style()->standardIcon(QStyle::SP_TrashIcon));
    for (QToolButton* k : {b->BearbeitenButton, b->LoeschenButton})
        QObject::connect(k, &QToolButton::clicked, &viewer, [b, k] { b->ScharenbereichBearbeitenClick(k); });
    return befehle;
}

void ZeigeMetalldachFenster()
{
    // The shared_ptr<void> hides the type but keeps the matching deleter, so the commands are
    // destroyed correctly by a holder that knows nothing of them.
    ZeigeModulFenster([](TProjektViewer& viewer) { return std::shared_ptr<void>(RichteMetalldachFensterEin(viewer)); });
}
