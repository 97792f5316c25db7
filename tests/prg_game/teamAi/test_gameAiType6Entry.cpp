// The pass receiver's follow-up entry (type 6), the foot-side test that
// pass row 4 asks, and the lob on a keeper one on one that the shot-on-sight
// row now asks through the carrier's keeper test.
#include <gtest/gtest.h>

#include <cstring>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiHelpers.h"
#include "prg/game/teamAi/gameAiTactics.h"
#include "prg/game/teamAi/gameAiTeam.h"

namespace {

class AiType6 : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        clearPitch();
        q = at(9, 9000.0f, 0.0f);
        q->abilities = abilities;
        senseAll();
        gameAiClearAllTactics();
        for (int side = 0; side < 2; ++side) {
            team(side).comLevel = 3;
            team(side).goalPathOpen = 0;
            team(side).taskFlag = 0;
            std::memset(team(side).octantCost, 0, 8);
        }
        ai(9)->aiRecord.behaviour = 12;
        q->st.facing = 0;
        q->st.stickInput = 0;
        q->st.buttonInput = 0;
    }
    gameAiTacticEntry* own()
    {
        for (gameAiTacticEntry& e : team(0).tacticEntries)
            if (e.type == 6 && e.ownerSlot == q->st.slot)
                return &e;
        return nullptr;
    }
    std::uint8_t abilities[48] = {};
    game::Player* q = nullptr;
};

