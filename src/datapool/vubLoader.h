#pragma once
// The data-pool file loader: `LoadPl2` reads a "*.pl2" file, merged with the
// shared files "allgemein.pl2" and "dachsystemteile.pl2", into the pool
// state; `NewDatenpool` gives the empty pool, `FreeDatenpool` releases it.

#include <QString>
#include <functional>

class TVubBase;
class TVubScriptUnit;

// The reader's progress (two integers) during a load; (0, 0) at its end.
using TPl2Progress = std::function<void(int, int)>;

// False when a file is missing, no pool file or of an unknown version, or
// when the file does not lie below the layer folder; the empty pool is
// restored then. True when the file was loaded or is the loaded one
// (unless force).
bool LoadPl2(const QString& fileName, const QString& extraFile = QString(), const TPl2Progress& progress = {},
             bool force = false, const QString& language = QString());
void FreeDatenpool();
// Writes the own entries of the loaded pool (those lent by the shared files
// left out) as a pool file of that version ("2.00" to "2.28"), replacing the
// file only when all of it was written. Records write their references to
// the pool's lists, so the shared files are loaded first.
bool SavePl2(const QString& fileName, const QString& version = QStringLiteral("2.28"));
// The unit of the pool of that name, without regard to case; none otherwise.
TVubScriptUnit* FindScriptUnit(const QString& name);
void NewDatenpool();
// FeldDefinitionenNachLaenge again from FeldDefinitionen: longest names
// first, equal lengths in list order.
void RebuildFeldDefinitionenIndex();
// Fills Datenpool.HerstellerArtikelIndex from the articles, then the other
// Leistungen of the pool index, each Leistung once.
void RebuildHerstellerArtikelIndex();
// Versions compare as texts ("2.09" is below "2.10").
int ComparePl2Version(const QString& a, const QString& b);
// The file of that name in the folder, whatever the case of its name;
// empty when there is none.
QString FindFileNoCase(const QString& folder, const QString& name);
