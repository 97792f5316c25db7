#pragma once
// Cut-scene actors turning with their motions: the per-tick turn by the
// motion's turn rule, the root key that sets direction and run speed, and
// the frame and distance questions the scene steps ask of a motion.
#include <cstdint>

namespace game {

class DemoPlayer;

// The per-tick step: 1 when a path or group hold took the tick over, else
// the new run speed.
std::int32_t demoActorTurnByMotion(DemoPlayer* actor);
std::int32_t demoActorTurnByMotionEx(DemoPlayer* actor);
// The per-tick step with the run speed moving by at most 512 a tick.
void demoActorTurnByMotionCapped(DemoPlayer* actor);
// Frame of a cut-scene motion at which it is given its new target (0 none).
std::int32_t demoMotionRetargetFrame(const DemoPlayer* actor);
// Sum of the root table's speed shares over the first `frames` frames at
// the channel's play speed.
std::int32_t demoMotionRootDistance(const DemoPlayer* actor, std::int32_t frames);

// Turn primitives: signed steps in 16-bit angle units.
std::int32_t demoTurnFixed(DemoPlayer* actor, std::int32_t start, std::int32_t end, std::int32_t degrees);
std::int32_t demoTurnByKeys(DemoPlayer* actor);
std::int32_t demoTurnRemaining(DemoPlayer* actor, std::int32_t start, std::int32_t end);
std::int32_t demoTurnRemainingByKeys(DemoPlayer* actor);

// Speed shares are out of 255, or out of 65535 for a wide root table.
bool demoActorHoldPath(DemoPlayer* actor, std::uint32_t share, std::int32_t holdFrame, bool wide);
bool demoActorHoldGroup(DemoPlayer* actor, std::uint32_t share, bool wide);
void demoActorApplyRootKey(DemoPlayer* actor, std::uint32_t direction, std::uint32_t share, bool wide);

}  // namespace game
