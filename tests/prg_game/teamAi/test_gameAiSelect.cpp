// The team AI's ball players and what they stand on: the insertion rule of
// the ball-player selection, the support cost scaling, the skill level, the
// ball-zone bands and classes, the forward-or-hold test, the push level and
// strategy buttons, and the candidate searches.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AiSelect : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        ASSERT_NE(m->cursors, nullptr);
        gameSetPhase(m, 0);
        s.ballAt(0.0f, 0.0f);
        s.ball()->touchKind = 0;
        ms->ballControllerId = 0xFF;
        ms->ballLandingPoint[0] = 0x7FFF;
        ms->status.setByte(game::MatchStatus::kStoppageActive, 0);
        ms->gameSideLostBall[0] = ms->gameSideLostBall[1] = 0;
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::Player* p = s.player(n);
            p->st.action = 7;
            p->st.controlKind = 2;
            p->st.active = 1;
            if (p->data != nullptr) {
                // In play, leaving nobody.
                p->data->setByte(24, 1);
                p->data->setByte(25, 0);
                p->data->setByte(26, 0);
            }
            p->st.ballDist = 4000 + 10 * static_cast<std::int32_t>(n);
            p->st.ballDistSq = p->st.ballDist * p->st.ballDist;
        }
        for (gameCursor& c : m->cursors->cursor) {
            c.held = 255;
            c.controller = 255;
        }
    }
    std::uint8_t* pair(int side) { return m->cursors->ballPlayerPair(side); }
    void holdBall(std::uint8_t slot)
    {
        ms->ballControllerId = s.player(slot)->st.playerId;
        ms->gameToucherLog[0] = slot;
    }

    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* ms = nullptr;
};

}  // namespace

