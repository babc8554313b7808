// The module window's view pages, section tool, printout and dimension
// tools, offscreen on the sample gable house (10 × 8 m, eaves along X).
#include "CadTestSupport.h"
#include "SampleTestSupport.h"

#include "app/Ansichtenleiste.h"
#include "app/AufmassAusgabe.h"
#include "app/Zeichenflaeche.h"
#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "foundation/Journal.h"
#include "foundation/PageWrt.h"
#include "modules/ui/ProjektViewerU.h"
#include "project/Bemassung.h"
#include "project/Projekt.h"
#include "project/ProjektAnsicht.h"

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Runs the module window offscreen by calling its click and mouse handlers directly, then compares
// the project's views, tools and dimensions with what the user would see. SetUp makes the sample
// house the global AktuellesProjekt and replaces the message handler, so dialogs are answered from
// eingaben and antwort and recorded in prompts and fragen. Tests therefore fill those fields
// before they trigger a dialog. Model points become pixels through schirm, which uses the view set
// at that moment, so a test selects its view first and clicks afterwards. TearDown takes
// everything down in reverse.
class ProjektViewerAnsichten : public cadtest::CadFixture {
protected:
    void SetUp() override
    {
        CadFixture::SetUp();
        MessageHandler h;
        // The closure reads antwort when the dialog comes up, so one test can answer Yes first and
        // No later without a new handler.
        h.messageDlg = [this](const QString& text, TMsgDlgType, TMsgDlgButtons, int) {
            fragen << text;
            return antwort;
        };
        h.inputQuery = [this](const QString&, const QString& prompt, QString& wert) {
            prompts << prompt;
            // An empty queue stands for Cancel: the function returns false and leaves wert
            // untouched.
            if (eingaben.isEmpty())
                return false;
            wert = eingaben.takeFirst();
            return true;
        };
        // The handler is shared by the whole process. The previous one is kept because TearDown
        // must put it back before the closures' captured this goes away.
        m_alt = SetMessageHandler(h);
        ResetViewState();
        projekt = std::make_unique<TProjekt>();
        QString meldung;
        // A fatal failure here leaves SetUp at once. GoogleTest then skips the test body but still
        // runs TearDown, where viewer may be empty.
        ASSERT_TRUE(pooltest::BaueBeispielhaus(*projekt, meldung)) << meldung.toStdString();
        // A borrowed pointer: projekt stays the owner, so TearDown clears the global before it
        // frees the project.
        AktuellesProjekt = projekt.get();
        viewer = std::make_unique<TProjektViewer>();
        // The fixed size gives the hard-coded pixel offsets of the tests, such as 300 to either
        // side of the centre, a known amount of room.
        viewer->resize(1000, 760);
        viewer->show();
        // Handles the pending show and resize events first, so that the forced redraw works with
        // the final widget size.
        QCoreApplication::processEvents();
        viewer->Redraw(true);
    }
    void TearDown() override
    {
        // The printout test's hook captures its local variables by reference. Left in place, it
        // would be called after those are gone.
        AufmassVorschauHook = nullptr;
        // The window goes while the project still exists, because its buttons hold pointers to the
        // project's views.
        viewer.reset();
        SetDetailObjekt(nullptr);
        AktuellesProjekt = nullptr;
        projekt.reset();
        ResetViewState();
        SetMessageHandler(m_alt);
        CadFixture::TearDown();
    }
    // Finds the button by its object name at any depth below the page control; an unknown name
    // gives nullptr.
    QPushButton* neuKnopf(const char* name) const { return viewer->Ansichten->findChild<QPushButton*>(QLatin1String(name)); }
    // Counts just the buttons placed directly on the page's panel, so nested widgets cannot
    // distort the numbers the tests compare.
    QList<TProjektAnsichtButton*> knoepfe(int seite) const
    {
        return AnsichtenPanelVon(viewer->Ansichten, seite)->findChildren<TProjektAnsichtButton*>(Qt::FindDirectChildrenOnly);
    }
    // Queues the name, clicks the button and expects exactly one more view in the project. The
    // view is taken from the old end of the list: with 2 views before, the new one is child 2.
    // Gives nullptr when the count did not grow by one or when no button shows the view.
    TProjektAnsichtButton* neueAnsicht(const char* knopf, const QString& name)
    {
        eingaben = {name};
        const int vorher = projekt->Ansichten->Count();
        neuKnopf(knopf)->click();
        if (projekt->Ansichten->Count() != vorher + 1)
            return nullptr;
        auto* a = dynamic_cast<TProjektAnsicht*>(projekt->Ansichten->Child(vorher));
        // Searches every page instead of the expected one, so that a button on the wrong page is
        // still found and the test can say where it landed.
        for (int s = 0; s < AnsichtenSeiten; ++s)
            for (TProjektAnsichtButton* b : knoepfe(s))
                if (b->FAnsicht == a)
                    return b;
        return nullptr;
    }
    // The result holds only for the current view angles and scale. Pixels computed before a view
    // change or a redraw must not be used afterwards.
    QPoint schirm(const RPunkt& p) const { return TPunkt(p, true).ToScreen(viewer->Zeichenrechteck()); }
    // Sends the move before the press, as a real mouse does, so the window knows the pointer's
    // position when the button goes down.
    void klick(QPoint p, int taste = mbLeft)
    {
        viewer->Image1MouseMove(0, p.x(), p.y());
        viewer->Image1MouseDown(taste, 0, p.x(), p.y());
        viewer->Image1MouseUp(taste, 0, p.x(), p.y());
    }
    // A roof edge of the house whose two ends fit the test.
    TKante* kante(const std::function<bool(const RPunkt&, const RPunkt&)>& passt)
    {
        // Walks project, building and face, and returns the first match. An edge shared by two
        // faces is thus taken from the face that comes first, and its direction depends on that
        // face; the predicates compare absolute differences for this reason.
        for (int i = 0; i < projekt->Count(); ++i)
            if (TCADBase* haus = projekt->Child(i))
                for (int j = 0; j < haus->Count(); ++j)
                    if (auto* f = dynamic_cast<TFlaeche*>(haus->Child(j)); f && f->Typ == ftDach)
                        for (int k = 0; k < f->Count(); ++k) {
                            auto* a = f->Punkt(k);
                            // The modulo closes the outline: with four corners, corner 3 is paired
                            // with corner 0.
                            auto* b = f->Punkt((k + 1) % f->Count());
                            if (a && b && passt(a->GetPosition(), b->GetPosition())) {
                                // The fixture keeps the edge, so callers get a plain pointer that
                                // stays valid for the whole test and must not delete it.
                                m_kanten.push_back(std::make_unique<TKante>(a, b, f, nullptr));
                                return m_kanten.back().get();
                            }
                        }
        return nullptr;
    }
    // A dimension line on the edge, the mouse moved 40 pixels away and clicked.
    TMassLinie* bemasse(const RPunkt& a, const RPunkt& b)
    {
        // Aims at the middle of the edge, away from its two end points.
        const QPoint mitte = (schirm(a) + schirm(b)) / 2;
        viewer->spNeueMasslinieClick();
        klick(mitte);
        // After the first click a line under construction must exist. The failure is recorded with
        // ADD_FAILURE because the ASSERT macros return without a value, which a function returning
        // a pointer does not allow.
        if (!viewer->NeueMasslinie()) {
            ADD_FAILURE() << "no edge at " << mitte.x() << "," << mitte.y();
            return nullptr;
        }
        viewer->Image1MouseMove(0, mitte.x() + 40, mitte.y() + 40);
        klick(QPoint(mitte.x() + 40, mitte.y() + 40));
        TProjektAnsicht* ansicht = projekt->GetAktiveAnsicht();
        if (!ansicht || ansicht->Bemassungen->Count() == 0)
            return nullptr;
        // The finished line is the last entry of the active view's dimensions, so a second call in
        // the same test gives the second line.
        return dynamic_cast<TMassLinie*>(ansicht->Bemassungen->Child(ansicht->Bemassungen->Count() - 1));
    }

