#pragma once
// The pass that brings every roof face of the current project into a
// consistent slate state: default settings for faces without any, the
// generated lines rebuilt from scratch and each face's pieces recut. It
// runs before the host window opens and after the settings dialogs.

#include <QtGlobal>

class TCADBase;
class TFlaeche;

// The whole current project; nothing without one. A call from inside the
// pass (a dialog computing a face for it) does nothing.
void InitSchieferFlaechen();
// One building, or a list of faces treated like one.
void InitSchieferDach(TCADBase& container);
void InitSchieferFlaeche(TFlaeche& flaeche);
// Orders an Altdeutsch face's pieces from the eaves upward and gives the
// j-th of them the j-th chosen sorting.
void TeileSortierungen(TFlaeche& flaeche);

// The Altdeutsch defaults of a new face by its pitch and rafter length.
struct TAltdeutschVorgabe {
    quint8 Sortierungen = 0;
    double AnteilSortierung1 = 100;
    double AnteilSortierung2 = 0;
    bool Warnung = false;       // below the lowest pitch allowed
    bool Doppeldeckung = false; // the project's "Hieb/Deckungsart" becomes the double covering
};
TAltdeutschVorgabe AltdeutschVorgabe(double neigung, double sparrenlaenge);
