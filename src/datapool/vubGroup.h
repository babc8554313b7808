#pragma once
// `TVubGroup`: the named, identified group of the data pool, a variant whose
// children are the grouped objects. The pool's named lists and the folders of
// the article tree are groups; titles, layers, exclusion lists, picture
// definitions and exchange lists derive from it.

#include "datapool/vubVariants.h"

class TVubGroup : public TVubVariant {
    QIV_CLASS(TVubGroup, TVubVariant)
public:
    static constexpr quint8 ClassVersion = 2;

    // 16 bits; bit 0 is read by the catalogue navigation.
    quint16 GroupFlags = 0;

    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    // One "Gruppe" element with the children's elements inside.
    void SaveToXML(pugi::xml_node parent) override;

    bool GetGroupFlag(int bit) const;
};
