// Additional elements on the arrangement page: the buttons, where an
// element may go, top elements for a whole row with their accessory items,
// and the three kinds of deleting.
#include "PlanerTestSupport.h"

#include "building/Dachfenster.h"
#include "cad/Flaeche.h"
#include "planner/Fensteranordnung.h"
#include "planner/Zusatzelemente.h"

namespace {

using cadtest::ErwartePunkt;
using planertest::Artikel;
using namespace zusatzelemente;

// Supplies one window article and three additional-element articles, one each of the types QIV,
// QIL and YFE. kandidaten owns the three and liste holds plain pointers to them in the same order.
// Each article is a heap object of its own, so these pointers stay valid when kandidaten grows. A
// further candidate has to go into both vectors, as liste is what the tests pass on.
class Zusatzelemente : public planertest::ModellFixture {
protected:
    void SetUp() override
    {
        ModellFixture::SetUp();
        fenster.reset(Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M04"), QStringLiteral("QGL M04 0312")));
        for (const auto& [typ, groesse] : {std::pair{"QIV", "M31"}, std::pair{"QIL", "M34"}, std::pair{"YFE", "M34"}})
            kandidaten.emplace_back(Artikel<TOrviaPosition>(QLatin1String(typ), QLatin1String(groesse),
                                                            QStringLiteral("%1 %2 0000").arg(QLatin1String(typ), QLatin1String(groesse)),
                                                            QStringLiteral("Zusatzelement")));
        for (auto& k : kandidaten)
            liste.push_back(k.get());
    }
    // This name hides the inherited setze, so the call has to be qualified; unqualified, it would
    // not compile with three arguments.
    TDachFenster* setze(double x, double y) { return ModellFixture::setze(fenster.get(), x, y); }
    // Keeps the order of liste and hands out borrowed pointers; the articles stay with the
    // fixture.
    std::vector<TOrviaPosition*> nur(const char* typ)
    {
        std::vector<TOrviaPosition*> l;
        for (TOrviaPosition* k : liste)
            if (k->Typcode == QLatin1String(typ))
                l.push_back(k);
        return l;
    }
    std::unique_ptr<TOrviaFenster> fenster;
    std::vector<std::unique_ptr<TOrviaPosition>> kandidaten;
    std::vector<TOrviaPosition*> liste;
};

TEST_F(Zusatzelemente, TheWedgeFrameDisablesTheTopAndExtensionButtonsButNotTheFacade)
{
    const TKnoepfe ohne = Knopffreigabe(liste, false, false);
    EXPECT_TRUE(ohne.QIV);
    EXPECT_TRUE(ohne.QIL);
    EXPECT_TRUE(ohne.YFE);
    EXPECT_FALSE(ohne.QID); // no candidate of the type
    // Same candidates, both flags set: QIV and QIL go off although their articles are still
    // listed, while YFE stays on. Solar is on with nothing beyond QIV, QIL and YFE in the list.
    const TKnoepfe mit = Knopffreigabe(liste, true, true);
    EXPECT_FALSE(mit.QIV);
    EXPECT_FALSE(mit.QIR);
    EXPECT_FALSE(mit.QID);
    EXPECT_FALSE(mit.QIL);
    EXPECT_TRUE(mit.YFE);
    EXPECT_TRUE(mit.Solar);
}

TEST_F(Zusatzelemente, ATopElementGoesOnlyOverTheUpperWindowOfAStack)
{
    TDachFenster* unten = setze(1, 1);
    // Placed 1.08 m higher in the same column. The stack exists only if both windows share one
    // Kombination, so that is asserted before the places are asked for.
    TDachFenster* oben = setze(1, 2.08);
    ASSERT_EQ(unten->Kombination, oben->Kombination);
    // 2 asks for the place above a cell, 3 for the place below. The lower window has the other one
    // on top of it, so 2 is refused there while 3 is allowed.
    EXPECT_FALSE(Ergaenzbar(*unten->Zelle, 2));
    EXPECT_TRUE(Ergaenzbar(*oben->Zelle, 2));
    EXPECT_TRUE(Ergaenzbar(*unten->Zelle, 3));
}

TEST_F(Zusatzelemente, ATopElementOnOneOfThreeInARowGivesThreeAndDeletingOneDeletesAll)
{
    TDachFenster* a = setze(1, 1);
    TDachFenster* b = setze(1.9, 1);
    TDachFenster* c = setze(2.8, 1);
    // Only the middle window's cell is passed, yet its neighbours at x = 1 and x = 2.8 get an
    // element too, because the three form one row.
    const std::vector<TZusatzElement*> neu = ErgaenzeOben(*b->Zelle, nur("QIV"), objekte);
    ASSERT_EQ(neu.size(), 3u);
    for (TDachFenster* f : {a, b, c}) {
        ASSERT_NE(f->Oben, nullptr);
        EXPECT_EQ(f->Oben->Unten, f);
        EXPECT_EQ(f->PlanerPosition->Count(), 1); // one accessory item under each window's item
        // Corner 0 of the element stands 0.1 m straight above corner 1 of its window.
        ErwartePunkt(Ecke(f->Oben, 0), {Ecke(f, 1).X, Ecke(f, 1).Y + 0.1, 0});
    }
    // Three windows and three top elements. Accessory items hang under the window's item and do
    // not count here.
    EXPECT_EQ(objekte.Count(), 6);
    EXPECT_FALSE(Ergaenzbar(*b->Zelle, 2)); // it has one now

    // The row was filled through b and is now emptied through c. The links of a and b must be
    // cleared as well, or they would point to elements that are no longer there.
    LoescheElement(static_cast<TZusatzElement*>(c->Oben), objekte);
    for (TDachFenster* f : {a, b, c}) {
        EXPECT_EQ(f->Oben, nullptr);
        EXPECT_EQ(f->PlanerPosition->Count(), 0);
    }
    EXPECT_EQ(objekte.Count(), 3);
}

TEST_F(Zusatzelemente, DeletingAnExtensionMovesTheWindowAboveDownByTheDistanceOfTheirReferencePoints)
{
    TDachFenster* f = setze(1, 1);
    const std::vector<TZusatzElement*> neu = ErgaenzeUnten(*f->Kombination, nur("QIL"), objekte);
    ASSERT_EQ(neu.size(), 1u);
    TZusatzElement* e = neu[0];
    EXPECT_EQ(f->Unten, e);
    EXPECT_EQ(e->Oben, f);
    EXPECT_EQ(f->PlanerPosition->Count(), 1);
    // 0.95 m long, 0.1 m below the window.
    ErwartePunkt(Ecke(e, 1), {1, 0.9, 0});
    // Both points are read before the deletion, which moves f and takes e out of objekte;
    // afterwards neither could be had from the objects.
    const RPunkt vorher = Ecke(f, 3);
    const RPunkt bezug = e->GetBezugspunkt()->GetPosition();
    LoescheElement(e, objekte);
    EXPECT_EQ(f->Unten, nullptr);
    EXPECT_EQ(f->PlanerPosition->Count(), 0);
    // The sum comes out as bezug itself: corner 3 of the window lands where the reference point of
    // the extension was.
    ErwartePunkt(Ecke(f, 3), {vorher.X + bezug.X - vorher.X, vorher.Y + bezug.Y - vorher.Y, 0});
    EXPECT_EQ(objekte.Count(), 1);
}

} // namespace

namespace {

TEST_F(Zusatzelemente, TheCandidatesAreNarrowedByThePicksAndACancelledPickLeavesNone)
{
    // With the fixture's single QIL there would be nothing to ask. This second size makes the
    // length ambiguous: M34 is offered as 95 cm and M31 as 60 cm, in list order.
    kandidaten.emplace_back(Artikel<TOrviaPosition>(QStringLiteral("QIL"), QStringLiteral("M31"), QStringLiteral("QIL M31 0000"),
                                                    QStringLiteral("Zusatzelement")));
    liste.push_back(kandidaten.back().get());
    TDachFenster* f = setze(1, 1);
    QStringList gefragt;
    // Plays the user: notes the title of each question, so that the test can tell one question
    // from several, and answers with one of the offered texts.
    const auto waehle = [&](const QString& titel, const QString&, const QStringList& texte) {
        gefragt << titel;
        EXPECT_EQ(texte, QStringList({"95 cm", "60 cm"}));
        return QStringLiteral("60 cm");
    };
    const std::vector<TOrviaPosition*> l = Kandidaten(liste, 3, *f->Kombination, waehle);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0]->Groesse, QStringLiteral("M31"));
    EXPECT_EQ(gefragt, QStringList({"Länge der Zusatzelemente"}));
    // An empty string means the pick was cancelled; the result is then empty and not the
    // unfiltered list.
    EXPECT_TRUE(Kandidaten(liste, 3, *f->Kombination, [](auto&&...) { return QString(); }).empty());
    // There is just one QIV article, so the call must get by without using the empty callback.
    EXPECT_EQ(Kandidaten(liste, 2, *f->Kombination, {}).size(), 1u); // one top element: nothing to pick
}

} // namespace

