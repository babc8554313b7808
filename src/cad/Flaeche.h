#pragma once
// The plane area `TFlaeche`: a polygon of `TPunkt` corners (its children, in
// outline order, the last closing to the first) with its own frame, kind,
// laying data and owned lists (cut-outs, blocked areas, modules, window
// combinations, polylines, helper objects). Roof, wall, cut-out and
// flat-roof areas derive from it.
//
// Change protocol: every corner holds the area in its dependents list, so a
// corner move calls `Geaendert`, which drops the caches (single areas,
// laying grid) unless the area is inside `BeginUpdate`/`EndUpdate`; the
// readers rebuild them on demand. Moves and rotations of the whole area run
// inside that bracket, carry the laying grid along and drop at its end what
// still shows the old place (single areas, flat copy, outline, crossing
// points). Every change of the corner list recomputes the frame (CalcLage).
// The point tests keep the corners in an array that they check against the
// corners on every use, so that coordinates written directly count as well.
//
// Winding: the frame computation and the winding check keep outlines
// clockwise seen in the area's own frame; the point tests do not depend on it.

#include "cad/cadtypes.h"
#include "foundation/GuidCompat.h"

#include <array>
#include <bitset>
#include <span>
#include <vector>

class TDach;
class TKante;
class TSchnittkante;
class TVerlegeraster;
class TFehlFlaeche;
class TVubSchicht;

enum TFlaechenTyp : quint8 {
    ftUnbekannt = 0,
    ftDach = 1,
    ftWand = 2,
    ftFenster = 3,
    ftOeffnung = 4,
    ftAll = 5,
    ftUmriss = 6,
    ftFlachdach = 7,
};

// The sub-kind of an area.
enum TInternalType : quint8 {
    itNone = 0,
    itGaube = 1,
    itKamin = 2,
    itFehl = 3,
    itAny = 4,
    itSichtSchalung = 5,
    itNichtSichtSchalung = 6,
    itZiegel = 7,
    itSchneidziegel = 8,
    itKleinschneidziegel = 9,
    itKegelflaeche = 10,
    itFenster = 11,
    itAttikaInnen = 12,
    itAttikaAussen = 13,
    itAttikaKrone = 14,
    itWindsog = 15,
    itRes2 = 16,
    itRes3 = 17,
    itRes4 = 18,
    itRes5 = 19,
    itRes6 = 20,
    itRes7 = 21,
    itRes8 = 22,
    itRes9 = 23,
    itEnde = 24,
};

// Bits of TFlaeche::Optionen.
enum : quint8 {
    foOption0 = 0x01,
    foOption1 = 0x02,
    foEinzelflaechenGueltig = 0x04, // the last decomposition gave valid single areas
    foUmrissBerechnung = 0x08,      // the outline take-off is in force
    foZerlegt = 0x10,               // a decomposition ran since the last change
    foOption5 = 0x20,
    foWandfenster = 0x40,           // an inserted wall window
};

// The corners of an area as plain positions.
using PunkteArray = std::vector<RPunkt>;

constexpr int VerlegeParameterAnzahl = 12;

// m²: cut-outs up to this size are neither deducted nor listed in the take-off.
constexpr double FehlflaecheAbzugGrenze = 2.5;

class TFlaeche : public TCADBase {
    QIV_CLASS(TFlaeche, TCADBase)
public:
    static constexpr quint8 ClassVersion = 20;

    TFlaeche() : TFlaeche(0.0) {}
    explicit TFlaeche(double ueberstand);
    ~TFlaeche() override;
    static void* operator new(std::size_t size);
    static void operator delete(void* objekt, std::size_t size);

