#pragma once
// Exchange lists: rules that make a destination list take a fixed variant
// when a triggering variant is chosen (`TVubAustauschListe` for one source
// list, `TVubGlobalAustauschListe` across the global variant lists), the
// assignment record `TVubZuordnung`, and the choice of variants of a
// Leistung from remembered choices and defaults that applies them.

#include "datapool/vubGroup.h"

#include <QList>
#include <QStringList>

class TVubLeistung;

// One remembered choice of the project: the key of a variant list and the
// names of its variants in order of preference.
struct TVariantChoice {
    QString Key;
    QStringList Names;
};
using TVariantChoices = QList<TVariantChoice>;

// The key a variant list is remembered under: "*|" and its name for a list
// of the shared files, else the name (the pool key joins when known).
QString VariantListKey(const TVubVariantList* list);
// The entry of the list: by its key, then by its bare name; -1 for none.
int IndexOfVariantListKey(const TVariantChoices& choices, const TVubVariantList* list);

class TVubAustauschListe : public TVubGroup {
    QIV_CLASS(TVubAustauschListe, TVubGroup)
public:
    TVubAustauschListe();
    ~TVubAustauschListe() override;

    TVubVariantList* Quellliste = nullptr; // not owned
    TVubVariantList* Zielliste = nullptr;  // not owned
    // Variants of Quellliste, borrowed; an unresolved entry is none.
    std::unique_ptr<TVubBase> Quellvarianten;
    TVubVariant* Zielvariante = nullptr; // not owned

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    [[nodiscard]] TVubBase* Clone() const override;
};

class TVubGlobalAustauschListe : public TVubGroup {
    QIV_CLASS(TVubGlobalAustauschListe, TVubGroup)
public:
    static constexpr quint8 ClassVersion = 1;

    TVubGlobalAustauschListe();
    ~TVubGlobalAustauschListe() override;

    // Borrowed variants of the global variant lists.
    std::unique_ptr<TVubVariantList> AusloeserVarianten;
    std::unique_ptr<TVubVariantList> ZielVarianten;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    [[nodiscard]] TVubBase* Clone() const override;
};

// References to Leistungen of the pool (its children, never owned) and a
// number that only travels with the pool.
class TVubZuordnung : public TVubBase {
    QIV_CLASS(TVubZuordnung, TVubBase)
public:
    TVubZuordnung();
    ~TVubZuordnung() override;

    qint32 Kennung = 0;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    // The copy refers to the same Leistungen.
    [[nodiscard]] TVubBase* Clone() const override;
    // The references are dropped, never freed.
    void FreeChildren() override;
};

// Gives every variant list of the Leistung a variant (remembered choices
// first, then presets and defaults) and applies the pool's exchange lists;
// false as soon as one list cannot get a variant.
bool ApplyVariantChoice(TVubLeistung& leistung, TVariantChoices& choices);
// One exchange rule for one chosen variant.
void ApplyExchangeList(TVubBase* rule, const TVubVariant* chosen, TVariantChoices& choices);
// The names of the "#" markers of the text, each once, in order of first
// appearance; names compare without regard to case.
QStringList CollectHashMarkers(const QString& text);
