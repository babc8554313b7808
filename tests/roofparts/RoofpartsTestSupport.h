#pragma once
// Helpers of the roof-part tests: stream round trips, old record versions
// and XML elements read by a registered class.

#include "CadTestSupport.h"

#include "roofparts/Flachdachsystem.h"

#include <pugixml.hpp>

namespace rooftest {

// The object's record with the version byte of one class level replaced and
// the last bytes cut off (the fields the older version lacks).
QByteArray AlteFassung(TQivPersistent& objekt, const TQivPersistentClass& klasse, quint8 version, int weniger);

// A new object of T loaded from the bytes.
template <class T>
std::unique_ptr<T> Geladen(const QByteArray& bytes)
{
    auto t = std::make_unique<T>();
    cadtest::LoadFrom(*t, bytes);
    return t;
}

template <class T>
std::unique_ptr<T> Kopie(T& objekt)
{
    return Geladen<T>(cadtest::Saved(objekt));
}

// The part read from its XML element by the class the element names.
std::unique_ptr<TFlachdachsystem> AusXML(const char* xml);
// The part's own element as SaveToXML writes it.
pugi::xml_node ZuXML(TCADBase& teil, pugi::xml_document& doc);

// The areas among the part's children.
std::vector<TFlaeche*> Flaechen(TCADBase& teil);
// Each coordinate within 1e-9.
bool Bei(const RPunkt& a, const RPunkt& b);
// The plan middle of an area's corners.
RPunkt Mitte(TFlaeche& f);
// A zoom factor for which the drawing's scale is exactly 1:n.
void setzeMassstab(double n);

} // namespace rooftest
