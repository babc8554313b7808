// The report "GEFÄLLEDÄMMUNG" of one tapered-insulation run: fixed-layout
// text for a fixed-pitch font, labels padded so that values share a column.
#include "flatroof/fdgefaelledaemmungu.h"

#include <algorithm>

namespace {

// x with n decimals and its unit when given, else "nicht angegeben".
QString V(double x, int n, const QString& einheit)
{
    return x > 0 ? FDFloatToStr(x, n) + einheit : QStringLiteral("nicht angegeben");
}

QString MM(double meter)
{
    return FDFloatToStr(meter * 1000.0, 1) + QStringLiteral(" mm");
}

QString Z(qint64 n)
{
    return QString::number(n);
}

void Eingaben(QStringList& z, const TE4Eingabe& e)
{
    z << QStringLiteral("EINGABEN");
    z << QStringLiteral("  Plattenlänge / -breite:   ") + V(e.PlattenLaenge, 0, QStringLiteral(" mm")) +
             QStringLiteral(" / ") + V(e.PlattenBreite, 0, QStringLiteral(" mm")) +
             QStringLiteral("   (Projektangabe)");
    z << QStringLiteral("  Plattengefälle:           ") + V(e.Gefaelle, 2, QStringLiteral(" %")) +
             QStringLiteral("   (Projektangabe)");
    z << QStringLiteral("  Gefälle über:             ") + GAGefaelleUeberText[e.GefaelleUeber];
    z << QStringLiteral("  Kantenausbildung:         ") + E4KanteText[e.Kante];
    z << QStringLiteral("  λ Gefälledämmung:         ") + V(e.Lambda, 3, QStringLiteral(" W/(mK)"));
    z << QStringLiteral("  R übrige Schichten:       ") +
             (e.RUebrigeAngegeben ? FDFloatToStr(e.RUebrige, 3) + QStringLiteral(" m²K/W")
                                  : QStringLiteral("nicht angegeben"));
    z << QStringLiteral("  Anfangsdicke d_Anfang:    ") + V(e.DickeAnfang, 1, QStringLiteral(" mm"));
    z << QStringLiteral("  Grunddämmung (eigene Lage): ") +
             (e.DickeGrund > 0 ? FDFloatToStr(e.DickeGrund, 1) + QStringLiteral(" mm") : QStringLiteral("keine"));
    z << QStringLiteral("  Verlegestart am Gully:    ") +
             (e.VerlegestartAmGully ? QStringLiteral("an") : QStringLiteral("aus"));
    z << QStringLiteral("  Fang 50 mm:               ") +
             (e.FangBestaetigt ? QStringLiteral("bestätigt") : QStringLiteral("nicht bestätigt (nur Vorschlag)"));
    z << QStringLiteral("  Rohdichte:                ") + V(e.Rohdichte, 1, QStringLiteral(" kg/m³"));
    z << QStringLiteral("  Tiefpunkt-Streifen:       ") + GetStreifenText(e);
    z << QStringLiteral("  Grundplatte Einzelgully:  ") + GetGrundplatteText(e);
}

void Ergebnis(QStringList& z, const TE4Eingabe& e, const TE4Ergebnis& r)
{
    const TGAErgebnis& ga = r.GAErgebnis;
    z << QStringLiteral("ERGEBNIS");
    z << QStringLiteral("  Dachfläche (Kontur minus Aussparungen): ") + FDFloatToStr(ga.Dachflaeche, 2) +
             QStringLiteral(" m²");
    z << QStringLiteral("  mittlere Dicke:   ") + MM(ga.DickeMittel);
    SchreibeVolumenZeilen(z, ga, r.Schnittliste, QStringLiteral("  "));
    z << QStringLiteral("  Volumen geometrisch (Dickenfeld): ") + FDFloatToStr(ga.Volumen, 3) + QStringLiteral(" m³");
    z << QStringLiteral("  Bestellvolumen (ganze Platten):   ") + FDFloatToStr(r.Schnittliste.Bestellvolumen, 3) +
             QStringLiteral(" m³ (Schnittliste") +
             (r.Schnittliste.GrunddaemmungVolumen > 0 ? QStringLiteral(" und Grunddämmung auf der Dachfläche")
                                                      : QString()) +
             QLatin1Char(')');
    if (!ga.Flachzonen.empty()) {
        z << QStringLiteral("  Flach auf Tiefpunkthöhe (") + Z(CountFlachzonen(r, gfStreifen)) +
                 QStringLiteral(" Streifen, ") + Z(CountFlachzonen(r, gfGrundplatte)) +
                 QStringLiteral(" Grundplatten; Kehle waagerecht):");
        AddPlattenrasterZeilen(z, e, r, QStringLiteral("    "));
    }
    z << QStringLiteral("  größte Dicke:     ") + MM(ga.DickeMax) + QStringLiteral(" bei (") +
             FDFloatToStr(ga.OrtDickeMax.X, 2) + QStringLiteral("; ") + FDFloatToStr(ga.OrtDickeMax.Y, 2) +
             QLatin1Char(')');
    z << QStringLiteral("  Dicke am Tiefpunkt: ") + MM(r.GAEingabe.DickeTiefpunkt) +
             QStringLiteral(" (davon Grunddämmung ") + MM(ga.Grunddaemmung) + QLatin1Char(')');
    if (!r.GAEingabe.Traufen.empty()) {
        z << QStringLiteral("  Über die Traufe in die Rinne: ") + FDFloatToStr(ga.FlaecheTraufe, 2) +
                 QStringLiteral(" m² (an der Traufkante Dicke am Tiefpunkt, ohne Streifen):");
        for (size_t i = 0; i < ga.FlaecheJeTraufe.size(); ++i)
            z << QStringLiteral("    ") + (i < ga.TraufenTexte.size() ? ga.TraufenTexte[i] : QString()) +
                     QStringLiteral(": ") + FDFloatToStr(ga.FlaecheJeTraufe[i], 2) + QStringLiteral(" m²");
    }
    if (r.UWertOk) {
        z << QStringLiteral("  U-Wert keilweise: ") + FDFloatToStr(r.UWert.UGes, 4) + QStringLiteral(" W/(m²K)  (") +
                 GDNormUWert + QLatin1Char(')');
        z << QStringLiteral("    U-Wert für den eingegebenen Schichtaufbau (Gefälledämmung, Grunddämmung und R der "
                            "übrigen Schichten), keilweise gemittelt.");
        z << QStringLiteral("    Dies ist kein Nachweis nach dem Gebäudeenergiegesetz (GEG).");
    } else {
        z << QStringLiteral("  U-Wert keilweise: nicht berechnet (λ oder R der übrigen Schichten fehlt)");
    }
    if (const qint32 n = ga.AnzahlGullyNebenKnoten; n >= 1)
        z << QStringLiteral("  Fang: ") + Z(n) +
                 QStringLiteral(" Gullys liegen bis 50 mm neben einem Plattenknoten (Vorschlag, nicht verschoben - "
                                "siehe Hinweise)");
    z << QStringLiteral("  Werte gelten für die ganze Dämmdicke einschließlich Grunddämmung.");
}

void Plattenliste(QStringList& z, const TE4Ergebnis& r)
{
    const TGAErgebnis& ga = r.GAErgebnis;
    z << QString() << QStringLiteral("PLATTENLISTE NACH LAGE UND TYP");
    const double g = ga.Grunddaemmung;
    int lage = 1;
    if (g > 0.0000001) {
        z << QStringLiteral("  Lage 1 - Grunddämmung (eben): Dicke ") + MM(g) + QStringLiteral(", Fläche ") +
                 FDFloatToStr(ga.Dachflaeche, 2) + QStringLiteral(" m² (Stückzahl ermittelt der Kern nicht)");
        lage = 2;
    }
    z << QStringLiteral("  Lage ") + Z(lage) + QStringLiteral(" - Gefällelage: ") + Z(ga.AnzahlPlatten) +
             QStringLiteral(" Platten ") + FDFloatToStr(r.GAEingabe.PlattenLaenge * 1000.0, 0) +
             QStringLiteral(" × ") + FDFloatToStr(r.GAEingabe.PlattenBreite * 1000.0, 0) +
             QStringLiteral(" mm, davon ") + Z(ga.AnzahlZuschnitt) + QStringLiteral(" Zuschnitt");
    for (int t = ptNormal; t <= ptNull; ++t) {
        const qint64 zuschnitt = std::count_if(ga.Platten.begin(), ga.Platten.end(), [t](const TGAPlatte& p) {
            return p.Typ == t && p.Zuschnitt;
        });
        z << QStringLiteral("    ") + GSLinks(GDPlattentypText[t], 14) + GSRechts(Z(ga.AnzahlJeTyp[size_t(t)]), 5) +
                 QStringLiteral("  (davon ") + Z(zuschnitt) + QStringLiteral(" Zuschnitt)");
    }
    z << QStringLiteral("    Dickenklassen (Plattendicke der Gefällelage von - bis; in Klammern Gesamtdicke):");
    // Insertion sort by type, then by a clearly smaller lower thickness; the
    // others keep their order.
    std::vector<TGDDickenklasse> k = ga.Dickenklassen;
    const auto vor = [](const TGDDickenklasse& a, const TGDDickenklasse& b) {
        if (a.Typ != b.Typ)
            return a.Typ < b.Typ;
        return a.DickeMin < b.DickeMin - 0.000000001;
    };
    for (size_t i = 1; i < k.size(); ++i) {
        const TGDDickenklasse c = k[i];
        size_t j = i;
        for (; j > 0 && vor(c, k[j - 1]); --j)
            k[j] = k[j - 1];
        k[j] = c;
    }
    for (const TGDDickenklasse& c : k)
        z << QStringLiteral("      ") + GSLinks(GDPlattentypText[c.Typ], 14) + GSRechts(Z(c.Anzahl), 5) +
                 QStringLiteral(" Stk  ") + FDFloatToStr((c.DickeMin - g) * 1000.0, 1) + QStringLiteral(" - ") +
                 FDFloatToStr((c.DickeMax - g) * 1000.0, 1) + QStringLiteral(" mm  (") +
                 FDFloatToStr(c.DickeMin * 1000.0, 1) + QStringLiteral(" - ") + FDFloatToStr(c.DickeMax * 1000.0, 1) +
                 QStringLiteral(" mm)");
    z << QStringLiteral("  Aufmaß/LV: noch keine Übernahme (in Entwicklung).");
}

void Protokollteil(QStringList& z, const TE4Ergebnis& r, const TFDProtokoll& p)
{
    z << QString() << QStringLiteral("Meldungen: ") + Z(r.AnzahlFehler) + QStringLiteral(" Fehler, ") +
                          Z(r.AnzahlWarnungen) + QStringLiteral(" Warnungen, ") + Z(r.AnzahlHinweise) +
                          QStringLiteral(" Hinweise");
    static const QString ueberschrift[3] = {QStringLiteral("HINWEISE"), QStringLiteral("WARNUNGEN"),
                                            QStringLiteral("FEHLER")};
    for (TFDMeldungsart art : {fmFehler, fmWarnung, fmHinweis}) {
        z << QString() << ueberschrift[art];
        FDMeldungsZeilen(p, art, z);
    }
    z << QString() << QStringLiteral("RECHENSCHRITTE");
    FDSchrittZeilen(p, z);
}

} // namespace

