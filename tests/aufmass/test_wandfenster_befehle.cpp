// The wall-window commands with scripted dialog answers, telling the building
// that holds the wall, and the drawing of the windows.
#include "AufmassTestSupport.h"

#include "cad/Wandfensterdaten.h"
#include "foundation/RecordingCanvas.h"
#include "foundation/globals.h"

using namespace cadtest;
using namespace aufmasstest;

namespace {

// A building in the current project with a 6 m wall, 3 m high, in the plane
// y = 0, its original saved; the hooks record what the commands do.
class WandfensterBefehle : public CadFixture {
protected:
    // The order matters: the wall must be in the building before SaveOriginalFlaechen, or the
    // saved originals would lack it. The hooks are set last and capture this, so they write into
    // the members of the running test.
    void SetUp() override
    {
        CadFixture::SetUp();
        m_alt = AktuellesProjekt;
        AktuellesProjekt = &projekt;
        dach = new TDach();
        projekt.Add(dach);
        const RPunkt ecken[] = {{0, 0, 0}, {0, 0, 3}, {6, 0, 3}, {6, 0, 0}};
        wand = CreateFromArray<TFlaeche>(ecken, ftWand, itNone, 0).release();
        dach->Add(wand);
        dach->SaveOriginalFlaechen();
        SaveForUndoHook = [this](const QString& text) { schritte << text; };
        ObjektEntferntHook = [this](TCADBase* obj) { entfernt.push_back(obj); };
        FensterDialogHook = [this](const QString& name, double laenge, TWandfensterDaten& daten) {
            // The values are recorded before an answer changes them, so dialoge shows what the
            // command offered, not what was entered.
            dialoge.push_back({name, laenge, daten});
            // With no answer left the dialog counts as cancelled. This also ends a command that
            // keeps reopening it.
            if (antworten.empty())
                return false;
            const bool ok = antworten.front()(daten);
            antworten.erase(antworten.begin());
            return ok;
        };
    }
    // The former project is restored here because projekt is a member and is destroyed after
    // TearDown; AktuellesProjekt would otherwise point to a dead object.
    void TearDown() override
    {
        AktuellesProjekt = m_alt;
        CadFixture::TearDown();
    }
    // The building holds a single wall, so its saved original is child 0. The result is null if
    // that child is not a TFlaeche, hence the ASSERT before its first use.
    TFlaeche* original() const { return dynamic_cast<TFlaeche*>(dach->OriginalFlaechen->Child(0)); }

    struct Dialog {
        QString name;
        double laenge;
        TWandfensterDaten daten; // as handed to the dialog
    };
    TProjekt projekt;
    // Both pointers are borrowed: the building was added to projekt and the wall to the building,
    // so the tests do not delete them.
    TDach* dach = nullptr;
    TFlaeche* wand = nullptr;
    QStringList schritte;
    std::vector<TCADBase*> entfernt;
    std::vector<Dialog> dialoge;
    // One entry per opening of the dialog, used up from the front. An answer edits the data in
    // place and returns true for OK.
    std::vector<std::function<bool(TWandfensterDaten&)>> antworten;

private:
    TProjekt* m_alt = nullptr;
};

TEST_F(WandfensterBefehle, BadMeasuresReopenTheDialogWithTheValuesAsEntered)
{
    // 5.5 + 1 = 6.5 runs past the 6 m wall, so these values are refused and the dialog has to open
    // again.
    antworten.push_back([](TWandfensterDaten& d) {
        d.Mittig = false;
        d.AbstandLinks = 5.5;
        d.Breite = 1;
        return true;
    });
    // Changes the distance alone. The width of 1 and the switched-off centring must come from the
    // first answer, which is why the window later spans 2 to 3.
    antworten.push_back([](TWandfensterDaten& d) {
        d.AbstandLinks = 2;
        return true;
    });
    wand->PopUpFensterEinsetzen();

    ASSERT_EQ(dialoge.size(), 2u);
    QString typname;
    wand->GetFlaechenTypName(typname);
    EXPECT_EQ(dialoge[0].name, typname);
    EXPECT_DOUBLE_EQ(dialoge[0].laenge, 6);
    // The house-wall defaults, centred.
    EXPECT_DOUBLE_EQ(dialoge[0].daten.Breite, 1.01);
    EXPECT_DOUBLE_EQ(dialoge[0].daten.Bruestung, 0.9);
    EXPECT_TRUE(dialoge[0].daten.Mittig);
    EXPECT_FALSE(dialoge[0].daten.Gaubenfront);
    EXPECT_DOUBLE_EQ(dialoge[1].daten.AbstandLinks, 5.5);
    EXPECT_FALSE(dialoge[1].daten.Mittig);

    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].contains(QStringLiteral("liegt nicht komplett in der Wand")));
    EXPECT_EQ(boxes.types[0], TMsgDlgType::mtWarning);
    // One undo step and one notice for the wall, although the dialog opened twice: the refused
    // attempt leaves no trace in either list.
    EXPECT_EQ(schritte, QStringList{QStringLiteral("Fenster einsetzen")});
    EXPECT_EQ(entfernt, std::vector<TCADBase*>{wand});
    ASSERT_EQ(wand->GetWandfensterAnzahl(), 1);
    auto* fenster = dynamic_cast<TFlaeche*>(wand->Fehlflaechen->Child(0));
    RPunkt min, max;
    InitMinMax(min, max);
    fenster->GetMinMax(min, max);
    EXPECT_NEAR(min.X, 2, 1e-9);
    EXPECT_NEAR(max.X, 3, 1e-9);
    EXPECT_NEAR(min.Z, 0.9, 1e-9);
    // The building has its original wall told, so solving again keeps the window.
    ASSERT_TRUE(original());
    EXPECT_EQ(original()->GetWandfensterAnzahl(), 1);
}

