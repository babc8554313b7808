// Roof faces and wall faces drawn point by point where no roof shape fits.
// The first two points are markers; the third makes the face, every further
// point in its plane becomes its next corner. Each step is one undo step.
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "tools/Punktfunktionen.h"

namespace {

// Both face tools and the hinge tool below do their work on the press, so this empty handler fills
// the release slot of PushMouseFunction.
void KeinUp(int, int, int, int) {}

// Gives the German source text; callers run it through Translate before it becomes the undo label.
QString Schrittname(bool wand)
{
    return wand ? QStringLiteral("Manuelle Wandfläche erzeugen") : QStringLiteral("Manuelle Dachfläche erzeugen");
}

// The building that holds a picked point of the drawing, if any. The hit may
// be a roof point of the project's lists: then the building with a face
// corner there.
TDach* GebaeudeVon(TPunkt* punkt)
{
    if (!AktuellesProjekt || !punkt)
        return nullptr;
    // Climbs from the point itself through its parents and stops at the first TDach, so the
    // nearest enclosing building wins.
    for (TCADBase* o = punkt; o; o = AktuellesProjekt->FindParent(o))
        if (auto* dach = dynamic_cast<TDach*>(o))
            return dach;
    // Reached when no parent is a building. The match is then by position alone, and where two
    // buildings share a corner the first in project order is returned.
    const RPunkt p = punkt->GetPosition();
    for (int i = 0; i < AktuellesProjekt->Count(); ++i)
        if (auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)))
            for (int k = 0; k < dach->Count(); ++k)
                if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(k)); f && f->FindEckpunkt(p))
                    return dach;
    return nullptr;
}

} // namespace

// The hinge runs from pt1 to pt2, so swapping the two would reverse the sense of drehung. The
// matrix has to be taken from the face before it turns. The differences are formed in double and
// only then narrowed to float, which keeps precision for faces far from the origin.
TMatrix4f FlaecheInPunktMatrix(TFlaeche& flaeche, double drehung)
{
    const RPunkt a1 = flaeche.pt1->GetPosition(), a2 = flaeche.pt2->GetPosition();
    return ScharnierMatrix(a1, MakeVector3f(float(a2.X - a1.X), float(a2.Y - a1.Y), float(a2.Z - a1.Z)), drehung);
}

// Works in the right triangle of q, its projection p onto the face's plane and the foot of p on
// the hinge line. With q 2 m from the foot and p 1 m from it, the arcsine of 0.5 gives a = 30, so
// the face has to turn by 60 degrees. The value in drehung counts only when true is returned.
bool FlaecheInPunktWinkel(TFlaeche& flaeche, const RPunkt& q, double& drehung)
{
    RPunkt p;
    if (!flaeche.ProjiziereAufEbene(p, q))
        return false;
    const RPunkt fuss = CalcLotfusspunktGerade(CalcGerade(flaeche.pt1->GetPosition(), flaeche.pt2->GetPosition()), p);
    const double abstand = CalcAbstand(q, fuss);
    // A target on the eaves line gives no angle.
    if (abstand < 1e-4)
        return false;
    // Rounding can push the quotient a hair above 1, which lies outside the arcsine's domain,
    // hence the clamp.
    double a = RadToDeg(ArcSinDouble(std::min(1.0, CalcAbstand(p, fuss) / abstand)));
    drehung = 90 - a;
    // The triangle gives the size of the angle but not its direction. The turn is tried on a
    // clone, so the real face stays untouched, and the unique_ptr frees the clone on every way
    // out.
    std::unique_ptr<TCADBase> kopie(flaeche.Clone());
    auto* probe = dynamic_cast<TFlaeche*>(kopie.get());
    if (!probe)
        return false;
    probe->Transformieren(FlaecheInPunktMatrix(flaeche, drehung));
    // If the trial misses q, the opposite turn is taken: a = 30 becomes 150, and drehung changes
    // from 60 to -60.
    if (!probe->PunktInEbene(q)) {
        a = 180 - a;
        drehung = 90 - a;
    }
    return true;
}