void BuildGefaelledaemmungText(QString& text, const TE4Eingabe& eingabe, const TE4Ergebnis& ergebnis,
                               const TFDProtokoll* protokoll)
{
    const TE4Eingabe e = BereinigeE4Eingabe(eingabe);
    QStringList z;
    z << QStringLiteral("GEFÄLLEDÄMMUNG");
    if (const TE3Eingabe& e3 = ergebnis.E3Eingabe; e3.Gueltig) {
        QString f = QStringLiteral("Fläche: ") + Z(qint64(e3.Gullys.size())) + QStringLiteral(" Gullys, ") +
                    Z(qint64(e3.Kehlen.size())) + QStringLiteral(" Kehlen (Tieflinien), ");
        if (!e3.Traufkanten.empty())
            f += Z(qint64(e3.Traufkanten.size())) + QStringLiteral(" Traufkanten, ");
        f += Z(qint64(e3.Lichtkuppeln.size())) + QStringLiteral(" Lichtkuppel-Aussparungen, ") +
             Z(qint64(e3.Durchdringungen.size())) + QStringLiteral(" Durchdringungen");
        z << f;
    }
    z << QString();
    Eingaben(z, e);
    z << QString();
    if (!ergebnis.Ok) {
        z << QStringLiteral("ERGEBNIS: nicht gerechnet - ") + ergebnis.Meldung;
    } else {
        Ergebnis(z, e, ergebnis);
        Plattenliste(z, ergebnis);
        z << QString();
        SchreibeSchnittliste(z, ergebnis.Schnittliste);
        z << QString();
        SchreibeZusammenfassung(z, ergebnis.Schnittliste);
        z << QString();
        SchreibeBauphysik(z, ergebnis.Bauphysik);
        if (ergebnis.Bauphysik.MitUISO)
            z << QStringLiteral("  eingegebener Schichtaufbau, kein GEG-Nachweis");
    }
    if (protokoll)
        Protokollteil(z, ergebnis, *protokoll);
    text.clear();
    for (const QString& zeile : z)
        text += zeile + QStringLiteral("\r\n");
}
