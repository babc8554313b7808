#pragma once
// The pitched-roof drainage of a project: gutter points (`TRinnenPunkt`),
// gutter runs along the eaves (`TRinne`), routings that carry the water of
// drainage areas along a wall valley to the gutter (`TRinnenfuehrung`) and
// drainage areas (`TEntwaesserungsflaeche`). Runs, routings and drainage
// areas are rebuilt from the buildings; the user's gutter points and the
// gutter dimensioning table are kept with the project.
//
// The lists `Flaechen`, `Zufluesse` and `Ziele` never own their entries.

#include "cad/Flaeche.h"
#include "cad/aufmasskonstanten.h"
#include "cad/cadtypes.h"

#include <QImage>
#include <functional>
#include <memory>

class TKante;
class TProjekt;

// Outlet types counted by `TRinne::GetAnzahlAblaeufe` (area outlets included).
bool IstAblaufTyp(TEntwaesserungspunktTyp typ);
// Outlet types of the project check that every run has an outlet (no area outlet).
bool IstProjektAblaufTyp(TEntwaesserungspunktTyp typ);
// The number of pieces into which the sheet width is divided for a gutter
// size index 0..5 (4, 5, 6, 7, 8, 10); 0 for any other index.
int RinnenTeilung(qint32 groesse);
// The resource name of the 16 x 16 symbol of a drainage-point type.
QString RinnenSymbolName(TEntwaesserungspunktTyp typ);

// The outlet data of a gutter point.
struct TRinnenAblaufDaten {
    bool HatAblauf = false;
    qint32 Nennmass = 0;
    qint32 Di = 0;
    // 1 = outlet without inlet funnel, any other value = with gutter outlet socket.
    qint32 Ausfuehrung = 0;
    bool Laubfangkorb = false;
    double Herstellerwert = 0;
    QString HerstellerQuelle;
    qint32 FallleitungDi = 0;
    double FallleitungLaenge = 0;
    // Key of the roof area the downpipe discharges onto; empty = underground drain.
    QString ZielSchluessel;

    bool operator==(const TRinnenAblaufDaten&) const = default;
};

class TRinnenPunkt : public TPunkt {
    QIV_CLASS(TRinnenPunkt, TPunkt)
public:
    static constexpr quint8 ClassVersion = 1;

    TRinnenPunkt();
    TRinnenPunkt(const RPunkt& position, TEntwaesserungspunktTyp typ);
    ~TRinnenPunkt() override;

    // Created on first need for the large zoom levels; not rebuilt when Typ changes.
    std::unique_ptr<QImage> Symbol;
    TEntwaesserungspunktTyp Typ = epUnbekannt;
    // The eaves edge the point was generated from; not owned.
    TKante* Kante = nullptr;
    std::unique_ptr<TCADBase> Flaechen;
    std::unique_ptr<TCADBase> Zufluesse;
    qint32 Profil = -1;  // -1 not set, 0 half-round, 1 box-shaped
    qint32 Groesse = -1; // 0..5, -1 not set
    TRinnenAblaufDaten Ablauf;

    bool HasRinnenprofil() const { return Profil >= 0 && Groesse >= 0; }
    void SetRinnenprofil(qint32 profil, qint32 groesse);
    QString GetProfilText() const override;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
    void GetHint(QString& text, int level, bool kurz) override;
    double GetMenge(bool all) override;
    TMengenTyp GetMengenTyp() override;
    void GetTypName(QString& text) override;
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    void SetSelected(bool value) override;
    TCADBase* FindParent(const TCADBase* obj) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    // Writes nothing: gutter points travel in the "Rinnendimensionierung" block.
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
};

class TRinne : public TCADBase {
    QIV_CLASS(TRinne, TCADBase)
public:
    static constexpr quint8 ClassVersion = 1;

    // 1 for a ring around a building part, 0 for an open run.
    quint8 Geschlossen = 0;

