// What the hosts use: host variables defined after compiling and read back,
// host functions, the uses handler with nested units, attaching units and
// passing a unit's error to its user.

#include "ScriptTestSupport.h"

#include "foundation/PascalFormat.h"
#include "foundation/SysUtils.h"

#include <gtest/gtest.h>

using namespace scripttest;

namespace {

// A quantity script as the LV host runs it: compile, define the take-off
// variables, run, read back.
TEST(ScriptHost, QuantityScriptReadsAndWritesHostVariables)
{
    UnitTable table;
    TScriptEngine engine;
    engine.SetOnUses(table.handler());
    // None of the host names is declared in the script, yet it compiles: an unknown plain name in
    // an expression or assignment is left to be looked up at run time. KANTENNEIGUNG is never
    // defined at all, and the run still succeeds because the branch that reads it is not taken.
    ASSERT_TRUE(engine.Compile(QStringLiteral(
        "begin\n"
        "  Result := SPARRENLAENGE * 2;\n"
        "  if HAUPTDACHORT = 'Dachfläche' then Artikelnummer := Artikelnummer + '-F';\n"
        "  Verschnitt := Round(NEIGUNG) / 10;\n"
        "  if VERWENDEREGELDACHNEIGUNGFR then Positionsmenge := Eindeckung;\n"
        "  if False then Result := KANTENNEIGUNG;\n"
        "end.")))
        << ErrorRecord(engine).toStdString();
    // The starting value 1 is overwritten by the script: 5.4 * 2 = 10.8.
    engine.DefineVariable(QStringLiteral("Result"), QStringLiteral("Double"), false).SetDouble(1);
    engine.DefineVariable(QStringLiteral("SPARRENLAENGE"), QStringLiteral("Double"), false).SetDouble(5.4);
    engine.DefineVariable(QStringLiteral("HAUPTDACHORT"), QStringLiteral("string"), true).SetString(QStringLiteral("Dachfläche"));
    // Round takes a half to the even neighbour, so 42.5 becomes 42 and Verschnitt 42 / 10 = 4.2.
    // Rounding up would give 4.3.
    engine.DefineVariable(QStringLiteral("NEIGUNG"), QStringLiteral("Double"), true).SetDouble(42.5);
    engine.DefineVariable(QStringLiteral("Artikelnummer"), QStringLiteral("string"), false).SetString(QStringLiteral("A1"));
    engine.DefineVariable(QStringLiteral("Verschnitt"), QStringLiteral("Double"), false);
    engine.DefineVariable(QStringLiteral("VERWENDEREGELDACHNEIGUNGFR"), QStringLiteral("Boolean"), true).SetBoolean(true);
    engine.DefineVariable(QStringLiteral("Positionsmenge"), QStringLiteral("Double"), false);
    // An Integer on purpose: the script assigns it to the Double Positionsmenge, which must read
    // back as 7.
    engine.DefineVariable(QStringLiteral("Eindeckung"), QStringLiteral("Integer"), true).SetInteger(7);
    ASSERT_TRUE(engine.Execute()) << ErrorRecord(engine).toStdString();
    EXPECT_DOUBLE_EQ(engine.FindVariable(QStringLiteral("result")).GetDouble(), 10.8);
    // GetString on a Double uses the engine's format settings, which write a decimal comma unless
    // the host sets others.
    EXPECT_EQ(engine.FindVariable(QStringLiteral("Result")).GetString(), QStringLiteral("10,8"));
    EXPECT_EQ(engine.FindVariable(QStringLiteral("ARTIKELNUMMER")).GetString(), QStringLiteral("A1-F"));
    EXPECT_DOUBLE_EQ(engine.FindVariable(QStringLiteral("Verschnitt")).GetDouble(), 4.2);
    EXPECT_DOUBLE_EQ(engine.FindVariable(QStringLiteral("Positionsmenge")).GetDouble(), 7);
    // A host variable of the other spelling is the same identifier.
    EXPECT_TRUE(engine.FindVariable(QStringLiteral("hauptdachort")).IsConstant());
}

TEST(ScriptHost, AssigningAHostConstantFails)
{
    TScriptEngine before;
    before.DefineVariable(QStringLiteral("NEIGUNG"), QStringLiteral("Double"), true).SetDouble(30);
    QString text = QStringLiteral("begin\n  §NEIGUNG := 1;\nend.");
    // The § stands where the error is expected. TakeMarker turns it into the position that
    // ExpectError compares with.
    int pos = TakeMarker(text);
    // Known when compiling: a compile error.
    EXPECT_FALSE(before.Compile(text));
    ExpectError(before, seCannotAssign, pos, QString(), QStringLiteral("NEIGUNG"));
    // Defined after compiling, as the hosts do: the run fails and the value stays.
    TScriptEngine after;
    // The same text compiles here because the engine does not know yet that NEIGUNG will be a
    // constant. The check then falls to the run and must report the same code, position and name.
    ASSERT_TRUE(after.Compile(text));
    after.DefineVariable(QStringLiteral("NEIGUNG"), QStringLiteral("Double"), true).SetDouble(30);
    EXPECT_FALSE(after.Execute());
    ExpectError(after, seCannotAssign, pos, QString(), QStringLiteral("NEIGUNG"));
    // The script tried to write 1.
    EXPECT_DOUBLE_EQ(after.FindVariable(QStringLiteral("NEIGUNG")).GetDouble(), 30);
}

TEST(ScriptHost, HostValuesAreConvertedToTheVariablesType)
{
    TScriptEngine engine;
    ASSERT_TRUE(engine.Compile(QStringLiteral(
        "begin\n  Anzahl := Anzahl + 1;\n  Menge := Anzahl;\n  Text := Text + IntToStr(Anzahl);\nend.")));
    TScriptVariable anzahl = engine.DefineVariable(QStringLiteral("Anzahl"), QStringLiteral("Integer"), false);
    // A setter converts to the declared type and tells by its result whether that worked. The two
    // refused calls that follow must leave the 41 untouched, since the script later counts on from
    // it to 42.
    EXPECT_TRUE(anzahl.SetString(QStringLiteral("41")));
    EXPECT_FALSE(anzahl.SetDouble(1.5));
    EXPECT_FALSE(anzahl.SetString(QStringLiteral("viel")));
    TScriptVariable menge = engine.DefineVariable(QStringLiteral("Menge"), QStringLiteral("Extended"), false);
    // Text is read with the decimal comma too, so "2,5" is two and a half.
    EXPECT_TRUE(menge.SetString(QStringLiteral("2,5")));
    EXPECT_DOUBLE_EQ(menge.GetDouble(), 2.5);
    engine.DefineVariable(QStringLiteral("Text"), QStringLiteral("String"), false).SetString(QStringLiteral("n="));
    // An unknown type name raises nothing; the variable handed back tests as false.
    EXPECT_FALSE(engine.DefineVariable(QStringLiteral("Unsinn"), QStringLiteral("TNoSuchType"), false));
    ASSERT_TRUE(engine.Execute()) << ErrorRecord(engine).toStdString();
    // The script replaced the 2.5 with Anzahl, 41 + 1 = 42. A whole number in an Extended is
    // written without decimals.
    EXPECT_EQ(engine.FindVariable(QStringLiteral("Menge")).GetString(), QStringLiteral("42"));
    EXPECT_EQ(engine.FindVariable(QStringLiteral("Text")).GetString(), QStringLiteral("n=42"));
    EXPECT_EQ(engine.FindVariable(QStringLiteral("Anzahl")).TypeName(), QStringLiteral("Integer"));
}

TEST(ScriptHost, ARunTimeTypeClashIsARunError)
{
    TScriptEngine engine;
    QString text = QStringLiteral("var i: Integer;\nbegin\n  i := §Farbe;\nend.");
    int pos = TakeMarker(text);
    // The type of Farbe is unknown while compiling, so the assignment to an Integer passes here
    // and is checked when it runs.
    ASSERT_TRUE(engine.Compile(text));
    engine.DefineVariable(QStringLiteral("Farbe"), QStringLiteral("string"), false).SetString(QStringLiteral("rot"));
    EXPECT_FALSE(engine.Execute());
    // The position is that of the value read, not of the variable i that should receive it.
    ExpectError(engine, seTypeMismatch, pos, QString(), QStringLiteral("Integer expected, String found"));
}

TEST(ScriptHost, GlobalsOfTheScriptAreVariablesToo)
{
    TScriptEngine engine;
    ASSERT_TRUE(engine.Compile(QStringLiteral("var FARBE: string; Zahl: Integer;\nbegin\n  FARBE := FARBE + '!';\n"
                                              "  Zahl := 3;\nend.")));
    // Defining a name the script declares gives the script's variable.
    TScriptVariable farbe = engine.DefineVariable(QStringLiteral("Farbe"), QStringLiteral("string"), false);
    // The lookup ignores case, so Farbe reaches the script's FARBE and no second variable is made.
    ASSERT_TRUE(farbe);
    // A value set between Compile and Execute is kept when the run starts: "rot" + "!" gives
    // "rot!". Clearing the globals at the start of Execute would break this.
    farbe.SetString(QStringLiteral("rot"));
    ASSERT_TRUE(engine.Execute()) << ErrorRecord(engine).toStdString();
    EXPECT_EQ(engine.FindVariable(QStringLiteral("farbe")).GetString(), QStringLiteral("rot!"));
    EXPECT_EQ(engine.FindVariable(QStringLiteral("zahl")).GetInteger(), 3);
    // Looking up a name nobody defined gives a variable that tests as false.
    EXPECT_FALSE(engine.FindVariable(QStringLiteral("Nichts")));
}

TEST(ScriptHost, DecimalSeparatorFollowsTheHostsSetting)
{
    TScriptEngine engine;
    // The settings reach both sides: StrToFloat, FloatToStr and Format inside the script, and
    // GetString when the host reads a Double.
    engine.SetFormatSettings(TFormatSettings::Invariant());
    ASSERT_TRUE(engine.Compile(QStringLiteral("var s: string; d: Double;\nbegin\n  d := StrToFloat('2.25');\n"
                                              "  s := FloatToStr(d) + ' ' + Format('%.1f', [d]);\nend.")));
    ASSERT_TRUE(engine.Execute()) << ErrorRecord(engine).toStdString();
    // Format takes the half in 2.25 upwards to 2.3, whereas the script's Round goes to the even
    // neighbour.
    EXPECT_EQ(engine.FindVariable(QStringLiteral("s")).GetString(), QStringLiteral("2.25 2.3"));
    EXPECT_EQ(engine.FindVariable(QStringLiteral("d")).GetString(), QStringLiteral("2.25"));
}

TEST(ScriptHost, HostFunctionsGetArgumentsAndGiveResults)
{
    // The host functions capture this list by reference, so it is declared before the engine and
    // outlives it.
    QStringList shown;
    TScriptEngine engine;
    // The handler is asked for SYSTEM even though the script has no uses clause. It returns 0 when
    // it has supplied the unit and an error code otherwise.
    engine.SetOnUses([&](TScriptEngine& e, const QString& name) -> quint16 {
        if (name != QLatin1String("SYSTEM"))
            return seUnitNotFound;
        e.RegisterStandardLibraries();
        // A host function is declared by its Pascal header. The callback then reaches the
        // parameters by position, counted from 0.
        e.RegisterFunction(QStringLiteral("Procedure ShowMessage(s : string);"),
                           [&](TScriptCall& call) { shown << call.GetString(0); });
        e.RegisterFunction(QStringLiteral("Function Flaeche(Breite, Hoehe : Double; var Umfang : Double) : Double;"),
                           [](TScriptCall& call) {
                               // Writing to a var parameter changes the caller's variable: 2 * (2
                               // + 3.5) = 11 arrives in u. The function result is separate, 2 *
                               // 3.5 = 7.
                               call.SetDouble(2, 2 * (call.GetDouble(0) + call.GetDouble(1)));
                               call.SetResult(call.GetDouble(0) * call.GetDouble(1));
                           });
        e.RegisterFunction(QStringLiteral("Function Pruefe(n : Integer) : Boolean;"), [](TScriptCall& call) {
            // A C++ exception thrown here becomes a script exception: the script can catch it with
            // try/except and read its message from ExceptionParam.
            if (call.GetInteger(0) < 0)
                throw EConvertError(QStringLiteral("negativ"));
            call.SetResult(true);
        });
        return 0;
    });
    // Headers that cannot be used are refused by the return value, without an exception: first one
    // with an external clause, then one whose parameter lacks a type.
    EXPECT_FALSE(engine.RegisterFunction(QStringLiteral("function Beep: Integer; external 'kernel32.dll';"),
                                         [](TScriptCall&) {}));
    EXPECT_FALSE(engine.RegisterFunction(QStringLiteral("Function Kaputt(x : ) : Integer;"), [](TScriptCall&) {}));
    // Pruefe is called three times: -1 fails inside the try and fills msg, 1 gives True so that
    // msg is shown, and -2 fails with nothing around it to catch the error.
    ASSERT_TRUE(engine.Compile(QStringLiteral(
        "var a, u: Double; msg: string;\nbegin\n  a := Flaeche(2, 3.5, u);\n  ShowMessage('Fläche ' + FloatToStr(a));\n"
        "  try\n    Pruefe(-1);\n  except\n    msg := ExceptionParam;\n  end;\n  if Pruefe(1) then ShowMessage(msg);\n"
        "  Pruefe(-2);\nend.")))
        << ErrorRecord(engine).toStdString();
    EXPECT_FALSE(engine.Execute());
    // What the script did before the failing call stays done: both messages were shown and u keeps
    // its value.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Fläche 7"), QStringLiteral("negativ")}));
    EXPECT_DOUBLE_EQ(engine.FindVariable(QStringLiteral("u")).GetDouble(), 11);
    // An uncaught error of a host function is a run error with its message.
    EXPECT_EQ(engine.ErrorCode(), seException);
    EXPECT_EQ(engine.ErrorParam(), QStringLiteral("negativ"));
}

TEST(ScriptHost, SystemWithoutLibrariesKnowsOnlyTheLanguage)
{
    TScriptEngine engine;
    // Returning 0 without registering anything accepts SYSTEM but leaves it empty.
    engine.SetOnUses([](TScriptEngine&, const QString&) -> quint16 { return 0; });
    // Length belongs to the language itself and compiles without libraries. Round comes from them,
    // and a call with arguments to an unknown routine is a compile error, unlike a plain name,
    // which may still become a host variable.
    QString text = QStringLiteral("var i: Integer;\nbegin\n  i := Length('abc');\n  i := §Round(2.5);\nend.");
    int pos = TakeMarker(text);
    EXPECT_FALSE(engine.Compile(text));
    ExpectError(engine, seUnknownIdentifier, pos, QString(), QStringLiteral("Round"));
}

TEST(ScriptHost, HostVariablesNamedLikeRoutinesNeedingArguments)
{
    // A variant list named "Format" becomes the variable FORMAT.
    TScriptEngine engine;
    // The registered routine Format needs arguments, so the bare word is left to the host as a
    // variable, while the word followed by an argument list calls the routine. The second script
    // line uses both meanings at once.
    ASSERT_TRUE(engine.Compile(QStringLiteral("var s: string;\nbegin\n  if FORMAT = '30x60' then\n"
                                              "    s := Format('%s!', [FORMAT]);\nend.")));
    engine.DefineVariable(QStringLiteral("FORMAT"), QStringLiteral("string"), false).SetString(QStringLiteral("30x60"));
    ASSERT_TRUE(engine.Execute()) << ErrorRecord(engine).toStdString();
    EXPECT_EQ(engine.FindVariable(QStringLiteral("s")).GetString(), QStringLiteral("30x60!"));
}

TEST(ScriptHost, ExceptionOfTheUsesHandlerLeavesCompile)
{
    // The hosts expand include directives in their handler; a broken one
    // raises out of the compile, and the instance stays usable.
    bool broken = true;
    TScriptEngine engine;
    engine.SetOnUses([&](TScriptEngine& e, const QString& name) -> quint16 {
        // Thrown before the handler returns any code, so Compile has no error number to record and
        // must let the exception pass to its caller.
        if (name == QLatin1String("Kaputt") && broken)
            throw Exception(QStringLiteral("in {$I Anweisung \"}\" nicht gefunden!"));
        e.RegisterStandardLibraries();
        return name == QLatin1String("SYSTEM") ? 0 : seUnitNotFound;
    });
    EXPECT_THROW(engine.Compile(QStringLiteral("uses Kaputt;\nbegin\nend.")), Exception);
    broken = false;
    // The engine that was interrupted is used again here, not a new one, so the exception must
    // leave nothing half done that disturbs a later compile or run.
    EXPECT_TRUE(engine.Compile(QStringLiteral("var i: Integer;\nbegin\n  i := Round(2.5);\nend.")))
        << ErrorRecord(engine).toStdString();
    EXPECT_TRUE(engine.Execute());
}

// ---- units ------------------------------------------------------------------------------

const char* const kUnitHilfen = R"(unit Hilfen;
interface
uses Basis;
type TMass = record Breite, Hoehe: Double; end;
const Zuschlag = 1.1;
var Aufrufe: Integer;
function Flaeche(const m: TMass): Double;
function DebugText: string;
implementation
var Geheim: Integer;
function Flaeche(const m: TMass): Double;
begin
  Inc(Aufrufe);
  Result := m.Breite * m.Hoehe * Zuschlag * BasisFaktor;
end;
function DebugText: string;
begin
  if ScriptDebug then Result := 'an' else Result := 'aus';
  Result := Result + '/' + FloatToStr(NEIGUNG);
end;
initialization
  Aufrufe := 100;
  Geheim := 1;
end.)";

