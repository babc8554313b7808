#pragma once
// "Modultyp ändern": the small modal window in which the kind of a laid
// module is changed afterwards.

#include "foundation/ui/BaseFormU.h"

#include <QPoint>
#include <QRect>
#include <QSize>

class QGroupBox;
class QPushButton;
class QRadioButton;
class TSolarModulbase;

class TLukrasolarModulTypeForm : public TNoxBaseForm {
    Q_OBJECT
public:
    explicit TLukrasolarModulTypeForm(QWidget* parent = nullptr);
    ~TLukrasolarModulTypeForm() override;

    QGroupBox* GroupBox1;
    QRadioButton* rbPhotovoltaik;
    QRadioButton* rbSolar;
    QRadioButton* rbFenster;
    QRadioButton* rbBlind;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    // Checks the module's kind (none for the plain base class) and shows the
    // window modally; true on OK.
    bool Execute(TSolarModulbase* modul);
    // Checks the module's kind; none for the base class or no module.
    void KindAnzeigen(TSolarModulbase* modul);
};

class QBoxLayout;
// The OK and Cancel buttons of a small modal window, appended to the layout.
void OkAbbrechenZeile(QDialog* dialog, QBoxLayout* layout, QPushButton*& ok, QPushButton*& abbrechen);

// The top left corner for a window of the size at the position, moved left
// or up so that it stays inside the screen.
QPoint FensterImBildschirm(QPoint position, QSize groesse, const QRect& bildschirm);
