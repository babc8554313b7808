#pragma once
// "Maße der Lichtkuppel": the measures of a roof light entered in a
// schematic section of the roof. Every field sits where it measures, shows
// whether its value comes from the maker list or from the user, and the
// opening (outer size = "Aussparung") follows every change.

#include "flatroof/lichtkuppelnu.h"

#include <QDialog>

class Canvas;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TdsfdLichtkuppelSkizzeForm : public QDialog {
    Q_OBJECT
public:
    explicit TdsfdLichtkuppelSkizzeForm(QWidget* parent = nullptr);

    // The one form of the program, created on first use and kept until the
    // application ends.
    static TdsfdLichtkuppelSkizzeForm& Instanz();

    // Edits a copy; OK copies it back and answers true, Cancel leaves
    // `werte` as it was.
    bool Bearbeiten(TLKSkizzenWerte& werte, const QString& modelltext);

    // 0 empty or blank (zahl 0), 1 a number in mm as typed, -1 no number.
    static int LeseFeldZahl(const QLineEdit* feld, double& zahl);

    // For tests and the sketch: the values being edited and the controls.
    const TLKSkizzenWerte& Werte() const { return FWerte; }
    QComboBox* EinbauartListe() const { return FEinbauart; }
    QLineEdit* FeldListenB() const { return FListenB; }
    QLineEdit* FeldListenL() const { return FListenL; }
    QLineEdit* FeldZuschlag() const { return FZuschlag; }
    QLineEdit* FeldFlansch() const { return FFlansch; }
    QLineEdit* FeldBohlenbreite() const { return FBohlenbreite; }
    QLineEdit* FeldBohlenhoehe() const { return FBohlenhoehe; }
    QLineEdit* FeldWandhoehe() const { return FWandhoehe; }
    QLineEdit* FeldDachneigung() const { return FDachneigung; }
    QLabel* RoterHinweis() const { return FRot; }
    QPlainTextEdit* Info() const { return FInfo; }
    QPushButton* OkKnopf() const { return FOk; }
    QPushButton* AbbrechenKnopf() const { return FAbbrechen; }
    QWidget* SkizzenFlaeche() const { return FSkizze; }

    void accept() override;
    // The section as the sketch box paints it.
    void SkizzeZeichnen(Canvas& c);

private:

    void WerteAnzeigen();
    QString WerteLesen();
    void FarbenSetzen();
    void TexteSetzen();
    void FeldGeaendert();
    void EinbauartGeaendert();

    int r(double k) const;
    int TW(const QString& s) const;

    TLKSkizzenWerte FWerte;
    QString FModelltext;
    bool FBeschaeftigt = false;

    // Layout measures, from the dialog's font.
    int H = 12, EW = 0, EH = 0, t = 3, FL = 0, WW = 0, W1 = 0, W2 = 0, W3 = 0;
    int x0 = 0, x1 = 0, x2 = 0, x3 = 0, xc = 0, x4 = 0, x5 = 0, x6 = 0, x7 = 0, SkizzeB = 0;
    int y0 = 0, y1 = 0, y2 = 0, y3 = 0, y4 = 0, y5 = 0, y6 = 0, y7 = 0, y8 = 0, y9 = 0, y10 = 0, SkizzeH = 0;

    QComboBox* FEinbauart = nullptr;
    QLabel* FModell = nullptr;
    QWidget* FSkizze = nullptr;
    QLineEdit* FListenB = nullptr;
    QLineEdit* FListenL = nullptr;
    QLineEdit* FZuschlag = nullptr;
    QLineEdit* FFlansch = nullptr;
    QLineEdit* FBohlenbreite = nullptr;
    QLineEdit* FBohlenhoehe = nullptr;
    QLineEdit* FWandhoehe = nullptr;
    QLineEdit* FDachneigung = nullptr;
    QLabel* FRot = nullptr;
    QPlainTextEdit* FInfo = nullptr;
    QPushButton* FOk = nullptr;
    QPushButton* FAbbrechen = nullptr;
};
