// Turning and moving whole buildings: about a vertical through a pivot, by
// typed offsets in the plan, and turning marked objects about a hinge edge.
// The free roof windows in a building's faces turn and move with it.
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"

#include "building/Dach.h"
#include "building/Dachfenster.h"
#include "building/Gaube.h"
#include "building/Kamin.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "project/GaubenProbe.h"
#include "project/ProjektVerschneiden.h"
#include "tools/Punktfunktionen.h"
#include "tools/ui/ScaleFormU.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The tools in this file act on the press, so the release slot gets an empty handler.
void KeinUp(int, int, int, int) {}

// In automatic mode the moved buildings are cut against the others again.
void NachBewegung(TMassen& form, const std::vector<TCADBase*>& bewegt)
{
    // Mode 0 is the automatic one; in the others the project is only refreshed. The project is
    // used without a test, so callers must have made sure there is one.
    if (AktuellesProjekt->SchneideModus == 0)
        AktuellesProjekt->VerschneidenNachAenderung(bewegt);
    else
        AktuellesProjekt->Refresh();
    form.RinnenNachSchnitt();
}

// A typed offset; false after the message naming the field.
bool VerschiebungLesen(const QString& text, const QString& feld, double& wert)
{
    if (TryStrToFloat(text.trimmed(), wert))
        return true;
    // The field name arrives untranslated and is translated here for the message. After false,
    // wert must not be used.
    JournalMessageDlg(Format(TranslateFormat(QStringLiteral("\"%s\" ist keine gültige Zahl für die %s.")),
                             {text, Translate(feld)}),
                      TMsgDlgType::mtError, mbOK);
    return false;
}

} // namespace

TMatrix4f ScharnierMatrix(const RPunkt& p, const TVector3f& achse, double grad)
{
    TMatrix4f hin = MakeTranslationMatrix(MakeVector3f(float(p.X), float(p.Y), float(p.Z)));
    // Copied while hin still holds the shift by +p; the inversion below turns hin into the shift
    // by -p.
    const TMatrix4f zurueck = hin;
    InvertMatrix4f(hin);
    // Right-handed about the axis: the matrix helper turns the other way for row vectors.
    const TMatrix4f r = MakeRotationMatrix(achse, float(-DegToRad(grad)));
    // With row vectors the leftmost factor acts first: pivot to the origin, turn, and back again.
    // A quarter turn about the z axis through (1, 0, 0) takes (2, 0, 0) to (1, 0, 0), then (0, 1,
    // 0) and finally (1, 1, 0).
    return MultiplyMatrix4f(MultiplyMatrix4f(hin, r), zurueck);
}

void TMassen::BuildGebaeudewerkzeuge()
{
    SpeedButton63 = WerkzeugKnopf(gbKonstruktion, "SpeedButton63", QStringLiteral("HAUSDREHEN"),
                                  QStringLiteral("Markierte Gebäude um einen Punkt drehen"), QStringLiteral("⟳"));
    connect(SpeedButton63, &QToolButton::clicked, this, &TMassen::SpeedButton63Click);
    SpeedButton54 = WerkzeugKnopf(gbKonstruktion, "SpeedButton54", QStringLiteral("DREHEFLAECHE"),
                                  QStringLiteral("Markierte Objekte drehen|Mit dieser Funktion kannst Du markierte "
                                                 "Objekte um eine beliebige Achse drehen lassen"),
                                  QStringLiteral("⤾"));
    connect(SpeedButton54, &QToolButton::clicked, this, &TMassen::SpeedButton54Click);
    SpeedButton55 = WerkzeugKnopf(gbKonstruktion, "SpeedButton55", QString(),
                                  QStringLiteral("Markierte Objekte skalieren"), QStringLiteral("↔"));
    connect(SpeedButton55, &QToolButton::clicked, this, &TMassen::SpeedButton55Click);
    SpeedButton101 = WerkzeugKnopf(gbKonstruktion, "SpeedButton101", QStringLiteral("FINP"),
                                   QStringLiteral("Fläche um ihre Trauflinie auf einen vorhandenen Punkt drehen"),
                                   QStringLiteral("FP"));
    connect(SpeedButton101, &QToolButton::clicked, this, &TMassen::SpeedButton101Click);
    SpeedButton107 = WerkzeugKnopf(gbKonstruktion, "SpeedButton107", QStringLiteral("HAUSSCHIEBEN"),
                                   QStringLiteral("Markierte Gebäude von einem Startpunkt zu einem Zielpunkt verschieben"),
                                   QStringLiteral("SZ"));
    connect(SpeedButton107, &QToolButton::clicked, this, &TMassen::SpeedButton107Click);
    Drehen1 = Gebude1->addAction(QStringLiteral("&Drehen..."));
    Drehen1->setObjectName(QStringLiteral("Drehen1"));
    Drehen1->setShortcut(QKeySequence(Qt::Key_F6));
    // Shares the button's slot, so F6 and the button start exactly the same tool.
    connect(Drehen1, &QAction::triggered, this, &TMassen::SpeedButton63Click);
    Verschieben1 = Gebude1->addAction(QStringLiteral("&Verschieben..."));
    Verschieben1->setObjectName(QStringLiteral("Verschieben1"));
    Verschieben1->setShortcut(QKeySequence(Qt::Key_F7));
    // This command asks for typed offsets and runs once, whereas SpeedButton107 starts a mouse
    // tool that collects two points.
    connect(Verschieben1, &QAction::triggered, this, &TMassen::Verschieben1Click);
}

