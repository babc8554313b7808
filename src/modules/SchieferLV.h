#pragma once
// The slate module's LV entry. On its own copy of the project it prices the
// slate layer with the layer's data pool: faces of one pitch and covering
// direction become one area position whose parts list is the area-weighted
// mean of the faces' scripted lists, the edges become positions per edge
// situation, the roof-system parts their own; summary positions are spread,
// every position gets its base times and sales price and goes, in the
// pool's order, into the project's title of that pool.

#include "cad/cadtypes.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

class TVubPosition;
class TVubTitel;

// The base of the two collectors; lives for one LV call only.
class TSammler : public TCADBase {
    QIV_CLASS(TSammler, TCADBase)
};

// A face group: the faces of one pitch and one covering direction.
class TAltdeutschSammler : public TSammler {
    QIV_CLASS(TAltdeutschSammler, TSammler)
public:
    TAltdeutschSammler() = default;
    explicit TAltdeutschSammler(quint8 deckrichtung) : Deckrichtung(deckrichtung) {}

    double Neigung = 0;
    double Flaeche = 0;
    quint8 Deckrichtung = 0;
    // Altdeutsch only: the area laid with each sorting.
    std::array<double, 8> FlaecheJeSortierung{};
    // The group position; the call's group list owns it.
    TVubPosition* Position = nullptr;
};

// An edge group; its children are the collected edges, which it owns.
class TAltdeutschKantenSammler : public TSammler {
    QIV_CLASS(TAltdeutschKantenSammler, TSammler)
public:
    TAltdeutschKantenSammler() = default;
    TAltdeutschKantenSammler(quint8 deckrichtung, quint8 kantentyp) : Kantentyp(kantentyp), Deckrichtung(deckrichtung) {}
    ~TAltdeutschKantenSammler() override;

    quint8 Kantentyp = 0;
    quint8 Deckrichtung = 0;
    // Owned until it is handed to the call's lists.
    TVubPosition* Position = nullptr;
    bool PositionAbgegeben = false;
    quint8 Lage = 0;
    double KehlNeigung = 0;

    // The summed length of the edges.
    double GetMenge(bool all) override;
    // Whether an edge of the start type, direction, classification and
    // pitch joins this group: same type and direction, and the same
    // classification or, for a valley group, the same side of 30°.
    bool Passt(quint8 typ, quint8 deckrichtung, quint8 lage, double neigung) const;
};

// The module's quantities entry, arguments as the module's Run. True when
// the LV generation must stop (the LV abort state is set): then no block
// is handed out and the caller keeps its project. Leaves no pool loaded.
bool SchieferDoCreateLV(const char* inBuffer, qint32 inSize, const char*& outBuffer, qint32& outSize,
                        const QString& dataFile);

// Negative, 0 or positive as a ranks before, with or after b in the loaded
// pool's processing order: main kind first, then the sub-kind for roof
// areas, roof edges, roof points, wall areas and wall points.
int SchieferLVOrdnung(const TVubPosition& a, const TVubPosition& b);

// The weight a face's lines get in its group position: its share of the
// group's quantity; 0 for a group without quantity.
double SchieferGewicht(double flaeche, double anteil, double gruppenMenge);

// "Neigungsbereich" of a Rechteck face by its pitch rounded to 4 decimals.
QString RechteckNeigungsbereich(double neigung);

// The sorting sentence, the sorting pair dropped, the data file and the
// direction in the name: an Altdeutsch group position's last touches.
void AltdeutschGruppeAbschliessen(TAltdeutschSammler& gruppe, const QString& datei);

// An edge in the terms its service filter reads.
struct TKantenSituation {
    quint8 Typ = 0;          // start point's edge type
    quint8 Lage = 0;         // the collector's classification
    quint8 Deckrichtung = 1;
    double Neigung = 0;      // the edge's pitch
    double Neigung2 = 90;    // pitch of the second face
    bool AnGaube = false;    // a face at the edge belongs to a gable, hipped, half-hipped or pointed dormer
};
// Which services the edge's situation takes out of the candidates (by
// name); none when it takes out none.
std::function<bool(const QString& name)> SchieferKantenFilterRegel(const TKantenSituation& k);

// Rechteck and Spitzwinkel: the services a kink edge takes out by the
// face's own classification of it (eaves: seen from the face above).
std::function<bool(const QString& name)> RechteckKnickRegel(quint8 seite);

// Takes the services the rule names out of the candidate container of the
// take-off type for as long as it lives; its end puts the container's list
// back as it was, in its old order, also when the creation between throws.
class TKandidatenFilter {
public:
    TKandidatenFilter(const TMengenTyp& typ, const std::function<bool(const QString& name)>& weg);
    ~TKandidatenFilter();
    TKandidatenFilter(const TKandidatenFilter&) = delete;
    TKandidatenFilter& operator=(const TKandidatenFilter&) = delete;

private:
    class TVubBase* m_container = nullptr;
    std::vector<TQivPersistent*> m_alt;
};
