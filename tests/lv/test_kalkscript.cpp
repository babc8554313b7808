// The quantity script of a calculation line: the variables it sees for a
// face, an edge and a point, what goes back after a good run, the answers,
// and the errors it reports (with the host's LV run kind).
#include "DatapoolTestSupport.h"

#include "cad/Kante.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubVariants.h"
#include "datapool/vubScriptHost.h"
#include "datapool/vubTitel.h"
#include "foundation/Logfile.h"
#include "foundation/globals.h"
#include "lv/KalkScript.h"
#include "project/Projekt.h"

#include <QDir>
#include <QFileInfo>

using namespace cadtest;
using namespace pooltest;

namespace {

// Runs quantity scripts on one calculation line, "Latte" in the position "Ziegel", and checks what
// comes back. A test may attach a face, edge or point to the position, then run stores the text in
// the line and passes both to RunKalkScript; a new message box counts as failure. Results are read
// from the line, the position, the project's answers and the settings. The member host chooses
// between the LV and the metal module's run kind. Scripts also change global state, which TearDown
// resets.
class KalkScript : public PoolFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first; the lines below already use its temporary folder.
        PoolFixture::SetUp();
        NewDatenpool();
        pool = tmp.path() + QStringLiteral("/Schichten/Dach");
        QDir().mkpath(pool);
        // Unit files are looked for in the folder of the loaded pool file, so this path decides
        // where a .IFS file is found.
        Datenpool.GeladeneDatei = pool + QStringLiteral("/ziegel.pl2");
        projekt = std::make_unique<TProjekt>();
        AktuellesProjekt = projekt.get();
        position.Name = QStringLiteral("Ziegel");
        zeile = new TVubProjektKalkulation;
        zeile->Name = QStringLiteral("Latte");
        // The starting quantity: a failed script must leave 1.5 behind, and a good one sees it as
        // the first value of Result.
        zeile->Menge = 1.5;
        zeile->Preis = 2;
        zeile->Preisbasis = 1;
        // The position now holds the line; zeile remains a plain pointer into it for the tests.
        position.Add(zeile);
        // Kept because a script in an LV run can overwrite this setting.
        sparrenabstand = UserSettings.poSparrenabstand;
    }
    void TearDown() override
    {
        UserSettings.poSparrenabstand = sparrenabstand;
        MetalldachSparrenabstand = 0;
        // The attached objects are locals of the test body and already destroyed here, so the
        // position must let go of its pointer.
        position.ClearCADObjekt();
        // The global pointer is cleared before the project it points to is deleted.
        AktuellesProjekt = nullptr;
        projekt.reset();
        PoolFixture::TearDown();
    }
    // Runs the text as the line's script; true when no box was shown.
    bool run(const QString& text)
    {
        zeile->Text = text;
        // Only boxes added by this run count. A script that calls ShowMessage therefore also makes
        // run return false, although it ran well.
        const qsizetype before = boxes.messages.size();
        RunKalkScript(*zeile, position, host);
        return boxes.messages.size() == before;
    }
    static TVubScriptUnit* unit(const QString& name, const QString& text) { return AddScriptUnit(name, text); }
    // Empty when no box was shown, so it can be printed in any failure text.
    QString lastMessage() const { return boxes.messages.isEmpty() ? QString() : boxes.messages.last(); }

    QString pool;
    std::unique_ptr<TProjekt> projekt;
    TVubPosition position;
    TVubProjektKalkulation* zeile = nullptr;
    double sparrenabstand = 0;
    TKalkScriptHost host = TKalkScriptHost::LV;
};

