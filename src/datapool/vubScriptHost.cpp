/*
 * Runs data-pool scripts and links them to the program's data. RunPreScript shows the whole path:
 * includes are expanded, the text is compiled, values and remembered choices become script
 * variables, the list values are noted, the script executes, and the comparison afterwards tells
 * which variants it chose. A uses clause comes back through ScriptOnUses, which compiles the unit
 * in a nested engine with the same handler. Three file-level pointers give context to callbacks
 * that have no parameter for it: the current include collector, the current message collector and
 * the object whose script runs.
 */
#include "datapool/vubScriptHost.h"

#include "cad/Flaeche.h"
#include "cad/Kante.h"
#include "cad/cadtypes.h"
#include "datapool/vubKalk.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLoader.h"
#include "datapool/vubLookups.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubVariants.h"
#include "foundation/Journal.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/Win1252.h"
#include "project/Projekt.h"
#include "roofparts/Rinnen.h"
#include "script/ScriptIncludes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The file below the folder, or empty when the name leaves it (absolute,
// "..", a drive, a link pointing out) or names no readable file.
QString fileBelow(const QString& folder, const QString& name)
{
    // A leading backslash is tested separately because Qt does not count such a name as absolute
    // on Unix-like systems.
    if (folder.isEmpty() || name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(QLatin1Char('\\'))
        || !IsSafeStoredPath(name))
        return {};
    const QString found = SearchFile(folder, name);
    if (found.isEmpty())
        return {};
    // Testing the name's text is not enough, since only the resolved path shows where the file
    // really lies. The size is taken from that resolved file too.
    const QString real = RealFileBelow(found, folder);
    if (real.isEmpty() || QFileInfo(real).size() > kMaxScriptFileSize)
        return {};
    return real;
}

// True only when the whole file was read and fits the limit. After false, bytes may hold partial
// or oversized content, so callers must discard it.
bool readAll(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // Asking for one byte more than the limit exposes a file that grew after the size test in
    // fileBelow: it yields 4194305 bytes and fails the next line, while memory use stays bounded.
    bytes = file.read(kMaxScriptFileSize + 1);
    return bytes.size() <= kMaxScriptFileSize && file.error() == QFile::NoError;
}

// Keeps dots, separators and drive colons out of the file name that ScriptOnUses builds from a
// uses clause: "Dach_2" passes, "Dach.2" and "../Dach" do not.
bool isUnitFileName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_'))
            return false;
    return true;
}

void define(TScriptEngine& engine, const QString& name, double value, bool constant)
{
    // When the engine returns an empty handle, the value is dropped without a message.
    if (TScriptVariable v = engine.DefineVariable(name, QStringLiteral("Double"), constant))
        v.SetDouble(value);
}

void defineTakeOffVariables(TScriptEngine& engine, TCADBase* takeOff)
{
    // The last argument makes a variable constant. For a face the script may assign the rafter
    // length and the batten gauge, while for an edge the gauge of its first face is read-only.
    if (auto* flaeche = dynamic_cast<TFlaeche*>(takeOff)) {
        define(engine, QStringLiteral("NEIGUNG"), flaeche->GetNeigung(), true);
        define(engine, QStringLiteral("SPARRENLAENGE"), flaeche->GetSparrenlaenge(), false);
        define(engine, QStringLiteral("Lattabstand"), flaeche->Lattabstand, false);
    } else if (auto* kante = dynamic_cast<TKante*>(takeOff)) {
        define(engine, QStringLiteral("KANTENNEIGUNG"), kante->GetNeigung(), true);
        // Either face pointer may be null. The script then lacks that face's variables altogether
        // instead of seeing 0.
        if (TFlaeche* first = kante->Flaeche1) {
            define(engine, QStringLiteral("NEIGUNG"), first->GetNeigung(), true);
            define(engine, QStringLiteral("LattAbstand"), first->Lattabstand, true);
        }
        if (TFlaeche* second = kante->Flaeche2)
            define(engine, QStringLiteral("NEIGUNG2"), second->GetNeigung(), true);
    } else if (auto* punkt = dynamic_cast<TPunkt*>(takeOff)) {
        define(engine, QStringLiteral("X"), punkt->X, true);
        define(engine, QStringLiteral("Y"), punkt->Y, true);
        define(engine, QStringLiteral("Z"), punkt->Z, true);
    }
    // The downpipe the gutter dimensioning took for an outlet, for the pool
    // to choose its size; 0 for anything else (a quantity typed by hand too),
    // so that one script serves every object of the take-off type.
    auto* rinnenpunkt = dynamic_cast<TRinnenPunkt*>(takeOff);
    // The hook may be unset, in which case an outlet gets 0 as well.
    if (TScriptVariable v = engine.DefineVariable(QStringLiteral("FALLLEITUNGDI"), QStringLiteral("Integer"), true))
        v.SetInteger(rinnenpunkt && FallleitungDiHook ? FallleitungDiHook(*rinnenpunkt) : 0);
}

