/*
 * Builds a small modal form with one memo for a text and one for its hint, and runs it over a pair
 * of strings. EditTexts fills the memos, waits for the user and writes both strings back only on
 * acceptance.
 */
#include "foundation/ui/TranslateU.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TTranslateForm::TTranslateForm(QWidget* parent) : TNoxBaseForm(parent)
{
    setObjectName(QStringLiteral("TranslateForm"));
    setWindowTitle(QStringLiteral("übersetzen"));
    auto* layout = new QVBoxLayout(this);
    auto* label1 = new QLabel(QStringLiteral("Caption / Text"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    CaptionMemo = new QPlainTextEdit(this);
    CaptionMemo->setObjectName(QStringLiteral("CaptionMemo"));
    auto* label2 = new QLabel(QStringLiteral("Hint"), this);
    label2->setObjectName(QStringLiteral("Label2"));
    HintMemo = new QPlainTextEdit(this);
    HintMemo->setObjectName(QStringLiteral("HintMemo"));
    // The widgets are created in the order in which they appear, since Qt's default tab order
    // follows creation: caption, hint, OK, Cancel.
    BitBtn1 = new TBitBtn(bkOK, this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new TBitBtn(bkCancel, this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    layout->addWidget(label1);
    layout->addWidget(CaptionMemo);
    layout->addWidget(label2);
    layout->addWidget(HintMemo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    resize(420, 300);
}

bool TTranslateForm::EditTexts(QString& text, QString& hint)
{
    TTranslateForm form;
    // Translated before the texts go in, so the memos never take a stored value.
    form.TranslateForm();
    form.CaptionMemo->setPlainText(text);
    form.HintMemo->setPlainText(hint);
    // Any ending other than acceptance, closing the window included, leaves the caller's two
    // strings untouched.
    if (form.exec() != QDialog::Accepted)
        return false;
    // The form is a local object, so the texts must be read out before the return destroys the
    // memos.
    text = form.CaptionMemo->toPlainText();
    hint = form.HintMemo->toPlainText();
    return true;
}
