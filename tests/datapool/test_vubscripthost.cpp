// The data-pool script host: include directives, units from the pool and
// from the pool's folder only, "ReadFile" confined to the pool's folder,
// script names of variant lists, the pre-script's variables and what it
// writes back, and the errors it reports.
#include "DatapoolTestSupport.h"
#include "../roofterms/PrintQString.h"

#include "cad/Kante.h"
#include "datapool/vubLoader.h"
#include "datapool/vubScriptHost.h"
#include "foundation/PascalFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace cadtest;
using namespace pooltest;

namespace {

// Each test gets a new data pool whose folder lies two levels below the temporary directory.
// Schichten is thus a parent folder in which a test can place files that a script must not reach
// from Schichten/Dach.
class ScriptHost : public PoolFixture {
protected:
    void SetUp() override
    {
        PoolFixture::SetUp();
        NewDatenpool();
        pool = tmp.path() + QStringLiteral("/Schichten/Dach");
        QDir().mkpath(pool);
        // The pool file itself is not written here. Its path is enough, because the host takes the
        // pool's folder from it.
        Datenpool.GeladeneDatei = pool + QStringLiteral("/ziegel-test.pl2");
        // The name comes back in the error texts, as in "PreScript Leistung Ziegel".
        l.Name = QStringLiteral("Ziegel");
    }
    static TVubScriptUnit* unit(const QString& name, const QString& text) { return AddScriptUnit(name, text); }
    // Creates the missing folders first, so a test can name a nested path directly. The bytes go
    // out unchanged, which lets a test store text that is not UTF-8.
    void file(const QString& path, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(path).path());
        testsupport::WriteFileBytes(path, bytes);
    }
    // Runs the text as the Leistung's pre-script on the take-off object.
    void run(const QString& text, TCADBase* takeOff)
    {
        l.Script = text.split(QLatin1Char('\n'));
        RunPreScript(l, takeOff);
    }
    // The check comes first because last() must not be called on an empty list. A test that
    // expects a text then fails with an empty string instead of crashing.
    QString lastMessage() const { return boxes.messages.isEmpty() ? QString() : boxes.messages.last(); }

    QString pool;
    TVubLeistung l;
};

