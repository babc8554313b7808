// The shipped sample pools price what a roofer takes off: every service of
// every pool sells above 0 €, the batten pre-script picks the gauge from the
// face, and the sample house (gable 10 x 8 m, 35°, 0.5 m overhangs) gets from
// the covering layer a bill whose every quantity, unit price and total agrees
// with the figures worked out here from the sample JSON.
#include "DatapoolTestSupport.h"
#include "SampleTestSupport.h"

#include "building/StandardDach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "datapool/vubAustausch.h"
#include "datapool/vubPoolJson.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLeistungswahl.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubScriptHost.h"
#include "datapool/vubTitel.h"
#include "datapool/vubVariants.h"
#include "foundation/Journal.h"
#include "foundation/globals.h"
#include "lv/KalkScript.h"
#include "lv/LVPositionen.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"

#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>

using namespace pooltest;
using json = nlohmann::ordered_json;

namespace {

// The array of the key, by reference (value() would give a copy).
const json& entries(const json& o, const char* key)
{
    static const json none = json::array();
    return o.contains(key) ? o[key] : none;
}

// The dialog as a user who takes what it offers: the pre-script runs for the
// take-off object, then every list gets its remembered or default variant.
bool takeTheOffer(TVubLeistung& l, TVariantChoices* choices, bool, TCADBase* takeOff, bool)
{
    if (!l.Script.isEmpty() && takeOff)
        RunPreScript(l, takeOff);
    TVariantChoices none;
    return ApplyVariantChoice(l, choices ? *choices : none);
}

class SampleBill : public SampleFixture {
protected:
    void SetUp() override
    {
        SampleFixture::SetUp();
        VariantDialogHook = takeTheOffer;
    }
    void TearDown() override
    {
        VariantDialogHook = nullptr;
        AktuellesProjekt = nullptr;
        SampleFixture::TearDown();
    }
};

// --- prices worked out from the sources --------------------------------------------------

// The articles, variant lists and containers of a pool source and of the
// general file, by GUID.
class Source {
public:
    explicit Source(const QString& relative) : doc(SampleSource(relative))
    {
        for (const json* d : {&general, &doc}) {
            for (const json& group : entries(*d, "artikel"))
                collect(group);
            for (const json& list : entries(*d, "variantenlisten"))
                lists[JsonText(list["guid"])] = &list;
        }
    }

    // The variant of the list that the choice takes: the named one, else the
    // default.
    const json& variant(const QString& list, const QString& named = {}) const
    {
        const json& l = *lists.at(list);
        for (const json& v : l["varianten"])
            if (named.isEmpty() ? v.value("standard", false) : JsonText(v["name"]) == named)
                return v;
        ADD_FAILURE() << "no variant in " << JsonText(l["name"]).toStdString();
        return l["varianten"][0];
    }

    // What a parts line costs per unit of the position: factor times price
    // with the waste allowance. An article priced by colour takes the rule of
    // the default colour.
    double line(const QString& artikel, double faktor) const
    {
        const json& a = *articles.at(artikel);
        double preis = a["preis"].get<double>();
        for (const json& regel : a.value("preisregeln", json::array()))
            if (JsonText(regel["varianten"][0]) == JsonText(variant(JsonText(regel["liste"]))["name"]))
                preis = regel["preis"].get<double>();
        EXPECT_GT(preis, 0) << JsonText(a["name"]).toStdString();
        return faktor * preis * (1 + a.value("verschnitt", 0.0) / 100);
    }

    // The sales price of one unit of the service: material with the surcharge,
    // site time at the hourly rates of the program options.
    double unitPrice(const json& service, const QString& gauge) const
    {
        double material = 0;
        for (const json& k : service.value("kalk", json::array()))
            material += line(JsonText(k["artikel"]), k["faktor"].get<double>());
        for (const json& list : service.value("listen", json::array())) {
            const bool isGauge = JsonText((*lists.at(JsonText(list)))["name"]) == QStringLiteral("Lattweite");
            const json& v = variant(JsonText(list), isGauge ? gauge : QString());
            if (v.contains("artikel"))
                material += line(JsonText(v["artikel"]), v["faktor"].get<double>());
        }
        const RAnwender& o = UserSettings;
        return material * (1 + o.gpm / 100)
               + service.value("baustellenzeit", 0.0) * (o.dlohn + o.lohnkb + o.GemeinB + o.GewinnB) / 60;
    }