TEST(AiZones, BandEdges)
{
    struct Case {
        float x, z;
        bool attackHalf;
        std::uint8_t band;
    } cases[] = {
        {2304.0f, 0.0f, true, 0},    {-2304.0f, 0.0f, false, 1},  {2303.0f, 0.0f, true, 1},
        {2305.0f, 0.0f, false, 2},   {5632.0f, 0.0f, false, 2},   {5633.0f, 0.0f, false, 3},
        {8240.0f, 0.0f, false, 3},   {8241.0f, 0.0f, false, 5},   {8000.0f, 5000.0f, false, 4},
        {8000.0f, 4000.0f, false, 3}, {7728.0f, -4392.0f, false, 4}, {7727.0f, 4392.0f, false, 3},
        {-9000.0f, 6000.0f, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameAiBallZoneBand(c.x, c.z, c.attackHalf), c.band) << c.x << " " << c.z << " " << c.attackHalf;
}

TEST(AiZones, ForwardOrHold)
{
    // A level match late in the second half, far from goal, with no
    // pressing: hold back.
    gameAiPushInputs base;
    base.ownGoalDistSq = 0x2000000;
    base.period = 1;
    base.minute = 85;
    base.frame = 300;
    EXPECT_EQ(gameAiPushForwardFor(base), 0);
    struct Case {
        const char* what;
        void (*change)(gameAiPushInputs&);
        std::uint8_t expect;
    } cases[] = {
        {"near the own goal", [](gameAiPushInputs& i) { i.ownGoalDistSq = 16777215; }, 1},
        {"exactly 16 m", [](gameAiPushInputs& i) { i.ownGoalDistSq = 16777216; }, 0},
        {"ball deep in the own half", [](gameAiPushInputs& i) { i.pathX0 = 9009.0f; i.attackDir = -1; }, 1},
        {"wide and deep class", [](gameAiPushInputs& i) { i.zoneClass = 4; }, 1},
        {"minute 80 of the second half", [](gameAiPushInputs& i) { i.minute = 80; }, 1},
        {"minute 40 of the first half", [](gameAiPushInputs& i) { i.period = 0; i.minute = 40; }, 1},
        {"minute 41 of the first half", [](gameAiPushInputs& i) { i.period = 0; i.minute = 41; }, 0},
        {"level, 20 stronger", [](gameAiPushInputs& i) { i.strengthOwn = 20; }, 1},
        {"level, opponent 41 stronger", [](gameAiPushInputs& i) { i.strengthOther = 41; }, 0},
        {"level, opponent 40 stronger", [](gameAiPushInputs& i) { i.strengthOther = 40; }, 1},
        {"three up", [](gameAiPushInputs& i) { i.goalsOwn = 3; i.strengthOther = 90; }, 1},
        {"one up, opponent 51 stronger", [](gameAiPushInputs& i) { i.goalsOwn = 1; i.strengthOther = 51; }, 0},
        {"one down, opponent 51 stronger", [](gameAiPushInputs& i) { i.goalsOther = 1; i.strengthOther = 51; }, 1},
        {"two up late, 51 stronger", [](gameAiPushInputs& i) { i.goalsOwn = 2; i.strengthOwn = 51; }, 1},
        {"two up late", [](gameAiPushInputs& i) { i.goalsOwn = 2; }, 0},
        {"one up, a player out", [](gameAiPushInputs& i) { i.goalsOwn = 1; i.someoneOut = true; i.period = 0; }, 0},
        {"one up, first half", [](gameAiPushInputs& i) { i.goalsOwn = 1; i.period = 0; }, 1},
        {"one down, second half", [](gameAiPushInputs& i) { i.goalsOther = 1; }, 1},
    };
    for (const Case& c : cases) {
        gameAiPushInputs in = base;
        c.change(in);
        EXPECT_EQ(gameAiPushForwardFor(in), c.expect) << c.what;
    }
    // The pressing rhythm: two seconds of every seven while the ball is in
    // the own half (of every ten otherwise), whatever the score.
    gameAiPushInputs press = base;
    press.otherPossessionTicks = 64;
    press.ballInOwnHalf = true;
    for (std::uint32_t f : {0u, 119u, 420u, 539u})
        EXPECT_EQ((press.frame = f, gameAiPushForwardFor(press)), 1) << f;
    for (std::uint32_t f : {120u, 419u, 540u})
        EXPECT_EQ((press.frame = f, gameAiPushForwardFor(press)), 0) << f;
    press.ballInOwnHalf = false;
    EXPECT_EQ((press.frame = 420, gameAiPushForwardFor(press)), 0);
    EXPECT_EQ((press.frame = 600, gameAiPushForwardFor(press)), 1);
    // 48 ticks of the other side's possession are enough only while the own
    // pressing countdown has run out.
    press.frame = 0;
    press.otherPossessionTicks = 48;
    press.ownPressingCountdown = 1;
    EXPECT_EQ(gameAiPushForwardFor(press), 0);
    press.ownPressingCountdown = 0;
    EXPECT_EQ(gameAiPushForwardFor(press), 1);
}

TEST(AiSkill, ComLevelBySettingAndAbility)
{
    struct Case {
        std::int32_t setting;
        std::uint8_t ability, level;
    } cases[] = {
        {3, 69, 2}, {3, 70, 3}, {3, 94, 3}, {3, 95, 4}, {3, 40, 2}, {1, 50, 0},
        {4, 127, 5}, {7, 0, 5}, {0, 127, 0}, {-3, 100, 0}, {5, 10, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameAiComLevelFor(c.setting, c.ability), c.level) << c.setting << " " << int(c.ability);
}

TEST_F(AiSelect, SupportCostScaling)
{
    ms->gameSideLostBall[0] = 0;
    game::Player* p = s.player(4);
    gameAiTeamOf(0)->pressingCountdown = 0;
    gameAiTeamOf(1)->goalPathOpen = 0;
    struct Case {
        std::uint32_t c, cost, expect;
    } cases[] = {
        {31, 1000, 1000}, {32, 1000, 1200}, {63, 1000, 1200}, {64, 1000, 1400},
        {79, 1000, 1400}, {80, 512, 921}, {80, 1000, 3643},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameAiScaleSupportCost(c.c, c.cost, p), c.expect) << c.c << " " << c.cost;
    // Pressing or an open goal path adds the flank allowance first.
    gameAiTeamOf(0)->pressingCountdown = 5;
    s.ballAt(0.0f, 6000.0f);
    EXPECT_EQ(gameAiScaleSupportCost(90, 1000, p), (1000u + 1024 + 5120) * 9 / 5);
    s.ballAt(0.0f, 0.0f);
    gameAiTeamOf(0)->pressingCountdown = 4;
    gameAiTeamOf(1)->goalPathOpen = 1;
    EXPECT_EQ(gameAiScaleSupportCost(90, 1000, p), (1000u + 1024 + 4608) * 9 / 5);
}

TEST_F(AiSelect, HeldBallTakesTheTwoCheapest)
{
    ASSERT_TRUE(gameIsPlayOn());
    // Side 0's holder costs nothing; the next nearest becomes the second.
    holdBall(6);
    s.player(9)->st.ballDist = 500;
    s.player(3)->st.ballDist = 700;
    pair(0)[0] = 4;
    pair(0)[1] = 5;
    gameAiSelectBallPlayers(2);
    EXPECT_EQ(pair(0)[0], 6);
    EXPECT_EQ(pair(0)[1], 9);
    // A player held by a person's cursor counts his distance in metres: he
    // is preferred to any team-mate who does not have the ball.
    m->cursors->cursor[0].held = 11;
    m->cursors->cursor[0].controller = 0;
    s.player(11)->st.ballDist = 30000;
    gameAiSelectBallPlayers(2);
    EXPECT_EQ(pair(0)[0], 6);
    EXPECT_EQ(pair(0)[1], 11);
    // Inactive players are passed over.
    s.player(11)->st.active = 0;
    gameAiSelectBallPlayers(2);
    EXPECT_EQ(pair(0)[1], 9);
    s.player(11)->st.active = 1;
}

TEST_F(AiSelect, LooseBallInsertionRule)
{
    // Nobody holds the ball and no one chases it down: only players coming
    // for it (action 11), the first ball player in a challenge and players
    // held by a person's cursor are taken.
    struct Case {
        const char* what;
        std::uint8_t comers[2];  // players in action 11 (0 none)
        std::uint8_t first, second;
        std::uint8_t expectFirst, expectSecond;
    } cases[] = {
        {"nobody taken: the pair stays", {0, 0}, 7, 8, 7, 8},
        {"only the current second: the pair swaps", {8, 0}, 7, 8, 8, 7},
        {"another player pushes the first to second", {4, 0}, 7, 8, 4, 7},
        {"the current first alone stays first, second kept", {7, 0}, 7, 8, 7, 8},
        {"two comers: the nearer first, then the other", {10, 5}, 7, 8, 5, 10},
    };
    for (const Case& c : cases) {
        for (std::uint32_t n = 2; n <= 11; ++n)
            s.player(n)->st.action = 7;
        for (std::uint8_t k : c.comers)
            if (k != 0)
                s.player(k)->st.action = 11;
        pair(0)[0] = c.first;
        pair(0)[1] = c.second;
        gameAiSelectBallPlayers(2);
        EXPECT_EQ(pair(0)[0], c.expectFirst) << c.what;
        EXPECT_EQ(pair(0)[1], c.expectSecond) << c.what;
    }
    // The current first ball player coming for the ball counts a tenth of
    // his distance, another comer a sixth.
    for (std::uint32_t n = 2; n <= 11; ++n)
        s.player(n)->st.action = 7;
    s.player(7)->st.action = 11;
    s.player(7)->st.ballDist = 5000;  // 500
    s.player(3)->st.action = 11;
    s.player(3)->st.ballDist = 2999;  // 499
    pair(0)[0] = 7;
    pair(0)[1] = 8;
    gameAiSelectBallPlayers(2);
    EXPECT_EQ(pair(0)[0], 3);
    EXPECT_EQ(pair(0)[1], 7);
    s.player(3)->st.ballDist = 3006;  // 501
    pair(0)[0] = 7;
    pair(0)[1] = 8;
    gameAiSelectBallPlayers(2);
    EXPECT_EQ(pair(0)[0], 7);
    EXPECT_EQ(pair(0)[1], 3);
}

TEST_F(AiSelect, LooseBallChaseOnTheComputersSideWhoseCursorHoldsTheFirstOutfielder)
{
    // A still ball beside slot 5; the first ball player, slot 9, stands far
    // off and does not run (the chase flag is set). On a side the computer
    // plays, the chase search hands the ball to the player beside it, and
    // so it does when the computer's own cursor holds slot 2, the walk's
    // first player: before, the pair stayed as it was while the ball lay
    // there.
    s.ballAt(3000.0f, 2000.0f);
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = s.at(n, -6000.0f + 400.0f * static_cast<float>(n), -6000.0f);
        p->st.controlKind = 1;
        p->st.speed = 0;
    }
    s.at(5, 3100.0f, 2000.0f);
    for (std::uint32_t n = 1; n <= 22; ++n) {
        game::Player* p = s.player(n);
        const float dx = p->st.pos[0] - 3000.0f, dz = p->st.pos[2] - 2000.0f;
        p->st.ballDistSq = static_cast<std::int32_t>(dx * dx + dz * dz);
        p->st.ballDist = static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz));
    }
    gameAiTeamOf(0)->ballOrder[0] = 3;
    for (const bool cursorOnLead : {false, true}) {
        for (gameCursor& c : m->cursors->cursor)
            c.held = c.controller = 255;
        s.player(2)->st.controlKind = 1;
        if (cursorOnLead) {
            gameCursor& c = m->cursors->cursor[0];
            c.held = 2;
            c.controller = 8;
            c.side = 0;
            s.player(2)->st.controlKind = 2;
        }
        pair(0)[0] = 9;
        pair(0)[1] = 10;
        gameAiSelectBallPlayers(2);
        EXPECT_EQ(pair(0)[0], 5) << "the computer's cursor on slot 2: " << cursorOnLead;
    }
}

