// Dormers: names, copy, the stream with its old versions and damaged counts,
// the live edge checks, and the builds of the plane-cut kinds.

#include "FlaecheTestSupport.h"
#include "DachTestSupport.h"
#include "Wertzellen.h"
#include "project/Projekt.h"
#include "building/Gauben.h"
#include "cad/Kante.h"
#include "foundation/Journal.h"
#include "foundation/Logfile.h"
#include "foundation/globals.h"

#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <cmath>
#include <functional>

using namespace cadtest;

namespace {


using Fabrik = std::function<std::unique_ptr<TGaube>()>;
template <class T>
Fabrik art()
{
    return [] { return std::make_unique<T>(); };
}

// The page defaults of each kind (flags off, half-hipped eaves 1.5).
const std::vector<double> SchleppWerte{1, 0.3, 0.3, 0.3, 22, 0.15, 0, 0, 0, 0, 1.5};
const std::vector<double> SattelWerte{1, 0.3, 0.3, 0.3, 45, 0.15, 0, 0, 0, 1.5, 0};
const std::vector<double> WalmWerte{1, 0.3, 0.3, 0.3, 45, 45, 0.15, 0, 0, 0, 0, 1.5};
const std::vector<double> KrueppelWerte{1, 0.3, 0.3, 0.3, 1.5, 0.4, 45, 45, 0.15, 0, 1.5, 0, 0, 0};
const std::vector<double> SpitzWerte{2, 0.15, 45, 0, 0.15, 0, 0, 0, 1.5};

TStandardDachKalkRec baue(TGaube& g, Zellen& z, bool vorschau = false)
{
    TStandardDachKalkRec r;
    g.KalkDach(r, z.refs, vorschau);
    return r;
}

TFlaeche* flaeche(const TGaube& g, int i)
{
    return dynamic_cast<TFlaeche*>(g.Child(i));
}

class GaubeTest : public CadFixture {};

TEST_F(GaubeTest, NameIsTheClassNameWithoutT)
{
    EXPECT_EQ(TSchleppGaube().Name, QStringLiteral("SchleppGaube"));
    EXPECT_EQ(TSpitzgaube().Name, QStringLiteral("Spitzgaube"));
    EXPECT_EQ(TKrueppelwalmGaube().Name, QStringLiteral("KrueppelwalmGaube"));
}

TEST_F(GaubeTest, CloneKeepsClassAndFieldsButNotTheBinding)
{
    TSattelGaube g;
    TFlaeche bindung(0.0);
    g.FestZugeordnet = true;
    g.FesteDachflaeche = &bindung;
    g.Drehzustand = 2;
    g.HoeheUeberDach = 1.2;
    g.Anschluesse = {{1, 2, 3}};
    g.Bezugspunkte->Add(new TPunkt(1, 2, 3, false));
    std::unique_ptr<TCADBase> c(g.Clone());
    auto* k = dynamic_cast<TSattelGaube*>(c.get());
    ASSERT_TRUE(k);
    EXPECT_FALSE(k->FestZugeordnet);
    EXPECT_EQ(k->FesteDachflaeche, nullptr);
    EXPECT_EQ(k->Drehzustand, 0);
    EXPECT_DOUBLE_EQ(k->HoeheUeberDach, 1.2);
    EXPECT_EQ(k->Anschluesse, g.Anschluesse);
    EXPECT_EQ(k->Bezugspunkte->Count(), 1);
}

// --- stream ------------------------------------------------------------------------------

class GaubeStream : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        RegisterDachTypes();
        LastStreamError.clear();
    }
};

TEST_F(GaubeStream, VersionFourReadsBackEveryItem)
{
    TSchleppGaube g;
    Zellen z(SchleppWerte);
    ASSERT_EQ(baue(g, z).Status, 0);
    g.SaveOriginalFlaechen();
    g.BackupOriginalFlaechen();
    g.FreiBeweglich = false;
    g.LinkerAbstand = 0.7;
    g.TraufeFreischneiden = true;
    g.FestZugeordnet = true;
    g.Gaubenpunkt->SetPosition({4, 5, 6});
    TSchleppGaube l;
    ASSERT_EQ(LoadFrom(l, Saved(g)), Saved(g).size());
    EXPECT_EQ(l.Bezugspunkte->Count(), 2);
    EXPECT_DOUBLE_EQ(l.HoeheUeberDach, 1.5);
    EXPECT_DOUBLE_EQ(l.Ruecksprung, 0.15);
    EXPECT_DOUBLE_EQ(l.Gaubenpunkt->Y, 5);
    EXPECT_FALSE(l.FreiBeweglich);
    EXPECT_DOUBLE_EQ(l.LinkerAbstand, 0.7);
    EXPECT_TRUE(l.TraufeFreischneiden);
    EXPECT_EQ(l.Sicherungsflaechen->Count(), g.Sicherungsflaechen->Count());
    EXPECT_EQ(l.Anschluesse, g.Anschluesse);
    EXPECT_TRUE(l.FestZugeordnet);
    EXPECT_EQ(l.Drehzustand, 0);
}

// A stored dormer with only the items of version 0.
// The stream of g cut back to the items of an older version; g must have no
// backup areas and no connection records.
QByteArray alsVersion(TGaube& g, quint8 version)
{
    QByteArray bytes = Saved(g);
    const QByteArray kopf4 = Header({0, 6, TDach::ClassVersion, 4});
    EXPECT_TRUE(bytes.startsWith(kopf4));
    TCADBase leer;
    const qint64 liste = Written([&](TQivWriteReader& w) { w.WriteObject(&leer); }).size();
    // From the end: binding 1, (records 4, backup list) for 3, eaves cut 1 for 2,
    // (left distance 8, free 1) for 1.
    const qint64 ab[] = {1 + 8 + 1 + liste + 4 + 1, 1 + liste + 4 + 1, liste + 4 + 1, 1, 0};
    bytes.chop(ab[version]);
    return Header({0, 6, TDach::ClassVersion, version}) + bytes.mid(kopf4.size());
}

// A dormer with one original area and every later item off its default,
// stored as the version.
QByteArray alteGaube(quint8 version)
{
    TSchleppGaube g;
    g.OriginalFlaechen->Add(new TFlaeche(0.0));
    g.FreiBeweglich = false;
    g.LinkerAbstand = 3;
    g.TraufeFreischneiden = true;
    g.FestZugeordnet = true;
    return alsVersion(g, version);
}

