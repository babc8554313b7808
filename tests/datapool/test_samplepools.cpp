// The sample pools the build generates from data-src/: each loads into the
// pool its source describes and writes back to the same bytes; older file
// versions written from them load back; the later steps of the loader (long
// texts, shared texts, field descriptions, models, language) on them; and the
// faults of a source that stop the build.
#include "DatapoolTestSupport.h"
#include "SampleTestSupport.h"

#include "datapool/ui/KatalogBaum.h"
#include "datapool/vubLanguage.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "datapool/vubKalk.h"
#include "datapool/vubMusterLV.h"
#include "datapool/vubPoolParts.h"
#include "project/Projekt.h"
#include "datapool/vubPoolJson.h"
#include "foundation/Journal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <fstream>
#include <functional>

using namespace pooltest;
using json = nlohmann::ordered_json;

namespace {

const QString& kTree = kSampleTree;
const QString& kSources = kSampleSources;
constexpr auto source = SampleSource;
constexpr auto str = JsonText;

// A file that can't be opened reads as an empty array, the same as a file of zero length; no
// failure is raised here. Callers that compare bytes assert the write beforehand.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Depth-first search that tests a child before its descendants and returns the first hit. The
// start node itself is never tested, and a null start node simply finds nothing. The depth limit
// of 64 ends the descent should a tree ever contain itself.
template <class Test>
TVubBase* findInTree(TVubBase* node, Test test, int depth = 0)
{
    for (int i = 0; node && depth < 64 && i < node->Count(); ++i)
        if (TVubBase* child = node->Child(i)) {
            if (test(child))
                return child;
            if (TVubBase* found = findInTree(child, test, depth + 1))
                return found;
        }
    return nullptr;
}

// Searches the global variant lists of the pool loaded at the moment, so the result is good only
// until the next load or free. Tests also compare the returned pointer to prove that a link leads
// to this very object and not to an equal copy.
TVubVariantList* listOf(const QString& guid)
{
    return dynamic_cast<TVubVariantList*>(findInTree(Datenpool.GlobaleVariantenlisten.get(), [&](TVubBase* b) {
        auto* l = dynamic_cast<TVubVariantList*>(b);
        return l && l->GUID == TextToGUID(guid);
    }));
}

// The search covers just what lies below the given tree. Passing a single sub-container therefore
// also proves that the Leistung sits under the right kind, which a search from the main container
// would not.
TVubLeistung* leistungIn(TVubBase* tree, const QString& guid)
{
    return dynamic_cast<TVubLeistung*>(findInTree(tree, [&](TVubBase* b) {
        auto* l = dynamic_cast<TVubLeistung*>(b);
        return l && l->GUID == TextToGUID(guid);
    }));
}

// The pool files of the sources, shared files first.
QStringList poolSources()
{
    QStringList out;
    QDirIterator it(kSources, {QStringLiteral("*.json")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = QDir(kSources).relativeFilePath(it.next());
        if (!file.endsWith(QStringLiteral("_ordner.json")))
            out << file;
    }
    // QDirIterator promises no order; sorting makes the runs repeatable. The comparison is
    // case-sensitive, so names with a capital first letter come before those with a small one.
    out.sort();
    return out;
}

// Adds nothing to the fixture but a suite name of its own; SampleLV below builds on it.
class SamplePools : public SampleFixture {};

// Works through the sources one by one: load the built pool, compare it with the JSON it came
// from, save it elsewhere and compare the bytes. A fatal failure in one pool ends the whole test,
// and the trace names the pool concerned.
TEST_F(SamplePools, EveryPoolLoadsAsItsSourceSaysAndWritesBackTheSameBytes)
{
    const json general = source(QStringLiteral("allgemein.json"));
    const QStringList sources = poolSources();
    ASSERT_FALSE(sources.isEmpty());
    for (const QString& relative : sources) {
        SCOPED_TRACE(relative.toStdString());
        const json doc = source(relative);
        const QString file = pool(relative);
        ASSERT_TRUE(LoadPl2(file, QString(), {}, true)) << messages.join(u'|').toStdString();
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
        EXPECT_EQ(Datenpool.DatenpoolName, str(doc["name"]));
        EXPECT_EQ(Datenpool.DatenpoolGUID, TextToGUID(str(doc["guid"])));
        EXPECT_EQ(Datenpool.Hersteller, str(doc["hersteller"]));
        // A source may leave the key out; the empty default then demands that the loaded pool has
        // no separator texts either.
        const json trenntexte = doc.value("trenntexte", json::array());
        ASSERT_EQ(Datenpool.Trenntexte->Count(), int(trenntexte.size()));
        for (size_t i = 0; i < trenntexte.size(); ++i)
            EXPECT_EQ(Datenpool.Trenntexte->Child(int(i))->GetText(0), str(trenntexte[i]));
        const QString name = QFileInfo(file).completeBaseName();
        // These two files lend their contents to other pools. They differ from the rest in one
        // check below: a shared file gets no model named after itself.
        const bool shared = name == QStringLiteral("allgemein") || name == QStringLiteral("dachsystemteile");

        for (const json& l : doc.value("variantenlisten", json::array())) {
            TVubVariantList* list = listOf(str(l["guid"]));
            ASSERT_TRUE(list) << str(l["name"]).toStdString();
            EXPECT_EQ(list->Name, str(l["name"]));
            EXPECT_FALSE(list->GetFlag(vbfShared));
            ASSERT_EQ(list->Count(), int(l["varianten"].size()));
            for (int i = 0; i < list->Count(); ++i) {
                EXPECT_EQ(VariantOf(list, i)->Name, str(l["varianten"][i]["name"]));
                EXPECT_EQ(VariantOf(list, i)->GUID, TextToGUID(str(l["varianten"][i]["guid"])));
                // Most optional keys are read with a default. A variant without "code" in the
                // source must come out with an empty code, not with one left over from elsewhere.
                EXPECT_EQ(VariantOf(list, i)->Code, QString::fromStdString(l["varianten"][i].value("code", std::string())));
            }
        }
        // The general file's lists are lent to every other pool, flagged shared.
        if (name != QStringLiteral("allgemein"))
            for (const json& l : general["variantenlisten"]) {
                TVubVariantList* list = listOf(str(l["guid"]));
                ASSERT_TRUE(list);
                EXPECT_TRUE(list->GetFlag(vbfShared));
            }

        for (const json& c : doc.value("container", json::array())) {
            // Without a sub-kind the services sit in the main container (the pre-texts).
            TVubBase* haupt = Datenpool.Hauptcontainer->Child(c["haupt"].get<int>());
            ASSERT_TRUE(haupt);
            const int unter = c["unter"].get<int>();
            TVubBase* target = unter < 0 ? haupt : haupt->Child(unter);
            ASSERT_TRUE(target);
            for (const json& l : c["leistungen"]) {
                if (l.contains("nurModell"))
                    continue; // its own test
                // Looked up under its own kind, not in the whole pool, so that a Leistung filed
                // under the wrong kind fails here.
                TVubLeistung* leistung = leistungIn(target, str(l["guid"]));
                ASSERT_TRUE(leistung) << str(l["name"]).toStdString();
                EXPECT_EQ(leistung->Name, str(l["name"]));
                EXPECT_EQ(leistung->Artikelnummer, str(l["artikelnummer"]));
                EXPECT_DOUBLE_EQ(leistung->Grundwert, l.value("preis", 0.0));
                EXPECT_FALSE(leistung->GetFlag(vbfShared));
                const json lists = l.value("listen", json::array());
                // The count is fatal because the loop below indexes the loaded lists by the
                // positions of the source.
                ASSERT_EQ(leistung->VariantLists.size(), qsizetype(lists.size()));
                for (size_t i = 0; i < lists.size(); ++i)
                    EXPECT_EQ(leistung->VariantLists[qsizetype(i)], listOf(str(lists[i])));
                if (l.contains("hersteller")) {
                    // Of the maker's article numbers the first is compared in full and the others
                    // by their count. MakerNumbersFollowTheChosenColour goes through more of them
                    // for the clay tile.
                    ASSERT_TRUE(leistung->Herstellerartikel);
                    ASSERT_EQ(leistung->Herstellerartikel->Count(), int(l["hersteller"].size()));
                    auto* first = dynamic_cast<TVubHerstellerArtikelnummer*>(leistung->Herstellerartikel->Items(0));
                    ASSERT_TRUE(first);
                    EXPECT_EQ(first->Artikelnummer, str(l["hersteller"][0]["nummer"]));
                    EXPECT_EQ(first->Variantencode, str(l["hersteller"][0]["code"]));
                }
            }
        }

        // Looked up in each pool, the shared ones included, although the pool's own source need
        // not list this description.
        const TVubIFFieldDes* preis = TVubIFFieldDes::FindByGUID(
            Datenpool.FeldDefinitionen.get(), TextToGUID(QStringLiteral("{35BD0D76-3E56-4C05-BD7D-9D8A379CC7DA}")));
        ASSERT_TRUE(preis);
        EXPECT_EQ(preis->Name, QStringLiteral("Preiskennzeichen"));
        EXPECT_EQ(preis->Standardwert->AsText(), QStringLiteral("1"));
        if (shared) {
            // A shared file may have a current model or none; what it must not have is one that
            // bears its own file name.
            EXPECT_FALSE(Datenpool.AktuellesModell && Datenpool.AktuellesModell->Name == name);
        } else {
            // For an ordinary pool the load picks the model named like the file, so
            // Tondachziegel.pl2 gets "Tondachziegel". That model must be an entry of the pool's
            // model list and not a loose object.
            ASSERT_TRUE(Datenpool.AktuellesModell);
            EXPECT_EQ(Datenpool.AktuellesModell->Name, name);
            EXPECT_EQ(Datenpool.Modell->IndexOf(Datenpool.AktuellesModell) >= 0, true);
        }

        // Written again below another base folder: the same bytes.
        QTemporaryDir again;
        // The path below the layer folder is kept, so the copy lies at the same place relative to
        // its new base as the original does to the old one.
        const QString copy = again.path() + QStringLiteral("/Tegmora/Schichten/Dach/") + QDir(layer).relativeFilePath(file);
        // The folders have to exist first: SavePl2 fails on a missing folder, as
        // TheWriterRefusesUnknownVersionsAndLeavesTheFile expects.
        QDir().mkpath(QFileInfo(copy).path());
        ASSERT_TRUE(SavePl2(copy));
        EXPECT_EQ(bytesOf(copy), bytesOf(file));
        // The messages pile up over the whole test. Emptied here, they belong to one pool only
        // when the next pass checks that its load was silent.
        messages.clear();
    }
}

// Loads two coverings that borrow from the same roof-parts file. A part limited to certain models
// by "nurModell" must be absent from the concrete tile and present in the clay tile, while an
// unlimited part is lent regardless.
TEST_F(SamplePools, APartOfAnotherModelIsGoneWithEveryLinkToIt)
{
    const json parts = source(QStringLiteral("Eindeckung/dachsystemteile.json"));
    // The loop below sorts the parts into these two and keeps the last GUID of each sort. One
    // limited and one unlimited part in the source are enough for the test.
    QString limited;
    QString open;
    for (const json& c : parts["container"])
        for (const json& l : c["leistungen"])
            (l.contains("nurModell") ? limited : open) = str(l["guid"]);
    ASSERT_FALSE(limited.isEmpty());

    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Betondachstein.json"))));
    EXPECT_FALSE(leistungIn(Datenpool.Hauptcontainer.get(), limited));
    // The container tree, the general article list and the flat index each lead to a part on their
    // own. A removed part left in one of them could still be reached after it is gone from the
    // others.
    EXPECT_FALSE(leistungIn(Datenpool.AllgemeinArtikelliste.get(), limited));
    for (TVubLeistung* l : Datenpool.ArtikelIndex)
        EXPECT_NE(l->GUID, TextToGUID(limited));
    TVubLeistung* laufrost = leistungIn(Datenpool.Hauptcontainer.get(), open);
    ASSERT_TRUE(laufrost);
    // The unlimited part carries the shared flag because it belongs to the roof-parts file and not
    // to the loaded pool.
    EXPECT_TRUE(laufrost->GetFlag(vbfShared));
    FreeDatenpool();

    // The counterpart: the same limited part must stay here. Without this half the test would also
    // pass if the loader dropped limited parts from each pool.
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Tondachziegel.json"))));
    TVubLeistung* tritt = leistungIn(Datenpool.Hauptcontainer.get(), limited);
    ASSERT_TRUE(tritt);
    EXPECT_TRUE(tritt->GetFlag(vbfShared));
    // Loaded again: the part of the first load does not come back.
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Betondachstein.json"))));
    EXPECT_FALSE(leistungIn(Datenpool.Hauptcontainer.get(), limited));
}

// The checks after roof input read these values in metres and degrees.
TEST_F(SamplePools, TheCoveringsGiveWidthsRulePitchesAndVergeTilesInMetres)
{
    for (const char* name : {"Eindeckung/Tondachziegel.json", "Eindeckung/Betondachstein.json"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(LoadPl2(pool(QString::fromLatin1(name))));
        const auto& w = Datenpool.Eindeckungswerte;
        // The bounds tell metres from other units: a gauge of 33 cm must be stored as 0.33, while
        // 33 or 330 would break the upper limit. The strict comparison between the two values also
        // rules out an empty range.
        EXPECT_TRUE(0.2 < w[0] && w[0] < w[1] && w[1] < 0.5) << "batten gauge " << w[0] << " " << w[1];
        EXPECT_TRUE(0.1 < w[5] && w[5] < w[6] && w[6] < 0.5) << "covering width " << w[5] << " " << w[6];
        // Strictly falling values down to above 0: the rule pitch first, then the two lower
        // limits. Equal limits fail as well.
        EXPECT_TRUE(w[2] > w[3] && w[3] > w[4] && w[4] > 0) << "rule pitch above both lower limits";
        EXPECT_GT(w[7], 0);
        // w[10] is in metres, while w[11] is divided by 1000 first and so counts in millimetres.
        // With 0.30 and 40, for example, the result is 0.30 - 0.04 = 0.26, which passes.
        EXPECT_GT(w[10] - w[11] / 1000, 0.2) << "the last batten distance";
        EXPECT_TRUE(w[13] >= 0 && w[13] <= 6) << "a covering of the roof-window assistant";
        const json quelle = source(QString::fromLatin1(name));
        int ortgaenge = 0;
        for (const json& c : quelle["container"])
            for (const json& l : c["leistungen"])
                if (str(l["name"]).startsWith(QStringLiteral("Ortgang"))) {
                    // The verge services are picked by the beginning of their name in the source
                    // and then found in the pool by GUID.
                    TVubLeistung* leistung = leistungIn(Datenpool.Hauptcontainer.get(), str(l["guid"]));
                    // The order matters: Kalk is read only if the Leistung was found, and the
                    // lines below use both.
                    ASSERT_TRUE(leistung && leistung->Kalk);
                    EXPECT_GT(leistung->Kalk->Deckbreite, 0.1);
                    EXPECT_GT(leistung->Kalk->KalkWert1, 0.1);
                    ++ortgaenge;
                }
        // Exactly two verge services per covering. Without the count, a renamed service would drop
        // out of the loop and its widths would go unchecked.
        EXPECT_EQ(ortgaenge, 2);
        for (int i = 0; i < Datenpool.Neigungsbereiche->Count(); ++i) {
            auto* bereich = dynamic_cast<TVubNeigungsBereich*>(Datenpool.Neigungsbereiche->Child(i));
            ASSERT_TRUE(bereich);
            // Each pitch range carries its own batten gauges, held to the same metre bounds as the
            // general ones above.
            EXPECT_TRUE(0.2 < bereich->Wert1 && bereich->Wert1 < bereich->Wert2 && bereich->Wert2 < 0.5);
        }
        FreeDatenpool();
    }
}

// Three rounds of load and free on the same pool. An entry deleted twice, or one kept beyond the
// free, would show up in a later round at the latest.
TEST_F(SamplePools, TheGeneralLeistungPoolIsLentAndDiesOnce)
{
    const json general = source(QStringLiteral("allgemein.json"));
    const QString geruest = str(general["leistungspool"][0]["guid"]);
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Betondachstein.json")), QString(), {}, true));
        TVubLeistung* l = leistungIn(Datenpool.LeistungsPool.get(), geruest);
        ASSERT_TRUE(l) << round;
        EXPECT_TRUE(l->GetFlag(vbfShared));
        // The lent entry must also appear in the flat list of services, not just in the tree.
        EXPECT_TRUE(AlleContainerLeistungen().contains(l));
        FreeDatenpool();
        // LeistungsPool may outlive the free, but the borrowed entries must leave it, since they
        // belong to the general file. A null pool passes too, as the search finds nothing in it.
        EXPECT_FALSE(leistungIn(Datenpool.LeistungsPool.get(), geruest)) << "the kept pool holds no borrowed entry";
    }
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Abbruch/Abriß.json"))));
    // Resets the globals while a pool is still loaded, without FreeDatenpool before it. Nothing is
    // compared afterwards; the step has to come through without a crash.
    ResetDatenpoolGlobals();
}

TEST_F(SamplePools, TheRoofSystemFileLendsItsTextsAndTheModelList)
{
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Tondachziegel.json"))));
    // Searched by name and not by GUID, so renaming this text in the roof-parts source breaks the
    // test.
    auto* hinweis = dynamic_cast<TVubTextObjekt*>(findInTree(Datenpool.Texte.get(), [](TVubBase* b) {
        auto* t = dynamic_cast<TVubTextObjekt*>(b);
        return t && t->Name == QStringLiteral("Hinweis Laufanlage");
    }));
    ASSERT_TRUE(hinweis);
    EXPECT_TRUE(hinweis->GetFlag(vbfShared));
    // A lent text has to be in the flat list of text objects as well as in the tree.
    EXPECT_TRUE(Datenpool.Textobjekte.contains(hinweis));
    ASSERT_TRUE(Datenpool.Modell);
    EXPECT_TRUE(Datenpool.Modell->GetFlag(vbfShared));
    EXPECT_FALSE(Datenpool.AllgemeinKnoten.isEmpty());
    // The container of the general file comes first among the nodes of the shared files; the order
    // is part of what is checked.
    EXPECT_EQ(Datenpool.AllgemeinKnoten.first(), Datenpool.AllgemeinContainer.get());
    // The flat roof has no roof-system file beside it: its model list is its own.
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Flachdach/Kunststoffbahn.json"))));
    ASSERT_TRUE(Datenpool.Modell);
    EXPECT_FALSE(Datenpool.Modell->GetFlag(vbfShared));
}

TEST_F(SamplePools, OlderVersionsWrittenFromASampleLoadBack)
{
    const json doc = source(QStringLiteral("Eindeckung/Tondachziegel.json"));
    // The first Leistung of the first container in the source. It is looked for below
    // htDachflaechen further down, so the roof faces have to stay the first container of this
    // sample.
    const QString flaeche = str(doc["container"][0]["leistungen"][0]["guid"]);
    // Only 2.02 lies before 2.06 and expects 16 main kinds; the other five versions expect 41.
    for (const char* version : {"2.02", "2.08", "2.13", "2.16", "2.20", "2.27"}) {
        SCOPED_TRACE(version);
        ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Tondachziegel.json")), QString(), {}, true));
        // Written into the folder of the original, so that the loader finds the same roof-parts
        // file beside it. In another folder the pool would load without what that file lends.
        const QString old = layer + QStringLiteral("/Eindeckung/Alt.pl2");
        ASSERT_TRUE(SavePl2(old, QString::fromLatin1(version)));
        ASSERT_TRUE(LoadPl2(old, QString(), {}, true)) << messages.join(u'|').toStdString();
        // Files before 2.06 gain no main kinds 16 to 40.
        EXPECT_EQ(Datenpool.Hauptcontainer->Count(), ComparePl2Version(QString::fromLatin1(version), QStringLiteral("2.06")) < 0 ? 16 : 41);
        // The number of sub-kinds for roof faces does not depend on the version, unlike the number
        // of main kinds above.
        EXPECT_EQ(Datenpool.Hauptcontainer->Child(htDachflaechen)->Count(), 25);
        EXPECT_TRUE(leistungIn(Datenpool.Hauptcontainer->Child(htDachflaechen), flaeche));
        EXPECT_TRUE(Datenpool.LeistungsPool);
        // What a version cannot hold (pictures before 2.08) is gone after the first write; from then on the file is
        // a fixed point.
        ASSERT_TRUE(SavePl2(old, QString::fromLatin1(version)));
        ASSERT_TRUE(LoadPl2(old, QString(), {}, true));
        // These bytes come from the second write. The pool now in memory was read from them, so
        // the third write below has to give exactly the same file.
        const QByteArray first = bytesOf(old);
        ASSERT_TRUE(SavePl2(old, QString::fromLatin1(version)));
        EXPECT_EQ(bytesOf(old), first);
    }
}

// Goes through each minor version from 0 to 28 and sends the pool through the file twice. A GUID
// lost only when an already converted pool is written again shows up in the second pass.
TEST_F(SamplePools, EveryVersionWrittenReadAndWrittenAgainKeepsTheServiceGuids)
{
    const json doc = source(QStringLiteral("Eindeckung/Tondachziegel.json"));
    const QString erste = str(doc["container"][0]["leistungen"][0]["guid"]);
    for (int minor = 0; minor <= 28; ++minor) {
        // Pads the minor number to two digits with a zero: 0 becomes "2.00", 7 becomes "2.07" and
        // 28 stays "2.28". The writer refuses a form such as "2.1".
        const QString version = QStringLiteral("2.%1").arg(minor, 2, 10, QLatin1Char('0'));
        SCOPED_TRACE(version.toStdString());
        ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Tondachziegel.json")), QString(), {}, true));
        const QString old = layer + QStringLiteral("/Eindeckung/Alt.pl2");
        ASSERT_TRUE(SavePl2(old, version));
        ASSERT_TRUE(LoadPl2(old, QString(), {}, true)) << messages.join(u'|').toStdString();
        ASSERT_TRUE(SavePl2(old, version));
        ASSERT_TRUE(LoadPl2(old, QString(), {}, true)) << messages.join(u'|').toStdString();
        EXPECT_TRUE(leistungIn(Datenpool.Hauptcontainer->Child(htDachflaechen), erste));
        // The known Leistung above proves that one GUID survives; this loop makes sure that no
        // other service ends up with a null GUID.
        for (TVubLeistung* l : AlleContainerLeistungen())
            EXPECT_FALSE(l->GUID.isNull()) << l->Name.toStdString();
        const auto ohneGuid = [](TVubBase* b) {
            auto* l = dynamic_cast<TVubLeistung*>(b);
            return l && l->GUID.isNull();
        };
        // The casts give the four pointers one type, which the initializer list needs. A tree that
        // the pool does not have is skipped. The walk also reaches articles and nested entries
        // that the flat list of services may leave out.
        for (TVubBase* baum : {static_cast<TVubBase*>(Datenpool.Artikelliste.get()),
                               static_cast<TVubBase*>(Datenpool.Hauptcontainer.get()),
                               static_cast<TVubBase*>(Datenpool.LeistungsPool.get()),
                               static_cast<TVubBase*>(Datenpool.Titel.get())})
            if (baum) {
                EXPECT_EQ(findInTree(baum, ohneGuid), nullptr);
            }
    }
}

TEST_F(SamplePools, AFileCutShortAnywhereInItsLastObjectIsRefused)
{
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Tondachziegel.json")), QString(), {}, true));
    // Separator texts are added to the pool in memory, so the file written below holds objects
    // that the shipped one does not have. Their length gives the cuts something to fall into.
    for (const char* text : {"Trenner eins ", "Zweiter Trenner: "}) {
        auto* t = new TVubTrenntext();
        t->SetText(QString::fromLatin1(text));
        Datenpool.Trenntexte->Add(t);
    }
    const QString datei = layer + QStringLiteral("/Eindeckung/Kurz.pl2");
    ASSERT_TRUE(SavePl2(datei));
    // The complete bytes are kept in memory, because the file itself is overwritten in each pass.
    // Each cut starts from them and not from the file shortened before.
    const QByteArray ganz = bytesOf(datei);
    // The control: the uncut file loads, so a refusal below can come only from the missing bytes.
    ASSERT_TRUE(LoadPl2(datei, QString(), {}, true));
    // Takes 1 to 60 bytes off the end. Even a single missing byte must make the load fail instead
    // of giving a pool with a shortened last text.
    for (int kuerzer = 1; kuerzer <= 60; ++kuerzer) {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ganz.left(ganz.size() - kuerzer));
        f.close();
        EXPECT_FALSE(LoadPl2(datei, QString(), {}, true)) << kuerzer << " bytes short";
    }
}

TEST_F(SamplePools, TheWriterRefusesUnknownVersionsAndLeavesTheFile)
{
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Abbruch/Abriß.json"))));
    const QString file = layer + QStringLiteral("/Neu.pl2");
    // 2.29 is one above 2.28, the highest version the other tests write; 1.99 and 3.00 have
    // another major number. "2.1" shows that the minor number needs both digits: it is not taken
    // for 2.01 or 2.10.
    for (const char* version : {"2.29", "1.99", "", "2.1", "3.00"}) {
        EXPECT_FALSE(SavePl2(file, QString::fromLatin1(version))) << version;
        // The version has to be refused before the file is opened for writing, or an empty file
        // would be left here.
        EXPECT_FALSE(QFileInfo::exists(file)) << version;
    }
    const QString abriss = pool(QStringLiteral("Abbruch/Abriß.json"));
    const QByteArray before = bytesOf(abriss);
    // Here the version is fine but the folder is missing. The save must report false, and the file
    // the pool was loaded from must keep its bytes.
    EXPECT_FALSE(SavePl2(layer + QStringLiteral("/fehlt/gibtsnicht/x.pl2")));
    EXPECT_EQ(bytesOf(abriss), before);
}

TEST_F(SamplePools, ACutShippedFileGivesFalseALogAndTheEmptyPool)
{
    const QString file = pool(QStringLiteral("Eindeckung/Tondachziegel.json"));
    const QByteArray bytes = bytesOf(file);
    const QString cut = layer + QStringLiteral("/Eindeckung/Kaputt.pl2");
    // Cuts at 1, 212, 423 and so on spread over the whole file, plus two close to its end. They
    // hit headers, lengths and contents alike without a load for each single byte.
    QList<qsizetype> cuts;
    for (qsizetype at = 1; at < bytes.size(); at += 211)
        cuts << at;
    cuts << bytes.size() - 1 << bytes.size() - 4; // inside the last object
    for (qsizetype at : cuts) {
        // Opening with WriteOnly alone empties the file first, so nothing of the previous, perhaps
        // longer, cut remains behind the new bytes.
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes.left(at));
        f.close();
        EXPECT_FALSE(LoadPl2(cut, QString(), {}, true)) << at;
        // A failed load leaves no file name behind, and the empty pool still has its 41 main
        // containers. Code that goes to a main kind by its index therefore finds it even after a
        // failure.
        EXPECT_TRUE(Datenpool.GeladeneDatei.isEmpty()) << at;
        EXPECT_EQ(Datenpool.Hauptcontainer->Count(), 41) << at;
    }
    // Flipped bytes load or fail, but never leave half a pool.
    for (qsizetype at = 0; at < bytes.size(); at += 97) {
        QByteArray damaged = bytes;
        // XOR with a mask other than 0 changes the byte whatever its value was, so each pass
        // really tests a damaged file. The cast is needed because the operation is done in int.
        damaged[at] = char(damaged[at] ^ 0x5A);
        QFile f(cut);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(damaged);
        f.close();
        // The result is left open on purpose of the check below: a changed letter in a text may
        // load, a changed length may not. What counts is that the result and the state of the pool
        // agree.
        const bool ok = LoadPl2(cut, QString(), {}, true);
        // Both directions are covered: a successful load names its file, and a failed one names
        // none.
        EXPECT_EQ(Datenpool.GeladeneDatei.isEmpty(), !ok) << at;
        EXPECT_EQ(Datenpool.Hauptcontainer->Count(), 41) << at;
    }
}