    TGUID GUID;
    double CoverageLength = -1;           // -1 = not set; project XML only
    quint8 Traufabschnittsart = 1;        // 0 zero angle, 1 follows Alpha, 2 own value
    double Traufabschnittswinkel = 0;     // degrees, never negative
    std::unique_ptr<TFlaeche> FlachKopie; // cache: the area laid into the XY plane
    quint8 Optionen = foOption0;
    TInternalType UnterTyp = itNone;
    RPunkt fpv;                           // reference point of the frame
    double Alpha = 0;                     // slope
    double Beta = 0;
    double Gamma = 0;                     // direction of the eaves line
    TFlaechenTyp Typ = ftUnbekannt;
    // The axis points of the frame, owned; never none.
    std::unique_ptr<TPunkt> pt1, pt2, ph1, ph2;
    std::unique_ptr<TCADBase> Einzelflaechen; // cache: the take-off single areas
    // cache: the outline's own area when the last decomposition measured none
    // (the take-off then keeps it); -1 otherwise
    double Schlichtflaeche = -1;
    std::unique_ptr<TCADBase> Fehlflaechen;   // cut-outs; never none
    std::unique_ptr<TCADBase> Sperrflaechen;  // areas where no module may lie; never none
    std::unique_ptr<TCADBase> Solarmodule;    // module areas; never none
    bool Temp = false;                        // a building generator's helper area
    // The building whose own child the area is, kept by the building's
    // child list (none outside one); not owned, not copied, not streamed,
    // and read only after the building is found among the project's.
    TDach* Gebaeude = nullptr;
    std::unique_ptr<TCADBase> Bezugsobjekt;
    std::unique_ptr<TVerlegeraster> Verlegeraster; // cache: the laying grid
    QString Ursprungsname;                    // the generator's name for the area's role
    double Sparrenabstand;                    // stored, used by no computation
    double Sparrenbreite = 0.08;              // stored, used by no computation
    double Ueberstand = 0;
    // How the layer solving raises the area: 0 vertically, 1 and 2 along
    // the vertical turned about the eaves line by VersatzWinkel (degrees).
    // Kept with the area while the program runs and copied with it; neither
    // the object stream nor the project XML has room for them, so an area
    // read from a file is raised vertically.
    quint8 VersatzArt = 0;
    double VersatzWinkel = 0;
    std::unique_ptr<TCADBase> Polylinien;     // never none
    std::unique_ptr<TCADBase> Hilfsobjekte;   // none after loading
    std::unique_ptr<TCADBase> NeueindeckungSchichten; // none = the building's
    std::unique_ptr<TCADBase> AbrissSchichten;        // none = the building's
    double Lattabstand = -1;                  // batten spacing in force; -1 = not defined
    std::array<double, VerlegeParameterAnzahl> VerlegeParameter{0.04, 0.35, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    double MittelwertVerlegung = -1;          // column spacing in force
    double VerlegeReserve = 0;                // stored, used by no computation
    bool VerlegeParameterFehlen = true;
    qint32 UpdateZaehler = 0;
    QString Name;
    std::unique_ptr<TFlaeche> Umriss;         // the outline area of the outline take-off
    TMenuItem* DachortMenuItem = nullptr;     // owned by the context menu
    std::function<void(TPopupMenu*)> AltesPopupEreignis;
    std::unique_ptr<TCADBase> Fensterkombinationen; // roof-window combinations, or none
    std::unique_ptr<TCADBase> Schnittpunkte;  // crossings with overlapping areas; never none
    std::bitset<256> Strichkanten;            // corners whose outgoing edge is drawn dashed

    // Turns a new area into one of a building generator: kind, sub-kind and
    // names, no corners, the frame turned by the angles (degrees) and moved
    // to the position, the next area number.
    void Init(TFlaechenTyp typ, const RPunkt& position, double alpha, double beta, double gamma, double ueberstand,
              const QString& name, double breite, TInternalType unterTyp);
    // The corners at the positions, their frame, then kind and sub-kind;
    // Optionen 1. Used by CreateFromArray on a new area.
    void InitFromArray(std::span<const RPunkt> punkte, TFlaechenTyp typ, TInternalType unterTyp);

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;

    // --- corners and edges ---
    // Corner i, or none for an entry that is no point; an index outside the
    // list raises EListError.
    TPunkt* Punkt(int index) const;
    TPunkt* GetPunkt(int index) const { return Punkt(index); }
    // The line through corner i and its cyclic successor.
    void GetKante(int index, RRaumgerade& gerade) const;
    // Removes repeated corners (the earlier one goes) and corners on the
    // straight line between their neighbours (with the same edge type on
    // both sides, or always with erzwingen); the corners left.
    int BereinigePunkte(bool erzwingen);
    // The same without erzwingen, where the take-off keeps its quantity by
    // it: on a dense arc every corner lies within the model's tolerance of
    // its neighbours' chord, and the arc keeps its corners.
    int BereinigePunkteMengentreu();
    // Removes the spikes of no width, where the outline runs out along a
    // line and back along it: the tip, then the corner that repeats its
    // neighbour, until none is left; the corners left.
    int EntferneSpitzen();
    // Every corner object once, the first occurrence kept.
    void EntferneDoppelteEckpunkte();
    void GetPointArray(const QRect& ansicht, std::vector<QPoint>& punkte);
    // The Z of the lowest corner; -1 without corners.
    double GetMinZ() const;
    void GetPunkteArray(PunkteArray& punkte) const;
    // The first corner at the position, or none.
    TPunkt* FindEckpunkt(const RPunkt& p) const;
    // Empties Schnittpunkte and removes every corner that is an intersection point.
    void EntferneSchnittpunkte();

    // --- corner sets ---
    // The same number of corners, each of this area at a corner of the other.
    bool GleichePunkte(const TFlaeche& andere) const;
    // Every corner of the other strictly inside this area; true without corners.
    bool EnthaeltAlle(const TFlaeche& andere);
    // The first cut-out along one of whose edges the edge runs; false and
    // none when there is none.
    bool FindFehlflaeche(const TKante& kante, TFlaeche*& fehlflaeche) const;

    // --- options, names, kinds ---
    bool GetOption0() const { return Optionen & foOption0; }
    void SetOption0(bool value) { setOption(foOption0, value); }
    bool GetOption1() const { return Optionen & foOption1; }
    void SetOption1(bool value) { setOption(foOption1, value); }
    bool GetOption5() const { return Optionen & foOption5; }
    void SetOption5(bool value) { setOption(foOption5, value); }
    bool IstWandfenster() const { return Optionen & foWandfenster; }
    TInternalType GetUnterTyp() const { return UnterTyp; }
    void SetUnterTyp(TInternalType value);
    void SetName(const QString& text);
    // Option 0 follows the slope: cleared below 10 degrees.
    void SetAlpha(double value);
    void SetBeta(double value) { Beta = value; }
    void SetGamma(double value) { Gamma = value; }
    // Moves the whole area so that the reference point lands at p.
    void SetFpv(const RPunkt& p);
    // Created empty on first use.
    TCADBase* GetFensterKombinationen();
    // The area of the outline projected onto the ground plane.
    double GetGrundflaeche() const;
    virtual TCADBase* GetBezugsobjekt();

    // --- laying parameters ---
    // Index 0 to 11; a changed value drops the derived data.
    void SetVerlegeParameter(int index, double wert);
    bool VerlegeParameterDefiniert() const;
    // The parameters from the pitch, the data pool and the verge elements of
    // the project's covering layer; nothing without a current project.
    void CalcVerlegeParameter();
    // The same with the verge values of the given covering layer (none: no
    // verge values) instead of the project's; the loaded pool gives the rest.
    void CalcVerlegeParameter(TVubSchicht* eindeckung);
    // Batten rows; -1 while the parameters are not all defined. Adjusts Lattabstand.
    int CalcReihen();
    // Tile column spacings; -1 while undefined. Adjusts MittelwertVerlegung.
    int CalcSpalten();
    bool HasVerlegeraster() const { return bool(Verlegeraster); }
    void SetVerlegeraster(std::unique_ptr<TVerlegeraster> raster);
    // The area's own layer lists, else its building's; none without either.
    TCADBase* GetNeueindeckungSchichten();
    // The area's layer build-up, else that of its building (the given one,
    // else the one found in the current project), else the project's default.
    TCADBase* GetDatenpoolObjektA(TDach* gebaeude = nullptr);
    // The sum of the thicknesses (cm) of the layers of that build-up.
    double GetSchichtstaerke(TDach* gebaeude = nullptr);
    TCADBase* GetAbrissSchichten();
    // Length along the slope.
    virtual double GetSparrenlaenge();

    // --- eaves section ---
    void SetTraufabschnittsart(quint8 art);
    // A negative angle raises "Der Traufabschnittswinkel darf nicht kleiner als 0 sein!".
    void SetTraufabschnittswinkel(double winkel);

    // --- change protocol ---
    // Drops the derived data unless inside an update bracket; the corners
    // call it when they move.
    void Geaendert();
    // The corner array of the point tests no longer holds, also inside an
    // update bracket: a corner got or lost a child.
    void EckenabbildVerwerfen();
    void BeginUpdate() { ++UpdateZaehler; }
    void EndUpdate() { --UpdateZaehler; }

    // --- geometry ---
    // The plane through the axis points, else through corners 0, 1, 2; the
    // kind etWrong (other coefficients untouched) when neither gives one.
    void GetEbene(REbene& ebene) const;
    REbene Ebene() const
    {
        REbene ebene;
        GetEbene(ebene);
        return ebene;
    }
    bool IstEckpunkt(const RPunkt& p) const;
    // At a corner, on an edge or inside; with ohneFehlflaechen, not inside a cut-out.
    bool PunktInFlaeche(const RPunkt& p, bool ohneFehlflaechen);
    // Inside, not at a corner or on an edge; with ohneFehlflaechen, in no cut-out.
    bool PunktImInneren(const RPunkt& p, bool ohneFehlflaechen);
    // Lays the area into the XY plane, the edge from corner 0 to the last
    // corner along +X; the turn applied (degrees).
    double Flachlegen();
    // Lays the area flat in place with its frame, moved to x, y >= 0; the last move.
    void FlachlegenKopie(RPunkt& versatz);
    // Removes repeated corners; false for a crossing outline.
    bool IstEinfachesPolygon();
    // Two corner objects at one position.
    bool HatWiederholteEcken() const;
    // Of two corners at one position the earlier goes, as the simplicity
    // test removes them; how many went.
    int EntferneWiederholteEcken();
    // Reverses the corners of a non-wall area that run the wrong way round.
    void PruefeDrehsinn();
    // Adds an intersection point wherever an edge of this area meets the
    // line in which the two planes meet, inside both areas.
    void AddSchnittpunkteMit(TFlaeche& andere);
    // At a corner or on an edge.
    bool PunktAufRand(const RPunkt& p) const;
    bool PunktAufRandP(const TPunkt* p) const;
    // The corner at which the edge holding p starts; none when p is on no edge.
    TPunkt* FindKantenstart(const TPunkt* p) const;
    TPunkt* FindKantenstartBei(const RPunkt& p) const;
    // A point strictly inside, found near a corner; (-100, -100, -100) when none.
    RPunkt GetInnenpunkt();
    // The angles (radians) between the negated unit normal and the three axes;
    // unchanged when the area has no plane.
    void GetNormalenwinkel(RPunkt& winkel) const;
    // Along the normal onto the plane; false when the line misses it.
    bool ProjiziereAufEbene(RPunkt& ziel, const RPunkt& punkt) const;
    bool PunktInEbene(const RPunkt& punkt) const;
    // On the side of the plane its frame faces away from; false in the plane.
    bool PunktHinterEbene(const RPunkt& punkt) const;

    // --- position data ---
    // The frame from the corners: horizontal areas are turned clockwise seen
    // from above and framed at their box minimum; sloped ones get the eaves
    // direction (Gamma), the slope (Alpha) and the origin where the area
    // begins along the eaves at the height of its lowest corner. With
    // pruefeDrehsinn a sloped area's winding is checked afterwards.
    void CalcLage(bool pruefeDrehsinn);
    // Alpha.
    double GetNeigung() override;
    // Lays the area flat with the corner at the origin and the edge from its
    // predecessor along +X; the turn applied in the plane (degrees). The
    // angles stay, so a caller can turn a clone back. 0 and nothing changed
    // when the point is not a corner.
    double GetNeigungAnPunkt(TPunkt* punkt);
    // The depth in plan across the eaves line; 0 for a wall.
    double GetGrundrissTiefe();
    // The laying grid; without one, none, and a new FlachKopie is laid.
    virtual TVerlegeraster* GetVerlegeraster();
    // The point of the plane under the screen position, seen from Augpunkt.
    void BildschirmZuWelt(RPunkt& ziel, const QRect& ansicht, int x, int y);
    // The fill colour by kind, the back colour when Augpunkt sees the back.
    TColor GetFlaechenfarbe() const;
    // The colour Paint fills with; a kind with a fill of its own overrides it.
    virtual TColor GetFuellfarbe() const { return GetFlaechenfarbe(); }
    // Outline and fill are drawn even while AllesZeichnen is off.
    virtual bool ZeichnetOhneAllesZeichnen() const { return false; }
    // Augpunkt lies on the back of the plane through pt1, ph1, pt2.
    bool VonHintenGesehen() const;
    // Reverses the corners; with neuberechnen the frame follows.
    void PunkteUmkehren(bool neuberechnen);

    // --- edge classification ---
    // The edge type of the segment seen from this area alone; ktUnbekannt
    // when it is no edge of it and crosses none.
    virtual TKantentyp KlassifiziereStrecke(const RPunkt& a, const RPunkt& b);
    // The automatic type of the edge between the corners at a and b, kept in
    // the corner the edge starts at; asked of the current project's
    // buildings, without a project of this area.
    virtual TKantentyp GetKantentypZwischen(const RPunkt& a, const RPunkt& b);
    // The same for the edge leaving the corner.
    virtual TKantentyp GetKantentypAb(TPunkt* ecke);
    // The same, asked of the given buildings instead of the project's.
    TKantentyp KantentypAb(TPunkt* ecke, const TKantentypQuelle& quelle);

    // --- corner order, lines, picking ---
    // Shifts the corners cyclically so that the lowest comes first (of
    // equally low ones the first along the eaves).
    void OrdneStartpunkt();
    // The corner the eaves edge starts at, or none.
    TPunkt* FindTraufpunkt();
    // The distinct points where the line meets the outline (and the cut-outs'
    // outlines), sorted by X, Y, Z.
    void SchnittpunkteMitGerade(std::vector<RPunkt>& punkte, const RRaumgerade& gerade, bool mitFehlflaechen);
    // The first and last of the sorted outline crossings; true for two or more.
    bool GetPunkteAufGerade(const RRaumgerade& gerade, RPunkt& erster, RPunkt& letzter);
    // The centroid for three or four corners, else the middle of the box.
    void GetSchwerpunkt(RPunkt& mitte) const;

    // --- lines across the area, screen positions, transforms ---
    // The pieces of the line inside the area (with ohneFehlflaechen, not in a
    // cut-out); owned by the caller.
    [[nodiscard]] std::vector<std::unique_ptr<TSchnittkante>> GetSchnittkanten(const RRaumgerade& gerade,
                                                                              bool ohneFehlflaechen);
    // The pieces of the segment p1-p2 inside the area, from p1 on.
    [[nodiscard]] std::vector<std::unique_ptr<TSchnittkante>> GetInnenstrecken(const RPunkt& p1, const RPunkt& p2,
                                                                              bool ohneFehlflaechen);
    // Where the segment crosses the outline or a cut-out's outline, with its
    // ends when they lie in the area, from p1 on.
    void GetDurchstosspunkte(std::vector<RPunkt>& punkte, const TPunkt& p1, const TPunkt& p2);
    // Where the line common to both planes crosses an edge of either area, inside both.
    void GetSchnittpunkteMit(TFlaeche& andere, std::vector<RPunkt>& punkte);
    // The line parallel to the edge holding p at the distance, towards the
    // inside when nachInnen; kind gtWrong when p lies on no edge.
    void GetParalleleZuKante(RRaumgerade& gerade, const TPunkt& p, bool nachInnen, double abstand);
    // The position moved by abstand along the direction of the normal angles.
    void PunktEntlangNormale(RPunkt& ergebnis, const TPunkt& p, double abstand) const;
    void VektorEntlangNormale(RPunkt& ergebnis, const RPunkt& v, double abstand) const;
    // The edge the detail view draws from FlachKopie's corner `ecke` to the
    // next, in the flat frame: the copy's, and the area's own where a laying
    // grid moved the copy's corners by the edge allowances. False for a
    // corner that is not the copy's.
    bool DetailKante(const TPunkt* ecke, RPunkt& a, RPunkt& b);
    // The point of FlachKopie under the screen position, seen straight on;
    // (0, 0, 0) without a flat copy.
    void BildschirmZuFlaeche(RPunkt& ergebnis, const QRect& ansicht, int x, int y);
    // The screen position snapped to the raster dx, dy that starts at the flat
    // copy's lowest X and lowest Y corners (given back).
    void FangeRasterpunkt(RPunkt& ergebnis, const QRect& ansicht, int x, int y, double dx, double dy, RPunkt& minX,
                          RPunkt& minY);
    // Z := 0 for every corner and axis point, Alpha 0.
    void ProjiziereAufXY();
    // Changes the overhang and shifts the area in plan across its eaves line.
    void SetUeberstand(double wert);

    // Merges b (coplanar, same kind) and this area: afterwards nothing has
    // changed, or this area is empty and b holds the union with the cut-outs
    // of both, or both are empty (the same outline run the other way).
    void VereinigeMit(TFlaeche& b);

    // --- wall windows ---
    // The bottom line of a wall (start, end, horizontal unit direction, its
    // length) and the upward unit vector in the wall's plane; false when the
    // wall has none (too few corners, no bottom line, lying too flat).
    bool GetWandrahmen(RPunkt& start, RPunkt& ende, RPunkt& richtung, RPunkt& oben, double& laenge) const;
    // Sets a window of the measures into the wall (distance along the wall,
    // vertical sill height); none and the reason in meldung when a check
    // fails; with nurPruefen only the checks.
    TFehlFlaeche* FensterEinsetzenMitMassen(double abstand, double bruestung, double breite, double hoehe,
                                            bool mittig, QString& meldung, bool nurPruefen);
    void SetWandfenster(bool value);
    int GetWandfensterAnzahl() const;
    // Frees every wall window, the other cut-outs stay; how many there were.
    int EntferneWandfenster();
    // For the building setting kept windows in again: a house or dormer wall,
    // the window in its plane (within 5 mm) and strictly inside.
    bool KannFensterEinsetzen(TFlaeche* fenster);
    // Takes the window over as a wall window, unchecked.
    void FensterEinsetzen(TFlaeche* fenster);
    // The wall's context commands "Fenster einsetzen ..." and
    // "Wandfenster entfernen ...": they ask through the message handler and
    // FensterDialogHook and never raise.
    void PopUpFensterEinsetzen();
    void PopUpWandfensterEntfernen();

    // --- context menu ---
    // Built once: the base items, "&Eigenschaften", "Dachort" (not on a
    // cut-out) and, on house and dormer walls, the wall-window commands.
    TPopupMenu* GetPopupMenu() override;
    // "&Eigenschaften": the area editor; what it hands back goes into this
    // area alone or, for a face of a standard building, into the building's
    // input page, which builds it anew.
    void PopUpEigenschaften();
    // The wall windows in blue, filled for the filled styles.
    void PaintWandfenster(const QRect& rect, Canvas& canvas);

    // --- take-off: single areas, outline take-off, cut-out clipping ---
    // The single areas, decomposed on first use; an empty list when none.
    TCADBase* GetEinzelflaechen();
    // The whole area, else the fewest horizontal strips, else (with
    // mitUmriss) the outline take-off, else ear clipping; nurDreiecke goes
    // straight to the triangles.
    void ZerlegeInEinzelflaechen(bool nurDreiecke, bool mitUmriss);
private:
    // The strips, the outline take-off and the triangles of quelle (this
    // area or a copy of it; far from the origin on a copy moved there); only
    // what covers the outline, of area soll, is kept.
    void zerlegeAmUrsprung(TFlaeche& quelle, const PunkteArray& punkte, double soll, bool nurDreiecke,
                           bool mitUmriss);
public:
    bool IstZerlegt() const;
    bool EinzelflaechenGueltig(bool umrissErlaubt);
    bool IstUmrissBerechnung();
    // Umriss := the smallest rectangle around the hull, its cut-outs the
    // pieces outside the area; never nested.
    void BerechneUmriss();
    std::unique_ptr<TFlaeche> CreateKonvexeHuelle();
    std::unique_ptr<TFlaeche> CreateUmriss();
    // The pieces into which the intersection edges split the area (never an
    // empty list); rings inside become cut-outs of the area. Raises
    // "Fehler" when a crossing chain finds no way round.
    [[nodiscard]] std::unique_ptr<TCADBase> SchneideMit(TCADBase* kanten);

    // --- take-off classes, names and deductions ---
    void GetKurzname(QString& text);
    virtual void GetFlaechenTypName(QString& text);
    // The area as a message names it: in a building of the current project
    // with the building's name, as the take-off tree lists it ("Walmdach
    // Gaubenwand 4"); else its own name.
    QString GetMeldename();
    void GetFlaechenklasse(TMengenTyp& klasse);
    // The cut-outs above FehlflaecheAbzugGrenze.
    virtual double GetFehlflaechenSumme();
    double GetFehlflaechenAbzug();
    double GetNettoflaeche();
    double GetAbzugsfaktor();

    // --- overrides ---
    void GetMinMax(RPunkt& min, RPunkt& max) override;
    void Refresh() override;
    void FreeTempData() override;
    // Always a TFlaeche; derived classes keep theirs with their own.
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
    void SetSelected(bool value) override;
    // Corners, axis points, then the frame.
    void Transformieren(const TMatrix4f& m) override;
    // Corners, frame, polylines and single areas; the cut-outs stay.
    void Skalieren(const RPunkt& zentrum, double fx, double fy, double fz) override;
    void Verschieben(double dx, double dy, double dz) override;
    void Drehen(const RPunkt& zentrum, double ax, double ay, double az) override;
    void DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az) override;
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    double GetMenge(bool immer) override;
    TMengenTyp GetMengenTyp() override;
    void GetTypName(QString& text) override;
    void AufmassToXML(pugi::xml_node node) override;
    // Level 0 and below: the type name; 1: the net quantity "%.3f qm".
    void GetHint(QString& text, int level, bool kurz) override;
    // Kind code, number, corners closed by the first; the cut-outs' blocks after
    // those of roofs, walls and flat roofs.
    void WriteHaustext(QTextStream& datei) override;
    void DescribeXML(pugi::xml_node node) override;
    // The area element; cut-outs, corners, single areas and base line inside.
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    // Kinds, name, identity, overhang, cut-outs (to 64 levels) and corners,
    // always plain points; the frame from the corners.
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;
    // The triangle lines of the single areas.
    void WriteDreiecke(QTextStream& datei) override;
    // The inner angle (degrees, 0..360) at a corner; raises for a point that is none.
    double GetInnenwinkel(const TPunkt* ecke);
    // The ASCII STL facets of a fresh triangulation, '.' and six decimals.
    void WriteEinzelflaechen(QIODevice& stream);
    void SelectByKind(TMengenTyp kind) override;
    // Cut-outs, axis markers or corners, outline and fill by Zeichenart, label, modules.
    void Paint(const QRect& rect, Canvas& canvas) override;
    // The children's overlays, then the intersection points.
    void PaintOverlay(const QRect& rect, Canvas& canvas) override;
    // The outlines of the whole and cut tiles whose line crosses the
    // rectangle, from zoom level 4 on and seen from the front only.
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
    // The area alone laid flat into the rectangle (through an image with ueberBitmap).
    void PaintInRect(const QRect& rect, Canvas& canvas, bool ueberBitmap) override;
    // Also in the polylines and the helper objects, which answer for the area.
    TCADBase* FindParent(const TCADBase* obj) override;