TEST_F(GaubeStream, VersionZeroGetsTheDefaultsAndABackup)
{
    const QByteArray bytes = alteGaube(0);
    TSchleppGaube l;
    l.Anschluesse = {{1, 1, 1}};
    ASSERT_EQ(LoadFrom(l, bytes), bytes.size());
    EXPECT_TRUE(l.FreiBeweglich);
    EXPECT_DOUBLE_EQ(l.LinkerAbstand, 0);
    EXPECT_FALSE(l.TraufeFreischneiden);
    EXPECT_FALSE(l.FestZugeordnet);
    EXPECT_TRUE(l.Anschluesse.empty());
    EXPECT_EQ(l.Sicherungsflaechen->Count(), 1);
}

struct VersionFall {
    quint8 version;
    bool frei;
    double links;
    bool traufe;
    bool backupNeu; // older than 3: the backup is made from the originals
};

TEST_F(GaubeStream, VersionsOneToThreeReadTheirItemsAndDefaultTheRest)
{
    const VersionFall faelle[] = {
        {1, false, 3, false, true},
        {2, false, 3, true, true},
        {3, false, 3, true, false},
    };
    for (const VersionFall& f : faelle) {
        const QByteArray bytes = alteGaube(f.version);
        TSchleppGaube l;
        l.FestZugeordnet = true;
        ASSERT_EQ(LoadFrom(l, bytes), bytes.size()) << int(f.version);
        EXPECT_EQ(l.FreiBeweglich, f.frei) << int(f.version);
        EXPECT_DOUBLE_EQ(l.LinkerAbstand, f.links) << int(f.version);
        EXPECT_EQ(l.TraufeFreischneiden, f.traufe) << int(f.version);
        EXPECT_FALSE(l.FestZugeordnet) << int(f.version);
        EXPECT_EQ(l.Sicherungsflaechen->Count(), f.backupNeu ? 1 : 0) << int(f.version);
    }
}

TEST_F(GaubeStream, AConnectionCountBeyondTheBytesLeftFailsCleanly)
{
    TSchleppGaube g;
    g.Anschluesse = {{0, 0, 1}};
    QByteArray bytes = Saved(g);
    // The count sits before the one record and the binding flag.
    const qsizetype pos = bytes.size() - 1 - 12 - 4;
    ASSERT_EQ(bytes.mid(pos, 4), Int32(1));
    bytes.replace(pos, 4, Int32(100000000));
    TSchleppGaube l;
    EXPECT_THROW(LoadFrom(l, bytes), Exception);
}

// --- live edge checks --------------------------------------------------------------------

TEST_F(GaubeTest, EdgeCheckRefusesFlatAndVerticalRoofs)
{
    TSchleppGaube g;
    Zellen z(SchleppWerte);
    ASSERT_EQ(baue(g, z).Status, 0);
    for (double neigung : {0.0, 90.0, -5.0}) {
        TGaubenKantenTrefferArray t;
        double tiefe = 7;
        EXPECT_EQ(g.GetKantenTrefferNeigung(neigung, t, tiefe), -1) << neigung;
        EXPECT_DOUBLE_EQ(tiefe, 0) << neigung;
    }
    TGaubenKantenTrefferArray t;
    double tiefe = 0;
    EXPECT_GE(g.GetKantenTrefferNeigung(40, t, tiefe), 0);
    EXPECT_FALSE(t.empty());
}

TEST_F(GaubeTest, ARecordNamingAMissingCornerIsSkipped)
{
    TSchleppGaube g;
    Zellen z(SchleppWerte);
    ASSERT_EQ(baue(g, z).Status, 0);
    ASSERT_EQ(flaeche(g, 1)->Count(), 4);
    g.Anschluesse = {{1, 0, 9}, {1, 0, 1}, {7, 0, 1}, {0, 0, 1}};
    const TGaubenKantenTrefferArray k = g.GueltigeKanten();
    ASSERT_EQ(k.size(), 1u); // only the roof-area record with existing corners
    EXPECT_TRUE(IsSamePunkt(k[0].Start, flaeche(g, 1)->Punkt(0)->GetPosition()));
}

// --- kinds -------------------------------------------------------------------------------

struct AnzahlFall {
    const char* name;
    Fabrik neu;
    std::vector<double> werte;
    quint8 status;
    const char* inMeldung;
};

TEST_F(GaubeTest, CountChecks)
{
    const std::vector<AnzahlFall> faelle = {
        {"shed 10", art<TSchleppGaube>(), std::vector<double>(SchleppWerte.begin(), SchleppWerte.end() - 1), 1,
         "Bekommen 10, erwartet 11"},
        {"shed 12", art<TSchleppGaube>(), [] { auto w = SchleppWerte; w.push_back(99); return w; }(), 0, ""},
        {"half-hipped 13", art<TKrueppelwalmGaube>(),
         std::vector<double>(KrueppelWerte.begin(), KrueppelWerte.end() - 1), 1, "14 erwartet, 13 bekommen"},
        {"pointed 8", art<TSpitzgaube>(), std::vector<double>(SpitzWerte.begin(), SpitzWerte.end() - 1), 1,
         "Erwartet 9, bekommen 8"},
    };
    for (const AnzahlFall& f : faelle) {
        auto g = f.neu();
        Zellen z(f.werte);
        const TStandardDachKalkRec r = baue(*g, z);
        EXPECT_EQ(r.Status, f.status) << f.name << " " << r.Meldung.toStdString();
        EXPECT_TRUE(r.Meldung.contains(QString::fromUtf8(f.inMeldung))) << f.name << " " << r.Meldung.toStdString();
    }
}

struct AusstellungFall {
    const char* name;
    Fabrik neu;
    std::vector<double> werte;
    size_t index; // of the flare value
    bool negativAngenommen;
};

TEST_F(GaubeTest, NegativeFlareOnlyForShedAndHipped)
{
    const std::vector<AusstellungFall> faelle = {
        {"shed", art<TSchleppGaube>(), SchleppWerte, 6, true},
        {"gable", art<TSattelGaube>(), SattelWerte, 6, false},
        {"hipped", art<TWalmGaube>(), WalmWerte, 7, true},
        {"half-hipped", art<TKrueppelwalmGaube>(), KrueppelWerte, 9, false},
        {"pointed", art<TSpitzgaube>(), SpitzWerte, 3, false},
    };
    for (const AusstellungFall& f : faelle) {
        auto g = f.neu();
        Zellen z(f.werte);
        z.w[f.index] = -5;
        const TStandardDachKalkRec r = baue(*g, z);
        if (f.negativAngenommen) {
            EXPECT_EQ(r.Status, 0) << f.name << " " << r.Meldung.toStdString();
        } else {
            EXPECT_EQ(r.Status, 2) << f.name;
            EXPECT_EQ(r.Wert, &z.w[f.index]) << f.name;
            EXPECT_EQ(g->Count(), 0) << f.name; // no plane made
        }
    }
}

