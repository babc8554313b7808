// Gutter points, runs, routings and drainage areas, their stream and the
// gutter dimensioning block of the project XML.
#include "roofparts/Rinnen.h"
#include "roofparts/Zufluesse.h"

#include "../cad/CadTestSupport.h"
#include "cad/Kante.h"
#include "foundation/Languages.h"
#include "foundation/PascalFormat.h"
#include "foundation/RecordingCanvas.h"
#include "project/ProjektRefresh.h"

#include <QImage>
#include <cmath>
#include <functional>
#include <map>
#include <pugixml.hpp>
#include <random>

using namespace cadtest;

namespace {

class RinnenTest : public CadFixture {};

// An area with a given take-off amount and slope.
class FesteFlaeche : public TFlaeche {
public:
    // Alpha has to be set because the drainage code works with the area on the plan: 20 m² at 60°
    // count as 20 · cos 60° = 10 m².
    FesteFlaeche(double menge, double alpha) : m_menge(menge) { Alpha = alpha; }
    // The flag is ignored, so the amount stays the same whichever way the caller asks for it.
    double GetMenge(bool) override { return m_menge; }

private:
    double m_menge;
};

// Returns a bare pointer, so the caller must pass the point on at once: the tests put it in a run
// or hold it in a unique_ptr.
TRinnenPunkt* punkt(double x, double y, double z = 0, TEntwaesserungspunktTyp typ = epAussenwinkel)
{
    return new TRinnenPunkt(RPunkt{x, y, z}, typ);
}

// If either element is absent, pugixml hands back an empty node instead of failing, so the caller
// has to test the result before relying on attribute values.
pugi::xml_node block(pugi::xml_document& doc)
{
    return doc.child("Projektdaten").child("Rinnendimensionierung");
}

// The document belongs to the caller, so its nodes stay valid after the call. Loading replaces the
// previous content, which lets one document serve several calls. A failed ASSERT leaves this
// helper only; the calling test runs on.
void lade(TProjekt& projekt, const char* xml, pugi::xml_document& doc)
{
    ASSERT_TRUE(doc.load_string(xml));
    TProjekt::LoadRinnendimensionierung(projekt, doc.child("Projektdaten"));
}

TEST_F(RinnenTest, NeuerPunktHatVorgaben)
{
    TRinnenPunkt p;
    EXPECT_EQ(p.Typ, epUnbekannt);
    EXPECT_EQ(p.Profil, -1);
    EXPECT_EQ(p.Groesse, -1);
    EXPECT_FALSE(p.HasRinnenprofil());
    EXPECT_EQ(p.Ablauf, TRinnenAblaufDaten{});
    // 65280 is 0x00FF00, green in TColor, whose lowest byte is red.
    EXPECT_EQ(p.SelColor, TColor(65280));
    EXPECT_FALSE(p.IsTemp());
    EXPECT_EQ(p.GetMengenTyp().HauptTyp, htEntwaesserungsPunkte);
}

TEST_F(RinnenTest, ProfiltextNachGroesse)
{
    struct Fall {
        qint32 profil, groesse;
        const char* text;
    };
    // The size picks the number of parts: 0, 1, 2 and 5 give 4, 5, 6 and 10, while 7 adds no part
    // text. An unknown profile such as 3 still yields a text with "?", but -1 in either value
    // means "not set" and yields an empty one.
    const Fall faelle[] = {
        {1, 2, "kastenförmig, 6-teilig"}, {1, 7, "kastenförmig"}, {0, 0, "halbrund, 4-teilig"},
        {0, 5, "halbrund, 10-teilig"},    {3, 1, "?, 5-teilig"},  {-1, 2, ""},
        {1, -1, ""},
    };
    for (const Fall& f : faelle) {
        TRinnenPunkt p;
        p.SetRinnenprofil(f.profil, f.groesse);
        EXPECT_EQ(p.GetProfilText(), QString::fromUtf8(f.text)) << f.profil << " " << f.groesse;
    }
}

TEST_F(RinnenTest, AblaufTypen)
{
    for (int t = 0; t <= epEnde; ++t) {
        const auto typ = TEntwaesserungspunktTyp(t);
        // The numbers are written out so that a shift in the enum's order shows up here. The wider
        // test, IstAblaufTyp, accepts exactly one type more than the project's test: 12.
        const bool projekt = t == 5 || t == 13 || t == 15 || t == 17 || t == 19 || t == 21 || t == 22;
        EXPECT_EQ(IstProjektAblaufTyp(typ), projekt) << t;
        EXPECT_EQ(IstAblaufTyp(typ), projekt || t == 12) << t;
    }
}

// Type, coordinates and the outlet record travel through the stream; profile and size do not, so
// the loaded point shows -1 for both although 1 and 2 were set before saving.
TEST_F(RinnenTest, StreamBehaeltAblaufUndVergisstProfil)
{
    TRinnenPunkt p(RPunkt{1, 2, 3}, epAussenwinkelMitAblauf);
    p.SetRinnenprofil(1, 2);
    // Filled by position, so the values follow the declaration order of the record's fields. The
    // umlaut and the fractional numbers make a loss in text coding or precision visible.
    p.Ablauf = {true, 100, 87, 1, true, 2.5, QStringLiteral("Hersteller Ä"), 100, 4.25, QStringLiteral("D 3")};
    const QByteArray bytes = Saved(p);
    TRinnenPunkt q;
    q.Flaechen->Add(new TCADBase()); // left over from before: emptied by Load
    // Comparing the bytes read with the bytes written shows that loading consumes the whole
    // record; a field skipped on one side would leave a difference.
    EXPECT_EQ(LoadFrom(q, bytes), bytes.size());
    EXPECT_EQ(q.Typ, epAussenwinkelMitAblauf);
    EXPECT_EQ(q.Ablauf, p.Ablauf);
    EXPECT_EQ(q.Profil, -1);
    EXPECT_EQ(q.Groesse, -1);
    EXPECT_EQ(q.Flaechen->Count(), 0);
    EXPECT_DOUBLE_EQ(q.Z, 3);
}

TEST_F(RinnenTest, PunktDerVersionNullHatKeinenAblauf)
{
    // The stream of version 1 with its own level's version byte set to 0 and
    // the outlet record cut off.
    TRinnenPunkt p(RPunkt{1, 2, 3}, epAblauf);
    p.Ablauf.HatAblauf = true;
    QByteArray bytes = Saved(p);
    // Adds up to 42 bytes: a flag, three integers, a flag, a double, an empty text (4), an
    // integer, a double and another empty text (4). It holds only while both texts are empty and
    // must change with the record's layout.
    const int rest = 1 + 4 * 3 + 1 + 8 + 4 + 4 + 8 + 4; // the outlet record with two empty texts
    // Cutting from the end works because the outlet record is the last thing the point writes.
    bytes.chop(rest);
    const int ebene = 5 + TRinnenPunkt::StaticClass.Level();
    // Guards the patch below: if the header layout or the class level moved, this stops the test
    // before some other byte is overwritten.
    ASSERT_EQ(quint8(bytes[ebene]), 1);
    bytes[ebene] = 0;
    TRinnenPunkt q;
    // Set beforehand so that the test can tell a reset from a value that was merely left alone:
    // loading version 0 has to clear the old outlet.
    q.Ablauf.HatAblauf = true;
    EXPECT_EQ(LoadFrom(q, bytes), bytes.size());
    EXPECT_EQ(q.Typ, epAblauf);
    EXPECT_FALSE(q.Ablauf.HatAblauf);
    EXPECT_EQ(q.Ablauf, TRinnenAblaufDaten{});
}

// The four points form a 4 by 3 rectangle: closed, the run measures 4 + 3 + 4 + 3 = 14; open, it
// loses the last step of 3 and measures 11.
TEST_F(RinnenTest, RinneStreamUndLaenge)
{
    TRinne rinne;
    rinne.Geschlossen = 1;
    rinne.Add(punkt(0, 0));
    rinne.Add(punkt(4, 0));
    rinne.Add(punkt(4, 3, 0, epAblauf));
    rinne.Add(punkt(0, 3, 0, epFlaechenAuslauf));
    // A closed run goes round: its length takes the step back to the first
    // point too, as its gutter edges and sections do; an open one does not.
    EXPECT_DOUBLE_EQ(rinne.GetMenge(true), 4 + 3 + 4 + 3);
    // The plain outlet and the area outlet both count; the two corners do not.
    EXPECT_EQ(rinne.GetAnzahlAblaeufe(), 2);
    // Switching off the output in the take-off zeroes the amount asked for with false, whereas
    // true still reports the real length.
    rinne.SetAufmassAusgabe(false);
    EXPECT_EQ(rinne.GetMenge(false), 0);
    EXPECT_DOUBLE_EQ(rinne.GetMenge(true), 14);
    rinne.Geschlossen = 0;
    EXPECT_DOUBLE_EQ(rinne.GetMenge(true), 11);
    // Back to closed before saving, so that the flag checked in the copy differs from the open
    // state.
    rinne.Geschlossen = 1;

    const QByteArray bytes = Saved(rinne);
    TRinne kopie;
    EXPECT_EQ(LoadFrom(kopie, bytes), bytes.size());
    EXPECT_EQ(kopie.Geschlossen, 1);
    ASSERT_EQ(kopie.Count(), 4);
    EXPECT_EQ(kopie.Punkt(2)->Typ, epAblauf);
}

// The project draws a run red only when it has fewer outlets than it needs:
// one is enough, and an area outlet counts.
TEST_F(RinnenTest, RinnenfarbeNachAnzahlDerAblaeufe)
{
    ResetRinnenHooks();
    struct Fall {
        const char* was;
        std::vector<TEntwaesserungspunktTyp> typen;
        TColor farbe;
    };
    // Red sits in the lowest byte of a TColor: 255 is 0x0000FF, red, and 65280 is 0x00FF00, green.
    const TColor rot = 255, gruen = 65280;
    const Fall faelle[] = {
        {"no outlet", {epBodenrechts, epAussenwinkel, epBodenlinks}, rot},
        {"a high point only", {epBodenrechts, epHochpunkt, epBodenlinks}, rot},
        {"exactly one outlet", {epBodenrechts, epAblauf, epBodenlinks}, gruen},
        {"an outlet in a corner", {epBodenrechts, epAussenwinkelMitAblauf, epBodenlinks}, gruen},
        {"an area outlet", {epFlaechenAuslauf, epAussenwinkel, epBodenlinks}, gruen},
        {"two outlets", {epBodenrechts, epAblauf, epAblauf}, gruen},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        TProjekt projekt;
        auto* rinne = new TRinne();
        for (size_t i = 0; i < f.typen.size(); ++i)
            rinne->Add(punkt(4.0 * double(i), 0, 3, f.typen[i]));
        projekt.Rinnen->Add(rinne);
        // The gutter edges come into being here, from the points of the run, so the edge list is
        // read only afterwards.
        projekt.Refresh();
        TKantenTypInfo& kanten = *projekt.TypKanten->Info(ktDachrinne);
        // The runs are open, so three points give two edges. ASSERT is needed because an empty
        // list would let the colour loop below pass without checking anything.
        ASSERT_EQ(kanten.Count(), int(f.typen.size()) - 1);
        for (int i = 0; i < kanten.Count(); ++i)
            EXPECT_EQ(kanten.Kante(i)->Farbe, f.farbe) << i;
    }
}

// The search goes through the edges stored at the points. The first point lies at the start of the
// first edge but has no edge itself, so it must be passed over without being returned or
// dereferenced.
TEST_F(RinnenTest, PunktAufKante)
{
    TRinne rinne;
    TPunkt a(0, 0, 0, false), b(10, 0, 0, false), c(10, 5, 0, false);
    TKante k1(&a, &b, nullptr, nullptr), k2(&b, &c, nullptr, nullptr);
    TRinnenPunkt* ohne = punkt(0, 0);
    TRinnenPunkt* p1 = punkt(0, 0);
    TRinnenPunkt* p2 = punkt(10, 0);
    p1->Kante = &k1;
    p2->Kante = &k2;
    rinne.Add(ohne);
    rinne.Add(p1);
    rinne.Add(p2);
    EXPECT_EQ(rinne.FindPunktAufKante({5, 0, 0}), p1);
    // The spot is 0.00005 past the end of k1 and just as far from the start of k2; the point that
    // comes earlier in the run wins.
    EXPECT_EQ(rinne.FindPunktAufKante({10.00005, 0, 0}), p1); // an end within the tolerance
    EXPECT_EQ(rinne.FindPunktAufKante({10, 2, 0}), p2);
    EXPECT_EQ(rinne.FindPunktAufKante({11, 0, 0}), nullptr);
}

// Follows the water downstream. An area counts with its plan area, a routing divides its water
// among its targets, and a gutter point adds its own areas to the shares of the routings listed in
// its Zufluesse.
TEST_F(RinnenTest, WasserDerFuehrungenUndPunkte)
{
    FixtureProjekt fp;
    // 20 m² at 60°: 10 m² on the plan.
    FesteFlaeche festeFlaeche(20, 60);
    TFlaeche* flaeche = &festeFlaeche;
    const double a = 10;

    auto* rinne = new TRinne();
    TRinnenPunkt* p1 = punkt(0, 0);
    TRinnenPunkt* p2 = punkt(4, 0);
    rinne->Add(p1);
    rinne->Add(p2);
    fp.projekt.Rinnen->Add(rinne);

    // The links are set by hand in both directions: Ziele decides into how many shares the water
    // is split, Zufluesse where a receiver looks for it. With 10 m² at the top and two targets, 5
    // m² reach the lower routing.
    TRinnenfuehrung oben, unten;
    oben.Flaechen->Add(flaeche);
    oben.Ziele->Add(&unten);
    oben.Ziele->Add(p1);
    unten.Zufluesse->Add(&oben);
    // Two targets: each gets half.
    EXPECT_DOUBLE_EQ(unten.GetMenge(true), a / 2);
    EXPECT_DOUBLE_EQ(oben.GetMenge(true), a);

    // A routing ending between two gutter points gives each half its water.
    p1->Zufluesse->Add(&unten);
    p2->Zufluesse->Add(&unten);
    // The lower routing carries 5 m², so each point gets 2.5. The upper routing names p1 as a
    // target too, but it is missing from p1's Zufluesse and therefore adds nothing here.
    EXPECT_DOUBLE_EQ(p1->GetMenge(true), a / 4);
    // The run sums its points: 2.5 + 2.5 = 5 m², the whole water of the lower routing.
    EXPECT_DOUBLE_EQ(rinne->GetEinzugsflaeche(), a / 2);
    p1->Flaechen->Add(flaeche);
    // An area lying directly at the point counts in full: 10 + 2.5 = 12.5 m².
    EXPECT_DOUBLE_EQ(p1->GetMenge(true), a + a / 4);
    p1->SetAufmassAusgabe(false);
    EXPECT_EQ(p1->GetMenge(false), 0);
    // The points' lists still refer to the area and the routings, which are local and get
    // destroyed before fp because they are declared after it. The run therefore has to leave the
    // project here.
    fp.projekt.Rinnen->Clear();
}

// A point's hint depends on its place: one with a successor describes the section up to the next
// point, with length and profile, the last one names itself and its run, and one outside a run
// gives just its kind.
TEST_F(RinnenTest, Hinweise)
{
    FixtureProjekt fp;
    auto* rinne = new TRinne();
    rinne->SetNummer(3);
    TRinnenPunkt* p1 = punkt(0, 0, 0, epBodenrechts);
    TRinnenPunkt* p2 = punkt(2.5, 0, 0, epBodenlinks);
    rinne->Add(p1);
    rinne->Add(p2);
    fp.projekt.Rinnen->Add(rinne);
    // Set at the first point only, since a section takes its profile from the point where it
    // starts; the run's own hint ends with the same profile.
    p1->SetRinnenprofil(0, 1);
    QString text;
    p2->GetHint(text, 0, false);
    EXPECT_EQ(text, GetEntwaesserungspunktName(epBodenlinks) + QStringLiteral(" in Rinne 3"));
    p1->GetHint(text, 0, false);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Rinnenabschnitt ") + GetEntwaesserungspunktName(epBodenrechts)));
    EXPECT_TRUE(text.contains(QStringLiteral("2,500m"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" (halbrund, 5-teilig)"))) << text.toStdString();
    rinne->GetHint(text, 0, false);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Rinne 3 (2,500m)"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral(" (halbrund, 5-teilig)")));
    // The tree reads the kind as a roofer spells it, not as it is stored.
    p1->Typ = epAussenwinkel;
    p1->GetHint(text, 0, false);
    EXPECT_TRUE(text.startsWith(QStringLiteral("Rinnenabschnitt Außenwinkel (2,500m)"))) << text.toStdString();
    TRinnenPunkt allein;
    allein.Typ = epHochpunkt;
    allein.GetHint(text, 0, false);
    EXPECT_EQ(text, GetEntwaesserungspunktName(epHochpunkt));
    fp.projekt.Rinnen->Clear();
}

TEST_F(RinnenTest, EntwaesserungsflaecheFlagsUndZufluesse)
{
    auto* dach = MakeFlaeche({{0, 0}, {4, 0}, {4, 5}, {0, 5}});
    // MakeFlaeche hands out a bare pointer; from here on the test owns the roof area.
    std::unique_ptr<TFlaeche> f(dach);
    std::unique_ptr<TEntwaesserungsflaeche> ef = TEntwaesserungsflaeche::CreateKopie(*dach);
    EXPECT_NEAR(ef->GetMenge(true), dach->GetMenge(true), 1e-9);
    EXPECT_EQ(ef->Abfluss, nullptr);
    EXPECT_FALSE(ef->GetFlag(efUeberdeckt));
    ef->SetFlag(efUeberdeckt, true);
    EXPECT_TRUE(ef->GetFlag(efUeberdeckt));
    ef->SetFlag(efUeberdeckt, false);
    // Looks at the raw bits, which catches a clear that would leave some other bit behind.
    EXPECT_EQ(ef->EFlags, 0u);

    TEntwaesserungsflaeche andere;
    ef->Zufluesse->Add(&andere);
    EXPECT_EQ(ef->GetZufluss(0), &andere);
    // With a single entry the valid index is 0, so -1 and 1 are the nearest wrong ones on either
    // side. Both must raise the list error carrying the index asked for.
    for (int index : {-1, 1}) {
        try {
            (void)ef->GetZufluss(index);
            ADD_FAILURE() << index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("List index (%1) out of bounds").arg(index));
        }
    }
    // The parent chain has two steps: an inflow belongs to the list, and the list belongs to the
    // drainage area.
    EXPECT_EQ(ef->FindParent(ef->Zufluesse.get()), ef.get());
    EXPECT_EQ(ef->FindParent(&andere), ef->Zufluesse.get());
}

