// The report's roof-system parts: sorted into kinds, one group heading per
// main kind and one line with the count per kind.
#include "AufmassBerichtTestSupport.h"
#include "project/AufmassBericht.h"

#include "cad/aufmasskonstanten.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"
#include "roofparts/Dachsystem.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Flachdachsystem.h"
#include "roofparts/Laufanlage.h"
#include "roofparts/Lichtkuppel.h"
#include "roofparts/Notueberlauf.h"

using namespace berichttest;

namespace {

// Fixture with one roof in the project and the section for roof-system parts switched on. Parts
// are added to the roof through Teil, then the report is printed, and the checks match a name with
// the count printed in the same row.
class AufmassTeile : public BerichtFixture {
protected:
    void SetUp() override
    {
        BerichtFixture::SetUp();
        UserSettings.aoDachsystemteile = true;
        dach = new TDach();
        projekt->Add(dach);
    }
    template <class T>
    T* Teil(T* teil)
    {
        // Returns the pointer with its own type, so a test can add a part and set Kind or Art on
        // it in one go. That is early enough, because the values are read when printing.
        dach->GetDachsystemteile()->Add(teil);
        return teil;
    }
    static QString Zeilenname(TCADBase& teil)
    {
        // Gets the expected row text from the part's own pair of types through the name table, so
        // the tests need not repeat the wording.
        const TMengenTyp t = teil.GetMengenTyp();
        return GetDachsystemteilName(t.HauptTyp, t.UnterTyp, true);
    }
    // The count printed on the line of the name, or empty.
    QString Anzahl(const QString& name) const
    {
        // Name and count are separate texts on the page. They belong together when page and height
        // are equal, and the ending " Stück" tells the count from the name. A missing name or
        // count gives an empty string, which fails the comparison at the caller.
        const auto t = Finde(name);
        if (!t)
            return {};
        for (const Text& u : Texte())
            if (u.Seite == t->Seite && u.Ort.y() == t->Ort.y() && u.Inhalt.endsWith(QStringLiteral(" Stück")))
                return u.Inhalt;
        return {};
    }

