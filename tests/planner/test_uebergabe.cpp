// Handing the planning to the project: the flashing groups and their
// catalogue articles, the element positions, the walk along row 1 with the
// bottom-extension and facade flashings, the project combinations with
// their cut-outs, the numbered storage, a failing hand-over that changes
// nothing, and the planning brought back when the assistant opens again.
#include "PlanerTestSupport.h"

#include "building/Dachfenster.h"
#include "building/Raumliste.h"
#include "cad/Flaeche.h"
#include "datapool/vubPosition.h"
#include "foundation/SysUtils.h"
#include "planner/Fensteranordnung.h"
#include "planner/OrviaPlanung.h"
#include "planner/OrviaUebergabe.h"

namespace {

using cadtest::ErwartePunkt;
using planertest::Artikel;
using planertest::Gruppe;
using namespace orviauebergabe;

// Each test starts with a catalogue of one window, an accessories group that is still empty, and a
// room with a single roof face. The model works on the window list of that very face, so a window
// added there is seen at the next BildeEindeckkombinationen. Tests place windows with setze, add
// flashing articles, and then hand over the order made by auftrag.
class Uebergabe : public planertest::PlanerFixture {
protected:
    void SetUp() override
    {
        PlanerFixture::SetUp();
        // The two distances are global settings that decide which gaps count as regular, so they
        // are set before each test and set again in TearDown.
        BlendrahmenabstandNeben = 0.12;
        BlendrahmenabstandUeber = 0.10;
        fenster = Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M04"), QStringLiteral("QGL M04 0312"));
        fenster->Merkmale[1] = QStringLiteral("G");
        // The group stays empty here and its pointer is kept, so that rahmen can add articles
        // later. A test that adds none runs into the missing flashing.
        zubehoer = Gruppe(QStringLiteral("Zubehör und Eindeckrahmen"));
        // Fensterdaten takes over the whole tree. The members fenster and zubehoer only point into
        // it and are valid as long as the tree stands.
        Fensterdaten.reset(Gruppe(QStringLiteral("Katalog"),
                                  {Gruppe(QStringLiteral("ORVIA"),
                                          {Gruppe(QStringLiteral("Dachwohnfenster"), {fenster}),
                                           Gruppe(QStringLiteral("Zusatzelemente")),
                                           Gruppe(QStringLiteral("Zubehör"), {zubehoer})})}));
        SammleFensterdaten(Fensterdaten.get());
        raum = std::make_unique<TRaum>();
        // The face lies flat at z = 0, 10 m wide and 6 m deep. Window positions can therefore be
        // given as plain x and y, with the eaves along y = 0.
        const RPunkt ecken[4] = {{0, 0, 0}, {0, 6, 0}, {10, 6, 0}, {10, 0, 0}};
        dach = CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0).release();
        raum->Add(dach);
        modell = std::make_unique<TAnordnung>();
        modell->Objekte = dach->GetFensterKombinationen();
        modell->FlacheDachflaeche = dach;
    }
    void TearDown() override
    {
        // The model goes first because it points to the window list of a face that the room holds.
        modell.reset();
        raum.reset();
        BlendrahmenabstandNeben = 0.12;
        BlendrahmenabstandUeber = 0.10;
        PlanerFixture::TearDown();
    }
    // A window placed with its lower left corner at (x, y); its item joins the article list.
    TDachFenster* setze(double x, double y)
    {
        // A new item brings its own window, which is not on the face yet. The window is shifted by
        // the difference between the wanted point and its present lower left corner, so it does
        // not matter where it was created.
        TSelItem* item = modell->NeuesSelItem(fenster, 1, ktAsymmetrisch);
        auto* f = static_cast<TDachFenster*>(item->Dachfensterliste->Child(0));
        const RPunkt e = Ecke(f, 0);
        f->Verschieben(x - e.X, y - e.Y, 0);
        // The window leaves the list of unplaced windows before it joins the face, so that it is
        // not listed as placed and unplaced at once.
        modell->Ungesetzt().Extract(f);
        dach->GetFensterKombinationen()->Add(f);
        liste.Add(item);
        // The combinations depend on how the windows lie to each other and are therefore built
        // again after each placement.
        modell->BildeEindeckkombinationen();
        return f;
    }
    // An element of the kind below the window (or below the last element of its chain), h high.
    TZusatzElement* darunter(TDachFenster* f, quint8 art, double h = 0.3)
    {
        // The chain of elements is followed downwards through Unten, so a second call for the same
        // window hangs its element below the first one.
        TDachFenster* oben = f;
        while (oben->Unten)
            oben = oben->Unten;
        // Corners run from the lower left (0) over the upper left (1) and upper right (2) to the
        // lower right (3). The new element starts from the lower edge of the one above and takes
        // over its width.
        const RPunkt a = Ecke(oben, 0), d = Ecke(oben, 3);
        auto* e = new TZusatzElement;
        const RPunkt ecken[4] = {{a.X, a.Y - h, 0}, {a.X, a.Y, 0}, {d.X, d.Y, 0}, {d.X, d.Y - h, 0}};
        e->CreateFromPunkte(ecken);
        e->DrehenGradUmUrsprung(-45, 0, 0);
        e->Elementart = art;
        // Bezug names the window at the head of the chain even if the element hangs below another
        // element. Unten, in contrast, links direct neighbours.
        e->Bezug = f;
        oben->Unten = e;
        dach->GetFensterKombinationen()->Add(e);
        modell->BildeEindeckkombinationen();
        return e;
    }
    TOrviaPosition* rahmen(const QString& nummer)
    {
        // The number goes into the article's calculation line, because SucheArtikel compares
        // ErsteArtikelnummer. The article is added to the accessories group and belongs to the
        // catalogue from then on.
        auto* a = Artikel<TOrviaPosition>(QString(), QString(), nummer, QStringLiteral("Eindeckrahmen"));
        a->Name = nummer;
        zubehoer->Add(a);
        return a;
    }
    // A flashing article for every code the face's combinations need now.
    void alleRahmen()
    {
        // The needed codes come from the same grouping as in the hand-over, so the two cannot
        // drift apart. Call this after the last window is placed, since a neighbour can change a
        // code.
        std::vector<std::unique_ptr<TSelItem>> gruppen;
        for (int i = 0; i < modell->Eindeckkombinationen->Count(); ++i)
            GruppiereEindeckrahmen(*static_cast<TEindeckKombination*>(modell->Eindeckkombinationen->Child(i)), 0,
                                   gruppen);
        for (const auto& g : gruppen)
            if (!SucheArtikel(Zubehoerzweig(), g->Artikelnummer))
                rahmen(g->Artikelnummer);
    }
    TUebergabe auftrag()
    {
        TUebergabe u;
        u.Raum = raum.get();
        u.Artikelliste = &liste;
        u.Eindeckung = 0;
        u.Aussenabdeckung = QStringLiteral("Aluminium");
        // The combinations are built afresh whenever the hand-over asks for them. The face passed
        // in is ignored because the room has just one. Gebaeude is not filled in here; a test that
        // needs the building sets it.
        u.Kombinationen = [this](TFlaeche&) {
            modell->BildeEindeckkombinationen();
            return modell->Eindeckkombinationen.get();
        };
        return u;
    }
    TEindeckKombination* kombination(int i = 0)
    {
        // The combination is looked up at each call and so belongs to the last rebuild. A pointer
        // kept from before a later setze or darunter should not be relied on.
        return static_cast<TEindeckKombination*>(modell->Eindeckkombinationen->Child(i));
    }
    static QStringList nummern(TQivPersistent& eintrag)
    {
        // Flashing items appear with their number alone, positions with number and quantity, such
        // as "JTW W34 0000 x1". The form of the text therefore tells the two kinds apart.
        QStringList n;
        for (int i = 0; i < eintrag.Count(); ++i) {
            if (auto* s = dynamic_cast<TSel2Item*>(eintrag.Items(i)))
                n << s->Artikelnummer;
            if (auto* p = dynamic_cast<TVubPosition*>(eintrag.Items(i)))
                n << p->Kurztext + QStringLiteral(" x") + QString::number(p->Menge);
        }
        return n;
    }
    TSelItem* posten(TVubBase& l, int i) { return dynamic_cast<TSelItem*>(l.Items(i)); }
    // The facade element standing in the wall y = 0 below the eaves, x from `links` 0,78 m wide.
    static void stelle(TZusatzElement& e, double links)
    {
        // The element stands upright from z = -1 to z = -0.2, inside a wall that reaches from -3
        // to 0. The points of its outline are set directly, so its position does not depend on how
        // it was created.
        const RPunkt stehend[4] = {{links, 0, -1}, {links, 0, -0.2}, {links + 0.78, 0, -0.2}, {links + 0.78, 0, -1}};
        auto* umriss = static_cast<TFlaeche*>(e.Child(0));
        for (int i = 0; i < 4; ++i)
            umriss->Punkt(i)->SetPosition(stehend[i]);
    }
    // A building of the room's roof area and the wall below its eaves.
    static TCADBase* haus(TFlaeche*& dachflaeche, TFlaeche*& wand)
    {
        // Roof area and wall share the eaves edge at y = 0 and z = 0. The roof area has the
        // corners of the room's face but is an object of its own. The caller takes over the
        // building, and the two output pointers lead into it.
        auto* h = new TCADBase;
        const RPunkt dachecken[4] = {{0, 0, 0}, {0, 6, 0}, {10, 6, 0}, {10, 0, 0}};
        const RPunkt wandecken[4] = {{0, 0, -3}, {0, 0, 0}, {10, 0, 0}, {10, 0, -3}};
        dachflaeche = CreateFromArray<TFlaeche>(dachecken, ftDach, itNone, 0).release();
        wand = CreateFromArray<TFlaeche>(wandecken, ftWand, itNone, 0).release();
        h->Add(dachflaeche);
        h->Add(wand);
        return h;
    }

