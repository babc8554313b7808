// The tapered-insulation run on the released roof of the drainage check,
// its inputs in the project and on the flat roof, and its text report.
#include "E3TestSupport.h"

#include "building/Flachdach.h"
#include "flatroof/fdgefaelledaemmungu.h"

#include <cmath>

using namespace cadtest;

namespace {

// SetUp stops short of the calculation, so a test can first change e, the gully or the roof and
// then call Rechnen.
class Gefaelledaemmung : public Entwaesserung {
protected:
    void SetUp() override
    {
        Entwaesserung::SetUp();
        gully = Freigegeben();
        ASSERT_TRUE(Pruefen().Freigegeben);
        Plattensystem();
        dach->Gefaelledaemmung.RUebrigeGesetzt = true;
        dach->Gefaelledaemmung.RUebrige = 0.2;
        // Loaded last, so that e includes the thermal resistance just set on the roof. Tests that
        // change e afterwards leave the roof and the project as they are.
        LadeE4Eingabe(e, flaeche);
    }
    // Runs the calculation with a fresh protocol, so the messages and steps in p belong to this
    // run alone. The result is returned, while p stays in the fixture for Texte and Bericht; a
    // second call replaces it.
    TE4Ergebnis Rechnen()
    {
        p = TFDProtokoll();
        TE4Ergebnis r;
        CalcGefaelledaemmung(r, flaeche, e, &p);
        return r;
    }
    // Gives the texts of one kind of message in the order they were added, so a test can compare
    // the whole list and notice an extra message as well as a missing one.
    QStringList Texte(TFDMeldungsart art) const
    {
        QStringList t;
        for (int i = 0; i < p.MeldungCount(); ++i)
            if (p.GetMeldung(i).Art == art)
                t << p.GetMeldung(i).Text;
        return t;
    }
    // Returns the report as lines. The text ends with a line break, so "A\r\nB\r\n" splits into
    // "A", "B" and an empty string, and the last is removed. Empty lines inside the report stay,
    // because tests count line positions. Without mitProtokoll the report gets a null protocol.
    QStringList Bericht(const TE4Ergebnis& r, bool mitProtokoll = true) const
    {
        QString text;
        BuildGefaelledaemmungText(text, e, r, mitProtokoll ? &p : nullptr);
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        QStringList z = text.split(QStringLiteral("\r\n"));
        z.removeLast();
        return z;
    }
    // Compares the counters in the result with the messages in p. This holds just for the result
    // of the latest run, since p is replaced by the next one.
    void ErwarteZaehlung(const TE4Ergebnis& r) const
    {
        EXPECT_EQ(r.AnzahlFehler, Texte(fmFehler).size());
        EXPECT_EQ(r.AnzahlWarnungen, Texte(fmWarnung).size());
        EXPECT_EQ(r.AnzahlHinweise, Texte(fmHinweis).size());
    }
    // Kept so that a test can move the gully after the roof was released.
    TGully* gully = nullptr;
    TE4Eingabe e;
    TFDProtokoll p;
};

TEST_F(Gefaelledaemmung, AFullRunGivesBoardsUValueAndCutList)
{
    EXPECT_DOUBLE_EQ(e.PlattenLaenge, 1000.0);
    EXPECT_DOUBLE_EQ(e.Gefaelle, 2.0);
    EXPECT_DOUBLE_EQ(e.DickeAnfang, 30.0);
    const TE4Ergebnis r = Rechnen();
    ASSERT_TRUE(r.Ok) << Texte(fmFehler).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.Meldung.isEmpty());
    EXPECT_EQ(r.AnzahlFehler, 0) << Texte(fmFehler).join(QLatin1Char('\n')).toStdString();
    ErwarteZaehlung(r);
    ASSERT_FALSE(r.GAErgebnis.Platten.empty());
    // The inputs are in millimetres and percent, the slope model works in metres and as a ratio:
    // 1000 becomes 1.0, 2 % becomes 0.02 and 30 becomes 0.03.
    EXPECT_NEAR(r.GAEingabe.PlattenLaenge, 1.0, 1e-12);
    EXPECT_NEAR(r.GAEingabe.Gefaelle, 0.02, 1e-12);
    EXPECT_NEAR(r.GAEingabe.DickeTiefpunkt, 0.03, 1e-12);
    // One central gully with its flat base plate of 0,5 m: the thickest
    // place is a corner, half a side less the plate's half away in the
    // board directions, 30 mm + 2 % of that.
    const double halb = std::max(x1 - x0, y1 - y0) / 2;
    EXPECT_NEAR(r.GAErgebnis.DickeMax, 0.03 + 0.02 * (halb - 0.25), 1e-4);
    ASSERT_TRUE(r.UWertOk);
    EXPECT_TRUE(r.Bauphysik.MitUISO);
    // The thickness varies over the roof, so the overall U-value must lie strictly between the
    // values of its thickest and thinnest places.
    EXPECT_GT(r.UWert.UGes, r.Bauphysik.UMin);
    EXPECT_LT(r.UWert.UGes, r.Bauphysik.UMax);
    EXPECT_NEAR(r.Bauphysik.R0, 0.34, 1e-12);
    // The cut list has to account for the whole board plan: the same total number, and one
    // position entry per board.
    EXPECT_EQ(r.Schnittliste.Gesamt.Anzahl, r.GAErgebnis.AnzahlPlatten);
    EXPECT_EQ(r.Schnittliste.PlattePosition.size(), r.GAErgebnis.Platten.size());
    EXPECT_TRUE(r.Bauphysik.MitGewicht);
    // The weight follows the volume to be ordered, Bestellvolumen, and not the volume of the
    // finished layer.
    EXPECT_NEAR(r.Bauphysik.Gewicht, r.Schnittliste.Bestellvolumen * 30, 1e-9);
    EXPECT_NEAR(GetDaemmdickeAnPunkt(r, mx(), my()), 0.03, 1e-6) << "the low point at the gully";
    ASSERT_GE(p.SchrittCount(), 1);
    EXPECT_EQ(p.GetSchritt(0).Titel, U("Eingaben Gefälledämmung"));
    EXPECT_TRUE(p.GetSchritt(0).Eingaben.startsWith(U("Platte 1000 × 1000 mm, Gefälle 2,00 %, Gefälle über nicht "
                                                      "angegeben, Kante nicht angegeben, d_Anfang 30,0 mm")))
        << p.GetSchritt(0).Eingaben.toStdString();
    EXPECT_TRUE(Texte(fmHinweis).join(QLatin1Char('\n')).contains(U("Kantenausbildung nicht angegeben")));

