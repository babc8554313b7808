#pragma once
// The lists of the loaded data pool that the data-pool objects resolve their
// stored references against. Exactly one pool is loaded at a time; the
// loader fills this state and the release empties it.

#include "datapool/vubBase.h"

#include <QByteArray>
#include <QList>
#include <array>
#include <functional>
#include <memory>

class TVubHerstellerArtikelnummer;
class TVubIFFieldDes;
class TVubLeistung;
class TVubPicture;
class TVubTextObjekt;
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
    // Every Leistung of the main containers, then of the Leistung pool, depth
    // first; borrowed (RebuildLeistungIndex).
    QList<TVubLeistung*> LeistungsIndex;
    // Every Leistung of the article tree, in tree order; borrowed. Calculation
    // links find their article here.
    QList<TVubLeistung*> ArtikelIndex;
    // The children of the first main container of the main file, only while
    // it is read: assignments store their references as indexes into it.
    QList<TVubBase*> Zuordnungsindex;
    // The pool's exchange lists, in rule order (owned).
    std::unique_ptr<TVubBase> Austauschlisten;
    // The article tree (owned; the entries flagged shared are lent by
    // AllgemeinArtikelliste) and that of the shared files.
    std::unique_ptr<TVubBase> Artikelliste;
    std::unique_ptr<TVubBase> AllgemeinArtikelliste;
    // Containers of the shared files; Hauptcontainer borrows their children.
    std::unique_ptr<TVubBase> AllgemeinContainer;
    // The container trees of the roof-system and extra file merged into
    // AllgemeinContainer (which borrows from them).
    std::unique_ptr<TVubBase> SeitenContainer;
    std::unique_ptr<TVubBase> AllgemeinBilddefinitionen;
    std::unique_ptr<TVubBase> Titel;
    // Script units and text objects; the shared entries are lent by AllgemeinTexte.
    std::unique_ptr<TVubBase> Texte;
    std::unique_ptr<TVubBase> AllgemeinTexte;
    std::unique_ptr<TVubBase> Reserve204;
    std::unique_ptr<TVubBase> ScriptUnits;
    std::unique_ptr<TVubBase> Reserve223;
    // Every text object of Texte, sorted by name; borrowed.
    QList<TVubTextObjekt*> Textobjekte;
    // Every Leistung of AllgemeinArtikelliste (not below a Leistung); borrowed.
    QList<TVubLeistung*> AllgemeinArtikelIndex;
    // Every maker article record of the pool's Leistungen, articles first;
    // borrowed (RebuildHerstellerArtikelIndex).
    QList<TVubHerstellerArtikelnummer*> HerstellerArtikelIndex;
    // Groups mirroring the containers down to their Leistungen: the groups
    // are owned (freed by ResetDatenpoolLists), the Leistungen borrowed.
    std::unique_ptr<TVubBase> ArtikelBaum;
    QString DatenpoolTitel;
    QString DatenpoolName;
    QString Hersteller;
    QString DateiTitel;
    QString Hinweistexte;
    TGUID DatenpoolGUID;
    // Processing orders of the LV generation.
    QByteArray Kantentypen;         // 95
    QByteArray Punkttypen;          // 115
    QByteArray Haupttypen;          // 41
    QByteArray Dachflaechenklassen; // 25
    QByteArray Wandflaechenklassen; // 6
    QByteArray Wandpunkte;          // 2
    std::array<QByteArray, 4> Dachsystemfamilien; // 26, 26, 28, 23
    // The picture definitions (owned) and the flat index of their pictures.
    std::unique_ptr<TVubBase> Bilddefinitionen;
    QList<TVubPicture*> Bildindex;
    // The list "Modell" of the global variant lists and its variant of the
    // loaded file; borrowed.
    TVubVariantList* Modell = nullptr;
    TVubVariant* AktuellesModell = nullptr;
    // Full path of the loaded pool file; empty while none is loaded.
    QString GeladeneDatei;
    // The data-pool base folder, with a trailing separator; the program's
    // data tree (BaseFolder) until a pool file is loaded.
    QString Basisverzeichnis;
    // The folder of the pool file being written, only while it is written:
    // pictures held in memory are exported beside it then, and only then.
    QString BildExportOrdner;
    // Only while a pool file is written: records leave out their modified
    // bit, which every load clears anyway, so a file loads and writes back
    // to the same bytes.
    bool SchreibtPoolDatei = false;
    // The pool's article-number template with the field "LeistungsArtikelCode".
    QString ArtikelnummerVorlage;
    // The covering defaults; position p at index p - 1.
    std::array<double, 27> Eindeckungswerte = defaultEindeckungswerte();
    // Pitch ranges (TVubNeigungsBereich), in their order.
    std::unique_ptr<TVubBase> Neigungsbereiche;
    // The documents group: document lists with their documents.
    std::unique_ptr<TVubBase> Dokumente;
    // The descriptions of the individual fields (TVubIFFieldDes).
    std::unique_ptr<TVubBase> FeldDefinitionen;
    // Those of FeldDefinitionen sorted by the length of their names, longest
    // first; borrowed.
    QList<TVubIFFieldDes*> FeldDefinitionenNachLaenge;
    // The documents and field descriptions of the roof-system and extra
    // file (owned); Dokumente and FeldDefinitionen borrow them.
    std::unique_ptr<TVubBase> DachsystemteilDokumente;
    std::unique_ptr<TVubBase> SeitenFeldDefinitionen;
    // Every node of AllgemeinContainer, the root first; borrowed.
    QList<TVubBase*> AllgemeinKnoten;
    // The language code of the translation applied to the pool.
    QString Sprache;
    // Separator texts (TVubTrenntext).
    std::unique_ptr<TVubBase> Trenntexte;
    // The long texts of the pool (TOrviaLangtextListe); none without a file.
    std::unique_ptr<TQivPersistent> Langtexte;

    static std::array<double, 27> defaultEindeckungswerte()
    {
        std::array<double, 27> values;
        values.fill(-1.0);
        return values;
    }
};

// The layer folder below the base folder, as stored.
inline const QString SchichtenVerzeichnis = QStringLiteral("Tegmora\\Schichten\\Dach");

extern TDatenpoolGlobals Datenpool;

// Frees every list (the borrowed entries are dropped first) and empties the
// index.
void ResetDatenpoolGlobals();
// Frees the lists of the loaded pool only (the scalars and tables stay).
void ResetDatenpoolLists();
// Counts the releases of pool lists: whoever keeps a pool object past a load
// compares the number it saw with this one.
extern quint64 DatenpoolGeneration;
// Run before the lists of the loaded pool are freed: whoever shows their
// objects lets go of them. Unset: nothing runs.
extern std::function<void()> DatenpoolFreigabeHook;

// Every Leistung in the containers and in the Leistung pool, depth first.
QList<TVubLeistung*> AlleContainerLeistungen();
