/*
 * Lets the user pick one TVubLeistung from a list of candidates.
 * HauptleistungsauswahlInitialization puts a lambda into HauptleistungswahlHook; each call of it
 * creates a form, runs Execute modally and returns the pointer picked. The list items carry the
 * candidates as raw pointers which the form does not own, so these must outlive the run. Only an
 * end with OK can yield a pointer, while reject() also tells the LV generation through
 * LVAbbruchStatus what to do next.
 */
#include "datapool/ui/HauptleistungsauswahlU.h"

#include "cad/aufmasskonstanten.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubPicture.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "lv/LVStatus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// The box the picture is fitted into. The height is also the fixed height of Image1, so changing
// pictures do not move the layout.
constexpr int kBildBreite = 553;
constexpr int kBildHoehe = 169;

const char* const AbbruchFrage =
    "Du hast auf Abbrechen geklickt!\rWie möchtest Du weitermachen?\r\rKlicke auf:\r"
    "OK, wenn Du mit der LV Erstellung fortfahren möchtest\r"
    "Abbrechen, wenn die LV Erstellung abgebrochen werden soll\r"
    "Wiederholen, wenn das LV nochmal von vorne erzeugt werden soll";

} // namespace

THauptleistungswahlform::THauptleistungswahlform(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("Hauptleistungswahlform"));
    setWindowTitle(QStringLiteral("Leistung auswählen"));
    resize(577, 480);
    auto* layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Vorhandene Leistungen"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedHeight(kBildHoehe);
    Image1->setAlignment(Qt::AlignCenter);
    BitBtn1 = new TBitBtn(bkOK, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Closes without a choice, without the cancel question.
    BitBtn2 = new TBitBtn(this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("Weiter ohne Auswahl"));
    // done() does not pass through reject(), so LVAbbruchStatus keeps its value; Execute sees a
    // code other than Accepted and returns null.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrNo); });
    layout->addWidget(Label1);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(Image1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    connect(ListBox1, &QListWidget::itemClicked, this, [this] { ListBox1Click(); });
    // Arrow keys change the row without a click, so this signal keeps the picture in step.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { ListBox1DblClick(); });
}

TVubLeistung* THauptleistungswahlform::LeistungAt(int row) const
{
    QListWidgetItem* item = ListBox1->item(row);
    // A row outside the list, -1 included, has no item and gives null, so currentRow() can be
    // passed unchecked.
    return item ? static_cast<TVubLeistung*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

TVubLeistung* THauptleistungswahlform::Execute(const QList<TVubLeistung*>& leistungen)
{
    ListBox1->clear();
    for (TVubLeistung* l : leistungen) {
        // Skipped candidates make row numbers differ from indexes in leistungen, which is why each
        // item carries its own pointer.
        if (!l || !PasstZurBauart(*l))
            continue;
        auto* item = new QListWidgetItem(l->Name, ListBox1);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(l)));
    }
    // The title follows the first candidate even if the loop above left it out. UnterTyp is cast
    // to the enumeration that belongs to HauptTyp; other types keep the title from the
    // constructor.
    if (!leistungen.isEmpty() && leistungen.first()) {
        const TMengenTyp typ = leistungen.first()->MengenTyp;
        if (typ.HauptTyp == htOhne)
            setWindowTitle(Translate(QStringLiteral("Auswahl allgemeine Leistung")));
        else if (typ.HauptTyp == htDachkanten)
            setWindowTitle(Format(Translate(QStringLiteral("Leistung auswählen %s")),
                                  {UmlauteZeigen(GetKantentypName(TKantentyp(typ.UnterTyp)))}));
        else if (typ.HauptTyp == htDachpunkte)
            setWindowTitle(Format(Translate(QStringLiteral("Leistung auswählen %s")),
                                  {UmlauteZeigen(GetDachpunktTypName(TDachPunktTyp(typ.UnterTyp)))}));
    }
    if (ListBox1->count() > 0) {
        ListBox1->setCurrentRow(0);
        ListBox1Click();
    }
    if (exec() != QDialog::Accepted)
        return nullptr;
    const int row = ListBox1->currentRow();
    // With no current row the first one is taken; on an empty list that also ends in null.
    return LeistungAt(row >= 0 ? row : 0);
}

void THauptleistungswahlform::ListBox1Click()
{
    TVubLeistung* l = LeistungAt(ListBox1->currentRow());
    TVubPicture* picture = l ? l->GetPicture() : nullptr;
    const QImage bild = picture ? picture->GetPicture().Bild : QImage();
    if (bild.isNull()) {
        Image1->clear();
        return;
    }
    const QSize size = CalcFitImageSize(bild.size(), kBildBreite, kBildHoehe);
    Image1->setPixmap(QPixmap::fromImage(bild.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void THauptleistungswahlform::ListBox1DblClick()
{
    BitBtn1->click();
}

void THauptleistungswahlform::showEvent(QShowEvent* event)
{
    TNoxBaseForm::showEvent(event);
    MovePointerToCentre(BitBtn1);
}

void THauptleistungswahlform::resizeEvent(QResizeEvent* event)
{
    TNoxBaseForm::resizeEvent(event);
    // Resizes before the dialog is shown must not move the pointer; showEvent does it on opening.
    if (isVisible())
        MovePointerToCentre(BitBtn1);
}

void THauptleistungswahlform::reject()
{
    // OK means carry on here, so it and any other answer land in default and leave the dialog
    // open. The status is set before the base class closes the dialog, so it is in place when
    // exec() returns.
    switch (JournalMessageDlg(QString::fromUtf8(AbbruchFrage), TMsgDlgType::mtConfirmation,
                              mbOK | mbCancel | mbRetry)) {
    case mrCancel:
        LVAbbruchStatus = lvaAbgebrochen;
        break;
    case mrRetry:
        LVAbbruchStatus = lvaNeustart;
        break;
    default:
        return;
    }
    TNoxBaseForm::reject();
}

void HauptleistungsauswahlInitialization()
{
    HauptleistungswahlHook = [](const QList<TVubLeistung*>& leistungen) {
        THauptleistungswahlform form;
        return form.Execute(leistungen);
    };
}

void HauptleistungsauswahlFinalization()
{
    HauptleistungswahlHook = nullptr;
}
