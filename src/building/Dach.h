#pragma once
// The building `TDach`: the owner of the roof and wall areas of one building
// (its children) and of everything that belongs to the building as a whole:
// its original areas (the areas before the last intersection, from which it
// is solved again and through which it is stored), attic rooms, part lists,
// layer lists, reference point and base angle, and the value list of a
// parametric building. Every roof type, dormer, chimney and roof window
// derives from it.
//
// The current areas are never written to a stream: Save writes the original
// areas, Load makes the current areas clones of them. The project's save
// first makes the originals clones of the current areas.

#include "building/Raumliste.h"
#include "cad/cadtypes.h"

#include <functional>
#include <memory>
#include <vector>

class TBemassungsseiten;
class TFlaeche;
class TKante;
class TTempSchnittgerade;
class TVubGUID;

// The part lists of Teillisten, by index.
enum : int {
    tlSichtschalung = 0,      // boarding pieces seen from outside
    tlNichtSichtschalung = 1, // the other pieces and the cut-outs of the seen ones
    tlDachsystemteile = 2,    // roof-system parts (TDachsystem)
    tlStandardflaechen = 3,
    tlZeichenobjekte = 4,     // drawn with the building, registered with the project
    tlBemassungsseiten = 5,   // TBemassungsseiten, one per area of the detail view
    TeillistenAnzahl = 6,
};

class TDach : public TCADBase {
    QIV_CLASS(TDach, TCADBase)
public:
    static constexpr quint8 ClassVersion = 13;

    TDach();
    ~TDach() override;

    QString Name;
    // Never copied by Assign; never none.
    std::unique_ptr<TVubGUID> GUID;
    // The building's own layer build-ups (data-pool objects); none = the project's.
    std::unique_ptr<TCADBase> AbrissSchichten;
    std::unique_ptr<TCADBase> NeueindeckungSchichten;
    // Working list of manual solving; none outside it.
    std::unique_ptr<TCADBase> Nachbarschnittgeraden;
    double MinTraufhoehe = 0;
    // The roof-type button of a parametric building; -1 for none.
    qint32 Typnummer = -1;
    // The values of a parametric building in the order of its input page.
    std::vector<double> WerteArray;
    std::unique_ptr<TPunkt> RefPoint;
    double Grundwinkel = 0;        // degrees, the accumulated turn about the vertical
    double Raumschnitthoehe = 0.6; // metres above the attic floor
    std::unique_ptr<TRaumliste> Raumliste;
    // Plan outline of the eaves, a working area of the solvers; none outside them.
    std::unique_ptr<TFlaeche> Traufumriss;
    double Dachgeschosshoehe = 2.8;
    // Exactly six sub-lists (see tl... above); owned.
    std::unique_ptr<TCADBase> Teillisten;
    // Clones of the auxiliary planes set aside by the last intersection.
    std::unique_ptr<TCADBase> Hilfsflaechen;
    QString WetoRoofData;
    // Working lists of the intersection in space; empty outside it.
    std::unique_ptr<TCADBase> Schnittgeraden;
    std::unique_ptr<TCADBase> Schnittknoten;
    // Clones of the areas before the last intersection; owned, never none.
    std::unique_ptr<TCADBase> OriginalFlaechen;
    // Own areas overlapping other buildings, filled by the project's intersection.
    std::unique_ptr<TCADBase> Verschneidungsflaechen;
    // Copies of the outline points, built by CalcUmriss; none before.
    std::unique_ptr<TCADBase> Umriss;
    // The footprint, built on demand by GetGrundriss.
    std::unique_ptr<TFlaeche> Grundriss;
    // Whether the context menu offers the solving commands.
    bool Ausmittelbar = true;

