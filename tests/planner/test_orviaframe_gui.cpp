// The assistant frame started on an attic room with the shipped sample catalogue.

#include "PlanerTestSupport.h"

#include "building/Raumliste.h"
#include "cad/cadtypes.h"
#include "cad/Flaeche.h"
#include "foundation/HintDlgs.h"
#include "foundation/SysUtils.h"
#include "building/Dachfenster.h"
#include "datapool/vubPosition.h"
#include "planner/OrviaGroessenbild.h"
#include "planner/ui/OrviaFensterGroesseComboBox.h"
#include "planner/Fensteranordnung.h"
#include "planner/ui/OrviaAnordnungU.h"
#include "planner/ui/OrviaFrameU.h"
#include "planner/ui/OrviaU.h"
#include "planner/Eindeckrahmenunit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

namespace {

using planertest::Dachraum;
using planertest::Katalogfenster;

// Tests either call starte, which keeps room and frame in the fixture, or build their own frame
// when they need a building or a special room. raum is declared before frame, so the frame, which
// works on the room through a plain pointer, is destroyed first.
class OrviaFrameGui : public planertest::PlanerFixture {
protected:
    void SetUp() override
    {
        PlanerFixture::SetUp();
        // The pages' explanations would wait for a click.
        HintMessages->KeineAnzeigen = true;
    }
    void TearDown() override
    {
        // HintMessages is shared by the whole program, so the switch is set back for tests that
        // run later.
        HintMessages->KeineAnzeigen = false;
        PlanerFixture::TearDown();
    }
    // The macro is joined to the literal by the compiler and so must expand to a string literal.
    // The tests call this before a frame is started, since the start needs the catalogue.
    void mitMusterkatalog() { SetProgramFilePathOverride(QStringLiteral(HUBRIN_PROGRAM_DIR "/Hubrin")); }
    // The frame started on the room with the sample catalogue.
    TOrviaFrame& starte(std::unique_ptr<TRaum> r)
    {
        mitMusterkatalog();
        raum = std::move(r);
        frame = std::make_unique<TOrviaFrame>();
        // No building is passed here; tests about building faces start the frame themselves.
        frame->Start(raum.get(), nullptr, 0);
        return *frame;
    }
    std::unique_ptr<TRaum> raum;
    std::unique_ptr<TOrviaFrame> frame;
};

TEST_F(OrviaFrameGui, StartAufEinemDachraumVon24Quadratmetern)
{
    mitMusterkatalog();
    auto raum = Dachraum(40, rnUnbekannt);
    TOrviaForm form;
    bool gezeigt = false;
    // The callback takes the place of showing the dialog and runs inside Execute, so it sees the
    // form fully started. It returns nothing, which the ASSERT in it requires.
    TOrviaForm::Zeigen = [&](TOrviaForm& f) {
        gezeigt = true;
        TOrviaFrame& fr = *f.TOrviaFrame1;
        EXPECT_EQ(fr.EdRaumgrundflaeche->text(), QStringLiteral("24,0"));
        // 24 m² at 15 % gives 3,6 m². Areas are shown with one decimal and the pitch with three,
        // both with a decimal comma.
        EXPECT_EQ(fr.lichtbedarf->text(), QStringLiteral("3,6"));
        // The entries of this box stand in the order of the enum, so the index can be compared
        // with the value.
        EXPECT_EQ(fr.raumnutzung->currentIndex(), int(rnWohn));
        EXPECT_TRUE(fr.hf->isChecked());
        EXPECT_EQ(fr.Neigung->text(), QStringLiteral("40,000"));
        EXPECT_GT(fr.ComboBox2->count(), 0);
        EXPECT_FALSE(fr.Zeilen[0].G->text().isEmpty());
        EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Wohnzimmer")));
        EXPECT_EQ(SichtBeta, -90); // the plan while the assistant is shown
        EXPECT_EQ(fr.KombiStdSize->currentText(), QStringLiteral("S08"));
        ASSERT_NE(fr.Standardkombination, nullptr);
        EXPECT_DOUBLE_EQ(fr.Standardkombination->Seitenabstand, 0.10);
        DrawFaktor = 5;            // the assistant's drawing zooms
    };
    const ViewStateGuard testsicht;
    // These values differ from the -90 the callback sees and the 5 it sets, so a view that Execute
    // failed to restore would show up below.
    SichtAlpha = 30, SichtBeta = 20, DrawFaktor = 77;
    form.Execute(raum.get(), nullptr, 0);
    TOrviaForm::Zeigen = nullptr;
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(SichtAlpha, 30);
    EXPECT_EQ(SichtBeta, 20);
    EXPECT_DOUBLE_EQ(DrawFaktor, 77);
    EXPECT_EQ(raum->Raumnutzung, rnWohn); // an unknown use is stored as living room
}

// 60° is above 55°, the steepest face that still accepts "Untenbedienung" (see
// ZuSteileDachflaecheWirdAbgelehnt), so the operation is preset and the choice locked.
TEST_F(OrviaFrameGui, SteileGroessteDachflaecheOeffnetObenbedienung)
{
    TOrviaFrame& frame = starte(Dachraum(60, rnKueche));
    EXPECT_EQ(frame.bedienung->currentText(), QStringLiteral("Obenbedienung"));
    EXPECT_FALSE(frame.bedienung->isEnabled());
    EXPECT_TRUE(frame.kf->isChecked()); // a kitchen takes plastic windows
    // Fails only when the box is both enabled and checked; a disabled or an unchecked box passes.
    EXPECT_FALSE(frame.Aufkeilrahmen->isEnabled() && frame.Aufkeilrahmen->isChecked());
}

TEST_F(OrviaFrameGui, KaputterKatalogZeigtKeinenDialog)
{
    // mitMusterkatalog is left out on purpose of the test: its path would lead to the intact
    // sample catalogue.
    testsupport::WriteFileBytes(katalogDatei(), QByteArray("kein Katalog"));
    auto raum = Dachraum(40, rnWohn);
    TOrviaForm form;
    bool gezeigt = false;
    TOrviaForm::Zeigen = [&](TOrviaForm&) { gezeigt = true; };
    const ViewStateGuard testsicht;
    SichtAlpha = 30, SichtBeta = 20, SichtGamma = 10, DrawFaktor = 77;
    try {
        form.Execute(raum.get(), nullptr, 0);
        // Reached only if Execute returns normally; the start has to throw before Zeigen is
        // called.
        ADD_FAILURE() << "kein Fehler";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QString::fromUtf8(OrviaNichtGeladenMeldung))) << e.Message().toStdString();
    }
    TOrviaForm::Zeigen = nullptr;
    EXPECT_FALSE(gezeigt);
    EXPECT_EQ(SichtAlpha, 30); // restored also when the start fails
    EXPECT_EQ(SichtBeta, 20);
    EXPECT_EQ(SichtGamma, 10);
    EXPECT_DOUBLE_EQ(DrawFaktor, 77);
}

