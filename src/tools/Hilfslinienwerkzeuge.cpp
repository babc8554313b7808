// Help lines drawn from what is there: parallel to an edge at a distance,
// parallel within a chosen plane, on the intersection of two face planes,
// and an existing help line extended or shortened to a point or a line.
// Each finished step is one undo step.
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"

#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"

#include <cmath>

namespace {

// Mouse-up handler for the five tools set up here; they act on press and need nothing on release.
void KeinUp(int, int, int, int) {}

// An edge of the model under the mouse, else a help line.
TCADBase* LinieUnterMaus(const QRect& rect, int x, int y)
{
    // The model is asked first, so an edge wins over a help line in the same spot. The result can
    // be another kind of object or null, so callers narrow it with dynamic_cast before use.
    TCADBase* t = AktuellesProjekt->FindAt(5, rect, x, y, TPickExtra{});
    if (!t && AktuellesProjekt->Hilfslinien)
        t = AktuellesProjekt->Hilfslinien->FindAt(5, rect, x, y, TPickExtra{});
    return t;
}

// Both ends are dereferenced unchecked, so Anfang and Ende must be set. The result stands for the
// line beyond its ends too, which extending relies on.
RRaumgerade Gerade(const TLinie& l) { return CalcGerade(l.Anfang->GetPosition(), l.Ende->GetPosition()); }

} // namespace

// --- the base tool ---

void TMassen::SpeedButton67Click()
{
    // Kept in a variable because the same handler identifies the tool to WerkzeugOben below.
    const TMausDownProc down = Methode(this, &TMassen::MouseProcHilfslinieDown);
    PushMouseFunction(SpeedButton67, down, Methode(this, &TMassen::MouseProcHilfslinieMove), KeinUp, {}, {}, 25, {},
                      false);
    // Asked after the push, so the group follows the tool state which that call left behind.
    gbHilfslinien->SetEnabled(WerkzeugOben(down));
}

// A press does nothing while the base tool is active; its move handler only shows the prompt to
// choose a function.
void TMassen::MouseProcHilfslinieDown(int, int, int, int) {}

void TMassen::MouseProcHilfslinieMove(int, int, int)
{
    Aufforderung(QStringLiteral("Hilfslinienfunktion wählen|Bitte wähle, mit welcher Funktion die Hilfslinie erstellt "
                                "werden soll"));
}

// --- parallel at a distance ---

void TMassen::SpeedButton68Click()
{
    // The outer lambda yields the cleanup, and the cleanup drops the half-finished line. It is
    // handed over together with the tool.
    TGeliehen linie = [this]() -> std::function<void()> { return [this] { FNeueLinie.reset(); }; };
    PushMouseFunction(SpeedButton68, Methode(this, &TMassen::MouseProcParalleleHilfslinieDown),
                      Methode(this, &TMassen::MouseProcParalleleHilfslinieMove), KeinUp, {}, {}, 26, {linie}, true);
    // A null FNeueLinie means "no edge chosen yet" to both handlers. The tool for parallels within
    // a plane uses the same member, so a line left pending there would otherwise count as the
    // chosen edge here.
    FNeueLinie.reset();
}

void TMassen::MouseProcParalleleHilfslinieMove(int, int x, int y)
{
    PickObject(5, x, y, true);
    Aufforderung(FNeueLinie ? QStringLiteral("Bitte Richtung wählen") : QStringLiteral("Bitte Kante wählen"));
}