    TOrviaFenster* fenster = nullptr;
    TBase* zubehoer = nullptr;
    std::unique_ptr<TRaum> raum;
    // Belongs to the room; it is a shortcut for the tests.
    TFlaeche* dach = nullptr;
    // Holds the items of the placed windows until a successful hand-over moves them into the
    // room's data.
    TVubBase liste;
    std::unique_ptr<TAnordnung> modell;
};

TEST(UebergabeCodes, ElementNumbersMaterialNumbersAndTheArticleSearch)
{
    // The M of the size becomes W and the element number replaces the last two of the four digits:
    // 0005 turns into 0094. For 96 the E of the ending is dropped as well, so EJ becomes J.
    EXPECT_EQ(Elementnummer(QStringLiteral("JKW M04 0005EJ"), 94), QStringLiteral("JKW W04 0094EJ"));
    EXPECT_EQ(Elementnummer(QStringLiteral("JKW M04 0005EJ"), 96), QStringLiteral("JKW W04 0096J"));
    // Text that names no known material gives -1, also when it is empty. Callers must not use the
    // result as an index without checking it.
    const std::pair<const char*, int> materialien[] = {
        {"Aluminium", 0}, {"Kupfer", 1}, {"Titanzink", 3}, {"Colorblech alu", 8}, {"Holz", -1}, {"", -1}};
    for (const auto& [text, m] : materialien)
        EXPECT_EQ(Materialnummer(QString::fromUtf8(text)), m) << text;

    std::unique_ptr<TBase> baum(Gruppe(QStringLiteral("a"),
                                       {Artikel<TOrviaPosition>(QString(), QString(), QStringLiteral("JDZ M04 0000P")),
                                        Gruppe(QStringLiteral("b"), {Artikel<TOrviaPosition>(
                                                                        QString(), QString(), QStringLiteral("JDZ M04 0000"))})}));
    TOrviaPosition* p = SucheArtikel(baum.get(), QStringLiteral("JDZ M04 0000"));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ErsteArtikelnummer(), QStringLiteral("JDZ M04 0000P")); // one trailing P dropped, first found first
    EXPECT_EQ(SucheArtikel(baum.get(), QStringLiteral("JDZ M04")), nullptr); // exact comparison
}

