/*
 * The drainage check of a flat roof is calculated here and each step is recorded, with inputs,
 * formula, standard and result, in a protocol. EFNachweis leads through the steps in a fixed
 * order: normal and emergency flow, number of drains, flow per catchment, emergency drainage,
 * flooding height and water depth at the high point. Later steps read what earlier ones have put
 * into the result, so the order matters. Missing input ends the run early with an error message,
 * while a failed check gives a warning and lets the calculation go on. Flows are in l/s, areas in
 * m², heights and overflow widths in mm, distances in m.
 */
#include "flatroof/entwaesserungflachdachu.h"

#include <algorithm>
#include <cmath>

namespace {

QString F(double x, int d)
{
    return FDFloatToStr(x, d);
}

QString I(qint64 n)
{
    return QString::number(n);
}

QString Din(const QString& stelle)
{
    return FDNormDin1986100 + QStringLiteral(", ") + stelle;
}

// The norm texts are built on first use rather than at program start, so they do not depend on
// when constants defined elsewhere are initialised. The returned reference stays valid, as the
// string is static.
const QString& NormAbfluss()
{
    static const QString s = Din(QStringLiteral("14.2.1, Gleichung (5); Tabelle 9 (r(5,5)), Tabelle 10 (C_s)"));
    return s;
}

const QString& NormNotabfluss()
{
    static const QString s = Din(QStringLiteral("14.2.6, Gleichung (7)"));
    return s;
}

const QString& NormAnzahl()
{
    static const QString s = Din(QStringLiteral("14.2.5, Gleichung (6); ")) + FDNormFlachdachrichtlinie +
                             QStringLiteral(", 2.3 (2)");
    return s;
}

const QString& NormUeberlauf()
{
    static const QString s = Din(QStringLiteral("14.6.2, Gleichung (22)"));
    return s;
}

const QString& NormGleichung8()
{
    static const QString s = Din(QStringLiteral("14.2.6, Gleichung (8), Bild 37"));
    return s;
}

// Maker data of overflows: no equation applies to them.
const QString& NormHersteller()
{
    static const QString s = QStringLiteral("Herstellerangabe (Leistung l/s bei Stauhöhe mm); Gleichung (22) ") +
                             FDNormDin1986100 + QStringLiteral(", 14.6.2 gilt nur für rechteckige Notüberläufe");
    return s;
}

const QString& NormGleichmaessig()
{
    static const QString s = NormUeberlauf() +
                             QStringLiteral(" (gleichmäßige Aufteilung auf gleich breite Überläufe)");
    return s;
}

// The verdict is passed in rather than derived from the two numbers, because callers compare with
// a small tolerance or by drain count. Both values are rounded to two decimals, so they can look
// equal in the text although the check failed.
QString Vergleich(double vorhanden, double gefordert, bool erfuellt)
{
    return F(vorhanden, 2) + QStringLiteral(" l/s ") + (erfuellt ? QStringLiteral("≥") : QStringLiteral("<")) +
           QLatin1Char(' ') + F(gefordert, 2) + QStringLiteral(" l/s: ") +
           (erfuellt ? QStringLiteral("erfüllt") : QStringLiteral("NICHT erfüllt"));
}

} // namespace

void EFInitEingabe(TEFEingabe& eingabe)
{
    // Everything goes back to its default first, so this must run before any input is filled in. A
    // coefficient of 1.0 lets all the rain run off.
    eingabe = TEFEingabe{};
    eingabe.BeiwertC = 1.0;
}

double EFMeterInMM(double x)
{
    // 0.035 m becomes 35 mm. Zero and negative lengths become 0, which the later checks treat as a
    // missing entry.
    return x <= 0 ? 0.0 : x * 1000.0;
}

// Takes metres and stores millimetres, the unit the overflow equation and the flooding check work
// in. Other inputs are left alone; calling EFInitEingabe afterwards would wipe these values again.
void EFSetzeHoehen(TEFEingabe& eingabe, double hDA, double hNA, double hZul, double lW)
{
    eingabe.StauhoeheDA = EFMeterInMM(hDA);
    eingabe.StauhoeheNA = EFMeterInMM(hNA);
    eingabe.UeberflutungshoeheZul = EFMeterInMM(hZul);
    eingabe.BreiteUeberlauf = EFMeterInMM(lW);
}

double EFRegenwasserabfluss(double r55, double c, double a, TFDProtokoll* protokoll)
{
    // The rain intensity is per hectare, and dividing by 10 000 turns m² into hectares: 300
    // l/(s·ha) with C = 1.0 on 500 m² gives 15 l/s.
    const double q = r55 * c * a / 10000.0;
    FDAddSchritt(protokoll, QStringLiteral("Regenwasserabfluss"),
                 QStringLiteral("r(5,5) = ") + F(r55, 1) + QStringLiteral(" l/(s·ha), C = ") + F(c, 2) +
                     QStringLiteral(", A = ") + F(a, 2) + QStringLiteral(" m²"),
                 QStringLiteral("Q = r(5,5) · C · A / 10 000"), NormAbfluss(),
                 QStringLiteral("Q = ") + F(q, 2) + QStringLiteral(" l/s"));
    return q;
}

