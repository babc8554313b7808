// The gutter dimensioning of pitched roofs on a project: eaves from the
// gutter runs (corners, key, stations, measures), change detection against
// the confirmed records, outlets with and without data, chains of eaves, the
// quantities for the LV, the drawing's colours and their cache, records and
// outlet data through save and open, and the report.
#include "RinnendimTestSupport.h"
#include "../building/Wertzellen.h"
#include "../pdf/PdfTools.h"

#include "building/StandardDach.h"
#include "flatroof/berichtpdfu.h"
#include "flatroof/fdprotokollu.h"
#include "foundation/PageWrt.h"
#include "project/Projekt.h"
#include "project/ProjektRefresh.h"
#include "project/ProjektXML.h"
#include "support/TestSupport.h"

#include <QFile>
#include "foundation/RecordingCanvas.h"
#include <set>
#include <new>

using namespace rinnendimtest;

namespace {

// Builds gutter runs from plain points, hangs roof faces and outlets on them and evaluates the
// project into a. Afterwards the measured eaves stand in a.Traufen, the input of the calculation
// in a.Anlage.Traufen and the verdicts in a.Ergebnis.Traufen, matched by index. These are
// snapshots, so a changed run, record or default shows up only after another evaluation.
// Confirming or re-checking an eaves writes a record into projekt->Rinnendimensionierung, and
// later evaluations compare the geometry with it. Colours take a second path: RDRinnenFarbe
// evaluates on its own and caches the result until it is dropped. The reports, as text lines or
// PDF, are built from a.
class Rinnendim : public RinnendimFixture {
protected:
    // 10 x 5 m at Z 3 from (0,0), with points in the middle of the sides.
    TRinne* Ring()
    {
        return Rinne({{0, 0}, {5, 0}, {10, 0}, {10, 2.5}, {10, 5}, {5, 5}, {0, 5}, {0, 2.5}}, 3, true);
    }
    // An open straight run of the length with one face of depth 5 m behind it.
    TRinne* Gerade(double laenge, double z = 3, double y = 0)
    {
        TRinne* r = Rinne({{0, y}, {laenge / 2, y}, {laenge, y}}, z, false);
        Ablaufflaeche(r, 0, {{0, y}, {laenge, y}, {laenge, y + 5}, {0, y + 5}});
        return r;
    }
    TRinnenDimTraufe Eintrag(const QString& schluessel, double laenge, int ecken)
    {
        TRinnenDimTraufe e;
        e.Schluessel = schluessel;
        e.Nennmass = 333;
        e.Laenge = laenge;
        e.Ecken = ecken;
        return e;
    }
    QStringList Mengen() { return RDLVMengen(a); }
};

TEST_F(Rinnendim, AClosedRunAroundABuildingHasItsFourCornersAndStationsFromTheFirst)
{
    // With the decimal comma in force the key must still be written with points, because records
    // are found again by comparing this text.
    testsupport::GermanNumericLocale deutsch;
    TRinne* r = Ring();
    // The true corners have the even indexes and the points in the middle of a side the odd ones,
    // so the flags alternate.
    EXPECT_EQ(RinnenEckenFlags(*r), (TBoolArray{true, false, true, false, true, false, true, false}));
    // The second pair is the corner (0,5), not the last point (0,2.5), so points within a side
    // stay out of the key. Z and a 1 for a closed run follow; open runs end in 0.
    EXPECT_EQ(GetRinnenSchluessel(r), QStringLiteral("0.00;0.00;0.00;5.00;3.00;1"));
    ASSERT_TRUE(IstSteildachRinne(r));
    Auswerten();
    ASSERT_EQ(a.Traufen.size(), 1u);
    const TRDTraufe& t = a.Traufen[0];
    EXPECT_EQ(t.Ecken, 4);
    EXPECT_NEAR(t.Laenge, 30, 1e-9);
    // Running sums of the sides 5, 5, 2.5, 2.5, 5, 5 and 2.5. The last segment, another 2.5 m from
    // (0,2.5) back to the start, brings 27.5 up to the length of 30.
    EXPECT_EQ(t.Stationen, (TESDoubleArray{0, 5, 10, 12.5, 15, 20, 25, 27.5}));
    EXPECT_EQ(t.Segmentlaengen[7], 2.5);
    // The eaves height lies 3 cm above the run's Z of 3.
    EXPECT_NEAR(t.Traufhoehe, 3.03, 1e-12);
    EXPECT_EQ(t.Name, QStringLiteral("Rinne 1"));
    // Only the four corners go into the calculation's polygon; the four points within the sides
    // are dropped.
    EXPECT_EQ(a.Anlage.Traufen[0].Rinne.Polygon.size(), 4u);
}

TEST_F(Rinnendim, AnOpenStraightRunHasNoCornerAndItsLastSegmentIsZero)
{
    TRinne* r = Rinne({{0, 0}, {5, 0}, {10, 0}}, 2, false, QStringLiteral("Süd"));
    // Both ends of an open run are flagged although they are no corners in the count: Ecken stays
    // 0 below.
    EXPECT_EQ(RinnenEckenFlags(*r), (TBoolArray{true, false, true}));
    Auswerten();
    ASSERT_EQ(a.Traufen.size(), 1u);
    EXPECT_EQ(a.Traufen[0].Ecken, 0);
    // There is one entry per point, so the end point gets a segment of length 0.
    EXPECT_EQ(a.Traufen[0].Segmentlaengen, (TESDoubleArray{5, 5, 0}));
    EXPECT_EQ(a.Traufen[0].Name, QStringLiteral("Rinne 1 (Süd)"));
    EXPECT_EQ(GetRinnenSchluessel(r), QStringLiteral("0.00;0.00;10.00;0.00;2.00;0"));
}

TEST_F(Rinnendim, CoincidingPointsAreNoCornerAReversalIs)
{
    TRinne* r = Rinne({{0, 0}, {5, 0}, {5, 0}, {8, 0}, {2, 0}}, 0, false);
    // Index 1 and 2 are the same point, and the segment between them has no direction that could
    // turn. At index 3 the run goes back from x = 8 to x = 2, which counts as a corner; the two
    // ends are flagged anyway.
    EXPECT_EQ(RinnenEckenFlags(*r), (TBoolArray{true, false, false, true, true}));
}

TEST_F(Rinnendim, ARunWithAGutterProfileOrWithoutRoofFaceIsNoPitchedRoofGutter)
{
    TRinne* r = Rinne({{0, 0}, {10, 0}}, 3, false);
    EXPECT_TRUE(IstSteildachRinne(r));
    r->Punkt(1)->SetRinnenprofil(0, 2);
    EXPECT_FALSE(IstSteildachRinne(r));
    // Takes the profile away again, so that the next refusal can only come from the type of the
    // face.
    r->Punkt(1)->SetRinnenprofil(-1, -1);
    r->Punkt(0)->Kante->Flaeche1->Typ = ftFlachdach;
    EXPECT_FALSE(IstSteildachRinne(r));
    // A single point has no segment and therefore no gutter to dimension.
    EXPECT_FALSE(IstSteildachRinne(Rinne({{0, 0}}, 3, false)));
}

TEST_F(Rinnendim, ChangesAgainstTheConfirmedRecord)
{
    struct Fall {
        const char* name;
        double laenge;
        int ecken;
        bool geaendert;
    };
    // The ring measures 30 m with four corners. A length 4 mm off passes and one 6 mm off does
    // not, a differing corner count is enough by itself, and a record whose length and corners are
    // 0 has nothing to compare with.
    const Fall faelle[] = {
        {"0,004 m off", 30.004, 4, false},
        {"0,006 m off", 30.006, 4, true},
        {"one corner more", 30, 5, true},
        {"no measures stored", 0, 0, false},
    };
    TRinne* r = Ring();
    projekt->Aktiv = true;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The record carries the key of the run itself, so it is found, and only the stored
        // measures decide the outcome.
        projekt->Rinnendimensionierung = {Eintrag(GetRinnenSchluessel(r), f.laenge, f.ecken)};
        Auswerten();
        EXPECT_EQ(a.Traufen[0].Geaendert, f.geaendert);
        EXPECT_EQ(a.Anlage.Traufen[0].NeuZuBerechnen, f.geaendert);
    }
    // The zeroed entry of a new project is no orphan.
    projekt->Rinnendimensionierung = {TRinnenDimTraufe{}};
    Auswerten();
    EXPECT_FALSE(a.Traufen[0].Geaendert);
    // A record whose eaves is gone makes every eaves without one changed.
    projekt->Rinnendimensionierung = {Eintrag(QStringLiteral("1.00;1.00;1.00;1.00;1.00;0"), 12, 0)};
    // A protocol of its own keeps the messages of this evaluation apart from those of the earlier
    // ones.
    TFDProtokoll p;
    RDAuswerten(a, &p);
    EXPECT_TRUE(a.Traufen[0].Geaendert);
    EXPECT_TRUE(p.HasMeldung(fmHinweis, QStringLiteral("Traufe Rinne 1: Die Dachgeometrie hat sich seit der letzten "
                                                       "Prüfung geändert")));
    // Never compared before the dimensioning was started.
    projekt->Aktiv = false;
    Auswerten();
    EXPECT_FALSE(a.Traufen[0].Geaendert);
}

