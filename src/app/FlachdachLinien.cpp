/*
 * Lets the user place and delete lines on a flat-roof area with the mouse, set gullies along a new
 * channel line and put overflows through a parapet. The start functions prepare one shared helper
 * object per tool, check that the detail object belongs to a flat roof and push the helper's
 * methods as the mouse function, together with one that clears its state. Clicks are matched on
 * the screen against the area's flattened copy and then carried over to building coordinates.
 * Placed parts pass from the helper to the building's Dachsystemteile, after a save for undo.
 */
#include "app/FlachdachLinien.h"

#include "app/MausFunktionen.h"
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "building/Flachdach.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/globals.h"
#include "project/Projekt.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Flachdachsystem.h"
#include "roofparts/Notueberlauf.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

void Information(const QString& text)
{
    JournalMessageDlg(Translate(text), TMsgDlgType::mtInformation, mbOK);
}

// The screen positions of the flattened copy are those of the detail view,
// seen straight on.
class GeradeAnsicht {
public:
    // Sets both angles to 0 for as long as the object lives. They come back with its destructor,
    // also when BerechneAbbildung returns from the middle of its loop.
    GeradeAnsicht() : m_alpha(SichtAlpha, 0), m_gamma(SichtGamma, 0) {}

private:
    ScopedChange<qint32> m_alpha, m_gamma;
};

// Depends on the global view angles, so both callers hold a GeradeAnsicht while they use it. The
// result is in whole pixels.
QPoint Schirm(const RPunkt& p) { return TPunkt(p, true).ToScreen(DetailRechteck); }

// Null for a null area, without a project, or when the area's parent is no flat roof; callers use
// this as their test for a flat-roof area.
TFlachDach* FlachdachVon(TFlaeche* flaeche)
{
    if (!flaeche || !AktuellesProjekt)
        return nullptr;
    return dynamic_cast<TFlachDach*>(AktuellesProjekt->FindParent(flaeche));
}

// The detail object when it is an area of a flat roof.
TFlaeche* DetailFlachdachflaeche()
{
    auto* f = dynamic_cast<TFlaeche*>(GetDetailObjekt());
    return FlachdachVon(f) ? f : nullptr;
}

// Solves a·p + b·q + c = v through three points; false when they lie on a line.
bool Ebene3(const double p[3], const double q[3], const double v[3], double* abc)
{
    // Cramer's rule; det is twice the signed area of the triangle. For the points (0,0), (10,0),
    // (0,10) with the values 1, 3, 1, det is 100 and the result a = 0.2, b = 0, c = 1, which gives
    // 3 at (10,0). When the points lie on a line, abc stays untouched.
    const double det = p[0] * (q[1] - q[2]) - q[0] * (p[1] - p[2]) + (p[1] * q[2] - p[2] * q[1]);
    if (std::abs(det) <= 1e-9)
        return false;
    abc[0] = (v[0] * (q[1] - q[2]) - q[0] * (v[1] - v[2]) + (v[1] * q[2] - v[2] * q[1])) / det;
    abc[1] = (p[0] * (v[1] - v[2]) - v[0] * (p[1] - p[2]) + (p[1] * v[2] - p[2] * v[1])) / det;
    abc[2] = (p[0] * (q[1] * v[2] - q[2] * v[1]) - q[0] * (p[1] * v[2] - p[2] * v[1])
              + v[0] * (p[1] * q[2] - p[2] * q[1]))
             / det;
    return true;
}

const QString AnfangText = QStringLiteral("Bitte den Anfangspunkt auf der Flachdachfläche anklicken (Rechtsklick bricht ab)");
const QString EndeText = QStringLiteral("Bitte den Endpunkt auf der Flachdachfläche anklicken (Rechtsklick bricht ab)");
const QString LoeschenText =
    QStringLiteral("Bitte die Kehle oder Bewegungsfuge anklicken, die gelöscht werden soll (Rechtsklick bricht ab)");
const QString AttikaText =
    QStringLiteral("Bitte den Rand der Flachdachfläche an der Attika anklicken, wo der Notüberlauf sitzen soll");

} // namespace

// One shared set of callbacks, made on the first call. An entry may be left empty: the code here
// tests it before calling and then falls back or does nothing.
TEntwaesserungsteilDienste& EntwaesserungsteilDienste()
{
    static TEntwaesserungsteilDienste dienste;
    return dienste;
}

// In screen pixels, and never below 12: a poFangbereich of 5 gives 12, one of 8 gives 16.
int FlachdachFangradius() { return std::max(2 * UserSettings.poFangbereich, 12); }

// --- the line tool -----------------------------------------------------------------------------

TFlachdachLinienHelfer& GetFlachdachLinienHelfer()
{
    static TFlachdachLinienHelfer helfer;
    return helfer;
}

