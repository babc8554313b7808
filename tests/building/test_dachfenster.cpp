// Roof windows, openings, combinations and additional elements: creation,
// laying onto the roof, streams, XML, the menu and the shop call.

#include "CadTestSupport.h"
#include "FlaecheTestSupport.h"
#include "building/Dachfenster.h"
#include "building/Solarmodule.h"
#include "datapool/vubGUID.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/globals.h"
#include "foundation/platformShell.h"
#include "planner/orvia.h"

#include <QBuffer>
#include <cmath>

using namespace cadtest;
using namespace flaechetest;
using testsupport::Hex;

namespace {

constexpr double kWurzel2 = 0.70710678118654752;

// A fresh window of w x h lying flat (creation turns it by 45 degrees;
// the test turns it back) and moved to (x, y) at height z.
template <class T = TDachFenster>
std::unique_ptr<T> Fenster(double w, double h, double x = 0, double y = 0, double z = 0, bool flach = true)
{
    auto f = std::make_unique<T>();
    f->CreateFromPunkte(TDachFenster::Rechteckecken(w, h));
    // The turn back is about the origin, where corner 0 still lies; it has to come before the
    // shift, or the window would swing away from (x, y). Without it the window keeps the tilt of
    // its creation.
    if (flach)
        f->DrehenGradUmUrsprung(-45, 0, 0);
    f->Verschieben(x, y, z);
    return f;
}

TFlaeche* Umriss(TCADBase& fenster)
{
    // Null when the first child is no area. Ecke uses the result unchecked, so it needs an element
    // that has its outline as child 0.
    return dynamic_cast<TFlaeche*>(fenster.Child(0));
}

RPunkt Ecke(TCADBase& fenster, int i)
{
    return Umriss(fenster)->Punkt(i)->GetPosition();
}

void ExpectPunkt(const RPunkt& p, double x, double y, double z, const char* was)
{
    EXPECT_NEAR(p.X, x, 1e-9) << was;
    EXPECT_NEAR(p.Y, y, 1e-9) << was;
    EXPECT_NEAR(p.Z, z, 1e-9) << was;
}

// The current project with one house whose roof faces the tests add.
class Dachprojekt : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // The windows in these tests get no roof handed over; they look it up through the current
        // project. The previous one is kept for TearDown.
        m_alt = AktuellesProjekt;
        AktuellesProjekt = &projekt;
        haus = new TDach();
        projekt.Add(haus);
    }
    void TearDown() override
    {
        // Restored while projekt still exists: the member dies after TearDown, and the global must
        // not point to it then.
        AktuellesProjekt = m_alt;
        CadFixture::TearDown();
    }
    // A face rising towards +Y with alpha from the eaves at y0 along X from
    // x0 over the width, depth along the slope.
    TFlaeche* Dachflaeche(double x0, double breite, double tiefe, double alpha, double y0 = 0)
    {
        // The face is built at the origin and shifted afterwards. The house takes it over, so the
        // returned pointer is borrowed and lives as long as the house.
        std::unique_ptr<TFlaeche> f = SchraegesRechteck(breite, tiefe, alpha);
        f->Verschieben(x0, y0, 0);
        TFlaeche* roh = f.release();
        haus->Add(roh);
        return roh;
    }
    // The height of the face's plane at (x, y).
    static double HoeheAuf(TFlaeche& f, double x, double y)
    {
        // Taken from the face's real plane, not from its angle. At 30 degrees from eaves at y = 0,
        // a point at y = 1 has the height tan 30 = 0.577.
        REbene e;
        f.GetEbene(e);
        return CalcEbeneZ(e, x, y);
    }

    TProjekt projekt;
    TDach* haus = nullptr;

private:
    TProjekt* m_alt = nullptr;
};

} // namespace

// --- creation ------------------------------------------------------------------------------

TEST_F(Dachprojekt, WindowFromWidthAndHeightLiesTurnedAboutXWithItsReferenceCorner)
{
    TDachFenster f;
    f.CreateFromPunkte(TDachFenster::Rechteckecken(0.78, 1.18));
    // The second argument of Rechteckecken is the edge from corner 0 to corner 1 and comes back as
    // GetBreite; the first is the edge to corner 3 and comes back as GetHoehe.
    EXPECT_NEAR(f.GetBreite(), 1.18, 1e-9);
    EXPECT_NEAR(f.GetHoehe(), 0.78, 1e-9);
    ASSERT_EQ(f.Count(), 1);
    TFlaeche* u = Umriss(f);
    EXPECT_EQ(u->Typ, ftFenster);
    EXPECT_EQ(u->UnterTyp, itFenster);
    EXPECT_FALSE(u->GetOption0()) << "window areas never take other windows";
    ExpectPunkt(Ecke(f, 0), 0, 0, 0, "corner 0");
    ExpectPunkt(Ecke(f, 1), 0, 1.18 * kWurzel2, 1.18 * kWurzel2, "corner 1 rose by 45 degrees");
    ExpectPunkt(Ecke(f, 3), 0.78, 0, 0, "corner 3");
    // Corners 0 and 3 are both at height 0, the lowest; corner 3 wins by its greater X of 0.78.
    EXPECT_EQ(f.GetBezugspunkt(), u->Punkt(3)) << "the point itself, not a copy";
    EXPECT_EQ(f.OriginalFlaechen->Count(), 1);
    EXPECT_EQ(f.Gruppennummer, -1);
    EXPECT_EQ(f.Optionen, 0);
}