namespace {

TEST_F(Zusatzelemente, DeletingAWindowTakesItsElementsAndTheLastPieceOfItsItem)
{
    TDachFenster* f = setze(1, 1);
    ErgaenzeOben(*f->Zelle, nur("QIV"), objekte);
    ErgaenzeUnten(*f->Kombination, nur("QIL"), objekte);
    ASSERT_EQ(objekte.Count(), 3);
    // Fetched before the window is deleted. The item is still read after that call, so deleting
    // the window must not free its item even when it ends up empty.
    TSelItem* item = f->PlanerPosition;
    // One accessory item for the top element and one for the extension.
    EXPECT_EQ(item->Count(), 2);
    EXPECT_EQ(LoescheFenster(f, objekte), item);
    EXPECT_EQ(objekte.Count(), 0);
    EXPECT_EQ(item->Count(), 0);
    EXPECT_EQ(item->Dachfensterliste->Count(), 0);
    EXPECT_EQ(item->Menge, 0.0);
}

} // namespace

namespace {

TEST_F(Zusatzelemente, AnExtensionBelowTheFaceMovesTheCombinationUpToItsLowerEdge)
{
    TDachFenster* f = setze(1, 0.5);
    // The face is the optional last argument; the shift upwards is measured against its lower
    // edge.
    const std::vector<TZusatzElement*> neu = ErgaenzeUnten(*f->Kombination, nur("QIL"), objekte, raumflaeche.get());
    ASSERT_EQ(neu.size(), 1u);
    // 0.95 m long and 0.1 m below the window from y = 0.5 would reach -0.55: all goes up to the eaves.
    EXPECT_NEAR(Ecke(neu[0], 0).Y, 0, 1e-9);
    // The window rises by the missing 0.55 m, from 0.5 to 1.05, and so keeps its 0.1 m gap to the
    // extension.
    EXPECT_NEAR(Ecke(f, 0).Y, 1.05, 1e-9);
    // High enough already: nothing moves.
    TDachFenster* g = setze(5, 2);
    const std::vector<TZusatzElement*> zweite = ErgaenzeUnten(*g->Kombination, nur("QIL"), objekte, raumflaeche.get());
    ASSERT_EQ(zweite.size(), 1u);
    // Here the extension ends at 2 - 0.1 - 0.95 = 0.95, still above the lower edge at 0.
    EXPECT_NEAR(Ecke(g, 0).Y, 2, 1e-9);
}

} // namespace

