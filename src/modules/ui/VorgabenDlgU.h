#pragma once
// "Vorgaben Schareneinteilung": the user's defaults for new seam layouts
// and the values of the seam systems. Edits work on copies; "OK" writes the
// systems file and the defaults.

#include "foundation/ui/BaseFormU.h"
#include "modules/ScharenSystemU.h"

#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;

class TVorgabenDlg : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TVorgabenDlg(QWidget* parent = nullptr);

    QComboBox* SystemCombo = nullptr;
    QComboBox* RichtungCombo = nullptr;
    QComboBox* AusrichtungCombo = nullptr;
    // Eaves, ridge, verge, upstand, water fold.
    std::array<QLineEdit*, 5> VorgabeEdits{};
    QLabel* StatusLabel = nullptr;
    // The ten values of the shown system, in field order.
    std::array<QLineEdit*, 10> SystemEdits{};

    // Takes the edits over and saves; the "OK" button's work.
    void Uebernehmen();

private:
    void zeigeSystem(int index);
    void uebernimmSystem();

    RScharenVorgaben m_vorgaben;
    std::vector<RScharenSystem> m_systeme;
    int m_system = -1;
};

// Unit start and end: the dialog behind ZeigeScharenVorgabenDlg.
void VorgabenDlgInitialization();
void VorgabenDlgFinalization();