    const QStringList z = Bericht(r);
    EXPECT_EQ(z[0], U("GEFÄLLEDÄMMUNG"));
    EXPECT_EQ(z[1], U("Fläche: 1 Gullys, 0 Kehlen (Tieflinien), 0 Lichtkuppel-Aussparungen, 0 Durchdringungen"));
    EXPECT_TRUE(z.contains(U("  R übrige Schichten:       0,200 m²K/W")));
    EXPECT_TRUE(z.contains(U("  Grunddämmung (eigene Lage): keine")));
    EXPECT_TRUE(z.contains(QStringLiteral("ERGEBNIS")));
    EXPECT_TRUE(z.contains(U("  eingegebener Schichtaufbau, kein GEG-Nachweis")));
    // The expected line is put together from the result's own board count, so the test does not
    // depend on the size of the fixture roof. filter finds lines that contain the text, and a size
    // of 1 also rules out a repeated line.
    const QString lage = U("  Lage 1 - Gefällelage: ") + QString::number(r.GAErgebnis.AnzahlPlatten) +
                         U(" Platten 1000 × 1000 mm, davon ");
    EXPECT_TRUE(z.filter(lage).size() == 1) << lage.toStdString();
    for (int t = 0; t < GDPlattentypAnzahl; ++t) {
        // Rebuilds the start of each board type's line with the column helpers, widths 14 and 5. A
        // type without boards must still have its line, and then with 0 cut boards, which the
        // check below covers.
        const QString kopf = QStringLiteral("    ") + GSLinks(GDPlattentypText[t], 14) +
                             GSRechts(QString::number(r.GAErgebnis.AnzahlJeTyp[size_t(t)]), 5) +
                             QStringLiteral("  (davon ");
        ASSERT_EQ(z.filter(kopf).size(), 1) << kopf.toStdString();
        if (r.GAErgebnis.AnzahlJeTyp[size_t(t)] == 0) {
            EXPECT_TRUE(z.filter(kopf)[0].endsWith(U("(davon 0 Zuschnitt)")));
        }
    }
    EXPECT_TRUE(z.contains(U("  Art      Name     Stk   Höhe 1   Höhe 2   Format L*B   Volumen")));
    EXPECT_FALSE(z.join(QString()).contains(QStringLiteral("nan")));
}