    // --- helper objects (display only, never stored) ---
    void ClearHilfsobjekte();
    // Appends copies of the project's help lines and help points in the area's plane.
    void CollectHilfsobjekteInFlaeche();
    // Replaces the low-point markers here and in FlachKopie; X, Y pairs, an
    // odd last value ignored; the height of pt1.
    void SetzeTiefpunktMarken(std::span<const double> punkte);
    // Model positions into the frame of the flat copy, in place.
    void ZuFlachkoordinaten(std::span<RPunkt> punkte);

protected:
    void Notify(TQivPersistent* child, TListNotification action) override;

private:
    class Bewegungsklammer;
    void dachortPopup(TPopupMenu* sender);
    void setOption(quint8 bit, bool value);
    void dropCaches();
    // Single areas, flat copy, outline and intersection points: gone after a move.
    void dropLagedaten();
    // What the frame and the point tests read (corners, frame, polylines,
    // helper objects): cheaper than a clone, which copies every list.
    std::unique_ptr<TFlaeche> arbeitskopie() const;
    void drehsinnWaagerecht();
    void lageGeneigt(bool pruefeDrehsinn);
    void rahmenGeneigt(bool pruefeDrehsinn);
    bool traufrichtung(const REbene& e, const RPunkt& p);
    // The lowest corners in list order, equal heights within 1e-4.
    std::vector<TPunkt*> tiefsteEcken(double start) const;
    void eckeNachVorn(const TPunkt* ecke);
    TKantentyp klassifiziereEcken(TPunkt* ca, TPunkt* cb);
    bool kreuztRand(const RPunkt& a, const RPunkt& b, bool gleicheGerade) const;
    void kantenSchnittpunkte(const RRaumgerade& gerade, std::vector<RPunkt>& punkte) const;
    TCADBase* findAtDetail(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra);
    // Moves or turns everything the area owns besides its corners.
    template <class Action>
    void forEachOwnedPart(Action action);
    void drehenImpl(const RPunkt& zentrum, double ax, double ay, double az, bool grad);
    bool fehlflaecheAusserhalb(TFlaeche& fehlflaeche);
    // The line in which the planes of the two overlapping areas meet.
    bool schnittgeradeMit(TFlaeche& andere, RRaumgerade& schnitt);
    // Overlapping cut-outs merged, in passes, until a pass merges none.
    void vereinigeFehlflaechen();
    // The box of a clone laid flat.
    void flachBox(RPunkt& min, RPunkt& max);

