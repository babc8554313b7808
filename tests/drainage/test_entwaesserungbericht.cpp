// The text and the report of a drainage check: the plain check text with its
// messages by kind and its steps, the status text, and the report lines of
// "Entwässerung prüfen – Flachdach".
#include "E3TestSupport.h"
#include "FDTestSupport.h"

#include "flatroof/berichtpdfu.h"

using namespace cadtest;

namespace {

// The check text ends each line with CR LF, the last one too. Splitting therefore leaves an empty
// piece at the end, which is removed; empty lines within the text stay, so "a", "" and "b" come
// back as three entries.
QStringList Zeilen(const QString& text)
{
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList z = text.split(QStringLiteral("\r\n"));
    z.removeLast();
    return z;
}

// The lines of the report from the heading on, up to the next heading.
QStringList Abschnitt(const QStringList& bericht, const QString& ueberschrift)
{
    // The heading must match its whole line. A missing heading gives an empty list, just as a
    // heading with nothing below it would, so tests that need a section to be absent search the
    // full report instead.
    const qsizetype i = bericht.indexOf(QStringLiteral("#U ") + ueberschrift);
    if (i < 0)
        return {};
    QStringList teil;
    // The section runs up to the next "#U " line or the end of the report, and an empty line
    // standing before the next heading still counts as part of it.
    for (qsizetype j = i + 1; j < bericht.size() && !bericht[j].startsWith(QStringLiteral("#U ")); ++j)
        teil << bericht[j];
    return teil;
}

// The base fixture's Pruefen returns the result but drops its input. The text and the report need
// input, result and protocol of one and the same run, so this class holds them as members.
class Pruefbericht : public Entwaesserung {
protected:
    // Checks the area and keeps input, result and protocol.
    void Laufen()
    {
        // All three start empty, so nothing of an earlier run in the same test can remain in them.
        eingabe = TE3Eingabe();
        ergebnis = TE3Ergebnis();
        protokoll = TFDProtokoll();
        PruefeFlachdachEntwaesserung(ergebnis, flaeche, &protokoll, eingabe);
    }
    // Builds the text from the stored input and result at the time of the call. A test can
    // therefore change a field of the result and call this again without a new check.
    QString Text(const TFDProtokoll* p)
    {
        // The old content shows that the text is replaced: if it were appended to, the first line
        // would no longer match.
        QString t = QStringLiteral("alt");
        GetE3Protokolltext(t, eingabe, ergebnis, p);
        return t;
    }
    // Takes the protocol as a parameter, so a test can pair the real result with a protocol
    // written by hand, or pass null.
    QStringList Bericht(const TFDProtokoll* p, const QString& projektname = QStringLiteral("Halle 3"))
    {
        QStringList z;
        BuildEntwaesserungBericht(z, eingabe, ergebnis, p, projektname);
        return z;
    }
    TE3Eingabe eingabe;
    TE3Ergebnis ergebnis;
};

TEST_F(Pruefbericht, AnInvalidInputGivesTheBlockedResultAndItsOneError)
{
    // No area is given, so the input is invalid from the start. The check is then called directly
    // on that input, without the roof of the fixture.
    GetE3Eingabe(eingabe, nullptr, false);
    E3Pruefung(ergebnis, eingabe, &protokoll);
    ASSERT_EQ(protokoll.MeldungCount(), 1);
    const TFDMeldung fehler = protokoll.GetMeldung(0);
    // For an invalid input the text has no line with the area and the number of parts; the result
    // follows the title at once.
    QStringList erwartet{U("ENTWÄSSERUNG PRÜFEN"), U("Ergebnis: nicht bestanden (1 Fehler, 0 Warnungen, 0 Hinweise)"),
                         U("Nachweis gesperrt – nicht freigegeben. Die Gefälledämmung bleibt gesperrt. Die Werte "
                           "unten bleiben sichtbar."),
                         QString(), U("FEHLER (sperren die Gefälledämmung)"),
                         U("- Entwässerung nicht prüfbar: keine Flachdachfläche gewählt.")};
    // The source line appears only when the message names a source, so the expectation follows the
    // message actually written.
    if (!fehler.Normstelle.isEmpty())
        erwartet << U("    Quelle: ") + fehler.Normstelle;
    // In the check text the headings of all three kinds stay even with no message below them,
    // unlike in the report.
    erwartet << QString() << U("WARNUNGEN (sperren nicht)") << QString() << U("HINWEISE") << QString()
             << U("RECHENSCHRITTE");
    EXPECT_EQ(Zeilen(Text(&protokoll)), erwartet);
    // Without protocol the text ends after the release line.
    EXPECT_EQ(Zeilen(Text(nullptr)), erwartet.mid(0, 3));
}

TEST_F(Pruefbericht, AnUnprovedBoxGutterIsNamedInTheStatusButKeepsTheRelease)
{
    // Wall 1, along y = max, becomes the eaves with gutter type 1, and no gully is placed, so the
    // area can drain only over this edge.
    Dach({fdwtAttika, fdwtTraufe, fdwtAttika, fdwtAttika}, 1);
    Werte();
    Laufen();
    ASSERT_EQ(Texte(protokoll, fmWarnung).size(), 1) << Texte(protokoll, fmWarnung).join('\n').toStdString();
    EXPECT_TRUE(Texte(protokoll, fmWarnung)[0].contains(U("kastenförmige Rinne")));
    EXPECT_EQ(ergebnis.AnzahlFehler, 0);
    EXPECT_EQ(ergebnis.Status, e3Warnungen);
    // The release hangs on errors, not on warnings: the status drops to "with warnings" while the
    // insulation stays released.
    EXPECT_TRUE(ergebnis.Freigegeben) << Texte(protokoll, fmFehler).join('\n').toStdString();
    EXPECT_EQ(GetE3Statustext(ergebnis), U("Entwässerung nicht vollständig nachgewiesen (Traufe/Rinne)"));
    const QStringList z = Zeilen(Text(&protokoll));
    ASSERT_GE(z.size(), 5);
    // The counts stand in front of fixed plural words, hence "1 Traufkanten". The part about eaves
    // appears only if there are some.
    EXPECT_EQ(z[1], U("Fläche: ") + FDFloatToStr(E3KonturFlaeche(eingabe.Kontur), 2) +
                        U(" m², 0 Gullys, 0 Notüberläufe, 0 Kehlen (Tieflinien), 0 Bewegungsfugen, 1 Traufkanten"));
    EXPECT_EQ(z[2], U("Ergebnis: Entwässerung nicht vollständig nachgewiesen (Traufe/Rinne) (0 Fehler, 1 Warnungen, ") +
                        QString::number(ergebnis.AnzahlHinweise) + U(" Hinweise)"));
    EXPECT_EQ(z[3], U("Gefälledämmung: freigegeben, bis sich ein Gully, eine Notentwässerung, die Kontur oder eine "
                      "Projektangabe ändert."));
    EXPECT_EQ(z[4], U("Teil B: entfällt (keine Gullys, die Fläche entwässert über die Traufe in die Rinne)"));
    EXPECT_TRUE(z[5].startsWith(U("Über die Traufe in die Rinne: "))) << z[5].toStdString();
    // The summary of the eaves is followed by the text of each one, indented by two blanks.
    EXPECT_EQ(z[6], U("  ") + ergebnis.Traufen[0].Text);

    // An unproved eaves without area, or a failed check, keeps the plain status.
    ergebnis.Traufen[0].Flaeche = 0;
    EXPECT_EQ(GetE3Statustext(ergebnis), U("bestanden mit Warnungen"));
    // The area is put back first, so that the failed status alone explains the changed text.
    ergebnis.Traufen[0].Flaeche = 5;
    ergebnis.Status = e3Fehler;
    EXPECT_EQ(GetE3Statustext(ergebnis), U("nicht bestanden"));
}

TEST_F(Pruefbericht, MessagesByKindWithTheirSourceAndTheStepsWithFundstelle)
{
    TGully* g = Freigegeben();
    (void)g;
    Laufen();
    ASSERT_TRUE(ergebnis.Freigegeben);
    // A protocol written by hand fixes the wording, while the result stays that of the real run.
    // The kinds are added in mixed order, note, warning, note, to show that the text groups them
    // and keeps the order within a kind.
    TFDProtokoll p;
    p.AddSchritt(U("Regenwasserabfluss"), U("r = 300"), U("Q = r · C · A"), U("DIN 1986-100, 14.2"), U("Q = 3,00 l/s"));
    p.AddMeldung(fmHinweis, U("ein Hinweis"), QString());
    p.AddMeldung(fmWarnung, U("eine Warnung"), U("Norm 1"));
    p.AddMeldung(fmHinweis, U("noch ein Hinweis"), U("Norm 2"));
    // The pattern spans several headings at once, so it also pins the single empty line between
    // groups and the empty error group.
    const QString text = Text(&p);
    EXPECT_TRUE(text.contains(U("\r\n\r\nFEHLER (sperren die Gefälledämmung)\r\n\r\nWARNUNGEN (sperren nicht)\r\n"
                                "- eine Warnung\r\n    Quelle: Norm 1\r\n\r\nHINWEISE\r\n- ein Hinweis\r\n"
                                "- noch ein Hinweis\r\n    Quelle: Norm 2\r\n\r\nRECHENSCHRITTE\r\n"
                                "1. Regenwasserabfluss\r\n   Eingaben:   r = 300\r\n   Formel:     Q = r · C · A\r\n"
                                "   Fundstelle: DIN 1986-100, 14.2\r\n   Ergebnis:   Q = 3,00 l/s\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(U("   Ergebnis:   Q = 3,00 l/s\r\n")));
    // The released roof: its Teil B line, no eaves lines.
    const QStringList z = Zeilen(Text(nullptr));
    // Five lines are title, area, result, release and Teil B. Four parapets mean no eaves, so
    // nothing follows.
    ASSERT_EQ(z.size(), 5) << Text(nullptr).toStdString();
    EXPECT_TRUE(z[1].endsWith(U(" m², 1 Gullys, 1 Notüberläufe, 0 Kehlen (Tieflinien), 0 Bewegungsfugen")));
    // The counts come from the result, not from the protocol, which is null here.
    EXPECT_EQ(z[2], U("Ergebnis: bestanden (0 Fehler, 0 Warnungen, ") + QString::number(ergebnis.AnzahlHinweise) +
                        U(" Hinweise)"));
    // Flows are written with two decimals and the height with one; the expectation uses the same
    // formatter on the result's own values.
    EXPECT_EQ(z[4], U("Teil B: Q = ") + FDFloatToStr(ergebnis.TeilB.Q, 2) + U(" l/s, Q_Not = ") +
                        FDFloatToStr(ergebnis.TeilB.QNot, 2) + U(" l/s, erforderliche Dachabläufe ") +
                        QString::number(ergebnis.TeilB.AnzahlDAErforderlich) + U(", Überflutungshöhe ") +
                        FDFloatToStr(ergebnis.TeilB.Ueberflutung.Hoehe, 1) + U(" mm"));
    // A blocking reason of Teil B comes before its figures.
    ergebnis.TeilB.Sperrgrund = U("gesperrt, weil");
    EXPECT_EQ(Zeilen(Text(nullptr))[4], U("gesperrt, weil"));
}

TEST_F(Pruefbericht, NoGullyAndTwoEavesReportTeilBAsNotNeededAndTheEavesTable)
{
    // Walls 1 and 3 lie opposite each other, along y = max and y = 0, so two eaves share the area.
    Dach({fdwtAttika, fdwtTraufe, fdwtAttika, fdwtTraufe});
    Werte();
    Laufen();
    ASSERT_FALSE(ergebnis.TeilBGerechnet);
    ASSERT_EQ(ergebnis.Traufen.size(), 2u);
    const QStringList z = Bericht(&protokoll);
    EXPECT_EQ(Abschnitt(z, U("Teil B – Entwässerungsnachweis")),
              QStringList{U("Teil B entfällt: keine Gullys, die Fläche entwässert über die Traufe in die Rinne "
                            "(Nachweis unten).")});
    const QStringList traufe = Abschnitt(z, U("Entwässerung über die Traufe (Rinne)"));
    // Seven lines: the summary, the column layout, the header row, two table rows and two texts.
    // The offsets 3 + i and 5 + i below rest on this order.
    ASSERT_EQ(traufe.size(), 7) << traufe.join('\n').toStdString();
    EXPECT_EQ(traufe[0], U("Über die Traufe in die Rinne: ") + FDFloatToStr(ergebnis.TraufeFlaeche, 2) +
                             U(" m² (aus der Gefälleausmittlung); dieser Anteil ist im Gully-Nachweis (Teil B) nicht "
                               "enthalten."));
    // The first six widths add up to 108 mm; the last column is 0 and takes what is left of the
    // line.
    EXPECT_EQ(traufe[1], U("#B <22\t>18\t>20\t>16\t>18\t>14\t<0"));
    EXPECT_EQ(traufe[2], U("#K Traufe\tLänge m\tFläche m²\tQ l/s\tNennmaß\tAbläufe\tErgebnis"));
    for (int i = 0; i < 2; ++i) {
        const TE3TraufeErgebnis& t = ergebnis.Traufen[size_t(i)];
        // Row and text of an eaves edge follow the order of the result's list, so both are checked
        // with the same index.
        EXPECT_EQ(traufe[3 + i], U("#Z ") + JoinBerichtZellen({t.Name, FDFloatToStr(t.Laenge, 2),
                                                               FDFloatToStr(t.Flaeche, 2), FDFloatToStr(t.Q, 2),
                                                               QString::number(t.Nennmass),
                                                               QString::number(t.AnzahlAblaeufe),
                                                               t.Nachgewiesen ? U("nachgewiesen")
                                                                              : U("nicht nachgewiesen")}));
        EXPECT_EQ(traufe[5 + i], U("- ") + t.Text);
    }
    EXPECT_TRUE(z.contains(U("#Z Bauteile\t0 Gullys, 0 Notüberläufe, 0 Kehlen (Tieflinien), 0 Bewegungsfugen, "
                             "2 Traufkanten")));
    EXPECT_EQ(Abschnitt(z, U("Gullys (Dachabläufe)")), QStringList{U("keine")});
    EXPECT_EQ(Abschnitt(z, U("Notüberläufe")), QStringList{U("keine")});
}

TEST_F(Pruefbericht, WithoutGullyAndEavesTeilBCannotBeComputedAndNoEavesSection)
{
    Dach();
    Werte();
    Laufen();
    const QStringList z = Bericht(&protokoll);
    // "Nicht berechenbar" is not the "entfällt" of a roof with eaves: here the water has no way
    // off the roof, so the proof is missing rather than unneeded.
    EXPECT_EQ(Abschnitt(z, U("Teil B – Entwässerungsnachweis")), QStringList{U("Teil B nicht berechenbar (siehe Fehler).")});
    // Searched in the whole report, because an empty section would look the same as a missing one.
    EXPECT_FALSE(z.contains(U("#U Entwässerung über die Traufe (Rinne)")));
    EXPECT_TRUE(z.contains(U("#Z Bauteile\t0 Gullys, 0 Notüberläufe, 0 Kehlen (Tieflinien), 0 Bewegungsfugen")));
    const QStringList ergebnisTeil = Abschnitt(z, U("Ergebnis"));
    ASSERT_EQ(ergebnisTeil.size(), 2);
    // The result line is set in bold, the release line below it in plain type.
    EXPECT_EQ(ergebnisTeil[0], U("#F ") + E3ErgebnisZeile(ergebnis));
    EXPECT_EQ(ergebnisTeil[1], U("Nachweis gesperrt – nicht freigegeben. Die Gefälledämmung bleibt gesperrt."));
}

TEST_F(Pruefbericht, ProjectValuesAndPartsWithTheirUnits)
{
    Dach();
    // A flange size of 0 stands for "not given" and has to come out as a dash in the table.
    TGully* g = Gully(mx(), my(), 10, 0.035, 0);
    (void)g;
    Ueberlauf(mx());
    // The zeros count as values not given. Only the flooding height is set, 0.05 m, which the
    // report shows as 50,0 mm.
    Werte(0, 0, 0, 0.05);
    // Has to come after Werte, which sets the safety factor to 1.
    projekt->Sicherheitsfaktor = 0;
    Laufen();
    // The blanks around the project name must be gone in the report.
    const QStringList z = Bericht(&protokoll, U("  Halle 3  "));
    EXPECT_EQ(Abschnitt(z, U("Teil A – Projektangaben")),
              (QStringList{U("#B <62\t<0"), U("#Z Regenspende r(5,5)\tnicht angegeben (DIN 1986-100, Tabelle 9)"),
                           U("#Z Regenspende r(5,100)\tnicht angegeben"),
                           U("#Z Abflussbeiwert C\tnicht angegeben (DIN 1986-100, Tabelle 10)"),
                           U("#Z Sicherheitsfaktor\tnicht angegeben"),
                           U("#Z zulässige Überflutungshöhe (Statik)\t50,0 mm")}));
    const QStringList projektTeil = Abschnitt(z, U("Projekt und Dachfläche"));
    // Entry 0 is not checked. For the date and the roof only the label is compared; the date
    // changes from day to day.
    ASSERT_GE(projektTeil.size(), 5);
    EXPECT_EQ(projektTeil[1], U("#Z Projekt\tHalle 3"));
    EXPECT_TRUE(projektTeil[2].startsWith(U("#Z Datum\t")));
    EXPECT_TRUE(projektTeil[3].startsWith(U("#Z Flachdach\t")));
    EXPECT_EQ(projektTeil[4], U("#Z Dachfläche\t") + FDFloatToStr(PolygonFlaeche(eingabe.Kontur), 2) +
                                  U(" m² (Kontur der Flachdachfläche, Attika-Innenkante)"));
    const QStringList gullys = Abschnitt(z, U("Gullys (Dachabläufe)"));
    ASSERT_EQ(gullys.size(), 3);
    // The fixed widths add up to 144 mm, and the flange column takes the rest.
    EXPECT_EQ(gullys[0], U("#B >8\t<40\t<32\t>22\t>24\t>18\t>0"));
    EXPECT_EQ(gullys[1], U("#K Nr.\tBezeichnung\tLage x; y in m\tLeistung l/s\tAnstauhöhe mm\tKiesfang\tFlansch mm"));
    const TE3Gully& eg = eingabe.Gullys[0];
    // Lengths are held in metres and printed in millimetres: 0.035 becomes 35,0. The flow keeps
    // its unit and gets two decimals.
    EXPECT_EQ(gullys[2], U("#Z 1\t") + eg.Name + U("\t") + FDFloatToStr(eg.X, 2) + U("; ") + FDFloatToStr(eg.Y, 2) +
                             U("\t10,00\t35,0\tnein\t–"));
    const QStringList ueberlaeufe = Abschnitt(z, U("Notüberläufe"));
    ASSERT_EQ(ueberlaeufe.size(), 3);
    // Width 0.3 m, opening 0.1 m and lower edge 0.04 m become 300, 100 and 40, here without
    // decimals. Columns with no value for this overflow show a dash.
    EXPECT_EQ(ueberlaeufe[2], U("#Z 1\t") + eingabe.Notueberlaeufe[0].Name + U("\trechteckig\t300\t100\t–\t–\t40"));
    // The run without project values computes no Teil B.
    EXPECT_EQ(Abschnitt(z, U("Teil B – Entwässerungsnachweis")), QStringList{U("Teil B nicht berechenbar (siehe Fehler).")});
}

TEST_F(Pruefbericht, OnlyListedKindsGetAHeadingAndAnEmptyLineBetween)
{
    TGully* g = Freigegeben();
    (void)g;
    Laufen();
    TFDProtokoll zwei;
    zwei.AddMeldung(fmWarnung, U("erste Warnung"), QString());
    zwei.AddMeldung(fmWarnung, U("zweite Warnung"), U("Norm W"));
    // Kinds without messages get no heading here. The source follows in brackets on the same line,
    // whereas the check text gives it a line of its own.
    EXPECT_EQ(Abschnitt(Bericht(&zwei), U("Fehler, Warnungen und Hinweise")),
              (QStringList{U("#F WARNUNGEN (sperren nicht)"), U("- erste Warnung"),
                           U("- zweite Warnung (Quelle: Norm W)")}));
    // The note is added before the error, yet the error comes first in the report. The empty line
    // stands between the groups, not before the first or after the last.
    TFDProtokoll alle;
    alle.AddMeldung(fmHinweis, U("H"), QString());
    alle.AddMeldung(fmFehler, U("F"), QString());
    EXPECT_EQ(Abschnitt(Bericht(&alle), U("Fehler, Warnungen und Hinweise")),
              (QStringList{U("#F FEHLER (sperren die Gefälledämmung)"), U("- F"), QString(), U("#F HINWEISE"),
                           U("- H")}));
    // No protocol and an empty one read the same: one line "keine".
    EXPECT_EQ(Abschnitt(Bericht(nullptr), U("Fehler, Warnungen und Hinweise")), QStringList{U("keine")});
    // The assignment empties the fixture's own protocol and yields that same object, so its
    // address stays valid during the call.
    EXPECT_EQ(Abschnitt(Bericht(&(protokoll = TFDProtokoll())), U("Fehler, Warnungen und Hinweise")),
              QStringList{U("keine")});
}

TEST_F(Pruefbericht, TheReleasedRoofInOrderWithTeilBAndTheCalculationPath)
{
    TGully* g = Freigegeben();
    (void)g;
    Laufen();
    ASSERT_TRUE(ergebnis.Freigegeben);
    const QStringList z = Bericht(&protokoll);
    QStringList ueberschriften;
    // Picks out title and headings in the order they occur, so a section moved, missing or added
    // fails the comparison below.
    for (const QString& zeile : z)
        if (zeile.startsWith(U("#T ")) || zeile.startsWith(U("#U ")))
            ueberschriften << zeile;
    EXPECT_EQ(ueberschriften,
              (QStringList{U("#T Entwässerung prüfen – Flachdach"), U("#U Projekt und Dachfläche"),
                           U("#U Teil A – Projektangaben"), U("#U Gullys (Dachabläufe)"), U("#U Notüberläufe"),
                           U("#U Teil B – Entwässerungsnachweis"), U("#U Ergebnis"),
                           U("#U Fehler, Warnungen und Hinweise"), U("#U Rechenweg (Prüftext mit Normstellen)"),
                           U("#U Hinweis")}));
    // A reference, not a copy: the change to the result near the end of the test is seen through
    // it too.
    const TEFErgebnis& b = ergebnis.TeilB;
    const QStringList teilB = Abschnitt(z, U("Teil B – Entwässerungsnachweis"));
    // Twelve lines are the layout, the header row and ten value rows; the fixed indices below
    // count on that order.
    ASSERT_EQ(teilB.size(), 12) << teilB.join('\n').toStdString();
    EXPECT_EQ(teilB[0], U("#B <95\t<0"));
    EXPECT_EQ(teilB[1], U("#K Größe\tWert"));
    EXPECT_EQ(teilB[2], U("#Z Regenwasserabfluss Q\t") + FDFloatToStr(b.Q, 2) + U(" l/s"));
    // The "vorhanden 1" is the single central gully of the released roof.
    EXPECT_EQ(teilB[5], U("#Z erforderliche Dachabläufe\t") + QString::number(b.AnzahlDAErforderlich) +
                            U(" (vorhanden 1)"));
    EXPECT_EQ(teilB[6], U("#Z Notentwässerung vorhanden\t") + FDFloatToStr(b.QNotVorhanden, 2) + U(" l/s, ") +
                            QString::number(b.AnzahlNot) + U(" Element(e), je ") + FDFloatToStr(b.QW, 2) + U(" l/s"));
    EXPECT_EQ(teilB[7], U("#Z Notentwässerung ausreichend\tja"));
    // The limit of 100,0 mm is the 0.1 m that Werte sets by default. The verdict is taken from the
    // result, so this line pins the wording and not the outcome.
    EXPECT_EQ(teilB[9], U("#Z Überflutungshöhe\t") + FDFloatToStr(b.Ueberflutung.Hoehe, 1) + U(" mm (zulässig 100,0 mm: ") +
                            (b.Ueberflutung.Erfuellt ? U("eingehalten)") : U("überschritten)")));
    EXPECT_EQ(teilB[11], U("#Z Einzugsflächen je Ablauf erfüllt\tja"));
    EXPECT_EQ(Abschnitt(z, U("Ergebnis"))[1], E3TextFreigegeben);
    // The calculation path is the check text, fixed pitch, without its final line end.
    QString text;
    GetE3Protokolltext(text, eingabe, ergebnis, &protokoll);
    QStringList fest;
    for (const QString& zeile : Abschnitt(z, U("Rechenweg (Prüftext mit Normstellen)")))
        fest << zeile;
    // Stops at the last "#P " line. An empty line of the check text is stored as "#P " and so
    // survives; only the unmarked line at the end is cut off.
    while (!fest.isEmpty() && !fest.back().startsWith(U("#P ")))
        fest.removeLast(); // the empty line before the disclaimer
    QStringList erwartet;
    // Zeilen has already dropped the empty piece after the final line end, so no extra "#P " is
    // expected at the end.
    for (const QString& zeile : Zeilen(text))
        erwartet << U("#P ") + zeile;
    EXPECT_EQ(fest, erwartet);
    // Without a geprüft flooding height it says so.
    ergebnis.TeilB.Ueberflutung.Geprueft = false;
    // The height itself is still printed; only the verdict in brackets changes.
    EXPECT_EQ(Abschnitt(Bericht(&protokoll), U("Teil B – Entwässerungsnachweis"))[9],
              U("#Z Überflutungshöhe\t") + FDFloatToStr(b.Ueberflutung.Hoehe, 1) + U(" mm (kein Statikwert – nicht geprüft)"));
}

TEST(FDZahl, OnlyPlainDecimalsFromZeroAreNumbers)
{
    // Each case gives the text, whether it is accepted and the value expected. Comma and point
    // both serve as decimal sign, outer blanks are ignored and empty text counts as 0. Signs,
    // exponents, hex, grouping and non-Latin digits are refused.
    const struct {
        const char* text;
        bool ok;
        double wert;
    } faelle[] = {{"360,5", true, 360.5}, {"360.5", true, 360.5}, {" 12 ", true, 12}, {"", true, 0},
                  {"   ", true, 0},       {"0", true, 0},         {",5", true, 0.5},  {"5,", true, 5},
                  {"-1", false, 0},       {"+1", false, 0},       {"abc", false, 0},  {"1.000,5", false, 0},
                  {"1,2,3", false, 0},    {"1e3", false, 0},      {"1E3", false, 0},  {"inf", false, 0},
                  {"nan", false, 0},      {"0x10", false, 0},     {",", false, 0},    {"1 000", false, 0},
                  {"١٢", false, 0}};
    for (const auto& f : faelle) {
        // Starts at -7 to show that the value is written in every case: a refused text sets 0. The
        // value alone cannot tell "abc" from "0", so a caller has to look at the return value.
        double w = -7;
        EXPECT_EQ(FDZahlLesen(QString::fromUtf8(f.text), w), f.ok) << f.text;
        EXPECT_DOUBLE_EQ(w, f.wert) << f.text;
    }
    double w = -7;
    // 400 nines are plain digits, but exceed the largest double of about 1.8e308. The text is
    // refused and gives 0, not infinity.
    EXPECT_FALSE(FDZahlLesen(QString(400, QLatin1Char('9')), w)) << "beyond a double";
    EXPECT_EQ(w, 0);
}

} // namespace