// One pool is loaded six times with another ini file beside it. The load itself has to succeed
// each time; only the long text list may be missing when the ini file leads nowhere.
TEST_F(SamplePools, LongTextsNamedByTheIniFileBesideThePool)
{
    const QString file = pool(QStringLiteral("Abbruch/Abriß.json"));
    const QString ordner = layer + QStringLiteral("/Abbruch");
    QDir().mkpath(ordner + QStringLiteral("/texte"));
    QFile texts(ordner + QStringLiteral("/texte/Langtexte.txt"));
    ASSERT_TRUE(texts.open(QIODevice::WriteOnly));
    // One entry per line: the article number, a semicolon and the text. The number is the key that
    // Find looks for below.
    texts.write("AB-100;Dachdeckung einschließlich Lattung abbrechen\r\n");
    texts.close();
    // This file exists and holds the same number with another text. If the path with ".." were
    // followed, the list would be there and the case would fail; a missing file could not show
    // that.
    QFile outside(layer + QStringLiteral("/fremd.txt"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("AB-100;fremd\r\n");
    outside.close();
    struct Fall {
        const char* ini;
        bool expected;
    } const faelle[] = {
        {"[texte]\r\nTextFile=texte\\Langtexte.txt\r\n", true},
        {"[TEXTE]\r\nTextFile=TEXTE/langtexte.TXT\r\n", true}, // found without regard to case
        {"[texte]\r\nTextFile=..\\fremd.txt\r\n", false},      // never outside the pool's folder
        {"[texte]\r\nTextFile=/etc/hostname\r\n", false},
        {"[texte]\r\nTextFile=texte/fehlt.txt\r\n", false},
        {"[anderes]\r\nTextFile=texte/Langtexte.txt\r\n", false},
    };
    for (const Fall& fall : faelle) {
        // The pool is called Abriß.pl2 and this file abriß.INI. The two positive cases thus also
        // need the ini file to be found regardless of case, in the name as well as in the ending.
        QFile ini(ordner + QStringLiteral("/abriß.INI"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(fall.ini);
        ini.close();
        ASSERT_TRUE(LoadPl2(file, QString(), {}, true)) << fall.ini;
        auto* list = dynamic_cast<TOrviaLangtextListe*>(Datenpool.Langtexte.get());
        // In the refused cases the pool has either no long texts or a list of another class; the
        // cast gives null for both.
        EXPECT_EQ(list != nullptr, fall.expected) << fall.ini;
        if (list && fall.expected) {
            ASSERT_TRUE(list->Find(QStringLiteral("AB-100")));
            EXPECT_EQ(list->Find(QStringLiteral("AB-100"))->Text, QStringLiteral("Dachdeckung einschließlich Lattung abbrechen"));
        }
    }
}

TEST_F(SamplePools, TheLanguageFileBesideThePoolTranslates)
{
    const json doc = source(QStringLiteral("Abbruch/Abriß.json"));
    const QString guid = str(doc["container"][0]["leistungen"][0]["guid"]);
    QDir().mkpath(layer + QStringLiteral("/Abbruch/lang"));
    QFile csv(layer + QStringLiteral("/Abbruch/lang/en.csv"));
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // The line is found by GUID, object kind and property. The original text in it is just "x" and
    // does not match the real name, yet the translation is expected: the column is not compared.
    csv.write((QStringLiteral("GUID;Objektart;Eigenschaft;Originaltext;Uebersetzung\r\n") + guid +
               QStringLiteral(";Leistung;Name;x;Remove roofing\r\n")).toUtf8());
    csv.close();
    // The third value is what the pool reports as its language afterwards. For "fr" there is no
    // file, so the name stays German and no language is reported.
    struct Fall {
        const char* code;
        const char* name;
        const char* sprache;
    } const faelle[] = {
        {"en", "Remove roofing", "en"},
        {"", "Dachdeckung abbrechen und entsorgen", ""},
        {"fr", "Dachdeckung abbrechen und entsorgen", ""},
        {"../lang/en", "Dachdeckung abbrechen und entsorgen", ""}, // a code is no path
    };
    for (const Fall& fall : faelle) {
        // Starts each case from cleared globals, so a name or language from the previous case
        // can't pass for the result of this one.
        ResetDatenpoolGlobals();
        ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Abbruch/Abriß.json")), QString(), {}, true, QString::fromLatin1(fall.code)));
        TVubLeistung* l = leistungIn(Datenpool.Hauptcontainer.get(), guid);
        ASSERT_TRUE(l) << fall.code;
        EXPECT_EQ(l->Name, QString::fromUtf8(fall.name)) << fall.code;
        EXPECT_EQ(Datenpool.Sprache, QString::fromLatin1(fall.sprache)) << fall.code;
    }
}

TEST_F(SamplePools, FieldDescriptionsByLengthLongestFirst)
{
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Tondachziegel.json"))));
    const auto& index = Datenpool.FeldDefinitionenNachLaenge;
    // The index holds each field description, none missing and none twice by count; the loop below
    // then checks the order alone.
    ASSERT_EQ(index.size(), Datenpool.FeldDefinitionen->Count());
    for (qsizetype i = 1; i < index.size(); ++i) {
        ASSERT_GE(index[i - 1]->Name.size(), index[i]->Name.size()) << i;
        if (index[i - 1]->Name.size() == index[i]->Name.size()) { // equal lengths keep the list order
            EXPECT_LT(Datenpool.FeldDefinitionen->IndexOf(index[i - 1]), Datenpool.FeldDefinitionen->IndexOf(index[i]));
        }
    }
    EXPECT_EQ(index.first()->Name, QStringLiteral("Kürzel Ersteller alternativ ArtikelNummer"));
    // The pool's own description is there once and its values found it.
    const json doc = source(QStringLiteral("Eindeckung/Tondachziegel.json"));
    const TVubIFFieldDes* deckbreite =
        TVubIFFieldDes::FindByGUID(Datenpool.FeldDefinitionen.get(), TextToGUID(str(doc["felder"][0]["guid"])));
    ASSERT_TRUE(deckbreite);
    TVubLeistung* ziegel = leistungIn(Datenpool.Hauptcontainer.get(), str(doc["container"][0]["leistungen"][0]["guid"]));
    ASSERT_TRUE(ziegel);
    auto* felder = dynamic_cast<TVubIndividualFeldListe*>(ziegel->IndividualFields.get());
    ASSERT_TRUE(felder);
    // The value is asked for by the description object and not by its name. It is found only if
    // the load tied the stored value to the same object that the list of descriptions holds.
    EXPECT_EQ(felder->GetFieldText(deckbreite), QStringLiteral("21,0 cm"));
}

// --- the sources ---------------------------------------------------------------------

TEST_F(SamplePools, FaultsOfASourceNameTheFileAndThePath)
{
    // The sources below are filled into a loaded pool, because their links need something to
    // resolve against: the variant lists that the general file lends, among others.
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Abbruch/Abriß.json"))));
    // A variant list of the general file, used further down as one that is known without being
    // defined in the test's own JSON.
    const QString farbe = str(source(QStringLiteral("allgemein.json"))["variantenlisten"][0]["guid"]);
    // Each message consists of the file name, the JSON path with entries counted from 0, and the
    // reason. A doubled GUID is reported at its second place, so the first case names
    // /leistungen/1 and not /leistungen/0.
    struct Fall {
        const char* doc;
        const char* message;
    } const faelle[] = {
        {R"({"container":[{"haupt":1,"unter":1,"leistungen":[{"guid":"{11111111-1111-1111-1111-111111111111}","name":"A"},
            {"guid":"{11111111-1111-1111-1111-111111111111}","name":"B"}]}]})",
         "x.json: /container/0/leistungen/1/guid: GUID doppelt: {11111111-1111-1111-1111-111111111111}"},
        {R"({"container":[{"haupt":1,"unter":1,"leistungen":[{"guid":"{22222222-1111-1111-1111-111111111111}",
            "listen":["{99999999-1111-1111-1111-111111111111}"]}]}]})",
         "x.json: /container/0/leistungen/0/listen/0: keine Variantenliste mit dieser GUID"},
        {R"({"artikel":[{"gruppe":"G","inhalt":[{"guid":"kaputt"}]}]})", "x.json: /artikel/0/inhalt/0/guid: keine gültige GUID"},
        {R"({"container":[{"haupt":77,"unter":0}]})", "x.json: /container/0/haupt: keine Hauptart 77"},
        {R"({"container":[{"haupt":1,"unter":99}]})", "x.json: /container/0/unter: keine Unterart 99"},
        {R"({"eindeckungswerte":[1,2]})", "x.json: /eindeckungswerte: 27 Zahlen erwartet"},
        {R"({"variantenlisten":[{"guid":"{33333333-1111-1111-1111-111111111111}","name":7}]})",
         "x.json: /variantenlisten/0/name: Text erwartet"},
        {R"({"container":[{"haupt":1,"unter":1,"leistungen":[{"guid":"{44444444-1111-1111-1111-111111111111}","nurModell":["Holz"]}]}]})",
         "x.json: /container/0/leistungen/0/nurModell/0: keine Variante dieses Namens in Modell"},
        {R"({"container":[{"haupt":1,"unter":1,"leistungen":[{"guid":"{77777777-1111-1111-1111-111111111111}",
            "kalk":[{"guid":"{77777777-2222-1111-1111-111111111111}","artikel":"{99999999-1111-1111-1111-111111111111}"}]}]}]})",
         "x.json: /container/0/leistungen/0/kalk/0/artikel: kein Artikel mit dieser GUID"},
        {R"({"container":[{"haupt":1,"unter":1,"leistungen":[{"guid":"{88888888-1111-1111-1111-111111111111}",
            "kalk":[{"artikel":"{ED3978FB-12AF-50BB-9995-EC8A903606AF}"}]}]}]})",
         "x.json: /container/0/leistungen/0/kalk/0/guid: keine gültige GUID"},
        {R"([1, 2])", "x.json: JSON-Objekt erwartet"},
    };
    for (const Fall& fall : faelle) {
        // The set collects the GUIDs met so far, across files. A new one per case keeps the cases
        // independent of each other.
        QSet<QString> seen;
        EXPECT_EQ(FillPoolFromJson(json::parse(fall.doc), QStringLiteral("x.json"), seen), QString::fromUtf8(fall.message));
    }
    // A GUID met in an earlier file is a double as well; a known list resolves.
    QSet<QString> seen{QStringLiteral("{55555555-1111-1111-1111-111111111111}")};
    const json doc = json::parse(R"({"container":[{"haupt":1,"unter":2,"leistungen":[{"guid":"{55555555-1111-1111-1111-111111111111}"}]}]})");
    // Nothing in this document is doubled by itself; the clash comes only from the set, which
    // plays the part of a file read before.
    EXPECT_TRUE(FillPoolFromJson(doc, QStringLiteral("y.json"), seen).contains(QStringLiteral("GUID doppelt")));
    // A price rule names a list the Leistung uses, and a price from 0.
    const std::string regel = R"({"container":[{"haupt":1,"unter":2,"leistungen":[{"guid":"{12121212-1111-1111-1111-111111111111}",
        LISTEN"preisregeln":[{"liste":"FARBE","varianten":[],"preis":PREIS}]}]}]})";
    const struct {
        bool nutztListe;
        const char* preis;
        const char* message;
    } regeln[] = {
        {false, "5", "r.json: /container/0/leistungen/0/preisregeln/0/liste: die Leistung nutzt diese Variantenliste nicht"},
        {true, "-1", "r.json: /container/0/leistungen/0/preisregeln/0/preis: Preis ab 0 erwartet"},
        {true, "7.5", ""},
    };
    for (const auto& r : regeln) {
        // The three markers are in capitals because replace() is case-sensitive: PREIS is filled
        // in, while the keys "preis" and "preisregeln" stay as they are. With nutztListe false the
        // key "listen" vanishes altogether.
        QString text = QString::fromStdString(regel);
        text.replace(QStringLiteral("LISTEN"), r.nutztListe ? QStringLiteral("\"listen\":[\"") + farbe + QStringLiteral("\"],") : QString());
        text.replace(QStringLiteral("FARBE"), farbe).replace(QStringLiteral("PREIS"), QString::fromLatin1(r.preis));
        // The three cases share one Leistung GUID. With a common set the second case would be
        // reported as a doubled GUID before its price was looked at.
        QSet<QString> fresh;
        EXPECT_EQ(FillPoolFromJson(json::parse(text.toStdString()), QStringLiteral("r.json"), fresh), QString::fromUtf8(r.message));
    }
    json ok = json::parse(R"({"container":[{"haupt":1,"unter":2,"leistungen":[{"guid":"{66666666-1111-1111-1111-111111111111}"}]}]})");
    ok["container"][0]["leistungen"][0]["listen"] = json::array({farbe.toStdString()});
    // An empty result means success. The GUID is not in the set used above, and the list belongs
    // to the general file, so neither check may object.
    EXPECT_EQ(FillPoolFromJson(ok, QStringLiteral("z.json"), seen), QString());
}

} // namespace

