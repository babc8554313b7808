#pragma once
// Roof-location aliases: names of the user's own for a roof location (one
// sub-type of one main kind of the take-off). They live in two places: the
// user's store in the settings ("\Software\Nox\Tegmora\1.0\Dachortaliase"),
// with any number of names per location and one of them as the user's
// default, and the project's table, with the alias in force in that project.
// A location is named by its key, the text form of its fixed GUID.
//
// Every display of a roof-location name asks here for the name to show.

#include "cad/aufmasskonstanten.h"

#include <QString>
#include <QStringList>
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

// The store's entry for key, loading the store on first use. With create a
// missing entry is added (not for an empty key); an entry without a built-in
// name takes builtInName.
TVorratEintrag* GetVorratEintrag(const QString& key, bool create, const QString& builtInName);

// The alias in force: the project's row when the project has one (its
// alias, which may be empty = the built-in name), else the user's default.
bool GetAktuellenAlias(const QString& key, QString& alias, QString& plural);
// The alias in force (its plural when asked and set), else builtInName.
QString ApplyDachortAlias(const QString& key, const QString& builtInName, bool wantPlural);
// The key of a location of the main kinds roof areas, roof edges, roof
// points and wall areas; empty for any other main kind or sub-type.
QString GetDachortKey(TMengenTyp typ);

QString GetKantentypAnzeigename(TKantentyp typ);

// Forgets the loaded store; the next request reads it again (tests, unit end).
void ResetAliasVorrat();
void DachortaliaseFinalization();
