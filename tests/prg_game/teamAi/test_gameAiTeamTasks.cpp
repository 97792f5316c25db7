// The team tactics' tasks: the team shape and its lines, the side with the
// ball, the possession task with its reset and sweep back, the attack
// state, the counters with the pair run, the role tasks, the defensive
// depth, the freshness margin, the run-on judgement and the rate stepper.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/playerAi/gameAiBehaviour.h"
#include "prg/game/teamAi/gameAiMarking.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/playerAi/gameAiRestartPlace.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/teamAi/gameAiTeamTasks.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AiTeamTasks : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        ASSERT_NE(m->teamWork[0], nullptr);
        ASSERT_NE(m->teamWork[1], nullptr);
        gameSetPhase(m, 0);
        ms->ballControllerId = 0xFF;
        ms->gameSideLostBall[0] = 0;
        ms->gameSideLostBall[1] = 1;
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = s.player(slot);
            ASSERT_NE(p, nullptr);
            p->st.attackDir = slot <= 11 ? 1 : -1;
            p->st.action = 7;
            ASSERT_NE(p->data, nullptr);
            p->data->setByte(24, 1);  // on the pitch
            ASSERT_TRUE(p->isActive()) << slot;
            if (auto* tp = ai(slot); tp != nullptr)
                tp->aiRecord = game::gamePlayerAiRecord{};
        }
        s.ballAt(0.0f, 0.0f);
    }
    game::TeamPlayer* ai(std::uint32_t slot) { return dynamic_cast<game::TeamPlayer*>(s.player(slot)); }
    void setBehaviour(std::uint32_t slot, std::uint8_t b) { ai(slot)->aiRecord.behaviour = b; }
    void setRoleClass(std::uint32_t slot, std::uint8_t c) { ai(slot)->aiRecord.rest[17] = c; }
    void setDrive(std::uint32_t slot, std::uint8_t d) { ai(slot)->aiRecord.condition = d; }
    // Everybody of a side out of the way: far back in his own half, wide.
    void sideBack(int side)
    {
        for (std::uint32_t k = 0; k < 11; ++k) {
            const std::uint32_t slot = (side == 0 ? 1 : 12) + k;
            s.at(slot, (side == 0 ? -1.0f : 1.0f) * (12000.0f - 100.0f * static_cast<float>(k)), 8000.0f);
        }
    }
    void holder(std::uint32_t slot)
    {
        ms->ballControllerId = s.player(slot)->st.playerId;
        ms->gameToucherLog[0] = static_cast<std::uint8_t>(slot);
    }
    void senseAll()
    {
        plAiSenseAll();
        gameAiOrderByBallDistance();
    }
    gameAiTeam& team(int side) { return *m->teamWork[side]; }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* ms = nullptr;
};

TEST_F(AiTeamTasks, ShapeLinesOfBothSides)
{
    // Side 0 spread from -9000 upward by slot; side 1 the same picture
    // mirrored (its back is high x).
    for (std::uint32_t k = 0; k < 11; ++k) {
        s.at(1 + k, -9000.0f + 1000.0f * static_cast<float>(k), -500.0f + 100.0f * static_cast<float>(k));
        s.at(12 + k, 9000.0f - 1000.0f * static_cast<float>(k), 500.0f - 100.0f * static_cast<float>(k));
    }
    // An equal of the line player later in slot order does not take the line.
    s.at(7, -8000.0f, 0.0f);
    gameAiUpdateTeamShape();
    const gameAiShapeSide& a = gameAiShapeOf(0);
    EXPECT_FLOAT_EQ(a.frontX, 1000.0f);
    EXPECT_FLOAT_EQ(a.lineX, -8000.0f);
    EXPECT_EQ(a.lineSlot, 2);
    EXPECT_FLOAT_EQ(a.thirdX, -8000.0f);
    EXPECT_EQ(a.thirdSlot, 7);
    EXPECT_FLOAT_EQ(a.midX, (1000.0f - 8000.0f) / 2.0f);
    EXPECT_FLOAT_EQ(a.lowZ, -400.0f) << "outfield only, the keeper's z is not counted";
    EXPECT_FLOAT_EQ(a.highZ, 500.0f);
    const gameAiShapeSide& b = gameAiShapeOf(1);
    EXPECT_FLOAT_EQ(b.frontX, -1000.0f);
    EXPECT_FLOAT_EQ(b.lineX, 8000.0f);
    EXPECT_EQ(b.lineSlot, 13);
    EXPECT_FLOAT_EQ(b.thirdX, 7000.0f);
    EXPECT_FLOAT_EQ(b.lowZ, 400.0f) << "side 1 keeps the largest z first";
    EXPECT_FLOAT_EQ(b.highZ, -500.0f);
    EXPECT_FLOAT_EQ(game::gameAiOffsideLine(0), -8000.0f);
    EXPECT_FLOAT_EQ(game::gameAiOffsideLine(1), 8000.0f);
    EXPECT_FLOAT_EQ(gameAiFrontLineX(1), -1000.0f);
    EXPECT_EQ(gameAiOffsideLinePlayer(1), 13);

    // Nobody counting: side 0's line at its own end, its front at the
    // other; side 1's front falls back to side 0's line + 1024.
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        s.player(slot)->st.action = 255;
    gameAiUpdateTeamShape();
    EXPECT_FLOAT_EQ(gameAiShapeOf(0).lineX, 13465.0f);
    EXPECT_FLOAT_EQ(gameAiShapeOf(0).frontX, -13465.0f);
    EXPECT_FLOAT_EQ(gameAiShapeOf(1).lineX, -13465.0f);
    EXPECT_FLOAT_EQ(gameAiShapeOf(1).frontX, 13465.0f + 1024.0f);
    // A single player counting gives the line himself.
    s.player(5)->st.action = 7;
    s.at(5, 300.0f, 0.0f);
    gameAiUpdateTeamShape();
    EXPECT_FLOAT_EQ(gameAiShapeOf(0).lineX, 300.0f);
    EXPECT_EQ(gameAiShapeOf(0).lineSlot, 5);
    EXPECT_FLOAT_EQ(gameAiShapeOf(0).frontX, 300.0f);
}

