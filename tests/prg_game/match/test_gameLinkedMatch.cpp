// Two copies of a seeded match, machine 1 hosting a LAN session on loopback
// and machine 2 joining it, play to full time with their sync frames
// exchanged every frame over the session: both must end with the same
// score, the same stoppages on the same frames, the same event log bytes
// and the same holder of the ball token, over a clean
// link and over a relay that loses a tenth of the datagrams and reorders
// some. A machine switched off mid-match ends the match on the
// other once the session's silence time-out has passed, with the session's
// message.
//
// Each copy is this program run again for the one test below that plays a
// copy (all match state is process-wide, so two copies need two processes);
// the tests that start them compare what they report.
//
// Only the host judges: the guest's referee decides nothing and the
// host's judgements come with its sync frames, so both copies enter every
// stoppage on the same frame and reach full time together.
//
// Where the copies' players and ball stand is not compared: the sync
// records move the other machine's players only on their turns, so running
// players part by hundreds of units between turns (bench_linked_drift
// prints the distances).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "prg/game/gameEventLog.h"
#include "prg_game/match/linkedMatchFixture.h"

// A copy opens its voice device on the session's service thread, which SDL
// did not make: SDL's per-thread storage for that thread is freed only for
// threads of its own, so a sanitizer build of a copy that ends would report
// it as leaked and exit with an error.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\n"; }

