// Scene action 73 while the shoot-out waits for its kicks: the caps on
// pairs, ball exercises and spots hold over a long wait, a spot search
// without a place keeps the target, waiting mode 1 runs the scene 30
// seconds ahead while absent starters stay hidden, the first player of
// side 0 gets no first choice, the goalkeepers leave for their goal within
// their side's time window, and the three balls come ready on the ball
// resource.
#include "prg_game/gameMatchFixture.h"
#include "prg/demo/demoExtras.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoShootoutState.h"
#include "prg/demo/demoShootoutWait.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/file/sysFileIds.h"
#include "prg/system/file/sysFilePool.h"
#include "support/klvTestWait.h"

namespace {

using game::DemoPlayer;
using game::ShootoutState;

class ShootoutWait : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        m->topState = 2;
        m->phase = 1;
        m->subPhase = 3;
    }
    DemoPlayer* player(std::uint32_t slot) { return dynamic_cast<DemoPlayer*>(m->getPlayerRef(slot)); }
    ShootoutState& r() { return ms->shootout; }
    std::vector<DemoPlayer*> starters()
    {
        std::vector<DemoPlayer*> v;
        for (game::TeamManager* t : m->teams)
            for (std::uint32_t pos = 0; pos < kGameLineUp; ++pos)
                if (auto* p = dynamic_cast<DemoPlayer*>(game::gameTeamLineupTeamPlayerAt(t, pos)))
                    v.push_back(p);
        return v;
    }
    // Plays the motion to its end (a channel that reports it finished).
    void finishMotion(DemoPlayer* p, std::int32_t motion)
    {
        p->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
        for (int i = 0; i < 2000 && !p->anime->isFinished(); ++i)
            p->anime->syncAndStep();
        ASSERT_TRUE(p->anime->isFinished()) << motion;
    }
    game::Manager* m = nullptr;
};

TEST_F(ShootoutWait, TheCapsHoldOverALongWait)
{
    r()[ShootoutState::kFastForward] = 0;
    r()[demoShootoutBytes::kPairingSide] = 0;
    ASSERT_FALSE(demoWarmUpOpen(m));
    std::size_t inScene = 0;
    for (DemoPlayer* p : starters())
        inScene += p->st.action == 73 ? 1 : 0;
    ASSERT_EQ(inScene, 22u);
    int pairsSeen = 0, drillsSeen = 0;
    const std::uint32_t frames = 90u * game::gameFps();
    for (std::uint32_t f = 1; f <= frames; ++f) {
        ms->phaseFrames = f;
        game::Player::playersStep();
        EXPECT_LE(demoWarmUpPairedCount(), 3) << "frame " << f;
        for (std::int32_t drill : {2558, 2559, 2560}) {
            const std::int32_t n = demoWarmUpMotionCount(drill);
            ASSERT_LE(n, 1) << drill << " at frame " << f;
            drillsSeen += n;
        }
        for (std::uint32_t row = 0; row < 2; ++row)
            for (std::int32_t spot = 1; spot <= 6; ++spot)
                ASSERT_LE(demoWarmUpSpotCount(row, spot), 2) << "row " << row << " spot " << spot << " frame " << f;
        pairsSeen += demoWarmUpPairedCount();
        for (DemoPlayer* p : starters())
            ASSERT_EQ(p->st.action, 73) << "slot " << int(p->st.slot) << " left the scene at frame " << f;
    }
    // Partners are mutual.
    for (DemoPlayer* p : starters())
        if (const std::int32_t k = demoWarmUpPartner(p)) {
            DemoPlayer* q = player(static_cast<std::uint32_t>(k));
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(q->st.side, p->st.side);
        }
    EXPECT_GT(drillsSeen, 0) << "nobody played with a ball in 90 seconds";
    (void)pairsSeen;
}

TEST_F(ShootoutWait, ASpotSearchWithoutAPlaceKeepsTheTarget)
{
    // Twelve players of side 0's row hold the six spots two by two (three
    // of side 1 are counted in that row for the test): no spot is free and
    // none is held by one player only.
    std::vector<DemoPlayer*> row;
    for (std::uint32_t pos = 1; pos < kGameLineUp; ++pos)
        row.push_back(dynamic_cast<DemoPlayer*>(game::gameTeamLineupTeamPlayerAt(m->teams[0], pos)));
    for (std::uint32_t pos = 1; pos <= 3; ++pos)
        row.push_back(dynamic_cast<DemoPlayer*>(game::gameTeamLineupTeamPlayerAt(m->teams[1], pos)));
    DemoPlayer* p = row.back();
    row.pop_back();
    for (std::uint32_t i = 0; i < row.size(); ++i) {
        ASSERT_NE(row[i], nullptr);
        row[i]->setAction(73, 1);
        demoWarmUpFlags(row[i]) = 4;
        demoWarmUpSpot(row[i]) = static_cast<std::int32_t>(1 + i % 6);
        row[i]->st.slot = static_cast<std::uint8_t>(i + 2 <= 11 ? i + 2 : 11);
    }
    // Eleven counted so far; the searching player's own spot makes twelve.
    p->st.slot = 11;
    demoWarmUpFlags(p) = 4;
    demoWarmUpSpot(p) = 6;
    p->st.role = 1;
    for (std::int32_t spot = 1; spot <= 6; ++spot)
        ASSERT_EQ(demoWarmUpSpotCount(0, spot), 2) << spot;
    p->st.targetX = 1234.0f;
    p->st.targetZ = -567.0f;
    demoWarmUpPickTarget(p);
    EXPECT_EQ(p->st.targetX, 1234.0f);
    EXPECT_EQ(p->st.targetZ, -567.0f);
    EXPECT_EQ(demoWarmUpSpot(p), 6);
    // With one spot left to a single player, that spot is taken, within
    // its range (spot 3: x -1152 + 0..895, z -(dir) x (384 + 0..767)).
    demoWarmUpSpot(row[2]) = 0;
    demoWarmUpPickTarget(p);
    EXPECT_EQ(demoWarmUpSpot(p), 3);
    EXPECT_GE(p->st.targetX, -1152.0f);
    EXPECT_LT(p->st.targetX, -1152.0f + 896.0f);
    const float z = -static_cast<float>(p->st.attackDir) * p->st.targetZ;
    EXPECT_GE(z, 384.0f);
    EXPECT_LT(z, 384.0f + 768.0f);
}