double frontBreite(const TGaube& g)
{
    const TFlaeche* f = flaeche(g, 0);
    double lo = 1e9, hi = -1e9;
    for (int i = 0; i < f->Count(); ++i) {
        lo = std::min(lo, f->Punkt(i)->X);
        hi = std::max(hi, f->Punkt(i)->X);
    }
    return hi - lo;
}

TEST_F(GaubeTest, ShedFrontWidthFollowsTheFlare)
{
    for (double a : {0.0, 10.0}) {
        TSchleppGaube g;
        Zellen z(SchleppWerte);
        z.w[0] = 2;
        z.w[6] = a;
        ASSERT_EQ(baue(g, z).Status, 0) << a;
        EXPECT_NEAR(frontBreite(g), 2 + 0.5 * std::tan(a * M_PI / 180), 1e-6) << a;
        EXPECT_EQ(g.Count(), 5) << a; // front, roof, two side walls, back wall
    }
}

// The dormer point, the centre of its turns, is the middle of the upper edge
// of the dormer roof (corners 1 and 2), also with different verge overhangs;
// the front eaves corners are the points held above the main roof.
TEST_F(GaubeTest, TheShedDormerPointIsTheMiddleOfTheUpperRoofEdge)
{
    TSchleppGaube g;
    Zellen z(SchleppWerte);
    z.w[0] = 2;   // width
    z.w[1] = 0.2; // verge overhang left
    z.w[2] = 0.5; // verge overhang right
    z.w[3] = 0.3; // eaves overhang
    ASSERT_EQ(baue(g, z).Status, 0);
    // The roof rises by 22 degrees from the eaves 0.3 before the front to the back wall at y = 1.
    const double oben = 1.5 + 1.3 * std::tan(22 * M_PI / 180);
    EXPECT_TRUE(g.Gaubenpunkt->IsAt({(-0.2 + 2 + 0.5) / 2, 1, oben}))
        << g.Gaubenpunkt->X << " " << g.Gaubenpunkt->Y << " " << g.Gaubenpunkt->Z;
    ASSERT_EQ(g.Bezugspunkte->Count(), 2);
    EXPECT_TRUE(dynamic_cast<TPunkt*>(g.Bezugspunkte->Child(0))->IsAt({-0.2, -0.3, 1.5}));
    EXPECT_TRUE(dynamic_cast<TPunkt*>(g.Bezugspunkte->Child(1))->IsAt({2.5, -0.3, 1.5}));
}

TEST_F(GaubeTest, BuildsLeaveTheValueCellsAndGiveTheirAreas)
{
    struct Fall {
        const char* name;
        Fabrik neu;
        std::vector<double> werte;
        bool vorschau;
        int flaechen;
    };
    const std::vector<Fall> faelle = {
        {"gable final", art<TSattelGaube>(), SattelWerte, false, 6},
        {"gable preview", art<TSattelGaube>(), SattelWerte, true, 5},
        {"hipped final", art<TWalmGaube>(), WalmWerte, false, 7},
        {"half-hipped final", art<TKrueppelwalmGaube>(), KrueppelWerte, false, 7},
        {"pointed", art<TSpitzgaube>(), SpitzWerte, false, 3},
    };
    for (const Fall& f : faelle) {
        auto g = f.neu();
        Zellen z(f.werte);
        const TStandardDachKalkRec r = baue(*g, z, f.vorschau);
        ASSERT_EQ(r.Status, 0) << f.name << " " << r.Meldung.toStdString();
        EXPECT_EQ(z.w, f.werte) << f.name;
        EXPECT_EQ(g->WerteArray, f.werte) << f.name;
        EXPECT_EQ(g->Count(), f.flaechen) << f.name;
        EXPECT_FALSE(g->Bezugspunkte->Count() == 0) << f.name;
        if (!f.vorschau) { // the preview drops areas the records still name
            for (const TGaubenAnschluss& a : g->Anschluesse)
                EXPECT_LT(a.Flaeche, g->Count()) << f.name;
        }
    }
}

TEST_F(GaubeTest, PointedEavesLieAtTheBuildHeight)
{
    TSpitzgaube g;
    Zellen z(SpitzWerte);
    ASSERT_EQ(baue(g, z).Status, 0);
    double tiefste = 1e9;
    for (int i = 1; i <= 2; ++i)
        for (int k = 0; k < flaeche(g, i)->Count(); ++k)
            tiefste = std::min(tiefste, flaeche(g, i)->Punkt(k)->Z);
    EXPECT_NEAR(tiefste, 3.6, 1e-6);
}

TEST_F(GaubeTest, HipFaceShapeChoosesTheConnectionRecords)
{
    TWalmGaube spitz;
    Zellen zs(WalmWerte);
    ASSERT_EQ(baue(spitz, zs).Status, 0);
    EXPECT_EQ(flaeche(spitz, 1)->Count(), 3);
    EXPECT_EQ(spitz.Anschluesse.size(), 8u);

    TWalmGaube breit; // the back cut stops the shallow hip before the ridge
    Zellen zb(WalmWerte);
    zb.w[0] = 10;
    zb.w[5] = 10;
    ASSERT_EQ(baue(breit, zb).Status, 0);
    EXPECT_EQ(flaeche(breit, 1)->Count(), 4);
    EXPECT_EQ(breit.Anschluesse.size(), 10u);
}

TEST_F(GaubeTest, ValueXmlWritesZeroForMissingValues)
{
    TSpitzgaube g;
    g.WerteArray = {2, 0.15};
    pugi::xml_document doc;
    g.SaveToXML(doc, 300, 200);
    pugi::xml_node werte = doc.first_child().child("Standardwerte");
    ASSERT_TRUE(werte);
    EXPECT_STREQ(werte.attribute("Class").value(), "TSpitzgaube");
    std::vector<std::string> namen, zahlen;
    for (pugi::xml_node w : werte.children("Standardwert")) {
        namen.push_back(w.attribute("Name").value());
        zahlen.push_back(w.attribute("Value").value());
    }
    ASSERT_EQ(namen.size(), 9u);
    EXPECT_EQ(namen[0], " 1 Breite der Gaube");
    EXPECT_EQ(zahlen[1], "0,15"); // the program's decimal separator
    EXPECT_EQ(zahlen[8], "0");
}

