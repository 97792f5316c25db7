// The free kick's game events and the clearance test round the taker, with
// values worked by hand.
#include <gtest/gtest.h>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameEvent.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/actions/gameSetPieceFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class FreeKickEvents : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        taker = m->getPlayerRef(5);
        ASSERT_NE(taker, nullptr);
        ASSERT_NE(taker->anime, nullptr);
        gameSetRestartTaker(0, taker->st.playerId);
        ms->restartType = kRestartFreeKick;
        ms->restartKind = 1;
        ms->restart.state.kickTaken = 0;
        ms->restart.restartKickFlag = 0;
        gameSetSetPieceByte(kSetPieceTakerMode, 0);
        gameSetSetPieceByte(kSetPieceKickReleased, 0);
        taker->setAction(48, 1);
        taker->st.pos[0] = taker->st.pos[2] = 0.0f;
        taker->st.facing = 0;
    }
    game::Manager* m = nullptr;
    game::Player* taker = nullptr;
};

TEST_F(FreeKickEvents, TheDecidedKickReachesTheTakerOnEveryMachine)
{
    gameEventWordsRequest r;
    gameMakeFreeKickDecidedRequest(&r, 0);
    EXPECT_EQ(r.type, 21u);
    EXPECT_EQ(r.wireSize(), 48u);
    gameFreeKickDecidedFill(&r, 0x1234, 1, 0x1000, 0x2000, 0x3000, 2, 100);
    // Little-endian after the header: 40..41 loft, 42..43 aim, 44..45 pass,
    // 46 the sub-kind, 47 the power.
    EXPECT_EQ(static_cast<std::uint32_t>(r.words[2]), 0x20001000u);
    EXPECT_EQ(static_cast<std::uint32_t>(r.words[3]), 0x64023000u);
    gameRestartType21(m, &r);
    EXPECT_EQ(r.handled, 1);
    EXPECT_EQ(taker->st.stickInput, 0x1234u);
    EXPECT_EQ(taker->setPieceKick, 1);
    EXPECT_EQ(taker->loftDir, 0x1000);
    EXPECT_EQ(taker->passDir, 0x3000);
    EXPECT_EQ(plActionClockRef(taker), 0x2000);
    EXPECT_EQ(plKickKindRef(taker), 2);
    EXPECT_EQ(taker->st.kickPower, 100);
    EXPECT_EQ(taker->st.action, 48);
    EXPECT_EQ(taker->st.subState, 72);
    EXPECT_EQ(ms->restart.state.kickTaken, 1);
    EXPECT_EQ(ms->restart.restartKickFlag, 1);

    // A lofted kick (2) takes the loft direction only.
    taker->passDir = 0x0777;
    gameFreeKickDecidedFill(&r, 0, 2, 0x1111, 0, 0x2222, 0, 0);
    gameRestartType21(m, &r);
    EXPECT_EQ(taker->loftDir, 0x1111);
    EXPECT_EQ(taker->passDir, 0x0777);

    // Without a taker nobody is touched (the none id would read player 1).
    game::Player* first = m->getPlayerRef(1);
    const std::uint8_t action = first->st.action;
    gameSetRestartTaker(0, gameNoneId);
    r.handled = 0;
    gameRestartType21(m, &r);
    EXPECT_EQ(r.handled, 1);
    EXPECT_EQ(first->st.action, action);
}

