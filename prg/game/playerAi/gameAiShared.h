#pragma once
// The team AI's schedule values that the players' per-frame pass reads,
// and the perception pass with the sides' ball-distance order. The sides'
// ball-player pairs are kept by the cursor manager, which both read.
#include <cstdint>

#include "prg/game/gameTypes.h"

// The match frame counter that schedules the team AI and the half-rate
// perception.
std::uint32_t gameAiTeamFrameCounter();
// n frames at 60 a second as frames at the present frame step (n < 33).
std::uint32_t gameAiStepFrames(std::uint32_t n);
// After a match is put back to an earlier frame: every thread's table of
// the players' pair angles starts afresh.
void gameAiPairAnglesForget();

// Fills the perception block of one player: the ball values always, the
// goal values and the other players' angles, distances and nearest-first
// rows when `full` is set, on the frames of his number's parity, or when he
// is one of his side's two ball players.
void plAiSense(game::Player* player, std::uint8_t full);
// Every player of slots 1..22 sensed in full.
void plAiSenseAll();
// Each side's active players, nearest to the ball first (the team record's
// ballOrder), from the ball distances the players hold now.
void gameAiOrderByBallDistance();
