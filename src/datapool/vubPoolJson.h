#pragma once
// The readable source of our sample pools: one JSON document per pool file,
// turned into the objects of the loaded pool (the generator then writes them
// with SavePl2). The shared files are loaded first, so references by GUID
// find the lists of the shared files as well.

#include <QSet>
#include <QString>
#include <nlohmann/json.hpp>

#include "foundation/GuidCompat.h"

// Adds the content of doc to the loaded pool. On a fault (unknown or doubled
// GUID, a reference to nothing, a value of the wrong kind) the text names the
// source and the JSON path; empty when all went well. Every GUID met is
// added to seen, so doubles across files are found too.
QString FillPoolFromJson(const nlohmann::ordered_json& doc, const QString& source, QSet<QString>& seen);
