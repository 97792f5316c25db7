/*
 * The one worker job here ignores its argument.
 */
#include "prg/draw/scene/dsSceneUnbuilt.h"

#include "zq/zqUnbuilt.h"

void dsThreadJobModelVisibility(void*) { KLV_UNBUILT(); }