TFlachDach* TFlachdachLinienHelfer::GetFlachdach() const { return FlachdachVon(Flaeche); }

// Derives the linear maps between screen and plan from three corners. They hold for the current
// zoom and pan, so the mouse handlers call this anew before they convert a point. On false the
// maps keep their former values and must not be used.
bool TFlachdachLinienHelfer::BerechneAbbildung()
{
    if (!Flaeche)
        return false;
    Flaeche->GetVerlegeraster();
    TFlaeche* kopie = Flaeche->FlachKopie.get();
    const int n = Flaeche->Count();
    // Corner i of the copy is paired with corner i of the area, which needs equal counts; three
    // corners are the least that fix the maps.
    if (!kopie || kopie->Count() != n || n < 3)
        return false;
    std::vector<QPoint> schirm(static_cast<size_t>(n));
    std::vector<RPunkt> plan(static_cast<size_t>(n));
    {
        const GeradeAnsicht gerade;
        for (int i = 0; i < n; ++i) {
            const TPunkt* k = kopie->Punkt(i);
            const TPunkt* p = Flaeche->Punkt(i);
            if (!k || !p)
                return false;
            schirm[size_t(i)] = Schirm(k->GetPosition());
            plan[size_t(i)] = p->GetPosition();
        }
    }
    // Corner 0, the corner farthest from it on the screen, and the one that
    // spans the largest triangle with both.
    const QPoint a = schirm[0];
    // The corners are taken far apart because screen positions are rounded to whole pixels: over a
    // small triangle that rounding would grow into a large error across the area.
    int b = -1, c = -1;
    double weit = 0;
    for (int i = 1; i < n; ++i) {
        const double dx = schirm[size_t(i)].x() - a.x(), dy = schirm[size_t(i)].y() - a.y();
        if (const double d = dx * dx + dy * dy; d > weit) {
            weit = d;
            b = i;
        }
    }
    // Reached when all corners fall on the same pixel, as on a view zoomed far out.
    if (b < 0)
        return false;
    double flaeche = 0;
    const double bx = schirm[size_t(b)].x() - a.x(), by = schirm[size_t(b)].y() - a.y();
    for (int i = 1; i < n; ++i) {
        if (i == b)
            continue;
        // The cross product is twice the triangle's area in square pixels. With a at (0,0), b at
        // (100,0) and this corner at (40,50) it is 5000.
        const double kreuz =
            std::abs(bx * (schirm[size_t(i)].y() - a.y()) - by * (schirm[size_t(i)].x() - a.x()));
        if (kreuz > flaeche) {
            flaeche = kreuz;
            c = i;
        }
    }
    // Less than two square pixels of triangle: the corners lie practically on a line, too thin to
    // compute with.
    if (c < 0 || flaeche < 4)
        return false;
    const int drei[3] = {0, b, c};
    double sx[3], sy[3], px[3], py[3], pz[3];
    for (int k = 0; k < 3; ++k) {
        sx[k] = schirm[size_t(drei[k])].x();
        sy[k] = schirm[size_t(drei[k])].y();
        px[k] = plan[size_t(drei[k])].X;
        py[k] = plan[size_t(drei[k])].Y;
        pz[k] = plan[size_t(drei[k])].Z;
    }
    // sg holds three planes over the screen, for X, Y and Z; gs holds two over the plan, for
    // screen x and y. The gs part fails for an area standing upright, whose corners lie on a line
    // in plan. The members are written once all five are solved, so old and new values never mix.
    double sg[9], gs[6];
    if (!Ebene3(sx, sy, px, sg) || !Ebene3(sx, sy, py, sg + 3) || !Ebene3(sx, sy, pz, sg + 6)
        || !Ebene3(px, py, sx, gs) || !Ebene3(px, py, sy, gs + 3))
        return false;
    std::copy(std::begin(sg), std::end(sg), m_sg);
    std::copy(std::begin(gs), std::end(gs), m_gs);
    return true;
}

// Needs a successful BerechneAbbildung beforehand. Z comes from the plane of the area, and a pixel
// outside the outline gets the point where that plane continues.
RPunkt TFlachdachLinienHelfer::BildschirmZuGrundriss(double x, double y) const
{
    return {m_sg[0] * x + m_sg[1] * y + m_sg[2], m_sg[3] * x + m_sg[4] * y + m_sg[5],
            m_sg[6] * x + m_sg[7] * y + m_sg[8]};
}

// Rounds to the nearest pixel, so going to the screen and back can shift a point by a fraction of
// a pixel. No Z is needed, as in the plane X and Y already fix the point.
QPoint TFlachdachLinienHelfer::GrundrissZuBildschirm(double X, double Y) const
{
    return {int(std::lround(m_gs[0] * X + m_gs[1] * Y + m_gs[2])), int(std::lround(m_gs[3] * X + m_gs[4] * Y + m_gs[5]))};
}

