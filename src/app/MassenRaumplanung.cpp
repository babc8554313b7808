// The room-planning tool of the main window: a click on an attic room starts
// the roof-window planner for it; the tool's end checks the roof windows again.
#include "app/Raumplanung.h"
#include "app/Zeichenflaeche.h"
#include "app/massenermittlung.h"

#include "building/Dach.h"
#include "building/Raumliste.h"
#include "cad/Flaeche.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubSchicht.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/Sanduhr.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/ui/HintDlgs.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/VirtualTrees.h"
#include "foundation/ui/symbolleisten.h"
#include "planner/orvia.h"
#include "planner/ui/FensterPlanerWahlU.h"
#include "planner/ui/OrviaU.h"
#include "project/Projekt.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <set>

// RaumplanungFuerRaum reaches the planner dialogs through these entries, so they can be exchanged;
// it tests each for being empty before calling it.
TRaumplanerHooks RaumplanerHooks{
    [] { return FensterPlanerWahl(); },
    [](TRaum& raum, TCADBase* gebaeude, int code, bool eindeckungFest) {
        TOrviaForm form;
        form.EindeckungFest = eindeckungFest;
        form.Execute(&raum, gebaeude, code);
    },
};

bool IstPlanbareDachflaeche(const TFlaeche& flaeche)
{
    return flaeche.Typ == ftDach && flaeche.GetOption0();
}

// Collects the room's faces once and tests points by position against them, not by owner, so
// outlines belonging to other objects are cleaned as well. It is called before the planner starts
// and again after it has ended.
void EntferneTempPunkte(TProjekt& projekt, TRaum& raum)
{
    std::vector<TFlaeche*> raumflaechen;
    for (int i = 0; i < raum.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(raum.Child(i)))
            raumflaechen.push_back(f);
    const auto tempImRaum = [&](TCADBase* objekt) {
        auto* p = dynamic_cast<TPunkt*>(objekt);
        if (!p || !p->IsTemp())
            return false;
        const RPunkt ort = p->GetPosition();
        for (TFlaeche* f : raumflaechen)
            if (f->PunktInFlaeche(ort, false))
                return true;
        return false;
    };
    // The points lie three levels down: child of the project, outline within it, point of the
    // outline.
    for (int i = 0; i < projekt.Count(); ++i) {
        TCADBase* objekt = projekt.Child(i);
        for (int k = 0; objekt && k < objekt->Count(); ++k) {
            TCADBase* kind = objekt->Child(k);
            if (!kind)
                continue;
            // Marked first, removed after the whole outline was looked at.
            std::vector<TCADBase*> weg;
            for (int e = 0; e < kind->Count(); ++e) {
                TCADBase* p = kind->Child(e);
                if (dynamic_cast<TPunkt*>(p)
                    && (tempImRaum(p) || tempImRaum(kind->GetPrevious(p)) || tempImRaum(kind->GetNext(p))))
                    weg.push_back(p);
            }
            // Extract takes the point out of the outline before it is deleted, so the outline
            // keeps no dangling pointer. Outlines that lose nothing are not marked as modified.
            for (TCADBase* p : weg)
                delete kind->Extract(p);
            if (!weg.empty())
                kind->SetModified(true);
        }
    }
}

// An empty result means that the planner's file is not there; RaumplanungFuerRaum chooses the
// planner by this. A folder of the same name does not count.
QString OrviaPlanerDatei()
{
    const QString pfad = OrviaKatalogPfad();
    return QFileInfo(pfad).isFile() ? pfad : QString();
}

QString LukraPlanerDatei()
{
    const QString gefunden =
        SearchFile(BaseFolder, SchichtenVerzeichnis + QStringLiteral("\\Wohndachfenster\\Lukra\\Lukra.Pl2"));
    return !gefunden.isEmpty() && QFileInfo(gefunden).isFile() ? gefunden : QString();
}

// --- the tool ------------------------------------------------------------------------------

void TMassen::BuildRaumplanung()
{
    SpeedButton71 = WerkzeugKnopf(gbRaumplanung, "SpeedButton71", QStringLiteral("CRRAEUME"),
                                  QStringLiteral("Dachfensterplanung|Klicke einen Raum im Dachgeschoß an, um die "
                                                 "Wohndachfenster für ihn zu planen"),
                                  QStringLiteral("R"));
    connect(SpeedButton71, &QToolButton::clicked, this, &TMassen::SpeedButton71Click);
}

