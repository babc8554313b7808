/*
 * Fills the global Datenpool from one JSON document and reports the first error as text.
 * FillPoolFromJson runs a Builder, whose fill reads the document section by section and hands the
 * new objects to the lists in Datenpool, which must exist by then. The sections build on one
 * another: variant lists, fields, pictures, documents and articles come before the objects that
 * refer to them by GUID or name. The one backward reference, a variant that names an article, is
 * noted while the lists are read and resolved once the articles are in. A broken rule throws a
 * Fault carrying the JSON path, which ends the build and leaves in Datenpool what was added up to
 * then.
 */
#include "datapool/vubPoolJson.h"

#include "datapool/vubAustausch.h"
#include "datapool/vubContainer.h"
#include "datapool/vubDocument.h"
#include "datapool/vubFilter.h"
#include "datapool/vubGroup.h"
#include "datapool/vubHersteller.h"
#include "datapool/vubIndividual.h"
#include "datapool/vubKalk.h"
#include "datapool/vubLanguage.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubLoader.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubPoolParts.h"
#include "datapool/vubTitel.h"
#include "datapool/vubVariants.h"

#include <cmath>

using json = nlohmann::ordered_json;

namespace {

// Thrown by Builder::fail and caught in FillPoolFromJson. It does not derive from std::exception,
// so it needs its own catch there, and its text already carries source and path.
struct Fault {
    QString text;
};

// Lives for one document. References between objects are plain pointers into the lists of
// Datenpool, so what a builder makes stays valid only as long as those lists do.
class Builder {
public:
    Builder(const QString& source, QSet<QString>& seen) : m_source(source), m_seen(seen) {}

    // The target lists are used without a null test, so the caller creates them beforehand. The
    // main containers must also have their children already, because container() looks them up by
    // index and creates none.
    void fill(const json& doc)
    {
        scalars(doc);
        TVubBase* lists = Datenpool.GlobaleVariantenlisten.get();
        each(doc, "variantenlisten", [&](const json& o, const QString& at) { lists->Add(variantList(o, at)); });
        each(doc, "felder", [&](const json& o, const QString& at) { fieldDescription(o, at); });
        // Pictures go in before the articles and containers, whose "bild" entries look them up by
        // GUID. The index is rebuilt once, after the last picture.
        each(doc, "bilder", [&](const json& o, const QString& at) { picture(o, at); });
        RebuildPictureIndex();
        each(doc, "dokumente", [&](const json& o, const QString& at) { documentList(o, at); });
        // An article joins the article list only when it is completely read. Its own calculation
        // lines can therefore name articles of earlier top-level entries, but none of the group it
        // is being built in.
        each(doc, "artikel", [&](const json& o, const QString& at) { Datenpool.Artikelliste->Add(article(o, at)); });
        // Articles need the variant lists for "listen", and variants need the articles for
        // "artikel". Reading the lists first and linking their executions here breaks that circle;
        // it has to wait until the last article is in.
        resolveExecutions();
        each(doc, "container", [&](const json& o, const QString& at) { container(o, at); });
        each(doc, "leistungspool", [&](const json& o, const QString& at) { Datenpool.LeistungsPool->Add(leistung(o, at)); });
        each(doc, "titel", [&](const json& o, const QString& at) {
            auto* titel = new TVubTitel;
            titel->Name = text(o, at);
            Datenpool.Titel->Add(titel);
        });
        each(doc, "texte", [&](const json& o, const QString& at) { Datenpool.Texte->Add(script<TVubTextObjekt>(o, at)); });
        each(doc, "scriptunits",
             [&](const json& o, const QString& at) { Datenpool.ScriptUnits->Add(script<TVubScriptUnit>(o, at)); });
        each(doc, "trenntexte", [&](const json& o, const QString& at) {
            auto* trenntext = new TVubTrenntext;
            trenntext->Text = text(o, at);
            Datenpool.Trenntexte->Add(trenntext);
        });
        // Exchange lists refer to variant lists and variants alone, so they could stand anywhere
        // after the variant lists.
        each(doc, "austausch", [&](const json& o, const QString& at) { exchangeList(o, at); });
        each(doc, "neigungsbereiche",
             [&](const json& o, const QString& at) { Datenpool.Neigungsbereiche->Add(pitchRange(o, at)); });
    }

private:
    // Never returns, which is why findList and findVariant can end in it without a return value
    // and callers need no null test. A message reads like "pool.json: /artikel/2/guid: keine
    // gültige GUID".
    [[noreturn]] void fail(const QString& where, const QString& what) const
    {
        throw Fault{m_source + QStringLiteral(": ") + where + QStringLiteral(": ") + what};
    }
    // Every entry of the array doc[key], with its JSON path.
    template <class Action>
    void each(const json& doc, const char* key, Action action) const
    {
        // A missing section counts as empty. The test must come first, since operator[] on a const
        // JSON object requires the key to exist.
        if (!doc.contains(key))
            return;
        if (!doc[key].is_array())
            fail(u'/' + QLatin1String(key), QStringLiteral("Liste erwartet"));
        // The path starts at the key, not at the document root. Nested callers put their own path
        // in front: "/artikel/2" and "/kalk/0" become "/artikel/2/kalk/0".
        for (size_t i = 0; i < doc[key].size(); ++i)
            action(doc[key][i], u'/' + QLatin1String(key) + u'/' + QString::number(i));
    }

