#include "cad/dachortaliase.h"

#include "cad/cadtypes.h"
#include "foundation/GuidCompat.h"
#include "foundation/SettingsStore.h"
#include "foundation/globals.h"

#include <vector>

namespace {

struct AliasVorratListe {
    // Key and entry, in the order read; keys compared without regard to case.
    std::vector<std::pair<QString, std::unique_ptr<TVorratEintrag>>> eintraege;
    bool geladen = false;

    TVorratEintrag* find(const QString& key)
    {
        for (auto& [k, e] : eintraege)
            if (k.compare(key, Qt::CaseInsensitive) == 0)
                return e.get();
        return nullptr;
    }
};

AliasVorratListe& aliasVorrat()
{
    static AliasVorratListe vorrat;
    return vorrat;
}

void loadAliasVorrat(AliasVorratListe& vorrat)
{
    vorrat.geladen = true;
    TRegistry reg;
    if (!reg.OpenKeyReadOnly(DachortaliaseKey()))
        return;
    const QStringList keys = reg.GetKeyNames();
    reg.CloseKey();
    for (const QString& key : keys) {
        TRegistry sub;
        if (!sub.OpenKeyReadOnly(DachortaliaseKey() + QLatin1Char('\\') + key))
            continue;
        auto eintrag = std::make_unique<TVorratEintrag>();
        eintrag->Original = sub.ReadString(QStringLiteral("Original")).value_or(QString());
        eintrag->Standard = sub.ReadString(QStringLiteral("Standard")).value_or(QString());
        const qint32 anzahl = sub.ReadInteger(QStringLiteral("Anzahl")).value_or(0);
        for (qint32 j = 1; j <= anzahl; ++j) {
            // A missing name skips its plural too.
            const std::optional<QString> name = sub.ReadString(QStringLiteral("Name") + QString::number(j));
            if (!name)
                continue;
            eintrag->Namen.append(*name);
            eintrag->Plurale.append(sub.ReadString(QStringLiteral("Plural") + QString::number(j)).value_or(QString()));
        }
        if (eintrag->IndexOfName(eintrag->Standard) < 0)
            eintrag->Standard.clear();
        vorrat.eintraege.emplace_back(key, std::move(eintrag));
    }
}

} // namespace

// --- project table -----------------------------------------------------------------

void TDachortAliasZuordnung::Clear()
{
    Dachorte.clear();
    Aliase.clear();
    Plurale.clear();
}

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
    return int(Namen.indexOf(name));
}

QString DachortaliaseKey()
{
    return RegistryKey() + QStringLiteral("\\Dachortaliase");
}

TVorratEintrag* GetVorratEintrag(const QString& key, bool create, const QString& builtInName)
{
    AliasVorratListe& vorrat = aliasVorrat();
    if (!vorrat.geladen)
        loadAliasVorrat(vorrat);
    TVorratEintrag* eintrag = vorrat.find(key);
    if (!eintrag && create && !key.isEmpty()) {
        vorrat.eintraege.emplace_back(key, std::make_unique<TVorratEintrag>());
        eintrag = vorrat.eintraege.back().second.get();
        eintrag->Original = builtInName;
    }
    if (eintrag && eintrag->Original.isEmpty())
        eintrag->Original = builtInName;
    return eintrag;
}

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
    if (TDachortAliasZuordnung* tabelle = DachortAliaseHook ? DachortAliaseHook() : nullptr;
        tabelle && tabelle->Count() > 0) {
        const int i = tabelle->IndexOf(key);
        if (i >= 0) {
            alias = tabelle->GetAlias(i);
            plural = tabelle->GetPlural(i);
            return !alias.isEmpty();
        }
    }
    if (TVorratEintrag* eintrag = GetVorratEintrag(key, false, QString())) {
        const int i = eintrag->IndexOfName(eintrag->Standard);
        if (!eintrag->Standard.isEmpty() && i >= 0) {
            alias = eintrag->Standard;
            plural = eintrag->Plurale.value(i);
            return true;
        }
    }
    return false;
}

QString ApplyDachortAlias(const QString& key, const QString& builtInName, bool wantPlural)
{
    QString alias, plural;
    if (!GetAktuellenAlias(key, alias, plural))
        return builtInName;
    return wantPlural && !plural.isEmpty() ? plural : alias;
}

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
    if (typ.UnterTyp >= anzahl)
        return QString();
    return GUIDToText(GetMengenTypGUID(typ));
}

QString GetKantentypAnzeigename(TKantentyp typ)
{
    return ApplyDachortAlias(GetDachortKey({htDachkanten, quint8(typ)}), GetKantentypName(typ), false);
}
