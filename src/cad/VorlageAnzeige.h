#pragma once
// An imported triangle model shown behind the roof model as a grey
// wireframe, so that the user can trace it: its used corners as points (for
// picking), its edges as lines for picking while there are few enough.

#include "cad/Hilfsgeometrie.h"

#include <memory>
#include <vector>

// The mesh the template import hands over: corner k at 3k..3k+2, edges as
// corner index pairs, and the extent.
struct TVorlageNetz {
    std::vector<double> Ecken;
    std::vector<std::pair<qint32, qint32>> Kanten;
    RPunkt Min, Max;
    int EckenAnzahl() const { return int(Ecken.size() / 3); }
};

// Above this many edges no pick lines are built: they would cost more than the drawing.
constexpr int VorlageMaxPicklinien = 20000;

class TVorlageAnzeige {
public:
    // Edges whose corner index lies outside the mesh are dropped.
    explicit TVorlageAnzeige(std::unique_ptr<TVorlageNetz> netz);
    ~TVorlageAnzeige();
    TVorlageAnzeige(const TVorlageAnzeige&) = delete;
    TVorlageAnzeige& operator=(const TVorlageAnzeige&) = delete;

    std::unique_ptr<TCADBase> Punkte;
    std::unique_ptr<TCADBase> Linien;
    std::vector<qint32> PunktIndex; // per mesh corner its point in Punkte, -1 when no edge uses it
    std::unique_ptr<TVorlageNetz> Netz;
    bool Sichtbar = true;

    void Paint(const QRect& rect, Canvas& canvas);
    void CollectPunkteAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list);
    void CollectLinienAt(const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list);
    void GetMinMax(RPunkt& min, RPunkt& max) const;
};

// The one template display of the program; none before an import.
extern std::unique_ptr<TVorlageAnzeige> VorlageAnzeige;
