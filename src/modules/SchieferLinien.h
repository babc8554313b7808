#pragma once
// The generated lines of a slate face: the course-rise line, which shows
// how the courses rise towards the covering direction, and on an
// Altdeutsch face with several sortings the lines where one sorting gives
// way to the next, placed so that the area shares of the settings are met.
// Both are edges of the current project's edge list (entries 72 and 73),
// which owns them; both are found on a flat copy of the face.

#include <memory>

class TCADBase;
class TFlaeche;
class TKante;
class TAltdeutschFlaechenInfo;

// The face's course-rise line; none when no line through the face was
// found (or there is no current project).
TKante* BaueGebindesteigung(TFlaeche& flaeche, const TAltdeutschFlaechenInfo& info);
// One line per chosen sorting after the first; each also becomes a cut
// edge on the face in schnittkanten (created on first use). The number of
// lines added.
int BaueSortierungswechsel(TFlaeche& flaeche, const TAltdeutschFlaechenInfo& info,
                           std::unique_ptr<TCADBase>& schnittkanten);
