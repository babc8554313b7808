// The planner's catalogue records: new entries, every class version of the
// streams, long texts with the wrapped name, the position of the bill of
// quantities made from an article, and the picture path.
#include "PlanerTestSupport.h"

#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"

#include <QRegularExpression>

namespace {

using cadtest::Double;
using cadtest::Header;
using cadtest::Int32;
using cadtest::LoadFrom;
using cadtest::Saved;
using planertest::BaseFelder;
using planertest::Byte;
using planertest::Str;

class Planerdatensatz : public planertest::PlanerFixture {};

TEST_F(Planerdatensatz, ANewEntryHasAnUpperCaseIdOf35CharactersAndTheNewCalculationValues)
{
    const TBase a(2);
    const TBase b(2);
    // The groups of 8, 4, 4 and 16 hexadecimal digits make 32 characters, and three hyphens bring
    // the length to 35, one short of the usual GUID text, whose last 16 digits are split by a
    // fourth hyphen.
    EXPECT_EQ(a.ID.size(), 35);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{16}$"))
                    .match(a.ID)
                    .hasMatch())
        << qPrintable(a.ID);
    // Both entries are made with the same argument directly after one another, so the identifier
    // cannot be derived from the kind.
    EXPECT_NE(a.ID, b.ID);
    // A new entry counts as changed from the start. Loading and writing leave the mark cleared, as
    // the stream tests below expect.
    EXPECT_TRUE(a.Geaendert);
    EXPECT_EQ(a.Art, 2);
    EXPECT_EQ(a.Kalkulationswerte, (std::array<double, 10>{20, 20, 20, 6, 10, 10, 10, 0, 0, 1}));
}

TEST_F(Planerdatensatz, OlderVersionsGetTheOldCalculationValuesAndVersionFiveReadsThem)
{
    struct Fall {
        int version;
        std::array<double, 10> werte;
        double baustelle;
    };
    // Two fields have different starting versions. The site time is stored from version 4 on, so
    // version 3 yields 0 and version 4 yields 12. The ten calculation values are stored from
    // version 5 on; before that the reader fills in the old set, which differs from the set a new
    // entry gets.
    const Fall faelle[] = {
        {3, {22.5, 21.87, 23.65, 6.85, 8, 8, 8, 0, 0, 1}, 0},
        {4, {22.5, 21.87, 23.65, 6.85, 8, 8, 8, 0, 0, 1}, 12},
        {5, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 12},
        {7, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 12},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.version);
        // The header carries one version byte for each class level, the ancestor's 0 first and the
        // version of TBase after it. BaseFelder must be given the same version, or the fields
        // would not match what the reader expects.
        const QByteArray bytes = Header({0, quint8(f.version)}) + BaseFelder(f.version, QStringLiteral("X"));
        TBase e;
        // The result must equal the full stream length. A field read in the wrong version would
        // leave bytes over or run past the end, even where the values checked below happened to be
        // right.
        EXPECT_EQ(LoadFrom(e, bytes), bytes.size());
        EXPECT_EQ(e.Kalkulationswerte, f.werte);
        EXPECT_EQ(e.Baustellenzeit, f.baustelle);
        EXPECT_EQ(e.Name, QStringLiteral("X"));
        EXPECT_EQ(e.Wert, 1.5);
        EXPECT_EQ(e.Artikelnummer, QStringLiteral("A-1"));
        EXPECT_EQ(e.Zuordnungsmerker, 7);
        // Filling in values that an old stream lacks does not count as a change, so reading an old
        // file alone does not mark its entries.
        EXPECT_FALSE(e.Geaendert);
    }
}

TEST_F(Planerdatensatz, VersionsZeroAndOneStoreNeitherValueNorAssignment)
{
    for (int version : {0, 1}) {
        const QByteArray bytes = Header({0, quint8(version)}) + BaseFelder(version, QStringLiteral("X"));
        TBase e;
        EXPECT_EQ(LoadFrom(e, bytes), bytes.size()) << version;
        // Only version 0 lacks the value and reads as 0; version 1 already delivers 1.5. The
        // assignment, its mark and the calculation lines stay empty for both versions.
        EXPECT_EQ(e.Wert, version == 0 ? 0 : 1.5);
        EXPECT_EQ(e.Zuordnung, (std::array<quint8, 5>{}));
        EXPECT_EQ(e.Zuordnungsmerker, 0);
        EXPECT_EQ(e.Kalkulation->Count(), 0);
        EXPECT_EQ(e.Langtext, QStringList{QStringLiteral("eigene Zeile")});
    }
}

