#pragma once
// "Werte korrigieren/übernehmen": the horizontal and vertical offset of a
// roof-system part from its reference point, preset with the position the
// mouse gave.

#include "foundation/ui/BaseFormU.h"

class QLineEdit;
class TDachsystem;

class TXYForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TXYForm(QWidget* parent = nullptr);
    QLineEdit *edX = nullptr, *edY = nullptr;
    TBitBtn *BitBtn1 = nullptr, *BitBtn2 = nullptr;
};

// The text read with "," or "." as decimal separator; the default when it is
// no number.
double TextToAbstand(const QString& text, double vorgabe);
// The prompt for placing another part like this one.
QString DachsystemteilPrompt(TDachsystem* teil);