TEST_F(AiType6, MakerStacksOverTheSideAndRefusesASecondOrAFullSide)
{
    const std::uint8_t costs[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::memcpy(team(0).octantCost, costs, 8);
    gameAiTacticEntry& mate = team(0).tacticEntries[0];
    mate.type = 4;
    mate.ownerSlot = 6;
    mate.level = 4;
    q->st.facing = 0x1234;
    ASSERT_EQ(gameAiAddType6Entry(q), 1);
    const gameAiTacticEntry& e = team(0).tacticEntries[1];
    EXPECT_EQ(e.type, 6);
    EXPECT_EQ(e.ownerSlot, 9);
    EXPECT_EQ(e.level, 5) << "one above the mate's level 4";
    EXPECT_EQ(e.timer, 3 * static_cast<std::int32_t>(game::gameFps()));
    EXPECT_EQ(e.startX, 9000.0f);
    EXPECT_EQ(e.startZ, 0.0f);
    EXPECT_EQ(e.startFacing, 0x1234);
    EXPECT_EQ(e.subKind, 0);
    EXPECT_EQ(0, std::memcmp(e.costSnapshot, costs, 8));
    EXPECT_EQ(e.tail[0], 100) << "no remembered failure: the rate starts at 100";
    EXPECT_EQ(e.tail[1], 0) << "nothing settled yet";

    EXPECT_EQ(gameAiAddType6Entry(q), 0) << "he already has one";
    for (gameAiTacticEntry& f : team(0).tacticEntries)
        if (f.type == 0) {
            f.type = 4;
            f.ownerSlot = 7;
        }
    EXPECT_EQ(gameAiAddType6Entry(p(10)), 0) << "no free entry";
}

// The answer once the state is applied: it ends as soon as anybody has the
// ball, with no opponent close, far out with an opponent on top of him, or
// when the way ahead is shut or open; otherwise it is kept.
TEST_F(AiType6, HandlerEndsByTheNearestOpponentAndTheWayToGoal)
{
    ASSERT_EQ(gameAiAddType6Entry(q), 1);
    struct Case {
        const char* what;
        float x;                 // of the receiver (z 0, facing the goal)
        float ox, oz;            // slot 14, the nearest opponent
        float ax;                // slot 15 on the goal line ahead (0: far away)
        std::uint8_t taskFlag;
        bool held;
        std::int32_t answer;
    } cases[] = {
        {"nobody within 2048", 9000.0f, 6500.0f, 0.0f, 0.0f, 0, false, 1},
        {"ball held", 9000.0f, 8700.0f, 0.0f, 0.0f, 0, true, 1},
        {"beyond 20 m with one at 300", 8000.0f, 7700.0f, 0.0f, 0.0f, 0, false, 1},
        {"one in the way within 640", 9000.0f, 9500.0f, 0.0f, 0.0f, 0, false, 1},
        {"one at 300 behind, way clear", 9000.0f, 8700.0f, 0.0f, 0.0f, 0, false, 3},
        {"the same with the task flag up", 9000.0f, 8700.0f, 0.0f, 0.0f, 1, false, 1},
        {"one at 600 behind, clear to 1536", 9000.0f, 8400.0f, 0.0f, 0.0f, 0, false, 1},
        {"one at 600 behind, another at 1000 ahead", 9000.0f, 8400.0f, 0.0f, 10000.0f, 0, false, 3},
    };
    for (const Case& c : cases) {
        clearPitch();
        at(9, c.x, 0.0f);
        at(14, c.ox, c.oz);
        if (c.ax != 0.0f)
            at(15, c.ax, 0.0f);
        senseAll();
        team(0).distanceCacheSlot = 0;
        q->st.facing = q->st.goalAngle;
        team(0).taskFlag = c.taskFlag;
        ms->ballControllerId = 0xFF;
        if (c.held)
            holder(14);
        gameAiTacticEntry* e = own();
        ASSERT_NE(e, nullptr);
        e->tail[1] = 1;
        EXPECT_EQ(gameAiType6Handler(q, e), c.answer) << c.what;
    }
}

// The state the first useful frame settles, and the input it gives from
// then on.
TEST_F(AiType6, StateSettlesOnTheBallsArrivalAndSteersByIt)
{
    ASSERT_EQ(gameAiAddType6Entry(q), 1);
    const std::int32_t s16 = static_cast<std::int32_t>(gameAiStepFrames(16));
    const std::int32_t s24 = static_cast<std::int32_t>(gameAiStepFrames(24));
    struct Case {
        const char* what;
        std::uint8_t action;
        std::int32_t path;        // the ball's path length
        float ax;                 // slot 15 ahead on the goal line (0: none)
        std::uint16_t facing;
        std::uint8_t goalCost;    // octant 0's cost
        std::uint8_t inwardCost;  // octant 2's cost (toward the long axis)
        std::uint8_t state;
        std::uint32_t stick;
    } cases[] = {
        {"not trapping: hold", 7, s16, 0.0f, 0, 0, 0, 1, 0x200},
        {"ball not yet in the window", 11, s24 + 1, 0.0f, 0, 0, 0, 0, 0x77},
        {"window, way clear: hold", 11, s24, 0.0f, 0, 0, 0, 1, 0x200},
        // (80 - 80) x 3 + 1024: an opponent 900 ahead shuts the way.
        {"window, shut within 1024: let it run", 11, s16, 9900.0f, 0, 0, 0, 4, 0},
        {"turned away, goal pressed, inward free: cut back", 11, s16, 0.0f, 0x8000, 80, 10, 3, 0x10},
        {"turned away, goal and inward pressed: free octant", 11, s16, 0.0f, 0x8000, 80, 80, 2, 0xC0},
    };
    for (const Case& c : cases) {
        clearPitch();
        at(9, 9000.0f, 1000.0f);
        if (c.ax != 0.0f)
            at(15, c.ax, 1000.0f);
        senseAll();
        team(0).distanceCacheSlot = 0;
        std::memset(team(0).octantCost, 99, 8);
        team(0).octantCost[0] = c.goalCost;
        team(0).octantCost[1] = 50;
        team(0).octantCost[2] = c.inwardCost;
        team(0).octantCost[5] = 40;
        q->st.action = c.action;
        q->st.facing = c.facing;
        s.ball()->pathLength = static_cast<std::uint16_t>(c.path);
        q->st.stickInput = 0x77;
        gameAiTacticEntry* e = own();
        ASSERT_NE(e, nullptr);
        e->tail[1] = 0;
        gameAiType6Handler(q, e);
        EXPECT_EQ(e->tail[1], c.state) << c.what;
        EXPECT_EQ(q->st.stickInput, c.stick) << c.what;
    }
    // Once settled the state stays, whatever the action is now.
    gameAiTacticEntry* e = own();
    e->tail[1] = 4;
    q->st.action = 7;
    q->st.stickInput = 0x20;
    gameAiType6Handler(q, e);
    EXPECT_EQ(e->tail[1], 4);
    EXPECT_EQ(q->st.stickInput, 0u);
}

TEST_F(AiType6, FootSideByFootHalfAcrossAndHeading)
{
    struct Case {
        std::uint32_t slot;
        std::uint8_t foot;    // ability byte 0
        std::uint8_t both;    // ability byte 28
        float z;
        std::uint16_t facing;
        bool strong;
    } cases[] = {
        {9, 0, 0, 1000.0f, 0x0000, false},
        {9, 0, 0, -1000.0f, 0x0000, true},
        {9, 0, 0, -1000.0f, 0x8000, false},
        {9, 0, 0, 1000.0f, 0x8000, true},
        {9, 1, 0, 1000.0f, 0x1F00, true},
        {9, 1, 0, 1000.0f, 0x4000, false},   // across the pitch
        {9, 0, 0x38, -1000.0f, 0x0000, false},  // two-footed
        {16, 0, 0, 1000.0f, 0x8000, true},   // side 1 attacks -x
        {16, 0, 0, 1000.0f, 0x0000, false},
    };
    for (const Case& c : cases) {
        game::Player* r = at(c.slot, 0.0f, c.z);
        r->abilities = abilities;
        abilities[0] = c.foot;
        abilities[28] = c.both;
        r->st.facing = c.facing;
        EXPECT_EQ(plAiOnFootSide(r), c.strong) << c.slot << " foot " << int(c.foot) << " z " << c.z
                                                 << " facing " << c.facing;
    }
}

// Row 1 shoots a lob on a keeper one on one even when not yet facing the
// goal: the chance from ability byte 18 (100 here) always passes.
TEST_F(AiType6, ShotOnSightLobsOverAKeeperOneOnOne)
{
    abilities[24] = 100;
    abilities[16] = 100;
    abilities[18] = 100;
    at(9, 13465.0f - 2000.0f, 0.0f);
    at(12, 13465.0f - 1000.0f, 0.0f);
    s.ballAt(13465.0f - 1960.0f, 0.0f);
    holder(9);
    senseAll();
    q->st.facing = static_cast<std::uint16_t>(q->st.goalAngle + 0x3000);
    gameAiTacticEntry& e = team(0).tacticEntries[0];
    e = gameAiTacticEntry{};
    e.type = 3;
    e.subKind = 1;
    e.ownerSlot = 9;
    e.level = 1;
    e.timer = 100;
    team(0).goalPathOpen = 0;
    EXPECT_EQ(gameAiShotOnSight(q, &e), 3) << "no way through: no lob";
    EXPECT_EQ(q->st.buttonInput, 0u);
    team(0).goalPathOpen = 1;
    EXPECT_EQ(gameAiShotOnSight(q, &e), 4);
    EXPECT_EQ(q->st.buttonInput, 0x8000u);
    EXPECT_EQ(q->st.workBytes5[1], 1) << "the lofted kind";
}

}  // namespace
