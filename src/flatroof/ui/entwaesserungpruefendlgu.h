#pragma once
// The command "Entwässerung prüfen": checks the drainage of the chosen
// flat-roof area with the project's values and tells the result, the release
// of the tapered insulation and every error and warning.

class TFlaeche;

// Nothing is checked when the area gives no valid input; the message names why.
void ShowEntwaesserungPruefen(TFlaeche* flaeche);
