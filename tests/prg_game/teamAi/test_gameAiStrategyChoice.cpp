// The computer's choice of push level and strategies: the time and score
// classes, the last settling step, the comparison of the alternative
// formations, the slot chances and the activation with the draws at 0.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/game/teamAi/gameAiTeam.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/gameTeamSettings.h"
#include "prg/game/player/gamePlayer.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class AiStrategyChoice : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(s.start());
        m = s.match.manager;
        ms = game::gameMatch();
        ASSERT_NE(ms, nullptr);
        ms->gameSideLostBall[0] = ms->gameSideLostBall[1] = 0;
        savedSwitch = m->randomSwitch;
        m->randomSwitch = nullptr;  // every draw 0
    }
    void TearDown() override
    {
        m->randomSwitch = savedSwitch;
        anmtest::CatalogueArchives::TearDown();
    }
    std::uint8_t* block(std::uint8_t side, std::uint32_t k)
    {
        return m->teams[side]->teamSettings + game::kGameFormationBlocksAt + game::kGameFormationBlockSize * k;
    }
    void positions(std::uint8_t side, std::uint32_t k, const std::uint8_t (&codes)[11])
    {
        for (std::uint32_t p = 0; p < 11; ++p)
            block(side, k)[21 + p] = codes[p];
    }
    std::uint8_t& option(std::uint8_t side, std::uint32_t which)
    {
        return m->teams[side]->teamSettings[kGameTeamCurrentOptionsAt + which];
    }
    gametest::SpreadMatch s;
    game::Manager* m = nullptr;
    game::MatchState* ms = nullptr;
    decltype(game::Manager::randomSwitch) savedSwitch{};
};

}  // namespace

TEST(AiStrategy, PushLevelClasses)
{
    struct TimeCase {
        std::int32_t period, minutes;
        std::uint8_t cls;
    } times[] = {{0, 50, 0}, {0, 5, 0}, {1, 34, 1}, {1, 35, 2}, {1, 0, 1}, {2, 40, 2}, {3, 1, 2}};
    for (const TimeCase& c : times)
        EXPECT_EQ(gameAiPushTimeClass(c.period, c.minutes), c.cls) << c.period << " " << c.minutes;
    EXPECT_EQ(gameAiPushScoreClass(2), 0);
    EXPECT_EQ(gameAiPushScoreClass(0), 1);
    EXPECT_EQ(gameAiPushScoreClass(-1), 2);
}

TEST_F(AiStrategyChoice, SettlingThePushLevel)
{
    game::Player* p = s.player(13);
    struct Case {
        bool playOn;
        std::uint8_t defending, from, wanted;
        std::int32_t lead;
        std::uint8_t to;
    } cases[] = {
        // While play is on a single step toward the wanted level.
        {true, 0, 1, 4, 0, 2},
        {true, 1, 3, 0, 0, 2},
        // At a set-up: behind and attacking, one more and at least 2.
        {false, 0, 0, 0, -1, 2},
        {false, 0, 0, 3, -1, 4},
        // Leading and defending, one less; four steps down.
        {false, 1, 4, 2, 1, 1},
        {false, 1, 4, 0, 1, 0},
        // Behind but defending, leading but attacking: the wanted level as
        // it is, and the step rule only lets it fall or rise.
        {false, 1, 4, 3, -1, 3},
        {false, 0, 3, 1, 1, 3},
    };
    for (const Case& c : cases) {
        ms->gameSideLostBall[1] = c.defending;
        ms->aiFrame.pushLevel[1] = c.from;
        EXPECT_EQ(gameAiSettlePushLevel(p, c.wanted, c.lead, c.playOn), c.to)
            << c.playOn << int(c.defending) << int(c.from) << int(c.wanted) << c.lead;
        EXPECT_EQ(gameAiPushLevel(1), c.to);
    }
}

