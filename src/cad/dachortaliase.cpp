/*
 * Picks the name shown for a roof location: a row of the project's table wins, then the user's
 * chosen standard name, then the built-in name. The user's names live in the registry and are read
 * once, on first use, into a shared list that lookups and edits work on. Edits change that list
 * first, then rewrite the location's registry key, and where needed bring the project table into
 * line. The menu code turns clicks into those edits and then notifies its owner. Both stores share
 * one key, the location's GUID as text, compared without regard to case.
 */
#include "cad/dachortaliase.h"

#include "cad/cadtypes.h"
#include "foundation/GuidCompat.h"
#include "foundation/Languages.h"
#include "foundation/Logfile.h"
#include "foundation/PascalFormat.h"
#include "foundation/SettingsStore.h"
#include "foundation/SysUtils.h"
#include "foundation/globals.h"

#include <algorithm>
#include <vector>

// Receives the caption, the two field labels and the values, which it changes in place. While it
// is empty, AliasInputQuery answers as if the user had cancelled.
std::function<bool(const QString&, const QStringList&, QStringList&)> AliasInputQueryHook;
std::function<void(const QString&, const QString&)> DachortAliasVerwaltenHook;

namespace {

// Entries sit behind unique_ptr, so a pointer handed out by find stays valid when the vector
// grows. Clearing the list ends that.
struct AliasVorratListe {
    // Key and entry, in the order read; keys compared without regard to case.
    std::vector<std::pair<QString, std::unique_ptr<TVorratEintrag>>> eintraege;
    // Means that loading was attempted, not that anything was found.
    bool geladen = false;

    TVorratEintrag* find(const QString& key)
    {
        for (auto& [k, e] : eintraege)
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return e.get();
        return nullptr;
    }
};

// Built on the first call, so it does not depend on the order in which static objects are
// initialised.
AliasVorratListe& aliasVorrat()
{
    static AliasVorratListe vorrat;
    return vorrat;
}

// The values "Name1" ... "Name<anzahl>" of an open key, in number order:
// found from the key's own value names, so a damaged count cannot make the
// reader look up billions of names that are not there.
std::vector<std::pair<int, QString>> nameValues(const TRegistry& reg, qint32 anzahl)
{
    // With anzahl 3 and the values Name10, name2, Name1 and Name03 the result is 1 and 2: 10 is
    // above the count, and "03" differs from "3". The value's own spelling is kept for the later
    // read.
    std::vector<std::pair<int, QString>> found;
    for (const QString& value : reg.GetValueNames()) {
        if (!value.startsWith(QLatin1String("Name"), Qt::CaseInsensitive))
            continue;
        const QString nummer = value.mid(4);
        // A bare "Name" leaves an empty number, for which toInt reports failure.
        bool ok = false;
        const int j = nummer.toInt(&ok);
        // Only the spelling the writer uses: no sign, no leading zero.
        if (ok && j >= 1 && j <= anzahl && nummer == QString::number(j))
            found.emplace_back(j, value);
    }
    // Pairs compare by number first, so Name10 comes after Name2, which a sort by text would
    // reverse.
    std::sort(found.begin(), found.end());
    return found;
}

void loadAliasVorrat(AliasVorratListe& vorrat)
{
    // Set before the key is opened, so a user without stored aliases does not cause another
    // registry read on every lookup.
    vorrat.geladen = true;
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(DachortaliaseKey()))
        return;
    const QStringList keys = reg.GetKeyNames();
    reg.CloseKey();
    for (const QString& key : keys) {
        TRegistry sub;
        // A subkey that cannot be opened is skipped; the others still load.
        if (!sub.OpenKeyReadOnly(DachortaliaseKey() + QLatin1Char('\\') + key))
            continue;
        auto eintrag = std::make_unique<TVorratEintrag>();
        eintrag->Original = sub.ReadString(QStringLiteral("Original")).value_or(QString());
        eintrag->Standard = sub.ReadString(QStringLiteral("Standard")).value_or(QString());
        // Without a count no name passes the filter, and the standard name is then dropped below
        // as well.
        const qint32 anzahl = sub.ReadInteger(QStringLiteral("Anzahl")).value_or(0);
        // A missing name skips its plural too.
        for (const auto& [j, value] : nameValues(sub, anzahl)) {
            const std::optional<QString> name = sub.ReadString(value);
            if (!name)
                continue;
            eintrag->Namen.append(*name);
            // Appended even when the plural is missing, because Namen and Plurale are matched by
            // index. Gaps close up: with Name1 and Name3 stored, the second entry holds Name3 and
            // Plural3.
            eintrag->Plurale.append(sub.ReadString(QStringLiteral("Plural") + QString::number(j)).value_or(QString()));
        }
        // The standard name has to be one of the names in the list; one that is not counts as no
        // choice.
        if (eintrag->IndexOfName(eintrag->Standard) < 0)
            eintrag->Standard.clear();
        vorrat.eintraege.emplace_back(key, std::move(eintrag));
    }
}