double EFNotabfluss(double r55, double r5100, double c, double a, bool besondererSchutzbedarf,
                    TFDProtokoll* protokoll)
{
    // Here the emergency drainage takes the whole hundred-year rain, so r55 and c do not enter:
    // 600 l/(s·ha) on 500 m² give 30 l/s, where the regular formula with r55 = 300 and C = 1.0
    // gives 15. EFNachweis withholds the release whenever this case is set.
    if (besondererSchutzbedarf) {
        const double qNot = r5100 * a / 10000.0;
        FDAddSchritt(protokoll,
                     QStringLiteral("Abfluss der Notentwässerung bei besonderem Schutzbedarf (ANNAHME, ohne "
                                    "Nachweis-Status)"),
                     QStringLiteral("r(5,100) = ") + F(r5100, 1) + QStringLiteral(" l/(s·ha), A = ") + F(a, 2) +
                         QStringLiteral(" m²"),
                     QStringLiteral("Q_Not = r(5,100) · A / 10 000 (Annahme: Jahrhundertregen allein über die "
                                    "Notentwässerung)"),
                     Din(QStringLiteral("14.2.6; DIN-Auslegung zu DIN 1986-100; noch keine Vorgabe")),
                     QStringLiteral("Q_Not = ") + F(qNot, 2) + QStringLiteral(" l/s (Annahme, kein Nachweis)"));
        FDAddMeldung(protokoll, fmWarnung,
                     QStringLiteral("Besonderer Schutzbedarf: Q_Not = r(5,100) · A / 10 000 ist eine gekennzeichnete "
                                    "Annahme ohne Nachweis-Status (noch keine Vorgabe, wird an DIN 1986-100 "
                                    "geprüft)."),
                     NormNotabfluss());
        return qNot;
    }
    // What the main drainage carries off is subtracted; the coefficient reduces that part alone,
    // not the hundred-year rain. With 600 and 300 l/(s·ha), C = 1.0 and 500 m² the result is 15
    // l/s.
    double qNot = (r5100 - r55 * c) * a / 10000.0;
    // With r5100 = 280, r55 = 300, C = 1.0 and 500 m² the formula gives -1 l/s. It is set to 0 so
    // that the later numbers and heights are not calculated from a negative flow, and the warning
    // points to the rain data.
    if (qNot < 0) {
        qNot = 0;
        FDAddMeldung(protokoll, fmWarnung,
                     QStringLiteral("r(5,100) ist kleiner als r(5,5) · C: Q_Not rechnerisch negativ, mit 0 "
                                    "angesetzt. Regenspenden prüfen."),
                     NormNotabfluss());
    }
    FDAddSchritt(protokoll, QStringLiteral("Abfluss der Notentwässerung"),
                 QStringLiteral("r(5,100) = ") + F(r5100, 1) + QStringLiteral(" l/(s·ha), r(5,5) = ") + F(r55, 1) +
                     QStringLiteral(" l/(s·ha), C = ") + F(c, 2) + QStringLiteral(", A = ") + F(a, 2) +
                     QStringLiteral(" m²"),
                 QStringLiteral("Q_Not = (r(5,100) − r(5,5) · C) · A / 10 000"), NormNotabfluss(),
                 QStringLiteral("Q_Not = ") + F(qNot, 2) + QStringLiteral(" l/s"));
    return qNot;
}

double EFAblaufleistung(double qDA, bool kiesfang, TFDProtokoll* protokoll, const QString& element,
                        bool leistungMitKiesfang)
{
    QString titel, eingaben, formel, norm;
    // The entered capacity applies unchanged unless the middle case below halves it. The three
    // cases differ otherwise in the texts they give the protocol.
    double wirksam = qDA;
    if (kiesfang && leistungMitKiesfang) {
        titel = QStringLiteral("Ablaufleistung ") + element + QStringLiteral(" mit Kies-/Laubfang");
        eingaben = QStringLiteral("Q_DA = ") + F(qDA, 2) +
                   QStringLiteral(" l/s mit Kiesfang (Eingabe: Herstellerangabe), Kiesfang vorhanden");
        formel = QStringLiteral("Q_DA,wirksam = Q_DA: Kiesfang in Leistung enthalten (Haken gesetzt) - keine "
                                "Abminderung");
        norm = QStringLiteral("Herstellerangabe für den Ablauf mit Kiesfang (Abflussvermögen nach Herstellerangabe, "
                              "DIN EN 1253-2)");
    } else if (kiesfang) {
        // A gravel guard without a maker value that includes it halves the capacity, 6.0 l/s to
        // 3.0 l/s, which can double the number of drains required. The flag leistungMitKiesfang
        // has no effect when there is no guard.
        wirksam = 0.5 * qDA;
        titel = QStringLiteral("Ablaufleistung ") + element + QStringLiteral(" mit Kies-/Laubfang");
        eingaben = QStringLiteral("Q_DA = ") + F(qDA, 2) + QStringLiteral(" l/s ohne Kiesfang (Eingabe), Kiesfang "
                                                                          "vorhanden");
        formel = QStringLiteral("Q_DA,wirksam = 0,5 · Q_DA - Kiesfang ohne Herstellerangabe: Das Programm setzt "
                                "vorsichtshalber die halbe Leistung an (Annahme des Programms). Herstellerangaben "
                                "nach DIN EN 1253 werden in der Regel mit Kiesfang ermittelt und haben Vorrang. Dann "
                                "den Haken „Leistung gilt mit Kiesfang“ setzen.");
        norm = QStringLiteral("Annahme des Programms (vorsichtig), angelehnt an die 50-%-Minderung für "
                              "Laubfangkörbe in Rinnenstutzen, Merkblatt Entwässerung, Anm. zu Tab. II.3/II.4");
    } else {
        titel = QStringLiteral("Ablaufleistung ") + element;
        eingaben = QStringLiteral("Q_DA = ") + F(qDA, 2) +
                   QStringLiteral(" l/s (Eingabe: Herstellerwert bzw. Projektwert bei der Stauhöhe), kein Kiesfang");
        formel = QStringLiteral("Q_DA,wirksam = Q_DA");
        norm = Din(QStringLiteral("14.2.5 und 5.7.3.1 (Abflussvermögen nach Herstellerangabe, DIN EN 1253-2)"));
    }
    FDAddSchritt(protokoll, titel, eingaben, formel, norm, QStringLiteral("Q_DA,wirksam = ") + F(wirksam, 2) +
                                                               QStringLiteral(" l/s"));
    return wirksam;
}