// The first click copies the edge into FNeueLinie, the second gives the side, and the distance is
// then typed in. Only the copy is moved; the picked edge stays as it is.
void TMassen::MouseProcParalleleHilfslinieDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    const QRect rect = ZeichenRechteck();
    if (!FNeueLinie) {
        TCADBase* t = LinieUnterMaus(rect, x, y);
        RPunkt a, b;
        // A miss gives null, which fails both casts, so the tool simply keeps waiting for an edge.
        if (!(dynamic_cast<TKante*>(t) || dynamic_cast<THilfslinie*>(t)) || !Linienenden(t, a, b))
            return;
        // From the end with the smaller x (then y); equal ends: the second first.
        const bool tauschen = !(a.X < b.X || (a.X == b.X && a.Y < b.Y));
        // Ends at x = 4 and x = 1 are swapped, so the line runs from 1 to 4. The direction no
        // longer depends on how the edge was drawn, and the normal computed on the next click has
        // no negative Y part.
        FNeueLinie = std::make_unique<THilfslinie>(tauschen ? b : a, tauschen ? a : b);
        return;
    }
    const RPunkt a = FNeueLinie->Anfang->GetPosition(), b = FNeueLinie->Ende->GetPosition();
    const RRaumgerade g = CalcGerade(a, b);
    // The normal below divides by the length in plan, so a line without extent in X and Y cannot
    // go on. The chosen line stays pending.
    if (g.Typ == gtZ || g.Typ == gtWrong)
        return;
    // The side of the click on the screen, against the plan's left normal.
    const double l = std::hypot(b.X - a.X, b.Y - a.Y);
    // Unit normal in plan, a quarter turn to the left: from (0,0) to (4,0), l is 4 and the normal
    // is (0,1). Height plays no part, so for a sloping edge the distance is measured in the ground
    // plan.
    const double nx = -(b.Y - a.Y) / l, ny = (b.X - a.X) / l;
    const QPoint s1 = TPunkt(a, true).ToScreen(rect), s2 = TPunkt(b, true).ToScreen(rect);
    // The tip of the normal goes through the same projection as the line, so the comparison with
    // the click does not depend on which way the screen axes run.
    const QPoint sn = TPunkt(RPunkt{a.X + nx, a.Y + ny, a.Z}, true).ToScreen(rect);
    // Cross product of the line direction and the vector to p; its sign tells the side of the line
    // on the screen.
    auto seite = [&](QPoint p) {
        return double(s2.x() - s1.x()) * (p.y() - s1.y()) - double(s2.y() - s1.y()) * (p.x() - s1.x());
    };
    // Equal signs mean the click is on the normal's side. With s1 (0,0), s2 (10,0), click (5,-3)
    // and sn (0,-2) the values are -30 and -20, so the factor is 1. A click exactly on the line
    // gives 0 and also counts as the normal's side.
    const double vorzeichen = seite(QPoint(x, y)) * seite(sn) >= 0 ? 1 : -1;
    double d = 0;
    QString text = QStringLiteral("1,000");
    // Repeats until the text can be read as a number; text lives outside the loop and so keeps its
    // content between attempts.
    for (;;) {
        // Cancel ends the step without a line.
        if (!JournalInputQuery(Translate(QStringLiteral("Abstand eingeben")),
                               Translate(QStringLiteral("Bitte gib den gewünschten Abstand ein")), text)) {
            FNeueLinie.reset();
            return;
        }
        if (DezimalzahlLesen(text, d))
            break;
        JournalShowMessage(Translate(QStringLiteral("Der eingegebene Wert ist ungültig!")));
    }
    // Saved only once the distance is valid, so a cancelled input leaves no undo step behind.
    SaveForUndo(Translate(QStringLiteral("Hilfslinie erzeugen")));
    // Both ends get the same shift and keep their heights. With normal (0,1), a click on the other
    // side and a distance of 1.5, the shift is (0,-1.5,0).
    FNeueLinie->Verschieben(vorzeichen * d * nx, vorzeichen * d * ny, 0);
    // Asked only when the ends differ in height. Yes puts both ends at Z = 0; otherwise the line
    // keeps its slope.
    if (!IsEqual(FNeueLinie->Anfang->Z, FNeueLinie->Ende->Z)
        && JournalMessageDlg(Translate(QStringLiteral("Soll die Hilfslinie im Grund eingezeichnet werden?")),
                             TMsgDlgType::mtConfirmation, mbYesNo)
               == mrYes) {
        for (TPunkt* p : {FNeueLinie->Anfang.get(), FNeueLinie->Ende.get()})
            p->SetZ(0);
    }
    // Releasing gives up ownership and empties FNeueLinie, so the next click chooses a new edge.
    // Exactly one of the two branches below receives the pointer.
    THilfslinie* fertig = FNeueLinie.release();
    if (HilfslinienEmpfaenger)
        HilfslinienEmpfaenger(fertig);
    else
        AktuellesProjekt->Hilfslinien->Add(fertig);
    NeuZeichnenClick();
}

// --- parallel within a chosen plane ---

