// Attic rooms from the building's section, their numbering, copies and
// streams, and the building's layer lists, attic floor level and layer solving.

#include "CadTestSupport.h"
#include "DachTestSupport.h"
#include "building/Dachfenster.h"
#include "building/StandardDach.h"
#include "cad/Kante.h"
#include "cad/Modellhilfen.h"
#include "cad/Schnittobjekte.h"
#include "datapool/vubBase.h"
#include "datapool/vubSchicht.h"
#include "foundation/RecordingCanvas.h"
#include "project/ProjektAnsicht.h"

#include <QBuffer>

using namespace cadtest;

namespace {

// Checks attic rooms, building sections and layer solving on small houses whose expected measures
// can be worked out by hand. The fixture makes its own project the current one, because layer
// lookups, marked lines and room drawing read the global AktuellesProjekt. Houses come either from
// Haus(), which calculates a gable or hipped roof and adds it to the project, or from
// GeloestesHaus(), which solves a standalone building from an outline. Layer tests take a copy of
// the corner points with Alle() before solving and compare it afterwards with Gleich(), so
// unwanted changes to old areas show up.
class Dachraum : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // The previous project is remembered so that TearDown can put it back; otherwise the
        // global would go on pointing into a fixture that has been destroyed.
        m_alt = AktuellesProjekt;
        AktuellesProjekt = &projekt;
    }
    void TearDown() override
    {
        // Restored before the base class tears down, in the reverse order of SetUp.
        AktuellesProjekt = m_alt;
        CadFixture::TearDown();
    }
    // A gable or hipped house of 10 x 8, eaves traufhoehe high and 45 degrees,
    // in the project.
    TStandardDach* Haus(bool walm, double ueberstand, double traufhoehe = 2.5)
    {
        const double u = ueberstand;
        std::unique_ptr<TStandardDach> dach;
        // The two roof kinds take different arrays. The hipped one has 11 values: length, width,
        // four overhangs, one eaves height and four pitches. The gable has 10: the eaves height
        // comes twice, once for each eaves side, followed by only two pitches.
        TWerteArrayKopie werte = walm ? MakeWerteArrayCopy({10, 8, u, u, u, u, traufhoehe, 45, 45, 45, 45})
                                      : MakeWerteArrayCopy({10, 8, u, u, u, u, traufhoehe, traufhoehe, 45, 45});
        if (walm)
            dach = std::make_unique<TWalmDach>();
        else
            dach = std::make_unique<TSattelDach>();
        TStandardDachKalkRec ergebnis;
        dach->KalkDach(ergebnis, werte.Werte);
        // EXPECT rather than ASSERT, since ASSERT macros work only in functions returning void and
        // this one returns the house. A failed calculation is reported, and the test still runs
        // on.
        EXPECT_EQ(ergebnis.Status, 0) << ergebnis.Meldung.toStdString();
        // Stored through its originals, as the project's save keeps them.
        dach->SaveOriginalFlaechen();
        // The project takes the building over; the returned pointer is only for access and must
        // not be deleted by the test.
        TStandardDach* roh = dach.release();
        projekt.Add(roh);
        return roh;
    }
    // Without overhangs unless asked.
    TDach* Satteldach(double traufhoehe = 2.5, double ueberstand = 0) { return Haus(false, ueberstand, traufhoehe); }
    // Fresh for each test, because googletest creates a new fixture object every time. As a member
    // it is still alive while TearDown takes the global pointer off it.
    TProjekt projekt;

private:
    TProjekt* m_alt = nullptr;
};

// A horizontal square with side a and its lowest corner at (x0, y0). The corners run clockwise
// seen from above, starting along +Y.
std::unique_ptr<TFlaeche> Quadrat(double x0, double y0, double a, double z = 0)
{
    const std::vector<RPunkt> ecken{{x0, y0, z}, {x0, y0 + a, z}, {x0 + a, y0 + a, z}, {x0 + a, y0, z}};
    return CreateFromArray(ecken, ftUnbekannt, itNone, 0);
}

// The bounds are reset first, so one pair of points can be used for several objects in a row. The
// cast is needed because GetMinMax is not const.
void Box(const TCADBase& obj, RPunkt& min, RPunkt& max)
{
    InitMinMax(min, max);
    const_cast<TCADBase&>(obj).GetMinMax(min, max);
}

// Counts direct children only; children that are not areas are skipped by the failed cast.
int Anzahl(const TCADBase& liste, TFlaechenTyp typ)
{
    int n = 0;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(liste.Child(i)); f && f->Typ == typ)
            ++n;
    return n;
}

} // namespace

// --- rooms from the section ----------------------------------------------------------------

