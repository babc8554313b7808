// Roof lights: the maker list (dialect, header, rows, derivation, hardening),
// the opening rules with their protocol, and the values of the sketch.
#include "FDTestSupport.h"
#include "flatroof/lichtkuppelnu.h"
#include "foundation/globals.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <map>

using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

// Builds the header from the same table of names the importer uses, so the tests follow a change
// of the mandatory columns. Extra names go behind them, and the line end is left to the caller.
QByteArray kopf(const QList<QByteArray>& zusatz = {})
{
    QList<QByteArray> f;
    for (const char* n : LKPflichtspaltenNamen)
        f << n;
    f << zusatz;
    return f.join(';');
}

// A row of `spalten` fields, "x" unless given (index from 0).
QByteArray zeile(const std::map<int, QByteArray>& werte, int spalten = 27)
{
    QList<QByteArray> f;
    // The filler keeps unnamed cells non-empty without making them a number or a known keyword.
    // Values for an index beyond the field count are simply not used.
    for (int i = 0; i < spalten; ++i) {
        const auto it = werte.find(i);
        f << (it != werte.end() ? it->second : QByteArray("x"));
    }
    return f.join(';');
}

class Herstellerliste : public ::testing::Test {
protected:
    TempFolder dir;
    TLKSerienListe serien;
    TLKImportbericht bericht;
    TFDProtokoll protokoll;

    // Goes through a real file because the importer takes a path. The protocol is shared by all
    // calls within a test and collects their messages; a second call with the same name replaces
    // the file.
    void lies(const QByteArray& bytes, const QString& name = QStringLiteral("liste.csv"))
    {
        WriteFileBytes(dir.file(name), bytes);
        LKImportiereHerstellerliste(serien, dir.file(name), bericht, &protokoll);
    }
};

TEST_F(Herstellerliste, AByteOrderMarkReadsLikeNone)
{
    const QByteArray text = kopf() + "\r\n" + zeile({{0, "LICHTKUPPEL"}, {1, "LK010"}}) + "\r\n";
    // Were the three bytes of the mark left in place, they would stick to the first column name
    // and the header would count as deviating.
    lies("\xEF\xBB\xBF" + text);
    EXPECT_TRUE(bericht.Gelesen);
    EXPECT_TRUE(bericht.KopfOK);
    EXPECT_TRUE(bericht.Meldungen.isEmpty());
    ASSERT_EQ(serien.size(), 1u);
    EXPECT_EQ(serien[0].Satzart, lksLichtkuppel);
    EXPECT_EQ(serien[0].Zeile, 2);
    EXPECT_EQ(Texte(protokoll, fmHinweis),
              QStringList{QStringLiteral("Import liste.csv: 1 Zeilen gelesen, 1 übernommen, 0 fehlerhaft")});
}

TEST(LKCsv, QuotesLineEndsAndLineNumbers)
{
    // The input mixes CRLF, LF and a lone CR as line ends. A doubled quote inside quotes stands
    // for one quote, and a semicolon inside quotes does not separate.
    const TCsvSaetze s = LKCsvZerlegen("a;\"b\"\"c;d\";e\r\n"
                                       "\n"
                                       "\"x\ny\";z\r"
                                       "q\"r;\"\"\n"
                                       "   \n"
                                       "\"\"\n"
                                       "\"offen;\nbis zum Ende");
    ASSERT_EQ(s.size(), 6u);
    EXPECT_EQ(s[0].Zeile, 1);
    EXPECT_EQ(s[0].Felder, (QList<QByteArray>{"a", "b\"c;d", "e"}));
    EXPECT_EQ(s[1].Zeile, 3);
    EXPECT_EQ(s[1].Felder, (QList<QByteArray>{"x\ny", "z"}));
    // The line break inside quotes counts: the next record begins on line 5.
    EXPECT_EQ(s[2].Zeile, 5);
    // A quote in the middle of a field that did not begin with one is an ordinary character.
    EXPECT_EQ(s[2].Felder, (QList<QByteArray>{"q\"r", ""}));
    EXPECT_EQ(s[3].Felder, (QList<QByteArray>{"   "}));
    EXPECT_EQ(s[4].Felder, (QList<QByteArray>{""}));
    // A quote that is never closed takes everything up to the end of the text, further line breaks
    // and separators included, and the record is still returned.
    EXPECT_EQ(s[5].Zeile, 8);
    EXPECT_EQ(s[5].Felder, (QList<QByteArray>{"offen;\nbis zum Ende"}));
    EXPECT_TRUE(LKCsvZerlegen("\xEF\xBB\xBF").empty());
}

