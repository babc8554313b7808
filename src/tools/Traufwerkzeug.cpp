// The eaves offset: a triangle, rectangle or trapezoid hung below an eaves
// edge. In the roof face's own pitch it becomes part of that face; in another
// pitch it is a face of its own in the same building.
#include "app/MassenCursors.h"
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "tools/ui/TraufversatzU.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

#include <cmath>

namespace {

void KeinUp(int, int, int, int) {}

// The factor scales b only, which makes this a step along a direction: from (1, 0, 0) along (0, 1,
// 0) with factor 2 the result is (1, 2, 0).
RPunkt Plus(const RPunkt& a, const RPunkt& b, double f = 1) { return {a.X + b.X * f, a.Y + b.Y * f, a.Z + b.Z * f}; }
RPunkt Minus(const RPunkt& a, const RPunkt& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z}; }
double Punkt(const RPunkt& a, const RPunkt& b) { return a.X * b.X + a.Y * b.Y + a.Z * b.Z; }
RPunkt Einheit(const RPunkt& a)
{
    const double l = std::sqrt(Punkt(a, a));
    // A zero vector comes back unchanged instead of being divided by zero.
    return l > 0 ? RPunkt{a.X / l, a.Y / l, a.Z / l} : a;
}

// A number of the dialog; false after the message naming the field.
bool FeldLesen(QLineEdit* feld, const QString& name, double& wert)
{
    if (TryStrToFloat(feld->text().trimmed(), wert))
        return true;
    JournalMessageDlg(Format(TranslateFormat(QStringLiteral("\"%s\" ist keine gültige Zahl für \"%s\".")),
                             {feld->text(), Translate(name)}),
                      TMsgDlgType::mtError, mbOK);
    return false;
}

// An unreadable text counts as 0 without a message, as this also runs while the mouse moves.
double Zahl(QLineEdit* feld)
{
    double w = 0;
    return TryStrToFloat(feld->text().trimmed(), w) ? w : 0;
}

// The edge's corners of the face in face order: the offset goes between them.
bool KantenEcken(TFlaeche& f, TKante& k, TPunkt*& anfang, TPunkt*& ende)
{
    if (!k.StartPunkt || !k.EndPunkt)
        return false;
    // The corners are looked up by position, because the edge's end points need not be the face's
    // own corner objects.
    TPunkt* a = f.FindEckpunkt(k.StartPunkt->GetPosition());
    TPunkt* b = f.FindEckpunkt(k.EndPunkt->GetPosition());
    if (!a || !b || a == b)
        return false;
    // The edge may run against the face's corner order. The result is false when the two corners
    // are not neighbours, and then the out parameters must not be used.
    const bool vorwaerts = f.GetNext(a) == b;
    anfang = vorwaerts ? a : b;
    ende = vorwaerts ? b : a;
    return vorwaerts || f.GetNext(b) == a;
}

// The offset's corners from its third on go in before the corner vor, or at
// the end when vor is none; a face running the other way takes them reversed.
void EckenEinfuegen(TFlaeche& f, TPunkt* vor, TFlaeche& versatz, bool kopieren, bool rueckwaerts = false)
{
    const int n = versatz.Count();
    // An index of 0 or less means appending. In a closed outline, a place before the first corner
    // is the same as one after the last.
    int index = vor ? f.IndexOf(vor) : -1;
    for (int k = 0; k < n; ++k) {
        // Starts at the third corner and wraps round. With four corners the order is 2, 3, 0, 1
        // and reversed 1, 0, 3, 2; with three it is 2, 0, 1 and reversed 1, 0, 2.
        auto* p = dynamic_cast<TPunkt*>(versatz.Child(rueckwaerts ? (n + 1 - k) % n : (2 + k) % n));
        if (!p)
            continue;
        // Without copying, the same corner object is in both faces afterwards, and the caller has
        // to take it out of the offset.
        TPunkt* neu = kopieren ? new TPunkt(p->GetPosition(), false) : p;
        if (index <= 0) {
            f.Add(neu);
        } else {
            f.Insert(index, neu);
            // Moves on past the new corner, so the next one lands behind it and the order is kept.
            ++index;
        }
    }
}

} // namespace

