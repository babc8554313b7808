#pragma once
// The project history: the entries taken over from imported process
// records, each a document kind and a text. Their stream records and the
// import come with the history unit.

#include "cad/cadtypes.h"

class THistoryItem : public TCADBase {
    QIV_CLASS(THistoryItem, TCADBase)
public:
    QString Belegart;
    QString Text;
};

// The container of the entries (THistoryItem).
class THistoryList : public TCADBase {
    QIV_CLASS(THistoryList, TCADBase)
};
