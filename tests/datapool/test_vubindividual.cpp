// Individual fields: descriptions, values of every type, resolving stored
// identifiers, values that depend on the chosen variants.
#include "DatapoolTestSupport.h"

#include "datapool/vubHersteller.h"
#include "foundation/Crc32.h"

using namespace cadtest;
using namespace pooltest;

namespace {

// Provides five field descriptions, Feld0 to Feld4 at positions 0 to 4, and a Leistung with one
// variant list of three colours. The tests rely on these positions, both as identifiers and as
// column offsets.
class Individual : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        Datenpool.FeldDefinitionen = std::make_unique<TVubIFFieldDesList>();
        for (int i = 0; i < 5; ++i) {
            auto* des = new TVubIFFieldDes;
            des->Name = QStringLiteral("Feld%1").arg(i);
            Datenpool.FeldDefinitionen->Add(des);
        }
        Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
        farbe = MakeList(QStringLiteral("Farbe"), {"rot", "blau", "grün"});
        Datenpool.GlobaleVariantenlisten->Add(farbe);
        // With a single list, the index of a combination equals the index of the variant: 0 is
        // "rot", 1 is "blau" and 2 is "grün".
        l.VariantLists = {farbe};
    }
    // The index is not checked here; the set-up makes 0 to 4 valid.
    TVubIFFieldDes* des(int i) { return static_cast<TVubIFFieldDes*>(Datenpool.FeldDefinitionen->Items(i)); }
    // Makes a value that applies only if the colour list has the given variant chosen. The
    // condition names the list by GUID and the variant by its text, so the spelling must match the
    // names given in SetUp. The caller takes over the new element, here by adding it to a field's
    // Elemente.
    TVubFilterDataElement* element(const QString& farbeWert, const QString& text)
    {
        auto* e = new TVubFilterDataElement;
        auto* item = new TVubFilterItem;
        item->StoredListGUID = farbe->GUID;
        item->Wert = farbeWert;
        e->Filter->Bedingungen->Add(item);
        e->Wert->BeschreibungId = des(0)->Id();
        e->Wert->Text = text;
        return e;
    }
    TVubVariantList* farbe = nullptr;
    TVubLeistung l;
};

TEST_F(Individual, IdentifiersResolveByPositionFirst)
{
    const QByteArray text = des(4)->GUID->GetGUIDString().toLatin1();
    // The identifier is a CRC over the text form of the GUID, not over its raw bytes, started with
    // all bits set and reinterpreted as a signed number. It may therefore be negative.
    EXPECT_EQ(des(4)->Id(), qint32(Crc32Buffer(text.constData(), quint32(text.size()), 0xFFFFFFFFu)));
    EXPECT_EQ(ResolveFieldDescription(2), des(2)) << "a small identifier is a position";
    EXPECT_EQ(ResolveFieldDescription(des(4)->Id()), des(4));
    // Five descriptions fill positions 0 to 4, so 5 is the first number that is no position. It is
    // then looked up as an identifier, and none of the descriptions has it.
    EXPECT_EQ(ResolveFieldDescription(5), nullptr);
    TVubIFDataField value;
    // Setting BeschreibungId alone does not set the pointer; ResolveBeschreibung has to run before
    // Beschreibung can be used.
    value.BeschreibungId = 2;
    value.ResolveBeschreibung();
    EXPECT_EQ(value.Beschreibung, des(2));
}

