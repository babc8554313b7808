#pragma once
// The four dialogs that choose a roof-system part of a pitched roof for the
// face in the detail view: walkway, snow guard, special tile and other
// parts. Each is created on first use and kept, so that the next use shows
// what the user left in it; `CreatePart` hands a new, unplaced part to the
// caller or none.

#include "foundation/ui/BaseFormU.h"

#include <QList>
#include <memory>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;
class TDachsystem;

// The common frame: the kind buttons in a column, then OK and Cancel.
class TDachsystemteilForm : public TNoxBaseForm {
    Q_OBJECT
public:
    virtual std::unique_ptr<TDachsystem> CreatePart();
    // The kind buttons in the order of the dialog.
    QList<QRadioButton*> Arten;
    TBitBtn *BitBtn1 = nullptr, *BitBtn2 = nullptr;

protected:
    TDachsystemteilForm(const QString& name, const QString& titel, QWidget* parent);
    QRadioButton* Art(const QString& text);
    // The layout for rows below the kind buttons.
    QVBoxLayout* Spalte = nullptr;
    // The part of the chosen kind; none without a choice.
    virtual std::unique_ptr<TDachsystem> Erzeugen() = 0;
    // Buttons and fixed size, once the rows are in.
    void Abschliessen();
};

class TdsDachbegehungForm : public TDachsystemteilForm {
    Q_OBJECT
public:
    explicit TdsDachbegehungForm(QWidget* parent = nullptr);
    static TdsDachbegehungForm& Instanz();
    QLineEdit *lrlen = nullptr, *stab = nullptr;

protected:
    std::unique_ptr<TDachsystem> Erzeugen() override;
};

class TdsSchneesicherungform : public TDachsystemteilForm {
    Q_OBJECT
public:
    explicit TdsSchneesicherungform(QWidget* parent = nullptr);
    static TdsSchneesicherungform& Instanz();
    QCheckBox* cbLaengeAuto = nullptr;
    QLineEdit* edSchneefanglaenge = nullptr;
    void RadioKlick();
    void cbLaengeAutoClick();

protected:
    std::unique_ptr<TDachsystem> Erzeugen() override;
};

class TdsFormsteineForm : public TDachsystemteilForm {
    Q_OBJECT
public:
    explicit TdsFormsteineForm(QWidget* parent = nullptr);
    static TdsFormsteineForm& Instanz();

protected:
    std::unique_ptr<TDachsystem> Erzeugen() override;
};

class TdsSonstigeForm : public TDachsystemteilForm {
    Q_OBJECT
public:
    explicit TdsSonstigeForm(QWidget* parent = nullptr);
    static TdsSonstigeForm& Instanz();

protected:
    std::unique_ptr<TDachsystem> Erzeugen() override;
};
