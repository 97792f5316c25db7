// The chase of a ball the player does not hold (action 27): who may chase
// at all, the goalkeeper's wait, the choice of the first sub-state, and a
// chaser who runs at a ball rolling into space.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerChaseFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/plAi.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class Chase : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;  // open play
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = spread.player(slot);
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
            p->st.controlKind = 2;
        }
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        s->ballHolderId = s->ballControllerId = 0xFF;
        spread.ballAt(11000.0f, -7000.0f);
        sysRandomSeed(&sysRandomProgram, 91);
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // Makes the player his side's first ball player.
    void ballPlayer(game::Player* p)
    {
        m->cursors->ballPlayerPair(p->st.slot > 11 ? 1 : 0)[0] = p->st.slot;
    }
    game::Player* chaser(std::uint32_t slot, float x, float z, std::int32_t entry)
    {
        game::Player* p = spread.at(slot, x, z);
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        p->setAction(27, 0);
        plchase::entrySubState(*p) = entry;
        return p;
    }
    static void step(game::Player* p)
    {
        plAiSense(p, 1);
        p->dispatchAction();
    }

    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
};

TEST_F(Chase, AGoalkeeperWhoMayTakeTheBallInHisHandsWaitsForItWhereHeStands)
{
    // The ball, last played by an opponent, runs loose in front of him.
    game::Player* k = spread.player(1);
    ASSERT_EQ(k->st.role, 0);
    spread.ballAt(-11000.0f, 300.0f);
    game::Ball* b = spread.ball();
    b->touchKind = 8;
    b->toucherLog[0] = 14;
    b->touchKindLog[0] = 0;
    s->gameToucherLog[0] = 14;
    k = chaser(1, -11800.4f, 250.6f, 255);
    for (gameCursor& c : m->cursors->cursor)
        if (c.held == 1)
            c.held = 255;  // no cursor holds him
    plAiSense(k, 1);
    ASSERT_TRUE(k->mayHandleBall(0));
    ASSERT_FALSE(k->isDesignatedSlot());
    ASSERT_FALSE(m->cursors->isHumanPlayer(k));
    k->dispatchAction();
    EXPECT_EQ(k->st.action, 130);
    EXPECT_EQ(k->st.subState, 0);
    EXPECT_EQ(k->st.waitX, -11800) << "his own rounded position";
    EXPECT_EQ(k->st.waitZ, 251);
}

TEST_F(Chase, APlayerWhoIsNotOneOfHisSidesBallPlayersDropsBackToTheFreeRun)
{
    game::Player* p = chaser(6, -2000.0f, 1000.0f, 255);
    p->st.savedAction = 19;
    ASSERT_FALSE(p->isDesignatedSlot());
    ASSERT_FALSE(p->isSideBallPlayer());
    step(p);
    EXPECT_EQ(p->st.action, 7);
    EXPECT_EQ(p->st.subState, 0);
    EXPECT_EQ(p->st.savedAction, 255);
}

TEST_F(Chase, ASubStateNoStepKnowsStartsThePursuitAgainWithoutAnEntry)
{
    for (std::uint16_t sub : {4, 7, 50, 97, 161, 200}) {
        SCOPED_TRACE(sub);
        game::Player* p = chaser(9, -3000.0f, 0.0f, 48);
        ballPlayer(p);
        p->st.kickClock = 0.0f;  // the ball was only just played: he waits
        p->st.subState = sub;
        step(p);
        EXPECT_EQ(plchase::entrySubState(*p), 255);
        EXPECT_EQ(p->st.action, 27);
        EXPECT_EQ(p->st.subState, 0);
    }
}

TEST_F(Chase, TheEntryChoosesTheFirstSubStateOnlyFromItsList)
{
    // An opponent holds the ball far away: the pursuit starts at once.
    game::Player* h = spread.at(20, 9000.0f, -6000.0f);
    struct Case {
        std::int32_t entry;
        std::uint16_t first;
    };
    for (const Case c : {Case{5, 2}, Case{255, 2}, Case{3, 2}, Case{2, 2}, Case{8, 8}, Case{1, 1}, Case{48, 48}}) {
        SCOPED_TRACE(c.entry);
        spread.ballAt(9040.0f, -6000.0f);
        s->ballHolderId = s->ballControllerId = h->st.playerId;
        game::Player* p = chaser(9, -3000.0f, 0.0f, c.entry);
        ballPlayer(p);
        p->chaseEntry(p->st.ballAngle);
        EXPECT_EQ(p->st.action, 27);
        EXPECT_EQ(p->st.subState, c.first);
        EXPECT_EQ(plchase::height(*p), plchase::kNoPlan);
        EXPECT_EQ(plchase::reach(*p), p->scaleByStature(448)) << "in his own half, far from either goal";
    }
}

}  // namespace

namespace {

TEST_F(Chase, TheChosenPlayerRunsAtTheMeetingPointAndClosesOnTheBall)
{
    // The ball at the feet of an opponent 25 m away who stands still.
    game::Player* h = spread.at(20, 2500.0f, 2000.0f);
    spread.ballAt(2540.0f, 2000.0f);
    game::Player* p = chaser(9, -3500.0f, 0.0f, 255);
    ballPlayer(p);
    // The speed target the player keeps for long runs: his full run.
    p->st.workInt = 6400 - 12 * p->st.speedPenalty;
    auto distSq = [&] {
        const game::Ball* b = spread.ball();
        const float dx = b->pos[0] - p->st.pos[0], dz = b->pos[2] - p->st.pos[2];
        return dx * dx + dz * dz;
    };
    const float start = distSq();
    int moving = 0, inChase = 0;
    for (int f = 0; f < 240 && p->st.action == 27; ++f) {
        s->ballHolderId = s->ballControllerId = h->st.playerId;
        ballPlayer(p);
        step(p);
        p->integrateMotion();
        ++inChase;
        moving += p->st.speed > 0 ? 1 : 0;
    }
    EXPECT_GT(inChase, 10);
    EXPECT_GT(moving, inChase / 2) << "sub-state " << p->st.subState << ", " << inChase << " frames in the chase";
    EXPECT_LT(distSq(), start * 0.5f) << "he closes on the ball";
}

}  // namespace