TEST_F(GaubeTest, WetoElementWrapsTheFrontLine)
{
    TSchleppGaube g;
    Zellen z(SchleppWerte);
    z.w[8] = 1;
    ASSERT_EQ(baue(g, z).Status, 0);
    QString text;
    QTextStream s(&text);
    g.WriteWetoXML(s);
    s.flush();
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    ASSERT_GE(zeilen.size(), 4);
    EXPECT_TRUE(zeilen[0].startsWith(QStringLiteral("        <DormerShed Pitch=\"22\" OverhangLeft=\"0,3\"")))
        << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("           <FrontLine x1=")));
    EXPECT_EQ(zeilen[2], QStringLiteral("  <EavesBreak vergeDistance=\"0.0\" />"));
    EXPECT_EQ(zeilen[3], QStringLiteral("        </DormerShed>"));
}

} // namespace

// --- placement on a fixture house --------------------------------------------------------

namespace {

// A shed dormer built as the insertion does and moved so that its front
// starts at (x, y); free to move, so placed where it is moved.
std::unique_ptr<TSchleppGaube> schleppgaubeBei(double x, double y)
{
    auto g = std::make_unique<TSchleppGaube>();
    Zellen z(SchleppWerte);
    EXPECT_EQ(baue(*g, z).Status, 0);
    g->SaveOriginalFlaechen();
    g->BackupOriginalFlaechen();
    g->FreiBeweglich = true;
    g->Verschieben(x, y, 0);
    return g;
}

// A hipped house 10 x 8, pitch 45, eaves 3, overhang 0.5, in a project; its
// front face rises from y = -0.5 at z = 3.5 + y.
class GaubePlatzierung : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        auto haus = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), 45, 3, 0.5);
        haus->IntersectFlaechen(true, false);
        for (TFlaeche* f : dachtest::Dachflaechen(*haus)) {
            if (IsSameWinkel(f->Gamma, 0))
                vorn = f;
            if (IsSameWinkel(f->Gamma, 180))
                hinten = f;
        }
        projekt.Add(haus.release());
        ASSERT_TRUE(vorn && hinten && IsEqual(vorn->Gamma, 0));
    }
    // A shed dormer built and moved so that its front starts at (x, y).
    static std::unique_ptr<TSchleppGaube> gaube(double x, double y) { return schleppgaubeBei(x, y); }
    static double hoeheUeberVorn(const TSchleppGaube& g)
    {
        auto* p = dynamic_cast<TPunkt*>(g.Bezugspunkte->Child(0));
        return p->Z - (3.5 + p->Y);
    }
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell{AktuellesProjekt, &projekt};
    TFlaeche* vorn = nullptr;
    TFlaeche* hinten = nullptr;
};


TEST_F(GaubePlatzierung, OverNoRoofOnlyTheOriginalsAreSavedAgain)
{
    auto g = gaube(100, 100);
    const auto vorher = dachtest::AlleEcken(*g->Sicherungsflaechen);
    g->OriginalFlaechen->Clear();
    g->PlatziereGaube(nullptr, true);
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*g), vorher));
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*g->OriginalFlaechen), vorher));
    EXPECT_EQ(g->Drehzustand, 0);
}

TEST_F(GaubePlatzierung, ADormerIsWrittenIntoTheWetoSectionOfItsRoofArea)
{
    auto* haus = dynamic_cast<TDach*>(projekt.Child(0));
    ASSERT_TRUE(haus);
    haus->SaveOriginalFlaechen();
    auto g = gaube(4, 1);
    g->PlatziereGaube(nullptr, true);
    // Not cut into the roof here, so its eaves area is given as the cutting would find it.
    g->Traufflaeche = vorn;
    projekt.Add(g.release());
    QString text;
    QTextStream s(&text);
    haus->WriteWetoXML(s);
    s.flush();
    // The dormer stands in the one section whose crease is the front face.
    QStringList sektionen;
    for (const QString& zeile : text.split(QLatin1Char('\n'))) {
        if (zeile.startsWith(QStringLiteral(" <section")))
            sektionen << QString();
        else if (!sektionen.isEmpty())
            sektionen.last() += zeile + QLatin1Char('\n');
    }
    ASSERT_EQ(sektionen.size(), 4) << text.toStdString();
    int mitGaube = 0;
    for (const QString& sektion : sektionen)
        if (sektion.contains(QStringLiteral("<DormerShed"))) {
            ++mitGaube;
            EXPECT_LT(sektion.indexOf(QStringLiteral("<crease")), sektion.indexOf(QStringLiteral("<DormerShed")));
            EXPECT_TRUE(sektion.contains(QStringLiteral("</DormerShed>")));
        }
    EXPECT_EQ(mitGaube, 1) << text.toStdString();
}

TEST_F(GaubePlatzierung, OverTheFrontFaceTheEavesStandAtTheAskedHeight)
{
    auto g = gaube(4, 1);
    g->PlatziereGaube(nullptr, true);
    EXPECT_NEAR(hoeheUeberVorn(*g), 1.5, 1e-6);
    EXPECT_TRUE(IsEqual(static_cast<TFlaeche*>(g->Child(0))->Gamma, 0));
}

TEST_F(GaubePlatzierung, ABoundDormerIsTurnedToItsFaceOverAnother)
{
    auto g = gaube(4, 1);
    g->FestZugeordnet = true;
    g->FesteDachflaeche = hinten;
    g->PlatziereGaube(nullptr, true);
    EXPECT_TRUE(IsSameWinkel(static_cast<TFlaeche*>(g->Child(0))->Gamma, 180));
    g->FestZuordnenClick(); // switched off: the faces are found again
    EXPECT_EQ(g->FesteDachflaeche, nullptr);
    g->PlatziereGaube(nullptr, true);
    EXPECT_EQ(g->FesteDachflaeche, nullptr);
    // Now over the back face by its wall, it stays turned to it: front 0.15
    // before the back wall, the eaves 0.3 beyond the front.
    EXPECT_TRUE(IsSameWinkel(static_cast<TFlaeche*>(g->Child(0))->Gamma, 180));
    EXPECT_NEAR(dynamic_cast<TPunkt*>(g->Bezugspunkte->Child(0))->Y, 8 - 0.15 + 0.3, 1e-6);
}

