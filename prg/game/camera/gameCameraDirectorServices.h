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

// The match event being shown: its two players, the card, the foul, the
// event flags, the event's player list and whether the event player's team
// entry marks it.
struct gameCameraMatchEvent {
    std::uint8_t eventPlayer = 29;
    std::uint8_t otherPlayer = 29;
    std::int32_t cardKind = 0;
    std::int32_t foulKind = 0;
    std::uint32_t eventFlags = 0;
    std::uint8_t list[3] = {29, 29, 29};
    std::int32_t listCount = 0;
    bool eventPlayerMarked = false;
};
bool gameCameraMatchEventQuery(gameCameraMatchEvent* out);
// A director program that waits for the cut-scenes' queries.
void gameCameraDirectorProgramPending(std::int32_t mode);
// The card scene's next foul view: base by foul kind plus an index that
// never repeats the last one (r a match random value).
std::int32_t gameCameraCardFoulScript(std::int32_t foulKind, std::int32_t* last, std::uint32_t r);