    TMenuItem* MiEigenschaftenStandardbauten = nullptr; // owned by the context menu

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    TPopupMenu* GetPopupMenu() override;
    void SetSelected(bool value) override;
    // A plain TDach whatever the class of the source; kinds override it.
    [[nodiscard]] TCADBase* Clone() override;
    void GetHint(QString& text, int level, bool kurz) override;
    void Assign(TCADBase& source) override;
    void FreeZusatzdaten() override;
    void Verschieben(double dx, double dy, double dz) override;
    void Drehen(const RPunkt& zentrum, double ax, double ay, double az) override;
    void DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az) override;
    void PaintOverlay(const QRect& rect, Canvas& canvas) override;
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    TCADBase* FindParent(const TCADBase* obj) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void PopupMenuPopup(TPopupMenu* sender) override;
    // Numbers the areas per class on the current project's counters (on
    // counters of its own outside a project), drops the outline and the
    // footprint and puts every roof-system part on the area it stands on.
    void Refresh() override;
    // A building made only to look edges up in: its refresh gives no numbers
    // (which would decompose every area to tell small ones).
    bool OhneNummern = false;
    // The element "Dach" with areas, parts and original areas.
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void DescribeXML(pugi::xml_node node) override;
    // Raises on a child element the building does not know.
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;
    // The roof element with one section per original wall; raises when a
    // wall has no roof area of its direction (lines written stay).
    void WriteWetoXML(QTextStream& datei) override;

    // --- introduced, in slot order ---
    virtual TRaumliste* GetRaumliste();
    virtual void GetName(QString& text);
    // The footprint; none when the original walls give none. A building
    // turned about a horizontal axis has it on its tilted floor.
    virtual TFlaeche* GetGrundriss();
    // Empties the original areas and fills them with clones of the current ones.
    virtual void SaveOriginalFlaechen();
    // The current areas become clones of the original ones.
    virtual void RestoreOriginalFlaechen();
    // The file keeps only the original areas: what the user put onto the
    // current (cut) areas of an original's identity (polylines, solar
    // modules, blocked areas, module data) goes back to that original.
    void FlaechendatenInOriginale();
    // After an intersection the parts of one original each hold all of its
    // items: each part keeps those whose middle lies in it, an item in no
    // part stays with the first, so no item is doubled.
    void VerteileFlaechendaten();
    // ';'-separated control names, one per value, for kinds whose page
    // order and value order differ; empty for a plain building.
    virtual QString GetParameterKuerzel();
    // Inside the building: not on an area, above the footprint, below the roof.
    virtual bool ContainsPunkt(const RPunkt& p);
    // Its original walls stand plumb: it was turned about the vertical only,
    // never tilted about a horizontal axis.
    bool StehtLotrecht();

    // The building's view of the edge between two positions, from the own
    // views of the areas that share it; ktUnbekannt when it has no such edge.
    virtual TKantentyp GetKantentyp(const RPunkt& a, const RPunkt& b);

    // An area with the box of all its corners, visible or not.
    struct Flaechenbox {
        TFlaeche* flaeche = nullptr;
        double lo[3] = {}, hi[3] = {};
        bool ohneBox = false; // no corner, or one not finite
    };

    // --- XML ---
    // The attributes every building element carries (name, GUID, reference
    // point, base angle, type number) and the value list "Standardwerte".
    void LeseXMLKopf(pugi::xml_node node);
    void LeseStandardwerte(pugi::xml_node node);
    // SaveToXML's work: the new element, for kinds that add to it.
    pugi::xml_node SaveDachElement(pugi::xml_node node, qint32 width, qint32 height);
    // The roof area a wall of the original areas belongs to in the WETO file.
    TFlaeche* WetoDachflaecheZu(TFlaeche& wand);
    // Links every roof-system part to the building and to the first area
    // holding its position (cut-outs not considered).
    void OrdneDachsystemteileZu();
    // Puts a penetration in the place of every old vent pipe and ventilator
    // of the part list; the number replaced.
    static int ConvertToDurchdringungen(TCADBase& teile);

    // --- queries and edits of the whole building (DachSchichten.cpp) ---
    // An area of an attic room holds a roof-window combination.
    bool HasRaumfenster();
    // A new attic floor level: the openings of the rooms' windows and the
    // temporary points go, the rooms are derived again; nothing for the same value.
    void SetDachgeschosshoehe(double wert);
    // The building's own layer lists, else the current project's; none without.
    TCADBase* GetAbrissSchichten();
    TCADBase* GetNeueindeckungSchichten();
    // Part list 3, the faces the layer solving added; solved first when empty.
    TCADBase* GetStandardFlaechenListe();
    // The layer solving: the roof solved again at the top of its layer
    // build-up, its faces and the side faces between both roofs added. What
    // an earlier run added is taken out first, so a second run changes nothing.
    void Schichtausmittlung();
    // The move that raises a roof area by t cm, by its offset kind.
    static RPunkt Schichtversatz(const TFlaeche& flaeche, double t);
    // The move of a new face of a build at the top of the layers.
    using THebung = std::function<RPunkt(TFlaeche& neu)>;
    // A kind built in several bodies builds itself anew at the top of its
    // layers, each plane moved by the hebung; false for the kinds that are
    // solved from their raised original areas. An error of the build is
    // raised with the building as it was.
    virtual bool SchichtenAufbauen(const THebung& hebung)
    {
        (void)hebung;
        return false;
    }
    void UpdateFlaechen() {}
    // Also the roof-system parts.
    void GetMinMax(RPunkt& min, RPunkt& max) override;
    // Also the part lists' details.
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
    // Also the original areas, footprint, rooms and part lists.
    void Skalieren(const RPunkt& zentrum, double fx, double fy, double fz) override;
    // As a move or a turn: also the original areas the cut rebuilds it from,
    // the reference point, outline, footprint, rooms and part lists.
    void Transformieren(const TMatrix4f& m) override;

    // --- lists and queries ---
    TCADBase* GetTeilliste(int index) const;
    // The roof-system parts placed on the building (TDachsystem); never none.
    TCADBase* GetDachsystemteile() const { return GetTeilliste(tlDachsystemteile); }
    // The dimension sheets of the area the detail view shows, created and
    // appended when the building holds none for it; none without such an area.
    TBemassungsseiten* GetBemassungsseiten();
    // Sub-list 0, rebuilt by BerechneSichtschalung when it is empty.
    TCADBase* GetSichtschalungsflaechen();
    // The first area (current, or original with inOriginalen) with this label.
    TFlaeche* FindFlaeche(const QString& bezeichnung, bool inOriginalen);
    // Appends clones of the other's current areas; the rooms are rebuilt later.
    void AddKopienVon(TDach* anderes);
    // Crossing points of the overlapping areas of both buildings.
    void AddSchnittpunkteMit(TDach* anderes);

    // --- geometry queries ---
    // Builds Umriss along the outer roof edges; raises when the outline
    // cannot be continued.
    void CalcUmriss();
    // The horizontal section: a new list of section polygons (each a list
    // of TSchnittkante in order), or none for fewer than three edges.
    [[nodiscard]] std::unique_ptr<TCADBase> Schnitt(const REbene& ebene);
    // Splits the roof areas into the boarding pieces seen and hidden.
    void BerechneSichtschalung();

    // --- value list ---
    // A control name of the page that shows a result, not an input.
    static bool IsTypendachWert(const QString& controlName);

    // --- context-menu handlers ---
    void PopUpDachNeuAusmitteln();
    void PopUpDachManuellAusmitteln();
    void PopUpDachOhneAutomatikAusmitteln();
    void PopUpWaendeBerechnen();
    void PopUpUmbenennen();
    void PopUpEigenschaftenStandardbauten();

    // --- solving, filled by the roof solving ---
    // Solves the originals again; the planes the last solving set aside
    // (the gables of a free ground plan) bound the roof as before.
    virtual void Ausmitteln();
    virtual void ManuellAusmitteln();
    virtual void AusmittelnOhneAutomatik();
    // Wall computation; with nachbarn the neighbouring buildings are considered.
    virtual void CalcWaende(bool nachbarn);
    // Reorders the walls into chains of walls sharing corners, behind the
    // other children.
    virtual void SortWaende();

    // --- wall windows across a rebuild of the walls ---
    // Clones of the inserted windows of the current walls; the caller owns them.
    [[nodiscard]] std::unique_ptr<TCADBase> GetWandfenster();
    // Removes the inserted windows of every wall of ziel (none: the current
    // areas), then sets each window into the first wall that takes it; the
    // others are logged with the occasion and dropped. None: nothing happens.
    void SetzeWandfensterEin(std::unique_ptr<TCADBase> fenster, TCADBase* ziel, const QString& anlass);
    // Carries the windows of the current walls over into the original walls.
    void ErneuereWandfenster(const QString& anlass);

    // --- intersection in space (DachVerschneiden.cpp) ---
    // Turns the planes with their eaves lines into closed roof areas, merges
    // coplanar ones, rebuilds the walls and sets the auxiliary planes aside
    // into Hilfsflaechen. The flags are for the kinds that override it. A
    // building that cannot be solved raises with its areas as they were.
    virtual void IntersectFlaechen(bool automatik, bool zusatz);
    // The plan area of the sloped roof areas that are not auxiliary planes.
    [[nodiscard]] double Dachplanflaeche() const;
    // Raises the refusal of a roof that does not cover its eaves outline
    // when the plan area differs from the one before (none: no check).
    void PruefeGleicheDachplanflaeche(double vorher) const;
    // Gives every area its eaves corners (walls only with mitWaenden); the
    // first intersection lines go into ersteGeraden. Their start nodes go
    // into knoten when given (its owner frees them), else each line holds
    // its start node as its child.
    void BerechneTraufecken(TCADBase& ersteGeraden, bool mitWaenden, TCADBase* knoten = nullptr);
    // In the section view the attic rooms are asked first.
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;

