#pragma once
// Roof-location aliases: names of the user's own for a roof location (one
// sub-type of one main kind of the take-off). They live in two places: the
// user's store in the settings ("\Software\Nox\Tegmora\1.0\Dachortaliase"),
// with any number of names per location and one of them as the user's
// default, and the project's table, with the alias in force in that project.
// A location is named by its key, the text form of its fixed GUID.
//
// Every display of a roof-location name asks here for the name to show. The
// unit also builds the "Dachort" entries of the context menus; the input box
// and the management dialog are shown through hooks that the user interface
// installs.

#include "cad/aufmasskonstanten.h"
#include "foundation/MenuModel.h"

#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <map>
#include <memory>

// The project's table: per location the alias in force (empty = the
// built-in name) and its plural (empty = as the alias).
class TDachortAliasZuordnung {
public:
    QStringList Dachorte;
    QStringList Aliase;
    QStringList Plurale;

    void Clear();
    // Clear, then copy; nothing more for none.
    void Assign(const TDachortAliasZuordnung* other);
    int Count() const { return int(Dachorte.size()); }
    // Without regard to case; -1 when absent.
    int IndexOf(const QString& key) const;
    // Nothing for an empty key; a new row, or the row's alias and plural replaced.
    void SetAlias(const QString& key, const QString& alias, const QString& plural);
    QString GetDachort(int index) const;
    QString GetAlias(int index) const;
    QString GetPlural(int index) const;
};

// The user's store for one location.
class TVorratEintrag {
public:
    QString Original;  // the built-in name, for display
    QString Standard;  // the user's default alias, one of Namen, or empty
    QStringList Namen;
    QStringList Plurale;

    // Exact comparison; -1 when absent.
    int IndexOfName(const QString& name) const;
};

// The store's settings key.
QString DachortaliaseKey();

// --- user store ---------------------------------------------------------------------

// The store's entry for key, loading the store on first use. With create a
// missing entry is added (not for an empty key); an entry without a built-in
// name takes builtInName.
TVorratEintrag* GetVorratEintrag(const QString& key, bool create, const QString& builtInName);
// 0 or empty for a missing entry or an index out of range.
int GetAliasCount(const QString& key);
QString GetAliasName(const QString& key, int index);
QString GetAliasPlural(const QString& key, int index);
// Rewrites the location's settings key as a whole; removes it when the
// entry has neither names nor a default.
void SaveVorratEintrag(const QString& key);

// Each change is saved at once. A new name is appended, a known one gets
// the new plural; the default stays.
void AddAlias(const QString& key, const QString& builtInName, const QString& name, const QString& plural);
// Also renames the default and a project row that used the old name.
void RenameAlias(const QString& key, const QString& oldName, const QString& newName, const QString& newPlural);
// Also empties the default and a project row that used the name.
void DeleteAlias(const QString& key, const QString& name);
// Empty name = back to the built-in name. Sets the project row too; a name
// the user's store does not know changes nothing.
void SetStandardAlias(const QString& key, const QString& name);

// --- names shown --------------------------------------------------------------------

// The alias in force: the project's row when the project has one (its
// alias, which may be empty = the built-in name), else the user's default.
bool GetAktuellenAlias(const QString& key, QString& alias, QString& plural);
// The alias in force (its plural when asked and set), else builtInName.
QString ApplyDachortAlias(const QString& key, const QString& builtInName, bool wantPlural);
// The key of a location of the main kinds roof areas, roof edges, roof
// points and wall areas; empty for any other main kind or sub-type.
QString GetDachortKey(TMengenTyp typ);

QString GetKantentypAnzeigename(TKantentyp typ);
QString GetKantentypAnzeigenamePlural(TKantentyp typ);
QString GetDachpunktTypAnzeigename(TDachPunktTyp typ);
QString GetDachpunktTypAnzeigenamePlural(TDachPunktTyp typ);
QString GetEntwaesserungspunktAnzeigename(TEntwaesserungspunktTyp typ, bool plural);
QString GetDachflaechenTypAnzeigename(TDachFlaechenTyp typ, bool plural);
QString GetWandflaechenTypAnzeigename(TWandFlaechenTyp typ, bool plural);
QString GetDachortAnzeigenameFromGUID(const QUuid& guid);

// The alias in place of the location's built-in name inside a longer text
// (an area named after its kind and a number): the first occurrence of the
// name written with umlauts, else of the name written with "ae", "oe", "ue",
// ASCII letters compared without regard to case. Only for roof and wall areas.
QString ReplaceDachortNameByAlias(const QString& text, TMengenTyp typ, const QString& alias);

// --- project stream -----------------------------------------------------------------

// The table the project stream writes: the project's rows and the user's
// defaults of the other locations; empty when no alias is in force.
void BuildProjektAliasTable(TDachortAliasZuordnung& target);
// After a project was read: its aliases join the user's store. Outside data:
// only rows whose key is a roof location that takes aliases, with names of
// at most MaxAliasNameLaenge characters, up to MaxAliaseJeDachort names per
// location; the rest is skipped with a log line.
void MergeProjektAliaseInVorrat(const TDachortAliasZuordnung& table);
constexpr int MaxAliasNameLaenge = 100;
constexpr int MaxAliaseJeDachort = 50;
// True when key is the braced GUID text of a location that takes aliases.
bool IstDachortKey(const QString& key);

// --- menu and dialogs ---------------------------------------------------------------

// An entry of the "Dachort" sub-menu.
class TDachortAliasMenuItem : public TMenuItem {
public:
    enum TAktion : quint8 { daOriginal = 0, daAlias = 1, daNeu = 2, daVerwalten = 3 };
    using Notification = std::function<void(TDachortAliasMenuItem* sender)>;

    using TMenuItem::TMenuItem;

    QString Dachort;  // the location's key
    QString Original; // its built-in name
    QString Alias;    // the alias the entry stands for
    quint8 Aktion = daOriginal;
    Notification OnAliasGeaendert;
    Notification OnVerwaltet;
};

// The click of every "Dachort" entry.
void DachortAliasItemClick(TMenuItem* sender);

// Appends the "Dachort" entries to parentItem: back to the built-in name, one
// entry per name (the one in force checked), a project alias the user's store
// does not know, a separator, "Neuer Alias ..." and "Aliase verwalten ...".
void BuildDachortAliasMenu(TMenuItem* parentItem, const QString& key, const QString& builtInName, int tag,
                           const TDachortAliasMenuItem::Notification& onAliasGeaendert,
                           const TDachortAliasMenuItem::Notification& onVerwaltet);

// The input box for a name and its plural: both answers trimmed; true when
// the user confirmed a name that is not empty.
bool AliasInputQuery(const QString& caption, QString& name, QString& plural);
// The caption of the input box for a new alias of the location.
QString NeuerAliasCaption(const QString& builtInName);
// The user interface's two-line input box; unset = cancelled.
extern std::function<bool(const QString& caption, const QStringList& prompts, QStringList& values)> AliasInputQueryHook;
// Shows the management dialog of one location modally; unset = nothing.
extern std::function<void(const QString& key, const QString& builtInName)> DachortAliasVerwaltenHook;

// Forgets the loaded store; the next request reads it again (tests, unit end).
void ResetAliasVorrat();
void DachortaliaseFinalization();
