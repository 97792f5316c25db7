#pragma once
// The match summary: what the pause screen and the replay side are given of
// the match at a pause or when a replay is recorded. Two forms share one
// image: the pause form (2,992 bytes) and the replay form (3,232 bytes), the
// pause form followed by the referee's four tables of counters.
//
// Image (little-endian):
//   0   1                              4  flag: bit 7 match mode 1, bits 0..6 the status reset byte
//   1   replay view byte               5  referee manager's mode byte
//   2   period byte                    6  16-bit value of the match settings (offset 48)
//   3   local side                     8  three play-time words (play time, start time, timer elapsed)
//  20   referee manager's four-byte state
//  24   side 0, then side 1 at 24 + 1484: eleven 128-byte player records
//       (line-up positions 0..10) and a 76-byte team block
// 2992  replay form only: the referee's four tables of fifteen words
//
// Player record: 0 fifteen statistics words of the squad entry (entry bytes
// 68..127), 60 the 45 identity bytes (entry bytes 8..52), 108 entry words
// 312, 316 and 320, 120 the 16-bit value at entry byte 444, 122 entry bytes
// 16 and 64 (availability and exclusion), 124 the formation role, 125 the
// active flag; 126..127 zero.
// Team block: 0 the bench staff's sixteen statistics words, 64 the head
// coach's substitution setting, 66 the score word, 68 the option byte, 69
// the line-up position of the captain (255 when he is not on the pitch).
#include <array>
#include <cstdint>

#include "prg/game/gameTypes.h"

struct gameMatchSummary {
    static constexpr std::uint32_t kPauseSize = 2992;
    static constexpr std::uint32_t kReplaySize = 3232;
    static constexpr std::uint32_t kHeaderSize = 24;
    static constexpr std::uint32_t kPlayerSize = 128;
    static constexpr std::uint32_t kTeamSize = 76;
    static constexpr std::uint32_t kSideSize = 11 * kPlayerSize + kTeamSize;  // 1484
    static constexpr std::uint32_t kRefereeTables = kPauseSize;

    std::array<std::uint8_t, kReplaySize> image{};
    std::uint32_t size = kPauseSize;  // the bytes of the form built
    // What the replay side is told the summary is for (set by the record
    // summary; 0 for a pause summary).
    std::uint8_t replayKind = 0;
};

// Builds the summary of the manager's match (the replay form with
// `replayForm`, its referee tables filled only `withTables`); also stores
// the four bytes the replay data keep with it.
void gameBuildMatchSummary(game::Manager* m, gameMatchSummary* out, bool replayForm, bool withTables);

// The slot index (0..21) of the player an actor id names; 22 for none.
std::uint8_t gameSummarySlotOfId(std::uint8_t id);

// What the replay side is told of a record summary: the inputs the kind is
// chosen by.
struct gameSummaryKindInput {
    std::int32_t type = 0;
    bool demo = false;            // a demonstration match (match mode 7)
    std::uint8_t resultByte = 0;  // the match status's period result code
    bool replayFlagA = false;     // the replay manager's first and second flags
    bool replayFlagB = false;
    bool replayTest = true;       // the replay manager's test
    std::uint8_t refereeResult = 0;
};
// The replay kind of a record summary of the given type (23 for a type with
// no kind of its own).
std::uint8_t gameSummaryReplayKind(const gameSummaryKindInput& in);
// The frames a record summary of the type stores: type 1 half the frame
// rate plus the referee's count, type 3 the replay count, others 0.
std::uint32_t gameSummaryStoredFrames(std::int32_t type, std::uint32_t fps, std::uint32_t refereeCount,
                                      std::uint32_t replayCount);
