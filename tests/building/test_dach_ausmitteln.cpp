// Solving a building again and by hand, and the wall windows carried across
// every rebuild of its walls.

#include "CadTestSupport.h"
#include "DachTestSupport.h"

#include "foundation/Logfile.h"

using namespace cadtest;

namespace {

// Tests of taking windows out of the walls and putting them back after the walls have changed.
class DachWandfenster : public CadFixture {};

// Ownership passes to the caller, which in these tests hands the area to a building at once.
TFlaeche* Flaeche(std::initializer_list<RPunkt> ecken, TFlaechenTyp typ)
{
    const PunkteArray punkte(ecken);
    return CreateFromArray(punkte, typ, itNone, 0.0).release();
}

// A wall from a to b, h high, in its frame.
TFlaeche* Wand(RPunkt a, RPunkt b, double h = 3)
{
    // Foot at a, top at a, top at b, foot at b: the same order in which a solved wall lists its
    // corners.
    return Flaeche({a, {a.X, a.Y, a.Z + h}, {b.X, b.Y, b.Z + h}, b}, ftWand);
}

// Sets a window abstand metres along the wall from its first corner, with its lower edge 1 m above
// the foot and 1.2 m high.
TFehlFlaeche* Fenster(TFlaeche& wand, double abstand, double breite = 1)
{
    QString meldung;
    TFehlFlaeche* f = wand.FensterEinsetzenMitMassen(abstand, 1, breite, 1.2, false, meldung, false);
    // The gtest ASSERT macros return without a value and cannot stand in a function with a result,
    // so this is an EXPECT.
    EXPECT_TRUE(f) << meldung.toStdString();
    return f;
}

QStringList Wunschzeilen(const QString& log)
{
    QStringList r;
    for (const QString& zeile : log.split(QStringLiteral("\r\n")))
        if (zeile.contains(QStringLiteral("Wunsch #140")))
            r << zeile;
    return r;
}

TEST_F(DachWandfenster, AWindowThatNoLongerFitsIsDroppedAndLogged)
{
    TDach dach;
    dach.Name = QStringLiteral("Haus");
    TFlaeche* vorn = Wand({0, 0, 0}, {6, 0, 0});
    TFlaeche* seite = Wand({6, 0, 0}, {6, 4, 0});
    dach.Add(vorn);
    dach.Add(seite);
    Fenster(*vorn, 1);
    Fenster(*seite, 2.5)->Name = QStringLiteral("Seitenfenster");
    // The windows must be collected before the walls change, as they are put back from this list.
    std::unique_ptr<TCADBase> fenster = dach.GetWandfenster();
    ASSERT_EQ(fenster->Count(), 2);

    // The side wall becomes 2 m long: its window at 2.5 m fits no wall any more.
    seite->Clear();
    for (RPunkt p : {RPunkt{6, 0, 0}, RPunkt{6, 0, 3}, RPunkt{6, 2, 3}, RPunkt{6, 2, 0}})
        seite->Add(new TPunkt(p, false));
    // Hands the list over. The last argument names the operation and appears in the log text.
    dach.SetzeWandfensterEin(std::move(fenster), nullptr, QStringLiteral("Ausmitteln"));

    EXPECT_EQ(vorn->GetWandfensterAnzahl(), 1);
    EXPECT_EQ(seite->GetWandfensterAnzahl(), 0);
    const QStringList zeilen = Wunschzeilen(tmp.logText());
    // One line for the dropped window and one with the total.
    ASSERT_EQ(zeilen.size(), 2) << zeilen.join('\n').toStdString();
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("WARNUNG")));
    // The corner tells where the window stood: 2.5 m along a wall starting at (6, 0, 0) and 1 m
    // up. The numbers have three decimals and a decimal comma.
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral(
        "Wandfenster: \"Seitenfenster\" (Gebaeude \"Haus\", Ausmitteln) passt in keine Wand mehr - entfaellt "
        "(Eckpunkt 6,000/2,500/1,000)")))
        << zeilen[0].toStdString();
    EXPECT_TRUE(zeilen[1].contains(QStringLiteral("Wandfenster: Gebaeude \"Haus\", Ausmitteln: 1 Fenster entfallen")))
        << zeilen[1].toStdString();
}

