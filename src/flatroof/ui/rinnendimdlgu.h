#pragma once
// The dialogs of the gutter dimensioning of pitched roofs: the defaults after
// the gutter button, the outlet of a gutter point, the nominal size of one
// eaves, and the main dialog with the result per eaves and section, the LV
// quantities, the result text, the protocol and the PDF report. The gutter
// commands of the main window reach the dimensioning through the entry
// points below; every calculation is the evaluation's.

#include "flatroof/rinnendimu.h"

#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// A dialog of rows (label and control) with OK and Abbrechen.
class TRDFeldForm : public QDialog {
    Q_OBJECT
public:
    TRDFeldForm(const QString& titel, const QStringList& beschriftungen, QWidget* parent = nullptr);

    QComboBox* AddCombo(const QString& beschriftung, int breite);
    QLineEdit* AddEdit(const QString& beschriftung, int breite);
    QCheckBox* AddCheckBox(const QString& text);
    QLabel* AddText(const QString& text);
    void Abschliessen();
    // Shows the dialog modally (or hands it to the test hook).
    int Zeigen();

    int ZeilenHoehe = 28;
    int LabelBreite = 0;
    int Zeilen = 0;
    QPushButton* OkKnopf = nullptr;
    QPushButton* AbbrechenKnopf = nullptr;

protected:
    int textBreite(const QString& text) const;
    void zeile(QWidget* w, const QString& beschriftung, int breite);
};

class TRDAblaufForm : public TRDFeldForm {
    Q_OBJECT
public:
    using TRDFeldForm::TRDFeldForm;

    QComboBox* NennmassCombo = nullptr;
    QComboBox* AusfuehrungCombo = nullptr;
    QComboBox* DiCombo = nullptr;
    QComboBox* ZielCombo = nullptr;
    QCheckBox* LaubfangkorbCheck = nullptr;
    QLineEdit* HerstellerwertEdit = nullptr;
    QLineEdit* QuelleEdit = nullptr;
    QLineEdit* FallleitungDiEdit = nullptr;
    QLineEdit* FallleitungLaengeEdit = nullptr;
    QLabel* ZielInfo = nullptr;
    TRDAuswertung Auswertung;
    qint32 TraufenIndex = -1;
    double X = 0;
    double Y = 0;
    TESIntArray TiefereTraufen;

    void FuelleDiListe();
    void ZielGeaendert();
};

class TRDDialog : public QDialog {
    Q_OBJECT
public:
    explicit TRDDialog(QWidget* parent = nullptr);
    ~TRDDialog() override;

    void Aktualisieren();
    void Fuellen();
    // The eaves of the selected row, -1 without one; selecting an eaves
    // selects the first row that shows it.
    qint32 GewaehlteTraufe() const;
    void WaehleTraufe(qint32 traufe);

    void NennmassAendern();
    void AblaufBearbeiten();
    void NeuPruefen();
    void PdfBericht();

    struct TZeile {
        qint32 Traufe = -1;
        qint32 Abschnitt = -1;
    };
    TRDAuswertung Auswertung;
    std::unique_ptr<TFDProtokoll> Protokoll;
    std::vector<TZeile> ZeilenZuordnung;
    bool Geaendert = false;
    QLabel* VorgabeLabel = nullptr;
    QLabel* SummeLabel = nullptr;
    QTableWidget* Grid = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* SchliessenKnopf = nullptr;
    QPushButton* BerichtKnopf = nullptr;
    QPushButton* NeuPruefenKnopf = nullptr;
    QPushButton* AblaufKnopf = nullptr;
    QPushButton* NennmassKnopf = nullptr;

private:
    bool darfBearbeiten(qint32 traufe);
};

// Number fields: trimmed, "," read as "."; empty is 0; a number below 0 or
// no number is refused (value 0).
bool LeseZahl(const QLineEdit* edit, double& wert);
// FDFloatToStr for a value above 0, else empty.
QString ZahlText(double wert, int stellen);
// 250, 280, 333, 400; a size not among them selects 333.
void FuelleNennmassListe(QComboBox* combo, qint32 nennmass);

bool HatSteildachRinnen();
bool RDVorgabeDialog();
bool RDPruefeBearbeitbar(TRinne* rinne);
bool RDAblaufDialog(TRinnenPunkt* punkt, TRinne* rinne, bool neu);
void RDRinneNeuPruefen(TRinne* rinne);
bool RDNennmassDialog(const QString& titel, qint32& nennmass);
bool RDRinnendimensionierung();

// For tests: runs a shown field dialog or the main dialog in place of its
// modal loop and answers its result. The report's preview goes through
// FDVorschauHook like the other flat-roof reports.
extern std::function<int(TRDFeldForm&)> RDFeldFormHook;
extern std::function<int(TRDDialog&)> RDDialogHook;