    TRinnenPunkt* Punkt(int index) const;
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
    // The length without the step from the last point back to the first.
    double GetMenge(bool all) override;
    double GetEinzugsflaeche();
    int GetAnzahlAblaeufe() const;
    void GetHint(QString& text, int level, bool kurz) override;
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
    // The first point whose eaves edge holds the position; none when none does.
    TRinnenPunkt* FindPunktAufKante(const RPunkt& position) const;
};

class TRinnenfuehrung : public TCADBase {
    QIV_CLASS(TRinnenfuehrung, TCADBase)
public:
    TRinnenfuehrung();
    ~TRinnenfuehrung() override;

    std::unique_ptr<TCADBase> Zufluesse;
    // Gutter points or routings among which the water is shared.
    std::unique_ptr<TCADBase> Ziele;
    std::unique_ptr<TPunkt> Tiefpunkt;
    std::unique_ptr<TPunkt> Hochpunkt;
    std::unique_ptr<TCADBase> Flaechen;

    double GetMenge(bool all) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
    void SetSelected(bool value) override;
    TCADBase* FindParent(const TCADBase* obj) override;
};

enum : int {
    // The area lies under another, higher drainage area.
    efUeberdeckt = 0,
};

class TEntwaesserungsflaeche : public TFlaeche {
    QIV_CLASS(TEntwaesserungsflaeche, TFlaeche)
public:
    TEntwaesserungsflaeche();
    // A drainage area with the geometry and data of the roof area.
    static std::unique_ptr<TEntwaesserungsflaeche> CreateKopie(TFlaeche& flaeche);
    ~TEntwaesserungsflaeche() override;

    quint32 EFlags = 0;
    std::unique_ptr<TCADBase> Schnittkanten; // owned
    std::unique_ptr<TCADBase> Zufluesse;
    // A routing or another drainage area; none = to the gutter below.
    TCADBase* Abfluss = nullptr;

    // The inflow at the index; EListError "List index (%d) out of bounds" outside.
    TCADBase* GetZufluss(int index) const;
    void SetFlag(int bit, bool value);
    bool GetFlag(int bit) const;

    // Bit 0 of EFlags picks the fill, whatever the side seen.
    TColor GetFuellfarbe() const override { return GetFlag(0) ? TColor(0x00FFFF) : TColor(0xFFFF00); }
    // A selected drainage area shows also where the building's pass is off.
    bool ZeichnetOhneAllesZeichnen() const override { return Selected; }
    void Paint(const QRect& rect, Canvas& canvas) override;
    void SetSelected(bool value) override;
    TCADBase* FindParent(const TCADBase* obj) override;
};

// The drainage areas of the list and, depth first, every area that drains
// onto them: the roof whose water the list carries.
std::vector<TFlaeche*> MitZufliessendenFlaechen(const TCADBase& flaechen);

// The kind of the gutter corner at the eaves corner b between the eaves
// corners a before and c after it: right angle or mitre, the roof inside the
// corner (its middle over the area of the edge a-b, else of b-c) or not, all
// three at one height or falling.
TEntwaesserungspunktTyp RinnenEckentyp(const RPunkt& a, const RPunkt& b, const RPunkt& c, TFlaeche* dach,
                                       TFlaeche* naechstes);
// Called after the project deleted or rebuilt its gutter runs (the gutter
// dimensioning drops its cached evaluation there); unset = nothing.
extern std::function<void()> RinnenGeaendertHook;
// The inner diameter in mm of the downpipe that the gutter dimensioning
// gives the outlet at this point of a run of the current project: from the
// outlet's data, else from the defaults of its eaves' nominal size; 0 where
// it gives none. The gutter dimensioning installs it; unset = 0.
extern std::function<qint32(TRinnenPunkt& punkt)> FallleitungDiHook;
// The outlets a run needs before its segments are drawn as sufficient.
constexpr int NoetigeAblaeufe = 1;
// Lets the project's refresh and drainage pieces ask the gutter classes:
// a run's closed flag and outlet count, a gutter point's eaves edge.
void InstallRinnenHooks();
// The gutter classes in the stream registry; installs the hooks as well.
void RegisterRinnenTypes();