TEST_F(KalkScript, FaceValuesGiveTheQuantityAndALineWithoutScriptStays)
{
    // A rectangle 4 wide and 5.4 high: the rafter length is 5.4, and the script's doubled value
    // 10.8.
    std::unique_ptr<TFlaeche> f(MakeFlaeche({{0, 0}, {4, 0}, {4, 5.4}, {0, 5.4}}));
    ASSERT_NEAR(f->GetSparrenlaenge(), 5.4, 1e-9);
    position.SetCADObjekt(f.get());

    // An empty text is no error: no box appears and the quantity stays.
    EXPECT_TRUE(run(QString()));
    EXPECT_EQ(zeile->Menge, 1.5);

    EXPECT_TRUE(run(QStringLiteral("begin\n  Result := 2 * SPARRENLAENGE;\n  Name := HAUPTDACHORT;\nend.")));
    EXPECT_NEAR(zeile->Menge, 10.8, 1e-9);
    EXPECT_EQ(zeile->Name, QStringLiteral("Dachfläche"));
}

TEST_F(KalkScript, EverythingTheScriptMayChangeGoesBack)
{
    // Result starts as the line's quantity, so 1.5 + 2 = 3.5; the sum uses the old price because
    // the new one is assigned later.
    EXPECT_TRUE(run(QStringLiteral("begin\n  Result := Result + Preis;\n  Artikelnummer := 'A-1';\n"
                                   "  Einheit := 'lfm';\n  Name := 'Konterlatte';\n  Verschnitt := 5;\n"
                                   "  Preis := 3.25;\n  Preiseinheit := 100;\n  Positionsmenge := 12;\n"
                                   "  Sparrenabstand := 0.8;\nend.")));
    EXPECT_EQ(zeile->Menge, 3.5);
    EXPECT_EQ(zeile->Artikelnummer, QStringLiteral("A-1"));
    EXPECT_EQ(zeile->Mengeneinheit, QStringLiteral("lfm"));
    EXPECT_EQ(zeile->Name, QStringLiteral("Konterlatte"));
    EXPECT_EQ(zeile->Verschnit, 5);
    EXPECT_EQ(zeile->Preis, 3.25);
    EXPECT_EQ(zeile->Preisbasis, 100);
    EXPECT_EQ(position.Menge, 12);
    // The next script sees the new rafter spacing.
    EXPECT_TRUE(run(QStringLiteral("begin\n  Result := Sparrenabstand;\nend.")));
    EXPECT_EQ(zeile->Menge, 0.8);
    // In an LV run the spacing is written through to the user settings.
    EXPECT_EQ(UserSettings.poSparrenabstand, 0.8);
}

TEST_F(KalkScript, AConstantIsNotAssignedAndTheErrorNamesPositionAndLine)
{
    std::unique_ptr<TFlaeche> f(MakeFlaeche({{0, 0}, {4, 0}, {4, 5}, {0, 5}}));
    position.SetCADObjekt(f.get());
    // An assignment to a constant, a syntax error and a division by zero (7 - 7). The first and
    // third set Result to 7 before the faulty statement, yet the line must keep 1.5: nothing goes
    // back unless the whole run succeeds.
    for (const char* text : {"begin\n  Result := 7;\n  NEIGUNG := 30;\nend.", "begin\n  Result := ;\nend.",
                             "begin\n  Result := 7;\n  Result := 1 / (Result - 7);\nend."}) {
        EXPECT_FALSE(run(QString::fromUtf8(text))) << text;
        EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Scriptfehler: "))) << lastMessage().toStdString();
        // The message ends with the position's name, a dot and the line's name.
        EXPECT_TRUE(lastMessage().endsWith(QStringLiteral("bei Script für Ziegel.Latte"))) << lastMessage().toStdString();
        EXPECT_EQ(zeile->Menge, 1.5) << text;
    }
    EXPECT_EQ(boxes.types.last(), TMsgDlgType::mtWarning);
}

