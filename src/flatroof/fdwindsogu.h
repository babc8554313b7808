#pragma once
// Wind suction of one rectangular flat roof after DIN EN 1991-1-4/NA: the
// roof read from the model, the zones F, G, H and I of the four wind
// directions laid over each other, the fasteners per m² and per zone from
// the design resistance R_d, the gravel alternative, and one run of the
// dialog with its status, messages and protocol text. Nothing here raises
// or writes to the project; failures are texts and protocol messages.

#include "flatroof/fdprotokollu.h"
#include "flatroof/windlastnau.h"

#include <QString>
#include <array>

class TFlaeche;
class TFlachDach;

// --- the roof from the model ------------------------------------------------------

// The four edges of the plan 0 ≤ x ≤ b, 0 ≤ y ≤ d, the first wall on y = 0.
inline constexpr int WFDKanten = 4;
extern const QString WFDKantenName[WFDKanten];

struct TWFDModell {
    bool Gefunden = false;
    QString Fehler;
    TFlachDach* FlachDach = nullptr; // not owned
    qint32 WandAnzahl = 0;
    qint32 AttikaAnzahl = 0;
    qint32 TraufeAnzahl = 0;
    qint32 OrtgangAnzahl = 0;
    qint32 AufgehendAnzahl = 0;
    bool Rechteckig = false;
    QString RechteckFehler;
    double HoeheTragdecke = 0;
    double AttikahoeheMax = 0;
    double LaengeB = 0;
    double LaengeD = 0;
    double FlaecheInnen = 0;
    QString WandText;
    std::array<bool, WFDKanten> KanteAufgehend{};
    std::array<double, WFDKanten> KanteWandhoehe{};
    std::array<double, WFDKanten> KanteAttikahoehe{};
    std::array<qint32, WFDKanten> KanteWandNr{};
};

// The model of the flat roof that owns the face (which may be absent) in
// the current project.
TWFDModell BuildWFDModell(TFlaeche* flaeche);
// The block "Übernommen aus dem Modell:", lines joined with CR LF.
QString WFDModellText(const TWFDModell& modell);
// Empty for a rectangular plan, else why the calculation does not run.
QString WFDRechteckHinweis(const TWFDModell& modell);
// The inner area is smaller than b × d (parapet widths), so it is shown
// and zone H is shrunk to it.
bool WFDMitDachflaecheInnen(const TWFDModell& modell);

// --- zones, loads and fasteners ---------------------------------------------------

enum TWFDBereichsart : quint8 { wbF, wbG, wbGWand, wbH, wbI };
inline constexpr int WFDBereichsarten = 5;
inline constexpr int WFDSpalten = 4; // scharfkantig, h_p/h 0,025, 0,05, 0,10
inline constexpr int WFDMaxBereiche = 11;

extern const QString WFDBereichsartName[WFDBereichsarten];
extern const QString WFDSpaltenName[WFDSpalten];
extern const QString WFDLageName[NALagen];
extern const QString WFDHoehenstufeName[NAHoehenstufen];

// The constants of the fastener and gravel rules.
inline constexpr double WFDRdMindest = 0.40;
inline constexpr double WFDRdMindestGrenze = 0.399999999;
inline constexpr double WFDBefestigerMindest = 2.0;
inline constexpr double WFDBefestigerSchritt = 0.1;
inline constexpr double WFDKiesJeCm = 0.18; // kN/m² per cm, γ_G = 0,9 included
inline constexpr qint32 WFDKiesMindestCm = 5;
inline constexpr double WFDGammaQ = 1.5;

struct TWFDEingabe {
    qint32 Windzone = 0;
    quint8 Lage = 0;
    double HoeheNN = 0;
    double Hoehe = 0;
    double Attikahoehe = 0;
    double LaengeB = 0;
    double LaengeD = 0;
    double Dachneigung = 0;
    double Rd = 0;
    double GammaQ = WFDGammaQ;
    double QpVorgabe = 0;
    std::array<bool, WFDKanten> Aufgehend{};
    std::array<double, WFDKanten> Wandhoehe{};
    bool JeKante = false;
    std::array<double, WFDKanten> KantenAttikahoehe{};
};

