#pragma once
// The team AI's match-wide values that are not part of a side's record:
// they live in the match state and start afresh with every match.
#include <cstdint>

#include "prg/game/ai/gameAiTeamTasks.h"

struct gameAiFrameGlobals {
    // Where the team AI takes the ball to be this frame (x, z).
    float ballPoint[2] = {0.0f, 0.0f};
    // Per side the run of consecutive ball-player selections (stops at 255).
    std::uint16_t selectTurnCount[2] = {0, 0};
    // The spot the throw-in set-ups and the ball-in-hand actions keep.
    std::int32_t heldBallSpot[2] = {0, 0};
    // Per side the set of active strategy slots (bit j: slot j + 1) and the
    // countdown kept for the defence's step-up.
    std::uint8_t strategyActive[2] = {0, 0};
    std::uint8_t trapCountdown[2] = {0, 0};
    // Per player slot (1..22) the count of open team-mates, refreshed every
    // tenth frame.
    std::uint8_t openMates[23] = {};
    // ---- the team tactics' match-wide values
    // Each side's shape and lines, measured every frame.
    gameAiShapeSide shape[2];
    // The match mode byte (the team decisions stop at 4), the AI hold flag,
    // the start threshold of side 0's play clock, and each side's strategy
    // level 0..4 (2 normal).
    std::uint8_t matchMode = 0;
    std::uint8_t aiHold = 0;
    std::uint8_t decisionStart = 0;
    std::uint8_t strategyLevel[2] = {2, 2};
    // The ceiling of the build-up count (taskCounter36).
    std::uint8_t buildUpCap = 255;
    // Per side: the goal lane the slot-7 cone search found empty.
    std::uint8_t goalLineOpen[2] = {0, 0};
    // Per side: a defender steps up to the ball carrier.
    std::uint8_t stepUp[2] = {0, 0};
};
