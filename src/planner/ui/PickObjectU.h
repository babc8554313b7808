#pragma once
// The small list dialog with which the roof-window assistant lets the user
// pick one text.

#include "foundation/ui/BaseFormU.h"

class QLabel;
class QListWidget;

class TPickObjektForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TPickObjektForm(QWidget* parent = nullptr);

    QLabel* Prompt = nullptr;
    QListWidget* ListBox1 = nullptr;
    TBitBtn* BitBtn1 = nullptr;
    TBitBtn* BitBtn2 = nullptr;
};

// Shows the items, the first selected; the chosen text after OK, else "".
QString PickObjekt(const QString& caption, const QString& prompt, const QStringList& items);
// The dialog as PickObjekt builds it, before it is shown (tests).
extern std::function<void(TPickObjektForm&)> PickObjektHook;
