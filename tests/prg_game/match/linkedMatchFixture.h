#pragma once
// Two copies of one seeded whole match, each in a process of its own (all
// match state is process-wide), joined as machine 1 (the session host) and
// machine 2 (the guest) of a network match. Their sync frames travel over a
// stream socket, one packet each way per match frame; each copy reports
// where its players and the ball stand after every frame down a pipe, for
// the test that started them to compare.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "prg_game/match/wholeMatchFixture.h"

namespace gametest {

// What one copy saw at the end of one match frame.
struct LinkedFrameReport {
    std::int32_t frame = 0;
    std::uint8_t top = 0, phase = 0, subPhase = 0, sent = 0;  // sent: sync frames sent this frame
    std::uint16_t score[2] = {0, 0};
    // [0] the ball, [1..22] the players of those slots.
    float pos[23][3] = {};
    std::uint8_t action[23] = {};
    std::uint16_t subState[23] = {};
    float target[23][2] = {};
    // The match clock and, per slot, the stamp of the last record applied.
    std::uint32_t clock = 0;
    std::uint32_t applied[23] = {};
    std::uint8_t token = 0, ballState = 0, holder = 0, controller = 0;
};

// Runs this process's copy: the seeded match as machine `machine` (1 or 2)
// of a two-machine network match, exchanging sync frames over `linkFd` and
// writing one report a frame to `reportFd`, for `frames` frames or until
// full time.
class LinkedMatch : public anmtest::CatalogueArchives {
protected:
    void playCopy(const WholeMatchOptions& options, int machine, int linkFd, int reportFd, int frames);
};

// The two copies of the test `copyTest` (a gtest name run in a new
// process of this program), started side by side; their reports, in frame
// order. Empty vectors and a message when a copy could not be run.
struct LinkedRun {
    std::vector<LinkedFrameReport> copy[2];
    std::string error;
    int exitStatus[2] = {-1, -1};
};
LinkedRun runLinkedCopies(const std::string& copyTest);

// The environment names that tell a started copy who it is.
constexpr const char* kLinkedMachineEnv = "KLV_LINKED_MACHINE";
constexpr const char* kLinkedLinkFdEnv = "KLV_LINKED_LINK_FD";
constexpr const char* kLinkedReportFdEnv = "KLV_LINKED_REPORT_FD";

}  // namespace gametest