TEST_F(Planerdatensatz, AssignmentTextsOfVersionThreeTurnIntoKindAndValue)
{
    struct Fall {
        const char* text;
        quint8 art, wert;
    };
    // The text must match exactly. "Ortgang" gives kind 2 and value 8, while the same word with a
    // trailing blank or a small first letter gives 0 and 0. An unknown or empty text is no error,
    // and the left and right forms of "First-Seitenanschluß" share one pair.
    const Fall faelle[] = {
        {"Traufe steigend", 2, 5},         {"First-Seitenanschluß rechts", 3, 10},
        {"First-Seitenanschluß links", 3, 10}, {"Ortgang", 2, 8},
        {"Ortgang ", 0, 0},                {"ortgang", 0, 0},
        {" - keine Zuordnung -", 0, 0},    {"", 0, 0},
        {"Dachflächen als Kleinflächen", 1, 2}, {"Wandanschluß schräg", 2, 1},
        {"Trauf-Seitenanschluß rechts", 3, 35},
    };
    for (const Fall& f : faelle) {
        const QString text = QString::fromUtf8(f.text);
        SCOPED_TRACE(qPrintable(text));
        const QByteArray bytes = Header({0, 3}) + BaseFelder(3, QStringLiteral("X"), text);
        TBase e;
        EXPECT_EQ(LoadFrom(e, bytes), bytes.size());
        // The kind lands in the first byte and the value in the last, with the three between them
        // at 0. "Traufe steigend" thus becomes 2, 0, 0, 0, 5, the same five bytes that version 6
        // stores directly.
        EXPECT_EQ(e.Zuordnung, (std::array<quint8, 5>{f.art, 0, 0, 0, f.wert}));
    }
}

TEST_F(Planerdatensatz, VersionSixReadsTheFiveAssignmentBytes)
{
    const QByteArray bytes = Header({0, 6}) + BaseFelder(6, QStringLiteral("X"));
    TBase e;
    EXPECT_EQ(LoadFrom(e, bytes), bytes.size());
    EXPECT_EQ(e.Zuordnung, (std::array<quint8, 5>{2, 0, 0, 0, 5}));
}

TEST_F(Planerdatensatz, ANewerVersionIsAReadErrorThatNamesTheProgramUpdate)
{
    // The body is a valid version 7 one and only the version byte says 8, so the refusal has to
    // come from the version check and not from broken data.
    const QByteArray bytes = Header({0, 8}) + BaseFelder(7, QStringLiteral("X"));
    TBase e;
    try {
        LoadFrom(e, bytes);
        FAIL() << "no error";
    } catch (const EReadError& fehler) {
        EXPECT_EQ(fehler.Message(), QStringLiteral("Bitte aktuelle Programmversion installieren!"));
    }
}

TEST_F(Planerdatensatz, OldCalculationLinesReadWithoutMarkAndText)
{
    // These are the fields that both line versions share. Preisbasis is the first integer (10) and
    // Verschnitt the last (5); the mark and the text follow only in the newer stream.
    const QByteArray kopf = Str(QStringLiteral("K-1")) + Str(QStringLiteral("Zeile")) + Int32(10)
                            + Str(QStringLiteral("m")) + Double(2.5) + Double(3) + Int32(5);
    TKalk v0;
    // The reader has to stop right behind Verschnitt. Looking for a mark or text in version 0
    // would run past the end of the stream.
    EXPECT_EQ(LoadFrom(v0, Header({0, 0}) + kopf), Header({0, 0}).size() + kopf.size());
    EXPECT_FALSE(v0.Merker);
    EXPECT_TRUE(v0.Text.isEmpty());
    EXPECT_EQ(v0.Preisbasis, 10);
    EXPECT_EQ(v0.Verschnitt, 5);
    TKalk v2;
    const QByteArray neu = Header({0, 2}) + kopf + Byte(1) + Str(QStringLiteral("Hinweis"));
    EXPECT_EQ(LoadFrom(v2, neu), neu.size());
    EXPECT_TRUE(v2.Merker);
    EXPECT_EQ(v2.Text, QStringLiteral("Hinweis"));
    // Saving gives back the version 2 bytes, which shows that version 2 is the one written and
    // also covers the unit and the two doubles, which are not compared one by one.
    EXPECT_EQ(Saved(v2), neu);
}