    std::unique_ptr<TProjekt> projekt;
    std::unique_ptr<TProjektViewer> viewer;
    // eingaben is used up from the front, one entry per input dialog; prompts and fragen only grow
    // and keep the order in which the dialogs appeared.
    QStringList eingaben, prompts, fragen;
    TModalResult antwort = mrYes;
    // Owns the edges that kante builds; the project does not know them.
    std::vector<std::unique_ptr<TKante>> m_kanten;
    MessageHandler m_alt;
};

TEST_F(ProjektViewerAnsichten, NewButtonsLineUpThreePixelsApartWithOneActivePerPage)
{
    TProjektAnsichtButton* links = neueAnsicht("BitBtn14", QStringLiteral("Links 1"));
    ASSERT_TRUE(links);
    TProjektAnsichtButton* erste = neueAnsicht("BitBtn11", QStringLiteral("Oben 1"));
    TProjektAnsichtButton* zweite = neueAnsicht("BitBtn11", QStringLiteral("Oben 2"));
    ASSERT_TRUE(erste && zweite);
    EXPECT_EQ(prompts.back(), QStringLiteral("Bezeichnung der Ansicht"));
    EXPECT_EQ(erste->x(), 0);
    // The gap is measured from the first button's right edge: if that button is 150 wide as well,
    // the second starts at 153.
    EXPECT_EQ(zweite->x(), erste->x() + erste->width() + 3);
    EXPECT_EQ(zweite->width(), 150);
    // The panel must grow with its buttons and leave 5 pixels at the right. With a second button
    // at 153 that means at least 153 + 150 + 5 = 308.
    EXPECT_GE(zweite->parentWidget()->width(), zweite->x() + zweite->width() + 5);
    EXPECT_FALSE(erste->FAktiv);
    EXPECT_TRUE(zweite->FAktiv) << "a new view shows at once";
    EXPECT_EQ(projekt->GetAktiveAnsicht(), zweite->FAnsicht);
    EXPECT_TRUE(links->FAktiv) << "the buttons of another page keep their state";

    // Cancel makes nothing.
    eingaben.clear();
    // The cleared queue makes the input dialog return false, so the two buttons made above remain
    // the only ones.
    neuKnopf("BitBtn11")->click();
    EXPECT_EQ(knoepfe(tbDraufsichten).size(), 2);
}

