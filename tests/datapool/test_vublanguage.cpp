// Language lists and their application to a pool, separator texts and the
// long-text list.
#include "DatapoolTestSupport.h"

#include "foundation/SysUtils.h"
#include "foundation/Win1252.h"

#include <QFile>
#include <QTemporaryDir>

using namespace cadtest;
using namespace pooltest;

namespace {

// The tests write their input as real files into a temporary directory, which QTemporaryDir
// removes again with the fixture, and let the classes read them back by path.
class Language : public PoolFixture {
protected:
    // Takes raw bytes, so each test decides on the encoding and line ends itself. The file is
    // closed when the function returns, which makes the content complete before the path is opened
    // for reading.
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Builds one line of five fields: GUID, object type, property, original and translation. Type
    // and original are always "Leistung" and "alt", even when the GUID belongs to a variant list,
    // so the lookup has to rest on GUID and property.
    static QString line(const TGUID& guid, const QString& eigenschaft, const QString& text)
    {
        return GUIDToText(guid) + QStringLiteral(";Leistung;") + eigenschaft + QStringLiteral(";alt;") + text;
    }
    QTemporaryDir dir;
};

TEST_F(Language, HeaderOnlyFileAndMissingFile)
{
    TVubLanguageList list(write(QStringLiteral("English.txt"), "GUID;Objektart;Eigenschaft;Original;Text\r\n"));
    // The name of the list is the file name without directory and ending. The first line is a
    // heading and gives no entry.
    EXPECT_EQ(list.Name, QStringLiteral("English"));
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.IsModified());
    const QString missing = dir.filePath(QStringLiteral("fehlt.txt"));
    // A missing file makes the constructor throw. FAIL is reached only if it does not, and the
    // message must contain the full path.
    try {
        TVubLanguageList none(missing);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("File does not exist ") + missing);
    }
}

TEST_F(Language, ItemsAreKeyedByTheWholeGUID)
{
    const TGUID g1 = TextToGUID(QStringLiteral("{11111111-2222-3333-4444-000000000001}"));
    const TGUID g2 = TextToGUID(QStringLiteral("{11111111-2222-3333-4444-000000000002}"));
    // The two GUIDs differ in the last digit only, and a comparison of their start takes them for
    // equal. A list keyed by that start would mix up their entries.
    ASSERT_EQ(CompareGUIDStart(g1, g2), 0);
    const QStringList lines = {QStringLiteral("Kopf"), line(g1, QStringLiteral("Name"), QStringLiteral("erste")),
                               line(g1, QStringLiteral("NAME"), QStringLiteral("doppelt")),
                               line(g2, QStringLiteral("Name"), QStringLiteral("zweite;mit;Rest")),
                               QStringLiteral("  kaputt  ")};
    TVubLanguageList list(write(QStringLiteral("en.txt"), lines.join(QStringLiteral("\n")).toUtf8()));
    // Of the five lines, the heading is skipped and "NAME" is a duplicate of "Name" without regard
    // to case. The two GUIDs and the broken line remain.
    EXPECT_EQ(list.Count(), 3);
    ASSERT_TRUE(list.Find(g1, QStringLiteral("name")));
    EXPECT_EQ(list.Find(g1, QStringLiteral("Name"))->Uebersetzung, QStringLiteral("erste")) << "the first is kept";
    ASSERT_TRUE(list.Find(g2, QStringLiteral("Name")));
    // The translation is everything after the fourth semicolon, so it may contain semicolons
    // itself.
    EXPECT_EQ(list.Find(g2, QStringLiteral("Name"))->Uebersetzung, QStringLiteral("zweite;mit;Rest"));
    EXPECT_FALSE(list.Find(g2, QStringLiteral("Text")));
    const TVubLangItem* broken = list.Find(TGUID(), QString());
    ASSERT_TRUE(broken) << "an invalid GUID is the zero GUID, missing fields are empty";
    EXPECT_EQ(broken->GetText(2), QString());
    // Column 1 is the GUID as text and column 2 the object type from the file.
    EXPECT_EQ(list.Find(g1, QStringLiteral("Name"))->GetText(1), GUIDToText(g1));
    EXPECT_EQ(list.Find(g1, QStringLiteral("Name"))->GetText(2), QStringLiteral("Leistung"));
}

