#pragma once
// "Scharenaufmaß erzeugen" of the metal module's window: the options dialog
// "Scharenaufmaß" and the command that writes the seam take-off into the
// print preview, offered as "<Projekt> Scharenaufmaß.pdf" in the PDF folder.

#include "foundation/ui/BaseFormU.h"
#include "modules/ScharenAufmass.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class TProjektViewer;

class TScharenAufmassOptionenForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TScharenAufmassOptionenForm(QWidget* parent = nullptr);
    ~TScharenAufmassOptionenForm() override;

    TScharenAufmassOptionen Optionen() const;

    QGroupBox* GroupBox1;
    QCheckBox* cbUebersicht;
    QCheckBox* cb4Seiten;
    QCheckBox* cbJedeschare;
    TBitBtn* BitBtn1; // OK
    TBitBtn* BitBtn2; // Cancel
};

// The dialog while the take-off runs; none otherwise.
extern TScharenAufmassOptionenForm* ScharenAufmassOptionenForm;
// Runs the dialog in place of exec (tests); unset, exec serves.
extern std::function<int(TScharenAufmassOptionenForm&)> ScharenAufmassOptionenExecHook;
// Writes the take-off into the preview; tests replace it.
extern std::function<void(TProjekt& projekt, const TScharenAufmassOptionen& optionen)> ScharenaufmassAusgabeHook;

// The document into a new page writer and the preview with the PDF offered.
void SchreibeScharenaufmass(TProjekt& projekt, const TScharenAufmassOptionen& optionen);
// The button's command: the options, then the take-off of the window's
// project. The window's view state, its draw objects and its drawing surface
// are back afterwards, also when the output fails (its message is shown).
void ScharenaufmassClick(TProjektViewer& viewer);
