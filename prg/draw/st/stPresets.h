#pragma once
// The group operations of the stadium presets on the stadium core's render
// objects (the part factory's list) and on the two goal-net models.
// stApplyPreset and stApplyPresetEntry are declared in stUpdateControl.h.
#include <cstdint>

void stGroupShowAll();
// Shows the objects whose third value is 3.
void stGroupShowThird3();
// Objects whose kind bit is in the mask (every object when allKinds) and
// whose third value is 0 or 1 get `shown` = the third value.
void stGroupShowByThird(std::uint32_t kindMask, bool allKinds);
// Holds the objects whose group mask shares a bit with `groupMask` and
// whose kind bit is in `kindMask`.
void stGroupHoldByGroupAndKind(std::uint32_t groupMask, std::uint32_t kindMask);
void stGroupHoldByGroup(std::uint32_t groupMask);
// Maximum anisotropy 16 on texture stage 0 of every object.
void stGroupAnisotropy16();
// The goal-net models whose kind bit is in the mask are held; both
// released.
void stGoalnetsHoldByKind(std::uint32_t kindMask);
void stGoalnetsRelease();