    // The corners' positions in one array for the point tests. Corner
    // coordinates are also written directly, so every use first compares
    // the array with the corners; its storage grows with the corner list,
    // so that the point tests allocate nothing.
    struct Eckenabbild;
    struct EckenabbildLoeschen {
        void operator()(Eckenabbild* abbild) const;
    };
    std::unique_ptr<Eckenabbild, EckenabbildLoeschen> m_eckenabbild;
    void eckenabbildVorhalten();
    // The array when it shows the corners as they are now, else none (an
    // entry that is no plain corner).
    Eckenabbild* gueltigesEckenabbild();

    // The working copy laid flat for the side test of an edge, with what it
    // was made from (corners and frame); made anew as soon as any of that
    // differs, so it answers exactly as a fresh copy would.
    struct Kantenseite;
    struct KantenseiteLoeschen {
        void operator()(Kantenseite* seite) const;
    };
    std::unique_ptr<Kantenseite, KantenseiteLoeschen> m_kantenseite;
    Kantenseite& kantenseite();
    // GetKantentypZwischen, asked of quelle when one is given.
    TKantentyp kantentypZwischen(const RPunkt& a, const RPunkt& b, const TKantentypQuelle* quelle);
};

// The cut-out area subtracted from a roof or wall area.
class TFehlFlaeche : public TFlaeche {
    QIV_CLASS(TFehlFlaeche, TFlaeche)
public:
    using TFlaeche::TFlaeche;
    [[nodiscard]] TCADBase* Clone() override;
};

