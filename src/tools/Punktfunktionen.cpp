// Help points and the point functions: tools that compute one construction
// point (a middle, an intersection, a projection, a point at a distance) and
// hand it to the tool below them on the stack.
#include "tools/Punktfunktionen.h"

#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"
#include "cad/DetailFaceFrame.h"
#include "cad/Flaeche.h"
#include "cad/Hilfsgeometrie.h"
#include "cad/Kante.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "project/Projekt.h"
#include "tools/ui/HilfspunktFormU.h"

#include <algorithm>
#include <cmath>

// --- geometry -------------------------------------------------------------------------------

bool IstSchnittpunktErreichbar(const RPunkt& p)
{
    // Rejects NaN and infinite coordinates as well as an X of 384,000,000 or more in either
    // direction, as lines that are almost parallel can give.
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z) && std::fabs(p.X) / 1000 < 384000;
}

// Tries the lines in space first and, if they miss each other there, their ground plans with Z set
// to 0. Lines (0,0,0)-(4,0,0) and (2,-1,3)-(2,1,3) pass at different heights, so the result is
// Grund with p = (2,0,0). A vertical edge shrinks to a point in the ground plan and gives Keiner
// there.
TKantenschnitt Kantenschnittpunkt(const RPunkt& a1, const RPunkt& a2, const RPunkt& b1, const RPunkt& b2, RPunkt& p)
{
    auto schnitt = [&p](const RPunkt& u1, const RPunkt& u2, const RPunkt& v1, const RPunkt& v2) {
        const RRaumgerade g1 = CalcGerade(u1, u2), g2 = CalcGerade(v1, v2);
        if (g1.Typ == gtWrong || g2.Typ == gtWrong)
            return false;
        RPunkt s;
        if (!IntersectGeraden(g1, g2, s) || !IstSchnittpunktErreichbar(s))
            return false;
        // Written only on success, so p keeps the caller's value when both attempts fail.
        p = s;
        return true;
    };
    if (schnitt(a1, a2, b1, b2))
        return TKantenschnitt::Raum;
    auto grund = [](RPunkt q) { return RPunkt{q.X, q.Y, 0}; };
    if (schnitt(grund(a1), grund(a2), grund(b1), grund(b2)))
        return TKantenschnitt::Grund;
    return TKantenschnitt::Keiner;
}

// Measured in screen pixels, so nearness is what the user sees and not the distance in space. At
// equal distance the end wins, because the comparison is strict.
bool AbstandVomAnfang(QPoint klick, QPoint anfang, QPoint ende)
{
    const double d1 = std::hypot(double(klick.x() - anfang.x()), double(klick.y() - anfang.y()));
    const double d2 = std::hypot(double(klick.x() - ende.x()), double(klick.y() - ende.y()));
    return d1 < d2;
}

// --- the tools --------------------------------------------------------------------------------

namespace {

// These tools act on the press; the release does nothing.
void KeinUp(int, int, int, int) {}

} // namespace

