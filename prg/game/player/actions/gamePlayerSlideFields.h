#pragma once
// The work fields of the slides (actions 13 and 68) and the search record
// the slide-motion search works on. The slide shares its work fields with
// the pursuit (27), which it may hand over to: the holder's slot when the
// slide started is actionWork[0], the move direction of the frame before
// heldFacing; the turn-round keeps its goal in targetFacing and its rate in
// turnRate; the target is targetSlot, the kick power kickPower, the wait
// after the recovery waitTimer and the contact state contactState. The
// slide direction the search chose is the pursuit's reference direction
// (workWordA).
#include <cstdint>

#include "prg/game/player/gamePlayer.h"

namespace game {

inline std::int32_t& slideHolderSlot(Player& p) { return p.st.actionWork[0]; }
inline std::uint16_t& slideLastMoveDir(Player& p) { return p.st.heldFacing; }
inline std::uint16_t& slideRefDir(Player& p) { return p.st.workWordA; }

// The record of one slide-motion search (kept on the caller's stack).
struct SlideSearch {
    std::uint8_t slider = 0;
    std::uint8_t target = 0;   // 0 or 255: the ball
    std::uint8_t partner = 0;  // the slider's team-mate among his side's ball players
    std::uint8_t relaxed = 0;
    std::uint8_t aimed = 0;
    std::int32_t motion = 0;
    std::int32_t frames = 0;   // frames to the contact frame of motion 883
    std::uint16_t direction = 0;
    std::uint16_t turn = 0;    // 1/256 turn
    float pointX = 0.0f, pointZ = 0.0f;
};

// The contact frame of a slide motion at which the miss test runs; 0 for
// the motions without one.
std::int32_t slideContactFrameOf(std::int32_t motion);

// The team settings the computer's slide decisions read: the side's tackle
// style (0, 1 or 2) and its team-work flag, kept by the team AI.
std::uint8_t gameTeamTackleStyle(std::uint8_t side);
std::uint8_t gameTeamWorkFlag(std::uint8_t side);

// The match's cut-scene flag (set while a cut-scene drives the players).
bool gameCutSceneFlagSet();

}  // namespace game