TEST_F(Rinnendim, AnOutletWithoutDataIsComputedWithTheDefaultsOfTheGuttersNominalSize)
{
    projekt->Nennmass = 280;
    TRinne* r = Gerade(10);
    Ablauf(r, 2);
    // Point 1 becomes an outlet of the area kind between the run's ends, so the list below must
    // hold the one at point 2 alone.
    r->Punkt(1)->Typ = epFlaechenAuslauf;
    Auswerten();
    ASSERT_EQ(a.Anlage.Traufen[0].Ablaeufe.size(), 1u) << "an area outlet is no outlet";
    const TESTraufenAblauf& ab = a.Anlage.Traufen[0].Ablaeufe[0];
    EXPECT_EQ(ab.Name, QStringLiteral("A1 bei 10,00 m"));
    EXPECT_EQ(ab.Nennmass, 280);
    EXPECT_EQ(ab.Di, 80);
    EXPECT_EQ(ab.Art, eaRinneneinhangstutzen);
    EXPECT_FALSE(ab.Laubfangkorb);
    // A negative target means that no other eaves receives the water; GetZielText turns it into
    // the ground pipe.
    EXPECT_LT(ab.Ziel, 0);
    EXPECT_EQ(GetZielText(a, 0, 0), QStringLiteral("Grundleitung"));
    // The flag tells that defaults stand in for outlet data, and the null pointer in the next
    // check that no data point belongs to this outlet.
    EXPECT_EQ(a.Traufen[0].AblaufVorgabe, std::vector<bool>{true});
    EXPECT_EQ(a.Traufen[0].AblaufDatenPunkte[0], nullptr);
    EXPECT_TRUE(protokoll.HasMeldung(
        fmHinweis, QStringLiteral("Traufe Rinne 1, Ablauf A1 bei 10,00 m: keine Ablaufangaben gesetzt - gerechnet mit "
                                  "der Vorgabe Nennmaß 280, d_i 80 mm, mit Rinneneinhangstutzen, ohne Laubfangkorb, "
                                  "Ziel Grundleitung.")));

    // For 200 there is no standard outlet diameter. The evaluation carries on with 0 instead of
    // borrowing the diameter of another size.
    projekt->Nennmass = 200;
    Auswerten();
    EXPECT_EQ(a.Anlage.Traufen[0].Ablaeufe[0].Di, 0);
    EXPECT_EQ(GetStandardDi(200), 0);
}