    // The service the layer takes for a take-off type: the only one of the
    // container or its default.
    const json& service(int haupt, int unter) const
    {
        for (const json& c : doc["container"])
            if (c["haupt"] == haupt && c["unter"] == unter) {
                for (const json& l : c["leistungen"])
                    if (c["leistungen"].size() == 1 || l.value("standard", false))
                        return l;
            }
        ADD_FAILURE() << "no service for " << haupt << "/" << unter;
        return doc;
    }

    const json general = SampleSource(QStringLiteral("allgemein.json"));
    const json doc;

private:
    void collect(const json& node)
    {
        if (node.contains("gruppe")) {
            for (const json& child : entries(node, "inhalt"))
                collect(child);
            return;
        }
        articles[JsonText(node["guid"])] = &node;
    }

    std::map<QString, const json*> articles;
    std::map<QString, const json*> lists;
};

// Every service a pool offers, once: in the pool that owns it.
QList<TVubLeistung*> ownServices(TVubBase* node, int depth = 0)
{
    QList<TVubLeistung*> out;
    for (int i = 0; node && depth < 64 && i < node->Count(); ++i) {
        TVubBase* child = node->Child(i);
        if (!child || child->GetFlag(vbfShared))
            continue;
        if (auto* l = dynamic_cast<TVubLeistung*>(child))
            out << l;
        else
            out << ownServices(child, depth + 1);
    }
    return out;
}

TEST_F(SampleBill, EveryShippedServiceSellsAboveZeroWithItsPartsAndLongText)
{
    int services = 0;
    QDirIterator it(kSampleSources, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString relative = QDir(kSampleSources).relativeFilePath(it.next());
        // The tile database holds data records for the wind suction, no services for sale.
        if (relative.endsWith(QStringLiteral("_ordner.json")) || relative == QLatin1String("Ziegel.json"))
            continue;
        SCOPED_TRACE(relative.toStdString());
        ASSERT_TRUE(LoadPl2(pool(relative), QString(), {}, true));
        QList<TVubLeistung*> all = ownServices(Datenpool.Hauptcontainer.get());
        all << ownServices(Datenpool.LeistungsPool.get());
        for (TVubLeistung* l : all) {
            SCOPED_TRACE(l->Name.toStdString());
            ++services;
            TVariantChoices keys;
            // Without its long text the layer frame (standard text off) gets no position.
            std::unique_ptr<TVubPosition> p(l->CreatePos(&keys, nullptr, nullptr, false, false, false, false));
            ASSERT_TRUE(p);
            if (l->Positionstyp == 1) {
                // A pre-text is text only.
                EXPECT_FALSE(p->Langtext.isEmpty());
                EXPECT_EQ(p->VKPreis, 0.0);
                continue;
            }
            EXPECT_GT(p->VKPreis, 1.0);
            EXPECT_GT(p->SumMaterial(), 0.0) << "every service has its parts";
            EXPECT_GT(p->SumBaustellenzeit(), 0.0) << "and its labour time";
            for (int i = 0; i < p->Count(); ++i)
                if (const TVubProjektKalkulation* z = p->Zeile(i); z && !z->Mengeneinheit.startsWith(QStringLiteral("Min"))) {
                    EXPECT_GT(z->Menge, 0.0) << z->Name.toStdString();
                    EXPECT_GT(z->Preis, 0.0) << z->Name.toStdString();
                }
        }
        FreeDatenpool();
    }
    EXPECT_GE(services, 28);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

// --- the batten pre-script ---------------------------------------------------------------

TEST_F(SampleBill, TheBattenPreScriptTakesTheGaugeFromTheFace)
{
    const Source ton(QStringLiteral("Eindeckung/Tondachziegel.json"));
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Tondachziegel.json"))));
    TProjekt projekt;
    AktuellesProjekt = &projekt;
    TVubLeistung* face = FindLeistungByGUID(TextToGUID(JsonText(ton.service(1, 1)["guid"])));
    ASSERT_TRUE(face);
    TVubVariantList* gauge = nullptr;
    for (TVubVariantList* list : face->VariantLists)
        if (list->Name == QStringLiteral("Lattweite"))
            gauge = list;
    ASSERT_TRUE(gauge);
    // Spacing in metres or centimetres; without one, from the rafter length
    // (5 m in 15 rows: 0.333 m).
    const struct {
        double lattabstand;
        const char* weite;
    } faelle[] = {{0.33, "33 cm"}, {0.35, "35 cm"}, {0.345, "35 cm"}, {33, "33 cm"}, {35, "35 cm"}, {-1, "33 cm"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.lattabstand);
        const std::vector<RPunkt> ecken{{0, 0, 0}, {10, 0, 0}, {10, 3, 4}, {0, 3, 4}};
        std::unique_ptr<TFlaeche> flaeche = CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0);
        flaeche->Lattabstand = f.lattabstand;
        RunPreScript(*face, flaeche.get());
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        const auto* standard = dynamic_cast<const TVubVariant*>(gauge->GetStandard());
        ASSERT_TRUE(standard);
        EXPECT_EQ(standard->Name, QString::fromUtf8(f.weite));
    }
    // Below the covering's rule pitch the roofer is told.
    const std::vector<RPunkt> flach{{0, 0, 0}, {10, 0, 0}, {10, 4, 1}, {0, 4, 1}};
    std::unique_ptr<TFlaeche> flaeche = CreateFromArray<TFlaeche>(flach, ftDach, itNone, 0);
    RunPreScript(*face, flaeche.get());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Regeldachneigung unterschritten")});
}

// --- the sample house --------------------------------------------------------------------

constexpr double kPitch = 35;
const double kRafter = 4.5 / std::cos(kPitch * std::numbers::pi / 180); // half width and overhang
constexpr double kEaves = 11;                                               // length and two overhangs

struct Bill {
    const char* datei;
    const char* gauge; // the gauge the pre-script takes for 0.33 m
};

// The take-off objects of the house and their quantities.
struct Erwartet {
    TCADBase* objekt;
    double menge;
};

class SampleHouse : public SampleBill, public ::testing::WithParamInterface<Bill> {
protected:
    // The house as the current project: its roof faces (batten gauge 0.33 m),
    // eaves, ridge, verges and ridge ends.
    void buildHouse(TProjekt& projekt, std::vector<Erwartet>& objekte)
    {
        QString meldung;
        TCADBase* haus = BaueBeispielhaus(projekt, meldung, kPitch);
        ASSERT_TRUE(haus) << meldung.toStdString();

        for (int i = 0; i < haus->Count(); ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(i)); f && f->Typ == ftDach) {
                f->Lattabstand = 0.33;
                objekte.push_back({f, kEaves * kRafter});
            }
        ASSERT_EQ(objekte.size(), 2u);
        const std::pair<TKantentyp, double> kanten[] = {
            {ktTraufe, kEaves}, {ktFirst, kEaves}, {ktOrtLinks, kRafter}, {ktOrtRechts, kRafter}};
        for (const auto& [typ, laenge] : kanten)
            for (int i = 0; i < projekt.TypKanten->Info(typ)->Count(); ++i)
                objekte.push_back({projekt.TypKanten->Info(typ)->Kante(i), laenge});
        for (TDachPunktTyp typ : {ptFirstanfang, ptFirstende})
            for (int i = 0; i < projekt.TypPunkte->Info(typ)->Count(); ++i)
                objekte.push_back({projekt.TypPunkte->Info(typ)->Punkt(i), 1});
        ASSERT_EQ(objekte.size(), 2u + 2 + 1 + 4 + 2) << "faces, eaves, ridge, verges, ridge ends";
    }
};

