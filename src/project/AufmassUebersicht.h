#pragma once
// The short take-off overview "Aufmaßübersicht ...": roof and wall faces
// with their areas and sums, edge lengths per edge type and point counts per
// point type, drawn straight onto plain A4 pages of a page writer. Which
// sections and faces appear follows the take-off options.

#include <QString>

class TPagePrinter;
class TProjekt;

// Sets the writer up (no margins, frame, header or footer), opens the
// document, draws the overview and closes it.
void DruckeAufmassUebersicht(TPagePrinter& drucker, TProjekt& projekt);
