#pragma once
// The standing-seam metal-roof module's record and the state its entries
// share: the result block of the last call, which the module owns until
// its next Run or DoCreateLV.

#include "datapool/vubProzessoren.h"

#include <QByteArray>
#include <QString>
#include <functional>

class TProjekt;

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

// The record as the metal module fills it; its Run is set by gui.
TEingebauterProzessor MetalldachProzessor();
// gui's start-up sets the window entry into the registered record.
void SetMetalldachRun(const decltype(TEingebauterProzessor::Run)& run);

// Unit start: the module id of "Metalleindeckung", the record registered.
void MetalldachMainInitialization();