TEST_F(Dachraum, GableHouseGivesOneRoomCutWhereTheRoofIsAtTheSectionHeight)
{
    TDach* dach = Satteldach();
    TRaumliste* raeume = dach->GetRaumliste();
    ASSERT_EQ(raeume->Count(), 1);
    auto* raum = dynamic_cast<TRaum*>(raeume->Child(0));
    ASSERT_NE(raum, nullptr);
    EXPECT_DOUBLE_EQ(raum->Fussbodenhoehe, 2.8);
    EXPECT_DOUBLE_EQ(raum->Raumhoehe, 2.5);
    EXPECT_EQ(raum->Raumnutzung, rnUnbekannt);
    EXPECT_EQ(raum->Nummer, 1);
    RPunkt min, max;
    Box(*raum->Grundflaeche, min, max);
    // The roof is 3.4 m high 1.4 m inside the eaves; the gable walls clip the room.
    EXPECT_NEAR(min.Y, 0.9, 1e-6);
    // At 45 degrees a roof starting at 2.5 m reaches 3.4 m after 0.9 m in plan, so the far edge
    // lies at 8 - 0.9 = 7.1.
    EXPECT_NEAR(max.Y, 7.1, 1e-6);
    EXPECT_NEAR(min.X, 0, 1e-6);
    EXPECT_NEAR(max.X, 10, 1e-6);
    EXPECT_NEAR(min.Z, 2.8, 1e-6);
    EXPECT_NEAR(max.Z, 2.8, 1e-6);
    // One edge for each corner of the floor polygon.
    EXPECT_EQ(raum->Kanten->Count(), raum->Grundflaeche->Count());
    EXPECT_GE(Anzahl(*raum, ftWand), 2) << "the room has its walls";
    EXPECT_GE(Anzahl(*raum, ftDach), 1) << "and the roof over it";
    for (int i = 0; i < raum->Count(); ++i)
        if (auto* w = dynamic_cast<TFlaeche*>(raum->Child(i)); w && w->Typ == ftWand) {
            RPunkt wmin, wmax;
            Box(*w, wmin, wmax);
            EXPECT_NEAR(wmin.Z, 2.8, 1e-6) << "walls stand on the attic floor";
        }
    // The second call has to return the same list object without appending the room again, so
    // pointers to its rooms stay usable between calls.
    EXPECT_EQ(dach->GetRaumliste(), raeume);
    EXPECT_EQ(raeume->Count(), 1) << "asked again, the list stays";
}

TEST_F(Dachraum, ShaftInTheAtticBecomesACutOutNotARoom)
{
    TDach* dach = Satteldach();
    // A shaft of 1 x 1 through the attic: four walls from 0 to 8 m.
    const double x0 = 4, y0 = 3, x1 = 5, y1 = 4;
    const std::vector<std::pair<RPunkt, RPunkt>> seiten{
        {{x0, y0, 0}, {x1, y0, 0}}, {{x1, y0, 0}, {x1, y1, 0}}, {{x1, y1, 0}, {x0, y1, 0}}, {{x0, y1, 0}, {x0, y0, 0}}};
    for (const auto& [a, b] : seiten) {
        // Each wall goes up at a, across at 8 m and down at b. That is higher than the ridge at
        // 2.5 + 4 = 6.5 m, so the shaft passes through the whole attic.
        const std::vector<RPunkt> ecken{a, {a.X, a.Y, 8}, {b.X, b.Y, 8}, b};
        // The walls must be in the building before GetRaumliste() is first called, since a list
        // that has been built is not built again.
        dach->Add(CreateFromArray(ecken, ftWand, itKamin, 0).release());
    }
    TRaumliste* raeume = dach->GetRaumliste();
    ASSERT_EQ(raeume->Count(), 1);
    auto* raum = dynamic_cast<TRaum*>(raeume->Child(0));
    // The shaft's outline is itself a closed section, but it has to end up as a hole in the floor
    // around it instead of as a second room.
    ASSERT_EQ(raum->Grundflaeche->Fehlflaechen->Count(), 1);
    RPunkt min, max;
    Box(*raum->Grundflaeche->Fehlflaechen->Child(0), min, max);
    EXPECT_NEAR(min.X, 4, 1e-6);
    EXPECT_NEAR(max.Y, 4, 1e-6);
}

TEST_F(Dachraum, BuildingWithoutSectionHasNoRooms)
{
    TDach* dach = Satteldach(5); // the whole roof lies above the section
    // The ridge is at 5 + 4 = 9 m, so a level of 20 m meets neither roof nor walls. The result is
    // an empty list, not a null pointer.
    dach->Dachgeschosshoehe = 20;
    EXPECT_EQ(dach->GetRaumliste()->Count(), 0);
}

// --- numbering, use, copies ----------------------------------------------------------------

TEST_F(Dachraum, RoomsAreNumberedPerUse)
{
    TRaumliste liste;
    const TRaumnutzung nutzungen[] = {rnBad, rnKueche, rnBad, rnUnbekannt};
    for (int i = 0; i < 4; ++i) {
        // The square is a temporary that dies at the end of this statement, so the room has to
        // keep a polygon of its own.
        std::unique_ptr<TRaum> r = TRaum::CreateRaum(*Quadrat(i * 2, 0, 1), 2.8);
        r->Raumnutzung = nutzungen[i];
        liste.Add(r.release());
    }
    liste.Refresh();
    // Each use counts for itself in list order: the second bathroom gets 2, while the kitchen
    // between the two and the unknown room both start at 1.
    const qint32 erwartet[] = {1, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        auto* r = dynamic_cast<TRaum*>(liste.Child(i));
        EXPECT_EQ(r->Nummer, erwartet[i]) << i;
        EXPECT_EQ(r->GetBeschriftung(), GetRaumnutzungName(nutzungen[i]) + QLatin1Char(' ') + QString::number(erwartet[i]));
    }
}

TEST_F(Dachraum, SameUseAgainLeavesTheRoomUnmodified)
{
    std::unique_ptr<TRaum> r = TRaum::CreateRaum(*Quadrat(0, 0, 1), 2.8);
    // The flag is cleared first, so that what is checked below can only come from
    // SetRaumnutzung().
    r->SetModified(false);
    r->SetRaumnutzung(rnUnbekannt);
    EXPECT_FALSE(r->IsModified());
    r->SetRaumnutzung(rnSchlaf);
    EXPECT_TRUE(r->IsModified());
    EXPECT_EQ(r->Raumnutzung, rnSchlaf);
}

