// The object stream of plane areas: version 20 written and read back, the
// gates of every older version on hand-built streams, the window links as
// indices, and damaged streams.
#include "FlaecheTestSupport.h"

#include "foundation/globals.h"

#include <QBuffer>

using namespace cadtest;
using namespace flaechetest;
using testsupport::Hex;
using testsupport::ToHex;

namespace {

class FlaecheStream : public CadFixture {};

// The part that follows the header of an object without children. The window tests put it in front
// of the fields of the derived classes.
const QByteArray kBaseBody = Hex("00 00 00 00 00 00 00 00 0E");
// The text form of the GUID; the streams carry the same value as 16 raw bytes.
const char* kGuidText = "{00112233-4455-6677-8899-AABBCCDDEEFF}";

// Gives the stored fields values that differ from those of a new area and from their neighbours,
// so that a lost or swapped row shows up on reading.
std::unique_ptr<TFlaeche> VolleFlaeche()
{
    auto f = Einheitsquadrat();
    f->Typ = ftWand;
    f->UnterTyp = itGaube;
    f->fpv = {1, 2, 3};
    f->Alpha = 30;
    f->Beta = 2;
    f->Gamma = 45;
    f->Lattabstand = 0.31;
    // The twelve values 0.1 to 11.1 differ by their index, which would reveal a shifted row.
    for (int i = 0; i < 12; ++i)
        f->VerlegeParameter[size_t(i)] = 0.1 + i;
    f->MittelwertVerlegung = 0.29;
    f->VerlegeReserve = 0.5;
    f->Ursprungsname = QStringLiteral("Satteldach Dachfläche hinten");
    f->Name = QStringLiteral("Hauptdach");
    f->Sparrenabstand = 0.7;
    f->Sparrenbreite = 0.1;
    f->Ueberstand = 0.45;
    f->Temp = true;
    f->Optionen = 0x63;
    // The angle 12 differs from the slope Alpha = 30, which is read back as Traufabschnittsart 2;
    // an angle equal to the slope gives 1.
    f->SetTraufabschnittswinkel(12);
    f->GUID = TextToGUID(QString::fromLatin1(kGuidText));
    // MakeFlaeche returns a plain pointer, which passes straight into the ownership of the list.
    f->Fehlflaechen->Add(MakeFlaeche({{0.2, 0.2}, {0.2, 0.4}, {0.4, 0.4}}));
    f->Sperrflaechen->Add(MakeFlaeche({{0.5, 0.5}, {0.5, 0.7}, {0.7, 0.7}}));
    f->Solarmodule->Add(MakeFlaeche({{0.1, 0.6}, {0.1, 0.8}, {0.3, 0.8}}));
    f->Polylinien->Add(new TPunkt(0.5, 0.1, 0, false));
    // Of the two optional layer lists only this one is created; NeueindeckungSchichten stays null,
    // so both the present and the absent case go through the stream.
    f->AbrissSchichten = std::make_unique<TCADBase>();
    f->AbrissSchichten->Add(new TPunkt(9, 9, 9, false));
    f->Hilfsobjekte->Add(new TPunkt(0.3, 0.3, 0, false));
    // This value and Hilfsobjekte are not stored. They are set so that the test can see them
    // absent after loading.
    f->CoverageLength = 7.5;
    return f;
}

TEST_F(FlaecheStream, VersionTwentyComesBackFieldForField)
{
    auto f = VolleFlaeche();
    const QByteArray bytes = Saved(*f);
    // The header holds one version per class from the root downwards; the last, 20, is that of the
    // area itself.
    EXPECT_TRUE(bytes.startsWith(Header({0, 6, 20})));
    // The GUID in the Windows layout just before the polylines.
    const QByteArray polylinien = Written([&](TQivWriteReader& w) { w.WriteObject(f->Polylinien.get()); });
    EXPECT_EQ(ToHex(bytes.mid(bytes.size() - polylinien.size() - 16, 16)),
              ToHex(Hex("33 22 11 00 55 44 77 66 88 99 AA BB CC DD EE FF")));

    TFlaeche g(0.0);
    // LoadFrom returns the bytes consumed; equality with the size shows that no row was skipped or
    // read twice.
    EXPECT_EQ(LoadFrom(g, bytes), bytes.size());
    EXPECT_EQ(g.Count(), 4);
    // The back reference of a loaded corner must lead to the new area g, not to the area that was
    // saved.
    EXPECT_EQ(g.Punkt(2)->Abhaengige, QList<TFlaeche*>{&g});
    EXPECT_EQ(g.Typ, ftWand);
    EXPECT_EQ(g.UnterTyp, itGaube);
    EXPECT_EQ(g.fpv.Z, 3);
    EXPECT_EQ(g.Gamma, 45);
    EXPECT_EQ(g.Lattabstand, 0.31);
    EXPECT_EQ(g.VerlegeParameter, f->VerlegeParameter);
    EXPECT_EQ(g.MittelwertVerlegung, 0.29);
    EXPECT_EQ(g.VerlegeReserve, 0.5);
    EXPECT_EQ(g.Ursprungsname, f->Ursprungsname);
    EXPECT_EQ(g.Name, "Hauptdach");
    EXPECT_EQ(g.Sparrenabstand, 0.7);
    EXPECT_EQ(g.Sparrenbreite, 0.1);
    EXPECT_EQ(g.Ueberstand, 0.45);
    EXPECT_TRUE(g.Temp);
    EXPECT_EQ(g.Optionen, 0x63);
    EXPECT_EQ(g.Traufabschnittswinkel, 12);
    EXPECT_EQ(g.Traufabschnittsart, 2);
    EXPECT_EQ(GUIDToText(g.GUID), kGuidText);
    EXPECT_EQ(g.Fehlflaechen->Count(), 1);
    EXPECT_EQ(g.Sperrflaechen->Count(), 1);
    EXPECT_EQ(g.Solarmodule->Count(), 1);
    EXPECT_EQ(g.Polylinien->Count(), 1);
    ASSERT_TRUE(g.AbrissSchichten);
    EXPECT_EQ(g.AbrissSchichten->Count(), 1);
    // The list that was null when saved comes back as null, not as an empty one.
    EXPECT_FALSE(g.NeueindeckungSchichten);
    EXPECT_NEAR(g.ph1->Y, f->ph1->Y, 1e-12);
    // Not in the stream: the covering length is unknown again, not 0.
    EXPECT_EQ(g.CoverageLength, -1);
    EXPECT_FALSE(g.Hilfsobjekte);
    EXPECT_FALSE(g.VerlegeParameterFehlen);
    // Loading is no change by the user, so the mark stays clear.
    EXPECT_FALSE(g.Modified);
    // Everything that is stored is written again unchanged.
    EXPECT_EQ(ToHex(Saved(g)), ToHex(bytes));
}

TEST_F(FlaecheStream, NewAreaIsReadBackWithTheLoadDefaults)
{
    TFlaeche f(0.0);
    TFlaeche g(0.0);
    // A new area is not the same as a loaded one: some fields get load defaults, which the checks
    // below pin down.
    LoadFrom(g, Saved(f));
    EXPECT_EQ(g.CoverageLength, -1);
    EXPECT_FALSE(g.Hilfsobjekte);
    EXPECT_EQ(g.Traufabschnittsart, 1) << "an angle of 0 on a flat area follows the slope";
    EXPECT_EQ(g.Optionen, 1);
    EXPECT_EQ(g.Sparrenbreite, 0.08);
    EXPECT_TRUE(SameGUID(g.GUID, f.GUID));
}

// --- older versions ----------------------------------------------------------------------

// The stream of an area of version v with marker values in every row that
// version has.
QByteArray AlterStrom(quint8 v)
{
    TPunkt p1(0, 0, 0, false), p2(0.2, 0, 0, false), p3(0, 0.2, 0, false), p4(0.2, 0.2, 0, false);
    Bytes b;
    // The corner count comes first, then the corners as whole objects, each with its own header.
    b.Raw(Header({0, 6, v})).Int(3);
    for (RPunkt e : {RPunkt{0, 0, 0}, RPunkt{0, 1, 0}, RPunkt{1, 1, 0}}) {
        TPunkt ecke(e, false);
        b.Obj(&ecke);
    }
    b.Int(0).Byte(0x0E);
    // fpv, the three angles with Alpha 30 and Gamma 90, the type, then the four axis points. This
    // block stands in every version.
    b.Dbl(1).Dbl(2).Dbl(3).Dbl(30).Dbl(0).Dbl(90).Byte(ftDach).Obj(&p1).Obj(&p2).Obj(&p3).Obj(&p4);
    // Eight numbers that only versions 1 to 3 have. The reader must pass over them; a 99 in a
    // field would mean it had taken them for something else.
    if (v >= 1 && v <= 3)
        for (int i = 0; i < 8; ++i)
            b.Dbl(99);
    if (v >= 2)
        b.Byte(itKamin);
    // A text that went away again with version 12, so here too the upper limit matters as much as
    // the lower.
    if (v >= 3 && v <= 11)
        b.Str(QStringLiteral("veraltet"));
    // Version 4 brought six numbers in place of the eight old ones. The 0.4 among them arrives in
    // VerlegeParameter[1].
    if (v >= 4)
        b.Dbl(0.31).Dbl(0.05).Dbl(0.4).Dbl(0.2).Dbl(0.3).Dbl(0.33);
    if (v >= 5)
        b.Str(QStringLiteral("Pultdach"));
    if (v >= 6) {
        // The cut-outs are stored as a count followed by the single areas, not as one list object.
        // The unique_ptr frees the sample area once it is written.
        std::unique_ptr<TFlaeche> fehl(MakeFlaeche({{0.2, 0.2}, {0.2, 0.4}, {0.4, 0.4}}));
        b.Int(1).Obj(fehl.get());
    }
    if (v >= 7)
        b.Dbl(0.7);
    if (v >= 8)
        b.Bool(false);
    // Version 9 added no row of its own, so the gates go from 8 to 10.
    if (v >= 10)
        b.Byte(0x21);
    // Nine numbers from 4.5 to 12.5: eight go to VerlegeParameter[4] to [11], the last one to
    // VerlegeReserve.
    if (v >= 11)
        for (int i = 4; i <= 12; ++i)
            b.Dbl(i + 0.5);
    if (v >= 12)
        b.Bool(false).Bool(false);
    // Equal to the slope of 30 written above, which makes the reader set Traufabschnittsart to 1.
    if (v >= 13)
        b.Dbl(30);
    if (v >= 14)
        b.Str(QStringLiteral("Nordseite"));
    if (v >= 15)
        b.Dbl(0.45);
    if (v >= 16) {
        // These lists go into the stream as one object each, the second one empty. The areas added
        // belong to the local list and end with it.
        TCADBase sperr, module;
        sperr.Add(MakeFlaeche({{0.5, 0.5}, {0.5, 0.7}, {0.7, 0.7}}));
        b.Obj(&sperr).Obj(&module);
    }
    if (v >= 17)
        b.Dbl(0.1);
    if (v >= 18)
        b.Byte(1);
    // 16 bytes without a length or a header in front, hence Raw.
    if (v >= 19)
        b.Raw(GUIDToBytes(TextToGUID(QString::fromLatin1(kGuidText))));
    if (v >= 20) {
        TCADBase polylinien;
        polylinien.Add(new TPunkt());
        b.Obj(&polylinien);
    }
    return b.data;
}

TEST_F(FlaecheStream, VersionThreeSkipsItsObsoleteRowsAndGetsTheDefaults)
{
    // A value that stands in no stream, so finding it in the area proves that it came from the
    // program option.
    UserSettings.poSparrenabstand = 0.77;
    const QByteArray bytes = AlterStrom(3);
    TFlaeche g(0.0);
    EXPECT_EQ(LoadFrom(g, bytes), bytes.size());
    EXPECT_EQ(g.Count(), 3);
    EXPECT_EQ(g.Alpha, 30);
    EXPECT_EQ(g.Gamma, 90);
    EXPECT_EQ(g.UnterTyp, itKamin);
    EXPECT_NEAR(g.ph2->Y, 0.2, 1e-12);
    EXPECT_EQ(g.Lattabstand, -1);
    // The parameters have no row before version 4, so all twelve are load defaults. With them
    // VerlegeParameterDefiniert answers false.
    const std::array<double, 12> parameter{0.04, 0.35, -1, -1, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(g.VerlegeParameter, parameter);
    EXPECT_EQ(g.MittelwertVerlegung, -1);
    EXPECT_FALSE(g.VerlegeParameterDefiniert());
    EXPECT_EQ(g.Ursprungsname, "");
    EXPECT_EQ(g.Sparrenabstand, 0.77) << "the current program option";
    EXPECT_EQ(g.Fehlflaechen->Count(), 0);
    EXPECT_EQ(g.Optionen, 0);
    EXPECT_EQ(g.Traufabschnittswinkel, 0);
    // 0 marks an angle that was not in the stream. A stored angle of 0 on a level area gives 1
    // instead, as the test of the new area shows.
    EXPECT_EQ(g.Traufabschnittsart, 0);
    EXPECT_FALSE(g.Fensterkombinationen);
}

TEST_F(FlaecheStream, VersionSixteenHasNoRafterWidthTempFlagGuidOrPolylines)
{
    const QByteArray bytes = AlterStrom(16);
    TFlaeche g(0.0);
    // The GUID the object got when it was built. Without a row in the stream loading must give it
    // a fresh one: not null, not this one and not that of the marker rows.
    const TGUID vorher = g.GUID;
    EXPECT_EQ(LoadFrom(g, bytes), bytes.size());
    // An old area gets the width 0, not the 0.08 of a new one.
    EXPECT_EQ(g.Sparrenbreite, 0);
    EXPECT_FALSE(g.Temp);
    EXPECT_FALSE(IsNullGUID(g.GUID));
    EXPECT_FALSE(SameGUID(g.GUID, vorher));
    EXPECT_NE(GUIDToText(g.GUID), kGuidText);
    ASSERT_TRUE(g.Polylinien);
    EXPECT_EQ(g.Polylinien->Count(), 0);
    EXPECT_EQ(g.Sperrflaechen->Count(), 1);
    EXPECT_EQ(g.Name, "Nordseite");
    EXPECT_EQ(g.Traufabschnittsart, 1) << "the angle read equals the slope";
    EXPECT_EQ(g.VerlegeParameter[11], 11.5);
    EXPECT_EQ(g.VerlegeReserve, 12.5);
}

TEST_F(FlaecheStream, EveryVersionReadsExactlyItsRows)
{
    UserSettings.poSparrenabstand = 0.77;
    // Each expectation below turns at the version that introduced its row, so one wrong gate shows
    // at exactly that number.
    for (quint8 v = 0; v <= 20; ++v) {
        // A quint8 would be printed as a character, hence the int.
        SCOPED_TRACE(int(v));
        const QByteArray bytes = AlterStrom(v);
        TFlaeche g(0.0);
        // Checked first and fatally: after one misread row everything behind it is shifted, and
        // the single values would say nothing more.
        ASSERT_EQ(LoadFrom(g, bytes), bytes.size());
        EXPECT_EQ(g.UnterTyp, v >= 2 ? itKamin : itNone);
        EXPECT_EQ(g.VerlegeParameter[1], v >= 4 ? 0.4 : 0.35);
        EXPECT_EQ(g.Ursprungsname, v >= 5 ? "Pultdach" : "");
        EXPECT_EQ(g.Fehlflaechen->Count(), v >= 6 ? 1 : 0);
        // Below version 7 the program option set above is taken, from 7 on the stored 0.7.
        EXPECT_EQ(g.Sparrenabstand, v >= 7 ? 0.7 : 0.77);
        EXPECT_EQ(g.Optionen, v >= 10 ? 0x21 : 0);
        EXPECT_EQ(g.VerlegeParameter[4], v >= 11 ? 4.5 : 0);
        EXPECT_EQ(g.Traufabschnittswinkel, v >= 13 ? 30 : 0);
        EXPECT_EQ(g.Name, v >= 14 ? "Nordseite" : "");
        EXPECT_EQ(g.Ueberstand, v >= 15 ? 0.45 : 0);
        EXPECT_EQ(g.Sperrflaechen->Count(), v >= 16 ? 1 : 0);
        EXPECT_EQ(g.Sparrenbreite, v >= 17 ? 0.1 : 0);
        EXPECT_EQ(g.Temp, v >= 18);
        // Both sides are bool: up to version 18 the GUID must differ from the marker, from 19 on
        // it must equal it.
        EXPECT_EQ(GUIDToText(g.GUID) == kGuidText, v >= 19);
        EXPECT_EQ(g.Polylinien->Count(), v >= 20 ? 1 : 0);
    }
}

// --- window links ---------------------------------------------------------------------------

TEST_F(FlaecheStream, WindowLinksAreWrittenAsIndicesAndLinkedAgain)
{
    TFlaeche f(0.0);
    Kombination c;
    // The combination now belongs to the area; c only keeps plain pointers to its parts for the
    // checks.
    f.GetFensterKombinationen()->Add(c.k);
    const QByteArray bytes = Saved(f);
    // Saving turns each reference into the position of its target in Elemente: lower window 0,
    // upper window 1, extra element 2, and -1 for no reference.
    EXPECT_EQ(c.unten->UntenIndex, -1);
    EXPECT_EQ(c.unten->ObenIndex, 1);
    EXPECT_EQ(c.oben->UntenIndex, 0);
    EXPECT_EQ(c.element->BezugIndex, 1);
    EXPECT_EQ(c.unten->Oben, c.oben) << "the references stay after writing";

    TFlaeche g(0.0);
    EXPECT_EQ(LoadFrom(g, bytes), bytes.size());
    ASSERT_TRUE(g.Fensterkombinationen);
    // The index fields alone would not do: after loading they must have become pointers again,
    // within the new combination.
    ASSERT_EQ(g.Fensterkombinationen->Count(), 1);
    auto* k = dynamic_cast<TDachfensterKombination*>(g.Fensterkombinationen->Child(0));
    ASSERT_NE(k, nullptr);
    ASSERT_EQ(k->Elemente->Count(), 3);
    auto* unten = dynamic_cast<TDachFenster*>(k->Elemente->Child(0));
    auto* oben = dynamic_cast<TDachFenster*>(k->Elemente->Child(1));
    auto* element = dynamic_cast<TZusatzElement*>(k->Elemente->Child(2));
    ASSERT_TRUE(unten && oben && element);
    // The stored -1 becomes nullptr, the 0 and 1 lead to the elements at these positions.
    EXPECT_EQ(unten->Unten, nullptr);
    EXPECT_EQ(unten->Oben, oben);
    EXPECT_EQ(oben->Unten, unten);
    EXPECT_EQ(oben->Oben, nullptr);
    EXPECT_EQ(element->Bezug, oben);
    EXPECT_EQ(element->Elementart, 3);
    EXPECT_EQ(oben->Artikelnummer, "GGL 78");
    // One area per element. The list shares these areas with the elements and holds no copies, as
    // the comparison of addresses shows.
    EXPECT_EQ(k->Count(), 3);
    EXPECT_EQ(k->Child(1), oben->Child(0)) << "the combination refers to its elements' areas";
    EXPECT_EQ(ToHex(Saved(g)), ToHex(bytes));
}

// A point that counts its living objects.
class TZaehlPunkt : public TPunkt {
    QIV_CLASS(TZaehlPunkt, TPunkt)
public:
    TZaehlPunkt() { ++alive; }
    ~TZaehlPunkt() override { --alive; }
    // Shared by all objects of the class, so it also counts those the stream reader creates and no
    // test ever sees.
    static inline int alive = 0;
};
QIV_DEFINE_CLASS(TZaehlPunkt);

// Reads one object, leaves it with the caller in read and returns its bytes as written anew. If
// reading gives no object, read is null and the result empty.
QByteArray ReadAndWriteAgain(const QByteArray& bytes, std::unique_ptr<TQivPersistent>& read)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    read.reset(reader.ReadObject());
    return read ? Written([&](TQivWriteReader& w) { w.WriteObject(read.get()); }) : QByteArray();
}

TEST_F(FlaecheStream, WindowWithoutItsAreaIsSavedAndReadAgain)
{
    Kombination c;
    // This combination is not added to an area, so the test itself has to free it.
    std::unique_ptr<TDachfensterKombination> owner(c.k);
    // As a damaged file leaves it: the upper window's area is an empty entry.
    std::unique_ptr<TQivPersistent> area(c.oben->Extract(0));
    c.oben->Add(nullptr);
    c.oben->OriginalFlaechen->Clear(); // a window is stored through its originals
    c.k->ErneuereFlaechen();
    // The empty entry still counts here; only writing drops it, as the count of 2 afterwards
    // shows.
    ASSERT_EQ(c.k->Count(), 3);
    QByteArray bytes;
    ASSERT_NO_THROW(bytes = Written([&](TQivWriteReader& w) { w.WriteObject(c.k); }));
    EXPECT_EQ(c.k->Count(), 2) << "the window without area adds none";
    // The area of the extra element has moved up from position 2 to 1, as nothing stands for the
    // upper window any more.
    EXPECT_EQ(c.k->Child(1), c.element->Child(0));

    std::unique_ptr<TQivPersistent> read;
    // Stream, object and stream again must agree byte for byte, although one window has no area.
    EXPECT_EQ(ToHex(ReadAndWriteAgain(bytes, read)), ToHex(bytes));
    auto* k = dynamic_cast<TDachfensterKombination*>(read.get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Elemente->Count(), 3);
    EXPECT_EQ(k->Count(), 2);
    EXPECT_TRUE(LastStreamError.isEmpty()) << LastStreamError.toStdString();
}

TEST_F(FlaecheStream, CombinationFailingAfterItsChildrenFreesThem)
{
    // The reader creates objects by their registered class, so the counting point must be known to
    // it first.
    RegisterStreamClass(TZaehlPunkt::StaticClass);
    TDachfensterKombination leer;
    const QByteArray saved = Saved(leer);
    // The header is 5 bytes long plus one byte for each class version; up to there the saved bytes
    // can be used as they are.
    const qsizetype header = 5 + qsizetype(leer.ClassVersions.size());
    // This point counts as one living object itself, which is why the check at the end expects 1.
    // A result of 3 would mean that both children read were left behind.
    TZaehlPunkt punkt;
    const QByteArray child = Written([&](TQivWriteReader& w) { w.WriteObject(&punkt); });
    // Two children in the building part, then the stream ends.
    const QByteArray damaged = Int32(qint32(TDachfensterKombination::StaticClass.ClassNumUpper()))
                             + saved.left(header) + Int32(2) + child + child;
    std::unique_ptr<TQivPersistent> read;
    ReadAndWriteAgain(damaged, read);
    EXPECT_EQ(read, nullptr);
    EXPECT_TRUE(LastStreamError.contains("Class=TDachfensterKombination")) << LastStreamError.toStdString();
    EXPECT_EQ(TZaehlPunkt::alive, 1) << "the children read were freed";
}

TEST_F(FlaecheStream, EmptyCombinationListIsWrittenAsNone)
{
    TFlaeche f(0.0);
    // The call creates the list on demand. It stays empty and leaves no trace in the stream.
    f.GetFensterKombinationen();
    TFlaeche g(0.0);
    LoadFrom(g, Saved(f));
    EXPECT_FALSE(g.Fensterkombinationen);
}

TEST_F(FlaecheStream, WindowsOfOldVersionsHaveNoLinks)
{
    TDachFenster v3;
    // One version per class: building part 0, window 3. The window's group number follows directly
    // on the base part.
    const QByteArray bytes3 = Header({0, 6, 0, 3}) + kBaseBody + Int32(5);
    EXPECT_EQ(LoadFrom(v3, bytes3), bytes3.size());
    EXPECT_EQ(v3.Gruppennummer, 5);
    EXPECT_EQ(v3.UntenIndex, -1);
    EXPECT_EQ(v3.ObenIndex, -1);
    EXPECT_EQ(v3.Optionen, 0);

    TDachFenster v1;
    // Version 1 stored an object that is no longer used. It has to be read even so, or the
    // position in the stream would be wrong for whatever follows.
    TPunkt alt;
    const QByteArray bytes1 = Header({0, 6, 0, 1}) + kBaseBody + Bytes().Bool(true).Obj(&alt).data;
    EXPECT_EQ(LoadFrom(v1, bytes1), bytes1.size()) << "the discarded object is read";
    // Version 1 has no group number, and the default for it is -1.
    EXPECT_EQ(v1.Gruppennummer, -1);

    TDachFenster v6;
    v6.Gruppennummer = 3;
    v6.Optionen = 1;
    v6.Artikelnummer = QStringLiteral("GGL");
    const QByteArray bytes6 = Saved(v6);
    // The building's own part (its original areas and fields) lies between.
    EXPECT_TRUE(bytes6.startsWith(Header({0, 6, 13, 6}) + kBaseBody));
    // The window's own fields close the stream, from the group number 3 to the article number.
    EXPECT_TRUE(bytes6.endsWith(Int32(3) + Int32(0) + Int32(0) + Hex("01") + Bytes().Str(QStringLiteral("GGL")).data));
}

// --- damaged streams --------------------------------------------------------------------------

// The version-20 stream of a new area with one part replaced.
QByteArray Ersetzt(const QByteArray& alt, const QByteArray& neu)
{
    TFlaeche f(0.0);
    QByteArray bytes = Saved(f);
    // Only the first match is replaced, so the pattern must not occur earlier in the stream. Short
    // values are therefore searched together with their neighbour.
    const qsizetype at = bytes.indexOf(alt);
    EXPECT_GE(at, 0);
    return bytes.replace(at, alt.size(), neu);
}

TEST_F(FlaecheStream, MissingAxisPointOrListGetsItsDefaultWithALogLine)
{
    // A point like the ph1 of a new area, written out to serve as the search pattern.
    TPunkt ph1(0, -0.2, 0, false);
    const QByteArray achse = Bytes().Obj(&ph1).data;
    TFlaeche g(0.0);
    // An Int32 of 0 in the place of an object stands for none. The area must not be left with a
    // null axis point, so it gets the standard one at y -0.2.
    LoadFrom(g, Ersetzt(achse, Int32(0)));
    ASSERT_TRUE(g.ph1);
    EXPECT_EQ(g.ph1->Y, -0.2);

    TCADBase leer;
    TFlaeche f(0.0);
    const QByteArray bytes = Saved(f);
    const QByteArray liste = Bytes().Obj(&leer).data;
    // Blocked areas, modules, polylines: the first list object after the GUID's row is the last one.
    QByteArray ohneListen = bytes;
    ohneListen.replace(bytes.lastIndexOf(liste), liste.size(), Int32(0));
    TFlaeche h(0.0);
    LoadFrom(h, ohneListen);
    ASSERT_TRUE(h.Polylinien);
    EXPECT_EQ(h.Polylinien->Count(), 0);
    const QString log = tmp.logText();
    EXPECT_TRUE(log.contains("TFlaeche: ph1 fehlt im Datenstrom (nil); Standard eingesetzt")) << log.toStdString();
    EXPECT_TRUE(log.contains("TFlaeche: Polylinien fehlen im Datenstrom"));
}

TEST_F(FlaecheStream, PolylinesThatAreNoCadObjectFailTheLoad)
{
    TFlaeche f(0.0);
    QByteArray bytes = Saved(f);
    TCADBase leer;
    const QByteArray liste = Bytes().Obj(&leer).data;
    // The root of the streamable classes: the reader can load it, but it cannot serve as a list.
    // An absent list is replaced by an empty one, whereas an object of the wrong class ends the
    // load.
    TQivPersistent fremd;
    bytes.replace(bytes.lastIndexOf(liste), liste.size(), Bytes().Obj(&fremd).data);
    TFlaeche g(0.0);
    EXPECT_THROW(LoadFrom(g, bytes), EInvalidCast);
}

TEST_F(FlaecheStream, NegativeEavesAngleFailsTheLoad)
{
    TFlaeche f(0.0);
    // 0.125 serves as a mark that can be found in the bytes. The negative value is put in after
    // saving, so only the reader gets to see it.
    f.SetTraufabschnittswinkel(0.125);
    QByteArray bytes = Saved(f);
    bytes.replace(Double(0.125), Double(-0.5));
    TFlaeche g(0.0);
    try {
        LoadFrom(g, bytes);
        // Reached only if the load went through without an exception.
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Der Traufabschnittswinkel darf nicht kleiner als 0 sein!");
    }
}

TEST_F(FlaecheStream, CutOutCountIsCheckedAgainstTheBytesLeft)
{
    // One count below zero and one far larger than the rest of the stream could hold.
    for (qint32 anzahl : {-1, 1000000}) {
        // The count is followed by the rafter spacing.
        const QByteArray bytes = Ersetzt(Int32(0) + Double(UserSettings.poSparrenabstand),
                                         Int32(anzahl) + Double(UserSettings.poSparrenabstand));
        TFlaeche g(0.0);
        try {
            LoadFrom(g, bytes);
            // An exception of another type is not caught here and fails the test as well.
            FAIL() << anzahl;
        } catch (const EReadError& e) {
            EXPECT_TRUE(e.Message().contains("ungueltige Anzahl Fehlflaechen")) << e.Message().toStdString();
        }
    }
}

TEST_F(FlaecheStream, TruncatedStreamsAreReportedAndNeverCrash)
{
    auto f = VolleFlaeche();
    const QByteArray ganz = Written([&](TQivWriteReader& w) { w.WriteObject(f.get()); });
    // The GUID stands directly before the polylines, so cutting off this length and 8 bytes more
    // ends the stream in the middle of the GUID.
    const qsizetype polylinien = Written([&](TQivWriteReader& w) { w.WriteObject(f->Polylinien.get()); }).size();
    auto lies = [](const QByteArray& bytes) {
        // The message is global; without clearing it the second check could pass on the error of
        // the first.
        LastStreamError.clear();
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        TQivWriteReader reader(&buffer, false);
        return std::unique_ptr<TQivPersistent>(reader.ReadObject());
    };
    // Cut inside the last object: that object is lost, the area keeps a default list.
    auto ohnePolylinien = lies(ganz.left(ganz.size() - 3));
    auto* g = dynamic_cast<TFlaeche*>(ohnePolylinien.get());
    // Losing an inner object does not cost the area itself; only a break in its own fields does.
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Polylinien->Count(), 0);
    EXPECT_FALSE(LastStreamError.isEmpty());
    // Cut inside the area's own fields: the area arrives as none.
    EXPECT_EQ(lies(ganz.left(ganz.size() - polylinien - 8)), nullptr);
    // Here no object is returned at all, and the message is the caller's only hint at the reason.
    EXPECT_FALSE(LastStreamError.isEmpty());
}

} // namespace
