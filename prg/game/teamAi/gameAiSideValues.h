#pragma once
// Per-side flags and match bytes that the defensive runs, the cursor, the
// referee and the holder's tempo read of the team AI and the match set-up
// (which writes the match type and the assist switch; nothing in the match
// writes the others yet). They are match-wide values,
// started afresh with the match state (MatchState::reset): a new match
// starts them at 0 and they keep that value, so every reader sees what an
// untouched record holds.
#include <cstdint>

struct gameAiSideValues {
    // The two team work flags the marking and positioning runs consult.
    std::uint8_t teamFlagA[2] = {0, 0};
    std::uint8_t teamFlagB[2] = {0, 0};
    // The two work flags and the push value the pressing runs consult.
    std::uint8_t workFlagA[2] = {0, 0};
    std::uint8_t workFlagB[2] = {0, 0};
    std::uint16_t sidePush[2] = {0, 0};
    // The byte after the ball-player pairs: set while a side may not hold on.
    std::uint8_t noHold = 0;
    // The per-side flag the cursor and the positioning runs read.
    std::uint8_t sideFlag[2] = {0, 0};
    // The attack-mode flag the referee's play-on and time-up rules read.
    std::uint8_t attackMode[2] = {0, 0};
    // The match type (0 a timed match) the holder's tempo reads.
    std::uint8_t matchType = 0;
    // The assist switch of the match set-up (gameAiAssistTest): a person's
    // side whose players the computer also drives gives them room as a
    // stronger computer would.
    std::uint8_t assistSwitch = 0;
};

// The match's record, and its reset with the match state.
gameAiSideValues& gameAiSideValuesOf();
void gameAiSideValuesReset();