// p is filled in either case, with the snapped point or the plain one under the mouse. MausBewegt
// relies on this and ignores the result, so the rubber band also follows outside the area, while
// MausKlick refuses such a point.
bool TFlachdachLinienHelfer::FangePunkt(int x, int y, RPunkt& p)
{
    p = BildschirmZuGrundriss(x, y);
    // Serves first as the limit and then as the best distance so far. With a radius of 12, a
    // corner 5 pixels away is taken, a gully also 5 away replaces it, and a help point 6 away no
    // longer counts.
    double best = FlachdachFangradius();
    bool gefangen = false;
    // Later candidates win ties: corners, then gullies, then help points.
    auto pruefe = [&](const RPunkt& ziel, auto&& treffer) {
        const QPoint s = GrundrissZuBildschirm(ziel.X, ziel.Y);
        const double d = std::hypot(double(s.x() - x), double(s.y() - y));
        if (d <= best) {
            best = d;
            treffer(s);
            gefangen = true;
        }
    };
    for (int i = 0; i < Flaeche->Count(); ++i)
        if (const TPunkt* e = Flaeche->Punkt(i)) {
            const RPunkt q = e->GetPosition();
            pruefe(q, [&](QPoint) { p = q; });
        }
    if (TFlachDach* dach = GetFlachdach())
        if (TCADBase* teile = dach->GetDachsystemteile())
            for (int i = 0; i < teile->Count(); ++i)
                if (auto* gully = dynamic_cast<TGully*>(teile->Child(i))) {
                    const RPunkt g = gully->GetPosition();
                    // The gully lends its X and Y, but Z is read from the area's plane at its
                    // pixel, so the line stays in the area whatever height the gully has.
                    pruefe(g, [&](QPoint s) { p = {g.X, g.Y, BildschirmZuGrundriss(s.x(), s.y()).Z}; });
                }
    if (Flaeche->Hilfsobjekte)
        for (int i = 0; i < Flaeche->Hilfsobjekte->Count(); ++i)
            if (auto* h = dynamic_cast<THilfsPunkt*>(Flaeche->Hilfsobjekte->Child(i))) {
                const RPunkt q = h->GetPosition();
                pruefe(q, [&](QPoint) { p = q; });
            }
    // A snapped point counts without the test for lying inside, since corners sit right on the
    // outline.
    return gefangen || Flaeche->PunktInFlaeche(p, false);
}

// A line passed in starts the placing tool, which takes it over; null starts the deleting tool. If
// the detail object is no flat-roof area, the line is destroyed on return.
void StarteFlachdachLinienWerkzeug(TMassen& fenster, std::unique_ptr<TFlachdachLinie> linie, QAbstractButton* button)
{
    TFlachdachLinienHelfer& h = GetFlachdachLinienHelfer();
    h.Fenster = &fenster;
    // A tool still running goes first. Its Zuruecksetzen clears Linie and Flaeche, so popping it
    // after the new values are set would discard them.
    if (fenster.WerkzeugOben(Methode(&h, &TFlachdachLinienHelfer::MausKlick))
        || fenster.WerkzeugOben(Methode(&h, &TFlachdachLinienHelfer::LoeschenMausKlick)))
        fenster.PopMouseFunction();
    // Also needed when nothing was popped, to drop remains of an earlier run. Fenster is set by
    // now, so the reset can repaint away an old rubber band.
    h.Zuruecksetzen(nullptr);
    // Both tools work in the detail view; pushing them must not leave it.
    fenster.ErlaubeInDetailansicht(Methode(&h, &TFlachdachLinienHelfer::MausKlick).Id());
    fenster.ErlaubeInDetailansicht(Methode(&h, &TFlachdachLinienHelfer::LoeschenMausKlick).Id());
    TFlaeche* flaeche = DetailFlachdachflaeche();
    if (!flaeche) {
        Information(QStringLiteral("Kehlen und Bewegungsfugen liegen auf der Flachdachfläche. Bitte zuerst die "
                                   "Flachdachfläche wählen (Detailansicht) und dann die Funktion starten."));
        return;
    }
    h.Flaeche = flaeche;
    if (linie) {
        h.Linie = std::move(linie);
        fenster.PushMouseFunction(button, Methode(&h, &TFlachdachLinienHelfer::MausKlick),
                                  Methode(&h, &TFlachdachLinienHelfer::MausBewegt), {},
                                  Methode(&h, &TFlachdachLinienHelfer::Zuruecksetzen), {}, 1, {}, false);
        fenster.Aufforderung(AnfangText);
    } else {
        fenster.PushMouseFunction(button, Methode(&h, &TFlachdachLinienHelfer::LoeschenMausKlick),
                                  Methode(&h, &TFlachdachLinienHelfer::LoeschenMausBewegt), {},
                                  Methode(&h, &TFlachdachLinienHelfer::Zuruecksetzen), {}, 1, {}, false);
        fenster.Aufforderung(LoeschenText);
    }
}