TEST_F(OrviaFrameGui, NeigungUnterFuenfzehnGradSetztKeilrahmen)
{
    TOrviaFrame& frame = starte(Dachraum(40, rnWohn));
    frame.Neigung->setText(QStringLiteral("14"));
    // The handler is called directly after the text is set, as other tests do after changing the
    // planning, to have the table and the list worked out again.
    frame.NeigungChange();
    EXPECT_TRUE(frame.Aufkeilrahmen->isChecked());
    EXPECT_FALSE(frame.Aufkeilrahmen->isEnabled());
    // With the wedge frame forced on, the four small sizes leave the list, just as they do when
    // the user checks the box at a normal pitch.
    for (int i = 0; i < frame.ComboBox6->count(); ++i)
        for (const char* klein : {"C02", "C04", "F04", "M04"})
            EXPECT_NE(frame.ComboBox6->itemText(i), QLatin1String(klein));
}

// The first catalogue window of the code whose article number starts with the prefix.
// The count of the table row of the size; -1 when the size is not listed.
int Anzahl(const TOrviaFrame& frame, const char* groesse)
{
    // The first matching row wins. Unused rows have an empty size text and so match no code. toInt
    // gives 0 for a text that is no number, so 0 means "listed without a count" and -1 "not
    // listed".
    for (const auto& z : frame.Zeilen)
        if (z.G->text() == QLatin1String(groesse))
            return z.anz->text().toInt();
    return -1;
}

// One window of the size placed through the arrangement onto the frame's
// current face, moved by (dx, dy) from where the arrangement made it.
TDachFenster* PlatziereEines(TOrviaFrame& f, TOrviaFenster* w, double dx, double dy)
{
    // Returns null when the arrangement made no window, so callers assert the result before using
    // it. The face keeps the window; the returned pointer is just a view of it.
    TAnordnung& m = f.Anordnung->Modell;
    m.GewaehlteFensterPlatzieren(w, 1);
    TDachFenster* d = nullptr;
    // Positions may be without a window; the last one that has one is taken.
    for (const auto& p : m.Positionen)
        if (p.Fenster)
            d = p.Fenster;
    if (!d)
        return nullptr;
    d->Verschieben(dx, dy, 0);
    // The window leaves the list of unplaced ones before the face receives it, so it sits in one
    // container at a time.
    m.Ungesetzt().Extract(d);
    f.AktuelleDachflaeche->GetFensterKombinationen()->Add(d);
    // The window was moved and added behind the model's back, so the combinations are built again
    // from the face's present content.
    m.BildeEindeckkombinationen();
    return d;
}

// The outline is 78 x 98 cm, the size of an M04, whatever daten says. gruppe is the number of the
// item the window belongs to; the tests pass -1 for a window without one. The caller takes the new
// object and hands it to a face or a combination.
TDachFenster* Fenster(TOrviaFenster* daten, qint32 gruppe)
{
    auto* d = new TDachFenster;
    const auto ecken = TDachFenster::Rechteckecken(0.78, 0.98);
    d->CreateFromPunkte(ecken);
    d->Fensterdaten = daten;
    d->Gruppennummer = gruppe;
    return d;
}

TEST_F(OrviaFrameGui, FruererePlanungKommtOhneEindeckrahmenZurueck)
{
    mitMusterkatalog();
    auto raum = Dachraum(40, rnWohn);
    LadeFensterdatenEinmal();
    auto* posten = new TSelItem;
    posten->Artikelnummer = QStringLiteral("QGL M06 0312");
    // This number ties the item to its window: the window made below with group 1 belongs to it,
    // the one with group 7 does not.
    posten->Nummer = 1;
    posten->Menge = 1;
    auto* rahmen = new TSel2Item;
    rahmen->Artikelnummer = QStringLiteral("JEZ M06 0000");
    auto* rollladen = new TSel2Item;
    rollladen->Artikelnummer = QStringLiteral("SML M06 0000");
    posten->Add(rahmen);
    posten->Add(rollladen);
    posten->Add(new TVubPosition);
    raum->Daten->Add(posten);
    auto* dach = static_cast<TFlaeche*>(raum->Items(0));
    auto* kombi = new TDachfensterKombination;
    // The window comes without catalogue data; the start has to find it through the item's article
    // number.
    kombi->AddFenster(Fenster(nullptr, 1));
    dach->GetFensterKombinationen()->Add(kombi);
    dach->GetFensterKombinationen()->Add(Fenster(nullptr, 7)); // another item's window

    TOrviaFrame frame;
    frame.Start(raum.get(), nullptr, 0);
    // Roofing and gutter material are locked because the room already holds a planning; in a room
    // without one they stay open, as RaumOhneFensterUndKniestock checks.
    EXPECT_FALSE(frame.eindeckung->isEnabled());
    EXPECT_FALSE(frame.rinnenmaterial->isEnabled());
    // The item moves out of the room into the frame's list, but it stays the same object, so
    // posten can still be compared below.
    EXPECT_EQ(raum->Daten->Count(), 0);
    ASSERT_EQ(frame.SelTree->topLevelItemCount(), 1);
    QTreeWidgetItem* knoten = frame.SelTree->topLevelItem(0);
    ASSERT_EQ(knoten->childCount(), 1); // the shutter; the flashing and the LV position are computed again
    TCADBase* liste = dach->GetFensterKombinationen();
    // One window freed from the combination plus the one of group 7. The freed window comes first.
    ASSERT_EQ(liste->Count(), 2); // the combination gave its window back
    auto* d = dynamic_cast<TDachFenster*>(liste->Items(0));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->PlanerPosition, posten);
    EXPECT_EQ(d->Fensterdaten, posten->GetFenster());
    EXPECT_EQ(posten->Dachfensterliste->Count(), 1);
    // No item has the number 7, so this window stays on the face without one.
    EXPECT_EQ(static_cast<TDachFenster*>(liste->Items(1))->PlanerPosition, nullptr);
}

