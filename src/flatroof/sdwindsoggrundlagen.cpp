/*
 * Supplies the lookups and formulas a wind-suction run is built from. CAD edge types are mapped to
 * edge kinds, and one table indexed by kind gives the name and the coefficient range. The site
 * functions return false with a German message in fehler, and leave a neutral value in the output,
 * when the input is outside what they cover. The row and rounding helpers deal with NaN and
 * overflow before they convert to an integer.
 */
#include "flatroof/sdwindsoggrundlagen.h"

#include "foundation/PascalFormat.h"
#include "foundation/cadfunctions.h"
#include "flatroof/windlastnau.h"

#include <array>
#include <cmath>

namespace {

struct TWSKantenTypInfo {
    const char* Name;
    qint32 Bereich;
};

// The position of a row is the numeric value of TWSKantenTyp, so a new kind needs its row at the
// same place and a higher WSKantenTypAnzahl. Too few rows would still compile and leave a null
// name and range 0 at the end.
constexpr std::array<TWSKantenTypInfo, WSKantenTypAnzahl> Kantenarten{{
    {"Innenbereich", 2},
    {"Walm", 1},
    {"Ortgang links", 1},
    {"Innenort links", 1},
    {"Steigort links", 1},
    {"Ortgang rechts", 1},
    {"Steigort rechts", 1},
    {"Innenort rechts", 1},
    {"Wandanschluss First", 1},
    {"Wandanschluss links", 1},
    {"Wandanschluss rechts", 1},
    {"Wandanschluss schräg links", 1},
    {"Wandanschluss schräg rechts", 1},
    {"Ortgang", 1},
    {"Grat", 1},
    {"Bruch", 3},
    {"Bruch schräg links", 3},
    {"Bruch schräg rechts", 3},
    {"Lagerkehle", 3},
    {"Mansardknick", 3},
    {"Traufe", 3},
    {"Steigtraufe links", 3},
    {"Steigtraufe rechts", 3},
    {"First", 4},
    {"Pult", 4},
    {"Steigpult links", 4},
    {"Steigpult rechts", 4},
    {"Kehle", 1},
    {"sonstige Kante", 2},
}};

const TWSKantenTypInfo& info(TWSKantenTyp typ)
{
    // A value of 29 or more takes the row of wkSonstige, "sonstige Kante" with range 2, instead of
    // reading outside the array.
    return Kantenarten[size_t(typ) < Kantenarten.size() ? size_t(typ) : size_t(wkSonstige)];
}

const QString HoeheNNZuHoch = QStringLiteral(
    "Windsoglastberechnung: Bei topographischen Lagen über 1100m über NN muß die Windsogermittlung durch einen "
    "Statiker erfolgen!");

} // namespace

QString WSKantenTypName(TWSKantenTyp typ) { return QString::fromUtf8(info(typ).Name); }

qint32 GetBereich(TWSKantenTyp typ) { return info(typ).Bereich; }

TWSKantenTyp WSKantentyp(TKantentyp typ)
{
    switch (typ) {
    case ktUnbekannt: return wkUnbekannt;
    case ktTraufe: return wkTraufe;
    case ktPult: return wkPult;
    case ktOrtgang: return wkOrtgang;
    case ktOrtLinks: return wkOrtLinks;
    case ktOrtRechts: return wkOrtRechts;
    case ktFirst: return wkFirst;
    case ktGrat: return wkGrat;
    case ktKehle: return wkKehle;
    case ktMansardKnick: return wkMansardknick;
    case ktBruch: return wkBruch;
    case ktLagerkehle: return wkLagerkehle;
    case ktWandanschlussLinks: return wkWandanschlussLinks;
    case ktWandanschlussRechts: return wkWandanschlussRechts;
    case ktWandanschlussFirst: return wkWandanschlussFirst;
    case ktWandanschlussschraegLinks: return wkWandanschlussSchraegLinks;
    case ktWandAnschlussSchraegRechts: return wkWandanschlussSchraegRechts;
    case ktBruchSchraegLinks: return wkBruchSchraegLinks;
    case ktBruchSchraegRechts: return wkBruchSchraegRechts;
    case ktSteigTraufeLinks: return wkSteigtraufeLinks;
    case ktSteigTraufeRechts: return wkSteigtraufeRechts;
    case ktSteigOrtLinks: return wkSteigOrtLinks;
    case ktSteigOrtRechts: return wkSteigOrtRechts;
    case ktSteigPultLinks: return wkSteigpultLinks;
    case ktSteigPultRechts: return wkSteigpultRechts;
    case ktInnenOrtLinks: return wkInnenOrtLinks;
    case ktInnenortRechts: return wkInnenOrtRechts;
    case ktWalm: return wkWalm;
    default: return wkSonstige;
    }
}

bool WSKantenTypBerechnet(TWSKantenTyp typ)
{
    switch (typ) {
    case wkBruchSchraegLinks:
    case wkBruchSchraegRechts:
    case wkLagerkehle:
    case wkMansardknick:
    case wkSonstige: return false;
    // wkUnbekannt and the straight wkBruch end here and count as handled. The size test makes a
    // number outside the table give false.
    default: return size_t(typ) < Kantenarten.size();
    }
}

QString GetLageName(qint32 lage)
{
    switch (lage) {
    case 0: return QStringLiteral("Binnenland");
    case 1: return QStringLiteral("Küste und Inseln der Ostsee");
    default: return QStringLiteral("?");
    }
}

qint32 GetHoehenstufe(double h)
{
    if (std::isnan(h))
        return -1;
    if (h <= 10)
        return 0;
    if (h <= 18)
        return 1;
    if (h <= 25)
        return 2;
    return -1;
}

