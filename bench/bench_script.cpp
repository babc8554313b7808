// LV generation compiles and runs a quantity script for every calculation
// line of every position. Measures one such run: a 60-line script, the
// uses handler registering "SYSTEM", 20 host variables defined after
// compiling, the run and the read-back.

#include "script/ScriptEngine.h"

#include <benchmark/benchmark.h>

namespace {

// Times a quantity script in three ways: compile and run together, compile alone, and run alone on
// a script compiled once. The engine gets its functions from the uses handler and its host values
// from DefineVariables, which comes after compiling and before each run. The script works on those
// values in place, and ReadBack fetches results as a caller would. Comparing the three times shows
// whether compiling or running dominates.
const char* const kQuantityScript = R"(program Menge;
var
  Anzahl, Reihen, i: Integer;
  Laenge, Flaeche, Zuschlag, Stueck: Double;
  Farbe, Text: string;

function AufrundenAuf(Wert, Schritt: Double): Double;
begin
  Result := Trunc(Wert / Schritt) * Schritt;
  if Result < Wert then
    Result := Result + Schritt;
end;

function IstSteil(Grad: Double): Boolean;
begin
  Result := Grad >= REGELDACHNEIGUNG;
end;

begin
  Zuschlag := 1.0;
  if HAUPTDACHORT = 'Dachfläche' then
  begin
    Flaeche := Result;
    if IstSteil(NEIGUNG) then
      Zuschlag := 1.05
    else if NEIGUNG < 15 then
      Zuschlag := 1.1;
    Reihen := Round(SPARRENLAENGE / Lattabstand + 0.5);
    Stueck := Flaeche * Zuschlag * 10.5 + Reihen * 0;
    Result := AufrundenAuf(Stueck, 5);
  end
  else if HAUPTDACHORT = 'Dachkante' then
  begin
    Laenge := Result;
    case Dachortname of
      'Traufe': Result := Laenge * 1.02;
      'Ortgang', 'Grat': Result := AufrundenAuf(Laenge / 0.33, 1);
    else
      Result := Laenge;
    end;
  end;
  Farbe := UpperCase(Trim(FARBEDACHFLAECHE));
  if Farbe = 'ROT' then
    Artikelnummer := Artikelnummer + '-R'
  else if Farbe = 'SCHWARZ' then
    Artikelnummer := Artikelnummer + '-S';
  Anzahl := 0;
  for i := 1 to 10 do
    if i mod 3 = 0 then Inc(Anzahl);
  Verschnitt := Zuschlag * 100 - 100;
  if Preiseinheit > 0 then
    Preis := Preis * Positionsmenge / Preiseinheit;
  Text := Format('%s: %.2f %s', [Name, Result, Einheit]);
  if VERWENDEREGELDACHNEIGUNGFR and (REGELDACHNEIGUNGFR > DecklaengeMin) then
    Text := Text + ' (FR)';
  Name := Text;
  if Sparrenabstand <= 0 then
    Sparrenabstand := 0.8;
end.
)";

// Returns 0 when the unit is accepted and an error code for any name other than exactly "SYSTEM".
quint16 Uses(TScriptEngine& engine, const QString& name)
{
    if (name != QLatin1String("SYSTEM"))
        return seUnitNotFound;
    engine.RegisterStandardLibraries();
    // The empty body lets a script call ShowMessage without a window stopping the run.
    engine.RegisterFunction(QStringLiteral("Procedure ShowMessage(s : string);"), [](TScriptCall&) {});
    return 0;
}