void TMassen::BuildPunktfunktionen()
{
    SpeedButton52 = WerkzeugKnopf(gbKonstruktion, "SpeedButton52", QStringLiteral("CRHP"),
                                  QStringLiteral("Hilfspunkt erzeugen"), QStringLiteral("+"));
    connect(SpeedButton52, &QToolButton::clicked, this, &TMassen::SpeedButton52Click);
    struct Knopf {
        // A reference to the window's button pointer: the loop below assigns through it, so each
        // new button lands in its own member.
        TSpeedButton*& feld;
        const char* name;
        const char* glyphe;
        const char* hint;
        const char* kurz;
        void (TMassen::*klick)();
    };
    const Knopf knoepfe[] = {
        {SpeedButton47, "SpeedButton47", "HPM2P", "Mitte 2 Punkte", "M2", &TMassen::SpeedButton47Click},
        {SpeedButton48, "SpeedButton48", "HPSF", "Strecke -> Fläche", "SF", &TMassen::SpeedButton48Click},
        {SpeedButton49, "SpeedButton49", "HPSS", "Kantenschnittpunkt", "X", &TMassen::SpeedButton49Click},
        {SpeedButton57, "SpeedButton57", "HPRSP3F", "Raumschnittpunkt von 3 Flächen", "3F", &TMassen::SpeedButton57Click},
        {SpeedButton58, "SpeedButton58", "PUNKTAUFKANTE", "Hilfspunkt auf Linie", "PL", &TMassen::SpeedButton58Click},
        {SpeedButton60, "SpeedButton60", "HPLM", "Punkt auf Linienmitte", "LM", &TMassen::SpeedButton60Click},
        {SpeedButton61, "SpeedButton61", "HPZ2P", "Punkt zwischen 2 Punkten", "ZP", &TMassen::SpeedButton61Click},
        {SpeedButton72, "SpeedButton72", "HPL", "Lot eines Punktes auf eine Kante", "LK", &TMassen::SpeedButton72Click},
        {SpeedButton83, "SpeedButton83", "", "Zirkelschlag", "ZS", &TMassen::SpeedButton83Click},
    };
    for (const Knopf& k : knoepfe) {
        // The glyph names are plain ASCII, the hints contain umlauts and have to be read as UTF-8.
        k.feld = WerkzeugKnopf(gbPunktfunktionen, k.name, QLatin1String(k.glyphe), QString::fromUtf8(k.hint),
                                QString::fromUtf8(k.kurz));
        connect(k.feld, &QToolButton::clicked, this, k.klick);
    }
    SpeedButton64 = WerkzeugKnopf(gbPunktfunktionen, "SpeedButton64", QStringLiteral("CRPINEBENE"),
                                  QStringLiteral("Punkt in Ebene projizieren"), QStringLiteral("PE"));
    SpeedButton65 = WerkzeugKnopf(gbPunktfunktionen, "SpeedButton65", QStringLiteral("CRPINEBENE"),
                                  QStringLiteral("Senkrechte Projektion eines Punktes in eine Fläche"),
                                  QStringLiteral("SE"));
    // Both buttons share one handler. The button is passed along because the handler chooses the
    // kind of projection by it.
    for (TSpeedButton* b : {SpeedButton64, SpeedButton65})
        connect(b, &QToolButton::clicked, this, [this, b] { SpeedButton64Click(b); });

    sb2DPunktMitte = WerkzeugKnopf(gb2DPunktfunktionen, "sb2DPunktMitte", QStringLiteral("HPM2P"),
                                   QStringLiteral("Mitte 2 Punkte"), QStringLiteral("M2"));
    connect(sb2DPunktMitte, &QToolButton::clicked, this, &TMassen::sb2DPunktMitteClick);
    sb2DPunktKantenschnittpunkt = WerkzeugKnopf(gb2DPunktfunktionen, "sb2DPunktKantenschnittpunkt",
                                                QStringLiteral("HPSS"), QStringLiteral("Kantenschnittpunkt"),
                                                QStringLiteral("X"));
    connect(sb2DPunktKantenschnittpunkt, &QToolButton::clicked, this, &TMassen::sb2DPunktKantenschnittpunktClick);
    SpeedButton46 = WerkzeugKnopf(gbPunktfunktionen, "SpeedButton46", QStringLiteral("CRHP"),
                                  QStringLiteral("Feste Koordinaten"), QStringLiteral("XYZ"));
    connect(SpeedButton46, &QToolButton::clicked, this, &TMassen::SpeedButton46Click);
    SpeedButton62 = WerkzeugKnopf(gbPunktfunktionen, "SpeedButton62", QStringLiteral("HPREL"),
                                  QStringLiteral("Punkt relativ"), QStringLiteral("+d"));
    connect(SpeedButton62, &QToolButton::clicked, this, &TMassen::SpeedButton62Click);
    sb2DPunktAbsolut = WerkzeugKnopf(gb2DPunktfunktionen, "sb2DPunktAbsolut", QStringLiteral("CRHP"),
                                     QStringLiteral("Feste Koordinaten"), QStringLiteral("XY"));
    connect(sb2DPunktAbsolut, &QToolButton::clicked, this, &TMassen::sb2DPunktAbsolutClick);
    sb2DPunktRelativ = WerkzeugKnopf(gb2DPunktfunktionen, "sb2DPunktRelativ", QStringLiteral("HPREL"),
                                     QStringLiteral("Punkt relativ"), QStringLiteral("+d"));
    connect(sb2DPunktRelativ, &QToolButton::clicked, this, &TMassen::sb2DPunktRelativClick);
    // In the 2D bar, yet the point between two points in space: it leaves the detail view.
    SpeedButton141 = WerkzeugKnopf(gb2DPunktfunktionen, "SpeedButton141", QStringLiteral("HPZ2P"),
                                   QStringLiteral("Punkt zwischen 2 Punkten"), QStringLiteral("ZP"));
    connect(SpeedButton141, &QToolButton::clicked, this, &TMassen::SpeedButton61Click);
    // Only tools whose press handler is registered here may start without leaving the detail view.
    // A new 2D point tool needs its handler in this list.
    for (auto down : {&TMassen::MouseProc2DHilfspunktDown, &TMassen::MouseProc2DMitteDown,
                      &TMassen::MouseProc2DKantenschnittpunktDown, &TMassen::MouseProc2DPunktAbsolutDown,
                      &TMassen::MouseProc2DPunktRelativDown})
        ErlaubeInDetailansicht(Methode(this, down).Id());
}

// Common press handler of the tools that take existing points. It looks for a point under the
// mouse and hands its position to SetMouseFunctionPunkt, so a clicked point reaches a tool's point
// handler in the same way as one computed by a point function. A click that hits no point does
// nothing.
void TMassen::PunktUnterMausLiefern(const char* routine, TCADBase* suche, int x, int y)
{
    if (!suche)
        return;
    // The routine's name goes along so that the guard can tell which tool it is running.
    WerkzeugSchutz(routine, [&] {
        if (auto* p = dynamic_cast<TPunkt*>(suche->FindAt(1, ZeichenRechteck(), x, y, TPickExtra{})))
            SetMouseFunctionPunkt(p->GetPosition());
    });
}

// Hands on a result that the tool has finished itself and then takes the tool off the stack,
// provided more than two functions were on it and the tool is still on top.
void TMassen::EigenenPunktLiefern(const TPunktProc& eigene, const RPunkt& p)
{
    // Count and top are read before the delivery, since the receiver may push or pop functions
    // itself.
    const bool beenden = FMouseFunctions.Count() > 2;
    const TMouseFunction* funktion = FMouseFunctions.GetTop();
    PunktWeiterreichen(eigene, p);
    // The order of the tests matters: funktion is followed only after GetTop has shown that it is
    // still on the stack. The last test makes sure that it is the tool which delivered.
    if (beenden && funktion && FMouseFunctions.GetTop() == funktion && funktion->PunktProc.Gleich(eigene))
        PopMouseFunction();
}

// --- help point ---

void TMassen::SpeedButton52Click()
{
    PushMouseFunction(SpeedButton52, Methode(this, &TMassen::MouseProcHilfspunktDown),
                      Methode(this, &TMassen::MouseProcHilfspunktMove), KeinUp, {},
                      Methode(this, &TMassen::HilfspunktErzeugenPunkt), 30, {}, false);
    const TMouseFunction* oben = FMouseFunctions.GetTop();
    // The point functions are open only while the help point tool is on top and can receive their
    // result; a press that ends the tool closes them again.
    gbPunktfunktionen->SetEnabled(oben && oben->MouseDown.Gleich(Methode(this, &TMassen::MouseProcHilfspunktDown)));
}

void TMassen::MouseProcHilfspunktMove(int, int x, int y)
{
    PickObject(1, x, y, true);
    Aufforderung(QStringLiteral("Punkt oder Punktfunktion wählen|Wähle einen Punkt oder eine Punktfunktion, mit "
                                       "welcher der Hilfspunkt erstellt werden soll."));
}

void TMassen::MouseProcHilfspunktDown(int, int, int x, int y)
{
    PunktUnterMausLiefern("MouseProcHilfspunktDown", AktuellesProjekt, x, y);
}

