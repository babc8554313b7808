#pragma once
// Manual quantities: take-off items that the user types in for a roof
// location instead of measuring them in the model, singly or as groups
// whose quantity is the sum of their members.

#include "cad/cadtypes.h"

#include <memory>
#include <vector>

class TManuelleMasse : public TCADBase {
    QIV_CLASS(TManuelleMasse, TCADBase)
public:
    TManuelleMasse() = default;
    explicit TManuelleMasse(const QUuid& dachortGUID);

    QUuid DachortGUID; // the roof-location type
    double Menge = 0;  // only an item without children holds one

    // Only for an item without children (no modified mark); a group raises
    // Exception and keeps its value.
    void SetMenge(double menge);
    // The item's quantity, or the sum over the members of a group.
    double GetSumme() const;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // The same location with the quantity, or with copies of the members.
    [[nodiscard]] TCADBase* Clone() override;
    // Level -1 and 0: the location's name (the user's alias where defined);
    // 1: the sum with three decimals.
    void GetHint(QString& text, int level, bool kurz) override;
};

// The project's list of manual quantities.
class TManuelleMassenList : public TCADBase {
    QIV_CLASS(TManuelleMassenList, TCADBase)
};

// What the manual-quantities page offers: one group each for roof areas,
// roof edges and roof points, with one item of quantity 0 per roof location
// of that kind (reserved, outdated and catch-all kinds left out).
std::vector<std::unique_ptr<TManuelleMasse>> ManuelleMassenVorlage();
// Every given top-level item whose sum is not 0 goes into the list as a
// clone without its members of sum 0.
void UebernimmManuelleMassen(TManuelleMassenList& ziel, const std::vector<TManuelleMasse*>& oberste);
