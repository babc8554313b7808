#pragma once
// The dormer `TGaube`: a small building of its own built from a few values by
// its kind, whose front stands at the house wall below it and whose back is
// stretched onto the roof face it sits on. This base holds what every kind
// shares: the placement data, the build frame, the unfitted backup every
// placement starts from, the connection edges and their live checks, the
// stream, the value XML and the WETO front line. The kinds made of cut
// planes are in Gauben.h.

#include "building/StandardDach.h"

#include <array>
#include <functional>
#include <vector>

// An edge of the dormer that must reach the main roof: the corner EndPunkt
// of area Flaeche is moved, StartPunkt stays.
struct TGaubenAnschluss {
    qint32 Flaeche = 0;
    qint32 StartPunkt = 0;
    qint32 EndPunkt = 0;
    bool operator==(const TGaubenAnschluss&) const = default;
};

// One connection edge as the live checks see it.
struct TGaubenKantenTreffer {
    RPunkt Start;
    RPunkt Ende;
    RPunkt Treffer; // where the edge meets the roof, else Ende
    bool Getroffen = false;
};
using TGaubenKantenTrefferArray = std::vector<TGaubenKantenTreffer>;

class TGaube : public TDach {
    QIV_CLASS(TGaube, TDach)
public:
    static constexpr quint8 ClassVersion = 4;

    TGaube();
    ~TGaube() override;

    // Not owned, not stored: valid only while the program runs.
    TFlaeche* FesteDachflaeche = nullptr;
    TFlaeche* Traufflaeche = nullptr;
    bool FestZugeordnet = false;
    quint8 Drehzustand = 0; // 0 none, 1 about Gaubenpunkt, 2 about the front midpoint
    bool TraufeFreischneiden = false;
    std::vector<TGaubenAnschluss> Anschluesse;
    std::unique_ptr<TPunkt> Gaubenpunkt;
    // The points held HoeheUeberDach above the main roof; owned TPunkt.
    std::unique_ptr<TCADBase> Bezugspunkte;
    double HoeheUeberDach = 0;
    double Ruecksprung = 0;
    bool FreiBeweglich = true;
    double LinkerAbstand = 0;
    // Clones of the areas as built, before any fitting.
    std::unique_ptr<TCADBase> Sicherungsflaechen;
    // Read from project XML with its placed areas, which a new placement
    // would replace; not stored.
    bool FlaechenAusXML = false;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // The building's menu plus "bind to one roof area" and "mirror".
    TPopupMenu* GetPopupMenu() override;
    // The binding item carries a check mark equal to FestZugeordnet.
    void PopupMenuPopup(TPopupMenu* sender) override;
    // The front line, and the eaves break when the eaves are cut free.
    void WriteWetoXML(QTextStream& datei) override;
    // Every kind keeps its class.
    [[nodiscard]] TCADBase* Clone() override { return TCADBase::Clone(); }
    // The binding, its area and the turn state are not copied.
    void Assign(TCADBase& source) override;
    void Verschieben(double dx, double dy, double dz) override;
    void Drehen(const RPunkt& zentrum, double ax, double ay, double az) override;
    void DrehenUmUrsprung(double ax, double ay, double az) override;
    void DrehenGrad(const RPunkt& zentrum, double ax, double ay, double az) override;
    void DrehenGradUmUrsprung(double ax, double ay, double az) override;
    // The placement data go along: the reference points, the anchor and the unfitted backup.
    void Transformieren(const TMatrix4f& m) override;
    void Skalieren(const RPunkt& zentrum, double fx, double fy, double fz) override;
    // The building element, then "Standardwerte" with one "Standardwert" per help line.
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    // The building is built again from its values and moved to its place.
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;
    // A dormer keeps the wall order its kind built.
    void SortWaende() override {}
    // A hit on one of its areas collects the whole dormer.
    void CollectAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra, TCADObjektListe* list) override;
    // A dormer has no attic rooms: its list stays empty.
    TRaumliste* GetRaumliste() override;

    // --- introduced ---
    // The base step every kind calls first: the values into WerteArray.
    virtual void KalkDach(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, bool vorschau);
    virtual QString GetParameterHilfe() const = 0;

    // Places the dormer on the roof faces under it; see GaubePlatzierung.cpp.
    // partner receives every turn the dormer makes.
    virtual void PlatziereGaube(TCADBase* partner, bool ausrichten, bool zweitlauf = false);
    // Placed where the user put it: as PlatziereGaube with alignment, but a
    // dormer held at its distance from the wall takes the distance of the
    // place it stands at instead of going back to the one it had.
    void PlatziereAnOrt(TCADBase* partner = nullptr);
    // The building whose roof face the dormer stands on, seen from above;
    // none beside every roof. Dormers and roof windows carry no dormer.
    TDach* GetHaus();
    // Pushes the back wall until every connection edge reaches the main roof.
    virtual void FitToDachflaeche(TFlaeche* flaeche1, TFlaeche* flaeche2);
    // Runs the main roof's outline around the dormer's foot at the eaves.
    virtual void SchneideTraufeFrei();

    // The roof areas of other buildings under the corners of the first area
    // (and, with mitGaubenpunkt, under Gaubenpunkt), nearest first per corner.
    std::vector<TFlaeche*> SammleDachflaechenUnterGaube(bool mitGaubenpunkt);
    // The same for the corners raised by `anheben`, the dormer untouched.
    std::vector<TFlaeche*> SammleDachflaechenUnterGaube(bool mitGaubenpunkt, double anheben);
    // The house wall of the roof area: same direction, a corner in it.
    TFlaeche* FindHauswand(TFlaeche& dachflaeche);
    // The project's first edge between the two areas.
    TKante* FindKanteZwischen(TFlaeche* f1, TFlaeche* f2);
    TFlaeche* GetRueckwand();
    // The roof area holding both front corners strictly inside.
    TFlaeche* FindTraufflaeche();
    TFlaeche* GetTraufflaeche();
    bool BerechneTraufpunkte(RPunkt& pa, RPunkt& pb, TPunkt*& v);
    // The roof hit on the line a-b nearest to a (beyond b, between, or at b).
    bool FindDachTreffer(const RPunkt& a, const RPunkt& b, RPunkt& treffer);

    // Sicherungsflaechen := clones of OriginalFlaechen.
    void BackupOriginalFlaechen();
    // Original and current areas := clones of Sicherungsflaechen.
    void RestoreBackupFlaechen();

    // The live edge checks. Each fills treffer with one entry per valid
    // record and answers the number not hit, or -1 when it cannot check.
    static bool HasKantenPruefung(const TGaube* gaube);
    // Against an ideal main roof of the pitch (degrees) rising with y.
    int GetKantenTrefferNeigung(double neigung, TGaubenKantenTrefferArray& treffer, double& tiefe);
    // Against a roof area of a building of the current project.
    int GetKantenTrefferFlaeche(TFlaeche* flaeche, TGaubenKantenTrefferArray& treffer);
    // The records whose area and corners exist, as edges of the current areas.
    TGaubenKantenTrefferArray GueltigeKanten();

    // Removes and frees the areas whose first corner lies beyond one of the
    // given areas, seen from the first reference point.
    void RemoveFlaechenIn(TCADBase& flaechen);
    // Roof faces start at their front left corner (rising y, running +x);
    // then walls by direction before the faces from left to right.
    void SortFlaechen();

    // Menu handler: toggles the binding; switched off it forgets its area.
    void FestZuordnenClick();
    // Menu handler: a copy of the dormer on the opposite face of the same
    // roof, added to the project as one undo step (GaubeSpiegeln.cpp).
    void Spiegeln();
    // One attempt at the left distance: a new dormer bound to the face and
    // placed, or none when it cannot be built.
    [[nodiscard]] std::unique_ptr<TGaube> SpiegelVersuch(double linkerAbstand, TFlaeche& gegenflaeche,
                                                         const RPunkt& spiegelpunkt, std::vector<double>& werte);