    TDach* dach = nullptr;
};

TEST_F(AufmassTeile, OldPipesAndPenetrationsOfKindZeroShareOneLine)
{
    // The pipe class and a penetration of the kind dkDunstrohr report the same pair of types. They
    // are therefore counted on one line, 1 + 1 = 2, while the other two kinds keep lines of their
    // own.
    TDunstrohr* rohr = Teil(new TDunstrohr(100));
    auto* neu = Teil(new TDurchdringung(100));
    neu->Kind = dkDunstrohr;
    auto* luefter = Teil(new TDurchdringung(100));
    luefter->Kind = dkLuefter;
    auto* sonstige = Teil(new TDurchdringung(100));
    sonstige->Kind = dkSonstige;
    Teil(new TFlachdachTieflinie(50)); // lines are no parts of the take-off
    Drucke();
    ASSERT_TRUE(Enthaelt(QStringLiteral("Dachsystemteile")));
    const auto gruppe = Finde(QStringLiteral("Dachsystemteile Flachdach Dachdurchdringungen"));
    ASSERT_TRUE(gruppe);
    EXPECT_TRUE(gruppe->Op->Bold);
    EXPECT_FALSE(gruppe->Op->Underline);
    // The heading is indented by 5 mm from the inner edge and its rows by 12 mm, so rows stand 7
    // mm further in.
    EXPECT_EQ(gruppe->Ort.x(), drucker->MMToPixelX(20 + TAufmassBericht::Innenrand + 5));
    EXPECT_EQ(Anzahl(Zeilenname(*rohr)), QStringLiteral("2 Stück"));
    EXPECT_EQ(Anzahl(Zeilenname(*luefter)), QStringLiteral("1 Stück"));
    EXPECT_EQ(Anzahl(Zeilenname(*sonstige)), QStringLiteral("1 Stück"));
    const auto zeile = Finde(Zeilenname(*rohr));
    EXPECT_EQ(zeile->Ort.x(), drucker->MMToPixelX(20 + TAufmassBericht::Innenrand + 12));
    EXPECT_GT(zeile->Ort.y(), gruppe->Ort.y());
}

TEST_F(AufmassTeile, GroupsInTableOrderEachWithItsHeading)
{
    // The windows are added before the drainage parts but print after them: the order comes from
    // the table of kinds, not from the order in the roof.
    auto* fenster = Teil(new TLichtkuppel(100));
    fenster->Kind = 2;
    auto* kuppel = Teil(new TLichtkuppel(100));
    kuppel->Kind = 1;
    TGully* gully = Teil(new TGully(100));
    Teil(new TGully(100));
    TNotueberlauf* ueberlauf = Teil(new TNotueberlauf(100));
    Drucke();
    const auto entwaesserung = Finde(QStringLiteral("Dachsystemteile Flachdach Entwässerung"));
    const auto fensterGruppe = Finde(QStringLiteral("Dachsystemteile Flachdachfenster und Lichtkuppeln"));
    ASSERT_TRUE(entwaesserung && fensterGruppe);
    EXPECT_LT(entwaesserung->Ort.y(), fensterGruppe->Ort.y());
    EXPECT_EQ(Anzahl(Zeilenname(*gully)), QStringLiteral("2 Stück"));
    EXPECT_EQ(Anzahl(Zeilenname(*ueberlauf)), QStringLiteral("1 Stück"));
    // Two objects of the same class get separate lines when Kind differs. Each line shows its own
    // count of 1.
    EXPECT_EQ(Anzahl(Zeilenname(*fenster)), QStringLiteral("1 Stück"));
    EXPECT_EQ(Anzahl(Zeilenname(*kuppel)), QStringLiteral("1 Stück"));
    // A group without parts leaves no heading behind.
    EXPECT_FALSE(Enthaelt(QStringLiteral("Dachsystemteile Flachdach Dachdurchdringungen")));
}

TEST_F(AufmassTeile, WalkwayStepsAndSnowGuardUnderTheirGroupHeadings)
{
    for (int i = 0; i < 3; ++i)
        Teil(new TSteigTritt());
    Teil(new TSchneefanggitter());
    // The class alone does not decide the row of a grating; Art picks it, here dsdbLangrost within
    // the walkway group.
    Teil(new TLaufrost())->Art = dsdbLangrost;
    Drucke();
    EXPECT_EQ(Anzahl(QStringLiteral("Steigtritte")), QStringLiteral("3 Stück"));
    EXPECT_EQ(Anzahl(QStringLiteral("Schneefanggitter")), QStringLiteral("1 Stück"));
    EXPECT_EQ(Anzahl(GetDachsystemteilName(htdsDachbegehung, dsdbLangrost, true)), QStringLiteral("1 Stück"));
    const auto begehung = Finde(QStringLiteral("Dachsystemteile Dachbegehung"));
    const auto schnee = Finde(QStringLiteral("Dachsystemteile Schneesicherung"));
    const auto tritte = Finde(QStringLiteral("Steigtritte"));
    const auto gitter = Finde(QStringLiteral("Schneefanggitter"));
    ASSERT_TRUE(begehung && schnee && tritte && gitter);
    // The chain of heights proves that each row stands under its own heading: walkway heading,
    // steps, snow guard heading, snow guard.
    EXPECT_LT(begehung->Ort.y(), tritte->Ort.y());
    EXPECT_LT(tritte->Ort.y(), schnee->Ort.y());
    EXPECT_LT(schnee->Ort.y(), gitter->Ort.y());
}

TEST_F(AufmassTeile, GratingOfAnotherKindIsNoWalkway)
{
    // A value of Art that does not belong to gratings ends the report with an exception, instead
    // of being counted under a wrong name.
    Teil(new TLaufrost())->Art = dsdbStand;
    EXPECT_THROW(Drucke(), Exception);
}

TEST_F(AufmassTeile, NoPartsNoSectionAndNoPage)
{
    Drucke();
    // Page count without parts as the reference, so the test does not depend on how long the rest
    // of the report is.
    const int ohne = Seiten();
    EXPECT_FALSE(Enthaelt(QStringLiteral("Dachsystemteile")));
    // Low lines and movement joints are known and skipped quietly. They differ from a class the
    // report does not know, which raises an exception.
    Teil(new TFlachdachTieflinie(50));
    Teil(new TFlachdachBewegungsfuge(50));
    Drucke();
    EXPECT_EQ(Seiten(), ohne);
    EXPECT_FALSE(Enthaelt(QStringLiteral("Dachsystemteile")));
}

TEST_F(AufmassTeile, UnknownPartStopsTheReport)
{
    Teil(new TGully(100));
    // A part of the base class matches none of the known kinds. The gully before it is valid and
    // does not keep the report from stopping.
    Teil(new TCADBase());
    try {
        Drucke();
        // Reached when printing went through; without it the test would pass with no exception at
        // all.
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        // Caught by hand because the text matters: it names the class, so the user can find the
        // part that stopped the report.
        EXPECT_EQ(e.Message(), QStringLiteral("Dachsystemteile der Klasse TCADBase werden im Aufmaß nicht berücksichtigt!"));
    }
}

} // namespace
