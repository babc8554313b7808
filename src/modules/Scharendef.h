#pragma once
// The standing-seam model: a seam field (`TScharenFeld`) is one range of a
// roof face, between a range start and a range end measured along a
// reference edge (normally the eaves), divided into panels (`TSchare`) of a
// given axis width. The field divides itself when it is made and whenever a
// division setting changes, then cuts its panels at the face's openings,
// gives each panel its kind and cut size and checks the layout against the
// seam system's limits. The fields of a face live in the face's module data
// object.

#include "cad/Flaeche.h"
#include "cad/cadtypes.h"
#include "modules/ScharenSystemU.h"

#include <functional>
#include <memory>
#include <vector>

class TScharenFeld;

// The division settings of a field.
struct RScharenDef {
    quint8 Ausrichtung = 0; // 0 "Anfangspunkt", 1 "Mitte", 2 "Endpunkt"
    double AbstandA = 0;    // m, strip before the first division line
    double AbstandE = 0;    // m, strip at the range end
    double Scharenbreite = 0.63; // m, axis width SB
    // True: SB fixed, A, E and the count follow; false: A and E given, SB a maximum.
    bool Fixwert = true;
    qint32 Anzahl = 0;
    double Reserve = 0;     // stored and copied, read by nothing
    QString TeilungsInfo;   // how the centred division came about; not streamed
    QString Falzsystem;
    bool LinksNachRechts = false;
};

// The definition new fields start from; the layout commands keep it up to date.
extern RScharenDef AktuelleScharenDef;
// Where AktuelleScharenDef starts: the widest panel that the band of the
// default seam system gives with its allowances (600 mm band, 530 mm
// panel), so that the first layout fits its system.
RScharenDef ErsteScharenDef();

// --- 2-D helpers of the cutting -------------------------------------------------------

struct RP2 {
    double x = 0, y = 0;
};
using TP2Arr = std::vector<RP2>;
using TP2Liste = std::vector<TP2Arr>;
// A crossing of a polygon with a vertical line.
struct RRand {
    double y = 0;
    qint32 Polygon = 0; // 0 panel, 1 opening
    qint32 Kante = 0;   // index of the crossed edge
};
using TRandArr = std::vector<RRand>;

// The 2-D frame of a face: origin, the unit axis along the reference edge,
// the upward unit axis in the plane and the unit normal.
struct FlaechenRahmen {
    RPunkt Ursprung, AchseU, AchseV, Normale;
    RP2 In2D(const RPunkt& p) const;
    double Hoehe(const RPunkt& p) const;
    RPunkt In3D(const RP2& p, double h) const;
};

bool BerechneFlaechenRahmen(const TFlaeche& flaeche, const RRaumgerade& bezugsgerade, const RPunkt& p1,
                            const RPunkt& p2, FlaechenRahmen& rahmen);
// The face's cut-outs within 0.1 m of its plane, in frame coordinates.
void OeffnungenIn2D(const TFlaeche& flaeche, const FlaechenRahmen& rahmen, TP2Liste& oeffnungen);
// 1: the panel was cut (the pieces left, possibly none, counter-clockwise);
// 0: the opening takes nothing away; -1: the method failed. The list is
// empty unless the answer is 1.
qint32 PolygonOhneOeffnung(const TP2Arr& schare, const TP2Arr& oeffnung, TP2Liste& stuecke);

// --- the check context ----------------------------------------------------------------

struct TScharenPruefKontext {
    RScharenVorgaben Vorgaben;
    RScharenSystem System;
    double BandBedarf = 0; // m
    RPunkt Richtung;       // unit vector along the reference edge
    bool MitOeffnungen = false;
    FlaechenRahmen Rahmen;
    TP2Liste Oeffnungen;
    TScharenFeld* Feld = nullptr;
    TFlaeche* Flaeche = nullptr;
};

// Both points within 3 mm of the same face edge; its type.
bool KantentypAnKante(const RPunkt& p1, const RPunkt& p2, const TScharenPruefKontext& kontext, TKantentyp& typ);
// Both points within 3 mm of the same edge of one opening.
bool AnOeffnungskante(const RPunkt& p1, const RPunkt& p2, const TScharenPruefKontext& kontext);

// --- the classes ------------------------------------------------------------------------

// One panel: its corners in 3-D are its children.
class TSchare : public TCADBase {
    QIV_CLASS(TSchare, TCADBase)
public:
    explicit TSchare(TScharenFeld* feld = nullptr) : Feld(feld) {}