// A directive {$I Name} is replaced by the text of the pool unit INC_Name, and the inserted text
// is searched for directives again.
TEST_F(ScriptHost, IncludeDirectives)
{
    unit(QStringLiteral("INC_Kopf"), QStringLiteral("K1"));
    // The same name in other case. All the expectations below give K1, so the unit added first
    // wins.
    unit(QStringLiteral("inc_kopf"), QStringLiteral("K2"));
    unit(QStringLiteral("INC_Rahmen"), QStringLiteral("<{$I Kopf}>"));
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"a {$I Kopf} b", "a K1 b"},
        {"a {$i kopf }", "a K1"},
        {"{$Ikopf} {$INCLUDE Kopf}", "{$Ikopf} {$INCLUDE Kopf}"},
        {"[{$I Rahmen}]", "[<K1>]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveIncludes(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
    EXPECT_TRUE(boxes.messages.isEmpty());

    // A missing unit is replaced by nothing and reported once, while the text around the directive
    // survives.
    EXPECT_EQ(ResolveIncludes(QStringLiteral("x{$I Fehlt}y")), QStringLiteral("xy"));
    EXPECT_EQ(boxes.messages, QStringList{QStringLiteral("Include nicht gefunden")});
    // A directive without its closing brace is an exception, not a message box. ADD_FAILURE is
    // reached just when nothing was thrown.
    try {
        ResolveIncludes(QStringLiteral("x {$I Kopf"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("in {$I Anweisung \"}\" nicht gefunden!"));
    }
    // A unit that includes itself must end in an exception, not in endless recursion.
    unit(QStringLiteral("INC_Selbst"), QStringLiteral("s{$I Selbst}"));
    EXPECT_THROW(ResolveIncludes(QStringLiteral("{$I Selbst}")), Exception);
}

TEST_F(ScriptHost, ScriptVarNames)
{
    // Letters become upper case, umlauts and ß two letters, a hyphen an underscore; blanks and the
    // other signs are dropped. A leading digit gets an underscore in front, since a Pascal
    // identifier cannot start with one: 3D-Ansicht gives _3D_ANSICHT. A name made of dropped signs
    // alone gives an empty result.
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Farbe Dachfläche 2-fach", "FARBEDACHFLAECHE2_FACH"},
        {"3D-Ansicht", "_3D_ANSICHT"},
        {"Über-Stand", "UEBER_STAND"},
        {"Maß/Größe", "MASSGROESSE"},
        {" .,;:!()", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptVarName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}

TEST_F(ScriptHost, UnitsComeFromThePoolThenFromItsFolder)
{
    unit(QStringLiteral("Hilfe"), QStringLiteral("unit Hilfe;\ninterface\nfunction Eins: Integer;\nimplementation\n"
                                                 "function Eins: Integer;\nbegin\n  Result := 1;\nend;\nend."));
    // The file is named in lower case while the uses clause says Datei, so the search must ignore
    // case even where the file system does not.
    file(pool + QStringLiteral("/datei.ifs"), "unit Datei;\ninterface\nconst Zwei = 2;\nimplementation\nend.");
    // A unit file in the working directory would be found if the host searched by relative path.
    // Nur exists nowhere else, so finding it would show that mistake.
    const QString cwd = tmp.path() + QStringLiteral("/arbeit");
    QDir().mkpath(cwd);
    file(cwd + QStringLiteral("/Nur.IFS"), "unit Nur;\ninterface\nconst Drei = 3;\nimplementation\nend.");
    file(tmp.path() + QStringLiteral("/Schichten/Oben.IFS"), "unit Oben;\ninterface\nimplementation\nend.");
    // The working directory belongs to the whole process and is put back at the end, so that later
    // tests are not affected.
    const QString oldCwd = QDir::currentPath();
    QDir::setCurrent(cwd);

    TScriptEngine engine;
    SetScriptOnUses(engine, TScriptLauf::Datenpool);
    // Eins comes from the pool unit and Zwei from the file in the pool's folder, so n = 1 + 2 = 3
    // needs both sources.
    EXPECT_TRUE(engine.Compile(QStringLiteral("uses Hilfe, Datei;\nvar n: Integer;\nbegin\n  n := Eins + Zwei;\nend.")))
        << engine.ErrorText().toStdString();
    EXPECT_TRUE(engine.Execute());
    EXPECT_EQ(engine.FindVariable(QStringLiteral("n")).GetInteger(), 3);

    TScriptEngine nur;
    SetScriptOnUses(nur, TScriptLauf::Datenpool);
    EXPECT_FALSE(nur.Compile(QStringLiteral("uses Nur;\nbegin\nend.")));
    EXPECT_EQ(nur.ErrorCode(), seUnitNotFound);
    // The callback is asked directly because names with dots and slashes could not be written in a
    // uses clause.
    for (const char* name : {"../Oben", "/etc/passwd", "Nur"}) {
        TScriptEngine requester;
        EXPECT_EQ(ScriptOnUses(requester, QString::fromUtf8(name)), seUnitNotFound) << name;
    }
    QDir::setCurrent(oldCwd);
}

TEST_F(ScriptHost, ReadFileStaysBelowThePoolFolder)
{
    // The single byte E4 is not valid UTF-8. It has to come back as "ä", so the host reads the
    // file in a one-byte encoding.
    file(pool + QStringLiteral("/Texte/hinweis.txt"), "Hinweis \xE4");
    file(tmp.path() + QStringLiteral("/Schichten/geheim.txt"), "geheim");
    // Backslashes and other case still find the file. An absolute path is refused even when it
    // points into the pool's folder. Refused, missing and empty names give the same empty string,
    // so a script cannot tell them apart.
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {QStringLiteral("Texte/hinweis.txt"), QStringLiteral("Hinweis ä")},
        {QStringLiteral("texte\\HINWEIS.TXT"), QStringLiteral("Hinweis ä")},
        {QStringLiteral("../geheim.txt"), QString()},
        {tmp.path() + QStringLiteral("/Schichten/geheim.txt"), QString()},
        {pool + QStringLiteral("/Texte/hinweis.txt"), QString()},
        {QStringLiteral("fehlt.txt"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScriptReadFile(c.name), c.expected) << c.name.toStdString();
    // A link inside the pool folder that points out of it is refused too.
    ASSERT_TRUE(QFile::link(tmp.path() + QStringLiteral("/Schichten/geheim.txt"), pool + QStringLiteral("/verweis.txt")));
    EXPECT_EQ(ScriptReadFile(QStringLiteral("verweis.txt")), QString());

    // A script reaches it only through the host function.
    std::unique_ptr<TFlaeche> area(MakeFlaeche({{0, 0}, {4, 0}, {4, 3}}));
    run(QStringLiteral("begin\n  ShowMessage(ReadFile('Texte/hinweis.txt') + '|' + ReadFile('../geheim.txt'));\nend."),
        area.get());
    // The refused second file adds an empty string, so the message ends with the bar.
    EXPECT_EQ(lastMessage(), QStringLiteral("Hinweis ä|"));
}

// Adds a project with remembered choices and a global variant list. The pre-script sees both as
// variables, whose names are cleaned as in ScriptVarNames: Dach-Farbe is read as DACH_FARBE.
class PreScript : public ScriptHost {
protected:
    void SetUp() override
    {
        ScriptHost::SetUp();
        fx = std::make_unique<FixtureProjekt>();
        dachfarbe = MakeList(QStringLiteral("Dach-Farbe"), {"Rot", "Schwarz"});
        VariantOf(dachfarbe, 0)->SetFlag(vbfStandard, true);
        Datenpool.GlobaleVariantenlisten->Add(dachfarbe);
        Datenpool.GlobaleVariantenlisten->Add(MakeList(QStringLiteral("Leer"), {}));
        // The order of the entries matters, since remembered(index) counts them: 0 is Gaube, 1 is
        // Ohne and 2 is the entry with a pool path.
        auto& remembered = fx->projekt.GewaehlteVarianten;
        // The script reads and replaces the first value; the second one shows that the rest of the
        // entry is kept.
        remembered.Add(QStringLiteral("Gaube"), {QStringLiteral("Schlepp"), QStringLiteral("Alt")});
        // Without a value there is no script variable for the entry. The error test relies on OHNE
        // being an unknown identifier.
        remembered.Add(QStringLiteral("Ohne"), {});
        remembered.Add(QStringLiteral("anderer/pool.pl2|Fremd"), {QStringLiteral("x")});
        Datenpool.Eindeckungswerte[2] = 22;
        Datenpool.Eindeckungswerte[7] = 25;
        Datenpool.Eindeckungswerte[8] = 2.5;
    }
    QStringList remembered(int index) const { return fx->projekt.GewaehlteVarianten.Eintraege[size_t(index)].Werte; }
    bool isDefault(int variant) const { return VariantOf(dachfarbe, variant)->GetFlag(vbfStandard); }

    std::unique_ptr<FixtureProjekt> fx;
    // Points to the list that was added to the pool; the fixture does not delete it.
    TVubVariantList* dachfarbe = nullptr;
};

TEST_F(PreScript, SeesTheTakeOffValuesAndWritesBack)
{
    // The script prints this value as 0,32, with the decimal comma that FloatToStr uses here.
    fx->links->Lattabstand = 0.32;
    run(QStringLiteral("begin\n"
                       "  ShowMessage(IntToStr(Eindeckung) + '/' + FloatToStr(REGELDACHNEIGUNG) + '/' +"
                       " FloatToStr(REGELDACHNEIGUNGFR) + '/' + FloatToStr(Lattabstand) + '/' + DACH_FARBE + '/' + MODELL);\n"
                       "  if GAUBE = 'Schlepp' then GAUBE := 'Spitz';\n"
                       "  DACH_FARBE := 'Schwarz';\n"
                       "  ShowMessage(FloatToStr(NEIGUNG));\n"
                       "end."),
        fx->links);
    // Stops the test here if the script failed, because messages[1] below would otherwise be out
    // of range.
    ASSERT_GE(boxes.messages.size(), 2) << boxes.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(boxes.messages[0], QStringLiteral("2/22/25/0,32/Rot/AktuellesModell"));
    EXPECT_EQ(boxes.messages[1], FloatToStr(fx->links->GetNeigung()));
    // GAUBE was 'Schlepp', so the condition held and the first value became 'Spitz'. 'Alt' behind
    // it stays.
    EXPECT_EQ(remembered(0), (QStringList{QStringLiteral("Spitz"), QStringLiteral("Alt")}));
    EXPECT_TRUE(remembered(1).isEmpty());
    EXPECT_EQ(remembered(2), QStringList{QStringLiteral("x")});
    // Assigning DACH_FARBE moves the default flag from Rot to Schwarz.
    EXPECT_FALSE(isDefault(0));
    EXPECT_TRUE(isDefault(1));
}

TEST_F(PreScript, ObjectVariablesByKind)
{
    TPunkt a(1, 2, 3, false), b(4, 2, 3, false);
    TKante kante(&a, &b, fx->links, fx->rechts);
    TPunkt punkt(1.5, -2, 7, false);
    // For an edge, NEIGUNG and LattAbstand come from its first area and NEIGUNG2 from the second.
    // The sum checks three slopes with one message.
    const struct {
        TCADBase* object;
        const char* text;
        QString expected;
    } cases[] = {
        {&kante, "ShowMessage(FloatToStr(KANTENNEIGUNG - NEIGUNG2 + NEIGUNG) + '/' + FloatToStr(LattAbstand))",
         FloatToStr(kante.GetNeigung() - fx->rechts->GetNeigung() + fx->links->GetNeigung()) + QLatin1Char('/')
             + FloatToStr(fx->links->Lattabstand)},
        {&punkt, "ShowMessage(FloatToStr(X) + ';' + FloatToStr(Y) + ';' + FloatToStr(Z))", QStringLiteral("1,5;-2;7")},
    };
    for (const auto& c : cases) {
        // Without this a script that shows nothing would be compared with the message of the
        // previous case.
        boxes.messages.clear();
        run(QStringLiteral("begin\n  %1;\nend.").arg(QString::fromUtf8(c.text)), c.object);
        EXPECT_EQ(lastMessage(), c.expected) << c.text;
    }
    // An edge has no area variables of its own, a point no slope.
    run(QStringLiteral("begin\n  ShowMessage(FloatToStr(SPARRENLAENGE));\nend."), &kante);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Scriptfehler: "))) << lastMessage().toStdString();
    run(QStringLiteral("begin\n  ShowMessage(FloatToStr(NEIGUNG));\nend."), &punkt);
    EXPECT_TRUE(lastMessage().startsWith(QStringLiteral("Scriptfehler: "))) << lastMessage().toStdString();
}

TEST_F(PreScript, AnUnknownVariantNameLeavesNoDefault)
{
    // The list has no variant Grau. The old default is cleared all the same, so the list ends
    // without one.
    run(QStringLiteral("begin\n  DACH_FARBE := 'Grau';\nend."), fx->links);
    EXPECT_FALSE(isDefault(0));
    EXPECT_FALSE(isDefault(1));
    // An empty value leaves the list as it is.
    VariantOf(dachfarbe, 1)->SetFlag(vbfStandard, true);
    // The first run cleared both flags, so Schwarz was marked by hand just before. It must still
    // be marked afterwards.
    run(QStringLiteral("begin\n  DACH_FARBE := '';\nend."), fx->links);
    EXPECT_TRUE(isDefault(1));
}

TEST_F(PreScript, NothingRunsWithoutScriptOrObject)
{
    l.Script.clear();
    // First an empty script with a valid object, then a valid script without an object. The second
    // would show a message and change GAUBE if it ran.
    RunPreScript(l, fx->links);
    run(QStringLiteral("begin\n  GAUBE := 'Spitz';\n  ShowMessage('lief');\nend."), nullptr);
    EXPECT_TRUE(boxes.messages.isEmpty());
    EXPECT_EQ(remembered(0).first(), QStringLiteral("Schlepp"));
}

TEST_F(PreScript, ErrorsAreReportedAndNothingIsWrittenBack)
{
    unit(QStringLiteral("Defekt"), QStringLiteral("unit Defekt;\ninterface\nimplementation\nvar x: Integer;\nbegin\n  x := ;\nend."));
    // Covers an error in a used unit, an unknown identifier, a run-time stop and a syntax error in
    // the script itself. The main script has an empty module name, hence the two blanks in "Modul
    // bei". The endless loop assigns GAUBE before the step limit ends it, which shows that values
    // are written back after a successful run and not during it.
    const struct {
        const char* text;
        const char* start;
        const char* module;
    } cases[] = {
        {"uses Defekt;\nbegin\n  GAUBE := 'Spitz';\nend.", "Scriptfehler: ", " in Modul Defekt bei Script für PreScript Leistung Ziegel"},
        {"begin\n  GAUBE := 'Spitz';\n  OHNE := 'x';\nend.", "Scriptfehler: Unknown identifier 'OHNE'", " in Modul  bei"},
        {"var i: Integer;\nbegin\n  GAUBE := 'Spitz';\n  while True do Inc(i);\nend.", "Scriptfehler: Step limit of 10000000 exceeded", " in Modul  bei"},
        {"begin\n  GAUBE := \nend.", "Scriptfehler: ", " bei Script für PreScript Leistung Ziegel"},
    };
    for (const auto& c : cases) {
        boxes.messages.clear();
        boxes.types.clear();
        run(QString::fromUtf8(c.text), fx->links);
        ASSERT_EQ(boxes.messages.size(), 1) << c.text;
        EXPECT_TRUE(lastMessage().startsWith(QString::fromUtf8(c.start))) << lastMessage().toStdString();
        EXPECT_TRUE(lastMessage().contains(QString::fromUtf8(c.module))) << lastMessage().toStdString();
        EXPECT_EQ(boxes.types.value(0), TMsgDlgType::mtWarning);
        EXPECT_EQ(remembered(0).first(), QStringLiteral("Schlepp")) << c.text;
    }
}

TEST_F(PreScript, ErrorPositionLiesInTheUnitsExpandedText)
{
    // The inserted text has 16 characters and the directive {$I Vorspann} 13, so the error lies 3
    // characters further on than in the unit's own text.
    unit(QStringLiteral("INC_Vorspann"), QStringLiteral("var y: Integer;\n"));
    const QString text = QStringLiteral("unit Defekt;\ninterface\nimplementation\n{$I Vorspann}var x: Integer;\nbegin\n  x := ;\nend.");
    unit(QStringLiteral("Defekt"), text);
    TScriptEngine engine;
    SetScriptOnUses(engine, TScriptLauf::Datenpool);
    EXPECT_FALSE(engine.Compile(QStringLiteral("uses Defekt;\nbegin\nend.")));
    EXPECT_EQ(engine.ErrorModule(), QStringLiteral("Defekt"));
    const QString expanded = ResolveIncludes(text);
    // The position counts from 0 and names the semicolon that stands where an expression was
    // expected.
    EXPECT_EQ(engine.ErrorPos(), expanded.indexOf(QStringLiteral(";\nend.")));
    ShowScriptError(engine, QStringLiteral("Test"));
    EXPECT_EQ(lastMessage(), QStringLiteral("Scriptfehler: %1 an Position %2 in Modul Defekt bei Script für Test")
                                 .arg(engine.ErrorText())
                                 .arg(engine.ErrorPos()));
}

} // namespace
