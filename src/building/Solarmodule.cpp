/*
 * Defines the stream classes of blocked areas and solar modules, clones them through one shared
 * template and fills module outlines on the screen.
 */
#include "building/Solarmodule.h"

#include "cad/Modellhilfen.h"

#include <vector>

QIV_DEFINE_CLASS(TSperrflaeche);
QIV_DEFINE_CLASS(TSolarModulbase);
QIV_DEFINE_CLASS(TSolarModul);
QIV_DEFINE_CLASS(TPhotovoltaikModul);
QIV_DEFINE_CLASS(TFensterModul);
QIV_DEFINE_CLASS(TBlindModul);

namespace {

// T is the concrete class, so the copy keeps the type that alone tells these areas apart. The
// caller owns the returned object.
template <class T>
TCADBase* klon(T& quelle)
{
    auto kopie = std::make_unique<T>(0.0);
    kopie->Assign(quelle);
    return kopie.release();
}

} // namespace

TCADBase* TSperrflaeche::Clone() { return klon(*this); }
TCADBase* TSolarModul::Clone() { return klon(*this); }
TCADBase* TPhotovoltaikModul::Clone() { return klon(*this); }
TCADBase* TFensterModul::Clone() { return klon(*this); }
TCADBase* TBlindModul::Clone() { return klon(*this); }

void TSolarModulbase::Paint(const QRect& rect, Canvas& canvas)
{
    std::vector<QPoint> punkte;
    for (int i = 0; i < Count(); ++i)
        if (TPunkt* p = Punkt(i))
            punkte.push_back(p->ToScreen(rect));
    // The value passed is the index of the last point, not the number of points: 3 for four
    // corners.
    if (punkte.size() >= 3)
        DrawModulPolygon(canvas, this, punkte.data(), int(punkte.size()) - 1);
}

void RegisterSolarmodulTypes()
{
    // A new module class needs an entry here as well as its QIV_DEFINE_CLASS above.
    for (const TQivPersistentClass* c : {&TSperrflaeche::StaticClass, &TSolarModulbase::StaticClass,
                                         &TSolarModul::StaticClass, &TPhotovoltaikModul::StaticClass,
                                         &TFensterModul::StaticClass, &TBlindModul::StaticClass})
        RegisterStreamClass(*c);
}