// An article stream of the given class version over a version-7 base part.
QByteArray artikelStream(int version, bool mitTechnik)
{
    // The three version bytes stand for the ancestor, TBase and the article class. Only the last
    // one varies here, so the base part keeps the same layout for each article version.
    QByteArray b = Header({0, 7, quint8(version)}) + BaseFelder(7, QStringLiteral("Artikel"));
    TOrviaText verweise;
    // A default TOrviaText stands where the article keeps its text references, before the three
    // strings. The second of these strings is the type code that the tests look for.
    b += planertest::Geschrieben(verweise);
    b += Str(QStringLiteral("Rollladen")) + Str(QStringLiteral("SRL")) + Str(QStringLiteral("M04"));
    if (version >= 1) {
        // From version 1 on a flag byte says whether technical data follows. It is written even
        // when there is none, because the reader needs it to know where the next field begins.
        b += Byte(mitTechnik ? 1 : 0);
        if (mitTechnik) {
            TOrviaTechData technik;
            technik.Werte[11] = 0.44;
            technik.SetModified(false);
            b += planertest::Geschrieben(technik);
        }
    }
    // The twenty attributes are numbered from 1, so that a shift by one place in the reader shows
    // up as a wrong text.
    if (version >= 2)
        for (int i = 1; i <= 20; ++i)
            b += Str(QStringLiteral("m%1").arg(i));
    return b;
}

TEST_F(Planerdatensatz, ArticleVersionsGateTheTechnicalDataAndTheAttributes)
{
    {
        TOrviaPosition v0;
        const QByteArray bytes = artikelStream(0, false);
        EXPECT_EQ(LoadFrom(v0, bytes), bytes.size());
        EXPECT_EQ(v0.Typcode, QStringLiteral("SRL"));
        EXPECT_EQ(v0.TechDaten, nullptr);
    }
    {
        TOrviaPosition v1;
        const QByteArray bytes = artikelStream(1, true);
        EXPECT_EQ(LoadFrom(v1, bytes), bytes.size());
        ASSERT_NE(v1.TechDaten, nullptr);
        EXPECT_EQ(v1.TechDaten->Werte[11], 0.44);
        // Version 1 ends behind the technical data. Asking for an attribute then gives an empty
        // text and not an error.
        EXPECT_TRUE(v1.Merkmal(2).isEmpty());
    }
    {
        TOrviaPosition v2;
        const QByteArray bytes = artikelStream(2, false);
        EXPECT_EQ(LoadFrom(v2, bytes), bytes.size());
        // The flag byte is 0 here, so no object is made, and the attributes behind it must still
        // be read from the right position.
        EXPECT_EQ(v2.TechDaten, nullptr);
        EXPECT_EQ(v2.Merkmal(1), QStringLiteral("m1"));
        EXPECT_EQ(v2.Merkmal(20), QStringLiteral("m20"));
        // Merkmal counts from 1 to 20. A number beyond the range gives an empty text.
        EXPECT_TRUE(v2.Merkmal(21).isEmpty());
    }
}

