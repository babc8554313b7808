#pragma once
// The developer's translation editor: the text and the hint of one
// component, edited in two memos.

#include "foundation/ui/BaseFormU.h"

class QPlainTextEdit;

class TTranslateForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TTranslateForm(QWidget* parent = nullptr);

    // Shows the editor modally with the two texts; true and the edited
    // texts when the user confirms with OK.
    static bool EditTexts(QString& text, QString& hint);

    QPlainTextEdit* CaptionMemo;
    QPlainTextEdit* HintMemo;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;
};
