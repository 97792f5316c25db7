// Announcing the sides' changes before a restart: substitutions made since
// the last announcement, changed team data and a changed tactic.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"

namespace {

// Runs announceTeamChanges on a built match and reads the notices straight from the listener
// registry's queue, where they stay because the registry is not updated here. The registry is
// created before the match so that the manager can register with it, and it outlives the match:
// the match ends first, then the queue is emptied and the registry goes with its parent. Emptying
// the queue after the build makes entry 0 the first notice of the test itself. Repeated calls
// check that a change is announced once.
struct AnnounceFixture : ::testing::Test {
    sysActor root;
    gameListenerRegistry* reg = nullptr;
    gametest::Match match;
    game::Manager* m = nullptr;
    void SetUp() override
    {
        reg = gameListenerRegistry::create(&root);
        ASSERT_NE(reg, nullptr);
        ASSERT_TRUE(match.build());
        m = match.manager;
        reg->queue.clear();
    }
    void TearDown() override
    {
        match.end();
        reg->queue.clear();
        EXPECT_TRUE(reg->canEnd());
        sysActor::killChildren(&root);
    }
    // The pointer belongs to the queue entry and dies when the queue is cleared. Past the end it
    // is null, so a test can assert that a notice exists before reading it.
    const gameEventNotify* posted(std::size_t i) const
    {
        return i < reg->queue.size() ? reg->queue[i].message.get() : nullptr;
    }
};

}  // namespace

TEST_F(AnnounceFixture, NothingNewAnnouncesNothing)
{
    m->state.clock.noticeCountdown = 0;
    m->announceTeamChanges();
    EXPECT_TRUE(reg->queue.empty());
    EXPECT_EQ(m->state.clock.noticeCountdown, 0);
}

TEST_F(AnnounceFixture, NewSubstitutionsAreAnnouncedOnce)
{
    game::TeamManager* t = m->teams[1];
    // One substitution done and one pending: both are announced, so the count at 58 in the block
    // is their sum, 2.
    t->subsDone = 1;
    t->subsPending = 1;
    t->subsList[0] = {3, 14, 52, 3, {}};
    t->subsList[1] = {7, 20, 60, 7, {}};
    m->announceTeamChanges();
    ASSERT_EQ(reg->queue.size(), 1u);
    // The size is a header of 20 bytes plus the payload of 160. The payload vector starts behind
    // the header, which is why 20 is taken off the message offsets below.
    EXPECT_EQ(reg->queue[0].size, 180u);
    const gameEventNotify* n = posted(0);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->kind, 20u);
    ASSERT_EQ(n->payload.size(), 160u);
    EXPECT_EQ(n->payload[0], 0);
    EXPECT_EQ(n->payload[1], 1);
    for (int i = 2; i < 119 - 20; ++i)
        EXPECT_EQ(n->payload[i], 0) << "only side 1's block: " << i;
    // Offsets in the message: side 1's block at 119, its two counts first
    // and the announced count at 58 in it.
    const std::uint8_t* b = n->payload.data() + 119 - 20;
    // A list entry takes 8 bytes, so the first fills places 2 to 9 of the block and the second
    // starts at 10.
    const std::uint8_t head[10] = {1, 1, 3, 14, 52, 3, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(b[i], head[i]) << i;
    EXPECT_EQ(b[10], 7);
    EXPECT_EQ(b[11], 20);
    EXPECT_EQ(b[58], 2);  // announced
    EXPECT_EQ(b[59], 2);  // its high-water mark
    // The side at place 60 closes the block: 61 bytes from offset 119 end exactly at the message
    // size of 180.
    EXPECT_EQ(b[60], 1);  // the side
    EXPECT_EQ(n->payload[40 - 20], 0) << "no team data";
    // One and a half seconds in frames, for example 90 at 60 a second.
    EXPECT_EQ(m->state.clock.noticeCountdown, m->state.clock.fps * 3 / 2);

    reg->queue.clear();
    m->announceTeamChanges();
    EXPECT_TRUE(reg->queue.empty()) << "the same substitutions are not announced twice";
}

TEST_F(AnnounceFixture, ChangedTeamDataGoesWithItsFlagAndIsCleared)
{
    struct Case {
        std::uint8_t change;
        bool posted;
        std::uint8_t flag;
    } cases[] = {{1, true, 0}, {2, true, 1}, {3, false, 0}};
    // Values 1 and 2 both send the data and differ only in the flag; 3 sends nothing and is not
    // cleared.
    for (const Case& c : cases) {
        reg->queue.clear();
        m->teams[0]->teamSettings[0] = 0x21;
        m->teams[0]->teamSettings[15] = 0x5F;
        m->state.teamChange[0] = c.change;
        m->announceTeamChanges();
        ASSERT_EQ(reg->queue.size(), c.posted ? 1u : 0u) << int(c.change);
        if (!c.posted) {
            EXPECT_EQ(m->state.teamChange[0], c.change) << "other values stay";
            // There is no notice in this case, so posted(0) below would be null.
            continue;
        }
        // A side's record is 18 bytes: a mark that it is present, the flag, then the 16 settings.
        // Settings 0 and 15 therefore land at places 2 and 17, and side 1's record begins at 18.
        const std::uint8_t* r = posted(0)->payload.data() + 22 - 20;  // side 0's team record
        EXPECT_EQ(posted(0)->payload[1], 0) << "no substitution block";
        EXPECT_EQ(r[0], 1);
        EXPECT_EQ(r[1], c.flag);
        EXPECT_EQ(r[2], 0x21);
        EXPECT_EQ(r[17], 0x5F);
        EXPECT_EQ(r[18], 0) << "side 1 has nothing";
        EXPECT_EQ(m->state.teamChange[0], 0);
    }
}

TEST_F(AnnounceFixture, ATacticsChangeHoldsTheInputAndIsClearedOnce)
{
    // Byte 0 marks the change. All four bytes go out unaltered as a notice of their own, so its
    // size is 20 + 4 = 24.
    m->state.tacticsChange[0] = 1;
    m->state.tacticsChange[1] = 4;
    m->state.tacticsChange[2] = 5;
    m->state.tacticsChange[3] = 6;
    m->state.clock.inputHoldB = 0;
    m->announceTeamChanges();
    ASSERT_EQ(reg->queue.size(), 1u);
    EXPECT_EQ(reg->queue[0].size, 24u);
    EXPECT_EQ(posted(0)->kind, 21u);
    EXPECT_EQ(posted(0)->payload, (std::vector<std::uint8_t>{1, 4, 5, 6}));
    // With the mark back at 0 the second call below has nothing to post.
    EXPECT_EQ(m->state.tacticsChange[0], 0);
    EXPECT_EQ(m->state.clock.inputHoldB, 1);
    EXPECT_EQ(m->state.clock.noticeCountdown, m->state.clock.fps * 3 / 2);
    reg->queue.clear();
    m->announceTeamChanges();
    EXPECT_TRUE(reg->queue.empty());
}
