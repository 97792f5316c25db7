// The small services of the restart takers, with values worked by hand: the
// scene's answer for a point beyond the lines, the post guard's spread, the
// penalty's placement roll, the keeper readied for a penalty, the goal
// kick's receiver and the ball players after a kick toward a point.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gameRestartTakerFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

std::uint8_t gameGoalKickReceiverSlot(game::Player* p);

namespace {

class RestartTakerServices : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        // No random play: every match draw answers 0. The switch is handed
        // back before the match ends, so that the match frees it.
        savedSwitch = m->randomSwitch;
        m->randomSwitch = nullptr;
    }
    void TearDown() override
    {
        if (m != nullptr)
            m->randomSwitch = savedSwitch;
        StartedMatch::TearDown();
    }
    game::Manager* m = nullptr;
    game::RandomSnapshot* savedSwitch = nullptr;
};

// Without a stadium the default one answers: boards 1 m high at 38 m from
// the middle across (9728) and 57 m along (14592). Half a metre up, the way
// from the pitch's edge to a point short of the boards is free, and to a
// point beyond them is not; a point on the pitch is never rejected.
TEST_F(RestartTakerServices, APointOffThePitchIsRejectedOnlyBeyondTheBoards)
{
    struct Case {
        float x, z;
        bool rejected;
        const char* what;
    };
    static const Case kCases[] = {
        {2000.0f, 8000.0f, false, "on the pitch"},
        {2000.0f, 8729.0f + 320.0f, false, "1.25 m behind a thrower on the touch line"},
        {2000.0f, -9600.0f, false, "short of the boards at the other touch line"},
        {2000.0f, 10000.0f, true, "beyond the boards"},
        {15000.0f, 0.0f, true, "beyond the boards behind the goal"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gameSceneRejectsPoint(c.x, c.z), c.rejected);
    }
}

// 688, plus a spread of up to ability 18 (0 here: none), plus half the angle
// between the facing and the attacked goal in 1/256 turn with a drawn sign
// (+ without random play): a facing 32/256 turn off the goal gives 704.
TEST_F(RestartTakerServices, ThePostGuardsSpreadAddsHalfTheAngleOffTheGoal)
{
    game::Player* p = m->getPlayerRef(3);
    ASSERT_NE(p, nullptr);
    std::uint8_t abilities[48] = {};
    p->abilities = abilities;
    p->st.goalAngle = 0x1000;
    p->st.facing = 0x3000;
    EXPECT_EQ(p->randomAimSpread(), 704);
    p->st.facing = 0x1000;
    EXPECT_EQ(p->randomAimSpread(), 688);
}

// The placement holds when the draw (0 without random play) is below the
// mean of abilities 16 and 24 scaled above 30, plus 10 with the skill flag
// of byte 16: both at 30 or below and no flag give a chance of 0, which
// fails; ability 16 at 65 alone gives (50 + 0) / 2 = 25, which holds; the
// flag alone gives 10, which holds.
TEST_F(RestartTakerServices, ThePenaltyPlacementRollWeighsAbilitiesSixteenAndTwentyFour)
{
    game::Player* p = m->getPlayerRef(10);
    ASSERT_NE(p, nullptr);
    struct Case {
        std::uint8_t b16, b24;
        bool holds;
        const char* what;
    };
    static const Case kCases[] = {
        {30, 20, false, "both at or below 30, no flag"},
        {65, 0, true, "ability 16 at 65"},
        {0x80 | 10, 10, true, "the skill flag alone"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::uint8_t abilities[48] = {};
        abilities[16] = c.b16;
        abilities[24] = c.b24;
        p->abilities = abilities;
        EXPECT_EQ(gamePenaltyPlacementRoll(p), c.holds);
    }
    EXPECT_FALSE(gamePenaltyPlacementRoll(nullptr));
}

// At a penalty in the match the keeper facing the taker is set for it: he
// takes his penalty stance (motion 1150); with no taker nothing happens.
TEST_F(RestartTakerServices, ThePenaltyKeeperIsReadiedAsTheRunUpStarts)
{
    game::Player* taker = m->getPlayerRef(10);
    game::Player* keeper = m->getPlayerRef(12);
    ASSERT_NE(taker, nullptr);
    ASSERT_NE(keeper, nullptr);
    ASSERT_NE(keeper->anime, nullptr);
    gameSetRestartTaker(0, gameNoneId);
    gameReadyKeeperForKick();
    EXPECT_NE(keeper->anime->f.motionId, 1150);
    ms->restartKind = 4;
    gameSetRestartTaker(0, taker->st.playerId);
    gameReadyKeeperForKick();
    EXPECT_EQ(keeper->anime->f.motionId, 1150);
}

// A goal kick played to a team-mate goes to the restart partner of the
// taker's side; without one (or with a partner of the other side) the
// receiver already named stands.
TEST_F(RestartTakerServices, AGoalKickGoesToThePartnerOfTheTakersSide)
{
    game::Player* taker = m->getPlayerRef(1);
    ASSERT_NE(taker, nullptr);
    taker->st.targetSlot = 4;
    gameSetRestartTaker(1, gameNoneId);
    EXPECT_EQ(gameGoalKickReceiverSlot(taker), 4);
    gameSetRestartTaker(1, m->getPlayerRef(3)->st.playerId);
    EXPECT_EQ(gameGoalKickReceiverSlot(taker), 3);
    gameSetRestartTaker(1, m->getPlayerRef(14)->st.playerId);
    EXPECT_EQ(gameGoalKickReceiverSlot(taker), 4);
}

// After a kick toward a point, each side's ball players are its two
// players nearest that point: with the point on player 9, he is side 0's
// first; side 1's first is its outfield player nearest the point.
TEST_F(RestartTakerServices, AKickTowardAPointMakesTheNearestPlayersTheBallPlayers)
{
    game::Player* p9 = m->getPlayerRef(9);
    ASSERT_NE(p9, nullptr);
    const float x = p9->st.pos[0], z = p9->st.pos[2];
    std::uint32_t nearest = 0;
    float best = 1e30f;
    for (std::uint32_t n = 13; n <= 22; ++n) {
        const game::Player* q = m->getPlayerRef(n);
        const float d = (q->st.pos[0] - x) * (q->st.pos[0] - x) + (q->st.pos[2] - z) * (q->st.pos[2] - z);
        if (d < best) {
            best = d;
            nearest = n;
        }
    }
    m->getPlayerRef(2)->setPieceHelperA(1, 1, x, z);
    EXPECT_EQ(m->cursors->ballPlayerPair(0)[0], 9);
    EXPECT_EQ(m->cursors->ballPlayerPair(1)[0], nearest);
}

}  // namespace