// The test programs do not name this unit; it is reached through the uses clause of Hilfen, whose
// Flaeche multiplies by the 2 returned here.
const char* const kUnitBasis = R"(unit Basis;
interface
function BasisFaktor: Double;
implementation
function BasisFaktor: Double;
begin
  Result := 2;
end;
end.)";

TEST(ScriptUnits, NestedUnitsThroughTheUsesHandler)
{
    UnitTable table;
    table.units.insert(QStringLiteral("Hilfen"), QString::fromUtf8(kUnitHilfen));
    table.units.insert(QStringLiteral("Basis"), QString::fromUtf8(kUnitBasis));
    TScriptEngine engine;
    engine.SetOnUses(table.handler());
    // The script writes hilfen in lower case while the table holds Hilfen: unit names ignore case,
    // and the request keeps the spelling of the uses clause.
    ASSERT_TRUE(engine.Compile(QStringLiteral(
        "uses hilfen;\nvar m: TMass; a: Double; s: string; n: Integer;\nbegin\n  m.Breite := 2; m.Hoehe := 5;\n"
        "  a := Flaeche(m) + Flaeche(m);\n  n := Aufrufe;\n  s := DebugText + '/' + FloatToStr(Zuschlag);\nend.")))
        << ErrorRecord(engine).toStdString();
    // Each module asks for SYSTEM before the units it names, and a unit is compiled completely
    // while its user waits. So the order is the program, then Hilfen, then Basis, with a SYSTEM
    // request for each.
    EXPECT_EQ(table.requested, (QStringList{QStringLiteral("SYSTEM"), QStringLiteral("hilfen"), QStringLiteral("SYSTEM"),
                                            QStringLiteral("Basis"), QStringLiteral("SYSTEM")}));
    // The program's own text does not mention NEIGUNG; DebugText in Hilfen reads it. It is defined
    // on the program's engine after compiling, and the unit finds it there.
    engine.DefineVariable(QStringLiteral("NEIGUNG"), QStringLiteral("Double"), true).SetDouble(35);
    ASSERT_TRUE(engine.Execute()) << ErrorRecord(engine).toStdString();
    // One call gives 2 * 5 * 1.1 * 2 = 22, two give 44. They also raise Aufrufe from the 100 set
    // by the initialisation to 102.
    EXPECT_DOUBLE_EQ(engine.FindVariable(QStringLiteral("a")).GetDouble(), 44);
    // The unit's initialisation ran before the main block.
    EXPECT_EQ(engine.FindVariable(QStringLiteral("n")).GetInteger(), 102);
    // The unit sees its own ScriptDebug constant and its user's host variables.
    EXPECT_EQ(engine.FindVariable(QStringLiteral("s")).GetString(), QStringLiteral("aus/35/1,1"));
}

