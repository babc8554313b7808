// Valley lines, movement joints, their gullies and emergency overflows on
// the detail view of a flat roof with parapets: clicks on the flattened
// drawing land on the plan points they show, and each step's messages.
#include "CadTestSupport.h"
#include "ZeichenTestSupport.h"

#include "app/FlachdachLinien.h"
#include "app/MausFunktionen.h"
#include "building/StdFlachdach.h"
#include "cad/Flaeche.h"
#include "foundation/Journal.h"
#include "foundation/PascalFormat.h"
#include "foundation/ui/SpeedButton.h"
#include "roofparts/Durchdringung.h"
#include "roofparts/Flachdachsystem.h"
#include "roofparts/Notueberlauf.h"

#include <QButtonGroup>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <cmath>

using namespace massentest;

namespace {

// Fixture with a rectangular flat roof, parapets all round, shown in the detail view. Tests give
// points in plan coordinates, Schirm turns them into pixels and Klick sends them through the
// form's mouse handlers, so the tools run as they do under a real mouse.
class FlachdachLinien : public ZeichenFixture {
protected:
    void SetUp() override
    {
        ZeichenFixture::SetUp();
        // Typed distances and numbers in messages go through these settings; fixing them keeps the
        // expected texts independent of the machine's locale.
        DefaultFormatSettings() = TFormatSettings::German();
        // From here on messages are collected in meldungen and questions in abfragen, while
        // antwort and eingaben supply the replies, so no box blocks a test.
        DialogeAufzeichnen();
        // Replaces the gully dialog: notes the line length it was asked with and answers with the
        // test's current gullyWahl.
        GullyDialogHook() = [this](double laenge) {
            gullyFragen << laenge;
            return gullyWahl;
        };
        auto d = std::make_unique<TRechtEckFlachdach>();
        // Each wall becomes a parapet before the faces are intersected; the overflow tests need
        // one along the area's edge.
        for (int i = 0; i < d->WandAnzahl(); ++i)
            d->Wand(i)->SetWandtyp(fdwtAttika);
        d->IntersectFlaechen(true, false);
        // The unique_ptr gives the roof up to the project; dach remains a borrowed pointer.
        dach = d.release();
        AktuellesProjekt->Add(dach);
        // Stops at the first flat-roof area that is not temporary.
        for (int i = 0; i < dach->Count() && !flaeche; ++i)
            if (auto* f = dynamic_cast<TFlaeche*>(dach->Child(i)); f && f->Typ == ftFlachdach && !f->Temp)
                flaeche = f;
        ASSERT_TRUE(flaeche);
        Detailansicht(flaeche);
        // The single = is meant: it gives the shared helper this test's window and checks in one
        // step that there is one.
        ASSERT_TRUE(GetFlachdachLinienHelfer().Fenster = form.get());
    }
    void TearDown() override
    {
        // The hook captured this fixture, so it must be emptied before the fixture goes.
        GullyDialogHook() = {};
        // form can be null if SetUp failed early. Otherwise each tool left on the stack is popped,
        // so none outlives the test with pointers to its window or area.
        if (form)
            while (form->FMouseFunctions.GetTop())
                form->PopMouseFunction();
        // The detail object is an area of this test's project and is let go before the base class
        // tears down.
        SetDetailObjekt(nullptr);
        ZeichenFixture::TearDown();
    }
    // The screen position of a plan point of the area, as the detail view draws it.
    QPoint Schirm(const RPunkt& plan)
    {
        // A helper of its own keeps the state of the running tool untouched, and computing the map
        // on each call keeps it in step with the current view.
        TFlachdachLinienHelfer h;
        h.Flaeche = flaeche;
        EXPECT_TRUE(h.BerechneAbbildung());
        return h.GrundrissZuBildschirm(plan.X, plan.Y);
    }
    RPunkt Ecke(int i) { return flaeche->Punkt(i)->GetPosition(); }
    // A point of the area a share u across from corner 0 towards corner 2.
    RPunkt Innen(double u)
    {
        // Linear along the diagonal: 0 gives corner 0, 0.5 the middle, 1 corner 2. Shares between
        // 0 and 1 lie inside the rectangular area.
        const RPunkt a = Ecke(0), c = Ecke(2);
        return {a.X + u * (c.X - a.X), a.Y + u * (c.Y - a.Y), a.Z + u * (c.Z - a.Z)};
    }
    void Klick(QPoint p, int taste = mbLeft)
    {
        // The move comes first so that a tool following the mouse knows the position before the
        // press. Press and release share one pixel, so nothing is dragged.
        form->HandleMouseMove(0, p.x(), p.y());
        form->HandleMouseDown(taste, 0, p.x(), p.y());
        form->HandleMouseUp(taste, 0, p.x(), p.y());
    }
    // Collects the roof's parts of type T in list order, so a newly added part comes last. A base
    // type such as TFlachdachLinie matches valley lines and joints alike. The pointers are
    // borrowed and the list is a snapshot: call it again after placing or deleting.
    template <class T>
    std::vector<T*> Teile()
    {
        std::vector<T*> liste;
        for (int i = 0; i < dach->GetDachsystemteile()->Count(); ++i)
            if (auto* t = dynamic_cast<T*>(dach->GetDachsystemteile()->Child(i)))
                liste.push_back(t);
        return liste;
    }
    bool LinieAktiv()
    {
        // Asks whether the helper's placing click is on top of the form's tool stack. The deleting
        // tool uses LoeschenMausKlick and has to be asked for separately.
        return form->WerkzeugOben(Methode(&GetFlachdachLinienHelfer(), &TFlachdachLinienHelfer::MausKlick));
    }
    bool UeberlaufAktiv()
    {
        return form->WerkzeugOben(Methode(&GetNotueberlaufWerkzeug(), &TNotueberlaufWerkzeug::MausKlick));
    }
    // One full run of the valley line tool from a to b. The ASSERT leaves just this helper, not
    // the calling test.
    void Kehle(QPoint a, QPoint b)
    {
        StarteFlachdachLinienWerkzeug(*form, std::make_unique<TFlachdachTieflinie>(20), nullptr);
        ASSERT_TRUE(LinieAktiv());
        Klick(a);
        Klick(b);
    }