TEST_F(Individual, ValuesOfEveryType)
{
    TVubIFFieldDes d;
    // The value reads its type through the description, so changing d.Datentyp in the loop changes
    // how the same v parses and prints.
    TVubIFDataField v(&d);
    struct Case {
        quint8 type;
        const char* set;
        const char* text;
        qint32 integer;
    };
    d.GetWerteliste() = {QStringLiteral("klein"), QStringLiteral("groß")};
    // An integer field turns "7,5" into 0 instead of cutting it to 7. A double field accepts comma
    // and point but prints a comma. Its integer form rounds halves to the even number: 2.5 gives 2
    // and 3.5 gives 4. A value list stores the index of the text, so "groß" is 1, and an unknown
    // text becomes -1 with an empty display.
    for (const Case& c : {Case{iftString, "12", "12", 12}, Case{iftString, "x", "x", 0}, Case{iftInteger, "7", "7", 7},
                          Case{iftInteger, "7,5", "0", 0}, Case{iftDouble, "2,5", "2,5", 2},
                          Case{iftDouble, "3.5", "3,5", 4}, Case{iftDouble, "x", "0", 0},
                          Case{iftWerteliste, "groß", "groß", 1}, Case{iftWerteliste, "fehlt", "", -1}}) {
        d.Datentyp = c.type;
        v.SetAsText(QString::fromUtf8(c.set));
        EXPECT_EQ(v.AsText(), QString::fromUtf8(c.text)) << c.set;
        EXPECT_EQ(v.AsInteger(), c.integer) << c.set;
    }
    // A type number outside the known ones yields an empty text, so a record with such a type can
    // still be displayed.
    d.Datentyp = 9;
    EXPECT_EQ(v.AsText(), QString());
    EXPECT_EQ(IFTypeName(3), QStringLiteral("Werteliste"));
    EXPECT_EQ(IFTypeName(4), QString());

    d.Datentyp = iftString;
    v.SetAsText(QStringLiteral("a"));
    v.SetModified(false);
    // Setting the text it already has must leave the mark clear; only a real change counts as a
    // modification.
    v.SetAsText(QStringLiteral("a"));
    EXPECT_FALSE(v.IsModified());
    v.SetAsText(QStringLiteral("b"));
    EXPECT_TRUE(v.IsModified());
}