TEST_F(AiSelect, ZoneClassesFromTheDefendingSide)
{
    // Side 0 holds the ball, so every active player measures from side 1's
    // first outfielder, who attacks toward -x.
    holdBall(5);
    ms->gameSideLostBall[0] = 0;
    ms->gameSideLostBall[1] = 1;
    ms->restartKind = 0;
    struct Case {
        float x, z;
        std::uint8_t expect;
    } cases[] = {
        {-3000.0f, 0.0f, 0},  // the half that side 1 attacks
        {2000.0f, 0.0f, 1},   {5000.0f, 0.0f, 2},  {8000.0f, 0.0f, 3},
        {8000.0f, 5000.0f, 4}, {10000.0f, 0.0f, 5},
    };
    game::Player* inactive = s.player(20);
    for (const Case& c : cases) {
        s.ballAt(c.x, c.z);
        auto* tp = dynamic_cast<game::TeamPlayer*>(inactive);
        ASSERT_NE(tp, nullptr);
        tp->ballZoneClass = 9;
        inactive->st.active = 0;
        gameAiUpdateBallZoneClasses();
        EXPECT_EQ(plAiRoleClass(s.player(3)), c.expect) << c.x;
        EXPECT_EQ(plAiRoleClass(s.player(16)), c.expect) << c.x;
        EXPECT_EQ(gameAiAttackZoneClass(), c.expect) << c.x;
        EXPECT_EQ(tp->ballZoneClass, 9) << "an inactive player keeps his class";
        inactive->st.active = 1;
    }
}

