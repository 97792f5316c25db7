#pragma once
// Cut-scene actors on the move: the gait classes (reference run speed and a
// pool of motions each) and the move set-up that every scene step uses.
#include <cstdint>

namespace game {

class DemoPlayer;

constexpr std::uint8_t kDemoGaitClasses = 7;
constexpr std::uint8_t kDemoNoGait = 7;

// Reference run speed of a gait class (class 6 for anything above).
std::int32_t demoGaitSpeed(std::uint8_t gait);
// The class whose pool holds the motion, from class 0 on; 7 when none does.
std::uint8_t demoGaitOfMotion(std::int32_t motionId);
// A random motion of the class's pool; 0 for a class above 6.
std::uint16_t demoGaitMotion(std::uint8_t gait);
// The gait class for the actor's run speed.
std::uint8_t demoGaitForSpeed(const DemoPlayer* actor);
// 0 slower than the class's 10 % band, 2 faster, 1 inside it.
std::uint8_t demoGaitSpeedTest(std::uint8_t gait, const DemoPlayer* actor);

void demoActorSetGait(DemoPlayer* actor, std::uint8_t gait, bool force);
void demoActorGaitDown(DemoPlayer* actor);
void demoActorGaitUp(DemoPlayer* actor);
// Prepares a new move at the given gait: clears the movement fields and
// draws the start delay.
void demoActorResetMove(DemoPlayer* actor, std::uint8_t gait);

}  // namespace game
