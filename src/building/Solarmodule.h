#pragma once
// The areas of a solar or photovoltaic layout: the blocked area
// `TSperrflaeche`, where no module may lie, and the module areas derived
// from `TSolarModulbase`. They add no fields; the class alone says what
// they are, which colour they are drawn in and what the layout tools do
// with them. They are stored and read like any area.

#include "cad/Flaeche.h"

class TSperrflaeche : public TFlaeche {
    QIV_CLASS(TSperrflaeche, TFlaeche)
public:
    using TFlaeche::TFlaeche;
    [[nodiscard]] TCADBase* Clone() override;
};

class TSolarModulbase : public TFlaeche {
    QIV_CLASS(TSolarModulbase, TFlaeche)
public:
    using TFlaeche::TFlaeche;
    // The corners' screen positions filled in the colour of the module's
    // class; nothing for fewer than three corners.
    void Paint(const QRect& rect, Canvas& canvas) override;
};

class TSolarModul : public TSolarModulbase {
    QIV_CLASS(TSolarModul, TSolarModulbase)
public:
    using TSolarModulbase::TSolarModulbase;
    [[nodiscard]] TCADBase* Clone() override;
};

class TPhotovoltaikModul : public TSolarModulbase {
    QIV_CLASS(TPhotovoltaikModul, TSolarModulbase)
public:
    using TSolarModulbase::TSolarModulbase;
    [[nodiscard]] TCADBase* Clone() override;
};

class TFensterModul : public TSolarModulbase {
    QIV_CLASS(TFensterModul, TSolarModulbase)
public:
    using TSolarModulbase::TSolarModulbase;
    [[nodiscard]] TCADBase* Clone() override;
};

class TBlindModul : public TSolarModulbase {
    QIV_CLASS(TBlindModul, TSolarModulbase)
public:
    using TSolarModulbase::TSolarModulbase;
    [[nodiscard]] TCADBase* Clone() override;
};

void RegisterSolarmodulTypes();
