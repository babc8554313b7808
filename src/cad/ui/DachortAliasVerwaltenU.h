#pragma once
// The dialogs of the roof-location aliases: the management dialog of one
// location ("Aliase verwalten - ...") and the two-line input box for a name
// and its plural. `InstallDachortAliasDialoge` puts both behind the hooks of
// the alias unit, through which the "Dachort" menus open them.

#include "foundation/ui/BaseFormU.h"

#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;

class TDachortAliasVerwaltenForm : public TNoxBaseForm {
    Q_OBJECT
public:
    TDachortAliasVerwaltenForm(const QString& key, const QString& builtInName, QWidget* parent = nullptr);

    const QString Dachort;  // the location's key
    const QString Original; // its built-in name
    QListWidget* Liste;
    QLabel* StandardLabel;

    // The user's names (with their plurals), the default in force, and the
    // selection kept where it is still valid.
    void RefreshListe();
    // The name of the selected row; empty without a selection.
    QString GewaehlterName() const;

    void NeuClick();
    void UmbenennenClick();
    void LoeschenClick();
    void AlsStandardClick();
    void ZurueckAufOriginalClick();

private:
    QPushButton* addButton(const QString& name, const QString& caption, int top, void (TDachortAliasVerwaltenForm::*click)());
};

// The input box: one labelled line per prompt, prefilled with the values;
// true (and the values replaced) when the user confirms.
class TAliasEingabeForm : public TNoxBaseForm {
    Q_OBJECT
public:
    TAliasEingabeForm(const QString& caption, const QStringList& prompts, const QStringList& values,
                      QWidget* parent = nullptr);

    QList<QLineEdit*> Felder;
    QStringList Werte() const;
};

bool ShowAliasEingabe(const QString& caption, const QStringList& prompts, QStringList& values);
void ShowDachortAliasVerwalten(const QString& key, const QString& builtInName);
// Sets AliasInputQueryHook and DachortAliasVerwaltenHook to the two dialogs.
void InstallDachortAliasDialoge();
