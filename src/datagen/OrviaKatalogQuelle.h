#pragma once
// The roof-window catalogue "orvia_planer.pln" from its readable source
// (data-src/Orvia/orvia_planer.json): the catalogue tree, the long-text
// table and the two rule lists, built the same way by the generator and by
// the tests, so that the shipped file and its source can be compared.
//
// An entry of the tree may stand for a row of entries: "je" names
// placeholders with their values ({"groesse": ["M04", "M06"], "h": [...]});
// the entry is made once per combination (the first placeholder outermost)
// with "{groesse}", "{h}" ... replaced in every text. With a placeholder
// "groesse" the entry's light area (technical value 11) and the price of
// its calculation lines ("preisJeQm" times width times length) follow the
// size. Identifiers are derived from the names, so every run writes the
// same bytes.

#include "planner/PlanerBase.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <nlohmann/json.hpp>

struct TOrviaKatalogQuelle {
    std::unique_ptr<TBase> Katalog;
    std::unique_ptr<TBase> Langtexte;
    std::unique_ptr<TBase> Zuordnungsregeln;
    std::unique_ptr<TBase> Ausschlussregeln;
};

// Builds the four objects; empty when it worked, else "<JSON path>: <fault>".
QString BaueOrviaKatalog(const nlohmann::ordered_json& quelle, TOrviaKatalogQuelle& katalog);
// The file bytes: the four objects one after the other.
QByteArray OrviaKatalogBytes(TOrviaKatalogQuelle& katalog);
