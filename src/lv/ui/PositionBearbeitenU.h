#pragma once
// "Position bearbeiten": the short and long text, quantity, unit and unit
// price of one LV position, with the total following the typed numbers; of
// a text position its texts only.

#include "foundation/ui/BaseFormU.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TVubPosition;

class TPositionBearbeitenForm : public TNoxBaseForm {
    Q_OBJECT
public:
    TPositionBearbeitenForm(TVubPosition& position, QWidget* parent = nullptr);

    QLineEdit* edKurztext = nullptr;
    QPlainTextEdit* mLangtext = nullptr;
    QLineEdit* edMenge = nullptr;
    QLineEdit* edEinheit = nullptr;
    QLineEdit* edEinheitspreis = nullptr;
    QLabel* lbGesamtpreis = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;

    // The typed values into the position; false (nothing changed) with a
    // message when a number is none.
    bool Uebernehmen();

private:
    void GesamtpreisZeigen();
    TVubPosition& m_position;
};

// The dialog's modal run; tests fill it instead. Unset: exec.
extern std::function<int(TPositionBearbeitenForm&)> PositionBearbeitenExecHook;
// Shows the dialog for the position; true when the user took the values.
bool PositionBearbeiten(TVubPosition& position, QWidget* parent);
