// The arrangement page: the face laid flat with its reference heights, and
// synthetic mouse events placing, snapping and refusing windows.

#include "PlanerTestSupport.h"

#include "building/Dachfenster.h"
#include "building/Raumliste.h"
#include "cad/Flaeche.h"
#include "cad/Verlegeraster.h"
#include "foundation/HintDlgs.h"
#include "planner/ui/OrviaAnordnungU.h"

#include <QImage>
#include <QComboBox>
#include <QMenu>
#include <QMimeData>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

namespace {

using planertest::Artikel;

// Sends one mouse event directly to the widget. It is handled before the call returns, so a test
// can check the result at once. The button counts as held only during a press; a move carries no
// button at all.
void maus(QWidget* w, QEvent::Type typ, Qt::MouseButton knopf, const QPoint& p)
{
    const Qt::MouseButtons gedrueckt = typ == QEvent::MouseButtonPress ? Qt::MouseButtons(knopf) : Qt::NoButton;
    QMouseEvent e(typ, QPointF(p), QPointF(w->mapToGlobal(p)), typ == QEvent::MouseMove ? Qt::NoButton : knopf,
                  gedrueckt, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

// Sets up a page showing a roof face of 40 degrees, 6 m wide and 3 / cos 40 = 3.92 m along the
// slope. Tests give positions in metres on the face laid flat and turn them into pixels with bei.
class AnordnungGui : public planertest::PlanerFixture {
protected:
    void SetUp() override
    {
        PlanerFixture::SetUp();
        BlendrahmenabstandNeben = 0.12;
        BlendrahmenabstandUeber = 0.10;
        fenster.reset(Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("M04"), QStringLiteral("QGL M04 0312")));
        solar.reset(Artikel<TOrviaFenster>(QStringLiteral("QSL"), QStringLiteral("M04"), QStringLiteral("QSL M04 0312")));
        solar->Name = QStringLiteral("Solarfenster QSL");
        // A plain pointer to the solar variant, which the fixture keeps alive in a member of its
        // own.
        fenster->PassenderEintrag = solar.get();
        const std::vector<RPunkt> boden{{0, 0, 0}, {0, 4, 0}, {6, 4, 0}, {6, 0, 0}};
        raum = TRaum::CreateRaum(*CreateFromArray(boden, ftUnbekannt, itNone, 0), 0);
        const double t = std::tan(40 * M_PI / 180.0);
        const std::vector<RPunkt> gross{{0, 0, 0}, {6, 0, 0}, {6, 3, 3 * t}, {0, 3, 3 * t}};
        raum->Add(CreateFromArray(gross, ftDach, itNone, 0).release());
        // The roof face was added last, so it is the last child of the room.
        flaeche = static_cast<TFlaeche*>(raum->Child(raum->Count() - 1));
        // The building gets a face of the same shape but of its own, since the first one now
        // belongs to the room.
        gebaeude.Add(CreateFromArray(gross, ftDach, itNone, 0).release());
        seite = std::make_unique<TAnordnungsseite>();
        seite->resize(1000, 700);
        seite->show();
        seite->SetzeDachflaeche(raum.get(), flaeche, &gebaeude);
        bild().grab(); // the view of the first paint
    }
    void TearDown() override
    {
        // The page goes first, because it was given pointers to the room, the face and the
        // building.
        seite.reset();
        // One of the tests changes this global distance through the page, so it is set back for
        // the next one.
        BlendrahmenabstandNeben = 0.12;
        PlanerFixture::TearDown();
    }
    TAnordnungsbild& bild() { return *seite->PaintBox4; }
    // Depends on the view fitted by painting, so a position is valid once the picture has been
    // drawn.
    QPoint bei(double x, double y) { return bild().ZuBildschirm({x, y, 0}); }
    // Rows of the picture holding a red line across.
    std::vector<int> roteZeilen()
    {
        // Draws the picture afresh and tests two columns, the middle and one near the right edge.
        // A row counts when both are red, which leaves out short red marks. The rows come back
        // from top to bottom.
        const QImage b = bild().grab().toImage();
        std::vector<int> zeilen;
        for (int y = 0; y < b.height(); ++y)
            if (b.pixelColor(b.width() - 2, y) == QColor(Qt::red) && b.pixelColor(b.width() / 2, y) == QColor(Qt::red))
                zeilen.push_back(y);
        return zeilen;
    }
    void bewege(const QPoint& p) { maus(&bild(), QEvent::MouseMove, Qt::NoButton, p); }
    // Sends no move beforehand. A test that wants the window at the pointer calls bewege first.
    void klick(const QPoint& p)
    {
        maus(&bild(), QEvent::MouseButtonPress, Qt::LeftButton, p);
        maus(&bild(), QEvent::MouseButtonRelease, Qt::LeftButton, p);
    }

    std::unique_ptr<TOrviaFenster> fenster, solar;
    std::unique_ptr<TRaum> raum;
    TFlaeche* flaeche = nullptr;
    TCADBase gebaeude;
    std::unique_ptr<TAnordnungsseite> seite;
};

// The reference heights are measured vertically, the picture along the slope, so a height is
// divided by sin 40. 2 m lies 3.11 m up the face, 1.2 m lies 1.87 m up and 0.9 m lies 1.40 m up.
TEST_F(AnordnungGui, TheFaceIsFittedWithItsReferenceHeights)
{
    EXPECT_GT(bild().Anordnungsansicht.DrawFaktor, 0);
    const auto zeilen = roteZeilen();
    ASSERT_EQ(zeilen.size(), 2u);
    // 2 m lies higher up the slope than the operating height of 1.2 m.
    const QPoint zwei = bei(0, 2.0 / std::sin(40 * M_PI / 180.0));
    EXPECT_NEAR(zeilen[0], zwei.y(), 1);
    // Switches the operating height from 1.2 m to 0.9 m. The upper line belongs to the 2 m height
    // and the lower one has to move down.
    bild().BedienungIndex = 1;
    const auto oben = roteZeilen();
    ASSERT_EQ(oben.size(), 2u);
    EXPECT_GT(oben[1], zeilen[1]); // 0.9 m sits lower than 1.2 m
    EXPECT_NEAR(oben[1], bei(0, 0.9 / std::sin(40 * M_PI / 180.0)).y(), 1);
}

TEST_F(AnordnungGui, TheLayingGridShowsOnlyForTheTileCoverings)
{
    auto raster = std::make_unique<TVerlegeraster>();
    // The grid needs its child lists in place before Liste can hand one out.
    for (int i = 0; i < 5; ++i)
        raster->Add(new TCADBase);
    // Twelve tiles from 0.25 to 5.75, each 0.3 m wide. The row scanned at y = 0.75 crosses their
    // upright sides, up to 24 of them; the last tile reaches past the 6 m edge, and the limit of
    // 20 leaves room for that.
    for (double x = 0.25; x < 6; x += 0.5) {
        const RPunkt ecken[4] = {{x, 0.5, 0}, {x, 1.0, 0}, {x + 0.3, 1.0, 0}, {x + 0.3, 0.5, 0}};
        raster->Liste(TVerlegeraster::Ziegel)->Add(CreateFromArray<TFlaeche>(ecken, ftDach, itNone, 0).release());
    }
    seite->Modell.FlacheGebaeudeflaeche->SetVerlegeraster(std::move(raster));
    const auto silber = [&]() {
        const QImage b = bild().grab().toImage();
        const int y = bei(0, 0.75).y();
        int n = 0;
        // The outer ten pixels are left out because the border of the picture is silver as well.
        for (int x = 10; x < b.width() - 10; ++x)
            n += b.pixelColor(x, y) == QColor(0xC0, 0xC0, 0xC0);
        return n;
    };
    // The comma operator sets the covering first and then draws and counts with it.
    for (int eindeckung : {0, 1})
        EXPECT_GE((bild().EindeckungIndex = eindeckung, silber()), 20) << eindeckung;
    for (int eindeckung : {2, 6})
        EXPECT_EQ((bild().EindeckungIndex = eindeckung, silber()), 0) << eindeckung;
}

TEST_F(AnordnungGui, WithoutABuildingFaceOnlyTheCaptionIsDrawn)
{
    // Without a building there is no face to lay flat, so the reference lines must be missing
    // while the white area and its silver border remain.
    seite->SetzeDachflaeche(raum.get(), flaeche, nullptr);
    EXPECT_TRUE(roteZeilen().empty());
    const QImage b = bild().grab().toImage();
    EXPECT_EQ(b.pixelColor(b.width() / 2, b.height() / 2), QColor(Qt::white));
    EXPECT_EQ(b.pixelColor(0, b.height() / 2), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(AnordnungGui, TheMousePlacesSnapsAndRefusesWindows)
{
    seite->Platzieren(fenster.get(), 2);
    ASSERT_EQ(seite->Postree->topLevelItemCount(), 5); // three proposals, two windows
    // The three proposals come first, so row 3 is the first single window. Selecting it hands it
    // to the pointer.
    seite->Postree->setCurrentItem(seite->Postree->topLevelItem(3));
    TDachFenster* erstes = seite->Modell.BewegtesFenster;
    ASSERT_TRUE(erstes);
    bewege(bei(3, 1));
    // A pixel covers a small stretch of the roof, so a position taken from the pointer is checked
    // to 1 cm.
    EXPECT_NEAR(Ecke(erstes, 3).X, 3, 0.01); // the reference corner at the pointer
    EXPECT_NEAR(Ecke(erstes, 3).Y, 1, 0.01);
    klick(bei(3, 1));
    EXPECT_TRUE(seite->Modell.Platziert(erstes));
    // Placing one of the two windows removes its row and the proposals for the pair, and the
    // remaining window moves on to the pointer by itself.
    ASSERT_EQ(seite->Postree->topLevelItemCount(), 1);
    TDachFenster* zweites = seite->Modell.BewegtesFenster;
    ASSERT_TRUE(zweites);
    // Lower left quarter of the placed one: 12 cm to its left, bottoms flush.
    bewege(bei(2.1, 1.1));
    // The right corner of the second window meets the left corner of the first, less the gap. The
    // tolerance is tiny because a snapped position is worked out from the placed window and not
    // from the pixel.
    EXPECT_NEAR(Ecke(zweites, 3).X, Ecke(erstes, 0).X - 0.12, 1e-9);
    EXPECT_NEAR(Ecke(zweites, 3).Y, Ecke(erstes, 0).Y, 1e-9);
    // 35 cm beside and low: refused with the reason at the pointer, kept at the pointer.
    const QPoint verboten = bei(Ecke(erstes, 0).X - 0.35, 0.4);
    bewege(verboten);
    EXPECT_TRUE(seite->Modell.UngueltigePosition);
    EXPECT_EQ(bild().Hinweis, QString::fromUtf8(anordnungsmeldung::Abstand));
    // A click on a refused place must change nothing: the window is not placed and stays at the
    // pointer.
    klick(verboten);
    EXPECT_FALSE(seite->Modell.Platziert(zweites));
    EXPECT_EQ(seite->Modell.BewegtesFenster, zweites);
}

TEST_F(AnordnungGui, ADragFromThePositionTreeFollowsAndDrops)
{
    seite->Platzieren(fenster.get(), 1);
    // With a single window there are no proposals, so row 0 is the window itself.
    seite->Postree->setCurrentItem(seite->Postree->topLevelItem(0));
    TDachFenster* f = seite->Modell.BewegtesFenster;
    ASSERT_TRUE(f);
    // The data is left empty, since the window to drop is the one already held by the model.
    QMimeData daten;
    // Enter, move and drop are sent one after the other, as a real drag would deliver them. Both
    // of the first two must be accepted for the drop to be possible.
    QDragEnterEvent hinein(bei(3, 1), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bild(), &hinein);
    EXPECT_TRUE(hinein.isAccepted());
    QDragMoveEvent ziehen(bei(3, 1), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bild(), &ziehen);
    EXPECT_TRUE(ziehen.isAccepted());
    EXPECT_NEAR(Ecke(f, 3).X, 3, 0.01);
    QDropEvent fallen(QPointF(bei(3, 1)), Qt::CopyAction, &daten, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&bild(), &fallen);
    EXPECT_TRUE(seite->Modell.Platziert(f));
    // The only window is placed, so no row is left.
    EXPECT_EQ(seite->Postree->topLevelItemCount(), 0);
}

TEST_F(AnordnungGui, HandlersGiveTheViewBackAndTheTwinBoxFallsBack)
{
    // Values a fitted view would hardly produce. The mouse handler may work with a view of its
    // own, but must put these globals back before it returns.
    DrawFaktor = 7.5;
    ZoomFaktor = 2;
    SichtBeta = 0;
    bewege(bei(1, 1));
    EXPECT_EQ(DrawFaktor, 7.5);
    EXPECT_EQ(ZoomFaktor, 2);
    EXPECT_EQ(SichtBeta, 0);
    // Keeps the altered view globals from reaching the rest of the test and the tests after it.
    ResetViewState();

    std::unique_ptr<TOrviaFenster> klein(
        Artikel<TOrviaFenster>(QStringLiteral("QGL"), QStringLiteral("C04"), QStringLiteral("QGL C04 0312")));
    seite->Platzieren(klein.get(), 2);
    // Distance 0 is not accepted for this window size, so the box moves on to the next entry and
    // the global distance follows it.
    seite->HorzAb->setCurrentIndex(0);
    EXPECT_EQ(seite->HorzAb->currentIndex(), 1); // "10 cm"
    EXPECT_DOUBLE_EQ(BlendrahmenabstandNeben, 0.10);
    // klein is destroyed when the test ends, before TearDown removes the page. The positions made
    // from it are emptied while it still exists.
    seite->Modell.LeerePositionen();
}

TEST_F(AnordnungGui, ARightPressCancelsAProposal)
{
    seite->Platzieren(fenster.get(), 2);
    // Row 0 is a proposal, so a whole combination hangs at the pointer. The right press must let
    // go of it and of any single window.
    seite->Postree->setCurrentItem(seite->Postree->topLevelItem(0));
    ASSERT_TRUE(seite->Modell.BewegteKombination);
    bewege(bei(3, 1));
    maus(&bild(), QEvent::MouseButtonPress, Qt::RightButton, bei(3, 1));
    EXPECT_FALSE(seite->Modell.BewegteKombination);
    EXPECT_FALSE(seite->Modell.BewegtesFenster);
}

TEST_F(AnordnungGui, HoveringAWindowNamesItAndItsSolarVariant)
{
    seite->Platzieren(fenster.get(), 1);
    seite->Postree->setCurrentItem(seite->Postree->topLevelItem(0));
    TDachFenster* f = seite->Modell.BewegtesFenster;
    bewege(bei(3, 1));
    klick(bei(3, 1));
    ASSERT_TRUE(seite->Modell.Platziert(f));
    // The lower right corner sits at (3, 1), so this point lies inside the window.
    bewege(bei(2.6, 1.5));
    EXPECT_EQ(bild().Hinweis, QStringLiteral("M04 QGL M04 als Einzelfenster"));
    // With the solar flag the name comes from the matching entry set up in the fixture, while the
    // size in front stays the same.
    f->PlanerPosition->MitSolar = true;
    // Moves to a different point of the same window, so the hint is worked out again.
    bewege(bei(2.5, 1.5));
    EXPECT_EQ(bild().Hinweis, QStringLiteral("M04 Solarfenster QSL als Einzelfenster"));
}

TEST_F(AnordnungGui, TheDistanceMenuOfAPairChangesTheGap)
{
    seite->Platzieren(fenster.get(), 2);
    seite->Postree->setCurrentItem(seite->Postree->topLevelItem(0)); // side by side
    bewege(bei(4, 1));
    klick(bei(4, 1));
    auto* links = static_cast<TDachFenster*>(seite->Modell.Objekte->Child(0));
    // The menu is built but not opened, so its actions can be triggered without waiting for a
    // user.
    std::unique_ptr<QMenu> menue(bild().BaueKontextmenue(links));
    ASSERT_TRUE(menue);
    QMenu* neben = nullptr;
    QAction* sechzehn = nullptr;
    // Finds the submenu by its title and the entry by its value, 160 mm, so the order of the
    // entries does not matter.
    for (QMenu* m : menue->findChildren<QMenu*>())
        if (m->title() == QStringLiteral("Nebeneinander")) {
            neben = m;
            for (QAction* a : m->actions())
                if (a->data().toInt() == 160)
                    sechzehn = a;
        }
    ASSERT_TRUE(neben && sechzehn);
    const double vorher = Ecke(static_cast<TDachFenster*>(seite->Modell.Objekte->Child(1)), 0).X;
    sechzehn->trigger();
    const double nachher = Ecke(static_cast<TDachFenster*>(seite->Modell.Objekte->Child(1)), 0).X;
    // The gap grows from 12 to 16 cm, so the second window moves by 4 cm. The absolute value
    // leaves open to which side.
    EXPECT_NEAR(std::abs(nachher - vorher), 0.04, 1e-9);
}

} // namespace

namespace {

TEST_F(AnordnungGui, AnElementButtonThenAClickOnAWindowGivesItsTopElement)
{
    // Keeps hint dialogs from opening and holding up the test.
    HintMessages->KeineAnzeigen = true;
    std::unique_ptr<TOrviaPosition> qiv(Artikel<TOrviaPosition>(QStringLiteral("QIV"), QStringLiteral("M31"),
                                                                QStringLiteral("QIV M31 0000"), QStringLiteral("Zusatzelement")));
    std::unique_ptr<TOrviaPosition> yfe(Artikel<TOrviaPosition>(QStringLiteral("YFE"), QStringLiteral("M34"),
                                                                QStringLiteral("YFE M34 0000"), QStringLiteral("Zusatzelement")));
    // The catalogue holds plain pointers to the two local articles. It is cleared further down,
    // before they are destroyed.
    Artikelkatalog = {qiv.get(), yfe.get()};
    TAnordnung& m = seite->Modell;
    // Puts the window straight into the model, without tree or mouse: made, moved, taken from the
    // unplaced list, added to the placed ones, and then combined.
    m.Artikel.emplace_back(m.NeuesSelItem(fenster.get(), 1, ktAsymmetrisch));
    auto* f = static_cast<TDachFenster*>(m.Artikel.back()->Dachfensterliste->Child(0));
    f->Verschieben(2, 1, 0);
    m.Ungesetzt().Extract(f);
    m.Objekte->Add(f);
    m.BildeEindeckkombinationen();
    // The model was changed without the page knowing, so the buttons have to be brought up to date
    // by hand.
    seite->AktualisiereElementknoepfe();
    QToolButton* knopf = seite->Elementknoepfe[2];
    EXPECT_EQ(knopf->objectName(), QStringLiteral("QIV"));
    EXPECT_EQ(knopf->toolTip(), QStringLiteral("Zusatzelement QIV oben als Rechteck"));
    ASSERT_TRUE(knopf->isEnabled());
    EXPECT_FALSE(seite->Elementknoepfe[0]->isEnabled()); // no QID article

    knopf->click();
    EXPECT_TRUE(seite->ZusatzelementModus);
    // Draws the page with the new window before the pointer positions are worked out.
    bild().grab();
    bewege(bei(2.39, 1.49));
    EXPECT_EQ(bild().cursor().shape(), Qt::PointingHandCursor);
    bewege(bei(0.3, 4.5)); // beside the window
    EXPECT_EQ(bild().cursor().shape(), Qt::ForbiddenCursor);
    klick(bei(2.39, 1.49));
    // The click attaches the element to the window and adds an accessory item under the window's
    // article. The mode then ends and the button springs back, so one click on the button serves
    // for one element.
    ASSERT_NE(f->Oben, nullptr);
    EXPECT_EQ(f->Oben->Fensterdaten, qiv.get());
    EXPECT_EQ(m.Artikel.back()->Count(), 1);
    EXPECT_FALSE(seite->ZusatzelementModus);
    EXPECT_FALSE(knopf->isChecked());

    // "Löschen" in the element's menu takes it and its accessory item away again.
    std::unique_ptr<QMenu> menue(bild().BaueKontextmenue(f->Oben));
    ASSERT_TRUE(menue);
    ASSERT_FALSE(menue->actions().isEmpty());
    EXPECT_EQ(menue->actions().front()->text(), QStringLiteral("Löschen"));
    // Deleting has to undo both halves, the element on the window and the item under the article.
    menue->actions().front()->trigger();
    EXPECT_EQ(f->Oben, nullptr);
    EXPECT_EQ(m.Artikel.back()->Count(), 0);

    // With this flag the first four buttons are locked although a QIV article is still in the
    // catalogue, and the fifth is available.
    m.Aufkeilrahmen = true;
    seite->AktualisiereElementknoepfe();
    for (int tag : {0, 1, 2, 3})
        EXPECT_FALSE(seite->Elementknoepfe[size_t(tag)]->isEnabled()) << tag;
    EXPECT_TRUE(seite->Elementknoepfe[4]->isEnabled());
    Artikelkatalog.clear();
    HintMessages->KeineAnzeigen = false;
}

} // namespace