// The button works as a toggle: a click while this tool is on top of the mouse stack ends it, any
// other click starts it. Starting without a project is possible, and MouseProcRaumplanungDown then
// ignores picks.
void TMassen::SpeedButton71Click()
{
    const TMausDownProc down = Methode(this, &TMassen::MouseProcRaumplanungDown);
    if (WerkzeugOben(down)) {
        PopMouseFunction();
        return;
    }
    if (AktuellesProjekt) {
        OnObjektEntfernt(nullptr);
        AktuellesProjekt->SetSelected(false);
        // Planned windows must not be cut by an automatic intersection.
        FRaumplanungVerschneiden = AktuellesProjekt->SchneideModus == 0;
        // They leave the project with their openings while the tool runs;
        // the tree shows the project as it stands, naming nothing taken out.
        if (AktuellesProjekt->RemoveFixedDachfenster())
            AktuellesProjekt->Refresh();
        SetupInspektor();
        ClearLVAnsicht();
        // Comes after FRaumplanungVerschneiden was set, so that the flag holds the mode as it was
        // before the tool.
        AutoVerschneidenAus();
    }
    Draufsicht1Click();
    // The handler captures nothing, so it does not depend on this window and may stay installed
    // after the tool has ended.
    RaumGeometrieWarnung = [](const TRaum& raum) {
        JournalMessageDlg(Format(Translate(QStringLiteral("Der Raum \"%s\" wurde geteilt. Die für ihn geplanten "
                                                          "Dachfenster gehen dabei verloren und müssen für die neuen "
                                                          "Räume neu geplant werden.")),
                                 {raum.GetBeschriftung()}),
                          TMsgDlgType::mtWarning, mbOK);
    };
    ShowHintMessage(Translate(QStringLiteral("Raeume im Dachgeschoß definieren")),
                    Translate(QStringLiteral("Verwende die Funktionen der Raumplanung, um die Raumwände in die "
                                             "Grundrißdarstellung zu zeichnen.\rDie Raumaufteilung im Dachgeschoß "
                                             "wird verwendet, um die benötigte Lichtmenge ermitteln zu können.")));
    PushMouseFunction(SpeedButton71, down, {}, [](int, int, int, int) {}, Methode(this, &TMassen::MouseProcRaeumeEnd), {}, 33, {},
                      false);
    // RaumplanungBeenden sets both values back to 0; a further display state set here needs its
    // reset there.
    Zeichenart = 6;
    RaumAnzeigemodus = 3;
    Redraw(this, false);
}

void TMassen::RaumplanungBeenden()
{
    Zeichenart = 0;
    RaumAnzeigemodus = 0;
}

void TMassen::MouseProcRaumplanungDown(int button, int, int x, int y)
{
    if (button == mbRight) {
        RaumplanungBeenden();
        NeuZeichnenClick();
        return;
    }
    // FOrviaOffen stops a second planner from being started by clicks that arrive while one is
    // open.
    if (FOrviaOffen || !AktuellesProjekt)
        return;
    // The cast also drops a hit on nothing or on an object that is not a room.
    if (auto* raum = dynamic_cast<TRaum*>(AktuellesProjekt->FindAt(16, ZeichenRechteck(), x, y, TPickExtra{})))
        RaumplanungFuerRaum(*raum);
}

