#pragma once
// The Leistung choice dialog: the candidate Leistungen of a take-off type in
// a list with the picture of the selected one. Cancelling asks whether to go
// on, abort or restart the LV generation.

#include "foundation/ui/BaseFormU.h"

#include <QList>

class QLabel;
class QListWidget;
class TVubLeistung;

class THauptleistungswahlform : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit THauptleistungswahlform(QWidget* parent = nullptr);

    // The chosen Leistung; none when not ended with OK or nothing is listed.
    TVubLeistung* Execute(const QList<TVubLeistung*>& leistungen);

    QLabel* Label1;
    QLabel* Image1;
    QListWidget* ListBox1;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;

    void ListBox1Click();
    void ListBox1DblClick();
    TVubLeistung* LeistungAt(int row) const;

    // The cancel question; answered OK, the dialog stays open.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// Installs the dialog as the model's hook, and removes it.
void HauptleistungsauswahlInitialization();
void HauptleistungsauswahlFinalization();