TEST_F(Uebergabe, TheWalkOfRowOneClassifiesItsJoints)
{
    // Holds a gap between two windows in metres and the joint class expected for it.
    struct Fall {
        double abstand;
        int klasse; // -1 none (twins), -2 refused
    };
    // The window is 0.78 m wide, so the second one starts at 1.78 plus the gap. Gaps of 10, 12 and
    // 16 cm give the classes 0, 1 and 3, and 1.8 cm makes twins. The values 11 and 1.3 cm lie just
    // beside accepted gaps and show that the walk does not round to the nearest one.
    for (const Fall& f : {Fall{0.018, -1}, Fall{0.10, 0}, Fall{0.12, 1}, Fall{0.16, 3}, Fall{0.11, -2}, Fall{0.013, -2}}) {
        dach->GetFensterKombinationen()->Clear();
        liste.Clear();
        setze(1, 1);
        setze(1.78 + f.abstand, 1);
        // Even a refused gap gives one common combination. The refusal therefore comes from the
        // walk itself and not from the way windows are combined.
        ASSERT_EQ(modell->Eindeckkombinationen->Count(), 1) << f.abstand;
        if (f.klasse == -2) {
            EXPECT_THROW(GeheReihe1(*kombination()), Exception) << f.abstand;
            continue;
        }
        const TReihe1 r = GeheReihe1(*kombination());
        EXPECT_EQ(r.Fugen, 1);
        EXPECT_EQ(r.Breiten, 1.0); // 0.78 m rounded
        // For the accepted gaps exactly one class counts one joint. For twins all four stay at 0,
        // although Fugen still counts the joint.
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(r.Klassen[size_t(k)], k == f.klasse ? 1 : 0) << f.abstand;
        ASSERT_NE(r.Letzte, nullptr);
        // Columns are counted from 1, so the right one of two windows is in column 2.
        EXPECT_EQ(r.Letzte->Spalte, 2);
    }
}

