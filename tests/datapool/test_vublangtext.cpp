// Long texts, names and field values of a Leistung: variant placeholders,
// comments, text objects, individual fields, "#" markers, the default
// template, separator texts, article and base-article fields, and the bound
// on expansions that never settle.
#include "DatapoolTestSupport.h"
#include "../roofterms/PrintQString.h"

#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "foundation/PascalFormat.h"

using namespace cadtest;
using namespace pooltest;

namespace {

// Each test works on the Leistung l, which uses two variant lists of the pool: a colour and a
// shape. A test sets a template, makes a choice with choose and then reads the expanded result
// through langtext or feldwert.
class Texts : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        // The pool must exist before add is called, because add puts the lists into it.
        NewDatenpool();
        farbe = add(MakeList(QStringLiteral("Farbe"), {"Rot", "Grün", "Blau"}));
        form = add(MakeList(QStringLiteral("Form"), {"Eck", "Rund"}));
        // Only "Rot" gets a long-text name and a description. The long text therefore shows "rot
        // lackiert" for it, while "Grün" and "Blau" appear under their plain names.
        VariantOf(farbe, 0)->LangtextName = QStringLiteral("rot lackiert");
        VariantOf(farbe, 0)->Description = QStringLiteral("RAL 3000");
        // Colours get digits and shapes get letters, so the code of a full choice reads like "0A"
        // for Rot and Eck or "1B" for Grün and Rund. Maker articles in the tests are matched by
        // this code.
        for (int i = 0; i < 3; ++i)
            VariantOf(farbe, i)->Code = QString::number(i);
        for (int i = 0; i < 2; ++i)
            VariantOf(form, i)->Code = QString(QChar(u'A' + i));
        l.Name = QStringLiteral("Ziegel");
        l.VariantLists = {farbe, form};
        // Both members must name the same lists. A test that changes VariantLists sets
        // WorkingLists again as well.
        l.WorkingLists = l.VariantLists;
    }
    // The list goes into the pool, and the returned pointer lets the test select from it later.
    TVubVariantList* add(TVubVariantList* list)
    {
        Datenpool.GlobaleVariantenlisten->Add(list);
        return list;
    }
    void choose(int f, int g)
    {
        // The former choice is dropped first, so a test can call this several times. The range is
        // 0 to 2 for f and 0 to 1 for g.
        l.ResetVarianten();
        l.ResetVariantenlisten();
        l.SelectVariant(VariantOf(farbe, f));
        l.SelectVariant(VariantOf(form, g));
    }
    // Overwrites the template of l and joins the resulting lines with "|", so one string shows
    // where the lines break. With dollar set, "$" signs left over become "#"; with standard set,
    // an empty template is replaced by the default one.
    QString langtext(const QString& templ, bool dollar = false, bool standard = false)
    {
        l.Langtext = templ;
        QStringList lines;
        l.GetLangtext(lines, true, dollar, standard);
        return lines.join(QLatin1Char('|'));
    }
    TVubIFFieldDes* field(const QString& name, const QString& standard)
    {
        TGUID guid;
        CreateGUIDCompat(guid);
        auto des = TVubIFFieldDes::CreateBuiltIn(guid, name, standard);
        TVubIFFieldDes* raw = des.get();
        // release hands the definition to the pool's list; the raw pointer taken before stays
        // usable for the test.
        Datenpool.FeldDefinitionen->Add(des.release());
        return raw;
    }
    // The Leistung's own value of the field.
    void ownValue(TVubIFFieldDes* des, const QString& text)
    {
        // The list of own values is created on the first call, and later calls add to the same
        // one.
        if (!l.IndividualFields)
            l.IndividualFields = std::make_unique<TVubIndividualFeldListe>(&l);
        auto* feld = new TVubIndividualFeld;
        feld->Beschreibung = des;
        feld->Wert = std::make_unique<TVubIFDataField>(des);
        feld->Wert->Text = text;
        l.IndividualFields->Add(feld);
        // Binding comes last, when the new value is already in the list.
        l.BindIndividualFields();
    }
    TVubTextObjekt* textObjekt(const QString& name, const QString& text)
    {
        auto* objekt = new TVubTextObjekt;
        objekt->Name = name;
        objekt->Text = text;
        Datenpool.Texte->Add(objekt);
        // The same object is entered in both collections of the pool, Texte and Textobjekte.
        Datenpool.Textobjekte.append(objekt);
        return objekt;
    }
    // The price of a rule is given by its name: "12,50 €" stands for 12.50. No condition on
    // variants is set.
    TVubExcludeList* priceRule(const QString& name)
    {
        auto* rule = new TVubExcludeList;
        rule->Name = name;
        l.Ausschluesse->Add(rule);
        return rule;
    }
    QString feldwert(const QString& templ, bool anzeige = false, bool roh = false)
    {
        // The third argument is fixed to false. The test for line breaks needs it true and calls
        // GetFeldwert directly.
        return l.GetFeldwert(templ, anzeige, false, roh);
    }

    TVubVariantList* farbe = nullptr;
    TVubVariantList* form = nullptr;
    TVubLeistung l;
};