// The free kick's placement takes the lines from where the players are
// going: their move targets, the keeper counting for the offside line.
// The other shape values stay those of the positions.
TEST_F(AiTeamTasks, LinesFromTheMoveTargets)
{
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        s.at(slot, 1000.0f, 0.0f);
    gameAiUpdateTeamShape();
    ASSERT_FLOAT_EQ(gameAiShapeOf(0).lineX, 1000.0f);
    // Side 0: keeper -12000, slot 2 -13000, slot 3 -6000, slots 4..11 from
    // -4000 up by 1000 (slot 11 at 3000). The two lowest are -13000 and the
    // keeper's -12000: the line is -12000; the front 3000; the middle -4500.
    // Side 1 the same picture mirrored.
    auto target = [&](std::uint32_t slot, float x) {
        s.player(slot)->st.targetX = x;
        s.player(slot)->st.targetZ = 0.0f;
    };
    const float xs[11] = {-12000.0f, -13000.0f, -6000.0f, -4000.0f, -3000.0f, -2000.0f,
                          -1000.0f,  0.0f,      1000.0f,  2000.0f,  3000.0f};
    for (std::uint32_t k = 0; k < 11; ++k) {
        target(1 + k, xs[k]);
        target(12 + k, -xs[k]);
    }
    gameAiUpdateLines();
    EXPECT_FLOAT_EQ(gameAiShapeOf(0).lineX, -12000.0f);
    EXPECT_FLOAT_EQ(gameAiShapeOf(0).frontX, 3000.0f);
    EXPECT_FLOAT_EQ(gameAiShapeOf(0).midX, -4500.0f);
    EXPECT_FLOAT_EQ(gameAiShapeOf(1).lineX, 12000.0f);
    EXPECT_FLOAT_EQ(gameAiShapeOf(1).frontX, -3000.0f);
    EXPECT_FLOAT_EQ(gameAiShapeOf(1).midX, 4500.0f);
    EXPECT_FLOAT_EQ(gameAiShapeOf(0).thirdX, 1000.0f) << "the third line stays the positions' one";

    // A keeper alone counting: the line is his target, the side's front
    // falls back as in the positions' measure.
    for (std::uint32_t slot = 2; slot <= 11; ++slot)
        s.player(slot)->st.action = 255;
    gameAiUpdateLines();
    EXPECT_FLOAT_EQ(gameAiShapeOf(0).lineX, -12000.0f);
    EXPECT_FLOAT_EQ(gameAiShapeOf(0).frontX, -13465.0f);
}

TEST_F(AiTeamTasks, SideWithTheBall)
{
    sideBack(0);
    sideBack(1);
    s.at(4, -500.0f, 0.0f);
    s.at(15, 2000.0f, 0.0f);
    s.ballAt(0.0f, 0.0f);
    senseAll();
    ASSERT_EQ(team(0).ballOrder[0], 4);
    ASSERT_EQ(team(1).ballOrder[0], 15);
    // Equal bytes: a player within 1280 decides; the nearer one wins.
    ms->gameSideLostBall[0] = ms->gameSideLostBall[1] = 0;
    holder(15);
    s.at(4, -500.0f, 0.0f);
    senseAll();
    EXPECT_EQ(gameAiTeamPlayers(0), 2);
    EXPECT_EQ(gameAiTeamPlayers(1), 13);
    // Both 1280 or more from the ball: the holder's side has it.
    s.at(4, -1280.0f, 0.0f);
    senseAll();
    EXPECT_EQ(gameAiTeamPlayers(0), 13);
    EXPECT_EQ(gameAiTeamPlayers(1), 2);
    // Bytes that differ decide, whoever holds the ball.
    ms->gameSideLostBall[0] = 1;
    EXPECT_EQ(gameAiTeamPlayers(0), 13);
    ms->gameSideLostBall[0] = 0;
    ms->gameSideLostBall[1] = 1;
    EXPECT_EQ(gameAiTeamPlayers(0), 2);
    // No holder: the side whose byte equals the question, side 0 first.
    ms->ballControllerId = 0xFF;
    ms->gameToucherLog[0] = 0;
    ms->gameSideLostBall[0] = ms->gameSideLostBall[1] = 1;
    EXPECT_EQ(gameAiTeamPlayers(1), 2);
    EXPECT_EQ(gameAiTeamPlayers(0), 13);
}