TEST_F(Uebergabe, TwoWindowsOfOneSizeShareOneGroupAndATwinGroupCountsHalf)
{
    TDachFenster* a = setze(1, 1);
    TDachFenster* b = setze(5, 1);
    // The windows are more than 3 m apart and so do not form a common combination.
    ASSERT_EQ(modell->Eindeckkombinationen->Count(), 2);
    std::vector<std::unique_ptr<TSelItem>> gruppen;
    GruppiereEindeckrahmen(*kombination(0), 0, gruppen);
    GruppiereEindeckrahmen(*kombination(1), 0, gruppen);
    ASSERT_EQ(gruppen.size(), 1u);
    EXPECT_EQ(gruppen[0]->Artikelnummer, QStringLiteral("JDZ M04 0000"));
    // The quantity is meant per window and does not grow with the second one: 1.0 with two windows
    // in the list stands for two flashings. For twins it is 0.5, which makes one flashing for the
    // pair.
    EXPECT_EQ(gruppen[0]->Menge, 1.0);
    // The group has no number yet; numbers are given when the selection is stored.
    EXPECT_EQ(gruppen[0]->Nummer, -1);
    EXPECT_EQ(gruppen[0]->Dachfensterliste->Count(), 2);
    EXPECT_GE(gruppen[0]->Dachfensterliste->IndexOf(a), 0);
    EXPECT_GE(gruppen[0]->Dachfensterliste->IndexOf(b), 0);
    // The groups are destroyed before the count, which shows that their window lists only refer to
    // the windows.
    gruppen.clear();
    EXPECT_EQ(dach->GetFensterKombinationen()->Count(), 2); // the groups free no window

    dach->GetFensterKombinationen()->Clear();
    setze(1, 1);
    // 1 + 0.78 + 0.018 = 1.798, the distance at which two windows count as twins.
    setze(1.798, 1);
    ASSERT_EQ(kombination()->Kombityp(), ktZwilling);
    GruppiereEindeckrahmen(*kombination(), 0, gruppen);
    ASSERT_EQ(gruppen.size(), 1u);
    EXPECT_EQ(gruppen[0]->Menge, 0.5);
    EXPECT_EQ(gruppen[0]->Dachfensterliste->Count(), 2);
}

TEST_F(Uebergabe, TheElementPositionsOfAFlashingAreMadeOnceAndFoundByTheirNumber)
{
    TOrviaPosition* r = rahmen(QStringLiteral("JKW M04 0005EJ"));
    TOrviaPosition* p94 = Elementposition(*r, 94, 5);
    TOrviaPosition* p96 = Elementposition(*r, 96, 5);
    EXPECT_EQ(p94->Name, QStringLiteral("94er Element zu Teil 5"));
    EXPECT_EQ(p94->ErsteArtikelnummer(), QStringLiteral("JKW W04 0094EJ"));
    EXPECT_EQ(p96->ErsteArtikelnummer(), QStringLiteral("JKW W04 0096J"));
    EXPECT_EQ(p94->Art, 3);
    EXPECT_EQ(p94->ErsteKalk()->Mengeneinheit, QStringLiteral("Stk"));
    // The position is found again by its number, so the same object comes back. Items look their
    // article up among these positions, and a duplicate would only make the list longer.
    EXPECT_EQ(Elementposition(*r, 94, 5), p94); // a second hand-over does not grow the list
    EXPECT_EQ(Elementpositionen.size(), 2u);
    TSel2Item item;
    item.Artikelnummer = QStringLiteral("JKW W04 0096J");
    // The item knows nothing but the number, and the position was never added to the accessories
    // group. It must therefore be found among the element positions made above.
    EXPECT_EQ(item.GetArtikel(), p96);
}

TEST_F(Uebergabe, AMissingFlashingNamesItsCodeAndChangesNothing)
{
    // No flashing article is added before the hand-over, so the search for the first code must
    // fail.
    setze(1, 1);
    try {
        Uebergeben(auftrag());
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(),
                  QStringLiteral("Eindeckrahmen JDZ M04 0000 nicht gefunden, Bitte überprüfe Deine Planung"));
    }
    // The failure has to come before the first change. The item is still in the list without
    // children, the face still holds the plain window and not a combination, and the room has
    // stored nothing.
    EXPECT_EQ(liste.Count(), 1);
    EXPECT_EQ(posten(liste, 0)->Count(), 0);
    ASSERT_EQ(dach->GetFensterKombinationen()->Count(), 1);
    EXPECT_NE(dynamic_cast<TDachFenster*>(dach->GetFensterKombinationen()->Child(0)), nullptr);
    EXPECT_EQ(raum->Daten->Count(), 0);
}

TEST_F(Uebergabe, AnInvalidDistanceInRowOneStopsItAndAFixedPlanningIsStoredOnce)
{
    setze(1, 1);
    // 1.78 + 0.11 = 1.89, a gap that none of the joint classes accepts.
    TDachFenster* rechts = setze(1.89, 1); // 11 cm
    try {
        Uebergeben(auftrag());
        FAIL() << "no error";
    } catch (const Exception& e) {
        // The flashing code of the left cell refuses the distance first, with the side named.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Ungültiger Eindeckrahmenabstand"))) << e.Message().toStdString();
    }
    EXPECT_EQ(posten(liste, 0)->Count(), 0);
    EXPECT_EQ(posten(liste, 1)->Count(), 0);
    EXPECT_EQ(dach->GetFensterKombinationen()->Count(), 2);
    EXPECT_EQ(raum->Daten->Count(), 0);

    rechts->Verschieben(0.01, 0, 0); // 12 cm
    // Moving the window does not renew the combinations by itself. They must be rebuilt before
    // alleRahmen, or it would work with the old gap of 11 cm.
    modell->BildeEindeckkombinationen();
    alleRahmen();
    Uebergeben(auftrag());
    // The items are moved out of the list into the room's data, so a successful hand-over leaves
    // the list empty.
    EXPECT_EQ(liste.Count(), 0);
    ASSERT_EQ(raum->Daten->Count(), 2);
    // The two windows get different codes because one is the left and the other the right cell of
    // the pair, though size and type are the same.
    EXPECT_EQ(nummern(*raum->Daten->Items(0)), QStringList({"JKZ M04 0001F"}));
    EXPECT_EQ(nummern(*raum->Daten->Items(1)), QStringList({"JKZ M04 0003"}));
    // The two loose windows have been replaced by one fixed combination that holds them as
    // elements.
    ASSERT_EQ(dach->GetFensterKombinationen()->Count(), 1);
    auto* k = dynamic_cast<TDachfensterKombination*>(dach->GetFensterKombinationen()->Child(0));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Name, QStringLiteral("zwei Fenster nebeneinander"));
    EXPECT_TRUE(k->IsFixiert());
    EXPECT_EQ(k->Elemente->Count(), 2);
}

