#pragma once
// Placing roof windows on the current roof face of the assistant, without
// widgets: the chosen windows turned into selection items and combination
// proposals, the placement rules (spacing, twins, combinations, the outside
// test, the laying-grid snap), the states idle, placing, moving and invalid,
// the grouping of placed windows into flashing combinations with their frame
// distances, and the distance menu of a placed window.
//
// Everything works in the flat system of the building face: X along the
// eaves, Y up the slope, metres, Z = 0. Window corners: 0 lower left,
// 1 upper left, 2 upper right, 3 lower right; corner 3 is the reference.

#include "cad/cadtypes.h"
#include "planner/Eindeckrahmenunit.h"

#include <QString>
#include <memory>
#include <vector>

class TDachFenster;
class TFlaeche;
class TOrviaFenster;
class TOrviaPosition;
class TRaum;
class TSelItem;
class TVerlegeraster;

// Clear frame distances of the assistant (metres): side by side and stacked.
extern double BlendrahmenabstandNeben; // 0.12 at start
extern double BlendrahmenabstandUeber; // 0.10 at start

// The texts of the two distance boxes, by index.
QStringList HorzAbTexte(); // "1,8 cm (Zwillinge)", "10 cm", ... "16 cm"
QStringList VertAbTexte(); // "10 cm - ohne Rollladen", "25 cm - mit Rollladen"
// The distance of a box index (-1: no choice gives 0.12 side by side).
double HorzAbWert(int index);
double VertAbWert(int index);

// The name of a combination kind as the hint shows it.
QString Kombinationsname(int art);

// The hint of a window on the face: size code and name of its window data
// (of the solar variant while its item is planned with a collector), then
// " als " and the kind of its flashing combination; empty for none.
QString Fensterhinweis(TDachFenster* fenster);

// The kinds proposed for n chosen windows of the size, in order.
std::vector<TEindeckKombiType> Vorschlagsarten(int n, bool kombiMoeglich, bool zwillingMoeglich, bool aufkeilrahmen,
                                               const QString& groesse);
// How many windows a kind stands for; n for ktAsymmetrisch.
int FensterDerArt(TEindeckKombiType art, int n);

// 0 outside the rectangle (lower left a, upper left b, lower right d;
// borders inside); else 1 upper right, 2 upper left, 3 lower left, 4 lower right.
int Quadrant(const RPunkt& p, const RPunkt& a, const RPunkt& b, const RPunkt& d);

// The outline of a window or element (its first area); none without.
TFlaeche* Umriss(TDachFenster* fenster);
// Corner i of the outline; (0,0,0) without it.
RPunkt Ecke(TDachFenster* fenster, int i);

struct TBox {
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
};
TBox Umrissbox(TDachFenster* fenster);

// The room face and its building face laid flat in the building face's
// system, owned; the offset of that flattening.
struct TFlacheFlaechen {
    TFlaeche* Gebaeudeflaeche = nullptr; // not owned: the face of the building
    std::unique_ptr<TFlaeche> Dachflaeche;
    std::unique_ptr<TFlaeche> Gebaeude;
    RPunkt Versatz;
};
// The first face of the building that holds every corner of the room face,
// and both laid flat (laying grids copied along); no building face when none does.
TFlacheFlaechen LegeFlach(TFlaeche* raumflaeche, TCADBase* gebaeude);
// A point of the world in the flat system of the building face.
RPunkt InsFlacheSystem(const TFlaeche& gebaeudeflaeche, const RPunkt& versatz, const RPunkt& p);
// The flat Y at which the plane of the room face lies `hoehe` metres above
// the room's floor; false when the planes do not meet.
bool Bezugshoehe(TRaum& raum, TFlaeche& raumflaeche, const TFlaeche& gebaeudeflaeche, const RPunkt& versatz,
                 double hoehe, double& y);
// The operating-height line: 0.9 m for "Obenbedienung" (index 1), else 1.2 m.
double Bedienhoehe(int bedienungIndex);

