#pragma once
// The pursuit record of action 27 (the chase of a ball the player does not
// hold), kept in work fields of the player's state block (also listed at
// plState: workWordA the reference direction, plannedDir the approach
// kind, workWordC the aim, workWordB the move mode, workWordD the
// locomotion word, workBytes5[1..4] the kind, mode hold, near flag and frame,
// workByteG the second frame, workFlag no-touch). Countdowns sit in
// bytes the player update counts down (countD, countE, countF, waitTimer,
// countB); the rest are work fields that the actions the chase hands over
// to (19, 7, 14, 24, 25, 130) set before they read them.
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/player/gamePlayer.h"

namespace plchase {

// The sub-state in which the pursuit begins; 255 none. Starters write it
// before setAction(27, 0).
inline std::int32_t& entrySubState(game::Player& p) { return p.st.actionWork[7]; }
inline std::uint16_t& refDir(game::Player& p) { return p.st.workWordA; }
inline std::uint16_t& approach(game::Player& p) { return p.st.plannedDir; }
inline std::uint16_t& aimDir(game::Player& p) { return p.st.workWordC; }
inline std::uint16_t& moveMode(game::Player& p) { return p.st.workWordB; }
// The word of the locomotion steps (their hand-over word).
inline std::uint16_t& moveModeArg(game::Player& p) { return p.st.workWordD; }
// Shared with the off-ball run's mode timer.
inline std::uint8_t& moveModeHold(game::Player& p) { return p.st.workBytes5[2]; }
inline std::uint8_t& chaseHold(game::Player& p) { return p.st.countF; }
inline std::uint8_t& chaseLock(game::Player& p) { return p.st.countE; }
inline std::uint8_t& waitCountB(game::Player& p) { return p.st.countB; }
inline std::uint8_t& chaseNear(game::Player& p) { return p.st.workBytes5[3]; }
inline std::uint8_t& chaseFrame(game::Player& p) { return p.st.workBytes5[4]; }
inline std::uint8_t& chaseFrameB(game::Player& p) { return p.st.workByteG; }
inline std::uint8_t& noTouch(game::Player& p) { return p.st.workFlag; }
inline std::int32_t& reach(game::Player& p) { return p.st.actionWork[0]; }
inline std::int32_t& targetX(game::Player& p) { return p.st.actionWork[2]; }
inline std::int32_t& targetZ(game::Player& p) { return p.st.actionWork[3]; }
inline std::int32_t& height(game::Player& p) { return p.st.actionWork[4]; }
inline std::int32_t& runSpeed(game::Player& p) { return p.st.actionWork[5]; }
inline std::int32_t& firstPlan(game::Player& p) { return p.st.actionWork[6]; }
inline std::int32_t& active(game::Player& p) { return p.st.actionWork[1]; }
// The off-ball run's mode, which is also the kind of chase: 0 plain (a
// team-mate's or dead ball), 1 wide (near the attacked goal), 2 left the
// wide mode (a free or opponents' ball), 5 covering an opponent's ball
// point (3 is read too). Its word A is 1 after a plain long run was chosen
// (a word the kicks set before they read it).
inline std::uint8_t& offBallMode(game::Player& p) { return p.st.workBytes5[1]; }
inline std::uint8_t& chaseKind(game::Player& p) { return offBallMode(p); }
inline std::uint16_t& runWordA(game::Player& p) { return p.st.reachSpeed; }
// The side mode (0..3) of the close approach; the keeper's release sets
// this word before it reads it.
inline std::uint16_t& chaseSide(game::Player& p) { return p.st.wantDir; }

// The ball's flag byte the approach reads is its landing-marker flag: set
// while a marked landing point is shown for a lofted ball (through the
// ball's message), cleared by every kick and restart set-up.
inline bool ballFlag(const game::Ball& b) { return b.landingMarkerOn != 0; }

constexpr std::int32_t kNoPlan = 0x7fff;
constexpr std::int32_t kNoEntry = 255;

}  // namespace plchase