TEST_F(Uebergabe, TheCutOutOfASingleWindowIsItsRectangleAndCoversItsExtension)
{
    TDachFenster* f = setze(1, 1);
    alleRahmen();
    Uebergeben(auftrag());
    auto* k = dynamic_cast<TDachfensterKombination*>(dach->GetFensterKombinationen()->Child(0));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Name, QStringLiteral("Einzelfenster"));
    ASSERT_EQ(k->Umrisse->Count(), 1);
    auto* umriss = dynamic_cast<TFehlFlaeche*>(k->Umrisse->Child(0));
    ASSERT_NE(umriss, nullptr);
    ASSERT_EQ(umriss->Count(), 4);
    // The points of the cut-out follow the corner order of the window, starting at the lower left.
    for (int i = 0; i < 4; ++i)
        ErwartePunkt(umriss->Punkt(i)->GetPosition(), Ecke(f, i));

    // The hand-over has turned the window into a fixed combination, so the face is cleared and a
    // new window is placed for the second half.
    dach->GetFensterKombinationen()->Clear();
    TDachFenster* g = setze(1, 1);
    TZusatzElement* e = darunter(g, 3);
    const std::vector<RPunkt> u = Ausschnittsumriss(*kombination());
    ASSERT_EQ(u.size(), 4u);
    // The extension pulls the outline down: the two lower points come from the element, the two
    // upper ones from the window. The seam between them adds no point.
    ErwartePunkt(u.front(), Ecke(e, 0));
    ErwartePunkt(u[1], Ecke(g, 1));
    ErwartePunkt(u[2], Ecke(g, 2));
    ErwartePunkt(u.back(), Ecke(e, 3));
}

TEST_F(Uebergabe, TwoAlignedWindowsGiveOneRectangleOverBothAndTheGap)
{
    TDachFenster* a = setze(1, 1);
    // 1.78 + 0.12 = 1.9, a regular gap. The gap belongs to the opening, so the outline runs from
    // the outer corners of the left window to those of the right one.
    TDachFenster* b = setze(1.9, 1);
    const std::vector<RPunkt> u = Ausschnittsumriss(*kombination());
    ASSERT_EQ(u.size(), 4u);
    ErwartePunkt(u[0], Ecke(a, 0));
    ErwartePunkt(u[1], Ecke(a, 1));
    ErwartePunkt(u[2], Ecke(b, 2));
    ErwartePunkt(u[3], Ecke(b, 3));
}

TEST_F(Uebergabe, TwinsWithExtensionsGiveNoJointFlashingButTheExtensionAndTheFacadeConnection)
{
    TDachFenster* links = setze(1, 1);
    TDachFenster* rechts = setze(1.798, 1);
    darunter(links, 3);
    darunter(rechts, 3);
    // This element is hung below the right window's extension, not directly below the window,
    // because darunter goes to the end of the chain.
    darunter(rechts, 4);
    alleRahmen();
    // alleRahmen covers just the flashings of the windows, so the articles for extension and
    // facade are added by hand. The JTX article is offered too, so its absence from the result is
    // a decision and not a failed search.
    rahmen(QStringLiteral("JTW W34 0000"));
    rahmen(QStringLiteral("JTX W34 00000"));
    rahmen(QStringLiteral("JRW X99 0000"));
    Uebergeben(auftrag());
    ASSERT_EQ(raum->Daten->Count(), 2);
    // The articles of both items are put together because the test leaves open which of the two
    // windows carries them.
    QStringList alle = nummern(*raum->Daten->Items(0)) + nummern(*raum->Daten->Items(1));
    EXPECT_TRUE(alle.contains(QStringLiteral("JTW W34 0000 x1"))) << alle.join(u',').toStdString();
    EXPECT_TRUE(alle.contains(QStringLiteral("JRW X99 0000 x1"))) << alle.join(u',').toStdString();
    for (const QString& n : alle)
        EXPECT_FALSE(n.startsWith(QLatin1String("JTX"))) << n.toStdString();
    // The twin flashing counts half on each of the two windows' items.
    for (int i = 0; i < 2; ++i) {
        auto* s = dynamic_cast<TSel2Item*>(raum->Daten->Items(i)->Items(0));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Menge, 0.5);
    }
}