    TRechtEckFlachdach* dach = nullptr;
    TFlaeche* flaeche = nullptr;
    // One entry for each time the gully question was put, so its size tells how often.
    QList<double> gullyFragen;
    // The answer given for the next valley line: 2 puts a gully at both ends, 3 one in the middle,
    // -1 none.
    int gullyWahl = 2;
};

// Callers pass 0.1 for clicked points, which are rounded to pixels, and 1e-6 where one computed
// position is taken from another.
void ErwartePlan(const RPunkt& ist, const RPunkt& soll, double toleranz)
{
    EXPECT_NEAR(ist.X, soll.X, toleranz);
    EXPECT_NEAR(ist.Y, soll.Y, toleranz);
    EXPECT_NEAR(ist.Z, soll.Z, toleranz);
}

} // namespace

TEST_F(FlachdachLinien, TheMapsGoBetweenTheFlatDrawingAndThePlanBothWays)
{
    TFlachdachLinienHelfer h;
    h.Flaeche = flaeche;
    ASSERT_TRUE(h.BerechneAbbildung());
    ASSERT_TRUE(flaeche->FlachKopie);
    for (int i = 0; i < flaeche->Count(); ++i) {
        SCOPED_TRACE(i);
        // The expected pixel comes from the flattened copy itself, not from the helper, so both
        // directions are checked against an independent value. The copy's points match the area's
        // by index.
        const QPoint s = TPunkt(flaeche->FlachKopie->Punkt(i)->GetPosition(), true).ToScreen(DetailRechteck);
        const RPunkt p = Ecke(i);
        // One pixel of rounding is allowed.
        EXPECT_LE((h.GrundrissZuBildschirm(p.X, p.Y) - s).manhattanLength(), 1);
        // A pixel is a few centimetres at this scale.
        ErwartePlan(h.BildschirmZuGrundriss(s.x(), s.y()), p, 0.1);
    }
    // An area too thin to span a triangle on the screen cannot be mapped.
    TFlaeche duenn;
    // The strip is 10 long but only 1e-5 wide, so on the screen its corners fall practically on
    // one line.
    for (RPunkt p : {RPunkt{0, 0, 0}, RPunkt{10, 0, 0}, RPunkt{10, 1e-5, 0}, RPunkt{5, 1e-5, 0}})
        duenn.Add(new TPunkt(p, true));
    h.Flaeche = &duenn;
    EXPECT_FALSE(h.BerechneAbbildung());
}

