// Take-off type, class, label and type name of areas.
#include "AufmassTestSupport.h"

using namespace cadtest;
using namespace aufmasstest;