TEST_F(Individual, Records)
{
    TVubIFFieldDes* d = des(3);
    d->Datentyp = iftWerteliste;
    d->GetWerteliste() = {QStringLiteral("A"), QStringLiteral("B")};
    // For a value list the number is an index, so the default here is "B", which column 2 shows
    // after reading back.
    d->Standardwert->Integer = 1;
    d->Zusatztext = QStringLiteral("mm");
    d->Kennzahl = 9;
    auto back = As<TVubIFFieldDes>(ReadOne(Stored(*d)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GUID->GUID, d->GUID->GUID);
    EXPECT_EQ(back->Id(), d->Id());
    ASSERT_TRUE(back->Werteliste());
    EXPECT_EQ(*back->Werteliste(), d->GetWerteliste());
    EXPECT_EQ(back->GetText(2), QStringLiteral("B"));
    EXPECT_EQ(back->GetText(1), QStringLiteral("Werteliste"));
    EXPECT_EQ(back->Kennzahl, 9);
    EXPECT_EQ(Stored(*back), Resaved(*back));

    // The built-in description gets the same GUID as d but is not added to the pool, so the lookup
    // by GUID below still finds d.
    auto built = TVubIFFieldDes::CreateBuiltIn(d->GUID->GUID, QStringLiteral("Gewicht"), QStringLiteral("0 kg"));
    EXPECT_EQ(built->Optionen & 1, 1);
    EXPECT_EQ(built->GetText(2), QStringLiteral("0 kg"));
    EXPECT_EQ(TVubIFFieldDes::FindByGUID(Datenpool.FeldDefinitionen.get(), d->GUID->GUID), d);

    TVubIndividualFeld feld;
    // Only the pointer to the description is set, not BeschreibungId. The record read back
    // nevertheless carries d->Id(), so saving takes the identifier from the description.
    feld.Beschreibung = d;
    feld.Wert = std::make_unique<TVubIFDataField>(d);
    // Index 0 is "A" while the default of the description is "B". The text "A" after Bind
    // therefore proves that the field's own value was used.
    feld.Wert->Integer = 0;
    feld.Elemente->Add(element(QStringLiteral("rot"), QStringLiteral("x")));
    auto feldBack = As<TVubIndividualFeld>(ReadOne(Stored(feld)));
    ASSERT_TRUE(feldBack);
    EXPECT_EQ(feldBack->BeschreibungId, d->Id());
    EXPECT_EQ(feldBack->Beschreibung, nullptr) << "resolved by Bind";
    feldBack->Bind(&l);
    EXPECT_EQ(feldBack->Beschreibung, d);
    EXPECT_EQ(feldBack->GetWertText(), QStringLiteral("A"));
    EXPECT_EQ(feldBack->GetText(0), QStringLiteral("Feld3"));
    EXPECT_EQ(Stored(*feldBack), Resaved(*feldBack));
}

TEST_F(Individual, ValuesByCombination)
{
    TVubIndividualFeldListe liste(&l);
    auto* feld = new TVubIndividualFeld;
    // Identifier 0 is a position, so Bind connects this field with Feld0.
    feld->BeschreibungId = 0;
    feld->Elemente->Add(element(QStringLiteral("rot"), QStringLiteral("ROT-Wert")));
    feld->Elemente->Add(element(QStringLiteral("blau"), QStringLiteral("BLAU-Wert")));
    liste.Add(feld);
    des(0)->Standardwert->Text = QStringLiteral("Vorgabe");
    liste.Bind(&l);
    EXPECT_EQ(feld->Beschreibung, des(0));
    // The name is compared without regard to case: "FELD0" finds "Feld0".
    EXPECT_EQ(liste.FindByName(QStringLiteral("FELD0")), feld);
    EXPECT_EQ(liste.FindEntry(des(1)), nullptr);

    // Index 1 picks the element for "blau" although "rot" comes first in the list, so the
    // condition decides and not the order. Asking for 0 afterwards shows that no earlier result
    // sticks.
    EXPECT_EQ(feld->GetWertFuer(1)->AsText(), QStringLiteral("BLAU-Wert"));
    EXPECT_EQ(feld->GetWertFuer(0)->AsText(), QStringLiteral("ROT-Wert"));
    EXPECT_EQ(feld->GetWertFuer(2)->AsText(), QStringLiteral("Vorgabe")) << "no element fits: the default";
    EXPECT_EQ(feld->GetWertFuer(7)->AsText(), QStringLiteral("Vorgabe")) << "no such combination";
    // The order of precedence is: a fitting element, then the field's own value, then the default
    // of the description. Combination 2 has no element, so it now changes from "Vorgabe" to
    // "eigen", while combination 0 would still give "ROT-Wert".
    feld->Wert = std::make_unique<TVubIFDataField>(des(0));
    feld->Wert->Text = QStringLiteral("eigen");
    EXPECT_EQ(feld->GetWertFuer(2)->AsText(), QStringLiteral("eigen"));
    EXPECT_EQ(feld->GetWertFuer(-1)->AsText(), QStringLiteral("eigen")) << "-1 ignores the elements";

    // GetFieldText takes no index; it uses the current combination of the Leistung, here 1 for
    // "blau".
    l.SetVariantenindex(1);
    EXPECT_EQ(liste.GetFieldText(des(0)), QStringLiteral("BLAU-Wert"));
    des(1)->Standardwert->Text = QStringLiteral("zwei");
    EXPECT_EQ(liste.GetFieldText(des(1)), QStringLiteral("zwei")) << "no entry: the pool's default";
    TVubIFFieldDes fremd;
    EXPECT_EQ(liste.GetFieldText(&fremd), QString());
    // The result is the description's own default object and not a copy, so writing through it
    // would change the default itself.
    EXPECT_EQ(liste.FindValue(des(1), 0), des(1)->Standardwert.get());
    EXPECT_EQ(liste.FindValue(nullptr, 0), nullptr);
    EXPECT_EQ(liste.GetValueText(feld->Wert.get()), QStringLiteral("eigen"));

    std::unique_ptr<TVubIndividualFeldListe> copy(static_cast<TVubIndividualFeldListe*>(liste.Clone()));
    ASSERT_EQ(copy->Count(), 1);
    // The clone keeps the link to the same Leistung, which is why its elements can be evaluated
    // below without another Bind.
    EXPECT_EQ(copy->Leistung, &l);
    EXPECT_EQ(static_cast<TVubIndividualFeld*>(copy->Items(0))->GetWertFuer(0)->AsText(), QStringLiteral("ROT-Wert"));
}

TEST_F(Individual, MakerArticleColumnsComeFromTheFieldDescriptions)
{
    // Gives "rot", "blau" and "grün" the codes R, B and G. The record below carries "B" and so
    // belongs to combination 1.
    for (int i = 0; i < 3; ++i)
        VariantOf(farbe, i)->Code = QString(QLatin1Char("RBG"[i]));
    auto eigene = std::make_unique<TVubIndividualFeldListe>(&l);
    auto* feld = new TVubIndividualFeld;
    feld->BeschreibungId = 1;
    feld->Elemente->Add(element(QStringLiteral("rot"), QStringLiteral("ROT-Wert")));
    feld->Elemente->Add(element(QStringLiteral("blau"), QStringLiteral("BLAU-Wert")));
    eigene->Add(feld);
    l.IndividualFields = std::move(eigene);
    des(4)->Standardwert->Text = QStringLiteral("vier");

    auto* blau = new TVubHerstellerArtikelnummer;
    blau->Variantencode = QStringLiteral("B");
    auto* felder = new TVubIndividualFeldListe;
    auto* eigenes = new TVubIndividualFeld;
    eigenes->BeschreibungId = 0;
    eigenes->Wert = std::make_unique<TVubIFDataField>(des(0));
    eigenes->Wert->Text = QStringLiteral("Artikelwert");
    felder->Add(eigenes);
    blau->Individualfelder.reset(felder);
    l.GetHerstellerArtikelListe()->Add(blau);

    // What the loader does for every Leistung it read.
    l.BindIndividualFields();
    // One call on the Leistung reaches its own fields and the fields of each maker record: the
    // descriptions are resolved and the back pointers set. Before it, the record's field list,
    // created without a Leistung, knows neither.
    EXPECT_EQ(eigenes->Beschreibung, des(0));
    EXPECT_EQ(felder->Leistung, &l);
    EXPECT_EQ(blau->Leistung, &l);

    l.WorkingLists = l.VariantLists;
    // The choice is "rot" on purpose while the record is coded for "blau". Column 6 must show the
    // value for the record's code, not the one for the choice.
    l.SelectVariant(VariantOf(farbe, 0));
    // Columns from 5 on belong to the field descriptions, so column 5 + i shows description i.
    // Column 9 is Feld4, the last one, and 10 is already outside and gives an empty text.
    const struct {
        int column;
        const char* text;
    } cases[] = {
        {5, "Artikelwert"}, // the record's own value of the first description
        {6, "BLAU-Wert"},   // the Leistung's value for the record's code
        {7, ""},            // neither has a value, the default is empty
        {9, "vier"},        // the default of the last description
        {10, ""},           // beyond the descriptions
        {1000, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(blau->GetText(c.column), QString::fromUtf8(c.text)) << c.column;
    // Working out the value for another combination must not leave that combination selected.
    EXPECT_EQ(l.ChosenVariants, QList<TVubVariant*>{VariantOf(farbe, 0)}) << "the Leistung's choice stays";

    TVubHerstellerArtikelnummer allein;
    EXPECT_EQ(allein.GetText(6), QString()) << "no Leistung, no own field";
}

TEST_F(Individual, ValueListIndexOutside)
{
    TVubIFFieldDes d;
    d.Datentyp = iftWerteliste;
    d.GetWerteliste() = {QStringLiteral("A")};
    TVubIndividualFeld feld;
    feld.Beschreibung = &d;
    feld.Wert = std::make_unique<TVubIFDataField>(&d);
    // The list has a single entry, so -1 lies just before it and 1 just behind it. Both must give
    // an empty text and not read outside the list.
    for (qint32 index : {-1, 1}) {
        feld.Wert->Integer = index;
        EXPECT_EQ(feld.GetWertText(), QString());
        EXPECT_EQ(feld.Wert->AsText(), QString());
    }
}

TEST_F(Individual, OldValueRecords)
{
    // Version 0 of a list index stores no value; the next object still reads.
    QByteArray old = Bytes().classNum(TVubIFDataField::StaticClass).base({0, 2, 0}).i32(3).byte(iftWerteliste);
    TVubIFDataField next(des(0));
    next.Text = QStringLiteral("weiter");
    // The old record and a current one are read back to back. If the reader expected a value after
    // the type byte, it would take the first bytes of the second object and both would be lost.
    auto objects = ReadAll(old + Stored(next));
    ASSERT_EQ(objects.size(), 2u) << LastStreamError.toStdString();
    auto* value = dynamic_cast<TVubIFDataField*>(objects[0].get());
    ASSERT_TRUE(value);
    // Without a stored value the index stays 0. The identifier 3 was read and resolves as a
    // position to Feld3.
    EXPECT_EQ(value->Integer, 0);
    value->ResolveBeschreibung();
    EXPECT_EQ(value->Beschreibung, des(3));
    auto* second = dynamic_cast<TVubIFDataField*>(objects[1].get());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Text, QStringLiteral("weiter"));
}

} // namespace