// Runs one planning from the check of the room to the end of the tool. The planner must leave the
// room alive, because its points are cleaned again afterwards. An unsuitable room returns early
// with the tool still active, so another one can be clicked.
void TMassen::RaumplanungFuerRaum(TRaum& gewaehlt)
{
    if (FOrviaOffen || !AktuellesProjekt)
        return;
    TProjekt& projekt = *AktuellesProjekt;
    TRaum* raum = &gewaehlt;
    bool geeignet = false;
    // One suitable roof face is enough.
    for (int i = 0; i < raum->Count() && !geeignet; ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(raum->Child(i)))
            geeignet = IstPlanbareDachflaeche(*f);
    if (!geeignet) {
        JournalMessageDlg(Translate(QStringLiteral("Dieser Raum hat keine geeignete Dachfläche.\rEs ist nur eine "
                                                   "Sonderkonstruktion möglich, \rwelche außerhalb des Programmes "
                                                   "geplant werden muß.")),
                          TMsgDlgType::mtInformation, mbOK);
        return;
    }

    // Here 0 means ask the user, and 1 and 2 name a planner directly. The files found override the
    // project's setting: with 0 stored and the file of planner 2 missing, the choice becomes 1 and
    // no question is asked.
    int wahl = projekt.Fensterplaner;
    if (LukraPlanerDatei().isEmpty())
        wahl = 1;
    if (OrviaPlanerDatei().isEmpty())
        wahl = 2;
    // The result is kept so that the refresh comes after the temporary points have gone too, and
    // is left out if no window was taken out.
    const bool entnommen = projekt.RemoveFixedDachfenster();
    EntferneTempPunkte(projekt, *raum);
    if (entnommen)
        projekt.Refresh();
    // The tree stays in sight while the planner is open: it names no corner
    // or opening just taken out.
    SetupInspektor();

    {
        // Reset when this block is left, by an exception as well, so the tool cannot stay locked.
        const ScopedChange<bool> offen(FOrviaOffen, true);
        // Only a caught exception leads to the second round; every regular way out is a break. If
        // both rounds fail, both errors are in the log and the clean-up below still runs.
        for (int versuch = 0; versuch < 2; ++versuch) {
            TSanduhr sanduhr;
            try {
                int t = 0;
                if (wahl == 0) {
                    t = RaumplanerHooks.PlanerWahl ? RaumplanerHooks.PlanerWahl() : 0;
                    // Cancelling the choice ends the attempt but not the method: the clean-up
                    // follows and the tool is closed.
                    if (t != TFensterPlanerWahlForm::ErgebnisLukra && t != TFensterPlanerWahlForm::ErgebnisOrvia)
                        break;
                }
                if (wahl == 2 || (wahl == 0 && t == TFensterPlanerWahlForm::ErgebnisLukra)) {
                    // The hourglass ends before a dialog opens, here and ahead of the planner
                    // call, so the user does not work under a wait cursor.
                    sanduhr.Ende();
                    JournalMessageDlg(Translate(QStringLiteral("Der Lukra-Wohndachfensterplaner ist noch nicht "
                                                               "portiert.")),
                                      TMsgDlgType::mtInformation, mbOK);
                    break;
                }
                int code = 0;
                bool eindeckungFest = false;
                if (TVubSchicht* eindeckung = projekt.GetEindeckungsSchicht()) {
                    LoadPl2(eindeckung->GetSchichtDatei());
                    // Read after LoadPl2 has loaded the covering's file. A negative value means
                    // that the covering fixes no code: 12.0 gives code 12 and fixed, -1 gives code
                    // 0 and not fixed. As 0 is itself a valid code, the flag is needed to tell the
                    // two apart.
                    const double wert = Datenpool.Eindeckungswerte[DachfensterCodeWert];
                    eindeckungFest = wert >= 0;
                    code = eindeckungFest ? int(std::nearbyint(wert)) : 0;
                }
                TCADBase* liste = projekt.FindParent(raum);
                // The building is two levels above the room. It stays null if either parent is not
                // found, and is handed on like that.
                TCADBase* gebaeude = liste ? projekt.FindParent(liste) : nullptr;
                sanduhr.Ende();
                if (RaumplanerHooks.Orvia)
                    RaumplanerHooks.Orvia(*raum, gebaeude, code, eindeckungFest);
                // Reached only when the planner returned without an exception. The next room then
                // starts with 1 and skips the question.
                projekt.Fensterplaner = 1;
                break;
            } catch (const Exception& e) {
                // A planner that fails to start gets one more try.
                WriteLog(QStringLiteral("MouseProcRaumplanungDown: ") + e.ClassName() + QStringLiteral(": ") +
                             e.Message(),
                         llFehler);
            } catch (const std::exception& e) {
                WriteLog(QStringLiteral("MouseProcRaumplanungDown: ") + QString::fromLocal8Bit(e.what()), llFehler);
            }
        }
    }

    // Also after a planner that failed or left some behind.
    EntferneTempPunkte(projekt, *raum);
    projekt.CleanupDachfenster();
    SetupInspektor();
    // The tool's end repeats the check; the tool is over.
    PopMouseFunction();
    RaumplanungBeenden();
    NeuZeichnenClick();
}

void TMassen::MouseProcRaeumeEnd(TMouseFunction*)
{
    // Guarded: an error here must not keep the tool on the stack.
    try {
        // The tool can also end when no project is left.
        if (AktuellesProjekt)
            AktuellesProjekt->CleanupDachfenster();
        SetupInspektor();
    } catch (const std::exception& e) {
        WriteLog(QStringLiteral("MouseProcRaeumeEnd: ") + QString::fromLocal8Bit(e.what()), llFehler);
    }
    // Stands outside the try block, so the display state is reset and the view redrawn even after
    // a logged error.
    RaumplanungBeenden();
    Redraw(this, false);
}
