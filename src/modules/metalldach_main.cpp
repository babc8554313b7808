/*
 * Runs the metal module on its own copy of a project and splits panel shapes into strips whose
 * areas can be computed. MetalldachRun reads the copy, makes it current, registers the panel
 * fields kept in the faces' module data, calls the window hook and hands the project back as a
 * block. AktuellesProjekt and MetalldachProjekt both point to the copy during the run; the code
 * after the hook compares them to see whether the project was replaced or freed meanwhile.
 * WaehleEinzelflaechen is the entry to the geometry part, which cuts a corner ring at the levels
 * of its corners.
 */
#include "modules/metalldach_main.h"

#include "cad/Flaeche.h"
#include "cad/ModulDatenCache.h"
#include "foundation/Logfile.h"
#include "modules/MetalldachLV.h"
#include "modules/dllmgr.h"
#include "project/Projekt.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "modules/Metalldach.h"
#include "modules/Scharendef.h"
#include "cad/Polygon.h"
#include "project/AufmassBerichtFlaechen.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

QByteArray MetalldachErgebnisStream;
std::function<void()> EindeckungsmodulAfterRunHook;
std::function<void()> MetalldachFensterHook;

namespace {

const QString& metallName()
{
    static const QString name = QLatin1String(MetalldachProzessorName);
    return name;
}

} // namespace

void EindeckungsmodulAugpunkt()
{
    // Set by whichever module starts first, once.
    static bool gesetzt = false;
    if (gesetzt)
        return;
    gesetzt = true;
    Augpunkt = RPunkt{0, 0, 10000};
}

void EindeckungsmodulAfterRun()
{
    if (EindeckungsmodulAfterRunHook)
        EindeckungsmodulAfterRunHook();
}

bool MetalldachDescribe(QString& caption, QString& hint)
{
    caption = QStringLiteral("Metalleindeckung");
    hint = QStringLiteral("Einstellungen für die Metalldeckung festlegen");
    return true;
}

void MetalldachAfterRun()
{
    EindeckungsmodulAfterRun();
}

void MetalldachErgebnisFreigeben()
{
    MetalldachErgebnisStream = QByteArray();
}

// Takes over the project and deletes it. The bytes are made first, while it still lives, and the
// global is cleared before the delete so that it does not point to freed memory. A null project
// gives a result of size 0.
void MetalldachErgebnisAusgeben(TProjekt* projekt, const char*& resultData, qint32& resultSize)
{
    MetalldachErgebnisFreigeben();
    if (projekt)
        MetalldachErgebnisStream = ProzessorProjektBytes(*projekt);
    if (AktuellesProjekt == projekt)
        AktuellesProjekt = nullptr;
    delete projekt;
    resultData = MetalldachErgebnisStream.constData();
    resultSize = qint32(MetalldachErgebnisStream.size());
}

TEingebauterProzessor MetalldachProzessor()
{
    TEingebauterProzessor p;
    p.Name = metallName();
    p.NeedsProcDll = true;
    p.DoCreateLV = &MetalldachDoCreateLV;
    p.Describe = &MetalldachDescribe;
    p.AfterRun = &MetalldachAfterRun;
    // MetalldachRun returns false on every path, so the value is dropped; the outputs alone tell
    // whether there is a result.
    p.Run = [](const char* data, qint32 size, const char*& resultData, qint32& resultSize, const QString& layerFile) {
        MetalldachRun(data, size, resultData, resultSize, layerFile);
    };
    p.HatFenster = [] { return bool(MetalldachFensterHook); };
    return p;
}

void MetalldachMainInitialization()
{
    WriteLog(QStringLiteral("metalldach_main Initialization"), llInfo);
    ModulId = ModulIdVon("Metalleindeckung");
    EindeckungsmodulAugpunkt();
    AddEingebauterProzessor(MetalldachProzessor());
}

// Looks at the children of the project's children, no deeper. Their module data is read under the
// current ModulId, so the metal module's id must be set before the call, as MetalldachRun does.
void RegisterScharenfelder(TProjekt& projekt)
{
    for (int i = 0; i < projekt.Count(); ++i) {
        TCADBase* objekt = projekt.Child(i);
        if (!objekt)
            continue;
        for (int j = 0; j < objekt->Count(); ++j) {
            TCADBase* kind = objekt->Child(j);
            if (!kind)
                continue;
            TCADBase& daten = GetModulDatenObjekt(*kind);
            for (int k = 0; k < daten.Count(); ++k) {
                auto* feld = dynamic_cast<TScharenFeld*>(daten.Child(k));
                if (!feld)
                    continue;
                // Set before OeffnungenAussparen, so that call runs with the link in place; it is
                // null when the owner is not a TFlaeche.
                feld->Flaeche = dynamic_cast<TFlaeche*>(kind);
                feld->OeffnungenAussparen();
                projekt.RegisterDrawObject(feld);
            }
        }
    }
}

