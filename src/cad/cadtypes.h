#pragma once
// The CAD object model: `TCADBase`, the base of every object of the model
// (project, buildings, areas, edges, points, help geometry ...), the 3D
// point `TPunkt` with the screen projection, the view state that every
// drawing reads, the model-wide globals and the hooks through which the
// model calls the main window and the optional modules.
//
// The model is one object tree: every TCADBase is a list of owned children
// (project > building > area > corner point), and almost every operation is
// virtual, applied by the base to all children and extended by the derived
// classes with their own geometry. Each class level keeps its own version
// byte in the stream header, so the class chain mirrors the stored one.

#include "cad/aufmasskonstanten.h"
#include "foundation/Canvas.h"
#include "foundation/Geometry.h"
#include "foundation/MenuModel.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "foundation/qivStreams.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QUuid>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <vector>

class QTextStream;
class TPagePrinter;
class TCADBase;
class TPunkt;
class TFlaeche;
class TKante;
class TDachortAliasZuordnung;

// The extra argument of the hit tests; the classes that answer a pick mode
// say what they read from it.
using TPickExtra = TCADBase*;
// The non-owning list that collecting hit tests fill.
using TCADObjektListe = QList<TCADBase*>;
// The drawing edges that the detail pass collects; the list owns them and
// the drawing draws them afterwards.
using TDetailKanten = std::vector<std::unique_ptr<TKante>>;

// Where an area asks the type of an edge its corners do not keep yet: the
// view of the buildings around it.
class TKantentypQuelle {
public:
    virtual ~TKantentypQuelle() = default;
    virtual TKantentyp Kantentyp(const RPunkt& a, const RPunkt& b) const = 0;
};

// Bits of TCADBase::Flags.
enum : quint8 {
    cfFixiert = 0x01,
    cfAufmassAusgabe = 0x02,
    cfSichtbar = 0x04,
    cfWindsog = 0x08,
    cfSchneesicherung = 0x10,
};

class TCADBase : public TQivPersistent {
    QIV_CLASS(TCADBase, TQivPersistent)
public:
    static constexpr quint8 ClassVersion = 6;
    // In the take-off, visible, in the wind-suction calculation.
    static constexpr quint8 DefaultFlags = cfAufmassAusgabe | cfSichtbar | cfWindsog;

    TCADBase();
    ~TCADBase() override;
    // Lists, points and areas are made and freed by the thousand in every
    // intersection and refresh: their memory comes from a TBlockliste.
    static void* operator new(std::size_t size);
    static void operator delete(void* objekt, std::size_t size);

    // Given to each CAD object at construction; the program's run never
    // reuses one, also not for an object at the address of a freed one.
    // Copies, clones and loaded objects get their own.
    const quint64 Seriennummer;

    quint8 Flags = DefaultFlags;
    // The context menu, built on first request and owned by the object; the
    // user interface may hold it while it is shown (see MenuModel.h).
    std::shared_ptr<TPopupMenu> PopupMenu;
    TMenuItem* MiAufmassAusgabe = nullptr;
    TMenuItem* MiWindsog = nullptr;
    TMenuItem* MiSchneesicherung = nullptr; // areas and buildings only
    TMenuItem* MiSichtbar = nullptr;
    bool Modified = false;
    bool Selected = false;
    TColor Color = 0;
    TColor SelColor = 255;
    qint32 Nummer = 0; // 1..n among the siblings, set by Refresh
    std::function<void(TCADBase* sender)> OnSelect;
    // Opaque data other subsystems attach; empty = no block.
    QByteArray Zusatzdaten;
    qint32 ZusatzdatenLaenge() const { return qint32(Zusatzdaten.size()); }

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;

