// The team AI frame: its schedule over the frame counter (the twenty-frame
// clock, the alternating ball-player selection, the ten-frame facing test
// and fitness refresh, the stamina step in open play only), the ageing of
// tactic entries and per-player orders, the AI ball point, the stamina
// changes, the open team-mates count, and a running match stepping the team
// AI every frame.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AiTeamFrame : public anmtest::CatalogueArchives {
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
    }
    // One team AI frame at counter value f.
    void frameAt(std::int32_t f)
    {
        plShared().frameCounter = f;
        gameAiTeamFrame();
    }
    gameAiTeam& team(int side) { return *m->teamWork[side]; }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* ms = nullptr;
};

TEST_F(AiTeamFrame, ScheduleOverTheFrameCounter)
{
    // The side-0 ball player turned right round from his base facing, so
    // that the facing test has something to find.
    game::Player* lead = s.player(4);
    ASSERT_NE(m->cursors, nullptr);
    m->cursors->ballPlayerPair(0)[0] = 4;
    lead->st.facing = static_cast<std::uint16_t>(lead->st.baseFacing + 0x6000);
    // A line-up player whose stamina counter is spent: the fitness refresh
    // gives him the full slowdown.
    game::TeamPlayer* tired = gameTeamLineupPlayerAt(m->teams[1], 3);
    ASSERT_NE(tired, nullptr);
    ASSERT_NE(tired->data, nullptr);
    tired->data->setWord(game::SquadEntry::kCounter, 0);
    tired->data->setWord(game::SquadEntry::kMaximum, 1000);

    struct Case {
        std::int32_t f;
        bool ticks;      // playTicks of both sides raised
        int selected;    // the side whose ball players were chosen
        bool facing;     // the facing test ran
        bool fitness;    // the fitness slowdown was refreshed
    } cases[] = {
        {40, true, 1, false, false},  {41, false, 0, false, false}, {43, false, 0, true, false},
        {53, false, 0, true, false},  {48, false, 1, false, true},  {58, false, 1, false, true},
        {60, true, 1, false, false},  {62, false, 1, false, false}, {19, false, 0, false, false},
    };
    for (const Case& c : cases) {
        team(0).playTicks = team(1).playTicks = 7;
        team(0).ballPlayerFacesBack = 0;
        team(0).holdCount = 3;
        team(1).holdCount = 0;
        tired->st.speedPenalty = 0;
        ms->aiFrame.selectTurnCount[0] = ms->aiFrame.selectTurnCount[1] = 0;
        frameAt(c.f);
        EXPECT_EQ(team(0).playTicks, c.ticks ? 8 : 7) << c.f;
        EXPECT_EQ(team(1).playTicks, c.ticks ? 8 : 7) << c.f;
        EXPECT_EQ(gameAiSelectTurnCount(static_cast<std::uint8_t>(c.selected)), 1) << c.f;
        EXPECT_EQ(gameAiSelectTurnCount(static_cast<std::uint8_t>(c.selected ^ 1)), 0) << c.f;
        EXPECT_EQ(team(0).ballPlayerFacesBack, c.facing ? 1 : 0) << c.f;
        EXPECT_EQ(tired->st.speedPenalty, c.fitness ? 20 : 0) << c.f;
        EXPECT_EQ(team(0).holdCount, 2) << "lowered every frame";
        EXPECT_EQ(team(1).holdCount, 0) << "and never below 0";
    }

    // The counters stop at 255.
    team(0).playTicks = 255;
    frameAt(80);
    EXPECT_EQ(team(0).playTicks, 255);
    ms->aiFrame.selectTurnCount[0] = 255;
    frameAt(81);
    EXPECT_EQ(gameAiSelectTurnCount(0), 255);
    frameAt(83);
    EXPECT_EQ(gameAiSelectTurnCount(0), 255);
    frameAt(84);
    EXPECT_EQ(gameAiSelectTurnCount(0), 0);

    // A facing within 0x4800 of the base facing clears the flag; the exact
    // bound does not set it.
    lead->st.facing = static_cast<std::uint16_t>(lead->st.baseFacing + 0x4800);
    team(0).ballPlayerFacesBack = 1;
    frameAt(3);
    EXPECT_EQ(team(0).ballPlayerFacesBack, 0);
}

