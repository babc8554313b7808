// The house text: the export's lines and the import of them.

#include "../project/ProjektTestSupport.h"

#include "building/Dachfenster.h"
#include "foundation/PascalFormat.h"
#include "project/Haustext.h"
#include "project/ProjektXML.h"
#include "foundation/SettingsStore.h"
#include "foundation/globals.h"

using namespace cadtest;
using P = std::array<double, 3>;

namespace {

// Holds one project as the current one. Tests that import into projects of their own must leave
// the global pointing at something that outlives them.
class Haustext : public projekttest::ProjektFixture {
protected:
    void SetUp() override
    {
        ProjektFixture::SetUp();
        AktuellesProjekt = &projekt;
    }
    void TearDown() override
    {
        // The fixture object, and `projekt` with it, is destroyed after TearDown, so the pointer
        // is cleared first.
        AktuellesProjekt = nullptr;
        ProjektFixture::TearDown();
    }

    // The lines of the export, without their ends (each must be CR CR LF).
    QStringList Zeilen()
    {
        const QByteArray bytes = HaustextBytes(projekt);
        EXPECT_TRUE(bytes.endsWith("\r\r\n"));
        // Splitting at the line ends leaves one empty string behind the last end, which removeLast
        // drops. The check before makes sure it is empty. For the umlauts Latin-1 and Windows-1252
        // have the same bytes.
        QStringList zeilen = QString::fromLatin1(bytes).split(QStringLiteral("\r\r\n"));
        zeilen.removeLast();
        return zeilen;
    }

    // Imports the text as a file of Windows-1252 bytes.
    void Importiere(TProjekt& ziel, const QByteArray& text)
    {
        const QString datei = tmp.file(QStringLiteral("haus.txt"));
        testsupport::WriteFileBytes(datei, text);
        ziel.ImportText(datei);
    }

    // Counting CR CR LF as one end, these are five filled lines and six blank ones. The ends are
    // mixed on purpose of the format: CR CR LF as the export writes them, CR LF as a plain text
    // file has them.
    static QByteArray Kopf11() { return "1.1\r\r\nErzeugt\r\r\nDecimalseparator=,\r\r\nName\r\r\nKunde\r\r\n\r\n\r\n\r\n\r\n\r\n\r\n"; }

    // Returns a new area without an owner; the tests hand it to a building or to the cut-outs of
    // another area. The first corner is not repeated at the end, since the export adds that
    // itself.
    static TFlaeche* Flaeche(TFlaechenTyp typ, TInternalType unterTyp, std::initializer_list<RPunkt> ecken)
    {
        auto* f = new TFlaeche(0.0);
        f->Typ = typ;
        f->UnterTyp = unterTyp;
        for (const RPunkt& p : ecken)
            f->Add(new TPunkt(p, false));
        return f;
    }

    using P = std::array<double, 3>;
    // Plain doubles in their stored order, so comparing two results checks the start corner and
    // the direction as well as the values.
    static std::vector<P> Ecken(const TFlaeche& f)
    {
        std::vector<P> v;
        for (int i = 0; i < f.Count(); ++i)
            v.push_back({f.Punkt(i)->X, f.Punkt(i)->Y, f.Punkt(i)->Z});
        return v;
    }

    TProjekt projekt;
};

} // namespace