void TMassen::HilfspunktErzeugenPunkt(QObject*)
{
    // Tested before SaveForUndo, so a call that can change nothing leaves no undo step.
    if (!AktuellesProjekt || !AktuellesProjekt->Hilfspunkte)
        return;
    SaveForUndo(Translate(QStringLiteral("Hilfspunkt erzeugen")));
    auto* punkt = new THilfsPunkt();
    // FKonstruktionspunkt holds the delivered point, whether it was clicked, typed or computed.
    punkt->SetPosition(FKonstruktionspunkt);
    AktuellesProjekt->Hilfspunkte->Add(punkt);
    AktuellesProjekt->Refresh();
    SetupInspektor();
    Redraw(this, false);
}

// --- the detail view's help point ---

void TMassen::MouseProc2DHilfspunktMove(int, int x, int y)
{
    PickObject(1, x, y, true);
    Aufforderung(QStringLiteral("Punkt oder Punktfunktion wählen|Wähle einen Punkt oder eine Punktfunktion, mit "
                                       "welcher der Hilfspunkt erstellt werden soll."));
}

void TMassen::MouseProc2DHilfspunktDown(int, int, int x, int y)
{
    PunktUnterMausLiefern("MouseProc2DHilfspunktDown", GetDetailObjekt(), x, y);
}

void TMassen::HilfspunktSetzenPunkt(QObject*)
{
    auto* flaeche = dynamic_cast<TFlaeche*>(GetDetailObjekt());
    if (!flaeche)
        return;
    SaveForUndo(Translate(QStringLiteral("Hilfspunkt setzen")));
    auto* punkt = new THilfsPunkt();
    // The point was given in the face's flat frame.
    punkt->SetPosition(DetailFaceFrame(*flaeche).ZuModell(FKonstruktionspunkt));
    // The face's list of help objects is created with its first entry, so elsewhere it may be
    // null.
    if (!flaeche->Hilfsobjekte)
        flaeche->Hilfsobjekte = std::make_unique<TCADBase>();
    flaeche->Hilfsobjekte->Add(punkt);
    NeuZeichnenClick();
}

// --- middle of two points ---

void TMassen::SpeedButton47Click()
{
    PushMouseFunction(SpeedButton47, Methode(this, &TMassen::MouseProcMitte2PunkteDown),
                      Methode(this, &TMassen::Mitte2PunkteMove), KeinUp, {}, Methode(this, &TMassen::Mitte2PunktePunkt),
                      6, {Feld(&TMassen::FHilfsPunkt1)}, true);
    // Reset after the push, which gets the field in its list; resetting it earlier would lose the
    // value of an outer tool that uses the same field. The other tools here keep the same order.
    FHilfsPunkt1.reset();
}

void TMassen::sb2DPunktMitteClick()
{
    // Two functions go onto the stack: first the receiver that sets the help point on the face,
    // then the middle tool, whose result goes to the one below. Without the first push the middle
    // would have no receiver here. The 2D intersection and the 2D relative point are built in the
    // same way.
    PushMouseFunction(sb2DPunktMitte, Methode(this, &TMassen::MouseProc2DHilfspunktDown),
                      Methode(this, &TMassen::MouseProc2DHilfspunktMove), KeinUp, {},
                      Methode(this, &TMassen::HilfspunktSetzenPunkt), 30, {}, true);
    PushMouseFunction(sb2DPunktMitte, Methode(this, &TMassen::MouseProc2DMitteDown),
                      Methode(this, &TMassen::Mitte2PunkteMove), KeinUp, {}, Methode(this, &TMassen::Mitte2PunktePunkt),
                      6, {Feld(&TMassen::FHilfsPunkt1)}, true);
    FHilfsPunkt1.reset();
}

void TMassen::Mitte2PunkteMove(int, int x, int y)
{
    PickObject(1, x, y, true);
    Aufforderung(FHilfsPunkt1 ? QStringLiteral("Zweiten Punkt wählen") : QStringLiteral("Ersten Punkt wählen"));
}

void TMassen::MouseProcMitte2PunkteDown(int, int, int x, int y)
{
    PunktUnterMausLiefern("MouseProcMitte2PunkteDown", AktuellesProjekt, x, y);
}

void TMassen::MouseProc2DMitteDown(int, int, int x, int y)
{
    PunktUnterMausLiefern("MouseProc2DMitteDown", GetDetailObjekt(), x, y);
}

void TMassen::Mitte2PunktePunkt(QObject*)
{
    // Called once per point: the first call stores it, the second computes. From (0,0,0) and
    // (4,2,6) comes the middle (2,1,3).
    if (!FHilfsPunkt1) {
        FHilfsPunkt1 = FKonstruktionspunkt;
        return;
    }
    const RPunkt mitte = CalcMitte(*FHilfsPunkt1, FKonstruktionspunkt);
    // Cleared before handing on, so the next point that arrives starts a new pair.
    FHilfsPunkt1.reset();
    PunktWeiterreichen(Methode(this, &TMassen::Mitte2PunktePunkt), mitte);
}

// --- line to face ---

void TMassen::SpeedButton48Click()
{
    PushMouseFunction(SpeedButton48, Methode(this, &TMassen::MouseProcStreckeFlaecheDown),
                      Methode(this, &TMassen::StreckeFlaecheMove), KeinUp, {}, {}, 7,
                      {Feld(&TWerkzeugFelder::Strecke), Feld(&TWerkzeugFelder::Zielflaeche)}, true);
    Werkzeug.Strecke = nullptr;
    Werkzeug.Zielflaeche = nullptr;
}

void TMassen::StreckeFlaecheMove(int, int x, int y)
{
    if (!Werkzeug.Strecke) {
        PickObject(5, x, y, true);
        Aufforderung(QStringLiteral("Strecke wählen|Bitte wähle die Strecke ..."));
    } else {
        PickObject(8, x, y, true);
        Aufforderung(QStringLiteral("Fläche wählen|Bitte wähle die Fläche ..."));
    }
}

