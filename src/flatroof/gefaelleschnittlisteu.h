#pragma once
// The cut list of a tapered-insulation run: the board plan as an order in
// whole boards. Boards of the same kind, step, heights and format form one
// named position; a sloped board counts with its mean height, every other
// board with its greater one, and a board the roof edge cuts counts whole.
// Also the building-physics summary and the fixed-layout text blocks.

#include "flatroof/gefaelledaemmu.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

class TFDProtokoll;
struct TGAEingabe;
struct TGAErgebnis;

enum TGSPositionsArt : std::uint8_t { gsNull, gsGefaelle, gsKehle, gsGrat, gsSonder };
constexpr int GSPositionsArtAnzahl = 5;
// "Null", "Gefälle", "Kehle", "Grat", "Sonder".
extern const QString GSPositionsArtText[GSPositionsArtAnzahl];
// "N", "", "K", "G", "S".
extern const QString GSPositionsPraefix[GSPositionsArtAnzahl];

struct TGSPosition {
    TGSPositionsArt Art = gsGefaelle;
    qint32 Nummer = 0;
    QString Name;
    qint32 Anzahl = 1;
    double Hoehe1 = 0;
    double Hoehe2 = 0;
    double Laenge = 0;
    double Breite = 0;
    double Flaeche = 0;
    double Volumen = 0;
};
using TGSPositionListe = std::vector<TGSPosition>;

struct TGSSumme {
    qint32 Anzahl = 0;
    double Flaeche = 0;
    double Volumen = 0;
    double MittlereDicke = 0;
};

struct TGSSchnittliste {
    TGSPositionListe Positionsliste;
    std::array<TGSSumme, GSPositionsArtAnzahl> Summen{};
    TGSSumme Gesamt;
    double Grunddaemmung = 0;
    double GrunddaemmungVolumen = 0;
    double Bestellvolumen = 0;
    double Dachflaeche = 0;
    double VolumenGeometrisch = 0;
    std::vector<qint32> PlattePosition;
};

struct TGSVolumenbezug {
    double Flaeche = 0;
    double Volumen = 0;
    double DickeMittel = 0;
    double Grunddaemmung = 0;
};

struct TGSBauphysik {
    double Dachflaeche = 0;
    bool MitU = false;
    double R0 = 0;
    double Lambda = 0;
    double DickeMin = 0;
    double DickeMax = 0;
    double UMin = 0;
    double UMax = 0;
    bool MitUISO = false;
    double UISO = 0;
    double DickeEff = 0;
    double Rohdichte = 0;
    bool MitGewicht = false;
    double Gewicht = 0;
    double Bestellvolumen = 0;
};

TGSSchnittliste InitSchnittliste();
TGSSchnittliste CalcSchnittliste(const TGAEingabe& eingabe, const TGAErgebnis& ergebnis, TFDProtokoll* protokoll);
TGSBauphysik CalcBauphysik(const TGSSchnittliste& liste, const TGDAufbau& aufbau, bool uGewuenscht,
                           double dickeMin, double dickeMax, bool uVorhanden, double uWert, double rohdichte,
                           TFDProtokoll* protokoll);
QString GetPlattenName(const TGSSchnittliste& liste, int platte);
QString GetFormatText(double laenge, double breite);
TGSVolumenbezug GetVolumenDachflaeche(const TGAErgebnis& ergebnis);
TGSVolumenbezug GetVolumenPlattenflaeche(const TGSSchnittliste& liste);

void SchreibeSchnittliste(QStringList& zeilen, const TGSSchnittliste& liste);
void SchreibeZusammenfassung(QStringList& zeilen, const TGSSchnittliste& liste);
void SchreibeBauphysik(QStringList& zeilen, const TGSBauphysik& bauphysik);
void SchreibeVolumenZeilen(QStringList& zeilen, const TGAErgebnis& ergebnis, const TGSSchnittliste& liste,
                           const QString& praefix);

// Used inside the unit and open for its tests.
TGSPositionsArt GetPositionsArt(TGDPlattentyp typ);
QString GetPositionsName(TGSPositionsArt art, qint32 nummer);
double GetPositionsVolumen(const TGSPosition& p);
bool PositionVor(const TGSPosition& a, const TGSPosition& b);
double RundeHoehe(double x);
double RundeFormat(double laenge, double format);
void BerechneSummen(TGSSchnittliste& liste);
TGSSumme GetSummeKehlGrat(const TGSSchnittliste& liste);

// Fixed-width columns counted in characters, never cut: a longer text
// pushes the rest of the line.
QString GSLinks(const QString& s, int breite);
QString GSRechts(const QString& s, int breite);