TEST_F(Planerdatensatz, AWindowWithEveryFieldReadsBackToTheSameBytes)
{
    // The fields get values that differ from their defaults as far as possible, since a field left
    // out of both writing and reading would otherwise go unnoticed. The raw pointers made below
    // are handed to the lists; the test itself does not delete them.
    TOrviaFenster f(2);
    f.Name = QStringLiteral("Schwingfenster Holz");
    f.Grafik = QStringLiteral("/ZA_ROVE/Bilder/qgl.png");
    f.Zusatztext = QStringLiteral("z");
    f.Wert = 4.25;
    f.Artikelnummer = QStringLiteral("eigene");
    f.Langtext = {QStringLiteral("a"), QStringLiteral("b")};
    f.Zuordnung = {1, 0, 0, 0, 3};
    f.Zuordnungsmerker = 9;
    f.Baustellenzeit = 90;
    f.Werkstattzeit = 5;
    f.Kalkulationswerte = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto* k = new TKalk;
    k->Artikelnummer = QStringLiteral("QGL M04 0312");
    k->Merker = true;
    k->Text = QStringLiteral("t");
    f.Kalkulation->Add(k);
    f.Add(new TBase(0));
    auto* verweis = new TOrviaText;
    verweis->Nummer = 110;
    f.Textverweise->Add(verweis);
    f.Produktgruppe = QStringLiteral("Dachwohnfenster");
    f.Typcode = QStringLiteral("QGL");
    f.Groesse = QStringLiteral("M04");
    f.GetTechDaten().Werte = {1.3, 0.52, 35, 0.71, 4, 5, 3, 7, 8, 20, 90, 0.44, 15, 90, 0.04, 10, 20};
    f.GetTechDaten().SetModified(false); // as read from a file
    f.Merkmale[1] = QStringLiteral("0");
    f.Familie = QStringLiteral("Schwingfenster");
    f.Typname = QStringLiteral("QGL Holz");
    f.Elektrisch = true;
    f.Oberflaeche = QStringLiteral("Holz");
    f.Aussenabdeckung = QStringLiteral("Alu");
    f.Verglasung = QStringLiteral("2-fach");
    const QByteArray bytes = planertest::Geschrieben(f);
    // The constructor had set the change mark, and writing the entry takes it away.
    EXPECT_FALSE(f.Geaendert);

    std::unique_ptr<TQivPersistent> gelesen = planertest::Gelesen(bytes);
    // Only the bytes are passed to the reader, so the class has to come from the stream itself.
    // The cast checks that a window was made and not a plain article.
    auto* g = dynamic_cast<TOrviaFenster*>(gelesen.get());
    ASSERT_NE(g, nullptr);
    // The stored identifier replaces the one that a newly made object would have.
    EXPECT_EQ(g->ID, f.ID);
    EXPECT_EQ(g->Count(), 1);
    // The number comes from the first calculation line. The entry's own Artikelnummer is "eigene"
    // and is not used when a line exists.
    EXPECT_EQ(g->ErsteArtikelnummer(), QStringLiteral("QGL M04 0312"));
    EXPECT_EQ(g->GetTechDaten().Werte, f.GetTechDaten().Werte);
    EXPECT_TRUE(g->Elektrisch);
    EXPECT_EQ(g->Verglasung, QStringLiteral("2-fach"));
    EXPECT_EQ(g->Textverweise->Count(), 1);
    // Writing the copy again and comparing the bytes also covers the fields without a check of
    // their own, such as Familie, Oberflaeche and Merkmale.
    EXPECT_EQ(planertest::Geschrieben(*g), bytes);
}

TEST_F(Planerdatensatz, OldPositionClassesStayReadable)
{
    TBiberPosition b;
    b.ID = QStringLiteral("alt");
    b.Wert1 = 3;
    b.Zahl2 = 0.5;
    b.Text4 = QStringLiteral("vier");
    const QByteArray bytes = planertest::Geschrieben(b);
    std::unique_ptr<TQivPersistent> gelesen = planertest::Gelesen(bytes);
    auto* g = dynamic_cast<TBiberPosition*>(gelesen.get());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Wert1, 3);
    EXPECT_EQ(g->Zahl2, 0.5);
    EXPECT_EQ(g->Text4, QStringLiteral("vier"));
}

