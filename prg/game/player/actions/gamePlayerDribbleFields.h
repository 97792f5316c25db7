#pragma once
// The values the dribble, the dash and the sprint dribble keep in the
// player's state block beside those of the idle action (see
// gamePlayerIdleFields.h), and the small values they share.
#include <cstdint>

#include "prg/datman/player/datmanAbility.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/gamePlayer.h"

namespace plact {

// Frames before the next touch may change the running motion (counted
// down by the player update; the turn motions' touch countdown).
inline std::uint8_t& touchCooldown(game::Player& p) { return p.st.countG; }
// Set while the dribble runs straight on (no smoothing toward the input).
inline std::uint8_t& dribbleStraight(game::Player& p) { return p.st.workByteC; }
// The knock level of the sprint dribble (0..3) and the flags the last
// touch left (the level it was made with).
inline std::uint16_t& knockLevel(game::Player& p) { return p.st.workWordA; }
inline std::uint8_t& touchFlags(game::Player& p) { return p.st.workByteF; }
// The sprint dribble's re-arm flag of the knock level and its frames of a
// start motion that may not be cut.
inline std::uint8_t& rearm(game::Player& p) { return p.st.workBytes2[0]; }
inline std::uint8_t& motionBusy(game::Player& p) { return p.st.workByte3; }
// The speed kept when the dash hands a fast runner on.
inline std::int32_t& keptSpeed(game::Player& p) { return p.st.actionWork[4]; }

// s(v): ability byte n rescaled above 40, and above 50 (the reduction rule).
inline std::int32_t s40(const game::Player& p, int n) { return datmanScaleAbove(p.ability(n), 40); }
inline std::int32_t s50(const game::Player& p, int n) { return datmanScaleAbove(p.ability(n), 50); }
// The same of the second ability block.
inline std::int32_t s40b(const game::Player& p, int n) { return datmanScaleAbove(p.ability2(n), 40); }

// The speed the dribble's speeds and touches are measured against
// (plTopSpeed) is the cruise speed, as the dribble start's own touch and
// push measure theirs; the sprint speed (plSprintSpeed) is the player's
// top speed, from which the sprint formula takes off its 1022.
inline std::int32_t cruiseSpeed(const game::Player& p) { return p.st.baseSpeed; }
// The sprint formula: the sprint speed with ability 11's part.
inline std::int32_t sprintFormula(const game::Player& p) { return p.st.topSpeed - 1022 + 10 * s40(p, 11); }
// The knock-on power of a dribbler who pushes the ball well ahead.
inline std::int32_t knockOnPower(const game::Player& p)
{
    return ((p.st.topSpeed + 10 * s40(p, 11) + p.st.speed - 1022) / 2 * ((99 - s40(p, 10)) / 4 + 320)) / 256;
}

// The input bits of the held command word: 0x200, 0x400 and the dash 0x800.
inline std::uint32_t held(const game::Player& p) { return p.st.stickInput; }
constexpr std::uint32_t kDash = 0x800;

}  // namespace plact