// The local entries of the project's remembered choices that hold a value.
template <class Action>
void forEachRemembered(const Action& action)
{
    if (!AktuellesProjekt)
        return;
    // The action receives the entry itself and may change it in place, as ReadPreScriptVariables
    // does. Testing for a non-empty Werte here is what allows the actions to use its first element
    // unchecked.
    for (auto& eintrag : AktuellesProjekt->GewaehlteVarianten.Eintraege)
        if (IsLocalLeistungKey(eintrag.Schluessel) && !eintrag.Werte.isEmpty())
            action(eintrag);
}

} // namespace

namespace {

// The innermost living collector, or null while every missing include is shown.
TIncludeMeldungen* includeMeldungen = nullptr;

// The differences of the run kinds, in one place.
struct TLaufArt {
    bool ReadFile;
    bool ScriptDebug;
};

TLaufArt laufArt(TScriptLauf lauf)
{
    return lauf == TScriptLauf::LV ? TLaufArt{false, true} : TLaufArt{true, false};
}

} // namespace

TIncludeMeldungen::TIncludeMeldungen() : m_vorher(includeMeldungen)
{
    includeMeldungen = this;
}

// Puts back the collector found at construction. Collectors must therefore end in reverse order of
// creation, or this pointer would name one that no longer lives.
TIncludeMeldungen::~TIncludeMeldungen()
{
    includeMeldungen = m_vorher;
}

void MeldeFehlendesInclude(const QString& name)
{
    const QString text = Translate(QStringLiteral("Include nicht gefunden"));
    if (includeMeldungen) {
        // Include names are looked up without regard to case.
        const QString key = name.toLower();
        // Spellings share one key: once "Kopf" was reported, "KOPF" only writes a warning to the
        // log. The log line carries the name, the message box does not.
        if (includeMeldungen->m_gemeldet.contains(key)) {
            WriteLog(text + QStringLiteral(": ") + name, llWarnung);
            return;
        }
        includeMeldungen->m_gemeldet.append(key);
    }
    JournalShowMessage(text);
}

namespace {

// The innermost living collector of ShowMessage texts, or null while each text shows at once; it
// nests like the include collector.
TScriptMeldungen* scriptMeldungen = nullptr;
// The take-off object whose script runs.
TCADBase* scriptObjekt = nullptr;

// Faces supply their own message name, other objects the text of their hint. The result may be
// empty, and ZeigeScriptMeldung then lists no object.
QString objektname(TCADBase& objekt)
{
    if (auto* flaeche = dynamic_cast<TFlaeche*>(&objekt))
        return flaeche->GetMeldename();
    QString text;
    objekt.GetHint(text, 0, true);
    return text;
}

} // namespace

TScriptMeldungen::TScriptMeldungen() : m_vorher(scriptMeldungen)
{
    scriptMeldungen = this;
}

