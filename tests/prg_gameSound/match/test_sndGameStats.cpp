/*
 * Checks the status actor at the centre of the match sound: how notifications and message codes
 * change its flag word and its restart, foul and ceremony records, and which children it makes in
 * each mode. Messages take effect inside handleMessage, so most tests send them and read the
 * fields without running a frame. Tests that loop over cases build a new status for each one. They
 * kill it and null the pointer at the end of each round, so that TearDown does not kill it a
 * second time.
 */
#include "sndMatchTestSupport.h"

#include "prg/gameSound/match/seManager.h"
#include "prg/gameSound/match/supporterManager.h"

namespace {

using namespace sndmatch;
using Status = MatchSoundFixture;

// A step of a scripted stream: a notification, or a bare message code.
struct Step {
    // Selects which of the two members below counts; the helpers N and M leave the other one
    // empty.
    bool isNotify;
    gameEventNotify n;
    std::int32_t code;
};
Step N(gameEventNotify n) { return {true, std::move(n), 0}; }
Step M(std::int32_t code) { return {false, gameEventNotify{}, code}; }

// A flag named in neither mask is not checked, so a case states only what its steps must settle.
struct FlagCase {
    const char* name;
    std::vector<Step> steps;
    std::uint32_t set;    // bits that must be set
    std::uint32_t clear;  // bits that must be clear
};

// Cases with several steps show one message undoing another. An advantage sets 0x20000; ball in
// play then clears it and sets 0x4000 and 0x8000, together 0xC000. When the ball goes out 0x4000
// drops and 0x8000 stays.
TEST_F(Status, FlagTable)
{
    const FlagCase cases[] = {
        {"advantage", {N(goal(1, 0, 4))}, 0x20000, 0x10000},
        {"foul", {N(foul(1, 3, 0, 0, 0, 0))}, 0x10000, 0x20000},
        {"own goal", {N(goal(5, 0, 2))}, 0xC0000, 0},
        {"goal", {N(goal(5, 0, 2)), N(goal(6, 1, 2))}, 0x80000, 0x40000},
        {"ball in play", {N(goal(1, 0, 4)), M(kSndMsgBallInPlay)}, 0xC000, 0x20000 | 0x10000 | 0x80000 | 0x100000},
        {"ball out", {M(kSndMsgBallInPlay), M(kSndMsgBallOut)}, 0x8000, 0x4000},
        {"replay", {M(kSndMsgReplayA)}, 0x200000, 0},
        {"replay ends", {M(kSndMsgReplayB), M(kSndMsgReplayEnd)}, 0, 0x200000},
        {"half time", {M(kSndMsgHalfTime)}, 0x80, 0x1800},
        {"half time ends", {M(kSndMsgHalfTime), M(kSndMsgHalfTimeEnd)}, 0, 0x1880},
        {"match finished", {N(withByte(9, 1))}, 0x400, 0},
        {"awarded", {N(withByte(10, 1))}, 0x200, 0},
        {"marked", {N(withByte(18, 9))}, 0x40, 0},
        {"period end unmarks", {N(withByte(18, 9)), N(withByte(8, 0))}, 0, 0x40},
        {"goal overlay shown", {N(overlay(2, 0))}, 0x4000000 | 0x100000 | 0x2000000, 0},
        {"goal overlay closed", {N(overlay(2, 0)), N(overlay(2, 1))}, 0x100000, 0x4000000 | 0x2000000},
        {"result overlay", {N(overlay(15, 0))}, 0x40000004, 0},
        {"result overlay closed", {N(overlay(15, 0)), N(overlay(15, 1))}, 0, 0x40000004},
        {"penalty prepared", {N(withByte(30, 1))}, 0x2100, 0},
        {"restart overlay: prepared", {N(overlay(5, 0))}, 0x2000 | 0x2000000, 0},
        {"prepared, then in play", {N(overlay(19, 0)), M(kSndMsgBallInPlay)}, 0xC000, 0x2000},
        {"kind 37", {N(withWord(37, 0))}, 0x1000000, 0},
        {"kind 37 other", {N(withWord(37, 1))}, 0, 0x1000000},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        begin(0);
        for (const Step& s : c.steps) {
            if (s.isNotify)
                deliver(s.n);
            else
                send(stats, s.code);
        }
        // All bits of set must be present, while a single bit of clear is enough to fail; a mask
        // of 0 always passes.
        EXPECT_EQ(stats->flags & c.set, c.set);
        EXPECT_EQ(stats->flags & c.clear, 0u);
        sysActor::killTree(stats, true);
        stats = nullptr;
    }
}

TEST_F(Status, RestartAndFoulRecords)
{
    begin(0);
    // A foul with a group-0 card flag and flag 19: a penalty, sub-kind 4.
    deliver(foul(1, 6, 1, 0, 0, 1, 100.0f, -200.0f));
    // Flag 19 goes with restart type 5 here; the two free-kick fouls below leave it at 0. Each new
    // foul overwrites the record of the last.
    EXPECT_EQ(stats->restart.type, 5);
    EXPECT_EQ(stats->restart.state, 1);
    EXPECT_EQ(stats->foul.subKind, 4);
    EXPECT_EQ(stats->foul.side, 1);
    // Index 2 is z, the second coordinate handed to foul.
    EXPECT_EQ(stats->foul.pos[2], -200.0f);
    // Only the group-1-or-2 flag: sub-kind 3, a free kick.
    deliver(foul(0, 6, 0, 0, 1, 0));
    EXPECT_EQ(stats->foul.subKind, 3);
    EXPECT_EQ(stats->restart.type, 4);
    deliver(foul(0, 6, 0, 0, 0, 0));
    EXPECT_EQ(stats->foul.subKind, 1);
    // Ball out with restart type 3; kind 14 marks a set restart taken.
    deliver(ballOut(1, 2, 0.0f, 0.0f, 0.0f, 3));
    EXPECT_EQ(stats->restart.type, 3);
    EXPECT_EQ(stats->restart.side, 1);
    deliver(withByte(14, 3));
    // The restart keeps its type and side while its state moves from waiting to taken.
    EXPECT_EQ(stats->restart.state, 3);
    // Kind 30 with 0 clears the restart.
    deliver(withByte(30, 0));
    EXPECT_EQ(stats->restart.state, 0);
}

// The counter moves only after the start code 0x600403B has made it 1. From then on other codes
// add one, the start code leaves it alone, and demoSoundBytes sets it back to 0.
TEST_F(Status, CeremonySwitchAndCutSceneCounter)
{
    begin(0);
    demoCeremonySwitch on;
    on.flag = 1;
    // Ceremony 6 raises the entrance flag and ceremony 1 the end ceremony flag. Switching one off
    // clears its own flag and leaves the other.
    on.ceremony = 6;
    on.variant = 1;
    stats->handleMessage(&on);
    EXPECT_TRUE(stats->has(sndStat::kEntrance));
    EXPECT_EQ(stats->ceremonyVariant, 1);
    demoStepMessage step;
    step.situation = 0x6004000;
    step.step = 3;
    stats->handleMessage(&step);
    EXPECT_EQ(stats->cutSceneCounter, 0u);  // not started by other codes
    step.situation = 0x600403B;
    stats->handleMessage(&step);
    EXPECT_EQ(stats->cutSceneCounter, 1u);
    stats->handleMessage(&step);
    EXPECT_EQ(stats->cutSceneCounter, 1u);  // a start code leaves it
    step.situation = 0x6004000;
    stats->handleMessage(&step);
    EXPECT_EQ(stats->cutSceneCounter, 2u);
    EXPECT_EQ(stats->step, 3);
    demoCeremonySwitch end;
    end.flag = 1;
    end.ceremony = 1;
    stats->handleMessage(&end);
    EXPECT_TRUE(stats->has(sndStat::kEndCeremony));
    on.flag = 0;
    stats->handleMessage(&on);
    EXPECT_FALSE(stats->has(sndStat::kEntrance));
    EXPECT_TRUE(stats->has(sndStat::kEndCeremony));
    demoSoundBytes bytes;
    stats->handleMessage(&bytes);
    EXPECT_EQ(stats->cutSceneCounter, 0u);
}

TEST_F(Status, ChildrenByMode)
{
    struct ModeCase {
        std::int32_t mode;
        std::size_t children;
        bool managers;
    };
    // Modes 5 and 8 make no children and 7 makes a single task; the other modes listed make both
    // managers. Mode 5 comes right after mode 4, so killing the tree must also have cleared the
    // current manager pointers.
    const ModeCase cases[] = {{0, 2, true}, {1, 2, true}, {4, 2, true}, {5, 0, false},
                              {7, 1, false}, {8, 0, false}, {9, 2, true}};
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.mode);
        begin(c.mode);
        EXPECT_EQ(stats->children.size(), c.children);
        EXPECT_EQ(seManagerCurrent() != nullptr, c.managers);
        EXPECT_EQ(supporterManagerCurrent() != nullptr, c.managers);
        // Drops what starting the status logged, so the checks below see one frame only.
        take();
        frames(1);
        const std::vector<std::string> log = take();
        // Mode 7: the music stop task fades the playlist out.
        EXPECT_EQ(count(log, "bgmfade 1000"), c.mode == 7 ? 1 : 0);
        // Modes 5 and 8 make no sound at all.
        if (c.mode == 5 || c.mode == 8) {
            EXPECT_TRUE(log.empty());
        }
        sysActor::killTree(stats, true);
        stats = nullptr;
    }
}

