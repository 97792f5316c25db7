#include "prg/draw/st/stUnbuilt.h"

#include "zq/zqUnbuilt.h"

// ---- the goal nets, crowd, staff and stadium objects as the commands, the
// update control and the presets reach them (each comes with its part)

std::uint8_t stMatchCategoryEntry()
{
    // The match category comes with the match set-up: no entry until then.
    KLV_UNBUILT();
    return 255;
}
