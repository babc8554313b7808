// The view file and the house text commands of the file menu.
#include "MassenTestSupport.h"
#include "../exchange/ExchangeTestSupport.h"

#include "app/MassenAustausch.h"
#include "foundation/platformPaths.h"
#include "app/massenermittlung.h"
#include "building/Dach.h"
#include "cad/Flaeche.h"
#include "project/Projekt.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>

using namespace massentest;

namespace {

// Stands in for the user at the file dialog of the view file and house text commands. A test puts
// the chosen path into antwort, triggers a menu action by its object name, and afterwards finds in
// filter_ and gespeichert what the command asked for. An empty antwort plays the cancelled dialog.
class Austausch : public MassenFixture {
protected:
    void SetUp() override
    {
        MassenFixture::SetUp();
        m_alt = AustauschDateiDialogHook;
        AustauschDateiDialogHook = [this](QWidget*, bool speichern, const QString&, const QString& filter) {
            filter_ = filter;
            gespeichert = speichern;
            return antwort;
        };
    }
    void TearDown() override
    {
        // Put back before the base class tears down: the lambda holds this fixture's address, so a
        // later call would write into an object that is gone.
        AustauschDateiDialogHook = m_alt;
        MassenFixture::TearDown();
    }
    // Looks the action up by object name among all descendants of the form. The result is null for
    // an unknown name, and the tests trigger it without a check of their own.
    static QAction* Befehl(TMassen& form, const char* name)
    {
        return form.findChild<QAction*>(QLatin1String(name));
    }
    QStringList Gebaeudenamen() const
    {
        QStringList namen;
        // Goes through the top level of the project only. Children that are no TDach fail the cast
        // and are left out, so the list is made for comparing buildings before and after an
        // import.
        for (int i = 0; i < AktuellesProjekt->Count(); ++i)
            if (auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(i)))
                namen << dach->Name;
        return namen;
    }

    testsupport::TempFolder tmp;
    QString antwort;
    QString filter_;
    bool gespeichert = false;

private:
    std::function<QString(QWidget*, bool, const QString&, const QString&)> m_alt;
};

TEST_F(Austausch, ItemsStandBeforeQuit)
{
    auto form = NewForm();
    const QList<QAction*> alle = form->Datei1->actions();
    const qsizetype ansicht = alle.indexOf(Befehl(*form, "Ansichtsdatei1"));
    // indexOf gives -1 for an action that is not in the menu. Without this stop, ansicht + 1 would
    // be 0 and the next lines would compare against the first item of the menu.
    ASSERT_GE(ansicht, 0);
    // value() yields null past the end of the list, so a menu that is too short causes no access
    // out of range.
    EXPECT_EQ(alle.value(ansicht + 1), Befehl(*form, "HaustextExport1"));
    EXPECT_EQ(alle.value(ansicht + 2), Befehl(*form, "HaustextImport1"));
    EXPECT_LT(ansicht, alle.indexOf(form->Beenden1));
}

TEST_F(Austausch, ViewFileGetsItsExtensionAndCancelWritesNothing)
{
    auto form = NewForm();
    AktuellesProjekt->Add(exchangetest::MakeBox(0, 0, 10, 8, 3));
    // The name is given without an extension; the command has to add ".vf" itself, which is why
    // the file opened below is antwort plus that extension.
    antwort = tmp.file(QStringLiteral("ansicht"));
    Befehl(*form, "Ansichtsdatei1")->trigger();
    EXPECT_TRUE(gespeichert);
    EXPECT_TRUE(filter_.startsWith(QStringLiteral("Nox View Files (*.vf)")));
    QFile datei(antwort + QStringLiteral(".vf"));
    ASSERT_TRUE(datei.open(QIODevice::ReadOnly));
    EXPECT_GT(datei.size(), 0);

    antwort.clear();
    Befehl(*form, "HaustextExport1")->trigger();
    // The folder is listed with both patterns, so a text file written there despite the empty
    // answer would show up as a second entry beside ansicht.vf.
    EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("*.vf"), QStringLiteral("*.txt")}, QDir::Files),
              QStringList{QStringLiteral("ansicht.vf")});
}