TEST_F(Haustext, EmptyProjectWritesTheThirtyThreeHeaderLines)
{
    projekt.Name = QStringLiteral("Haus");
    projekt.Bauherr = QStringLiteral("Meier");
    const QStringList z = Zeilen();
    // Five filled lines, seven blank ones, nineteen of text from 12 to 30 and two blank ones make
    // 33. Tests with areas therefore find their first data line at index 33.
    ASSERT_EQ(z.size(), 33);
    EXPECT_EQ(z[0], QStringLiteral("1.1"));
    EXPECT_EQ(z[1], QStringLiteral("Erzeugt mit dem Nox Tegmora (www.nox-tegmora.de)"));
    EXPECT_EQ(z[2], QStringLiteral("Decimalseparator=,"));
    EXPECT_EQ(z[3], QStringLiteral("Haus"));
    EXPECT_EQ(z[4], QStringLiteral("Meier"));
    for (int i = 5; i < 12; ++i)
        EXPECT_TRUE(z[i].isEmpty()) << i;
    EXPECT_EQ(z[12], QStringLiteral("// Diese Datei enth\u00e4lt Informationen \u00fcber ein Haus"));
    EXPECT_EQ(z[30], QStringLiteral("// Die Reihenfolge der Punkte ist immer im Uhrzeigersinn"));
    EXPECT_TRUE(z[31].isEmpty() && z[32].isEmpty());

    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey(RegistryKey(), true));
    // Written after the first export: the second one must pick up the new address, so it may not
    // be kept from the first call.
    reg.WriteString(QStringLiteral("HerstellerWebadresse"), QStringLiteral("example.org"));
    EXPECT_EQ(Zeilen()[1], QStringLiteral("Erzeugt mit dem Nox Tegmora (example.org)"));
}

