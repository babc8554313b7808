// One press of "Berechnen": the model and the four dialog values through
// the calculation, zone H shrunk to the inner area, status and texts.
#include "flatroof/fdwindsogu.h"

#include "foundation/Languages.h"

#include <QStringList>
#include <algorithm>

namespace {

const QString kTitel = QStringLiteral("WINDSOG FLACHDACH");

QString Z(double x, int n)
{
    return FDFloatToStr(x, n);
}

// Takes the raw dialog value, not the clamped one, so both bounds are tested before the table is
// read.
QString Lage(int lage)
{
    return lage >= 0 && lage < NALagen ? WFDLageName[lage] : QStringLiteral("?");
}

// The message lines of one kind: "- text", then the source on its own line.

QString Zeilen(const QStringList& z)
{
    QString s;
    for (const QString& l : z)
        s += l + QStringLiteral("\r\n");
    return s;
}

} // namespace

TWFDRechnung RechneFlachdach(const TWFDModell& modell, int windzone, int lage, double hoeheNN, double rd)
{
    TWFDRechnung r;
    const QString hinweis = WFDRechteckHinweis(modell);
    // Without a rectangle the calculation is not called. The protocol then holds the reason and
    // the model text, so the user still sees what was taken over.
    if (!hinweis.isEmpty()) {
        r.Status = Translate(QStringLiteral("Nicht gerechnet"));
        r.Protokoll = kTitel + QStringLiteral("\r\n\r\n") + hinweis + QStringLiteral(".\r\n\r\n") + WFDModellText(modell);
        return r;
    }

    TWFDEingabe ein = WFDEingabeInit();
    ein.Windzone = windzone;
    // Clamped before the cast, as 256 would wrap to 0 in a quint8 and pass for another class.
    ein.Lage = quint8(std::clamp(lage, 0, 255));
    ein.HoeheNN = hoeheNN;
    ein.Hoehe = modell.HoeheTragdecke;
    ein.Attikahoehe = modell.AttikahoeheMax;
    ein.LaengeB = modell.LaengeB;
    ein.LaengeD = modell.LaengeD;
    ein.Dachneigung = 0;
    ein.Rd = rd;
    // Each edge brings its own kind and heights from the model's arrays, while Hoehe and
    // Attikahoehe above hold one value for the whole roof.
    ein.JeKante = true;
    ein.Aufgehend = modell.KanteAufgehend;
    ein.Wandhoehe = modell.KanteWandhoehe;
    ein.KantenAttikahoehe = modell.KanteAttikahoehe;

    TFDProtokoll p;
    TWFDErgebnis erg;
    BerechneWindsogFlachdach(ein, &p, erg);
    // Added after the calculation, so it follows the calculation's own hints, and before the
    // protocol is read below.
    if (modell.OrtgangAnzahl > 0)
        p.AddMeldung(fmHinweis,
                     QStringLiteral("Annahme: Ortgang scharfkantig gerechnet. Eine Ortgang-Blende zählt nur als Attika "
                                    "(h_p), wenn sie über die fertige Abdichtung ragt; das ist im Modell nicht erfasst."),
                     QStringLiteral("DIN EN 1991-1-4, 7.2.3 und Tabelle 7.2 (Randausbildung)"));

    // The edge and corner zones keep their areas to the outer dimensions;
    // only H takes up the parapet widths.
    double reduktion = 0;
    // With 60 m² in total and 50.76 m² inside, H gives up 9.24 m². If H has only 5 m², the minimum
    // takes those 5 and its area does not fall below 0. Differences up to 0.005 m² are ignored.
    // This runs before the status and the copy into r, so both read the reduced result.
    if (erg.Berechnet && modell.FlaecheInnen > 0 && erg.FlaecheGesamt - 0.005 > modell.FlaecheInnen) {
        reduktion = std::min(erg.Summen[wbH].Flaeche, erg.FlaecheGesamt - modell.FlaecheInnen);
        VerkleinereBereichH(erg, reduktion);
    }

    // The order sets the priority: a result that needs a separate proof gets state 1 even when it
    // has a piece count. State 0 is left for a full result with pieces, 2 for none at all.
    if (!erg.Berechnet) {
        r.Zustand = 2;
        r.Status = Translate(QStringLiteral("Nicht berechenbar – siehe Fehler im Protokoll"));
    } else if (erg.Einzelnachweis) {
        r.Zustand = 1;
        r.Status = Translate(QStringLiteral("Einzelnachweis erforderlich – siehe Warnungen"));
    } else if (erg.MitStueckzahl) {
        r.Zustand = 0;
        r.Status = Translate(QStringLiteral("Gerechnet")) + QStringLiteral(": q_p = ") + Z(erg.Qp, 2) +
                   QStringLiteral(" kN/m², ") + QString::number(erg.StueckGesamt) + QLatin1Char(' ') +
                   Translate(QStringLiteral("Befestiger"));
    } else {
        r.Zustand = 1;
        r.Status = Translate(QStringLiteral("Gerechnet, Befestiger ohne Nachweis (R_d fehlt oder liegt unter 0,40 kN)"));
    }

    QStringList prot, meld;
    prot << kTitel;
    prot << QStringLiteral("Eingaben: Windzone ") + QString::number(windzone) + QStringLiteral(", ") + Lage(lage) +
                QStringLiteral(", ") + Z(hoeheNN, 0) + QStringLiteral(" m ü. NN, h = ") + Z(modell.HoeheTragdecke, 2) +
                QStringLiteral(" m, h_p = ") + Z(modell.AttikahoeheMax, 2) + QStringLiteral(" m, b = ") +
                Z(modell.LaengeB, 2) + QStringLiteral(" m, d = ") + Z(modell.LaengeD, 2) + QStringLiteral(" m, R_d = ") +
                Z(rd, 2) + QStringLiteral(" kN");
    prot << QString();
    prot << WFDModellText(modell).split(QStringLiteral("\r\n"));
    if (reduktion > 0) {
        prot << QString();
        // The heading cites nothing a user has, so it names only the area.
        prot << Translate(QStringLiteral("BEZUGSFLÄCHE"));
        prot << QStringLiteral("- ") + Translate(QStringLiteral("Bereich H um")) + QLatin1Char(' ') + Z(reduktion, 2) +
                    QStringLiteral(" m² ") + Translate(QStringLiteral("auf die Dachfläche innen verkleinert")) +
                    QStringLiteral(" (") + Z(modell.FlaecheInnen, 2) + QStringLiteral(" m²). ") +
                    Translate(QStringLiteral("Die Rechenschritte unten zeigen die Bereiche noch nach Außenmaß; "
                                             "maßgebend sind Tabelle und Summe oben."));
    }
    // Errors come first, the reverse of the enum order. Each block goes into the protocol and into
    // the separate message text.
    const struct {
        TFDMeldungsart Art;
        const char* Kopf;
    } arten[] = {{fmFehler, "FEHLER"}, {fmWarnung, "WARNUNGEN"}, {fmHinweis, "HINWEISE"}};
    for (const auto& a : arten) {
        // Without a search text this asks for the kind alone, so no heading appears without
        // messages under it.
        if (!p.HasMeldung(a.Art))
            continue;
        QStringList z;
        FDMeldungsZeilen(p, a.Art, z);
        prot << QString() << QString::fromLatin1(a.Kopf) << z;
        // The message text gets a blank line only between blocks, so it does not start with one;
        // the protocol already has lines above.
        if (!meld.isEmpty())
            meld << QString();
        meld << QString::fromLatin1(a.Kopf) << z;
    }
    prot << QString() << QStringLiteral("RECHENSCHRITTE");
    FDSchrittZeilen(p, prot);

    // Set only on this path; the early return above leaves it at its default.
    r.Gerechnet = true;
    r.Eingaben = ein;
    r.Ergebnis = erg;
    r.ReduktionH = reduktion;
    r.Meldungen = Zeilen(meld);
    r.Protokoll = Zeilen(prot);
    return r;
}
