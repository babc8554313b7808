#pragma once
// The copy file of the edit commands: a count, then that many complete
// objects of the object stream (class number, then the object's own data).

#include "cad/cadtypes.h"

#include <QByteArray>
#include <memory>
#include <vector>

// The bytes of the file for the objects, in their order.
QByteArray SchreibeZwischenablage(const std::vector<TCADBase*>& objekte);

// Every object of the file, or EReadError naming the first damage: nothing
// is handed out from a file that cannot be read whole. Objects that are no
// CAD objects count as damage too.
std::vector<std::unique_ptr<TCADBase>> LiesZwischenablage(const QByteArray& daten);
