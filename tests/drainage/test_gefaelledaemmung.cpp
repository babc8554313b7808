// The U-value of a tapered layer wedge by wedge and the cut list of a board
// plan, against hand-calculated figures.
#include "flatroof/fdprotokollu.h"
#include "flatroof/gefaelleausmittlungu.h"
#include "flatroof/gefaelledaemmu.h"
#include "flatroof/gefaelleschnittlisteu.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Expected texts with umlauts, λ, ² or × stand in the source as UTF-8 bytes. Decoding them
// explicitly makes the comparisons work on characters, whatever 8-bit code page the system uses.
QString U8(const char* s)
{
    return QString::fromUtf8(s);
}

// --- U-value ------------------------------------------------------------------

TEST(GDUWert, TheRectangleOfTheExampleGivesTheHandCalculatedFigures)
{
    // The first argument is the resistance of the other layers, the second is λ. The two surface
    // resistances are set by InitGDAufbau itself and add up to the 0,14 in the hand calculation
    // below.
    const TGDAufbau a = InitGDAufbau(0, 0.035);
    EXPECT_DOUBLE_EQ(a.Rsi, 0.1);
    EXPECT_DOUBLE_EQ(a.Rse, 0.04);
    // After the form come area, d_0 and d_1, in m² and m. The d_0 of a wedge counts from the level
    // x given to the calculation, so x = 0,1 and d_0 = 0 appear in the protocol as 100,0 mm.
    const TGDKeilListe keile{InitGDKeil(QStringLiteral("Platte 1/1"), kfRechteck, 2.0, 0, 0.02)};
    TGDUWertErgebnis r;
    TFDProtokoll p;
    CalcGDUWertProtokoll(r, a, 0.1, keile, &p);
    ASSERT_TRUE(r.Ok);
    // R_0 = 0,1/0,035 + 0,14 = 2,99714; R_1 = 0,02/0,035 = 0,571429;
    // U = ln(1 + 0,190658)/0,571429 = 0,305385.
    ASSERT_EQ(r.Werte.size(), 1u);
    EXPECT_NEAR(r.Werte[0].R0, 2.9971428571, 1e-9);
    EXPECT_NEAR(r.Werte[0].R1, 0.5714285714, 1e-9);
    EXPECT_NEAR(r.UGes, 0.305385328, 1e-8);
    EXPECT_NEAR(r.FlaecheGes, 2.0, 1e-12);
    EXPECT_NEAR(r.DickeMittel, 0.11, 1e-12) << "x + d_1/2";
    // Step 0 belongs to the single wedge and step 1 to the area-weighted sum, which here returns
    // the wedge's own value: 0,3054 · 2,00 / 2,00. The texts are compared in full, so a changed
    // decimal place or unit fails the test as much as a wrong figure.
    ASSERT_EQ(p.SchrittCount(), 3);
    const TFDRechenschritt s = p.GetSchritt(0);
    EXPECT_EQ(s.Titel, QStringLiteral("U-Wert Teilfläche 1: Platte 1/1 (Rechteck)"));
    EXPECT_EQ(s.Ergebnis, U8("R_0 = 2,997 m²K/W, R_1 = 0,571 m²K/W, U = 0,3054 W/(m²K)"));
    EXPECT_EQ(s.Eingaben, U8("R_si = 0,10, R_se = 0,04, übrige Schichten R = 0,000 m²K/W, λ = 0,035 W/(mK); Dicke an "
                             "der dünnsten Stelle d_0 = 100,0 mm, Keilhöhe d_1 = 20,0 mm, A = 2,00 m²"));
    EXPECT_EQ(s.Formel, U8("R_0 = R_si + R_se + ΣR + d_0/λ; R_1 = d_1/λ; U = (1/R_1) · ln(1 + R_1/R_0)"));
    EXPECT_EQ(p.GetSchritt(1).Eingaben, U8("Σ(U_i · A_i) = 0,3054 · 2,00; ΣA_i = 2,00 m²"));
    EXPECT_EQ(p.GetSchritt(1).Ergebnis, U8("U_ges = 0,3054 W/(m²K)"));
    EXPECT_EQ(p.MeldungCount(), 0);
}