namespace {

TEST_F(SamplePools, TheClayTilesCarryAnExchangeRuleAndADataSheet)
{
    const json doc = source(QStringLiteral("Eindeckung/Tondachziegel.json"));
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Tondachziegel.json"))));
    ASSERT_EQ(Datenpool.Austauschlisten->Count(), 1);
    auto* rule = dynamic_cast<TVubAustauschListe*>(Datenpool.Austauschlisten->Items(0));
    ASSERT_TRUE(rule);
    // Compared by pointer: the rule has to refer to the lists of the loaded pool themselves.
    // Source and target are easily swapped, so both are checked.
    EXPECT_EQ(rule->Quellliste, listOf(str(doc["austausch"][0]["quelle"])));
    EXPECT_EQ(rule->Zielliste, listOf(str(doc["austausch"][0]["ziel"])));
    ASSERT_TRUE(rule->Zielvariante);
    EXPECT_EQ(rule->Zielvariante->Name, str(doc["austausch"][0]["zielvariante"]));
    // The rule names one source variant, held in a list of its own beside the single target
    // variant.
    ASSERT_EQ(rule->Quellvarianten->Count(), 1);

    TVubLeistung* ziegel = leistungIn(Datenpool.Hauptcontainer.get(), str(doc["container"][0]["leistungen"][0]["guid"]));
    ASSERT_TRUE(ziegel);
    ASSERT_TRUE(ziegel->HasFilter());
    // The data sheet hangs in the first filter of the Leistung as a link and not as the document.
    // HasFilter has to be true before this chain can be followed.
    auto* link = dynamic_cast<TVubDocumentLink*>(ziegel->GetFilterList()->Child(0)->Items(0));
    ASSERT_TRUE(link);
    auto* sheet = dynamic_cast<TVubDocument*>(link->Ziel);
    ASSERT_TRUE(sheet) << "the link found its document again";
    EXPECT_EQ(sheet->Titel, str(doc["dokumente"][0]["dokumente"][0]["titel"]));
    // The GUID the Leistung names in the source and the link in the pool must lead to the same
    // document object.
    EXPECT_EQ(sheet, FindDocumentByGUID(TextToGUID(str(doc["container"][0]["leistungen"][0]["datenblatt"]))));
}

} // namespace

