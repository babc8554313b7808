#pragma once
// The take-off sheet window "Aufmaß": A4 pages of a page list shown at a
// chosen zoom, stepped through, printed, and saved to or loaded from a
// take-off sheet file (".lam"). The drawing print at a scale fills it.

#include "foundation/PagePrnt.h"
#include "foundation/ui/BaseFormU.h"

#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QWidget;

// The print dialog of the drawing prints for pages 1 .. maxPage; false when
// cancelled. Tests answer in place of the dialog (a PDF file as printer).
extern std::function<bool(QPrinter& printer, int maxPage)> DruckdialogHook;
bool ZeigeDruckdialog(QPrinter& printer, int maxPage, QWidget* parent);

// The file dialogs of the window: the chosen file, empty when cancelled.
extern std::function<QString(bool speichern, const QString& ordner, const QString& vorschlag)> AufmassDateiHook;

// Shows the window in place of its modal run (tests); unset, it is shown modally.
class TAufmassform;
extern std::function<void(TAufmassform& form)> AufmassformZeigenHook;

class TAufmassform : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TAufmassform(QWidget* parent = nullptr);

    PagePrnt::TPagePrinter pp;
    QScrollArea* ppBox;
    QWidget* ppBild;
    QLabel* Label1;
    QComboBox* ComboBox1;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;
    TBitBtn* BitBtn3;
    TBitBtn* BitBtn4;
    TBitBtn* BitBtn5;
    QLabel* Label2;
    TBitBtn* Button1;
    TBitBtn* btnSave;
    TBitBtn* btnLoad;

    // Builds the pages again before printing; unset for pages from a file.
    std::function<void(PagePrnt::TPagePrinter& pp)> Fuellen;

    void BitBtn1Click();
    void BitBtn2Click();
    // Shows page n, held to 1 .. page count.
    void ZeigeSeite(int n);
    void SpeedButton1Click();
    void ComboBox1Change();
    void BitBtn3Click();
    void btnSaveClick();
    void btnLoadClick();
    // The page list to the file; false with a message when it cannot be written.
    bool Speichern(const QString& datei);
    // The file into the page list; false with a message when it is damaged
    // (the pages read until then stay) or cannot be read.
    bool Laden(const QString& datei);
    // Prints the pages FromPage .. ToPage of pp in Copies copies.
    bool Drucken(QPrinter& printer);
    void UpdateStatus();
    // Screen size of a page at the zoom.
    QSize Seitengroesse() const;
    int Modal();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