TEST_F(Gefaelledaemmung, AMovedGullyBlocksTheRun)
{
    // A shift of 0.001 is enough: the release belongs to the exact state that was checked, so a
    // moved gully needs a new check before boards are laid.
    gully->Verschieben(0.001, 0, 0);
    const TE4Ergebnis r = Rechnen();
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Meldung, U("Entwässerungsprüfung nicht bestanden oder seitdem geändert"));
    EXPECT_EQ(Texte(fmFehler), QStringList{U("Gefälledämmung gesperrt: erst ‚Entwässerung prüfen‘ ohne Fehler ausführen.")});
    EXPECT_EQ(r.AnzahlFehler, 1);
    // The run stops before it does any work, so the one error is the whole protocol and neither
    // steps, boards nor cut list positions exist.
    EXPECT_EQ(p.MeldungCount(), 1);
    EXPECT_TRUE(r.GAErgebnis.Platten.empty());
    EXPECT_EQ(p.SchrittCount(), 0);
    EXPECT_TRUE(r.Schnittliste.Positionsliste.empty());
}

TEST_F(Gefaelledaemmung, MissingBoardValuesStopTheLayout)
{
    // A zero and a number that is none are both treated as missing, and both are reported in one
    // run instead of stopping at the first.
    e.PlattenLaenge = 0;
    e.Gefaelle = std::nan(""); // a number that is none counts as not given
    const TE4Ergebnis r = Rechnen();
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Meldung, QStringLiteral("Pflichtangaben fehlen"));
    EXPECT_EQ(Texte(fmFehler), QStringList({U("Pflichtangabe fehlt: Plattenlänge - keine Gefälleausmittlung."),
                                            U("Pflichtangabe fehlt: Plattengefälle - keine Gefälleausmittlung.")}));
    ErwarteZaehlung(r);
    EXPECT_EQ(p.SchrittCount(), 0);
    EXPECT_TRUE(r.GAErgebnis.Platten.empty());

    const QStringList z = Bericht(r);
    EXPECT_EQ(z[0], U("GEFÄLLEDÄMMUNG"));
    EXPECT_TRUE(z[1].startsWith(U("Fläche: ")));
    EXPECT_TRUE(z.contains(U("  Plattenlänge / -breite:   nicht angegeben / 1000 mm   (Projektangabe)")));
    EXPECT_TRUE(z.contains(U("  Plattengefälle:           nicht angegeben   (Projektangabe)")));
    EXPECT_TRUE(z.contains(U("ERGEBNIS: nicht gerechnet - Pflichtangaben fehlen")));
    const int fehler = int(z.indexOf(QStringLiteral("FEHLER")));
    const int warnungen = int(z.indexOf(QStringLiteral("WARNUNGEN")));
    const int hinweise = int(z.indexOf(QStringLiteral("HINWEISE")));
    const int schritte = int(z.indexOf(QStringLiteral("RECHENSCHRITTE")));
    // indexOf gives -1 for a heading that is not there; the assertion ends the test before such an
    // index is used to read the lines after it.
    ASSERT_GT(fehler, 0);
    EXPECT_EQ(z[fehler + 1], U("- Pflichtangabe fehlt: Plattenlänge - keine Gefälleausmittlung."));
    EXPECT_EQ(z[fehler + 2], U("    Quelle: Pflichtangabe des Plattensystems, keine stille Vorgabe"));
    // With the heading FEHLER at line i, the two messages fill i + 1 to i + 4, i + 5 is empty and
    // WARNUNGEN stands at i + 6. An empty section is just its heading and an empty line, hence + 2
    // for the next one.
    EXPECT_EQ(warnungen, fehler + 6) << "two messages of two lines, then an empty line";
    EXPECT_EQ(hinweise, warnungen + 2) << "no warning";
    EXPECT_EQ(schritte, hinweise + 2 * r.AnzahlHinweise + 2) << "hints of two lines each";
    EXPECT_EQ(schritte, z.size() - 1) << "no step";
    EXPECT_TRUE(z.filter(QStringLiteral("Meldungen: 2 Fehler, 0 Warnungen, ")).size() == 1);
    EXPECT_FALSE(z.join(QString()).contains(QStringLiteral("nan")));
}

