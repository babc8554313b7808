#include "app/massenermittlung.h"

// The exact-placement tool of roof-system parts.
void TMassen::sbDSMarkierenClick(QAbstractButton* /*sender*/) {}
