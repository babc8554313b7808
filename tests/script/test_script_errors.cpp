// Compile and run errors: code, position (marked "§" in the text), module and
// parameter; the step budget, call depth and nesting limits.

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

using namespace scripttest;

namespace {

// The stage that has to fail. A Run case must also compile without error, so a fault found too
// early fails the test as well.
enum class Phase { Compile, Run };

// One script with exactly one marker. TakeMarker removes only the first, so a second one would
// stay in the text and be compiled.
struct ErrorCase {
    const char* title;
    const char* text;
    Phase phase;
    quint16 code;
    // Compared in full with ErrorParam; an empty string demands that the error carries no
    // parameter.
    const char* param;
};

// Found by GoogleTest through argument-dependent lookup, so it has to stay in the namespace of
// ErrorCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os)
{
    *os << c.title;
}

class ScriptErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrors, ReportCodePositionModuleAndParameter)
{
    const ErrorCase& c = GetParam();
    // The marker is two bytes in UTF-8 but one QChar, so the text has to be decoded before it is
    // searched. Positions therefore count QChars, not bytes.
    QString text = QString::fromUtf8(c.text);
    // Has to come before Compile. Once the marker is gone, its offset is that of the character
    // behind it: in "begin\n  §Foo(1);" it is 8, where the F of Foo then stands.
    int pos = TakeMarker(text);
    ASSERT_GE(pos, 0);
    TScriptEngine engine;
    bool compiled = engine.Compile(text);
    if (c.phase == Phase::Compile) {
        ASSERT_FALSE(compiled);
    } else {
        ASSERT_TRUE(compiled) << ErrorRecord(engine).toStdString();
        ASSERT_FALSE(engine.Execute());
    }
    // The module is empty because the fault lies in the main text and not in a unit.
    ExpectError(engine, c.code, pos, QString(), QString::fromUtf8(c.param));
}

// The title becomes part of the test name, so it must consist of letters and digits and be unique
// within its suite.
std::string CaseName(const ::testing::TestParamInfo<ErrorCase>& info)
{
    return info.param.title;
}

// The marker shows which token gets the blame: the operator for operand types, the opening quote
// or brace for something unterminated, and for a missing semicolon the token found in its place,
// even on the next line. In MissingEnd it is the last character, so the expected position equals
// the length of the text. Faults between constants are found here already: a[4] on array[1..3] and
// 1 div 0 do not wait for a run. A literal of one character counts as Char, hence "Integer + Char"
// for 'x' but "String found" for 'abc'.
INSTANTIATE_TEST_SUITE_P(Compile, ScriptErrors, ::testing::Values(
    ErrorCase{"UnknownRoutine", "begin\n  §Foo(1);\nend.", Phase::Compile, seUnknownIdentifier, "Foo"},
    ErrorCase{"UnknownProcedureWithoutArguments", "begin\n  §ShowMesage;\nend.", Phase::Compile, seUnknownIdentifier,
              "ShowMesage"},
    ErrorCase{"MissingSemicolon", "var i: Integer;\nbegin\n  i := 1\n  §i := 2;\nend.", Phase::Compile, seExpected, ";"},
    ErrorCase{"TypeMismatch", "var i: Integer;\nbegin\n  i := §'abc';\nend.", Phase::Compile, seTypeMismatch,
              "Integer expected, String found"},
    ErrorCase{"OperatorTypes", "var i: Integer;\nbegin\n  i := 1 §+ 'x';\nend.", Phase::Compile, seTypeMismatch,
              "Integer + Char"},
    ErrorCase{"WrongArgumentCount", "var s: string;\nbegin\n  s := §Copy('abc', 1);\nend.", Phase::Compile,
              seWrongArgumentCount, "Copy"},
    ErrorCase{"AssignToConstant", "const C = 5;\nbegin\n  §C := 3;\nend.", Phase::Compile, seCannotAssign, "C"},
    ErrorCase{"AssignToConstParameter", "procedure P(const x: Integer);\nbegin\n  §x := 1;\nend;\nbegin\nend.",
              Phase::Compile, seCannotAssign, "x"},
    ErrorCase{"ExternalRoutineRefused",
              "function MessageBeep(uType: Integer): Integer; stdcall; §external 'user32.dll';\nbegin\nend.",
              Phase::Compile, seExternalNotAllowed, "MessageBeep"},
    ErrorCase{"UnterminatedString", "var s: string;\nbegin\n  s := §'abc;\nend.", Phase::Compile, seUnterminatedString,
              ""},
    ErrorCase{"UnterminatedComment", "begin\n  §{ never closed\nend.", Phase::Compile, seUnterminatedComment, ""},
    ErrorCase{"DuplicateIdentifier", "var a: Integer;\n    §a: string;\nbegin\nend.", Phase::Compile,
              seDuplicateIdentifier, "a"},
    ErrorCase{"BreakOutsideLoop", "begin\n  §Break;\nend.", Phase::Compile, seNotAllowedHere, "Break"},
    ErrorCase{"UnsatisfiedForward", "procedure §P; forward;\nbegin\nend.", Phase::Compile, seUnsatisfiedForward, "P"},
    ErrorCase{"UnsupportedWith", "begin\n  §with x do;\nend.", Phase::Compile, seNotSupported, "with"},
    ErrorCase{"MissingEnd", "begin\n  if True then;\n§", Phase::Compile, seUnexpectedEnd, ""},
    ErrorCase{"VarArgumentNeedsVariable", "var s: string;\nbegin\n  Delete(§'abc', 1, 1);\nend.", Phase::Compile,
              seVariableRequired, "'abc'"},
    ErrorCase{"ConstantIndexOutOfRange", "var a: array[1..3] of Integer;\nbegin\n  a[§4] := 0;\nend.",
              Phase::Compile, seOutOfRange, "4"},
    ErrorCase{"ConstantDivisionByZero", "const X = 1 §div 0;\nbegin\nend.", Phase::Compile, seDivisionByZero, ""},
    ErrorCase{"ConstantFloatOverflow", "const X = 1e308 §* 10;\nbegin\nend.", Phase::Compile, seInvalidFloatOp, ""},
    ErrorCase{"TypedArrayConstant", "const A: §array[0..2] of Integer = (1, 2, 3);\nbegin\nend.", Phase::Compile,
              seNotSupported, "typed array constant"},
    ErrorCase{"TypedRecordConstant",
              "type TP = record X, Y: Integer; end;\nconst P: §TP = (X: 1; Y: 2);\nbegin\nend.", Phase::Compile,
              seNotSupported, "typed record constant"},
    ErrorCase{"FinalizationInAProgram", "begin\n  §finalization\nend.", Phase::Compile, seNotSupported,
              "finalization"},
    ErrorCase{"StaticArrayOfAnotherElementType",
              "var a: array[1..2] of string;\nprocedure P(x: array of Integer);\nbegin\nend;\nbegin\n  P(§a);\nend.",
              Phase::Compile, seTypeMismatch, "array of Integer expected, array of String found"}
), CaseName);

