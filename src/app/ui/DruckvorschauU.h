#pragma once
// The print preview: every paged output of the program ends here. The user
// leafs through the recorded pages of a page writer at a chosen zoom, prints
// them or saves them as PDF. The preview never changes the page writer.

#include "foundation/ui/BaseFormU.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

class TPagePrinter;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;

// The dialog base of the program's windows.
using TDruckvorschauBase = TNoxBaseForm;

struct TZoomItem {
    const char* Text;
    int Value; // 0 whole page, -1 page width, else percent
};
// The fixed zoom list, the first one chosen at start.
const std::vector<TZoomItem>& ZoomItems();

// The pages (1-based, inclusive) a print job covers: all, or the chosen range
// (a first page 0 counts as 1) cut at the last page.
std::pair<int, int> PrintPageRange(bool rangeChosen, int fromPage, int toPage, int pageCount);

class TDruckvorschau : public TDruckvorschauBase {
    Q_OBJECT
public:
    TDruckvorschau(TPagePrinter& printer, const QString& title, const QString& pdfFileName,
                   QWidget* parent = nullptr);

    TPagePrinter& Printer;
    QString PdfFileName;
    int CurrentPage = 0;
    QWidget* TopPanel;
    QScrollArea* PageScroll;
    QWidget* PagePaint;
    QPushButton* BackButton;
    QPushButton* NextButton;
    QPushButton* PrintButton;
    QPushButton* PdfButton;
    QPushButton* CloseButton;
    QLabel* PageLabel;
    QComboBox* ZoomBox;

    // Screen pixels per millimetre of the chosen zoom.
    double PixelsPerMm() const;
    void UpdatePage();
    void LayoutPage();
    void PreviousPage();
    void NextPage();
    void PrintClick();
    void PdfClick();
    // Paper and orientation of the writer preset for the print dialog.
    void PreparePrinter(QPrinter& printer) const;
    // Prints pages fromPage..toPage (1-based) on a printer the caller has set
    // up; reports a failure and answers false.
    bool PrintPages(QPrinter& printer, int fromPage, int toPage);
    // Paints the current page onto the paint box (shadow, paper, page).
    void PaintPage(QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_host;
    bool m_layouting = false;
};

// The file choice of "Als PDF speichern ..." (empty answer: cancelled) and
// the opening of the written file; unset, the Qt file dialog and the
// desktop's PDF viewer serve.
extern std::function<QString(QWidget* parent, const QString& suggested)> PdfFileDialogHook;
extern std::function<void(const QString& file)> OpenPdfHook;

// The file "Als PDF speichern ..." proposes for the preview's PDF name: a
// full path as it stands (the caller chose the folder); any other name,
// made safe with NurDateiname, in the user's documents folder ("Hubrin"),
// never in the program's working folder.
QString VorgeschlagenePdfDatei(const QString& pdfFileName);

// Shows the preview of the writer's pages modally; the writer stays the caller's.
void ShowDruckvorschau(TPagePrinter& printer, const QString& title, const QString& pdfFileName);
