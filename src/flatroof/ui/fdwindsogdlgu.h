#pragma once
// "Windsog Flachdach": the fasteners of one flat roof against wind suction.
// The roof comes from the model, the four site and fastener values are
// preset from the project every time the dialog opens and are never
// written back; "Berechnen" runs the calculation, the report goes to the
// print preview.

#include "flatroof/fdwindsogu.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TWindsogFlachdachForm : public QDialog {
    Q_OBJECT
public:
    explicit TWindsogFlachdachForm(const TWFDModell& modell, QWidget* parent = nullptr);

    void WFDBerechnenClick();
    void WFDBerichtClick();
    void WFDEingabeGeaendert();

    // FDZahlLesen: empty is 0; false (0) for anything but a plain decimal.
    static bool WFDZahlLesen(const QLineEdit* feld, double& wert);

    const TWFDModell& Modell() const { return FModell; }
    const TWFDRechnung& Rechnung() const { return FRechnung; }
    bool BerichtMoeglich() const { return FBerichtMoeglich; }

    QComboBox* Windzone() const { return FWindzone; }
    QComboBox* Lage() const { return FLage; }
    QLineEdit* HoeheNN() const { return FHoeheNN; }
    QLineEdit* Rd() const { return FRd; }
    QPushButton* BerechnenKnopf() const { return FBerechnen; }
    QPushButton* BerichtKnopf() const { return FBericht; }
    QPushButton* SchliessenKnopf() const { return FSchliessen; }
    QLabel* Status() const { return FStatus; }
    QLabel* ModellText() const { return FModellText; }
    QTableWidget* Tabelle() const { return FTabelle; }
    QPlainTextEdit* Protokoll() const { return FProtokoll; }

private:
    void Vorbelegen();
    void TabelleLeeren();
    void TabelleFuellen();
    void TabelleAnpassen();
    void StatusSetzen(const QString& text, const QColor& farbe);
    void NichtGerechnet();

    TWFDModell FModell;
    TWFDRechnung FRechnung;
    bool FBerichtMoeglich = false;

    QComboBox* FWindzone = nullptr;
    QComboBox* FLage = nullptr;
    QLineEdit* FHoeheNN = nullptr;
    QLineEdit* FRd = nullptr;
    QPushButton* FBerechnen = nullptr;
    QPushButton* FBericht = nullptr;
    QPushButton* FSchliessen = nullptr;
    QLabel* FStatus = nullptr;
    QLabel* FModellText = nullptr;
    QTableWidget* FTabelle = nullptr;
    QPlainTextEdit* FProtokoll = nullptr;
};

// Opens the dialog for the face shown in the detail view (or none); a face
// of no flat roof is told in a message instead.
void ExecuteWindsogFlachdach(TFlaeche* flaeche);

// Called with the open dialog before it runs modally; tests drive it here.
extern std::function<void(TWindsogFlachdachForm& form)> WFDDialogHook;