TEST(ScriptUnits, PrivatePartOfAUnitIsNotVisible)
{
    UnitTable table;
    table.units.insert(QStringLiteral("Hilfen"), QString::fromUtf8(kUnitHilfen));
    table.units.insert(QStringLiteral("Basis"), QString::fromUtf8(kUnitBasis));
    TScriptEngine engine;
    engine.SetOnUses(table.handler());
    // The marker is simply dropped because no position is checked. Compiling succeeds although
    // Geheim is private to Hilfen: to the program it is just an unknown name that the host might
    // still define.
    ASSERT_TRUE(engine.Compile(QStringLiteral("uses Hilfen;\nvar i: Integer;\nbegin\n  i := §Geheim;\nend.").remove(QChar(0xA7))));
    // No such host variable was defined, so the name fails now. Finding the unit's private
    // variable instead would let the run succeed.
    EXPECT_FALSE(engine.Execute());
    EXPECT_EQ(engine.ErrorCode(), seUnknownIdentifier);
    EXPECT_EQ(engine.ErrorParam(), QStringLiteral("Geheim"));
}

TEST(ScriptUnits, MissingUnitIsNotFound)
{
    UnitTable table;
    TScriptEngine engine;
    engine.SetOnUses(table.handler());
    // Naming SYSTEM explicitly is allowed; the error must point at the second name.
    QString text = QStringLiteral("uses SYSTEM, §Fehlt;\nbegin\nend.");
    int pos = TakeMarker(text);
    EXPECT_FALSE(engine.Compile(text));
    // The code is given as a number here, which pins the value itself and not just the name of a
    // constant.
    ExpectError(engine, 32768, pos, QString(), QStringLiteral("Fehlt"));
    EXPECT_EQ(engine.ErrorText(), QStringLiteral("Unit 'Fehlt' not found"));
}