TEST_P(SampleHouse, TheCoveringLayerPricesEveryPositionOfTheSampleHouse)
{
    const QString relative = QString::fromUtf8(GetParam().datei);
    const Source src(relative);
    TProjekt projekt;
    std::vector<Erwartet> objekte;
    buildHouse(projekt, objekte);
    if (HasFatalFailure())
        return;

    TVariantChoices wahl;
    double summe = 0;
    for (const Erwartet& e : objekte) {
        const TMengenTyp typ = e.objekt->GetMengenTyp();
        SCOPED_TRACE(QStringLiteral("%1/%2").arg(typ.HauptTyp).arg(typ.UnterTyp).toStdString());
        std::unique_ptr<TVubPosition> p(
            CreatePosForMengenTyp(pool(relative), typ, &wahl, nullptr, QString(), false, nullptr, e.objekt, false));
        ASSERT_TRUE(p);
        const json& service = src.service(typ.HauptTyp, typ.UnterTyp);
        EXPECT_EQ(p->LeistungGUID, TextToGUID(JsonText(service["guid"])));
        EXPECT_EQ(p->Mengeneinheit, JsonText(service["einheit"]));
        const double preis = src.unitPrice(service, QString::fromUtf8(GetParam().gauge));
        // The take-off states its quantities to the centimetre.
        EXPECT_NEAR(p->Menge, e.menge, 0.01);
        EXPECT_NEAR(p->VKPreis, preis, 1e-6);
        EXPECT_NEAR(p->VKPreis * p->Menge, e.menge * preis, 0.01 * preis);
        EXPECT_GT(p->Menge, 0.0);
        EXPECT_GT(p->VKPreis, 0.0);
        summe += p->VKPreis * p->Menge;
        if (typ.HauptTyp == htDachflaechen) {
            // The battens of the face: 60.42 m² at 0.33 m give 183 m.
            double latten = 0;
            for (int i = 0; i < p->Count(); ++i)
                if (const TVubProjektKalkulation* z = p->Zeile(i); z && z->Name.startsWith(QStringLiteral("Dachlatte")))
                    latten += z->Menge * p->Menge;
            EXPECT_NEAR(latten, 183.1, 0.1);
        }
    }
    EXPECT_GT(summe, 5000.0) << "a plausible bill for a 120 m² roof";
    EXPECT_LT(summe, 20000.0);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}
