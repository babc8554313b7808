// The pool loader: the empty pool, version gates of the main file, the
// migration of old containers, covering values, the shared files and the
// failures that must leave the empty pool.
#include "DatapoolTestSupport.h"

#include "datapool/vubLoader.h"
#include "foundation/Journal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace cadtest;
using namespace pooltest;

namespace {

// What the parts of a written file hold.
struct Inhalt {
    // Written into the file as text and compared as text, so the minor number needs two digits.
    QString version = QStringLiteral("2.28");
    // The parts are passed as functions because Pl2 deletes each object after writing it. Every
    // call therefore gets a fresh one, and the same Inhalt can be written again.
    std::function<TVubBase*()> listen;   // part 4
    std::function<TVubBase*()> artikel;  // part 5
    int container = 41;                  // part 6: main containers (+ pool from 2.12)
    // Fewer than 27 values end the file right behind them, which gives the short file of the
    // covering test.
    int eindeckungswerte = 27;
    double wert10 = 3.0;
    bool geteilt = false; // a shared file has no external references
    // Called before the pool is appended, so the callback sees the main containers alone.
    std::function<void(TVubBase*)> fuelle;  // fills the main containers
    std::function<TVubBase*()> verweise;    // part 16a
};

// Lives in a function so that the message handler, which captures nothing, and the tests reach the
// same list. SetUp has to empty it, because it survives from one test to the next.
QStringList& JournalMessages()
{
    static QStringList messages;
    return messages;
}

// A comparison of text, which agrees with the numbers as long as the minor part has two digits:
// "2.09" is below "2.10", while "2.9" would not be.
bool ab(const QString& v, const char* w) { return v >= QString::fromLatin1(w); }

// Writes a pool file as the given version lays it out, part by part. The version limits must match
// those of the loader, because nothing in the file marks where a part begins. A part too many or
// too few makes the loader take the following bytes for something else.
QByteArray Pl2(const Inhalt& in)
{
    const QString& v = in.version;
    Bytes b;
    b.str(QStringLiteral("V_") + v);
    if (v != QStringLiteral("2.00"))
        b.str(QStringLiteral("Titel ") + v);
    // Takes ownership, stores the object and deletes it. A null pointer stands for an empty
    // TVubBase, so the part is present in either case.
    auto object = [&](TVubBase* o) {
        std::unique_ptr<TVubBase> owned(o ? o : new TVubBase);
        b.raw(Stored(*owned));
    };
    if (ab(v, "2.08"))
        object(nullptr);
    object(in.listen ? in.listen() : new TVubGroup);
    object(in.artikel ? in.artikel() : new TVubGroup);
    auto* haupt = new TVubBase;
    for (int k = 0; k < in.container; ++k) {
        auto* c = new TVubHauptContainer;
        c->MengenTyp = {TMengenHauptTyp(k), 0};
        // Only the roof surfaces get sub-containers, 25 from 2.14 on and 5 before. The loader has
        // to add what is lacking, here and in the other main containers.
        for (int u = 0; u < (k == htDachflaechen ? (ab(v, "2.14") ? 25 : 5) : 0); ++u) {
            auto* s = new TVubContainer;
            s->MengenTyp = {TMengenHauptTyp(k), quint8(u)};
            c->Add(s);
        }
        haupt->Add(c);
    }
    if (in.fuelle)
        in.fuelle(haupt);
    // The pool is the last entry behind the main containers. Its single Leistung lets a test tell
    // a stored pool, with count 1, from a newly made one, with count 0.
    if (ab(v, "2.12")) {
        auto* pool = new TVubBase;
        pool->Add(new TVubLeistung);
        haupt->Add(pool);
    }
    object(haupt);
    object(new TVubGroup);                    // 7
    if (v > QStringLiteral("2.14"))
        object(new TVubGroup);                // 8
    if (ab(v, "2.02"))
        object(nullptr);                      // 9
    if (ab(v, "2.03"))
        b.str(QStringLiteral("Pool ") + v);   // 10
    if (ab(v, "2.04"))
        object(nullptr);                      // 11
    // Each value equals its position, apart from the tenth, which the test sets. A value in the
    // wrong place can thus be recognised by its number.
    if (ab(v, "2.05"))
        for (int i = 1; i <= in.eindeckungswerte; ++i)
            b.dbl(i == 10 ? in.wert10 : i);
    if (in.eindeckungswerte < 27)
        return b;
    // Blocks of bytes whose lengths grew with the versions. Each block has its own fill value from
    // 1 to 7, so a test can tell which block a byte came from. Version 2.08, for example, gets 95,
    // 55, 14, 5, 6 and 2 bytes, and the last block is absent.
    if (ab(v, "2.06")) {
        b.raw(QByteArray(95, 1)).raw(QByteArray(ab(v, "2.26") ? 115 : 55, 2));
        b.raw(QByteArray(!ab(v, "2.09") ? 14 : !ab(v, "2.10") ? 15 : !ab(v, "2.16") ? 16 : 41, 3));
        b.raw(QByteArray(!ab(v, "2.14") ? 5 : !ab(v, "2.25") ? 13 : !ab(v, "2.27") ? 14 : 25, 4));
        b.raw(QByteArray(6, 5)).raw(QByteArray(2, 6));
        if (v > QStringLiteral("2.15"))
            b.raw(QByteArray(26 + 26 + 28 + 23, 7));
    }
    if (ab(v, "2.07"))
        object(nullptr);
    if (ab(v, "2.11"))
        object(nullptr);
    if (ab(v, "2.13"))
        b.str(QStringLiteral("Hinweis"));
    // A shared file leaves this part out. Writing it there would shift the GUID and everything
    // behind it.
    if (v > QStringLiteral("2.16") && !in.geteilt)
        object(in.verweise ? in.verweise() : nullptr);
    if (ab(v, "2.18"))
        b.guid(TGUID(7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));
    if (ab(v, "2.19"))
        object(new TVubGroup);
    if (v > QStringLiteral("2.19"))
        object(nullptr);
    if (ab(v, "2.21"))
        b.i32(0);
    if (ab(v, "2.23"))
        object(nullptr);
    if (ab(v, "2.24"))
        b.str(QStringLiteral("Tegmora Probe")).str(QStringLiteral("Dateititel"));
    if (ab(v, "2.28"))
        object(nullptr);
    return b;
}

// Builds a small installation in a temporary folder: a layer folder three levels down, a folder
// for covering files in it, and the general file that LoadPl2 needs beside the main file. Messages
// are collected in JournalMessages instead of being shown.
class Loader : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        ASSERT_TRUE(tmp.isValid());
        layer = tmp.path() + QStringLiteral("/Tegmora/Schichten/Dach");
        ASSERT_TRUE(QDir().mkpath(layer + QStringLiteral("/Eindeckung")));
        Inhalt general;
        general.geteilt = true;
        general.listen = [] {
            auto* g = new TVubGroup;
            g->Add(MakeList(QStringLiteral("Farben"), {"Rot", "Schwarz"}));
            return g;
        };
        write(QStringLiteral("allgemein.pl2"), general);
        // Emptied before the handler is set, so a test begins without messages from the one
        // before.
        JournalMessages().clear();
        MessageHandler h;
        h.showMessage = [](const QString& text) { JournalMessages().append(text); };
        SetMessageHandler(h);
    }
    void TearDown() override
    {
        // The pool goes first, while the handler is still in place, and the fixture below is taken
        // down last.
        FreeDatenpool();
        ResetMessageHandler();
        PoolFixture::TearDown();
    }
    QString write(const QString& name, const Inhalt& in)
    {
        return write(name, Pl2(in));
    }
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = layer + u'/' + name;
        // Opening for writing empties an existing file, so the damage test can use one name over
        // and over. The file is closed when the function returns, and the loader then finds the
        // complete content.
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Finds a main container by its type number, which is also its position in the list.
    static TVubBase* main(int k) { return Datenpool.Hauptcontainer->Child(k); }

    QTemporaryDir tmp;
    QString layer;
};

