#pragma once
// The area side of the printed take-off (AufmassBericht.h): the areas of a
// project sorted into their take-off classes (with the numbers the report
// gives them), the class sections with their sums, the summary of the roof
// areas, the wall overview plan, and one area's entry with its single areas
// and cut-outs. The entry changes the model for good: corners cleaned,
// duplicate cut-outs removed, and the numbers the classes gave stay.

#include "project/AufmassBericht.h"

class TPolygon;

// A single area's formula in words and with its numbers.
QString AufmassFormelText(const TPolygon& polygon);
QString AufmassFormelWerte(const TPolygon& polygon);
// The single areas among the list's children, in order; none without a list.
std::vector<TPolygon*> AufmassPolygone(TCADBase* liste);

// The heading of a class section ("Standard Dachflächen", "Gaubenwände" ...), untranslated.
QString AufmassListenUeberschrift(TAufmassFlaechenliste liste);
bool AufmassListeEnthaelt(const TAufmassBericht& bericht, TAufmassFlaechenliste liste, const TFlaeche* flaeche);
// In one of the lists of standard, dormer, flat-roof or small roof areas:
// the areas that get an overview picture.
bool InDachflaechenliste(const TAufmassBericht& bericht, const TFlaeche* flaeche);

// Net area as the classes see it: the quantity less the deducted cut-outs.
double AufmassNettoflaeche(TFlaeche& flaeche);

// --- classes -----------------------------------------------------------------------------------

// One area, and before it its cut-outs, into its list, numbered by its
// place there; nothing for an area outside the take-off or of a type the
// report does not list. The height is the building's top of the
// structural deck, above which rising walls count.
void KlassifiziereFlaeche(TAufmassBericht& bericht, TFlaeche& flaeche, double oberkanteTragdecke);
// Takes a cut-out out of the lists of roof and wall cut-outs.
void EntferneAusFehlflaechenlisten(TAufmassBericht& bericht, const TFlaeche* fehlflaeche);
// The area added to the running total of its section and to its class sums.
void AddiereKlassensumme(TAufmassBericht& bericht, TAufmassFlaechenliste liste, TFlaeche& flaeche);

// One line of sums: a text and its value; a blank line has neither.
struct TAufmassSummenzeile {
    QString Text; // translated
    double Wert = 0;
    bool Leerzeile = false;
};

// The sum lines under a roof class section ("Summe Dachflächen Standard" ...);
// empty for the other lists, which close with AufmassListensumme.
std::vector<TAufmassSummenzeile> AufmassKlassensummenzeilen(TAufmassFlaechenliste liste,
                                                            const TAufmassKlassensummen& summen);
// Format("Summe %s : %.3f qm") of the heading and the total.
QString AufmassListensumme(TAufmassFlaechenliste liste, double summe);
// The summary page of the roof areas is printed when more than one of the
// gross sums of standard, flat-roof, small and dormer areas is above 0.
bool AufmassGesamtauflistungNoetig(const TAufmassKlassensummen& summen);
// Its lines below the heading "Gesamtauflistung Dachflächen".
std::vector<TAufmassSummenzeile> AufmassGesamtauflistung(const TAufmassKlassensummen& summen);

// "%.3f qm" of the value rounded to three decimals.
QString AufmassQm(double wert);
// "%.3f m" of the value.
QString AufmassMeter(double wert);

// --- sections ----------------------------------------------------------------------------------

// One class section on a new page: heading, the entries, the sums; nothing
// when no area of the list is in the take-off.
void DruckeFlaechenklasse(TAufmassBericht& bericht, TAufmassFlaechenliste liste);
// The page "Gesamtauflistung Dachflächen".
void DruckeGesamtauflistung(TAufmassBericht& bericht);
// A wall's short label along the wall in the wall overview plan.
void BeschrifteWand(TAufmassBericht& bericht, TFlaeche& flaeche);

// --- one area entry ----------------------------------------------------------------------------

// The whole entry of one area; nothing below 0.1 m² or outside the take-off.
void DruckeFlaeche(TAufmassBericht& bericht, TFlaeche& flaeche);
// One single area of the area with its formula, sketch and values.
void DruckeEinzelflaeche(TAufmassBericht& bericht, TFlaeche& flaeche, TPolygon& polygon, bool letzte);
// The outline-rectangle picture and the remainder pieces, numbered from 1.
void DruckeUmrissberechnung(TAufmassBericht& bericht, TFlaeche& flaeche);
// One deducted cut-out with its single areas; nothing for one up to
// FehlflaecheAbzugGrenze. The number counts the cut-outs printed.
void DruckeFehlflaeche(TAufmassBericht& bericht, TFlaeche& flaeche, TFlaeche& fehlflaeche, int& laufnummer);

// The sum of the rounded areas of the cut-outs above FehlflaecheAbzugGrenze.
double AufmassFehlflaechenAbzug(TFlaeche& flaeche);
// Removes every cut-out whose corners all lie at corners of another cut-out
// (of two identical ones the first goes), logs each with
// "AUFMASS doppelte Fehlflaeche entfernt: ..." and takes it out of the
// report's cut-out lists (when given); the number removed.
int EntferneDoppelteFehlflaechen(TFlaeche& flaeche, TAufmassBericht* bericht);
// The heading label: building name and area name when a building of the
// project holds the area, else the area name.
QString AufmassFlaechenbeschriftung(TFlaeche& flaeche, TProjekt* projekt);
// The label cut from its end and closed with "..." until it fits the width
// (pixels) in the canvas's current font; unchanged when it fits.
QString KuerzeAufmassBeschriftung(const QString& text, int breite, Canvas& canvas);
