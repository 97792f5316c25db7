#pragma once
// Tests and steps over a person's current motion shared by the event and
// restart scenes.
#include <cstdint>

namespace game {

class Player;

// The motion is a gesture that the scene waits out (796, 826, 827, 830, 831).
bool demoIsGestureEnd(const Player* actor);
// The motion is a stand (0, 302, 423, 447).
bool demoIsIdleMotion(const Player* actor);
// Turn rate that closes the gap to the angle in `frames` frames (0 counts
// as 1), signed by the mirror; stored in the actor's turn rate.
std::int16_t demoSetTurnRate(std::uint16_t targetAngle, Player* actor, std::int32_t frames);
// The shoot-out's cue point of that type is where the actor's motion stands.
bool demoOfficialCue(std::int32_t cueType, const Player* actor);
// Ends an official's gesture (motions 780..831) back to the stand; true
// when it did.
bool demoOfficialGestureStep(Player* actor);

}  // namespace game