TEST_F(Planerdatensatz, TheNameWrapsOnceAtTheLastBreakAmongTheFirstFortyCharacters)
{
    const QString vierzig(40, u'x');
    // Exactly 40 characters still fit on one line; wrapping starts with the 41st.
    EXPECT_EQ(UmbrochenerName(vierzig), QStringList{vierzig});
    // 50 characters, the last comma before character 40 at character 33.
    const QString mitKomma = QString(32, u'a') + u',' + QString(17, u'b');
    ASSERT_EQ(mitKomma.size(), 50);
    // A comma stays at the end of the first line, so the 50 characters split into 33 and 17 with
    // none lost.
    EXPECT_EQ(UmbrochenerName(mitKomma), (QStringList{QString(32, u'a') + u',', QString(17, u'b')}));
    const QString ohne(45, u'y');
    // Without a break character the first line is empty and the whole text goes into the second,
    // so callers still get two entries and must cope with an empty first one.
    EXPECT_EQ(UmbrochenerName(ohne), (QStringList{QString(), ohne}));
    // A blank is dropped; the rest is not wrapped again.
    const QString blank = QString(20, u'a') + u' ' + QString(50, u'c');
    EXPECT_EQ(UmbrochenerName(blank), (QStringList{QString(20, u'a'), QString(50, u'c')}));
    // The last break character wins: a hyphen at 39 after a blank at 10.
    const QString bindestrich = QString(10, u'a') + u' ' + QString(27, u'b') + u'-' + QString(10, u'c');
    // The first line is 10 + 1 + 27 + 1 = 39 characters long. The hyphen stays, like the comma,
    // and the blank that was passed over stays inside the line.
    EXPECT_EQ(UmbrochenerName(bindestrich).first(), QString(10, u'a') + u' ' + QString(27, u'b') + u'-');
}

TEST_F(Planerdatensatz, TheLongTextJoinsOwnLinesAndTableTextsUnderNameAndArticleNumber)
{
    auto tabelle = std::make_unique<TQivPersistent>();
    for (qint32 nummer : {100, 110, 190}) {
        auto* eintrag = new TOrviaTextlist;
        eintrag->Nummer = nummer;
        eintrag->Zeilen = {QStringLiteral("Text %1").arg(nummer)};
        tabelle->Add(eintrag);
    }
    TOrviaPosition a(2);
    a.Name = QStringLiteral("Rollladen");
    // The own long text consists of empty lines only. They are left out of the result, as the
    // first comparison shows.
    a.Langtext = {QString(), QString()};
    // The references are out of order on purpose, and 150 has no entry in the table. The result
    // follows the order of the references (190 before 100), skips 150, and leaves out 110, to
    // which nothing refers.
    for (qint32 nummer : {190, 150, 100}) {
        auto* verweis = new TOrviaText;
        verweis->Nummer = nummer;
        a.Textverweise->Add(verweis);
    }
    QStringList zeilen;
    a.GetLangtext(zeilen);
    EXPECT_EQ(zeilen, QStringList{QStringLiteral("Rollladen")}) << "no table: no table texts";

    Langtexte = std::move(tabelle);
    auto* k = new TKalk;
    k->Artikelnummer = QStringLiteral("SRL M04 0200");
    a.Kalkulation->Add(k);
    // The same list is passed a second time and holds four lines afterwards, not five, so
    // GetLangtext empties it before filling it. The article number leads the text now because a
    // calculation line exists.
    a.GetLangtext(zeilen);
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("SRL M04 0200"), QStringLiteral("Rollladen"),
                                   QStringLiteral("Text 190"), QStringLiteral("Text 100")}));
}

TEST_F(Planerdatensatz, TheLongTextTableIsSearchedByNumber)
{
    TQivPersistent tabelle;
    EXPECT_EQ(FindeLangtext(&tabelle, 1), nullptr);
    EXPECT_EQ(FindeLangtext(nullptr, 1), nullptr);
    // Ten entries with the odd numbers from 1 to 19 are added in ascending order. The lookup is
    // tested on a sorted table only, so keep that order when adding entries.
    for (qint32 nummer = 1; nummer <= 19; nummer += 2) {
        auto* eintrag = new TOrviaTextlist;
        eintrag->Nummer = nummer;
        eintrag->Zeilen = {QString::number(nummer)};
        tabelle.Add(eintrag);
    }
    // The range from 0 to 21 covers a number below the first entry, the gaps between neighbours,
    // and two beyond the last.
    for (qint32 nummer = 0; nummer <= 21; ++nummer) {
        const QStringList* zeilen = FindeLangtext(&tabelle, nummer);
        if (nummer % 2 == 1 && nummer <= 19) {
            ASSERT_NE(zeilen, nullptr) << nummer;
            EXPECT_EQ(zeilen->first(), QString::number(nummer));
        } else {
            EXPECT_EQ(zeilen, nullptr) << nummer;
        }
    }
}

