/*
 * Runs the modal choice of variants for one TVubLeistung, with a row for each of its variant
 * lists: the list on the left, its variants on the right. Execute resets the Leistung, builds the
 * rows, applies remembered choices and opens the dialog only when a choice is left or showing is
 * forced. A change in a row goes into the Leistung and refills the rows below, so rows are worked
 * from top to bottom, and UpdateLayout then redraws from the state of the Leistung. Rows and
 * Leistung share WorkingLists and ChosenVariants, which must follow the row order.
 */
#include "datapool/ui/LeistungGetVariantsU.h"

#include "datapool/vubDocument.h"
#include "datapool/vubHersteller.h"
#include "datapool/vubKalk.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubScriptHost.h"
#include "datapool/vubVariants.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "foundation/platformShell.h"
#include "lv/LVStatus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStylePainter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

// The dialog now running, or null. The hook sets it and puts the previous one back, so calls can
// nest.
TLeistungGetVariantsForm* AktuellerVariantenDialog = nullptr;

namespace {

constexpr int kRowHeight = 26;
// Caps the height given to the rows. Beyond it they scroll, and Execute widens the form by
// kScrollBarWidth.
constexpr int kMaxRowsBottom = 400;
constexpr int kPanel1Height = 190;
constexpr int kKurztextHeight = 34;
constexpr int kInfoPanelHeight = 100;
// Side of the square that pictures in the open list are fitted into; measuring and drawing must
// use the same value.
constexpr int kPictureBox = 55;
constexpr int kScrollBarWidth = 30;


// The form's own filter object: the form itself may also filter the whole
// application (the translation editor), which would see every key twice.
class TEreignisFilter : public QObject {
public:
    // The filter is a child of the given parent and dies with it, so its callback may refer to the
    // form.
    TEreignisFilter(QObject* parent, std::function<bool(QObject*, QEvent*)> filter)
        : QObject(parent), m_filter(std::move(filter))
    {
    }
    bool eventFilter(QObject* watched, QEvent* event) override { return m_filter(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> m_filter;
};

// Null for a null parent as well as for a child of another type, so loops over mixed children need
// just one test.
template <class T>
T* child(TVubBase* parent, int index)
{
    return parent ? dynamic_cast<T*>(parent->Child(index)) : nullptr;
}

} // namespace

// The variant's own picture comes first, then that of its article. The article is asked only when
// there is no picture object at all; one with an empty image does not fall through. A null image
// stands for no picture.
QImage VariantBild(const TVubVariant* variant)
{
    if (!variant)
        return {};
    TVubPicture* picture = variant->GetPicture();
    if (!picture)
        if (auto* a = dynamic_cast<const TVubAusfuehrung*>(variant); a && a->Artikel)
            picture = a->Artikel->GetPicture();
    return picture ? picture->GetPicture().Bild : QImage();
}

// --- the row combo with pictures ----------------------------------------------------

TVariantenCombo::TVariantenCombo(TLeistungGetVariantsForm* form, QWidget* parent) : QComboBox(parent), m_form(form)
{
    // The view does not own its delegate, so the combo does as its parent.
    setItemDelegate(new TVariantenDelegate(form, this));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

// Index -1 of an empty combo is allowed and gives null.
TVubVariant* TVariantenCombo::Variant(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return static_cast<TVubVariant*>(itemData(index).value<void*>());
}

// A single entry counts as a hit whatever its flags, so a row with one variant never asks for a
// choice. Otherwise the first entry with the flag wins; -1 means none, also for an empty combo.
int TVariantenCombo::IndexWithFlag(int flag) const
{
    if (count() == 1)
        return 0;
    for (int i = 0; i < count(); ++i)
        if (const TVubVariant* v = Variant(i); v && v->GetFlag(flag))
            return i;
    return -1;
}

void TVariantenCombo::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // With text and icon removed, the style draws just the frame and arrow; WComboDrawItem then
    // paints the entry into the edit field.
    option.currentText.clear();
    option.currentIcon = QIcon();
    // fillWCombo sets this property. While it is unset it reads as false, which also paints the
    // combo red.
    const bool allowed = property("erlaubt").toBool();
    if (!allowed)
        for (QPalette::ColorRole role : {QPalette::Button, QPalette::Base, QPalette::Window})
            option.palette.setColor(role, Qt::red);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0)
        m_form->WComboDrawItem(painter, *this, currentIndex(), field, hasFocus(), false);
}

TVariantenDelegate::TVariantenDelegate(TLeistungGetVariantsForm* form, TVariantenCombo* combo)
    : QStyledItemDelegate(combo), m_form(form), m_combo(combo)
{
}

QSize TVariantenDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Measures against the width of the combo, as WComboDrawItem does, so that both decide alike
    // whether the picture fits beside the text.
    return {m_combo->width(), m_form->WComboMeasureItem(*m_combo, index.row(), option.fontMetrics)};
}

void TVariantenDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    m_form->WComboDrawItem(*painter, *m_combo, index.row(), option.rect, option.state & QStyle::State_Selected, true);
}

// --- the form ------------------------------------------------------------------------