// Goes through all six buttons in one window, so each page is also checked with views already
// present on other pages.
TEST_F(ProjektViewerAnsichten, EveryNewButtonMakesAViewOfItsPageAlsoOnTheRight)
{
    const struct {
        const char* knopf;
        TProjektAnsichtsTyp typ;
    } faelle[] = {{"BitBtn10", paStandard}, {"BitBtn11", paDraufsicht}, {"BitBtn12", paAnsichtVorn},
                  {"BitBtn13", paAnsichtHinten}, {"BitBtn14", paAnsichtLinks}, {"BitBtn15", paAnsichtRechts}};
    for (const auto& f : faelle) {
        TProjektAnsichtButton* b = neueAnsicht(f.knopf, QString::fromLatin1(f.knopf));
        ASSERT_TRUE(b) << f.knopf;
        EXPECT_EQ(b->FAnsicht->Typ, f.typ) << f.knopf;
        // The view's type doubles as the page index here, so the order of the view types and the
        // order of the pages have to agree.
        EXPECT_EQ(b->parentWidget(), AnsichtenPanelVon(viewer->Ansichten, f.typ));
    }
}

TEST_F(ProjektViewerAnsichten, RenameDeleteAndPrintWithoutAnActiveButtonTakeTheFirst)
{
    TProjektAnsichtButton* erste = neueAnsicht("BitBtn12", QStringLiteral("Vorn A"));
    TProjektAnsichtButton* zweite = neueAnsicht("BitBtn12", QStringLiteral("Vorn B"));
    ASSERT_TRUE(erste && zweite);
    // The menu handlers work on the page in front, so it has to be selected before they are
    // called.
    viewer->Ansichten->setCurrentIndex(tbVorn);
    // Leaves the page without an active button: creating zweite had already switched erste off.
    zweite->SetAktiv(false);
    eingaben = {QStringLiteral("Giebel Süd")};
    viewer->Ansichtumbenennen1Click();
    EXPECT_TRUE(erste->FAktiv);
    EXPECT_EQ(erste->Caption(), QStringLiteral("Giebel Süd"));
    EXPECT_EQ(erste->FAnsicht->Name, QStringLiteral("Giebel Süd"));
    EXPECT_EQ(prompts.back(), QStringLiteral("Neue Bezeichnung"));

    // The rename made this button active, so it is switched off again to test the same fallback
    // for deleting.
    erste->SetAktiv(false);
    // After the deletion this pointer is only compared, not dereferenced; it serves to show that
    // the right view is gone.
    TProjektAnsicht* weg = erste->FAnsicht;
    const int vorher = projekt->Ansichten->Count();
    viewer->Ansichtlschen1Click();
    // Lets queued events run before the page's buttons are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(projekt->Ansichten->IndexOf(weg), -1);
    EXPECT_EQ(projekt->Ansichten->Count(), vorher - 1);
    EXPECT_EQ(knoepfe(tbVorn).size(), 1);

    // A page without buttons: nothing happens.
    viewer->Ansichten->setCurrentIndex(tbHinten);
    viewer->Ansichtlschen1Click();
    EXPECT_EQ(projekt->Ansichten->Count(), vorher - 1);
}