// Many operands pass through variables so that the compiler cannot find the fault itself: 5 div j
// with j = 0 compiles, while the constant 1 div 0 does not. An unknown name that is only read,
// such as NEIGUNG, also fails when it is reached, unlike an unknown call. The quotient overflows
// because 1 / 3e-320 is about 3.3e319, above the largest Double of about 1.8e308. In the last case
// the finally block runs after the fault, and the position must still be that of the div.
INSTANTIATE_TEST_SUITE_P(Run, ScriptErrors, ::testing::Values(
    ErrorCase{"IntegerDivisionByZero", "var i, j: Integer;\nbegin\n  j := 0;\n  i := 5 §div j;\nend.", Phase::Run,
              seDivisionByZero, ""},
    ErrorCase{"ModuloByZero", "var i, j: Integer;\nbegin\n  j := 0;\n  i := 5 §mod j;\nend.", Phase::Run,
              seDivisionByZero, ""},
    ErrorCase{"FloatDivisionByZero", "var d, z: Double;\nbegin\n  z := 0;\n  d := 1 §/ z;\nend.", Phase::Run,
              seDivisionByZero, ""},
    ErrorCase{"ArrayIndexOutOfRange", "var a: array[1..3] of Integer; i: Integer;\nbegin\n  i := 4;\n  a§[i] := 1;\nend.",
              Phase::Run, seIndexOutOfRange, "4"},
    ErrorCase{"DynamicArrayIndexOutOfRange", "var a: array of Integer; i: Integer;\nbegin\n  i := a§[0];\nend.",
              Phase::Run, seIndexOutOfRange, "0"},
    ErrorCase{"StringIndexOutOfRange", "var s: string; c: Char;\nbegin\n  s := 'abc';\n  c := s§[10];\nend.",
              Phase::Run, seIndexOutOfRange, "10"},
    ErrorCase{"UnknownHostVariable", "begin\n  Result := §NEIGUNG * 2;\nend.", Phase::Run, seUnknownIdentifier,
              "NEIGUNG"},
    ErrorCase{"UncaughtRaiseException", "begin\n  §RaiseException(erCustomError, 'Mist');\nend.", Phase::Run,
              seCustomError, "Mist"},
    ErrorCase{"ConversionError", "var i: Integer;\nbegin\n  i := §StrToInt('x1');\nend.", Phase::Run, seException,
              "\"x1\" is an invalid integer"},
    ErrorCase{"NilObject", "var sl: TStringList;\nbegin\n  sl.§Add('x');\nend.", Phase::Run, seNilObject, ""},
    ErrorCase{"FreedObject", "var sl: TStringList;\nbegin\n  sl := TStringList.Create;\n  sl.Free;\n  sl.§Clear;\nend.",
              Phase::Run, seNilObject, ""},
    ErrorCase{"SqrtOfNegative", "var d: Double;\nbegin\n  d := §Sqrt(-1);\nend.", Phase::Run, seInvalidFloatOp, ""},
    // Overflow to infinity is the same run error as any non-finite result.
    ErrorCase{"FloatOverflowOfAProduct", "var d, x: Double;\nbegin\n  x := 1e308;\n  d := x §* 10;\nend.",
              Phase::Run, seInvalidFloatOp, ""},
    ErrorCase{"FloatOverflowOfASum", "var d, x: Double;\nbegin\n  x := 1e308;\n  d := x §+ x;\nend.",
              Phase::Run, seInvalidFloatOp, ""},
    ErrorCase{"FloatOverflowOfADifference", "var d, x: Double;\nbegin\n  x := -1e308;\n  d := x §- 1e308;\nend.",
              Phase::Run, seInvalidFloatOp, ""},
    ErrorCase{"FloatOverflowOfAQuotient", "var d, x: Double;\nbegin\n  x := 3e-320;\n  d := 1 §/ x;\nend.",
              Phase::Run, seInvalidFloatOp, ""},
    ErrorCase{"FloatOverflowOfPower", "var d, x: Double;\nbegin\n  x := 400;\n  d := §Power(10, x);\nend.",
              Phase::Run, seInvalidFloatOp, ""},
    ErrorCase{"FloatOverflowOfASingle", "var s: Single; x: Double;\nbegin\n  x := 1e300;\n  s := §x;\nend.",
              Phase::Run, seInvalidFloatOp, ""},
    ErrorCase{"FoldedCallUncaught", "var d: TDateTime;\nbegin\n  d := §EncodeDate(2023, 2, 29);\nend.", Phase::Run,
              seException, "Invalid argument to date encode"},
    ErrorCase{"RoundOutOfRange", "var i: Int64;\nbegin\n  i := §Round(1e300);\nend.", Phase::Run, seInvalidFloatOp,
              ""},
    ErrorCase{"ErrorInsideRoutineAfterFinally",
              "var log: string;\nprocedure P;\nvar z: Integer;\nbegin\n  z := 0;\n  try\n    z := 1 §div z;\n"
              "  finally\n    log := 'f';\n  end;\nend;\nbegin\n  P;\nend.",
              Phase::Run, seDivisionByZero, ""}
), CaseName);