TEST_F(Herstellerliste, RowsWithAnotherFieldCountAreSkippedWithTheirLine)
{
    lies(kopf() + "\n" + zeile({{1, "LK000"}}) + "\n" + zeile({{1, "LK001"}}, 26) + "\n" + "einzeln\n");
    EXPECT_EQ(bericht.ZeilenGelesen, 3);
    EXPECT_EQ(bericht.Uebernommen, 1);
    EXPECT_EQ(bericht.Fehlerhaft, 2);
    // The ID is added to the message only if the short row reaches that column; the row with a
    // single field has none to show. The following rows are still counted and read.
    EXPECT_EQ(bericht.Meldungen,
              (QStringList{QStringLiteral("Zeile 3: 26 Spalten statt 27 - übersprungen (ID \"LK001\")"),
                           QStringLiteral("Zeile 4: 1 Spalten statt 27 - übersprungen")}));
    EXPECT_EQ(Texte(protokoll, fmWarnung), bericht.Meldungen);
    EXPECT_EQ(protokoll.GetMeldung(0).Normstelle, QStringLiteral("Import liste.csv"));
}

TEST_F(Herstellerliste, ExtraHeaderNamesAreTakenOnceAndTheRestListed)
{
    lies(kopf({" Aussparung_Zuschlag_a_mm", "Foo", "Aussparung_Zuschlag_a_mm"}) + "\n"
         + zeile({{27, "12,5 mm"}, {28, "99"}, {29, "77"}}, 30) + "\n" + zeile({}) + "\n");
    // The field count of the header, 30 here, becomes the count expected from each row. That is
    // why the second row with the usual 27 fields is the faulty one.
    EXPECT_EQ(bericht.Spaltenzahl, 30);
    EXPECT_EQ(bericht.Zusatzspalten, 1u);
    // The blank before the first extra name is ignored, so that column is recognised. Its
    // repetition is treated like an unknown name and the 77 in it has no effect.
    EXPECT_EQ(bericht.UnbekannteSpalten, QStringLiteral("\"Foo\"; \"Aussparung_Zuschlag_a_mm\""));
    EXPECT_TRUE(protokoll.HasMeldung(fmHinweis, QStringLiteral("Import liste.csv: unbekannte Spalten werden "
                                                               "übergangen: \"Foo\"; \"Aussparung_Zuschlag_a_mm\"")));
    ASSERT_EQ(serien.size(), 1u);
    EXPECT_EQ(bericht.Fehlerhaft, 1);
    // The cell "12,5 mm" is read with a decimal comma and stored in metres.
    EXPECT_DOUBLE_EQ(serien[0].ZuschlagA, 0.0125);
    EXPECT_EQ(bericht.MitZuschlagA, 1);
}

TEST_F(Herstellerliste, HeaderDeviationsAreReportedAndRowsStillRead)
{
    QByteArray k = kopf();
    // The semicolons on both sides restrict the replacement to the column called ID. Names are
    // compared with their case, so "Id" is already a deviation, yet the rows are read by position
    // as before.
    k.replace(";ID;", ";Id;");
    lies(k + "\n" + zeile({}) + "\n");
    EXPECT_FALSE(bericht.KopfOK);
    EXPECT_EQ(bericht.Meldungen.value(0), QStringLiteral("Kopfzeile weicht ab: Spalte 2: \"Id\" statt \"ID\"; "));
    EXPECT_EQ(bericht.Uebernommen, 1);

    lies("Satzart;ID\n");
    EXPECT_EQ(bericht.Kopfabweichung, QStringLiteral("Kopfzeile hat 2 Spalten statt 27"));
}

