// The set-piece behaviours that keep the players at their places while a
// restart is pending, and the free-kick wall they stand in.
#include <algorithm>
#include <cmath>
#include <vector>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gameFreeKickWall.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/playerAi/gameAiRunTo.h"
#include "prg/game/playerAi/gameAiShared.h"

namespace {

// Each test writes a pending restart into the match state by hand, puts the players and the ball
// in place, and then calls one behaviour or wall function directly instead of running whole match
// frames. Results are read back from the AI record, the run target or the player's action and
// sub-state. The order matters: restart() clears the second taker and rewrites the side flags, so
// anything special about either has to be set after it. Wall tests also have to count the wall
// before they read its size or slots.
class RestartBehaviour : public aitest::World {
protected:
    // The taking side follows from the player number: 12 and above is side 1. With taker 20 the
    // flags of side 1 become 0 and those of side 0 become 1, so side 0 counts as the side that
    // lost the ball.
    void restart(std::uint8_t kind, std::uint8_t type, std::uint32_t taker, float sx, float sz)
    {
        ms->restartKind = kind;
        ms->restartType = type;
        ms->stoppageSpot[0] = sx;
        ms->stoppageSpot[2] = sz;
        // Takers are stored by player id, not by slot number, and the second taker is emptied so
        // that none is left from an earlier call.
        gameSetRestartTaker(0, p(taker)->st.playerId);
        gameSetRestartTaker(1, gameNoneId);
        const std::uint8_t side = taker >= 12 ? 1 : 0;
        ms->gameSideLostBall[side] = ms->restart.sideFlags[side] = 0;
        ms->gameSideLostBall[side ^ 1] = ms->restart.sideFlags[side ^ 1] = 1;
    }
    // The sub-step is set together with the behaviour, because the behaviour functions go on from
    // the sub-step they find.
    void behaviour(std::uint32_t n, std::uint8_t id, std::uint8_t sub = 0)
    {
        ai(n)->aiRecord.behaviour = id;
        ai(n)->aiRecord.subStep = sub;
    }
    void ballAt(float x, float z)
    {
        m->ball->pos[0] = x;
        m->ball->pos[1] = 0.0f;
        m->ball->pos[2] = z;
    }
};

// ------------------------------------------------------------ behaviours

TEST_F(RestartBehaviour, AFreeKickPushesAPlayerOutOfTheTenMetreCircle)
{
    // Side 1 takes a free kick at (0, 0); players of side 0 stand 2000 from
    // the ball, in several directions.
    clearPitch();
    restart(1, 4, 20, 0.0f, 0.0f);
    ballAt(0.0f, 0.0f);
    at(20, 300.0f, 0.0f);
    // Every point lies 2000 from the ball, for example 1200 and 1600 across give a hypotenuse of
    // 2000.
    const float pts[][2] = {{-2000.0f, 0.0f}, {0.0f, 2000.0f}, {-1414.2f, -1414.2f}, {1200.0f, -1600.0f}};
    for (const auto& pt : pts) {
        game::Player* q = at(5, pt[0], pt[1]);
        q->st.action = 7;
        // Going back to sub-step 0 for every point matters: the 2 left by the previous point would
        // otherwise satisfy the check below without a new decision.
        behaviour(5, 2, 0);
        // Sensing comes after the move, so that what he perceives belongs to his new place.
        senseAll();
        plAiBehFreeKick(q);
        ASSERT_EQ(ai(5)->aiRecord.subStep, 2) << "an opposing free kick";
        // His run target: out to 2918.4 from the ball, or 3430.4 when his
        // place lay further out on his own side; never inside the circle.
        const float dx = team(0).placePoint[0], dz = team(0).placePoint[1];
        // The ball is at the origin, so the length of the target vector is also its distance from
        // the ball.
        const float r = std::hypot(dx, dz);
        EXPECT_TRUE(std::fabs(r - 2918.4f) < 2.0f || std::fabs(r - 3430.4f) < 2.0f) << pt[0] << " " << r;
        // And within an eighth of a turn of his own bearing from the ball.
        const std::uint16_t A = plAngleBetween(0.0f, 0.0f, pt[0], pt[1]);
        // A full turn is 65536, so 8192 is the eighth of a turn, and 8 units are left for
        // rounding.
        EXPECT_LE(plAngleDiff(A, plAngleBetween(0.0f, 0.0f, dx, dz)), 8192 + 8) << pt[0];
    }
}

TEST_F(RestartBehaviour, AGoalKickBehaviourOutsideAGoalKickLastsFourFrames)
{
    // Kind 0 stands for no pending goal kick here. The sub-step then serves as a frame count: 1, 2
    // and 3 after the first three calls, and the fourth call gives the behaviour up.
    ms->restartKind = 0;
    behaviour(6, 4, 0);
    for (int f = 1; f <= 3; ++f) {
        plAiBehGoalKick(p(6));
        EXPECT_EQ(ai(6)->aiRecord.behaviour, 4) << f;
        EXPECT_EQ(ai(6)->aiRecord.subStep, f);
    }
    plAiBehGoalKick(p(6));
    EXPECT_NE(ai(6)->aiRecord.behaviour, 4) << "ended on the fourth frame";
}

TEST_F(RestartBehaviour, ACornerTakerWaitsWithoutMovingWhileTheCornerLasts)
{
    clearPitch();
    restart(3, 3, 9, 13465.0f, 8729.0f);
    game::Player* t = at(9, 13465.0f, 8729.0f);
    // The target starts on the corner spot itself, so a behaviour that sent the taker anywhere
    // else would show in the loop.
    t->st.targetX = 13465.0f;
    t->st.targetZ = 8729.0f;
    behaviour(9, 1, 0);
    for (int f = 0; f < 5; ++f) {
        plAiBehCornerKick(t);
        EXPECT_EQ(ai(9)->aiRecord.behaviour, 1);
        EXPECT_EQ(ai(9)->aiRecord.subStep, 6);
        EXPECT_FLOAT_EQ(t->st.targetX, 13465.0f);
        EXPECT_FLOAT_EQ(t->st.targetZ, 8729.0f);
    }
}

TEST_F(RestartBehaviour, OnlyOneFarPostManAtPushLevelZero)
{
    clearPitch();
    // Side 0 takes a corner; side 1 defends with push level 0.
    restart(3, 3, 9, 13465.0f, 8729.0f);
    at(9, 13465.0f, 8729.0f);
    // The whole expectation rests on this level, so the test stops here if the world starts side 1
    // with another one.
    ASSERT_EQ(gameAiPushLevel(1), 0);
    at(20, 9000.0f, 1000.0f)->formationByte = 30;
    at(21, 9500.0f, -1000.0f)->formationByte = 31;
    p(20)->st.action = p(21)->st.action = 7;
    behaviour(20, 1, 0);
    behaviour(21, 1, 0);
    // The order of the calls decides the roles: player 20 asks first and gets sub-step 5, and
    // player 21 then finds the far post taken and gets 1.
    plAiBehCornerKick(p(20));
    EXPECT_EQ(ai(20)->aiRecord.subStep, 5) << "the first takes the far post";
    plAiBehCornerKick(p(21));
    EXPECT_EQ(ai(21)->aiRecord.subStep, 1) << "the second is placed like the others";
    // The far-post man runs to the far post: the goal line, on the other
    // side of the goal from the corner.
    plAiBehCornerKick(p(20));
    EXPECT_FLOAT_EQ(p(20)->st.targetZ, -803.0f);
}

TEST_F(RestartBehaviour, ARestartPlayerWhoDoesNotThinkRepeatsHisStick)
{
    clearPitch();
    restart(6, 2, 1, -12500.0f, 0.0f);
    game::Player* q = at(7, 0.0f, 3000.0f);
    behaviour(7, 4, 0);
    ai(7)->aiRecord.setFlagWord(0);
    q->st.action = 253;
    // The three inputs hold different values, so a stick of 0x40 afterwards can only have come
    // from commandCopy, and a button input of 0 shows that 0x8000 was cleared.
    q->st.stickInput = 0x1234;
    q->st.commandCopy = 0x40;
    q->st.buttonInput = 0x8000;
    // Player 7 thinks only in the frames of his slot's turn.
    const std::uint32_t n = gameAiStepFrames(22);
    // With a step of one frame every remainder is 0, every frame would be his thinking frame, and
    // the test could never reach its check.
    ASSERT_GT(n, 1u);
    if (7 % n == gameAiTeamFrameCounter() % n)
        GTEST_SKIP() << "this frame is his thinking frame";
    plAiRestartPositioning(q);
    EXPECT_EQ(q->st.stickInput, 0x40u);
    EXPECT_EQ(q->st.buttonInput, 0u);
}

TEST_F(RestartBehaviour, ThrowInReceiversAlternateBetweenTheirOfferPoints)
{
    clearPitch();
    restart(2, 1, 8, 4000.0f, 8729.0f);
    game::Player* t = at(8, 4000.0f, 9049.0f);
    t->st.action = 44;
    // Listed: 5 first (the partner), 6 second, 7 third.
    gameSetThrowInReceiverSlot(0, 5);
    gameSetThrowInReceiverSlot(1, 6);
    gameSetThrowInReceiverSlot(2, 7);
    ms->restart.object.stateFlag = 0;
    // This has to follow restart(), which empties the second taker.
    gameSetRestartTaker(1, p(5)->st.playerId);
    at(6, 3000.0f, 6000.0f);
    at(7, 6000.0f, 6000.0f);
    behaviour(6, 3, 0);
    behaviour(7, 3, 0);
    // The first call only takes each receiver from sub-step 0 to 3; the choice of offer points is
    // watched from there on.
    plAiBehThrowIn(p(6));
    plAiBehThrowIn(p(7));
    ASSERT_EQ(ai(6)->aiRecord.subStep, 3);
    ASSERT_EQ(ai(7)->aiRecord.subStep, 3);
    std::vector<int> second, third;
    for (int round = 0; round < 4; ++round) {
        // Word 0 is put back to zero before each round, and word 2 shows the offer point chosen in
        // it.
        ai(6)->aiRecord.workWords[0] = 0;
        ai(7)->aiRecord.workWords[0] = 0;
        plAiBehThrowIn(p(6));
        plAiBehThrowIn(p(7));
        second.push_back(ai(6)->aiRecord.workWords[2]);
        third.push_back(ai(7)->aiRecord.workWords[2]);
    }
    // The second receiver changes between points 1 and 2 and the third between 3 and 4, so the two
    // never offer themselves at the same point.
    EXPECT_EQ(second, (std::vector<int>{2, 1, 2, 1}));
    EXPECT_EQ(third, (std::vector<int>{4, 3, 4, 3}));
    // Offer point 4 lies 768 ahead of the taker, at z = 4008 on his side.
    ai(7)->aiRecord.workWords[0] = 0;
    // Starting from point 3 makes the next change lead to point 4, whose place is known: x = 4000
    // + 768 = 4768.
    ai(7)->aiRecord.workWords[2] = 3;
    plAiBehThrowIn(p(7));
    EXPECT_FLOAT_EQ(p(7)->st.targetX, 4000.0f + 768.0f);
    EXPECT_FLOAT_EQ(p(7)->st.targetZ, 4008.0f);
    // The behaviour ends with the throw-in.
    ms->restartKind = 0;
    plAiBehThrowIn(p(7));
    EXPECT_NE(ai(7)->aiRecord.behaviour, 3);
}

// ------------------------------------------------------------ the wall

TEST_F(RestartBehaviour, WallButtonsGiveTheOrderedReaction)
{
    // The value 255 means no order. Bits combine: 0x20000 alone gives 3, with 0x80000 it gives 4
    // and with 0x40000 it gives 5. When 0x80000 and 0x40000 come together without it, the first
    // wins and gives 1. The extra bit 0x800 changes nothing.
    struct Case {
        std::uint32_t stick;
        std::uint8_t reaction;
    } cases[] = {
        {0, 255},       {0x20000, 3},          {0xA0000, 4}, {0x60000, 5},
        {0x80000, 1},   {0x40000, 2},          {0xC0000, 1}, {0x20000 | 0x800, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameWallButtonReaction(c.stick), c.reaction) << std::hex << c.stick;
}

TEST_F(RestartBehaviour, WallMembersStandInLineAndAFullWallTakesNobodyMore)
{
    // Side 0 takes a free kick 20 m out; side 1 builds its wall.
    clearPitch();
    restart(1, 4, 9, 13465.0f - 5120.0f, 0.0f);
    at(9, 13465.0f - 5120.0f, 0.0f);
    ballAt(13465.0f - 5120.0f, 0.0f);
    gameAiBuildWall();
    // The wall in line order as the AI built it; counting the wall rewrites
    // the slots in slot order.
    std::uint8_t wall[10];
    for (std::uint32_t i = 0; i < 10; ++i)
        wall[i] = gameWallListAt(i);
    // Only this copy is sorted; wall[] keeps the line order, which the spacing checks between
    // neighbours need.
    std::uint8_t bySlot[5] = {wall[0], wall[1], wall[2], wall[3], wall[4]};
    std::sort(bySlot, bySlot + 5);
    ASSERT_EQ(team(1).wallCount, 5);
    // Joining comes before counting, since the count goes by the players in action 53, the state
    // that joinWall gives them.
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(p(wall[i])->joinWall(), 1) << i;
    gameCountWall();
    EXPECT_EQ(gameWallSize(), 5);
    const float bx = 13465.0f - 5120.0f;
    for (int i = 0; i < 5; ++i) {
        const game::Player* w = p(wall[i]);
        EXPECT_EQ(w->st.action, 53);
        EXPECT_EQ(w->st.subState, 1);
        EXPECT_EQ(w->wallReaction, 255u);
        EXPECT_EQ(w->st.pos[0], static_cast<float>(w->wallSpot[0]));
        EXPECT_EQ(w->st.pos[2], static_cast<float>(w->wallSpot[1]));
        EXPECT_EQ(gameSetPieceByte(13 + i), bySlot[i]) << "counted in slot order";
        // Facing the ball.
        EXPECT_LE(plAngleDiff(w->st.facing, plAngleBetween(w->st.pos[0], w->st.pos[2], bx, 0.0f)), 1);
        if (i >= 1) {
            // Whole units apart: 140.8 less the truncation of both ends.
            const game::Player* a = p(wall[i - 1]);
            EXPECT_NEAR(std::hypot(w->st.pos[0] - a->st.pos[0], w->st.pos[2] - a->st.pos[2]), 140.8f, 1.5f);
            const game::Player* c = p(wall[0]);
            const float ax = c->st.pos[0] - bx, az = c->st.pos[2];
            const float wx = w->st.pos[0] - c->st.pos[0], wz = w->st.pos[2] - c->st.pos[2];
            // This is the cosine of the angle between the ball line and the wall line; 0 is a
            // right angle, and 0.02 allows about one degree.
            EXPECT_NEAR((ax * wx + az * wz) / (std::hypot(ax, az) * std::hypot(wx, wz)), 0.0f, 0.02f)
                << "on one line across the line to the ball";
        }
    }
    EXPECT_EQ(gameSetPieceByte(18), 255) << "the slots behind the wall stay empty";

    // Ten in the wall: the eleventh is refused and the list keeps ten.
    for (std::uint32_t n = 12; n <= 22; ++n)
        p(n)->st.action = 53;
    // Players 13 to 22 already make ten, so number 12 is taken back out to try joining as the
    // eleventh.
    p(12)->st.action = 7;
    EXPECT_EQ(p(12)->joinWall(), 0);
    EXPECT_EQ(p(12)->st.action, 7);
    p(12)->st.action = 53;  // even eleven: the count stops at ten slots
    gameCountWall();
    EXPECT_EQ(gameWallSize(), 10);
    // The slots fill in ascending player number, 12 to 21, so with eleven candidates it is number
    // 22 who is left out.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(gameSetPieceByte(13 + i), 12 + i);
}

TEST_F(RestartBehaviour, AThirdChargerOfATwoManWallJumpsOrHolds)
{
    clearPitch();
    restart(1, 4, 9, 8000.0f, 0.0f);
    for (std::uint32_t n : {20u, 21u}) {
        // Sub-state 48 is the one a charging member enters, so both members of this wall count as
        // chargers already.
        p(n)->st.action = 53;
        p(n)->st.subState = 48;
    }
    gameCountWall();
    ASSERT_EQ(gameWallSize(), 2);
    game::Player* q = p(19);
    // He enters action 53 after the count, so the wall size remains 2 while he chooses.
    q->st.action = 53;
    q->st.subState = 1;
    struct Case {
        std::uint32_t stick;
        // An order that includes charging is cut down to what is left: 3 becomes 1 or 2, 4 becomes
        // 1 and 5 becomes 2. The plain order 1 stays as it is.
        std::uint32_t allowed[2];
    } cases[] = {{0x20000, {1, 2}}, {0xA0000, {1, 1}}, {0x60000, {2, 2}}, {0x80000, {1, 1}}};
    for (const Case& c : cases) {
        q->st.stickInput = c.stick;
        q->chooseWallReaction();
        EXPECT_TRUE(q->wallReaction == c.allowed[0] || q->wallReaction == c.allowed[1]) << std::hex << c.stick;
    }
}

TEST_F(RestartBehaviour, WithoutRandomPlayTheComputerWallCharges)
{
    // The switch is put back at the end; a failed EXPECT does not leave the test, so that line is
    // still reached.
    auto* kept = m->randomSwitch;
    m->randomSwitch = nullptr;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(gameAiWallReaction(), 3);
    m->randomSwitch = kept;
}

TEST_F(RestartBehaviour, TheSpecialThrowInNeedsTheRestartStateTheSpecialModeAndAThrowIn)
{
    const std::uint8_t top = m->topState, mode = ms->specialMode, type = ms->restartType;
    struct Case {
        std::uint8_t top, mode, type;
        // The first row meets all three conditions, and each later row changes just one of them,
        // so no single condition can be dropped unnoticed.
        bool special;
    } cases[] = {{2, 1, 1, true}, {1, 1, 1, false}, {2, 0, 1, false}, {2, 2, 1, false}, {2, 1, 3, false}};
    for (const Case& c : cases) {
        m->topState = c.top;
        ms->specialMode = c.mode;
        ms->restartType = c.type;
        EXPECT_EQ(gameIsSpecialThrowIn(), c.special) << int(c.top) << int(c.mode) << int(c.type);
    }
    m->topState = top;
    ms->specialMode = mode;
    ms->restartType = type;
}

TEST_F(RestartBehaviour, ReleasedComputerMembersChargeOneAfterAnother)
{
    clearPitch();
    restart(1, 4, 9, 8000.0f, 0.0f);
    ballAt(8000.0f, 0.0f);
    auto* kept = m->randomSwitch;
    m->randomSwitch = nullptr;
    // No order from a person is in force: 255 is also what an empty stick gives.
    gameSetWallOrder(255);
    for (std::uint32_t n : {20u, 21u}) {
        game::Player* q = at(n, 10400.0f, n == 20 ? 0.0f : 141.0f);
        // The wall spot is set before joining, because a member is expected to stand exactly on it
        // once he has joined.
        q->wallSpot[0] = static_cast<std::int16_t>(q->st.pos[0]);
        q->wallSpot[1] = static_cast<std::int16_t>(q->st.pos[2]);
        q->st.stickInput = 0;
        ASSERT_EQ(q->joinWall(), 1);
    }
    gameCountWall();
    senseAll();
    // The kick is released: without random play and without a person's
    // order every computer member charges.
    gameSetSetPieceByte(32, 1);
    // Player 20 has to act first, since the wait of player 21 depends on how many have charged
    // before him: none gives 0, one gives ten scaled steps.
    p(20)->actFreeKickWall();
    EXPECT_EQ(p(20)->wallReaction, 3u);
    EXPECT_EQ(p(20)->st.subState, 48);
    EXPECT_EQ(p(20)->setPieceKick, 1) << "the first charger";
    EXPECT_EQ(p(20)->st.waitTimer, 0);
    p(21)->actFreeKickWall();
    // He already has the charging sub-state while his wait runs, so the sub-state alone does not
    // tell that a member is moving.
    EXPECT_EQ(p(21)->st.subState, 48);
    EXPECT_EQ(p(21)->setPieceKick, 0);
    EXPECT_EQ(p(21)->st.waitTimer, gameScaleFrames(10)) << "ten steps behind the one charger before him";
    EXPECT_EQ(p(21)->st.pos[0], 10400.0f) << "held at his spot while he waits";
    m->randomSwitch = kept;
}

TEST_F(RestartBehaviour, AStandingMemberLeavesTheWallWhenPlayGoesOnUnreleased)
{
    clearPitch();
    restart(1, 4, 9, 8000.0f, 0.0f);
    ballAt(8000.0f, 0.0f);
    game::Player* q = at(20, 10400.0f, 0.0f);
    q->wallSpot[0] = 10400;
    q->wallSpot[1] = 0;
    ASSERT_EQ(q->joinWall(), 1);
    senseAll();
    // Byte 32 at 0 means the kick was not released, in contrast to the charging test, which sets
    // it to 1.
    gameSetSetPieceByte(32, 0);
    // Play being on is the other half of the case: together with the unreleased kick it must send
    // the member from action 53 back to 7.
    ASSERT_TRUE(gameIsPlayOn());
    q->actFreeKickWall();
    EXPECT_EQ(q->st.action, 7);
}

}  // namespace