TEST_F(KalkScript, EdgeValuesFollowItsFaces)
{
    std::unique_ptr<TFlaeche> a(MakeFlaeche({{0, 0}, {4, 0}, {4, 5}, {0, 5}}));
    std::unique_ptr<TFlaeche> b(MakeFlaeche({{0, 0}, {4, 0}, {4, 5}, {0, 5}}));
    a->Alpha = 35;
    a->Lattabstand = 0.33;
    b->Alpha = 45;
    // The edge runs 3 across and 4 up, so its slope is atan(4 / 3), about 53.13 degrees.
    TPunkt start(RPunkt{0, 0, 0}, false), ende(RPunkt{3, 0, 4}, false);
    const struct {
        TFlaeche* first;
        TFlaeche* second;
        const char* script;
        // A negative value means that the quantity must equal the length of the edge type's name.
        double expected; // NaN: the script fails
    } cases[] = {
        {nullptr, nullptr, "Result := NEIGUNG + LattAbstand + 1;", 1},
        {nullptr, nullptr, "Result := NEIGUNG2;", std::nan("")},
        {a.get(), nullptr, "Result := NEIGUNG + LattAbstand;", 35.33},
        {a.get(), nullptr, "Result := NEIGUNG2;", std::nan("")},
        {a.get(), b.get(), "Result := NEIGUNG2;", 45},
        {nullptr, b.get(), "Result := NEIGUNG + NEIGUNG2;", 45},
        {nullptr, nullptr, "Result := KANTENNEIGUNG;", 53.13010235415598},
        {nullptr, nullptr, "if HAUPTDACHORT = 'Dachkante' then Result := Length(KANTENTYP);", -1},
    };
    // NEIGUNG and LattAbstand come from the first face and are 0 without one, hence 0 + 0 + 1 = 1
    // in the first case. NEIGUNG2 comes from the second face and does not exist without one, so
    // using it fails. With only the second face the sum is 0 + 45.
    for (const auto& c : cases) {
        // The edge lives for one turn of the loop only, which is why the position is cleared at
        // its end.
        TKante kante(&start, &ende, c.first, c.second);
        position.SetCADObjekt(&kante);
        zeile->Menge = 1.5;
        const bool ok = run(QStringLiteral("begin\n  ") + QString::fromUtf8(c.script) + QStringLiteral("\nend."));
        // Must be asked first: NaN is not less than 0 and would otherwise fall through to the last
        // branch.
        if (std::isnan(c.expected)) {
            EXPECT_FALSE(ok) << c.script;
            EXPECT_EQ(zeile->Menge, 1.5) << c.script;
        } else if (c.expected < 0) {
            EXPECT_TRUE(ok) << c.script;
            // If HAUPTDACHORT were not 'Dachkante', Result would keep 1.5 and match no length, so
            // this checks the place as well.
            EXPECT_EQ(zeile->Menge, GetKantentypName(kante.GetKantentyp()).size()) << c.script;
        } else {
            EXPECT_TRUE(ok) << c.script << " " << lastMessage().toStdString();
            EXPECT_NEAR(zeile->Menge, c.expected, 1e-9) << c.script;
        }
        position.ClearCADObjekt();
    }
}

TEST_F(KalkScript, PointsAndPositionsWithoutObject)
{
    TPunkt punkt(RPunkt{1, 2, 3}, false);
    position.SetCADObjekt(&punkt);
    // Each coordinate gets its own decimal place: 1 * 100 + 2 * 10 + 3 = 123, so swapped axes
    // would show.
    EXPECT_TRUE(run(QStringLiteral("begin\n  Result := X * 100 + Y * 10 + Z;\n  Name := HAUPTDACHORT;\nend.")));
    EXPECT_EQ(zeile->Menge, 123);
    EXPECT_EQ(zeile->Name, QStringLiteral("Dachpunkt"));
    position.ClearCADObjekt();
    // X exists only while a point is attached.
    EXPECT_FALSE(run(QStringLiteral("begin\n  Result := X;\nend.")));
    EXPECT_TRUE(run(QStringLiteral("begin\n  Result := DecklaengeMin + REGELDACHNEIGUNG;\n"
                                   "  if VERWENDEREGELDACHNEIGUNGFR then Result := Result + 100;\nend.")));
    // Without an object the two values add up to -2; if the project's Regeldachneigung is set, the
    // script adds 100 and the result is 98.
    EXPECT_EQ(zeile->Menge, -2 + (projekt->Regeldachneigung ? 100 : 0));
}