// Takes a snapshot of the selected, unfixed objects directly below the project. The pointers are
// borrowed. An empty list is a valid result and tells the mouse tools to let the user pick a
// building first.
void TMassen::GebaeudelisteFuellen()
{
    FGebaeudeListe.clear();
    if (AktuellesProjekt)
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (TCADBase* c = AktuellesProjekt->Child(i); c && c->Selected && !c->IsFixiert())
                FGebaeudeListe.push_back(c);
}

// --- rotate about a pivot ---

void TMassen::SpeedButton63Click()
{
    // Filled before the push, so the tool's handlers already find the selection when they first
    // run.
    GebaeudelisteFuellen();
    PushMouseFunction(SpeedButton63, Methode(this, &TMassen::MouseProcHausDrehenDown),
                      Methode(this, &TMassen::MouseProcHausDrehenMove), KeinUp, {},
                      Methode(this, &TMassen::MouseProcHausDrehenPunkt), 19, {Feld(&TMassen::FVerschiebePunkt)}, false);
    if (WerkzeugOben(Methode(this, &TMassen::MouseProcHausDrehenDown))) {
        // Without a building a constructed point would lead nowhere, as GebaeudeDrehen returns on
        // an empty list. The functions are switched on later, when a click has supplied the
        // building.
        gbPunktfunktionen->SetEnabled(!FGebaeudeListe.empty());
        FVerschiebePunkt = nullptr;
    }
}

void TMassen::MouseProcHausDrehenMove(int, int x, int y)
{
    if (FGebaeudeListe.empty()) {
        PickObject(11, x, y, false);
        Aufforderung(QStringLiteral("Bitte das zu drehende Gebäude wählen"));
    } else {
        PickObject(1, x, y, true);
        Aufforderung(QStringLiteral("Drehpunkt wählen|Wähle einen Punkt, um den das/die Gebäude gedreht werden soll"));
    }
}

void TMassen::MouseProcHausDrehenDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcHausDrehenDown", [&] {
        const QRect rect = ZeichenRechteck();
        // The first click only chooses the building and returns, so the same click cannot also
        // serve as the pivot. Fixed objects are refused here just as they are when the list is
        // filled.
        if (FGebaeudeListe.empty()) {
            if (TCADBase* t = AktuellesProjekt->FindAt(11, rect, x, y, TPickExtra{}); t && !t->IsFixiert()) {
                FGebaeudeListe.push_back(t);
                t->SetSelected(true);
                gbPunktfunktionen->SetEnabled(true);
                Redraw(this, false);
            }
            return;
        }
        if (auto* p = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, rect, x, y, TPickExtra{})))
            GebaeudeDrehen(p->GetPosition());
    });
}

void TMassen::MouseProcHausDrehenPunkt(QObject*)
{
    WerkzeugSchutz("MouseProcHausDrehenPunkt", [&] { GebaeudeDrehen(FKonstruktionspunkt); });
}

