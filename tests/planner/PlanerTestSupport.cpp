/*
 * Brings the planner's global state to a known start around each test, and builds the models,
 * rooms and byte streams the tests work on. The fixtures stack: a SetUp calls its base first and a
 * TearDown calls it last, so the model is gone before the catalogue is freed. Windows made by neu
 * wait in the model's unplaced list, and setze moves them on to the object list the model shares.
 * The byte builders put together streams field by field, for reading back through Gelesen.
 */
#include "PlanerTestSupport.h"

#include "building/Dachfenster.h"
#include "cad/Flaeche.h"
#include "foundation/platformPaths.h"
#include "planner/Fensteranordnung.h"

#include <QFile>

#include <cmath>

namespace planertest {

void PlanerFixture::SetUp()
{
    CadFixture::SetUp();
    FreeFensterdaten();
    // Places the program in the temporary folder, so the catalogue file is looked for there.
    SetProgramFilePathOverride(tmp.file(QStringLiteral("Hubrin")));
}

void PlanerFixture::TearDown()
{
    FreeFensterdaten();
    OrviaWartefenster = {};
    SetProgramFilePathOverride(QString());
    CadFixture::TearDown();
}

void ModellFixture::SetUp()
{
    PlanerFixture::SetUp();
    BlendrahmenabstandNeben = 0.12;
    BlendrahmenabstandUeber = 0.10;
    const RPunkt ecken[4] = {{0, 0, 0}, {0, 6, 0}, {10, 6, 0}, {10, 0, 0}};
    raumflaeche = CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0);
    modell = std::make_unique<TAnordnung>();
    modell->Objekte = &objekte;
    modell->FlacheDachflaeche = raumflaeche.get();
}

void ModellFixture::TearDown()
{
    // The model holds plain pointers to objekte and raumflaeche, so it goes before the list is
    // cleared.
    modell.reset();
    objekte.Clear();
    BlendrahmenabstandNeben = 0.12;
    BlendrahmenabstandUeber = 0.10;
    PlanerFixture::TearDown();
}

TDachFenster* ModellFixture::neu(TOrviaFenster* fenster, double x, double y)
{
    modell->Artikel.emplace_back(modell->NeuesSelItem(fenster, 1, ktAsymmetrisch));
    auto* f = static_cast<TDachFenster*>(modell->Artikel.back()->Dachfensterliste->Child(0));
    const RPunkt e = Ecke(f, 0);
    // Verschieben takes a distance, not a target. With the corner at (0.5, 0.2) and (2, 1) wanted,
    // the shift is (1.5, 0.8).
    f->Verschieben(x - e.X, y - e.Y, 0);
    return f;
}

TDachFenster* ModellFixture::setze(TOrviaFenster* fenster, double x, double y)
{
    TDachFenster* f = neu(fenster, x, y);
    // The window leaves the unplaced list before it joins the placed ones, so it does not stand in
    // both. The combinations are formed afterwards, from the new state.
    modell->Ungesetzt().Extract(f);
    objekte.Add(f);
    modell->BildeEindeckkombinationen();
    return f;
}

std::unique_ptr<TRaum> Dachraum(double neigung, TRaumnutzung nutzung)
{
    const std::vector<RPunkt> boden{{0, 0, 0}, {0, 4, 0}, {6, 4, 0}, {6, 0, 0}};
    auto grund = CreateFromArray(boden, ftUnbekannt, itNone, 0);
    auto raum = TRaum::CreateRaum(*grund, 0);
    raum->Raumnutzung = nutzung;
    const double t = std::tan(neigung * M_PI / 180.0);
    const std::vector<RPunkt> gross{{0, 0, 0}, {6, 0, 0}, {6, 3, 3 * t}, {0, 3, 3 * t}};
    // Both faces meet at y = 3 at the same height, but this one has just 1 m of depth and is
    // steeper. With 45 degrees on the large face the ridge is 3 m high and this face rises at
    // about 71.6 degrees.
    const std::vector<RPunkt> klein{{0, 4, 0}, {0, 3, 3 * t}, {6, 3, 3 * t}, {6, 4, 0}};
    raum->Add(CreateFromArray(gross, ftDach, itNone, 0).release());
    raum->Add(CreateFromArray(klein, ftDach, itNone, 0).release());
    return raum;
}

TOrviaFenster* Katalogfenster(const QString& groesse, const QString& prefix)
{
    // A window without a calculation line is passed over before its article number is read.
    // Without a match the result is null.
    for (TOrviaFenster* f : Fensterkatalog)
        if (f->Groesse == groesse && f->ErsteKalk() && f->ErsteKalk()->Artikelnummer.startsWith(prefix))
            return f;
    return nullptr;
}

void PlanerFixture::schreibeKatalog(std::initializer_list<TQivPersistent*> objekte, const QString& name) const
{
    const QByteArray bytes = cadtest::Written([&](TQivWriteReader& w) {
        for (TQivPersistent* objekt : objekte)
            w.WriteObject(objekt);
    });
    // Takes over the objects and deletes them once written, so the caller must not use them again.
    for (TQivPersistent* objekt : objekte)
        delete objekt;
    testsupport::WriteFileBytes(name.isEmpty() ? katalogDatei() : tmp.file(name), bytes);
}

std::unique_ptr<TQivPersistent> Gelesen(const QByteArray& bytes)
{
    QBuffer puffer;
    puffer.setData(bytes);
    puffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&puffer, false);
    return std::unique_ptr<TQivPersistent>(reader.ReadObject());
}

QByteArray Geschrieben(TQivPersistent& objekt)
{
    return cadtest::Written([&](TQivWriteReader& w) { w.WriteObject(&objekt); });
}

QByteArray Str(const QString& text)
{
    return cadtest::Written([&](TQivWriteReader& w) { w.WriteString(text); });
}

QByteArray Byte(quint8 value)
{
    return QByteArray(1, char(value));
}

QByteArray BaseFelder(int version, const QString& name, const QString& zuordnungText)
{
    using cadtest::Double;
    using cadtest::Int32;
    QByteArray b = Byte(2) + Str(QStringLiteral("ID")) + Str(name) + Str(QString()) + Str(QString());
    b += Int32(1) + Str(QStringLiteral("eigene Zeile"));
    b += Int32(0); // no children
    if (version >= 1)
        b += Double(1.5) + Str(QStringLiteral("A-1"));
    // From version 6 five fixed bytes stand in place of the text. The explicit length is needed
    // because the literal contains zero bytes.
    if (version >= 6)
        b += QByteArray("\x02\x00\x00\x00\x05", 5);
    else if (version >= 2)
        b += Str(zuordnungText);
    if (version >= 2)
        b += Byte(7);
    if (version >= 3)
        b += Int32(0); // no calculation lines
    if (version >= 4)
        b += Double(12) + Double(3);
    if (version >= 5)
        for (int i = 1; i <= 10; ++i)
            b += Double(i);
    return b;
}

// The group is returned as a plain pointer, to be handed on to an owner or to schreibeKatalog,
// which deletes it.
TBase* Gruppe(const QString& name, std::initializer_list<TQivPersistent*> kinder)
{
    auto* g = new TBase(quint8(1));
    g->Name = name;
    for (TQivPersistent* kind : kinder)
        g->Add(kind);
    return g;
}

} // namespace planertest
