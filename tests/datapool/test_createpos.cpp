/*
 * Checks how TVubLeistung::CreatePos turns an article with its times, links, chosen variants and
 * CAD object into a position with calculation lines. Each test fills the fixture's Leistung and
 * the global pool, calls make() and compares the lines, quantities and prices that come out.
 * Discount groups, the dialog hook, the list of earlier positions and the abort status are globals
 * that CreatePos works with, so the fixture sets them back before and after each test. The later
 * tests cover quantities taken from model geometry and the surcharge lines copied from positions
 * already listed.
 */
#include "DatapoolTestSupport.h"

#include "datapool/vubHersteller.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "datapool/RabattgruppentypesU.h"
#include "datapool/vubCreatePos.h"
#include "datapool/vubIndividual.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "lv/LVStatus.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace pooltest;

namespace {

// Holds one Leistung, `l`, that the tests turn into positions, and a container for the articles
// its links point to. The helpers only build the input; nothing is calculated before make().
class Positions : public PoolFixture {
protected:
    void SetUp() override
    {
        // The base class empties the pool first, and NewDatenpool then sets up the one the helpers
        // add to. The other order would throw the new pool away.
        PoolFixture::SetUp();
        RabattgruppentypesFinalization();
        NewDatenpool();
        ResetLVAbbruchStatus();
        VariantDialogHook = nullptr;
        BisherigePositionen = nullptr;
        RabattAlsZuschlag = false;
        l.Name = QStringLiteral("Deckung");
        // The long text is enough for CreatePos to make a position, so a test needs no times or
        // links of its own. The name alone is not, as the first test shows.
        l.Langtext = QStringLiteral("Text");
    }
    void TearDown() override
    {
        VariantDialogHook = nullptr;
        BisherigePositionen = nullptr;
        RabattAlsZuschlag = false;
        ResetLVAbbruchStatus();
        RabattgruppentypesFinalization();
        PoolFixture::TearDown();
    }
    // Calls CreatePos without a position to fill, so the result is a new one that the caller owns.
    // An empty pointer means that there was nothing to make or that the user cancelled. The
    // object, if given, is the model part the quantities are taken from.
    std::unique_ptr<TVubPosition> make(TCADBase* objekt = nullptr)
    {
        return std::unique_ptr<TVubPosition>(l.CreatePos(nullptr, objekt, nullptr, false, false, false, false));
    }
    // An article of the given price (a price rule that always applies).
    TVubLeistung* article(const char* name, double preis)
    {
        auto* a = new TVubLeistung;
        a->Name = QString::fromUtf8(name);
        auto* rule = new TVubExcludeList;
        // The price is carried in the rule's name, as text: 0.5 becomes "0.5 €".
        rule->Name = QString::number(preis) + QStringLiteral(" €");
        a->Ausschluesse->Add(rule);
        articles.Add(a);
        return a;
    }
    // Links an article to `l` with the factor as its quantity. A null article is allowed and gives
    // a line with placeholder values. The link stays a child of `l` until a test extracts it.
    TVubKalkLink* link(TVubLeistung* a, double faktor = 1.0)
    {
        auto* k = new TVubKalkLink;
        k->Artikel = a;
        k->Faktor = faktor;
        l.Add(k);
        return k;
    }
    // Makes an execution variant that brings its own article, and enters it as already chosen.
    // CreatePos lends `l` a link for that article while it calculates, which is why tests compare
    // the child count before and after.
    TVubAusfuehrung* execution(TVubLeistung* a)
    {
        auto* list = new TVubAusfuehrungsliste;
        list->Name = QStringLiteral("Zubehör");
        auto* v = new TVubAusfuehrung;
        v->Name = QStringLiteral("Klammer");
        v->Artikel = a;
        v->VariantList = list;
        list->Add(v);
        Datenpool.GlobaleVariantenlisten->Add(list);
        l.VariantLists.append(list);
        // The working lists and the choice are set together by hand, since the dialog that would
        // otherwise fill them is not run here.
        l.WorkingLists = l.VariantLists;
        l.ChosenVariants = {v};
        return v;
    }