namespace {

TEST_F(SamplePools, MakerNumbersFollowTheChosenColour)
{
    const json doc = source(QStringLiteral("Eindeckung/Tondachziegel.json"));
    const json& tile = doc["container"][0]["leistungen"][0];
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Tondachziegel.json"))));
    TVubLeistung* l = leistungIn(Datenpool.Hauptcontainer.get(), str(tile["guid"]));
    ASSERT_TRUE(l);
    // Before a colour is chosen no maker's number can be told, and "-1" stands for that.
    EXPECT_EQ(l->GetHerstellerArtikelnummer(), QStringLiteral("-1")) << "nothing chosen yet";
    for (int farbe = 0; farbe < 3; ++farbe) {
        // Takes back the choice of the previous pass; otherwise two colours would be marked at
        // once.
        l->ResetVarianten();
        l->WorkingLists = l->VariantLists;
        // The first list is the colour and follows the loop; any further list stays at its first
        // variant. The source names its maker's entries in the order of the colours, so the same
        // index serves for both.
        for (TVubVariantList* list : l->VariantLists)
            l->SelectVariant(VariantOf(list, list == l->VariantLists.first() ? farbe : 0));
        EXPECT_EQ(l->GetHerstellerArtikelnummer(), str(tile["hersteller"][farbe]["nummer"])) << farbe;
        EXPECT_DOUBLE_EQ(l->GetArtikelGewicht(), tile["hersteller"][farbe]["gewicht"].get<double>()) << farbe;
    }
    // Its picture is one the build drew under "Grafiken".
    ASSERT_TRUE(l->Picture);
    EXPECT_EQ(l->PictureGUID, TextToGUID(str(tile["bild"])));
    const QString file = l->Picture->ResolvePictureFile();
    ASSERT_FALSE(file.isEmpty());
    // The stored path may contain backslashes, which would not be separators on each platform. The
    // copy is needed because replace() changes the string in place and file is const.
    EXPECT_TRUE(QFileInfo::exists(layer + u'/' + QString(file).replace(u'\\', u'/')));
}

} // namespace

