// The report "Entwässerung prüfen – Flachdach" of one drainage check: project
// and roof, the project values, gullies and overflows, Teil B, the eaves
// gutters, the result, the messages and the calculation path.
#include "flatroof/entwaesserungpruefenu.h"
#include "flatroof/entwaesserungpruefenintern.h"

#include "building/Flachdach.h"
#include "flatroof/berichtpdfu.h"

using namespace e3intern;

// Used twice, as the title line inside the report and as the title handed to PrintBericht, so both
// read the same.
const QString E3BerichtTitel = QStringLiteral("Entwässerung prüfen – Flachdach");

namespace {

// Turns column specs into the list AddBerichtSpalten takes. Each table needs as many specs as its
// header and rows have cells; the eaves table, for instance, has seven of each. The specs must
// stay within Latin-1, which plain digits and angle signs do.
QStringList Spalten(std::initializer_list<const char*> breiten)
{
    QStringList l;
    for (const char* b : breiten)
        l << QString::fromLatin1(b);
    return l;
}

// Literals with umlauts, ² or · have to go through this UTF-8 conversion; read as Latin-1, each
// such character would turn into two wrong ones.
QString L(const char* text)
{
    return QString::fromUtf8(text);
}

// Ends in one of three ways: a sentence that Teil B does not apply, a sentence that it could not
// be calculated, or the full value table.
void TeilB(QStringList& z, const TE3Eingabe& e, const TE3Ergebnis& r)
{
    AddBerichtUeberschrift(z, L("Teil B – Entwässerungsnachweis"));
    // Must be tested before the next check, which would also match and send the reader looking for
    // errors. No gullies and two eaves edges give "entfällt"; no gullies and no eaves edges fall
    // through to "nicht berechenbar".
    if (!r.TeilBGerechnet && e.Gullys.empty() && !e.Traufkanten.empty()) {
        AddBerichtText(z, L("Teil B entfällt: keine Gullys, die Fläche entwässert über die Traufe in die Rinne "
                            "(Nachweis unten)."));
        return;
    }
    const TEFErgebnis& b = r.TeilB;
    // Both flags are needed: the first says that Teil B was run, the second that the run gave
    // values. Without them none of the numbers in b are printed.
    if (!r.TeilBGerechnet || !b.Berechnet) {
        AddBerichtText(z, L("Teil B nicht berechenbar (siehe Fehler)."));
        return;
    }
    const TEFUeberflutung& u = b.Ueberflutung;
    AddBerichtSpalten(z, Spalten({"<95", "<0"}));
    AddBerichtKopfzeile(z, {L("Größe"), L("Wert")});
    const QString ls = QStringLiteral(" l/s");
    AddBerichtWert(z, L("Regenwasserabfluss Q"), F(b.Q, 2) + ls);
    AddBerichtWert(z, L("Notabfluss Q_Not"), F(b.QNot, 2) + ls);
    AddBerichtWert(z, L("wirksame Leistung je Dachablauf"), F(b.QDAWirksam, 2) + ls);
    AddBerichtWert(z, L("erforderliche Dachabläufe"),
                   I(b.AnzahlDAErforderlich) + L(" (vorhanden ") + I(qint64(e.Gullys.size())) + L(")"));
    AddBerichtWert(z, L("Notentwässerung vorhanden"),
                   F(b.QNotVorhanden, 2) + L(" l/s, ") + I(b.AnzahlNot) + L(" Element(e), je ") + F(b.QW, 2) + ls);
    AddBerichtWert(z, L("Notentwässerung ausreichend"), FmtJaNein(b.NotErfuellt));
    AddBerichtWert(z, L("Überlaufhöhe bzw. Stauhöhe Notentwässerung"), F(b.StauhoeheNot, 1) + L(" mm"));
    // The verdict is taken from Erfuellt and not compared again here. Without Geprueft the height
    // is still shown, but without limit or verdict, because there is no structural value to hold
    // it against.
    AddBerichtWert(z, L("Überflutungshöhe"),
                   u.Geprueft ? F(u.Hoehe, 1) + L(" mm (zulässig ") + F(u.Zulaessig, 1) + L(" mm: ") +
                                    (u.Erfuellt ? L("eingehalten") : L("überschritten")) + L(")")
                              : F(u.Hoehe, 1) + L(" mm (kein Statikwert – nicht geprüft)"));
    AddBerichtWert(z, L("Wasserlast bei Überflutung"), F(u.Wasserlast, 1) + L(" kg/m²"));
    AddBerichtWert(z, L("Einzugsflächen je Ablauf erfüllt"), FmtJaNein(b.EinzugErfuellt));
    // The reason for blocking stands in bold below the table, so the values stay visible even when
    // the check is blocked.
    if (!b.Sperrgrund.isEmpty())
        AddBerichtFett(z, b.Sperrgrund);
}

// Called only when the input has eaves edges. The area and the rows come from the result alone, so
// r has to belong to the same input.
void Traufe(QStringList& z, const TE3Ergebnis& r)
{
    AddBerichtUeberschrift(z, L("Entwässerung über die Traufe (Rinne)"));
    AddBerichtText(z, L("Über die Traufe in die Rinne: ") + F(r.TraufeFlaeche, 2) +
                          L(" m² (aus der Gefälleausmittlung); dieser Anteil ist im Gully-Nachweis (Teil B) nicht "
                            "enthalten."));
    AddBerichtSpalten(z, Spalten({"<22", ">18", ">20", ">16", ">18", ">14", "<0"}));
    AddBerichtKopfzeile(z, {L("Traufe"), L("Länge m"), L("Fläche m²"), L("Q l/s"), L("Nennmaß"), L("Abläufe"),
                            L("Ergebnis")});
    for (const TE3TraufeErgebnis& t : r.Traufen)
        AddBerichtZeile(z, {t.Name, F(t.Laenge, 2), F(t.Flaeche, 2), F(t.Q, 2), FmtWertOderStrich(t.Nennmass, 0),
                            I(t.AnzahlAblaeufe), t.Nachgewiesen ? L("nachgewiesen") : L("nicht nachgewiesen")});
    // A second pass over the same edges puts the explaining sentences below the finished table
    // instead of between its rows.
    for (const TE3TraufeErgebnis& t : r.Traufen)
        AddBerichtText(z, L("- ") + t.Text);
}

// Lists the messages by kind, errors first. Within a kind they keep the order of the protocol,
// since the inner loop runs through it from the front each time.
void Meldungen(QStringList& z, const TFDProtokoll* p)
{
    AddBerichtUeberschrift(z, L("Fehler, Warnungen und Hinweise"));
    bool gelistet = false;
    if (p)
        for (const TFDMeldungsart art : {fmFehler, fmWarnung, fmHinweis}) {
            // Kinds without messages get no heading, unlike in the plain text of
            // GetE3Protokolltext, which prints all three headings.
            if (!p->HasMeldung(art))
                continue;
            // The blank line goes between groups only: with warnings and hints but no errors, it
            // appears once, before the hints.
            if (gelistet)
                AddBerichtLeerzeile(z);
            gelistet = true;
            AddBerichtFett(z, E3MeldungsUeberschrift[art]);
            for (int i = 0; i < p->MeldungCount(); ++i) {
                const TFDMeldung m = p->GetMeldung(i);
                if (m.Art == art)
                    AddBerichtText(z, L("- ") + m.Text +
                                          (m.Normstelle.isEmpty() ? QString()
                                                                  : L(" (Quelle: ") + m.Normstelle + L(")")));
            }
        }
    // Covers both a null protocol and a protocol without messages of these kinds.
    if (!gelistet)
        AddBerichtText(z, L("keine"));
}

} // namespace

