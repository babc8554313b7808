/*
 * Runs the script of a calculation line and carries values both ways between the program and the
 * script engine. RunKalkScript compiles, defines the variables from line, position, pool and model
 * object, adds the answer variables, executes, and only then lets writeBack copy the results out.
 * THostWerte decides which variables exist and which rafter spacing is used. That spacing outlives
 * the run, so the order in which lines are calculated can change what a later script sees.
 */
#include "lv/KalkScript.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/aufmasskonstanten.h"
#include "cad/cadtypes.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPool.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubScriptHost.h"
#include "datapool/vubTitel.h"
#include "datapool/vubVariants.h"
#include "foundation/GuidCompat.h"
#include "foundation/Logfile.h"
#include "foundation/globals.h"
#include "project/Projekt.h"

double MetalldachSparrenabstand = 0;

namespace {

// What the two hosts differ in, in one place.
struct THostWerte {
    bool LVWerte;              // "IF" fields, KANTENTYP, the rule pitches, LstGUID
    // A reference, so the assignment in writeBack reaches the global or the setting itself, even
    // through a const THostWerte.
    double& Sparrenabstand;
};

THostWerte hostWerte(TKalkScriptHost host)
{
    if (host == TKalkScriptHost::Metalldach)
        return {false, MetalldachSparrenabstand};
    return {true, UserSettings.poSparrenabstand};
}

const QString kDouble = QStringLiteral("Double");
const QString kString = QStringLiteral("string");

void defineDouble(TScriptEngine& engine, const QString& name, double value, bool constant)
{
    if (TScriptVariable v = engine.DefineVariable(name, kDouble, constant))
        v.SetDouble(value);
}

void defineString(TScriptEngine& engine, const QString& name, const QString& value, bool constant)
{
    if (TScriptVariable v = engine.DefineVariable(name, kString, constant))
        v.SetString(value);
}

// Accepts ASCII letters, digits and the underscore, with no digit in front; an umlaut or a blank
// makes the name fail.
bool isIdentifier(const QString& name)
{
    if (name.isEmpty() || name.at(0).isDigit())
        return false;
    for (QChar c : name)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return true;
}

// The covering defaults of the loaded pool a script sees: cover length and
// width ranges at positions 1, 2, 6 and 7.
struct TDeckmasse {
    double DecklaengeMin, DecklaengeMax, DeckbreiteMin, DeckbreiteMax;
};

TDeckmasse deckmasse()
{
    const auto& w = Datenpool.Eindeckungswerte;
    // The positions count from 1, the list from 0: position 6 is w[5].
    return {w[0], w[1], w[5], w[6]};
}

// Steps of the variable table from "IF" fields to "X", "Y", "Z".
void defineObjektVariablen(TScriptEngine& engine, const TVubProjektKalkulation& line, TCADBase* objekt,
                           const THostWerte& host)
{
    for (const QString& feld : host.LVWerte && line.Zusatzzeilen ? *line.Zusatzzeilen : QStringList()) {
        // Only the first "=" splits, so "Mass=a=b" becomes IFMass with the value "a=b"; a field
        // without one becomes an empty string. The prefix is added before the name test, so a
        // field starting with a digit passes.
        const qsizetype eq = feld.indexOf(QLatin1Char('='));
        const QString name = QStringLiteral("IF") + (eq < 0 ? feld : feld.left(eq));
        if (!isIdentifier(name)) {
            WriteLog(QStringLiteral("RunKalkScript: Feld ohne gültigen Namen übergangen: ") + feld, llWarnung);
            continue;
        }
        defineString(engine, name, eq < 0 ? QString() : feld.mid(eq + 1), true);
    }
    if (!objekt)
        return;
    QString typName;
    objekt->GetTypName(typName);
    defineString(engine, QStringLiteral("Dachortname"), typName, true);
    const QString hauptdachort = QStringLiteral("HAUPTDACHORT");
    if (auto* flaeche = dynamic_cast<TFlaeche*>(objekt)) {
        defineString(engine, hauptdachort, QStringLiteral("Dachfläche"), true);
        defineDouble(engine, QStringLiteral("NEIGUNG"), flaeche->Alpha, true);
        // The script may write to this variable and the next, yet writeBack does not read them, so
        // a change lasts for this run only and the face keeps its values.
        defineDouble(engine, QStringLiteral("SPARRENLAENGE"), flaeche->GetSparrenlaenge(), false);
        defineDouble(engine, QStringLiteral("Lattabstand"), flaeche->Lattabstand, false);
    } else if (auto* kante = dynamic_cast<TKante*>(objekt)) {
        defineString(engine, hauptdachort, QStringLiteral("Dachkante"), true);
        defineDouble(engine, QStringLiteral("KANTENNEIGUNG"), kante->GetNeigung(), true);
        if (host.LVWerte)
            defineString(engine, QStringLiteral("KANTENTYP"), GetKantentypName(kante->GetKantentyp()), true);
        TFlaeche* first = kante->Flaeche1;
        // An edge without a first face still gets both variables, as 0, whereas NEIGUNG2 exists
        // only where there is a second face.
        defineDouble(engine, QStringLiteral("NEIGUNG"), first ? first->Alpha : 0.0, true);
        defineDouble(engine, QStringLiteral("LattAbstand"), first ? first->Lattabstand : 0.0, true);
        if (TFlaeche* second = kante->Flaeche2)
            defineDouble(engine, QStringLiteral("NEIGUNG2"), second->Alpha, true);
    } else if (auto* punkt = dynamic_cast<TPunkt*>(objekt)) {
        defineString(engine, hauptdachort, QStringLiteral("Dachpunkt"), true);
        defineDouble(engine, QStringLiteral("X"), punkt->X, true);
        defineDouble(engine, QStringLiteral("Y"), punkt->Y, true);
        defineDouble(engine, QStringLiteral("Z"), punkt->Z, true);
    }
}

void defineVariablen(TScriptEngine& engine, TVubProjektKalkulation& line, TVubPosition& position,
                     const THostWerte& host)
{
    // Result starts as the line's present quantity, so a script that never assigns it leaves the
    // quantity as it was.
    defineDouble(engine, QStringLiteral("Result"), line.Menge, false);
    DefineDeckmasse(engine);
    // The object the evaluator just linked; the search by the stored link
    // would not find the take-off faces, which are no children of their
    // building.
    defineObjektVariablen(engine, line, position.CADObjekt ? position.CADObjekt : position.GetCADObjekt(), host);
    if (host.LVWerte) {
        const auto& werte = Datenpool.Eindeckungswerte;
        defineDouble(engine, QStringLiteral("REGELDACHNEIGUNG"), werte[2], true);
        defineDouble(engine, QStringLiteral("REGELDACHNEIGUNGFR"), werte[7], true);
        if (TScriptVariable v = engine.DefineVariable(QStringLiteral("VERWENDEREGELDACHNEIGUNGFR"), QStringLiteral("Boolean"), true))
            v.SetBoolean(AktuellesProjekt && AktuellesProjekt->Regeldachneigung);
    }
    DefineArtikelVariablen(engine, line);
    defineDouble(engine, QStringLiteral("Positionsmenge"), position.Menge, false);
    defineDouble(engine, QStringLiteral("Sparrenabstand"), host.Sparrenabstand, false);
    if (host.LVWerte)
        defineString(engine, QStringLiteral("LstGUID"), GUIDToText(position.LeistungGUID), true);
}

// The callers pass the present value as the fallback, so a variable the engine does not know
// leaves its target unchanged.
double readDouble(TScriptEngine& engine, const char* name, double fallback)
{
    const TScriptVariable v = engine.FindVariable(QString::fromLatin1(name));
    return v ? v.GetDouble() : fallback;
}

QString readString(TScriptEngine& engine, const char* name, const QString& fallback)
{
    const TScriptVariable v = engine.FindVariable(QString::fromLatin1(name));
    return v ? v.GetString() : fallback;
}

// Every line of the answer list named exactly so gets the value.
void setAntwort(QStringList& antworten, const QString& id, const QString& value)
{
    // The "=" belongs to the prefix, so "Farbe" does not also hit "Farbe2=rot". A name that is
    // absent adds no line.
    const QString prefix = id + QLatin1Char('=');
    for (QString& zeile : antworten)
        if (zeile.startsWith(prefix))
            zeile = prefix + value;
}

void writeBack(TScriptEngine& engine, TVubProjektKalkulation& line, TVubPosition& position,
               const TAntwortVariablen& antworten, const THostWerte& host)
{
    line.Menge = readDouble(engine, "Result", line.Menge);
    ReadArtikelVariablen(engine, line);
    position.SetMenge(readDouble(engine, "Positionsmenge", position.Menge));
    host.Sparrenabstand = readDouble(engine, "Sparrenabstand", host.Sparrenabstand);

    if (AktuellesProjekt)
        for (auto& eintrag : AktuellesProjekt->GewaehlteVarianten.Eintraege) {
            if (!IsLocalLeistungKey(eintrag.Schluessel) || eintrag.Werte.isEmpty())
                continue;
            // The script knows the answer under ScriptVarName(id), the position's list under the
            // id itself, so both forms are needed.
            const QString id = GetKeyId(eintrag.Schluessel);
            const QString name = ScriptVarName(id);
            // Only names that DefineAntwortVariablen reported are read; this test is what lets the
            // next lookup go without a check of its result.
            if (!antworten.Antworten.contains(name))
                continue;
            const QString value = engine.FindVariable(name).GetString();
            // Replacing the project's first value hands the new answer to whatever reads the
            // project next; further values stay.
            eintrag.Werte[0] = value;
            setAntwort(position.Ausfuehrungen, id, value);
        }
    // For the general lists only the position's own answers change; the lists themselves are left
    // alone.
    for (TVubVariantList* list : antworten.Allgemein)
        if (TScriptVariable v = engine.FindVariable(ScriptVarName(list->Name)))
            setAntwort(position.Ausfuehrungen, list->Name, v.GetString());
}

} // namespace

