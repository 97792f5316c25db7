#pragma once
// The values the idle action, the free run, the kick power gauge and the
// on-ball decisions keep in the player's state block. The block's layout is
// the retry snapshot's, so these actions read its work fields through these
// names only; each name says which field holds it.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace plact {

// The stance toward the ball: 1 idle, 3 standing on it, 4 just taken, 0
// shielding or repositioning (2 running with the ball in the free run).
inline std::uint8_t& ballStance(game::Player& p) { return p.st.workBytes6[3]; }
// Countdowns the player update lowers once a frame.
inline std::uint8_t& holdTimer(game::Player& p) { return p.st.countF; }
inline std::uint8_t& moveModeTimer(game::Player& p) { return p.st.workBytes5[2]; }
// The direction held while shielding; the run direction of the free run.
inline std::uint16_t& holdAngle(game::Player& p) { return p.st.workWordC; }
// The shielding opponent's slot (idle); the run direction copy (free run).
inline std::uint16_t& actionWordA(game::Player& p) { return p.st.workWordA; }
inline std::uint16_t& actionWordB(game::Player& p) { return p.st.plannedDir; }
// Frames of steady running (free run, up to 33) and of the dash input.
inline std::uint8_t& chargeCount(game::Player& p) { return p.st.workBytes6[4]; }
inline std::uint8_t& dashCount(game::Player& p) { return p.st.workBytes6[5]; }
// The locomotion mode of the running actions (2 run, 3 step, 4 turn and run).
inline std::uint16_t& moveMode(game::Player& p) { return p.st.workWordB; }
// The kick being prepared: its kind (8 lets a pass gauge rise) and the
// controller's option byte copied each frame.
inline std::uint8_t& kickKind(game::Player& p) { return p.st.workBytes5[1]; }
inline std::uint8_t& padOption(game::Player& p) { return p.st.workBytes5[0]; }
// The saved action's two ability scales (idle entry).
inline std::uint8_t& abilityScaleA(game::Player& p) { return p.st.skillA; }
inline std::uint8_t& abilityScaleB(game::Player& p) { return p.st.skillC; }
// Frames since the ball was last taken under control.
inline float controlTime(const game::Player& p) { return p.st.kickClock; }
// The speed limit of the sprinting motions.
inline std::int32_t sprintSpeed(const game::Player& p) { return p.st.topSpeed; }

// Four bytes packed in one 32-bit work word each: the per-kick flag bytes
// (frames of a resumed kick, presses) and the action's flags A to D.
inline std::uint8_t byteOf(std::uint32_t w, int i) { return static_cast<std::uint8_t>(w >> (8 * i)); }
inline void setByteOf(std::uint32_t& w, int i, std::uint32_t v)
{
    w = (w & ~(0xFFu << (8 * i))) | ((v & 0xFFu) << (8 * i));
}
inline std::uint8_t kickFlag(const game::Player& p, int i) { return byteOf(p.st.workWords[0], i); }
inline void setKickFlag(game::Player& p, int i, std::uint32_t v) { setByteOf(p.st.workWords[0], i, v); }
inline void clearKickFlags(game::Player& p) { p.st.workWords[0] = 0; }
// Flags A (0) to D (3).
inline void setActFlag(game::Player& p, int i, std::uint32_t v) { setByteOf(p.st.workWords[1], i, v); }
// The action's argument E: the speed to shed.
inline std::int32_t& actArgE(game::Player& p) { return p.st.actionWork[4]; }

// Bits of plFrameFlags set by the once-per-frame operations.
constexpr std::uint32_t kFrameKickPower = 0x200;

}  // namespace plact