TEST_F(Planerdatensatz, AnArticleWithoutCalculationLineBecomesAPositionOfItsNameAndNumber)
{
    TOrviaPosition a(2);
    a.Name = QStringLiteral("Bedienstange");
    a.Artikelnummer = QStringLiteral("BDQ-7");
    a.Baustellenzeit = 15;
    std::unique_ptr<TVubPosition> p(a.ToVubPosition());
    EXPECT_EQ(p->Name, QStringLiteral("Bedienstange"));
    // Without a calculation line the short text falls back to the entry's own number and the parts
    // list stays empty. The long text below holds the name alone, since its heading number would
    // come from a calculation line.
    EXPECT_EQ(p->Kurztext, QStringLiteral("BDQ-7"));
    EXPECT_EQ(p->Menge, 1);
    EXPECT_EQ(p->Count(), 0);
    EXPECT_EQ(p->Baustellenzeit, 15);
    EXPECT_EQ(p->Langtext, QStringList{QStringLiteral("Bedienstange")});
    EXPECT_EQ(p->GetCADObjekt(), nullptr);
}

TEST_F(Planerdatensatz, TheFirstCalculationLineGivesNamePriceUnitAndOnePartsListLine)
{
    TOrviaPosition a(2);
    a.Name = QStringLiteral("Fenster");
    // This number must lose against the one in the calculation line, just as the name "Fenster"
    // does.
    a.Artikelnummer = QStringLiteral("alt");
    a.Kalkulationswerte = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto* k = new TKalk;
    k->Artikelnummer = QStringLiteral("QGL M04 0312");
    k->Name = QStringLiteral("Schwingfenster QGL M04");
    k->Preis = 512.34;
    k->Preisbasis = 1;
    k->Menge = 2;
    k->Mengeneinheit = QStringLiteral("PCE");
    k->Verschnitt = 3;
    a.Kalkulation->Add(k);
    std::unique_ptr<TVubPosition> p(a.ToVubPosition());
    EXPECT_EQ(p->Name, QStringLiteral("Schwingfenster QGL M04"));
    EXPECT_EQ(p->Kurztext, QStringLiteral("QGL M04 0312"));
    EXPECT_EQ(p->VKPreis, 512.34);
    EXPECT_EQ(p->Wert1, 1);
    // The unit PCE is translated to Stk for the position, while the parts list line below keeps
    // PCE.
    EXPECT_EQ(p->Mengeneinheit, QStringLiteral("Stk"));
    // The quantity 2 belongs to the parts list line. The position itself stands for one article,
    // so its quantity is 1.
    EXPECT_EQ(p->Menge, 1);
    // The ten calculation values are spread over differently named fields of the position. This
    // order is the mapping: the first goes to dlohn, the seventh to gps, the last to Wert4.
    const std::array<double, 10> werte = {p->dlohn, p->lohnkb, p->GemeinB, p->GewinnB, p->gpm,
                                          p->gpf,   p->gps,    p->Wert2,   p->Wert3,   p->Wert4};
    EXPECT_EQ(werte, a.Kalkulationswerte);
    ASSERT_EQ(p->Count(), 1);
    auto* zeile = dynamic_cast<TVubProjektKalkulation*>(p->Items(0));
    ASSERT_NE(zeile, nullptr);
    EXPECT_EQ(zeile->Name, QStringLiteral("Schwingfenster QGL M04"));
    EXPECT_EQ(zeile->Artikelnummer, QStringLiteral("QGL M04 0312"));
    EXPECT_EQ(zeile->Menge, 2);
    EXPECT_EQ(zeile->Preis, 512.34);
    EXPECT_EQ(zeile->Mengeneinheit, QStringLiteral("PCE"));
    EXPECT_EQ(zeile->Verschnit, 3);
    EXPECT_EQ(p->Langtext.first(), QStringLiteral("QGL M04 0312"));
}