TEST_F(KalkScript, GuidAndFieldsAreConstants)
{
    position.LeistungGUID = TextToGUID(QStringLiteral("{0a1b2c3d-4e5f-6789-abcd-ef0123456789}"));
    // An entry Name=value becomes the constant IF plus the name, here IFFarbe with the value rot.
    // The other two names contain an umlaut or a blank and cannot be identifiers; they are logged
    // without a box and do not stop the script.
    zeile->Zusatzzeilen = std::make_unique<QStringList>(
        QStringList{QStringLiteral("Farbe=rot"), QStringLiteral("Höhe=3"), QStringLiteral("Breite mm=4")});
    EXPECT_TRUE(run(QStringLiteral("begin\n  Name := LstGUID + IFFarbe;\nend.")));
    // The GUID was given in lower case but reaches the script in capitals and with braces: 38
    // characters, then the 3 of "rot".
    EXPECT_EQ(zeile->Name, QStringLiteral("{0A1B2C3D-4E5F-6789-ABCD-EF0123456789}rot"));
    EXPECT_EQ(zeile->Name.size(), 38 + 3);
    EXPECT_EQ(boxes.messages.size(), 0);
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("Höhe=3")));
    EXPECT_TRUE(tmp.logText().contains(QStringLiteral("Breite mm=4")));
    EXPECT_FALSE(run(QStringLiteral("begin\n  IFFarbe := 'blau';\nend.")));
    EXPECT_FALSE(run(QStringLiteral("begin\n  LstGUID := '';\nend.")));
}

TEST_F(KalkScript, ThePositionsOwnAnswerWinsAndTheWriteBackMatchesExactly)
{
    // The key is the pool's key, a bar and the question. The first of the values is the current
    // answer: a write replaces it and leaves "grau" behind it alone.
    projekt->GewaehlteVarianten.Add(GetPoolKey() + QStringLiteral("|Farbe"), {QStringLiteral("rot"), QStringLiteral("grau")});
    projekt->GewaehlteVarianten.Add(QStringLiteral("anderer|Form"), {QStringLiteral("eckig")});
    // The star makes an answer count in this pool too. Its variable is DAEMMUNG2_LAGIG: the umlaut
    // is written out, the blank dropped and the hyphen turned into an underscore.
    projekt->GewaehlteVarianten.Add(QStringLiteral("*|Dämmung 2-lagig"), {QStringLiteral("ja")});
    projekt->GewaehlteVarianten.Add(QStringLiteral("Name"), {QStringLiteral("nie")});
    // Reading ignores case and takes the first match, so "farbe=blau" beats both "Farbe=alt" and
    // the project's "rot". Writing back needs the exact spelling and therefore changes "Farbe=alt"
    // instead.
    position.Ausfuehrungen = {QStringLiteral("farbe=blau"), QStringLiteral("Farbe=alt"), QStringLiteral("Name=x")};

    EXPECT_TRUE(run(QStringLiteral("begin\n  Name := FARBE + '/' + DAEMMUNG2_LAGIG;\n  FARBE := 'grün';\n"
                                   "  DAEMMUNG2_LAGIG := 'nein';\nend.")))
        << lastMessage().toStdString();
    EXPECT_EQ(zeile->Name, QStringLiteral("blau/ja"));
    const auto& e = projekt->GewaehlteVarianten.Eintraege;
    EXPECT_EQ(e[0].Werte, (QStringList{QStringLiteral("grün"), QStringLiteral("grau")}));
    EXPECT_EQ(e[2].Werte, QStringList{QStringLiteral("nein")});
    // "Name" is a variable of the line, never an answer.
    EXPECT_EQ(e[3].Werte, QStringList{QStringLiteral("nie")});
    // Only the exactly spelt entry changed; "Name=x" is untouched although the script assigned
    // Name.
    EXPECT_EQ(position.Ausfuehrungen,
              (QStringList{QStringLiteral("farbe=blau"), QStringLiteral("Farbe=grün"), QStringLiteral("Name=x")}));
    // Another pool's answer is no variable.
    EXPECT_FALSE(run(QStringLiteral("begin\n  Name := FORM;\nend.")));
    EXPECT_EQ(e[1].Werte, QStringList{QStringLiteral("eckig")});
}