TEST_F(AiTeamFrame, StaminaRunsInOpenPlayOnly)
{
    game::Player* p = s.player(6);
    ASSERT_NE(p->data, nullptr);
    p->st.speed = 0;
    const std::int32_t standing = gameAiStaminaChange(0, p->st.speedPenalty, p->ability(7), false);
    ASSERT_GT(standing, 0);
    for (int phase : {0, 3, 5}) {
        gameSetPhase(m, static_cast<std::uint8_t>(phase));
        p->data->setWord(game::SquadEntry::kTimer, 100);
        frameAt(21);
        EXPECT_EQ(p->data->word(game::SquadEntry::kTimer), phase == 0 ? 100u + standing : 100u) << phase;
    }
    // The reserve never leaves 0 .. 1000 seconds of frames.
    gameSetPhase(m, 0);
    const std::uint32_t cap = 1000u * game::gameFps();
    p->data->setWord(game::SquadEntry::kTimer, cap);
    frameAt(21);
    EXPECT_EQ(p->data->word(game::SquadEntry::kTimer), cap);
    p->st.speed = 9000;
    p->data->setWord(game::SquadEntry::kTimer, 10);
    frameAt(21);
    EXPECT_EQ(p->data->word(game::SquadEntry::kTimer), 0u);
    p->st.speed = 0;
}

