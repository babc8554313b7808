#pragma once
// The project history: the entries taken over from imported process
// records, each a document kind and a text, and the container of them.

#include "cad/cadtypes.h"

class THistoryItem : public TCADBase {
    QIV_CLASS(THistoryItem, TCADBase)
public:
    THistoryItem() = default;
    THistoryItem(const QString& belegart, const QString& text);

    QString Belegart;
    QString Text;

    // After the CAD-object record: the two texts, no class version of their own.
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
};

// The container of the entries (THistoryItem), in import order.
class THistoryList : public TCADBase {
    QIV_CLASS(THistoryList, TCADBase)
public:
    // An entry from an element of an imported history: "Belegart" and the
    // text of its first child node; nothing for no element.
    void AddFromXML(pugi::xml_node element);
    THistoryItem* GetItem(int index) const;
};

// Registers the history and time-item stream classes.
void RegisterHistoryTypes();
