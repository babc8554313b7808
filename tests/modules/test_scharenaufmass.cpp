// The seam take-off on the sample gable house: the recorded pages of the
// document, the groups of equal panels, the command of the module window
// with its options and its guard, and the PDF as the preview saves it.
#include "CadTestSupport.h"
#include "ScharenTestSupport.h"
#include "SampleTestSupport.h"
#include "../pdf/PdfTools.h"

#include "app/AufmassAusgabe.h"
#include "app/Zeichenflaeche.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "foundation/PageWrt.h"
#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"
#include "foundation/cadfunctions.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "modules/ScharenAufmass.h"
#include "modules/Scharendef.h"
#include "modules/dllmgr.h"
#include "modules/metalldach_main.h"
#include "modules/ui/MetalldachFenster.h"
#include "modules/ui/ProjektViewerU.h"
#include "modules/ui/ScharenAufmassOptionenU.h"
#include "project/Projekt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Builds a small project with a house, lays seam fields on its faces, prints the take-off and
// checks the recorded drawing operations instead of pixels. Data runs from legeFeldAn, which
// stores a field with its face, through Drucke into the page printer, and from there through
// Texte, Finde and Beginnend into the expectations. The window tests go through the command
// itself, with hooks taking the place of the option dialog, the output and the preview. View
// angles, scale, user settings and the current project are globals, so the fixture sets them up
// and puts them back.
struct Text {
    int Seite = 0;
    QPoint Ort;
    QString Inhalt;
    const TPWOp* Op = nullptr;
};

// Owns the project and the printer; haus points into the project and must not be used once projekt
// is reset.
class ScharenaufmassTest : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        m_konfiguration = std::make_unique<ScharenKonfiguration>(tmp.file(QStringLiteral("konfiguration")));
        ModulId = ModulIdVon("Metalleindeckung");
        ResetViewState();
        // The expected texts have decimal commas, such as 5,000 for a length of five metres, so
        // the German format must be in force before anything is printed.
        DefaultFormatSettings() = TFormatSettings::German();
        m_anwender = UserSettings;
        // Both switches must be on whatever the user settings held before: main roof faces are
        // printed throughout, and one test turns a face into a dormer face and still expects its
        // panels.
        UserSettings.aoDachflaechen = true;
        UserSettings.aoDachgaubenFlaechen = true;
        projekt = std::make_unique<TProjekt>();
        QString meldung;
        haus = pooltest::BaueBeispielhaus(*projekt, meldung);
        ASSERT_TRUE(haus) << meldung.toStdString();
        projekt->Name = QStringLiteral("Halle 3");
        AktuellesProjekt = projekt.get();
    }
    void TearDown() override
    {
        // The hooks hold lambdas that capture locals of the test by reference. They are cleared
        // first, so nothing during the tear-down can call into variables that are gone.
        AufmassVorschauHook = nullptr;
        ScharenAufmassOptionenExecHook = nullptr;
        ScharenaufmassAusgabeHook = nullptr;
        drucker.reset();
        // AktuellesProjekt is a plain pointer to the object that projekt owns, hence it is cleared
        // before the project is destroyed.
        AktuellesProjekt = nullptr;
        projekt.reset();
        UserSettings = m_anwender;
        ResetDefaultFormatSettings();
        ResetViewState();
        m_konfiguration.reset();
        CadFixture::TearDown();
    }
    // The faces come in the order of the house's children, and tests rely on this when they match
    // flaechen[i] with the i-th printed heading.
    std::vector<TFlaeche*> dachflaechen() const
    {
        std::vector<TFlaeche*> l;
        for (int j = 0; j < haus->Count(); ++j)
            if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(j)); f && f->Typ == ftDach && f->Count() >= 3)
                l.push_back(f);
        return l;
    }
    // A field over the whole eaves (the lowest edge), or its first half, as
    // the define command stores it.
    static TScharenFeld* legeFeldAn(TFlaeche& f, double sb = 0.63, bool halb = false)
    {
        TPunkt* a = nullptr;
        TPunkt* b = nullptr;
        double tiefste = 1e9;
        // Walks the closed outline, the last corner joining the first. An edge counts as level
        // when its ends differ by less than 1e-6 in Z; of several at the same lowest height the
        // first wins. The face must have at least one level edge, since a and b are used below
        // without a test.
        for (int i = 0; i < f.Count(); ++i) {
            TPunkt* p = f.Punkt(i);
            TPunkt* q = f.Punkt((i + 1) % f.Count());
            if (p && q && std::abs(p->Z - q->Z) < 1e-6 && p->Z < tiefste) {
                tiefste = p->Z;
                a = p;
                b = q;
            }
        }
        // A temporary edge that serves just to get the straight line g through the eaves; it is
        // gone when the function returns, and the face keeps its own edges.
        TKante kante(a, b, &f, nullptr);
        RRaumgerade g{};
        kante.GetGerade(g);
        // A copy, so the width set here does not leak into the global definition and from there
        // into later fields.
        RScharenDef def = AktuelleScharenDef;
        def.Scharenbreite = sb;
        RPunkt ende = b->GetPosition();
        if (halb) {
            // The half field ends at the midpoint of the eaves: from X 0 to 15.8 it would end at
            // 7.9.
            const RPunkt anfang = a->GetPosition();
            ende = {(anfang.X + ende.X) / 2, (anfang.Y + ende.Y) / 2, (anfang.Z + ende.Z) / 2};
        }
        auto* feld = new TScharenFeld(&f, a->GetPosition(), ende, g, def);
        // Add puts the field into the face's module data and SaveModulDatenObjekt follows to store
        // the change. Callers use the returned pointer for reading and do not delete it.
        GetModulDatenObjekt(f).Add(feld);
        SaveModulDatenObjekt(f);
        return feld;
    }
    void Drucke(const TScharenAufmassOptionen& optionen)
    {
        // Each call replaces the printer. The Op pointers in Text entries taken before refer to
        // operations of the old printer, so tests fetch the texts again after printing.
        drucker = std::make_unique<TPagePrinter>();
        RichteAufmassDruckerEin(*drucker, *projekt);
        ScharenaufmassDrucken(*projekt, *drucker, optionen);
    }
    std::vector<Text> Texte() const
    {
        std::vector<Text> texte;
        // Goes page by page and, within a page, in the order of recording, not by position on the
        // paper. Pages count from zero, and without a printer the list is empty.
        for (int s = 0; drucker && s < drucker->PageCount(); ++s)
            for (const auto& op : drucker->Canvas->Pages[s])
                if (op->Kind == pwText)
                    texte.push_back({s, op->Points.at(0), op->Text, op.get()});
        return texte;
    }
    // Compares the whole text and returns the first hit in page order; use Beginnend where a text
    // may occur several times or has a variable end.
    std::optional<Text> Finde(const QString& inhalt) const
    {
        for (const Text& t : Texte())
            if (t.Inhalt == inhalt)
                return t;
        return std::nullopt;
    }
    std::vector<Text> Beginnend(const QString& anfang) const
    {
        std::vector<Text> l;
        for (const Text& t : Texte())
            if (t.Inhalt.startsWith(anfang))
                l.push_back(t);
        return l;
    }

    std::unique_ptr<TProjekt> projekt;
    TCADBase* haus = nullptr;
    std::unique_ptr<TPagePrinter> drucker;