TEST(GDUWert, AFlatWedgeIsAFlatLayer)
{
    const TGDAufbau a = InitGDAufbau(0.5, 0.04);
    TGDUWertErgebnis r;
    ASSERT_TRUE(CalcGDUWert(a, 0.1, {InitGDKeil(QStringLiteral("N"), kfEben, 3.0, 0.02, 0.05)}, r));
    // 1/(0,1 + 0,04 + 0,5 + 0,12/0,04) = 1/3,64; d_1 counts 0 on a flat wedge.
    EXPECT_NEAR(r.UGes, 1.0 / 3.64, 1e-12);
    EXPECT_NEAR(r.DickeEff, 0.12, 1e-12);
    EXPECT_NEAR(r.DickeMittel, 0.12, 1e-12);
    // Exact equality is possible because a layer without slope has one thickness everywhere: the
    // U-value at the mean thickness and the area-weighted one are then the same quantity.
    EXPECT_DOUBLE_EQ(r.UMittel, r.UGes);
    // The two helpers are inverses of each other: 0,12 m gives 1/3,64, and back again (3,64 -
    // 0,64) · 0,04 = 0,12 m.
    EXPECT_NEAR(GetGDUBeiDicke(a, 0.12), 1.0 / 3.64, 1e-12);
    EXPECT_NEAR(GetGDDickeEff(a, 1.0 / 3.64), 0.12, 1e-12);
}

TEST(GDUWert, ThinWedgesTendToTheMeanThicknessWithTheirFactor)
{
    const double r0 = 2.0;
    // F is the share of d_1 that goes into the mean thickness. A triangle that is thin at its apex
    // has most of its area near the thick edge, hence 2/3; thick at the apex gives 1/3.
    struct Fall {
        TGDKeilform Form;
        double F;
    };
    for (const Fall f : {Fall{kfRechteck, 0.5}, Fall{kfDreieckDuennAnSpitze, 2.0 / 3.0},
                         Fall{kfDreieckDickAnSpitze, 1.0 / 3.0}}) {
        SCOPED_TRACE(GDKeilformText[f.Form].toStdString());
        EXPECT_DOUBLE_EQ(GetGDMittelFaktor(f.Form), f.F);
        // Well above the switch the closed formula still agrees with the
        // flat layer of the mean thickness to second order.
        const double r1 = 0.002 * r0;
        // The mean of 1/R over a wedge is slightly above 1/R of the mean. For the rectangle the
        // gap is about R_1²/(12 · R_0³) = 1,7e-7 here, so 1e-6 leaves room for it but not for a
        // wrong factor.
        EXPECT_NEAR(GetGDKeilU(f.Form, r0, r1), 1.0 / (r0 + f.F * r1), 1e-6);
        // Just below and just above the switch at R_1/R_0 = 0,0001.
        const double unten = GetGDKeilU(f.Form, r0, 0.99999e-4 * r0);
        const double oben = GetGDKeilU(f.Form, r0, 1.00001e-4 * r0);
        // Below the switch the flat-layer formula itself is expected, hence the comparison to
        // double precision. The closed formulas subtract nearly equal numbers and divide by a tiny
        // R_1 there, which would cost digits.
        EXPECT_DOUBLE_EQ(unten, 1.0 / (r0 + f.F * 0.99999e-4 * r0));
        EXPECT_NEAR(unten, oben, 1e-9);
        // The spacing of the two samples matters. For the rectangle the extra thickness lowers U
        // by about 5e-10, while changing to the closed formula raises it by about 4e-10. Samples
        // closer together could reverse the order, and samples further apart would exceed the 1e-9
        // above.
        EXPECT_LT(oben, unten) << "the thicker wedge insulates better";
    }
    // A large wedge: the triangles lie on either side of the rectangle.
    const double r1 = 4.0;
    EXPECT_NEAR(GetGDKeilU(kfRechteck, r0, r1), std::log(3.0) / 4.0, 1e-12);
    EXPECT_NEAR(GetGDKeilU(kfDreieckDuennAnSpitze, r0, r1), 0.5 * (1 - 0.5 * std::log(3.0)), 1e-12);
    EXPECT_NEAR(GetGDKeilU(kfDreieckDickAnSpitze, r0, r1), 0.5 * (1.5 * std::log(3.0) - 1), 1e-12);
    // The flat form ignores R_1 altogether and returns 1/R_0. An R_0 of 0 yields 0 instead of a
    // division by zero.
    EXPECT_DOUBLE_EQ(GetGDKeilU(kfEben, r0, r1), 0.5);
    EXPECT_DOUBLE_EQ(GetGDKeilU(kfRechteck, 0, r1), 0.0);
}

