// The standing-seam model: division of a seam field, its stream, the seam
// systems and defaults, cutting at openings, panel kinds and the checks.
#include "CadTestSupport.h"
#include "ScharenTestSupport.h"

#include "Wertzellen.h"
#include "building/Kamin.h"
#include "building/StandardDach.h"
#include "cad/Flaeche.h"
#include "foundation/IniFiles.h"
#include "foundation/UserIniU.h"
#include "modules/ScharenSystemU.h"
#include "modules/Scharendef.h"
#include "modules/dllmgr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtMath>
#include <cmath>

namespace {

// Builds roof faces and seam fields from a few measures and checks their panels, streams, settings
// files, kinds and messages. Corners are given as Ecke values in the face's own plane; flaeche
// turns them into points in space, and feld lays a TScharenFeld over them. The field's constructor
// already divides, cuts at openings and runs the checks, so tests read Def, Scharen and Hinweise
// right away. Openings must therefore be added before the field is built. Whoever writes to Def
// directly calls Pruefen afterwards; the setters do this work themselves.
struct Ecke {
    double x, s; // along the eaves, along the slope
    TKantentyp typ = ktUnbekannt; // of the edge to the next corner
};

// Gives each test its own configuration files in a temporary folder and keeps the faces alive.
// Fields only borrow their face, so they have to end before the fixture does.
class ScharenTest : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        // Comes after the base SetUp because the path is taken from tmp, which the base class
        // provides.
        m_konfiguration = std::make_unique<ScharenKonfiguration>(tmp.file(QStringLiteral("konfiguration")));
    }
    void TearDown() override
    {
        m_konfiguration.reset();
        CadFixture::TearDown();
    }

    // A roof face of the pitch from corners given along the eaves (x) and up the slope (s).
    TFlaeche& flaeche(std::initializer_list<Ecke> ecken, double neigung = 30)
    {
        auto f = std::make_unique<TFlaeche>(0.0);
        f->Typ = ftDach;
        // Slope lengths are split into plan and height: at 30 degrees, 5 m up the slope becomes y
        // = 4.330 and z = 2.5.
        const double c = std::cos(qDegreesToRadians(neigung)), s = std::sin(qDegreesToRadians(neigung));
        for (const Ecke& e : ecken) {
            auto* p = new TPunkt(RPunkt{e.x, e.s * c, e.s * s}, false);
            p->SetAutoKantentyp(e.typ);
            f->Add(p);
        }
        // The position is calculated once all corners are in, as it depends on the whole outline.
        f->CalcLage(false);
        // Each face is allocated separately, so the returned reference stays valid when the vector
        // grows and moves its pointers.
        m_flaechen.push_back(std::move(f));
        return *m_flaechen.back();
    }
    // The plain gable face: eaves, verges, ridge.
    TFlaeche& rechteck(double breite, double laenge, double neigung = 30, TKantentyp rechts = ktOrtRechts,
                       TKantentyp oben = ktFirst)
    {
        // An edge type belongs to the corner where the edge starts. The right verge is therefore
        // set on the lower right corner and the ridge on the upper right one.
        return flaeche({{0, 0, ktTraufe}, {breite, 0, rechts}, {breite, laenge, oben}, {0, laenge, ktOrtLinks}},
                       neigung);
    }
    // Uses the same conversion as flaeche, so neigung must match the face's pitch; otherwise the
    // point lies off its plane.
    RPunkt aufFlaeche(double x, double s, double neigung = 30) const
    {
        return {x, s * std::cos(qDegreesToRadians(neigung)), s * std::sin(qDegreesToRadians(neigung))};
    }
    // Adds a rectangular opening, given in eaves and slope measures like the corners, and can lift
    // it off the face by abheben metres.
    void oeffnung(TFlaeche& f, double x0, double s0, double x1, double s1, double abheben = 0, double neigung = 30)
    {
        auto* fehl = new TFehlFlaeche(0.0);
        fehl->Typ = ftOeffnung;
        // The unit normal of the face: at 30 degrees (0, -0.5, 0.866), so lifting by 0.15 m moves
        // a corner by -0.075 in y and 0.130 in z.
        const RPunkt n{0, -std::sin(qDegreesToRadians(neigung)), std::cos(qDegreesToRadians(neigung))};
        for (auto [x, s] : {std::pair{x0, s0}, {x1, s0}, {x1, s1}, {x0, s1}}) {
            const RPunkt p = aufFlaeche(x, s, neigung);
            fehl->Add(new TPunkt(RPunkt{p.X + n.X * abheben, p.Y + n.Y * abheben, p.Z + n.Z * abheben}, false));
        }
        fehl->CalcLage(false);
        f.Fehlflaechen->Add(fehl);
    }
    // A field over the eaves from x0 to x1.
    std::unique_ptr<TScharenFeld> feld(TFlaeche& f, double x0, double x1, RScharenDef def = RScharenDef())
    {
        // The reference line runs along the X axis, which is where flaeche puts corners with s =
        // 0.
        return std::make_unique<TScharenFeld>(&f, RPunkt{x0, 0, 0}, RPunkt{x1, 0, 0},
                                              CalcGerade({0, 0, 0}, {1, 0, 0}), def);
    }
    // ausrichtung 0 starts at the range's beginning, 1 centres and 2 starts at the end. With fix
    // the width is kept; without it, it is only a maximum. The remaining settings keep their
    // defaults.
    static RScharenDef definition(double sb, quint8 ausrichtung = 0, bool fix = true)
    {
        RScharenDef d;
        d.Scharenbreite = sb;
        d.Ausrichtung = ausrichtung;
        d.Fixwert = fix;
        return d;
    }
    // The panels' areas from their corners (the take-off quantity is rounded).
    static double summeFlaeche(TScharenFeld& f)
    {
        double a = 0;
        for (TSchare* s : f.Scharen()) {
            const std::vector<RPunkt> e = s->Ecken();
            // Newell's method: the sum becomes a vector normal to the panel and twice as long as
            // its area, whatever the pitch. It also holds for notched panels, which are not
            // convex.
            RPunkt n;
            for (size_t i = 0; i < e.size(); ++i) {
                const RPunkt& p = e[i];
                const RPunkt& q = e[(i + 1) % e.size()];
                n.X += (p.Y - q.Y) * (p.Z + q.Z);
                n.Y += (p.Z - q.Z) * (p.X + q.X);
                n.Z += (p.X - q.X) * (p.Y + q.Y);
            }
            a += std::sqrt(n.X * n.X + n.Y * n.Y + n.Z * n.Z) / 2;
        }
        return a;
    }
    QString systemePfad() const { return m_konfiguration->Systeme(); }
    // Binary mode keeps the line ends exactly as given. If the file cannot be opened, the
    // assertion leaves only this helper and the calling test goes on.
    void schreibe(const QString& pfad, const QByteArray& text)
    {
        QFile datei(pfad);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(text);
    }

private:
    std::unique_ptr<ScharenKonfiguration> m_konfiguration;
    std::vector<std::unique_ptr<TFlaeche>> m_flaechen;
};

// ------------------------------------------------------------------ division

