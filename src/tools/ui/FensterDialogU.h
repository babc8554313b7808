#pragma once
// "Fenster einsetzen": the measures of a window for a house wall or a dormer
// front, checked against the wall's length and remembered per kind as the
// next window's defaults.

#include "cad/Wandfensterdaten.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLineEdit;
class QRadioButton;

class TFensterDialog : public QDialog {
    Q_OBJECT
public:
    TFensterDialog(const QString& wandname, double wandlaenge, const TWandfensterDaten& daten,
                   QWidget* parent = nullptr);

    // The first failing check's message, empty when every field passes;
    // then daten holds the entered window.
    QString Pruefen(TWandfensterDaten& daten) const;
    // OK checks the fields: a failure is shown and the dialog stays open
    // with the texts as typed.
    void accept() override;
    const TWandfensterDaten& Ergebnis() const { return m_daten; }

    QLineEdit* edBreite;
    QLineEdit* edHoehe;
    QLineEdit* edBruestung;
    QComboBox* cbGeschoss = nullptr;       // house walls only
    QLineEdit* edGeschosshoehe = nullptr;  // house walls only
    QRadioButton* rbMittig;
    QRadioButton* rbAbstand;
    QLineEdit* edAbstand;

private:
    double m_wandlaenge;
    TWandfensterDaten m_daten;
};

// Shows the dialog; true with daten filled and the defaults of its kind
// stored, false on cancel (daten and the defaults unchanged).
bool ExecuteFensterDialog(const QString& wandname, double wandlaenge, TWandfensterDaten& daten);

// Runs the dialog in place of exec (tests); unset, exec serves.
extern std::function<int(TFensterDialog&)> FensterDialogExecHook;
