#pragma once
// Building elements of the XML files the program writes (project XML, take-off
// XML, data-pool exports) on pugixml, which keeps attributes in the order they
// are set. pugixml cannot hold an element outside the tree, so the helpers
// append every new element to the node they are given at once: a writer
// creates each element where it belongs.

#include <QString>
#include <QStringList>

#include <pugixml.hpp>

// True when `name` is an XML 1.0 name without a colon (a colon would make
// the element name a namespace prefix that no file declares).
bool IsValidXMLName(const QString& name);

// `name` made a valid XML element name: a valid name is kept as it is;
// otherwise every ASCII character other than a letter, a digit, '-', '.' or
// '_' becomes '_' (other characters are kept), an empty name becomes
// "Unbekannt", a name that does not begin with an ASCII letter, '_' or a
// non-ASCII character gets a leading '_', and a name that is still not valid
// becomes "Unbekannt".
QString MakeValidXMLName(const QString& name);

// A new element with the cleaned `name`, appended as the last child of
// `parent` (an element or the document), with the attributes set in list
// order; attribute names are taken as they are. `names` and `values` must
// have the same length.
pugi::xml_node NewXMLElement(pugi::xml_node parent, const QString& name, const QStringList& names = {},
                             const QStringList& values = {});

// NewXMLElement with a text node of `text` as the element's only child.
pugi::xml_node NewXMLTextElement(pugi::xml_node parent, const QString& name, const QString& text,
                                 const QStringList& names = {}, const QStringList& values = {});
