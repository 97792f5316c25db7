#pragma once
// The turn, aim and speed primitives and the endings the motion state
// machine's steps are made of, shared by the step table and the later
// families' steps.
#include <cstdlib>

#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/object/gamePlayerMotionContext.h"
#include "prg/game/player/plHelpers.h"

namespace game::motionStep {

using Ctx = gamePlayerMotionContext;

// ---- turn primitives

inline std::int32_t updatesOf(float frames, float step)
{
    const auto n = static_cast<std::int32_t>(step > 0.0f ? frames / step : frames);
    return n > 0 ? n : 1;
}

inline std::int32_t wholeRate(const Ctx& c, std::int32_t degrees)
{
    return degrees * 182 / updatesOf(static_cast<float>(c.N), c.step);
}

inline std::int32_t afterKeyRate(const Ctx& c, std::int32_t degrees)
{
    return degrees * 182 / updatesOf(static_cast<float>(c.N - c.K), c.step);
}

inline void toward(Player& p, std::int32_t s) { p.setTurnRate(static_cast<std::uint16_t>(std::abs(s))); }
inline void toward(Player& p) { toward(p, p.st.turnRate); }

// facing += sign x M x r, and turnRate := r.
inline void turnBy(Player& p, const Ctx& c, std::int32_t r, std::int32_t sign)
{
    p.st.turnRate = static_cast<std::int16_t>(r);
    p.st.facing = static_cast<std::uint16_t>(p.st.facing + sign * c.M * r);
}

inline void wholeTurn(Player& p, const Ctx& c, std::int32_t degrees)
{
    const std::int32_t sign = degrees < 0 ? -1 : 1;
    turnBy(p, c, wholeRate(c, std::abs(degrees)), sign);
}

inline void afterKeyTurn(Player& p, const Ctx& c, std::int32_t degrees)
{
    const std::int32_t sign = degrees < 0 ? -1 : 1;
    turnBy(p, c, afterKeyRate(c, std::abs(degrees)), sign);
}

// The recorded turn in its three forms.
inline void recordedTurn(Player& p, const Ctx& c) { wholeTurn(p, c, c.T); }
inline void absoluteRecordedTurn(Player& p, const Ctx& c, std::int32_t sign) { wholeTurn(p, c, sign * std::abs(c.T)); }

inline void directedRecordedTurn(Player& p, const Ctx& c)
{
    std::int32_t sign = c.T < 0 ? -1 : 1;
    if (c.id == 227 || c.id == 1028 || c.id == 1031)
        sign = -1;
    turnBy(p, c, wholeRate(c, std::abs(c.T)), sign);
}

// This update's share of the recorded turn, added to the facing.
inline void builtInTurn(Player& p, const Ctx& c)
{
    const std::int32_t share = c.T * 182 / updatesOf(static_cast<float>(c.N), c.step);
    p.st.facing = static_cast<std::uint16_t>(p.st.facing + c.M * share);
}

inline void steadyTurn(Player& p, const Ctx& c, std::int32_t sign)
{
    p.st.facing = static_cast<std::uint16_t>(p.st.facing + sign * c.M * p.st.turnRate);
}

// ---- endings

inline std::int32_t speed(Player& p)
{
    p.updateMotionSpeed();
    return 1;
}

inline std::int32_t stop() { return 0; }

inline std::int32_t touchSpeed(Player& p, const Ctx& c) { return plIsBallTouchMotion(static_cast<std::uint32_t>(c.id)) ? speed(p) : stop(); }

inline bool endTest(Player& p) { return p.checkMotionEnd() != 0; }

inline bool isHolder(const Player& p)
{
    const MatchState* m = gameMatch();
    return m != nullptr && m->ballControllerId == p.st.playerId;
}

}  // namespace game::motionStep
