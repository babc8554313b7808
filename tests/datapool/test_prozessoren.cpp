/*
 * Checks which built-in processor serves a pool file and what its run does to the current project.
 * The fixture registers "Metalldeckung", with a Run callback and a marker file, and "schiefer",
 * which has only the name of a file it does not serve. Tests steer the callback through antwort
 * and werfen and read from eingang, datei and the counters what it saw. The run works on the
 * global AktuellesProjekt, so the run tests remember that pointer first and compare it afterwards.
 */
#include "DatapoolTestSupport.h"
#include "support/TestSupport.h"

#include "datapool/vubLoader.h"
#include "datapool/vubProzessoren.h"
#include "datapool/vubSchicht.h"
#include "foundation/qivStreams.h"
#include "project/Projekt.h"

#include <QBuffer>
#include <QDir>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace pooltest;
using testsupport::MessageRecorder;
using testsupport::TempFolder;
using testsupport::WriteFileBytes;

namespace {

class Prozessoren : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        NewDatenpool();
        // The list of processors is global. An entry left from elsewhere could answer a search and
        // would shift index 0, which a test takes to be "Metalldeckung".
        ClearEingebauteProzessoren();
        // The block holds the project as an object of its own class.
        RegisterStreamClass(TProjekt::StaticClass);
        base = tmp.path() + QStringLiteral("/Schichten");
        for (const char* dir : {"Metalldeckung/Zink/Tief", "TALMO", "Schiefer", "Ohne/Metalldeckung"})
            QDir().mkpath(base + u'/' + QString::fromUtf8(dir));
        // The only marker file on disk. "Ohne/Metalldeckung" has the right folder name but lacks
        // the file, so NeedsProcDll has to rule it out.
        WriteFileBytes(base + QStringLiteral("/Metalldeckung/proc.dll"), "x");
        TEingebauterProzessor metall;
        metall.Name = QStringLiteral("Metalldeckung");
        metall.NeedsProcDll = true;
        // The callback captures the fixture, so TearDown has to clear the list before the fixture
        // goes away.
        metall.Run = [this](const char* data, qint32 size, const char*& resultData, qint32& resultSize,
                            const QString& layerFile) {
            ++runs;
            globalWaehrendDesLaufs = AktuellesProjekt;
            // Copies the bytes, since the test looks at them only after the run, when the caller's
            // buffer may be gone.
            eingang = QByteArray(data, size);
            datei = layerFile;
            if (werfen)
                throw std::runtime_error("kaputt");
            // A null antwort leaves both result parameters untouched, which means "no result".
            // Otherwise resultData points straight into antwort, which must not change until the
            // run has read the block.
            if (!antwort.isNull()) {
                resultData = antwort.constData();
                resultSize = qint32(antwort.size());
            }
        };
        metall.AfterRun = [this] { ++afterRuns; };
        AddEingebauterProzessor(metall);
        TEingebauterProzessor schiefer;
        schiefer.Name = QStringLiteral("schiefer");
        schiefer.DataFile = QStringLiteral("Dachsystemteile.pl2");
        AddEingebauterProzessor(schiefer);
        AktuellesProjekt = new TProjekt;
    }
    void TearDown() override
    {
        // After a successful run this is another object than the one SetUp created, so the global
        // is deleted and not a remembered pointer.
        delete AktuellesProjekt;
        ClearEingebauteProzessoren();
        PoolFixture::TearDown();
    }
    QString file(const char* relative) const { return base + u'/' + QString::fromUtf8(relative); }
    static QByteArray stored(TProjekt& projekt) { return ProzessorProjektBytes(projekt); }
    void runOn(const char* relative)
    {
        TVubSchicht schicht;
        schicht.SetSchichtDatei(file(relative));
        RunSchichtProzessor(schicht);
    }

    TempFolder tmp;
    QString base;
    int runs = 0;
    int afterRuns = 0;
    bool werfen = false;
    QByteArray antwort;
    QByteArray eingang;
    QString datei;
    // Starts as an address that is neither null nor a project, so a later nullptr can only have
    // come from the callback.
    TProjekt* globalWaehrendDesLaufs = reinterpret_cast<TProjekt*>(1);
};

