// The demo manager: its cast list and the queue of cut-scene kinds built
// from the incidents of the last passage of play.
#include "prg_game/gameTestSupport.h"

#include "prg/game/camera/gameCameraView.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/player/gamePlayer.h"

namespace {

class DemoQueue : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        d = static_cast<demoManager*>(match.manager);
    }
    std::vector<int> build(std::uint32_t w1, std::uint32_t w2)
    {
        d->state.events.mask[0] = w1;
        d->state.events.mask[1] = w2;
        gameSetTopState(d, 2);
        gameSetPhase(d, 5);
        EXPECT_FALSE(d->mayJudge());
        EXPECT_EQ(d->subPhase, 1);
        std::vector<int> kinds;
        for (std::uint8_t k : d->queue)
            if (k != demoManager::kNoKind)
                kinds.push_back(k);
        return kinds;
    }
    gametest::Match match;
    demoManager* d = nullptr;
};

TEST_F(DemoQueue, ConstructionLeavesAnEmptyQueue)
{
    EXPECT_EQ(d->currentKind, 19);
    for (std::uint8_t k : d->queue)
        EXPECT_EQ(k, 19);
    EXPECT_EQ(d->savedViewType, -1);
    ASSERT_NE(d->castList, nullptr);
    // Entry 410 is the camera's view record; the manager's state is kept
    // beside the numbered entries in both recorders.
    for (gameRetryRecorder* r : d->retryLink->recorders) {
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->slots[410], gameCameraViewHolder());
        ASSERT_NE(d->retryState, nullptr);
        EXPECT_EQ(r->linkObject, d->retryState);
    }
}

TEST_F(DemoQueue, KindsFollowTheIncidentWords)
{
    struct Case {
        std::uint32_t w1, w2;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {0, 0, {}},
        {(1u << 2) | (1u << 3), 0, {2}},                   // only the first of the first group
        {1u << 0, 1u << 9, {0, 15}},                       // kind 15 behind the goal, once
        {1u << 26, 0, {10, 9}},
        {1u << 24, 0, {10}},
        {1u << 31, 0, {13, 14}},
        {(1u << 12) | (1u << 21), 0, {1, 9}},
        {1u << 7, 1u << 12, {16, 16}},
        {(1u << 8) | (1u << 9), 0, {7}},
        {1u << 4, 0, {4}},
        {(1u << 4) | (1u << 31), 0, {13, 14}},             // step 10 takes the first that applies
        {1u << 30 | 1u << 28, 1u << 14, {11, 12, 18}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(build(c.w1, c.w2), c.kinds) << std::hex << c.w1 << " " << c.w2;
        EXPECT_EQ(d->queuePosition, 0);
        EXPECT_EQ(d->currentKind, c.kinds.empty() ? 19 : c.kinds[0]);
    }
}

TEST_F(DemoQueue, MarksAndTheEndOfThePhase)
{
    build(1u << 26, 0);  // kinds 10 and 9; kind 10 has no incident type then
    EXPECT_EQ(d->marks[0], 2);
    EXPECT_EQ(d->marks[1], 6);
    EXPECT_EQ(d->currentMark, 2);
    EXPECT_EQ(d->marks[2], 2);
    // Sub-phase 2 empties the queue and ends the phase.
    d->subPhase = 2;
    EXPECT_TRUE(d->mayJudge());
    for (std::uint8_t k : d->queue)
        EXPECT_EQ(k, 19);
}

TEST_F(DemoQueue, PushesWrapRoundAfterNineteen)
{
    d->queueReset();
    for (int i = 0; i < 21; ++i)
        d->queuePush(static_cast<std::uint8_t>(i % 19));
    EXPECT_EQ(d->queuePosition, 2);
    EXPECT_EQ(d->queue[0], 19 % 19);
    EXPECT_EQ(d->queue[1], 20 % 19);
    EXPECT_EQ(d->queue[18], 18);
    EXPECT_EQ(d->currentKind, 1);
}

TEST_F(DemoQueue, CastListFollowsTheLineUps)
{
    d->buildActorTable();
    ASSERT_NE(d->castList->cast[0], nullptr);
    EXPECT_EQ(d->castList->cast[0], d->referees->referee->body);
    EXPECT_EQ(d->castList->cast[0]->st.slot, 0);
    d->teams[0]->order[0] = 200;  // a line-up entry above 31 selects squad entry 0
    d->fillCastList();
    EXPECT_EQ(d->castList->cast[1], d->teams[0]->players[0]);
    for (int slot = 1; slot <= 22; ++slot)
        EXPECT_EQ(d->castList->cast[slot]->st.slot, slot);
    // The second half: side 0 is still cast first, as in the actor table,
    // and every slot byte still names the player's entry in both.
    d->state.status.timer.period = 1;
    d->teams[0]->order[0] = 0;
    d->buildActorTable();
    EXPECT_EQ(d->castList->cast[1], d->teams[0]->players[0]);
    EXPECT_EQ(d->castList->cast[12], d->teams[1]->players[d->teams[1]->order[0]]);
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        EXPECT_EQ(d->castList->cast[slot], d->getPlayerRef(slot)) << "slot " << slot;
        EXPECT_EQ(d->castList->cast[slot]->st.slot, slot);
    }
    // A match that must be decided (match type 1) keeps side 0 first in the
    // first half, as the actor table does.
    d->state.status.timer.period = 0;
    d->state.status.setByte(0, 1);
    d->buildActorTable();
    EXPECT_EQ(d->castList->cast[1], d->teams[0]->players[d->teams[0]->order[0]]);
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        EXPECT_EQ(d->getPlayerRef(slot)->st.slot, slot);
}

}  // namespace