// The reference edge the prompt asks for may be the eaves or a verge: a
// verge runs across the range and gives the panels' direction, so either
// gives the same panels, each with its kind for the cut list.
TEST_F(ScharenTest, EitherEdgeThePromptAllowsGivesTheSamePanelsWithTheirKinds)
{
    TFlaeche& f = rechteck(6.3, 5);
    const RPunkt traufeLinks = aufFlaeche(0, 0), traufeRechts = aufFlaeche(6.3, 0);
    const auto feldMit = [&](const RPunkt& a, const RPunkt& b) {
        return std::make_unique<TScharenFeld>(&f, traufeLinks, traufeRechts, CalcGerade(a, b), definition(0.63));
    };
    const std::unique_ptr<TScharenFeld> traufe = feldMit(traufeLinks, traufeRechts);
    // 6.3 / 0.63 gives ten whole panels. The eaves as reference edge set the cut length that the
    // other edges are compared with.
    ASSERT_EQ(traufe->Scharen().size(), 10u);
    struct Fall {
        const char* kante;
        RPunkt a, b;
    };
    // The right verge is given downwards and the ridge from right to left, so the direction of the
    // reference edge is varied as well.
    for (const Fall& k : {Fall{"Traufe", traufeLinks, traufeRechts}, Fall{"Ortgang links", traufeLinks, aufFlaeche(0, 5)},
                          Fall{"Ortgang rechts", aufFlaeche(6.3, 5), traufeRechts}, Fall{"First", aufFlaeche(6.3, 5), aufFlaeche(0, 5)}}) {
        SCOPED_TRACE(k.kante);
        const std::unique_ptr<TScharenFeld> feld = feldMit(k.a, k.b);
        const std::vector<TSchare*> scharen = feld->Scharen();
        ASSERT_EQ(scharen.size(), 10u);
        EXPECT_NEAR(summeFlaeche(*feld), 6.3 * 5, 1e-6);
        for (TSchare* s : scharen) {
            EXPECT_FALSE(s->Art.isEmpty()) << "every panel has its kind";
            EXPECT_NEAR(s->Breite, 0.63, 1e-6);
            EXPECT_NEAR(s->ZuschnittLaenge, traufe->Scharen().front()->ZuschnittLaenge, 1e-6);
        }
    }
}

// The first layout of a run fits the default seam system: no note that its
// panel width needs a wider band.
TEST_F(ScharenTest, TheShippedDefaultsFitEachOther)
{
    const RScharenDef erste = ErsteScharenDef();
    const RScharenSystem standard = EingebauteScharenSysteme().front();
    // The panel's width and both seam allowances must use up the band exactly: 530 + 35 + 35 = 600
    // mm.
    EXPECT_NEAR(erste.Scharenbreite * 1000 + standard.ZugabeUeber + standard.ZugabeUnter, standard.Bandbreite, 1e-6);
    TFlaeche& f = rechteck(6.3, 5);
    TScharenFeld feld(&f, aufFlaeche(0, 0), aufFlaeche(6.3, 0), CalcGerade(aufFlaeche(0, 0), aufFlaeche(6.3, 0)), erste);
    EXPECT_EQ(feld.Def.Falzsystem, standard.Name);
    // Only this one note is excluded; other notes about the field are allowed.
    EXPECT_FALSE(feld.Hinweise.contains(QLatin1String("braucht Band"))) << feld.Hinweise.toStdString();
}

TEST_F(ScharenTest, TheDivisionFollowsAlignmentFixedWidthAndStrips)
{
    const double sb = 0.63;
    // Anzahl can differ from the number of panels. With a fixed width from the start, it is one
    // more than the whole widths that fit: 6.30 / 0.63 gives 10 and so 11, but the eleventh would
    // have no width and only 10 panels arise. Centred, 3.4 widths round to 3, which is odd and
    // becomes 5; 3.6 round to 4 and also become 5. Both leave three whole panels and two equal
    // rests of 0.2 or 0.3 widths.
    const struct {
        const char* fall;
        double breite;
        RScharenDef def;
        qint32 anzahl;
        double abstandA, abstandE, scharenbreite;
        size_t scharen;
        const char* info;
    } faelle[] = {
        {"Anfangspunkt over 6.30 m: the last line lies on the range end", 6.30, definition(sb), 11, 0, 0, sb, 10, ""},
        {"Mitte at 3.4 SB, odd count widened by two", 3.4 * sb, definition(sb, 1), 5, 0.2 * sb, 0.2 * sb, sb, 5,
         "Mittig geteilt: 3 Scharenbreiten (ungerade Zahl), 5 Scharen"},
        {"Mitte at 3.6 SB, even count made odd", 3.6 * sb, definition(sb, 1), 5, 0.3 * sb, 0.3 * sb, sb, 5,
         "Mittig geteilt: 4 Scharenbreiten (gerade Zahl), 5 Scharen"},
        {"Endpunkt: the rest at the start", 6.0, definition(sb, 2), 10, 6.0 - 9 * sb, 0, sb, 10, ""},
        {"not fixed, an exact multiple gives one panel more", 6.0, definition(0.60, 0, false), 11, 0, 0, 6.0 / 11, 11,
         ""},
        {"not fixed, SB a maximum", 6.0, definition(sb, 0, false), 10, 0, 0, 0.60, 10, ""},
        {"SB 0 divides with 0.63", 6.30, definition(0), 11, 0, 0, sb, 10, ""},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        TFlaeche& f = rechteck(fall.breite, 5);
        // Starts with a fresh field for each case, because the division writes its results back
        // into Def.
        auto s = feld(f, 0, fall.breite, fall.def);
        EXPECT_EQ(s->Def.Anzahl, fall.anzahl);
        EXPECT_NEAR(s->Def.AbstandA, fall.abstandA, 1e-6);
        EXPECT_NEAR(s->Def.AbstandE, fall.abstandE, 1e-6);
        EXPECT_NEAR(s->Def.Scharenbreite, fall.scharenbreite, 1e-9);
        EXPECT_EQ(s->Def.TeilungsInfo, QLatin1String(fall.info));
        ASSERT_EQ(s->Scharen().size(), fall.scharen);
        EXPECT_NEAR(summeFlaeche(*s), fall.breite * 5, 1e-6) << "the panels cover the face";
        double breiten = 0;
        for (TSchare* schare : s->Scharen()) {
            EXPECT_EQ(schare->Feld, s.get());
            breiten += schare->Breite;
        }
        // Together with the area check this rules out gaps that overlaps elsewhere would make up
        // for.
        EXPECT_NEAR(breiten, fall.breite, 1e-6);
    }
}

TEST_F(ScharenTest, AFaceMeasuredThroughRotationsStillGivesTenWholePanels)
{
    // Turned in plan: the width comes back from the rotations a hair short of 6.30 m.
    TFlaeche& f = rechteck(6.30, 5, 22);
    f.DrehenGrad({0, 0, 0}, 0, 0, 35);
    // Read after the turn, because the range and the reference line must lie on the turned eaves.
    const RPunkt a = f.Punkt(0)->GetPosition(), b = f.Punkt(1)->GetPosition();
    TScharenFeld s(&f, a, b, CalcGerade(a, b), definition(0.63));
    // A width just under 6.30 m still has to count as ten whole panels. Cut down to nine, it would
    // give 10 here and a last distance of almost 0.63 instead of 0.
    EXPECT_EQ(s.Def.Anzahl, 11);
    EXPECT_NEAR(s.Def.AbstandE, 0, 1e-6);
    ASSERT_EQ(s.Scharen().size(), 10u);
    for (TSchare* schare : s.Scharen())
        EXPECT_NEAR(schare->Breite, 0.63, 1e-6);
}