qint32 EFAnzahlAblaeufe(double q, double qJeStueck, TFDProtokoll* protokoll, const QString& elemente)
{
    // Written as a negation so that NaN is caught along with zero and negative values, before the
    // division below.
    if (!(qJeStueck > 0)) {
        FDAddMeldung(protokoll, fmFehler,
                     QStringLiteral("Anzahl ") + elemente +
                         QStringLiteral(" nicht berechenbar: Die Ablaufleistung fehlt (Platzhalter). Herstellerwert "
                                        "bei der geplanten Stauhöhe eintragen; Tabelle 11 der DIN 1986-100 ist nicht "
                                        "hinterlegt."),
                     NormAnzahl());
        // 0 stands for "not calculable"; a calculated number is at least 1, so callers can tell
        // the two apart.
        return 0;
    }
    const double quotient = q / qJeStueck;
    // 15 l/s at 6 l/s per drain give 2.5, hence 3 drains. Even a flow of 0 requires one.
    const qint32 n = std::max<qint32>(1, FDAufrundenAufGanzzahl(quotient));
    FDAddSchritt(protokoll, QStringLiteral("Erforderliche Anzahl ") + elemente,
                 QStringLiteral("Q = ") + F(q, 2) + QStringLiteral(" l/s, Abflussvermögen je Stück = ") +
                     F(qJeStueck, 2) + QStringLiteral(" l/s"),
                 QStringLiteral("n = Q / Q_DA, auf volle Stückzahl aufgerundet, mindestens 1"), NormAnzahl(),
                 QStringLiteral("n = ") + F(quotient, 2) + QStringLiteral(" → ") + I(n));
    return n;
}

double EFUeberlaufhoehe(double qW, double lW, TFDProtokoll* protokoll)
{
    double h = 0;
    // For 6.4 l/s over a width of 300 mm, 6.4 · 24 000 / 300 = 512, and 512^(2/3) = 64 mm. Without
    // a width or a flow the height stays 0, which also avoids dividing by zero; the step is
    // recorded all the same.
    if (lW > 0 && qW > 0)
        h = std::pow(qW * 24000.0 / lW, 2.0 / 3.0);
    FDAddSchritt(protokoll, QStringLiteral("Überlaufhöhe rechteckiger Notüberlauf"),
                 QStringLiteral("Q_W = ") + F(qW, 2) + QStringLiteral(" l/s je Überlauf, L_W = ") + F(lW, 0) +
                     QStringLiteral(" mm"),
                 QStringLiteral("h = (Q_W · 24 000 / L_W)^(2/3), umgestellt aus Q_W = L_W · h^1,5 / 24 000"),
                 NormUeberlauf(), QStringLiteral("h = ") + F(h, 1) + QStringLiteral(" mm"));
    return h;
}

double EFWassertiefeHochpunkt(double h, double abstandHochpunkt, double abstandNot, bool& bedingung,
                              TFDProtokoll* protokoll)
{
    // Strictly beyond 10 m and 20 m: exactly 10 m and 20 m do not count.
    bedingung = abstandHochpunkt > 10.000000001 || abstandNot > 20.000000001;
    // One of the two distances is enough. With h = 40 mm and a high point 12 m away W is 80 mm; at
    // exactly 10 m and 20 m it stays 40 mm. The caller learns through bedingung whether the
    // doubling was applied.
    const double w = bedingung ? 2.0 * h : h;
    FDAddSchritt(protokoll, QStringLiteral("Wassertiefe am Hochpunkt"),
                 QStringLiteral("h = ") + F(h, 1) +
                     QStringLiteral(" mm an der Notentwässerung, Abstand Hochpunkt–Notentwässerung ") +
                     F(abstandHochpunkt, 2) + QStringLiteral(" m, Abstand der Notüberläufe/Notabläufe ") +
                     F(abstandNot, 2) + QStringLiteral(" m"),
                 QStringLiteral("W = 2 · h, wenn der Hochpunkt mehr als 10 m von der Notentwässerung entfernt ist "
                                "oder die Notüberläufe/Notabläufe mehr als 20 m auseinanderliegen"),
                 NormGleichung8(),
                 bedingung ? QStringLiteral("Bedingung erfüllt, W = ") + F(w, 1) + QStringLiteral(" mm")
                           : QStringLiteral("Bedingung nicht erfüllt, Gleichung (8) nicht anzuwenden; Wassertiefe wie "
                                            "an der Notentwässerung h = ") +
                                 F(h, 1) + QStringLiteral(" mm (Annahme)"));
    return w;
}