TEST_F(Haustext, AreaLinesWithDecimalCommasAndTheirCutOuts)
{
    auto* dach = new TDach();
    projekt.Add(dach);
    auto* df = Flaeche(ftDach, itNone, {{0, 0, 0}, {10, 0, 0}, {10, 5.5, 3}, {0, 5.5, 3}});
    dach->Add(df);
    // Cut-outs belong to their area, not to the building, and are written directly behind it. The
    // second one has a type of its own, so it shows up as UB and not as FF.
    df->Fehlflaechen->Add(Flaeche(ftDach, itFehl, {{1, 1, 0}, {2, 1, 0}, {2, 2, 0}}));
    df->Fehlflaechen->Add(Flaeche(ftUnbekannt, itNone, {{3, 1, 0}, {4, 1, 0}, {4, 2, 0}}));
    dach->Add(new TFlaeche(0.0)); // no corners: no line
    auto* fd = Flaeche(ftFlachdach, itNone, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    dach->Add(fd);
    // The numbers 1 and 3 reappear in the line starts DF1 and FD3.
    df->SetNummer(1);
    fd->SetNummer(3);
    const QStringList z = Zeilen();
    // One line for the roof, two for its cut-outs and one for the flat roof; the area without
    // corners adds none.
    ASSERT_EQ(z.size(), 33 + 4);
    // Four corners give the count 5, because the first corner is written again at the end. 5.5
    // becomes 5,5, as the third header line announces.
    EXPECT_EQ(z[33], QStringLiteral("DF1;5;0;0;0;10;0;0;10;5,5;3;0;5,5;3;0;0;0;"));
    EXPECT_TRUE(z[34].startsWith(QStringLiteral("FF")));
    EXPECT_TRUE(z[35].startsWith(QStringLiteral("UB")));
    EXPECT_TRUE(z[36].startsWith(QStringLiteral("FD3;4;")));
}

TEST_F(Haustext, WrittenFileReadsBackIntoOneImportedBuilding)
{
    auto* dach = new TDach();
    projekt.Add(dach);
    // The coordinates are exact in binary, so they can be compared without a tolerance after the
    // way through text. The area slopes, so the import leaves its direction alone.
    auto* df = Flaeche(ftDach, itNone, {{0, 0, 0}, {10, 0, 0}, {10, 5.25, 3}, {0, 5.25, 3}});
    dach->Add(df);
    // This cut-out lies level at 0.5, where the import may turn the direction round. For that
    // reason just its corner count is compared below.
    df->Fehlflaechen->Add(Flaeche(ftDach, itFehl, {{1, 1, 0.5}, {2, 1, 0.5}, {2, 2, 0.5}}));
    dach->Add(Flaeche(ftWand, itKamin, {{0, 0, 0}, {0, 0, 2}, {1, 0, 2}}));
    projekt.Name = QStringLiteral("Haus Göbel");
    projekt.Bauherr = QStringLiteral("Jürgen");
    const QString datei = tmp.file(QStringLiteral("export.txt"));
    SchreibeHaustext(projekt, datei);
    EXPECT_EQ(testsupport::ReadFileBytes(datei), HaustextBytes(projekt));

    TProjekt ziel;
    ziel.ImportText(datei);
    EXPECT_EQ(ziel.Name, projekt.Name);
    EXPECT_EQ(ziel.Bauherr, projekt.Bauherr);
    // Ordinary areas that follow each other are gathered in one building, with the cut-out inside
    // its area and not beside it.
    ASSERT_EQ(ziel.Count(), 1);
    auto* gebaeude = dynamic_cast<TDach*>(ziel.Child(0));
    ASSERT_NE(gebaeude, nullptr);
    EXPECT_EQ(gebaeude->Name, QStringLiteral("Importiertes Dach"));
    ASSERT_EQ(gebaeude->Count(), 2);
    auto* f0 = dynamic_cast<TFlaeche*>(gebaeude->Child(0));
    auto* f1 = dynamic_cast<TFlaeche*>(gebaeude->Child(1));
    ASSERT_TRUE(f0 && f1);
    EXPECT_EQ(f0->Typ, ftDach);
    EXPECT_EQ(Ecken(*f0), Ecken(*df));
    ASSERT_EQ(f0->Fehlflaechen->Count(), 1);
    auto* fehl = dynamic_cast<TFlaeche*>(f0->Fehlflaechen->Child(0));
    EXPECT_EQ(fehl->Typ, ftDach);
    EXPECT_EQ(fehl->UnterTyp, itFehl);
    EXPECT_EQ(fehl->Count(), 3);
    EXPECT_EQ(f1->Typ, ftWand);
    EXPECT_EQ(f1->UnterTyp, itKamin);
}

TEST_F(Haustext, VersionsAboveOnePointOneAreRefused)
{
    // The version is compared as a number: 1.05 is below 1.1 and is read, although its second
    // part, taken alone, would be 5 against 1.
    const std::pair<const char*, bool> faelle[] = {{"1.2", false}, {"2.0", false}, {"1.05", true}, {"1.1", true}};
    for (const auto& [version, gelesen] : faelle) {
        SCOPED_TRACE(version);
        // The boxes collect messages across the passes; without clearing, an accepted version
        // would still show the refusal of the one before.
        boxes.messages.clear();
        TProjekt ziel;
        QByteArray text = Kopf11();
        text.replace(0, 3, version);
        Importiere(ziel, text + "DF1;4;0;0;0;4;0;0;4;3;0;0;0;0;\r\r\n");
        EXPECT_EQ(ziel.Count(), gelesen ? 1 : 0);
        // A refusal is a message and not an exception, and it leaves the target without buildings.
        EXPECT_EQ(boxes.messages, gelesen ? QStringList() : QStringList{QStringLiteral("Falsche Dateiversion!")});
    }
}

TEST_F(Haustext, DataLinesOfBothHeaderVersions)
{
    TProjekt neu;
    // A comment, a blank line and blanks around the data must all be skipped.
    Importiere(neu, Kopf11() + "// Kommentar\r\n\r\n  DF1;4;0;0;0;4;0;0;4;3;0;0;0;0;  \r\r\n");
    ASSERT_EQ(neu.Count(), 1);
    auto* dreieck = dynamic_cast<TFlaeche*>(neu.Child(0)->Child(0));
    ASSERT_NE(dreieck, nullptr);
    // Horizontal areas are turned clockwise seen from above.
    EXPECT_EQ(Ecken(*dreieck), (std::vector<P>{{4, 3, 0}, {4, 0, 0}, {0, 0, 0}}));

    // Version 1.0: the name on line 3, the program's own separator, data from line 11.
    TProjekt alt;
    // Four filled lines and six blank ones, so the data starts on the eleventh.
    QByteArray zehn = "1.0\r\nx\r\nAltname\r\nAltkunde\r\n";
    for (int i = 5; i <= 10; ++i)
        zehn += "\r\n";
    Importiere(alt, zehn + "WF7;4;0;0;0;2,5;0;0;2,5;0;1;0;0;0;\r\n");
    EXPECT_EQ(alt.Name, QStringLiteral("Altname"));
    EXPECT_EQ(alt.Bauherr, QStringLiteral("Altkunde"));
    ASSERT_EQ(alt.Count(), 1);
    auto* wand = dynamic_cast<TFlaeche*>(alt.Child(0)->Child(0));
    EXPECT_EQ(wand->Typ, ftWand);
    // A vertical area has no direction seen from above, so its corners keep the order of the file.
    EXPECT_EQ(Ecken(*wand), (std::vector<P>{{0, 0, 0}, {2.5, 0, 0}, {2.5, 0, 1}}));

    // A file with '.' as its separator under a German user interface.
    TProjekt punkt;
    QByteArray kopf = Kopf11();
    // The separator named in the file must win over that of the user interface, or 1.5 would not
    // be read as one and a half.
    kopf.replace("Decimalseparator=,", "Decimalseparator=.");
    Importiere(punkt, kopf + "XY1;4;0;0;0;1.5;0;0;1.5;2;0;0;0;0;\r\r\n");
    auto* unbekannt = dynamic_cast<TFlaeche*>(punkt.Child(0)->Child(0));
    // A line start the import does not know still gives an area, of the unknown type.
    EXPECT_EQ(unbekannt->Typ, ftUnbekannt);
    // The middle one of three corners keeps its place when the order is reversed, so this check
    // does not depend on the direction.
    EXPECT_EQ(Ecken(*unbekannt)[1], (P{1.5, 0, 0}));
}

TEST_F(Haustext, WindowsAndOpeningsSplitTheBuildings)
{
    TProjekt ziel;
    Importiere(ziel, Kopf11()
                         + "WI1;5;0;0;0;1;0;0;1;1;0;0;1;0;0;0;0;\r\r\n"
                           "WI2;5;0;0;0;1;0;0;1;1;0;0;1;0;0;0;0;\r\r\n"
                           "DF1;4;0;0;0;4;0;0;4;3;0;0;0;0;\r\r\n"
                           "OE3;4;0;0;0;1;0;0;1;1;0;0;0;0;\r\r\n");
    // Windows and openings get a building each, even when two windows follow each other. The roof
    // area in between opens an ordinary building, since it may not join the window's.
    ASSERT_EQ(ziel.Count(), 4);
    EXPECT_EQ(ziel.Child(0)->ClassName(), QStringLiteral("TDachFenster"));
    EXPECT_EQ(ziel.Child(1)->ClassName(), QStringLiteral("TDachFenster"));
    EXPECT_EQ(dynamic_cast<TDach*>(ziel.Child(1))->Name, QStringLiteral("Dachfenster"));
    EXPECT_EQ(ziel.Child(2)->ClassName(), QStringLiteral("TDach"));
    EXPECT_EQ(ziel.Child(3)->ClassName(), QStringLiteral("TDachOeffnung"));
    EXPECT_EQ(dynamic_cast<TDach*>(ziel.Child(3))->Name, QStringLiteral("\u00d6ffnung"));
    auto* fenster = dynamic_cast<TFlaeche*>(ziel.Child(0)->Child(0));
    EXPECT_EQ(fenster->Typ, ftFenster);
    // Five points in the line, the last one closing the outline, leave four corners.
    EXPECT_EQ(fenster->Count(), 4);
}

TEST_F(Haustext, OutlineBecomesWallsOfOneMetre)
{
    TProjekt ziel;
    Importiere(ziel, Kopf11() + "UF1;5;0;0;0;6;0;0;6;4;0;0;4;0;0;0;0;\r\r\n");
    ASSERT_EQ(ziel.Count(), 1);
    auto* gebaeude = dynamic_cast<TDach*>(ziel.Child(0));
    ASSERT_NE(gebaeude, nullptr);
    for (int i = 0; i < gebaeude->Count(); ++i) {
        auto* f = dynamic_cast<TFlaeche*>(gebaeude->Child(i));
        ASSERT_NE(f, nullptr);
        // The outline serves as input for the areas built from it, and none of the building's
        // areas may keep its type.
        EXPECT_NE(f->Typ, ftUmriss);
    }
}

TEST_F(Haustext, CutOutFirstFailsAndKeepsWhatWasAddedBefore)
{
    TProjekt ziel;
    try {
        // The window's area does not count as one that can take a cut-out, so the FF line fails
        // although a building exists already.
        Importiere(ziel, Kopf11() + "WI1;5;0;0;0;1;0;0;1;1;0;0;1;0;0;0;0;\r\r\nFF1;4;0;0;0;1;0;0;1;1;0;0;0;0;\r\r\n");
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Eine Fehlfl\u00e4che kann nicht als erste Fl\u00e4che eingelesen werden!"));
    }
    // The import takes nothing back: what was read before the failing line stays in the project.
    ASSERT_EQ(ziel.Count(), 1);
    EXPECT_EQ(ziel.Child(0)->ClassName(), QStringLiteral("TDachFenster"));
}

TEST_F(Haustext, PointCountsCreateNoMorePointsThanTheLineHolds)
{
    TProjekt ziel;
    // The first line announces two thousand million points but holds seven numbers. 7 = 2 * 3 + 1
    // makes two whole corners and a third that was begun. Creating points by the announced count
    // would exhaust the memory.
    Importiere(ziel, Kopf11() + "DF1;2000000000;1;2;3;4;5;6;7;\r\r\nDF2;-5;\r\r\nDF3;5;1;2;3;4\r\r\n");
    ASSERT_EQ(ziel.Count(), 1);
    auto* gebaeude = ziel.Child(0);
    // Two whole points and the fields of a third; that one is not complete.
    // The lines of no and of two corners make no area.
    ASSERT_EQ(gebaeude->Count(), 1);
    // The single 7 does not reach the third corner, which stays at the origin.
    EXPECT_EQ(Ecken(*dynamic_cast<TFlaeche*>(gebaeude->Child(0))),
              (std::vector<P>{{1, 2, 3}, {4, 5, 6}, {0, 0, 0}}));
}

TEST_F(Haustext, LinesOfFewerThanThreeCornersMakeNoAreaSoTheProjectIntersectsAndOpensAgain)
{
    TProjekt ziel;
    // The target is made current because it is also intersected and written below.
    AktuellesProjekt = &ziel;
    Importiere(ziel, Kopf11()
                         + "WF1;5;10;8;0;10;8;3,5;0;8;3,5;0;8;0;10;8;0;\r\r\n"
                           "WI1;5;23;0,906238012667248;3,81189189515813;23;1,92814798913289;4,40189189515813;23,78;"
                           "1,92814798913289;4,40189189515813;23,78;0,906238012667248;3,81189189515813;23;"
                           "0,906238012667248;3,81189189515813;\r\r\n"
                           "WF11;5;10;28;0;10;28;5,91176187412963;0;28;5,91176187412963;0;28;0;10;28;0;\r\r\n"
                           "2;3;0;\r\r\n"
                           "FF2;3;1;8;1;2;8;1;\r\r\n"
                           "OE3;2;1;1;1;\r\r\n");
    // Wall, window and second wall make three buildings, since the wall after the window starts a
    // new one. The line without letters, the cut-out of two corners and the opening of one corner
    // add nothing.
    ASSERT_EQ(ziel.Count(), 3);
    EXPECT_EQ(ziel.Child(0)->Count(), 1);
    EXPECT_EQ(ziel.Child(1)->ClassName(), QStringLiteral("TDachFenster"));
    EXPECT_EQ(ziel.Child(2)->Count(), 1);
    EXPECT_EQ(dynamic_cast<TFlaeche*>(ziel.Child(2)->Child(0))->Fehlflaechen->Count(), 0);
    ziel.Verschneiden();
    const QByteArray xml = ProjektXMLBytes(ziel);
    AktuellesProjekt = nullptr;
    auto gelesen = LeseProjektXML(xml, 300, 200);
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->Count(), 3);
    // Back to the fixture's project before `ziel` ends with the test.
    AktuellesProjekt = &projekt;
}