// The first click stores the line, the second takes the face and computes the intersection. A
// click that hits nothing suitable leaves the state as it is, so the user can simply try again.
void TMassen::MouseProcStreckeFlaecheDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcStreckeFlaecheDown", [&] {
        const QRect rect = ZeichenRechteck();
        if (!Werkzeug.Strecke) {
            RPunkt a, b;
            TCADBase* t = AktuellesProjekt->FindAt(5, rect, x, y, TPickExtra{});
            if (Linienenden(t, a, b))
                Werkzeug.Strecke = t;
            return;
        }
        auto* flaeche = dynamic_cast<TFlaeche*>(AktuellesProjekt->FindAt(8, rect, x, y, TPickExtra{}));
        if (!flaeche)
            return;
        RPunkt a, b;
        const bool enden = Linienenden(Werkzeug.Strecke, a, b);
        // Cleared before the calculation: whether it succeeds or ends in the message, the next
        // click chooses a new line.
        Werkzeug.Strecke = nullptr;
        Werkzeug.Zielflaeche = nullptr;
        if (!enden || !PunkteVerschieden(a, b))
            return;
        REbene ebene;
        flaeche->GetEbene(ebene);
        RPunkt p;
        // The picked line only gives the direction: the intersection may lie beyond its ends. A
        // line from (0,0,0) to (0,0,2) meets a face at Z = 5 in (0,0,5). A point too far away is
        // reported like a parallel line.
        if (IntersectGeradeEbene(CalcGerade(a, b), ebene, p) && IstSchnittpunktErreichbar(p))
            PunktfunktionLiefert(p);
        else
            JournalMessageDlg(Translate(QStringLiteral(
                                  "Die angewählte Strecke und Fläche sind parallel und können keinen Schnittpunkt haben!")),
                              TMsgDlgType::mtError, mbCancel);
    });
}

// --- edge intersection ---

void TMassen::SpeedButton49Click()
{
    PushMouseFunction(SpeedButton49, Methode(this, &TMassen::MouseProcKantenschnittpunktDown),
                      Methode(this, &TMassen::KantenschnittpunktMove), KeinUp, {}, {}, 8,
                      {Feld(&TWerkzeugFelder::Kante1), Feld(&TWerkzeugFelder::Kante2)}, true);
    Werkzeug.Kante1 = nullptr;
    Werkzeug.Kante2 = nullptr;
}

void TMassen::sb2DPunktKantenschnittpunktClick()
{
    PushMouseFunction(sb2DPunktKantenschnittpunkt, Methode(this, &TMassen::MouseProc2DHilfspunktDown),
                      Methode(this, &TMassen::MouseProc2DHilfspunktMove), KeinUp, {},
                      Methode(this, &TMassen::HilfspunktSetzenPunkt), 30, {}, true);
    PushMouseFunction(sb2DPunktKantenschnittpunkt, Methode(this, &TMassen::MouseProc2DKantenschnittpunktDown),
                      Methode(this, &TMassen::KantenschnittpunktMove), KeinUp, {}, {}, 8,
                      {Feld(&TWerkzeugFelder::Kante1), Feld(&TWerkzeugFelder::Kante2)}, true);
    Werkzeug.Kante1 = nullptr;
    Werkzeug.Kante2 = nullptr;
}

void TMassen::KantenschnittpunktMove(int, int x, int y)
{
    PickObject(5, x, y, true);
    Aufforderung(Werkzeug.Kante1 ? QStringLiteral("zweite Kante wählen|Bitte wähle die zweite Kante ...")
                                        : QStringLiteral("Erste Kante wählen|Bitte wähle die erste Kante ..."));
}

// Shared end of the 3D and the 2D intersection tool. Each passes the stored ends of the first edge
// and those of the second; the result goes to the tool below.
void TMassen::KantenschnittLiefern(const RPunkt& a1, const RPunkt& a2, const RPunkt& b1, const RPunkt& b2)
{
    // Reset before any of the returns, so after an edge without length or a missing intersection
    // the next click chooses a first edge again.
    Werkzeug.Kante1 = nullptr;
    Werkzeug.Kante2 = nullptr;
    if (!PunkteVerschieden(a1, a2) || !PunkteVerschieden(b1, b2))
        return;
    RPunkt p;
    const TKantenschnitt art = Kantenschnittpunkt(a1, a2, b1, b2, p);
    if (art == TKantenschnitt::Keiner) {
        JournalMessageDlg(Translate(QStringLiteral("Die angewählten Kanten schneiden sich weder im Raum noch im Grund!")),
                          TMsgDlgType::mtInformation, mbCancel);
        return;
    }
    if (art == TKantenschnitt::Grund) {
        // The ground-plan result shows on the button, which is raised.
        if (SpeedButton49)
            SpeedButton49->setDown(false);
    }
    // A ground-plan result is delivered as well, with Z = 0.
    PunktfunktionLiefert(p);
}

void TMassen::MouseProcKantenschnittpunktDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcKantenschnittpunktDown", [&] {
        RPunkt a, b;
        TCADBase* t = AktuellesProjekt->FindAt(5, ZeichenRechteck(), x, y, TPickExtra{});
        if (!Linienenden(t, a, b))
            return;
        if (!Werkzeug.Kante1) {
            Werkzeug.Kante1 = t;
            // The ends are copied at the first click and the second one works with the copies.
            // Kante1 itself only shows that a first edge has been chosen.
            FKante1Enden = {a, b};
            return;
        }
        KantenschnittLiefern(FKante1Enden[0], FKante1Enden[1], a, b);
    });
}

void TMassen::MouseProc2DKantenschnittpunktDown(int, int, int x, int y)
{
    TCADBase* detail = GetDetailObjekt();
    if (!detail)
        return;
    // Same course as in the 3D tool, but searched in the detail object alone; the click position
    // is passed on to Linienenden as well.
    WerkzeugSchutz("MouseProc2DKantenschnittpunktDown", [&] {
        RPunkt a, b;
        TCADBase* t = detail->FindAt(5, ZeichenRechteck(), x, y, TPickExtra{});
        if (!Linienenden(t, a, b, true, QPoint(x, y)))
            return;
        if (!Werkzeug.Kante1) {
            Werkzeug.Kante1 = t;
            FKante1Enden = {a, b};
            return;
        }
        KantenschnittLiefern(FKante1Enden[0], FKante1Enden[1], a, b);
    });
}