TEST_F(Uebergabe, ChildrenAreNumberedBeforeTheirParentAndTheWindowsCarryTheNumber)
{
    auto* a = TSelItem::CreateLeer().release();
    auto* a1 = new TSel2Item;
    auto* a2 = new TSel2Item;
    a->Add(a1);
    a->Add(a2);
    TDachFenster w;
    // The window lives on the stack and is merely referred to by the item. The list is emptied at
    // the end of the test so that the item no longer points to it.
    a->Dachfensterliste->Add(&w);
    auto* b = TSelItem::CreateLeer().release();
    TVubBase von, nach;
    von.Add(a);
    von.Add(b);
    int n = 0;
    // Numbering goes through the children first: a1 gets 1, a2 gets 2, then their parent a gets 3
    // and b gets 4. The window takes the 3 of the item that lists it, and this number later joins
    // them again.
    SpeichereAuswahl(von, nach, n, {});
    EXPECT_EQ(a1->Nummer, 1);
    EXPECT_EQ(a2->Nummer, 2);
    EXPECT_EQ(a->Nummer, 3);
    EXPECT_EQ(b->Nummer, 4);
    EXPECT_EQ(w.Gruppennummer, 3);
    EXPECT_EQ(nach.Count(), 2);
    // The entries are moved and not copied, which is why the pointers a and b can still be used
    // for the checks.
    EXPECT_EQ(von.Count(), 0);
    a->Dachfensterliste->Clear();
}

TEST_F(Uebergabe, TheStoredPlanningComesBackWithItsWindowsJoinedByNumber)
{
    TDachFenster* a = setze(1, 1);
    TDachFenster* b = setze(5, 1);
    alleRahmen();
    Uebergeben(auftrag());
    ASSERT_EQ(raum->Daten->Count(), 2);
    ASSERT_EQ(dach->GetFensterKombinationen()->Count(), 2);
    modell->SetzeObjekte(nullptr);

    // Saved and read again.
    std::unique_ptr<TQivPersistent> kopie = planertest::Gelesen(planertest::Geschrieben(*raum));
    // The copy consists of new objects, so the links between items and windows cannot survive as
    // pointers and must be made again from the stored numbers.
    auto* zurueck = dynamic_cast<TRaum*>(kopie.get());
    ASSERT_NE(zurueck, nullptr);
    TVubBase wieder;
    // The return value says that an earlier planning was found. The items go into the list passed
    // in, and the windows return to the face of the copied room.
    EXPECT_TRUE(orviaassistent::HoleFruerePlanung(*zurueck, wieder));
    ASSERT_EQ(wieder.Count(), 2);
    auto* flaeche = dynamic_cast<TFlaeche*>(zurueck->Items(0));
    ASSERT_NE(flaeche, nullptr);
    TCADBase* fensterliste = flaeche->GetFensterKombinationen();
    ASSERT_EQ(fensterliste->Count(), 2);
    for (int i = 0; i < 2; ++i) {
        TSelItem* s = posten(wieder, i);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Count(), 0); // the flashing is worked out again
        EXPECT_EQ(s->Artikelnummer, QStringLiteral("QGL M04 0312"));
        ASSERT_EQ(s->Dachfensterliste->Count(), 1);
        auto* f = static_cast<TDachFenster*>(s->Dachfensterliste->Child(0));
        // The group number of a window equals the number of its item; this is the key by which the
        // two are joined.
        EXPECT_EQ(f->Gruppennummer, s->Nummer);
        EXPECT_EQ(f->PlanerPosition, s);
        // The window points to the catalogue entry itself and not to a copy, so the catalogue must
        // be loaded before a planning is brought back.
        EXPECT_EQ(f->Fensterdaten, fenster);
    }
    // The order is kept as well: the first item still has the window at x = 1, the second the one
    // at x = 5.
    ErwartePunkt(Ecke(static_cast<TDachFenster*>(posten(wieder, 0)->Dachfensterliste->Child(0)), 0), Ecke(a, 0));
    ErwartePunkt(Ecke(static_cast<TDachFenster*>(posten(wieder, 1)->Dachfensterliste->Child(0)), 0), Ecke(b, 0));
}

} // namespace