// Click and point function meet here with the pivot. Cancelling the prompt leaves before the undo
// step is saved, so the project is unchanged and the tool keeps running.
void TMassen::GebaeudeDrehen(const RPunkt& drehpunkt)
{
    if (!AktuellesProjekt || FGebaeudeListe.empty())
        return;
    QString text = QStringLiteral("0,0");
    if (!JournalInputQuery(Translate(QStringLiteral("Gebäude drehen")),
                           Translate(QStringLiteral("Bitte Drehwinkel (im Uhrzeigersinn) angeben")), text))
        return;
    const double winkel = StrToFloatAny(text);
    if (FGebaeudeListe.size() > 1) {
        SaveForUndo(Translate(QStringLiteral("Mehrere Gebäude drehen")));
    } else {
        QString name;
        // For a single object that is not a TDach the name stays empty in the undo label.
        if (auto* dach = dynamic_cast<TDach*>(FGebaeudeListe.front()))
            dach->GetName(name);
        SaveForUndo(Format(TranslateFormat(QStringLiteral("%s drehen")), {name}));
    }
    // A copy, because the objects taken along are appended later and the tool's own list must not
    // grow with them.
    std::vector<TCADBase*> bewegt = FGebaeudeListe;
    // Settled before the first object turns and then used for the whole step, so each object turns
    // exactly once: either on its own or with its carrier.
    const std::vector<TMitnahme> mit = Mitnahmen(*AktuellesProjekt, FGebaeudeListe);
    for (TCADBase* o : FGebaeudeListe) {
        // Turned below with the building it stands on.
        if (WirdMitgenommen(mit, o))
            continue;
        o->DrehenGrad(drehpunkt, 0, 0, winkel);
        o->SetSelected(true);
        auto* gaube = dynamic_cast<TGaube*>(o);
        // Other objects are finished after the plain turn, and so is a dormer without stored
        // faces.
        if (!gaube || !gaube->OriginalFlaechen)
            continue;
        // A dormer is built anew from its faces before the cut, turned with it.
        std::vector<TCADBase*> kopien;
        // Cloned before Clear, so the dormer can be refilled with faces of its own while the
        // stored originals stay intact.
        for (int i = 0; i < gaube->OriginalFlaechen->Count(); ++i)
            if (TCADBase* f = gaube->OriginalFlaechen->Child(i))
                kopien.push_back(f->Clone());
        gaube->Clear();
        for (TCADBase* k : kopien)
            gaube->Add(k);
        AktuellesProjekt->Refresh();
        gaube->PlatziereGaube(nullptr, false);
        // Stores the newly placed faces as the originals, so the next rebuild starts from this
        // position and not from the one before.
        gaube->SaveOriginalFlaechen();
        AktuellesProjekt->Refresh();
    }
    // Runs after the loop above because whatever stands on a refitted dormer needs that dormer's
    // final position before it can be laid on again.
    for (const TMitnahme& m : mit) {
        m.Objekt->DrehenGrad(drehpunkt, 0, 0, winkel);
        // On a dormer fitted anew above.
        if (!m.Starr)
            AufsDachLegen(*m.Objekt);
    }
    // The objects taken along have changed place too and must be part of the cut.
    MitnahmenAnfuegen(bewegt, mit);
    NachBewegung(*this, bewegt);
    SetupInspektor();
    Redraw(this, false);
}

// --- move by typed offsets ---