// The whole layer run over the house: every position priced, the verge
// lines counted by their script from the face's batten gauge.
TEST_P(SampleHouse, TheLayerRunPricesEveryPositionAndRunsTheQuantityScripts)
{
    const QString relative = QString::fromUtf8(GetParam().datei);
    TProjekt projekt;
    std::vector<Erwartet> objekte;
    buildHouse(projekt, objekte);
    if (HasFatalFailure())
        return;
    TVubTitel titel;
    {
        TLVSchichtlauf lauf(titel, pool(relative));
        TIncludeMeldungen generation;
        for (const Erwartet& e : objekte) {
            const TMengenTyp typ = e.objekt->GetMengenTyp();
            if (auto* kante = dynamic_cast<TKante*>(e.objekt)) {
                lauf.Kantentyp = TKantentyp(typ.UnterTyp);
                lauf.AuswertenKante(kante);
            } else if (typ.HauptTyp == htDachpunkte) {
                lauf.Punkttyp = TDachPunktTyp(typ.UnterTyp);
                lauf.AuswertenPunkt(e.objekt);
            } else {
                lauf.AuswertenFlaeche(e.objekt);
            }
            ASSERT_EQ(LVAbbruchStatus, lvaLaeuft);
        }
        lauf.SammelpositionenUmlegen();
        lauf.PositionenAbschliessen();
        for (TVubPosition* p : lauf.Positionen)
            for (int i = 0; i < p->Count(); ++i)
                RunKalkScript(*p->Zeile(i), *p);
        lauf.Positionen.clear();
    }
    ASSERT_EQ(titel.Count(), int(objekte.size()));
    int verge = 0;
    for (int i = 0; i < titel.Count(); ++i) {
        auto* p = dynamic_cast<TVubPosition*>(titel.Child(i));
        ASSERT_TRUE(p);
        SCOPED_TRACE(p->Name.toStdString());
        EXPECT_NEAR(p->Menge, objekte[size_t(i)].menge, 0.01);
        EXPECT_GT(p->VKPreis, 0.0);
        EXPECT_EQ(p->Baustellenzeit, 0);
        EXPECT_GT(p->SumBaustellenzeit(), 0.0);
        if (p->MengenTyp.HauptTyp == htDachkanten && (p->MengenTyp.UnterTyp == ktOrtLinks || p->MengenTyp.UnterTyp == ktOrtRechts))
            for (int j = 0; j < p->Count(); ++j)
                if (const TVubProjektKalkulation* z = p->Zeile(j); z && !z->Text.isEmpty()) {
                    EXPECT_NEAR(z->Menge, 1 / 0.33, 1e-9) << z->Name.toStdString();
                    ++verge;
                }
        p->ClearCADObjekt();
    }
    EXPECT_EQ(verge, 2 * 2 * 2) << "two lines of each verge, two verges on each side";
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Eindeckungen, SampleHouse,
                         ::testing::Values(Bill{"Eindeckung/Betondachstein.json", "33 cm"},
                                           Bill{"Eindeckung/Tondachziegel.json", "33 cm"}));

} // namespace
