/*
 * Checks how layer files on disk become a tree of coverings, and how variant choices and standard
 * files are found for them. One test writes tiny files below a temporary folder and reads the item
 * tree back by name; another scans the shipped tree. The choice test works on key tables in
 * memory, with paths that need not exist on disk. The standard-file test removes candidates one
 * after the other, so its steps depend on their order.
 */
#include "DatapoolTestSupport.h"
#include "support/TestSupport.h"

#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubSchichtenAufbau.h"
#include "project/Eindeckungsvorgaben.h"
#include "project/WerteTabelle.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace pooltest;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

class SchichtenAufbau : public PoolFixture {
protected:
    // The parent folders are made first, so a nested file takes one call. The default content is a
    // single byte: the tree test gets its entries from names and places, not from readable pool
    // data.
    void touch(const QString& relative, const QByteArray& bytes = "x")
    {
        const QString path = tmp.path() + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        WriteFileBytes(path, bytes);
    }
    QString path(const QString& relative) const { return tmp.path() + u'/' + relative; }
    // Keeps the order of the level, so comparing with a list checks the sorting as well as the
    // content.
    static QStringList names(const TVubBase& level)
    {
        QStringList result;
        for (int i = 0; i < level.Count(); ++i)
            result << static_cast<TSchichtItem*>(level.Items(i))->Name;
        return result;
    }
    static TSchichtItem* item(const TVubBase& level, const QString& name)
    {
        for (int i = 0; i < level.Count(); ++i)
            if (auto* it = static_cast<TSchichtItem*>(level.Items(i)); it->Name == name)
                return it;
        return nullptr;
    }
    TempFolder tmp;
};

TEST_F(SchichtenAufbau, WhichFilesAreLayersAndWhichDemolition)
{
    // The word must stand at the start of the file name to make it a demolition file, in upper or
    // lower case and with ss or ß: Ziegelabriss.pl2 is a layer but no demolition. Ziegel.pl2 and
    // allgemein.pl2 are no layers at all, and the ending counts too, as Abriss.txt shows.
    const struct {
        const char* name;
        bool schicht, abriss;
    } cases[] = {
        {"Abriss_Ziegel.pl2", true, true}, {"abriß alt.pl2", true, true}, {"Ziegelabriss.pl2", true, false},
        {"ABRISS.PL2", true, true},        {"allgemein.pl2", false, false}, {"Ziegel.pl2", false, false},
        {"Abriss.txt", false, false},      {"Titanzink.pl2", true, false},
        // The roof-parts file lends its parts to every covering; it covers nothing.
        {"dachsystemteile.pl2", false, false}, {"Dachsystemteile.PL2", false, false},
    };
    for (const auto& k : cases) {
        const QString p = QStringLiteral("/d/Schichten/") + QString::fromUtf8(k.name);
        EXPECT_EQ(IsSchichtDatei(p), k.schicht) << k.name;
        EXPECT_EQ(IsAbrissSchichtDatei(p), k.abriss) << k.name;
    }
    EXPECT_TRUE(IsEindeckungsSchicht(QStringLiteral("/d/EINDECKUNG/Ton.pl2")));
    EXPECT_FALSE(IsEindeckungsSchicht(QStringLiteral("/d/Flachdach/Bahn.pl2")));
}

