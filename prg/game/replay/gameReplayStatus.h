#pragma once
// The replay's status for the match overlays (0x3000031), posted every
// playback step of a replay a person steers: whether the information
// overlay is on, the controlling pad, and while it is on the followed
// player, the place of the shown moment in the replay and the camera's mode.
#include <cstdint>

#include "prg/system/task/sysActorMessage.h"

struct gameReplayStatusMsg : sysActorMessage {
    gameReplayStatusMsg() { code = 0x3000031; }
    std::int32_t port = 0;           // the controlling pad (16: none)
    const char* target = nullptr;    // the followed player's name; null: the ball
    std::uint8_t shown = 0;          // the information overlay is on
    std::uint8_t number = 0;         // the followed player's shirt number
    std::uint8_t cameraMode = 0;     // the replay camera's mode byte
    float position = 0.0f;           // 0 at the replay's start, 1 at its end
};

// The foul replay's line on the pitch (0x3000040), which the stadium draws
// as its offside line: shown with its place while the foul is replayed,
// taken away when the replay ends.
struct gameReplayMarkerMsg : sysActorMessage {
    gameReplayMarkerMsg() { code = 0x3000040; }
    std::uint8_t shown = 0;                         // 1 shows the line, 0 takes it away
    float position = 0.0f;                          // the line's place across the pitch
    std::uint8_t colour[4] = {200, 200, 0, 255};   // its colour bytes
};
