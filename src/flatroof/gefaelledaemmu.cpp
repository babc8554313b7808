/*
 * Turns the boards of a slope plan into insulation wedges and computes the U-value of the tapered
 * layer from them. GAKeile reduces each board to one or two wedges with an area, a base thickness
 * and a rise. CalcGDUWert converts these thicknesses to resistances, gets a U-value per wedge from
 * the logarithmic formulas and weights it by area. CalcGDUWertProtokoll runs that calculation and
 * then writes its steps as text. Lengths are in metres, and the functions keep no state between
 * calls.
 */
#include "flatroof/gefaelledaemmu.h"

#include "flatroof/fdprotokollu.h"
#include "flatroof/gefaelleausmittlungu.h"

#include <algorithm>
#include <cmath>

const QString GDPlattentypText[GDPlattentypAnzahl] = {
    QStringLiteral("Normalplatte"), QStringLiteral("Kehlplatte"), QStringLiteral("Gratplatte"),
    QStringLiteral("Sonderplatte"), QStringLiteral("Nullplatte")};

// Indexed directly with the wedge form when the protocol is written, so the order has to follow
// TGDKeilform.
const QString GDKeilformText[4] = {QStringLiteral("eben"), QStringLiteral("Rechteck"),
                                   QStringLiteral("Dreieck, dünnste Stelle an der Spitze"),
                                   QStringLiteral("Dreieck, dickste Stelle an der Spitze")};

const QString GDNormUWert = QStringLiteral("DIN EN ISO 6946:2008-04 Anhang C (2018-03: Anhang E); § 37 Abs. 2 GModG");

namespace {

// Below this ratio the logarithmic formulas lose precision; the wedge then
// counts as a flat layer of its mean thickness.
constexpr double GDFastEben = 0.0001;

QString MM(double meter)
{
    return FDFloatToStr(meter * 1000.0, 1) + QStringLiteral(" mm");
}

// The resistance of everything except the tapered insulation. Both directions, thickness to U and
// U to thickness, use this sum and so stay inverse to each other.
double SummeRFix(const TGDAufbau& a)
{
    return a.Rsi + a.Rse + a.RUebrige;
}

} // namespace

TGDAufbau InitGDAufbau(double rUebrige, double lambda)
{
    TGDAufbau a;
    a.Rsi = 0.1;
    a.Rse = 0.04;
    a.RUebrige = rUebrige;
    a.Lambda = lambda;
    return a;
}

// d1 is the rise above d0, not the greatest thickness: a board from 0.14 m to 0.16 m has d1 =
// 0.02.
TGDKeil InitGDKeil(const QString& name, TGDKeilform form, double flaeche, double d0, double d1)
{
    TGDKeil k;
    k.Name = name;
    k.Form = form;
    k.Flaeche = flaeche;
    k.D0 = d0;
    k.D1 = d1;
    return k;
}

