// Moving dormers, roof windows and chimneys with the mouse: what they need
// on the roof below while they move and after the release, and what a
// deleted dormer leaves of its opening.
#include "ZeichenTestSupport.h"
#include "Wertzellen.h"

#include "building/Dachfenster.h"
#include "building/Gauben.h"
#include "building/Kamin.h"
#include "building/StandardDach.h"
#include "cad/Dachpunkt.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/Modellhilfen.h"
#include "cad/cadtypes.h"
#include "datapool/vubContainer.h"
#include "datapool/vubPosition.h"
#include "datapool/vubTitel.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "project/GaubenProbe.h"
#include "project/Projekt.h"
#include "tools/ui/ScaleFormU.h"

#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <cstring>
#include <optional>
#include <map>
#include <set>
#include <functional>
#include <tuple>

using namespace massentest;

namespace {

// The insertion's defaults of a shed dormer: width 1, eaves 1.5 above the roof.
const std::vector<double> SchleppWerte{1, 0.3, 0.3, 0.3, 22, 0.15, 0, 0, 0, 0, 1.5};

// A shed dormer built as the insertion builds it, its front at (x, y),
// placed on the roof and added to the project.
template <class T = TSchleppGaube>
T* GaubeBei(double x, double y)
{
    auto g = std::make_unique<T>();
    Zellen z(SchleppWerte);
    TStandardDachKalkRec r;
    g->KalkDach(r, z.refs, false);
    EXPECT_EQ(r.Status, 0);
    g->SaveOriginalFlaechen();
    g->BackupOriginalFlaechen();
    g->FreiBeweglich = true;
    g->Verschieben(x, y, 0);
    g->PlatziereGaube(nullptr, true);
    T* roh = g.get();
    AktuellesProjekt->Add(g.release());
    return roh;
}

class GebaeudeSchieben : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        form->Draufsicht1Click();
        haus = Haus();
        haus->SaveOriginalFlaechen();
        for (TFlaeche* f : dachtest::Dachflaechen(*haus))
            if (IsSameWinkel(f->Gamma, 0))
                vorn = f;
        ASSERT_TRUE(vorn);
    }

    template <class T = TSchleppGaube>
    T* Gaube(double x, double y)
    {
        return GaubeBei<T>(x, y);
    }

    // Only the listed objects marked, then pressed, dragged through the
    // plan offsets (metres) and released, as the tool does it.
    void Ziehen(std::initializer_list<TCADBase*> objekte, const RPunkt& start,
                std::initializer_list<std::pair<double, double>> wege, bool loslassen = true)
    {
        AktuellesProjekt->SetSelected(false);
        for (TCADBase* o : objekte)
            o->SetSelected(true);
        form->SpeedButton24Click();
        ASSERT_TRUE(form->SchiebenWerkzeugAktiv());
        const QPoint von = TPunkt(start, true).ToScreen(form->ZeichenRechteck());
        QPoint bei = von;
        form->MouseProcSchiebenDown(mbLeft, ssLeft, von.x(), von.y());
        for (auto [dx, dy] : wege) {
            bei = von + QPoint(int(std::nearbyint(dx * DrawFaktor)), -int(std::nearbyint(dy * DrawFaktor)));
            form->MouseProcSchiebenMove(ssLeft, bei.x(), bei.y());
        }
        if (loslassen)
            form->MouseProcSchiebenUp(mbLeft, ssLeft, bei.x(), bei.y());
    }
    // The plan offset the last drag step gave at the drawing's scale.
    static double Gerundet(double m) { return std::nearbyint(m * DrawFaktor) / DrawFaktor; }

    TDach* haus = nullptr;
    TFlaeche* vorn = nullptr;
};

// The corners of every area, area by area, moved by v.
std::vector<std::vector<RPunkt>> Verschoben(std::vector<std::vector<RPunkt>> ecken, const RPunkt& v)
{
    for (auto& flaeche : ecken)
        for (RPunkt& p : flaeche)
            p = {p.X + v.X, p.Y + v.Y, p.Z + v.Z};
    return ecken;
}

TFlaeche* Vorderflaeche(const TDach& haus)
{
    for (TFlaeche* f : dachtest::Dachflaechen(haus))
        if (IsSameWinkel(f->Gamma, 0))
            return f;
    return nullptr;
}

// The front face of the fixture house rises by 45 degrees: z = 3.5 + y.
double Dachhoehe(double y)
{
    return 3.5 + y;
}

// A dormer whose placing fails once asked to.
class WerfendeGaube : public TSchleppGaube {
public:
    bool werfen = false;
    void PlatziereGaube(TCADBase* partner, bool ausrichten, bool zweitlauf = false) override
    {
        if (werfen)
            throw Exception(QStringLiteral("Gaube passt nicht"));
        TSchleppGaube::PlatziereGaube(partner, ausrichten, zweitlauf);
    }
};

// A manual object that records how it is aligned.
class Ausrichtmerker : public TCADBase {
public:
    std::vector<QPoint> anFlaeche, aufRaster;
    void AnFlaecheAusrichten(const QRect&, Canvas*, QPoint position) override { anFlaeche.push_back(position); }
    void AufRasterAusrichten(qint32 a, qint32 b) override { aufRaster.emplace_back(a, b); }
};

} // namespace

// Moved along its roof face, the dormer stays on it at its height and with
// its back fitted, and the opening in the house follows it. Dragged up the
// slope of the cut house, its front goes back to the house wall.
TEST_F(GebaeudeSchieben, AMovedDormerIsPlacedAgainAndCutIntoTheFaceAtItsNewPlace)
{
    TSchleppGaube* g = Gaube(4, 1);
    AktuellesProjekt->Verschneiden();
    ASSERT_EQ(Vorderflaeche(*haus)->Fehlflaechen->Count(), 1);
    const auto gaubeVorher = dachtest::AlleEcken(*g);
    const auto oeffnungVorher = dachtest::AlleEcken(*Vorderflaeche(*haus)->Fehlflaechen);
    // Bound to its face: the drag binds it to the face it sits on.
    g->FestZugeordnet = true;

    Ziehen({g}, {4.5, 1, 5}, {{0.4, 0.15}, {0.8, 0.3}});
    const double dx = Gerundet(0.8), dy = Gerundet(0.3);
    ASSERT_GT(dy, 0.2);
    // Only along the eaves: the wall holds it at the same height.
    const RPunkt weg{dx, 0, 0};
    EXPECT_NEAR(static_cast<TFlaeche*>(g->Child(0))->Punkt(0)->Y, gaubeVorher[0][0].Y, 1e-6)
        << "the front stays at the house wall";
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*g), Verschoben(gaubeVorher, weg)));
    TFlaeche* vorn = Vorderflaeche(*haus);
    ASSERT_EQ(vorn->Fehlflaechen->Count(), 1) << "one opening, at the new place only";
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*vorn->Fehlflaechen), Verschoben(oeffnungVorher, weg)));
    EXPECT_EQ(g->FesteDachflaeche, nullptr) << "the cut rebuilt the faces: the binding finds its face again";
    EXPECT_TRUE(g->Selected);
    EXPECT_FALSE(form->FSchiebenZeichnen);
    form->PopMouseFunction();
}

// Dragged along the eaves into the hip, the dormer would reach into the hip
// face: the release says why and takes the whole drag back.
TEST_F(GebaeudeSchieben, ADormerDraggedIntoTheHipIsTakenBackWithTheReason)
{
    TSchleppGaube* g = Gaube(4, 1);
    AktuellesProjekt->Verschneiden();
    form->NeuZeichnenClick();
    const auto vorher = dachtest::AlleEcken(*g);
    DialogeAufzeichnen();
    const qint32 schritte = form->GetUndoIndex();
    Ziehen({g}, {4.5, 1, 5}, {{2, 0}, {4, 0}});
    form->PopMouseFunction();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Die Gaube wird nicht verschoben")))
        << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Grat"))) << meldungen[0].toStdString();
    EXPECT_EQ(form->GetUndoIndex(), schritte) << "no undo step";
    TGaube* zurueck = nullptr;
    for (int i = 0; i < AktuellesProjekt->Count(); ++i)
        if (auto* d = dynamic_cast<TGaube*>(AktuellesProjekt->Child(i)))
            zurueck = d;
    ASSERT_TRUE(zurueck);
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*zurueck), vorher)) << "where it stood";
}