TEST_F(Herstellerliste, UnreadableFilesAreReportedNeverRaised)
{
    lies("\xEF\xBB\xBF", QStringLiteral("leer.csv"));
    // A file with nothing but the mark could be opened and therefore counts as read; only its
    // content is missing. This differs from the files below, which do not count as read.
    EXPECT_TRUE(bericht.Gelesen);
    EXPECT_EQ(bericht.Meldungen, QStringList{QStringLiteral("Datei ohne Inhalt: ") + dir.file("leer.csv")});

    // A folder with the name of a list, and a file above the size the importer accepts. Setting
    // the length by resize avoids writing 17 MB of data.
    QDir(dir.path()).mkdir(QStringLiteral("ordner.csv"));
    QFile gross(dir.file(QStringLiteral("gross.csv")));
    ASSERT_TRUE(gross.open(QIODevice::WriteOnly));
    ASSERT_TRUE(gross.resize(17 * 1024 * 1024));
    gross.close();
    for (const QString& name : {QStringLiteral("fehlt.csv"), QStringLiteral("ordner.csv"), QStringLiteral("gross.csv")}) {
        // Two old entries are put in first to show that a failed import also empties the list, so
        // no series of an earlier file survive. The null pointer shows that the protocol is
        // optional.
        serien.resize(2);
        LKImportiereHerstellerliste(serien, dir.file(name), bericht, nullptr);
        EXPECT_FALSE(bericht.Gelesen) << name.toStdString();
        EXPECT_TRUE(serien.empty());
        EXPECT_EQ(bericht.Meldungen, QStringList{QStringLiteral("Datei nicht lesbar: ") + dir.file(name)});
    }
}

TEST_F(Herstellerliste, OptionalCellsThatAreNoNumberGiveARowMessage)
{
    // The literal is split after \xBC because the letters f and e that follow are hex digits and
    // would be read as part of the escape.
    lies(kopf({"Aussparung_Zuschlag_b_mm", "Aussparung_Hinweis"}) + "\n"
         + zeile({{1, "LK007"}, {27, "ca. 12"}, {28, "Zuschlag aus Zeichnung [bitte pr\xC3\xBC" "fen: Flansch] ."}}, 29)
         + "\n");
    ASSERT_EQ(serien.size(), 1u);
    // -1 stands for a missing allowance, so that an allowance of 0 remains a valid entry. The cell
    // without a number is reported, and the row is still taken over.
    EXPECT_EQ(serien[0].ZuschlagB, -1);
    // ZusatzUngueltig is not a counter: one bad cell gives 2 here, while KeineZahl, which does
    // count, is 1.
    EXPECT_EQ(serien[0].ZusatzUngueltig, 2u);
    EXPECT_EQ(bericht.KeineZahl, 1);
    EXPECT_EQ(bericht.Meldungen, QStringList{QStringLiteral("Zeile 2 (ID \"LK007\"): Spalte Aussparung_Zuschlag_b_mm "
                                                            "\"ca. 12\" ist keine Zahl - wie leer behandelt")});
    EXPECT_EQ(serien[0].HinweisText, QStringLiteral("Zuschlag aus Zeichnung (bitte, Flansch)."));
    EXPECT_TRUE(serien[0].Pruefen);
    EXPECT_EQ(bericht.MitPruefen, 1);
}

TEST(LKAbleitung, SizeLists)
{
    TLKGroessen g;
    ASSERT_TRUE(LKGroessenLesen("100 x 150; 120 \xC3\x97 120; \xC3\x98 90 cm", g));
    ASSERT_EQ(g.size(), 3u);
    EXPECT_FALSE(g[0].Rund);
    // Sizes keep the numbers of the list in centimetres; they are not converted to metres.
    EXPECT_EQ(g[0].Breite, 100);
    EXPECT_EQ(g[0].Laenge, 150);
    EXPECT_EQ(g[1].Laenge, 120);
    EXPECT_TRUE(g[2].Rund);
    EXPECT_EQ(g[2].Durchmesser, 90);
    // A list is taken whole or not at all: "100 x 150;" begins with a valid size, but the empty
    // part after the semicolon rejects it and leaves the result empty. A single number needs the
    // diameter sign, and that sign allows no second number.
    for (const char* falsch : {"100 x 150;", "\xC3\x98 90 x 90", "", "n.a. (Tabelle)", "100 x", "12.5"}) {
        EXPECT_FALSE(LKGroessenLesen(falsch, g)) << falsch;
        EXPECT_TRUE(g.empty());
    }
    ASSERT_TRUE(LKGroessenLesen("60/90 cm.", g));
    EXPECT_EQ(g[0].Laenge, 90);
    ASSERT_TRUE(LKGroessenLesen("62,5 X 62,5", g));
    EXPECT_EQ(g[0].Breite, 62.5);
}

