// The covering look: project values, the covering kind from the layer path,
// tile pictures, sizes and slate textures from the data tree (bad files
// skipped), the covering element of a face's XML, and the renderer's pixels.
#include "CadTestSupport.h"

#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/cadtypes.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "foundation/Canvas.h"
#include "foundation/PageWrt.h"
#include "foundation/pdf/PdfDocument.h"
#include "foundation/globals.h"
#include "lv/LVPositionen.h"
#include "modules/EindeckungTexturU.h"
#include "modules/Scharendef.h"
#include "modules/Schiefertypes.h"
#include "modules/dllmgr.h"
#include "project/Projekt.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <pugixml.hpp>

#include <sstream>

namespace {

// Both paths are relative and have no leading slash, since they are joined either to the temporary
// folder by ordner() or straight to BaseFolder, which has to end in a slash for that.
const QString kKacheln = QStringLiteral("Tegmora/Schichten/Dach/006_Eindeckung/Ziegel_Dachsteine/Grafiken/Kacheln");
const QString kSchiefer = QStringLiteral("Tegmora/Schichten/Dach/006_Eindeckung/Schiefer/Texturen");

// Each test gets an empty temporary folder as its base folder and a fresh project as the current
// one. Files, layers and values exist as far as the test makes them, unless it points at the
// sample tree. The project is a raw pointer owned by the fixture, from SetUp to TearDown.
class EindeckungTextur : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        cadtest::CadFixture::SetUp();
        m_altBasis = BaseFolder;
        BaseFolder = m_dir.path() + QLatin1Char('/');
        // The tile picture is cached between calls, so the cache is dropped once the base folder
        // has changed. Otherwise a picture found by an earlier test could be handed out here.
        EindeckungTexturFinalization();
        projekt = new TProjekt;
        AktuellesProjekt = projekt;
    }
    void TearDown() override
    {
        // Dropped again, so that nothing read from this test's folder outlives it.
        EindeckungTexturFinalization();
        // The global is cleared before the project is deleted, so it does not point at a destroyed
        // object, not even while the destructor runs.
        AktuellesProjekt = nullptr;
        delete projekt;
        BaseFolder = m_altBasis;
        cadtest::CadFixture::TearDown();
    }
    // The folder below the base folder, made with the case given.
    QString ordner(const QString& relativ)
    {
        const QString p = m_dir.filePath(relativ);
        QDir().mkpath(p);
        return p;
    }
    // Each call appends one entry with a single value. Some tests later change an entry by its
    // index or through back(), so the order of the wert() calls in a test matters. A part before
    // "|" in the name is a prefix that the lookups pass over.
    void wert(const QString& name, const QString& w) { projekt->GewaehlteVarianten.Add(name, {w}); }
    // The shipped clay-tile layer of the build's sample tree as the
    // project's covering layer, its covering position with the pool's
    // defaults, as the layer frame takes it over.
    TVubSchicht* MusterTondachziegel()
    {
        const QString baum = QStringLiteral(HUBRIN_SAMPLE_TREE);
        // Goes three folders up from the sample tree: "/b/Tegmora/Schichten/Dach" gives "/b/", so
        // paths such as kKacheln lead back into the tree. cleanPath leaves no slash at the end, so
        // one is added. TearDown restores the folder from m_altBasis, whatever is set here.
        BaseFolder = QDir::cleanPath(baum + QStringLiteral("/../../..")) + QLatin1Char('/');
        const QString datei = baum + QStringLiteral("/Eindeckung/Tondachziegel.pl2");
        auto* s = new TVubSchicht;
        s->SetSchichtDatei(datei);
        projekt->NeueindeckungSchichten->Add(s);
        s->SetPosition(PositionFuerMengenTyp(datei, {htDachflaechen, 1}, nullptr, QString()));
        return s;
    }
    // A layer with a path and no position. The file need not exist: several tests name a path in
    // the empty temporary folder, because there the path itself is what counts.
    void schicht(const QString& pfad)
    {
        auto* s = new TVubSchicht;
        s->SetSchichtDatei(pfad);
        projekt->NeueindeckungSchichten->Add(s);
    }
    // A single-coloured picture of 8 x 8 pixels, large enough for the probes at (2, 2) and (3, 3).
    // JPG is lossy, so tests that write it compare colours with a margin. A failing ASSERT leaves
    // this helper but does not end the calling test.
    static void bild(const QString& datei, QColor farbe, const char* format = "PNG")
    {
        QImage b(8, 8, QImage::Format_ARGB32);
        b.fill(farbe);
        ASSERT_TRUE(b.save(datei, format)) << datei.toStdString();
    }
    // The file is closed when f goes out of scope, so the content is on disk before the caller has
    // the program read it.
    static void schreibe(const QString& datei, const QByteArray& inhalt)
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
    }
    // A level rectangle with its corners counter-clockwise as seen from above. The height z lets a
    // test put one face over another.
    static std::unique_ptr<TFlaeche> rechteck(double x0, double y0, double x1, double y1, double z, TFlaechenTyp typ)
    {
        std::vector<RPunkt> e{{x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}};
        return CreateFromArray<TFlaeche>(e, typ, itNone, 0);
    }

    TProjekt* projekt = nullptr;
    QTemporaryDir m_dir;
    QString m_altBasis;
};