TEST_F(Dachraum, CloneKeepsPolygonHeightsUseEdgesAndAreas)
{
    // Floor height 2.9 differs from the 2.8 used elsewhere and from the 3.0 named in the message
    // below, so a clone that fell back to a default would be noticed.
    std::unique_ptr<TRaum> quelle = TRaum::CreateRaum(*Quadrat(1, 2, 3, 2.9), 2.9);
    quelle->Raumhoehe = 2.7;
    quelle->Raumnutzung = rnWohn;
    quelle->Add(Quadrat(1, 2, 3, 5).release());
    quelle->Add(Quadrat(1, 2, 1, 3).release());
    std::unique_ptr<TCADBase> kopie(quelle->Clone());
    auto* k = dynamic_cast<TRaum*>(kopie.get());
    ASSERT_NE(k, nullptr);
    EXPECT_TRUE(k->Grundflaeche->GleichePunkte(*quelle->Grundflaeche));
    // Equal corners but a separate object: changing the copy's polygon must not reach into the
    // source.
    EXPECT_NE(k->Grundflaeche.get(), quelle->Grundflaeche.get());
    EXPECT_DOUBLE_EQ(k->Raumhoehe, 2.7);
    EXPECT_DOUBLE_EQ(k->Fussbodenhoehe, 2.9) << "not the clone's 3.0";
    EXPECT_EQ(k->Raumnutzung, rnWohn);
    EXPECT_EQ(k->Kanten->Count(), 4);
    EXPECT_EQ(k->Count(), 2);
    EXPECT_EQ(quelle->Count(), 2) << "the source keeps its areas";
}

TEST_F(Dachraum, RoomMovesItsPolygonEdgesAndAreasOnce)
{
    std::unique_ptr<TRaum> r = TRaum::CreateRaum(*Quadrat(0, 0, 1), 2.8);
    r->Add(Quadrat(0, 0, 1, 4).release());
    r->Verschieben(1, 2, 0);
    RPunkt min, max;
    Box(*r->Grundflaeche, min, max);
    // Exactly 1, not 2: a polygon reached by two paths, say through the room and again through its
    // edges, would be moved twice.
    EXPECT_NEAR(min.X, 1, 1e-9);
    EXPECT_NEAR(min.Y, 2, 1e-9);
    auto* kante = dynamic_cast<TKante*>(r->Kanten->Child(0));
    ASSERT_NE(kante, nullptr);
    // The edges must move along with the polygon. After the move the edge's start still has to
    // coincide with one of the polygon's corners.
    EXPECT_TRUE(r->Grundflaeche->IstEckpunkt(kante->StartPunkt->GetPosition()));
    Box(*r->Child(0), min, max);
    EXPECT_NEAR(min.X, 1, 1e-9);
}

// --- stream --------------------------------------------------------------------------------

TEST_F(Dachraum, RoomStreamKeepsItsDataAndOlderRecordsGetANewNode)
{
    std::unique_ptr<TRaum> r = TRaum::CreateRaum(*Quadrat(0, 0, 2, 2.8), 2.8);
    r->Raumhoehe = 2.4;
    r->Raumnutzung = rnKinder;
    r->Add(Quadrat(0, 0, 2, 4).release());
    r->Daten->Add(new TVubBase());
    const QByteArray bytes = Saved(*r);
    TRaum g;
    // LoadFrom returns the number of bytes read, so this also proves that the reader stops exactly
    // at the end of the record.
    EXPECT_EQ(LoadFrom(g, bytes), bytes.size());
    EXPECT_EQ(g.Count(), 1);
    EXPECT_DOUBLE_EQ(g.Raumhoehe, 2.4);
    EXPECT_DOUBLE_EQ(g.Fussbodenhoehe, 2.8);
    EXPECT_EQ(g.Raumnutzung, rnKinder);
    EXPECT_EQ(g.Daten->Count(), 1) << "the planned items come back with the room";
    EXPECT_EQ(g.Kanten->Count(), 4) << "the edges are rebuilt";
    EXPECT_TRUE(g.Grundflaeche->GleichePunkte(*r->Grundflaeche));

    // Version 0 ends before the data node.
    const QByteArray daten = Written([&](TQivWriteReader& w) { w.WriteObject(r->Daten.get()); });
    // The data node is written on its own only to learn its length. This works because it is the
    // last thing in the room's record, so cutting that many bytes off the end leaves everything
    // before it intact.
    QByteArray v0 = bytes.left(bytes.size() - daten.size());
    v0[5 + 2] = 0; // TRaum's version byte, after those of the two levels below
    TRaum h;
    EXPECT_EQ(LoadFrom(h, v0), v0.size());
    // A record without the node must still give a usable, empty one, since callers reach through
    // Daten without testing it.
    ASSERT_TRUE(h.Daten);
    EXPECT_EQ(h.Daten->Count(), 0);
    EXPECT_EQ(h.Raumnutzung, rnKinder);
}