namespace {

TEST_F(Uebergabe, AFacadeElementOpensTheRoofAreaAndTheWallBehindIt)
{
    TDachFenster* f = setze(1, 1);
    TZusatzElement* e = darunter(f, 4);
    stelle(*e, 1);
    TCADBase gebaeudeliste;
    TFlaeche *dachflaeche = nullptr, *wand = nullptr;
    gebaeudeliste.Add(haus(dachflaeche, wand));

    FassadenAusschnitte(*kombination(), gebaeudeliste);
    ASSERT_EQ(dachflaeche->Count(), 8); // d, b, a, c after the start of the eaves edge
    // The eaves edge runs from (10, 0, 0) back to (0, 0, 0). The right side of the element at 1.78
    // is therefore met before the left side at 1, and the new points follow in that order.
    ErwartePunkt(dachflaeche->Punkt(4)->GetPosition(), {1.78, 0, 0});
    ErwartePunkt(dachflaeche->Punkt(6)->GetPosition(), {1, 0, 0});
    // Point 5 is kept out of the measurement output, while its neighbour on the eaves, point 4,
    // stays in.
    EXPECT_FALSE(dachflaeche->Punkt(5)->GetAufmassAusgabe());
    EXPECT_TRUE(dachflaeche->Punkt(4)->GetAufmassAusgabe());
    // The wall gains two points, whereas the roof area gains four.
    EXPECT_EQ(wand->Count(), 6);

    // Without a wall behind it nothing is inserted.
    TCADBase nurDach;
    auto* ohneWand = new TCADBase;
    const RPunkt dachecken[4] = {{0, 0, 0}, {0, 6, 0}, {10, 6, 0}, {10, 0, 0}};
    ohneWand->Add(CreateFromArray<TFlaeche>(dachecken, ftDach, itNone, 0).release());
    nurDach.Add(ohneWand);
    FassadenAusschnitte(*kombination(), nurDach);
    // The roof area is left with its four corners, so it is not opened unless a matching wall is
    // found.
    EXPECT_EQ(static_cast<TFlaeche*>(ohneWand->Child(0))->Count(), 4);
}

} // namespace

namespace {

TEST_F(Uebergabe, TheLvTakesTheStoredWindowsAndTheirArticles)
{
    setze(1, 1);
    setze(1.798, 1); // twins: half a flashing on each window's item
    alleRahmen();
    Uebergeben(auftrag());
    std::vector<std::unique_ptr<TVubPosition>> lv;
    // Each position passed to the callback belongs to the receiver, so it is put into a unique_ptr
    // at once.
    LvPositionen(*raum->Daten, [&](TVubPosition* p) { lv.emplace_back(p); });
    QStringList texte;
    double rahmen = 0;
    for (const auto& p : lv) {
        texte << p->Kurztext + QStringLiteral(" x") + QString::number(p->Menge);
        if (p->Kurztext.startsWith(u'J'))
            rahmen += p->Menge;
    }
    // Both windows carry the same number and are still listed as two positions of one each, not
    // added up to one position of two.
    EXPECT_EQ(texte.count(QStringLiteral("QGL M04 0312 x1")), 2) << texte.join(u',').toStdString();
    // The flashing of the pair arrives as two halves, one from each window's item, and 0.5 + 0.5
    // makes 1.
    EXPECT_DOUBLE_EQ(rahmen, 1.0); // one twin flashing for the pair
}

} // namespace

namespace {

TEST_F(Uebergabe, TheCutOutOfAStepFollowsTheUpperWindowAndLeavesNoSpikeOnItsRightEdge)
{
    TDachFenster* links = setze(1, 1);
    TDachFenster* rechts = setze(1.9, 1);
    // The third window stands above the right one only, so the upper edge of the combination forms
    // a step.
    TDachFenster* oben = setze(1.9, 2.08);
    ASSERT_EQ(modell->Eindeckkombinationen->Count(), 1);
    const std::vector<RPunkt> u = Ausschnittsumriss(*kombination());
    ASSERT_EQ(u.size(), 6u);
    ErwartePunkt(u[0], Ecke(links, 0));
    ErwartePunkt(u[1], Ecke(links, 1));
    // The outline crosses the gap at the height of the lower row and turns upwards at the upper
    // left corner of the right window.
    ErwartePunkt(u[2], Ecke(rechts, 1));
    ErwartePunkt(u[3], Ecke(oben, 1));
    ErwartePunkt(u[4], Ecke(oben, 2));
    // On the right both windows lie on one line, so the outline drops straight from the top corner
    // to the bottom one. The corners in between add no point; with them there would be more than
    // six.
    ErwartePunkt(u[5], Ecke(rechts, 3));
}

} // namespace

