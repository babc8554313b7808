#pragma once
// The pitched-roof wind suction with resting edges and roof penetrations:
// which objects need it, and its small rules (the strip width at a
// penetration, the rounding of its scheme areas).
#include "cad/aufmasskonstanten.h"

#include <vector>

class TDach;

// Edges of these types that lie inside a roof face are resting edges.
bool IstAufliegenderKantentyp(TKantentyp typ);

// True when a roof face of the buildings has a cut-out, or when an edge of a
// resting-edge type of the current project lies with both ends strictly
// inside one of their roof faces.
bool HatAufliegendeKanten(const std::vector<TDach*>& daecher);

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

// The calculator of one object with resting edges or cut-outs. The area
// making (strips, resting edges, missing areas) runs in Geometrie(); the
// order, the inner-region rule and the sums per scheme follow it.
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

    TWSFEingabe Eingabe;
    TWSFErgebnis Ergebnis;
    TFDProtokoll* Protokoll = nullptr;
    std::vector<TDach*> Daecher;
    std::vector<TFlaeche*> Flaechen;
    std::vector<std::unique_ptr<TSWWsf>> Windsogflaechen;
    std::vector<std::unique_ptr<TSWWsf>> NeueFlaechen;
    bool Durchdringung = false;
    QString Fehler;

protected:
    // Makes the areas of the faces; what is not built yet makes none.
    virtual void Geometrie();

private:
    struct Cacheeintrag {
        qint32 Index;
        TKantentyp Typ;
        TWSFlaecheErgebnis Ergebnis;
    };
    std::vector<Cacheeintrag> Windsogcache;
    void Rechne();
};

// The result of the resting-edge calculation of one object.
void BerechneAufliegend(TWSFErgebnis& ergebnis, const std::vector<TDach*>& daecher,
                        const std::vector<TFlaeche*>& flaechen, const TWSFEingabe& eingabe, TFDProtokoll* protokoll);
