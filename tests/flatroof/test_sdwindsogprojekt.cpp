// Pitched-roof wind suction of a project: the wind-suction objects of the
// view, the run with its status, rows, summary and protocol, and the report.
#include "SdWindsogPoolSupport.h"

#include "building/Flachdach.h"
#include "cad/Kante.h"
#include "flatroof/fdprotokollu.h"
#include "flatroof/sdwindsogaufliegendu.h"
#include "flatroof/windsogsteildachu.h"
#include "foundation/PageWrt.h"
#include "pdf/PdfTools.h"
#include "project/Projekt.h"
#include "project/ProjektStream.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

class SWProjektTest : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        alt = AktuellesProjekt;
        AktuellesProjekt = &projekt;
    }
    void TearDown() override
    {
        AktuellesProjekt = alt;
        CadFixture::TearDown();
    }
    TDach* Haus(const QString& name, double dx = 0, double neigung = 35)
    {
        return wstest::Satteldach(projekt, name, dx, neigung);
    }
    // A tile usable for every face: two pitch ranges, the standard clamp of group 1.
    static TSWZiegelDaten Ziegel()
    {
        TSWZiegelDaten z;
        z.Ok = true;
        z.Bezeichnung = QStringLiteral("Tonwerk Süd Biber 18/38");
        z.Deckbreite = 0.25;
        z.DeckbreiteText = QStringLiteral("0,250");
        z.DeckbreiteMinText = QStringLiteral("0,240");
        z.DeckbreiteMaxText = QStringLiteral("0,260");
        z.DeckbreiteOrtgangLinksText = z.DeckbreiteOrtgangRechtsText = QStringLiteral("0,300");
        z.DecklaengeMinText = QStringLiteral("0,300");
        z.DecklaengeMaxText = QStringLiteral("0,400");
        z.Gewicht = 4;
        z.GewichtText = QStringLiteral("4");
        z.Klammerbezeichnung = QStringLiteral("Fachregelklammer");
        z.Fachregelklammer = true;
        z.Klammergruppe = 1;
        z.Haltekraft = 0.125;
        TSWNeigungsbereich b;
        b.Name = QStringLiteral("30-45");
        b.DecklaengeMax = 0.4;
        b.DecklaengeMin = 0.3;
        z.Ziegel.Neigungsbereiche = {b};
        b.Name = QStringLiteral("<30");
        z.Ziegel.Neigungsbereiche.push_back(b);
        return z;
    }
    // The view as LadeSWProjekt builds it, with the coefficients of a tile file.
    TSWProjekt Sicht()
    {
        TSWProjekt p;
        p.Objekte = SammleWSObjekte();
        for (TSWObjekt& o : p.Objekte) {
            SammleDachflaechen(o, TSWZiegel{}, p.Eckenfolge.get());
            PruefeWSObjekt(o);
        }
        p.Pl2.Geladen = true;
        p.Pl2.Cpe.Eindeutig = true;
        const double werte[] = {-1.0, -0.5, -0.8, -0.7};
        for (qint32 b = 1; b <= 4; ++b)
            for (qint32 n : {20, 50})
                p.Pl2.Cpe.Zeilen.push_back({false, b, n, QStringLiteral("Nord"), werte[b - 1]});
        return p;
    }

    TProjekt projekt;
    TProjekt* alt = nullptr;
};

TEST_F(SWProjektTest, ViewOfAFlatRoofOnlyAndOfNoProject)
{
    auto* flach = new TFlachDach();
    flach->Add(cadtest::MakeFlaeche({{0, 0}, {10, 0}, {10, 8}, {0, 8}}, 3));
    dynamic_cast<TFlaeche*>(flach->Child(0))->Typ = ftFlachdach;
    projekt.Add(flach);
    TSWProjekt p;
    LadeSWProjekt(p);
    EXPECT_EQ(p.Fehler, "das Projekt enthält keine Steildachflächen");
    EXPECT_EQ(p.AnzahlFlachdachflaechen, 1);
    AktuellesProjekt = nullptr;
    LadeSWProjekt(p);
    EXPECT_EQ(p.Fehler, "kein Projekt geladen");
}