// The values are entered as a roofer's choices might arrive: with a point or a comma, with a
// prefix, with blanks around them. The mean of 0.30 and 0.34 is 0.32, and a name without any entry
// gives 0 instead of an error.
TEST_F(EindeckungTextur, ProjectValuesGiveMeansNumbersWithACommaAndWordMatches)
{
    wert(QStringLiteral("Z1|Deckbreite min_"), QStringLiteral("0.30"));
    wert(QStringLiteral("Z1|Deckbreite max_"), QStringLiteral("0.34"));
    wert(QStringLiteral("Decklänge max_"), QStringLiteral("0,34"));
    // This zero entry stands before the usable one on purpose. The search by word meets it first
    // and has to go on to 33,5, while the search by exact name must not take "Ziegelbreite in mm"
    // for "Ziegelbreite".
    wert(QStringLiteral("K|Ziegelbreite in mm"), QStringLiteral("0"));
    wert(QStringLiteral("K|Ziegelbreite"), QStringLiteral(" 33,5 "));
    EXPECT_DOUBLE_EQ(ProjektMittelwert(QStringLiteral("Deckbreite")), 0.32);
    EXPECT_DOUBLE_EQ(ProjektMittelwert(QStringLiteral("Decklänge")), 0.34) << "only a maximum";
    EXPECT_DOUBLE_EQ(ProjektMittelwert(QStringLiteral("Lattung")), 0.0);
    EXPECT_DOUBLE_EQ(ProjektZahl(QStringLiteral("Ziegelbreite")), 33.5);
    EXPECT_DOUBLE_EQ(ProjektZahlMitWort(QStringLiteral("ziegelbreite")), 33.5) << "the first entry above 0";
    EXPECT_EQ(ProjektText(QStringLiteral("Ziegelbreite")), QStringLiteral("33,5"));
    EXPECT_TRUE(ProjektText(QStringLiteral("ziegelbreite")).isEmpty()) << "names are compared with case";
}

// The kind is read from the folder names, with either kind of slash and in any of the letter cases
// listed. The last case has a folder "Eindeckung" without the leading "006_" and yields nothing,
// although its file is a clay tile. The slate kind stays empty for coverings other than slate.
TEST_F(EindeckungTextur, TheLayerPathNamesTheCoveringAndTheSlateKind)
{
    const struct {
        const char* pfad;
        const char* art;
        const char* schiefer;
    } faelle[] = {
        {"C:\\Tegmora\\Schichten\\Dach\\006_Eindeckung\\Ziegel_Dachsteine\\Biber.pl2", "ziegel", ""},
        {"/d/Tegmora/Schichten/Dach/006_Eindeckung/Schiefer/Schuppen/Deckung.pl2", "schiefer", "schuppe"},
        {"/d/Schichten/Dach/006_Eindeckung/SCHIEFER/Altdeutsch/a.pl2", "schiefer", "altdeutsch"},
        {"/d/Schichten/Dach/006_Eindeckung/TALMO/Stehfalz.pl2", "metall", ""},
        {"/d/Schichten/Dach/006_Eindeckung/Metalldeckung/Doppelstehfalz.pl2", "metall", ""},
        {"/d/Schichten/Dach/006_Eindeckung/Bitumenschindeln/x.pl2", "bitumen", ""},
        {"/d/Schichten/Dach/Eindeckung/Tondachziegel.pl2", "", ""},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(EindeckungsArtAusPfad(QString::fromUtf8(f.pfad)), QString::fromUtf8(f.art)) << f.pfad;
        EXPECT_EQ(SchieferArtAusPfad(QString::fromUtf8(f.pfad)), QString::fromUtf8(f.schiefer)) << f.pfad;
    }
}