TEST_F(ProjektViewerAnsichten, ThePrintoutIsOneLandscapePageWithTheViewsNameAndNoPageNumber)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ansicht.pdf"));
    QString titel, datei;
    // Takes the place of the preview: it notes title and file name and writes the pages to a PDF
    // that outside programs can read. It runs again for each later print in this test and then
    // replaces the same file.
    AufmassVorschauHook = [&](TPagePrinter& d, const QString& t, const QString& name) {
        titel = t;
        datei = name;
        EXPECT_EQ(d.PageCount(), 1);
        QString fehler;
        d.SaveToPDF(fehler, pdf);
        EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    };
    projekt->Name = QStringLiteral("Haus Meier");
    ASSERT_TRUE(neueAnsicht("BitBtn12", QStringLiteral("Giebel: Nord")));
    viewer->Ansichten->setCurrentIndex(tbVorn);
    viewer->Ansichtdrucken1Click();
    EXPECT_EQ(titel, QStringLiteral("Ansicht Giebel: Nord drucken"));
    // The colon becomes an underscore in the file name, while the title above keeps it.
    EXPECT_EQ(datei, QStringLiteral("Giebel_ Nord.pdf")) << "cleaned like the reports' names";

    QProcess info;
    // Needs pdfinfo and, further down, pdftotext on the search path. If a program cannot be
    // started, waitForFinished returns false and the test stops there.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString infoText = QString::fromUtf8(info.readAllStandardOutput());
    // The word boundary keeps a count such as 10 from passing as 1.
    EXPECT_TRUE(infoText.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b")))) << infoText.toStdString();
    // A4 in points is 297 / 25.4 × 72 = 841.89 by 210 / 25.4 × 72 = 595.28. The height is cut
    // after one decimal so that differently rounded output still matches.
    EXPECT_TRUE(infoText.contains(QStringLiteral("841.89 x 595.2"))) << "landscape A4: " << infoText.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(20000));
    const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Giebel: Nord"))) << inhalt.toStdString();
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Haus Meier")));
    EXPECT_FALSE(inhalt.contains(QStringLiteral("Seite")));

    // A name that already says what kind of view it is, in capitals too, gets only "drucken"
    // behind it; a plain name such as "Ost" also gets "Ansicht" in front.
    const struct {
        const char* name;
        const char* titel;
    } faelle[] = {{"Draufsicht", "Draufsicht drucken"}, {"RÜCKANSICHT", "RÜCKANSICHT drucken"},
                  {"Seitenansicht West", "Seitenansicht West drucken"}, {"Ost", "Ansicht Ost drucken"}};
    for (const auto& f : faelle) {
        eingaben = {QString::fromUtf8(f.name)};
        viewer->Ansichtumbenennen1Click();
        viewer->Ansichtdrucken1Click();
        EXPECT_EQ(titel, QString::fromUtf8(f.titel));
    }
}