TEST(GDUWert, InvalidInputGivesTheOneError)
{
    const TGDKeil gut = InitGDKeil(QStringLiteral("P"), kfRechteck, 1.0, 0, 0.02);
    // Each case spoils one input and leaves the others valid, so a failure points at the one check
    // that let it through.
    struct Fall {
        const char* Name;
        double Lambda;
        double X;
        TGDKeilListe Keile;
    };
    // NaN needs its own case because a comparison such as λ <= 0 is false for it. In the "no area"
    // case a good wedge stands in front: one bad wedge makes the whole list invalid instead of
    // being left out of the sum.
    const Fall faelle[] = {
        {"no wedge", 0.035, 0.1, {}},
        {"no lambda", 0, 0.1, {gut}},
        {"NaN lambda", std::nan(""), 0.1, {gut}},
        {"negative x", 0.035, -0.01, {gut}},
        {"no area", 0.035, 0.1, {gut, InitGDKeil(QStringLiteral("Q"), kfRechteck, 0, 0, 0.02)}},
        {"negative d_0", 0.035, 0.1, {InitGDKeil(QStringLiteral("Q"), kfRechteck, 1, -0.001, 0.02)}},
        {"negative d_1", 0.035, 0.1, {InitGDKeil(QStringLiteral("Q"), kfRechteck, 1, 0, -0.02)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.Name);
        TGDUWertErgebnis r;
        TFDProtokoll p;
        CalcGDUWertProtokoll(r, InitGDAufbau(0, f.Lambda), f.X, f.Keile, &p);
        EXPECT_FALSE(r.Ok);
        // Bad input must leave no half-finished calculation in the protocol: no step at all and
        // exactly one error, with the same text whichever input was wrong.
        EXPECT_EQ(p.SchrittCount(), 0);
        ASSERT_EQ(p.MeldungCount(), 1);
        EXPECT_EQ(p.GetMeldung(0).Art, fmFehler);
        EXPECT_EQ(p.GetMeldung(0).Text,
                  U8("U-Wert nicht berechenbar: λ, Keilliste, Flächen oder Dicken fehlen bzw. sind ungültig."));
        EXPECT_EQ(p.GetMeldung(0).Normstelle, U8("DIN EN ISO 6946:2008-04 Anhang C (2018-03: Anhang E); § 37 Abs. 2 GModG"));
    }
}

TGAPlatte Platte(int spalte, int zeile, TGDPlattentyp typ, double dmin, double dmax, bool zuschnitt = false,
                 double flaeche = 1.0)
{
    // A board of 1 m by 1 m whose position follows from its column and row. The area is set
    // separately and does not change the rectangle, so a cut board can have 0,4 m² within a full
    // cell. The thicknesses of the cell and of the full board are made equal.
    TGAPlatte p;
    p.Spalte = spalte;
    p.Zeile = zeile;
    p.X0 = spalte;
    p.X1 = spalte + 1.0;
    p.Y0 = zeile;
    p.Y1 = zeile + 1.0;
    p.Typ = typ;
    p.Zuschnitt = zuschnitt;
    p.Flaeche = flaeche;
    p.DickeMin = p.DickeMinVoll = dmin;
    p.DickeMax = p.DickeMaxVoll = dmax;
    return p;
}

TEST(GDUWert, TheWedgesOfABoardPlan)
{
    TGAEingabe e;
    // The low-point thickness is subtracted from the thinnest point of a board to give its d_0,
    // because the calculation adds it again as x. The first board has d_0 = 0,03 - 0,03 = 0 and
    // d_1 = 0,05 - 0,03 = 0,02.
    e.DickeTiefpunkt = 0.03;
    TGAErgebnis r;
    r.Platten = {Platte(0, 0, ptNormal, 0.03, 0.05), Platte(2, 1, ptKehle, 0.04, 0.06),
                 Platte(1, 1, ptGrat, 0.05, 0.07),   Platte(3, 0, ptKehle, 0.04, 0.06, true, 0.4),
                 Platte(4, 0, ptSonder, 0.05, 0.05), Platte(5, 0, ptNull, 0.03, 0.03)};
    TGDKeilListe k;
    // Starting at -1 shows that GAKeile sets the count itself and does not add to what the caller
    // left there.
    qint32 angenaehert = -1;
    GAKeile(k, e, r, angenaehert);
    EXPECT_EQ(angenaehert, 2) << "the cut valley board and the special board";
    // Six boards give eight wedges: the whole valley board and the ridge board are each split into
    // two triangles, the other four give one wedge each.
    ASSERT_EQ(k.size(), 8u);
    // Names use column/row counted from 1, so the board at column 2, row 1 is "Platte 3/2". The
    // letters a and b tell its two triangles apart.
    EXPECT_EQ(k[0].Name, QStringLiteral("Platte 1/1"));
    EXPECT_EQ(k[0].Form, kfRechteck);
    EXPECT_DOUBLE_EQ(k[0].D0, 0.0) << "the gully board starts at the low-point thickness";
    EXPECT_NEAR(k[0].D1, 0.02, 1e-12);
    EXPECT_EQ(k[1].Name, QStringLiteral("Platte 3/2 a"));
    EXPECT_EQ(k[2].Name, QStringLiteral("Platte 3/2 b"));
    // Each triangle takes half of the board's 1 m². Valley triangles are thin at the apex and
    // ridge triangles thick at it; swapping the two would exchange the factors 2/3 and 1/3 in the
    // U-value.
    for (int i : {1, 2}) {
        EXPECT_EQ(k[size_t(i)].Form, kfDreieckDuennAnSpitze);
        EXPECT_DOUBLE_EQ(k[size_t(i)].Flaeche, 0.5);
        EXPECT_NEAR(k[size_t(i)].D0, 0.01, 1e-12);
    }
    EXPECT_EQ(k[3].Name, QStringLiteral("Platte 2/2 a"));
    EXPECT_EQ(k[3].Form, kfDreieckDickAnSpitze);
    // A cut valley board is no longer split along its diagonal but taken as one rectangle with its
    // remaining 0,4 m². The special board has the same thickness at both ends and becomes a flat
    // wedge.
    EXPECT_EQ(k[5].Name, U8("Platte 4/1 (angenähert)"));
    EXPECT_EQ(k[5].Form, kfRechteck);
    EXPECT_DOUBLE_EQ(k[5].Flaeche, 0.4);
    EXPECT_EQ(k[6].Name, U8("Platte 5/1 (angenähert)"));
    EXPECT_EQ(k[6].Form, kfEben);
    EXPECT_EQ(k[7].Name, QStringLiteral("Platte 6/1"));
    EXPECT_EQ(k[7].Form, kfEben);
    EXPECT_DOUBLE_EQ(k[7].D1, 0.0);
}

// --- cut list -----------------------------------------------------------------------

class Schnittliste : public ::testing::Test {
protected:
    // The roof area and the geometric volume are set independently of the boards added later. They
    // differ from the board sums on purpose, so that a figure taken from the wrong source shows
    // up.
    void SetUp() override
    {
        e.PlattenLaenge = 1.0;
        e.PlattenBreite = 1.0;
        r.Ok = true;
        r.Dachflaeche = 10.0;
        r.Volumen = 0.4;
    }
    // The heights count above the base layer, so r.Grunddaemmung has to be set before the first
    // call. The length moves only X1 and leaves the area at 1 m². The returned reference points
    // into the vector and may dangle after the next call.
    TGAPlatte& Add(TGDPlattentyp typ, qint32 stufe, double h1, double h2, double laenge = 1.0, bool zuschnitt = false)
    {
        TGAPlatte p = Platte(int(r.Platten.size()), 0, typ, h1 + r.Grunddaemmung, h2 + r.Grunddaemmung, zuschnitt);
        p.X1 = p.X0 + laenge;
        p.StufeVoll = stufe;
        r.Platten.push_back(p);
        return r.Platten.back();
    }
    TGSSchnittliste Liste()
    {
        return CalcSchnittliste(e, r, &protokoll);
    }
    TGAEingabe e;
    TGAErgebnis r;
    TFDProtokoll protokoll;
};

TEST_F(Schnittliste, TheVolumeRuleCountsSlopedBoardsByTheirMeanHeight)
{
    Add(ptNormal, 1, 0.02, 0.04);
    Add(ptKehle, 1, 0.02, 0.04);
    Add(ptNormal, 2, 0.02, 0.04, 1.0, true);
    for (TGDPlattentyp t : {ptGrat, ptSonder, ptNull})
        Add(t, 1, 0.02, 0.04);
    // The positions come out as zero board, two sloped stages, valley, ridge, special board,
    // whatever the order of adding. The fixed indices below rely on that.
    const TGSSchnittliste l = Liste();
    ASSERT_EQ(l.Positionsliste.size(), 6u);
    const TGSPosition& gefaelle = l.Positionsliste[1];
    EXPECT_EQ(gefaelle.Art, gsGefaelle);
    EXPECT_NEAR(gefaelle.Volumen, 0.03, 1e-12);
    EXPECT_NEAR(l.Positionsliste[2].Volumen, 0.03, 1e-12) << "a cut board counts whole";
    // Boards of the other kinds count with their greater height, 0,04 m. The total is therefore 4
    // · 0,04 + 2 · 0,03 = 0,22 m³.
    for (size_t i : {0u, 3u, 4u, 5u})
        EXPECT_NEAR(l.Positionsliste[i].Volumen, 0.04, 1e-12) << i;
    EXPECT_NEAR(l.Gesamt.Volumen, 0.22, 1e-12);
    EXPECT_NEAR(l.Gesamt.Flaeche, 6.0, 1e-12);
    EXPECT_NEAR(l.Gesamt.MittlereDicke, 0.22 / 6.0, 1e-12) << "over the board area, not the roof area";
    EXPECT_NEAR(l.Bestellvolumen, 0.22, 1e-12);
    EXPECT_NEAR(l.VolumenGeometrisch, 0.4, 1e-12);
}

TEST_F(Schnittliste, PositionsNamesAndOrder)
{
    Add(ptKehle, 3, 0.0300, 0.0500);
    Add(ptKehle, 3, 0.03004, 0.05003); // rounds to the same 0,1 mm
    Add(ptKehle, 3, 0.0301, 0.0500);   // 0,1 mm apart
    Add(ptNormal, 2, 0.02, 0.04);
    Add(ptNormal, 2, 0.02, 0.04, 0.4); // a remainder cell, after the first
    Add(ptNormal, 1, 0.01, 0.03);
    Add(ptNull, 0, 0.0, 0.0);
    Add(ptGrat, 3, 0.03, 0.05);
    Add(ptSonder, 1, 0.02, 0.03);
    const TGSSchnittliste l = Liste();
    // A name is built from a letter for the kind (none for sloped boards) and the stage. From the
    // second position of the same kind and stage a running number follows, as in K3 and K3.2. The
    // part after the x is the number of boards merged into the position.
    QStringList namen;
    for (const TGSPosition& p : l.Positionsliste)
        namen << p.Name + QLatin1Char('x') + QString::number(p.Anzahl);
    EXPECT_EQ(namen.join(QLatin1Char(' ')), QStringLiteral("N0x1 1x1 2x1 2.2x1 K3x2 K3.2x1 G3x1 S1x1"));
    EXPECT_NEAR(l.Positionsliste[3].Laenge, 0.4, 1e-12) << "the remainder keeps its own format";
    // PlattePosition runs parallel to the boards in their order of adding, so a name can be looked
    // up by board index. Indices outside the list, -1 and 9 here, give an empty name.
    ASSERT_EQ(l.PlattePosition.size(), 9u);
    EXPECT_EQ(GetPlattenName(l, 0), QStringLiteral("K3"));
    EXPECT_EQ(GetPlattenName(l, 1), QStringLiteral("K3"));
    EXPECT_EQ(GetPlattenName(l, 2), QStringLiteral("K3.2"));
    EXPECT_EQ(GetPlattenName(l, 4), QStringLiteral("2.2"));
    EXPECT_EQ(GetPlattenName(l, 6), QStringLiteral("N0"));
    EXPECT_EQ(GetPlattenName(l, 8), QStringLiteral("S1"));
    EXPECT_EQ(GetPlattenName(l, 9), QString());
    EXPECT_EQ(GetPlattenName(l, -1), QString());
    // The sums count boards, not positions: three valley boards lie in only two positions.
    EXPECT_EQ(l.Summen[gsKehle].Anzahl, 3);
    EXPECT_EQ(l.Summen[gsGefaelle].Anzahl, 3);

    QStringList z;
    SchreibeSchnittliste(z, l);
    ASSERT_GE(z.size(), 4);
    EXPECT_EQ(z[0], U8("SCHNITTLISTE GEFÄLLELAGE (Bestellung in ganzen Platten)"));
    EXPECT_EQ(z[1], U8("  Art      Name     Stk   Höhe 1   Höhe 2   Format L*B   Volumen"));
    EXPECT_EQ(z[2], U8("                              mm       mm        mm*mm        m³"));
    EXPECT_EQ(z[3], U8("  Null     N0         1      0,0      0,0    1000*1000     0,000"));
    EXPECT_EQ(z[4], U8("  Null     Summe      1   mittlere Dicke 0,0 mm            0,000"));
    EXPECT_EQ(z[5], U8("  Gefälle  1          1     10,0     30,0    1000*1000     0,020"));
    // The kind is printed only in the first row of its group. The volume uses the shortened
    // format: mean height 0,03 m · 0,4 m · 1 m = 0,012 m³.
    EXPECT_EQ(z[7], U8("           2.2        1     20,0     40,0     400*1000     0,012"));
    QStringList arten;
    // The sum rows show the order of the groups; the nine characters after the indent are the
    // column of the kind.
    for (const QString& zeile : z)
        if (zeile.contains(QStringLiteral("Summe")))
            arten << zeile.mid(2, 9).trimmed();
    EXPECT_EQ(arten.join(QLatin1Char(',')), U8("Null,Gefälle,Kehle,Grat,Sonder"));
    EXPECT_TRUE(z.last().startsWith(QStringLiteral("  Volumenregel: ")));

    z.clear();
    SchreibeZusammenfassung(z, l);
    QStringList zeilen;
    for (const QString& zeile : z)
        if (zeile.startsWith(QStringLiteral("  Gesamt")))
            zeilen << zeile.mid(2, 18).trimmed();
    // The summary has its own order, with special boards ahead of sloped ones, and joins valley
    // and ridge boards in one line. The cut list above keeps them apart.
    EXPECT_EQ(zeilen.join(QLatin1Char(',')), U8("Gesamt Null,Gesamt Sonder,Gesamt Gefälle,Gesamt Kehl/Grat,Gesamt"));

    ASSERT_EQ(protokoll.SchrittCount(), 1);
    EXPECT_EQ(protokoll.GetSchritt(0).Eingaben,
              U8("9 Platten 1000*1000 mm, Grunddämmung 0,0 mm, Dachfläche 10,00 m²"));
    // The sloped boards add up to 0,020 + 0,030 + 0,012 = 0,062 m³, remainder cell included.
    EXPECT_TRUE(protokoll.GetSchritt(0).Ergebnis.startsWith(U8("Null 1 Stk 0,000 m³; Gefälle 3 Stk 0,062 m³; Kehle 3 Stk ")))
        << protokoll.GetSchritt(0).Ergebnis.toStdString();
}

TEST_F(Schnittliste, TheSummaryListsSpecialBoardsBeforeSlopedOnes)
{
    Add(ptNormal, 1, 0.0, 0.02);
    Add(ptSonder, 1, 0.01, 0.02);
    Add(ptNull, 0, 0, 0);
    QStringList z;
    SchreibeZusammenfassung(z, Liste());
    // Title, three kinds, total, order volume and geometric volume make seven lines; a kind
    // without boards, here valley and ridge, gets none.
    ASSERT_EQ(z.size(), 7);
    EXPECT_EQ(z[1], U8("  Gesamt Null        mittlere Dicke    0,0 mm      1,00 m²     0,000 m³"));
    EXPECT_TRUE(z[2].startsWith(QStringLiteral("  Gesamt Sonder ")));
    EXPECT_TRUE(z[3].startsWith(U8("  Gesamt Gefälle ")));
    // The special board counts with 0,02 m, the sloped one with its mean of 0,01 m: 0,03 m³ over 3
    // m² gives 10,0 mm.
    EXPECT_EQ(z[4], U8("  Gesamt             mittlere Dicke   10,0 mm      3,00 m²     0,030 m³  (3 Platten)"));
    EXPECT_EQ(z[5], U8("  Bestellvolumen:        0,030 m³ (ganze Platten)"));
    EXPECT_EQ(z[6], U8("  geometrisches Volumen: 0,400 m³ (Dickenfeld über die Dachfläche 10,00 m²)"));
}

TEST_F(Schnittliste, TheBaseLayerCountsOnTheRoofAreaInTheOrder)
{
    r.Grunddaemmung = 0.04;
    Add(ptNormal, 1, 0.0, 0.02);
    Add(ptNormal, 1, 0.0, 0.02);
    const TGSSchnittliste l = Liste();
    ASSERT_EQ(l.Positionsliste.size(), 1u);
    EXPECT_NEAR(l.Positionsliste[0].Hoehe2, 0.02, 1e-12) << "heights above the base layer";
    // The base layer is ordered for the whole roof: 0,04 · 10 m² = 0,4 m³. The two boards add 2 ·
    // 0,01 m³.
    EXPECT_NEAR(l.GrunddaemmungVolumen, 0.4, 1e-12);
    EXPECT_NEAR(l.Bestellvolumen, 0.42, 1e-12);
    // For a mean thickness both layers must refer to the same area, so here the base layer counts
    // only under the 2 m² of boards: (0,08 + 0,02) / 2 = 0,05 m.
    const TGSVolumenbezug p = GetVolumenPlattenflaeche(l);
    EXPECT_NEAR(p.Volumen, 0.04 * 2 + 0.02, 1e-12) << "on the board area";
    EXPECT_NEAR(p.DickeMittel, 0.05, 1e-12);
    QStringList z;
    SchreibeZusammenfassung(z, l);
    EXPECT_TRUE(z.contains(U8("  Grunddämmung (eben, eigene Lage): 40,0 mm × 10,00 m² = 0,400 m³ (Dachfläche ohne "
                              "Verschnitt)")));
    EXPECT_TRUE(z.contains(U8("  Bestellvolumen:        0,420 m³ (ganze Platten und Grunddämmung)")));
    z.clear();
    SchreibeVolumenZeilen(z, r, l, QStringLiteral("  "));
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[2], U8("    beide einschließlich Grunddämmung 40,0 mm (im Bezug Plattenfläche auf der Plattenfläche "
                       "gerechnet)"));
}

