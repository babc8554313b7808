/*
 * Shows the pages held by the page writer pp, zooms and leafs through them, prints them, and saves
 * or loads them as a file. Page changes run through ZeigeSeite, which clamps the number, and then
 * UpdateStatus, which renews the label and resizes the page widget; the widget draws the current
 * page to fill its own rectangle, so its size is the zoom. Printing first refills pp through
 * Fuellen where that is set, then copies the dialog's choices into pp, from which Drucken reads
 * them. Hooks can take the place of the print dialog, the file dialogs and the modal run.
 */
#include "app/ui/aufmassunit.h"
#include "foundation/ui/BaseFormU.h"

#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/SafeSave.h"
#include "foundation/SettingsStore.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "foundation/Sanduhr.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

std::function<bool(QPrinter& printer, int maxPage)> DruckdialogHook;
// The flag is true for saving and false for loading, where folder and proposal are empty. An empty
// answer cancels; any other is used as it stands, without an added suffix.
std::function<QString(bool speichern, const QString& ordner, const QString& vorschlag)> AufmassDateiHook;
std::function<void(TAufmassform& form)> AufmassformZeigenHook;

namespace {


// Zooms beyond these make a page of no use or of gigabytes.
constexpr int KleinsterZoom = 10;
constexpr int GroessterZoom = 400;

// Draws straight from the form's pp on each paint and keeps no picture of its own, so a changed
// page needs only an update(). It holds the form by reference and must not outlive it.
class TSeitenbild : public QWidget {
public:
    explicit TSeitenbild(TAufmassform& form) : QWidget(nullptr), m_form(form) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterCanvas canvas(painter);
        m_form.pp.DrawPage(m_form.pp.CurrentPage, canvas, rect());
    }

private:
    TAufmassform& m_form;
};

TBitBtn* Knopf(QWidget* parent, const char* name, const QString& text, const QString& hint = QString())
{
    auto* b = new TBitBtn(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    return b;
}

} // namespace

bool ZeigeDruckdialog(QPrinter& printer, int maxPage, QWidget* parent)
{
    if (DruckdialogHook)
        return DruckdialogHook(printer, maxPage);
    QPrintDialog dialog(&printer, parent);
    // An empty document still offers page 1, as a maximum of 0 would lie below the minimum.
    dialog.setMinMax(1, std::max(1, maxPage));
    dialog.setFromTo(1, std::max(1, maxPage));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    return dialog.exec() == QDialog::Accepted;
}

TAufmassform::TAufmassform(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("Aufmassform"));
    setWindowTitle(QStringLiteral("Aufmaß"));
    GroesseAufBildschirm(*this, {900, 800});
    pp.MarginLeft = pp.MarginTop = pp.MarginRight = pp.MarginBottom = 20.0;

    auto* spalte = new QVBoxLayout(this);
    auto* leiste = new QHBoxLayout;
    spalte->addLayout(leiste);
    Label1 = new QLabel(QStringLiteral("Größe"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    ComboBox1->addItems({QStringLiteral("25 %"), QStringLiteral("50 %"), QStringLiteral("75 %"), QStringLiteral("100 %"),
                         QStringLiteral("150 %"), QStringLiteral("200 %")});
    ComboBox1->setCurrentIndex(2);
    // Typed zooms must not join the list: ComboBox1Change takes the position of an entry as an
    // index into its table of six values.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    BitBtn1 = Knopf(this, "BitBtn1", QStringLiteral("+"), QStringLiteral("Zeige nächste Seite"));
    BitBtn2 = Knopf(this, "BitBtn2", QStringLiteral("-"), QStringLiteral("Zeige vorherige Seite"));
    BitBtn5 = Knopf(this, "BitBtn5", QStringLiteral("#"), QStringLiteral("Springe zu Seite Nummer"));
    BitBtn3 = Knopf(this, "BitBtn3", QStringLiteral("Drucken"));
    btnSave = Knopf(this, "btnSave", QStringLiteral("Speichern"));
    btnLoad = Knopf(this, "btnLoad", QStringLiteral("Laden"));
    Button1 = Knopf(this, "Button1", QStringLiteral("Button1"));
    BitBtn4 = Knopf(this, "BitBtn4", QStringLiteral("S&chließen"));
    BitBtn4->SetModalResult(mrYes);
    for (TBitBtn* b : {BitBtn1, BitBtn2, BitBtn5})
        b->setFixedWidth(32);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    leiste->addWidget(Label1);
    leiste->addWidget(ComboBox1);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn2, BitBtn1, BitBtn5, Label2})
        leiste->addWidget(w);
    leiste->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn3, btnSave, btnLoad, Button1, BitBtn4})
        leiste->addWidget(w);

    ppBox = new QScrollArea(this);
    ppBox->setObjectName(QStringLiteral("pp"));
    ppBox->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ppBox->setBackgroundRole(QPalette::Dark);
    ppBox->verticalScrollBar()->setSingleStep(16);
    ppBox->horizontalScrollBar()->setSingleStep(16);
    ppBild = new TSeitenbild(*this);
    ppBild->setObjectName(QStringLiteral("ppBild"));
    ppBox->setWidget(ppBild);
    // Wheel events reach the viewport, not the scroll area itself, so the filter has to sit there
    // to act before the normal scrolling.
    ppBox->viewport()->installEventFilter(this);
    spalte->addWidget(ppBox, 1);

    connect(BitBtn1, &QPushButton::clicked, this, &TAufmassform::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TAufmassform::BitBtn2Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TAufmassform::SpeedButton1Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TAufmassform::BitBtn3Click);
    connect(btnSave, &QPushButton::clicked, this, &TAufmassform::btnSaveClick);
    connect(btnLoad, &QPushButton::clicked, this, &TAufmassform::btnLoadClick);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { done(mrYes); });
    // activated reports a choice made by the user from the list; a typed zoom arrives through
    // editingFinished, on Enter or when the field loses the focus.
    connect(ComboBox1, &QComboBox::activated, this, [this](int) { ComboBox1Change(); });
    connect(ComboBox1->lineEdit(), &QLineEdit::editingFinished, this, &TAufmassform::ComboBox1Change);

    Button1->hide();
    // Comes last because it uses Label2 and ppBild, which must exist by then.
    UpdateStatus();
}

