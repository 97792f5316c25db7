// What the model display actor needs of later work.
#include "zq/zqUnbuilt.h"

// Resetting the display lights to one level comes with the scene lights.
void mnModelDisplayLightsReset([[maybe_unused]] float level) { KLV_UNBUILT(); }

// The menu model view (a display scene with one player figure) comes with
// the player models: until then no view is made.
bool mnModelDisplayViewCreate()
{
    KLV_UNBUILT();
    return false;
}

bool mnModelDisplayViewLoaded()
{
    KLV_UNBUILT();
    return false;
}

void mnModelDisplayViewShow() { KLV_UNBUILT(); }