namespace {

// Chooses the named variant in every list of the Leistung (the first one where
// no name is given).
void choose(TVubLeistung& l, const QString& name)
{
    // Both resets come first, so that neither a variant nor a set of lists from an earlier call
    // takes part in the new choice.
    l.ResetVarianten();
    l.ResetVariantenlisten();
    for (TVubVariantList* list : l.VariantLists) {
        // The first variant is the fallback, replaced only by one of the given name. A list that
        // lacks the name still gets a choice, so no list is left open when the price is asked for.
        TVubVariant* pick = VariantOf(list, 0);
        for (int i = 0; i < list->Count(); ++i)
            if (auto* v = VariantOf(list, i); v && v->Name == name)
                pick = v;
        l.SelectVariant(pick);
    }
}

TEST_F(SamplePools, AShippedPoolPricesTheLeistungOfAPosition)
{
    // Insulation by thickness (own list), ridge tiles by colour (shared list).
    const struct {
        const char* datei;
        const char* liste; // "container" or "artikel"
        int gruppe;
        int eintrag;
    } faelle[] = {
        {"Eindeckung/Tondachziegel.json", "artikel", 0, 1},
        {"Flachdach/Kunststoffbahn.json", "container", 0, 1},
    };
    for (const auto& f : faelle) {
        const json doc = source(QString::fromUtf8(f.datei));
        ASSERT_TRUE(LoadPl2(pool(QString::fromUtf8(f.datei)))) << f.datei;
        // The std::string on the right makes this a comparison of the text; two bare char pointers
        // would compare addresses.
        const bool artikel = f.liste == std::string("artikel");
        // The two kinds of entry lie at different places in the source: artikel / group / inhalt /
        // entry against container / group / leistungen / entry.
        const json& quelle = doc[f.liste][f.gruppe][artikel ? "inhalt" : "leistungen"][f.eintrag];
        TVubLeistung* l = leistungIn(artikel ? Datenpool.Artikelliste.get() : Datenpool.Hauptcontainer.get(),
                                     str(quelle["guid"]));
        ASSERT_TRUE(l) << f.datei;
        ASSERT_TRUE(quelle.contains("preisregeln")) << f.datei;
        for (const json& regel : quelle["preisregeln"]) {
            const QString variante = str(regel["varianten"][0]);
            // Only the first variant of each rule is tried; further variants of the same rule are
            // not priced here.
            choose(*l, variante);
            EXPECT_DOUBLE_EQ(l->GetPreis(), regel["preis"].get<double>()) << variante.toStdString();
            // The price has to come from a price rule. A matching amount taken from the base price
            // of the Leistung would pass the line above but not this one.
            EXPECT_TRUE(dynamic_cast<TVubExcludeList*>(l->GetPreisObjekt())) << variante.toStdString();
        }
        // Without a choice the two calls behave differently: GetPreis answers 0, while
        // GetPreisObjekt throws. Callers of the second one must choose first or catch the
        // exception.
        l->ResetVarianten();
        EXPECT_EQ(l->GetPreis(), 0.0) << "no price before the variant is chosen";
        EXPECT_THROW(l->GetPreisObjekt(), EVariantError);
    }
    const json doc = source(QStringLiteral("Flachdach/Kunststoffbahn.json"));

    // The membrane's calculation line names the screw of the general article list.
    const json& bahn = doc["container"][0]["leistungen"][0];
    // Relies on the loop above: its last case loaded the flat-roof pool, and that one is still in
    // memory. Another case added at the end would break this part.
    TVubLeistung* membran = leistungIn(Datenpool.Hauptcontainer.get(), str(bahn["guid"]));
    ASSERT_TRUE(membran);
    TVubKalkLink* link = nullptr;
    // Takes the first calculation line among the items, which may hold objects of other classes
    // too; the loop stops as soon as the cast succeeds.
    for (int i = 0; i < membran->Count() && !link; ++i)
        link = dynamic_cast<TVubKalkLink*>(membran->Items(i));
    ASSERT_TRUE(link);
    ASSERT_TRUE(link->Artikel) << "the link found its article on load";
    EXPECT_EQ(link->Artikel->GUID, TextToGUID(str(bahn["kalk"][0]["artikel"])));
    // The link leads to the article that is in the index, even though the article comes from the
    // general file and not from this pool.
    EXPECT_TRUE(Datenpool.ArtikelIndex.contains(link->Artikel));
    EXPECT_DOUBLE_EQ(link->Faktor, bahn["kalk"][0]["faktor"].get<double>());
    EXPECT_GT(link->Artikel->Grundwert, 0.0) << "the article carries a price";
}

TEST_F(SamplePools, TheIndexesFollowTheLoadedPool)
{
    const json ton = source(QStringLiteral("Eindeckung/Tondachziegel.json"));
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Tondachziegel.json"))));
    TVubLeistung* ziegel = leistungIn(Datenpool.Hauptcontainer.get(), str(ton["container"][0]["leistungen"][0]["guid"]));
    ASSERT_TRUE(ziegel && ziegel->Herstellerartikel);
    EXPECT_TRUE(Datenpool.LeistungsIndex.contains(ziegel));
    // A copy of the GUID, not the pointer: the Leistung itself is gone once the other pool is
    // loaded below.
    const TGUID ziegelGuid = ziegel->GUID;
    for (int i = 0; i < ziegel->Herstellerartikel->Count(); ++i)
        EXPECT_TRUE(Datenpool.HerstellerArtikelIndex.contains(ziegel->Herstellerartikel->Items(i))) << i;
    // The batten's calculation line survives the write and the load.
    TVubLeistung* latte = leistungIn(Datenpool.Hauptcontainer.get(), str(ton["container"][0]["leistungen"][1]["guid"]));
    ASSERT_TRUE(latte);
    ASSERT_GE(latte->Count(), 1);
    // The calculation line is the last item of the batten, compared with the first "kalk" entry of
    // its source.
    auto* link = dynamic_cast<TVubKalkLink*>(latte->Items(latte->Count() - 1));
    ASSERT_TRUE(link && link->Artikel);
    EXPECT_EQ(link->Artikel->GUID, TextToGUID(str(ton["container"][0]["leistungen"][1]["kalk"][0]["artikel"])));

    // Another pool: nothing of the first one is left in the indexes.
    const json flach = source(QStringLiteral("Flachdach/Kunststoffbahn.json"));
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Flachdach/Kunststoffbahn.json"))));
    TVubLeistung* bahn = leistungIn(Datenpool.Hauptcontainer.get(), str(flach["container"][0]["leistungen"][0]["guid"]));
    ASSERT_TRUE(bahn && bahn->Herstellerartikel);
    // In the flat-roof sample only this Leistung has maker's numbers, so the size of the index
    // equals its count. One entry left over from the clay tiles would make it larger.
    EXPECT_EQ(Datenpool.HerstellerArtikelIndex.size(), bahn->Herstellerartikel->Count());
    for (TVubLeistung* l : Datenpool.LeistungsIndex)
        EXPECT_NE(l->GUID, ziegelGuid);
    // The indexes hold plain pointers into the pool, so they have to be empty once it is freed.
    FreeDatenpool();
    EXPECT_TRUE(Datenpool.HerstellerArtikelIndex.isEmpty());
    EXPECT_TRUE(Datenpool.LeistungsIndex.isEmpty());
}

} // namespace