TEST_F(FreeKickEvents, AQuickFreeKickActsOnlyWhileTheWalkWaitsForIt)
{
    gameEventWordsRequest r;
    gameMakeQuickFreeKickRequest(&r, 0, 1, 5, 7, 5000.0f, 0.0f);
    EXPECT_EQ(r.type, 8u);
    EXPECT_EQ(r.wireSize(), 44u);
    EXPECT_EQ(static_cast<std::uint32_t>(r.words[0]), 0x00070501u);
    m->phase = 7;
    m->subPhase = 16;
    gameRestartType8(m, &r);
    EXPECT_EQ(r.handled, 1);
    EXPECT_EQ(taker->st.subState, 1) << "outside phase 3, sub-phase 4 nothing happens";
    EXPECT_EQ(gameSetPieceByte(kSetPieceKickReleased), 0);

    // Straight ahead (within 10/256 of a turn): the quick turn kick 1175.
    m->phase = 3;
    m->subPhase = 4;
    gameRestartType8(m, &r);
    EXPECT_EQ(taker->st.targetSlot, 7);
    EXPECT_EQ(taker->setPieceKick, 5000);
    EXPECT_EQ(plActionClockRef(taker), 0);
    EXPECT_EQ(taker->st.action, 48);
    EXPECT_EQ(taker->st.subState, 33);
    EXPECT_EQ(taker->anime->f.motionId, 1175);
    EXPECT_EQ(gameSetPieceByte(kSetPieceTakerMode), 3);
    EXPECT_EQ(gameSetPieceByte(kSetPieceKickReleased), 1);
    EXPECT_EQ(ms->restart.state.kickTaken, 1);
    EXPECT_EQ(m->phase, 3);
    EXPECT_EQ(m->subPhase, 5);

    // Behind him (about half a turn, 127/256): 1179 whatever his foot.
    m->subPhase = 4;
    taker->st.facing = 0;
    gameMakeQuickFreeKickRequest(&r, 0, 1, 5, 7, -5000.0f, 10.0f);
    gameRestartType8(m, &r);
    EXPECT_EQ(taker->anime->f.motionId, 1179);
    EXPECT_EQ(plActionClockRef(taker), 10);

    // No receiver: the taker starts motion 622 and waits in sub-state 69.
    m->subPhase = 4;
    gameMakeQuickFreeKickRequest(&r, 0, 0, 5, 0, 0.0f, 0.0f);
    gameRestartType8(m, &r);
    EXPECT_EQ(taker->anime->f.motionId, 622);
    EXPECT_EQ(taker->st.subState, 69);
}

TEST_F(FreeKickEvents, TheQuickPassReleasesTheRestart)
{
    gameEventWordsRequest r;
    gameMakeQuickPassRequest(&r, 0, 5, 7, 0x4000);
    EXPECT_EQ(r.type, 9u);
    EXPECT_EQ(r.wireSize(), 36u);
    EXPECT_EQ(static_cast<std::uint32_t>(r.words[0]), 0x40000705u);
    m->phase = 3;
    m->subPhase = 4;
    gameRestartType9(m, &r);
    EXPECT_EQ(r.handled, 1);
    EXPECT_EQ(taker->setPieceKick, 1);
    EXPECT_EQ(taker->passDir, 0x4000);
    EXPECT_EQ(taker->st.subState, 32);
    EXPECT_EQ(gameSetPieceByte(kSetPieceTakerMode), 3);
    EXPECT_EQ(gameSetPieceByte(kSetPieceKickReleased), 1);
    EXPECT_EQ(m->subPhase, 5);
}

TEST_F(FreeKickEvents, TheClearanceZonesRoundTheTakerAndTheBall)
{
    // Taker at (0, 0), ball at (3000, 0): the run-up strip is |z| <= 768
    // for 0 <= x <= 3000.
    ASSERT_NE(m->ball, nullptr);
    m->ball->placeAt(3000.0f, 0.0f);
    const game::Player* p = m->getPlayerRef(16);
    EXPECT_EQ(gameFreeKickSpotCheck(p, 1500.0f, 700.0f), 3);
    EXPECT_EQ(gameFreeKickSpotCheck(p, 1500.0f, -768.0f), 3);
    // Off the strip but 2000 from the ball: 1.
    EXPECT_EQ(gameFreeKickSpotCheck(p, 3000.0f, 2000.0f), 1);
    // Behind the taker, 761 from him and 3715 from the ball: 2.
    EXPECT_EQ(gameFreeKickSpotCheck(p, -700.0f, 300.0f), 2);
    // Far from both: 0.
    EXPECT_EQ(gameFreeKickSpotCheck(p, -2000.0f, 2000.0f), 0);
    EXPECT_EQ(gameFreeKickSpotCheck(p, 1500.0f, 4000.0f), 0);
}

}  // namespace

