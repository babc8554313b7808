// The LV entry of a covering module: which layers go to a module, what the
// module sees of the program's globals, and what comes back.
#include "DatapoolTestSupport.h"

#include "datapool/vubProzessoren.h"
#include "foundation/qivStreams.h"
#include "lv/LVPositionen.h"
#include "lv/LVProzessor.h"
#include "lv/LVStatus.h"
#include "project/Projekt.h"

#include <QBuffer>
#include <QDir>

using namespace cadtest;
using namespace pooltest;

namespace {

// A fake module for the folder "Metalldeckung": records what it saw and
// answers as the test says.
class Modul : public PoolFixture {
protected:
    // Registers two modules, one with an LV entry and one without, after clearing the table so
    // that nothing else can claim a folder.
    void SetUp() override
    {
        PoolFixture::SetUp();
        ClearEingebauteProzessoren();
        ResetLVAbbruchStatus();
        // Written in capitals while the module is registered as "Metalldeckung": folder and name
        // are matched without regard to case.
        ordner = tmp.path() + QStringLiteral("/Schichten/Dach/METALLDECKUNG");
        QDir().mkpath(ordner);
        projekt = new TProjekt;
        projekt->Name = QStringLiteral("Alt");
        AktuellesProjekt = projekt;
        TEingebauterProzessor p;
        p.Name = QStringLiteral("Metalldeckung");
        // The lambda works on the fixture's members, so the registration must not outlive the
        // fixture; TearDown clears it.
        p.DoCreateLV = [this](const char* data, qint32 size, const char*& out, qint32& outSize, const QString& layer) {
            // The globals are recorded at the time of the call, since they are back to their old
            // values once the entry returns.
            gesehenProjekt = AktuellesProjekt;
            gesehenListe = ErstelltePositionen;
            gesehenDatei = layer;
            eingang = QByteArray(data, size);
            if (werfen)
                throw Exception(QStringLiteral("Modulfehler"));
            if (!ergebnis.isEmpty()) {
                // Hands out the array's own buffer without a copy. It stays valid because ergebnis
                // is a member that is not changed during the call.
                out = ergebnis.constData();
                outSize = qint32(ergebnis.size());
            }
            return antwort;
        };
        AddEingebauterProzessor(p);
        TEingebauterProzessor ohne;
        ohne.Name = QStringLiteral("Schiefer");
        AddEingebauterProzessor(ohne);
        LVProjektErsetztHook = [this] { ++ersetzt; };
    }
    void TearDown() override
    {
        LVProjektErsetztHook = nullptr;
        ClearEingebauteProzessoren();
        // Deletes through the global and not through projekt, because a returned project may have
        // taken the place of the one from SetUp.
        delete AktuellesProjekt;
        AktuellesProjekt = nullptr;
        ResetLVAbbruchStatus();
        PoolFixture::TearDown();
    }

