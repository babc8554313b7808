/*
 * Carries the edge values of a flat-roof wall between the area editor and its roof.
 * FlachdachKanteZeigen fills them in before the editor opens; FlachdachKanteUebernehmen compares
 * them afterwards and, if the user chose so, has the roof solve again. MitKante links the two
 * steps.
 */
#include "building/FlachdachKante.h"

#include "building/Flachdach.h"
#include "cad/Flachdachwand.h"
#include "foundation/Languages.h"
#include "project/Projekt.h"

TFlachDach* FlachdachDerWand(TFlaeche& flaeche)
{
    auto* wand = dynamic_cast<TFlachdachwand*>(&flaeche);
    if (!wand || wand->Temp || !AktuellesProjekt)
        return nullptr;
    return dynamic_cast<TFlachDach*>(AktuellesProjekt->FindParent(wand));
}

TFlachDach* FlachdachKanteZeigen(TFlaeche& flaeche, TFlaechenEditorWerte& werte)
{
    TFlachDach* dach = FlachdachDerWand(flaeche);
    // Also cleared for other areas, so a leftover true cannot let edge values through later.
    werte.MitKante = dach != nullptr;
    if (dach)
        werte.Kante = static_cast<TFlachdachwand&>(flaeche).GetEigenschaften();
    return dach;
}

QString KanteNichtUebernommenText()
{
    return Translate(QString::fromUtf8("Kantentyp, Rinne und Höhen der Wand wurden nicht übernommen: sie wirken erst, "
                                       "wenn das Flachdach neu aufgebaut wird. Bitte"))
        + QLatin1Char(' ') + QLatin1Char('"') + Translate(QString::fromUtf8("Übernahme und neu ausmitteln"))
        + QLatin1Char('"') + QLatin1Char(' ') + Translate(QString::fromUtf8("wählen.")) + QLatin1Char('\r')
        + Translate(QString::fromUtf8("Die übrigen Angaben wurden übernommen."));
}

bool FlachdachKanteUebernehmen(TFlachDach& dach, TFlachdachwand& wand, const TFlachdachwandEigenschaften& vorher,
                               const TFlaechenEditorWerte& werte, TModalResult ergebnis)
{
    // Only a change confirmed with mrYes leads to true; with mrOk the user gets the message and
    // the result is false.
    if ((ergebnis != mrOk && ergebnis != mrYes) || !werte.MitKante || GleicheWandEigenschaften(vorher, werte.Kante))
        return false;
    if (ergebnis == mrOk) {
        JournalMessageDlg(KanteNichtUebernommenText(), TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    // The take-off tree points at areas that solving replaces.
    if (InspektorLeerenHook)
        InspektorLeerenHook();
    dach.AendereWand(&wand, werte.Kante);
    if (ObjektEntferntHook)
        ObjektEntferntHook(&dach);
    return true;
}