protected:
    // The planes that bounded the last solving and were set aside (the
    // verges of a gable, the sides of a shed), put back into the list of
    // planes, each after the area whose eaves end it bounds, so that the
    // planes are bounded as before. They are marked as auxiliary planes,
    // which the solving takes out again; those in the list already stay.
    static void BegrenzungsebenenEinsetzen(TCADBase& ebenen, const TCADBase& beiseite);

    // An area added to the building's own list learns its building.
    void Notify(TQivPersistent* child, TListNotification action) override;

    // --- steps of the intersection; the lists live for one call ---
    // The line of a horizontal area with its next area of the same kind,
    // started between the first and last active lines it meets.
    void SchneideFlachflaechen(TFlaeche& flaeche, TCADBase& aktiveGeraden, TCADBase& tempPunkte);
    // Follows the active lines upward from event to event.
    void VerfolgeSchnittgeraden(TCADBase& aktiveGeraden, TCADBase& tempPunkte);
    // The distinct end points of the finished lines into Schnittknoten.
    void SammleSchnittknoten();
    // The merging below for every pair of finished lines, in order.
    void VereinigeKoplanareFlaechen();
    // Merges two areas of one plane that meet at the common end of u and v.
    void VereinigeKoplanareFlaechen(TTempSchnittgerade& u, TTempSchnittgerade& v);
    // Closes every roof area along its finished lines.
    void SchliesseFlaechenumrisse();

    // The building's lists and objects as a new building has them.
    void erstelleTeillisten();
    void paintSchnitt(const QRect& rect, Canvas& canvas);
    void writeWetoWand(QTextStream& datei, TFlaeche& wand);
    // Takes an area out of the building; while the intersection runs it is
    // kept until the run succeeds (a failing run puts it back), else freed.
    void flaecheAblegen(TFlaeche* flaeche);