// The line parts the first room, whose planned windows cannot follow (the
// warning says so); the room beside it, which the line misses, stays itself
// with its use and what was planned in it.
TEST_F(Dachraum, MarkedLineSplitsARoomAndIsUsedUp)
{
    TRaumliste liste;
    for (double x0 : {0.0, 10.0}) {
        auto raum = TRaum::CreateRaum(*Quadrat(x0, 0, 4), 2.8);
        raum->Raumnutzung = rnBad;
        raum->Daten->Add(new TVubBase());
        liste.Add(raum.release());
    }
    // Numbers the rooms before the split; the warning quotes the label, which for the first
    // bathroom must end in 1.
    liste.Refresh();
    auto* daneben = dynamic_cast<TRaum*>(liste.Child(1));
    std::vector<QString> gewarnt;
    // The warning hook is a global, replaced for this scope only. The list it writes to is
    // declared before it, so it is destroyed after the hook has been put back.
    const ScopedChange<std::function<void(const TRaum&)>> warnung(
        RaumGeometrieWarnung, [&](const TRaum& r) { gewarnt.push_back(r.GetBeschriftung()); });
    // The line runs along x = 2 from y = -1 to 5, past both edges of the first 4 x 4 room, and
    // cuts it into two parts of 2 x 4 = 8. The second room starts at x = 10 and is not touched.
    TPunkt a(2, -1, 0, false), b(2, 5, 0, false);
    projekt.Markierte->Add(new TKante(&a, &b, nullptr, nullptr));
    liste.TeileRaeume(2.8);
    ASSERT_EQ(liste.Count(), 3);
    for (int i = 0; i < 2; ++i) {
        auto* r = dynamic_cast<TRaum*>(liste.Child(i));
        EXPECT_NEAR(r->Grundflaeche->GetGrundflaeche(), 8, 1e-6) << i;
        EXPECT_EQ(r->Daten->Count(), 0) << i;
    }
    // The same object, not an equal copy, so its planned items and outside pointers to it survive.
    // The two new parts stand before it, in the place of the room they replace.
    EXPECT_EQ(liste.Child(2), daneben);
    EXPECT_EQ(daneben->Raumnutzung, rnBad);
    EXPECT_EQ(daneben->Daten->Count(), 1);
    EXPECT_EQ(gewarnt, std::vector<QString>{GetRaumnutzungName(rnBad) + QStringLiteral(" 1")});
    // The marked line is removed after use; left in place, it would still be marked at the next
    // split.
    EXPECT_EQ(projekt.Markierte->Count(), 0);
}

// --- layer lists and attic floor level -----------------------------------------------------

TEST_F(Dachraum, BuildingAnswersWithItsOwnLayersElseTheProjects)
{
    TDach dach;
    EXPECT_EQ(dach.GetNeueindeckungSchichten(), projekt.NeueindeckungSchichten.get());
    EXPECT_EQ(dach.GetAbrissSchichten(), projekt.AbrissSchichten.get());
    // The two lists fall back separately: giving the building its own new-covering list must not
    // affect where the demolition layers come from.
    dach.NeueindeckungSchichten = std::make_unique<TCADBase>();
    EXPECT_EQ(dach.GetNeueindeckungSchichten(), dach.NeueindeckungSchichten.get());
    EXPECT_EQ(dach.GetAbrissSchichten(), projekt.AbrissSchichten.get());
    AktuellesProjekt = nullptr;
    EXPECT_EQ(dach.GetAbrissSchichten(), nullptr);
    // Set again here because the local building is destroyed at the end of the test body, before
    // TearDown runs.
    AktuellesProjekt = &projekt;
}

TEST_F(Dachraum, NewAtticFloorLevelDropsRoomsTemporaryPointsAndWindowOpenings)
{
    TDach* dach = Satteldach();
    ASSERT_EQ(dach->GetRaumliste()->Count(), 1);
    auto* raum = dynamic_cast<TRaum*>(dach->Raumliste->Child(0));
    // A combination on a room area and the opening its window made in a roof area.
    auto* flaeche = dynamic_cast<TFlaeche*>(raum->Child(0));
    auto* k = new TDachfensterKombination();
    auto* fenster = new TDachFenster();
    fenster->CreateFromPunkte(TDachFenster::Rechteckecken(1, 1));
    k->AddFenster(fenster);
    flaeche->GetFensterKombinationen()->Add(k);
    auto* dachflaeche = dynamic_cast<TFlaeche*>(dach->Child(dach->Count() - 1));
    // The opening is a copy of the window's own outline, which is how it can be told apart from
    // the unrelated square added next.
    dachflaeche->Fehlflaechen->Add(fenster->Child(0)->Clone());
    dachflaeche->Fehlflaechen->Add(Quadrat(20, 20, 1).release());
    dachflaeche->Add(new TPunkt(1, 1, 1, true));
    // Counted with the temporary point included, hence the expected count of one less after the
    // level changes.
    const int ecken = dachflaeche->Count();
    EXPECT_TRUE(dach->HasRaumfenster());

    dach->SetModified(false);
    // 2.8 is the level the building already has, as the floor height in the first room test shows.
    dach->SetDachgeschosshoehe(2.8);
    EXPECT_FALSE(dach->IsModified()) << "the same level changes nothing";
    EXPECT_EQ(dach->Raumliste->Count(), 1);

    dach->SetDachgeschosshoehe(2.5);
    EXPECT_TRUE(dach->IsModified());
    EXPECT_DOUBLE_EQ(dach->Dachgeschosshoehe, 2.5);
    // Read through the field, because GetRaumliste() could build the rooms anew and hide that they
    // were dropped.
    EXPECT_EQ(dach->Raumliste->Count(), 0);
    EXPECT_EQ(dachflaeche->Fehlflaechen->Count(), 1) << "only the window's opening goes";
    EXPECT_EQ(dachflaeche->Count(), ecken - 1) << "the temporary point goes";
    EXPECT_FALSE(dach->HasRaumfenster());
}