TEST_F(KalkScript, GeneralListsGiveTheirDefaultAndWriteBackIntoTheAnswers)
{
    TVubVariantList* liste = MakeList(QStringLiteral("Lattung"), {"30/50", "40/60"});
    // Variants count from 0, so the default is "40/60".
    VariantOf(liste, 1)->SetFlag(vbfStandard, true);
    Datenpool.GlobaleVariantenlisten->Add(liste);
    // The position's own answer differs from the default on purpose: the script still reads 40/60,
    // but its assignment replaces this entry.
    position.Ausfuehrungen = {QStringLiteral("Lattung=30/50")};
    EXPECT_TRUE(run(QStringLiteral("begin\n  Name := LATTUNG;\n  LATTUNG := '24/48';\nend.")))
        << lastMessage().toStdString();
    EXPECT_EQ(zeile->Name, QStringLiteral("40/60"));
    EXPECT_EQ(position.Ausfuehrungen, QStringList{QStringLiteral("Lattung=24/48")});
}

TEST_F(KalkScript, UnitsOfAnLVRun)
{
    // A unit held in the pool. Its function returns ScriptDebug, so using it shows whether the run
    // kind supplies that constant.
    unit(QStringLiteral("Pruefung"), QStringLiteral("unit Pruefung;\ninterface\nfunction Debug: Boolean;\n"
                                                    "implementation\nfunction Debug: Boolean;\nbegin\n"
                                                    "  Result := ScriptDebug;\nend;\nend."));
    // The same function in a unit file, placed beside the loaded pool file.
    QFile datei(pool + QStringLiteral("/Datei.IFS"));
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
    datei.write("unit Datei;\ninterface\nfunction Debug2: Boolean;\nimplementation\nfunction Debug2: Boolean;\n"
                "begin\n  Result := ScriptDebug;\nend;\nend.");
    datei.close();

    // ScriptDebug exists and is false in an LV run, so the quantity becomes 7.
    EXPECT_TRUE(run(QStringLiteral("uses Pruefung;\nbegin\n  if not Debug then Result := 7;\nend.")))
        << lastMessage().toStdString();
    EXPECT_EQ(zeile->Menge, 7);
    // A unit file has no such constant.
    EXPECT_FALSE(run(QStringLiteral("uses Datei;\nbegin\n  if not Debug2 then Result := 8;\nend.")));
    EXPECT_TRUE(lastMessage().contains(QStringLiteral("ScriptDebug"))) << lastMessage().toStdString();
    // Still the 7 of the last good run, not 8.
    EXPECT_EQ(zeile->Menge, 7);
    // A unit that is nowhere.
    EXPECT_FALSE(run(QStringLiteral("uses Fehlt;\nbegin\nend.")));
    // Compared with the engine's own text for this error, so the test does not depend on its
    // wording.
    EXPECT_TRUE(lastMessage().contains(TScriptEngine::ErrorToString(seUnitNotFound, QStringLiteral("Fehlt"))))
        << lastMessage().toStdString();
    // LV runs read no files.
    EXPECT_FALSE(run(QStringLiteral("begin\n  Name := ReadFile('Datei.IFS');\nend.")));

    // A pool run's unit has no ScriptDebug, and it may read files.
    TScriptEngine engine;
    SetScriptOnUses(engine, TScriptLauf::Datenpool);
    ASSERT_TRUE(engine.Compile(QStringLiteral("uses Pruefung;\nvar b: Boolean;\nbegin\n  b := Debug;\nend.")));
    // The program itself compiles; the constant missing in the unit comes to light only when it is
    // executed.
    EXPECT_FALSE(engine.Execute());
    EXPECT_EQ(engine.ErrorParam(), QStringLiteral("ScriptDebug"));
    TScriptEngine lesen;
    SetScriptOnUses(lesen, TScriptLauf::Datenpool);
    // Compiling is enough here: it shows that ReadFile is known to a pool run.
    EXPECT_TRUE(lesen.Compile(QStringLiteral("var s: string;\nbegin\n  s := ReadFile('Datei.IFS');\nend.")));
}