    // --- the virtual operations, in their order ---
    virtual bool IsModified() const;
    virtual void SetModified(bool value);
    virtual TPopupMenu* GetPopupMenu();
    virtual void SetSelected(bool value);
    virtual double GetNeigung();
    virtual void SetAufmassAusgabe(bool value);
    virtual void SetWindsog(bool value);
    virtual bool GetWindsog() const;
    virtual void SetSchneesicherung(bool value);
    virtual bool GetSchneesicherung() const;
    virtual void AufmassAusgabeClick(TMenuItem* sender);
    virtual void WindsogClick(TMenuItem* sender);
    virtual void SchneesicherungClick(TMenuItem* sender);
    virtual void SichtbarClick(TMenuItem* sender);
    virtual void PopupMenuPopup(TPopupMenu* sender);
    // Appends the object's lines to the WETO roof file, a plain text file.
    virtual void WriteWetoXML(QTextStream& datei);
    // Removes and frees every child, always taking the first.
    virtual void Clear();
    virtual void GetMinMax(RPunkt& min, RPunkt& max);
    virtual void GetMinMaxInAnsicht(const REbene& ebene, RPunkt& min, RPunkt& max);
    virtual void Refresh();
    virtual void FreeTempData();
    // A new object of the same class filled by Assign; the caller owns it.
    [[nodiscard]] virtual TCADBase* Clone();
    // Level -1 and 0: short name; 1: detailed text; below -1: nothing.
    virtual void GetHint(QString& text, int level, bool kurz);
    virtual void Assign(TCADBase& source);
    virtual double GetMenge(bool all);
    virtual void FreeZusatzdaten();
    virtual void Verschieben(double dx, double dy, double dz);
    virtual void VerschiebenVektor(const RPunkt& v);
    virtual void AufRasterAusrichten(qint32 a, qint32 b);
    virtual bool Ueberschneidet(TCADBase* other);
    // Angles in radians about X, then Y, then Z.
    virtual void Drehen(const RPunkt& zentrum, double ax, double ay, double az);
    virtual void DrehenUmUrsprung(double ax, double ay, double az);
    // Angles in degrees.
    virtual void DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az);
    virtual void DrehenGradUmUrsprung(double ax, double ay, double az);
    virtual void Transformieren(const TMatrix4f& m);
    virtual void PaintOverlay(const QRect& rect, Canvas& canvas);
    virtual void SelectByKind(TMengenTyp kind);
    virtual TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra);
    virtual void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list);
    virtual void AnFlaecheAusrichten(const QRect& rect, Canvas* canvas, QPoint position);
    // The object whose direct children include obj; none when not in the subtree.
    virtual TCADBase* FindParent(const TCADBase* obj);
    virtual void PrintAufmass(TPagePrinter& printer);
    // Appends the object's detail edges for the screen rectangle.
    virtual void PaintDetails(const QRect& rect, TDetailKanten& liste);
    virtual void Paint(const QRect& rect, Canvas& canvas);
    virtual void PaintInRect(const QRect& rect, Canvas& canvas, bool value);
    virtual void WriteHaustext(QTextStream& datei);
    virtual void ResetModified();
    virtual void Skalieren(const RPunkt& zentrum, double fx, double fy, double fz);
    virtual void SkalierenUmUrsprung(double fx, double fy, double fz);
    virtual TMengenTyp GetMengenTyp();
    virtual void GetTypName(QString& text);
    virtual void CollectByTypGUID(const QUuid& guid, TCADObjektListe& list);
    virtual void DescribeXML(pugi::xml_node node);
    // width and height are always 300 and 200 and passed on unchanged.
    virtual void SaveToXML(pugi::xml_node node, qint32 width, qint32 height);
    virtual void AufmassToXML(pugi::xml_node node);
    // Fills a new object from its project-XML element (the XML counterpart of Load).
    virtual void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height);
    virtual void WriteDreiecke(QTextStream& datei);

    // --- flags and tree ---
    bool GetAufmassAusgabe() const { return Flags & cfAufmassAusgabe; }
    bool GetVisible() const { return Flags & cfSichtbar; }
    void SetVisible(bool value);
    // Also true when an owner up the tree is fixed (asked through the current project).
    bool IsFixiert();
    void SetFixiert(bool value);
    void SetNummer(qint32 n) { Nummer = n; }

    // The child as a CAD object; none for an empty entry or another kind of object.
    TCADBase* Child(int index) const;
    // Cyclic neighbours among the children; none when child is not one.
    TCADBase* GetNext(const TCADBase* child) const;
    TCADBase* GetPrevious(const TCADBase* child) const;
    // The former index, or -1 (and nothing done) when child is not one.
    int RemoveAndFree(TCADBase* child);
    // Drops the empty entries.
    void Pack();
    // Reverses the order of the children.
    void Umkehren();
    // The first child at the maximum corner of the object's box, or none.
    TPunkt* GetPunktAnMaxEcke();