TEST_F(Dachprojekt, OpeningKeepsItsKindAlsoInTheOriginal)
{
    TDachOeffnung o;
    o.CreateFromPunkte(TDachFenster::Rechteckecken(1, 1));
    EXPECT_EQ(Umriss(o)->Typ, ftOeffnung);
    EXPECT_EQ(Umriss(o)->UnterTyp, itFenster);
    // The original matters because loading restores the window area from the originals; a plain
    // window kind there would turn the opening into a window.
    auto* original = dynamic_cast<TFlaeche*>(o.OriginalFlaechen->Child(0));
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->Typ, ftOeffnung);
}

TEST_F(Dachprojekt, WedgeFrameAndArticleNumberSetters)
{
    TDachFenster f;
    // Other bits are set beforehand to show that the switch touches bit 0 alone: 0x06 becomes 0x07
    // and goes back to 0x06.
    f.Optionen = 0x06;
    f.SetAufkeilrahmen(true);
    EXPECT_EQ(f.Optionen, 0x07);
    EXPECT_FALSE(f.IsModified()) << "the wedge frame does not mark the window";
    f.SetAufkeilrahmen(false);
    EXPECT_EQ(f.Optionen, 0x06);
    f.SetArtikelnummer(QString());
    EXPECT_FALSE(f.IsModified()) << "the same number changes nothing";
    f.SetArtikelnummer(QStringLiteral("GGL 78"));
    EXPECT_TRUE(f.IsModified());
}

// --- placing -------------------------------------------------------------------------------

TEST_F(Dachprojekt, WindowOverOneFaceLiesOnItsPlane)
{
    TFlaeche* dach = Dachflaeche(0, 10, 6, 30);
    // Height 8 is well above the roof, whose upper edge lies at 6 * sin 30 = 3.
    auto f = Fenster(0.78, 1.18, 2, 1, 8);
    const RPunkt alt = Ecke(*f, 0);
    const RPunkt v = f->PlaceOnDachflaeche();
    const RPunkt neu = Ecke(*f, 0);
    // The result is the old position minus the new one, against the direction of movement, so a
    // window that came down has a positive Z.
    EXPECT_NEAR(v.X, alt.X - neu.X, 1e-9);
    EXPECT_NEAR(v.Z, alt.Z - neu.Z, 1e-9);
    EXPECT_GT(v.Z, 1) << "it came down onto the roof";
    for (int i = 0; i < 4; ++i) {
        const RPunkt p = Ecke(*f, i);
        EXPECT_NEAR(p.Z, HoeheAuf(*dach, p.X, p.Y), 1e-6) << "corner " << i << " on the plane";
    }
    EXPECT_NEAR(Umriss(*f)->Alpha, 30, 1e-9);
    EXPECT_NEAR(f->GetBreite(), 1.18, 1e-9) << "the window keeps its size";
}

struct Lage {
    const char* fall;
    double x, y;        // where the window of 1 x 1 is held
    bool flagGeloescht; // the faces' roof-window flag cleared
    bool oeffnung;
    bool gelegt;
};

class Platzierung : public Dachprojekt, public ::testing::WithParamInterface<Lage> {};

TEST_P(Platzierung, WindowOrOpeningIsPlacedOnlyWhollyOverOneSuitableFace)
{
    const Lage& l = GetParam();
    // Two faces of one roof side by side: x 0..5 and 5..10.
    for (TFlaeche* d : {Dachflaeche(0, 5, 6, 30), Dachflaeche(5, 5, 6, 30)})
        d->SetOption0(!l.flagGeloescht);
    std::unique_ptr<TDachFenster> f = l.oeffnung ? std::unique_ptr<TDachFenster>(Fenster<TDachOeffnung>(1, 1, l.x, l.y, 8))
                                                 : Fenster(1, 1, l.x, l.y, 8);
    const RPunkt alt = Ecke(*f, 0);
    const RPunkt v = f->PlaceOnDachflaeche();
    const RPunkt neu = Ecke(*f, 0);
    // A refused placement returns zero and leaves the window where it was, not halfway to a face.
    if (l.gelegt) {
        EXPECT_GT(v.Z, 1) << l.fall;
    } else {
        ExpectPunkt(v, 0, 0, 0, l.fall);
        ExpectPunkt(neu, alt.X, alt.Y, alt.Z, l.fall);
    }
}

// The seam is at x = 5 and the roof ends at x = 10. A window from 4.5 to 5.5 crosses the seam, one
// from 9.5 to 10.5 sticks out; both are refused although they touch the roof in plan. The cleared
// flag stops a window but not an opening.
INSTANTIATE_TEST_SUITE_P(Faelle, Platzierung,
                         ::testing::Values(Lage{"over one face", 1, 1, false, false, true},
                                           Lage{"over two faces", 4.5, 1, false, false, false},
                                           Lage{"partly beside the roof", 9.5, 1, false, false, false},
                                           Lage{"beside the roof", 20, 1, false, false, false},
                                           Lage{"window over faces without the flag", 1, 1, true, false, false},
                                           Lage{"opening over faces without the flag", 1, 1, true, true, true}));