private:
    std::unique_ptr<ScharenKonfiguration> m_konfiguration;
    RAnwender m_anwender;
};


// The area of the face laid flat, by its corners.
double FlachInhalt(TFlaeche& f)
{
    // Works on a clone because FlachlegenKopie moves the corners, and the face in the project must
    // stay where it is.
    std::unique_ptr<TFlaeche> k(static_cast<TFlaeche*>(f.Clone()));
    RPunkt versatz;
    k->FlachlegenKopie(versatz);
    double a = 0;
    for (int i = 0; i < k->Count(); ++i) {
        const RPunkt p = k->Punkt(i)->GetPosition(), q = k->Punkt((i + 1) % k->Count())->GetPosition();
        // The cross products of successive corners add up to twice the area, with a sign that
        // depends on the direction of the outline; hence the absolute value and the half. A flat 4
        // by 3 rectangle sums to 24 and gives 12.
        a += p.X * q.Y - q.X * p.Y;
    }
    return std::abs(a) / 2;
}

// The face's area as the take-off tree shows it.
QString Baumzahl(TFlaeche& f)
{
    QString text;
    f.GetHint(text, 1, false);
    return text;
}

// The seam fields' headings, in page order.
std::vector<Text> feldkoepfe(const std::vector<Text>& texte)
{
    std::vector<Text> l;
    for (const Text& t : texte)
        if (t.Inhalt.startsWith(QStringLiteral("Scharenfeld auf ")))
            l.push_back(t);
    return l;
}

