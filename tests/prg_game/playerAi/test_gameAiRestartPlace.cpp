// The placement of all 22 at a restart: the keep-away rules round the spot,
// the per-kind places, the set-piece roles and the wall.
#include <cmath>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/player/plHelpers.h"

namespace {

class RestartPlace : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        for (std::uint32_t n = 1; n <= 22; ++n)
            ai(n)->presetDuty = 1;
    }
    // A restart of a kind taken by `taker` (a player number) from the
    // stored spot (sx, sz); the taker's side takes it.
    void restart(std::uint8_t kind, std::uint8_t type, std::uint32_t taker, float sx, float sz)
    {
        ms->restartKind = kind;
        ms->restartType = type;
        ms->stoppageSpot[0] = sx;
        ms->stoppageSpot[2] = sz;
        gameSetRestartTaker(0, p(taker)->st.playerId);
        gameSetRestartTaker(1, gameNoneId);
        const std::uint8_t side = taker >= 12 ? 1 : 0;
        ms->gameSideLostBall[side] = ms->restart.sideFlags[side] = 0;
        ms->gameSideLostBall[side ^ 1] = ms->restart.sideFlags[side ^ 1] = 1;
    }
    float dist(const game::Player* q, float x, float z)
    {
        return std::hypot(q->st.targetX - x, q->st.targetZ - z);
    }
};

TEST_F(RestartPlace, MoveTargetsAreKeptWithinABandBeyondTheLines)
{
    plAiSetTarget(p(5), 15000.0f, -10000.0f);
    EXPECT_FLOAT_EQ(p(5)->st.targetX, 14489.0f);
    EXPECT_FLOAT_EQ(p(5)->st.targetZ, -9753.0f);
    plAiSetTarget(p(5), -14000.0f, 9000.0f);
    EXPECT_FLOAT_EQ(p(5)->st.targetX, -14000.0f);
    EXPECT_FLOAT_EQ(p(5)->st.targetZ, 9000.0f);
}

TEST_F(RestartPlace, AThrowInPushesDefendersFartherOutThanAttackers)
{
    clearPitch();
    // Side 0 throws from (4000, 9049); the thrower is already at the spot.
    restart(2, 1, 8, 4000.0f, 8729.0f);
    at(8, 4000.0f, 9049.0f)->st.action = 44;
    struct Case {
        std::uint32_t slot;
        float radius;
    } cases[] = {{14, 2816.0f + 128.0f}, {5, 1792.0f + 128.0f}};
    for (const Case& c : cases) {
        game::Player* q = at(c.slot, 4000.0f, 8000.0f);
        // 2 m from the spot, straight into the pitch and a little aside.
        q->st.targetX = 4000.0f + 300.0f;
        q->st.targetZ = 9049.0f - 400.0f;
        EXPECT_EQ(plAiRestartTargetAdjust(q), 1) << c.slot;
        EXPECT_NEAR(dist(q, 4000.0f, 9049.0f), c.radius, 2.0f) << c.slot;
        // Same bearing: 3 across for every 4 down.
        EXPECT_NEAR((q->st.targetX - 4000.0f) / (9049.0f - q->st.targetZ), 0.75f, 0.01f) << c.slot;
    }
    // Already outside: kept.
    game::Player* far = at(6, 0.0f, 0.0f);
    far->st.targetX = 0.0f;
    far->st.targetZ = 0.0f;
    EXPECT_EQ(plAiRestartTargetAdjust(far), 0);
    EXPECT_FLOAT_EQ(far->st.targetX, 0.0f);
}

TEST_F(RestartPlace, KeepClearMovesATargetOutToTheCircleOnItsBearing)
{
    clearPitch();
    restart(1, 4, 9, 5000.0f, 1000.0f);
    // 1 m from the spot: first moved 768 aside, then out to 2560.
    game::Player* q = p(15);
    q->st.targetX = 5256.0f;
    q->st.targetZ = 1000.0f;
    gameAiKeepClearOfSpot();
    EXPECT_NEAR(dist(q, 5000.0f, 1000.0f), 2560.0f, 2.0f);
    EXPECT_NEAR((q->st.targetZ - 1000.0f) / (q->st.targetX - 5000.0f), 3.0f, 0.02f);
    // The taker stays on the ball.
    p(9)->st.targetX = 5000.0f;
    p(9)->st.targetZ = 1000.0f;
    gameAiKeepClearOfSpot();
    EXPECT_FLOAT_EQ(p(9)->st.targetX, 5000.0f);
}

