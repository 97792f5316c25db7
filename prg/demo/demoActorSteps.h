#pragma once
// The steps that move and animate the cut-scene actors around the scene's
// focus player: reactions facing the halfway line, walking to a point and
// settling, turning toward or away from the focus player, joining him,
// celebration-like motions from fixed sets, idling with waits and short
// walks, and a few tests between two actors.
//
// The actor's fields as the steps use them: the demo step is the
// sub-state, the facing target is targetFacing, the walk target targetX
// and targetZ, the wait counter the repeat count (255 endless), the
// pending motion demo word b.
#include <cstdint>

#include "prg/system/task/sysActorMessage.h"

namespace game {

class DemoPlayer;
class Player;

// ---- the demo actions 41, 44 and 46
// A random reaction facing the halfway line; demo step 42.
void demoReactRandom(DemoPlayer* actor);
// Walks to the walk target, then faces along the pitch; demo step 45.
void demoWalkToTargetAndSettle(DemoPlayer* actor);
// Walks toward the manager's work point and reacts by its distance; demo
// step 47.
void demoReactToWorkPoint(DemoPlayer* actor);

// ---- steps of the other scene actions
void demoTurnToFocusWithMotion(DemoPlayer* actor);
void demoStartFacingFocus(DemoPlayer* actor, std::int32_t motion);
void demoApproachFocus(DemoPlayer* actor);
void demoStartMoveTowardFocus(DemoPlayer* actor);
bool demoJoinFocus(DemoPlayer* actor);
void demoFollowStep(DemoPlayer* actor);
void demoCelebrationStep(DemoPlayer* actor);
void demoChooseReaction(DemoPlayer* actor);
std::uint16_t demoChooseCelebration(DemoPlayer* actor, std::int32_t motion);
void demoStartCelebration(DemoPlayer* actor);
void demoIdleCountdown(DemoPlayer* actor);
bool demoIsNearAndFacing(DemoPlayer* actor, std::uint8_t slot);
bool demoIsNearAndBehind(DemoPlayer* actor, std::uint8_t slot);
void demoLookAtFocus(DemoPlayer* actor);
void demoPickIdleAction(DemoPlayer* actor);
void demoIdleMotionStep(DemoPlayer* actor);
void demoStartWalkOff(DemoPlayer* actor);
void demoFinishMotionThenPick(DemoPlayer* actor);
void demoStartPendingMotion(DemoPlayer* actor);
void demoStartPair(std::uint8_t a, std::uint8_t b);
void demoStartMotionNoBlend(DemoPlayer* actor, std::int32_t motion, float frame);
void demoTurnThenIdle(DemoPlayer* actor);

// ---- what the steps ask of the scene
// The two players nearest to an actor (message 0x6050007 with his slot):
// the running scene answers their slots, 255 none.
struct demoNearestQuery : sysActorMessage {
    static constexpr std::int32_t kCode = 0x6050007;
    demoNearestQuery()
    {
        code = kCode;
        force = 1;
    }
    std::uint8_t first = 255;
    std::uint8_t second = 255;
};
demoNearestQuery demoAskNearest(const DemoPlayer* actor);
// The cast member of a slot, slot 1 for 23 and more.
DemoPlayer* demoCastActor(std::uint32_t slot);

// ---- scene helpers of the steps
// Walk target := `from`'s position + `length` along `angle`.
void demoSetWalkTargetAhead(std::int32_t length, std::uint16_t angle, DemoPlayer* actor, const Player* from);
// Walk target := the scene's meeting point between the focus player and his
// partner (half-way, or at the scene's own fraction with scene flag bit 5).
void demoSetWalkTargetToFocus(DemoPlayer* actor);
// The facing target lies within 100 degrees of the facing.
bool demoWithinTurn(const DemoPlayer* actor);
// When the motion has finished: a walk 8 m on along the facing target,
// demo step 13; true then.
bool demoFinishTurnWalk(DemoPlayer* actor);
// When the motion has finished: 1361 (reaction kind 2) or one of 1353,
// 1549, 1361, with its turn target; reaction kind 255.
void demoStartRandomCelebration(DemoPlayer* actor);
// Turns to the focus player and walks to the meeting point (with `flag`,
// ahead of the focus player by his pace).
void demoTurnChoice(DemoPlayer* actor, std::uint16_t angle, bool flag);
// Hands the actor back once his motion ends: action 1 when the scene ends
// for him, else action 7 once the motion has finished; nothing while play
// is stopped.
void demoFollowUp(DemoPlayer* actor);
// An idle motion for a kind: 5 gives 1458, 6 gives 1328, 1..4 a draw from
// the kind's table, others 1461 or 1390.
std::uint16_t demoIdleMotion(std::int32_t kind);

// ---- parts of the scenes the steps hand over to (placeholders until the
// scenes that answer them exist)
bool demoSceneJoinTest();
bool demoSceneAllowsJoining();
std::uint8_t demoIdleMotionGroup(std::int32_t motion);
std::uint16_t demoIdleTableMotion(std::int32_t kind);
// The mirror mark of a celebration motion 1353..1549: 0 take the scene's
// mirror, 1 keep it, 2 take it and turn toward the focus player.
std::uint8_t demoMirrorMark(std::int32_t motion);
void demoTeamStep(DemoPlayer* actor, std::uint8_t side);
void demoTurnAway(DemoPlayer* actor);
void demoSetPositionAtKey(DemoPlayer* actor, std::int32_t motion);
bool demoSceneEndTest(DemoPlayer* actor);
float demoSceneMeetFraction();
void demoTargetAheadBySpeedClass(DemoPlayer* actor);
void demoSendFocusCues(DemoPlayer* actor);
void demoActorRestartIdleWalk(DemoPlayer* actor);
std::uint8_t demoLookSlot();

}  // namespace game
