#pragma once
// A point moved through its coordinate dialog takes along the points of the
// project that lay where it was, so that faces, edges and roof points stay
// joined.

struct RPunkt;
class TPunkt;
class TProjekt;

// Every point other than `punkt` at `alt` goes to `neu`: the points of the
// project's objects (corners of every face of every building), both ends of
// the typed edges, the typed roof points and the help points. The number moved.
int VerschiebeGleichePunkte(TProjekt& projekt, const TPunkt* punkt, const RPunkt& alt, const RPunkt& neu);
