/*
 * Checks how discount groups are stored, looked up for a Leistung and merged with an XML
 * catalogue. Tests that need files write a store built in memory to Rabattgruppen.dat in the layer
 * folder and have it read into the global Rabattgruppen. A lookup finds the owner by folder and
 * name of the loaded pool file, then the group by the Leistung's "Rabattgruppe" field. Store,
 * supplier in use and pool are global, so the fixture resets the store before and after a test,
 * and a changed file counts only after a new load.
 */
#include "DatapoolTestSupport.h"

#include "datapool/RabattgruppentypesU.h"
#include "datapool/vubIndividual.h"
#include "datapool/vubLoader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pooltest;

namespace {

// The order of the calls fixes the index: the first supplier added is the one GetLieferant(0)
// returns once the store has been written and loaded.
TVubLieferant* supplier(TVubRabattgruppen& store, const char* name)
{
    auto* l = new TVubLieferant;
    l->Name = QString::fromUtf8(name);
    store.Lieferanten->Add(l);
    return l;
}

// An owner with the same path and pool name is used again, so two calls for "/Eindeckung/" and
// "Ton.pl2" give one owner with two groups. Owner matters only when a new one is made. Neither
// type can be deduced from the arguments, so callers name both.
template <class Owner, class Group>
Group* group(TVubRabattgruppenOwnerList& list, const char* path, const char* pl2, const char* code, double rabatt)
{
    auto* owner = list.FindOwner(QString::fromUtf8(path), QString::fromUtf8(pl2));
    if (!owner) {
        owner = new Owner;
        owner->Path = QString::fromUtf8(path);
        owner->PL2Name = QString::fromUtf8(pl2);
        owner->Name = owner->PL2Name;
        list.Add(owner);
    }
    auto* g = new Group;
    g->Rabattgruppe = QString::fromUtf8(code);
    g->Rabatt = rabatt;
    owner->Add(g);
    return g;
}

class Discounts : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        // Drops a store that an earlier test may have loaded; EnsureRabattgruppen would otherwise
        // keep it and not look at this test's files.
        RabattgruppentypesFinalization();
        NewDatenpool();
        ASSERT_TRUE(base.isValid());
        layer = base.filePath(QStringLiteral("Tegmora/Schichten/Dach"));
        ASSERT_TRUE(QDir().mkpath(layer + QStringLiteral("/Eindeckung")));
        Datenpool.Basisverzeichnis = base.path() + QLatin1Char('/');
        // Lookups derive the owner from this path: below the layer folder it leaves "/Eindeckung/"
        // as the path and "Ton.pl2" as the pool name, the pair the tests give their owners.
        Datenpool.GeladeneDatei = layer + QStringLiteral("/Eindeckung/Ton.pl2");
        if (!Datenpool.FeldDefinitionen)
            Datenpool.FeldDefinitionen = std::make_unique<TVubIFFieldDesList>();
        TGUID guid;
        CreateGUIDCompat(guid);
        auto des = TVubIFFieldDes::CreateBuiltIn(guid, QStringLiteral("Rabattgruppe"), QString());
        // The plain pointer is taken before release() hands the description to the pool's list.
        // groupOf needs it for the fields it makes, and it stays valid as long as that list.
        rabattFeld = des.get();
        Datenpool.FeldDefinitionen->Add(des.release());
    }
    void TearDown() override
    {
        RabattgruppentypesFinalization();
        PoolFixture::TearDown();
    }
    // Opening with WriteOnly truncates, so a second call with the same name replaces the file. The
    // file is closed on return and can be loaded at once. A failed ASSERT leaves only this helper,
    // not the calling test.
    void write(const char* name, const QByteArray& bytes)
    {
        QFile f(layer + QLatin1Char('/') + QString::fromUtf8(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    void writeStore(TVubRabattgruppen& store) { write("Rabattgruppen.dat", Stored(store)); }
    // Gives the Leistung its group code the way a pool does, as an individual field. Binding comes
    // last, when the list already holds the field with its description and value.
    void groupOf(TVubLeistung& l, const char* code)
    {
        l.IndividualFields = std::make_unique<TVubIndividualFeldListe>(&l);
        auto* feld = new TVubIndividualFeld;
        feld->Beschreibung = rabattFeld;
        feld->Wert = std::make_unique<TVubIFDataField>(rabattFeld);
        feld->Wert->Text = QString::fromUtf8(code);
        l.IndividualFields->Add(feld);
        l.BindIndividualFields();
    }

    QTemporaryDir base;
    QString layer;
    TVubIFFieldDes* rabattFeld = nullptr;
};

TEST_F(Discounts, MakerGroupAnswersPerSupplierElseItsOwnValue)
{
    TVubRabattgruppen store;
    TVubLieferant* a = supplier(store, "A");
    TVubLieferant* b = supplier(store, "B");
    TVubLieferant* c = supplier(store, "C");
    auto* g = group<TVubHersteller, TVubHerstellerRabattGruppe>(*store.Hersteller, "/x/", "y.pl2", "R1", 5);
    g->SetRabatt(a, 10);
    g->SetRabatt(b, 20);
    g->SetRabatt(b, 25); // updates, no second link
    EXPECT_EQ(g->Count(), 2);
    EXPECT_EQ(g->GetRabatt(a), 10);
    EXPECT_EQ(g->GetRabatt(b), 25);
    // A supplier without a link of its own gets the group's value, and so does a lookup without
    // supplier.
    EXPECT_EQ(g->GetRabatt(c), 5);
    EXPECT_EQ(g->GetRabatt(nullptr), 5);
    // Without a supplier the setter changes the group's own value and leaves the links alone.
    g->SetRabatt(nullptr, 7);
    EXPECT_EQ(g->Rabatt, 7);

    // The links come back resolved by GUID; a link to a supplier that is
    // gone serves lookups without supplier.
    auto read = As<TVubRabattgruppen>(ReadOne(Stored(store)));
    ASSERT_TRUE(read);
    auto* rg = dynamic_cast<TVubHerstellerRabattGruppe*>(read->Hersteller->Items(0)->Items(0));
    ASSERT_TRUE(rg);
    auto* rb = dynamic_cast<TVubLieferant*>(read->Lieferanten->Items(1));
    EXPECT_EQ(rg->GetRabatt(rb), 25);
    // Extract only takes supplier A out of the list, so it has to be deleted here. ResolveLinks
    // must follow before the next lookup, as the link to A still refers to the deleted object.
    delete read->Lieferanten->Extract(0);
    rg->ResolveLinks(*read->Lieferanten);
    // 10 is the value of the link to A, not the group's own 7: the link that lost its supplier now
    // answers for nullptr.
    EXPECT_EQ(rg->GetRabatt(nullptr), 10);
}

TEST_F(Discounts, TextsAndSetters)
{
    TVubSimpleRabattgruppe g;
    EXPECT_EQ(g.GetText(0), QStringLiteral("(leer)"));
    g.Rabattgruppe = QStringLiteral("R1");
    g.Rabattkennzeichen = QStringLiteral("K");
    // Clears the mark so that the check below sees only what SetPropertyValue does.
    g.SetModified(false);
    // The comma is the decimal separator: "12,5" is stored as 12.5 and shown with three decimals
    // as "12,500".
    g.SetPropertyValue(3, QStringLiteral("12,5"));
    EXPECT_EQ(g.Rabatt, 12.5);
    EXPECT_TRUE(g.IsModified());
    EXPECT_EQ(g.GetText(1), QStringLiteral("R1"));
    EXPECT_EQ(g.GetText(2), QStringLiteral("K"));
    EXPECT_EQ(g.GetText(3), QStringLiteral("12,500"));
    // Text that is no number throws before anything is stored, so the old 12.5 remains.
    EXPECT_ANY_THROW(g.SetPropertyValue(3, QStringLiteral("viel")));
    EXPECT_EQ(g.Rabatt, 12.5);
    TVubHerstellerList makers;
    TVubRabattgruppenOwnerList dealers;
    TVubLieferantenListe suppliers;
    EXPECT_EQ(makers.GetText(0), QStringLiteral("Hersteller"));
    EXPECT_EQ(dealers.GetText(-1), QString::fromUtf8("Händler"));
    EXPECT_EQ(suppliers.GetText(0), QStringLiteral("Lieferanten"));
    EXPECT_EQ(suppliers.GetText(1), QString());
}

// Which owner list answers, and which supplier is in use afterwards.
TEST_F(Discounts, ModeOfTheCoveringDefaults)
{
    struct Case {
        const char* what;
        double mode;
        int suppliers;
        int inUseBefore; // index, -1 none
        double expected;
        int inUseAfter;
    };
    // The numbers tell which source answered: 3 is the dealer's group, 5 the maker group's own
    // value, 10 supplier A and 20 supplier B. In the third case B is in use, so 20 is expected;
    // with none in use and two to choose from it is 5.
    const Case cases[] = {
        {"dealer mode drops the supplier", 1.0, 2, 0, 3, -1},
        {"maker mode, one supplier is used", 0.0, 1, -1, 10, 0},
        {"maker mode, two suppliers: the one in use", 0.0, 2, 1, 20, 1},
        {"maker mode, two suppliers, none in use: group value", 0.0, 2, -1, 5, -1},
        {"maker mode, no supplier", -1.0, 0, -1, 5, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TVubRabattgruppen store;
        std::vector<TVubLieferant*> s;
        for (int i = 0; i < c.suppliers; ++i)
            s.push_back(supplier(store, i ? "B" : "A"));
        // Path, pool name and code differ in case from the loaded file and from the "R1" of the
        // Leistung. The lookup has to find the group all the same.
        auto* g = group<TVubHersteller, TVubHerstellerRabattGruppe>(*store.Hersteller, "/eindeckung/", "TON.pl2", "r1", 5);
        for (int i = 0; i < c.suppliers; ++i)
            g->SetRabatt(s[size_t(i)], 10.0 * (i + 1));
        group<TVubRabattgruppenOwner, TVubSimpleRabattgruppe>(*store.Haendler, "/Eindeckung/", "Ton.pl2", "R1", 3);
        writeStore(store);
        // Without dropping the store first, EnsureRabattgruppen would keep the one from the
        // previous pass and ignore the file just written.
        RabattgruppentypesFinalization();
        EnsureRabattgruppen();
        ASSERT_TRUE(Rabattgruppen);
        // Taken from the loaded store by index. The pointers in s belong to the local store, and
        // comparing with them would always fail.
        AktuellerLieferant = c.inUseBefore >= 0 ? GetLieferant(c.inUseBefore) : nullptr;
        Datenpool.Eindeckungswerte[17] = c.mode;
        TVubLeistung l;
        groupOf(l, "R1");
        // Has to come before the check of AktuellerLieferant, because the lookup itself changes
        // it: dealer mode clears it, and maker mode with a single supplier sets it.
        EXPECT_EQ(GetRabattFuerLeistung(l), c.expected);
        EXPECT_EQ(AktuellerLieferant, c.inUseAfter >= 0 ? GetLieferant(c.inUseAfter) : nullptr);
    }
}

TEST_F(Discounts, NoGroupOrNoOwnerGivesZero)
{
    TVubRabattgruppen store;
    group<TVubHersteller, TVubHerstellerRabattGruppe>(*store.Hersteller, "/Eindeckung/", "Ton.pl2", "R1", 5);
    writeStore(store);
    TVubLeistung ohne;
    // A Leistung without individual fields has no code to look for. The next one has a code, "R2",
    // that the owner does not know.
    EXPECT_EQ(GetRabattFuerLeistung(ohne), 0);
    TVubLeistung andere;
    groupOf(andere, "R2");
    EXPECT_EQ(GetRabattFuerLeistung(andere), 0);
    // The same pool name directly in the layer folder gives another path, so no owner matches.
    Datenpool.GeladeneDatei = layer + QStringLiteral("/Ton.pl2");
    TVubLeistung l;
    groupOf(l, "R1");
    EXPECT_EQ(GetRabattFuerLeistung(l), 0);
    Datenpool.GeladeneDatei = layer + QStringLiteral("/Eindeckung/Ton.pl2");
    // The same Leistung now gets 5, so the zero before came from the path alone. The lookup
    // follows GeladeneDatei on each call and keeps no earlier answer.
    EXPECT_EQ(GetRabattFuerLeistung(l), 5);
}

TEST_F(Discounts, CatalogueMergeAddsRemovesAndKeepsValues)
{
    TVubRabattgruppen store;
    TVubLieferant* a = supplier(store, "A");
    // "Ton.pl2" gets two groups, the first with a value of 9 for supplier A. What the merge keeps
    // can thus be told from what it creates anew.
    group<TVubHersteller, TVubHerstellerRabattGruppe>(*store.Hersteller, "/Eindeckung/", "Ton.pl2", "R1", 5)->SetRabatt(a, 9);
    group<TVubHersteller, TVubHerstellerRabattGruppe>(*store.Hersteller, "/Eindeckung/", "Ton.pl2", "R2", 6);
    group<TVubHersteller, TVubHerstellerRabattGruppe>(*store.Hersteller, "/Alt/", "alt.pl2", "R1", 7);
    group<TVubRabattgruppenOwner, TVubSimpleRabattgruppe>(*store.Haendler, "/H/", "h.pl2", "D1", 4);
    writeStore(store);
    write("Rabattgruppen.xml", R"(<?xml version="1.0" encoding="UTF-8"?>
<Katalog>
  <Hersteller>
    <H Path="/Eindeckung/" PL2Name="Ton.pl2" Name="Neuer Name">
      <G Rabattgruppe="R1" Rabattkennzeichen="K1" Rabattgruppenbezeichnung="Ziegel"/>
      <G Rabattgruppe="r2" Rabattkennzeichen="K2" Rabattgruppenbezeichnung="klein"/>
    </H>
    <H Path="/Neu/" PL2Name="neu.pl2" Name="Neu"><G Rabattgruppe="N1"/></H>
  </Hersteller>
</Katalog>)");
    // Reads the stored file first and then merges the catalogue into it.
    LoadRabattgruppen();
    ASSERT_TRUE(Rabattgruppen);
    const auto& makers = *Rabattgruppen->Hersteller;
    // "Ton.pl2" stays and "neu.pl2" is added; "alt.pl2" is dropped because the catalogue does not
    // name it.
    ASSERT_EQ(makers.Count(), 2);
    auto* ton = makers.FindOwner(QStringLiteral("/Eindeckung/"), QStringLiteral("Ton.pl2"));
    ASSERT_TRUE(ton);
    EXPECT_EQ(ton->Name, QStringLiteral("Ton.pl2")); // an existing owner keeps its name
    ASSERT_EQ(ton->Count(), 2);
    auto* r1 = dynamic_cast<TVubHerstellerRabattGruppe*>(ton->FindGruppe(QStringLiteral("R1")));
    ASSERT_TRUE(r1);
    // The catalogue supplies the descriptive text of an existing group, while the discount agreed
    // with the supplier stays at 9.
    EXPECT_EQ(r1->Rabattgruppenbezeichnung, QStringLiteral("Ziegel"));
    EXPECT_EQ(r1->GetRabatt(GetLieferant(0)), 9);
    // "R2" is not "r2": the merge compares exactly.
    EXPECT_FALSE(ton->FindGruppe(QStringLiteral("R2")));
    auto* r2 = ton->FindGruppe(QStringLiteral("r2"));
    ASSERT_TRUE(r2);
    // The group is new and starts at 0; the 6 of the removed "R2" is not carried over.
    EXPECT_EQ(r2->Rabatt, 0);
    // Groups made by the merge need the maker's class, as only that one can hold values per
    // supplier.
    EXPECT_TRUE(dynamic_cast<TVubHerstellerRabattGruppe*>(r2));
    auto* neu = makers.FindOwner(QStringLiteral("/Neu/"), QStringLiteral("neu.pl2"));
    ASSERT_TRUE(neu);
    EXPECT_TRUE(dynamic_cast<TVubHersteller*>(neu));
    EXPECT_EQ(neu->Name, QStringLiteral("Neu"));
    EXPECT_FALSE(makers.FindOwner(QStringLiteral("/Alt/"), QStringLiteral("alt.pl2")));
    // No "Haendler" element: the dealers stay as read.
    EXPECT_EQ(Rabattgruppen->Haendler->Count(), 1);
}

TEST_F(Discounts, DamagedOrAlienFilesGiveAnEmptyStore)
{
    TVubRabattgruppen store;
    group<TVubHersteller, TVubHerstellerRabattGruppe>(*store.Hersteller, "/Eindeckung/", "Ton.pl2", "R1", 5);
    const QByteArray good = Stored(store);
    TVubLeistung other;
    // The last case is a well-formed stream of the wrong class, so it can be read and still has to
    // be turned down.
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut", good.left(good.size() - 5)},
        {"empty", QByteArray()},
        {"noise", QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8)},
        {"another class", Stored(other)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write("Rabattgruppen.dat", c.bytes);
        LoadRabattgruppen();
        // A file that cannot be used leaves an empty store rather than none, so lookups go on and
        // give 0.
        ASSERT_TRUE(Rabattgruppen);
        EXPECT_EQ(Rabattgruppen->Hersteller->Count(), 0);
        TVubLeistung l;
        groupOf(l, "R1");
        EXPECT_EQ(GetRabattFuerLeistung(l), 0);
    }
    // A broken catalogue leaves the store as read.
    write("Rabattgruppen.dat", good);
    // The Hersteller element is opened without any maker in it. Merged as it stands it would
    // remove the stored one, so a count of 1 shows that nothing was taken over.
    write("Rabattgruppen.xml", "<Katalog><Hersteller>");
    LoadRabattgruppen();
    ASSERT_TRUE(Rabattgruppen);
    EXPECT_EQ(Rabattgruppen->Hersteller->Count(), 1);
}

TEST_F(Discounts, LoadedOnceTheBaseFolderIsKnown)
{
    // SetUp has already set the folder, so it is cleared to imitate the time before it is known.
    Datenpool.Basisverzeichnis.clear();
    EnsureRabattgruppen();
    EXPECT_FALSE(Rabattgruppen);
    TVubLeistung l;
    // The lookup has to cope with a missing store and give 0.
    EXPECT_EQ(GetRabattFuerLeistung(l), 0);
    Datenpool.Basisverzeichnis = base.path() + QLatin1Char('/');
    EnsureRabattgruppen();
    // No Rabattgruppen.dat was written in this test; a missing file also leads to a store.
    ASSERT_TRUE(Rabattgruppen);
    TVubRabattgruppen* first = Rabattgruppen.get();
    EnsureRabattgruppen();
    // The same address shows that a further call keeps the loaded store, and with it the pointers
    // to its suppliers.
    EXPECT_EQ(Rabattgruppen.get(), first);
}

} // namespace