// Fenster stays set, so a click that still arrives can pop the tool through it. The argument is
// not used, and the start function passes null.
void TFlachdachLinienHelfer::Zuruecksetzen(TMouseFunction*)
{
    // A line that was not placed is discarded.
    Linie.reset();
    Band.reset();
    Flaeche = nullptr;
    StartGesetzt = false;
    if (Fenster)
        Fenster->Image1->update();
}

// Renews the prompt on each move and, once the start is set, the rubber band. MausKlick calls it
// too, so that the prompt for the end point appears without waiting for a move.
void TFlachdachLinienHelfer::MausBewegt(int, int x, int y)
{
    if (!Linie || !Fenster)
        return;
    Fenster->Aufforderung(StartGesetzt ? EndeText : AnfangText);
    if (!StartGesetzt || !BerechneAbbildung())
        return;
    RPunkt p;
    FangePunkt(x, y, p);
    // Start is kept in building coordinates and converted on each move, so the band stays attached
    // to its point when zoom or pan change between the clicks.
    Band = QLine(GrundrissZuBildschirm(Start.X, Start.Y), GrundrissZuBildschirm(p.X, p.Y));
    BandFarbe = ColorToQColor(Linie->GetFarbe());
    BandGestrichelt = Linie->GetLinienArt() == 1;
    Fenster->Image1->update();
}

// Paints from the stored band alone and restores the painter, so the pen does not carry over into
// the caller's drawing.
void TFlachdachLinienHelfer::Zeichnen(QPainter& painter) const
{
    if (!Band)
        return;
    painter.save();
    painter.setPen(QPen(BandFarbe, 2, BandGestrichelt ? Qt::DashLine : Qt::SolidLine));
    painter.drawLine(*Band);
    painter.restore();
}

// The first valid click sets the start, the second places the line. A click outside the area or
// too close to the start leaves the tool running for another try; the right button or an area that
// cannot be evaluated ends it.
void TFlachdachLinienHelfer::MausKlick(int button, int shift, int x, int y)
{
    TMassen* fenster = Fenster;
    if (!fenster)
        return;
    if (button == mbRight || !Linie || !Flaeche) {
        fenster->PopMouseFunction();
        return;
    }
    TFlachDach* dach = GetFlachdach();
    if (!dach || !BerechneAbbildung()) {
        Information(QStringLiteral("Die Flachdachfläche ist in der Detailansicht nicht auswertbar - die Linie wurde "
                                   "nicht gesetzt."));
        fenster->PopMouseFunction();
        return;
    }
    RPunkt p;
    if (!FangePunkt(x, y, p)) {
        Information(QStringLiteral("Bitte innerhalb der Flachdachfläche klicken."));
        return;
    }
    if (!StartGesetzt) {
        Start = p;
        StartGesetzt = true;
        MausBewegt(shift, x, y);
        return;
    }
    // Lengths are in metres, so this refuses ends closer than 1 cm, measured in plan without the
    // height.
    if (std::hypot(p.X - Start.X, p.Y - Start.Y) < 0.01) {
        Information(QStringLiteral("Anfang und Ende liegen aufeinander - bitte einen anderen Endpunkt wählen."));
        return;
    }
    // Saved before the first change, so that one step back removes the line together with the
    // gullies set below.
    fenster->SaveForUndo(Translate(QStringLiteral("Kehle setzen")));
    // Copies, because the gully question below can run a dialog with its own event loop, and the
    // code after it should not hang on members that Zuruecksetzen clears.
    TFlaeche* flaeche = Flaeche;
    const RPunkt start = Start;
    // With release the helper lets go of the line; otherwise the reset after the pop would delete
    // a part the building already holds.
    TFlachdachLinie* linie = Linie.release();
    linie->SetStartEnde(start, p);
    linie->Dachflaeche = flaeche;
    dach->GetDachsystemteile()->Add(linie);
    if (dynamic_cast<TFlachdachTieflinie*>(linie)) {
        // The answer is 0 for the start, 1 for the end, 2 for both and 3 for the middle; -1
        // matches no branch and sets nothing. For a line from (0,0,3) to (4,2,3) the middle is
        // (2,1,3).
        const int wo = FrageGullyAnKehle(std::hypot(p.X - start.X, p.Y - start.Y));
        if (wo == 0 || wo == 2)
            SetzeGullyAnPunkt(dach, flaeche, start);
        if (wo == 1 || wo == 2)
            SetzeGullyAnPunkt(dach, flaeche, p);
        if (wo == 3)
            SetzeGullyAnPunkt(dach, flaeche,
                              {(start.X + p.X) / 2, (start.Y + p.Y) / 2, (start.Z + p.Z) / 2});
    }
    AktuellesProjekt->SetModified(true);
    fenster->SetupInspektor();
    fenster->PopMouseFunction();
}