namespace {

class PlaceForRestart : public gametest::StartedMatch {};

TEST_F(PlaceForRestart, TheTakerStandsAsideAndBehindTheBallByHisFoot)
{
    game::Manager* m = s.match.manager;
    game::Player* p = m->getPlayerRef(4);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->anime, nullptr);
    ASSERT_NE(m->ball, nullptr);
    m->ball->placeAt(1000.0f, 500.0f);
    ms->restartType = kRestartThrowIn;
    ms->restartKind = 2;
    // Style 10 has no table row of its own and no run-up: 6144 aside, 256
    // behind. Kicking along 0, a right foot stands at -6144: cos 0.8315 and
    // sin -0.5556 give (212, 142) back from the ball.
    p->kickStyle = 10;
    static const std::uint8_t rightFoot[64] = {0};
    static const std::uint8_t leftFoot[64] = {1};
    p->abilities = rightFoot;
    gameSetSetPieceByte(kSetPieceTakerMode, 2);
    gameSetSetPieceByte(32, 1);
    p->placeForRestart(0);
    EXPECT_EQ(p->st.pos[0], 788.0f);
    EXPECT_EQ(p->st.pos[2], 358.0f);
    EXPECT_EQ(p->st.targetX, 788.0f);
    EXPECT_EQ(p->st.targetZ, 358.0f);
    EXPECT_EQ(p->st.facing, p->angleToPoint(1000.0f, 500.0f));
    EXPECT_EQ(p->anime->f.motionId, 1951);
    EXPECT_EQ(p->anime->f.mirror, 0);
    // Not a free kick: one taker who may run up; the kick-off hold cleared.
    EXPECT_EQ(gameSetPieceByte(kSetPieceTakerMode), 0);
    EXPECT_EQ(gameSetPieceByte(41), 1);
    EXPECT_EQ(gameSetPieceByte(32), 0);
    EXPECT_EQ(ms->ballHolderId, p->st.playerId);
    EXPECT_EQ(ms->restart.defendingSide[p->st.side], 0);
    EXPECT_EQ(ms->restart.defendingSide[1 - p->st.side], 1);
    EXPECT_EQ(ms->restart.ballPlayers[p->st.side][0], 4);

    // A left foot stands on the other side: (212, -142) back.
    p->abilities = leftFoot;
    p->placeForRestart(0);
    EXPECT_EQ(p->st.pos[0], 788.0f);
    EXPECT_EQ(p->st.pos[2], 642.0f);
    EXPECT_EQ(p->anime->f.mirror, 1);
}

TEST_F(FreeKickEvents, TheRunUpIsWalkedThroughAndEverythingItTouchedIsPutBack)
{
    ASSERT_NE(m->ball, nullptr);
    m->ball->placeAt(2000.0f, -1000.0f);
    taker->kickStyle = 0;  // a free kick's own run-up
    taker->anime->startMotionAt(447, 0.0f, false, 1.0f, 0);
    const std::int32_t motion = taker->anime->f.motionId;
    const std::int32_t frame = taker->anime->f.frame;
    taker->st.facing = 0x1234;
    taker->st.motionSpeed = 77;
    taker->st.vel[0] = 3.0f;
    EXPECT_EQ(taker->simulateRunUp(), 1);
    EXPECT_EQ(taker->anime->f.motionId, motion);
    EXPECT_EQ(taker->anime->f.frame, frame);
    EXPECT_EQ(taker->st.facing, 0x1234);
    EXPECT_EQ(taker->st.speed, 0);
    EXPECT_EQ(taker->st.motionSpeed, 77);
    EXPECT_EQ(taker->st.vel[0], 3.0f);
    EXPECT_EQ(taker->st.pos[1], 0.0f);
    // He stands where the run-up brings his foot to the ball: the ball and
    // his place mirror each other about the contact point he would reach
    // from the ball itself.
    const float* c = ms->gameMotionContactPoint;
    EXPECT_FLOAT_EQ(taker->st.pos[0], 2000.0f - (c[0] - 2000.0f));
    EXPECT_FLOAT_EQ(taker->st.pos[2], -1000.0f - (c[2] + 1000.0f));
}

}  // namespace
