#pragma once
// The roof a roofer covers where two buildings overlap in plan: of each roof
// area only what no roof area of the other building lies above.

class TDach;

// Cuts away from the building's roof areas the parts that lie in plan under
// a roof area of the other building which is higher there. Where the two
// planes cross inside the overlap, the crossing line divides the part (the
// valley or ridge the intersection made). Areas left whole stay as they
// are; an area hidden entirely goes; one hidden in part becomes its visible
// pieces, each keeping the area's data and the cut-outs lying in it.
void SchneideUeberdeckteTeile(TDach& d, const TDach& anderes);