// Writable for the script's own arithmetic: nothing here copies them back, so the pool's ranges
// stay as loaded.
void DefineDeckmasse(TScriptEngine& engine)
{
    const TDeckmasse d = deckmasse();
    defineDouble(engine, QStringLiteral("DecklaengeMin"), d.DecklaengeMin, false);
    defineDouble(engine, QStringLiteral("DecklaengeMax"), d.DecklaengeMax, false);
    defineDouble(engine, QStringLiteral("DeckbreiteMin"), d.DeckbreiteMin, false);
    defineDouble(engine, QStringLiteral("DeckbreiteMax"), d.DeckbreiteMax, false);
}

void DefineArtikelVariablen(TScriptEngine& engine, const TVubProjektKalkulation& line)
{
    defineString(engine, QStringLiteral("Artikelnummer"), line.Artikelnummer, false);
    defineString(engine, QStringLiteral("Einheit"), line.Mengeneinheit, false);
    defineString(engine, QStringLiteral("Name"), line.Name, false);
    defineDouble(engine, QStringLiteral("Verschnitt"), line.Verschnit, false);
    defineDouble(engine, QStringLiteral("Preis"), line.Preis, false);
    defineDouble(engine, QStringLiteral("Preiseinheit"), line.Preisbasis, false);
}

