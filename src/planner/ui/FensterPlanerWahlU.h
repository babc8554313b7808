#pragma once
// The maker choice of the roof-window planning: one button per planner.

#include "foundation/ui/BaseFormU.h"

class TFensterPlanerWahlForm : public TNoxBaseForm {
    Q_OBJECT
public:
    // The dialog's results: the Lukra planner, the ORVIA assistant.
    static constexpr int ErgebnisLukra = 6;
    static constexpr int ErgebnisOrvia = 7;

    explicit TFensterPlanerWahlForm(QWidget* parent = nullptr);
};

// Shows the choice modally: ErgebnisLukra, ErgebnisOrvia or anything else for cancel.
int FensterPlanerWahl();
