#pragma once
// Small reads the chase's files share: the ball, the match's result point,
// the frame and speed scales, the clamped path index, the holder test, the
// side and the opposing lead, and integer squared distances.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/contact/gamePlayerContactCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"

namespace game::chasecommon {

inline constexpr float kPitchX = 13465.0f;
inline constexpr float kPitchZ = 8729.0f;

inline Ball* theBall()
{
    Manager* m = Manager::current();
    return m != nullptr ? m->ball : nullptr;
}

inline float* resultPoint()
{
    static float none[3] = {};
    Manager* m = Manager::current();
    return m != nullptr ? m->actors.ballResultPoint : none;
}

inline std::int32_t frames(std::int32_t n) { return plcT(n); }
// Game ticks in one second.
inline std::int32_t framesPerSecond() { return plcT(60); }
inline std::int32_t speedScale() { return static_cast<std::int32_t>(plcSpeedScale()); }

// Path index from a frame count that may run past the predicted path.
inline std::int32_t pathIndex(std::int32_t n) { return std::clamp(n, 0, kBallPathFrames - 1); }

inline bool nobodyHolds()
{
    const MatchState* s = gameMatch();
    return s == nullptr || !gameIsPlayerId(&s->ballHolderId);
}

inline std::uint8_t sideOf(const Player& p) { return p.st.slot > 11 ? 1 : 0; }
inline Player* opposingLead(const Player& p) { return plcPlayerAt(gameSideBallPlayer(sideOf(p) ^ 1, 0)); }

inline std::int64_t intDistSq(float x1, float z1, float x2, float z2)
{
    const std::int64_t dx = plcTrunc(x1 - x2), dz = plcTrunc(z1 - z2);
    return dx * dx + dz * dz;
}

// A float position rounded to the nearest whole unit.
inline std::int32_t roundToInt(float v) { return plcTrunc(std::nearbyint(v)); }

// The pursuit's wait at a free ball the player cannot win yet (nobody
// holds it, and the ball-winning judgement says no). Asked once the wait
// has begun; gamePlayerChaseWait.cpp tells its rule.
enum class FreeBallWait { kWaits, kToPoint, kLeft };
FreeBallWait freeBallWait(Player& p);

// A new sub-state, told to the peers.
inline void toSubState(Player& p, std::uint16_t s)
{
    p.st.subState = s;
    p.postSyncEvent(3);
}

}  // namespace game::chasecommon
