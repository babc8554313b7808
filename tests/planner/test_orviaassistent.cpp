// The rules of the roof-window assistant: window counts, light demand,
// pitch rules and the box-by-box choice over a small hand-made catalogue.

#include "PlanerTestSupport.h"

#include "planner/Eindeckrahmenunit.h"
#include "planner/OrviaAssistent.h"

#include <gtest/gtest.h>

using namespace orviaassistent;

namespace {

// Checks the assistant's rules from the inside out. First come the free functions for light
// demand, pitch, combinations and room use, mostly with tables of inputs and expected results.
// Then TFensterauswahl is driven over a small catalogue built anew for each test: its setters
// narrow the offered types, coverings and sizes, and Lichttabelle turns the remaining sizes into
// rows with count and price. The last tests cover the size picture, where one release mask decides
// both which cells are greyed and which react to a click.
struct TAnzahlFall {
    double Bedarf;
    double Licht;
    int Erwartet;
};

TEST(OrviaLichtbedarf, FensteranzahlIstDieKleinsteAnzahlDieDenBedarfDeckt)
{
    const double m04 = 0.44;
    const TAnzahlFall faelle[] = {
        {3.6, m04, 9},          // 8,18 windows
        {m04, m04, 1},          // exactly one window's light
        {3 * m04, m04, 3},      // three windows: the quotient lies a hair above 3
        {2 * m04, m04, 2},
        {2.3 * m04, m04, 3},
        {0, m04, 0},
        {-0.5, m04, -1},        // more light already planned than needed
        {1.0, 0.0, 0},          // no light area: no count
    };
    for (const auto& f : faelle)
        EXPECT_EQ(Fensteranzahl(f.Bedarf, f.Licht), f.Erwartet) << f.Bedarf << " / " << f.Licht;
}

TEST(OrviaLichtbedarf, BedarfAnteilUndMengentext)
{
    // The first argument is a percentage of the second: 15 percent of 24 is 3.6. The result is
    // rounded to one decimal, so later calculations use the number that is displayed.
    EXPECT_DOUBLE_EQ(Lichtbedarf(15, 24), 3.6);
    EXPECT_DOUBLE_EQ(Lichtbedarf(15, 23.7), 3.6); // 3,555 shown as 3,6
    // The face takes its plan share, never more than the whole demand.
    EXPECT_DOUBLE_EQ(Flaechenanteil(3.6, 12, 24), 1.8);
    // 30 of 24 would give 4.5, so the share is capped at the whole demand of 3.6.
    EXPECT_DOUBLE_EQ(Flaechenanteil(3.6, 30, 24), 3.6);
    // Without a total area there is no ratio, and the face takes the whole demand.
    EXPECT_DOUBLE_EQ(Flaechenanteil(3.6, 12, 0), 3.6);
    EXPECT_EQ(MengeAusText(QStringLiteral("5")), 5);
    EXPECT_EQ(MengeAusText(QStringLiteral("")), 0);
    // A fraction is rejected as a whole, not cut down to 2; quantities are integers, and
    // unreadable text counts as 0.
    EXPECT_EQ(MengeAusText(QStringLiteral("2,5")), 0);
    EXPECT_EQ(MengeAusText(QStringLiteral("x")), 0);
    // Both decimal separators are accepted, unlike in quantities.
    EXPECT_DOUBLE_EQ(Zahl(QStringLiteral("3,6")), 3.6);
    EXPECT_DOUBLE_EQ(Zahl(QStringLiteral("3.6")), 3.6);
}

TEST(OrviaNeigung, KeilrahmenUndBedienungFolgenDerNeigung)
{
    // Below 15 degrees the frame is compulsory: the mark is set although it was passed as false,
    // and the box is locked so it cannot be removed.
    const auto flach = Neigungsfolgen(14, 0, false);
    EXPECT_TRUE(flach.Aufkeilrahmen);
    EXPECT_FALSE(flach.AufkeilrahmenAktiv);
    EXPECT_TRUE(flach.KleineGroessenEntfernen);
    // Passing true shows that a steep roof clears an existing mark and does not merely lock the
    // box.
    const auto steil = Neigungsfolgen(76, 0, true);
    EXPECT_FALSE(steil.Aufkeilrahmen);
    EXPECT_FALSE(steil.AufkeilrahmenAktiv);
    EXPECT_TRUE(steil.ObenErzwungen);
    // The limit is exclusive: 55 still permits operation from below, 56 does not.
    EXPECT_TRUE(Neigungsfolgen(56, 0, false).ObenErzwungen);
    EXPECT_FALSE(Neigungsfolgen(55, 0, false).ObenErzwungen);
    // Between 15 and 75 the check mark stays; only tiles and standing-seam slate take the frame.
    EXPECT_TRUE(Neigungsfolgen(45, 1, true).Aufkeilrahmen);
    EXPECT_TRUE(Neigungsfolgen(45, 3, false).AufkeilrahmenAktiv);
    EXPECT_FALSE(Neigungsfolgen(45, 2, false).AufkeilrahmenAktiv);
    EXPECT_FALSE(Neigungsfolgen(45, -1, false).AufkeilrahmenAktiv);

    // With the flag set, 55 is the last selectable pitch, the same limit as for ObenErzwungen
    // above. If one is changed without the other, a face could be selectable whose pitch forces
    // the other operation.
    EXPECT_TRUE(DachflaecheWaehlbar(55, true));
    EXPECT_FALSE(DachflaecheWaehlbar(55.001, true));
    EXPECT_TRUE(DachflaecheWaehlbar(70, false));
    EXPECT_DOUBLE_EQ(Griffhoehe(true), 0.9);
    EXPECT_DOUBLE_EQ(Griffhoehe(false), 1.2);
}

TEST(OrviaKombination, RegelNachEindeckungMaterialUndKeilrahmen)
{
    EXPECT_EQ(Materialklasse(QStringLiteral("Aluminium")), 0);
    EXPECT_EQ(Materialklasse(QStringLiteral("Kupfer")), 1);
    EXPECT_EQ(Materialklasse(QStringLiteral("Titanzink")), 3);
    // Alu Color has a class of its own, so a comparison by the common beginning with Aluminium
    // would be wrong.
    EXPECT_EQ(Materialklasse(QStringLiteral("Alu Color")), 8);
    // An unknown material gives -1, which is no valid class.
    EXPECT_EQ(Materialklasse(QStringLiteral("Edelstahl")), -1);
    struct Fall {
        int Eindeckung, Klasse;
        bool Keil, Kombi, Zwilling;
    };
    // Covering, material class and frame act together, so no column can be judged alone. With
    // covering 0 the frame rules out class 3 but not class 0; covering 2 accepts class 0 and
    // refuses class 1, while covering 6 does the reverse. Only the first row permits twins.
    const Fall faelle[] = {
        {0, 3, false, true, true},  {0, 3, true, false, false}, {0, 0, true, true, false},
        {2, 0, false, true, false}, {2, 1, false, false, false}, {4, 1, true, false, false},
        {5, 0, false, false, false}, {6, 1, false, true, false}, {6, 0, false, false, false},
        {-1, 0, false, false, false},
    };
    for (const auto& f : faelle) {
        const auto k = Kombinationsregel(f.Eindeckung, f.Klasse, f.Keil);
        EXPECT_EQ(k.KombiMoeglich, f.Kombi) << f.Eindeckung << ' ' << f.Klasse << ' ' << f.Keil;
        EXPECT_EQ(k.ZwillingMoeglich, f.Zwilling) << f.Eindeckung << ' ' << f.Klasse << ' ' << f.Keil;
    }
}

TEST(OrviaRaumnutzung, UnbekannteNutzungIstWohnzimmerUndNutzungWaehltMaterial)
{
    // Values outside the known range on either side fall back to the living room, while 0 is a
    // real use and must not be mistaken for unset.
    EXPECT_EQ(GueltigeRaumnutzung(17), RaumnutzungWohnzimmer);
    EXPECT_EQ(GueltigeRaumnutzung(-1), RaumnutzungWohnzimmer);
    EXPECT_EQ(GueltigeRaumnutzung(0), 0);
    EXPECT_TRUE(KunststoffFuerRaumnutzung(0));  // Küche
    EXPECT_TRUE(KunststoffFuerRaumnutzung(1));  // Bad
    EXPECT_FALSE(KunststoffFuerRaumnutzung(3)); // Wohnzimmer
    EXPECT_FALSE(KunststoffFuerRaumnutzung(5)); // Arbeitszimmer
}

// A hand-made catalogue: wood and plastic windows of both families.
class OrviaAuswahlTest : public ::testing::Test {
protected:
    // Owns the windows; katalog holds plain pointers to the same objects in order of creation. The
    // objects live on the heap, so growth of either vector does not move them.
    std::vector<std::unique_ptr<TOrviaFenster>> besitz;
    std::vector<TOrviaFenster*> katalog;