TEST(LKAbleitung, CategoriesShapesFlangesAndCurbs)
{
    quint8 treffer = 0;
    bool eindeutig = true;
    EXPECT_EQ(LKMassbezugKategorie("OKD bzw. untere lichte Weite", treffer, eindeutig), lkmUnbekannt);
    // Two keywords match and treffer reads 6 = 2 + 4, one bit for each. With more than one match
    // the category stays unknown rather than the first one winning.
    EXPECT_EQ(treffer, 6);
    EXPECT_FALSE(eindeutig);
    EXPECT_EQ(LKMassbezugKategorie("Dachausschnitt (Aussparung)", treffer, eindeutig), lkmDachausschnitt);
    EXPECT_TRUE(eindeutig);
    // A digit directly after the keyword does not hinder the match, whereas letters do, as
    // "okdulw" shows further down.
    EXPECT_EQ(LKMassbezugKategorie("Ma\xC3\x9f okd2", treffer, eindeutig), lkmOKD);
    // Only A-Z are lower-cased: "Ö" stays and the keyword is missed.
    EXPECT_EQ(LKMassbezugKategorie("FENSTER-NENNGR\xC3\x96\xC3\x9f" "E", treffer, eindeutig), lkmUnbekannt);
    EXPECT_EQ(LKMassbezugKategorie("FENSTER-NENNGR\xC3\xB6\xC3\x9f" "E", treffer, eindeutig), lkmNenngroesse);
    EXPECT_EQ(LKMassbezugKategorie("Tagesma\xC3\x9f /30", treffer, eindeutig), lkmTagesmass);
    EXPECT_EQ(LKMassbezugKategorie("okdulw", treffer, eindeutig), lkmUnbekannt);

    std::vector<double> h;
    // Heights are returned in metres. The unit is required, so the same numbers without "cm" are
    // refused.
    ASSERT_TRUE(LKKranzhoehenLesen("15, 30 und 50 cm", h));
    EXPECT_EQ(h, (std::vector<double>{0.15, 0.30, 0.50}));
    EXPECT_FALSE(LKKranzhoehenLesen("15, 30", h));
    EXPECT_TRUE(LKKranzhoehenLesen("30; 50 cm.", h));

    double m = 0;
    EXPECT_TRUE(LKFlanschbreiteLesen("ca. 8 cm breit", m));
    EXPECT_DOUBLE_EQ(m, 0.08);
    EXPECT_TRUE(LKFlanschbreiteLesen("80mm", m));
    EXPECT_DOUBLE_EQ(m, 0.08);
    // A range, a missing or different unit, letters attached to the unit and an "n.a." in front
    // are all refused. A wrong flange width would go into the opening size, so no value is better
    // than a guessed one.
    for (const char* falsch : {"8 bis 10 cm", "8 cmx", "8", "n.a. 8 cm", "8 m"})
        EXPECT_FALSE(LKFlanschbreiteLesen(falsch, m)) << falsch;

    EXPECT_TRUE(LKEnthaeltWort("flach, rund", "rund"));
    EXPECT_FALSE(LKEnthaeltWort("rundbogen", "rund"));
    // The bytes of an umlaut count as letters, so "rund" directly behind "ü" is part of a longer
    // word and not a match.
    EXPECT_FALSE(LKEnthaeltWort("\xC3\xBC" "rund", "rund"));
    // Splitting an empty text gives one empty part, not an empty list.
    EXPECT_EQ(LKTeilen("", ";"), QList<QByteArray>{""});
}