TEST_F(Planerdatensatz, APicturePathResolvesBelowTheBaseFolderOnly)
{
    // BaseFolder is shared by the whole program, so its value is kept here and put back at the end
    // of the test.
    const QString alt = BaseFolder;
    BaseFolder = tmp.path() + u'/';
    // The leading folder name is compared without regard to case and replaced by the base folder.
    // The next check shows that backslashes become slashes as well.
    EXPECT_EQ(ResolveGrafikPfad(QStringLiteral("/za_Rove/Bilder/qgl.png")), tmp.path() + QStringLiteral("/Bilder/qgl.png"));
    EXPECT_EQ(ResolveGrafikPfad(QStringLiteral("/ZA_ROVE/Bilder\\qgl.png")), tmp.path() + QStringLiteral("/Bilder/qgl.png"));
    // A path that climbs out of the base folder gives an empty text, and so does the bare prefix,
    // which names no file. A path without the prefix comes back unchanged.
    EXPECT_EQ(ResolveGrafikPfad(QStringLiteral("/ZA_ROVE/../../etc/passwd")), QString());
    EXPECT_EQ(ResolveGrafikPfad(QStringLiteral("/ZA_ROVE/")), QString());
    EXPECT_EQ(ResolveGrafikPfad(QStringLiteral("/anderer/Pfad.png")), QStringLiteral("/anderer/Pfad.png"));

    // A picture that is there goes into the position; a missing one leaves none.
    QImage bild(4, 4, QImage::Format_RGB32);
    bild.fill(Qt::red);
    QDir().mkpath(tmp.file(QStringLiteral("Bilder")));
    ASSERT_TRUE(bild.save(tmp.file(QStringLiteral("Bilder/qgl.png"))));
    TOrviaPosition a(2);
    a.Grafik = QStringLiteral("/ZA_ROVE/Bilder/qgl.png");
    std::unique_ptr<TVubPosition> mit(a.ToVubPosition());
    EXPECT_NE(mit->Grafik, nullptr);
    a.Grafik = QStringLiteral("/ZA_ROVE/Bilder/fehlt.png");
    std::unique_ptr<TVubPosition> ohne(a.ToVubPosition());
    EXPECT_EQ(ohne->Grafik, nullptr);
    BaseFolder = alt;
}

TEST_F(Planerdatensatz, AssignCopiesTheFieldsButKeepsTheIdentifier)
{
    TOrviaPosition quelle(2);
    quelle.Name = QStringLiteral("Q");
    quelle.Typcode = QStringLiteral("SRL");
    // Assign leaves the attributes out, so the target's first attribute must still be empty
    // afterwards.
    quelle.Merkmale[0] = QStringLiteral("nicht kopiert");
    auto* k = new TKalk;
    k->Artikelnummer = QStringLiteral("K");
    quelle.Kalkulation->Add(k);
    auto* v = new TOrviaText;
    v->Nummer = 5;
    quelle.Textverweise->Add(v);
    TOrviaPosition ziel(2);
    const QString id = ziel.ID;
    ziel.Assign(quelle);
    // The second call makes the difference visible: the calculation lines are replaced and stay at
    // one, while the text references grow to two.
    ziel.Assign(quelle);
    EXPECT_EQ(ziel.ID, id);
    EXPECT_EQ(ziel.Name, QStringLiteral("Q"));
    EXPECT_EQ(ziel.Typcode, QStringLiteral("SRL"));
    EXPECT_TRUE(ziel.Merkmal(1).isEmpty());
    EXPECT_EQ(ziel.Kalkulation->Count(), 1) << "the lines are replaced";
    // The target gets a calculation line of its own. Sharing the source's object would tie the two
    // entries together.
    EXPECT_NE(ziel.ErsteKalk(), quelle.ErsteKalk());
    EXPECT_EQ(ziel.Textverweise->Count(), 2) << "the references are appended";
}

TEST_F(Planerdatensatz, WriteTextWritesTheKindLetters)
{
    // The kinds 1, 2, 0 and 3 write T, P, U and V. T and U write their letter alone; P adds its
    // identifier and its value, V its name and its value, with three decimals. Children follow
    // their parent directly, so U stands before V.
    TBase wurzel(1);
    auto* p = new TBase(2);
    p->Wert = 2.5;
    p->Add(new TBase(0));
    wurzel.Add(p);
    auto* v = new TBase(3);
    v->Name = QStringLiteral("Variante");
    v->Wert = 1;
    wurzel.Add(v);
    QString text;
    QTextStream datei(&text);
    wurzel.WriteText(datei);
    datei.flush();
    EXPECT_EQ(text, QStringLiteral("T\nP\n") + p->ID + QStringLiteral("\n2.500\nU\nV\nVariante\n1.000\n"));
}

} // namespace
