// Flat-roof walls and the flat-roof area: defaults, setters and their
// refusals, the stream of every version, project XML both ways, and the
// edge classification of the area.
#include "CadTestSupport.h"

#include "cad/Flachdachflaeche.h"
#include "cad/Flachdachwand.h"
#include "foundation/SysUtils.h"

#include <pugixml.hpp>

using namespace cadtest;

namespace {

class Flachdachwand : public CadFixture {};

// The bytes go into a newly built wall, so a field the reader skips shows its constructor value
// and not the saved one.
std::unique_ptr<TFlachdachwand> LadeWand(const QByteArray& bytes)
{
    auto w = std::make_unique<TFlachdachwand>();
    LoadFrom(*w, bytes);
    return w;
}

// The returned node is only a handle into doc, so doc has to outlive it. A parse error is recorded
// as a failure but does not stop the caller.
pugi::xml_node Element(pugi::xml_document& doc, const char* xml)
{
    EXPECT_TRUE(doc.load_string(xml));
    return doc.first_child();
}

// The document lives until CreateFromXML has returned, and the wall does not need it afterwards.
// An exception from the reader passes through to the caller, which the EXPECT_THROW on a bad
// number relies on.
std::unique_ptr<TFlachdachwand> AusXML(const char* xml)
{
    pugi::xml_document doc;
    auto w = std::make_unique<TFlachdachwand>();
    w->CreateFromXML(Element(doc, xml), 300, 200);
    return w;
}

// Other tests build on these values: setting 0.5 as Attikahoehe counts as no change because it is
// the constructor's value.
TEST_F(Flachdachwand, ANewWallIsAHalfMetreParapet)
{
    TFlachdachwand w;
    EXPECT_EQ(w.Wandtyp, fdwtAttika);
    EXPECT_DOUBLE_EQ(w.Attikahoehe, 0.5);
    EXPECT_DOUBLE_EQ(w.Attikabreite, 0.36);
    EXPECT_DOUBLE_EQ(w.BreitederOrtgangBlende, 0.2);
    EXPECT_DOUBLE_EQ(w.Anschlusshoehe, 0.5);
    EXPECT_DOUBLE_EQ(w.Wandhoehe, 0.5);
    EXPECT_EQ(w.RinnenTyp, 0);
    EXPECT_EQ(w.RinnenGroesse, 0);
    EXPECT_EQ(w.Name, QStringLiteral("Flachdachwand"));
    EXPECT_DOUBLE_EQ(w.Ueberstand, 0);
}

// A change of kind rewrites the name, in both directions. Setting the kind the wall already has is
// no change at all, so a name given by the user survives it.
TEST_F(Flachdachwand, TheRisingWallHasItsOwnName)
{
    TFlachdachwand w;
    w.SetModified(false);
    w.SetWandtyp(fdwtAufGWand);
    EXPECT_EQ(w.Name, QStringLiteral("aufgehende Wand"));
    EXPECT_TRUE(w.Modified);
    w.SetWandtyp(fdwtTraufe);
    EXPECT_EQ(w.Name, QStringLiteral("Flachdachwand"));
    w.SetName(QStringLiteral("Nord"));
    // Cleared after SetName, so that only the SetWandtyp call that follows could raise the flag.
    w.SetModified(false);
    w.SetWandtyp(fdwtTraufe);
    EXPECT_FALSE(w.Modified) << "the same kind again";
    EXPECT_EQ(w.Name, QStringLiteral("Nord"));
}

TEST_F(Flachdachwand, SettersMarkOnlyChangesAndClampHeights)
{
    TFlachdachwand w;
    w.SetModified(false);
    w.SetAttikahoehe(0.5);
    EXPECT_FALSE(w.Modified);
    // The clamped 0 still differs from the initial 0.5, so the wall counts as modified although
    // the value asked for was not stored.
    w.SetWandhoehe(-1);
    EXPECT_DOUBLE_EQ(w.Wandhoehe, 0);
    EXPECT_TRUE(w.Modified);
    w.SetAttikahoeheBelag(-2);
    EXPECT_DOUBLE_EQ(w.AttikahoeheBelag, 0);
}

// The two ways in treat a bad gutter value differently. The single setters throw and leave the
// stored value alone, while SetEigenschaften skips it silently and still takes the rest.
TEST_F(Flachdachwand, GutterValuesOutOfRangeAreRefusedBeforeStoring)
{
    TFlachdachwand w;
    w.SetRinnenGroesse(3);
    EXPECT_THROW(w.SetRinnenGroesse(6), EInvalidRinnenGroesse);
    EXPECT_THROW(w.SetRinnenGroesse(-1), EInvalidRinnenGroesse);
    EXPECT_EQ(w.RinnenGroesse, 3);
    EXPECT_THROW(w.SetRinnenTyp(2), EInvalidRinnenTyp);
    EXPECT_EQ(w.RinnenTyp, 0);

    // Size 6 and type 5 are both out of range, so 3 and 0 stay, while the parapet height of 1.0 in
    // the same record arrives.
    TFlachdachwandEigenschaften e = w.GetEigenschaften();
    e.RinnenGroesse = 6;
    e.RinnenTyp = 5;
    e.Attikahoehe = 1.0;
    EXPECT_NO_THROW(w.SetEigenschaften(e));
    EXPECT_EQ(w.RinnenGroesse, 3);
    EXPECT_EQ(w.RinnenTyp, 0);
    EXPECT_DOUBLE_EQ(w.Attikahoehe, 1.0);
}

// The stored size is an index, not the number of parts. Indices 0 to 4 give index + 4, but 5 jumps
// to 10. An index outside 0 to 5 gives 0 instead of throwing, so a value from a file can be looked
// up without a check.
TEST_F(Flachdachwand, GutterSizeTable)
{
    const struct {
        int index, teile;
    } faelle[] = {{-1, 0}, {0, 4}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 10}, {6, 0}};
    for (const auto& f : faelle)
        EXPECT_EQ(GetRinnenTeilung(f.index), f.teile) << f.index;
    EXPECT_EQ(GetRinnenGroesseText(5), QStringLiteral("10 - teilig"));
    EXPECT_EQ(GetRinnenGroesseText(0), QStringLiteral("4 - teilig"));
}

