// The switch between automatic and manual intersection of the buildings,
// with the name check after buildings were joined.
#include "app/MassenInspektor.h"

#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/HintDlgs.h"
#include "foundation/ui/SpeedButton.h"
#include "project/Projekt.h"

#include <vector>

// Switches the project between automatic (SchneideModus 0) and manual (1) intersection. The button
// handler runs schneidemodusUmschalten under BefehlSchutz; that remembers the corners of the face
// in the detail view, hints at planned windows, empties the inspector, has an undo snapshot taken,
// sets the mode and looks for the face again. Going manual also runs PruefeGebaeudenamen on the
// resulting names. AutoVerschneidenEin turns automatic mode on directly, with neither hint nor
// snapshot, while AskAutoVerschneidenEin only puts the question and leaves the switching to its
// caller.
std::pair<QString, QString> VerschneidungsHinweis(int fensterplaner)
{
    switch (fensterplaner) {
    case 1:
        return {QStringLiteral("HintDlg_Verschneiden von Gebäuden mit Orviafenstern"),
                QStringLiteral("Du änderst gerade den Verschneidemodus des Projektes und hast vorher\rmit dem ORVIA "
                               "Raumlichtplaner ORVIA Fenster geplant.\rDie von dieser Planung betroffenen Gebäude "
                               "werden nicht mehr mit\randeren Gebäuden verschnitten\r\rWenn Du dies dennoch "
                               "möchtest, so lösche bitte vorher im ORVIA Raumlichtplaner\rdie Fenster")};
    case 2:
        return {QStringLiteral("HintDlg_Verschneiden von Gebäuden mit Lukrafenstern"),
                QStringLiteral("Du änderst gerade den Verschneidemodus des Projektes und hast vorher\rmit dem Lukra "
                               "Wohndachfenster - Planer Fenster geplant.\rDie von dieser Planung betroffenen "
                               "Gebäude werden nicht mehr mit\randeren Gebäuden verschnitten\r\rWenn Du dies dennoch "
                               "möchtest, so lösche bitte vorher im Lukra Wohndachfenster - Planer\rdie Fenster")};
    default:
        // An empty key tells the caller that there is no hint to show for this planner.
        return {};
    }
}

// When set, it receives the key and the translated text in place of the dialog.
std::function<void(const QString& schluessel, const QString& text)> VerschneidungsHinweisHook;

void TMassen::SpeedButton29Click(QObject*)
{
    // A cut that fails leaves the project in the mode and state it had.
    BefehlSchutz(Translate(QStringLiteral("Schneidemodus umschalten")), [this] { schneidemodusUmschalten(); });
    // The button is set from the mode the project really has, so a switch that failed does not
    // leave it showing the other one.
    if (SpeedButton29 && AktuellesProjekt)
        SpeedButton29->setChecked(AktuellesProjekt->SchneideModus == 0);
}

// Toggles the mode: 0 becomes 1, and any other value becomes 0. Without a project nothing happens.
void TMassen::schneidemodusUmschalten()
{
    TProjekt* projekt = AktuellesProjekt;
    if (!projekt)
        return;
    // The corners of the face in the detail view, to find it again afterwards.
    std::vector<RPunkt> detailEcken;
    bool detailGemerkt = false;
    // Positions are copied instead of keeping the face pointer, so the later search does not
    // depend on that object outliving the switch.
    if (auto* f = dynamic_cast<TFlaeche*>(GetDetailObjekt())) {
        detailGemerkt = true;
        for (int i = 0; i < f->Count(); ++i)
            if (TPunkt* p = f->Punkt(i))
                detailEcken.push_back(p->GetPosition());
    }

    // One building with room windows is enough. The hint only informs; the switch goes on whatever
    // the user makes of it.
    bool raumfenster = false;
    for (int i = 0; i < projekt->Count() && !raumfenster; ++i)
        if (auto* dach = dynamic_cast<TDach*>(projekt->Child(i)))
            raumfenster = dach->HasRaumfenster();
    if (raumfenster) {
        const auto [schluessel, text] = VerschneidungsHinweis(projekt->Fensterplaner);
        if (!schluessel.isEmpty()) {
            const QString meldung = TranslateDefault(schluessel, text);
            if (VerschneidungsHinweisHook)
                VerschneidungsHinweisHook(schluessel, meldung);
            else
                ShowHintMessage(Translate(QStringLiteral("Hinweis")), meldung);
        }
    }

    OnObjektEntfernt(projekt);
    // The buildings are joined or cut again: no node may still refer to them.
    InspektorLeeren();
    if (projekt->SchneideModus != 0) {
        // The snapshot must come before SetSchneideModus, so that undo brings back the previous
        // mode; its text names the mode being entered. Without the hook there is no undo step.
        if (SaveForUndoHook)
            SaveForUndoHook(QStringLiteral("automatischer Schneidemodus"));
        projekt->SetSchneideModus(0);
        projekt->SetSelected(false);
        SetDetailObjekt(nullptr);
    } else {
        if (SaveForUndoHook)
            SaveForUndoHook(QStringLiteral("manueller Schneidemodus"));
        projekt->SetSchneideModus(1);
        projekt->SetSelected(false);
        SetDetailObjekt(nullptr);
        // Has to follow the mode change, because it is the names resulting from it that are
        // measured. Cancelling the name prompt does not take the switch back.
        PruefeGebaeudenamen();
    }
    if (SpeedButton29)
        SpeedButton29->setChecked(projekt->SchneideModus == 0);
    InspektorLeeren();
    // Its node belonged to the tree that was just emptied.
    LetzterFokusKnoten = nullptr;

    if (detailGemerkt) {
        auto istEcke = [&](const TPunkt& p) {
            for (const RPunkt& e : detailEcken)
                if (p.IsAt(e))
                    return true;
            return false;
        };
        bool gefunden = false;
        for (int i = 0; i < projekt->Count() && !gefunden; ++i)
            if (auto* dach = dynamic_cast<TDach*>(projekt->Child(i)))
                for (int j = 0; j < dach->Count() && !gefunden; ++j) {
                    auto* f = dynamic_cast<TFlaeche*>(dach->Child(j));
                    // A face without points would pass the corner test below without a single
                    // comparison.
                    if (!f || f->Count() == 0)
                        continue;
                    // Each corner of the candidate must lie on a remembered one, but not the other
                    // way round: with A, B, C, D remembered, a face A, B, C matches and A, B, E
                    // does not. The first match ends the search through all buildings.
                    bool alle = true;
                    for (int k = 0; k < f->Count() && alle; ++k)
                        if (TPunkt* p = f->Punkt(k))
                            alle = istEcke(*p);
                    if (alle) {
                        f->SetSelected(true);
                        SetDetailObjekt(f);
                        gefunden = true;
                    }
                }
    }
    // Drawn only now, so that the face selected again is included; SetupInspektor then refills the
    // emptied tree.
    Redraw(this, true);
    SetupInspektor();
}

