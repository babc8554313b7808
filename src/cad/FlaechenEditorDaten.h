#pragma once
// What the area command and the area editor exchange: the values of the
// page "Allgemein" and, for the wall of a flat roof, the kind and measures
// of that edge. The dialog itself changes nothing in the model.

#include "cad/Flachdachwand.h"
#include "foundation/Journal.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TFlaeche;
class TQivPersistent;

struct TFlaechenEditorWerte {
    QString Name;
    qint32 Typ = 0;      // TFlaechenTyp
    qint32 UnterTyp = 0; // TInternalType
    double Neigung = 0;
    double Grundwinkel = 0;
    double Traufhoehe = 0;
    double Ueberstand = 0;
    quint8 Traufabschnittsart = 0; // 0 plumb, 1 square to the pitch, 2 own angle
    double Traufabschnittswinkel = 0;
    // The edge group: shown when set before opening; after closing, whether
    // it could be read back (a kind is selected).
    bool MitKante = false;
    TFlachdachwandEigenschaften Kante;
    // After closing: whether the user changed the layers, and then the
    // layers of the demolition and the new-covering build-up in order. The
    // command takes them out for the area; copies of these values share the
    // lists, and whatever nobody took goes with the last copy.
    bool SchichtenGeaendert = false;
    using TSchichtliste = std::vector<std::unique_ptr<TQivPersistent>>;
    std::shared_ptr<TSchichtliste> AbrissSchichten = std::make_shared<TSchichtliste>();
    std::shared_ptr<TSchichtliste> NeueindeckungSchichten = std::make_shared<TSchichtliste>();
};

// The area's own values for the page "Allgemein" (no edge group).
TFlaechenEditorWerte FlaechenEditorWerteAus(TFlaeche& flaeche);

// Shows the area editor for the area with the values and reads them back;
// the modal result (mrOk takes over, mrYes takes over and solves again,
// anything else takes over nothing). Unset: nothing is taken over.
extern std::function<TModalResult(TFlaeche& flaeche, TFlaechenEditorWerte& werte)> FlaechenEditorHook;

// Rebuilds the take-off tree after the command changed a flat roof's walls
// (the main window's SetupInspektor). Unset: nothing.
extern std::function<void()> SetupInspektorHook;
