/*
 * Prepares a temporary data folder holding a pool file with pressure coefficients and one roof
 * tile, and builds gable roofs to test them on. The fixture copies sample files and points
 * BaseFolder at the copy. Schreibe then loads one of them, adds lists and items from JSON, ties
 * coefficients to their conditions through exclusion groups and saves the result under the given
 * name. Afterwards it replaces the pool, so a test has to load the file itself.
 */
#include "SdWindsogPoolSupport.h"

#include "building/StandardDach.h"
#include "datapool/vubContainer.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPool.h"
#include "datapool/vubPoolJson.h"
#include "datapool/vubVariants.h"
#include "flatroof/fdprotokollu.h"
#include "flatroof/sdwindsogziegel.h"
#include "foundation/GuidCompat.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using json = nlohmann::ordered_json;

namespace wstest {

namespace {

const char* const GuidArtikel = "{6F1C6BA8-D72D-4022-BE45-CCF6C99356F2}";
// The position in this array is the list's number throughout: in the calls of liste, in the table
// v, and in the entries of an exclusion group.
const char* const GuidListen[6] = {"{852352FC-F556-46D7-93AB-F23593E7EB74}", "{48BB501A-4E0D-4407-BB5D-1A3E7517C3C1}",
                                   "{C7FF0458-8331-4AF1-8E01-027F8298DBD5}", "{9F03512D-B0E3-434C-BC34-20D50DB7B797}",
                                   "{E5F6E0FF-7720-4C65-A60B-2E6FB5AE3AFE}", "{752462D0-C457-4C05-9455-C95DC9FB4816}"};
const char* const GuidMitPultfirst = "{DE71459C-2A52-4327-8014-D05EEA7C4D03}";
const char* const GuidBereiche[4] = {"{2E9BDA83-B3AC-4B97-B920-1389F46DC66D}", "{593021D8-5F68-4205-ABD5-BE4F6CBC151D}",
                                     "{376C2085-16CA-4113-9CAD-8318DEFB1E27}", "{11F6AE6C-5613-4C93-B681-0D68BE560E19}"};
const int Neigungen[4] = {15, 25, 35, 45};

} // namespace

// The area counts from 1 and the pitch is in degrees, while form and direction are 0 or 1. Form 0,
// area 1, pitch 15, direction 0 gives -(2.0 - 0.3 - 0.1) = -1.6. Different conditions may share a
// number: area 3 at 15 and area 1 at 25 both give -1.4.
double Wert(int form, int bereich, int neigung, int richtung)
{
    return -(2.0 - neigung / 50.0 - bereich / 10.0 - form * 0.05 + richtung * 0.01);
}

QString WertName(int form, int bereich, int neigung, int richtung)
{
    return FDFloatToStr(Wert(form, bereich, neigung, richtung), 2);
}

namespace {

std::string S(const QString& s) { return s.toStdString(); }

} // namespace

void ZiegelPl2Fixture::SetUp()
{
    CadFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    layer = dir.path() + QStringLiteral("/Tegmora/Schichten/Dach");
    ASSERT_TRUE(QDir().mkpath(layer + QStringLiteral("/Eindeckung")));
    const QString muster = QStringLiteral(HUBRIN_SAMPLE_TREE);
    for (const char* datei : {"allgemein.pl2", "Eindeckung/dachsystemteile.pl2"})
        ASSERT_TRUE(QFile::copy(muster + u'/' + QString::fromUtf8(datei), layer + u'/' + QString::fromUtf8(datei)));
    ASSERT_TRUE(QFile::copy(muster + QStringLiteral("/Abbruch/Abriß.pl2"), layer + QStringLiteral("/Abriß.pl2")));
    vorher = layer + QStringLiteral("/Abriß.pl2");
    alteBasis = BaseFolder;
    BaseFolder = dir.path() + u'/';
}
void ZiegelPl2Fixture::TearDown()
{
    ZiegelPl2Freigeben();
    NewDatenpool();
    BaseFolder = alteBasis;
    CadFixture::TearDown();
}

void ZiegelPl2Fixture::Schreibe(const QString& name, bool zweiZuordnungen, bool halbeNeigung)
{
    ASSERT_TRUE(LoadPl2(vorher, {}, {}, true));
    json listen = json::array();
    auto liste = [&](int i, const char* titel, json varianten) {
        listen.push_back({{"guid", GuidListen[i]}, {"name", titel}, {"varianten", std::move(varianten)}});
    };
    int neu = 0;
    // Running ids, padded to twelve digits, so the first ends in 000000000001. They are unique
    // within one call, and the count starts afresh with the next.
    auto guid = [&] { return S(QStringLiteral("{A0000000-0000-4000-8000-%1}").arg(++neu, 12, 10, QChar(u'0'))); };
    liste(0, "Dachform", json::array({{{"guid", guid()}, {"name", "ohne Pultfirst"}},
                                      {{"guid", GuidMitPultfirst}, {"name", "mit Pultfirst"}}}));
    json bereiche = json::array();
    for (int b = 0; b < 4; ++b)
        bereiche.push_back({{"guid", GuidBereiche[b]}, {"name", "Bereich " + std::to_string(b + 1)}});
    liste(1, "Bereich", bereiche);
    liste(2, "Bereichszuordnung", json::array({{{"guid", guid()}, {"name", "Zuordnung A"}},
                                               {{"guid", guid()}, {"name", "Zuordnung B"}}}));
    json neigungen = json::array();
    for (int n : Neigungen)
        neigungen.push_back({{"guid", guid()}, {"name", std::to_string(n)}});
    // This fifth pitch is in the list but in none of the exclusion groups, which are built for the
    // first four only. Its name uses a decimal comma.
    if (halbeNeigung)
        neigungen.push_back({{"guid", guid()}, {"name", "30,5"}});
    liste(3, "Dachneigung", neigungen);
    liste(4, "Anströmrichtung",
          json::array({{{"guid", guid()}, {"name", "0°"}}, {{"guid", guid()}, {"name", "90°"}}}));
    json werte = json::array();
    // The order form, area, pitch, direction must stay the same as in the loops that build the
    // groups, because those find a value by counting. The position is form * 32 + area * 8 + pitch
    // * 2 + direction, counted from 0, which makes 64 values.
    for (int f = 0; f < 2; ++f)
        for (int b = 1; b <= 4; ++b)
            for (int n : Neigungen)
                for (int r = 0; r < 2; ++r)
                    werte.push_back({{"guid", guid()}, {"name", S(WertName(f, b, n, r))}});
    liste(5, "Außendruckbeiwert", werte);
    json artikel = {{"guid", GuidArtikel}, {"name", "Außendruckbeiwerte"}, {"listen", json::array()}};
    for (const char* g : GuidListen)
        artikel["listen"].push_back(g);
    // The tile: two pitch ranges, two cover lengths, two clamps, one the standard clamp.
    auto kodiert = [&](const char* g, const char* titel, std::initializer_list<std::pair<std::string, std::string>> v) {
        json varianten = json::array();
        int c = 0;
        for (const auto& [id, name] : v)
            varianten.push_back({{"guid", id.empty() ? guid() : id}, {"name", name}, {"code", std::to_string(++c)}});
        listen.push_back({{"guid", g ? std::string(g) : guid()}, {"name", titel}, {"code", "1"}, {"varianten", varianten}});
        return listen.back()["guid"];
    };
    json ziegel = {{"guid", "{5B8E1288-52EF-4BA4-9D7F-B09999020F73}"}, {"name", "Biberschwanz"}, {"listen", json::array()}};
    ziegel["listen"].push_back(kodiert(nullptr, "Hersteller", {{"", "Tonwerk Süd"}}));
    ziegel["listen"].push_back(kodiert(nullptr, "Modellzuordnung", {{"", "Biber 18/38"}}));
    ziegel["listen"].push_back(kodiert("{36C9FE6F-BE51-4D6B-A503-73471E019132}", "Dachneigung", {{"", "<30"}, {"", "30-45"}}));
    ziegel["listen"].push_back(kodiert("{CE027D60-DA81-4EFC-B8FC-564352D6945B}", "Decklänge max", {{"", "0,36"}, {"", "0,38"}}));
    ziegel["listen"].push_back(kodiert("{BC1B318D-095F-4D6B-9D2E-97D841A7443A}", "Klammerbezeichnung",
                                       {{"{6B671BC7-BE3C-46D0-B77E-C5B0C353E824}", "Fachregelklammer"}, {"", "Sturmklammer S"}}));
    const json doc = {{"variantenlisten", listen},
                      {"container", json::array({{{"haupt", 1}, {"unter", 1}, {"leistungen", {artikel, ziegel}}}})}};
    QSet<QString> seen;
    // The result is an error text, and an empty one means success.
    ASSERT_EQ(FillPoolFromJson(doc, QStringLiteral("ziegel.json"), seen), QString());

    TVubLeistung* l = FindLeistungByGUID(TextToGUID(QString::fromUtf8(GuidArtikel)));
    ASSERT_TRUE(l);
    l->KombinationenErlaubt = false;
    std::vector<std::vector<TVubVariant*>> v;
    for (TVubVariantList* list : l->VariantLists) {
        v.emplace_back();
        for (int i = 0; i < list->Count(); ++i)
            v.back().push_back(dynamic_cast<TVubVariant*>(list->Items(i)));
    }
    ASSERT_EQ(v.size(), 6u);
    // One exclusion group: all its items at once are not allowed.
    auto gruppe = [&](std::vector<std::vector<TVubVariant*>> items) {
        auto* g = new TVubExcludeList;
        g->Name = QStringLiteral("Regel");
        g->GUID = QUuid::createUuid();
        for (size_t i = 0; i < items.size(); ++i) {
            // An empty entry leaves its list out of the group, so the rule holds whatever is
            // chosen there. The coefficient groups use this for the third list.
            if (items[i].empty())
                continue;
            auto* item = new TVubExcludeItem;
            item->VariantList = l->VariantLists[qsizetype(i)];
            for (TVubVariant* x : items[i])
                item->ExcludedVariants->Add(x);
            g->Add(item);
        }
        if (!l->Ausschluesse)
            l->Ausschluesse = std::make_unique<TVubBase>();
        l->Ausschluesse->Add(g);
    };
    // Excluding all variants but one is how a group expresses that only this one is allowed.
    auto ausser = [](const std::vector<TVubVariant*>& alle, size_t i) {
        std::vector<TVubVariant*> rest = alle;
        rest.erase(rest.begin() + qsizetype(i));
        return rest;
    };
    size_t wert = 0;
    for (int f = 0; f < 2; ++f)
        for (int b = 0; b < 4; ++b) {
            // For this form and area only the first assignment remains. With zweiZuordnungen the
            // rule is left out for form 0 and the second area, and both assignments stay possible
            // there.
            if (!(zweiZuordnungen && f == 0 && b == 1))
                gruppe({{v[0][f]}, {v[1][b]}, ausser(v[2], 0)});
            for (int n = 0; n < 4; ++n)
                for (int r = 0; r < 2; ++r)
                    gruppe({{v[0][f]}, {v[1][b]}, {}, {v[3][n]}, {v[4][r]}, ausser(v[5], wert++)});
        }
    ASSERT_TRUE(SavePl2(layer + u'/' + name));
    NewDatenpool();
}

TDach* Satteldach(TProjekt& projekt, const QString& name, double dx, double neigung, double dy, double drehung)
{
    auto dach = std::make_unique<TSattelDach>();
    // The calculation gets pointers into this vector, so it must not grow once they are taken. The
    // last two values are the pitches of the two sides, equal here.
    std::vector<double> werte{10, 8, 0.5, 0.5, 0.5, 0.5, 3, 3, neigung, neigung};
    TWerteArray refs;
    for (double& w : werte)
        refs.push_back(&w);
    TStandardDachKalkRec ergebnis;
    dach->KalkDach(ergebnis, refs);
    // The function returns a value, so the stopping form of the check cannot be used, and a failed
    // calculation is only reported.
    EXPECT_EQ(ergebnis.Status, 0) << ergebnis.Meldung.toStdString();
    dach->Name = name;
    // The turn is about the origin and has to come before the shift. A house already moved to x =
    // 20 would be carried to another place by a quarter turn.
    if (drehung != 0)
        dach->DrehenGrad({0, 0, 0}, 0, 0, drehung);
    dach->Verschieben(dx, dy, 0);
    dach->SaveOriginalFlaechen();
    // The project takes the roof over, so the pointer is fetched before the release and must not
    // be deleted by the caller.
    TDach* haus = dach.get();
    projekt.Add(dach.release());
    projekt.Refresh();
    return haus;
}

} // namespace wstest