TEST_F(AiStrategyChoice, AlternativeFormationCompared)
{
    const std::uint8_t main[11] = {0, 1, 2, 3, 4, 15, 18, 19, 20, 31, 32};
    positions(0, 0, main);
    struct Case {
        const char* what;
        std::uint8_t codes[11];
        std::uint8_t cls;
    } cases[] = {
        {"the same", {0, 1, 2, 3, 4, 15, 18, 19, 20, 31, 32}, 0},
        {"a midfielder pushed up front", {0, 1, 2, 3, 4, 15, 18, 19, 33, 31, 32}, 1},
        {"a forward dropped into midfield", {0, 1, 2, 3, 4, 15, 18, 19, 20, 21, 32}, 2},
        {"a midfielder dropped out of the midfield codes", {0, 1, 2, 3, 4, 15, 14, 19, 20, 31, 32}, 2},
        {"a defender moved up", {0, 1, 2, 3, 10, 15, 18, 19, 20, 31, 32}, 1},
        {"a wide player moved inside", {0, 1, 2, 3, 4, 14, 18, 19, 20, 31, 32}, 5},
        {"one wide code for another", {0, 1, 2, 3, 4, 16, 18, 19, 20, 31, 32}, 0},
        {"wider on codes 22 and 29", {0, 1, 2, 3, 4, 15, 22, 14, 20, 29, 32}, 3},
        {"wider on codes 23 and 30", {0, 1, 2, 3, 4, 15, 23, 19, 20, 30, 32}, 4},
        {"a code beyond 40 counts for nothing", {0, 1, 2, 3, 4, 15, 18, 19, 20, 31, 200}, 2},
    };
    for (const Case& c : cases) {
        positions(0, 2, c.codes);
        EXPECT_EQ(gameAiCompareFormation(0, 2), c.cls) << c.what;
    }
    EXPECT_EQ(gameAiCompareFormation(0, 3), 0) << "no such formation";
}