TEST_F(OrviaFrameGui, RaumOhneFensterUndKniestock)
{
    TOrviaFrame& frame = starte(Dachraum(40, rnWohn));
    EXPECT_EQ(frame.Kniestockwand, nullptr); // the height stays as it was
    // With no wall found the field keeps 0,600; when a wall is found it shows that wall's height,
    // as in KniestockIstDieWandUnterDerTraufe.
    EXPECT_EQ(frame.Kniestockhoehe->text(), QStringLiteral("0,600"));
    EXPECT_TRUE(frame.eindeckung->isEnabled());
    EXPECT_TRUE(frame.rinnenmaterial->isEnabled());
    EXPECT_EQ(frame.SelTree->topLevelItemCount(), 0);
}

TEST_F(OrviaFrameGui, GeplantesUndGewaehltesLichtMindertDenBedarf)
{
    TOrviaFrame& frame = starte(Dachraum(40, rnWohn));
    TOrviaFenster* m04 = Katalogfenster(QStringLiteral("M04"));
    ASSERT_NE(m04, nullptr);
    // 3,6 m² on the whole room, M04 with 0,44 m²: 9 windows.
    frame.EntireRoom->setChecked(true);
    // 3,6 / 0,44 = 8,2, rounded up to whole windows.
    EXPECT_EQ(Anzahl(frame, "M04"), 9);
    auto* gewaehlt = new TSelItem;
    gewaehlt->Katalogfenster = m04;
    gewaehlt->Menge = 2;
    frame.SelListe->Add(gewaehlt);
    frame.NeigungChange();
    // Two chosen windows give 0,88 m², so 2,72 / 0,44 = 6,2 becomes 7.
    EXPECT_EQ(Anzahl(frame, "M04"), 7); // 2,72 m² still needed

    // The face's share: 18 of 24 m² plan, 2,7 m²: 7; one M04 placed there: 6.
    frame.EntireRoom->setChecked(false);
    // gewaehlt is still in SelListe but does not count here: chosen windows that lie on no face
    // lower only the demand of the whole room. Counting them would leave (2,7 - 0,88) / 0,44 = 4,1
    // and so 5 windows.
    EXPECT_EQ(Anzahl(frame, "M04"), 7);
    frame.AktuelleDachflaeche->GetFensterKombinationen()->Add(Fenster(m04, -1));
    frame.NeigungChange();
    // (2,7 - 0,44) / 0,44 = 5,1, rounded up to 6.
    EXPECT_EQ(Anzahl(frame, "M04"), 6);
    // Placed on the other face it does not count for this one.
    auto* andere = static_cast<TFlaeche*>(raum->Items(1));
    ASSERT_NE(andere, frame.AktuelleDachflaeche);
    andere->GetFensterKombinationen()->Add(Fenster(m04, -1));
    frame.NeigungChange();
    EXPECT_EQ(Anzahl(frame, "M04"), 6);
}

TEST_F(OrviaFrameGui, LichtanzeigenZaehlenGewaehlteZeilen)
{
    TOrviaFrame& frame = starte(Dachraum(40, rnWohn));
    frame.EntireRoom->setChecked(true);
    // Row 01 is proposed: it meets the whole demand.
    ASSERT_TRUE(frame.Zeilen[0].radio->isChecked());
    // The proposed count is rounded up to whole windows, so its light can exceed the demand; hence
    // "at least 100".
    EXPECT_GE(frame.ProgressBar1->value(), 100);
    frame.Zeilen[0].radio->setChecked(false);
    EXPECT_EQ(frame.ProgressBar1->value(), 0);
    EXPECT_EQ(frame.RaumGauge->value(), 0);
    // Typing a quantity of 1 chooses the row again with one window's light.
    frame.Zeilen[0].FMenge->setText(QStringLiteral("1"));
    // setText does not emit textEdited, which Qt reserves for typing, so the signal is raised by
    // hand.
    emit frame.Zeilen[0].FMenge->textEdited(QStringLiteral("1"));
    EXPECT_TRUE(frame.Zeilen[0].radio->isChecked());
    const double licht = orviaassistent::Zahl(frame.Zeilen[0].qm->text());
    // The bar shows whole percent of the 3,6 m² demand: a window of 0,44 m² would give 12,2 and so
    // 12.
    EXPECT_EQ(frame.ProgressBar1->value(), int(std::lround(licht * 100 / 3.6)));
}

TEST_F(OrviaFrameGui, GroessenknopfZeigtNurDieseGroesse)
{
    TOrviaFrame& frame = starte(Dachraum(40, rnWohn));
    frame.EntireRoom->setChecked(true);
    const int m04 = frame.ComboBox6->findText(QStringLiteral("M04"));
    // findText returns -1 for a missing text; stopping here keeps -1 from being set as the index,
    // which would clear the choice.
    ASSERT_GE(m04, 0);
    frame.ComboBox6->setCurrentIndex(m04);
    frame.ComboBox6ButtonClick();
    EXPECT_EQ(frame.Zeilen[0].G->text(), QStringLiteral("M04"));
    // The same count as in the full table: 3,6 m² at 0,44 m² each needs 9.
    EXPECT_EQ(frame.Zeilen[0].anz->text(), QStringLiteral("9"));
    EXPECT_EQ(frame.Zeilen[0].LG->text(), QStringLiteral("78x98"));
    EXPECT_TRUE(frame.Zeilen[0].radio->isChecked());
    // The other rows must be emptied, not merely left with the results of the earlier table.
    for (int r = 1; r < orviaassistent::Tabellenzeilen; ++r)
        EXPECT_TRUE(frame.Zeilen[size_t(r)].G->text().isEmpty()) << r;
}