TEST_F(GaubePlatzierung, AVerticalFaceLeavesTheHeightAlone)
{
    auto* schuppen = new TDach();
    auto* steil = new TFlaeche(0.0);
    steil->Init(ftDach, {20, 0, 0}, 90, 0, 0, 0, QString(), 0.2, itNone);
    schuppen->Add(steil);
    projekt.Add(schuppen);
    auto g = gaube(4, 1);
    g->FestZugeordnet = true;
    g->FesteDachflaeche = steil;
    const double z = dynamic_cast<TPunkt*>(g->Bezugspunkte->Child(0))->Z;
    g->PlatziereGaube(nullptr, true);
    EXPECT_NEAR(dynamic_cast<TPunkt*>(g->Bezugspunkte->Child(0))->Z, z, 1e-9);
}

// Value 8 decides whether the dormer may stand anywhere: moved over the front
// face, a free one is placed where it was moved, a fixed one "Abstand zur
// linken Wand" from the start of the house wall and its set-back behind it.
TEST_F(GaubePlatzierung, ANotFreelyMovableDormerStandsAtItsDistanceFromTheWall)
{
    struct Fall {
        double frei;
        bool beweglich;
    };
    for (const Fall& f : {Fall{0, false}, Fall{1, true}, Fall{-1, true}, Fall{0.5, true}}) {
        SCOPED_TRACE(f.frei);
        TSchleppGaube g;
        Zellen z(SchleppWerte);
        z.w[7] = f.frei;
        z.w[9] = 2; // distance from the left wall
        ASSERT_EQ(baue(g, z).Status, 0);
        EXPECT_EQ(g.FreiBeweglich, f.beweglich);
        EXPECT_DOUBLE_EQ(g.LinkerAbstand, 2);
        g.SaveOriginalFlaechen();
        g.BackupOriginalFlaechen();
        g.Verschieben(6, 1, 0);
        g.PlatziereGaube(nullptr, true);
        // Either way the front stands its set-back behind the wall at y = 0.
        TPunkt* ecke = flaeche(g, 0)->Punkt(0);
        EXPECT_NEAR(ecke->X, f.beweglich ? 6 : 2, 1e-6);
        EXPECT_NEAR(ecke->Y, 0.15, 1e-6);
        EXPECT_NEAR(hoeheUeberVorn(g), 1.5, 1e-6);
    }
}

// Of two roof areas under the dormer the nearer one below carries it.
TEST_F(GaubePlatzierung, OfTwoAreasUnderTheDormerTheNearestBelowCarriesIt)
{
    // A lower flat roof at 2 m reaching under the whole front face.
    auto* vordach = new TDach();
    const PunkteArray ecken{{-1, -1, 2}, {11, -1, 2}, {11, 5, 2}, {-1, 5, 2}};
    vordach->Add(CreateFromArray(ecken, ftDach, itNone, 0.0).release());
    projekt.Add(vordach);
    auto g = gaube(4, 1);
    g->Verschieben(0, 0, 100); // as the placement searches, above every roof
    EXPECT_EQ(g->SammleDachflaechenUnterGaube(false), std::vector<TFlaeche*>{vorn});
    g->Verschieben(0, 0, -100);
    g->PlatziereGaube(nullptr, true);
    EXPECT_NEAR(hoeheUeberVorn(*g), 1.5, 1e-6);
}

} // namespace

// --- mirroring ---------------------------------------------------------------------------

namespace {

class GaubeSpiegeln : public GaubePlatzierung {
protected:
    void SetUp() override
    {
        GaubePlatzierung::SetUp();
        MessageHandler h;
        h.messageDlg = [this](const QString& text, TMsgDlgType, TMsgDlgButtons, int) {
            meldungen << text;
            return mrOk;
        };
        vorher = SetMessageHandler(h);
        SaveForUndoHook = [this](const QString& c) { undo << c; };
    }
    void TearDown() override
    {
        SetMessageHandler(vorher);
        ResetDachHooks();
        GaubePlatzierung::TearDown();
    }
    // A dormer on the front face, in the project.
    TSchleppGaube* aufVorn()
    {
        auto g = gaube(4, 1);
        g->PlatziereGaube(nullptr, true);
        // The front corners onto the roof, where the project's intersection cuts them.
        auto* front = static_cast<TFlaeche*>(g->Child(0));
        for (TPunkt* p : {front->Punkt(0), front->Punkt(front->Count() - 1)})
            p->Z = 3.5 + p->Y;
        auto* roh = g.get();
        projekt.Add(g.release());
        return roh;
    }
    int gauben() const
    {
        int n = 0;
        for (int i = 0; i < projekt.Count(); ++i)
            n += dynamic_cast<TGaube*>(projekt.Child(i)) ? 1 : 0;
        return n;
    }
    MessageHandler vorher;
    QStringList meldungen, undo;
};

TEST_F(GaubeSpiegeln, TheCopyLandsOnTheBackFaceAsOneUndoStep)
{
    TSchleppGaube* g = aufVorn();
    g->Spiegeln();
    ASSERT_EQ(gauben(), 2) << meldungen.join(QLatin1Char('|')).toStdString();
    auto* kopie = dynamic_cast<TGaube*>(projekt.Child(projekt.Count() - 1));
    EXPECT_TRUE(IsSameWinkel(static_cast<TFlaeche*>(kopie->Child(0))->Gamma, 180));
    EXPECT_FALSE(kopie->FestZugeordnet);
    EXPECT_EQ(undo, QStringList{QStringLiteral("Gaube spiegeln")});
    // The mirrored dormer's centre lies across the ridge line y = 4.
    double y = 0;
    int n = 0;
    for (int i = 0; i < kopie->Count(); ++i)
        for (int k = 0; k < static_cast<TFlaeche*>(kopie->Child(i))->Count(); ++k, ++n)
            y += static_cast<TFlaeche*>(kopie->Child(i))->Punkt(k)->Y;
    EXPECT_GT(y / n, 4);
}

TEST_F(GaubeSpiegeln, WithAutomaticIntersectionTheCopyIsCutIntoTheRoof)
{
    auto* haus = static_cast<TDach*>(projekt.Child(0));
    haus->SaveOriginalFlaechen();
    for (quint8 modus : {quint8(1), quint8(0)}) {
        projekt.SchneideModus = modus;
        TSchleppGaube* g = aufVorn();
        g->Spiegeln();
        ASSERT_EQ(gauben(), modus == 1 ? 2 : 4) << meldungen.join(QLatin1Char('|')).toStdString();
        // Intersected: the house is rebuilt from its originals and cut.
        EXPECT_EQ(haus->IndexOf(hinten) >= 0, modus == 1) << int(modus);
    }
}

TEST_F(GaubeSpiegeln, AnAttemptWithinFiveMillimetresEndsTheSearch)
{
    // On the symmetric house the first attempt misses by the face's shift,
    // the second lands on the mirror point: no third attempt, no warning.
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    QFile datei(ordner.filePath(QStringLiteral("Hubrin.log")));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly)); // the log only appends to a file that is there
    datei.close();
    SetLogFilePath(datei.fileName());
    TSchleppGaube* g = aufVorn();
    g->Spiegeln();
    SetLogFilePath(QString());
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(datei.readAll());
    ASSERT_EQ(gauben(), 2) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("SPIEGELN Versuch 2 ")));
    EXPECT_FALSE(text.contains(QStringLiteral("SPIEGELN Versuch 3 "))) << text.toStdString();
    for (const QString& m : meldungen)
        EXPECT_FALSE(m.contains(QStringLiteral("neben der exakten"))) << m.toStdString();
}

