#pragma once
// The options of the STL and OBJ export: the reduction factor (model scale)
// and the extents of the model it gives, in millimetres.

#include "foundation/ui/BaseFormU.h"

class QLabel;
class QLineEdit;
class TProjekt;

class TSTLOptionsForm : public TNoxBaseForm {
    Q_OBJECT
public:
    // Caption "Speichern als STL", or "Speichern als OBJ" for the OBJ export.
    explicit TSTLOptionsForm(TProjekt& projekt, bool obj = false, QWidget* parent = nullptr);

    QLineEdit* edFaktor = nullptr;
    QLabel* lbx = nullptr;
    QLabel* lby = nullptr;
    QLabel* lbz = nullptr;
    TBitBtn* Button1 = nullptr;
    TBitBtn* btnOK = nullptr;
    TBitBtn* btnCancel = nullptr;

    // Fills the result labels, shows the dialog modally, true on OK.
    bool Execute();
    // Shows the extents for the factor; false (and a message) for a bad factor.
    bool Button1Click();
    // 1000 / factor; EConvertError for a factor that is no number above 0.
    double GetScale() const;

    // OK keeps the dialog open while the factor is bad.
    void accept() override;

private:
    TProjekt& m_projekt;
};

// The factor of the field: a number above 0 (German or "." decimals);
// EConvertError with a German message otherwise.
double STLVerkleinerungsfaktor(const QString& text);

// The save command's part for ".stl" and ".obj": the dialog, then the export
// at its scale; false when the user cancelled.
bool SpeichereProjektAlsModell(TProjekt& projekt, const QString& datei, QWidget* parent = nullptr);
