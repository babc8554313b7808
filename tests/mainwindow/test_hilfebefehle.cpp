// The covering feature buttons and the layer menu, the help menu's update
// command, the converter hand-over, the bookmark caption, the grey LED
// images and the about box.
#include "MassenTestSupport.h"
#include "app/ui/ProgramminfoU.h"
#include "building/Dach.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubSchicht.h"
#include "app/LeistenStufen.h"
#include "foundation/Logfile.h"
#include "foundation/globals.h"
#include "foundation/platformPaths.h"
#include "foundation/platformShell.h"
#include "foundation/ui/SpeedButton.h"
#include "foundation/ui/symbolleisten.h"
#include "online/Konverter.h"
#include "online/Partner.h"
#include "project/Projekt.h"

#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QUrl>

using namespace massentest;

namespace {

// Shared fixture for the menu and button tests. Web links are recorded in geoeffnet instead of
// being opened, and ordner supplies paths for layer, project and ini files. Programmversion builds
// on it for the update command.
class Menuebefehle : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        m_altOpen = OpenUrlHook;
        // The hook is in place before the form is made. It captures this, so TearDown has to take
        // it out again before the fixture goes away. Returning true reports the link as opened.
        OpenUrlHook = [this](const QUrl& url) {
            geoeffnet << url.toString();
            return true;
        };
        form = ShownForm();
    }
    void TearDown() override
    {
        // The hooks, the processor list and the path override are global and would leak into the
        // next test. Several tests install lambdas that refer to their own locals, which are
        // already gone here, so these are dropped before the form is destroyed. The form in turn
        // goes before the base class tears down.
        OpenUrlHook = m_altOpen;
        VersionspruefungHook = nullptr;
        ShowKonverterHook = nullptr;
        ProgramminfoZeigenHook = nullptr;
        ClearEingebauteProzessoren();
        SetProgramFilePathOverride(QString());
        form.reset();
        MassenFixture::TearDown();
    }
    // Looks through the menu's direct entries, not its submenus, and gives nullptr when no object
    // name matches. Callers use the result unchecked, so a renamed entry crashes the test instead
    // of failing an expectation.
    QAction* Eintrag(QMenu* menu, const char* name) const
    {
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String(name))
                return a;
        return nullptr;
    }
    void GebaeudeEinfuegen() { AktuellesProjekt->Add(new TDach()); }
    // Sets just the path and creates no file. The folder in datei matters:
    // "Metalldeckung/Stehfalz.pl2" is matched to the processor named Metalldeckung.
    void Schicht(const QString& datei)
    {
        auto* s = new TVubSchicht;
        s->SetSchichtDatei(ordner.filePath(datei));
        AktuellesProjekt->NeueindeckungSchichten->Add(s);
    }

    std::unique_ptr<TMassen> form;
    QStringList geoeffnet;
    QTemporaryDir ordner;

private:
    std::function<bool(const QUrl&)> m_altOpen;
};

// --- covering feature buttons -------------------------------------------------------

TEST_F(Menuebefehle, TheFourButtonsAreMadeOnceAtFirstShow)
{
    ASSERT_NE(PVKnopf, nullptr);
    form->PageControl2->setCurrentWidget(form->SymbolleistenTab);
    for (TSpeedButton* b : {PVKnopf, ScharenKnopf, SchieferKnopf, EindeckungKnopf}) {
        // isHidden() asks for the button's own hide flag, so a hidden parent would not make this
        // fail.
        EXPECT_FALSE(b->isHidden());
        // 25 x 25 unscaled, scaled with the bars' level like every button.
        EXPECT_EQ(b->width(), RoundEven(25 * LevelScale(SymbolLevel(UserSettings.poSymbolGroesse))));
        EXPECT_EQ(b->height(), b->width());
    }
    EXPECT_EQ(PVKnopf->parentWidget(), form->gbAllgemein);
    EXPECT_EQ(EindeckungKnopf->parentWidget(), form->gbAnsicht);
    EXPECT_TRUE(PVKnopf->isCheckable());
    EXPECT_TRUE(EindeckungKnopf->isCheckable());
    EXPECT_FALSE(ScharenKnopf->isCheckable());
    // A second update call must reuse the existing button. A changed pointer would mean that it
    // was built again.
    TSpeedButton* vorher = PVKnopf;
    form->UpdateCoveringFeatureButtons();
    EXPECT_EQ(PVKnopf, vorher);
    EXPECT_EQ(SchieferKnopf->text(), QStringLiteral("S")) << "no slate icon in the test data";
}