namespace {

using gametest::LinkedFrameReport;
using gametest::LinkedRun;

// A two-minute match (3,600 frames a half at 60 a second) with room for
// the walk-out, the two time-up scenes, half time, added time and a goal or
// two: a goal's celebration and its replays hold play some 2,900 frames.
constexpr int kFrames = 18000;

gametest::WholeMatchOptions linkedOptions()
{
    gametest::WholeMatchOptions o;
    o.seed = 20261214;
    o.matchLength = 2;
    return o;
}

// One copy, run only by the tests below in a process of its own. It is
// registered only in a process started as a copy, so the suite lists it
// neither as a test nor as a skipped one.
class LinkedMatchCopy : public gametest::LinkedMatch {
public:
    void TestBody() override
    {
        const char* machine = std::getenv(gametest::kLinkedMachineEnv);
        const char* port = std::getenv(gametest::kLinkedPortEnv);
        const char* join = std::getenv(gametest::kLinkedJoinPortEnv);
        const char* report = std::getenv(gametest::kLinkedReportFdEnv);
        const char* quit = std::getenv(gametest::kLinkedQuitEnv);
        const char* frames = std::getenv(gametest::kLinkedFramesEnv);
        const char* pause = std::getenv(gametest::kLinkedPauseEnv);
        const char* cut = std::getenv(gametest::kLinkedCutSceneEnv);
        int pauseAt = 0, pauseMs = 0;
        if (pause != nullptr) {
            ASSERT_EQ(std::sscanf(pause, "%d,%d", &pauseAt, &pauseMs), 2);
        }
        ASSERT_TRUE(machine != nullptr && port != nullptr && join != nullptr && report != nullptr)
            << "a copy is told who it is";
        playCopy(linkedOptions(), std::atoi(machine), static_cast<std::uint16_t>(std::atoi(port)),
                 static_cast<std::uint16_t>(std::atoi(join)), std::atoi(report),
                 frames != nullptr && std::atoi(frames) > 0 ? std::atoi(frames) : kFrames,
                 quit != nullptr ? std::atoi(quit) : 0, pauseAt, pauseMs, cut != nullptr);
    }
};

const bool kCopyRegistered = [] {
    if (std::getenv(gametest::kLinkedMachineEnv) == nullptr)
        return false;
    ::testing::RegisterTest("LinkedMatchCopy", "PlaysOneMachine", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> gametest::LinkedMatch* { return new LinkedMatchCopy; });
    return true;
}();

// The frames in which the two copies disagree on who holds the ball token
// (neither or both): a hand-over is on its way for a frame or two.
int tokenDisagreements(const LinkedRun& run)
{
    int n = 0;
    for (std::size_t i = 0; i < run.copy[0].size() && i < run.copy[1].size(); ++i)
        n += (run.copy[0][i].token != 0) == (run.copy[1][i].token != 0);
    return n;
}

using Record = std::vector<std::uint8_t>;

// The event log's records in order, read from its snapshot (the kinds'
// length table, then the records) up to the end its header gives; one
// empty record when the log does not read whole.
std::vector<Record> logRecords(const std::vector<std::uint8_t>& snapshot, const std::uint8_t header[4])
{
    std::vector<Record> out;
    const std::size_t end = static_cast<std::size_t>(header[0] | header[1] << 8);
    const std::size_t count = static_cast<std::size_t>(header[2] | header[3] << 8);
    if (snapshot.size() != gameEventLogSnapshotSize || end > static_cast<std::size_t>(kEventLogAreaSize))
        return {Record{}};
    const std::uint8_t* lengths = snapshot.data();
    const std::uint8_t* area = snapshot.data() + kEventLogKinds;
    for (std::size_t at = 0; at < end;) {
        const std::size_t n = area[at] < kEventLogKinds ? lengths[area[at]] : 0;
        if (n == 0 || at + n > end)
            return {Record{}};
        out.emplace_back(area + at, area + at + n);
        at += n;
    }
    if (out.size() != count)
        return {Record{}};
    return out;
}

// The kinds the log takes from the ball's touch list (touches, passes,
// kicks, shots, dribbles, challenges, restarts played, holding the ball).
bool isContact(std::uint8_t kind)
{
    return kind == 2 || (kind >= 10 && kind <= 25) || kind == 27 || kind == 33;
}

std::vector<Record> withoutContacts(const std::vector<Record>& records)
{
    std::vector<Record> out;
    for (const Record& r : records)
        if (r.empty() || !isContact(r[0]))
            out.push_back(r);
    return out;
}

// The frames at which a copy's match went from play into a dead ball.
std::vector<std::size_t> stoppageFrames(const std::vector<LinkedFrameReport>& copy)
{
    std::vector<std::size_t> out;
    for (std::size_t i = 1; i < copy.size(); ++i)
        if (copy[i].phase == 3 && copy[i - 1].phase != 3)
            out.push_back(i);
    return out;
}

void expectAgreement(const LinkedRun& run)
{
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.exitStatus[0], 0);
    EXPECT_EQ(run.exitStatus[1], 0);
    const auto& host = run.copy[0];
    const auto& guest = run.copy[1];
    ASSERT_FALSE(host.empty());
    ASSERT_FALSE(guest.empty());
    std::printf("[linked] frames %zu / %zu, score %d-%d / %d-%d, full time %d / %d, lost %d / %d, longest wait %u / "
                "%u ms, refused %u / %u, token disagreements %d\n",
                host.size(), guest.size(), host.back().score[0], host.back().score[1], guest.back().score[0],
                guest.back().score[1], run.end[0].fullTime, run.end[1].fullTime, run.end[0].lost, run.end[1].lost,
                run.end[0].longestWaitMs, run.end[1].longestWaitMs, host.back().refused, guest.back().refused,
                tokenDisagreements(run));
    for (int c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < run.copy[c].size(); ++i)
            if (run.copy[c][i].refused != 0) {
                std::printf("[linked] copy %d refused its first record at frame %zu\n", c + 1, i);
                break;
            }
    EXPECT_EQ(host.size(), guest.size()) << "both copies play the same frames";
    EXPECT_TRUE(run.end[0].fullTime) << "the host's match reached full time";
    EXPECT_TRUE(run.end[1].fullTime) << "the guest's match reached full time";
    EXPECT_FALSE(run.end[0].lost);
    EXPECT_FALSE(run.end[1].lost);
    const LinkedFrameReport& a = host.back();
    const LinkedFrameReport& b = guest.back();
    EXPECT_EQ(a.score[0], b.score[0]);
    EXPECT_EQ(a.score[1], b.score[1]);
    // Every stoppage (the period starts and ends among them) on the same
    // frame of both copies.
    const std::vector<std::size_t> stops = stoppageFrames(host);
    EXPECT_GE(stops.size(), 3u) << "the kick-offs and half time at least";
    EXPECT_EQ(stops, stoppageFrames(guest)) << "the copies enter their stoppages on different frames";
    // The event logs agree record for record, the ball's contacts included:
    // the machine that holds the ball token feeds every machine's touch list.
    const std::vector<Record> logs[2] = {logRecords(run.eventLog[0], run.end[0].logHeader),
                                         logRecords(run.eventLog[1], run.end[1].logHeader)};
    ASSERT_FALSE(logs[0].empty());
    ASSERT_FALSE(logs[0][0].empty()) << "the host's log does not read whole";
    EXPECT_TRUE(logs[0] == logs[1]) << "the logs differ";
    EXPECT_TRUE(run.eventLog[0] == run.eventLog[1]) << "the logs' bytes differ";
    EXPECT_GT(logs[0].size(), withoutContacts(logs[0]).size()) << "the ball's contacts are logged";
    std::printf("[linked] log records %zu / %zu, of them not contacts %zu / %zu\n", logs[0].size(), logs[1].size(),
                withoutContacts(logs[0]).size(), withoutContacts(logs[1]).size());
    EXPECT_NE(a.token != 0, b.token != 0) << "one machine, and only one, holds the ball token at the end";
    // The copies may have played different numbers of frames: compare the
    // frames both played.
    const std::size_t both = std::min(host.size(), guest.size());
    for (std::size_t i = 0; i < both; ++i) {
        if (host[i].score[0] != guest[i].score[0] || host[i].score[1] != guest[i].score[1]) {
            ADD_FAILURE() << "frame " << i << ": score " << host[i].score[0] << "-" << host[i].score[1] << " against "
                          << guest[i].score[0] << "-" << guest[i].score[1];
            break;
        }
    }
    EXPECT_LT(tokenDisagreements(run), static_cast<int>(host.size() / 100))
        << "the copies disagree on the token holder only while it changes hands";
    // Both copies send only what they may: nothing is refused.
    EXPECT_EQ(a.refused, 0u);
    EXPECT_EQ(b.refused, 0u);
    // No machine waited for its peer as long as the link's give-up time. A
    // tighter wall-clock limit would be a speed goal: on a loaded machine
    // (or under the sanitizer) one copy lags the other by seconds.
    for (int c = 0; c < 2; ++c)
        EXPECT_LT(run.end[c].longestWaitMs, 10000u) << (c == 0 ? "host" : "guest")
                                                    << " waited for its peer as if it were gone";
}

