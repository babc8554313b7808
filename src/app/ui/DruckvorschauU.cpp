/*
 * Shows the pages of a TPagePrinter in a window and sends them to a printer or a PDF file. Screen
 * and paper both go through Printer.DrawPage, with a different canvas and target rectangle, while
 * the PDF comes from Printer.SaveToPDF. The shared state is the zero-based CurrentPage and the
 * zoom choice. A page change runs through UpdatePage into LayoutPage, which sizes the paint box,
 * whose paint event calls back into PaintPage; a zoom change or a resize enters at LayoutPage.
 */
#include "app/ui/DruckvorschauU.h"

#include "foundation/Canvas.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/Sanduhr.h"
#include "foundation/platformPaths.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

// Takes the place of the save dialog in PdfClick; an empty result counts as cancelled.
std::function<QString(QWidget* parent, const QString& suggested)> PdfFileDialogHook;
// Called in place of the desktop's viewer, and only after the PDF was written without an error.
std::function<void(const QString& file)> OpenPdfHook;

namespace {

// Matches the rectangle in PaintPage, which leaves 16 pixels before the paper and 21 after it: 16
// + 21 = 37. Change both together, or the paper is no longer drawn at the scale PixelsPerMm worked
// out.
constexpr int kBorder = 37;    // room around the paper: shadow and margin
// Shared by the scroll bar's arrows and the wheel handling in eventFilter, so both move the page
// equally far.
constexpr int kScrollStep = 40;

// Holds no page state of its own: each repaint asks the owner, so update() is enough to show
// another page.
class TPagePaintBox : public QWidget {
public:
    TPagePaintBox(TDruckvorschau* owner, QWidget* parent) : QWidget(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override { m_owner->PaintPage(this); }

private:
    TDruckvorschau* m_owner;
};

// The panel has no layout, so callers choose left and width such that the controls do not overlap.
// The height fits the panel's 46 pixels: 8 above, 30 for the button, 8 below.
QPushButton* MakeButton(QWidget* parent, const char* name, const QString& text, int left, int width)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(left, 8, width, 30);
    return b;
}

} // namespace

// The zoom choices in the order of ZoomBox, whose index PixelsPerMm uses to look up the value
// here. 0 fits the whole page, -1 fits the width, and a positive value is a percentage of true
// size. The list is built once, on the first call.
const std::vector<TZoomItem>& ZoomItems()
{
    static const std::vector<TZoomItem> items = {
        {"Ganze Seite", 0}, {"Seitenbreite", -1}, {"50 %", 50},   {"75 %", 75},
        {"100 %", 100},     {"125 %", 125},       {"150 %", 150}, {"200 %", 200},
    };
    return items;
}

// Page numbers are 1-based and both ends are included. With 5 pages, a choice of 3 to 9 gives 3 to
// 5, 4 to 2 gives 4 to 4, and 0 to 0 gives 1 to 1.
std::pair<int, int> PrintPageRange(bool rangeChosen, int fromPage, int toPage, int pageCount)
{
    if (!rangeChosen)
        return {1, pageCount};
    const int from = fromPage < 1 ? 1 : fromPage;
    return {from, std::min(toPage < from ? from : toPage, pageCount)};
}