TEST_F(Menuebefehle, TheDrawnGlyphsAreTheSunAndTheTiles)
{
    const QImage sonne = SonnenGlyph();
    ASSERT_EQ(sonne.size(), QSize(20, 20));
    EXPECT_EQ(sonne.pixelColor(10, 10), QColor(255, 255, 0)) << "the yellow disc";
    // The disc is centred on (10, 10). This pixel lies 7 to the right of the centre, outside the
    // yellow and on the orange ray. The corner checked next must stay transparent so that the
    // button face shows through.
    EXPECT_EQ(sonne.pixelColor(17, 10), QColor(255, 165, 0)) << "the ray at 0 degrees";
    EXPECT_EQ(sonne.pixelColor(0, 0).alpha(), 0);
    const QImage ziegel = EindeckungGlyph();
    ASSERT_EQ(ziegel.size(), QSize(20, 20));
    EXPECT_EQ(ziegel.pixelColor(3, 5), QColor(144, 56, 32)) << "inside the first tile";
    EXPECT_EQ(ziegel.pixelColor(0, 19).alpha(), 0);
}

TEST_F(Menuebefehle, AnEmptyProjectAsksForARoofFirst)
{
    // Each click on a project without a roof asks exactly one question, so the order of the clicks
    // fixes the order of the texts below.
    ScharenKnopf->click();
    SchieferKnopf->click();
    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[0],
              QStringLiteral("Bitte zuerst ein Dach konstruieren - die Schareneinteilung arbeitet auf den Dachflächen."));
    EXPECT_EQ(questions[1],
              QStringLiteral("Bitte zuerst ein Dach konstruieren - die Schieferdeckung arbeitet auf den Dachflächen."));
}

TEST_F(Menuebefehle, WithoutAMetalLayerThePanelButtonSaysWhatIsMissing)
{
    // The roof gets past the request to construct one first. The layer comes from a tile folder,
    // not a metal one, so the second condition is what fails.
    GebaeudeEinfuegen();
    Schicht(QStringLiteral("Ziegel/Biber.pl2"));
    ScharenKnopf->click();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral("Für die Schareneinteilung bitte zuerst in den Projektoptionen")));
}

TEST_F(Menuebefehle, TwoLayersOfOneModuleRunTheFirstAndAreBothListed)
{
    // Starts from an empty list so that the two processors registered below are the ones the
    // buttons and the menu find.
    ClearEingebauteProzessoren();
    QStringList laeufe;
    TEingebauterProzessor metall;
    metall.Name = QStringLiteral("Metalldeckung");
    metall.Describe = [](QString& caption, QString& hint) {
        caption = QStringLiteral("Schareneinteilung");
        hint = QStringLiteral("Scharen");
        return true;
    };
    // Records the layer path in place of real work. It refers to the local laeufe, so the
    // processor must not run after this test; TearDown clears the list.
    metall.Run = [&](const char*, qint32, const char*&, qint32&, const QString& schicht) { laeufe << schicht; };
    AddEingebauterProzessor(metall);
    // The copy shares the recording Run, so a wrongly started slate module would show up as an
    // extra entry in laeufe. HatFenster returning false marks it as having no window.
    TEingebauterProzessor schiefer = metall;
    schiefer.Name = QStringLiteral("Vudureredi");
    schiefer.HatFenster = [] { return false; };
    AddEingebauterProzessor(schiefer);
    GebaeudeEinfuegen();
    Schicht(QStringLiteral("Metalldeckung/Stehfalz.pl2"));
    Schicht(QStringLiteral("Metalldeckung/Doppelstehfalz.pl2"));
    Schicht(QStringLiteral("Vudureredi/Altdeutsch.pl2"));
    ScharenKnopf->click();
    ASSERT_EQ(laeufe.size(), 1);
    // The comparison is case sensitive: "Doppelstehfalz.pl2" has a small s and does not end with
    // "Stehfalz.pl2". The layer added first is therefore told apart from the second.
    EXPECT_TRUE(laeufe[0].endsWith(QStringLiteral("Stehfalz.pl2")));
    EXPECT_FALSE(laeufe[0].endsWith(QStringLiteral("Doppelstehfalz.pl2")));
    // Fills the layer menu. Of the three layers in the project, the two whose module has a window
    // get an entry.
    form->Einstellungen1Click();
    EXPECT_EQ(form->Dachschichten1->actions().size(), 2) << "both metal layers; the slate one has no window yet";
    // The slate module without its window says so rather than doing nothing.
    questions.clear();
    SchieferKnopf->click();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Die Schieferdeckung ist in dieser Programmversion noch nicht verfügbar."));
    EXPECT_EQ(laeufe.size(), 1);
}