// Seen (seed 20261214, two-minute match, loopback): both copies end
// on the same frame with the same score; the copies disagree on the ball
// token's holder in a few frames (hand-overs on their way); a restart's kick
// can put the ball back in play a frame or two apart (the taker's machine
// kicks first; the other ends a restart whose taker it does not drive once
// the kicked ball has come: in one build side 1's keeper's long goal kick at
// frame 4,171 of the host ended at the guest's 4,173rd).
TEST(LinkedMatch, TwoCopiesAgreeOnScoreIncidentsAndTheBallToken)
{
    const LinkedRun run = gametest::runLinkedCopies("LinkedMatchCopy.PlaysOneMachine");
    expectAgreement(run);
}

// The same over a relay that loses a tenth of the datagrams and reorders
// others.
TEST(LinkedMatch, TwoCopiesAgreeOverALossyLink)
{
    gametest::LinkedRunOptions o;
    o.lossPercent = 10;
    const LinkedRun run = gametest::runLinkedCopies("LinkedMatchCopy.PlaysOneMachine", o);
    expectAgreement(run);
    EXPECT_GT(run.dropped, 100) << "the relay lost datagrams";
    EXPECT_GT(run.reordered, 100) << "the relay reordered datagrams";
}

// The copies step in turn, each waiting for the other's frame of the same
// step, so a link that loses a tenth of the datagrams and reorders others
// only delays frames: both copies play exactly the frames they play over a
// clean link, and neither waits near the session's time-out, also for the
// last frame, whose datagrams and the end notice after it the relay may
// lose as well. (The first 3,000 frames: the walk-out and most of the first
// half.)
// Each copy of `b` plays its `frames` frames exactly as the same copy of
// the clean run `a`: phase, score, token, places and the records applied
// every frame, and the event log at the end; no copy of `b` gave its peer
// up or waited for it near the session's time-out.
void expectSameFrames(const LinkedRun& a, const LinkedRun& b, std::size_t frames)
{
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(b.error, "");
    for (int c = 0; c < 2; ++c) {
        const char* who = c == 0 ? "host" : "guest";
        EXPECT_EQ(a.exitStatus[c], 0) << who;
        EXPECT_EQ(b.exitStatus[c], 0) << who;
        ASSERT_EQ(a.copy[c].size(), frames) << who;
        ASSERT_EQ(b.copy[c].size(), frames) << who;
        EXPECT_FALSE(b.end[c].lost) << who;
        EXPECT_LT(b.end[c].longestWaitMs, 10000u) << who << " waited for its peer as if it were gone";
        for (std::size_t i = 0; i < frames; ++i) {
            const LinkedFrameReport& x = a.copy[c][i];
            const LinkedFrameReport& y = b.copy[c][i];
            const bool same = x.phase == y.phase && x.score[0] == y.score[0] && x.score[1] == y.score[1] &&
                              x.token == y.token && std::memcmp(x.pos, y.pos, sizeof x.pos) == 0 &&
                              std::memcmp(x.applied, y.applied, sizeof x.applied) == 0;
            if (!same) {
                ADD_FAILURE() << who << " parts from its clean run at frame " << i;
                break;
            }
        }
        EXPECT_TRUE(a.eventLog[c] == b.eventLog[c]) << who << "'s event log differs from its clean run";
    }
}