// Without a wall under the back face the copy cannot be set by its left
// distance: every attempt lands where the first did, off the mirror point by
// the dormer's own offset, and the roofer is told to check the distance.
TEST_F(GaubeSpiegeln, ACopyThatStaysOffTheMirrorPointIsReported)
{
    auto* haus = static_cast<TDach*>(projekt.Child(0));
    for (TFlaeche* f : FlaechenIn(*haus))
        if (f->Typ == ftWand && IsSameWinkel(f->Gamma, 180))
            haus->RemoveAndFree(f);
    TSchleppGaube* g = aufVorn();
    g->Spiegeln();
    ASSERT_EQ(gauben(), 2) << meldungen.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(meldungen.size(), 1);
    // The distance in metres with two decimals, as the roofer reads it.
    const QRegularExpression text(QString::fromUtf8("^Die gespiegelte Gaube liegt \\d+,\\d\\d m neben der exakten "
                                                    "Spiegelposition\\. Bitte prüfe den Abstand links\\.$"));
    EXPECT_TRUE(text.match(meldungen[0]).hasMatch()) << meldungen[0].toStdString();
}

TEST_F(GaubeSpiegeln, WithoutAnOppositeFaceNothingChanges)
{
    hinten->Gamma = 170; // more than 1 degree off the opposite direction
    TSchleppGaube* g = aufVorn();
    const int vorherAnzahl = projekt.Count();
    g->Spiegeln();
    EXPECT_EQ(projekt.Count(), vorherAnzahl);
    EXPECT_TRUE(undo.isEmpty());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Es gibt keine")));
}

} // namespace

// --- eaves cut ---------------------------------------------------------------------------

namespace {

TEST_F(GaubePlatzierung, ASetBackFrontInsertsNoEavesCorners)
{
    auto spitz = [] {
        auto g = std::make_unique<TSpitzgaube>();
        Zellen z(SpitzWerte);
        EXPECT_EQ(baue(*g, z).Status, 0);
        g->Verschieben(4, -0.2, 0);
        return std::unique_ptr<TGaube>(std::move(g));
    };
    std::unique_ptr<TGaube> kinds[] = {gaube(4, -0.2), spitz()};
    for (std::unique_ptr<TGaube>& g : kinds) {
        // The front corners onto the face, where the eaves cut looks for them.
        auto* front = static_cast<TFlaeche*>(g->Child(0));
        for (TPunkt* p : {front->Punkt(0), front->Punkt(front->Count() - 1)})
            p->Z = 3.5 + p->Y;
        g->Ruecksprung = 0.0002; // not 0 within the model's tolerance
        g->Traufflaeche = vorn;
        RPunkt pa, pb;
        TPunkt* v = vorn->Punkt(0);
        EXPECT_FALSE(g->BerechneTraufpunkte(pa, pb, v)) << g->ClassName().toStdString();
        EXPECT_EQ(v, nullptr);
        const int ecken = vorn->Count();
        g->SchneideTraufeFrei();
        EXPECT_EQ(vorn->Count(), ecken) << g->ClassName().toStdString();
    }
}

TEST_F(GaubePlatzierung, ADormerShortOfAreasForItsCornerListIsSkipped)
{
    for (Fabrik neu : {art<TSattelGaube>(), art<TWalmGaube>()}) {
        auto g = neu();
        Zellen z(g->ClassName() == QStringLiteral("TSattelGaube") ? SattelWerte : WalmWerte);
        z.w[g->ClassName() == QStringLiteral("TSattelGaube") ? 5 : 6] = 0; // front at the house wall
        ASSERT_EQ(baue(*g, z).Status, 0);
        g->Verschieben(4, -0.2, 3.3);
        while (g->Count() > 2)
            g->RemoveAndFree(g->Child(g->Count() - 1));
        const int ecken = vorn->Count();
        g->SchneideTraufeFrei();
        EXPECT_EQ(vorn->Count(), ecken) << g->ClassName().toStdString();
    }
}

} // namespace

namespace {

TEST_F(GaubeTest, FlaredGableWetoFindsBothSideFaces)
{
    for (double a : {0.0, 12.0}) {
        TSattelGaube g;
        Zellen z(SattelWerte);
        z.w[4] = 40;
        z.w[6] = a;
        ASSERT_EQ(baue(g, z).Status, 0) << a;
        QString text;
        QTextStream s(&text);
        g.WriteWetoXML(s);
        s.flush();
        EXPECT_TRUE(text.startsWith(QStringLiteral("        <DormerGable PitchLeft=\"40\" VergeOverhangLeft=\"0,3\" "
                                                   "PitchRight=\"40\" VergeOverhangRight=\"0,3\"")))
            << a << " " << text.toStdString();
    }
}

TEST_F(GaubeTest, ADormerComesBackFromItsXmlBuiltAgain)
{
    TWalmGaube g;
    Zellen z(WalmWerte);
    ASSERT_EQ(baue(g, z).Status, 0);
    g.RefPoint->SetPosition({3, 4, 0});
    pugi::xml_document doc;
    g.SaveToXML(doc, 300, 200);
    TWalmGaube l;
    l.CreateFromXML(doc.first_child(), 300, 200);
    EXPECT_EQ(l.WerteArray, WalmWerte);
    ASSERT_EQ(l.Count(), g.Count());
    EXPECT_EQ(l.Sicherungsflaechen->Count(), g.Count());
    // Built in place again and moved by the stored reference point.
    EXPECT_NEAR(flaeche(l, 0)->Punkt(0)->X, flaeche(g, 0)->Punkt(0)->X + 3, 1e-6);
    EXPECT_NEAR(flaeche(l, 0)->Punkt(0)->Y, flaeche(g, 0)->Punkt(0)->Y + 4, 1e-6);
}

} // namespace