// The shipped slate and metal pools lie in their modules' folders, not in
// folders the path table names: the module that serves a pool says what it
// is, for the drawing and for the face's XML alike.
TEST_F(EindeckungTextur, EachShippedCoveringIsTheKindItsModuleComputes)
{
    const QString baum = QStringLiteral(HUBRIN_SAMPLE_TREE);
    const struct {
        const char* datei;
        const char* art;
        const char* schiefer;
    } faelle[] = {
        {"/Vudureredi/Altdeutsch.pl2", "schiefer", "altdeutsch"},
        {"/Vudureredi/Schuppen.pl2", "schiefer", "schuppe"},
        {"/Vudureredi/Spitzwinkel.pl2", "schiefer", "spitzwinkel"},
        {"/Vudureredi/dachsystemteile.pl2", "", ""},
        {"/Metalldeckung/Doppelstehfalz.pl2", "metall", ""},
        {"/Eindeckung/Tondachziegel.pl2", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        const QString datei = baum + QString::fromUtf8(f.datei);
        // A missing sample file has to stop the test here, since the cases that expect an empty
        // kind could otherwise pass without their pool.
        ASSERT_TRUE(QFile::exists(datei));
        const TEindeckungsArt a = EindeckungsArtVonSchicht(datei);
        EXPECT_EQ(a.Art, QString::fromUtf8(f.art));
        EXPECT_EQ(a.Schieferart, QString::fromUtf8(f.schiefer));
    }
    // The second half takes the way through the project: the layer is found from the current
    // project and the kind written to the XML must agree with the one asked for directly above.
    schicht(baum + QStringLiteral("/Vudureredi/Altdeutsch.pl2"));
    auto flaeche = rechteck(0, 0, 7, 5, 0, ftDach);
    pugi::xml_document doc;
    SchreibeEindeckungXML(flaeche.get(), doc.append_child("F"));
    const pugi::xml_node e = doc.first_child().child("Eindeckung");
    EXPECT_STREQ(e.attribute("art").value(), "schiefer");
    EXPECT_STREQ(e.attribute("deckart").value(), "altdeutsch");
}

TEST_F(EindeckungTextur, TheTileTakesTheColoursPictureThenTheModelsAndSkipsABrokenFile)
{
    // The folders in other letter cases than the program asks for.
    const QString k = ordner(QStringLiteral("tegmora/schichten/DACH/006_eindeckung/ziegel_dachsteine/grafiken/KACHELN"));
    // The picture for model and colour is named "model - colour.png", the model's own picture just
    // "model.png". They differ in colour, red against blue, so one pixel tells which file was
    // read.
    bild(k + QStringLiteral("/Biber - rot.png"), QColor(200, 0, 0));
    bild(k + QStringLiteral("/biber.png"), QColor(0, 0, 200));
    wert(QStringLiteral("Modellzuordnung"), QStringLiteral("Biber"));
    wert(QStringLiteral("Farbe"), QStringLiteral("rot"));
    TKachel* rot = GetKachel();
    ASSERT_FALSE(rot->Bild.isNull());
    EXPECT_EQ(rot->Bild.pixelColor(3, 3).red(), 200);
    EXPECT_EQ(rot->Bild.format(), QImage::Format_RGBA64);
    EXPECT_EQ(rot->Farbe, QRgba64::fromRgba(178, 76, 48, 255));
    EXPECT_EQ(GetKachel(), rot) << "cached";

    // A truncated picture counts as missing: the model's own picture is taken.
    QFile::resize(k + QStringLiteral("/Biber - rot.png"), 30);
    // Without this the cached red tile would be returned and the truncated file never be opened.
    // The tile is fetched anew below and the earlier pointer is no longer used.
    EindeckungTexturFinalization();
    TKachel* ersatz = GetKachel();
    ASSERT_FALSE(ersatz->Bild.isNull());
    EXPECT_EQ(ersatz->Bild.pixelColor(3, 3).blue(), 200);

    // The colour was entered last, so back() is its entry. The cache is not dropped this time: the
    // tile must follow the changed choice by itself.
    projekt->GewaehlteVarianten.Eintraege.back().Werte = QStringList{QStringLiteral("Anthrazit")};
    EXPECT_EQ(GetKachel()->Farbe, QRgba64::fromRgba(52, 52, 56, 255));
}

// The shipped clay-tile pool chooses its default model with the covering
// (the interlocking tile its cover sizes are for), so the shipped tile is
// laid without the roofer choosing anything.
TEST_F(EindeckungTextur, TheSampleClayTileLayerChoosesTheShippedInterlockingTile)
{
    TVubSchicht* s = MusterTondachziegel();
    ASSERT_TRUE(s->Position);
    EXPECT_TRUE(s->Position->Ausfuehrungen.contains(QStringLiteral("Modellzuordnung=Hohlfalz")));
    // The project's list is empty until here, so the model and colour read below can come from
    // nowhere but the layer's position.
    RebuildProjektKeyList(projekt->GewaehlteVarianten, {s}, {});
    EXPECT_EQ(ProjektText(QStringLiteral("Modellzuordnung")), QStringLiteral("Hohlfalz"));
    EXPECT_EQ(ProjektText(QStringLiteral("Farbe")), QStringLiteral("Naturrot"));
    const TKachel* kachel = GetKachel();
    // BaseFolder points at the sample tree since MusterTondachziegel(), so this is the shipped
    // picture. Its size alone is compared, as GetKachel() converts the pixels to another format.
    const QImage kachelbild(BaseFolder + kKacheln + QStringLiteral("/Hohlfalz.png"));
    ASSERT_FALSE(kachelbild.isNull());
    ASSERT_FALSE(kachel->Bild.isNull());
    EXPECT_EQ(kachel->Bild.size(), kachelbild.size());
    double b = 0, l = 0;
    EXPECT_TRUE(GetZiegelmasse(ProjektText(QStringLiteral("Modellzuordnung")), b, l));
}

TEST_F(EindeckungTextur, TileSizesComeFromTheTableInMillimetres)
{
    const QString k = ordner(kKacheln);
    // The lines cover blanks around the name, a surplus column, a line with too few columns, and
    // the same model again in capitals with a decimal comma. 180,5 mm becomes 0.1805 m.
    schreibe(k + QStringLiteral("/ziegelmasse.csv"),
             "Modell;Breite;Laenge\n Biber ;180;380;x\nkurz;1\nBIBER;180,5;400\n");
    double b = 0, l = 0;
    ASSERT_TRUE(GetZiegelmasse(QStringLiteral("biber"), b, l));
    EXPECT_DOUBLE_EQ(b, 0.1805) << "a later line of the model wins";
    EXPECT_DOUBLE_EQ(l, 0.4);
    // Without a model the call fails and also resets the width, which still held 0.1805 from the
    // call before.
    EXPECT_FALSE(GetZiegelmasse(QString(), b, l));
    EXPECT_EQ(b, 0.0);
    EXPECT_FALSE(GetZiegelmasse(QStringLiteral("kurz"), b, l));
}

TEST_F(EindeckungTextur, TheCoverMeasuresTakeMillimetresAndWidenTooSmallTiles)
{
    wert(QStringLiteral("Deckbreite max_"), QStringLiteral("0,30"));
    wert(QStringLiteral("Decklänge max_"), QStringLiteral("0,35"));
    // A tile width of 330 is taken as millimetres and gives 0.33 m, while the cover measures above
    // are in metres. It is wider than the cover width of 0.30 and is therefore kept as it is.
    wert(QStringLiteral("A|Ziegelbreite"), QStringLiteral("330"));
    TDeckmasse m;
    ASSERT_TRUE(GetDeckmasse(m));
    EXPECT_DOUBLE_EQ(m.b, 0.30);
    EXPECT_DOUBLE_EQ(m.tb, 0.33);
    EXPECT_DOUBLE_EQ(m.tl, 0.35 + 0.085) << "no tile length: the cover length and a head overlap";
    // Entry 2 is the tile width, the third value entered. At 0,2 the tile would be narrower than
    // its cover width, so it is widened to 0.30 + 0.035 = 0.335 m.
    projekt->GewaehlteVarianten.Eintraege[2].Werte = QStringList{QStringLiteral("0,2")};
    ASSERT_TRUE(GetDeckmasse(m));
    EXPECT_DOUBLE_EQ(m.tb, 0.30 + 0.035);
    // A cover width of 1,6 m lies outside the accepted limits, so there are no measures at all
    // instead of a clipped value.
    projekt->GewaehlteVarianten.Eintraege[0].Werte = QStringList{QStringLiteral("1,6")};
    EXPECT_FALSE(GetDeckmasse(m));
}

// The pool loaded last and its covering values, given back at the end.
class GeladenerPool {
public:
    // Copies the global pool's file name and values. As a local of the test body the object is
    // destroyed before the fixture's TearDown runs, also when an ASSERT ends the test early. It
    // has to be declared before the first call of laden().
    GeladenerPool() : m_werte(Datenpool.Eindeckungswerte), m_datei(Datenpool.GeladeneDatei) {}
    ~GeladenerPool()
    {
        Datenpool.Eindeckungswerte = m_werte;
        Datenpool.GeladeneDatei = m_datei;
    }
    // A pool loaded with these cover widths and lengths (-1: none, as the parts pool).
    static void laden(const QString& datei, double breiteMin, double breiteMax, double laengeMin, double laengeMax)
    {
        Datenpool.GeladeneDatei = datei;
        // Everything is set to "none" first, so no value of the pool loaded before shines through;
        // the four cover values follow after that. Widths lie at 5 and 6, lengths at 0 and 1, each
        // as minimum and maximum.
        Datenpool.Eindeckungswerte.fill(-1);
        Datenpool.Eindeckungswerte[5] = breiteMin, Datenpool.Eindeckungswerte[6] = breiteMax;
        Datenpool.Eindeckungswerte[0] = laengeMin, Datenpool.Eindeckungswerte[1] = laengeMax;
    }

private:
    std::array<double, 27> m_werte;
    QString m_datei;
};

// The clay tile's widths and gauges as a face takes them from its layer.
void TondachziegelVerlegt(TFlaeche& f)
{
    // The face keeps its values at other places than the pool: gauges at 6 and 7, widths at 8 and
    // 9. Their means are what the tests expect: (0.325 + 0.345) / 2 = 0.335 and (0.212 + 0.222) /
    // 2 = 0.217.
    f.VerlegeParameter[6] = 0.325, f.VerlegeParameter[7] = 0.345;
    f.VerlegeParameter[8] = 0.212, f.VerlegeParameter[9] = 0.222;
}

// With the parts layer after the tiles, the LV leaves the parts pool loaded:
// the measures come from the face's laying values, never from that pool.
TEST_F(EindeckungTextur, TheCoverMeasuresFollowTheFacesCoveringLayerWhateverPoolWasLoadedLast)
{
    const GeladenerPool zurueck;
    const QString ziegel = BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/Eindeckung/Tondachziegel.pl2");
    const QString teile = BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/Eindeckung/dachsystemteile.pl2");
    schicht(ziegel);
    schicht(teile);
    auto verlegt = rechteck(0, 0, 5, 5, 0, ftDach);
    TondachziegelVerlegt(*verlegt);
    const auto ohne = rechteck(0, 0, 5, 5, 0, ftDach);
    // The expected measures tell the source: 0.217 x 0.335 are the means of the face's values,
    // 0.30 x 0.35 those of the loaded tile pool (0.29 to 0.31 and 0.34 to 0.36). Without face
    // values the pool counts if it belongs to the covering layer, and the parts pool does not.
    const struct Fall {
        const char* name;
        const TFlaeche* flaeche;
        bool ziegelGeladen;
        bool ok;
        double b, l;
    } faelle[] = {
        {"the face's values, the parts pool loaded", verlegt.get(), false, true, 0.217, 0.335},
        {"the face's values, the tile pool loaded", verlegt.get(), true, true, 0.217, 0.335},
        {"no face values, the tile pool loaded", ohne.get(), true, true, 0.30, 0.35},
        {"no face values, the parts pool loaded", ohne.get(), false, false, 0, 0},
        {"no face at all, the parts pool loaded", nullptr, false, false, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.ziegelGeladen)
            GeladenerPool::laden(ziegel, 0.29, 0.31, 0.34, 0.36);
        else
            GeladenerPool::laden(teile, -1, -1, -1, -1);
        TDeckmasse m;
        ASSERT_EQ(GetDeckmasse(m, f.flaeche), f.ok);
        if (!f.ok)
            continue;
        EXPECT_NEAR(m.b, f.b, 1e-9);
        EXPECT_NEAR(m.l, f.l, 1e-9);
    }
    // The project's chosen values come first.
    wert(QStringLiteral("Deckbreite max_"), QStringLiteral("0,30"));
    // The parts pool is still loaded from the last case. The width now comes from the project,
    // while the length, which the project does not give, still comes from the face: each measure
    // finds its source on its own.
    TDeckmasse m;
    ASSERT_TRUE(GetDeckmasse(m, verlegt.get()));
    EXPECT_DOUBLE_EQ(m.b, 0.30);
    EXPECT_NEAR(m.l, 0.335, 1e-9);
}

TEST_F(EindeckungTextur, TheSlateTextureNearestThePitchIsTakenAndBrokenDescriptionsSkipped)
{
    const QString s = ordner(kSchiefer);
    // The face below is pitched at 40 degrees: 30 is 10 away and 45 only 5, so the second
    // description wins. The two that state exactly 40 must both lose, one because it is cut off,
    // the other because it describes another slate kind.
    schreibe(s + QStringLiteral("/a30.json"),
             R"({"art":"schuppe","dachneigung":30,"kachel_mm":[400,300],"dateien":["s30"]})");
    schreibe(s + QStringLiteral("/b45.json"),
             R"({"art":"schuppe","dachneigung":45,"kachel_mm":[500,250],"dateien":["s45_Rechtsdeckung","s45_Linksdeckung"]})");
    schreibe(s + QStringLiteral("/kaputt.json"), R"({"art":"schuppe","dachneigung":40,)");
    schreibe(s + QStringLiteral("/andere.json"), R"({"art":"rechteck","dachneigung":40,"kachel_mm":[1,1],"dateien":["s30"]})");
    bild(s + QStringLiteral("/s30_farbe.jpg"), QColor(10, 10, 10), "JPG");
    // The program adds "_farbe.jpg" to the names in the description. Right and left covering get a
    // light and a mid grey, so the brightness of a pixel shows which was chosen.
    bild(s + QStringLiteral("/s45_Rechtsdeckung_farbe.jpg"), QColor(250, 250, 250), "JPG");
    bild(s + QStringLiteral("/s45_Linksdeckung_farbe.jpg"), QColor(128, 128, 128), "JPG");

    auto f = rechteck(0, 0, 5, 5, 0, ftDach);
    f->SetAlpha(40);
    ASSERT_NEAR(f->GetNeigung(), 40, 1e-9);
    double b = 0, l = 0;
    const QImage* t = GetSchieferTextur(QStringLiteral("schuppe"), *f, b, l);
    ASSERT_TRUE(t);
    // The tile size comes from the description in millimetres, 500 x 250, and is returned in
    // metres. It does not depend on the 8 pixels of the picture.
    EXPECT_DOUBLE_EQ(b, 0.5);
    EXPECT_DOUBLE_EQ(l, 0.25);
    EXPECT_GT(t->pixelColor(2, 2).red(), 240) << "right covering without a slate setting";
    EXPECT_FALSE(GetSchieferTextur(QStringLiteral("bogenschnitt"), *f, b, l));

    // 0 stands for covering to the left. The setting is changed in the slate data and then saved
    // back to the face before the direction is asked for again.
    SchieferInfo(*f).Deckrichtung = 0;
    SaveModulDatenObjekt(*f);
    EXPECT_TRUE(IstLinksdeckung(*f));
    t = GetSchieferTextur(QStringLiteral("schuppe"), *f, b, l);
    ASSERT_TRUE(t);
    EXPECT_NEAR(t->pixelColor(2, 2).red(), 128, 4);
}

TEST_F(EindeckungTextur, ARoofFaceWritesItsCoveringAndItsSeamFields)
{
    schicht(BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/006_Eindeckung/Metalldeckung/Doppelstehfalz.pl2"));
    wert(QStringLiteral("Modellzuordnung"), QStringLiteral("Stehfalz"));
    wert(QStringLiteral("Farbe"), QStringLiteral("Titanzink"));
    auto f = rechteck(0, 0, 7, 5, 0, ftDach);
    RScharenDef def = AktuelleScharenDef;
    def.Scharenbreite = 0.63;
    def.Anzahl = 11;
    def.Falzsystem = QStringLiteral("Doppelstehfalz");
    def.LinksNachRechts = false;
    auto* a = f->Punkt(0);
    auto* b = f->Punkt(1);
    // The edge between the first two corners serves to get the line the field is laid along. It is
    // a local of the test and is not added to the face.
    TKante kante(a, b, f.get(), nullptr);
    RRaumgerade g{};
    kante.GetGerade(g);
    auto* feld = new TScharenFeld(f.get(), a->GetPosition(), b->GetPosition(), g, def);
    feld->Def.Anzahl = 11;
    // The field is handed over to the face's module data and not deleted here.
    GetModulDatenObjekt(*f).Add(feld);
    SaveModulDatenObjekt(*f);

    pugi::xml_document doc;
    pugi::xml_node knoten = doc.append_child("Flaeche");
    SchreibeEindeckungXML(f.get(), knoten);
    std::ostringstream out;
    // Each child is printed raw, without line breaks or indents, so one string can fix the order
    // of elements and attributes, the three decimals of the width and the bare file name of the
    // layer.
    for (pugi::xml_node e : knoten.children())
        e.print(out, "", pugi::format_raw);
    EXPECT_EQ(out.str(), "<Eindeckung art=\"metall\" modell=\"Stehfalz\" farbe=\"Titanzink\" pl2=\"Doppelstehfalz.pl2\"/>"
                         "<Scharen breite=\"0.630\" anzahl=\"11\" system=\"Doppelstehfalz\" "
                         "verlegerichtung=\"rechts-links\"/>");

    // A wall writes nothing; nor does a face without a current project.
    auto wand = rechteck(0, 0, 7, 5, 0, ftWand);
    pugi::xml_node w = doc.append_child("Wand");
    SchreibeEindeckungXML(wand.get(), w);
    EXPECT_FALSE(w.first_child());
}

TEST_F(EindeckungTextur, ASlateFaceWritesItsKindAndDirection)
{
    schicht(BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/006_Eindeckung/Schiefer/Schuppen/Deckung.pl2"));
    wert(QStringLiteral("Modellzuordnung"), QStringLiteral("ohne"));
    auto f = rechteck(0, 0, 7, 5, 0, ftDach);
    // Saved before the XML is written, so that the 0 appears there as "links".
    SchieferInfo(*f).Deckrichtung = 0;
    SaveModulDatenObjekt(*f);
    pugi::xml_document doc;
    SchreibeEindeckungXML(f.get(), doc.append_child("F"));
    const pugi::xml_node e = doc.first_child().child("Eindeckung");
    EXPECT_STREQ(e.attribute("art").value(), "schiefer");
    EXPECT_FALSE(e.attribute("modell")) << "slate names no model";
    EXPECT_STREQ(e.attribute("deckart").value(), "schuppe");
    EXPECT_STREQ(e.attribute("deckrichtung").value(), "links");
    EXPECT_STREQ(e.attribute("pl2").value(), "Deckung.pl2");
}

// --- the renderer ---------------------------------------------------------------------------

class EindeckungZeichnen : public EindeckungTextur {
protected:
    // The base SetUp has to come first, since wert() needs the project. The cover width and length
    // become entries 0 and 1 of the list, and tests below change entry 0 by its index or clear the
    // list to be rid of both.
    void SetUp() override
    {
        EindeckungTextur::SetUp();
        wert(QStringLiteral("Deckbreite max_"), QStringLiteral("0,5"));
        wert(QStringLiteral("Decklänge max_"), QStringLiteral("0,5"));
        EindeckungZeichnenHook = &DrawCoveringTexture;
        EindeckungAnzeigen = true;
        DachflaechenZeichnen = true;
        WaendeZeichnen = true;
        // The plan of the square 0 … 10 m, 20 pixels a metre in 200 × 200.
        SichtAlpha = 0;
        SichtBeta = -90;
        SichtGamma = 0;
        SichtMin = {0, 0, 0};
        SichtMax = {10, 10, 0};
        // Ten metres at 20 pixels each fill the 200 pixels of the picture, so one pixel is 5 cm.
        DrawFaktor = 20;
        ZoomFaktor = 1;
        Zeichenmodus = 1;
    }
    // Takes a face released by the caller. The first call creates the house and adds it to the
    // project; later faces join the same house.
    void dach(TFlaeche* f)
    {
        if (!m_dach) {
            m_dach = new TDach;
            projekt->Add(m_dach);
        }
        m_dach->Add(f);
    }
    // Paints the project on a new blue picture each time, so pictures taken one after the other
    // are independent. Blue stands for "nothing drawn here": the tests compare against exactly
    // this colour.
    QImage male()
    {
        QImage b(200, 200, QImage::Format_ARGB32);
        b.fill(QColor(0, 0, 255));
        QPainterCanvas c(&b);
        projekt->SammleTypKanten();
        projekt->PaintView(rect, c, true, false, nullptr);
        return b;
    }
    // Turns a point in metres into its pixel with the view that the painting uses, so it is
    // meaningful after male() has run.
    QColor bei(const QImage& b, double x, double y) const
    {
        return b.pixelColor(TPunkt(x, y, 0, true).ToScreen(rect));
    }
    const QRect rect{0, 0, 200, 200};
    TDach* m_dach = nullptr;
};

TEST_F(EindeckungZeichnen, ARoofFaceGetsThePlainPatternAndAWallInFrontHidesItWithWhite)
{
    dach(rechteck(1, 1, 9, 9, 0, ftDach).release());
    // The wall lies 2 m above the roof and covers the square from 6 to 8. The probe at 7.1
    // therefore hits the wall, the one at 3.2 the bare roof, and the one at 0.5 neither.
    dach(rechteck(6, 6, 8, 8, 2, ftWand).release());
    const QImage b = male();
    const QColor dachfarbe = bei(b, 3.2, 3.2);
    EXPECT_NE(dachfarbe, QColor(0, 0, 255)) << "the roof is covered";
    EXPECT_GT(dachfarbe.red(), dachfarbe.blue()) << "in the default tile red";
    EXPECT_EQ(bei(b, 7.1, 7.1), QColor(255, 255, 255)) << "the wall above hides the roof";
    EXPECT_EQ(bei(b, 0.5, 0.5), QColor(0, 0, 255)) << "outside every face the drawing stays";
}

// "Eindeckung zeigen" on the shipped slate and metal roofs: slate grey and
// standing seams across the slope, one seam a panel width, not red tiles.
TEST_F(EindeckungZeichnen, TheShippedSlateAndMetalRoofsAreDrawnAsTheirOwnKind)
{
    const QString baum = QStringLiteral(HUBRIN_SAMPLE_TREE);
    const struct {
        const char* datei;
        int naehteMindestens, naehteHoechstens;
    } faelle[] = {
        {"/Vudureredi/Altdeutsch.pl2", 0, 0},
        {"/Metalldeckung/Doppelstehfalz.pl2", 13, 16}, // 8 m of 0,53 m panels
    };
    auto* f = rechteck(1, 1, 9, 9, 0, ftDach).release();
    dach(f);
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        // The face stays and just the layer is exchanged; without clearing, the slate layer would
        // still stand before the metal one.
        projekt->NeueindeckungSchichten->Clear();
        schicht(baum + QString::fromUtf8(fall.datei));
        const QImage b = male();
        const QColor farbe = bei(b, 3.2, 3.2);
        EXPECT_NE(farbe, QColor(0, 0, 255)) << "the roof is covered";
        EXPECT_GE(farbe.blue(), farbe.red()) << "grey, not the tile red";
        // The seams: dark runs along a course across the slope.
        int naehte = 0;
        bool dunkel = false;
        // The scan keeps 5 cm, one pixel, away from both edges of the face, so that neither the
        // background nor the outline is counted as a seam.
        for (int x = TPunkt(1.05, 4.3, 0, true).ToScreen(rect).x(); x < TPunkt(8.95, 4.3, 0, true).ToScreen(rect).x(); ++x) {
            const QColor c = b.pixelColor(x, TPunkt(1, 4.3, 0, true).ToScreen(rect).y());
            const bool jetzt = c.value() < farbe.value() * 3 / 4;
            // A seam is counted where light turns to dark, so one several pixels wide counts once:
            // light, dark, dark, light, dark makes two.
            naehte += jetzt && !dunkel;
            dunkel = jetzt;
        }
        EXPECT_GE(naehte, fall.naehteMindestens);
        EXPECT_LE(naehte, fall.naehteHoechstens);
    }
}

TEST_F(EindeckungZeichnen, NothingIsDrawnWithACoverWidthOutsideTheLimitsOrWithTheSwitchOff)
{
    dach(rechteck(1, 1, 9, 9, 0, ftDach).release());
    projekt->GewaehlteVarianten.Eintraege[0].Werte = QStringList{QStringLiteral("1,6")};
    EXPECT_EQ(bei(male(), 3.2, 3.2), QColor(0, 0, 255));
    // The width is made valid again, so that the second check depends on the switch alone.
    projekt->GewaehlteVarianten.Eintraege[0].Werte = QStringList{QStringLiteral("0,5")};
    EindeckungAnzeigen = false;
    EXPECT_EQ(bei(male(), 3.2, 3.2), QColor(0, 0, 255));
}

// "Eindeckung zeigen" after the LV: the parts pool is the one loaded; the
// tiles stay on the face that has the tile layer's laying values.
TEST_F(EindeckungZeichnen, TheCoveringStaysAfterAnotherLayersPoolWasLoaded)
{
    const GeladenerPool zurueck;
    // The fixture's cover measures of 0,5 m would come before the face's own values and hide what
    // is tested here.
    projekt->GewaehlteVarianten.Eintraege.clear();
    schicht(BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/Eindeckung/Tondachziegel.pl2"));
    const QString teile = BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/Eindeckung/dachsystemteile.pl2");
    schicht(teile);
    GeladenerPool::laden(teile, -1, -1, -1, -1);
    auto* f = rechteck(1, 1, 9, 9, 0, ftDach).release();
    TondachziegelVerlegt(*f);
    dach(f);
    const QColor gedeckt = bei(male(), 3.2, 3.2);
    EXPECT_NE(gedeckt, QColor(0, 0, 255)) << "the tiles are drawn";
    EXPECT_GT(gedeckt.red(), gedeckt.blue());
    // A face that never took laying values has none to draw with.
    f->VerlegeParameter.fill(-1);
    EXPECT_EQ(bei(male(), 3.2, 3.2), QColor(0, 0, 255));
}

TEST_F(EindeckungZeichnen, TheTilePictureIsLaidInCoursesWithItsColour)
{
    const QString k = ordner(kKacheln);
    bild(k + QStringLiteral("/Biber.png"), QColor(20, 200, 20));
    wert(QStringLiteral("Modellzuordnung"), QStringLiteral("Biber"));
    dach(rechteck(1, 1, 9, 9, 0, ftDach).release());
    const QImage b = male();
    int gruen = 0;
    // 47 samples from 2 to 7.98 m. The step of 0.13 m does not divide the cover width of 0.5, so
    // they fall on different places of the tiles. More than 30 must be green, which leaves room
    // for darker joints.
    for (double x = 2; x < 8; x += 0.13)
        gruen += bei(b, x, 4.3).green() > 120;
    EXPECT_GT(gruen, 30) << "the tile's green shows along the course";
}

TEST_F(EindeckungZeichnen, AFaceSeenEdgeOnIsSkipped)
{
    // An upright face over the line y = 5: seen from above it shrinks to a line, has no area to
    // fill, and no drawing face is built.
    std::vector<RPunkt> senkrecht{{1, 5, 0}, {9, 5, 0}, {9, 5, 3}, {1, 5, 3}};
    auto f = CreateFromArray<TFlaeche>(senkrecht, ftDach, itNone, 0);
    EXPECT_FALSE(BaueZeichenFlaeche(*f, rect, true));
    auto liegend = rechteck(1, 1, 9, 9, 0, ftDach);
    const auto z = BaueZeichenFlaeche(*liegend, rect, true);
    ASSERT_TRUE(z);
    // One metre along the face's U direction must be 20 pixels long on the screen, which is
    // DrawFaktor, whichever way U points.
    EXPECT_NEAR(std::hypot(z->dXdU, z->dYdU), 20, 1e-9);
}

TEST_F(EindeckungZeichnen, PrintingRecordsAQuarterResolutionImageOverTheSameArea)
{
    dach(rechteck(1, 1, 9, 9, 0, ftDach).release());
    // The covering is drawn directly and not through PaintView, so the view has to be computed
    // here first.
    projekt->CalcAnsicht(rect, nullptr);
    TPWCanvas papier(96);
    DrawCoveringTexture(rect, papier);
    const QImage* aufgenommen = nullptr;
    QRect ueber;
    for (const auto& op : papier.CurrentPage())
        if (op->Kind == pwImage) {
            aufgenommen = &op->Picture;
            // The second recorded point lies just outside the area, whereas QRect counts its lower
            // right corner as inside, hence the step back by one pixel.
            ueber = QRect(op->Points[0], op->Points[1] - QPoint(1, 1));
        }
    ASSERT_TRUE(aufgenommen);
    const QRect flaeche(TPunkt(1, 9, 0, true).ToScreen(rect), TPunkt(9, 1, 0, true).ToScreen(rect));
    // If the corners fall on 20 and 180, the area is 161 pixels wide and the picture 161 / 4 + 1 =
    // 41. Enlarged four times it covers 164, so it reaches slightly past the face instead of
    // ending short of it.
    EXPECT_EQ(aufgenommen->width(), flaeche.width() / 4 + 1);
    EXPECT_EQ(aufgenommen->height(), flaeche.height() / 4 + 1);
    EXPECT_EQ(ueber.topLeft(), flaeche.topLeft());
    EXPECT_EQ(ueber.width(), aufgenommen->width() * 4);
}

// The take-off draws the covering again in every sketch of a face: the
// PDF holds its picture once, so a house's take-off stays small.
TEST_F(EindeckungZeichnen, ACoveringDrawnInSeveralSketchesIsEmbeddedOnce)
{
    dach(rechteck(1, 1, 9, 9, 0, ftDach).release());
    projekt->CalcAnsicht(rect, nullptr);
    TPagePrinter drucker;
    drucker.BeginDoc();
    // Two drawings on each of three pages, six in all, so repeats within a page and across pages
    // are both covered. BeginDoc opens the first page, so NewPage is called from the second on.
    for (int seite = 0; seite < 3; ++seite) {
        if (seite > 0)
            drucker.NewPage();
        DrawCoveringTexture(rect, drucker.GetCanvas());
        DrawCoveringTexture(rect, drucker.GetCanvas());
    }
    drucker.EndDoc();
    TPdfDocument pdf;
    drucker.WritePdf(pdf);
    EXPECT_EQ(pdf.ImageCount(), 1);
}

// A 12 x 9 m face in the shipped clay tiles, as the take-off's plan prints
// it at 600 dpi, on two pages: the take-off of a gable house was 1.9 MB, the
// picture twice and at the fastest compression made 706 KB of it alone.
TEST_F(EindeckungZeichnen, APlanInTheShippedClayTilesStaysSmallInThePdf)
{
    TVubSchicht* s = MusterTondachziegel();
    // Clears the fixture's 0,5 x 0,5 m, so that the list rebuilt next holds what the clay-tile
    // layer chooses.
    projekt->GewaehlteVarianten.Clear();
    RebuildProjektKeyList(projekt->GewaehlteVarianten, {s}, {});
    dach(rechteck(0, 0, 12, 9, 0, ftDach).release());
    // The 12 x 9 m at 268 pixels a metre: 12 * 268 = 3216 and 9 * 268 = 2412. The plan size,
    // SichtMax and DrawFaktor belong together and have to be changed together.
    const QRect plan(0, 0, 3216, 2412);
    SichtMax = {12, 9, 0};
    DrawFaktor = 268;
    projekt->CalcAnsicht(plan, nullptr);
    TPagePrinter drucker;
    drucker.BeginDoc();
    DrawCoveringTexture(plan, drucker.GetCanvas());
    drucker.NewPage();
    DrawCoveringTexture(plan, drucker.GetCanvas());
    drucker.EndDoc();
    TPdfDocument pdf;
    drucker.WritePdf(pdf);
    EXPECT_EQ(pdf.ImageCount(), 1);
    EXPECT_LT(pdf.ToBytes().size(), 300 * 1024);
}

// A clay-tile face that never took laying values, with the concrete tile
// pool (0,30 x 0,41 m) loaded last: it has no cover measures of its own and
// draws nothing; only its own layer's pool lends it measures.
TEST_F(EindeckungZeichnen, AFaceWithoutLayingValuesTakesNoOtherCoveringsMeasures)
{
    const GeladenerPool zurueck;
    projekt->GewaehlteVarianten.Eintraege.clear();
    const QString ziegel = BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/Eindeckung/Tondachziegel.pl2");
    const QString beton = BaseFolder + QStringLiteral("Tegmora/Schichten/Dach/Eindeckung/Betondachstein.pl2");
    schicht(ziegel);
    auto* f = rechteck(1, 1, 9, 9, 0, ftDach).release();
    f->VerlegeParameter.fill(-1);
    dach(f);
    const struct {
        const char* name;
        // A reference to one of the two path strings above, which outlive the table.
        const QString& geladen;
        bool gedeckt;
    } faelle[] = {
        {"the concrete tile pool loaded", beton, false},
        {"its own clay tile pool loaded", ziegel, true},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Both cases load the same numbers, with means of 0.30 x 0.41 m, and differ in the file
        // name alone. What decides is thus whether the loaded pool is that of the face's layer,
        // not whether its values are usable.
        GeladenerPool::laden(fall.geladen, 0.296, 0.304, 0.40, 0.42);
        TDeckmasse m;
        EXPECT_EQ(GetDeckmasse(m, f), fall.gedeckt) << m.b << " x " << m.l;
        const QColor farbe = bei(male(), 3.2, 3.2);
        // The drawing has to agree with GetDeckmasse(): covered exactly when there are measures.
        EXPECT_EQ(farbe != QColor(0, 0, 255), fall.gedeckt) << farbe.name().toStdString();
    }
}

TEST(ProzeduraleZiegel, JointsAndCourseShadesDarkenTheBaseColour)
{
    const QRgba64 grund = QRgba64::fromRgba64(40000, 20000, 10000, 65535);
    // The base colour times a factor, each channel rounded by itself: 40000 * 0.82 = 32800 for red
    // in a joint. Opacity is not scaled.
    const auto skal = [&](double f) {
        return QRgba64::fromRgba64(quint16(std::lrint(40000 * f)), quint16(std::lrint(20000 * f)),
                                   quint16(std::lrint(10000 * f)), 65535);
    };
    // The arguments are the place across and up the slope, then cover width and length, here 0.5 m
    // each. 0.01 lies right beside a joint, and 0.47 close to the upper end of its course.
    EXPECT_EQ(ProzeduraleZiegelfarbe(0.01, 0.1, 0.5, 0.5, grund), skal(0.82)) << "joint";
    EXPECT_EQ(ProzeduraleZiegelfarbe(0.2, 0.47, 0.5, 0.5, grund), skal(0.72)) << "under the next course";
    EXPECT_EQ(ProzeduraleZiegelfarbe(0.2, 0.1, 0.5, 0.5, grund), skal(0.92)) << "course 0, column 0";
    // 0.7 / 0.5 lies in column 1, whose shade number is 13 & 7 = 5 (1101 and 0111 give 0101). The
    // factor is 0.92 + 5 * 0.08 / 7, about 0.977, so neighbouring tiles differ slightly but in the
    // same way at every drawing.
    EXPECT_EQ(ProzeduraleZiegelfarbe(0.7, 0.1, 0.5, 0.5, grund), skal(0.92 + 5 * 0.08 / 7)) << "column 1: 13 and 7";
}

} // namespace
