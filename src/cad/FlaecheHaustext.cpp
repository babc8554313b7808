// The hint of an area and its block in the house-text export.
#include "cad/Flaeche.h"
#include "foundation/PascalFormat.h"

#include <QTextStream>

namespace {

// Writes an area as one line of type code, number, corner count and corners, then lets its
// cut-outs write themselves after it, and supplies the area's hint text. Roof and wall codes also
// depend on the sub-type.
const char* haustextKennung(TFlaechenTyp typ, TInternalType unterTyp)
{
    switch (typ) {
    case ftFlachdach:
        return "FD";
    case ftDach:
        return unterTyp == itGaube ? "DG" : unterTyp == itFehl ? "FF" : "DF";
    case ftWand:
        return unterTyp == itKamin ? "WK" : unterTyp == itGaube ? "WG" : unterTyp == itFehl ? "FF" : "WF";
    case ftFenster:
        return "WI";
    case ftOeffnung:
        return "OE";
    default:
        return "UB";
    }
}

} // namespace

void TFlaeche::GetHint(QString& text, int level, bool)
{
    // Levels above 1 leave the caller's text untouched.
    if (level <= 0)
        GetFlaechenTypName(text);
    else if (level == 1)
        text = Format(QStringLiteral("%.3f qm"), {GetMenge(true) - GetFehlflaechenSumme()});
}

void TFlaeche::WriteHaustext(QTextStream& datei)
{
    // The count includes the first corner, which is repeated at the end to close the outline: four
    // corners are announced as 5.
    if (Count() == 0)
        return;
    // One line per area, so that the import reads back what is written.
    datei << haustextKennung(Typ, UnterTyp) << Format(QStringLiteral("%d;%d;"), {Nummer, Count() + 1});
    forEachChild([&](TCADBase* c) {
        if (dynamic_cast<TPunkt*>(c))
            c->WriteHaustext(datei);
    });
    if (TPunkt* erste = Punkt(0))
        erste->WriteHaustext(datei);
    datei << '\r' << HaustextZeilenende;
    // Cut-outs follow only after the line end, since each writes its own output.
    if (Typ == ftDach || Typ == ftWand || Typ == ftFlachdach)
        for (int i = 0; i < Fehlflaechen->Count(); ++i)
            if (TCADBase* fehl = Fehlflaechen->Child(i))
                fehl->WriteHaustext(datei);
}
