#pragma once
// "Neigungsrechner": the six profile values of one roof face kept consistent
// while the user edits one of them, with the fix combinations, the opposite
// face's pitch and the batten proposal. The algebra is
// TNeigungsrechnerRechnung over this form's fields.

#include "foundation/ui/BaseFormU.h"
#include "tools/NeigungsrechnerRechnung.h"

#include <QImage>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TWidgetFelder;

class TNeigungsrechner : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TNeigungsrechner(QWidget* parent = nullptr);
    ~TNeigungsrechner() override;

    // The caller writes the eaves height into `traufhoehe` first; true on OK.
    bool Execute(double Neigung, double Grundmass, double GegenNeigung, double Gesamtbreite, double GegenTraufhoehe,
                 double Ueberstand, bool LattOptionen, double Decklaenge, double LAF, double Trauflatte);
    double GegenNeigung() const { return m_rechnung->GegenNeigung; }
    TNeigungsrechnerRechnung& Rechnung() { return *m_rechnung; }
    QLineEdit* Feld(const char* name) const;

    void FixboxChange(int index);
    void ZeigeFixbild(int zeile);
    // Mirrors the algebra's state (fix box, row text, colours) into the controls.
    void Abgleichen();

    QLabel* Fixlabel;
    QComboBox* Fixbox;
    QLabel* Label6;
    QLabel* Image1;
    std::vector<QRadioButton*> Anpassungen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void hervorheben(int tag);
    std::unique_ptr<TWidgetFelder> m_felder;
    // The fields as shown, rounded; the calculation works through it.
    std::unique_ptr<TGerundeteFelder> m_anzeige;
    std::unique_ptr<TNeigungsrechnerRechnung> m_rechnung;
    QImage m_basisBild;
    bool m_verlassenLaeuft = false;
};

// A focus change only because another window (a message, a hint) opened or
// closed: no field was entered or left.
bool FensterwechselFokus(QEvent* event);

// The profile sketch the highlight rows refer to (250 x 250).
QImage NeigungsrechnerBasisBild();
// The 12 highlight polylines of three points each.
const std::array<std::array<QPoint, 3>, 12>& Fixbildlinien();

// Runs the dialog in place of exec (tests); unset, exec serves.
extern std::function<int(TNeigungsrechner&)> NeigungsrechnerExecHook;

// Installs the calculator and its hint as the roof pages' launcher.
void NeigungsrechnerAnmelden();