AliasVorratListe& geladenerVorrat()
{
    AliasVorratListe& vorrat = aliasVorrat();
    if (!vorrat.geladen)
        loadAliasVorrat(vorrat);
    return vorrat;
}

// Null when no hook is set or the hook has no table to give, so callers test the result before
// use.
TDachortAliasZuordnung* projektTabelle()
{
    return DachortAliaseHook ? DachortAliaseHook() : nullptr;
}

} // namespace

// --- project table -----------------------------------------------------------------

void TDachortAliasZuordnung::Clear()
{
    Dachorte.clear();
    Aliase.clear();
    Plurale.clear();
}

// A null source leaves the table empty.
void TDachortAliasZuordnung::Assign(const TDachortAliasZuordnung* other)
{
    Clear();
    if (!other)
        return;
    Dachorte = other->Dachorte;
    Aliase = other->Aliase;
    Plurale = other->Plurale;
}

int TDachortAliasZuordnung::IndexOf(const QString& key) const
{
    for (int i = 0; i < Count(); ++i)
        if (Dachorte[i].compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The three lists grow together, so one index addresses a whole row. An existing row is
// overwritten in place and keeps the key spelling it was created with. An empty alias is stored
// too, since such a row means the built-in name.
void TDachortAliasZuordnung::SetAlias(const QString& key, const QString& alias, const QString& plural)
{
    if (key.isEmpty())
        return;
    const int i = IndexOf(key);
    if (i < 0) {
        Dachorte.append(key);
        Aliase.append(alias);
        Plurale.append(plural);
    } else {
        Aliase[i] = alias;
        Plurale[i] = plural;
    }
}

QString TDachortAliasZuordnung::GetDachort(int index) const
{
    // value() gives an empty string for an index out of range, so a caller may pass one without
    // checking.
    return Dachorte.value(index);
}

QString TDachortAliasZuordnung::GetAlias(int index) const
{
    return Aliase.value(index);
}

QString TDachortAliasZuordnung::GetPlural(int index) const
{
    return Plurale.value(index);
}

// --- user store --------------------------------------------------------------------

int TVorratEintrag::IndexOfName(const QString& name) const
{
    // Case matters here, unlike for keys: "Erker" and "erker" are two names.
    return int(Namen.indexOf(name));
}

QString DachortaliaseKey()
{
    return RegistryKey() + QStringLiteral("\\Dachortaliase");
}

// The list owns the entry; the pointer is good until ResetAliasVorrat. Null comes back for an
// unknown key without create, and for an unknown empty key even with it. A new entry exists in
// memory alone until SaveVorratEintrag writes it.
TVorratEintrag* GetVorratEintrag(const QString& key, bool create, const QString& builtInName)
{
    AliasVorratListe& vorrat = geladenerVorrat();
    TVorratEintrag* eintrag = vorrat.find(key);
    if (!eintrag && create && !key.isEmpty()) {
        vorrat.eintraege.emplace_back(key, std::make_unique<TVorratEintrag>());
        eintrag = vorrat.eintraege.back().second.get();
        eintrag->Original = builtInName;
    }
    // SetStandardAlias can create an entry without knowing the built-in name; the first caller
    // that passes one fills it in.
    if (eintrag && eintrag->Original.isEmpty())
        eintrag->Original = builtInName;
    return eintrag;
}

// Ends the life of all entries, so no pointer from GetVorratEintrag may be kept across this call.
// The next lookup reads the registry again.
void ResetAliasVorrat()
{
    aliasVorrat().eintraege.clear();
    aliasVorrat().geladen = false;
}

void DachortaliaseFinalization()
{
    ResetAliasVorrat();
}

// --- names shown -------------------------------------------------------------------

bool GetAktuellenAlias(const QString& key, QString& alias, QString& plural)
{
    if (key.isEmpty())
        return false;
    // A project row wins, even an empty one (= the built-in name).
    if (TDachortAliasZuordnung* tabelle = projektTabelle(); tabelle && tabelle->Count() > 0) {
        const int i = tabelle->IndexOf(key);
        if (i >= 0) {
            // Both outputs are overwritten even when the result is false, so callers go by the
            // return value and not by the text.
            alias = tabelle->GetAlias(i);
            plural = tabelle->GetPlural(i);
            return !alias.isEmpty();
        }
    }
    if (TVorratEintrag* eintrag = GetVorratEintrag(key, false, QString())) {
        // The position is needed for the plural, which is stored in the parallel list.
        const int i = eintrag->IndexOfName(eintrag->Standard);
        if (!eintrag->Standard.isEmpty() && i >= 0) {
            alias = eintrag->Standard;
            plural = eintrag->Plurale.value(i);
            return true;
        }
    }
    return false;
}

// A missing plural falls back to the alias, not to the built-in plural: alias "Erker" with no
// plural shows "Erker" in both forms.
QString ApplyDachortAlias(const QString& key, const QString& builtInName, bool wantPlural)
{
    QString alias, plural;
    if (!GetAktuellenAlias(key, alias, plural))
        return builtInName;
    return wantPlural && !plural.isEmpty() ? plural : alias;
}

// Gives an empty key for other main types and for subtypes past the end. GetAktuellenAlias finds
// nothing for an empty key, so such a location keeps its built-in name.
QString GetDachortKey(TMengenTyp typ)
{
    int anzahl = 0;
    switch (typ.HauptTyp & 0xFF) {
    case htDachflaechen: anzahl = DachFlaechenTypAnzahl; break;
    case htDachkanten: anzahl = KantentypAnzahl; break;
    case htDachpunkte: anzahl = DachpunktTypAnzahl; break;
    case htWandflaechen: anzahl = WandFlaechenTypAnzahl; break;
    default: return QString();
    }
    // Valid subtypes run from 0 to anzahl - 1.
    if (typ.UnterTyp >= anzahl)
        return QString();
    return GUIDToText(GetMengenTypGUID(typ));
}

QString GetKantentypAnzeigename(TKantentyp typ)
{
    // Only the built-in name goes through UmlauteZeigen; an alias is shown as it was stored.
    return ApplyDachortAlias(GetDachortKey({htDachkanten, quint8(typ)}), UmlauteZeigen(GetKantentypName(typ)), false);
}

QString GetKantentypAnzeigenamePlural(TKantentyp typ)
{
    return ApplyDachortAlias(GetDachortKey({htDachkanten, quint8(typ)}), UmlauteZeigen(GetKantentypNamePlural(typ)), true);
}

QString GetDachpunktTypAnzeigename(TDachPunktTyp typ)
{
    return ApplyDachortAlias(GetDachortKey({htDachpunkte, quint8(typ)}), UmlauteZeigen(GetDachpunktTypName(typ)), false);
}

QString GetDachpunktTypAnzeigenamePlural(TDachPunktTyp typ)
{
    return ApplyDachortAlias(GetDachortKey({htDachpunkte, quint8(typ)}), UmlauteZeigen(GetDachpunktTypNamePlural(typ)), true);
}

QString GetEntwaesserungspunktAnzeigename(TEntwaesserungspunktTyp typ, bool plural)
{
    // Drainage points have no roof-location key, so no alias either.
    return UmlauteZeigen(plural ? GetEntwaesserungspunktNamePlural(typ) : GetEntwaesserungspunktName(typ));
}

QString GetDachflaechenTypAnzeigename(TDachFlaechenTyp typ, bool plural)
{
    const TMengenTyp ort{htDachflaechen, quint8(typ)};
    return ApplyDachortAlias(GetDachortKey(ort), UmlauteZeigen(GetMengenTypName(ort, plural)), plural);
}

QString GetWandflaechenTypAnzeigename(TWandFlaechenTyp typ, bool plural)
{
    const TMengenTyp ort{htWandflaechen, quint8(typ)};
    return ApplyDachortAlias(GetDachortKey(ort), UmlauteZeigen(GetMengenTypName(ort, plural)), plural);
}

QString GetDachortAnzeigenameFromGUID(const QUuid& guid)
{
    // The GUID's text is itself the key, so no location type has to be worked out first. A GUID
    // without an alias gets its built-in name.
    return ApplyDachortAlias(GUIDToText(guid), UmlauteZeigen(GetMengenTypNameFromGUID(guid)), false);
}

namespace {

// ASCII letters in lower case, every other character as it is; positions
// and length stay, so an index found in the folded text holds in the original.
QString asciiKlein(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return folded;
}

} // namespace

// Replaces the first occurrence only, and only for roof and wall surfaces. With the name
// "Gaubenflaeche" and the alias "Erker", "Linke gaubenfläche 2" becomes "Linke Erker 2". Text
// without the name comes back unchanged.
QString ReplaceDachortNameByAlias(const QString& text, TMengenTyp typ, const QString& alias)
{
    if (alias.isEmpty())
        return text;
    const int haupt = typ.HauptTyp & 0xFF;
    const bool flaeche = (haupt == htDachflaechen && typ.UnterTyp < DachFlaechenTypAnzahl)
                         || (haupt == htWandflaechen && typ.UnterTyp < WandFlaechenTypAnzahl);
    if (!flaeche)
        return text;
    const QString w = GetMengenTypName(typ, false);
    QString w2 = w;
    w2.replace(QLatin1String("ae"), QStringLiteral("ä"))
        .replace(QLatin1String("oe"), QStringLiteral("ö"))
        .replace(QLatin1String("ue"), QStringLiteral("ü"));
    const QString gefaltet = asciiKlein(text);
    // The umlaut spelling is tried first, then the name as it stands. The second is needed because
    // the replacement is blind to word structure: it would turn "Mauer" into "Maür", which no text
    // contains.
    for (const QString& variante : {w2, w}) {
        if (variante.isEmpty())
            continue;
        // The cut below uses the size of the variant that matched, since "fläche" is one character
        // shorter than "flaeche".
        const qsizetype pos = gefaltet.indexOf(asciiKlein(variante));
        if (pos >= 0)
            return text.left(pos) + alias + text.mid(pos + variante.size());
    }
    return text;
}

// --- user store changes ------------------------------------------------------------

int GetAliasCount(const QString& key)
{
    // Asking does not create an entry, so reading names leaves the store as it was.
    const TVorratEintrag* e = GetVorratEintrag(key, false, QString());
    return e ? int(e->Namen.size()) : 0;
}

QString GetAliasName(const QString& key, int index)
{
    const TVorratEintrag* e = GetVorratEintrag(key, false, QString());
    return e ? e->Namen.value(index) : QString();
}

QString GetAliasPlural(const QString& key, int index)
{
    const TVorratEintrag* e = GetVorratEintrag(key, false, QString());
    return e ? e->Plurale.value(index) : QString();
}

// Writes the entry as it stands in memory, so callers make their change first and save afterwards.
void SaveVorratEintrag(const QString& key)
{
    const QString pfad = DachortaliaseKey() + QLatin1Char('\\') + key;
    TRegistry reg;
    // The whole key goes first; otherwise Name3 and Plural3 would stay behind when the list
    // shrinks from three names to two.
    if (reg.KeyExists(pfad))
        reg.DeleteKey(pfad);
    const TVorratEintrag* e = GetVorratEintrag(key, false, QString());
    // An entry with neither names nor a standard name ends up with no key at all.
    if (!e || (e->Namen.isEmpty() && e->Standard.isEmpty()))
        return;
    if (!reg.OpenKey(pfad, true)) {
        WriteLog(Format(QStringLiteral("Dachortaliase: %s konnte nicht gespeichert werden"), {key}), llFehler);
        return;
    }
    reg.WriteString(QStringLiteral("Original"), e->Original);
    reg.WriteString(QStringLiteral("Standard"), e->Standard);
    reg.WriteInteger(QStringLiteral("Anzahl"), qint32(e->Namen.size()));
    // Numbers in the registry start at 1, as nameValues expects: index 0 is written as Name1 and
    // Plural1.
    for (int i = 0; i < e->Namen.size(); ++i) {
        reg.WriteString(QStringLiteral("Name") + QString::number(i + 1), e->Namen[i]);
        reg.WriteString(QStringLiteral("Plural") + QString::number(i + 1), e->Plurale.value(i));
    }
    reg.CloseKey();
}

// Adding a name that is already there just replaces its plural. The name does not come into force
// by this; that takes SetStandardAlias.
void AddAlias(const QString& key, const QString& builtInName, const QString& name, const QString& plural)
{
    if (key.isEmpty() || name.trimmed().isEmpty())
        return;
    TVorratEintrag* e = GetVorratEintrag(key, true, builtInName);
    const int i = e->IndexOfName(name);
    if (i < 0) {
        e->Namen.append(name);
        e->Plurale.append(plural);
    } else {
        e->Plurale[i] = plural;
    }
    SaveVorratEintrag(key);
}

void RenameAlias(const QString& key, const QString& oldName, const QString& newName, const QString& newPlural)
{
    if (newName.trimmed().isEmpty())
        return;
    TVorratEintrag* e = GetVorratEintrag(key, false, QString());
    const int i = e ? e->IndexOfName(oldName) : -1;
    if (i < 0)
        return;
    e->Namen[i] = newName;
    e->Plurale[i] = newPlural;
    // The standard name has to follow, or it would no longer match a listed name and be dropped at
    // the next load.
    if (e->Standard == oldName)
        e->Standard = newName;
    SaveVorratEintrag(key);
    // The project row changes only if it shows the old name; a different alias chosen for the
    // project stays.
    if (TDachortAliasZuordnung* t = projektTabelle()) {
        const int row = t->IndexOf(key);
        if (row >= 0 && t->GetAlias(row) == oldName)
            t->SetAlias(key, newName, newPlural);
    }
}

void DeleteAlias(const QString& key, const QString& name)
{
    TVorratEintrag* e = GetVorratEintrag(key, false, QString());
    const int i = e ? e->IndexOfName(name) : -1;
    if (i < 0)
        return;
    e->Namen.removeAt(i);
    e->Plurale.removeAt(i);
    if (e->Standard == name)
        e->Standard.clear();
    SaveVorratEintrag(key);
    // The row is emptied rather than removed, so the project goes on with the built-in name.
    if (TDachortAliasZuordnung* t = projektTabelle()) {
        const int row = t->IndexOf(key);
        if (row >= 0 && t->GetAlias(row) == name)
            t->SetAlias(key, QString(), QString());
    }
}

// Makes a name the user's standard and the project's alias in one step. An empty name returns both
// to the built-in name.
void SetStandardAlias(const QString& key, const QString& name)
{
    if (key.isEmpty())
        return;
    QString plural;
    // Going back to the built-in name creates no entry where none exists.
    if (TVorratEintrag* e = GetVorratEintrag(key, !name.isEmpty(), QString())) {
        const int i = e->IndexOfName(name);
        // An unknown name leaves the project table untouched too, so a name must be added before
        // it is chosen.
        if (!name.isEmpty() && i < 0)
            return;
        plural = e->Plurale.value(i);
        e->Standard = name;
        SaveVorratEintrag(key);
    }
    // Written for an empty name as well: the empty row keeps the built-in name in force in this
    // project even if the user's standard changes later.
    if (TDachortAliasZuordnung* t = projektTabelle())
        t->SetAlias(key, name, plural);
}

// --- project stream ----------------------------------------------------------------

bool IstDachortKey(const QString& key)
{
    // 38 is the length of a GUID in braces: 32 hex digits, 4 hyphens and 2 braces.
    if (key.size() != 38 || !key.startsWith(QLatin1Char('{')) || !key.endsWith(QLatin1Char('}')))
        return false;
    const QUuid guid(key);
    if (guid.isNull())
        return false;
    try {
        // The round trip from GUID to type and back must give the same key. A type that is no roof
        // location yields an empty key and so fails the comparison.
        return GetDachortKey(GetMengenTypFromGUID(guid)).compare(key, Qt::CaseInsensitive) == 0;
    } catch (const Exception&) {
        return false;
    }
}

// Collects what is in force: project rows first, then the user's standard names for locations the
// project does not mention. The target must be a table other than the project's own, as it is
// cleared before that one is read.
void BuildProjektAliasTable(TDachortAliasZuordnung& target)
{
    target.Clear();
    if (const TDachortAliasZuordnung* t = projektTabelle())
        for (int i = 0; i < t->Count(); ++i)
            target.SetAlias(t->GetDachort(i), t->GetAlias(i), t->GetPlural(i));
    for (const auto& [key, e] : geladenerVorrat().eintraege) {
        const int i = e->IndexOfName(e->Standard);
        if (target.IndexOf(key) < 0 && !e->Standard.isEmpty() && i >= 0)
            target.SetAlias(key, e->Standard, e->Plurale.value(i));
    }
    // Empty rows are kept beside at least one real alias, but a table holding nothing else carries
    // no information and becomes empty.
    if (std::none_of(target.Aliase.cbegin(), target.Aliase.cend(), [](const QString& a) { return !a.isEmpty(); }))
        target.Clear();
}

// Adds the project's names to the user's choices without making any of them the standard. A name
// already listed keeps the user's plural.
void MergeProjektAliaseInVorrat(const TDachortAliasZuordnung& table)
{
    constexpr int maxLogZeilen = 10;
    int uebergangen = 0;
    auto uebergehen = [&uebergangen](const QString& key, const char* grund) {
        // The counter runs on past the limit: 13 rejected rows give 10 single lines and a closing
        // one with the total of 13.
        if (++uebergangen <= maxLogZeilen)
            WriteLog(Format(QStringLiteral("Dachortaliase: Eintrag der Projektdatei übergangen (%s): %s"),
                            {grund, key.left(60)}),
                     llWarnung);
    };
    for (int i = 0; i < table.Count(); ++i) {
        const QString alias = table.GetAlias(i), plural = table.GetPlural(i);
        if (alias.isEmpty())
            continue;
        const QString key = table.GetDachort(i);
        // Has to come before the GUID is converted below, because that conversion can throw and is
        // caught only inside IstDachortKey.
        if (!IstDachortKey(key)) {
            uebergehen(key, "kein Dachort");
            continue;
        }
        if (alias.size() > MaxAliasNameLaenge || plural.size() > MaxAliasNameLaenge) {
            uebergehen(key, "Name zu lang");
            continue;
        }
        // Stored under the key's own spelling, as the menus build it.
        const TMengenTyp ort = GetMengenTypFromGUID(QUuid(key));
        const QString dachort = GetDachortKey(ort);
        TVorratEintrag* e = GetVorratEintrag(dachort, false, QString());
        if (e && e->IndexOfName(alias) >= 0)
            continue;
        // Tested after the search for the name, so a name already known is not reported when the
        // list is full.
        if (e && e->Namen.size() >= MaxAliaseJeDachort) {
            uebergehen(key, "zu viele Namen");
            continue;
        }
        // Created only once the row has passed every check, so rejected rows leave no empty
        // entries.
        e = GetVorratEintrag(dachort, true, GetMengenTypName(ort, false));
        e->Namen.append(alias);
        e->Plurale.append(plural);
        SaveVorratEintrag(dachort);
    }
    if (uebergangen > maxLogZeilen)
        WriteLog(Format(QStringLiteral("Dachortaliase: insgesamt %d Einträge der Projektdatei übergangen"), {uebergangen}),
                 llWarnung);
}

// --- menu and dialogs --------------------------------------------------------------

bool AliasInputQuery(const QString& caption, QString& name, QString& plural)
{
    // Carries the current texts into the dialog and the edited ones back; name and plural stay
    // unchanged if the user cancels.
    QStringList values{name, plural};
    if (!AliasInputQueryHook
        || !AliasInputQueryHook(caption,
                                {Translate(QStringLiteral("Bezeichnung")),
                                 Translate(QStringLiteral("Mehrzahl (leer = wie Bezeichnung)"))},
                                values))
        return false;
    name = values.value(0).trimmed();
    plural = values.value(1).trimmed();
    // A name of nothing but spaces counts as a cancelled input.
    return !name.isEmpty();
}

void BuildDachortAliasMenu(TMenuItem* parentItem, const QString& key, const QString& builtInName, int tag,
                           const TDachortAliasMenuItem::Notification& onAliasGeaendert,
                           const TDachortAliasMenuItem::Notification& onVerwaltet)
{
    if (!parentItem)
        return;
    QString cur, curPlural;
    // Decides the check marks: without an alias in force the original is checked, otherwise the
    // entry whose name equals the current one.
    const bool inKraft = GetAktuellenAlias(key, cur, curPlural);
    auto eintrag = [&](const QString& caption, quint8 aktion, const QString& alias) {
        auto item = std::make_unique<TDachortAliasMenuItem>(caption, DachortAliasItemClick);
        item->Dachort = key;
        item->Original = builtInName;
        item->Alias = alias;
        item->Aktion = aktion;
        item->Tag = tag;
        item->OnAliasGeaendert = onAliasGeaendert;
        item->OnVerwaltet = onVerwaltet;
        // The menu takes ownership; the returned pointer serves to set the check mark.
        return parentItem->Add(std::move(item));
    };
    eintrag(Format(TranslateFormat(QStringLiteral("%s (Original)")), {builtInName}), TDachortAliasMenuItem::daOriginal,
            QString())
        ->Checked = !inKraft;
    const TVorratEintrag* e = GetVorratEintrag(key, false, QString());
    if (e)
        for (const QString& name : e->Namen)
            eintrag(name, TDachortAliasMenuItem::daAlias, name)->Checked = inKraft && name == cur;
    // A project alias the user's store does not know.
    if (inKraft && (!e || e->IndexOfName(cur) < 0))
        eintrag(cur, TDachortAliasMenuItem::daAlias, cur)->Checked = true;
    parentItem->AddSeparator();
    eintrag(Translate(QStringLiteral("Neuer Alias ...")), TDachortAliasMenuItem::daNeu, QString());
    eintrag(Translate(QStringLiteral("Aliase verwalten ...")), TDachortAliasMenuItem::daVerwalten, QString());
}

QString NeuerAliasCaption(const QString& builtInName)
{
    return Format(TranslateFormat(QStringLiteral("Neuer Alias für \"%s\"")), {builtInName});
}

void DachortAliasItemClick(TMenuItem* sender)
{
    auto* item = dynamic_cast<TDachortAliasMenuItem*>(sender);
    // An item of another type is ignored.
    if (!item)
        return;
    // Kept apart: the notifications may rebuild the menu that holds the item.
    const QString key = item->Dachort, original = item->Original, alias = item->Alias;
    const TDachortAliasMenuItem::Notification geaendert = item->OnAliasGeaendert, verwaltet = item->OnVerwaltet;
    switch (item->Aktion) {
    case TDachortAliasMenuItem::daOriginal:
        SetStandardAlias(key, QString());
        break;
    case TDachortAliasMenuItem::daAlias: {
        QString cur, curPlural;
        // An alias known only to the project is first saved among the user's names. Without this
        // the new choice would overwrite its project row, and the name would be gone from the
        // menu.
        if (GetAktuellenAlias(key, cur, curPlural) && cur != alias) {
            const TVorratEintrag* e = GetVorratEintrag(key, false, QString());
            if (!e || e->IndexOfName(cur) < 0)
                AddAlias(key, original, cur, curPlural);
        }
        SetStandardAlias(key, alias);
        break;
    }
    case TDachortAliasMenuItem::daNeu: {
        QString name, plural;
        // Cancelling returns before the notification, as nothing has changed.
        if (!AliasInputQuery(NeuerAliasCaption(original), name, plural))
            return;
        // Must precede SetStandardAlias, which refuses a name that is not in the list.
        AddAlias(key, original, name, plural);
        SetStandardAlias(key, name);
        break;
    }
    case TDachortAliasMenuItem::daVerwalten:
        if (DachortAliasVerwaltenHook)
            DachortAliasVerwaltenHook(key, original);
        // Managing has its own notification and returns, so the one for a changed alias is not
        // sent. It is sent even when no dialog hook is set.
        if (verwaltet)
            verwaltet(item);
        return;
    default:
        return;
    }
    if (geaendert)
        geaendert(item);
}
