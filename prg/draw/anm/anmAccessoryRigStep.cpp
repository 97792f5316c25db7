// The accessory rig's per-frame step belongs with the stadium object code,
// which is not written yet.
#include "prg/draw/anm/anmReach.h"
#include "zq/zqUnbuilt.h"

void anmAccessoryRigStep(anmAccessoryRig*, std::uint32_t, float)
{
    KLV_UNBUILT();
}
