// The property panel of a standard flat roof: the inner area, the fields
// each wall kind shows, applying one wall to all, the length fields on the
// preview, the drawing state around the preview, and the building command
// that opens the panel for a flat roof of the project.
#include "CadTestSupport.h"
#include "WidgetTestSupport.h"

#include "building/StdFlachdach.h"
#include "building/ui/LabeledControls.h"
#include "building/ui/StandardbautenWerte.h"
#include "building/ui/StdFlachdachPanel.h"
#include "cad/Flachdachwand.h"
#include "foundation/ui/PaintPanelU.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace cadtest;

namespace {

// Puts the panel of a 10 by 10 standard rectangle on a page of its own for each test. Tests act on
// the panel's fields and then read the template, or change the selection and read the fields.
class StdFlachdachPanel : public CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        seite = std::make_unique<QWidget>();
        seite->resize(800, 560);
        vorlage = std::make_unique<TRechtEckFlachdach>();
        // The panel works directly on this template, which is why the tests can read their edits
        // back from vorlage.
        panel = BuildEditPanel(*vorlage, seite.get());
        // A fatal failure in SetUp keeps the test body from running, so the tests may use panel
        // without checking it.
        ASSERT_TRUE(panel);
        seite->show();
        // Lets the pending show and layout events run before a test looks at sizes or visibility.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The page takes the panel with it, so it goes before the template that the panel edits.
        seite.reset();
        vorlage.reset();
        CadFixture::TearDown();
    }
    // The reference is valid as long as the current panel lives; after a rebuild it must be
    // fetched again.
    const TStdFlachdachPanel::Wandsteuerung& S(int i) { return panel->Waende()[size_t(i)]; }
    // The fields of one wall's group that are shown, in table order.
    QStringList Sichtbar(int i)
    {
        QStringList namen;
        const auto& s = S(i);
        // The order of this table is the order of the result. Expected lists must follow it, since
        // QStringList compares by position.
        const std::pair<QWidget*, const char*> felder[] = {
            {s.Attikahoehe, "Attikahoehe"},       {s.Attikabreite, "Attikabreite"},
            {s.Ortgangblende, "Ortgangblende"},   {s.Rinnentyp, "Rinnentyp"},
            {s.Rinnengroesse, "Rinnengroesse"},   {s.Anschlusshoehe, "Anschlusshoehe"},
            {s.Wandhoehe, "Wandhoehe"},           {s.Randausbildung, "Randausbildung"},
            {s.AttikahoeheBelag, "AttikahoeheBelag"},
        };
        // Asks whether the field would show if its group did, so the answer does not depend on
        // whether the page or the group is on screen.
        for (const auto& [w, name] : felder)
            if (w->isVisibleTo(s.Eigenschaftsgruppe))
                namen << QLatin1String(name);
        return namen;
    }

    std::unique_ptr<QWidget> seite;
    std::unique_ptr<TRechtEckFlachdach> vorlage;
    // Not owned here: the panel belongs to the page and is gone once the page is reset or rebuilt.
    TStdFlachdachPanel* panel = nullptr;
};

TEST_F(StdFlachdachPanel, ShowsTheInnerAreaWithADecimalComma)
{
    EXPECT_EQ(panel->FlaechenAnzeige()->text(), QString::fromUtf8("Dachfläche (innen): 100,00 m²"));
    ASSERT_EQ(panel->Waende().size(), 4u);
    // A parapet moves the roof edge inward by its width.
    panel->LaengeEnter(0);
    // The enum value serves as combo index, so the entries must stand in the order of
    // TFlachdachWandTyp.
    S(0).Wandtyp->Combo()->setCurrentIndex(fdwtAttika);
    EXPECT_EQ(panel->FlaechenAnzeige()->text(), QString::fromUtf8("Dachfläche (innen): 96,40 m²"));
    S(0).Attikabreite->Edit()->setText(QStringLiteral("1"));
    // With a width of 1 the inner area is 10 * (10 - 1) = 90.
    EXPECT_EQ(panel->FlaechenAnzeige()->text(), QString::fromUtf8("Dachfläche (innen): 90,00 m²"));
}

