#pragma once
// The PV elements already lying on other buildings where a new object will
// stand: counted, and on request deleted, before the object is placed.

class TCADBase;
class TProjekt;

// How many PV elements of the project's buildings (dormers, chimneys, roof
// windows and the object itself excluded) overlap the object's box in plan
// by more than 1 cm in x and in y; with loeschen they are deleted as well,
// and from the flat copy too while it holds as many as the area.
int CountPVElementeImBereich(TCADBase* objekt, bool loeschen, TProjekt* projekt);
