#pragma once
// The slope model of one flat roof: the maximum-thick roof over the nearest
// low element (gully, horizontal valley, eaves edge) in the L∞ distance of
// the board directions. From the thickness field it derives the catchment
// areas, volume and thicknesses, the board plan with its flat zones, the
// valley, ridge and watershed lines, the valley chains and the gully
// proposals. Pure functions of their input; nothing raises, problems are
// protocol messages.

#include "flatroof/entwaesserungflachdachu.h"
#include "flatroof/fdprotokollu.h"
#include "flatroof/gefaelledaemmu.h"
#include "flatroof/pruefregelnflachdachu.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

struct TGATieflinie {
    double X1 = 0;
    double Y1 = 0;
    double X2 = 0;
    double Y2 = 0;
    QString Bezeichnung;
};
using TGATieflinienListe = std::vector<TGATieflinie>;

enum TGAGefaelleUeber : std::uint8_t { guNichtAngegeben, guLaenge, guBreite };
// "nicht angegeben", "Länge", "Breite".
extern const QString GAGefaelleUeberText[3];

struct TGAEingabe {
    TPRPolygon Kontur;
    std::vector<TPRPolygon> Aussparungen;
    TPRPunktListe Gullys;
    TGATieflinienListe Kehlen;
    double Gefaelle = 0.02;
    double DickeTiefpunkt = 0;
    double PlattenLaenge = 1.0;
    double PlattenBreite = 1.0;
    TGAGefaelleUeber GefaelleUeber = guNichtAngegeben;
    double VerlegestartX = 0;
    double VerlegestartY = 0;
    double Rasterweite = 0.05;
    double DickeAnfang = 0;
    double Fangradius = 0.05;
    bool FangBestaetigt = false;
    bool VerlegestartAmGully = true;
    double StreifenBreite = 0;
    double GrundplatteBreite = 0;
    TGATieflinienListe Traufen;
};

enum TGALinienArt : std::uint8_t { glKehle, glGrat, glWasserscheide };

struct TGALinie {
    TGALinienArt Art = glKehle;
    TPRPunkt P1;
    TPRPunkt P2;
    double DickeP1 = 0;
    double DickeP2 = 0;
};
using TGALinienListe = std::vector<TGALinie>;

struct TGAKehlenzug {
    std::vector<qint32> Kehlen;
    double Laenge = 0;
    qint32 AnzahlGullys = 0;
    double MaxAbstand = -1;
};
using TGAKehlenzugListe = std::vector<TGAKehlenzug>;

enum TGAFlachzonenArt : std::uint8_t { gfStreifen, gfGrundplatte };
// "Tiefpunkt-Streifen", "Grundplatte".
extern const QString GAFlachzonenArtText[2];

struct TGAFlachzone {
    TGAFlachzonenArt Art = gfStreifen;
    qint32 Index = 0;
    TPRPolygon Polygon;
};
using TGAFlachzonenListe = std::vector<TGAFlachzone>;
using TGADoubleListe = std::vector<double>;

struct TGAPlatte {
    qint32 Spalte = 0;
    qint32 Zeile = 0;
    double X0 = 0;
    double Y0 = 0;
    double X1 = 0;
    double Y1 = 0;
    TGDPlattentyp Typ = ptSonder;
    bool Zuschnitt = false;
    double Flaeche = 0;
    double DickeMin = 0;
    double DickeMax = 0;
    double GefaelleMin = 0;
    qint32 Stufe = 1;
    qint32 Gully = -1;
    double DickeMinVoll = 0;
    double DickeMaxVoll = 0;
    qint32 StufeVoll = 1;
};

struct TGAErgebnis {
    bool Ok = false;
    double Dachflaeche = 0;
    double Rasterflaeche = 0;
    std::vector<double> FlaecheJeGully;
    double FlaecheUnentwaessert = 0;
    std::vector<double> FlaecheJeKehle;
    std::vector<QString> KehlenTexte;
    std::vector<double> FlaecheJeTraufe;
    double FlaecheTraufe = 0;
    std::vector<QString> TraufenTexte;
    qint32 AnzahlQuerGefaelle = 0;
    double Volumen = 0;
    double DickeMittel = 0;
    double DickeMax = 0;
    TPRPunkt OrtDickeMax;
    TGALinienListe Linien;
    std::vector<TGAPlatte> Platten;
    qint32 AnzahlPlatten = 0;
    std::array<qint32, GDPlattentypAnzahl> AnzahlJeTyp{};
    qint32 AnzahlZuschnitt = 0;
    std::vector<qint32> PlattenJeStufe;
    std::vector<TGDDickenklasse> Dickenklassen;
    TPRPunktListe Kehltiefpunkte;
    TPRPunktListe Gullyvorschlaege;
    double Grunddaemmung = 0;
    TPRPunktListe Gullys;
    qint32 AnzahlGullyNebenKnoten = 0;
    TGAFlachzonenListe Flachzonen;
    TGADoubleListe ZwangslinienX;
    TGADoubleListe ZwangslinienY;
    qint32 AnzahlSchraegeKehlen = 0;
};