// Base thicknesses are stored relative to DickeTiefpunkt, and CalcGDUWert adds its own x back on,
// so one wedge list serves several values of x. With DickeTiefpunkt 0.12, a board from 0.14 to
// 0.16 m gives d0 = 0.02 and d1 = 0.02. `angenaehert` counts boards, not wedges.
void GAKeile(TGDKeilListe& keile, const TGAEingabe& eingabe, const TGAErgebnis& ergebnis, qint32& angenaehert)
{
    keile.clear();
    angenaehert = 0;
    const double dT = eingabe.DickeTiefpunkt;
    for (const TGAPlatte& p : ergebnis.Platten) {
        const QString name = QStringLiteral("Platte ") + QString::number(p.Spalte + 1) + QLatin1Char('/') +
                             QString::number(p.Zeile + 1);
        const double d0 = std::max(0.0, p.DickeMin - dT);
        const double d1 = std::max(0.0, p.DickeMax - p.DickeMin);
        const double a = p.Flaeche;
        // Cut and special boards have no exact formula here. They count as a rectangular wedge
        // over their real area and full rise, or as flat when the rise is at most 1e-7 m.
        if (p.Zuschnitt || p.Typ == ptSonder) {
            ++angenaehert;
            const QString n = name + QStringLiteral(" (angenähert)");
            if (d1 <= 1e-7)
                keile.push_back(InitGDKeil(n, kfEben, a, d0, 0));
            else
                keile.push_back(InitGDKeil(n, kfRechteck, a, d0, d1));
            continue;
        }
        switch (p.Typ) {
        case ptNormal:
            keile.push_back(InitGDKeil(name, kfRechteck, a, d0, d1));
            break;
        // The diagonal splits the board into two triangles of equal area with the same d0 and d1.
        // Only the form differs: thin at the apex for a valley, thick at the apex for a ridge.
        case ptKehle:
        case ptGrat: {
            const TGDKeilform f = p.Typ == ptKehle ? kfDreieckDuennAnSpitze : kfDreieckDickAnSpitze;
            keile.push_back(InitGDKeil(name + QStringLiteral(" a"), f, a / 2, d0, d1));
            keile.push_back(InitGDKeil(name + QStringLiteral(" b"), f, a / 2, d0, d1));
            break;
        }
        case ptNull:
        case ptSonder:
            keile.push_back(InitGDKeil(name, kfEben, a, d0, 0));
            break;
        }
    }
}

// The share of the rise that is added to the base to get the mean thickness. With a base of 0.10 m
// and a rise of 0.06 m, the mean is 0.13 m for a rectangle, 0.14 m for thin at the apex and 0.12 m
// for thick at the apex.
double GetGDMittelFaktor(TGDKeilform form)
{
    switch (form) {
    case kfRechteck:
        return 0.5;
    case kfDreieckDuennAnSpitze:
        return 2.0 / 3.0;
    case kfDreieckDickAnSpitze:
        return 1.0 / 3.0;
    case kfEben:
        break;
    }
    return 0;
}

// The text counterpart of GetGDKeilU; a changed formula has to be changed in both.
QString GetGDKeilFormel(TGDKeilform form)
{
    switch (form) {
    case kfRechteck:
        return QStringLiteral("U = (1/R_1) · ln(1 + R_1/R_0)");
    case kfDreieckDuennAnSpitze:
        return QStringLiteral("U = (2/R_1) · [1 − (R_0/R_1) · ln(1 + R_1/R_0)]");
    case kfDreieckDickAnSpitze:
        return QStringLiteral("U = (2/R_1) · [(1 + R_0/R_1) · ln(1 + R_1/R_0) − 1]");
    case kfEben:
        break;
    }
    return QStringLiteral("U = 1/R_0");
}

// r0 is the resistance at the thinnest point, r1 the extra resistance of the rise. For r0 = 4 and
// r1 = 2 the result is about 0.203 for a rectangle, 0.189 for thin at the apex and 0.216 for thick
// at the apex. A result of 0 means that r0 was not positive.
double GetGDKeilU(TGDKeilform form, double r0, double r1)
{
    if (!(r0 > 0))
        return 0;
    if (form == kfEben || !(r1 > 0))
        return 1.0 / r0;
    // In the triangle formulas two nearly equal terms cancel as r1 shrinks, and the division by r1
    // magnifies the rounding error.
    if (r1 / r0 < GDFastEben)
        return 1.0 / (r0 + GetGDMittelFaktor(form) * r1);
    const double l = std::log1p(r1 / r0);
    switch (form) {
    case kfRechteck:
        return l / r1;
    case kfDreieckDuennAnSpitze:
        return (2.0 / r1) * (1.0 - (r0 / r1) * l);
    case kfDreieckDickAnSpitze:
        return (2.0 / r1) * ((1.0 + r0 / r1) * l - 1.0);
    case kfEben:
        break;
    }
    return 1.0 / r0;
}

