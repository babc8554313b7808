/*
 * Provides two modal dialogs for roof-location aliases: one manages the names of a single
 * location, the other asks for a row of text values. The management dialog keeps no copy of the
 * names; its buttons change the alias store through the functions of dachortaliase.h, and the list
 * is then rebuilt from the store. Its requests for a name go through AliasInputQuery, which
 * reaches the input box here by way of a hook. InstallDachortAliasDialoge therefore has to run
 * before either dialog can be opened from the alias unit.
 */
#include "cad/ui/DachortAliasVerwaltenU.h"

#include "cad/dachortaliase.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The button column starts 10 pixels right of the list (10 + 280 = 290) and ends at 300 + 170 =
// 470, inside the fixed width of 480.
constexpr int ButtonLeft = 300, ButtonWidth = 170, ButtonHeight = 28;

// Needs the widget's final size, since half of it is subtracted from the centre of the available
// screen area. Without a primary screen the position stays as it is.
void centreOnScreen(QWidget* w)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        w->move(screen->availableGeometry().center() - w->rect().center());
}

} // namespace

// --- management dialog -------------------------------------------------------------------

TDachortAliasVerwaltenForm::TDachortAliasVerwaltenForm(const QString& key, const QString& builtInName, QWidget* parent)
    : TNoxBaseForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), Dachort(key), Original(builtInName),
      Liste(new QListWidget(this)), StandardLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("DachortAliasVerwaltenForm"));
    // Built in code with texts already translated.
    SetTranslated();
    setWindowTitle(Format(TranslateFormat(QStringLiteral("Aliase verwalten - %s")), {builtInName}));
    setFixedSize(480, 260);
    StandardLabel->setObjectName(QStringLiteral("StandardLabel"));
    StandardLabel->setGeometry(10, 8, 280, 20);
    Liste->setObjectName(QStringLiteral("Liste"));
    Liste->setGeometry(10, 30, 280, 220);

    addButton(QStringLiteral("NeuButton"), Translate(QStringLiteral("Neuer Alias ...")), 30,
              &TDachortAliasVerwaltenForm::NeuClick);
    addButton(QStringLiteral("UmbenennenButton"), Translate(QStringLiteral("Umbenennen ...")), 64,
              &TDachortAliasVerwaltenForm::UmbenennenClick);
    addButton(QStringLiteral("LoeschenButton"), Translate(QStringLiteral("Löschen")), 98,
              &TDachortAliasVerwaltenForm::LoeschenClick);
    addButton(QStringLiteral("StandardButton"), Translate(QStringLiteral("Als Standard")), 132,
              &TDachortAliasVerwaltenForm::AlsStandardClick);
    addButton(QStringLiteral("OriginalButton"), Translate(QStringLiteral("Zurück auf Original")), 166,
              &TDachortAliasVerwaltenForm::ZurueckAufOriginalClick);
    auto* schliessen = new TBitBtn(bkCustom, this);
    schliessen->setObjectName(QStringLiteral("SchliessenButton"));
    schliessen->setText(Translate(QStringLiteral("Schließen")));
    schliessen->setGeometry(ButtonLeft, 222, ButtonWidth, ButtonHeight);
    // Closing has nothing to confirm or take back: each change was already saved when its button
    // was clicked.
    schliessen->SetModalResult(mrOk);
    schliessen->SetCancel(true);
    schliessen->setDefault(true);

    centreOnScreen(this);
    RefreshListe();
}

QPushButton* TDachortAliasVerwaltenForm::addButton(const QString& name, const QString& caption, int top,
                                                   void (TDachortAliasVerwaltenForm::*click)())
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    button->setGeometry(ButtonLeft, top, ButtonWidth, ButtonHeight);
    // Enter belongs to "Schließen".
    button->setAutoDefault(false);
    // The member pointer is captured by value because the lambda outlives this call. Refreshing
    // here, after the handler, spares the handlers from doing it themselves; it also runs when the
    // user cancelled, which just rebuilds the same list.
    connect(button, &QPushButton::clicked, this, [this, click] {
        (this->*click)();
        RefreshListe();
    });
    return button;
}

// Rebuilds the list so that row i shows the store's name i. The handlers use the row number as an
// index into the store, so the list must be neither sorted nor filtered.
void TDachortAliasVerwaltenForm::RefreshListe()
{
    // Read before clear(), which drops the current row.
    const int vorher = Liste->currentRow();
    Liste->clear();
    for (int i = 0; i < GetAliasCount(Dachort); ++i) {
        const QString plural = GetAliasPlural(Dachort, i);
        Liste->addItem(plural.isEmpty() ? GetAliasName(Dachort, i)
                                        : GetAliasName(Dachort, i) + QStringLiteral("  /  ") + plural);
    }
    QString alias, plural;
    // Asks for the alias in force, so a row in the project's table takes precedence over the
    // user's default here.
    StandardLabel->setText(GetAktuellenAlias(Dachort, alias, plural)
                               ? Format(TranslateFormat(QStringLiteral("Standard: %s")), {alias})
                               : Format(TranslateFormat(QStringLiteral("Standard: %s (Original)")), {Original}));
    // The selection is kept by position, not by name. With three names and row 1 deleted, row 1
    // stays selected and now shows the former third name; with row 2 deleted, 2 < 2 fails and row
    // 0 is selected.
    if (vorher >= 0 && vorher < Liste->count())
        Liste->setCurrentRow(vorher);
    else if (Liste->count() > 0)
        Liste->setCurrentRow(0);
}