bool GetGeschwindigkeitsdruck(qint32 windzone, qint32 lage, double h, double& q, QString& fehler)
{
    q = 0;
    fehler.clear();
    if (windzone < 1 || windzone > 4) {
        fehler = Format(QStringLiteral("Windsoglastenberechnung: Ungültige Windlastzone %d"), {windzone});
        return false;
    }
    if (lage < 0 || lage > 1) {
        fehler = Format(QStringLiteral("Windsoglastenberechnung: Ungültige Geographische Lage %d"), {lage});
        return false;
    }
    const qint32 stufe = GetHoehenstufe(h);
    // NaN also gives −1 and so ends with the same message as a height above 25 m.
    if (stufe < 0) {
        fehler = QStringLiteral("Windsoglastberechnung: Bei Gebäudehöhen von mehr als 25 Metern muß die Berechnung "
                                "durch einen Statiker erfolgen!");
        return false;
    }
    // Indexed by the result of GetHoehenstufe, so both must change together. A height of 12 m is
    // step 1 and is looked up at 18 m.
    static constexpr double Stufenhoehe[] = {10, 18, 25};
    // The lookup writes to a local, so q keeps its 0 when it fails.
    double wert = 0;
    if (!GetGeschwindigkeitsdruckNA(windzone, lage, Stufenhoehe[stufe], wert)) {
        fehler = QStringLiteral("Windsoglastberechnung: Kann keinen gültigen Geschwindigkeitsdruck ermitteln");
        return false;
    }
    q = wert;
    return true;
}

bool GetHoehenfaktor(qint32 hoeheNN, double& faktor, QString& fehler)
{
    faktor = 1;
    fehler.clear();
    if (hoeheNN <= 800)
        return true;
    if (hoeheNN <= 1100) {
        // Joins the flat part without a jump: 800 m would give 0.8 + 0.2 = 1, 900 m gives 1.1 and
        // 1100 m gives 1.3.
        faktor = hoeheNN / 1000.0 + 0.2;
        return true;
    }
    fehler = HoeheNNZuHoch;
    return false;
}

bool GetErhoehungsfaktor(qint32 hoeheNN, double& erhoehung, QString& fehler)
{
    erhoehung = 0;
    fehler.clear();
    if (hoeheNN <= 800)
        return true;
    if (hoeheNN <= 1100) {
        // An increment, not a factor: 900 m gives 0.18. Unlike GetHoehenfaktor it starts with a
        // jump, from 0 at 800 m to about 0.16 just above.
        erhoehung = 0.2 * hoeheNN / 1000.0;
        return true;
    }
    fehler = HoeheNNZuHoch;
    return false;
}

double HoehenfaktorInGebrauch(double regel, double alt, bool mitAlt)
{
    // alt has to be a whole factor like regel, not the bare increment: at 900 m, 1.18 exceeds 1.1
    // and is used.
    return mitAlt && alt > regel ? alt : regel;
}

double GetDruckausgleichsfaktor(bool durchstroemungshemmend) { return durchstroemungshemmend ? 0.5 : 0.625; }

double WindsogFormel(double cpe, double q, double hoehenfaktor, double druckausgleichsfaktor)
{
    // The sign comes from cpe alone: −1.2 with q 0.65, altitude factor 1 and equalisation 0.5
    // gives −0.5265.
    return 1.35 * cpe * q * hoehenfaktor * druckausgleichsfaktor;
}

qint32 ReihenAufgerundet(double laenge, double decklaenge)
{
    // The negated comparisons also catch NaN, which a plain "<= 0" would let through.
    if (!(laenge > 0) || !(decklaenge > 0))
        return 0;
    const double q = laenge / decklaenge;
    // Converting a double beyond the range of qint32 is undefined, so such a quotient counts as no
    // result.
    if (!std::isfinite(q) || q > 2147483647.0)
        return 0;
    // An exact quotient must not gain a row from its last bit.
    return qint32(std::ceil(q - 1e-9));
}

double GetMittlereDecklaenge(double sparrenlaenge, double decklaengeMax, double decklaengeMin)
{
    // Rounded up, never to the even neighbour: one row too many would put
    // more tiles and weight on each square metre than the roof carries.
    const qint32 n = ReihenAufgerundet(sparrenlaenge, decklaengeMax);
    if (n <= 0)
        return 0;
    // 6.00 m with at most 0.34 m gives 17.6, so 18 rows of 0.333 m. A minimum of 0.335 m would win
    // over that, and the 18 rows would then add up to slightly more than the rafter.
    const double l = sparrenlaenge / n;
    return decklaengeMin > l ? decklaengeMin : l;
}

qint32 RundeAuf(double x)
{
    if (std::isnan(x))
        return 0;
    // Saturates at both ends, which keeps the conversions below within range.
    if (x >= 2147483647.0)
        return 2147483647;
    if (x <= -2147483647.0)
        return -2147483647;
    // Whole numbers must leave here: 3 + 0.5 would be rounded to the even 4.
    if (x == std::trunc(x))
        return qint32(x);
    // Adding a half turns rounding to nearest into rounding up: 2.1 becomes 2.6 and gives 3, −2.3
    // becomes −1.8 and gives −2. There is no tolerance as in ReihenAufgerundet, so 10.0000001
    // gives 11.
    return qint32(std::nearbyint(x + 0.5));
}

double Runde4(double x) { return std::isnan(x) ? 0 : Round4(x); }

bool IstGleich(double a, double b) { return a - 0.0001 < b && b < a + 0.0001; }
