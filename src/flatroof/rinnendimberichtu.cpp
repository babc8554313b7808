// The short result of the gutter calculation of eaves and the report
// "Rinnendimensionierung – Steildach" of one gutter dimensioning.
#include "flatroof/berichtpdfu.h"
#include "flatroof/rinnendimu.h"
#include "flatroof/windsogsteildachu.h"

#include "project/Projekt.h"
#include "roofparts/Rinnen.h"

#include <QDate>

namespace {

const QString CRLF = QStringLiteral("\r\n");

QString fmt(double x, int n)
{
    return FDFloatToStr(x, n);
}

// The reason appears only beside red, as in "rot (kein Ablauf)"; for green it is dropped. Callers
// pass the words, so the short text can write capitals and the tables small letters.
QString farbe(bool gruen, const QString& grund, const QString& gruenText, const QString& rotText)
{
    return gruen ? gruenText : rotText + QStringLiteral(" (") + grund + QStringLiteral(")");
}

// Without trailing blanks and line ends, one fixed-pitch line per line.
void addFest(QStringList& zeilen, QString text)
{
    // The texts end with a line break, which would otherwise become an empty line at the end of
    // the block. Blanks at the start stay, because the indentation shows what belongs to which
    // eave.
    while (!text.isEmpty() && (text.back().isSpace()))
        text.chop(1);
    // Line ends are unified before splitting, or a carriage return would remain at the end of each
    // printed line: "a\r\nb\r\n" becomes the two lines "a" and "b".
    text.replace(CRLF, QStringLiteral("\n"));
    for (const QString& z : text.split(QLatin1Char('\n')))
        AddBerichtFest(zeilen, z);
}

// Covers the result list alone. Callers that also read an input list with the same index have to
// check that list's size themselves.
bool hatErgebnis(const TESAnlageErgebnis& e, qint32 i)
{
    return i >= 0 && i < qint32(e.Traufen.size());
}

} // namespace