void TMassen::BuildFlaechenwerkzeuge()
{
    SpeedButton50 = WerkzeugKnopf(gbKonstruktion, "SpeedButton50", QStringLiteral("F3PD"),
                                  QStringLiteral("Dachfläche erzeugen"), QStringLiteral("DF"));
    // The lambda hands the button itself on as the sender, because roof and wall share one slot
    // that tells them apart by that pointer alone.
    connect(SpeedButton50, &QToolButton::clicked, this, [this] { SpeedButton50Click(SpeedButton50); });
    SpeedButton51 = WerkzeugKnopf(gbKonstruktion, "SpeedButton51", QStringLiteral("F3PW"),
                                  QStringLiteral("Wand erzeugen"), QStringLiteral("WF"));
    connect(SpeedButton51, &QToolButton::clicked, this, [this] { SpeedButton50Click(SpeedButton51); });
    SpeedButton115 = WerkzeugKnopf(gbKonstruktion, "SpeedButton115", QStringLiteral("TRAUFVERSATZ"),
                                   QStringLiteral("Traufbearbeitung|Mit Hilfe dieser Funktion kannst Du auf einfache "
                                                  "Weise einen Traufversatz erstellen"),
                                   QStringLiteral("TV"));
    connect(SpeedButton115, &QToolButton::clicked, this, &TMassen::SpeedButton115Click);
    EinzelflaechenBtn = WerkzeugKnopf(gbKonstruktion, "EinzelflaechenBtn", QStringLiteral("EINZELFLAECHEN"),
                                      QStringLiteral("Einzelflächen|Dachflächen aus bekannten Maßen eines Dreiecks "
                                                     "oder Vierecks erzeugen"),
                                      QStringLiteral("EF"));
    connect(EinzelflaechenBtn, &QToolButton::clicked, this, &TMassen::EinzelflaechenBtnClick);
}

// Starts either tool. The handlers and the number passed along differ between wall and roof, while
// the fields and the markers are shared, so both tools run through the same FlaechenSchritt.
void TMassen::SpeedButton50Click(QObject* sender)
{
    AutoVerschneidenAus();
    const bool wand = sender == SpeedButton51;
    // The markers go with the tool; face and building stay in the project.
    TGeliehen marker = [this]() -> std::function<void()> { return [this] { FlaechenPunkteFreigeben(); }; };
    const std::vector<TGeliehen> felder{Feld(&TWerkzeugFelder::NeuesGebaeude), Feld(&TWerkzeugFelder::NeueFlaeche),
                                        marker};
    // Kept in a variable because the same handler value is pushed and then used to ask
    // WerkzeugOben whether this tool is now the top one.
    const TMausDownProc down = wand ? Methode(this, &TMassen::MouseProcWandflaecheDown)
                                    : Methode(this, &TMassen::MouseProcDachflaecheDown);
    PushMouseFunction(wand ? SpeedButton51 : SpeedButton50, down,
                      wand ? Methode(this, &TMassen::MouseProcWandMove) : Methode(this, &TMassen::MouseProcFlaecheMove),
                      KeinUp, {},
                      wand ? Methode(this, &TMassen::MouseProcWandPunkt) : Methode(this, &TMassen::MouseProcDachflaechePunkt),
                      wand ? 10 : 9, felder, false);
    // The push need not leave this tool on top. Only if it did are the fields reset; otherwise the
    // point functions are just switched off.
    const bool aktiv = WerkzeugOben(down);
    gbPunktfunktionen->SetEnabled(aktiv);
    if (aktiv) {
        // With NeueFlaeche left over from an earlier run, the first click would add a corner to
        // that old face instead of beginning a new one.
        Werkzeug.NeuesGebaeude = nullptr;
        Werkzeug.NeueFlaeche = nullptr;
        FlaechenPunkteFreigeben();
    }
}

// The unique_ptrs own the markers and NeuePunkte merely lists them. Each marker is therefore taken
// out of the list before it is destroyed, or the list would keep a dangling pointer. Calling this
// with one marker or none is fine, as null entries are skipped.
void TMassen::FlaechenPunkteFreigeben()
{
    for (auto* p : {FFlaechenPunkt1.get(), FFlaechenPunkt2.get()})
        if (p && AktuellesProjekt && AktuellesProjekt->NeuePunkte)
            AktuellesProjekt->NeuePunkte->Extract(p);
    FFlaechenPunkt1.reset();
    FFlaechenPunkt2.reset();
}