namespace {

// Positions made again by a sample LV, over two shipped pools.
class SampleLV : public SamplePools {
protected:
    void TearDown() override
    {
        // The hook set in a test captures that test's local variables by reference. It has to go
        // before the next test, which also expects to start without one.
        MusterLVPositionHook = nullptr;
        SamplePools::TearDown();
    }
};

// The caller takes over the new object and adds it to a container. The quantity 12 is set to
// differ from the 1 that a position made from the sample LV gets.
TVubPosition* positionFrom(const QString& datenpool, const QString& guid, qint64 index, const char* kurztext)
{
    auto* p = new TVubPosition;
    p->Datenpool = datenpool;
    p->LeistungGUID = TextToGUID(guid);
    p->Variantenindex = index;
    p->Kurztext = QString::fromUtf8(kurztext);
    p->Menge = 12;
    return p;
}

// The way through the test: positions in a project, a sample LV made from them, stored and read
// back, then a new project made from that LV. Three of the five positions can be made again; two
// name a Leistung or a pool that does not exist.
TEST_F(SampleLV, AProjectIsMadeAgainFromTwoShippedPools)
{
    const QString ton = pool(QStringLiteral("Eindeckung/Tondachziegel.json"));
    const QString flach = pool(QStringLiteral("Flachdach/Kunststoffbahn.json"));
    const QString ziegel = str(source(QStringLiteral("Eindeckung/Tondachziegel.json"))["container"][0]["leistungen"][0]["guid"]);
    const QString daemmung = str(source(QStringLiteral("Flachdach/Kunststoffbahn.json"))["container"][0]["leistungen"][1]["guid"]);
    const struct {
        QString datenpool;
        QString guid;
        qint64 index;
        const char* kurztext;
        bool entsteht;
    } faelle[] = {
        {ton, ziegel, 2, "A", true},
        {flach, daemmung, 1, "B", true},
        {flach, QStringLiteral("{01010101-0000-0000-0000-000000000000}"), 0, "C", false}, // no such Leistung
        {layer + QStringLiteral("/fehlt.pl2"), ziegel, 0, "D", false},                     // no such pool
        {ton, ziegel, 0, "E", true},                                                       // back to the first pool
    };
    // Declared outside the block because the project dies at its end. What follows works only if
    // the sample LV holds its own data and no pointers into the project.
    std::unique_ptr<TVubMusterLV> muster;
    {
        TProjekt projekt;
        projekt.Name = QStringLiteral("Muster");
        projekt.Bauherr = QStringLiteral("Familie Beispiel");
        projekt.Windlastzone = 2;
        projekt.GebaeudeHoehe = 7.5;
        auto* gruppe = new TVubContainer;
        for (const auto& f : faelle)
            gruppe->Add(positionFrom(f.datenpool, f.guid, f.index, f.kurztext));
        projekt.Positionsgruppen->Add(gruppe);
        // The project has no LV titles, so the one title expected below can come only from its
        // position groups.
        ASSERT_FALSE(projekt.LVTitel && projekt.LVTitel->Count() > 0);
        muster = TVubMusterLV::CreateFromProjekt(projekt);
    }
    ASSERT_EQ(muster->Count(), 1) << "the titles the project built";
    // The sample LV keeps all five items, the two impossible ones as well. They drop out only when
    // a project is made from it.
    ASSERT_EQ(muster->Child(0)->Count(), int(std::size(faelle)));
    // Stored and read back, as the file is.
    auto back = As<TVubMusterLV>(ReadOne(Stored(*muster)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Bauherr, QStringLiteral("Familie Beispiel"));
    auto* item = dynamic_cast<TVubMusterLVItem*>(back->Child(0)->Items(1));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->Datenpool, flach);
    EXPECT_EQ(item->Variantenindex, 1);

    QStringList geladen;
    // Takes the place of the step that makes a position from the Leistung. It notes which pool is
    // loaded at each call and carries what it sees into the position, where the checks below can
    // read it.
    MusterLVPositionHook = [&](TVubLeistung& l, const TWerteTabelle&) {
        geladen << QFileInfo(Datenpool.GeladeneDatei).fileName();
        auto* p = new TVubPosition;
        p->LeistungGUID = l.GUID;
        p->Datenpool = Datenpool.GeladeneDatei;
        p->Variantenindex = l.GetVariantenindex();
        // A value the result must not show: the finished positions are expected with quantity 1,
        // so CreateProjekt has to set it after the hook.
        p->Menge = 99;
        // Counts the marked variants and passes the number on as the short text. "0" would mean
        // that the hook ran before the stored variant number had been turned into a choice.
        int gewaehlt = 0;
        for (TVubVariantList* list : l.VariantLists)
            for (int i = 0; i < list->Count(); ++i)
                gewaehlt += VariantOf(list, i)->GetFlag(vbfSelected) ? 1 : 0;
        p->Kurztext = QString::number(gewaehlt);
        return p;
    };
    std::unique_ptr<TProjekt> projekt = back->CreateProjekt();
    ASSERT_TRUE(projekt);
    // The new project becomes the current one as a side effect of making it.
    EXPECT_EQ(AktuellesProjekt, projekt.get());
    EXPECT_EQ(projekt->Name, QStringLiteral("Muster"));
    EXPECT_EQ(projekt->Windlastzone, 2);
    EXPECT_EQ(projekt->GebaeudeHoehe, 7.5);
    // The calls came for A, B and E. C finds no Leistung and D no pool, so neither reaches the
    // hook, and for E the first pool had to be loaded again.
    EXPECT_EQ(geladen, (QStringList{QStringLiteral("Tondachziegel.pl2"), QStringLiteral("Kunststoffbahn.pl2"),
                                    QStringLiteral("Tondachziegel.pl2")}));
    ASSERT_EQ(projekt->Positionsgruppen->Count(), 1);
    const TVubBase* titel = projekt->Positionsgruppen->Child(0);
    // Counts the positions made, not the cases: A, B and E end up at 0, 1 and 2, although E is the
    // fifth case.
    int k = 0;
    for (const auto& f : faelle) {
        if (!f.entsteht)
            continue;
        ASSERT_LT(k, titel->Count());
        auto* p = dynamic_cast<TVubPosition*>(titel->Items(k++));
        ASSERT_TRUE(p);
        EXPECT_EQ(p->Datenpool, f.datenpool) << f.kurztext;
        EXPECT_EQ(p->LeistungGUID, TextToGUID(f.guid)) << f.kurztext;
        EXPECT_EQ(p->Variantenindex, f.index) << f.kurztext;
        EXPECT_EQ(p->Menge, 1.0) << f.kurztext;
        EXPECT_NE(p->Kurztext, QStringLiteral("0")) << "the chosen variants are marked";
    }
    // The loop checks those that should be there; the final count shows that there is nothing
    // beyond them.
    EXPECT_EQ(k, titel->Count()) << "items without a position are left out";
}

TEST_F(SampleLV, WithoutAStandInTheLeistungMakesThePositionItself)
{
    const QString ton = pool(QStringLiteral("Eindeckung/Tondachziegel.json"));
    // The ridge: its colour chosen by the number, no pre-script to ask again.
    const QString ziegel = str(source(QStringLiteral("Eindeckung/Tondachziegel.json"))["container"][2]["leistungen"][0]["guid"]);
    std::unique_ptr<TVubMusterLV> muster;
    {
        TProjekt projekt;
        auto* gruppe = new TVubContainer;
        gruppe->Add(positionFrom(ton, ziegel, 2, "A"));
        projekt.Positionsgruppen->Add(gruppe);
        muster = TVubMusterLV::CreateFromProjekt(projekt);
    }
    // The point of this test: with no hook set, the position comes from the Leistung itself. A
    // hook left over from another test would make the checks below meaningless.
    ASSERT_FALSE(MusterLVPositionHook);
    std::unique_ptr<TProjekt> projekt = muster->CreateProjekt();
    ASSERT_TRUE(projekt);
    ASSERT_EQ(projekt->Positionsgruppen->Count(), 1);
    const TVubBase* titel = projekt->Positionsgruppen->Child(0);
    ASSERT_EQ(titel->Count(), 1);
    auto* p = dynamic_cast<TVubPosition*>(titel->Items(0));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->LeistungGUID, TextToGUID(ziegel));
    // The variant number must come back as stored, although here it is worked out from the
    // variants really chosen and not copied by a test function.
    EXPECT_EQ(p->Variantenindex, 2);
    EXPECT_EQ(p->Menge, 1.0);
    EXPECT_FALSE(p->Kurztext.isEmpty()) << "the Leistung's own text";
}

} // namespace

