#pragma once
// The pitched-roof wind suction with resting edges and roof penetrations:
// which objects need it, and its small rules (the strip width at a
// penetration, the rounding of its scheme areas).
#include "cad/aufmasskonstanten.h"
#include "cad/cadtypes.h"

#include <functional>
#include <memory>
#include <vector>

class TDach;

// Edges of these types that lie inside a roof face are resting edges.
bool IstAufliegenderKantentyp(TKantentyp typ);

class TFlaeche;
class TKante;
class TKantenSuche;

// The typed edges of the current project as a run over many objects reads
// them: the resting edges near an object and the edge at a position, each
// through a plan grid made once, in the order of the walk over every edge.
// Without BoxVorauswahl the walks themselves.
class TSWProjektkanten {
public:
    TSWProjektkanten();
    ~TSWProjektkanten();
    TSWProjektkanten(const TSWProjektkanten&) = delete;
    TSWProjektkanten& operator=(const TSWProjektkanten&) = delete;

    // Calls the action for each edge of a resting-edge type with both ends
    // strictly inside a roof face of the buildings and that face, edge by
    // edge in the walk's order, the faces in theirs, until it answers true;
    // true when it did.
    bool FuerAufliegendeIn(const std::vector<TDach*>& daecher,
                           const std::function<bool(TKante&, TFlaeche&)>& action) const;
    // TKantenListe::FindKanteAn.
    TKante* FindKanteAn(const RPunkt& position) const;

private:
    struct Daten;
    std::unique_ptr<Daten> FDaten;
};

// True when a roof face of the buildings has a cut-out, or when an edge of a
// resting-edge type of the current project lies with both ends strictly
// inside one of their roof faces. The edges, when given, are the project's.
bool HatAufliegendeKanten(const std::vector<TDach*>& daecher, const TSWProjektkanten* kanten = nullptr);

// A hip face: a corner between two hip edges at a hip apex of the project.
bool IstWalmflaeche(TFlaeche& f);

// Half the larger plan extent of the cut-out, at least 1 m and at most 2 m.
double DurchdringungsBreite(double dx, double dy);

// A scheme area as this calculation adds it to the total: three decimals,
// cut off after adding 0,0004.
double AufliegendFlaecheGerundet(double flaeche);

#include "cad/Flaeche.h"
#include "flatroof/sdwindsogflaeche.h"
#include "flatroof/windsogsteildachflaechenu.h"

#include <memory>

class TFDProtokoll;
class TKante;

// One wind-suction area of the resting-edge calculation: a CAD area on a
// roof face with the values that came from its edge.
class TSWWsf : public TFlaeche {
public:
    using TFlaeche::TFlaeche;
    TKantentyp Kantentyp = ktUnbekannt;
    TFlaeche* Dachflaeche = nullptr; // not owned
    qint32 DachflaechenIndex = -1;
    TWSFlaecheErgebnis Ergebnis;
    bool Innenbereichswerte = false;

    void KopiereWerte(const TSWWsf& von);
};

// The range of the area's edge type.
qint32 GetWsfBereich(const TSWWsf& wsf);

// The strip along one resting edge, and its neighbours at both ends once
// strips meeting there are joined into a chain.
struct TAufliegendeKante {
    std::vector<std::unique_ptr<TFlaeche>> Stuecke;
    RRaumgerade Parallele; // the strip's far side
    RPunkt Testpunkt;      // 1 mm beside the edge's middle, on the strip's side
    TFlaeche* Dachflaeche = nullptr;
    TKante* Kante = nullptr;
    TPunkt Anfang{true}, Ende{true}, AnfangVersetzt{true}, EndeVersetzt{true};
    TAufliegendeKante* NachbarAnfang = nullptr;
    TAufliegendeKante* NachbarEnde = nullptr;
};