TEST(AiTeamStamina, ChangeBySpeedAbilityAndMarking)
{
    // Speed bands at reduction r: sprint from 7342 - 16r, fast from
    // (13742 - 28r) / 2, then above 5120, above 2560, else walking.
    struct Case {
        std::int32_t speed, reduction, ability;
        bool marking;
        std::int32_t change;
    } cases[] = {
        {7342, 0, 50, false, -23},       // exactly at the sprint bound, A = 0
        {7342 - 160, 10, 127, false, -48},  // A = 154
        {7341, 0, 50, false, -6},        // fast, A = 0: -13 - (-100 / 14)
        {6871, 0, 127, false, -16},      // fast, A = 154
        {6870, 0, 100, false, 5},        // above 5120, A = 100
        {5120, 0, 100, false, 10},       // above 2560
        {2560, 0, 100, false, 20},       // walking
        {0, 0, 40, false, 10},           // abilities at or below 50 count as 0
        {0, 0, 100, true, -5},           // marking drains even when standing
        {9000, 0, 50, true, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameAiStaminaChange(c.speed, c.reduction, c.ability, c.marking), c.change)
            << c.speed << " " << c.reduction << " " << c.ability << " " << c.marking;
}

TEST_F(AiTeamFrame, TacticEntriesAndOrdersAge)
{
    gameAiTeam& t = team(1);
    t.tacticEntries[0].type = 2;
    t.tacticEntries[0].timer = 1;
    t.tacticEntries[0].age = 5;
    t.tacticEntries[1].type = 4;
    t.tacticEntries[1].timer = -1;  // never expires
    t.tacticEntries[2].type = 3;
    t.tacticEntries[2].timer = 3;
    t.tacticEntries[3].timer = 1;   // free: left alone
    t.playerOrders[0].code = 4;
    t.playerOrders[0].countdown = 1;
    t.playerOrders[0].slot = 15;
    t.playerOrders[1].code = 2;
    t.playerOrders[1].countdown = 0;  // cleared at the next ageing
    t.playerOrders[1].slot = 0;       // reads as slot 1
    t.playerOrders[2].code = 6;
    t.playerOrders[2].countdown = 9;
    t.playerOrders[2].slot = 16;
    auto* marked = dynamic_cast<game::TeamPlayer*>(s.player(15));
    auto* keeper = dynamic_cast<game::TeamPlayer*>(s.player(1));
    auto* waiting = dynamic_cast<game::TeamPlayer*>(s.player(16));
    for (game::TeamPlayer* p : {marked, keeper, waiting}) {
        ASSERT_NE(p, nullptr);
        p->aiRecord.setFlagWord(0);
    }

    frameAt(1);
    EXPECT_EQ(t.tacticEntries[0].type, 0);
    EXPECT_EQ(t.tacticEntries[0].age, 0) << "cleared whole";
    EXPECT_EQ(t.tacticEntries[1].type, 4);
    EXPECT_EQ(t.tacticEntries[1].timer, -1);
    EXPECT_EQ(t.tacticEntries[1].age, 1);
    EXPECT_EQ(t.tacticEntries[2].timer, 2);
    EXPECT_EQ(t.tacticEntries[2].age, 1);
    EXPECT_EQ(t.tacticEntries[3].timer, 1);
    EXPECT_EQ(t.playerOrders[0].code, 0);
    EXPECT_EQ(t.playerOrders[1].code, 0);
    EXPECT_EQ(t.playerOrders[2].countdown, 8);
    EXPECT_EQ(t.playerOrders[2].age, 1);
    EXPECT_EQ(marked->aiRecord.flagWord() & 1u, 1u) << "an expired order marks its player";
    EXPECT_EQ(keeper->aiRecord.flagWord() & 1u, 1u) << "slot 0 reads as slot 1";
    EXPECT_EQ(waiting->aiRecord.flagWord() & 1u, 0u);
}

TEST_F(AiTeamFrame, BallPointBySource)
{
    game::Ball* b = s.ball();
    s.ballAt(100.0f, 200.0f);
    for (int i = 0; i < game::kBallPathFrames; ++i) {
        b->pathX[i] = 10.0f * static_cast<float>(i);
        b->pathZ[i] = -5.0f * static_cast<float>(i);
    }
    b->touchKind = 0;
    ms->ballLandingPoint[0] = 0x7FFF;
    ms->ballControllerId = 0xFF;

    // No holder and no landing point: four frames ahead on the path.
    gameAiUpdateBallPoint();
    EXPECT_FLOAT_EQ(gameAiBallPointX(), b->pathX[gameAiStepFrames(4)]);
    EXPECT_FLOAT_EQ(gameAiBallPointZ(), b->pathZ[gameAiStepFrames(4)]);

    // A stored landing point and nobody holding the ball: the prediction's
    // point at height -512.
    ms->ballLandingPoint[0] = 4000;
    b->findPathFrame(-512, 0);
    const float px = m->actors.ballResultPoint[0], pz = m->actors.ballResultPoint[2];
    m->actors.ballResultPoint[0] = m->actors.ballResultPoint[2] = 1.0e6f;
    gameAiUpdateBallPoint();
    EXPECT_FLOAT_EQ(gameAiBallPointX(), px);
    EXPECT_FLOAT_EQ(gameAiBallPointZ(), pz);

    // A player holding it: the path again, landing point or not.
    ms->ballControllerId = s.player(7)->st.playerId;
    gameAiUpdateBallPoint();
    EXPECT_FLOAT_EQ(gameAiBallPointX(), b->pathX[gameAiStepFrames(4)]);

    // In hand with a path of more than one step: the held-ball spot.
    gameAiSetHeldBallSpot(1234, -567);
    b->touchKind = 1;
    b->pathLength = 5;
    gameAiUpdateBallPoint();
    EXPECT_FLOAT_EQ(gameAiBallPointX(), 1234.0f);
    EXPECT_FLOAT_EQ(gameAiBallPointZ(), -567.0f);
    b->pathLength = 1;
    gameAiUpdateBallPoint();
    EXPECT_FLOAT_EQ(gameAiBallPointX(), b->pathX[gameAiStepFrames(4)]);
}

TEST_F(AiTeamFrame, OpenTeamMatesCount)
{
    // Everybody in play.
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        ASSERT_NE(s.player(slot)->data, nullptr);
        s.player(slot)->data->setByte(24, 1);
        ASSERT_TRUE(s.player(slot)->isActive()) << slot;
    }
    // Player 3 with three team-mates around him and nobody else near.
    game::Player* p = s.at(3, 0.0f, 0.0f);
    s.at(4, 3000.0f, 0.0f);     // ahead along +x
    s.at(5, 0.0f, 3000.0f);     // to one side
    s.at(6, -3000.0f, 0.0f);    // behind
    // An opponent 1 m ahead screens the mate straight ahead (and, being
    // within 1.5 m, every mate within 0x3000 of that line).
    s.at(14, 256.0f * 4.0f, 0.0f);
    plAiSenseAll();
    const std::uint8_t all = gameAiCountOpenMates(p);
    EXPECT_GE(all, 2) << "the mates to the side and behind";
    // Every other team-mate of the spread line is open too; the opponent
    // screens exactly the one ahead.
    s.at(14, -20000.0f, -20000.0f);
    plAiSenseAll();
    EXPECT_EQ(gameAiCountOpenMates(p), all + 1);
    // Nearer than 256 the opponent screens every mate.
    s.at(14, 100.0f, 100.0f);
    plAiSenseAll();
    EXPECT_EQ(gameAiCountOpenMates(p), 0);
    // The count is kept for every player at ten-frame slot 4.
    frameAt(24);
    EXPECT_EQ(gameAiOpenMates(3), 0);
}