TEST_F(ScharenaufmassTest, TitleOverviewPagesAndEachFieldOnAPageOfItsOwn)
{
    const auto flaechen = dachflaechen();
    ASSERT_EQ(flaechen.size(), 2u);
    for (TFlaeche* f : flaechen)
        legeFeldAn(*f);
    Drucke({});

    const auto titel = Finde(QStringLiteral("Aufmaß"));
    ASSERT_TRUE(titel);
    EXPECT_EQ(titel->Seite, 0);
    EXPECT_TRUE(titel->Op->Bold);
    // The recorded point is the left end of the text, so half its width is added to reach the
    // centre. That must lie within one millimetre of 105 mm, the middle of a page 210 mm wide.
    EXPECT_NEAR(titel->Ort.x() + titel->Op->Width / 2.0, drucker->MMToPixelX(105), drucker->MMToPixelX(1)) << "centred";
    EXPECT_TRUE(Finde(QStringLiteral("Projekt: Halle 3")));
    ASSERT_TRUE(Finde(QStringLiteral("Draufsicht 1:100,00")));
    const auto vorn = Finde(QStringLiteral("Ansicht von vorn 1:200,00"));
    ASSERT_TRUE(vorn);
    EXPECT_GT(vorn->Seite, Finde(QStringLiteral("Draufsicht 1:100,00"))->Seite);

    const auto koepfe = feldkoepfe(Texte());
    ASSERT_EQ(koepfe.size(), 2u);
    for (std::size_t i = 0; i < koepfe.size(); ++i) {
        EXPECT_EQ(koepfe[i].Inhalt, QStringLiteral("Scharenfeld auf ") + flaechen[i]->Name);
        EXPECT_TRUE(koepfe[i].Op->Bold && koepfe[i].Op->Italic);
        EXPECT_GT(koepfe[i].Seite, vorn->Seite);
        EXPECT_EQ(koepfe[i].Ort.y(), koepfe[0].Ort.y()) << "at the top of its page";
        if (i > 0) {
            EXPECT_GT(koepfe[i].Seite, koepfe[i - 1].Seite);
        }
        // The field's area on its heading's line: its panels cover the face,
        // which has the figure of the take-off tree.
        const auto menge = Finde(Baumzahl(*flaechen[i]));
        ASSERT_TRUE(menge);
        EXPECT_EQ(menge->Ort.y(), koepfe[i].Ort.y());
    }
    // The classes number the faces by their place in them.
    EXPECT_EQ(flaechen[0]->Nummer, 1);
    EXPECT_EQ(flaechen[1]->Nummer, 2);
    // The plan and the four views are the first two pages; nothing is empty.
    for (int s = 0; s < drucker->PageCount(); ++s)
        EXPECT_GT(drucker->Canvas->Pages[s].size(), 12u) << "page " << s;
}

// A seam field over its whole face states the face's figure of the take-off
// tree, whatever the panels' width: the tree's 94,136 of 15,8 × 5,9583, not
// the 94,141 of the panels as they are. A field over part of the face sums
// its panels as they are, rounded once.
TEST_F(ScharenaufmassTest, TheFieldsAreaIsTheTakeOffFigureOfTheFaceItCovers)
{
    // The length is measured along the slope. Its horizontal part is 5.9583 × cos 20° ≈ 5.599 and
    // its rise 5.9583 × sin 20° ≈ 2.038, so the face laid flat is again 15.8 by 5.9583.
    const double laenge = 5.9583, neigung = 20 * M_PI / 180;
    std::vector<RPunkt> ecken{{0, -20, 0},
                              {15.8, -20, 0},
                              {15.8, -20 + laenge * std::cos(neigung), laenge * std::sin(neigung)},
                              {0, -20 + laenge * std::cos(neigung), laenge * std::sin(neigung)}};
    auto* halle = new TDach;
    // CreateFromArray returns an owning pointer; release gives the face up so that it can be
    // handed to the roof, and the roof to the project.
    TFlaeche* neu = CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0).release();
    neu->Name = QStringLiteral("Halle Dachfläche");
    halle->Add(neu);
    projekt->Add(halle);
    ASSERT_EQ(Baumzahl(*neu), QStringLiteral("94,136 qm")) << "the take-off cuts 15,8 × 5,958 = 94,1364";
    ASSERT_NEAR(FlachInhalt(*neu), 94.141, 5e-4);
    TFlaeche& haupt = *dachflaechen().front();
    struct Fall {
        TFlaeche* flaeche;
        double breite;
        bool halb;
    };
    for (const Fall& fall : {Fall{neu, 0.53, false}, Fall{neu, 0.63, false}, Fall{&haupt, 0.63, false},
                             Fall{&haupt, 0.5, false}, Fall{&haupt, 0.43, false}, Fall{neu, 0.53, true}}) {
        SCOPED_TRACE(testing::Message() << fall.flaeche->Name.toStdString() << " " << fall.breite << (fall.halb ? " half" : ""));
        // Both faces are emptied for each case, as a field left from the case before would print a
        // second heading and break the count of one below.
        GetModulDatenObjekt(haupt).Clear();
        GetModulDatenObjekt(*neu).Clear();
        TScharenFeld* feld = legeFeldAn(*fall.flaeche, fall.breite, fall.halb);
        ASSERT_GT(feld->Scharen().size(), 5u);
        Drucke({false, false, false});
        const auto kopf = feldkoepfe(Texte());
        ASSERT_EQ(kopf.size(), 1u);
        // The half field is rounded once, after its panels are summed; rounding each panel first
        // could give another last digit. The full field is compared with the tree's own text
        // instead of a computed figure.
        const QString erwartet = fall.halb ? Format(QStringLiteral("%.3f qm"), {RoundDecimals(feld->Inhalt(), 3)})
                                           : Baumzahl(*fall.flaeche);
        const auto menge = Finde(erwartet);
        ASSERT_TRUE(menge) << erwartet.toStdString();
        EXPECT_EQ(menge->Ort.y(), kopf[0].Ort.y());
        if (fall.halb) {
            // Half the eaves should give about half the area; 0.6 leaves some margin. For the new
            // face that is a limit of about 56.5 against a half of about 47.1.
            EXPECT_LT(feld->Inhalt(), FlachInhalt(*fall.flaeche) * 0.6);
        }
    }
}

