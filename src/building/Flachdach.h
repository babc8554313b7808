#pragma once
// The flat roof `TFlachDach`: a building whose outline is a closed chain of
// flat-roof walls, with the height of the top of the structural deck and
// the settings of its tapered insulation.

#include "building/Dach.h"

#include <functional>

class TFlachdachwand;
struct TFlachdachwandEigenschaften;

struct TGefaelledaemmungParameter {
    bool RUebrigeGesetzt = false;
    double RUebrige = 0;     // m²K/W of the remaining layers
    double DickeAnfang = 0.03;
    double DickeGrund = 0;   // 0 = no base layer
    quint8 GefaelleUeber = 0; // 0 not set, 1 length, 2 width
    quint8 Kante = 0;         // 0 not set, 1 butt joint, 2 rebate
    bool VerlegestartAmGully = true;
    bool FangBestaetigt = false;
    double Rohdichte = 30.0;
    double StreifenBreite = 0.1;
    double Grundplatte = 0.5;
};

void InitGefaelledaemmungParameter(TGefaelledaemmungParameter& p);
// Old files kept one strip length: any positive one stands for the
// standard strip and base board, none for neither.
void SetzeStreifenAusAltwert(TGefaelledaemmungParameter& p, double streifenlaenge);

class TFlachDach : public TDach {
    QIV_CLASS(TFlachDach, TDach)
public:
    static constexpr quint8 ClassVersion = 4;

    TFlachDach();

    double OberkanteTragdecke = 0;
    TGefaelledaemmungParameter Gefaelledaemmung;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    [[nodiscard]] TCADBase* Clone() override;
    void Assign(TCADBase& source) override;
    void SaveToXML(pugi::xml_node node, qint32 width, qint32 height) override;
    void CreateFromXML(pugi::xml_node node, qint32 width, qint32 height) override;

    void SetOberkanteTragdecke(double value);

    // Solving: every wall rebuilt from its neighbours, the one flat-roof
    // area and the parapet bodies built anew, then kept as the originals.
    void IntersectFlaechen(bool automatik, bool zusatz) override;

    // A wall whose outline crosses itself (quantity exactly 0) is split at
    // the first crossing; the split-off piece is appended as a helper area.
    void TeileVerschraenkteWand(TFlaeche& wand);

    // Applies the editor's values to one wall of this building and solves
    // again; false, and nothing changed, for a wall that is none of its own.
    bool AendereWand(TFlachdachwand* wand, const TFlachdachwandEigenschaften& eigenschaften);

    // The emergency overflows of the roof-system parts that sit in the wall;
    // 0 for none, a missing list or while the roof-parts unit does not tell
    // where an overflow sits.
    int ZaehleNotueberlaeufe(TFlachdachwand* wand);
    // Removes and frees them; the number removed.
    int EntferneNotueberlaeufe(TFlachdachwand* wand);
};

// The class name of the emergency overflows, matched through the stream
// class registry so that this unit needs no roof-parts header.
inline constexpr const char* NotueberlaufKlasse = "TNotueberlauf";
// Whether the object is an emergency overflow (or derives from one).
bool IstNotueberlauf(const TCADBase& objekt);
// The wall among the list's children whose axis the overflow sits on, or
// none; the roof-parts unit sets it. Unset: no overflow sits in any wall.
extern std::function<TFlachdachwand*(TCADBase& ueberlauf, TCADBase& waende)> NotueberlaufAttikaHook;

// The flat roof, the standard flat-roof walls and the nine shapes.
void RegisterFlachdachTypes();
