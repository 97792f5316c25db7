#pragma once
// The player AI's decision record: the current decision and its history.
// Match-wide: it lives in the match's state and is reset with it.
#include <cstdint>

struct gameAiDecisionEntry {  // 56 bytes: header and a 24-byte payload by kind
    std::uint8_t kind = 0;
    std::uint8_t bytes[55] = {};
};

struct gameAiDecision {
    std::uint32_t snapshotTag = 293;
    std::uint32_t state = 0;
    std::uint32_t commitDelay = 0;
    std::int32_t bounceCount = 0;
    std::uint32_t flags = 0;  // also called flagWord
    gameAiDecisionEntry current;
    gameAiDecisionEntry history[20];
    std::uint8_t bounceFlag = 0;
    void clearAll() { *this = gameAiDecision{}; }

    // Setters of the current decision (each under the commit gate).
    void reset();              // kind 16
    void setKickOff();         // kind 12
    void setUntargetedKick();  // kind 13
    void setMatchRestart(std::int32_t reason, const char* text);  // text may be null
    // Once per frame at the end of the ball's update.
    void commit();
    void stepFlags();  // bit 0: a decision was taken this frame
    // Hands the record to both retry recorders (tag 293).
    void registerSnapshot();
};