TEST(ScriptUnits, CompileErrorInsideAUnitNamesTheUnitAndItsPosition)
{
    UnitTable table;
    // The marker is counted in the unit's own text. The position reported to the program must be
    // that one, together with the unit's name, since it would mean nothing in the program's text.
    QString unit = QStringLiteral("unit Defekt;\ninterface\nimplementation\nvar x: Integer;\nbegin\n  x := §Unbekannt(1);\nend.");
    int pos = TakeMarker(unit);
    table.units.insert(QStringLiteral("Defekt"), unit);
    TScriptEngine engine;
    engine.SetOnUses(table.handler());
    EXPECT_FALSE(engine.Compile(QStringLiteral("uses Defekt;\nbegin\nend.")));
    ExpectError(engine, seUnknownIdentifier, pos, QStringLiteral("Defekt"), QStringLiteral("Unbekannt"));
}

TEST(ScriptUnits, RunErrorInsideAUnitNamesTheUnit)
{
    UnitTable table;
    // The marker stands at the operator, so a division by zero is reported at div and not at the
    // start of the statement or at the call in the program.
    QString unit = QStringLiteral("unit Teiler;\ninterface\nfunction Teile(a, b: Integer): Integer;\nimplementation\n"
                                  "function Teile(a, b: Integer): Integer;\nbegin\n  Result := a §div b;\nend;\nend.");
    int pos = TakeMarker(unit);
    table.units.insert(QStringLiteral("Teiler"), unit);
    TScriptEngine engine;
    engine.SetOnUses(table.handler());
    ASSERT_TRUE(engine.Compile(QStringLiteral("uses Teiler;\nvar i: Integer;\nbegin\n  i := Teile(4, 2);\n  i := Teile(1, 0);\nend.")))
        << ErrorRecord(engine).toStdString();
    EXPECT_FALSE(engine.Execute());
    ExpectError(engine, seDivisionByZero, pos, QStringLiteral("Teiler"), QString());
    // The first call gave 4 div 2 = 2. The second failed before its assignment, so i keeps that
    // value.
    EXPECT_EQ(engine.FindVariable(QStringLiteral("i")).GetInteger(), 2);
}