TEST_F(ScharenaufmassTest, WithAllOptionsOffOnlyTitleFieldBlocksAndCutLists)
{
    for (TFlaeche* f : dachflaechen())
        legeFeldAn(*f);
    Drucke({false, false, false});
    for (const char* nicht : {"Draufsicht 1:", "Ansicht von ", "Kante ", "Die Fläche wurde", "Rechteck"})
        EXPECT_TRUE(Beginnend(QString::fromUtf8(nicht)).empty()) << nicht;
    const auto koepfe = feldkoepfe(Texte());
    ASSERT_EQ(koepfe.size(), 2u);
    // The first field below the title block opens the second page.
    EXPECT_EQ(koepfe[0].Seite, 1);
    // Pages count from zero: the title stands on page 0 and the two fields on 1 and 2, which makes
    // the three pages expected at the end.
    EXPECT_EQ(koepfe[1].Seite, 2);
    EXPECT_EQ(Beginnend(QStringLiteral("Zuschnitt (vorläufige Systemwerte)")).size(), 2u);
    EXPECT_EQ(drucker->PageCount(), 3);
}

TEST_F(ScharenaufmassTest, TheCutListHasDecimalCommasAndTurnsBoldFromTheNotes)
{
    legeFeldAn(*dachflaechen().front());
    Drucke({false, false, false});
    const std::vector<Text> texte = Texte();
    auto kopf = std::find_if(texte.begin(), texte.end(),
                             [](const Text& t) { return t.Inhalt == QStringLiteral("Zuschnitt (vorläufige Systemwerte)"); });
    ASSERT_NE(kopf, texte.end());
    EXPECT_TRUE(kopf->Op->Bold);
    bool hinweise = false, regel = false;
    int zeilen = 0;
    for (auto it = kopf + 1; it != texte.end() && it->Seite == kopf->Seite; ++it) {
        // Other texts on the page are passed over: what stands at or above the heading, and what
        // does not start at the heading's left edge.
        if (it->Ort.y() <= kopf->Ort.y() || it->Ort.x() != kopf->Ort.x())
            continue;
        ++zeilen;
        // The flag is set before the comparison, so the line HINWEISE: must itself be bold, and so
        // must the lines after it, while those before it must not be.
        hinweise = hinweise || it->Inhalt == QStringLiteral("HINWEISE:");
        EXPECT_EQ(it->Op->Bold, hinweise) << it->Inhalt.toStdString();
        regel = regel || it->Inhalt.contains(QStringLiteral(" x Regel: Achse 0,630 / Zuschnitt 0,700 x "));
    }
    EXPECT_TRUE(hinweise) << "the sample system's notes";
    EXPECT_TRUE(regel);
    EXPECT_GE(zeilen, 6);
}

// The count lines of the groups: "<n> x <kind>: Achse ...".
std::vector<int> anzahlen(const std::vector<Text>& texte)
{
    std::vector<int> l;
    // The second pattern tells the group lines from the cut list, which writes a slash before
    // Zuschnitt where these have a metre sign and a comma. The number before the first blank is
    // the count.
    for (const Text& t : texte)
        if (t.Inhalt.contains(QStringLiteral(": Achse ")) && t.Inhalt.contains(QStringLiteral(" m, Zuschnitt ")))
            l.push_back(t.Inhalt.section(QLatin1Char(' '), 0, 0).toInt());
    return l;
}

