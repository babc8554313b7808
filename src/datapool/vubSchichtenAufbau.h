#pragma once
// The model side of the layer build-up frame: which files and folders below
// the layer folder are layers, the entries of the layer-file tree, the
// project's variant choices taken from and rebuilt out of layer positions,
// and which ".std" file the frame loads.

#include "datapool/vubBase.h"

#include <QImage>
#include <QList>
#include <QStringList>

class TVubPosition;
class TVubSchicht;
class TWerteTabelle;

// Set whenever a build-up changes in a way that asks for a new LV.
extern bool SchichtenGeaendert;
// The program-wide mark that the LV no longer fits the layer build-up: set
// with every such change (layer frame, project options), cleared by a build.
extern bool LVVeraltet;

// ".pl2", and not "allgemein.pl2", "dachsystemteile.pl2" or "ziegel.pl2".
bool IsSchichtDatei(const QString& path);
// ".pl2" whose name begins with "abriss" or "abriß" (any case).
bool IsAbrissSchichtDatei(const QString& path);
// The roof-system parts pool, "dachsystemteile.pl2", wherever it lies.
bool IsDachsystemteilSchicht(const QString& path);
// A covering layer: its file path holds "eindeckung", and it is not the
// roof-system parts pool.
bool IsEindeckungsSchicht(const QString& path);
// Whether the folder or one below it (not "archiv") holds a layer file.
bool HasSchichtDateien(const QString& folder);

// One entry of the layer-file tree.
class TSchichtItem : public TVubBase {
    QIV_CLASS(TSchichtItem, TVubBase)
public:
    // The picture beside the entry (its path with ".jpg"); null for none.
    QImage Bild;
    QString Name;
    // The layer file, or the folder when it holds "abriß.pl2" or
    // "standard.pl2"; empty for a folder that only groups others.
    QString Pfad;
};

// The size a picture is drawn at in the tree; the node is 18 higher.
inline constexpr int SchichtBildBreite = 120;
inline constexpr int SchichtBildHoehe = 60;

// Adds the layer folders and files of folder below parent, each level sorted
// by name (lower-cased); vorwahl receives the entry whose file is the
// argument (compared lower-cased; a folder by its "standard.pl2").
void AddSchichtenFolder(TVubBase& parent, const QString& folder, const QString& argument,
                        TSchichtItem** vorwahl);

// For every entry of the table and each "name=value" line of the position's
// variant lines whose name the key names for the layer file: the entry's
// values become that value.
void ApplyPositionChoices(TWerteTabelle& tabelle, const QString& layerFile, const TVubPosition& position);
// The table made again from the layers' standard and verge positions (new
// covering first, then demolition): the first value of each key wins.
void RebuildProjektKeyList(TWerteTabelle& tabelle, const QList<TVubSchicht*>& neu,
                           const QList<TVubSchicht*>& abriss);

// The ".std" file the frame loads: with exactly one argument the first that
// exists of the argument as ".std", "Standard.std" in its folder and in the
// folder above; else (or when none exists) the program's own.
QString StandardDateiZumLaden(const QStringList& argumente, const QString& programmDatei);
