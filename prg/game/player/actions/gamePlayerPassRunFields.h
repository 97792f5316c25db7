#pragma once
// The pass run (action 11) keeps its values in work fields of the player's
// state block (also listed at plState). The starter of the run writes the
// mode (plPassRunMode) and the pass target before it gives the action.
#include <cstdint>

#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"

namespace plpassrun {

// 0 plain run; 1 re-approach; 2 to 4 given by the starter (3 and 4 play a
// one-two straight back with pass button 0x1000 or 0x2000); 5 side-step.
// The pass follow-up writes it as the receiver's pass kind (plpass::argC).
inline std::int32_t& mode(game::Player& p) { return p.st.actionWork[2]; }
inline std::int32_t& runSpeed(game::Player& p) { return reinterpret_cast<std::int32_t&>(p.st.workWords[0]); }
inline std::int32_t& cursorAtStart(game::Player& p) { return reinterpret_cast<std::int32_t&>(p.st.workWords[2]); }
inline std::uint16_t& runDir(game::Player& p) { return p.st.workWordA; }
inline std::uint16_t& heading(game::Player& p) { return p.st.plannedDir; }
inline std::uint16_t& moveMode(game::Player& p) { return p.st.workWordB; }
// Counted down by the player's timers.
inline std::uint8_t& moveModeHold(game::Player& p) { return p.st.workBytes5[2]; }
inline std::uint8_t& waitCountB(game::Player& p) { return p.st.countB; }
// 255 asks the approach for a new interception plan.
inline std::uint8_t& replanMark(game::Player& p) { return p.st.workByteA; }
// 1 while a one-two return or a let-ball-run is pending.
inline std::uint8_t& mark(game::Player& p) { return p.st.workByteC; }
// Frames during which the approach does not steer along the ball's line;
// counted down by the run's own frame (only the run reads it).
inline std::uint8_t& touchHold(game::Player& p) { return p.st.workByteE; }
// The run flag byte the starts clear.
inline std::uint8_t& runFlag(game::Player& p) { return p.st.workByte2; }
// The final approach's flag (1 once it has bent in along the ball).
inline std::int32_t& kickTargetX(game::Player& p) { return reinterpret_cast<std::int32_t&>(p.st.workWords[1]); }
// The pursuit's entry sub-state (255 none), written when the run hands over.
inline std::int32_t& entrySubState(game::Player& p) { return p.st.actionWork[7]; }

// The meeting point of a pass into space.
inline std::int32_t* passTarget()
{
    static std::int32_t none[2] = {0x7FFF, 0x7FFF};
    game::MatchState* s = game::gameMatch();
    return s != nullptr ? s->passTarget : none;
}

}  // namespace plpassrun

namespace game {

// Shortens the ball's path to the first frame (up to its length plus
// frames(16), within the predicted frames) from which the direction to the
// pass target turns more than 64/256 off the ball's direction.
void gameClipBallPathAtTarget();

}  // namespace game