namespace {

bool hatKind(const TCADBase& objekt, const TCADBase* kind)
{
    for (int i = 0; i < objekt.Count(); ++i)
        if (objekt.Child(i) == kind)
            return true;
    return false;
}

// Searches depth first, with the project as level 0. Objects on level 4 are still checked, but not
// their children. Only cached module data is looked at, so nothing is read from a block and an
// owner without cached data is not found.
TCADBase* besitzerUnter(TCADBase& objekt, TScharenFeld* feld, int tiefe)
{
    if (TCADBase* daten = GetCachedModulDaten(objekt); daten && hatKind(*daten, feld))
        return &objekt;
    if (tiefe >= 4)
        return nullptr;
    for (int i = 0; i < objekt.Count(); ++i)
        if (TCADBase* kind = objekt.Child(i))
            if (TCADBase* gefunden = besitzerUnter(*kind, feld, tiefe + 1))
                return gefunden;
    return nullptr;
}

} // namespace

TCADBase* FindeScharenfeldBesitzer(TProjekt& projekt, TScharenFeld* feld)
{
    return feld ? besitzerUnter(projekt, feld, 0) : nullptr;
}

void MetalldachSammleModulObjekte(TProjekt& projekt, TCADBase* detailObjekt)
{
    // A null detail object fails the cast like one of another class, and nothing is added.
    auto* flaeche = dynamic_cast<TFlaeche*>(detailObjekt);
    if (!flaeche)
        return;
    TCADBase& daten = GetModulDatenObjekt(*flaeche);
    for (int i = 0; i < daten.Count(); ++i)
        if (auto* feld = dynamic_cast<TScharenFeld*>(daten.Child(i)))
            projekt.AddModulObjekt(feld);
}

bool MetalldachRun(const char* data, qint32 size, const char*& resultData, qint32& resultSize, const QString&)
{
    // The outputs are cleared before anything can fail, so an early return leaves the caller with
    // null and 0, not with the block of an earlier run.
    MetalldachErgebnisFreigeben();
    resultData = nullptr;
    resultSize = 0;
    // Both modules share the module-id global; this run stores under its own.
    const ScopedChange<quint32> eigeneId(ModulId, ModulIdVon("Metalleindeckung"));
    std::unique_ptr<TProjekt> gelesen = ReadProzessorProjekt(data, size);
    if (!gelesen)
        return false;
    TProjekt* projekt = gelesen.release();
    AktuellesProjekt = projekt;
    MetalldachProjekt = projekt;
    // A run left by an exception frees its own copy; the host keeps its project.
    struct TSitzungsEnde {
        TProjekt* projekt;
        bool fertig = false;
        ~TSitzungsEnde()
        {
            // If MetalldachProjekt no longer points to this project, it was given up during the
            // session, and deleting it here could free it twice.
            if (fertig || MetalldachProjekt != projekt)
                return;
            MetalldachProjekt = nullptr;
            if (AktuellesProjekt == projekt)
                AktuellesProjekt = nullptr;
            delete projekt;
        }
    } sitzungsEnde{projekt};
    // The mode is put back before the project is written out, so the run's own mode 1 does not
    // leave with it.
    const quint8 alterModus = projekt->SchneideModus;
    projekt->SetSchneideModus(1);
    projekt->Refresh();
    RegisterScharenfelder(*projekt);
    // The lambda holds a bare pointer to the project; it is taken off again before the project is
    // handed back and freed.
    projekt->OnDetailObjektGeaendert = [projekt](TCADBase* detail) { MetalldachSammleModulObjekte(*projekt, detail); };

    if (MetalldachFensterHook)
        MetalldachFensterHook();

    if (AktuellesProjekt != projekt) {
        WriteLog(QStringLiteral("Schareneinteilung Init: globales Projekt waehrend der Sitzung umgesetzt (Sitzungsprojekt ") +
                     (MetalldachProjekt ? QStringLiteral("lebt") : QStringLiteral("freigegeben")) + QStringLiteral(")"),
                 llFehler);
        // A null MetalldachProjekt means the project was freed during the session. From here
        // projekt may not be followed, and the outputs stay null and 0.
        if (!MetalldachProjekt) {
            JournalMessageDlg(Translate(QStringLiteral("Die Schareneinteilung konnte nicht übernommen werden.")),
                              TMsgDlgType::mtError, mbOK);
            return false;
        }
        // The run's project still lives: it is the one handed back; the
        // global's new project is not the run's to free.
        AktuellesProjekt = MetalldachProjekt;
    }
    // Switches the guard off, because MetalldachErgebnisAusgeben deletes the project from here on.
    sitzungsEnde.fertig = true;
    MetalldachProjekt = nullptr;
    projekt->OnDetailObjektGeaendert = nullptr;
    projekt->SetSchneideModus(alterModus);
    MetalldachErgebnisAusgeben(projekt, resultData, resultSize);
    return false;
}