TEST_F(SWProjektTest, BuildingsMeetingAtAnEdgeFormOneObject)
{
    TDach* a = Haus("A");
    TDach* b = Haus("B", 30);
    TDach* c = Haus("C", 60);
    TSWObjekte o = SammleWSObjekte();
    ASSERT_EQ(o.size(), 3u); // apart: one object each

    // An edge between a face of A and one of B joins them.
    TPunkt s({10, 0, 3}, false), e({10, 4, 5}, false);
    projekt.TypKanten->Info(ktGrat)->Add(new TKante(&s, &e, FlaechenIn(*a)[0], FlaechenIn(*b)[0]));
    EXPECT_TRUE(DaecherVerbunden(a, b));
    EXPECT_TRUE(DaecherVerbunden(b, a));
    EXPECT_FALSE(DaecherVerbunden(a, c));
    o = SammleWSObjekte();
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0].Name, "A, B");
    EXPECT_EQ(o[0].Daecher.size(), 2u);

    // A building with its flag off is in no object.
    c->SetWindsog(false);
    o = SammleWSObjekte();
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].Name, "A, B");
}

// Which buildings touch comes from one walk over the typed edges; the
// objects must be those of the test of every pair. A building joins the
// first object holding any building it touches, and objects are not merged
// later: D touches B's object and, through C, A's, and goes to A's.
TEST_F(SWProjektTest, TheWalkOverTheEdgesGroupsAsTheTestOfEveryPair)
{
    std::vector<TDach*> h;
    for (int i = 0; i < 6; ++i)
        h.push_back(Haus(QString(QChar('A' + i)), 30.0 * i));
    h[4]->SetWindsog(false); // E is in no object, its edges join nothing
    struct Fall {
        std::vector<std::pair<int, int>> kanten; // -1: an edge with one face only
        QStringList objekte;
    };
    const Fall faelle[] = {
        {{}, {"A", "B", "C", "D", "F"}},
        {{{0, 2}, {1, 3}, {3, 2}}, {"A, C, D", "B", "F"}},
        {{{5, 0}, {1, 5}}, {"A, F", "B", "C", "D"}},
        {{{0, 4}, {4, 5}, {2, -1}}, {"A", "B", "C", "D", "F"}},
        {{{3, 3}, {2, 1}, {1, 0}}, {"A, B, C", "D", "F"}},
    };
    for (const Fall& f : faelle) {
        std::vector<std::unique_ptr<TPunkt>> punkte;
        TKantenTypInfo& info = *projekt.TypKanten->Info(ktGrat);
        for (const auto& [a, b] : f.kanten) {
            punkte.push_back(std::make_unique<TPunkt>(RPunkt{0, 0, 3}, false));
            punkte.push_back(std::make_unique<TPunkt>(RPunkt{0, 4, 5}, false));
            info.Add(new TKante(punkte[punkte.size() - 2].get(), punkte.back().get(), FlaechenIn(*h[size_t(a)])[1],
                                b < 0 ? nullptr : FlaechenIn(*h[size_t(b)])[0]));
        }
        for (const bool vorauswahl : {true, false}) {
            const ScopedChange<bool> schalter(BoxVorauswahl, vorauswahl);
            QStringList namen;
            for (const TSWObjekt& o : SammleWSObjekte())
                namen << o.Name;
            EXPECT_EQ(namen, f.objekte) << vorauswahl << " " << f.objekte.join(QStringLiteral(" | ")).toStdString();
        }
        info.Clear();
    }
}

