#pragma once
// "Windsog Steildach": the tile clamping of every pitched roof of the
// project against wind suction. The inputs are preset from the project's
// wind options and live as long as the dialog; nothing is written back.

#include "flatroof/windsogsteildachu.h"
#include "foundation/ui/BaseFormU.h"

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTableWidget;
class TBitBtn;
class TFlaeche;

class TWindsogSteildachForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TWindsogSteildachForm(const TSWProjekt& projekt, QWidget* parent = nullptr);

    void Berechnen();
    void ZiegelAktualisieren();
    void EingabeGeaendert();
    void ErgebnisseLeeren();
    void BerichtClick();

    const TSWDRechnung& Rechnung() const { return FRechnung; }
    const TSWProjekt& Projekt() const { return FProjekt; }
    bool BerichtMoeglich() const { return FBerichtMoeglich; }

    QComboBox* Windzone = nullptr;
    QComboBox* Lage = nullptr;
    QLineEdit* HoeheNN = nullptr;
    QCheckBox* Durchstroemung = nullptr;
    QCheckBox* KleinstesRechteck = nullptr;
    QCheckBox* Aufrunden = nullptr;
    QPushButton* BerechnenKnopf = nullptr;
    std::vector<QComboBox*> Varianten;
    QComboBox* Klammergruppe = nullptr;
    QLabel* KlammergruppeLabel = nullptr;
    QLabel* ZiegelLabel = nullptr;
    QLabel* StatusLabel = nullptr;
    QLabel* EingabenLabel = nullptr;
    QTableWidget* Ergebnistabelle = nullptr;
    QTableWidget* Verklammerungstabelle = nullptr;
    QPlainTextEdit* ProtokollView = nullptr;
    QPushButton* BerichtKnopf = nullptr;
    TBitBtn* SchliessenKnopf = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Anordnen();
    void StatusSetzen(const QString& text, const QColor& farbe);
    void VarianteGewaehlt(size_t liste);

    TSWProjekt FProjekt;
    TSWAuswahl FAuswahl;
    TSWZiegelDaten FZiegel;
    TSWDRechnung FRechnung;
    bool FBerichtMoeglich = false;
    bool FUnterdrueckt = false;
    std::vector<int> FSpaltenbreiten;
    int FTabellenbreite = 0;
    int FStreifenhoehe = 0;
    QSplitter* FSplitter = nullptr;
    QWidget* FStreifen = nullptr;
    QWidget* FRechts = nullptr;
};

// The command: the face of the detail view, or none.
void ShowWindsogSteildach(TFlaeche* flaeche);

// Called with the open dialog before it runs modally; tests drive it here.
extern std::function<void(TWindsogSteildachForm& form)> SWDialogHook;
// Stands in for building the project view; tests make it raise.
extern std::function<void(TSWProjekt& p)> SWLadeProjektHook;
// The answer to the appendix question; unset, the question is asked.
extern std::function<int()> SWAnhangFrageHook;