void TFlachdachLinienHelfer::LoeschenMausBewegt(int, int, int)
{
    if (Fenster)
        Fenster->Aufforderung(LoeschenText);
}

// Deletes the line nearest to the click after a confirmation and then ends the tool. A miss or a
// refused confirmation leaves it running.
void TFlachdachLinienHelfer::LoeschenMausKlick(int button, int, int x, int y)
{
    TMassen* fenster = Fenster;
    if (!fenster)
        return;
    TFlachDach* dach = GetFlachdach();
    if (button == mbRight || !dach || !BerechneAbbildung()) {
        fenster->PopMouseFunction();
        return;
    }
    TCADBase* teile = dach->GetDachsystemteile();
    TFlachdachLinie* treffer = nullptr;
    double best = FlachdachFangradius();
    // Without a parts list the loop is skipped and treffer stays null, so the code after the
    // message below can use teile without a further test.
    for (int i = 0; teile && i < teile->Count(); ++i) {
        auto* l = dynamic_cast<TFlachdachLinie*>(teile->Child(i));
        if (!l)
            continue;
        const RPunkt a = l->GetStartpunkt(), e = l->GetEndpunkt();
        const QPoint s = GrundrissZuBildschirm(a.X, a.Y), z = GrundrissZuBildschirm(e.X, e.Y);
        const double dx = z.x() - s.x(), dy = z.y() - s.y(), dd = dx * dx + dy * dy;
        // t is the click's foot on the line, 0 at the start and 1 at the end. Clamping keeps it on
        // the drawn piece: for a line from (0,0) to (100,0), a click at (130,5) gives 1.3, cut to
        // 1, and a distance of about 30 instead of 5. A line shorter than a pixel counts as a
        // point, which avoids dividing by zero.
        double t = dd < 1 ? 0 : ((x - s.x()) * dx + (y - s.y()) * dy) / dd;
        t = std::clamp(t, 0.0, 1.0);
        const double d = std::hypot(s.x() + t * dx - x, s.y() + t * dy - y);
        if (d <= best) {
            best = d;
            treffer = l;
        }
    }
    if (!treffer) {
        Information(QStringLiteral("Hier liegt keine Kehle und keine Bewegungsfuge. Bitte genauer auf die Linie klicken."));
        return;
    }
    QString name;
    treffer->GetHint(name, 0, false);
    if (JournalMessageDlg(Format(Translate(QStringLiteral("%s löschen?")), {name}), TMsgDlgType::mtConfirmation,
                          mbYesNo)
        != mrYes)
        return;
    fenster->SaveForUndo(Translate(QStringLiteral("Löschen")));
    // DSTeil may point to this very line; it is cleared before the line is freed, or it would
    // point to freed memory.
    if (fenster->DSTeil == treffer)
        fenster->DSTeil = nullptr;
    teile->RemoveAndFree(treffer);
    AktuellesProjekt->SetModified(true);
    fenster->SetupInspektor();
    fenster->PopMouseFunction();
}

// --- gullies -----------------------------------------------------------------------------------

int& GullyAntwort()
{
    // The last choice confirmed with OK, kept while the program runs and offered again by the next
    // dialog; at first it is both ends.
    static int antwort = 2;
    return antwort;
}

std::function<int(double)>& GullyDialogHook()
{
    // When a function is set, FrageGullyAnKehle shows no dialog and returns that function's answer
    // as it stands.
    static std::function<int(double)> hook;
    return hook;
}

