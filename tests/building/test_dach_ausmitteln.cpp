// Solving a building again and by hand, and the wall windows carried across
// every rebuild of its walls.

#include "CadTestSupport.h"

#include "foundation/Logfile.h"

using namespace cadtest;

namespace {

class DachWandfenster : public CadFixture {};

TFlaeche* Flaeche(std::initializer_list<RPunkt> ecken, TFlaechenTyp typ)
{
    const PunkteArray punkte(ecken);
    return CreateFromArray(punkte, typ, itNone, 0.0).release();
}

// A wall from a to b, h high, in its frame.
TFlaeche* Wand(RPunkt a, RPunkt b, double h = 3)
{
    return Flaeche({a, {a.X, a.Y, a.Z + h}, {b.X, b.Y, b.Z + h}, b}, ftWand);
}

TFehlFlaeche* Fenster(TFlaeche& wand, double abstand, double breite = 1)
{
    QString meldung;
    TFehlFlaeche* f = wand.FensterEinsetzenMitMassen(abstand, 1, breite, 1.2, false, meldung, false);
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
    std::unique_ptr<TCADBase> fenster = dach.GetWandfenster();
    ASSERT_EQ(fenster->Count(), 2);

    // The side wall becomes 2 m long: its window at 2.5 m fits no wall any more.
    seite->Clear();
    for (RPunkt p : {RPunkt{6, 0, 0}, RPunkt{6, 0, 3}, RPunkt{6, 2, 3}, RPunkt{6, 2, 0}})
        seite->Add(new TPunkt(p, false));
    dach.SetzeWandfensterEin(std::move(fenster), nullptr, QStringLiteral("Ausmitteln"));

    EXPECT_EQ(vorn->GetWandfensterAnzahl(), 1);
    EXPECT_EQ(seite->GetWandfensterAnzahl(), 0);
    const QStringList zeilen = Wunschzeilen(tmp.logText());
    ASSERT_EQ(zeilen.size(), 2) << zeilen.join('\n').toStdString();
    EXPECT_TRUE(zeilen[0].contains(QStringLiteral("WARNUNG")));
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
    dach.SetzeWandfensterEin(nullptr, nullptr, QStringLiteral("x"));
    EXPECT_EQ(wand->GetWandfensterAnzahl(), 2);
    dach.SetzeWandfensterEin(std::make_unique<TCADBase>(), nullptr, QStringLiteral("x"));
    EXPECT_EQ(wand->GetWandfensterAnzahl(), 0);
    EXPECT_TRUE(Wunschzeilen(tmp.logText()).isEmpty());
}

TEST_F(DachWandfenster, WindowsGoIntoTheOriginalWallsOnSave)
{
    TDach dach;
    TFlaeche* wand = Wand({0, 0, 0}, {6, 0, 0});
    dach.Add(wand);
    dach.SaveOriginalFlaechen();
    Fenster(*wand, 1);
    auto* original = dynamic_cast<TFlaeche*>(dach.OriginalFlaechen->Child(0));
    ASSERT_TRUE(original);
    EXPECT_EQ(original->GetWandfensterAnzahl(), 0);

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
    dach.Add(Flaeche({{-1, -1, 3}, {11, -1, 3}, {11, 5, 6}, {-1, 5, 6}}, ftDach));
    TFlaeche* wand = Wand({0, 0, 0}, {10, 0, 0}, 3.5);
    dach.Add(wand);
    Fenster(*wand, 2, 1.5);
    QStringList schritte;
    SaveForUndoHook = [&](const QString& text) { schritte << text; };
    dach.PopUpWaendeBerechnen();
    EXPECT_EQ(schritte, QStringList{QStringLiteral("Wände berechnen")});
    EXPECT_EQ(wand->GetWandfensterAnzahl(), 1);
    EXPECT_EQ(wand->Count(), 4);
}

} // namespace
