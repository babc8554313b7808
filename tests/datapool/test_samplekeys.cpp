// The sample-pool sources refuse keys the generator does not know: a
// misspelt key stops the build with the file and its JSON path.
#include "datagen/SampleKeys.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

using json = nlohmann::ordered_json;

namespace {

json parse(const char* text)
{
    return json::parse(text);
}

TEST(SampleKeys, EverySourceOfTheSamplePoolsIsKnown)
{
    // HUBRIN_SAMPLE_SOURCES has to be a string literal set by the build, because QStringLiteral
    // takes nothing else. The walk covers subfolders, so a source added there is checked with no
    // change here.
    QDirIterator it(QStringLiteral(HUBRIN_SAMPLE_SOURCES), {QStringLiteral("*.json")}, QDir::Files,
                    QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        std::ifstream in(QFile::encodeName(path).toStdString());
        const json doc = json::parse(in);
        // The third argument selects the key set: a folder description (_ordner.json) knows other
        // keys than a pool source. "name", for instance, is accepted in a pool but refused in a
        // folder file, as the cases of the next test show.
        EXPECT_EQ(UnknownSampleKey(doc, path, path.endsWith(QStringLiteral("_ordner.json"))), QString());
        ++files;
    }
    // With a wrong or empty source folder the loop would run zero times and pass, so at least four
    // files are demanded.
    EXPECT_GT(files, 3);
}

TEST(SampleKeys, AMisspeltKeyIsNamedWithItsPath)
{
    // The expected path counts array entries from 0 and ends in the unknown key itself. Two nested
    // groups give /artikel/0/inhalt/0/inhalt/0/einheti: the first article of group H, which is the
    // first entry of group G.
    const struct {
        const char* source;
        bool folder;
        const char* path; // empty: no fault
    } cases[] = {
        {R"({"version": "2.28", "name": "x"})", false, ""},
        {R"({"versoin": "2.28"})", false, "/versoin"},
        {R"({"container": [{"haupt": 0, "leistungen": [{"name": "a"}, {"name": "b", "preiz": 3}]}]})", false,
         "/container/0/leistungen/1/preiz"},
        {R"({"artikel": [{"gruppe": "G", "inhalt": [{"gruppe": "H", "inhalt": [{"name": "n", "einheti": "m"}]}]}]})",
         false, "/artikel/0/inhalt/0/inhalt/0/einheti"},
        {R"({"artikel": [{"gruppe": "G", "preis": 2}]})", false, "/artikel/0/preis"},
        {R"({"leistungspool": [{"hersteller": [{"code": "R", "gewich": 2}]}]})", false,
         "/leistungspool/0/hersteller/0/gewich"},
        {R"({"leistungspool": [{"felder": {"{35BD0D76-3E56-4C05-BD7D-9D8A379CC7DA}": "1"}}]})", false, ""},
        {R"({"variantenlisten": [{"name": "Farbe", "varianten": [{"name": "rot", "kode": "R"}]}]})", false,
         "/variantenlisten/0/varianten/0/kode"},
        {R"({"neigungsbereiche": [{"von": 10, "bis": 20, "wert5": 1}]})", false, "/neigungsbereiche/0/wert5"},
        {R"({"beschreibung": ["x"], "farbe": "#000000"})", true, ""},
        {R"({"beschreibung": ["x"], "name": "y"})", true, "/name"},
    };
    for (const auto& c : cases) {
        const QString fault = UnknownSampleKey(parse(c.source), QStringLiteral("Eindeckung/Probe.json"), c.folder);
        // The first character decides: a case without a path must be accepted, which the checker
        // reports by returning an empty string.
        if (!*c.path)
            EXPECT_EQ(fault, QString()) << c.source;
        else
            EXPECT_EQ(fault, QStringLiteral("Eindeckung/Probe.json: ") + QLatin1String(c.path)
                                 + QStringLiteral(": unbekannter Schlüssel"))
                << c.source;
    }
}

TEST(SampleKeys, TheGeneratorStopsAtAMisspeltKey)
{
    QTemporaryDir dir;
    // The fault sits in a subfolder so that the message has to name the file relative to the
    // source root, not by its bare name.
    const QString sources = dir.filePath(QStringLiteral("quellen"));
    QDir().mkpath(sources + QStringLiteral("/Eindeckung"));
    QFile f(sources + QStringLiteral("/Eindeckung/Probe.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"version": "2.28", "neigungsbereiche": [{"von": 10, "bsi": 20}]})");
    f.close();
    QProcess generator;
    // The generator runs as its own process, with the source root and the output base folder as
    // arguments. The test therefore covers its exit code and error output as well as the key
    // check.
    generator.start(QStringLiteral(HUBRIN_DATAGEN), {sources, dir.filePath(QStringLiteral("basis"))});
    // The result is false after 60 seconds or if the program never started. The exit code means
    // something only once this has passed.
    ASSERT_TRUE(generator.waitForFinished(60000));
    EXPECT_EQ(generator.exitCode(), 1);
    const QString err = QString::fromUtf8(generator.readAllStandardError());
    EXPECT_TRUE(err.contains(QStringLiteral("Eindeckung/Probe.json: /neigungsbereiche/0/bsi: unbekannter Schlüssel")))
        << err.toStdString();
    // A refused source must not leave a pool file behind in the output folder, where a later step
    // could pick it up.
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("basis/Tegmora/Schichten/Dach/Eindeckung/Probe.pl2"))));
}

} // namespace
