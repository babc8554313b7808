#pragma once
// Roof lights: the number texts of every roof-light text, the geometry of the
// flat dome, and the opening ("Aussparung") the insulation leaves around a
// roof light, from its input record.

#include <QString>

// The mounting input of the opening calculation; -1 = not given.
struct TLKEinbauEingabe {
    quint8 Massbezug = 0;
    double ListenB = 0;
    double ListenL = 0;
    quint8 Einbauart = 0;
    double Wanddicke = -1;
    double WanddickeVorgabe = -1;
    double Flansch = -1;
    double FlanschVorgabe = 0.15;
    QString FlanschHerkunft;
    double Bohlenbreite = -1;
    double Zuschlag = 0;
    quint8 Kranzausfuehrung = 0;
    double KranzB = 0;
    double KranzL = 0;
    bool NachAussenmass = false;
    bool MitHerstellerangabe = false;
    bool ZuschlagFehlt = false;
    QString ZuschlagQuelle;
    double Bohlenhoehe = -1;
};

// The opening found.
struct TLKAussparungEinbau {
    bool Berechnet = false;
    QString Fehler;
    quint8 Einbauart = 0;
    double BreiteA = 0;
    double LaengeA = 0;
    double OeffnungB = -1;
    double OeffnungL = -1;
    double AussenB = -1;
    double AussenL = -1;
    double Wanddicke = -1;
    bool WanddickeVorgabe = false;
    double Flansch = 0;
    bool FlanschVorgabe = false;
    bool Markiert = false;
    bool MassFehlt = false;
};

void LKEinbauEingabeVorgabe(TLKEinbauEingabe& eingabe);
// The maker rule, the rule by the outer size or the rule after the curb
// geometry, as the input chooses. Never raises; a failure leaves Berechnet
// false with the reason in Fehler.
void LKAussparungBerechnen(TLKAussparungEinbau& ergebnis, const TLKEinbauEingabe& eingabe);

// One decimal at most, a comma, negative as 0: 12.04 "12", 0.25 "0,2".
QString LKZahlText(double x);
QString LKMmText(double meter);
QString LKCmText(double meter);
// The only dome form, untranslated.
QString LKStandardKuppelform();

// The rise of the flat dome over a half span: a quarter of the span.
double LKKuppelhoehe(double halbeSpannweite);
// The radius of the arc through both rims and the apex; 0 without one.
double LKKuppelradius(double a, double h);
// The point of the arc for t from -1 (rim) over 0 (apex) to 1; answers the
// height before it is limited to 0.
double LKKuppelpunkt(double a, double h, double t, double& x, double& y);
// Point k of n from the rim (k = 0) to the apex (k = n).
void LKKuppelStuetzpunkt(double a, double h, int k, int n, double& x, double& y);
