#pragma once
// What the keeper's decision steps add to the plan helpers: the contact
// lock, the action countdown and the target height the plans read, and a
// percent roll that never passes for a chance of 0 or below.
#include <cstdint>

#include "prg/game/player/keeper/gamePlayerKeeperPlanMath.h"
#include "prg/system/utility/sysRandom.h"

namespace gameKeeper {

inline std::uint8_t& contactLock(game::Player* k) { return k->st.contactState; }
inline std::uint8_t& waitFrames(game::Player* k) { return k->st.waitTimer; }
inline std::int32_t& targetHeight(game::Player* k) { return diveTargetHeight(k); }

// A percent roll that always draws and fails for a chance of 0 or below
// (the plain roll takes its chance unsigned, so a negative one would
// nearly always pass).
inline bool rollPercent(std::int32_t chance) { return static_cast<std::int32_t>(sysRandomNext() % 100u) < chance; }

}  // namespace gameKeeper