TEST_F(RinnenTest, SymboleSindInDenRessourcen)
{
    // Runs over the numeric range up to and including epEnde, so a type whose name has no matching
    // image in the resources is noticed: QImage is null then.
    for (int t = 0; t <= epEnde; ++t) {
        const QString name = RinnenSymbolName(TEntwaesserungspunktTyp(t));
        const QImage bild(QStringLiteral(":/rinnen/") + name + QStringLiteral(".xpm"));
        ASSERT_FALSE(bild.isNull()) << name.toStdString();
        EXPECT_EQ(bild.size(), QSize(16, 16));
    }
    EXPECT_EQ(RinnenSymbolName(epStart), QStringLiteral("RINNE_UNKNOWN"));
    // A number without a symbol of its own falls back to the unknown image. Several types share
    // one picture, so the checks below go by group, not by a one-to-one mapping.
    EXPECT_EQ(RinnenSymbolName(TEntwaesserungspunktTyp(23)), QStringLiteral("RINNE_UNKNOWN"));
    EXPECT_EQ(RinnenSymbolName(epFlaechenAuslauf), QStringLiteral("RINNE_ABLAUF"));
    EXPECT_EQ(RinnenSymbolName(epGehrungsAussenwinkelFallend), QStringLiteral("RINNE_WINKEL"));
    EXPECT_EQ(RinnenSymbolName(epGehrungsAussenwinkelMitHochpunkt), QStringLiteral("RINNE_WINKEL_HOCHPUNKT"));
    EXPECT_EQ(RinnenSymbolName(epGehrungsAussenwinkelFallendMitAblauf), QStringLiteral("RINNE_WINKEL_ABLAUF"));
}