void TMassen::SpeedButton99Click()
{
    TGeliehen linie = [this]() -> std::function<void()> { return [this] { FNeueLinie.reset(); }; };
    PushMouseFunction(SpeedButton99, Methode(this, &TMassen::MouseProcParalleleHilfslinieInEbeneDown),
                      Methode(this, &TMassen::MouseProcParalleleHilfslinieInEbeneMove), KeinUp, {}, {}, 26,
                      {linie, Feld(&TWerkzeugFelder::Flaeche1)}, true);
    // Line and face together encode the step: no line means choose the edge, a line without a face
    // means choose the face, both mean choose the side. They have to be cleared together.
    FNeueLinie.reset();
    Werkzeug.Flaeche1 = nullptr;
}

void TMassen::MouseProcParalleleHilfslinieInEbeneMove(int, int x, int y)
{
    if (!FNeueLinie) {
        PickObject(5, x, y, true);
        Aufforderung(QStringLiteral("Bitte Kante wählen, zu der die Hilfslinie parallel sein soll"));
    } else if (!Werkzeug.Flaeche1) {
        Aufforderung(QStringLiteral("Bitte parallele Fläche wählen"));
        auto* f = dynamic_cast<TFlaeche*>(PickObject(8, x, y, true));
        if (f) {
            // Only a face the line runs parallel to is offered.
            REbene e;
            f->GetEbene(e);
            RPunkt schnitt;
            // A point of intersection means the line is not parallel to the face, so the selection
            // is taken back and the view redrawn.
            if (IntersectGeradeEbene(Gerade(*FNeueLinie), e, schnitt)) {
                f->SetSelected(false);
                Redraw(this, false);
            }
        }
    } else {
        Aufforderung(QStringLiteral("Bitte Richtung wählen"));
    }
}

void TMassen::MouseProcParalleleHilfslinieInEbeneDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    // The returns inside leave only the lambda, not the handler around it.
    WerkzeugSchutz("MouseProcParalleleHilfslinieInEbeneDown", [&] {
        const QRect rect = ZeichenRechteck();
        if (!FNeueLinie) {
            TCADBase* t = LinieUnterMaus(rect, x, y);
            RPunkt a, b;
            // Accepts any TLinie, not just help lines. The ends need no sorting here, since the
            // direction comes from the clicked point and not from a normal.
            if ((dynamic_cast<TKante*>(t) || dynamic_cast<TLinie*>(t)) && Linienenden(t, a, b))
                FNeueLinie = std::make_unique<THilfslinie>(a, b);
            return;
        }
        auto* flaeche = dynamic_cast<TFlaeche*>(Werkzeug.Flaeche1);
        if (!flaeche) {
            // Stays null when no face is hit, so the next click tries again.
            Werkzeug.Flaeche1 = dynamic_cast<TFlaeche*>(AktuellesProjekt->FindAt(8, rect, x, y, TPickExtra{}));
            return;
        }
        // c is the clicked point on the plane of the face and f its perpendicular foot on the
        // line, so the vector from f to c stands at right angles to the line and points to the
        // clicked side.
        const RPunkt c = EbenenpunktUnterMaus(*flaeche, x, y);
        const RPunkt f = CalcLotfusspunktGerade(Gerade(*FNeueLinie), c);
        QString text = QStringLiteral("0");
        // Taken out of the member before the dialog opens, so the tool is back at its first step
        // on each way out. On cancel the local pointer frees the line.
        std::unique_ptr<THilfslinie> linie = std::move(FNeueLinie);
        Werkzeug.Flaeche1 = nullptr;
        if (!JournalInputQuery(Translate(QStringLiteral("Abstand angeben")),
                               Translate(QStringLiteral("Bitte gib den gewünschten Abstand ein")), text))
            return;
        const double d = StrToFloatAny(text);
        // When the click falls on the line itself, f and c coincide and give no direction; the
        // line is then added unmoved.
        if (CalcAbstand(c, f) > 1e-9) {
            const RPunkt t = CalcPunktAufStrecke(f, c, d);
            linie->Verschieben(t.X - f.X, t.Y - f.Y, t.Z - f.Z);
        }
        SaveForUndo(Translate(QStringLiteral("Hilfslinie erzeugen")));
        AktuellesProjekt->Hilfslinien->Add(linie.release());
        SetupInspektor();
        NeuZeichnenClick();
    });
}