TScriptMeldungen::~TScriptMeldungen()
{
    scriptMeldungen = m_vorher;
}

void TScriptMeldungen::Zeigen()
{
    // The list is emptied before the first message appears, so a text arriving meanwhile goes into
    // a fresh list and cannot disturb the loop. A second call shows only what came in since.
    const std::vector<Meldung> meldungen = std::exchange(m_meldungen, {});
    for (const Meldung& m : meldungen)
        JournalShowMessage(m.objekte.isEmpty() ? m.text : m.text + QStringLiteral("\r\r") + m.objekte.join(u'\r'));
}

void ZeigeScriptMeldung(const QString& text)
{
    if (!scriptMeldungen) {
        JournalShowMessage(text);
        return;
    }
    auto& liste = scriptMeldungen->m_meldungen;
    // Texts are matched exactly and stay in the order of their first appearance. Two faces showing
    // the same text give one entry with two names.
    auto it = std::find_if(liste.begin(), liste.end(), [&](const auto& m) { return m.text == text; });
    // The iterator is taken from insert because growing the vector invalidates the old one.
    if (it == liste.end())
        it = liste.insert(liste.end(), {text, {}});
    // The object is set only while RunPreScript executes a script; a text from another run is
    // gathered without a name.
    if (scriptObjekt)
        if (const QString name = objektname(*scriptObjekt); !name.isEmpty() && !it->objekte.contains(name))
            it->objekte.append(name);
}

QString ResolveIncludes(const QString& text)
{
    return ExpandScriptIncludes(
        text,
        [](const QString& name, QString& included) {
            // The return value, not the text, reports success, so a unit with empty text counts as
            // found and raises no message.
            const TVubScriptUnit* unit = FindScriptUnit(QStringLiteral("INC_") + name);
            if (unit)
                included = unit->Text;
            return unit != nullptr;
        },
        MeldeFehlendesInclude);
}

void SetScriptOnUses(TScriptEngine& engine, TScriptLauf lauf)
{
    // The run kind is captured by value, so the handler stays valid after this call returns.
    engine.SetOnUses([lauf](TScriptEngine& requester, const QString& name) { return ScriptOnUses(requester, name, lauf); });
}

// Returns 0 when the unit was supplied, otherwise an error code. "SYSTEM" is tested first, so a
// pool unit of that name is not reached, and a pool unit takes precedence over a file of the same
// name.
quint16 ScriptOnUses(TScriptEngine& engine, const QString& name, TScriptLauf lauf)
{
    const TLaufArt art = laufArt(lauf);
    if (name == QLatin1String("SYSTEM")) {
        engine.RegisterStandardLibraries();
        engine.RegisterFunction(QStringLiteral("Procedure ShowMessage(s : string);"),
                                [](TScriptCall& call) { ZeigeScriptMeldung(call.GetString(0)); });
        if (art.ReadFile)
            engine.RegisterFunction(QStringLiteral("Function ReadFile(Filename : string) : string;"),
                                    [](TScriptCall& call) { call.SetResult(ScriptReadFile(call.GetString(0))); });
        return 0;
    }
    QString text;
    const TVubScriptUnit* poolUnit = FindScriptUnit(name);
    if (poolUnit) {
        text = poolUnit->Text;
    } else {
        QByteArray bytes;
        if (!isUnitFileName(name) || !readAll(fileBelow(PoolFileFolder(), name + QStringLiteral(".IFS")), bytes))
            return seUnitNotFound;
        // Unit files hold Windows-1252 text and are decoded as such, unlike the raw bytes
        // ScriptReadFile passes on.
        text = FromWin1252(bytes);
    }
    auto unit = std::make_unique<TScriptEngine>();
    // The handler must be in place before Compile, because the unit can have a uses clause of its
    // own.
    SetScriptOnUses(*unit, lauf);
    if (!unit->Compile(ResolveIncludes(text))) {
        // The nested engine ends with this function, so its error is first handed to the
        // requesting engine, from which ShowScriptError can report it.
        engine.TakeErrorFrom(*unit);
        return seUnitNotFound;
    }
    if (poolUnit && art.ScriptDebug)
        if (TScriptVariable v = unit->DefineVariable(QStringLiteral("ScriptDebug"), QStringLiteral("Boolean"), true))
            v.SetBoolean(false);
    if (!engine.Attach(unit))
        return seCustomError;
    return 0;
}