// The calculator of one object with resting edges or cut-outs. The area
// making (strips, resting edges, overlap removal) runs in Geometrie(); the
// order, the missing areas, the cut-outs, the inner-region rule and the
// sums per scheme follow it.
class TSWAKRechner {
public:
    TSWAKRechner(const TWSFEingabe& eingabe, std::vector<TDach*> daecher, std::vector<TFlaeche*> flaechen,
                 TFDProtokoll* protokoll);
    virtual ~TSWAKRechner();
    TSWAKRechner(const TSWAKRechner&) = delete;
    TSWAKRechner& operator=(const TSWAKRechner&) = delete;

    // The whole run; an exception of the geometry ends it with Ok false.
    void Berechne();

    void SetzeFehler(const QString& text);
    qint32 FlaechenIndex(const TFlaeche* f) const;
    void BerechneWindsog(TSWWsf& wsf);
    // Areas without corners or under 0,1 m² go; those with a measure are counted.
    void Empty();
    // Lowest corner first, on equal height the smaller range; stable.
    void Ordne();
    void Innenbereichtest();
    void Verklammerungsschemata();

    // The strips, inner regions and hip faces of the building's roof faces.
    void Findwsf(TDach& dach);
    void MakeNewWS(TFlaeche& f, TPunkt* a, TPunkt* e, TKantentyp typ);
    // The strip of a resting edge on the face, handed to SammleKante.
    void PruefeKantenTyp(TKante& q, TFlaeche& f);
    void SammleKante(std::unique_ptr<TAufliegendeKante> neu);
    void BegrenzeKette(TAufliegendeKante* r);
    void KetteZuFlaechen(TAufliegendeKante* r);
    // The overlap of one pair goes to the stronger suction.
    void KillOverlap(TSWWsf& a, TSWWsf& b);
    void KillOverlaps();
    void VereinigeFehlflaechen(TDach& dach);
    void SchneideFehlflaechenAus(TDach& dach);
    // True when the area is to be replaced by the pieces put into NeueFlaechen.
    bool SchneideAus(TSWWsf& w, TFlaeche& fehl);
    void FasseEbenenZusammen();
    void MacheFehlflaeche(TSWWsf& a, TSWWsf& b);
    // Strip width of an edge type on the face; with protocol when asked.
    double AbstandFuerKante(TKantentyp typ, TFlaeche* f, bool mitProtokoll);

    TWSFEingabe Eingabe;
    TWSFErgebnis Ergebnis;
    TFDProtokoll* Protokoll = nullptr;
    std::vector<TDach*> Daecher;
    std::vector<TFlaeche*> Flaechen;
    std::vector<std::unique_ptr<TSWWsf>> Windsogflaechen;
    std::vector<std::unique_ptr<TSWWsf>> NeueFlaechen;
    // Every strip record; Sammler holds those not reached through a chain.
    std::vector<std::unique_ptr<TAufliegendeKante>> Kantenstreifen;
    std::vector<TAufliegendeKante*> Sammler;
    // The project's edges for a run over many objects; none: walked here.
    const TSWProjektkanten* Kanten = nullptr;
    bool Durchdringung = false;
    QString Fehler;

protected:
    // Makes the areas of the faces and removes their overlaps.
    virtual void Geometrie();

private:
    struct Cacheeintrag {
        qint32 Index;
        TKantentyp Typ;
        TWSFlaecheErgebnis Ergebnis;
    };
    std::vector<Cacheeintrag> Windsogcache;
    void Rechne();
    TWSZiegelmasse ZiegelFuerFlaeche(qint32 index) const;
    double MittlereDecklaenge(TFlaeche* f);
    void MerkeAbstand(TKantentyp typ, TFlaeche* f);
    void Flaeche(PunkteArray punkte, TFlaeche* dachflaeche, TKantentyp typ, TFlaechenTyp ft = ftUnbekannt,
                 TInternalType ut = itNone);
};

// The result of the resting-edge calculation of one object.
void BerechneAufliegend(TWSFErgebnis& ergebnis, const std::vector<TDach*>& daecher,
                        const std::vector<TFlaeche*>& flaechen, const TWSFEingabe& eingabe, TFDProtokoll* protokoll,
                        const TSWProjektkanten* kanten = nullptr);
