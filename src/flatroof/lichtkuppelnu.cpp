#include "flatroof/lichtkuppelnu.h"

#include <algorithm>
#include <cmath>

void LKEinbauEingabeVorgabe(TLKEinbauEingabe& eingabe)
{
    eingabe = TLKEinbauEingabe{};
}

namespace {

constexpr const char* Buchstaben[] = {"a", "b", "c"};

void fehler(TLKAussparungEinbau& e, const QString& text)
{
    e.Berechnet = false;
    e.Fehler = text;
}

// The flange of kind b: the one given, else the default; false without either.
bool flanschFuer(TLKAussparungEinbau& e, const TLKEinbauEingabe& in, double& f)
{
    if (in.Flansch >= 0) {
        f = in.Flansch;
    } else if (in.FlanschVorgabe >= 0) {
        f = in.FlanschVorgabe;
        e.FlanschVorgabe = true;
    } else {
        fehler(e, QStringLiteral("Flanschbreite unbekannt und kein Vorgabewert eingestellt"));
        return false;
    }
    e.Flansch = f;
    return true;
}

bool ergebnisPruefen(TLKAussparungEinbau& e)
{
    if (e.BreiteA <= 0 || e.LaengeA <= 0) {
        fehler(e, QStringLiteral("Ergebnis <= 0 (Eingaben prüfen)"));
        return false;
    }
    e.Berechnet = true;
    return true;
}

void hersteller(TLKAussparungEinbau& e, const TLKEinbauEingabe& in)
{
    if (in.ListenB <= 0 || in.ListenL <= 0)
        return fehler(e, QStringLiteral("Listenmaß Breite und Länge > 0 erwartet"));
    if (in.ZuschlagFehlt) {
        e.MassFehlt = true;
        return fehler(e, QStringLiteral("Maß fehlt - Aussparung nicht berechnet (Zuschlag je Seite für die Einbauart ")
                             + QLatin1String(Buchstaben[std::min<int>(in.Einbauart, 2)])
                             + QStringLiteral(" weder in der Herstellerliste noch eingegeben)"));
    }
    if (in.Zuschlag < 0)
        return fehler(e, QStringLiteral("Zuschlag je Seite >= 0 erwartet"));
    e.BreiteA = e.AussenB = in.ListenB + 2 * in.Zuschlag;
    e.LaengeA = e.AussenL = in.ListenL + 2 * in.Zuschlag;
    if (in.Flansch >= 0)
        e.Flansch = in.Flansch;
    e.Berechnet = true;
}

void nachAussenmass(TLKAussparungEinbau& e, const TLKEinbauEingabe& in)
{
    if (in.ListenB <= 0 || in.ListenL <= 0)
        return fehler(e, QStringLiteral("Außenmaß Breite und Länge > 0 erwartet"));
    if (in.Zuschlag < 0)
        return fehler(e, QStringLiteral("Zuschlag je Seite >= 0 erwartet"));
    e.AussenB = in.ListenB;
    e.AussenL = in.ListenL;
    double f = 0;
    if (in.Einbauart == 1 && !flanschFuer(e, in, f))
        return;
    e.BreiteA = in.ListenB + 2 * f + 2 * in.Zuschlag;
    e.LaengeA = in.ListenL + 2 * f + 2 * in.Zuschlag;
    if (ergebnisPruefen(e))
        e.Markiert = e.FlanschVorgabe;
}

void nachKranz(TLKAussparungEinbau& e, const TLKEinbauEingabe& in)
{
    const bool direkt = in.KranzB > 0 && in.KranzL > 0;
    if (!direkt && (in.ListenB <= 0 || in.ListenL <= 0))
        return fehler(e, QStringLiteral("Breite und Länge am Maßbezug > 0 erwartet"));
    if (in.Zuschlag < 0)
        return fehler(e, QStringLiteral("Zuschlag je Seite >= 0 erwartet"));
    double d = in.Wanddicke;
    const bool noetig = direkt ? in.Einbauart == 2 : in.Einbauart <= 1;
    if (noetig && d < 0) {
        if (in.WanddickeVorgabe < 0)
            return fehler(e, QStringLiteral("Wanddicke der Kranzwand fehlt, und es ist kein Vorgabewert eingestellt "
                                            "(keine Quelle für eine Zahl, [ANNAHME], noch zu klären)"));
        d = in.WanddickeVorgabe;
        e.WanddickeVorgabe = true;
    }
    e.Wanddicke = d;
    if (direkt) {
        e.AussenB = in.KranzB;
        e.AussenL = in.KranzL;
        if (d >= 0) {
            e.OeffnungB = in.KranzB - 2 * d;
            e.OeffnungL = in.KranzL - 2 * d;
        }
    } else {
        double s = 0;
        switch (in.Massbezug) {
        case 1: case 2: case 3: case 5: break;
        case 4:
            if (in.Kranzausfuehrung == 2)
                s = 0.20;
            else if (in.Kranzausfuehrung == 3)
                s = 0.30;
            else if (in.Kranzausfuehrung != 1)
                return fehler(e, QStringLiteral("Tagesmaß: Kranzausführung gerade (/00) oder schräg (/20, /30) "
                                                "angeben (Lucentra, CSV LK021 Spalte Massbezug)"));
            break;
        default:
            return fehler(e, QStringLiteral("Maßbezug unbekannt – Außenmaß der Kranzwand nicht ableitbar; bitte "
                                            "Außenmaß der Kranzwand eingeben"));
        }
        e.OeffnungB = in.ListenB + s;
        e.OeffnungL = in.ListenL + s;
        if (d >= 0) {
            e.AussenB = e.OeffnungB + 2 * d;
            e.AussenL = e.OeffnungL + 2 * d;
        }
    }
    const double z = in.Zuschlag;
    switch (in.Einbauart) {
    case 0:
        e.BreiteA = e.AussenB + 2 * z;
        e.LaengeA = e.AussenL + 2 * z;
        break;
    case 1: {
        double f = 0;
        if (!flanschFuer(e, in, f))
            return;
        e.BreiteA = e.AussenB + 2 * f + 2 * z;
        e.LaengeA = e.AussenL + 2 * f + 2 * z;
        break;
    }
    case 2:
        if (in.Bohlenbreite <= 0)
            return fehler(e, QStringLiteral("Bohlenbreite fehlt (Eingabe)"));
        e.BreiteA = e.OeffnungB + 2 * in.Bohlenbreite + 2 * z;
        e.LaengeA = e.OeffnungL + 2 * in.Bohlenbreite + 2 * z;
        break;
    default: break;
    }
    if (ergebnisPruefen(e))
        e.Markiert = e.WanddickeVorgabe || e.FlanschVorgabe;
}

} // namespace