TEST_F(ScharenTest, ARangeDrawnFromRightToLeftStartsItsPanelsAtItsStart)
{
    TFlaeche& f = rechteck(6.0, 5);
    // The range runs against the reference line's direction. The start point has to win, so the
    // panels are counted from x = 6.
    TScharenFeld s(&f, RPunkt{6, 0, 0}, RPunkt{0, 0, 0}, CalcGerade({0, 0, 0}, {1, 0, 0}), definition(0.63));
    ASSERT_EQ(s.Scharen().size(), 10u);
    EXPECT_NEAR(s.Def.AbstandE, 6.0 - 9 * 0.63, 1e-9);
    for (TSchare* schare : s.Scharen()) {
        double minX = 1e9;
        for (const RPunkt& e : schare->Ecken())
            minX = std::min(minX, e.X);
        // Only the rest is narrower than 0.5 m: 6.0 - 9 × 0.63 = 0.33.
        if (schare->Breite < 0.5)
            EXPECT_NEAR(minX, 0, 1e-9) << "the rest lies at the range end, x = 0";
        else
            EXPECT_NEAR((6.0 - minX) / 0.63, std::round((6.0 - minX) / 0.63), 1e-6) << "whole panels from x = 6";
    }
}

TEST_F(ScharenTest, SettersDivideAndNotifyOnlyOnAChangedValue)
{
    TFlaeche& f = rechteck(6.30, 5);
    auto s = feld(f, 0, 6.30);
    int meldungen = 0;
    s->OnAenderung = [&](TScharenFeld* sender) {
        EXPECT_EQ(sender, s.get());
        ++meldungen;
    };
    // The address of the first panel serves as proof: a new division would have created new
    // panels.
    TSchare* vorher = s->Scharen().front();
    // This and the next four calls set values the field already has, so none of them may divide or
    // notify.
    s->SetScharenbreite(0.63);
    s->SetAusrichtung(0);
    s->SetFixwert(true);
    s->SetAbstandA(s->Def.AbstandA);
    s->SetAbstandE(s->Def.AbstandE);
    EXPECT_EQ(meldungen, 0);
    EXPECT_EQ(s->Scharen().front(), vorher) << "nothing was divided";
    s->SetScharenbreite(0.53);
    EXPECT_EQ(meldungen, 1);
    // 6.30 / 0.53 is 11.89, so eleven whole panels and a rest make twelve.
    EXPECT_EQ(s->Def.Anzahl, 12);
    EXPECT_EQ(s->Scharen().size(), 12u);
    s->SetAusrichtung(1);
    EXPECT_EQ(meldungen, 2);
}

TEST_F(ScharenTest, ACloneCarriesPanelsAndSettingsAndATakeOffListOwnsNoPanel)
{
    TFlaeche& f = rechteck(6.30, 5);
    RScharenDef def = definition(0.53, 2);
    def.Falzsystem = QStringLiteral("Winkelstehfalz");
    auto s = feld(f, 0, 6.30, def);
    // Set only so that the clone can be shown to come without it; a copy must not report to the
    // original's listener.
    s->OnAenderung = [](TScharenFeld*) {};
    // Builds the detail edges first, as the clone can only copy them if they exist.
    s->GetDetailKanten();
    // Clone hands over a new object through its base type, so the caller has to own it.
    std::unique_ptr<TScharenFeld> kopie(static_cast<TScharenFeld*>(s->Clone()));
    EXPECT_EQ(kopie->Scharen().size(), s->Scharen().size());
    for (TSchare* schare : kopie->Scharen()) {
        EXPECT_EQ(schare->Feld, kopie.get());
        EXPECT_TRUE(schare->Art.isEmpty()) << "kinds are not copied";
    }
    EXPECT_EQ(kopie->Def.Falzsystem, def.Falzsystem);
    EXPECT_EQ(kopie->Def.Ausrichtung, 2);
    EXPECT_NEAR(kopie->Def.AbstandA, s->Def.AbstandA, 1e-12);
    EXPECT_FALSE(kopie->OnAenderung);
    ASSERT_TRUE(kopie->DetailKanten);
    EXPECT_EQ(kopie->DetailKanten->Count(), s->DetailKanten->Count());

    TSchare* erste = s->Scharen().front();
    {
        // The list lives only in this inner block. Its destructor runs at the closing brace, and
        // the panel is read afterwards to show that it was not deleted.
        TScharenListe liste(&f);
        EXPECT_TRUE(liste.IstFuerFlaeche(f));
        liste.Add(erste);
        EXPECT_EQ(liste.GetSchare(0), erste);
    }
    EXPECT_EQ(erste->Count(), 4) << "the list left its panel intact";
    EXPECT_EQ(s->Scharen().front(), erste);
}

// ------------------------------------------------------------------ streams

TEST_F(ScharenTest, ThreeSeamClassesAreRegisteredInOrderAndTheTakeOffListIsNot)
{
    const auto& klassen = RegisteredClasses();
    // Gives the position in the registration order, or -1 for a class that is not registered.
    auto stelle = [&](const char* name) {
        for (size_t i = 0; i < klassen.size(); ++i)
            if (QLatin1String(klassen[i]->Name) == QLatin1String(name))
                return int(i);
        return -1;
    };
    // Needed before the order checks, since a missing class with its -1 would pass them as the
    // smaller one.
    EXPECT_GE(stelle("TScharenAdditionalData"), 0);
    EXPECT_LT(stelle("TScharenAdditionalData"), stelle("TSchare"));
    EXPECT_LT(stelle("TSchare"), stelle("TScharenFeld"));
    EXPECT_EQ(stelle("TScharenListe"), -1);
    EXPECT_EQ(FindStreamClassByName(QStringLiteral("TScharenFeld")), &TScharenFeld::StaticClass);
}

TEST_F(ScharenTest, AFieldRoundTripsByteForByteInTheFacesModuleData)
{
    TFlaeche& f = rechteck(6.30, 5);
    // The settings differ from the defaults and the name holds an umlaut, so a field left out or a
    // length counted in letters instead of bytes would show.
    RScharenDef def = definition(0.53, 1);
    def.Falzsystem = QStringLiteral("Stehfalz für Gauben");
    def.LinksNachRechts = false;
    def.Reserve = 1.5;
    // release passes the field to the face's module data, which owns it from here on.
    GetModulDatenObjekt(f).Add(feld(f, 0, 6.30, def).release());
    // Only this call writes the object tree into the face's bytes; before it, Zusatzdaten does not
    // contain the field.
    SaveModulDatenObjekt(f);
    const QByteArray block = f.Zusatzdaten;

    TFlaeche zweite(0.0);
    zweite.Zusatzdaten = block;
    // The second face has nothing but the bytes, so the first access has to rebuild the objects
    // from them.
    TCADBase& daten = GetModulDatenObjekt(zweite);
    ASSERT_EQ(daten.Count(), 1);
    auto* gelesen = dynamic_cast<TScharenFeld*>(daten.Child(0));
    ASSERT_TRUE(gelesen);
    EXPECT_EQ(gelesen->Def.Falzsystem, def.Falzsystem);
    EXPECT_FALSE(gelesen->Def.LinksNachRechts);
    EXPECT_EQ(gelesen->Def.Ausrichtung, 1);
    EXPECT_EQ(gelesen->Def.Reserve, 1.5);
    EXPECT_EQ(gelesen->Def.Anzahl, dynamic_cast<TScharenFeld*>(GetModulDatenObjekt(f).Child(0))->Def.Anzahl);
    // 6.30 / 0.53 = 11.89 rounds to 12, and centring makes this even number 13.
    EXPECT_EQ(gelesen->Scharen().size(), 13u);
    for (TSchare* s : gelesen->Scharen()) {
        EXPECT_EQ(s->Feld, gelesen);
        EXPECT_TRUE(s->Art.isEmpty()) << "kinds are not streamed";
    }
    // The link to the face is not part of the stream, so a field that was read has none until
    // someone sets it.
    EXPECT_EQ(gelesen->Flaeche, nullptr);
    SaveModulDatenObjekt(zweite);
    // Comparing the whole block catches values the single checks above do not look at.
    EXPECT_EQ(zweite.Zusatzdaten, block);
}

