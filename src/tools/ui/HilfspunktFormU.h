#pragma once
// The coordinate dialogs of the point functions: a point typed in absolute
// coordinates or as an offset from a picked base point, in space (x, y, z)
// or on the flat face of the detail view (x, y).

#include "foundation/cadfunctions.h"
#include "foundation/ui/BaseFormU.h"

#include <functional>

class QLabel;
class QLineEdit;

class THilfspunktForm1 : public TNoxBaseForm {
    Q_OBJECT
public:
    // "Hilfspunkt mit festen Koordinaten anlegen": x, y, z.
    explicit THilfspunktForm1(QWidget* parent = nullptr);
    ~THilfspunktForm1() override;

    // Shows the base a relative point is measured from ("%.3f + ").
    void SetBasis(const RPunkt& basis);
    // Runs the dialog; true on OK.
    bool Ausfuehren();
    // The typed values (text that is no number reads as 0); z is 0 on the flat face.
    RPunkt Eingabe() const;

    // Space: Edit1..Edit3; flat face: edX, edY. The others are null.
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* edX = nullptr;
    QLineEdit* edY = nullptr;
    // The base coordinates of a relative point; null for absolute ones.
    QLabel* OrgX = nullptr;
    QLabel* OrgY = nullptr;
    QLabel* OrgZ = nullptr;
    TBitBtn* BitBtn1; // OK
    TBitBtn* BitBtn2; // Cancel

protected:
    THilfspunktForm1(QWidget* parent, bool flach, bool relativ);
};

// On the flat face of the detail view: x, y.
class THilfspunktForm2D : public THilfspunktForm1 {
    Q_OBJECT
public:
    explicit THilfspunktForm2D(QWidget* parent = nullptr) : THilfspunktForm1(parent, true, false) {}
};

// "Punkt relativ zu Punkt": the offsets from a base point in space.
class THilfspunktform2 : public THilfspunktForm1 {
    Q_OBJECT
public:
    explicit THilfspunktform2(QWidget* parent = nullptr) : THilfspunktForm1(parent, false, true) {}
};

// The offsets from a base point on the flat face.
class THilfspunktform2D2 : public THilfspunktForm1 {
    Q_OBJECT
public:
    explicit THilfspunktform2D2(QWidget* parent = nullptr) : THilfspunktForm1(parent, true, true) {}
};

// Runs the dialog in place of exec (tests); unset, exec serves.
extern std::function<int(THilfspunktForm1&)> HilfspunktFormExecHook;