void TMassen::MouseProcFlaecheMove(int, int x, int y)
{
    // Read before the new pick, so that a mouse resting on the same point neither selects nor
    // redraws again.
    TCADBase* vorher = FLetztesPickObjekt;
    TCADBase* p = PickObject(1, x, y, true);
    auto* flaeche = dynamic_cast<TFlaeche*>(Werkzeug.NeueFlaeche);
    if (flaeche && p) {
        // Only points in the face's plane are offered.
        auto* punkt = dynamic_cast<TPunkt*>(p);
        // Applies the same plane test as FlaechenSchritt, so a point that is highlighted here is
        // also accepted on the click. The highlight that the pick may have set on anything else is
        // taken back.
        if (!punkt || !flaeche->PunktInEbene(punkt->GetPosition())) {
            if (p->Selected) {
                p->SetSelected(false);
                Redraw(this, false);
            }
        } else if (p != vorher) {
            AktuellesProjekt->SetSelected(false);
            p->SetSelected(true);
            Redraw(this, false);
        }
    }
    QString text;
    // The prompts follow the states of FlaechenSchritt in reverse: an existing face first, then
    // the markers still to be set.
    if (flaeche)
        text = QStringLiteral("Nächsten Punkt wählen|Bitte wähle den nächsten Punkt. Es werden nur Punkte akzeptiert, "
                              "welche in der Ebene der Fläche liegen!");
    else if (!FFlaechenPunkt1)
        text = QStringLiteral("Ersten Punkt wählen");
    else if (!FFlaechenPunkt2)
        text = QStringLiteral("Zweiten Punkt wählen");
    else
        text = QStringLiteral("Dritten Punkt wählen|Bitte wähle den dritten Punkt ...");
    Aufforderung(text);
}

// Hovering depends only on the shared fields and not on the kind of face, so the wall tool needs
// no logic of its own.
void TMassen::MouseProcWandMove(int shift, int x, int y) { MouseProcFlaecheMove(shift, x, y); }

void TMassen::MouseProcDachflaecheDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcDachflaecheDown", [&] {
        // A click that hits no point does nothing. Otherwise the point's position goes on together
        // with the building it belongs to, which counts only for the first point.
        if (auto* p = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, ZeichenRechteck(), x, y, TPickExtra{})))
            FlaechenSchritt(p->GetPosition(), false, GebaeudeVon(p), true);
    });
}

void TMassen::MouseProcWandflaecheDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcWandflaecheDown", [&] {
        if (auto* p = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, ZeichenRechteck(), x, y, TPickExtra{})))
            FlaechenSchritt(p->GetPosition(), true, GebaeudeVon(p), true);
    });
}

// Point functions deliver a bare position in FKonstruktionspunkt. There is no picked object to
// find a building from, hence nullptr and geklickt = false.
void TMassen::MouseProcDachflaechePunkt(QObject*)
{
    WerkzeugSchutz("MouseProcDachflaechePunkt", [&] { FlaechenSchritt(FKonstruktionspunkt, false, nullptr, false); });
}

void TMassen::MouseProcWandPunkt(QObject*)
{
    WerkzeugSchutz("MouseProcWandPunkt", [&] { FlaechenSchritt(FKonstruktionspunkt, true, nullptr, false); });
}

// One step of a small state machine kept in NeueFlaeche and the two markers. With a face present,
// p becomes its next corner; with a marker still missing, p becomes that marker; otherwise p is
// the third point and creates the face. Clicks and point functions both end up here.
void TMassen::FlaechenSchritt(const RPunkt& p, bool wand, TDach* gebaeudeDesPunkts, bool geklickt)
{
    if (!AktuellesProjekt)
        return;
    auto* flaeche = dynamic_cast<TFlaeche*>(Werkzeug.NeueFlaeche);
    if (flaeche) {
        // A point off the plane is ignored; the hover did not offer it.
        if (!flaeche->PunktInEbene(p))
            return;
        // Saved only after the plane test, so an ignored point leaves no empty undo step behind.
        SaveForUndo(Translate(Schrittname(wand)));
        flaeche->Add(new TPunkt(p, false));
        flaeche->CalcLage(false);
        // The stored original faces are renewed to include the new corner, since a later cut
        // builds the building again from them.
        if (auto* dach = dynamic_cast<TDach*>(Werkzeug.NeuesGebaeude))
            dach->SaveOriginalFlaechen();
        AktuellesProjekt->Refresh();
        SetupInspektor();
        Redraw(this, false);
        return;
    }
    // Markers change no building, so this branch gets by without SaveForUndo.
    if (!FFlaechenPunkt1 || !FFlaechenPunkt2) {
        if (!FFlaechenPunkt1) {
            // A clicked first point brings its building; the point path makes one.
            Werkzeug.NeuesGebaeude = geklickt ? gebaeudeDesPunkts : nullptr;
            FFlaechenPunkt1 = std::make_unique<TNeuPunkt>(p, true);
            AktuellesProjekt->NeuePunkte->Add(FFlaechenPunkt1.get());
        } else {
            FFlaechenPunkt2 = std::make_unique<TNeuPunkt>(p, true);
            AktuellesProjekt->NeuePunkte->Add(FFlaechenPunkt2.get());
        }
        Redraw(this, false);
        return;
    }
    // Copied by value because the markers are destroyed further down, before the step is finished.
    const RPunkt p1 = FFlaechenPunkt1->GetPosition(), p2 = FFlaechenPunkt2->GetPosition();
    REbene ebene;
    // A true result means that no plane could be formed. Both markers stay after the message, so
    // the user can simply try another third point.
    if (CalcEbene(p1, p2, p, ebene)) {
        JournalMessageDlg(
            Translate(QStringLiteral("Die ersten 3 Punkte der Fläche dürfen nicht auf einer Geraden liegen!")),
            TMsgDlgType::mtError, mbOK);
        return;
    }
    // Comes before the building is created, so undoing the step removes a new building together
    // with its face.
    SaveForUndo(Translate(Schrittname(wand)));
    // Set only if the first clicked point belonged to a building; in that case the face joins it
    // and no new one is made.
    auto* dach = dynamic_cast<TDach*>(Werkzeug.NeuesGebaeude);
    if (!dach) {
        dach = new TDach();
        AktuellesProjekt->Add(dach);
        dach->Name = !geklickt ? QStringLiteral("manuell erstelltes Haus")
                     : wand    ? QStringLiteral("manuell erstellte Wandfläche")
                               : QStringLiteral("manuell erstellte Dachfläche");
        Werkzeug.NeuesGebaeude = dach;
    }
    auto* neu = new TFlaeche(0.0);
    neu->Typ = wand ? ftWand : ftDach;
    dach->Add(neu);
    // The face gets points of its own instead of the markers, which are freed just below.
    for (const RPunkt& e : {p1, p2, p})
        neu->Add(new TPunkt(e, false));
    // From here on the next point takes the branch at the top and extends this face.
    Werkzeug.NeueFlaeche = neu;
    FlaechenPunkteFreigeben();
    // Roof faces run the way the view expects; walls keep the click order.
    neu->CalcLage(!wand);
    AktuellesProjekt->Refresh();
    SetupInspektor();
    Redraw(this, false);
}

