// The layer solving over every standard building as its input page builds
// it from the page's start texts and the insert command takes it over.

#include "CadTestSupport.h"
#include "DachTestSupport.h"
#include "building/StandardDach.h"
#include "cad/Flaeche.h"
#include "datapool/vubSchicht.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "input/Dachrechner.h"
#include "input/Eingabeseiten.h"

#include <cmath>

namespace {

using dachtest::AlleEcken;
using dachtest::Ecken;
using dachtest::GleicheEcken;

// The height of the area's plane above the plan position (Newell's normal).
double hoeheUeber(const TFlaeche& f, double x, double y)
{
    const std::vector<RPunkt> p = Ecken(f);
    double nx = 0, ny = 0, nz = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const RPunkt& a = p[i];
        const RPunkt& b = p[(i + 1) % p.size()];
        nx += (a.Y - b.Y) * (a.Z + b.Z);
        ny += (a.Z - b.Z) * (a.X + b.X);
        nz += (a.X - b.X) * (a.Y + b.Y);
    }
    return p[0].Z - (nx * (x - p[0].X) + ny * (y - p[0].Y)) / nz;
}

class Schichtausmittlung : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        DefaultFormatSettings() = TFormatSettings::German();
    }
    // The page's building as the insert command takes it over.
    std::unique_ptr<TDach> eingefuegt(int seite)
    {
        rechner.SeiteGezeigt(seite);
        TStandardDach* vorschau = rechner.FuerEinfuegenBerechnen(seite);
        if (!vorschau)
            return nullptr;
        vorschau->SaveOriginalFlaechen();
        vorschau->Name = GebaeudenameFuerSeite(seite);
        return std::unique_ptr<TDach>(static_cast<TDach*>(vorschau->Clone()));
    }
    TSpeicherFelder felder;
    TDachrechner rechner{felder};
};

constexpr double Staerke = 12; // cm

TEST_F(Schichtausmittlung, EveryStandardBuildingIsRaisedByItsLayerThicknessOnceOrRefusesUnchanged)
{
    // The kinds built from several bodies (the mansards' lower ring and
    // upper roof, the main house and wing of the three-gable and the T,
    // the barrel's faces with corners of their own) have no single eaves
    // ring to solve again: they refuse and stay as they were.
    const struct {
        int seite;
        bool loesbar;
    } faelle[] = {{0, true}, {1, true}, {2, true},  {3, true},  {4, true},   {5, true},
                  {6, false}, {7, false}, {8, true}, {9, false}, {10, false}, {11, false}};
    for (const auto& fall : faelle) {
        const int seite = fall.seite;
        const std::string name = GebaeudenameFuerSeite(seite).toStdString();
        std::unique_ptr<TDach> dach = eingefuegt(seite);
        if (!dach) {
            ADD_FAILURE() << name << ": the page builds nothing";
            continue;
        }
        dach->NeueindeckungSchichten = std::make_unique<TCADBase>();
        auto* schicht = new TVubSchicht;
        schicht->Schichtstaerke = Staerke;
        dach->NeueindeckungSchichten->Add(schicht);

        std::vector<TFlaeche*> unten;
        for (TFlaeche* f : FlaechenIn(*dach))
            if (f->Typ != ftWand)
                unten.push_back(f);
        const std::vector<std::vector<RPunkt>> vorher = AlleEcken(*dach);
        const std::vector<std::vector<RPunkt>> originale = AlleEcken(*dach->OriginalFlaechen);
        const int hilfsflaechen = dach->Hilfsflaechen->Count();
        if (!fall.loesbar) {
            try {
                dach->Schichtausmittlung();
                ADD_FAILURE() << name << ": solved";
            } catch (const Exception& e) {
                EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8("Die Schichtausmittlung von \"")
                                                   + GebaeudenameFuerSeite(seite)
                                                   + QString::fromUtf8("\" ist nicht möglich, das Gebäude bleibt, "
                                                                       "wie es war: ")))
                    << e.Message().toStdString();
            }
            EXPECT_TRUE(GleicheEcken(AlleEcken(*dach), vorher)) << name;
            EXPECT_TRUE(GleicheEcken(AlleEcken(*dach->OriginalFlaechen), originale)) << name;
            EXPECT_EQ(dach->Hilfsflaechen->Count(), hilfsflaechen) << name;
            EXPECT_EQ(dach->GetTeilliste(tlStandardflaechen)->Count(), 0) << name;
            continue;
        }
        try {
            dach->Schichtausmittlung();
        } catch (const Exception& e) {
            ADD_FAILURE() << name << ": " << e.Message().toStdString();
            continue;
        }
        EXPECT_EQ(dach->Hilfsflaechen->Count(), hilfsflaechen) << name;
        EXPECT_TRUE(boxes.messages.isEmpty()) << name << ": " << boxes.messages.join('|').toStdString();
        boxes.messages.clear();
        EXPECT_TRUE(GleicheEcken(AlleEcken(*dach->OriginalFlaechen), originale)) << name;
        const std::vector<std::vector<RPunkt>> einmal = AlleEcken(*dach);
        ASSERT_GT(einmal.size(), unten.size() + vorher.size()) << name;
        EXPECT_TRUE(GleicheEcken({einmal.begin() + long(unten.size()), einmal.begin() + long(unten.size() + vorher.size())},
                           vorher))
            << name << ": the lower areas stay as they were";

        // Every upper area lies on the plane of a lower one of its pitch and
        // direction, raised by the thickness over the cosine of the pitch.
        const std::vector<TFlaeche*> oben = FlaechenIn(*dach);
        for (size_t i = 0; i < unten.size(); ++i) {
            TFlaeche& o = *oben[i];
            ASSERT_GE(o.Count(), 3) << name << " " << i;
            if (o.Alpha > 89)
                continue;
            const double hebung = (Staerke / 100) / std::cos(DegToRad(o.Alpha));
            bool getroffen = false;
            for (TFlaeche* u : unten) {
                if (!IsEqual(u->Alpha, o.Alpha) || !IsSameWinkel(u->Gamma, o.Gamma) || u->Count() < 3)
                    continue;
                bool alleEcken = true;
                for (const RPunkt& p : Ecken(o))
                    alleEcken = alleEcken && std::abs(hoeheUeber(*u, p.X, p.Y) + hebung - p.Z) < 1e-4;
                getroffen = getroffen || alleEcken;
            }
            EXPECT_TRUE(getroffen) << name << ": upper area " << i << " (" << o.Name.toStdString() << ")";
        }

        try {
            dach->Schichtausmittlung();
        } catch (const Exception& e) {
            ADD_FAILURE() << name << ", second run: " << e.Message().toStdString();
            continue;
        }
        EXPECT_TRUE(GleicheEcken(AlleEcken(*dach), einmal)) << name << ": a second run changes nothing";
        EXPECT_TRUE(boxes.messages.isEmpty()) << name << ": " << boxes.messages.join('|').toStdString();
        boxes.messages.clear();
    }
}

} // namespace
