// The seam-layout editor divides again on every change: a gable house of
// about 200 m² roof with four gable dormers (their cut-outs from the real
// intersection), one seam field per roof face at SB 0.53 m. Timed are the
// division with the cutting and the checks, and the cut text.
#include "BenchStandardhaus.h"
#include "BenchUmgebung.h"
#include "building/Gauben.h"
#include "cad/Flaeche.h"
#include "modules/Scharendef.h"
#include "project/GaubenProbe.h"
#include "project/Projekt.h"

#include <QDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// Builds a house with dormers and times how its roof faces are divided into seam fields and how
// the cut text is made. The fixture places the dormers, has the project intersect itself and then
// lists the roof faces. Each benchmark makes one field per listed face and takes the fields in
// turn. The fields point into the project, so the fixture has to outlive them. It also sets the
// global current project, so only one fixture may be alive at a time.
struct Haus {
    BenchUmgebung umgebung;
    TProjekt projekt;
    std::vector<TFlaeche*> dachflaechen;
    Haus()
    {
        qputenv("XDG_CONFIG_HOME", umgebung.dir.filePath(QStringLiteral("konfiguration")).toUtf8());
        QDir().mkpath(umgebung.dir.filePath(QStringLiteral("konfiguration/Tegmora")));
        AktuellesProjekt = &projekt;
        // 15 m along the eaves, 2 x 6.7 m up the slopes at 35°.
        TDach* dach = ::Haus<TSattelDach>(projekt, {14, 10, 0.5, 0.5, 0.5, 0.5, 3, 3, 35, 35}, 0, 0);
        TSattelGaube vorlage;
        std::vector<double> werte{1.4, 0.3, 0.3, 0.3, 40, 0.15, 0, 0, 0, 1.5, 0};
        TWerteArray refs;
        // The loop variable must be a reference: refs keeps the addresses of the elements, so
        // werte must not grow or go away while refs is in use.
        for (double& w : werte)
            refs.push_back(&w);
        TStandardDachKalkRec r;
        vorlage.KalkDach(r, refs, false);
        for (TFlaeche* f : FlaechenIn(*dach))
            if (f->Typ == ftDach)
                dachflaechen.push_back(f);
        for (TFlaeche* f : dachflaechen) {
            RPunkt min, max;
            InitMinMax(min, max);
            f->GetMinMax(min, max);
            // Two positions along the eaves on each of the two slopes give the four dormers.
            for (double x : {4.0, 10.0}) {
                const RPunkt mitte{x, (min.Y + max.Y) / 2, (min.Z + max.Z) / 2};
                RPunkt aufFlaeche;
                f->ProjiziereAufEbene(aufFlaeche, mitte);
                // Without a dormer for this face nothing is placed. Otherwise release() gives up
                // ownership, and this scope no longer deletes the dormer.
                if (std::unique_ptr<TGaube> gaube = GaubeFuerFlaeche(vorlage, f))
                    GaubeAnPunktSetzen(gaube.release(), projekt, aufFlaeche);
            }
        }
        projekt.Verschneiden();
        // The faces are collected anew from the project, so the list keeps no pointer from before
        // the intersection.
        dachflaechen.clear();
        for (TFlaeche* f : FlaechenIn(*projekt.Child(0)))
            if (f->Typ == ftDach)
                dachflaechen.push_back(f);
    }
    // The body runs before the members are destroyed, so the global pointer is cleared while the
    // project still exists.
    ~Haus() { AktuellesProjekt = nullptr; }
};

// The eaves edge of the face: its two lowest corners.
void traufe(TFlaeche& f, RPunkt& a, RPunkt& b)
{
    std::vector<RPunkt> ecken;
    for (int i = 0; i < f.Count(); ++i)
        if (TPunkt* p = f.Punkt(i))
            ecken.push_back(p->GetPosition());
    // The sort is stable, so corners of equal height keep their outline order: heights 3, 6, 6, 3
    // give corner 0 as a and corner 3 as b. The face needs at least two corners.
    std::stable_sort(ecken.begin(), ecken.end(), [](const RPunkt& p, const RPunkt& q) { return p.Z < q.Z; });
    a = ecken[0];
    b = ecken[1];
}

std::unique_ptr<TScharenFeld> feld(TFlaeche& f)
{
    RPunkt a, b;
    traufe(f, a, b);
    RScharenDef def;
    def.Scharenbreite = 0.53;
    return std::make_unique<TScharenFeld>(&f, a, b, CalcGerade(a, b), def);
}

void BM_ScharenEinteilen(benchmark::State& state)
{
    Haus haus;
    int oeffnungen = 0;
    for (TFlaeche* f : haus.dachflaechen)
        oeffnungen += f->Fehlflaechen->Count();
    std::vector<std::unique_ptr<TScharenFeld>> felder;
    for (TFlaeche* f : haus.dachflaechen)
        felder.push_back(feld(*f));
    size_t scharen = 0;
    double flaeche = 0;
    int fehler = 0;
    // The counters are read before the timed loop and show the fields as their construction left
    // them.
    for (auto& s : felder) {
        scharen += s->Scharen().size();
        fehler += s->FehlerAussparen;
        for (TFlaeche* f : haus.dachflaechen)
            if (f == s->Flaeche)
                flaeche += f->GetMenge(true);
    }
    state.counters["Flaechen"] = double(felder.size());
    state.counters["Oeffnungen"] = oeffnungen;
    state.counters["Scharen"] = double(scharen);
    state.counters["m2"] = flaeche;
    state.counters["FehlerAussparen"] = fehler;
    // After an error is reported here the timed loop runs zero times, so the modulo by the number
    // of fields is not reached with an empty list.
    if (felder.empty() || oeffnungen == 0)
        state.SkipWithError("no roof faces or no dormer cut-outs");
    size_t i = 0;
    for (auto _ : state) {
        // One face per iteration, as the editor divides one field.
        TScharenFeld& s = *felder[i++ % felder.size()];
        s.Einteilen();
        benchmark::DoNotOptimize(s.Count());
    }
}
BENCHMARK(BM_ScharenEinteilen)->Unit(benchmark::kMillisecond);

void BM_ScharenZuschnittText(benchmark::State& state)
{
    Haus haus;
    std::vector<std::unique_ptr<TScharenFeld>> felder;
    for (TFlaeche* f : haus.dachflaechen)
        felder.push_back(feld(*f));
    size_t i = 0;
    QString text;
    for (auto _ : state) {
        // The fields are built outside the loop and not divided again here, so the time is that of
        // the text, averaged over the faces.
        felder[i++ % felder.size()]->GetZuschnittText(text);
        benchmark::DoNotOptimize(text.size());
    }
}
BENCHMARK(BM_ScharenZuschnittText)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