// The copies step in turn, each waiting for the other's frame of the same
// step, so a link that loses a tenth of the datagrams and reorders others
// only delays frames: both copies play exactly the frames they play over a
// clean link, and neither waits near the session's time-out, also for the
// last frame, whose datagrams and the end notice after it the relay may
// lose as well. (The first 3,000 frames: the walk-out and most of the first
// half.)
TEST(LinkedMatch, ALossyLinkChangesNothingInEitherCopy)
{
    gametest::LinkedRunOptions clean;
    clean.frames = 3000;
    gametest::LinkedRunOptions lossy = clean;
    lossy.lossPercent = 10;
    const LinkedRun a = gametest::runLinkedCopies("LinkedMatchCopy.PlaysOneMachine", clean);
    const LinkedRun b = gametest::runLinkedCopies("LinkedMatchCopy.PlaysOneMachine", lossy);
    ASSERT_EQ(a.error, "");
    ASSERT_EQ(b.error, "");
    EXPECT_GT(b.dropped, 100) << "the relay lost datagrams";
    EXPECT_GT(b.reordered, 100) << "the relay reordered datagrams";
    expectSameFrames(a, b, 3000);
}

// 100,000 hostile datagrams at the two sessions while their match runs:
// random bytes, the peers' own datagrams cut short, sent again later from
// the peer's address or from other addresses, and session and sync
// messages forged in a peer's name. Every one is dropped or taken as the
// stale copy it is: both copies play exactly the frames of a clean run,
// refuse no sync record, and neither waits for its peer anywhere near the
// time-out. The sender keeps pace with the host copy's frames, so all of
// them go out within the 6,000 frames the copies play; over 3,000 a faster
// match on a loaded machine still left the sender a few thousand behind.
TEST(LinkedMatch, AHundredThousandHostileDatagramsChangeNothingInEitherCopy)
{
    gametest::LinkedRunOptions clean;
    clean.frames = 6000;
    gametest::LinkedRunOptions hostile = clean;
    hostile.hostileDatagrams = 100000;
    const LinkedRun a = gametest::runLinkedCopies("LinkedMatchCopy.PlaysOneMachine", clean);
    const LinkedRun b = gametest::runLinkedCopies("LinkedMatchCopy.PlaysOneMachine", hostile);
    ASSERT_EQ(b.error, "");
    EXPECT_EQ(b.hostileSent, 100000);
    EXPECT_EQ(b.hostileWhilePlaying, 100000) << "the match ended before every hostile datagram was sent";
    expectSameFrames(a, b, 6000);
    for (int c = 0; c < 2; ++c) {
        ASSERT_FALSE(b.copy[c].empty());
        EXPECT_EQ(b.copy[c].back().refused, 0u) << "a forged sync record reached the match";
        EXPECT_LT(b.end[c].longestWaitMs, 2000u);
    }
    std::printf("[linked] hostile: longest wait %u / %u ms, link parts refused %u / %u\n", b.end[0].longestWaitMs,
                b.end[1].longestWaitMs, b.end[0].refusedParts, b.end[1].refusedParts);
}