void TMassen::SpeedButton115Click()
{
    // A second press on the button while the tool is running ends it.
    if (WerkzeugOben(Methode(this, &TMassen::MouseProcTraufversatzDown))) {
        PopMouseFunction();
        return;
    }
    delete TraufversatzForm;
    TraufversatzForm = new TTraufversatzForm(this);
    SpeedButton115->setDown(true);
    double a = 0, b = 0, c = 0;
    // The chain stops at a cancelled dialog or at the first bad field, so at most one message
    // appears.
    const bool ok = TraufversatzForm->Execute()
                    && FeldLesen(TraufversatzForm->edBreiteOben, QStringLiteral("Breite oben in m"), a)
                    && FeldLesen(TraufversatzForm->edHoehe, QStringLiteral("Höhe"), b)
                    && FeldLesen(TraufversatzForm->edBreiteUnten, QStringLiteral("Breite unten in m"), c);
    if (!ok) {
        TraufversatzBeenden();
        SpeedButton115->setDown(false);
        return;
    }
    // Template in the plane of the offset: X runs along the eaves and negative Y leads away from
    // the face. In all three shapes corners 1 and 2 lie on the eaves, so the X of corner 2 is the
    // upper width. A trapezoid 4 wide above, 2 below and 1 high gives (1, -1), (0, 0), (4, 0), (3,
    // -1).
    if (TraufversatzForm->rbDreieck->isChecked())
        FTraufversatzVorlage = {{a / 2, -b, 0}, {0, 0, 0}, {a, 0, 0}};
    else if (TraufversatzForm->rbRechteck->isChecked())
        FTraufversatzVorlage = {{0, -b, 0}, {0, 0, 0}, {a, 0, 0}, {a, -b, 0}};
    else
        FTraufversatzVorlage = {{a / 2 - c / 2, -b, 0}, {0, 0, 0}, {a, 0, 0}, {a / 2 + c / 2, -b, 0}};
    // Returns the clean-up as a function and is handed over with the tool, since no end procedure
    // is passed to drop the form and the template.
    TGeliehen aufraeumen = [this]() -> std::function<void()> { return [this] { TraufversatzBeenden(); }; };
    PushMouseFunction(SpeedButton115, Methode(this, &TMassen::MouseProcTraufversatzDown),
                      Methode(this, &TMassen::MouseProcTraufversatzMove), KeinUp, {}, {}, 41,
                      {aufraeumen, Feld(&TWerkzeugFelder::GewaehlteKante)}, false);
    Werkzeug.GewaehlteKante = nullptr;
}

// The null pointer and the empty template are also what the hover and the click test before they
// build an offset.
void TMassen::TraufversatzBeenden()
{
    delete TraufversatzForm;
    TraufversatzForm = nullptr;
    FTraufversatzVorlage.clear();
    FTraufversatzVorschau.reset();
}

// Turns the template into a face at the given edge without changing the project. The hover uses it
// for the preview and the click for the real offset, so both give the same shape.
std::unique_ptr<TFlaeche> TMassen::TraufversatzAnKante(TKante* kante)
{
    TFlaeche* r = kante ? (kante->Flaeche1 ? kante->Flaeche1 : kante->Flaeche2) : nullptr;
    TPunkt *anfang = nullptr, *ende = nullptr;
    if (!r || !TraufversatzForm || FTraufversatzVorlage.size() < 3 || !KantenEcken(*r, *kante, anfang, ende))
        return {};
    const RPunkt s = anfang->GetPosition(), e = ende->GetPosition();
    // Runs against the face's corner order, so that the template's corners fit between the two
    // eaves corners in the right sense.
    const RPunkt u = Einheit(Minus(s, e)); // along the eaves, from its end to its start
    const double laenge = std::sqrt(Punkt(Minus(s, e), Minus(s, e)));
    const RPunkt mitte = Plus(e, u, laenge / 2);
    const double breite = FTraufversatzVorlage[2].X;
    // On an edge 10 long, a centred offset 4 wide begins 3 from the end corner and reaches to 7.
    // Otherwise the typed distance counts from the end corner.
    const RPunkt basis = TraufversatzForm->cbCenter->isChecked()
                             ? Plus(mitte, u, -breite / 2)
                             : Plus(e, u, Zahl(TraufversatzForm->edLeftPosition));
    // Away from the face: in its plane, or at the typed pitch downwards.
    RPunkt innen = Minus(r->GetInnenpunkt(), mitte);
    // Takes out the part along the eaves, so that what remains is perpendicular to the edge.
    innen = Minus(innen, RPunkt{u.X * Punkt(innen, u), u.Y * Punkt(innen, u), u.Z * Punkt(innen, u)});
    RPunkt v = Einheit(RPunkt{-innen.X, -innen.Y, -innen.Z});
    const double neigung = Zahl(TraufversatzForm->edDachneigung);
    if (!TraufversatzForm->cbUsePlaneAngle->isChecked() && !IsEqual(r->GetNeigung(), neigung)) {
        // Only the horizontal direction is kept, and the typed pitch then tilts it downwards:
        // outwards (0, -1, 0) at 30 degrees becomes about (0, -0.866, -0.5).
        RPunkt aussen = Einheit(RPunkt{v.X, v.Y, 0});
        const double w = DegToRad(neigung);
        v = {aussen.X * std::cos(w), aussen.Y * std::cos(w), -std::sin(w)};
    }
    auto versatz = std::make_unique<TFlaeche>(0.0);
    versatz->Typ = ftDach;
    // The Y of the template is negated, so a corner at -b lies b away from the eaves in direction
    // v.
    for (const RPunkt& p : FTraufversatzVorlage)
        versatz->Add(new TPunkt(Plus(Plus(basis, u, p.X), v, -p.Y), false));
    // Needs all corners in place.
    versatz->CalcLage(false);
    return versatz;
}