TEST(ScriptUnits, UnitsUsingEachOtherAreACircle)
{
    UnitTable table;
    // The program uses A, A uses B, and B asks for A while A is still being compiled. The circle
    // therefore shows in B, at the name A in its uses clause.
    QString b = QStringLiteral("unit B;\ninterface\nuses §A;\nimplementation\nend.");
    int pos = TakeMarker(b);
    table.units.insert(QStringLiteral("A"), QStringLiteral("unit A;\ninterface\nuses B;\nimplementation\nend."));
    table.units.insert(QStringLiteral("B"), b);
    TScriptEngine engine;
    engine.SetOnUses(table.handler());
    EXPECT_FALSE(engine.Compile(QStringLiteral("uses A;\nbegin\nend.")));
    ExpectError(engine, seCircularUnit, pos, QStringLiteral("B"), QStringLiteral("A"));
}

TEST(ScriptUnits, UnitNestingIsBounded)
{
    // U0 uses U1 uses U2 ... each a new unit: no circle, but too deep.
    UnitTable table;
    // The chain must be longer than kMaxUnitDepth allows. Otherwise it would end at U40, which the
    // table lacks, and give another error.
    for (int i = 0; i < 40; ++i)
        table.units.insert(QStringLiteral("U%1").arg(i),
                           QStringLiteral("unit U%1;\ninterface\nuses U%2;\nimplementation\nend.").arg(i).arg(i + 1));
    TScriptEngine engine;
    engine.SetOnUses(table.handler());
    EXPECT_FALSE(engine.Compile(QStringLiteral("uses U0;\nbegin\nend.")));
    EXPECT_EQ(engine.ErrorCode(), seNestingTooDeep);
    // Counting starts at U0, so U(kMaxUnitDepth - 1) is the last unit still allowed. Its uses
    // clause asks for one level too many and is where the error belongs.
    EXPECT_EQ(engine.ErrorModule(), QStringLiteral("U%1").arg(TScriptEngine::kMaxUnitDepth - 1));
}