namespace {

TEST_F(GaubeTest, TwoFacesOfOneDirectionActAsOne)
{
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    // Two buildings whose front faces continue each other: z = 3.5 + y.
    for (double x0 : {0.0, 5.0}) {
        auto* dach = new TDach();
        const PunkteArray ecken{{x0, -0.5, 3}, {x0 + 5, -0.5, 3}, {x0 + 5, 4, 7.5}, {x0, 4, 7.5}};
        dach->Add(CreateFromArray(ecken, ftDach, itNone, 0.0).release());
        projekt.Add(dach);
    }
    auto g = schleppgaubeBei(4.5, 1);
    g->Verschieben(0, 0, 100); // as the placement searches, above every roof
    ASSERT_EQ(g->SammleDachflaechenUnterGaube(false).size(), 2u);
    g->Verschieben(0, 0, -100);
    g->PlatziereGaube(nullptr, true);
    auto* p = dynamic_cast<TPunkt*>(g->Bezugspunkte->Child(0));
    EXPECT_NEAR(p->Z - (3.5 + p->Y), 1.5, 1e-6);
    EXPECT_EQ(g->Drehzustand, 0);
}

} // namespace

namespace {

TEST_F(GaubeTest, OverAValleyItTurnsAboutItsFrontAndBackOverOneFace)
{
    TProjekt projekt;
    ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    // Two faces falling towards the valley line x = y: z = 3 + max(x, y).
    auto flaeche = [&](const PunkteArray& ecken) {
        auto* dach = new TDach();
        TFlaeche* f = CreateFromArray(ecken, ftDach, itNone, 0.0).release();
        dach->Add(f);
        projekt.Add(dach);
        return f;
    };
    TFlaeche* a = flaeche({{-10, 0, 3}, {0, 0, 3}, {10, 10, 13}, {-10, 10, 13}}); // rises towards +y
    TFlaeche* b = flaeche({{0, 0, 3}, {0, -10, 3}, {10, -10, 13}, {10, 10, 13}}); // rises towards +x
    ASSERT_FALSE(IsSameWinkel(a->Gamma, b->Gamma));
    ASSERT_TRUE(projekt.TypKanten);
    TPunkt start(0, 0, 3, false), ende(10, 10, 13, false);
    start.Kantentyp = ktKehle;
    projekt.TypKanten->Info(ktKehle)->Add(new TKante(&start, &ende, a, b));

    auto g = schleppgaubeBei(4.5, 5); // front corners over both faces
    g->PlatziereGaube(nullptr, true);
    EXPECT_EQ(g->Drehzustand, 2);
    EXPECT_FALSE(IsSameWinkel(static_cast<TFlaeche*>(g->Child(0))->Gamma, 0)); // turned along the valley

    g->FestZugeordnet = true; // over one face only
    g->FesteDachflaeche = a;
    g->PlatziereGaube(nullptr, true);
    EXPECT_EQ(g->Drehzustand, 0);
    EXPECT_TRUE(IsSameWinkel(static_cast<TFlaeche*>(g->Child(0))->Gamma, a->Gamma));
}

} // namespace

// --- edge check against a real area, removal, face order ---------------------------------