// --- on the intersection line of two face planes ---

void TMassen::SpeedButton75Click()
{
    Werkzeug.Flaeche1 = nullptr;
    Werkzeug.Flaeche2 = nullptr;
    PushMouseFunction(SpeedButton75, Methode(this, &TMassen::MouseProcSchnittgeradeDown),
                      Methode(this, &TMassen::MouseProcSchnittgeradeMove), KeinUp, {}, {}, 31,
                      {Feld(&TWerkzeugFelder::Flaeche1), Feld(&TWerkzeugFelder::Flaeche2)}, true);
}

void TMassen::MouseProcSchnittgeradeMove(int, int x, int y)
{
    // Both faces are still set after a click on two parallel planes; moving the mouse then picks
    // nothing and leaves the prompt alone.
    if (Werkzeug.Flaeche1 && Werkzeug.Flaeche2)
        return;
    PickObject(8, x, y, true);
    Aufforderung(!Werkzeug.Flaeche1 ? QStringLiteral("Erste Fläche|Bitte wähle die erste Fläche.")
                                    : QStringLiteral("Zweite Fläche|Bitte wähle die zweite Fläche."));
}

void TMassen::MouseProcSchnittgeradeDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcSchnittgeradeDown", [&] {
        const QRect rect = ZeichenRechteck();
        auto pick = [&] { return dynamic_cast<TFlaeche*>(AktuellesProjekt->FindAt(8, rect, x, y, TPickExtra{})); };
        if (!Werkzeug.Flaeche1) {
            Werkzeug.Flaeche1 = pick();
            return;
        }
        // The click that finds the second face goes straight on to the intersection; no third
        // click is needed.
        if (!Werkzeug.Flaeche2) {
            Werkzeug.Flaeche2 = pick();
            if (!Werkzeug.Flaeche2)
                return;
        }
        auto* f1 = dynamic_cast<TFlaeche*>(Werkzeug.Flaeche1);
        auto* f2 = dynamic_cast<TFlaeche*>(Werkzeug.Flaeche2);
        if (!f1 || !f2)
            return;
        REbene e1, e2;
        f1->GetEbene(e1);
        f2->GetEbene(e2);
        RRaumgerade g;
        // Parallel planes: both faces stay chosen.
        if (!IntersectEbenen(e1, e2, g))
            return;
        SaveForUndo(Translate(QStringLiteral("Hilfslinie erzeugen")));
        // Optional, so that "no corner seen yet" differs from a point at the origin.
        std::optional<RPunkt> s1, s2;
        for (TFlaeche* f : {f1, f2})
            for (int i = 0; i < f->Count(); ++i) {
                TPunkt* ecke = f->Punkt(i);
                if (!ecke)
                    continue;
                // Dropping the corner onto the intersection line turns it into a position along
                // that line, so corners of both faces can be compared by distance.
                const RPunkt p = CalcLotfusspunktGerade(g, ecke->GetPosition());
                if (!s1)
                    s1 = p;
                else if (!s2)
                    s2 = p;
                else if (CalcAbstand(p, *s1) > CalcAbstand(*s2, *s1))
                    s2 = p;
                else if (CalcAbstand(p, *s2) > CalcAbstand(*s1, *s2))
                    s1 = p;
            }
        Werkzeug.Flaeche1 = nullptr;
        Werkzeug.Flaeche2 = nullptr;
        if (!s1 || !s2)
            return;
        AktuellesProjekt->Hilfslinien->Add(new THilfslinie(*s1, *s2));
        SetupInspektor();
        Redraw(this, false);
    });
}

// --- extend or shorten ---

void TMassen::SpeedButton94Click()
{
    PushMouseFunction(SpeedButton94, Methode(this, &TMassen::MouseProcHilfslinieVerlaengernDown),
                      Methode(this, &TMassen::MouseProcHilfslinieVerlaengernMove), KeinUp, {}, {}, 25,
                      {Feld(&TWerkzeugFelder::Hilfslinie)}, false);
    Werkzeug.Hilfslinie = nullptr;
}