// While it is dragged a dormer lies on the roof at every step, its faces
// outlined with their corners marked.
TEST_F(GebaeudeSchieben, WhileDraggedTheDormerFollowsTheRoofAndShowsItsCorners)
{
    TSchleppGaube* g = Gaube(4, 1);
    const auto vorher = dachtest::AlleEcken(*g);
    Ziehen({g}, {4.5, 1, 5}, {{0.4, 0.3}}, false);
    const double dx = Gerundet(0.4), dy = Gerundet(0.3);
    auto* front = dynamic_cast<TFlaeche*>(g->Child(0));
    ASSERT_TRUE(front);
    // The eaves of the dormer stand 1.5 above the roof where they now are.
    auto* bezug = dynamic_cast<TPunkt*>(g->Bezugspunkte->Child(0));
    EXPECT_NEAR(bezug->Z - Dachhoehe(bezug->Y), 1.5, 1e-6);
    EXPECT_NEAR(front->Punkt(0)->X - vorher[0][0].X, dx, 1e-6);
    EXPECT_NEAR(front->Punkt(0)->Y, vorher[0][0].Y, 1e-6) << "the front stays at the house wall";
    EXPECT_GT(dy, 0.2);
    for (TFlaeche* f : FlaechenIn(*g)) {
        EXPECT_FALSE(f->Selected);
        for (int i = 0; i < f->Count(); ++i)
            EXPECT_TRUE(f->Punkt(i)->Selected);
    }
    EXPECT_TRUE(form->FSchiebenZeichnen);
    form->MouseProcSchiebenUp(mbLeft, ssLeft, 0, 0);
    form->PopMouseFunction();
}

// A roof window moved over the face is laid onto it at every step.
TEST_F(GebaeudeSchieben, AMovedRoofWindowLandsOnTheFaceBelow)
{
    auto* fenster = new TDachFenster();
    fenster->CreateFromPunkte(TDachFenster::Rechteckecken(0.78, 1.18));
    fenster->Verschieben(2.5, 1, 8);
    AktuellesProjekt->Add(fenster);
    fenster->PlaceOnDachflaeche();
    const auto vorher = dachtest::AlleEcken(*fenster);
    ASSERT_EQ(vorher.size(), 1u);
    ASSERT_EQ(vorher[0].size(), 4u);
    ASSERT_NEAR(vorher[0][0].Z, Dachhoehe(vorher[0][0].Y), 1e-6);

    Ziehen({fenster}, {2.8, 1.3, 4}, {{1, 0.5}}, false);
    const RPunkt weg{Gerundet(1), Gerundet(0.5), Gerundet(0.5)};
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*fenster), Verschoben(vorher, weg)));
    form->MouseProcSchiebenUp(mbLeft, ssLeft, 0, 0);
    const auto nachher = dachtest::AlleEcken(*fenster);
    EXPECT_TRUE(dachtest::GleicheEcken(nachher, Verschoben(vorher, weg)));
    ASSERT_EQ(nachher.size(), 1u);
    for (const RPunkt& p : nachher[0])
        EXPECT_NEAR(p.Z, Dachhoehe(p.Y), 1e-6);
    form->PopMouseFunction();
}

// A chimney keeps its plan place during the drag; the release sets it onto
// the roof as if it had been placed there.
TEST_F(GebaeudeSchieben, AMovedChimneyIsPlacedOnTheRoofAtTheRelease)
{
    auto kaminBei = [](double x, double y) {
        std::unique_ptr<TKamin> k = BaueKamin(40, 40, 1.5, 0, 40, false);
        k->Verschieben(x - 0.2, y - 0.2, 0);
        k->PlaceOnDach();
        return k;
    };
    TKamin* kamin = kaminBei(2.5, 1).release();
    AktuellesProjekt->Add(kamin);
    AktuellesProjekt->Verschneiden();
    const double dx = Gerundet(0.5), dy = Gerundet(1.5);
    const RPunkt erwartet = kaminBei(2.5 + dx, 1 + dy)->GetKopfmitte();
    const RPunkt vorher = kamin->GetKopfmitte();
    ASSERT_GT(erwartet.Z, vorher.Z + 1) << "the roof is higher there";

    Ziehen({kamin}, {2.5, 1, 6}, {{0.5, 1.5}}, false);
    EXPECT_NEAR(kamin->GetKopfmitte().Z, vorher.Z, 1e-9) << "only moved in plan while dragged";
    form->MouseProcSchiebenUp(mbLeft, ssLeft, 0, 0);
    const RPunkt nachher = kamin->GetKopfmitte();
    EXPECT_NEAR(nachher.X, erwartet.X, 1e-6);
    EXPECT_NEAR(nachher.Y, erwartet.Y, 1e-6);
    EXPECT_NEAR(nachher.Z, erwartet.Z, 1e-6);
    form->PopMouseFunction();
}

// The manual objects turn with their faces at every step and are aligned
// to their laying grids at the release, with the release position.
TEST_F(GebaeudeSchieben, ManualObjectsAreAlignedWhileDraggedAndAtTheRelease)
{
    auto* merker = new Ausrichtmerker();
    AktuellesProjekt->GetNummerierungsliste(4)->Add(merker);
    Ziehen({haus}, {3, 3, 3}, {{1, 0}, {2, 0}}, false);
    ASSERT_EQ(merker->anFlaeche.size(), 2u);
    EXPECT_TRUE(merker->aufRaster.empty());
    const QPoint los = merker->anFlaeche.back();
    form->MouseProcSchiebenUp(mbLeft, ssLeft, los.x(), los.y());
    EXPECT_EQ(merker->aufRaster, std::vector<QPoint>{los});
    form->PopMouseFunction();
}

// The corners of every building's areas, building after building.
std::vector<std::vector<RPunkt>> Projektecken()
{
    std::vector<std::vector<RPunkt>> ecken;
    for (int i = 0; i < AktuellesProjekt->Count(); ++i)
        for (const auto& flaeche : dachtest::AlleEcken(*AktuellesProjekt->Child(i)))
            ecken.push_back(flaeche);
    return ecken;
}

// A placing that fails in a command that moves buildings is told with its
// reason, and the project is as it was before the command: the drag
// (taken back to the press) and the move by typed offsets.
TEST_F(GebaeudeSchieben, AFailingPlacingTellsWhyAndTakesTheMoveBack)
{
    struct Fall {
        const char* name;
        std::function<void(TCADBase*)> befehl;
    };
    const Fall faelle[] = {
        {"drag",
         [this](TCADBase* g) {
             Ziehen({g}, {4.5, 1, 5}, {{0.4, 0}}, false);
             static_cast<WerfendeGaube*>(g)->werfen = true;
             EXPECT_NO_THROW(form->MouseProcSchiebenUp(mbLeft, ssLeft, 0, 0));
             EXPECT_FALSE(form->FSchiebenZeichnen);
             EXPECT_FALSE(form->FLupeSichtbar);
             form->PopMouseFunction();
         }},
        {"typed offsets",
         [this](TCADBase* g) {
             AktuellesProjekt->SetSelected(false);
             g->SetSelected(true);
             static_cast<WerfendeGaube*>(g)->werfen = true;
             eingaben = {QStringLiteral("-1,5"), QStringLiteral("0")};
             EXPECT_NO_THROW(form->Verschieben1Click());
         }},
    };
    for (const Fall& f : faelle) {
        DialogeAufzeichnen();
        auto* g = Gaube<WerfendeGaube>(4, 1);
        AktuellesProjekt->Verschneiden();
        const auto vorher = Projektecken();
        const qint32 schritte = form->GetUndoIndex();
        meldungen.clear();
        f.befehl(g);
        ASSERT_EQ(meldungen.size(), 1) << f.name;
        EXPECT_EQ(meldungen[0], QStringLiteral("\"Gebäude verschieben\" ist fehlgeschlagen:\rGaube passt nicht\r\r"
                                               "Das Projekt ist wieder so, wie es vor dem Befehl war."))
            << f.name << ": " << meldungen[0].toStdString();
        EXPECT_TRUE(dachtest::GleicheEcken(Projektecken(), vorher)) << f.name;
        EXPECT_EQ(form->GetUndoIndex(), schritte) << f.name;
        EXPECT_TRUE(form->FGebaeudeListe.empty()) << f.name;
        // The dormer came back from the snapshot; the next case adds its own.
        AktuellesProjekt->DeleteAndFree(AktuellesProjekt->Count() - 1);
    }
}