    // Strict on purpose of the lookups built on it: null, numbers and objects all fail here. A
    // required reference that is absent is passed in as a null value and ends with this message.
    QString text(const json& v, const QString& where) const
    {
        if (!v.is_string())
            fail(where, QStringLiteral("Text erwartet"));
        return QString::fromStdString(v.get<std::string>());
    }
    // A missing key gives an empty string, while a key that is present must hold text. Whoever
    // needs a value, such as newGuid or picture, checks the result itself.
    QString text(const json& o, const char* key, const QString& where) const
    {
        return o.contains(key) ? text(o[key], where + u'/' + QLatin1String(key)) : QString();
    }
    // The default applies to a missing key only; null or a number written as text stops the build.
    // Callers pass -1 as the default where they must tell "missing" from a valid value.
    double number(const json& o, const char* key, const QString& where, double def = 0) const
    {
        if (!o.contains(key))
            return def;
        if (!o[key].is_number())
            fail(where + u'/' + QLatin1String(key), QStringLiteral("Zahl erwartet"));
        return o[key].get<double>();
    }
    // Null counts as no lines. A bare string instead of a list makes the indexing below throw a
    // JSON type error, which FillPoolFromJson turns into its message without a path.
    QStringList lines(const json& o, const char* key, const QString& where) const
    {
        QStringList out;
        if (o.contains(key))
            for (size_t i = 0; i < o[key].size(); ++i)
                out << text(o[key][i], where + u'/' + QLatin1String(key) + u'/' + QString::number(i));
        return out;
    }
    // A new GUID of this source; doubles stop the build.
    TGUID newGuid(const json& o, const QString& where)
    {
        // Upper case makes two spellings that differ only in letter case count as the same GUID.
        // The check covers all kinds of objects together, so a picture and an article cannot share
        // one either.
        const QString t = text(o, "guid", where).toUpper();
        const TGUID guid = TextToGUID(t);
        if (IsNullGUID(guid))
            fail(where + QStringLiteral("/guid"), QStringLiteral("keine gültige GUID"));
        if (m_seen.contains(t))
            fail(where + QStringLiteral("/guid"), QStringLiteral("GUID doppelt: ") + t);
        m_seen.insert(t);
        return guid;
    }
    // Looks at the direct entries of the global variant lists and returns the first match as a
    // borrowed pointer. It works only after the variant list section has been read.
    TVubVariantList* findList(const json& v, const QString& where) const
    {
        const TGUID guid = TextToGUID(text(v, where));
        for (int i = 0; i < Datenpool.GlobaleVariantenlisten->Count(); ++i)
            if (auto* list = dynamic_cast<TVubVariantList*>(Datenpool.GlobaleVariantenlisten->Items(i));
                list && list->GUID == guid)
                return list;
        fail(where, QStringLiteral("keine Variantenliste mit dieser GUID"));
    }
    // The name must match exactly, including case. If two variants of a list have the same name,
    // the first one is taken.
    TVubVariant* findVariant(TVubVariantList* list, const json& v, const QString& where) const
    {
        const QString name = text(v, where);
        for (int i = 0; i < list->Count(); ++i)
            if (auto* variant = dynamic_cast<TVubVariant*>(list->Items(i)); variant && variant->Name == name)
                return variant;
        fail(where, QStringLiteral("keine Variante dieses Namens in ") + list->Name);
    }