void EFUeberflutungshoehe(TEFUeberflutung& ergebnis, double hHaupt, double hNot, double hZul,
                          TFDProtokoll* protokoll)
{
    // The two heights add up because the emergency level is counted from the level at which the
    // main drains work.
    ergebnis.Hoehe = hHaupt + hNot;
    ergebnis.Zulaessig = hZul;
    // Without a permitted height the check counts as not made, and Erfuellt is then false as well.
    // Geprueft has to be read first to tell "not checked" from "failed".
    ergebnis.Geprueft = hZul > 0;
    // The tolerance lets equality pass despite rounding: 35 mm and 64 mm against a permitted 99 mm
    // are fulfilled.
    ergebnis.Erfuellt = ergebnis.Geprueft && hZul + 1e-9 >= ergebnis.Hoehe;
    // One millimetre of water on one square metre is one litre, about 1 kg, so the height in mm is
    // also the load in kg/m².
    ergebnis.Wasserlast = ergebnis.Hoehe;
    static const QString norm = Din(QStringLiteral("14.2.6 und 5.8.2; Merkblatt zur Bemessung von Entwässerungen "
                                                   "3.2 (3), Anhang I.3"));
    QString text = QStringLiteral("Überflutungshöhe = ") + F(ergebnis.Hoehe, 1) +
                   QStringLiteral(" mm (Wasserlast etwa ") + F(ergebnis.Wasserlast, 0) + QStringLiteral(" kg/m²)");
    if (!ergebnis.Geprueft)
        text += QStringLiteral("; zulässige Überflutungshöhe der Statik fehlt, Prüfung nicht geführt");
    else if (ergebnis.Erfuellt)
        text += QStringLiteral(" ≤ ") + F(hZul, 1) + QStringLiteral(" mm: erfüllt");
    else
        text += QStringLiteral(" > ") + F(hZul, 1) + QStringLiteral(" mm: NICHT erfüllt");
    FDAddSchritt(protokoll, QStringLiteral("Überflutungshöhe gegen den Statikwert"),
                 QStringLiteral("Stauhöhe Hauptentwässerung ") + F(hHaupt, 1) +
                     QStringLiteral(" mm, Stauhöhe Notentwässerung ") + F(hNot, 1) +
                     QStringLiteral(" mm, zulässig laut Statik ") + F(hZul, 1) + QStringLiteral(" mm"),
                 QStringLiteral("h_Überflutung = h_Haupt + h_Not ≤ h_zul"), norm, text);
    // Both outcomes are warnings rather than errors, so the calculation goes on; the release is
    // refused through Geprueft and Erfuellt.
    if (!ergebnis.Geprueft)
        FDAddMeldung(protokoll, fmWarnung,
                     QStringLiteral("Die zulässige Überflutungshöhe laut Statik fehlt. Die Überflutungshöhe von ") +
                         F(ergebnis.Hoehe, 1) + QStringLiteral(" mm ist mit dem Tragwerksplaner abzustimmen."),
                     norm);
    else if (!ergebnis.Erfuellt)
        FDAddMeldung(protokoll, fmWarnung,
                     QStringLiteral("Überflutungshöhe ") + F(ergebnis.Hoehe, 1) +
                         QStringLiteral(" mm überschreitet den Statikwert ") + F(hZul, 1) +
                         QStringLiteral(" mm. Notentwässerung vergrößern oder die Dachkonstruktion im Bereich der "
                                        "Tiefpunkte verstärken."),
                     norm);
}