TEST(ScriptUnits, AUnitManyModulesUseIsCompiledAndStartedOnce)
{
    UnitTable table;
    // The main block shows a message, which makes each start of the unit visible, and N counts the
    // calls from all its users.
    table.units.insert(QStringLiteral("Zaehler"),
                       QStringLiteral("unit Zaehler;\ninterface\nvar N: Integer;\nprocedure Zaehle;\nimplementation\n"
                                      "procedure Zaehle;\nbegin\n  N := N + 1;\nend;\n"
                                      "begin\n  ShowMessage('Zaehler');\nend."));
    for (const char* name : {"A", "B"})
        table.units.insert(QString::fromLatin1(name),
                           QStringLiteral("unit %1;\ninterface\nuses Zaehler;\nimplementation\nbegin\n  Zaehle;\nend.")
                               .arg(QString::fromLatin1(name)));
    TScriptEngine engine;
    engine.SetOnUses(table.handler());
    ASSERT_TRUE(engine.Compile(QStringLiteral("uses A, B, Zaehler;\nvar k: Integer;\nbegin\n  k := N;\nend.")))
        << ErrorRecord(engine).toStdString();
    // Three modules name Zaehler, but the handler is asked for it once; later users get the unit
    // already compiled.
    EXPECT_EQ(table.requested.count(QStringLiteral("Zaehler")), 1);
    ASSERT_TRUE(engine.Execute()) << ErrorRecord(engine).toStdString();
    // A and B each add 1 to the same N while they initialise. With a copy of the unit per user,
    // the program would not see 2.
    EXPECT_EQ(engine.FindVariable(QStringLiteral("k")).GetInteger(), 2);
    EXPECT_EQ(table.shown, QStringList{QStringLiteral("Zaehler")});
}

