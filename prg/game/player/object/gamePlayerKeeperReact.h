#pragma once
// Two reactions of the opposing goalkeeper that player code triggers: the
// opposing keeper is the player in slot 12 for a caller in slots 1..11,
// else the player in slot 1. In a network match only the machine that
// drives the caller acts.
#include <cstdint>

namespace game {
class Player;
}

// When the opposing keeper plays motion 1999 (a late motion): the motion is
// cut to its range end (restarted there unless already past it) and
// blended over 8 frames; the keeper goes to action 54, sub-state 23, with
// his stick word cleared, and sync event 65 is posted. Answers the keeper's
// motion id when it is not a late motion (1934..2230), else 0xFFFF; -1 when
// nothing could be asked (no caller, no keeper or channel, not driven
// here).
std::int32_t gameKeeperReactA(game::Player* caller);
// The opposing keeper starts motion 1150 with the default blend and a
// 0.1 s blend of mode 2 (0.001 s of mode 0 while his channel is not
// ready); he moves along his facing at motion speed 2048 in action 54,
// sub-state 17, his stick word cleared; sync event 65 is posted.
void gameKeeperReactB(game::Player* caller);
