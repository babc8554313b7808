#pragma once
// The money of the LV, in one place for the screen, every form and every
// export: what a customer reads can be recomputed by hand from what is
// printed. The quantity is printed to three decimals, the unit price to the
// cent (halves away from zero); a line total is the printed quantity times
// the printed unit price, to the cent; title sums and the net add the line
// totals; the VAT is computed from the net; gross = net + VAT.

#include <vector>

class TVubBase;
class TVubPosition;

// Decimals of the quantity in the LV.
inline constexpr int kLVMengeDezimalen = 3;
// VAT in percent.
inline constexpr double kMehrwertsteuerProzent = 19.0;

// A text position (a sub-title, a "Vorbemerkung") has no quantity or price: the
// offer prints only its text, and no sum counts it.
bool IstTextposition(const TVubPosition& position);
// The quantity as printed.
double LVMenge(const TVubPosition& position);
// The unit price as printed.
double LVEinheitspreis(const TVubPosition& position);
// The line total as printed: LVMenge × LVEinheitspreis to the cent.
double LVGesamtpreis(const TVubPosition& position);
// The VAT of a net amount, to the cent.
double LVMehrwertsteuer(double netto);

struct TLVBetraege {
    // One sum per title of the list, in order.
    std::vector<double> Titelsummen;
    double Netto = 0;
    double MwSt = 0;
    double Brutto = 0;
};
// The sums of a list of LV titles (its children are titles holding
// positions); none for a missing list.
TLVBetraege LVBetraege(const TVubBase* titelliste);
// The sum of one title's line totals.
double LVTitelsumme(const TVubBase& titel);