TEST_F(Flachdachwand, PropertiesCompareWithinTolerance)
{
    TFlachdachwandEigenschaften a, b;
    EXPECT_TRUE(GleicheWandEigenschaften(a, b));
    // The tolerance lies between the two steps: a difference of 1e-12 still counts as equal, one
    // of about 1e-6 does not.
    b.Wandhoehe += 1e-12;
    EXPECT_TRUE(GleicheWandEigenschaften(a, b));
    b.Wandhoehe += 1e-6;
    EXPECT_FALSE(GleicheWandEigenschaften(a, b));
    // Back to equal records, so that the gutter size is the only difference left. Whole numbers
    // have no tolerance.
    b = a;
    b.RinnenGroesse = 1;
    EXPECT_FALSE(GleicheWandEigenschaften(a, b));
}

// The eleven doubles all differ from one another, so two fields swapped in the stream or the XML
// show up as well as a lost one. Anschlusshoehe (0.7) and Wandhoehe (1.4) must stay different,
// because the test of the older versions tells by them which one was used.
std::unique_ptr<TFlachdachwand> VolleWand()
{
    auto w = std::make_unique<TFlachdachwand>();
    w->Typ = ftWand;
    w->SetWandtyp(fdwtTraufe);
    w->SetRandausbildung(1);
    w->SetAttikahoeheBelag(0.12);
    w->SetAttikahoehe(0.9);
    w->SetAttikabreite(0.3);
    w->SetSchenkelInnen(0.01);
    w->SetSchenkelAussen(0.02);
    w->SetProfilneigung(3);
    w->SetUeberstandSchenkelInnen(0.04);
    w->SetUeberstandSchenkelAussen(0.05);
    w->SetBreiteDerOrtgangBlende(0.25);
    w->SetRinnenTyp(1);
    w->SetRinnenGroesse(4);
    w->SetAnschlusshoehe(0.7);
    w->SetWandhoehe(1.4);
    return w;
}