TEST_F(RestartPlace, WallSizeFollowsDistanceAndAngle)
{
    struct Case {
        std::uint8_t side;
        float sx, sz;
        std::uint8_t wall;
    } cases[] = {
        {0, -5000.0f, 0.0f, 0},               // own half
        {1, 5000.0f, 0.0f, 0},                // own half of side 1
        {0, 10000.0f, 3000.0f, 2},            // level with the area
        {0, 13465.0f - 5120.0f, 0.0f, 5},     // 20 m straight out
        {0, 13465.0f - 6000.0f, 4500.0f, 4},  // 29.3 m, wider
        {0, 13465.0f - 8000.0f, 7000.0f, 3},  // about 41 m, wide
        {0, 13465.0f - 11500.0f, 0.0f, 2},    // about 45 m
        {0, 0.0f, 0.0f, 1},                   // the halfway line
        {1, -(13465.0f - 5120.0f), 0.0f, 5},  // side 1 attacks -x
    };
    for (const Case& c : cases) {
        restart(1, 4, c.side == 0 ? 9 : 20, c.sx, c.sz);
        EXPECT_EQ(gameAiWallSize(c.side), c.wall) << c.sx << ", " << c.sz;
    }
}

TEST_F(RestartPlace, TheWallStandsInLineNinePointFourMetresFromTheBall)
{
    restart(1, 4, 9, 13465.0f - 5120.0f, 0.0f);
    at(9, 13465.0f - 5120.0f, 0.0f);
    gameAiBuildWall();
    const gameAiTeam& d = team(1);
    ASSERT_EQ(d.wallCount, 5);
    float prevX = 0.0f, prevZ = 0.0f;
    for (int i = 0; i < 5; ++i) {
        ASSERT_GE(gameWallListAt(i), 13);
        ASSERT_LE(gameWallListAt(i), 22);
        const game::Player* w = p(gameWallListAt(i));
        if (i == 0) {
            EXPECT_NEAR(dist(w, 13465.0f - 5120.0f, 0.0f), 2406.4f, 1.0f);
        } else {
            EXPECT_NEAR(std::hypot(w->st.targetX - prevX, w->st.targetZ - prevZ), 140.8f, 0.5f);
            // One straight line at right angles to the line from the ball
            // to the first member.
            const game::Player* c = p(gameWallListAt(0));
            const float ax = c->st.targetX - (13465.0f - 5120.0f), az = c->st.targetZ;
            const float wx = w->st.targetX - c->st.targetX, wz = w->st.targetZ - c->st.targetZ;
            EXPECT_NEAR((ax * wx + az * wz) / (2406.4f * 140.8f * static_cast<float>(i)), 0.0f, 0.01f);
        }
        prevX = w->st.targetX;
        prevZ = w->st.targetZ;
    }
    EXPECT_EQ(gameWallListAt(5), 0xFF);
    // Two defenders sent off: a wall of four.
    p(21)->st.action = 255;
    p(22)->st.action = 255;
    gameAiBuildWall();
    EXPECT_EQ(team(1).wallCount, 4);
    p(19)->st.action = 255;
    p(20)->st.action = 255;
    gameAiBuildWall();
    EXPECT_EQ(team(1).wallCount, 3);
}

