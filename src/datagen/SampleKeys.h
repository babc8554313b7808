#pragma once
// The keys a sample-pool source may use, per kind of object, so that a
// misspelt key stops the build instead of being ignored.

#include <QString>
#include <nlohmann/json.hpp>

// Empty when every key of the document is known; otherwise
// "<source>: <JSON path>: unbekannter Schlüssel" for the first unknown one.
// A folder description ("_ordner.json") has kinds of its own.
QString UnknownSampleKey(const nlohmann::ordered_json& doc, const QString& source, bool folder);
