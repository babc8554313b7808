#pragma once
// The template load dialog (what the analysis found, the import options)
// and the progress window of the analysis and the import. Both build their
// controls in code.

#include "foundation/ui/BaseFormU.h"
#include "project/VorlageImportU.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QButtonGroup;
class QGroupBox;

// 0 -> 1, 1 -> 0.01, anything else -> 0.001.
double VorlageEinheitFaktor(int itemIndex);

class TVorlageDlg : public TNoxBaseForm {
    Q_OBJECT
public:
    TVorlageDlg(const QString& datei, const TVorlageAnalyse& analyse, const TVorlageOptionen& optionen,
                QWidget* parent = nullptr);

    // Shows the dialog modally; on "Laden" the options take its values.
    static bool Execute(const QString& datei, const TVorlageAnalyse& analyse, TVorlageOptionen& optionen,
                        QWidget* parent = nullptr);

    // The dialog's values into the options; fields that do not hold a valid
    // value leave theirs.
    void Uebernehmen(TVorlageOptionen& optionen) const;
    int EinheitIndex() const;
    int AchsenIndex() const;
    void SetEinheitIndex(int index);
    void SetAchsenIndex(int index);

    QLabel* lbInfo = nullptr;
    QGroupBox* rgEinheit = nullptr;
    QGroupBox* rgAchse = nullptr;
    QLabel* lbGroesse = nullptr;
    QCheckBox* cbNullpunkt = nullptr;
    QLineEdit* edMaxDreiecke = nullptr;
    QLineEdit* edWinkel = nullptr;
    TBitBtn* btnLaden = nullptr;
    TBitBtn* btnAbbrechen = nullptr;

private:
    void GroesseAnzeigen();
    TVorlageAnalyse m_analyse;
    QButtonGroup* m_einheit = nullptr;
    QButtonGroup* m_achse = nullptr;
};

class TVorlageFortschrittFenster : public QDialog {
    Q_OBJECT
public:
    TVorlageFortschrittFenster(QWidget* owner, const QString& caption);
    QLabel* lbText = nullptr;
    QProgressBar* pbFortschritt = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    bool Abgebrochen = false;
};

// The progress callback of the analysis and the import: shows the window,
// sets the bar and text and lets the application handle pending events so
// that the cancel button works. Answers the cancelled flag.
bool VorlageFortschritt(TVorlageFortschrittFenster& fenster, int prozent);

// The template command after the file dialog: analysis, dialog, import.
// None when the user cancelled in the dialog; EVorlageImport on errors
// (also "Abgebrochen." from the progress window).
std::unique_ptr<TVorlage> VorlageLaden(const QString& datei, QWidget* parent = nullptr);