    // Shared by the helpers, so what a test adds stays for each later make() in the same test.
    TVubLeistung l;
    TVubBase articles;
};

TEST_F(Positions, NothingToMakeGivesNone)
{
    // Now only the name is left, with no text, time, link or price.
    l.Langtext.clear();
    EXPECT_FALSE(make());
    // A position handed in that comes out empty stays the caller's.
    TVubPosition given;
    // `given` lives on the stack. CreatePos returns null but must not delete it, and the name it
    // has already written shows that the position was used.
    EXPECT_EQ(l.CreatePos(nullptr, nullptr, &given, false, false, false, false), nullptr);
    EXPECT_EQ(given.Name, QStringLiteral("Deckung"));
}

TEST_F(Positions, TimesUnitAndTexts)
{
    // Each time gives its own line, site before workshop, with the minutes as the quantity.
    l.Baustellenzeit = 12;
    l.Werkstattzeit = 3;
    auto pos = make();
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->Mengeneinheit, QStringLiteral("Stck"));
    EXPECT_EQ(pos->Name, QStringLiteral("Deckung"));
    EXPECT_EQ(pos->Langtext, QStringList{QStringLiteral("Text")});
    ASSERT_EQ(pos->Count(), 2);
    EXPECT_EQ(pos->Zeile(0)->Name, QStringLiteral("Baustellenzeit Basis"));
    EXPECT_EQ(pos->Zeile(0)->Menge, 12);
    EXPECT_EQ(pos->Zeile(0)->Mengeneinheit, QStringLiteral("Min (B)"));
    EXPECT_EQ(pos->Zeile(1)->Name, QStringLiteral("Werkstattzeit Basis"));
    EXPECT_EQ(pos->Zeile(1)->Mengeneinheit, QStringLiteral("Min (W)"));
    // CreatePosStage keeps the last step reached. After a full run that is the price calculation;
    // after an exception it names the step that failed.
    EXPECT_EQ(CreatePosStage, QStringLiteral("CalcPreis"));
    // The Leistung's own unit replaces the default "Stck".
    l.Mengeneinheit = QStringLiteral("m²");
    EXPECT_EQ(make()->Mengeneinheit, QStringLiteral("m²"));
}

TEST_F(Positions, PriceFromTheChosenValuesElseTheBaseValue)
{
    const struct {
        // `a` and `b` are the values of the two chosen variants. Their sum is the price, 1.5 + 2 =
        // 3.5, but a sum of 0 falls back to the base value 7. The pair 1 and -1 shows that the sum
        // counts and not the single values.
        double a, b, expected;
    } cases[] = {{2.5, 0, 2.5}, {1, -1, 7}, {0, 0, 7}, {1.5, 2, 3.5}};
    TVubVariantList* farbe = MakeList(QStringLiteral("Farbe"), {"Rot"});
    TVubVariantList* form = MakeList(QStringLiteral("Form"), {"Eck"});
    // MakeList leaves ownership with the caller, and the pool takes the lists over here. The cases
    // reuse them and change only the values.
    Datenpool.GlobaleVariantenlisten->Add(farbe);
    Datenpool.GlobaleVariantenlisten->Add(form);
    l.Grundwert = 7;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        VariantOf(farbe, 0)->SetValue(c.a);
        VariantOf(form, 0)->SetValue(c.b);
        l.VariantLists = {farbe, form};
        l.WorkingLists = l.VariantLists;
        l.ChosenVariants = {VariantOf(farbe, 0), VariantOf(form, 0)};
        auto pos = make();
        ASSERT_TRUE(pos);
        // An exact comparison works because these prices have exact binary forms.
        EXPECT_EQ(pos->Preis, c.expected);
        EXPECT_EQ(pos->Ausfuehrungen, (QStringList{QStringLiteral("Farbe=Rot"), QStringLiteral("Form=Eck")}));
    }
}