TEST_F(Texts, PlaceholdersOfTheLongText)
{
    // "Hin" is the beginning of "Hinweis" and is added first. "@Hinweis!" must still give "lang!"
    // and not "kurzweis!", so the longer name has to win whatever the order of adding.
    textObjekt(QStringLiteral("Hin"), QStringLiteral("kurz"));
    textObjekt(QStringLiteral("Hinweis"), QStringLiteral("lang"));
    field(QStringLiteral("Dicke"), QStringLiteral("3 mm"));
    // The rows also fix the edge cases: a brace that is never closed stays as text, names match
    // without regard to case, a closing line break adds no empty line, and the character made of
    // the bytes C3 BF is dropped.
    struct Case {
        const char* templ;
        // With the flag, both signs in "Preis $ je $Stück" become "#", since neither starts a
        // known list name. Without it, a lone "$" stays.
        bool dollar;
        const char* expected;
    } cases[] = {
        {"Ziegel $Farbe", false, "Ziegel rot lackiert"},
        {"Ziegel $FARBE, $form", false, "Ziegel rot lackiert, Eck"},
        {"Farbton $@Farbe", false, "Farbton RAL 3000"},
        {"A{Kommentar}B", false, "AB"},
        {"A{eins}{zwei}B", false, "AB"},
        {"offen { bleibt", false, "offen { bleibt"},
        {"Preis $ je $Stück", true, "Preis # je #Stück"},
        {"Preis $ je", false, "Preis $ je"},
        {"@Hinweis!", false, "lang!"},
        {"@Hin!", false, "kurz!"},
        {"Dicke &Dicke", false, "Dicke 3 mm"},
        {"Zeile 1\r\nZeile 2\r\n", false, "Zeile 1|Zeile 2"},
        {"ohne\xC3\xBF" "Zeichen", false, "ohneZeichen"},
    };
    choose(0, 0);
    for (const Case& c : cases)
        EXPECT_EQ(langtext(QString::fromUtf8(c.templ), c.dollar), QString::fromUtf8(c.expected)) << c.templ;
}

TEST_F(Texts, NameUsesTheVariantNameOnOneLine)
{
    choose(0, 1);
    l.Name = QStringLiteral("  Ziegel $Farbe\r\n$Form $x  ");
    // Unlike the long text, the name uses "Rot" and not "rot lackiert". The line break turns into
    // one space, the outer blanks are trimmed and the unknown "$x" becomes "#x".
    EXPECT_EQ(l.GetName(), QStringLiteral("Ziegel Rot Rund #x"));
}

TEST_F(Texts, WithoutAChoiceTheVariantPlaceholdersVanish)
{
    // Only the placeholders go; the blanks around them stay, which leaves two spaces in the middle
    // and one at the end.
    EXPECT_EQ(langtext(QStringLiteral("Ziegel $Farbe in $Form")), QStringLiteral("Ziegel  in "));
}