// --- computable single areas of panel shapes ---------------------------------------

namespace {

// Corners closer than this (squared, m²) are one.
constexpr double kDoppelpunktAbstand2 = 1e-10;
// Levels closer than this (m) along the strip axis are one.
constexpr double kNiveauToleranz = 1e-4;
// A corner this close to the cutting plane lies on it.
constexpr double kHalbraumToleranz = 1e-9;

// The squared distance saves the root, so limits must be squared too: 1e-10 stands for 0.00001 m.
double abstand2(const RPunkt& a, const RPunkt& b)
{
    const double dx = a.X - b.X, dy = a.Y - b.Y, dz = a.Z - b.Z;
    return dx * dx + dy * dy + dz * dz;
}

} // namespace

// For an axis of length 1 this is the point's signed level along it; a vector with itself gives
// its squared length.
double Skalarprodukt(const RPunkt& p, const RPunkt& achse)
{
    return p.X * achse.X + p.Y * achse.Y + p.Z * achse.Z;
}

// Cuts a closed ring at one plane across the axis; seite +1 keeps the part above niveau, -1 the
// part below. Both distances are multiplied by seite, so the kept side is positive in either case.
TPA SchneideHalbraum(const TPA& punkte, double niveau, int seite, const RPunkt& achse)
{
    TPA ergebnis;
    const std::size_t m = punkte.size();
    for (std::size_t i = 0; i < m; ++i) {
        const RPunkt& a = punkte[i];
        const RPunkt& b = punkte[(i + 1) % m];
        const double da = (Skalarprodukt(a, achse) - niveau) * seite;
        const double db = (Skalarprodukt(b, achse) - niveau) * seite;
        // A corner on the plane within the tolerance is kept as it is. The crossing test below
        // needs both ends clearly off the plane, so such a corner does not appear a second time as
        // a cut point.
        if (da >= -kHalbraumToleranz)
            ergebnis.push_back(a);
        if ((da > kHalbraumToleranz && db < -kHalbraumToleranz) || (da < -kHalbraumToleranz && db > kHalbraumToleranz)) {
            // The share of the edge up to the plane. From level 0 to level 4, cut at 1 with seite
            // +1, da is -1 and db is 3, so t = -1 / -4 = 0.25 and the new point lies on level 1.
            const double t = da / (da - db);
            ergebnis.push_back({a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t, a.Z + (b.Z - a.Z) * t});
        }
    }
    return ergebnis;
}

// Only neighbours in the ring are merged, and the last point counts as neighbour of the first: A,
// A, B, C, A becomes A, B, C. A point met again elsewhere in the ring stays.
TPA EntferneDoppeltePunkte(const TPA& punkte)
{
    TPA ergebnis;
    for (const RPunkt& p : punkte)
        if (ergebnis.empty() || abstand2(ergebnis.back(), p) > kDoppelpunktAbstand2)
            ergebnis.push_back(p);
    while (ergebnis.size() >= 2 && abstand2(ergebnis.back(), ergebnis.front()) <= kDoppelpunktAbstand2)
        ergebnis.pop_back();
    return ergebnis;
}