void TMassen::Verschieben1Click()
{
    if (!AktuellesProjekt)
        return;
    // Both texts are asked for before either is parsed. The && chain stops at the first cancel or
    // invalid number; ok is then false, and neither an undo step nor a move follows.
    QString waagerecht = QStringLiteral("0"), senkrecht = QStringLiteral("0");
    const QString titel = Translate(QStringLiteral("Gebäude verschieben"));
    double dx = 0, dy = 0;
    std::vector<TCADBase*> bewegt;
    // Across, then up: as the plan's coordinates are read.
    const bool ok =
        JournalInputQuery(
            titel, Translate(QStringLiteral("Waagerechte Verschiebung nach rechts (negative Werte schieben nach links)")),
            waagerecht)
        && JournalInputQuery(titel,
                             Translate(QStringLiteral("Senkrechte Verschiebung nach oben (negative Werte schieben nach unten)")),
                             senkrecht)
        && VerschiebungLesen(waagerecht, QStringLiteral("waagerechte Verschiebung"), dx)
        && VerschiebungLesen(senkrecht, QStringLiteral("senkrechte Verschiebung"), dy);
    // A placing or a cut that fails takes the move back with it.
    BefehlSchutz(titel, [&] {
        // Why a dormer cannot go where it was typed to, and how far the
        // house wall let one go that it kept from part of the way.
        QString abgelehnt;
        std::optional<double> nurEntlang;
        if (ok) {
            SaveForUndo(titel);
            // The same selection rule as GebaeudelisteFuellen, but kept in a local list, so a
            // mouse tool that is running keeps its own.
            std::vector<TCADBase*> markiert;
            for (int i = 0; i < AktuellesProjekt->Count(); ++i)
                if (TCADBase* c = AktuellesProjekt->Child(i); c && c->Selected && !c->IsFixiert())
                    markiert.push_back(c);
            const std::vector<TMitnahme> mit = Mitnahmen(*AktuellesProjekt, markiert);
            for (TCADBase* c : markiert) {
                bewegt.push_back(c);
                // Moved below with the building it stands on.
                if (WirdMitgenommen(mit, c))
                    continue;
                if (auto* gaube = dynamic_cast<TGaube*>(c)) {
                    // The state before the move has to be captured now, since the check afterwards
                    // compares the dormer with it.
                    const TGaubeVorher vorher = GaubeVorher(*gaube);
                    // A dormer without a roof face before the move has nothing to be checked
                    // against and is never refused.
                    const bool aufDach = vorher.Flaeche != nullptr;
                    GaubeVersetzen(*gaube, dx, dy, nullptr, mit);
                    double entlang = 0;
                    // Only the first refusal is kept. Further dormers need no check, because one
                    // refusal takes the whole command back.
                    if (aufDach && abgelehnt.isEmpty())
                        abgelehnt = GaubeVersetztPruefen(*gaube, vorher, dx, dy, entlang);
                    // Offsets of 3 and 4 ask for a way of 5; if the dormer got only 4.2 along,
                    // that length is kept for the message at the end.
                    if (aufDach && abgelehnt.isEmpty() && entlang < std::hypot(dx, dy))
                        nurEntlang = entlang;
                    continue;
                }
                // A plain shift leaves the height alone, so chimneys and buildings are then set
                // onto the roof below them again.
                c->Verschieben(dx, dy, 0);
                if (auto* kamin = dynamic_cast<TKamin*>(c))
                    kamin->PlaceOnDach();
                else if (auto* dach = dynamic_cast<TDach*>(c))
                    AufsDachLegen(*dach);
            }
            // Only rigid companions move here. Those that are not rigid depend on a dormer, and
            // GaubeVersetzen was given mit for them.
            for (const TMitnahme& m : mit)
                if (m.Starr)
                    m.Objekt->Verschieben(dx, dy, 0);
            MitnahmenAnfuegen(bewegt, mit);
        }
        if (!abgelehnt.isEmpty()) {
            // Nothing moved: the step goes again with the project as it was.
            RestoreUndo();
            JournalMessageDlg(abgelehnt, TMsgDlgType::mtWarning, mbOK);
            return;
        }
        // Also after Cancel: the tree and the cut are brought up to date.
        NachBewegung(*this, bewegt);
        SetupInspektor();
        // Shown after the cut, so the notice appears only when the command has gone through.
        if (nurEntlang)
            JournalMessageDlg(GaubeNurEntlangText(*nurEntlang), TMsgDlgType::mtInformation, mbOK);
    });
    Redraw(this, false);
}

// --- from a start point to a target point ---

void TMassen::SpeedButton107Click()
{
    GebaeudelisteFuellen();
    // On top of the running tool, which runs on afterwards.
    PushMouseFunction(SpeedButton107, Methode(this, &TMassen::MouseProcVerschiebenStartZielDown),
                      Methode(this, &TMassen::MouseProcStartZielMove), KeinUp, {},
                      Methode(this, &TMassen::ZweiPunkteSammeln), 24,
                      {Feld(&TMassen::FStartPunkt), Feld(&TMassen::FZielPunkt)}, true);
    // If the tool is not on top after the push, the points collected so far are left untouched.
    if (!WerkzeugOben(Methode(this, &TMassen::MouseProcVerschiebenStartZielDown)))
        return;
    // Which of the two points is empty decides what the next point means, so both must be cleared
    // at the start.
    FStartPunkt.reset();
    FZielPunkt.reset();
    gbPunktfunktionen->SetEnabled(true);
}

namespace {

// A dormer of the list that no building of the list takes along: it waits for its roof face.
bool MitGaube(const std::vector<TCADBase*>& liste)
{
    // The mouse-move handler asks this repeatedly; without a dormer in the list the search for
    // companions is spared.
    if (!std::any_of(liste.begin(), liste.end(), [](TCADBase* o) { return dynamic_cast<TGaube*>(o); }))
        return false;
    const std::vector<TMitnahme> mit = Mitnahmen(*AktuellesProjekt, liste);
    return std::any_of(liste.begin(), liste.end(),
                       [&](TCADBase* o) { return dynamic_cast<TGaube*>(o) && !WirdMitgenommen(mit, o); });
}

} // namespace

