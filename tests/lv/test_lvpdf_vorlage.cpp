// The RTF template reader: runs, fields, bands, rows and its bounds.
#include "LVPdfTestSupport.h"

#include <gtest/gtest.h>

using namespace lvtest;

namespace {

// Reads short RTF texts and checks the tree that comes back: a root band whose Kinder hold
// paragraphs, table rows and further bands. Most cases go through Lies, which gives a freshly read
// template, and then either cast a child to its expected type or flatten the tree with Text, where
// a field shows in square brackets and table cells stand between bars. The tests of the limits
// work differently: one reads twice into the same TLVVorlage to see what a failed read leaves
// behind, the other checks values that are cut down instead of refused.
const TLVAbsatz& AbsatzAn(const TLVBand& band, size_t i)
{
    // Both at() and the cast to a reference throw, so a missing child or one of another type ends
    // the test with an exception instead of a read through a bad pointer.
    return dynamic_cast<const TLVAbsatz&>(*band.Kinder.at(i));
}

TEST(LVVorlage, FormattedGroupsGiveSeparateRuns)
{
    // Bold is set inside the inner group and ends with its closing brace, so the text splits into
    // two runs of one paragraph.
    auto v = Lies("{\\rtf1{\\b fett}normal\\par}");
    ASSERT_EQ(v->Wurzel->Kinder.size(), 1u);
    const TLVAbsatz& a = AbsatzAn(*v->Wurzel, 0);
    ASSERT_EQ(a.Laeufe.size(), 2u);
    EXPECT_EQ(a.Laeufe[0].Text, QStringLiteral("fett"));
    EXPECT_TRUE(a.Laeufe[0].Fett);
    EXPECT_EQ(a.Laeufe[1].Text, QStringLiteral("normal"));
    EXPECT_FALSE(a.Laeufe[1].Fett);
    // No \fs is given, so this is the default: RTF counts 24 half-points, which are 12 points.
    EXPECT_EQ(a.Laeufe[1].Groesse, 12);
}

TEST(LVVorlage, FieldsBecomeFieldRunsWithoutTheirPlaceholder)
{
    // The name must come out the same whether the placeholder stands loose in the field group,
    // sits in a \fldrslt group or is absent. The third case adds a lower-case keyword, extra
    // blanks and a number format, which stays part of the name.
    struct Fall {
        QByteArray Rtf;
        QString Erwartet;
    } faelle[] = {
        {"{\\rtf1 Projekt: {\\b{\\field{\\*\\fldinst{MERGEFIELD #Projektname }}<Name des Projektes>}} Ende\\par}",
         "Projekt: [#Projektname] Ende"},
        {"{\\rtf1 Seite {\\field{\\*\\fldinst{PAGE}}{\\*\\fldrslt{PAGE}}}\\par}", "Seite [PAGE]"},
        {"{\\rtf1 {\\field{\\*\\fldinst{ mergefield  #MENGE%.1f }}}\\par}", "[#MENGE%.1f]"},
    };
    for (const Fall& f : faelle) {
        auto v = Lies(f.Rtf);
        ASSERT_EQ(v->Wurzel->Kinder.size(), 1u) << f.Rtf.constData();
        EXPECT_EQ(Text(AbsatzAn(*v->Wurzel, 0)), f.Erwartet) << f.Rtf.constData();
    }
    // Bold is opened one group outside the field, so the field run has to inherit the state of the
    // enclosing group.
    auto v = Lies("{\\rtf1 {\\b{\\field{\\*\\fldinst{MERGEFIELD #Projektname }}<Name>}}\\par}");
    const TLVLauf& feld = AbsatzAn(*v->Wurzel, 0).Laeufe.at(0);
    EXPECT_TRUE(feld.IstFeld);
    EXPECT_TRUE(feld.Fett); // the formatting outside the field group
}

TEST(LVVorlage, CharactersFromWindows1252AndUnicode)
{
    struct Fall {
        QByteArray Rtf;
        QString Erwartet;
    } faelle[] = {
        {"Dachfl\\'e4che f\\'fcr Gro\\'dfe \\'80", QStringLiteral("Dachfläche für Große €")},
        {"\\u8364?5", QStringLiteral("€5")},
        {"\\uc2\\u8364\\'80\\'80x", QStringLiteral("€x")},
        {"\\u-4064?", QString(QChar(0xF020))},
        {"a\\~b\\_c\\{\\}\\\\", QStringLiteral("a\u00A0b-c{}\\")},
        {"\\'zz!", QStringLiteral(" !")},
        {"Z\\\xFC" "rich", QStringLiteral("Zrich")}, // a control symbol produces nothing
    };
    for (const Fall& f : faelle) {
        // The blank after \rtf1 ends the control word and is swallowed, so it does not show up in
        // the expected text.
        auto v = Lies("{\\rtf1 " + f.Rtf + "\\par}");
        ASSERT_EQ(v->Wurzel->Kinder.size(), 1u) << f.Rtf.constData();
        EXPECT_EQ(Text(AbsatzAn(*v->Wurzel, 0)), f.Erwartet) << f.Rtf.constData();
    }
}

TEST(LVVorlage, BoldParameterAndFontSize)
{
    // Bold is already on before the word under test, so \b0 has something to switch off. Any other
    // parameter shown here, even -1, means on.
    struct Fall {
        QByteArray Wort;
        bool Fett;
    } faelle[] = {{"\\b0", false}, {"\\b", true}, {"\\b1", true}, {"\\b-1", true}};
    for (const Fall& f : faelle) {
        auto v = Lies("{\\rtf1\\b " + f.Wort + " x\\par}");
        EXPECT_EQ(AbsatzAn(*v->Wurzel, 0).Laeufe.at(0).Fett, f.Fett) << f.Wort.constData();
    }
    // \fs counts half-points and the division drops the remainder: 21 / 2 = 10. The paragraph
    // takes the same size as its run.
    auto v = Lies("{\\rtf1\\fs21 klein\\par}");
    EXPECT_EQ(AbsatzAn(*v->Wurzel, 0).Laeufe.at(0).Groesse, 10);
    EXPECT_EQ(AbsatzAn(*v->Wurzel, 0).Schriftgroesse, 10);
}

TEST(LVVorlage, BandsNestOnlyInDataBands)
{
    // The second band of kind 2 starts while the first is open and closes it, so the two become
    // siblings. A band of kind 0 is a data band and takes the next one as a child. One end marker
    // follows "innen" although two bands are open; the end of the text does for the rest.
    const QByteArray rtf = "{\\rtf1 oben\\par\n" + Band(2) + "eins\\par\n" + Band(2) + "zwei\\par\n" + BandEnde() +
                           Band(0, 0, "Positionen") + Band(2) + "innen\\par\n" + BandEnde() + "}";
    auto v = Lies(rtf);
    const auto& k = v->Wurzel->Kinder;
    ASSERT_EQ(k.size(), 4u);
    EXPECT_EQ(Text(AbsatzAn(*v->Wurzel, 0)), QStringLiteral("oben")); // outside any band: the root
    auto* eins = dynamic_cast<TLVBand*>(k[1].get());
    auto* zwei = dynamic_cast<TLVBand*>(k[2].get());
    auto* daten = dynamic_cast<TLVBand*>(k[3].get());
    ASSERT_TRUE(eins && zwei && daten);
    // No empty paragraph from the marker's own \par.
    EXPECT_EQ(Text(eins->Kinder), QStringLiteral("eins"));
    EXPECT_EQ(Text(zwei->Kinder), QStringLiteral("zwei"));
    EXPECT_EQ(daten->Art, 0);
    // List names are stored in upper case, whatever the marker says.
    EXPECT_EQ(daten->Liste, QStringLiteral("POSITIONEN"));
    ASSERT_EQ(daten->Kinder.size(), 1u);
    auto* innen = dynamic_cast<TLVBand*>(daten->Kinder[0].get());
    ASSERT_TRUE(innen);
    EXPECT_EQ(Text(innen->Kinder), QStringLiteral("innen"));
    // Copying this inner band, which is of kind 2, is refused with an exception.
    EXPECT_THROW(innen->Kopie(), Exception);
}

TEST(LVVorlage, BandParametersAndCalculations)
{
    // The arguments are kind, subkind, list, calculation before and calculation after. The list
    // name goes to upper case, while both calculations must keep their spelling.
    auto v = Lies("{\\rtf1" + Band(3, 3, "titel", "summe := 0;", "summe := summe + Position.gp") + "x\\par}");
    auto* b = dynamic_cast<TLVBand*>(v->Wurzel->Kinder.at(0).get());
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Art, 3);
    EXPECT_EQ(b->Unterart, 3);
    EXPECT_EQ(b->Liste, QStringLiteral("TITEL"));
    EXPECT_EQ(b->RechnungVorher, QStringLiteral("summe := 0;"));
    EXPECT_EQ(b->RechnungNachher, QStringLiteral("summe := summe + Position.gp"));
    // A marker with unreadable numbers still makes a band, with kind 2 and subkind 0. The list
    // name is read as hex pairs: 4G is no pair and gives a blank, 41 gives A.
    auto kaputt = Lies("{\\rtf1{\\*\\wpmergepar x;;y;;;;4G41;}\\wpmergestart\\par a\\par}");
    auto* k = dynamic_cast<TLVBand*>(kaputt->Wurzel->Kinder.at(0).get());
    ASSERT_TRUE(k);
    EXPECT_EQ(k->Art, 2);
    EXPECT_EQ(k->Unterart, 0);
    EXPECT_EQ(k->Liste, QStringLiteral(" A"));
}