struct TWFDRichtung {
    double Breite = 0;
    double Tiefe = 0;
    double E = 0;
    double FLaenge = 0;
    double FTiefe = 0;
    double HBis = 0;
    bool MitI = false;
};

struct TWFDBereichswerte {
    double Cpe = 0;
    double We = 0;
    double Wd = 0;
    double NRoh = 0;
    double N = 0;
    bool NMindest = false;
    double KiesRoh = 0;
    qint32 KiesCm = 0;
    double Flaeche = 0;
    qint32 Stueck = 0;
};

struct TWFDBereich {
    quint8 Art = wbF;
    quint8 Spalte = 0;
    bool MehrereSpalten = false;
    TWFDBereichswerte Werte;
};

struct TWFDErgebnis {
    bool Berechnet = false;
    bool RdVorhanden = false;
    bool RdZulaessig = false;
    bool MitStueckzahl = false;
    bool Einzelnachweis = false;
    bool MitAufgehenderWand = false;
    double Ze = 0;
    qint32 Hoehenstufe = -1;
    double QpTabelle = 0;
    double Faktor = 1.0;
    double Qp = 0;
    double HpH = 0;
    double E = 0;
    double F = 0;
    TWFDRichtung RichtungB;
    TWFDRichtung RichtungD;
    std::array<qint32, WFDKanten> KantenSpalte{};
    std::array<TWFDBereichswerte, WFDBereichsarten> Summen{};
    qint32 BereichAnzahl = 0;
    std::array<TWFDBereich, WFDMaxBereiche> Bereiche{};
    double FlaecheGesamt = 0;
    qint32 StueckGesamt = 0;
};

// Area in m² per zone kind and edge column.
using TWFDFlaechenTabelle = std::array<std::array<double, WFDSpalten>, WFDBereichsarten>;

TWFDEingabe WFDEingabeInit();
// The whole calculation; the protocol may be absent.
void BerechneWindsogFlachdach(const TWFDEingabe& eingabe, TFDProtokoll* protokoll, TWFDErgebnis& ergebnis);

int RandartSpalte(double hpH);
double GetCpe(int art, int spalte);
double GetCpeNachHpH(int art, double hpH);
QString BereichName(const TWFDBereich& bereich);
TWFDRichtung WFDRichtung(double breite, double tiefe, double ze);
// "e = 18,00 m: F 4,50 × 1,80 m an beiden Ecken, …" with the letter given.
QString RichtungText(const TWFDRichtung& richtung, const QString& buchstabe);

// The four wind directions laid over each other on the grid of cut lines;
// `spalten` are the edge columns, walls taken from the input.
TWFDFlaechenTabelle BereichsFlaechen(const TWFDEingabe& eingabe, double ze,
                                     const std::array<qint32, WFDKanten>& spalten);

void BereichLasten(TWFDBereichswerte& werte, double cpe, double qp, double gammaQ, double rd, bool rdVorhanden,
                   bool mitStueckzahl);
double BefestigerJeM2(double wd, double rd, double& roh, bool& mindest);
qint32 KiesDicke(double wd, double& roh);
void BereichsSummen(TWFDErgebnis& ergebnis, double hpH, double gammaQ, double rd);
void VerkleinereBereichH(TWFDErgebnis& ergebnis, double x);

// --- one run of the dialog --------------------------------------------------------

struct TWFDRechnung {
    bool Gerechnet = false;
    TWFDEingabe Eingaben = WFDEingabeInit();
    TWFDErgebnis Ergebnis;
    double ReduktionH = 0;
    QString Status;
    qint32 Zustand = 2; // 0 counted, 1 warnings or no valid counts, 2 not computed
    QString Meldungen;
    QString Protokoll;
};

TWFDRechnung RechneFlachdach(const TWFDModell& modell, int windzone, int lage, double hoeheNN, double rd);