TEST(ScriptLimits, ForeverLoopStopsAtTheDefaultStepBudget)
{
    TScriptEngine engine;
    // Pins the default, since this test sets no budget of its own and the messages below contain
    // the number.
    EXPECT_EQ(engine.MaxSteps(), 10'000'000);
    ASSERT_TRUE(engine.Compile(QStringLiteral("var i: Integer;\nbegin\n  while True do\n    Inc(i);\nend.")));
    EXPECT_FALSE(engine.Execute());
    EXPECT_EQ(engine.ErrorCode(), seStepLimit);
    EXPECT_EQ(engine.ErrorParam(), QStringLiteral("10000000"));
    EXPECT_EQ(engine.ErrorText(), QStringLiteral("Step limit of 10000000 exceeded"));
}

// If the except block could catch the step limit, it would swallow the error and the repeat loop
// would go on forever.
TEST(ScriptLimits, StepLimitCannotBeCaughtAndIsASetting)
{
    TScriptEngine engine;
    engine.SetMaxSteps(1000);
    ASSERT_TRUE(engine.Compile(QStringLiteral(
        "var n: Integer;\nbegin\n  repeat\n    try\n      Inc(n);\n    except\n      n := 0;\n    end;\n"
        "  until False;\nend.")));
    EXPECT_FALSE(engine.Execute());
    EXPECT_EQ(engine.ErrorCode(), seStepLimit);
    // Global variables stay readable after a failed run.
    TScriptVariable n = engine.FindVariable(QStringLiteral("n"));
    // More than 10 shows that the loop really ran and that the handler did not reset n at the end.
    // Fewer than 1000 shows that a round costs more than one step.
    EXPECT_GT(n.GetInteger(), 10);
    EXPECT_LT(n.GetInteger(), 1000);
}