TEST_F(DachWandfenster, AnEmptyListStillRemovesTheWindowsAndNoListChangesNothing)
{
    TDach dach;
    TFlaeche* wand = Wand({0, 0, 0}, {6, 0, 0});
    dach.Add(wand);
    Fenster(*wand, 1);
    Fenster(*wand, 3);
    // Null means that no windows were collected, so the walls keep theirs. An empty list means
    // that there are none to put back, so the existing ones go.
    dach.SetzeWandfensterEin(nullptr, nullptr, QStringLiteral("x"));
    EXPECT_EQ(wand->GetWandfensterAnzahl(), 2);
    dach.SetzeWandfensterEin(std::make_unique<TCADBase>(), nullptr, QStringLiteral("x"));
    EXPECT_EQ(wand->GetWandfensterAnzahl(), 0);
    // Windows removed by an empty list were not lost for want of space, so nothing is logged.
    EXPECT_TRUE(Wunschzeilen(tmp.logText()).isEmpty());
}

TEST_F(DachWandfenster, WindowsGoIntoTheOriginalWallsOnSave)
{
    TDach dach;
    TFlaeche* wand = Wand({0, 0, 0}, {6, 0, 0});
    dach.Add(wand);
    // Saved before the window is set, so the original wall starts without one.
    dach.SaveOriginalFlaechen();
    Fenster(*wand, 1);
    auto* original = dynamic_cast<TFlaeche*>(dach.OriginalFlaechen->Child(0));
    ASSERT_TRUE(original);
    EXPECT_EQ(original->GetWandfensterAnzahl(), 0);

    // Saving changes the building itself: the current windows are carried into the stored
    // originals, whose count goes from 0 to 1.
    const QByteArray bytes = Saved(dach);
    EXPECT_EQ(original->GetWandfensterAnzahl(), 1);
    TDach geladen;
    LoadFrom(geladen, bytes);
    auto* geladeneWand = dynamic_cast<TFlaeche*>(geladen.Child(0));
    ASSERT_TRUE(geladeneWand);
    EXPECT_EQ(geladeneWand->GetWandfensterAnzahl(), 1);
}

TEST_F(DachWandfenster, TheWallCommandKeepsTheWindows)
{
    TDach dach;
    // This plane rises from 3 to 6 between y = -1 and y = 5, half a metre per metre. Above the
    // wall at y = 0 it is 3.5 high, just the wall's height, so the recalculated wall still has
    // room for the window.
    dach.Add(Flaeche({{-1, -1, 3}, {11, -1, 3}, {11, 5, 6}, {-1, 5, 6}}, ftDach));
    TFlaeche* wand = Wand({0, 0, 0}, {10, 0, 0}, 3.5);
    dach.Add(wand);
    Fenster(*wand, 2, 1.5);
    QStringList schritte;
    SaveForUndoHook = [&](const QString& text) { schritte << text; };
    dach.PopUpWaendeBerechnen();
    EXPECT_EQ(schritte, QStringList{QStringLiteral("Wände berechnen")});
    // The old pointer is still valid here: the command works on the existing wall and does not
    // replace it by a new object.
    EXPECT_EQ(wand->GetWandfensterAnzahl(), 1);
    EXPECT_EQ(wand->Count(), 4);
}

} // namespace

namespace {

// Tests of solving the whole roof, automatically and by hand.
class DachAusmitteln : public CadFixture {};

using dachtest::Ecken;
using dachtest::GleicherUmlauf;
using dachtest::AlleEcken;
using dachtest::GleicheEcken;

std::string Text(const PunkteArray& e)
{
    std::string s;
    for (const RPunkt& p : e)
        s += "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + "," + std::to_string(p.Z) + ") ";
    return s;
}