namespace {

// Where each corner of the first area of o lies to the house: its distances
// to three corners of the house's first original face, which moves and
// turns with the house and no cut changes.
std::vector<double> LageImHaus(const TDach& haus, const TDach& o)
{
    const std::vector<RPunkt> bezug = dachtest::AlleEcken(*haus.OriginalFlaechen).at(0);
    const std::vector<RPunkt> ecken = dachtest::AlleEcken(o).at(0);
    std::vector<double> abstaende;
    for (const RPunkt& p : ecken)
        for (size_t i = 0; i < 3; ++i)
            abstaende.push_back(CalcAbstand(p, bezug.at(i)));
    return abstaende;
}

// Each corner where it was to the house.
void ErwarteLage(const std::vector<double>& jetzt, const std::vector<double>& vorher, const char* was)
{
    ASSERT_EQ(jetzt.size(), vorher.size()) << was;
    for (size_t i = 0; i < vorher.size(); ++i)
        EXPECT_NEAR(jetzt[i], vorher[i], 1e-6) << was << ": corner " << i / 3 << " kept its place in the house";
}

// The drag tool, grabbed at a plan point and dragged by a plan offset in two steps.
void ZiehenUm(TMassen& form, const RPunkt& start, double dx, double dy)
{
    form.SpeedButton24Click();
    ASSERT_TRUE(form.SchiebenWerkzeugAktiv());
    const QPoint von = TPunkt(start, true).ToScreen(form.ZeichenRechteck());
    const QPoint bis = von + QPoint(int(std::nearbyint(dx * DrawFaktor)), -int(std::nearbyint(dy * DrawFaktor)));
    form.MouseProcSchiebenDown(mbLeft, ssLeft, von.x(), von.y());
    form.MouseProcSchiebenMove(ssLeft, (von.x() + bis.x()) / 2, (von.y() + bis.y()) / 2);
    form.MouseProcSchiebenMove(ssLeft, bis.x(), bis.y());
    form.MouseProcSchiebenUp(mbLeft, ssLeft, bis.x(), bis.y());
    form.PopMouseFunction();
}

// Two sample gables, the second 25 m to the right; in the first a roof
// window in the front face and an opening in the back face, in the second a
// roof window of its own. All are cut into their faces.
class FensterImHaus : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        form->Draufsicht1Click();
        haus = SatteldachImProjekt();
        nachbar = SatteldachImProjekt();
        nachbar->Verschieben(25, 0, 0);
        fenster = Einsetzen<TDachFenster>(*haus, 0, 0.78, 1.18);
        oeffnung = Einsetzen<TDachOeffnung>(*haus, 180, 1.2, 0.9);
        nachbarfenster = Einsetzen<TDachFenster>(*nachbar, 0, 0.78, 1.18);
        AktuellesProjekt->Verschneiden();
        form->NeuZeichnenClick();
        for (TDachFenster* w : {fenster, oeffnung, nachbarfenster}) {
            TFlaeche* f = w->GetDachflaeche();
            ASSERT_TRUE(f);
            ASSERT_EQ(f->Fehlflaechen->Count(), 1);
        }
    }

    // Built as the window and opening pages build them, laid onto the face of
    // the building that looks towards `richtung`, a little left of its middle.
    template <class T>
    T* Einsetzen(TDach& d, double richtung, double breite, double hoehe)
    {
        TFlaeche* flaeche = nullptr;
        for (TFlaeche* f : dachtest::Dachflaechen(d))
            if (IsSameWinkel(f->Gamma, richtung))
                flaeche = f;
        EXPECT_TRUE(flaeche);
        if (!flaeche)
            return nullptr;
        RPunkt min, max;
        InitMinMax(min, max);
        flaeche->GetMinMax(min, max);
        auto* w = new T();
        w->CreateFromPunkte(TDachFenster::Rechteckecken(breite, hoehe));
        w->Verschieben((min.X + max.X) / 2 - 2, (min.Y + max.Y) / 2 - 0.5, 20);
        AktuellesProjekt->Add(w);
        w->PlaceOnDachflaeche();
        EXPECT_EQ(w->GetDachflaeche(), flaeche);
        return w;
    }

    // The objects by their place in the project: a snapshot brings new ones.
    void NeuGreifen()
    {
        haus = dynamic_cast<TDach*>(AktuellesProjekt->Child(0));
        nachbar = dynamic_cast<TDach*>(AktuellesProjekt->Child(1));
        fenster = dynamic_cast<TDachFenster*>(AktuellesProjekt->Child(2));
        oeffnung = dynamic_cast<TDachFenster*>(AktuellesProjekt->Child(3));
        nachbarfenster = dynamic_cast<TDachFenster*>(AktuellesProjekt->Child(4));
        ASSERT_TRUE(haus && nachbar && fenster && oeffnung && nachbarfenster);
    }

    // A corner of the house's first original face, which moves and turns
    // with the house and no cut changes.
    RPunkt Hausecke() const { return dachtest::AlleEcken(*haus->OriginalFlaechen).at(0).at(0); }
    std::vector<double> Lage(TDach& w) const { return LageImHaus(*haus, w); }

    // The window sits in a face of the building, which has one cut-out
    // exactly at the window's place.
    void ImDachEingeschnitten(TDachFenster& w, TDach& d, const char* was)
    {
        TFlaeche* f = w.GetDachflaeche();
        ASSERT_TRUE(f) << was;
        EXPECT_GE(d.IndexOf(f), 0) << was << ": in a face of its own building";
        const std::vector<RPunkt> umriss = dachtest::AlleEcken(w).at(0);
        int dort = 0;
        for (const auto& loch : dachtest::AlleEcken(*f->Fehlflaechen))
            dort += dachtest::GleicherUmlauf(loch, umriss);
        EXPECT_EQ(dort, 1) << was << ": the cut-out at the window's place";
    }

    int Ausschnitte(TDach& d) const
    {
        int n = 0;
        for (TFlaeche* f : FlaechenIn(d))
            n += f->Fehlflaechen->Count();
        return n;
    }

    TDach* haus = nullptr;
    TDach* nachbar = nullptr;
    TDachFenster* fenster = nullptr;
    TDachFenster* oeffnung = nullptr;
    TDachFenster* nachbarfenster = nullptr;
};

} // namespace

