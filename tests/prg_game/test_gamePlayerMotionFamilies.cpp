// The later motion families on generated motions: the keeper's set stance
// and rush turn, and the single-motion steps.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class MotionFamilies : public anmtest::CatalogueArchives {
protected:
    static void play(game::Player& p, std::int32_t motion, float frame, bool mirror = false)
    {
        if (p.anime == nullptr) {
            p.createAnime(nullptr);
            ASSERT_NE(p.anime, nullptr);
        }
        p.anime->startMotionAt(motion, frame, mirror, 0.0f, 0);
    }
};

// 1150 turns the facing toward targetFacing by 4,096 a step (the short way,
// landing on it when closer), 419 by the turn rate; the mirror flag plays
// no part. The turn comes before the speed rules, which then run on the
// new facing.
TEST_F(MotionFamilies, KeeperSetAndRushTurnTowardTargetFacing)
{
    ASSERT_TRUE(game::gameFps() == 0 || game::gameFps() == 60) << "steps unscaled here";
    struct Case {
        std::int32_t motion;
        std::int16_t rate;
        bool mirror;
        std::uint16_t facing, target, expected;
    } cases[] = {
        {1150, 0, false, 0, 0x4000, 4096},
        {1150, 0, true, 0, 0x4000, 4096},
        {1150, 0, false, 0, 0xC000, 0xF000},    // the short way round
        {1150, 0, false, 0x1000, 0x1800, 0x1800}, // lands on it
        {1150, 777, false, 0, 0x8001, 0xF000},    // the rate plays no part
        {419, 300, false, 0, 0x4000, 300},
        {419, 300, true, 0, 0x4000, 300},
        {419, 300, false, 0x4000, 0, 0x4000 - 300},
        {419, 300, false, 0x100, 0x80, 0x80},
        {419, 0, false, 0x100, 0x4000, 0x100},
    };
    for (const Case& c : cases) {
        game::Player p(0, 0, nullptr);
        play(p, c.motion, 2.0f, c.mirror);
        game::Player twin(0, 0, nullptr);
        play(twin, c.motion, 2.0f, c.mirror);
        for (game::Player* q : {&p, &twin}) {
            q->st.facing = c.facing;
            q->st.targetFacing = c.target;
            q->st.wantDir = 0x2222;  // not the target of these motions
            q->st.turnRate = c.rate;
            q->st.moveDir = c.facing;
            q->st.speed = 3000;
        }
        p.stepMotion();
        EXPECT_EQ(p.st.facing, c.expected) << c.motion << " " << c.facing << " " << c.target;
        // The ending: the speed rules on the turned facing.
        twin.st.facing = c.expected;
        twin.updateMotionSpeed();
        EXPECT_EQ(p.st.speed, twin.st.speed) << c.motion;
        EXPECT_EQ(p.st.moveDir, twin.st.moveDir) << c.motion;
        EXPECT_EQ(p.st.motionSpeed, twin.st.motionSpeed) << c.motion;
    }
}

// The stance's speed rule sees the facing after this update's turn: a turn
// that takes it 32/256 or more off the run brakes to 90 %.
TEST_F(MotionFamilies, KeeperSetBrakesOnceTheTurnLeavesTheRun)
{
    game::Player p(0, 0, nullptr);
    play(p, 1150, 2.0f);
    p.st.moveDir = 0;
    p.st.facing = 0x1C00;  // 28/256 off the run
    p.st.targetFacing = 0x8000;
    p.st.speed = 3000;
    p.stepMotion();
    EXPECT_EQ(p.st.facing, 0x2C00);
    EXPECT_EQ(p.st.speed, 2700);
}

}  // namespace
