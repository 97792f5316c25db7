#pragma once
// Placing cut-scene actors by offsets from a point or a partner, and small
// side and pose tests.
#include <cstdint>

namespace game {

class Player;

// origin + (side, forward) turned to `angle` and scaled; the side is
// negated for a mirrored motion. Forward lies along the angle, the side
// along the angle plus a quarter turn (the motion's own side).
void demoOffsetPoint(float ox, float oz, std::uint16_t angle, bool mirror, float side, float forward, float scale,
                     float* x, float* z);
// The same from the actor's position, facing and channel mirror.
void demoActorPointOffset(const Player* actor, float side, float forward, float scale, float* x, float* z);
// Places the actor (or, in mode 2, his target) by an offset of a x 100 to
// the side (signed by the mirror) and b x 100 forward from the partner,
// turned to the partner's facing; outside mode 2 the actor faces the
// partner's facing plus `degrees` (negated when the actor is mirrored).
// Mode 1 starts from the partner's target point.
void demoActorOffsetTarget(Player* actor, const Player* partner, float a, float b, float degrees, std::int32_t mode,
                           bool mirror);
// The segments a-b and c-d cross.
bool demoSegmentsCross(const float a[2], const float b[2], const float c[2], const float d[2]);
// Absolute difference of the two stature bytes.
std::int32_t demoStatureDiff(const Player* a, const Player* b);
// The mirror that turns the actor away from the cast member of `slot`.
bool demoActorSideAway(const Player* actor, std::uint8_t slot);
// One of the first `count` team-mates by distance plays `motion`.
bool demoTeamMateInMotion(const Player* actor, std::uint32_t count, std::int32_t motion);
// Stops the actor's pose where it is: no animation, an instant blend, the
// animator held.
void demoActorFreezePose(Player* actor);
// A kicker in motion 820 or 1051 acts with chance 3 in 10 (never in a
// network match).
bool demoKickerChance(const Player* actor);
// The match's frame rate (frames a second).
std::int32_t demoFrameRate();
// The focus player for the match camera: always slot 1.
std::uint8_t demoCameraFocusSlot();

}  // namespace game
