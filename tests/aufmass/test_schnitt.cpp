// Splitting areas along intersection edges.
#include "AufmassTestSupport.h"

using namespace cadtest;
using namespace aufmasstest;