TEST_F(Rinnendim, AnOutletOntoALowerRoofIsChainedAndGivesNoDownpipeLine)
{
    // The higher run drains through an outlet onto the lower roof in front of it.
    TRinne* hoch = Gerade(10, 5, 0);
    TRinne* tief = Rinne({{0, -6}, {5, -6}, {10, -6}}, 4.98, false);
    // The lower face reaches from y = -6 to y = 1 and so passes beneath the higher run at y = 0.
    // That overlap in plan, together with the lower Z, makes the lower eaves a possible target.
    Ablaufflaeche(tief, 0, {{-1, -6}, {11, -6}, {11, 1}, {-1, 1}});
    Auswerten();
    ASSERT_EQ(a.Traufen.size(), 2u);
    EXPECT_EQ(GetTiefereTraufen(a, 0), TESIntArray{1}) << "2 cm lower";
    EXPECT_TRUE(GetTiefereTraufen(a, 1).empty());
    EXPECT_EQ(a.Anlage.Traufen[0].Unterlieger, TESIntArray{1});

    TRinnenAblaufDaten d;
    SetzeAblaufVorgabe(d, 333);
    d.HatAblauf = true;
    // The target is stored as the key of the eaves, not as its index; the next evaluation resolves
    // it to index 1. The key comes from a, so the evaluation above has to run first.
    d.ZielSchluessel = a.Traufen[1].Schluessel;
    Ablauf(hoch, 0, &d);
    Auswerten();
    EXPECT_EQ(a.Anlage.Traufen[0].Ablaeufe[0].Ziel, 1);
    // The outlet is at point 0 of the higher run, x = 0, and its water meets the lower gutter
    // straight in front, at station 0.
    EXPECT_NEAR(a.Anlage.Traufen[0].Ablaeufe[0].Auftreffstelle, 0, 1e-9);
    EXPECT_EQ(GetZielText(a, 0, 0), QStringLiteral("auf Rinne 2 bei 0,00 m"));
    for (const QString& z : Mengen())
        EXPECT_FALSE(z.contains(QStringLiteral("Fallleitung"))) << z.toStdString();

    // The higher eaves is re-checked: the lower one of its chain is marked.
    EXPECT_EQ(RDTraufeNeuPruefen(a, 0, nullptr), 1);
    // The re-check also switches the dimensioning on, from which point records are compared.
    EXPECT_TRUE(projekt->Aktiv);
    const qint32 unten = FindeRinnenDimIndex(a.Traufen[1].Schluessel);
    ASSERT_GE(unten, 0);
    // The mark is written to the record of the lower eaves. It has to be there and not just in a,
    // since the next evaluation takes it from the project.
    EXPECT_TRUE(projekt->Rinnendimensionierung[size_t(unten)].NeuZuBerechnen);
    const qint32 oben = FindeRinnenDimIndex(a.Traufen[0].Schluessel);
    EXPECT_NEAR(projekt->Rinnendimensionierung[size_t(oben)].Laenge, 10, 1e-9);
    Auswerten();
    EXPECT_TRUE(a.Anlage.Traufen[1].NeuZuBerechnen);
    qint32 hoeher = -1;
    QString meldung;
    // The pending re-check of the lower eaves does not block the higher one from being edited.
    EXPECT_TRUE(RDDarfBearbeiten(a, 0, hoeher, meldung));

    // The target eaves is gone.
    projekt->Rinnen->Extract(1);
    delete tief;
    TFDProtokoll p;
    RDAuswerten(a, &p);
    // The outlet keeps the key that no longer resolves. It is reported as an error and named as a
    // lost target instead of turning silently into a ground pipe.
    EXPECT_EQ(GetZielText(a, 0, 0), QStringLiteral("tiefere Dachfläche (nicht mehr vorhanden)"));
    EXPECT_TRUE(p.HasMeldung(fmFehler, QStringLiteral("gibt es in der Zeichnung nicht mehr")));
}

TEST_F(Rinnendim, EavesAtEqualHeightAreNeverChained)
{
    Gerade(10, 5, 0);
    TRinne* tief = Rinne({{0, -6}, {10, -6}}, 5, false);
    // The same overlap as in the chained case, but with both runs at Z 5, so the height alone
    // prevents the chain.
    Ablaufflaeche(tief, 0, {{-1, -6}, {11, -6}, {11, 1}, {-1, 1}});
    Auswerten();
    EXPECT_TRUE(a.Anlage.Traufen[0].Unterlieger.empty());
    EXPECT_TRUE(GetTiefereTraufen(a, 0).empty());
}