// Compares the wall's own fields only; name, corners and GUID are left to the caller. A new double
// field has to be added to the table below, otherwise the round-trip tests pass without looking at
// it.
void ErwarteGleich(const TFlachdachwand& a, const TFlachdachwand& b)
{
    EXPECT_EQ(a.Wandtyp, b.Wandtyp);
    EXPECT_EQ(a.Randausbildung, b.Randausbildung);
    EXPECT_EQ(a.RinnenTyp, b.RinnenTyp);
    EXPECT_EQ(a.RinnenGroesse, b.RinnenGroesse);
    const double TFlachdachwand::* felder[] = {
        &TFlachdachwand::AttikahoeheBelag,        &TFlachdachwand::Attikahoehe,
        &TFlachdachwand::Attikabreite,            &TFlachdachwand::SchenkelInnen,
        &TFlachdachwand::SchenkelAussen,          &TFlachdachwand::Profilneigung,
        &TFlachdachwand::UeberstandSchenkelInnen, &TFlachdachwand::UeberstandSchenkelAussen,
        &TFlachdachwand::BreitederOrtgangBlende,  &TFlachdachwand::Anschlusshoehe,
        &TFlachdachwand::Wandhoehe};
    for (auto feld : felder)
        EXPECT_DOUBLE_EQ(a.*feld, b.*feld);
}

TEST_F(Flachdachwand, VersionThreeComesBackAndCloneKeepsEverything)
{
    auto w = VolleWand();
    const QByteArray bytes = Saved(*w);
    auto gelesen = LadeWand(bytes);
    ErwarteGleich(*gelesen, *w);
    // Clone hands out a raw pointer that the caller owns. The cast then proves that the copy is a
    // wall and not merely its base class.
    std::unique_ptr<TCADBase> kopie(w->Clone());
    auto* k = dynamic_cast<TFlachdachwand*>(kopie.get());
    ASSERT_NE(k, nullptr);
    ErwarteGleich(*k, *w);
}

// The own part of the stream is the last 91 bytes of version 3: kind, eight
// doubles, two ints, a double, edge finish, two doubles.
constexpr int EigenerTeil = 1 + 8 * 8 + 4 + 4 + 8 + 1 + 8 + 8;

// Makes an older stream out of a version 3 one: it rewrites the last header byte and cuts the
// tail. This works only while the wall's own part stands at the very end of the stream.
QByteArray AlsVersion(QByteArray bytes, quint8 version)
{
    const QByteArray kopf = Header({0, 6, 20, 3});
    EXPECT_TRUE(bytes.startsWith(kopf));
    bytes[kopf.size() - 1] = char(version);
    // A version drops the fields it does not know from the end of the own part.
    const int weg = version == 0 ? 1 + 8 + 8 : version == 1 ? 8 + 8 : version == 2 ? 8 : 0;
    // Version 2 loses 8 bytes (Wandhoehe), version 1 loses 16 (AttikahoeheBelag too) and version 0
    // loses 17 (Randausbildung too).
    bytes.chop(weg);
    return bytes;
}

TEST_F(Flachdachwand, OlderVersionsFillTheFieldsTheyLack)
{
    auto w = VolleWand();
    const QByteArray drei = Saved(*w);
    ASSERT_GT(drei.size(), EigenerTeil);
    // Without a stored Wandhoehe the reader takes Anschlusshoehe, so versions 0 to 2 give 0.7 and
    // neither the constructor's 0.5 nor the saved 1.4. The other missing fields become 0.
    const struct {
        quint8 version;
        quint8 rand;
        double belag, wandhoehe;
    } faelle[] = {{0, 0, 0, 0.7}, {1, 1, 0, 0.7}, {2, 1, 0.12, 0.7}, {3, 1, 0.12, 1.4}};
    for (const auto& f : faelle) {
        auto g = LadeWand(AlsVersion(drei, f.version));
        EXPECT_EQ(g->Randausbildung, f.rand) << int(f.version);
        EXPECT_DOUBLE_EQ(g->AttikahoeheBelag, f.belag) << int(f.version);
        EXPECT_DOUBLE_EQ(g->Wandhoehe, f.wandhoehe) << int(f.version);
        EXPECT_DOUBLE_EQ(g->Anschlusshoehe, 0.7) << int(f.version);
    }
}