TEST(LKAbleitung, MillimetreCells)
{
    const struct { const char* text; bool ok; double m; } faelle[] = {
        {"12,5 mm", true, 0.0125}, {" 120 ", true, 0.12}, {"7.5", true, 0.0075}, {"0", true, 0},
        {"ca. 12", false, 0},      {"12 cm", false, 0},   {"12,", false, 0},     {"n.a.", false, 0}, {"", false, 0}};
    for (const auto& f : faelle) {
        // The start value of -5 shows that the function writes m even when it fails, namely 0.
        // Since "0" is also a valid cell, only the return value tells the two apart.
        double m = -5;
        EXPECT_EQ(LKMmZahlLesen(QByteArray(f.text), m), f.ok) << f.text;
        EXPECT_DOUBLE_EQ(m, f.m) << f.text;
    }
}

TEST(LKAbleitung, RemarksAskingForACheck)
{
    QByteArray t;
    // The bracket loses the request for a check and keeps the rest, in round brackets. The blank
    // before the full stop goes as well.
    EXPECT_TRUE(LKPruefVermerkeAufloesen("Zuschlag aus Zeichnung [bitte pr\xC3\xBC" "fen: Flansch] .", t));
    EXPECT_EQ(t, "Zuschlag aus Zeichnung (bitte, Flansch).");
    // A bracket that holds nothing but the request disappears, also with a capital P or inner
    // blanks. "[alt]" does not ask for anything and stays.
    EXPECT_TRUE(LKPruefVermerkeAufloesen("[Pr\xC3\xBC" "fen] , Wert [alt] [ pr\xC3\xBC" "fen ] ;x", t));
    EXPECT_EQ(t, ", Wert [alt];x");
    // Without such a request the text comes back untouched, double blanks and the blank before the
    // full stop included.
    EXPECT_FALSE(LKPruefVermerkeAufloesen("Text  [ohne] .", t));
    EXPECT_EQ(t, "Text  [ohne] .");
}

TEST(LKAbleitung, ProgramRulesForSeriesCodes)
{
    TLKSerie s;
    s.Spalten[1] = QStringLiteral("LK001");
    s.Spalten[3] = QStringLiteral("HELIOR");
    // The cell with the reference of the size says nothing usable, so the category can only come
    // from the rule tied to the series code.
    s.Spalten[8] = QStringLiteral("n.a.");
    LKSerieAbleiten(s);
    EXPECT_EQ(s.Massbezug, lkmOKD);
    EXPECT_TRUE(s.MassbezugEindeutig);
    EXPECT_EQ(s.Einordnungsregel, QStringLiteral("Einordnungsregel des Programms zu LK001"));

    s.Spalten[3] = QStringLiteral("Andere");
    // The same object is derived again on purpose: the earlier OKD result has to be withdrawn once
    // the maker no longer fits the rule. The rule for FF024 further down applies although the
    // maker stays "Andere".
    LKSerieAbleiten(s);
    EXPECT_EQ(s.Massbezug, lkmUnbekannt);
    EXPECT_FALSE(s.MassbezugEindeutig);
    EXPECT_EQ(s.Einordnungsregel, QStringLiteral("Einordnungsregel des Programms: OKD nur bei HELIOR"));
    EXPECT_FALSE(s.MassbezugText.isEmpty());

    s.Spalten[1] = QStringLiteral("FF024");
    LKSerieAbleiten(s);
    EXPECT_EQ(s.Massbezug, lkmDachausschnitt);
    EXPECT_EQ(s.Einordnungsregel, QStringLiteral("Einordnungsregel des Programms zu FF024 (Korrektur)"));
}

