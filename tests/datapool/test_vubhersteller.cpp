// Maker article numbers: records of every version, the weight bit, clones,
// column texts, the record of the chosen coded variants; unit conversions.
#include "DatapoolTestSupport.h"

using namespace cadtest;
using namespace pooltest;

namespace {

// Adds nothing to PoolFixture; the separate name only groups the tests below.
class Hersteller : public PoolFixture {};

// Builds a list with one unit conversion and returns its stored bytes. HerstellerRecord embeds
// them twice: as the extra data from version 1 and as the field list in version 7.
QByteArray StoredZusatz()
{
    TVubBase list;
    auto* u = new TVubUmrechnung;
    u->Text1 = QStringLiteral("Stk");
    u->Faktor = 12.5;
    u->Text2 = QStringLiteral("m²");
    list.Add(u);
    return Stored(list);
}

// A record of the given version: weight bit set, options with a high bit
// beyond the byte for version 6 and later.
Bytes HerstellerRecord(quint8 v)
{
    // The blocks are cumulative and their order is the order in the record, so a new version may
    // only append. Version 5 is the exception, because version 6 stores the options in a wider
    // form.
    Bytes b;
    // The third number of the header is the record version. The line breaks inside both strings
    // are deliberate: loading has to drop them, so "R\r\nE" arrives as "RE" and "4711\n" as
    // "4711".
    b.base({0, 2, v}).str(QStringLiteral("R\r\nE")).str(QStringLiteral("4711\n"));
    if (v >= 1)
        b.raw(StoredZusatz());
    // The leading byte 1 announces that an object follows. The temporary GUID object lives until
    // the end of the full statement, so Stored can still read it.
    if (v >= 2)
        b.byte(1).raw(Stored(*std::make_unique<TVubGUID>()));
    if (v >= 3)
        b.str(QStringLiteral("40\r12345"));
    if (v >= 4)
        b.dbl(12.0);
    if (v == 5)
        b.byte(1).dbl(2.5);
    // 0x101 is the weight bit plus bit 8. The loader keeps the low byte, so Optionen ends up as 1,
    // the same as for version 5. The weight follows because its bit is set.
    if (v >= 6)
        b.i32(0x101).dbl(2.5);
    if (v >= 7)
        b.byte(1).raw(StoredZusatz());
    return b;
}

TEST_F(Hersteller, RecordsOfEveryVersion)
{
    for (quint8 v = 0; v <= 7; ++v) {
        const QByteArray bytes = HerstellerRecord(v);
        TVubHerstellerArtikelnummer h;
        // The number of bytes read must equal the record length. A field read too long or too
        // short for one version shows up here, before the value checks run on shifted data.
        ASSERT_EQ(LoadFrom(h, bytes), bytes.size()) << int(v);
        EXPECT_EQ(h.Variantencode, QStringLiteral("RE"));
        EXPECT_EQ(h.Artikelnummer, QStringLiteral("4711"));
        ASSERT_TRUE(h.Zusatzdaten);
        // The list exists for version 0 too, where the record holds none; it is just empty.
        // Zusatzobjekt and Individualfelder, in contrast, stay null until their version.
        EXPECT_EQ(h.Zusatzdaten->Count(), v >= 1 ? 1 : 0) << int(v);
        EXPECT_EQ(h.Zusatzobjekt != nullptr, v >= 2);
        EXPECT_EQ(h.EAN, v >= 3 ? QStringLiteral("4012345") : QString());
        EXPECT_EQ(h.Preis, v >= 4 ? 12.0 : 0.0);
        EXPECT_EQ(h.Optionen, v >= 5 ? 1 : 0) << "only the low byte is kept";
        EXPECT_EQ(h.Gewicht, v >= 5 ? 2.5 : 0.0);
        EXPECT_EQ(h.Individualfelder != nullptr, v >= 7);
        EXPECT_FALSE(h.IsModified());
    }
}

TEST_F(Hersteller, SaveWritesTheCurrentVersionAndReadsBack)
{
    TVubHerstellerArtikelnummer h;
    h.Variantencode = QStringLiteral("RG");
    h.Artikelnummer = QStringLiteral("A-1");
    h.EAN = QStringLiteral("400");
    h.Preis = 3.25;
    h.Zusatzdaten->Add(new TVubUmrechnung);
    h.SetGewicht(1.5);
    h.ResetModifiedAll();
    h.Zusatzdaten->ResetModifiedAll();
    const QByteArray first = Saved(h);
    TVubHerstellerArtikelnummer back;
    ASSERT_EQ(LoadFrom(back, first), first.size());
    EXPECT_EQ(back.Variantencode, h.Variantencode);
    EXPECT_EQ(back.Gewicht, 1.5);
    EXPECT_EQ(back.Zusatzdaten->Count(), 1);
    // Saving the loaded record again must give identical bytes, which also covers the price, the
    // article number and the EAN that are not compared one by one.
    EXPECT_EQ(Saved(back), first);

    // No weight: the bit is cleared and the weight is not written.
    back.SetGewicht(0);
    // SetGewicht keeps the option bit and the value in step: 1.5 set the bit, 0 clears it. The
    // record then shrinks by exactly the 8 bytes of one double, while the options themselves are
    // still written.
    EXPECT_FALSE(back.GetOption(TVubHerstellerOption::HatGewicht));
    EXPECT_EQ(Saved(back).size(), first.size() - 8);
    // An empty field list is not written.
    back.GetIndividualfelder();
    // Asking for the field list creates an empty one in back. After the round trip the pointer is
    // null again, so an empty list and a missing list cannot be told apart once saved.
    TVubHerstellerArtikelnummer again;
    const QByteArray second = Saved(back);
    ASSERT_EQ(LoadFrom(again, second), second.size());
    EXPECT_FALSE(again.Individualfelder);
}

TEST_F(Hersteller, CloneCopiesValuesButNotTheExtraObject)
{
    TVubHerstellerArtikelnummer h;
    h.Artikelnummer = QStringLiteral("A-2");
    h.Zusatzdaten->Add(new TVubUmrechnung);
    h.Zusatzobjekt = std::make_unique<TVubBase>();
    h.SetGewicht(2.5);
    // Clone returns a pointer to the base type, hence the cast; the caller owns the copy.
    std::unique_ptr<TVubHerstellerArtikelnummer> copy(static_cast<TVubHerstellerArtikelnummer*>(h.Clone()));
    EXPECT_EQ(copy->Artikelnummer, QStringLiteral("A-2"));
    EXPECT_TRUE(copy->GetOption(TVubHerstellerOption::HatGewicht));
    EXPECT_EQ(copy->Gewicht, 2.5);
    ASSERT_EQ(copy->Zusatzdaten->Count(), 1);
    // Different addresses prove that the list items are cloned as well. Sharing them would let a
    // change in one record reach the other.
    EXPECT_NE(copy->Zusatzdaten->Items(0), h.Zusatzdaten->Items(0));
    EXPECT_FALSE(copy->Zusatzobjekt);
}

TEST_F(Hersteller, ColumnTexts)
{
    TVubHerstellerArtikelnummer h;
    h.Variantencode = QStringLiteral("C");
    h.Artikelnummer = QStringLiteral("N");
    h.EAN = QStringLiteral("E");
    h.Preis = 12;
    h.SetGewicht(2.5);
    const struct {
        int column;
        // Column -1 gives the same text as column 0. Numbers use a decimal comma with fixed
        // places: two for the price, so 12 becomes "12,00", and three for the weight, so 2.5
        // becomes "2,500".
        const char* text;
    } cases[] = {{-1, "C"}, {0, "C"}, {1, "N"}, {2, "E"}, {3, "12,00"}, {4, "2,500"}};
    for (const auto& c : cases)
        EXPECT_EQ(h.GetText(c.column), QString::fromUtf8(c.text)) << c.column;
}

TEST_F(Hersteller, TheRecordOfTheChosenCodedVariants)
{
    Datenpool.GlobaleVariantenlisten = std::make_unique<TVubGroup>();
    TVubVariantList* farbe = MakeList(QStringLiteral("Farbe"), {"Rot", "Grün"});
    TVubVariantList* form = MakeList(QStringLiteral("Form"), {"Eck", "Rund"});
    // The second list takes part in the choice but not in the coded key. Its variant still gets
    // the code "X" below, so a key that wrongly included it would read "GX" instead of "G".
    form->SetFlag(TVubVariantListFlag::Coded, false);
    Datenpool.GlobaleVariantenlisten->Add(farbe);
    Datenpool.GlobaleVariantenlisten->Add(form);
    VariantOf(farbe, 0)->Code = QStringLiteral("R");
    VariantOf(farbe, 1)->Code = QStringLiteral("G");
    VariantOf(form, 1)->Code = QStringLiteral("X");

    TVubLeistung l;
    l.VariantLists = {farbe, form};
    l.WorkingLists = l.VariantLists;
    // "-1" means the choice is not complete. An empty string means it is complete but no record
    // fits. Callers have to tell the two results apart.
    EXPECT_EQ(l.GetHerstellerArtikelnummer(), QStringLiteral("-1")) << "nothing chosen";
    l.SelectVariant(VariantOf(farbe, 1));
    EXPECT_EQ(l.GetHerstellerArtikelnummer(), QStringLiteral("-1")) << "one list open";
    l.SelectVariant(VariantOf(form, 1));
    EXPECT_EQ(l.GetHerstellerArtikelnummer(), QString()) << "no maker list";

    // The record for "R" is added first as a decoy: the lookup must go by the code and not take
    // the first entry.
    auto* rot = new TVubHerstellerArtikelnummer;
    rot->Variantencode = QStringLiteral("R");
    rot->Artikelnummer = QStringLiteral("100");
    auto* gruen = new TVubHerstellerArtikelnummer;
    gruen->Variantencode = QStringLiteral("G");
    gruen->Artikelnummer = QStringLiteral("200");
    gruen->SetGewicht(3.5);
    l.GetHerstellerArtikelListe()->Add(rot);
    l.GetHerstellerArtikelListe()->Add(gruen);
    // The chosen variants are "Grün" with code "G" and "Rund" with code "X". Only the coded list
    // counts, so the key is "G" and the second record matches.
    EXPECT_EQ(l.FindHerstellerArtikel(), gruen) << "the uncoded list adds nothing";
    EXPECT_EQ(l.GetHerstellerArtikelnummer(), QStringLiteral("200"));
    EXPECT_EQ(l.GetArtikelGewicht(), 3.5);

    // The key is still "G", and now neither "R" nor "GX" equals it. A partial match is not enough,
    // and without a record the weight falls back to 0.
    gruen->Variantencode = QStringLiteral("GX");
    EXPECT_EQ(l.GetHerstellerArtikelnummer(), QString()) << "no record matches";
    EXPECT_EQ(l.GetArtikelGewicht(), 0.0);
}

TEST_F(Hersteller, UnitConversion)
{
    TVubUmrechnung u;
    EXPECT_EQ(u.Faktor, 1.0);
    u.SetText1(QStringLiteral("Rolle"));
    u.SetFaktor(7.5);
    u.SetText2(QStringLiteral("m²"));
    EXPECT_TRUE(u.IsModified());
    const QByteArray bytes = Saved(u);
    // Saving clears the modified mark, so the check that the setters set it has to come before the
    // save.
    EXPECT_FALSE(u.IsModified());
    TVubUmrechnung back;
    ASSERT_EQ(LoadFrom(back, bytes), bytes.size());
    EXPECT_EQ(back.Text1, QStringLiteral("Rolle"));
    EXPECT_EQ(back.Faktor, 7.5);
    EXPECT_EQ(back.Text2, QStringLiteral("m²"));
    std::unique_ptr<TVubUmrechnung> copy(static_cast<TVubUmrechnung*>(back.Clone()));
    EXPECT_EQ(copy->Faktor, 7.5);
    EXPECT_EQ(copy->Text2, back.Text2);
}

} // namespace
