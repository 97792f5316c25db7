#pragma once
// The team AI's match-wide values that are not part of a side's record:
// they live in the match state and start afresh with every match.
#include <cstdint>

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
};