TEST(LKAbleitung, TheListIsFoundWhateverTheCaseOfItsNames)
{
    TempFolder dir;
    // BaseFolder is global and shared with the other tests of the program, so it is put back at
    // the end. An ASSERT in between would leave the function early and skip that.
    const QString alt = BaseFolder;
    BaseFolder = dir.path() + QLatin1Char('/');
    EXPECT_EQ(LKHerstellerlisteDatei(), QString());
    QDir(dir.path()).mkpath(QStringLiteral("tegmora/FLACHDACH"));
    const QString datei = dir.file(QStringLiteral("tegmora/FLACHDACH/Lichtkuppeln_Flachdachfenster.CSV"));
    WriteFileBytes(datei, "x");
    // The function may return the path in a different spelling than the one written here. The
    // canonical paths are compared so that only the file itself matters.
    EXPECT_EQ(QFileInfo(LKHerstellerlisteDatei()).canonicalFilePath(), QFileInfo(datei).canonicalFilePath());
    BaseFolder = alt;
}

// --- openings --------------------------------------------------------------

TLKEinbauEingabe eingabe(double b, double l, quint8 art, double z)
{
    TLKEinbauEingabe e;
    // The defaults must be filled in first, as they would overwrite the four values set below.
    // Lengths are in metres; the kinds of installation a, b and c are 0, 1 and 2.
    LKEinbauEingabeVorgabe(e);
    e.ListenB = b;
    e.ListenL = l;
    e.Einbauart = art;
    e.Zuschlag = z;
    return e;
}

TEST(LKAussparung, MakerRuleAddsTheAllowanceOnly)
{
    TLKEinbauEingabe e = eingabe(1.0, 1.5, 1, 0.12);
    e.MitHerstellerangabe = true;
    e.Flansch = 0.08;
    e.ZuschlagQuelle = QStringLiteral("aus der Herstellerliste");
    TLKAussparungEinbau r;
    TFDProtokoll p;
    LKAussparungBerechnen(r, e, &p);
    ASSERT_TRUE(r.Berechnet);
    // 1,0 + 2 · 0,12 = 1,24 m. The flange of 0,08 m is carried along for information only, since
    // the maker's allowance already includes it; adding it would give 1,40 m.
    EXPECT_NEAR(r.BreiteA, 1.24, 1e-12);
    EXPECT_NEAR(r.LaengeA, 1.74, 1e-12);
    EXPECT_EQ(r.Flansch, 0.08);
    ASSERT_EQ(p.SchrittCount(), 1);
    EXPECT_EQ(p.GetSchritt(0).Eingaben,
              QStringLiteral("Listenmaß B = 1,000 m, L = 1,500 m, Zuschlag je Seite für die Einbauart b = 0,1200 m "
                             "(aus der Herstellerliste); Anschlussflansch 0,080 m je Seite (nur Auskunft, im Zuschlag "
                             "enthalten)"));
    EXPECT_EQ(p.GetSchritt(0).Ergebnis, QStringLiteral("B_A = 1,240 m, L_A = 1,740 m"));
    EXPECT_EQ(Texte(p, fmHinweis),
              QStringList{QStringLiteral("Aussparung 1,240 × 1,740 m (Einbauart b) Kranz mit wärmegedämmtem "
                                         "Anschlussflansch): Listenmaß + 2 × Zuschlag der Einbauart, Zuschlag aus der "
                                         "Herstellerliste.")});

    e.ZuschlagFehlt = true;
    e.Einbauart = 2;
    // A new protocol keeps the step of the first calculation out of the count. The result object
    // is reused, so Berechnet has to go back to false.
    p = TFDProtokoll{};
    LKAussparungBerechnen(r, e, &p);
    EXPECT_FALSE(r.Berechnet);
    EXPECT_TRUE(r.MassFehlt);
    EXPECT_TRUE(r.Fehler.contains(QStringLiteral("für die Einbauart c weder")));
    EXPECT_EQ(p.SchrittCount(), 0);
    EXPECT_EQ(Texte(p, fmWarnung).value(0), QStringLiteral("Aussparung (c) Kranz auf Holzbohlenrahmen) nicht berechnet: ")
                                                + r.Fehler);

    // An allowance of 0 is a valid figure, not a missing one: the opening then equals the list
    // size exactly.
    e = eingabe(1.0, 1.5, 0, 0);
    e.MitHerstellerangabe = true;
    LKAussparungBerechnen(r, e);
    EXPECT_EQ(r.BreiteA, 1.0);
    EXPECT_EQ(r.LaengeA, 1.5);
}

