#pragma once
// The checks after a roof was typed that depend on the project's covering:
// the verge overhangs fitted to whole covering widths, and the pitch of a
// face against the covering's rule pitch with the batten-spacing picture.
// Both work on the page fields by name; the roof calculators reach them
// through their hooks, which DachpruefungenAnmelden fills.

#include "input/EingabeFelder.h"

#include <QString>
#include <functional>

enum class TOrtgangAntwort;

class TDachrechner;
class TFlaeche;

// --- the verge arithmetic ---------------------------------------------------------------

struct TOrtgangRechnung {
    int Reihen = 0;          // whole covering widths along the eaves
    double Delta = 0;        // change of the total width that makes them fit
    double Deckbreite = 0;   // resulting width per tile; 0 when nothing was computed
    bool Aendern = false;    // the change lies beyond the play
    double Links = 0, Rechts = 0; // the overhangs to write when Aendern
};

// length along the eaves, both overhangs, the verge tiles' widths, the
// covering width range and which sides may change.
TOrtgangRechnung RechneOrtgaenge(double laenge, double links, double rechts, double ortLinks, double ortRechts,
                                 double deckbreiteMin, double deckbreiteMax, bool linksFrei, bool rechtsFrei);

// The result per tile, or 0 when the option is off or the covering has no
// laying values. Writes the changed overhangs into the fields; the answer
// to the question goes to antwort when given.
double OrtgangOptimieren(TEingabeFelder& felder, double neigung, const QString& links, const QString& rechts,
                         const QString& laenge, bool linksFrei, bool rechtsFrei, bool fragen,
                         TOrtgangAntwort* antwort = nullptr);

// --- the rule pitch -----------------------------------------------------------------------

// 0 at or above the rule pitch, 1 to 3 by the lower limits (a pitch exactly
// at a limit belongs to the higher level).
int RegeldachneigungStufe(double neigung, double regel, double grenze1, double grenze2);
// The field colour of a level (Windows colour), KeineFarbe for level 0.
qint64 RegeldachneigungFarbe(int stufe);
// The warning of a level 1 to 3 by the rule in force.
QString RegeldachneigungText(int stufe, bool fachregel, double unterschreitung);
inline constexpr char RegeldachneigungSchluessel[] = "Dachneigung unterschritten";

void CheckRegeldachneigung(TEingabeFelder& felder, const QString& feld, TFlaeche* flaeche, const QString& knopf);

// Shows the warning (caption, text) as a hint the user may switch off; tests replace it.
extern std::function<void(const QString& schluessel, const QString& text)> RegeldachneigungWarnung;

// Fills the calculators' two hooks with the checks on these fields.
void DachpruefungenAnmelden(TDachrechner& rechner, TEingabeFelder& felder);