TEST_F(Haustext, ATinyCoordinateReadsAsZeroAndKeepsItsWall)
{
    auto* dach = new TDach();
    // Two corners are off the plane y = 0 by 4.9e-16, a size typical of rounding. The wall must
    // survive the text with its type and its four corners.
    dach->Add(Flaeche(ftWand, itNone, {{0, 4.9e-16, 0}, {5, 4.9e-16, 0}, {5, 0, 3}, {0, 0, 3}}));
    dach->Add(Flaeche(ftDach, itNone, {{0, 0, 3}, {5, 0, 3}, {5, 4, 5}, {0, 4, 5}}));
    projekt.Add(dach);
    const QByteArray text = HaustextBytes(projekt);
    TProjekt ziel;
    Importiere(ziel, text);
    ASSERT_EQ(ziel.Count(), 1);
    ASSERT_EQ(ziel.Child(0)->Count(), 2) << text.toStdString();
    auto* wand = dynamic_cast<TFlaeche*>(ziel.Child(0)->Child(0));
    ASSERT_NE(wand, nullptr);
    EXPECT_EQ(wand->Typ, ftWand);
    ASSERT_EQ(wand->Count(), 4);
    for (const P& p : Ecken(*wand))
        EXPECT_LT(std::abs(p[1]), 1e-12);
}