// The roof-area line names the roof's area: its mean is the volume over that
// area, not over the grid's area the thickness field was summed on.
TEST_F(Schnittliste, TheRoofAreaLineDividesByTheAreaItNames)
{
    struct Fall {
        double dachflaeche, rasterflaeche, volumen;
        const char* zeile;
    };
    for (const Fall& f : {Fall{564.52, 565.46, 78.656, "  bezogen auf Dachfläche 564,52 m²: mittlere Dicke 139,3 mm, "
                                                        "Volumen 78,656 m³ (Dickenfeld)"},
                          Fall{10.0, 10.0, 0.4, "  bezogen auf Dachfläche 10,00 m²: mittlere Dicke 40,0 mm, Volumen "
                                                "0,400 m³ (Dickenfeld)"},
                          Fall{0.0, 0.0, 0.0, "  bezogen auf Dachfläche 0,00 m²: mittlere Dicke 0,0 mm, Volumen "
                                              "0,000 m³ (Dickenfeld)"}}) {
        SCOPED_TRACE(f.dachflaeche);
        r.Dachflaeche = f.dachflaeche;
        r.Rasterflaeche = f.rasterflaeche;
        r.Volumen = f.volumen;
        // The stored mean deliberately refers to the grid area. In the first case it would print
        // 139,1 mm, while 78,656 / 564,52 gives the expected 139,3 mm, so the line cannot simply
        // pass it on. The last case checks that an area of 0 prints 0,0.
        r.DickeMittel = f.rasterflaeche > 0 ? f.volumen / f.rasterflaeche : 0;
        QStringList z;
        SchreibeVolumenZeilen(z, r, Liste(), QStringLiteral("  "));
        ASSERT_FALSE(z.isEmpty());
        EXPECT_EQ(z[0].toStdString(), std::string(f.zeile));
    }
}

