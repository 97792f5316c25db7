#pragma once
// Where a cut-scene actor's current motion leaves him, worked out on a copy
// of his state; and small motion steps of the scene actions.
#include <cstdint>

namespace game {

class Player;
class DemoPlayer;

// Frames the prediction steps at most: a motion that never ends (a loop,
// a held track) or a missing animation player cannot hold the match.
constexpr std::int32_t kDemoPredictFrames = 600;

// Plays the rest of the actor's motion (up to `stopFrame` when it is above
// 0) and answers the facing it ends with; the actor, his channel and his
// animation player are left exactly as they were.
std::uint16_t demoPredictMotionEnd(DemoPlayer* actor, std::int32_t stopFrame);
// The same, with the position (x, z) it ends at.
std::uint16_t demoPredictMotionEndPos(DemoPlayer* actor, std::int32_t stopFrame, float* x, float* z);
// Puts the actor where his motion has carried him at `frame` (nothing for
// frame 0).
void demoPlaceAtPredicted(DemoPlayer* actor, std::int32_t frame);
// 0 within 4 m of the other, 1 within 12 m, else 3.
std::int32_t demoDistanceClass(const Player* a, const Player* b);
// The scene's end cue (0x6040007, value 8) when the motion reaches its end
// frame: 2296 at 250, 2357 at 360, 2365 at 80, 2359 at the ceremony's end frame,
// some at once.
bool demoEndAtMotionFrame(DemoPlayer* actor);

}  // namespace game