TEST_F(RinnenTest, PunktZeichnetMarkeOderSymbolNachZoomstufe)
{
    FixtureProjekt fp;
    const QRect rect{0, 0, 100, 100};
    ScopedChange<double> faktor(DrawFaktor, 1.0); // 1:3780, the small scales
    struct Fall {
        TEntwaesserungspunktTyp typ;
        const char* log;
        TColor pen, brush;
    };
    // The point at the origin lands in the middle of the 100 by 100 rectangle, at (50,50), and the
    // marks are laid around it. Outlets get a blue disc and high points a red triangle (0xFF0000
    // is blue in a TColor); other kinds stay invisible at this scale.
    const Fall faelle[] = {
        {epAblauf, "Ellipse(45,45,56,56)", 0x800000, 0xFF0000},
        {epInnenwinkelMitAblauf, "Ellipse(45,45,56,56)", 0x800000, 0xFF0000},
        {epHochpunkt, "Polygon(50,43 44,55 56,55)", 128, 255},
        {epAussenwinkelMitHochpunkt, "Polygon(50,43 44,55 56,55)", 128, 255},
        {epAussenwinkel, "", 0, 0},
        {epBodenlinks, "", 0, 0},
    };
    for (const Fall& f : faelle) {
        RecordingCanvas canvas;
        TRinnenPunkt p(RPunkt{0, 0, 0}, f.typ);
        p.Paint(rect, canvas);
        EXPECT_EQ(canvas.Log().join(QLatin1Char(' ')), QString::fromLatin1(f.log)) << int(f.typ);
        // Types without a mark record no call, so there is no first entry to look at.
        if (!canvas.Calls.empty()) {
            EXPECT_EQ(canvas.Calls[0].Pen.Color, f.pen);
            EXPECT_EQ(canvas.Calls[0].Brush.Color, f.brush);
            EXPECT_EQ(canvas.Pen, TPen{}) << "pen restored";
        }
    }
    {
        // 1:20: the symbol with its top-left corner at the point.
        ScopedChange<double> gross(DrawFaktor, 3779.52 / 20);
        // Makes sure the scale really reaches the step with symbols; 3779.52 / 20 is about 189 for
        // DrawFaktor.
        ASSERT_EQ(GetZoomstufe(), 4);
        RecordingCanvas canvas;
        TRinnenPunkt p(RPunkt{0, 0, 0}, epAussenwinkel);
        p.Paint(rect, canvas);
        ASSERT_EQ(canvas.Log(), QStringList{QStringLiteral("Draw(50,50,16x16)")});
        EXPECT_EQ(canvas.Calls[0].ImageSize, QSize(16, 16));
        // The image is fetched by painting and then kept at the point, which is why it can be
        // examined here.
        ASSERT_TRUE(p.Symbol);
        EXPECT_EQ(qAlpha(p.Symbol->pixel(0, 0)), 0) << "white is transparent";
    }
    // Automatic gutters off: only a selected point is drawn.
    fp.projekt.Entwaesserungsplanung = 0;
    RecordingCanvas canvas;
    TRinnenPunkt p(RPunkt{0, 0, 0}, epAblauf);
    p.Paint(rect, canvas);
    EXPECT_TRUE(canvas.Calls.empty());
    p.SetSelected(true);
    p.Paint(rect, canvas);
    EXPECT_FALSE(canvas.Calls.empty());
}