TEST_F(ProjektViewerAnsichten, TheSectionToolKeepsTheRowOfTheFirstClickAndEndsWithASectionView)
{
    // The handler reads the kind of section from the sender's Tag property: 0 keeps the row, 1
    // keeps the column and 2 is free. A bare QObject can therefore replace the button.
    QObject waagerecht;
    waagerecht.setProperty("Tag", 0);
    const int vorher = projekt->Ansichten->Count();
    viewer->Neueschnittansicht(&waagerecht);
    EXPECT_EQ(SichtBeta, -90) << "the tool starts in the top view";
    viewer->Redraw(true);
    QCoreApplication::processEvents();
    // Taken after the redraw in the top view, because the clicks below are placed relative to this
    // rectangle.
    const QRect r = viewer->Zeichenrechteck();
    // Beside the house, where no point is hit.
    klick(QPoint(r.width() / 2 - 300, 40));
    ASSERT_TRUE(viewer->SchnittPunkt1());
    EXPECT_EQ(viewer->SchnittPunkt1()->Z, 0.0);
    // This click lies 50 rows below the first one, yet the second point must end up in row 40
    // again.
    klick(QPoint(r.width() / 2 + 300, 90));
    ASSERT_TRUE(viewer->SchnittPunkt2());
    EXPECT_EQ(viewer->SchnittPunkt2()->Z, 0.0);
    EXPECT_NEAR(schirm(viewer->SchnittPunkt2()->GetPosition()).y(), schirm(viewer->SchnittPunkt1()->GetPosition()).y(), 1)
        << "kind 0 keeps the screen row";
    viewer->Image1MouseMove(0, r.width() / 2, 200);
    // The last picture painted is the new section, not the tool's preview.
    struct Maler : QObject {
        std::function<void()> Bei;
        bool eventFilter(QObject*, QEvent* e) override
        {
            // An event filter sees the paint event before the widget does. Returning false lets
            // the widget paint as usual.
            if (e->type() == QEvent::Paint)
                Bei();
            return false;
        }
    } maler;
    bool vorschauZuletzt = false;
    // Each paint overwrites the flag, so after the events have run it tells only about the last
    // picture: true would mean the tool's second point still existed then.
    maler.Bei = [&] { vorschauZuletzt = viewer->SchnittPunkt2() != nullptr; };
    viewer->Image1->installEventFilter(&maler);
    klick(QPoint(r.width() / 2, 200));
    // Repaints are queued, so they have to be delivered while the filter is still installed.
    QCoreApplication::processEvents();
    viewer->Image1->removeEventFilter(&maler);
    EXPECT_FALSE(vorschauZuletzt);
    ASSERT_EQ(projekt->Ansichten->Count(), vorher + 1);
    EXPECT_TRUE(dynamic_cast<TSchnittAnsicht*>(projekt->Ansichten->Child(vorher)));
    EXPECT_EQ(viewer->ToolCount(), 0) << "the tool ended";
    EXPECT_FALSE(viewer->SchnittPunkt1());
    EXPECT_FALSE(viewer->SchnittPunkt2());
    ASSERT_EQ(knoepfe(tbSchnitte).size(), 1);
    EXPECT_TRUE(knoepfe(tbSchnitte)[0]->FAktiv) << "the new section is the active view";
    EXPECT_EQ(viewer->Ansichten->currentIndex(), int(tbSchnitte));

    // A vertical section; the right button ends the tool at any stage.
    waagerecht.setProperty("Tag", 1);
    viewer->Neueschnittansicht(&waagerecht);
    klick(QPoint(r.width() / 2 - 300, 40));
    // Moves 100 columns and 260 rows away from the first click; only the column may be held, so
    // the point returns to the first click's column.
    klick(QPoint(r.width() / 2 - 200, 300));
    ASSERT_TRUE(viewer->SchnittPunkt2());
    EXPECT_NEAR(schirm(viewer->SchnittPunkt2()->GetPosition()).x(), schirm(viewer->SchnittPunkt1()->GetPosition()).x(), 1);
    klick(QPoint(10, 10), mbRight);
    EXPECT_EQ(viewer->ToolCount(), 0);
    EXPECT_FALSE(viewer->SchnittPunkt1());
    EXPECT_EQ(projekt->Ansichten->Count(), vorher + 2) << "the right click took its point and made the section";
}