TEST_F(OrviaFrameGui, GroessenbildSperrtFehlendeGroessen)
{
    // Just two sizes are offered, so each other cell of the picture has to be blocked.
    TOrviaFensterGroesseComboBox box;
    box.AddItem(QStringLiteral("M04"), nullptr);
    box.AddItem(QStringLiteral("M06"), nullptr);
    bool gezeigt = false;
    QString gewaehlt;
    QObject::connect(&box, &TOrviaFensterGroesseComboBox::Gewaehlt, [&](const QString& t) { gewaehlt = t; });
    // The lambda returns the dialog's result, so it can use EXPECT but not ASSERT, which needs a
    // function returning void.
    TOrviaFensterGroesseComboBox::Zeigen = [&](TVFGDropdownForm& form) {
        gezeigt = true;
        form.show();
        EXPECT_EQ(form.orgbild.size(), QSize(orviaassistent::BildBreite, orviaassistent::BildHoehe));
        for (int i = 0; i < orviaassistent::PickerAnzahl; ++i) {
            const QString code = QLatin1String(orviaassistent::Pickergroessen()[size_t(i)]);
            const QPoint mitte = orviaassistent::PickerZelle(i).center();
            const bool frei = code == QLatin1String("M04") || code == QLatin1String("M06");
            // pixel() returns the colour with its alpha byte, so the opaque alpha is added to the
            // blocked colour before comparing. Comparing with !frei checks both directions:
            // blocked cells have that colour and free ones do not.
            EXPECT_EQ(form.orgbild.pixel(mitte) == (0xFF000000u | orviaassistent::GesperrtFarbe), !frei) << code.toStdString();
            form.bildMouseMove(mitte);
            // Hovering over a blocked cell marks nothing, which is -1.
            EXPECT_EQ(form.MarkierterIndex, frei ? i : -1) << code.toStdString();
            form.bildMouseMove(QPoint(2, 2)); // off every cell
        }
        const QPoint m06 = orviaassistent::PickerZelle(orviaassistent::PickerIndex(QStringLiteral("M06"))).center();
        // bildClick takes no position; it chooses the cell marked by the last mouse move, so this
        // move must come first.
        form.bildMouseMove(m06);
        // The marking is drawn into Gezeigt while orgbild keeps the unmarked picture, so the two
        // can be compared pixel by pixel.
        EXPECT_NE(form.Gezeigt.pixel(m06), form.orgbild.pixel(m06)); // darkened
        form.bildClick();
        return form.result();
    };
    box.ButtonClick();
    TOrviaFensterGroesseComboBox::Zeigen = nullptr;
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(box.currentText(), QStringLiteral("M06"));
    // The choice has to arrive both as the box's current text and through the signal.
    EXPECT_EQ(gewaehlt, QStringLiteral("M06"));
}

TEST_F(OrviaFrameGui, GroessenbildSchreibtNeigungsbereiche)
{
    TOrviaFrame& frame = starte(Dachraum(40, rnWohn));
    ASSERT_GT(frame.ComboBox6->count(), 0);
    TOrviaFensterGroesseComboBox::Zeigen = [&](TVFGDropdownForm& form) {
        form.show();
        // The pitch column of a listed size is written, that of an unlisted one is not.
        const int zeile = orviaassistent::PickerZeile(orviaassistent::PickerIndex(frame.ComboBox6->itemText(0)));
        // Both ends of the range belong to the row, hence the <= in the loops.
        const auto [oben, unten] = orviaassistent::ZeilenBereich(zeile);
        bool geschrieben = false;
        // One pixel that differs from the untouched picture is enough; the test does not depend on
        // the font or the wording.
        for (int y = oben; y <= unten; ++y)
            for (int x = orviaassistent::EmpfohlenBereich.first; x <= orviaassistent::EmpfohlenBereich.second; ++x)
                geschrieben = geschrieben || form.Gezeigt.pixel(x, y) != form.orgbild.pixel(x, y);
        EXPECT_TRUE(geschrieben);
        // Closing by the corner ends the dialog without a choice, so the text saved in vorher must
        // still be the current one afterwards.
        form.bildMouseDown(QPoint(orviaassistent::BildBreite - 5, 5)); // the close corner
        return form.result();
    };
    const QString vorher = frame.ComboBox6->currentText();
    frame.ComboBox6->ButtonClick();
    TOrviaFensterGroesseComboBox::Zeigen = nullptr;
    EXPECT_EQ(frame.ComboBox6->currentText(), vorher);
}

// A room with three further roof faces of 55°, 55,001° and 30°.
std::unique_ptr<TRaum> RaumMitSteilenFlaechen()
{
    // Dachraum already brings two roof faces, at index 0 and 1, so the added ones are Items(2) to
    // Items(4).
    auto raum = Dachraum(40, rnWohn);
    double x = 10;
    for (double grad : {55.0, 55.001, 30.0}) {
        // Each face reaches 1 m in plan, so its height is the tangent of its pitch: about 1,43 m
        // at 55°. They stand 2 m apart and are 1 m wide, so no two touch.
        const double h = std::tan(grad * M_PI / 180.0);
        const std::vector<RPunkt> ecken{{x, 0, 0}, {x + 1, 0, 0}, {x + 1, 1, h}, {x, 1, h}};
        raum->Add(CreateFromArray(ecken, ftDach, itNone, 0).release());
        x += 2;
    }
    return raum;
}