TEST_F(RinnenTest, UeberdeckteFlaecheWirdGelbMarkiert)
{
    std::unique_ptr<TFlaeche> dach(MakeFlaeche({{0, 0}, {4, 0}, {4, 5}, {0, 5}}));
    auto ef = TEntwaesserungsflaeche::CreateKopie(*dach);
    RecordingCanvas canvas;
    ef->Paint(QRect(0, 0, 100, 100), canvas);
    // The colour is settled during painting from the flag, so it is read after each Paint. 65535
    // is 0x00FFFF, yellow in a TColor.
    EXPECT_NE(ef->SelColor, TColor(65535));
    ef->SetFlag(efUeberdeckt, true);
    ef->Paint(QRect(0, 0, 100, 100), canvas);
    EXPECT_EQ(ef->SelColor, TColor(65535));
}

// An eaves edge shows its gutter's profile next to its length when it starts at a gutter point that has one.
TEST_F(RinnenTest, KantenhinweisMitRinnenprofil)
{
    DecimalSeparatorGuard komma(',');
    struct Fall {
        const char* name;
        // A function instead of a ready point, so that each case builds its own object, and a
        // plain point can stand beside gutter points in one table.
        std::function<TPunkt*()> start;
        const char* text;
    };
    const Fall faelle[] = {
        {"Rinnenpunkt 333", [] { auto* p = punkt(0, 0); p->SetRinnenprofil(0, 2); return p; },
         "2,500 m (halbrund, 6-teilig)"},
        {"Rinnenpunkt ohne Profil", [] { return punkt(0, 0); }, "2,500 m"},
        {"Rinnenpunkt ohne Groesse", [] { auto* p = punkt(0, 0); p->SetRinnenprofil(1, -1); return p; }, "2,500 m"},
        {"einfacher Punkt", [] { return new TPunkt(RPunkt{0, 0, 0}, false); }, "2,500 m"},
    };
    for (const Fall& fall : faelle) {
        // Destroys gutter points through the base class. The edge below keeps bare pointers to
        // both ends and, being declared later, is gone before them.
        std::unique_ptr<TPunkt> start(fall.start());
        TPunkt ende(RPunkt{2.5, 0, 0}, false);
        TKante kante(start.get(), &ende, nullptr, nullptr);
        QString text;
        kante.GetHint(text, 1, false);
        EXPECT_EQ(text, QString::fromUtf8(fall.text)) << fall.name;
    }
    // The profile belongs to the start point only.
    auto* mitProfil = punkt(2.5, 0);
    mitProfil->SetRinnenprofil(0, 2);
    std::unique_ptr<TPunkt> ende(mitProfil);
    TPunkt start(RPunkt{0, 0, 0}, false);
    TKante kante(&start, ende.get(), nullptr, nullptr);
    QString text;
    kante.GetHint(text, 1, false);
    EXPECT_EQ(text, QStringLiteral("2,500 m"));
}