// --- common point of three faces ---

void TMassen::SpeedButton57Click()
{
    PushMouseFunction(SpeedButton57, Methode(this, &TMassen::MouseProcSchnittpunkt3FlaechenDown),
                      Methode(this, &TMassen::Schnittpunkt3FlaechenMove), KeinUp, {}, {}, 14,
                      {Feld(&TWerkzeugFelder::Flaeche1), Feld(&TWerkzeugFelder::Flaeche2),
                       Feld(&TWerkzeugFelder::Flaeche3)},
                      true);
    Werkzeug.Flaeche1 = Werkzeug.Flaeche2 = Werkzeug.Flaeche3 = nullptr;
}

void TMassen::Schnittpunkt3FlaechenMove(int, int x, int y)
{
    PickObject(8, x, y, true);
    Aufforderung(!Werkzeug.Flaeche1   ? QStringLiteral("Erste Fläche|Bitte klicke die erste der drei Flächen an")
                        : !Werkzeug.Flaeche2 ? QStringLiteral("Zweite Fläche|Bitte klicke die zweite der drei Flächen an")
                                             : QStringLiteral("Dritte Fläche|Bitte klicke die dritte Fläche an"));
}

// Collects three faces, one per click, and computes their common point at the third.
void TMassen::MouseProcSchnittpunkt3FlaechenDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcSchnittpunkt3FlaechenDown", [&] {
        auto* f = dynamic_cast<TFlaeche*>(AktuellesProjekt->FindAt(8, ZeichenRechteck(), x, y, TPickExtra{}));
        if (!f)
            return;
        // A reference to the first free place. When all three are taken it is the third: if the
        // faces have no common point, the first two stay and the next click replaces the third.
        TCADBase*& ziel = !Werkzeug.Flaeche1 ? Werkzeug.Flaeche1 : !Werkzeug.Flaeche2 ? Werkzeug.Flaeche2 : Werkzeug.Flaeche3;
        ziel = f;
        if (!Werkzeug.Flaeche3)
            return;
        REbene e[3];
        TCADBase* flaechen[3] = {Werkzeug.Flaeche1, Werkzeug.Flaeche2, Werkzeug.Flaeche3};
        // The static cast holds because this handler stores nothing but TFlaeche pointers in the
        // three places.
        for (int i = 0; i < 3; ++i)
            static_cast<TFlaeche*>(flaechen[i])->GetEbene(e[i]);
        RRaumgerade a, b, c;
        RPunkt p, q;
        // The planes are cut in pairs into three lines, and the first line must meet both others
        // in the same point. For the planes X = 0, Y = 0 and Z = 0 the lines are the axes, and p
        // and q are both the origin. Planes that meet in parallel lines, or two parallel planes,
        // end here without a message.
        if (!IntersectEbenen(e[0], e[1], a) || !IntersectEbenen(e[0], e[2], b) || !IntersectEbenen(e[1], e[2], c)
            || !IntersectGeraden(a, b, p) || !IntersectGeraden(a, c, q) || !IsSamePunkt(p, q))
            return;
        Werkzeug.Flaeche1 = Werkzeug.Flaeche2 = Werkzeug.Flaeche3 = nullptr;
        PunktfunktionLiefert(p);
    });
}

// --- point on a line at a distance ---

void TMassen::SpeedButton58Click()
{
    // One click and one input complete this tool, so it borrows no fields and keeps no state.
    PushMouseFunction(SpeedButton58, Methode(this, &TMassen::MouseProcPunktAufLinieDown),
                      Methode(this, &TMassen::PunktAufLinieMove), KeinUp, {}, {}, 15, {}, true);
}

void TMassen::PunktAufLinieMove(int, int x, int y)
{
    PickObject(5, x, y, true);
    Aufforderung(QStringLiteral("Bitte Kante in der Nähe des Bezugspunktes wählen"));
}

void TMassen::MouseProcPunktAufLinieDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcPunktAufLinieDown", [&] {
        const QRect rect = ZeichenRechteck();
        RPunkt a, b;
        if (!Linienenden(AktuellesProjekt->FindAt(5, rect, x, y, TPickExtra{}), a, b))
            return;
        TPunkt anfang(a, true), ende(b, true);
        // Both ends are projected onto the screen and the one nearer to the click becomes the
        // reference point. The distance is measured from it towards the other end: on a line from
        // (0,0,0) to (10,0,0), clicked near its far end, an input of 3 gives (7,0,0).
        const bool vomAnfang = AbstandVomAnfang(QPoint(x, y), anfang.ToScreen(rect), ende.ToScreen(rect));
        const RPunkt von = vomAnfang ? a : b, nach = vomAnfang ? b : a;
        if (!PunkteVerschieden(von, nach))
            return;
        // An unchanged 0 gives the reference end itself.
        QString text = QStringLiteral("0");
        if (!JournalInputQuery(Translate(QStringLiteral("Abstand vom Punkt")),
                               Translate(QStringLiteral("Bitte gib den gewünschten Abstand ein")), text))
            return;
        PunktfunktionLiefert(CalcPunktAufStrecke(von, nach, StrToFloatAny(text)));
    });
}

// --- point between two points ---

void TMassen::SpeedButton61Click()
{
    PushMouseFunction(SpeedButton61, Methode(this, &TMassen::MouseProcPunktZwischenPunktenDown),
                      Methode(this, &TMassen::PunktZwischenPunktenMove), KeinUp, {}, {}, 21,
                      {Feld(&TWerkzeugFelder::ErsterPunkt), Feld(&TWerkzeugFelder::ZweiterPunkt)}, true);
    Werkzeug.ErsterPunkt = Werkzeug.ZweiterPunkt = nullptr;
}