TEST_F(SchichtenAufbau, TheLayerFileTree)
{
    touch(QStringLiteral("Eindeckung/Ton/Standard.pl2"));
    touch(QStringLiteral("Eindeckung/Ton.jpg"), EncodedImage("JPG", Qt::red, 240));
    touch(QStringLiteral("Eindeckung/beton.pl2"));
    touch(QStringLiteral("Eindeckung/beton.jpg"), EncodedImage("JPG", Qt::blue, 8));
    // Neither file counts as a layer, so the folder Nur must be missing from the root: a branch
    // without layers is left out.
    touch(QStringLiteral("Nur/allgemein.pl2"));
    touch(QStringLiteral("Nur/ZIEGEL.pl2"));
    touch(QStringLiteral("ARCHIV/Alt.pl2"));
    touch(QStringLiteral("Eindeckung/archiv/Alt.pl2"));
    touch(QStringLiteral("Abbruch/Abriß.pl2"));
    touch(QStringLiteral("Tief/Mehr/Bahn.pl2"));
    touch(QStringLiteral("Abriss_Ziegel.pl2"));
    TVubBase root;
    TSchichtItem* vorwahl = nullptr;
    // The wanted file is given in lower case and names the standard.pl2 inside Ton. The item to
    // preselect is the folder Ton, because that file has no entry of its own.
    AddSchichtenFolder(root, tmp.path(), path(QStringLiteral("eindeckung/ton/standard.pl2")), &vorwahl);
    EXPECT_EQ(names(root), (QStringList{"Abbruch", "Abriss_Ziegel", "Eindeckung", "Tief"}));
    TSchichtItem* eindeckung = item(root, QStringLiteral("Eindeckung"));
    ASSERT_TRUE(eindeckung);
    EXPECT_TRUE(eindeckung->Pfad.isEmpty());
    // Sorted without regard to case, with folders and files mixed; a plain character order would
    // put Ton before beton.
    EXPECT_EQ(names(*eindeckung), (QStringList{"beton", "Ton"}));
    TSchichtItem* ton = item(*eindeckung, QStringLiteral("Ton"));
    EXPECT_EQ(ton->Pfad, path(QStringLiteral("Eindeckung/Ton")));
    EXPECT_EQ(ton->Bild.width(), 240);
    EXPECT_EQ(vorwahl, ton);
    EXPECT_EQ(ton->Count(), 0) << "standard.pl2 is the folder's own layer";
    EXPECT_EQ(item(*eindeckung, QStringLiteral("beton"))->Pfad, path(QStringLiteral("Eindeckung/beton.pl2")));
    EXPECT_FALSE(item(*eindeckung, QStringLiteral("beton"))->Bild.isNull());
    EXPECT_EQ(item(root, QStringLiteral("Abbruch"))->Pfad, path(QStringLiteral("Abbruch")));
    EXPECT_TRUE(item(root, QStringLiteral("Tief"))->Pfad.isEmpty());
    EXPECT_EQ(names(*item(root, QStringLiteral("Tief"))), QStringList{QStringLiteral("Mehr")});
}

// The root's own "Abriß.pl2" has no entry: only a folder's is its layer.
TEST_F(SchichtenAufbau, TheShippedTreeHasItsCoverings)
{
    TVubBase root;
    AddSchichtenFolder(root, QStringLiteral(HUBRIN_SAMPLE_TREE), {}, nullptr);
    EXPECT_EQ(names(root),
              (QStringList{"Abbruch", "Eindeckung", "Entwasserung", "Flachdach", "Metalldeckung", "Vudureredi",
                           "Waermedaemmung"}));
    TSchichtItem* eindeckung = item(root, QStringLiteral("Eindeckung"));
    ASSERT_TRUE(eindeckung);
    EXPECT_TRUE(names(*eindeckung).contains(QStringLiteral("Tondachziegel")));
    EXPECT_FALSE(names(root).contains(QStringLiteral("allgemein")));
}