// Returns the place as 0 to 3. Cancelling and choosing no gully both give -1, but cancelling
// leaves the remembered choice as it was.
int FrageGullyAnKehle(double laenge)
{
    if (GullyDialogHook())
        return GullyDialogHook()(laenge);
    QDialog dlg(QApplication::activeWindow());
    dlg.setWindowTitle(Translate(QStringLiteral("Gully an der Kehle")));
    dlg.setFixedSize(340, 210);
    auto* gruppe = new QGroupBox(Format(Translate(QStringLiteral("Kehle (Tieflinie) %.2f m - Gully setzen")), {laenge}),
                                 &dlg);
    gruppe->setGeometry(10, 10, 320, 150);
    auto* knoepfe = new QButtonGroup(&dlg);
    // The index of a text is also its button id and the answer MausKlick evaluates, so the order
    // here and the branches there belong together.
    const char* texte[] = {"am Anfangspunkt", "am Endpunkt", "an beiden Enden", "in der Mitte", "keinen Gully setzen"};
    for (int i = 0; i < 5; ++i) {
        auto* r = new QRadioButton(Translate(QString::fromUtf8(texte[i])), gruppe);
        r->setGeometry(12, 22 + i * 24, 296, 22);
        knoepfe->addButton(r, i);
    }
    const int vorher = GullyAntwort();
    // GullyAntwort hands out a writable reference, so the value is checked first: for an unknown
    // id, button() would return null.
    knoepfe->button(vorher >= 0 && vorher <= 4 ? vorher : 2)->setChecked(true);
    auto* ok = new QPushButton(Translate(QStringLiteral("OK")), &dlg);
    ok->setGeometry(150, 172, 85, 28);
    ok->setDefault(true);
    auto* abbrechen = new QPushButton(Translate(QStringLiteral("Abbrechen")), &dlg);
    abbrechen->setGeometry(245, 172, 85, 28);
    QObject::connect(ok, &QPushButton::clicked, &dlg, &QDialog::accept);
    QObject::connect(abbrechen, &QPushButton::clicked, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted)
        return -1;
    const int wahl = knoepfe->checkedId();
    // Stored before the mapping below, so that a 4 for no gully is preselected next time although
    // the caller gets -1.
    GullyAntwort() = wahl;
    return wahl >= 0 && wahl <= 3 ? wahl : -1;
}

// Compares in plan only: a gully within 1 cm counts whatever its height. Without a building or a
// parts list the answer is false.
bool HatGullyAmPunkt(TDach* gebaeude, const RPunkt& punkt)
{
    TCADBase* teile = gebaeude ? gebaeude->GetDachsystemteile() : nullptr;
    for (int i = 0; teile && i < teile->Count(); ++i)
        if (auto* g = dynamic_cast<TGully*>(teile->Child(i))) {
            const RPunkt q = g->GetPosition();
            if (std::hypot(q.X - punkt.X, q.Y - punkt.Y) <= 0.01)
                return true;
        }
    return false;
}

// Does nothing where a gully already sits, so two lines meeting in one point share a single gully.
void SetzeGullyAnPunkt(TDach* gebaeude, TFlaeche* flaeche, const RPunkt& punkt)
{
    if (!gebaeude || !flaeche || HatGullyAmPunkt(gebaeude, punkt))
        return;
    const TEntwaesserungsteilDienste& d = EntwaesserungsteilDienste();
    std::unique_ptr<TGully> gully = d.ErzeugeGullyStandard ? d.ErzeugeGullyStandard() : nullptr;
    // Covers both a missing callback and one that returns null.
    if (!gully)
        gully = std::make_unique<TGully>(100);
    gully->VerschiebenVektor(flaeche->GetInnenpunkt());
    gully->DrehenGrad(gully->GetPosition(), 0, 0, flaeche->Gamma);
    // Read after the turn, so the last shift ends on the target wherever the steps before have
    // left the gully. From (2,3,5) to a target of (4,3,5.5) it moves by (2,0,0.5).
    const RPunkt jetzt = gully->GetPosition();
    gully->Verschieben(punkt.X - jetzt.X, punkt.Y - jetzt.Y, punkt.Z - jetzt.Z);
    gully->Dachflaeche = flaeche;
    gebaeude->GetDachsystemteile()->Add(gully.release());
}

// --- emergency overflows -----------------------------------------------------------------------

TNotueberlaufWerkzeug& GetNotueberlaufWerkzeug()
{
    static TNotueberlaufWerkzeug werkzeug;
    return werkzeug;
}

// The line about a further part appears once an overflow has been placed in this run and its copy
// is waiting; before that, the text is the plain prompt.
QString NotueberlaufHinweis()
{
    const TNotueberlaufWerkzeug& w = GetNotueberlaufWerkzeug();
    QString text = Translate(AttikaText);
    if (w.Gesetzt && w.Offen) {
        QString name;
        w.Offen->GetHint(name, 0, false);
        const QString weiter = name.isEmpty()
                                   ? Translate(QStringLiteral("Weiteres Dachsystemteil platzieren, beenden mit rechter Maustaste"))
                                   : Translate(QStringLiteral("Weiteres Dachsystemteil")) + QStringLiteral(" „") + name
                                         + QStringLiteral("“ ")
                                         + Translate(QStringLiteral("platzieren, beenden mit rechter Maustaste"));
        text = weiter + QStringLiteral("\r\n") + text;
    }
    return text;
}

