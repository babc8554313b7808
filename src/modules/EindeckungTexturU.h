#pragma once
// How the covering of the project looks: its kind from the covering layer,
// the chosen tile model and colour with its tile pictures and sizes, the
// slate textures, and the software renderer that draws the roof faces with
// that look over the project drawing. The project's covering is also written
// with every roof face's XML. Files are read on first use and kept until the
// unit ends; every file here is outside input and a bad one is skipped.

#include <QImage>
#include <QRect>
#include <QRgba64>
#include <QString>

#include <memory>
#include <vector>

class Canvas;
class TFlaeche;
namespace pugi {
class xml_node;
}

// --- project values --------------------------------------------------------------------

// The first value of the entry named so, else of the first entry whose part
// after "|" is the name; trimmed, empty when none.
QString ProjektText(const QString& name);
// ProjektText as a number ("," read as "."); 0 when empty or no number.
double ProjektZahl(const QString& name);
// The mean of the " min_" and " max_" entries when both are above 0, else the larger.
double ProjektMittelwert(const QString& name);
// The first entry (in table order) whose value name, lower-cased with "ä" as
// "ae", contains the word and whose number is above 0; 0 when none.
double ProjektZahlMitWort(const QString& wort);

// --- covering kind ---------------------------------------------------------------------

// "ziegel", "schiefer", "metall", "bitumen" or empty, from a layer file's path
// (either separator, any case).
QString EindeckungsArtAusPfad(const QString& pfad);
// The slate kind of a slate layer's path ("schuppe" for Schuppen); empty otherwise.
QString SchieferArtAusPfad(const QString& pfad);
// What a covering layer's pool file is: the covering module that serves it
// decides (the slate module "schiefer", the metal module "metall"), else
// its path; for slate also the slate kind its name gives.
struct TEindeckungsArt {
    QString Art;
    QString Schieferart;
};
TEindeckungsArt EindeckungsArtVonSchicht(const QString& schichtDatei);
// The pool file of the covering layer a face is laid with (the last layer
// that covers of its own build-up, else its building's, else the
// project's), or without a face the project's; empty without one. A
// covering module's layer covers wherever its pool lies.
QString EindeckungsSchichtPfad(TFlaeche* flaeche = nullptr);

// --- tiles and slate textures ----------------------------------------------------------

// The tile folder and the slate texture folder below the base folder, found
// without regard to case; empty when missing.
QString KachelOrdner();
QString SchieferTexturOrdner();

// The colour a colour name stands for (16-bit channels, alpha full);
// `sonst` for a name the table does not know, also an empty one.
QRgba64 FarbeAusName(const QString& name, QRgba64 sonst = QRgba64::fromRgba(178, 76, 48, 255));

class TKachel {
public:
    QImage Bild; // RGBA with 16-bit channels; null without a picture
    QRgba64 Farbe = QRgba64::fromRgba(178, 76, 48, 255);
};

// The tile of the project's "Modellzuordnung" and "Farbe"; owned by the cache.
TKachel* GetKachel();
// The tile dimension table's row of the model, in metres; true only when both are above 0.
bool GetZiegelmasse(const QString& modell, double& breite, double& laenge);

class TSchieferTextur {
public:
    QString Art;
    double Dachneigung = 0;
    double Kachelbreite = 0, Kachelhoehe = 0; // metres
    QString RechtsName, LinksName;
    QImage Rechts, Links; // loaded on first use
    bool RechtsGeladen = false, LinksGeladen = false;
};

// The slate texture of the kind nearest the face's pitch (the first on a
// tie) with its tile size; null when none fits or its picture cannot be read.
const QImage* GetSchieferTextur(const QString& art, TFlaeche& flaeche, double& kachelbreite, double& kachellaenge);
// The face's slate setting says left covering.
bool IstLinksdeckung(TFlaeche& flaeche);
// The panel width (m) a metal face is drawn with: that of its seam layout,
// else the cover width of the standard seam system.
double Falzbreite(TFlaeche& flaeche);