TEST_F(FlachdachLinien, AValleyLineWithGulliesAtBothEndsAndOneSnappedOntoAGully)
{
    const RPunkt a = Innen(0.25), b = Innen(0.6);
    Kehle(Schirm(a), Schirm(b));
    EXPECT_FALSE(LinieAktiv()) << "one run places one line";
    ASSERT_EQ(Teile<TFlachdachTieflinie>().size(), 1u);
    TFlachdachTieflinie* l = Teile<TFlachdachTieflinie>()[0];
    ErwartePlan(l->GetStartpunkt(), a, 0.1);
    ErwartePlan(l->GetEndpunkt(), b, 0.1);
    EXPECT_EQ(l->Dachflaeche, flaeche);
    ASSERT_EQ(gullyFragen.size(), 1);
    // The dialog gets the plan length without height. Both ends were rounded to pixels, hence the
    // wider tolerance.
    EXPECT_NEAR(gullyFragen[0], std::hypot(b.X - a.X, b.Y - a.Y), 0.15);
    std::vector<TGully*> g = Teile<TGully>();
    ASSERT_EQ(g.size(), 2u);
    // Compared with the line's own ends rather than a and b, so pixel rounding plays no part.
    ErwartePlan(g[0]->GetPosition(), l->GetStartpunkt(), 1e-6);
    ErwartePlan(g[1]->GetPosition(), l->GetEndpunkt(), 1e-6);
    EXPECT_EQ(g[0]->Dachflaeche, flaeche);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Kehle setzen"));
    EXPECT_TRUE(AktuellesProjekt->IsModified());

    // The next line ends a few pixels beside the first gully: it snaps onto
    // it, and "both ends" adds only the gully at its start.
    const RPunkt c = Innen(0.1);
    // The offset of 3 and 2 pixels is a near miss on purpose: without snapping, the end would lie
    // beside the gully.
    Kehle(Schirm(c), Schirm(l->GetStartpunkt()) + QPoint(3, 2));
    ASSERT_EQ(Teile<TFlachdachTieflinie>().size(), 2u);
    TFlachdachTieflinie* zweite = Teile<TFlachdachTieflinie>()[1];
    // The snapped end takes over the gully's coordinates, so they agree exactly instead of within
    // a pixel.
    EXPECT_DOUBLE_EQ(zweite->GetEndpunkt().X, g[0]->GetPosition().X);
    EXPECT_DOUBLE_EQ(zweite->GetEndpunkt().Y, g[0]->GetPosition().Y);
    // Two gullies from the first line plus one at the new start; the snapped end already has its
    // own.
    ASSERT_EQ(Teile<TGully>().size(), 3u);
    ErwartePlan(Teile<TGully>()[2]->GetPosition(), zweite->GetStartpunkt(), 1e-6);

    // "In the middle": one gully at the midpoint.
    gullyWahl = 3;
    // Further along the diagonal than the gullies so far, the furthest being near 0.6, so neither
    // end snaps.
    const RPunkt d = Innen(0.8), e = Innen(0.9);
    Kehle(Schirm(d), Schirm(e));
    TFlachdachTieflinie* dritte = Teile<TFlachdachTieflinie>()[2];
    const RPunkt s = dritte->GetStartpunkt(), z = dritte->GetEndpunkt();
    ASSERT_EQ(Teile<TGully>().size(), 4u);
    ErwartePlan(Teile<TGully>()[3]->GetPosition(), {(s.X + z.X) / 2, (s.Y + z.Y) / 2, (s.Z + z.Z) / 2}, 1e-6);
}