TDruckvorschau::TDruckvorschau(TPagePrinter& printer, const QString& title, const QString& pdfFileName,
                               QWidget* parent)
    : TDruckvorschauBase(parent), Printer(printer), PdfFileName(pdfFileName)
{
    setObjectName(QStringLiteral("Druckvorschau"));
    SetTranslated(); // the texts below are translated as they are set
    setWindowTitle(title);
    const QRect screen = this->screen() ? this->screen()->availableGeometry() : QRect(0, 0, 1280, 1024);
    // Leaves 40 pixels of the screen free and caps the width. The fallback of 1280 x 1024 gives a
    // window of 1100 x 984.
    resize(std::min(screen.width() - 40, 1100), screen.height() - 40);

    TopPanel = new QWidget(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    TopPanel->setFixedHeight(46);
    BackButton = MakeButton(TopPanel, "BackButton", Translate(QStringLiteral("<< Zurück")), 8, 100);
    PageLabel = new QLabel(TopPanel);
    PageLabel->setObjectName(QStringLiteral("PageLabel"));
    PageLabel->setGeometry(112, 8, 130, 30);
    PageLabel->setAlignment(Qt::AlignCenter);
    NextButton = MakeButton(TopPanel, "NextButton", Translate(QStringLiteral("Weiter >>")), 246, 100);
    ZoomBox = new QComboBox(TopPanel);
    ZoomBox->setObjectName(QStringLiteral("ZoomBox"));
    ZoomBox->setGeometry(362, 11, 130, 24);
    for (const TZoomItem& item : ZoomItems())
        ZoomBox->addItem(Translate(QString::fromUtf8(item.Text)), item.Value);
    ZoomBox->setCurrentIndex(0);
    PrintButton = MakeButton(TopPanel, "PrintButton", Translate(QStringLiteral("Drucken ...")), 508, 120);
    PdfButton = MakeButton(TopPanel, "PdfButton", Translate(QStringLiteral("Als PDF speichern ...")), 632, 170);
    CloseButton = MakeButton(TopPanel, "CloseButton", Translate(QStringLiteral("Schließen")), 806, 110);

    PageScroll = new QScrollArea(this);
    PageScroll->setObjectName(QStringLiteral("PageScroll"));
    PageScroll->setWidgetResizable(false);
    PageScroll->setFrameShape(QFrame::NoFrame);
    QPalette pal = PageScroll->viewport()->palette();
    pal.setColor(QPalette::Window, ColorToQColor(0x808080));
    PageScroll->viewport()->setPalette(pal);
    PageScroll->viewport()->setAutoFillBackground(true);
    PageScroll->verticalScrollBar()->setSingleStep(kScrollStep);
    // Created without a parent because setWidget hands it to the scroll area, which then owns it.
    m_host = new QWidget;
    m_host->setAutoFillBackground(false);
    PageScroll->setWidget(m_host);
    PagePaint = new TPagePaintBox(this, m_host);
    PagePaint->setObjectName(QStringLiteral("PagePaint"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(TopPanel);
    layout->addWidget(PageScroll, 1);

    connect(BackButton, &QPushButton::clicked, this, &TDruckvorschau::PreviousPage);
    connect(NextButton, &QPushButton::clicked, this, &TDruckvorschau::NextPage);
    connect(PrintButton, &QPushButton::clicked, this, &TDruckvorschau::PrintClick);
    connect(PdfButton, &QPushButton::clicked, this, &TDruckvorschau::PdfClick);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // Connected only after the box was filled: adding the first entry already changes the current
    // index, and LayoutPage needs m_host and PagePaint to exist.
    connect(ZoomBox, &QComboBox::currentIndexChanged, this, [this] { LayoutPage(); });

    // Page keys and the wheel reach the window before any control.
    installEventFilter(this);
    // The list is taken once, so this has to follow the creation of all controls; a widget added
    // later would keep its own key handling.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    CurrentPage = 0;
    // The window is not shown yet, so this layout uses a provisional viewport size. The resize
    // events that follow fit the page again.
    UpdatePage();
}

// Pixels on screen per millimetre of paper for the chosen zoom. At 96 dpi, 100 % gives 96 / 25.4 =
// 3.78, so a page 210 mm wide takes 794 pixels. Page width in a viewport of 1037 pixels gives
// (1037 - 37) / 210 = 4.76.
double TDruckvorschau::PixelsPerMm() const
{
    const auto& items = ZoomItems();
    const int index = ZoomBox->currentIndex();
    // An index of -1 (nothing selected) or one past the list falls back to the first entry, the
    // whole page.
    const int value = items[size_t(index < 0 || index >= int(items.size()) ? 0 : index)].Value;
    // The lower limit of 50 keeps the scale positive when the viewport is smaller than the border.
    const double availW = std::max(50, PageScroll->viewport()->width() - kBorder);
    const double availH = std::max(50, PageScroll->viewport()->height() - kBorder);
    const double paperW = Printer.GetPaperWidth(), paperH = Printer.GetPaperHeight();
    // The smaller of the two ratios is the one at which neither side of the page sticks out.
    if (value == 0)
        return std::min(availW / paperW, availH / paperH);
    if (value == -1)
        return availW / paperW;
    return logicalDpiX() / 25.4 * value / 100.0;
}

// Has to follow every change of CurrentPage, as label, buttons and picture are brought up to date
// only here. Without pages the label reads page 1 of 1 and both buttons are disabled.
void TDruckvorschau::UpdatePage()
{
    const int count = Printer.PageCount();
    PageLabel->setText(Format(Translate(QStringLiteral("Seite %d von %d")), {CurrentPage + 1, std::max(count, 1)}));
    BackButton->setEnabled(CurrentPage > 0);
    NextButton->setEnabled(CurrentPage < count - 1);
    LayoutPage();
}

void TDruckvorschau::LayoutPage()
{
    // Resizing m_host can show or hide a scroll bar. That resizes the viewport, and eventFilter
    // calls this method again; the flag ends the recursion.
    if (m_layouting)
        return;
    m_layouting = true;
    const double scale = PixelsPerMm();
    const int w = int(std::lround(scale * Printer.GetPaperWidth())) + kBorder;
    const int h = int(std::lround(scale * Printer.GetPaperHeight())) + kBorder;
    const int clientW = PageScroll->viewport()->width();
    // Centres a narrow page and keeps a wide one at the left edge. With a viewport of 1000, w =
    // 600 gives left = 200 and a host 1000 wide; w = 1200 gives left = 0 and a host of 1200, which
    // scrolls.
    const int left = std::max(0, (clientW - w) / 2);
    m_host->resize(std::max(clientW, left + w), h);
    PagePaint->setGeometry(left, 0, w, h);
    // Needed when only the page changed: the geometry is then the same and would cause no repaint.
    PagePaint->update();
    m_layouting = false;
}

void TDruckvorschau::PaintPage(QWidget* box)
{
    QPainter painter(box);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterCanvas canvas(painter);
    const QRect r = Rect(16, 16, box->width() - 21, box->height() - 21);
    // Worked out from the width and height because QRect's own right() and bottom() lie one pixel
    // further in.
    const int right = r.left() + r.width(), bottom = r.top() + r.height();
    canvas.Pen.Style = psClear;
    canvas.Brush.Style = bsSolid;
    canvas.Brush.Color = 0x808080;
    canvas.Rectangle(r.left() + 5, r.top() + 5, right + 6, bottom + 6);
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(r.left(), r.top(), right + 1, bottom + 1);
    // The pen was off so that the filled areas got no outline; the page itself starts with a solid
    // pen.
    canvas.Pen.Style = psSolid;
    Printer.DrawPage(CurrentPage, canvas, r);
}

// The limit is checked here as well as by the disabled button, because the keys call this on any
// page.
void TDruckvorschau::PreviousPage()
{
    if (CurrentPage > 0) {
        --CurrentPage;
        UpdatePage();
    }
}

void TDruckvorschau::NextPage()
{
    if (CurrentPage < Printer.PageCount() - 1) {
        ++CurrentPage;
        UpdatePage();
    }
}

// Sees the events of the window and its controls before they do. Returning true ends the event
// here, while resizes and other keys go on to the base class.
bool TDruckvorschau::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_Left:
            PreviousPage();
            // The key is used up even on the first page, so it never moves the zoom box or a
            // scroll bar instead.
            return true;
        case Qt::Key_PageDown:
        case Qt::Key_Right:
            NextPage();
            return true;
        default:
            break;
        }
    } else if (event->type() == QEvent::Wheel && (watched == PageScroll->viewport() || watched == PagePaint)) {
        // The wheel scrolls within the page first and turns the page only at its end. A wheel turn
        // over the zoom box does not come here and keeps its usual effect.
        QScrollBar* bar = PageScroll->verticalScrollBar();
        const bool scrollable = bar->maximum() > 0;
        if (static_cast<QWheelEvent*>(event)->angleDelta().y() < 0) {
            if (scrollable && bar->value() < bar->maximum()) {
                bar->setValue(bar->value() + kScrollStep);
            } else if (CurrentPage < Printer.PageCount() - 1) {
                NextPage();
                // Reading goes on at the top of the next page; going back lands at the bottom of
                // the previous one.
                bar->setValue(0);
            }
        } else {
            if (scrollable && bar->value() > 0) {
                bar->setValue(bar->value() - kScrollStep);
            } else if (CurrentPage > 0) {
                PreviousPage();
                // Has to follow PreviousPage, whose layout sets the scroll range that maximum()
                // reports.
                bar->setValue(bar->maximum());
            }
        }
        return true;
    } else if (event->type() == QEvent::Resize && (watched == PageScroll || watched == PageScroll->viewport())) {
        LayoutPage();
    }
    return TDruckvorschauBase::eventFilter(watched, event);
}

