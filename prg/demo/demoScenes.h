#pragma once
// The scene objects the demo manager creates and drives (the extras actor,
// the players of the cut-scene kinds, the queue snapshot, the demo window)
// and the replay questions it asks. Placeholders until the cut-scene issues
// build them: demoScenesUnbuilt.cpp.
#include <cstdint>

class sysActor;
class snapshotBase;
class demoManager;

sysActor* demoExtrasCreate();
// The child actor that plays cut-scene kind 1, 9 (9-12), 14, 15 or 18.
sysActor* demoSceneActorCreate(int kind);
snapshotBase* demoQueueSnapshotCreate(demoManager* m);
sysActor* demoWindowCreate(demoManager* m);
bool demoReplayHasClip(std::uint8_t index);
// One step of the runners the demo manager drives itself (the goal scene,
// kind 0, is its own object): the restart scene (kinds 2-8 and 17), the
// time-up scene (kind 15) and the interlude (kind 18).
void demoRestartSceneStep(demoManager* m);
void demoTimeUpStep(demoManager* m);
void demoInterludeStep(demoManager* m);
// One step of a kind played by a child actor (1, 9-12, 14) while that
// child does not exist: nothing will end the kind but this step.
void demoChildSceneStep(demoManager* m, std::uint8_t kind);
// The kind 1 player's answer to the query whether its scene hands the
// cursors back (0 keeps them as they are).
std::uint8_t demoKind1Answer(demoManager* m);
// Issues the replay request of a finished kind (form 1 or 2) and tells the
// record store to replay.
void demoReplayRequest(demoManager* m, std::int32_t form, std::uint8_t type, std::uint8_t index);
std::uint8_t demoMatchOptionValue();

namespace game {
class DemoPlayer;
}

// The handlers of the scene actions: 46 the time-up reactions, 50 the
// player at the centre of a referee scene, 51 the demo action dispatch, 70
// the injury, 71 the walk-in to a restart, 72 the bystanders of a referee
// scene, 73 and 74 the shoot-out's waiting and kick, 75 the character
// motions, 76 and 78 the ball holds, 79 the owner scene's action, 225 the
// referee scene's partner, 226 the settle after a scene.
void demoSceneTimeUpReaction(game::DemoPlayer* actor);
void demoSceneRefereeCentre(game::DemoPlayer* actor);
void demoActionDispatch(game::DemoPlayer* actor);
void demoSceneInjury(game::DemoPlayer* actor);
void demoSceneRestartWalkIn(game::DemoPlayer* actor);
void demoSceneBystanders(game::DemoPlayer* actor);
void demoSceneShootOutWait(game::DemoPlayer* actor);
void demoSceneShootOutKick(game::DemoPlayer* actor);
void demoSceneCharacterAction(game::DemoPlayer* actor);
void demoSceneBallHold(game::DemoPlayer* actor, std::uint8_t code);
void demoSceneOwnerAction(game::DemoPlayer* actor);
void demoSceneRefereePartner(game::DemoPlayer* actor);
void demoSceneSettle(game::DemoPlayer* actor);

// Class 2 of the restart code sends a player into the scene's walk-in to
// the restart (scene action 71): the answer for a player the scene takes
// over.
std::int32_t demoSceneTakesOver();