void TMassen::PunktZwischenPunktenMove(int, int x, int y)
{
    PickObject(1, x, y, true);
    Aufforderung(Werkzeug.ErsterPunkt ? QStringLiteral("Zweiten Punkt wählen") : QStringLiteral("Ersten Punkt wählen"));
}

void TMassen::MouseProcPunktZwischenPunktenDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcPunktZwischenPunktenDown", [&] {
        // The first click stores a point, the second asks for the distance. The stored object
        // itself is kept, and its position is read only at the second click.
        auto* q = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, ZeichenRechteck(), x, y, TPickExtra{}));
        if (!q)
            return;
        auto* erster = dynamic_cast<TPunkt*>(Werkzeug.ErsterPunkt);
        if (!erster) {
            Werkzeug.ErsterPunkt = q;
            return;
        }
        const RPunkt a = erster->GetPosition(), b = q->GetPosition();
        // Clicking the same place twice gives no direction; the first point stays chosen.
        if (!PunkteVerschieden(a, b))
            return;
        // Proposes the middle: for two points 8 apart the field starts with 4, to three decimals.
        QString text = Format(QStringLiteral("%.3f"), {CalcAbstand(a, b) / 2});
        if (!JournalInputQuery(Translate(QStringLiteral("Abstand von Punkt1 eingeben")),
                               Translate(QStringLiteral("Bitte gib den gewünschten Abstand von Punkt 1 an.")), text))
            return;
        // Cleared only after the input was confirmed. On cancel the first point stays, and the
        // next click chooses another second one.
        Werkzeug.ErsterPunkt = nullptr;
        PunktfunktionLiefert(CalcPunktAufStrecke(a, b, StrToFloatAny(text)));
    });
}

// --- projection of a point into a face ---

void TMassen::SpeedButton64Click(QObject* sender)
{
    // 2 projects along the vertical, 1 leaves the projection to the face's ProjiziereAufEbene.
    // Both kinds share the handlers below, which read this value at the second click.
    FProjektionsart = sender == SpeedButton65 ? 2 : 1;
    PushMouseFunction(qobject_cast<QAbstractButton*>(sender), Methode(this, &TMassen::MouseProcLotAufEbeneDown),
                      Methode(this, &TMassen::LotAufEbeneMove), {}, {}, {}, 32,
                      {Feld(&TWerkzeugFelder::ErsterPunkt), Feld(&TWerkzeugFelder::Zielflaeche)}, true);
    Werkzeug.ErsterPunkt = Werkzeug.Zielflaeche = nullptr;
}

void TMassen::LotAufEbeneMove(int, int x, int y)
{
    PickObject(Werkzeug.ErsterPunkt ? 8 : 1, x, y, true);
    Aufforderung(Werkzeug.ErsterPunkt ? QStringLiteral("Bitte Fläche wählen") : QStringLiteral("Bitte Punkt wählen"));
}

void TMassen::MouseProcLotAufEbeneDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcLotAufEbeneDown", [&] {
        const QRect rect = ZeichenRechteck();
        auto* punkt = dynamic_cast<TPunkt*>(Werkzeug.ErsterPunkt);
        // The point comes first, then the face. A click that misses a point stores null, so the
        // tool goes on waiting for one.
        if (!punkt) {
            Werkzeug.ErsterPunkt = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, rect, x, y, TPickExtra{}));
            return;
        }
        auto* flaeche = dynamic_cast<TFlaeche*>(AktuellesProjekt->FindAt(8, rect, x, y, TPickExtra{}));
        if (!flaeche)
            return;
        const RPunkt p = punkt->GetPosition();
        // Cleared before the projection: if that fails, the user starts again with a point, not
        // just with another face.
        Werkzeug.ErsterPunkt = nullptr;
        RPunkt ziel;
        if (FProjektionsart == 2) {
            REbene ebene;
            flaeche->GetEbene(ebene);
            // The point one unit higher serves only to give the line its vertical direction. For
            // the plane Z = X and p = (3,1,10) the result is (3,1,3). A vertical face has no such
            // intersection and leads to the message.
            if (!IntersectGeradeEbene(CalcGerade(p, {p.X, p.Y, p.Z + 1}), ebene, ziel)) {
                JournalMessageDlg(
                    Translate(QStringLiteral("Es gibt keine senkrechte Verbindung dieses Punktes zu der angegebenen Fläche")),
                    TMsgDlgType::mtInformation, mbOK);
                return;
            }
        } else if (!flaeche->ProjiziereAufEbene(ziel, p)) {
            return;
        }
        PunktfunktionLiefert(ziel);
    });
}

// --- middle of a line ---

void TMassen::SpeedButton60Click()
{
    // Needs a single click on a line, so there is nothing to borrow or to reset.
    PushMouseFunction(SpeedButton60, Methode(this, &TMassen::MouseProcLinienmitteDown),
                      Methode(this, &TMassen::LinienmitteMove), KeinUp, {}, {}, 16, {}, true);
}

void TMassen::LinienmitteMove(int, int x, int y)
{
    PickObject(5, x, y, true);
    Aufforderung(QStringLiteral("Linie wählen|Bitte wähle die Kante oder Hilfslinie, deren Mitte Du brauchst."));
}

void TMassen::MouseProcLinienmitteDown(int, int, int x, int y)
{
    if (!AktuellesProjekt)
        return;
    WerkzeugSchutz("MouseProcLinienmitteDown", [&] {
        RPunkt a, b;
        if (Linienenden(AktuellesProjekt->FindAt(5, ZeichenRechteck(), x, y, TPickExtra{}), a, b))
            PunktfunktionLiefert(CalcMitte(a, b));
    });
}

// --- perpendicular of a point on an edge ---

void TMassen::SpeedButton72Click()
{
    // The edge and the point are both borrowed, but the press handler works with the point alone:
    // it waits for a point while ErsterPunkt is null and for an edge afterwards.
    PushMouseFunction(SpeedButton72, Methode(this, &TMassen::MouseProcLotAufKanteDown),
                      Methode(this, &TMassen::LotAufKanteMove), KeinUp, {}, {}, 28,
                      {Feld(&TWerkzeugFelder::Strecke), Feld(&TWerkzeugFelder::ErsterPunkt)}, true);
    Werkzeug.Strecke = Werkzeug.ErsterPunkt = nullptr;
}

