#pragma once
// The standard combinations page of the roof-window assistant, without
// widgets: the layouts of the layout box, a combination built from one,
// the hint of a cell, which commands of the cell menu apply and the sizes
// a cell may take. It works on the frame's own combination and never
// touches the project.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TEindeckKombination;

namespace orviastandardkombi {

// "freie Auswahl", "2 Fenster nebeneinander", ... "12er Kasette".
QStringList Layouts();
// The side distances of "10 cm" to "16 cm" by index; 0.10 for no choice.
double Seitenabstand(int index);
// 0.25 m with a roller shutter, else 0.10 m.
double Hoehenabstand(bool rolladen);

// A new combination of the layout (1 to 9), classified; none for
// "freie Auswahl" or no layout.
std::unique_ptr<TEindeckKombination> BaueLayout(int layout, int seitenabstandIndex, bool rolladen);

// "Eindeckrahmen <size>", a line break, "Typ <part>-<variant>"; empty
// without a cell at the slot.
QString Zellhinweis(const TEindeckKombination& kombination, int spalte, int zeile);

// The cell menu's commands at the slot.
struct TZellmenue {
    bool Entfernen = false;    // "Fenster/Zusatzelement entfernen"
    bool Hinzufuegen = false;  // "Fenster hinzufügen"
    bool Fenstertyp = false;   // "Fenstertyp wählen"
};
TZellmenue Zellmenue(TEindeckKombination& kombination, int spalte, int zeile);

// "Fenster hinzufügen" and "Fenster/Zusatzelement entfernen"; false when
// the slot does not allow it.
bool FensterHinzufuegen(TEindeckKombination& kombination, int spalte, int zeile);
bool FensterEntfernen(TEindeckKombination& kombination, int spalte, int zeile);

// The sizes 0 to 14 the slot may take, and the one it has now (16 none).
struct TGroessenwahl {
    std::vector<quint8> Groessen;
    quint8 Aktuell = 16;
};
TGroessenwahl Fenstertypgroessen(const TEindeckKombination& kombination, int spalte, int zeile);
// The row takes the size's length and the column its width.
void SetzeFenstertyp(TEindeckKombination& kombination, int spalte, int zeile, quint8 groesse);

inline constexpr char FenstergroesseTitel[] = "Fenstergröße ändern";
inline constexpr char FenstergroesseHinweis[] =
    "ACHTUNG\rWenn Du die Fenstergröße änderst, so ändert sich auch die Höhe\raller Fenster in dieser Reihe und die "
    "Breite aller Fenster in dieser Spalte!";

} // namespace orviastandardkombi