TEST_F(AiStrategyChoice, SlotChances)
{
    game::Player* p = s.player(2);
    ms->aiFrame.pushLevel[0] = 2;
    gameAiTeam* t = gameAiTeamOf(0);
    for (std::uint8_t& f : t->phaseFlags)
        f = 0;
    option(0, 0) = option(0, 1) = option(0, 2) = 0;
    p->st.pos[2] = 1000.0f;
    EXPECT_EQ(gameAiStrategyChanceAttack(1, p), 12);
    EXPECT_EQ(gameAiStrategyChanceAttack(2, p), 14) << "side 0 on the positive half";
    EXPECT_EQ(gameAiStrategyChanceAttack(3, p), 2);
    p->st.pos[2] = -1000.0f;
    EXPECT_EQ(gameAiStrategyChanceAttack(2, p), 2);
    EXPECT_EQ(gameAiStrategyChanceAttack(3, p), 14);
    t->phaseFlags[2] = 4;
    EXPECT_EQ(gameAiStrategyChanceAttack(2, p), 0) << "code 4 active";
    EXPECT_EQ(gameAiStrategyChanceAttack(3, p), 0);
    t->phaseFlags[2] = 0;
    EXPECT_EQ(gameAiStrategyChanceAttack(5, p), 2);
    EXPECT_EQ(gameAiStrategyChanceAttack(7, p), 15);
    EXPECT_EQ(gameAiStrategyChanceAttack(8, p), 15);
    EXPECT_EQ(gameAiStrategyChanceAttack(9, p), 2);
    option(0, 0) = option(0, 1) = option(0, 2) = 1;
    EXPECT_EQ(gameAiStrategyChanceAttack(7, p), 10);
    EXPECT_EQ(gameAiStrategyChanceAttack(8, p), 10);
    EXPECT_EQ(gameAiStrategyChanceAttack(9, p), 1);
    EXPECT_EQ(gameAiStrategyChanceAttack(12, p), 0);

    // Defending chances are 0 while the side has the ball.
    EXPECT_EQ(gameAiStrategyChanceDefend(p, 1), 0);
    ms->gameSideLostBall[0] = 1;
    EXPECT_EQ(gameAiStrategyChanceDefend(p, 1), 1);
    EXPECT_EQ(gameAiStrategyChanceDefend(p, 4), 0);
    EXPECT_EQ(gameAiStrategyChanceDefend(p, 7), 15);
    EXPECT_EQ(gameAiStrategyChanceDefend(p, 9), 1);
    option(0, 0) = option(0, 1) = option(0, 2) = 0;
    EXPECT_EQ(gameAiStrategyChanceDefend(p, 7), 20);
    EXPECT_EQ(gameAiStrategyChanceDefend(p, 9), 2);
    ms->aiFrame.pushLevel[0] = 0;
    EXPECT_EQ(gameAiStrategyChanceDefend(p, 9), 0) << "push level 0";
    ms->aiFrame.pushLevel[0] = 2;
    gameAiTeamOf(1)->goalPathOpen = 1;
    EXPECT_EQ(gameAiStrategyChanceDefend(p, 9), 0) << "the other side's lane to goal is open";
    gameAiTeamOf(1)->goalPathOpen = 0;

    // Code 8 (option C clear, w = 1): 20 unless the lead is safe for the
    // time left. 40 minutes left in the second half: safe above
    // |45 - 40| / 5 = 1.
    const std::uint32_t fps = game::gameFps() != 0 ? game::gameFps() : 60u;
    ms->status.timer.period = 1;
    ms->status.timer.remainingFrames = 40u * 60u * fps;
    m->teams[0]->scoreWord = 2;
    m->teams[1]->scoreWord = 1;
    EXPECT_EQ(gameAiStrategyChanceDefend(p, 8), 20);
    m->teams[0]->scoreWord = 3;
    EXPECT_EQ(gameAiStrategyChanceDefend(p, 8), 2);
    ms->status.timer.period = 0;
    EXPECT_EQ(gameAiStrategyChanceDefend(p, 8), 20) << "never safe in the first half";
    m->teams[0]->scoreWord = m->teams[1]->scoreWord = 0;
}

TEST_F(AiStrategyChoice, SlotsActivatedWithTheDrawsAtZero)
{
    game::Player* p = s.player(2);
    gameAiFrameGlobals& g = ms->aiFrame;
    gameAiTeam* t = gameAiTeamOf(0);
    const std::uint8_t codes[4] = {1, 2, 0, 7};
    for (int j = 0; j < 4; ++j)
        g.strategySlots[0][j] = codes[j];
    for (std::uint8_t& f : t->phaseFlags)
        f = 0;
    g.tacticsControl[0][2] = 0;
    g.pushLevel[0] = 2;

    // Attacking: every slot with a chance above 0 comes on, slot 1 only
    // when the computer has both choices.
    g.strategyActive[0] = 0;
    gameAiChooseStrategies(p, false);
    EXPECT_EQ(g.strategyActive[0], 0x0A);
    g.strategyActive[0] = 0;
    gameAiChooseStrategies(p, true);
    EXPECT_EQ(g.strategyActive[0], 0x0B);
    g.strategyActive[0] = 0;
    g.tacticsControl[0][2] = 2;
    gameAiChooseStrategies(p, false);
    EXPECT_EQ(g.strategyActive[0], 0x0B) << "no strategy buttons";
    g.tacticsControl[0][2] = 0;
    // With a slot already on nothing more happens (the five-way draw is
    // off with the random switch).
    g.strategyActive[0] = 0x08;
    gameAiChooseStrategies(p, true);
    EXPECT_EQ(g.strategyActive[0], 0x08);

    // Defending: the attacking strategies in force go off (slot 1 only with
    // both choices), then the defending chances are drawn.
    const std::uint8_t defendCodes[4] = {4, 5, 0, 7};
    for (int j = 0; j < 4; ++j)
        g.strategySlots[0][j] = defendCodes[j];
    ms->gameSideLostBall[0] = 1;
    g.strategyActive[0] = 0x03;
    t->phaseFlags[0] = 4;
    t->phaseFlags[1] = 5;
    gameAiChooseStrategies(p, false);
    EXPECT_EQ(g.strategyActive[0], 0x09) << "slot 2 off, slot 4 (code 7) on, slot 1 kept";
    g.strategyActive[0] = 0x03;
    gameAiChooseStrategies(p, true);
    EXPECT_EQ(g.strategyActive[0], 0x08);
}