void TMassen::LotAufKanteMove(int, int x, int y)
{
    PickObject(Werkzeug.ErsterPunkt ? 5 : 1, x, y, true);
    Aufforderung(Werkzeug.ErsterPunkt ? QStringLiteral("Bitte Kante wählen") : QStringLiteral("Bitte Punkt wählen"));
}

void TMassen::MouseProcLotAufKanteDown(int, int, int x, int y)
{
    // Unguarded: its errors reach the application's handler.
    if (!AktuellesProjekt)
        return;
    const QRect rect = ZeichenRechteck();
    auto* punkt = dynamic_cast<TPunkt*>(Werkzeug.ErsterPunkt);
    if (!punkt) {
        Werkzeug.ErsterPunkt = dynamic_cast<TPunkt*>(AktuellesProjekt->FindAt(1, rect, x, y, TPickExtra{}));
        return;
    }
    TCADBase* t = AktuellesProjekt->FindAt(5, rect, x, y, TPickExtra{});
    RPunkt a, b;
    // Only edges and help lines are accepted. Any other hit, or none, keeps the chosen point, so
    // the next click can try another edge.
    if (!(dynamic_cast<TKante*>(t) || dynamic_cast<THilfslinie*>(t)) || !Linienenden(t, a, b))
        return;
    const RPunkt p = punkt->GetPosition();
    Werkzeug.ErsterPunkt = nullptr;
    if (!PunkteVerschieden(a, b))
        return;
    // The foot of the perpendicular: for p = (3,4,0) and the edge (0,0,0)-(10,0,0) it is (3,0,0).
    PunktfunktionLiefert(CalcLotfusspunkt(p, a, b));
}

// --- circle intersection ---

void TMassen::SpeedButton83Click()
{
    PushMouseFunction(SpeedButton83, Methode(this, &TMassen::MouseProcZirkelschlagDown),
                      Methode(this, &TMassen::ZirkelschlagMove), KeinUp, {}, Methode(this, &TMassen::ZirkelschlagPunkt), 0,
                      {Feld(&TMassen::FHilfsPunkt1), Feld(&TMassen::FHilfsPunkt2)}, true);
    FHilfsPunkt1.reset();
    FHilfsPunkt2.reset();
}

void TMassen::ZirkelschlagMove(int, int x, int y)
{
    PickObject(1, x, y, true);
    Aufforderung(FHilfsPunkt1 ? QStringLiteral("Bitte zweiten Punkt wählen") : QStringLiteral("Bitte ersten Punkt wählen"));
}

void TMassen::MouseProcZirkelschlagDown(int, int, int x, int y)
{
    PunktUnterMausLiefern("MouseProcZirkelschlagDown", AktuellesProjekt, x, y);
}