TEST_F(Texts, DefaultTemplateIsAlignedOnTheColon)
{
    choose(1, 0);
    const QStringList lines = langtext(QString(), false, true).split(QLatin1Char('|'));
    // One line for the name, one for each of the two lists and one for the article number.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Ziegel"));
    // "Art.Nr." has 7 characters, so "Farbe" is padded with two blanks before " : " follows.
    EXPECT_EQ(lines[1], QStringLiteral("Farbe   : Grün"));
    EXPECT_EQ(lines[2], QStringLiteral("Form    : Eck"));
    EXPECT_EQ(lines[3], QStringLiteral("Art.Nr. : ") + l.GetHAN());
    // A list name longer than "Art.Nr." sets the column.
    farbe->Name = QStringLiteral("Oberfläche");
    const QStringList wide = langtext(QString(), false, true).split(QLatin1Char('|'));
    for (int i = 1; i < wide.size(); ++i)
        EXPECT_EQ(wide[i].indexOf(QLatin1String(" : ")), 10) << wide[i].toStdString();
    // Without the option an empty template stays empty.
    EXPECT_EQ(langtext(QString()), QString());
}

TEST_F(Texts, HashMarkersBecomeEmptyWhileAProjectIsOpen)
{
    EXPECT_EQ(langtext(QStringLiteral("Länge #LAENGE m")), QStringLiteral("Länge #LAENGE m"));
    // The project is open from here to the end of the test, so the check without a project has to
    // come before it. The marker then vanishes, but the blanks on both sides remain.
    FixtureProjekt fx;
    EXPECT_EQ(langtext(QStringLiteral("Länge #LAENGE m")), QStringLiteral("Länge  m"));
}

TEST_F(Texts, SeparatorTextsAreCutFromTheBeginning)
{
    // The order in the pool matters, since each separator is tried once, in this order, at the
    // beginning of the text.
    for (const char* text : {"-- ", "** "}) {
        auto* trenn = new TVubTrenntext;
        trenn->Text = QString::fromUtf8(text);
        Datenpool.Trenntexte->Add(trenn);
    }
    // "-- " is cut first, then "** ", which now stands in front. The one at the end is not
    // touched.
    EXPECT_EQ(langtext(QStringLiteral("-- ** Text -- ")), QStringLiteral("Text -- "));
    // When "-- " is tried, the text still starts with "** ". After "** " is cut there is no second
    // round, so "-- " stays.
    EXPECT_EQ(langtext(QStringLiteral("** -- Text")), QStringLiteral("-- Text"));
}

TEST_F(Texts, ATextObjectThatIncludesItselfStopsAtTheCap)
{
    textObjekt(QStringLiteral("Kopf"), QStringLiteral("x@Kopf"));
    const QString text = langtext(QStringLiteral("@Kopf"));
    // Each pass turns "@Kopf" into "x@Kopf" and so adds one "x". After kMaxTextPasses passes the
    // expansion stops with the last placeholder still in the text.
    EXPECT_EQ(text, QString(kMaxTextPasses, QLatin1Char('x')) + QStringLiteral("@Kopf"));
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("abgebrochen"))) << tmp.logText().toStdString();
}

TEST_F(Texts, SampleLVTextReplacesTheTemplate)
{
    auto* article = new TVubHerstellerArtikelnummer;
    // "0A" is the code of the choice Rot and Eck, so choose(0, 0) leads to this article and its
    // number 4711.
    article->Variantencode = QStringLiteral("0A");
    article->Artikelnummer = QStringLiteral("4711");
    l.GetHerstellerArtikelListe()->Add(article);
    QString asked;
    // The hook is global and the lambda refers to the local variable asked, so it must be removed
    // before the test ends. The checks after it are EXPECTs, which go on after a failure, so the
    // removal is reached.
    MusterLVLookup = [&](const QString& nummer, bool& found, QString& text) {
        asked = nummer;
        found = nummer == QLatin1String("4711");
        text = QStringLiteral("aus dem Muster-LV\r\nzweite Zeile");
        return true;
    };
    choose(0, 0);
    EXPECT_EQ(langtext(QStringLiteral("eigen")), QStringLiteral("aus dem Muster-LV|zweite Zeile"));
    EXPECT_EQ(asked, QStringLiteral("4711"));
    // A choice without a maker number keeps the template.
    choose(1, 0);
    EXPECT_EQ(langtext(QStringLiteral("eigen")), QStringLiteral("eigen"));
    MusterLVLookup = nullptr;
}