QString ScriptReadFile(const QString& fileName)
{
    QByteArray bytes;
    if (!readAll(fileBelow(PoolFileFolder(), fileName), bytes))
        return {};
    // Latin-1 maps each byte to the character of the same code, so length and byte values survive:
    // 0x80 becomes U+0080, not a euro sign. An empty file and a refused one look alike to the
    // script.
    return QString::fromLatin1(bytes);
}

void ShowScriptError(const TScriptEngine& engine, const QString& scriptName)
{
    const QString text = Format(TranslateFormat(QStringLiteral("Scriptfehler: %s an Position %d in Modul %s bei Script für %s")),
                                {engine.ErrorText(), engine.ErrorPos(), engine.ErrorModule(), scriptName});
    JournalMessageDlg(text, TMsgDlgType::mtWarning, mbOK);
}

namespace {

// The text each global variant list's variable holds now.
QHash<TVubVariantList*, QString> listenWerte(TScriptEngine& engine)
{
    QHash<TVubVariantList*, QString> werte;
    for (TVubVariantList* list : GlobalVariantLists()) {
        const QString name = ScriptVarName(list->Name);
        // A list whose name yields no identifier, or whose variable the engine does not know, is
        // left out of the result.
        if (TScriptVariable v = name.isEmpty() ? TScriptVariable() : engine.FindVariable(name))
            werte.insert(list, v.GetString());
    }
    return werte;
}

// Whether the script text assigns the list's variable somewhere.
bool weistZu(const QString& text, const TVubVariantList& list)
{
    // Works on the text alone, so it does not matter which branch runs. For a list named
    // "Latt-Art" the pattern finds "latt_art :=", but neither the comparison "latt_art =" nor
    // "xlatt_art :=".
    const QRegularExpression zuweisung(QStringLiteral("\\b") + QRegularExpression::escape(ScriptVarName(list.Name))
                                           + QStringLiteral("\\s*:="),
                                       QRegularExpression::CaseInsensitiveOption);
    return zuweisung.match(text).hasMatch();
}

// The variants the script chose: those of the lists whose variable it
// assigns somewhere in its text (also when this run's branch left the
// value as given) or whose value it changed.
QList<TVubVariant*> skriptWahl(TScriptEngine& engine, const QHash<TVubVariantList*, QString>& vorher,
                               const QString& text)
{
    QList<TVubVariant*> gewaehlt;
    const QHash<TVubVariantList*, QString> nachher = listenWerte(engine);
    for (auto it = nachher.begin(); it != nachher.end(); ++it) {
        // With "A" before the run, "B" afterwards selects variant B. "A" afterwards selects
        // variant A only if the text assigns the variable; otherwise the list is skipped. A list
        // missing from the earlier values compares as empty text.
        if (it.value() == vorher.value(it.key()) && !weistZu(text, *it.key()))
            continue;
        // At most one variant per list is taken, the first whose name equals the value exactly. A
        // value that no variant bears adds nothing.
        for (int i = 0; i < it.key()->Count(); ++i)
            if (auto* v = dynamic_cast<TVubVariant*>(it.key()->Items(i)); v && v->Name == it.value()) {
                gewaehlt.append(v);
                break;
            }
    }
    return gewaehlt;
}

} // namespace