protected:
    // Calls action on every child that is a CAD object, in list order; the
    // count is read again at every step.
    template <class Action>
    void forEachChild(Action action)
    {
        for (int i = 0; i < Count(); ++i)
            if (TCADBase* child = Child(i))
                action(child);
    }

private:
    void setCalculationFlag(quint8 bit, bool value, void (TCADBase::*setter)(bool));
};

// The line end of the house-text export, a text file for Windows programs.
inline constexpr char HaustextZeilenende[] = "\r\n";

// --- points --------------------------------------------------------------------

// Bit of TPunkt::PunktFlags.
enum : quint8 {
    pfTemp = 0x01,
    // In the stored flags only: the point's VerdeckterRand.
    pfVerdeckterRand = 0x02,
};

// The type of an edge that the intersection left under another building's
// roof: the lower roof runs in under the upper one, where a roofer measures
// no ridge, eaves or verge.
constexpr TKantentyp VerdeckterRandTyp = ktUntererDachanschluss;

class TPunkt : public TCADBase {
    QIV_CLASS(TPunkt, TCADBase)
public:
    static constexpr quint8 ClassVersion = 4;

    // The class registry's constructor, the same as TPunkt(false).
    TPunkt();
    explicit TPunkt(bool temp);
    TPunkt(const RPunkt& position, bool temp);
    TPunkt(double x, double y, double z, bool temp);
    ~TPunkt() override;
    static void* operator new(std::size_t size);
    static void operator delete(void* objekt, std::size_t size);

    quint8 PunktFlags = 0;
    double X = 0;
    double Y = 0;
    double Z = 0;
    quint8 Lage = 4; // position kind 0..4, only stored
    TKantentyp AutoKantentyp = ktUnbekannt;
    TKantentyp Kantentyp = ktUnbekannt; // set by the user; ktUnbekannt = not set
    // The edge from this corner lies under another building's roof (set by
    // the intersection, which makes it anew on every run): the edge typing
    // gives it VerdeckterRandTyp as an automatic type. Stored with the
    // flags, so that a project opened without a new intersection (manual or
    // merge mode) keeps the type.
    bool VerdeckterRand = false;
    double Toleranz = 0.015;            // streamed, used by nothing
    // The areas that use the point as a corner; references, kept by TFlaeche.
    QList<TFlaeche*> Abhaengige;

    RPunkt GetPosition() const { return {X, Y, Z}; }
    // Notifies the dependent areas and marks the point modified, also when
    // the position stays the same.
    void SetPosition(const RPunkt& position);
    void SetX(double v);
    void SetY(double v);
    void SetZ(double v);
    TVector3f ToSingleVector() const { return {float(X), float(Y), float(Z)}; }
    quint8 GetLage() const { return Lage; }
    void SetLage(quint8 v);
    bool IsTemp() const { return PunktFlags & pfTemp; }
    void SetTemp(bool v);
    // The user's edge type, else the automatic one.
    TKantentyp GetKantentyp() const { return Kantentyp == ktUnbekannt ? AutoKantentyp : Kantentyp; }
    void SetAutoKantentyp(TKantentyp t) { AutoKantentyp = t; }