TEST_F(Dachprojekt, WindowHeldOverAPlacedWindowLandsOnTheRoofBelowBoth)
{
    TFlaeche* dach = Dachflaeche(0, 10, 6, 30);
    // The project takes the lower window over, so the placing of the second one can meet it.
    auto* unten = Fenster(2, 2, 1, 1, 8).release();
    projekt.Add(unten);
    unten->PlaceOnDachflaeche();
    ASSERT_NEAR(Ecke(*unten, 0).Z, HoeheAuf(*dach, Ecke(*unten, 0).X, Ecke(*unten, 0).Y), 1e-6);
    auto f = Fenster(0.5, 0.5, 1.5, 1.5, 8);
    f->PlaceOnDachflaeche();
    const RPunkt p = Ecke(*f, 0);
    EXPECT_NEAR(p.Z, HoeheAuf(*dach, p.X, p.Y), 1e-6) << "on the roof, not on the lower window";
}

TEST_F(Dachprojekt, FaceBelowTheReferenceCornerIsFoundStrictlyInside)
{
    TFlaeche* dach = Dachflaeche(0, 10, 6, 30);
    auto f = Fenster(1, 1, 2, 1, 0);
    // Laying it down first puts the window into the plane of the face; GetDachflaeche then has to
    // return that face itself, compared by address. At x = 30 there is nothing below and the
    // result is null.
    f->PlaceOnDachflaeche();
    EXPECT_EQ(f->GetDachflaeche(), dach);
    auto draussen = Fenster(1, 1, 30, 1, 0);
    EXPECT_EQ(draussen->GetDachflaeche(), nullptr);
}

// --- stream --------------------------------------------------------------------------------

TEST_F(Dachprojekt, WindowStreamsKeepGroupOptionsAndArticle)
{
    TDachFenster f;
    f.CreateFromPunkte(TDachFenster::Rechteckecken(0.78, 1.18));
    f.Gruppennummer = 4;
    f.Optionen = 1;
    f.Artikelnummer = QStringLiteral("A&B 1/2");
    TDachFenster g;
    const QByteArray bytes = Saved(f);
    // LoadFrom tells how many bytes were consumed. Equality with the size proves that reading and
    // writing agree on the length; one field too many or too few would shift everything stored
    // after the record.
    EXPECT_EQ(LoadFrom(g, bytes), bytes.size());
    EXPECT_EQ(g.Gruppennummer, 4);
    EXPECT_EQ(g.Optionen, 1);
    EXPECT_EQ(g.Artikelnummer, "A&B 1/2");
    EXPECT_EQ(g.Count(), 1) << "the window area comes back from the originals";
    EXPECT_NEAR(g.GetBreite(), 1.18, 1e-9);
}

TEST_F(Dachprojekt, OlderWindowVersionsReadWithDefaults)
{
    // Header and the CAD object's own part of a record without building fields.
    const QByteArray kopf = Hex("00 00 00 00 00 00 00 00 0E");
    struct Fall {
        quint8 v;
        QByteArray rest;
        qint32 gruppe;
        quint8 optionen;
        const char* artikel;
    };
    // Each version adds to the end of the one before: 3 the group, 4 two link words, 5 the options
    // byte, 6 the article number. Fields that a version lacks get the defaults -1, 0 and empty
    // text.
    const Fall faelle[] = {
        {2, {}, -1, 0, ""},
        {3, Int32(5), 5, 0, ""},
        {4, Int32(5) + Int32(0) + Int32(0), 5, 0, ""},
        {5, Int32(5) + Int32(0) + Int32(0) + Hex("01"), 5, 1, ""},
        {6, Int32(5) + Int32(0) + Int32(0) + Hex("01") + Bytes().Str(QStringLiteral("GGL")).data, 5, 1, "GGL"},
    };
    for (const Fall& fall : faelle) {
        TDachFenster f;
        // Filled beforehand, so the empty result for versions 2 to 5 shows that loading resets the
        // field and does not merely leave it.
        f.Artikelnummer = QStringLiteral("alt");
        const QByteArray bytes = Header({0, 6, 0, fall.v}) + kopf + fall.rest;
        EXPECT_EQ(LoadFrom(f, bytes), bytes.size()) << int(fall.v);
        EXPECT_EQ(f.Gruppennummer, fall.gruppe) << int(fall.v);
        EXPECT_EQ(f.Optionen, fall.optionen) << int(fall.v);
        EXPECT_EQ(f.Artikelnummer, fall.artikel) << int(fall.v);
        // Same result by two ways: versions 2 and 3 have no link words, the later ones hold 0,
        // which means none.
        EXPECT_EQ(f.UntenIndex, -1);
        EXPECT_EQ(f.ObenIndex, -1);
    }
}