// Counting statements alone would not stop these scripts, so the size of what they create has to
// count too. The text doubles in each round and would reach 2^40 characters after only 40 rounds;
// it passes 100000 in round 17, with 131072.
TEST(ScriptLimits, HugeAllocationsCountAgainstTheBudget)
{
    TScriptEngine engine;
    engine.SetMaxSteps(100000);
    ASSERT_TRUE(engine.Compile(QStringLiteral(
        "var a: array of Integer; s: string; i: Integer;\nbegin\n  s := 'x';\n"
        "  for i := 1 to 40 do s := s + s;\nend.")));
    EXPECT_FALSE(engine.Execute());
    // Which limit is met first is left open here; both end the run.
    EXPECT_TRUE(engine.ErrorCode() == seStepLimit || engine.ErrorCode() == seSizeLimit) << ErrorRecord(engine).toStdString();
    // A single call for 900000 elements has to use up the budget of 100000. The same engine is
    // compiled again after its failed run, with the budget still in force.
    ASSERT_TRUE(engine.Compile(QStringLiteral("var a: array of Integer;\nbegin\n  SetLength(a, 900000);\nend.")));
    EXPECT_FALSE(engine.Execute());
    EXPECT_EQ(engine.ErrorCode(), seStepLimit);
}

TEST(ScriptLimits, MemoryOfARunIsBoundedAndCannotBeCaught)
{
    // Copies of a long text kept alive: in arrays, a list and the frames of
    // a recursion, each 0.5 to 2 GB without the memory limit. The step limit
    // set here would stop them only far beyond it.
    const char* const head = "var s: string; i: Integer;\n";
    // Appending the number gives each element a text of its own, so that no two can share one
    // buffer. The second script wraps the assignment in try and except to show that the limit
    // passes through a handler. Tiefer(900) nests 901 calls, a depth that the default call limit
    // allows, so memory has to run out first.
    const char* const cases[] = {
        "var a: array of string;\nbegin\n  SetLength(s, 16000000);\n  SetLength(a, 1000);\n"
        "  for i := 0 to 999 do\n    a[i] := s + IntToStr(i);\nend.",
        "var a: array of string;\nbegin\n  SetLength(s, 1000000);\n  SetLength(a, 1000);\n"
        "  for i := 0 to 999 do\n    try\n      a[i] := s + IntToStr(i);\n    except\n    end;\nend.",
        "var l: TStringList;\nbegin\n  SetLength(s, 1000000);\n  l := TStringList.Create;\n"
        "  for i := 0 to 999 do\n    l.Add(s + IntToStr(i));\nend.",
        "procedure Tiefer(n: Integer);\nvar t: string;\nbegin\n  t := s + IntToStr(n);\n"
        "  if n > 0 then Tiefer(n - 1);\nend;\nbegin\n  SetLength(s, 1000000);\n  Tiefer(900);\nend.",
    };
    for (const char* text : cases) {
        TScriptEngine engine;
        engine.SetMaxSteps(1'000'000);
        ASSERT_TRUE(engine.Compile(QString::fromLatin1(head) + QString::fromLatin1(text))) << ErrorRecord(engine).toStdString();
        EXPECT_FALSE(engine.Execute()) << text;
        EXPECT_EQ(engine.ErrorCode(), seMemoryLimit) << ErrorRecord(engine).toStdString();
        // The number is 256 * 1024 * 1024. No call here sets it, so the text pins the engine's
        // default.
        EXPECT_EQ(engine.ErrorText(), QStringLiteral("Memory limit of 268435456 bytes exceeded"));
    }
}

// The limit has to follow what is alive, not the sum of all allocations. Each round replaces t,
// overwrites one of two array slots and clears the list before adding to it, so older texts are
// released.
TEST(ScriptLimits, MemoryMadeAndDroppedAgainIsNoLimit)
{
    // 600 MB made in all, never more than a few MB of it alive.
    TScriptEngine engine;
    ASSERT_TRUE(engine.Compile(QStringLiteral(
        "var s, t: string; i, n: Integer; a: array of string; l: TStringList;\nbegin\n  SetLength(s, 1000000);\n"
        "  l := TStringList.Create;\n  for i := 1 to 300 do begin\n    t := s + IntToStr(i);\n"
        "    SetLength(a, 2);\n    a[i mod 2] := t;\n    l.Clear;\n    l.Add(t + 'x');\n    n := n + Length(t);\n"
        "  end;\nend.")));
    EXPECT_TRUE(engine.Execute()) << ErrorRecord(engine).toStdString();
    // Proves that all 300 rounds ran: 300 times 1000000 characters plus the 792 digits of the
    // numbers 1 to 300 give 300000792, just above the bound.
    EXPECT_GT(engine.FindVariable(QStringLiteral("n")).GetInteger(), 300'000'000);
}