// Cuts the form into strips parallel to its longest edge, one between each two neighbouring corner
// levels. Null means that no split came about and the caller keeps the areas it has.
std::unique_ptr<TCADBase> ZerlegeInStreifen(TFlaeche& form)
{
    const int n = form.Count();
    if (n < 5)
        return nullptr;
    TPA p;
    for (int i = 0; i < n; ++i)
        if (TPunkt* ecke = form.Punkt(i))
            p.push_back(ecke->GetPosition());
    // A corner that could not be fetched makes p shorter than n, and the loop below indexes p up
    // to n - 1.
    if (p.size() != std::size_t(n))
        return nullptr;

    // The longest edge gives the strips' direction; the first of equals wins.
    double laengste = -1;
    RPunkt d{0, 1, 0};
    RPunkt normale{0, 0, 0};
    for (int i = 0; i < n; ++i) {
        const RPunkt& a = p[i];
        const RPunkt& b = p[(i + 1) % n];
        const double l = std::sqrt(abstand2(a, b));
        if (l > laengste) {
            laengste = l;
            if (l > 0)
                d = {(b.X - a.X) / l, (b.Y - a.Y) / l, (b.Z - a.Z) / l};
        }
        // Newell's sum over the edges gives a normal that also holds for concave rings and for
        // corners in a line. Its length is twice the area: the unit square in the XY plane, run
        // counter-clockwise, gives Z = 2.
        normale.X += (a.Y - b.Y) * (a.Z + b.Z);
        normale.Y += (a.Z - b.Z) * (a.X + b.X);
        normale.Z += (a.X - b.X) * (a.Y + b.Y);
    }
    if (laengste <= 0)
        return nullptr;
    // The cross product of normal and edge direction lies in the face at right angles to the
    // longest edge. With normal (0, 0, 2) and direction (1, 0, 0) it is (0, 2, 0), scaled to (0,
    // 1, 0) below.
    RPunkt achse{normale.Y * d.Z - normale.Z * d.Y, normale.Z * d.X - normale.X * d.Z,
                 normale.X * d.Y - normale.Y * d.X};
    const double la = std::sqrt(Skalarprodukt(achse, achse));
    // A ring with almost no area has no usable normal, and the division below would blow up.
    if (la < 1e-12)
        return nullptr;
    achse = {achse.X / la, achse.Y / la, achse.Z / la};

    std::vector<double> niveaus;
    // An L with corners at levels 0, 0, 1, 1, 3, 3 yields the levels 0, 1 and 3, hence strips from
    // 0 to 1 and from 1 to 3.
    for (const RPunkt& ecke : p) {
        const double h = Skalarprodukt(ecke, achse);
        if (std::none_of(niveaus.begin(), niveaus.end(), [&](double v) { return std::abs(v - h) < kNiveauToleranz; }))
            niveaus.push_back(h);
    }
    // The strips are taken between neighbours in this list, so it must be ascending.
    std::sort(niveaus.begin(), niveaus.end());
    // Two levels bound a single strip, which would be the whole form again.
    if (niveaus.size() < 3)
        return nullptr;

    auto streifen = std::make_unique<TCADBase>();
    for (std::size_t k = 0; k + 1 < niveaus.size(); ++k) {
        TPA s = SchneideHalbraum(p, niveaus[k], +1, achse);
        // The second cut works on the result of the first, and doubled points are removed only
        // then, as both cuts can leave some.
        s = EntferneDoppeltePunkte(SchneideHalbraum(s, niveaus[k + 1], -1, achse));
        if (s.size() < 3)
            continue;
        auto polygon = std::make_unique<TPolygon>(std::span<const RPunkt>(s), &form);
        // A single polygon without corners drops the whole split, since the remaining strips would
        // no longer cover the form.
        if (polygon->Count() == 0)
            return nullptr;
        streifen->Add(polygon.release());
    }
    if (streifen->Count() < 2)
        return nullptr;
    return streifen;
}

TScharenEinzelflaechen WaehleEinzelflaechen(TFlaeche& form)
{
    TScharenEinzelflaechen wahl;
    wahl.Flaechen = AufmassPolygone(form.GetEinzelflaechen());
    // The split is tried only when the form itself reports more than one area; if it fails, those
    // areas stay in the result.
    if (wahl.Flaechen.size() > 1) {
        // The strips travel in the result next to the list taken from them, so they live as long
        // as it does.
        wahl.Streifen = ZerlegeInStreifen(form);
        if (wahl.Streifen)
            wahl.Flaechen = AufmassPolygone(wahl.Streifen.get());
    }
    return wahl;
}
