#pragma once
// Scene action 74 around each shoot-out kick (demoShootoutKick.cpp) and what
// it asks of the other scene steps; those still to come are placeholders
// in demoShootoutUnbuilt.cpp.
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

// ---- the other scene steps
void demoFaceTurnSide(game::DemoPlayer* p);
bool demoShootoutStartPoint(game::DemoPlayer* p);
bool demoShootoutSettled(game::DemoPlayer* p);
bool demoShootoutSkipAsked(game::DemoPlayer* p);
bool demoShootoutFreeForScene(game::DemoPlayer* p);
void demoShootoutPlaceBall(game::DemoPlayer* p);
std::int32_t demoShootoutKeyLength(game::DemoPlayer* p);
std::int32_t demoShootoutMotionVariants(game::DemoPlayer* p);
void demoShootoutKeyTarget(game::DemoPlayer* p);
void demoShootoutRunOut(game::DemoPlayer* p);
void demoShootoutCelebrationLead(game::DemoPlayer* p);
void demoShootoutEndGather(game::DemoPlayer* p);