// Goes through the buildings directly below the project and asks for a new name where one has more
// than 40 characters; exactly 40 still passes.
void TMassen::PruefeGebaeudenamen()
{
    if (!AktuellesProjekt)
        return;
    for (int i = 0; i < AktuellesProjekt->Count(); ++i) {
        auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(i));
        if (!dach)
            continue;
        QString name;
        dach->GetName(name);
        if (name.length() <= 40)
            continue;
        const int trenner = name.indexOf(QStringLiteral(" - "));
        // Proposes the part before the first separator: "Haus Nord - Haus Mitte - Garage" has it
        // at index 9 and yields "Haus Nord". Without a separator the full name is offered for
        // editing.
        QString antwort = trenner >= 0 ? name.left(trenner) : name;
        const QString prompt =
            Format(TranslateFormat(QStringLiteral("Der Gebäudename hat nach dem Verschneiden %d Zeichen:")),
                   {qint32(name.length())}) +
            QStringLiteral("\r") + name + QStringLiteral("\r\r") +
            Translate(QStringLiteral("Im Aufmaß-Ausdruck wird ein zu langer Name vor der qm-Angabe abgeschnitten.")) +
            QStringLiteral("\r") + Translate(QStringLiteral("Bitte gib einen kürzeren Namen ein:"));
        // A cancelled or blank answer keeps the long name.
        if (JournalInputQuery(Translate(QStringLiteral("Gebäudename zu lang")), prompt, antwort) &&
            !antwort.trimmed().isEmpty()) {
            dach->Name = antwort.trimmed();
            dach->SetModified(true);
        }
    }
}

// Does nothing to a project already in automatic mode except bring the button in line. It takes no
// undo snapshot itself.
void TMassen::AutoVerschneidenEin()
{
    if (!AktuellesProjekt)
        return;
    // Switching over takes the faces as they are for the originals; in
    // automatic mode those are intersected, with the holes of every window
    // and chimney in them, and would keep a deleted one's hole for ever.
    if (AktuellesProjekt->SchneideModus != 0)
        AktuellesProjekt->SetSchneideModus(0);
    if (SpeedButton29)
        SpeedButton29->setChecked(true);
}

// Returns true only when the user answers yes; the mode is not changed here. A null projekt means
// the current project, and unless its mode is 1 the result is false without a question.
bool AskAutoVerschneidenEin(const QString& meldung, TProjekt* projekt, bool fenster)
{
    TProjekt* p = projekt ? projekt : AktuellesProjekt;
    if (!p || p->SchneideModus != 1)
        return false;
    // The reason differs by what is being edited: windows and openings, or dormers.
    const QString warum =
        fenster ? Translate(QStringLiteral("Ohne Verschneiden wird ein neues Dachfenster oder eine neue Dachöffnung "
                                           "nicht aus der Dachfläche ausgeschnitten, und nach dem Löschen bleibt das "
                                           "Loch in der Dachfläche bestehen."))
                : Translate(QStringLiteral("Ohne Verschneiden wird eine neue Gaube nicht in die Dachfläche "
                                           "eingeschnitten, und nach dem Löschen bleibt das Loch in der Dachfläche "
                                           "bestehen."));
    const QString text =
        meldung + QStringLiteral("\r\r") + Translate(QStringLiteral("Achtung: Das automatische Verschneiden ist ausgeschaltet.")) +
        QStringLiteral("\r") + warum +
        QStringLiteral("\r\r") +
        Translate(QStringLiteral("Soll das automatische Verschneiden jetzt wieder eingeschaltet werden? (Empfohlen: Ja)"));
    return JournalMessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
}