namespace {

// Three extensions of one size: two glazed differently, one without glass
// of its own, which fits every window.
TEST_F(Zusatzelemente, TheGlazingIsAskedOnlyWhenNoCandidateHasTheWindowsOwn)
{
    std::vector<std::unique_ptr<TOrviaPosition>> eigene;
    for (const char* glas : {"Sicherheitsglas", "Wärmeschutzglas"}) {
        // The plain pointer serves to set the glazing; eigene takes ownership right after that and
        // has to outlive alle, which only borrows.
        auto* a = Artikel<TOrviaFenster>(QStringLiteral("QIL"), QStringLiteral("M34"), QStringLiteral("QIL M34 0000"),
                                         QStringLiteral("Zusatzelement"));
        a->Verglasung = QString::fromUtf8(glas);
        eigene.emplace_back(a);
    }
    // The order fixes the indices used in the cases: 0 without glass, 1 Sicherheitsglas, 2
    // Wärmeschutzglas.
    std::vector<TOrviaPosition*> alle = nur("QIL"); // the one without glass
    for (auto& a : eigene)
        alle.push_back(a.get());
    TDachFenster* f = setze(1, 1);
    struct Fall {
        const char* fenster;       // the window's glazing
        const char* antwort;       // the pick, "" cancelled; nullptr: no question expected
        std::vector<int> bleiben;  // indices into alle
    };
    // In order: the window's own glass is among the candidates, so 1 stays without a question; it
    // is not, so the pick decides and 2 stays; the pick is cancelled, which drops even the element
    // without glass; a window without glazing filters nothing.
    const Fall faelle[] = {
        {"Sicherheitsglas", nullptr, {0, 1}},
        {"Isolierglas", "Wärmeschutzglas", {0, 2}},
        {"Isolierglas", "", {}},
        {"", nullptr, {0, 1, 2}},
    };
    for (const Fall& fall : faelle) {
        QStringList gefragt;
        const auto waehle = [&](const QString& titel, const QString& frage, const QStringList& texte) {
            gefragt << titel;
            EXPECT_EQ(frage, QStringLiteral("Bitte wähle die gewünschte Scheibe"));
            EXPECT_EQ(texte, QStringList({QStringLiteral("Sicherheitsglas"), QStringLiteral("Wärmeschutzglas")}));
            // For a null antwort this gives a null string. The callback should not run in those
            // cases, and if it did, gefragt would give it away.
            return QString::fromUtf8(fall.antwort);
        };
        const std::vector<TOrviaPosition*> l =
            Kandidaten(alle, 3, *f->Kombination, waehle, QString::fromUtf8(fall.fenster));
        std::vector<TOrviaPosition*> erwartet;
        for (int i : fall.bleiben)
            erwartet.push_back(alle[size_t(i)]);
        EXPECT_EQ(l, erwartet) << fall.fenster << " / " << (fall.antwort ? fall.antwort : "-");
        EXPECT_EQ(gefragt, fall.antwort ? QStringList({QStringLiteral("Glasart für Zusatzelemente")}) : QStringList())
            << fall.fenster;
    }
}

} // namespace