TEST_F(KalkScript, AMissingIncludeShowsOncePerGeneration)
{
    // An include is a pool unit whose name has INC_ in front: {$I Zwei} brings in INC_Zwei.
    unit(QStringLiteral("INC_Zwei"), QStringLiteral("Result := 2;"));
    {
        // While this object lives, a missing include is shown once per name, whatever the case.
        // The 50 runs give one box for "fehlt"; the run after them adds one for "Anderes" but none
        // for "FEHLT".
        TIncludeMeldungen generation;
        for (int i = 0; i < 50; ++i)
            run(QStringLiteral("begin\n  {$I Zwei}\n  {$I fehlt}\nend."));
        run(QStringLiteral("begin\n  {$I FEHLT}\n  {$I Anderes}\nend."));
    }
    // A missing include does not stop the script; the one that was found still sets 2.
    EXPECT_EQ(zeile->Menge, 2);
    EXPECT_EQ(boxes.messages, (QStringList{QStringLiteral("Include nicht gefunden"), QStringLiteral("Include nicht gefunden")}));
    // The runs miss 52 includes in total: two are shown in boxes, and the log has 50 entries.
    EXPECT_EQ(tmp.logText().count(QStringLiteral("Include nicht gefunden: ")), 50);
    // Outside a generation every one shows.
    run(QStringLiteral("begin\n  {$I fehlt}\nend."));
    run(QStringLiteral("begin\n  {$I fehlt}\nend."));
    EXPECT_EQ(boxes.messages.size(), 4);
    // A directive without its brace ends the run with an exception.
    zeile->Text = QStringLiteral("begin {$I Zwei end.");
    // This error leaves RunKalkScript as an exception and not as a box, so callers have to be
    // ready for it.
    EXPECT_THROW(RunKalkScript(*zeile, position), Exception);
}

// The metal module's scripts: the same host, without the LV generation's
// own values, and their rafter spacing kept apart from the settings.
TEST_F(KalkScript, TheMetalModulesScriptsLackTheLVsOwnValues)
{
    TPunkt start(RPunkt{0, 0, 0}, false), ende(RPunkt{3, 0, 4}, false);
    TKante kante(&start, &ende, nullptr, nullptr);
    position.SetCADObjekt(&kante);
    zeile->Zusatzzeilen = std::make_unique<QStringList>(QStringList{QStringLiteral("Farbe=rot")});
    // Each text uses a value that an LV run supplies and a metal run does not, so the same six
    // must pass first and fail afterwards.
    const char* nurLV[] = {"Name := KANTENTYP;", "Result := REGELDACHNEIGUNG;", "Result := REGELDACHNEIGUNGFR;",
                           "if VERWENDEREGELDACHNEIGUNGFR then Result := 1;", "Name := LstGUID;", "Name := IFFarbe;"};
    for (const TKalkScriptHost h : {TKalkScriptHost::LV, TKalkScriptHost::Metalldach})
        for (const char* text : nurLV) {
            host = h;
            // A good LV run changes quantity and name; without the reset the next checks would see
            // its values.
            zeile->Menge = 1.5;
            zeile->Name = QStringLiteral("Latte");
            const bool ok = run(QStringLiteral("begin\n  ") + QString::fromUtf8(text) + QStringLiteral("\nend."));
            EXPECT_EQ(ok, h == TKalkScriptHost::LV) << text;
            if (!ok) {
                EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Scriptfehler: "))) << lastMessage().toStdString();
                EXPECT_TRUE(lastMessage().endsWith(QStringLiteral("bei Script für Ziegel.Latte")));
                EXPECT_EQ(zeile->Menge, 1.5) << text;
            }
        }
    host = TKalkScriptHost::Metalldach;
    // The edge's slope and the place names are there for both run kinds.
    EXPECT_TRUE(run(QStringLiteral("begin\n  Result := KANTENNEIGUNG;\n  Name := HAUPTDACHORT + Dachortname;\nend.")));
    EXPECT_NEAR(zeile->Menge, 53.13010235415598, 1e-9);
    EXPECT_TRUE(zeile->Name.startsWith(QStringLiteral("Dachkante")));
    position.ClearCADObjekt();

    // Differs from the module's own spacing, so a mix-up of the two would show.
    UserSettings.poSparrenabstand = 0.7;
    // Reads the spacing before setting it: this run yields 0, and the next one sees 0.85.
    EXPECT_TRUE(run(QStringLiteral("begin\n  Result := Sparrenabstand;\n  Sparrenabstand := 0.85;\nend.")));
    EXPECT_EQ(zeile->Menge, 0) << "the module's spacing starts at 0";
    EXPECT_TRUE(run(QStringLiteral("begin\n  Result := Sparrenabstand;\nend.")));
    EXPECT_EQ(zeile->Menge, 0.85);
    // The spacing lasts between runs in this global, which TearDown sets back to 0; the user's 0.7
    // is not touched.
    EXPECT_EQ(MetalldachSparrenabstand, 0.85);
    EXPECT_EQ(UserSettings.poSparrenabstand, 0.7);
}