TEST(LVVorlage, BackgroundNeedsShading)
{
    // The empty entry before the first semicolon is colour 0, so \cbpat2 means the second one
    // written out: 0, 128, 255, stored as 0x0080FF.
    const QByteArray farben = "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}";
    auto ohne = Lies("{\\rtf1" + farben + "\\cbpat2 x\\par}");
    EXPECT_EQ(AbsatzAn(*ohne->Wurzel, 0).Hintergrundfarbe, -1);
    auto mit = Lies("{\\rtf1" + farben + "\\cbpat2\\shading10000 x\\par}");
    EXPECT_EQ(AbsatzAn(*mit->Wurzel, 0).Hintergrundfarbe, 0x0080FF);
    // Index 7 lies past the end of the table; the paragraph then has no background, the same -1 as
    // without shading.
    auto ausserhalb = Lies("{\\rtf1" + farben + "\\cbpat7\\shading10000 x\\par}");
    EXPECT_EQ(AbsatzAn(*ausserhalb->Wurzel, 0).Hintergrundfarbe, -1);
}

TEST(LVVorlage, RowsTakeOnlySingleBorders)
{
    // Border words apply to the cell that the next \cellx closes. The first cell gets top and left
    // as single lines and a double one below; in the second, \brdrnone comes after \brdrs for the
    // same side, and the later word wins.
    const QByteArray rtf = "{\\rtf1\\trowd\\trleft100\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrdb\\cellx2000"
                           "\\clbrdrr\\brdrs\\clbrdrr\\brdrnone\\cellx4000\n"
                           "\\pard\\intbl A\\cell B1\\par B2\\cell\\row\\pard nach\\par}";
    auto v = Lies(rtf);
    ASSERT_EQ(v->Wurzel->Kinder.size(), 2u);
    auto* z = dynamic_cast<TLVZeile*>(v->Wurzel->Kinder[0].get());
    ASSERT_TRUE(z);
    EXPECT_EQ(z->LinkerRand, 100);
    ASSERT_EQ(z->Zellen.size(), 2u);
    const TLVZelle& a = *z->Zellen[0];
    EXPECT_TRUE(a.RahmenOben);
    EXPECT_TRUE(a.RahmenLinks);
    EXPECT_FALSE(a.RahmenUnten); // a double border is no single one
    EXPECT_FALSE(a.RahmenRechts);
    EXPECT_EQ(a.RechterRand, 2000);
    EXPECT_FALSE(z->Zellen[1]->RahmenRechts);
    // The \par inside the second cell starts another paragraph there, shown with a slash, and does
    // not end the row.
    EXPECT_EQ(Text(v->Wurzel->Kinder), QStringLiteral("|A|B1/B2|\nnach"));
}

