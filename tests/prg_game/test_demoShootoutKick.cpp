// Scene action 74 around a shoot-out kick: a scene kind's class picks the
// first sub-state, the waiting line stays put while the kick is watched and
// goes to its line end after it, the kicker turns to his reaction, and the
// walk-back targets follow the score.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/demo/demoManager.h"
#include "prg/demo/demoPlayer.h"
#include "prg/demo/demoShootoutKick.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameShootout.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

using game::ShootoutState;

class ShootoutScene : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(match.start());
        m = match.match.manager;
        d = demoManager::instance();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->castList, nullptr);
        m->topState = 2;
        m->phase = 1;
    }
    game::DemoPlayer* player(std::uint32_t slot)
    {
        game::DemoPlayer* p = dynamic_cast<game::DemoPlayer*>(d->castList->cast[slot]);
        return p != nullptr && p->st.slot == slot ? p : nullptr;
    }
    ShootoutState& r() { return game::gameMatch()->shootout; }
    gametest::SpreadMatch match;
    game::Manager* m = nullptr;
    demoManager* d = nullptr;
};

TEST_F(ShootoutScene, TheKindsClassGivesTheFirstSubState)
{
    game::DemoPlayer* p = player(5);
    ASSERT_NE(p, nullptr);
    struct Case {
        std::uint8_t kind, sub;
    } cases[] = {
        {0, 14}, {37, 14}, {12, 14},           // class 0
        {2, 12}, {24, 12}, {50, 12}, {18, 12},  // class 1
        {15, 17}, {17, 17},                     // class 2
        {38, 21}, {46, 21},                     // class 3
        {51, 0}, {255, 0},                      // none
    };
    for (const Case& c : cases) {
        p->setAction(7, 3);
        p->demo.sceneKind = c.kind;
        demoShootoutSetKind(p);
        EXPECT_EQ(p->st.action, 74) << int(c.kind);
        EXPECT_EQ(p->st.subState, c.sub) << int(c.kind);
    }
}

TEST_F(ShootoutScene, TheLineWaitsDuringTheKickAndEndsAfterIt)
{
    game::DemoPlayer* kicker = player(9);
    game::DemoPlayer* keeper = player(12);
    game::DemoPlayer* line = player(4);
    ASSERT_NE(kicker, nullptr);
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(line, nullptr);
    r()[ShootoutState::kKicker] = 9;
    r()[ShootoutState::kKeeper] = 12;
    for (game::DemoPlayer* p : {kicker, keeper, line})
        p->setAction(74, 0);
    // While the kick is watched only the kicker moves on: to his stand.
    m->subPhase = 10;
    demoShootoutStep(kicker);
    demoShootoutStep(line);
    demoShootoutStep(keeper);
    if (kicker->anime == nullptr || (kicker->anime->f.motionId != 1334 && kicker->anime->f.motionId != 1335)) {
        EXPECT_EQ(kicker->st.subState, 3);
    }
    EXPECT_EQ(line->st.subState, 0);
    EXPECT_EQ(keeper->st.subState, 0);
    // At the end scene the line takes its line end: a kind of the table and
    // that kind's first sub-state; the keeper of the kick is left alone.
    game::gameMatch()->result.shootOutGoals[0] = 2;
    game::gameMatch()->result.shootOutGoals[1] = 4;  // side 0 trails
    m->subPhase = 12;
    demoShootoutStep(line);
    demoShootoutStep(keeper);
    const std::uint8_t k = line->demo.sceneKind;
    EXPECT_TRUE(k == 8 || k == 1 || k == 15 || k == 9 || k == 6 || k == 2) << int(k);
    EXPECT_EQ(line->st.subState, k == 15 ? 17 : (k == 2 || k == 6) ? 12 : 14) << int(k);
    EXPECT_EQ(keeper->st.subState, 0);
}

TEST_F(ShootoutScene, TheKickerStandsThenReactsToAMiss)
{
    game::DemoPlayer* kicker = player(9);
    ASSERT_NE(kicker, nullptr);
    r()[ShootoutState::kKicker] = 9;
    r()[ShootoutState::kKicks] = 0;
    r()[ShootoutState::kResult] = 0;  // missed
    game::gameMatch()->result.shootOutGoals[0] = 0;
    game::gameMatch()->result.shootOutGoals[1] = 0;
    kicker->setAction(74, 3);
    kicker->st.speed = 1500;
    game::gameMatch()->phaseFrames = 3;  // too early to react
    demoShootoutStep(kicker);
    EXPECT_EQ(kicker->st.speed, 476) << "1500 less 1024 a tick at 60 frames a second";
    EXPECT_EQ(kicker->st.subState, 3);
    game::gameMatch()->phaseFrames = 6;
    demoShootoutStep(kicker);
    // A slow kicker in the first six kicks: 15, 9, 8, 6 with 70 in 100, else 37.
    const std::uint8_t k = kicker->demo.sceneKind;
    EXPECT_TRUE(k == 15 || k == 9 || k == 8 || k == 6 || k == 37) << int(k);
    EXPECT_EQ(kicker->st.action, 74);
    EXPECT_EQ(kicker->st.subState, k == 15 ? 17 : k == 6 ? 12 : 14) << int(k);
}

TEST_F(ShootoutScene, WalkBackTargetsFollowTheScore)
{
    game::DemoPlayer* keeper = player(12);
    game::DemoPlayer* other = player(14);
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(other, nullptr);
    r()[ShootoutState::kKeeper] = 12;
    r()[ShootoutState::kKicks] = 3;
    game::gameMatch()->result.shootOutGoals[0] = 1;
    game::gameMatch()->result.shootOutGoals[1] = 1;
    const float dir = static_cast<float>(keeper->st.attackDir);
    demoShootoutBackTarget(keeper);
    EXPECT_EQ(keeper->st.targetX, -12441.0f);
    EXPECT_EQ(keeper->st.targetZ, -dir * 5160.0f);
    demoShootoutBackTarget(other);
    EXPECT_EQ(other->st.targetX, 0.0f);
    EXPECT_EQ(other->st.targetZ, -static_cast<float>(other->st.attackDir) * 5004.5f);
    // Decided (count 5, 0-3) against side 1: its players go to the side.
    r()[ShootoutState::kKicks] = 5;
    game::gameMatch()->result.shootOutGoals[0] = 3;
    game::gameMatch()->result.shootOutGoals[1] = 0;
    other->st.pos[0] = -5000.0f;
    demoShootoutBackTarget(other);
    EXPECT_EQ(other->st.targetX, 5000.0f);
    EXPECT_EQ(other->st.targetZ, 8729.0f);
    other->st.pos[0] = 9000.0f;
    demoShootoutBackTarget(other);
    EXPECT_EQ(other->st.targetX, 0.0f);
}

}  // namespace