TEST_F(RestartPlace, FreeKickRolesOnlyWithinThirtyTwoMetres)
{
    for (std::uint32_t n = 1; n <= 22; ++n)
        ai(n)->aiRecord.workWords[5] = 77;  // stale marking weight
    restart(1, 4, 9, 13465.0f - 8448.0f, 0.0f);  // 33 m out
    gameAiAssignRestartRoles(0, 0);
    int box = 0;
    for (std::uint32_t n = 1; n <= 11; ++n)
        box += ai(n)->aiRecord.workWords[4] == 3 ? 1 : 0;
    EXPECT_EQ(box, 0);
    // The stale index is gone even where no role was dealt.
    for (std::uint32_t n = 1; n <= 22; ++n)
        EXPECT_EQ(ai(n)->aiRecord.workWords[5], 0) << n;
    // The team names a set-piece player of its own (line-up slot 4): he
    // goes into the box for a free kick this close, the keeper never does.
    m->teams[0]->setPieceAssignments[0].index = 4;
    restart(1, 4, 9, 13465.0f - 5120.0f, 0.0f);  // 20 m out
    gameAiAssignRestartRoles(0, 0);
    box = 0;
    for (std::uint32_t n = 1; n <= 11; ++n)
        if (ai(n)->aiRecord.workWords[4] == 3) {
            ++box;
            EXPECT_GE(ai(n)->aiRecord.workWords[5], 0);
            EXPECT_LE(ai(n)->aiRecord.workWords[5], 6);
        }
    EXPECT_GT(box, 0);
    EXPECT_EQ(ai(5)->aiRecord.workWords[4], 3);  // the named player
    EXPECT_NE(ai(1)->aiRecord.workWords[4], 3);  // never the keeper
    EXPECT_NE(ai(9)->aiRecord.workWords[4], 3);  // never the taker
}

// While a set piece waits, its restart-kind step deals the roles again
// with the given shuffle and kind: at a throw-in a counting run, which
// gives nobody a role; at a free kick a dealing, which sends the team's
// named player to the box.
TEST_F(RestartPlace, TheWaitingRestartKindStepCountsOrDealsTheRoles)
{
    m->teams[0]->setPieceAssignments[0].index = 4;
    restart(1, 4, 9, 13465.0f - 5120.0f, 0.0f);  // 20 m out
    for (std::uint32_t n = 1; n <= 11; ++n)
        ai(n)->aiRecord.workWords[4] = 0;
    plAiRestartKindStep(2, 2);
    for (std::uint32_t n = 1; n <= 11; ++n)
        EXPECT_EQ(ai(n)->aiRecord.workWords[4], 0) << n;
    plAiRestartKindStep(0, 0);
    EXPECT_EQ(ai(5)->aiRecord.workWords[4], 3);
    EXPECT_NE(ai(9)->aiRecord.workWords[4], 3);  // never the taker
}

TEST_F(RestartPlace, CornerBoxPlacesMirrorByQuadrant)
{
    clearPitch();
    restart(3, 3, 7, 13465.0f, -8729.0f);
    // Corner spot: x > 0, z < 0.
    struct Case {
        std::int32_t index;
        float x, z;
    } cases[] = {{1, 11033.0f, 0.0f}, {0, 12057.0f, -768.0f}, {3, 10265.0f, -1641.5f}, {5, 7216.0f, 0.0f}};
    for (const Case& c : cases) {
        ai(10)->aiRecord.workWords[4] = 253;
        ai(10)->aiRecord.workWords[5] = c.index;
        plAiPlaceRestart3(p(10));
        EXPECT_FLOAT_EQ(team(0).placePoint[0], c.x) << c.index;
        EXPECT_FLOAT_EQ(team(0).placePoint[1], c.z) << c.index;
    }
    // An index left over from marking gives no box place and no stray read.
    ai(10)->aiRecord.workWords[5] = 70;
    plAiPlaceRestart3(p(10));
    EXPECT_LE(std::fabs(team(0).placePoint[0]), 13362.6f);
    EXPECT_LE(std::fabs(team(0).placePoint[1]), 8345.0f);
    // The defending keeper on his line, a centre-back short of it.
    plAiPlaceRestart3(p(12));
    EXPECT_FLOAT_EQ(team(1).placePoint[0], 13209.0f);
    EXPECT_FLOAT_EQ(team(1).placePoint[1], 0.0f);
    p(14)->formationByte = 3;
    plAiPlaceRestart3(p(14));
    EXPECT_FLOAT_EQ(team(1).placePoint[0], 12057.0f);
}