TEST_F(AiStrategyChoice, PhaseSetUpChoosesForTheComputersSides)
{
    // Side 0 attacks with play stopped (the set-up of a restart), level on
    // goals in the first half, its slots {1, 2, 0, 7}, its push level at 0
    // and a long pass style (90 against 10). A computer's choice of both
    // turns on slots 1, 2 and 4 (0x0B; slot 3 is empty) and sets the level:
    // share 90 is class 2, table 3, raised by 1 for a share of 90 or more,
    // settled in four steps from 0 to 4. Side 1 is a person's throughout.
    game::Player* p = s.player(2);
    game::Player* other = s.player(13);
    gameAiFrameGlobals& g = ms->aiFrame;
    const std::uint8_t codes[4] = {1, 2, 0, 7};
    std::uint8_t* tactics = m->teams[0]->teamSettings + kGameTeamTacticsAt;
    for (int j = 0; j < 4; ++j)
        tactics[kGameTacticStrategySlots + j] = codes[j];
    tactics[kGameTacticPassStyle] = 90;
    tactics[kGameTacticPassStyleNext] = 10;
    m->teams[0]->scoreWord = m->teams[1]->scoreWord = 0;
    ms->status.timer.period = 0;
    const std::uint8_t phase = m->phase;
    m->phase = 1;
    struct Case {
        const char* what;
        std::uint8_t controlKind, pad, control0, control1, control2;
        std::uint8_t active, level;
    };
    const Case cases[] = {
        {"the computer's side without a pad", 1, 255, 0, 0, 0, 0x0B, 4},
        {"a person's side", 0, 255, 0, 0, 0, 0x00, 0},
        {"a side with its own pad", 1, 0, 0, 0, 0, 0x00, 0},
        {"both choices handed to the computer", 0, 255, 1, 0, 0, 0x0B, 4},
        {"the strategy control alone: slots 2 to 4", 0, 255, 0, 0, 1, 0x0A, 0},
        {"the push-level control alone", 0, 255, 0, 2, 0, 0x00, 4},
        {"push-level control 1: the short share (0 of 100) keeps 0", 0, 255, 0, 1, 0, 0x00, 0},
        {"push-level control 3: the long share", 0, 255, 0, 3, 0, 0x00, 4},
    };
    for (const Case& c : cases) {
        p->st.controlKind = c.controlKind;
        other->st.controlKind = 0;
        g.sidePad[0] = c.pad;
        g.tacticsControl[0][0] = c.control0;
        g.tacticsControl[0][1] = c.control1;
        g.tacticsControl[0][2] = c.control2;
        g.strategyActive[0] = g.strategyActive[1] = 0;
        g.pushLevel[0] = g.pushLevel[1] = 0;
        gameAiPhaseTactics();
        EXPECT_EQ(g.strategyActive[0], c.active) << c.what;
        EXPECT_EQ(g.pushLevel[0], c.level) << c.what;
        EXPECT_EQ(g.strategyActive[1], 0) << c.what;
        EXPECT_EQ(g.pushLevel[1], 0) << c.what;
    }
    // Over the network the players' control kinds are each copy's own: the
    // side is not told the computer's by them, the control record still
    // hands the choices over.
    const std::uint8_t network = m->network;
    m->network = 1;
    p->st.controlKind = 1;
    g.sidePad[0] = 255;
    for (std::uint8_t control0 : {0, 1}) {
        g.tacticsControl[0][0] = control0;
        g.tacticsControl[0][1] = g.tacticsControl[0][2] = 0;
        g.strategyActive[0] = 0;
        g.pushLevel[0] = 0;
        gameAiPhaseTactics();
        EXPECT_EQ(g.strategyActive[0], control0 != 0 ? 0x0B : 0x00) << "linked, control " << int(control0);
        EXPECT_EQ(g.pushLevel[0], control0 != 0 ? 4 : 0) << "linked, control " << int(control0);
    }
    m->network = network;
    m->phase = phase;
    g.tacticsControl[0][0] = g.tacticsControl[0][1] = g.tacticsControl[0][2] = 0;
    g.sidePad[0] = 255;
}

