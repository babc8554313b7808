#pragma once
// "Briefkopf und Fußzeile für die PDF-Ausgaben": logo, sender and contact
// data (the program's company data), footer lines and links, with a PDF
// preview. All controls are made in code at fixed pixel places.

#include "lv/BriefkopfU.h"

#include <QDialog>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

// The open dialog of "Logo wählen ..." (tests answer it): title and filter in
// Qt's form; empty cancels.
extern std::function<QString(QWidget*, const QString& titel, const QString& filter)> LogoDateiDialogHook;

class TBriefkopfForm : public QDialog {
public:
    explicit TBriefkopfForm(QWidget* parent = nullptr);
    ~TBriefkopfForm() override;

    void FillControls();
    void CollectControls();
    void LogoWaehlenClick();
    void LogoEntfernenClick();
    void VorschauClick();
    void SpeichernClick();
    void AusschaltenClick();

    TBriefkopf& Briefkopf() { return *m_briefkopf; }
    // Where the last preview was written; empty before the first.
    QString VorschauDatei() const;

    QLabel* LogoBild = nullptr;
    QButtonGroup* Position = nullptr;
    QSpinBox* Breite = nullptr;
    QLineEdit *Firma = nullptr, *Vorname = nullptr, *Name = nullptr, *Strasse = nullptr, *PLZ = nullptr,
              *Ort = nullptr, *Telefon = nullptr, *Telefax = nullptr, *Mobil = nullptr, *EMail = nullptr;
    QPlainTextEdit* Fusszeilen = nullptr;
    QTableWidget* LinkGitter = nullptr;
    QCheckBox* Folgeseiten = nullptr;
    QPushButton *Vorschau = nullptr, *Ausschalten = nullptr, *Speichern = nullptr, *Abbrechen = nullptr;

private:
    void ShowLogo();
    std::unique_ptr<TBriefkopf> m_briefkopf;
    double m_verhaeltnis = 0; // logo height / width
};

void ShowBriefkopfEditor();
