#pragma once
// The lists of the loaded data pool that the data-pool objects resolve their
// stored references against. Exactly one pool is loaded at a time; the
// loader fills this state and the release empties it.

#include "datapool/vubBase.h"

#include <QList>
#include <memory>

class TVubLeistung;

struct TDatenpoolGlobals {
    // The global variant lists; the entries flagged shared are lent by
    // AllgemeinVariantenlisten.
    std::unique_ptr<TVubBase> GlobaleVariantenlisten;
    // Those of the shared files.
    std::unique_ptr<TVubBase> AllgemeinVariantenlisten;
    // One main container per main kind, at the index of its main kind.
    std::unique_ptr<TVubBase> Hauptcontainer;
    // The Leistungen offered outside the take-off types, when not inside
    // Hauptcontainer.
    std::unique_ptr<TVubBase> LeistungsPool;
    // Every Leistung of the file being read, in file order; borrowed, only
    // while a file is read.
    QList<TVubLeistung*> LeistungsIndex;
};

extern TDatenpoolGlobals Datenpool;

// Frees every list (the borrowed entries are dropped first) and empties the
// index.
void ResetDatenpoolGlobals();

// Every Leistung in the containers and in the Leistung pool, depth first.
QList<TVubLeistung*> AlleContainerLeistungen();