namespace {

// The emergency drainage (step 9); false when its data are missing (a stop).
bool Notentwaesserung(TEFErgebnis& e, const TEFEingabe& in, TFDProtokoll* protokoll)
{
    // Emergency drainage comes in two kinds. Drains have a capacity and a height from the maker
    // and are checked by number. Rectangular overflows have a width, from which the height needed
    // for the flow is calculated.
    if (!in.MitNotueberlaeufen) {
        if (!(in.AblaufleistungNA > 0) || !(in.StauhoeheNA > 0)) {
            FDAddMeldung(protokoll, fmFehler,
                         QStringLiteral("Notentwässerung nicht berechenbar: Leistung oder Stauhöhe des Notablaufs "
                                        "fehlen (Platzhalter). Herstellerwert eintragen; Tabelle 11 der DIN 1986-100 "
                                        "ist nicht hinterlegt."),
                         NormNotabfluss());
            // False ends EFNachweis before the flooding height, which needs the height that is
            // missing here.
            return false;
        }
        // No maker value with guard is known for emergency drains: a guard always halves.
        e.QNAWirksam = EFAblaufleistung(in.AblaufleistungNA, in.KiesfangNA, protokoll, QStringLiteral("Notablauf"),
                                        false);
        e.AnzahlNAErforderlich = EFAnzahlAblaeufe(e.QNot, e.QNAWirksam, protokoll, QStringLiteral("Notabläufe"));
        // Without a given number the required one is used, so the capacity check then passes by
        // itself.
        e.AnzahlNot = in.AnzahlNot > 0 ? in.AnzahlNot : e.AnzahlNAErforderlich;
        // For Q_Not = 15 l/s at 6 l/s per drain, 3 are required. If 2 are given, they carry 12 l/s
        // and the check fails; with 3 there are 18 l/s.
        e.QNotVorhanden = e.AnzahlNot * e.QNAWirksam;
        e.QW = e.AnzahlNot > 0 ? e.QNot / e.AnzahlNot : 0.0;
        e.NotErfuellt = e.QNot - 1e-9 <= e.QNotVorhanden;
        // The height is the maker's for the stated capacity; it is not reduced when the drains
        // carry less than that.
        e.StauhoeheNot = in.StauhoeheNA;
        FDAddSchritt(protokoll, QStringLiteral("Leistung der Notabläufe"),
                     I(e.AnzahlNot) + QStringLiteral(" Notabläufe je ") + F(e.QNAWirksam, 2) + QStringLiteral(" l/s bei ") +
                         F(in.StauhoeheNA, 1) + QStringLiteral(" mm Stauhöhe, Q_Not = ") + F(e.QNot, 2) +
                         QStringLiteral(" l/s"),
                     QStringLiteral("n_Not · Q_NA ≥ Q_Not"), NormNotabfluss(),
                     Vergleich(e.QNotVorhanden, e.QNot, e.NotErfuellt));
        // A shortfall is a warning, and the function still returns true: the heights are
        // calculated in full, and NotErfuellt blocks the release at the end.
        if (!e.NotErfuellt)
            FDAddMeldung(protokoll, fmWarnung,
                         QStringLiteral("Die Notabläufe schaffen Q_Not nicht, erforderlich sind ") +
                             I(e.AnzahlNAErforderlich) + QLatin1Char('.'),
                         NormNotabfluss());
        return true;
    }

    // Each group counts only when its data are complete. An incomplete group is passed over if the
    // other is complete; an error follows only when both are missing.
    const bool rechteckig = in.AnzahlNot > 0 && in.BreiteUeberlauf > 0;
    const bool hersteller = in.AnzahlNotHersteller > 0 && in.LeistungNotHersteller > 0 &&
                            in.StauhoeheNotHersteller > 0;
    if (!rechteckig && !hersteller) {
        FDAddMeldung(protokoll, fmFehler,
                     QStringLiteral("Notentwässerung nicht berechenbar: Anzahl oder Breite der rechteckigen "
                                    "Notüberläufe fehlen."),
                     NormUeberlauf());
        return false;
    }
    // For the maker group, capacity and height describe all its overflows together: the total flow
    // and the greatest height stated.
    const qint32 nH = in.AnzahlNotHersteller;
    const double qH = in.LeistungNotHersteller, hH = in.StauhoeheNotHersteller;
    if (hersteller)
        FDAddSchritt(protokoll, QStringLiteral("Notüberläufe nach Herstellerangabe"),
                     I(nH) + QStringLiteral(" Notüberläufe mit Herstellerangabe, zusammen ") + F(qH, 2) +
                         QStringLiteral(" l/s bei Stauhöhe bis ") + F(hH, 1) + QStringLiteral(" mm; Q_Not = ") +
                         F(e.QNot, 2) + QStringLiteral(" l/s"),
                     QStringLiteral("Q_Hersteller = Σ Leistung nach Herstellerangabe (keine Gleichung, kein "
                                    "Werkswert); h_Hersteller = größte Stauhöhe der Angaben"),
                     NormHersteller(),
                     QStringLiteral("Q_Hersteller = ") + F(qH, 2) + QStringLiteral(" l/s bei h = ") + F(hH, 1) +
                         QStringLiteral(" mm (Herstellerangabe)"));

    if (!rechteckig) {
        e.AnzahlNot = nH;
        e.QNotVorhanden = qH;
        // nH is greater than 0 here, as the maker group would not count as complete otherwise. QW
        // is just the even share; the check below compares the totals.
        e.QW = e.QNot / nH;
        e.NotErfuellt = e.QNot - 1e-9 <= qH;
        // The maker's height is used even if Q_Not exceeds the capacity; in that case the warning
        // says that the real height will be greater.
        e.StauhoeheNot = hH;
        FDAddSchritt(protokoll, QStringLiteral("Leistung der Notüberläufe nach Herstellerangabe"),
                     I(nH) + QStringLiteral(" Notüberläufe, zusammen ") + F(qH, 2) + QStringLiteral(" l/s bei ") +
                         F(hH, 1) + QStringLiteral(" mm Stauhöhe (Herstellerangabe), Q_Not = ") + F(e.QNot, 2) +
                         QStringLiteral(" l/s"),
                     QStringLiteral("Q_Hersteller ≥ Q_Not"), NormHersteller() + QStringLiteral("; ") + NormNotabfluss(),
                     Vergleich(qH, e.QNot, e.NotErfuellt));
        if (!e.NotErfuellt)
            FDAddMeldung(protokoll, fmWarnung,
                         QStringLiteral("Die Notüberläufe schaffen nach Herstellerangabe ") + F(qH, 2) +
                             QStringLiteral(" l/s, Q_Not = ") + F(e.QNot, 2) +
                             QStringLiteral(" l/s. Weitere Notüberläufe vorsehen; bei Q_Not stellt sich eine höhere "
                                            "Stauhöhe ein als angegeben."),
                         NormHersteller() + QStringLiteral("; ") + NormNotabfluss());
        return true;
    }

    const qint32 n = in.AnzahlNot;
    if (!hersteller) {
        // The even split is valid because all rectangular overflows share one width. n cannot be 0
        // on this path, since the group needs a positive number to count.
        e.QW = e.QNot / n;
        FDAddSchritt(protokoll, QStringLiteral("Abfluss je Notüberlauf"),
                     QStringLiteral("Q_Not = ") + F(e.QNot, 2) + QStringLiteral(" l/s, ") + I(n) +
                         QStringLiteral(" rechteckige Notüberläufe gleicher Breite"),
                     QStringLiteral("Q_W = Q_Not / n"), NormGleichmaessig(),
                     QStringLiteral("Q_W = ") + F(e.QW, 2) + QStringLiteral(" l/s je Überlauf"));
        // Here the height is the unknown: it rises until each overflow passes its share, so a
        // larger flow shows up in the flooding height and not as missing capacity.
        e.StauhoeheNot = EFUeberlaufhoehe(e.QW, in.BreiteUeberlauf, protokoll);
        e.AnzahlNot = n;
    } else {
        // The maker group takes its full capacity first and the rectangular ones share the rest:
        // Q_Not = 20.8 l/s less 8 l/s, over 2 overflows, leaves 6.4 l/s each. If the maker group
        // is enough alone, the share is 0 rather than negative.
        e.QW = std::max(0.0, e.QNot - qH) / n;
        FDAddSchritt(protokoll, QStringLiteral("Abfluss je rechteckigem Notüberlauf"),
                     QStringLiteral("Q_Not = ") + F(e.QNot, 2) + QStringLiteral(" l/s, Q_Hersteller = ") + F(qH, 2) +
                         QStringLiteral(" l/s (Herstellerangabe), ") + I(n) +
                         QStringLiteral(" rechteckige Notüberläufe gleicher Breite"),
                     QStringLiteral("Q_W = max(0; Q_Not − Q_Hersteller) / n"),
                     NormGleichmaessig() + QStringLiteral("; ") + NormHersteller(),
                     QStringLiteral("Q_W = ") + F(e.QW, 2) + QStringLiteral(" l/s je rechteckigem Überlauf"));
        const double hW = EFUeberlaufhoehe(e.QW, in.BreiteUeberlauf, protokoll);
        // With 64 mm from the equation and 50 mm from the maker, 64 mm count. The greater value is
        // needed because both groups stand in the same water, and below it one of them would not
        // reach its share.
        e.StauhoeheNot = hW > hH ? hW : hH;
        FDAddSchritt(protokoll, QStringLiteral("Maßgebende Stauhöhe der Notentwässerung"),
                     QStringLiteral("h_W = ") + F(hW, 1) + QStringLiteral(" mm (Gleichung (22)), h_Hersteller = ") +
                         F(hH, 1) + QStringLiteral(" mm (Herstellerangabe)"),
                     QStringLiteral("h_Not = max(h_W; h_Hersteller) (obere Schranke: bei h_Not leisten beide Gruppen "
                                    "mindestens ihren Anteil)"),
                     NormUeberlauf() + QStringLiteral("; ") + NormHersteller(),
                     QStringLiteral("h_Not = ") + F(e.StauhoeheNot, 1) + QStringLiteral(" mm"));
        // Both groups count towards the total, whereas QW above refers to the rectangular
        // overflows alone.
        e.AnzahlNot = n + nH;
    }
    // The overflow height follows from Q_Not, so the overflows carry it by
    // construction; only the flooding height can fail.
    e.QNotVorhanden = e.QNot;
    e.NotErfuellt = true;
    return true;
}

} // namespace