// A drainage area is filled in its own two colours and drawn while it is selected even when the
// building's pass is off.
TEST_F(RinnenTest, EntwaesserungsflaecheFuellungUndAuswahl)
{
    // The scale, drawing mode and eye point set below are global, so the test starts from a known
    // state and resets it at the end for those that follow.
    ResetViewState();
    DrawFaktor = 20;
    Zeichenart = 1;
    std::unique_ptr<TFlaeche> dach(MakeFlaeche({{0, 0}, {4, 0}, {4, 5}, {0, 5}}));
    struct Fall {
        const char* name;
        bool bit0, alles, gewaehlt;
        int polygone;
        TColor farbe;
    };
    // Two independent rules are crossed: bit 0 alone picks the colour, yellow (0x00FFFF) or cyan
    // (0xFFFF00), and the area is drawn if AllesZeichnen is on or the area is selected.
    const Fall faelle[] = {
        {"Bit 0", true, true, false, 1, 0x00FFFF},
        {"ohne Bit 0", false, true, false, 1, 0xFFFF00},
        {"gewaehlt, AllesZeichnen aus", false, false, true, 1, 0xFFFF00},
        {"gewaehlt mit Bit 0, AllesZeichnen aus", true, false, true, 1, 0x00FFFF},
        {"nicht gewaehlt, AllesZeichnen aus", false, false, false, 0, 0},
    };
    for (const Fall& fall : faelle) {
        ScopedChange<bool> alles(AllesZeichnen, fall.alles);
        auto ef = TEntwaesserungsflaeche::CreateKopie(*dach);
        ef->SetFlag(0, fall.bit0);
        ef->SetSelected(fall.gewaehlt);
        // Looks at the area from above and from below, over its middle at (2, 2.5); neither the
        // number of polygons nor the colour may depend on the side.
        for (double z : {1000.0, -1000.0}) {
            Augpunkt = {2, 2.5, z};
            RecordingCanvas canvas;
            ef->Paint(QRect(0, 0, 400, 300), canvas);
            std::vector<TCanvasCall> polygone;
            // Filters out the polygons, so other drawing calls do not upset the count.
            for (const TCanvasCall& c : canvas.Calls)
                if (c.Op == QLatin1String("Polygon"))
                    polygone.push_back(c);
            ASSERT_EQ(int(polygone.size()), fall.polygone) << fall.name;
            if (!polygone.empty()) {
                EXPECT_EQ(polygone[0].Brush.Color, fall.farbe) << fall.name << " " << z;
            }
        }
    }
    ResetViewState();
}

