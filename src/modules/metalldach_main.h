#pragma once
// The standing-seam metal-roof module's record and the state its entries
// share: the result block of the last call, which the module owns until
// its next Run or DoCreateLV.

#include "datapool/vubProzessoren.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TProjekt;

// The metal module's folder, the name of its processor record.
inline constexpr const char* MetalldachProzessorName = "Metalldeckung";

// The last result block of the metal module; empty before the first.
extern QByteArray MetalldachErgebnisStream;

// Both modules' AfterRun: the main window rebuilds its settings menu, the
// drawing, the LV page and the views bar. gui installs it.
extern std::function<void()> EindeckungsmodulAfterRunHook;
void EindeckungsmodulAfterRun();
// The drawing's eye point at the modules' start: 10 km above the origin.
void EindeckungsmodulAugpunkt();

bool MetalldachDescribe(QString& caption, QString& hint);
void MetalldachAfterRun();
// The start of every Run and DoCreateLV: the previous result block goes.
void MetalldachErgebnisFreigeben();
// The last step of Run and DoCreateLV: the project goes into the result
// block and is freed (the current-project global is emptied when it was
// that project); the block and its length are handed out.
void MetalldachErgebnisAusgeben(TProjekt* projekt, const char*& resultData, qint32& resultSize);

// The record as the metal module fills it; it offers its Run once gui
// has set the window hook.
TEingebauterProzessor MetalldachProzessor();

// Unit start: the module id of "Metalleindeckung", the record registered.
void MetalldachMainInitialization();

// --- the module's window run ---------------------------------------------------

class TCADBase;
class TScharenFeld;

// Opens the module's window on the current project and returns when it
// closes; gui installs it. Without it the module offers no Run.
extern std::function<void()> MetalldachFensterHook;

// Every stored seam field of the project's faces gets its face, is cut at
// the face's openings and is drawn with the project.
void RegisterScharenfelder(TProjekt& projekt);
// The first object, from the project down at most four levels, whose
// module data object holds the seam field; none when no owner is found.
TCADBase* FindeScharenfeldBesitzer(TProjekt& projekt, TScharenFeld* feld);
// The project's module-object event: the seam fields of the face shown in
// the detail view are drawn and picked with the project.
void MetalldachSammleModulObjekte(TProjekt& projekt, TCADBase* detailObjekt);
// The module's Run: its own copy of the project in the window, then the
// project handed back. A copy freed while the window was open is reported
// and hands back no block.
bool MetalldachRun(const char* data, qint32 size, const char*& resultData, qint32& resultSize,
                   const QString& layerFile);

// --- computable single areas of panel shapes ---------------------------------------

class TFlaeche;
class TPolygon;
struct RPunkt;

// Corners of a shape or of one strip, in metres.
using TPA = std::vector<RPunkt>;

double Skalarprodukt(const RPunkt& p, const RPunkt& achse);
// The part of the closed polygon on one side (+1 or -1) of the plane of all
// points whose dot product with the axis is the level.
TPA SchneideHalbraum(const TPA& punkte, double niveau, int seite, const RPunkt& achse);
// The polygon without repeated corners, also none between last and first.
TPA EntferneDoppeltePunkte(const TPA& punkte);
// Shapes of five or more corners cut into trapezoid strips parallel to their
// longest edge; none when fewer than two strips come out or a strip is no
// triangle or quadrilateral.
std::unique_ptr<TCADBase> ZerlegeInStreifen(TFlaeche& form);

// The single areas reported for a flattened panel shape: the core's
// decomposition, replaced by the strip split when that has more than one
// area and the split succeeds.
struct TScharenEinzelflaechen {
    std::unique_ptr<TCADBase> Streifen; // the strip split, when it is used
    std::vector<TPolygon*> Flaechen;    // not owned
};
TScharenEinzelflaechen WaehleEinzelflaechen(TFlaeche& form);
