// The merge of templates with a data source, and the field calculator.
#include "LVPdfTestSupport.h"

#include "foundation/PascalFormat.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace lvtest;

namespace {

// Gives one record per name, in the order given, with #NAME as its one field. An empty list gives
// no records, the case in which a data band must print nothing.
QList<QMap<QString, QString>> Datensaetze(std::initializer_list<const char*> namen)
{
    QList<QMap<QString, QString>> l;
    for (const char* n : namen)
        l.append({{QStringLiteral("#NAME"), QString::fromUtf8(n)}});
    return l;
}

// Wraps the fragment into a complete RTF document, reads it and merges it with daten. The template
// read here is destroyed on return, so the result has to stand on its own when the caller looks
// into it.
std::unique_ptr<TLVErgebnis> Mische(const QByteArray& rtf, TestDaten& daten)
{
    auto v = Lies("{\\rtf1 " + rtf + "}");
    return TMischer().Mischen(*v, daten);
}

TEST(LVMischen, DataBandsRepeatPerRecord)
{
    // Both counters go up once per record and are printed after the band has ended, so "3/3" shows
    // that both statements ran for all three records. Neither is set beforehand: with no records
    // they still print as 0.
    const QByteArray band = Band(0, 0, "artikel", "n := n + 1", "m := m + 1") + Feld("#NAME") + "\\par\n" + BandEnde() +
                            "{\\field{\\*\\fldinst{@n}}}/{\\field{\\*\\fldinst{@m}}}\\par";
    struct Fall {
        std::initializer_list<const char*> Namen;
        // The case with three records has this off and still expects each of them once, so the end
        // of a list may not hang on the source's last-record flag alone.
        bool MeldetLetzten;
        QString Erwartet;
        int Fertig;
    } faelle[] = {
        {{}, true, "0/0", 0},
        {{"Traufblech"}, true, "Traufblech\n1/1", 1},
        {{"Traufblech", "Kehlblech", "Firstziegel"}, false, "Traufblech\nKehlblech\nFirstziegel\n3/3", 3},
    };
    for (const Fall& f : faelle) {
        TestDaten d;
        // The band asks for "artikel" and the list is stored as "ARTIKEL", so these cases also
        // need the name to match without regard to case.
        d.Listen[QStringLiteral("ARTIKEL")] = Datensaetze(f.Namen);
        d.MeldetLetzten = f.MeldetLetzten;
        auto e = Mische(band, d);
        EXPECT_EQ(Text(e->Rumpf), f.Erwartet);
        EXPECT_EQ(d.Fertig, f.Fertig);
    }
}

// The list holds two records, but the source calls the first one the last. The merge must believe
// it and stop after "eins" instead of trying the next record.
TEST(LVMischen, LastRecordReportedOnFirstRunsOnce)
{
    TestDaten d;
    d.Listen[QStringLiteral("A")] = Datensaetze({"eins", "zwei"});
    struct EinerDaten : TestDaten {
        bool GeheZuDatensatz(const QString& l, int i, bool& letzter) override
        {
            const bool ok = TestDaten::GeheZuDatensatz(l, i, letzter);
            // Set after the base call, which gets the same reference and could overwrite it. The
            // base's result is passed on as it is, so the flag is all that differs from the plain
            // source.
            letzter = true;
            return ok;
        }
    } einer;
    einer.Listen = d.Listen;
    auto e = Mische(Band(0, 0, "a") + Feld("#NAME") + "\\par\n" + BandEnde(), einer);
    EXPECT_EQ(Text(e->Rumpf), QStringLiteral("eins"));
}

TEST(LVMischen, HeadersAndFooters)
{
    TestDaten d;
    // Four bands and one body line, told apart by where their text ends up: the (3, 3) band goes
    // to the top of the body, the (3, 0) band to Kopf, and the two (4) bands are joined in Fuss in
    // template order although body text stands between them.
    const QByteArray rtf = Band(3, 3) + "Kopf erste Seite\\par\n" + BandEnde() + Band(3, 0) + "Kopf jede Seite\\par\n" +
                           BandEnde() + Band(4) + "Fuss eins\\par\n" + BandEnde() + "Rumpf\\par\n" + Band(4) +
                           "Fuss zwei\\par\n" + BandEnde();
    auto e = Mische(rtf, d);
    EXPECT_EQ(Text(e->Rumpf), QStringLiteral("Kopf erste Seite\nRumpf"));
    EXPECT_EQ(Text(e->Kopf), QStringLiteral("Kopf jede Seite"));
    // The text of the first header band was moved into the body, so it must not be kept here as
    // well, or it would be printed twice.
    EXPECT_TRUE(e->KopfErsteSeite.empty());
    EXPECT_EQ(Text(e->Fuss), QStringLiteral("Fuss eins\nFuss zwei"));
    EXPECT_TRUE(e->ErsteSeiteGesetzt);
    EXPECT_FALSE(e->FolgeseitenGesetzt);
}

TEST(LVMischen, FieldTexts)
{
    TestDaten d;
    // Mixes both kinds of line end and closes with blank lines: a CR LF pair and a lone CR each
    // give one break, and the breaks at the end vanish instead of leaving empty lines below the
    // address.
    d.Felder[QStringLiteral("#ADRESSE")] = QStringLiteral("Dachdeckerei Huber\r\nAm Kirchberg 4\rRosenheim\r\n\r\n");
    d.Felder[QStringLiteral("#MENGE")] = QStringLiteral("12,5");
    // The second argument of FloatToCurr counts significant digits, the third decimals:
    // 1234567.891 with 3 and 2 becomes 1.230.000,00. Without them 1234.5678 gives 1.234,57, and a
    // call with no value or no closing bracket counts as 0. Plain results carry no padding (2.5*2
    // is "5"), and page fields stay placeholders because the merge doesn't know the pages yet.
    struct Fall {
        QByteArray Feld;
        QString Erwartet;
    } faelle[] = {
        {"#ADRESSE", "Dachdeckerei Huber\nAm Kirchberg 4\nRosenheim"},
        {"#FEHLT", "unknown Fieldname \"#FEHLT\""},
        {"@FloatToCurr(1234.5678)", "1.234,57 \u20AC"},
        {"@FloatToCurr(0, 6, 0)", "0 \u20AC"},
        {"@floattocurr(1234567.891, 3, 2)", "1.230.000,00 \u20AC"},
        {"@FloatToCurr()", "0,00 \u20AC"},
        {"@FloatToCurr(", "0,00 \u20AC"},
        {"@2.5*2", "5"},
        {"@1/4", "0,25"},
        {"PAGE", "[PAGE]"},
        {"numpages", "[numpages]"},
    };
    for (const Fall& f : faelle) {
        auto e = Mische("{\\field{\\*\\fldinst{" + f.Feld + "}}}\\par", d);
        EXPECT_EQ(Text(e->Rumpf), f.Erwartet) << f.Feld.constData();
    }
    // Kept out of the table because the expected text changes with the day.
    auto datum = Mische("{\\field{\\*\\fldinst{DATE}}}\\par", d);
    EXPECT_EQ(Text(datum->Rumpf), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

// A line that would show a label with nothing after it is left out with its
// label; a label with a value, a line without a colon, a blank field alone,
// a page number and a table cell stay.
TEST(LVMischen, ALabelWhoseFieldsAreAllBlankIsLeftOut)
{
    TestDaten d;
    d.Felder[QStringLiteral("#NR")] = QStringLiteral("4711");
    d.Felder[QStringLiteral("#LEER")] = QString();
    // Not empty, but nothing in it would show in print, so it has to count as blank just like
    // #LEER.
    d.Felder[QStringLiteral("#BLANK")] = QStringLiteral(" \r\n");
    const QByteArray leer = Feld("#LEER");
    struct Fall {
        QByteArray Zeile;
        // A null string and an empty one mean different things here: {} says the line is gone, ""
        // says an empty line remains. The field standing alone needs the second.
        QString Erwartet; // between "vorher" and "nachher"; none: the line is left out
    } faelle[] = {
        {"Kundennummer: " + leer, {}},
        {"{\\b Kundennummer:} " + Feld("#BLANK"), {}},
        {"\\tab Kunden-Nr.\\tab : " + leer, {}},
        {"Von: " + leer + " bis: " + leer, {}},
        {"Kundennummer: " + Feld("#NR"), "Kundennummer: 4711"},
        {"Von: " + leer + " bis: " + Feld("#NR"), "Von:  bis: 4711"},
        {"Tel. " + leer, "Tel. "},
        {leer, ""},
        {"Seite: " + Feld("PAGE"), "Seite: [PAGE]"},
        {"Kundennummer:", "Kundennummer:"},
        {"\\trowd\\cellx3000\\pard\\intbl Kundennummer: " + leer + "\\cell\\row\\pard", "|Kundennummer: |\n"},
    };
    for (const Fall& f : faelle) {
        // The lines around the case make a dropped line visible: without them a line left out and
        // a line left empty would be hard to tell apart.
        auto e = Mische("vorher\\par\n" + f.Zeile + "\\par\nnachher\\par", d);
        // Has to ask isNull, not isEmpty, since isEmpty would also be true for the blank field
        // alone and would then expect its line to be missing.
        const QString erwartet = f.Erwartet.isNull() ? QStringLiteral("vorher\nnachher")
                                                     : "vorher\n" + f.Erwartet + "\nnachher";
        EXPECT_EQ(Text(e->Rumpf), erwartet) << f.Zeile.constData();
    }
}

TEST(LVMischen, PictureFieldsCarryTheirFile)
{
    TestDaten d;
    d.Bild = QStringLiteral("/tmp/ansicht.png");
    d.BildB = 300;
    d.BildH = 200;
    auto e = Mische("\\trowd\\cellx3000\\pard\\intbl{\\field{\\*\\fldinst{MERGEFIELD #BILD}}}\\cell\\row", d);
    auto* z = dynamic_cast<TLVZeile*>(e->Rumpf.at(0).get());
    // Stops here if the first node is no table row, since the next line would follow a null
    // pointer.
    ASSERT_TRUE(z);
    const TLVLauf& l = z->Zellen.at(0)->Absaetze.at(0)->Laeufe.at(0);
    // The merge has turned the field into a picture run: no field any more, no text, just the file
    // and the size the source gave. The size is still 300 by 200, as fitting it to the page is the
    // typesetter's work.
    EXPECT_FALSE(l.IstFeld);
    EXPECT_TRUE(l.Text.isEmpty());
    EXPECT_EQ(l.Bilddatei, d.Bild);
    EXPECT_EQ(l.Bildbreite, 300);
    EXPECT_EQ(l.Bildhoehe, 200);
}

TEST(LVRechner, Expressions)
{
    TestDaten d;
    d.Felder[QStringLiteral("Position.gp")] = QStringLiteral("12.5");
    TLVRechner r(&d);
    r.SetzeVariable(QStringLiteral("a"), 1);
    // Stored as "B" and read as "b" below, so names of variables ignore case.
    r.SetzeVariable(QStringLiteral("B"), 3);
    // Bad input never throws but yields what could be read: "1 2" stops after 1, "(1+2" still
    // gives 3, and a division by zero, an unknown name or a malformed number counts as 0.
    // Operators of one rank go from left to right: 10 - 4 - 3 is 3, not 9.
    struct Fall {
        const char* Ausdruck;
        double Wert;
    } faelle[] = {
        {"a+b*2", 7}, {"(1+2)*3", 9}, {"-2*3", -6}, {"10/0", 0}, {"1 2", 1}, {"(1+2", 3}, {"", 0},
        {"1..2", 0}, {"unbekannt + 4", 4}, {"Position.gp * 2", 25}, {"Position.fehlt + 1", 1},
        {"#7", 0}, {"--3", 3}, {" 2 *\t( a +\nb )", 8},
        {"a - b", -2}, {"10 - 4 - 3", 3}, {"10 - 2 * 3", 4}, {"(10 - 4) / 2", 3}, {"2 - -3", 5},
        {"Position.gp - b", 9.5}, {"b-a", 2},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(r.Auswerten(QString::fromUtf8(f.Ausdruck)), f.Wert) << f.Ausdruck;
    // Runaway nesting stops instead of exhausting the stack.
    EXPECT_EQ(r.Auswerten(QString(200000, QLatin1Char('(')) + QLatin1Char('1')), 0);
    // A sign nests without any bracket, so it needs a limit too. The number of signs is even and a
    // full evaluation would give 1; the 0 shows that the calculator gave up.
    EXPECT_EQ(r.Auswerten(QString(200000, QLatin1Char('-')) + QLatin1Char('1')), 0);
}

TEST(LVRechner, Statements)
{
    TLVRechner r(nullptr);
    // The comment ends with its line, so x stays 1 and y on the next line is still set. summe has
    // no value before and starts from 0, giving 1.5. The piece without an assignment is skipped
    // without stopping z, which needs no closing semicolon.
    r.Berechne(QStringLiteral("x := 1; // x := 2\r\ny := x + 0.5;\nsumme := summe + y; ohne Zuweisung; z:=1/3"));
    EXPECT_EQ(r.HoleWert(QStringLiteral("x")), 1);
    EXPECT_EQ(r.HoleWert(QStringLiteral("SUMME")), 1.5);
    // An unrounded 1/3 lies about 3.3e-16 away, some six steps of a double at this size, and
    // EXPECT_DOUBLE_EQ allows four, so the rounding is really checked.
    EXPECT_DOUBLE_EQ(r.HoleWert(QStringLiteral("z")), 0.333333333333333); // kept with 15 digits
    EXPECT_EQ(r.HoleWert(QStringLiteral("nie")), 0);
}

// A discount taken off each record lowers the sum the band adds up.
TEST(LVRechner, ADeductionInABandSumLowersIt)
{
    TestDaten d;
    // The sum runs 120 - 20 = 100, then 80.5 - 0.5 brings 180, and the last record, whose
    // deduction exceeds its price, takes 5 off again: 175.
    for (auto [gp, rabatt] : {std::pair{"120", "20"}, std::pair{"80.5", "0.5"}, std::pair{"40", "45"}})
        d.Listen[QStringLiteral("POSITIONEN")].append(
            {{QStringLiteral("Position.gp"), QString::fromUtf8(gp)}, {QStringLiteral("Position.rabatt"), QString::fromUtf8(rabatt)}});
    // The band has no content of its own; it is there just for the statement that adds up each
    // record. The field after it prints the total.
    const QByteArray band = Band(0, 0, "positionen", {}, "netto := netto + Position.gp - Position.rabatt") + BandEnde() +
                            "{\\field{\\*\\fldinst{@netto}}}\\par";
    auto e = TMischer().Mischen(*Lies("{\\rtf1 " + band + "}"), d);
    EXPECT_EQ(Text(e->Rumpf), QStringLiteral("175"));
}

TEST(LVFormat, GermanSeparatorsWhateverTheSettings)
{
    // The settings are shared by the whole process, so the old separator is kept and put back at
    // the end. The checks between are EXPECT, not ASSERT, which would leave before that.
    const QChar alt = DefaultFormatSettings().DecimalSeparator;
    DefaultFormatSettings().DecimalSeparator = QLatin1Char('.');
    EXPECT_EQ(FormatiereZahl(1234.5, QStringLiteral("%.2f")), QStringLiteral("1.234,50"));
    // A half is rounded away from zero: -0.25 becomes -0,3, where printf would give -0.2.
    EXPECT_EQ(FormatiereZahl(-0.25, QStringLiteral("%.1f")), QStringLiteral("-0,3"));
    EXPECT_EQ(FormatiereZahl(1234567, QStringLiteral("%.0f")), QStringLiteral("1.234.567"));
    // A format that isn't one for floating-point numbers is not applied; the number comes out with
    // two decimals instead.
    EXPECT_EQ(FormatiereZahl(2, QStringLiteral("%d")), QStringLiteral("2,00"));
    EXPECT_EQ(FormatiereWaehrung(1234.5678, 6, 2), QStringLiteral("1.234,57 \u20AC"));
    // Digits and decimals far beyond what a double holds must neither fail nor cut off the
    // currency sign. The digits themselves are left open.
    EXPECT_EQ(FormatiereWaehrung(1e300, 99, 99).right(2), QStringLiteral(" \u20AC"));
    DefaultFormatSettings().DecimalSeparator = alt;
}

TEST(LVFormat, FieldNamesAndFormats)
{
    EXPECT_TRUE(FeldnamePasst(QStringLiteral("#MENGE%.1f"), QStringLiteral("#MENGE")));
    EXPECT_TRUE(FeldnamePasst(QStringLiteral("#menge"), QStringLiteral("#MENGE")));
    // The name has to end where the field's name ends or its format begins; a mere common start
    // would give #MENGEN the value of #MENGE.
    EXPECT_FALSE(FeldnamePasst(QStringLiteral("#MENGEN"), QStringLiteral("#MENGE")));
    // A format written in the template wins over the default passed last, which applies just where
    // the template gives none.
    EXPECT_EQ(FeldFormat(QStringLiteral("#MENGE%.1f"), QStringLiteral("#MENGE"), QStringLiteral("%.3f")),
              QStringLiteral("%.1f"));
    EXPECT_EQ(FeldFormat(QStringLiteral("#MENGE"), QStringLiteral("#MENGE"), QStringLiteral("%.3f")),
              QStringLiteral("%.3f"));
}

// The bounds grow with the records a merge reads: an LV of 12,000
// positions with ten paragraphs each merges (120,000 paragraphs, beyond the
// 100,000 a merge had in all), and a record that emits more than its share
// many times over stops the merge.
TEST(LVMischen, WhatAMergeMayEmitGrowsWithItsRecords)
{
    struct Fall {
        int datensaetze;
        int absaetze; // per record
        bool gedruckt;
    };
    // The bound is 100,000 paragraphs plus 20 per record. 12,000 records may emit 340,000 and need
    // 120,000; 20 records may emit 100,400 and would need 200,000; 2,000 records may emit 140,000
    // and would need 160,000.
    const Fall faelle[] = {{12000, 10, true}, {20, 10000, false}, {2000, 80, false}};
    for (const Fall& f : faelle) {
        TestDaten d;
        // Makes records without any fields. The text comes from Felder, so a field that the record
        // lacks is looked up there.
        d.Listen[QStringLiteral("L")] = QList<QMap<QString, QString>>(f.datensaetze);
        d.Felder[QStringLiteral("#KURZTEXT")] = QStringLiteral("Traufblech");
        QByteArray rumpf;
        for (int i = 0; i < f.absaetze; ++i)
            rumpf += Feld("#KURZTEXT") + "\\par\n";
        try {
            const auto e = Mische(Band(0, 0, "L") + rumpf + BandEnde(), d);
            EXPECT_TRUE(f.gedruckt) << f.datensaetze << " " << f.absaetze;
            EXPECT_EQ(qint64(e->Rumpf.size()), qint64(f.datensaetze) * f.absaetze);
        } catch (const ELVFormular& e) {
            EXPECT_FALSE(f.gedruckt) << f.datensaetze << " " << f.absaetze;
            EXPECT_EQ(ExceptionMessage(e),
                      QStringLiteral("Das Formular wird zu groß: mehr als 100000 Absätze und 20 je Datensatz"));
        }
    }
}

// Every level of nested data bands repeats all inside it for each of its
// records: 31 levels of two records each ran into the bound of the records
// only after 300,000 of them and seconds of fields. A template nested
// deeper than the merge allows is refused before a record is read.
TEST(LVMischen, DataBandsNestedTooDeeplyAreRefusedBeforeTheMerge)
{
    struct Fall {
        const char* was;
        int tiefe, enden;
        bool gemischt;
    };
    // The first case leaves 27 bands open, and they still count as nested. Six and seven levels
    // stand on either side of the limit.
    const Fall faelle[] = {
        {"31 levels with four ends, as a damaged template had them", 31, 4, false},
        {"seven levels", 7, 7, false},
        {"six levels", 6, 6, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TestDaten d;
        d.Listen[QStringLiteral("L")] = Datensaetze({"a", "b"});
        QByteArray rtf;
        for (int i = 0; i < f.tiefe; ++i)
            rtf += Band(0, 0, "L") + Feld("#NAME") + "\\par\n";
        for (int i = 0; i < f.enden; ++i)
            rtf += BandEnde();
        try {
            const auto e = Mische(rtf, d);
            EXPECT_TRUE(f.gemischt);
            // Two lines on the first level, four on the second, ... 64 on the sixth.
            EXPECT_EQ(e->Rumpf.size(), 126u);
        } catch (const ELVFormular& e) {
            EXPECT_FALSE(f.gemischt);
            EXPECT_EQ(ExceptionMessage(e),
                      QStringLiteral("Das Formular schachtelt zu viele Datenbereiche: mehr als 6 ineinander"));
            // No band was finished, so the refusal came before the merge worked through the data.
            EXPECT_EQ(d.Fertig, 0);
        }
    }
}

TEST(LVMischen, RunawayTemplatesStopWithAClearError)
{
    // Nested data bands over a source that never ends.
    struct Endlos : TestDaten {
        bool GeheZuDatensatz(const QString&, int, bool& letzter) override
        {
            letzter = false;
            return true;
        }
    } d;
    QByteArray rtf;
    // Three open bands stay below the limit of six levels, so it is the endless source that has to
    // be stopped, not the nesting.
    for (int i = 0; i < 3; ++i)
        rtf += Band(0, 0, "L");
    rtf += "x\\par";
    try {
        Mische(rtf, d);
        FAIL() << "no error";
    } catch (const ELVFormular& e) {
        EXPECT_TRUE(ExceptionMessage(e).startsWith(QStringLiteral("Das Formular wird zu groß")));
    }
    // Few paragraphs, but long texts from the source.
    TestDaten lang;
    lang.Felder[QStringLiteral("#TEXT")] = QString(100000, QLatin1Char('x'));
    // 100 records allow 4,200,000 characters, and each brings 100,000, so the bound is passed at
    // the 43rd. With one paragraph per record the bound on paragraphs is never near.
    lang.Listen[QStringLiteral("L")] = QList<QMap<QString, QString>>(100);
    try {
        Mische(Band(0, 0, "L") + Feld("#TEXT") + "\\par", lang);
        FAIL() << "no error";
    } catch (const ELVFormular& e) {
        EXPECT_EQ(ExceptionMessage(e),
                  QStringLiteral("Das Formular wird zu groß: mehr als 4000000 Zeichen und 2000 je Datensatz"));
    }
}

} // namespace