TEST_F(AiTeamTasks, ChangeOfPossessionResetsAndSweepsBack)
{
    const std::uint32_t fps = game::gameFps();
    ASSERT_EQ(fps, 60u);
    for (std::uint32_t slot = 2; slot <= 11; ++slot)
        s.player(slot)->st.role = 20;
    team(0).lastPossession = 0;
    team(0).playTicks = 255;
    for (int side : {0, 1}) {
        team(side).possessionTicks = 50;
        team(side).possessionShortFlag = team(side).possessionLongFlag = 1;
        team(side).pressingCountdown = 3;
        team(side).passCount = 4;
        team(side).framesSinceKick = 99;
    }
    // No change yet: nothing is reset.
    gameAiUpdateAttackTimers();
    EXPECT_EQ(team(0).possessionTicks, 50);
    EXPECT_EQ(team(0).possessionTimer, 0);

    // Side 0 loses the ball: a forward of it standing in the half it
    // attacks starts its advance timer; both records start afresh.
    s.player(6)->st.role = 1;
    s.at(6, 500.0f, 0.0f);
    s.at(3, -10000.0f, 0.0f);  // deep in his own half
    s.at(4, -9264.0f, 0.0f);   // exactly on the bound: not deep
    s.at(1, -13000.0f, 0.0f);  // the keeper is never sent
    s.at(15, 10000.0f, 0.0f);  // deep in side 1's own half
    ms->gameSideLostBall[0] = 1;
    ms->gameSideLostBall[1] = 0;
    gameAiUpdateAttackTimers();
    EXPECT_EQ(team(0).advanceTimer, fps / 4);
    EXPECT_EQ(team(0).lastPossession, 1);
    EXPECT_EQ(team(0).possessionTimer, fps / 2 - 1);
    for (int side : {0, 1}) {
        EXPECT_EQ(team(side).possessionTicks, 0) << side;
        EXPECT_EQ(team(side).possessionShortFlag, 0) << side;
        EXPECT_EQ(team(side).possessionLongFlag, 0) << side;
        EXPECT_EQ(team(side).pressingCountdown, 0) << side;
        EXPECT_EQ(team(side).passCount, 0) << side;
        EXPECT_EQ(team(side).framesSinceKick, 0u) << side;
    }
    // The forward back in his own half: the timer runs down.
    s.at(6, -500.0f, 0.0f);
    gameAiUpdateAttackTimers();
    EXPECT_EQ(team(0).advanceTimer, fps / 4 - 1);

    // When the countdown reaches 1 the deep players get a kind-5 order.
    while (team(0).possessionTimer > 2)
        gameAiUpdateAttackTimers();
    EXPECT_FALSE(gameAiHasPlayerOrder(s.player(3), 5));
    gameAiUpdateAttackTimers();
    ASSERT_EQ(team(0).possessionTimer, 1);
    EXPECT_TRUE(gameAiHasPlayerOrder(s.player(3), 5));
    EXPECT_FALSE(gameAiHasPlayerOrder(s.player(4), 5));
    EXPECT_FALSE(gameAiHasPlayerOrder(s.player(1), 5));
    EXPECT_EQ(gameAiCountPlayerOrders(0, 5), 1);
    EXPECT_EQ(team(1).possessionTimer, 1) << "both sides count down";
    EXPECT_TRUE(gameAiHasPlayerOrder(s.player(15), 5)) << "and both sweep back";
    EXPECT_EQ(gameAiCountPlayerOrders(1, 5), 1);
    for (const gameAiPlayerOrder& o : team(0).playerOrders) {
        if (o.code == 5) {
            EXPECT_EQ(o.countdown, static_cast<std::int32_t>(3 * fps));
        }
    }
    // A second order of the same kind is refused.
    EXPECT_FALSE(gameAiAddPlayerOrder(s.player(3), 5, 3, 0));
}

TEST_F(AiTeamTasks, SweepBackWaitsForPlay)
{
    s.at(3, -10000.0f, 0.0f);
    team(0).playTicks = static_cast<std::uint8_t>(gameAiStepFrames(16) - 1);
    gameAiSweepBack(0);
    EXPECT_FALSE(gameAiHasPlayerOrder(s.player(3), 5)) << "too soon after the restart";
    team(0).playTicks = static_cast<std::uint8_t>(gameAiStepFrames(16));
    ms->aiFrame.matchMode = 4;
    gameAiSweepBack(0);
    EXPECT_FALSE(gameAiHasPlayerOrder(s.player(3), 5)) << "match mode 4";
    ms->aiFrame.matchMode = 0;
    gameAiSweepBack(0);
    EXPECT_TRUE(gameAiHasPlayerOrder(s.player(3), 5));
}

TEST_F(AiTeamTasks, PossessionClockAndFlags)
{
    struct Case {
        std::uint8_t before, after, shortFlag, longFlag;
    } cases[] = {{0, 1, 0, 0}, {9, 10, 0, 0}, {10, 11, 1, 0}, {16, 17, 1, 1}, {255, 255, 1, 1}};
    for (const Case& c : cases) {
        for (int side : {0, 1}) {
            team(side).possessionTicks = c.before;
            team(side).possessionShortFlag = team(side).possessionLongFlag = 0;
        }
        gameAiUpdateAttackState();
        for (int side : {0, 1}) {
            EXPECT_EQ(team(side).possessionTicks, c.after) << int(c.before);
            EXPECT_EQ(team(side).possessionShortFlag, c.shortFlag) << int(c.before);
            EXPECT_EQ(team(side).possessionLongFlag, c.longFlag) << int(c.before);
        }
    }
}

