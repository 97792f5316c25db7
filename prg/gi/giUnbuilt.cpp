// Operations of the match screens that are still to be built.
#include "prg/gi/giOverlayDirector.h"
#include "zq/zqUnbuilt.h"