TEST_F(AiSelect, FirstTwoInBallOrder)
{
    gameAiTeam* t = gameAiTeamOf(1);
    const std::uint8_t order[11] = {12, 17, 14, 20, 255, 255, 255, 255, 255, 255, 255};
    std::copy(std::begin(order), std::end(order), t->ballOrder);
    s.player(12)->st.role = 0;
    s.player(17)->st.role = 5;
    s.player(14)->st.role = 6;
    gameAiPickFirstTwoInOrder(1, 0);
    EXPECT_EQ(gameAiCandidatePair(1)[0], 17) << "the keeper is skipped";
    EXPECT_EQ(gameAiCandidatePair(1)[1], 14);
    gameAiPickFirstTwoInOrder(1, 1);
    EXPECT_EQ(gameAiCandidatePair(1)[0], 12);
    EXPECT_EQ(gameAiCandidatePair(1)[1], 17);
    // With fewer than two, the walk's start slot fills the rest.
    t->ballOrder[0] = 12;
    t->ballOrder[1] = 255;
    gameAiPickFirstTwoInOrder(1, 0);
    EXPECT_EQ(gameAiCandidatePair(1)[0], 13);
    EXPECT_EQ(gameAiCandidatePair(1)[1], 13);
    t->ballOrder[0] = 15;
    gameAiPickFirstTwoInOrder(1, 1);
    EXPECT_EQ(gameAiCandidatePair(1)[0], 15);
    EXPECT_EQ(gameAiCandidatePair(1)[1], 12);
    EXPECT_EQ(gameAiCandidatePair(5)[0], 255) << "a side above 1 reads none";
}