void TMassen::MouseProcHilfslinieVerlaengernMove(int, int x, int y)
{
    // Without a chosen help line this is the first step; afterwards points are tried before edges,
    // in the same order as on a click.
    if (!Werkzeug.Hilfslinie) {
        PickObject(20, x, y, false);
        Aufforderung(QStringLiteral("Bitte Hilfslinie in der Nähe des zu verlängernden Endes wählen..."));
        return;
    }
    if (!PickObject(1, x, y, true))
        PickObject(5, x, y, true);
    Aufforderung(QStringLiteral("Bitte Kante oder Punkt wählen, an die verlängert/verkürzt werden soll..."));
}

void TMassen::MouseProcHilfslinieVerlaengernDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcHilfslinieVerlaengernDown", [&] {
        const QRect rect = ZeichenRechteck();
        auto* linie = dynamic_cast<THilfslinie*>(Werkzeug.Hilfslinie);
        if (!linie) {
            TCADBase* t = AktuellesProjekt->FindAt(20, rect, x, y, TPickExtra{});
            if (!t && AktuellesProjekt->Hilfslinien)
                t = AktuellesProjekt->Hilfslinien->FindAt(5, rect, x, y, TPickExtra{});
            auto* l = dynamic_cast<THilfslinie*>(t);
            // Both ends are needed, here for the distances and on the next click for the line
            // through them.
            if (!l || !l->Anfang || !l->Ende)
                return;
            RPunkt p;
            l->PunktAnBildschirmPos(p, rect, x, y);
            // Remembers for the second click which end will move. On a line from 0 to 10 a click
            // at 3 compares 3 with 7 and picks Anfang; at equal distance Ende is moved.
            FVerschiebeAnfang = CalcAbstand(l->Anfang->GetPosition(), p) < CalcAbstand(l->Ende->GetPosition(), p);
            Werkzeug.Hilfslinie = l;
            return;
        }
        // Points come first, so a corner where edges end is taken as a point and not as one of its
        // edges.
        TCADBase* ziel = AktuellesProjekt->FindAt(1, rect, x, y, TPickExtra{});
        if (!ziel)
            ziel = LinieUnterMaus(rect, x, y);
        const RRaumgerade h = Gerade(*linie);
        RPunkt r;
        if (auto* punkt = dynamic_cast<TPunkt*>(ziel)) {
            // The foot lies on the line's own course, so its direction stays the same. For a line
            // from (0,0,0) to (4,0,0), the point (6,3,0) lengthens it to x = 6 and (2,3,0)
            // shortens it to x = 2 when Ende moves.
            r = CalcLotfusspunktGerade(h, punkt->GetPosition());
        } else {
            RPunkt a, b;
            // The help line cannot be its own target. A miss also ends here, and the chosen line
            // is kept for another try.
            if (ziel == linie || !(dynamic_cast<TKante*>(ziel) || dynamic_cast<TLinie*>(ziel))
                || !Linienenden(ziel, a, b))
                return;
            if (!IntersectGeraden(h, CalcGerade(a, b), r)) {
                // Crossing in the ground plan only: the point above or below it.
                const RPunkt h1 = linie->Anfang->GetPosition(), h2 = linie->Ende->GetPosition();
                RPunkt grund;
                // Both lines are flattened to Z = 0 to find where they cross in plan. If they do
                // not cross there either, nothing is changed.
                if (!IntersectGeraden(CalcGerade({h1.X, h1.Y, 0}, {h2.X, h2.Y, 0}), CalcGerade({a.X, a.Y, 0}, {b.X, b.Y, 0}),
                                      grund))
                    return;
                // A vertical through the plan crossing finds the height on the help line. With h
                // from (0,0,0) to (4,0,2) and a target at x = 6, Z = 9, the crossing in plan is
                // (6,0,0) and r becomes (6,0,3).
                if (!IntersectGeraden(h, CalcGerade(grund, {grund.X, grund.Y, grund.Z + 1}), r))
                    return;
            }
        }
        // Reached only with a valid r, so a click without a usable target creates no undo step.
        SaveForUndo(Translate(QStringLiteral("Hilfslinie verlängern")));
        (FVerschiebeAnfang ? linie->Anfang : linie->Ende)->SetPosition(r);
        // Back to the first step, so the next click chooses a help line again.
        Werkzeug.Hilfslinie = nullptr;
        AktuellesProjekt->Refresh();
        SetupInspektor();
        Redraw(this, false);
    });
}