double GetGDUBeiDicke(const TGDAufbau& aufbau, double d)
{
    const double n = SummeRFix(aufbau) + (aufbau.Lambda > 0 ? d / aufbau.Lambda : 0.0);
    return n > 0 ? 1.0 / n : 0.0;
}

double GetGDDickeEff(const TGDAufbau& aufbau, double u)
{
    return u > 0 ? (1.0 / u - SummeRFix(aufbau)) * aufbau.Lambda : 0.0;
}

QString GetGDAufbauText(const TGDAufbau& aufbau)
{
    return QStringLiteral("R_si = ") + FDFloatToStr(aufbau.Rsi, 2) + QStringLiteral(", R_se = ") +
           FDFloatToStr(aufbau.Rse, 2) + QStringLiteral(", übrige Schichten R = ") +
           FDFloatToStr(aufbau.RUebrige, 3) + QStringLiteral(" m²K/W, λ = ") + FDFloatToStr(aufbau.Lambda, 3) +
           QStringLiteral(" W/(mK)");
}

// x is the thickness added under every wedge. On false, Ok stays unset and the totals stay at
// their defaults, though Werte may already hold entries for the wedges before the failing one.
bool CalcGDUWert(const TGDAufbau& aufbau, double x, const TGDKeilListe& keile, TGDUWertErgebnis& ergebnis)
{
    ergebnis = TGDUWertErgebnis();
    ergebnis.Werte.assign(keile.size(), TGDKeilWert());
    // Negated tests so that a NaN fails too.
    if (!(aufbau.Lambda > 0) || keile.empty() || !(x >= 0))
        return false;
    double sA = 0, sUA = 0, sDA = 0;
    for (size_t i = 0; i < keile.size(); ++i) {
        const TGDKeil& k = keile[i];
        // One wedge with zero area or a negative thickness fails the whole calculation; it is not
        // skipped.
        if (!(k.Flaeche > 0) || !(k.D0 >= 0) || !(k.D1 >= 0))
            return false;
        const double d1 = k.Form == kfEben ? 0.0 : k.D1;
        TGDKeilWert& w = ergebnis.Werte[i];
        w.R0 = (x + k.D0) / aufbau.Lambda + SummeRFix(aufbau);
        w.R1 = d1 / aufbau.Lambda;
        if (!(w.R0 > 0))
            return false;
        w.U = GetGDKeilU(k.Form, w.R0, w.R1);
        sA += k.Flaeche;
        sUA += w.U * k.Flaeche;
        sDA += (x + k.D0 + GetGDMittelFaktor(k.Form) * d1) * k.Flaeche;
    }
    ergebnis.FlaecheGes = sA;
    // sA is positive here, because the list is not empty and each area passed the test above.
    ergebnis.UGes = sUA / sA;
    ergebnis.DickeMittel = sDA / sA;
    // 1/R is convex, so the U-value at the mean thickness never exceeds the weighted one. Equal
    // areas with R = 3 and R = 5 give 0.267 weighted, but 0.25 at the mean.
    ergebnis.UMittel = GetGDUBeiDicke(aufbau, ergebnis.DickeMittel);
    ergebnis.DickeEff = GetGDDickeEff(aufbau, ergebnis.UGes);
    ergebnis.Ok = true;
    return true;
}

