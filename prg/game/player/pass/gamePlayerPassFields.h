#pragma once
// The values the pass (actions 5 and 6), its start and the receiver's notice
// keep in the player's state block. The block's layout is the retry
// snapshot's, so these actions read its work fields through these names
// only; each name says which field holds it. The kick feint that the pass
// start may turn into reads its side from the same byte as kickFoot.
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace plpass {

// The kind of pass being prepared, 0..9 (plKickKind; the shot's kind byte).
inline std::uint8_t& passKind(game::Player& p) { return p.st.workBytes5[1]; }
// 1 once the wait has turned into the kick feint (the shot's feint mark).
inline std::uint8_t& kickArmed(game::Player& p) { return p.st.workByteA; }
// The kicking foot or side, 0 or 1; also the feint's side.
inline std::uint8_t& kickFoot(game::Player& p) { return p.st.workBytes5[3]; }
// The kick's variant: 1 marks a receiver playing a one-touch return.
inline std::uint8_t& kickVariant(game::Player& p) { return p.st.workBytes5[4]; }
// The per-kick flag bytes: byte 1 counts the frames a pass button is held.
inline std::uint8_t holdFrames(const game::Player& p) { return static_cast<std::uint8_t>(p.st.workWords[0] >> 8); }
// Pass flags (the action's flag byte B): bit 0 the passer did not hold the
// ball when the pass began, bit 1 cross into the box from the wing, bit 2
// early ball into space, bit 3 computer wing pass.
inline std::uint8_t passFlags(const game::Player& p) { return static_cast<std::uint8_t>(p.st.workWords[1] >> 8); }
inline void setPassFlags(game::Player& p, std::uint32_t v)
{
    p.st.workWords[1] = (p.st.workWords[1] & ~0xFF00u) | ((v & 0xFFu) << 8);
}
// The kick handlers' short countdown (lowered once a frame).
inline std::uint8_t& kickCountdown(game::Player& p) { return p.st.countG; }
// The pass target point (the action's arguments D and E, whole 1/256 m).
inline std::int32_t& targetX(game::Player& p) { return p.st.actionWork[3]; }
inline std::int32_t& targetZ(game::Player& p) { return p.st.actionWork[4]; }
// The lead added in front of the receiver.
inline std::int32_t& leadDist(game::Player& p) { return p.st.actionWork[6]; }
// The length of the prepared pass (1/256 m).
inline std::int32_t& passSpeed(game::Player& p) { return p.st.actionWork[0]; }
// The pass direction (plKickAim) and the direction when its receiver was
// chosen.
inline std::uint16_t passDir(const game::Player& p) { return static_cast<std::uint16_t>(p.st.kickAim); }
inline void setPassDir(game::Player& p, std::uint16_t a) { p.st.kickAim = a; }
inline std::uint16_t& passDirStart(game::Player& p) { return p.st.workHalf[1]; }
// 1/256 turns between the wanted and the final pass direction, and between
// the final direction and the body facing at the ball.
inline std::int32_t& passDirError(game::Player& p) { return p.st.actionWork[2]; }
inline std::int32_t& approachError(game::Player& p) { return p.st.actionWork[1]; }
// The direction stored for the running kick.
inline std::uint16_t& kickDir(game::Player& p) { return p.st.workWordA; }
// The step count of 16 ticks taken when a kick motion starts.
inline std::uint8_t& ballTouchFrame(game::Player& p) { return p.st.workByte1; }
// The receiver (255 none; 0 none chosen yet).
inline std::uint8_t& targetId(game::Player& p) { return p.st.targetSlot; }
// The share of composure a strike under pressure keeps (a percent).
inline std::uint8_t& pressureSkill(game::Player& p) { return p.st.skillB; }

}  // namespace plpass