TEST_F(ProjektViewerAnsichten, AFreeSectionFollowsOnlyTheHeldKeys)
{
    QObject frei;
    frei.setProperty("Tag", 2);
    const QRect r = viewer->Zeichenrechteck();
    const QPoint erster(r.width() / 2 - 300, 40), zweiter(r.width() / 2 + 300, 120);
    // Each key is listed with what it must hold: W and H the row, S and V the column, and no key
    // neither of them.
    const struct {
        int taste;
        bool zeile, spalte;
    } faelle[] = {{0, false, false}, {Qt::Key_W, true, false}, {Qt::Key_H, true, false},
                  {Qt::Key_S, false, true},  {Qt::Key_V, false, true}};
    for (const auto& f : faelle) {
        viewer->Neueschnittansicht(&frei);
        klick(erster);
        // The key is down only around the second click and released right after it, so no state
        // reaches the next case.
        if (f.taste)
            viewer->Image1->SetTasteGehalten(f.taste, true);
        klick(zweiter);
        if (f.taste)
            viewer->Image1->SetTasteGehalten(f.taste, false);
        ASSERT_TRUE(viewer->SchnittPunkt2()) << f.taste;
        const QPoint a = schirm(viewer->SchnittPunkt1()->GetPosition()), b = schirm(viewer->SchnittPunkt2()->GetPosition());
        // Compares two truth values, so a missing lock and an unwanted one both fail. Unlocked,
        // the clicks differ by 80 rows and 600 columns, far beyond the 1 pixel allowed for
        // rounding.
        EXPECT_EQ(std::abs(a.y() - b.y()) <= 1, f.zeile) << f.taste;
        EXPECT_EQ(std::abs(a.x() - b.x()) <= 1, f.spalte) << f.taste;
        viewer->EndAllMouseFunctions();
        EXPECT_FALSE(viewer->SchnittPunkt1()) << "ending all tools forgets the points";
    }
}

TEST_F(ProjektViewerAnsichten, TheGroundPointLiesAtHeightZeroAlsoWhenTheModelEndsAtTheOrigin)
{
    viewer->DraufsichtClick();
    // The house moved so that its box ends at X = 0 and Y = 0.
    RPunkt min, max;
    InitMinMax(min, max);
    projekt->GetMinMax(min, max);
    projekt->Child(0)->Verschieben(-max.X, -max.Y, 0);
    projekt->Refresh();
    // The limits are initialised again, so the maximum from before the move cannot carry over into
    // the second measurement.
    InitMinMax(min, max);
    projekt->GetMinMax(min, max);
    ASSERT_NEAR(max.X, 0, 1e-9);
    viewer->Redraw(true);
    const RPunkt ziel{-3, -2, 0};
    // Goes from the model to a whole pixel and back again, so the result is compared with a
    // tolerance of 0.1 m and not exactly.
    const QPoint s = schirm(ziel);
    const RPunkt p = viewer->Bodenpunkt(s.x(), s.y());
    EXPECT_NEAR(p.X, ziel.X, 0.1);
    EXPECT_NEAR(p.Y, ziel.Y, 0.1);
    EXPECT_EQ(p.Z, 0.0);

    TProjekt leer;
    // Declared after leer, so the old project is current again before the empty one is destroyed.
    const ScopedChange<TProjekt*> aktuell(AktuellesProjekt, &leer);
    const RPunkt null = viewer->Bodenpunkt(17, 33);
    EXPECT_EQ(null.X, 0.0);
    EXPECT_EQ(null.Y, 0.0);
    EXPECT_EQ(null.Z, 0.0);
}

