#pragma once
// The planner tests' fixture and byte builders: the units started, a
// private program folder for the catalogue file, the catalogue globals
// emptied before and after every test; the fields of hand-built streams.

#include "CadTestSupport.h"

#include "foundation/platformPaths.h"
#include "planner/Positionen.h"
#include "planner/orvia.h"

#include <initializer_list>
#include <memory>

#include "cad/Flaeche.h"
#include "building/Raumliste.h"
#include "planner/Fensteranordnung.h"

namespace planertest {

class PlanerFixture : public cadtest::CadFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // The catalogue file beside the fixture's program.
    QString katalogDatei() const { return tmp.file(QLatin1String(OrviaKatalogDatei)); }
    // Writes the objects one after the other as the catalogue file.
    void schreibeKatalog(std::initializer_list<TQivPersistent*> objekte, const QString& name = {}) const;
};

// An arrangement model on a flat 10 x 6 m roof face of its own, with the
// frame distances 12 cm side by side and 10 cm stacked.
class ModellFixture : public PlanerFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // A window of the catalogue window still to place, lower left corner at (x, y).
    TDachFenster* neu(TOrviaFenster* fenster, double x = 0, double y = 0);
    // A window placed on the face with its lower left corner at (x, y).
    TDachFenster* setze(TOrviaFenster* fenster, double x, double y);
    std::unique_ptr<TFlaeche> raumflaeche;
    TCADBase objekte;
    std::unique_ptr<TAnordnung> modell;
};

// A 4 x 6 m attic room under two roof faces; the larger one of `neigung` degrees.
std::unique_ptr<TRaum> Dachraum(double neigung, TRaumnutzung nutzung);
// The first window of the loaded catalogue of that size whose article number begins with the prefix.
TOrviaFenster* Katalogfenster(const QString& groesse, const QString& prefix = QStringLiteral("QGL"));

// The first object of the bytes, read as a file would be.
std::unique_ptr<TQivPersistent> Gelesen(const QByteArray& bytes);
// The object written with its class number.
QByteArray Geschrieben(TQivPersistent& objekt);

// A stream string: int32 count and Windows-1252 bytes.
QByteArray Str(const QString& text);
QByteArray Byte(quint8 value);
// The TBase fields after the header, as a class version of `version`
// writes them: no children, the given assignment text (versions 2 to 5)
// and calculation values 1 to 10 (from version 5).
QByteArray BaseFelder(int version, const QString& name, const QString& zuordnungText = {});

// A catalogue article with one calculation line of that article number.
template <class T>
T* Artikel(const QString& typcode, const QString& groesse, const QString& artikelnummer,
           const QString& produktgruppe = QStringLiteral("Dachwohnfenster"))
{
    auto* a = new T(quint8(2));
    a->Name = typcode + u' ' + groesse;
    a->Typcode = typcode;
    a->Groesse = groesse;
    a->Produktgruppe = produktgruppe;
    if (!artikelnummer.isNull()) {
        auto* k = new TKalk;
        k->Artikelnummer = artikelnummer;
        k->Name = a->Name;
        k->Mengeneinheit = QStringLiteral("PCE");
        k->Preis = 100;
        a->Kalkulation->Add(k);
    }
    return a;
}
// A group entry (kind 1) with the children.
TBase* Gruppe(const QString& name, std::initializer_list<TQivPersistent*> kinder = {});

} // namespace planertest
