#pragma once
// "Erstellung der Schneesicherungssysteme": the choices of the automatic
// snow guard on the marked roof faces.

#include "foundation/ui/BaseFormU.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TAutoschneesicherungForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TAutoschneesicherungForm(QWidget* parent = nullptr);
    ~TAutoschneesicherungForm() override;

    QLabel* Label1;
    QLineEdit* Edit1;
    QGroupBox* GroupBox1;
    QRadioButton* rbSchneestopstein;
    QRadioButton* rbSchneefangnase;
    QRadioButton* rbSchneefangGitter;
    QRadioButton* rbSchneefangrundholz;
    QRadioButton* rbAlpinRohrsystem;
    QGroupBox* GroupBox2;
    QLabel* Image1;
    QLabel* Image2;
    QRadioButton* rbVerkehrssicherung;
    QRadioButton* rbGeebaeudestatik;
    QCheckBox* CheckBox1;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // Modal; true on OK.
    bool Execute();
};