TEST_F(FlachdachLinien, TheLineToolsMessagesAndWhatKeepsThemRunning)
{
    // A joint never asks for gullies; the same point twice and a click
    // outside keep the tool running with their message.
    StarteFlachdachLinienWerkzeug(*form, std::make_unique<TFlachdachBewegungsfuge>(20), nullptr);
    // The tool tip shows which point the tool is waiting for.
    EXPECT_EQ(form->Image1->toolTip(),
              QStringLiteral("Bitte den Anfangspunkt auf der Flachdachfläche anklicken (Rechtsklick bricht ab)"));
    const QPoint a = Schirm(Innen(0.3));
    Klick(a);
    EXPECT_EQ(form->Image1->toolTip(),
              QStringLiteral("Bitte den Endpunkt auf der Flachdachfläche anklicken (Rechtsklick bricht ab)"));
    EXPECT_TRUE(GetFlachdachLinienHelfer().Band) << "the rubber band follows the mouse";
    EXPECT_TRUE(GetFlachdachLinienHelfer().BandGestrichelt) << "a joint is dashed";
    // The same pixel again gives an end on the start. The tool refuses it and goes on waiting for
    // an end point.
    Klick(a);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QStringLiteral("Anfang und Ende liegen aufeinander - bitte einen anderen Endpunkt wählen."));
    // Continues the diagonal past corner 0 by a quarter of its length. With corner 0 at (100, 100)
    // and corner 2 at (500, 300) this gives (0, 50).
    const QPoint aussen = Schirm(Ecke(0)) + (Schirm(Ecke(0)) - Schirm(Ecke(2))) / 4;
    Klick(aussen);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[1], QStringLiteral("Bitte innerhalb der Flachdachfläche klicken."));
    EXPECT_TRUE(LinieAktiv());
    // The start from the first click survived both refusals, so one more valid click completes the
    // joint.
    Klick(Schirm(Innen(0.7)));
    EXPECT_FALSE(LinieAktiv());
    EXPECT_EQ(Teile<TFlachdachBewegungsfuge>().size(), 1u);
    EXPECT_TRUE(gullyFragen.isEmpty());
    EXPECT_TRUE(Teile<TGully>().empty());

    // A right click ends a run and drops the line not yet placed.
    StarteFlachdachLinienWerkzeug(*form, std::make_unique<TFlachdachTieflinie>(20), nullptr);
    Klick(Schirm(Innen(0.2)));
    // The position doesn't matter here; the right button alone ends the run.
    Klick(QPoint(10, 10), mbRight);
    EXPECT_FALSE(LinieAktiv());
    EXPECT_FALSE(GetFlachdachLinienHelfer().Linie);
    // The one line left is the joint placed above, as the base type counts both kinds.
    EXPECT_EQ(Teile<TFlachdachLinie>().size(), 1u);

    // Without a flat-roof area in the detail view nothing starts.
    meldungen.clear();
    // Takes away the area the tool needs, so starting it yields a message and no active tool.
    SetDetailObjekt(nullptr);
    StarteFlachdachLinienWerkzeug(*form, std::make_unique<TFlachdachTieflinie>(20), nullptr);
    EXPECT_FALSE(LinieAktiv());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Kehlen und Bewegungsfugen liegen auf der Flachdachfläche.")));
}