// Results keep the child order. ParalleleNachbarn relies on this when it takes entry 1 as the
// second side.
std::vector<TFlaeche*> Flaechen(const TCADBase& liste, TFlaechenTyp typ)
{
    std::vector<TFlaeche*> r;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i)); f && f->Typ == typ)
            r.push_back(f);
    return r;
}

// Finds an area by two of its corners, as solving may replace the objects and their order. The
// first match wins, so the tests pass eaves corners: the two ridge ends belong to the front and
// the rear plane alike.
TFlaeche* FlaecheMitEcke(const TCADBase& liste, TFlaechenTyp typ, const RPunkt& a, const RPunkt& b)
{
    for (TFlaeche* f : Flaechen(liste, typ))
        if (f->IstEckpunkt(a) && f->IstEckpunkt(b))
            return f;
    return nullptr;
}


// The 10 x 8 m house entered as planes and walls, kept as its originals:
// overhang 0.5, eaves at 3, 45 degrees.
std::unique_ptr<TDach> Haus(bool mitWaenden = true)
{
    auto dach = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), {dachtest::Seite{45, 3}}, 0.5, mitWaenden);
    // Solving starts from the originals and not from the current areas, so the house must be saved
    // into them first.
    dach->SaveOriginalFlaechen();
    return dach;
}

// The right-hand roof plane turned parallel to its neighbour, the front plane, 20.5 m behind it.
void ParalleleNachbarn(TDach& dach)
{
    // Entry 1 is the second side, the right-hand one. Its place in the full list depends on the
    // walls before it: 5 with four walls, 1 without.
    const int index = dach.OriginalFlaechen->IndexOf(Flaechen(*dach.OriginalFlaechen, ftDach)[1]);
    auto* parallel = new TFlaeche(0.5);
    parallel->Init(ftDach, {10.5, 20, 3}, 45, 0, 0, 0.5, QStringLiteral("parallel"), 9, itNone);
    // Extract gives the area back to the caller, so it is deleted here.
    delete dach.OriginalFlaechen->Extract(index);
    // The new plane takes the old one's index, because the neighbours of a plane follow from the
    // order in the list.
    dach.OriginalFlaechen->Insert(index, parallel);
    // Brings the changed originals into the building, so that both start out alike.
    dach.RestoreOriginalFlaechen();
}