TEST_F(Loader, TheEmptyPool)
{
    NewDatenpool();
    ASSERT_EQ(Datenpool.Hauptcontainer->Count(), 41);
    // Pairs of main type and expected number of sub-containers. The last two pairs take the first
    // and the last of the 41 types, which have none.
    const int subs[][2] = {{htDachflaechen, 25}, {htDachkanten, 95}, {htDachpunkte, 115}, {htWandflaechen, 6},
                           {htWandpunkte, 2}, {htEntwaesserungsPunkte, 62}, {htdsDachbegehung, 26},
                           {htdsSchneesicherung, 26}, {htdsFormsteine, 28}, {htdsSonstige, 23}, {0, 0}, {40, 0}};
    for (const auto& s : subs)
        EXPECT_EQ(main(s[0])->Count(), s[1]) << s[0];
    // The last of the 95 entries, with index 94. Its type must carry both the main number and its
    // own position.
    auto* sub = dynamic_cast<TVubContainer*>(main(htDachkanten)->Child(94));
    ASSERT_TRUE(sub);
    EXPECT_EQ(sub->MengenTyp, (TMengenTyp{htDachkanten, 94}));
    EXPECT_TRUE(Datenpool.LeistungsPool);
    ASSERT_TRUE(Datenpool.Modell);
    EXPECT_EQ(Datenpool.AktuellesModell->Name, QStringLiteral("AktuellesModell"));
    EXPECT_TRUE(Datenpool.GeladeneDatei.isEmpty());
    for (auto* list : {&Datenpool.Artikelliste, &Datenpool.Titel, &Datenpool.Texte, &Datenpool.Dokumente,
                       &Datenpool.Austauschlisten, &Datenpool.ScriptUnits, &Datenpool.Trenntexte})
        EXPECT_TRUE(*list);
}

