// What the list scrolling helpers need of later work.
#include "prg/mn/mnLineScroller.h"
#include "zq/zqUnbuilt.h"

// The edited team's key list belongs to the formation editor's data
// manager: until it exists no key is found.
const std::uint32_t* formTeamKeyList()
{
    KLV_UNBUILT();
    return nullptr;
}
