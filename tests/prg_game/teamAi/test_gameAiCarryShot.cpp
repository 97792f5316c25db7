// The carrier's shot tests that need no tactic entry: the lane to goal by
// distance, the one-on-one with the keeper, and the first-touch shot with
// the match's draws off.
#include <gtest/gtest.h>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/teamAi/gameAiCarry.h"

namespace {

class CarryShot : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        clearPitch();
        team(0).comLevel = 3;
        team(0).goalPathOpen = 0;
        shooter = p(9);
        shooter->abilities = abilities;
        for (std::uint8_t& a : abilities)
            a = 0;
    }
    // Player 9 at (x, z) facing the attacked goal's centre, the ball at his
    // feet and in his possession.
    void place(float x, float z)
    {
        at(9, x, z);
        s.ballAt(x + 40.0f, z);
        holder(9);
        senseAll();
        shooter->st.facing = shooter->st.moveDir = shooter->st.goalAngle;
        shooter->st.speed = 0;
    }
    std::uint8_t abilities[48] = {};
    game::Player* shooter = nullptr;
};

TEST_F(CarryShot, LaneToGoalOnlyWithinEightTimesTheTurnLeft)
{
    // Facing the goal, k = 0: the lane counts up to 8 x 512 = 4096.
    place(13465.0f - 4000.0f, 0.0f);
    EXPECT_TRUE(plAiShotLaneOpen(shooter));
    place(13465.0f - 4200.0f, 0.0f);
    EXPECT_FALSE(plAiShotLaneOpen(shooter));
    // A defender on the line within 4000 closes the centre and both posts.
    place(13465.0f - 4000.0f, 0.0f);
    at(14, 13465.0f - 2000.0f, 0.0f);
    at(15, 13465.0f - 2000.0f, 600.0f);
    at(16, 13465.0f - 2000.0f, -600.0f);
    senseAll();
    team(0).distanceCacheSlot = 0;
    EXPECT_FALSE(plAiShotLaneOpen(shooter));
}

TEST_F(CarryShot, OneOnOneWithTheKeeper)
{
    abilities[24] = 100;  // scale 100
    abilities[16] = 100;  // (100 - 30) * 100 / 70 = 100
    place(13465.0f - 2000.0f, 0.0f);
    at(12, 13465.0f - 1000.0f, 0.0f);  // the keeper 1000 ahead, on the goal line of sight
    senseAll();
    shooter->st.facing = shooter->st.goalAngle;
    team(0).goalPathOpen = 1;
    EXPECT_TRUE(plAiKeeperOneOnOne(shooter));
    team(0).goalPathOpen = 0;
    EXPECT_FALSE(plAiKeeperOneOnOne(shooter));
    team(0).goalPathOpen = 1;
    team(0).comLevel = 2;
    EXPECT_FALSE(plAiKeeperOneOnOne(shooter)) << "below level 3";
    team(0).comLevel = 3;
    abilities[24] = 87;  // scale 78: not enough without the trait
    EXPECT_FALSE(plAiKeeperOneOnOne(shooter));
    abilities[23] = 0x80;  // the trait lets him try anyway
    EXPECT_TRUE(plAiKeeperOneOnOne(shooter));
    // Too close (within 512) or too far (1536 or more).
    at(12, 13465.0f - 1600.0f, 0.0f);
    senseAll();
    EXPECT_FALSE(plAiKeeperOneOnOne(shooter));
    at(12, 13465.0f, 0.0f);
    place(13465.0f - 1600.0f, 0.0f);
    EXPECT_FALSE(plAiKeeperOneOnOne(shooter));
}

TEST_F(CarryShot, FirstTouchShotWithTheDrawsOff)
{
    auto kept = s.match.manager->randomSwitch;
    s.match.manager->randomSwitch = nullptr;
    abilities[25] = 100;  // c = 100: the draw 0 is below c / 4
    place(10000.0f, 0.0f);
    s.ballAt(10500.0f, 0.0f);  // 500 from him: more than 384
    senseAll();
    shooter->st.facing = shooter->st.goalAngle;
    s.ball()->touchKind = 5;
    EXPECT_TRUE(plAiShotTestFirstTouch(shooter));
    struct Case {
        float x, z;
        std::uint16_t touch;
        bool shot;
    } cases[] = {
        {9200.0f, 0.0f, 5, false},   // not beyond 9264
        {10000.0f, 4400.0f, 5, false},  // |z| not below 4392
        {10000.0f, 0.0f, 2, false},  // not a first touch
    };
    for (const Case& c : cases) {
        at(9, c.x, c.z);
        s.ballAt(c.x + 500.0f, c.z);
        senseAll();
        shooter->st.facing = shooter->st.goalAngle;
        s.ball()->touchKind = c.touch;
        EXPECT_EQ(plAiShotTestFirstTouch(shooter), c.shot) << c.x << " " << c.z << " " << c.touch;
    }
    abilities[25] = 50;  // scale 16: c / 4 = 4 still above the draw 0
    at(9, 10000.0f, 0.0f);
    s.ballAt(10500.0f, 0.0f);
    senseAll();
    shooter->st.facing = shooter->st.goalAngle;
    s.ball()->touchKind = 5;
    EXPECT_TRUE(plAiShotTestFirstTouch(shooter));
    abilities[25] = 42;  // scale 3: c / 4 = 0, never
    EXPECT_FALSE(plAiShotTestFirstTouch(shooter));
    s.match.manager->randomSwitch = kept;
}

}  // namespace
