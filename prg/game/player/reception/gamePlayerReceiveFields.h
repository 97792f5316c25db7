#pragma once
// The values the reception (action 14) and the reception and touch
// decisions keep in the player's state block. The block's layout is the
// retry snapshot's, so they are read through these names only; each name
// says which field holds it. The actions the reception hands over to (0,
// 1, 19, 24) set their own values on entry and read none of these.
#include <cstdint>

#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/gamePlayer.h"

namespace plrecv {

// |run speed before the decision - run speed now|, kept for the first touch.
inline std::int32_t& speedShed(game::Player& p) { return p.st.actionWork[0]; }
// Non-zero when the first touch asks for the dash chain (families 128, 129, 160).
// The word is shared with other actions, so every start of a reception or
// touch motion clears it: only the first touch of that motion arms the
// chain, and a value left by the previous action must not cut the motion
// off before its contact frame.
inline std::int32_t& dashFlag(game::Player& p) { return p.st.actionWork[1]; }
// 255 when the chase starts from the settling sub-state: the chase's own
// entry word (plchase::entrySubState), so that it begins afresh.
inline std::int32_t& chaseMark(game::Player& p) { return p.st.actionWork[7]; }
// Frames after a touch during which the ball is not played again.
inline std::uint8_t& touchCooldown(game::Player& p) { return p.st.countG; }
// The dash's own countdown (the dribble reads it from sub-state 48).
inline std::uint8_t& dashTimer(game::Player& p) { return p.st.countB; }
// The actions' flag F (flags A to D are the bytes of work word 1; E and F
// those of work word 2): cleared by the standing controls.
inline std::uint8_t flagF(const game::Player& p) { return plact::byteOf(p.st.workWords[2], 1); }
inline void clearFlagF(game::Player& p) { plact::setByteOf(p.st.workWords[2], 1, 0); }

// The once-per-frame marks of plFrameFlags.
constexpr std::uint32_t kFrameReceive = 0x1;      // the reception decision
constexpr std::uint32_t kFrameRunningRecv = 0x40;  // the running reception
constexpr std::uint32_t kFrameFallback = 0x80;     // the fallback touch
constexpr std::uint32_t kFrameLunge = 0x100;       // the lunge
constexpr std::uint32_t kFrameTouch = 0x400;       // the running first touch

}  // namespace plrecv
