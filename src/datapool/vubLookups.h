#pragma once
// Lookups over the loaded pool (Leistungen and other objects by GUID, the
// flat Leistung index), the hooks that the long texts and the choice of
// variants reach the sample LV and the variant dialog through, and the
// bounds of the text expansions.

#include "datapool/vubAustausch.h"
#include "foundation/SysUtils.h"

#include <QList>
#include <QString>
#include <functional>

class TVubBase;
class TVubLeistung;

HUBRIN_DECLARE_EXCEPTION(EVariantError, Exception);

// An expansion that does not settle stops after this many passes (and logs).
constexpr int kMaxTextPasses = 64;
// Field values nest (an individual field whose value asks for field values)
// at most this deep; deeper ones stay as written. All passes of one outer
// expansion together are bounded too, and so is the length of a text.
constexpr int kMaxFeldwertDepth = 8;
constexpr int kMaxFeldwertPasses = 1024;
constexpr qsizetype kMaxTextLength = 1 << 16;

class TVubVariantList;

// The pool's global variant lists, in their order.
QList<TVubVariantList*> GlobalVariantLists();
// The lists without empty entries, the longest name first (equal lengths
// keep their order).
QList<TVubVariantList*> ByNameLength(QList<TVubVariantList*> lists);

// The pool's Leistung groups: the article tree with its groups and articles.
TVubBase* LeistungsGruppen();

// Every Leistung of the main containers, then of the Leistung pool, depth
// first into Datenpool.LeistungsIndex.
void RebuildLeistungIndex();
// Depth first, node before children: the Leistung groups, then the main containers.
TVubLeistung* FindLeistungByGUID(const TGUID& guid);
// Depth first in the global variant lists, the Leistung groups and the main
// containers: variant lists, variants, Leistungen by their GUID, containers
// by the GUID of their take-off type.
TVubBase* FindObjectByGUID(const TGUID& guid);

// The sample LV of the pool: false when the pool has none; otherwise found
// tells whether it holds the maker number, and text is its entry's text.
using TMusterLVLookup = std::function<bool(const QString& nummer, bool& found, QString& text)>;
extern TMusterLVLookup MusterLVLookup;

class TCADBase;

// The variant dialog asking for the open variants of a Leistung; gui
// installs it. choices: the remembered ones (none: nothing remembered, the
// dialog then does not remember either); takeOff: the model object of the
// pre-script. True: go on with the chosen variants. Its result is the result
// of ChooseVariants; unset: false.
using TVariantDialogHook = std::function<bool(TVubLeistung& leistung, TVariantChoices* choices, bool immerZeigen,
                                              TCADBase* takeOff, bool mitInfoFeldern)>;
extern TVariantDialogHook VariantDialogHook;