private:
    TMenuItem* m_miFestZuordnen = nullptr; // owned by the context menu
    // Set while PlatziereAnOrt places: the left distance is taken, not applied.
    bool m_abstandUebernehmen = false;

protected:
    // The eaves cut of a kind: the least number of areas it needs and the
    // dormer corners (area, corner; -1 the last) it inserts into the main roof.
    virtual int traufschnittMindestflaechen() const { return 0; }
    virtual std::vector<std::pair<int, int>> traufschnittEcken() const { return {}; }
    // Whether the current areas allow the eaves cut at all; else it is skipped with a log line.
    virtual bool traufschnittMoeglich() const { return Count() >= traufschnittMindestflaechen(); }
    // Kinds whose curved front stands on feet of its own: never placed over
    // two faces, and the placement leaves their wall feet where the build put them.
    virtual bool eigeneFuesse() const { return false; }

    // Name := the class name without its leading "T"; every kind calls it.
    void benenne();

    // --- build helpers for the kinds ---
    // The count check: false (Status 1) when fewer values than needed are given.
    // With erwartetZuerst the message takes the needed number first.
    static bool pruefeAnzahl(TStandardDachKalkRec& ergebnis, const TWerteArray& werte, size_t erwartet,
                             const char* meldung, bool erwartetZuerst);
    static bool pruefe(TStandardDachKalkRec& ergebnis, std::initializer_list<double*> werte,
                       TWertBedingung bedingung);
    // A new plane of the dormer, appended; the name is translated.
    TFlaeche* neueEbene(TFlaechenTyp typ, const RPunkt& position, double alpha, double gamma, double ueberstand,
                        const char* name = nullptr);
    // Planes 2 to 7 of the gable, hipped and half-hipped dormers: the side
    // walls opened by a (degrees) at the depth 2.5, their roof faces of
    // pitch n with eaves height h, the back wall and its cut plane.
    void seitenEbenen(std::array<TFlaeche*, 8>& e, double b, double ul, double ur, double n, double a, double h);
    // The plane when it is still an area of the dormer, else none.
    TFlaeche* nochDa(TFlaeche* ebene) const;
    // Removes and frees the planes that are still areas of the dormer.
    void entferne(std::initializer_list<TFlaeche*> ebenen);
    // A copy of a corner into Bezugspunkte.
    void addBezugspunkt(const RPunkt& p);
    // Sets the drawing area's view angles through the hook.
    static void setzeAnsicht(bool vorschau, double ax, double ay, double az);
    // The current area i, or none.
    TFlaeche* flaeche(int i) const;
    // The current roof area whose Gamma minus that of area 0 lies nearest to w
    // (less than 45 degrees off; the first of equals); none without.
    TFlaeche* dachflaecheBei(double w) const;
    // The value n (from 1) of the last build; 0 when missing.
    double wert(int n) const;
};

// The main window's object-changed hook, called after a mirrored dormer was added.
extern std::function<void(TCADBase* obj)> GaubeGeaendertHook;

// The angles the kinds set for the drawing area after a build; skipped when unset.
extern std::function<void(double ax, double ay, double az)> GaubenAnsichtHook;