TEST_F(Language, ApplyTranslatesTheTree)
{
    auto* farbe = MakeList(QStringLiteral("Farbe"), {"rot"});
    auto* farbton = MakeList(QStringLiteral("Farbton"), {"hell"});
    // Declared before the group, so it is destroyed after it: the Leistung in the group points to
    // these variant lists.
    std::unique_ptr<TVubGroup> lists = std::make_unique<TVubGroup>();
    lists->Add(farbe);
    lists->Add(farbton);
    auto group = std::make_unique<TVubGroup>();
    auto* leistung = new TVubLeistung;
    leistung->Name = QStringLiteral("Ziegel");
    leistung->VariantLists = {farbe, farbton};
    leistung->GetKalk()->Name = QStringLiteral("Ziegel $Farbe $Farbton");
    // This Leistung has a line in the file, but with an empty translation, in contrast to "hell",
    // which has no line at all. Both keep their names.
    auto* leer = new TVubLeistung;
    leer->Name = QStringLiteral("Bleibt");
    group->Add(leistung);
    group->Add(leer);

    const QStringList lines = {
        QStringLiteral("Kopf"),
        line(leistung->GUID, QStringLiteral("Name"), QStringLiteral("Tile")),
        line(leer->GUID, QStringLiteral("Name"), QString()),
        line(farbe->GUID, QStringLiteral("Name"), QStringLiteral("Colour")),
        line(farbton->GUID, QStringLiteral("Name"), QStringLiteral("Shade")),
        line(VariantOf(farbe, 0)->GUID, QStringLiteral("Name"), QStringLiteral("red")),
    };
    // Windows-1252 bytes are read as such.
    TVubLanguageList list(write(QStringLiteral("en.txt"), ToWin1252(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\nüber"))));
    // The variant lists are translated before the group, so their new names are there when the
    // template of the Leistung is adapted.
    ApplyLanguage(lists.get(), list);
    ApplyLanguage(group.get(), list);
    EXPECT_EQ(farbe->Name, QStringLiteral("Colour"));
    // The name from before the translation is kept beside the new one.
    EXPECT_EQ(farbe->UntranslatedName, QStringLiteral("Farbe"));
    EXPECT_EQ(VariantOf(farbe, 0)->Name, QStringLiteral("red"));
    EXPECT_EQ(VariantOf(farbton, 0)->Name, QStringLiteral("hell"));
    EXPECT_EQ(leistung->Name, QStringLiteral("Tile"));
    EXPECT_EQ(leer->Name, QStringLiteral("Bleibt")) << "an empty translation keeps the name";
    EXPECT_EQ(leistung->GetKalk()->Name, QStringLiteral("Ziegel $Colour $Shade"))
        << "the template follows the renamed lists";
    // A translation is not an edit by the user, so neither tree is marked as modified.
    EXPECT_FALSE(lists->IsModified());
    EXPECT_FALSE(group->IsModified());
}

TEST_F(Language, SeparatorTexts)
{
    TVubTrenntext text;
    text.SetText(QStringLiteral("---"));
    // The flag is cleared so that the next check shows the effect of SetPropertyValue alone.
    text.SetModified(false);
    // Setting the same text again does not count as a change. The column number plays no part for
    // this type: 7 and 3 both write the text, and 5 reads it.
    text.SetPropertyValue(7, QStringLiteral("---"));
    EXPECT_FALSE(text.IsModified());
    text.SetPropertyValue(3, QStringLiteral("==="));
    EXPECT_TRUE(text.IsModified());
    EXPECT_EQ(text.GetText(5), QStringLiteral("==="));
    auto back = As<TVubTrenntext>(ReadOne(Stored(text)));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Text, QStringLiteral("==="));
    // Clone returns a pointer that the caller must free, hence the unique_ptr.
    std::unique_ptr<TVubTrenntext> copy(static_cast<TVubTrenntext*>(text.Clone()));
    EXPECT_EQ(copy->Text, QStringLiteral("==="));
}

TEST_F(Language, LongTexts)
{
    // Here a missing file gives a null result, whereas the language list throws an exception.
    EXPECT_FALSE(TOrviaLangtextListe::Create(dir.filePath(QStringLiteral("fehlt.txt"))));
    // The input mixes CR LF and LF, and there is no heading: the first line is already an entry.
    // The last literal is split after \xdf because the following "e" is a hex digit and would
    // become part of the escape.
    const QString path = write(QStringLiteral("texte.txt"), QByteArray("4711;Ziegel rot; glasiert\r\n"
                                                                       "ohne Semikolon\r\n"
                                                                       "abc;Erster\n"
                                                                       "ABC;Zweiter\n"
                                                                       "0815;Kehle \xe4u\xdf" "ere\n"));
    auto list = TOrviaLangtextListe::Create(path);
    ASSERT_TRUE(list);
    ASSERT_TRUE(list->Find(QStringLiteral("4711")));
    // The first semicolon separates key and text, and later ones belong to the text.
    EXPECT_EQ(list->Find(QStringLiteral("4711"))->Text, QStringLiteral("Ziegel rot; glasiert"));
    // A line without a semicolon is kept whole as text under the empty key.
    ASSERT_TRUE(list->Find(QString()));
    EXPECT_EQ(list->Find(QString())->Text, QStringLiteral("ohne Semikolon"));
    ASSERT_TRUE(list->Find(QStringLiteral("Abc")));
    // "abc" and "ABC" are the same key, and the first line with it wins.
    EXPECT_EQ(list->Find(QStringLiteral("Abc"))->Text, QStringLiteral("Erster"));
    EXPECT_EQ(list->Find(QStringLiteral("0815"))->Text, QStringLiteral("Kehle äußere")) << "Windows-1252";
    EXPECT_FALSE(list->Find(QStringLiteral("9999")));
}

} // namespace