private:
    std::unique_ptr<TCADBase> m_abgelegteFlaechen; // only while the intersection runs
    // The roof areas the last intersection merged into a coplanar
    // neighbour, each with the surviving roof area it stood before: saving
    // the originals puts them back there, so that the originals keep one
    // area per eaves edge and solving them again gives the same roof.
    struct VereinigteFlaeche {
        std::unique_ptr<TCADBase> flaeche;
        const TCADBase* vorDer = nullptr; // compared, never followed
    };
    std::vector<VereinigteFlaeche> m_vereinigteFlaechen;
    void merkeVereinigteFlaechen(const std::vector<TQivPersistent*>& vorher);
};

// Whether a roof plane of this pitch stands over a gable wall, which
// carries its triangle already: with "90° Dachflächen als Giebel behandeln"
// on, a vertical one. Such a plane only bounds the solving (it is marked
// an auxiliary plane), whichever tool built the house.
[[nodiscard]] bool IstGiebelebene(double alpha);

// The areas of several buildings, in their order, seen as the areas of one
// building for the typing of edges across the buildings. The areas' boxes
// and a plan grid over them are made once, for many queries while the areas
// neither change nor move; the areas stay their buildings'.
class TFlaechenverbund final : public TKantentypQuelle {
public:
    explicit TFlaechenverbund(const std::vector<TFlaeche*>& flaechen);
    ~TFlaechenverbund() override;
    TFlaechenverbund(const TFlaechenverbund&) = delete;
    TFlaechenverbund& operator=(const TFlaechenverbund&) = delete;