// A run over many objects reads the project's edges through plan grids
// made once: the resting edges near each object, the edge at a corner. An
// L (one object), a house with a chimney cut into its roof, one with the
// cheeks and valleys of two dormers resting on it and a plain one must be
// computed as the walks over every edge compute them, to the last figure
// of the protocol.
TEST_F(SWProjektTest, TheEdgeGridsComputeAsTheWalksOverEveryEdge)
{
    Haus("A");
    wstest::Satteldach(projekt, QStringLiteral("A Flügel"), 2, 25, 14, 90);
    TDach* b = Haus("B", 30);
    TDach* c = Haus("C", 60);
    Haus("D", 90);
    projekt.Verschneiden();
    projekt.Refresh();
    auto kante = [&](TKantentyp typ, const RPunkt& s, const RPunkt& e, TFlaeche* f) {
        TPunkt a(s, false), z(e, false);
        a.SetAutoKantentyp(typ);
        projekt.TypKanten->Info(typ)->Add(new TKante(&a, &z, f, nullptr));
    };
    // A rectangle of the plan size at (x, y) lifted onto the face.
    auto aufFlaeche = [](TFlaeche& f, double x, double y, double breite, double tiefe) {
        const REbene e = f.Ebene();
        std::vector<RPunkt> p;
        for (auto [dx, dy] : {std::pair{0.0, 0.0}, {breite, 0.0}, {breite, tiefe}, {0.0, tiefe}})
            p.push_back({x + dx, y + dy, CalcEbeneZ(e, x + dx, y + dy)});
        return p;
    };
    auto dachflaeche = [](TDach& d) { // the front face, y from −0,5 to 4
        for (TFlaeche* f : FlaechenIn(d))
            if (f->Typ == ftDach && f->Name.endsWith(QStringLiteral("vorne")))
                return f;
        return static_cast<TFlaeche*>(nullptr);
    };
    TFlaeche* kaminflaeche = dachflaeche(*b);
    const std::vector<RPunkt> loch = aufFlaeche(*kaminflaeche, 33, 2, 0.8, 0.8);
    kaminflaeche->Fehlflaechen->Add(CreateFromArray<TFehlFlaeche>(loch, ftDach, itFehl, 0).release());
    const TKantentyp rund[] = {ktWandanschlussFirst, ktWandanschlussRechts, ktKehle, ktWandanschlussLinks};
    for (size_t i = 0; i < 4; ++i)
        kante(rund[i], loch[i], loch[(i + 1) % 4], kaminflaeche);
    TFlaeche* gaubenflaeche = dachflaeche(*c);
    for (double x : {62.0, 66.5}) {
        const std::vector<RPunkt> d = aufFlaeche(*gaubenflaeche, x, 1.5, 1.4, 1.2);
        kante(ktWandanschlussLinks, d[0], d[3], gaubenflaeche);
        kante(ktWandanschlussRechts, d[1], d[2], gaubenflaeche);
        kante(ktKehle, d[3], d[2], gaubenflaeche);
    }
    QStringList laeufe[2];
    for (const bool vorauswahl : {true, false}) {
        const ScopedChange<bool> schalter(BoxVorauswahl, vorauswahl);
        TSWProjekt p = Sicht();
        TSWDRechnung r;
        RechneSteildach(r, p, Ziegel(), TSWEingaben{});
        p.Eckenfolge->Wiederherstellen();
        QStringList& l = laeufe[vorauswahl];
        l << r.Status << r.Protokoll;
        for (const QStringList& z : r.Zeilen)
            l << z.join(QLatin1Char('|'));
        for (const TSWObjekt& o : p.Objekte)
            l << o.Name + QStringLiteral(": ") + QString::number(o.Aufliegend) + QString::number(o.Berechnet) +
                     o.Gruende.join(QLatin1Char('|')) + QStringLiteral(" %1").arg(o.Ergebnis.FlaecheGesamt, 0, 'a');
    }
    EXPECT_EQ(laeufe[true], laeufe[false]);
    // The run saw what it is meant to see: the chimney and the dormers rest.
    EXPECT_TRUE(laeufe[true].join(QString()).contains(QStringLiteral("Aufliegende Kante")));
}

TEST_F(SWProjektTest, TwoIntersectedGablesAreOneObject)
{
    Haus("A");
    // Turned across, flush with A's gable end, its end running into A's roof.
    wstest::Satteldach(projekt, QStringLiteral("B"), 2, 35, 12, 90);
    projekt.Verschneiden();
    projekt.Refresh();
    const TSWObjekte o = SammleWSObjekte();
    ASSERT_EQ(o.size(), 1u);
    EXPECT_EQ(o[0].Name, "A, B");
    // The edge of A's front face under B's gable is a lower roof connection,
    // an edge the wind tables give no zone for: a proof of its own.
    TSWProjekt p = Sicht();
    TSWDRechnung r;
    RechneSteildach(r, p, Ziegel(), TSWEingaben{});
    EXPECT_EQ(r.Zustand, 1) << r.Status.toStdString();
    EXPECT_TRUE(r.Status.contains("sonstige Kante an Satteldach Dachfläche vorne")) << r.Status.toStdString();
}

