#pragma once
// The referee's hand-prop event frames of the cut-scene motions and the
// material switch frames, the two referee prop queries built on them, and
// the facing test several scenes share.
#include <cstdint>

namespace game {
class Player;
}

// "Never" as a frame.
constexpr float kDemoNeverFrame = 3.4028235e38f;

// The event frames of a hand prop: A shows it, B hides it, C and D run its
// second operation with 1 and 0.
enum class demoPropEvent : std::uint8_t { Show = 0, Hide = 1, C = 2, D = 3 };
// The frame (60 Hz) of an event of hand 0 or 1 for a motion; never for a
// motion or hand without one.
float demoRefereePropFrame(std::int32_t motion, demoPropEvent event, std::uint32_t hand);
// The frame at which the referee's special material is switched on (on) or
// off; never for other motions.
float demoRefereeMaterialFrame(std::int32_t motion, bool on);
// The referee's hand prop is shown: his motion has reached the show frame
// of either hand.
bool demoRefereePropShown();
// The referee's prop is still to come: not shown yet and, for the motions
// whose prop follows a turn, that turn has not started.
bool demoRefereePropPending();
// The actor faces within 100 degrees of the angle.
bool demoFacingWithin(const game::Player* actor, std::uint16_t angle);