TLeistungGetVariantsForm::TLeistungGetVariantsForm(QWidget* parent)
    : TNoxBaseForm(parent), m_filter(new TEreignisFilter(this, [this](QObject* o, QEvent* e) { return filterEvent(o, e); }))
{
    setObjectName(QStringLiteral("LeistungGetVariantsForm"));
    setWindowTitle(QStringLiteral("Varianten auswählen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    ScrollBox1 = new QScrollArea(this);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    // placeRows sizes ScrollInhalt by hand, so the scroll area must not resize it. The filter on
    // the viewport calls placeRows again whenever the visible width changes.
    ScrollBox1->setWidgetResizable(false);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollInhalt = new QWidget;
    ScrollInhalt->setObjectName(QStringLiteral("ScrollInhalt"));
    ScrollBox1->setWidget(ScrollInhalt);
    ScrollBox1->viewport()->installEventFilter(m_filter);
    Label1 = new QLabel(QStringLiteral("Variante"), ScrollInhalt);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(10, 5, 150, 18);
    Label2 = new QLabel(QStringLiteral("Werte"), ScrollInhalt);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(200, 5, 150, 18);
    layout->addWidget(ScrollBox1, 1);

    KurztextPanel = new QFrame(this);
    KurztextPanel->setObjectName(QStringLiteral("KurztextPanel"));
    KurztextPanel->setFixedHeight(kKurztextHeight);
    auto* kurz = new QHBoxLayout(KurztextPanel);
    kurz->setContentsMargins(10, 4, 10, 4);
    Label5 = new QLabel(QStringLiteral("Kurztext"), KurztextPanel);
    Label5->setObjectName(QStringLiteral("Label5"));
    edKurztext = new QLineEdit(KurztextPanel);
    edKurztext->setObjectName(QStringLiteral("edKurztext"));
    // Lets edKurztextKeyPress see each key before the line edit does, which the completion of
    // codes depends on.
    edKurztext->installEventFilter(m_filter);
    kurz->addWidget(Label5);
    kurz->addWidget(edKurztext, 1);
    layout->addWidget(KurztextPanel);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::StyledPanel);
    Panel1->setFixedHeight(kPanel1Height);
    auto* panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(8, 8, 8, 8);
    auto* oben = new QHBoxLayout;
    Preview = new QLabel(Panel1);
    Preview->setObjectName(QStringLiteral("Preview"));
    Preview->setFixedSize(130, 130);
    Preview->setAlignment(Qt::AlignCenter);
    LangtextInfo = new QPlainTextEdit(Panel1);
    LangtextInfo->setObjectName(QStringLiteral("LangtextInfo"));
    LangtextInfo->setReadOnly(true);
    oben->addWidget(Preview);
    oben->addWidget(LangtextInfo, 1);
    panel->addLayout(oben, 1);
    auto* unten = new QHBoxLayout;
    Label4 = new QLabel(QStringLiteral("Art.Nr."), Panel1);
    Label4->setObjectName(QStringLiteral("Label4"));
    HANEdit = new QLineEdit(Panel1);
    HANEdit->setObjectName(QStringLiteral("HANEdit"));
    HANEdit->setReadOnly(true);
    Image1 = new QToolButton(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setText(QStringLiteral("www"));
    Image1->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
    Image1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Image1->setToolTip(QStringLiteral("Öffnet Deinen Standard Internetbrowser und führt Dich direkt auf die Homepage \r\n"
                                      "des Herstellers, auf der Du aktuelle Informationen zu diesem Produkt findest."));
    Image2 = new QToolButton(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setText(QStringLiteral("PDF"));
    Image2->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    Image2->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Image2->setToolTip(QStringLiteral("Öffnet ein PDF Dokument mit Hinweisen und Verarbeitungsanleitungen des Herstellers."));
    Label3 = new QLabel(QStringLiteral("-"), Panel1);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->installEventFilter(m_filter);
    BitBtn1 = new TBitBtn(bkOK, Panel1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new TBitBtn(bkCancel, Panel1);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    unten->addWidget(Label4);
    unten->addWidget(HANEdit, 1);
    unten->addWidget(Image1);
    unten->addWidget(Image2);
    unten->addWidget(Label3);
    unten->addStretch(1);
    unten->addWidget(BitBtn1);
    unten->addWidget(BitBtn2);
    panel->addLayout(unten);
    layout->addWidget(Panel1);

    connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });
    connect(Image2, &QToolButton::clicked, this, [this] { Image2Click(); });
    resize(640, 400);
    TranslateForm();
}

TLeistungGetVariantsForm::~TLeistungGetVariantsForm() = default;

// Logs every fault but shows a message for the first one only, so a handler or paint that fails
// again and again does not bury the user in dialogs.
void TLeistungGetVariantsForm::fault(const QString& where, const std::exception& e, bool later) const
{
    WriteLog(where + QStringLiteral(": ") + ExceptionClassName(e) + QStringLiteral(": ") + ExceptionMessage(e), llFehler);
    if (m_faultShown)
        return;
    m_faultShown = true;
    const QString message = ExceptionMessage(e);
    // Painting must not open a message box, so the message waits for the event loop. It is
    // captured by value with qApp as context, so it still appears if the form is gone by then.
    if (later)
        QTimer::singleShot(0, qApp, [message] { JournalShowMessage(message); });
    else
        JournalShowMessage(message);
}

// Schritt is set ahead of each step and shared by all methods, so the number names the last step
// begun: 105 means VComboChange was filling a lower row.
QString TLeistungGetVariantsForm::stage(const char* text) const
{
    return QString::fromUtf8(text) + QString::number(Schritt);
}

// True means the choices stand, also when no dialog had to open; false means the generation is no
// longer running or the dialog was not accepted. Unlike the row handlers, which report through
// fault(), it logs an exception and passes it on.
bool TLeistungGetVariantsForm::Execute(TVubLeistung* leistung, TVariantChoices* werte, bool immerZeigen,
                                       TCADBase* takeOff, bool mitInfoFeldern)
{
    try {
        Schritt = 0;
        // Once a cancel or restart has been asked for, further calls return here without touching
        // the Leistung.
        if (LVAbbruchStatus != lvaLaeuft)
            return false;
        Schritt = 1;
        Leistung = leistung;
        Werte = werte;
        m_mitInfoFeldern = mitInfoFeldern;
        // Built on first demand and kept hidden until rebuildInfoPanel finds groups to show.
        if (mitInfoFeldern && !InfoPanel) {
            InfoPanel = new QFrame(this);
            InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
            InfoPanel->setAccessibleName(QStringLiteral("InfoFields"));
            InfoPanel->setFixedHeight(kInfoPanelHeight);
            InfoPanel->hide();
            static_cast<QVBoxLayout*>(layout())->addWidget(InfoPanel);
        }
        Schritt = 2;
        AuswahlNoetig = false;
        setWindowTitle(leistung->Name + Translate(QStringLiteral(" - Varianten wählen")));
        Schritt = 3;
        // Keeps the remembered entries whose first name is not blank; nextFocusRow passes over the
        // rows of these lists.
        MitWerten.clear();
        if (werte)
            for (const TVariantChoice& entry : *werte)
                if (!entry.Names.isEmpty() && !entry.Names.first().trimmed().isEmpty())
                    MitWerten.append(entry);
        Schritt = 4;
        // Without variant lists there is nothing to choose, so not even immerZeigen opens the
        // dialog.
        if (leistung->VariantLists.isEmpty())
            return true;
        Schritt = 5;
        // The rows are built from the state that the reset and the script leave, so both run
        // before buildRows.
        leistung->ResetVarianten();
        // Also without a script or an object: an earlier run's choice goes.
        RunPreScript(*leistung, takeOff);
        Schritt = 6;
        buildRows();
        Schritt = 7;
        // Starting at row 0 carries the defaults down through the rows, since each change refills
        // the row below it.
        if (!Zeilen.isEmpty() && Zeilen.first().VCombo->count() > 0) {
            Zeilen.first().VCombo->setCurrentIndex(0);
            VComboChange(0);
        }
        Schritt = 9;
        placeRows();
        // Row positions must be set before this test. With a row step of 28 the 13th visible row
        // ends at 390 and fits, while the 14th ends at 418 and brings the extra width for the
        // scroll bar.
        if (rowsBottom() > kMaxRowsBottom)
            resize(width() + kScrollBarWidth, height());
        setClientHeight();
        Schritt = 10;
        // Without a store of remembered choices the dialog is wanted from the start, though it
        // still needs AuswahlNoetig to open.
        bool zeigen = !werte;
        if (werte)
            for (int i = 0; i < Zeilen.size(); ++i) {
                TVariantenCombo* combo = Zeilen[i].WCombo;
                // No entry is marked as standard, so the user has to decide. The flag is never
                // lowered again during the run.
                if (DefaultIndex(*combo) < 0)
                    AuswahlNoetig = true;
                // The script's choice for this object stands: a remembered one does not replace it.
                if (leistung->SkriptVariante(listOf(i)))
                    continue;
                const int k = IndexOfVariantListKey(*werte, listOf(i));
                if (k < 0) {
                    zeigen = true;
                    continue;
                }
                bool found = false;
                // The stored names are tried in order: with "rot" and "blau" stored and only
                // "blau" on offer, "blau" is set. WComboChange then refills the rows below before
                // the loop reaches them.
                for (const QString& name : (*werte)[k].Names)
                    if (const int item = combo->findText(name, Qt::MatchExactly); item >= 0) {
                        combo->setCurrentIndex(item);
                        WComboChange(i);
                        found = true;
                        break;
                    }
                if (!found && AuswahlNoetig)
                    zeigen = true;
            }
        Schritt = 11;
        bool result = true;
        // If werte is null but each row has a standard, AuswahlNoetig stays false and the
        // standards are taken without a dialog. immerZeigen overrides both conditions.
        if ((zeigen && AuswahlNoetig) || immerZeigen) {
            Angezeigt = true;
            // False means that no row is visible, so there is nothing to decide and the result
            // stays true.
            if (UpdateLayout())
                result = exec() == QDialog::Accepted;
        }
        Schritt = 12;
        // Preset lists remember the variant chosen now, or a null GUID if there is none. With a
        // GUID set, WComboChange takes that variant instead of the combo's entry.
        if (result)
            for (TVubVariantList* list : leistung->VariantLists)
                if (list && list->GetFlag(TVubVariantListFlag::Preset)) {
                    TVubVariant* chosen = leistung->GetSelectedVariant(list);
                    list->PresetVariantGUID = chosen ? chosen->GUID : TGUID();
                }
        Schritt = 13;
        // Nothing is stored after a cancel, nor for a Leistung with the NeuWaehlen flag.
        if (result && werte && !leistung->GetLeistungFlag(TVubLeistungFlag::NeuWaehlen))
            storeChoices();
        Schritt = 14;
        return result;
    } catch (const std::exception& e) {
        WriteLog(stage("Execute AV bei _dbg=") + QStringLiteral(": ") + ExceptionClassName(e) + QStringLiteral(": ")
                     + ExceptionMessage(e),
                 llFehler);
        throw;
    }
}

// Adds one row for each list that is not null. Zeilen is only appended to, so a form object serves
// one Execute; the hook creates a new form for each call.
void TLeistungGetVariantsForm::buildRows()
{
    const QList<TVubVariantList*> lists = [&] {
        QList<TVubVariantList*> result;
        for (TVubVariantList* list : Leistung->VariantLists)
            if (list)
                result.append(list);
        return result;
    }();
    const int half = std::max(width() / 2 - 5, 40);
    int top = Label1->geometry().bottom() + 1 + 5;
    for (int i = 0; i < lists.size(); ++i) {
        Schritt = 80;
        TZeile zeile;
        zeile.VCombo = new QComboBox(ScrollInhalt);
        zeile.VCombo->setObjectName(QStringLiteral("VComboBox") + QString::number(i));
        zeile.VCombo->setProperty("tag", i);
        zeile.VCombo->setEnabled(false);
        Schritt = 81;
        QStringList names;
        QList<TVubVariantList*> open;
        Leistung->FillOpenVariantLists(names, &open);
        for (int k = 0; k < names.size(); ++k)
            zeile.VCombo->addItem(names[k], QVariant::fromValue<void*>(open[k]));
        // A list that is not open gives index -1, which max turns into 0, the first open list.
        zeile.VCombo->setCurrentIndex(std::max<int>(int(open.indexOf(lists[i])), 0));
        // activated comes from the user only, not from setCurrentIndex. Code that changes a combo
        // must therefore call VComboChange or WComboChange itself where the choice has to reach
        // the Leistung.
        connect(zeile.VCombo, &QComboBox::activated, this, [this, i] { VComboChange(i); });
        Schritt = 82;
        zeile.WCombo = new TVariantenCombo(this, ScrollInhalt);
        zeile.WCombo->setObjectName(QStringLiteral("WComboBox") + QString::number(i));
        zeile.WCombo->setProperty("tag", i);
        zeile.WCombo->installEventFilter(m_filter);
        // While the list is open, keys go to its view and not to the combo, so both need the
        // filter; rowOf knows both.
        zeile.WCombo->view()->installEventFilter(m_filter);
        // Must precede fillWCombo, which finds the combo through Zeilen.
        Zeilen.append(zeile);
        Schritt = 84;
        fillWCombo(i, lists[i], true);
        if (zeile.WCombo->count() > 0)
            zeile.WCombo->setCurrentIndex(0);
        connect(zeile.WCombo, &QComboBox::activated, this, [this, i] { WComboChange(i); });
        Schritt = 86;
        zeile.VCombo->setGeometry(5, top, half, kRowHeight);
        zeile.WCombo->setGeometry(5 + half + 5, top, half, kRowHeight);
        top += kRowHeight + 2;
        Schritt = 90;
    }
}

int TLeistungGetVariantsForm::rowOf(const QObject* object) const
{
    for (int i = 0; i < Zeilen.size(); ++i)
        if (object == Zeilen[i].WCombo || object == Zeilen[i].WCombo->view())
            return i;
    return -1;
}

// The list of a row is what its left combo holds at the moment, not the list at that index in the
// Leistung. A row out of range or an empty combo gives null.
TVubVariantList* TLeistungGetVariantsForm::listOf(int row) const
{
    if (row < 0 || row >= Zeilen.size())
        return nullptr;
    return static_cast<TVubVariantList*>(Zeilen[row].VCombo->currentData().value<void*>());
}

// Replaces the entries of the right combo and notes whether the list is allowed. Filling leaves
// the first entry current, so callers select the right one afterwards. addToWorkingLists is true
// while rows are set up and false when WComboChange refills an existing row.
void TLeistungGetVariantsForm::fillWCombo(int row, TVubVariantList* list, bool addToWorkingLists)
{
    TVariantenCombo* combo = Zeilen[row].WCombo;
    TVubLeistung::VariantItems items;
    const bool allowed = Leistung->FillVariantItems(list, items, nullptr, addToWorkingLists);
    combo->clear();
    for (int k = 0; k < items.Names.size(); ++k)
        combo->addItem(items.Names[k], QVariant::fromValue<void*>(items.Variants[k]));
    combo->setProperty("erlaubt", allowed);
    combo->update();
}

int TLeistungGetVariantsForm::DefaultIndex(const TVariantenCombo& combo)
{
    return combo.IndexWithFlag(vbfStandard);
}

int TLeistungGetVariantsForm::MarkedIndex(const TVariantenCombo& combo)
{
    return combo.IndexWithFlag(vbfSelected);
}

// Takes the standard entry, else the marked one, else the first. With three entries, no standard
// and the third marked, index 2 is set and AuswahlNoetig becomes true.
void TLeistungGetVariantsForm::selectDefault(int row)
{
    TVariantenCombo* combo = Zeilen[row].WCombo;
    int index = DefaultIndex(*combo);
    if (index < 0) {
        AuswahlNoetig = true;
        index = std::max(MarkedIndex(*combo), 0);
    }
    if (combo->count() > 0)
        combo->setCurrentIndex(index);
}

// Takes over the list of a row and sets up this row and all rows below it anew.
void TLeistungGetVariantsForm::VComboChange(int row)
{
    if (Beschaeftigt || row < 0 || row >= Zeilen.size())
        return;
    try {
        Schritt = 100;
        // Rebuilt from the rows above only, so that choices of this row and lower ones do not
        // affect what is filled next.
        Leistung->ChosenVariants.clear();
        for (int j = 0; j < row; ++j)
            if (TVubVariant* v = Zeilen[j].WCombo->Variant(Zeilen[j].WCombo->currentIndex()))
                Leistung->ChosenVariants.append(v);
        Schritt = 101;
        Leistung->TruncateWorkingLists(row, Leistung->FindVariantListByName(Zeilen[row].VCombo->currentText()));
        Schritt = 102;
        fillWCombo(row, listOf(row), true);
        Schritt = 103;
        selectDefault(row);
        // Goes from top to bottom, as each fill enters its list among the working lists before the
        // next row asks which lists are open. The first open list is taken for each row.
        for (int j = row + 1; j < Zeilen.size(); ++j) {
            Schritt = 104;
            QStringList names;
            QList<TVubVariantList*> open;
            Leistung->FillOpenVariantLists(names, &open);
            QComboBox* vcombo = Zeilen[j].VCombo;
            vcombo->clear();
            for (int k = 0; k < names.size(); ++k)
                vcombo->addItem(names[k], QVariant::fromValue<void*>(open[k]));
            if (vcombo->count() > 0)
                vcombo->setCurrentIndex(0);
            Schritt = 105;
            fillWCombo(j, listOf(j), true);
            Schritt = 106;
            selectDefault(j);
        }
        Schritt = 107;
        // Comes last, when all combos hold entries: it passes the choice to the Leistung and
        // carries on down the rows.
        WComboChange(row);
    } catch (const std::exception& e) {
        fault(stage("VComboBoxChange AV bei _dbg="), e);
    }
}

// Passes the variant of a row to the Leistung, refills the next row and calls itself for that one.
void TLeistungGetVariantsForm::WComboChange(int row)
{
    // Beschaeftigt is true while SyncCombosToChoice sets the combos itself; a refill in between
    // would change the rows it is reading.
    if (Beschaeftigt || row < 0 || row >= Zeilen.size())
        return;
    try {
        Schritt = 110;
        TVariantenCombo* combo = Zeilen[row].WCombo;
        // Rows reached through the recursion have no focus, so this keeps the row the user is
        // working in.
        if (combo->hasFocus())
            m_lastFocused = row;
        TVubVariantList* list = listOf(row);
        // A preset list with a stored GUID decides by that GUID and not by the combo, which is
        // hidden if the list is also locked.
        if (!list || !list->GetFlag(TVubVariantListFlag::Preset) || IsNullGUID(list->PresetVariantGUID)) {
            Leistung->SelectVariant(combo->Variant(combo->currentIndex()));
        } else {
            Leistung->SelectVariant(list->FindVariantByGUID(list->PresetVariantGUID));
            combo->setVisible(!list->GetFlag(TVubVariantListFlag::Locked));
        }
        Schritt = 111;
        // The last row ends the recursion, so a cascade that gets here updates the layout once:
        // with four rows, a change in row 1 runs through 1, 2 and 3.
        if (row == Zeilen.size() - 1) {
            UpdateLayout();
            return;
        }
        Schritt = 112;
        const int next = row + 1;
        // Drops the choices of lower rows. After a change in row 0 with three variants chosen,
        // next is 1 and two are removed.
        while (Leistung->ChosenVariants.size() > next)
            Leistung->ChosenVariants.removeLast();
        TVariantenCombo* later = Zeilen[next].WCombo;
        // A Leistung of the shared files starts each refill afresh.
        const QString kept = Leistung->GetFlag(vbfShared) ? QString() : later->currentText();
        // False, because the list of this row was entered among the working lists when the row was
        // set up.
        fillWCombo(next, listOf(next), false);
        // The earlier text stays selected if the refilled combo still offers it; otherwise the
        // default rule applies.
        if (const int index = kept.isEmpty() ? -1 : later->findText(kept, Qt::MatchExactly); index >= 0)
            later->setCurrentIndex(index);
        else
            selectDefault(next);
        if (later->count() > 0)
            WComboChange(next);
    } catch (const std::exception& e) {
        fault(stage("WComboBoxChange AV bei _dbg="), e);
    }
}

// Tests isHidden and not isVisible, because before exec() no child of the form is visible yet.
// QRect::bottom is the last row of pixels, hence the + 1: a combo at 28 with height 26 has bottom
// 53 and ends at 54.
int TLeistungGetVariantsForm::rowsBottom() const
{
    int bottom = Label1->geometry().bottom() + 1;
    for (const TZeile& zeile : Zeilen)
        if (!zeile.VCombo->isHidden())
            bottom = std::max(bottom, zeile.VCombo->geometry().bottom() + 1);
    return bottom;
}

void TLeistungGetVariantsForm::placeRows()
{
    // Splits the visible width into two columns: for 640 the left one is 305 wide from 10, the
    // right one 305 wide from 325. The lower limit of 40 keeps the combos usable in a narrow form.
    const int client = ScrollBox1->viewport()->width();
    const int left = 10;
    const int vwidth = std::max(client / 2 - 15, 40);
    const int wleft = left + vwidth + 10;
    const int wwidth = std::max(client - 10 - wleft, 40);
    Label1->move(left, 5);
    Label2->move(wleft, 5);
    int top = Label1->geometry().bottom() + 1 + 5;
    for (const TZeile& zeile : Zeilen) {
        // Hidden rows take no place, so the rows below move up.
        if (zeile.VCombo->isHidden() && zeile.WCombo->isHidden())
            continue;
        zeile.VCombo->setGeometry(left, top, vwidth, kRowHeight);
        zeile.WCombo->setGeometry(wleft, top, wwidth, kRowHeight);
        top += kRowHeight + 2;
    }
    // If this height exceeds the viewport, the scroll area shows its vertical bar.
    ScrollInhalt->resize(client, top + 3);
}

void TLeistungGetVariantsForm::setClientHeight()
{
    // One row ending at 54 gives 54 + 5 + 190 + 34 = 283; a shown InfoPanel adds 100.
    int height = std::min(rowsBottom(), kMaxRowsBottom) + 5 + Panel1->height() + KurztextPanel->height();
    if (InfoPanel && !InfoPanel->isHidden())
        height += InfoPanel->height();
    resize(width(), height);
    // Applies the new size to the children at once, so that placeRows reads the present viewport
    // width.
    layout()->activate();
    placeRows();
    // Only when the dialog sets its own size: a pointer that jumped while
    // the user drags an edge would end the drag.
    movePointerToOk();
}

// Shows the picture of the Leistung first; a preview picture, if there is one, then replaces it in
// the same label.
void TLeistungGetVariantsForm::showPictures()
{
    TVubPicture* picture = Leistung->GetPicture();
    const QImage bild = picture ? picture->GetPicture().Bild : QImage();
    if (!bild.isNull()) {
        Preview->setPixmap(QPixmap::fromImage(
            bild.scaled(Preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        Preview->show();
    } else {
        Preview->clear();
        Preview->hide();
    }
    // Dropped first, so that GetVorschaubild does not return a preview made for an earlier choice.
    Leistung->FreeVorschaubild();
    TVubPicture* vorschau = Leistung->GetVorschaubild();
    const QImage klein = vorschau ? vorschau->GetPicture().Bild : QImage();
    if (klein.isNull() || klein.width() <= 0 || klein.height() <= 0)
        return;
    QImage canvas(Preview->size(), QImage::Format_RGB888);
    canvas.fill(Qt::white);
    {
        // The painter has its own block because it must have finished before the canvas is turned
        // into a pixmap.
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(FitRectToAspect(canvas.rect(), klein.width(), klein.height()), klein);
    }
    Preview->setPixmap(QPixmap::fromImage(canvas));
}

// The link of the Leistung itself wins, else the first one found among the linked articles. An
// empty result means there is none, which hides the button in UpdateLayout.
QString TLeistungGetVariantsForm::link(bool pdf) const
{
    const auto of = [pdf](const TVubKalk* kalk) { return kalk ? (pdf ? kalk->PdfLink : kalk->Weblink) : QString(); };
    if (QString own = of(Leistung->Kalk.get()); !own.isEmpty())
        return own;
    for (int i = 0; i < Leistung->Count(); ++i)
        if (auto* k = child<TVubKalkLink>(Leistung, i); k && k->Artikel)
            if (QString found = of(k->Artikel->Kalk.get()); !found.isEmpty())
                return found;
    return {};
}

// Brings rows, pictures, texts and buttons in line with the Leistung and returns whether a row is
// left visible. On a fault it reports and returns what the rows gave so far.
bool TLeistungGetVariantsForm::UpdateLayout()
{
    bool any = false;
    if (!Leistung)
        return false;
    try {
        Schritt = 121;
        for (const TZeile& zeile : Zeilen) {
            TVubVariantList* list = listOf(rowOf(zeile.WCombo));
            const int items = zeile.WCombo->count();
            const bool preset = list && list->GetFlag(TVubVariantListFlag::Preset) && !IsNullGUID(list->PresetVariantGUID);
            bool visible = true;
            // With a single entry, the row of a locked list disappears, while that of any other
            // list stays visible but disabled. A locked list with a preset is hidden even with
            // several entries.
            if (list && list->GetFlag(TVubVariantListFlag::Locked))
                visible = items >= 2 && !preset;
            else
                zeile.WCombo->setEnabled(items >= 2);
            // The preset is shown as the current entry and cannot be changed, however many entries
            // there are. This overrides the enabling done above.
            if (preset) {
                if (TVubVariant* v = list->FindVariantByGUID(list->PresetVariantGUID))
                    if (const int index = zeile.WCombo->findData(QVariant::fromValue<void*>(v)); index >= 0)
                        zeile.WCombo->setCurrentIndex(index);
                zeile.WCombo->setEnabled(false);
            }
            zeile.VCombo->setHidden(!visible);
            zeile.WCombo->setHidden(!visible);
            any = any || visible;
        }
        placeRows();
        Schritt = 1220;
        // A fault in the pictures is logged with its own mark and then passed to the outer
        // handler, which reports it.
        try {
            showPictures();
        } catch (const std::exception& e) {
            WriteLog(stage("v3 GetGrafik AV bei _gg_dbg=") + QStringLiteral(": ") + ExceptionClassName(e)
                         + QStringLiteral(": ") + ExceptionMessage(e),
                     llFehler);
            throw;
        }
        Schritt = 1221;
        // The article number is shown only once each list has its choice; until then Label3 shows
        // a dash.
        const bool alle = Leistung->AllListsChosen();
        Label3->setText(alle ? QString() : QStringLiteral("-"));
        HANEdit->setText(alle ? Leistung->GetArtikelnummer() : QString());
        Schritt = 123;
        QStringList lines;
        Leistung->GetLangtext(lines, true, false, true);
        LangtextInfo->setPlainText(lines.join(QLatin1Char('\n')));
        LangtextInfo->setHidden(lines.isEmpty());
        Schritt = 124;
        Image1->setHidden(link(false).isEmpty());
        Image2->setHidden(link(true).isEmpty());
        Schritt = 125;
        // Must come before setClientHeight, which adds the height of the panel if it is shown.
        if (m_mitInfoFeldern)
            rebuildInfoPanel();
        setClientHeight();
    } catch (const std::exception& e) {
        fault(stage("SetBoxes AV bei _dbg="), e);
    }
    return any;
}

// Builds the pages afresh on each call. The labels copy the names, so the widgets keep no pointer
// into InfoGruppen.
void TLeistungGetVariantsForm::rebuildInfoPanel()
{
    InfoGruppen.reset();
    delete InfoSeiten;
    InfoSeiten = nullptr;
    InfoGruppen = Leistung->GetDokumentGruppen();
    if (!InfoGruppen || InfoGruppen->Count() == 0) {
        InfoPanel->hide();
        return;
    }
    InfoPanel->show();
    // The layout is created the first time only; later calls put the new pages into the same one.
    auto* fill = InfoPanel->layout() ? InfoPanel->layout() : new QVBoxLayout(InfoPanel);
    fill->setContentsMargins(0, 0, 0, 0);
    InfoSeiten = new QTabWidget(InfoPanel);
    InfoSeiten->setObjectName(QStringLiteral("InfoSeiten"));
    fill->addWidget(InfoSeiten);
    for (int g = 0; g < InfoGruppen->Count(); ++g) {
        auto* gruppe = child<TVubTemporaryDocumentList>(InfoGruppen.get(), g);
        if (!gruppe)
            continue;
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        auto* inhalt = new QWidget;
        int top = 5;
        for (int i = 0; i < gruppe->Count(); ++i) {
            auto* verweis = child<TVubDocumentLink>(gruppe, i);
            if (!verweis || !verweis->Ziel)
                continue;
            // A target that is a Leistung is shown by its name, any other by its node text.
            auto* leistung = dynamic_cast<TVubLeistung*>(verweis->Ziel);
            auto* label = new QLabel(leistung ? leistung->Name : verweis->Ziel->GetText(0), inhalt);
            label->adjustSize();
            label->move(5, top);
            top += label->height() + 3;
        }
        // The content has no layout, so its size is taken from the labels placed; without it the
        // scroll area would not know how far to scroll.
        inhalt->resize(std::max(inhalt->childrenRect().right() + 5, 10), top);
        scroll->setWidget(inhalt);
        InfoSeiten->addTab(scroll, gruppe->Liste ? gruppe->Liste->Name : Translate(QStringLiteral("Zubehör")));
    }
}

// With text 16 high and 100 wide and a picture fitted to 55 by 40, side by side needs 100 + 55 +
// 25 = 180. A combo 200 wide gives height 40; at 150 the picture goes below the text and the
// height is 16 + 40 + 2 = 58. Without a picture it is 20. WComboDrawItem must use the same rule.
int TLeistungGetVariantsForm::WComboMeasureItem(const TVariantenCombo& combo, int index, const QFontMetrics& metrics) const
{
    const QImage bild = VariantBild(combo.Variant(index));
    const int textHeight = metrics.height();
    if (bild.isNull() || bild.width() <= 0 || bild.height() <= 0)
        return textHeight + 4;
    const QSize fitted = CalcFitImageSize(bild.size(), kPictureBox, kPictureBox);
    if (combo.width() < metrics.horizontalAdvance(combo.itemText(index)) + fitted.width() + 25)
        return textHeight + fitted.height() + 2;
    return std::max(fitted.height(), 18);
}

// Paints an entry both in the open list and in the closed field; offeneListe tells which.
void TLeistungGetVariantsForm::WComboDrawItem(QPainter& painter, const TVariantenCombo& combo, int index,
                                              const QRect& rect, bool selected, bool offeneListe) const
{
    try {
        const QPalette& palette = combo.palette();
        // Red marks a list that is not allowed, and only in the closed field; selection comes
        // before it.
        const QColor background = selected ? palette.color(QPalette::Highlight)
                                  : offeneListe || combo.property("erlaubt").toBool() ? palette.color(QPalette::Base)
                                                                                       : QColor(Qt::red);
        painter.save();
        painter.fillRect(rect, background);
        painter.setPen(selected ? Qt::white : Qt::black);
        const QString text = combo.itemText(index);
        const QFontMetrics metrics = painter.fontMetrics();
        const QImage bild = VariantBild(combo.Variant(index));
        int x = rect.left() + 2;
        if (!bild.isNull() && bild.width() > 0 && bild.height() > 0) {
            QRect target;
            if (offeneListe) {
                const QSize fitted = CalcFitImageSize(bild.size(), kPictureBox, kPictureBox);
                const bool wide = combo.width() >= metrics.horizontalAdvance(text) + fitted.width() + 25;
                // If it is too wide for one line, the picture moves down by a line height and the
                // text keeps the first line.
                target = QRect(QPoint(rect.left(), wide ? rect.top() : rect.top() + metrics.height()), fitted);
            } else {
                // The closed field has no room for the fitted size, so the picture becomes a
                // square as high as the field.
                target = QRect(rect.left(), rect.top(), rect.height(), rect.height());
            }
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(target, bild);
            x = target.right() + 1 + 5;
        }
        // Text that does not fit beside the picture starts at the left edge again. In the stacked
        // layout this puts it above the picture.
        if (x + metrics.horizontalAdvance(text) > rect.right())
            x = rect.left() + 1;
        const int textTop = offeneListe ? rect.top() : rect.top() + (rect.height() - metrics.height()) / 2;
        painter.drawText(QRect(x, textTop, rect.right() - x, metrics.height()), Qt::AlignLeft | Qt::AlignTop, text);
        painter.restore();
    } catch (const std::exception& e) {
        painter.restore();
        // Reported later, as this runs inside a paint event.
        fault(QStringLiteral("WComboDrawItem AV: "), e, true);
    }
}

bool TLeistungGetVariantsForm::hasRememberedValue(const TVubVariantList* list) const
{
    return list && IndexOfVariantListKey(MitWerten, list) >= 0;
}

// Finds the next row that still needs a decision: not hidden, enabled, more than one entry and no
// remembered value. A negative start counts as 0; -1 means none is left.
int TLeistungGetVariantsForm::nextFocusRow(int from) const
{
    for (int i = std::max(from, 0); i < Zeilen.size(); ++i) {
        const TVariantenCombo* combo = Zeilen[i].WCombo;
        if (!combo->isHidden() && combo->isEnabled() && combo->count() > 1 && !hasRememberedValue(listOf(i)))
            return i;
    }
    return -1;
}

// Opens the list of the next undecided row at once, or puts the focus on OK when none is left, so
// Enter alone leads through the dialog.
void TLeistungGetVariantsForm::FocusNext(int from)
{
    if (!isVisible())
        return;
    const int row = nextFocusRow(from);
    if (row >= 0) {
        Zeilen[row].WCombo->setFocus();
        Zeilen[row].WCombo->showPopup();
        setCursor(Qt::ArrowCursor);
    } else if (BitBtn1->isEnabled() && BitBtn1->isVisible()) {
        BitBtn1->setFocus();
    }
}

// Waits for the event loop, so that an open list can close before the next one opens. done()
// raises m_focusRound, and a move queued under the old number then does nothing.
void TLeistungGetVariantsForm::queueFocusNext(int from)
{
    const int round = m_focusRound;
    QTimer::singleShot(0, this, [this, round, from] {
        if (round == m_focusRound)
            FocusNext(from);
    });
}

void TLeistungGetVariantsForm::movePointerToOk()
{
    // The pointer jumps to OK only when no row after the one last used needs a choice. Angezeigt
    // keeps it still while Execute is only preparing the rows.
    if (Angezeigt && isVisible() && nextFocusRow(m_lastFocused + 1) < 0)
        MovePointer(BitBtn1->mapToGlobal(BitBtn1->rect().center()));
}

void TLeistungGetVariantsForm::showEvent(QShowEvent* event)
{
    TNoxBaseForm::showEvent(event);
    movePointerToOk();
    if (isModal())
        queueFocusNext(0);
}

void TLeistungGetVariantsForm::resizeEvent(QResizeEvent* event)
{
    TNoxBaseForm::resizeEvent(event);
    placeRows();
}

void TLeistungGetVariantsForm::done(int result)
{
    // Focus moves still queued belong to the closed dialog.
    ++m_focusRound;
    TNoxBaseForm::done(result);
}

void TLeistungGetVariantsForm::reject()
{
    // Cancel and retry note the wish in LVAbbruchStatus and close the dialog, so Execute returns
    // false. OK or any other answer keeps the dialog open.
    const TModalResult answer = JournalMessageDlg(
        Translate(QStringLiteral("Du hast auf Abbrechen geklickt!\rWie möchtest Du weitermachen?\r\rKlicke auf:\r"
                                 "OK, wenn Du mit der LV Erstellung fortfahren möchtest\r"
                                 "Abbrechen, wenn die LV Erstellung abgebrochen werden soll\r"
                                 "Wiederholen, wenn das LV nochmal von vorne erzeugt werden soll")),
        TMsgDlgType::mtConfirmation, mbOK | mbCancel | mbRetry);
    if (answer == mrCancel)
        LVAbbruchStatus = lvaAbgebrochen;
    else if (answer == mrRetry)
        LVAbbruchStatus = lvaNeustart;
    else
        return;
    TNoxBaseForm::reject();
}

// Returning true swallows the event; false lets the watched widget handle it as usual.
bool TLeistungGetVariantsForm::filterEvent(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == edKurztext)
            return edKurztextKeyPress(key);
        if (const int row = rowOf(watched); row >= 0) {
            const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                            && !(key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
            if (enter) {
                // Queued, because the list may still be open at this point. On the closed combo
                // the key is swallowed, as it would otherwise go on to the dialog, where Enter
                // presses the default button.
                queueFocusNext(row + 1);
                // In the open list Enter takes the item and closes it.
                return watched == Zeilen[row].WCombo;
            }
            if (key->matches(QKeySequence::Copy)) {
                QGuiApplication::clipboard()->setText(Zeilen[row].WCombo->currentText());
                return true;
            }
        }
    } else if (event->type() == QEvent::MouseButtonPress && watched == Label3) {
        Label3MouseDown();
    } else if (event->type() == QEvent::Resize && watched == ScrollBox1->viewport()) {
        // The viewport can change its width without a resize of the form, as when the scroll bar
        // appears.
        placeRows();
    }
    return false;
}

void TLeistungGetVariantsForm::Label3MouseDown()
{
    QGuiApplication::clipboard()->setText(Label3->text());
}

// Completes the code while typing: the text before the cursor is matched as a prefix, without
// regard to case, against the Variantencode of the records. True means the key is used up.
bool TLeistungGetVariantsForm::edKurztextKeyPress(QKeyEvent* event)
{
    if (!Leistung)
        return false;
    const QString text = edKurztext->text();
    const int cursor = edKurztext->cursorPosition();
    QString typed;
    if (event->key() == Qt::Key_Backspace) {
        // With the cursor at 3 in "AB12" it moves to 2 and "AB" is searched, so the completion
        // shrinks by one. At 0 or 1 a selection of more than one character empties the field
        // instead.
        if (cursor > 1) {
            edKurztext->setCursorPosition(cursor - 1);
            typed = text.left(cursor - 1);
        } else {
            if (edKurztext->selectedText().size() > 1) {
                edKurztext->clear();
                return true;
            }
            typed = text.left(cursor);
        }
    } else {
        const QString character = event->text();
        // Keys without printable text, such as arrows, go to the line edit.
        if (character.isEmpty() || !character.front().isPrint())
            return false;
        typed = text.left(cursor) + character;
    }
    if (typed.isEmpty())
        return false;
    TVubBase* records = Leistung->GetHerstellerArtikelListe();
    TVubHerstellerArtikelnummer* found = nullptr;
    // The first match in the order of the records wins.
    for (int i = 0; i < records->Count() && !found; ++i)
        if (auto* record = child<TVubHerstellerArtikelnummer>(records, i);
            record && record->Variantencode.startsWith(typed, Qt::CaseInsensitive))
            found = record;
    // Without a match the line edit takes the key as usual and the choice stays as it is.
    if (!found)
        return false;
    const QString code = found->Variantencode;
    edKurztext->setText(code);
    // The negative length selects backwards from the end: for "AB12" after typing "A" it starts at
    // 4 with length -3, so "B12" is selected and the cursor stands behind "A". The next character
    // replaces the completed part.
    edKurztext->setSelection(int(code.size()), int(typed.size() - code.size()));
    // The rows need an update only when the code leads to another record. They are synchronised
    // after a fault too, so they show what the Leistung really holds.
    if (found != Leistung->FindHerstellerArtikel()) {
        try {
            Leistung->SetVariantencode(code);
        } catch (const std::exception& e) {
            fault(QStringLiteral("Variantencode"), e);
        }
        SyncCombosToChoice();
    }
    return true;
}

void TLeistungGetVariantsForm::SyncCombosToChoice()
{
    // The code sets the coded lists only; the other rows keep their variant,
    // and the working lists follow the rows again.
    Beschaeftigt = true;
    QList<TVubVariantList*> lists;
    QList<TVubVariant*> chosen;
    for (int i = 0; i < Zeilen.size(); ++i) {
        TVariantenCombo* combo = Zeilen[i].WCombo;
        TVubVariantList* list = listOf(i);
        TVubVariant* v = Leistung->GetSelectedVariant(list);
        // If the Leistung has no variant for the list, or one the combo does not offer, the entry
        // shown stands and counts as chosen.
        if (const int index = v ? combo->findData(QVariant::fromValue<void*>(v)) : -1; index >= 0)
            combo->setCurrentIndex(index);
        else
            v = combo->Variant(combo->currentIndex());
        if (list)
            lists.append(list);
        if (v)
            chosen.append(v);
    }
    // Both are replaced as a whole in row order; rows without a list or variant leave no gap.
    Leistung->WorkingLists = lists;
    Leistung->ChosenVariants = chosen;
    Beschaeftigt = false;
    UpdateLayout();
}

// Writes the choices of the rows into Werte, where the next Execute finds them.
void TLeistungGetVariantsForm::storeChoices()
{
    const TVubBase* rules = Datenpool.Austauschlisten.get();
    for (int i = 0; i < Zeilen.size(); ++i) {
        TVariantenCombo* combo = Zeilen[i].WCombo;
        const TVubVariant* chosen = combo->Variant(combo->currentIndex());
        // The exchange lists see the variant of each row, also of rows that are passed over below.
        if (rules)
            for (int r = 0; r < rules->Count(); ++r)
                ApplyExchangeList(rules->Child(r), chosen, *Werte);
        TVubVariantList* list = listOf(i);
        // A script's choice belongs to its object and is never remembered,
        // nor the standard a list of the script takes without an object.
        if (!list || (Leistung && (Leistung->SkriptVariante(list) == chosen || PreScriptWaehltListe(*Leistung, *list))))
            continue;
        int k = IndexOfVariantListKey(*Werte, list);
        if (k < 0) {
            Werte->append(TVariantChoice{VariantListKey(list), {}});
            k = int(Werte->size()) - 1;
        }
        // Names add up without repeats: "rot" stored and "blau" chosen gives both, and choosing
        // "rot" again changes nothing. Execute tries them in this order.
        if (!(*Werte)[k].Names.contains(combo->currentText()))
            (*Werte)[k].Names.append(combo->currentText());
    }
}

void TLeistungGetVariantsForm::Image1Click()
{
    QString web = link(false);
    if (web.isEmpty())
        return;
    web = Leistung->GetFeldwert(web, false, false, false);
    OpenUrlChecked(WebLinkAddress(web));
}

void TLeistungGetVariantsForm::Image2Click()
{
    QString pdf = link(true);
    if (pdf.isEmpty())
        return;
    pdf = Leistung->GetFeldwert(pdf, false, false, false).trimmed();
    // A relative link counts from the folder of the loaded file, with backslashes turned into
    // slashes: "docs\a.pdf" becomes docs/a.pdf below that folder. A file that is not there is
    // tried as a web address.
    if (!Datenpool.GeladeneDatei.isEmpty()) {
        const QString folder = QFileInfo(Datenpool.GeladeneDatei).absolutePath();
        const QString file = QDir(folder).absoluteFilePath(QString(pdf).replace(QLatin1Char('\\'), QLatin1Char('/')));
        // A file that is there opens only as a document of the pool, never
        // as a web address.
        if (QFileInfo::exists(file)) {
            OpenLocalDocumentChecked(file, folder, {QStringLiteral("pdf")});
            return;
        }
    }
    OpenUrlChecked(WebLinkAddress(pdf));
}

// --- the hook ---------------------------------------------------------------------

void LeistungGetVariantsInitialization()
{
    VariantDialogHook = [](TVubLeistung& leistung, TVariantChoices* choices, bool immerZeigen, TCADBase* takeOff,
                           bool mitInfoFeldern) {
        auto form = std::make_unique<TLeistungGetVariantsForm>();
        // Puts the previous dialog back when the scope ends, also after an exception. It is
        // declared after form and so destroyed before it, which keeps AktuellerVariantenDialog
        // from pointing to a deleted form.
        struct Current {
            TLeistungGetVariantsForm* previous = AktuellerVariantenDialog;
            explicit Current(TLeistungGetVariantsForm* form) { AktuellerVariantenDialog = form; }
            ~Current() { AktuellerVariantenDialog = previous; }
        } current(form.get());
        return form->Execute(&leistung, choices, immerZeigen, takeOff, mitInfoFeldern);
    };
}

void LeistungGetVariantsFinalization()
{
    VariantDialogHook = nullptr;
}
