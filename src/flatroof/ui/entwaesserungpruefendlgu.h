#pragma once
// "Entwässerung prüfen": the drainage check of the flat-roof area shown in
// the detail view. The user types the five project values of the check,
// keeps a personal default of them in "user.ini", reads the coloured result
// and the check text, copies it and opens the report in the print preview.
// The values belong to the project; they reach it only through "Prüfen".

#include "flatroof/entwaesserungpruefenu.h"
#include "foundation/ui/BaseFormU.h"

#include <QColor>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TBitBtn;
class TFlaeche;

class TEntwaesserungPruefenForm : public TNoxBaseForm {
    Q_OBJECT
public:
    static constexpr int AnzahlWerte = 5;
    // Section of the personal defaults in the user's ini file.
    static const QString StandardSektion;

    explicit TEntwaesserungPruefenForm(TFlaeche* flaeche, QWidget* parent = nullptr);
    ~TEntwaesserungPruefenForm() override;

    // Blanks trimmed, "," read as "."; empty is 0; false for anything but a
    // plain decimal ≥ 0.
    static bool LeseZahl(const QLineEdit* feld, double& wert);
    // A value above 0 with the decimals given; else empty.
    static QString ZahlText(double wert, int stellen);

    void LadeStandard();
    void EingabeChange(QLineEdit* feld);
    void SpeichereStandardClick();
    void PruefenClick();
    bool UebernehmeWerte();
    void Pruefe();
    void KopierenClick();
    void PdfBerichtClick();

    TFlaeche* Flaeche;
    // r(5,5), r(5,100), C, safety factor, flooding height in mm.
    QLineEdit* Edits[AnzahlWerte] = {};
    QLabel* ErgebnisLabel = nullptr;
    QLabel* HinweisLabel = nullptr;
    QPlainTextEdit* BerichtMemo = nullptr;
    QLabel* KopierLabel = nullptr;
    QPushButton* PruefenButton = nullptr;
    QPushButton* PdfButton = nullptr;
    QPushButton* KopierenButton = nullptr;
    QPushButton* StandardButton = nullptr;
    TBitBtn* SchliessenButton = nullptr;

    QString Berichtstext;
    TE3Eingabe Eingabe;
    TE3Ergebnis Ergebnis;
    std::unique_ptr<TFDProtokoll> Protokoll;
    bool BerichtVorhanden = false;

    static const QColor Vorbelegt; // light yellow of prefilled fields

private:
    // The text each field was filled with from the project and that value,
    // in the project's unit: an untouched field keeps the exact value.
    QString FProjektText[AnzahlWerte];
    double FProjektWert[AnzahlWerte] = {};
    QColor FNormal;
};

// Called with the open dialog before it runs modally; tests drive it here.
extern std::function<void(TEntwaesserungPruefenForm& form)> EPDialogHook;

// The command of the flat-roof button: without a valid drainage input (no
// project, no flat-roof area, no outline) only the message naming why;
// otherwise the dialog, with a first check on the project's values.
void ShowEntwaesserungPruefen(TFlaeche* flaeche);