TEST_F(Menuebefehle, ThePVButtonShowsAndHidesItsGroup)
{
    form->PageControl2->setCurrentWidget(form->SymbolleistenTab);
    EXPECT_FALSE(form->gbLukrasolar->IsVisibleSet());
    PVKnopf->click();
    EXPECT_TRUE(SolarModusAktiv());
    EXPECT_TRUE(form->gbLukrasolar->IsVisibleSet());
    EXPECT_TRUE(form->btnModulauto && form->btnModulauto->parentWidget() == form->gbLukrasolar);
    // The second click must undo both the mode and the group's visibility. Unlike the panel and
    // slate buttons, this one works without a roof and asks nothing.
    PVKnopf->click();
    EXPECT_FALSE(SolarModusAktiv());
    EXPECT_FALSE(form->gbLukrasolar->IsVisibleSet());
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(Menuebefehle, TheCoveringButtonSwitchesTheTextures)
{
    EindeckungKnopf->click();
    EXPECT_TRUE(EindeckungAnzeigen);
    EindeckungKnopf->click();
    EXPECT_FALSE(EindeckungAnzeigen);
}

// --- help menu -------------------------------------------------------------------------

class Programmversion : public Menuebefehle {
protected:
    void SetUp() override
    {
        // The base comes first because it creates the form and diverts the links. The hooks set
        // below do not depend on the form.
        Menuebefehle::SetUp();
        programm = ordner.filePath(QStringLiteral("Hubrin"));
        QFile(programm).open(QIODevice::WriteOnly);
        // Makes ordner the program's folder, so that the start.ini written by StartIni is the one
        // the update command reads.
        SetProgramFilePathOverride(programm);
        // Both texts are filled in whatever the result is, so a box showing the wrong one is
        // noticed. antwort is read at each call, which lets a test change the result between two
        // triggers.
        VersionspruefungHook = [this](QString& datum, QString& fehler) {
            ++pruefungen;
            datum = QStringLiteral("01.12.2026");
            fehler = QStringLiteral("Der Server ist nicht erreichbar.");
            return antwort;
        };
    }
    void Installieren() { Eintrag(form->Hilfe1, "AktuelleProgrammversioninstallieren1")->trigger(); }
    // Opening for writing truncates the file, so each call replaces the previous ini. The file is
    // closed on return, before Installieren reads it. A failed ASSERT leaves this helper but not
    // the calling test.
    void StartIni(const QByteArray& text)
    {
        QFile f(ordner.filePath(QStringLiteral("start.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QString programm;
    int pruefungen = 0;
    int antwort = 0;
};

TEST_F(Programmversion, AnUpdateLinkOpensWithoutAVersionCheck)
{
    StartIni("[global]\r\nUpdateLink=https://example.com/neu\r\n");
    Installieren();
    EXPECT_EQ(pruefungen, 0);
    EXPECT_EQ(geoeffnet, QStringList{QStringLiteral("https://example.com/neu")});
    EXPECT_TRUE(questions.isEmpty());
}

TEST_F(Programmversion, AnUpdateLinkThatIsNoWebAddressIsRefused)
{
    // One file URL and one bare path. A refused link must not fall back to the version check
    // either, hence the zero in pruefungen.
    for (const char* link : {"file:///etc/passwd", "/usr/bin/xterm"}) {
        StartIni(QByteArray("[global]\r\nUpdateLink=") + link + "\r\n");
        Installieren();
    }
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_EQ(pruefungen, 0);
    EXPECT_TRUE(LogText().contains(QStringLiteral("Adresse nicht geöffnet: file:///etc/passwd"))) << LogText().toStdString();
}

TEST_F(Programmversion, TheCheckGivesOneOfThreeBoxes)
{
    struct Fall {
        int Antwort;
        QString Text;
    };
    // 0 means current, 1 a newer version, whose box shows datum, and -1 a failed check, whose box
    // shows fehler and offers the download page.
    const Fall faelle[] = {
        {0, QStringLiteral("Deine Version ist aktuell.")},
        {1, QStringLiteral("Es liegt eine neuere Version von Lirbo vor (Stand 01.12.2026).\r\n\r\nMöchtest Du diese jetzt "
                           "installieren?")},
        {-1, QStringLiteral("Der Server ist nicht erreichbar.\r\n\r\nMöchtest Du stattdessen die Downloadseite öffnen?")},
    };
    for (const Fall& f : faelle) {
        questions.clear();
        antwort = f.Antwort;
        Answers({mrNo});
        Installieren();
        ASSERT_EQ(questions.size(), 1) << f.Antwort;
        EXPECT_EQ(questions[0], f.Text);
    }
    EXPECT_EQ(pruefungen, 3);
    EXPECT_TRUE(geoeffnet.isEmpty()) << "every question answered No";
}

// --- converter hand-over -----------------------------------------------------------------

TEST_F(Menuebefehle, TheConverterGetsThePathOfTheProjectAsProjectXML)
{
    // Both variables start with the opposite of the expected result, so the test shows that the
    // call sets them even when there is nothing to hand over.
    QString pfad = QStringLiteral("x");
    bool abgebrochen = true;
    form->ProjektFuerKonverter(pfad, abgebrochen);
    EXPECT_TRUE(pfad.isEmpty()) << "never saved and unmodified";
    EXPECT_FALSE(abgebrochen);
    EXPECT_TRUE(questions.isEmpty());

    const QString cad = ordner.filePath(QStringLiteral("Haus.cad"));
    GebaeudeEinfuegen();
    // Saving gives the project a file name. The converter's copy is then written beside it with
    // the ending exchanged: Haus.cad becomes Haus.zxml.
    ASSERT_TRUE(form->CadDateiSchreiben(cad));
    questions.clear(); // the request number of the first save
    form->ProjektFuerKonverter(pfad, abgebrochen);
    EXPECT_EQ(pfad, ordner.filePath(QStringLiteral("Haus.zxml")));
    EXPECT_TRUE(QFile::exists(pfad));
    EXPECT_TRUE(testsupport::ReadFileBytes(pfad).contains("<Projekt"));
    EXPECT_TRUE(questions.isEmpty()) << questions.join(QStringLiteral(" | ")).toStdString();

    // The ending counts in capitals too. No such file exists on disk, so an unchanged path shows
    // that the name was passed on as it stands.
    form->Dateiname = ordner.filePath(QStringLiteral("Alt.ZXML"));
    form->ProjektFuerKonverter(pfad, abgebrochen);
    EXPECT_EQ(pfad, form->Dateiname) << "handed over unchanged";
}

TEST_F(Menuebefehle, TheSaveQuestionsNoAndCancel)
{
    GebaeudeEinfuegen();
    AktuellesProjekt->SetModified(true);
    QString pfad;
    bool abgebrochen = false;
    Answers({mrNo});
    form->ProjektFuerKonverter(pfad, abgebrochen);
    // No and Cancel both leave the path empty. The caller can tell them apart by abgebrochen
    // alone.
    EXPECT_TRUE(pfad.isEmpty());
    EXPECT_FALSE(abgebrochen);
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0],
              QStringLiteral("Das Projekt ist noch nicht gespeichert.\rJetzt speichern, damit es konvertiert werden kann?"));
    Answers({mrCancel});
    form->ProjektFuerKonverter(pfad, abgebrochen);
    EXPECT_TRUE(pfad.isEmpty());
    EXPECT_TRUE(abgebrochen);
}

TEST_F(Menuebefehle, TheConverterCommandHandsOverThreeServicesOrSaysItIsMissing)
{
    form->OnlineConverter1->trigger();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QStringLiteral("Der Online-Converter ist in dieser Programmversion noch nicht verfügbar."));
    TKonverterDienste erhalten;
    // Keeps a copy of the services so that they can be called after the command has returned.
    ShowKonverterHook = [&](const TKonverterDienste& d) { erhalten = d; };
    form->OnlineConverter1->trigger();
    EXPECT_TRUE(erhalten.ProjektFuerKonverter && erhalten.KonvertiertesOeffnen && erhalten.SchichtaufbauWaehlen);
    const int vorher = projektoptionen;
    // Choosing the layer build-up leads to the project options, which the counter shows by rising
    // by one.
    erhalten.SchichtaufbauWaehlen();
    EXPECT_EQ(projektoptionen, vorher + 1);
    EXPECT_EQ(Eintrag(form->Ausgabe1, "OnlineConverter1")->text(), QStringLiteral("Online-Converter (ZXML, DXF, IFC) ..."));
}

// --- bookmarks, LED images, about box ------------------------------------------------

TEST_F(Menuebefehle, LEDImagesZeroTwoAndFourAreGrey)
{
    ASSERT_GE(form->LEDList.size(), 5u);
    // Gives 0 for a grey image, 1 for a coloured one and 2 for one with half-transparent pixels,
    // decided by the first pixel that stands out. Fully transparent pixels are skipped because
    // their colour is not seen.
    auto farbig = [](const QPixmap& p) {
        const QImage b = p.toImage();
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                const QColor c = b.pixelColor(x, y);
                if (c.alpha() != 0 && c.alpha() != 255)
                    return 2; // neither opaque nor clear
                if (c.alpha() == 255 && (c.red() != c.green() || c.green() != c.blue()))
                    return 1;
            }
        return 0;
    };
    for (size_t i : {0u, 2u, 4u})
        EXPECT_EQ(farbig(form->LEDList[i]), 0) << i;
    for (size_t i : {1u, 3u, 5u})
        EXPECT_NE(farbig(form->LEDList[i]), 0) << i;
}

TEST_F(Menuebefehle, TheAboutBoxShowsThePartnerAndOpensTheLink)
{
    bool gezeigt = false;
    // The checks run inside the hook, while the form exists. If the hook were never called they
    // would all be skipped unnoticed, which is why gezeigt is tested at the end.
    ProgramminfoZeigenHook = [&](TInfoForm& f) {
        gezeigt = true;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Programminfo"));
        EXPECT_EQ(f.Titel->text(), QStringLiteral("Lirbo 8.0"));
        EXPECT_EQ(f.Partner->text(), QStringLiteral("Partner-Version: ") + GetPartnerName());
        EXPECT_TRUE(f.Erstellt->text().startsWith(QStringLiteral("Erstellt: ")));
        EXPECT_EQ(f.width(), 440);
        // The height follows the button's position instead of being fixed: with the button at y =
        // 200 the box is 246 high.
        EXPECT_EQ(f.height(), f.OKButton->y() + 30 + 16);
        f.LinkKlick();
        EXPECT_EQ(geoeffnet, QStringList{QString::fromUtf8(ProgramminfoWebseite)});
    };
    form->Programminfo1->trigger();
    EXPECT_TRUE(gezeigt);
}

} // namespace