    double DistanceTo(const RPunkt& position) const;
    // -1 for none.
    double Distance(const TPunkt* other) const;
    // Each coordinate within IsEqual.
    bool IsAt(const RPunkt& position) const;
    bool SameAs(const TPunkt* other) const;
    // Strictly between a and b on their segment.
    bool IsBetween(const TPunkt* a, const TPunkt* b) const;
    // On the segment, ends included.
    bool AufStrecke(const TPunkt* a, const TPunkt* b) const;
    RPunkt GetMitte(const TPunkt* other) const;
    RPunkt GetLotfusspunkt(const TPunkt* a, const TPunkt* b) const;
    RPunkt GetLotfusspunktGerade(const RRaumgerade& gerade) const;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void GetMinMax(RPunkt& min, RPunkt& max) override;
    void GetMinMaxInAnsicht(const REbene& ebene, RPunkt& min, RPunkt& max) override;
    void Refresh() override;
    // A plain TPunkt whatever the class; derived classes override it to keep theirs.
    [[nodiscard]] TCADBase* Clone() override;
    void GetHint(QString& text, int level, bool kurz) override;
    void Assign(TCADBase& source) override;
    double GetMenge(bool all) override;
    void Verschieben(double dx, double dy, double dz) override;
    void Drehen(const RPunkt& zentrum, double ax, double ay, double az) override;
    void DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az) override;
    void Transformieren(const TMatrix4f& m) override;
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void WriteHaustext(QTextStream& datei) override;
    void Skalieren(const RPunkt& zentrum, double fx, double fy, double fz) override;
    void DescribeXML(pugi::xml_node node) override;
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;

    // The coordinate dialog at a screen position (through KoordinatenDialogHook).
    virtual void EditKoordinaten(int screenX, int screenY);
    // The projection of the point into the drawing rectangle.
    virtual QPoint ToScreen(const QRect& rect);
    // The gutter profile an edge starting here shows in its hint; empty for a plain point.
    virtual QString GetProfilText() const { return {}; }

protected:
    // A child widens the corner's box: the dependent areas are told.
    void Notify(TQivPersistent* child, TListNotification action) override;
};

// Strictly between p1 and p2.
bool PunktZwischen(const TPunkt* punkt, const RPunkt& p1, const RPunkt& p2);
// Every bounding box starts here: min at +9999999999999, max at -9999999999999.
void InitMinMax(RPunkt& min, RPunkt& max);
// Widens the box to the position.
void ErweitereMinMax(const RPunkt& p, RPunkt& min, RPunkt& max);
// Two boxes meet or overlap on every axis (bounds rounded to four decimals);
// the test of Ueberschneidet.
bool BoxenUeberschneiden(const RPunkt& min1, const RPunkt& max1, const RPunkt& min2, const RPunkt& max2);
// Whether the edge typing, the merge of the typed edges, the search of the
// roof points and the engineering checks (the slope model's nearest low
// element, the drainage plan, the wind suction) skip what lies far from the
// position, edge or face at hand (the answers are the same; false runs the
// full searches, for comparison).
extern bool BoxVorauswahl;
// Rotated about zentrum by a about X, then b about Y, then c about Z (radians),
// the way TPunkt.Drehen turns a point.
RPunkt DrehePosition(const RPunkt& p, const RPunkt& zentrum, double a, double b, double c);
// The same turn for many points: the sines and cosines taken once, the
// results the same to the last bit.
class TPositionsdrehung {
public:
    TPositionsdrehung(const RPunkt& zentrum, double a, double b, double c);
    RPunkt operator()(const RPunkt& p) const;

private:
    struct Schritt {
        bool aktiv = false;
        double cos = 1, sin = 0;
    };
    RPunkt m_zentrum;
    Schritt m_x, m_y, m_z;
};

