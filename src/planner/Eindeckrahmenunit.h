#pragma once
// Flashing frames ("Eindeckrahmen") of roof windows that sit close together:
// the table of window sizes, a combination `TEindeckKombination` with its
// 20 x 20 grid of slots (`TKasten`) and its cells (`TEindeckrahmen`), the
// layout of the grid, the classification of every cell into a flashing
// part, the kind of the whole combination and the article code of a cell's
// flashing part. Combinations are working objects of the planner; they are
// never stored in the project.
//
// Grid coordinates: columns from the left, rows from the bottom, both 1 to
// 20; X along the eaves, Y up the slope, metres. A cell's corners are 0
// lower left, 1 upper left, 2 upper right, 3 lower right.

#include "cad/Flaeche.h"
#include "cad/cadtypes.h"

#include <array>
#include <functional>
#include <memory>

class TDachFenster;
class TEindeckKombination;

// --- window sizes -------------------------------------------------------------------------

struct TFenstergroesse {
    const char* Code;
    double Laenge;       // up the slope
    double Breite;
    double Lichtflaeche; // m²
};
inline constexpr int FenstergroessenAnzahl = 16;
inline constexpr quint8 KeineGroesse = 16; // "INV"
// Sizes 0 to 15 and "INV" (16).
extern const std::array<TFenstergroesse, 17> Fenstergroessen;
// The size that empty slots of a new combination take (standard combinations).
extern quint8 StandardKombiGroesse;

// The size number of a code (any case); 16 for an unknown one.
quint8 GroessennummerVonCode(const QString& code);
// The first size 0..15 of that width and length (within 1e-4); 16 for none.
quint8 GroessennummerVonMassen(double breite, double laenge);
// Width class by the first letter: "C" 0, "F" 1, "M" 2, "P" 3, "S" 4, "U" 5, else 6.
int Breitenklasse(const QString& code);
// 0.55 ... 1.34 for classes 0 to 5, else -1.
double BreiteVonKlasse(int klasse);
int BreitenklasseVonNummer(int groesse);
// Length class by the third character: "2" 0, "4" 1, "6" 2, "8" 3, "0" 4, else 5.
int Laengenklasse(const QString& code);
// By characters 2 and 3: 31 0.60, 34 0.95, 36 1.15, 38 1.37, any other -1.
double LaengeVonCode(const QString& code);

// --- colours of the classification (Windows colours; palette-relative but grey and green) --

namespace eindeckfarben {
inline constexpr TColor Palette = 0x02000000;
inline constexpr TColor Gelb = Palette | RGBToColor(0xFC, 0xD2, 0x3E);
inline constexpr TColor Orange = Palette | RGBToColor(0xF8, 0x9E, 0x5F);
inline constexpr TColor Grau = RGBToColor(0x80, 0x80, 0x80);
inline constexpr TColor Rot = Palette | RGBToColor(0xE1, 0x5F, 0x3F);
inline constexpr TColor Violett = Palette | RGBToColor(0x78, 0x6E, 0xA2);
inline constexpr TColor Blau = Palette | RGBToColor(0x51, 0x79, 0xC1);
inline constexpr TColor Tuerkis = Palette | RGBToColor(0x86, 0xDC, 0xC6);
inline constexpr TColor Himmel = Palette | RGBToColor(0x75, 0xC2, 0xF8);
inline constexpr TColor Oliv = Palette | RGBToColor(0x64, 0x7C, 0x4C);
inline constexpr TColor Gruen = RGBToColor(0x00, 0xFF, 0x00);
} // namespace eindeckfarben

// --- kinds and codes ----------------------------------------------------------------------

enum TEindeckKombiType {
    ktEinzelfenster, ktAsymmetrisch, ktZwilling, kt2neben, kt2ueber, kt3Neben, kt3Ueber, kt4Neben,
    kt4Kassette, kt6Kassette, kt8Kassette, kt9Kassette, kt12Kassette, ktInvalidAsymmetrisch
};

// The covering boxes of the assistant, by index.
enum TEindeckmaterial {
    emZiegel = 0,           // "Ziegel 1,5 - 4,5 cm"
    emZiegelHoch = 1,       // "Ziegel hoch/Welle 1,5 - 12 cm"
    emBiber = 2,            // "Biberschwanz Doppeldeckung 1,8 - 3,8 cm"
    emSchieferStehfalz = 3, // "Schiefer Stehfalz bis 1,6 cm"
    emSchieferSchicht = 4,  // "Schiefer Schichtstück bis 1,6 cm"
    emSchieferVertieft = 5, // "Schiefer Schichtstück für vertieften Einbau"
    emMetall = 6,           // "Metall Stehfalz"
};

// Every flashing article code begins with this letter; the codes, the
// catalogue's flashing numbers and the reopening of a planning agree on it.
inline constexpr char EindeckrahmenPraefix[] = "J";
// Whether an article number is that of a flashing (computed again when a
// planning is reopened).
inline bool IstEindeckrahmenNummer(const QString& artikelnummer)
{
    return artikelnummer.startsWith(QLatin1String(EindeckrahmenPraefix));
}
// Flashing parts of a cell beyond 0 to 7.
inline constexpr qint32 TeilZwilling = -1;
inline constexpr qint32 TeilUngueltig = 20;
// The clear distance of twin windows side by side.
inline constexpr double Zwillingsabstand = 0.018;

// --- slots and cells ----------------------------------------------------------------------

class TEindeckrahmen : public TFlaeche {
    QIV_CLASS(TEindeckrahmen, TFlaeche)
public:
    TEindeckrahmen() = default;
    // The rectangle of the size at the origin; no part yet, no window.
    TEindeckrahmen(qint32 zeile, qint32 spalte, double x, double y, quint8 groesse, TEindeckKombination* kombination);