TEST_F(Rinnendim, GuttersOfEqualSizeAndLengthShareOneLVLine)
{
    Gerade(12.5, 3, 0);
    // Placed at y = 20 so that its face, 20 to 25, stays clear of the first one, 0 to 5.
    TRinne* zweite = Gerade(12.5, 3, 20);
    Ablauf(zweite, 2);
    Auswerten();
    // Size and length are equal, so the two runs fold into one line with the count 2. Only the
    // second has an outlet, which adds one outlet and one downpipe; its default data name no pipe
    // length.
    EXPECT_EQ(Mengen(), (QStringList{QStringLiteral("2 × 12,50 m Rinne NM 333 halbrund"),
                                     QStringLiteral("1 × Ablauf NM 333 d_i 80 mit Rinneneinhangstutzen (Tabelle 13)"),
                                     QStringLiteral("1 × Fallleitung d_i 80 mm (Länge nicht angegeben)")}));
    projekt->Rinnen->Clear();
    Gerade(12.5, 3, 0);
    Gerade(8, 3, 20);
    Auswerten();
    // Different lengths are not added up: each keeps its own line, and without outlets no further
    // lines follow.
    EXPECT_EQ(Mengen(), (QStringList{QStringLiteral("1 × 12,50 m Rinne NM 333 halbrund"),
                                     QStringLiteral("1 × 8,00 m Rinne NM 333 halbrund")}));
}

TEST_F(Rinnendim, RecordsAndOutletDataSurviveSaveAndOpen)
{
    TRinne* r = Gerade(10);
    TRinnenAblaufDaten d;
    // Fills in the defaults for 400 first; the assignments after it then replace single fields. In
    // the other order the defaults could overwrite them.
    SetzeAblaufVorgabe(d, 400);
    d.HatAblauf = true;
    d.Laubfangkorb = true;
    d.Herstellerwert = 4.5;
    d.HerstellerQuelle = QStringLiteral("Datenblatt 3/2026");
    d.FallleitungLaenge = 6.25;
    Ablauf(r, 2, &d);
    RDVorgabeUebernehmen(400, 0, 300, true);
    Auswerten();
    // The size of this one eaves is set apart from the project's 400, so that the reading below
    // can tell a restored record from a default filled in again.
    RDSetzeNennmass(a, 0, 280);
    const auto gelesen = LeseProjektXML(ProjektXMLBytes(*projekt), 300, 200);
    ASSERT_TRUE(gelesen);
    EXPECT_TRUE(gelesen->Aktiv);
    EXPECT_EQ(gelesen->Nennmass, 400);
    EXPECT_EQ(gelesen->Regenspende5_5, 300);
    const auto& alt = projekt->Rinnendimensionierung;
    const auto& neu = gelesen->Rinnendimensionierung;
    ASSERT_EQ(neu.size(), 1u);
    EXPECT_EQ(neu[0].Schluessel, alt.back().Schluessel);
    EXPECT_EQ(neu[0].Nennmass, 280);
    EXPECT_NEAR(neu[0].Laenge, 10, 1e-9);
    // The face is 10 m long and 5 m deep, which gives 50 m² in plan.
    EXPECT_NEAR(neu[0].Grundflaeche, 50, 1e-3);
    ASSERT_EQ(gelesen->Rinnenpunkte->Count(), 1);
    // Compares the outlet data as a whole, so a field lost in saving or reading shows up here.
    EXPECT_EQ(dynamic_cast<TRinnenPunkt*>(gelesen->Rinnenpunkte->Child(0))->Ablauf, d);
}

TEST_F(Rinnendim, TheDefaultsKeepTheMeasuresOfEavesThatHaveARecord)
{
    TRinne* r = Gerade(10);
    // The last argument decides whether existing records take on the present measures. Even with
    // false an eaves without a record gets one.
    RDVorgabeUebernehmen(333, 0, 0, false);
    EXPECT_TRUE(projekt->Aktiv);
    EXPECT_EQ(projekt->Regenspende5_5, 0) << "0 leaves r(5,5) alone";
    ASSERT_GE(FindeRinnenDimIndex(GetRinnenSchluessel(r)), 0);
    // The roof grows; a second take-over without pre-filling keeps the old measures.
    Ablaufflaeche(r, 1, {{0, 5}, {10, 5}, {10, 6}, {0, 6}});
    RDVorgabeUebernehmen(333, 0, 250, false);
    Auswerten();
    EXPECT_TRUE(a.Traufen[0].Geaendert);
    RDVorgabeUebernehmen(333, 0, 250, true);
    Auswerten();
    EXPECT_FALSE(a.Traufen[0].Geaendert);
}