TEST_F(ShootoutWait, ModeOneRunsThirtySecondsAheadAndAbsentStartersStayHidden)
{
    DemoPlayer* absent = dynamic_cast<DemoPlayer*>(game::gameTeamLineupTeamPlayerAt(m->teams[1], 4));
    ASSERT_NE(absent, nullptr);
    absent->data->setByte(game::SquadEntry::kAvailable, 1);
    absent->setAction(7, 0);
    r()[ShootoutState::kFastForward] = 1;
    m->subPhase = 2;
    ASSERT_TRUE(demoWarmUpOpen(m));
    const std::uint32_t fps = game::gameFps();
    EXPECT_EQ(ms->phaseFrames, 30u * fps);
    EXPECT_EQ(absent->st.active, 0);
    EXPECT_NE(absent->st.action, 73);
    int busy = 0;
    for (DemoPlayer* p : starters()) {
        if (p == absent)
            continue;
        EXPECT_EQ(p->st.action, 73);
        EXPECT_EQ(p->st.active, 1);
        // Every count of the pre-run was one tick of the scene.
        EXPECT_EQ(demoWarmUpFrames(p), static_cast<std::int32_t>(30u * fps)) << int(p->st.slot);
        busy += p->st.subState != 1 ? 1 : 0;
    }
    EXPECT_GT(busy, 0) << "after 30 seconds everybody still stands in his first idle";
}

TEST_F(ShootoutWait, TheFirstPlayerGetsNoFirstChoiceInTheLiveModes)
{
    r()[ShootoutState::kFastForward] = 0;
    demoWarmUpOpen(m);
    DemoPlayer* first = player(1);
    DemoPlayer* other = player(5);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(other, nullptr);
    int otherChose = 0;
    for (int i = 0; i < 60; ++i) {
        for (DemoPlayer* p : {first, other}) {
            p->setAction(73, 0);
            demoWarmUpStep(p);
        }
        EXPECT_EQ(first->st.subState, 1) << "try " << i;
        otherChose += other->st.subState == 2 || other->st.subState == 6 ? 1 : 0;
    }
    EXPECT_GT(otherChose, 0) << "a jog or a ball exercise is drawn for the others three times in ten";
}

TEST_F(ShootoutWait, GoalkeepersLeaveForTheirGoalWithinTheirSidesWindow)
{
    const std::uint32_t fps = game::gameFps();
    struct Case {
        std::uint32_t slot;
        float seconds;
        bool leaves;
        float z;
    } cases[] = {
        {1, 19.9f, false, 0.0f}, {1, 30.0f, true, -5160.0f},   // side 0: 25 +- 4
        {12, 12.9f, false, 0.0f}, {12, 37.0f, true, 0.0f},     // side 1: 25 +- 11
    };
    for (const Case& c : cases) {
        DemoPlayer* k = player(c.slot);
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(k->st.role, 0);
        for (int i = 0; i < 20; ++i) {
            k->setAction(73, 4);
            demoWarmUpFlags(k) = 4 | 1;
            demoWarmUpFrames(k) = static_cast<std::int32_t>(c.seconds * static_cast<float>(fps));
            k->st.targetX = -1100.0f;
            finishMotion(k, 1461);
            demoWarmUpStep(k);
            if (c.leaves) {
                ASSERT_EQ(k->st.subState, 3) << c.slot << " at " << c.seconds;
                EXPECT_EQ(k->st.targetX, -12825.0f);
                EXPECT_EQ(k->st.targetZ, c.z);
            } else {
                ASSERT_NE(k->st.subState, 3) << c.slot << " at " << c.seconds;
            }
        }
    }
}

TEST_F(ShootoutWait, ThreeBallsComeReadyOnTheBallResource)
{
    demoExtras* x = demoExtras::instance();
    ASSERT_NE(x, nullptr);
    r()[demoShootoutBytes::kBallsAsked] = 0;
    EXPECT_FALSE(demoWarmUpPrepareBalls()) << "the first call asks for them";
    for (std::uint32_t i = 0; i < 3; ++i) {
        auto* p = dynamic_cast<demoProp*>(x->prop(i));
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(p->type, 4);
        EXPECT_EQ(p->model.modelFile, sysFileIdIndex(sysFileIdWarmUpBall));
    }
    EXPECT_TRUE(klvtest::eventually([] { return demoWarmUpPrepareBalls(); }));
    EXPECT_EQ(r()[demoShootoutBytes::kBallsAsked], 0);
    for (std::uint32_t i = 0; i < 3; ++i) {
        auto* p = dynamic_cast<demoProp*>(x->prop(i));
        ASSERT_NE(p->model.modelEntry, nullptr);
        EXPECT_FALSE(p->model.modelEntry->failed) << "the ball's model loads from the default data";
    }
}

}  // namespace