// Steps through the same stages as the click handler: building, start point, target point and,
// only with dormers that move on their own, a roof face.
void TMassen::MouseProcStartZielMove(int, int x, int y)
{
    if (FGebaeudeListe.empty()) {
        PickObject(11, x, y, false);
        Aufforderung(QStringLiteral("Bitte zu verschiebendes Gebäude wählen"));
    } else if (!FStartPunkt || !FZielPunkt) {
        PickObject(1, x, y, true);
        Aufforderung(!FStartPunkt ? QStringLiteral("Bitte Startpunkt angeben") : QStringLiteral("Bitte Zielpunkt angeben"));
    } else if (MitGaube(FGebaeudeListe)) {
        PickObject(8, x, y, true);
        Aufforderung(QStringLiteral("Bitte Dachfläche wählen, an der sich die Gaube(n) ausrichten soll"));
    }
}

void TMassen::MouseProcVerschiebenStartZielDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcVerschiebenStartZielDown", [&] {
        const QRect rect = ZeichenRechteck();
        if (FGebaeudeListe.empty()) {
            if (auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->FindAt(11, rect, x, y, TPickExtra{}));
                dach && !dach->IsFixiert()) {
                FGebaeudeListe.push_back(dach);
                dach->SetSelected(true);
                Redraw(this, false);
            }
            return;
        }
        if (!FStartPunkt || !FZielPunkt) {
            // The click does not store the point itself; the start and target fields are filled in
            // ZweiPunkteSammeln, in the order the points arrive.
            if (auto* p = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, rect, x, y, TPickExtra{})))
                SetMouseFunctionPunkt(p->GetPosition());
            return;
        }
        auto* f = dynamic_cast<TFlaeche*>(AktuellesProjekt->FindAt(8, rect, x, y, TPickExtra{}));
        // A wall or a miss is ignored, and the tool goes on waiting for a roof face.
        if (f && f->Typ == ftDach)
            StartZielVerschieben(f);
    });
}

void TMassen::ZweiPunkteSammeln(QObject*)
{
    // Each point goes into the first free field. Once both are set, further points are dropped, so
    // a waiting dormer keeps its start and target.
    if (!FStartPunkt)
        FStartPunkt = FKonstruktionspunkt;
    else if (!FZielPunkt)
        FZielPunkt = FKonstruktionspunkt;
    else
        return;
    // Without dormers the target completes the move; dormers wait for their roof face.
    if (FZielPunkt && !MitGaube(FGebaeudeListe))
        WerkzeugSchutz("ZweiPunkteSammeln", [this] { StartZielVerschieben(nullptr); });
}