// --- the XML block ---

TEST_F(RinnenTest, LeeresProjektSchreibtKeinenBlock)
{
    TProjekt projekt;
    pugi::xml_document doc;
    pugi::xml_node daten = doc.append_child("Projektdaten");
    TProjekt::SaveRinnendimensionierung(projekt, daten);
    EXPECT_FALSE(daten.child("Rinnendimensionierung"));
    projekt.Rinnendimensionierung.clear();
    TProjekt::SaveRinnendimensionierung(projekt, daten);
    EXPECT_FALSE(daten.child("Rinnendimensionierung"));
    projekt.Aktiv = true;
    TProjekt::SaveRinnendimensionierung(projekt, daten);
    EXPECT_TRUE(daten.child("Rinnendimensionierung"));
}

TEST_F(RinnenTest, BlockHinUndZurueck)
{
    TProjekt projekt;
    projekt.Aktiv = true;
    projekt.Nennmass = 400;
    projekt.halbrund = 0;
    // Filled by position: key, nominal size, halbrund, length, corners and ground area come first,
    // the recalculation flag last. The second entry has size 0 on purpose, to see it replaced by
    // 333.
    projekt.Rinnendimensionierung = {{QStringLiteral("T|1"), 280, 0, 12.3456, 2, 40.12346, 52.5, true},
                                     {QStringLiteral("T|2"), 0, 1, 3, 0, 0, 0, false}};
    auto* p = new TRinnenPunkt(RPunkt{1.23456, 2, -0.5}, epInnenwinkelMitAblauf);
    p->Ablauf = {true, 100, 87, 1, true, 2.25, QStringLiteral("Katalog"), 100, 3.5, QString()};
    projekt.Rinnenpunkte->Add(p);
    auto* q = new TRinnenPunkt(RPunkt{5, 6, 7}, epAblauf);
    q->Ablauf = {true, 120, 100, 0, false, 0, QString(), 80, 1, QStringLiteral("D 4")};
    projekt.Rinnenpunkte->Add(q);
    projekt.Rinnenpunkte->Add(new TRinnenPunkt(RPunkt{0, 0, 0}, epHochpunkt));

    pugi::xml_document doc;
    TProjekt::SaveRinnendimensionierung(projekt, doc.append_child("Projektdaten"));
    pugi::xml_node b = block(doc);
    ASSERT_TRUE(b);
    EXPECT_STREQ(b.attribute("Aktiv").value(), "1");
    EXPECT_STREQ(b.attribute("Typ").value(), "halbrund");
    pugi::xml_node r1 = b.child("Rinne");
    // Lengths are written with three decimals, ground areas and coordinates with four: 12.3456
    // becomes 12.346, 40.12346 becomes 40.1235 and 1.23456 becomes 1.2346. What is read back is
    // the rounded number, so the checks after loading compare with that.
    EXPECT_STREQ(r1.attribute("Laenge").value(), "12.346");
    EXPECT_STREQ(r1.attribute("Grundflaeche").value(), "40.1235");
    EXPECT_STREQ(r1.attribute("NeuZuBerechnen").value(), "1");
    pugi::xml_node r2 = r1.next_sibling("Rinne");
    // halbrund holds a number, not a yes or no: this entry's 1 goes out as a digit, while the
    // project's 0 above is written as a word.
    EXPECT_STREQ(r2.attribute("Typ").value(), "1");
    EXPECT_STREQ(r2.attribute("Nennmass").value(), "333"); // never a size below 1
    pugi::xml_node e1 = b.child("Rinnenpunkt");
    EXPECT_STREQ(e1.attribute("X").value(), "1.2346");
    EXPECT_STREQ(e1.attribute("Ausfuehrung").value(), "Tabelle14_ohne_Einlauftrichter");
    EXPECT_STREQ(e1.attribute("Ziel").value(), "Grundleitung");
    // Without a target key the water goes to the ground pipe and the attribute is left out; the
    // second point has a key and so names a roof area.
    EXPECT_FALSE(e1.attribute("ZielSchluessel"));
    pugi::xml_node e2 = e1.next_sibling("Rinnenpunkt");
    EXPECT_STREQ(e2.attribute("Ausfuehrung").value(), "Tabelle13_mit_Rinneneinhangstutzen");
    EXPECT_STREQ(e2.attribute("Ziel").value(), "Dachflaeche");
    EXPECT_STREQ(e2.attribute("ZielSchluessel").value(), "D 4");
    pugi::xml_node e3 = e2.next_sibling("Rinnenpunkt");
    // A point without an outlet writes no outlet attributes, and their absence is read as "no
    // outlet".
    EXPECT_FALSE(e3.attribute("Ablauf"));

    TProjekt gelesen;
    TProjekt::LoadRinnendimensionierung(gelesen, doc.child("Projektdaten"));
    EXPECT_TRUE(gelesen.Aktiv);
    EXPECT_EQ(gelesen.Nennmass, 400);
    // The entry a new project starts with is replaced, not added to, hence two and not three.
    ASSERT_EQ(gelesen.Rinnendimensionierung.size(), 2u);
    EXPECT_EQ(gelesen.Rinnendimensionierung[0].Schluessel, QStringLiteral("T|1"));
    EXPECT_DOUBLE_EQ(gelesen.Rinnendimensionierung[0].Laenge, 12.346);
    EXPECT_EQ(gelesen.Rinnendimensionierung[1].halbrund, 1);
    EXPECT_EQ(gelesen.Rinnendimensionierung[1].Nennmass, 333);
    ASSERT_EQ(gelesen.Rinnenpunkte->Count(), 3);
    auto* g1 = dynamic_cast<TRinnenPunkt*>(gelesen.Rinnenpunkte->Child(0));
    auto* g2 = dynamic_cast<TRinnenPunkt*>(gelesen.Rinnenpunkte->Child(1));
    auto* g3 = dynamic_cast<TRinnenPunkt*>(gelesen.Rinnenpunkte->Child(2));
    // Child returns the base type; the casts have to succeed before the fields are touched.
    ASSERT_TRUE(g1 && g2 && g3);
    EXPECT_EQ(g1->Typ, epInnenwinkelMitAblauf);
    EXPECT_DOUBLE_EQ(g1->X, 1.2346);
    EXPECT_EQ(g1->Ablauf, p->Ablauf);
    EXPECT_EQ(g2->Ablauf, q->Ablauf);
    EXPECT_FALSE(g3->Ablauf.HatAblauf);
}

