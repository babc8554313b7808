#pragma once
// "Einstellungen für die Aufmaßausgabe": what the printed take-off report
// contains. The choices are program options; OK writes them with the user
// data, Cancel changes nothing.

#include "foundation/ui/BaseFormU.h"

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

class TAufmassOptionen : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TAufmassOptionen(QWidget* parent = nullptr);
    ~TAufmassOptionen() override;

    // Every control from its option; the two sizes with three decimals.
    void Fuellen();
    // Every control back into its option (a size that is no number gives 0);
    // then the options and the user data are written.
    void Uebernehmen();

    QGroupBox* gbDach;
    QCheckBox* cbDachflaechen;
    QCheckBox* cbDachkanten;
    QCheckBox* cbDachpunkte;
    QCheckBox* cbFehlflaechenDach;
    QCheckBox* cbDachGaubenflaechen;
    QCheckBox* SichtSchalung;
    QCheckBox* Schalung;
    QCheckBox* cbDachsystemteile;
    QCheckBox* cbFlaechenLegende;
    QGroupBox* gbWand;
    QCheckBox* cbWandflaechen;
    QCheckBox* cbWandkanten;
    QCheckBox* cbWandpunkte;
    QCheckBox* cbFehlflaechenWand;
    QCheckBox* cbWandgaubenflaechen;
    QCheckBox* cbKaminwaende;
    QGroupBox* gbAllgemein;
    QCheckBox* cb4Seiten;
    QLabel* lbKleinflaechenDach;
    QLineEdit* KleinflaechenDach;
    QLabel* lbKleinflaechenWand;
    QLineEdit* KleinflaechenWand;
    QCheckBox* cbAnsichten;
    QCheckBox* cbNurWennTextoderLinienDa;
    QGroupBox* gbMarkierung;
    QLabel* lbMarkLineWidth;
    QSpinBox* MarkLineWidth;
    TBitBtn* BitBtn1; // OK
    TBitBtn* BitBtn2; // Cancel
};

// Runs the dialog in place of exec (tests); unset, exec serves.
extern std::function<int(TAufmassOptionen&)> AufmassOptionenExecHook;

// The command "Aufmaß ..." of the settings menu.
void AufmassOptionenBearbeiten(QWidget* parent);