// Called for a fresh overflow and again by MausKlick with a copy of the one just placed, which is
// why the button is remembered. The overflow passed in is destroyed if there is no flat-roof area
// to work on.
void StarteNotueberlaufWerkzeug(TMassen& fenster, std::unique_ptr<TNotueberlauf> ueberlauf, QAbstractButton* button)
{
    TNotueberlaufWerkzeug& w = GetNotueberlaufWerkzeug();
    w.Fenster = &fenster;
    w.Button = button;
    if (fenster.WerkzeugOben(Methode(&w, &TNotueberlaufWerkzeug::MausKlick)))
        fenster.PopMouseFunction();
    w.Offen.reset();
    w.Flaeche = nullptr;
    fenster.ErlaubeInDetailansicht(Methode(&w, &TNotueberlaufWerkzeug::MausKlick).Id());
    TFlaeche* flaeche = DetailFlachdachflaeche();
    if (!flaeche) {
        Information(QStringLiteral("Notüberläufe werden durch eine Attika geführt. Bitte zuerst die Flachdachfläche "
                                   "wählen (Detailansicht) und dann den Notüberlauf setzen."));
        return;
    }
    w.Offen = std::move(ueberlauf);
    w.Flaeche = flaeche;
    fenster.PushMouseFunction(button, Methode(&w, &TNotueberlaufWerkzeug::MausKlick),
                              Methode(&w, &TNotueberlaufWerkzeug::MausBewegt), {},
                              Methode(&w, &TNotueberlaufWerkzeug::Ende), {}, 1, {}, false);
    fenster.Aufforderung(AttikaText);
}

void TNotueberlaufWerkzeug::MausBewegt(int, int, int)
{
    if (Fenster)
        Fenster->Aufforderung(NotueberlaufHinweis());
}

// The message is left only when an overflow is still waiting and none was placed before. Right
// after a placement Offen is already empty, and while a copy waits Gesetzt is true, so ending the
// tool then stays silent.
void TNotueberlaufWerkzeug::Ende(TMouseFunction*)
{
    if (Offen && !Gesetzt && Fenster)
        Fenster->FNachMeldung = Translate(QStringLiteral("Notüberlauf nicht gesetzt"));
    Gesetzt = false;
    Offen.reset();
    Flaeche = nullptr;
}