// Messages of refused positions.
namespace anordnungsmeldung {
inline constexpr char Abstand[] = "Das Fenster muß mindestens 50 cm über oder 40 cm neben anderen Fenstern platziert werden!";
inline constexpr char AussenEins[] = "Das Fenster befindet sich ganz oder teilweise außerhalb der Raumdachfläche";
inline constexpr char AussenKombi[] =
    "Ein Teil oder die gesamte Fensterkombination befindet sich außerhalb der Raumdachfläche";
inline constexpr char Ueberlagert[] = "Das Fenster überlagert andere Fenster";
inline constexpr char ZwillingZwei[] = "Ein Zwilling kann nur aus 2 Fenstern bestehen";
inline constexpr char AufkeilUeber[] =
    "Bei Verwendung von Aufkeilrahmen können die Fenster nicht übereinander kombiniert werden";
inline constexpr char GleicheBreite[] = "Übereinander kombinierte Fenster müssen die gleiche Breite haben";
inline constexpr char KleinerZwilling[] = "Kein Zwilling mit C02 oder C04 möglich";
inline constexpr char AufkeilGemischt[] =
    "Ein Fenster mit Aufkeilrahmen kann nicht mit einem Fenster ohne Aufkeilrahmen kombiniert werden";
inline constexpr char GleicheLaenge[] = "Nebeneinander kombinierte Fenster müssen die gleiche Länge haben";
inline constexpr char ZusatzOben[] = "Zusatzelemente oben unterschiedlich";
inline constexpr char ZwillingAndere[] = "Ein Zwilling kann nicht mit anderen Fenstern kombiniert werden";
} // namespace anordnungsmeldung

// The distance menu of a placed window, as a model.
struct TAbstandsmenue {
    bool Blendrahmenabstaende = false; // the submenu at all
    bool SolarSichtbar = false, SolarAn = false;
    bool Uebereinander = false, Nebeneinander = false;
    // Tags in millimetres with their states.
    struct TEintrag {
        int Tag;
        bool Aktiv = true, Markiert = false;
    };
    std::vector<TEintrag> Neben{{18}, {100}, {120}, {140}, {160}};
    std::vector<TEintrag> Ueber{{100}, {250}};
    const TEintrag* NebenEintrag(int tag) const;
    const TEintrag* UeberEintrag(int tag) const;
};

// The arrangement page's model.
class TAnordnung {
public:
    TAnordnung();
    ~TAnordnung();
    TAnordnung(const TAnordnung&) = delete;
    TAnordnung& operator=(const TAnordnung&) = delete;

    // --- the face (not owned) ---
    TCADBase* Objekte = nullptr;            // the face's list of windows and elements (owning)
    TFlaeche* FlacheDachflaeche = nullptr;  // the room face laid flat
    TFlaeche* FlacheGebaeudeflaeche = nullptr;

    // --- what the controls say ---
    bool KombiMoeglich = true, ZwillingMoeglich = true;
    int HorzAbIndex = 2; // "12 cm"
    int VertAbIndex = 0; // "10 cm - ohne Rollladen"
    bool MoveOneWindow = false;
    bool VRFang = false;
    bool Aufkeilrahmen = false; // given to new windows
    double Rasterversatz = 10;  // cm above the grid point

    // --- state ---
    TDachFenster* BewegtesFenster = nullptr;
    TSelItem* BewegteKombination = nullptr;
    bool KombinationBewegen = false;
    bool UngueltigePosition = false;
    QString Meldung; // the reason of the refused position; empty when valid

    // The position tree: a proposal or a window still to place.
    struct TPosten {
        TSelItem* Vorschlag = nullptr;
        TDachFenster* Fenster = nullptr;
    };
    std::vector<TPosten> Positionen;
    // The article list: one single item per chosen window, owned.
    std::vector<std::unique_ptr<TSelItem>> Artikel;

    // The flashing combinations of the face, owned; and every combination
    // this model made that is still alive (not owned).
    std::unique_ptr<TCADBase> Eindeckkombinationen;
    std::vector<TEindeckKombination*> LebendeKombinationen;

    // Another face's list: the windows of the old one keep no link to a
    // combination of this model, the new one's are grouped.
    void SetzeObjekte(TCADBase* objekte);