void RunPreScript(TVubLeistung& leistung, TCADBase* takeOff)
{
    // Emptied before the early returns, so choices from a previous object cannot remain when this
    // run ends early.
    leistung.SkriptVarianten.clear();
    if (leistung.Script.isEmpty() || !takeOff)
        return;
    TScriptEngine engine;
    SetScriptOnUses(engine, TScriptLauf::Datenpool);
    const QString text = ResolveIncludes(LinesToText(leistung.Script));
    const bool compiled = engine.Compile(text);
    const auto& werte = Datenpool.Eindeckungswerte;
    // The table holds doubles; rounding turns 2.9999 into 3, where a plain cast would give 2.
    if (TScriptVariable v = engine.DefineVariable(QStringLiteral("Eindeckung"), QStringLiteral("Integer"), true))
        v.SetInteger(qint64(std::nearbyint(werte[8])));
    const QString scriptName = QStringLiteral("PreScript Leistung ") + leistung.Name;
    if (!compiled) {
        ShowScriptError(engine, scriptName);
        return;
    }
    define(engine, QStringLiteral("REGELDACHNEIGUNG"), werte[2], true);
    define(engine, QStringLiteral("REGELDACHNEIGUNGFR"), werte[7], true);
    if (TScriptVariable v = engine.DefineVariable(QStringLiteral("VERWENDEREGELDACHNEIGUNGFR"), QStringLiteral("Boolean"), true))
        v.SetBoolean(AktuellesProjekt ? AktuellesProjekt->Regeldachneigung : false);
    // These come before the remembered answers, because DefineAntwortVariablen skips names that
    // already exist. An answer called NEIGUNG thus cannot replace the pitch of the face.
    defineTakeOffVariables(engine, takeOff);
    SetPreScriptVariables(engine);
    // Must stand after the variables are defined and before Execute, otherwise skriptWahl has no
    // starting values to compare with.
    const QHash<TVubVariantList*, QString> vorher = listenWerte(engine);
    // Credits ShowMessage texts to this object until the function is left.
    const ScopedChange<TCADBase*> objekt(scriptObjekt, takeOff);
    if (engine.Execute()) {
        // The choice is determined first, since ReadPreScriptVariables needs it to keep those
        // lists out of the remembered answers. After a failed run neither step happens.
        leistung.SkriptVarianten = skriptWahl(engine, vorher, text);
        ReadPreScriptVariables(engine, leistung.SkriptVarianten);
    } else {
        ShowScriptError(engine, scriptName);
    }
}

bool PreScriptWaehltListe(const TVubLeistung& leistung, const TVubVariantList& list)
{
    // Includes are expanded first, so an assignment inside an included unit counts too.
    return !leistung.Script.isEmpty() && weistZu(ResolveIncludes(LinesToText(leistung.Script)), list);
}

void SetPreScriptVariables(TScriptEngine& engine)
{
    // Without an answer list, the variables start from the remembered values and list standards
    // alone.
    DefineAntwortVariablen(engine, nullptr);
}