TEST_F(ScharenaufmassTest, EqualPanelsShareAGroupWithinAClassOnly)
{
    const auto flaechen = dachflaechen();
    int scharen = 0;
    for (TFlaeche* f : flaechen)
        scharen += int(legeFeldAn(*f)->Scharen().size());
    // The third option switches on the group blocks of the single panels; with the first two off,
    // no plan or view is printed with them.
    Drucke({false, false, true});
    const std::vector<int> gemeinsam = anzahlen(Texte());
    // Both faces are equal: the narrow edge panels and the full ones.
    ASSERT_EQ(gemeinsam.size(), 2u);
    // The two counts together give the number of panels on both faces, so none is lost or counted
    // twice by the grouping.
    EXPECT_EQ(gemeinsam[0] + gemeinsam[1], scharen);

    // As a dormer face the second one is of another class: its panels group apart.
    flaechen[1]->SetUnterTyp(itGaube);
    Drucke({false, false, true});
    const std::vector<int> getrennt = anzahlen(Texte());
    // Two classes with two groups each. As the faces are equal, either class holds half of the
    // panels.
    ASSERT_EQ(getrennt.size(), 4u);
    EXPECT_EQ(getrennt[0] + getrennt[1], scharen / 2);
    EXPECT_EQ(getrennt[2] + getrennt[3], scharen / 2);
}

TEST_F(ScharenaufmassTest, AFaceOutsideTheTakeOffContributesNothing)
{
    const auto flaechen = dachflaechen();
    for (TFlaeche* f : flaechen)
        legeFeldAn(*f);
    // The field stays stored with its face; the switch on the face alone must keep it out of the
    // report.
    flaechen[0]->SetAufmassAusgabe(false);
    Drucke({false, false, true});
    const auto koepfe = feldkoepfe(Texte());
    ASSERT_EQ(koepfe.size(), 1u);
    EXPECT_EQ(koepfe[0].Inhalt, QStringLiteral("Scharenfeld auf ") + flaechen[1]->Name);
}

TEST_F(ScharenaufmassTest, AGroupOfFiveCornersStartsAPageAndSoDoesTheNext)
{
    // The gable wall: the panels under its top are rectangles with a triangle.
    TFlaeche* giebel = nullptr;
    // The loop ends at the first wall with five corners, which is two at the eaves height, two at
    // the foot and the top.
    for (int j = 0; j < haus->Count() && !giebel; ++j)
        if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(j)); f && f->Typ == ftWand && f->Count() == 5)
            giebel = f;
    ASSERT_TRUE(giebel);
    legeFeldAn(*giebel, 0.63);
    Drucke({false, false, true});
    const std::vector<Text> texte = Texte();
    // Each group block: the page of its edge list and its corner count.
    struct Block {
        int seite, ecken;
    };
    std::vector<Block> bloecke;
    for (const Text& t : texte) {
        // The edge number is padded to two places, hence the two blanks. Edge 1 opens a block and
        // is then counted by the next test as well, so a pentagon ends with ecken at 5.
        if (t.Inhalt == QStringLiteral("Kante  1"))
            bloecke.push_back({t.Seite, 0});
        if (t.Inhalt.startsWith(QStringLiteral("Kante ")) && !bloecke.empty())
            ++bloecke.back().ecken;
    }
    ASSERT_GE(bloecke.size(), 3u);
    // Counts the pairs with a block of more than four corners on either side. Without the check on
    // it below, the test would also pass if no such block had been printed.
    int hohe = 0;
    for (std::size_t i = 1; i < bloecke.size(); ++i)
        if (bloecke[i].ecken > 4 || bloecke[i - 1].ecken > 4) {
            ++hohe;
            EXPECT_GT(bloecke[i].seite, bloecke[i - 1].seite) << "block " << i;
        }
    EXPECT_GT(hohe, 0);
    EXPECT_FALSE(Beginnend(QStringLiteral("Die Fläche wurde in 2 berechenbare Einzelflächen aufgeteilt")).empty());
}