TEST_F(OrviaFrameGui, ZuSteileDachflaecheWirdAbgelehnt)
{
    TOrviaFrame& frame = starte(RaumMitSteilenFlaechen());
    frame.bedienung->setCurrentIndex(0); // "Untenbedienung"
    int gewechselt = 0;
    frame.DachflaecheGewechselt = [&] { ++gewechselt; };
    auto* f55 = static_cast<TFlaeche*>(raum->Items(2));
    auto* f55001 = static_cast<TFlaeche*>(raum->Items(3));
    // Exactly 55° is still accepted for "Untenbedienung"; the limit itself belongs to the allowed
    // range.
    EXPECT_TRUE(frame.DachflaecheAnklicken(f55));
    EXPECT_EQ(frame.AktuelleDachflaeche, f55);
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_FALSE(frame.DachflaecheAnklicken(f55001));
    // A refused click leaves the earlier face current and does not report a change, so the counter
    // stays at 1.
    EXPECT_EQ(frame.AktuelleDachflaeche, f55);
    EXPECT_EQ(gewechselt, 1);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith(QStringLiteral("Diese Dachfläche ist zu steil"))) << boxes.messages[0].toStdString();
    // Windows operated from above may go there; the table follows the face.
    frame.bedienung->setCurrentIndex(1);
    // The same face is accepted once the operation allows it. The pitch field and the selection
    // mark must both move to the new face.
    EXPECT_TRUE(frame.DachflaecheAnklicken(f55001));
    EXPECT_EQ(frame.Neigung->text(), QStringLiteral("55,001"));
    EXPECT_TRUE(f55001->Selected);
    EXPECT_FALSE(f55->Selected);
}

TEST_F(OrviaFrameGui, KniestockIstDieWandUnterDerTraufe)
{
    mitMusterkatalog();
    // Eaves at 0,8 m over the wall at y = 0; a gable-side wall at x = 0 faces another way.
    const std::vector<RPunkt> boden{{0, 0, 0}, {0, 4, 0}, {6, 4, 0}, {6, 0, 0}};
    auto grund = CreateFromArray(boden, ftUnbekannt, itNone, 0);
    auto raum = TRaum::CreateRaum(*grund, 0);
    // The face rises 2,5 m over 3 m of depth, starting from its eaves at 0,8 m.
    const std::vector<RPunkt> dach{{0, 0, 0.8}, {6, 0, 0.8}, {6, 3, 3.3}, {0, 3, 3.3}};
    const std::vector<RPunkt> traufwand{{0, 0, 0}, {0, 0, 0.8}, {6, 0, 0.8}, {6, 0, 0}};
    // Half a metre in, the roof is at 0,8 + 0,5 · 2,5 / 3 = 1,217 m. This 1,2 m wall ends just
    // below it and is the wrong candidate that must not be taken.
    const std::vector<RPunkt> hoeher{{0, 0.5, 0}, {0, 0.5, 1.2}, {6, 0.5, 1.2}, {6, 0.5, 0}};
    raum->Add(CreateFromArray(dach, ftDach, itNone, 0).release());
    // The wall under the eaves first: the last wall that meets the face would be the wrong one.
    raum->Add(CreateFromArray(traufwand, ftWand, itNone, 0).release());
    raum->Add(CreateFromArray(hoeher, ftWand, itNone, 0).release());
    TOrviaFrame frame;
    frame.Start(raum.get(), nullptr, 0);
    ASSERT_NE(frame.Kniestockwand, nullptr);
    // The roof face was added first, so index 1 is the wall under the eaves.
    EXPECT_EQ(frame.Kniestockwand, raum->Items(1));
    EXPECT_EQ(frame.Kniestockhoehe->text(), QStringLiteral("0,800"));
}

TEST_F(OrviaFrameGui, WeiterPlatziertUndFuehrtZumZubehoer)
{
    TOrviaFrame& frame = starte(Dachraum(40, rnWohn));
    int platziert = 0;
    // The counter shows on which step the windows are placed: not on the way to the selection
    // page, but once when leaving it.
    frame.FensterPlatzieren = [&] { ++platziert; };
    frame.BitBtn1Click();
    EXPECT_EQ(frame.PageControl1->currentIndex(), TOrviaFrame::Fensterdaten);
    frame.BitBtn1Click();
    EXPECT_EQ(frame.PageControl1->currentIndex(), TOrviaFrame::Fensterauswahl);
    EXPECT_EQ(platziert, 0);
    frame.BitBtn1Click();
    EXPECT_EQ(platziert, 1); // "weiter" places the chosen windows first
    EXPECT_EQ(frame.PageControl1->currentIndex(), TOrviaFrame::Fensteranordnung);
    bool verlassen = false;
    // verlassen is captured by reference, so changing it below changes the answer without a new
    // callback.
    frame.AnordnungVerlassen = [&] { return verlassen; };
    frame.BitBtn1Click();
    EXPECT_EQ(frame.PageControl1->currentIndex(), TOrviaFrame::Fensteranordnung); // refused
    // Changing the tab directly bypasses the button, so the frame has to put the page back itself
    // when leaving is refused.
    frame.PageControl1->setCurrentIndex(TOrviaFrame::Projektdaten); // a tab clicked asks the same
    EXPECT_EQ(frame.PageControl1->currentIndex(), TOrviaFrame::Fensteranordnung);
    verlassen = true;
    frame.BitBtn1Click();
    EXPECT_EQ(frame.PageControl1->currentIndex(), TOrviaFrame::Artikelliste);
    frame.BitBtn1Click();
    EXPECT_EQ(frame.PageControl1->currentIndex(), TOrviaFrame::Zubehoer);
    frame.BitBtn1Click();
    EXPECT_EQ(frame.PageControl1->currentIndex(), TOrviaFrame::Zubehoer); // the last page
}

TEST_F(OrviaFrameGui, ZeileLeuchtetAufUndKlickSchaltetSie)
{
    TOrviaFrame& frame = starte(Dachraum(40, rnWohn));
    frame.PageControl1->setCurrentIndex(TOrviaFrame::Fensterauswahl);
    // The row must hold a result, as an empty one does not react to clicks (see row index 11
    // below).
    ASSERT_FALSE(frame.Zeilen[4].qm->text().isEmpty());
    // The handler gets the widget under the mouse and finds its row; the other cells of that row
    // turn bold too, the neighbouring row does not.
    frame.Label25MouseMove(frame.Zeilen[4].qm);
    EXPECT_TRUE(frame.Zeilen[4].G->font().bold());
    EXPECT_TRUE(frame.Zeilen[4].FMenge->font().bold());
    EXPECT_FALSE(frame.Zeilen[3].G->font().bold());
    frame.fontzuruecksetzen();
    EXPECT_FALSE(frame.Zeilen[4].G->font().bold());

    const bool vorher = frame.Zeilen[4].radio->isChecked();
    frame.G01Click(frame.Zeilen[4].qm);
    // A click on any cell of the row toggles it, so the test compares with the earlier state
    // instead of expecting a fixed one.
    EXPECT_NE(frame.Zeilen[4].radio->isChecked(), vorher);
    ASSERT_TRUE(frame.Zeilen[11].G->text().isEmpty());
    // A click on an empty row must not choose it, or a row without a window would count as
    // selected.
    frame.G01Click(frame.Zeilen[11].G);
    EXPECT_FALSE(frame.Zeilen[11].radio->isChecked());
}