TEST_F(AiSelect, PushLevelButtonsAndStepRule)
{
    ms->padRecords[0][2] = 0x100;  // the tactics modifier held
    ms->aiFrame.pushLevel[0] = 3;
    struct Case {
        std::uint32_t pressed;
        std::uint8_t answer, level;
    } presses[] = {
        {0x1000000, 1, 4}, {0x1000000, 1, 4}, {0x2000000, 1, 3}, {0x2000000, 1, 2},
        {0x2000000, 1, 1}, {0x2000000, 1, 0}, {0x2000000, 1, 0}, {0x400, 0, 0},
    };
    for (const Case& c : presses) {
        ms->padRecords[0][0] = c.pressed;
        ms->tacticsChange[0] = 0;
        EXPECT_EQ(gameAiPushButton(0, 0), c.answer) << std::hex << c.pressed;
        EXPECT_EQ(gameAiPushLevel(0), c.level);
        EXPECT_EQ(ms->tacticsChange[0], c.answer) << "a change posts the tactics notice";
    }
    ms->padRecords[0][0] = 0x1000000;
    ms->padRecords[0][2] = 0;
    EXPECT_EQ(gameAiPushButton(0, 0), 0) << "no modifier";
    ms->padRecords[4][2] = 0x100;
    EXPECT_EQ(gameAiPushButton(5, 0), 0) << "pads above 4 have no tactics buttons";

    // The computer's step: while defending the level only falls, while
    // attacking it only rises, one step at a time.
    game::Player* p = s.player(13);
    struct Step {
        std::uint8_t defending, from, requested, to;
    } steps[] = {
        {1, 2, 4, 2}, {1, 2, 0, 1}, {1, 2, 2, 2}, {0, 2, 4, 3}, {0, 2, 0, 2}, {0, 4, 9, 4}, {0, 3, 9, 4},
    };
    for (const Step& st : steps) {
        ms->gameSideLostBall[1] = st.defending;
        ms->aiFrame.pushLevel[1] = st.from;
        EXPECT_EQ(gameAiStepPushLevel(p, st.requested), st.to) << int(st.defending) << int(st.from) << int(st.requested);
    }
}