TEST_F(Dachprojekt, LinkWordsNeverNameAnElementByAccident)
{
    // Words other writers left: 0 for none and values that name nothing.
    struct Fall {
        qint32 wort;
        qint32 index;
    };
    // A word is the index plus one, which keeps 0 free for no link: 1 is element 0, 3 is element
    // 2. Zero and negative words give -1. A huge word is merely lowered by one; the conversion
    // knows no list length, so the index still needs a range check.
    for (const Fall& f : {Fall{0, -1}, Fall{-7, -1}, Fall{1, 0}, Fall{3, 2}, Fall{0x02A4F3C8, 0x02A4F3C7}})
        EXPECT_EQ(TDachFenster::WortAlsIndex(f.wort), f.index) << f.wort;
    EXPECT_EQ(TDachFenster::IndexAlsWort(-1), 0);
    EXPECT_EQ(TDachFenster::IndexAlsWort(0), 1);

    Kombination c;
    std::unique_ptr<TDachfensterKombination> k(c.k);
    c.unten->Oben = nullptr;
    c.oben->Unten = nullptr;
    c.element->Bezug = nullptr;
    const QByteArray bytes = Written([&](TQivWriteReader& w) { w.WriteObject(k.get()); });
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    std::unique_ptr<TQivPersistent> gelesen(reader.ReadObject());
    auto* g = dynamic_cast<TDachfensterKombination*>(gelesen.get());
    ASSERT_NE(g, nullptr);
    for (int i = 0; i < 3; ++i) {
        auto* e = dynamic_cast<TDachFenster*>(g->Elemente->Child(i));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Unten, nullptr) << "no link stays none, not element 0";
        EXPECT_EQ(e->Oben, nullptr);
    }
    EXPECT_EQ(dynamic_cast<TZusatzElement*>(g->Elemente->Child(2))->Bezug, nullptr);
}

// --- copies --------------------------------------------------------------------------------

TEST_F(Dachprojekt, CloneKeepsClassAreasAndPlannerPosition)
{
    // Both live on the stack and are declared before the windows, so neither a window nor its
    // clone may free them. The clone has to point to the same objects, not to copies.
    TSelItem planer;
    TOrviaFenster katalogfenster;
    for (int art = 0; art < 3; ++art) {
        std::unique_ptr<TDachFenster> quelle;
        if (art == 0)
            quelle = Fenster(1, 1);
        else if (art == 1)
            quelle = Fenster<TDachOeffnung>(1, 1);
        else
            quelle = std::make_unique<TZusatzElement>(QStringLiteral("QID"), QString());
        // An extra area beyond the one from creation, so a clone that merely rebuilt its default
        // shape would show a wrong count.
        quelle->Add(MakeFlaeche({{0, 0}, {1, 0}, {1, 1}}));
        quelle->PlanerPosition = &planer;
        quelle->Fensterdaten = &katalogfenster;
        std::unique_ptr<TCADBase> kopie(quelle->Clone());
        EXPECT_EQ(&kopie->ClassType(), &quelle->ClassType()) << quelle->ClassName().toStdString();
        EXPECT_EQ(kopie->Count(), quelle->Count());
        EXPECT_EQ(dynamic_cast<TDachFenster*>(kopie.get())->PlanerPosition, &planer);
        EXPECT_EQ(dynamic_cast<TDachFenster*>(kopie.get())->Fensterdaten, &katalogfenster);
    }
}

// --- XML -----------------------------------------------------------------------------------

TEST_F(Dachprojekt, WindowXmlKeepsArticleTakeOffSwitchAndAreas)
{
    // Flat is off, so the window goes into the file with its tilt of 45 degrees; the size read
    // back then depends on all three coordinates.
    auto f = Fenster(0.78, 1.18, 1, 2, 0, false);
    f->Name = QStringLiteral("Dachfenster GGL 78");
    f->Artikelnummer = QStringLiteral("A&B 1/2");
    f->Typnummer = 3;
    f->SetAufmassAusgabe(false);
    pugi::xml_document doc;
    f->SaveToXML(doc, 300, 200);
    pugi::xml_node e = doc.child("Dachfenster");
    ASSERT_TRUE(e);
    QStringList namen;
    for (pugi::xml_attribute a = e.first_attribute(); a; a = a.next_attribute())
        namen << QString::fromUtf8(a.name());
    // The order is fixed: the attributes shared with a building come first and the article number
    // is added at the end.
    EXPECT_EQ(namen.join(','), "Name,GUID,RefPointX,RefPointY,Grundwinkel,Tag,AufmassAusgabe,Artikelnummer");
    EXPECT_STREQ(e.attribute("AufmassAusgabe").value(), "0");
    EXPECT_STREQ(e.last_child().name(), "Standardflaechen");

    TDachFenster g;
    g.CreateFromXML(e, 300, 200);
    EXPECT_EQ(g.Name, f->Name);
    EXPECT_EQ(g.Artikelnummer, "A&B 1/2");
    EXPECT_FALSE(g.GetAufmassAusgabe());
    EXPECT_EQ(g.Typnummer, 3);
    EXPECT_EQ(g.GUID->GetGUIDString(), f->GUID->GetGUIDString());
    ASSERT_EQ(g.Count(), 1);
    EXPECT_EQ(g.OriginalFlaechen->Count(), 1);
    EXPECT_NEAR(g.GetBreite(), 1.18, 1e-6);
    EXPECT_EQ(Umriss(g)->Typ, ftFenster);
}

