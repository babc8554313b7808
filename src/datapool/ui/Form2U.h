#pragma once
// The diagnostic form of the saved prices and times: "ArtikelSaveTest" runs
// the insert-or-update of both lists on fixed values and lists the result.

#include "foundation/ui/BaseFormU.h"

class QCheckBox;
class QListWidget;
class QPushButton;

class TForm2 : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    QListWidget* ListBox1;
    QCheckBox* CheckBox1;
    QPushButton* EnumSystemLocalesButton;
    QPushButton* ArtikelSaveTestButton;

    void ArtikelSaveTestClick();
};