TEST_F(Loader, CurrentFileWithTheSharedLists)
{
    Inhalt in;
    in.listen = [] {
        auto* g = new TVubGroup;
        g->Add(MakeList(QStringLiteral("Form"), {"Eck"}));
        return g;
    };
    in.wert10 = -2; // a negative spacing becomes 10
    // The covering folder matters: the value checks below expect a file from there to bring its
    // whole set of 27 values.
    const QString file = write(QStringLiteral("Eindeckung/Biber.pl2"), in);
    ASSERT_TRUE(LoadPl2(file));
    EXPECT_EQ(Datenpool.GeladeneDatei, file);
    EXPECT_EQ(Datenpool.Basisverzeichnis, tmp.path() + u'/');
    EXPECT_EQ(Datenpool.DatenpoolTitel, QStringLiteral("Titel 2.28"));
    EXPECT_EQ(Datenpool.DatenpoolName, QStringLiteral("Pool 2.28"));
    EXPECT_EQ(Datenpool.Hersteller, QStringLiteral("Tegmora Probe"));
    EXPECT_EQ(Datenpool.Hauptcontainer->Count(), 41);
    EXPECT_EQ(Datenpool.LeistungsPool->Count(), 1) << "the pool is the last entry";
    const TVubBase* lists = Datenpool.GlobaleVariantenlisten.get();
    // The order is fixed: the file's own Form at 0, the shared Farben at 1 and the model list at
    // 2. The flag vbfShared separates the first two and is set on the shared variants as well.
    ASSERT_EQ(lists->Count(), 3) << "own, shared, Modell";
    auto* farben = dynamic_cast<TVubVariantList*>(lists->Items(1));
    ASSERT_TRUE(farben);
    EXPECT_EQ(farben->Name, QStringLiteral("Farben"));
    EXPECT_TRUE(farben->GetFlag(vbfShared));
    EXPECT_TRUE(VariantOf(farben, 0)->GetFlag(vbfShared));
    EXPECT_FALSE(dynamic_cast<TVubBase*>(lists->Items(0))->GetFlag(vbfShared));
    // The current model takes the file name without its extension.
    EXPECT_EQ(Datenpool.AktuellesModell->Name, QStringLiteral("Biber"));
    EXPECT_EQ(Datenpool.Eindeckungswerte[9], 10.0) << "the covering file reads all values";
    EXPECT_EQ(Datenpool.Eindeckungswerte[26], 27.0);
    EXPECT_EQ(Datenpool.DatenpoolGUID, TGUID(7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0));

    // The loaded file again: nothing happens without force.
    TVubBase* before = Datenpool.GlobaleVariantenlisten.get();
    ASSERT_TRUE(LoadPl2(file));
    EXPECT_EQ(Datenpool.GlobaleVariantenlisten.get(), before);
    // With force the file is read again. Three lists mean that the old ones were replaced and not
    // added to.
    ASSERT_TRUE(LoadPl2(file, QString(), {}, true));
    EXPECT_EQ(Datenpool.GlobaleVariantenlisten->Count(), 3);
    EXPECT_TRUE(Datenpool.Zuordnungsindex.isEmpty()) << "no index outlives a load";
}

