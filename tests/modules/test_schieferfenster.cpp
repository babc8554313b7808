// The slate host window's commands offscreen: the take-off with its page
// frame, file name and the drawing state kept, the saved PDF, and the
// double click that opens a roof face's settings.
#include "SchieferAufmassTestSupport.h"

#include "DachTestSupport.h"
#include "PdfTools.h"
#include "app/AufmassAusgabe.h"
#include "app/Zeichenflaeche.h"
#include "cad/aufmasskonstanten.h"
#include "foundation/platformPaths.h"
#include "modules/AltdeutschFormModell.h"
#include "modules/SchieferFormen.h"
#include "modules/SchieferInit.h"
#include "modules/ui/ProjektViewerU.h"
#include "modules/ui/SchieferFenster.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace schieferaufmasstest;

namespace {

// Replaces the take-off's preview with a hook that records what it was given and how the program's
// state looked at that moment. The tests then compare this record with the state after the
// command. The flags speichernAls and werfen make the hook save the document or fail.
class SchieferFensterTest : public SchieferAufmassFixture {
protected:
    void SetUp() override
    {
        SchieferAufmassFixture::SetUp();
        ResetViewState();
        ordner = QDir(ProjekteOrdner()).filePath(QStringLiteral("PDF-Aufmaße"));
        // The hook holds this, so it must not outlive the fixture, and TearDown clears it before
        // anything else.
        AufmassVorschauHook = [this](TPagePrinter& d, const QString& t, const QString& datei) {
            ++vorschauen;
            titel = t;
            pdfDatei = datei;
            kopf = d.Header;
            kopfFormat = d.HeaderFormat;
            fuss = d.Footer;
            fussFormat = d.FooterFormat;
            dokument = d.Title;
            // Asked while the command is still running, since the surface is enabled again once it
            // has returned. Tests that open no window leave the flag alone.
            if (viewer)
                gesperrt = !viewer->Image1->isEnabled();
            farbig = KantenFarbig;
            if (!speichernAls.isEmpty()) {
                QString fehler;
                d.SaveToPDF(fehler, speichernAls);
                EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
            }
            // The exception comes last, so a failing run has recorded the same values as a good
            // one.
            if (werfen)
                throw Exception(QStringLiteral("kaputt"));
        };
    }
    // Takes things down against the order they were set up: the hooks first, then the window,
    // which still shows the project, and the base fixture with the project at the end.
    void TearDown() override
    {
        AufmassVorschauHook = nullptr;
        SchieferFormHooks = {};
        viewer.reset();
        ResetViewState();
        SchieferAufmassFixture::TearDown();
    }
    void Fenster()
    {
        viewer = std::make_unique<TProjektViewer>();
        viewer->resize(1000, 760);
        // The slate commands are attached before the window is shown. The full redraw at the end
        // gives the faces screen positions, on which Mitte relies.
        RichteSchieferFensterEin(*viewer);
        viewer->show();
        QCoreApplication::processEvents();
        viewer->Redraw(true);
    }
    // A hipped house 10 x 8 at 45° through the pass, its first roof face
    // with two sortings 60/40 ("1/12" and "1/16"), so cut into two pieces.
    TFlaeche* WalmdachMitZweiSortierungen()
    {
        auto walm = dachtest::DachAusGrundriss(dachtest::Rechteck(10, 8), 45, 3, 0.5);
        walm->IntersectFlaechen(true, false);
        walm->SaveOriginalFlaechen();
        // The plain pointer is taken before release() hands the house to the project, which owns
        // it from then on.
        TDach* dach = walm.get();
        projekt->Add(walm.release());
        projekt->Refresh();
        // The first pass gives the faces their settings, which are then changed for one face and
        // saved. It takes the second pass to cut that face, since the pieces are made from the
        // settings found at its start.
        InitSchieferFlaechen();
        TFlaeche* vorn = nullptr;
        for (TFlaeche* f : FlaechenIn(*dach))
            if (f->Typ == ftDach && !vorn)
                vorn = f;
        // The callers assert on the result, so a house without a roof face ends their test there.
        if (!vorn)
            return nullptr;
        TAltdeutschFlaechenInfo& info = SchieferInfo(*vorn);
        info.Sortierungen = (1u << 4) | (1u << 5);
        info.AnteilSortierung1 = 60;
        info.AnteilSortierung2 = 40;
        SaveModulDatenObjekt(*vorn);
        InitSchieferFlaechen();
        return vorn;
    }
    // The face's centre of gravity in the pixels of the current view. It needs the window from
    // Fenster() and holds only as long as view and zoom stay the same.
    QPoint Mitte(TFlaeche& f)
    {
        RPunkt m;
        f.GetSchwerpunkt(m);
        return TPunkt(m, true).ToScreen(viewer->Zeichenrechteck());
    }

