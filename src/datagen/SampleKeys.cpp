/*
 * Walks a JSON document along a table that lists, for each kind of object, the permitted keys and
 * the kind of whatever lies below them. UnknownSampleKey starts at the kind "ordner" or "datei";
 * check tests the keys of one object and checkBelow leads it on to the next level. The first
 * unknown key throws Unknown, which leaves the recursion at once and becomes the message. Only key
 * names are tested, not types, values or required keys.
 */
#include "datagen/SampleKeys.h"

#include <map>
#include <string>
#include <vector>

using json = nlohmann::ordered_json;

namespace {

// A key and the kind of the objects below it (itself or its array's
// entries); an empty kind: a value, or a map whose keys are data.
struct Key {
    const char* name;
    // A name to look up in kinds(). With an empty kind the content below the key is not examined
    // at all.
    const char* kind = "";
};

// If switchKey is set, check uses the keys of the chosen kind and ignores those listed here, which
// is why "knoten" has none.
struct Kind {
    std::vector<Key> keys;
    // An object that is one of two kinds: with this key the first,
    // without it the second ("gruppe": a group, else a Leistung).
    const char* switchKey = nullptr;
    const char* withKey = nullptr;
    const char* withoutKey = nullptr;
};

// Every kind of object of the sources and its keys. New fields of the
// generator go here.
const std::map<std::string, Kind>& kinds()
{
    // Every kind named in a key or a switch must have its own entry, because check looks it up
    // with at() and UnknownSampleKey does not catch the exception for a missing one. The same key
    // can differ by place: "felder" leads to "feld" objects in a "datei" but is a plain value in a
    // "leistung".
    static const std::map<std::string, Kind> table = {
        {"ordner", {{{"beschreibung"}, {"farbe"}, {"prozessor"}}}},
        {"datei",
         {{{"version"},
           {"name"},
           {"titeltext"},
           {"hersteller"},
           {"dateititel"},
           {"guid"},
           {"eindeckungswerte"},
           {"reihenfolge"},
           {"beschreibung"},
           {"farbe"},
           {"grafiken", "grafik"},
           {"variantenlisten", "variantenliste"},
           {"felder", "feld"},
           {"bilder", "bild"},
           {"dokumente", "dokumentliste"},
           {"artikel", "knoten"},
           {"container", "container"},
           {"leistungspool", "leistung"},
           {"titel"},
           {"texte", "script"},
           {"scriptunits", "script"},
           {"trenntexte"},
           {"austausch", "austausch"},
           {"neigungsbereiche", "neigungsbereich"}}}},
        {"grafik", {{{"datei"}, {"farbe"}}}},
        {"variantenliste", {{{"guid"}, {"name"}, {"code"}, {"varianten", "variante"}}}},
        {"variante",
         {{{"guid"}, {"name"}, {"code"}, {"beschreibung"}, {"standard"}, {"artikel"}, {"faktor"}, {"mengenscript"},
           {"kalk", "kalk"}}}},
        {"feld", {{{"guid"}, {"name"}, {"standard"}, {"zusatztext"}}}},
        {"bild", {{{"guid"}, {"name"}, {"datei"}}}},
        {"dokumentliste", {{{"liste"}, {"dokumente", "dokument"}}}},
        {"dokument", {{{"guid"}, {"titel"}, {"verweis"}}}},
        {"knoten", {{}, "gruppe", "gruppe", "leistung"}},
        {"gruppe", {{{"gruppe"}, {"inhalt", "knoten"}}}},
        {"container", {{{"haupt"}, {"unter"}, {"leistungen", "leistung"}}}},
        {"leistung",
         {{{"guid"},
           {"name"},
           {"klasse"},
           {"einheit"},
           {"artikelnummer"},
           {"langtext"},
           {"preis"},
           {"preiseinheit"},
           {"baustellenzeit"},
           {"werkstattzeit"},
           {"verschnitt"},
           {"deckbreite"},
           {"kalkwert1"},
           {"standard"},
           {"textposition"},
           {"script"},
           {"vorscript"},
           {"umlage", "umlage"},
           {"listen"},
           {"nurModell"},
           {"kombinationen", "kombinationen"},
           {"preisregeln", "preisregel"},
           {"kalk", "kalk"},
           {"hersteller", "herstellerartikel"},
           {"felder"},
           {"bild"},
           {"datenblatt"}}}},
        {"preisregel", {{{"liste"}, {"preis"}, {"varianten"}}}},
        {"kombinationen", {{{"listen"}, {"zeilen"}}}},
        {"umlage", {{{"haupt"}, {"unter"}}}},
        {"kalk", {{{"artikel"}, {"guid"}, {"faktor"}, {"mengenscript"}}}},
        {"herstellerartikel", {{{"code"}, {"nummer"}, {"ean"}, {"preis"}, {"gewicht"}}}},
        {"script", {{{"name"}, {"text"}}}},
        {"austausch", {{{"name"}, {"guid"}, {"quelle"}, {"ziel"}, {"quellvarianten"}, {"zielvariante"}}}},
        {"neigungsbereich", {{{"von"}, {"bis"}, {"wert1"}, {"wert2"}, {"wert3"}, {"wert4"}}}},
    };
    return table;
}

struct Unknown {
    std::string path;
};

void check(const json& v, const std::string& kindName, const std::string& path, int depth);

// An array and a single object are both accepted for any key with a kind. The index of an array
// entry becomes part of the path, but array and entry together count as one level of depth.
void checkBelow(const json& v, const char* kind, const std::string& path, int depth)
{
    if (!*kind)
        return;
    if (v.is_array()) {
        for (size_t i = 0; i < v.size(); ++i)
            check(v[i], kind, path + '/' + std::to_string(i), depth + 1);
    } else {
        check(v, kind, path, depth + 1);
    }
}

void check(const json& v, const std::string& kindName, const std::string& path, int depth)
{
    // Nesting beyond this is no source of ours; the generator's reader
    // reports what it cannot use.
    if (!v.is_object() || depth > 64)
        return;
    const Kind* kind = &kinds().at(kindName);
    // The switch is resolved once, so the chosen kind must not have a switch itself. "knoten" and
    // "gruppe" refer to each other, which allows groups within groups.
    if (kind->switchKey)
        kind = &kinds().at(v.contains(kind->switchKey) ? kind->withKey : kind->withoutKey);
    for (auto it = v.begin(); it != v.end(); ++it) {
        const Key* known = nullptr;
        for (const Key& k : kind->keys)
            if (it.key() == k.name)
                known = &k;
        const std::string here = path + '/' + it.key();
        if (!known)
            throw Unknown{here};
        // Going down before the next key makes the search depth-first: an unknown key inside an
        // early subtree is reported before one that follows at the upper level.
        checkBelow(it.value(), known->kind, here, depth);
    }
}

} // namespace

QString UnknownSampleKey(const json& doc, const QString& source, bool folder)
{
    try {
        // The path starts empty and each level adds "/key". In {"artikel": [{"gruppe": "A",
        // "inhalt": [{"naem": "B"}]}]} the inner object has no "gruppe", is checked as a
        // "leistung" and gives "/artikel/0/inhalt/0/naem".
        check(doc, folder ? "ordner" : "datei", std::string(), 0);
    } catch (const Unknown& u) {
        return source + QStringLiteral(": ") + QString::fromStdString(u.path) + QStringLiteral(": unbekannter Schlüssel");
    }
    return QString();
}
