#pragma once
// The values the challenge action (action 2) keeps in the player's state
// block, beside the idle action's (gamePlayerIdleFields.h) and the
// dribble's (gamePlayerDribbleFields.h), and the small values its
// families share.
//
// Work fields of action 2:
//   holdAngle (workWordC)     the direction of the touch
//   actionWordA (workWordA)   first touch direction prepared by the starter
//   actionWordB (plannedDir)  second touch direction (the turn target)
//   chargeCount (workBytes6[4]) dash charge, 0..8
//   ballStance (workBytes6[3]) as in the idle action
//   keptDir (workWordB)       the movement direction kept after a touch
//   flag A (workWords[1] byte 0), argument A (actionWork[0]) handed to the
//   kick feint by the steal's turn-away
//   argument E (actionWork[4]) the speed to shed
//   touchFlags (workByteF), touchCooldown (countG) as in the dribble
#include <cstdint>

#include "prg/game/player/actions/gamePlayerDribbleFields.h"
#include "prg/game/player/gamePlayer.h"

namespace plcha {

inline std::uint16_t& keptDir(game::Player& p) { return p.st.workWordB; }
inline std::int32_t& actArgA(game::Player& p) { return p.st.actionWork[0]; }
inline void setActFlagA(game::Player& p, std::uint32_t v) { plact::setActFlag(p, 0, v); }

// The frame values the handler reads before its sub-state switch.
struct Frame {
    std::int32_t f0 = 0;  // the motion frame
    std::int32_t K = 0;   // the key frame
    std::int32_t E0 = 0;  // the motion's end-of-touch frame
    std::int32_t E = 0;   // E0, or the key frame plus 12/14 for 502-505
    bool early = false;   // not the controller, before K, control time <= 16 frames
};

// Hk: ((-148 - stature) x k) / 180, negative up. The ball is above Hk when
// its height value is less than Hk.
std::int32_t heightLevel(const game::Player& p, std::int32_t k);
bool ballBelow(const game::Player& p, float y, std::int32_t k);

// The common end of every frame (stance, the shared per-frame upkeep and
// sync code 14).
void commonTail(game::Player& p);

// n frames of 1/60 s in match steps.
std::int32_t frames(std::int32_t n);

// The families of the volley and of the pokes and tackles.
void runVolley(game::Player& p, const Frame& fr);
void runPokeOrTackle(game::Player& p, const Frame& fr);

// The referee is asked about a tackle on the other side's lead player.
void reportTackle(game::Player& tackler, game::Player* victim);

}  // namespace plcha