TEST_F(OrviaFrameGui, KeilrahmenNimmtDieKleinenGroessenAusDerListe)
{
    TOrviaFrame& frame = starte(Dachraum(40, rnWohn));
    ASSERT_GE(frame.ComboBox6->findText(QStringLiteral("M04")), 0);
    // At 40° the user may decide; below 15° the box is checked and locked, as the test with 14°
    // shows.
    ASSERT_TRUE(frame.Aufkeilrahmen->isEnabled());
    // setChecked emits the toggle signal, so the size list is rebuilt at once, without calling a
    // handler. Unchecking below has to bring the small sizes back.
    frame.Aufkeilrahmen->setChecked(true);
    EXPECT_EQ(frame.ComboBox6->findText(QStringLiteral("M04")), -1);
    EXPECT_EQ(frame.ComboBox6->findText(QStringLiteral("C04")), -1);
    EXPECT_GE(frame.ComboBox6->findText(QStringLiteral("M06")), 0);
    frame.Aufkeilrahmen->setChecked(false);
    EXPECT_GE(frame.ComboBox6->findText(QStringLiteral("M04")), 0);
}

TEST_F(OrviaFrameGui, LichtflaecheSetztDenAnteil)
{
    TOrviaFrame& frame = starte(Dachraum(40, rnWohn));
    frame.lichtbedarf->setText(QStringLiteral("4,8"));
    // The handler is called directly, since setting the text moves no focus.
    frame.lichtbedarfExit();
    // The share is the light area over the floor area: 4,8 / 24 = 20 %, and below 3,6 / 24 = 15 %.
    EXPECT_EQ(frame.ProzentLF->text(), QStringLiteral("20,0"));
    EXPECT_EQ(frame.Edit1->text(), QStringLiteral("4,8"));
    frame.lichtbedarf->setText(QStringLiteral("3,600"));
    frame.lichtbedarfExit();
    EXPECT_EQ(frame.ProzentLF->text(), QStringLiteral("15,0"));
    frame.lichtbedarf->setText(QStringLiteral("  "));
    frame.lichtbedarfExit();
    // A blank entry is read as 0 and written back in the field's format instead of raising an
    // error; the share follows to 0.
    EXPECT_EQ(frame.lichtbedarf->text(), QStringLiteral("0,000"));
    EXPECT_EQ(frame.ProzentLF->text(), QStringLiteral("0,0"));
}

std::vector<RPunkt> Eckpunkte(const TFlaeche& f)
{
    // Returns the positions by value, so a list taken earlier stays as it was when the face is
    // moved later.
    std::vector<RPunkt> ecken;
    for (int i = 0; i < f.Count(); ++i)
        ecken.push_back(f.Punkt(i)->GetPosition());
    return ecken;
}

// The building's roof face of the room's large face of 40°, reaching 1 m
// further left; none holds the small one.
TFlaeche* Hausdach(TCADBase& gebaeude)
{
    // The face starts at height 0 at y = 0 and rises by tan 40° per metre, the same plane as the
    // room's face. It belongs to gebaeude, so the returned pointer is valid as long as that lives.
    const double t = std::tan(40 * M_PI / 180.0);
    const std::vector<RPunkt> gross{{-1, 0, 0}, {7, 0, 0}, {7, 3, 3 * t}, {-1, 3, 3 * t}};
    gebaeude.Add(CreateFromArray(gross, ftDach, itNone, 0).release());
    return static_cast<TFlaeche*>(gebaeude.Items(gebaeude.Count() - 1));
}

TEST_F(OrviaFrameGui, FensterLiegenFlachInDerGebaeudeflaeche)
{
    auto r = Dachraum(40, rnWohn);
    const double t = std::tan(40 * M_PI / 180.0);
    TCADBase gebaeude;
    Hausdach(gebaeude);
    auto* dach = static_cast<TFlaeche*>(r->Items(0));
    auto* klein = static_cast<TFlaeche*>(r->Items(1));
    // A window outline on the face, 1 m from the eaves.
    const std::vector<RPunkt> umriss{{1, 1, t}, {1.78, 1, t}, {1.78, 2, 2 * t}, {1, 2, 2 * t}};
    auto* fenster = CreateFromArray(umriss, ftFenster, itNone, 0).release();
    dach->GetFensterKombinationen()->Add(fenster);

    mitMusterkatalog();
    raum = std::move(r);
    frame = std::make_unique<TOrviaFrame>();
    // The frame is started here and not through starte, because a building is needed to get flat
    // faces.
    frame->Start(raum.get(), &gebaeude, 0);
    EXPECT_EQ(frame->AktuelleDachflaeche, dach);
    EXPECT_EQ(frame->GebaeudeDachflaeche, gebaeude.Items(0));
    ASSERT_NE(frame->FlacheDachflaeche, nullptr);
    for (const RPunkt& p : Eckpunkte(*frame->FlacheDachflaeche))
        EXPECT_NEAR(p.Z, 0, 1e-9);
    // The start has moved the window object itself, not a copy, so its own corners are read here.
    const std::vector<RPunkt> flach = Eckpunkte(*fenster);
    for (const RPunkt& p : flach)
        EXPECT_NEAR(p.Z, 0, 1e-9);
    // 1 m up the slope is 1 / cos 40° on the face; the building face starts 1 m left of the room's.
    EXPECT_NEAR(flach[0].X, 2, 1e-9);
    EXPECT_NEAR(flach[0].Y, 1 / std::cos(40 * M_PI / 180.0), 1e-9);
    // The room sketch draws them in the model and lays them flat again.
    QImage bild(258, 165, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the corners are read and before the image goes
        // out of scope.
        QPainter p(&bild);
        frame->PaintBox2Paint(p);
    }
    // Drawing folds the windows up into the roof and back; each corner must return to its place,
    // or the windows would drift with every repaint.
    const std::vector<RPunkt> danach = Eckpunkte(*fenster);
    for (size_t i = 0; i < flach.size(); ++i) {
        EXPECT_NEAR(danach[i].X, flach[i].X, 1e-9);
        EXPECT_NEAR(danach[i].Y, flach[i].Y, 1e-9);
        EXPECT_NEAR(danach[i].Z, flach[i].Z, 1e-9);
    }
    // A face that no building face holds is not offered.
    EXPECT_FALSE(frame->DachflaecheWaehlbar(*klein));
    EXPECT_FALSE(frame->DachflaecheAnklicken(klein));
    EXPECT_EQ(frame->AktuelleDachflaeche, dach);
    // Unlike a face that is too steep, this one is refused without a message.
    EXPECT_TRUE(boxes.messages.isEmpty());
    // gebaeude is local and is destroyed at the end of the test, before the fixture's members, so
    // the frame that works on it must go first.
    frame.reset();
}

} // namespace