// The own stream of a field, and where its version-1 tail begins.
struct Feldbytes {
    QByteArray bytes;
    qsizetype schwanz;
};

TEST_F(ScharenTest, AVersionZeroFieldReadsLeftToRightWithItsPanelCount)
{
    TFlaeche& f = rechteck(6.30, 5);
    auto s = feld(f, 0, 6.30);
    s->Def.Falzsystem = QStringLiteral("Doppelstehfalz");
    QByteArray bytes = cadtest::Saved(*s);
    // The tail of the newer version: 4 bytes for the name's length, the 14 letters of
    // "Doppelstehfalz", then 1 and 4 bytes more, 23 in all.
    const qsizetype schwanz = 4 + 14 + 1 + 4;
    // Checks the layout before anything is patched. If the header changes, the test stops here and
    // does not overwrite some other byte.
    ASSERT_EQ(bytes.at(0), char(20));
    ASSERT_EQ(bytes.at(1 + 4 + 2), char(1)) << "the field's own version byte";
    bytes[1 + 4 + 2] = 0;
    // With the version byte at 0 and the tail cut off, the bytes look like a field of the older
    // version.
    bytes.chop(schwanz);
    TScharenFeld alt;
    // The returned position equals the length, so the reader neither asks for the missing tail nor
    // leaves bytes behind.
    EXPECT_EQ(cadtest::LoadFrom(alt, bytes), bytes.size());
    EXPECT_TRUE(alt.Def.LinksNachRechts);
    EXPECT_TRUE(alt.Def.Falzsystem.isEmpty());
    // The field was saved with 11. Without the stored value the count comes from the panels
    // themselves, which are 10.
    EXPECT_EQ(alt.Def.Anzahl, 10);
    EXPECT_EQ(alt.Scharen().size(), 10u);
    EXPECT_NEAR(alt.Bereichsende->X, 6.30, 1e-9);
}

TEST_F(ScharenTest, ANameCountBeyond4096FailsTheRead)
{
    TFlaeche& f = rechteck(6.30, 5);
    auto s = feld(f, 0, 6.30);
    QByteArray bytes = cadtest::Saved(*s);
    // Located from the end, because the part before it has no fixed length. The name is measured
    // in UTF-8 bytes, as it is stored.
    const qsizetype zaehler = bytes.size() - (4 + s->Def.Falzsystem.toUtf8().size() + 1 + 4);
    // One count above the limit and one negative; both must be refused by an exception and not
    // taken as a length.
    for (qint32 n : {5000, -1}) {
        QByteArray kaputt = bytes;
        kaputt.replace(zaehler, 4, cadtest::Int32(n));
        TScharenFeld gelesen;
        EXPECT_THROW(cadtest::LoadFrom(gelesen, kaputt), EReadError) << n;
    }
}

// ------------------------------------------------------------------ systems and defaults

TEST_F(ScharenTest, TheFirstRunWritesTheBuiltInSystems)
{
    ASSERT_FALSE(QFileInfo::exists(systemePfad()));
    RScharenVorgaben v;
    // Reading the defaults is enough to create the missing file of seam systems.
    GetScharenVorgaben(v);
    EXPECT_EQ(v.System, QStringLiteral("Doppelstehfalz"));
    EXPECT_TRUE(v.Verlegerichtung);
    EXPECT_EQ(v.Ausrichtung, 1);
    ASSERT_TRUE(QFileInfo::exists(systemePfad()));
    TIniFile ini(systemePfad());
    EXPECT_EQ(ini.ReadString("Allgemein", "Anzahl", ""), QStringLiteral("3"));
    EXPECT_EQ(ini.ReadString("Allgemein", "Hinweis", ""),
              QStringLiteral("Werte vorläufig, Herstellerangaben, vom Anwender änderbar"));
    const char* namen[] = {"Doppelstehfalz", "Winkelstehfalz", "Klick-Leiste"};
    for (int i = 0; i < 3; ++i) {
        const QString s = QStringLiteral("System%1").arg(i + 1);
        EXPECT_EQ(ini.ReadString(s, "Name", ""), QLatin1String(namen[i]));
        EXPECT_EQ(ini.ReadString(s, "Status", ""), QStringLiteral("vorläufig (Herstellerangabe)"));
    }
    EXPECT_EQ(ini.ReadString("System1", "DichtbandBisDN", ""), QStringLiteral("7"));
    EXPECT_EQ(ini.ReadString("System2", "MinDN", ""), QStringLiteral("25"));
    EXPECT_EQ(ini.ReadString("System3", "ZugabeUeber", ""), QStringLiteral("42.5")) << "'.' is written";
    EXPECT_EQ(ini.ReadString("System3", "MaxPultdach", ""), QStringLiteral("445"));
    // The file must hold exactly the three systems it announces.
    EXPECT_FALSE(ini.SectionExists("System4"));
}

TEST_F(ScharenTest, TheSystemsFileFillsWhatItLacksFromBuiltInsAndGenericDefaults)
{
    // The origins as files without umlauts stored them.
    schreibe(systemePfad(), "[Allgemein]\r\nAnzahl=5\r\n[System1]\r\nName=Eigenfalz\r\nBandbreite=650,5\r\n"
                            "Status=vom Anwender geaendert\r\n"
                            "[System2]\r\nBandbreite= 650.5 \r\nMinDN=abc\r\nStatus=vorlaeufig (Herstellerangabe)\r\n");
    // Also fills the global table ScharenSysteme that the next lines inspect.
    const QStringList namen = GetScharenSystemNamen();
    // Positions 2 and 3 take their missing names from the built-in systems of the same place.
    // There is no built-in fourth or fifth, so these get a numbered name.
    EXPECT_EQ(namen, QStringList({"Eigenfalz", "Winkelstehfalz", "Klick-Leiste", "System 4", "System 5"}));
    ASSERT_EQ(ScharenSysteme.size(), 5u);
    EXPECT_EQ(ScharenSysteme[0].Bandbreite, 650.5);
    EXPECT_EQ(ScharenSysteme[0].DichtbandBisDN, 7) << "built-in 1 where keys are missing";
    EXPECT_EQ(ScharenSysteme[1].Bandbreite, 650.5);
    EXPECT_EQ(ScharenSysteme[1].MinDN, 25) << "invalid text keeps the default";
    EXPECT_EQ(ScharenSysteme[2].Falzhoehe, 53);
    // Beyond the built-in systems general defaults apply: 10 m as the greatest length and no
    // sealing tape.
    EXPECT_EQ(ScharenSysteme[4].MaxLaenge, 10);
    EXPECT_EQ(ScharenSysteme[4].DichtbandBisDN, 0);
    EXPECT_EQ(ScharenSysteme[4].Status, QStringLiteral("vorläufig (Herstellerangabe)"));
    // The old spelling without umlauts is turned into the current one on reading.
    EXPECT_EQ(ScharenSysteme[0].Status, QStringLiteral("vom Anwender geändert"));
    EXPECT_EQ(ScharenSysteme[1].Status, QStringLiteral("vorläufig (Herstellerangabe)"));
    RScharenSystem s;
    // The lookup ignores upper and lower case.
    GetScharenSystem(s, QStringLiteral("KLICK-leiste"));
    EXPECT_EQ(s.Name, QStringLiteral("Klick-Leiste"));
    // An unknown name falls back to the system named in the defaults. This file has replaced that
    // one by "Eigenfalz", so the first entry is the last resort.
    GetScharenSystem(s, QStringLiteral("gibt es nicht"));
    EXPECT_EQ(s.Name, QStringLiteral("Eigenfalz")) << "the defaults' system is unknown: the first";
}

