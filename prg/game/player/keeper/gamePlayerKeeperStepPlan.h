#pragma once
// The keeper's plan: the fields a decision writes before it starts a keeper
// action (named over the state block's work fields), and the five-value
// record the plan routines fill for the decision to copy.
#include <cstdint>

#include "prg/game/player/keeper/gamePlayerKeeperSave.h"

namespace gameKeeper::steps {

// The plan routines' record. The caller zeroes it; a plan that succeeds
// leaves the speed, the motion, the move direction (from the motion's probe
// point to the target), the facing and the mirror flag to copy.
struct PlanRecord {
    std::int32_t speed = 0;
    std::uint16_t motion = 0;
    std::uint16_t moveDir = 0;
    std::uint16_t facing = 0;
    std::uint8_t mirror = 0;
};

// ---- the plan fields (see plState)
inline std::uint16_t& planFacing(game::Player* k) { return k->st.workWordA; }
inline std::uint16_t& planAimAngle(game::Player* k) { return k->st.plannedDir; }
inline std::uint8_t& coverFlag(game::Player* k) { return k->st.targetSlot; }
inline std::uint8_t& contactLock(game::Player* k) { return k->st.contactState; }
inline std::uint8_t& waitFrames(game::Player* k) { return k->st.waitTimer; }
inline std::int32_t& targetHeight(game::Player* k) { return diveTargetHeight(k); }
// keeperMeetFlag: 1 while a plan belongs to the meeting reaction (action
// 137); it lives in the last action work word, which no keeper action
// uses otherwise.
inline std::int32_t& meetFlag(game::Player* k) { return k->st.actionWork[7]; }
inline void setTarget(game::Player* k, float x, float y, float z)
{
    k->st.specialTargetA = x;
    k->st.specialTargetB = z;
    targetHeight(k) = trunc(y);
}

// Copies a plan record into the keeper: speed, planned motion, move
// direction, planned facing and mirror.
inline void applyPlan(game::Player* k, const PlanRecord& r)
{
    k->st.speed = r.speed;
    k->keeper.planMotion = r.motion;
    k->st.moveDir = r.moveDir;
    planFacing(k) = r.facing;
    k->keeper.motionMirror = r.mirror;
}

// side(a, b): 1 when a - b, as an unsigned 16-bit number, is at most half
// a turn.
inline std::uint8_t sideOfAngle(std::uint16_t a, std::uint16_t b)
{
    return static_cast<std::uint16_t>(a - b) <= 0x8000 ? 1 : 0;
}

// Reach heights and squared reaches by stature: H(v) a height value
// (negative, up), Q(v) a squared distance.
inline std::int32_t reachH(const game::Player* k, std::int32_t v) { return -((stature(k) + 148) * v / 180); }
inline std::int32_t reachQ(const game::Player* k, std::int32_t v)
{
    const std::int64_t s = stature(k) + 148;
    const std::int64_t a = v * s / 180;
    const std::int64_t q = a * s * v / 180;
    return q > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(q);
}

// The frame-rate scale 256 * fps / 60 (256 at 60 frames a second).
inline std::int32_t rateScale() { return 256 * game::gameFps() / 60; }

// Integer squared distance between two points, each axis difference
// truncated first; stops at INT32_MAX.
inline std::int32_t distSqInt(float x1, float z1, float x2, float z2)
{
    const std::int64_t dx = trunc(x1 - x2), dz = trunc(z1 - z2);
    const std::int64_t q = dx * dx + dz * dz;
    return q > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(q);
}

// The path's horizontal speed at step n (clamped into the path).
inline std::int32_t pathSpeed(std::int32_t n)
{
    const game::Ball* b = ball();
    return b != nullptr ? b->pathSpeed[plBallPathIndex(n)] : 0;
}

}  // namespace gameKeeper::steps

namespace gameKeeper::steps {

// A percent roll that always draws and fails for a chance of 0 or below.
inline bool rollPercent(std::int32_t chance) { return static_cast<std::int32_t>(sysRandomNext() % 100u) < chance; }

}  // namespace gameKeeper::steps