// A roof window and an opening cut into a house move and turn with it and
// are cut into its faces at the new place, whichever command moves the
// house; the neighbour's window stays. Undo brings all back where they were.
TEST_F(FensterImHaus, WindowsInAHouseMoveAndTurnWithItAndUndoBringsThemBack)
{
    struct Fall {
        const char* name;
        std::function<void()> befehl;
    };
    const Fall faelle[] = {
        {"typed offsets",
         [this] {
             eingaben = {QStringLiteral("2,5"), QStringLiteral("-4")};
             form->Verschieben1Click();
         }},
        {"drag",
         [this] {
             // Grabbed where the house has no corner, dragged clear of the neighbour.
             ZiehenUm(*form, {4.3, 2.2, 0}, -3, 2);
         }},
        {"turn",
         [this] {
             form->GebaeudelisteFuellen();
             eingaben = {QStringLiteral("30")};
             form->GebaeudeDrehen(RPunkt{-2, -3, 0});
         }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DialogeAufzeichnen();
        AktuellesProjekt->SetSelected(false);
        haus->SetSelected(true);
        const auto fensterVorher = dachtest::AlleEcken(*fenster);
        const auto oeffnungVorher = dachtest::AlleEcken(*oeffnung);
        const auto nachbarVorher = dachtest::AlleEcken(*nachbarfenster);
        const std::vector<double> fensterLage = Lage(*fenster), oeffnungLage = Lage(*oeffnung);
        const RPunkt hausVorher = Hausecke();
        const qint32 schritte = form->GetUndoIndex();

        fall.befehl();
        ASSERT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
        ASSERT_EQ(form->GetUndoIndex(), schritte + 1);
        ASSERT_GT(CalcAbstand(hausVorher, Hausecke()), 1) << "the house moved";
        for (auto [w, lage, was] : {std::tuple{fenster, fensterLage, "window"}, std::tuple{oeffnung, oeffnungLage, "opening"}}) {
            ErwarteLage(Lage(*w), lage, was);
            ImDachEingeschnitten(*w, *haus, was);
        }
        EXPECT_EQ(Ausschnitte(*haus), 2) << "no cut-out stays at the old places";
        EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*nachbarfenster), nachbarVorher))
            << "the neighbour's window stays";
        ImDachEingeschnitten(*nachbarfenster, *nachbar, "the neighbour's window");

        form->RestoreUndo();
        NeuGreifen();
        EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*fenster), fensterVorher));
        EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*oeffnung), oeffnungVorher));
        ImDachEingeschnitten(*fenster, *haus, "the window after undo");
        ImDachEingeschnitten(*oeffnung, *haus, "the opening after undo");
        EXPECT_EQ(Ausschnitte(*haus), 2);
    }
}

// A drag whose release fails goes back to the press, the windows it took
// along with it. What fails is the placing of a dormer dragged with the
// house from the neighbour's roof, which the house does not carry.
TEST_F(FensterImHaus, AFailedDragPutsTheWindowsBackIntoTheirFaces)
{
    auto* gaube = GaubeBei<WerfendeGaube>(25 + 8, 1);
    AktuellesProjekt->Verschneiden();
    ImDachEingeschnitten(*fenster, *haus, "window");
    DialogeAufzeichnen();
    const auto fensterVorher = dachtest::AlleEcken(*fenster);
    const auto oeffnungVorher = dachtest::AlleEcken(*oeffnung);
    AktuellesProjekt->SetSelected(false);
    haus->SetSelected(true);
    gaube->SetSelected(true);
    form->SpeedButton24Click();
    const QPoint von = TPunkt(RPunkt{4.3, 2.2, 0}, true).ToScreen(form->ZeichenRechteck());
    const QPoint bis = von + QPoint(int(std::nearbyint(-3 * DrawFaktor)), 0);
    form->MouseProcSchiebenDown(mbLeft, ssLeft, von.x(), von.y());
    form->MouseProcSchiebenMove(ssLeft, bis.x(), bis.y());
    ASSERT_FALSE(dachtest::GleicheEcken(dachtest::AlleEcken(*fenster), fensterVorher)) << "dragged along";
    gaube->werfen = true;
    form->MouseProcSchiebenUp(mbLeft, ssLeft, bis.x(), bis.y());
    form->PopMouseFunction();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].endsWith(QStringLiteral("Das Projekt ist wieder so, wie es vor dem Befehl war.")));
    NeuGreifen();
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*fenster), fensterVorher));
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*oeffnung), oeffnungVorher));
    ImDachEingeschnitten(*fenster, *haus, "window");
    ImDachEingeschnitten(*oeffnung, *haus, "opening");
}

namespace {

// The roofer's walk: a gable 12 x 9 m, 40 degrees, verges 0,4, eaves 0,5;
// a gable dormer of the page's defaults placed by a click on the front
// face, held at its distance from the wall as the page gives it; a roof
// window 0,6 x 0,7 in the front face at 8 / 2 and one on the dormer; a
// chimney 0,8 x 0,8 with a taper of 4 cm per metre in the back face at 3 / 6,5.
class GaubeImHaus : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        form->Draufsicht1Click();
        auto satteldach = std::make_unique<TSattelDach>();
        TWerteArrayKopie hauswerte = MakeWerteArrayCopy({12, 9, 0.4, 0.4, 0.5, 0.5, 3, 3, 40, 40});
        TStandardDachKalkRec ergebnis;
        satteldach->KalkDach(ergebnis, hauswerte.Werte);
        ASSERT_EQ(ergebnis.Status, 0);
        satteldach->SaveOriginalFlaechen();
        haus = satteldach.release();
        AktuellesProjekt->Add(haus);
        AktuellesProjekt->Verschneiden();
        TFlaeche* vorn = nullptr;
        for (TFlaeche* f : dachtest::Dachflaechen(*haus))
            if (IsSameWinkel(f->Gamma, 0) && f->Alpha < 89)
                vorn = f;
        ASSERT_TRUE(vorn);