namespace {

TEST_F(GaubePlatzierung, EdgeCheckAgainstAnAreaNeedsARoofAreaOfAProjectBuilding)
{
    auto g = gaube(4, 1);
    g->PlatziereGaube(nullptr, true);
    auto lose = flaechetest::Flaeche({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    TGaubenKantenTrefferArray t;
    EXPECT_EQ(g->GetKantenTrefferFlaeche(nullptr, t), -1);
    EXPECT_EQ(g->GetKantenTrefferFlaeche(lose.get(), t), -1);
    {
        ScopedChange<TProjekt*> ohne{AktuellesProjekt, nullptr};
        EXPECT_EQ(g->GetKantenTrefferFlaeche(vorn, t), -1);
    }
    // A wall of the house answers every entry as not hit, ending at its end.
    TFlaeche* wand = nullptr;
    for (int i = 0; i < projekt.Child(0)->Count() && !wand; ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(projekt.Child(0)->Child(i)); f && f->Typ == ftWand)
            wand = f;
    ASSERT_TRUE(wand);
    const int anzahl = g->GetKantenTrefferFlaeche(wand, t);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(anzahl, int(t.size()));
    for (const TGaubenKantenTreffer& k : t)
        EXPECT_TRUE(!k.Getroffen && IsSamePunkt(k.Treffer, k.Ende));
}

TEST_F(GaubePlatzierung, EdgeCheckAgainstTheFaceUnderTheDormerHitsItsPlane)
{
    auto g = gaube(4, 1);
    g->PlatziereGaube(nullptr, true);
    TGaubenKantenTrefferArray t;
    EXPECT_EQ(g->GetKantenTrefferFlaeche(vorn, t), 0);
    ASSERT_FALSE(t.empty());
    for (const TGaubenKantenTreffer& k : t) {
        EXPECT_TRUE(k.Getroffen);
        EXPECT_NEAR(k.Treffer.Z, 3.5 + k.Treffer.Y, 1e-6);
        // Beyond the start along the edge, never behind it.
        const double s = (k.Ende.X - k.Start.X) * (k.Treffer.X - k.Start.X)
                         + (k.Ende.Y - k.Start.Y) * (k.Treffer.Y - k.Start.Y)
                         + (k.Ende.Z - k.Start.Z) * (k.Treffer.Z - k.Start.Z);
        EXPECT_GT(s, 0);
    }
}

struct EntfernenFall {
    const char* name;
    double ebeneX;  // the blocking wall stands at this x
    double groesse; // half its extent in y and z
};

TEST_F(GaubeTest, AreasBehindAnotherAreaAreRemoved)
{
    // Blocking wall x = c between each area's first corner and the first
    // reference point removes exactly the areas starting on the far side.
    const EntfernenFall faelle[] = {
        {"mitten", 0.5, 100},
        {"klein", 0.5, 0.001},
        {"weit", 1000, 100},
    };
    for (const EntfernenFall& f : faelle) {
        TSattelGaube g;
        Zellen z(SattelWerte);
        ASSERT_EQ(baue(g, z).Status, 0);
        auto* r = dynamic_cast<TPunkt*>(g.Bezugspunkte->Child(0));
        ASSERT_TRUE(r);
        const RPunkt ziel = r->GetPosition();
        const double c = ziel.X + f.ebeneX;
        TCADBase sperren;
        auto wand = flaechetest::Flaeche({{c, ziel.Y - f.groesse, ziel.Z - f.groesse},
                                          {c, ziel.Y + f.groesse, ziel.Z - f.groesse},
                                          {c, ziel.Y + f.groesse, ziel.Z + f.groesse},
                                          {c, ziel.Y - f.groesse, ziel.Z + f.groesse}},
                                         ftWand);
        wand->CalcLage(false);
        sperren.Add(wand.release());
        std::vector<RPunkt> bleiben;
        int weg = 0;
        for (int i = 0; i < g.Count(); ++i) {
            const RPunkt p0 = flaeche(g, i)->Punkt(0)->GetPosition();
            const bool dahinter = f.groesse > 1 && p0.X > c + 1e-3;
            weg += dahinter ? 1 : 0;
            if (!dahinter)
                bleiben.push_back(p0);
        }
        if (std::string(f.name) == "mitten") {
            ASSERT_GT(weg, 0) << "the fixture must put some areas behind the wall";
        }
        g.RemoveFlaechenIn(sperren);
        ASSERT_EQ(g.Count(), int(bleiben.size())) << f.name;
        for (int i = 0; i < g.Count(); ++i)
            EXPECT_TRUE(IsSamePunkt(flaeche(g, i)->Punkt(0)->GetPosition(), bleiben[size_t(i)])) << f.name;
    }
}

TEST_F(GaubeTest, FaceOrderPutsWallsFirstAndStartsFacesAtTheirFrontLeftCorner)
{
    TSattelGaube h;
    Zellen z2(SattelWerte);
    ASSERT_EQ(baue(h, z2).Status, 0);
    // Mix up the order and the corner starts.
    h.Exchange(0, h.Count() - 1);
    for (int i = 0; i < h.Count(); ++i)
        if (TFlaeche* f = flaeche(h, i); f->Typ == ftDach)
            f->Add(f->Extract(0));
    h.SortFlaechen();
    bool dachGesehen = false;
    double letzteX = -1e9;
    for (int i = 0; i < h.Count(); ++i) {
        TFlaeche* f = flaeche(h, i);
        if (f->Typ == ftWand) {
            EXPECT_FALSE(dachGesehen) << "wall after a face at " << i;
            continue;
        }
        dachGesehen = true;
        const RPunkt a = f->Punkt(0)->GetPosition();
        EXPECT_GE(a.X, letzteX);
        letzteX = a.X;
        if (IsEqual(f->Alpha, 90) || !IsEqual(a.Y, 0))
            continue; // only faces reaching y = 0 can start there
        EXPECT_GT(f->Punkt(f->Count() - 1)->X, a.X);
        EXPECT_GT(f->Punkt(1)->Y, a.Y);
    }
}

} // namespace
struct InnenFall {
    const char* name;
    RPunkt p;
    bool innen;
};

TEST_F(GaubeTest, PointedDormerHoldsWhatLiesUnderItsFacesBehindItsFront)
{
    // Front triangle in y = 0 (x 0.15..1.85), faces from the overhang at
    // y = -0.15 back to y = 1.5.
    TSpitzgaube g;
    Zellen z(SpitzWerte);
    ASSERT_EQ(baue(g, z).Status, 0);
    const InnenFall faelle[] = {
        {"innen", {0.7, 0.5, 3.8}, true},
        {"unter dem First: in keiner Flaeche echt innen", {1, 0.5, 3.9}, false},
        {"unter dem Ueberstand vor der Front", {0.7, -0.1, 3.8}, false},
        {"neben der Gaube", {3, 0.5, 3.9}, false},
        {"hinter dem First", {1, 2, 3.9}, false},
        {"auf der Frontkante", {1, 0, 3.75}, false},
    };
    for (const InnenFall& f : faelle)
        EXPECT_EQ(g.ContainsPunkt(f.p), f.innen) << f.name;
}

namespace {

TEST_F(GaubePlatzierung, PointedDormerRunsItsRoofEdgesDownToTheRoof)
{
    // Over the front face (z = 3.5 + y) with all its corners above the roof:
    // the ridge's back end and both eaves ends come down onto the face, the
    // front triangle's foot follows the faces' lines on the roof.
    TSpitzgaube g;
    Zellen z(SpitzWerte);
    ASSERT_EQ(baue(g, z).Status, 0);
    g.SaveOriginalFlaechen();
    g.BackupOriginalFlaechen();
    g.Verschieben(4, 1, 1);
    g.FitToDachflaeche(nullptr, nullptr);
    TFlaeche* front = flaeche(g, 0);
    TFlaeche* links = flaeche(g, 1);
    TFlaeche* rechts = flaeche(g, 2);
    auto aufDach = [](const TPunkt* p) { return std::abs(p->Z - (3.5 + p->Y)) < 1e-6; };
    EXPECT_TRUE(aufDach(links->Punkt(0)));
    EXPECT_TRUE(aufDach(links->Punkt(links->Count() - 1)));
    EXPECT_TRUE(aufDach(rechts->Punkt(0)));
    EXPECT_TRUE(IsSamePunkt(rechts->Punkt(2)->GetPosition(), links->Punkt(0)->GetPosition()));
    EXPECT_TRUE(IsSamePunkt(g.Gaubenpunkt->GetPosition(), links->Punkt(0)->GetPosition()));
    // The ridge stays level: its back end at the ridge's height.
    EXPECT_NEAR(links->Punkt(0)->Z, links->Punkt(1)->Z, 1e-6);
    // The front's foot corners stay in the front plane, on the lines where
    // the faces now meet the roof.
    for (TPunkt* p : {front->Punkt(0), front->Punkt(front->Count() - 1)}) {
        EXPECT_NEAR(p->Y, 1, 1e-6);
        EXPECT_TRUE(aufDach(p));
    }
    EXPECT_LT(front->Punkt(0)->X, front->Punkt(front->Count() - 1)->X);
    // Refitted from the backup: the same result a second time.
    const auto einmal = dachtest::AlleEcken(g);
    g.FitToDachflaeche(nullptr, nullptr);
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(g), einmal));
}

} // namespace