// The range check belongs to the setters. The XML reader, Clone and the stream carry the raw
// number, since a copy that went through SetRinnenGroesse would throw for a 7 from a file.
TEST_F(Flachdachwand, AFileGutterSizeOutOfRangeStillClonesAndSaves)
{
    auto w = AusXML(R"(<_Flachdachwand_ Typ="Traufe" RinnenGroesse="7" RinnenTyp="3"/>)");
    EXPECT_EQ(w->RinnenGroesse, 7);
    EXPECT_EQ(GetRinnenTeilung(w->RinnenGroesse), 0);
    std::unique_ptr<TCADBase> kopie;
    ASSERT_NO_THROW(kopie.reset(w->Clone()));
    EXPECT_EQ(static_cast<TFlachdachwand*>(kopie.get())->RinnenGroesse, 7);
    EXPECT_EQ(static_cast<TFlachdachwand*>(kopie.get())->RinnenTyp, 3);
    auto gelesen = LadeWand(Saved(*w));
    EXPECT_EQ(gelesen->RinnenGroesse, 7);
}

TEST_F(Flachdachwand, XmlWritesTheAttributesInOrder)
{
    TFlachdachwand w;
    // This does not show up in the attribute Typ, which holds the word for the wall kind, "Attika"
    // here.
    w.Typ = ftWand;
    pugi::xml_document doc;
    w.SaveToXML(doc, 300, 200);
    pugi::xml_node e = doc.child("_Flachdachwand_");
    ASSERT_TRUE(e);
    QStringList namen;
    // Joined into one string, so that a missing, additional or moved attribute fails the same
    // comparison.
    for (pugi::xml_attribute a : e.attributes())
        namen << QString::fromUtf8(a.name());
    EXPECT_EQ(namen.join(' '),
              QStringLiteral("Name GUID TYPGUID Typ UnterTyp Attikahoehe Attikabreite SchenkelInnen SchenkelAussen "
                             "Profilneigung UeberstandSchenkelInnen UeberstandSchenkelAussen BreitederOrtgangBlende "
                             "RinnenTyp RinnenGroesse Anschlusshoehe Randausbildung isTemp AufmassAusgabe Wandhoehe"));
    EXPECT_STREQ(e.attribute("Attikabreite").value(), "0.360");
    EXPECT_STREQ(e.attribute("Typ").value(), "Attika");
    EXPECT_STREQ(e.attribute("Randausbildung").value(), "Dachrandabschluss");
    EXPECT_FALSE(e.attribute("AttikahoeheBelag")) << "0 is not written";
}

TEST_F(Flachdachwand, XmlComesBack)
{
    auto w = VolleWand();
    w->Add(new TPunkt(0, 0, 0, false));
    w->Add(new TPunkt(4, 0, 0, false));
    w->Add(new TPunkt(4, 0, 1, false));
    w->Add(new TPunkt(0, 0, 1, false));
    w->Fehlflaechen->Add(MakeFlaeche({{1, 0}, {2, 0}, {2, 0}}));
    // Set to a value other than that of a wall in the project, so that the isTemp attribute has to
    // be read back.
    w->Temp = true;
    pugi::xml_document doc;
    w->SaveToXML(doc, 300, 200);
    auto g = std::make_unique<TFlachdachwand>();
    g->CreateFromXML(doc.first_child(), 300, 200);
    ErwarteGleich(*g, *w);
    EXPECT_EQ(g->Typ, ftWand);
    EXPECT_TRUE(g->Temp);
    EXPECT_EQ(g->Count(), 4);
    EXPECT_EQ(g->Fehlflaechen->Count(), 1);
    EXPECT_EQ(g->Name, w->Name);
    // The edges name their areas by it.
    EXPECT_EQ(g->GUID, w->GUID);
}

