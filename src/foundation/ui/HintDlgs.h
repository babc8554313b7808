#pragma once
// The explanatory hint dialog with its "do not show again" check box; the
// remembered switches are in foundation/HintDlgs.h.

#include <QString>

// Shows the hint unless it is switched off. True when it was not shown or
// was confirmed with OK (which stores the check box), false when closed
// otherwise. Lines are split at "\r"; a leading character 1, 2 or 3 aligns
// the line left, centred or right.
bool ShowHintMessage(const QString& caption, const QString& text, int helpContext = 0, bool showCancel = false);