    void scalars(const json& doc)
    {
        Datenpool.DatenpoolTitel = text(doc, "titeltext", QString());
        Datenpool.DatenpoolName = text(doc, "name", QString());
        Datenpool.Hersteller = text(doc, "hersteller", QString());
        Datenpool.DateiTitel = text(doc, "dateititel", QString());
        // The pool's own GUID is optional, but once given it takes part in the check for doubles
        // like that of an object.
        Datenpool.DatenpoolGUID = doc.contains("guid") ? newGuid(doc, QString()) : TGUID();
        if (doc.contains("eindeckungswerte")) {
            const json& werte = doc["eindeckungswerte"];
            // The size is checked before the loop because the target is a fixed array of 27
            // values. Without the key the values already in Datenpool stay; an entry that is not a
            // number throws out of get and ends the build.
            if (!werte.is_array() || werte.size() != 27)
                fail(QStringLiteral("/eindeckungswerte"), QStringLiteral("27 Zahlen erwartet"));
            for (size_t i = 0; i < 27; ++i)
                Datenpool.Eindeckungswerte[i] = werte[i].get<double>();
        }
        // The LV generation processes every kind in its own order.
        const auto identity = [](QByteArray& table) {
            // Uses the length the table already has, so the tables must be sized before the build:
            // one of 6 bytes becomes 0, 1, 2, 3, 4, 5, and an empty one stays empty.
            for (int i = 0; i < table.size(); ++i)
                table[i] = char(i);
        };
        for (QByteArray* table : {&Datenpool.Kantentypen, &Datenpool.Punkttypen, &Datenpool.Haupttypen,
                                  &Datenpool.Dachflaechenklassen, &Datenpool.Wandflaechenklassen, &Datenpool.Wandpunkte})
            identity(*table);
        for (QByteArray& table : Datenpool.Dachsystemfamilien)
            identity(table);
        // A pool may put some values first; the others follow in their own order.
        if (doc.contains("reihenfolge")) {
            const json& r = doc["reihenfolge"];
            // The keys under "reihenfolge" and the tables they change. The tables of
            // Dachsystemfamilien are not among them and keep their ascending order.
            const std::pair<const char*, QByteArray*> tables[] = {
                {"haupttypen", &Datenpool.Haupttypen},       {"kantentypen", &Datenpool.Kantentypen},
                {"punkttypen", &Datenpool.Punkttypen},       {"dachflaechenklassen", &Datenpool.Dachflaechenklassen},
                {"wandflaechenklassen", &Datenpool.Wandflaechenklassen}, {"wandpunkte", &Datenpool.Wandpunkte}};
            for (const auto& [key, table] : tables) {
                if (!r.is_object() || !r.contains(key))
                    continue;
                const QString at = QStringLiteral("/reihenfolge/") + QLatin1String(key);
                const json& vorn = r[key];
                if (!vorn.is_array())
                    fail(at, QStringLiteral("Liste erwartet"));
                QByteArray neu;
                for (const json& v : vorn) {
                    // Each value must be an integer index into the table and may appear once. For
                    // a table of 6, both 6 and a second 4 are refused, so the result stays a
                    // permutation of the original values.
                    if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() >= table->size()
                        || neu.contains(char(v.get<int>())))
                        fail(at, QStringLiteral("ungültiger Wert"));
                    neu.append(char(v.get<int>()));
                }
                // Appends the values not named, in ascending order, which keeps the table's
                // length. With 6 entries and [4, 1] in front, the result is 4, 1, 0, 2, 3, 5.
                for (char c : std::as_const(*table))
                    if (!neu.contains(c))
                        neu.append(c);
                *table = neu;
            }
        }
    }

    TVubVariantList* variantList(const json& o, const QString& where)
    {
        // Held by a unique_ptr until the end, so a Fault in a later variant frees the list
        // together with the variants already added.
        auto list = std::make_unique<TVubVariantList>();
        list->GUID = newGuid(o, where);
        list->Name = text(o, "name", where);
        list->DefaultCode = text(o, "code", where);
        // A list with a code takes part in the codes and the combination number.
        list->SetFlag(TVubVariantListFlag::Coded, o.contains("code"));
        if (o.contains("varianten"))
            for (size_t i = 0; i < o["varianten"].size(); ++i) {
                // The variants' GUIDs are checked against the same set as all others, and each
                // variant gets a pointer back to its list. That pointer stays valid after
                // release(), which gives up ownership without moving the object.
                const json& v = o["varianten"][i];
                const QString at = where + QStringLiteral("/varianten/") + QString::number(i);
                // A variant naming an article is an execution: choosing it adds
                // the article's calculation line with the factor per unit.
                TVubVariant* variant = v.contains("artikel") ? execution(v, at) : new TVubVariant;
                variant->GUID = newGuid(v, at);
                variant->SetFlag(vbfStandard, flag(v, "standard", at));
                variant->Name = text(v, "name", at);
                variant->Code = text(v, "code", at);
                variant->Description = text(v, "beschreibung", at);
                variant->VariantList = list.get();
                list->Add(variant);
            }
        return list.release();
    }

    // Only true and false are accepted; 1 or "true" stops the build. A missing key means false.
    bool flag(const json& o, const char* key, const QString& where) const
    {
        if (!o.contains(key))
            return false;
        if (!o[key].is_boolean())
            fail(where + u'/' + QLatin1String(key), QStringLiteral("true oder false erwartet"));
        return o[key].get<bool>();
    }

    // The article is found once the source's articles are in. Its line may
    // carry a quantity script; "kalk" adds further lines, each an execution
    // below it, that come with the choice of the variant.
    TVubAusfuehrung* execution(const json& v, const QString& where)
    {
        // Calls itself for the lines under "kalk", so these can nest. The GUID is set by the
        // caller: variantList does it for the variant, the loop below for the added lines.
        auto* a = new TVubAusfuehrung;
        a->Faktor = number(v, "faktor", where, 1.0);
        a->Text = lines(v, "mengenscript", where).join(QStringLiteral("\r\n"));
        // Only the GUID is known here, as the article list is still to be read. The path is stored
        // with it so that a failed lookup much later still points to this entry.
        m_executions.append({a, TextToGUID(text(v, "artikel", where)), where + QStringLiteral("/artikel")});
        each(v, "kalk", [&](const json& k, const QString& at) {
            TVubAusfuehrung* zeile = execution(k, where + at);
            zeile->GUID = newGuid(k, where + at);
            a->Add(zeile);
        });
        return a;
    }
    void resolveExecutions()
    {
        // The stored pointers are valid because the executions already belong to variant lists
        // held by Datenpool. Both the pointer and the GUID of the article are set here, so an
        // execution is incomplete before this step.
        for (const PendingExecution& p : std::as_const(m_executions)) {
            p.execution->Artikel = findArticle(Datenpool.Artikelliste.get(), p.artikel);
            if (!p.execution->Artikel)
                fail(p.where, QStringLiteral("kein Artikel mit dieser GUID"));
            p.execution->ArtikelGUID = p.artikel;
        }
        m_executions.clear();
    }

