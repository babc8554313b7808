/*
 * Works through one roof area in a single forward pass in which later stages read what earlier
 * ones stored in the result struct, so the order of the blocks matters. The first half ends with
 * the suction, the second sets the tiles' own weight against it and picks a scheme from the
 * balance. Suction is negative and weight positive throughout, so a sum of zero or more means the
 * tiles hold by themselves. A stage that lacks data stores a message, reports it and ends the run,
 * which leaves the later fields at their defaults. Suction and clamping carry separate success
 * flags, because the first can be valid when the second is not.
 */
#include "flatroof/sdwindsogflaeche.h"

#include "flatroof/fdprotokollu.h"
#include "flatroof/fdwindsogu.h"
#include "foundation/cadfunctions.h"

#include <cmath>

namespace {

QString Z(double x, int n) { return FDFloatToStr(x, n); }
QString JaNein(bool b) { return b ? QStringLiteral("ja") : QStringLiteral("nein"); }

const QString QuelleQ = QStringLiteral("bisherige Klammerberechnung, Geschwindigkeitsdruck");
const QString QuelleQTabelle =
    QStringLiteral("bisherige Klammerberechnung, Geschwindigkeitsdruck; DIN EN 1991-1-4/NA Tabelle NA.B.3");
const QString QuelleHoehe = QStringLiteral("Antworten M103/M105-4: (0,2 + H_s/1000), DIN EN 1991-1-4/NA Anhang NA.A, "
                                           "A.2 (2); die bisherige Klammerberechnung rechnete mit 1 + 0,2 · H_s/1000");
// Has to stay above QuelleCpeFehlt, which is built from it: namespace-scope strings in one source
// file are initialised in order of definition.
const QString QuelleCpe = QStringLiteral("bisherige Klammerberechnung, Außendruckbeiwert");
const QString QuelleCpeFehlt = QuelleCpe + QStringLiteral("; Werte aus Ziegel.pl2 (PLATZHALTER W1, Datei fehlt)");
const QString QuelleWindsog = QStringLiteral("bisherige Klammerberechnung, Windsog");
const QString QuelleDecklaenge = QStringLiteral("bisherige Klammerberechnung, mittlere Decklänge");
const QString QuelleGewicht = QStringLiteral("bisherige Klammerberechnung, Ziegelgewicht");
const QString QuelleKlammer = QStringLiteral("bisherige Klammerberechnung, Verklammerung");

constexpr double GradInRad = 0.017453292519943295;

} // namespace

// Takes the magnitude because the caller's quotient is negative when suction prevails. For example
// −2.13 gives 2 and −4.3 gives 3, while 0.8 gives −1, as more clamps than tiles would be needed.
// The first test is written as a negation so that NaN also ends in −1.
qint32 KlammerschemaFuerZiegelJeKlammer(double ziegelJeKlammer)
{
    const double z = std::abs(ziegelJeKlammer);
    if (!(z >= 1))
        return -1;
    if (z < 2)
        return 1;
    if (z < 3)
        return 2;
    return 3;
}