// Writes one line per eave, then indented lines for its sections and outlets. Index a addresses
// the input and the result of the same eave, so the two lists must stay in the same order.
void ESErgebnisAlsText(QString& text, const TESAnlage& anlage, const TESAnlageErgebnis& ergebnis)
{
    text.clear();
    // Without a calculation this one line is the whole text, so no stale or zero figures are shown
    // as results.
    if (!ergebnis.Berechnet) {
        text = QStringLiteral("  nicht berechenbar (Regenspende fehlt)") + CRLF;
        return;
    }
    text += QStringLiteral("  r(5,5) = ") + fmt(anlage.Regenspende, 1) + QStringLiteral(" l/(s·ha)") + CRLF;
    // The eaves follow the order stored in the result and are not sorted here. An index that lacks
    // an input or a result is passed over, not reported.
    for (const qint32 a : ergebnis.Reihenfolge) {
        if (!hatErgebnis(ergebnis, a) || a >= qint32(anlage.Traufen.size()))
            continue;
        const TESTraufe& t = anlage.Traufen[size_t(a)];
        const TESTraufenErgebnis& e = ergebnis.Traufen[size_t(a)];
        text += QStringLiteral("  Traufe ") + t.Name + QStringLiteral(" (Traufhöhe ") + fmt(t.Traufhoehe, 2) +
                QStringLiteral(" m), Rinne NM ") + QString::number(e.Nennmass) + QStringLiteral(", L = ") +
                fmt(e.Laenge, 2) + QStringLiteral(" m, A = ") + fmt(e.Flaeche, 2) + QStringLiteral(" m², Q = ") +
                FmtLs(e.QGesamt) + QStringLiteral(" (Zufluss ") + FmtLs(e.QZufluss) + QStringLiteral("): ") +
                farbe(e.Gruen, e.Grund, QStringLiteral("GRÜN"), QStringLiteral("ROT")) + CRLF;
        for (const TESTraufenAbschnitt& s : e.Abschnitte) {
            text += QStringLiteral("    Abschnitt ") + s.Name + QStringLiteral(": L = ") + fmt(s.Laenge, 2) +
                    QStringLiteral(" m, A = ") + fmt(s.Flaeche, 2) + QStringLiteral(" m², Q = ") + FmtLs(s.QGesamt) +
                    QStringLiteral(", L/W = ") + fmt(s.Leistung.LW, 1);
            // Q_Rinne is written only together with F_L; a section without that factor says so
            // instead of showing a number.
            if (s.Leistung.FLVorhanden)
                text += QStringLiteral(", F_L = ") + fmt(s.Leistung.FL, 3) + QStringLiteral(", Q_Rinne = ") +
                        FmtLs(s.Leistung.QRinne);
            else
                text += QStringLiteral(", kein F_L");
            text += QStringLiteral(": ") + farbe(s.Gruen, s.Grund, QStringLiteral("grün"), QStringLiteral("rot")) + CRLF;
        }
        // Outlet k of the input belongs to result k; the loop ends with the shorter of the two
        // lists, so an outlet without a result does not appear.
        for (size_t k = 0; k < e.AblaufErgebnisse.size() && k < t.Ablaeufe.size(); ++k) {
            const TESTraufenAblaufErgebnis& r = e.AblaufErgebnisse[k];
            const TESTraufenAblauf& ab = t.Ablaeufe[k];
            text += QStringLiteral("    Ablauf ") + ab.Name + QStringLiteral(": Q = ") + FmtLs(r.Q) +
                    QStringLiteral(", Q_Ablauf = ") + FmtLs(r.QAblauf);
            if (r.Herstellerwert)
                text += QStringLiteral(" (Herstellerwert)");
            text += QStringLiteral(", Fallleitung d_i ") + QString::number(r.Di) + QStringLiteral(" mm: ") +
                    FmtLs(r.QFall);
            // A negative Ziel stands for the ground pipe. Otherwise the number itself is printed,
            // not the name of the eave.
            text += ab.Ziel < 0 ? QStringLiteral(", Ziel Grundleitung")
                                : QStringLiteral(", Ziel Traufe ") + QString::number(ab.Ziel);
            text += CRLF;
        }
    }
}