TEST_F(SchichtenAufbau, VariantChoicesFromAndOutOfLayerPositions)
{
    Datenpool.Basisverzeichnis = tmp.path() + u'/';
    const QString ton = tmp.path() + QStringLiteral("/Tegmora/Schichten/Dach/Eindeckung/Ton.pl2");
    const QString bahn = tmp.path() + QStringLiteral("/Tegmora/Schichten/Dach/Flachdach/Bahn.pl2");
    auto position = [](QStringList lines) {
        auto* p = new TVubPosition;
        p->Ausfuehrungen = std::move(lines);
        return p;
    };
    TWerteTabelle tabelle;
    tabelle.Add(MakeLeistungKey(ton, QStringLiteral("Farbe")), {"Rot", "Blau"});
    tabelle.Add(QStringLiteral("*|Form"), {"Rund"});
    tabelle.Add(MakeLeistungKey(bahn, QStringLiteral("Farbe")), {"Grau"});
    // Farbe=Schwarz replaces both values of the tile key, Form=Eckig reaches the entry with the
    // star, and the line without an equals sign changes nothing. The sheet has a Farbe key too,
    // but under its own file, so it keeps Grau.
    std::unique_ptr<TVubPosition> standard(position({"Farbe=Schwarz", "Form=Eckig", "ohne Gleich"}));
    ApplyPositionChoices(tabelle, ton, *standard);
    EXPECT_EQ(tabelle.Eintraege[0].Werte, QStringList{QStringLiteral("Schwarz")});
    EXPECT_EQ(tabelle.Eintraege[1].Werte, QStringList{QStringLiteral("Eckig")});
    EXPECT_EQ(tabelle.Eintraege[2].Werte, QStringList{QStringLiteral("Grau")}) << "another pool's key";

    TVubSchicht neu, abriss;
    neu.SetSchichtDatei(ton);
    // Five lines in the three positions give three entries: the line with an empty name is
    // dropped, and the second Farbe of the same file is a duplicate. The previous table content,
    // the star entry included, is discarded, and new layers come before demolition layers.
    neu.SetPosition(position({"Farbe=Rot", "=leer"}));
    neu.SetOrtgangLinks(position({"Farbe=Blau", "Breite=30"}));
    abriss.SetSchichtDatei(bahn);
    abriss.SetPosition(position({"Farbe=Grau"}));
    RebuildProjektKeyList(tabelle, {&neu}, {&abriss});
    ASSERT_EQ(tabelle.Count(), 3);
    EXPECT_EQ(tabelle.Eintraege[0].Schluessel, MakeLeistungKey(ton, QStringLiteral("Farbe")));
    EXPECT_EQ(tabelle.Eintraege[0].Werte, QStringList{QStringLiteral("Rot")}) << "the first value wins";
    EXPECT_EQ(tabelle.Eintraege[1].Schluessel, MakeLeistungKey(ton, QStringLiteral("Breite")));
    EXPECT_EQ(tabelle.Eintraege[2].Schluessel, MakeLeistungKey(bahn, QStringLiteral("Farbe")));
}

TEST_F(SchichtenAufbau, WhichStandardFileIsLoaded)
{
    const QString titan = path(QStringLiteral("Eindeckung/Titanzink/Titanzink.pl2"));
    const QString programm = path(QStringLiteral("bin/Hubrin"));
    touch(QStringLiteral("Eindeckung/Titanzink/Titanzink.pl2"));
    // From the most particular to the program's own.
    const QString stufen[] = {QStringLiteral("Eindeckung/Titanzink/Titanzink.std"),
                              QStringLiteral("Eindeckung/Titanzink/Standard.std"),
                              QStringLiteral("Eindeckung/Standard.std")};
    for (const QString& s : stufen)
        touch(s);
    for (const QString& s : stufen) {
        // The expected file still exists at this point, which matters because canonicalFilePath()
        // gives an empty string for a missing file and two empty strings would compare equal.
        EXPECT_EQ(QFileInfo(StandardDateiZumLaden({titan}, programm)).canonicalFilePath(),
                  QFileInfo(path(s)).canonicalFilePath());
        QFile::remove(path(s));
    }
    // Nothing else: the program's own, which is the user's copy.
    EXPECT_EQ(StandardDateiZumLaden({titan}, programm), BenutzerStandardDatei(programm));
    touch(QStringLiteral("Eindeckung/Standard.std"));
    // Two coverings, even the same one twice, skip the files beside them: Eindeckung/Standard.std
    // is back, yet the program's own is chosen.
    EXPECT_EQ(StandardDateiZumLaden({titan, titan}, programm), BenutzerStandardDatei(programm));
}

} // namespace
