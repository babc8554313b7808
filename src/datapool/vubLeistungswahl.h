#pragma once
// Choosing the Leistung for a take-off type of a data-pool file: the only
// candidate, the one named by the caller, the pool's default, the project's
// remembered choice or the user's choice in the choice dialog (or, for pools
// that offer a tree of Leistungen, the tree dialog), and the position made
// from it.

#include "cad/aufmasskonstanten.h"
#include "datapool/vubAustausch.h"

#include <QList>
#include <QString>
#include <functional>

class TCADBase;
class TWerteTabelle;
class TVubBase;
class TVubLeistung;
class TVubPosition;

// The Leistung choice dialog over the candidates; none when cancelled or
// when nothing was listed. gui installs it; unset: none.
using THauptleistungswahlHook = std::function<TVubLeistung*(const QList<TVubLeistung*>& leistungen)>;
extern THauptleistungswahlHook HauptleistungswahlHook;

// The Leistung tree dialog over the top entries (Leistungen and Leistung
// variants): ergebnis is emptied and receives copies of the kept entries.
// True when it ended with OK. gui installs it; unset: false.
using TLstTreeHook = std::function<bool(const QString& caption, TVubBase& ergebnis,
                                        const QList<TVubBase*>& kandidaten, TCADBase* takeOff)>;
extern TLstTreeHook LstTreeHook;

// The hint dialog with "do not show again" (caption, text, hint number).
using TLeistungswahlHinweisHook = std::function<void(const QString& caption, const QString& text, int helpContext)>;
extern TLeistungswahlHinweisHook LeistungswahlHinweisHook;

// The project's remembered variant choices as the choice works on them, and
// back (entries updated in place, new ones appended).
TVariantChoices ChoicesOf(const TWerteTabelle& tabelle);
void StoreChoices(const TVariantChoices& choices, TWerteTabelle& tabelle);

// Whether the Leistung is offered for the current project's kind of
// building: marked for new buildings only or for existing ones only, it
// must match; with both marks or none it always is.
bool PasstZurBauart(const TVubLeistung& leistung);

// The first candidate flagged default; else, for a non-empty list, the
// choice dialog's answer.
TVubLeistung* ChooseLeistung(const QList<TVubLeistung*>& leistungen);

// The position for the take-off type of the pool file, or none; the caller
// owns it. auswahlen (may be none) holds the remembered choices and receives
// the new ones; kandidaten (may be none) replaces the container's Leistungen.
TVubPosition* CreatePosForMengenTypFromList(const QString& datei, const TMengenTyp& mengenTyp,
                                            TVariantChoices* variantenwahl, TVubBase* auswahlen,
                                            const QString& leistungsname, TCADBase* objekt,
                                            const QList<TVubBase*>* kandidaten, bool langtextoption);
// The same over the container's Leistungen. The dialog flag and the value
// list (the answers of a position made before) are taken for the callers
// that have them; the choice asks whenever it must, whatever they hold.
TVubPosition* CreatePosForMengenTyp(const QString& datei, const TMengenTyp& mengenTyp, TVariantChoices* variantenwahl,
                                    TVubBase* auswahlen, const QString& leistungsname, bool dialoge,
                                    const QStringList* werte, TCADBase* objekt, bool langtextoption);

// The drainage hint shows once per program run; tests start again.
bool EntwaesserungsHinweisGezeigt();
void ResetLeistungswahl();