void TDruckvorschau::PrintClick()
{
    const int count = Printer.PageCount();
    // Without pages there is no valid range to offer in the print dialog.
    if (count < 1)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Done before the dialog opens, so that it starts with the right paper and orientation.
    PreparePrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, count);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto [from, to] =
        PrintPageRange(printer.printRange() == QPrinter::PageRange, printer.fromPage(), printer.toPage(), count);
    PrintPages(printer, from, to);
}

void TDruckvorschau::PreparePrinter(QPrinter& printer) const
{
    // The pages are laid out on A4, whatever the printer's own default.
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Every Orientation other than 1 is printed as portrait.
    printer.setPageOrientation(Printer.Orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

// Prints the 1-based pages fromPage to toPage, both included. A failure is reported to the user
// here, so the caller needs the result only to know whether the job went through.
bool TDruckvorschau::PrintPages(QPrinter& printer, int fromPage, int toPage)
{
    TSanduhr wait;
    printer.setDocName(windowTitle());
    // The paper's corner is the origin: pages come out at their true size.
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) {
        JournalMessageDlg(Translate(QStringLiteral("Der Druck konnte nicht gestartet werden.")), TMsgDlgType::mtError, mbOK);
        return false;
    }
    try {
        QPainterCanvas canvas(painter);
        // Millimetres to device pixels: 210 mm at 600 dpi gives 210 / 25.4 * 600 = 4961. Both axes
        // are converted separately, as a printer's resolutions may differ.
        const int pw = int(std::lround(Printer.GetPaperWidth() / 25.4 * printer.logicalDpiX()));
        const int ph = int(std::lround(Printer.GetPaperHeight() / 25.4 * printer.logicalDpiY()));
        for (int page = fromPage; page <= toPage; ++page) {
            // begin has already opened the first sheet, so a new one is asked for only between
            // pages: pages 3 to 5 need two calls.
            if (page > fromPage && !printer.newPage())
                throw EInOutError(Translate(QStringLiteral("Neue Seite nicht möglich")));
            // DrawPage counts from 0, the print range from 1.
            Printer.DrawPage(page - 1, canvas, Rect(0, 0, pw, ph));
        }
        painter.end();
    } catch (const std::exception& e) {
        // Comes before end(), which alone would finish the job normally and let the pages drawn so
        // far be printed.
        printer.abort();
        painter.end();
        JournalMessageDlg(Translate(QStringLiteral("Druck abgebrochen")) + QStringLiteral(": ") + ExceptionMessage(e), TMsgDlgType::mtError, mbOK);
        return false;
    }
    return true;
}

// Keeps an absolute path as it is. Otherwise the result of NurDateiname is placed in the folder
// from ProjekteOrdner, so a relative path does not depend on the working directory.
QString VorgeschlagenePdfDatei(const QString& pdfFileName)
{
    if (QDir::isAbsolutePath(pdfFileName))
        return pdfFileName;
    return QDir(ProjekteOrdner()).filePath(NurDateiname(pdfFileName));
}

void TDruckvorschau::PdfClick()
{
    QString file;
    const QString vorschlag = VorgeschlagenePdfDatei(PdfFileName);
    if (PdfFileDialogHook) {
        file = PdfFileDialogHook(this, vorschlag);
    } else {
        QFileDialog dialog(this, Translate(QStringLiteral("Als PDF speichern")));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(Translate(QStringLiteral("PDF-Dokumente")) + QStringLiteral(" (*.pdf)"));
        // Appended when the user types a name without an extension.
        dialog.setDefaultSuffix(QStringLiteral("pdf"));
        const QFileInfo suggested(vorschlag);
        dialog.setDirectory(suggested.absolutePath());
        dialog.selectFile(suggested.fileName());
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            file = dialog.selectedFiles().constFirst();
    }
    // One test covers a cancelled dialog and an empty answer from the hook.
    if (file.isEmpty())
        return;
    QString error;
    {
        // The inner block ends the wait object before a message box or the viewer opens.
        TSanduhr wait;
        // A failure comes back as text in error; an empty text means the file was written.
        Printer.SaveToPDF(error, file);
    }
    if (!error.isEmpty()) {
        JournalMessageDlg(Translate(QStringLiteral("PDF-Ausgabe fehlgeschlagen")) + QStringLiteral(": ") + error, TMsgDlgType::mtError, mbOK);
        return;
    }
    if (OpenPdfHook)
        OpenPdfHook(file);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

// Blocks until the preview is closed, so the caller's printer stays in use for that long. The
// window opens maximized; the size set in the constructor applies once the user restores it.
void ShowDruckvorschau(TPagePrinter& printer, const QString& title, const QString& pdfFileName)
{
    TDruckvorschau preview(printer, title, pdfFileName);
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
}
