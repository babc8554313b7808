#pragma once
// The about box "Programminfo": logo, program name and version, the partner
// edition, the maker, a link to the maker's web page and the build date.

#include "foundation/ui/BaseFormU.h"

#include <QString>
#include <functional>

class QLabel;

// The maker's lines of the box and its web page; our own, neutral texts.
extern const char* const ProgramminfoHersteller;
extern const char* const ProgramminfoKontakt;
extern const char* const ProgramminfoWebseite;

// The logo, 375 x 79, drawn once.
QPixmap ProgramminfoLogo();

class TInfoForm : public TNoxBaseForm {
    Q_OBJECT
public:
    TInfoForm(const QString& version, const QString& buildDate, QWidget* parent = nullptr);

    QLabel* Logo;
    QLabel* Titel;
    QLabel* Partner;
    QLabel* Hersteller;
    QLabel* Kontakt;
    QLabel* Link;
    QLabel* Erstellt;
    TBitBtn* OKButton;

    // Opens the maker's web page; the box stays open.
    void LinkKlick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Shows the box in place of its modal run (tests); unset, it runs modally.
extern std::function<void(TInfoForm& form)> ProgramminfoZeigenHook;
void ShowProgramminfo(const QString& version, const QString& buildDate);
