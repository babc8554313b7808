#pragma once
// The modal editor of one seam field: every change divides the field again
// at once, so the host window's drawing, the band width and the cut text
// follow the input while it is open.

#include "foundation/ui/BaseFormU.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class TBitBtn;
class TScharenFeld;

class TSchareneinteilungEditorForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TSchareneinteilungEditorForm(QWidget* parent = nullptr);
    ~TSchareneinteilungEditorForm() override;

    QRadioButton *rbLeftAlign = nullptr, *rbCenterAlign = nullptr, *rbRightAlign = nullptr;
    QLineEdit *edAbstandA = nullptr, *edAbstandE = nullptr, *edScharenCount = nullptr;
    QComboBox* cbScharenbreite = nullptr;
    QCheckBox* cbFixWidth = nullptr;
    QLabel* Label7 = nullptr;
    TBitBtn *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    QComboBox *SystemCombo = nullptr, *RichtungCombo = nullptr;
    QLineEdit* BandbreiteEdit = nullptr;
    QPlainTextEdit* ZuschnittMemo = nullptr;
    QPushButton* VorgabenButton = nullptr;

    // The host window's refresh after a change; empty outside the window.
    std::function<void()> HostRefresh;
    // Replaces the modal show in tests: called instead, answers OK or not.
    std::function<bool(TSchareneinteilungEditorForm&)> Zeigen;

    void ChangedValue(QObject* sender);
    void FeldGeaendert();
    void ZeigeBandbreite();
    void ZeigeZuschnitt();
    void SystemOderRichtungGewechselt();
    void BandbreiteExit();
    void VorgabenClick();

    TScharenFeld* Feld = nullptr;

private:
    friend bool EditScharenFeld(TSchareneinteilungEditorForm& form, TScharenFeld& feld);
    friend void ZeigeScharenDef(TSchareneinteilungEditorForm& form);
    void fuelle();
    void ergaenzeSteuerelemente();
    bool m_aktualisierung = false;
};

// Writes the field's values into the controls (their change handlers stay
// quiet meanwhile; a refresh begun while one writes does nothing), then the
// band width, the cut list and the host window's drawing.
void ZeigeScharenDef(TSchareneinteilungEditorForm& form);
// The modal run with the buttons' standard results; true on OK only.
bool ScharenEditorAusfuehren(TSchareneinteilungEditorForm& form);

// Shows the editor for the field; true on OK. Changes made while it was open
// stay in the field either way; the field no longer calls the form afterwards.
bool EditScharenFeld(TSchareneinteilungEditorForm& form, TScharenFeld& feld);

// The display form of a number: decimal comma, three decimals.
QString ScharenZahlAnzeige(double wert, int stellen = 3);
// A number typed with the display format; other text gives def.
double ScharenZahlEingabe(const QString& text, double def);