TEST(LKAussparung, ProgramRuleTakesTheDefaultFlangeAndMarksIt)
{
    TLKEinbauEingabe e = eingabe(1.0, 1.0, 1, 0.05);
    e.NachAussenmass = true;
    TLKAussparungEinbau r;
    TFDProtokoll p;
    LKAussparungBerechnen(r, e, &p);
    ASSERT_TRUE(r.Berechnet);
    // In the result FlanschVorgabe is a flag that the default was used; in the input the field of
    // the same name is the default width itself, 0,15 m.
    EXPECT_TRUE(r.FlanschVorgabe);
    EXPECT_TRUE(r.Markiert);
    EXPECT_EQ(r.Flansch, 0.15);
    // Under this rule flange and allowance both count on each side: 1,0 + 2 · (0,15 + 0,05) = 1,4
    // m.
    EXPECT_NEAR(r.BreiteA, 1.4, 1e-12);
    EXPECT_TRUE(p.GetSchritt(0).Ergebnis.endsWith(QStringLiteral(" (markiert: mit Vorgabewert gerechnet)")));
    EXPECT_TRUE(p.GetSchritt(0).Eingaben.contains(QStringLiteral("0,150 m (Vorgabewert, Flansch unbekannt)")));
    EXPECT_TRUE(p.HasMeldung(fmHinweis, QStringLiteral("mit Vorgabe-Flansch 0,150 m je Seite gerechnet - Flanschbreite "
                                                       "am Hersteller prüfen")));
    // A negative default means that none is set. With the flange unknown as well, the calculation
    // stops with an error instead of taking the flange as 0.
    e.FlanschVorgabe = -1;
    LKAussparungBerechnen(r, e);
    EXPECT_EQ(r.Fehler, QStringLiteral("Flanschbreite unbekannt und kein Vorgabewert eingestellt"));
}

TEST(LKAussparung, AssociationRuleOverTheCurb)
{
    TLKEinbauEingabe e = eingabe(0.9, 0.9, 0, 0.1);
    e.Massbezug = lkmTagesmass;
    e.Kranzausfuehrung = 3;
    e.Wanddicke = 0.05;
    TLKAussparungEinbau r;
    TFDProtokoll p;
    LKAussparungBerechnen(r, e, &p);
    ASSERT_TRUE(r.Berechnet);
    // The size grows from the inside outwards: 0,9 + 0,3 = 1,2 m for the roof opening, + 2 · 0,05
    // of wall = 1,3 m outside, + 2 · 0,1 of allowance = 1,5 m.
    EXPECT_NEAR(r.OeffnungB, 1.2, 1e-12);
    EXPECT_NEAR(r.AussenB, 1.3, 1e-12);
    EXPECT_NEAR(r.BreiteA, 1.5, 1e-12);
    EXPECT_NEAR(r.LaengeA, 1.5, 1e-12);
    EXPECT_EQ(p.GetSchritt(0).Eingaben,
              QStringLiteral("Tagesmaß (Lucentra), Kranz schräg (/30): Dachöffnung = Tagesmaß + 0,30 m je Maß "
                             "[ANNAHME], Kranzwand bündig; B = 0,900 m, L = 0,900 m am Maßbezug Tagesmass, Wanddicke = "
                             "0,050 m, Zuschlag je Seite = 0,100 m"));

    // Without the kind of curb there is no way from this size to the roof opening, so the rule
    // reports an error rather than assume one.
    e.Kranzausfuehrung = 0;
    LKAussparungBerechnen(r, e);
    EXPECT_TRUE(r.Fehler.startsWith(QStringLiteral("Tagesmaß: Kranzausführung")));

    // Kind c needs no wall thickness without a direct size.
    e = eingabe(1.0, 1.0, 2, 0.02);
    e.Massbezug = lkmDachausschnitt;
    // The plank frame takes the place of the wall here: 1,0 + 2 · 0,1 + 2 · 0,02 = 1,24 m.
    e.Bohlenbreite = 0.1;
    LKAussparungBerechnen(r, e);
    ASSERT_TRUE(r.Berechnet);
    EXPECT_NEAR(r.BreiteA, 1.24, 1e-12);
}