TEST_F(Dachprojekt, WindowXmlReadsValuesAndIgnoresUnknownAttributes)
{
    pugi::xml_document doc;
    // The element names inside Standardwerte do not matter, their Value does. Inside
    // Standardflaechen it is the name that counts.
    ASSERT_TRUE(doc.load_string("<Dachfenster Name=\"F\" Tag=\"x\" RefPointX=\"1,5\" Unbekannt=\"1\">"
                                "<Standardwerte><W Value=\"78\"/><W Value=\"1.18\"/></Standardwerte>"
                                "<Standardflaechen><_Flaeche_/><Anderes/></Standardflaechen></Dachfenster>"));
    TDachFenster g;
    g.CreateFromXML(doc.first_child(), 300, 200);
    EXPECT_EQ(g.Typnummer, 0) << "a tag that is no number";
    EXPECT_DOUBLE_EQ(g.RefPoint->X, 1.5);
    ASSERT_EQ(g.WerteArray.size(), 2u);
    EXPECT_DOUBLE_EQ(g.WerteArray[1], 1.18);
    EXPECT_EQ(g.OriginalFlaechen->Count(), 1) << "only _Flaeche_ elements are original areas";
    EXPECT_TRUE(g.Artikelnummer.isEmpty());
    EXPECT_TRUE(g.GetAufmassAusgabe());
}

// --- menu and shop call --------------------------------------------------------------------

TEST_F(Dachprojekt, MenuShowsTheTakeOffSwitchAndTheShopCallOnly)
{
    auto f = Fenster(1, 1);
    f->Typnummer = 5; // a window from the input page also has the value-list item
    // The second round shows that asking for the menu again adds no item twice.
    for (int mal = 0; mal < 2; ++mal) {
        TPopupMenu* menu = f->GetPopupMenu();
        QStringList sichtbar;
        for (int i = 0; i < menu->Items.Count(); ++i)
            if (menu->Items.Items(i)->Visible)
                sichtbar << menu->Items.Items(i)->Caption;
        EXPECT_EQ(sichtbar.join('|'), QString::fromUtf8("Im &Aufmaß ausgeben|Shopaufruf")) << mal;
    }
}

// Catches the address that would be opened: the hook gets it in place of the system's browser.
// Adresse writes the shop's base address to the registry setting that the call reads.
class Shopaufruf : public Dachprojekt {
protected:
    void SetUp() override
    {
        Dachprojekt::SetUp();
        OpenUrlHook = [this](const QUrl& url) {
            // Fully encoded, because the default text form of QUrl shows some escapes decoded and
            // would hide what the test compares.
            geoeffnet << url.toString(QUrl::FullyEncoded);
            return true;
        };
    }
    void TearDown() override
    {
        // The hook captures this; left in place, it would call into a destroyed fixture.
        OpenUrlHook = nullptr;
        Dachprojekt::TearDown();
    }
    void Adresse(const QString& adresse)
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(DachfensterShopSchluessel(), true));
        reg.WriteString(QString::fromLatin1(DachfensterShopWert), adresse);
    }
    QStringList geoeffnet;
};

TEST_F(Shopaufruf, ArticleNumberGoesInEncodedAsTheQuery)
{
    struct Fall {
        const char* adresse;
        const char* artikel;
        const char* erwartet; // empty: nothing is opened
    };
    // The article number is percent-encoded as a whole and becomes the query: & gives %26, the
    // blank %20, / gives %2F. A query or fragment in the setting is replaced, as the second row
    // shows. An empty number, a plain http address, another scheme or an empty address opens
    // nothing.
    const Fall faelle[] = {
        {"https://shop.example.org/suche", "A&B 1/2", "https://shop.example.org/suche?A%26B%201%2F2"},
        {"https://shop.example.org/suche?alt=1#x", "GGL+78=#?", "https://shop.example.org/suche?GGL%2B78%3D%23%3F"},
        {"https://shop.example.org/", "", ""},
        {"http://shop.example.org/", "GGL", ""},
        {"javascript:alert(1)", "GGL", ""},
        {"", "GGL", ""},
    };
    for (const Fall& fall : faelle) {
        geoeffnet.clear();
        Adresse(QString::fromUtf8(fall.adresse));
        auto f = Fenster(1, 1);
        f->Artikelnummer = QString::fromUtf8(fall.artikel);
        f->GetPopupMenu();
        TMenuItem* shop = f->GetPopupMenu()->Items.Items(f->GetPopupMenu()->Items.Count() - 1);
        ASSERT_EQ(shop->Caption, "Shopaufruf");
        shop->Click();
        if (*fall.erwartet)
            EXPECT_EQ(geoeffnet, QStringList{QString::fromUtf8(fall.erwartet)}) << fall.adresse;
        else
            EXPECT_TRUE(geoeffnet.isEmpty()) << fall.adresse << " " << geoeffnet.join(' ').toStdString();
    }
}

TEST_F(Shopaufruf, NoSettingOpensNothing)
{
    auto f = Fenster(1, 1);
    f->Artikelnummer = QStringLiteral("GGL");
    f->ShopaufrufClick();
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_TRUE(tmp.logText().contains("Shopaufruf"));
}

// --- combinations --------------------------------------------------------------------------