// Takes two centres, asks for two radii and sets the circles' intersections as help points. There
// can be two results, so they go straight into the project and not to a tool below.
void TMassen::ZirkelschlagPunkt(QObject*)
{
    // The construction runs in the ground plan; heights of the chosen points are dropped.
    const RPunkt k{FKonstruktionspunkt.X, FKonstruktionspunkt.Y, 0};
    if (!FHilfsPunkt1) {
        FHilfsPunkt1 = k;
        return;
    }
    // A second centre on the first is ignored. This also keeps d above zero for the division
    // further down.
    if (!PunkteVerschieden(*FHilfsPunkt1, k, true))
        return;
    FHilfsPunkt2 = k;
    const RPunkt m1 = *FHilfsPunkt1, m2 = k;
    const double d = CalcAbstand(m1, m2);
    // Both radii start at half the distance, with which the circles just touch.
    QString t1 = FloatToStr(d * 0.5), t2 = t1;
    // If the first input is cancelled, the second is not asked for.
    if (!JournalInputQuery(Translate(QStringLiteral("Radius um den ersten Punkt")),
                           Translate(QStringLiteral("Bitte Radius um den ersten Punkt angeben")), t1)
        || !JournalInputQuery(Translate(QStringLiteral("Radius um den zweiten Punkt")),
                              Translate(QStringLiteral("Bitte Radius um den zweiten Punkt angeben")), t2)) {
        // The next click chooses a new second point.
        FHilfsPunkt2.reset();
        return;
    }
    const double r1 = StrToFloatAny(t1), r2 = StrToFloatAny(t2);
    // Cleared before the test, so after radii that do not fit the user chooses both centres anew.
    FHilfsPunkt1.reset();
    FHilfsPunkt2.reset();
    // The circles meet when none of d, r1 and r2 is longer than the other two together. With d =
    // 5, r1 = 3 and r2 = 4 that holds: 5 <= 7, 4 <= 8 and 3 <= 9. A first radius of zero or less
    // is refused because the cosine divides by it.
    if (!(d <= r1 + r2 && r2 <= d + r1 && r1 <= d + r2) || r1 <= 0 || !AktuellesProjekt || !AktuellesProjekt->Hilfspunkte) {
        JournalMessageDlg(Translate(QStringLiteral("Die angegebenen Kreise schneiden sich nicht!")),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }
    SaveForUndo(Translate(QStringLiteral("Zirkelschlag")));
    // Law of cosines for the angle at the first centre: (25 + 9 - 16) / 30 = 0.6, about 53.13
    // degrees. For touching circles rounding can push the value slightly past 1 or -1, where acos
    // would give NaN; hence the clamp.
    const double cosinus = std::clamp((d * d + r1 * r1 - r2 * r2) / (2 * r1 * d), -1.0, 1.0);
    const double winkel = std::acos(cosinus) * 180 / M_PI;
    auto* h1 = new THilfsPunkt();
    // Both points start on the line between the centres at distance r1 and are then turned about
    // the first centre, one each way. With centres (0,0) and (5,0) they start at (3,0) and end at
    // (1.8, 2.4) and (1.8, -2.4).
    h1->SetPosition(CalcPunktAufStrecke(m1, m2, r1));
    auto* h2 = new THilfsPunkt();
    h2->SetPosition(h1->GetPosition());
    h1->DrehenGrad(m1, 0, 0, winkel);
    h2->DrehenGrad(m1, 0, 0, -winkel);
    AktuellesProjekt->Hilfspunkte->Add(h1);
    // Touching circles have one common point: d = 5 with both radii 2.5 gives the cosine 1 and the
    // angle 0. The second point then coincides with the first and is deleted here, as no list has
    // taken it yet.
    if (h2->SameAs(h1))
        delete h2;
    else
        AktuellesProjekt->Hilfspunkte->Add(h2);
    AktuellesProjekt->Refresh();
    SetupInspektor();
    Redraw(this, false);
}

// --- fixed coordinates and a point relative to a point ---

void TMassen::SpeedButton46Click()
{
    // No tool of its own: each OK hands the typed point to the running tool.
    SpeedButton46->setDown(true);
    THilfspunktForm1 form(this);
    // The form comes back after each OK, so several points can be entered in a row; the loop ends
    // when Ausfuehren returns false.
    while (form.Ausfuehren())
        SetMouseFunctionPunkt(form.Eingabe());
    SpeedButton46->setDown(false);
}

void TMassen::sb2DPunktAbsolutClick()
{
    // Unlike the 3D button, this one brings its own receiver: the point handler places each typed
    // point on the detail face.
    PushMouseFunction(sb2DPunktAbsolut, Methode(this, &TMassen::MouseProc2DPunktAbsolutDown),
                      Methode(this, &TMassen::MouseProc2DHilfspunktMove), KeinUp, {},
                      Methode(this, &TMassen::HilfspunktSetzenPunkt), 30, {}, true);
    // If the push did not leave this tool on top, no form may open, and the pop at the end would
    // hit a different function.
    if (!WerkzeugOben(Methode(this, &TMassen::MouseProc2DPunktAbsolutDown)))
        return;
    sb2DPunktAbsolut->setDown(true);
    {
        // The inner block ends the form's life before the button is raised and the tool leaves the
        // stack.
        THilfspunktForm2D form(this);
        while (form.Ausfuehren())
            SetMouseFunctionPunkt(form.Eingabe());
    }
    sb2DPunktAbsolut->setDown(false);
    PopMouseFunction();
}

void TMassen::MouseProc2DPunktAbsolutDown(int, int, int x, int y)
{
    PunktUnterMausLiefern("MouseProc2DPunktAbsolutDown", GetDetailObjekt(), x, y);
}

void TMassen::SpeedButton62Click()
{
    PushMouseFunction(SpeedButton62, Methode(this, &TMassen::MouseProcPunktRelativDown),
                      Methode(this, &TMassen::PunktRelativMove), KeinUp, {}, Methode(this, &TMassen::PunktRelativPunkt),
                      18, {}, true);
}

void TMassen::PunktRelativMove(int, int x, int y)
{
    PickObject(1, x, y, true);
    Aufforderung(
        QStringLiteral("Punkt wählen|Bitte wähle den Punkt, zu dem ein relativer Punkt erzeugt werden soll."));
}

void TMassen::MouseProcPunktRelativDown(int, int, int x, int y)
{
    PunktUnterMausLiefern("MouseProcPunktRelativDown", AktuellesProjekt, x, y);
}

void TMassen::PunktRelativPunkt(QObject*)
{
    // Copied, because delivering the result can change FKonstruktionspunkt.
    const RPunkt basis = FKonstruktionspunkt;
    THilfspunktform2 form(this);
    form.SetBasis(basis);
    // On cancel the tool stays active and waits for another base point.
    if (!form.Ausfuehren())
        return;
    const RPunkt d = form.Eingabe();
    // The input is an offset, not a position: base (1,2,3) with offset (0.5,0,-1) gives (1.5,2,2).
    EigenenPunktLiefern(Methode(this, &TMassen::PunktRelativPunkt), {basis.X + d.X, basis.Y + d.Y, basis.Z + d.Z});
}

void TMassen::sb2DPunktRelativClick()
{
    PushMouseFunction(sb2DPunktRelativ, Methode(this, &TMassen::MouseProc2DHilfspunktDown),
                      Methode(this, &TMassen::MouseProc2DHilfspunktMove), KeinUp, {},
                      Methode(this, &TMassen::HilfspunktSetzenPunkt), 30, {}, true);
    PushMouseFunction(sb2DPunktRelativ, Methode(this, &TMassen::MouseProc2DPunktRelativDown),
                      Methode(this, &TMassen::Punkt2DRelativMove), KeinUp, {},
                      Methode(this, &TMassen::Punkt2DRelativPunkt), 18, {}, true);
}

void TMassen::Punkt2DRelativMove(int shift, int x, int y)
{
    // Called first for its picking; it also sets its own prompt, which the call below then
    // replaces with the one for this tool.
    MouseProc2DHilfspunktMove(shift, x, y);
    Aufforderung(
        QStringLiteral("Punkt wählen|Bitte wähle den Punkt, zu dem ein relativer Punkt erzeugt werden soll."));
}

void TMassen::MouseProc2DPunktRelativDown(int, int, int x, int y)
{
    PunktUnterMausLiefern("MouseProc2DPunktRelativDown", GetDetailObjekt(), x, y);
}

void TMassen::Punkt2DRelativPunkt(QObject*)
{
    // The base lies in the face's flat frame; so does the offset.
    const RPunkt basis = FKonstruktionspunkt;
    THilfspunktform2D2 form(this);
    form.SetBasis(basis);
    if (!form.Ausfuehren())
        return;
    const RPunkt d = form.Eingabe();
    // Stays flat with Z = 0; HilfspunktSetzenPunkt, the receiver pushed below, takes it into the
    // model.
    EigenenPunktLiefern(Methode(this, &TMassen::Punkt2DRelativPunkt), {basis.X + d.X, basis.Y + d.Y, 0});
}