TEST_F(Positions, LinksAndLentExecutionLines)
{
    TVubLeistung* ziegel = article("Ziegel", 2);
    // 1.5 minutes for each of the 10 tiles make the 15 minutes expected of the position below.
    ziegel->Baustellenzeit = 1.5;
    // The line takes every line of the link's text: its quantity script.
    link(ziegel, 10)->GetTextList() = {QStringLiteral("begin"), QStringLiteral("  Result := 2;"), QStringLiteral("end.")};
    // A link without an article still gives a line, with a placeholder name, quantity 1 and the
    // unit "Stck.".
    link(nullptr);
    TVubLeistung* klammer = article("Klammer", 0.5);
    TVubAusfuehrung* v = execution(klammer);
    // The variant's factor becomes the quantity of its line.
    v->Faktor = 4;
    // Two links are children of `l` here. The position gets three lines, and the third comes from
    // the lent link, which must be gone again afterwards.
    const int children = l.Count();
    auto pos = make();
    ASSERT_TRUE(pos);
    ASSERT_EQ(pos->Count(), 3);
    EXPECT_EQ(pos->Zeile(0)->Name, QStringLiteral("Ziegel"));
    EXPECT_EQ(pos->Zeile(0)->Menge, 10);
    EXPECT_EQ(pos->Zeile(0)->Preis, 2);
    EXPECT_EQ(pos->Zeile(0)->Text, QStringLiteral("begin\r\n  Result := 2;\r\nend."));
    EXPECT_EQ(pos->Zeile(1)->Name, QStringLiteral("<Keine Bezeichnung>"));
    EXPECT_EQ(pos->Zeile(1)->Menge, 1);
    EXPECT_EQ(pos->Zeile(1)->Mengeneinheit, QStringLiteral("Stck."));
    EXPECT_EQ(pos->Zeile(2)->Name, QStringLiteral("Klammer"));
    EXPECT_EQ(pos->Zeile(2)->Menge, 4);
    EXPECT_EQ(pos->Baustellenzeit, 15);
    EXPECT_EQ(l.Count(), children);
    // Sales price: material with its surcharge plus the minutes at the rates.
    const double rates = pos->dlohn + pos->lohnkb + pos->GemeinB + pos->GewinnB;
    // Material is 10 * 2 + 4 * 0.5 = 22 before the surcharge. The line without an article adds
    // nothing. The rates are per hour, hence the division by 60.
    EXPECT_NEAR(pos->VKPreis, (10 * 2 + 4 * 0.5) * (1 + pos->gpm / 100) + pos->SumBaustellenzeit() * rates / 60, 1e-9);
}

TEST_F(Positions, FailuresAndCancelLeaveNoLentLink)
{
    TVubLeistung* klammer = article("Klammer", 1);
    // The clip article has a list with two variants and no choice made, so pricing its line has to
    // ask through the dialog hook. That puts the failure at the moment when the link is lent.
    klammer->VariantLists = {MakeList(QStringLiteral("Offen"), {"a", "b"})};
    Datenpool.GlobaleVariantenlisten->Add(klammer->VariantLists.first());
    execution(klammer);
    const int children = l.Count();
    VariantDialogHook = [](TVubLeistung&, TVariantChoices*, bool, TCADBase*, bool) -> bool { throw Exception(QStringLiteral("Skriptfehler")); };
    // The exception must reach the caller, and the lent link must still be taken out on the way.
    EXPECT_THROW(make(), Exception);
    EXPECT_EQ(l.Count(), children);
    EXPECT_EQ(CreatePosStage, QStringLiteral("CreatePosKalk"));

    // Cancel in the dialog: no position.
    l.ChosenVariants.clear();
    VariantDialogHook = [](TVubLeistung&, TVariantChoices*, bool, TCADBase*, bool) {
        // The hook both returns false and sets the abort status, as a cancelled dialog does.
        LVAbbruchStatus = lvaAbgebrochen;
        return false;
    };
    EXPECT_FALSE(make());
    // The count is the same as before both calls, so neither way out leaves a link behind.
    EXPECT_EQ(l.Count(), children);
}