TEST_F(ScharenTest, ACountBelowOneOrBeyondAnyTableGivesTheBuiltIns)
{
    for (const char* anzahl : {"0", "x", "100000", "1"}) {
        SCOPED_TRACE(anzahl);
        // The table is kept after the first load. Without the reset, the second case would still
        // see the systems of the first.
        ResetScharenSysteme();
        schreibe(systemePfad(), QByteArray("[Allgemein]\r\nAnzahl=") + anzahl + "\r\n[System1]\r\nName=Nur\r\n");
        const QStringList namen = GetScharenSystemNamen();
        // Only the valid count 1 lets the file's entry through. The other three texts must not
        // lead to a table made from the file.
        if (QByteArray(anzahl) == "1")
            EXPECT_EQ(namen, QStringList({"Nur"}));
        else
            EXPECT_EQ(namen, QStringList({"Doppelstehfalz", "Winkelstehfalz", "Klick-Leiste"}));
    }
}

TEST_F(ScharenTest, TheUserDefaultsReadTheirSectionAndWriteWithADot)
{
    // Contains a direction in lower case, an alignment outside its range, a decimal comma and a
    // negative allowance, next to keys that are missing.
    schreibe(GetUserIniPath(), "[Schareneinteilung]\r\nSystem=Winkelstehfalz\r\nVerlegerichtung=rl\r\n"
                               "Ausrichtung=7\r\nZugabeTraufe=120,5\r\nZumassOeffnung=-3\r\n");
    RScharenVorgaben v;
    GetScharenVorgaben(v);
    EXPECT_EQ(v.System, QStringLiteral("Winkelstehfalz"));
    EXPECT_TRUE(v.Verlegerichtung) << "only RL selects right to left";
    // 7 is no alignment, so the default 1 replaces it. The negative allowance likewise gives way
    // to its default of 80 below.
    EXPECT_EQ(v.Ausrichtung, 1);
    EXPECT_EQ(v.ZugabeTraufe, 120.5);
    EXPECT_EQ(v.ZugabeFirst, 100);
    EXPECT_EQ(v.ZumassOeffnung, 80);
    RScharenSystem s;
    // The standard system follows the name in the user's settings, not the first entry of the
    // table.
    GetStandardScharenSystem(s);
    EXPECT_EQ(s.Name, QStringLiteral("Winkelstehfalz"));

    v.Verlegerichtung = false;
    v.Wasserfalz = 12.25;
    SpeichereScharenVorgaben(v);
    TIniFile ini(GetUserIniPath());
    EXPECT_EQ(ini.ReadString("Schareneinteilung", "Verlegerichtung", ""), QStringLiteral("RL"));
    EXPECT_EQ(ini.ReadString("Schareneinteilung", "Wasserfalz", ""), QStringLiteral("12.25"));
    // Read as "120,5" and now written with a dot, so saving also brings old entries to one form.
    EXPECT_EQ(ini.ReadString("Schareneinteilung", "ZugabeTraufe", ""), QStringLiteral("120.5"));
    // Drops what is held in memory, so the values compared below come from the file just written.
    ResetScharenSysteme();
    GetScharenVorgaben(v);
    EXPECT_FALSE(v.Verlegerichtung);
    EXPECT_EQ(v.Wasserfalz, 12.25);
}

// ------------------------------------------------------------------ openings

