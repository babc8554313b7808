#pragma once
// The lists of the loaded data pool that the data-pool objects resolve their
// stored references against. Exactly one pool is loaded at a time; the
// loader fills this state and the release empties it.

#include "datapool/vubBase.h"

#include <QList>
#include <memory>

class TVubLeistung;
class TVubPicture;
class TVubVariant;
class TVubVariantList;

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
    // Every Leistung of the article tree, in tree order; borrowed. Calculation
    // links find their article here.
    QList<TVubLeistung*> ArtikelIndex;
    // The picture definitions (owned) and the flat index of their pictures.
    std::unique_ptr<TVubBase> Bilddefinitionen;
    QList<TVubPicture*> Bildindex;
    // The list "Modell" of the global variant lists and its variant of the
    // loaded file; borrowed.
    TVubVariantList* Modell = nullptr;
    TVubVariant* AktuellesModell = nullptr;
    // Full path of the loaded pool file; empty while none is loaded.
    QString GeladeneDatei;
    // The data-pool base folder, with a trailing separator.
    QString Basisverzeichnis;
    // The folder of the pool file being written, only while it is written:
    // pictures held in memory are exported beside it then, and only then.
    QString BildExportOrdner;
    // The pool's article-number template with the field "LeistungsArtikelCode".
    QString ArtikelnummerVorlage;
};

// The layer folder below the base folder, as stored.
inline const QString SchichtenVerzeichnis = QStringLiteral("Tegmora\\Schichten\\Dach");

extern TDatenpoolGlobals Datenpool;

// Frees every list (the borrowed entries are dropped first) and empties the
// index.
void ResetDatenpoolGlobals();

// Every Leistung in the containers and in the Leistung pool, depth first.
QList<TVubLeistung*> AlleContainerLeistungen();