// --- turning a face about its eaves line onto a point ---

void TMassen::SpeedButton101Click()
{
    PushMouseFunction(SpeedButton101, Methode(this, &TMassen::MouseProcFlaecheInPunktDrehenDown),
                      Methode(this, &TMassen::MouseProcFlaecheInPunktMove), KeinUp, {}, {}, 39,
                      {Feld(&TWerkzeugFelder::Arbeitsflaeche), Feld(&TMassen::FVerschiebePunkt)}, false);
    if (!WerkzeugOben(Methode(this, &TMassen::MouseProcFlaecheInPunktDrehenDown))) {
        gbPunktfunktionen->SetEnabled(false);
        return;
    }
    // A face that is already the working face spares the first click; with none, the tool asks for
    // one.
    Werkzeug.Arbeitsflaeche = GetArbeitsflaeche();
    if (AktuellesProjekt)
        AktuellesProjekt->SetSelected(false);
    FVerschiebePunkt = nullptr;
}

// The tool has two phases, told apart by Arbeitsflaeche: faces are offered until one is set, then
// points.
void TMassen::MouseProcFlaecheInPunktMove(int, int x, int y)
{
    if (!Werkzeug.Arbeitsflaeche) {
        PickObject(8, x, y, false);
        Aufforderung(QStringLiteral("Bitte zu drehende Fläche wählen..."));
    } else {
        PickObject(1, x, y, true);
        Aufforderung(QStringLiteral("Bitte Punkt wählen, in den die Fläche gedreht werden soll..."));
    }
}

void TMassen::MouseProcFlaecheInPunktDrehenDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcFlaecheInPunktDrehenDown", [&] {
        const QRect rect = ZeichenRechteck();
        TFlaeche* flaeche = Arbeitsflaeche(x, y, true);
        if (!flaeche)
            return;
        auto* ziel = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, rect, x, y, TPickExtra{}));
        if (!ziel)
            return;
        const RPunkt q = ziel->GetPosition();
        // Cleared before the angle is known, so the next click begins with choosing a face again,
        // even when this target gives no angle. The local pointer still holds the face for the
        // rest of this step.
        Werkzeug.Arbeitsflaeche = nullptr;
        double drehung = 0;
        if (!FlaecheInPunktWinkel(*flaeche, q, drehung))
            return;
        // Nothing in the project has changed up to here; a target without a usable angle costs
        // neither an undo step nor the automatic cutting.
        AutoVerschneidenAus();
        SaveForUndo(Translate(QStringLiteral("Fläche in einen Punkt drehen")));
        flaeche->Transformieren(FlaecheInPunktMatrix(*flaeche, drehung));
        NeuZeichnenClick();
    });
}