TEST(LKSkizze, ValuesTypedAgainstTheList)
{
    // The second member records where a value comes from: 1 for the list, 2 for typed by the user,
    // 0 for none.
    const TLKWert liste{0.12, 1};
    TLKWert w;
    // Input is in millimetres and the stored value in metres. Typing the figure of the list again
    // keeps it marked as a list value; 121 differs and becomes the user's own.
    EXPECT_TRUE(LKWertLesen(QStringLiteral("120"), liste, w));
    EXPECT_EQ(w.Herkunft, 1);
    EXPECT_TRUE(LKWertLesen(QStringLiteral("121"), liste, w));
    EXPECT_EQ(w.Herkunft, 2);
    EXPECT_DOUBLE_EQ(w.Wert, 0.121);
    EXPECT_FALSE(LKWertLesen(QStringLiteral("12 cm"), liste, w));
    EXPECT_EQ(w.Herkunft, 0);
    // An empty field is accepted as "no value", while text that is no number is refused; both
    // leave the origin at 0.
    EXPECT_TRUE(LKWertLesen(QStringLiteral("  "), liste, w));
    EXPECT_EQ(w.Herkunft, 0);
}

TEST(LKSkizze, SeriesFillTheListValuesAndTheOuterSize)
{
    TLKSerie s;
    // The three allowances cover the three states: a real value, a missing one (-1) and a valid 0.
    // The last must arrive as a list value and not as missing.
    s.ZuschlagA = 0.1;
    s.ZuschlagB = -1;
    s.ZuschlagC = 0;
    s.FlanschB = 0.08;
    s.BohleCBreite = s.BohleCHoehe = -1;
    s.Spalten[8] = QStringLiteral(" n.a. ");
    s.Zusatzspalten[lkzAussparungQuelle] = QStringLiteral(" Zeichnung ");
    s.Pruefen = true;
    TLKSkizzenWerte w;
    LKSkizzenWerteVorgabe(w);
    EXPECT_EQ(w.Wandhoehe, 0.1);
    EXPECT_EQ(w.Dachneigung, 20.0);
    w.ListenB = 1.0;
    w.ListenL = 1.5;
    LKSkizzenWerteAusSerie(s, w);
    EXPECT_TRUE(w.Listenwerte);
    EXPECT_EQ(w.Zuschlag[0].Herkunft, 1);
    EXPECT_EQ(w.Zuschlag[1].Herkunft, 0);
    EXPECT_EQ(w.ZuschlagListe[2].Herkunft, 1);
    EXPECT_EQ(w.MassbezugText, QString());
    EXPECT_EQ(w.Quelle, QStringLiteral("Zeichnung"));
    double b = 0, l = 0;
    ASSERT_TRUE(LKAussenmass(w, b, l));
    // For kind a the allowance counts on both sides: 1,0 + 2 · 0,1 = 1,2 m and 1,5 + 2 · 0,1 = 1,7
    // m.
    EXPECT_DOUBLE_EQ(b, 1.2);
    EXPECT_DOUBLE_EQ(l, 1.7);
    w.Einbauart = 1;
    EXPECT_TRUE(LKZuschlagFehlt(w));
    // With the allowance for kind b missing no outer size is given; the list size alone would pass
    // for a finished result.
    EXPECT_FALSE(LKAussenmass(w, b, l));
    w.Einbauart = 2;
    w.Rund = true;
    // A round roof light has only one size, held in ListenB. It serves for both directions, so a
    // length of 0 is no obstacle.
    w.ListenL = 0;
    ASSERT_TRUE(LKAussenmass(w, b, l));
    EXPECT_EQ(l, 1.0);
    // Clearing removes what came from the list, including the mark for a check, but keeps the size
    // entered. Kind c, which had its allowance of 0 just before, now lacks one.
    LKSkizzenWerteLeeren(w);
    EXPECT_FALSE(w.Pruefen);
    EXPECT_EQ(w.ListenB, 1.0);
    EXPECT_TRUE(LKZuschlagFehlt(w));
}

} // namespace