// Turns the paper size from millimetres into screen pixels at the current zoom. At 96 dpi and 100
// percent a sheet of 210 x 297 mm gives 794 x 1123, at 75 percent 595 x 842. One resolution serves
// both axes, which keeps the proportions.
QSize TAufmassform::Seitengroesse() const
{
    const double proMm = logicalDpiX() / 25.4 * pp.ZoomPercent / 100.0;
    return QSize(int(std::lround(pp.GetPaperWidth() * proMm)), int(std::lround(pp.GetPaperHeight() * proMm)));
}

void TAufmassform::UpdateStatus()
{
    Label2->setText(Format(TranslateFormat(QStringLiteral("Seite %d von %d")), {pp.CurrentPage, pp.PageCount}));
    ppBild->resize(Seitengroesse());
    ppBild->update();
}

void TAufmassform::BitBtn1Click()
{
    if (pp.CurrentPage < pp.PageCount)
        ZeigeSeite(pp.CurrentPage + 1);
}

void TAufmassform::BitBtn2Click()
{
    if (pp.CurrentPage > 1)
        ZeigeSeite(pp.CurrentPage - 1);
}

void TAufmassform::ZeigeSeite(int n)
{
    // Page 99 of 5 becomes 5, page 0 becomes 1. The inner max keeps the upper bound at 1 for a
    // document without pages, since std::clamp requires that the bounds are not reversed.
    pp.CurrentPage = std::clamp(n, 1, std::max(1, pp.PageCount));
    UpdateStatus();
}

void TAufmassform::SpeedButton1Click()
{
    QString wert = QString::number(pp.CurrentPage);
    if (!JournalInputQuery(Translate(QStringLiteral("Sprung zu Seite")),
                           Translate(QStringLiteral("Bitte gib die gewünschte Seite ein")), wert))
        return;
    // Only text that is no whole number is refused, an empty entry included. A number outside the
    // document passes and is clamped by ZeigeSeite.
    bool ok = false;
    const int seite = wert.trimmed().toInt(&ok);
    if (!ok) {
        JournalMessageDlg(Format(Translate(QStringLiteral("\"%s\" ist keine Seitennummer.")), {wert}),
                          TMsgDlgType::mtError, mbOK);
        return;
    }
    ZeigeSeite(seite);
}

void TAufmassform::ComboBox1Change()
{
    // Runs parallel to the entries added to ComboBox1 in the constructor: "75 %" is entry 2 and
    // yields 75. Both lists must change together.
    static const int werte[] = {25, 50, 75, 100, 150, 200};
    QString text = ComboBox1->currentText().trimmed();
    const int index = ComboBox1->findText(text);
    int zoom = 0;
    if (index >= 0) {
        zoom = werte[index];
    } else {
        // The percent sign is optional when typing: "80 %", "80%" and "80" all give 80.
        if (text.endsWith(QLatin1Char('%')))
            text = text.chopped(1).trimmed();
        bool ok = false;
        zoom = text.toInt(&ok);
        if (!ok || zoom < KleinsterZoom || zoom > GroessterZoom) {
            JournalMessageDlg(Format(Translate(QStringLiteral("Bitte eine Größe von %d bis %d Prozent eingeben.")),
                                     {KleinsterZoom, GroessterZoom}),
                              TMsgDlgType::mtError, mbOK);
            // A refused entry leaves the zoom alone, so the field goes back to the value still in
            // force.
            ComboBox1->setEditText(QString::number(pp.ZoomPercent) + QStringLiteral(" %"));
            return;
        }
    }
    pp.ZoomPercent = zoom;
    UpdateStatus();
}