// Values that are missing, negative or unknown are replaced, and loading goes on. Text that is no
// number makes the reader throw instead.
TEST_F(Flachdachwand, XmlReaderFillsAndChecks)
{
    auto ohne = AusXML(R"(<_Flachdachwand_ Anschlusshoehe="0.8" AttikahoeheBelag="-1" Typ="Dach"/>)");
    EXPECT_DOUBLE_EQ(ohne->Wandhoehe, 0.8) << "no Wandhoehe: the connection height";
    EXPECT_DOUBLE_EQ(ohne->AttikahoeheBelag, 0);
    EXPECT_EQ(ohne->Wandtyp, fdwtAttika) << "an unknown kind word";
    auto auf = AusXML(R"(<_Flachdachwand_ Typ="Aufgehende Wand" Wandhoehe="-3" UnterTyp="Attika Deckelflaeche"/>)");
    EXPECT_EQ(auf->Wandtyp, fdwtAufGWand);
    EXPECT_DOUBLE_EQ(auf->Wandhoehe, 0);
    EXPECT_EQ(auf->UnterTyp, itAttikaKrone);
    EXPECT_THROW(AusXML(R"(<_Flachdachwand_ Attikahoehe="hoch"/>)"), EConvertError);
}

class Flachdachflaeche : public CadFixture {};

TEST_F(Flachdachflaeche, KnownByItsClassAndTakenOffAsFlatRoof)
{
    TFlachdachflaeche f;
    EXPECT_EQ(f.Typ, ftFlachdach);
    EXPECT_EQ(f.Name, QStringLiteral("Flachdachfläche"));
    EXPECT_TRUE(IstFlachdachflaeche(f));
    // The same Typ on a plain area is not enough, because the check goes by the class. That is
    // also why Clone has to return the derived class.
    TFlaeche plain;
    plain.Typ = ftFlachdach;
    EXPECT_FALSE(IstFlachdachflaeche(plain));
    EXPECT_EQ(f.GetMengenTyp(), (TMengenTyp{htDachflaechen, dftFlachDach}));
    std::unique_ptr<TCADBase> k(f.Clone());
    EXPECT_NE(dynamic_cast<TFlachdachflaeche*>(k.get()), nullptr);
}

// A corner holds the type of the edge that starts at it and runs to the next corner. The last
// corner, (4, 0), therefore answers for the closing edge back to (0, 0).
TEST_F(Flachdachflaeche, EdgesAnswerTheTypeOfTheirStartCorner)
{
    const std::vector<RPunkt> ecken = {{0, 0, 0}, {0, 5, 0}, {4, 5, 0}, {4, 0, 0}};
    auto f = CreateFromArray<TFlachdachflaeche>(ecken, ftFlachdach, itNone, 0);
    const TKantentyp typen[] = {ktAttikaInnen, ktTraufe, ktOrtgang, ktWandanschlussLinks};
    for (int i = 0; i < 4; ++i)
        f->Punkt(i)->Kantentyp = typen[i];
    for (int i = 0; i < 4; ++i) {
        const RPunkt a = ecken[size_t(i)];
        const RPunkt b = ecken[size_t((i + 1) % 4)];
        EXPECT_EQ(f->KlassifiziereStrecke(a, b), typen[i]) << i;
        EXPECT_EQ(f->KlassifiziereStrecke(b, a), typen[i]) << i << " backwards";
    }
    // A piece of an edge is enough: y from 1 to 2 lies on the first edge, which runs from y = 0 to
    // 5.
    EXPECT_EQ(f->KlassifiziereStrecke({0, 1, 0}, {0, 2, 0}), ktAttikaInnen) << "inside one edge";
    // This line comes from inside the area and only touches the first edge with its end point, so
    // it belongs to no edge.
    EXPECT_EQ(f->KlassifiziereStrecke({2, 2, 0}, {0, 2, 0}), ktUnbekannt);
    // Refresh numbers the corners from 1, while Punkt counts from 0.
    f->Refresh();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f->Punkt(i)->Nummer, i + 1);
}

} // namespace
