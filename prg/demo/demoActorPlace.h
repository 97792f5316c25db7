#pragma once
// Placing and turning cut-scene actors relative to points and to each
// other, and the players a scene is about.
#include <cstdint>

namespace game {

class DemoPlayer;
class Player;

// Difference of two angles folded to 0..32768, in whole degrees (0..180).
std::int32_t demoAngleDiffDeg(std::uint16_t a, std::uint16_t b);
bool demoActorFacingOffBy(const Player* actor, float x, float z, std::int32_t limitDeg);
// True when b faces a (within 45 degrees).
bool demoActorFaces(const Player* a, const Player* b);
// Turns `turner` toward `target` by at most 15 degrees.
void demoActorTurnTowardStep(const Player* target, Player* turner);
// Mirrors the channel so that a turning motion turns the short way toward
// the target facing; true when facing and target facing differed.
bool demoActorTurnSideToTarget(Player* actor);
// Sum of the motion's turn keys in angle units (0 without keys).
std::int32_t demoMotionTurnTotal(std::int32_t motionId);
void demoActorSetTargetFacingByMotion(std::int32_t motionId, Player* actor);
float demoActorPointX(const Player* actor, std::uint16_t angle, std::int32_t distance);
// Puts b 4 m from a, against the angle.
void demoActorPlaceBehind(std::uint16_t angle, const Player* a, Player* b);
void demoActorSetTargetAround(std::int32_t distance, std::uint16_t angle, Player* a, const Player* b);
void demoActorSetPositionAround(std::int32_t distance, std::uint16_t angle, Player* a, const Player* b);

// The cast member the running scene is about, and his partner: slots of 23
// and more (none included) read as slot 1.
DemoPlayer* demoFocusPlayer();
DemoPlayer* demoFocusPartner();
// True when the actor, or else his target, lies in the rectangle of the
// focus player and the referee widened by 7 m.
bool demoSceneAreaContains(const Player* actor);
// The point between the focus player and the referee where bystanders of a
// referee scene stand: 0.8 of the way to the referee when the running
// scene's status has bit 5, else half way (x, y, z, w). False, leaving
// `out` alone, without the focus player or the referee.
bool demoRefereeSidePoint(float out[4]);
// The actor's target point := x and z of that point.
void demoActorTargetRefereeSide(Player* actor);
// Sends a camera cue to the running kind-1 scene (message 0x6040007 to the
// demo manager, forced).
void demoCameraCue(std::int32_t value);
// The referee manager's actor ids of the current incident (first 0, second
// 1); 255 none.
std::uint8_t demoRefereeIncidentId(int which);

}  // namespace game