TEST_F(AiTeamTasks, GoalPathJudgedAndHeld)
{
    sideBack(0);
    sideBack(1);
    for (std::uint32_t slot = 12; slot <= 22; ++slot)
        s.at(slot, 11000.0f, 8000.0f);  // wide of the lane
    s.at(4, 5000.0f, 0.0f);
    s.ballAt(5100.0f, 0.0f);
    senseAll();
    ASSERT_EQ(team(0).ballOrder[0], 4);
    team(0).goalPathHold = 0;
    gameAiUpdateAttackState();
    EXPECT_EQ(team(0).goalPathOpen, 1);
    EXPECT_EQ(team(0).goalPathHold, gameAiStepFrames(5));
    EXPECT_EQ(team(0).pressingCountdown, 5);

    // A defender steps into the lane: the judgement holds while the hold runs.
    s.at(16, 9000.0f, 300.0f);
    senseAll();
    for (std::uint32_t k = 0; k < gameAiStepFrames(5); ++k) {
        gameAiUpdateAttackState();
        EXPECT_EQ(team(0).goalPathOpen, 1) << k;
    }
    gameAiUpdateAttackState();
    EXPECT_EQ(team(0).goalPathOpen, 0);

    // Counting down the attack phase needs a player on the ball.
    team(0).pressingCountdown = 3;
    team(0).goalPathHold = 9;
    gameAiUpdateAttackState();
    EXPECT_EQ(team(0).pressingCountdown, 3);
    holder(4);
    gameAiUpdateAttackState();
    EXPECT_EQ(team(0).pressingCountdown, 2);
}

TEST_F(AiTeamTasks, CooldownsAndBuildUp)
{
    ASSERT_EQ(game::gameFps(), 60);
    team(0).roleCooldownA = 100;
    team(0).roleCooldownB = 5;
    team(1).roleCooldownA = 0;
    team(1).roleCooldownB = 41;
    // Build-up by the role class of each side's first outfield player.
    struct Case {
        std::uint8_t roleClass, before, after;
    } cases[] = {{0, 10, 7}, {1, 2, 0}, {2, 10, 8}, {3, 1, 0}, {5, 0, 0}, {4, 7, 8}, {4, 255, 255}};
    bool first = true;
    for (const Case& c : cases) {
        setRoleClass(2, c.roleClass);
        team(0).taskCounter36 = c.before;
        gameAiCooldownTask();
        EXPECT_EQ(team(0).taskCounter36, c.after) << int(c.roleClass) << " " << int(c.before);
        if (first) {
            EXPECT_EQ(team(0).roleCooldownA, 40) << "lowered, then capped at 40 frames";
            EXPECT_EQ(team(0).roleCooldownB, 4);
            EXPECT_EQ(team(1).roleCooldownA, 0);
            EXPECT_EQ(team(1).roleCooldownB, 40);
            first = false;
        }
    }
}

TEST_F(AiTeamTasks, PairRunOfTheBallHolder)
{
    for (std::uint32_t slot = 2; slot <= 11; ++slot) {
        s.player(slot)->st.role = 20;
        s.at(slot, -2000.0f, 2000.0f);
    }
    game::Player* p = s.at(5, 3000.0f, 0.0f);
    p->st.role = 4;
    s.player(8)->st.role = 12;
    s.at(8, 1000.0f, 0.0f);   // behind him: the pair
    s.player(9)->st.role = 12;
    s.at(9, 4000.0f, 0.0f);   // ahead of him: not taken
    m->cursors->ballPlayerPair(0)[0] = 5;
    m->cursors->ballPlayerPair(0)[1] = 255;
    holder(5);
    gameAiUpdateTeamShape();
    gameAiPickPairRun(p);
    EXPECT_EQ(team(0).roleSlot16, 8);
    EXPECT_EQ(team(0).roleSlot16Next, 5);

    // Somebody already on a pair run: nothing new; the partner asking again
    // clears the run he partners.
    team(0).roleSlot16 = 0;
    setBehaviour(9, 16);
    gameAiPickPairRun(p);
    EXPECT_EQ(team(0).roleSlot16, 0);
    team(0).roleSlot16 = 8;
    gameAiPickPairRun(p);
    EXPECT_EQ(team(0).roleSlot16, 0);
    // Not far enough forward.
    setBehaviour(9, 0);
    s.at(5, 2303.0f, 0.0f);
    gameAiPickPairRun(p);
    EXPECT_EQ(team(0).roleSlot16, 0);
}

TEST(AiTeamRate, StepRate)
{
    struct Case {
        std::uint8_t rate, setting, answer;
    } cases[] = {{49, 0, 99}, {50, 0, 99}, {0, 0, 50},  {49, 2, 0},   {50, 2, 0},
                 {99, 2, 49}, {120, 1, 99}, {120, 2, 70}, {150, 2, 99}, {30, 1, 30}};
    for (const Case& c : cases)
        EXPECT_EQ(gameAiStepRate(c.rate, c.setting), c.answer) << int(c.rate) << " " << int(c.setting);
}

TEST_F(AiTeamTasks, GoalCoverWhileTheKeeperIsUpfield)
{
    sideBack(1);
    s.at(12, -1000.0f, 0.0f);  // side 1 attacks -x: its keeper is in the half it attacks
    gameAiRoleTask52();
    EXPECT_EQ(team(1).roleSlot52, 13) << "the deepest of the outfield players";
    setBehaviour(18, 52);
    gameAiRoleTask52();
    EXPECT_EQ(team(1).roleSlot52, 18) << "the one already covering stays";
    // The keeper back home: the field is left as it is.
    s.at(12, 13000.0f, 0.0f);
    setBehaviour(18, 0);
    gameAiRoleTask52();
    EXPECT_EQ(team(1).roleSlot52, 18);
    // The gate closed: both sides' fields are cleared.
    team(0).roleSlot52 = 7;
    ms->aiFrame.matchMode = 4;
    gameAiRoleTask52();
    EXPECT_EQ(team(0).roleSlot52, 0);
    EXPECT_EQ(team(1).roleSlot52, 0);
}