TEST_F(ProjektViewerAnsichten, AnEdgeInTheViewPlaneIsMeasuredWithoutAQuestion)
{
    ASSERT_TRUE(neueAnsicht("BitBtn11", QStringLiteral("Oben")));
    viewer->Redraw(true);
    // Looks for a level edge more than 5 m long in X. A ridge would fit as well; in the top view
    // both lie parallel to the view plane, so both keep their true length.
    TKante* traufe = kante([](const RPunkt& a, const RPunkt& b) { return std::abs(a.Z - b.Z) < 1e-6 && std::abs(a.X - b.X) > 5; });
    ASSERT_TRUE(traufe);
    TMassLinie* linie = bemasse(traufe->StartPunkt->GetPosition(), traufe->EndPunkt->GetPosition());
    ASSERT_TRUE(linie);
    EXPECT_TRUE(fragen.isEmpty());
    // Projection and true length are the same for such an edge, so there is nothing to ask and the
    // line counts as projected.
    EXPECT_EQ(linie->InProjektion, 1);
    EXPECT_NEAR(linie->Punkt1->Distance(linie->Punkt2.get()), traufe->Laenge(), 1e-6);
    EXPECT_EQ(viewer->ToolCount(), 1) << "the tool stays for the next line";
}

TEST_F(ProjektViewerAnsichten, ASlopedEdgeInAFrontViewAsksAndNoTakesTheProjectedLength)
{
    ASSERT_TRUE(neueAnsicht("BitBtn12", QStringLiteral("Vorn")));
    viewer->Redraw(true);
    // A verge: it runs up the slope across the eaves.
    TKante* ortgang = kante([](const RPunkt& a, const RPunkt& b) {
        return std::abs(a.Z - b.Z) > 1 && std::abs(a.X - b.X) < 1e-6 && a.X > 1;
    });
    ASSERT_TRUE(ortgang);
    const double wahr = ortgang->Laenge();
    antwort = mrYes;
    TMassLinie* raum = bemasse(ortgang->StartPunkt->GetPosition(), ortgang->EndPunkt->GetPosition());
    ASSERT_TRUE(raum);
    ASSERT_EQ(fragen.size(), 1);
    // Compares up to the line break, so the first line of the question is fixed while the text
    // after it may change.
    EXPECT_TRUE(fragen[0].startsWith(QStringLiteral("Möchtest Du die Kante im Raum bemaßen?\r")));
    EXPECT_EQ(raum->InProjektion, 0);
    EXPECT_NEAR(raum->Punkt1->Distance(raum->Punkt2.get()), wahr, 1e-6);

    antwort = mrNo;
    TMassLinie* projiziert = bemasse(ortgang->StartPunkt->GetPosition(), ortgang->EndPunkt->GetPosition());
    ASSERT_TRUE(projiziert);
    EXPECT_EQ(projiziert->InProjektion, 1);
    // Seen from the front, the verge loses its horizontal run along Y and keeps its rise, so the
    // measured length must be clearly shorter than the edge.
    EXPECT_LT(projiziert->Punkt1->Distance(projiziert->Punkt2.get()), wahr - 0.5);
    // For a projected line the measured points and the ends of the drawn line must be equally far
    // apart.
    EXPECT_NEAR(projiziert->Punkt1->Distance(projiziert->Punkt2.get()),
                projiziert->Anfang->Distance(projiziert->Ende.get()), 1e-9);
}