// Finds the edge under the click, tries the overflow there, asks for the distance from the corner,
// places it for good and starts over with a copy. Nothing in the building changes before the save
// for undo.
void TNotueberlaufWerkzeug::MausKlick(int button, int, int x, int y)
{
    TMassen* fenster = Fenster;
    if (!fenster)
        return;
    if (button == mbRight || !Offen || !Flaeche) {
        fenster->PopMouseFunction();
        return;
    }
    TFlachDach* dach = FlachdachVon(Flaeche);
    if (!dach) {
        Information(QStringLiteral("Die gewählte Fläche gehört zu keinem Flachdach - der Notüberlauf wurde nicht gesetzt."));
        fenster->PopMouseFunction();
        return;
    }
    // The edge of the flattened area nearest to the click.
    Flaeche->GetVerlegeraster();
    TFlaeche* kopie = Flaeche->FlachKopie.get();
    const int n = Flaeche->Count();
    int kante = -1;
    double t = 0, best = 0;
    if (kopie && kopie->Count() == n) {
        const GeradeAnsicht gerade;
        for (int i = 0; i < n; ++i) {
            const QPoint a = Schirm(kopie->Punkt(i)->GetPosition());
            // The remainder closes the outline: with four corners, edge 3 runs from corner 3 back
            // to corner 0.
            const QPoint b = Schirm(kopie->Punkt((i + 1) % n)->GetPosition());
            const double dx = b.x() - a.x(), dy = b.y() - a.y(), dd = dx * dx + dy * dy;
            if (dd < 1)
                continue;
            const double u = std::clamp(((x - a.x()) * dx + (y - a.y()) * dy) / dd, 0.0, 1.0);
            const double d = std::hypot(a.x() + u * dx - x, a.y() + u * dy - y);
            // The first usable edge is taken at whatever distance, since the radius is tested
            // after the loop. At a corner shared by two edges the earlier one stays.
            if (kante < 0 || d < best) {
                kante = i;
                best = d;
                t = u;
            }
        }
    }
    if (kante < 0 || best > FlachdachFangradius()) {
        Information(QStringLiteral("Bitte genau auf den Rand der Flachdachfläche klicken, an dem die Attika steht. Der "
                                   "Notüberlauf wurde nicht gesetzt."));
        fenster->PopMouseFunction();
        return;
    }
    // Edge number and fraction found on the flattened copy are carried over to the real edge,
    // which works because the corners of both match by index.
    const RPunkt p0 = Flaeche->Punkt(kante)->GetPosition();
    const RPunkt p1 = Flaeche->Punkt((kante + 1) % n)->GetPosition();
    const RPunkt e{p1.X - p0.X, p1.Y - p0.Y, p1.Z - p0.Z};
    auto punktBei = [&](double u) { return RPunkt{p0.X + u * e.X, p0.Y + u * e.Y, p0.Z + u * e.Z}; };
    // A trial at the clicked spot, so that nobody is asked for a distance where no parapet stands.
    // The tool keeps running after this failure.
    if (!Offen->PlatziereAnAttika(dach, punktBei(t), e)) {
        Information(QStringLiteral("Ein Notüberlauf ist nur an einer Attika möglich.") + QStringLiteral("\r")
                    + QStringLiteral("An dieser Stelle steht keine Attika. Bitte an einer Attika klicken (rechte "
                                     "Maustaste bricht ab)."));
        return;
    }
    const double g = std::sqrt(e.X * e.X + e.Y * e.Y + e.Z * e.Z);
    // An edge of practically no length skips the question, as the distance is divided by g further
    // down.
    if (g > 1e-6) {
        // Measured from the nearer corner; the middle counts to the start.
        const bool vonStart = t <= 0.5;
        // On an edge of 8 m with t = 0.75 the end is nearer, so 200.0 cm is offered. Entering 150
        // gives d = 1.5 and t = 1 - 1.5 / 8 = 0.8125.
        QString text = FormatFloat(QStringLiteral("0.0"), (vonStart ? g * t : g * (1 - t)) * 100);
        double d = 0;
        for (;;) {
            if (!JournalInputQuery(Translate(QStringLiteral("Notüberlauf")),
                                   Translate(QStringLiteral("Abstand von der nächstgelegenen Attika-Innenecke bis Mitte "
                                                            "Notüberlauf in cm:")),
                                   text)) {
                fenster->PopMouseFunction();
                return;
            }
            d = StrToFloatAny(text) / 100;
            // The whole edge is allowed, not just the nearer half; a larger value still counts
            // from the corner chosen by the click.
            if (d >= 0 && d <= g)
                break;
            Information(Format(Translate(QStringLiteral("Der Abstand muss zwischen 0 und %s cm liegen.")),
                               {FormatFloat(QStringLiteral("0.0"), g * 100)}));
        }
        t = vonStart ? d / g : 1 - d / g;
        Offen->CornerDistance = d;
        Offen->CornerDistanceGiven = true;
    }
    // Placed again because the entered distance has moved the spot, and the parapet found at the
    // click need not reach that far.
    if (!Offen->PlatziereAnAttika(dach, punktBei(t), e)) {
        Information(QStringLiteral("Ein Notüberlauf ist nur an einer Attika möglich.") + QStringLiteral("\r")
                    + QStringLiteral("An dieser Stelle steht keine Attika - der Notüberlauf wurde nicht gesetzt."));
        fenster->PopMouseFunction();
        return;
    }
    // Unlike a plain part placement, an overflow is a change the user can take back.
    fenster->SaveForUndo(Translate(QStringLiteral("Notüberlauf setzen")));
    TNotueberlauf* gesetzt = Offen.release();
    gesetzt->Dachflaeche = Flaeche;
    dach->GetDachsystemteile()->Add(gesetzt);
    AktuellesProjekt->SetModified(true);
    Flaeche = nullptr;
    fenster->SetupInspektor();
    // Popped before the restart, because Ende clears Gesetzt and Offen, which the next run sets
    // anew.
    fenster->PopMouseFunction();
    // The tool goes on with a copy of the last overflow until the right button ends it.
    std::unique_ptr<TNotueberlauf> kopie2(dynamic_cast<TNotueberlauf*>(gesetzt->Clone()));
    if (!kopie2)
        return;
    // The distance was entered for the overflow just placed, not for the copy.
    kopie2->CornerDistanceGiven = false;
    StarteNotueberlaufWerkzeug(*fenster, std::move(kopie2), Button);
    // Offen is empty when the restart found no flat-roof area; then no further overflow is
    // announced.
    if (Offen) {
        Gesetzt = true;
        fenster->Aufforderung(NotueberlaufHinweis());
    }
}

// Opens the editor that fits the part under the mouse and redraws only when it reports a change.
// With no part hit, or with no editor registered, nothing happens.
void TMassen::EditEntwaesserungsteilAt(int x, int y)
{
    TCADBase* detail = GetDetailObjekt();
    TCADBase* teil = detail ? detail->FindAt(17, DetailRechteck, x, y, TPickExtra{}) : nullptr;
    const TEntwaesserungsteilDienste& d = EntwaesserungsteilDienste();
    bool geaendert = false;
    if (auto* u = dynamic_cast<TNotueberlauf*>(teil))
        geaendert = d.BearbeiteNotueberlauf && d.BearbeiteNotueberlauf(*u);
    else if (auto* g = dynamic_cast<TGully*>(teil))
        geaendert = d.BearbeiteGully && d.BearbeiteGully(*g);
    if (geaendert)
        NeuZeichnenClick();
}