TEST_F(Status, TimerFromTheCompetitionInItsModes)
{
    // The value has to differ from 59, which is both the scripted default and what modes 0 and 4
    // keep; otherwise a mode that ignored the competition would go unnoticed.
    world().timer = 45;
    for (std::int32_t mode : {0, 1, 2, 3, 4, 9}) {
        begin(mode);
        EXPECT_EQ(stats->timer, mode == 0 || mode == 4 ? 59 : 45) << mode;
        sysActor::killTree(stats, true);
        stats = nullptr;
    }
}

TEST_F(Status, EndingStopsEverySoundFirst)
{
    begin(0);
    take();
    // This call is more than a question: it sends the stop request and withdraws the status as the
    // current one. The actor itself still exists, and TearDown kills it.
    EXPECT_TRUE(stats->canEnd());
    const std::vector<std::string> log = take();
    ASSERT_FALSE(log.empty());
    // The stop goes out as a request with an id of its own, and it has to come before any other
    // line.
    EXPECT_EQ(log.front(), "req 82000002");
    EXPECT_EQ(sndGameStats::current(), nullptr);
}

TEST_F(Status, KindThirtySixStopsTheStream)
{
    begin(0);
    take();
    // Kind 36 carries a word, not a byte; the value 2 sets pauseByte to 1 and stops the stream
    // once.
    deliver(withWord(36, 2));
    EXPECT_EQ(stats->pauseByte, 1);
    EXPECT_EQ(count(take(), "stop 9A08901A"), 1);
}

}  // namespace
