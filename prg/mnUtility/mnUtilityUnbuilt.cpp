// Screen helpers that are still to be built.
#include "prg/mnUtility/mnGameTex.h"
#include "zq/zqUnbuilt.h"