// A new area of class T with the corners at the positions, kind and sub-kind.
template <class T = TFlaeche>
std::unique_ptr<T> CreateFromArray(std::span<const RPunkt> punkte, TFlaechenTyp typ, TInternalType unterTyp,
                                   double ueberstand)
{
    static_assert(std::is_base_of_v<TFlaeche, T>);
    auto flaeche = std::make_unique<T>(ueberstand);
    flaeche->InitFromArray(punkte, typ, unterTyp);
    return flaeche;
}

// The same from the positions of the points among the list's children.
template <class T = TFlaeche>
std::unique_ptr<T> CreateFromPunktliste(const TCADBase& liste, TFlaechenTyp typ, TInternalType unterTyp,
                                        double ueberstand)
{
    PunkteArray punkte;
    for (int i = 0; i < liste.Count(); ++i)
        if (auto* p = dynamic_cast<TPunkt*>(liste.Child(i)))
            punkte.push_back(p->GetPosition());
    return CreateFromArray<T>(punkte, typ, unterTyp, ueberstand);
}

// Appends clones of every CAD object of the source list.
void KloneListe(TCADBase& ziel, const TCADBase& quelle);
// The areas among the list's children, in order.
std::vector<TFlaeche*> FlaechenIn(const TCADBase& liste);
// EntferneSchnittpunkte for every area of the list.
void EntferneSchnittpunkteInListe(TCADBase& liste);