// A gable house of 10 x 8 m, eaves at 3 m, 30 degrees, with the gutters of
// the gutter button and an outlet at the end of the first eaves only.
TEST_F(Rinnendim, AGableHouseHasTwoEavesOfEqualHeightOneGreenOneRed)
{
    auto* dach = new TSattelDach();
    Zellen z({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 3, 30, 30});
    TStandardDachKalkRec ergebnis;
    dach->KalkDach(ergebnis, z.refs);
    ASSERT_EQ(ergebnis.Status, 0);
    projekt->Add(dach);
    projekt->Regenspende5_5 = 300;
    projekt->RebuildRinnen();
    ASSERT_EQ(projekt->Rinnen->Count(), 2);
    auto* erste = dynamic_cast<TRinne*>(projekt->Rinnen->Child(0));
    TRinnenAblaufDaten d;
    SetzeAblaufVorgabe(d, 333);
    d.HatAblauf = true;
    d.FallleitungLaenge = 3;
    // The outlet is stored in the project as a point at the end of the first run, not in the run
    // itself. The rebuild that follows brings it into the new runs, and erste is not used after
    // that.
    auto* u = new TRinnenPunkt(erste->Punkt(erste->Count() - 1)->GetPosition(), epAblauf);
    u->Ablauf = d;
    projekt->Rinnenpunkte->Add(u);
    projekt->RebuildRinnen();

    Auswerten();
    ASSERT_EQ(a.Traufen.size(), 2u);
    EXPECT_TRUE(GetTiefereTraufen(a, 0).empty()) << "equal heights";
    for (const TRDTraufe& t : a.Traufen) {
        // 10 m of house plus 0.5 m of overhang at both ends.
        EXPECT_NEAR(t.Laenge, 11, 1e-6);
        EXPECT_EQ(t.Ecken, 0);
        // Half the depth of 8 m plus the 0.5 m overhang makes 4.5 m in plan, so 11 x 4.5 = 49.5 m²
        // for each eaves. Along the 30 degree slope that is 49.5 / cos 30° = about 57.2 m².
        EXPECT_NEAR(t.Grundflaeche, 11 * 4.5, 0.05);
        EXPECT_NEAR(t.Dachflaeche, 11 * 4.5 / std::cos(30 * 0.017453292519943295), 0.05);
    }
    ASSERT_TRUE(a.Ergebnis.Berechnet);
    // The eaves differ only in the outlet: the first has one at its end, the second has none and
    // cannot become green.
    EXPECT_TRUE(a.Ergebnis.Traufen[0].Gruen) << a.Ergebnis.Traufen[0].Grund.toStdString();
    EXPECT_FALSE(a.Ergebnis.Traufen[1].Gruen);
    // The evaluation points at the project's own outlet point and not at a copy of it.
    EXPECT_EQ(a.Traufen[0].AblaufDatenPunkte, std::vector<TRinnenPunkt*>{u});

    // The drawing: green along the first eaves, red along the second.
    TKantenTypInfo& k = *projekt->TypKanten->Info(ktDachrinne);
    ASSERT_GE(k.Count(), 2);
    std::vector<TColor> farben;
    for (int i = 0; i < k.Count(); ++i)
        farben.push_back(k.Kante(i)->Farbe);
    EXPECT_NE(std::find(farben.begin(), farben.end(), TColor(0x00FF00)), farben.end());
    // TColor keeps red in the lowest byte, so 0x0000FF is red and not blue.
    EXPECT_NE(std::find(farben.begin(), farben.end(), TColor(0x0000FF)), farben.end());
    // ... and the drawing area shows them: a gutter lies on no area, yet it is seen.
    const QRect rect(0, 0, 1000, 800);
    FitViewScale3D(rect, projekt.get(), 1.0);
    projekt->CacheAlpha = -999;
    RecordingCanvas leinwand;
    projekt->PaintView(rect, leinwand, true, false, nullptr);
    std::set<TColor> linien;
    // Looks at the pen of the lines actually drawn, since a colour set on an edge proves nothing
    // about the edge being painted.
    for (const TCanvasCall& c : leinwand.Calls)
        if (c.Op == QLatin1String("LineTo"))
            linien.insert(c.Pen.Color);
    EXPECT_TRUE(linien.count(TColor(0x00FF00)));
    EXPECT_TRUE(linien.count(TColor(0x0000FF)));
    // Writes the project to a folder only if the environment variable names one; a normal run
    // leaves no file behind.
    if (const QByteArray ablage = qgetenv("HUBRIN_GRAB_DIR"); !ablage.isEmpty())
        SpeichereProjektXML(*projekt, QString::fromLocal8Bit(ablage) + QStringLiteral("/satteldach.xml"));
}

// Adds a run that is green or red depending on the rain alone, and a query for the colour of
// single segments. The colours come from the current project through RDRinnenFarbe, so a test need
// not call Auswerten before asking.
class RinnendimFarbe : public Rinnendim {
protected:
    // One run of 10 m with its outlet at the end; r decides green or red.
    TRinne* EineRinne(double regenspende)
    {
        projekt->Regenspende5_5 = regenspende;
        TRinne* r = Gerade(10);
        Ablauf(r, 2);
        return r;
    }
    TColor Farbe(TRinne* r, int i)
    {
        TColor f = 0;
        // i is the point at which the segment starts. The call must succeed, since false means
        // that the run is not known to the project and has no colour.
        EXPECT_TRUE(RDRinnenFarbe(*r, *r->Punkt(i), f));
        return f;
    }
};

TEST_F(RinnendimFarbe, SegmentsAreGreenOrRedByTheirSections)
{
    TRinne* r = EineRinne(300);
    EXPECT_EQ(Farbe(r, 0), TColor(0x00FF00));
    EXPECT_EQ(Farbe(r, 1), TColor(0x00FF00));
    projekt->Regenspende5_5 = 0;
    // Drops the cached evaluation; without this the query after it could still return the green
    // from 300.
    RDRinnenGeaendert();
    EXPECT_EQ(Farbe(r, 0), TColor(0x0000FF)) << "without r(5,5)";
    // The refresh colours the gutter edges through the hook.
    projekt->Regenspende5_5 = 300;
    RDCacheVerwerfen();
    projekt->Refresh();
    TKantenTypInfo& k = *projekt->TypKanten->Info(ktDachrinne);
    // Three points give two segments and thus two coloured edges.
    ASSERT_EQ(k.Count(), 2);
    EXPECT_EQ(k.Kante(0)->Farbe, TColor(0x00FF00));
    TRinne fremd;
    TColor f = 0;
    // A run that does not belong to the project is turned down instead of being given a default
    // colour.
    EXPECT_FALSE(RDRinnenFarbe(fremd, *r->Punkt(0), f));
}