// --- field values -------------------------------------------------------------------

TEST_F(Texts, FieldValuePlaceholders)
{
    field(QStringLiteral("Breite"), QStringLiteral("30"));
    // "Breite" is the beginning of this name. "IF.Breite in mm" has to give 300 and not "30 in
    // mm", so the longer field name must win.
    field(QStringLiteral("Breite in mm"), QStringLiteral("300"));
    priceRule(QStringLiteral("12,50 €"));
    auto* farbe2 = add(MakeList(QStringLiteral("Farbe2"), {"Weiß"}));
    // The order decides the result for "$Farbe2": Farbe stands before Farbe2, matches first and
    // leaves the "2" behind the chosen name.
    l.VariantLists = {farbe, farbe2, form};
    l.WorkingLists = l.VariantLists;
    // choose covers two lists only, so the three choices are made by hand, after the lists were
    // set.
    l.ResetVarianten();
    l.ResetVariantenlisten();
    l.SelectVariant(VariantOf(farbe, 0));
    l.SelectVariant(VariantOf(farbe2, 0));
    l.SelectVariant(VariantOf(form, 1));
    l.Mengeneinheit = QStringLiteral("m²");
    struct Case {
        const char* templ;
        // The flag selects the display form. A price of 12.50 then reads "12,50" instead of
        // "1250", its value in cents, and a semicolon is kept, while the other form turns it into
        // a comma. "Artikel.EuroPreis" gives "12,50" without the flag too.
        bool anzeige;
        const char* expected;
    } cases[] = {
        {"$Farbe2", false, "Rot2"}, // the first list whose name fits wins
        {"$Form", false, "Rund"},
        {"$Dach", false, "#Dach"},
        {"IF.Breite in mm", false, "300"},
        {"IF.Breite", false, "30"},
        {"if.breite IN MM", false, "300"},
        {"IF.Höhe", false, "IF.Höhe"},
        {"artikel.preis", false, "1250"},
        {"ARTIKEL.PREIS", true, "12,50"},
        {"Artikel.EuroPreis", false, "12,50"},
        {"ARTIKEL.ABSOLUTEINDEX", false, "1"},
        {"ARTIKEL.GRUPPEN", false, "GRUPPEN"},
        {"ARTIKEL.UNBEKANNT", false, "ARTIKEL.UNBEKANNT"},
        {"Text {Kommentar} Ende", false, "Text  Ende"},
        {"a { b", false, "a { b"},
        {"BASISARTIKEL.ZUORDNUNG", false, "||"},
        {"basisartikel.positionstyp", false, "STANDARD"},
        {"BASISARTIKEL.EINHEIT", false, "m²"},
        {"BASISARTIKEL.PREISEINHEIT", false, "1"},
        {"BASISARTIKEL.X", false, "BASISARTIKEL.X"},
        {"Preis; Menge", false, "Preis, Menge"},
        {"Preis; Menge", true, "Preis; Menge"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(feldwert(QString::fromUtf8(c.templ), c.anzeige), QString::fromUtf8(c.expected)) << c.templ;
}

TEST_F(Texts, ArticleAndBaseArticleNames)
{
    choose(2, 0);
    // "$@FARBE" asks for the description, and "Blau" has none, so this placeholder becomes empty.
    l.Name = QStringLiteral("Ziegel $Farbe $@FARBE");
    EXPECT_EQ(feldwert(QStringLiteral("artikel.name")), QStringLiteral("Ziegel Blau"));
    EXPECT_EQ(feldwert(QStringLiteral("ARTIKEL.NAME")), QStringLiteral("Ziegel Blau"));
    // The base article stands for no particular choice: both placeholders are emptied and the two
    // blanks before them stay. ARTIKEL.NAME is trimmed instead.
    EXPECT_EQ(feldwert(QStringLiteral("BASISARTIKEL.NAME")), QStringLiteral("Ziegel  "));
    l.DatanormZusatz = QStringLiteral(" $Form");
    // The addition is expanded like the name and appended to it. The blank left by the empty
    // description and the leading one of " $Form" make two.
    EXPECT_EQ(feldwert(QStringLiteral("BASISARTIKEL.DATANORMNAME")), QStringLiteral("Ziegel Blau  Eck"));
    EXPECT_EQ(l.Name, QStringLiteral("Ziegel $Farbe $@FARBE"));
}

TEST_F(Texts, PricesRoundHalfToEven)
{
    const struct {
        const char* rule;
        const char* roh;
        const char* anzeige;
    } cases[] = {{"12,50 €", "1250", "12,50"}, {"0,125 €", "12", nullptr}, {"0,135 €", "14", nullptr}};
    choose(0, 0);
    for (const auto& c : cases) {
        // The rule of the previous case is removed, so a single price is in force.
        l.Ausschluesse->FreeChildren();
        priceRule(QString::fromUtf8(c.rule));
        EXPECT_EQ(feldwert(QStringLiteral("ARTIKEL.PREIS")), QString::fromUtf8(c.roh)) << c.rule;
        // A null pointer marks a case whose display form is not checked.
        if (c.anzeige) {
            EXPECT_EQ(feldwert(QStringLiteral("ARTIKEL.PREIS"), true), QString::fromUtf8(c.anzeige)) << c.rule;
        }
    }
}

TEST_F(Texts, AssignmentTypeAndLongTextLines)
{
    choose(0, 0);
    l.Zuordnung = true;
    l.ZuordnungTyp = TMengenTyp{htDachflaechen, 0};
    // The three parts are the flag, the kind and the type name. Without an assignment the same
    // field gives just "||".
    EXPECT_EQ(feldwert(QStringLiteral("BASISARTIKEL.ZUORDNUNG")),
              QStringLiteral("1|Dachflaeche|") + GetMengenTypName(l.ZuordnungTyp, false));
    l.Langtext = QStringLiteral("Eins\r\nZwei $Farbe\r\nDrei");
    // The index counts from 1, and the line keeps its CR LF. An index past the last line, like 5
    // here, gives an empty text.
    EXPECT_EQ(feldwert(QStringLiteral("ARTIKEL.LANGTEXT[2]"), false, true), QStringLiteral("Zwei rot lackiert\r\n"));
    EXPECT_EQ(feldwert(QStringLiteral("ARTIKEL.LANGTEXT[5]"), false, true), QString());
    EXPECT_EQ(feldwert(QStringLiteral("ARTIKEL.LANGTEXT"), false, true),
              QStringLiteral("Eins\r\nZwei rot lackiert\r\nDrei\r\n"));
    // "x" is not a number, so the whole long text is inserted. It ends with CR LF after "Drei",
    // the "/" follows on a line of its own, and that line is closed with CR LF too.
    EXPECT_EQ(feldwert(QStringLiteral("ARTIKEL.LANGTEXT[x]/"), false, true),
              QStringLiteral("Eins\r\nZwei rot lackiert\r\nDrei\r\n/\r\n"));
    // The long text is the Leistung's own again afterwards.
    EXPECT_EQ(l.Langtext, QStringLiteral("Eins\r\nZwei $Farbe\r\nDrei"));
}

TEST_F(Texts, LineBreaksOfTheDisplayForm)
{
    // Without the display form the breaks vanish. The display form keeps the inner one as a single
    // LF and cuts the one at the end; with ganz set as well, no break is left.
    const struct {
        bool anzeige, ganz;
        const char* expected;
    } cases[] = {{false, false, "ab"}, {true, false, "a\nb"}, {true, true, "ab"}};
    for (const auto& c : cases)
        EXPECT_EQ(l.GetFeldwert(QStringLiteral("a\r\nb\r\n"), c.anzeige, c.ganz, false), QString::fromUtf8(c.expected));
}

TEST_F(Texts, MakerArticleFieldsAndItsOwnIndividualValues)
{
    TVubIFFieldDes* gewicht = field(QStringLiteral("Gewicht in KG"), QStringLiteral("1"));
    auto* article = new TVubHerstellerArtikelnummer;
    article->Variantencode = QStringLiteral("1B");
    article->Artikelnummer = QStringLiteral("4711");
    article->EAN = QStringLiteral("4006381333931");
    article->Gewicht = 2.5;
    auto* feld = new TVubIndividualFeld;
    feld->Beschreibung = gewicht;
    feld->Wert = std::make_unique<TVubIFDataField>(gewicht);
    feld->Wert->Text = QStringLiteral("4,2");
    // The article carries its own value "4,2" for the field, which goes before the default "1" of
    // the definition as long as this article is the chosen one.
    article->GetIndividualfelder()->Add(feld);
    l.GetHerstellerArtikelListe()->Add(article);
    choose(1, 1);
    // Four fields in one template, with "/" between them to show which part is empty. The weight
    // is written with a decimal comma.
    EXPECT_EQ(feldwert(QStringLiteral("ARTIKEL.EAN/ARTIKEL.GEWICHT/ARTIKEL.VARCODE/IF.Gewicht in KG")),
              QStringLiteral("4006381333931/2,5/1B/4,2"));
    // Without a matching article: nothing, the choice's code, the default.
    choose(0, 1);
    EXPECT_EQ(feldwert(QStringLiteral("ARTIKEL.EAN/ARTIKEL.GEWICHT/ARTIKEL.VARCODE/IF.Gewicht in KG")),
              QStringLiteral("//") + l.GetVariantencode() + QStringLiteral("/1"));
}

TEST_F(Texts, IndividualValuesWithPlaceholdersAreExpanded)
{
    TVubIFFieldDes* bezeichnung = field(QStringLiteral("Bezeichnung"), QString());
    ownValue(bezeichnung, QStringLiteral("Ziegel $Farbe {intern}"));
    choose(2, 0);
    // The member is held through a more general type, so the cast is checked before the list is
    // used.
    auto* list = dynamic_cast<TVubIndividualFeldListe*>(l.IndividualFields.get());
    ASSERT_NE(list, nullptr);
    // Asking the list directly and using the placeholder give the same text. The comment in braces
    // is dropped and the blank before it stays.
    EXPECT_EQ(list->GetFieldText(bezeichnung), QStringLiteral("Ziegel Blau "));
    EXPECT_EQ(feldwert(QStringLiteral("IF.Bezeichnung")), QStringLiteral("Ziegel Blau "));
}

TEST_F(Texts, AValueThatBringsBackItsPlaceholderStops)
{
    TVubIFFieldDes* schleife = field(QStringLiteral("Schleife"), QString());
    // The value contains its own placeholder, so each expansion brings it back and would never
    // come to an end.
    ownValue(schleife, QStringLiteral("<IF.Schleife>"));
    const QString result = feldwert(QStringLiteral("IF.Schleife"));
    // Unlike the test with the text object, this one does not fix the number of passes; it is
    // enough that the placeholder is still there and the log tells of the stop.
    EXPECT_TRUE(result.contains(QStringLiteral("IF.Schleife"))) << result.toStdString();
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("abgebrochen")));
}

TEST_F(Texts, GroupAndPictureFieldsReplaceWhatCameBefore)
{
    auto* group = new TVubGroup;
    group->Name = QStringLiteral("Dachziegel");
    Datenpool.Artikelliste->Add(group);
    auto* held = new TVubLeistung;
    held->Name = QStringLiteral("Biber");
    group->Add(held);
    // The group name replaces the field together with all text before it, so "vorher " is lost and
    // " nachher" stays.
    EXPECT_EQ(held->GetFeldwert(QStringLiteral("vorher ARTIKEL.GRUPPE nachher"), false, false, false),
              QStringLiteral("Dachziegel nachher"));
    // l is in no group. Here only the field itself becomes empty, and the text before it is kept.
    EXPECT_EQ(feldwert(QStringLiteral("vorher ARTIKEL.GRUPPE nachher")), QStringLiteral("vorher  nachher"));
}

} // namespace