    QString ordner;
    TProjekt* projekt = nullptr;
    // A marker that is never followed. Starting from null, the tests could not tell a module that
    // saw null from one that was not called.
    TProjekt* gesehenProjekt = reinterpret_cast<TProjekt*>(1);
    QList<TVubPosition*>* gesehenListe = reinterpret_cast<QList<TVubPosition*>*>(1);
    QString gesehenDatei;
    QByteArray eingang, ergebnis;
    quint8 antwort = 0;
    bool werfen = false;
    int ersetzt = 0;
};

TEST_F(Modul, ALayerOfTheModulesFolderGoesToIt)
{
    const QString datei = ordner + QStringLiteral("/stehfalz.pl2");
    // A layer in another folder is declined with false and the module is not called, so the caller
    // can treat it itself.
    EXPECT_FALSE(ProzessorLVEintrag(tmp.path() + QStringLiteral("/Schichten/Dach/Eindeckung/ziegel.pl2")));
    EXPECT_TRUE(gesehenDatei.isEmpty());

    TVubTitel titel;
    // Constructing the run sets the global list. The module must see null there, and the pointer
    // must be back afterwards.
    TLVSchichtlauf lauf(titel, datei);
    EXPECT_TRUE(ProzessorLVEintrag(datei));
    EXPECT_EQ(gesehenDatei, datei);
    EXPECT_EQ(gesehenProjekt, nullptr);
    EXPECT_EQ(gesehenListe, nullptr);
    // The module gets the project as bytes, although the global project is null while it runs.
    EXPECT_EQ(eingang, ProzessorProjektBytes(*projekt));
    // No result and 0: the project stays, the generation goes on.
    EXPECT_EQ(AktuellesProjekt, projekt);
    EXPECT_EQ(ErstelltePositionen, &lauf.Erstellt);
    EXPECT_EQ(LVAbbruchStatus, lvaLaeuft);
    EXPECT_EQ(ersetzt, 0);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(Modul, TheModulesAnswerIsTheAbortState)
{
    // Both nonzero answers are taken over as the abort state with their number unchanged.
    for (quint8 a : {quint8(2), quint8(1)}) {
        antwort = a;
        TProjekt neu;
        neu.Name = QStringLiteral("Neu");
        // A readable project is returned along with the answer, so it is the answer alone that
        // keeps it from being taken.
        ergebnis = ProzessorProjektBytes(neu);
        EXPECT_TRUE(ProzessorLVEintrag(ordner + QStringLiteral("/x.pl2")));
        EXPECT_EQ(LVAbbruchStatus, a);
        // Stopping: what it returned is not taken.
        EXPECT_EQ(AktuellesProjekt, projekt);
    }
}

TEST_F(Modul, AReturnedProjectReplacesTheCurrentOne)
{
    TProjekt neu;
    neu.Name = QStringLiteral("Neu");
    neu.SchneideModus = 1;
    ergebnis = ProzessorProjektBytes(neu);
    EXPECT_TRUE(ProzessorLVEintrag(ordner + QStringLiteral("/x.pl2")));
    ASSERT_NE(AktuellesProjekt, projekt);
    // The replaced project is not to be touched from here on; the global now holds the one that
    // TearDown deletes.
    projekt = nullptr;
    EXPECT_EQ(AktuellesProjekt->Name, QStringLiteral("Neu"));
    EXPECT_EQ(AktuellesProjekt->SchneideModus, 1);
    EXPECT_EQ(ersetzt, 1);
}

TEST_F(Modul, GarbageKeepsTheOldProject)
{
    // Plain text, a real project cut off after 40 bytes and a single zero byte. The last is not
    // empty, so it counts as a result that cannot be read and not as no result.
    for (const QByteArray& bytes : {QByteArray("kein Projekt"), ProzessorProjektBytes(*projekt).left(40), QByteArray(1, '\0')}) {
        ergebnis = bytes;
        boxes.messages.clear();
        EXPECT_TRUE(ProzessorLVEintrag(ordner + QStringLiteral("/x.pl2")));
        EXPECT_EQ(AktuellesProjekt, projekt);
        // The name shows that the failed read did not write into the old project either.
        EXPECT_EQ(AktuellesProjekt->Name, QStringLiteral("Alt"));
        EXPECT_EQ(boxes.messages,
                  QStringList{QStringLiteral("Das Ergebnis der Eindeckungsbearbeitung konnte nicht gelesen werden.")});
        EXPECT_EQ(LVAbbruchStatus, lvaLaeuft);
    }
    EXPECT_EQ(ersetzt, 0);
}

TEST_F(Modul, AThrowingEntryRestoresBothGlobals)
{
    werfen = true;
    TVubTitel titel;
    TLVSchichtlauf lauf(titel, ordner + QStringLiteral("/x.pl2"));
    // The exception passes through to the caller, yet both globals are restored on the way out.
    EXPECT_THROW(ProzessorLVEintrag(ordner + QStringLiteral("/x.pl2")), Exception);
    // Null instead of the starting marker proves that the module was reached before it threw.
    EXPECT_EQ(gesehenProjekt, nullptr);
    EXPECT_EQ(AktuellesProjekt, projekt);
    EXPECT_EQ(ErstelltePositionen, &lauf.Erstellt);
}

TEST_F(Modul, AModuleWithoutLVEntryIsAVersionConflict)
{
    const QString schiefer = tmp.path() + QStringLiteral("/Schichten/Dach/Schiefer");
    QDir().mkpath(schiefer);
    // Still true: the folder belongs to a module, so the layer counts as dealt with even though an
    // error is shown instead of a result.
    EXPECT_TRUE(ProzessorLVEintrag(schiefer + QStringLiteral("/schiefer.pl2")));
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_TRUE(boxes.messages[0].startsWith(QStringLiteral("Versionskonflikt!\r")));
    EXPECT_TRUE(boxes.messages[0].contains(schiefer + QStringLiteral("/proc.dll: "))) << boxes.messages[0].toStdString();
    EXPECT_EQ(boxes.types[0], TMsgDlgType::mtError);
    EXPECT_EQ(AktuellesProjekt, projekt);
}

} // namespace