TEST_F(WandfensterBefehle, SillHeightOfHouseAndDormerWalls)
{
    struct Fall {
        TInternalType unterTyp;
        qint32 geschoss;
        double erwarteteUnterkante, erwarteteBreite;
    };
    // The dormer front ignores the storey; its defaults are its own.
    const Fall faelle[] = {{itNone, 1, 1.9, 1.01}, {itGaube, 2, 0.1, 0.8}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(int(fall.unterTyp));
        // Removes the window of the pass before, so the count is 1 again and child 0 is the new
        // window.
        wand->EntferneWandfenster();
        wand->UnterTyp = fall.unterTyp;
        antworten.push_back([&](TWandfensterDaten& d) {
            d.Geschoss = fall.geschoss;
            d.Hoehe = 0.5;
            // The storey height is entered for the house wall alone; the dormer pass leaves it as
            // offered.
            if (!d.Gaubenfront)
                d.Geschosshoehe = 1.0;
            return true;
        });
        wand->PopUpFensterEinsetzen();
        ASSERT_EQ(wand->GetWandfensterAnzahl(), 1);
        RPunkt min, max;
        InitMinMax(min, max);
        dynamic_cast<TFlaeche*>(wand->Fehlflaechen->Child(0))->GetMinMax(min, max);
        EXPECT_NEAR(min.Z, fall.erwarteteUnterkante, 1e-9);
        EXPECT_NEAR(max.X - min.X, fall.erwarteteBreite, 1e-9);
        EXPECT_EQ(dialoge.back().daten.Gaubenfront, fall.unterTyp == itGaube);
    }
}

TEST_F(WandfensterBefehle, WallsThatTakeNoWindowAndCancel)
{
    struct Fall {
        const char* was;
        std::function<void(TFlaeche&)> vorbereiten;
        const char* text; // none: no box
        TMsgDlgType typ;
        size_t dialoge;
    };
    // The first three cases are turned down before any dialog opens, so they expect 0 dialogs. The
    // last one gets as far as the dialog and is cancelled there, because antworten is empty.
    const Fall faelle[] = {
        {"chimney wall", [](TFlaeche& w) { w.UnterTyp = itKamin; },
         "Fenster lassen sich nur in Haus- und Gaubenwände einsetzen.", TMsgDlgType::mtInformation, 0},
        {"roof area", [](TFlaeche& w) { w.Typ = ftDach; },
         "Fenster lassen sich nur in Haus- und Gaubenwände einsetzen.", TMsgDlgType::mtInformation, 0},
        {"no frame", [](TFlaeche& w) { w.Clear(); },
         "Die Lage dieser Wand lässt sich nicht bestimmen - es wurde kein Fenster eingesetzt.",
         TMsgDlgType::mtWarning, 0},
        {"cancelled", [](TFlaeche&) {}, nullptr, TMsgDlgType::mtWarning, 1},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        // Each case works on its own copy, so changing the type or clearing the corners leaves the
        // fixture's wall as it was.
        TFlaeche w;
        w.Assign(*wand);
        fall.vorbereiten(w);
        // The recorded boxes and dialogs are emptied for each case, while schritte and entfernt
        // collect over all of them and are checked once after the loop.
        boxes.messages.clear();
        boxes.types.clear();
        dialoge.clear();
        w.PopUpFensterEinsetzen();
        if (fall.text) {
            ASSERT_EQ(boxes.messages.size(), 1);
            EXPECT_EQ(boxes.messages[0], QString::fromUtf8(fall.text));
            EXPECT_EQ(boxes.types[0], fall.typ);
        } else {
            EXPECT_TRUE(boxes.messages.isEmpty());
        }
        EXPECT_EQ(dialoge.size(), fall.dialoge);
        EXPECT_EQ(w.GetWandfensterAnzahl(), 0);
    }
    EXPECT_TRUE(schritte.isEmpty());
    EXPECT_TRUE(entfernt.empty());
}

