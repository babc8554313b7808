#pragma once
// "Gefälledämmung": the board system and the settings of the tapered
// insulation of the flat-roof area in the detail view, the run with its short
// result and report, the personal defaults, the board plan switch, the text
// export and the printed plan. The board values belong to the project, the
// rest to the flat roof; they reach either only through "Berechnen".

#include "flatroof/fdgefaelledaemmungu.h"
#include "flatroof/gefaellestandardu.h"
#include "foundation/ui/BaseFormU.h"

#include <QColor>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TBitBtn;
class TFlaeche;

class TGefaelledaemmungForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TGefaelledaemmungForm(TFlaeche* flaeche, QWidget* parent = nullptr);
    ~TGefaelledaemmungForm() override;

    void ZeigeE4Eingabe(const TE4Eingabe& eingabe);
    // False, with the message, when a number is invalid; nothing is taken then.
    bool LeseE4Eingabe(TE4Eingabe& eingabe);
    void BerechnenClick();
    void BerechneUndZeige(const TE4Eingabe& eingabe);
    void PlattenplanClick();
    void SpeichereGefaelleStandardClick();
    void GefaelleKopierenClick();
    void SpeichernAlsTextClick();
    void GefaellePdfClick();
    bool IstVorbelegt(int feld) const { return FVorbelegt[size_t(feld)]; }

    TFlaeche* Flaeche;
    // The edits by field (null for the lists and check boxes).
    QLineEdit* Edits[GefaelleFeldAnzahl] = {};
    QComboBox* GefaelleUeberBox = nullptr;
    QComboBox* KanteBox = nullptr;
    QCheckBox* VerlegestartBox = nullptr;
    QCheckBox* FangBox = nullptr;
    QCheckBox* PlanBox = nullptr;
    QLabel* ErgebnisLabel = nullptr;
    QLabel* Fussnote = nullptr;
    QPlainTextEdit* BerichtMemo = nullptr;
    QPushButton* BerechnenButton = nullptr;
    QPushButton* StandardButton = nullptr;
    QPushButton* PdfButton = nullptr;
    QPushButton* KopierenButton = nullptr;
    QPushButton* TextButton = nullptr;
    TBitBtn* SchliessenButton = nullptr;

    TE4Eingabe Eingabe;
    TE4Ergebnis Ergebnis;
    bool Gerechnet = false;

    static const QColor Vorbelegt; // light yellow of prefilled fields

private:
    QWidget* Steuerelement(int feld) const;
    TGefaelleVorbelegt FVorbelegt{};
};

// Called with the open dialog before it runs modally; tests drive it here.
extern std::function<void(TGefaelledaemmungForm& form)> GefaelleDialogHook;
// The file chooser of "Speichern als .txt …": the chosen file or empty when
// cancelled. Unset, the system's save dialog asks.
extern std::function<QString(QWidget* parent, const QString& titel, const QString& filter,
                             const QString& vorschlag)>
    GefaelleTextDateiHook;

// The text with a UTF-8 byte-order mark and CR LF line ends, as "Speichern
// als .txt" writes it.
QByteArray GefaelleTextBytes(const QString& text);

// The command of the flat-roof button: without a valid area only the
// message naming why; otherwise the dialog after a first run.
void ShowGefaelledaemmung(TFlaeche* flaeche);
