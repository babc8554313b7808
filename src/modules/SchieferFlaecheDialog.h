#pragma once
// Editing one roof face's slate settings in the dialog of the current
// covering kind, and what follows every such edit: the project is cut
// again on the next change when the user confirmed, and the pass brings
// pieces and lines in line with the settings, also after a cancel.

class TCADBase;

// Runs the dialog for the object when it is a roof face (dormer roof faces
// too); anything else does nothing. True when the user confirmed.
bool SchieferFlaecheDialog(TCADBase* objekt);
