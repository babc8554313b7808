#pragma once
// The data-pool unit: every data-pool class and helper, and the unit start
// that registers the classes with the stream registry.

#include "datapool/vubAustausch.h"
#include "datapool/vubBase.h"
#include "datapool/vubContainer.h"
#include "datapool/vubDocument.h"
#include "datapool/vubFilter.h"
#include "datapool/vubGUID.h"
#include "datapool/vubGroup.h"
#include "datapool/vubHersteller.h"
#include "datapool/vubIndividual.h"
#include "datapool/vubKalk.h"
#include "datapool/vubKalkTypes.h"
#include "datapool/vubLanguage.h"
#include "datapool/vubLeistung.h"
#include "datapool/vubMusterLV.h"
#include "datapool/vubPicture.h"
#include "datapool/vubPool.h"
#include "datapool/vubPoolParts.h"
#include "datapool/vubPosition.h"
#include "datapool/vubSchicht.h"
#include "datapool/vubText.h"
#include "datapool/vubTitel.h"
#include "datapool/vubVariants.h"

// The streamable data-pool classes held so far, in registration order.
void RegisterVubTypes();
void VubTypesInitialization();
void VubTypesFinalization();
