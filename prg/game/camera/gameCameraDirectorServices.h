#pragma once
// What the director reads of the cut-scene system and the replay store.
#include <cstdint>

// The cut-scene system's special case of the referee as main subject.
bool gameCameraCutsceneSpecialCase();
// The cut-scene camera actors of a cut-scene camera work.
void gameCameraCutsceneActorsStart();
void gameCameraCutsceneActorsStep();
void gameCameraCutsceneActorsRelease();
// The replayed scene's touch state (17 when not valid), the frame within the
// recorded ring and, on a camera work's first frame (firstFrame true), the
// mark of the last entry into state 4; false when no replay is playing.
bool gameCameraReplayPlayState(bool firstFrame, std::uint8_t* state, std::uint16_t* frame, std::uint16_t* mark);
// A player's attack parity ((second team ? 1 : 0) + side byte, mod 2) and
// the 3-bit class value of its team entry, for the shot plan.
std::uint8_t gameCameraPlayerAttackParity(std::uint8_t id);
std::int32_t gameCameraPlayerClassValue(std::uint8_t id);