TEST_F(SWProjektTest, FacesOfAnObjectWithTheirFlagsKindsAndRanges)
{
    TDach* a = Haus("A");
    std::vector<TFlaeche*> dachflaechen;
    for (TFlaeche* f : FlaechenIn(*a))
        if (f->Typ == ftDach)
            dachflaechen.push_back(f);
    ASSERT_EQ(dachflaechen.size(), 2u);
    TSWProjekt p = Sicht();
    ASSERT_EQ(p.Objekte.size(), 1u);
    TSWObjekt& o = p.Objekte[0];
    ASSERT_EQ(o.Eingabe.Dachflaechen.size(), 2u);
    EXPECT_TRUE(o.Gruende.isEmpty()) << o.Gruende.join("; ").toStdString();
    EXPECT_FALSE(o.Aufliegend);
    const double h = o.h;
    const size_t punkte = o.Punkte.size();
    EXPECT_GT(h, 3);

    // A face with its flag off gives no record, its corners and height still count.
    dachflaechen[1]->SetWindsog(false);
    p = Sicht();
    ASSERT_EQ(p.Objekte[0].Eingabe.Dachflaechen.size(), 1u);
    EXPECT_EQ(p.Objekte[0].Punkte.size(), punkte);
    EXPECT_DOUBLE_EQ(p.Objekte[0].h, h);
    dachflaechen[1]->SetWindsog(true);

    // A support valley is a reason; with its start corner's flag off it is none.
    dachflaechen[0]->Punkt(0)->Kantentyp = ktLagerkehle;
    dachflaechen[0]->Punkt(0)->SetAutoKantentyp(ktLagerkehle);
    p = Sicht();
    const QString name = p.Objekte[0].Eingabe.Dachflaechen[0].Name;
    EXPECT_TRUE(p.Objekte[0].Gruende.contains("Lagerkehle an " + name)) << p.Objekte[0].Gruende.join("; ").toStdString();
    EXPECT_TRUE(p.Objekte[0].Eingabe.Dachflaechen[0].Lagerkehle);
    dachflaechen[0]->Punkt(0)->SetWindsog(false);
    p = Sicht();
    EXPECT_TRUE(p.Objekte[0].Gruende.isEmpty());
    EXPECT_TRUE(p.Objekte[0].Eingabe.Dachflaechen[0].Lagerkehle); // still counts for the coefficient
}

TEST_F(SWProjektTest, UnmatchedPitchTakesTheFirstRangeWithAWarningAndCornersComeBack)
{
    TDach* a = Haus("A", 0, 20); // 20°: only "<30", the second range, holds it
    // Every face starts at a high corner, as a drawn face may.
    std::vector<std::vector<TQivPersistent*>> vorher;
    for (TFlaeche* f : FlaechenIn(*a)) {
        for (int k = 0; k < 2; ++k)
            f->Add(f->Extract(0));
        vorher.push_back({f->ItemsView().begin(), f->ItemsView().end()});
    }
    TSWProjekt p = Sicht();
    TSWZiegelDaten z = Ziegel();
    z.Ziegel.Neigungsbereiche.pop_back(); // now no range holds 20°
    TFDProtokoll prot;
    RechneWSObjekte(p, TSWEingaben{}, z, {&prot});
    const TSWObjekt& o = p.Objekte[0];
    ASSERT_TRUE(o.Berechnet) << o.Ergebnis.Meldung.toStdString();
    EXPECT_EQ(o.Eingabe.Dachflaechen[0].Neigungsbereich, "30-45");
    EXPECT_TRUE(prot.HasMeldung(fmWarnung, "liegt in keinem Neigungsbereich des Ziegels")) << "warned";
    // The faces were turned to start at their lowest corner; the guard turns them back.
    const std::vector<TFlaeche*> alle = FlaechenIn(*a);
    size_t gedreht = 0;
    for (size_t k = 0; k < alle.size(); ++k)
        gedreht += std::vector<TQivPersistent*>(alle[k]->ItemsView().begin(), alle[k]->ItemsView().end()) != vorher[k];
    EXPECT_GE(gedreht, 2u);
    p.Eckenfolge->Wiederherstellen();
    size_t i = 0;
    for (TFlaeche* f : FlaechenIn(*a))
        EXPECT_EQ(std::vector<TQivPersistent*>(f->ItemsView().begin(), f->ItemsView().end()), vorher[i++]);
}

