// The recent-file list: its entries and "recent.ini".
#include "app/ZuletztGeoeffnet.h"
#include "foundation/IniFiles.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Ends with a slash, as the expected paths are formed by appending the bare file name.
const QString Projekte = QStringLiteral("/daten/Tegmora/CAD/Projekte/");

TEST(ZuletztListe, ProjectsFolderFilesByNameOthersByFullPath)
{
    struct Fall {
        const char* datei;
        const char* eintrag;
    };
    // A doubled slash does not hide that a file lies in the projects folder. A file in a subfolder
    // keeps its full path, since its name alone would lead to the projects folder itself.
    const Fall faelle[] = {
        {"/daten/Tegmora/CAD/Projekte/Haus Meier.cad", "Haus Meier.cad"},
        {"/daten/Tegmora/CAD/Projekte//Haus.cad", "Haus.cad"},
        // Letter case counts: another folder on this system.
        {"/daten/Tegmora/CAD/projekte/Haus.cad", "/daten/Tegmora/CAD/projekte/Haus.cad"},
        {"/daten/Tegmora/CAD/Projekte/Kunde/Garage.cad", "/daten/Tegmora/CAD/Projekte/Kunde/Garage.cad"},
        {"/kunden/Schmidt/Garage.cad", "/kunden/Schmidt/Garage.cad"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(RecentDocEintrag(QString::fromUtf8(f.datei), Projekte), QString::fromUtf8(f.eintrag)) << f.datei;
    // A relative name is kept absolute: alone it would stand for the projects folder.
    EXPECT_TRUE(QFileInfo(RecentDocEintrag(QStringLiteral("p.cad"), Projekte)).isAbsolute());

    // The way back: a bare name is completed with the projects folder, an absolute path stays as
    // it is.
    EXPECT_EQ(RecentDocDatei(QStringLiteral("Haus.cad"), Projekte), Projekte + QStringLiteral("Haus.cad"));
    EXPECT_EQ(RecentDocDatei(QStringLiteral("/kunden/a.cad"), Projekte), QStringLiteral("/kunden/a.cad"));
    // Qt menus take a single "&" as the mark of a shortcut key, so each one is doubled: "&"
    // becomes "&&" and "&&" becomes "&&&&".
    EXPECT_EQ(RecentDocCaption(QStringLiteral("/k/A&B && C.cad")), QStringLiteral("/k/A&&B &&&& C.cad"));
}

TEST(ZuletztListe, NewEntryGoesOnTopReplacingAnEqualOneAndTheListStopsAtFifteen)
{
    QStringList liste;
    // Sixteen entries are one too many: d0 drops out at the end, leaving d15 on top and d1 last.
    for (int i = 0; i < 16; ++i)
        RecentDocNachOben(liste, QStringLiteral("d%1.cad").arg(i));
    ASSERT_EQ(liste.size(), MaxRecentDocs);
    EXPECT_EQ(liste.first(), QStringLiteral("d15.cad"));
    EXPECT_EQ(liste.last(), QStringLiteral("d1.cad"));

    // Entries are compared without letter case, so "D7.CAD" replaces "d7.cad". The size alone
    // would not show this, as cutting the list also gives fifteen; the count below does.
    RecentDocNachOben(liste, QStringLiteral("D7.CAD"));
    EXPECT_EQ(liste.size(), MaxRecentDocs);
    EXPECT_EQ(liste.first(), QStringLiteral("D7.CAD"));
    EXPECT_EQ(liste.count(QStringLiteral("d7.cad")), 0);
}

TEST(ZuletztListe, IniKeepsTheOrderAndReadingStopsAtTheFirstGap)
{
    testsupport::TempFolder tmp;
    // The folder "sub" does not exist yet. Reading must then give an empty list, and writing must
    // create the folder.
    const QString ini = tmp.file(QStringLiteral("sub/recent.ini"));
    EXPECT_TRUE(LeseRecentDocs(ini).isEmpty());

    // The entries contain a blank, "&", an umlaut and "=", which must all survive the ini format.
    const QStringList liste = {QStringLiteral("Haus Meier.cad"), QStringLiteral("/k/Schmidt/Garage & Carport.cad"),
                               QStringLiteral("/k/Größe=1.cad")};
    SchreibeRecentDocs(liste, ini);
    EXPECT_EQ(LeseRecentDocs(ini), liste);
    {
        const TIniFile datei(ini);
        EXPECT_EQ(datei.ReadSection(QStringLiteral("RecentDocs")),
                  (QStringList{QStringLiteral("RcDoc_0"), QStringLiteral("RcDoc_1"), QStringLiteral("RcDoc_2")}));
    }
    // A shorter list leaves no key of the longer one behind.
    SchreibeRecentDocs({QStringLiteral("a.cad")}, ini);
    EXPECT_EQ(LeseRecentDocs(ini), QStringList{QStringLiteral("a.cad")});

    // More than fifteen are read; an empty value ends the list.
    QByteArray text = "[RecentDocs]\n";
    // The limit of fifteen applies when an entry is added, not when the file is read: f0 to f19
    // all come back.
    for (int i = 0; i < 20; ++i)
        text += "RcDoc_" + QByteArray::number(i) + "=f" + QByteArray::number(i) + ".cad\n";
    // Key 20 is present but empty and ends the reading, so key 21 is not reached.
    text += "RcDoc_20=\nRcDoc_21=danach.cad\n";
    testsupport::WriteFileBytes(ini, text);
    const QStringList gelesen = LeseRecentDocs(ini);
    EXPECT_EQ(gelesen.size(), 20);
    EXPECT_FALSE(gelesen.contains(QStringLiteral("danach.cad")));
}

} // namespace
