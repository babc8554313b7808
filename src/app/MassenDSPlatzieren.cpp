// Placing roof-system parts on the face of the detail view: the exact-placement
// tool (the part follows the mouse in 0.1 m steps from a reference point, a
// click opens the offset dialog) and the Alt drag of a placed part. All
// moves happen in the face's flat frame, the frame the detail view draws in.
#include "app/MausFunktionen.h"
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "app/ui/xyformu.h"
#include "building/Dach.h"
#include "cad/DetailFaceFrame.h"
#include "cad/Flaeche.h"
#include "flatroof/entwaesserungpruefenu.h"
#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "project/Projekt.h"
#include "roofparts/Dachsystem.h"
#include "roofparts/Flachdachsystem.h"
#include "roofparts/Notueberlauf.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The grid step of the exact placement, in metres.
constexpr double Rasterschritt = 0.1;

const char* const BezugspunktText =
    "Bitte eine Ecke oder einen Hilfspunkt als Bezugspunkt anklicken (ein Klick in die freie Fläche fängt nichts)";

// The flat frame is drawn top-down, whatever the model view's angles.
class GeradeSicht {
public:
    GeradeSicht() : m_alpha(SichtAlpha, 0), m_gamma(SichtGamma, 0) {}

private:
    ScopedChange<qint32> m_alpha, m_gamma;
};

// Metres per screen pixel of the drawing; the same scale the points are drawn with.
double MeterJePixel()
{
    const double f = DrawFaktor * ZoomFaktor;
    return f > 0 ? 1.0 / f : 0;
}

// The grid value on the axis through r nearer to p: Round is ties-to-even.
double AufRaster(double p, double r, double s)
{
    const double d = std::fabs(p - r);
    const double richtung = p <= r ? -1.0 : 1.0;
    const double g1 = r + richtung * std::nearbyint(d / s) * s;
    const double g2 = r + richtung * std::nearbyint((d + s) / s) * s;
    return std::fabs(g2 - p) < std::fabs(g1 - p) ? g2 : g1;
}

// The part's anchor in its face's flat frame.
RPunkt FlachePosition(const DetailFaceFrame& rahmen, TDachsystem& teil)
{
    return rahmen.ZuFlach(teil.TPunkt::GetPosition());
}

// Moves the part by d within its face's flat frame.
void ImRahmenVerschieben(const DetailFaceFrame& rahmen, TDachsystem& teil, double dx, double dy)
{
    const RPunkt alt = teil.TPunkt::GetPosition();
    const RPunkt flach = rahmen.ZuFlach(alt);
    const RPunkt neu = rahmen.ZuModell({flach.X + dx, flach.Y + dy, flach.Z});
    teil.VerschiebenVektor({neu.X - alt.X, neu.Y - alt.Y, neu.Z - alt.Z});
}

// The top-left corners of the two distance labels of the mouse m from the
// reference r: the x distance at the middle of its line, on the side away
// from the reference, the y distance right of its line. At the drawing's
// edge a label goes to the other side of its line and is kept inside the
// drawing, the x distance stepping out of the y distance's way: below a
// lower corner they were cut off by the edge.
std::pair<QPoint, QPoint> AbstandsBeschriftungen(QPoint m, QPoint r, QSize x, QSize y, const QRect& zeichnung)
{
    const auto innen = [&](QRect t) {
        t.moveLeft(std::max(zeichnung.left(), std::min(t.left(), zeichnung.right() + 1 - t.width())));
        t.moveTop(std::max(zeichnung.top(), std::min(t.top(), zeichnung.bottom() + 1 - t.height())));
        return t;
    };
    const int unter = m.y() + 2, ueber = m.y() - x.height() - 2;
    QRect dx(QPoint((m.x() + r.x()) / 2, r.y() < m.y() ? unter : ueber), x);
    if (dx.bottom() > zeichnung.bottom())
        dx.moveTop(ueber);
    else if (dx.top() < zeichnung.top())
        dx.moveTop(unter);
    dx = innen(dx);
    QRect dy(QPoint(m.x() + 2, (r.y() + m.y()) / 2), y);
    if (dy.right() > zeichnung.right())
        dy.moveLeft(m.x() - 2 - y.width());
    dy = innen(dy);
    if (dx.intersects(dy)) {
        const int darueber = dy.top() - 2 - dx.height();
        dx.moveTop(darueber >= zeichnung.top() ? darueber : dy.bottom() + 3);
        dx = innen(dx);
    }
    return {dx.topLeft(), dy.topLeft()};
}