TEST_F(SWProjektTest, RunOfAGableHouseGivesStatusRowsSummaryAndProtocol)
{
    Haus("Haus");
    TSWProjekt p = Sicht();
    TSWDRechnung r;
    RechneSteildach(r, p, Ziegel(), TSWEingaben{});
    ASSERT_TRUE(r.Gerechnet);
    ASSERT_EQ(r.Zustand, 0) << r.Status.toStdString();
    EXPECT_TRUE(r.Status.startsWith("Gerechnet: ")) << r.Status.toStdString();
    EXPECT_TRUE(r.Status.contains(" (zu verklammern ")) << r.Status.toStdString();
    EXPECT_FALSE(r.Status.contains("ohne"));
    EXPECT_TRUE(r.Zusammenfassung);
    ASSERT_FALSE(r.Zeilen.empty());
    for (const QStringList& z : r.Zeilen)
        EXPECT_EQ(z.size(), 7);
    EXPECT_FALSE(r.Zeilen[0][0].contains(": ")); // one object: no number before the face
    EXPECT_EQ(r.Verklammerung[3][0], "ohne Klammer");
    EXPECT_EQ(r.Verklammerung[3][3], "–");
    EXPECT_EQ(r.Verklammerung[4][0], "zusammen");
    // The protocol up to its steps, as written.
    const QString kopf = r.Protokoll.left(r.Protokoll.indexOf("RECHENSCHRITTE\r\n1. "));
    EXPECT_EQ(kopf, QString::fromUtf8(
                        "WINDSOG STEILDACH\r\n"
                        "Eingaben: Windzone 2, Binnenland, 0 m ü. NN\r\n"
                        "\r\n"
                        "Übernommen bzw. gewählt:\r\n"
                        "  Ziegel: Tonwerk Süd Biber 18/38\r\n"
                        "  Deckbreite 0,250 m (min/max 0,240 / 0,260, Ortgang links/rechts 0,300 / 0,300 m), "
                        "Decklänge min/max 0,300 / 0,400 m, Gewicht 4 kg\r\n"
                        "  Klammer: Fachregelklammer, Haltekraft 0,125 kN (Klammergruppe 1)\r\n"
                        "  Der Neigungsbereich jeder Dachfläche wird nach ihrer Dachneigung gewählt.\r\n"
                        "  durchströmungshemmende Schicht: ja; kleinstes Rechteck: ja; auf ganze Meter aufrunden: "
                        "nein\r\n"
                        "  über 800 m ü. NN gilt der Höhenfaktor max(0,2 + H/1000; 1 + 0,2 · H/1000)\r\n"
                        "  Haus: 2 Dachflächen, höchster Punkt h = 6,15 m\r\n"
                        "\r\n"
                        "==== WINDSOGOBJEKT 1: Haus ====\r\n"
                        "VERKLAMMERUNG\r\n"
                        "- 1:1: 0,00 m², 0 Ziegel, 0 Klammern\r\n"
                        "- 1:2: 32,96 m², 336 Ziegel, 168 Klammern\r\n"
                        "- 1:3: 25,10 m², 256 Ziegel, 85 Klammern\r\n"
                        "- ohne: 62,77 m², 640 Ziegel\r\n"
                        "- Dachfläche insgesamt 120,85 m²; entfallen (unter 0,1 m²) 0,000 m²\r\n"
                        "\r\n"));
    EXPECT_TRUE(r.Protokoll.endsWith("\r\n"));
    EXPECT_TRUE(r.EingabenText.startsWith("Übernommen bzw. gewählt:\r\n  Ziegel: Tonwerk Süd Biber 18/38"));
    EXPECT_TRUE(r.EingabenText.contains("max(0,2 + H/1000; 1 + 0,2 · H/1000)"));
    EXPECT_TRUE(r.EingabenText.endsWith(" m")) << "no trailing break";
}

