#include "prg/draw/scene/dsSceneUnbuilt.h"

#include "zq/zqUnbuilt.h"

void dsThreadJobModelVisibility(void*) { KLV_UNBUILT(); }

void dsThreadJobStaffStep(void*) { KLV_UNBUILT(); }

