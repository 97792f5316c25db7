// What the editor's drawing helpers need of later work.
#include "prg/mn/mnEditorDraw.h"
#include "zq/zqUnbuilt.h"

// The menu pad's repeat timer comes with the menu pad module: until then a
// newly shown widget leaves the repeat running.
void mnPadRepeatRestart() { KLV_UNBUILT(); }
