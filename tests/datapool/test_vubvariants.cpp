// Variant lists, variants, executions and Leistung variants: defaults, the
// records of every version, the optional value, the take-off types of old
// executions, the link written only when resolved, names and XML.
#include "DatapoolTestSupport.h"

#include "foundation/Crc32.h"

#include <sstream>

using namespace cadtest;
using namespace pooltest;
using testsupport::Hex;
using testsupport::ToHex;

namespace {

// Fixed GUIDs make stored bytes and XML comparable, which new random ones would not. Later tests
// also use them as the GUID of an article that is not in the pool.
const TGUID kListGuid = TextToGUID(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
const TGUID kVarGuid = TextToGUID(QStringLiteral("{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}"));

class Variants : public PoolFixture {};

// Prints the node with its children on one line, so that the expected text needs no layout.
QString XmlOf(pugi::xml_node node)
{
    std::ostringstream out;
    node.print(out, "", pugi::format_raw);
    return QString::fromStdString(out.str());
}

// --- variant lists ------------------------------------------------------------------

Bytes ListRecord(quint8 v, quint8 flags)
{
    Bytes b;
    // The three numbers are the versions of the class levels, base class first. Just the last one,
    // that of the list itself, varies.
    b.base({0, 2, v}).str(QStringLiteral("Farbe"));
    // Version 0 has a number and ten more bytes where later versions store the default code as
    // text. The reader must pass over exactly these bytes to stay in step.
    if (v >= 1)
        b.str(QStringLiteral("000"));
    else
        b.i32(2).hex("01 02 03 04 05 06 07 08 09 0A");
    if (v >= 2)
        b.guid(kListGuid);
    // The flags are missing below version 3, take one byte in versions 3 and 4 and four bytes from
    // version 5 on.
    if (v >= 5)
        b.i32(flags);
    else if (v >= 3)
        b.byte(flags);
    return b;
}

TEST_F(Variants, ListRecordsOfEveryVersion)
{
    const quint8 coded = 1u << int(TVubVariantListFlag::Coded);
    const quint8 locked = 1u << int(TVubVariantListFlag::Locked);
    // Up to version 3 a list counts as coded whatever the record says, so a stored Locked comes
    // back as Locked plus Coded. From version 4 on the stored flags are taken as they are.
    const struct {
        quint8 version;
        quint8 stored;
        const char* code;
        bool guid;
        quint8 flags;
    } faelle[] = {
        {0, 0, "00", false, coded},
        {1, 0, "000", false, coded},
        {2, 0, "000", true, coded},
        {3, 0, "000", true, coded},
        {3, locked, "000", true, quint8(locked | coded)},
        {4, 0, "000", true, 0},
        {5, locked, "000", true, locked},
        {6, 0x05, "000", true, 0x05},
    };
    for (const auto& f : faelle) {
        const QByteArray bytes = ListRecord(f.version, f.stored);
        TVubVariantList list;
        // The number of bytes read must equal the length of the record. Reading too few or too
        // many would shift the objects that follow in a real stream.
        EXPECT_EQ(LoadFrom(list, bytes), bytes.size()) << int(f.version);
        EXPECT_EQ(list.Name, QStringLiteral("Farbe"));
        EXPECT_EQ(list.DefaultCode, QString::fromLatin1(f.code)) << int(f.version);
        EXPECT_EQ(list.ListFlags, f.flags) << int(f.version);
        EXPECT_EQ(list.GUID == kListGuid, f.guid) << int(f.version);
        // Records of versions 0 and 1 carry no GUID, yet the list must have one after loading.
        EXPECT_FALSE(IsNullGUID(list.GUID));
        // Loading does not count as a change by the user.
        EXPECT_FALSE(list.IsModified());
    }
}

TEST_F(Variants, OldSingleVersionByteBelongsToTheListLevel)
{
    // Before the header held one byte per level, one byte gave the version
    // of the object's own class; the base record was then of version 0.
    const QByteArray bytes = Bytes()
                                 .byte(3)
                                 .i32(0)
                                 .byte(1)
                                 .str(QStringLiteral("Farbe"))
                                 .str(QStringLiteral("0"))
                                 .guid(kListGuid)
                                 .byte(0);
    TVubVariantList list;
    EXPECT_EQ(LoadFrom(list, bytes), bytes.size());
    // The single byte 3 is the version of the last level; the levels before it are filled with 0.
    EXPECT_EQ(list.ClassVersions, (TClassVersionBytes{0, 0, 3}));
    EXPECT_TRUE(list.GetFlag(vbfStandard));
    // The stored flag byte is 0, but this is a version 3 record, so Coded is added as in the table
    // above.
    EXPECT_EQ(list.ListFlags, 1u << int(TVubVariantListFlag::Coded));
    EXPECT_EQ(list.GUID, kListGuid);
}

TEST_F(Variants, ListDefaultsAndNewestRecord)
{
    TVubVariantList list;
    EXPECT_EQ(list.Name, QStringLiteral("Eigenschaftenliste"));
    EXPECT_EQ(list.DefaultCode, QStringLiteral("00"));
    EXPECT_TRUE(list.GetFlag(TVubVariantListFlag::Coded));
    EXPECT_FALSE(list.GetFlag(TVubVariantListFlag::Preset));
    // The derived list brings its own default name.
    EXPECT_EQ(TVubAusfuehrungsliste().Name, QStringLiteral("Ausführungsliste"));

    list.Name = QStringLiteral("Colour");
    list.UntranslatedName = QStringLiteral("Farbe");
    list.DefaultCode = QStringLiteral("000");
    list.GUID = kListGuid;
    // Coded is already on by default, so both flags together give the 06 in the expected bytes
    // below.
    list.SetFlag(TVubVariantListFlag::Preset, true);
    list.PresetVariantGUID = kVarGuid;
    list.Add(new TVubVariant);
    list.SetModified(false);
    const QByteArray bytes = Saved(list);
    // The list level is written in version 6.
    EXPECT_TRUE(bytes.startsWith(Header({0, 2, 6})));
    // The stored name is the untranslated one; the flags are four bytes.
    EXPECT_TRUE(bytes.endsWith(
        Bytes().str(QStringLiteral("Farbe")).str(QStringLiteral("000")).guid(kListGuid).hex("06 00 00 00").data()));
    TVubVariantList back;
    EXPECT_EQ(LoadFrom(back, bytes), bytes.size());
    EXPECT_EQ(back.Name, QStringLiteral("Farbe"));
    EXPECT_TRUE(back.UntranslatedName.isEmpty());
    // The flag Preset survives the round trip, but the GUID of the preset variant is not part of
    // this record.
    EXPECT_TRUE(IsNullGUID(back.PresetVariantGUID));
    EXPECT_EQ(back.Count(), 1);
    EXPECT_EQ(back.ListFlags, list.ListFlags);
}

TEST_F(Variants, ListSettersAndLookups)
{
    std::unique_ptr<TVubVariantList> list(MakeList(QStringLiteral("Farbe"), {"Rot", "Blau"}));
    // Clears the mark on the list and its variants, so that the checks below see just what the
    // setters do.
    list->SetModifiedAll(false);
    QStringList seen;
    list->OnNameChange = [&](TVubVariantList*, const QString& alt, const QString& neu) { seen << alt << neu; };
    // Setting the same name is no change: the list stays unmodified and the callback is not
    // called. That is why seen holds a single pair later on.
    list->SetName(QStringLiteral("Farbe"));
    EXPECT_FALSE(list->IsModified());
    list->SetName(QStringLiteral("Ton"));
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Farbe"), QStringLiteral("Ton")}));
    EXPECT_TRUE(list->IsModified());
    list->SetModified(false);
    // Coded is already set, so this must not mark the list as modified.
    list->SetFlag(TVubVariantListFlag::Coded, true);
    EXPECT_FALSE(list->IsModified());
    // The base flags stay reachable beside the list's own.
    list->SetFlag(vbfShared, true);
    EXPECT_TRUE(list->GetFlag(vbfShared));
    EXPECT_TRUE(list->GetFlag(TVubVariantListFlag::Coded));

    TVubVariant* blau = VariantOf(list.get(), 1);
    EXPECT_EQ(list->FindVariantByGUID(blau->GUID), blau);
    EXPECT_EQ(list->FindVariantByGUID(kVarGuid), nullptr);

    std::unique_ptr<TVubBase> copy(list->Clone());
    auto* c = dynamic_cast<TVubVariantList*>(copy.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Name, QStringLiteral("Ton"));
    EXPECT_EQ(c->Count(), 2);
    // The copy needs a GUID of its own, or a search by GUID could not tell the two lists apart.
    EXPECT_NE(c->GUID, list->GUID);
    EXPECT_EQ(VariantOf(c, 1)->Name, QStringLiteral("Blau"));
    // A whole list: a coded one stays coded, and its variants are its own.
    EXPECT_TRUE(c->GetFlag(TVubVariantListFlag::Coded));
    // The copied variants must point to the copied list. With the old pointer they would still
    // refer to the source, even after it is gone.
    EXPECT_EQ(VariantOf(c, 0)->VariantList, c);
    EXPECT_EQ(VariantOf(c, 1)->VariantList, c);
    EXPECT_EQ(VariantOf(list.get(), 1)->VariantList, list.get());
}

// --- variants -----------------------------------------------------------------------

TEST_F(Variants, ValueIsStoredOnlyWhenPresent)
{
    TVubVariant v;
    EXPECT_FALSE(v.GetOption(TVubVariantOption::HasValue));
    EXPECT_EQ(v.GetValue(), 0.0);
    // The record without a value is the measure for the two sizes below; a value adds the 8 bytes
    // of a double.
    const QByteArray ohne = Saved(v);
    v.SetValue(2.5);
    EXPECT_TRUE(v.GetOption(TVubVariantOption::HasValue));
    const QByteArray mit = Saved(v);
    EXPECT_EQ(mit.size(), ohne.size() + 8);
    TVubVariant back;
    LoadFrom(back, mit);
    EXPECT_EQ(back.GetValue(), 2.5);

    back.SetModified(false);
    // 0 means no value. The option is cleared and the record shrinks to its old length.
    back.SetValue(0);
    EXPECT_FALSE(back.GetOption(TVubVariantOption::HasValue));
    EXPECT_TRUE(back.IsModified());
    EXPECT_EQ(Saved(back).size(), ohne.size());
}

Bytes VariantRecord(quint8 v, const QByteArray& picture, quint16 options, double value)
{
    Bytes b;
    // The picture stands between the name and the code. Its form depends on the version, so the
    // caller passes the finished bytes.
    b.base({0, 2, v}).str(QStringLiteral("Rot")).raw(picture).str(QStringLiteral("01"));
    if (v >= 2)
        b.str(QStringLiteral("Bemerkung")).str(QStringLiteral("rot"));
    if (v >= 4)
        b.guid(kVarGuid);
    // Version 7 and later store the options in four bytes, versions 5 and 6 in two with the low
    // byte first.
    if (v >= 7)
        b.i32(options);
    else if (v >= 5)
        b.byte(quint8(options)).byte(quint8(options >> 8));
    // The value follows when bit 0 of the options is set, so the reader has to know the options
    // before it can go on.
    if (v >= 5 && (options & 1))
        b.dbl(value);
    if (v >= 6)
        b.packed(QStringLiteral("Beschreibung"));
    return b;
}

TEST_F(Variants, VariantRecordsOfEveryVersion)
{
    const TGUID bild = TextToGUID(QStringLiteral("{0000000B-0000-0000-0000-000000000001}"));
    // The loop starts at 1 because version 0 embeds the picture itself, which the next test
    // covers.
    for (quint8 v = 1; v <= 8; ++v) {
        // Before version 3 the picture is a four-byte number, here 4; from then on it is a GUID.
        const QByteArray picture = v >= 3 ? GUIDToBytes(bild) : Int32(4);
        // In 0x0101 bit 0 announces the value, and bit 8 shows that the second byte of the options
        // is read too.
        const QByteArray bytes = VariantRecord(v, picture, 0x0101, 1.25);
        TVubVariant variant;
        ASSERT_EQ(LoadFrom(variant, bytes), bytes.size()) << int(v);
        EXPECT_EQ(variant.Name, QStringLiteral("Rot"));
        EXPECT_EQ(variant.Code, QStringLiteral("01"));
        EXPECT_EQ(variant.Remark, v >= 2 ? QStringLiteral("Bemerkung") : QString()) << int(v);
        // Without a stored long text name the variant's own name is used, so version 1 gives Rot
        // instead of rot.
        EXPECT_EQ(variant.GetLangtextName(), v >= 2 ? QStringLiteral("rot") : QStringLiteral("Rot")) << int(v);
        EXPECT_EQ(variant.GUID == kVarGuid, v >= 4) << int(v);
        EXPECT_EQ(variant.Options, v >= 5 ? 0x0101 : 0) << int(v);
        EXPECT_EQ(variant.GetValue(), v >= 5 ? 1.25 : 0.0) << int(v);
        EXPECT_EQ(variant.Description, v >= 6 ? QStringLiteral("Beschreibung") : QString()) << int(v);
        EXPECT_EQ(variant.PictureGUID == bild, v >= 3) << int(v);
        // The old picture number is kept for versions 1 and 2; -1 means that there is none.
        EXPECT_EQ(variant.OldPictureIndex, v <= 2 ? 4 : -1) << int(v);
    }
}

TEST_F(Variants, EmbeddedPictureOfVersionZeroIsReadExactly)
{
    const QByteArray jpeg = Hex("FF D8 FF E0 00 10 4A 46 49 46 00 01 FF D9");
    Bytes first;
    first.classNum(TVubVariant::StaticClass).base({0, 2, 0}).str(QStringLiteral("Rot")).byte(1);
    // The end of the picture is a position in the whole stream, not a length: the bytes written so
    // far, 4 for this number and 14 for the picture. The class number must therefore already be in
    // the buffer.
    const qint32 ende = qint32(first.data().size() + 4 + jpeg.size());
    first.i32(ende).raw(jpeg).str(QStringLiteral("01"));
    TVubGUID next;
    // Two more objects follow. If the picture were read one byte too long or too short, their
    // class numbers would be misread.
    const QByteArray bytes = Bytes(first).raw(Stored(next)).raw(Stored(*std::make_unique<TVubVariant>()));

    auto objects = ReadAll(bytes);
    ASSERT_EQ(objects.size(), 3u);
    auto* variant = dynamic_cast<TVubVariant*>(objects[0].get());
    ASSERT_TRUE(variant);
    EXPECT_EQ(variant->EmbeddedPicture, jpeg);
    EXPECT_EQ(variant->Code, QStringLiteral("01"));
    auto* guid = dynamic_cast<TVubGUID*>(objects[1].get());
    ASSERT_TRUE(guid);
    EXPECT_EQ(guid->GUID, next.GUID);

    // Without a picture only the boolean is there.
    const QByteArray ohne = VariantRecord(0, Hex("00"), 0, 0);
    TVubVariant v;
    EXPECT_EQ(LoadFrom(v, ohne), ohne.size());
    EXPECT_TRUE(v.EmbeddedPicture.isEmpty());
}

TEST_F(Variants, ImpossiblePictureEndIsAReadError)
{
    // A negative position, one that lies before the reading position and one far beyond the end of
    // the data. Each must raise the read error instead of moving the stream or reserving a huge
    // buffer.
    for (qint32 ende : {-5, 3, 1 << 30}) {
        const QByteArray bytes = Bytes().base({0, 2, 0}).str(QStringLiteral("Rot")).byte(1).i32(ende).str(QString());
        TVubVariant v;
        EXPECT_THROW(LoadFrom(v, bytes), EReadError) << ende;
    }
}

TEST_F(Variants, VariantCloneAndSetters)
{
    TVubVariant v;
    v.SetModified(false);
    // The name and the empty code are what the variant already has, so neither call marks it as
    // modified.
    v.SetName(v.Name);
    v.SetCode(QString());
    EXPECT_FALSE(v.IsModified());
    v.SetCode(QStringLiteral("07"));
    EXPECT_TRUE(v.IsModified());
    v.Name = QStringLiteral("Blau");
    v.UntranslatedName = QStringLiteral("Blue");
    v.Remark = QStringLiteral("r");
    v.LangtextName = QStringLiteral("blau");
    v.PictureGUID = kListGuid;
    v.Description = QStringLiteral("d");
    v.SetValue(3);
    TVubVariantList owner;
    // The copy of a single variant keeps pointing to the same list, whereas a copied list gives
    // its variants a new owner.
    v.VariantList = &owner;
    std::unique_ptr<TVubBase> copy(v.Clone());
    auto* c = dynamic_cast<TVubVariant*>(copy.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Name, QStringLiteral("Blau"));
    // The name of the original language is not carried over, in contrast to the other texts.
    EXPECT_TRUE(c->UntranslatedName.isEmpty());
    EXPECT_EQ(c->Code, QStringLiteral("07"));
    EXPECT_EQ(c->Remark, QStringLiteral("r"));
    EXPECT_EQ(c->LangtextName, QStringLiteral("blau"));
    EXPECT_EQ(c->PictureGUID, kListGuid);
    EXPECT_EQ(c->Description, QStringLiteral("d"));
    EXPECT_EQ(c->GetValue(), 3.0);
    EXPECT_EQ(c->VariantList, &owner);
    EXPECT_NE(c->GUID, v.GUID);
}

TEST_F(Variants, XmlOfListsAndVariantsStandsSideBySide)
{
    std::unique_ptr<TVubVariantList> list(MakeList(QStringLiteral("Farbe"), {"Rot"}));
    // Both GUIDs are replaced by fixed ones because they appear in the expected XML.
    list->GUID = kListGuid;
    VariantOf(list.get(), 0)->GUID = kVarGuid;
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Wurzel");
    // The variant is written next to its list, not inside it, so the elements need a common parent
    // node.
    list->SaveToXML(root);
    EXPECT_EQ(XmlOf(root), QStringLiteral("<Wurzel><VariantenListe Name=\"Farbe\" "
                                          "GUID=\"{11111111-2222-3333-4444-555555555555}\"/><Variante Name=\"Rot\" "
                                          "GUID=\"{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}\"/></Wurzel>"));
}

// --- executions ---------------------------------------------------------------------

// The variant level of version 8 with empty texts.
Bytes VariantLevel()
{
    // The options are 0, so no value may follow them; the packed description comes next.
    return Bytes()
        .str(QStringLiteral("Eigenschaft"))
        .guid(TGUID())
        .str(QString())
        .str(QString())
        .str(QString())
        .guid(kVarGuid)
        .i32(0)
        .packed(QString());
}

Bytes ExecutionRecord(quint8 v, quint8 haupt)
{
    // The variant level stays at version 8, and just the last level, that of the execution,
    // varies.
    Bytes b(Bytes().base({0, 2, 8, v}).raw(VariantLevel()));
    // From version 6 on a byte tells whether a GUID follows; before that the article is a
    // four-byte number.
    if (v >= 6)
        b.byte(1).guid(kListGuid);
    else
        b.i32(3);
    if (v >= 2)
        b.packed(QStringLiteral("Text"));
    if (v >= 3)
        b.dbl(2.5);
    // This text exists in versions 4 to 8 and ends up in Description. Version 9 drops it, so a
    // reader that still expects it would lose its place.
    if (v >= 4 && v <= 8)
        b.packed(QStringLiteral("alt"));
    // Three yes/no bytes and then three take-off types, both in the order Decklaenge, Deckbreite,
    // Dachpunkte. The pattern 1, 0, 1 would show an exchange with the middle one, and the numbers
    // 2, 3 and 4 any exchange of the types.
    if (v >= 5)
        b.byte(1).byte(0).byte(1).typ(haupt, 2).typ(haupt, 3).typ(3, 4);
    // The options are missing below version 7, take one byte in versions 7 to 9 and four bytes
    // from version 10 on.
    if (v >= 10)
        b.i32(1);
    else if (v >= 7)
        b.byte(1);
    if (v >= 8)
        b.packed(QStringLiteral("Text2"));
    return b;
}

TEST_F(Variants, ExecutionRecordsOfEveryVersion)
{
    for (quint8 v = 0; v <= 10; ++v) {
        const QByteArray bytes = ExecutionRecord(v, htKantePunkt);
        TVubAusfuehrung a;
        ASSERT_EQ(LoadFrom(a, bytes), bytes.size()) << int(v);
        // With a GUID in the record there is no number, which -1 expresses. ResolveArtikel depends
        // on this.
        EXPECT_EQ(a.ArtikelId, v >= 6 ? -1 : 3) << int(v);
        EXPECT_EQ(a.ArtikelGUID == kListGuid, v >= 6) << int(v);
        // Loading stores just the reference; the pointer stays null until ResolveArtikel looks the
        // article up.
        EXPECT_EQ(a.Artikel, nullptr);
        EXPECT_EQ(a.Text, v >= 2 ? QStringLiteral("Text") : QString()) << int(v);
        EXPECT_EQ(a.Faktor, v >= 3 ? 2.5 : 1.0) << int(v);
        EXPECT_EQ(a.Description, v >= 4 && v <= 8 ? QStringLiteral("alt") : QString()) << int(v);
        EXPECT_EQ(a.MehrpreisDecklaenge, v >= 5) << int(v);
        EXPECT_FALSE(a.MehrpreisDeckbreite);
        EXPECT_EQ(a.MehrpreisDachpunkte, v >= 5) << int(v);
        // Main kind 15 of versions 5 to 9 is the end mark of that time.
        const TMengenHauptTyp erwartet = v >= 5 && v <= 9 ? htEnde : v >= 10 ? htKantePunkt : htEnde;
        // The main kind is converted but the number beside it is kept: version 7 gives htEnde with
        // 2, version 10 htKantePunkt with 2.
        EXPECT_EQ(a.MengenTypDecklaenge, (TMengenTyp{erwartet, quint8(v >= 5 ? 2 : 0)})) << int(v);
        EXPECT_EQ(a.MengenTypDeckbreite, (TMengenTyp{erwartet, quint8(v >= 5 ? 3 : 0)})) << int(v);
        // The kind stored as 3 needs no conversion and reads the same from version 5 to 10.
        EXPECT_EQ(a.MengenTypDachpunkte, (v >= 5 ? TMengenTyp{htDachpunkte, 4} : TMengenTyp{htEnde, 0})) << int(v);
        EXPECT_EQ(a.MengeAusVerlegeraster(), v >= 7) << int(v);
        EXPECT_EQ(a.Text2, v >= 8 ? QStringLiteral("Text2") : QString()) << int(v);
    }
}

TEST_F(Variants, ExecutionWritesTheLinkOnlyWhenResolved)
{
    TVubAusfuehrung a;
    // Just the GUID is set and the pointer stays null, so the link counts as unresolved and is
    // left out of the record.
    a.ArtikelGUID = kListGuid;
    a.SetText(QStringLiteral("T"));
    a.Optionen = 1;
    QByteArray bytes = Saved(a);
    EXPECT_TRUE(bytes.startsWith(Header({0, 2, 8, 10})));
    TVubAusfuehrung back;
    EXPECT_EQ(LoadFrom(back, bytes), bytes.size());
    EXPECT_TRUE(IsNullGUID(back.ArtikelGUID));
    EXPECT_EQ(back.Text, QStringLiteral("T"));
    EXPECT_TRUE(back.MengeAusVerlegeraster());
    EXPECT_EQ(back.MengenTypDecklaenge, (TMengenTyp{htEnde, 0}));

    TVubLeistung leistung;
    a.SetArtikel(&leistung);
    a.SetMengenTyp(2, {htKantePunkt, 9});
    bytes = Saved(a);
    // The texts are the same in both, so the GUID of the linked Leistung accounts for the 16 extra
    // bytes. The size has to be taken before back is loaded again, since it serves as the example
    // without a link.
    EXPECT_EQ(bytes.size(), Saved(back).size() + 16);
    LoadFrom(back, bytes);
    EXPECT_EQ(back.ArtikelGUID, leistung.GUID);
    EXPECT_EQ(back.MengenTypDecklaenge, (TMengenTyp{htKantePunkt, 9}));
}

TEST_F(Variants, SurchargeValuesByIndex)
{
    TVubAusfuehrung a;
    a.SetModified(false);
    // Index 4 for the surcharge and index 0 for the take-off type do not exist. The setters ignore
    // them and do not mark the object.
    a.SetMehrpreis(4, true);
    a.SetMengenTyp(0, {htDachkanten, 1});
    EXPECT_FALSE(a.IsModified());
    // The indexes differ from the order of the fields: for the take-off type 1 is Deckbreite and 2
    // is Decklaenge.
    a.SetMehrpreis(1, true);
    a.SetMengenTyp(1, {htDachkanten, 4});
    a.SetMengenTyp(2, {htDachkanten, 5});
    EXPECT_TRUE(a.IsModified());
    EXPECT_TRUE(a.MehrpreisDeckbreite);
    EXPECT_EQ(a.MengenTypDeckbreite, (TMengenTyp{htDachkanten, 4}));
    EXPECT_EQ(a.MengenTypDecklaenge, (TMengenTyp{htDachkanten, 5}));
    EXPECT_TRUE(a.GetMehrpreis(1));
    EXPECT_FALSE(a.GetMehrpreis(0));
    EXPECT_EQ(a.GetMengenTyp(3), (TMengenTyp{htEnde, 0})); // no Leistung linked
    // An unknown index gives the default value instead of an error.
    EXPECT_EQ(a.GetMengenTyp(7), TMengenTyp{});

    std::unique_ptr<TVubBase> copy(a.Clone());
    auto* c = static_cast<TVubAusfuehrung*>(copy.get());
    EXPECT_TRUE(c->MehrpreisDeckbreite);
    EXPECT_EQ(c->MengenTypDecklaenge, a.MengenTypDecklaenge);
    EXPECT_EQ(c->MengenTypDeckbreite, a.MengenTypDeckbreite);
    EXPECT_EQ(c->Faktor, 1.0);
}

TEST_F(Variants, ResolveArtikelByIndexGUIDOrNameChecksum)
{
    TVubLeistung l0, l1, l2;
    l0.Name = QStringLiteral("Traufblech");
    // 300 characters, longer than the 255 that go into the checksum, so the table can check that
    // the name is cut.
    l1.Name = QString(300, QLatin1Char('x'));
    l2.Name = QStringLiteral("Firstziegel");
    // The order gives the old numbers: article number 1 is the second entry, l1.
    Datenpool.ArtikelIndex = {&l0, &l1, &l2};
    TVubLeistung nurInContainern;
    Datenpool.LeistungsIndex = {&nurInContainern}; // executions name articles only
    // The number is tried as a position, as -1 with a GUID, and as the checksum of a name. An
    // article that cannot be found leaves the pointer null, with no exception.
    const struct {
        qint32 id;
        TGUID guid;
        TVubLeistung* erwartet;
    } faelle[] = {
        {1, TGUID(), &l1},
        {-1, l2.GUID, &l2},
        {-1, kVarGuid, nullptr},
        {-1, nurInContainern.GUID, nullptr},
        {qint32(StringCRC32(QStringLiteral("Firstziegel"))), TGUID(), &l2},
        {qint32(StringCRC32(QString(255, QLatin1Char('x')))), TGUID(), &l1}, // the name cut to 255
        {qint32(StringCRC32(QStringLiteral("fehlt"))), TGUID(), nullptr},
    };
    for (const auto& f : faelle) {
        TVubAusfuehrung a;
        a.ArtikelId = f.id;
        a.ArtikelGUID = f.guid;
        a.ResolveArtikel();
        EXPECT_EQ(a.Artikel, f.erwartet) << f.id;
    }
}

TEST_F(Variants, LeistungVariantNamesAndLookup)
{
    TVubLeistungsVariant lv;
    EXPECT_TRUE(lv.Name.isEmpty());
    // With neither a name nor a linked Leistung the general default text is shown.
    EXPECT_EQ(lv.GetText(0), QStringLiteral("Eigenschaft"));

    auto* container = new TVubContainer;
    auto* leistung = new TVubLeistung;
    leistung->Name = QStringLiteral("Rinnenhaken");
    container->Add(leistung);
    // The Leistung hangs in the tree below the main container and is not entered in an index by
    // the test. ResolveArtikel must find it there by its GUID.
    Datenpool.Hauptcontainer = std::make_unique<TVubBase>();
    Datenpool.Hauptcontainer->Add(container);
    lv.ArtikelGUID = leistung->GUID;
    lv.ResolveArtikel();
    EXPECT_EQ(lv.Artikel, leistung);
    EXPECT_EQ(lv.GetText(0), QStringLiteral("Rinnenhaken"));
    EXPECT_EQ(lv.GetText(1), QString());
    // A name of its own takes precedence over that of the Leistung.
    lv.Name = QStringLiteral("Eigen");
    EXPECT_EQ(lv.GetText(0), QStringLiteral("Eigen"));

    // A stored default name comes back empty, so the Leistung's name shows.
    TVubAusfuehrung plain;
    // The execution stores its default name Eigenschaft. The record is then read into the other
    // class, which treats this name as not set.
    QByteArray bytes = Saved(plain);
    TVubLeistungsVariant back;
    LoadFrom(back, bytes);
    EXPECT_TRUE(back.Name.isEmpty());
    std::unique_ptr<TVubBase> copy(lv.Clone());
    // The copy keeps the resolved pointer and needs no second lookup.
    EXPECT_EQ(static_cast<TVubLeistungsVariant*>(copy.get())->Artikel, leistung);
}

} // namespace