namespace {

TEST_F(OrviaFrameGui, DieUebergabeSpeichertDiePlanungUndDerAssistentFindetSieWieder)
{
    TOrviaFrame& f = starte(Dachraum(40, rnWohn));
    TOrviaFenster* w = Katalogfenster(QStringLiteral("M04"));
    ASSERT_NE(w, nullptr);
    // The face belongs to the room, so this pointer can still be used after the frame has been
    // destroyed.
    TFlaeche* dach = f.AktuelleDachflaeche;
    ASSERT_NE(dach, nullptr);
    TDachFenster* d = PlatziereEines(f, w, 1, 1);
    ASSERT_NE(d, nullptr);
    f.FuelleSelTree(); // the placed window's item shows in the article list
    EXPECT_EQ(f.SelTree->topLevelItemCount(), 1);

    // The handover moves the items from the frame into the room and adds the matching flashing to
    // each; the frame's own list is empty afterwards.
    f.BitBtn4Click();
    ASSERT_EQ(raum->Daten->Count(), 1);
    auto* posten = dynamic_cast<TSelItem*>(raum->Daten->Items(0));
    ASSERT_NE(posten, nullptr);
    ASSERT_GE(posten->Count(), 1);
    auto* rahmen = dynamic_cast<TSel2Item*>(posten->Items(0));
    ASSERT_NE(rahmen, nullptr);
    EXPECT_EQ(rahmen->Artikelnummer, QStringLiteral("JDZ M04 0000"));
    // The window is stored with its item's number; by this number the next start finds the pair
    // again.
    EXPECT_EQ(d->Gruppennummer, posten->Nummer);
    ASSERT_EQ(dach->GetFensterKombinationen()->Count(), 1);
    // Even a single window is stored inside a combination with one outline; the next start
    // dissolves it, so a plain window is expected there.
    auto* k = dynamic_cast<TDachfensterKombination*>(dach->GetFensterKombinationen()->Child(0));
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->Name, QStringLiteral("Einzelfenster"));
    EXPECT_EQ(k->Umrisse->Count(), 1);
    EXPECT_EQ(f.SelTree->topLevelItemCount(), 0);
    // The first frame is gone before the second starts, so all the second one shows comes from
    // what the room stores.
    frame.reset();

    // Opened again: the item is back with its window, the flashing to be worked out anew.
    TOrviaFrame wieder;
    wieder.Start(raum.get(), nullptr, 0);
    ASSERT_EQ(wieder.SelTree->topLevelItemCount(), 1);
    // The flashing saved as the item's first child is dropped on reading, so the item has no
    // children.
    EXPECT_EQ(wieder.SelTree->topLevelItem(0)->childCount(), 0);
    ASSERT_EQ(dach->GetFensterKombinationen()->Count(), 1);
    auto* zurueck = dynamic_cast<TDachFenster*>(dach->GetFensterKombinationen()->Child(0));
    ASSERT_NE(zurueck, nullptr);
    ASSERT_NE(zurueck->PlanerPosition, nullptr);
    EXPECT_EQ(zurueck->PlanerPosition->Artikelnummer, w->ErsteArtikelnummer());
}

} // namespace