// --- layer solving -------------------------------------------------------------------------

namespace {

// A hipped house of 10 x 8 with all sides at 45 degrees and eaves at 3 m: four roof faces and four
// walls. The originals are saved before solving, as layer solving works with them and has to give
// them back.
std::unique_ptr<TDach> GeloestesHaus()
{
    auto dach = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), {dachtest::Seite{45, 3}}, 0.5, true);
    dach->SaveOriginalFlaechen();
    dach->Ausmitteln();
    return dach;
}

// The building's own new-covering build-up with layers of these
// thicknesses (cm); a negative entry is an entry that is no layer record.
void Schichten(TDach& dach, std::initializer_list<double> staerken)
{
    // The list is created even when no thickness is given, so the building has a list of its own
    // that is merely empty.
    dach.NeueindeckungSchichten = std::make_unique<TCADBase>();
    for (double cm : staerken) {
        if (cm < 0) {
            dach.NeueindeckungSchichten->Add(new TVubBase);
            continue;
        }
        auto* schicht = new TVubSchicht;
        schicht->Schichtstaerke = cm;
        dach.NeueindeckungSchichten->Add(schicht);
    }
}

// Positions in the result count areas only. They equal child indices just as long as the
// building's children are all areas.
std::vector<PunkteArray> Alle(const TCADBase& dach)
{
    std::vector<PunkteArray> alle;
    for (int i = 0; i < dach.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach.Child(i))) {
            PunkteArray p;
            f->GetPunkteArray(p);
            alle.push_back(p);
        }
    return alle;
}

// Strict about order: areas and their corners must match one by one, so an area starting at
// another corner counts as different.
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

// The lowest corner height among the roof areas from index `ab`.
double TiefsteTraufe(const TCADBase& dach, int ab)
{
    // Returned unchanged when there is no roof area from ab on, so a missing roof fails the
    // comparison clearly.
    double z = 1e9;
    for (int i = ab; i < dach.Count(); ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach.Child(i)); f && f->Typ == ftDach)
            z = std::min(z, f->GetMinZ());
    return z;
}

} // namespace

TEST_F(Dachraum, LayerSolvingAddsTheUpperRoofAndItsSideFaces)
{
    struct Fall {
        double staerke; // cm from the layers; 0 = no thickness
        double traufe;  // lowest eaves of the upper roof
    };
    // Thickness is measured square to the roof face, so the vertical rise is thickness /
    // cos(pitch). 20 cm at 45 degrees gives 0.2 / 0.7071 = 0.283, eaves at 3.283. A sum of zero is
    // replaced by 30 cm, giving 3.424.
    for (const Fall& fall : {Fall{0, 3 + 0.3 / std::cos(DegToRad(45))}, Fall{20, 3 + 0.2 / std::cos(DegToRad(45))}}) {
        std::unique_ptr<TDach> dach = GeloestesHaus();
        Schichten(*dach, {fall.staerke});
        const std::vector<PunkteArray> vorher = Alle(*dach);
        ASSERT_EQ(vorher.size(), 8u);
        const int originale = dach->OriginalFlaechen->Count();
        dach->Schichtausmittlung();
        const std::vector<PunkteArray> nachher = Alle(*dach);
        // Upper roof first, then the old areas unchanged (walls too), then the side faces.
        ASSERT_GT(nachher.size(), 8u + 4u);
        // With four new faces in front, the eight old areas occupy positions 4 to 11.
        EXPECT_TRUE(Gleich({nachher.begin() + 4, nachher.begin() + 12}, vorher)) << "the old areas stay as they were";
        // Taken over all roof areas, the lowest eaves are still those of the old roof.
        EXPECT_NEAR(TiefsteTraufe(*dach, 0) , 3, 1e-6);
        double oben = 1e9;
        for (int i = 0; i < 4; ++i)
            oben = std::min(oben, dynamic_cast<TFlaeche*>(dach->Child(i))->GetMinZ());
        EXPECT_NEAR(oben, fall.traufe, 1e-4) << fall.staerke;
        EXPECT_EQ(dach->OriginalFlaechen->Count(), originale) << "the originals come back";
        // The part list holds exactly what was added, the upper roof plus the side faces, so the
        // eight old areas are subtracted.
        EXPECT_EQ(dach->GetTeilliste(tlStandardflaechen)->Count(), int(nachher.size()) - 8);
        EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.messages.join('|').toStdString();
    }
}

TEST_F(Dachraum, LayerThicknessIsTheSumOfTheLayerRecords)
{
    struct Fall {
        std::initializer_list<double> schichten; // cm; negative: an entry without a layer record
        double hebung;                           // m, measured vertically at the eaves
    };
    const double c = std::cos(DegToRad(30));
    // 12 + 8 = 20 cm rises 0.2 / cos 30 = 0.231 m. An entry that is no layer adds nothing and does
    // not stop the sum. With no layer at all, the 30 cm substitute applies, 0.346 m.
    for (const Fall& fall : {Fall{{12, 8}, 0.2 / c}, Fall{{12, -1, 8}, 0.2 / c}, Fall{{-1}, 0.3 / c}, Fall{{}, 0.3 / c}}) {
        auto dach = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), {dachtest::Seite{30, 3}}, 0.5, true);
        dach->SaveOriginalFlaechen();
        dach->Ausmitteln();
        Schichten(*dach, fall.schichten);
        dach->Schichtausmittlung();
        double oben = 1e9;
        for (int i = 0; i < 4; ++i)
            oben = std::min(oben, dynamic_cast<TFlaeche*>(dach->Child(i))->GetMinZ());
        EXPECT_NEAR(oben, 3 + fall.hebung, 1e-4) << fall.schichten.size();
    }
}