TEST(LVVorlage, PageSettingsAndSkippedDestinations)
{
    // The page values differ from one another, so a setting stored in the wrong field shows. Font
    // table, info, header and the unknown group marked with \* must leave no text behind.
    auto v = Lies("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\info{\\title Titel}}{\\header Kopfzeile\\par}"
                  "\\paperw12000\\paperh17000\\margl850\\margr851\\margt852\\margb853\\deftab254\\headery700"
                  "\\footery710{\\*\\unbekannt gar nichts}Text\\par}");
    EXPECT_EQ(v->Papierbreite, 12000);
    EXPECT_EQ(v->Papierhoehe, 17000);
    EXPECT_EQ(v->RandLinks, 850);
    EXPECT_EQ(v->RandRechts, 851);
    EXPECT_EQ(v->RandOben, 852);
    EXPECT_EQ(v->RandUnten, 853);
    EXPECT_EQ(v->Tabweite, 254);
    EXPECT_EQ(v->Kopfabstand, 700);
    EXPECT_EQ(v->Fussabstand, 710);
    EXPECT_EQ(Text(v->Wurzel->Kinder), QStringLiteral("Text"));
}

TEST(LVVorlage, TabsBreaksAndParagraphState)
{
    // \tab and \line stay inside the paragraph as characters; only \par ends it. \pard then resets
    // alignment and tab stops, which the second paragraph shows.
    auto v = Lies("{\\rtf1\\qr\\li100\\fi-50\\ri20\\sb40\\sa60\\tx500\\tx900 a\\tab b\\line c\\par\\pard d\\par}");
    const TLVAbsatz& a = AbsatzAn(*v->Wurzel, 0);
    EXPECT_EQ(Text(a), QStringLiteral("a\tb\nc"));
    EXPECT_EQ(a.Ausrichtung, 1);
    EXPECT_EQ(a.EinzugLinks, 100);
    EXPECT_EQ(a.EinzugErsteZeile, -50);
    EXPECT_EQ(a.EinzugRechts, 20);
    EXPECT_EQ(a.AbstandVor, 40);
    EXPECT_EQ(a.AbstandNach, 60);
    EXPECT_EQ(a.Tabulatoren, (std::vector<int>{500, 900}));
    const TLVAbsatz& d = AbsatzAn(*v->Wurzel, 1);
    EXPECT_EQ(d.Ausrichtung, 0);
    EXPECT_TRUE(d.Tabulatoren.empty());
}