TEST_F(Austausch, HouseTextRoundTripIsOneUndoStep)
{
    auto form = NewForm();
    AktuellesProjekt->Add(exchangetest::MakeBox(0, 0, 10, 8, 3));
    antwort = tmp.file(QStringLiteral("haus.txt"));
    Befehl(*form, "HaustextExport1")->trigger();
    ASSERT_TRUE(QFile::exists(antwort));

    // Taken after the export, so the difference of one at the end belongs to the import alone.
    const qint32 vorher = form->GetUndoIndex();
    Befehl(*form, "HaustextImport1")->trigger();
    // The export had set this to true; false now shows that the import asked for a file to open,
    // not for one to save.
    EXPECT_FALSE(gespeichert);
    EXPECT_TRUE(Gebaeudenamen().contains(QStringLiteral("Importiertes Dach"))) << Gebaeudenamen().join(u',').toStdString();
    EXPECT_EQ(form->GetUndoIndex(), vorher + 1);
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("Haustext importieren"));
}

// A house text brings roofs and roof windows: in the automatic mode the
// window is cut into the roof below it at once, as the intersection of the
// opened file cuts it, and the take-off is the same after a save and open.
TEST_F(Austausch, AWindowOfAHouseTextIsCutIntoItsRoofAtOnce)
{
    auto form = NewForm();
    antwort = tmp.file(QStringLiteral("fenster.txt"));
    // The roof record has five corners, the last repeating the first: a rectangle of 10 by 8 at
    // height 3, area 80. The window goes from 2,2 to 4,4 in the same plane, area 4, so it lies
    // wholly inside the roof.
    testsupport::WriteFileBytes(antwort, "1.1\r\r\nErzeugt\r\r\nDecimalseparator=,\r\r\nName\r\r\nKunde\r\r\n"
                                         "\r\n\r\n\r\n\r\n\r\n\r\n"
                                         "DF1;5;0;0;3;10;0;3;10;8;3;0;8;3;0;0;3;\r\r\n"
                                         "WI2;5;2;2;3;4;2;3;4;4;3;2;4;3;2;2;3;\r\r\n");
    // The expectations below hold for the automatic mode, which is 0; in another mode a missing
    // cut-out would say nothing about the import.
    ASSERT_EQ(AktuellesProjekt->SchneideModus, 0);
    Befehl(*form, "HaustextImport1")->trigger();
    auto* dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(0));
    ASSERT_TRUE(dach);
    // One child, not two: the window does not stay beside the roof as an area of its own but is
    // found among the roof's Fehlflaechen.
    ASSERT_EQ(dach->Count(), 1);
    auto* flaeche = static_cast<TFlaeche*>(dach->Child(0));
    ASSERT_EQ(flaeche->Fehlflaechen->Count(), 1);
    EXPECT_NEAR(flaeche->GetFehlflaechenSumme(), 4, 1e-9);
    // GetMenge(true) still contains the cut-out here: 80 - 4 = 76.
    const double netto = flaeche->GetMenge(true) - flaeche->GetFehlflaechenSumme();
    EXPECT_NEAR(netto, 76, 1e-9);

    const QString datei = tmp.file(QStringLiteral("fenster.cad"));
    ASSERT_TRUE(form->CadDateiSchreiben(datei));
    ASSERT_TRUE(form->CadDateiLesen(datei));
    // Fetched anew, because the pointers from before belong to the contents the project had before
    // the file was opened.
    dach = dynamic_cast<TDach*>(AktuellesProjekt->Child(0));
    ASSERT_TRUE(dach && dach->Count() == 1);
    flaeche = static_cast<TFlaeche*>(dach->Child(0));
    EXPECT_EQ(flaeche->Fehlflaechen->Count(), 1);
    // Compared with the value from before saving, and more strictly than the 1e-9 above: the round
    // trip may not shift the result.
    EXPECT_DOUBLE_EQ(flaeche->GetMenge(true) - flaeche->GetFehlflaechenSumme(), netto);
}

TEST_F(Austausch, AFileFailingHalfWayLeavesNoPartBehind)
{
    auto form = NewForm();
    AktuellesProjekt->Add(exchangetest::MakeBox(0, 0, 10, 8, 3));
    const QStringList vorher = Gebaeudenamen();
    // The first data line is a cut-out: the import has made its building
    // already when it refuses that line.
    antwort = tmp.file(QStringLiteral("kaputt.txt"));
    testsupport::WriteFileBytes(antwort, "1.1\r\r\nErzeugt\r\r\nDecimalseparator=,\r\r\nName\r\r\nKunde\r\r\n"
                                         "\r\n\r\n\r\n\r\n\r\n\r\nFF;1;3;0;0;0;1;0;0;0;1;0;\r\r\n");
    Answers({mrOk});
    Befehl(*form, "HaustextImport1")->trigger();
    // A building left over from the refused file would add a name to this list.
    EXPECT_EQ(Gebaeudenamen(), vorher);
    // The box was added to the project directly, without an undo step, so any name other than
    // "leer" would come from the failed import.
    EXPECT_EQ(form->GetUndoName(), QStringLiteral("leer"));
}

} // namespace