TEST(ScriptUnits, FanOutOfUnitsCompilesEachUnitOnce)
{
    // Each unit of a level uses the three of the next: 3^levels paths, but
    // only 3 * levels units.
    constexpr int kLevels = 8;
    UnitTable table;
    const QStringList letters{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    for (int level = 0; level < kLevels; ++level)
        for (const QString& x : letters) {
            // The last level uses nothing, which ends the tree. One arg call fills all three
            // places, because they carry the same number.
            const QString uses = level + 1 < kLevels
                ? QStringLiteral("uses U%1A, U%1B, U%1C;\n").arg(level + 1) : QString();
            table.units.insert(QStringLiteral("U%1%2").arg(level).arg(x),
                               QStringLiteral("unit U%1%2;\ninterface\n%3implementation\nend.").arg(level).arg(x, uses));
        }
    TScriptEngine engine;
    engine.SetOnUses(table.handler());
    ASSERT_TRUE(engine.Compile(QStringLiteral("uses U0A;\nbegin\nend."))) << ErrorRecord(engine).toStdString();
    // SYSTEM is requested again for every module and would hide the count of real units.
    table.requested.removeAll(QStringLiteral("SYSTEM"));
    // The program names only U0A, so U0B and U0C are never requested: 3 * 8 - 2 = 22.
    EXPECT_EQ(table.requested.size(), 3 * kLevels - 2);
    EXPECT_TRUE(engine.Execute()) << ErrorRecord(engine).toStdString();
}

TEST(ScriptUnits, UnitsAndTheirTextPerCompileAreBounded)
{
    UnitTable table;
    QStringList names;
    // The <= makes one unit more than the limit, so that the full list of names is too long.
    for (int i = 0; i <= TScriptEngine::kMaxUnitsPerCompile; ++i) {
        names << QStringLiteral("V%1").arg(i);
        table.units.insert(names.last(), QStringLiteral("unit %1;\ninterface\nimplementation\nend.").arg(names.last()));
    }
    TScriptEngine engine;
    engine.SetOnUses(table.handler());
    const QString many = QStringLiteral("uses %1;\nbegin\nend.");
    // One unit fewer than the limit must still compile, which shows that the failure below comes
    // from the number of units and not from their content.
    ASSERT_TRUE(engine.Compile(many.arg(names.mid(0, TScriptEngine::kMaxUnitsPerCompile - 1).join(QLatin1Char(',')))))
        << ErrorRecord(engine).toStdString();
    EXPECT_FALSE(engine.Compile(many.arg(names.join(QLatin1Char(',')))));
    EXPECT_EQ(engine.ErrorCode(), seSizeLimit) << ErrorRecord(engine).toStdString();

    // Five units of 4 M characters each (in a comment) are too much text.
    table.units.clear();
    names.clear();
    // Comments count towards the size although they produce no code: 5 * 4,194,304 is about 21
    // million characters.
    const QString comment = QLatin1Char('{') + QString(4 * 1024 * 1024, QLatin1Char('x')) + QLatin1Char('}');
    for (int i = 0; i < 5; ++i) {
        names << QStringLiteral("Gross%1").arg(i);
        table.units.insert(names.last(), QStringLiteral("unit %1;\ninterface\nimplementation\n%2\nend.")
                                             .arg(names.last(), comment));
    }
    EXPECT_FALSE(engine.Compile(many.arg(names.join(QLatin1Char(',')))));
    EXPECT_EQ(engine.ErrorCode(), seSizeLimit) << ErrorRecord(engine).toStdString();
}

TEST(ScriptUnits, AttachRefusesWhatIsNoCompiledUnit)
{
    TScriptEngine user;
    std::unique_ptr<TScriptEngine> program = std::make_unique<TScriptEngine>();
    ASSERT_TRUE(program->Compile(QStringLiteral("begin\nend.")));
    // A program compiles without error but is not a unit, so it is refused. A refused engine stays
    // with the caller, whose pointer is still set.
    EXPECT_FALSE(user.Attach(program));
    EXPECT_TRUE(program);
    std::unique_ptr<TScriptEngine> broken = std::make_unique<TScriptEngine>();
    // A bare unknown name as a statement is a compile error, so this engine holds no finished
    // unit.
    EXPECT_FALSE(broken->Compile(QStringLiteral("unit X;\ninterface\nimplementation\nbegin x end.")));
    EXPECT_FALSE(user.Attach(broken));
    auto unit = [] {
        auto u = std::make_unique<TScriptEngine>();
        EXPECT_TRUE(u->Compile(QStringLiteral("unit Same;\ninterface\nimplementation\nend.")));
        return u;
    };
    std::unique_ptr<TScriptEngine> first = unit(), second = unit();
    EXPECT_TRUE(user.Attach(first));
    // A successful Attach takes the engine over and empties the caller's pointer.
    EXPECT_FALSE(first);
    // A second unit of the same name is refused and, as above, remains usable by the caller.
    EXPECT_FALSE(user.Attach(second));
    EXPECT_EQ(second->ModuleName(), QStringLiteral("Same"));
}

TEST(ScriptUnits, HandlerCodesReachTheScript)
{
    // 32777 is the custom error; its text is the (empty) parameter.
    TScriptEngine engine;
    engine.SetOnUses([](TScriptEngine& e, const QString& name) -> quint16 {
        if (name == QLatin1String("SYSTEM"))
            return 0;
        auto unit = std::make_unique<TScriptEngine>();
        unit->Compile(QStringLiteral("unit Anders;\ninterface\nimplementation\nend."));
        if (name == QLatin1String("Doppelt")) {
            auto again = std::make_unique<TScriptEngine>();
            again->Compile(QStringLiteral("unit Anders;\ninterface\nimplementation\nend."));
            // This unit takes the name Anders first, so the Attach that follows must fail and the
            // handler returns the custom error.
            e.Attach(again);
            return e.Attach(unit) ? 0 : seCustomError;
        }
        e.Attach(unit);
        return 0;
    });
    EXPECT_FALSE(engine.Compile(QStringLiteral("uses Doppelt;\nbegin\nend.")));
    EXPECT_EQ(engine.ErrorCode(), 32777);
    EXPECT_EQ(engine.ErrorText(), QString());
    // A handler that attaches a unit of another name did not supply the unit.
    EXPECT_FALSE(engine.Compile(QStringLiteral("uses Gesucht;\nbegin\nend.")));
    EXPECT_EQ(engine.ErrorCode(), seUnitNotFound);
    EXPECT_EQ(engine.ErrorParam(), QStringLiteral("Gesucht"));
}

TEST(ScriptUnits, TakeErrorFromKeepsAnErrorAlreadyHeld)
{
    TScriptEngine user;
    EXPECT_FALSE(user.Compile(QStringLiteral("begin §x end.").remove(QChar(0xA7))));
    quint16 own = user.ErrorCode();
    TScriptEngine unit;
    // The missing expression gives this unit an error of its own to pass on.
    EXPECT_FALSE(unit.Compile(QStringLiteral("unit U;\ninterface\nimplementation\nbegin\n  y := ;\nend.")));
    user.TakeErrorFrom(unit);
    // The first error wins: what was reported first must not be replaced by a later one from a
    // unit.
    EXPECT_EQ(user.ErrorCode(), own);
    TScriptEngine fresh;
    fresh.TakeErrorFrom(unit);
    // An engine without an error takes over code, position and parameter, and the unit's name
    // becomes the module.
    ExpectError(fresh, unit.ErrorCode(), unit.ErrorPos(), QStringLiteral("U"), unit.ErrorParam());
}

} // namespace