TEST_F(Gefaelledaemmung, LambdaWithoutROfTheOtherLayersLaysBoardsButNoUValue)
{
    // Without this value the layout still runs and Ok stays true, although an error is recorded.
    // Ok therefore says that boards were laid, not that the run had no errors; UWertOk tells
    // whether there is a U-value.
    e.RUebrigeAngegeben = false;
    const TE4Ergebnis r = Rechnen();
    ASSERT_TRUE(r.Ok);
    EXPECT_FALSE(r.UWertOk);
    EXPECT_FALSE(r.Bauphysik.MitU);
    EXPECT_FALSE(r.GAErgebnis.Platten.empty());
    EXPECT_EQ(Texte(fmFehler),
              QStringList{U("Pflichtangabe fehlt: Wärmedurchlasswiderstand der übrigen Schichten (0 = keine) - kein "
                            "U-Wert.")});
    const QStringList z = Bericht(r, false);
    EXPECT_TRUE(z.contains(U("  R übrige Schichten:       nicht angegeben")));
    EXPECT_TRUE(z.contains(U("  U-Wert keilweise: nicht berechnet (λ oder R der übrigen Schichten fehlt)")));
    EXPECT_FALSE(z.contains(QStringLiteral("RECHENSCHRITTE"))) << "without protocol the report ends after the results";
}

TEST_F(Gefaelledaemmung, ABaseLayerRaisesTheLowPointAndBecomesLayerOne)
{
    // The base layer lies under the whole tapered layer, so the thickness at the low point becomes
    // 40 + 30 = 70 mm, which is 0.07 m in the slope model.
    e.DickeGrund = 40;
    const TE4Ergebnis r = Rechnen();
    ASSERT_TRUE(r.Ok);
    EXPECT_NEAR(r.GAEingabe.DickeTiefpunkt, 0.07, 1e-12);
    EXPECT_TRUE(p.GetSchritt(0).Ergebnis.startsWith(QStringLiteral("d_Tiefpunkt = 70,0 mm; ")))
        << p.GetSchritt(0).Ergebnis.toStdString();
    EXPECT_NEAR(r.GAErgebnis.Grunddaemmung, 0.04, 1e-9);
    const QStringList z = Bericht(r);
    EXPECT_EQ(z.filter(U("  Lage 1 - Grunddämmung (eben): Dicke 40,0 mm, Fläche ")).size(), 1);
    EXPECT_EQ(z.filter(U("  Lage 2 - Gefällelage: ")).size(), 1);
    ASSERT_FALSE(r.GAErgebnis.Dickenklassen.empty());
    const TGDDickenklasse& k = r.GAErgebnis.Dickenklassen[0];
    // A class line prints the tapered board alone first and the total with the base layer in
    // brackets. A class starting at 0.07 m would show 30,0 and then 70,0.
    const QString klasse = QStringLiteral(" Stk  ") + FDFloatToStr((k.DickeMin - 0.04) * 1000, 1) +
                           QStringLiteral(" - ") + FDFloatToStr((k.DickeMax - 0.04) * 1000, 1) +
                           QStringLiteral(" mm  (") + FDFloatToStr(k.DickeMin * 1000, 1) + QStringLiteral(" - ") +
                           FDFloatToStr(k.DickeMax * 1000, 1) + QStringLiteral(" mm)");
    // More than one line may match, because classes also differ by board type and two types can
    // share the same range.
    EXPECT_GE(z.filter(klasse).size(), 1) << klasse.toStdString();
    EXPECT_TRUE(z.contains(U("  Grunddämmung (eigene Lage): 40,0 mm")));
}

TEST_F(Gefaelledaemmung, AnInvalidGeometryHasNoAreaLine)
{
    TE4Ergebnis r;
    // Rechnen would pass the fixture's roof area, so this test resets the protocol itself and
    // calls the calculation with a null area.
    p = TFDProtokoll();
    CalcGefaelledaemmung(r, nullptr, e, &p);
    EXPECT_FALSE(r.Ok);
    EXPECT_FALSE(r.Meldung.isEmpty());
    EXPECT_EQ(Texte(fmFehler), QStringList{U("Gefälledämmung nicht möglich: ") + r.Meldung + QLatin1Char('.')});
    EXPECT_EQ(r.AnzahlFehler, 1);
    const QStringList z = Bericht(r);
    EXPECT_EQ(z[0], U("GEFÄLLEDÄMMUNG"));
    // The area line is left empty but keeps its place, so the inputs still begin at the third
    // line.
    EXPECT_EQ(z[1], QString());
    EXPECT_EQ(z[2], QStringLiteral("EINGABEN"));
    EXPECT_TRUE(z.filter(QStringLiteral("Fläche:")).isEmpty());
}

