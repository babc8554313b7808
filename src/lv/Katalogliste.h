#pragma once
// The text rules of the LV-creation page: the catalogue list's cells, sort
// and hint, the sort of the catalogue tree, and the manufacturer links of
// a position.

#include <QString>
#include <QStringList>

class TBaseNavigationObject;
class TVubPosition;

// Column 2 shows its text without the parts in braces ("{...}").
QString KatalogSpaltenText(const QString& text, int spalte);
// -1, 0 or 1: column 4 by number when both are whole numbers, else by text
// without regard to case.
int KatalogVergleich(const QString& a, const QString& b, int spalte);
// "Artikel: " and column 1, then one line "key: value" per part "{key}value"
// of column 3, at most 30 of them.
QString KatalogHinweis(const QString& spalte1, const QString& spalte3);

// The order of two catalogue nodes with the same parent: groups before
// Leistungen; groups, and Leistungen below a group, keep their loading
// order (index); other pairs by their texts without regard to case.
// elternIstGruppe: the parent node holds a group.
int KatalogKnotenVergleich(const TBaseNavigationObject* a, int indexA, const TBaseNavigationObject* b, int indexB,
                           bool elternIstGruppe);

// The first link of the position's parts-list lines: a web page, or with
// pdf set a PDF document (a link whose path ends with ".pdf"); empty when
// no line has one.
QString ErsterHerstellerLink(const TVubPosition& position, bool pdf);
