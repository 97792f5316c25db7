#pragma once
// Scene action 74 around each shoot-out kick (demoShootoutKick.cpp) and what
// it asks of the other scene steps.
#include <cstdint>

namespace game {
class DemoPlayer;
}

// One tick of scene action 74.
void demoShootoutStep(game::DemoPlayer* p);
// Action 74 with the first sub-state of the scene kind's class (0 for a
// kind above 50); the class 0..3, 4 for none.
void demoShootoutSetKind(game::DemoPlayer* p);
std::uint8_t demoShootoutClassOf(std::uint8_t kind);
// The index of the motion set archive slot 5 holds (139 for none).
std::uint32_t demoShootoutMotionSet();
// The walk-back target and its facing.
void demoShootoutBackTarget(game::DemoPlayer* p);
void demoShootoutBackKind(game::DemoPlayer* p, bool returning);
void demoShootoutBackKind2(game::DemoPlayer* p);
void demoShootoutKickerReact0(game::DemoPlayer* p, bool decided);
bool demoShootoutKickerReact1(game::DemoPlayer* p, bool decided);
void demoShootoutLineEnd(game::DemoPlayer* p);

// ---- the kick scene's set-ups, made at the shoot-out's steps
// (demoShootoutSetUp.cpp)
void demoShootoutLineUp();
void demoShootoutLinePlace(game::DemoPlayer* p);
void demoShootoutPlaceKicker(game::DemoPlayer* p);
void demoShootoutPlaceKeeper(game::DemoPlayer* p);
bool demoShootoutKickerFlag();
void demoShootoutPrepareKick();
void demoShootoutLoadKickerSet();
void demoShootoutLoadKeeperSet();
void demoShootoutLoadEndSet();
bool demoShootoutCpuSide(const game::DemoPlayer* p);
void demoShootoutReturn();
void demoShootoutKeeperDown(game::DemoPlayer* p, bool a);
void demoShootoutKeeperTurn(game::DemoPlayer* p);
bool demoShootoutIsTaker(const game::DemoPlayer* p);
// The kicker's or the goalkeeper's player of the current kick (null none).
game::DemoPlayer* demoShootoutKickerPlayer();
game::DemoPlayer* demoShootoutKeeperPlayer();

// ---- the helpers of the scene steps (demoShootoutSteps.cpp)
// The player's motion stands at the start point of his scene kind.
bool demoShootoutStartPoint(game::DemoPlayer* p);
// The player's gesture has settled.
bool demoShootoutSettled(game::DemoPlayer* p);
bool demoShootoutSkipAsked(game::DemoPlayer* p);
// The player's motion may be cut for a reaction: a stand, a gait of the
// walks or a motion that has ended.
bool demoShootoutFreeForScene(game::DemoPlayer* p);
void demoShootoutPlaceBall(game::DemoPlayer* p);
// The frames of the player's motion.
std::int32_t demoShootoutKeyLength(game::DemoPlayer* p);
// The variants (frame ranges) the player's motion record reports.
std::int32_t demoShootoutMotionVariants(game::DemoPlayer* p);
void demoShootoutKeyTarget(game::DemoPlayer* p);
void demoShootoutRunOut(game::DemoPlayer* p);

// ---- the end celebration (demoShootoutEnd.cpp)
void demoShootoutCelebrationLead(game::DemoPlayer* p);
void demoShootoutEndGather(game::DemoPlayer* p);
// The staged celebration of sets 113-115: true once it is over.
bool demoShootoutEndStep();
void demoShootoutEndClear();
game::DemoPlayer* demoShootoutEndLead();
void demoShootoutEndReact(game::DemoPlayer* p, std::uint32_t set, std::uint32_t stage);
void demoShootoutLeadStart(game::DemoPlayer* p, std::int32_t motion, std::uint16_t subState, std::uint8_t mirror);
void demoShootoutJoin(game::DemoPlayer* lead, const std::uint32_t* table, std::uint32_t n);
void demoShootoutLeadNear(game::DemoPlayer* p, game::DemoPlayer* lead, std::int32_t motion);
void demoShootoutLeadHeld(game::DemoPlayer* p, game::DemoPlayer* lead, std::int32_t walk, std::int32_t held);
// The celebration state is set afresh for the end of the shoot-out.
void demoShootoutEndBegin();

// Hands the shoot-out's scene hooks to the match (the demo manager does it
// when it is made).
void demoShootoutInstallHooks();