namespace {

// Frees count themselves, to see that every part goes exactly once.
struct Zaehler {
    // Static, since the objects are gone when the numbers are read. A test has to reset them
    // before use.
    static inline int fenster = 0;
    static inline int flaechen = 0;
};
// The destructor is virtual in the base, so this one runs also when the combination deletes
// through a base pointer.
class ZaehlFenster : public TDachFenster {
public:
    ~ZaehlFenster() override { ++Zaehler::fenster; }
};
class ZaehlFlaeche : public TFehlFlaeche {
public:
    ZaehlFlaeche() : TFehlFlaeche(0.0) {}
    ~ZaehlFlaeche() override { ++Zaehler::flaechen; }
};

// A combination of two flat windows of 1 x 1 side by side, the second at
// dx from the first, and an outline around both; held at height z.
std::unique_ptr<TDachfensterKombination> Paar(double x, double y, double z, double dx = 1.5)
{
    // AddFenster and Umrisse take the objects over, hence release. With dx = 1.5 there is a gap of
    // 0.5 between the windows and the outline runs from x to x + 2.5.
    auto k = std::make_unique<TDachfensterKombination>();
    k->AddFenster(Fenster(1, 1, x, y, z).release());
    k->AddFenster(Fenster(1, 1, x + dx, y, z).release());
    k->Umrisse->Add(CreateFromArray<TFehlFlaeche>(
                        std::vector<RPunkt>{{x, y, z}, {x, y + 1, z}, {x + dx + 1, y + 1, z}, {x + dx + 1, y, z}},
                        ftFenster, itFehl, 0)
                        .release());
    return k;
}

void ExpectInvariante(TDachfensterKombination& k)
{
    // The combination's children are no areas of their own but the first area of each element, at
    // the same index and the same address. Moving, loading and placing must all keep to this.
    ASSERT_EQ(k.Count(), k.Elemente->Count());
    for (int i = 0; i < k.Count(); ++i)
        EXPECT_EQ(k.Child(i), k.Elemente->Child(i)->Child(0)) << "child " << i;
}

} // namespace

TEST_F(Dachprojekt, CombinationStreamKeepsElementsOutlinesAndNumber)
{
    auto k = Paar(0, 0, 0);
    k->Kennzahl = 7;
    TDachfensterKombination g;
    const QByteArray bytes = Saved(*k);
    EXPECT_EQ(LoadFrom(g, bytes), bytes.size());
    EXPECT_EQ(g.Kennzahl, 7);
    EXPECT_EQ(g.Elemente->Count(), 2);
    EXPECT_EQ(g.Umrisse->Count(), 1);
    EXPECT_NE(dynamic_cast<TFehlFlaeche*>(g.Umrisse->Child(0)), nullptr);
    ExpectInvariante(g);
    ExpectInvariante(*k);
    EXPECT_EQ(g.OriginalFlaechen->Count(), 0) << "it keeps no original areas";

    // Version 0 has no number: the record ends after the outlines.
    QByteArray v0 = bytes.left(bytes.size() - 4);
    // Cutting off the last 4 bytes removed the number. The version byte must go to 0 as well, or
    // the reader would look for it past the end.
    const int versionen = int(g.ClassVersions.size());
    v0[4 + versionen] = 0; // the combination's own version byte, the last of the header
    TDachfensterKombination h;
    // A value to be overwritten: a record without the number sets 0 and does not keep 9.
    h.Kennzahl = 9;
    EXPECT_EQ(LoadFrom(h, v0), v0.size());
    EXPECT_EQ(h.Kennzahl, 0);
    ExpectInvariante(h);
}

TEST_F(Dachprojekt, CombinationMovesAndTurnsItsElementsAndOutlinesOnce)
{
    auto k = Paar(0, 0, 0);
    const RPunkt ref = k->RefPoint->GetPosition();
    // The elements' areas hang in two places, under the elements and as children of the
    // combination. Moving along both paths would shift them twice, and the first corner would be
    // at (2, 4) instead of (1, 2).
    k->Verschieben(1, 2, 0);
    ExpectPunkt(Ecke(*k->Elemente->Child(0), 0), 1, 2, 0, "first element");
    ExpectPunkt(Ecke(*k->Elemente->Child(1), 0), 2.5, 2, 0, "second element");
    RPunkt min, max;
    InitMinMax(min, max);
    k->Umrisse->GetMinMax(min, max);
    ExpectPunkt(min, 1, 2, 0, "outline");
    ExpectPunkt(max, 3.5, 3, 0, "outline");
    ExpectPunkt(k->RefPoint->GetPosition(), ref.X, ref.Y, ref.Z, "the reference point stays");
    ExpectInvariante(*k);

    TPunkt* umrissEcke = dynamic_cast<TFlaeche*>(k->Umrisse->Child(0))->Punkt(2);
    const RPunkt umrissVorher = umrissEcke->GetPosition();
    const RPunkt zentrum{1, 2, 0};
    k->DrehenGrad(zentrum, 0, 0, 90);
    // A half turn, as from turning twice, would put this corner at x = -0.5.
    const RPunkt soll = DrehePosition({2.5, 2, 0}, zentrum, 0, 0, DegToRad(90));
    ExpectPunkt(Ecke(*k->Elemente->Child(1), 0), soll.X, soll.Y, soll.Z, "turned once about the centre");
    const RPunkt umrissSoll = DrehePosition(umrissVorher, zentrum, 0, 0, DegToRad(90));
    ExpectPunkt(umrissEcke->GetPosition(), umrissSoll.X, umrissSoll.Y, umrissSoll.Z, "outline turned once");
    ExpectInvariante(*k);
}

