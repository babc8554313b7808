#pragma once
// The steps the drainage-area builder of the gutter model runs on the
// project: the roof areas split into pieces that drain towards one stretch
// of eaves (along fall lines from eaves corners and valley ends, along the
// extended edges of cut-outs and under overhanging roof edges), and a
// drainage area split at the points that lie on its eaves stretch. All
// geometry is done on clones; the pieces are plain areas that the builder
// turns into drainage areas.

#include "cad/Flaeche.h"

#include <functional>

class TKante;
class TProjekt;

// The eaves edge a gutter point of `TProjekt::Rinnenpunkte` is linked to;
// set by the gutter model. Unset or none: the point is not linked.
extern std::function<TKante*(TCADBase& rinnenpunkt)> RinnenpunktTraufkanteHook;

// Eaves kinds: the edges along which water leaves an area into a gutter.
bool IstTraufkantentyp(TKantentyp t);
// The top kinds: the upper edges of an area (and of an opening seen from it).
bool IstOberkantentyp(TKantentyp t);

class TEntwaesserungsstuecke {
public:
    // The pieces go into the project's drainage-area list and its list of
    // open drainage areas.
    explicit TEntwaesserungsstuecke(TProjekt& projekt);
    ~TEntwaesserungsstuecke();

    TProjekt& Projekt;
    TCADBase& InArbeit;      // the pieces in progress; the project's open list, not owning
    TCADBase& Stuecke;       // the project's list of pieces; owned there
    TCADBase Punkte;         // points found on an eaves stretch; owned
    TCADBase Gutterpunkte;   // those of them that come from gutter points; not owned
    TCADBase Schnittkanten;  // cut edges of the next split; owned
    int Dachflaechen = 0;    // the roof areas that were split

    // Every roof area of every building but the curved dormers.
    void TeileDachflaechen();
    void TeileDachflaeche(TFlaeche& a);
    // Fills Punkte with the points on e's eaves stretch; true when there are any.
    bool FindeTraufpunkte(TFlaeche& e);
    // A cut edge from q up e's fall line to the nearest edge of e.
    void Falllinienschnitt(TFlaeche& e, const TPunkt& q);
    // Splits the pieces in progress along the fall lines from the points on
    // their eaves stretch, the first such piece at a time, until none has
    // any; a piece that the cut leaves whole is not tried again.
    void TeileAnTraufpunkten();

private:
    std::vector<std::unique_ptr<TFlaeche>> ueberstandsSchnitte(std::vector<std::unique_ptr<TFlaeche>> stuecke);
    void kehlenTeilung(std::unique_ptr<TFlaeche> stueck);
    void stueckeInOeffnungenEntfernen(TFlaeche& c);
    // With BoxVorauswahl: plan grids over the project's typed edges, made at
    // the first question, and over the pieces while they are split at
    // their eaves points, so that each face and piece looks only at what
    // lies near it.
    struct Suche;
    std::unique_ptr<Suche> m_suche;
    Suche& suche();
};

// The direction of the area's fall line (a unit vector up the slope).
RPunkt Fallrichtung(const TFlaeche& f);
