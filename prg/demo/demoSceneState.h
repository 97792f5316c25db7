#pragma once
// What the running cut-scene tells the players it drives: the scene's state
// record (kept by the demo manager, written by the scene that runs), the
// state query's answer as the player actions read it, and the scene's
// movement helpers that the player actions 75 and 79 and the actor steps
// share.
#include <cstdint>

// The running scene's state, one for the match beside the demo manager and
// reset when the demo manager is built. The scene that plays writes it when
// it starts and as it goes; a match without a running scene leaves it at
// rest (flag clear, no principal), so that the scene actions take their
// plain paths.
struct demoSceneState {
    std::uint8_t sceneFlag = 0;     // a scene drives the players
    std::uint8_t sceneType = 0;     // 4 and 5: the free-kick scenes
    std::uint32_t flagWord = 0;     // bit 14: the principal replays; bits 14, 15: the scene's mirror
    std::uint8_t phase = 0;         // 0 and 7: the walk ends the action
    std::uint8_t restartKind = 0;   // 1..5: the placement of action 75
    std::uint8_t recordedSlot = 0;  // the taker of a type-5 scene (1..22)
    std::uint8_t principalSlot = 0; // the scene's principal player, 0 none
    std::uint8_t attackingSide = 255;  // the side the scene's play goes for, 255 none
};

namespace game {

class DemoPlayer;
class Player;

// The state query's answer (message 0x6040008 through the demo manager):
// the 16-bit flag word of answer bytes 0-1 and the kind of answer byte 2.
struct DemoSceneAnswer {
    std::uint16_t flags = 0;
    std::uint8_t kind = 0;
};
DemoSceneAnswer demoSceneAsk();

// The scene's record; null without a demo manager.
demoSceneState* demoSceneStateOf();
void demoSceneStateReset();
// The scene's principal player (null when none or outside the cast) and its
// second player (cast entry 1).
DemoPlayer* demoPrincipalPlayer();
DemoPlayer* demoSecondPlayer();
// The principal belongs to the side the scene's play goes for.
bool demoPrincipalAttacks();

// The actor's temperament bits (0x1800 of his entry's state word) mark a
// calm character from 4096 up.
bool demoIsCalm(const Player* actor);
// Class of a role byte: 0 for 0, 1 for 1-9, 2 for 10-28, 3 above.
std::uint8_t demoRoleClass(std::uint8_t role);

// Starts a motion at `frame` keeping the channel's mirror, with the
// default blend (3 frames, mode 2 from a match motion; 1 frame, mode 0
// from a cut-scene motion).
void demoStartMotion(std::int32_t motion, DemoPlayer* actor, float frame);
// The turn by the running motion (the extended table from 1934 up).
void demoActorTurnStep(DemoPlayer* actor);
// The walk target of a reacting player: toward the farther of the principal
// and the second player, x kept within the goal lines (within the penalty
// areas, less a random margin, while the principal attacks) and z within
// the touchlines.
void demoReactionWalkTarget(DemoPlayer* actor);

// The walk flag of a walk to a restart place: both the actor and his move
// target below z 2560, or both beyond 1024 to one side of the halfway line.
void demoRestartWalkFlag(DemoPlayer* actor);

// The parts of the scene's decisions that its own steps make: the end
// decision of the principal (true when it ends his step), the follow and
// approach set-ups of the principal, and the walking pace the reacting
// players walk at (play speed).
bool demoPrincipalEndDecision(DemoPlayer* actor);
void demoPrincipalFollowSetUp(DemoPlayer* actor);
void demoPrincipalApproachSetUp(DemoPlayer* actor);
float demoSceneWalkingSpeed();

}  // namespace game