    // What TDach::GetKantentyp of a building with these areas answers.
    TKantentyp Kantentyp(const RPunkt& a, const RPunkt& b) const override;

private:
    struct Raster;
    std::vector<TDach::Flaechenbox> m_boxen;
    std::unique_ptr<const Raster> m_raster;
};

// The edge type between two positions of the first building of the list
// (its TDach children, in order) that knows the edge; ktUnbekannt when none does.
TKantentyp GetKantentypAusGebaeuden(const TCADBase& liste, const RPunkt& a, const RPunkt& b);

// How the own views a of area A and b of area B of the edge p1-p2 combine
// into the building's view (A and B both known, neither an opening nor a
// flat-roof area).
TKantentyp KombiniereKantensichten(TKantentyp a, TKantentyp b, TFlaeche& A, TFlaeche& B, const RPunkt& p1,
                                   const RPunkt& p2);

// --- hooks of the main window (skipped when unset) ---
// Records an undo step with the caption before a command changes the project.
extern std::function<void(const QString& caption)> SaveForUndoHook;
// Empties the take-off tree before the areas it points at are replaced.
extern std::function<void()> InspektorLeerenHook;
// Shows a text as the application hint.
extern std::function<void(const QString& text)> ApplicationHintHook;
// Whether the main window's debug display is on; off when unset.
extern std::function<bool()> DebugAnzeigeHook;
// Puts the building's values back onto its input page (the value-list
// editor of the user interface).
extern std::function<void(TDach* dach)> EigenschaftenStandardbautenHook;
void ResetDachHooks();
// The thickness (cm) the layer solving takes when the layers give none.
inline constexpr double SchichtstaerkeOhneAngabe = 30;

// The visible-boarding rule for one piece of a roof area: seen from
// outside when it does not lie over the footprint, or when a roof area of
// the building lies below it; always while the footprint is empty.
bool SichtschalungSichtbar(TDach& dach, TFlaeche& stueck);
// The piece with its sub-type into sub-list 0 (its cut-outs into 1) or 1.
void KlassifiziereSichtschalung(TDach& dach, std::unique_ptr<TFlaeche> stueck);
// The wall-connection edges that divide the area: lying in its plane, with
// both ends in it or one end in it and crossing its edges; a line with
// exactly two crossings is stretched to them.
std::vector<std::pair<RPunkt, RPunkt>> SichtschalungsTrennlinien(TFlaeche& flaeche, const std::vector<TKante*>& kanten);

// A text as the value of an attribute of the WETO roof file (markup characters escaped).
QString WetoAttributText(const QString& wert);

// Shown when the outline walk finds no outer edge to go on with.
QString UmrissOhneAussenkanteText();

// Registers the building classes; unit start and end.
void RegisterDachTypes();
void DachInitialization();
void DachFinalization();

// Where the building's vertical through p meets the plane of its footprint:
// (p.X, p.Y, the footprint's height) for a level one, the foot of the
// perpendicular for a tilted one.
RPunkt AufGrundriss(const TFlaeche& grundriss, const RPunkt& p);