TEST_F(AiTeamTasks, RunOnNeedsSpaceAndTime)
{
    sideBack(1);
    game::Player* c = s.at(4, 0.0f, 0.0f);
    c->st.facing = c->st.baseFacing = 0;
    s.ballAt(100.0f, 0.0f);
    holder(4);
    senseAll();
    team(0).spaceAhead = 1;
    team(1).spaceAhead = 1;
    team(0).playTicks = static_cast<std::uint8_t>(gameAiStepFrames(8) - 1);
    gameAiUpdateRunOn();
    EXPECT_EQ(team(0).spaceAhead, 0) << "too soon after the restart";
    EXPECT_EQ(team(1).spaceAhead, 0);

    team(0).playTicks = 200;
    gameAiUpdateRunOn();
    EXPECT_EQ(team(0).spaceAhead, 1);
    EXPECT_EQ(team(0).spaceAheadHold, gameAiStepFrames(2));
    // An opponent straight ahead: kept while the hold runs, then dropped.
    s.at(15, 1500.0f, 0.0f);
    senseAll();
    for (std::uint32_t k = 0; k < gameAiStepFrames(2) - 1; ++k) {
        gameAiUpdateRunOn();
        EXPECT_EQ(team(0).spaceAhead, 1) << k;
    }
    gameAiUpdateRunOn();
    EXPECT_EQ(team(0).spaceAhead, 0);
    // The same opponent well to the side leaves the way clear.
    s.at(15, 1500.0f, 3000.0f);
    senseAll();
    gameAiUpdateRunOn();
    EXPECT_EQ(team(0).spaceAhead, 1);
}

TEST_F(AiTeamTasks, FreshnessMargin)
{
    // Abilities of our own for side 0, so that the bit that raises the
    // limit is under the test's control.
    static std::uint8_t plain[128] = {};
    static std::uint8_t raised[128] = {};
    raised[34] = 0x20;  // bit 0x200000 of the word at 32
    for (std::uint32_t slot = 1; slot <= 11; ++slot) {
        game::Player* p = s.player(slot);
        p->abilities = plain;
        p->st.role = slot == 1 ? 0 : 20;
        p->st.speedPenalty = 90;  // not counted: roles above 9 and the keeper
    }
    for (std::uint32_t k = 0; k < 4; ++k) {
        s.player(2 + k)->st.role = static_cast<std::uint8_t>(1 + 2 * k);
        s.player(2 + k)->st.speedPenalty = static_cast<std::uint8_t>(20 + 10 * k);  // mean 35
    }
    gameAiLineBiasTask();
    EXPECT_EQ(team(0).lineBias, 59 - 35);
    s.player(9)->abilities = raised;
    gameAiLineBiasTask();
    EXPECT_EQ(team(0).lineBias, 99 - 35);
    for (std::uint32_t k = 0; k < 4; ++k)
        s.player(2 + k)->st.speedPenalty = 120;
    gameAiLineBiasTask();
    EXPECT_EQ(team(0).lineBias, 0) << "never below 0";
}

TEST_F(AiTeamTasks, DefensiveDepthStaysInTheOwnHalf)
{
    // Side 1 defends (its goal at +x); its line is pulled toward the ball
    // but never past halfway.
    for (std::uint32_t k = 0; k < 11; ++k) {
        s.at(1 + k, -3000.0f + 500.0f * static_cast<float>(k), 0.0f);
        s.at(12 + k, 6000.0f - 400.0f * static_cast<float>(k), 0.0f);
    }
    team(1).shapeValueB = 0.0f;
    struct Case {
        float ballX;
        float followed;  // shapeValueB afterwards
    } cases[] = {{1000.0f, 0.0f}, {1025.0f, 1025.0f}, {-12000.0f, -12000.0f}, {12000.0f, 12000.0f}};
    for (const Case& c : cases) {
        s.ballAt(c.ballX, 0.0f);
        ms->restartKind = 0;
        gameAiUpdateTeamShape();
        gameAiUpdateShapeValues();
        EXPECT_FLOAT_EQ(team(1).shapeValueB, c.followed) << c.ballX;
        EXPECT_GE(team(1).shapeValueA, 0.0f) << c.ballX << ": never in the half side 1 attacks";
        EXPECT_LE(team(1).shapeValueA, 11929.0f) << c.ballX;
    }
}

