#pragma once
// The page sketches: the markers that show on the page picture which
// dimension the entered field stands for. Coordinates are picture pixels
// of the 481 x 177 page pictures.

#include <QString>
#include <vector>

class QLabel;

struct TLinienMarke {
    int X1, Y1, X2, Y2;
    unsigned Farbe = 0xFF0000; // Windows byte order: blue
    int Breite = 3;
};
struct TNummernMarke {
    const char* Text;
    int X, Y;
};
struct TSkizzenMarke {
    const char* Feld;
    std::vector<TLinienMarke> Linien;
    std::vector<TNummernMarke> Nummern;
};

// The markers of the field; null for a field without any.
const TSkizzenMarke* FindeSkizzenMarke(const QString& feld);
// One line marker on the picture's bitmap.
void ZeichneLinie(QLabel* bild, int x1, int y1, int x2, int y2, unsigned farbe, int breite);
// One face number, centred on the point, white in "Courier New" 12 bold on
// a blue disc, so that it reads on the white picture too.
void ZeichneText(QLabel* bild, const QString& text, int x, int y, unsigned farbe);
// The field's markers on the (freshly loaded) picture.
void ZeichneSkizzenMarken(QLabel* bild, const QString& feld);