void EFNachweis(TEFErgebnis& e, const TEFEingabe& in, TFDProtokoll* protokoll)
{
    // Starting from defaults keeps values of an earlier run out of the result. After an early
    // return, the fields filled up to that point remain.
    e = TEFErgebnis{};
    // Starts as true because the catchment loop can only turn it to false; without catchments it
    // stays true and does not hinder the release.
    e.EinzugErfuellt = true;
    e.BesondererSchutzbedarf = in.BesondererSchutzbedarf;
    // The small threshold keeps rounding residue of an area calculation from counting as an
    // undrained area.
    e.KehleOhneGully = in.FlaecheUnentwaessert > 1e-9;

    // A valley without a drain does not stop the calculation: the reason is recorded here, the
    // figures are still worked out, and the release is refused at the end.
    if (e.KehleOhneGully) {
        QString liste;
        for (const TEFTieflinieOhneGully& t : in.TieflinienOhneGully) {
            if (!liste.isEmpty())
                liste += QStringLiteral("; ");
            liste += t.Name + QStringLiteral(": ") + F(t.Flaeche, 2) + QStringLiteral(" m²");
        }
        // The undrained area alone decides on the block, so the list of valleys may be empty; the
        // text then says so instead of ending after the colon.
        if (liste.isEmpty())
            liste = QStringLiteral("betroffene Kehle nicht übergeben");
        e.Sperrgrund = QStringLiteral("gesperrt – nicht freigegeben: ") + F(in.FlaecheUnentwaessert, 2) +
                       QStringLiteral(" m² unentwässert, betroffene Kehle (Tieflinie): ") + liste;
        FDAddMeldung(protokoll, fmFehler,
                     QStringLiteral("Entwässerungsnachweis ") + e.Sperrgrund +
                         QStringLiteral(". Die Fläche entwässert zu einer Kehle (Tieflinie) ohne Gully. Jeder "
                                        "Entwässerungstiefpunkt muss mindestens einen Dachablauf erhalten; Gully auf "
                                        "die Kehle setzen oder Gefälle ändern."),
                     Din(QStringLiteral("14.2.5, 1. Spiegelstrich; ")) + FDNormFachregelAbdichtungen +
                         QStringLiteral(", 2.3 (5) Satz 1"));
    }

    // All four values enter the flow formulas, so none of the steps below makes sense without
    // them. The negated comparisons catch NaN as well.
    if (!(in.Flaeche > 0) || !(in.RegenR55 > 0) || !(in.RegenR5100 > 0) || !(in.BeiwertC > 0)) {
        FDAddMeldung(protokoll, fmFehler,
                     QStringLiteral("Entwässerung nicht berechenbar: Fläche, Regenspenden r(5,5) und r(5,100) oder "
                                    "Abflussbeiwert fehlen."),
                     NormAbfluss());
        return;
    }

    e.Q = EFRegenwasserabfluss(in.RegenR55, in.BeiwertC, in.Flaeche, protokoll);
    e.QNot = EFNotabfluss(in.RegenR55, in.RegenR5100, in.BeiwertC, in.Flaeche, in.BesondererSchutzbedarf, protokoll);

    // The height is not used until the flooding check, but it belongs to the capacity, which holds
    // at that height, so both are required here.
    if (!(in.AblaufleistungDA > 0) || !(in.StauhoeheDA > 0)) {
        FDAddMeldung(protokoll, fmFehler,
                     QStringLiteral("Hauptentwässerung nicht berechenbar: Ablaufleistung oder Stauhöhe des "
                                    "Dachablaufs fehlen (Platzhalter). Herstellerwert bei der geplanten Stauhöhe "
                                    "eintragen; Tabelle 11 der DIN 1986-100 ist nicht hinterlegt."),
                     NormAnzahl());
        return;
    }

    e.QDAWirksam = EFAblaufleistung(in.AblaufleistungDA, in.KiesfangDA, protokoll, QStringLiteral("Dachablauf"),
                                    in.LeistungMitKiesfangDA);
    // The number is based on the effective capacity, after any reduction for a gravel guard, and
    // not on the entered one.
    e.AnzahlDAErforderlich = EFAnzahlAblaeufe(e.Q, e.QDAWirksam, protokoll, QStringLiteral("Dachabläufe"));

    // No given number counts as sufficient, because the required number is then itself the result.
    // Otherwise the rounded-up numbers are compared: 2 present against 3 required fails.
    e.AnzahlDAAusreichend = !(in.AnzahlDAVorhanden > 0 && in.AnzahlDAVorhanden < e.AnzahlDAErforderlich);
    if (in.AnzahlDAVorhanden > 0) {
        FDAddSchritt(protokoll, QStringLiteral("Vorhandene Dachabläufe"),
                     I(in.AnzahlDAVorhanden) + QStringLiteral(" Dachabläufe je ") + F(e.QDAWirksam, 2) +
                         QStringLiteral(" l/s, Q = ") + F(e.Q, 2) + QStringLiteral(" l/s"),
                     QStringLiteral("n_vorh · Q_DA,wirksam ≥ Q"), NormAnzahl(),
                     Vergleich(in.AnzahlDAVorhanden * e.QDAWirksam, e.Q, e.AnzahlDAAusreichend));
        if (!e.AnzahlDAAusreichend)
            FDAddMeldung(protokoll, fmWarnung,
                         QStringLiteral("Die ") + I(in.AnzahlDAVorhanden) +
                             QStringLiteral(" vorhandenen Dachabläufe reichen nicht, erforderlich sind ") +
                             I(e.AnzahlDAErforderlich) + QLatin1Char('.'),
                         NormAnzahl());
    }

    // The check per drain is optional. It can fail although the number of drains is sufficient:
    // with 300 l/(s·ha), C = 1.0 and 6 l/s per drain, areas of 250 and 50 m² need 2 drains in
    // total, but the first one receives 7.5 l/s.
    if (!in.Einzugsflaechen.empty()) {
        static const QString norm = Din(QStringLiteral("14.2.5 (Nachweis je Entwässerungselement mit seiner "
                                                       "Einzugsfläche); Merkblatt Entwässerung 3.1 (6)"));
        QString flaechen, abfluesse;
        double summe = 0;
        for (double ai : in.Einzugsflaechen) {
            // The same formula as in EFRegenwasserabfluss, calculated directly so that the
            // protocol gets one combined step instead of one per drain.
            const double qi = in.RegenR55 * in.BeiwertC * ai / 10000.0;
            e.QEinzug.push_back(qi);
            // One overloaded drain fails the whole check; the loop still runs to the end, so that
            // the protocol lists every flow.
            if (qi > e.QDAWirksam + 1e-9)
                e.EinzugErfuellt = false;
            summe += ai;
            if (!flaechen.isEmpty()) {
                flaechen += QStringLiteral(", ");
                abfluesse += QStringLiteral(", ");
            }
            flaechen += F(ai, 2) + QStringLiteral(" m²");
            abfluesse += F(qi, 2) + QStringLiteral(" l/s");
        }
        FDAddSchritt(protokoll, QStringLiteral("Nachweis je Dachablauf mit seiner Einzugsfläche"),
                     QStringLiteral("Einzugsflächen: ") + flaechen + QStringLiteral("; r(5,5) = ") +
                         F(in.RegenR55, 1) + QStringLiteral(" l/(s·ha), C = ") + F(in.BeiwertC, 2) +
                         QStringLiteral(", Q_DA,wirksam = ") + F(e.QDAWirksam, 2) + QStringLiteral(" l/s"),
                     QStringLiteral("Q_i = r(5,5) · C · A_i / 10 000 ≤ Q_DA,wirksam"), norm,
                     QStringLiteral("Q_i = ") + abfluesse + QStringLiteral(": ") +
                         (e.EinzugErfuellt ? QStringLiteral("erfüllt") : QStringLiteral("NICHT erfüllt")));
        if (!e.EinzugErfuellt)
            FDAddMeldung(protokoll, fmWarnung,
                         QStringLiteral("Mindestens ein Dachablauf schafft den Abfluss seiner Einzugsfläche nicht."),
                         norm);
        // Up to 1 % difference is accepted, so for 500 m² a sum between 495 and 505 m² passes.
        // Beyond that there is a warning, which does not affect the release.
        if (std::fabs(summe - in.Flaeche) > 0.01 * in.Flaeche)
            FDAddMeldung(protokoll, fmWarnung,
                         QStringLiteral("Die Summe der Einzugsflächen (") + F(summe, 2) +
                             QStringLiteral(" m²) weicht von der wirksamen Fläche (") + F(in.Flaeche, 2) +
                             QStringLiteral(" m²) ab."),
                         norm);
    }

    if (!Notentwaesserung(e, in, protokoll))
        return;

    // Must follow Notentwaesserung, which sets StauhoeheNot. The result covers the main drains'
    // height plus the emergency height.
    EFUeberflutungshoehe(e.Ueberflutung, in.StauhoeheDA, e.StauhoeheNot, in.UeberflutungshoeheZul, protokoll);

    // One given distance is enough to run the step; the other then enters as 0 and cannot meet its
    // condition.
    if (in.AbstandHochpunktNot > 0 || in.AbstandNotentwaesserungen > 0) {
        e.WassertiefeHochpunkt = EFWassertiefeHochpunkt(e.StauhoeheNot, in.AbstandHochpunktNot,
                                                        in.AbstandNotentwaesserungen, e.Gleichung8Bedingung, protokoll);
        // The doubled depth is reported as a hint and stays out of the flooding check, which has
        // already been made with the sum of the two heights.
        if (e.Gleichung8Bedingung)
            FDAddMeldung(protokoll, fmHinweis,
                         QStringLiteral("Wassertiefe am Hochpunkt W = ") + F(e.WassertiefeHochpunkt, 1) +
                             QStringLiteral(" mm nach Gleichung (8). Der Wert ist zusätzlich mit dem Tragwerksplaner "
                                            "abzustimmen; in die Prüfung gegen den Statikwert geht hier die Summe der "
                                            "Stauhöhen ein."),
                         NormGleichung8());
    } else {
        FDAddMeldung(protokoll, fmHinweis,
                     QStringLiteral("Gleichung (8) nicht geprüft: Abstände der Hochpunkte und der Notentwässerungen "
                                    "sind nicht angegeben."),
                     NormGleichung8());
    }

    // Reached only when no step stopped for missing data. It says that the figures are complete,
    // not that the checks have passed.
    e.Berechnet = true;
    // One failed check is enough to refuse the release, and so are a missing permitted height,
    // special protection needs, whose flow is just an assumption, and a valley without a drain.
    e.Freigegeben = e.AnzahlDAAusreichend && e.EinzugErfuellt && e.NotErfuellt && e.Ueberflutung.Geprueft &&
                    e.Ueberflutung.Erfuellt && !e.BesondererSchutzbedarf && !e.KehleOhneGully;
}
