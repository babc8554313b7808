#pragma once
// "Programmeinstellungen": the program options of the settings record, the
// edge and background colours, the labour-rate calculation, the update
// interval ("update.ini") and the remembered roof-face names
// ("PlaneNames.ini"). Both ini files live beside "user.ini" in the per-user
// config folder, since the program folder is read-only.

#include "foundation/ui/BaseFormU.h"

#include <QColor>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QRadioButton;
class QSpinBox;
class QTabWidget;

// "update.ini" and "PlaneNames.ini" in the per-user config folder.
QString UpdateIniDatei();
QString PlaneNamesIniDatei();

// The colour sample of the selected edge type.
class TFarbBeispiel : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    qint32 Farbe = 0; // 0x00BBGGRR
protected:
    void paintEvent(QPaintEvent* event) override;
};

class TProgrammoptionenForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TProgrammoptionenForm(QWidget* parent = nullptr);
    ~TProgrammoptionenForm() override;

    // What the main window does after an accepted dialog.
    struct TFolgen {
        bool SymbolleistenNeu = false;
        bool AnsichtenGeaendert = false;
    };
    // The controls from the options.
    void Fuellen();
    // The options from the controls (OK only); saves all settings.
    TFolgen Uebernehmen();

    // --- the form's components ---
    QTabWidget* PageControl1;
    QWidget* TabSheet1; // "&Allgemeine Einstellungen"
    QWidget* TabSheet2; // "Kalkulation"
    QWidget* TabSheet3; // "Updateeinstellungen"
    QWidget* TabSheet4; // "Ausgabeoptionen"
    QSpinBox* FangBereich;
    QLineEdit* edStdPicturePath;
    QGroupBox* GroupBoxFarben;
    QComboBox* KantenBox;
    TFarbBeispiel* PaintBox1;
    TBitBtn* BitBtn2;
    TBitBtn* Button1;
    TBitBtn* Button2;
    TBitBtn* Button3;
    QCheckBox* DrawInvisible;
    QRadioButton* DrawInvSolid;
    QRadioButton* DrawInvDotted;
    QCheckBox* cbAnsichten;
    QComboBox* cbSymbolGroesse;
    QCheckBox* _90GradAlsGiebel;
    QLineEdit* Sparrenabstand;
    QLineEdit* Kleinziegel;
    QCheckBox* SymbolleistenAuto;
    QCheckBox* XMLAutoSave;
    QCheckBox* UeberstaendeAutomatisch;
    QCheckBox* cbSchneideGleicheEbene;
    QCheckBox* cbHaendlerArtikelnummer;
    QCheckBox* cbPlaneAngle;
    QGroupBox* gbManuell;
    QCheckBox* cbRememberPlaneNames;
    QListWidget* lbPlaneNames;
    TBitBtn* BtnKillPlaneNames;
    QMenu* PopupMenu1;
    QGroupBox* gbSprache;
    QComboBox* cbLanguage;
    QCheckBox* cbSavePath;

    QLineEdit* dlohn;
    QLineEdit* lohnkb;
    QLineEdit* lohnkp;
    QLineEdit* gemeinb;
    QLineEdit* gemeinp;
    QLineEdit* gewinnb;
    QLineEdit* gewinnp;
    QLineEdit* ssatz;
    QLineEdit* lsatz;
    QLineEdit* edgpm;
    QLineEdit* edgpf;
    QLineEdit* edgps;
    QRadioButton* rbListenpreisAlsVK;
    QRadioButton* rbGewinnAlsVK;

    QComboBox* cbUpdate;

    QPlainTextEdit* mInfoText;
    QLineEdit* edCygnicon;
    QCheckBox* cbPrintLogo;
    QLineEdit* edLogoFilenameLeft;
    QLineEdit* edLogoFilenameCenter;
    QLineEdit* edLogoFilenameRight;
    QLineEdit* edOffsetLogoLeftX;
    QLineEdit* edOffsetLogoLeftY;
    QLineEdit* edOffsetLogoCenterX;
    QLineEdit* edOffsetLogoCenterY;
    QLineEdit* edOffsetLogoRightX;
    QLineEdit* edOffsetLogoRightY;

    TBitBtn* BitBtn1; // OK

    // The text of `dlohn` when a calculation field last got the focus.
    QString EnterText;

    // The handlers of the form.
    void DrawInvisibleClick();
    void KantenBoxChange();
    void BitBtn2Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void EditEnter();
    void dlohnExit();
    void lohnkbExit();
    void gemeinbExit();
    void gewinnbExit();
    void lohnkpExit();
    void gemeinpExit();
    void gewinnpExit();
    void ssatzExit();
    void lsatzExit();
    void BtnKillPlaneNamesClick();
    // The list's popup menu opened at this point of the list.
    void PopupMenu1Popup(const QPoint& pos) { m_popupPos = pos; }
    void Eintraglschen1Click();

    // The background of `gewinnp` (0x00BBGGRR), none before the first hourly-rate entry.
    QColor GewinnpFarbe() const;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildForm();
    void FormCreate();
    void FormClose();
    bool Geaendert(QLineEdit* feld);
    void Summe();
    // A percentage left: its amount from the average wage, then the sum.
    void ProzentVerlassen(QLineEdit* prozent, QLineEdit* betrag);
    void GewinnbSchritt();
    void GemeinbSchritt();
    void SsatzSchritt();
    void FarbeGespeichert();

    QPoint m_popupPos;
};

// Picks a colour; false when cancelled. Tests install their own.
extern std::function<bool(QColor& farbe)> FarbwahlHook;
// Shows the dialog; tests answer it themselves.
extern std::function<int(TProgrammoptionenForm&)> ProgrammoptionenExecHook;