TEST_F(Positions, SupplierDiscount)
{
    TGUID guid;
    CreateGUIDCompat(guid);
    auto des = TVubIFFieldDes::CreateBuiltIn(guid, QStringLiteral("Rabattgruppe"), QString());
    // The plain pointer is taken before release() hands the definition to the pool's list; the
    // field below refers to it.
    TVubIFFieldDes* feldDes = des.get();
    if (!Datenpool.FeldDefinitionen)
        Datenpool.FeldDefinitionen = std::make_unique<TVubIFFieldDesList>();
    Datenpool.FeldDefinitionen->Add(des.release());
    TVubLeistung* ziegel = article("Ziegel", 20);
    ziegel->IndividualFields = std::make_unique<TVubIndividualFeldListe>(ziegel);
    auto* feld = new TVubIndividualFeld;
    feld->Beschreibung = feldDes;
    feld->Wert = std::make_unique<TVubIFDataField>(feldDes);
    // This text ties the article to the group "R1" that the maker defines below.
    feld->Wert->Text = QStringLiteral("R1");
    ziegel->IndividualFields->Add(feld);
    // Binding comes after the field is in the list, since a field added later would not take part
    // in it.
    ziegel->BindIndividualFields();
    link(ziegel);
    Rabattgruppen = std::make_unique<TVubRabattgruppen>();
    auto* l1 = new TVubLieferant;
    l1->Name = QStringLiteral("Baustoff Nord");
    Rabattgruppen->Lieferanten->Add(l1);
    auto* owner = new TVubHersteller;
    // Path and file name together must match the end of the loaded file's name set below,
    // "E/Ton.pl2". That is how the article finds its maker's groups.
    owner->Path = QStringLiteral("/E/");
    owner->PL2Name = QStringLiteral("Ton.pl2");
    auto* g = new TVubHerstellerRabattGruppe;
    g->Rabattgruppe = QStringLiteral("R1");
    // This supplier grants 10 percent on the group.
    g->SetRabatt(l1, 10);
    owner->Add(g);
    Rabattgruppen->Hersteller->Add(owner);
    Datenpool.GeladeneDatei = QStringLiteral("Tegmora/Schichten/Dach/E/Ton.pl2");
    Datenpool.Basisverzeichnis.clear(); // the groups above, not those of the data tree

    // In both modes the line costs 20 less 10 percent, which is 18. With the surcharge mode on,
    // the material surcharge becomes 20 / 18 - 1, about 11.1 percent, which brings the price back
    // to 20. With it off, the user's own surcharge stays.
    for (bool zuschlag : {false, true}) {
        SCOPED_TRACE(zuschlag);
        RabattAlsZuschlag = zuschlag;
        auto pos = make();
        ASSERT_TRUE(pos);
        ASSERT_EQ(pos->Count(), 1);
        EXPECT_DOUBLE_EQ(pos->Zeile(0)->Preis, 18);
        EXPECT_EQ(pos->Rabatt, 10);
        EXPECT_EQ(pos->Artikelpreis, 20);
        EXPECT_EQ(pos->LieferantName, QStringLiteral("Baustoff Nord"));
        EXPECT_NEAR(pos->gpm, zuschlag ? (20.0 / 18 - 1) * 100 : UserSettings.gpm, 1e-9);
    }
}

TEST_F(Positions, QuantityFromTheLayingDistanceStaysFinite)
{
    TFlaeche flaeche;
    // Only the face is given to the edge, so the laying distance has to be found through the
    // edge's neighbouring face.
    TKante kante(nullptr, nullptr, &flaeche, nullptr);
    TVubLeistung* latte = article("Latte", 1);
    link(latte, 3)->SetMengeAusVerlegeraster(true);
    // A distance of 0.25 m gives 1 / 0.25 = 4 per metre, and the link's factor 3 is not multiplied
    // in. For 0 and negative distances there is no usable reciprocal, so the factor itself is the
    // quantity.
    for (double abstand : {0.0, -1.0, 0.25}) {
        SCOPED_TRACE(abstand);
        flaeche.Lattabstand = abstand;
        auto pos = make(&kante);
        ASSERT_TRUE(pos);
        ASSERT_EQ(pos->Count(), 1);
        // Checked apart from the value so that a division by zero shows up as such.
        EXPECT_TRUE(std::isfinite(pos->Zeile(0)->Menge));
        EXPECT_EQ(pos->Zeile(0)->Menge, abstand > 0 ? 4.0 : 3.0);
    }
}