    double UrsprungX = 0, UrsprungY = 0;
    qint32 Zeile = 0, Spalte = 0;
    TColor FarbeLinks = 0, FarbeOben = 0, FarbeRechts = 0, FarbeUnten = 0; // 0 = not drawn
    qint32 Teil = -1;
    qint32 Variante = -1;
    quint8 Groesse = KeineGroesse;
    TDachFenster* Fenster = nullptr;            // not owned
    TEindeckKombination* Kombination = nullptr; // the owner

    // A new size number rebuilds the corners at the origin.
    void SetzeGroesse(quint8 groesse);
    void SetzeTeil(qint32 teil, qint32 variante, TColor links, TColor oben, TColor rechts, TColor unten);
    // The corner as a point; (0, 0, 0) when missing.
    RPunkt Ecke(int index) const;
    // The article code of the cell's flashing part for the covering (see
    // TEindeckmaterial); empty when the covering has none for the cell.
    // Raises Exception for a twin on an unsuitable covering, an
    // unsupported distance, and the covering 5 for combination parts.
    QString EindeckrahmenCode(int eindeckung);
    // The catalogue window's attribute 2, first character, "G" as "0".
    QString MerkmalM() const;

    // The window's place in its combination as a roofer counts them: row by
    // row from the eaves, each from the left, from 1. The flashing part
    // stays in the article codes; the drawing numbers the windows.
    int Laufnummer() const;
    // The coloured sides inside the rectangle, the sun for a window planned
    // with a solar collector, and in the centre the window's number ("ZW"
    // for a twin's halves, "?" for a cell without flashing part).
    void Paint(const QRect& rect, Canvas& canvas) override;
    void Verschieben(double dx, double dy, double dz) override;

private:
    void bauEcken();
};

class TKasten : public TCADBase {
    QIV_CLASS(TKasten, TCADBase)
public:
    TKasten() : TKasten(0, 0) {}
    TKasten(double breite, double laenge);
    ~TKasten() override;

    std::unique_ptr<TPunkt> Ursprung = std::make_unique<TPunkt>(); // lower left corner
    double Laenge = 0;
    double Breite = 0;
    TEindeckrahmen* Rahmen = nullptr; // not owned

    void Paint(const QRect&, Canvas&) override {}
    // With a cell: the cell when it is hit; else the slot itself when the
    // position lies in the slot's screen box.
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void Verschieben(double dx, double dy, double dz) override;
};

class TEindeckKombination : public TCADBase {
    QIV_CLASS(TEindeckKombination, TCADBase)
public:
    static constexpr int Raster = 20;

    TEindeckKombination() : TEindeckKombination(0, 0) {}
    // Every slot at the standard size, laid out with the distances.
    TEindeckKombination(double seitenabstand, double hoehenabstand);
    // Calls the notification, frees the slots, then the cells.
    ~TEindeckKombination() override;

    double Seitenabstand = 0; // clear frame distance side by side, m
    double Hoehenabstand = 0; // stacked, m
    // Called with the combination when it is freed.
    std::function<void(TEindeckKombination*)> BeimFreigeben;

    // The slot at (column, row), 1 to 20 each; none outside.
    TKasten* Kasten(int spalte, int zeile) const;
    // The cell at (column, row), none when there is none.
    TEindeckrahmen* Zelle(int spalte, int zeile) const;
    TEindeckrahmen* Rahmen(int index) const;
    bool HatZelleLinks(int spalte, int zeile) const { return Zelle(spalte - 1, zeile); }
    bool HatZelleRechts(int spalte, int zeile) const { return Zelle(spalte + 1, zeile); }
    bool HatZelleUnten(int spalte, int zeile) const { return Zelle(spalte, zeile - 1); }
    bool HatZelleOben(int spalte, int zeile) const { return Zelle(spalte, zeile + 1); }
    // A cell of the slot's size in the slot; none when the slot's
    // dimensions match no size. The caller sets its window.
    TEindeckrahmen* SetzeFenster(int spalte, int zeile);
    bool KannHinzufuegen(int spalte, int zeile) const;
    // Whether the cell can go without leaving another one without neighbour.
    bool KannEntfernen(int spalte, int zeile);
    // Bit m: size m fits the other cells of the column and of the row.
    quint16 ErlaubteGroessen(int spalte, int zeile) const;
    void SetzeSpaltenbreite(int spalte, double breite);
    void SetzeZeilenhoehe(int zeile, double laenge);
    void SetzeSeitenabstand(double wert);
    void SetzeHoehenabstand(double wert);
    void Anordnen();
    // Classifies every cell, rows from the bottom.
    void Berechne();
    TEindeckKombiType Kombityp() const;
    int Fensteranzahl() const;
    bool ReiheOhneZelleOben(int spalte, int zeile) const;
    // "E", "F", "G", "H" for 10, 12, 14, 16 cm between (column, row) and
    // its right neighbour, rounded to whole centimetres; else empty.
    QString Seitenabstandsbuchstabe(int spalte, int zeile) const;
    bool HatFassadenelementUnten() const;

    void Paint(const QRect& rect, Canvas& canvas) override;
    TCADBase* FindAt(quint8 mode, const QRect& rect, int x, int y, TPickExtra extra) override;
    void GetMinMax(RPunkt& min, RPunkt& max) override;
    void Verschieben(double dx, double dy, double dz) override;

private:
    std::array<std::unique_ptr<TKasten>, Raster * Raster> m_kaesten;
    // The neighbour mask of the cell (one bit per existing neighbour).
    int nachbarmaske(const TEindeckrahmen& zelle) const;
};

// Whether the window has, in its chain of elements below, one of kind 4 (facade).
bool HatFassadenelement(const TDachFenster* fenster);