// Prints the pages, copies and collation set in pp; the caller fills those in first. Paper and
// orientation are fixed here and replace whatever the print dialog chose. The answer is false when
// no page falls in the range or the painter cannot start, and only the second case shows a
// message.
bool TAufmassform::Drucken(QPrinter& printer)
{
    TSanduhr sanduhr;
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Puts the origin at the corner of the sheet instead of the printable area, which the
    // rectangle papier, starting at 0,0, relies on.
    printer.setFullPage(true);
    printer.setDocName(windowTitle());
    // A ToPage of 0 means up to the last page. With 5 pages, 0 to 9 becomes 1 to 5, while 7 to 9
    // becomes 7 to 5 and ends before a print job is started.
    const int von = std::max(1, pp.FromPage);
    const int bis = std::min(pp.PageCount, pp.ToPage > 0 ? pp.ToPage : pp.PageCount);
    if (von > bis)
        return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        JournalMessageDlg(Translate(QStringLiteral("Der Druck konnte nicht gestartet werden.")), TMsgDlgType::mtError, mbOK);
        return false;
    }
    QPainterCanvas canvas(painter);
    // The whole sheet in printer dots, each axis with its own resolution: 210 mm at 1200 dpi are
    // 9921 dots.
    const QRect papier(0, 0, int(std::lround(pp.GetPaperWidth() / 25.4 * printer.logicalDpiX())),
                       int(std::lround(pp.GetPaperHeight() / 25.4 * printer.logicalDpiY())));
    // Starting the painter already opens the first sheet, so newPage comes only before the later
    // ones; otherwise the job would begin with a blank page.
    bool erste = true;
    const int kopien = std::max(1, pp.Copies);
    auto seite = [&](int n) {
        if (!erste)
            printer.newPage();
        erste = false;
        pp.DrawPage(n, canvas, papier);
    };
    // Collated: whole sets one after the other; else each page in its copies.
    if (pp.Collate) {
        // Pages 1 to 2 in two copies come out as 1, 2, 1, 2 here and as 1, 1, 2, 2 in the other
        // branch.
        for (int k = 0; k < kopien; ++k)
            for (int n = von; n <= bis; ++n)
                seite(n);
    } else {
        for (int n = von; n <= bis; ++n)
            for (int k = 0; k < kopien; ++k)
                seite(n);
    }
    painter.end();
    return true;
}

void TAufmassform::BitBtn3Click()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, std::max(1, pp.PageCount));
    if (!ZeigeDruckdialog(printer, pp.PageCount, this))
        return;
    // Builds the pages anew before printing, which replaces everything in pp. A window with the
    // translated "Hilfe" in its title, or one without Fuellen, as after loading a file, prints its
    // pages as they are.
    if (!windowTitle().contains(Translate(QStringLiteral("Hilfe"))) && Fuellen) {
        pp.Clear();
        pp.Title = QCoreApplication::applicationName();
        pp.BeginDoc();
        Fuellen(pp);
        pp.CurrentPage = 1;
        pp.GetCanvas().Pen.Color = 0x0000FF;
        pp.EndDoc();
        UpdateStatus();
    }
    pp.Collate = printer.collateCopies();
    // Evaluated after the refill, so that printing everything uses the new page count and not the
    // one the dialog was opened with.
    const bool bereich = printer.printRange() == QPrinter::PageRange;
    pp.FromPage = bereich ? printer.fromPage() : 1;
    pp.ToPage = bereich ? printer.toPage() : pp.PageCount;
    // The copies are laid out here, not left to the printer, so a PDF holds them too.
    pp.Copies = std::max(1, printer.copyCount());
    // The copies are already in pp.Copies; left in the printer as well, three copies could come
    // out as nine.
    printer.setCopyCount(1);
    Drucken(printer);
}

// Writes the pages of pp to the file. A std::exception from building the bytes or from writing
// ends here as a message and the answer false, so callers need no handler.
bool TAufmassform::Speichern(const QString& datei)
{
    try {
        SaveFileAtomically(datei, pp.SaveToBytes());
    } catch (const std::exception& e) {
        JournalMessageDlg(ExceptionMessage(e), TMsgDlgType::mtError, mbOK);
        return false;
    }
    return true;
}

