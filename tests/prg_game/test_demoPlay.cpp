// The demo manager plays its queue: one step of the current kind a frame,
// the next kind once it has finished, the starters' active bytes restored
// after each kind and the end of the phase after the last.
#include "prg_game/gameTestSupport.h"

#include "prg/game/gameHelpers.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

// A child of the demo manager that notes the messages reaching it.
class Listener : public sysActor {
public:
    bool handleMessage(sysActorMessage* msg) override
    {
        if (msg != nullptr)
            seen.push_back({msg->code, msg->param});
        return true;
    }
    std::vector<std::pair<std::int32_t, std::int32_t>> seen;
};

class DemoPlay : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(match.build());
        d = static_cast<demoManager*>(match.manager);
        gameSetTopState(d, 2);
        gameSetPhase(d, 5);
    }
    void start(std::uint32_t w1, std::uint32_t w2)
    {
        d->state.events.mask[0] = w1;
        d->state.events.mask[1] = w2;
        d->subPhase = 0;
        EXPECT_FALSE(d->mayJudge());
        ASSERT_EQ(d->subPhase, 1);
    }
    gametest::Match match;
    demoManager* d = nullptr;
};

}  // namespace

TEST_F(DemoPlay, AnEmptyQueueEndsThePhaseAtOnce)
{
    start(0, 0);
    EXPECT_EQ(d->currentKind, 19);
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(d->subPhase, 2);
    EXPECT_TRUE(d->mayJudge());
    EXPECT_EQ(d->cursorRefresh, 0);
}

TEST_F(DemoPlay, KindSixteenFinishesAtOnceAndLeavesTheCursorsAlone)
{
    start(1u << 7, 1u << 12);  // kinds 16 and 16
    d->phaseWork[0] = 5;
    d->phaseWork[1] = 6;
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(d->queuePosition, 1);
    EXPECT_EQ(d->currentKind, 16);
    EXPECT_EQ(d->subPhase, 1) << "the next kind starts on the next frame";
    EXPECT_EQ(d->phaseWork[0], 0);
    EXPECT_EQ(d->phaseWork[1], 0);
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(d->queuePosition, 2);
    EXPECT_EQ(d->currentKind, 19);
    EXPECT_EQ(d->subPhase, 2);
    EXPECT_EQ(d->cursorRefresh, 0);
}

TEST_F(DemoPlay, ChildKindsAreStartedByMessageUntilTheyFinish)
{
    auto* child = new Listener();
    sysActor::attachTo(d, child);
    start(0, 1u << 0);  // kind 14, the substitution
    ASSERT_EQ(d->currentKind, 14);
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_FALSE(d->mayJudge());
    std::size_t started = 0;
    for (const auto& s : child->seen)
        if (s.first == 0x06030005) {
            EXPECT_EQ(s.second, 1);
            ++started;
        }
    EXPECT_EQ(started, 3u);
    EXPECT_EQ(d->subPhase, 1);

    // The starters' active bytes come back when the kind has finished.
    game::TeamPlayer* p = game::gameTeamLineupTeamPlayerAt(d->teams[1], 4);
    ASSERT_NE(p, nullptr);
    d->savedActive[11 + 4] = 1;
    p->st.active = 0;
    if (p->anime != nullptr)
        p->anime->state.active = 0;
    d->kindFinished = 1;
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(p->st.active, 1);
    if (p->anime != nullptr) {
        EXPECT_EQ(p->anime->state.active, 1);
    }
    EXPECT_EQ(d->kindFinished, 0);
    EXPECT_EQ(d->subPhase, 2);
    EXPECT_EQ(d->currentKind, 19);
    EXPECT_EQ(d->cursorRefresh, 1);
}

TEST_F(DemoPlay, AKindInTheLastSlotHasNoMarkOfItsOwn)
{
    d->queueReset();
    for (int i = 0; i < 19; ++i)
        d->queuePush(16);
    d->queuePosition = 17;
    d->currentKind = 16;
    d->subPhase = 1;
    std::memset(d->marks, 6, sizeof d->marks);
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(d->queuePosition, 18);
    EXPECT_EQ(d->currentKind, 16);
    EXPECT_EQ(d->currentMark, 2);
    // With all 19 slots filled, playing stops after slot 18.
    EXPECT_FALSE(d->mayJudge());
    EXPECT_EQ(d->queuePosition, 19);
    EXPECT_EQ(d->subPhase, 2);
}