TEST_F(Schnittliste, NoBoards)
{
    const TGSSchnittliste l = Liste();
    QStringList z;
    SchreibeSchnittliste(z, l);
    EXPECT_EQ(z, QStringList({U8("SCHNITTLISTE GEFÄLLELAGE (Bestellung in ganzen Platten)"),
                              QStringLiteral("  keine Platten")}));
    z.clear();
    SchreibeZusammenfassung(z, l);
    ASSERT_EQ(z.size(), 4);
    EXPECT_EQ(z[1], U8("  Gesamt             mittlere Dicke    0,0 mm      0,00 m²     0,000 m³  (0 Platten)"));
    r.Ok = false;
    // A fresh protocol, so that the count of 0 concerns only the call with the failed model.
    TFDProtokoll p;
    const TGSSchnittliste leer = CalcSchnittliste(e, r, &p);
    EXPECT_EQ(p.SchrittCount(), 0);
    EXPECT_NEAR(leer.Dachflaeche, 10.0, 1e-12) << "taken over also from a failed model";
}

TEST_F(Schnittliste, BuildingPhysics)
{
    Add(ptNormal, 1, 0.0, 0.02);
    const TGSSchnittliste l = Liste();
    const TGDAufbau a = InitGDAufbau(0.2, 0.035);
    TFDProtokoll p;
    TGSBauphysik b = CalcBauphysik(l, a, true, 0.03, 0.13, true, 0.3, 30, &p);
    EXPECT_TRUE(b.MitU);
    // R0 holds everything but the tapered layer: 0,1 + 0,04 + 0,2. The smallest U belongs to the
    // greatest thickness of 0,13 m, the largest to 0,03 m.
    EXPECT_NEAR(b.R0, 0.34, 1e-12);
    EXPECT_NEAR(b.UMin, 1.0 / (0.34 + 0.13 / 0.035), 1e-12);
    EXPECT_NEAR(b.UMax, 1.0 / (0.34 + 0.03 / 0.035), 1e-12);
    EXPECT_NEAR(b.Gewicht, 0.01 * 30, 1e-12);
    EXPECT_NEAR(b.DickeEff, (1 / 0.3 - 0.34) * 0.035, 1e-12);
    EXPECT_EQ(p.SchrittCount(), 2);
    QStringList z;
    SchreibeBauphysik(z, b);
    // The weight is 0,3 kg and is printed in whole kilograms, hence 0 kg.
    EXPECT_EQ(z[2], U8("  Gewicht:     0 kg  (Bestellvolumen 0,010 m³ × Rohdichte 30,0 kg/m³)"));
    EXPECT_EQ(z[5], U8("  U [DIN EN ISO 6946]: 0,30 W/(m²K)  (Anhang C, keilweise, flächengewichtet)"));

    TFDProtokoll leer;
    // The flags passed in are still true, but without λ neither kind of U-value is given, and a
    // density of 0 drops the weight. The text then names the reason in place of a number.
    b = CalcBauphysik(l, InitGDAufbau(0.2, 0), true, 0.03, 0.13, true, 0.3, 0, &leer);
    EXPECT_FALSE(b.MitU);
    EXPECT_FALSE(b.MitUISO);
    EXPECT_FALSE(b.MitGewicht);
    EXPECT_EQ(leer.SchrittCount(), 0);
    z.clear();
    SchreibeBauphysik(z, b);
    EXPECT_EQ(z, QStringList({QStringLiteral("BAUPHYSIK"), U8("  Dachfläche:  10,00 m²"),
                              U8("  Gewicht:     nicht berechnet (Rohdichte nicht angegeben)"),
                              U8("  U min / U max / U nach DIN EN ISO 6946: nicht berechnet (λ oder R der übrigen "
                                 "Schichten fehlt)")}));
}

TEST(GSText, ColumnsCountCharactersAndNeverCut)
{
    // Widths count characters, not bytes: "m³" takes two places although it has three bytes in
    // UTF-8. A text wider than its column is kept whole and pushes the rest of the line to the
    // right.
    EXPECT_EQ(GSRechts(U8("m³"), 5), U8("   m³"));
    EXPECT_EQ(GSLinks(U8("Gefälle"), 9), U8("Gefälle  "));
    EXPECT_EQ(GSLinks(QStringLiteral("K12345.12"), 7), QStringLiteral("K12345.12"));
    EXPECT_EQ(GSRechts(U8("λλλ"), 2), U8("λλλ"));
    // Whole millimetres, halves to even.
    EXPECT_EQ(GetFormatText(0.0625, 0.1875), QStringLiteral("62*188"));
    // A length within rounding noise of the nominal size becomes exactly that size. Otherwise
    // boards of the same format could end up in separate positions.
    EXPECT_DOUBLE_EQ(RundeFormat(1.0 + 1e-10, 1.0), 1.0);
    EXPECT_NEAR(RundeFormat(0.4000004, 1.0), 0.4, 1e-12);
    EXPECT_NEAR(RundeHoehe(0.03004), 0.03, 1e-12);
}

} // namespace
