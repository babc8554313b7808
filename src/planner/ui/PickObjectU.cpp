/*
 * Builds a modal list dialog, which PickObjekt fills, runs once and turns into the text of the
 * current row.
 */
#include "planner/ui/PickObjectU.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

std::function<void(TPickObjektForm&)> PickObjektHook;

TPickObjektForm::TPickObjektForm(QWidget* parent)
    : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("PickObjektForm"));
    setWindowTitle(QStringLiteral("Bitte wähle"));
    auto* layout = new QVBoxLayout(this);
    Prompt = new QLabel(this);
    Prompt->setObjectName(QStringLiteral("Prompt"));
    Prompt->setWordWrap(true);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    BitBtn1 = new TBitBtn(bkOK, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new TBitBtn(bkCancel, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(BitBtn1);
    knoepfe->addWidget(BitBtn2);
    layout->addWidget(Prompt);
    layout->addWidget(ListBox1);
    layout->addLayout(knoepfe);
    // A double click confirms as OK does.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QString PickObjekt(const QString& caption, const QString& prompt, const QStringList& items)
{
    TPickObjektForm form;
    form.setWindowTitle(caption);
    form.Prompt->setText(prompt);
    form.ListBox1->addItems(items);
    // An empty list has no row to preselect, and OK then gives the empty text.
    if (!items.isEmpty())
        form.ListBox1->setCurrentRow(0);
    // The hook does not replace exec: the modal loop still starts after it, so whoever sets the
    // hook must also see to it that the dialog ends.
    if (PickObjektHook)
        PickObjektHook(form);
    // Cancelling and accepting without a current row give the same result, and a chosen item with
    // empty text cannot be told from them either.
    if (form.exec() != QDialog::Accepted || !form.ListBox1->currentItem())
        return {};
    return form.ListBox1->currentItem()->text();
}
