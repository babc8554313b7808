#pragma once
// The area editor "Flächeneigenschaften bearbeiten": type, pitch, base
// angle, sub-type, name, eaves height and overhang and the finish of the
// eaves section of one area; for the wall of a flat roof also the kind and
// measures of that edge. It changes nothing in the model: the area command
// fills it, shows it and takes over what it reads back.

#include "cad/FlaechenEditorDaten.h"
#include "foundation/ui/BaseFormU.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TFlaeche;
class TPaintPanel;
class TSchichtenFrame;

// The question before overflows of the edge are removed.
QString NotueberlaufFrage(int anzahl);

class TFlaechenEditorForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TFlaechenEditorForm(QWidget* parent = nullptr);

    // The edited area; not owned.
    TFlaeche* Flaeche = nullptr;

    QWidget* Panel1;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;
    TBitBtn* BitBtn3;
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    TSchichtenFrame* TSchichtenFrame1;
    QComboBox* FlaechenTyp;
    QComboBox* Untertyp;
    QLineEdit* Neigung;
    QLineEdit* Grundwinkel;
    QLineEdit* edName;
    QLineEdit* edTraufhoehe;
    QLineEdit* edUeberstand;
    QGroupBox* GroupBox1;
    QRadioButton* rbSenkel;
    QRadioButton* rbRechtwinklig;
    QRadioButton* rbWinkel;
    QLineEdit* edtaWinkel;
    QLabel* taPreview;
    QLabel* PicSenkel;
    QLabel* PicRechtwinklig;
    QLabel* PicWinkel;
    TPaintPanel* pb;

    // The page "Allgemein" from the values; the edge group when they carry one.
    void Fuelle(const TFlaechenEditorWerte& werte);
    // The values as the dialog shows them now.
    TFlaechenEditorWerte Werte() const;

    // Creates the edge group once and shows the values.
    void ZeigeKanteFlachdach(const TFlachdachwandEigenschaften& werte);
    // False (and all zero) without the group or without a selected kind.
    bool LiesKanteFlachdach(TFlachdachwandEigenschaften& werte) const;
    QGroupBox* KanteFlachdach() const { return m_kante.Gruppe; }
    QComboBox* Kantentyp() const { return m_kante.Typ; }
    // The rows of the edge group in table order: parapet height and width,
    // fascia, gutter type and size, connection height, wall height.
    QList<QWidget*> KantenFelder() const;

    void KantentypChange();
    void TraufabschnittClick();
    void edtaWinkelExit();
    // True when the dialog may close with its modal result.
    bool FormCloseQuery();
    void Panel1Resize();

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pbPaint(QPainter& painter);

    struct Kante {
        QGroupBox* Gruppe = nullptr;
        QComboBox* Typ = nullptr;
        QLineEdit* Attikahoehe = nullptr;
        QLineEdit* Attikabreite = nullptr;
        QLineEdit* Ortgangblende = nullptr;
        QComboBox* Rinnentyp = nullptr;
        QComboBox* Rinnengroesse = nullptr;
        QLineEdit* Anschlusshoehe = nullptr;
        QLineEdit* Wandhoehe = nullptr;
        // Row labels and controls by kind: 0 parapet ... 3 rising wall.
        QList<QWidget*> Zeilen[4];
    } m_kante;
};

// Puts the dialog behind the area command's hook.
void InstallFlaechenEditor();