// Moves the whole list by the plan vector from start to target. dachflaeche is null when no dormer
// has to be aligned; otherwise each dormer that moves on its own is turned and lowered onto that
// face.
void TMassen::StartZielVerschieben(TFlaeche* dachflaeche)
{
    if (!AktuellesProjekt || !FStartPunkt || !FZielPunkt || FGebaeudeListe.empty())
        return;
    std::vector<TCADBase*> bewegt = FGebaeudeListe;
    SaveForUndo(Translate(QStringLiteral("Gebäude von Startpunkt nach Zielpunkt verschieben")));
    // Copied out because it serves below as the pivot for the dormers, which stand at the target
    // after the shift.
    const RPunkt ziel = *FZielPunkt;
    // Horizontal only: the heights of start and target do not count.
    const RPunkt v{ziel.X - FStartPunkt->X, ziel.Y - FStartPunkt->Y, 0};
    const std::vector<TMitnahme> mit = Mitnahmen(*AktuellesProjekt, FGebaeudeListe);
    for (const TMitnahme& m : mit)
        if (m.Starr)
            m.Objekt->VerschiebenVektor(v);
    MitnahmenAnfuegen(bewegt, mit);
    for (TCADBase* o : FGebaeudeListe) {
        if (WirdMitgenommen(mit, o))
            continue;
        auto* gaube = dynamic_cast<TGaube*>(o);
        // Taken before the shift, so that DerGaubeFolgen can carry the dormer's companions from
        // the old position to the final one.
        const TGaubenstand vorher = gaube ? GaubenstandVon(*gaube) : TGaubenstand{};
        o->VerschiebenVektor(v);
        auto* erste = gaube ? dynamic_cast<TFlaeche*>(gaube->Child(0)) : nullptr;
        // Without a first face there is no direction to align, and without a roof face nothing to
        // align to. The object is then only shifted, and a dormer's companions follow it.
        if (!erste || !dachflaeche) {
            if (gaube)
                DerGaubeFolgen(mit, *gaube, vorher);
            continue;
        }
        // Turned to the roof face's eaves, lifted clear and dropped onto it.
        gaube->DrehenGrad(ziel, 0, 0, erste->Gamma - dachflaeche->Gamma);
        gaube->Verschieben(0, 0, 1000);
        const REbene ebene = dachflaeche->Ebene();
        double senken = 9999999999999.0;
        // Measures how far each point can drop vertically to the roof plane, less the height it
        // has to keep above it. The smallest value wins: gaps of 1000.4 and 1001.2 lower the
        // dormer by 1000.4, so the first point to arrive decides and the others stay above the
        // plane.
        auto messen = [&](TCADBase* liste, double hoehe) {
            for (int i = 0; liste && i < liste->Count(); ++i)
                if (auto* p = dynamic_cast<TPunkt*>(liste->Child(i))) {
                    const RPunkt q = p->GetPosition();
                    RPunkt s;
                    if (IntersectGeradeEbene(CalcGerade(q, {q.X, q.Y, q.Z + 1}), ebene, s))
                        senken = std::min(senken, q.Z - s.Z - hoehe);
                }
        };
        // The points the dormer keeps above the roof; without them its corners.
        if (gaube->Bezugspunkte && gaube->Bezugspunkte->Count() > 0)
            messen(gaube->Bezugspunkte.get(), gaube->HoeheUeberDach);
        else
            for (int k = 0; k < gaube->Count(); ++k)
                messen(gaube->Child(k), 0);
        // The start value is still there if no vertical line met the plane; it is not a distance
        // and must not be used as one.
        if (senken < 9999999999999.0)
            gaube->Verschieben(0, 0, -senken);
        // Fitting comes before the companions follow, since they need the dormer's finished
        // position.
        gaube->FitToDachflaeche(dachflaeche, nullptr);
        DerGaubeFolgen(mit, *gaube, vorher);
    }
    // The tool ends, with a point function that delivered the target above it.
    const TMausDownProc werkzeug = Methode(this, &TMassen::MouseProcVerschiebenStartZielDown);
    // Checks first that the tool is on the stack at all, because the popping loop below would
    // otherwise clear away every other tool in search of it.
    bool imStapel = false;
    for (int i = 0; i < FMouseFunctions.Count(); ++i)
        imStapel = imStapel || FMouseFunctions.GetItem(i)->MouseDown.Gleich(werkzeug);
    while (imStapel && FMouseFunctions.Count() > 0) {
        // Asked before the pop, as afterwards another tool is on top. The loop removes whatever
        // lies above this tool and then the tool itself, while the tools beneath it run on.
        const bool letztes = WerkzeugOben(werkzeug);
        PopMouseFunction();
        if (letztes)
            break;
    }
    FStartPunkt.reset();
    FZielPunkt.reset();
    // bewegt also holds the objects taken along, so they are cut together with their buildings.
    if (AktuellesProjekt->SchneideModus == 0)
        AktuellesProjekt->VerschneidenNachAenderung(bewegt);
    NeuZeichnenClick();
}

// --- hinge rotation ---

void TMassen::SpeedButton54Click()
{
    PushMouseFunction(SpeedButton54, Methode(this, &TMassen::MouseProcScharnierDrehenDown),
                      Methode(this, &TMassen::MouseProcScharnierDrehenMove), KeinUp, {}, {}, 13,
                      {Feld(&TWerkzeugFelder::Scharnierpunkt), Feld(&TWerkzeugFelder::Arbeitsflaeche)}, false);
    if (WerkzeugOben(Methode(this, &TMassen::MouseProcScharnierDrehenDown))
        && MarkierteOderBeenden(QStringLiteral("Du musst Objekte markieren, bevor Du diese drehen kannst!")))
        Werkzeug.Scharnierpunkt = nullptr;
}

void TMassen::MouseProcScharnierDrehenMove(int, int x, int y)
{
    // The hinge point is set only while the angle is being asked for; during that time the chosen
    // edge keeps its highlight.
    if (Werkzeug.Scharnierpunkt)
        return;
    // Only the highlight: what turns was collected at the start.
    PickObject(5, x, y, true);
    Aufforderung(QStringLiteral("Drehachse (Scharnierkante) wählen|Bitte klicke die Kante an, um die die markierten "
                                "Objekte gedreht werden sollen."));
}