    // Creates a window, hands it to besitz and appends it to katalog. All windows get the same
    // pitch limits, so differences in a test come from family, type, covering, size or drive.
    TOrviaFenster* fenster(const QString& familie, const QString& typcode, const QString& typname,
                           const QString& abdeckung, const QString& groesse, bool elektrisch = false,
                           double preis = 100)
    {
        auto* f = planertest::Artikel<TOrviaFenster>(typcode, groesse, typcode + groesse);
        f->Familie = familie;
        f->Typname = typname;
        f->Oberflaeche = QStringLiteral("weiß lackiert");
        f->Aussenabdeckung = abdeckung;
        f->Verglasung = QStringLiteral("Standard");
        f->Elektrisch = elektrisch;
        f->ErsteKalk()->Preis = preis;
        // The reference matters: the values must be written into the window's own technical data.
        // The pitch entries are pairs of lower and upper limit.
        auto& w = f->GetTechDaten().Werte;
        w[9] = 15, w[10] = 90;   // recommended
        w[15] = 10, w[16] = 75;  // recommended with wedge frame
        w[12] = 15, w[13] = 60;  // permitted
        // The light area comes from the size table, so window counts follow from the size code
        // alone.
        w[11] = Fenstergroessen[GroessennummerVonCode(groesse)].Lichtflaeche;
        besitz.emplace_back(f);
        katalog.push_back(f);
        return f;
    }
    void SetUp() override
    {
        const QString ksf = QLatin1String(FamilieUnten), sf = QLatin1String(FamilieOben);
        // Tests address these by position: katalog[1] is M04 and katalog[2] is M06. New windows
        // belong at the end of SetUp.
        for (const char* g : {"C02", "M04", "M06", "P08"})
            fenster(ksf, QStringLiteral("QGL"), QStringLiteral("Klapp Holz"), QStringLiteral("Titanzink"),
                    QLatin1String(g));
        // Differs from the M06 above only in its covering, which isolates the gutter rule.
        fenster(ksf, QStringLiteral("QGL"), QStringLiteral("Klapp Holz"), QStringLiteral("Kupfer"),
                QStringLiteral("M06"));
        fenster(sf, QStringLiteral("QHL"), QStringLiteral("Schwing Holz"), QStringLiteral("Titanzink"),
                QStringLiteral("M06"));
        fenster(sf, QStringLiteral("QEL"), QStringLiteral("Schwing Holz elektrisch"), QStringLiteral("Titanzink"),
                QStringLiteral("M06"), true);
        fenster(sf, QStringLiteral("QGU"), QStringLiteral("Schwing Kunststoff"), QStringLiteral("Titanzink"),
                QStringLiteral("M06"));
    }
};

// Operation from below and electric drive exclude each other. Switching to below must clear a mark
// already set, not just disable the box, or the filter would look for electric windows in a family
// that has none.
TEST_F(OrviaAuswahlTest, UntenbedienungZeigtNurKlappSchwingFensterOhneElektro)
{
    TFensterauswahl a(katalog);
    a.SetzeBedienung(false);
    a.SetzeElektrisch(true);
    EXPECT_EQ(a.Typnamen, QStringList{QStringLiteral("Schwing Holz elektrisch")});
    a.SetzeBedienung(true);
    EXPECT_FALSE(a.Elektrisch);
    EXPECT_FALSE(a.ElektrischAktiv());
    a.SetzeElektrisch(true); // a disabled box cannot be checked
    EXPECT_FALSE(a.Elektrisch);
    // Five windows share this type name, but it is offered once.
    EXPECT_EQ(a.Typnamen, QStringList{QStringLiteral("Klapp Holz")});
    ASSERT_NE(a.AktuellesFenster, nullptr);
    EXPECT_EQ(a.AktuellesFenster->Familie, QLatin1String(FamilieUnten));
}

// The only copper window belongs to the family operated from below, which a new selection offers
// without any call to SetzeBedienung.
TEST_F(OrviaAuswahlTest, KupferAbdeckungNurBeiKupferrinne)
{
    TFensterauswahl a(katalog);
    a.SetzeRinnenmaterial(0); // Titanzink
    EXPECT_EQ(a.Aussenabdeckungen, QStringList{QStringLiteral("Titanzink")});
    a.SetzeRinnenmaterial(1); // Kupfer
    EXPECT_TRUE(a.Aussenabdeckungen.contains(QStringLiteral("Kupfer")));
    a.SetzeRinnenmaterial(5); // verz. Stahlblech
    EXPECT_FALSE(a.Aussenabdeckungen.contains(QStringLiteral("Kupfer")));
}

TEST_F(OrviaAuswahlTest, KuecheWaehltKunststoffWohnzimmerHolz)
{
    TFensterauswahl a(katalog);
    // The catalogue has plastic only in the family operated from above, so this must be set before
    // the kitchen can find a window.
    a.SetzeBedienung(false);
    a.SetzeRaumnutzung(0);
    EXPECT_FALSE(a.Holz);
    EXPECT_EQ(a.Typnamen, QStringList{QStringLiteral("Schwing Kunststoff")});
    a.SetzeRaumnutzung(RaumnutzungWohnzimmer);
    EXPECT_TRUE(a.Holz);
    // The electric wooden window is absent because the electric mark is not set.
    EXPECT_EQ(a.Typnamen, QStringList{QStringLiteral("Schwing Holz")});
}

TEST_F(OrviaAuswahlTest, LichttabelleVomGroesstenZumKleinsten)
{
    TFensterauswahl a(katalog);
    a.SetzeEindeckung(0);
    a.SetzeRinnenmaterial(0);
    a.Groessenpreise[GroessennummerVonCode(QStringLiteral("M10"))] = 7; // a size not found again keeps its price
    a.WendeNeigungAn(45);
    const auto zeilen = a.Lichttabelle(3.6);
    ASSERT_EQ(zeilen.size(), 4u);
    EXPECT_EQ(zeilen[0].Groesse, QStringLiteral("P08"));
    EXPECT_EQ(zeilen[3].Groesse, QStringLiteral("C02"));
    EXPECT_EQ(zeilen[2].Groesse, QStringLiteral("M04"));
    // 3.6 / 0.44 is 8.18, so nine windows; at 100 each the row price below is 900.
    EXPECT_EQ(zeilen[2].Anzahl, 9);
    EXPECT_EQ(zeilen[2].Masse, QStringLiteral("78x98"));
    EXPECT_DOUBLE_EQ(zeilen[2].Preis, 900);
    EXPECT_EQ(a.Groesse, QStringLiteral("P08")); // row 01 sets the size box
    EXPECT_DOUBLE_EQ(a.Groessenpreise[GroessennummerVonCode(QStringLiteral("M10"))], 7);

    const auto gedeckt = a.Lichttabelle(-2.0);
    // A demand already exceeded leaves a negative count visible, but the quantity to order is held
    // at 0.
    EXPECT_LT(gedeckt[0].Anzahl, 0);
    EXPECT_EQ(gedeckt[0].Menge, 0);
}

TEST_F(OrviaAuswahlTest, FlachesDachNimmtKeilrahmenUndKleineGroessenWeg)
{
    TFensterauswahl a(katalog);
    a.SetzeEindeckung(0);
    a.SetzeRinnenmaterial(0);
    // 14 lies under the recommended 15 but within the 10 to 75 that applies with the frame, so
    // windows remain; C02 and M04 drop out because the small sizes take no frame.
    a.WendeNeigungAn(14);
    EXPECT_TRUE(a.Aufkeilrahmen);
    EXPECT_FALSE(a.AufkeilrahmenAktiv);
    QStringList codes;
    for (const auto& g : a.Groessen)
        codes.append(g.first);
    EXPECT_EQ(codes, (QStringList{QStringLiteral("M06"), QStringLiteral("P08")}));
    const auto zeilen = a.Lichttabelle(3.6);
    ASSERT_EQ(zeilen.size(), 2u);
    // Groessen runs from small to large, the table the other way round.
    EXPECT_EQ(zeilen[1].Groesse, QStringLiteral("M06"));
    a.WendeNeigungAn(76);
    EXPECT_FALSE(a.Aufkeilrahmen);
    EXPECT_FALSE(a.Unten); // too steep for windows operated from below
}

TEST_F(OrviaAuswahlTest, MaximalZulaessigMitKeilrahmenPrueftNeigungPlusZehn)
{
    TFensterauswahl a(katalog);
    a.SetzeEindeckung(0);
    a.SetzeRinnenmaterial(0);
    a.Neigungswahl = TNeigungswahl::MaximalZulaessig;
    a.Aufkeilrahmen = true;
    // The fields are set directly, without the setters, so NeigungPasst is tested alone and no
    // filter changes them in between.
    a.Neigung = 50; // 60 with the frame: still permitted
    EXPECT_TRUE(a.NeigungPasst(*katalog[2]));
    a.Neigung = 51; // 61: beyond the permitted 60
    EXPECT_FALSE(a.NeigungPasst(*katalog[2]));
    a.Aufkeilrahmen = false;
    // The pitch is still 51; without the frame nothing is added and it stays under 60.
    EXPECT_TRUE(a.NeigungPasst(*katalog[2]));
    // The smallest sizes take no wedge frame.
    a.Aufkeilrahmen = true;
    // 40 plus 10 is well within the limits, so the refusal can only come from the size M04.
    a.Neigung = 40;
    EXPECT_FALSE(a.NeigungPasst(*katalog[1]));
}

TEST_F(OrviaAuswahlTest, NurDieVierzehnGroesstenGroessen)
{
    // The windows are added before the selection is built from the catalogue.
    for (int s = 0; s < FenstergroessenAnzahl; ++s)
        fenster(QLatin1String(FamilieUnten), QStringLiteral("QGL"), QStringLiteral("Alle"), QStringLiteral("Titanzink"),
                QLatin1String(Fenstergroessen[size_t(s)].Code));
    TFensterauswahl a(katalog);
    a.SetzeRinnenmaterial(0);
    // Choosing this type leaves out the windows from SetUp, which would otherwise mix into the
    // sizes.
    a.SetzeTypname(QStringLiteral("Alle"));
    ASSERT_EQ(a.Groessen.size(), 16u);
    const auto zeilen = a.Lichttabelle(3.6);
    // Two of the sixteen sizes are cut, and they are the smallest, since the table starts with the
    // largest and ends at F04.
    ASSERT_EQ(zeilen.size(), 14u);
    EXPECT_EQ(zeilen.front().Groesse, QStringLiteral("U10"));
    EXPECT_EQ(zeilen.back().Groesse, QStringLiteral("F04"));
}

} // namespace