TEST_F(DachAusmitteln, AHippedHouseSolvedFromItsOriginals)
{
    auto haus = Haus();
    TDach& dach = *haus;
    dach.Ausmitteln();
    const std::vector<TFlaeche*> daecher = Flaechen(dach, ftDach);
    ASSERT_EQ(daecher.size(), 4u);
    TFlaeche* vorn = FlaecheMitEcke(dach, ftDach, {-0.5, -0.5, 3}, {10.5, -0.5, 3});
    ASSERT_TRUE(vorn);
    // The eaves ring measures 11 x 9, and at 45 degrees the planes meet 4.5 m in from it: at y =
    // 4, height 3 + 4.5 = 7.5. The hips take 4.5 m off each end, so the ridge runs from x = 4 to x
    // = 6.
    EXPECT_TRUE(GleicherUmlauf(Ecken(*vorn), {{-0.5, -0.5, 3}, {10.5, -0.5, 3}, {6, 4, 7.5}, {4, 4, 7.5}}))
        << Text(Ecken(*vorn));
    // The wall ends at 3.5 and not at the eaves height of 3, as the roof climbs 0.5 over the
    // overhang.
    TFlaeche* vorderwand = FlaecheMitEcke(dach, ftWand, {0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(vorderwand);
    // Seen from outside its corners run clockwise, as its roof face's do from above.
    EXPECT_TRUE(GleicherUmlauf(Ecken(*vorderwand), {{0, 0, 0}, {0, 0, 3.5}, {10, 0, 3.5}, {10, 0, 0}}))
        << Text(Ecken(*vorderwand));
    // The solved areas are the new originals.
    EXPECT_TRUE(GleicheEcken(AlleEcken(*dach.OriginalFlaechen), AlleEcken(dach)));
}

TEST_F(DachAusmitteln, SolvingTwiceGivesWhatSolvingOnceGave)
{
    auto haus = Haus();
    TDach& dach = *haus;
    dach.Ausmitteln();
    const std::vector<PunkteArray> einmal = AlleEcken(dach);
    // The second run starts from the areas the first one stored as originals, so they must be a
    // valid input again.
    dach.Ausmitteln();
    const std::vector<PunkteArray> zweimal = AlleEcken(dach);
    ASSERT_EQ(einmal.size(), zweimal.size());
    // Compares each ring without regard to its first corner, which may move between the two runs.
    for (size_t i = 0; i < einmal.size(); ++i)
        EXPECT_TRUE(GleicherUmlauf(zweimal[i], einmal[i])) << i << ": " << Text(zweimal[i]);
}

TEST_F(DachAusmitteln, WindowsComeBackWhereTheyStillFit)
{
    auto haus = Haus();
    TDach& dach = *haus;
    dach.Name = QStringLiteral("Haus");
    dach.Ausmitteln();
    TFlaeche* vorderwand = FlaecheMitEcke(dach, ftWand, {0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(vorderwand);
    QString meldung;
    ASSERT_TRUE(vorderwand->FensterEinsetzenMitMassen(1, 1, 1, 1, false, meldung, false));
    // Reaches from 2.5 to 3.3 and fits under the wall's 3.5 m. The first window ends at 2 and so
    // also fits the lower wall.
    ASSERT_TRUE(vorderwand->FensterEinsetzenMitMassen(5, 2.5, 1, 0.8, false, meldung, false));
    // The eaves 1 m lower: the walls end at 2.5 m and the upper window no longer fits.
    for (TFlaeche* f : Flaechen(*dach.OriginalFlaechen, ftDach))
        f->Verschieben(0, 0, -1);
    // Only the originals were lowered. Solving reads the planes from them but the windows from the
    // current walls.
    dach.Ausmitteln();
    // Looked up again, as the old pointer may not outlast the rebuild of the walls.
    vorderwand = FlaecheMitEcke(dach, ftWand, {0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(vorderwand);
    EXPECT_EQ(vorderwand->GetWandfensterAnzahl(), 1);
    const QStringList zeilen = Wunschzeilen(tmp.logText());
    ASSERT_EQ(zeilen.size(), 2) << zeilen.join('\n').toStdString();
    EXPECT_TRUE(zeilen[1].contains(QStringLiteral("Gebaeude \"Haus\", Ausmitteln: 1 Fenster entfallen")));
}

TEST_F(DachAusmitteln, AFailedSolveLeavesTheBuildingAsItWas)
{
    auto haus = Haus();
    TDach& dach = *haus;
    // Two neighbouring planes of the same direction never meet.
    ParalleleNachbarn(dach);
    // Keeps the child pointers themselves: after the failure the same objects must still be there,
    // not equal copies.
    std::vector<TCADBase*> vorher;
    for (int i = 0; i < dach.Count(); ++i)
        vorher.push_back(dach.Child(i));
    const std::vector<PunkteArray> originale = AlleEcken(*dach.OriginalFlaechen);
    TCADBase* ersteOriginal = dach.OriginalFlaechen->Child(0);

    std::vector<TCADBase*> entfernt;
    ObjektEntferntHook = [&](TCADBase* obj) { entfernt.push_back(obj); };
    // Goes through the menu handler, which turns the exception of the failed solve into the box
    // checked below.
    dach.PopUpDachNeuAusmitteln();

    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], QStringLiteral("Es ist ein Fehler aufgetreten\rMeldung: Zwei benachbarte Flächen "
                                                "gleichen Typs haben keine Schnittgerade!"));
    // The hook is called once for the building even though nothing was changed.
    EXPECT_EQ(entfernt, std::vector<TCADBase*>{&dach});
    ASSERT_EQ(dach.Count(), int(vorher.size()));
    for (int i = 0; i < dach.Count(); ++i)
        EXPECT_EQ(dach.Child(i), vorher[size_t(i)]);
    // Equal corners alone could also come from a fresh copy; the pointer shows that the list was
    // not replaced.
    EXPECT_EQ(dach.OriginalFlaechen->Child(0), ersteOriginal);
    EXPECT_TRUE(GleicheEcken(AlleEcken(*dach.OriginalFlaechen), originale));
}

TEST_F(DachAusmitteln, ManualSolvingPutsTheNearestRidgePointNextToEachEavesCorner)
{
    auto haus = Haus(false);
    TDach& dach = *haus;
    dach.ManuellAusmitteln();
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join('\n').toStdString();
    TFlaeche* vorn = FlaecheMitEcke(dach, ftDach, {-0.5, -0.5, 3}, {10.5, -0.5, 3});
    ASSERT_TRUE(vorn);
    // Each eaves corner is followed by the ridge point nearest to it.
    EXPECT_TRUE(GleicherUmlauf(Ecken(*vorn), {{10.5, -0.5, 3}, {6, 4, 7.5}, {4, 4, 7.5}, {-0.5, -0.5, 3}}))
        << Text(Ecken(*vorn));
    TFlaeche* seite = FlaecheMitEcke(dach, ftDach, {10.5, -0.5, 3}, {10.5, 8.5, 3});
    ASSERT_TRUE(seite);
    // The hip end is a triangle: both eaves corners have the same nearest ridge point.
    EXPECT_TRUE(GleicherUmlauf(Ecken(*seite), {{10.5, -0.5, 3}, {10.5, 8.5, 3}, {6, 4, 7.5}})) << Text(Ecken(*seite));
    // GleicherUmlauf ignores where a ring starts, so this pins it: corner 1 is a ridge point in
    // each area. The triangle above therefore starts at (10.5, 8.5, 3).
    for (TFlaeche* f : Flaechen(dach, ftDach))
        EXPECT_TRUE(f->Punkt(1)->IsAt({4, 4, 7.5}) || f->Punkt(1)->IsAt({6, 4, 7.5})) << Text(Ecken(*f));
    // The intersection lines and nodes serve only the solving itself and must be gone afterwards,
    // here as well as after a failure.
    EXPECT_FALSE(dach.Nachbarschnittgeraden);
    EXPECT_EQ(dach.Schnittknoten->Count(), 0);
}

TEST_F(DachAusmitteln, ManualSolvingReportsAFailureAndALoneAreaIsSkipped)
{
    {
        auto haus = Haus(false);
        TDach& dach = *haus;
        ParalleleNachbarn(dach);
        dach.ManuellAusmitteln();
        // ManuellAusmitteln shows its failure in a box itself, so a direct call gives a message
        // and no exception.
        ASSERT_EQ(boxes.messages.size(), 1);
        EXPECT_TRUE(boxes.messages[0].startsWith(
            QStringLiteral("Bei der manuellen Ausmittlung ist ein Fehler aufgetreten!\r\rTyp : ")));
        EXPECT_TRUE(boxes.messages[0].endsWith(
            QStringLiteral("\rMeldung: Zwei benachbarte Flächen gleichen Typs haben keine Schnittgerade!")));
        EXPECT_TRUE(tmp.logText().contains(QStringLiteral("FEHLER - Manuelle Ausmittlung: ")));
        EXPECT_FALSE(dach.Nachbarschnittgeraden);
    }
    {
        TDach dach;
        auto* f = new TFlaeche(0.5);
        f->Init(ftDach, {0, 0, 3}, 30, 0, 0, 0.5, QStringLiteral("allein"), 10, itNone);
        // Put into the originals only; the building has no areas until the solving brings this one
        // over.
        dach.OriginalFlaechen->Add(f);
        // The block above left its message in the recorder, which would fail the check below.
        boxes.messages.clear();
        dach.ManuellAusmitteln();
        EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join('\n').toStdString();
        // Having no neighbour is no failure: the area is kept, and no box appears.
        EXPECT_EQ(dach.Count(), 1);
    }
}

} // namespace
