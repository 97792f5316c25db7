#pragma once
// The scene actions of the referee scenes: 50 the player at the centre,
// 72 the bystanders, 225 the partner's approach (the referee's, mostly).
// The pieces their choices rest on are given apart so that they can be
// checked on their own.
#include <cstdint>

namespace game {

class DemoPlayer;

// The partner's meeting window: the motion starts when the distance d to
// the target satisfies v + 256 < d < v + 768 + u.
bool demoPartnerInWindow(float d, float u, float v);
// The meeting motion of the approach (sub-state 4) by gait class, with
// its reach (u, v): 1553 (0, 0); 1555 (256, 609.28) or 1576 (256, 660.48)
// for class 1; 1554 (512, 1320.96) or 1577 (512, 1341.44) for 2 and up.
// The second of each pair when `bit11` is set and the target runs action
// 79.
struct DemoMeeting {
    std::int32_t motion = 0;
    float u = 0.0f;
    float v = 0.0f;
};
DemoMeeting demoPartnerMeetingMotion(std::uint8_t gaitClass, bool bit11, bool targetRuns79);

// The bystanders' reaction choice: the gesture, then the approach, then the
// default reaction; answers which one was taken (0 default, 1 gesture, 2
// approach).
std::uint8_t demoBystanderReact(DemoPlayer* actor);

// Frames an actor may spend in these actions outside the referee's scene
// (the restart code also sends players into 50 and 72) before he is given
// back to the match.
constexpr std::uint32_t kDemoRefereeActionSeconds = 5;

}  // namespace game