TEST(ScriptLimits, EndlessRecursionStopsAtTheCallDepth)
{
    TScriptEngine engine;
    engine.SetMaxCallDepth(200);
    QString text = QStringLiteral("function Deep(n: Integer): Integer;\nbegin\n  Result := §Deep(n + 1);\nend;\n"
                                  "var r: Integer;\nbegin\n  r := Deep(0);\nend.");
    // The marked place is the call inside Deep, not the first call in the main block, because the
    // call that goes too deep gets the blame.
    int pos = TakeMarker(text);
    ASSERT_TRUE(engine.Compile(text));
    EXPECT_FALSE(engine.Execute());
    ExpectError(engine, seCallDepth, pos, QString(), QStringLiteral("200"));
    // Deep recursion below the limit runs.
    engine.SetMaxCallDepth(TScriptEngine::kDefaultMaxCallDepth);
    ASSERT_TRUE(engine.Compile(QStringLiteral("function Sum(n: Integer): Integer;\nbegin\n  if n = 0 then Result := 0"
                                              " else Result := n + Sum(n - 1);\nend;\nvar r: Integer;\nbegin\n"
                                              "  r := Sum(900);\nend.")));
    ASSERT_TRUE(engine.Execute()) << ErrorRecord(engine).toStdString();
    // The sum of 1 to 900 is 900 * 901 / 2 = 405450.
    EXPECT_EQ(engine.FindVariable(QStringLiteral("r")).GetInteger(), 405450);
}

TEST(ScriptLimits, DeeplyNestedTextFailsToCompileInsteadOfOverflowingTheStack)
{
    const int depth = 100000;
    // Each text nests another construct: parentheses, signs, not, blocks and array types. A limit
    // missing in just one of them would let that text through to unbounded depth. Brackets and
    // blocks are balanced, so nothing but the depth can be the reason for the failure.
    const QStringList texts = {
        QStringLiteral("var i: Integer;\nbegin\n  i := ") + QString(depth, QLatin1Char('(')) + QStringLiteral("1")
            + QString(depth, QLatin1Char(')')) + QStringLiteral(";\nend."),
        QStringLiteral("var i: Integer;\nbegin\n  i := ") + QStringLiteral("-").repeated(depth) + QStringLiteral("1;\nend."),
        QStringLiteral("var b: Boolean;\nbegin\n  b := ") + QStringLiteral("not ").repeated(depth) + QStringLiteral("True;\nend."),
        QStringLiteral("begin\n") + QStringLiteral("begin ").repeated(depth) + QStringLiteral("end; ").repeated(depth)
            + QStringLiteral("\nend."),
        QStringLiteral("type T = ") + QStringLiteral("array of ").repeated(depth) + QStringLiteral("Integer;\nbegin\nend."),
    };
    for (const QString& text : texts) {
        // A new engine for each text, so that an error record left by the text before cannot
        // satisfy the check.
        TScriptEngine engine;
        EXPECT_FALSE(engine.Compile(text));
        EXPECT_EQ(engine.ErrorCode(), seNestingTooDeep) << ErrorRecord(engine).toStdString();
    }
}

// The parameter is set into the text of its code. A custom error has no wording of its own: its
// parameter is the whole text, and an empty one stays empty instead of being filled with a general
// phrase.
TEST(ScriptErrorTexts, CodesHaveShortTexts)
{
    EXPECT_EQ(ScriptErrorText(seUnknownIdentifier, QStringLiteral("X")), QStringLiteral("Unknown identifier 'X'"));
    EXPECT_EQ(ScriptErrorText(seUnitNotFound, QStringLiteral("Hilfen")), QStringLiteral("Unit 'Hilfen' not found"));
    EXPECT_EQ(ScriptErrorText(seCustomError, QStringLiteral("Eigener Text")), QStringLiteral("Eigener Text"));
    EXPECT_EQ(ScriptErrorText(seCustomError, QString()), QString());
    // Called on the class, so a code can be turned into text without an engine object.
    EXPECT_EQ(TScriptEngine::ErrorToString(seDivisionByZero, QString()), QStringLiteral("Division by zero"));
}

} // namespace
