// Matching accessories: the type-code search, the assignment and exclusion
// rules, the accessory tree, taking a shutter over onto marked windows and
// deleting marked entries of the article list.
#include "PlanerTestSupport.h"

#include "building/Dachfenster.h"
#include "cad/Flaeche.h"
#include "planner/Fensteranordnung.h"
#include "planner/OrviaZubehoer.h"
#include "planner/Zusatzelemente.h"

#include <algorithm>

namespace {

using planertest::Artikel;
using planertest::Gruppe;
using namespace orviazubehoer;

// Builds one assignment rule on the heap; regeln() passes it on to Zuordnungsregeln. The window's
// product group is fixed, so a test varies just the codes, the sizes and the article's group. That
// group is the article's own "Rollladen", not the catalogue heading "Rollläden".
TOrviaMatch* Regel(const char* fensterTyp, const char* fensterGroesse, const char* gruppe, const char* typ,
                   const char* groesse = "", const char* fensterNummer = "")
{
    auto* m = new TOrviaMatch;
    m->FensterProduktgruppe = QStringLiteral("Dachwohnfenster");
    m->FensterTypcode = QLatin1String(fensterTyp);
    m->FensterGroesse = QLatin1String(fensterGroesse);
    m->ArtikelProduktgruppe = QString::fromUtf8(gruppe);
    m->ArtikelTypcode = QLatin1String(typ);
    m->ArtikelGroesse = QLatin1String(groesse);
    m->FensterArtikelnummer = QLatin1String(fensterNummer);
    return m;
}

// Sets up a small catalogue with two windows and their accessories, plus empty rule lists, so each
// test adds just the rules it needs. The article pointers are borrowed from the tree held by
// Fensterdaten and must not be used once that tree is replaced.
class Zubehoer : public planertest::ModellFixture {
protected:
    void SetUp() override
    {
        ModellFixture::SetUp();
        m04 = Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M04"), QStringLiteral("QGL M04 0312"));
        m06 = Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M06"), QStringLiteral("QGL M06 0312"));
        // Merkmale counts from zero while the rules count from one: index 3 is what a rule calls
        // attribute 4, index 1 is attribute 2.
        for (TOrviaFenster* f : {m04, m06}) {
            f->Merkmale[1] = QStringLiteral("0");
            f->Merkmale[3] = QStringLiteral("manuell");
        }
        // The shutters share one type code and differ in size, number and drive. The drive goes
        // into index 3, the attribute that the exclusion test compares.
        const auto rolladen = [](const char* groesse, const char* nr, const char* antrieb) {
            auto* a = Artikel<TOrviaPosition>(QStringLiteral("SRL"), QLatin1String(groesse), QLatin1String(nr),
                                              QStringLiteral("Rollladen"));
            a->Merkmale[3] = QLatin1String(antrieb);
            return a;
        };
        srlM04 = rolladen("M04", "SRL M04 0000", "manuell");
        srlM06 = rolladen("M06", "SRL M06 0000", "manuell");
        srlAlle = rolladen("", "SRL 0000", "manuell");
        srlElektro = rolladen("M04", "SRL M04 E000", "elektrisch");
        smq = Artikel<TOrviaPosition>(QStringLiteral("SMQ"), QStringLiteral("M34"), QStringLiteral("SMQ M34 0000"),
                                      QStringLiteral("Rollladen"));
        bdqFrei = Artikel<TOrviaPosition>(QStringLiteral("BDQ"), QString(), QStringLiteral("BDQ 0001"),
                                          QStringLiteral("Bedienung"));
        bdqVerborgen = Artikel<TOrviaPosition>(QStringLiteral("BDQ"), QString(), QStringLiteral("BDQ 0010"),
                                               QStringLiteral("Bedienung"));
        // Has no article number, so its name is the text it is listed under.
        bdqOhneZeile = Artikel<TOrviaPosition>(QStringLiteral("BDQ"), QString(), QString(), QStringLiteral("Bedienung"));
        bdqOhneZeile->Name = QStringLiteral("BDQ Stange");
        clq = Artikel<TOrviaPosition>(QStringLiteral("CLQ"), QStringLiteral("M04"), QStringLiteral("CLQ M04 0000"),
                                      QStringLiteral("Solar"));
        // Same value as the windows carry at index 1; the solar match depends on the two being
        // equal.
        clq->Merkmale[1] = QStringLiteral("0");
        jfw = Artikel<TOrviaPosition>(QStringLiteral("JFW"), QStringLiteral("M04"), QStringLiteral("JFW M04 0000"),
                                      QStringLiteral("Eindeckrahmen"));
        // The order inside "Rollläden" matters: srlM04 comes first, and both the type-code search
        // and the accessory tree are expected to keep that order.
        Fensterdaten.reset(Gruppe(
            QStringLiteral("Katalog"),
            {Gruppe(QStringLiteral("ORVIA"),
                    {Gruppe(QStringLiteral("Dachwohnfenster"), {m04, m06}),
                     Gruppe(QStringLiteral("Zubehör"),
                            {Gruppe(QStringLiteral("Zubehör und Eindeckrahmen"),
                                    {Gruppe(QStringLiteral("Eindeckrahmen"), {jfw}),
                                     Gruppe(QStringLiteral("Rollläden"), {srlM04, srlM06, srlAlle, srlElektro, smq}),
                                     Gruppe(QStringLiteral("Bedienung"), {bdqFrei, bdqVerborgen, bdqOhneZeile}),
                                     Gruppe(QStringLiteral("Solar"), {clq})})})})}));
        SammleFensterdaten(Fensterdaten.get());
        // The sort must be stable. The four SRL articles compare equal by type code, and a plain
        // std::sort could put another one ahead of srlM04, which SucheTypcode is expected to find
        // first.
        std::stable_sort(Artikelkatalog.begin(), Artikelkatalog.end(),
                         [](TOrviaPosition* a, TOrviaPosition* b) { return VergleicheTypcode(a, b) < 0; });
        Zuordnungsregeln = std::make_unique<TQivPersistent>();
        Ausschlussregeln = std::make_unique<TQivPersistent>();
    }
    // Appends to the rules already there. A test that wants a fresh set has to call
    // Zuordnungsregeln->Clear() first.
    void regeln(std::initializer_list<TOrviaMatch*> liste)
    {
        for (TOrviaMatch* m : liste)
            Zuordnungsregeln->Add(m);
    }
    // Lists the matches as texts in the order the search returns them, using a new search state
    // per call. The search can also set PassenderEintrag on the window, so some callers need it
    // for that effect alone.
    QStringList namen(TOrviaPosition& fenster)
    {
        TZubehoersuche suche;
        QStringList n;
        for (TOrviaPosition* e : SuchePassendeArtikel(fenster, suche).Eintraege)
            n << ZubehoerText(*e);
        return n;
    }
    // Reads the direct children only. A group shows up under its own name, which tells a collapsed
    // chain from a real group level.
    QStringList obersteEbene(TZubehoerknoten& baum)
    {
        QStringList n;
        for (const auto& k : baum.Kinder)
            n << ZubehoerText(*k->Eintrag);
        return n;
    }
    TOrviaFenster *m04 = nullptr, *m06 = nullptr;
    TOrviaPosition *srlM04 = nullptr, *srlM06 = nullptr, *srlAlle = nullptr, *srlElektro = nullptr, *smq = nullptr;
    TOrviaPosition *bdqFrei = nullptr, *bdqVerborgen = nullptr, *bdqOhneZeile = nullptr, *clq = nullptr, *jfw = nullptr;
};

TEST_F(Zubehoer, SucheTypcodeFindsTheFirstOfEqualCodesAndMinusOneOtherwise)
{
    const int bdq = SucheTypcode(QStringLiteral("BDQ"));
    ASSERT_GE(bdq, 0);
    EXPECT_EQ(Artikelkatalog[size_t(bdq)]->Typcode, QStringLiteral("BDQ"));
    // Without this guard the look at the previous entry would use index -1 whenever BDQ stands at
    // the very start of the sorted catalogue.
    if (bdq > 0) {
        EXPECT_NE(Artikelkatalog[size_t(bdq - 1)]->Typcode, QStringLiteral("BDQ"));
    }
    const int srl = SucheTypcode(QStringLiteral("SRL"));
    ASSERT_GE(srl, 0);
    EXPECT_EQ(Artikelkatalog[size_t(srl)], srlM04); // four of them, the first in tree order
    // Misses at different places: AAA sorts before the codes in the catalogue, ZZZ after them, and
    // QGM falls between QGL and SMQ.
    for (const char* fehlt : {"AAA", "QGM", "ZZZ", ""})
        EXPECT_EQ(SucheTypcode(QLatin1String(fehlt)), -1) << fehlt;
    Artikelkatalog.clear();
    EXPECT_EQ(SucheTypcode(QStringLiteral("SRL")), -1);
}

TEST_F(Zubehoer, ARuleWithoutWindowSizeFitsEverySizeAndASizelessArticleFitsAll)
{
    regeln({Regel("QGL", "", "Rollladen", "SRL")});
    // The M06 shutter is missing because its size differs from the window's. The list is sorted by
    // name, so the sizeless "SRL 0000" leads although it stands third in the tree.
    EXPECT_EQ(namen(*m04), (QStringList{"SRL 0000", "SRL M04 0000", "SRL M04 E000"}));
    EXPECT_EQ(namen(*m06), (QStringList{"SRL 0000", "SRL M06 0000"}));
    // A rule for one size leaves the other without.
    Zuordnungsregeln->Clear();
    regeln({Regel("QGL", "M06", "Rollladen", "SRL")});
    EXPECT_TRUE(namen(*m04).isEmpty());
    // A rule naming the accessory's size lists just that size.
    Zuordnungsregeln->Clear();
    // M34 is the size of neither window. The article is still listed because the rule names that
    // size itself, so it is not compared with the window's M06.
    regeln({Regel("QGL", "M06", "Rollladen", "SMQ", "M34")});
    EXPECT_EQ(namen(*m06), QStringList{"SMQ M34 0000"});
}

TEST_F(Zubehoer, AnExclusionRuleDropsArticlesWhoseAttributeDiffers)
{
    // The first three values select the window: its group, and attribute 4 equal to "manuell".
    // Text5, Byte7 and Text8 describe the article side: in group "Rollladen", attribute 4 has to
    // be "manuell". srlElektro holds "elektrisch" there and drops out, leaving two of three.
    auto* r = new TOrviaGenMatch;
    r->Produktgruppe = QStringLiteral("Dachwohnfenster");
    r->Merkmalnummer = 4;
    r->Merkmalwert = QStringLiteral("manuell");
    r->Text5 = QStringLiteral("Rollladen");
    r->Byte7 = 4;
    r->Text8 = QStringLiteral("manuell");
    Ausschlussregeln->Add(r);
    regeln({Regel("QGL", "", "Rollladen", "SRL")});
    EXPECT_EQ(namen(*m04), (QStringList{"SRL 0000", "SRL M04 0000"}));
    // The rule applies only to windows with that attribute.
    m04->Merkmale[3] = QStringLiteral("elektrisch");
    // With the window no longer "manuell" the rule is skipped altogether, so all three shutters
    // return, the manual ones included.
    EXPECT_EQ(namen(*m04).size(), 3);
}

TEST_F(Zubehoer, BdqWithOneSecondToLastIsNeverListedAndASolarVariantBecomesTheWindowsMatch)
{
    // "BDQ 0010" has a 1 as its second to last character and is dropped; "BDQ 0001" has it in last
    // place and stays. The solar article is not listed but stored in the window's
    // PassenderEintrag.
    regeln({Regel("QGL", "", "Bedienung", "BDQ"), Regel("QGL", "", "Solar", "CLQ")});
    // Sorted by name; a candidate without calculation line is no "BDQ" variant.
    EXPECT_EQ(namen(*m04), (QStringList{"BDQ 0001", "BDQ Stange"}));
    EXPECT_EQ(m04->PassenderEintrag, clq);
    // Only m04 has been searched so far, so the other window must be untouched.
    EXPECT_EQ(m06->PassenderEintrag, nullptr);
    clq->Merkmale[1] = QStringLiteral("1"); // another attribute 2: no match
    // Cleared so that the hit of the first search cannot be mistaken for a result of the second.
    m04->PassenderEintrag = nullptr;
    namen(*m04);
    EXPECT_EQ(m04->PassenderEintrag, nullptr);
}

TEST_F(Zubehoer, TheTreeNeverShowsFlashingFramesAndCollapsesChainsOfSingleGroups)
{
    regeln({Regel("QGL", "", "Eindeckrahmen", "JFW"), Regel("QGL", "", "Rollladen", "SRL")});
    // Four entries are the flashing JFW plus the three shutters that fit M04; the tree below holds
    // just those three, in catalogue order instead of by name.
    TZubehoersuche suche;
    // The search lists the flashing, the tree does not.
    EXPECT_TRUE(SuchePassendeArtikel(*m04, suche).Eintraege.size() == 4);
    TZubehoerknoten baum;
    ASSERT_TRUE(FuelleZubehoerbaum(m04, suche, baum));
    // ORVIA > Zubehör > Zubehör und Eindeckrahmen > Rollläden: one child each, so the shutters are on top.
    EXPECT_EQ(obersteEbene(baum), (QStringList{"SRL M04 0000", "SRL 0000", "SRL M04 E000"}));
    EXPECT_EQ(baum.Anzahl(), 3);
    // Two groups with matches: they are the top level.
    regeln({Regel("QGL", "", "Bedienung", "BDQ")});
    // The BDQ rule joins the two earlier ones, so "Zubehör und Eindeckrahmen" now has two groups
    // with matches and the collapsing stops there. Refilling the same tree replaces its old
    // content.
    ASSERT_TRUE(FuelleZubehoerbaum(m04, suche, baum));
    EXPECT_EQ(obersteEbene(baum), (QStringList{"Rollläden", "Bedienung"}));
    EXPECT_FALSE(suche.ZubehoerSucheLaeuft);
}

TEST_F(Zubehoer, ASearchWhileOneRunsDoesNothingAndAStoppedOneLeavesTheTree)
{
    regeln({Regel("QGL", "", "Rollladen", "SRL")});
    TZubehoersuche suche;
    TZubehoerknoten baum;
    ASSERT_TRUE(FuelleZubehoerbaum(m04, suche, baum));
    // m04 gives three entries, m06 would give two ("SRL M06 0000" and "SRL 0000"), so an unchanged
    // count shows that the m06 calls did not refill the tree.
    const int vorher = baum.Anzahl();
    // Set by hand to stand in for a search in progress; the refused call must leave the tree as it
    // was.
    suche.ZubehoerSucheLaeuft = true;
    EXPECT_FALSE(FuelleZubehoerbaum(m06, suche, baum));
    EXPECT_EQ(baum.Anzahl(), vorher);
    suche.ZubehoerSucheLaeuft = false;
    // Asks for a stop whenever it is polled. Afterwards both flags have to be false again, or the
    // next search would be refused or cut short.
    suche.Unterbrechen = [] { return true; };
    EXPECT_FALSE(FuelleZubehoerbaum(m06, suche, baum));
    EXPECT_EQ(baum.Anzahl(), vorher);
    EXPECT_FALSE(suche.ZubehoerSucheLaeuft);
    EXPECT_FALSE(suche.ZubehoerSucheAbbrechen);
}

// Placed windows of the model in their flashing combinations.
class ZubehoerAnFenstern : public Zubehoer {
protected:
    // Hides the base class's setze: places an M04 window and returns its entry in the article
    // list, to which accessories are attached.
    TSelItem* setze(double x, double y) { return ModellFixture::setze(m04, x, y)->PlanerPosition; }
    // A snapshot of raw pointers into modell->Artikel. It goes stale once an entry is erased,
    // which is why the delete calls receive a function that fetches the list anew.
    std::vector<TQivPersistent*> oben()
    {
        std::vector<TQivPersistent*> l;
        for (const auto& a : modell->Artikel)
            l.push_back(a.get());
        return l;
    }
};

TEST_F(ZubehoerAnFenstern, AShutterOnThreeMarkedWindowsOneTenCentimetresBelowAnotherIsAddedTwice)
{
    TSelItem* unten = setze(1, 1);
    TSelItem* ueber = setze(1, 2.08); // 10 cm above
    TSelItem* daneben = setze(5, 1);
    const TAnhangErgebnis e = ZubehoerAnhaengen(oben(), {unten, ueber, daneben}, *srlM04);
    // Only the lower window of the close pair refuses the shutter. The last marked window that
    // took it is daneben, hence e.Letzter below.
    EXPECT_EQ(unten->Count(), 0);
    EXPECT_EQ(ueber->Count(), 1);
    EXPECT_EQ(daneben->Count(), 1);
    EXPECT_TRUE(e.RolladenAbgelehnt);
    EXPECT_FALSE(e.ElektroRolladen);
    EXPECT_EQ(e.Letzter, daneben->Items(0));
    // 25 cm between them: the lower one takes it too.
    BlendrahmenabstandUeber = 0.25;
    TSelItem* a = setze(7, 1);
    // A step of 1.23 m less the window height of 0.98 m leaves the 25 cm; by the same sum the 1.08
    // m step above left 10 cm.
    TSelItem* b = setze(7, 2.23);
    EXPECT_FALSE(ZubehoerAnhaengen(oben(), {a, b}, *srlM04).RolladenAbgelehnt);
    EXPECT_EQ(a->Count(), 1);
}

TEST_F(ZubehoerAnFenstern, AnSmqShutterShowsTheSecondHintEvenWhenEveryWindowTakesIt)
{
    TSelItem* a = setze(1, 1);
    TSelItem* b = setze(5, 1);
    const TAnhangErgebnis e = ZubehoerAnhaengen(oben(), {a, b}, *smq);
    // This flag follows from the article, not from a refusal: both windows take the shutter and it
    // is still set.
    EXPECT_TRUE(e.ElektroRolladen);
    EXPECT_FALSE(e.RolladenAbgelehnt);
    EXPECT_EQ(a->Count() + b->Count(), 2);
    // An accessory item always takes it; nothing without a calculation line.
    const TAnhangErgebnis auf = ZubehoerAnhaengen(oben(), {a->Items(0)}, *bdqFrei);
    // The new entry hangs below the shutter, one level deeper, not beside it under the window.
    EXPECT_EQ(a->Items(0)->Count(), 1);
    EXPECT_EQ(auf.Letzter, a->Items(0)->Items(0));
    EXPECT_EQ(ZubehoerAnhaengen(oben(), {a}, *bdqOhneZeile).Letzter, nullptr);
}

TEST_F(ZubehoerAnFenstern, DeletingAMarkedAccessoryTakesOnlyThatNodeAndAMarkedWindowItemItsWindowToo)
{
    TSelItem* a = setze(1, 1);
    TSelItem* b = setze(5, 1);
    ZubehoerAnhaengen(oben(), {a, b}, *srlM04);
    ZubehoerAnhaengen(oben(), {a}, *bdqFrei);
    ASSERT_EQ(a->Count(), 2);
    // The first callback removes a window from objekte, the second erases its entry from
    // modell->Artikel. That list owns its entries, so the pointer is dead after the call.
    const TLoeschen loeschen{[this](TDachFenster* f) { return zusatzelemente::LoescheFenster(f, objekte); },
                             [this](TSelItem* s) {
                                 std::erase_if(modell->Artikel, [s](const auto& p) { return p.get() == s; });
                             }};
    // The shutter was attached first and is Items(0). Once it is gone, bdqFrei moves up to index
    // 0, and both windows are still in objekte.
    std::set<TQivPersistent*> markiert{a->Items(0)};
    Lschen1Click([this] { return oben(); }, markiert, loeschen);
    ASSERT_EQ(a->Count(), 1);
    EXPECT_EQ(static_cast<TSel2Item*>(a->Items(0))->GetArtikel(), bdqFrei);
    EXPECT_EQ(b->Count(), 1);
    EXPECT_EQ(objekte.Count(), 2);
    // Marking the window's own entry removes the entry and the window together. The set must end
    // up empty, since it would otherwise keep a pointer to a deleted entry.
    markiert = {b};
    Lschen1Click([this] { return oben(); }, markiert, loeschen);
    EXPECT_EQ(modell->Artikel.size(), 1u);
    EXPECT_EQ(objekte.Count(), 1);
    EXPECT_TRUE(markiert.empty());
    // An item without a window leaves the list without hanging the walk.
    modell->Artikel.emplace_back(TSelItem::CreateLeer());
    // This entry has no window to delete, so it has to be taken off the list on its own; the entry
    // of the first window remains.
    markiert = {modell->Artikel.back().get()};
    Lschen1Click([this] { return oben(); }, markiert, loeschen);
    EXPECT_EQ(modell->Artikel.size(), 1u);
}

} // namespace