TEST_F(AiTeamFrame, StrategyStepUpEndsWithItsCountdownOrAnAttack)
{
    gameAiTeam& t = team(0);
    t.phaseFlags[1] = 9;
    t.phaseFlags[2] = 3;
    ms->aiFrame.strategyActive[0] = 0x06;
    ms->aiFrame.trapCountdown[0] = 2;
    ms->gameSideLostBall[0] = 1;  // defending
    gameAiStrategyTimerStep();
    EXPECT_EQ(ms->aiFrame.trapCountdown[0], 1);
    EXPECT_EQ(ms->aiFrame.strategyActive[0], 0x06);
    gameAiStrategyTimerStep();
    EXPECT_EQ(ms->aiFrame.trapCountdown[0], 0);
    EXPECT_EQ(ms->aiFrame.strategyActive[0], 0x04) << "slot 2 (code 9) goes, slot 3 stays";
    // An attacking side drops it at once.
    ms->aiFrame.strategyActive[0] = 0x06;
    ms->aiFrame.trapCountdown[0] = 50;
    ms->gameSideLostBall[0] = 0;
    gameAiStrategyTimerStep();
    EXPECT_EQ(ms->aiFrame.strategyActive[0], 0x04);
}

TEST_F(AiTeamFrame, RunningMatchStepsTheTeamAiEveryFrame)
{
    gameSetTopState(m, 2);
    gameSetPhase(m, 0);
    for (std::uint32_t slot = 1; slot <= 22; ++slot)
        s.at(slot, static_cast<float>((slot <= 11 ? -1 : 1) * static_cast<int>(500 + 300 * (slot % 11))),
             static_cast<float>(200 * (slot % 7)));
    s.ballAt(0.0f, 0.0f);
    const std::int32_t f0 = plShared().frameCounter;
    const std::uint8_t ticks0 = team(0).playTicks;
    for (int i = 0; i < 200; ++i) {
        s.match.frame();
        ASSERT_TRUE(std::isfinite(gameAiBallPointX())) << i;
        ASSERT_TRUE(std::isfinite(gameAiBallPointZ())) << i;
        const std::uint8_t processed = (plShared().frameCounter & 1) != 0 ? 0 : 1;
        ASSERT_EQ(gameAiSelectTurnCount(processed), 1) << i;
        ASSERT_EQ(gameAiSelectTurnCount(processed ^ 1), 0) << i;
    }
    EXPECT_EQ(plShared().frameCounter - f0, 200);
    EXPECT_EQ(team(0).playTicks - ticks0, 10) << "once every twenty frames";
    EXPECT_EQ(team(1).playTicks, team(0).playTicks);
    for (std::uint32_t slot = 1; slot <= 22; ++slot) {
        const game::Player* p = s.player(slot);
        ASSERT_NE(p->data, nullptr);
        EXPECT_LE(p->data->word(game::SquadEntry::kTimer), 1000u * game::gameFps()) << slot;
    }
    s.match.end();
}

}  // namespace