// The sides of the reference on which typed distances go, +1 or -1 per
// axis: towards the area, found by probing a centimetre off the reference.
// The part's own side comes first; on an axis where the part is level with
// the reference (shown as 0,000) it has none. A part beside the reference
// where no area lies (a click a step outside the corner) takes the side the
// area lies on, turning as few axes as will do; with no area around the
// reference the part's own side stays.
std::pair<double, double> VersatzSeiten(TFlaeche& flaeche, const DetailFaceFrame& rahmen, const RPunkt& teil,
                                        const RPunkt& bezug)
{
    constexpr double Null = 0.0005, Probe = 0.01;
    const double sx = teil.X < bezug.X ? -1.0 : 1.0, sy = teil.Y < bezug.Y ? -1.0 : 1.0;
    const bool ohneX = std::fabs(teil.X - bezug.X) < Null, ohneY = std::fabs(teil.Y - bezug.Y) < Null;
    const double ersteX = ohneX ? 1.0 : sx, ersteY = ohneY ? 1.0 : sy;
    const std::pair<double, double> seiten[] = {
        {ersteX, ersteY}, {-ersteX, ersteY}, {ersteX, -ersteY}, {-ersteX, -ersteY}};
    for (const auto& [px, py] : seiten)
        if (flaeche.PunktInFlaeche(rahmen.ZuModell({bezug.X + px * Probe, bezug.Y + py * Probe, 0}), true))
            return {px, py};
    return {sx, sy};
}

TDach* GebaeudeVon(TCADBase* objekt)
{
    return AktuellesProjekt && objekt ? dynamic_cast<TDach*>(AktuellesProjekt->FindParent(objekt)) : nullptr;
}

} // namespace

// --- start ----------------------------------------------------------------------------------

void TMassen::sbDSMarkierenClick(QAbstractButton* sender)
{
    const TMausDownProc down = Methode(this, &TMassen::MouseProcDachsystemPlatzierenDown);
    ErlaubeInDetailansicht(down.Id());
    const bool lief = WerkzeugOben(down);
    PushMouseFunction(sender, down, Methode(this, &TMassen::MouseProcDachsystemPlatzierenMove),
                      Methode(this, &TMassen::MouseProcDachsystemUp), Methode(this, &TMassen::DachsystemPlatzierenEnde),
                      Methode(this, &TMassen::MouseProcDachsystemPunkt), 1, {Feld(&TWerkzeugFelder::ZweiterPunkt)},
                      false);
    if (lief)
        return;
    DSTeil = nullptr;
    DS.Bezugspunkt.reset();
    DS.Maus.reset();
    Werkzeug.ZweiterPunkt = nullptr;
}

void TMassen::DSNeuesTeilPlatzieren(QAbstractButton* knopf, TDachsystem* teil)
{
    // A tool of the same kind still running would end instead of starting.
    if (WerkzeugOben(Methode(this, &TMassen::MouseProcDachsystemPlatzierenDown)))
        PopMouseFunction();
    sbDSMarkierenClick(knopf);
    DS.Neu = true;
    DSTeil = teil;
    Image1->update();
}

// --- the exact-placement tool ---------------------------------------------------------------

void TMassen::MouseProcDachsystemPlatzierenDown(int button, int, int x, int y)
{
    if (button == mbRight) {
        PopMouseFunction();
        return;
    }
    TCADBase* detail = GetDetailObjekt();
    if (!detail) {
        FNachMeldung = Translate(
            QStringLiteral("Das Platzieren wurde beendet, weil keine Fläche mehr in der Detailansicht gewählt ist."));
        PopMouseFunction();
        return;
    }
    const QRect rect = ZeichenRechteck();
    DS.LetzteMaus = QPoint(x, y);
    if (!DSTeil || !DS.Hintergrund) {
        if (!DS.Neu) {
            TCADBase* treffer = detail->FindAt(17, rect, x, y, TPickExtra{});
            if (dynamic_cast<TNotueberlauf*>(treffer)) {
                JournalMessageDlg(Translate(QStringLiteral("Ein Notüberlauf ist nur an einer Attika möglich.")) +
                                      QStringLiteral("\r") +
                                      Translate(QStringLiteral("Er kann nicht frei verschoben werden - zum Versetzen "
                                                               "bitte löschen und an der Attika neu setzen.")),
                                  TMsgDlgType::mtInformation, mbOK);
                return;
            }
            if (auto* teil = dynamic_cast<TDachsystem*>(treffer))
                DSTeil = teil;
        }
        DSHintergrundNeu();
    }
    if (!DS.Bezugspunkt) {
        if (auto* punkt = dynamic_cast<TPunkt*>(detail->FindAt(1, rect, x, y, TPickExtra{}))) {
            // Read at once: in the detail view the hit may be a corner of the flat copy.
            const RPunkt p = punkt->GetPosition();
            DS.Bezugspunkt = std::make_unique<TPunkt>(p, true);
            SetMouseFunctionPunkt(p);
        }
        if (DS.Bezugspunkt && DS.Neu && DSTeil && DSTeil->Dachflaeche) {
            const DetailFaceFrame rahmen(*DSTeil->Dachflaeche);
            const RPunkt t = FlachePosition(rahmen, *DSTeil);
            ImRahmenVerschieben(rahmen, *DSTeil, DS.Bezugspunkt->X - t.X, DS.Bezugspunkt->Y - t.Y);
        }
        if (DSTeil && !DS.Bezugspunkt)
            AppHint(Translate(QString::fromUtf8(BezugspunktText)));
        Image1->update();
        return;
    }
    if (!DSTeil) {
        DS.Bezugspunkt.reset();
        JournalShowMessage(Translate(QStringLiteral("Bitte zuerst das zu platzierende Dachsystemteil anklicken.")));
        return;
    }
    DachsystemteilSetzen();
}