// The catalogue tree over the shipped layer folder lists every sample pool
// once, under the folder it lies in; the general pool, merged into each of
// them, is not one of its own.
TEST_F(SamplePools, TheCatalogueTreeListsEveryShippedPool)
{
    TKatalogBaum baum;
    baum.SetBasisverzeichnis(base.path());
    ASSERT_EQ(baum.topLevelItemCount(), 1);
    QTreeWidgetItem* wurzel = baum.topLevelItem(0);
    EXPECT_EQ(wurzel->text(0), QStringLiteral("Dach"));
    // Every node that stands for a folder or a file, by its path of texts.
    QStringList gefunden;
    // A std::function, because the lambda calls itself and needs a name it can capture. The path
    // it carries is made of the node texts joined by slashes.
    std::function<void(QTreeWidgetItem*, const QString&)> besuche = [&](QTreeWidgetItem* item, const QString& pfad) {
        // Expanded before the children are counted, so that a node filled only when it opens is
        // filled by then.
        item->setExpanded(true);
        for (int i = 0; i < item->childCount(); ++i) {
            QTreeWidgetItem* kind = item->child(i);
            const QString p = pfad + u'/' + kind->text(0);
            gefunden << p;
            // mid(4) drops the leading "Dach": "Dach/Eindeckung/Tondachziegel" becomes
            // "/Eindeckung/Tondachziegel", and with the ending added this is a file in the layer
            // folder. The walk stops at such a node, so what lies inside a pool is not listed.
            if (!QFileInfo(layer + p.mid(4) + QStringLiteral(".pl2")).isFile())
                besuche(kind, p);
        }
    };
    besuche(wurzel, QStringLiteral("Dach"));
    QDirIterator it(layer, {QStringLiteral("*.pl2")}, QDir::Files, QDirIterator::Subdirectories);
    int pools = 0;
    while (it.hasNext()) {
        const QString datei = QDir(layer).relativeFilePath(it.next());
        // Cuts off the four characters of ".pl2" and puts the root text in front, which gives the
        // same form as the paths gathered above.
        const QString erwartet = QStringLiteral("Dach/") + datei.left(datei.size() - 4);
        // The general pool and the tile database are no pools of their own;
        // the roof-parts file is one, its parts can be chosen.
        const QString name = QFileInfo(datei).fileName().toLower();
        const int anzahl = name == QLatin1String("allgemein.pl2") || name == QLatin1String("ziegel.pl2") ? 0 : 1;
        // An exact count: a pool listed twice fails just like one that is missing.
        EXPECT_EQ(gefunden.count(erwartet), anzahl) << erwartet.toStdString() << "\n"
                                                    << gefunden.join(u'\n').toStdString();
        ++pools;
    }
    // Guards against an empty layer folder, in which the loop would check nothing.
    EXPECT_GE(pools, 6);
}

