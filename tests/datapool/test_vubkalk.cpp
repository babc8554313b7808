// Calculation records and calculation links: old records, article
// references of every version, the take-off types inherited from the
// article's calculation, clones and the key of the saved article prices.
#include "DatapoolTestSupport.h"

#include "foundation/Crc32.h"

using namespace cadtest;
using namespace pooltest;

namespace {

class Kalk : public PoolFixture {};

// A calculation record of the given version with recognisable values.
Bytes KalkRecord(quint8 v)
{
    // Each block adds what its version brought, in stored order. The values differ within a block,
    // so swapped fields are noticed by the checks that follow.
    Bytes b;
    b.base({0, 2, v}).str(QStringLiteral("Biber")).i32(7);
    // The second double, 1.5, is KalkWert1. Of the two flags the first belongs to the cover
    // length, so MehrpreisDecklaenge is set from version 1 on.
    if (v >= 1)
        b.dbl(2.5).dbl(1.5).byte(1).byte(0);
    // The cover length comes before the cover width: (3, 2) is the length type and (4, 1) the
    // width type.
    if (v >= 2)
        b.typ(3, 2).typ(4, 1);
    if (v >= 3)
        b.typ(5, 0).byte(1);
    if (v >= 4)
        b.packed(QStringLiteral("https://example.org"));
    if (v >= 5)
        b.dbl(3).dbl(4).dbl(0.18).dbl(0.32);
    if (v >= 6)
        b.dbl(5).dbl(6);
    if (v >= 7)
        b.str(QStringLiteral("blatt.pdf"));
    return b;
}

TEST_F(Kalk, RecordsOfEveryVersionTakeTheOldDefaults)
{
    for (quint8 v = 0; v <= 7; ++v) {
        const QByteArray bytes = KalkRecord(v);
        TVubKalk k;
        ASSERT_EQ(LoadFrom(k, bytes), bytes.size()) << int(v);
        EXPECT_EQ(k.Name, QStringLiteral("Biber"));
        EXPECT_EQ(k.Verschnitt, 7);
        EXPECT_EQ(k.KalkWert1, v >= 1 ? 1.5 : 0.0) << int(v);
        EXPECT_EQ(k.MehrpreisDecklaenge, v >= 1) << int(v);
        // Before version 2 the record has no types, and the loader fills in roof areas with index
        // 1. The roof points start with index 0 instead and are stored only from version 3 on.
        const TMengenTyp deck = v >= 2 ? TMengenTyp{TMengenHauptTyp(3), 2} : TMengenTyp{htDachflaechen, 1};
        EXPECT_EQ(k.MengenTypDecklaenge, deck) << int(v);
        EXPECT_EQ(k.MengenTypDeckbreite, (v >= 2 ? TMengenTyp{TMengenHauptTyp(4), 1} : TMengenTyp{htDachflaechen, 1}));
        EXPECT_EQ(k.MengenTypDachpunkte, (v >= 3 ? TMengenTyp{TMengenHauptTyp(5), 0} : TMengenTyp{htDachflaechen, 0}));
        EXPECT_EQ(k.MehrpreisDachpunkte, v >= 3);
        EXPECT_EQ(k.Weblink.isEmpty(), v < 4);
        EXPECT_EQ(k.KalkWert3, v >= 5 ? 3.0 : 1.0);
        EXPECT_EQ(k.KalkWert4, v >= 5 ? 4.0 : -1.0) << int(v);
        EXPECT_EQ(k.Deckbreite, v >= 5 ? 0.18 : -1.0);
        EXPECT_EQ(k.KalkWert5, v >= 6 ? 5.0 : -1.0);
        EXPECT_EQ(k.PdfLink, v >= 7 ? QStringLiteral("blatt.pdf") : QString());
        // Filling in defaults for an old record must not count as a change by the user.
        EXPECT_FALSE(k.IsModified());
    }
    // A new record differs from an old one in KalkWert4 only.
    TVubKalk neu;
    EXPECT_EQ(neu.KalkWert4, 0.0);
    EXPECT_EQ(neu.KalkWert3, 1.0);
    EXPECT_EQ(neu.Deckbreite, -1.0);
    EXPECT_EQ(neu.MengenTypDecklaenge, (TMengenTyp{htDachflaechen, 1}));
}

TEST_F(Kalk, NewestRecordReadsBackByteForByte)
{
    const QByteArray bytes = KalkRecord(7);
    TVubKalk k;
    LoadFrom(k, bytes);
    // The byte comparison covers the fields the version test does not look at, such as the last
    // double of the version 5 block.
    EXPECT_EQ(Saved(k), bytes);
    std::unique_ptr<TVubKalk> copy(static_cast<TVubKalk*>(k.Clone()));
    // A loaded record is unmodified, so the copy is put into the same state before its bytes are
    // compared.
    copy->SetModified(false);
    EXPECT_EQ(Saved(*copy), bytes);
}

TEST_F(Kalk, CoverTypeSettersReplaceMainKindZero)
{
    TVubKalk k;
    k.SetModified(false);
    // A main kind of htOhne replaces the whole type, including the index: {htOhne, 3} becomes
    // {htDachflaechen, 1}. The new record already holds that value, so nothing counts as modified.
    k.SetMengenTypDecklaenge({htOhne, 3});
    EXPECT_EQ(k.MengenTypDecklaenge, (TMengenTyp{htDachflaechen, 1}));
    EXPECT_FALSE(k.IsModified());
    k.SetMengenTypDeckbreite({htOhne, 0});
    EXPECT_EQ(k.MengenTypDeckbreite, (TMengenTyp{htDachflaechen, 1}));
    // The roof points accept htOhne unchanged, unlike the two cover types. This is a real change
    // and sets the mark.
    k.SetMengenTypDachpunkte({htOhne, 3});
    EXPECT_EQ(k.MengenTypDachpunkte, (TMengenTyp{htOhne, 3}));
    EXPECT_TRUE(k.IsModified());
}

// --- calculation links -------------------------------------------------------------

class KalkLinks : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        for (const char* name : {"Latte", "Nagel", "Ziegel"}) {
            auto* a = new TVubLeistung;
            a->Name = QString::fromLatin1(name);
            // The vector owns the articles, while the pool's index holds plain pointers to them.
            // Positions in both are the same: 0 "Latte", 1 "Nagel", 2 "Ziegel".
            artikel.emplace_back(a);
            Datenpool.ArtikelIndex.append(a);
        }
        // Only "Ziegel" gets values in its calculation. Each type has its own pair of numbers, so
        // a test can tell from the result which slot was inherited: width (5, 2), length (6, 3),
        // roof points (7, 4).
        TVubKalk* kalk = artikel[2]->GetKalk();
        kalk->MehrpreisDeckbreite = true;
        kalk->MehrpreisDecklaenge = false;
        kalk->MehrpreisDachpunkte = true;
        kalk->MengenTypDeckbreite = {TMengenHauptTyp(5), 2};
        kalk->MengenTypDecklaenge = {TMengenHauptTyp(6), 3};
        kalk->MengenTypDachpunkte = {TMengenHauptTyp(7), 4};
    }
    std::vector<std::unique_ptr<TVubLeistung>> artikel;
};

