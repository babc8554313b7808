// The language: small programs and the values their variables end with.
// Numbers read back as text use the German settings the test main pins.

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

using namespace scripttest;

namespace {

// One row of the table: a title, a program and the texts its variables must hold at the end. The
// test body knows nothing about the language feature under test, so a new case needs only a new
// row, not new test code. The struct is a plain aggregate, and the rows fill it by position:
// swapping title and text would still compile, as both are C strings.
struct LanguageCase {
    // Becomes the last part of the test's name through CaseName, so it has to keep googletest's
    // rules: letters, digits and underscores only, not empty, and not used twice in the suite.
    // PrintTo writes the same text when a failure shows the parameter.
    const char* title;
    // A whole program from declarations to the closing "end.", as UTF-8. The rows write it as a
    // raw string, so quotes, backslashes and line breaks need no escaping, but the character pair
    // of closing parenthesis and double quote would end the literal early. The text begins with
    // the line break after the opening parenthesis, so the program's first visible line is the
    // second line of the text.
    const char* text;
    // Pairs of variable name and final value, the value as GetString writes it: a Boolean as
    // "True", a Double of 9.5 as "9,5". Variables that are not listed go unchecked, and an empty
    // list would test only that the program compiles and runs. Example: in the
    // DynamicArraysShareUntilSetLength row, b[0] := 100 reaches a as well, then SetLength parts
    // them, so a[1] := 7 leaves b[1] at 2 and n is 5 * 1000 + 2 * 100 + 100 + 0 = 5300.
    std::vector<std::pair<const char*, const char*>> expected;
};

// googletest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as LanguageCase. Without it a failing test would print the parameter as a dump of the
// struct's bytes instead of the title.
void PrintTo(const LanguageCase& c, std::ostream* os)
{
    *os << c.title;
}

// The fixture holds no state of its own; it only ties the parameter type to the tests. What a case
// needs is created inside the test body, so cases can run alone, in any order or filtered by name.
class ScriptLanguage : public ::testing::TestWithParam<LanguageCase> {};

// Runs once for each row of the table below. The steps build on each other: only a compiled
// program can be executed, and only after the run do the variables hold their final values. The
// steps that later ones depend on therefore use ASSERT, which leaves the body at once, while the
// value comparison uses EXPECT.
TEST_P(ScriptLanguage, EndsWithExpectedValues)
{
    // googletest owns the parameter and keeps it for the length of the test, so a reference is
    // enough and the expected list is not copied.
    const LanguageCase& c = GetParam();
    // A new engine for each case, so no variable, routine or error of one program can reach the
    // next. It has to outlive the loop below, which reads the variables from it.
    TScriptEngine engine;
    // The conversion must be fromUtf8 because several programs hold umlauts, such as 'straße äb'
    // in StringRoutines. The error text is built only when the assertion fails, since googletest
    // evaluates the streamed part in the failing branch alone.
    ASSERT_TRUE(engine.Compile(QString::fromUtf8(c.text))) << ErrorRecord(engine).toStdString();
    // An exception that the program catches itself still counts as a successful run; only one that
    // leaves the program fails here. In TryFinallyRunsOnExceptionAndBreak, Risky(1) logs "abf",
    // Risky(0) logs "af" because the raise skips 'b' but not the finally part, and the handler
    // adds "[boom]". The loop logs 1 and 2, as Break also passes through finally, and Early adds
    // "e" on its Exit, which gives "abfaf[boom]12e".
    ASSERT_TRUE(engine.Execute()) << ErrorRecord(engine).toStdString();
    // The pairs are compared in the order of the row, and the binding by reference copies neither
    // pointer.
    for (const auto& [name, value] : c.expected) {
        // The lookup goes by name and sees the value that was left when the program ended, loop
        // variables included. ForToDowntoAndRangeEnd relies on that: its last loop runs up to
        // 2147483647 and i must stay there instead of wrapping round and looping on. Its s is 55
        // from the downward loop, 0 from the empty one and 2 from the last, so 57.
        TScriptVariable v = engine.FindVariable(QString::fromUtf8(name));
        // A misspelt name in a row ends the test here, before GetString is called on a variable
        // that was not found.
        ASSERT_TRUE(v) << name;
        // The comparison is one of exact texts, so rounding and the decimal comma are part of what
        // is tested. In FloatTypesRoundOnAssignment, 7 / 3 stored as Currency keeps four decimals,
        // 2,3333, and three times that is 6,9999 rather than 7. EXPECT lets the loop go on, so one
        // run reports all wrong variables of a case. Both sides are UTF-8, which lets a value such
        // as "Äpfel" match.
        EXPECT_EQ(v.GetString().toStdString(), std::string(value)) << name;
    }
}

// Handed to the instantiation below as its name generator. The full test name then reads
// Statements/ScriptLanguage.EndsWithExpectedValues/Precedence, which can be used as a filter;
// without the generator the last part would be the row's index and would shift whenever a row is
// inserted.
std::string CaseName(const ::testing::TestParamInfo<LanguageCase>& info)
{
    // The C string is copied into the returned std::string, so the name does not depend on the
    // lifetime of the parameter.
    return info.param.title;
}

// Most expected values come from a small sum that can be redone by hand. Precedence: 10 div 3 mod
// 2 is 3 mod 2 = 1, so i = 2 + 12 - 1 = 13. BreakAndContinue: the odd i up to 7 each add 100 and
// themselves, so s = 400 + 16 = 416. IntegerWrapAround: 300 in a Byte leaves 300 - 256 = 44. Sets:
// five vowels plus 100 for the 3 that lies in the set give 105. OpenArrayParameters: 1 + 4 + 9 +
// 16 = 30, while k stays 1 because the routine changed its own copy.
INSTANTIATE_TEST_SUITE_P(Statements, ScriptLanguage, ::testing::Values(
    LanguageCase{"Precedence", R"(
var i, j: Integer; b: Boolean; d: Double;
begin
  i := 2 + 3 * 4 - 10 div 3 mod 2;
  j := (2 + 3) * 4;
  b := not (1 > 2) and (3 >= 3) or False;
  d := -2 * -3 + 7 / 2;
end.)", {{"i", "13"}, {"j", "20"}, {"b", "True"}, {"d", "9,5"}}},

    LanguageCase{"IfElseBindsToInnerIf", R"(
var a, b: Integer;
begin
  a := 0; b := 0;
  if a = 1 then if b = 0 then a := 10 else a := 20;
  if a = 0 then b := 1 else b := 2;
end.)", {{"a", "0"}, {"b", "1"}}},

    LanguageCase{"CaseOrdinalsListsRangesElse", R"(
var i: Integer; s: string;
begin
  s := '';
  for i := 0 to 7 do
    case i of
      0: s := s + 'z';
      1, 3: s := s + 'o';
      4..6: s := s + 'r';
    else
      s := s + 'e';
    end;
end.)", {{"s", "zoeorrre"}}},

    LanguageCase{"CaseStrings", R"(
var s, t: string;
begin
  s := 'Traufe';
  case s of
    'First': t := '1';
    'Traufe', 'Ortgang': t := '2';
  else
    t := '3';
  end;
  case 'x' of 'Traufe': t := t + 'a'; else t := t + 'b'; end;
end.)", {{"t", "2b"}}},

    LanguageCase{"ForToDowntoAndRangeEnd", R"(
var i, s: Integer; t: string; c: Char;
begin
  s := 0;
  for i := 10 downto 1 do s := s + i;
  for i := 5 to 1 do s := s + 1000;
  t := '';
  for c := 'a' to 'e' do t := t + c;
  for i := 2147483646 to 2147483647 do s := s + 1;
end.)", {{"s", "57"}, {"t", "abcde"}, {"i", "2147483647"}}},

    LanguageCase{"BreakAndContinue", R"(
var i, j, k, s: Integer;
begin
  s := 0;
  for i := 1 to 10 do begin
    if i mod 2 = 0 then Continue;
    if i > 7 then Break;
    for j := 1 to 3 do begin
      if j = 2 then Break;
      s := s + 100;
    end;
    s := s + i;
  end;
  i := 0;
  while True do begin Inc(i); if i = 5 then Break; end;
  k := 0; j := 0;
  repeat
    Inc(j);
    if j < 3 then Continue;
    Inc(k);
  until j >= 4;
end.)", {{"s", "416"}, {"i", "5"}, {"j", "4"}, {"k", "2"}}},

    LanguageCase{"WhileAndRepeat", R"(
var n, steps: Integer;
begin
  n := 6; steps := 0;
  while n <> 1 do begin
    if n mod 2 = 0 then n := n div 2 else n := 3 * n + 1;
    Inc(steps);
  end;
  repeat Dec(n, 2) until n < -4;
end.)", {{"steps", "8"}, {"n", "-5"}}},

    LanguageCase{"TryFinallyRunsOnExceptionAndBreak", R"(
var log: string; i: Integer;
procedure Risky(n: Integer);
begin
  try
    log := log + 'a';
    if n = 0 then RaiseException(erCustomError, 'boom');
    log := log + 'b';
  finally
    log := log + 'f';
  end;
end;
function Early: Integer;
begin
  Result := 1;
  try
    Exit;
  finally
    log := log + 'e';
  end;
  Result := 2;
end;
begin
  log := '';
  try
    Risky(1);
    Risky(0);
    log := log + 'x';
  except
    log := log + '[' + ExceptionParam + ']';
  end;
  for i := 1 to 3 do
    try
      if i = 2 then Break;
    finally
      log := log + IntToStr(i);
    end;
  i := Early;
end.)", {{"log", "abfaf[boom]12e"}, {"i", "1"}}},

    LanguageCase{"NestedExceptionsKeepTheirOwnParameters", R"(
var log: string; z, code: Integer;
begin
  log := '';
  try
    try
      RaiseException(erCustomError, 'inner');
    except
      log := log + 'c1:' + ExceptionParam;
      try
        RaiseException(erCustomError, 'second');
      except
        log := log + ',c2:' + ExceptionParam;
      end;
      log := log + ',back:' + ExceptionParam;
      RaiseException(erCustomError, 'outer');
    end;
  except
    log := log + ',c3:' + ExceptionParam;
  end;
  log := log + ',after:' + IntToStr(ExceptionType);
  z := 0;
  try
    z := 1 div z;
  except
    code := ExceptionType;
    log := log + ',' + ExceptionToString(ExceptionType, ExceptionParam);
  end;
end.)", {{"log", "c1:inner,c2:second,back:inner,c3:outer,after:0,Division by zero"}, {"code", "33024"}}},

    LanguageCase{"RoutinesParametersResultExit", R"(
var a, b, r: Integer; s: string;
function Fak(n: Integer): Integer;
begin
  if n <= 1 then Result := 1 else Result := n * Fak(n - 1);
end;
procedure Swap(var x, y: Integer);
var t: Integer;
begin
  t := x; x := y; y := t;
end;
function Twice(const v: Integer): Integer;
begin
  Twice := v * 2;
end;
function Sign(v: Integer): string;
begin
  Result := 'pos';
  if v < 0 then Exit('neg');
  if v = 0 then begin Result := 'zero'; Exit; end;
end;
function Later(n: Integer): Integer; forward;
function Sooner(n: Integer): Integer;
begin
  Result := Later(n) + 1;
end;
function Later(n: Integer): Integer;
begin
  Result := n * 10;
end;
begin
  a := 1; b := 2;
  Swap(a, b);
  r := Fak(6) + Twice(5) + Sooner(3);
  s := Sign(-3) + Sign(0) + Sign(9);
end.)", {{"a", "2"}, {"b", "1"}, {"r", "761"}, {"s", "negzeropos"}}},

    LanguageCase{"RecordsAndStaticArraysAreValues", R"(
type
  TPunkt = record X, Y: Double; Name: string; end;
  TFarbe = (rot, gruen, blau);
var
  p, q: TPunkt; m: array[1..2, 1..3] of Integer; f: array[TFarbe] of string;
  pts: array[0..1] of TPunkt; i, j, sum: Integer; s: string;
procedure Move(pt: TPunkt; var target: TPunkt);
begin
  pt.X := pt.X + 100;
  target := pt;
end;
begin
  p.X := 1.5; p.Name := 'A';
  q := p; q.X := 9; q.Name := 'B';
  for i := 1 to 2 do
    for j := 1 to 3 do
      m[i, j] := i * 10 + j;
  sum := m[2][3] + m[1, 1];
  f[gruen] := 'G'; f[blau] := 'B';
  pts[1] := p;
  pts[1].Y := 7;
  Move(pts[1], pts[0]);
  s := p.Name + FloatToStr(p.X) + FloatToStr(p.Y) + q.Name + FloatToStr(q.X) + f[gruen] + f[Succ(gruen)]
     + '|' + FloatToStr(pts[0].X) + FloatToStr(pts[0].Y) + FloatToStr(pts[1].X);
end.)", {{"sum", "34"}, {"s", "A1,50B9GB|101,571,5"}}},

    LanguageCase{"DynamicArraysShareUntilSetLength", R"(
var a, b: array of Integer; names: array of string; i, n, k: Integer;
begin
  SetLength(a, 3);
  for i := 0 to High(a) do a[i] := i + 1;
  b := a;
  b[0] := 100;
  SetLength(a, 5);
  a[1] := 7;
  n := Length(a) * 1000 + b[1] * 100 + a[0] + a[4];
  SetLength(names, 2);
  names[1] := 'x';
  k := Low(a) + Length(names) * 10 + Length(names[0]);
  SetLength(a, 0);
  k := k + High(a) * 100;
end.)", {{"n", "5300"}, {"k", "-80"}}},

    LanguageCase{"Sets", R"(
type TFarbe = (rot, gruen, blau, gelb);
var s, t: set of TFarbe; b1, b2, b3, b4: Boolean; c: Char; n, v: Integer;
begin
  s := [rot, blau]; t := [blau..gelb];
  b1 := gruen in s;
  b2 := blau in s * t;
  b3 := (s + t = [rot, blau, gelb]) and ([rot] <= s);
  s := s - [rot];
  b4 := (s = [blau]) and not (rot in s);
  n := 0;
  for c := 'a' to 'z' do
    if c in ['a', 'e', 'i', 'o', 'u'] then Inc(n);
  v := 3;
  if v in [1..4, 6] then n := n + 100;
  if 5 in [1..4, 6] then n := n + 1000;
  if v + 2 in [v - 1..v + 1] then n := n + 10000;
end.)", {{"b1", "False"}, {"b2", "True"}, {"b3", "True"}, {"b4", "True"}, {"n", "105"}}},

    LanguageCase{"EnumerationsAndOrdinals", R"(
type TFarbe = (rot, gruen, blau);
var f: TFarbe; i, j, k: Integer; c: Char;
begin
  f := Succ(rot);
  i := Ord(f) * 100 + Ord(High(TFarbe)) * 10 + Ord(Low(f));
  c := Chr(Ord('A') + 2);
  j := Ord(True) + Ord(c);
  k := High(Byte) + Low(SmallInt);
  f := Pred(blau);
  if f = gruen then i := i + 1;
end.)", {{"i", "121"}, {"c", "C"}, {"j", "68"}, {"k", "-32513"}}},

    LanguageCase{"CharactersAndStringIndexing", R"(
var s, t: string; c: Char; n: Integer;
begin
  s := 'Dachrinne';
  c := s[1];
  s[1] := 'd';
  t := c + s[2] + 'x';
  n := Length(s) * 100 + Pos('rin', s) * 10 + Pos('zz', s);
  t := t + '|' + Copy(s, 5, 3) + '|' + Copy(s, 0, 2) + '|' + Copy(s, 9, 5) + '|' + Copy(s, 10, 1) + '|' + Copy(s, 3, -1);
  if ('Abc' < 'abc') and ('a' < 'b') and (c = 'D') and (s > 'Dach') then t := t + '|lt';
  t := t + #65#$42 + '''';
end.)", {{"s", "dachrinne"}, {"n", "950"}, {"t", "Dax|rin|da|e|||ltAB'"}}},

    LanguageCase{"StringRoutines", R"(
var s, t, u: string;
begin
  s := 'Hallo Welt';
  Delete(s, 1, 6);
  Insert('--', s, 3);
  Delete(s, 10, 2);
  Insert('!', s, 99);
  t := Trim('  a b ' + #9) + '|' + TrimLeft('  x ') + '|' + TrimRight(' y  ') + '|';
  u := UpperCase('straße äb') + '|' + AnsiUpperCase('äb') + '|' + LowerCase('ÄB') + '|' + AnsiLowerCase('ÄB');
  u := u + '|' + StringReplace('a.b.c', '.', ',', []) + '|' + StringReplace('a.b.c', '.', ',', [rfReplaceAll])
     + '|' + StringReplace('Xx', 'x', 'y', [rfReplaceAll, rfIgnoreCase]) + '|' + StringOfChar('*', 3) + StringOfChar('-', -2);
end.)", {{"s", "We--lt!"}, {"t", "a b|x | y|"}, {"u", "STRAßE äB|ÄB|Äb|äb|a,b.c|a,b,c|yy|***"}}},

    LanguageCase{"IntegerWrapAround", R"(
var i, j, m: Integer; k, l: Int64; b: Byte; w: Word; c: Cardinal; sh: ShortInt;
begin
  i := MaxInt; i := i + 1;
  j := -2147483647 - 1; j := j div -1;
  m := 65536; m := m * m;
  k := MaxInt; k := k + 1;
  l := 9223372036854775807; l := l + 1;
  b := 200; b := b + 100;
  w := 0; Dec(w);
  c := 0; c := c - 1;
  sh := 127; Inc(sh);
end.)", {{"i", "-2147483648"}, {"j", "-2147483648"}, {"m", "0"}, {"k", "2147483648"},
         {"l", "-9223372036854775808"}, {"b", "44"}, {"w", "65535"}, {"c", "4294967295"}, {"sh", "-128"}}},

    LanguageCase{"IntegerOperators", R"(
var a, b, c, d, e, f: Integer;
begin
  a := -7 div 2; b := -7 mod 2; c := 7 mod -2;
  d := 1 shl 4 + $F0 shr 4;
  e := (12 and 10) + (12 or 3) * 100 + (12 xor 10) * 10000;
  f := not 0;
end.)", {{"a", "-3"}, {"b", "-1"}, {"c", "1"}, {"d", "31"}, {"e", "61508"}, {"f", "-1"}}},

    LanguageCase{"ShortCircuitBooleans", R"(
var z: Integer; a, b: Boolean; calls: Integer;
function Count: Boolean;
begin
  Inc(calls);
  Result := True;
end;
begin
  z := 0; calls := 0;
  a := (z <> 0) and (10 div z > 1);
  b := (z = 0) or (10 div z > 1);
  a := a or (False and Count) or (Count xor Count);
end.)", {{"a", "False"}, {"b", "True"}, {"calls", "2"}}},

    LanguageCase{"RoundingHalvesToEven", R"(
var a, b, c, d, e, f, g: Int64; x, y, z: Double;
begin
  a := Round(0.5); b := Round(1.5); c := Round(2.5); d := Round(-2.5);
  e := Round(2.5000001); f := Trunc(-2.7); g := Round(-0.5);
  x := Int(-2.7); y := Frac(2.75); z := Sqrt(2) * Sqrt(2);
end.)", {{"a", "0"}, {"b", "2"}, {"c", "2"}, {"d", "-2"}, {"e", "3"}, {"f", "-2"}, {"g", "0"},
         {"x", "-2"}, {"y", "0,75"}, {"z", "2"}}},

    LanguageCase{"Mathematics", R"(
var i: Integer; s: string;
begin
  i := Abs(-3) + Sqr(4) + Max(4, 9) + Min(-2, 5);
  s := FloatToStr(Abs(-2.5)) + '|' + FloatToStr(Min(2, 3.5)) + '|' + FloatToStr(Power(2, 10)) + '|'
     + FloatToStr(Ln(Exp(2))) + '|' + FloatToStr(Pi) + '|' + FloatToStr(ArcTan(1) * 4 - Pi) + '|'
     + FloatToStr(Sin(0) + Cos(0) + Tan(0)) + '|' + FloatToStr(Sqr(1.5));
end.)", {{"i", "26"}, {"s", "2,5|2|1024|2|3,14159265358979|0|1|2,25"}}},

    LanguageCase{"NumberTexts", R"(
var s: string; d: Double; i: Integer;
begin
  s := IntToStr(-42) + '|' + FloatToStr(1.5) + '|' + FloatToStr(1 / 3) + '|' + FloatToStr(1e20) + '|'
     + FormatFloat('#,##0.00', 1234.5) + '|' + Format('%d/%5.1f/%s/%x/%s', [7, 2.25, 'ab', 255, 'c']);
  d := StrToFloat('2,5') + StrToFloatDef('x', 0.25) + StrToInt('12');
  i := StrToIntDef('zwölf', -1) + StrToInt('-3');
end.)", {{"s", "-42|1,5|0,333333333333333|1E20|1.234,50|7/  2,3/ab/FF/c"}, {"d", "14,75"}, {"i", "-4"}}},

    LanguageCase{"DatesAndTimes", R"(
var d: TDateTime; y, m, t: Word; s: string; b: Boolean;
begin
  d := EncodeDate(2024, 2, 29);
  DecodeDate(d + 1, y, m, t);
  s := FormatDateTime('yyyy-mm-dd', d) + '|' + IntToStr(y) + '.' + IntToStr(m) + '.' + IntToStr(t) + '|'
     + FloatToStr(EncodeDate(1900, 1, 1));
  b := (Now > EncodeDate(2020, 1, 1)) and (Date <= Now) and (Time < 1);
end.)", {{"s", "2024-02-29|2024.3.1|2"}, {"b", "True"}}},

    LanguageCase{"Typecasts", R"(
type TFarbe = (rot, gruen, blau);
var i: Integer; b: Byte; c: Char; f: TFarbe; d: Double; ok: Boolean;
begin
  b := Byte(300);
  c := Char(66);
  f := TFarbe(2);
  i := Integer(c) + Ord(f);
  d := Double(i) / 4;
  ok := Boolean(1);
end.)", {{"b", "44"}, {"c", "B"}, {"i", "68"}, {"d", "17"}, {"ok", "True"}}},

    LanguageCase{"FloatTypesRoundOnAssignment", R"(
var c: Currency; f: Single; e: Extended; d: Double; i: Integer;
begin
  i := 7;
  c := i / 3;
  f := 0.1;
  e := f;
  d := c * 3;
end.)", {{"c", "2,3333"}, {"e", "0,100000001490116"}, {"d", "6,9999"}}},

    LanguageCase{"StringList", R"(
var sl: TStringList; s: string; i: Integer;
begin
  sl := TStringList.Create;
  try
    sl.Add('Ziegel'); sl.Add('apfel'); sl.Add('Äpfel');
    sl.Sort;
    s := sl[0] + ',' + sl[1] + ',' + sl[2];
    i := sl.IndexOf('ZIEGEL') * 10 + sl.IndexOf('nix');
    sl.Delete(0);
    s := s + '|' + IntToStr(sl.Count) + '|' + sl.Text;
    sl.Clear;
    sl.CommaText := 'a,"b c",d e';
    s := s + '|' + IntToStr(sl.Count) + ':' + sl[1] + ':' + sl.CommaText;
    sl.Clear;
    sl.Values['Farbe'] := 'rot';
    sl.Values['Form'] := 'eckig';
    sl.Values['Farbe'] := 'blau';
    s := s + '|' + sl.Values['farbe'] + sl.Names[1] + IntToStr(sl.Count);
    sl.Values['Form'] := '';
    sl.Delimiter := ';';
    sl.StrictDelimiter := True;
    sl.DelimitedText := 'x y;z';
    s := s + '|' + IntToStr(sl.Count) + sl[0];
    sl.Sorted := True;
    sl.Add('a');
    sl.Add('Z');
    s := s + '|' + sl.DelimitedText;
    sl.Text := 'eins' + #13#10 + 'zwei' + #10 + #10 + 'drei' + #13#10;
    s := s + '|' + IntToStr(sl.Count);
  finally
    sl.Free;
  end;
end.)", {{"s", "apfel,Äpfel,Ziegel|2|Äpfel\r\nZiegel\r\n|4:b c:a,\"b c\",d,e|blauForm2|2x y|a;x y;z|4"}, {"i", "19"}}},

    // An open array parameter takes a static array (indexed from 0, copied
    // for a value parameter), a dynamic one and an array literal.
    LanguageCase{"OpenArrayParameters", R"(
var a: array[3..6] of Integer; d: array of Integer; s1, s2, s3, s4, n, k: Integer; t: string;
function Summe(x: array of Integer): Integer;
var i: Integer;
begin
  Result := 0;
  for i := Low(x) to High(x) do
    Result := Result + x[i] * (i + 1);
  if Length(x) > 0 then
    x[0] := 99;
end;
function Zaehle(const x: array of Double): Integer;
begin
  Result := Length(x);
end;
function Verbinde(x: array of string): string;
var i: Integer;
begin
  Result := '';
  for i := 0 to High(x) do
    Result := Result + x[i];
end;
begin
  a[3] := 1; a[4] := 2; a[5] := 3; a[6] := 4;
  s1 := Summe(a);
  SetLength(d, 2);
  d[0] := 5; d[1] := 6;
  s2 := Summe(d);
  s3 := Summe([1, 2, 3]);
  s4 := Summe([]);
  n := Zaehle([1, 2.5]);
  k := a[3];
  t := Verbinde(['a', 'b' + 'c', 'd']);
end.)", {{"s1", "30"}, {"s2", "17"}, {"s3", "14"}, {"s4", "0"}, {"n", "2"}, {"k", "1"}, {"t", "abcd"}}},

    // A folded call's exception is the call's run error, caught by the script.
    LanguageCase{"FoldedCallRaisesAtRunTime", R"(
var d: TDateTime; s: string;
begin
  s := 'vorher';
  try
    d := EncodeDate(2023, 2, 29);
    s := 'nicht erreicht';
  except
    s := 'gefangen';
  end;
end.)", {{"s", "gefangen"}}},

    // %x and %u take the width of the argument's type.
    LanguageCase{"FormatWidthFollowsTheType", R"(
var i: Integer; g: Int64; s: string;
begin
  i := -1;
  g := -1;
  s := Format('%x|%x|%u', [i, g, g]);
end.)", {{"s", "FFFFFFFF|FFFFFFFFFFFFFFFF|18446744073709551615"}}}
), CaseName);

} // namespace