    std::unique_ptr<TProjektViewer> viewer;
    QString ordner, titel, pdfDatei, kopf, kopfFormat, fuss, fussFormat, dokument, speichernAls;
    int vorschauen = 0;
    bool gesperrt = false, farbig = false, werfen = false;
};

// With the company data and the project name empty, the header has no text and the file bears the
// plain title. A project name is put in front of it, and the folder for the files is created by
// the command itself.
TEST_F(SchieferFensterTest, OffersTheSlateFileInThePdfFolderUnderTheCompanyLine)
{
    InsHaus(Rechteck(6, 5));
    UserSettings.Firma.clear();
    UserSettings.Strasse.clear();
    UserSettings.PLZ.clear();
    UserSettings.Ort.clear();
    UserSettings.Telefon.clear();
    projekt->Name.clear();
    SchieferAufmassPDF();
    ASSERT_EQ(vorschauen, 1);
    EXPECT_EQ(titel, QStringLiteral("Schieferaufmaß"));
    EXPECT_EQ(pdfDatei, ordner + QStringLiteral("/Schieferaufmaß.pdf")) << pdfDatei.toStdString();
    EXPECT_TRUE(QFileInfo(ordner).isDir());
    EXPECT_EQ(kopf, QString()) << "no letterhead, no header";
    EXPECT_EQ(kopfFormat, QStringLiteral("^170"));
    EXPECT_EQ(fuss, QStringLiteral("{$DATE}|Seite {$PAGE}"));
    EXPECT_EQ(fussFormat, QStringLiteral("<85|>85"));

    projekt->Name = QStringLiteral("Halle 3");
    SchieferAufmassPDF();
    EXPECT_EQ(pdfDatei, ordner + QStringLiteral("/Halle 3 Schieferaufmaß.pdf"));
    EXPECT_EQ(dokument, QStringLiteral("Halle 3"));
    // A name with path characters must not lead out of the folder. They are replaced, giving
    // "__x", and the directory of the result is compared as well.
    projekt->Name = QStringLiteral("../x");
    SchieferAufmassPDF();
    EXPECT_EQ(pdfDatei, ordner + QStringLiteral("/__x Schieferaufmaß.pdf"));
    EXPECT_EQ(QFileInfo(pdfDatei).absolutePath(), ordner);
}

// The command turns the view, colours the edges and locks the surface for its drawing, and has to
// undo this on both ways out. The values are set again for each round, so the failing round does
// not profit from what the good one restored.
TEST_F(SchieferFensterTest, TheButtonKeepsTheWholeDrawingStateAlsoWhenTheDrawingFails)
{
    InsHaus(Rechteck(6, 5));
    Fenster();
    EXPECT_TRUE(viewer->btnCreateAufmass->isVisible());
    EXPECT_EQ(viewer->btnCreateAufmass->toolTip(), QStringLiteral("Schieferaufmaß erzeugen"));
    if (!qEnvironmentVariableIsEmpty("HUBRIN_GRAB_DIR"))
        viewer->grab().save(qEnvironmentVariable("HUBRIN_GRAB_DIR") + QStringLiteral("/schieferfenster.png"));
    for (bool fehler : {false, true}) {
        SichtAlpha = -60;
        SichtBeta = 0;
        SichtGamma = 30;
        ZoomFaktor = 2.5;
        AufmassDruckArt = 0;
        Zeichenart = 0;
        Gesprengt = true;
        KantenFarbig = false;
        werfen = fehler;
        vorschauen = 0;
        // The failing round calls the command directly, because Qt does not support exceptions
        // thrown through a signal and its slot. The good round goes by way of the button and so
        // tests its connection too.
        if (fehler)
            EXPECT_THROW(SchieferAufmassClick(*viewer), Exception);
        else
            viewer->btnCreateAufmass->click();
        EXPECT_EQ(vorschauen, 1);
        EXPECT_TRUE(gesperrt) << "the surface is disabled while the take-off is made";
        // The edges were coloured during the drawing although the setting is off. Further down the
        // same setting is expected to be off again.
        EXPECT_TRUE(farbig);
        EXPECT_TRUE(viewer->Image1->isEnabled());
        EXPECT_EQ(SichtAlpha, -60);
        EXPECT_EQ(SichtBeta, 0);
        EXPECT_EQ(SichtGamma, 30);
        EXPECT_EQ(ZoomFaktor, 2.5);
        EXPECT_EQ(AufmassDruckArt, 0) << "point markers stay on afterwards";
        EXPECT_EQ(Zeichenart, 0);
        EXPECT_TRUE(Gesprengt);
        EXPECT_FALSE(KantenFarbig);
    }
}

// Writes a real file from the hipped house and has it judged by other programs: qpdf checks its
// structure, pdftotext reads the words back. Without these tools the test is skipped and does not
// fail.
TEST_F(SchieferFensterTest, TheSavedPdfPassesTheCheckAndReadsBack)
{
    if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "qpdf or poppler not installed";
    projekt->Name = QStringLiteral("Halle 3");
    UserSettings.ao4Seiten = true;
    ASSERT_TRUE(WalmdachMitZweiSortierungen());
    // With the variable set, the file goes to a folder that stays, so it can be looked at after
    // the run. Otherwise it lands in the fixture's temporary folder.
    const QString ablage = qEnvironmentVariable("HUBRIN_PDF_DIR");
    speichernAls = ablage.isEmpty() ? tmp.file(QStringLiteral("Halle 3 Schieferaufmaß.pdf"))
                                    : ablage + QStringLiteral("/Schieferaufmass.pdf");
    SchieferAufmassPDF();
    ASSERT_EQ(vorschauen, 1);
    const auto pruefung = testsupport::QpdfCheck(speichernAls);
    EXPECT_EQ(pruefung.ExitCode, 0) << pruefung.Out.toStdString() << pruefung.Err.toStdString();
    const QString text = testsupport::PdfText(speichernAls);
    // The entry "TF 2 1/16" shows that the second piece got the second sorting, "Grat als " that
    // its hips are named by their role.
    for (const char* s : {"Aufmaß", "Projekt: Halle 3", "Standard Dachflächen", "Dachfläche 4", "TF 2 1/16", "Grat als "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Unterer Dachanschluss")));
}

// A sorting line cuts each hip in two, and a half no longer ends at the corners of the house. With
// the whole face passed along, the halves still count as hip. The same edges without it give fewer
// hips.
TEST_F(SchieferFensterTest, PieceEdgesOnTheFacesOutlineTakeTheTypeOfTheWholeEdge)
{
    TFlaeche* vorn = WalmdachMitZweiSortierungen();
    ASSERT_TRUE(vorn);
    TCADBase& daten = GetModulDatenObjekt(*vorn);
    // The face's module data are its settings followed by the list of its pieces, hence the index
    // 1 below.
    ASSERT_EQ(daten.Count(), 2);
    const std::vector<TFlaeche*> teile = FlaechenIn(*daten.Child(1));
    ASSERT_EQ(teile.size(), 2u);
    auto* dach = dynamic_cast<TDach*>(projekt->Child(1));
    ASSERT_TRUE(dach);
    QStringList texte, ohneFlaeche;
    for (TFlaeche* q : teile)
        for (int i = 0; i < q->Count(); ++i) {
            // The modulo joins the last corner to the first, so the closing edge is asked for as
            // well.
            const RPunkt p = q->Punkt(i)->GetPosition(), n = q->Punkt((i + 1) % q->Count())->GetPosition();
            texte << SchieferKantentext(dach, *q, vorn, 1, p, n);
            ohneFlaeche << SchieferKantentext(dach, *q, nullptr, 1, p, n);
        }
    // The two hips each split by the sorting line; the building alone
    // takes a part of a hip for another edge.
    EXPECT_EQ(texte.filter(QStringLiteral("Grat als ")).size(), 4) << texte.join('|').toStdString();
    // The cut appears once in each of the two pieces, so it counts twice, while eaves and ridge
    // belong to one piece each. With the four hip halves this makes the eight edges of two
    // quadrangles.
    EXPECT_EQ(texte.count(GetKantentypName(ktSortierungswechsel)), 2);
    EXPECT_EQ(texte.count(GetKantentypName(ktTraufe)), 1);
    EXPECT_EQ(texte.count(GetKantentypName(ktFirst)), 1);
    EXPECT_LT(ohneFlaeche.filter(QStringLiteral("Grat als ")).size(), 4);
}

// The dialog's hook counts its calls and gives the answer set by the test. The wall beside the
// roof face must not open it, Cancel must leave the cutting mode alone, and OK sets it to 1.
TEST_F(SchieferFensterTest, ADoubleClickOnARoofFaceOpensItsKindsDialogAndThePassFollows)
{
    TFlaeche* gaubendach = InsHaus(Rechteck(4, 3, 0, 0, ftDach, itGaube));
    // Ten units further along x, so that a click on the middle of the wall cannot hit the roof
    // face.
    TFlaeche* gaubenwand = InsHaus(Rechteck(4, 3, 10, 0, ftWand, itGaube));
    Fenster();
    int gezeigt = 0;
    bool antwort = false;
    SchieferFormHooks.Altdeutsch = [&](TAltdeutschModell&) {
        ++gezeigt;
        return antwort;
    };
    const QPoint wand = Mitte(*gaubenwand);
    SchieferFlaecheDblClick(*viewer, wand);
    EXPECT_EQ(gezeigt, 0) << "a wall has no slate settings";

    // With the data removed, settings found after the cancelled dialog can only come from the
    // dialog command. The cutting mode is put to 0 for the same reason, so that a change shows.
    GetModulDatenObjekt(*gaubendach).Clear();
    projekt->SchneideModus = 0;
    SchieferFlaecheDblClick(*viewer, Mitte(*gaubendach));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(projekt->SchneideModus, 0);
    EXPECT_TRUE(GetSchieferInfo(*gaubendach)) << "the pass ran after the cancel";
    // The hook stood in for the window, so no form was created.
    EXPECT_EQ(AltdeutschForm, nullptr);

    antwort = true;
    SchieferFlaecheDblClick(*viewer, Mitte(*gaubendach));
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(projekt->SchneideModus, 1);
}

} // namespace