void TMassen::DachsystemteilSetzen()
{
    TFlaeche* flaeche = DSTeil->Dachflaeche;
    if (flaeche) {
        const DetailFaceFrame rahmen(*flaeche);
        const RPunkt d = FlachePosition(rahmen, *DSTeil);
        const TPunkt& b = *DS.Bezugspunkt;
        const double dx = std::fabs(d.X - b.X), dy = std::fabs(d.Y - b.Y);
        TXYForm form(this);
        form.edX->setText(Format(QStringLiteral("%.3f"), {dx}));
        form.edY->setText(Format(QStringLiteral("%.3f"), {dy}));
        const int ergebnis = XYFormAusfuehren ? XYFormAusfuehren(form) : form.exec();
        if (ergebnis == QDialog::Accepted) {
            const auto [sx, sy] = VersatzSeiten(*flaeche, rahmen, d, b.GetPosition());
            // Absolute from the reference, on the sides found.
            const double nx = b.X + sx * TextToAbstand(form.edX->text(), dx) - d.X;
            const double ny = b.Y + sy * TextToAbstand(form.edY->text(), dy) - d.Y;
            ImRahmenVerschieben(rahmen, *DSTeil, nx, ny);
            DS.Hintergrund.reset();
        }
    }
    if (DS.Neu && flaeche && dynamic_cast<TGully*>(DSTeil)) {
        const RPunkt p = DSTeil->GetPosition();
        if (!PunktInFlachdachflaeche(flaeche, p.X, p.Y)) {
            JournalMessageDlg(
                Translate(QStringLiteral("Der Gully liegt außerhalb der Flachdachfläche und wird so nicht gesetzt.")) +
                    QStringLiteral("\r\n") +
                    Translate(QStringLiteral(
                        "Bitte einen Bezugspunkt anklicken und den Gully innerhalb der Fläche platzieren.")),
                TMsgDlgType::mtWarning, mbOK);
            DS.Bezugspunkt.reset();
            DS.Hintergrund.reset();
            DS.Maus.reset();
            Image1->update();
            return;
        }
    }
    TDachsystem* naechstes = nullptr;
    if (DS.Neu) {
        TDach* dach = GebaeudeVon(flaeche);
        if (dach && dach->GetDachsystemteile()) {
            dach->GetDachsystemteile()->Add(DSTeil);
            AktuellesProjekt->SetModified(true);
            naechstes = static_cast<TDachsystem*>(DSTeil->Clone());
            naechstes->Dachflaeche = flaeche;
        } else {
            // No building takes it: the end procedure frees it.
            DS.Hintergrund.reset();
            PopMouseFunction();
            return;
        }
    }
    DS.Hintergrund.reset();
    QAbstractButton* knopf = FMouseButton;
    DS.Neu = false;
    PopMouseFunction();
    DSTeil = nullptr;
    DS.Bezugspunkt.reset();
    DS.Maus.reset();
    if (naechstes) {
        NeuZeichnenClick();
        DSNeuesTeilPlatzieren(knopf, naechstes);
        DS.Weiter = true;
        Image1->setToolTip(DachsystemteilPrompt(naechstes));
    }
    Image1->update();
}