#include "planner/OrviaGroessenbild.h"

#include <QImage>

namespace {

TEST(OrviaGroessenbild, NurAngeboteneGroessenSindWaehlbar)
{
    // The same mask goes to SperreZellen and ZelleBei, so what looks greyed and what ignores a
    // click cannot differ.
    const quint16 frei = Freigabe({QStringLiteral("M04"), QStringLiteral("M06")});
    QImage bild(BildBreite, BildHoehe, QImage::Format_RGB32);
    bild.fill(Qt::white);
    SperreZellen(bild, frei);
    for (int i = 0; i < PickerAnzahl; ++i) {
        const QString code = QLatin1String(Pickergroessen()[size_t(i)]);
        const bool waehlbar = code == u"M04" || code == u"M06";
        const QPoint mitte = PickerZelle(i).center();
        // pixel() also returns the alpha byte, which the mask removes before the colours are
        // compared.
        EXPECT_EQ(bild.pixel(mitte) & 0xFFFFFF, waehlbar ? 0xFFFFFFu : GesperrtFarbe) << code.toStdString();
        EXPECT_EQ(ZelleBei(mitte, frei), waehlbar ? i : -1) << code.toStdString();
    }
    // The cells of the grid, edges included.
    EXPECT_EQ(PickerZelle(PickerIndex(QStringLiteral("m04"))), QRect(QPoint(89, 85), QPoint(124, 125)));
    EXPECT_EQ(ZelleBei(QPoint(124, 125), frei), PickerIndex(QStringLiteral("M04")));
    // An unknown code yields index 0, the first cell, whereas ZelleBei reports a miss as -1.
    EXPECT_EQ(PickerIndex(QStringLiteral("X99")), 0);
}

TEST(OrviaGroessenbild, AbdunkelnJeKanalBisNull)
{
    // Each channel loses 0x11: 0x80 becomes 0x6F.
    EXPECT_EQ(Abgedunkelt(qRgb(0x80, 0x80, 0x80)) & 0xFFFFFF, 0x6F6F6Fu);
    // A channel below 0x11 stops at 0 and borrows nothing from its neighbour.
    EXPECT_EQ(Abgedunkelt(qRgb(0x20, 0x05, 0x00)) & 0xFFFFFF, 0x0F0000u);
}

TEST(OrviaGroessenbild, Neigungsbereiche)
{
    struct Fall {
        double von, bis;
        const char* erwartet;
    };
    // A limit of 0 at either end means no range, and the text passed in is returned instead. Whole
    // degrees appear without decimals, fractions with a comma.
    for (const Fall& f : {Fall{20, 90, "20° - 90°"}, Fall{17.5, 45, "17,5° - 45°"}, Fall{0, 45, "Nur für Nebenräume"},
                          Fall{20, 0, "Nur für Nebenräume"}})
        EXPECT_EQ(Neigungsbereich(f.von, f.bis, QStringLiteral("Nur für Nebenräume")), QString::fromUtf8(f.erwartet));
}

} // namespace