TEST_F(AiTeamTasks, WingRunnersByFlankAndOptions)
{
    m->cursors->ballPlayerPair(0)[0] = m->cursors->ballPlayerPair(0)[1] = 255;
    for (std::uint32_t slot = 2; slot <= 11; ++slot) {
        s.player(slot)->st.role = 1;
        s.at(slot, -1000.0f, 500.0f);
        setDrive(slot, 0);  // fails the drive roll: never a candidate
    }
    // Right back (role 9) and left back (role 8), both on the ball's flank,
    // sure of their drive roll.
    game::Player* rb = s.at(4, 0.0f, 3000.0f);
    rb->st.role = 9;
    ai(4)->aiRecord.bytes1[22] = 4;  // run option 4: goes when the ball is past -4096
    setDrive(4, 99);
    setBehaviour(4, 8);
    game::Player* lb = s.at(3, 0.0f, 1000.0f);
    lb->st.role = 8;
    ai(3)->aiRecord.bytes1[22] = 2;
    setDrive(3, 99);
    setBehaviour(3, 8);
    s.ballAt(3000.0f, 2000.0f);
    team(0).roleSlot9 = team(0).roleSlot10 = 0;
    gameAiRoleTask9To11();
    EXPECT_EQ(team(0).roleSlot10, 4) << "the ball's flank wants its runner";
    EXPECT_EQ(team(0).roleSlot9, 0) << "the far flank is not wanted";

    // The attack options ask for the left as well.
    team(0).phaseFlags[0] = 3;
    gameAiRoleTask9To11();
    EXPECT_EQ(team(0).roleSlot9, 3);
    EXPECT_EQ(team(0).roleSlot10, 4);

    // A wide run under way on the right flank cancels the right runner.
    setBehaviour(9, 24);
    s.at(9, 0.0f, 4000.0f);
    gameAiRoleTask9To11();
    EXPECT_EQ(team(0).roleSlot10, 0);
    EXPECT_EQ(team(0).roleSlot9, 3);

    // The gate closed clears both sides' fields.
    team(1).roleSlot9 = 15;
    ms->aiFrame.matchMode = 4;
    gameAiRoleTask9To11();
    EXPECT_EQ(team(0).roleSlot9, 0);
    EXPECT_EQ(team(1).roleSlot9, 0);
}

TEST_F(AiTeamTasks, RunTrackerFollowsABreakingRunner)
{
    sideBack(0);
    sideBack(1);
    game::Player* r = s.at(7, 2000.0f, 0.0f);
    r->st.action = 5;
    r->st.subState = 129;
    s.at(14, 3600.0f, 100.0f);  // nearest to the point 1536 ahead of the runner
    s.at(15, 3000.0f, 0.0f);
    s.at(16, 3536.0f, 0.0f);    // nearer still, but marking somebody else
    ai(16)->aiRecord.bytes1[16] = 9;
    gameAiTaskNearBallOrders();
    EXPECT_TRUE(gameAiHasPlayerOrder(s.player(14), 14));
    EXPECT_FALSE(gameAiHasPlayerOrder(s.player(16), 14));
    for (const gameAiPlayerOrder& o : team(1).playerOrders) {
        if (o.code == 14) {
            EXPECT_EQ(o.slot, 14);
            EXPECT_EQ(o.params[0], 7) << "the runner tracked";
            EXPECT_EQ(o.countdown, static_cast<std::int32_t>(3 * game::gameFps()));
        }
    }
    // One tracker at a time.
    s.at(15, 3536.0f, 10.0f);
    gameAiTaskNearBallOrders();
    EXPECT_EQ(gameAiCountPlayerOrders(1, 14), 1);
    // A runner whose partner is within 6 m is left alone.
    team(1).playerOrders[0] = gameAiPlayerOrder{};
    for (gameAiPlayerOrder& o : team(1).playerOrders)
        o = gameAiPlayerOrder{};
    ai(7)->aiRecord.bytes1[20] = 8;
    s.at(8, 2000.0f, 1000.0f);
    gameAiTaskNearBallOrders();
    EXPECT_EQ(gameAiCountPlayerOrders(1, 14), 0);
}

TEST_F(AiTeamTasks, GoalLaneFromTheBall)
{
    sideBack(0);
    sideBack(1);
    s.ballAt(0.0f, 0.0f);
    s.at(12, 13000.0f, 0.0f);  // side 1's keeper on his line, in the lane
    gameAiSlot7TaskC();
    EXPECT_EQ(ms->aiFrame.goalLineOpen[1], 1) << "only the keeper in the way";
    EXPECT_EQ(ms->aiFrame.goalLineOpen[0], 0);
    s.at(17, 6000.0f, 0.0f);
    gameAiSlot7TaskC();
    EXPECT_EQ(ms->aiFrame.goalLineOpen[1], 0) << "a defender in the lane";
    s.at(17, 6000.0f, 3000.0f);
    gameAiSlot7TaskC();
    EXPECT_EQ(ms->aiFrame.goalLineOpen[1], 1) << "well wide of the lane";
}

}  // namespace

// ------------------------------------------------------------ touch history, side values, support runs

namespace {

void putEntry(gameAiDecisionEntry& e, std::uint32_t kind, std::uint8_t slot, std::uint32_t frame)
{
    e = gameAiDecisionEntry{};
    std::uint8_t* raw = &e.kind;
    gamePutLe32(raw, kind);
    raw[4] = slot;
    gamePutLe32(raw + 20, frame);
}

}  // namespace

TEST_F(AiTeamTasks, TouchHistoryEntries)
{
    putEntry(ms->aiDecision.history[0], 1, 7, 1234);
    putEntry(ms->aiDecision.history[1], 10, 15, 1200);
    ms->aiDecision.history[2] = gameAiDecisionEntry{};
    std::uint8_t kind = 99, slot = 99;
    std::int32_t frame = -1;
    ASSERT_TRUE(gameAiTouchEntry(0, &kind, &slot, &frame));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(slot, 7);
    EXPECT_EQ(frame, 1234);
    ASSERT_TRUE(gameAiTouchEntry(1, &kind, &slot, &frame));
    EXPECT_EQ(kind, 10);
    EXPECT_EQ(slot, 15);
    EXPECT_FALSE(gameAiTouchEntry(2, &kind, &slot, &frame)) << "an empty entry is not in use";
    EXPECT_FALSE(gameAiTouchEntry(20, &kind, &slot, &frame)) << "past the history's end";
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(slot, 0);
    slot = 0;
    EXPECT_EQ(gameAiNewestTouchKind(&slot), 1);
    EXPECT_EQ(slot, 7);
    EXPECT_EQ(gameAiNewestTouchKind(nullptr), 1);
}