void TMassen::MouseProcDachsystemPlatzierenMove(int, int x, int y)
{
    if (!DSTeil) {
        Image1->setToolTip(Translate(QStringLiteral("Bitte zu platzierendes Dachsystemteil wählen")));
        return;
    }
    if (!DS.Bezugspunkt) {
        Image1->setToolTip(DS.Weiter ? DachsystemteilPrompt(DSTeil) : Translate(QString::fromUtf8(BezugspunktText)));
        PickObject(1, x, y, true);
        return;
    }
    if (DS.Zeichnet)
        return;
    const ScopedChange<bool> zeichnet(DS.Zeichnet, true);
    Image1->setToolTip(DS.Weiter ? DachsystemteilPrompt(DSTeil)
                                 : Translate(QStringLiteral("Bitte platziere das Dachsystemteil")));
    if (!DSTeil->Dachflaeche || GetDetailObjekt() != DSTeil->Dachflaeche)
        return;
    const double m = MeterJePixel();
    const DetailFaceFrame rahmen(*DSTeil->Dachflaeche);
    ImRahmenVerschieben(rahmen, *DSTeil, (x - DS.LetzteMaus.x()) * m, (DS.LetzteMaus.y() - y) * m);
    const RPunkt p = FlachePosition(rahmen, *DSTeil);
    const TPunkt& r = *DS.Bezugspunkt;
    ImRahmenVerschieben(rahmen, *DSTeil, AufRaster(p.X, r.X, Rasterschritt) - p.X,
                        AufRaster(p.Y, r.Y, Rasterschritt) - p.Y);
    DS.Maus = QPoint(x, y);
    {
        const GeradeSicht gerade;
        DS.LetzteMaus = TPunkt(FlachePosition(rahmen, *DSTeil), true).ToScreen(DetailRechteck);
    }
    Image1->update();
}

void TMassen::MouseProcDachsystemUp(int, int, int x, int y)
{
    if (DSTeil && Werkzeug.ZweiterPunkt)
        DachsystemAblegen(x, y);
}

void TMassen::DachsystemAblegen(int x, int y)
{
    DSTeil->AufRasterAusrichten(x, y);
    DSTeil = nullptr;
    DS.Hintergrund.reset();
    DS.AltZiehen = false;
    Redraw(this, false);
}

void TMassen::DachsystemPlatzierenEnde(TMouseFunction*)
{
    DS.Weiter = false;
    DS.Hintergrund.reset();
    DS.Bezugspunkt.reset();
    DS.Maus.reset();
    if (DS.Neu && DSTeil) {
        std::unique_ptr<TDachsystem> teil(DSTeil);
        DSTeil = nullptr;
        DS.Neu = false;
        // A new part is normally in no list; one that is leaves it first.
        if (TDach* dach = GebaeudeVon(teil.get()); dach && dach->GetDachsystemteile())
            dach->GetDachsystemteile()->Extract(teil.get());
        teil.reset();
        NeuZeichnenClick();
    }
    DS.Neu = false;
    // A part chosen but not moved is let go with the tool, so that no later drag takes it.
    DSTeil = nullptr;
}

void TMassen::MouseProcDachsystemPunkt(QObject*)
{
    TFlaeche* f = DSTeil ? DSTeil->Dachflaeche : nullptr;
    if (!f || !f->FlachKopie)
        return;
    TFlaeche& flach = *f->FlachKopie;
    // A corner itself first: its incoming edge holds it too.
    int index = -1;
    for (int i = 0; i < flach.Count() && index < 0; ++i)
        if (flach.Punkt(i) && flach.Punkt(i)->IsAt(FKonstruktionspunkt))
            index = i;
    if (index < 0)
        if (const TPunkt* k = flach.FindKantenstartBei(FKonstruktionspunkt))
            for (int i = 0; i < flach.Count() && index < 0; ++i)
                if (flach.Punkt(i) == k)
                    index = i;
    // A point on no edge leaves the part where it is.
    TPunkt* ecke = index >= 0 ? f->GetPunkt(index) : nullptr;
    if (!ecke)
        return;
    const RPunkt r = ecke->GetPosition(), d = DSTeil->TPunkt::GetPosition();
    DSTeil->VerschiebenVektor({r.X - d.X, r.Y - d.Y, r.Z - d.Z});
    Image1->update();
}

// --- the Alt drag ---------------------------------------------------------------------------