// --- view state --------------------------------------------------------------------
// Written by the drawing area and the printouts, read by the projection,
// painting and picking. Change them for a while only through a guard.

extern qint32 SichtAlpha;          // degrees, rotation in the Y-Z plane
extern qint32 SichtBeta;           // degrees, rotation in the X-Z plane; -90 = plan
extern qint32 SichtGamma;          // degrees, rotation in the X-Y plane
extern RPunkt SichtMin, SichtMax;  // the drawn extent; its middle goes to the middle
extern double DrawFaktor;          // pixels per metre before zoom
extern double ZoomFaktor;
extern QPoint PanOffset;           // pixels
extern qint32 PerspektivAbstand;   // drawing units
extern quint8 Zeichenmodus;        // 1 drawing or module view, 2 overview thumbnail
// The eye of the hidden-line picture for the current view angles: 10 km from
// mitte on the line the projection sees along, on the viewer's side.
RPunkt SichtAugpunkt(const RPunkt& mitte);
// The plan kind of the printed take-off report: 0 for its general pages,
// another value while a plan page of one kind is drawn.
extern quint8 Planart;
extern bool Gesprengt;             // exploded view
extern quint8 Zeichenart;          // kind of drawing pass; 4 while saved as a picture
extern bool DetailansichtAktiv;    // the drawing shows one area in detail
extern quint8 VorschauZeichnen;    // 1 while a template preview paints
extern QRect DetailRechteck;       // drawing rectangle of the detail view
extern bool KantenPickbar;         // roof edges take part in picking
extern bool WandkantenPickbar;     // wall edges take part in picking
// Set by owners while they draw their whole subtree; edges draw only then
// or when selected.
extern bool AllesZeichnen;
// The CAD core's debug switch; the panel division sets it around its cut.
extern bool CADDebugSchalter;
// The drawing's normal and thick pen widths in pixels.
extern qint32 StiftbreiteNormal;
extern qint32 StiftbreiteDick;
// Display switches of the optional painters.
extern bool EindeckungAnzeigen;          // covering textures on the screen
extern bool EindeckungImBildAnzeigen;    // covering textures in saved pictures
extern bool GefaelleAnzeige;             // tapered-insulation display
extern bool KantenFarbig;                // edges in the colours of their edge types
extern bool HilfspunkteAnzeigen;         // help points are drawn
extern bool KoordinatenkreuzAnzeigen;    // the coordinate cross is drawn
// The main window's switches for areas: drawn and picked as areas.
extern bool DachflaechenZeichnen;        // roof and flat-roof areas
extern bool WaendeZeichnen;              // walls
// Unselected objects draw their details as selected ones do (nested paint calls).
extern bool DetailsWieMarkiert;
// Switches of area painting.
extern bool FlaechenBeschriften;         // short labels "D 1", "W 2" ...
extern bool AchsmarkenAnzeigen;          // a selected area shows its axis points instead of its outline
extern quint8 EckpunkteAusblenden;       // 1: no corner points in style 6
extern quint8 AufmassDruckArt;           // style 4: 1 single areas, 2 edges of AufmassKantentyp wide
extern TKantentyp AufmassKantentyp;

// The detail level of the drawing by its scale 1:N, N = 3779.52 / DrawFaktor
// / ZoomFaktor: 5 below 1:10, 4 below 1:30, 3 below 1:70, 2 below 1:100,
// 1 below 1:200, else (also without a scale) 0.
int GetZoomstufe();

// Every view-state global as it is at start (tests, new window).
void ResetViewState();

// Restores one global at the end of a scope, also on an exception:
//   ScopedChange keep(Zeichenmodus, quint8(1));
template <class T>
class ScopedChange {
public:
    explicit ScopedChange(T& variable) : m_variable(variable), m_old(variable) {}
    ScopedChange(T& variable, const T& value) : m_variable(variable), m_old(variable) { m_variable = value; }
    ~ScopedChange() { m_variable = m_old; }
    ScopedChange(const ScopedChange&) = delete;
    ScopedChange& operator=(const ScopedChange&) = delete;

private:
    T& m_variable;
    T m_old;
};

