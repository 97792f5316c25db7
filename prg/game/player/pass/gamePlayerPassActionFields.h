#pragma once
// The values the pass (actions 5 and 6), its kick, its follow-up and the
// pass starter keep in the player's state block. The block's layout is the
// retry snapshot's, so these actions read its work fields through these
// names only; each name says which field holds it. The resumption of a
// saved pass and the kick power gauge use the same fields (kick kind,
// kick flags, flags B and D, the words A and B, the kick aim).
#include <cstdint>

#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/pass/gamePlayerPassFields.h"

namespace plpass {

using plact::ballStance;     // 4 while the pass is prepared, 3 from the contact on
using plact::holdAngle;      // the direction of the run after the pass
using plact::actionWordB;    // the move direction when the pass began
using plact::kickKind;       // 0..9, see the kick (the start's passKind)
using plact::moveModeTimer;  // cleared when the pass begins

// The run speed when the pass began (the start keeps its kick direction
// in the word the other on-ball actions use for it).
inline std::uint32_t& actionWordA(game::Player& p) { return p.st.workIntH; }
// The countdown of the wait and of the runs (the start's wait frames; the
// receiver's notice sets it for his run).
inline std::uint8_t& holdTimer(game::Player& p) { return p.st.waitTimer; }
// The pass distance (1/256 m) and the aim, as the start leaves them.
inline std::int32_t& kickDistance(game::Player& p) { return passSpeed(p); }
inline std::uint16_t kickAim(const game::Player& p) { return passDir(p); }
inline void setKickAim(game::Player& p, std::uint16_t a) { setPassDir(p, a); }
// Argument A: the angle between the pass and the ball's arrival (0..128);
// B: the largest aim correction so far (0..128); D, E: the pass point;
// F: the forward-pass bonus.
inline std::int32_t& argA(game::Player& p) { return approachError(p); }
inline std::int32_t& argB(game::Player& p) { return passDirError(p); }
inline std::int32_t& pointX(game::Player& p) { return targetX(p); }
inline std::int32_t& pointZ(game::Player& p) { return targetZ(p); }
inline std::int32_t& argF(game::Player& p) { return p.st.actionWork[5]; }
// Argument C, on a receiver sent into the pass run: the kind code of the
// pass he receives (0 plain, 1 forward with bonus, 2 run-on pass, 3 kind
// 9), which is the run's mode.
// It is the pass run's own mode word (actionWork[2]), which the run reads.
inline std::int32_t& argC(game::Player& p) { return p.st.actionWork[2]; }
// Argument G is the loose-ball run's entry word (255 when the pass was
// given up for that run, 1 or 2 for a run a cross or a free pass started).
inline std::int32_t& argG(game::Player& p) { return p.st.actionWork[7]; }
// Flags: A the wait turned into the kick feint (the start's kickArmed);
// B the pass flags (bit 0 first-time, bit 3 run on after the pass) and D
// (the run after the pass heads for the own goal) in bytes 1 and 3 of the
// on-ball actions' flag word; C the feint's side (the start's kickFoot);
// E cleared when the pass begins.
inline std::uint8_t flag(const game::Player& p, int i) { return plact::byteOf(p.st.workWords[1], i); }
inline void setFlag(game::Player& p, int i, std::uint32_t v) { plact::setActFlag(p, i, v); }
inline std::uint8_t& flagA(game::Player& p) { return kickArmed(p); }
inline std::uint8_t& flagC(game::Player& p) { return kickFoot(p); }
inline std::uint8_t& flagE(game::Player& p) { return p.st.workByte2; }
// Frames to the ball's arrival kept for the team-mates (a countdown; the
// off-ball run's wait shares it).
inline std::uint8_t& ballFrameMark(game::Player& p) { return p.st.countE; }

// n steps of 1/60 s at the match's rate, read from the clock's table.
inline std::int32_t framesAt(std::int32_t n)
{
    const game::MatchState* s = game::gameMatch();
    return s != nullptr ? static_cast<std::int32_t>(s->clock.frames(static_cast<std::uint32_t>(n))) : n;
}

constexpr std::uint8_t kFirstTime = 1;
constexpr std::uint8_t kRunOn = 8;

}  // namespace plpass

namespace game {
// The launch speed of a pass after the caps of the passer's motion (L the
// lift, kind the pass kind, strong: kicked with the strong foot), never
// below 7168; some motions also shorten the control time or slow the
// motion.
std::int32_t passSpeedCap(Player& p, std::int32_t s, std::int32_t L, std::int32_t kind, bool strong);
}  // namespace game
