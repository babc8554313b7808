#pragma once
// The project as a triangle model: ASCII STL, and Wavefront OBJ with a
// material library that colours roof areas and walls apart. Both share one
// triangle set per building, oriented outwards.

#include "cad/cadtypes.h"

#include <QByteArray>
#include <QString>
#include <vector>

class TDach;
class TProjekt;

struct TSTLDreieck {
    RPunkt A, B, C;
    RPunkt Normale; // unit length unless degenerate
};

// The triangles of one area of a building.
struct TSTLFlaeche {
    bool Dach = false;    // a roof area
    bool Fenster = false; // a roof window's pane; everything else is written as a wall
    std::vector<TSTLDreieck> Dreiecke;
};

// The areas of the building (a chimney with its cap first) scaled about the
// origin by `skala`, their cut-outs with them, fanned into triangles that
// face up (roof, window) or away from the building's centre (every other
// area). An opening is the hole in its face and no area of its own.
std::vector<TSTLFlaeche> STLDreiecksmenge(TDach& dach, double skala);

// The files as bytes, CR LF line ends, "." in every number.
QByteArray ProjektAlsSTL(TProjekt& projekt, double skala);
// `mtlName` is only the name written in "mtllib"; empty writes none.
QByteArray ProjektAlsOBJ(TProjekt& projekt, const QString& mtlName, double skala);
QByteArray OBJMaterialien();

// Writes the files through a temporary file; the OBJ export writes its
// material library beside it with the extension ".mtl".
void ExportiereSTL(TProjekt& projekt, const QString& datei, double skala);
void ExportiereOBJ(TProjekt& projekt, const QString& datei, double skala);
// The material library's file beside an OBJ file.
QString OBJMaterialDatei(const QString& objDatei);