// External references are stored apart from their targets and joined after loading. One reference
// names the Leistung below, the other a GUID that occurs nowhere.
TEST_F(Loader, ReferencesArticleTreeAndTexts)
{
    const TGUID ziegel(9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Inhalt in;
    in.fuelle = [&](TVubBase* haupt) {
        auto* l = new TVubLeistung;
        l->Name = QStringLiteral("Ziegel");
        l->GUID = ziegel;
        haupt->Child(htDachflaechen)->Child(3)->Add(l);
    };
    // The references only point to their objects, and Pl2 deletes the references after writing.
    // The links therefore belong to this vector, which has to live until the file is written.
    std::vector<std::unique_ptr<TVubKalkLink>> links;
    in.verweise = [&] {
        auto* list = new TVubBase;
        // The second target must neither make the load fail nor leave its link at the Leistung, so
        // a single child is expected there.
        for (const TGUID& target : {ziegel, TGUID(8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)}) {
            auto* x = new TVubExternalReference;
            x->First = target;
            links.push_back(std::make_unique<TVubKalkLink>());
            x->Objekt = links.back().get();
            list->Add(x);
        }
        return list;
    };
    ASSERT_TRUE(LoadPl2(write(QStringLiteral("verweise.pl2"), in)));
    const TVubBase* leistung = main(htDachflaechen)->Child(3)->Child(0);
    ASSERT_TRUE(dynamic_cast<const TVubLeistung*>(leistung));
    ASSERT_EQ(leistung->Count(), 1);
    EXPECT_TRUE(dynamic_cast<TVubKalkLink*>(leistung->Items(0))) << "the link went to the Leistung of its GUID";

    // The article tree keeps only the branch that leads to the Leistung.
    ASSERT_EQ(Datenpool.ArtikelBaum->Count(), 1);
    const TVubBase* dach = Datenpool.ArtikelBaum->Child(0);
    ASSERT_EQ(dach->Count(), 1);
    EXPECT_EQ(dach->Child(0)->Count(), 1);
    EXPECT_EQ(dach->Child(0)->Items(0), leistung);
    EXPECT_EQ(FindScriptUnit(QStringLiteral("keine")), nullptr);
    FreeDatenpool();
    EXPECT_FALSE(Datenpool.ArtikelBaum);
}

// The reference carries no object but two GUIDs: First names the execution, Second the article it
// uses. Both sit in different parts of the file, so the link can be made only after both are read.
TEST_F(Loader, AnExecutionNamedByReferenceKeepsItsArticle)
{
    const TGUID stift(11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const TGUID ausfuehrung(12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    Inhalt in;
    in.artikel = [&] {
        auto* g = new TVubGroup;
        auto* l = new TVubLeistung;
        l->Name = QStringLiteral("Stift");
        l->GUID = stift;
        g->Add(l);
        return g;
    };
    in.listen = [&] {
        auto* g = new TVubGroup;
        auto* list = new TVubVariantList;
        list->Name = QStringLiteral("Befestigung");
        auto* a = new TVubAusfuehrung;
        a->Name = QStringLiteral("genagelt");
        a->GUID = ausfuehrung;
        list->Add(a);
        g->Add(list);
        return g;
    };
    in.verweise = [&] {
        auto* list = new TVubBase;
        auto* x = new TVubExternalReference;
        x->First = ausfuehrung;
        x->Second = stift;
        list->Add(x);
        return list;
    };
    ASSERT_TRUE(LoadPl2(write(QStringLiteral("ausfuehrung.pl2"), in)));
    auto* list = dynamic_cast<TVubVariantList*>(Datenpool.GlobaleVariantenlisten->Items(0));
    ASSERT_TRUE(list);
    auto* a = dynamic_cast<TVubAusfuehrung*>(list->Items(0));
    ASSERT_TRUE(a);
    ASSERT_TRUE(a->Artikel) << "the later resolving of the load keeps the placed article";
    EXPECT_EQ(a->Artikel->GUID, stift);
    EXPECT_EQ(a->ArtikelGUID, stift);
    // The article is named by its GUID alone, and the numeric id stays at -1.
    EXPECT_EQ(a->ArtikelId, -1);
}

TEST_F(Loader, OldVersionsAreMigrated)
{
    {
        // Version 2.08 has 14 main containers, 5 roof surfaces and no pool, so the loader must
        // fill up to 41 and 25 and create an empty pool.
        Inhalt in;
        in.version = QStringLiteral("2.08");
        in.container = 14;
        ASSERT_TRUE(LoadPl2(write(QStringLiteral("alt.pl2"), in)));
        EXPECT_EQ(Datenpool.Hauptcontainer->Count(), 41);
        EXPECT_EQ(main(htdsFormsteine)->Count(), 28);
        EXPECT_EQ(main(htEntwaesserungsPunkte)->Count(), 62);
        EXPECT_EQ(main(htDachflaechen)->Count(), 25) << "5 stored, 20 added";
        EXPECT_EQ(Datenpool.LeistungsPool->Count(), 0) << "below 2.12: a new empty pool";
        // The file holds five class bytes, each 4, so index 2 reads 4. The entries behind them
        // start out as their own index: 7 at 7 and 24 at 24.
        EXPECT_EQ(Datenpool.Dachflaechenklassen[7], 7);
        EXPECT_EQ(Datenpool.Dachflaechenklassen[24], 24);
        EXPECT_EQ(Datenpool.Dachflaechenklassen[2], 4);
        // The tenth stored value, 3.0, moves to index 14, and index 9 gets -1 in its place.
        EXPECT_EQ(Datenpool.Eindeckungswerte[14], 3.0) << "value 10 in position 15";
        EXPECT_EQ(Datenpool.Eindeckungswerte[9], -1.0);
        EXPECT_EQ(Datenpool.Hersteller, QStringLiteral("Dach")) << "the folder of the file";
    }
    {
        // Here 16 main containers are followed by a pool. The loader has to take the pool from the
        // end and still reach 41 containers, so the pool must not pass for a seventeenth
        // container.
        Inhalt in;
        in.version = QStringLiteral("2.13");
        in.container = 16;
        ASSERT_TRUE(LoadPl2(write(QStringLiteral("mittel.pl2"), in)));
        EXPECT_EQ(Datenpool.Hauptcontainer->Count(), 41);
        EXPECT_EQ(Datenpool.LeistungsPool->Count(), 1) << "its own pool";
        // Only the last seven characters are compared, so text in front of the stored hint does no
        // harm.
        EXPECT_EQ(Datenpool.Hinweistexte.right(7), QStringLiteral("Hinweis"));
    }
}

// The order of the two loads is the point. The first file sets all 27 values, and the second has
// only five, so the later ones must survive from the pool that it replaces. Index 9 shows this
// with 10.0, the corrected value of the first file.
TEST_F(Loader, ShortCoveringFileKeepsTheLaterValues)
{
    Inhalt voll;
    voll.wert10 = -2;
    ASSERT_TRUE(LoadPl2(write(QStringLiteral("Eindeckung/erst.pl2"), voll)));
    Inhalt kurz;
    kurz.version = QStringLiteral("2.05");
    kurz.container = 12;
    kurz.eindeckungswerte = 5;
    ASSERT_TRUE(LoadPl2(write(QStringLiteral("Eindeckung/kurz.pl2"), kurz)));
    EXPECT_EQ(Datenpool.Eindeckungswerte[4], 5.0);
    EXPECT_EQ(Datenpool.Eindeckungswerte[9], 10.0);
    EXPECT_EQ(Datenpool.Eindeckungswerte[20], 21.0) << "from the previous pool";
}

// The general file loaded directly is not merged with itself: its one list appears once, without
// the shared flag, and no model is created.
TEST_F(Loader, TheGeneralFileAsMainFile)
{
    ASSERT_TRUE(LoadPl2(layer + QStringLiteral("/allgemein.pl2"))) << JournalMessages().join(u'|').toStdString();
    const TVubBase* lists = Datenpool.GlobaleVariantenlisten.get();
    ASSERT_EQ(lists->Count(), 1) << "no model list";
    EXPECT_FALSE(dynamic_cast<TVubBase*>(lists->Items(0))->GetFlag(vbfShared));
    EXPECT_EQ(Datenpool.Modell, nullptr);
}

TEST_F(Loader, FailuresLeaveTheEmptyPool)
{
    // One minor version above 2.28, the newest that Pl2 writes.
    Inhalt zuNeu;
    zuNeu.version = QStringLiteral("2.29");
    const QString neu = write(QStringLiteral("neu.pl2"), zuNeu);
    // A good file goes first, so there is a loaded pool and a file name that the failure has to
    // clear.
    ASSERT_TRUE(LoadPl2(write(QStringLiteral("gut.pl2"), Inhalt())));
    EXPECT_FALSE(LoadPl2(neu));
    EXPECT_TRUE(JournalMessages().contains(QStringLiteral("LoadPl2: Version zu gross: \"2.29\"")));
    EXPECT_TRUE(Datenpool.GeladeneDatei.isEmpty());
    EXPECT_EQ(Datenpool.Hauptcontainer->Count(), 41) << "the empty pool";

    // Outside the layer folder: a message and false, the program goes on.
    QTemporaryDir other;
    const QString fremd = other.path() + QStringLiteral("/fremd.pl2");
    // The copy has the version that is too new as well. A single message about the folder shows
    // that the location is checked first and the version is not reached.
    QFile(neu).copy(fremd);
    JournalMessages().clear();
    EXPECT_FALSE(LoadPl2(fremd));
    ASSERT_EQ(JournalMessages().size(), 1);
    EXPECT_TRUE(JournalMessages()[0].startsWith(QStringLiteral("falsches Basisverzeichnis!\rDie Datei muss unterhalb von \"")));
    EXPECT_TRUE(JournalMessages()[0].endsWith(QStringLiteral("\rAktuell: ") + fremd));

    // No general file.
    QFile::remove(layer + QStringLiteral("/allgemein.pl2"));
    JournalMessages().clear();
    EXPECT_FALSE(LoadPl2(write(QStringLiteral("ohne.pl2"), Inhalt())));
    ASSERT_EQ(JournalMessages().size(), 1);
    EXPECT_EQ(JournalMessages()[0], layer + QStringLiteral("/allgemein.pl2 kann nicht geladen werden"));

    // No pool file at all.
    Inhalt general;
    general.geteilt = true;
    // The general file is put back, so the next failure can only come from the main file.
    write(QStringLiteral("allgemein.pl2"), general);
    JournalMessages().clear();
    // A string of the file format: four bytes of length, lowest first, then the five letters. The
    // size 9 has to be given, because the literal contains zero bytes at which the length would
    // otherwise end.
    EXPECT_FALSE(LoadPl2(write(QStringLiteral("text.pl2"), QByteArray("\x05\0\0\0Hallo", 9))));
    EXPECT_EQ(JournalMessages().value(0), QStringLiteral("LoadPl2: Hauptdatei KEIN PL2 Format! vs=\"Hallo\""));
    EXPECT_FALSE(LoadPl2(layer + QStringLiteral("/fehlt.pl2")));
}

// Walks through shortened and altered copies of one file. The aim is not that each of them fails,
// but that the pool is complete or empty afterwards and never missing.
TEST_F(Loader, TruncatedAndDamagedFilesNeverHalfLoad)
{
    Inhalt in;
    in.artikel = [] {
        auto* g = new TVubGroup;
        auto* l = new TVubLeistung;
        l->Name = QStringLiteral("Latte");
        g->Add(l);
        return g;
    };
    const QByteArray bytes = Pl2(in);
    for (qsizetype cut = 0; cut < bytes.size(); cut += 7) {
        // The force argument is needed because the name stays the same, and a load that succeeded
        // would otherwise make the next one do nothing. A cut may still load, so only the failed
        // ones are checked for the empty pool.
        const bool ok = LoadPl2(write(QStringLiteral("kaputt.pl2"), bytes.left(cut)), QString(), {}, true);
        if (!ok) {
            EXPECT_EQ(Datenpool.Hauptcontainer->Count(), 41) << cut;
        }
    }
    for (qsizetype at = 0; at < bytes.size(); at += 5) {
        QByteArray damaged = bytes;
        // The exclusive or with a non-zero value changes the byte whatever it held. Every fifth
        // byte is hit, one per copy, so lengths, class numbers and plain values all have their
        // turn.
        damaged[at] = char(damaged[at] ^ 0x5A);
        (void)LoadPl2(write(QStringLiteral("kaputt.pl2"), damaged), QString(), {}, true);
        // An altered value can still give a readable file, so the result of the load is left open
        // and only the existence of the main containers is required.
        ASSERT_TRUE(Datenpool.Hauptcontainer) << at;
    }
    // After all the failures the intact file must load again, which shows that nothing was left
    // behind. The index has one article although the file stores two Leistung objects, one among
    // the articles and one in the pool.
    EXPECT_TRUE(LoadPl2(write(QStringLiteral("kaputt.pl2"), bytes), QString(), {}, true));
    EXPECT_EQ(Datenpool.ArtikelIndex.size(), 1);
}

} // namespace