TEST_F(Dachprojekt, FreeingACombinationFreesEveryPartOnce)
{
    Zaehler::fenster = 0;
    Zaehler::flaechen = 0;
    {
        TDachfensterKombination k;
        for (int i = 0; i < 3; ++i) {
            auto* f = new ZaehlFenster();
            f->Add(new ZaehlFlaeche());
            k.AddFenster(f);
        }
        k.Umrisse->Add(new ZaehlFlaeche());
        // Each element area is now reachable through the combination and through its element, the
        // case in which it could be freed twice.
        k.ErneuereFlaechen();
    }
    EXPECT_EQ(Zaehler::fenster, 3);
    EXPECT_EQ(Zaehler::flaechen, 4) << "three element areas and the outline";
}

TEST_F(Dachprojekt, CombinationIsPlacedByItsFirstAreaOnly)
{
    TFlaeche* dach = Dachflaeche(0, 5, 6, 30);
    dach->SetOption0(false); // not consulted for combinations
    Dachflaeche(5, 5, 6, 30);
    // The second window reaches beyond the first face.
    auto k = Paar(1, 1, 8, 3.5);
    // The first window covers x 1 to 2, the second 4.5 to 5.5 across the seam at 5. That would
    // stop a single window, but the combination follows its first area.
    const RPunkt v = k->PlaceOnDachflaeche();
    EXPECT_GT(v.Z, 1);
    const RPunkt p = Ecke(*k->Elemente->Child(0), 0);
    EXPECT_NEAR(p.Z, HoeheAuf(*dach, p.X, p.Y), 1e-6);
    ExpectInvariante(*k);

    // Now the first area itself crosses the seam, so the whole combination stays.
    auto daneben = Paar(4.5, 1, 8);
    ExpectPunkt(daneben->PlaceOnDachflaeche(), 0, 0, 0, "first area over two faces");

    TDachfensterKombination leer;
    ExpectPunkt(leer.PlaceOnDachflaeche(), 0, 0, 0, "no elements: not placed");
}

TEST_F(Dachprojekt, CheckFensterWantsEveryCornerOfEveryElement)
{
    // The face is 4 x 4. With dx = 1.5 from x = 1 the pair ends at 3.5, inside; with dx = 2.5 it
    // ends at 4.5, outside.
    auto flaeche = Flaeche({{0, 0, 0}, {0, 4, 0}, {4, 4, 0}, {4, 0, 0}});
    EXPECT_TRUE(Paar(0, 0, 0).get()->CheckFenster(*flaeche)) << "corners on the outline count";
    EXPECT_TRUE(Paar(1, 1, 0, 1.5)->CheckFenster(*flaeche));
    EXPECT_FALSE(Paar(1, 1, 0, 2.5)->CheckFenster(*flaeche)) << "one corner of the second element outside";
    TDachfensterKombination leer;
    EXPECT_TRUE(leer.CheckFenster(*flaeche));
}

// --- additional elements -------------------------------------------------------------------

TEST_F(Dachprojekt, AdditionalElementShapesByTypeCode)
{
    struct Fall {
        const char* code;
        quint8 art;
        int ecken;
        const char* name;
    };
    // Codes are matched without regard to case. GIR and QIR share a shape, as do QIU and QIL; an
    // unknown or empty code falls through to shape 4.
    const Fall faelle[] = {
        {"qid", 0, 3, "Zusatzelement oben Dreieck"},   {"gir", 1, 24, "Zusatzelement oben Rund"},
        {"QIR", 1, 24, "Zusatzelement oben Rund"},     {"QIV", 2, 4, "Zusatzelement oben Rechteck"},
        {"QIU", 3, 4, "Zusatzelement unten"},          {"qil", 3, 4, "Zusatzelement unten"},
        {"XYZ", 4, 4, "Zusatzelement unten Fassade"},  {"", 4, 4, "Zusatzelement unten Fassade"},
    };
    for (const Fall& fall : faelle) {
        TZusatzElement e(QString::fromLatin1(fall.code), QStringLiteral("unbenutzt"));
        EXPECT_EQ(e.Elementart, fall.art) << fall.code;
        EXPECT_EQ(e.Typcode, QString::fromLatin1(fall.code).toUpper());
        EXPECT_EQ(e.Name, QString::fromUtf8(fall.name)) << fall.code;
        EXPECT_DOUBLE_EQ(e.GetBreite(), 1.0);
        EXPECT_DOUBLE_EQ(e.GetHoehe(), 1.0);
        ASSERT_EQ(Umriss(e)->Count(), fall.ecken) << fall.code;
        EXPECT_EQ(e.OriginalFlaechen->Count(), 1);
        RPunkt min, max;
        InitMinMax(min, max);
        e.GetMinMax(min, max);
        // Shape 4 stands upright and hangs below the origin, Z from -1 to 0; the others lie flat
        // at Z = 0.
        if (fall.art == 4) {
            // Upright in the XZ plane, below the origin.
            EXPECT_NEAR(min.Y, 0, 1e-9) << fall.code;
            EXPECT_NEAR(max.Y, 0, 1e-9);
            EXPECT_NEAR(min.Z, -1, 1e-9);
            EXPECT_NEAR(max.Z, 0, 1e-9);
        } else {
            EXPECT_NEAR(min.Z, 0, 1e-9) << fall.code << " lies flat";
            EXPECT_NEAR(max.Z, 0, 1e-9) << fall.code;
            EXPECT_NEAR(max.X - min.X, 1, 1e-9) << fall.code;
        }
    }
}

