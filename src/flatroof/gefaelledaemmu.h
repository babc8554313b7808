#pragma once
// The board types of tapered insulation, the thickness classes of a board
// plan and the U-value of a tapered layer, computed wedge by wedge after
// DIN EN ISO 6946 Annex C and weighted by area. The board plan itself is
// laid by the slope model.

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <vector>

class TFDProtokoll;
struct TGAEingabe;
struct TGAErgebnis;

enum TGDPlattentyp : std::uint8_t { ptNormal, ptKehle, ptGrat, ptSonder, ptNull };
constexpr int GDPlattentypAnzahl = 5;

// "Normalplatte", "Kehlplatte", "Gratplatte", "Sonderplatte", "Nullplatte".
extern const QString GDPlattentypText[GDPlattentypAnzahl];

// Boards of one type and one thickness range.
struct TGDDickenklasse {
    TGDPlattentyp Typ = ptNormal;
    double DickeMin = 0;
    double DickeMax = 0;
    qint32 Anzahl = 0;
};

// The fixed part of the build-up; thicknesses in m, R in m²K/W, λ in W/(mK).
struct TGDAufbau {
    double Rsi = 0.1;
    double Rse = 0.04;
    double RUebrige = 0;
    double Lambda = 0;
};

enum TGDKeilform : std::uint8_t { kfEben, kfRechteck, kfDreieckDuennAnSpitze, kfDreieckDickAnSpitze };
extern const QString GDKeilformText[4];

struct TGDKeil {
    QString Name;
    TGDKeilform Form = kfEben;
    double Flaeche = 0;
    double D0 = 0; // above the constant layer, at the thinnest point
    double D1 = 0; // thickest minus thinnest point
};
using TGDKeilListe = std::vector<TGDKeil>;

struct TGDKeilWert {
    double R0 = 0;
    double R1 = 0;
    double U = 0;
};

struct TGDUWertErgebnis {
    bool Ok = false;
    double UGes = 0;
    double FlaecheGes = 0;
    std::vector<TGDKeilWert> Werte;
    double DickeMittel = 0;
    double UMittel = 0; // check value only, never the proof
    double DickeEff = 0;
};

// The reference every U-value step and message cites.
extern const QString GDNormUWert;

TGDAufbau InitGDAufbau(double rUebrige, double lambda);
TGDKeil InitGDKeil(const QString& name, TGDKeilform form, double flaeche, double d0, double d1);
void GAKeile(TGDKeilListe& keile, const TGAEingabe& eingabe, const TGAErgebnis& ergebnis, qint32& angenaehert);
double GetGDMittelFaktor(TGDKeilform form);
QString GetGDKeilFormel(TGDKeilform form);
double GetGDKeilU(TGDKeilform form, double r0, double r1);
double GetGDUBeiDicke(const TGDAufbau& aufbau, double d);
double GetGDDickeEff(const TGDAufbau& aufbau, double u);
QString GetGDAufbauText(const TGDAufbau& aufbau);
bool CalcGDUWert(const TGDAufbau& aufbau, double x, const TGDKeilListe& keile, TGDUWertErgebnis& ergebnis);
void CalcGDUWertProtokoll(TGDUWertErgebnis& ergebnis, const TGDAufbau& aufbau, double x, const TGDKeilListe& keile,
                          TFDProtokoll* protokoll);