void TMassen::DachsystemMouseDown(int, int, int x, int y)
{
    TCADBase* detail = GetDetailObjekt();
    // A pending new part is never swapped for a placed one.
    if (!DetailansichtAktiv || !detail || DS.Neu)
        return;
    if (!DSTeil || !DS.Hintergrund) {
        if (auto* teil = dynamic_cast<TDachsystem*>(detail->FindAt(17, ZeichenRechteck(), x, y, TPickExtra{})))
            DSTeil = teil;
        DSHintergrundNeu();
    }
    DS.AltZiehen = DSTeil != nullptr;
    DS.UndoGenommen = false;
}

void TMassen::MouseProcDachsystemMove(int shift, int x, int y)
{
    if (DS.Neu || !(shift & ssLeft))
        return;
    if (DSTeil && DS.AltZiehen && DSTeil->Dachflaeche && QPoint(x, y) != FLetzteMausPos) {
        if (!DS.UndoGenommen) {
            SaveForUndo(Translate(QStringLiteral("verschieben")));
            DS.UndoGenommen = true;
        }
        const double m = MeterJePixel();
        ImRahmenVerschieben(DetailFaceFrame(*DSTeil->Dachflaeche), *DSTeil, (x - FLetzteMausPos.x()) * m,
                            (FLetzteMausPos.y() - y) * m);
        AktuellesProjekt->SetModified(true);
        Image1->update();
    }
    FLetzteMausPos = QPoint(x, y);
}

void TMassen::DachsystemMouseUp(int, int, int x, int y)
{
    if (DS.Neu || !DSTeil)
        return;
    DachsystemAblegen(x, y);
}

// --- drawing ----------------------------------------------------------------------------------

void TMassen::DSHintergrundNeu()
{
    const QRect rect = ZeichenRechteck();
    auto bild = std::make_unique<QImage>(rect.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    bild->fill(Qt::white);
    {
        QPainter painter(bild.get());
        ZeichneModell(painter, rect);
    }
    DS.Hintergrund = std::move(bild);
    DS.HintergrundSkala = DrawFaktor * ZoomFaktor;
    DS.HintergrundPan = PanOffset;
}

void TMassen::DachsystemUeberlagerung(QPainter& painter, Canvas& canvas)
{
    if (!DSTeil)
        return;
    TFlaeche* detail = DetailansichtAktiv ? dynamic_cast<TFlaeche*>(GetDetailObjekt()) : nullptr;
    if (!detail || DSTeil->Dachflaeche != detail) {
        // Not on the face shown: as the part lies.
        DSTeil->Paint(DetailansichtAktiv && GetDetailObjekt() ? DetailRechteck : ZeichenRechteck(), canvas);
        return;
    }
    // While the part moves, the drawing stays as it was when the move began.
    if (DS.Hintergrund && (DS.Bezugspunkt || DS.AltZiehen) && DS.Hintergrund->size() == Image1->size()
        && DS.HintergrundSkala == DrawFaktor * ZoomFaktor && DS.HintergrundPan == PanOffset)
        painter.drawImage(0, 0, *DS.Hintergrund);
    const GeradeSicht gerade;
    const DetailFaceFrame rahmen(*detail);
    std::unique_ptr<TCADBase> flach(DSTeil->Clone());
    rahmen.ZuFlach(*flach);
    if (DS.Bezugspunkt && DS.Maus) {
        const QPoint m = *DS.Maus;
        const QPoint r = DS.Bezugspunkt->ToScreen(DetailRechteck);
        const RPunkt d = rahmen.ZuFlach(DSTeil->TPunkt::GetPosition());
        canvas.Pen.Color = clBlack;
        canvas.Pen.Style = psSolid;
        canvas.MoveTo(m.x(), r.y());
        canvas.LineTo(m.x(), m.y());
        canvas.MoveTo(r.x(), m.y());
        canvas.LineTo(m.x(), m.y());
        canvas.Brush.Color = clWhite;
        canvas.Brush.Style = bsSolid;
        const int hoehe = canvas.TextHeight(QStringLiteral("W"));
        const QString textX = Format(QStringLiteral("%.3f m"), {std::fabs(DS.Bezugspunkt->X - d.X)});
        const QString textY = Format(QStringLiteral("%.3f m"), {std::fabs(DS.Bezugspunkt->Y - d.Y)});
        const auto [ortX, ortY] =
            AbstandsBeschriftungen(m, r, QSize(canvas.TextWidth(textX), hoehe),
                                   QSize(canvas.TextWidth(textY), canvas.TextHeight(textY)), ZeichenRechteck());
        canvas.TextOut(ortX.x(), ortX.y(), textX);
        canvas.TextOut(ortY.x(), ortY.y(), textY);
    }
    flach->Paint(DetailRechteck, canvas);
}