void LKAussparungBerechnen(TLKAussparungEinbau& ergebnis, const TLKEinbauEingabe& eingabe)
{
    ergebnis = TLKAussparungEinbau{};
    ergebnis.Einbauart = eingabe.Einbauart;
    if (eingabe.MitHerstellerangabe)
        hersteller(ergebnis, eingabe);
    else if (eingabe.NachAussenmass)
        nachAussenmass(ergebnis, eingabe);
    else
        nachKranz(ergebnis, eingabe);
}

QString LKZahlText(double x)
{
    // NaN and negative as 0; a damaged file's huge value stays a number.
    if (!(x > 0))
        x = 0;
    x = std::min(x, 1e15);
    const long long n = std::llround(std::nearbyint(x * 10));
    QString text = QString::number(n / 10);
    if (n % 10 != 0)
        text += QLatin1Char(',') + QString::number(n % 10);
    return text;
}

QString LKMmText(double meter)
{
    return LKZahlText(meter * 1000);
}

QString LKCmText(double meter)
{
    return LKZahlText(meter * 100);
}

QString LKStandardKuppelform()
{
    return QStringLiteral("flache Kuppel");
}

double LKKuppelhoehe(double x)
{
    return x > 0 ? x / 2 : 0;
}

double LKKuppelradius(double a, double h)
{
    return a > 0 && h > 0 ? (a * a + h * h) / (2 * h) : 0;
}

double LKKuppelpunkt(double a, double h, double t, double& x, double& y)
{
    const double r = LKKuppelradius(a, h);
    if (r <= 0) {
        x = t * a;
        y = 0;
        return y;
    }
    t = std::clamp(t, -1.0, 1.0);
    const double phi = 2 * t * std::atan(h / a);
    x = r * std::sin(phi);
    const double roh = r * std::cos(phi) - (r - h);
    y = roh < 0 ? 0 : roh;
    return roh;
}

void LKKuppelStuetzpunkt(double a, double h, int k, int n, double& x, double& y)
{
    if (n < 1)
        n = 1;
    k = std::clamp(k, 0, n);
    if (k == n) {
        x = 0;
        y = h < 0 ? 0 : h;
        return;
    }
    LKKuppelpunkt(a, h, 1 - double(k) / n, x, y);
}