TEST_F(Dachprojekt, RoundTopOfUnitSizeIsTheWholeCircle)
{
    TZusatzElement e(QStringLiteral("QIR"), QString());
    RPunkt min, max;
    InitMinMax(min, max);
    e.GetMinMax(min, max);
    ExpectPunkt(min, 0, 0, 0, "box from the origin");
    ExpectPunkt(max, 1, 1, 0, "one metre each way");
    // Each of the 24 corners is 0.5 from the centre (0.5, 0.5), so the corners lie on the circle
    // and the edges cut slightly inside it.
    for (int i = 0; i < 24; ++i) {
        const RPunkt p = Ecke(e, i);
        EXPECT_NEAR(std::hypot(p.X - 0.5, p.Y - 0.5), 0.5, 1e-9) << i;
    }
}

TEST_F(Dachprojekt, ElementReferenceCornerIsTheLowestRightmostOnceFlat)
{
    TZusatzElement dreieck(QStringLiteral("QID"), QString());
    // All corners are at the same height while the element is flat, so the greater X decides.
    EXPECT_EQ(dreieck.GetBezugspunkt(), Umriss(dreieck)->Punkt(2)) << "(1,0) beats (0,0) on equal height";
    TZusatzElement unten(QStringLiteral("QIU"), QString());
    EXPECT_EQ(unten.GetBezugspunkt(), Umriss(unten)->Punkt(3));
}

TEST_F(Dachprojekt, ElementStreamKeepsItsShape)
{
    TZusatzElement e(QStringLiteral("QIV"), QString());
    e.Reserve = 0;
    TZusatzElement g;
    const QByteArray bytes = Saved(e);
    EXPECT_EQ(LoadFrom(g, bytes), bytes.size());
    EXPECT_EQ(g.Elementart, 2);
    EXPECT_EQ(g.Bezug, nullptr);
    // The record ends with 9 bytes: the link word 0 for no Bezug, the shape 2 in one byte and the
    // reserve of 4 bytes.
    EXPECT_TRUE(bytes.endsWith(Int32(0) + Hex("02") + Int32(0))) << "no link, the shape, the reserve";
}

// --- module areas --------------------------------------------------------------------------

TEST_F(Dachprojekt, ModuleAreasKeepTheirClassAndPaintInItsColour)
{
    struct Fall {
        std::function<TFlaeche*()> neu;
        TColor farbe;
    };
    const Fall faelle[] = {
        {[] { return new TSolarModul(0.0); }, 0xD09050},
        {[] { return new TPhotovoltaikModul(0.0); }, 0x803A1E},
        {[] { return new TFensterModul(0.0); }, 0xF0E8C8},
        {[] { return new TBlindModul(0.0); }, 0xA0A0A0},
    };
    Planansicht();
    for (const Fall& fall : faelle) {
        std::unique_ptr<TFlaeche> modul(fall.neu());
        for (RPunkt p : {RPunkt{1, 1, 0}, RPunkt{1, 2, 0}, RPunkt{2, 2, 0}, RPunkt{2, 1, 0}})
            modul->Add(new TPunkt(p, false));
        // A clone must be of the module's own class and not a plain area, as the class decides the
        // colour.
        std::unique_ptr<TCADBase> kopie(modul->Clone());
        EXPECT_EQ(&kopie->ClassType(), &modul->ClassType());
        EXPECT_EQ(kopie->Count(), 4);
        RecordingCanvas canvas;
        modul->Paint(kPlanRechteck, canvas);
        ASSERT_EQ(canvas.Calls.size(), 1u) << modul->ClassName().toStdString();
        EXPECT_EQ(canvas.Calls[0].Op, "Polygon");
        EXPECT_EQ(canvas.Calls[0].Brush.Color, fall.farbe);
        EXPECT_EQ(canvas.Calls[0].Points.size(), 4u);

        // Removed from the end, so that index 2 still names the third corner.
        modul->RemoveAndFree(modul->Child(3));
        modul->RemoveAndFree(modul->Child(2));
        canvas.Clear();
        modul->Paint(kPlanRechteck, canvas);
        EXPECT_TRUE(canvas.Calls.empty()) << "two corners paint nothing";
    }
    TSperrflaeche sperr(0.0);
    std::unique_ptr<TCADBase> kopie(sperr.Clone());
    EXPECT_NE(dynamic_cast<TSperrflaeche*>(kopie.get()), nullptr);
}

TEST_F(Dachprojekt, BlockedAreaOfARoofAreaIsPaintedInItsColour)
{
    Planansicht();
    auto dach = Flaeche({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
    auto* sperr = new TSperrflaeche(0.0);
    for (RPunkt p : {RPunkt{1, 1, 0}, RPunkt{1, 2, 0}, RPunkt{2, 2, 0}, RPunkt{2, 1, 0}})
        sperr->Add(new TPunkt(p, false));
    // The blocked area belongs to the roof area, which paints it along with itself; it is never
    // painted directly here.
    dach->Sperrflaechen->Add(sperr);
    RecordingCanvas canvas;
    dach->Paint(kPlanRechteck, canvas);
    bool gesehen = false;
    for (const TCanvasCall& c : canvas.Calls)
        if (c.Op == "Polygon" && c.Brush.Color == 255)
            gesehen = true;
    EXPECT_TRUE(gesehen) << canvas.Log().join('\n').toStdString();
}