// The variables passed as constant are ones the script only reads. Those it assigns, such as
// Result, Name and Preis, must stay writable.
void DefineVariables(TScriptEngine& e)
{
    auto number = [&](const char* name, double v, bool isConst) {
        e.DefineVariable(QString::fromLatin1(name), QStringLiteral("Double"), isConst).SetDouble(v);
    };
    auto text = [&](const char* name, const QString& v, bool isConst) {
        e.DefineVariable(QString::fromLatin1(name), QStringLiteral("string"), isConst).SetString(v);
    };
    // Input and output in one. With the values below the pitch of 38 is at least 22, so the
    // surcharge is 1.05, and 42.75 * 1.05 * 10.5 = 471.32 is rounded up to the next multiple of 5:
    // Result ends as 475 and Verschnitt as 5.
    number("Result", 42.75, false);
    number("DecklaengeMin", 0.3, false);
    number("DecklaengeMax", 0.4, false);
    text("Dachortname", QStringLiteral("Dachfläche"), true);
    // Selects the branch for roof areas. The branch for edges, with its case on Dachortname, is
    // compiled but not run.
    text("HAUPTDACHORT", QStringLiteral("Dachfläche"), true);
    number("NEIGUNG", 38, true);
    number("SPARRENLAENGE", 5.4, false);
    number("Lattabstand", 0.33, false);
    number("REGELDACHNEIGUNG", 22, true);
    number("REGELDACHNEIGUNGFR", 25, true);
    e.DefineVariable(QStringLiteral("VERWENDEREGELDACHNEIGUNGFR"), QStringLiteral("Boolean"), true).SetBoolean(true);
    text("Artikelnummer", QStringLiteral("4711"), false);
    text("Einheit", QStringLiteral("Stk"), false);
    text("Name", QStringLiteral("Dachziegel"), false);
    number("Verschnitt", 0, false);
    number("Preis", 1.25, false);
    number("Preiseinheit", 1, false);
    number("Positionsmenge", 42.75, false);
    number("Sparrenabstand", 0.8, false);
    // The blanks and small letters give Trim and UpperCase work to do. The outcome is ROT, which
    // turns the article number 4711 into 4711-R.
    text("FARBEDACHFLAECHE", QStringLiteral(" rot "), false);
}

void ReadBack(TScriptEngine& e)
{
    // Numbers are fetched as strings too, so their conversion to text is part of the measured
    // time.
    for (const char* name : {"Result", "Artikelnummer", "Einheit", "Name", "Verschnitt", "Preis", "Preiseinheit",
                             "Positionsmenge", "Sparrenabstand"})
        benchmark::DoNotOptimize(e.FindVariable(QString::fromLatin1(name)).GetString());
}

void BM_CompileAndRunQuantityScript(benchmark::State& state)
{
    // The script holds an umlaut in 'Dachfläche'. It must be decoded as UTF-8, or the comparison
    // with HAUPTDACHORT fails and the quantity stays at 42.75.
    const QString text = QString::fromUtf8(kQuantityScript);
    for (auto _ : state) {
        // A fresh engine per iteration, so that its construction, the registration of the
        // libraries and its destruction are timed as well.
        TScriptEngine engine;
        engine.SetOnUses(Uses);
        if (!engine.Compile(text)) {
            // Reporting an error does not leave a loop that is already running, hence the break.
            state.SkipWithError(engine.ErrorText().toUtf8().constData());
            break;
        }
        DefineVariables(engine);
        if (!engine.Execute()) {
            state.SkipWithError(engine.ErrorText().toUtf8().constData());
            break;
        }
        ReadBack(engine);
    }
}
BENCHMARK(BM_CompileAndRunQuantityScript)->Unit(benchmark::kMicrosecond);

void BM_CompileQuantityScript(benchmark::State& state)
{
    const QString text = QString::fromUtf8(kQuantityScript);
    for (auto _ : state) {
        TScriptEngine engine;
        engine.SetOnUses(Uses);
        benchmark::DoNotOptimize(engine.Compile(text));
    }
}
BENCHMARK(BM_CompileQuantityScript)->Unit(benchmark::kMicrosecond);

void BM_RunCompiledQuantityScript(benchmark::State& state)
{
    TScriptEngine engine;
    engine.SetOnUses(Uses);
    engine.Compile(QString::fromUtf8(kQuantityScript));
    for (auto _ : state) {
        // The script overwrites its own inputs, so they are set again before every run. Otherwise
        // the second run would start from 475 instead of 42.75, and 4711-R would become 4711-R-R.
        DefineVariables(engine);
        benchmark::DoNotOptimize(engine.Execute());
    }
}
BENCHMARK(BM_RunCompiledQuantityScript)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