TEST_F(StdFlachdachPanel, EachWallKindShowsItsOwnFields)
{
    const struct {
        TFlachdachWandTyp typ;
        QStringList felder;
    } faelle[] = {
        {fdwtAttika, {"Attikahoehe", "Attikabreite", "Randausbildung", "AttikahoeheBelag"}},
        {fdwtOrtgang, {"Ortgangblende", "Randausbildung"}},
        {fdwtTraufe, {"Rinnentyp", "Rinnengroesse", "Randausbildung"}},
        {fdwtAufGWand, {"Anschlusshoehe", "Wandhoehe"}},
    };
    panel->LaengeEnter(1);
    // The same wall runs through all four kinds, so fields left over from the kind before would
    // show up in the list.
    for (const auto& f : faelle) {
        S(1).Wandtyp->Combo()->setCurrentIndex(f.typ);
        EXPECT_EQ(Sichtbar(1), f.felder) << int(f.typ);
        EXPECT_EQ(vorlage->Wand(1)->Wandtyp, f.typ);
    }
    // The name follows the kind; this is the one of the last row, fdwtAufGWand.
    EXPECT_EQ(vorlage->Wand(1)->Name, QString::fromUtf8("aufgehende Wand"));
}

TEST_F(StdFlachdachPanel, FieldsWriteTheirWallAndBadNumbersGiveZero)
{
    panel->LaengeEnter(2);
    const auto& s = S(2);
    s.Wandtyp->Combo()->setCurrentIndex(fdwtAufGWand);
    // Comma and point are both read as the decimal separator, here and in the next line.
    s.Anschlusshoehe->Edit()->setText(QStringLiteral("0,25"));
    s.Wandhoehe->Edit()->setText(QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(vorlage->Wand(2)->Anschlusshoehe, 0.25);
    EXPECT_DOUBLE_EQ(vorlage->Wand(2)->Wandhoehe, 1.5);
    s.Wandhoehe->Edit()->setText(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(vorlage->Wand(2)->Wandhoehe, 0);
    // The wall is still of kind fdwtAufGWand, which hides this field and the ones set below. Their
    // changes reach the wall all the same.
    s.Randausbildung->Combo()->setCurrentIndex(1);
    EXPECT_EQ(vorlage->Wand(2)->Randausbildung, 1);
    s.AttikahoeheBelag->Edit()->setText(QStringLiteral("-2"));
    // A negative height is stored as 0, just like text that is no number.
    EXPECT_DOUBLE_EQ(vorlage->Wand(2)->AttikahoeheBelag, 0);
    s.AttikahoeheBelag->Edit()->setText(QStringLiteral("0,3"));
    EXPECT_DOUBLE_EQ(vorlage->Wand(2)->AttikahoeheBelag, 0.3);
    s.Rinnengroesse->Combo()->setCurrentIndex(5);
    EXPECT_EQ(vorlage->Wand(2)->RinnenGroesse, 5);
    // An empty parapet height above the covering stands for "not given".
    EXPECT_TRUE(S(3).AttikahoeheBelag->Edit()->text().isEmpty());
}

TEST_F(StdFlachdachPanel, ApplyToAllMakesEveryWallTheSameParapet)
{
    panel->LaengeEnter(0);
    S(0).Wandtyp->Combo()->setCurrentIndex(fdwtAttika);
    S(0).Attikahoehe->Edit()->setText(QStringLiteral("1,0"));
    // Copies the settings of wall 0 to the other three walls. The loop checks the walls and the
    // panel's fields separately, since either could be left behind.
    S(0).FuerAlle->click();
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(vorlage->Wand(i)->Wandtyp, fdwtAttika) << i;
        EXPECT_DOUBLE_EQ(vorlage->Wand(i)->Attikahoehe, 1.0) << i;
        EXPECT_EQ(S(i).Wandtyp->Combo()->currentIndex(), int(fdwtAttika)) << i;
        EXPECT_EQ(S(i).Attikahoehe->Edit()->text(), QStringLiteral("1,0")) << i;
    }
    // 9.28 * 9.28 = 86.1184, shown with two decimals. The parapet height has no part in it.
    EXPECT_EQ(panel->FlaechenAnzeige()->text(), QString::fromUtf8("Dachfläche (innen): 86,12 m²"));
}

TEST_F(StdFlachdachPanel, EnteringALengthFieldSelectsItsWall)
{
    seite->activateWindow();
    // Qt gives keyboard focus to a widget in the active window, so without this the field might
    // never get its focus event.
    QApplication::setActiveWindow(seite.get());
    S(2).LaengenFeld->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    for (int i = 0; i < 4; ++i) {
        // Entering one field must also clear the selection of the other walls, and one property
        // group is shown at a time.
        EXPECT_EQ(vorlage->Wand(i)->Selected, i == 2) << i;
        EXPECT_EQ(S(i).Eigenschaftsgruppe->isVisibleTo(panel), i == 2) << i;
    }
    EXPECT_EQ(S(2).LaengenFeld->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_EQ(S(2).LaengenFeld->palette().color(QPalette::Text), QColor(Qt::white));
    panel->LaengeEnter(1);
    // The field that lost the selection has to drop the red; otherwise two walls would look
    // selected.
    EXPECT_NE(S(2).LaengenFeld->palette().color(QPalette::Base), QColor(255, 0, 0));
    EXPECT_TRUE(vorlage->Wand(1)->Selected);
}

TEST_F(StdFlachdachPanel, ALengthChangeMovesTheNeighboursFields)
{
    // Setting the text already triggers the change; no Enter or loss of focus is needed.
    S(0).LaengenFeld->setText(QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(vorlage->Wand(0)->Laenge, 12);
    // Wall 2 lies opposite wall 0 and is lengthened with it, so its field must be rewritten too:
    // 12 * 10 = 120.
    EXPECT_EQ(S(2).LaengenFeld->text(), QStringLiteral("12"));
    EXPECT_EQ(panel->FlaechenAnzeige()->text(), QString::fromUtf8("Dachfläche (innen): 120,00 m²"));
    // A refused change keeps what was typed and changes nothing.
    S(1).LaengenFeld->setText(QStringLiteral("-20"));
    EXPECT_EQ(S(1).LaengenFeld->text(), QStringLiteral("-20"));
    EXPECT_DOUBLE_EQ(vorlage->Wand(1)->Laenge, 10);
    EXPECT_EQ(panel->FlaechenAnzeige()->text(), QString::fromUtf8("Dachfläche (innen): 120,00 m²"));
}

TEST_F(StdFlachdachPanel, LengthFieldsStayInsideThePreview)
{
    // The sizes shrink down to a page barely one field high, where positions worked out from the
    // walls would run over the edge.
    for (const QSize groesse : {QSize(800, 560), QSize(300, 80), QSize(260, 30)}) {
        seite->resize(groesse);
        QApplication::processEvents();
        const QRect vorschau = panel->Vorschau()->rect();
        for (const auto& s : panel->Waende())
            EXPECT_TRUE(vorschau.contains(s.LaengenFeld->geometry()) || vorschau.width() < 50 || vorschau.height() < 20)
                << groesse.width() << "x" << groesse.height();
    }
}

TEST_F(StdFlachdachPanel, ThePreviewRestoresTheDrawingState)
{
    // These are globals shared with the other drawings. Unusual values are set so that a mere
    // reset to defaults would be noticed.
    ZoomFaktor = 2.5;
    PanOffset = QPoint(30, 40);
    DrawFaktor = 7;
    SichtBeta = -30;
    int gemalt = 0;
    // A copy of the handler, so the counting wrapper below calls the panel's painting and not
    // itself.
    const auto alt = panel->Vorschau()->OnPaint;
    panel->Vorschau()->OnPaint = [&](TPaintPanel& p, QPainter& painter) {
        ++gemalt;
        alt(p, painter);
    };
    // grab() paints at once, without the event loop, so the counter can be checked straight away.
    const QPixmap bild = panel->Vorschau()->grab();
    EXPECT_EQ(gemalt, 1);
    EXPECT_DOUBLE_EQ(ZoomFaktor, 2.5);
    EXPECT_EQ(PanOffset, QPoint(30, 40));
    EXPECT_DOUBLE_EQ(DrawFaktor, 7);
    EXPECT_EQ(SichtBeta, -30);
    EXPECT_EQ(VorschauZeichnen, 0);
    // The walls are drawn: the preview is not plain white.
    const QImage img = bild.toImage();
    bool dunkel = false;
    for (int y = 0; y < img.height() && !dunkel; ++y)
        for (int x = 0; x < img.width() && !dunkel; ++x)
            dunkel = qGray(img.pixel(x, y)) < 128;
    EXPECT_TRUE(dunkel);
}

TEST_F(StdFlachdachPanel, ARebuiltPageFreesTheOldPanelOnce)
{
    // A QPointer turns null when its object is destroyed, which shows that the old panel and its
    // field are really gone. After the rebuild the fixture's panel member dangles, so the test
    // goes on with neu.
    QPointer<TStdFlachdachPanel> alt = panel;
    QPointer<QLineEdit> feld = S(0).LaengenFeld;
    auto* fremd = new QLabel(QStringLiteral("Seite"), seite.get());
    fremd->show();
    TStdFlachdachPanel* neu = BuildEditPanel(*vorlage, seite.get());
    ASSERT_TRUE(neu);
    EXPECT_TRUE(alt.isNull());
    EXPECT_TRUE(feld.isNull());
    EXPECT_EQ(PanelDerSeite(seite.get()), neu);
    // Foreign content of the page is hidden, not deleted: the label can still be asked.
    EXPECT_FALSE(fremd->isVisibleTo(seite.get()));
    // The walls now tell the new fields about their selection.
    neu->LaengeEnter(3);
    EXPECT_EQ(neu->Waende()[3].LaengenFeld->palette().color(QPalette::Base), QColor(255, 0, 0));
    // Nothing is built while the template is busy.
    vorlage->Beschaeftigt = true;
    // While Beschaeftigt is set the call returns null and leaves the existing panel in place.
    EXPECT_FALSE(BuildEditPanel(*vorlage, seite.get()));
    EXPECT_EQ(PanelDerSeite(seite.get()), neu);
    vorlage->Beschaeftigt = false;
}

TEST_F(StdFlachdachPanel, ATemplateMayGoBeforeItsPanel)
{
    auto kurz = std::make_unique<TLFlachdach>();
    QWidget andere;
    QPointer<TStdFlachdachPanel> p = BuildEditPanel(*kurz, &andere);
    ASSERT_TRUE(p);
    // The panel outlives its template here; deleting it afterwards must not reach back into the
    // freed walls.
    kurz.reset();
    delete p.data();
    // And the other way round: a wall selected after its panel went.
    panel->LaengeEnter(0);
    seite.reset();
    // LaengeEnter left the wall selected, so it is deselected first to make the next call a real
    // change. Neither call may touch the fields that went with the page.
    vorlage->Wand(0)->SetSelected(false);
    vorlage->Wand(0)->SetSelected(true);
    EXPECT_TRUE(vorlage->Wand(0)->Selected);
}

TEST_F(StdFlachdachPanel, TheGeneralFieldsSetDeckHeightAndName)
{
    panel->OberkanteFeld()->setText(QStringLiteral("4,5"));
    EXPECT_DOUBLE_EQ(vorlage->OberkanteTragdecke, 4.5);
    // 0 and text that is no number are both ignored, so the last good height stays. The wall
    // fields differ: there bad input becomes 0.
    panel->OberkanteFeld()->setText(QStringLiteral("0"));
    panel->OberkanteFeld()->setText(QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(vorlage->OberkanteTragdecke, 4.5);
    // Cleared first, so the check at the end sees the effect of the name alone: renaming does not
    // mark the roof as modified.
    vorlage->SetModified(false);
    panel->NameFeld()->setText(QStringLiteral("Garage"));
    EXPECT_EQ(vorlage->Name, QStringLiteral("Garage"));
    EXPECT_FALSE(vorlage->Modified);
}

// Stands in for the window that hosts the standard buildings: it offers one input page and
// remembers which building was handed over for editing. The page is a member, so a panel built on
// it goes with it.
class Seiten : public TStandardbautenSeiten {
public:
    QList<QWidget*> Palettenseiten() override { return {}; }
    void ZeigePalettenseite(QWidget*) override {}
    QWidget* AktiveEingabeseite() override { return &eingabe; }
    void SetzeBearbeitetesGebaeude(TDach* dach) override { bearbeitet = dach; }
    bool RufeExitHandler(QWidget*) override { return false; }
    QWidget eingabe;
    TDach* bearbeitet = nullptr;
};

TEST_F(StdFlachdachPanel, ThePropertiesCommandOpensThePanelOfAStandardFlatRoof)
{
    Seiten fenster;
    SetStandardbautenSeiten(&fenster);
    TLFlachdach l;
    // Changed so that the copy can be told from a fresh L. The wall stays an eave, so the inner
    // area is still 64.
    l.Wand(0)->SetAttikahoehe(0.9);
    l.PopUpEigenschaftenStandardbauten();
    TStdFlachdachPanel* p = PanelDerSeite(&fenster.eingabe);
    ASSERT_TRUE(p);
    EXPECT_EQ(fenster.bearbeitet, &l);
    // The panel edits a copy of the building.
    EXPECT_NE(p->Vorlage(), &l);
    EXPECT_EQ(p->Waende().size(), 6u);
    EXPECT_EQ(p->FlaechenAnzeige()->text(), QString::fromUtf8("Dachfläche (innen): 64,00 m²"));
    EXPECT_DOUBLE_EQ(p->Vorlage()->Wand(0)->Attikahoehe, 0.9);
    EXPECT_TRUE(boxes.messages.isEmpty());

    // A free flat roof is changed in its own drawing.
    fenster.bearbeitet = nullptr;
    TFlachDach frei;
    frei.PopUpEigenschaftenStandardbauten();
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0],
              QString::fromUtf8("Für Änderungen und Anpassungen bitte die Originaldatei im Format *.cad öffnen."));
    EXPECT_EQ(boxes.types[0], TMsgDlgType::mtInformation);
    EXPECT_FALSE(fenster.bearbeitet);
    // The refused command leaves the open panel alone.
    EXPECT_EQ(PanelDerSeite(&fenster.eingabe), p);
    // The registered pointer leads to a local object, so it is cleared before that object goes.
    SetStandardbautenSeiten(nullptr);
}

} // namespace