    TScharenFeld* Feld = nullptr; // restored by the field on load
    // Set by the classification; neither streamed nor copied.
    QString Art;
    double Breite = 0, MinBreite = 0, ZuschnittBreite = 0, ZuschnittLaenge = 0;

    // The corners' positions.
    std::vector<RPunkt> Ecken() const;
    void Klassifizieren(const TScharenPruefKontext& kontext);

    [[nodiscard]] TCADBase* Clone() override;
    // The polygon's area, whatever was asked: its take-off measure.
    double GetMenge(bool all) override;
    // The polygon's area as it is, unrounded.
    double Inhalt() const;
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
};

// A seam field; its children are its panels.
class TScharenFeld : public TCADBase {
    QIV_CLASS(TScharenFeld, TCADBase)
public:
    static constexpr quint8 ClassVersion = 1;
    // More bytes than this for a system name is damage.
    static constexpr qint32 MaxFalzsystemBytes = 4096;

    // The stream's constructor: no face, nothing divided.
    TScharenFeld();
    // Projects both points onto the face's plane and divides.
    TScharenFeld(TFlaeche* flaeche, const RPunkt& p1, const RPunkt& p2, const RRaumgerade& gerade,
                 const RScharenDef& def);
    ~TScharenFeld() override;

    RScharenDef Def;
    TFlaeche* Flaeche = nullptr; // not owned, not streamed
    std::unique_ptr<TPunkt> Bereichsanfang;
    std::unique_ptr<TPunkt> Bereichsende;
    RRaumgerade Bezugsgerade;
    // Told after every division; neither streamed nor copied.
    std::function<void(TScharenFeld* sender)> OnAenderung;
    std::unique_ptr<TCADBase> DetailKanten; // cache, flattened face coordinates
    QString Hinweise;                       // the check messages, CR LF between lines
    qint32 FehlerAussparen = 0;             // panels that could not be cut at an opening

    void Einteilen();
    // Each divides only when the value changes.
    void SetAbstandA(double wert);
    void SetAbstandE(double wert);
    void SetAusrichtung(quint8 wert);
    void SetFixwert(bool wert);
    void SetScharenbreite(double wert);

    TCADBase* GetDetailKanten();
    void OeffnungenAussparen();
    // Kinds and measures of the panels, then the checks (Hinweise).
    void Pruefen();
    void GetZuschnittText(QString& text);
    // The panels among the children.
    std::vector<TSchare*> Scharen() const;
    // The panels' area summed as it is: each panel's take-off measure is
    // rounded on its own, and so would their sum be, panel by panel.
    double Inhalt() const;
    // The field's area as the take-off states it: where its panels cover
    // its face (less the face's cut-outs), the face's own figure, as the
    // take-off tree shows it; else the panels' area.
    double Aufmassflaeche() const;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
    void PaintInRect(const QRect& rect, Canvas& canvas, bool value) override;

private:
    // Stores a changed division setting and divides again.
    template <class T>
    void setzen(T& feld, T wert);
    void teilen();
    void pruefeSystemgrenzen(const TScharenPruefKontext& kontext);
};

// The equal panels of the take-off over one face; lists its panels without
// owning them. Never streamed.
class TScharenListe : public TCADBase {
    QIV_CLASS(TScharenListe, TCADBase)
public:
    TScharenListe();
    explicit TScharenListe(TFlaeche* flaeche);
    ~TScharenListe() override;

    std::unique_ptr<TFlaeche> Flaeche; // its own copy

    bool IstFuerFlaeche(const TFlaeche& flaeche) const;
    TSchare* GetSchare(int i) const;
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
};

// A streamable container with no fields; registered so that streams that
// hold one can be read.
class TScharenAdditionalData : public TCADBase {
    QIV_CLASS(TScharenAdditionalData, TCADBase)
public:
    // Child i; plain entries are appended until it exists; none for i < 0.
    TCADBase* GetEintrag(int i);
    void PaintDetails(const QRect& rect, TDetailKanten& liste) override;
};

// The roof pitch of the face from its corners in degrees; -1 when unknown.
double ScharenDachneigung(const TFlaeche& flaeche);

// Unit start: the classes join the stream registry. End: the definition's strings go.
void ScharendefInitialization();
void ScharendefFinalization();