// A pool written in any version and read back writes the same bytes again:
// nothing read is written back otherwise (before 2.08 a Leistung's own
// picture, which such a file cannot hold, is left out of the first write
// already). Pools without a model list of their own get the list "Modell"
// on their first load, as the loader must; these two take theirs from the
// roof-system file beside them, so nothing is added.
TEST_F(SamplePools, ASecondWriteOfAnyVersionWritesTheBytesOfTheFirst)
{
    for (const char* quelle : {"Eindeckung/Tondachziegel.json", "Eindeckung/Betondachstein.json"}) {
        for (int minor = 0; minor <= 28; ++minor) {
            const QString version = QStringLiteral("2.%1").arg(minor, 2, 10, QLatin1Char('0'));
            SCOPED_TRACE(std::string(quelle) + " " + version.toStdString());
            ASSERT_TRUE(LoadPl2(pool(QString::fromLatin1(quelle)), QString(), {}, true));
            const QString old = layer + QStringLiteral("/Eindeckung/Alt.pl2");
            ASSERT_TRUE(SavePl2(old, version));
            // Read before the second write, which goes to the same file.
            const QByteArray erste = bytesOf(old);
            ASSERT_TRUE(LoadPl2(old, QString(), {}, true)) << messages.join(u'|').toStdString();
            ASSERT_TRUE(SavePl2(old, version));
            const QByteArray zweite = bytesOf(old);
            // Fatal, because the loop below uses the length of the first array to index both.
            ASSERT_EQ(zweite.size(), erste.size());
            // Runs to the first difference, so that a failure reports the position in the file and
            // not just that the bytes differ. Without a difference it ends at the full size.
            qsizetype ab = 0;
            while (ab < erste.size() && erste[ab] == zweite[ab])
                ++ab;
            EXPECT_EQ(ab, erste.size()) << "first byte that differs";
        }
    }
}

TEST_F(SamplePools, WritingAnOldVersionKeepsThePicturesInMemory)
{
    ASSERT_TRUE(LoadPl2(pool(QStringLiteral("Eindeckung/Tondachziegel.json")), QString(), {}, true));
    // Holds each Leistung with a copy of its picture GUID. The pointers stay good because nothing
    // is loaded again before they are used.
    std::vector<std::pair<TVubLeistung*, TGUID>> bilder;
    for (TVubLeistung* l : AlleContainerLeistungen())
        if (!l->PictureGUID.isNull())
            bilder.emplace_back(l, l->PictureGUID);
    ASSERT_FALSE(bilder.empty()) << "the sample names a picture";
    // Version 2.00 has no room for these pictures. The writer has to leave them out of the file
    // without clearing them in the pool, or a later save in a newer version would lose them.
    ASSERT_TRUE(SavePl2(layer + QStringLiteral("/Eindeckung/Alt.pl2"), QStringLiteral("2.00")));
    for (const auto& [l, guid] : bilder)
        EXPECT_EQ(l->PictureGUID, guid) << l->Name.toStdString();
}
