/*
 * Runs the calculation script of a single line and keeps the project variables, the line and the
 * position in step with it. Values go into a fresh engine as script variables, the script runs,
 * and the values it leaves are read back. The project's table of chosen values outlives the
 * engine, so what one script changes there is what the next one starts with. The remaining
 * functions read and write that table or pass on to the pool's script host.
 */
#include "modules/SchieferScript.h"

#include "datapool/vubLookups.h"
#include "datapool/vubPosition.h"
#include "datapool/vubScriptHost.h"
#include "datapool/vubTitel.h"
#include "datapool/vubVariants.h"
#include "lv/KalkScript.h"
#include "project/Projekt.h"

namespace {

const QString kDouble = QStringLiteral("Double");
const QString kString = QStringLiteral("string");

void defineDouble(TScriptEngine& engine, const QString& name, double value)
{
    if (TScriptVariable v = engine.DefineVariable(name, kDouble, false))
        v.SetDouble(value);
}

void defineString(TScriptEngine& engine, const QString& name, const QString& value, const QString& typ = kString)
{
    if (TScriptVariable v = engine.DefineVariable(name, typ, false))
        v.SetString(value);
}

double readDouble(TScriptEngine& engine, const QString& name, double fallback)
{
    const TScriptVariable v = engine.FindVariable(name);
    return v ? v.GetDouble() : fallback;
}

TWerteTabelle* projektVariablen()
{
    return AktuellesProjekt ? &AktuellesProjekt->GewaehlteVarianten : nullptr;
}

// The pool's variables with a default that the project does not set.
QList<std::pair<QString, QString>> poolVorgaben()
{
    QList<std::pair<QString, QString>> vorgaben;
    const TWerteTabelle* projekt = projektVariablen();
    for (TVubVariantList* list : GlobalVariantLists()) {
        // A value chosen in the project wins over the pool's default, so such a list is left out
        // here.
        if (projekt && projekt->IndexOf(list->Name) >= 0)
            continue;
        if (const auto* standard = dynamic_cast<const TVubVariant*>(list->GetStandard()))
            vorgaben.append({list->Name, standard->Name});
    }
    return vorgaben;
}

// Every pair "name=value" of the position's list whose name matches.
void setzePaar(QStringList& paare, const QString& name, const QString& value)
{
    for (QString& paar : paare) {
        const qsizetype eq = paar.indexOf(QLatin1Char('='));
        if (eq >= 0 && paar.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            paar = paar.left(eq + 1) + value;
    }
}

} // namespace

bool SetProjektVariable(const QString& name, const QString& value)
{
    TWerteTabelle* liste = projektVariablen();
    if (!liste)
        return false;
    const int i = liste->IndexOf(name);
    if (i >= 0) {
        // The whole value list is replaced, so an entry that held several values holds one
        // afterwards.
        liste->Eintraege[size_t(i)].Werte = QStringList{value};
        return true;
    }
    liste->Add(name, QStringList{value});
    return false;
}

QString GetProjektVariable(const QString& name)
{
    const TWerteTabelle* liste = projektVariablen();
    const int i = liste ? liste->IndexOf(name) : -1;
    if (i < 0 || liste->Eintraege[size_t(i)].Werte.isEmpty())
        return {};
    return liste->Eintraege[size_t(i)].Werte.first();
}

void ClearProjektVariablen()
{
    if (TWerteTabelle* liste = projektVariablen())
        liste->Clear();
}

QString ScriptBezeichner(const QString& name)
{
    return ScriptVarName(name);
}

quint16 SchieferOnUses(TScriptEngine& engine, const QString& unitName)
{
    return ScriptOnUses(engine, unitName, TScriptLauf::LV);
}

QString ErweitereIncludes(const QString& text)
{
    return ResolveIncludes(text);
}

void ZeigeScriptfehler(const TScriptEngine& engine, const QString& scriptName)
{
    ShowScriptError(engine, scriptName);
}

void SchieferKalkScript(TVubProjektKalkulation& line, TVubPosition& position, const TSchieferScriptVariablen& art)
{
    if (line.Text.isEmpty())
        return;
    TScriptEngine engine;
    if (!CompileKalkScript(engine, line, position))
        return;
    const QString scriptName = KalkScriptName(line, position);
    // Starting from the line's own quantity means that a script which never assigns Result leaves
    // the quantity unchanged.
    defineDouble(engine, QStringLiteral("Result"), line.Menge);
    if (art.Definieren)
        art.Definieren(engine);
    DefineArtikelVariablen(engine, line);
    if (const TWerteTabelle* liste = projektVariablen())
        for (const auto& eintrag : liste->Eintraege)
            defineString(engine, ScriptBezeichner(eintrag.Schluessel),
                         eintrag.Werte.isEmpty() ? QString() : eintrag.Werte.first(), QStringLiteral("String"));
    // Collected once before the run, so the same names can be read back after it.
    const auto vorgaben = poolVorgaben();
    for (const auto& [name, wert] : vorgaben)
        defineString(engine, ScriptBezeichner(name), wert);
    // The pairs come last so that they override a project variable or pool default of the same
    // identifier. The first "=" divides: "a=b=c" gives a the value "b=c", and a pair without "="
    // gives an empty value.
    for (const QString& paar : art.Paare ? *art.Paare : QStringList()) {
        const qsizetype eq = paar.indexOf(QLatin1Char('='));
        const QString name = ScriptBezeichner(eq < 0 ? paar : paar.left(eq));
        const QString wert = eq < 0 ? QString() : paar.mid(eq + 1);
        if (TScriptVariable v = engine.FindVariable(name))
            v.SetString(wert);
        else
            defineString(engine, name, wert);
    }
    // Nothing has been read back at this point, so leaving here keeps the line, the project
    // variables and the position's pairs as they were.
    if (!engine.Execute()) {
        ZeigeScriptfehler(engine, scriptName);
        return;
    }
    line.Menge = readDouble(engine, QStringLiteral("Result"), line.Menge);
    ReadArtikelVariablen(engine, line);
    if (art.Lesen)
        art.Lesen(engine);
    if (TWerteTabelle* liste = projektVariablen())
        for (auto& eintrag : liste->Eintraege) {
            const TScriptVariable v = engine.FindVariable(ScriptBezeichner(eintrag.Schluessel));
            if (!v)
                continue;
            const QString wert = v.GetString();
            // The entry takes the value the script left, and the position's pair of that name
            // follows, so both show the same choice.
            eintrag.Werte = QStringList{wert};
            setzePaar(position.Ausfuehrungen, eintrag.Schluessel, wert);
        }
    // Pool defaults have no entry in the project; what the script made of them goes into the
    // position's pairs only.
    for (const auto& [name, wert] : vorgaben)
        if (const TScriptVariable v = engine.FindVariable(ScriptBezeichner(name)))
            setzePaar(position.Ausfuehrungen, name, v.GetString());
}