TEST_F(RinnenTest, LesenMitVorgabenUndWortwerten)
{
    TProjekt projekt;
    projekt.Rinnenpunkte->Add(new TRinnenPunkt()); // kept: reading appends
    pugi::xml_document doc;
    // Each odd value aims at one reading rule. Numbers are trimmed and may use a comma (" 3,5 " is
    // 3.5), unreadable ones and "nan" become 0, and a nominal size that is missing, 0 or negative
    // becomes 333. Flags given as "2" or "ja" count as off. Foreign elements are skipped, and
    // points whose type is missing, -1 or 62 are dropped.
    lade(projekt, R"(<Projektdaten><Rinnendimensionierung Aktiv="2" Typ="kastenförmig">
        <Rinne Schluessel="a" Typ="kastenförmig" Laenge=" 3,5 " Ecken="x" NeuZuBerechnen="ja"/>
        <Rinne Nennmass="0" Typ="halbrund" Grundflaeche="nan"/>
        <Rinne Nennmass="-4" Typ=" 2 "/>
        <Fremd/>
        <Rinnenpunkt Typ="62" X="1"/>
        <Rinnenpunkt X="1"/>
        <Rinnenpunkt Typ="-1"/>
        <Rinnenpunkt Typ="61" X="1,5" Y="q" Ablauf="1" Ausfuehrung="Tabelle14_ohne_Einlauftrichter" Ziel="Grundleitung" ZielSchluessel="D 1"/>
        <Rinnenpunkt Typ="5" Ablauf="1" Ausfuehrung="Tabelle13_mit_Rinneneinhangstutzen" Ziel="Dachflaeche" ZielSchluessel="D 2" Herstellerwert="1,25"/>
        <Rinnenpunkt Typ="0" Ablauf="0" Nennmass="100"/>
    </Rinnendimensionierung></Projektdaten>)",
         doc);
    EXPECT_FALSE(projekt.Aktiv);
    EXPECT_EQ(projekt.Nennmass, 333);
    EXPECT_EQ(projekt.halbrund, 0);
    ASSERT_EQ(projekt.Rinnendimensionierung.size(), 3u);
    const TRinnenDimTraufe& t0 = projekt.Rinnendimensionierung[0];
    EXPECT_EQ(t0.halbrund, 0);
    EXPECT_EQ(t0.Nennmass, 333);
    EXPECT_DOUBLE_EQ(t0.Laenge, 3.5);
    EXPECT_EQ(t0.Ecken, 0);
    EXPECT_FALSE(t0.NeuZuBerechnen);
    EXPECT_EQ(projekt.Rinnendimensionierung[1].Nennmass, 333);
    EXPECT_EQ(projekt.Rinnendimensionierung[1].Grundflaeche, 0);
    EXPECT_EQ(projekt.Rinnendimensionierung[2].Nennmass, 333);
    EXPECT_EQ(projekt.Rinnendimensionierung[2].halbrund, 2);

    // The one point from before plus the three with types 61, 5 and 0. Unlike the points, the
    // dimensioning entries above were replaced.
    ASSERT_EQ(projekt.Rinnenpunkte->Count(), 4);
    auto* a = dynamic_cast<TRinnenPunkt*>(projekt.Rinnenpunkte->Child(1));
    auto* b = dynamic_cast<TRinnenPunkt*>(projekt.Rinnenpunkte->Child(2));
    auto* c = dynamic_cast<TRinnenPunkt*>(projekt.Rinnenpunkte->Child(3));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->Typ, epEnde);
    EXPECT_DOUBLE_EQ(a->X, 1.5);
    EXPECT_EQ(a->Y, 0);
    EXPECT_EQ(a->Ablauf.Ausfuehrung, 1);
    // The key in the XML is discarded because the target is the ground pipe; it is kept for the
    // next point, which drains onto a roof area.
    EXPECT_TRUE(a->Ablauf.ZielSchluessel.isEmpty());
    EXPECT_EQ(b->Ablauf.Ausfuehrung, 0);
    EXPECT_EQ(b->Ablauf.ZielSchluessel, QStringLiteral("D 2"));
    EXPECT_DOUBLE_EQ(b->Ablauf.Herstellerwert, 1.25);
    EXPECT_FALSE(c->Ablauf.HatAblauf);
    // With the outlet switched off its other attributes are not read, so the 100 from the XML does
    // not arrive.
    EXPECT_EQ(c->Ablauf.Nennmass, 0);
}

