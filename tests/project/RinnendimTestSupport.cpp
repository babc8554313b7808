/*
 * Builds gutter runs, drainage faces and outlets by hand on the current project, as input for
 * RDAuswerten. Runs and user points are added to the project, while the faces and edges they refer
 * to are owned by the fixture. Set-up needs the project before the gutter initialisation, and
 * teardown goes in reverse.
 */
#include "RinnendimTestSupport.h"

#include "project/Projekt.h"

namespace rinnendimtest {

void RinnendimFixture::SetUp()
{
    AktuellesProjektFixture::SetUp();
    RinnendimInitialization();
}

void RinnendimFixture::TearDown()
{
    RinnendimFinalization();
    AktuellesProjektFixture::TearDown();
}

TRinne* RinnendimFixture::Rinne(const std::vector<std::pair<double, double>>& punkte, double z, bool geschlossen,
                                const QString& dachname)
{
    std::vector<RPunkt> ecken;
    for (auto [x, y] : punkte)
        ecken.push_back(RPunkt{x, y, z});
    // A face needs three corners, so a run of two points gets a third at (0, 0, z + 1). punkte
    // must not be empty.
    auto dach = CreateFromArray<TFlaeche>(ecken.size() >= 3 ? ecken : std::vector<RPunkt>{ecken[0], ecken.back(),
                                                                                           RPunkt{0, 0, z + 1}},
                                          ftDach, itNone, 0);
    dach->Name = dachname;
    // The points of the run all share this one edge, the first of the face.
    kanten.push_back(std::make_unique<TKante>(dach->GetPunkt(0), dach->GetPunkt(1), dach.get(), nullptr));
    auto* rinne = new TRinne();
    rinne->Geschlossen = geschlossen ? 1 : 0;
    for (auto [x, y] : punkte) {
        auto* p = new TRinnenPunkt(RPunkt{x, y, z}, epAussenwinkel);
        p->Kante = kanten.back().get();
        rinne->Add(p);
    }
    flaechen.push_back(std::move(dach));
    projekt->Rinnen->Add(rinne);
    return rinne;
}

Teilflaeche* RinnendimFixture::Ablaufflaeche(TRinne* rinne, int i, const std::vector<std::pair<double, double>>& ecken,
                                             double alpha)
{
    std::vector<RPunkt> p;
    for (auto [x, y] : ecken)
        p.push_back(RPunkt{x, y, 0});
    auto f = CreateFromArray<Teilflaeche>(p, ftDach, itNone, 0);
    f->Alpha = alpha;
    double s = 0;
    for (size_t k = 0; k < ecken.size(); ++k) {
        auto [x1, y1] = ecken[k];
        auto [x2, y2] = ecken[(k + 1) % ecken.size()];
        s += x1 * y2 - x2 * y1;
    }
    // Plan area over the cosine of the pitch: a 10 by 10 square gives s = 200, so 100 when flat
    // and 200 at 60 degrees. The absolute value makes the corner direction irrelevant.
    f->Menge = std::abs(s) / 2 / std::cos(alpha * 0.017453292519943295);
    Teilflaeche* roh = f.get();
    rinne->Punkt(i)->Flaechen->Add(roh);
    flaechen.push_back(std::move(f));
    return roh;
}

TRinnenPunkt* RinnendimFixture::Ablauf(TRinne* rinne, int i, const TRinnenAblaufDaten* daten)
{
    TRinnenPunkt* p = rinne->Punkt(i);
    p->Typ = epAblauf;
    if (!daten)
        return p;
    // The data go to a separate user point at the same position, which is returned instead of the
    // run's own point.
    auto* u = new TRinnenPunkt(p->GetPosition(), epAblauf);
    u->Ablauf = *daten;
    projekt->Rinnenpunkte->Add(u);
    return u;
}

} // namespace rinnendimtest
