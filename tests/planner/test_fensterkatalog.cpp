// The catalogue file beside the program: the shipped sample against its
// source, the two lookup lists, the wait window, and the files that do not
// load.
#include "PlanerTestSupport.h"

#include "datagen/OrviaKatalogQuelle.h"
#include "foundation/SysUtils.h"

#include <QFile>
#include <fstream>

namespace {

using planertest::Artikel;
using planertest::Gruppe;

// Checks the loading of the window catalogue through global state. A test usually builds a small
// object tree, writes it to the catalogue path, calls LadeFensterdaten and then reads the globals
// the load fills: the tree, the long texts, two rule sets and two flat lists over the tree. The
// file holds up to four objects, assigned by position, so their order is part of the format. The
// failing cases damage or omit the file and check that nothing counts as loaded afterwards.
// Callbacks on the wait window record what the user would see during a load.
class Fensterkatalog_ : public planertest::PlanerFixture {};

// Serialises the four loaded globals in file order, so the result can be compared byte for byte
// with a catalogue file. Another order would give different bytes even if the contents were equal.
QByteArray bytesDerGlobalen()
{
    return cadtest::Written([](TQivWriteReader& w) {
        // The cast gives all elements of the braced list one pointer type, without which the loop
        // could not deduce the list.
        for (TQivPersistent* objekt : {static_cast<TQivPersistent*>(Fensterdaten.get()), Langtexte.get(),
                                       Zuordnungsregeln.get(), Ausschlussregeln.get()})
            w.WriteObject(objekt);
    });
}

// Compares three forms of the same data: the bytes built from the JSON source, the shipped file,
// and the globals written out again after loading. A change to the source without a regenerated
// file fails at the first comparison, a field lost in reading or writing at the second.
TEST_F(Fensterkatalog_, TheShippedFileLoadsAndEqualsItsSource)
{
    std::ifstream in(HUBRIN_ORVIA_SOURCE);
    TOrviaKatalogQuelle quelle;
    // The builder returns an error text, and an empty one means success; the assertion prints the
    // text if the source is rejected.
    ASSERT_EQ(BaueOrviaKatalog(nlohmann::ordered_json::parse(in), quelle), QString());
    const QByteArray ausQuelle = OrviaKatalogBytes(quelle);
    // The catalogue is looked up beside the program, so the override has to be set before
    // OrviaKatalogPfad and the load.
    SetProgramFilePathOverride(QStringLiteral(HUBRIN_PROGRAM_DIR "/Hubrin"));
    EXPECT_EQ(testsupport::ReadFileBytes(OrviaKatalogPfad()), ausQuelle);
    LadeFensterdaten();
    EXPECT_TRUE(boxes.messages.isEmpty()) << qPrintable(boxes.messages.join(u'\n'));
    ASSERT_TRUE(Langtexte && Zuordnungsregeln && Ausschlussregeln);
    EXPECT_EQ(bytesDerGlobalen(), ausQuelle);

    // What the assistant relies on: both families, wood and plastic,
    // electric windows, every window priced with technical data; the
    // accessory branch with its flashings; an SMQ and a CLQ article and a
    // hidden BDQ one; long texts and rules.
    QSet<QString> familien, oberflaechen;
    bool elektrisch = false;
    for (TOrviaFenster* f : Fensterkatalog) {
        familien << f->Familie;
        // Only the first word of the surface counts, so different finishes of wood collapse into
        // one entry and the set can be compared with exactly two names.
        oberflaechen << f->Oberflaeche.section(u' ', 0, 0);
        elektrisch |= f->Elektrisch;
        ASSERT_NE(f->ErsteKalk(), nullptr) << qPrintable(f->Name);
        EXPECT_GT(f->ErsteKalk()->Preis, 0) << qPrintable(f->Name);
        ASSERT_NE(f->TechDaten, nullptr) << qPrintable(f->Name);
        EXPECT_GT(f->TechDaten->Werte[11], 0) << qPrintable(f->Name);
        EXPECT_FALSE(f->Produktgruppe.isEmpty());
        QStringList text;
        f->GetLangtext(text);
        EXPECT_GT(text.size(), 3) << qPrintable(f->Name);
    }
    EXPECT_EQ(familien, (QSet<QString>{QStringLiteral("Schwingfenster"), QStringLiteral("Klapp-Schwing-Fenster")}));
    EXPECT_EQ(oberflaechen, (QSet<QString>{QStringLiteral("Holz"), QStringLiteral("Kunststoff")}));
    EXPECT_TRUE(elektrisch);
    // A fixed zero-based path: first child of the root, its third child, then that one's first.
    // Reordering groups in the source moves the branch and breaks this line.
    TBase* zweig = Fensterdaten->Eintrag(0)->Eintrag(2)->Eintrag(0);
    ASSERT_NE(zweig, nullptr);
    EXPECT_EQ(zweig->Eintrag(0)->Name, QStringLiteral("Eindeckrahmen"));
    QSet<QString> typen;
    bool bdqVerborgen = false;
    for (TOrviaPosition* a : Artikelkatalog) {
        typen << a->Typcode;
        const QString nummer = a->ErsteArtikelnummer();
        // The second to last character of the article number marks the hidden article. The prefix
        // test runs first, so at() is reached only with three characters or more.
        bdqVerborgen |= nummer.startsWith(QLatin1String("BDQ")) && nummer.at(nummer.size() - 2) == u'1';
    }
    for (const char* typ : {"SMQ", "CLQ", "JDZ", "JBZ", "JKW", "QIU", "QFA"})
        EXPECT_TRUE(typen.contains(QLatin1String(typ))) << typ;
    EXPECT_TRUE(bdqVerborgen);
    EXPECT_GT(Langtexte->Count(), 10);
    EXPECT_GT(Zuordnungsregeln->Count(), 10);
    EXPECT_GT(Ausschlussregeln->Count(), 0);
}

// An empty catalogue is still a loaded one: success depends on the objects read, not on whether
// the lists have entries.
TEST_F(Fensterkatalog_, ARootWithoutChildrenGivesTwoEmptyLists)
{
    schreibeKatalog({Gruppe(QStringLiteral("leer")), Gruppe(QStringLiteral("t")), Gruppe(QStringLiteral("z")),
                     Gruppe(QStringLiteral("a"))});
    LadeFensterdaten();
    ASSERT_TRUE(FensterdatenGeladen());
    EXPECT_TRUE(Fensterkatalog.empty());
    EXPECT_TRUE(Artikelkatalog.empty());
    EXPECT_NE(Ausschlussregeln, nullptr);
}

// The window list takes windows at any depth, parents before children and siblings in order, with
// or without a product group. The article list takes windows and other positions alike, but only
// with a product group, and sorts them by type code.
TEST_F(Fensterkatalog_, TheListsHoldWindowsInTreeOrderAndArticlesWithAProductGroupByTypeCode)
{
    auto* ohneGruppe = Artikel<TOrviaFenster>(QStringLiteral("QAA"), QStringLiteral("M04"), QStringLiteral("1"), QString());
    auto* qhl = Artikel<TOrviaFenster>(QStringLiteral("QHL"), QStringLiteral("M04"), QStringLiteral("2"));
    auto* qgu = Artikel<TOrviaFenster>(QStringLiteral("QGU"), QStringLiteral("M04"), QStringLiteral("3"));
    auto* qglA = Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M04"), QStringLiteral("4"));
    auto* qglB = Artikel<TOrviaPosition>(QStringLiteral("QGL"), QStringLiteral("M06"), QStringLiteral("5"), QStringLiteral("Zubehör"));
    // This position has both a product group and a child, so it must appear in the article list
    // itself and its child must be found below it.
    auto* unterGruppe = Artikel<TOrviaPosition>(QStringLiteral("ZZZ"), QString(), QString(), QStringLiteral("Gruppe"));
    unterGruppe->Add(qglB);
    // Number 5 sits inside the ZZZ position, which comes before number 4, so the tree order of the
    // two QGL articles is 5, 4. An unstable sort could swap them.
    schreibeKatalog({Gruppe(QStringLiteral("Wurzel"), {Gruppe(QStringLiteral("A"), {ohneGruppe, qhl}), qgu, unterGruppe, qglA}),
                     Gruppe(QStringLiteral("t"))});
    LadeFensterdaten();
    QStringList fenster;
    for (TOrviaFenster* f : Fensterkatalog)
        fenster << f->ErsteArtikelnummer();
    EXPECT_EQ(fenster, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    QStringList artikel;
    for (TOrviaPosition* a : Artikelkatalog)
        artikel << a->Typcode + u':' + a->ErsteArtikelnummer();
    // QGL before QGU before QHL, equal codes in tree order; the window
    // without product group is missing.
    EXPECT_EQ(artikel, (QStringList{QStringLiteral("QGL:5"), QStringLiteral("QGL:4"), QStringLiteral("QGU:3"),
                                    QStringLiteral("QHL:2"), QStringLiteral("ZZZ:")}));
    // Indices refer to the sorted list: 0 and 1 are QGL, 2 is QGU, 3 is QHL. The two QGL entries
    // differ in size and number yet compare as 0, so only the code decides.
    EXPECT_EQ(VergleicheTypcode(Artikelkatalog[0], Artikelkatalog[2]), -1);
    EXPECT_EQ(VergleicheTypcode(Artikelkatalog[3], Artikelkatalog[2]), 1);
    EXPECT_EQ(VergleicheTypcode(Artikelkatalog[0], Artikelkatalog[1]), 0);
    // Only the first object was there: the others stay empty.
    EXPECT_EQ(Zuordnungsregeln, nullptr);
    EXPECT_EQ(Ausschlussregeln, nullptr);
}

TEST_F(Fensterkatalog_, AMissingFourthObjectLeavesOnlyTheExclusionRulesEmpty)
{
    auto* regeln = Gruppe(QStringLiteral("Regeln"));
    // One child makes the count 1, which proves that the third object, not the second, became
    // Zuordnungsregeln.
    regeln->Add(new TOrviaMatch);
    schreibeKatalog({Gruppe(QStringLiteral("Wurzel"), {Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M04"), QStringLiteral("1"))}),
                     Gruppe(QStringLiteral("Texte")), regeln});
    LadeFensterdaten();
    EXPECT_EQ(Fensterkatalog.size(), 1u);
    ASSERT_NE(Zuordnungsregeln, nullptr);
    EXPECT_EQ(Zuordnungsregeln->Count(), 1);
    EXPECT_NE(Langtexte, nullptr);
    EXPECT_EQ(Ausschlussregeln, nullptr);
}

TEST_F(Fensterkatalog_, ASecondStartReadsNoFile)
{
    schreibeKatalog({Gruppe(QStringLiteral("Wurzel"), {Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M04"), QStringLiteral("1"))})});
    LadeFensterdatenEinmal();
    TBase* erste = Fensterdaten.get();
    // With the file gone a second read would raise the load error, so the next call passes only if
    // it keeps the data in memory.
    ASSERT_TRUE(QFile::remove(katalogDatei()));
    LadeFensterdatenEinmal();
    // The same pointer shows that the tree was not rebuilt; pointers held into it stay usable.
    EXPECT_EQ(Fensterdaten.get(), erste);
    EXPECT_EQ(Fensterkatalog.size(), 1u);
}

TEST_F(Fensterkatalog_, TheFileIsFoundWhateverTheCaseOfItsName)
{
    schreibeKatalog({Gruppe(QStringLiteral("Wurzel"))}, QStringLiteral("ORVIA_Planer.PLN"));
    // The path comes back in the spelling found on disk.
    EXPECT_EQ(OrviaKatalogPfad(), tmp.file(QStringLiteral("ORVIA_Planer.PLN")));
    LadeFensterdaten();
    EXPECT_TRUE(FensterdatenGeladen());
}

TEST_F(Fensterkatalog_, AMissingFileRaisesTheLoadErrorAndClosesTheWaitWindow)
{
    QStringList fenster;
    // Both callbacks write into one list, so the later comparison checks order and number of calls
    // as well as the text.
    OrviaWartefenster.OeffnenMitZaehler = [&](const QString& t) { fenster << QStringLiteral("auf:") + t; };
    OrviaWartefenster.Schliessen = [&] { fenster << QStringLiteral("zu"); };
    try {
        LadeFensterdaten();
        FAIL() << "no error";
    } catch (const Exception& fehler) {
        // For a missing file the message is exactly this sentence; the version failure further
        // down appends its reason to it.
        EXPECT_EQ(fehler.Message(), QStringLiteral("Orvia Fensterdaten können nicht geladen werden!"));
    }
    EXPECT_FALSE(FensterdatenGeladen());
    EXPECT_EQ(fenster, (QStringList{QStringLiteral("auf:Fensterdaten werden geladen ..."), QStringLiteral("zu")}));
    // The next start tries again.
    schreibeKatalog({Gruppe(QStringLiteral("Wurzel"))});
    // A failed load must not count as the one permitted load, otherwise the catalogue would stay
    // empty until the program is restarted.
    LadeFensterdatenEinmal();
    EXPECT_TRUE(FensterdatenGeladen());
}

TEST_F(Fensterkatalog_, ACatalogueOfANewerProgramFailsTheLoadAndTheProgramGoesOn)
{
    auto* wurzel = Gruppe(QStringLiteral("Wurzel"));
    QByteArray bytes = cadtest::Written([&](TQivWriteReader& w) { w.WriteObject(wurzel); });
    delete wurzel;
    // The TBase level's version byte: class number, format byte, count 2, 0, 7.
    ASSERT_EQ(bytes.at(10), 7);
    // One above the version just written, so the reader meets data newer than it knows. The
    // assertion before it stops the test if the layout shifts and index 10 is another byte.
    bytes[10] = 8;
    testsupport::WriteFileBytes(katalogDatei(), bytes);
    try {
        LadeFensterdaten();
        FAIL() << "no error";
    } catch (const Exception& fehler) {
        EXPECT_TRUE(fehler.Message().startsWith(QStringLiteral("Orvia Fensterdaten können nicht geladen werden!")));
        EXPECT_TRUE(fehler.Message().contains(QStringLiteral("Bitte aktuelle Programmversion installieren!")));
    }
    EXPECT_FALSE(FensterdatenGeladen());
    // The reason reaches the user in one message box, in addition to the exception.
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages.first().contains(QStringLiteral("Bitte aktuelle Programmversion installieren!")));
}

TEST_F(Fensterkatalog_, AFirstObjectThatIsNoCatalogueFailsTheLoad)
{
    schreibeKatalog({new TOrviaMatch});
    EXPECT_THROW(LadeFensterdaten(), Exception);
    EXPECT_FALSE(FensterdatenGeladen());
    // A truncated file fails the same way.
    auto* wurzel = Gruppe(QStringLiteral("Wurzel"), {Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M04"), QStringLiteral("1"))});
    const QByteArray bytes = cadtest::Written([&](TQivWriteReader& w) { w.WriteObject(wurzel); });
    delete wurzel;
    // Half the bytes end in the middle of the tree, after a valid beginning, so the failure arises
    // while objects are already being read.
    testsupport::WriteFileBytes(katalogDatei(), bytes.left(bytes.size() / 2));
    EXPECT_THROW(LadeFensterdaten(), Exception);
    EXPECT_FALSE(FensterdatenGeladen());
    EXPECT_TRUE(Fensterkatalog.empty());
}

// Expects three reports for 2500 articles: after 1000, after 2000, and a closing 100.
TEST_F(Fensterkatalog_, EveryThousandthArticleReportsTheProgressToTheWaitWindow)
{
    auto* wurzel = Gruppe(QStringLiteral("Wurzel"));
    for (int i = 0; i < 2500; ++i)
        wurzel->Add(Artikel<TOrviaPosition>(QStringLiteral("SRL"), QStringLiteral("M04"), QString::number(i)));
    schreibeKatalog({wurzel});
    QList<int> fortschritt;
    QStringList texte;
    OrviaWartefenster.Fortschritt = [&](int p) { fortschritt << p; };
    OrviaWartefenster.Text = [&](const QString& t) { texte << t; };
    // The counter is global. Counting on from 600, for example, would reach a full thousand after
    // 400, 1400 and 2400 articles and give four reports instead of three.
    OrviaGeleseneArtikel = 0;
    LadeFensterdaten();
    ASSERT_EQ(fortschritt.size(), 3);
    // 1000 of 2500 articles is 40 percent; the open range leaves room for a progress value that is
    // not computed from the article count.
    EXPECT_GT(fortschritt[0], 30);
    EXPECT_LT(fortschritt[0], 50);
    EXPECT_GT(fortschritt[1], fortschritt[0]);
    EXPECT_EQ(fortschritt[2], 100);
    EXPECT_EQ(texte, QStringList{QStringLiteral("Fensterdaten werden geladen (Regeldatenbank) ...")});
    EXPECT_EQ(Artikelkatalog.size(), 2500u);
    // The hook must be cleared after the load, or articles read later for other purposes would
    // still report to the wait window.
    EXPECT_EQ(OrviaLadefortschrittHook, nullptr);
}

} // namespace