TEST_F(ScharenaufmassTest, AnOutlineShapeNumbersItsRemaindersAndAnEmptyGroupHasNoCountLine)
{
    // A star of eight corners goes through its outline rectangle.
    std::vector<RPunkt> stern;
    for (int i = 0; i < 8; ++i) {
        // Even corners lie at radius 1 and odd ones at 0.5, and the negative angle runs clockwise:
        // (1, 0), then about (0.354, -0.354), then (0, -1). The outline rectangle reaches from -1
        // to 1 both ways, which leaves one remainder in each of its four corners.
        const double w = -2 * M_PI * i / 8, r = i % 2 == 0 ? 1 : 0.5;
        stern.push_back({r * std::cos(w), r * std::sin(w), 0});
    }
    auto form = CreateFromArray<TFlaeche>(stern, ftUnbekannt, itNone, 0);
    // The group gets its shape but no panels, which is the empty case the count line must cope
    // with.
    TScharenListe gruppe(form.get());
    drucker = std::make_unique<TPagePrinter>();
    // The block is drawn directly and not through Drucke, so the document has to be opened by
    // hand. The fixture's printer is used so that Finde and Beginnend see the result.
    drucker->BeginDoc();
    TScharenAufmass aufmass(*projekt, *drucker, {});
    aufmass.ZeichneGruppenblock(gruppe);
    ASSERT_TRUE(Finde(QStringLiteral("Die Fläche wird über das Umrissrechteck abzgl. außen")));
    const auto reste = Beginnend(QStringLiteral("Fehlfläche "));
    ASSERT_EQ(reste.size(), 4u);
    for (std::size_t i = 0; i < reste.size(); ++i) {
        EXPECT_TRUE(reste[i].Inhalt.startsWith(QStringLiteral("Fehlfläche %1 (").arg(i + 1))) << i;
        EXPECT_TRUE(reste[i].Inhalt.endsWith(QStringLiteral(" qm)")));
    }
    EXPECT_EQ(Beginnend(QStringLiteral("Kante ")).size(), 8u);
    EXPECT_TRUE(anzahlen(Texte()).empty());
    // The remainders are hatched across.
    int schraffiert = 0;
    for (const auto& op : drucker->Canvas->Pages[0])
        schraffiert += op->Kind == pwPolygon && op->BrushStyle == bsDiagCross;
    EXPECT_GE(schraffiert, 4);
}

TEST_F(ScharenaufmassTest, DimensionLinesNeedRoomForTheirFigures)
{
    drucker = std::make_unique<TPagePrinter>();
    drucker->BeginDoc();
    TScharenAufmass aufmass(*projekt, *drucker, {});
    // Builds a rectangular panel with its corners in the order bottom left, bottom right, top
    // right, top left; the calls below rely on children 3 and 0 being the ends of the left long
    // edge.
    auto schare = [](double breite, double laenge) {
        auto s = std::make_unique<TSchare>();
        for (RPunkt p : {RPunkt{0, 0, 0}, RPunkt{breite, 0, 0}, RPunkt{breite, laenge, 0}, RPunkt{0, laenge, 0}})
            s->Add(new TPunkt(p, true));
        return s;
    };
    auto breit = schare(0.63, 5);
    aufmass.Bildrechteck = QRect(0, 0, 3000, 3000);
    SichtAlpha = 0, SichtBeta = -90, SichtGamma = 0;
    // The scale is fitted once, to the wide panel, and kept for the other two. If 5 m fill the
    // 3000 pixels, the widths of 0.63 and 0.05 come to 378 and 30 pixels, and the edge of 0.005 to
    // 3.
    FitViewScaleXY(aufmass.Bildrechteck, breit.get(), 1.0);
    const auto& seite = drucker->Canvas->Pages[0];
    auto zaehle = [&](TPWOpKind art) {
        return int(std::count_if(seite.begin(), seite.end(), [&](const auto& op) { return op->Kind == art; }));
    };
    // The counts before the first dimension line are the base, so anything recorded earlier does
    // not matter. They are not renewed between the panels: the expected numbers add up to 3, then
    // 6, then stay at 6.
    const int linien = zaehle(pwLine), texte = zaehle(pwText);

    auto* a = static_cast<TPunkt*>(breit->Child(3));
    auto* b = static_cast<TPunkt*>(breit->Child(0));
    aufmass.ZeichneMasslinie(*breit, *a, *b);
    EXPECT_EQ(zaehle(pwLine) - linien, 3) << "the line and its two ticks";
    ASSERT_EQ(zaehle(pwText) - texte, 1);
    EXPECT_EQ(seite.back()->Text, QStringLiteral("5,000"));
    // The figure is turned along the upright edge; either sense of rotation is accepted.
    EXPECT_NEAR(std::abs(seite.back()->Angle), 90, 1e-9);

    // A narrow panel: the line without its figure.
    auto schmal = schare(0.05, 5);
    aufmass.ZeichneMasslinie(*schmal, *static_cast<TPunkt*>(schmal->Child(3)), *static_cast<TPunkt*>(schmal->Child(0)));
    EXPECT_EQ(zaehle(pwLine) - linien, 6);
    EXPECT_EQ(zaehle(pwText) - texte, 1);

    // An edge of a few pixels: nothing.
    auto kurz = schare(0.63, 0.005);
    aufmass.ZeichneMasslinie(*kurz, *static_cast<TPunkt*>(kurz->Child(3)), *static_cast<TPunkt*>(kurz->Child(0)));
    EXPECT_EQ(zaehle(pwLine) - linien, 6);
}

