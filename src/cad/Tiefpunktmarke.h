#pragma once
// A low point of a flat roof's slope layout that has no gully: shown in the
// area's helper objects so that the user sees where a gully belongs. Lives
// only there and is never streamed.

#include "cad/Hilfsgeometrie.h"

class TTiefpunktMarke : public THilfsPunkt {
    QIV_CLASS(TTiefpunktMarke, THilfsPunkt)
public:
    using THilfsPunkt::THilfsPunkt;
    [[nodiscard]] TCADBase* Clone() override;
    // The same text in every language.
    void GetHint(QString& text, int level, bool kurz) override;
};