TEST_F(RinnendimFarbe, RepeatedQueriesEvaluateOnceUntilTheHookDropsTheCache)
{
    TRinne* r = EineRinne(300);
    // Read after the run is built and before the first query, so only evaluations caused by the
    // queries are counted.
    const quint64 vorher = RDAuswertungenGezaehlt();
    for (int i = 0; i < 5; ++i)
        Farbe(r, i % 2);
    EXPECT_EQ(RDAuswertungenGezaehlt(), vorher + 1);
    // The hook drops the cache but does not evaluate; that waits for the next query. This is why
    // the rain set after the hook is still taken into account.
    RinnenGeaendertHook();
    projekt->Regenspende5_5 = 0;
    EXPECT_EQ(Farbe(r, 0), TColor(0x0000FF));
    EXPECT_EQ(RDAuswertungenGezaehlt(), vorher + 2);
    // Every write of the dimensioning drops it as well.
    Auswerten();
    RDTraufeBestaetigen(a, 0);
    // Taken after the confirmation, so the extra evaluation counted below can only be the query's,
    // made necessary by the dropped cache.
    const quint64 danach = RDAuswertungenGezaehlt();
    Farbe(r, 0);
    EXPECT_EQ(RDAuswertungenGezaehlt(), danach + 1);
}