// The program-wide running number of areas made by building generators:
// each call adds 1 and answers the new value.
qint32 NaechsteFlaechennummer();
void ResetFlaechennummer();

// Set by the STL export for its run: the mean of all corners; walls face away from it.
extern RPunkt STLZentrum;
extern bool STLZentrumGueltig;

// The eye point of the current view, kept by the drawing code.
extern RPunkt Augpunkt;

// The point of the plane under the screen position, seen from Augpunkt.
void BildschirmZuEbene(const REbene& ebene, RPunkt& ziel, const QRect& ansicht, int x, int y);
// The point at height 0 under the screen position: the line of sight met
// with the ground plane; (0, 0, 0) while the model is empty.
RPunkt BodenpunktUnter(TCADBase& modell, const QRect& ansicht, int x, int y);

// The fits of the drawing scale: DrawFaktor (0 without an object) so that
// the object's box fills the rectangle, divided by faktor; all but the
// last also set SichtMin/SichtMax to the box.
void FitViewScale3D(const QRect& rechteck, TCADBase* objekt, double faktor);
void FitViewScaleXY(const QRect& rechteck, TCADBase* objekt, double faktor);
void FitViewScaleXZ(const QRect& rechteck, TCADBase* objekt);
void FitViewScaleYZ(const QRect& rechteck, TCADBase* objekt);
// The object as seen in the plane; raises for a plane of kind etWrong.
void FitViewScaleInAnsicht(const REbene& ebene, const QRect& rechteck, TCADBase* objekt, double faktor);

// The area whose outline the sort orders of the cut-out clipping refer to.
extern TFlaeche* SchnittReferenzflaeche;
// On the outline of SchnittReferenzflaeche or at one of its corners.
bool IstReferenzRandpunkt(const TPunkt* p);
// Two point chains (lists of points): -1 when a starts and ends on the
// reference outline, else 1 when b does, else 0.
int VergleicheRandketten(const TCADBase* a, const TCADBase* b);
// Two edge pieces, each a start point and an optional end point: the piece
// that reaches the reference outline first comes first.
int VergleicheRandkanten(const TPunkt* anfangX, const TPunkt* endeX, const TPunkt* anfangY, const TPunkt* endeY);
int VergleicheRandkanten(const TSchnittkante* x, const TSchnittkante* y);