TEST_F(SWProjektTest, SingleProofAndUncomputableObjects)
{
    Haus("A");
    Haus("B", 30);
    TSWProjekt p = Sicht();
    ASSERT_EQ(p.Objekte.size(), 2u);
    // B has a support valley: a single proof.
    TFlaeche* f = p.Objekte[1].Flaechen[0];
    f->Punkt(0)->Kantentyp = ktLagerkehle;
    f->Punkt(0)->SetAutoKantentyp(ktLagerkehle);
    TSWDRechnung r;
    RechneSteildach(r, p, Ziegel(), TSWEingaben{});
    EXPECT_EQ(r.Zustand, 1);
    EXPECT_TRUE(r.Status.startsWith("Einzelnachweis erforderlich (Lagerkehle an ")) << r.Status.toStdString();
    EXPECT_FALSE(r.Zusammenfassung);
    EXPECT_TRUE(r.Verklammerung[0][1].isEmpty());
    const QStringList& letzte = r.Zeilen.back();
    EXPECT_EQ(letzte[0], "Gebäude 2 (B)");
    EXPECT_EQ(letzte[1], "–");
    EXPECT_TRUE(r.Zeilen[0][0].startsWith("1: ")) << r.Zeilen[0][0].toStdString();
    const QString b = r.Protokoll.mid(r.Protokoll.indexOf("==== WINDSOGOBJEKT 2"));
    EXPECT_TRUE(b.contains("EINZELNACHWEIS ERFORDERLICH – keine Rechnung für dieses Windsogobjekt:"));
    EXPECT_FALSE(b.contains("VERKLAMMERUNG"));
    EXPECT_FALSE(b.contains("RECHENSCHRITTE"));
    EXPECT_TRUE(r.Hinweise.startsWith("Windsogobjekt 2 (B): Einzelnachweis erforderlich")) << r.Hinweise.toStdString();

    // An uncomputable object beside the single proof keeps state 1; alone, the first message counts.
    p.Objekte[0].Eingabe.Dachflaechen.clear();
    TSWZiegelDaten z = Ziegel();
    TSWProjekt q = Sicht();
    q.Pl2.Cpe.Zeilen.clear(); // no coefficient: neither object is computable
    f->Punkt(0)->Kantentyp = ktUnbekannt;
    f->Punkt(0)->SetAutoKantentyp(ktTraufe);
    RechneSteildach(r, q, z, TSWEingaben{});
    EXPECT_EQ(r.Zustand, 2);
    EXPECT_TRUE(r.Status.startsWith("Nicht berechenbar – ")) << r.Status.toStdString();
    EXPECT_EQ(r.Status, "Nicht berechenbar – " + q.Objekte[0].Ergebnis.Meldung);
    EXPECT_FALSE(r.Zusammenfassung);
    EXPECT_TRUE(r.Protokoll.contains("\r\nFEHLER\r\n- "));
    EXPECT_TRUE(r.Protokoll.contains("\r\n    Quelle: "));
    EXPECT_TRUE(r.Hinweise.contains("FEHLER (Windsogobjekt 1)"));
}