        TSattelGaube vorlage;
        Zellen z({1, 0.3, 0.3, 0.3, 45, 0.15, 0, 0, 0, 1.5, 0});
        TStandardDachKalkRec r;
        vorlage.KalkDach(r, z.refs, false);
        ASSERT_EQ(r.Status, 0);
        std::unique_ptr<TProjekt> klon(static_cast<TProjekt*>(AktuellesProjekt->Clone()));
        TFlaeche* klonVorn = static_cast<TFlaeche*>(klon->Child(0)->Child(haus->IndexOf(vorn)));
        const double y = 2.5;
        TGaubenKlick klick = GaubeAufFlaecheKlicken(vorlage, std::move(klon), klonVorn,
                                                    {6, y, 3 + y * std::tan(40 * M_PI / 180)});
        ASSERT_TRUE(klick.Gesetzt);
        gaube = static_cast<TGaube*>(klick.Gaube->Clone());
        // Not free on the wall, as the page gives it.
        gaube->FreiBeweglich = false;
        AktuellesProjekt->Add(gaube);
        fenster = Fenster(8, 2, 0.6, 0.7);
        AktuellesProjekt->Verschneiden();
        gaubenfenster = Fenster(6.1, Gaubenflaeche().y, 0.3, 0.4);
        AktuellesProjekt->Verschneiden();
        std::unique_ptr<TKamin> k = BaueKamin(80, 80, 1.5, 4, 40, false);
        k->Verschieben(3 - 0.4, 6.5 - 0.4, 0);
        k->PlaceOnDach();
        kamin = k.release();
        AktuellesProjekt->Add(kamin);
        AktuellesProjekt->Verschneiden();
        form->NeuZeichnenClick();
        ASSERT_EQ(Haelt(*fenster), haus);
        ASSERT_EQ(Haelt(*gaubenfenster), gaube);
        ASSERT_TRUE(KaminEingeschnitten());
        ASSERT_EQ(Zeile(QStringLiteral("Dachflächen")), "Dachflächen | (169,417 qm)");
        // The dormer's 2,797, the windows' 0,420 and 0,120, the chimney's 1,108.
        ASSERT_EQ(Zeile(QStringLiteral("Fehlflächen")), "Fehlflächen | (4,445 qm)");
    }

    // The face of the house under the chimney's head has a cut-out there.
    bool KaminEingeschnitten() const
    {
        RPunkt fuss;
        TFlaeche* f = kamin->FlaecheUnterKopf(*haus, &fuss);
        if (!f)
            return false;
        int dort = 0;
        for (int i = 0; i < f->Fehlflaechen->Count(); ++i)
            if (auto* loch = dynamic_cast<TFlaeche*>(f->Fehlflaechen->Child(i)); loch && loch->PunktInFlaeche(fuss, false))
                ++dort;
        return dort == 1;
    }

    // A window w x h laid onto the roof at the plan point.
    TDachFenster* Fenster(double x, double y, double w, double h)
    {
        auto* f = new TDachFenster();
        f->CreateFromPunkte(TDachFenster::Rechteckecken(w, h));
        f->Verschieben(x - w / 2, y - h / 2, 20);
        AktuellesProjekt->Add(f);
        f->PlaceOnDachflaeche();
        return f;
    }
    // The plan middle of the dormer's first roof face.
    struct Planpunkt {
        double x, y;
    };
    Planpunkt Gaubenflaeche() const
    {
        for (TFlaeche* f : dachtest::Dachflaechen(*gaube)) {
            RPunkt min, max;
            InitMinMax(min, max);
            f->GetMinMax(min, max);
            return {(min.X + max.X) / 2, (min.Y + max.Y) / 2};
        }
        return {};
    }
    // The building whose face has the window's cut-out at its place.
    TDach* Haelt(TDachFenster& w) const
    {
        const std::vector<RPunkt> umriss = dachtest::AlleEcken(w).at(0);
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (auto* d = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)); d && d != &w)
                for (TFlaeche* f : FlaechenIn(*d))
                    for (const auto& loch : dachtest::AlleEcken(*f->Fehlflaechen))
                        if (dachtest::GleicherUmlauf(loch, umriss))
                            return d;
        return nullptr;
    }
    // The objects by their place in the project: a snapshot brings new ones.
    void NeuGreifen()
    {
        haus = dynamic_cast<TDach*>(AktuellesProjekt->Child(0));
        gaube = dynamic_cast<TGaube*>(AktuellesProjekt->Child(1));
        fenster = dynamic_cast<TDachFenster*>(AktuellesProjekt->Child(2));
        gaubenfenster = dynamic_cast<TDachFenster*>(AktuellesProjekt->Child(3));
        kamin = dynamic_cast<TKamin*>(AktuellesProjekt->Child(4));
        ASSERT_TRUE(haus && gaube && fenster && gaubenfenster && kamin);
    }
    std::vector<double> Lage(TDach& o) const { return LageImHaus(*haus, o); }
    // The take-off tree's group line, and the take-off part of the tree.
    std::string Zeile(const QString& gruppe) const
    {
        form->SetupInspektor();
        for (const QString& z : BaumText(*form).split(QLatin1Char('\n')))
            if (z.trimmed().startsWith(gruppe + QStringLiteral(" | ")))
                return z.trimmed().toStdString();
        return {};
    }
    std::string Aufmass() const
    {
        form->SetupInspektor();
        const QString baum = BaumText(*form);
        return baum.mid(baum.indexOf(QStringLiteral("Aufmaßdaten"))).toStdString();
    }
    void Markieren(std::initializer_list<TCADBase*> objekte)
    {
        AktuellesProjekt->SetSelected(false);
        for (TCADBase* o : objekte)
            o->SetSelected(true);
    }
    void Ziehen(const RPunkt& start, double dx, double dy) { ZiehenUm(*form, start, dx, dy); }
    // The commands on the marked objects, as the roofer gives them.
    void Verschieben(const QString& dx, const QString& dy)
    {
        eingaben = {dx, dy};
        form->Verschieben1Click();
    }
    void VonStartZuZiel(const RPunkt& start, const RPunkt& ziel)
    {
        form->SpeedButton107Click();
        form->SetMouseFunctionPunkt(start);
        form->SetMouseFunctionPunkt(ziel);
    }
    void Drehen(const QString& winkel, const RPunkt& um)
    {
        form->GebaeudelisteFuellen();
        eingaben = {winkel};
        form->GebaeudeDrehen(um);
    }
    // By 10 degrees about the front eaves, clear of the dormer.
    void UmDieTraufeDrehen()
    {
        form->SpeedButton54Click();
        eingaben = {QStringLiteral("10")};
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, TPunkt({2, -0.5, 0}, true).ToScreen(form->ZeichenRechteck()));
        form->PopMouseFunction();
    }
    // By 1,2 across and 1,1 up the plan, about a corner of the house.
    void Skalieren()
    {
        ScaleFormExecHook = [](TScaleForm& f) {
            f.edX->setText(QStringLiteral("1,2"));
            f.edY->setText(QStringLiteral("1,1"));
            f.edZ->setText(QStringLiteral("1"));
            return int(QDialog::Accepted);
        };
        form->SpeedButton55Click();
        const QPoint p = static_cast<TFlaeche*>(haus->Child(0))->Punkt(0)->ToScreen(form->ZeichenRechteck());
        QTest::mouseClick(form->Image1, Qt::LeftButton, {}, p);
        ScaleFormExecHook = nullptr;
    }

    TDach* haus = nullptr;
    TGaube* gaube = nullptr;
    TDachFenster* fenster = nullptr;
    TDachFenster* gaubenfenster = nullptr;
    TKamin* kamin = nullptr;
};

} // namespace

// Whichever command moves or turns the house, its dormer, both windows and
// the chimney go with it and keep their places on their faces; the take-off
// is the one before, moved. Undo brings every step back.
TEST_F(GaubeImHaus, TheDormerAndItsWindowsGoWithTheirHouseAndUndoBringsThemBack)
{
    struct Fall {
        const char* name;
        bool mitGaube; // the dormer marked as well
        std::function<void()> befehl;
    };
    const Fall faelle[] = {
        {"typed offsets", false, [this] { Verschieben(QStringLiteral("3"), QStringLiteral("4")); }},
        {"typed offsets, house and dormer marked", true, [this] { Verschieben(QStringLiteral("3"), QStringLiteral("4")); }},
        {"drag", false, [this] { Ziehen({2.3, 6.2, 0}, 2, 0); }},
        {"drag, house and dormer marked", true, [this] { Ziehen({2.3, 6.2, 0}, -3, -2); }},
        {"start to target", false, [this] { VonStartZuZiel({0, 0, 0}, {-5, 7, 2}); }},
        {"turn", false, [this] { Drehen(QStringLiteral("30"), {-2, -3, 0}); }},
    };
    const std::string aufmass = Aufmass();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DialogeAufzeichnen();
        if (fall.mitGaube)
            Markieren({haus, gaube});
        else
            Markieren({haus});
        const auto gaubeVorher = dachtest::AlleEcken(*gaube);
        const auto fensterVorher = dachtest::AlleEcken(*gaubenfenster);
        const std::vector<double> lage = Lage(*gaube), fensterLage = Lage(*fenster), obenLage = Lage(*gaubenfenster),
                                  kaminLage = Lage(*kamin);
        const qint32 schritte = form->GetUndoIndex();

        fall.befehl();
        ASSERT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
        ASSERT_EQ(form->GetUndoIndex(), schritte + 1);
        for (auto [o, vorher, was] : {std::tuple{static_cast<TDach*>(gaube), lage, "dormer"},
                                      std::tuple{static_cast<TDach*>(fenster), fensterLage, "window"},
                                      std::tuple{static_cast<TDach*>(gaubenfenster), obenLage, "dormer's window"},
                                      std::tuple{static_cast<TDach*>(kamin), kaminLage, "chimney"}})
            ErwarteLage(Lage(*o), vorher, was);
        EXPECT_EQ(Haelt(*fenster), haus);
        EXPECT_EQ(Haelt(*gaubenfenster), gaube);
        EXPECT_TRUE(KaminEingeschnitten());
        EXPECT_EQ(Aufmass(), aufmass) << "the take-off of the moved house";

        form->RestoreUndo();
        ASSERT_NO_FATAL_FAILURE(NeuGreifen());
        EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*gaube), gaubeVorher));
        EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*gaubenfenster), fensterVorher));
        EXPECT_EQ(Haelt(*gaubenfenster), gaube);
        EXPECT_EQ(Aufmass(), aufmass) << "the take-off after undo";
    }
}

