#pragma once
// "Solar / Photovoltaik Module": the non-modal window of the solar layout
// tools. It holds the margins, gaps, module size and kind the tools read,
// offers the module table of "pv_module.csv" and keeps its values per user
// in the section "Solarbelegung". Closing it ends the running solar tool.

#include "building/PVModultabelle.h"
#include "foundation/ui/BaseFormU.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TLukraSolarDefForm : public TNoxBaseForm {
    Q_OBJECT
public:
    // The table from the file; tests pass their own path.
    explicit TLukraSolarDefForm(QWidget* parent = nullptr, const QString& tabellenPfad = GetModulTabellePfad());
    ~TLukraSolarDefForm() override;

    QGroupBox* GroupBox1;
    QLineEdit* edRandabstandH;
    QLineEdit* edModulabstandHorizontal;
    QLineEdit* edModulabstandVertikal;
    QLineEdit* edRandabstandV;
    QLineEdit* edRandabstandS;
    QGroupBox* GroupBox2;
    QComboBox* edModulbreite;
    QComboBox* edModulhoehe;
    QGroupBox* GroupBox3;
    QRadioButton* rbSolar;
    QRadioButton* rbPhotoVoltaik;
    QRadioButton* rbFenster;
    QRadioButton* rbBlind;
    QComboBox* cbModul;
    QPushButton* btnDatenblatt;
    QCheckBox* cbQuer;
    std::vector<TPVModulEintrag> Modultabelle;

    // Ends the tool the window belongs to; called on the first close only.
    std::function<void()> WerkzeugBeenden;

    void BuildModulTabelle(const QString& pfad);
    void LoadFromIni();
    void SaveToIni();
    void ModulUebernehmen();
    void TypeClick(QRadioButton* sender);
    void DatenblattClick();
    // Metres; an entry such as "Standard (1,65)" gives the number in brackets.
    double GetModulbreite() const;
    double GetModulhoehe() const;
    // 0 Solar, 1 Photovoltaik, 2 Fenster, 3 Blind, -1 none checked.
    int Modultyp() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool Laedt = false;
    bool Geschlossen = false;
};

// The pitch warning before solar modules are laid on a face; nothing at 15
// degrees and above.
void CheckSolarNeigung(double neigungGrad);
// The size text of a size box: the number between "(" and ")", else the whole text.
double SolarMassAusText(const QString& text);