// Appends the report section by section to zeilen and prints nothing itself. Three lists are
// linked by index: a.Traufen with the names and data points, a.Anlage.Traufen with the calculation
// input and e.Traufen with the results. Reordering one of them alone would put figures beside the
// wrong eave. Column widths stay in force until the next AddBerichtSpalten, so the number of cells
// per row has to match the last call.
void BuildRinnendimSteildachBericht(QStringList& zeilen, const TRDAuswertung& a, const TFDProtokoll* protokoll,
                                    const QString& projektname)
{
    const TESAnlageErgebnis& e = a.Ergebnis;
    AddBerichtTitel(zeilen, QStringLiteral("Rinnendimensionierung – Steildach"));

    AddBerichtUeberschrift(zeilen, QStringLiteral("Projekt"));
    AddBerichtSpalten(zeilen, {QStringLiteral("<62"), QStringLiteral("<0")});
    const QString name = projektname.trimmed();
    AddBerichtWert(zeilen, QStringLiteral("Projekt"), name.isEmpty() ? QStringLiteral("ohne Projektname") : name);
    AddBerichtWert(zeilen, QStringLiteral("Datum"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    AddBerichtWert(zeilen, QStringLiteral("Regenspende r(5,5)"),
                   a.Anlage.Regenspende > 0
                       ? fmt(a.Anlage.Regenspende, 1) +
                             QStringLiteral(" l/(s·ha), örtlicher Wert ohne Sicherheitsfaktor (M106 Abschnitt 3)")
                       : QStringLiteral("nicht angegeben – keine Berechnung"));
    AddBerichtWert(zeilen, QStringLiteral("Abflussbeiwert C"), QStringLiteral("1,0 (DIN 1986-100, Tabelle 10, Steildach)"));
    // The gutter preset comes from the global current project and not from the evaluation; with no
    // project open the row is left out.
    if (const TProjekt* p = AktuellesProjekt)
        AddBerichtWert(zeilen, QStringLiteral("Vorgabe Rinnenknopf"),
                       QStringLiteral("Nennmaß ") + QString::number(p->Nennmass) + QStringLiteral(" halbrund") +
                           (p->Aktiv ? QString() : QStringLiteral(" (noch nicht bestätigt)")));
    AddBerichtWert(zeilen, QStringLiteral("Steildach-Rinnen"), QString::number(a.Traufen.size()));

    AddBerichtUeberschrift(zeilen, QStringLiteral("Traufen (höchste zuerst)"));
    // The column layout is set only when rows follow; without gutters a plain sentence replaces
    // the table.
    if (a.Traufen.empty()) {
        AddBerichtText(zeilen, QStringLiteral("keine Steildach-Rinne"));
    } else {
        AddBerichtSpalten(zeilen, {QStringLiteral("<52"), QStringLiteral(">16"), QStringLiteral(">14"),
                                   QStringLiteral(">16"), QStringLiteral(">12"), QStringLiteral(">18"),
                                   QStringLiteral(">18"), QStringLiteral("<0")});
        AddBerichtKopfzeile(zeilen, {QStringLiteral("Traufe"), QStringLiteral("Höhe m"), QStringLiteral("NM"),
                                     QStringLiteral("L m"), QStringLiteral("Ecken"), QStringLiteral("A m²"),
                                     QStringLiteral("Q l/s"), QStringLiteral("Farbe")});
        // Counts green rows while the table is written, but the total below is the full number of
        // gutters. With three gutters, two green and one without a result, the line reads "2 von 3
        // Rinnen grün."
        int gruen = 0;
        for (const qint32 i : e.Reihenfolge) {
            // The name and corner count come from a.Traufen and the figures from the result, so
            // the index has to fit both lists.
            if (!hatErgebnis(e, i) || i >= qint32(a.Traufen.size()))
                continue;
            const TRDTraufe& t = a.Traufen[size_t(i)];
            const TESTraufenErgebnis& r = e.Traufen[size_t(i)];
            gruen += r.Gruen ? 1 : 0;
            AddBerichtZeile(zeilen, {t.Name, fmt(t.Traufhoehe, 2), QString::number(r.Nennmass), fmt(r.Laenge, 2),
                                     QString::number(t.Ecken), fmt(r.Flaeche, 2), fmt(r.QGesamt, 2),
                                     farbe(r.Gruen, r.Grund, QStringLiteral("grün"), QStringLiteral("rot"))});
        }
        AddBerichtFett(zeilen, QString::number(gruen) + QStringLiteral(" von ") + QString::number(a.Traufen.size()) +
                                   QStringLiteral(" Rinnen grün."));
    }

    // Fills cells that have no value, so that a missing figure is not mistaken for a zero.
    const QString strich = QStringLiteral("–");
    AddBerichtUeberschrift(zeilen, QStringLiteral("Abschnitte (Wasserscheide bis Ablauf)"));
    if (!a.Traufen.empty()) {
        // The outlet column holds "A1 bei 123,45 m" on one line; the colour
        // keeps room for its words ("rot (kein Ablauf; neu zu berechnen)").
        AddBerichtSpalten(zeilen, {QStringLiteral("<25"), QStringLiteral(">10"), QStringLiteral(">11"),
                                   QStringLiteral(">10"), QStringLiteral(">10"), QStringLiteral(">10"),
                                   QStringLiteral(">14"), QStringLiteral("<26"), QStringLiteral(">15"),
                                   QStringLiteral(">13"), QStringLiteral("<0")});
        AddBerichtKopfzeile(zeilen, {QStringLiteral("Abschnitt"), QStringLiteral("L m"), QStringLiteral("A m²"),
                                     QStringLiteral("Q l/s"), QStringLiteral("L/W"), QStringLiteral("F_L"),
                                     QStringLiteral("Q_Rinne"), QStringLiteral("Ablauf"), QStringLiteral("Q_Ablauf"),
                                     QStringLiteral("Q_Fall"), QStringLiteral("Farbe")});
        // Uses the same eave order as the table above, which lets the reader follow an eave from
        // one table to the next.
        for (const qint32 i : e.Reihenfolge) {
            if (!hatErgebnis(e, i) || i >= qint32(a.Anlage.Traufen.size()))
                continue;
            const TESTraufenErgebnis& r = e.Traufen[size_t(i)];
            const TESTraufe& t = a.Anlage.Traufen[size_t(i)];
            for (const TESTraufenAbschnitt& s : r.Abschnitte) {
                // The row takes the outlet's name from the input and its capacities from the
                // result, so the index must be valid in both. A section without an outlet has a
                // negative index; it then shows "kein" and two dashes.
                const bool mit = s.Ablauf >= 0 && s.Ablauf < qint32(r.AblaufErgebnisse.size()) &&
                                 s.Ablauf < qint32(t.Ablaeufe.size());
                const TESTraufenAblaufErgebnis* ae = mit ? &r.AblaufErgebnisse[size_t(s.Ablauf)] : nullptr;
                AddBerichtZeile(zeilen,
                                {s.Name, fmt(s.Laenge, 2), fmt(s.Flaeche, 2), fmt(s.QGesamt, 2), fmt(s.Leistung.LW, 1),
                                 s.Leistung.FLVorhanden ? fmt(s.Leistung.FL, 3) : strich, fmt(s.Leistung.QRinne, 2),
                                 ae ? t.Ablaeufe[size_t(s.Ablauf)].Name : QStringLiteral("kein"),
                                 ae ? fmt(ae->QAblauf, 2) : strich, ae ? fmt(ae->QFall, 2) : strich,
                                 farbe(s.Gruen, s.Grund, QStringLiteral("grün"), QStringLiteral("rot"))});
            }
        }
    }

    AddBerichtUeberschrift(zeilen, QStringLiteral("Abläufe und Fallleitungen"));
    // One outlet at one eave is enough for the tables; eaves without outlets simply add no rows.
    bool abl = false;
    for (const TESTraufe& t : a.Anlage.Traufen)
        abl = abl || !t.Ablaeufe.empty();
    if (!abl) {
        AddBerichtText(zeilen, QStringLiteral("keine Abläufe gesetzt"));
    } else {
        // The rows mix names from a.Traufen with outlets from a.Anlage.Traufen, so the loops stop
        // at the shorter list. The order here is that of the lists, not the height order of the
        // tables above.
        const size_t n = std::min(a.Traufen.size(), a.Anlage.Traufen.size());
        AddBerichtSpalten(zeilen, {QStringLiteral("<44"), QStringLiteral(">10"), QStringLiteral(">10"),
                                   QStringLiteral("<22"), QStringLiteral("<19"), QStringLiteral("<31"),
                                   QStringLiteral("<0")});
        AddBerichtKopfzeile(zeilen, {QStringLiteral("Ablauf"), QStringLiteral("NM"), QStringLiteral("d_i"),
                                     QStringLiteral("Ausführung"), QStringLiteral("Laubfang"),
                                     QStringLiteral("Herstellerwert"), QStringLiteral("Ziel")});
        // First table: the outlets as entered. It needs no results and is therefore filled even
        // when the calculation did not run.
        for (size_t i = 0; i < n; ++i) {
            const TRDTraufe& d = a.Traufen[i];
            const TESTraufe& t = a.Anlage.Traufen[i];
            for (size_t k = 0; k < t.Ablaeufe.size(); ++k) {
                const TESTraufenAblauf& ab = t.Ablaeufe[k];
                // A value above 0 is shown with its source, anything else as a dash.
                QString hersteller = ab.Herstellerwert > 0 ? fmt(ab.Herstellerwert, 2) +
                                                                 QStringLiteral(" l/s, Quelle: ") + ab.HerstellerQuelle
                                                           : strich;
                // Added to whatever stands in the cell, so an outlet left at its presets can read
                // "– (Angaben nicht gesetzt: Vorgabe)". The flag list may be shorter than the
                // outlet list; a missing flag counts as not set.
                if (k < d.AblaufVorgabe.size() && d.AblaufVorgabe[k])
                    hersteller += QStringLiteral(" (Angaben nicht gesetzt: Vorgabe)");
                // The target is asked for by eave and outlet index, so i and k must be positions
                // in the evaluation's own lists.
                AddBerichtZeile(zeilen, {d.Name + QStringLiteral(", ") + ab.Name, QString::number(ab.Nennmass),
                                         QString::number(ab.Di),
                                         ab.Art == eaOhneEinlauftrichter ? QStringLiteral("Tabelle 14")
                                                                         : QStringLiteral("Tabelle 13"),
                                         BerichtJaNein(ab.Laubfangkorb), hersteller,
                                         GetZielText(a, qint32(i), qint32(k))});
            }
        }
        // Second table: the calculated flows of the same outlets. It is kept apart from the first
        // because it depends on results and skips eaves or outlets that have none.
        AddBerichtSpalten(zeilen, {QStringLiteral("<44"), QStringLiteral(">18"), QStringLiteral(">20"),
                                   QStringLiteral("<0")});
        AddBerichtKopfzeile(zeilen, {QStringLiteral("Ablauf"), QStringLiteral("Q l/s"), QStringLiteral("Q_Ablauf l/s"),
                                     QStringLiteral("Fallleitung (f = 0,33)")});
        for (size_t i = 0; i < n; ++i) {
            const TRDTraufe& d = a.Traufen[i];
            const TESTraufe& t = a.Anlage.Traufen[i];
            if (!hatErgebnis(e, qint32(i)))
                continue;
            const TESTraufenErgebnis& r = e.Traufen[i];
            for (size_t k = 0; k < t.Ablaeufe.size() && k < r.AblaufErgebnisse.size(); ++k) {
                const TESTraufenAblaufErgebnis& ae = r.AblaufErgebnisse[k];
                QString fall = QStringLiteral("d_i ") + QString::number(ae.Di) + QStringLiteral(" mm: ") +
                               fmt(ae.QFall, 2) + QStringLiteral(" l/s");
                // The data point supplies the downpipe length, which the calculation result does
                // not hold here. The entry may be missing or null, and the object it points to
                // must still exist while the report is built.
                const TRinnenPunkt* dp = k < d.AblaufDatenPunkte.size() ? d.AblaufDatenPunkte[k] : nullptr;
                // An unset length of 0 is left out and not printed as "0,00 m".
                if (dp && dp->Ablauf.HatAblauf && dp->Ablauf.FallleitungLaenge > 0)
                    fall += QStringLiteral(", Länge ") + fmt(dp->Ablauf.FallleitungLaenge, 2) + QStringLiteral(" m");
                AddBerichtZeile(zeilen, {d.Name + QStringLiteral(", ") + t.Ablaeufe[k].Name, fmt(ae.Q, 2),
                                         fmt(ae.QAblauf, 2), fall});
            }
        }
    }

    AddBerichtUeberschrift(zeilen, QStringLiteral("Mengen für das LV"));
    // The quantities are derived from the evaluation by RDLVMengen, one finished text per line; an
    // empty list is stated as "keine" so that the section does not look cut off.
    const QStringList mengen = RDLVMengen(a);
    if (mengen.isEmpty())
        AddBerichtText(zeilen, QStringLiteral("keine"));
    for (const QString& m : mengen)
        AddBerichtText(zeilen, m);
    // The downpipe reaches the LV through the pool's choice of its size (FALLLEITUNGDI).
    AddBerichtText(zeilen, QStringLiteral("Hinweis: Die LV-Erstellung übernimmt Rinnen als Länge der Dachrinnen-Kanten "
                                          "und Abläufe als Anzahl der Ablaufpunkte, jeden mit dem Fallrohr für das d_i "
                                          "seiner Fallleitung, wo der Datenpool die Nennweiten anbietet; das Nennmaß "
                                          "geht dort noch nicht ein."));

    AddBerichtUeberschrift(zeilen, QStringLiteral("Fehler, Warnungen und Hinweise"));
    // Serves two purposes: it puts a blank line between groups but not before the first, and it
    // triggers "keine" at the end if nothing was written, which includes a null protocol.
    bool geschrieben = false;
    if (protokoll) {
        // The order of this table is the order in the report: errors, warnings, notes. A kind of
        // message that is not listed here would not be printed.
        const std::pair<TFDMeldungsart, const char*> arten[] = {
            {fmFehler, "FEHLER"}, {fmWarnung, "WARNUNGEN"}, {fmHinweis, "HINWEISE"}};
        for (const auto& [art, titel] : arten) {
            if (!protokoll->HasMeldung(art))
                continue;
            if (geschrieben)
                AddBerichtLeerzeile(zeilen);
            AddBerichtFett(zeilen, QString::fromLatin1(titel));
            // The whole list is read once per kind, which groups the messages while keeping their
            // recorded order within a group. Two warnings and one note give "WARNUNGEN" with two
            // lines, a blank line, then "HINWEISE" with one.
            for (int m = 0; m < protokoll->MeldungCount(); ++m) {
                const TFDMeldung meldung = protokoll->GetMeldung(m);
                if (meldung.Art != art)
                    continue;
                QString z = QStringLiteral("- ") + meldung.Text;
                // The source is added only if one was recorded, which avoids empty brackets.
                if (!meldung.Normstelle.isEmpty())
                    z += QStringLiteral(" (Quelle: ") + meldung.Normstelle + QStringLiteral(")");
                AddBerichtText(zeilen, z);
            }
            geschrieben = true;
        }
    }
    if (!geschrieben)
        AddBerichtText(zeilen, QStringLiteral("keine"));

    // Reuses the text of ESErgebnisAlsText, so the short form in the report cannot drift from the
    // one shown elsewhere by the same function. addFest removes its carriage returns and keeps the
    // indentation.
    AddBerichtUeberschrift(zeilen, QStringLiteral("Ergebnis in Kurzform"));
    QString kurz;
    ESErgebnisAlsText(kurz, a.Anlage, a.Ergebnis);
    addFest(zeilen, kurz);

    // The heading depends on recorded steps too, so a protocol that holds nothing but messages
    // does not leave an empty section.
    if (protokoll && protokoll->SchrittCount() > 0) {
        AddBerichtUeberschrift(zeilen, QStringLiteral("Rechenweg (Rechenschritte mit Normstellen)"));
        QString weg;
        protokoll->AsText(weg);
        addFest(zeilen, weg);
    }
    AddBerichtHinweis(zeilen);
}

// Builds the complete list of lines first and then hands it to the printer. The project name is
// passed on untrimmed as well, since the report body trims its own copy and replaces a blank name
// there only.
void DruckeRinnendimSteildachBericht(TPagePrinter& drucker, const TRDAuswertung& a, const TFDProtokoll* protokoll,
                                     const QString& projektname)
{
    QStringList zeilen;
    BuildRinnendimSteildachBericht(zeilen, a, protokoll, projektname);
    PrintBericht(drucker, zeilen, QStringLiteral("Rinnendimensionierung – Steildach"), projektname);
}