// Outside bytes: every bound fails cleanly with the German message and
// leaves the template as it was; cells and parameters are clamped.
TEST(LVVorlage, BoundsFailCleanly)
{
    // Three limits are hit in turn: group depth, band depth and input size. The bands are data
    // bands without end markers, so each one opens inside the one before.
    const QByteArray tief = QByteArray(100000, '{') + "x" + QByteArray(100000, '}');
    QByteArray baender = "{\\rtf1";
    for (int i = 0; i < 100; ++i)
        baender += Band(0, 0, "A");
    baender += "}";
    const QByteArray gross = "{\\rtf1 " + QByteArray(lvgrenzen::kMaxVorlageBytes, 'x') + "}";
    // The list needs one common element type; baender is not const, so its address has to be cast
    // to match the other two.
    for (const QByteArray* rtf : {&tief, static_cast<const QByteArray*>(&baender), &gross}) {
        TLVVorlage v;
        // A good read comes first, so that the tree has content which the failing read could
        // damage.
        v.LeseRtf("{\\rtf1 vorher\\par}");
        try {
            v.LeseRtf(*rtf);
            ADD_FAILURE() << "no error for " << rtf->left(40).constData();
        } catch (const ELVVorlage& e) {
            EXPECT_TRUE(ExceptionMessage(e).startsWith(QStringLiteral("Die Vorlage ist beschädigt oder zu groß: ")))
                << ExceptionMessage(e).toStdString();
        }
        EXPECT_EQ(Text(v.Wurzel->Kinder), QStringLiteral("vorher"));
    }
}

TEST(LVVorlage, CellsAndParametersAreClamped)
{
    // Too many cells and oversized numbers are no error, unlike the limits above: 100 cell edges
    // and 200 cell texts end as kMaxZellen cells, and a 14-digit paper width becomes
    // kMaxParameter.
    QByteArray rtf = "{\\rtf1\\trowd";
    for (int i = 1; i <= 100; ++i)
        rtf += "\\cellx" + QByteArray::number(i * 100);
    rtf += "\\pard\\intbl ";
    for (int i = 0; i < 200; ++i)
        rtf += "z\\cell";
    rtf += "\\row\\pard\\paperw99999999999999 \\fs999999 x\\par}";
    auto v = Lies(rtf);
    auto* z = dynamic_cast<TLVZeile*>(v->Wurzel->Kinder.at(0).get());
    ASSERT_TRUE(z);
    EXPECT_EQ(int(z->Zellen.size()), lvgrenzen::kMaxZellen);
    EXPECT_EQ(v->Papierbreite, lvgrenzen::kMaxParameter);
    // Child 0 is the row, so the paragraph after it is child 1. Its font size is held at 1000.
    EXPECT_EQ(AbsatzAn(*v->Wurzel, 1).Laeufe.at(0).Groesse, 1000);
}

} // namespace
