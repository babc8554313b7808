#pragma once
// Building elements of the XML files the program writes (project XML, take-off
// XML, data-pool exports) on pugixml, which keeps attributes in the order they
// are set.

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

// `name` made a valid XML element name: every character other than an ASCII
// letter or digit, '-', '.', '_' or a non-ASCII character becomes '_'; an
// empty name becomes "Unbekannt"; a name that does not begin with a letter,
// '_' or a non-ASCII character gets a leading '_'.
QString XMLElementName(const QString& name);

// A new element with the cleaned `name`, appended as the last child of
// `parent` (an element or the document), with the attributes set in list
// order. `names` and `values` must have the same length.
pugi::xml_node NewXMLElement(pugi::xml_node parent, const QString& name, const QStringList& names = {},
                             const QStringList& values = {});
