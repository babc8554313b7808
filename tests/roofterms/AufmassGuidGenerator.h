#pragma once
// Generator of the committed roof-location GUID table. The GUIDs that were
// handed out before stay as they are; every other row gets a name-based
// (version 5) UUID over one fixed namespace and the row's key, so the table
// can be reproduced and checked at any time.

#include <QString>
#include <QUuid>

// "CONST_ktTraufe#4", "TMengenHauptTyp:Dachkante#2": the translation key (or,
// for untranslated tables, the enumeration and the built-in name) and the
// ordinal, which tells apart rows with equal names.
QString AufmassGuidZeilenname(int zeile);
QUuid ErzeugeAufmassGuid(int zeile);
// The whole source text of aufmasskonstanten_guids.inc.
QString ErzeugeAufmassGuidTabelle();
