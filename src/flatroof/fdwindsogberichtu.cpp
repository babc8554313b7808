/*
 * Builds the line list of the flat-roof wind-suction report and hands it to the printer.
 * WFDBerichtZeilen reads a finished model and calculation and appends lines section by section in
 * printed order; DruckeWFDBericht fills a new list with it and passes that to PrintBericht. Input
 * values come from the copy stored in the calculation, wall counts and the inner area from the
 * model, so both arguments must belong to the same run. Besides its arguments the report reads the
 * current project, to compare its fastener load with the one calculated.
 */
#include "flatroof/fdwindsogberichtu.h"

#include "building/Flachdach.h"
#include "flatroof/berichtpdfu.h"
#include "project/Projekt.h"

#include <cmath>

const QString WFDBerichtTitel = QStringLiteral("Windsog Flachdach – Befestiger");

namespace {

QString Z(double x, int n)
{
    return FDFloatToStr(x, n);
}

} // namespace

void WFDBerichtZeilen(QStringList& z, const TWFDModell& m, const TWFDRechnung& r, const QString& projektname)
{
    const TWFDEingabe& ein = r.Eingaben;
    const TWFDErgebnis& erg = r.Ergebnis;
    // Column layout of the three sections that print name and value. The result table sets seven
    // columns of its own, one for each cell of its rows.
    const QString zweiSpalten[] = {QStringLiteral("<62"), QStringLiteral("<0")};
    const QStringList spalten(std::begin(zweiSpalten), std::end(zweiSpalten));

    AddBerichtTitel(z, WFDBerichtTitel);

    AddBerichtUeberschrift(z, QStringLiteral("Projekt"));
    AddBerichtSpalten(z, spalten);
    AddBerichtProjektWerte(z, projektname);
    // A model without a roof leaves the line out.
    if (m.FlachDach) {
        QString dachname;
        m.FlachDach->GetName(dachname);
        AddBerichtWert(z, QStringLiteral("Flachdach"), dachname);
    }

    AddBerichtUeberschrift(z, QStringLiteral("Eingaben"));
    AddBerichtSpalten(z, spalten);
    AddBerichtWert(z, QStringLiteral("Windzone"),
                   QString::number(ein.Windzone) + QStringLiteral(" (DIN EN 1991-1-4/NA, Anhang NA.A)"));
    // The value is tested against NALagen before it indexes the name table. RechneFlachdach clamps
    // it to 0 to 255, so no negative value arrives from there.
    AddBerichtWert(z, QStringLiteral("Lage"), ein.Lage < NALagen ? WFDLageName[ein.Lage] : QStringLiteral("?"));
    AddBerichtWert(z, QStringLiteral("Höhe über NN"), Z(ein.HoeheNN, 0) + QStringLiteral(" m"));
    AddBerichtWert(z, QStringLiteral("Gebäudehöhe h"), Z(ein.Hoehe, 2) + QStringLiteral(" m (Oberkante Tragdecke, ohne Attika)"));
    // The number of parapet walls decides here, not the height: with none, the fixed text also
    // states the sharp-edged roof border.
    AddBerichtWert(z, QStringLiteral("Attikahöhe h_p"),
                   m.AttikaAnzahl == 0
                       ? QStringLiteral("0,00 m (keine Attika, scharfkantiger Dachrand)")
                       : Z(ein.Attikahoehe, 2) + QStringLiteral(" m (größte Attikahöhe über Tragdecke, ") +
                             QString::number(m.AttikaAnzahl) + QStringLiteral(" Attika-Wände)"));
    AddBerichtWert(z, QStringLiteral("Grundriss b × d"),
                   Z(ein.LaengeB, 2) + QStringLiteral(" m × ") + Z(ein.LaengeD, 2) +
                       QStringLiteral(" m (Wandlängen, Außenmaß)"));
    // Shown when the inner area is above 0 and more than 0.005 m² below b · d, so a roof without
    // parapet widths does not get the line.
    if (WFDMitDachflaecheInnen(m))
        AddBerichtWert(z, QStringLiteral("Dachfläche innen"),
                       Z(m.FlaecheInnen, 2) + QStringLiteral(" m² (Bezugsfläche der Befestiger)"));
    AddBerichtWert(z, QStringLiteral("Wände"),
                   QString::number(m.WandAnzahl) + QStringLiteral(" (") + QString::number(m.AttikaAnzahl) +
                       QStringLiteral(" Attika, ") + QString::number(m.TraufeAnzahl) + QStringLiteral(" Traufe, ") +
                       QString::number(m.OrtgangAnzahl) + QStringLiteral(" Ortgang, ") +
                       QString::number(m.AufgehendAnzahl) + QStringLiteral(" aufgehende Wand)"));
    AddBerichtWert(z, QStringLiteral("Gebäudehöhe je Wand"), m.WandText);
    AddBerichtWert(z, QStringLiteral("Dachneigung"), QStringLiteral("0° (Flachdach; das Gefälle liegt in der Gefälledämmung)"));

    AddBerichtUeberschrift(z, QStringLiteral("Befestiger"));
    AddBerichtSpalten(z, spalten);
    // An R_d of 0 or less counts as not given.
    AddBerichtWert(z, QStringLiteral("Bemessungslast R_d je Befestiger"),
                   ein.Rd > 0 ? Z(ein.Rd, 2) + QStringLiteral(" kN")
                              : QStringLiteral("nicht angegeben – keine Befestigerzahl"));
    // The line appears when the project holds a load above 0 that differs from the one calculated.
    // With 0.50 in the project and 0.60 from the dialog, the line above prints 0,60 and this one
    // 0,50. The tolerance 1e-9 keeps floating-point noise from counting as a change.
    if (const TProjekt* p = AktuellesProjekt; p && p->BefestigerFd > 0 && std::abs(p->BefestigerFd - ein.Rd) > 1e-9)
        AddBerichtWert(z, QStringLiteral("Befestiger F_d im Projekt"),
                       Z(p->BefestigerFd, 2) + QStringLiteral(" kN (im Dialog geändert, nicht gespeichert)"));
    AddBerichtWert(z, QStringLiteral("Teilsicherheitsbeiwert γ"), Z(WFDGammaQ, 1));
    AddBerichtWert(z, QStringLiteral("Mindestwerte"),
                   QStringLiteral("R_d mindestens ") + Z(WFDRdMindest, 2) + QStringLiteral(" kN; mindestens ") +
                       Z(WFDBefestigerMindest, 1) + QStringLiteral(" Befestiger/m², Aufrundung auf ") +
                       Z(WFDBefestigerSchritt, 1));

    AddBerichtUeberschrift(z, QStringLiteral("Ergebnis"));
    // Printed before the test of Berechnet, so the reason still stands here when the table is left
    // out.
    AddBerichtFett(z, r.Status);
    if (erg.Berechnet) {
        AddBerichtSpalten(z, {QStringLiteral("<22"), QStringLiteral(">20"), QStringLiteral(">26"), QStringLiteral(">26"),
                              QStringLiteral(">28"), QStringLiteral(">25"), QStringLiteral(">0")});
        AddBerichtKopfzeile(z, {QStringLiteral("Bereich"), QStringLiteral("c_pe,1"), QStringLiteral("Windsog w_e kN/m²"),
                                QStringLiteral("Bemessung w_d kN/m²"), QStringLiteral("Befestiger/m²"),
                                QStringLiteral("Fläche m²"), QStringLiteral("Stück")});
        const QString strich = QStringLiteral("–");
        // BereichAnzahl bounds the loop, not the size of Bereiche.
        for (int i = 0; i < erg.BereichAnzahl; ++i) {
            const TWFDBereich& b = erg.Bereiche[size_t(i)];
            const TWFDBereichswerte& w = b.Werte;
            // Fasteners per m² need a usable R_d, pieces also need MitStueckzahl. The dash keeps a
            // missing figure from being read as zero fasteners.
            AddBerichtZeile(z, {BereichName(b), Z(w.Cpe, 2), Z(w.We, 3), Z(w.Wd, 3),
                                erg.RdVorhanden ? Z(w.N, 1) : strich, Z(w.Flaeche, 2),
                                erg.RdVorhanden && erg.MitStueckzahl ? QString::number(w.Stueck) : strich});
        }
        // Area and pieces are the columns that add up; the four empty cells stand under
        // coefficient, pressures and fasteners per m². The row needs all seven cells to keep the
        // total under its column.
        AddBerichtSummenzeile(z, {QStringLiteral("zusammen"), QString(), QString(), QString(), QString(),
                                  Z(erg.FlaecheGesamt, 2),
                                  erg.MitStueckzahl ? QString::number(erg.StueckGesamt) : strich});
        AddBerichtLeerzeile(z);
        // Above 0 when RechneFlachdach has shrunk zone H. The note explains why the zone areas add
        // up to the inner area although the edge zones are measured to the outer dimensions.
        if (r.ReduktionH > 0)
            AddBerichtText(z, QStringLiteral("Bezugsfläche: Dachfläche innen ") + Z(m.FlaecheInnen, 2) +
                                  QStringLiteral(" m². Die Randbereiche F, G (auch G (Wand)) und I gelten nach "
                                                 "Außenmaß, Bereich H ist um ") +
                                  Z(r.ReduktionH, 2) +
                                  QStringLiteral(" m² auf die Dachfläche innen verkleinert (Stück = Befestiger/m² · "
                                                 "Fläche, aufgerundet)."));
        AddBerichtText(z, QStringLiteral("Geschwindigkeitsdruck q_p = ") + Z(erg.Qp, 2) + QStringLiteral(" kN/m² (Tabelle ") +
                              Z(erg.QpTabelle, 2) + QStringLiteral(" kN/m², Erhöhung über 800 m ü. NN ") +
                              Z(erg.Faktor, 2) + QStringLiteral("), Bezugshöhe z_e = ") + Z(erg.Ze, 2) +
                              QStringLiteral(" m, h_p/h = ") + Z(erg.HpH, 3) + QStringLiteral(", e = ") + Z(erg.E, 2) +
                              QStringLiteral(" m, f = ") + Z(erg.F, 2) + QStringLiteral(" m."));
        AddBerichtText(z, QStringLiteral("Normen: DIN EN 1991-1-4/NA, Tabelle NA.B.3 (vereinfachtes Verfahren bis 25 m); "
                                         "DIN EN 1991-1-4, Tabelle 7.2; Hinweise zur Lastenermittlung 4.2.1.2, Tabelle 5 "
                                         "(Bereich I: −0,6); ") +
                              FDNormFlachdachrichtlinie +
                              QStringLiteral(", Anhang II (Tabellen II.1 bis II.3) und 2.9.4."));
    }

    AddBerichtUeberschrift(z, QStringLiteral("Hinweise, Warnungen und Fehler"));
    // RechneFlachdach ends each message line with CR LF, so the text carries a line end after its
    // last line. A run without messages gives an empty text, which prints as "keine".
    const QString meldungen = BerichtOhneEnde(r.Meldungen);
    AddBerichtText(z, meldungen.trimmed().isEmpty() ? QStringLiteral("keine") : meldungen);

    AddBerichtUeberschrift(z, QStringLiteral("Rechenweg (Protokoll mit Normstellen)"));
    AddBerichtFest(z, BerichtOhneEnde(r.Protokoll));

    AddBerichtHinweis(z);
}

void DruckeWFDBericht(TPagePrinter& drucker, const TWFDModell& modell, const TWFDRechnung& rechnung,
                      const QString& projektname)
{
    // Starts empty because WFDBerichtZeilen appends and does not clear.
    QStringList zeilen;
    WFDBerichtZeilen(zeilen, modell, rechnung, projektname);
    PrintBericht(drucker, zeilen, WFDBerichtTitel, projektname);
}