// A roof face of 10 x 5 m along its slope (pitch about 36.9 degrees) with
// cut-outs: the position counts the face less the cut-outs above 2.5 m², an
// article line per m² counts the net area (all cut-outs off).
TEST_F(Positions, QuantitiesOfAFaceWithCutOuts)
{
    // (u, v) on the face: u along the eaves, v up the slope.
    const auto aufDach = [](double u, double v) { return RPunkt{u, 0.8 * v, 0.6 * v}; };
    // Makes a rectangle of b by h on the slope with its lower left corner at (u, v). The slope
    // direction (0.8, 0.6) has length 1, so the sides keep their true lengths and the area is b *
    // h. The sub-type tells the face itself (itNone) from a cut-out (itFehl).
    const auto rechteck = [&](double u, double v, double b, double h, TInternalType unterTyp) {
        const std::vector<RPunkt> ecken{aufDach(u, v), aufDach(u + b, v), aufDach(u + b, v + h), aufDach(u, v + h)};
        return CreateFromArray<TFlaeche>(ecken, ftDach, unterTyp, 0);
    };
    struct Fall {
        const char* was;
        std::vector<std::pair<double, double>> fehl; // width and height of each cut-out
    };
    const Fall faelle[] = {
        {"chimney 4 m² and roof window 1 m²", {{2, 2}, {1, 1}}},
        {"cut-out of exactly 2.5 m²", {{2.5, 1}}},
        {"cut-out of 2.6 m²", {{2.6, 1}}},
        {"no cut-out", {}},
    };
    l.Mengeneinheit = QStringLiteral("m²");
    // The unit m² is set on the position, and the link asks for 1.5 tiles per m².
    link(article("Ziegel", 1), 1.5);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto dach = rechteck(0, 0, 10, 5, itNone);
        // Guards the geometry: if the bare face were not 50 m², the results below would mean
        // nothing.
        ASSERT_NEAR(dach->GetMenge(true), 50, 1e-9);
        // `abzug` sums the cut-outs the position deducts, `alle` sums every one, and `u` is where
        // the next one starts along the eaves.
        double abzug = 0, alle = 0, u = 1;
        for (auto [b, h] : f.fehl) {
            dach->Fehlflaechen->Add(rechteck(u, 1, b, h, itFehl).release());
            // Leaves 1 m between neighbours. In the first case the chimney spans 1 to 3 m and the
            // window 4 to 5 m, so they don't overlap and stay inside the 10 m.
            u += b + 1;
            alle += b * h;
            // The limit is exclusive: a cut-out of exactly 2.5 m² is not deducted from the
            // position.
            if (b * h > 2.5)
                abzug += b * h;
        }
        auto pos = make(dach.get());
        ASSERT_TRUE(pos);
        EXPECT_NEAR(pos->Menge, 50 - abzug, 1e-9);
        ASSERT_EQ(pos->Count(), 1);
        // The line's quantity is per unit of the position, so the net area is divided by the
        // position's area. In the first case that is 1.5 * 45 / 46, about 1.467. With the 2.6 m²
        // cut-out both areas are 47.4 and the factor stays 1.5.
        EXPECT_NEAR(pos->Zeile(0)->Menge, 1.5 * (50 - alle) / (50 - abzug), 1e-9);
    }
}

