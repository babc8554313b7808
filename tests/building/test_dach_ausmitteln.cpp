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

namespace {

class DachAusmitteln : public CadFixture {};

struct Grundriss {
    std::vector<std::pair<double, double>> ecken; // anticlockwise seen from above
    double ueberstand = 0.5, traufhoehe = 3, neigung = 45;
};

// The building as the tools enter it: per side of the footprint a wall and a
// plane through its eaves line, no corners, in the order in which each
// area's eaves start where the next one's ends.
void AusGrundriss(TDach& dach, const Grundriss& g, bool mitWaenden = true)
{
    const size_t n = g.ecken.size();
    std::vector<TFlaeche*> daecher, waende;
    for (size_t i = 0; i < n; ++i) {
        const auto [x0, y0] = g.ecken[i];
        const auto [x1, y1] = g.ecken[(i + 1) % n];
        const double l = std::hypot(x1 - x0, y1 - y0);
        const double gamma = RadToDeg(std::atan2(y1 - y0, x1 - x0));
        const double nx = (y1 - y0) / l, ny = -(x1 - x0) / l; // outward
        auto* dachflaeche = new TFlaeche(g.ueberstand);
        dachflaeche->Init(ftDach, {x0 + nx * g.ueberstand, y0 + ny * g.ueberstand, g.traufhoehe}, g.neigung, 0, gamma,
                          g.ueberstand, QStringLiteral("D%1").arg(i), l, itNone);
        daecher.push_back(dachflaeche);
        auto* wand = new TFlaeche(0.0);
        wand->Init(ftWand, {x0, y0, 0}, 90, 0, gamma, 0, QStringLiteral("W%1").arg(i), l, itNone);
        waende.push_back(wand);
    }
    for (size_t i = n; i-- > 0;)
        dach.OriginalFlaechen->Add(daecher[i]);
    for (size_t i = n; i-- > 0;) {
        if (mitWaenden)
            dach.OriginalFlaechen->Add(waende[i]);
        else
            delete waende[i];
    }
    dach.RestoreOriginalFlaechen();
}

PunkteArray Ecken(const TFlaeche& f)
{
    PunkteArray e;
    f.GetPunkteArray(e);
    return e;
}

std::string Text(const PunkteArray& e)
{
    std::string s;
    for (const RPunkt& p : e)
        s += "(" + std::to_string(p.X) + "," + std::to_string(p.Y) + "," + std::to_string(p.Z) + ") ";
    return s;
}

bool GleicherUmlauf(const PunkteArray& ist, const PunkteArray& soll)
{
    if (ist.size() != soll.size())
        return false;
    const size_t n = ist.size();
    for (size_t start = 0; start < n; ++start)
        for (size_t schritt : {size_t(1), n - 1}) {
            bool gleich = true;
            for (size_t i = 0; i < n && gleich; ++i)
                gleich = IsSamePunkt(ist[(start + i * schritt) % n], soll[i]);
            if (gleich)
                return true;
        }
    return false;
}

std::vector<TFlaeche*> Flaechen(const TCADBase& liste, TFlaechenTyp typ)
{
    std::vector<TFlaeche*> r;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i)); f && f->Typ == typ)
            r.push_back(f);
    return r;
}

TFlaeche* FlaecheMitEcke(const TCADBase& liste, TFlaechenTyp typ, const RPunkt& a, const RPunkt& b)
{
    for (TFlaeche* f : Flaechen(liste, typ))
        if (f->IstEckpunkt(a) && f->IstEckpunkt(b))
            return f;
    return nullptr;
}

std::vector<PunkteArray> Alle(const TCADBase& liste)
{
    std::vector<PunkteArray> r;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i)))
            r.push_back(Ecken(*f));
    return r;
}