// Counterpart of DefineArtikelVariablen: the names must match on both sides, or the fallback would
// silently keep the old value. "Verschnitt" is the field Verschnit and "Preiseinheit" is
// Preisbasis.
void ReadArtikelVariablen(TScriptEngine& engine, TVubProjektKalkulation& line)
{
    line.Artikelnummer = readString(engine, "Artikelnummer", line.Artikelnummer);
    line.Mengeneinheit = readString(engine, "Einheit", line.Mengeneinheit);
    line.Name = readString(engine, "Name", line.Name);
    line.Verschnit = readDouble(engine, "Verschnitt", line.Verschnit);
    line.Preis = readDouble(engine, "Preis", line.Preis);
    line.Preisbasis = readDouble(engine, "Preiseinheit", line.Preisbasis);
}

QString KalkScriptName(const TVubProjektKalkulation& line, const TVubPosition& position)
{
    return position.Name + QLatin1Char('.') + line.Name;
}

bool CompileKalkScript(TScriptEngine& engine, const TVubProjektKalkulation& line, const TVubPosition& position)
{
    // The uses handler has to be in place before Compile, since uses clauses are resolved while
    // compiling.
    SetScriptOnUses(engine, TScriptLauf::LV);
    if (engine.Compile(ResolveIncludes(line.Text)))
        return true;
    ShowScriptError(engine, KalkScriptName(line, position));
    return false;
}

void RunKalkScript(TVubProjektKalkulation& line, TVubPosition& position, TKalkScriptHost host)
{
    const THostWerte werte = hostWerte(host);
    if (line.Text.isEmpty())
        return;
    // A fresh engine for each run keeps one line's variables from reaching the next.
    TScriptEngine engine;
    if (!CompileKalkScript(engine, line, position))
        return;
    const QString scriptFor = KalkScriptName(line, position);
    defineVariablen(engine, line, position, werte);
    const TAntwortVariablen antworten = DefineAntwortVariablen(engine, &position.Ausfuehrungen);
    // Returning here skips writeBack, so values a script had set before it failed are thrown away
    // with the engine.
    if (!engine.Execute()) {
        ShowScriptError(engine, scriptFor);
        return;
    }
    writeBack(engine, line, position, antworten, werte);
}