TEST_F(Dachraum, LayerThicknessComesFromTheAreaThenTheBuildingThenTheProject)
{
    FixtureProjekt fx;
    auto schichten = [](double cm) {
        auto liste = std::make_unique<TCADBase>();
        auto* s = new TVubSchicht;
        s->Schichtstaerke = cm;
        liste->Add(s);
        return liste;
    };
    // The lists are added from the farthest to the nearest and none is taken away, so each step
    // shows the nearer one winning over those still present.
    fx.projekt.NeueindeckungSchichten = schichten(4);
    EXPECT_DOUBLE_EQ(fx.rechts->GetSchichtstaerke(), 4) << "the project's default";
    fx.dach->NeueindeckungSchichten = schichten(6);
    EXPECT_DOUBLE_EQ(fx.rechts->GetSchichtstaerke(), 6) << "the building's, found in the project";
    fx.rechts->NeueindeckungSchichten = schichten(9);
    EXPECT_DOUBLE_EQ(fx.rechts->GetSchichtstaerke(), 9) << "the area's own";
    // The other roof face has no list of its own and therefore still answers with the building's,
    // unaffected by its neighbour.
    EXPECT_EQ(fx.links->GetDatenpoolObjektA(), fx.dach->NeueindeckungSchichten.get());
}

TEST_F(Dachraum, LayerOffsetFollowsTheOffsetKind)
{
    // Eaves along +X: kind 1 turns the vertical about X toward -Y.
    auto f = std::unique_ptr<TFlaeche>(MakeFlaeche({{0, 0}, {10, 0}, {10, 5}, {0, 5}}));
    // pt1 and pt2 give the direction of the eaves, which serves as the axis for turning the
    // offset.
    f->pt1->SetPosition({0, 0, 0});
    f->pt2->SetPosition({1, 0, 0});
    f->Alpha = 30;
    const double s10 = std::sin(DegToRad(10)), c10 = std::cos(DegToRad(10));
    // Kind 0 rises vertically by thickness / cos(pitch), here 0.231. Kind 1 has the plain length
    // 0.2 tilted from the vertical: 10 degrees gives (0, -0.035, 0.197), and 0 degrees goes
    // straight up by 0.2 without regard to the pitch. Kind 2 at 90 degrees is purely horizontal,
    // and kind 3 does not move at all.
    const struct {
        quint8 art;
        double winkel;
        RPunkt versatz; // for 20 cm
    } faelle[] = {
        {0, 0, {0, 0, 0.2 / std::cos(DegToRad(30))}},
        {1, 10, {0, -0.2 * s10, 0.2 * c10}},
        {2, 90, {0, -0.2, 0}},
        {1, 0, {0, 0, 0.2}},
        {3, 10, {0, 0, 0}},
    };
    for (const auto& fall : faelle) {
        f->VersatzArt = fall.art;
        f->VersatzWinkel = fall.winkel;
        // The thickness goes in as centimetres, the offset comes back in metres.
        const RPunkt v = TDach::Schichtversatz(*f, 20);
        EXPECT_NEAR(v.X, fall.versatz.X, 1e-6) << int(fall.art) << " " << fall.winkel;
        EXPECT_NEAR(v.Y, fall.versatz.Y, 1e-6) << int(fall.art) << " " << fall.winkel;
        EXPECT_NEAR(v.Z, fall.versatz.Z, 1e-6) << int(fall.art) << " " << fall.winkel;
    }
    // An eaves along +Y turns toward +X.
    f->pt2->SetPosition({0, 1, 0});
    f->VersatzArt = 1;
    f->VersatzWinkel = 10;
    const RPunkt v = TDach::Schichtversatz(*f, 20);
    EXPECT_NEAR(v.X, 0.2 * s10, 1e-6);
    EXPECT_NEAR(v.Y, 0, 1e-6);
    EXPECT_NEAR(v.Z, 0.2 * c10, 1e-6);
}

TEST_F(Dachraum, SecondLayerSolvingLeavesTheBuildingAsAfterTheFirst)
{
    std::unique_ptr<TDach> dach = GeloestesHaus();
    dach->Schichtausmittlung();
    const std::vector<PunkteArray> einmal = Alle(*dach);
    // The second run must replace the first one's upper roof and side faces. If they were kept or
    // taken for old areas, the roof would grow with every run.
    dach->Schichtausmittlung();
    EXPECT_TRUE(Gleich(Alle(*dach), einmal));
    TCADBase* liste = dach->GetStandardFlaechenListe();
    EXPECT_TRUE(Gleich(Alle(*dach), einmal)) << "a filled list is not solved again";
    EXPECT_EQ(liste->Count(), int(einmal.size()) - 8);
}