    void fieldDescription(const json& o, const QString& where)
    {
        // Field descriptions must be in the pool before the first Leistung with "felder" is read,
        // since its fields and their values keep pointers to them.
        auto des = TVubIFFieldDes::CreateBuiltIn(newGuid(o, where), text(o, "name", where), text(o, "standard", where));
        des->Optionen = 0; // a field of the pool, not a built-in one
        des->Zusatztext = text(o, "zusatztext", where);
        Datenpool.FeldDefinitionen->Add(des.release());
    }

    // An entry of the article list: an article or a group of them.
    TVubBase* article(const json& o, const QString& where)
    {
        // The key "gruppe" alone decides: with it the entry is a group and "inhalt" is read
        // recursively, without it a Leistung. Number "4711" gives the calculation name "#4711";
        // this happens here and not in leistung(), so entries of containers do not get it.
        if (!o.contains("gruppe")) {
            TVubLeistung* l = leistung(o, where);
            // A parts line names its article by the calculation's number
            // ("#": as it stands, not through the pool's template).
            if (!l->Artikelnummer.isEmpty())
                l->GetKalk()->Name = u'#' + l->Artikelnummer;
            return l;
        }
        auto group = std::make_unique<TVubGroup>();
        group->Name = text(o, "gruppe", where);
        if (o.contains("inhalt"))
            for (size_t i = 0; i < o["inhalt"].size(); ++i)
                group->Add(article(o["inhalt"][i], where + QStringLiteral("/inhalt/") + QString::number(i)));
        return group.release();
    }

    TVubLeistung* leistung(const json& o, const QString& where)
    {
        // The unique_ptr frees the half-built object if a later step fails. Any "klasse" other
        // than "Dachsystemteil", or none, gives a plain TVubLeistung.
        std::unique_ptr<TVubLeistung> l(text(o, "klasse", where) == QStringLiteral("Dachsystemteil")
                                            ? new TVubDachsystemteil
                                            : new TVubLeistung);
        // Set before the steps below, because exclusion groups derive their GUIDs from it and
        // filters store it as their LeistungGUID.
        l->GUID = newGuid(o, where);
        l->Name = text(o, "name", where);
        l->Mengeneinheit = text(o, "einheit", where);
        l->Artikelnummer = text(o, "artikelnummer", where);
        l->Langtext = text(o, "langtext", where);
        l->Grundwert = number(o, "preis", where);
        l->Preiseinheit = number(o, "preiseinheit", where, 1.0);
        l->Baustellenzeit = number(o, "baustellenzeit", where);
        l->Werkstattzeit = number(o, "werkstattzeit", where);
        l->SetFlag(vbfStandard, flag(o, "standard", where));
        // A pre-text or note: text only, no price.
        if (flag(o, "textposition", where))
            l->SetPositionstyp(1);
        // The waste allowance in percent goes with the article's calculation.
        if (o.contains("verschnitt"))
            l->GetKalk()->Verschnitt = qint32(std::lround(number(o, "verschnitt", where)));
        // A verge tile's widths: the covering width and the width taken off
        // the tile columns.
        if (o.contains("deckbreite"))
            l->GetKalk()->Deckbreite = number(o, "deckbreite", where);
        // Touches the calculation only if the key is there, so a value it has by itself is not
        // overwritten with 0.
        if (o.contains("kalkwert1"))
            l->GetKalk()->KalkWert1 = number(o, "kalkwert1", where);
        l->Script = lines(o, "script", where);
        l->Script2 = lines(o, "vorscript", where);
        // A summary service: spread over the positions of that take-off type.
        if (o.contains("umlage")) {
            const QString at = where + QStringLiteral("/umlage");
            const int haupt = int(number(o["umlage"], "haupt", at, -1));
            const int unter = int(number(o["umlage"], "unter", at, 0));
            // A missing "haupt" arrives as -1 and is refused, as is 0, while a missing "unter"
            // means 0. The upper limit of 255 keeps "unter" within the quint8 it is stored in.
            if (haupt <= 0 || haupt > 255 || unter < 0 || unter > 255)
                fail(at, QStringLiteral("keine Mengenart"));
            l->SetZuordnung(true);
            l->SetZuordnungTyp({TMengenHauptTyp(haupt), quint8(unter)});
        }
        // Must come before the price rules, combinations and fields: they accept a list only if
        // the Leistung already uses it.
        if (o.contains("listen"))
            for (size_t i = 0; i < o["listen"].size(); ++i)
                l->VariantLists.append(findList(o["listen"][i], where + QStringLiteral("/listen/") + QString::number(i)));
        // Runs after "listen" and before "kombinationen", because it may add the model list to the
        // Leistung. A combination table can then name that list even if "listen" does not.
        if (o.contains("nurModell"))
            restrictToModels(*l, o["nurModell"], where + QStringLiteral("/nurModell"));
        if (o.contains("kombinationen"))
            combinations(*l, o["kombinationen"], where + QStringLiteral("/kombinationen"));
        each(o, "preisregeln", [&](const json& r, const QString& at) { priceRule(*l, r, where + at); });
        // Calculation lines become children of the Leistung itself and not a separate list.
        each(o, "kalk", [&](const json& k, const QString& at) { l->Add(kalkLink(k, where + at)); });
        if (o.contains("hersteller")) {
            l->Herstellerartikel = std::make_unique<TVubBase>();
            for (size_t i = 0; i < o["hersteller"].size(); ++i) {
                const json& h = o["hersteller"][i];
                const QString at = where + QStringLiteral("/hersteller/") + QString::number(i);
                auto* nummer = new TVubHerstellerArtikelnummer;
                nummer->Variantencode = text(h, "code", at);
                nummer->Artikelnummer = text(h, "nummer", at);
                nummer->EAN = text(h, "ean", at);
                nummer->Preis = number(h, "preis", at);
                // The weight goes through its setter only when given, so a record without one
                // differs from a record with weight 0 in that the setter was never called.
                if (h.contains("gewicht"))
                    nummer->SetGewicht(number(h, "gewicht", at));
                l->Herstellerartikel->Add(nummer);
            }
        }
        if (o.contains("felder"))
            individualFields(*l, o["felder"], where + QStringLiteral("/felder"));
        if (o.contains("bild")) {
            l->PictureGUID = TextToGUID(text(o, "bild", where));
            // Keeps the GUID and the pointer together; the picture stays owned by
            // Bilddefinitionen.
            l->Picture = FindPictureByGUID(l->PictureGUID);
            if (!l->Picture)
                fail(where + QStringLiteral("/bild"), QStringLiteral("kein Bild mit dieser GUID"));
        }
        if (o.contains("datenblatt"))
            dataSheet(*l, o["datenblatt"], where + QStringLiteral("/datenblatt"));
        return l.release();
    }