void TMassen::MouseProcScharnierDrehenDown(int button, int, int x, int y)
{
    if (button != mbLeft || !AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcScharnierDrehenDown", [&] {
        TCADBase* t = AktuellesProjekt->FindAt(5, ZeichenRechteck(), x, y, TPickExtra{});
        // Edges of the project come first; construction lines are searched only if none was hit.
        if (!t && AktuellesProjekt->Hilfslinien)
            t = AktuellesProjekt->Hilfslinien->FindAt(5, ZeichenRechteck(), x, y, TPickExtra{});
        RPunkt a, b;
        if (!t || !Linienenden(t, a, b))
            return;
        // The axis runs from a to b, so the order of the ends fixes which way a positive angle
        // turns.
        FScharnierachse = MakeVector3f(float(b.X - a.X), float(b.Y - a.Y), float(b.Z - a.Z));
        // The tool only borrows this point: it belongs to the edge or line and is not to be freed
        // here.
        if (auto* kante = dynamic_cast<TKante*>(t))
            Werkzeug.Scharnierpunkt = kante->StartPunkt.get();
        else if (auto* linie = dynamic_cast<TLinie*>(t))
            Werkzeug.Scharnierpunkt = linie->Anfang.get();
        QString text = QStringLiteral("0,0");
        const bool ok = JournalInputQuery(Translate(QStringLiteral("Objekte drehen")),
                                          Translate(QStringLiteral("Bitte Drehwinkel in Grad angeben")), text);
        // Reset before the answer is looked at, so hovering works again after a cancel as well.
        Werkzeug.Scharnierpunkt = nullptr;
        if (!ok)
            return;
        SaveForUndo(Translate(QStringLiteral("Objekte um eine Kante drehen")));
        // The matrix is computed once from the copied end a and the stored axis. It therefore
        // stays the same even if the hinge edge belongs to an object that is being turned.
        const TMatrix4f m = ScharnierMatrix(a, FScharnierachse, StrToFloatAny(text));
        // What stands on or in a turned building turns rigidly with it.
        const std::vector<TMitnahme> mit = Mitnahmen(*AktuellesProjekt, MarkierteObjekte);
        // Marked objects that also ride along are left out here; turned in both loops, they would
        // end up at 60 degrees instead of 30.
        for (TCADBase* o : MarkierteObjekte)
            if (!WirdMitgenommen(mit, o))
                o->Transformieren(m);
        for (const TMitnahme& t : mit)
            t.Objekt->Transformieren(m);
        // Whole buildings are cut where they now stand, as after every other
        // move: the state the undo of a later step brings back. Marked
        // areas of a building are not: a cut would build it again from its
        // original areas.
        const bool nurGebaeude = std::all_of(MarkierteObjekte.begin(), MarkierteObjekte.end(), [](TCADBase* o) {
            // Only buildings directly below the project count; a TDach nested deeper is treated
            // like any other marked part.
            return dynamic_cast<TDach*>(o) && AktuellesProjekt->IndexOf(o) >= 0;
        });
        // all_of is true for an empty list, hence the second condition.
        if (nurGebaeude && !MarkierteObjekte.empty()) {
            std::vector<TCADBase*> bewegt = MarkierteObjekte;
            MitnahmenAnfuegen(bewegt, mit);
            NachBewegung(*this, bewegt);
        }
        NeuZeichnenClick();
    });
}

// --- scaling ---

void TMassen::SpeedButton55Click()
{
    PushMouseFunction(SpeedButton55, Methode(this, &TMassen::MouseProcSkalierenDown),
                      Methode(this, &TMassen::MouseProcSkalierenMove), KeinUp, {}, {}, 1, {}, false);
    if (WerkzeugOben(Methode(this, &TMassen::MouseProcSkalierenDown)))
        MarkierteOderBeenden(QStringLiteral("Du musst Objekte markieren, bevor Du diese skalieren kannst!"));
}

void TMassen::MouseProcSkalierenMove(int, int x, int y)
{
    PickObject(1, x, y, true);
    Aufforderung(QStringLiteral("Bezugspunkt wählen|Wähle den Punkt, von dem aus die markierten Objekte skaliert "
                                "werden sollen"));
}

