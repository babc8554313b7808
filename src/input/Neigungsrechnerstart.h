#pragma once
// The "Neigungsrechner" buttons beside the pitch fields of the roof pages:
// the face of the page's preview building, the values handed to the pitch
// calculator, and after OK the values written back into the page, which
// then recalculates as if the user had left the row's field.

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class TDachrechner;
class TEingabeFelder;
class TFlaeche;

// What the calculator is opened with (the caller's `traufhoehe` text included).
struct TNeigungsrechnerAufruf {
    double Neigung = 0, Grundmass = 0, GegenNeigung = 0, Gesamtbreite = 0, GegenTraufhoehe = 0, Ueberstand = 0;
    bool LattOptionen = false;
    double Decklaenge = 0, LAF = 0, Trauflatte = 0;
    QString Traufhoehe;
    int Seite = -1; // the roof page (reduced fix lists)
    std::function<void(const QString& feld, TFlaeche* flaeche, const QString& knopf)> RegeldachneigungPruefen;
};

// The calculator's texts after OK.
struct TNeigungsrechnerErgebnis {
    QString neigung, traufueberstand, traufhoehe, grundm, firsthoehe, sparrenlaenge, laf, trauflatte;
    double GegenNeigung = 90;
};

// Opens the calculator; nothing on Cancel. The gui sets the dialog.
extern std::function<std::optional<TNeigungsrechnerErgebnis>(const TNeigungsrechnerAufruf&)> NeigungsrechnerOeffnen;
// The hint dialog before every start (may be switched off by the user).
extern std::function<void()> NeigungsrechnerHinweis;

// One row of the launcher table.
struct TNeigungsrechnerZeile {
    int Tag;
    int Seite;           // the roof page
    const char* Flaeche; // face name; null: object index
    int Objekt;          // object index when no name
    bool Linkeste;       // the leftmost of all faces of that name
    const char* Gegen;   // opposite face name; null: none
    const char* GegenFeld; // the opposite pitch from a field instead
    const char* Ueberstand; // overhang field; null: 0
    std::vector<const char*> T;  // fields summed into the eaves height
    int TArt;            // 0 plain text of the one field, 1 sum as "%.3f", 2 the upper Mansard II face
    std::vector<const char*> W;  // empty: no opposite face (0 for pitch, W, T2)
    std::vector<const char*> T2;
    // Write-back: target field and source ("n", "U", "T", "G", "2G", "opp",
    // "F-T", "T-traufhoehe", "mans2", "regel").
    std::vector<std::pair<const char*, const char*>> Zurueck;
    const char* Ausloeser;
};
const std::vector<TNeigungsrechnerZeile>& NeigungsrechnerZeilen();
const TNeigungsrechnerZeile* NeigungsrechnerZeile(int tag);
// The pitch field of the dormer button tags 38 to 47; null for other tags.
const char* GaubenNeigungsfeld(int tag);

// The tag of the button standing beside that pitch field; 0 when none.
int NeigungsrechnerKnopfTag(const QString& feld);

// `TMassen.neigrech`: the button with that tag was clicked.
void neigrech(TDachrechner& rechner, TEingabeFelder& felder, int tag);
