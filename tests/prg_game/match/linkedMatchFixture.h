#pragma once
// Two copies of one seeded whole match, each in a process of its own (all
// match state is process-wide), joined as machine 1 (the session host) and
// machine 2 (the guest) of a LAN session on loopback, as the LAN menus
// would join them: each opens the game's session on a port of its own, the
// host hosts, the guest joins, and each gives side 0 to the host and side 1
// to the guest. Their sync frames travel over the session (the match's sync
// link); each copy reports where its players and the ball stand after
// every frame down a pipe, and its event log at the end, for the test that
// started them to compare. The guest may join through a lossy relay.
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
    // Sync records this copy refused so far, and whether its link gave the
    // peer up (it went silent past the time-out).
    std::uint32_t refused = 0;
    std::uint8_t lost = 0;
};

// What one copy reports once its match ended.
struct LinkedEnd {
    std::int32_t frames = 0;
    std::uint8_t fullTime = 0, lost = 0;
    std::uint32_t longestWaitMs = 0, refusedParts = 0;
    // The session's message when it gave the peer up (empty otherwise).
    char message[64] = {};
    // The event log's header (end of its data, u16; record count, u16).
    std::uint8_t logHeader[4] = {};
    // 1 when the session's pause hook suspended its sending, 2 when the
    // resume hook then let it send again.
    std::uint8_t pauseSeen = 0;
};

// Runs this process's copy: the seeded match as machine `machine` (1 or 2)
// of a two-machine LAN match, its session on loopback port `ownPort` (host
// order), the guest joining at `joinPort`; one report a frame goes to
// `reportFd`, for `frames` frames or until full time, then a report with
// frame -1, the LinkedEnd and the event log's bytes. A copy given
// `quitAfter` > 0 closes its session and stops after that many frames (a
// machine switched off). A copy given `pauseAt` > 0 calls the session's
// pause hook, as the program's observer holds it, after that many frames,
// and its resume hook `pauseMs` later (from another thread: the match goes
// on meanwhile and waits for its peer).
class LinkedMatch : public anmtest::CatalogueArchives {
protected:
    void playCopy(const WholeMatchOptions& options, int machine, std::uint16_t ownPort, std::uint16_t joinPort,
                  int reportFd, int frames, int quitAfter = 0, int pauseAt = 0, int pauseMs = 0, bool cutScene = false);
};

// The two copies of the test `copyTest` (a gtest name run in a new
// process of this program), started side by side; their reports, in frame
// order. Empty vectors and a message when a copy could not be run.
struct LinkedRun {
    std::vector<LinkedFrameReport> copy[2];
    LinkedEnd end[2];
    std::vector<std::uint8_t> eventLog[2];
    std::string error;
    int exitStatus[2] = {-1, -1};
    // The relay's counts when the guest joined through it.
    int dropped = 0, reordered = 0;
    // Hostile datagrams sent, and of them those sent before either copy
    // reported its match's end.
    int hostileSent = 0, hostileWhilePlaying = 0;
};
struct LinkedRunOptions {
    // The guest's datagrams to and from the host pass a relay that drops
    // this share (in percent) and holds back and repeats some.
    int lossPercent = 0;
    // The guest closes its session after this many frames (0: never).
    int guestQuitsAfter = 0;
    // The guest's session is paused through its observer hooks after this
    // many frames (0: never), for `guestPauseMs`.
    int guestPausesAt = 0;
    int guestPauseMs = 0;
    // Each copy plays at most this many frames (0: the copy test's own).
    int frames = 0;
    // This many hostile datagrams go to the two copies' sessions while they
    // play (from their 200th frame on): random bytes, truncated and whole
    // replays of their own earlier datagrams (sent again from the address
    // the receiver knows its peer by, through a relay that passes
    // everything else), the same sent from other addresses, and forged
    // session and sync messages claiming a peer's index from other
    // addresses.
    int hostileDatagrams = 0;
    // Both copies' side 0 scores on this frame of open play (counted from
    // the first kick-off; 0: no goal is scripted).
    int scriptGoalAt = 0;
    // The guest ends its first goal scene 3 s into the celebration, as the
    // skip button ends it for the person at that machine's pads (the
    // host's plays on): the copies' scenes end on different frames, as two
    // celebrations chosen from each copy's own facts and draws can.
    bool guestCutsTheGoalScene = false;
};
LinkedRun runLinkedCopies(const std::string& copyTest, const LinkedRunOptions& options = {});

// The environment names that tell a started copy who it is.
constexpr const char* kLinkedMachineEnv = "KLV_LINKED_MACHINE";
constexpr const char* kLinkedPortEnv = "KLV_LINKED_PORT";
constexpr const char* kLinkedJoinPortEnv = "KLV_LINKED_JOIN_PORT";
constexpr const char* kLinkedQuitEnv = "KLV_LINKED_QUIT_AFTER";
constexpr const char* kLinkedPauseEnv = "KLV_LINKED_PAUSE";  // "<frames>,<ms>"
constexpr const char* kLinkedFramesEnv = "KLV_LINKED_FRAMES";
constexpr const char* kLinkedReportFdEnv = "KLV_LINKED_REPORT_FD";
constexpr const char* kLinkedCutSceneEnv = "KLV_LINKED_CUT_SCENE";

}  // namespace gametest