TP2Arr rechteck2D(double x0, double y0, double x1, double y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The shoelace formula with its sign kept: counter-clockwise outlines are positive, clockwise ones
// negative. The 1 × 3 panel gives 3. Callers use the sign to check the winding together with the
// size.
double flaeche2D(const TP2Arr& p)
{
    double s = 0;
    for (size_t i = 0; i < p.size(); ++i)
        s += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return s / 2;
}

TEST_F(ScharenTest, APolygonLosesWhatLiesInTheOpening)
{
    const TP2Arr schare = rechteck2D(0, 0, 1, 3);
    // ergebnis tells whether the opening took something. It is needed beside the pieces, because
    // an untouched panel (0) and one that vanished completely (1) both leave the list empty. In
    // the first case the 0.4 × 0.5 opening starts at y = 1; the strip above it, 0.4 × 1.5 = 0.6,
    // becomes its own piece and the other keeps 3 - 0.2 - 0.6 = 2.2.
    const struct {
        const char* fall;
        TP2Arr schare, oeffnung;
        qint32 ergebnis;
        std::vector<double> flaechen;
    } faelle[] = {
        {"inside: below and beside as one, the strip above as another", schare, rechteck2D(0.3, 1, 0.7, 1.5), 1,
         {3 - 0.4 * 0.5 - 0.4 * 1.5, 0.4 * 1.5}},
        {"spanning: below and above, slivers under 2 mm dropped", schare, rechteck2D(0.001, 1, 0.999, 1.5), 1,
         {1.0, 1.5}},
        {"spanning beyond both sides", schare, rechteck2D(-0.5, 1, 1.5, 1.5), 1, {1.0, 1.5}},
        {"the panel inside the opening is gone", schare, rechteck2D(-1, -1, 2, 4), 1, {}},
        {"touching the edge takes nothing", schare, rechteck2D(1, 1, 2, 2), 0, {}},
        {"beside it takes nothing", schare, rechteck2D(3, 1, 4, 2), 0, {}},
        {"repeated and collinear vertices are cleaned first",
         {{0, 0}, {0.5, 0}, {1, 0}, {1, 0}, {1, 3}, {0, 3}}, rechteck2D(0.001, 1, 0.999, 1.5), 1, {1.0, 1.5}},
        {"a clockwise opening cuts the same", schare, {{0.001, 1}, {0.001, 1.5}, {0.999, 1.5}, {0.999, 1}}, 1,
         {1.0, 1.5}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        TP2Liste stuecke;
        EXPECT_EQ(PolygonOhneOeffnung(fall.schare, fall.oeffnung, stuecke), fall.ergebnis);
        std::vector<double> flaechen;
        for (const TP2Arr& s : stuecke)
            flaechen.push_back(flaeche2D(s));
        // The pieces may come in any order, so both lists are sorted before they are compared.
        std::sort(flaechen.begin(), flaechen.end());
        std::vector<double> soll = fall.flaechen;
        std::sort(soll.begin(), soll.end());
        // Fatal, because the loop below indexes both lists with the same counter.
        ASSERT_EQ(flaechen.size(), soll.size());
        for (size_t i = 0; i < soll.size(); ++i)
            EXPECT_NEAR(flaechen[i], soll[i], 1e-9) << "counter-clockwise pieces of the right size";
    }
}

TEST_F(ScharenTest, AChimneyCutsThePanelsItMeetsAndTheFieldCountsThem)
{
    // A chimney 0.70 m wide across the whole second panel, 0.60 m up the slope.
    TFlaeche& f = rechteck(6.30, 5);
    oeffnung(f, 0.60, 2.0, 1.30, 2.6);
    auto s = feld(f, 0, 6.30);
    EXPECT_EQ(s->FehlerAussparen, 0);
    // Ten panels and one more from the split. The second panel lies from 0.63 to 1.26, fully
    // inside the opening from 0.60 to 1.30; the first loses only 0.03 m and the third 0.04 m in
    // width, so they stay whole.
    ASSERT_EQ(s->Scharen().size(), 11u) << "the spanned panel in two pieces, its neighbours notched";
    EXPECT_NEAR(summeFlaeche(*s), 6.30 * 5 - 0.70 * 0.60, 1e-6);
    int mitOeffnung = 0;
    for (TSchare* schare : s->Scharen())
        if (schare->Art.contains(QStringLiteral("Öffnung")))
            ++mitOeffnung;
    // The two pieces of the spanned panel and its two notched neighbours.
    EXPECT_EQ(mitOeffnung, 4);
    // The pieces of the spanned panel: at the eaves 2.0 m + 150 mm + 80 mm, at the ridge 2.4 m + 80 mm + 100 mm.
    TSchare* unten = s->Scharen()[1];
    TSchare* oben = s->Scharen()[2];
    EXPECT_EQ(unten->Art, QStringLiteral("Regel, Öffnung"));
    EXPECT_NEAR(unten->ZuschnittLaenge, 2.23, 1e-9);
    EXPECT_EQ(oben->Art, QStringLiteral("Regel, Öffnung"));
    EXPECT_NEAR(oben->ZuschnittLaenge, 2.58, 1e-9);
    // An opening changes the cut length but not the band: 0.63 + 0.035 + 0.035 = 0.70.
    EXPECT_NEAR(unten->ZuschnittBreite, 0.70, 1e-9);

    // Every piece keeps the winding of the panels it came from.
    FlaechenRahmen rahmen;
    // Gives the conversion into the face's plane. Winding can be compared only there, because in
    // space it depends on the side one looks from.
    ASSERT_TRUE(BerechneFlaechenRahmen(f, s->Bezugsgerade, s->Bereichsanfang->GetPosition(),
                                       s->Bereichsende->GetPosition(), rahmen));
    auto drehsinn = [&](TSchare* schare) {
        TP2Arr p;
        for (const RPunkt& e : schare->Ecken())
            p.push_back(rahmen.In2D(e));
        return flaeche2D(p) > 0;
    };
    // The last panel lies far from the opening and so shows the winding of an uncut panel.
    const bool soll = drehsinn(s->Scharen().back());
    for (TSchare* schare : s->Scharen())
        EXPECT_EQ(drehsinn(schare), soll);
}

TEST_F(ScharenTest, AnOpeningOffThePlaneIsIgnored)
{
    TFlaeche& f = rechteck(6.30, 5);
    // The opening is lifted by 0.15 m, more than the 0.1 m up to which it still belongs to the
    // face.
    oeffnung(f, 0.60, 2.0, 1.30, 2.6, 0.15);
    auto s = feld(f, 0, 6.30);
    EXPECT_EQ(s->Scharen().size(), 10u);
    EXPECT_NEAR(summeFlaeche(*s), 6.30 * 5, 1e-6);
    TFlaeche& nah = rechteck(6.30, 5);
    oeffnung(nah, 0.60, 2.0, 1.30, 2.6, 0.05);
    EXPECT_EQ(feld(nah, 0, 6.30)->Scharen().size(), 11u) << "within 0.1 m it counts";
}

TEST_F(ScharenTest, ARealChimneyCutOutOfTheIntersectionIsCutFromThePanels)
{
    TProjekt projekt;
    // Declared after projekt, so the previous project is current again before this one is
    // destroyed.
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &projekt);
    auto* haus = new TSattelDach();
    Zellen z({10, 8, 0.5, 0.5, 0.5, 0.5, 3, 3, 30, 30});
    TStandardDachKalkRec e;
    haus->KalkDach(e, z.refs);
    ASSERT_EQ(e.Status, 0);
    haus->SaveOriginalFlaechen();
    projekt.Add(haus);
    // A 50 x 50 cm chimney whose head stands over (3, 2), on the face towards y = 0.
    std::unique_ptr<TKamin> kamin = BaueKamin(50, 50, 1.5, 0, 40, false);
    ASSERT_TRUE(kamin);
    // Shifts by half the width of 0.50 m, so that the middle and not a corner stands over the
    // point.
    kamin->Verschieben(3 - 0.25, 2 - 0.25, 0);
    // The chimney gets its place in plan first, because its fit on the roof depends on where it
    // stands.
    kamin->PlaceOnDach();
    // The project owns the chimney from here on; kamin is empty afterwards.
    projekt.Add(kamin.release());
    projekt.Verschneiden();

    TFlaeche* vorn = nullptr;
    // The house was added first and is therefore child 0. Of its roof faces, the one that received
    // an opening is wanted.
    for (TFlaeche* f : FlaechenIn(*projekt.Child(0)))
        if (f->Typ == ftDach && f->Fehlflaechen->Count() > 0)
            vorn = f;
    ASSERT_TRUE(vorn) << "the intersection cuts the chimney out of a roof face";
    ASSERT_EQ(vorn->Fehlflaechen->Count(), 1);
    std::vector<RPunkt> traufe;
    for (int i = 0; i < vorn->Count(); ++i)
        traufe.push_back(vorn->Punkt(i)->GetPosition());
    // Sorting by height brings the two eaves corners to the front. The sort is stable, so corners
    // of equal height keep the order of the outline.
    std::stable_sort(traufe.begin(), traufe.end(), [](const RPunkt& a, const RPunkt& b) { return a.Z < b.Z; });
    const RRaumgerade gerade = CalcGerade(traufe[0], traufe[1]);
    TScharenFeld feld(vorn, traufe[0], traufe[1], gerade, definition(0.53));

    // 11 m of eaves from x = -0.5: 20 whole panels and one of 0.40 m; the
    // chimney from x = 2.75 to 3.25 notches the panels on both sides of the
    // line at 3.21 and spans neither.
    EXPECT_EQ(feld.FehlerAussparen, 0);
    // 11 / 0.53 = 20.75, so twenty whole panels and a rest.
    EXPECT_EQ(feld.Def.Anzahl, 21);
    EXPECT_EQ(feld.Scharen().size(), 21u) << "a notched panel stays one piece";
    // Cut out in the face's plane: 0.50 m across, 0.50 m / cos 30° along the slope.
    const double kaminflaeche = 0.5 * 0.5 / std::cos(qDegreesToRadians(30.0));
    // 4.5 m is half the house's depth of 8 m and the 0.5 m overhang, measured in plan. Along the
    // slope this is 5.196 m, which gives about 57.16 m² for the face.
    const double gesamt = 11 * (4.5 / std::cos(qDegreesToRadians(30.0)));
    EXPECT_NEAR(summeFlaeche(feld), gesamt - kaminflaeche, 1e-6);
    int mitOeffnung = 0;
    for (TSchare* s : feld.Scharen())
        mitOeffnung += s->Art.contains(QStringLiteral("Öffnung"));
    // The seam line at 3.21 falls inside the chimney's width, so exactly the panels to its left
    // and right are marked.
    EXPECT_EQ(mitOeffnung, 2);
}

// ------------------------------------------------------------------ kinds

TEST_F(ScharenTest, PanelsGetTheirKindAndAllowancesFromTheirSides)
{
    // Seam system "Doppelstehfalz": 35/35 mm; defaults: eaves 150, ridge 100, verge 40, upstand 150 mm.
    TFlaeche& f = rechteck(6.30, 5, 30, ktWandanschlussRechts);
    RScharenDef def = definition(0.63);
    def.Falzsystem = QStringLiteral("Doppelstehfalz");
    def.LinksNachRechts = true;
    auto s = feld(f, 0, 6.30, def);
    const std::vector<TSchare*> scharen = s->Scharen();
    ASSERT_EQ(scharen.size(), 10u);
    const struct {
        size_t index;
        const char* art;
        double breite;
    } faelle[] = {
        {0, "Rand", 0.63 + 0.040 + 0.035},       // verge + underlap
        {1, "Regel", 0.700},                     // the band needed
        {9, "Anschluss", 0.63 + 0.035 + 0.150},  // overlap + upstand
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.art);
        TSchare* schare = scharen[fall.index];
        EXPECT_EQ(schare->Art, QLatin1String(fall.art));
        EXPECT_NEAR(schare->Breite, 0.63, 1e-9);
        EXPECT_NEAR(schare->MinBreite, 0.63, 1e-9);
        EXPECT_NEAR(schare->ZuschnittBreite, fall.breite, 1e-9);
        EXPECT_NEAR(schare->ZuschnittLaenge, 5 + 0.150 + 0.100, 1e-9) << "eaves and ridge allowances";
    }

    // With unequal seam allowances the laying direction decides which side overlaps.
    ScharenSysteme[0].ZugabeUeber = 30;
    ScharenSysteme[0].ZugabeUnter = 40;
    // From left to right, the first panel has the verge and an underlap, 0.63 + 0.040 + 0.040 =
    // 0.71, and the last an overlap and the upstand, 0.63 + 0.030 + 0.150 = 0.81. The other way
    // round they become 0.70 and 0.82.
    const struct {
        bool linksNachRechts;
        double erste, letzte;
    } richtungen[] = {
        {true, 0.63 + 0.040 + 0.040, 0.63 + 0.030 + 0.150},  // the right seam underlaps, the left overlaps
        {false, 0.63 + 0.040 + 0.030, 0.63 + 0.040 + 0.150}, // swapped
    };
    for (const auto& r : richtungen) {
        SCOPED_TRACE(r.linksNachRechts);
        s->Def.LinksNachRechts = r.linksNachRechts;
        // Writing to Def does not recalculate anything; the cut sizes change only with this call.
        s->Pruefen();
        EXPECT_NEAR(s->Scharen()[0]->ZuschnittBreite, r.erste, 1e-9);
        EXPECT_NEAR(s->Scharen()[9]->ZuschnittBreite, r.letzte, 1e-9);
    }
    s->Def.Falzsystem = QStringLiteral("Klick-Leiste");
    s->Pruefen();
    EXPECT_NEAR(s->Scharen()[1]->ZuschnittBreite, 0.715, 1e-9);
    // The verge panel would need 0.63 + 0.040 + 0.0425 m, but no panel is cut narrower than the
    // band of a regular one, 0.63 + 2 × 0.0425 = 0.715.
    EXPECT_NEAR(s->Scharen()[0]->ZuschnittBreite, 0.715, 1e-9) << "0.7125 m is cut from the band needed";
}

