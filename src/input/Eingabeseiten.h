#pragma once
// The input pages of the main window's page control: one table of the 36
// pages and their fields (name, row, label, start text, leave handler). The
// page widgets, the field entry and the calculators are all driven from it.

#include <QString>
#include <span>
#include <vector>

struct TEingabeFeldDef {
    const char* Name;
    int Zeile;           // the row (Tag) shared with its label; 0: no row
    const char* Label;   // empty for the section fields of the Satteldach page
    const char* Start;   // start text; empty for check boxes
    const char* Verlassen; // handler on leaving (check box: on click); empty: none
    bool Checkbox;
};

struct TEingabeSeiteDef {
    int Index;
    const char* Blatt;        // the sheet's object name
    const char* Ueberschrift; // empty on pages without fields
    const char* Bild;         // page picture control; empty: none
    const char* Vorschau;     // preview paint box; empty: none
    const char* Skizze;       // field sketch handler; empty: none
    const char* ErsterLauf;   // handler the page switch runs; empty: none
    const char* ErstesFeld;   // its sender
    std::span<const TEingabeFeldDef> Felder;
};

constexpr int EingabeSeitenAnzahl = 36;
constexpr int SeiteZeichnung = 12; // `Testvyk`, the drawing area
constexpr int SeiteFenster = 23;   // the roof window
constexpr int SeiteOeffnung = 24;  // the roof opening

// All 36 pages by index.
const std::vector<TEingabeSeiteDef>& EingabeSeiten();
const TEingabeSeiteDef& EingabeSeite(int index);
// The field of that name and the index of its page; null when there is none.
const TEingabeFeldDef* FindeEingabeFeld(const QString& name, int* seite = nullptr);
// Whether typed characters pass the number filter (`lKeyPress`) and the
// Enter/arrow handler.
bool HatZeichenfilter(const QString& feld);
// The insert button of the page (22 roof tool bar, 43 dormer tool bar) and its hint, untranslated.
int EinfuegeknopfFuerSeite(int index);
QString EinfuegehinweisFuerSeite(int index);
// Whether the page switch loads a picture and runs a calculation.
bool SeiteRechnet(int index);
// The name a house page (0 to 11) gives the building it inserts,
// untranslated; the mansard pages in their Aufschiebling mode name that
// roof. Empty for other pages.
QString GebaeudenameFuerSeite(int index, bool aufschiebling = false);
// The name a dormer or chimney page (13 to 22) gives the object it
// inserts, untranslated; empty for other pages.
QString GaubennameFuerSeite(int index);
// The type number of a house page's building (the number that ends the name
// of the page's selection button); -1 for other pages. SeiteFuerTypnummer is
// the way back; -1 for a number of no house page.
int TypnummerFuerSeite(int index);
int SeiteFuerTypnummer(int typnummer);