// A gutter confirmed as sufficient whose catchment changes afterwards is red
// with "neu zu berechnen" until it is checked again; the colours never show
// the result from before the change.
TEST_F(RinnendimFarbe, AChangedCatchmentMakesAConfirmedGutterRedUntilItIsCheckedAgain)
{
    const TColor gruen = 0x00FF00, rot = 0x0000FF;
    // Returns the first face draining to the run's first point. The cases change this object in
    // place, which alters the catchment without rebuilding the run.
    auto flaeche = [](TRinne& r) { return dynamic_cast<Teilflaeche*>(r.Punkt(0)->Flaechen->Child(0)); };
    struct Fall {
        const char* name;
        std::function<void(TRinne&)> aendern;
        bool neu;
    };
    const Fall faelle[] = {
        // 12 m² in plan more, the true area of its own face unchanged.
        {"a higher roof now drains onto it",
         [&](TRinne& r) {
             // The guide's lists get plain pointers; ownership of the face moves to flaechen at
             // the end, which keeps it alive for the evaluations that follow.
             auto hoeher = std::make_unique<Teilflaeche>();
             hoeher->Menge = 12;
             auto* fuehrung = new TRinnenfuehrung();
             fuehrung->Flaechen->Add(hoeher.get());
             fuehrung->Ziele->Add(r.Punkt(1));
             projekt->Rinnenfuehrungen->Add(fuehrung);
             r.Punkt(1)->Zufluesse->Add(fuehrung);
             flaechen.push_back(std::move(hoeher));
         },
         true},
        {"its face grows by 2 m²", [&](TRinne& r) { flaeche(r)->Menge += 2; }, true},
        // The same 50 m² in plan, but 57.7 m² of roof.
        {"its face is steeper over the same plan",
         [&](TRinne& r) {
             // Pitch and area change together: 50 / cos 30° along the slope is again 50 m² in
             // plan. The change is noticed only if the true roof area is compared as well as the
             // plan area.
             flaeche(r)->Alpha = 30;
             flaeche(r)->Menge = 50 / std::cos(30 * 0.017453292519943295);
         },
         true},
        {"its face grows by 0,005 m²", [&](TRinne& r) { flaeche(r)->Menge += 0.005; }, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Runs and records are cleared for each case, so that none is compared with the measures
        // confirmed in the one before.
        projekt->Rinnen->Clear();
        projekt->Rinnendimensionierung.clear();
        TRinne* r = EineRinne(300);
        RinnenGeaendertHook();
        Auswerten();
        // Confirms the unchanged run, which gives the green state that the change is measured
        // against.
        RDTraufeBestaetigen(a, 0);
        ASSERT_EQ(Farbe(r, 0), gruen);

        f.aendern(*r);
        // The project drops the cache whenever it rebuilds its gutter runs.
        RinnenGeaendertHook();
        Auswerten();
        ASSERT_EQ(a.Ergebnis.Traufen.size(), 1u);
        EXPECT_EQ(a.Traufen[0].Geaendert, f.neu);
        EXPECT_EQ(a.Ergebnis.Traufen[0].Grund.contains(QStringLiteral("neu zu berechnen")), f.neu)
            << a.Ergebnis.Traufen[0].Grund.toStdString();
        // Green needs both a sufficient gutter and an unchanged record, so a detected change turns
        // the verdict red whatever the calculation yields.
        EXPECT_EQ(a.Ergebnis.Traufen[0].Gruen, !f.neu);
        EXPECT_EQ(Farbe(r, 0), f.neu ? rot : gruen);

        // Checked again, the new catchment is the confirmed one.
        RDTraufeNeuPruefen(a, 0, nullptr);
        Auswerten();
        EXPECT_FALSE(a.Traufen[0].Geaendert);
        EXPECT_EQ(Farbe(r, 0), gruen);
    }
}

TEST_F(RinnendimFarbe, ANewProjectAtTheAddressOfAFreedOneNeverGetsItsColours)
{
    TRinne* r = EineRinne(0);
    // Two projects live in the same storage, one after the other; each
    // borrows the fixture's run while it is current.
    alignas(TProjekt) static unsigned char platz[sizeof(TProjekt)];
    auto* alt = ::new (platz) TProjekt();
    alt->Regenspende5_5 = 300;
    // Lends the fixture's runs to the project and takes them back before its destructor runs.
    // Otherwise r would be destroyed along with the project.
    alt->Rinnen.swap(projekt->Rinnen);
    AktuellesProjekt = alt;
    EXPECT_EQ(Farbe(r, 0), TColor(0x00FF00));
    alt->Rinnen.swap(projekt->Rinnen);
    alt->~TProjekt();

    auto* neu = ::new (platz) TProjekt();
    ASSERT_EQ(static_cast<void*>(neu), static_cast<void*>(platz));
    neu->Rinnen.swap(projekt->Rinnen);
    AktuellesProjekt = neu;
    // A cache that recognises the project by its address alone would answer with the green of the
    // destroyed one.
    EXPECT_EQ(Farbe(r, 0), TColor(0x0000FF)) << "evaluated afresh: the new project has no r(5,5)";
    neu->Rinnen.swap(projekt->Rinnen);
    neu->~TProjekt();
    // The current project must not stay the destroyed one, since the fixture is still torn down
    // after this.
    AktuellesProjekt = projekt.get();
}

// Renders the evaluated a as a report, either as its raw text lines or by printing a PDF and
// reading the text back. Both need Auswerten to have run before.
class RinnendimBericht : public Rinnendim {
protected:
    QString Text(const TFDProtokoll* p, const QString& name = QStringLiteral("Haus Müller"))
    {
        QStringList zeilen;
        BuildRinnendimSteildachBericht(zeilen, a, p, name);
        // Joined with a plain line feed, so a check can span two neighbouring lines, such as a
        // heading and what directly follows it.
        return zeilen.join(QLatin1Char('\n'));
    }
    // The lines of the printed report, as the PDF gives them back.
    QStringList PdfZeilen()
    {
        testsupport::TempFolder tmp;
        TPagePrinter drucker;
        DruckeRinnendimSteildachBericht(drucker, a, &protokoll, QStringLiteral("Haus"));
        const QString datei = tmp.file(QStringLiteral("bericht.pdf"));
        QString fehler;
        drucker.SaveToPDF(fehler, datei);
        EXPECT_EQ(fehler, QString());
        // The text is read out before tmp goes out of scope and the folder with the PDF is cleaned
        // up.
        return testsupport::PdfText(datei).split(u'\n');
    }
};

TEST_F(RinnendimBericht, WithoutRainEveryEavesIsRedAndTheErrorIsListed)
{
    TRinne* r = Gerade(10);
    Ablauf(r, 2);
    Auswerten();
    QString kurz;
    ESErgebnisAlsText(kurz, a.Anlage, a.Ergebnis);
    EXPECT_EQ(kurz, QStringLiteral("  nicht berechenbar (Regenspende fehlt)\r\n"));
    const QString t = Text(&protokoll);
    EXPECT_TRUE(t.contains(QStringLiteral("Regenspende r(5,5)\tnicht angegeben – keine Berechnung")));
    EXPECT_TRUE(t.contains(QStringLiteral("\trot (Regenspende fehlt)")));
    EXPECT_TRUE(t.contains(QStringLiteral("0 von 1 Rinnen grün.")));
    const qsizetype fehler = t.indexOf(QStringLiteral("#F FEHLER\n- "));
    ASSERT_GE(fehler, 0);
    EXPECT_TRUE(t.contains(QStringLiteral("Vorgabe Rinnenknopf\tNennmaß 333 halbrund (noch nicht bestätigt)")));
    EXPECT_TRUE(t.contains(QStringLiteral(" (Angaben nicht gesetzt: Vorgabe)")));
    // One row of the outlet table: name, nominal size, diameter, source of the value, leaf basket,
    // downpipe and target. Missing data are marked in the downpipe column.
    EXPECT_TRUE(t.contains(QStringLiteral("#Z Rinne 1, A1 bei 10,00 m\t333\t80\tTabelle 13\tnein\t– (Angaben nicht gesetzt: Vorgabe)\tGrundleitung")));
}

TEST_F(RinnendimBericht, WithoutGuttersAndWithoutProtocol)
{
    Auswerten();
    // A name of blanks counts as no name, and a null protocol is allowed: the section for messages
    // then says that there are none.
    const QString t = Text(nullptr, QStringLiteral("  "));
    EXPECT_TRUE(t.contains(QStringLiteral("Projekt\tohne Projektname")));
    EXPECT_TRUE(t.contains(QStringLiteral("keine Steildach-Rinne")));
    EXPECT_TRUE(t.contains(QStringLiteral("keine Abläufe gesetzt")));
    EXPECT_TRUE(t.contains(QStringLiteral("#U Fehler, Warnungen und Hinweise\nkeine")));
    EXPECT_FALSE(t.contains(QStringLiteral("Rechenweg")));
    // With no eaves the heading of the sections is followed at once by the next heading, without
    // an empty table between them.
    EXPECT_TRUE(t.contains(QStringLiteral("#U Abschnitte (Wasserscheide bis Ablauf)\n#U Abläufe")));
}

TEST_F(RinnendimBericht, AnEavesWithoutOutletIsInTheSectionTableOnly)
{
    projekt->Regenspende5_5 = 300;
    Gerade(10);
    TRinne* zweite = Gerade(8, 3, 20);
    TRinnenAblaufDaten d;
    SetzeAblaufVorgabe(d, 333);
    d.HatAblauf = true;
    d.FallleitungLaenge = 4;
    Ablauf(zweite, 2, &d);
    Auswerten();
    const QString t = Text(&protokoll);
    EXPECT_TRUE(t.contains(QStringLiteral("\tkein\t–\t–\t")));
    EXPECT_TRUE(t.contains(QStringLiteral("#Z Rinne 2, A1 bei 8,00 m\t")));
    // Only a row of the outlet table could start an outlet name after Rinne 1, so its absence
    // shows that this eaves is left out there.
    EXPECT_FALSE(t.contains(QStringLiteral("Rinne 1, A")));
    EXPECT_TRUE(t.contains(QStringLiteral(", Länge 4,00 m")));
    EXPECT_TRUE(t.contains(QStringLiteral("#U Rechenweg (Rechenschritte mit Normstellen)")));
    EXPECT_TRUE(t.contains(QStringLiteral("#P   r(5,5) = 300,0 l/(s·ha)")));
    // Holds a single hint without a source, which makes the hints the first kind to be printed.
    TFDProtokoll nurHinweise;
    nurHinweise.AddMeldung(fmHinweis, QStringLiteral("Erster"), QString());
    EXPECT_TRUE(Text(&nurHinweise).contains(QStringLiteral("#U Fehler, Warnungen und Hinweise\n#F HINWEISE\n- Erster\n")))
        << "no empty line before the first kind, no source without a norm reference";
}

TEST_F(RinnendimBericht, ThePdfReadsBack)
{
    projekt->Regenspende5_5 = 300;
    projekt->Name = QStringLiteral("Haus Müller");
    TRinne* r = Gerade(10);
    Ablauf(r, 2);
    Auswerten();
    testsupport::TempFolder tmp;
    TPagePrinter drucker;
    DruckeRinnendimSteildachBericht(drucker, a, &protokoll, projekt->Name);
    // The file name is derived from a project name with a blank and an umlaut, so saving and
    // reading back go through such a name too.
    const QString datei = tmp.file(GetBerichtPdfName(projekt->Name, QStringLiteral("Rinnendimensionierung")));
    QString fehler;
    drucker.SaveToPDF(fehler, datei);
    ASSERT_EQ(fehler, QString());
    EXPECT_EQ(testsupport::QpdfCheck(datei).ExitCode, 0);
    if (const QByteArray ablage = qgetenv("HUBRIN_GRAB_DIR"); !ablage.isEmpty())
        QFile::copy(datei, QString::fromLocal8Bit(ablage) + QStringLiteral("/rinnendim.pdf"));
    const QString text = testsupport::PdfText(datei);
    EXPECT_TRUE(text.contains(QStringLiteral("Rinnendimensionierung – Steildach")));
    EXPECT_TRUE(text.contains(QStringLiteral("1 von 1 Rinnen grün.")));
    EXPECT_TRUE(text.contains(QStringLiteral("1 × 10,00 m Rinne NM 333 halbrund")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 1 von")));
}

// The outlet column of the section table holds an outlet's name on one
// line, also with a long station.
TEST_F(RinnendimBericht, TheOutletColumnKeepsTheOutletsNameOnOneLine)
{
    projekt->Regenspende5_5 = 300;
    for (const double laenge : {11.8, 123.45}) {
        SCOPED_TRACE(laenge);
        // Frees the run of the previous pass; otherwise the second report would also contain the
        // 11.80 m gutter.
        while (projekt->Rinnen->Count() > 0)
            projekt->Rinnen->RemoveAndFree(projekt->Rinnen->Child(0));
        TRinne* r = Gerade(laenge);
        Ablauf(r, 2);
        Auswerten();
        const QString name = QStringLiteral("A1 bei ") + FDFloatToStr(laenge, 2);
        int zeilen = 0;
        for (const QString& zeile : PdfZeilen())
            if (zeile.contains(name)) {
                ++zeilen;
                // Had the column wrapped, the number would stand on one line and its unit on the
                // next, so the line found must contain both.
                EXPECT_TRUE(zeile.contains(name + QStringLiteral(" m"))) << zeile.toStdString();
            }
        // Guards the loop: if the whole name were broken up, no line would match and the check
        // inside would never run.
        EXPECT_GT(zeilen, 0);
    }
}

// The colour of a section without outlet is printed in whole words.
TEST_F(RinnendimBericht, TheColourOfASectionKeepsItsWordsWhole)
{
    projekt->Regenspende5_5 = 300;
    Gerade(10);
    Auswerten();
    int abschnitte = 0;
    for (const QString& zeile : PdfZeilen()) {
        if (zeile.contains(QStringLiteral("ganze Rinne")))
            ++abschnitte;
        // Searches for the word without its last letter, so that a line on which the f was cut off
        // is found and fails.
        if (zeile.contains(QStringLiteral("Ablau"))) {
            EXPECT_TRUE(zeile.contains(QStringLiteral("Ablauf"))) << zeile.toStdString();
        }
    }
    // Makes sure that a section row was printed at all, as the word check passes on a report
    // without one.
    EXPECT_GT(abschnitte, 0);
}

} // namespace