void TMassen::MouseProcSkalierenDown(int button, int, int x, int y)
{
    // Unguarded: its errors reach the application's handler.
    if (button != mbLeft || !AktuellesProjekt)
        return;
    auto* zentrum = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, ZeichenRechteck(), x, y, TPickExtra{}));
    // Without a point under the mouse the tool simply waits for the next click.
    if (!zentrum)
        return;
    // Copied because the point may belong to a marked object and would move with it during the
    // scaling.
    const RPunkt z = zentrum->GetPosition();
    double fx = 1, fy = 1, fz = 1;
    TScaleForm form(this);
    // The factors start at 1, which means unchanged. Leaving the dialog without confirming ends
    // here, with no undo step and the tool still active.
    if (!form.Execute(fx, fy, fz))
        return;
    SaveForUndo(Translate(QStringLiteral("Markierte Objekte skalieren")));
    const std::vector<TMitnahme> mit = Mitnahmen(*AktuellesProjekt, MarkierteObjekte);
    // A dormer tilted with its house cannot be placed again the way it was
    // built: it goes rigidly with the point it keeps, taken before the scale.
    std::vector<std::optional<RPunkt>> anker(mit.size());
    for (size_t i = 0; i < mit.size(); ++i)
        if (auto* gaube = dynamic_cast<TGaube*>(mit[i].Objekt);
            gaube && mit[i].Traeger && !(gaube->StehtLotrecht() && mit[i].Traeger->StehtLotrecht())) {
            // Without the point the middle of its front.
            const TGaubenstand stand = GaubenstandVon(*gaube);
            // The anchors share their index with mit. If neither source gives a point the entry
            // stays empty, and the dormer takes the path for upright ones below.
            if (RPunkt p; GaubenAnker(*gaube, *mit[i].Traeger, p))
                anker[i] = p;
            else if (stand.Gueltig)
                anker[i] = CalcMitte(stand.A, stand.B);
        }
    // Companions are left out because they are to keep their size; the loop further down gives
    // them their new place.
    for (TCADBase* o : MarkierteObjekte)
        if (!WirdMitgenommen(mit, o))
            o->Skalieren(z, fx, fy, fz);
    // Dormers, windows and chimneys keep their size: they go to the scaled
    // place of their middle and are laid onto their scaled faces, a dormer's
    // windows as their dormer goes.
    for (size_t i = 0; i < mit.size(); ++i) {
        const TMitnahme& m = mit[i];
        auto* gaube = dynamic_cast<TGaube*>(m.Objekt);
        // What stands on a dormer that is itself taken along is handled with that dormer, so
        // moving it here as well would shift it twice.
        if (!gaube && m.Traeger && WirdMitgenommen(mit, m.Traeger))
            continue;
        RPunkt min, max;
        InitMinMax(min, max);
        m.Objekt->GetMinMax(min, max);
        const RPunkt mitte = CalcMitte(min, max);
        // The way a scaled point travels from the centre: a middle 4 m away moves 2 m further out
        // at a factor of 1.5 and not at all at 1.
        const double dx = (mitte.X - z.X) * (fx - 1), dy = (mitte.Y - z.Y) * (fy - 1);
        if (gaube) {
            const TGaubenstand vorher = GaubenstandVon(*gaube);
            if (const std::optional<RPunkt>& a = anker[i]) {
                // The anchor's height is scaled too, because this dormer is not placed on its roof
                // again.
                gaube->Verschieben((a->X - z.X) * (fx - 1), (a->Y - z.Y) * (fy - 1), (a->Z - z.Z) * (fz - 1));
            } else {
                // No height is needed here, as the placing that follows finds it on the scaled
                // roof.
                gaube->Verschieben(dx, dy, 0);
                gaube->PlatziereAnOrt();
            }
            // Gathers just this dormer's companions and passes them on as not rigid, whatever mit
            // says.
            std::vector<TMitnahme> folgen;
            for (const TMitnahme& f : mit)
                if (f.Traeger == gaube)
                    folgen.push_back({f.Objekt, f.Traeger, false});
            DerGaubeFolgen(folgen, *gaube, vorher);
        } else {
            m.Objekt->Verschieben(dx, dy, 0);
            if (auto* kamin = dynamic_cast<TKamin*>(m.Objekt))
                kamin->PlaceOnDach();
            else
                AufsDachLegen(*m.Objekt);
        }
    }
    // The cut-outs of the scaled faces are cut anew where they now stand.
    if (!mit.empty()) {
        std::vector<TCADBase*> bewegt;
        // The cut takes only whole buildings of the project; marked parts of a building are left
        // out.
        for (TCADBase* o : MarkierteObjekte)
            if (dynamic_cast<TDach*>(o) && AktuellesProjekt->IndexOf(o) >= 0)
                bewegt.push_back(o);
        MitnahmenAnfuegen(bewegt, mit);
        NachBewegung(*this, bewegt);
    }
    // One scaling ends the tool, unlike a cancelled dialog or a click beside a point.
    PopMouseFunction();
    NeuZeichnenClick();
}
