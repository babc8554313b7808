#pragma once
// Containers address the Leistungen of a data pool per take-off type: one
// main container per main kind (`TVubHauptContainer`), holding one
// sub-container per sub-kind (`TVubContainer`) whose children are the
// Leistungen offered there. Exclusion lists (`TVubExcludeList`) and their
// items (`TVubExcludeItem`) name variants of the pool's global variant lists.

#include "datapool/vubGroup.h"

class TVubContainer : public TVubBase {
    QIV_CLASS(TVubContainer, TVubBase)
public:
    TMengenTyp MengenTyp;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // The name of the take-off type; the column is ignored.
    QString GetText(int index) const override;
    [[nodiscard]] TVubBase* Clone() const override;

    // Compares the low byte of the main kind and the sub-kind.
    void SetMengenTyp(const TMengenTyp& typ);
    // The fixed identity of the take-off type; raises for a sub-container of
    // a main kind that has none.
    void GetDachortGUID(TGUID& guid) const;
};

class TVubHauptContainer : public TVubContainer {
    QIV_CLASS(TVubHauptContainer, TVubContainer)
};

class TVubExcludeList : public TVubGroup {
    QIV_CLASS(TVubExcludeList, TVubGroup)
};

class TVubExcludeItem : public TVubBase {
    QIV_CLASS(TVubExcludeItem, TVubBase)
public:
    static constexpr quint8 ClassVersion = 3;

    TVubExcludeItem();
    ~TVubExcludeItem() override;

    // One global variant list of the loaded pool; not owned.
    TVubVariantList* VariantList = nullptr;
    // Borrowed references to variants of VariantList; the list is owned,
    // its entries are not.
    std::unique_ptr<TVubVariantList> ExcludedVariants;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    bool Init() override;
    [[nodiscard]] TVubBase* Clone() const override;

private:
    void setDefaults();
};

// The main-kind identities and names of the main containers, by main kind.
const TGUID& HauptContainerGUID(int hauptTyp);
QString HauptContainerName(int hauptTyp);

// The container that answers for a take-off type among the main containers
// (the pool's Hauptcontainer when none is given): the main container at the
// index of the main kind, for every main kind but 0 its child at the index of
// the sub-kind when there is one. None when the main kind is beyond the list.
TVubBase* FindMengenTypContainer(const TMengenTyp& typ, const TVubBase* hauptcontainer = nullptr);