// --- the window's command ------------------------------------------------------------------

class ScharenaufmassBefehl : public ScharenaufmassTest {
protected:
    void SetUp() override
    {
        ScharenaufmassTest::SetUp();
        // The user's documents folder inside the test's folder.
        dokumente = tmp.file(QStringLiteral("Dokumente"));
        QDir().mkpath(dokumente);
        // On Linux, Qt looks up the documents folder in user-dirs.dirs below XDG_CONFIG_HOME. The
        // variable must name an existing folder that can be written to, otherwise the assertion
        // stops the set-up here.
        const QString konfiguration = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
        QFile datei(konfiguration + QStringLiteral("/user-dirs.dirs"));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write("XDG_DOCUMENTS_DIR=\"" + dokumente.toUtf8() + "\"\n");
        datei.close();
        for (TFlaeche* f : dachflaechen())
            legeFeldAn(*f);
        // The draw list is emptied before the fields are registered, so it holds just one object
        // for each of the two faces. This happens before the viewer exists, which then draws the
        // finished list.
        projekt->FreeDrawObjects();
        RegisterScharenfelder(*projekt);
        viewer = std::make_unique<TProjektViewer>();
        viewer->resize(1000, 760);
        viewer->show();
        befehle = RichteMetalldachFensterEin(*viewer);
        QCoreApplication::processEvents();
        viewer->Redraw(true);
    }
    void TearDown() override
    {
        // Taken down in the reverse order of the set-up: the commands were made for the viewer,
        // and the viewer shows the project that the base fixture destroys last.
        befehle.reset();
        viewer.reset();
        ScharenaufmassTest::TearDown();
    }
    std::vector<TCADBase*> zeichenobjekte() const
    {
        std::vector<TCADBase*> l;
        for (int i = 0; projekt->DrawObjects && i < projekt->DrawObjects->Count(); ++i)
            l.push_back(projekt->DrawObjects->Child(i));
        return l;
    }

    QString dokumente;
    std::unique_ptr<TProjektViewer> viewer;
    std::unique_ptr<TDummyClass> befehle;
};

TEST_F(ScharenaufmassBefehl, TheButtonWritesTheNamedPdfThatReadsBack)
{
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "qpdf or poppler not installed";
    EXPECT_TRUE(viewer->btnCreateAufmass->isVisible());
    EXPECT_EQ(viewer->btnCreateAufmass->toolTip(), QStringLiteral("Scharenaufmaß erzeugen"));
    bool dialog = false;
    // Takes the place of the modal run and returns its result. The global form pointer must name
    // this form while the hook runs and be null again once the command is over.
    ScharenAufmassOptionenExecHook = [&](TScharenAufmassOptionenForm& f) {
        dialog = true;
        EXPECT_EQ(ScharenAufmassOptionenForm, &f);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Scharenaufmaß"));
        for (QCheckBox* c : {f.cbUebersicht, f.cb4Seiten, f.cbJedeschare})
            EXPECT_TRUE(c->isChecked()) << c->text().toStdString();
        return int(mrOk);
    };
    QString datei, titel;
    AufmassVorschauHook = [&](TPagePrinter& d, const QString& t, const QString& pdf) {
        titel = t;
        datei = pdf;
        QString fehler;
        d.SaveToPDF(fehler, pdf);
        EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    };
    // The click runs the whole command before it returns, dialog and preview included, so the
    // captured locals can be checked straight away.
    viewer->btnCreateAufmass->click();
    EXPECT_TRUE(dialog);
    EXPECT_EQ(ScharenAufmassOptionenForm, nullptr);
    EXPECT_EQ(titel, QStringLiteral("Scharenaufmaß"));
    EXPECT_EQ(datei, dokumente + QStringLiteral("/Hubrin/PDF-Aufmaße/Halle 3 Scharenaufmaß.pdf"));
    ASSERT_TRUE(QFileInfo::exists(datei));
    const auto pruefung = testsupport::QpdfCheck(datei);
    EXPECT_EQ(pruefung.ExitCode, 0) << pruefung.Out.toStdString() << pruefung.Err.toStdString();
    const QString text = testsupport::PdfText(datei);
    for (const char* soll : {"Aufmaß", "Scharenfeld auf", "Zuschnitt (vorläufige Systemwerte)",
                             "x Regel: Achse 0,630 / Zuschnitt 0,700 x", "Seite 1", "Halle 3"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(soll))) << soll;

    projekt->Name = QStringLiteral("../x");
    // The three characters before the x come out as two underscores, so a project name cannot add
    // a directory step and the file stays in the folder for take-offs.
    const QString ausbruch = AufmassPdfDatei(*projekt, QStringLiteral("Scharenaufmaß"));
    EXPECT_EQ(QFileInfo(ausbruch).absolutePath(), dokumente + QStringLiteral("/Hubrin/PDF-Aufmaße"));
    EXPECT_EQ(QFileInfo(ausbruch).fileName(), QStringLiteral("__x Scharenaufmaß.pdf"));
}

