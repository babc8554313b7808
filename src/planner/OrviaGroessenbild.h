#pragma once
// The grid of the window-size picture: which cell shows which size, which
// cells may be chosen, and the darkening of the cell under the mouse. The
// picture itself is drawn by the size picker of the assistant.

#include <QColor>
#include <QRect>
#include <QImage>
#include <QStringList>

#include <array>

class QImage;

namespace orviaassistent {

inline constexpr int PickerAnzahl = 16;
inline constexpr int BildBreite = 587;
inline constexpr int BildHoehe = 320;
// Cells of sizes that cannot be chosen.
inline constexpr QRgb GesperrtFarbe = 0xF7F7DE;
// Subtracted channel by channel from a cell under the mouse.
inline constexpr int Abdunkelung = 0x11;

// The 16 codes in picture order.
const std::array<const char*, PickerAnzahl>& Pickergroessen();
// The index of the code (any case); 0 for an unknown code.
int PickerIndex(const QString& code);
// The width column 0..5 (C F M P S U) and the length row 0..4 (02 .. 10).
int PickerSpalte(int index);
int PickerZeile(int index);
// The cell of the index in picture pixels, edges included.
QRect PickerZelle(int index);
// Cell x and y ranges by column and row.
QRect SpaltenZeilenZelle(int spalte, int zeile);
// The y range of a length row (the pitch texts share it).
std::pair<int, int> ZeilenBereich(int zeile);
inline constexpr std::pair<int, int> EmpfohlenBereich{335, 415};
inline constexpr std::pair<int, int> KeilrahmenBereich{450, 560};

// Bit i set: the picker index i is among the items.
quint16 Freigabe(const QStringList& items);
// The first enabled index whose cell holds the point; -1 for none.
int ZelleBei(const QPoint& punkt, quint16 freigabe);
// Each channel 0x11 darker, stopping at 0.
QRgb Abgedunkelt(QRgb farbe);
void DunkleAb(QImage& bild, const QRect& zelle);
// Fills the cells of the sizes not enabled with the locked colour.
void SperreZellen(QImage& bild, quint16 freigabe);

// The picture of all 16 sizes in their cells, with the headings of the
// pitch columns; drawn by us, 587 x 320.
QImage Groessenbild();
// "a° - b°" in the general number form with a decimal comma; `sonst`
// when either value is 0.
QString Neigungsbereich(double von, double bis, const QString& sonst);
// The two pitch texts of a length row centred in their boxes.
void SchreibeNeigungen(QImage& bild, int zeile, const QString& empfohlen, const QString& keilrahmen);

} // namespace orviaassistent