// The session's pause hook (held by the program's observer) stops the
// guest's sending: the host waits for the guest's next frame for the whole
// pause, and once the resume hook has run, the frames held back go out and
// both copies play on exactly as in a clean run, with no peer given up.
TEST(LinkedMatch, TheSessionsPauseHookHoldsTheMatchAndItsResumeHookPlaysOn)
{
    gametest::LinkedRunOptions clean;
    clean.frames = 1500;
    gametest::LinkedRunOptions paused = clean;
    paused.guestPausesAt = 600;
    paused.guestPauseMs = 3000;
    const LinkedRun a = gametest::runLinkedCopies("LinkedMatchCopy.PlaysOneMachine", clean);
    const LinkedRun b = gametest::runLinkedCopies("LinkedMatchCopy.PlaysOneMachine", paused);
    expectSameFrames(a, b, 1500);
    EXPECT_EQ(b.end[1].pauseSeen, 2) << "the pause hook suspends the session and the resume hook lifts it";
    EXPECT_GE(b.end[0].longestWaitMs, 2500u) << "the host got a frame of the paused guest";
    EXPECT_LT(a.end[0].longestWaitMs, 2000u);
}

// The first frame at or after `from` in which a copy plays open play.
std::size_t openPlayFrom(const std::vector<LinkedFrameReport>& copy, std::size_t from)
{
    for (std::size_t i = from; i < copy.size(); ++i)
        if (copy[i].top == 2 && copy[i].phase == 0)
            return i;
    return copy.size();
}

