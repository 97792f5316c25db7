// Placeholders of the cut-scene objects and steps.
#include "prg/demo/demoScenes.h"
#include "prg/demo/demoManager.h"

#include "zq/zqUnbuilt.h"