TEST_F(KalkScript, TheMetalModulesIncludesAndUnits)
{
    host = TKalkScriptHost::Metalldach;
    // The nested include is expanded in place and goes on with the same Result: 2, then 2 * 10 =
    // 20.
    unit(QStringLiteral("INC_Aussen"), QStringLiteral("Result := 2;\n{$i innen}"));
    unit(QStringLiteral("INC_Innen"), QStringLiteral("Result := Result * 10;"));
    EXPECT_TRUE(run(QStringLiteral("begin\n  {$i aussen}\nend."))) << lastMessage().toStdString();
    EXPECT_EQ(zeile->Menge, 20) << "lower-case and nested includes expand";

    unit(QStringLiteral("Pruefung"), QStringLiteral("unit Pruefung;\ninterface\nfunction Debug: Boolean;\n"
                                                    "implementation\nfunction Debug: Boolean;\nbegin\n"
                                                    "  Result := ScriptDebug;\nend;\nend."));
    // ScriptDebug is known to units here just as in an LV run.
    EXPECT_TRUE(run(QStringLiteral("uses Pruefung;\nbegin\n  if not Debug then Result := 7;\nend.")))
        << lastMessage().toStdString();
    EXPECT_EQ(zeile->Menge, 7);

    // A unit name leading out of the pool's folder is no file name.
    QDir(tmp.path()).mkpath(QStringLiteral("Schichten"));
    // Lies one folder above the pool's, exactly where "../x" would lead, and holds a complete
    // unit, so only its place can be why it is not found.
    QFile aussen(tmp.path() + QStringLiteral("/Schichten/x.IFS"));
    ASSERT_TRUE(aussen.open(QIODevice::WriteOnly));
    aussen.write("unit x;\ninterface\nimplementation\nend.");
    aussen.close();
    TScriptEngine engine;
    SetScriptOnUses(engine, TScriptLauf::LV);
    // The callback is called directly to see its error code and not just a message text.
    EXPECT_EQ(ScriptOnUses(engine, QStringLiteral("../x"), TScriptLauf::LV), seUnitNotFound);
    EXPECT_EQ(ScriptOnUses(engine, QStringLiteral("x"), TScriptLauf::LV), seUnitNotFound)
        << "the folder above the pool's is not searched";
    // The script runs, but its own box makes run return false; that "Hallo" is the last message
    // shows no error followed.
    EXPECT_TRUE(run(QStringLiteral("uses SYSTEM;\nbegin\n  ShowMessage('Hallo');\nend.")) == false);
    EXPECT_EQ(lastMessage(), QStringLiteral("Hallo"));
}

} // namespace