TEST(AiStrategy, ComputerPushLevelTable)
{
    struct Case {
        std::uint32_t share;
        std::uint8_t time, score, advice, level;
    } cases[] = {
        {50, 0, 0, 0, 2}, {70, 0, 2, 0, 3}, {60, 1, 1, 0, 3}, {50, 2, 0, 0, 0}, {70, 2, 2, 0, 4},
        {60, 2, 2, 0, 4}, {50, 2, 2, 3, 4}, {70, 2, 2, 4, 0}, {70, 1, 0, 1, 3}, {70, 1, 0, 2, 1},
        {95, 2, 2, 0, 5}, {15, 2, 1, 0, 0}, {5, 0, 2, 0, 0}, {20, 0, 0, 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gameAiPushLevelWanted(c.share, c.time, c.score, c.advice), c.level)
            << c.share << " " << int(c.time) << " " << int(c.score) << " " << int(c.advice);
}

TEST_F(AiSelect, StrategyButtonsToggleAndMirror)
{
    gameAiFrameGlobals& g = ms->aiFrame;
    g.strategySlots[0][0] = 1;
    g.strategySlots[0][1] = 2;
    g.strategySlots[0][2] = 9;
    g.strategyActive[0] = 0;
    ms->padRecords[0][2] = 0x100;
    ms->padRecords[0][0] = 0x200000;  // slot 2
    gameAiStrategyButton(0, 0);
    EXPECT_EQ(g.strategyActive[0], 0x02);
    EXPECT_EQ(ms->tacticsChange[0], 1) << "the strategy notice";
    ms->tacticsChange[0] = 0;
    gameAiStrategyButtonsStep();
    const gameAiTeam* t = gameAiTeamOf(0);
    EXPECT_EQ(t->phaseFlags[0], 0);
    EXPECT_EQ(t->phaseFlags[1], 2);
    EXPECT_EQ(t->phaseFlags[2], 0);
    gameAiStrategyButton(0, 0);
    EXPECT_EQ(g.strategyActive[0], 0) << "pressed again it goes off";
    EXPECT_EQ(ms->tacticsChange[0], 1);

    // The single-button control: letting go of the modifier toggles slot 1,
    // unless it served a push-level change meanwhile.
    g.tacticsControl[0][2] = 1;
    ms->padRecords[0][0] = 0;
    gameAiStrategyButton(0, 0);
    EXPECT_EQ(g.strategyActive[0], 0);
    ms->padRecords[0][2] = 0;
    gameAiStrategyButton(0, 0);
    EXPECT_EQ(g.strategyActive[0], 0x01);
    ms->padRecords[0][2] = 0x100;
    gameAiStrategyButton(0, 0);
    ms->padRecords[0][0] = 0x1000000;
    gameAiPushButton(0, 0);
    ms->padRecords[0][2] = 0;
    gameAiStrategyButton(0, 0);
    EXPECT_EQ(g.strategyActive[0], 0x01) << "the modifier was used for the push level";
    g.tacticsControl[0][2] = 0;

    // The defence's step-up: started at a kick-off it runs its countdown; at
    // a penalty it starts none and the timer step takes it off again.
    ms->restartKind = 7;
    gameAiActivateStrategy(0, 0x04);
    EXPECT_EQ(g.trapCountdown[0], gameScaleFrames(120));
    g.strategyActive[0] = 0;
    ms->restartKind = 4;
    g.trapCountdown[0] = 0;
    gameAiActivateStrategy(0, 0x04);
    EXPECT_EQ(g.trapCountdown[0], 0);
    gameAiStrategyButtonsStep();
    EXPECT_EQ(gameAiTeamOf(0)->phaseFlags[2], 9);
    ms->gameSideLostBall[0] = 1;
    gameAiStrategyTimerStep();
    EXPECT_EQ(g.strategyActive[0] & 0x04, 0);
}