TEST_F(WandfensterBefehle, RemovingAsksFirstAndKeepsOtherOpenings)
{
    wand->PopUpWandfensterEntfernen();
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], QStringLiteral("In diese Wand sind keine Fenster eingesetzt."));
    EXPECT_EQ(boxes.types[0], TMsgDlgType::mtInformation);

    QString meldung;
    // Inserting by measures changes this wall alone; ErneuereWandfenster below is what carries
    // both windows over to the saved original.
    wand->FensterEinsetzenMitMassen(1, 1, 1, 1, false, meldung, false);
    wand->FensterEinsetzenMitMassen(4, 1, 1, 1, false, meldung, false);
    const RPunkt kamin[] = {{2.5, 0, 2}, {2.5, 0, 2.5}, {3.5, 0, 2.5}, {3.5, 0, 2}};
    // The opening has the same Typ and UnterTyp as an inserted window, so these two fields cannot
    // tell them apart. It lies between the windows, which span 1 to 2 and 4 to 5.
    TFehlFlaeche* oeffnung = CreateFromArray<TFehlFlaeche>(kamin, ftWand, itFehl, 0).release();
    wand->Fehlflaechen->Add(oeffnung);
    dach->ErneuereWandfenster(QStringLiteral("Test"));
    ASSERT_EQ(original()->GetWandfensterAnzahl(), 2);

    boxes.messages.clear();
    // Answering No must leave the windows in place and record no undo step.
    boxes.answer = mrNo;
    wand->PopUpWandfensterEntfernen();
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0], QStringLiteral("Alle 2 eingesetzten Fenster dieser Wand entfernen?"));
    EXPECT_EQ(wand->GetWandfensterAnzahl(), 2);
    EXPECT_TRUE(schritte.isEmpty());

    boxes.answer = mrYes;
    wand->PopUpWandfensterEntfernen();
    EXPECT_EQ(wand->GetWandfensterAnzahl(), 0);
    ASSERT_EQ(wand->Fehlflaechen->Count(), 1);
    // Comparing the pointer shows that the very same opening survived, not a copy put in its
    // place.
    EXPECT_EQ(wand->Fehlflaechen->Child(0), oeffnung);
    EXPECT_EQ(schritte, QStringList{QStringLiteral("Wandfenster entfernen")});
    EXPECT_EQ(entfernt, std::vector<TCADBase*>{wand});
    // The saved original loses its windows too; they could otherwise return when the building is
    // solved again.
    EXPECT_EQ(original()->GetWandfensterAnzahl(), 0);
}

TEST_F(WandfensterBefehle, WindowsAreDrawnInBlueAndFilledInTheFilledStyles)
{
    DrawFaktor = 20;
    AllesZeichnen = true;
    QString meldung;
    TFehlFlaeche* fenster = wand->FensterEinsetzenMitMassen(1, 1, 1, 1, false, meldung, false);
    ASSERT_TRUE(fenster);
    const QRect rect(0, 0, 400, 300);
    struct Fall {
        quint8 zeichenart;
        bool markiert;
        const char* op; // none: not drawn
        int breite;
    };
    const Fall faelle[] = {{1, false, "Polygon", 1}, {3, false, "Polygon", 1}, {0, false, "Polyline", 1},
                           {6, true, "Polyline", 2}, {4, false, nullptr, 0}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(int(fall.zeichenart));
        Zeichenart = fall.zeichenart;
        // Set in every pass, so the mark of the selected case does not carry over into the next
        // one.
        fenster->Selected = fall.markiert;
        RecordingCanvas canvas;
        wand->Paint(rect, canvas);
        std::vector<TCanvasCall> blau;
        for (const TCanvasCall& c : canvas.Calls)
            if ((c.Op == QLatin1String("Polygon") || c.Op == QLatin1String("Polyline")) && c.Pen.Color == 0xFF0000)
                blau.push_back(c);
        if (!fall.op) {
            EXPECT_TRUE(blau.empty());
            continue;
        }
        ASSERT_EQ(blau.size(), 1u);
        EXPECT_EQ(blau[0].Op, QLatin1String(fall.op));
        // Four corners plus the first one repeated, so that a Polyline closes as well.
        ASSERT_EQ(blau[0].Points.size(), 5u);
        EXPECT_EQ(blau[0].Points.front(), blau[0].Points.back());
        EXPECT_EQ(blau[0].Pen.Width, fall.breite);
        if (blau[0].Op == QLatin1String("Polygon")) {
            EXPECT_EQ(blau[0].Brush.Color, TColor(0xFFFF80));
        }
    }
    // The canvas is left as it was found.
    RecordingCanvas canvas;
    // Values that differ from the window's own pen and brush, so a setting that was not put back
    // would show.
    canvas.Pen.Color = 0x123456;
    canvas.Pen.Width = 3;
    canvas.Brush.Color = 0x654321;
    canvas.Brush.Style = bsClear;
    Zeichenart = 1;
    // Called directly rather than through Paint, so the check covers this method's own restoring
    // of pen and brush. Zeichenart 1 is a filled style, which makes it use both.
    wand->PaintWandfenster(rect, canvas);
    EXPECT_EQ(canvas.Pen.Color, TColor(0x123456));
    EXPECT_EQ(canvas.Pen.Width, 3);
    EXPECT_EQ(canvas.Brush.Color, TColor(0x654321));
    EXPECT_EQ(canvas.Brush.Style, bsClear);
}

} // namespace