void TMassen::MouseProcTraufversatzMove(int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    TCADBase* t = AktuellesProjekt->FindAt(5, ZeichenRechteck(), x, y, TPickExtra{});
    // A fixed object counts as nothing under the mouse.
    if (t && t->IsFixiert())
        t = nullptr;
    // Only a change of the edge under the mouse rebuilds the preview.
    if (t == Werkzeug.GewaehlteKante)
        return;
    Werkzeug.GewaehlteKante = t;
    PickObject(5, x, y, false);
    FTraufversatzVorschau.reset();
    auto* kante = dynamic_cast<TKante*>(t);
    if (!t) {
        Image1->setCursor(ScreenCursor(41));
    } else if (kante && kante->GetKantentyp() == ktTraufe) {
        // The offset may not be wider than the eaves it hangs from.
        if (FTraufversatzVorlage.size() < 3 || kante->GetMenge(true) < FTraufversatzVorlage[2].X) {
            Image1->setCursor(Qt::ForbiddenCursor);
        } else {
            Image1->setCursor(ScreenCursor(41));
            if (auto versatz = TraufversatzAnKante(kante)) {
                versatz->SetSelected(true);
                FTraufversatzVorschau = std::move(versatz);
            }
        }
    } else {
        Image1->setCursor(Qt::ForbiddenCursor);
    }
    Image1Paint();
}

void TMassen::MouseProcTraufversatzDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt || !TraufversatzForm)
        return;
    auto* kante = dynamic_cast<TKante*>(AktuellesProjekt->FindAt(5, ZeichenRechteck(), x, y, TPickExtra{}));
    if (!kante || kante->GetKantentyp() != ktTraufe || FTraufversatzVorlage.size() < 3)
        return;
    // Read from the dialog, whose upper width is also the one the template was built from.
    const double breite = Zahl(TraufversatzForm->edBreiteOben);
    const double b = kante->GetMenge(true);
    // A width equal to the edge within the tolerance of IsEqual is accepted, so rounding does not
    // refuse an offset over the full length.
    if (breite > b && !IsEqual(breite, b))
        return;
    TFlaeche* r = kante->Flaeche1 ? kante->Flaeche1 : kante->Flaeche2;
    TPunkt *anfang = nullptr, *ende = nullptr;
    if (!r || !KantenEcken(*r, *kante, anfang, ende))
        return;
    auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->FindParent(r));
    // Saved before anything below changes the cutting mode or the corners, so that undo brings
    // back both.
    SaveForUndo(Translate(QStringLiteral("Traufversatz definieren")));
    std::unique_ptr<TFlaeche> versatz = TraufversatzAnKante(kante);
    if (!versatz)
        return;
    // The face before the cut takes the offset too, so that the next cut keeps it.
    TFlaeche* original = nullptr;
    // The corner of the original before which the new ones go in. It becomes the start corner if
    // the original runs the other way.
    TPunkt* originalEnde = nullptr;
    bool originalRueckwaerts = false;
    if (AktuellesProjekt->SchneideModus == 0 && dach && dach->OriginalFlaechen) {
        // The original is found by a point inside the cut face, because its outline may differ
        // from that of the cut face.
        const RPunkt innen = r->GetInnenpunkt();
        for (int i = 0; i < dach->OriginalFlaechen->Count() && !original; ++i)
            if (auto* o = dynamic_cast<TFlaeche*>(dach->OriginalFlaechen->Child(i)); o && o->PunktImInneren(innen, false))
                original = o;
        if (original) {
            TPunkt* os = original->FindEckpunkt(anfang->GetPosition());
            originalEnde = original->FindEckpunkt(ende->GetPosition());
            const bool nachbarn =
                os && originalEnde && (original->GetNext(os) == originalEnde || original->GetNext(originalEnde) == os);
            if (!nachbarn) {
                // The edge is not an edge of the original, so the offset cannot go in there. The
                // project changes to mode 1 and only the current face gets it.
                AktuellesProjekt->SetSchneideModus(1);
                original = nullptr;
            } else if (original->GetNext(os) != originalEnde) {
                // The original runs the other way: the corners go in before its start, reversed.
                originalEnde = os;
                originalRueckwaerts = true;
            }
        }
    }
    // Same test as in TraufversatzAnKante, and the two must agree: only an offset built in the
    // face's plane may be merged into its outline.
    const bool gleicheEbene = TraufversatzForm->cbUsePlaneAngle->isChecked()
                              || IsEqual(r->GetNeigung(), Zahl(TraufversatzForm->edDachneigung));
    if (gleicheEbene) {
        // The original gets copies, as the corners themselves go to the current face.
        if (original)
            EckenEinfuegen(*original, originalEnde == original->Punkt(0) ? nullptr : originalEnde, *versatz, true,
                           originalRueckwaerts);
        EckenEinfuegen(*r, ende == r->Punkt(0) ? nullptr : ende, *versatz, false);
        // The corners belong to the face now.
        while (versatz->Count() > 0)
            versatz->Extract(0);
        // Worked out again now that the outline has more corners.
        r->CalcLage(false);
    } else if (dach) {
        // The original list gets a clone, and it has to be made before release gives the offset
        // itself to the roof.
        if (original)
            dach->OriginalFlaechen->Add(versatz->Clone());
        dach->Add(versatz.release());
    }
    NeuZeichnenClick();
}