// Side 0 scores early in the match on both copies. Each copy chooses its
// own celebration, from its own facts and draws, so the two goal scenes
// need not last alike; the files a scene waits for load when they load;
// and a person at one machine may skip the scene. Here the guest's scene
// ends 3 s in, the host's runs its time. The restart after it must still
// begin on both copies together: both kick off on the same frame and play
// on, the later copy not left waiting for a kick-off that the other has
// already taken.
TEST(LinkedMatch, AfterAGoalBothCopiesKickOffTogetherAndPlayOn)
{
    gametest::LinkedRunOptions o;
    o.scriptGoalAt = 60;
    o.guestCutsTheGoalScene = true;
    o.frames = 5200;
    const LinkedRun run = gametest::runLinkedCopies("LinkedMatchCopy.PlaysOneMachine", o);
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.exitStatus[0], 0);
    EXPECT_EQ(run.exitStatus[1], 0);
    const auto& host = run.copy[0];
    const auto& guest = run.copy[1];
    ASSERT_EQ(host.size(), 5200u);
    ASSERT_EQ(guest.size(), 5200u);
    EXPECT_FALSE(run.end[0].lost);
    EXPECT_FALSE(run.end[1].lost);
    // The goal counts on the same frame of both copies.
    std::size_t goal[2] = {host.size(), guest.size()};
    for (int c = 0; c < 2; ++c)
        for (std::size_t i = 0; i < run.copy[c].size(); ++i)
            if (run.copy[c][i].score[0] == 1) {
                goal[c] = i;
                break;
            }
    ASSERT_LT(goal[0], host.size()) << "side 0 scored on the host";
    ASSERT_EQ(goal[1], goal[0]) << "the goal counts on another frame of the guest";
    // Play stops for it, then comes back, the kick-off taken, on the same
    // frame of both.
    std::size_t stopped[2], back[2];
    for (int c = 0; c < 2; ++c) {
        const auto& copy = run.copy[c];
        stopped[c] = goal[0];
        while (stopped[c] < copy.size() && copy[stopped[c]].phase == 0)
            ++stopped[c];
        back[c] = openPlayFrom(copy, stopped[c]);
    }
    // Where each copy left the scenes (not compared: they may part).
    std::size_t scenes[2];
    for (int c = 0; c < 2; ++c) {
        std::size_t i = stopped[c];
        while (i < run.copy[c].size() && run.copy[c][i].phase != 5)
            ++i;
        while (i < run.copy[c].size() && run.copy[c][i].phase == 5)
            ++i;
        scenes[c] = i;
    }
    std::printf("[linked] goal at frame %zu, play stops at %zu, scenes end at %zu / %zu, kick-off at %zu / %zu\n",
                goal[0], stopped[0], scenes[0], scenes[1], back[0], back[1]);
    ASSERT_LT(stopped[0], host.size());
    EXPECT_EQ(stopped[1], stopped[0]);
    EXPECT_GT(scenes[0], scenes[1] + 300) << "the guest's scene ends well before the host's";
    ASSERT_LT(back[0], host.size()) << "the host never kicked off after the goal: stuck in phase "
                                    << int(host.back().phase) << "/" << int(host.back().subPhase);
    ASSERT_LT(back[1], guest.size()) << "the guest never kicked off after the goal: stuck in phase "
                                     << int(guest.back().phase) << "/" << int(guest.back().subPhase);
    // The taker's machine kicks; the other ends the restart once the
    // kicked ball has come, a frame or two later.
    const std::size_t apart = back[0] > back[1] ? back[0] - back[1] : back[1] - back[0];
    EXPECT_LE(apart, 3u) << "the copies kick off " << apart << " frames apart";
    // And plays on: every later stoppage entered on the same frame of both,
    // the score agreeing in every frame, and open play after the kick-off
    // on both.
    for (std::size_t i = goal[0]; i < host.size(); ++i)
        if (host[i].score[0] != guest[i].score[0] || host[i].score[1] != guest[i].score[1]) {
            ADD_FAILURE() << "frame " << i << ": score " << host[i].score[0] << "-" << host[i].score[1]
                          << " against " << guest[i].score[0] << "-" << guest[i].score[1];
            break;
        }
    for (int c = 0; c < 2; ++c) {
        int openPlay = 0;
        for (std::size_t i = back[c]; i < run.copy[c].size(); ++i)
            openPlay += run.copy[c][i].phase == 0 ? 1 : 0;
        EXPECT_GE(openPlay, 1200) << (c == 0 ? "host" : "guest") << ": frames of open play after the kick-off";
    }
    EXPECT_EQ(stoppageFrames(host), stoppageFrames(guest));
    EXPECT_EQ(host.back().refused, 0u);
    EXPECT_EQ(guest.back().refused, 0u);
    // A copy that loads the goal scene's files keeps its peer waiting for a
    // frame as long as the loading takes, which on a loaded machine is
    // seconds; what must never happen is a wait as long as the link's
    // give-up time, as if the peer were gone.
    for (int c = 0; c < 2; ++c)
        EXPECT_LT(run.end[c].longestWaitMs, 10000u) << (c == 0 ? "host" : "guest")
                                                    << " waited for its peer as if it were gone";
}

TEST(LinkedMatch, AMachineSwitchedOffEndsTheMatchOnTheOther)
{
    gametest::LinkedRunOptions o;
    o.guestQuitsAfter = 600;
    const LinkedRun run = gametest::runLinkedCopies("LinkedMatchCopy.PlaysOneMachine", o);
    ASSERT_EQ(run.error, "");
    EXPECT_EQ(run.exitStatus[0], 0);
    EXPECT_EQ(run.exitStatus[1], 0);
    EXPECT_EQ(run.copy[1].size(), 600u);
    // The host got the guest's frames up to the switch-off and gave up
    // waiting for the next one after the session's 10 s of silence.
    EXPECT_EQ(run.copy[0].size(), 601u) << "the host's last frame is the one it could not finish";
    EXPECT_TRUE(run.end[0].lost);
    EXPECT_FALSE(run.end[0].fullTime);
    EXPECT_GE(run.end[0].longestWaitMs, 10000u);
    EXPECT_LT(run.end[0].longestWaitMs, 14000u);
    EXPECT_STREQ(run.end[0].message, "the connection to the game is lost");
}

}  // namespace