namespace {

std::vector<RPunkt> Punkte(TFlaeche& f)
{
    PunkteArray p;
    f.GetPunkteArray(p);
    return p;
}

// A window of the room's face with the facade element below it, 5 cm off
// along the eaves: handed over with the building, the element comes under
// its window, and the window's opening is cut into the room's face and the
// building's roof area, the element's into the wall behind it, each once.
TEST_F(Uebergabe, TheOpeningsAreCutIntoTheRoomsFaceTheRoofAreaAndTheWallOnce)
{
    TDachFenster* f = setze(1, 1);
    TZusatzElement* e = darunter(f, 4);
    stelle(*e, 1.05);
    // The element was moved after darunter had built the combinations, so they are built once
    // more.
    modell->BildeEindeckkombinationen();
    TFlaeche *dachflaeche = nullptr, *wand = nullptr;
    const std::unique_ptr<TCADBase> gebaeude(haus(dachflaeche, wand));
    alleRahmen();
    TUebergabe u = auftrag();
    // With the building given, the cuts also go into its roof area and wall, which are separate
    // from the room's face.
    u.Gebaeude = gebaeude.get();
    Uebergeben(u);

    // The element stood at x = 1.05 to 1.83 and is expected at 1 to 1.78, in line with the window
    // above it. Its height and the plane y = 0 do not change.
    const RPunkt fassade[4] = {{1, 0, -1}, {1, 0, -0.2}, {1.78, 0, -0.2}, {1.78, 0, -1}};
    for (int i = 0; i < 4; ++i)
        ErwartePunkt(Ecke(e, i), fassade[i]);
    ASSERT_EQ(dach->Fehlflaechen->Count(), 1);
    ASSERT_EQ(dachflaeche->Fehlflaechen->Count(), 1);
    ASSERT_EQ(wand->Fehlflaechen->Count(), 1);
    const std::vector<RPunkt> fensterausschnitt = Punkte(*static_cast<TFlaeche*>(dach->Fehlflaechen->Child(0)));
    ASSERT_EQ(fensterausschnitt.size(), 4u);
    for (int i = 0; i < 4; ++i)
        ErwartePunkt(fensterausschnitt[size_t(i)], Ecke(f, i));
    // The building's roof area gets an opening of its own with the same points as the one in the
    // room's face.
    EXPECT_TRUE(static_cast<TFlaeche*>(dachflaeche->Fehlflaechen->Child(0))->GleichePunkte(
        *static_cast<TFlaeche*>(dach->Fehlflaechen->Child(0))));
    const std::vector<RPunkt> wandausschnitt = Punkte(*static_cast<TFlaeche*>(wand->Fehlflaechen->Child(0)));
    ASSERT_EQ(wandausschnitt.size(), 4u);
    for (int i = 0; i < 4; ++i)
        ErwartePunkt(wandausschnitt[size_t(i)], fassade[i]);

    // A second cut keeps one opening each; taken out, none is left.
    SchneideAusschnitteEin(*raum, gebaeude.get());
    // The function may be run again on the same planning: existing openings are not doubled.
    EXPECT_EQ(dach->Fehlflaechen->Count(), 1);
    EXPECT_EQ(dachflaeche->Fehlflaechen->Count(), 1);
    EXPECT_EQ(wand->Fehlflaechen->Count(), 1);
    EntferneAusschnitte(*raum, gebaeude.get());
    EXPECT_EQ(dach->Fehlflaechen->Count(), 0);
    EXPECT_EQ(dachflaeche->Fehlflaechen->Count(), 0);
    EXPECT_EQ(wand->Fehlflaechen->Count(), 0);
}

// A window whose left edge runs from (1, 1, 0) to (1,3, 1,7, 0,7): the
// upright plane through it has the normal (0,7, -0,3). The element's upper
// left corner (1,5, 1, -0,5) lies 0,35 / 0,58 = 0,603448 normals off it and
// moves by (-0,422414, 0,181034, 0). A window with an upright left edge
// leaves its element where it is.
TEST_F(Uebergabe, AFacadeElementMovesIntoTheUprightPlaneOfItsWindowsLeftEdge)
{
    TCADBase liste;
    // Made as the planner makes them, then put where the figures say.
    const auto an = [](TDachFenster& d, const std::array<RPunkt, 4>& ecken) {
        d.CreateFromPunkte(ecken);
        for (int i = 0; i < 4; ++i)
            static_cast<TFlaeche*>(d.Child(0))->Punkt(i)->SetPosition(ecken[size_t(i)]);
    };
    const auto paar = [&](const std::array<RPunkt, 4>& fensterecken) {
        auto* w = new TDachFenster;
        an(*w, fensterecken);
        auto* e = new TZusatzElement;
        an(*e, {RPunkt{1.5, 1, -1}, {1.5, 1, -0.5}, {2.3, 1, -0.5}, {2.3, 1, -1}});
        e->Elementart = 4;
        e->Bezug = w;
        w->Unten = e;
        // The window and its element are both handed to the list; the function is given nothing
        // else and must find the pairs through Bezug and Unten.
        liste.Add(w);
        liste.Add(e);
        return e;
    };
    TZusatzElement* schraeg = paar({RPunkt{1, 1, 0}, {1.3, 1.7, 0.7}, {2.1, 1.7, 0.7}, {1.8, 1, 0}});
    // This left edge goes straight up from (1, 1, 0) to (1, 1, 1). It has no horizontal direction
    // from which an upright plane could be derived.
    TZusatzElement* senkrecht = paar({RPunkt{1, 1, 0}, {1, 1, 1}, {1.8, 1, 1}, {1.8, 1, 0}});
    RichteFassadenelementeAus(liste);
    // x becomes 1.5 - 0.422414 = 1.077586 and y becomes 1 + 0.181034 = 1.181034. The normal is
    // horizontal, so z keeps its value and the lower left corner moves by the same amount.
    ErwartePunkt(Ecke(schraeg, 1), {1.077586, 1.181034, -0.5});
    ErwartePunkt(Ecke(schraeg, 0), {1.077586, 1.181034, -1});
    ErwartePunkt(Ecke(senkrecht, 1), {1.5, 1, -0.5});
}

} // namespace
