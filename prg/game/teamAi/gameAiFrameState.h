#pragma once
// The team AI's match-wide values that are not part of a side's record:
// they live in the match state and start afresh with every match.
#include <cstdint>

#include "prg/game/teamAi/gameAiTeamTasks.h"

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
    // Ball players and searches: per side the candidate pair the player
    // searches leave (255 none), and the three flags every selection
    // recomputes (own half under threat, first ball player beaten, cover
    // behind the ball).
    std::uint8_t candidatePair[2][2] = {{255, 255}, {255, 255}};
    std::uint8_t ownHalfThreat = 0;
    std::uint8_t firstBeaten = 0;
    std::uint8_t coverBehind = 0;
    // Push level and strategies: per side the push level (0..4), the tactics
    // control record (byte 0 bit 0: both choices to the computer; byte 1 the
    // push-level control; byte 2 bits 0-1 the strategy control), the side's
    // pad (below 8 a pad, 255 none), its four strategy codes (slot 1..4, 0
    // empty) and the formation the strategies last put in force; per pad
    // (0..4) the single-button latch and the mark that the modifier served a
    // push-level change.
    std::uint8_t pushLevel[2] = {0, 0};
    std::uint8_t tacticsControl[2][3] = {};
    std::uint8_t sidePad[2] = {255, 255};
    std::uint8_t strategySlots[2][4] = {};
    std::uint8_t strategyFormation[2] = {0, 0};
    std::uint8_t strategyLatch[5] = {};
    std::uint8_t modifierUsed[5] = {};
    // The match settings the team AI reads: the computer level setting and
    // the option flags byte (bit 0: the match memory records).
    std::int32_t comLevelSetting = 0;
    std::uint8_t matchOptionFlags = 0;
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
