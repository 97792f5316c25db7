#include "sndMatchTestSupport.h"

#include "prg/gameSound/sndCue.h"

#include "prg/gameSound/match/supporterManager.h"

namespace {

using namespace sndmatch;
using Scripts = MatchSoundFixture;

TEST(sndMatchSoundTable, ColumnsFollowTheCrowdBlocks)
{
    // NORM_01 of CZ_, CS_, CM_, CL_ (cue numbers 263, 218, 173, 128).
    EXPECT_EQ(sndMatchSoundRow(0, 0), 0x8C000107u);
    EXPECT_EQ(sndMatchSoundRow(0, 1), 0x8C0000DAu);
    EXPECT_EQ(sndMatchSoundRow(0, 2), 0x8C0000ADu);
    EXPECT_EQ(sndMatchSoundRow(0, 3), 0x8C000080u);
    // START is the 12th row of a block: CL_START is cue 139.
    EXPECT_EQ(sndMatchSoundRow(4, 3), 0x8C000000u + 139);
    // The empty rows.
    for (int i : {1, 2, 43})
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(sndMatchSoundRow(i, t), 0u);
    // The big crowd rows are CL_ in every column.
    for (int i = 105; i <= 114; ++i)
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(sndMatchSoundRow(i, t), sndMatchSoundRow(i, 3)) << i;
    EXPECT_EQ(std::string(sndCueName(sndMatchSoundRow(105, 0) & 0x1FFFFF)), "CL_ADD_AUD01");
    EXPECT_EQ(std::string(sndCueName(sndMatchSoundRow(126, 1) & 0x1FFFFF)), "CS_BOX");
    // Every other row names a cue of its own column's block.
    const char* prefixes[4] = {"CZ_", "CS_", "CM_", "CL_"};
    for (int i = 0; i < kSndMatchSounds; ++i) {
        if (i == 1 || i == 2 || i == 43 || (i >= 105 && i <= 114))
            continue;
        for (int t = 0; t < 4; ++t) {
            const std::uint32_t id = sndMatchSoundRow(i, t);
            ASSERT_EQ(id & 0xFFE00000u, 0x8C000000u) << i << " " << t;
            EXPECT_EQ(std::string(sndCueName(id & 0x1FFFFF)).substr(0, 3), prefixes[t]) << i << " " << t;
        }
    }
}

TEST_F(Scripts, CrowdTypeFourRequestsSilenceEverywhere)
{
    sndMatchSoundTableFill(4);
    for (int i = 0; i < kSndMatchSounds; ++i)
        EXPECT_EQ(sndMatchSoundId(i), kSndSilence) << i;
    sndPlayIndex(29);
    EXPECT_EQ(take(), std::vector<std::string>{req(kSndSilence)});
}

// Runs the crowd manager up to its running state (banks loaded, scripts
// started) and clears the log.
void runUp(MatchSoundFixture& f)
{
    f.frames(3);
    ASSERT_TRUE(sndScriptSystemRunning());
    MatchSoundFixture::take();
}

TEST_F(Scripts, StartLoadsTheCrowdBanksThenRunsTheScripts)
{
    world().venue = (50u << 16) | (50u << 24);  // crowd type 2
    begin(0);
    world().bankIdle = true;
    frames(1);
    EXPECT_EQ(world().bankSet, 4);
    // The loader busy: the manager waits.
    world().bankIdle = false;
    frames(2);
    EXPECT_FALSE(sndScriptSystemRunning());
    world().bankIdle = true;
    frames(1);
    EXPECT_TRUE(sndScriptSystemRunning());
    // Script 0 starts the normal crowd of the crowd type (CM_NORM_01) once
    // its start state has passed.
    frames(1);
    EXPECT_EQ(count(take(), req(0x8C0000AD)), 1);
}

TEST_F(Scripts, ASharedSoundIndexPlaysOnce)
{
    begin(0);
    runUp(*this);
    // The pattern 7, 1, 1, 4 (newest first) of the home side wants MORI_02
    // (script 16), and so does a home player lying down (script 22).
    for (std::uint32_t type : {4u, 1u, 1u, 7u})
        deliver(touch(0, 2, type));
    stats->lastActor = (5 << 3) | 1;
    stats->playerState[0][3] = 20;
    frames(1);
    const std::uint32_t mori = sndMatchSoundId(37);
    EXPECT_EQ(count(take(), req(mori)), 1);
    EXPECT_EQ(sndScriptFind(16)->data->index, 37);
    EXPECT_EQ(sndScriptFind(22)->data->variant, 255);
}

TEST_F(Scripts, NothingPlaysWhileAReplayIsShown)
{
    begin(0);
    runUp(*this);
    stats->flags |= sndStat::kReplay;
    world().replay = true;
    deliver(overlay(2, 0));  // the goal
    frames(3);
    EXPECT_EQ(count(take(), req(sndMatchSoundId(29))), 0);
    sndPlayIndex(4);
    sndStopIndex(4);
    EXPECT_TRUE(take().empty());
    // The flag alone (no playback) does not silence the crowd.
    world().replay = false;
    sndPlayIndex(4);
    EXPECT_EQ(take(), std::vector<std::string>{req(sndMatchSoundId(4))});
}

struct GoalCase {
    std::uint32_t kind;  // 6 goal, 5 own goal
    std::uint32_t side;  // the notification's side
    int index;           // GOAL_01, GOAL_02, GOAL_04 or GOAL_03
};

TEST_F(Scripts, GoalCheersBySideAndOwnGoal)
{
    const GoalCase cases[] = {{6, 0, 29}, {6, 1, 30}, {5, 1, 69}, {5, 0, 31}};
    for (const GoalCase& c : cases) {
        SCOPED_TRACE(c.index);
        begin(0);
        runUp(*this);
        deliver(goal(c.kind, c.side, 9));
        deliver(overlay(2, 0));
        frames(1);
        EXPECT_EQ(count(take(), req(sndMatchSoundId(c.index))), 1);
        // The overlay closes: the cheer stops.
        deliver(overlay(2, 1));
        frames(1);
        EXPECT_EQ(count(take(), stop(sndMatchSoundId(c.index))), 1);
        sysActor::killTree(stats, true);
        stats = nullptr;
    }
}

TEST_F(Scripts, GoalKickPreparedHoldsUntilTaken)
{
    begin(0);
    runUp(*this);
    send(stats, kSndMsgBallInPlay);
    send(stats, kSndMsgBallOut);
    deliver(ballOut(1, 4, 0.0f, 0.0f, 0.0f, 2));  // away goal kick
    deliver(withByte(30, 1));                      // prepared
    frames(1);
    EXPECT_EQ(count(take(), req(sndMatchSoundId(120))), 1);  // OUT_K_H01
    // Held two seconds and until the restart is taken.
    frames(130);
    EXPECT_EQ(count(take(), stop(sndMatchSoundId(120))), 0);
    deliver(withByte(14, 2));
    frames(1);
    EXPECT_EQ(count(take(), stop(sndMatchSoundId(120))), 1);
}

TEST_F(Scripts, BigCrowdLayerNeedsTierAndTheLargeCrowd)
{
    for (int tier : {0, 1}) {
        world().tier = tier;
        begin(0);
        runUp(*this);
        send(stats, kSndMsgBallInPlay);
        send(stats, kSndMsgBallOut);
        deliver(ballOut(0, 4, 0.0f, 0.0f, 0.0f, 1));  // throw-in, home
        deliver(withByte(30, 1));
        frames(1);
        const std::vector<std::string> log = take();
        EXPECT_EQ(count(log, req(sndMatchSoundId(7))), 1);  // BOO_03
        EXPECT_EQ(count(log, req(sndMatchSoundId(108))), tier);  // CL_ADD_THROWIN
        sysActor::killTree(stats, true);
        stats = nullptr;
    }
}

}  // namespace