TEST_F(Gefaelledaemmung, InputsLoadAndStore)
{
    projekt->PlattenLaenge = 0;
    projekt->PlattenBreite = 0;
    TE4Eingabe a;
    // The plain load passes a missing board size on as 0, which a run then reports as missing. The
    // variant with the default fills in 1000 × 1000 mm instead.
    LadeE4Eingabe(a, flaeche);
    EXPECT_DOUBLE_EQ(a.PlattenLaenge, 0.0);
    EXPECT_DOUBLE_EQ(a.PlattenBreite, 0.0);
    LadeE4EingabeMitPlattenvorgabe(a, flaeche);
    EXPECT_DOUBLE_EQ(a.PlattenLaenge, 1000.0);
    EXPECT_DOUBLE_EQ(a.PlattenBreite, 1000.0);

    dach->Gefaelledaemmung.GefaelleUeber = 3;
    dach->Gefaelledaemmung.Kante = 2;
    LadeE4Eingabe(a, flaeche);
    EXPECT_EQ(a.GefaelleUeber, guNichtAngegeben) << "a byte outside 0 to 2 loads as 0";
    EXPECT_EQ(a.Kante, e4kStufenfalz);
    // Back to a value that loads unchanged. With the stored 3 and the loaded 0 differing, the
    // store below would have something to write and could not show that nothing changed.
    dach->Gefaelledaemmung.GefaelleUeber = 1;

    projekt->PlattenLaenge = 1.0;
    projekt->PlattenBreite = 1.0;
    LadeE4Eingabe(a, flaeche);
    // The flag is cleared before the store, so IsModified afterwards speaks for that one call.
    projekt->SetModified(false);
    SpeichereE4Eingabe(flaeche, a);
    EXPECT_FALSE(projekt->IsModified()) << "nothing changed";
    a.Rohdichte = 25;
    SpeichereE4Eingabe(flaeche, a);
    EXPECT_TRUE(projekt->IsModified());
    EXPECT_DOUBLE_EQ(dach->Gefaelledaemmung.Rohdichte, 25.0);
    projekt->SetModified(false);
    // Storing converts back to metres and splits the values: the board width goes to the project
    // as 1.25, the starting thickness to the flat roof as 0.04.
    a.PlattenBreite = 1250;
    a.DickeAnfang = 40;
    SpeichereE4Eingabe(flaeche, a);
    EXPECT_TRUE(projekt->IsModified());
    EXPECT_DOUBLE_EQ(projekt->PlattenBreite, 1.25);
    EXPECT_DOUBLE_EQ(dach->Gefaelledaemmung.DickeAnfang, 0.04);
    projekt->SetModified(false);
    a.Lambda = std::nan("");
    SpeichereE4Eingabe(flaeche, a);
    EXPECT_DOUBLE_EQ(projekt->PlattenLambda, 0.0) << "a number that is none is stored as not given";

    // A default input has a strip of 0,10 m and a base plate of 0,50 m; a 0 or a number that is
    // none switches either off in the text.
    TE4Eingabe t;
    EXPECT_EQ(GetStreifenText(t), U("0,10 m breit entlang jeder Kehle"));
    EXPECT_EQ(GetGrundplatteText(t), U("0,50 × 0,50 m am Einzelgully (Gully in der Mitte)"));
    t.StreifenBreite = 0;
    t.Grundplatte = std::nan("");
    EXPECT_EQ(GetStreifenText(t), QStringLiteral("aus"));
    EXPECT_EQ(GetGrundplatteText(t), QStringLiteral("aus"));
    TE4Eingabe ohne;
    ohne.Lambda = std::nan("");
    // Equal inputs must give equal keys, so a missing value may have just one form in the text.
    // The key of a default input is written out in full below, which makes a change in field
    // order, decimals or defaults show up here.
    EXPECT_EQ(GetE4Schluessel(ohne), GetE4Schluessel(TE4Eingabe())) << "a number that is none keys as not given";
    EXPECT_EQ(GetE4Schluessel(TE4Eingabe()),
              QStringLiteral("E4/1 0,0000 0,0000 0,000000 0,000000 0 0,000000 30,0000 0,0000 0 0 1 0 0,1000 0,5000"));
}

} // namespace