TEST_F(ScharenaufmassBefehl, CancelWritesNothing)
{
    ScharenAufmassOptionenExecHook = [](TScharenAufmassOptionenForm&) { return int(mrCancel); };
    bool ausgabe = false;
    // Stands in for the output step and sets a flag, which shows that the command stops after the
    // cancelled dialog and not somewhere later.
    ScharenaufmassAusgabeHook = [&](TProjekt&, const TScharenAufmassOptionen&) { ausgabe = true; };
    ScharenaufmassClick(*viewer);
    EXPECT_FALSE(ausgabe);
}

TEST_F(ScharenaufmassBefehl, TheWindowComesBackAlsoWhenTheOutputFails)
{
    ScharenAufmassOptionenExecHook = [](TScharenAufmassOptionenForm& f) {
        f.cbUebersicht->setChecked(false);
        return int(mrOk);
    };
    for (bool scheitert : {false, true}) {
        SichtAlpha = -60, SichtBeta = 0, SichtGamma = 30;
        Zeichenart = 1;
        viewer->Redraw(false);
        // Read after the redraw, because these are the values on screen when the command starts
        // and the ones that have to be there afterwards.
        const double drawFaktor = DrawFaktor, zoom = ZoomFaktor;
        const std::vector<TCADBase*> objekte = zeichenobjekte();
        ASSERT_EQ(objekte.size(), 2u);
        // Cleared on each pass, so the comparison at the end sees the messages of this pass alone:
        // none on success, exactly one on failure.
        boxes.messages.clear();
        TScharenAufmassOptionen gegeben;
        ScharenaufmassAusgabeHook = [&](TProjekt& p, const TScharenAufmassOptionen& o) {
            gegeben = o;
            EXPECT_FALSE(viewer->Image1->isVisible());
            if (scheitert) {
                // The real drawing, which fails half-way.
                TPagePrinter d;
                d.BeginDoc();
                // Really drawing the title and overviews and then freeing the draw objects leaves
                // the shared state disturbed when the exception is thrown. A bare throw would
                // leave nothing to restore and prove little.
                TScharenAufmass a(p, d, o);
                a.ZeichneTitelUndUebersichten();
                p.FreeDrawObjects();
                throw Exception(QStringLiteral("Zeichnung fehlgeschlagen"));
            }
            SchreibeScharenaufmass(p, o);
        };
        // The preview does nothing here, so the successful pass runs through the real output
        // without opening a window or saving a PDF from the hook.
        AufmassVorschauHook = [](TPagePrinter&, const QString&, const QString&) {};
        ScharenaufmassClick(*viewer);
        EXPECT_FALSE(gegeben.Uebersicht);
        EXPECT_TRUE(gegeben.VierSeiten && gegeben.Einzelscharen);
        EXPECT_EQ(SichtAlpha, -60) << scheitert;
        EXPECT_EQ(SichtBeta, 0);
        EXPECT_EQ(SichtGamma, 30);
        EXPECT_EQ(Zeichenart, 1);
        EXPECT_DOUBLE_EQ(DrawFaktor, drawFaktor);
        EXPECT_DOUBLE_EQ(ZoomFaktor, zoom);
        // Compares the pointers and their order: the same objects must be back in the draw list,
        // not merely as many.
        EXPECT_EQ(zeichenobjekte(), objekte);
        EXPECT_TRUE(viewer->Image1->isVisible());
        EXPECT_EQ(boxes.messages, scheitert ? QStringList{QStringLiteral("Zeichnung fehlgeschlagen")} : QStringList{});
    }
}

} // namespace
