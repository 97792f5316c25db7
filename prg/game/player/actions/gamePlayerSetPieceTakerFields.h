#pragma once
// The work fields of the set-piece taker (action 48) and of the lofted
// pass, cross and box-run actions (8, 9 and 21), each name saying which
// field of the player's state block holds it, and the set-piece values of
// the match that have no record of their own.
//
// Action 48: plKickKind workBytes5[1], plActionClock (the aim; in a quick
// free kick the z of the pass target) actionWork[5] (gameSetPieceFields.h),
// plKickDir workWordA, plTurnRate turnRate, plRunUpStep workByteG,
// plAimPointAngle workWordD, plPassLength actionWork[1], the show-gauge
// flag of the frame workFlag; the computer's aim point plTargetPos
// (targetX, targetZ). plSetPieceKick, plLoftDir, plPassDir are members.
// Actions 8 and 9: the kick's target point plKickTargetX/Z in targetX and
// targetZ (the kick speed search reads it there; for kicks 5 to 7 the low
// 16 bits of plKickTargetZ carry a direction), plActionTally actionWork[0],
// plActionSpeed actionWork[4], plActionDir heldFacing, plAimDir
// actionWork[3], plStickDir actionWork[6], plKickSpread workHalf2[0],
// plKickVariant workWords[0], the cross's direction to its target (the
// cross's plKickStyle) workWords[2]; receivers sent to chase get their
// entry sub-state in actionWork[7] (the chase's own field).
// Action 21: plActionTally actionWork[0], plKickTurn workBytes5[3],
// plRunMode workWordB, the run's distance limit (the box run's
// plKickStyle) workWords[2].
#include <cstdint>

#include "prg/game/player/actions/gameSetPieceFields.h"
#include "prg/game/player/gamePlayer.h"

namespace plsp {

inline std::uint16_t& kickDir(game::Player& p) { return p.st.workWordA; }
inline std::uint8_t& runUpStep(game::Player& p) { return p.st.workByteG; }
inline std::uint16_t& aimPointAngle(game::Player& p) { return p.st.workWordD; }
inline std::int32_t& passLength(game::Player& p) { return p.st.actionWork[1]; }
inline std::uint8_t& showGauge(game::Player& p) { return p.st.workFlag; }
inline std::uint8_t& kickKind(game::Player& p) { return p.st.workBytes5[1]; }
inline std::int32_t& aim(game::Player& p) { return p.st.actionWork[5]; }

inline float& kickTargetX(game::Player& p) { return p.st.targetX; }
inline float& kickTargetZ(game::Player& p) { return p.st.targetZ; }
inline std::int32_t& actionTally(game::Player& p) { return p.st.actionWork[0]; }
inline std::int32_t& actionSpeed(game::Player& p) { return p.st.actionWork[4]; }
inline std::uint16_t& actionDir(game::Player& p) { return p.st.heldFacing; }
inline std::int32_t& aimDir(game::Player& p) { return p.st.actionWork[3]; }
inline std::int32_t& stickDir(game::Player& p) { return p.st.actionWork[6]; }
inline std::uint16_t& kickSpread(game::Player& p) { return p.st.workHalf2[0]; }
inline std::uint32_t& kickVariant(game::Player& p) { return p.st.workWords[0]; }
inline std::uint32_t& crossDir(game::Player& p) { return p.st.workWords[2]; }
inline std::int32_t& entrySubState(game::Player& p) { return p.st.actionWork[7]; }

inline std::uint8_t& kickTurn(game::Player& p) { return p.st.workBytes5[3]; }
inline std::uint16_t& runMode(game::Player& p) { return p.st.workWordB; }
inline std::uint32_t& runLimit(game::Player& p) { return p.st.workWords[2]; }

}  // namespace plsp

// The set-piece values of the match without a record of their own: the
// free kick's shot speed (0..316), the frames to contact of the chosen
// shot motion and the quick free kick's taker (255 none). Reset with the
// match.
struct gameSetPieceValues {
    std::uint16_t shotSpeed = 0;       // gameFreeKickShotSpeed
    std::uint8_t contactFrame = 0;     // gameKickContactFrame
    std::uint8_t quickTakerSlot = 255; // gameQuickTakerSlot
    // Frames the computer has held an indirect free kick without a choice.
    std::uint32_t holdFrames = 0;
    // The direction of the lofted pass being started (the kick reference).
    std::uint16_t kickReference = 0;
    // The x of the restart line that ends a timed run into the box
    // (gameSetPieceTargetX; 0x7FFF none, and nothing stores one yet).
    std::int32_t targetX = 0x7FFF;
};
gameSetPieceValues& gameSetPieceShared();

// The quick free kick's path test: one of the two players of either side
// nearest to (x, z) stands within 384 of the taker or of the point.
bool gameIsQuickKickPathBlocked(game::Player* player, float x, float z);
// The kick is made: the restart ends (game event 6).
void gameSetPiecePostKickNotice();