// Writes the covering element and the seam fields of a roof face into its XML node.
void SchreibeEindeckungXML(TFlaeche* flaeche, pugi::xml_node knoten);

// Decoding limits of the pictures read here (bytes of the file, pixels a side).
inline constexpr qint64 kTexturDateiMaxBytes = 32ll * 1024 * 1024;
inline constexpr int kTexturMaxSeite = 8192;
// A picture file decoded into RGBA with 16-bit channels; null when missing,
// too large or broken.
QImage LadeTexturbild(const QString& datei);
// Averages the source texels of each target texel, colour weighted by alpha.
QImage VerkleinereBild(const QImage& quelle, int breite, int hoehe);

// --- the renderer ----------------------------------------------------------------------

// The covering measures of the drawing in metres: cover width b and length l,
// tile width tb and length tl; false when b or l lies outside 0.05 … 1.5 m.
// Without chosen values b and l are the laying values the face took from
// its covering layer, else the loaded pool's while it is the covering
// layer's (or the project has none): never those of another layer's pool.
// A metal face has only b, its panel width.
struct TDeckmasse {
    double b = 0, l = 0, tb = 0, tl = 0;
    QString Art, Schieferart;
};
bool GetDeckmasse(TDeckmasse& m, const TFlaeche* flaeche = nullptr);

// One face's screen data for one drawing (see the renderer).
class TZeichenFlaeche {
public:
    TFlaeche* Flaeche = nullptr;
    bool Texturiert = false;
    double U[3]{}, V[3]{}, N[3]{}, D = 0;
    double MinU = 0, MinV = 0, MaxU = 0, MaxV = 0;
    double OrigX = 0, OrigY = 0;
    double dXdU = 0, dXdV = 0, dYdU = 0, dYdV = 0;
    double Inv[4]{};
    std::vector<std::vector<QPoint>> Polygone;
    QRect Box;
    std::vector<QRgba64> Textur;
    int TexturBreite = 0, TexturHoehe = 0;
    double SkalaU = 0, SkalaV = 0, VersatzU = 0, VersatzV = 0;
    bool Gekachelt = false;
    QRgba64 Grundfarbe{};
    // The range of u and v over the cells that show the face.
    double ZellMinU = 0, ZellMaxU = 0, ZellMinV = 0, ZellMaxV = 0;
    bool HatZellen = false;
    // The face's covering measures; a roof face without them is left as drawn.
    TDeckmasse Masse;
    bool HatMasse = false;
    // The seam's width (m) on a metal face, at least two pixels.
    double Nahtbreite = 0;

    // Local offsets (metres) of a screen point from the plane point (MinU, MinV).
    void Lokal(double x, double y, double& u, double& v) const;
    // The point of the plane under the screen point.
    void Ebenenpunkt(double x, double y, double p[3]) const;
    bool Enthaelt(double x, double y) const;
};

// The face's screen data in the drawing rectangle; none for a face with fewer
// than 3 corners, a degenerate plane or one seen edge-on.
std::unique_ptr<TZeichenFlaeche> BaueZeichenFlaeche(TFlaeche& flaeche, const QRect& rect, bool texturiert);

// The plain tile pattern's colour at (u, v) for cover width b and length l.
QRgba64 ProzeduraleZiegelfarbe(double u, double v, double b, double l, QRgba64 grund);
// The standing-seam colour at u across the slope for panel width b: a lit
// seam, its shadow (together `naht` wide), then the panel.
QRgba64 ProzeduraleFalzfarbe(double u, double b, double naht, QRgba64 grund);

// Draws the covering over the project drawing; cells of 4 × 4 pixels on the
// page writer's recording canvas, single pixels on the screen.
void DrawCoveringTexture(const QRect& rect, Canvas& canvas);

// Unit start: both hooks of the drawing code; unit end: the caches go.
void EindeckungTexturInitialization();
void EindeckungTexturFinalization();
