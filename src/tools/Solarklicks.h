#pragma once
// The click procedures of the solar layout tools on the face of the detail
// view: change a module's kind, select modules for moving, delete a module
// or blocked area, place one module, drag out or fill a field of modules,
// and define a blocked area. Picking and fitting work on the face's flat
// copy; every change is made to the face's own lists at the same index, or
// to the face followed by dropping the copy so that it is laid again.

#include "building/Solarfeld.h"
#include "cad/Flaeche.h"

#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>
#include <vector>

class TLukraSolarDefForm;
class TLukrasolarModulTypeForm;
class TSolarModulbase;
class TSperrflaechenForm;

class TSolarWerkzeuge {
public:
    TSolarWerkzeuge();
    ~TSolarWerkzeuge();

    // The main window's services; unset ones do nothing.
    std::function<void(const QString& beschreibung)> SaveForUndo;
    std::function<void()> Neuzeichnen;
    // Pops the running tool (the drag and fill tool ends after one field).
    std::function<void()> WerkzeugBeenden;
    // Switches the project to intersection mode 1.
    std::function<void()> Schneidemodus;
    // The object of the list under the screen position (area pick mode).
    std::function<TCADBase*(TCADBase* liste, int x, int y)> Treffer;
    // The plane point of the flat copy under the screen position.
    std::function<RPunkt(int x, int y)> FlaechenpunktUnterMaus;
    // Runs the kind dialog; Execute unless replaced.
    std::function<bool(TLukrasolarModulTypeForm& dialog, TSolarModulbase* modul)> ModultypAusfuehren;

    TFlaeche* Flaeche = nullptr;               // the detail face; not owned
    TLukraSolarDefForm* Dialog = nullptr;      // not owned
    TSperrflaechenForm* Sperrdialog = nullptr; // not owned
    std::unique_ptr<TPunkt> Bezugspunkt, ZweiterPunkt;
    RPunkt Fangpunkt;        // the snapped cursor point in the plane
    PunkteArray ModulUmriss; // the module under the cursor of the manual tool
    bool NichtErlaubt = false;
    // The move tool's state.
    std::vector<qint32> ModulAuswahl;
    int ModulMausModus = 0; // 0 idle, 1 rectangle selection, 2 moving
    QPoint Startposition;
    double ModulSchraegabstand = 0.3;
    bool ModulMausGedrueckt = false;

    // The flat copy, laid on demand; none without a face.
    TFlaeche* FlachKopie();
    void ModultypDown(int x, int y, QPoint bildschirmPos, const QRect& bildschirm);
    void ModuleVerschiebenDown(int x, int y);
    void ModulLoeschenDown(int x, int y);
    void ModulPlatzierenDown();
    void ModuleAufziehenDown(int x, int y, bool automatisch);
    void SperrflaecheDown(int x, int y);

    // The layout values of the dialog (the dialog's defaults without one).
    TModulfeldMasse Masse() const;
    double Schraegabstand() const;

private:
    void AufFlaecheUebernehmen(TCADBase* liste, std::unique_ptr<TFlaeche> objekt);
    TCADBase* Pick(TCADBase* liste, int x, int y);
};

// A new module of the kind code (0 Solar, 1 Photovoltaik, 2 Fenster, 3 Blind)
// from the corners; no kind gives the base class, or a blind module in a field.
std::unique_ptr<TSolarModulbase> NeuesSolarmodul(int typ, const PunkteArray& ecken, bool imFeld);