Bytes LinkRecord(quint8 v, qint32 ref, quint8 haupt = 40)
{
    // Builds a link record whose reference is a plain number; what the number means depends on the
    // version. The parameter haupt goes into all three type slots, which lets a test choose a main
    // kind that has a special meaning on reading.
    Bytes b;
    // The first double is Faktor. The text ends with a line break, yet loading must give two lines
    // and no empty third one.
    b.base({0, 2, v}).dbl(2.0).byte(1).packed(QStringLiteral("Zeile 1\r\nZeile 2\r\n")).i32(ref).dbl(0.5);
    if (v >= 2)
        b.byte(1).byte(0).byte(1).typ(haupt, 0).typ(haupt, 0).typ(haupt, 0);
    // Versions 3 to 5 store this flag in one byte, version 6 and later in four. The wider form is
    // tested first, since both conditions hold from version 6 on.
    if (v >= 6)
        b.i32(1);
    else if (v >= 3)
        b.byte(1);
    if (v >= 4)
        b.byte(1).packed(QStringLiteral("Zweite\r\n"));
    if (v >= 5)
        b.guid(TGUID(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11));
    return b;
}

TEST_F(KalkLinks, ArticleReferencesOfEveryVersion)
{
    // The two keys of the same article differ, so a loader that uses the wrong one for a version
    // finds nothing.
    const qint32 byName = qint32(StringCRC32(QStringLiteral("Nagel")));
    const qint32 byGuid = qint32(StringCRC32(artikel[1]->GetGUIDString()));
    const struct {
        quint8 version;
        // In version 0 the reference is a position in the article index, so 3 is just past the
        // three articles. Versions 1 and 6 carry the checksum of the name, version 7 that of the
        // GUID text. Minus one means no article.
        qint32 ref;
        int expected; // index into the articles, -1 none
    } faelle[] = {
        {0, 1, 1}, {0, 3, -1}, {0, -1, -1}, {1, byName, 1}, {6, byName, 1}, {6, byGuid, -1},
        {7, byGuid, 1}, {7, byName, -1}, {7, -1, -1},
    };
    for (const auto& f : faelle) {
        const QByteArray bytes = LinkRecord(f.version, f.ref);
        TVubKalkLink link;
        ASSERT_EQ(LoadFrom(link, bytes), bytes.size()) << int(f.version);
        EXPECT_EQ(link.Artikel, f.expected < 0 ? nullptr : artikel[size_t(f.expected)].get()) << int(f.version) << " " << f.ref;
        EXPECT_EQ(link.Faktor, 2.0);
        ASSERT_TRUE(link.Text);
        EXPECT_EQ(*link.Text, (QStringList{QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")}));
        EXPECT_EQ(link.MengeAusVerlegeraster(), f.version >= 3);
        EXPECT_EQ(link.Text2 != nullptr, f.version >= 4);
        // Before version 5 the record has no GUID, so the link must not show the one used by
        // LinkRecord.
        EXPECT_EQ(link.GUID == TGUID(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11), f.version >= 5);
        if (f.version < 2) {
            EXPECT_EQ(link.MengenTypDecklaenge, (TMengenTyp{htEnde, 0}));
        }
    }
}

TEST_F(KalkLinks, LinkWithoutArticleWritesMinusOne)
{
    TVubKalkLink link;
    // Column 0 shows a placeholder for a link without an article, while the next column stays
    // empty.
    EXPECT_EQ(link.GetText(0), QStringLiteral("<kein Artikel>"));
    EXPECT_EQ(link.GetText(1), QString());
    const QByteArray bytes = Saved(link);
    // Header, child count, flags, Faktor, no text, then the reference.
    const qsizetype at = Header({0, 2, 7}).size() + 4 + 4 + 8 + 1;
    EXPECT_EQ(bytes.mid(at, 4), Int32(-1));
    TVubKalkLink again;
    EXPECT_EQ(LoadFrom(again, bytes), bytes.size());
    EXPECT_EQ(again.Artikel, nullptr);
    // The GUID survives saving and loading, in contrast to Clone, which assigns a new one.
    EXPECT_EQ(again.GUID, link.GUID);

    link.SetArtikel(artikel[0].get());
    EXPECT_EQ(link.GetText(-1), QStringLiteral("Latte"));
    TVubKalkLink linked;
    // The saved reference is resolved through the pool's article index, so the result is the very
    // same object. An article missing from the index could not be found again.
    LoadFrom(linked, Saved(link));
    EXPECT_EQ(linked.Artikel, artikel[0].get());
}

TEST_F(KalkLinks, StoredMainKind15FollowsTheArticle)
{
    // Main kind 15 is stored in all three slots. On reading it becomes htEnde, the mark for a type
    // that is taken from the article's calculation.
    const QByteArray bytes = LinkRecord(7, qint32(StringCRC32(artikel[2]->GetGUIDString())), 15);
    TVubKalkLink link;
    LoadFrom(link, bytes);
    EXPECT_EQ(link.MengenTypDecklaenge.HauptTyp, htEnde);
    // Slot 1 is the cover width, 2 the cover length and 3 the roof points. The link holds htEnde
    // in each, so the pairs set for "Ziegel" come back.
    EXPECT_EQ(link.GetMengenTyp(1), (TMengenTyp{TMengenHauptTyp(5), 2}));
    EXPECT_EQ(link.GetMengenTyp(2), (TMengenTyp{TMengenHauptTyp(6), 3}));
    // The flags follow the article, not the stored ones (1, 0, 1 with cover length 0).
    EXPECT_TRUE(link.GetMehrpreis(1));
    EXPECT_FALSE(link.GetMehrpreis(2));
    // Slots outside 1 to 3 do not fail: slot 4 gives false here, and slot 0 gives a default type.
    EXPECT_FALSE(link.GetMehrpreis(4));
    EXPECT_EQ(link.GetMengenTyp(0), TMengenTyp{});
}

TEST_F(KalkLinks, FlagsFollowTheCoverLengthSlotTypesTheirOwn)
{
    TVubKalkLink link;
    link.SetArtikel(artikel[2].get());
    // The width has its own type, but its flag is still taken from the article. The cover length
    // slot alone decides where all flags come from, while each type slot decides for itself.
    link.MengenTypDeckbreite = {TMengenHauptTyp(9), 1};
    link.MehrpreisDeckbreite = false;
    EXPECT_TRUE(link.GetMehrpreis(1)) << "cover length slot holds htEnde";
    EXPECT_EQ(link.GetMengenTyp(1), (TMengenTyp{TMengenHauptTyp(9), 1}));
    EXPECT_EQ(link.GetMengenTyp(3), (TMengenTyp{TMengenHauptTyp(7), 4}));

    // With a cover length type of its own the link uses its own flags. The width flag was set to
    // false above, so slot 1 changes from true to false.
    link.MengenTypDecklaenge = {TMengenHauptTyp(2), 0};
    EXPECT_FALSE(link.GetMehrpreis(1));
    EXPECT_EQ(link.GetMengenTyp(2), (TMengenTyp{TMengenHauptTyp(2), 0}));

    // Without an article htEnde stays.
    TVubKalkLink alone;
    EXPECT_EQ(alone.GetMengenTyp(3), (TMengenTyp{htEnde, 0}));
}

TEST_F(KalkLinks, CloneOwnsInheritedValuesAndHasANewGuid)
{
    TVubKalkLink link;
    link.SetArtikel(artikel[2].get());
    link.SetFaktor(3.0);
    link.GetTextList() << QStringLiteral("a");
    link.SetMengeAusVerlegeraster(true);
    std::unique_ptr<TVubKalkLink> copy(static_cast<TVubKalkLink*>(link.Clone()));
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->GUID, link.GUID);
    EXPECT_EQ(copy->Faktor, 3.0);
    EXPECT_EQ(*copy->Text, QStringList{QStringLiteral("a")});
    EXPECT_TRUE(copy->MengeAusVerlegeraster());
    // Taking the article away from the copy shows that the inherited values were written into it.
    // The original still reads them from "Ziegel", and both must agree in all three slots.
    copy->SetArtikel(nullptr);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(copy->GetMehrpreis(i), link.GetMehrpreis(i)) << i;
        EXPECT_EQ(copy->GetMengenTyp(i), link.GetMengenTyp(i)) << i;
    }
    EXPECT_EQ(copy->MengenTypDeckbreite, (TMengenTyp{TMengenHauptTyp(5), 2}));
}

TEST_F(KalkLinks, ExecutionsFollowTheArticleCalculationToo)
{
    // An execution follows the same rule as a link: with its slots untouched it reports the flag
    // of slot 3 and the type of slot 2 from the article.
    TVubAusfuehrung a;
    a.SetArtikel(artikel[2].get());
    EXPECT_TRUE(a.GetMehrpreis(3));
    EXPECT_EQ(a.GetMengenTyp(2), (TMengenTyp{TMengenHauptTyp(6), 3}));
}

// The CRC register over bytes, bit by bit.
qint32 BitwiseCrc(const QByteArray& bytes)
{
    // Computes the checksum independently of the library routine, so the key test does not check
    // that routine against itself. The register starts with all bits set and is returned without a
    // final inversion.
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // The cast matters for bytes above 0x7F, as in "ü": a signed char would be sign-extended
        // and would flip the upper 24 bits of the register too.
        crc ^= quint8(c);
        // Eight steps per byte, lowest bit first. The constant is mixed in only if the bit shifted
        // out was 1.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ ((crc & 1u) ? 0xEDB88320u : 0u);
    }
    return qint32(crc);
}

