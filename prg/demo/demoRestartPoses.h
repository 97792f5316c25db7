#pragma once
// The walk-in to a restart (scene action 71): every actor's way to his place
// for the restart the match has set up, the goal-kick and keeper bodies, and
// the set-piece poses the restart scene starts its focus player in.
#include <cstdint>

namespace game {

class DemoPlayer;

// The actor's target := his place at the current restart (the placement
// of the restart's kind, a corner's place kept inside the pitch, away from
// the goal mouth).
void demoRestartTarget(DemoPlayer* actor);
// A corner's place stays inside |x| <= 14489 and |z| <= 9753, signs kept.
void demoCornerPlaceClamp(float* x, float* z);
// The default walk-in body (step 0 of the walk-in).
void demoRestartWalkIn(DemoPlayer* actor);
void demoGoalKickTaker(DemoPlayer* actor);
void demoGoalKickRunner(DemoPlayer* actor);
// mode 0: the reaction of a player whose side attacks the way the taker's
// does is only a look; mode 1 the other way round.
void demoKeeperReaction(DemoPlayer* actor, std::int32_t mode);
// The set-piece pose of the restart scene's focus player by cut-scene kind
// (the taker with the ball for most kinds, the trio of kind 5, the pair of
// kind 6); none for kind 8.
void demoRestartPose(DemoPlayer* focus, std::uint8_t kind);
// The steps of the walk-in for the poses (sub-states 7, 8 and 9).
void demoRestartPoseStep(DemoPlayer* actor);

}  // namespace game
