#pragma once
// The root of a motion: where it carries the actor at a frame (the root
// key, interpolated at odd frames, mirrored and turned to a facing), and
// the helpers that fit an actor's pace to such points.
#include <cstdint>

class anmMotion;

namespace game {

class Player;
class DemoPlayer;

// The looping scene motions, whose root keys stand one for four frames.
bool demoIsLoopingSceneMotion(std::int32_t motionId);
// The root of `motion` at `frame` (60 Hz, may be fractional) for an actor
// standing where `actor` stands, facing `angle` (x, y, z, 1/256 m). With
// `scaled` the model's root scale applies.
// The sampling itself, for a motion record: looping scene motions halve
// the key index again; `position` (null: none) is added.
void demoRootSampleIn(const anmMotion* motion, bool looping, float frame, std::uint16_t angle, bool mirror, float scale,
                      const float* position, float out[3]);
void demoRootSample(const Player* actor, std::int32_t motion, float frame, std::uint16_t angle, bool mirror,
                    bool scaled, float out[3]);
void demoMotionHandPoint(const Player* actor, std::int32_t motion, float time, std::uint16_t angle, bool mirror,
                         float out[3]);
// The root samples of the actor's motion at frames 0, 2, 4 ... into the
// demo manager's root table.
void demoRootTable(const Player* actor);
// Sets the motion speed that carries the actor from his root at `frame` to
// root table point `index` in `framesLeft` frames, keeps the direction in
// demo word d and turns him with his motion.
void demoActorSpeedToPoint(DemoPlayer* actor, std::int32_t frame, std::int32_t framesLeft, std::uint32_t index);
// Hug point `index` (of 24): the root at frame 2 x index for the actor put
// at (x, z) facing `facing`.
void demoActorHugPoint(DemoPlayer* actor, std::uint32_t index, float x, float z, std::uint16_t facing);

}  // namespace game

namespace game {

// The match's ball in the actor's hands: put at the root of his motion at
// the current frame (held state 5); the bouncing motions 1401 and 1455 also
// give it the direction and speed toward that point.
void demoActorBallCarry(DemoPlayer* actor);

}  // namespace game