// Keeps the whole projection state (angles, extent, scale, zoom, pan,
// perspective, modes, the take-off's print stage, exploded and detail view)
// and restores it at the end of a scope.
class ViewStateGuard {
public:
    ViewStateGuard();
    ~ViewStateGuard();
    ViewStateGuard(const ViewStateGuard&) = delete;
    ViewStateGuard& operator=(const ViewStateGuard&) = delete;

private:
    qint32 m_alpha, m_beta, m_gamma;
    RPunkt m_min, m_max;
    double m_drawFaktor, m_zoomFaktor;
    QPoint m_pan;
    qint32 m_perspektive;
    quint8 m_zeichenmodus, m_zeichenart, m_aufmassDruckArt;
    bool m_gesprengt, m_detail;
    QRect m_detailRechteck;
};

// --- model globals -------------------------------------------------------------------

// The built-in edge colours, kept at unit start; the options dialog resets
// the working table `KantentypFarben` from it.
extern TKantentypFarben KantentypFarbenStandard;
// The scales 1:n offered for the printed take-off drawings.
extern std::vector<double> Massstaebe;
// Scratch points of the drawing code.
extern TPunkt* TempPunkt1;
extern TPunkt* TempPunkt2;
// The scratch area that building painting creates on first use.
extern TFlaeche* TempFlaeche;
// Pen widths in pixels of normal and of selected lines.
extern qint32 Linienbreite;
extern qint32 LinienbreiteMarkiert;

// The object the detail view shows (as a rule an area); not owned.
TCADBase* GetDetailObjekt();
// Stores it and tells the current project.
void SetDetailObjekt(TCADBase* obj);

// --- hooks -------------------------------------------------------------------------
// Set by the main window, the covering-texture unit and the tapered-insulation
// unit; every caller skips a hook that is not set.

// After an object was removed, hidden or changed: the main window refreshes.
extern std::function<void(TCADBase* obj)> ObjektEntferntHook;
// The drawing and the take-off tree must be rebuilt.
extern std::function<void()> NeuZeichnenHook;
// After an area wrote its XML element, to add covering data.
extern std::function<void(TFlaeche* flaeche, pugi::xml_node element)> EindeckungXMLHook;
extern std::function<void(const QRect& rect, Canvas& canvas)> EindeckungZeichnenHook;
extern std::function<void(const QRect& rect, Canvas& canvas)> GefaelleUeberlagerungHook;
extern std::function<void(TFlaeche* flaeche, const QRect& rect, Canvas& canvas)> GefaelleWandHook;
extern std::function<void(QString& text, int x, int y)> GefaelleInfoHook;
// The current project's roof-location alias table, or none.
extern std::function<TDachortAliasZuordnung*()> DachortAliaseHook;
// The main window applies a flag to every other object selected in the take-off tree.
extern std::function<void(bool value)> SetSelectedAufmassAusgabeHook;
extern std::function<void(bool value)> SetSelectedWindsogAusgabeHook;
extern std::function<void(bool value)> SetSelectedSchneesicherungHook;
// The coordinate dialog of a point at a screen position: shows the three
// texts for editing; true when the user confirms.
extern std::function<bool(int screenX, int screenY, QString& x, QString& y, QString& z)> KoordinatenDialogHook;

// Clears the hooks that the main window and the modules install (tests);
// DachortAliaseHook stays, the unit's start sets it.
void ResetModelHooks();

// The routine behind DachortAliaseHook.
TDachortAliasZuordnung* GetProjektAliasTabelle();

// Registers the stream classes of the model.
void RegisterCADTypes();

// Unit start and end.
void CADtypesInitialization();
void CADtypesFinalization();