TEST_F(Positions, LineTextNamesIndividualFields)
{
    if (!Datenpool.FeldDefinitionen)
        Datenpool.FeldDefinitionen = std::make_unique<TVubIFFieldDesList>();
    // Keeps plain pointers in the order of the names, index 0 for Deckbreite and 1 for Farbton.
    // The pool's list owns the definitions.
    std::vector<TVubIFFieldDes*> des;
    for (const char* name : {"Deckbreite", "Farbton"}) {
        TGUID guid;
        CreateGUIDCompat(guid);
        auto d = TVubIFFieldDes::CreateBuiltIn(guid, QString::fromUtf8(name), QString());
        des.push_back(d.get());
        Datenpool.FeldDefinitionen->Add(d.release());
    }
    TVubLeistung* ziegel = article("Ziegel", 1);
    ziegel->IndividualFields = std::make_unique<TVubIndividualFeldListe>(ziegel);
    for (size_t i = 0; i < des.size(); ++i) {
        auto* feld = new TVubIndividualFeld;
        feld->Beschreibung = des[i];
        feld->Wert = std::make_unique<TVubIFDataField>(des[i]);
        // Deckbreite gets "21" and Farbton gets "rot".
        feld->Wert->Text = i ? QStringLiteral("rot") : QStringLiteral("21");
        ziegel->IndividualFields->Add(feld);
    }
    ziegel->BindIndividualFields();
    TVubKalkLink* k = link(ziegel);
    // The text names only one of the two fields, so only that one may appear among the extra
    // lines. The text itself stays unchanged.
    k->GetTextList() = QStringList{QStringLiteral("Deckbreite beachten")};
    auto pos = make();
    ASSERT_TRUE(pos);
    ASSERT_EQ(pos->Count(), 1);
    EXPECT_EQ(pos->Zeile(0)->Text, QStringLiteral("Deckbreite beachten"));
    ASSERT_TRUE(pos->Zeile(0)->Zusatzzeilen);
    EXPECT_EQ(*pos->Zeile(0)->Zusatzzeilen, QStringList{QStringLiteral("Deckbreite=21")});

    // With a maker article of the choice: its number, its records and its
    // own fields only.
    auto* han = new TVubHerstellerArtikelnummer;
    han->Artikelnummer = QStringLiteral("HZ-77");
    auto* daten = new TVubHerstellerArtikelnummer;
    daten->Artikelnummer = QStringLiteral("Zusatz");
    han->Zusatzdaten->Add(daten);
    auto* felder = new TVubIndividualFeldListe;
    auto* farbton = new TVubIndividualFeld;
    // This field gets the definition's id and not the pointer, unlike the fields above.
    // BindIndividualFields therefore runs again once the maker article is in the list.
    farbton->BeschreibungId = des[1]->Id();
    farbton->Wert = std::make_unique<TVubIFDataField>(des[1]);
    farbton->Wert->Text = QStringLiteral("braun");
    felder->Add(farbton);
    han->Individualfelder.reset(felder);
    ziegel->GetHerstellerArtikelListe()->Add(han);
    ziegel->BindIndividualFields();
    // The text now names both fields, but the maker article has only Farbton. The expected single
    // line "Farbton=braun" shows that the article's own "21" and "rot" are not used to fill in.
    k->GetTextList() = QStringList{QStringLiteral("Deckbreite und Farbton beachten")};
    auto mitHersteller = make();
    ASSERT_TRUE(mitHersteller);
    TVubProjektKalkulation* zeile = mitHersteller->Zeile(0);
    EXPECT_EQ(zeile->Artikelnummer, QStringLiteral("HZ-77"));
    EXPECT_EQ(mitHersteller->Kurztext, QStringLiteral("HZ-77"));
    ASSERT_EQ(zeile->Count(), 1);
    // The maker article's additional records become children of the calculation line.
    EXPECT_EQ(static_cast<TVubHerstellerArtikelnummer*>(zeile->Items(0))->Artikelnummer, QStringLiteral("Zusatz"));
    ASSERT_TRUE(zeile->Zusatzzeilen);
    EXPECT_EQ(*zeile->Zusatzzeilen, QStringList{QStringLiteral("Farbton=braun")});
}