    // --- choosing ---
    // A selection item of the window: n, or the kind's number of windows,
    // new roof windows lying flat, arranged for the kind; the windows go to
    // the list of windows not yet placed, the item gets its combination.
    TSelItem* NeuesSelItem(TOrviaFenster* fenster, int n, TEindeckKombiType art);
    // The proposals for n windows, then n single items (both into the position tree).
    void GewaehlteFensterPlatzieren(TOrviaFenster* fenster, int n);
    // Empties the position tree and frees the proposals.
    void LeerePositionen();
    // The windows made but not (yet) on the face.
    TCADBase& Ungesetzt() { return *m_ungesetzt; }

    // --- placing and moving ---
    // The position tree's focus moved to entry i (-1: none).
    void StarteAusPosition(int index);
    bool Platziert(TDachFenster* fenster) const;
    std::vector<TDachFenster*> Bewegungsmenge();
    // The mouse moved the handle's reference corner by (dx, dy): the rules.
    void Bewege(double dx, double dy);
    void BewegeNach(const RPunkt& bezug);
    // A left press: places a window being placed (true), else starts a move of
    // the object hit. Refused while the position is invalid.
    bool Druecken(TDachFenster* getroffen);
    // The handle a combination move takes: lowest reference corner, then rightmost.
    TDachFenster* Griff(TDachFenster* fenster);
    // A right press: cancels a proposal's placement (true).
    bool RechtsDruecken();
    // A release at a valid position ends the move.
    void Loslassen();

    // --- the rules ---
    bool Aussen(TDachFenster* element);
    void PruefeAbstand(TDachFenster* c);
    bool PruefeKombinieren(TDachFenster* w, double& dx, double& dy);
    struct TNachbarn {
        bool Rechts = false, Unten = false, Links = false, Oben = false;
        int Anzahl = 0;
        bool Zwilling = false;
    };
    TNachbarn ZaehleNachbarn(TDachFenster* w);
    // The grid snap offset of the handle; false without a grid cell.
    bool Rasterfang(double& dx, double& dy);

    // --- combinations ---
    // Without a list: the face's combinations anew; with one: one combination of those windows.
    TEindeckKombination* BildeEindeckkombinationen(TCADBase* liste = nullptr);
    static bool SindBenachbart(TDachFenster* x, TDachFenster* p);
    static int Spaltennummer(const std::vector<TDachFenster*>& gruppe, TDachFenster* fenster);
    // The proposals of the position tree anew for the windows still in it.
    void SchlageKombinationenVor(TOrviaFenster* fenster);
    // The side-by-side choice: the index in force after the fall-backs; both
    // choices propose the combinations of the window anew.
    int HorzAbChange(int index, TOrviaFenster* fenster);
    void VertAbChange(int index, TOrviaFenster* fenster);
    TAbstandsmenue Kontextmenue(TDachFenster* ziel);
    void SetzeBlendrahmenabstandNebeneinander(TDachFenster* ziel, int tag);
    void SetzeBlendrahmenabstandUebereinander(TDachFenster* ziel, int tag);
    // Unhooks every living combination (the window closes).
    void LoeseKombinationen();

    // --- the position tree's menu ---
    // "Löschen" on entry i: a window leaves the first article whose list
    // holds it (the article goes when its quantity reaches 0) and is freed;
    // a proposal is freed; then proposals needing more windows than are
    // left go. False when there is no such entry.
    bool LoeschePosition(int index);
    // "Alle löschen".
    void LoescheAllePositionen();

private:
    std::unique_ptr<TCADBase> m_ungesetzt;              // owning
    std::vector<std::unique_ptr<TSelItem>> m_vorschlaege; // the proposals
    std::unique_ptr<TCADBase> m_vorschlagskombinationen;  // owning

    TEindeckKombination* baueEindeckkombination(std::vector<TDachFenster*> gruppe);
    void melde(const char* text);
    void pruefeAbstandEins(TDachFenster* a, TDachFenster* c);
    void verschiebeMenge(const std::vector<TDachFenster*>& menge, double dx, double dy);
    void aussenTest(const std::vector<TDachFenster*>& menge);
    void vergiss(TEindeckKombination* k);
    void fensterMitKette(TDachFenster* f, std::vector<TDachFenster*>& menge) const;
    std::vector<TDachFenster*> fensterDesGesichts() const;
    int ungesetzteFenster() const;
    void entferneVorschlag(TSelItem* vorschlag);
    void entferneZuGrosseVorschlaege();
};