// A dormer moved alone goes the way it was moved along its face, its
// window with it, and stays there when it is placed again: 2 m towards the
// left verge, clear of the house's window.
TEST_F(GaubeImHaus, ADormerMovedAloneGoesTheWayItWasMovedWithItsWindow)
{
    struct Fall {
        const char* name;
        std::function<void()> befehl;
    };
    const Fall faelle[] = {
        {"typed offsets",
         [this] {
             eingaben = {QStringLiteral("-2"), QStringLiteral("0")};
             form->Verschieben1Click();
         }},
        {"drag", [this] { Ziehen({Gaubenflaeche().x, Gaubenflaeche().y, 0}, -2, 0); }},
    };
    const std::string aufmass = Aufmass();
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DialogeAufzeichnen();
        Markieren({gaube});
        const auto gaubeVorher = dachtest::AlleEcken(*gaube);
        const auto fensterVorher = dachtest::AlleEcken(*gaubenfenster);
        const double dx = std::string(fall.name) == "drag" ? -std::nearbyint(2 * DrawFaktor) / DrawFaktor : -2.0;
        fall.befehl();
        ASSERT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
        const RPunkt weg{dx, 0, 0};
        EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*gaube), Verschoben(gaubeVorher, weg)));
        EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*gaubenfenster), Verschoben(fensterVorher, weg)));
        EXPECT_EQ(Haelt(*gaubenfenster), gaube);
        EXPECT_EQ(Aufmass(), aufmass);
        // Placed again where it stands, as opening the file places it.
        const auto dort = dachtest::AlleEcken(*gaube->OriginalFlaechen);
        gaube->PlatziereGaube(nullptr, true);
        EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*gaube->OriginalFlaechen), dort));
        form->RestoreUndo();
        ASSERT_NO_FATAL_FAILURE(NeuGreifen());
    }
}

// Turned about its eaves or scaled, the house keeps its dormer, windows and
// chimney on their faces, cut out; the windows and the dormer keep their size.
TEST_F(GaubeImHaus, TurnedAboutItsEavesOrScaledTheHouseKeepsDormerAndWindowsCutIntoItsFaces)
{
    struct Fall {
        const char* name;
        bool starr;
        std::function<void()> befehl;
    };
    const Fall faelle[] = {
        {"turn about the eaves", true, [this] { UmDieTraufeDrehen(); }},
        {"scale", false, [this] { Skalieren(); }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DialogeAufzeichnen();
        form->NeuZeichnenClick();
        form->Image1Paint();
        Markieren({haus});
        const std::vector<double> lage = Lage(*gaube), obenLage = Lage(*gaubenfenster), kaminLage = Lage(*kamin);
        const auto fensterForm = dachtest::AlleEcken(*fenster).at(0);
        const std::string fehl = Zeile(QStringLiteral("Fehlflächen"));
        const qint32 schritte = form->GetUndoIndex();
        fall.befehl();
        ASSERT_EQ(form->GetUndoIndex(), schritte + 1);
        EXPECT_EQ(Haelt(*fenster), haus) << "the window cut into the house's face";
        EXPECT_EQ(Haelt(*gaubenfenster), gaube) << "the dormer's window cut into its face";
        EXPECT_TRUE(KaminEingeschnitten()) << "the chimney on the house's face, cut into it";
        if (fall.starr) {
            ErwarteLage(Lage(*kamin), kaminLage, "chimney");
            EXPECT_EQ(Zeile(QStringLiteral("Fehlflächen")), fehl);
            const std::vector<double> jetzt = Lage(*gaube), oben = Lage(*gaubenfenster);
            for (size_t i = 0; i < lage.size(); ++i)
                EXPECT_NEAR(jetzt[i], lage[i], 1e-4) << "dormer corner " << i / 3;
            for (size_t i = 0; i < obenLage.size(); ++i)
                EXPECT_NEAR(oben[i], obenLage[i], 1e-4) << "dormer window corner " << i / 3;
        }
        // Its size stays: the outline's sides are as long as before.
        const auto form1 = dachtest::AlleEcken(*fenster).at(0);
        for (size_t i = 0; i < form1.size(); ++i)
            EXPECT_NEAR(CalcAbstand(form1[i], form1[(i + 1) % form1.size()]),
                        CalcAbstand(fensterForm[i], fensterForm[(i + 1) % fensterForm.size()]), 1e-4);
        form->RestoreUndo();
        ASSERT_NO_FATAL_FAILURE(NeuGreifen());
        EXPECT_EQ(Zeile(QStringLiteral("Fehlflächen")), fehl);
    }
}

namespace {

// One LV position on every edge, roof point and face of the project, each
// of its own Leistung, in one title; what each was taken off, by its kind,
// type and middle.
struct Verknuepfung {
    TCADLinkArt art;
    int typ;
    RPunkt mitte;
};

// The mean of the corners, which turns with the face.
RPunkt Schwerpunkt(const TFlaeche& f)
{
    RPunkt s{0, 0, 0};
    const std::vector<RPunkt> ecken = dachtest::Ecken(f);
    for (const RPunkt& e : ecken)
        s = {s.X + e.X / ecken.size(), s.Y + e.Y / ecken.size(), s.Z + e.Z / ecken.size()};
    return s;
}

std::optional<Verknuepfung> Verknuepft(TVubPosition& p)
{
    TCADBase* o = p.GetCADObjekt();
    if (auto* k = dynamic_cast<TKante*>(o))
        return Verknuepfung{claKante, int(k->GetKantentyp()), k->GetMitte()};
    if (auto* d = dynamic_cast<TDachpunkt*>(o))
        return Verknuepfung{claPunkt, int(d->Dachpunkttyp), d->GetPosition()};
    if (auto* f = dynamic_cast<TFlaeche*>(o))
        return Verknuepfung{claFlaeche, int(f->Typ), Schwerpunkt(*f)};
    return std::nullopt;
}

// Every edge, roof point and face of the project.
std::vector<Verknuepfung> AlleObjekte(TProjekt& projekt)
{
    std::vector<Verknuepfung> alle;
    projekt.TypKanten->FuerJedeKante(
        [&](TKante& k) { alle.push_back({claKante, int(k.GetKantentyp()), k.GetMitte()}); });
    for (const auto& info : projekt.TypPunkte->Infos)
        for (int i = 0; i < info->Count(); ++i)
            if (auto* d = dynamic_cast<TDachpunkt*>(info->Child(i)))
                alle.push_back({claPunkt, int(d->Dachpunkttyp), d->GetPosition()});
    for (int i = 0; i < projekt.Count(); ++i)
        for (TFlaeche* f : FlaechenIn(*projekt.Child(i)))
            alle.push_back({claFlaeche, int(f->Typ), Schwerpunkt(*f)});
    return alle;
}

void PositionenAnAllem(TProjekt& projekt)
{
    auto* titel = new TVubTitel;
    titel->SetName(QStringLiteral("Dachdeckungsarbeiten"));
    const auto position = [&](TCADBase* o) {
        auto* p = new TVubPosition;
        p->Name = o->ClassName();
        p->LeistungGUID = QUuid::createUuid();
        p->SetCADObjekt(o);
        titel->Add(p);
    };
    projekt.TypKanten->FuerJedeKante([&](TKante& k) { position(&k); });
    for (const auto& info : projekt.TypPunkte->Infos)
        for (int i = 0; i < info->Count(); ++i)
            position(info->Child(i));
    for (int i = 0; i < projekt.Count(); ++i)
        for (TFlaeche* f : FlaechenIn(*projekt.Child(i)))
            position(f);
    projekt.Positionsgruppen->Add(titel);
}

// How many edges, roof points and faces of each type the project has.
std::map<std::pair<int, int>, int> Arten(TProjekt& projekt)
{
    std::map<std::pair<int, int>, int> arten;
    projekt.TypKanten->FuerJedeKante([&](TKante& k) { ++arten[{claKante, int(k.GetKantentyp())}]; });
    for (const auto& info : projekt.TypPunkte->Infos)
        for (int i = 0; i < info->Count(); ++i)
            ++arten[{claPunkt, int(static_cast<TDachpunkt*>(info->Child(i))->Dachpunkttyp)}];
    for (int i = 0; i < projekt.Count(); ++i)
        for (TFlaeche* f : FlaechenIn(*projekt.Child(i)))
            ++arten[{claFlaeche, int(f->Typ)}];
    return arten;
}

std::vector<TVubPosition*> Positionen(const TProjekt& projekt)
{
    std::vector<TVubPosition*> alle;
    const TQivPersistent* titel = projekt.Positionsgruppen->Items(0);
    for (int i = 0; i < titel->Count(); ++i)
        alle.push_back(static_cast<TVubPosition*>(titel->Items(i)));
    return alle;
}

} // namespace

// What the roofer typed into the LV belongs to the objects it was taken off.
// Whichever command moves, turns or scales the house, every position finds
// its edge, point or face again, each its own: of its type and, the house
// being moved or turned as a whole, where its object went (the positions'
// objects lie as far from each other as before). Undo brings the links back.
TEST_F(GaubeImHaus, EveryPositionFollowsItsObjectWhereverTheHouseGoes)
{
    struct Fall {
        const char* name;
        bool starr;
        std::function<void()> befehl;
    };
    // 1 m, the dormer's width: its left edge lands where its right one was.
    const Fall faelle[] = {
        {"typed offsets", true, [this] { Verschieben(QStringLiteral("1"), QStringLiteral("0")); }},
        {"drag", true, [this] { Ziehen({2.3, 6.2, 0}, 2, 0); }},
        {"start to target", true, [this] { VonStartZuZiel({0, 0, 0}, {-5, 7, 2}); }},
        {"turn", true, [this] { Drehen(QStringLiteral("30"), {-2, -3, 0}); }},
        {"turn about the eaves", false, [this] { UmDieTraufeDrehen(); }},
        {"scale", false, [this] { Skalieren(); }},
    };
    PositionenAnAllem(*AktuellesProjekt);
    std::vector<TVubPosition*> positionen = Positionen(*AktuellesProjekt);
    ASSERT_GT(positionen.size(), 100u);
    std::vector<Verknuepfung> vorher;
    std::vector<TCADLink> links;
    for (TVubPosition* p : positionen) {
        const auto v = Verknuepft(*p);
        ASSERT_TRUE(v) << p->Name.toStdString();
        vorher.push_back(*v);
        links.push_back(p->CADLink);
    }
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        DialogeAufzeichnen();
        // The drawing's LV check keeps the LV.
        antwort = mrNo;
        form->NeuZeichnenClick();
        form->Image1Paint();
        Markieren({haus});
        const std::map<std::pair<int, int>, int> arten = Arten(*AktuellesProjekt);
        const qint32 schritte = form->GetUndoIndex();
        fall.befehl();
        ASSERT_EQ(form->GetUndoIndex(), schritte + 1);
        // Turned about its eaves, the house's faces change their pitch and
        // what lies on them their types: an object of a type that is no
        // more has nothing to be found as, and which end of the ridge is its
        // start follows the ridge.
        const std::map<std::pair<int, int>, int> danach = Arten(*AktuellesProjekt);
        std::vector<std::pair<Verknuepfung, Verknuepfung>> gefunden;
        std::set<const TCADBase*> objekte;
        for (size_t i = 0; i < positionen.size(); ++i) {
            const std::pair<int, int> art{vorher[i].art, vorher[i].typ};
            if (danach.count(art) == 0 || danach.at(art) != arten.at(art))
                continue;
            const auto v = Verknuepft(*positionen[i]);
            ASSERT_TRUE(v) << "position " << i << " of a " << positionen[i]->Name.toStdString() << " of type "
                           << vorher[i].typ;
            EXPECT_EQ(v->art, vorher[i].art) << i;
            EXPECT_EQ(v->typ, vorher[i].typ) << i;
            EXPECT_TRUE(objekte.insert(positionen[i]->GetCADObjekt()).second) << "one object for two positions: " << i;
            gefunden.emplace_back(vorher[i], *v);
        }
        EXPECT_GT(gefunden.size(), positionen.size() / 2);
        for (size_t i = 0; fall.starr && i < gefunden.size(); ++i)
            for (size_t j = i + 1; j < gefunden.size(); ++j)
                ASSERT_NEAR(CalcAbstand(gefunden[i].second.mitte, gefunden[j].second.mitte),
                            CalcAbstand(gefunden[i].first.mitte, gefunden[j].first.mitte), 1e-3)
                    << i << " and " << j;
        form->RestoreUndo();
        ASSERT_NO_FATAL_FAILURE(NeuGreifen());
        positionen = Positionen(*AktuellesProjekt);
        ASSERT_EQ(positionen.size(), links.size());
        for (size_t i = 0; i < positionen.size(); ++i)
            EXPECT_EQ(std::memcmp(&positionen[i]->CADLink, &links[i], sizeof(TCADLink)), 0) << "undone " << i;
    }
}