TEST_F(ScharenTest, APanelEndingAtTheRangeIsAFitAndAWallAtTheEavesAddsTheUpstand)
{
    TFlaeche& f = flaeche({{0, 0, ktWandVerb}, {6.30, 0, ktOrtRechts}, {6.30, 5, ktPult}, {0, 5, ktOrtLinks}});
    // The range ends at 3.0 m, in the middle of the face. The last panel therefore meets no edge
    // of the roof there and counts as a fit, not as a verge panel.
    auto s = feld(f, 0, 3.0);
    const std::vector<TSchare*> scharen = s->Scharen();
    ASSERT_EQ(scharen.size(), 5u);
    EXPECT_EQ(scharen[3]->Art, QStringLiteral("Regel"));
    EXPECT_EQ(scharen[4]->Art, QStringLiteral("Pass"));
    EXPECT_NEAR(scharen[4]->Breite, 3.0 - 4 * 0.63, 1e-9);
    // Its own need would be 0.48 + 0.07 = 0.55 m.
    EXPECT_NEAR(scharen[4]->ZuschnittBreite, 0.70, 1e-9) << "a narrow panel is cut from the band needed";
    EXPECT_NEAR(scharen[4]->ZuschnittLaenge, 5 + 0.150 + 0.100, 1e-9) << "upstand below, mono-pitch ridge above";
}

TEST_F(ScharenTest, ASlopingVergeMakesTheFirstPanelConicalWithItsNarrowerEnd)
{
    // The left verge leans inwards from x = 0 at the eaves to x = 0.2 at the ridge and so cuts
    // into the first panel alone.
    TFlaeche& f = flaeche({{0, 0, ktTraufe}, {6.30, 0, ktOrtRechts}, {6.30, 5, ktFirst}, {0.2, 5, ktOrtLinks}});
    auto s = feld(f, 0, 6.30);
    TSchare* erste = s->Scharen().front();
    EXPECT_EQ(erste->Art, QStringLiteral("Rand, konisch"));
    EXPECT_NEAR(erste->Breite, 0.63, 1e-9);
    // The narrower end lies at the ridge: 0.63 - 0.20.
    EXPECT_NEAR(erste->MinBreite, 0.43, 1e-9);
    EXPECT_EQ(s->Scharen()[1]->Art, QStringLiteral("Regel"));
}

TEST_F(ScharenTest, RangePointsWithOneFootGiveNoKindsAndNoMessages)
{
    // The pitch of 2 degrees lies below the minimum of the default system, so a check that did run
    // would leave a message.
    TFlaeche& f = rechteck(6.30, 5, 2);
    auto s = feld(f, 0, 6.30);
    // The constructor has already set the kinds. They are removed by hand, so that any kind found
    // afterwards must come from the second check.
    for (TSchare* schare : s->Scharen())
        schare->Art.clear();
    // Both ends of the range now have x = 0, so the range has no length along the reference line
    // and there is nothing to divide or judge.
    s->Bereichsende->SetPosition(aufFlaeche(0, 3, 2)); // straight up the slope
    s->Pruefen();
    EXPECT_TRUE(s->Hinweise.isEmpty());
    for (TSchare* schare : s->Scharen())
        EXPECT_TRUE(schare->Art.isEmpty());
}

// ------------------------------------------------------------------ checks and cut text

