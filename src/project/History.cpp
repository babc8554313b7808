#include "project/History.h"

QIV_DEFINE_CLASS(THistoryItem);
QIV_DEFINE_CLASS(THistoryList);