TEST_F(Dachraum, UpperRoofThatCannotBeSolvedLeavesTheBuildingAsItWas)
{
    std::unique_ptr<TDach> dach = GeloestesHaus();
    // One face raised so far that the eaves outline crosses itself.
    TFlaeche* erste = nullptr;
    for (int i = 0; i < dach->Count() && !erste; ++i)
        if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i)); f && f->Typ == ftDach)
            erste = f;
    ASSERT_TRUE(erste);
    Schichten(*dach, {0});
    erste->NeueindeckungSchichten = std::make_unique<TCADBase>();
    auto* dick = new TVubSchicht;
    // 1000 cm on this face lifts it by 10 / cos 45 = 14.1 m, while the others rise only by the 30
    // cm substitute. It works because an area's own layers come before the building's.
    dick->Schichtstaerke = 1000;
    erste->NeueindeckungSchichten->Add(dick);
    const std::vector<PunkteArray> vorher = Alle(*dach);
    const std::vector<PunkteArray> originale = Alle(*dach->OriginalFlaechen);
    // The failure is reported by exception, and the checks below demand that nothing half done
    // remains: old areas, originals and the empty part list are all as before.
    EXPECT_THROW(dach->Schichtausmittlung(), Exception);
    EXPECT_TRUE(Gleich(Alle(*dach), vorher));
    EXPECT_TRUE(Gleich(Alle(*dach->OriginalFlaechen), originale));
    EXPECT_EQ(dach->GetTeilliste(tlStandardflaechen)->Count(), 0);
}

TEST_F(Dachraum, RoomsAreDrawnInTheSectionViewOnlyWithTheirLabel)
{
    std::unique_ptr<TRaum> r = TRaum::CreateRaum(*Quadrat(0, 0, 4), 2.8);
    r->Raumnutzung = rnBad;
    r->SetNummer(2);
    const QRect rect(0, 0, 200, 200);
    // Returns the texts drawn and the number of all canvas calls, so a room that draws nothing can
    // be told from one drawn without a label.
    auto texte = [&] {
        RecordingCanvas canvas;
        r->Paint(rect, canvas);
        QStringList t;
        for (const TCanvasCall& c : canvas.Calls)
            if (c.Op == "TextOut")
                t << c.Text;
        return std::make_pair(t, canvas.Calls.size());
    };
    EXPECT_EQ(texte().second, 0u) << "no section view: nothing";
    auto* ansicht = new TProjektAnsicht(paSchnitt);
    projekt.Ansichten->Add(ansicht);
    projekt.SetAktiveAnsicht(ansicht);
    // Restores the global display mode at the end of the test, including after the plain
    // assignment further down.
    ScopedChange modus(RaumAnzeigemodus, quint8(0));
    EXPECT_EQ(texte().first, QStringList{GetRaumnutzungName(rnBad) + QStringLiteral(" 2")});
    RaumAnzeigemodus = 1;
    EXPECT_TRUE(texte().first.isEmpty()) << "the planner's picture shows no label";
}

// Seen from above the roof lies nearer the eye than the attic floor. In the
// section view the building asks its rooms first, so a click over the attic
// room picks the room's floor; in the plan view, and beside the room, the roof
// face above it.
TEST_F(Dachraum, InTheSectionViewAClickOverARoomPicksTheRoomBeforeTheRoof)
{
    TDach* dach = Satteldach();
    projekt.Refresh();
    ASSERT_GE(dach->GetRaumliste()->Count(), 1);
    auto* raum = dynamic_cast<TRaum*>(dach->GetRaumliste()->Child(0));
    ASSERT_TRUE(raum);
    RPunkt min, max;
    Box(*raum->Grundflaeche, min, max);
    ASSERT_GT(min.Y, 0.5) << "the attic floor ends before the eaves";
    DrawFaktor = 20;
    SichtMin = {0, 0, 0};
    // The view box is exactly the house: 10 x 8 in plan and up to the ridge at 2.5 + 4 = 6.5 m.
    SichtMax = {10, 8, 6.5};
    // The eye is high above the middle of the house, so the roof is nearer to it than the attic
    // floor.
    ScopedChange auge(Augpunkt, RPunkt{5, 4, 100});
    const QRect rect(0, 0, 400, 400);
    // Projects a point to the screen and asks the building what lies there. The projection is made
    // anew on each call, so it follows the view that is active at the time.
    auto treffer = [&](const RPunkt& p) {
        TPunkt punkt(p, true);
        const QPoint s = punkt.ToScreen(rect);
        return dach->FindAt(0, rect, s.x(), s.y(), nullptr);
    };
    auto istDachflaeche = [](TCADBase* o) {
        auto* f = dynamic_cast<TFlaeche*>(o);
        return f && f->Typ == ftDach;
    };
    // Both points are at floor height. The second lies halfway between the eaves and the room's
    // edge, about y = 0.45, where there is roof but no room.
    const RPunkt ueberDemRaum{5, 4, min.Z}, daneben{5, min.Y / 2, min.Z};

    auto* draufsicht = new TProjektAnsicht(paDraufsicht);
    projekt.Ansichten->Add(draufsicht);
    projekt.SetAktiveAnsicht(draufsicht);
    EXPECT_TRUE(istDachflaeche(treffer(ueberDemRaum)));

    auto* schnitt = new TProjektAnsicht(paSchnitt);
    projekt.Ansichten->Add(schnitt);
    projekt.SetAktiveAnsicht(schnitt);
    // The hit is the room's floor polygon, not the room object that owns it.
    EXPECT_EQ(treffer(ueberDemRaum), raum->Grundflaeche.get());
    EXPECT_TRUE(istDachflaeche(treffer(daneben)));
}

// --- section of gable and hipped houses ------------------------------------------------------