TEST_F(AiTeamTasks, StrengthComparisonBetweenTheSides)
{
    struct Case {
        std::int8_t own[5], other[5];
        std::uint8_t expected;
    };
    const Case cases[] = {
        {{10, 10, 10, 10, 1}, {0, 0, 0, 0, 0}, 0},          // leads by 41
        {{10, 10, 10, 10, 0}, {0, 0, 0, 0, 0}, 2},          // 40 is not enough
        {{0, 0, 0, 0, 0}, {10, 10, 10, 10, 1}, 1},          // behind by 41
        {{-20, 0, 0, 0, 0}, {21, 0, 0, 0, 0}, 1},           // signed values
        {{-128, -128, 0, 0, 0}, {-128, -128, 0, 0, 0}, 2},  // equal, no overflow
    };
    for (const Case& c : cases) {
        for (int side = 0; side < 2; ++side) {
            for (int k = 0; k < 5; ++k) {
                ms->teamStrength[side][k] = c.own[k];
                ms->teamStrength[side ^ 1][k] = c.other[k];
            }
            EXPECT_EQ(gameAiCompareSideValues(static_cast<std::uint8_t>(side)), c.expected)
                << "side " << side << " own " << gameAiSideStrength(static_cast<std::uint8_t>(side));
        }
    }
    ms->teamStrength[0][0] = -5;
    ms->teamStrength[0][1] = 3;
    ms->teamStrength[0][2] = ms->teamStrength[0][3] = ms->teamStrength[0][4] = 0;
    EXPECT_EQ(gameAiSideStrength(0), -2);
}

TEST_F(AiTeamTasks, SquadStatusOfTheEleven)
{
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        s.player(slot)->data->setByte(game::SquadEntry::kAvailable, 1);
    EXPECT_FALSE(gameAiSideHasOutPlayer(0));
    EXPECT_FALSE(gameAiSideHasOutPlayer(1));
    s.player(15)->data->setByte(game::SquadEntry::kAvailable, 0);
    EXPECT_FALSE(gameAiSideHasOutPlayer(0));
    EXPECT_TRUE(gameAiSideHasOutPlayer(1));
}

TEST_F(AiTeamTasks, PassFollowedByAForwardRun)
{
    sideBack(0);
    sideBack(1);
    game::Player* p = s.at(5, 2000.0f, 0.0f);
    static std::uint8_t keen[48] = {};
    keen[25] = 127;  // sure of the run's draw
    p->abilities = keen;
    p->st.role = 20;
    p->st.vel[0] = 10.0f;
    setBehaviour(5, 8);
    gameAiUpdateTeamShape();
    putEntry(ms->aiDecision.history[0], 1, 5, 100);

    ms->aiDecision.flags = 0;
    gameAiFollowDecision();
    EXPECT_FALSE(gameAiHasPlayerOrder(p, 4)) << "only in the frame the pass was recorded";

    putEntry(ms->aiDecision.history[0], 3, 5, 100);
    ms->aiDecision.flags = 1;
    gameAiFollowDecision();
    EXPECT_FALSE(gameAiHasPlayerOrder(p, 4)) << "a shot is not followed";

    putEntry(ms->aiDecision.history[0], 1, 5, 100);
    gameAiFollowDecision();
    EXPECT_TRUE(gameAiHasPlayerOrder(p, 4)) << "the passer runs on";
}

TEST_F(AiTeamTasks, SupportRunnerReleasedInTheOwnZoneAndACrowdedBox)
{
    sideBack(1);
    for (std::uint32_t slot = 2; slot <= 11; ++slot) {
        s.at(slot, -1000.0f, 6000.0f);
        setDrive(slot, 0);
    }
    ms->aiFrame.ballPoint[0] = -5000.0f;
    s.ballAt(-5000.0f, 0.0f);
    team(0).roleSlot15 = 6;
    gameAiRoleTask15();
    EXPECT_EQ(team(0).roleSlot15, 0) << "the ball in the own zone";

    // Two of the side in the box it attacks is the limit at level 2.
    ms->aiFrame.ballPoint[0] = 5000.0f;
    s.ballAt(5000.0f, 0.0f);
    s.at(7, 10000.0f, 0.0f);
    s.at(8, 10000.0f, 1000.0f);
    team(0).roleSlot15 = 6;
    gameAiRoleTask15();
    EXPECT_EQ(team(0).roleSlot15, 0) << "the box is crowded";

    // A runner already on his way keeps the field.
    s.at(8, 0.0f, 1000.0f);
    setBehaviour(9, 15);
    team(0).roleSlot15 = 6;
    gameAiRoleTask15();
    EXPECT_EQ(team(0).roleSlot15, 6);

    team(1).roleSlot15 = 14;
    ms->aiFrame.matchMode = 4;
    gameAiRoleTask15();
    EXPECT_EQ(team(0).roleSlot15, 0);
    EXPECT_EQ(team(1).roleSlot15, 0);
}