// Appends the report to z section by section; the order of the calls is the order on paper, and
// nothing here empties z first. The input e and the result r must come from the same check,
// because sections such as Teil B mix counts from one with values from the other.
void BuildEntwaesserungBericht(QStringList& z, const TE3Eingabe& e, const TE3Ergebnis& r, const TFDProtokoll* p,
                               const QString& projektname)
{
    AddBerichtTitel(z, E3BerichtTitel);

    AddBerichtUeberschrift(z, L("Projekt und Dachfläche"));
    AddBerichtSpalten(z, Spalten({"<62", "<0"}));
    AddBerichtProjektWerte(z, projektname);
    // Flachdach is still null when GetE3Eingabe gave up before finding the roof; the name row is
    // then left out.
    if (e.Flachdach) {
        QString name;
        e.Flachdach->GetName(name);
        AddBerichtWert(z, L("Flachdach"), name);
    }
    AddBerichtWert(z, L("Dachfläche"),
                   F(PolygonFlaeche(e.Kontur), 2) + L(" m² (Kontur der Flachdachfläche, Attika-Innenkante)"));
    AddBerichtWert(z, L("Bauteile"), E3BauteileText(e));
    // A roof without dividing joints counts as one part and gets no row; the row starts at two.
    if (r.AnzahlTeilflaechen > 1)
        AddBerichtWert(z, L("Teilflächen"), I(r.AnzahlTeilflaechen) + L(" (durch Bewegungsfugen getrennt)"));

    AddBerichtUeberschrift(z, L("Teil A – Projektangaben"));
    AddBerichtSpalten(z, Spalten({"<62", "<0"}));
    const QString regen = L(" l/(s·ha)");
    AddBerichtWert(z, L("Regenspende r(5,5)"),
                   FmtWertOderNichtAngegeben(e.Regenspende5_5, 1, regen) + L(" (DIN 1986-100, Tabelle 9)"));
    AddBerichtWert(z, L("Regenspende r(5,100)"), FmtWertOderNichtAngegeben(e.Regenspende5_100, 1, regen));
    AddBerichtWert(z, L("Abflussbeiwert C"),
                   FmtWertOderNichtAngegeben(e.Abflussbeiwert, 2, QString()) + L(" (DIN 1986-100, Tabelle 10)"));
    AddBerichtWert(z, L("Sicherheitsfaktor"), FmtWertOderNichtAngegeben(e.Sicherheitsfaktor, 2, QString()));
    // Lengths are held in metres and shown in millimetres, so 0.05 is printed as 50 mm. The same
    // factor of 1000 appears in both tables below.
    AddBerichtWert(z, L("zulässige Überflutungshöhe (Statik)"),
                   FmtWertOderNichtAngegeben(e.Ueberflutungshoehe * 1000, 1, L(" mm")));

    AddBerichtUeberschrift(z, L("Gullys (Dachabläufe)"));
    if (e.Gullys.empty())
        AddBerichtText(z, L("keine"));
    else {
        AddBerichtSpalten(z, Spalten({">8", "<40", "<32", ">22", ">24", ">18", ">0"}));
        AddBerichtKopfzeile(z, {L("Nr."), L("Bezeichnung"), L("Lage x; y in m"), L("Leistung l/s"),
                                L("Anstauhöhe mm"), L("Kiesfang"), L("Flansch mm")});
        // The row number is the list position plus one, which equals the number AddTeil put into
        // the gully's name.
        for (size_t i = 0; i < e.Gullys.size(); ++i) {
            const TE3Gully& g = e.Gullys[i];
            AddBerichtZeile(z, {I(qint64(i + 1)), g.Name, F(g.X, 2) + L("; ") + F(g.Y, 2),
                                FmtWertOderStrich(g.Leistung, 2), FmtWertOderStrich(g.Anstauhoehe * 1000, 1),
                                FmtJaNein(g.Kiesfang), FmtWertOderStrich(g.Flansch * 1000, 0)});
        }
    }

    AddBerichtUeberschrift(z, L("Notüberläufe"));
    if (e.Notueberlaeufe.empty())
        AddBerichtText(z, L("keine"));
    else {
        AddBerichtSpalten(z, Spalten({">8", "<46", "<18", ">16", ">18", ">16", ">16", ">0"}));
        AddBerichtKopfzeile(z, {L("Nr."), L("Bezeichnung"), L("Form"), L("Breite mm"), L("Höhe Öffnung mm"),
                                L("Leistung l/s"), L("Stauhöhe mm"), L("Unterkante mm")});
        // Lists only overflows from e.Notueberlaeufe. Those assigned to a wall that is no parapet
        // are kept in NotueberlaeufeOhneAttika and get no row here.
        for (size_t i = 0; i < e.Notueberlaeufe.size(); ++i) {
            const TE3Notueberlauf& n = e.Notueberlaeufe[i];
            // For a form other than rectangular, Breite holds the overflow's nominal size, as set
            // in AddNotueberlauf.
            AddBerichtZeile(z, {I(qint64(i + 1)), n.Name, FmtGullyForm(n.Form), FmtWertOderStrich(n.Breite * 1000, 0),
                                FmtWertOderStrich(n.Oeffnungshoehe * 1000, 0), FmtWertOderStrich(n.Leistung, 2),
                                FmtWertOderStrich(n.Stauhoehe * 1000, 1), FmtWertOderStrich(n.Unterkante * 1000, 0)});
        }
    }

    TeilB(z, e, r);
    if (!e.Traufkanten.empty())
        Traufe(z, r);

    AddBerichtUeberschrift(z, L("Ergebnis"));
    AddBerichtFett(z, E3ErgebnisZeile(r));
    AddBerichtText(z, r.Freigegeben ? E3TextFreigegeben : E3TextGesperrt);

    Meldungen(z, p);

    AddBerichtUeberschrift(z, L("Rechenweg (Prüftext mit Normstellen)"));
    QString text;
    // The calculation path is built anew from the same input, result and protocol, so it repeats
    // the result line and the messages in plain-text form.
    GetE3Protokolltext(text, e, r, p);
    AddBerichtFest(z, BerichtOhneEnde(text));

    AddBerichtHinweis(z);
}

// Builds into a fresh list on each call, so printing twice does not append the report to itself.
void PrintEntwaesserungBericht(TPagePrinter& drucker, const TE3Eingabe& e, const TE3Ergebnis& r,
                               const TFDProtokoll* p, const QString& projektname)
{
    QStringList zeilen;
    BuildEntwaesserungBericht(zeilen, e, r, p, projektname);
    PrintBericht(drucker, zeilen, E3BerichtTitel, projektname);
}