namespace {

struct SchnittFall {
    const char* Name;
    bool Walm;
    double Ueberstand;
    double Ebene; // height of the section plane; the roof meets the walls at 2.5 + overhang (45 degrees)
};

// Reuses the project and Haus() from Dachraum and adds the case as a parameter, so each case runs
// with a fresh fixture.
class Gebaeudeschnitt : public Dachraum, public ::testing::WithParamInterface<SchnittFall> {};

} // namespace

TEST_P(Gebaeudeschnitt, HouseWithOrWithoutOverhangsGivesOneClosedSectionInsideItsWalls)
{
    const SchnittFall& fall = GetParam();
    TStandardDach* roh = Haus(fall.Walm, fall.Ueberstand);
    REbene ebene;
    // The plane is C * z + D = 0, so a height of 3.4 needs C = 1 and D = -3.4.
    ebene.C = 1;
    ebene.D = -fall.Ebene;
    ebene.Typ = etXY;
    std::unique_ptr<TCADBase> polygone = roh->Schnitt(ebene);
    ASSERT_TRUE(polygone);
    ASSERT_EQ(polygone->Count(), 1);
    TCADBase* polygon = polygone->Child(0);
    ASSERT_GE(polygon->Count(), 4);
    for (int i = 0; i < polygon->Count(); ++i) {
        auto* k = static_cast<TSchnittkante*>(polygon->Child(i));
        // The modulo pairs the last edge with the first, so the closing joint is checked like the
        // others.
        auto* n = static_cast<TSchnittkante*>(polygon->Child((i + 1) % polygon->Count()));
        EXPECT_TRUE(k->Ende->SameAs(n->Anfang.get())) << "closed chain at edge " << i;
        // The overhangs lie outside the walls: no section edge reaches them.
        for (const RPunkt& p : {k->Anfang->GetPosition(), k->Ende->GetPosition()}) {
            EXPECT_GE(p.X, -1e-6);
            EXPECT_LE(p.X, 10 + 1e-6);
            EXPECT_GE(p.Y, -1e-6);
            EXPECT_LE(p.Y, 8 + 1e-6);
        }
    }
}

// Gable and hipped houses run through the same heights: below the eaves, exactly where roof and
// walls meet (2.5, or 3.0 with a 0.5 overhang), and above. At the exact height the plane touches
// edges of both roof and walls, the case most likely to give doubled or open chains. With
// overhangs the ridge is at 3 + 4 = 7 m, so 6.0 leaves a strip 2 m wide. The names become test
// names and must be unique, with no spaces.
INSTANTIATE_TEST_SUITE_P(
    Dachraum, Gebaeudeschnitt,
    ::testing::Values(SchnittFall{"GiebelOhneUeberstandUnterTraufe", false, 0, 2.0},
                      SchnittFall{"GiebelOhneUeberstandAnTraufe", false, 0, 2.5},
                      SchnittFall{"GiebelOhneUeberstandUeberTraufe", false, 0, 3.4},
                      SchnittFall{"GiebelMitUeberstandUnterTraufe", false, 0.5, 2.0},
                      SchnittFall{"GiebelMitUeberstandAnTraufe", false, 0.5, 3.0},
                      SchnittFall{"GiebelMitUeberstandUeberTraufe", false, 0.5, 3.4},
                      SchnittFall{"GiebelMitUeberstandUnterFirst", false, 0.5, 6.0},
                      SchnittFall{"WalmOhneUeberstandUnterTraufe", true, 0, 2.0},
                      SchnittFall{"WalmOhneUeberstandAnTraufe", true, 0, 2.5},
                      SchnittFall{"WalmOhneUeberstandUeberTraufe", true, 0, 3.4},
                      SchnittFall{"WalmMitUeberstandUnterTraufe", true, 0.5, 2.0},
                      SchnittFall{"WalmMitUeberstandAnTraufe", true, 0.5, 3.0},
                      SchnittFall{"WalmMitUeberstandUeberTraufe", true, 0.5, 3.4},
                      SchnittFall{"WalmMitUeberstandUnterFirst", true, 0.5, 6.0}),
    [](const ::testing::TestParamInfo<SchnittFall>& info) { return std::string(info.param.Name); });

TEST_F(Dachraum, GableHouseWithOverhangsGetsItsAtticRoom)
{
    TDach* dach = Satteldach(2.5, 0.5);
    // The overhanging parts of the roof must neither prevent the room nor create extra ones.
    ASSERT_EQ(dach->GetRaumliste()->Count(), 1);
}

TEST_F(Dachraum, OverhangsAloneAreVisibleBoardingThePartOverTheHouseIsHidden)
{
    for (bool walm : {false, true}) {
        SCOPED_TRACE(walm ? "Walm" : "Giebel");
        TStandardDach* dach = Haus(walm, 0.5);
        // Adds up areas in plan, so the pitch does not enter the result.
        auto summe = [](TCADBase* liste) {
            double a = 0;
            for (int i = 0; i < liste->Count(); ++i)
                if (auto* f = dynamic_cast<TFlaeche*>(liste->Child(i)))
                    a += f->GetGrundflaeche();
            return a;
        };
        // In plan: 11 x 9 of roof over a house of 10 x 8.
        EXPECT_NEAR(summe(dach->GetSichtschalungsflaechen()), 19, 1e-6);
        // Together the two lists cover the whole roof once: 19 + 80 = 99 = 11 x 9. A face listed
        // in both or in neither would break one of the sums.
        EXPECT_NEAR(summe(dach->GetTeilliste(tlNichtSichtschalung)), 80, 1e-6);
    }
}