// The roofer's walk: the house turned by 30 degrees and moved, then its
// window deleted, then the dormer's and the dormer. Only a position whose
// object went with the deleted one loses it (an object like it is no more
// where it was); every other keeps its own, where it is.
TEST_F(GaubeImHaus, OnlyWhatWentWithADeletedObjectLosesIt)
{
    PositionenAnAllem(*AktuellesProjekt);
    DialogeAufzeichnen();
    antwort = mrNo;
    Markieren({haus});
    Drehen(QStringLiteral("30"), {0, 0, 0});
    Verschieben(QStringLiteral("4"), QStringLiteral("-2"));
    ASSERT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    for (TDach* weg : {static_cast<TDach*>(fenster), static_cast<TDach*>(gaubenfenster), static_cast<TDach*>(gaube)}) {
        SCOPED_TRACE(weg->ClassName().toStdString());
        const std::vector<TVubPosition*> positionen = Positionen(*AktuellesProjekt);
        std::vector<std::optional<Verknuepfung>> vorher;
        for (TVubPosition* p : positionen)
            vorher.push_back(Verknuepft(*p));
        AktuellesProjekt->SetSelected(false);
        weg->SetSelected(true);
        form->SetupInspektor();
        form->SpeedButton1Click(nullptr);
        ASSERT_EQ(AktuellesProjekt->IndexOf(weg), -1);
        const std::vector<Verknuepfung> da = AlleObjekte(*AktuellesProjekt);
        int verloren = 0;
        for (size_t i = 0; i < positionen.size(); ++i) {
            if (!vorher[i])
                continue;
            const bool geblieben = std::any_of(da.begin(), da.end(), [&](const Verknuepfung& o) {
                return o.art == vorher[i]->art && o.typ == vorher[i]->typ && CalcAbstand(o.mitte, vorher[i]->mitte) < 1e-4;
            });
            const auto v = Verknuepft(*positionen[i]);
            if (!geblieben) {
                ++verloren;
                EXPECT_FALSE(v) << "gone with it: " << i << " of type " << vorher[i]->typ;
                continue;
            }
            ASSERT_TRUE(v) << i;
            EXPECT_EQ(v->typ, vorher[i]->typ) << i;
            EXPECT_LT(CalcAbstand(v->mitte, vorher[i]->mitte), 1e-4) << i;
        }
        EXPECT_GT(verloren, 4);
    }
}