void GetWindsog(TWSFlaecheErgebnis& e, const TWSObjekt& objekt, const TWSOptionen& optionen,
                const TWSZiegelmasse& ziegel, const TWSCpeTabelle& cpeTabelle, const TWSFlaeche& flaeche,
                TFDProtokoll* protokoll)
{
    // Clears whatever an earlier run left in the struct. The early returns below rely on this: Ok
    // and KlammerOk stay false and Schema stays −1 unless this run sets them.
    e = TWSFlaecheErgebnis();
    // Zone and pressure equalisation factor need no lookup that can fail here, so they are filled
    // even when the run ends early.
    e.Bereich = GetBereich(flaeche.Kantentyp);
    e.Druckausgleichsfaktor = GetDruckausgleichsfaktor(optionen.Durchstroemungshemmend);
    const double neigung = flaeche.Dachneigung;
    // Label that goes into the step titles and several error texts, so that entries of different
    // areas can be told apart in a shared protocol. An unnamed area shows the display name of its
    // edge kind.
    const QString l = (flaeche.Name.isEmpty() ? WSKantenTypName(flaeche.Kantentyp) : flaeche.Name) + " (Bereich " +
                      QString::number(e.Bereich) + ", " + Z(neigung, 1) + "°)";
    // Records a failure twice: the short message in the result, the longer text with its source in
    // the protocol. It does not end the calculation, so each caller has to return afterwards.
    auto fehler = [&](const QString& meldung, const QString& text, const QString& quelle) {
        e.Meldung = meldung;
        FDAddMeldung(protokoll, fmFehler, text, quelle);
    };

    // Velocity pressure.
    QString text;
    // On success this fills e.q; on failure the text it hands back serves as both the message and
    // the protocol entry.
    if (!GetGeschwindigkeitsdruck(optionen.Windzone, optionen.Lage, objekt.h, e.q, text)) {
        fehler(text, text, QuelleQ);
        return;
    }
    FDAddSchritt(protokoll, "Geschwindigkeitsdruck " + l,
                 "Windzone " + QString::number(optionen.Windzone) + ", " + WFDLageName[optionen.Lage] + ", Höhe h = " +
                     Z(objekt.h, 2) + " m (Stufe " + QString::number(GetHoehenstufe(objekt.h) + 1) +
                     " von 3: bis 10 / 18 / 25 m)",
                 QStringLiteral("Tabellenwert nach Windzone, geographischer Lage und Gebäudehöhe"), QuelleQTabelle,
                 "q = " + Z(e.q, 2) + " kN/m²");

    // Altitude factor.
    const qint32 hs = optionen.HoeheNN;
    // Rule and former formula differ above 800 m. At 900 m the rule gives 0.2 + 0.9 = 1.1 and the
    // former one 1 + 0.18 = 1.18; at 1100 m it is 1.3 against 1.22. The two cross at 1000 m, so
    // neither is the larger throughout.
    if (!GetHoehenfaktor(hs, e.Hoehenfaktor, text)) {
        fehler(text, text, QuelleHoehe);
        return;
    }
    // Yields just the increase of the former formula, hence the 1 added on the next line.
    // HoehenfaktorAlt is kept even if the option is off, because WindsogAlt is computed from it
    // for comparison.
    GetErhoehungsfaktor(hs, e.ErhoehungAlt, text);
    e.HoehenfaktorAlt = 1 + e.ErhoehungAlt;
    const QString h = QString::number(hs);
    FDAddSchritt(protokoll, "Höhenfaktor " + l, "Höhe über NN = " + h + " m",
                 QStringLiteral("bis 800 m: 1; über 800 bis 1100 m: 0,2 + H_s / 1000; darüber Einzelnachweis"),
                 QuelleHoehe,
                 hs > 800 ? "Faktor = 0,2 + " + h + " / 1000 = " + Z(e.Hoehenfaktor, 3) +
                                " (bisherige Formel 1 + 0,2 · " + h + " / 1000 = " + Z(e.HoehenfaktorAlt, 3) + ")"
                          : QStringLiteral("Faktor = 1,000 (bis 800 m ü. NN keine Erhöhung, in der bisherigen "
                                           "Berechnung ebenso)"));
    // The tolerance keeps rounding noise from raising a note where both formulas agree, as at 1000
    // m, where each gives 1.2.
    if (std::abs(e.Hoehenfaktor - e.HoehenfaktorAlt) > 1e-9) {
        // Saved before e.Hoehenfaktor may be overwritten, since the notes below quote the rule's
        // value next to the one in use.
        const double regel = e.Hoehenfaktor;
        if (optionen.HoehenfaktorAlt) {
            e.Hoehenfaktor = HoehenfaktorInGebrauch(regel, e.HoehenfaktorAlt, true);
            // Asking for the former factor does not settle that it is used. The returned value is
            // compared to see which one applies, and the note is worded to match.
            if (e.Hoehenfaktor == e.HoehenfaktorAlt)
                FDAddMeldung(protokoll, fmHinweis,
                             "Vergleich mit dem früheren Höhenfaktor: gerechnet wird mit " + Z(e.HoehenfaktorAlt, 3) +
                                 " (1 + 0,2 · H_s/1000) statt " + Z(regel, 3) +
                                 " nach M103/M105-4; das weicht von der Regel (0,2 + H_s/1000) ab.",
                             QuelleHoehe);
            else
                FDAddMeldung(protokoll, fmHinweis,
                             "Vergleich mit dem früheren Höhenfaktor: " + Z(e.HoehenfaktorAlt, 3) +
                                 " (1 + 0,2 · H_s/1000) läge unter " + Z(regel, 3) +
                                 " nach M103/M105-4 (0,2 + H_s/1000); gerechnet wird mit " + Z(e.Hoehenfaktor, 3) +
                                 ".",
                             QuelleHoehe);
        } else
            FDAddMeldung(protokoll, fmHinweis,
                         "Der Höhenfaktor " + Z(regel, 3) + " weicht vom früheren (" + Z(e.HoehenfaktorAlt, 3) +
                             ") ab, Regel M103/M105-4.",
                         QuelleHoehe);
    }

    // External pressure coefficient.
    e.CpeGefunden = GetAussendruckbeiwert(cpeTabelle, flaeche.MitPultfirst, flaeche.Lagerkehle, e.Bereich, neigung,
                                          e.cpe);
    // Without a coefficient there is no suction, so the run ends with Ok still false. The message
    // separates an empty table from a filled one that has no entry for this roof shape, zone and
    // pitch.
    if (!e.CpeGefunden) {
        const QString m = cpeTabelle.Zeilen.empty()
                              ? QStringLiteral("Außendruckbeiwert fehlt: keine Tabelle hinterlegt (PLATZHALTER W1, "
                                               "Ziegel.pl2 liegt nicht vor)")
                              : QStringLiteral("Außendruckbeiwert fehlt: die Tabelle hat für Dachform, Bereich und "
                                               "Dachneigung keinen Wert");
        fehler(m, l + ": " + m + ". Ohne ihn gibt es keinen Windsog und keine Klammerung.",
               cpeTabelle.Zeilen.empty() ? QuelleCpeFehlt : QuelleCpe + "; Werte aus " + cpeTabelle.Quelle);
        return;
    }
    // The lookup above received the unrounded pitch; the rounding here is for the log text. In the
    // default rounding mode nearbyint takes halves to the even number, so 22.5 is shown as 22.
    FDAddSchritt(protokoll, "Außendruckbeiwert " + l,
                 "Dachform " + QString(flaeche.MitPultfirst ? "mit Pultfirst" : "ohne Pultfirst") +
                     ", Bereichsnummer " + QString::number(e.Bereich) + ", Dachneigung gerundet " +
                     QString::number(qint64(std::nearbyint(neigung))) + "°, Lagerkehle: " + JaNein(flaeche.Lagerkehle),
                 QStringLiteral("kleinster Beiwert über alle Anströmrichtungen der benachbarten Dachneigungsvarianten"),
                 // The table that gave the value, never a note that the file is missing.
                 QuelleCpe + "; Werte aus " + cpeTabelle.Quelle,
                 "c_pe = " + Z(e.cpe, 2) +
                     (cpeTabelle.Eindeutig ? QString() : " (Tabelle nicht geprüft: " + cpeTabelle.Quelle + ")"));

    // Wind suction.
    e.Windsog = WindsogFormel(e.cpe, e.q, e.Hoehenfaktor, e.Druckausgleichsfaktor);
    e.WindsogAlt = WindsogFormel(e.cpe, e.q, e.HoehenfaktorAlt, e.Druckausgleichsfaktor);
    // Set before the clamping part on purpose of the flags' split: missing tile data below leaves
    // Ok true, so a caller that needs the scheme has to check KlammerOk as well.
    e.Ok = true;
    FDAddSchritt(protokoll, "Windsog " + l,
                 "Risikoaufschlag 1,35, c_pe = " + Z(e.cpe, 2) + ", q = " + Z(e.q, 2) + " kN/m², Höhenfaktor = " +
                     Z(e.Hoehenfaktor, 3) + ", Druckausgleichsfaktor = " + Z(e.Druckausgleichsfaktor, 3) +
                     " (durchströmungshemmende Schicht: " + JaNein(optionen.Durchstroemungshemmend) + ")",
                 QStringLiteral("Windsog = 1,35 · c_pe · q · Höhenfaktor · Druckausgleichsfaktor"), QuelleWindsog,
                 Z(e.Windsog, 4) + " kN/m² (mit dem früheren Höhenfaktor " + Z(e.WindsogAlt, 4) + " kN/m²)");

    // Cover length.
    e.Decklaenge = flaeche.Decklaenge > 0
                       ? flaeche.Decklaenge
                       : GetMittlereDecklaenge(flaeche.Sparrenlaenge, ziegel.DecklaengeMax, ziegel.DecklaengeMin);
    // Cover length and width are divisors further down. The negated comparisons turn away NaN
    // along with zero and negative values.
    if (!(e.Decklaenge > 0) || !(ziegel.Deckbreite > 0) || !(ziegel.Gewicht > 0)) {
        const QString m =
            QStringLiteral("Ziegeldaten fehlen (Deckbreite, Decklänge, Gewicht): keine Klammerung (PLATZHALTER W3)");
        fehler(m, l + ": " + m, QuelleDecklaenge);
        return;
    }
    FDAddSchritt(protokoll, "Mittlere Decklänge " + l,
                 "Sparrenlänge = " + Z(flaeche.Sparrenlaenge, 3) + " m, Decklänge max = " + Z(ziegel.DecklaengeMax, 3) +
                     " m, Decklänge min = " + Z(ziegel.DecklaengeMin, 3) +
                     " m, vorgegebene Decklänge der Fläche = " + Z(flaeche.Decklaenge, 3) + " m",
                 QStringLiteral("Reihen = Sparrenlänge / Decklänge max, aufgerundet; Decklänge = Sparrenlänge / "
                                "Reihen, mindestens Decklänge min"),
                 QuelleDecklaenge, Z(e.Decklaenge, 3) + " m");

    // Tile weight and remaining suction.
    e.ZiegelJeM2 = std::nearbyint(1000 / (e.Decklaenge * ziegel.Deckbreite)) / 1000;
    e.GewichtJeM2 = ziegel.Gewicht * e.ZiegelJeM2;
    e.GewichtCos = std::cos(neigung * GradInRad) * e.GewichtJeM2;
    // Weight component perpendicular to the roof, turned from kg/m² into kN/m². With 4.2 kg per
    // tile, 9.804 tiles/m² and 30° it is 41.18 · 0.866 · 9.81 / 1000 = 0.350.
    const double last = e.GewichtCos * 9.81 / 1000;
    e.Rest = last + e.Windsog;
    // The simplified check counts the weight 1.3 times, so it can pass where the plain balance
    // fails. With a load of 0.350 and suction of −0.40, Rest is −0.050 but Vereinfacht is +0.055,
    // which leads to scheme 3.
    e.Vereinfacht = last * 1.3 + e.Windsog;
    FDAddSchritt(protokoll, "Ziegelgewicht und verbleibender Windsog " + l,
                 "Decklänge = " + Z(e.Decklaenge, 3) + " m, Deckbreite = " + Z(ziegel.Deckbreite, 3) +
                     " m, Gewicht = " + Z(ziegel.Gewicht, 3) + " kg je Ziegel, Dachneigung = " + Z(neigung, 1) +
                     "°, Windsog = " + Z(e.Windsog, 4) + " kN/m²",
                 QStringLiteral("Ziegel/m² = 1 / (Decklänge · Deckbreite), auf 0,001 gerundet; Gewicht/m² = Gewicht "
                                "· Ziegel/m² · cos(Dachneigung); Rest = Windsog + Gewicht/m² · 9,81 / 1000; "
                                "vereinfacht: Windsog + 1,3 · Gewicht/m² · 9,81 / 1000"),
                 QuelleGewicht,
                 Z(e.ZiegelJeM2, 3) + " Ziegel/m², " + Z(e.GewichtJeM2, 3) + " kg/m² · cos = " + Z(e.GewichtCos, 3) +
                     " kg/m², Rest = " + Z(e.Rest, 4) + " kN/m², vereinfacht = " + Z(e.Vereinfacht, 4) + " kN/m²");

    // Clamping.
    e.KlammerOk = true;
    QString k;
    if (e.Rest >= 0) {
        e.Schema = 0;
        k = QStringLiteral("Rest ≥ 0: keine Verklammerung nötig");
    } else if (e.Vereinfacht >= 0) {
        e.Schema = 3;
        k = QStringLiteral("vereinfachter Nachweis ≥ 0: jeder dritte Ziegel");
    } else {
        // Takes back the success flag before reporting. Schema is not assigned until all checks
        // have passed, so it is still −1 when a caller returns after this.
        auto klammerFehler = [&](const QString& m) {
            e.KlammerOk = false;
            fehler(m, l + ": " + m, QuelleKlammer);
        };
        e.wkd = ziegel.wkd;
        // Exactly zero means that the tile data give no w_kd, and it is then derived from the
        // tile's dimensions.
        if (e.wkd == 0) {
            const double lh = ziegel.Ziegellaenge - ziegel.Kopflaenge;
            if (std::abs(lh - 0.5 * e.Decklaenge) < 1e-12) {
                klammerFehler(
                    QStringLiteral("Ziegellänge und Kopflänge fehlen: w_kd nicht berechenbar (PLATZHALTER W3)"));
                return;
            }
            // Scales the weight load by a ratio of lever arms. With load 0.350, tile length 0.42,
            // head length 0.03 and cover length 0.34, l_h is 0.39 and the result 0.350 · 0.18 /
            // 0.22 = 0.286 kN/m².
            e.wkd = last * (lh - 0.5 * ziegel.Ziegellaenge) / (lh - 0.5 * e.Decklaenge);
        }
        // Converts w_kd from a 45° reference pitch to the actual one: at 45° it is unchanged, at
        // 30° 0.286 becomes 0.286 · 0.866 / 0.707 = 0.350.
        e.Abhebewiderstand = std::cos(neigung * GradInRad) * e.wkd / std::cos(0.7853981633974483);
        const double s = e.Windsog + e.Abhebewiderstand;
        // Both values are divisors in the quotient that follows, so a missing holding force or an
        // exact balance of suction and resistance has to stop here.
        if (!(optionen.Haltekraft > 0) || s == 0) {
            klammerFehler(QStringLiteral("Haltekraft der Klammer fehlt: Klammerung nicht berechenbar"));
            return;
        }
        // Tiles per m² divided by clamps per m². Suction −0.81 and resistance 0.350 leave −0.46
        // kN/m²; a clamp holding 0.1 kN makes that −4.6 clamps, and 9.80 / −4.6 = −2.13 tiles per
        // clamp, hence scheme 2.
        e.ZiegelJeKlammer = (1 / (ziegel.Deckbreite * e.Decklaenge)) / (s / optionen.Haltekraft);
        const qint32 schema = KlammerschemaFuerZiegelJeKlammer(e.ZiegelJeKlammer);
        if (schema < 0) {
            klammerFehler(QStringLiteral(
                "Bei der gewählten Klammer werden mehr Klammern/m² benötigt als Ziegel/m² vorhanden sind! Bitte prüfen "
                "Sie, ob eine Klammer mit höherer Haltekraft vorhanden ist oder wählen einen Ziegel mit einer höheren "
                "Stückzahl/m²!"));
            return;
        }
        e.Schema = schema;
        k = "w_kd = " + Z(e.wkd, 4) + " kN/m², Abhebewiderstand = " + Z(e.Abhebewiderstand, 4) +
            " kN/m², Ziegel je Klammer = " + Z(std::abs(e.ZiegelJeKlammer), 3);
    }
    // Steep roofs override the balance: a run that gets here with scheme 0, 2 or 3 is still set to
    // every tile. The earlier reasoning stays in k, and this rule is appended to it.
    if (VergleicheNeigung(neigung, 65) >= 0) {
        e.Schema = 1;
        e.KlammerOk = true;
        k += QStringLiteral("; Dachneigung ab 65°: jeder Ziegel");
    }
    // Indexed directly by e.Schema, which lies between 0 and 3 at this point because the failing
    // paths have already returned. A new scheme number needs an entry here.
    static const QString Schemen[4] = {QStringLiteral(" -> ohne Verklammerung"),
                                       QStringLiteral(" -> Verklammerungsschema 1:1 (jeder Ziegel)"),
                                       QStringLiteral(" -> Verklammerungsschema 1:2 (jeder zweite Ziegel)"),
                                       QStringLiteral(" -> Verklammerungsschema 1:3 (jeder dritte Ziegel)")};
    k += Schemen[e.Schema];
    FDAddSchritt(protokoll, "Klammerung " + l,
                 "Rest = " + Z(e.Rest, 4) + " kN/m², vereinfacht = " + Z(e.Vereinfacht, 4) +
                     " kN/m², Haltekraft der Klammer = " + Z(optionen.Haltekraft, 3) + " kN, w_kd (Ziegel) = " +
                     Z(ziegel.wkd, 4) + ", Ziegellänge = " + Z(ziegel.Ziegellaenge, 3) + " m, Kopflänge = " +
                     Z(ziegel.Kopflaenge, 3) + " m",
                 QStringLiteral("Rest ≥ 0: keine; vereinfacht ≥ 0: 1:3; sonst w_kd = G · 9,81/1000 · (l_h − 0,5 · "
                                "l_Ziegel) / (l_h − 0,5 · Decklänge) (wenn nicht vorgegeben), Abhebewiderstand = w_kd "
                                "· cos(Dachneigung) / cos(45°), Ziegel je Klammer = Ziegel/m² / ((Windsog + "
                                "Abhebewiderstand) / Haltekraft): unter 1 Fehler, unter 2 -> 1:1, unter 3 -> 1:2, "
                                "sonst 1:3; ab 65° immer 1:1"),
                 QuelleKlammer, k);
}
