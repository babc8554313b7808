#pragma once
// The grid object of the detail view: made once, the first time the detail
// view is switched on. It keeps one setting, draws nothing and is not
// registered for streams, so no project file holds one.

#include "cad/cadtypes.h"

#include <QObject>
#include <QPointer>

class T2DGrid : public TCADBase {
    QIV_CLASS(T2DGrid, TCADBase)
public:
    T2DGrid();

    quint16 Einstellung = 7;
    TCADBase* Bezug1 = nullptr;
    // Forgotten by themselves when the object they name is destroyed.
    QPointer<QObject> Bezug2;
    QPointer<QObject> Bezug3;

    // The base part, then the setting (2 bytes).
    void Load(TQivWriteReader& reader) override;
    void Save(TQivWriteReader& writer) override;
    void Paint(const QRect& rect, Canvas& canvas) override;
};
