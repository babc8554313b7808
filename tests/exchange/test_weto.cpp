// The WETO file: frame, numbers, Latin-1 with character references.
#include "ExchangeTestSupport.h"

#include "foundation/PascalFormat.h"
#include "project/ProjektWETO.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// A comma is the decimal separator for the whole life of the fixture, so a number written with
// that setting would show up as "2,500" in the file.
class WetoExport : public cadtest::CadFixture {
protected:
    TProjekt projekt;
    DecimalSeparatorGuard deutsch{QLatin1Char(',')};
    // Returns the raw bytes rather than decoded text, so the tests can check the encoding itself.
    // EXPECT is used because the ASSERT macros return void and do not compile in a function with a
    // result.
    QByteArray Export()
    {
        const QString datei = tmp.file("weto.xml");
        EXPECT_TRUE(ExportiereWetoXML(projekt, datei));
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(WetoExport, EmptyProjectGivesTheSixFrameLines)
{
    projekt.Name = QStringLiteral("Neubau -- Halle");
    const QList<QByteArray> zeilen = Export().split('\n');
    ASSERT_EQ(zeilen.size(), 7); // the last line ends too
    EXPECT_EQ(zeilen[0], QByteArray("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>"));
    EXPECT_EQ(zeilen[1], QByteArray("<root>"));
    EXPECT_EQ(zeilen[2], QByteArray("<!-- Weto XML Export aus Lirbo"));
    // Two hyphens would end the comment.
    EXPECT_EQ(zeilen[3], QByteArray("Projekt: Neubau - - Halle"));
    // The time differs from run to run, so the text around it is compared; the line also closes
    // the comment opened in zeilen[2].
    EXPECT_TRUE(zeilen[4].startsWith("Erstellt am : ") && zeilen[4].endsWith(" -->"));
    EXPECT_EQ(zeilen[5], QByteArray("</root>"));
    EXPECT_TRUE(zeilen[6].isEmpty());
}

TEST_F(WetoExport, BuildingNumbersUseAPointAndTheSettingIsRestored)
{
    auto* dach = new TDach();
    dach->Name = QStringLiteral("Haus");
    dach->Dachgeschosshoehe = 2.5;
    projekt.Add(dach);
    const QByteArray text = Export();
    EXPECT_TRUE(text.contains("<roof name=\"Haus\" atticfloorlevel=\"2.500\">")) << text.toStdString();
    EXPECT_EQ(DefaultFormatSettings().DecimalSeparator, QLatin1Char(','));
}

TEST_F(WetoExport, TextOutsideLatin1ComesBackThroughCharacterReferences)
{
    projekt.Name = QStringLiteral("Kosten 5 €");
    auto* dach = new TDach();
    dach->Name = QStringLiteral("Gärtnerei 10 € 😀");
    projekt.Add(dach);
    const QByteArray bytes = Export();
    EXPECT_FALSE(bytes.contains('\x80')); // the Windows-1252 euro
    // ä exists in Latin-1 and is the single byte E4. The euro sign U+20AC becomes 8364, and the
    // emoji, two UTF-16 units in the QString, must become one reference rather than two
    // surrogates.
    EXPECT_TRUE(bytes.contains("G\xE4rtnerei 10 &#8364; &#128512;"));
    // The project name stands inside an XML comment, where character references are not expanded,
    // hence the question mark.
    EXPECT_TRUE(bytes.contains("Projekt: Kosten 5 ?\n"));
    QXmlStreamReader leser(bytes);
    QString name;
    while (!leser.atEnd()) {
        leser.readNext();
        if (leser.isStartElement() && leser.name() == QLatin1String("roof"))
            name = leser.attributes().value(QLatin1String("name")).toString();
    }
    // atEnd() also turns true on a parse error, so the loop alone proves nothing.
    ASSERT_FALSE(leser.hasError()) << leser.errorString().toStdString();
    EXPECT_EQ(name, QStringLiteral("Gärtnerei 10 € 😀"));
}

TEST_F(WetoExport, AFailedWriteIsReportedAndLeavesNoFile)
{
    // The directory "fehlt" is not created, so the file cannot be opened.
    const QString datei = tmp.file("fehlt/weto.xml");
    EXPECT_FALSE(ExportiereWetoXML(projekt, datei));
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith(QStringLiteral("Beim Export des Projektes ist ein Fehler aufgetreten!\nMeldung: ")));
    EXPECT_TRUE(boxes.messages[0].contains(QStringLiteral("\nKlasse: EFCreateError")));
    EXPECT_EQ(boxes.types[0], TMsgDlgType::mtError);
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("Export: EFCreateError: ")));
    EXPECT_FALSE(QFile::exists(datei));
}

} // namespace