TEST_F(AiStrategyChoice, PhaseSetUpWeighsThePassStyle)
{
    // The computer's side 0 attacking at a stopped restart, level in the
    // first half: a short style (10 against 90, share 10) asks for table 2
    // less 2 for the other share of 90, so 0; the middle (50 against 50) for
    // 2; a long style (90 against 10) for 3 + 1 = 4.
    game::Player* p = s.player(2);
    gameAiFrameGlobals& g = ms->aiFrame;
    s.player(13)->st.controlKind = 0;
    std::uint8_t* tactics = m->teams[0]->teamSettings + kGameTeamTacticsAt;
    for (int j = 0; j < 4; ++j)
        tactics[kGameTacticStrategySlots + j] = 0;
    m->teams[0]->scoreWord = m->teams[1]->scoreWord = 0;
    ms->status.timer.period = 0;
    const std::uint8_t phase = m->phase;
    m->phase = 1;
    struct Case {
        std::uint8_t style, next, level;
    };
    const Case cases[] = {{10, 90, 0}, {50, 50, 2}, {90, 10, 4}};
    for (const Case& c : cases) {
        tactics[kGameTacticPassStyle] = c.style;
        tactics[kGameTacticPassStyleNext] = c.next;
        p->st.controlKind = 1;
        g.sidePad[0] = 255;
        g.pushLevel[0] = 0;
        gameAiPhaseTactics();
        EXPECT_EQ(g.pushLevel[0], c.level) << static_cast<int>(c.style);
    }
    m->phase = phase;
}

// Each set-up takes a side's four strategy slots from its own team settings;
// a code outside 1..11 (a damaged or foreign byte) leaves its slot empty,
// and a slot that changed there counts from the next set-up.
TEST_F(AiStrategyChoice, PhaseSetUpTakesTheSlotsFromTheTeamSettings)
{
    gameAiFrameGlobals& g = ms->aiFrame;
    std::uint8_t* t0 = m->teams[0]->teamSettings + kGameTeamTacticsAt;
    std::uint8_t* t1 = m->teams[1]->teamSettings + kGameTeamTacticsAt;
    const std::uint8_t side0[4] = {9, 0, 12, 11};
    const std::uint8_t side1[4] = {255, 3, 5, 1};
    for (int j = 0; j < 4; ++j) {
        t0[kGameTacticStrategySlots + j] = side0[j];
        t1[kGameTacticStrategySlots + j] = side1[j];
    }
    gameAiPhaseTactics();
    const std::uint8_t want0[4] = {9, 0, 0, 11};
    const std::uint8_t want1[4] = {0, 3, 5, 1};
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(g.strategySlots[0][j], want0[j]) << "side 0 slot " << j + 1;
        EXPECT_EQ(g.strategySlots[1][j], want1[j]) << "side 1 slot " << j + 1;
    }
    t1[kGameTacticStrategySlots] = 8;
    EXPECT_EQ(g.strategySlots[1][0], 0);
    gameAiPhaseTactics();
    EXPECT_EQ(g.strategySlots[1][0], 8);
}