TEST_F(Prozessoren, WhichFileAProcessorServes)
{
    // The expected path lies in the Metalldeckung folder even for a file in TALMO. There the file
    // name decides, in any case: "Doppel-STEHfalz" is served and "Ziegel" is not.
    const QString metall = file("Metalldeckung/proc.dll");
    // No such file is created. Without NeedsProcDll the path merely names the processor, and
    // "Schiefer" matches "schiefer" regardless of case.
    const QString schiefer = file("Schiefer/proc.dll");
    const struct {
        const char* datei;
        QString expected;
    } cases[] = {
        {"TALMO/Doppel-STEHfalz.pl2", metall},    // the maker's standing-seam files
        {"TALMO/Ziegel.pl2", {}},
        {"Metalldeckung/Zink.pl2", metall},
        {"Metalldeckung/Zink/Titanzink.pl2", metall}, // one folder below
        {"Metalldeckung/Zink/Tief/Titanzink.pl2", {}}, // two are too many
        {"Ohne/Metalldeckung/Zink.pl2", {}},       // no marker file
        {"Schiefer/Altdeutsch.pl2", schiefer},
        {"Schiefer/DACHSYSTEMTEILE.pl2", {}},      // the file it does not serve
        {"Anderes/Ziegel.pl2", {}},
    };
    for (const auto& k : cases)
        EXPECT_EQ(FindProzessorDll(file(k.datei)), k.expected) << k.datei;
    EXPECT_EQ(FindProzessorDll({}), QString());
    EXPECT_EQ(FindEingebauterProzessor({}), nullptr);
    EXPECT_EQ(FindEingebauterProzessor(schiefer)->Name, QStringLiteral("schiefer"));
    // Compares addresses: the search returns the entry in the list itself, not a copy, and ignores
    // the case of the folder.
    EXPECT_EQ(FindEingebauterProzessor(file("METALLDECKUNG/proc.dll")), &EingebauteProzessoren()[0]);
    EXPECT_FALSE(HasProzessorDoCreateLV(metall));
    EXPECT_FALSE(HasProzessorDoCreateLV({}));
}

TEST_F(Prozessoren, NoResultKeepsTheVerySameProject)
{
    TProjekt* vorher = AktuellesProjekt;
    runOn("Metalldeckung/Zink.pl2");
    EXPECT_EQ(runs, 1);
    // During the run the global project is null; the processor gets the project only as bytes.
    EXPECT_EQ(globalWaehrendDesLaufs, nullptr);
    EXPECT_EQ(datei, file("Metalldeckung/Zink.pl2"));
    EXPECT_EQ(eingang, stored(*vorher));
    EXPECT_EQ(AktuellesProjekt, vorher);
    // AfterRun belongs to a replaced project, so it does not run here.
    EXPECT_EQ(afterRuns, 0);
    // Without a processor with Run nothing happens at all.
    runOn("Schiefer/Altdeutsch.pl2");
    runOn("Anderes/Ziegel.pl2");
    EXPECT_EQ(runs, 1);
}

TEST_F(Prozessoren, GoodBlockReplacesTheProjectThenAfterRun)
{
    TProjekt zurueck;
    zurueck.IsNeubau = true;
    antwort = stored(zurueck);
    TProjekt* vorher = AktuellesProjekt;
    MessageRecorder messages;
    runOn("Metalldeckung/Zink.pl2");
    EXPECT_TRUE(messages.messages.isEmpty()) << tmp.logText().toStdString();
    ASSERT_NE(AktuellesProjekt, nullptr);
    EXPECT_NE(AktuellesProjekt, vorher);
    // What the block holds, as a project read from it saves itself again.
    QByteArray block = antwort;
    QBuffer buffer(&block);
    buffer.open(QIODevice::ReadOnly);
    TQivWriteReader reader(&buffer, false);
    std::unique_ptr<TQivPersistent> gelesen(reader.ReadObject());
    auto* erwartet = dynamic_cast<TProjekt*>(gelesen.get());
    ASSERT_NE(erwartet, nullptr);
    EXPECT_EQ(stored(*AktuellesProjekt), stored(*erwartet));
    EXPECT_EQ(afterRuns, 1);
}

TEST_F(Prozessoren, UnreadableBlockKeepsTheProjectAndSaysSo)
{
    TProjekt* vorher = AktuellesProjekt;
    // The third block is a genuine project that lacks its last two bytes, so reading fails only
    // near the end. Even then nothing half-read may take the place of the project.
    for (const QByteArray& block : {QByteArray("kaputt"), QByteArray(4, '\0').append("\x07\x00\x00\x00", 4),
                                    stored(*vorher).chopped(2)}) {
        // Created anew in each pass, so exactly one message per block is checked.
        MessageRecorder messages;
        antwort = block;
        runOn("Metalldeckung/Zink.pl2");
        EXPECT_EQ(AktuellesProjekt, vorher);
        EXPECT_EQ(afterRuns, 0);
        EXPECT_EQ(messages.messages,
                  QStringList{QStringLiteral("Das Ergebnis der Eindeckungsbearbeitung konnte nicht gelesen werden.")});
    }
}

TEST_F(Prozessoren, ThrowingRunRestoresTheGlobal)
{
    TProjekt* vorher = AktuellesProjekt;
    werfen = true;
    // The exception reaches the caller, yet the global, null during the run, has to be put back on
    // this way out too.
    EXPECT_THROW(runOn("Metalldeckung/Zink.pl2"), std::runtime_error);
    EXPECT_EQ(AktuellesProjekt, vorher);
}

} // namespace