// A dormer deleted from the house leaves the roof as it was before the
// dormer came, without its opening; undo puts it back in.
TEST_F(GebaeudeSchieben, ADeletedDormerLeavesTheRoofWhole)
{
    AktuellesProjekt->Verschneiden();
    const auto ohne = dachtest::AlleEcken(*haus);
    auto* g = Gaube(4, 1);
    AktuellesProjekt->Verschneiden();
    ASSERT_EQ(Vorderflaeche(*haus)->Fehlflaechen->Count(), 1);
    const auto oeffnung = dachtest::AlleEcken(*Vorderflaeche(*haus)->Fehlflaechen);
    AktuellesProjekt->SetSelected(false);
    g->SetSelected(true);
    form->SetupInspektor();
    form->SpeedButton1Click(nullptr);
    ASSERT_EQ(AktuellesProjekt->IndexOf(g), -1);
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*haus), ohne));
    EXPECT_EQ(Vorderflaeche(*haus)->Fehlflaechen->Count(), 0);
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 0);
    form->RestoreUndo();
    haus = dynamic_cast<TDach*>(AktuellesProjekt->Child(0));
    ASSERT_TRUE(haus);
    ASSERT_EQ(Vorderflaeche(*haus)->Fehlflaechen->Count(), 1);
    EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*Vorderflaeche(*haus)->Fehlflaechen), oeffnung));
}

namespace {

// The plan middle of an object's box.
RPunkt Planmitte(TCADBase& o)
{
    RPunkt min, max;
    InitMinMax(min, max);
    o.GetMinMax(min, max);
    return {(min.X + max.X) / 2, (min.Y + max.Y) / 2, 0};
}

} // namespace

// Scaled 1,2 x 1,1 about its corner, the house puts its chimney and its
// front window at the scaled place of their middle, along x and along y.
TEST_F(GaubeImHaus, ScaledTheHousePutsChimneyAndWindowAtTheScaledPlaceOfTheirMiddle)
{
    ScaleFormExecHook = [](TScaleForm& f) {
        f.edX->setText(QStringLiteral("1,2"));
        f.edY->setText(QStringLiteral("1,1"));
        f.edZ->setText(QStringLiteral("1"));
        return int(QDialog::Accepted);
    };
    DialogeAufzeichnen();
    form->NeuZeichnenClick();
    form->Image1Paint();
    Markieren({haus});
    TPunkt* ecke = static_cast<TFlaeche*>(haus->Child(0))->Punkt(0);
    const RPunkt z = ecke->GetPosition();
    const RPunkt kaminVorher = Planmitte(*kamin), fensterVorher = Planmitte(*fenster);
    form->SpeedButton55Click();
    QTest::mouseClick(form->Image1, Qt::LeftButton, {}, ecke->ToScreen(form->ZeichenRechteck()));
    ScaleFormExecHook = nullptr;
    ASSERT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    // Laid onto the scaled face, the tapered chimney's box shifts by a millimetre or two.
    for (auto [o, vorher, was] : {std::tuple{static_cast<TCADBase*>(kamin), kaminVorher, "chimney"},
                                  std::tuple{static_cast<TCADBase*>(fenster), fensterVorher, "window"}}) {
        const RPunkt jetzt = Planmitte(*o);
        EXPECT_NEAR(jetzt.X, z.X + (vorher.X - z.X) * 1.2, 5e-3) << was;
        EXPECT_NEAR(jetzt.Y, z.Y + (vorher.Y - z.Y) * 1.1, 5e-3) << was;
    }
    EXPECT_EQ(Haelt(*fenster), haus);
    EXPECT_TRUE(KaminEingeschnitten());
}

// The dormer alone moved from the front face onto the back face, start to
// target: it turns to the back eaves, and its window turns with it, lies on
// the dormer again and is cut into its face.
TEST_F(GaubeImHaus, ADormerMovedOntoTheOtherFaceTurnsItsWindowWithIt)
{
    DialogeAufzeichnen();
    Markieren({gaube});
    const RPunkt gaubeVorher = Planmitte(*gaube), fensterVorher = Planmitte(*gaubenfenster);
    const auto form0 = dachtest::AlleEcken(*gaubenfenster).at(0);
    form->SpeedButton107Click();
    form->SetMouseFunctionPunkt({gaubeVorher.X, gaubeVorher.Y, 0});
    form->SetMouseFunctionPunkt({7.5, 6.5, 0});
    // The back face, clear of the chimney.
    const QPoint hinten = TPunkt(10, 8, 0, true).ToScreen(form->ZeichenRechteck());
    form->MouseProcVerschiebenStartZielDown(mbLeft, 0, hinten.x(), hinten.y());
    ASSERT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
    ASSERT_EQ(form->GetUndoName(), QStringLiteral("Gebäude von Startpunkt nach Zielpunkt verschieben"));
    const RPunkt gaubeJetzt = Planmitte(*gaube), fensterJetzt = Planmitte(*gaubenfenster);
    ASSERT_GT(gaubeJetzt.Y, 5) << "on the back face";
    // Turned half round with the dormer: on the other side of its middle,
    // its sides running the other way.
    EXPECT_NEAR(fensterJetzt.X - gaubeJetzt.X, -(fensterVorher.X - gaubeVorher.X), 0.02);
    const auto form1 = dachtest::AlleEcken(*gaubenfenster).at(0);
    ASSERT_EQ(form1.size(), form0.size());
    const auto seite = [](const std::vector<RPunkt>& e) {
        const double l = std::hypot(e[1].X - e[0].X, e[1].Y - e[0].Y);
        return std::pair{(e[1].X - e[0].X) / l, (e[1].Y - e[0].Y) / l};
    };
    EXPECT_LT(seite(form0).first * seite(form1).first + seite(form0).second * seite(form1).second, -0.99);
    EXPECT_EQ(Haelt(*gaubenfenster), gaube) << "laid onto the dormer and cut into its face";
    for (size_t i = 0; i < form1.size(); ++i)
        EXPECT_NEAR(CalcAbstand(form1[i], form1[(i + 1) % form1.size()]),
                    CalcAbstand(form0[i], form0[(i + 1) % form0.size()]), 1e-4)
            << "the window keeps its size";
}

// A chimney 20 x 20 on the dormer's roof goes with the house moved 3 / 4
// by typed offsets, whether the house or the dormer comes first in the
// project.
TEST_F(GaubeImHaus, AChimneyOnTheDormersRoofGoesWithTheHouseWhereverTheDormerStands)
{
    std::unique_ptr<TKamin> k = BaueKamin(20, 20, 0.5, 0, 0, false);
    const Planpunkt dachmitte = Gaubenflaeche();
    // On the dormer's roof, clear of its window.
    k->Verschieben(dachmitte.x - 0.1, dachmitte.y + 0.5, 0);
    k->PlaceOnDach();
    TKamin* aufGaube = k.release();
    AktuellesProjekt->Add(aufGaube);
    for (const bool gaubeZuerst : {false, true}) {
        SCOPED_TRACE(gaubeZuerst ? "the dormer first" : "the house first");
        if (gaubeZuerst) {
            AktuellesProjekt->Extract(gaube);
            AktuellesProjekt->Insert(0, gaube);
        }
        AktuellesProjekt->Verschneiden();
        ASSERT_TRUE(aufGaube->FlaecheUnterKopf(*gaube)) << "on the dormer's roof";
        DialogeAufzeichnen();
        Markieren({haus});
        const std::vector<std::vector<RPunkt>> vorher = dachtest::AlleEcken(*aufGaube);
        eingaben = {QStringLiteral("3"), QStringLiteral("4")};
        form->Verschieben1Click();
        ASSERT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
        EXPECT_TRUE(dachtest::GleicheEcken(dachtest::AlleEcken(*aufGaube), Verschoben(vorher, {3, 4, 0})));
        EXPECT_TRUE(aufGaube->FlaecheUnterKopf(*gaube)) << "still on the dormer's roof";
    }
}