namespace {

// The face's share of 2,7 m² takes 7 M04; one placed there leaves 6, and
// deleting it from the arrangement's menu gives 7 again without more ado.
TEST_F(OrviaFrameGui, DeletingAPlacedWindowGivesItsLightBackToTheTable)
{
    TOrviaFrame& frame = starte(Dachraum(40, rnWohn));
    TOrviaFenster* m04 = Katalogfenster(QStringLiteral("M04"));
    ASSERT_NE(m04, nullptr);
    frame.EntireRoom->setChecked(false);
    TDachFenster* d = Fenster(m04, -1);
    frame.AktuelleDachflaeche->GetFensterKombinationen()->Add(d);
    frame.NeigungChange();
    ASSERT_EQ(Anzahl(frame, "M04"), 6);
    // The window was put on the face directly, not through the arrangement, so the model is
    // brought up to date before the menu is built for it.
    frame.Anordnung->Modell.BildeEindeckkombinationen();
    // The caller owns the menu, hence the unique_ptr.
    std::unique_ptr<QMenu> menue(frame.Anordnung->PaintBox4->BaueKontextmenue(d));
    ASSERT_FALSE(menue->actions().isEmpty());
    ASSERT_EQ(menue->actions().front()->text(), QStringLiteral("Löschen"));
    menue->actions().front()->trigger();
    EXPECT_EQ(frame.AktuelleDachflaeche->GetFensterKombinationen()->Count(), 0);
    // NeigungChange is not called after the deletion: the count must return from 6 to 7 by the
    // menu command alone.
    EXPECT_EQ(Anzahl(frame, "M04"), 7);
}

// "Solar" in the window's menu shows the item as its solar variant with the
// solar accessories, and again with its own; the solar mode ends with it.
TEST_F(OrviaFrameGui, SolarTwiceShowsTheItemsOwnAccessoriesAgain)
{
    TOrviaFrame& f = starte(Dachraum(40, rnWohn));
    TOrviaFenster* w = Katalogfenster(QStringLiteral("M04"));
    ASSERT_NE(w, nullptr);
    TOrviaFenster solarfenster;
    solarfenster.Name = QStringLiteral("Solarfenster M04");
    TOrviaPosition eigenes, solarzubehoer;
    eigenes.Name = QStringLiteral("Innenfutter");
    solarzubehoer.Name = QStringLiteral("Solarstation");
    // The catalogue entry outlives this test while solarfenster is local, so the old link is kept
    // here and put back at the end.
    TBase* frueher = w->PassenderEintrag;
    w->PassenderEintrag = &solarfenster;
    TDachFenster* d = PlatziereEines(f, w, 1, 1);
    ASSERT_NE(d, nullptr);
    TSelItem* s = d->PlanerPosition;
    ASSERT_NE(s, nullptr);
    // The item has two separate accessory lists, its own children and SolarZubehoer; the solar
    // switch decides which of them the tree shows.
    s->Add(new TSel2Item(&eigenes));
    s->SolarZubehoer->Add(new TSel2Item(&solarzubehoer));
    f.FuelleSelTree();
    // Reads the item's name and then its children's names from column 2. With no item in the tree
    // the list holds one empty string, so the comparison fails instead of crashing.
    const auto knoten = [&] {
        QStringList l;
        QTreeWidgetItem* n = f.SelTree->topLevelItem(0);
        l << (n ? n->text(2) : QString());
        for (int i = 0; n && i < n->childCount(); ++i)
            l << n->child(i)->text(2);
        return l;
    };
    const QStringList eigene = knoten();
    EXPECT_EQ(eigene, QStringList({w->Name, QStringLiteral("Innenfutter")}));
    // Builds a fresh menu on each call, as a right click would. The comma in the return first
    // triggers the action and then yields true; false means there is no such entry.
    const auto solar = [&] {
        std::unique_ptr<QMenu> menue(f.Anordnung->PaintBox4->BaueKontextmenue(d));
        for (QAction* a : menue->actions())
            if (a->text() == QStringLiteral("Solar"))
                return a->trigger(), true;
        return false;
    };
    // Button and mode are switched on by hand, so that the checks below show the menu command
    // switching both off.
    f.Anordnung->Elementknoepfe[5]->setChecked(true);
    f.Anordnung->SolarModus = true;
    ASSERT_TRUE(solar());
    EXPECT_EQ(knoten(), QStringList({QStringLiteral("Solarfenster M04"), QStringLiteral("Solarstation")}));
    EXPECT_FALSE(f.Anordnung->SolarModus);
    EXPECT_FALSE(f.Anordnung->Elementknoepfe[5]->isChecked());
    ASSERT_TRUE(solar());
    // The second call restores the first list exactly; the solar station is gone and the own
    // lining is back.
    EXPECT_EQ(knoten(), eigene);
    w->PassenderEintrag = frueher;
}

} // namespace

namespace {

// A window laid flat 1,3 m up the building face's slope, 2 m along it (1 m
// into the room's face, which starts 1 m right of the building's): handed
// over, it lies in the roof at (1, 1,3 · cos 40°, 1,3 · sin 40°), its
// opening is cut into the room's face and the building's, and opened again
// the openings go, since the window may be moved.
TEST_F(OrviaFrameGui, DieUebergabeLegtDieFensterInDieDachebeneUndSchneidetSieEin)
{
    auto r = Dachraum(40, rnWohn);
    const double t = std::tan(40 * M_PI / 180.0);
    TCADBase gebaeude;
    TFlaeche* hausdach = Hausdach(gebaeude);
    auto* dach = static_cast<TFlaeche*>(r->Items(0));
    mitMusterkatalog();
    raum = std::move(r);
    frame = std::make_unique<TOrviaFrame>();
    frame->Start(raum.get(), &gebaeude, 0);
    ASSERT_EQ(frame->AktuelleDachflaeche, dach);
    TOrviaFenster* w = Katalogfenster(QStringLiteral("M04"));
    ASSERT_NE(w, nullptr);
    TDachFenster* d = PlatziereEines(*frame, w, 0, 0);
    ASSERT_NE(d, nullptr);
    const RPunkt e = Ecke(d, 0);
    // Moves the window by the difference to its first corner, so that corner lands on (2, 1,3, 0)
    // wherever the arrangement had put it.
    d->Verschieben(2 - e.X, 1.3 - e.Y, -e.Z);
    frame->Anordnung->Modell.BildeEindeckkombinationen();

    frame->BitBtn4Click();
    const double a = 40 * M_PI / 180.0;
    // x: the building's face starts at -1, so 2 along it is 1 in the room. The 1,3 m up the slope
    // become about 0,996 m in depth and 0,836 m in height.
    cadtest::ErwartePunkt(Ecke(d, 0), {1, 1.3 * std::cos(a), 1.3 * std::sin(a)});
    // In the 40° plane through the eaves each height is y · tan 40°, so this shows that the whole
    // window lies in the roof, not just its first corner.
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(Ecke(d, i).Z, Ecke(d, i).Y * t, 1e-9) << i;
    ASSERT_EQ(dach->Fehlflaechen->Count(), 1);
    ASSERT_EQ(hausdach->Fehlflaechen->Count(), 1);
    PunkteArray ausschnitt;
    static_cast<TFlaeche*>(dach->Fehlflaechen->Child(0))->GetPunkteArray(ausschnitt);
    ASSERT_EQ(ausschnitt.size(), 4u);
    // The opening has the window's corners in the same order, so they can be compared index by
    // index.
    for (int i = 0; i < 4; ++i)
        cadtest::ErwartePunkt(ausschnitt[size_t(i)], Ecke(d, i));
    // Both the second start and the end of gebaeude need the first frame gone.
    frame.reset();

    TOrviaFrame wieder;
    wieder.Start(raum.get(), &gebaeude, 0);
    EXPECT_EQ(dach->Fehlflaechen->Count(), 0);
    EXPECT_EQ(hausdach->Fehlflaechen->Count(), 0);
}

} // namespace