TEST_F(SWProjektTest, ReportReadBack)
{
    Haus("Haus");
    TSWProjekt p = Sicht();
    TSWDRechnung r;
    RechneSteildach(r, p, Ziegel(), TSWEingaben{});
    ASSERT_TRUE(r.Zusammenfassung);
    QTemporaryDir dir;
    auto text = [&](const TSWDRechnung& rechnung, bool anhang, const QString& name) {
        TPagePrinter drucker;
        DruckeBerichtSteildach(drucker, p, rechnung, name, anhang);
        QString fehler;
        const QString pdf = dir.filePath(QString::number(anhang) + name + ".pdf");
        drucker.SaveToPDF(fehler, pdf);
        EXPECT_EQ(fehler, "");
        return testsupport::PdfText(pdf);
    };
    const QString mit = text(r, true, QString());
    for (const char* s : {"Windsog Steildach – Verklammerung", "ohne Projektname", "jeder 2. Ziegel (1:2)", "zusammen",
                          "Windsogflächen je Dachfläche und Bereich", "Anhang: Rechenweg (Protokoll mit Normstellen)",
                          "WINDSOG STEILDACH"})
        EXPECT_TRUE(mit.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(mit.contains("\f")) << "the appendix starts on a new page";
    const QString ohne = text(r, false, QStringLiteral("Muster"));
    EXPECT_FALSE(ohne.contains("Anhang: Rechenweg"));
    EXPECT_TRUE(ohne.contains("Muster"));

    // Without summary: no table, blank notes read "keine".
    TSWDRechnung leer = r;
    leer.Zusammenfassung = false;
    leer.Hinweise = QStringLiteral("  \r\n ");
    const QString t = text(leer, false, QStringLiteral("X"));
    EXPECT_FALSE(t.contains("jeder 2. Ziegel (1:2)"));
    EXPECT_TRUE(t.contains("Windsogflächen je Dachfläche und Bereich"));
    EXPECT_TRUE(t.contains("keine"));
    EXPECT_EQ(BerichtJaNein(true), "ja");
    EXPECT_EQ(BerichtJaNein(false), "nein");
}

// Metres of one edge type after the intersection.
double Meter(const TProjekt& projekt, TKantentyp typ)
{
    double summe = 0;
    projekt.TypKanten->ForEachKante([&](TKante& k) {
        if (k.GetKantentyp() == typ)
            summe += k.Laenge();
    });
    return summe;
}

// Every valley bounds the wing's roof and the main roof, and the wind suction
// of the one object finds no resting edge.
void ValleysBoundTwoFacesAndNothingRests(const TProjekt& projekt)
{
    projekt.TypKanten->ForEachKante([](TKante& k) {
        if (k.GetKantentyp() == ktKehle) {
            EXPECT_TRUE(k.Flaeche2) << "a valley has two faces";
        }
    });
    const TSWObjekte o = SammleWSObjekte();
    ASSERT_EQ(o.size(), 1u);
    EXPECT_FALSE(HatAufliegendeKanten(o[0].Daecher));
}

// An L of a 35° main house and a 25° wing, flush with the main house's gable
// end, whose lower ridge runs into the main house's back face. By hand: the
// valleys run from the inner eaves corners (1,5|8,5|3) and (10,5|8,5|3) to
// the ridge's end (6|5,503|5,098), 5,799 m each; eaves 11 + 2 at the main
// house, 6 + 6 at the wing (from y = 8,5 on); verges 4 × 5,493 and 2 × 4,965;
// ridges 11 and 8,997; no wall connection. The wing's eaves overhang under
// the main house's verge and eaves overhangs (outside its walls, so no volume
// cuts it) is cut away in plan: no wall connection against the main gable
// wall, no eaves on under the verge, no verge closing it; the two roofs meet
// along valleys only, so no edge is left hidden under the other roof.
TEST_F(SWProjektTest, AnLShapedHouseGivesTheEdgesARooferMeasures)
{
    Haus("A");
    wstest::Satteldach(projekt, QStringLiteral("B"), 2, 25, 14, 90);
    projekt.Verschneiden();
    projekt.Refresh();
    EXPECT_NEAR(Meter(projekt, ktKehle), 2 * 5.799, 0.01);
    EXPECT_NEAR(Meter(projekt, ktTraufe), 11 + 2 + 6 + 6, 0.01);
    EXPECT_NEAR(Meter(projekt, ktOrtLinks) + Meter(projekt, ktOrtRechts), 4 * 5.493 + 2 * 4.965, 0.01);
    EXPECT_NEAR(Meter(projekt, ktFirst), 11 + 8.997, 0.01);
    for (TKantentyp t : {ktWandanschlussFirst, ktWandanschlussLinks, ktWandanschlussRechts, ktPult, ktUnbekannt,
                         ktUntererDachanschluss})
        EXPECT_EQ(Meter(projekt, t), 0) << GetKantentypName(t).toStdString();
    ValleysBoundTwoFacesAndNothingRests(projekt);
}

// The L of TwoIntersectedGablesAreOneObject: the wing, as high as the main
// house, runs over the main ridge and ends with a small gable over the main
// front face. By hand: the main front face loses the plan of that gable,
// the triangle (3,5|1,5), (8,5|1,5), (6|4) of 6,25 m² (49,5 − 6,25 = 43,25 m²
// in plan), the gable's valleys of 3,945 m each bound both roofs, and the
// foot of the wing's gable wall (y = 2) lies under the wing's roof, on no face.
// The notch reaches the main ridge at one point, so the main front face is
// left in two pieces, one each side of the gable. Their edge under the
// gable's verge (y = 1,5, 5 m) is hidden under the wing's roof: no
// mono-pitch ridge, but the lower roof running in under the upper one.
TEST_F(SWProjektTest, AWingOverTheMainRidgeCutsTheMainFrontFace)
{
    TDach* a = Haus("A");
    wstest::Satteldach(projekt, QStringLiteral("B"), 2, 35, 12, 90);
    projekt.Verschneiden();
    projekt.Refresh();
    double vorne = 0;
    int stuecke = 0;
    for (TFlaeche* f : FlaechenIn(*a))
        if (f->Typ == ftDach && f->Name.endsWith("vorne")) {
            vorne += f->GetGrundflaeche();
            ++stuecke;
        }
    EXPECT_NEAR(vorne, 43.25, 0.01);
    EXPECT_EQ(stuecke, 2);
    // The two pieces meet along no edge of the roof.
    EXPECT_EQ(Meter(projekt, ktUnbekannt), 0);
    EXPECT_EQ(Meter(projekt, ktWandanschlussFirst), 0);
    EXPECT_EQ(Meter(projekt, ktPult), 0);
    EXPECT_NEAR(Meter(projekt, ktUntererDachanschluss), 5, 0.01);
    EXPECT_NEAR(Meter(projekt, ktKehle), 2 * 7.101 + 2 * 3.945, 0.01);
    ValleysBoundTwoFacesAndNothingRests(projekt);
}

// The edge left under the wing's roof is typed by the program, not set by
// the user: each intersection types it anew, so with the wing moved away
// the main front face is whole again with no lower roof connection, and
// moved back the 5 m come back; the edge's menu offers the type as the
// automatic one.
TEST_F(SWProjektTest, TheEdgeUnderTheWingIsAnAutomaticTypeThatFollowsTheWing)
{
    Haus("A");
    TDach* b = wstest::Satteldach(projekt, QStringLiteral("B"), 2, 35, 12, 90);
    ASSERT_NE(b, nullptr);
    auto pruefe = [&](double erwartet) {
        projekt.Verschneiden();
        projekt.Refresh();
        EXPECT_NEAR(Meter(projekt, ktUntererDachanschluss), erwartet, 0.01);
        int verdeckt = 0;
        projekt.TypKanten->ForEachKante([&](TKante& k) {
            if (k.GetKantentyp() != ktUntererDachanschluss)
                return;
            ++verdeckt;
            EXPECT_EQ(k.StartPunkt->Kantentyp, ktUnbekannt) << "not a type the user set";
            EXPECT_EQ(k.StartPunkt->AutoKantentyp, ktUntererDachanschluss);
            TPopupMenu* menu = k.GetPopupMenu();
            ASSERT_NE(menu, nullptr);
            menu->Popup();
            ASSERT_NE(k.KantentypMenuItem, nullptr);
            ASSERT_GT(k.KantentypMenuItem->Count(), 0);
            const TMenuItem* standard = k.KantentypMenuItem->Items(0);
            EXPECT_TRUE(standard->Default);
            EXPECT_TRUE(standard->Checked);
            EXPECT_EQ(standard->Tag, int(ktUntererDachanschluss));
        });
        EXPECT_EQ(verdeckt > 0, erwartet > 0);
        for (int d = 0; d < projekt.Count(); ++d)
            if (auto* dach = dynamic_cast<TDach*>(projekt.Child(d))) {
                for (TFlaeche* f : FlaechenIn(*dach))
                    for (int i = 0; i < f->Count(); ++i)
                        EXPECT_EQ(f->Punkt(i)->Kantentyp, ktUnbekannt) << f->Name.toStdString();
            }
        EXPECT_TRUE(!projekt.ManuelleKantentypen || projekt.ManuelleKantentypen->Count() == 0);
    };
    pruefe(5);
    b->Verschieben(0, -20, 0);
    pruefe(0);
    b->Verschieben(0, 20, 0);
    pruefe(5);
}

// Opened in a mode that does not intersect again, the project keeps the
// type of the edge under the wing, as the take-off had it when saved.
TEST_F(SWProjektTest, TheEdgeUnderTheWingKeepsItsTypeThroughSavingInEveryMode)
{
    Haus("A");
    ASSERT_NE(wstest::Satteldach(projekt, QStringLiteral("B"), 2, 35, 12, 90), nullptr);
    projekt.Verschneiden();
    ASSERT_NEAR(Meter(projekt, ktUntererDachanschluss), 5, 0.01);
    for (const quint8 modus : {quint8(0), quint8(1)}) {
        projekt.SchneideModus = modus;
        std::unique_ptr<TProjekt> gelesen = LeseProjekt(SchreibeProjekt(projekt));
        ASSERT_TRUE(gelesen) << int(modus);
        ScopedChange<TProjekt*> aktuell(AktuellesProjekt, gelesen.get());
        gelesen->Refresh();
        EXPECT_NEAR(Meter(*gelesen, ktUntererDachanschluss), 5, 0.01) << "mode " << int(modus);
    }
}

} // namespace