bool TAufmassform::Laden(const QString& datei)
{
    QFile f(datei);
    bool ok = f.open(QIODevice::ReadOnly);
    if (!ok) {
        JournalMessageDlg(Format(Translate(QStringLiteral("Die Datei \"%s\" kann nicht gelesen werden.")), {datei}),
                          TMsgDlgType::mtError, mbOK);
    } else {
        // Far more than any take-off sheet: the file is not read into memory at all.
        constexpr qint64 Grenze = 512LL << 20;
        // The size limit throws inside this block so that a file too large is reported the same
        // way as one that pp cannot read.
        try {
            if (f.size() > Grenze)
                throw EReadError(Translate(QStringLiteral("Die Aufmaßdatei ist zu groß.")));
            pp.LoadFromBytes(f.readAll());
        } catch (const std::exception& e) {
            JournalMessageDlg(ExceptionMessage(e), TMsgDlgType::mtError, mbOK);
            ok = false;
        }
    }
    // Without this, the next print would clear the loaded pages and fill pp again from the former
    // source.
    Fuellen = nullptr;
    ZeigeSeite(1);
    return ok;
}

void TAufmassform::btnSaveClick()
{
    const int gezeigt = pp.CurrentPage;
    TRegistry reg;
    QString ordner;
    // If the key does not open, the dialog starts without a remembered folder and the new one is
    // not stored either.
    const bool offen = reg.OpenKey(RegistryKey(), false);
    if (offen)
        ordner = reg.ReadString(QStringLiteral("LastAufmassDir")).value_or(QString());
    // The time goes down to the minute, so two saves within the same minute propose the same name.
    const QString vorschlag =
        QStringLiteral("Aufmass") + QDateTime::currentDateTime().toString(QStringLiteral("_yyyy_MM_dd_HH_mm")) + QStringLiteral(".lam");
    QString datei;
    if (AufmassDateiHook) {
        datei = AufmassDateiHook(true, ordner, vorschlag);
    } else {
        datei = QFileDialog::getSaveFileName(this, QString(), QDir(ordner).filePath(vorschlag),
                                             QStringLiteral("Lirbo Aufmass Dateien (*.lam)"));
        // "Haus" becomes "Haus.lam", while a name that already has a suffix, such as "Haus.txt",
        // keeps it.
        if (!datei.isEmpty() && QFileInfo(datei).suffix().isEmpty())
            datei += QStringLiteral(".lam");
    }
    if (!datei.isEmpty()) {
        if (offen)
            reg.WriteString(QStringLiteral("LastAufmassDir"), QFileInfo(datei).absolutePath());
        Speichern(datei);
    }
    // Reached after a cancelled choice too, so the page on view before the click is shown again in
    // either case.
    ZeigeSeite(gezeigt);
}

void TAufmassform::btnLoadClick()
{
    const QString datei = AufmassDateiHook ? AufmassDateiHook(false, QString(), QString())
                                           : QFileDialog::getOpenFileName(this, QString(), QString(),
                                                                          QStringLiteral("Lirbo Aufmassdateien (*.lam)"));
    if (!datei.isEmpty())
        Laden(datei);
}

// Lets the wheel run through the document as one strip: it scrolls by one step of 16 pixels and
// turns the page once the bar has reached its end. The event is consumed, as the scroll area would
// otherwise scroll a second time.
bool TAufmassform::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ppBox->viewport() && event->type() == QEvent::Wheel) {
        QScrollBar* bar = ppBox->verticalScrollBar();
        if (static_cast<QWheelEvent*>(event)->angleDelta().y() < 0) {
            if (bar->value() < bar->maximum())
                bar->setValue(bar->value() + bar->singleStep());
            else if (pp.CurrentPage < pp.PageCount)
                BitBtn1Click();
        } else if (bar->value() > 0) {
            bar->setValue(bar->value() - bar->singleStep());
        } else if (pp.CurrentPage > 1) {
            BitBtn2Click();
            // Turning back continues at the foot of the previous page, so that further upward
            // turns run through it from bottom to top.
            bar->setValue(bar->maximum());
        }
        return true;
    }
    return TNoxBaseForm::eventFilter(watched, event);
}

int TAufmassform::Modal()
{
    if (AufmassformZeigenHook) {
        AufmassformZeigenHook(*this);
        // The same result the close button gives, so callers see no difference between the hook
        // and a box closed with it.
        return mrYes;
    }
    return exec();
}
