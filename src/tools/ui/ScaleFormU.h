#pragma once
// "Skalierung (Größenanpassung)": three factors for scaling the marked objects.

#include "foundation/ui/BaseFormU.h"

#include <functional>

class QLineEdit;

class TScaleForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TScaleForm(QWidget* parent = nullptr);
    ~TScaleForm() override;

    // Shows the three values; on OK reads them back (text that is no number
    // reads as 0) and answers true; Cancel leaves them.
    bool Execute(double& x, double& y, double& z);

    QLineEdit* edX;
    QLineEdit* edY;
    QLineEdit* edZ;
    TBitBtn* BitBtn1; // OK
    TBitBtn* BitBtn2; // Cancel
    TBitBtn* BitBtn3; // Help
};

// Runs the dialog in place of exec (tests); unset, exec serves.
extern std::function<int(TScaleForm&)> ScaleFormExecHook;