TEST_F(FlachdachLinien, DeletingALineAsksWithItsNameAndTakesOneUndoStep)
{
    // No gullies, so the line is the only part placed on the roof.
    gullyWahl = -1;
    const RPunkt a = Innen(0.3), b = Innen(0.7);
    Kehle(Schirm(a), Schirm(b));
    ASSERT_EQ(Teile<TFlachdachLinie>().size(), 1u);
    // Started without a line, the tool deletes instead of placing.
    StarteFlachdachLinienWerkzeug(*form, nullptr, nullptr);
    EXPECT_EQ(form->Image1->toolTip(), QStringLiteral("Bitte die Kehle oder Bewegungsfuge anklicken, die gelöscht "
                                                      "werden soll (Rechtsklick bricht ab)"));
    meldungen.clear();
    // This point is on the same diagonal but before the line's start at 0.3, so a hit must lie on
    // the drawn stretch, not on its extension.
    Klick(Schirm(Innen(0.1)));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0],
              QStringLiteral("Hier liegt keine Kehle und keine Bewegungsfuge. Bitte genauer auf die Linie klicken."));
    antwort = mrNo;
    // Three pixels off the middle of the line, which still counts as a hit.
    const QPoint mitte = (Schirm(a) + Schirm(b)) / 2 + QPoint(0, 3);
    Klick(mitte);
    ASSERT_EQ(meldungen.size(), 2);
    EXPECT_EQ(meldungen[1], QStringLiteral("Kehle (Tieflinie) löschen?"));
    EXPECT_EQ(Teile<TFlachdachLinie>().size(), 1u) << "No keeps it";
    antwort = mrYes;
    // After "No" the tool kept running, so the same click asks again without a restart.
    Klick(mitte);
    EXPECT_TRUE(Teile<TFlachdachLinie>().empty());
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Löschen"));
    // The deleting tool ends after one deleted line.
    EXPECT_FALSE(form->WerkzeugOben(Methode(&GetFlachdachLinienHelfer(), &TFlachdachLinienHelfer::LoeschenMausKlick)));
}

TEST_F(FlachdachLinien, TheGullyDialogRemembersItsAnswerOnlyOnOK)
{
    // Without the hook the real dialog opens.
    GullyDialogHook() = {};
    // Start value for the first case. Each later case begins with what the one before left behind,
    // so their order matters.
    GullyAntwort() = 2;
    struct Fall {
        const char* name;
        int waehle; // -1: Cancel
        // What FrageGullyAnKehle returns; gemerkt is what GullyAntwort() holds afterwards.
        int ergebnis;
        int gemerkt;
    };
    // Cancel returns -1 and leaves the 3 of the first case. "keinen Gully" also returns -1, but
    // being confirmed with OK it is remembered as 4.
    const Fall faelle[] = {
        {"in der Mitte", 3, 3, 3},
        {"Abbrechen", -1, -1, 3},
        {"keinen Gully", 4, -1, 4},
        {"am Anfang", 0, 0, 0},
    };
    int vorbelegt = -1;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Queued before the call because the dialog blocks in its own event loop, which then runs
        // this lambda. The captured locals stay valid, as the call returns after the dialog
        // closes.
        QTimer::singleShot(0, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(dlg);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Gully an der Kehle"));
            // The buttons come in child order, so the index serves as the answer number from 0 to
            // 4.
            QList<QRadioButton*> knoepfe = dlg->findChildren<QRadioButton*>();
            ASSERT_EQ(knoepfe.size(), 5);
            // Read before the choice is changed, otherwise the preselection would be lost.
            for (int i = 0; i < 5; ++i)
                if (knoepfe[i]->isChecked())
                    vorbelegt = i;
            if (f.waehle >= 0)
                knoepfe[f.waehle]->setChecked(true);
            // The click closes the dialog and lets the waiting call return.
            for (QPushButton* b : dlg->findChildren<QPushButton*>())
                if (b->text() == (f.waehle >= 0 ? QStringLiteral("OK") : QStringLiteral("Abbrechen")))
                    b->click();
        });
        // Kept from before the call, since OK overwrites the remembered answer.
        const int vorher = GullyAntwort();
        EXPECT_EQ(FrageGullyAnKehle(4.5), f.ergebnis);
        EXPECT_EQ(vorbelegt, vorher) << "the remembered answer is preselected";
        EXPECT_EQ(GullyAntwort(), f.gemerkt);
    }
}

