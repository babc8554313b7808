#pragma once
// The slate module's record. Its Run and DoCreateLV come with the slate
// module's own run; until then the record offers its command text only.

#include "datapool/vubProzessoren.h"

#include <QString>

bool SchieferDescribe(QString& caption, QString& hint);
void SchieferAfterRun();
TEingebauterProzessor SchieferProzessor();

// Unit start, after the metal module's: both modules share the module id
// of "Vudureredi"; the record is registered second.
void VudurerediMainInitialization();
