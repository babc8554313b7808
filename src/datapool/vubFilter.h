#pragma once
// Variant filters: conditions on the variants chosen for a Leistung
// ("Farbe gleich rot und Stärke größer 0,7"), joined left to right by
// connectors. A filter of a Leistung's own list makes its children (document
// links) apply; a cascade filter makes a value of an individual field apply.

#include "datapool/vubBase.h"

#include <functional>
#include <memory>
#include <optional>

class TVubCustomFilter;
class TVubLeistung;
class TVubVariantList;

// Bits of TVubFilterItem::Optionen.
enum TVubFilterOption : int {
    foIgnoreCase = 0,
    foLiteral = 1,     // no wildcards
    foTrimLeading = 2, // of the variant text
    foTrimTrailing = 3,
};

class TVubFilterItemList : public TVubBase {
    QIV_CLASS(TVubFilterItemList, TVubBase)
};

// One condition; with children a multi-level condition of sub-conditions.
class TVubFilterItem : public TVubBase {
    QIV_CLASS(TVubFilterItem, TVubBase)
public:
    static constexpr quint8 ClassVersion = 1;
    using ChangeEvent = std::function<void(TVubFilterItem* sender)>;

    // As read; kept until Bind resolves it (and written while unbound).
    std::optional<TGUID> StoredListGUID;
    quint8 Operator = 2;
    quint16 Optionen = 0;
    TVubCustomFilter* Filter = nullptr;       // run-time
    TVubVariantList* Variantenliste = nullptr; // run-time, a list of the Leistung
    QString Wert;
    quint8 Verknuepfung = 1;
    ChangeEvent OnChange;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;

    virtual void Changed();
    void SetOperator(quint8 value);
    void SetVariantenliste(TVubVariantList* list);
    void SetWert(const QString& value);
    void SetVerknuepfung(quint8 value);
    bool GetOption(TVubFilterOption option) const { return (Optionen >> int(option)) & 1u; }

    void Bind(TVubCustomFilter* filter);
    bool Evaluate() const;
};

class TVubCustomFilter : public TVubBase {
    QIV_CLASS(TVubCustomFilter, TVubBase)
public:
    TVubCustomFilter();
    ~TVubCustomFilter() override;

    TVubLeistung* Leistung = nullptr; // run-time
    // As read; kept and copied, never used to find the Leistung.
    std::optional<TGUID> LeistungGUID;
    QString Name;
    std::unique_ptr<TVubFilterItemList> Bedingungen;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;

    void Bind(TVubLeistung* leistung);
    // Sets the Leistung's choice to the combination, then evaluates the
    // conditions; false when the Leistung has no such combination.
    bool Matches(qint64 index);
    // The conditions on the Leistung's current choice.
    bool Evaluate() const;
};

class TVubFilter : public TVubCustomFilter {
    QIV_CLASS(TVubFilter, TVubCustomFilter)
};

class TVubKaskadeFilter : public TVubCustomFilter {
    QIV_CLASS(TVubKaskadeFilter, TVubCustomFilter)
};

class TVubFilterList : public TVubBase {
    QIV_CLASS(TVubFilterList, TVubBase)
};

// The conditions of a sequence joined by their connectors; empty is true.
bool EvaluateFilterItems(const TVubBase* items);
// T against P: "*" any run, "?" one character; linear in the pattern per
// text position, whatever the number of "*".
bool WildcardMatch(const QString& text, const QString& pattern, bool ignoreCase);
// Bind(leistung) of every filter of the list, in order.
void BindFilters(TVubBase* list, TVubLeistung* leistung);