TEST_F(FlachdachLinien, OverflowsAtTheParapetByCornerDistanceAndTheToolGoesOnWithACopy)
{
    // Edge 0 of the area runs along a parapet; a click a fifth along it.
    const RPunkt p0 = Ecke(0), p1 = Ecke(1);
    // Length of the edge in metres; the dialog speaks in centimetres, hence the factors of 100
    // below.
    const double g = std::sqrt(std::pow(p1.X - p0.X, 2) + std::pow(p1.Y - p0.Y, 2) + std::pow(p1.Z - p0.Z, 2));
    const QPoint s0 = Schirm(p0), s1 = Schirm(p1);
    const QPoint klick = s0 + (s1 - s0) / 5;
    StarteNotueberlaufWerkzeug(*form, std::make_unique<TNotueberlauf>(100), nullptr);
    ASSERT_TRUE(UeberlaufAktiv());
    EXPECT_EQ(form->Image1->toolTip(),
              QStringLiteral("Bitte den Rand der Flachdachfläche an der Attika anklicken, wo der Notüberlauf sitzen soll"));

    // Beyond the edge: the range in cm, then asked again with the typed text.
    eingaben = {QStringLiteral("99999"), QStringLiteral("150")};
    // One click runs the whole exchange: 99999 is refused with a message, the box comes up again
    // and 150 is taken. That makes two questions and one message.
    Klick(klick);
    ASSERT_EQ(abfragen.size(), 2);
    // The number after the first space is the proposed distance. A fifth of the edge is g * 100 /
    // 5 = g * 20 cm; the tolerance is a fortieth of the edge for pixel rounding. An edge of 10 m
    // gives 200 cm, give or take 25.
    EXPECT_NEAR(StrToFloatAny(abfragen[0].mid(abfragen[0].indexOf(u' ') + 1)), g * 20, g * 100 / 40.0) << "from the nearer, start corner";
    EXPECT_EQ(abfragen[1], QStringLiteral("Notüberlauf: 99999"));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], Format(QStringLiteral("Der Abstand muss zwischen 0 und %s cm liegen."),
                                   {FormatFloat(QStringLiteral("0.0"), g * 100)}));
    std::vector<TNotueberlauf*> u = Teile<TNotueberlauf>();
    ASSERT_EQ(u.size(), 1u);
    EXPECT_TRUE(u[0]->AtParapet);
    EXPECT_TRUE(u[0]->CornerDistanceGiven);
    // The 150 cm typed are stored as 1.5 m.
    EXPECT_DOUBLE_EQ(u[0]->CornerDistance, 1.5);
    // Along the edge from its start; the position lies 2 cm inside the parapet's inner face.
    const auto entlang = [&](const RPunkt& q) {
        // Projects the offset from p0 onto the edge's direction. What lies across the edge drops
        // out, so the small shift at the parapet does not disturb the result.
        return ((q.X - p0.X) * (p1.X - p0.X) + (q.Y - p0.Y) * (p1.Y - p0.Y)) / g;
    };
    EXPECT_NEAR(entlang(u[0]->GetPosition()), 1.5, 1e-6);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Notüberlauf setzen"));
    EXPECT_TRUE(AktuellesProjekt->IsModified());

    // It goes on with a copy, saying so; letters put the next at the corner.
    ASSERT_TRUE(UeberlaufAktiv());
    // The prompt for the next part is checked after a mouse move.
    form->HandleMouseMove(0, 5, 5);
    EXPECT_TRUE(form->FAufforderungText.startsWith(
        QStringLiteral("Weiteres Dachsystemteil „Notüberlauf“ platzieren, beenden mit rechter Maustaste\r\n")));
    eingaben = {QStringLiteral("abc")};
    // A fifth in from the other end, so the distance now counts from corner 1. "abc" is taken as
    // 0, which puts the overflow at that corner, a full g from p0.
    Klick(s1 + (s0 - s1) / 5);
    u = Teile<TNotueberlauf>();
    ASSERT_EQ(u.size(), 2u);
    EXPECT_DOUBLE_EQ(u[1]->CornerDistance, 0);
    EXPECT_NEAR(entlang(u[1]->GetPosition()), g, 1e-6) << "measured from the nearer, end corner";
    // A run that placed overflows ends silently.
    Klick(QPoint(5, 5), mbRight);
    EXPECT_FALSE(UeberlaufAktiv());
    // The "not placed" status belongs to runs that placed nothing.
    EXPECT_NE(form->StatusPanel0->text(), QStringLiteral("Notüberlauf nicht gesetzt"));
}

