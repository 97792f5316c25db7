// The cut-scene's part switch and motion forwarders.
#include "prg/demo/demoPartSwitch.h"

#include "zq/zqUnbuilt.h"

namespace {

// The three part set-ups of a cut-scene model and the three per-motion
// handlers take records the cut-scene models do not have yet.
void partSetUpKind0(void*) { KLV_UNBUILT(); }     // waits for the cut-scene model record, kind 0
void partSetUpKind1(void*) { KLV_UNBUILT(); }   // waits for the cut-scene model record, kind 1
void partSetUpKind2(void*) { KLV_UNBUILT(); }    // waits for the cut-scene model record, kind 2
void motionHandler(void*, std::int32_t, int) { KLV_UNBUILT(); }  // waits for the cut-scene motion records

}  // namespace

bool demoModelPartSwitch(std::uint32_t kind, void* model)
{
    switch (kind) {
    case 0: partSetUpKind0(model); return true;
    case 1: partSetUpKind1(model); return true;
    case 2: partSetUpKind2(model); return true;
    default: return false;
    }
}

void demoMotionWrapFirst(void* player, std::int32_t motion) { motionHandler(player, motion, 0); }
void demoMotionWrapSecond(void* player, std::int32_t motion) { motionHandler(player, motion, 1); }
void demoMotionWrapThird(void* player, std::int32_t motion) { motionHandler(player, motion, 2); }