TEST_F(KalkLinks, ArticleKeyOfTheChoice)
{
    TVubLeistung& a = *artikel[0];
    std::unique_ptr<TVubVariantList> farbe(MakeList(QStringLiteral("Farbe"), {"Rot", "Grün"}));
    std::unique_ptr<TVubVariantList> form(MakeList(QStringLiteral("Form"), {"Eck", "Rund"}));
    form->SetFlag(TVubVariantListFlag::Coded, false);
    a.VariantLists = {farbe.get(), form.get()};
    a.WorkingLists = a.VariantLists;
    TVubKalkLink link;
    link.SetArtikel(&a);
    // 0 means there is no key. It is returned until a variant is chosen in both lists, even though
    // the second list is not coded, and also for a link without an article.
    EXPECT_EQ(link.GetArtikelKey(), 0);
    a.SelectVariant(VariantOf(farbe.get(), 1));
    EXPECT_EQ(link.GetArtikelKey(), 0) << "one of two lists chosen";
    a.SelectVariant(VariantOf(form.get(), 0));

    Datenpool.Basisverzeichnis = QStringLiteral("/daten/");
    // The base directory is removed from the front of the file path without regard to case, so
    // "/DATEN/" matches "/daten/". The rest of the path keeps its own spelling.
    Datenpool.GeladeneDatei = QStringLiteral("/DATEN/Tegmora/Schichten/Dach/a.pl2");
    // The key text is the relative path, the article's GUID and the names of the variants chosen
    // in coded lists. "Eck" is chosen as well but its list is not coded, so only "Grün" appears.
    // Changing this order or the encoding would change the keys under which prices are saved.
    const QString text = QStringLiteral("Tegmora/Schichten/Dach/a.pl2") + a.GetGUIDString() + QStringLiteral("Grün");
    EXPECT_EQ(link.GetArtikelKey(), BitwiseCrc(text.toUtf8()));
    TVubKalkLink none;
    EXPECT_EQ(none.GetArtikelKey(), 0);
}

} // namespace