TEST_F(FlachdachLinien, AnOverflowRunWithoutPlacementAndClicksBesideTheParapet)
{
    StarteNotueberlaufWerkzeug(*form, std::make_unique<TNotueberlauf>(100), nullptr);
    // Inside the area, far from every edge.
    Klick(Schirm(Innen(0.5)));
    // Unlike the line tools, a click off the edge ends this run after its message.
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Bitte genau auf den Rand der Flachdachfläche klicken")));
    EXPECT_FALSE(UeberlaufAktiv());
    EXPECT_EQ(form->StatusPanel0->text(), QStringLiteral("Notüberlauf nicht gesetzt"));
    EXPECT_TRUE(Teile<TNotueberlauf>().empty());

    // Cancel in the distance box places nothing.
    StarteNotueberlaufWerkzeug(*form, std::make_unique<TNotueberlauf>(100), nullptr);
    // On the edge this time, so the distance is asked. No reply is waiting in eingaben, and the
    // box counts as cancelled.
    Klick((Schirm(Ecke(0)) + Schirm(Ecke(1))) / 2);
    EXPECT_EQ(abfragen.size(), 1);
    EXPECT_FALSE(UeberlaufAktiv());
    EXPECT_TRUE(Teile<TNotueberlauf>().empty());

    // A right click on a placed overflow opens its dialog; a change redraws.
    auto* u = new TNotueberlauf(100);
    const RPunkt p0 = Ecke(0), p1 = Ecke(1);
    // Takes a point on the edge, here its middle, and the edge's direction, which need not have
    // length 1.
    ASSERT_TRUE(u->PlatziereAnAttika(dach, {(p0.X + p1.X) / 2, (p0.Y + p1.Y) / 2, p0.Z},
                                     {p1.X - p0.X, p1.Y - p0.Y, p1.Z - p0.Z}));
    u->Dachflaeche = flaeche;
    // The roof's part list takes the overflow over; u is used below just to compare.
    dach->GetDachsystemteile()->Add(u);
    // The part was added without a tool, so the view is painted by hand before the click.
    form->Image1Paint();
    TNotueberlauf* bearbeitet = nullptr;
    // Stands in for the edit dialog: notes which overflow was passed and reports a change by
    // returning true.
    EntwaesserungsteilDienste().BearbeiteNotueberlauf = [&](TNotueberlauf& teil) {
        bearbeitet = &teil;
        return true;
    };
    const QPoint m = (Schirm(p0) + Schirm(p1)) / 2;
    // The runs above have ended, so this right click reaches the part instead of ending a tool.
    Klick(m, mbRight);
    // The service would otherwise keep a lambda that refers to a local variable of this test.
    EntwaesserungsteilDienste().BearbeiteNotueberlauf = {};
    EXPECT_EQ(bearbeitet, u);
}
