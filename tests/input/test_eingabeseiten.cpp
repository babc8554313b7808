// The page table: the 36 pages by index, the start texts, the filter
// exceptions and the insert hints.

#include "input/Eingabeseiten.h"

#include <QSet>
#include <gtest/gtest.h>

// The index stored in a page must equal its place in the table, because pages are addressed by
// number throughout. The size is asserted first, so the loop does not ask for pages that do not
// exist.
TEST(Eingabeseiten, ThirtySixPagesByIndexWithTheDrawingAtTwelve)
{
    ASSERT_EQ(EingabeSeiten().size(), size_t(EingabeSeitenAnzahl));
    for (int i = 0; i < EingabeSeitenAnzahl; ++i)
        EXPECT_EQ(EingabeSeite(i).Index, i);
    EXPECT_STREQ(EingabeSeite(SeiteZeichnung).Blatt, "Testvyk");
    EXPECT_STREQ(EingabeSeite(10).Blatt, "T_Bau");
    EXPECT_STREQ(EingabeSeite(26).Blatt, "tsRechteckflachdach");
    EXPECT_STREQ(EingabeSeite(35).Blatt, "TabSheet16");
    EXPECT_STREQ(EingabeSeite(19).Bild, "togBild");
}

// FindeEingabeFeld gets a name without a page, so a name used on two pages would be ambiguous.
// That is why the set spans all pages.
TEST(Eingabeseiten, FieldNamesAreUniqueAndCarryTheirStartTexts)
{
    QSet<QString> namen;
    for (const TEingabeSeiteDef& s : EingabeSeiten())
        for (const TEingabeFeldDef& f : s.Felder) {
            EXPECT_FALSE(namen.contains(f.Name)) << f.Name;
            namen.insert(f.Name);
        }
    struct Fall {
        const char* feld;
        int seite;
        int zeile;
        const char* start;
    };
    for (const Fall& c : {Fall{"tue", 0, 9, "0,6"}, Fall{"neigsu", 6, 4, "75"}, Fall{"traufhoehek", 6, 5, "2,8"},
                          Fall{"mneigsu", 7, 4, "75"}, Fall{"w2nww", 9, 5, "90"}, Fall{"edgb", 1, 0, "8,0"},
                          Fall{"fgLinkerAbstand", 21, 6, "0,0"}, Fall{"oena", 24, 3, "Dachöffnung"}}) {
        // Starts at a value no page has, so a lookup that fails to report the page is noticed.
        int seite = -1;
        const TEingabeFeldDef* f = FindeEingabeFeld(c.feld, &seite);
        ASSERT_NE(f, nullptr) << c.feld;
        EXPECT_EQ(seite, c.seite) << c.feld;
        EXPECT_EQ(f->Zeile, c.zeile) << c.feld;
        // Compared as QString, because EXPECT_EQ on two char pointers would compare addresses
        // instead of texts.
        EXPECT_EQ(QString::fromUtf8(f->Start), QString::fromUtf8(c.start)) << c.feld;
    }
    // An unknown name gives null, and the page argument may be left out.
    EXPECT_EQ(FindeEingabeFeld("gibtsnicht"), nullptr);
    EXPECT_TRUE(FindeEingabeFeld("sgFreiBeweglich")->Checkbox);
}

// The exceptions go by the exact name: sgLinkerAbstand is exempt while fgLinkerAbstand is
// filtered. The field oena starts with the word "Dachöffnung", which a number filter would not let
// anyone type.
TEST(Eingabeseiten, NumberFilterExceptions)
{
    for (const char* ohne : {"sgLinkerAbstand", "edwh1", "edgb2", "edWA", "oena"})
        EXPECT_FALSE(HatZeichenfilter(ohne)) << ohne;
    for (const char* mit : {"fgLinkerAbstand", "lsatt", "oebr", "tbal"})
        EXPECT_TRUE(HatZeichenfilter(mit)) << mit;
}

// Pages with parts such as dormers, chimneys, windows and openings use button 43, the others
// tested here button 22. The drawing page 12 shares the house hint although it calculates nothing.
TEST(Eingabeseiten, InsertHintsAndCalculatingPages)
{
    struct Fall {
        int seite;
        int knopf;
        const char* hinweis;
    };
    for (const Fall& c : {Fall{0, 22, "Haus in das Projekt übernehmen"}, Fall{12, 22, "Haus in das Projekt übernehmen"},
                          Fall{15, 43, "Gaube in das Projekt übernehmen"}, Fall{22, 43, "Kamin in das Projekt übernehmen"},
                          Fall{23, 43, "Dachfenster in das Projekt übernehmen"},
                          Fall{24, 43, "Öffnung in das Projekt übernehmen"}, Fall{25, 22, "manuelle Massen übernehmen"},
                          Fall{30, 22, "Haus in das Projekt übernehmen"}}) {
        EXPECT_EQ(EinfuegeknopfFuerSeite(c.seite), c.knopf) << c.seite;
        EXPECT_EQ(EinfuegehinweisFuerSeite(c.seite), QString::fromUtf8(c.hinweis)) << c.seite;
    }
    EXPECT_FALSE(SeiteRechnet(12));
    EXPECT_FALSE(SeiteRechnet(26));
    // Having an insert button does not imply a calculation: page 24 offers its opening for
    // insertion but does not calculate, unlike the chimney page 22.
    EXPECT_FALSE(SeiteRechnet(24));
    EXPECT_TRUE(SeiteRechnet(11));
    EXPECT_TRUE(SeiteRechnet(22));
}