TEST_F(RestartPlace, CornerPostMenStandAtTheirCorners)
{
    clearPitch();
    restart(3, 3, 7, 13465.0f, 8729.0f);
    for (std::uint32_t n = 13; n <= 22; ++n) {
        p(n)->formationByte = static_cast<std::uint8_t>(n);  // codes 13..22
        at(n, 9000.0f, -3000.0f);                      // away from the ball's side
    }
    at(20, 12000.0f, 3000.0f);  // code 20, on the ball's side
    gameAiPlaceCornerPostMen();
    ASSERT_EQ(team(1).cornerPick1, 20);
    ASSERT_NE(team(1).cornerPick2, 0);
    EXPECT_FLOAT_EQ(p(20)->st.targetX, 11056.0f);
    EXPECT_FLOAT_EQ(p(20)->st.targetZ, 5416.0f);
    const game::Player* near = p(team(1).cornerPick2);
    EXPECT_FLOAT_EQ(near->st.targetX, 13362.6f);
    EXPECT_FLOAT_EQ(near->st.targetZ, 835.0f);
    EXPECT_EQ(team(0).cornerPick1, 0);
}

TEST_F(RestartPlace, PenaltyKeepsEverybodyAwayFromTheSpot)
{
    restart(4, 5, 10, 10649.0f, 0.0f);
    plAiPlacePenalty();
    for (std::uint32_t n = 1; n <= 22; ++n) {
        const game::Player* q = p(n);
        if (n == 1 || n == 12) {
            EXPECT_EQ(q->st.action, 128) << n;
            continue;
        }
        EXPECT_EQ(q->st.action, 0) << n;
        if (n == 10)
            continue;
        const float need = n <= 11 ? 2534.4f : 2406.4f;
        EXPECT_GE(dist(q, 10649.0f, 0.0f), need - 1.0f) << n;
        // Outside the area band.
        EXPECT_FALSE(std::fabs(q->st.targetX) >= 9264.0f && std::fabs(q->st.targetZ) < 5160.0f) << n;
    }
    EXPECT_FLOAT_EQ(p(12)->st.targetX, 13311.4f);
}

TEST_F(RestartPlace, EveryCallbackGivesAll22TargetsInsideTheBand)
{
    struct Case {
        std::uint8_t kind, type;
        std::uint32_t taker;
        float sx, sz;
        std::uint8_t behaviour;
    } cases[] = {
        {2, 1, 4, -3000.0f, -8729.0f, 3},
        {6, 2, 1, -13465.0f, 3000.0f, 4},
        {3, 3, 20, -13465.0f, 8729.0f, 1},
        {1, 4, 9, 13465.0f - 5120.0f, -600.0f, 2},
    };
    for (const Case& c : cases) {
        restart(c.kind, c.type, c.taker, c.sx, c.sz);
        float sx = 0.0f, sz = 0.0f;
        gameGetRestartPosition(&sx, &sz);
        at(c.taker, sx, sz);
        gameAiRestartPlacementCallback(c.type);
        for (std::uint32_t n = 1; n <= 22; ++n) {
            const game::Player* q = p(n);
            EXPECT_LE(std::fabs(q->st.targetX), 14489.0f) << int(c.type) << " " << n;
            EXPECT_LE(std::fabs(q->st.targetZ), 9753.0f) << int(c.type) << " " << n;
            EXPECT_EQ(ai(n)->aiRecord.behaviour, c.behaviour) << int(c.type) << " " << n;
        }
        if (c.kind == 1) {
            // Nobody of the defending side but the wall within 10 m.
            for (std::uint32_t n = 12; n <= 22; ++n) {
                bool wall = false;
                for (std::uint32_t i = 0; i < 10; ++i)
                    wall = wall || gameWallListAt(i) == n;
                if (!wall) {
                    EXPECT_GE(dist(p(n), sx, sz), 2559.0f) << n;
                }
            }
        }
    }
}

}  // namespace

namespace {

TEST_F(RestartPlace, PenaltyBehaviourHoldsThePlaceUntilTheKickIsTaken)
{
    restart(4, 5, 10, 10649.0f, 0.0f);
    game::Player* q = at(15, 10000.0f, 500.0f);  // a defender inside the area
    plAiSetBehaviour(q, 6);
    plAiBehPenaltyKick(q);
    EXPECT_EQ(ai(15)->aiRecord.behaviour, 6);
    EXPECT_GE(dist(q, 10649.0f, 0.0f), 2406.4f - 1.0f);
    ms->restartKind = 0;
    plAiBehPenaltyKick(q);
    EXPECT_NE(ai(15)->aiRecord.behaviour, 6);
}

}  // namespace