// A house text the program wrote reads back to the same project: the same
// areas with the same corners in the same order, and so to the same text.
TEST_F(Haustext, WhatTheProgramWroteReadsBackToTheSameAreasAndText)
{
    // The rectangle lies level and runs counter-clockwise, so the first import turns it. The
    // second import must find it in the right direction and may not turn it again.
    const struct {
        const char* fall;
        QByteArray zeilen;
    } faelle[] = {
        // The wall of a damaged file: a spike the winding rule turns back and forth.
        {"spike", "WF3;5;0;0;0;4,89858719658941E-16;-1,8;667601732677E-48;3,28835026918962;10;0;3,28867513459481;10;0;0;0;0;\r\r\n"},
        {"counter-clockwise rectangle", "DF1;5;0;0;3;4;0;3;4;3;3;0;3;3;0;0;3;\r\r\n"},
        {"house", "WF1;5;0;0;0;10;0;0;10;0;3;0;0;3;0;0;0;\r\r\n"
                  "DF2;5;0;0;3;10;0;3;10;4;5;0;4;5;0;0;3;\r\r\n"
                  "FF3;5;2;1;3,5;3;1;3,5;3;2;4;2;2;4;2;1;3,5;\r\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        TProjekt erst, dann;
        // Each project is the current one during its own import.
        AktuellesProjekt = &erst;
        Importiere(erst, Kopf11() + f.zeilen);
        // The comparison starts from the text after the first import, not from the lines above,
        // because that import may already have changed the order of the corners.
        const QByteArray text = HaustextBytes(erst);
        AktuellesProjekt = &dann;
        Importiere(dann, text);
        // This is also where the cut-outs are compared; the loops below look at the areas of the
        // buildings alone.
        EXPECT_EQ(QString::fromLatin1(HaustextBytes(dann)), QString::fromLatin1(text));
        // The counts must agree before the loops index both projects with the same numbers.
        ASSERT_EQ(dann.Count(), erst.Count());
        for (int g = 0; g < erst.Count(); ++g) {
            ASSERT_EQ(dann.Child(g)->Count(), erst.Child(g)->Count());
            for (int i = 0; i < erst.Child(g)->Count(); ++i) {
                const auto* a = dynamic_cast<TFlaeche*>(erst.Child(g)->Child(i));
                const auto* b = dynamic_cast<TFlaeche*>(dann.Child(g)->Child(i));
                ASSERT_TRUE(a && b);
                EXPECT_EQ(b->Typ, a->Typ);
                // Compared without a tolerance: reading the written digits again has to give the
                // same doubles.
                EXPECT_EQ(Ecken(*b), Ecken(*a)) << "area " << i;
            }
        }
        // `erst` and `dann` end with this pass, so the global may not go on pointing at one of
        // them.
        AktuellesProjekt = &projekt;
    }
}