namespace {

// Adds the dialog of the GAEB commands to the fixture above. It shares antwort and filter_ with it
// and also records the proposed path in vorschlag.
class GaebAusgabe : public Austausch {
protected:
    void SetUp() override
    {
        Austausch::SetUp();
        m_altGaeb = GaebDateiDialogHook;
        GaebDateiDialogHook = [this](QWidget*, const QString&, const QString& v, const QString& filter) {
            vorschlag = v;
            filter_ = filter;
            return antwort;
        };
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp, this hook first and the inherited one after
        // it.
        GaebDateiDialogHook = m_altGaeb;
        Austausch::TearDown();
    }
    QString vorschlag;

private:
    std::function<QString(QWidget*, const QString&, const QString&, const QString&)> m_altGaeb;
};

} // namespace

TEST_F(GaebAusgabe, BothFormatsFromTheOutputMenu)
{
    auto form = NewForm();
    const QList<QAction*> alle = form->Ausgabe1->actions();
    ASSERT_TRUE(alle.contains(Befehl(*form, "GAEBDA831")));
    ASSERT_TRUE(alle.contains(Befehl(*form, "GAEBX831")));
    EXPECT_EQ(Befehl(*form, "GAEBDA831")->text(), QStringLiteral("GAEB DA83"));
    EXPECT_EQ(Befehl(*form, "GAEBX831")->text(), QStringLiteral("GAEB X83"));

    AktuellesProjekt->Name = QStringLiteral("Haus Berg");
    AktuellesProjekt->Modified = false;
    // Both commands get this same answer and add their own extension, giving lv.d83 and lv.X83.
    // The capital X matters where file names are case-sensitive.
    antwort = tmp.file(QStringLiteral("lv"));
    Befehl(*form, "GAEBDA831")->trigger();
    EXPECT_EQ(vorschlag, ProjekteOrdner() + QStringLiteral("/Haus Berg.d83"));
    EXPECT_EQ(filter_, QStringLiteral("GAEB Format 90 (*.d83)"));
    QFile d83(antwort + QStringLiteral(".d83"));
    ASSERT_TRUE(d83.open(QIODevice::ReadOnly));
    EXPECT_TRUE(d83.readAll().startsWith("00        83L"));

    Befehl(*form, "GAEBX831")->trigger();
    EXPECT_EQ(vorschlag, ProjekteOrdner() + QStringLiteral("/Haus Berg.X83"));
    QFile x83(antwort + QStringLiteral(".X83"));
    ASSERT_TRUE(x83.open(QIODevice::ReadOnly));
    EXPECT_TRUE(x83.readAll().contains("<NamePrj>Haus Berg</NamePrj>"));

    antwort.clear();
    Befehl(*form, "GAEBX831")->trigger(); // cancelled
}

// The project name comes from a file: the name proposed from it stays in
// the project folder, whatever folders the name points to.
TEST_F(GaebAusgabe, AProjectNameProposesAFileInTheProjectFolderOnly)
{
    auto form = NewForm();
    antwort.clear();
    // A relative way out of the folder, an absolute path, and a name with a line break and
    // backslashes as separators.
    for (const char* name : {"../../../../../../tmp/ausbruch", "/tmp/ausbruch", "Haus\n..\\..\\x"}) {
        AktuellesProjekt->Name = QString::fromUtf8(name);
        for (const char* befehl : {"GAEBDA831", "GAEBX831"}) {
            // Emptied before each command, so that a proposal from the previous round cannot pass
            // for this one.
            vorschlag.clear();
            Befehl(*form, befehl)->trigger();
            EXPECT_EQ(QFileInfo(vorschlag).absolutePath(), ProjekteOrdner()) << name << " " << befehl;
            // completeBaseName cuts off only the last extension, the d83 or X83, and keeps earlier
            // dots that belong to the name.
            EXPECT_EQ(QFileInfo(vorschlag).completeBaseName(), NurDateiname(QString::fromUtf8(name))) << name;
        }
    }
}