TEST_F(ProjektViewerAnsichten, ThreePointsOfWhichTwoShareTheirFootGiveAChainWithoutInnerPoint)
{
    ASSERT_TRUE(neueAnsicht("BitBtn11", QStringLiteral("Oben")));
    viewer->Redraw(true);
    TKante* traufe = kante([](const RPunkt& a, const RPunkt& b) { return std::abs(a.Z - b.Z) < 1e-6 && std::abs(a.X - b.X) > 5; });
    TKante* ortgang = kante([](const RPunkt& a, const RPunkt& b) { return std::abs(a.X - b.X) < 1e-6 && std::abs(a.Z - b.Z) > 1; });
    ASSERT_TRUE(traufe && ortgang);
    // Starts two tools at once: the point collection works first, and the placing of the chain
    // waits beneath it.
    viewer->spNeueMassKetteWaagerechtClick(viewer->spNeueMassKetteWaagerecht);
    ASSERT_EQ(viewer->ToolCount(), 2);
    // The eaves' two ends and the verge's upper end, above one of them in X.
    const RPunkt a = traufe->StartPunkt->GetPosition(), b = traufe->EndPunkt->GetPosition();
    // Takes the verge's upper end only if the verge stands at one of the eaves' ends in X. The
    // check below then states this condition once more before anything is clicked.
    const RPunkt o = std::abs(ortgang->StartPunkt->X - a.X) < 1e-6 || std::abs(ortgang->StartPunkt->X - b.X) < 1e-6
                         ? (ortgang->StartPunkt->Z > ortgang->EndPunkt->Z ? ortgang->StartPunkt->GetPosition()
                                                                           : ortgang->EndPunkt->GetPosition())
                         : RPunkt{};
    ASSERT_TRUE(std::abs(o.X - a.X) < 1e-6 || std::abs(o.X - b.X) < 1e-6) << "the verge stands at an end of the eaves";
    for (const RPunkt& p : {a, b, o})
        klick(schirm(p));
    ASSERT_TRUE(viewer->Punktliste());
    ASSERT_EQ(viewer->Punktliste()->Count(), 3);
    klick(QPoint(5, 5), mbRight);
    ASSERT_EQ(viewer->ToolCount(), 1) << "the right button ends the point collection";
    // The chain is built by the first move after the collection has ended, not by the right click
    // itself.
    viewer->Image1MouseMove(0, 300, 300);
    TMassKette* kette = viewer->KetteImBau();
    ASSERT_TRUE(kette);
    // Three points with two equal X values leave two distinct feet. These become the chain's ends,
    // so nothing remains in between.
    EXPECT_EQ(kette->Count(), 0) << "no inner point";
    EXPECT_NEAR(kette->Punkt1->Distance(kette->Punkt2.get()), std::abs(a.X - b.X), 1e-6);
    EXPECT_FALSE(viewer->Punktliste()) << "used up";

    // Moves of 5 pixels or less leave it where it is.
    viewer->Image1MouseMove(0, 360, 360);
    const RPunkt vorher = kette->Anfang->GetPosition();
    // From 360 to 365 is exactly 5 pixels, so the chain stays. The next position is 12 pixels from
    // 360 and moves it.
    viewer->Image1MouseMove(0, 365, 365);
    EXPECT_EQ(kette->Anfang->GetPosition().Y, vorher.Y);
    viewer->Image1MouseMove(0, 372, 372);
    EXPECT_NE(kette->Anfang->GetPosition().Y, vorher.Y);

    klick(QPoint(372, 372));
    EXPECT_EQ(projekt->GetAktiveAnsicht()->Bemassungen->Count(), 1);
    viewer->Image1MouseMove(0, 400, 400);
    EXPECT_EQ(viewer->ToolCount(), 0) << "the next move finds nothing to build and ends the tool";
}

TEST_F(ProjektViewerAnsichten, TheChainButtonsAreOffInAFreeViewAndTheGroupWithoutAView)
{
    EXPECT_FALSE(viewer->gbBemassung->isEnabled());
    // In a free view the chain tools stay disabled, while single lines remain possible.
    TProjektAnsichtButton* frei = neueAnsicht("BitBtn10", QStringLiteral("Frei"));
    ASSERT_TRUE(frei);
    EXPECT_TRUE(viewer->gbBemassung->isEnabled());
    EXPECT_FALSE(viewer->spNeueMassKetteWaagerecht->isEnabled());
    EXPECT_FALSE(viewer->spNeueMassketteFrei->isEnabled());
    EXPECT_TRUE(viewer->spNeueMasslinie->isEnabled());
    ASSERT_TRUE(neueAnsicht("BitBtn12", QStringLiteral("Vorn")));
    EXPECT_TRUE(viewer->spNeueMassKetteWaagerecht->isEnabled());
    // GetAktiverAnsichtButton looks at the page in front, so the front page is selected first.
    viewer->Ansichten->setCurrentIndex(tbVorn);
    TProjektAnsichtButton* vorn = viewer->GetAktiverAnsichtButton();
    ASSERT_TRUE(vorn);
    // Starts a tool on purpose, so the check further down can show that losing the view also ends
    // a running tool.
    viewer->spNeueMasslinieClick();
    vorn->SetAktiv(false);
    EXPECT_FALSE(viewer->gbBemassung->isEnabled());
    EXPECT_EQ(viewer->ToolCount(), 0) << "switching the group off ends its tool";
    EXPECT_EQ(projekt->GetAktiveAnsicht(), nullptr);
}

} // namespace