// Corner by corner in the same order.
bool Gleich(const std::vector<PunkteArray>& a, const std::vector<PunkteArray>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return false;
        for (size_t k = 0; k < a[i].size(); ++k)
            if (!IsSamePunkt(a[i][k], b[i][k]))
                return false;
    }
    return true;
}

const Grundriss Haus{{{0, 0}, {10, 0}, {10, 8}, {0, 8}}};

// The first area turned parallel to its next neighbour, the back face, 11.5 m behind it.
void ParalleleNachbarn(TDach& dach)
{
    auto* parallel = new TFlaeche(0.5);
    parallel->Init(ftDach, {10.5, 20, 3}, 45, 0, 180, 0.5, QStringLiteral("parallel"), 11, itNone);
    delete dach.OriginalFlaechen->Extract(0);
    dach.OriginalFlaechen->Insert(0, parallel);
    dach.RestoreOriginalFlaechen();
}

TEST_F(DachAusmitteln, AHippedHouseSolvedFromItsOriginals)
{
    TDach dach;
    AusGrundriss(dach, Haus);
    dach.Ausmitteln();
    const std::vector<TFlaeche*> daecher = Flaechen(dach, ftDach);
    ASSERT_EQ(daecher.size(), 4u);
    TFlaeche* vorn = FlaecheMitEcke(dach, ftDach, {-0.5, -0.5, 3}, {10.5, -0.5, 3});
    ASSERT_TRUE(vorn);
    EXPECT_TRUE(GleicherUmlauf(Ecken(*vorn), {{-0.5, -0.5, 3}, {10.5, -0.5, 3}, {6, 4, 7.5}, {4, 4, 7.5}}))
        << Text(Ecken(*vorn));
    TFlaeche* vorderwand = FlaecheMitEcke(dach, ftWand, {0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(vorderwand);
    EXPECT_TRUE(GleicherUmlauf(Ecken(*vorderwand), {{0, 0, 0}, {0, 0, 3.5}, {10, 0, 3.5}, {10, 0, 0}}))
        << Text(Ecken(*vorderwand));
    // The solved areas are the new originals.
    EXPECT_TRUE(Gleich(Alle(*dach.OriginalFlaechen), Alle(dach)));
}

TEST_F(DachAusmitteln, SolvingTwiceGivesWhatSolvingOnceGave)
{
    TDach dach;
    AusGrundriss(dach, Haus);
    dach.Ausmitteln();
    const std::vector<PunkteArray> einmal = Alle(dach);
    dach.Ausmitteln();
    const std::vector<PunkteArray> zweimal = Alle(dach);
    ASSERT_EQ(einmal.size(), zweimal.size());
    for (size_t i = 0; i < einmal.size(); ++i)
        EXPECT_TRUE(GleicherUmlauf(zweimal[i], einmal[i])) << i << ": " << Text(zweimal[i]);
}

TEST_F(DachAusmitteln, WindowsComeBackWhereTheyStillFit)
{
    TDach dach;
    dach.Name = QStringLiteral("Haus");
    AusGrundriss(dach, Haus);
    dach.Ausmitteln();
    TFlaeche* vorderwand = FlaecheMitEcke(dach, ftWand, {0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(vorderwand);
    QString meldung;
    ASSERT_TRUE(vorderwand->FensterEinsetzenMitMassen(1, 1, 1, 1, false, meldung, false));
    ASSERT_TRUE(vorderwand->FensterEinsetzenMitMassen(5, 2.5, 1, 0.8, false, meldung, false));
    // The eaves 1 m lower: the walls end at 2.5 m and the upper window no longer fits.
    for (TFlaeche* f : Flaechen(*dach.OriginalFlaechen, ftDach))
        f->Verschieben(0, 0, -1);
    dach.Ausmitteln();
    vorderwand = FlaecheMitEcke(dach, ftWand, {0, 0, 0}, {10, 0, 0});
    ASSERT_TRUE(vorderwand);
    EXPECT_EQ(vorderwand->GetWandfensterAnzahl(), 1);
    const QStringList zeilen = Wunschzeilen(tmp.logText());
    ASSERT_EQ(zeilen.size(), 2) << zeilen.join('\n').toStdString();
    EXPECT_TRUE(zeilen[1].contains(QStringLiteral("Gebaeude \"Haus\", Ausmitteln: 1 Fenster entfallen")));
}

TEST_F(DachAusmitteln, AFailedSolveLeavesTheBuildingAsItWas)
{
    TDach dach;
    AusGrundriss(dach, Haus);
    // Two neighbouring planes of the same direction never meet.
    ParalleleNachbarn(dach);
    std::vector<TCADBase*> vorher;
    for (int i = 0; i < dach.Count(); ++i)
        vorher.push_back(dach.Child(i));
    const std::vector<PunkteArray> originale = Alle(*dach.OriginalFlaechen);
    TCADBase* ersteOriginal = dach.OriginalFlaechen->Child(0);

    std::vector<TCADBase*> entfernt;
    ObjektEntferntHook = [&](TCADBase* obj) { entfernt.push_back(obj); };
    dach.PopUpDachNeuAusmitteln();

    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], QStringLiteral("Es ist ein Fehler aufgetreten\rMeldung: Zwei benachbarte Flächen "
                                                "gleichen Typs haben keine Schnittgerade!"));
    EXPECT_EQ(entfernt, std::vector<TCADBase*>{&dach});
    ASSERT_EQ(dach.Count(), int(vorher.size()));
    for (int i = 0; i < dach.Count(); ++i)
        EXPECT_EQ(dach.Child(i), vorher[size_t(i)]);
    EXPECT_EQ(dach.OriginalFlaechen->Child(0), ersteOriginal);
    EXPECT_TRUE(Gleich(Alle(*dach.OriginalFlaechen), originale));
}

TEST_F(DachAusmitteln, ManualSolvingPutsTheNearestRidgePointNextToEachEavesCorner)
{
    TDach dach;
    AusGrundriss(dach, Haus, false);
    dach.ManuellAusmitteln();
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join('\n').toStdString();
    TFlaeche* vorn = FlaecheMitEcke(dach, ftDach, {-0.5, -0.5, 3}, {10.5, -0.5, 3});
    ASSERT_TRUE(vorn);
    EXPECT_TRUE(GleicherUmlauf(Ecken(*vorn), {{-0.5, -0.5, 3}, {4, 4, 7.5}, {6, 4, 7.5}, {10.5, -0.5, 3}}))
        << Text(Ecken(*vorn));
    TFlaeche* seite = FlaecheMitEcke(dach, ftDach, {10.5, -0.5, 3}, {10.5, 8.5, 3});
    ASSERT_TRUE(seite);
    EXPECT_TRUE(GleicherUmlauf(Ecken(*seite), {{10.5, -0.5, 3}, {10.5, 8.5, 3}, {6, 4, 7.5}})) << Text(Ecken(*seite));
    for (TFlaeche* f : Flaechen(dach, ftDach))
        EXPECT_TRUE(f->Punkt(1)->IsAt({4, 4, 7.5}) || f->Punkt(1)->IsAt({6, 4, 7.5})) << Text(Ecken(*f));
    EXPECT_FALSE(dach.Nachbarschnittgeraden);
    EXPECT_EQ(dach.Schnittknoten->Count(), 0);
}

TEST_F(DachAusmitteln, ManualSolvingReportsAFailureAndALoneAreaIsSkipped)
{
    {
        TDach dach;
        AusGrundriss(dach, Haus, false);
        ParalleleNachbarn(dach);
        dach.ManuellAusmitteln();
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
        dach.OriginalFlaechen->Add(f);
        boxes.messages.clear();
        dach.ManuellAusmitteln();
        EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join('\n').toStdString();
        EXPECT_EQ(dach.Count(), 1);
    }
}

} // namespace
