#pragma once
// "Dachsystemteile Flachdach Dachentwässerung": the dialog that creates a
// gully, an emergency overflow, a valley line or a movement joint, asks for
// the deletion of a line, and edits an existing gully or overflow. The gully
// data the drainage check needs are entered here; a default set is kept in
// section "GullyStandard" of "user.ini".

#include "foundation/ui/BaseFormU.h"

#include <QList>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TBitBtn;
class TDachsystem;
class TGully;
class TNotueberlauf;

class TdsfdEntwaesserungForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TdsfdEntwaesserungForm(QWidget* parent = nullptr);

    // The one dialog of the program, created on first use and kept until the
    // application ends.
    static TdsfdEntwaesserungForm& Instanz();

    // A new gully, overflow or line, or none; after none `LinieLoeschen`
    // tells whether the user chose to delete a line.
    std::unique_ptr<TDachsystem> CreatePart();
    // A gully from the stored default set, without showing the dialog.
    std::unique_ptr<TGully> CreateGullyFromStandard();
    bool EditGully(TGully* gully);
    bool EditNotueberlauf(TNotueberlauf* ueberlauf);
    bool LinieLoeschen() const { return FLinieLoeschen; }

    // 0 empty (wert 0), 1 a number of at least 0, -1 anything else (wert 0).
    static int ParseMeasure(const QString& text, double& wert);

    void SaveGullyStandardClick();
    void accept() override;

    // The controls, for tests.
    QRadioButton *RadioButton1 = nullptr, *RadioButton2 = nullptr;
    QRadioButton *rbKehle = nullptr, *rbFuge = nullptr, *rbLoeschen = nullptr;
    QLabel *Label1 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QComboBox *cbGroesseGully = nullptr, *cbGroesseNotueberlauf = nullptr, *cbFormNotueberlauf = nullptr;
    QLineEdit* edHoeheNotueberlauf = nullptr;
    QLineEdit *edFlansch = nullptr, *edLeistung = nullptr, *edAnstau = nullptr, *edDN = nullptr;
    QLineEdit *edNUBreite = nullptr, *edNUOeffnung = nullptr, *edNULeistung = nullptr, *edNUStau = nullptr;
    QCheckBox *cbKiesfang = nullptr, *cbLeistungMitKiesfang = nullptr;
    QComboBox* cbStatus = nullptr;
    TBitBtn *BitBtn1 = nullptr, *BitBtn2 = nullptr, *btnStandard = nullptr;

private:
    void BuildExtraControls();
    void UpdateEnabled();
    bool ValidateInput();
    void LoadGullyStandard();
    void GullyFelderKopieren(TGully& gully) const;
    void ShowGully(const TGully& gully);
    void StoreGully(TGully& gully) const;
    int StatusIndex() const;
    // Every radio button but the kept one enabled or not.
    void LinienWahlSperren(bool gesperrt);

    QLabel* ZeileLabel(int zeile, const QString& text, const QString& hinweis, QWidget* feld, int links = 80);

    QList<QWidget*> FZusatz;
    QList<QPair<QLabel*, QWidget*>> FVerknuepft; // label enabled with its control
    int FZusatzHoehe = 0;
    int FBreiteVorher = 0;
    bool FGullyBearbeiten = false;
    bool FNotueberlaufBearbeiten = false;
    bool FLinieLoeschen = false;
};

// Fills the drainage-part services of the flat-roof tools with this dialog.
void InstalliereEntwaesserungsteilDienste();

class QAbstractButton;
class TMassen;
// The drainage-part command: the dialog, then a line or an overflow goes to
// its placing tool and the deletion choice to the line-deleting one; a new
// gully is handed back for placing on the detail face.
std::unique_ptr<TGully> EntwaesserungsteilBefehl(TMassen& fenster, QAbstractButton* button);