// Tells a missing block from an empty one: without the block the project keeps its values,
// including its first entry; with it, even without children, defaults apply and the list of
// entries is emptied.
TEST_F(RinnenTest, OhneBlockBleibtAlles)
{
    TProjekt projekt;
    projekt.Aktiv = true;
    projekt.Nennmass = 250;
    pugi::xml_document doc;
    lade(projekt, "<Projektdaten><Anderes/></Projektdaten>", doc);
    EXPECT_TRUE(projekt.Aktiv);
    EXPECT_EQ(projekt.Nennmass, 250);
    EXPECT_EQ(projekt.Rinnendimensionierung.size(), 1u);
    lade(projekt, R"(<Projektdaten><Rinnendimensionierung Nennmass="0"/></Projektdaten>)", doc);
    EXPECT_EQ(projekt.Nennmass, 333);
    EXPECT_TRUE(projekt.Rinnendimensionierung.empty());
}

} // namespace

namespace {

// The tree of the inflow walk orders any two entries as the list does, on
// inflows that form a forest, share entries and run in circles, and keeps
// doing so while new areas are put at the end of listed areas' inflows.
TEST(Zuflussbaum, OrdersTheEntriesAsTheListAndTakesNewLeaves)
{
    // Fixed seeds repeat the same graphs in every run. The numbers are reduced with % because the
    // sequence of mt19937 is laid down by the standard, while the results of the library's
    // distributions are not.
    for (const unsigned saat : {1u, 7u, 31u, 139u}) {
        std::mt19937 zufall(saat);
        std::vector<std::unique_ptr<TEntwaesserungsflaeche>> flaechen;
        for (int i = 0; i < 30; ++i)
            flaechen.push_back(std::make_unique<TEntwaesserungsflaeche>());
        auto eine = [&] { return flaechen[zufall() % flaechen.size()].get(); };
        for (auto& f : flaechen)
            for (unsigned k = zufall() % 4; k > 0; --k)
                f->Zufluesse->Add(eine()); // shared entries and circles alike
        std::vector<TEntwaesserungsflaeche*> start;
        for (int i = 0; i < 4; ++i)
            start.push_back(eine());
        start.push_back(start.front()); // twice in the start list
        // Built once and then only extended, while the list is worked out afresh in every round.
        // That way the tree's updates are measured against a full walk; round 0 checks the tree as
        // first built.
        TZuflussbaum<TEntwaesserungsflaeche> baum(start);
        for (int runde = 0; runde < 8; ++runde) {
            const std::vector<TEntwaesserungsflaeche*> liste = MitAllenZufluessen(start);
            std::map<const TEntwaesserungsflaeche*, size_t> stelle;
            for (size_t i = 0; i < liste.size(); ++i)
                stelle[liste[i]] = i;
            // Covers areas that cannot be reached from the start as well: the tree must not claim
            // to hold them.
            for (auto& f : flaechen)
                ASSERT_EQ(baum.enthaelt(f.get()), stelle.count(f.get()) > 0) << saat << " " << runde;
            // Takes every ordered pair, an area with itself included, for which vor must be false.
            // The number of comparisons grows with the square of the list, which the small graphs
            // keep cheap.
            for (const TEntwaesserungsflaeche* a : liste)
                for (const TEntwaesserungsflaeche* b : liste)
                    ASSERT_EQ(baum.vor(a, b), stelle[a] < stelle[b]) << saat << " " << runde;
            // A new area without inflows at the end of a listed one's.
            TEntwaesserungsflaeche* f = liste[zufall() % liste.size()];
            // The vector may move its unique_ptrs when it grows, but the areas stay where they
            // are, so the pointers in the start list, the tree and the inflows remain valid.
            flaechen.push_back(std::make_unique<TEntwaesserungsflaeche>());
            f->Zufluesse->Add(flaechen.back().get());
            // Comes after Add, since the index passed is the new entry's place in the inflows:
            // with two inflows before, Count() is 3 and the index 2. The next round checks the
            // result.
            baum.haengeAn(flaechen.back().get(), f, f->Zufluesse->Count() - 1);
        }
    }
}

} // namespace