// The result is filled even without a protocol; only the texts are left out then.
void CalcGDUWertProtokoll(TGDUWertErgebnis& ergebnis, const TGDAufbau& aufbau, double x, const TGDKeilListe& keile,
                          TFDProtokoll* protokoll)
{
    if (!CalcGDUWert(aufbau, x, keile, ergebnis)) {
        FDAddMeldung(protokoll, fmFehler,
                     QStringLiteral("U-Wert nicht berechenbar: λ, Keilliste, Flächen oder Dicken fehlen bzw. sind "
                                    "ungültig."),
                     GDNormUWert);
        return;
    }
    if (!protokoll)
        return;
    const QString aufbauText = GetGDAufbauText(aufbau);
    QString summe;
    for (size_t i = 0; i < keile.size(); ++i) {
        const TGDKeil& k = keile[i];
        // Werte has one entry per wedge in the same order, so the index pairs them.
        const TGDKeilWert& w = ergebnis.Werte[i];
        // Drops the rise of a flat wedge just as CalcGDUWert does, so that the printed d_1 agrees
        // with R_1.
        const double d1 = k.Form == kfEben ? 0.0 : k.D1;
        FDAddSchritt(protokoll,
                     QStringLiteral("U-Wert Teilfläche ") + QString::number(i + 1) + QStringLiteral(": ") + k.Name +
                         QStringLiteral(" (") + GDKeilformText[k.Form] + QLatin1Char(')'),
                     aufbauText + QStringLiteral("; Dicke an der dünnsten Stelle d_0 = ") + MM(x + k.D0) +
                         QStringLiteral(", Keilhöhe d_1 = ") + MM(d1) + QStringLiteral(", A = ") +
                         FDFloatToStr(k.Flaeche, 2) + QStringLiteral(" m²"),
                     QStringLiteral("R_0 = R_si + R_se + ΣR + d_0/λ; R_1 = d_1/λ; ") + GetGDKeilFormel(k.Form),
                     GDNormUWert,
                     QStringLiteral("R_0 = ") + FDFloatToStr(w.R0, 3) + QStringLiteral(" m²K/W, R_1 = ") +
                         FDFloatToStr(w.R1, 3) + QStringLiteral(" m²K/W, U = ") + FDFloatToStr(w.U, 4) +
                         QStringLiteral(" W/(m²K)"));
        if (i > 0)
            summe += QStringLiteral(" + ");
        // The summands are rounded for display, while U_ges comes from the unrounded values;
        // recalculating from the text can differ in the last digit.
        summe += FDFloatToStr(w.U, 4) + QStringLiteral(" · ") + FDFloatToStr(k.Flaeche, 2);
    }
    FDAddSchritt(protokoll, QStringLiteral("U-Wert des Gefälledachs, flächengewichtet"),
                 QStringLiteral("Σ(U_i · A_i) = ") + summe + QStringLiteral("; ΣA_i = ") +
                     FDFloatToStr(ergebnis.FlaecheGes, 2) + QStringLiteral(" m²"),
                 QStringLiteral("U_ges = Σ(U_i · A_i) / ΣA_i"),
                 GDNormUWert + QStringLiteral("; Merkblatt Wärmeschutz 4.2 (nicht über die mittlere Dämmdicke)"),
                 QStringLiteral("U_ges = ") + FDFloatToStr(ergebnis.UGes, 4) + QStringLiteral(" W/(m²K)"));
    FDAddSchritt(protokoll,
                 QStringLiteral("Effektive Dämmdicke (ebene Schicht mit gleichem U-Wert) und Kontrolle über die "
                                "mittlere Dicke"),
                 QStringLiteral("U_ges = ") + FDFloatToStr(ergebnis.UGes, 4) +
                     QStringLiteral(" W/(m²K); mittlere Dicke = ") + MM(ergebnis.DickeMittel),
                 QStringLiteral("d_eff = (1/U_ges − R_si − R_se − ΣR) · λ; Kontrolle U_m = 1/(R_si + R_se + ΣR + "
                                "d_m/λ)"),
                 QStringLiteral("Kontrollwerte ohne Nachweischarakter (Handbuch DO Dizadovi)"),
                 QStringLiteral("d_eff = ") + MM(ergebnis.DickeEff) + QStringLiteral("; U bei mittlerer Dicke = ") +
                     FDFloatToStr(ergebnis.UMittel, 4) +
                     QStringLiteral(" W/(m²K) (nur Kontrolle, für den Nachweis nicht zulässig)"));
}
