#pragma once
// "Dachsystemteile Flachdach - Dachdurchdringungen": a new penetration of the
// flat-roof membrane (vent pipe, ventilator or other), round or rectangular,
// with flange, connection, rotation and status. A default set is kept in
// section "DachdurchdringungStandard" of "user.ini".

#include "foundation/ui/BaseFormU.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TDurchdringung;

class TdsfdDachdurchdringungForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TdsfdDachdurchdringungForm(QWidget* parent = nullptr);

    // The one dialog of the program, kept until the application ends.
    static TdsfdDachdurchdringungForm& Instanz();

    // A new penetration, not yet placed, or none when cancelled.
    std::unique_ptr<TDurchdringung> CreatePart();
    void SavePenetrationStandardClick();
    void accept() override;

    // The controls, for tests.
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr, *rbSonstige = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* edDurchmesser = nullptr;
    QComboBox *cbForm = nullptr, *cbAnschluss = nullptr, *cbStatus = nullptr;
    QLineEdit *edLaenge = nullptr, *edFlanschBreite = nullptr, *edFlanschLaenge = nullptr, *edWinkel = nullptr;
    TBitBtn *BitBtn1 = nullptr, *BitBtn2 = nullptr, *btnStandard = nullptr;

private:
    void BuildExtraControls();
    bool ValidateInput();
    void LoadPenetrationStandard();
    int Art() const;
};
