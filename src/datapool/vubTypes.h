#pragma once
// The data-pool unit: every data-pool class and helper, and the unit start
// that registers the classes with the stream registry.

#include "datapool/vubBase.h"
#include "datapool/vubContainer.h"
#include "datapool/vubGUID.h"
#include "datapool/vubGroup.h"
#include "datapool/vubKalk.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubText.h"
#include "datapool/vubVariants.h"

// The streamable data-pool classes held so far, in registration order.
void RegisterVubTypes();
void VubTypesInitialization();
void VubTypesFinalization();