// The limits that keep a run bounded on a very large outline or very small
// boards.
constexpr double GAMaxIntegrationszellen = 4000000.0;
constexpr double GAMaxPlattenfelder = 250000.0;

void InitGAEingabe(TGAEingabe& eingabe);
void CalcGefaelleausmittlung(TGAEingabe eingabe, TGAErgebnis& ergebnis, TFDProtokoll* protokoll);

double GetGADicke(const TGAEingabe& eingabe, double x, double y);
qint32 GetGAGully(const TGAEingabe& eingabe, const TPRPunkt& p);
qint32 GetGATraufe(const TGAEingabe& eingabe, const TPRPunkt& p);
void GetGAKehlenListe(const TGAErgebnis& ergebnis, TPRKehlenListe& kehlen);
QString GetGAKehlenText(const TGAEingabe& eingabe, int i);
QString GetGATraufenText(const TGAEingabe& eingabe, int i);
void SetEFEinzugsflaechen(const TGAErgebnis& ergebnis, TEFEingabe& ef);
bool GAPunktAufDach(const TGAEingabe& eingabe, const TPRPunkt& p);
// The drainage target of P: a gully index, −1 a valley without gully,
// −(10 + k) eaves edge k, −2 not on the roof.
qint32 GetGAZiel(const TGAEingabe& eingabe, const TPRPunkt& p);
// Counts the board in the first class of its type whose range agrees within
// 0.00001 m, or opens a new class.
void AddGADickenklasse(std::vector<TGDDickenklasse>& klassen, const TGAPlatte& platte);
// A gully within 0.01 m of a valley low point serves it.
bool GAGullyAmTiefpunkt(const TPRPunktListe& gullys, const TPRPunkt& p);

// The distance model, open for the callers that draw or test it.
double GALinfAbstandStrecke(const TPRPunkt& p, const TPRPunkt& a, const TPRPunkt& b);
// Index of the nearest low element (gullies, valleys, eaves edges in this
// order), −1 without any; `abstand` its distance.
qint32 GANaechstesTiefelement(const TGAEingabe& eingabe, const TPRPunkt& p, double& abstand);

void AddGALinie(TGALinienListe& linien, TGALinienArt art, const TPRPunkt& p1, const TPRPunkt& p2);
void MergeGALinien(TGALinienListe& linien, const TGAEingabe& eingabe);
qint32 CountGALinien(const TGALinienListe& linien, TGALinienArt art);
void CalcGAKehlenzuege(const TGAEingabe& eingabe, TGAKehlenzugListe& zuege);

// The board grid.
struct TGAZwangslinien {
    TGADoubleListe X;
    TGADoubleListe Y;
    TGADoubleListe XStart, XEnde; // zone intervals in x
    TGADoubleListe YStart, YEnde;
    qint32 AnzahlSchraegeKehlen = 0;
};
TGAFlachzonenListe CalcGAFlachzonen(const TGAEingabe& eingabe);
TGAZwangslinien CalcGAZwangslinien(const TGAEingabe& eingabe, double xmin, double xmax, double ymin, double ymax);
// The cells of one axis. False, with no cells, when the axis would hold
// more than `maxZellen` cells.
bool CalcGARasterAchse(double amin, double amax, double ursprung, double d, const TGADoubleListe& linien,
                       const TGADoubleListe& zonenStart, const TGADoubleListe& zonenEnde, TGADoubleListe& pos,
                       TGADoubleListe& breite, double maxZellen = GAMaxPlattenfelder);
double GARechteckFlaeche(const TPRPolygon& polygon, double x0, double y0, double x1, double y1);
// 0 none, 1 valley, 2 ridge.
int GALinienTest(const TGAEingabe& eingabe, const TPRPunkt& p, const TPRPunkt& q);