    // An exclusion group named "<price> €": it prices the Leistung when one of
    // the named variants of the list is chosen.
    void priceRule(TVubLeistung& l, const json& o, const QString& where)
    {
        // value() yields null for a missing "liste", which findList then reports as missing text
        // at this path.
        TVubVariantList* list = findList(o.value("liste", json()), where + QStringLiteral("/liste"));
        if (!l.VariantLists.contains(list))
            fail(where + QStringLiteral("/liste"), QStringLiteral("die Leistung nutzt diese Variantenliste nicht"));
        // The default of -1 makes a missing price fail the check below, while a price of 0 is
        // allowed.
        const double preis = number(o, "preis", where, -1);
        if (preis < 0)
            fail(where + QStringLiteral("/preis"), QStringLiteral("Preis ab 0 erwartet"));
        auto item = std::make_unique<TVubExcludeItem>();
        item->VariantList = list;
        // A named empty array, so that the reference below can bind to it or to the real list
        // without copying either.
        const json none = json::array();
        const json& names = o.contains("varianten") ? o["varianten"] : none;
        for (size_t i = 0; i < names.size(); ++i)
            item->ExcludedVariants->Add(findVariant(list, names[i], where + QStringLiteral("/varianten/") + QString::number(i)));
        // QString::number writes a point whatever the locale, and the replacement makes it a
        // comma: 12.5 becomes "12,50 €". The list's name joins the key but not the group name, so
        // equal prices on two lists of a Leistung get different GUIDs.
        const QString name = QString::number(preis, 'f', 2).replace(u'.', u',') + QStringLiteral(" €");
        addExcludeGroup(l, name, name + list->Name, std::move(item));
    }

    // The group's GUID follows from the Leistung and the key: the same on every build.
    static void addExcludeGroup(TVubLeistung& l, const QString& name, const QString& key,
                                std::unique_ptr<TVubExcludeItem> item)
    {
        // A version 5 UUID is computed from a namespace and a text, here the GUID of the Leistung
        // and the key, so changing either changes the group's identity. These GUIDs are not
        // entered in m_seen. The exclusion list is created with the first group and otherwise left
        // as it is.
        auto* group = new TVubExcludeList;
        group->Name = name;
        group->GUID = QUuid::createUuidV5(l.GUID, key);
        group->Add(item.release());
        if (!l.Ausschluesse)
            l.Ausschluesse = std::make_unique<TVubBase>();
        l.Ausschluesse->Add(group);
    }

    // The loader links calculation lines to the article list only (own and shared).
    static TVubLeistung* findArticle(TVubBase* node, const TGUID& guid, int depth = 0)
    {
        // Depth first, including the children of a Leistung that does not match. A null node ends
        // the search, and the depth limit stops it after 64 levels. The first match wins.
        for (int i = 0; node && depth < 64 && i < node->Count(); ++i) {
            TVubBase* child = node->Child(i);
            if (auto* l = dynamic_cast<TVubLeistung*>(child); l && l->GUID == guid)
                return l;
            if (TVubLeistung* found = findArticle(child, guid, depth + 1))
                return found;
        }
        return nullptr;
    }