QString TDachortAliasVerwaltenForm::GewaehlterName() const
{
    // The name comes from the store, not from the item's text, which may have the plural appended.
    // No selection gives row -1 and an empty name, which the callers take as nothing to do.
    const int row = Liste->currentRow();
    return row >= 0 ? GetAliasName(Dachort, row) : QString();
}

void TDachortAliasVerwaltenForm::NeuClick()
{
    QString name, plural;
    if (AliasInputQuery(NeuerAliasCaption(Original), name, plural))
        AddAlias(Dachort, Original, name, plural);
}

void TDachortAliasVerwaltenForm::UmbenennenClick()
{
    const int row = Liste->currentRow();
    if (row < 0)
        return;
    // The old name is kept apart because the input box overwrites name, and RenameAlias needs the
    // old one to find the entry. Both fields start with the present values, so the plural alone
    // can be changed too.
    const QString alt = GetAliasName(Dachort, row);
    QString name = alt, plural = GetAliasPlural(Dachort, row);
    if (AliasInputQuery(Translate(QStringLiteral("Alias umbenennen")), name, plural))
        RenameAlias(Dachort, alt, name, plural);
}

void TDachortAliasVerwaltenForm::LoeschenClick()
{
    const QString name = GewaehlterName();
    if (name.isEmpty())
        return;
    // Asked first because the deletion is written to the settings at once and also reaches a
    // default or project row using the name.
    if (JournalMessageDlg(Format(TranslateFormat(QStringLiteral("Alias \"%s\" löschen?")), {name}),
                          TMsgDlgType::mtConfirmation, mbYesNo)
        == mrYes)
        DeleteAlias(Dachort, name);
}

void TDachortAliasVerwaltenForm::AlsStandardClick()
{
    const QString name = GewaehlterName();
    if (!name.isEmpty())
        SetStandardAlias(Dachort, name);
}

void TDachortAliasVerwaltenForm::ZurueckAufOriginalClick()
{
    // The empty name selects the built-in name; the aliases themselves stay in the store.
    SetStandardAlias(Dachort, QString());
}

// --- input box ---------------------------------------------------------------------------

TAliasEingabeForm::TAliasEingabeForm(const QString& caption, const QStringList& prompts, const QStringList& values,
                                     QWidget* parent)
    : TNoxBaseForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("AliasEingabeForm"));
    SetTranslated();
    setWindowTitle(caption);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < prompts.size(); ++i) {
        auto* label = new QLabel(prompts[i], this);
        // value(i) yields an empty string when there are fewer values than prompts, so a short
        // list leaves the remaining fields blank.
        auto* feld = new QLineEdit(values.value(i), this);
        feld->setObjectName(QStringLiteral("Feld%1").arg(i));
        feld->setMinimumWidth(300);
        label->setBuddy(feld);
        layout->addWidget(label);
        layout->addWidget(feld);
        // Appended in prompt order, which Werte relies on: answer i belongs to prompt i.
        Felder.append(feld);
    }
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    auto* ok = new TBitBtn(bkOK, this);
    ok->setObjectName(QStringLiteral("OKButton"));
    auto* abbrechen = new TBitBtn(bkCancel, this);
    abbrechen->setObjectName(QStringLiteral("CancelButton"));
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    layout->addLayout(knoepfe);
    InitBitBtns(this);
    // Ties the dialog to the size its layout asks for, so it grows with the number of prompts and
    // cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Returns the texts as typed; trimming and the test for an empty name are left to AliasInputQuery.
QStringList TAliasEingabeForm::Werte() const
{
    QStringList werte;
    for (const QLineEdit* feld : Felder)
        werte.append(feld->text());
    return werte;
}

bool ShowAliasEingabe(const QString& caption, const QStringList& prompts, QStringList& values)
{
    TAliasEingabeForm form(caption, prompts, values);
    if (form.exec() != QDialog::Accepted)
        return false;
    // Written only after confirmation, so a cancelled box leaves the caller's values untouched.
    values = form.Werte();
    return true;
}

void ShowDachortAliasVerwalten(const QString& key, const QString& builtInName)
{
    TDachortAliasVerwaltenForm form(key, builtInName);
    form.exec();
}

// Calling it again merely sets the same two functions anew.
void InstallDachortAliasDialoge()
{
    AliasInputQueryHook = ShowAliasEingabe;
    DachortAliasVerwaltenHook = ShowDachortAliasVerwalten;
}