TEST_F(ScharenTest, EveryCheckSaysItsMessage)
{
    // Both verge panels of 0.53 m need 530 + 40 + 35 mm of band.
    const char* verge = "2 Schare(n) brauchen mit Zugaben mehr als 600 mm Band.";
    // links is the upper left corner. Moving it to the right makes the first panel conical: with
    // 0.48 m, a panel of 0.53 m keeps only 50 mm at the ridge. The two pitches around 3 degrees
    // show the tolerance, as 2.96 is shown as 3,0 and 2.94 as 2,9.
    const struct {
        const char* fall;
        double neigung, sb, laenge;
        TKantentyp oben;
        const char* system;
        Ecke links;
        QStringList meldungen;
    } faelle[] = {
        {"2.96 degrees is within the tolerance", 2.96, 0.53, 5, ktFirst, "Doppelstehfalz", {0, 5, ktOrtLinks},
         {"Dachneigung 3,0 Grad: Falzdichtband vorsehen (bis 7 Grad).", verge}},
        {"2.94 degrees lies under the minimum, no tape message", 2.94, 0.53, 5, ktFirst, "Doppelstehfalz",
         {0, 5, ktOrtLinks}, {"Dachneigung 2,9 Grad liegt unter der Mindestneigung 3 Grad von Doppelstehfalz.", verge}},
        {"no tape with Winkelstehfalz", 26, 0.53, 5, ktFirst, "Winkelstehfalz", {0, 5, ktOrtLinks}, {verge}},
        {"mono-pitch and band", 30, 0.63, 5, ktPult, "Doppelstehfalz", {0, 5, ktOrtLinks},
         {"Pultdach: Scharenbreite 630 mm über 430 mm - Windgeräusche möglich.",
          "Scharenbreite 630 mm braucht Band 700 mm - Doppelstehfalz hat 600 mm.",
          "1 Schare(n) brauchen mit Zugaben mehr als 700 mm Band."}},
        {"a narrow conical panel", 30, 0.53, 5, ktFirst, "Doppelstehfalz", {0.48, 5, ktOrtLinks},
         {verge, "1 konische Schare(n) schmaler als 100 mm."}},
        {"a wide conical panel", 30, 0.85, 5, ktFirst, "Klick-Leiste", {0.2, 5, ktOrtLinks},
         {"Scharenbreite 850 mm braucht Band 935 mm - Klick-Leiste hat 600 mm.",
          "1 konische Schare(n) breiter als 800 mm."}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.fall);
        // 6.36 m is twelve times 0.53, so these cases have two full verge panels. With 0.63 the
        // last panel is a rest of 0.06 m, which is why only one panel exceeds the band there.
        TFlaeche& f = flaeche({{0, 0, ktTraufe}, {6.36, 0, ktOrtRechts}, {6.36, fall.laenge, fall.oben}, fall.links},
                              fall.neigung);
        RScharenDef def = definition(fall.sb);
        def.Falzsystem = QLatin1String(fall.system);
        auto s = feld(f, 0, 6.36, def);
        // Compares the whole text, so the order of the messages and the absence of others are
        // checked as well.
        EXPECT_EQ(s->Hinweise.toStdString(), fall.meldungen.join(QStringLiteral("\r\n")).toStdString());
    }
}

TEST_F(ScharenTest, LongPanelsAskForACrossSeamByPitchAndFailedCutsAreReported)
{
    const struct {
        double neigung;
        const char* meldung;
    } faelle[] = {
        {5, "10 Schare(n) länger als 10 m: Quernaht als Gefällestufe (Stufe mind. 60 mm)."},
        {20, "10 Schare(n) länger als 10 m: Quernaht als Einfachfalz mit Zusatzfalz."},
        {30, "10 Schare(n) länger als 10 m: Quernaht als einfacher Querfalz."},
        {40, "10 Schare(n) länger als 10 m: Quernaht als Einfachfalz (Überlappung 40-50 mm)."},
        // 25° as the corners may give it is 25°.
        {24.9999999999999, "10 Schare(n) länger als 10 m: Quernaht als einfacher Querfalz."},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.neigung);
        // 5.30 / 0.53 makes ten panels, and 12 m up the slope puts all of them over the limit of
        // 10 m.
        TFlaeche& f = rechteck(5.30, 12, fall.neigung);
        auto s = feld(f, 0, 5.30, definition(0.53));
        const QStringList zeilen = s->Hinweise.split(QStringLiteral("\r\n"));
        // Only the last line is compared, since other messages that depend on the pitch come
        // before it.
        EXPECT_EQ(zeilen.back().toStdString(), fall.meldung) << "the last check";
        // The counter is set by hand, so the message can be tested without an opening that really
        // defies cutting.
        s->FehlerAussparen = 2;
        s->Pruefen();
        EXPECT_TRUE(s->Hinweise.split(QStringLiteral("\r\n"))
                        .contains(QStringLiteral(
                            "2 Schare(n) ließen sich nicht an einer Öffnung aussparen - bitte prüfen.")));
    }
}

TEST_F(ScharenTest, ElevenEqualPanelsGiveOneCutLine)
{
    TFlaeche& f = rechteck(10, 5);
    // The range from 1 to 6.83 m stays clear of both verges, so all eleven panels are regular ones
    // of the same size and fall into one line of the cut list.
    auto s = feld(f, 1, 1 + 11 * 0.53, definition(0.53));
    ASSERT_EQ(s->Scharen().size(), 11u);
    QString text;
    s->GetZuschnittText(text);
    // The cut width is 530 + 35 + 35 = 600 mm, the length 5 + 0.150 + 0.100 = 5.25 m, and eleven
    // of them need 57.75 m of band.
    EXPECT_EQ(text.toStdString(), std::string("Doppelstehfalz (vorläufig (Herstellerangabe))\r\n"
                                   "Zugaben: Überdecker 35 / Unterdecker 35 mm, Traufe 150 / First 100 mm\r\n"
                                   "11 x Regel: Achse 0,530 / Zuschnitt 0,600 x 5,250 m\r\n"
                                   "Bandbedarf ca. 57,75 lfm bei Bandbreite 600 mm (vorläufig)\r\n"
                                   "Verlegung links nach rechts (rechter Rand wird überdeckt)"));
}

TEST_F(ScharenTest, TheCutTextNamesOpeningsAndEndsWithTheMessages)
{
    TFlaeche& f = rechteck(6.30, 5, 30, ktOrtRechts, ktPult);
    oeffnung(f, 0.60, 2.0, 1.30, 2.6);
    RScharenDef def = definition(0.63);
    def.Falzsystem = QStringLiteral("Doppelstehfalz");
    auto s = feld(f, 0, 6.30, def);
    QString text;
    s->GetZuschnittText(text);
    const QStringList zeilen = text.split(QStringLiteral("\r\n"));
    // Guards the direct access to the third line below.
    ASSERT_GE(zeilen.size(), 6);
    EXPECT_EQ(zeilen[2], QStringLiteral("Öffnungen ausgespart: Zumaß Anschluss 80 mm je Schnittkante am "
                                        "Scharenende/-rand"));
    // The lower piece of the split panel: 2.0 m to the opening, 150 mm at the eaves and 80 mm at
    // the cut.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("1 x Regel, Öffnung: Achse 0,630 / Zuschnitt 0,700 x 2,230 m")));
    // The test leaves the laying direction at its default, which is right to left in a new
    // RScharenDef.
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Verlegung rechts nach links (linker Rand wird überdeckt)")));
    // The messages follow directly after their heading. If the heading were missing, indexOf would
    // give -1 and the text's first line would be compared, which does not match.
    EXPECT_EQ(zeilen.at(zeilen.indexOf(QStringLiteral("HINWEISE:")) + 1),
              QStringLiteral("Pultdach: Scharenbreite 630 mm über 430 mm - Windgeräusche möglich."));
    EXPECT_TRUE(text.endsWith(s->Hinweise));

    // A field without face or panels still has to give a text: the system and the allowances from
    // the defaults, an empty line where the cut list would stand, and the laying direction.
    TScharenFeld leer;
    leer.Def.LinksNachRechts = true;
    leer.GetZuschnittText(text);
    EXPECT_EQ(text.toStdString(), std::string("Doppelstehfalz (vorläufig (Herstellerangabe))\r\n"
                                   "Zugaben: Überdecker 35 / Unterdecker 35 mm, Traufe 150 / First 100 mm\r\n"
                                   "\r\nVerlegung links nach rechts (rechter Rand wird überdeckt)"));
}

} // namespace