    // A calculation line: the article of the pool's article list, per unit.
    TVubKalkLink* kalkLink(const json& o, const QString& where)
    {
        // The article is looked up in the list as filled so far and must be there already; unlike
        // executions, these lines are not resolved later.
        const TGUID guid = TextToGUID(text(o, "artikel", where));
        TVubLeistung* artikel = findArticle(Datenpool.Artikelliste.get(), guid);
        if (!artikel)
            fail(where + QStringLiteral("/artikel"), QStringLiteral("kein Artikel mit dieser GUID"));
        auto link = std::make_unique<TVubKalkLink>();
        link->GUID = newGuid(o, where);
        link->Artikel = artikel;
        link->Faktor = number(o, "faktor", where, 1.0);
        // The line's quantity script, run for every position of the LV.
        if (o.contains("mengenscript"))
            link->GetTextList() = lines(o, "mengenscript", where);
        return link.release();
    }

    // The allowed combinations of the Leistung's lists as a table: one
    // exclusion group per row, one item per list that the row names (an
    // empty name leaves the list free). With combinations allowed, a variant
    // of a list the table names is open only where a row agrees with the
    // choices made so far.
    void combinations(TVubLeistung& l, const json& o, const QString& where)
    {
        if (!o.is_object() || !o.contains("listen") || !o.contains("zeilen") || !o["listen"].is_array()
            || !o["zeilen"].is_array())
            fail(where, QStringLiteral("\"listen\" und \"zeilen\" erwartet"));
        // Keeps the order of "listen", since column i of every row belongs to lists[i].
        QList<TVubVariantList*> lists;
        for (size_t i = 0; i < o["listen"].size(); ++i) {
            const QString at = where + QStringLiteral("/listen/") + QString::number(i);
            TVubVariantList* list = findList(o["listen"][i], at);
            if (!l.VariantLists.contains(list))
                fail(at, QStringLiteral("die Leistung nutzt diese Variantenliste nicht"));
            lists << list;
        }
        // Set even if there are no rows. It changes how the exclusion groups are read: they then
        // state what is allowed.
        l.KombinationenErlaubt = true;
        for (size_t r = 0; r < o["zeilen"].size(); ++r) {
            const json& row = o["zeilen"][r];
            const QString at = where + QStringLiteral("/zeilen/") + QString::number(r);
            if (!row.is_array() || row.size() != size_t(lists.size()))
                fail(at, QStringLiteral("%1 Namen erwartet").arg(lists.size()));
            auto* group = new TVubExcludeList;
            group->Name = QStringLiteral("Kombination");
            // The key holds the row's index, so inserting a row in front shifts the GUIDs of the
            // rows behind it.
            group->GUID = QUuid::createUuidV5(l.GUID, QStringLiteral("Kombination %1").arg(r));
            for (qsizetype i = 0; i < lists.size(); ++i) {
                const QString name = text(row[size_t(i)], at + u'/' + QString::number(i));
                // With the lists Farbe and Form, the row ["Rot", ""] gives a group with one item
                // for Farbe, and ["Blau", "Rund"] a group with two.
                if (name.isEmpty())
                    continue;
                auto item = std::make_unique<TVubExcludeItem>();
                item->VariantList = lists[i];
                item->ExcludedVariants->Add(findVariant(lists[i], row[size_t(i)], at + u'/' + QString::number(i)));
                group->Add(item.release());
            }
            if (!l.Ausschluesse)
                l.Ausschluesse = std::make_unique<TVubBase>();
            l.Ausschluesse->Add(group);
        }
    }

    // Only the named variants of the pool's model list may use the part.
    void restrictToModels(TVubLeistung& l, const json& models, const QString& where)
    {
        // Found by its name, not through Datenpool.Modell; the first list called "Modell" is used.
        TVubVariantList* modell = nullptr;
        for (int i = 0; i < Datenpool.GlobaleVariantenlisten->Count() && !modell; ++i)
            if (auto* list = dynamic_cast<TVubVariantList*>(Datenpool.GlobaleVariantenlisten->Items(i));
                list && list->Name == QStringLiteral("Modell"))
                modell = list;
        if (!modell)
            fail(where, QStringLiteral("keine Variantenliste \"Modell\""));
        if (!l.VariantLists.contains(modell))
            l.VariantLists.append(modell);
        auto item = std::make_unique<TVubExcludeItem>();
        item->VariantList = modell;
        for (size_t i = 0; i < models.size(); ++i)
            item->ExcludedVariants->Add(findVariant(modell, models[i], where + u'/' + QString::number(i)));
        // Name and key are constant, so the group's GUID depends on the Leistung alone.
        addExcludeGroup(l, QStringLiteral("Modell"), QStringLiteral("Modell"), std::move(item));
    }