// Lines of the matched position come back with the negative measure of the
// asking link's article.
TEST_F(Positions, SurchargePositions)
{
    TVubPosition flaeche;
    flaeche.Name = QStringLiteral("Fläche");
    // Sub-type 3 here against 0 in the links below: 0 accepts any sub-type as long as no model
    // object is involved.
    flaeche.MengenTyp = {htDachflaechen, 3};
    flaeche.Baustellenzeit = 5;
    auto* zeile = new TVubProjektKalkulation;
    zeile->Name = QStringLiteral("Ziegel");
    zeile->Menge = 2;
    flaeche.Add(zeile);
    // The hook returns the address of this list, so the list and the position in it must outlive
    // the make() calls.
    const QList<TVubPosition*> bisher{&flaeche};
    const struct {
        int index;
        const char* kopf;
        const char* zeit;
        // The measure is the article's length 0.4, its width 0.25, or for roof points their
        // product, 0.4 * 0.25 = 0.1.
        double mass;
    } cases[] = {
        {2, "Mehrpreisposition (Decklänge) Fläche", "Baustellenzeit Basis (Decklänge)", 0.4},
        {1, "Mehrpreisposition (Deckbreite) Fläche", "Baustellenzeit Basis (Deckbreite)", 0.25},
        {3, "Mehrpreisposition (Dachpunkte) Fläche", "Baustellenzeit Basis (Dachpunkte)", 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        TVubLeistung* first = article("First", 1);
        first->GetKalk()->Decklaenge = 0.4;
        first->GetKalk()->Deckbreite = 0.25;
        // The link follows its article's calculation.
        TVubKalk& kalk = *first->GetKalk();
        (c.index == 1 ? kalk.MehrpreisDeckbreite : c.index == 2 ? kalk.MehrpreisDecklaenge : kalk.MehrpreisDachpunkte) = true;
        (c.index == 1 ? kalk.MengenTypDeckbreite : c.index == 2 ? kalk.MengenTypDecklaenge : kalk.MengenTypDachpunkte) =
            TMengenTyp{htDachflaechen, 0};
        TVubKalkLink* k = link(first);
        // Stops the case if the link has not taken the setting over from its article, since no
        // surcharge lines could come then.
        ASSERT_TRUE(k->GetMehrpreis(c.index));
        BisherigePositionen = nullptr;
        // Without earlier positions the link gives only its own line.
        auto ohne = make();
        ASSERT_TRUE(ohne);
        EXPECT_EQ(ohne->Count(), 1);
        BisherigePositionen = [&] { return &bisher; };
        auto pos = make();
        ASSERT_TRUE(pos);
        // The four lines are the link's own, the heading, the copied tile line and the time line.
        // For the length case the copies are -2 * 0.4 = -0.8 tiles and -5 * 0.4 = -2 minutes.
        ASSERT_EQ(pos->Count(), 4);
        EXPECT_EQ(pos->Zeile(1)->Name, QString::fromUtf8(c.kopf));
        EXPECT_EQ(pos->Zeile(2)->Name, QStringLiteral("Ziegel"));
        EXPECT_NEAR(pos->Zeile(2)->Menge, -2 * c.mass, 1e-12);
        EXPECT_EQ(pos->Zeile(3)->Name, QString::fromUtf8(c.zeit));
        EXPECT_EQ(pos->Zeile(3)->Mengeneinheit, QStringLiteral("min (B)"));
        EXPECT_NEAR(pos->Zeile(3)->Menge, -5 * c.mass, 1e-12);
        // Takes the link out again so that the next case starts without it; otherwise its lines
        // would add to the counts.
        delete l.Extract(k);
    }
}

// With a model object the listed position must lie beside it: an area of the
// given edge, an edge that meets the given point.
TEST_F(Positions, SurchargePositionsBesideTheModelObject)
{
    TFlaeche links, rechts, fern;
    TPunkt a(0, 0, 0, false), b(4, 0, 0, false), c(9, 9, 0, false), d(9, 5, 0, false);
    // `kante` runs from (0, 0) to (4, 0) between the faces `links` and `rechts`. `andere` lies
    // away from it and borders only `fern`.
    TKante kante(&a, &b, &links, &rechts);
    TKante andere(&c, &d, &fern, nullptr);
    // A point of its own at the same place as the end of `kante`, so the match must come from the
    // coordinates and not from the pointer.
    TPunkt ecke(4, 0, 0, false);
    // Makes a listed position with one tile line and no site time. A match therefore adds two
    // lines, heading and tile, and no time line.
    const auto listed = [](const char* name, TCADBase* objekt, TMengenTyp typ) {
        auto p = std::make_unique<TVubPosition>();
        p->Name = QString::fromUtf8(name);
        p->MengenTyp = typ;
        p->CADObjekt = objekt;
        auto* zeile = new TVubProjektKalkulation;
        zeile->Name = QStringLiteral("Ziegel");
        zeile->Menge = 1;
        p->Add(zeile);
        return p;
    };
    // Each case names the object asked for, the type the link looks for, the listed positions and
    // the one that must be picked. A non-matching position comes first where there are two, so
    // taking the first of the right type would fail. Sub-type 0 finds a listed position only if
    // that one has no model object.
    const struct {
        const char* what;
        TCADBase* objekt;
        TMengenTyp linkTyp;
        std::vector<std::tuple<const char*, TCADBase*, TMengenTyp>> bisher;
        const char* expected; // none: no surcharge lines
    } cases[] = {
        {"area of the edge", &kante, {htDachflaechen, 3},
         {{"Fern", &fern, {htDachflaechen, 3}}, {"Rechts", &rechts, {htDachflaechen, 3}}}, "Rechts"},
        {"other sub-type", &kante, {htDachflaechen, 3}, {{"Links", &links, {htDachflaechen, 2}}}, nullptr},
        {"any sub-type needs no object", &kante, {htDachflaechen, 0}, {{"Links", &links, {htDachflaechen, 2}}}, nullptr},
        {"listed without object", &kante, {htDachflaechen, 0}, {{"Frei", nullptr, {htDachflaechen, 2}}}, "Frei"},
        {"no object given", nullptr, {htDachflaechen, 3}, {{"Fern", &fern, {htDachflaechen, 3}}}, "Fern"},
        {"edge at the point", &ecke, {htDachflaechen, 1},
         {{"Andere", &andere, {htDachflaechen, 1}}, {"Kante", &kante, {htDachflaechen, 1}}}, "Kante"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // `owned` keeps the positions alive, and `bisher` holds the plain pointers the hook hands
        // out.
        std::vector<std::unique_ptr<TVubPosition>> owned;
        QList<TVubPosition*> bisher;
        for (const auto& [name, objekt, typ] : c.bisher) {
            owned.push_back(listed(name, objekt, typ));
            bisher.append(owned.back().get());
        }
        // The hook refers to this pass's list. The next pass replaces it, and TearDown clears the
        // last one.
        BisherigePositionen = [&] { return &bisher; };
        TVubLeistung* first = article("First", 1);
        first->GetKalk()->Decklaenge = 0.4;
        first->GetKalk()->MehrpreisDecklaenge = true;
        first->GetKalk()->MengenTypDecklaenge = c.linkTyp;
        TVubKalkLink* k = link(first);
        auto pos = make(c.objekt);
        ASSERT_TRUE(pos);
        if (!c.expected) {
            // Only the link's own line is left when no listed position fits.
            EXPECT_EQ(pos->Count(), 1);
        } else {
            // The link's own line, the heading and the copied tile line. The heading's name tells
            // which position was picked.
            ASSERT_EQ(pos->Count(), 3);
            EXPECT_EQ(pos->Zeile(1)->Name, QStringLiteral("Mehrpreisposition (Decklänge) ") + QString::fromUtf8(c.expected));
        }
        delete l.Extract(k);
    }
}

} // namespace