TAntwortVariablen DefineAntwortVariablen(TScriptEngine& engine, const QStringList* antwortliste)
{
    TAntwortVariablen added;
    forEachRemembered([&](TWerteTabelle::Eintrag& eintrag) {
        const QString id = GetKeyId(eintrag.Schluessel);
        const QString name = ScriptVarName(id);
        if (name.isEmpty() || engine.FindVariable(name))
            return;
        // The position's own answer wins over the remembered one.
        const QString prefix = id + QLatin1Char('=');
        // For the id "Farbe" the prefix is "Farbe=": the line "FARBE=rot" matches and gives "rot",
        // "Farbe2=blau" does not. The first match wins, even when nothing follows the equals sign.
        const QString* antwort = nullptr;
        for (const QString& zeile : antwortliste ? *antwortliste : QStringList())
            if (zeile.startsWith(prefix, Qt::CaseInsensitive)) {
                antwort = &zeile;
                break;
            }
        TScriptVariable v = engine.DefineVariable(name, antwort ? QStringLiteral("string") : QStringLiteral("String"), false);
        if (!v)
            return;
        v.SetString(antwort ? antwort->mid(prefix.size()) : eintrag.Werte.first());
        added.Antworten.append(name);
    });
    const TWerteTabelle* remembered = AktuellesProjekt ? &AktuellesProjekt->GewaehlteVarianten : nullptr;
    for (TVubVariantList* list : GlobalVariantLists()) {
        const QString name = ScriptVarName(list->Name);
        // A remembered list is left to the first pass. An empty list gets no variable, as it
        // offers nothing to choose.
        if (name.isEmpty() || IndexOfLeistungKey(remembered, list) >= 0 || list->Count() == 0 || engine.FindVariable(name))
            continue;
        const auto* standard = dynamic_cast<const TVubVariant*>(list->GetStandard());
        if (TScriptVariable v = engine.DefineVariable(name, QStringLiteral("string"), false)) {
            // Without a standard variant the variable starts empty, and ReadPreScriptVariables
            // leaves the list alone if it stays so.
            v.SetString(standard ? standard->Name : QString());
            added.Allgemein.append(list);
        }
    }
    return added;
}

void ReadPreScriptVariables(TScriptEngine& engine, const QList<TVubVariant*>& skriptVarianten)
{
    // Variable names of the lists that own a variant the script chose; the next loop leaves their
    // remembered entries unchanged.
    QStringList skriptListen;
    for (const TVubVariantList* list : GlobalVariantLists())
        for (const TVubVariant* v : skriptVarianten)
            if (list->IndexOf(v) >= 0)
                skriptListen << ScriptVarName(list->Name);
    forEachRemembered([&](TWerteTabelle::Eintrag& eintrag) {
        const QString name = ScriptVarName(GetKeyId(eintrag.Schluessel));
        if (name.isEmpty() || skriptListen.contains(name))
            return;
        if (TScriptVariable v = engine.FindVariable(name))
            eintrag.Werte[0] = v.GetString();
    });
    for (TVubVariantList* list : GlobalVariantLists()) {
        const QString name = ScriptVarName(list->Name);
        TScriptVariable v = name.isEmpty() ? TScriptVariable() : engine.FindVariable(name);
        const QString value = v ? v.GetString() : QString();
        if (value.isEmpty())
            continue;
        // The standard flag is cleared on the whole list before it is set by name, so the former
        // standard does not remain beside the new one.
        for (int i = 0; i < list->Count(); ++i)
            if (auto* variant = dynamic_cast<TVubVariant*>(list->Items(i)))
                variant->SetFlag(vbfStandard, false);
        for (int i = 0; i < list->Count(); ++i)
            if (auto* variant = dynamic_cast<TVubVariant*>(list->Items(i)); variant && variant->Name == value)
                variant->SetFlag(vbfStandard, true);
    }
}

QString ScriptVarName(const QString& name)
{
    // Upper case comes first, so that the replacements below also catch lower-case umlauts.
    // "Latt-Größe 2" becomes "LATT_GROESSE2".
    QString s = name.toUpper();
    s.remove(QLatin1Char(' '));
    s.replace(QStringLiteral("Ä"), QStringLiteral("AE"));
    s.replace(QStringLiteral("Ö"), QStringLiteral("OE"));
    s.replace(QStringLiteral("Ü"), QStringLiteral("UE"));
    s.replace(QStringLiteral("ß"), QStringLiteral("SS"));
    s.replace(QLatin1Char('-'), QLatin1Char('_'));
    QString id;
    for (QChar c : s)
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_')
            id += c;
    // "2. Wahl" has become "2WAHL" here and ends as "_2WAHL". A name without usable characters
    // stays empty, which callers test for.
    if (!id.isEmpty() && id.at(0).isDigit())
        id.prepend(QLatin1Char('_'));
    return id;
}