    void individualFields(TVubLeistung& l, const json& fields, const QString& where)
    {
        auto list = std::make_unique<TVubIndividualFeldListe>();
        // The keys of the object are the GUIDs of field descriptions, the values either a text or
        // an object with values by variant.
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const QString at = where + u'/' + QString::fromStdString(it.key());
            const TGUID guid = TextToGUID(QString::fromStdString(it.key()));
            TVubIFFieldDes* des = TVubIFFieldDes::FindByGUID(Datenpool.FeldDefinitionen.get(), guid);
            if (!des)
                fail(at, QStringLiteral("keine Feldbeschreibung mit dieser GUID"));
            auto* feld = new TVubIndividualFeld;
            feld->Beschreibung = des;
            feld->Wert = std::make_unique<TVubIFDataField>(des);
            list->Add(feld);
            // A value that is not an object must be text and holds for every variant.
            if (!it.value().is_object()) {
                feld->Wert->SetAsText(text(it.value(), at));
                continue;
            }
            // A value by the variant chosen in one list of the Leistung:
            // {"wert": the default, "liste": GUID, "werte": {variant: value}}.
            const json& v = it.value();
            feld->Wert->SetAsText(text(v, "wert", at));
            TVubVariantList* nach = findList(v.value("liste", json()), at + QStringLiteral("/liste"));
            if (!l.VariantLists.contains(nach))
                fail(at + QStringLiteral("/liste"), QStringLiteral("die Leistung nutzt diese Variantenliste nicht"));
            if (!v.contains("werte") || !v["werte"].is_object())
                fail(at + QStringLiteral("/werte"), QStringLiteral("Werte je Variante erwartet"));
            for (auto w = v["werte"].begin(); w != v["werte"].end(); ++w) {
                const QString wo = at + QStringLiteral("/werte/") + QString::fromStdString(w.key());
                // Called for its check alone: it stops the build if the list has no such variant.
                // The condition below stores the name as text, so a misspelling would otherwise go
                // unnoticed.
                findVariant(nach, json(w.key()), wo);
                auto element = std::make_unique<TVubFilterDataElement>();
                // With "wert" 10 and "werte" {"Rot": "12"}, the field holds 10 and gets one
                // element with 12 whose filter requires "Rot" in the list. Variants without an
                // entry get no element.
                element->Wert = std::make_unique<TVubIFDataField>(des);
                element->Wert->SetAsText(text(w.value(), wo));
                auto* bedingung = new TVubFilterItem;
                bedingung->StoredListGUID = nach->GUID;
                bedingung->Operator = 2; // equal
                bedingung->Optionen = quint16(1u << foLiteral);
                bedingung->Wert = QString::fromStdString(w.key());
                element->Filter = std::make_unique<TVubKaskadeFilter>();
                element->Filter->LeistungGUID = l.GUID;
                element->Filter->Bedingungen->Add(bedingung);
                feld->Elemente->Add(element.release());
            }
        }
        // Handed over only when all fields are read, so a failure leaves the Leistung without a
        // partial list.
        l.IndividualFields = std::move(list);
    }

    void container(const json& o, const QString& where)
    {
        // Both numbers are zero-based positions: "haupt" 3 is the fourth main container, "unter" 0
        // its first child. Without "unter" the entries go straight into the main container.
        const int haupt = int(number(o, "haupt", where, -1));
        const int unter = int(number(o, "unter", where, -1));
        const TVubBase* all = Datenpool.Hauptcontainer.get();
        TVubBase* main = haupt >= 0 && haupt < all->Count() ? all->Child(haupt) : nullptr;
        if (!main)
            fail(where + QStringLiteral("/haupt"), QStringLiteral("keine Hauptart %1").arg(haupt));
        TVubBase* target = unter < 0 ? main : unter < main->Count() ? main->Child(unter) : nullptr;
        if (!target)
            fail(where + QStringLiteral("/unter"), QStringLiteral("keine Unterart %1").arg(unter));
        if (o.contains("leistungen"))
            for (size_t i = 0; i < o["leistungen"].size(); ++i)
                target->Add(leistung(o["leistungen"][i], where + QStringLiteral("/leistungen/") + QString::number(i)));
    }

    template <class T>
    T* script(const json& o, const QString& where)
    {
        // Works for any type with Name and Text. The lines are joined with CR LF and no break at
        // the end: "a" and "b" give "a\r\nb".
        auto* unit = new T;
        unit->Name = text(o, "name", where);
        unit->Text = lines(o, "text", where).join(QStringLiteral("\r\n"));
        return unit;
    }

    // A picture of the layer folder's "Grafiken" (the generator draws it).
    void picture(const json& o, const QString& where)
    {
        auto* picture = new TVubPicture;
        // Added before its data is read, so the list owns it even if a check below fails.
        Datenpool.Bilddefinitionen->Add(picture);
        picture->GUID = newGuid(o, where);
        picture->Name = text(o, "name", where);
        const QString datei = text(o, "datei", where);
        // The folder is put in front below, so the entry may carry no separator of either kind:
        // "ziegel.png" is stored as "Grafiken\ziegel.png".
        if (datei.isEmpty() || datei.contains(u'/') || datei.contains(u'\\'))
            fail(where + QStringLiteral("/datei"), QStringLiteral("Dateiname ohne Ordner erwartet"));
        picture->Datei = QStringLiteral("Grafiken\\") + datei;
    }

    void documentList(const json& o, const QString& where)
    {
        // A list without "dokumente" is added empty. Documents point back to their list, and that
        // pointer survives the release() at the end.
        auto list = std::make_unique<TVubDocumentList>();
        list->Name = text(o, "liste", where);
        const json none = json::array();
        const json& documents = o.contains("dokumente") ? o["dokumente"] : none;
        for (size_t i = 0; i < documents.size(); ++i) {
            const QString at = where + QStringLiteral("/dokumente/") + QString::number(i);
            auto* document = new TVubDocument;
            document->GUID->GUID = newGuid(documents[i], at);
            document->Titel = text(documents[i], "titel", at);
            document->Verweis = text(documents[i], "verweis", at);
            document->SetListe(list.get());
            list->Add(document);
        }
        Datenpool.Dokumente->Add(list.release());
    }

    // The data sheet of a Leistung: a filter without conditions holding the link.
    void dataSheet(TVubLeistung& l, const json& v, const QString& where)
    {
        // The document has to be read already, which is why the document section comes before
        // articles and containers. The link refers to it and makes no copy.
        TVubDocument* document = FindDocumentByGUID(TextToGUID(text(v, where)));
        if (!document)
            fail(where, QStringLiteral("kein Dokument mit dieser GUID"));
        auto filter = std::make_unique<TVubFilter>();
        filter->Name = QStringLiteral("Datenblatt");
        filter->LeistungGUID = l.GUID; // as a load binds it
        auto link = std::make_unique<TVubDocumentLink>();
        link->SetZiel(document);
        filter->Add(link.release());
        l.GetFilterList()->Add(filter.release());
    }

    void exchangeList(const json& o, const QString& where)
    {
        auto list = std::make_unique<TVubAustauschListe>();
        list->Name = text(o, "name", where);
        list->GUID = newGuid(o, where);
        // Source and target list are both required, as a missing key fails in findList.
        list->Quellliste = findList(o.value("quelle", json()), where + QStringLiteral("/quelle"));
        list->Zielliste = findList(o.value("ziel", json()), where + QStringLiteral("/ziel"));
        // The record names its lists among the pool's own ones only.
        if (list->Quellliste->GetFlag(vbfShared) || list->Zielliste->GetFlag(vbfShared))
            fail(where, QStringLiteral("Austauschlisten nennen nur eigene Variantenlisten"));
        const json none = json::array();
        // Source variants may be left out, the target variant may not: its missing key arrives as
        // null and fails in findVariant. Each name is looked up in its own list, source or target.
        const json& sources = o.contains("quellvarianten") ? o["quellvarianten"] : none;
        for (size_t i = 0; i < sources.size(); ++i)
            list->Quellvarianten->Add(findVariant(list->Quellliste, sources[i], where + QStringLiteral("/quellvarianten/") + QString::number(i)));
        list->Zielvariante = findVariant(list->Zielliste, o.value("zielvariante", json()), where + QStringLiteral("/zielvariante"));
        Datenpool.Austauschlisten->Add(list.release());
    }

    TVubNeigungsBereich* pitchRange(const json& o, const QString& where)
    {
        auto* range = new TVubNeigungsBereich;
        // An entry with only "von" 22 covers 22 to 90 and has -1 in all four values; an empty
        // entry covers 0 to 90.
        range->NeigungVon = number(o, "von", where);
        range->NeigungBis = number(o, "bis", where, 90.0);
        range->Wert1 = number(o, "wert1", where, -1.0);
        range->Wert2 = number(o, "wert2", where, -1.0);
        range->Wert3 = number(o, "wert3", where, -1.0);
        range->Wert4 = number(o, "wert4", where, -1.0);
        return range;
    }

    // An execution waiting for its article. The pointer is borrowed from the variant list that
    // owns the execution.
    struct PendingExecution {
        TVubAusfuehrung* execution;
        TGUID artikel;
        QString where;
    };

    const QString m_source;
    // The caller's set, extended by each build. Passing the same set for several documents makes a
    // GUID used in two of them an error; it must outlive the builder.
    QSet<QString>& m_seen;
    QList<PendingExecution> m_executions;
};

} // namespace

// Returns an empty string on success and the error text otherwise. Nothing is rolled back, so
// after an error the caller has to discard or reset the pool itself.
QString FillPoolFromJson(const json& doc, const QString& source, QSet<QString>& seen)
{
    try {
        if (!doc.is_object())
            return source + QStringLiteral(": JSON-Objekt erwartet");
        Builder(source, seen).fill(doc);
    } catch (const Fault& f) {
        return f.text;
    } catch (const std::exception& e) {
        // Errors thrown by the JSON library itself, such as a wrong type in get, end here. They
        // carry the source but not the path that a Fault has.
        return source + QStringLiteral(": ") + QString::fromUtf8(e.what());
    }
    return QString();
}