TEST_F(AiTeamTasks, OverlapOnTheFlankKeptWhileRunning)
{
    for (std::uint32_t slot = 2; slot <= 11; ++slot)
        setDrive(slot, 0);
    team(0).roleSlot22 = 7;
    setBehaviour(7, 22);
    gameAiRoleTask22();
    EXPECT_EQ(team(0).roleSlot22, 7) << "someone of the side is on the overlap";
    setBehaviour(7, 8);
    gameAiRoleTask22();
    EXPECT_EQ(team(0).roleSlot22, 0) << "nobody wants it";
    EXPECT_EQ(gameAiCountPlayerOrders(0, 6), 0);
    team(1).roleSlot22 = 16;
    ms->aiFrame.matchMode = 4;
    gameAiRoleTask22();
    EXPECT_EQ(team(1).roleSlot22, 0);
}

TEST_F(AiTeamTasks, LateRunnerNeedsTheCooldown)
{
    team(0).roleSlot19 = 6;
    team(1).roleSlot19 = 16;
    team(0).roleCooldownB = 0;
    team(1).roleCooldownB = 5;
    team(0).possessionTicks = 0;
    gameAiRoleTask19();
    EXPECT_EQ(team(0).roleSlot19, 0);
    EXPECT_EQ(team(1).roleSlot19, 16) << "too early in the possession to judge him";
}

TEST_F(AiTeamTasks, BallSupportCandidate)
{
    struct Case {
        float ballX, x, z;
        std::uint8_t roleClass, behaviour;
        bool expected;
    };
    const Case cases[] = {
        {2000.0f, 1000.0f, 1000.0f, 2, 8, true},
        {-2000.0f, -3000.0f, 1000.0f, 2, 8, false},  // the ball in his own half
        {2000.0f, 1000.0f, 1000.0f, 4, 8, false},    // a striker's class
        {2000.0f, 1000.0f, 1000.0f, 1, 8, false},    // too deep a class
        {2000.0f, 1000.0f, 6000.0f, 2, 8, false},    // too wide of the ball
        {2000.0f, 1000.0f, 6000.0f, 2, 19, true},    // already running gets more room
        {5000.0f, 6500.0f, 1000.0f, 2, 8, false},    // ahead of the ball in the attack zone
    };
    sideBack(1);
    for (const Case& c : cases) {
        ms->aiFrame.ballPoint[0] = c.ballX;
        s.ballAt(c.ballX, 0.0f);
        game::Player* p = s.at(6, c.x, c.z);
        p->st.ballDistSq = 1000;
        setRoleClass(6, c.roleClass);
        setBehaviour(6, c.behaviour);
        EXPECT_EQ(plAiBallSupportCandidate(p), c.expected) << c.ballX << " " << c.x << " " << c.z;
    }
}

TEST_F(AiTeamTasks, BoxRunnerReleasedAndNoneAtLevelZero)
{
    team(0).roleSlot13 = 6;
    team(1).roleSlot13 = 16;
    setBehaviour(6, 8);
    setBehaviour(16, 13);
    ms->aiFrame.strategyLevel[0] = 0;
    ms->aiFrame.ballPoint[0] = 5000.0f;
    s.ballAt(5000.0f, 0.0f);
    gameAiRoleTask13();
    EXPECT_EQ(team(0).roleSlot13, 0) << "no longer on the run";
    EXPECT_EQ(team(1).roleSlot13, 16);
    for (std::uint32_t slot = 2; slot <= 11; ++slot) {
        s.at(slot, 8000.0f, 0.0f);
        setDrive(slot, 99);
        setBehaviour(slot, 8);
    }
    gameAiRoleTask13();
    EXPECT_EQ(team(0).roleSlot13, 0) << "level 0 sends nobody";
}

TEST_F(AiTeamTasks, RunAtGoalBlockedTightOrOpen)
{
    // Everybody far back in his own half except the runner of side 0 (role
    // class 0, attacking +x) on the halfway line; the opponents stand more
    // than 1024 behind him, so none of them counts.
    sideBack(0);
    for (std::uint32_t k = 0; k < 11; ++k)
        s.at(12 + k, -12000.0f + 100.0f * static_cast<float>(k), -8000.0f);
    game::Player* runner = s.at(9, 0.0f, 0.0f);
    setRoleClass(9, 0);
    senseAll();
    gameAiUpdateTeamShape();
    EXPECT_EQ(plAiRunToGoalOpen(runner), 2) << "on the halfway line he still may run";
    s.at(9, -10.0f, 0.0f);
    senseAll();
    EXPECT_EQ(plAiRunToGoalOpen(runner), 0) << "in his own half";
    s.at(9, 0.0f, 0.0f);

    // One opponent 3000 away (no closeness allowance), placed at an angle V
    // off the line to the goal mouth: inside the tolerance K blocks, within
    // 4096 beyond it the way is tight, further out it is open.
    const std::uint16_t e = plAngleBetween(0.0f, 0.0f, 13465.0f, 0.0f);
    const auto K = [&] {
        return 4096 + static_cast<std::int32_t>(std::fabs(gameAiShapeOf(0).frontX) / 8.0f) +
               static_cast<std::int32_t>(std::fabs(gameAiShapeOf(1).lineX) / 4.0f);
    };
    struct Case {
        std::int32_t offset;
        std::int32_t answer;
    } cases[] = {{-600, 0}, {1500, 1}, {5000, 2}};
    for (const Case& c : cases) {
        gameAiUpdateTeamShape();
        const auto v = static_cast<std::uint16_t>(e + K() + c.offset);
        s.at(15, gameAngleXf(v, 3000.0f), gameAngleZf(v, 3000.0f));
        senseAll();
        gameAiUpdateTeamShape();
        EXPECT_EQ(plAiRunToGoalOpen(runner), c.answer) << c.offset;
        s.at(15, -12000.0f, -8000.0f);
    }
}
