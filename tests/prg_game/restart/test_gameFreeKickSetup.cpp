// The free kick's set-up and its takers' helpers, with values worked by
// hand: the kick direction toward the attacked goal, the keepers' places,
// the set-piece bytes, the hand-over to the second player, the takers'
// readiness and the clearing of the penalty area.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/referee/gameReferee.h"
#include "prg/game/referee/gameRefereeFoulRecord.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/restart/gameSetPieceRecord.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gameSetPieceFields.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class FreeKickSetup : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ASSERT_NE(m->ball, nullptr);
        for (std::uint32_t n = 1; n <= 22; ++n) {
            game::Player* p = m->getPlayerRef(n);
            ASSERT_NE(p, nullptr);
            p->st.active = 1;
            p->st.pos[0] = p->st.targetX = (n <= 11 ? -1.0f : 1.0f) * (3000.0f + 300.0f * static_cast<float>(n % 11));
            p->st.pos[2] = p->st.targetZ = 3000.0f - 400.0f * static_cast<float>(n % 11);
        }
        taker = m->getPlayerRef(5);
        gameSetRestartTaker(0, taker->st.playerId);
        gameSetRestartTaker(1, gameNoneId);
        ms->restartType = kRestartFreeKick;
        ms->restartKind = 1;
        ms->restart.state.restartCount() = 0;
        ms->restart.indirectFreeKick = 0;
        for (std::uint32_t i = 13; i <= 22; ++i)
            gameSetSetPieceByte(i, 0);
    }
    game::Manager* m = nullptr;
    game::Player* taker = nullptr;
};

TEST_F(FreeKickSetup, TheTakerStandsAtTheSpotAimingAtTheGoalAndTheKeepersGoToTheirPlaces)
{
    // A free kick at (6000, 3000) for a taker attacking +x: the goal centre
    // (13465, 0) lies 7465 ahead and 3000 to the right (z down the angle):
    // the direction is atan2(3000, 7465) = 0.38213 rad = 3985.7 in 1/65536.
    taker->st.attackDir = 1;
    ms->stoppageSpot[0] = 6000.0f;
    ms->stoppageSpot[2] = 3000.0f;
    gameSetSetPieceByte(kSetPieceSkipCeremony, 1);
    gameSetupFreeKick(m);
    EXPECT_EQ(m->ball->pos[0], 6000.0f);
    EXPECT_EQ(m->ball->pos[2], 3000.0f);
    EXPECT_EQ(taker->st.action, 48);
    EXPECT_EQ(taker->st.subState, 1);
    EXPECT_NEAR(static_cast<double>(taker->st.workWordA), 3985.7, 1.0);
    EXPECT_EQ(ms->restart.takerFacing, taker->st.workWordA);
    EXPECT_EQ(m->ball->dir, taker->st.workWordA);
    EXPECT_EQ(taker->st.targetSlot, 255);
    // Set-piece bytes: signal 1, wall marker 0xFF, 6 and 35 set, 46 and 47
    // and the skip-ceremony byte cleared.
    EXPECT_EQ(gameSetPieceByte(37), 1);
    EXPECT_EQ(gameSetPieceByte(5), 0xFF);
    EXPECT_EQ(gameSetPieceByte(6), 1);
    EXPECT_EQ(gameSetPieceByte(35), 1);
    EXPECT_EQ(gameSetPieceByte(46), 0);
    EXPECT_EQ(gameSetPieceByte(47), 0);
    EXPECT_EQ(gameSetPieceByte(kSetPieceSkipCeremony), 0);
    // A direct free kick: the display flags (0, 1); far from the attacked
    // goal's area no two-man mode.
    EXPECT_EQ(ms->restart.freeKickDisplay[0], 0);
    EXPECT_EQ(ms->restart.freeKickDisplay[1], 1);
    EXPECT_FALSE(gameSetPieceModeActive());
    // The taker's own keeper (slot 1, attacking +1) goes to (-12953, 0),
    // waits there (action 163) facing the ball.
    game::Player* keeper = m->getPlayerRef(1);
    ASSERT_EQ(keeper->st.role, 0);
    EXPECT_EQ(keeper->st.pos[0], -12953.0f);
    EXPECT_EQ(keeper->st.pos[2], 0.0f);
    EXPECT_EQ(keeper->st.waitX, -12953);
    EXPECT_EQ(keeper->st.action, 163);
    EXPECT_EQ(keeper->st.subState, 0);
    EXPECT_EQ(keeper->st.facing, keeper->angleToPoint(6000.0f, 3000.0f));
    // Outfield players run free (action 7).
    EXPECT_EQ(m->getPlayerRef(7)->st.action, 7);
    EXPECT_EQ(m->getPlayerRef(18)->st.action, 7);
}

TEST_F(FreeKickSetup, ALaterSetUpKeepsTheFirstKickDirection)
{
    taker->st.attackDir = 1;
    ms->stoppageSpot[0] = 6000.0f;
    ms->stoppageSpot[2] = 3000.0f;
    gameSetupFreeKick(m);
    const std::uint16_t first = taker->st.workWordA;
    ms->restart.state.restartCount() = 1;
    // The taker has turned meanwhile; the spot moved a little.
    ms->stoppageSpot[2] = -3000.0f;
    gameSetupFreeKick(m);
    EXPECT_EQ(taker->st.workWordA, first);
    EXPECT_EQ(m->ball->dir, first);
}

// Before the free kick's set-up takes the taker every player is made ready
// as at the other set pieces: at the first set-up of a restart a player
// who stood in the wall is put on his target and stood, feet on the
// ground; a player in any other action is stood where he is.
TEST_F(FreeKickSetup, ThePreparationStandsEveryPlayerOnTheGround)
{
    taker->st.attackDir = 1;
    ms->stoppageSpot[0] = 6000.0f;
    ms->stoppageSpot[2] = 3000.0f;
    ms->restart.state.restartCount() = 0;
    struct Case {
        std::uint32_t n;
        std::uint8_t action;
        float x, y, z, tx, tz;  // position and target
        float ex, ez;           // where he stands afterwards
    } cases[] = {
        {16, 53, 4000.0f, 200.0f, 1000.0f, 4500.0f, 1200.0f, 4500.0f, 1200.0f},
        {17, 1, 2500.0f, 0.0f, -800.0f, 2000.0f, -900.0f, 2500.0f, -800.0f},
    };
    for (const Case& c : cases) {
        game::Player* p = m->getPlayerRef(c.n);
        p->data->setByte(game::SquadEntry::kInPlay, 1);
        p->st.action = c.action;
        p->st.pos[0] = c.x;
        p->st.pos[1] = c.y;
        p->st.pos[2] = c.z;
        p->st.vel[1] = -5.0f;
        p->st.targetX = c.tx;
        p->st.targetZ = c.tz;
        p->st.speed = 3000;
        p->holdMark = 1;
    }
    gameSetupFreeKick(m);
    for (const Case& c : cases) {
        const game::Player* p = m->getPlayerRef(c.n);
        EXPECT_EQ(p->st.pos[0], c.ex) << c.n;
        EXPECT_EQ(p->st.pos[1], 0.0f) << c.n;
        EXPECT_EQ(p->st.pos[2], c.ez) << c.n;
        EXPECT_EQ(p->st.vel[1], 0.0f) << c.n;
        EXPECT_EQ(p->st.speed, 0) << c.n;
        EXPECT_EQ(p->holdMark, 0) << c.n;
        EXPECT_EQ(p->st.action, 7) << c.n;
    }
}

TEST_F(FreeKickSetup, AnIndirectFreeKickInTheAttackingHalfShowsItsDisplayFlags)
{
    taker->st.attackDir = -1;
    ms->restart.indirectFreeKick = 1;
    ms->stoppageSpot[0] = -5000.0f;
    ms->stoppageSpot[2] = 0.0f;
    gameSetupFreeKick(m);
    EXPECT_EQ(ms->restart.freeKickDisplay[0], 1);
    EXPECT_EQ(ms->restart.freeKickDisplay[1], 0);
    // Toward (-13465, 0): straight along -x, half a turn.
    EXPECT_EQ(taker->st.workWordA, 0x8000);
}

// The free kick's kind reaches the referee's signal, the wall and the touch
// rule: an indirect free kick straight into the goal it attacks gives a goal
// kick, a direct one a goal, and a direct one into its own goal a corner.
// The taker's own kick keeps the rule (he already stands on the toucher
// log); the next player to touch the ball ends it.
TEST_F(FreeKickSetup, TheFreeKicksKindDecidesWhatItsKickStraightIntoAGoalGives)
{
    using namespace game::outplay;
    struct Case {
        std::uint8_t indirect;
        float goalX;         // the goal line the ball crosses
        std::uint8_t want;   // the out kind (side 0 takes the kick)
    };
    const Case cases[] = {
        {1, 13600.0f, 4},   // the attacked goal: a goal kick for side 1
        {1, -13600.0f, 6},  // the own goal: a corner for side 1
        {0, 13600.0f, 7},   // a goal
        {0, -13600.0f, 6},  // the own goal: a corner for side 1
    };
    for (const Case& c : cases) {
        ms->restart.state.restartCount() = 0;
        ms->restart.indirectFreeKick = c.indirect;
        taker->st.attackDir = 1;
        ms->stoppageSpot[0] = 6000.0f;
        ms->stoppageSpot[2] = 0.0f;
        gameSetupFreeKick(m);
        EXPECT_EQ(gameIndirectFreeKick(), c.indirect);
        EXPECT_EQ(ms->status.byte(kIndirectFreeKickTouch), c.indirect);
        EXPECT_EQ(ms->status.byte(kDirectFreeKickTouch), 1 - c.indirect);
        EXPECT_EQ(ms->gameToucherLog[0], taker->st.slot) << "the taker's kick pushes nobody new";
        m->ball->pos[0] = c.goalX;
        m->ball->pos[2] = 0.0f;
        m->ball->touchKind = 0;
        EXPECT_EQ(gameGoalLineOutKind(m, 0), c.want) << "indirect " << int(c.indirect) << " at " << c.goalX;
    }
    m->ball->touchHistoryPush(9);
    EXPECT_EQ(ms->status.byte(kIndirectFreeKickTouch), 0);
    EXPECT_EQ(ms->status.byte(kDirectFreeKickTouch), 0);
}

TEST_F(FreeKickSetup, TheSecondPlayerTakesTheKickOver)
{
    game::Player* second = m->getPlayerRef(6);
    gameSetRestartTaker(1, second->st.playerId);
    taker->restartStep = 1;
    plActionClockRef(taker) = 0x1234;
    plKickKindRef(taker) = 3;
    taker->st.kickPower = 77;
    taker->st.workWordA = 0x2000;
    second->st.actionStep = 9;
    gameRestartSwapTakers();
    EXPECT_EQ(second->restartStep, 1u);
    EXPECT_EQ(plActionClockRef(second), 0x1234);
    EXPECT_EQ(plKickKindRef(second), 3);
    EXPECT_EQ(second->st.kickPower, 77);
    EXPECT_EQ(second->st.workWordA, 0x2000);
    EXPECT_EQ(second->st.actionStep, 0);
    EXPECT_EQ(second->st.subState, 2);
    EXPECT_EQ(taker->st.subState, 57);
    EXPECT_EQ(gameRestartTaker(0), second->st.playerId);
    EXPECT_EQ(gameRestartTaker(1), taker->st.playerId);
    EXPECT_EQ(ms->restart.lastHolder[0], second->st.playerId);
    EXPECT_EQ(ms->gameToucherLog[0], second->st.slot);

    // Handed back, the first taker takes it again; at step 2 only the
    // sub-kind goes with it, not the aim.
    gameRestartSwapTakers();
    ASSERT_EQ(gameRestartTaker(0), taker->st.playerId);
    taker->restartStep = 2;
    plActionClockRef(taker) = 0x4444;
    plKickKindRef(taker) = 5;
    plActionClockRef(second) = 0x1111;
    gameRestartSwapTakers();
    EXPECT_EQ(second->restartStep, 2u);
    EXPECT_EQ(plKickKindRef(second), 5);
    EXPECT_EQ(plActionClockRef(second), 0x1111);
}

// Handed the kick, the second man also gets the side's cursor: the cursor
// that held the first taker holds him afterwards.
TEST_F(FreeKickSetup, TheSecondPlayerTakesTheCursorWithTheKick)
{
    game::Player* second = m->getPlayerRef(6);
    gameSetRestartTaker(1, second->st.playerId);
    ASSERT_NE(m->cursors, nullptr);
    gameCursor& c = m->cursors->cursor[0];
    c.side = 0;
    c.controller = 0;
    c.mode = 2;
    c.held = taker->st.slot;
    m->cursors->currentCursor[0] = 0;
    gameRestartSwapTakers();
    ASSERT_EQ(gameRestartTaker(0), second->st.playerId);
    EXPECT_EQ(c.held, second->st.slot);
}

// Before the area is cleared the taker near the ball gets his restart step
// word: a penalty's or shoot-out's taker 0, any other his restart reset. A
// free kick's taker resets to his kick style (bits 1 to 4 of his first
// ability byte) when it is 4, wherever the kick is; a style of 2 only
// counts from 2048 into the half he attacks within 5672 of the long axis,
// and resets to 0 in his own half.
TEST_F(FreeKickSetup, ClearingThePenaltyAreaSetsTheTakersRestartStep)
{
    struct Case {
        const char* what;
        std::uint8_t kind;
        std::uint8_t style;
        float along;  // the spot along his attack
        std::uint32_t step;
    };
    const Case cases[] = {
        {"free kick, style 4 in his own half", 1, 4, -10649.0f, 4},
        {"free kick, style 2 before the goal he attacks", 1, 2, 10649.0f, 2},
        {"free kick, style 2 in his own half", 1, 2, -10649.0f, 0},
        {"penalty", 4, 4, 10649.0f, 0},
        {"shoot-out kick", 8, 4, 10649.0f, 0},
    };
    std::uint8_t abilities[64] = {};
    const std::uint8_t* own = taker->abilities;
    taker->abilities = abilities;
    const float dir = static_cast<float>(taker->st.attackDir);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ms->restartKind = c.kind;
        abilities[0] = static_cast<std::uint8_t>(c.style << 1);
        const float x = dir * c.along;
        m->ball->placeAt(x, 0.0f);
        ms->stoppageSpot[0] = x;
        ms->stoppageSpot[2] = 0.0f;
        taker->st.pos[0] = x - dir * 300.0f;
        taker->st.pos[2] = 0.0f;
        taker->restartStep = 99;
        gameClearPenaltyArea(m);
        EXPECT_EQ(taker->restartStep, c.step);
    }
    taker->abilities = own;
}

TEST_F(FreeKickSetup, TheTakersAreReadyOnceTheSignalHasEndedOrTheTakerReachesTheBall)
{
    m->ball->placeAt(1000.0f, 0.0f);
    for (int i = 0; i < 224 && i < 8; ++i) {
        m->ball->pathX[i] = 1000.0f;
        m->ball->pathZ[i] = 0.0f;
    }
    gameSetSetPieceByte(37, 0);
    EXPECT_TRUE(gameRestartTakersReady());
    gameSetSetPieceByte(37, 1);
    // Restart step 2 at run speed 4000: reach 4000 / 40 + 192 = 292.
    taker->restartStep = 2;
    taker->st.speed = 4000;
    taker->st.pos[0] = 1000.0f - 292.0f;
    taker->st.pos[2] = 0.0f;
    if (taker->anime != nullptr)
        taker->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
    EXPECT_TRUE(gameRestartTakersReady());
    taker->st.pos[0] = 1000.0f - 293.0f;
    EXPECT_FALSE(gameRestartTakersReady());
    taker->restartStep = 1;
    taker->st.pos[0] = 1000.0f;
    EXPECT_FALSE(gameRestartTakersReady());
}

TEST_F(FreeKickSetup, ClearingThePenaltyAreaSendsOutThoseInItsBand)
{
    // Taker far from the ball: only the others are looked at. The band at
    // x is 6192 - 8 x reach - 512 x group < |x| < 11312, |z| < 5160.
    m->ball->placeAt(10649.0f, 0.0f);
    ms->restartKind = 1;
    taker->st.pos[0] = -5000.0f;
    taker->st.pos[2] = 0.0f;
    game::Player* inside = m->getPlayerRef(8);
    inside->st.pos[0] = 10000.0f;
    inside->st.pos[2] = 1000.0f;
    inside->setAction(7, 0);
    game::Player* wide = m->getPlayerRef(9);
    wide->st.pos[0] = 10000.0f;
    wide->st.pos[2] = 5200.0f;
    wide->setAction(7, 0);
    game::Player* behind = m->getPlayerRef(10);
    behind->st.pos[0] = 11400.0f;
    behind->st.pos[2] = 0.0f;
    behind->setAction(7, 0);
    game::Player* wall = m->getPlayerRef(19);
    wall->st.pos[0] = 10500.0f;
    wall->st.pos[2] = 0.0f;
    wall->setAction(53, 1);
    // The band's inner edge moves in by 512 per position group.
    EXPECT_EQ(gamePositionGroup(0), 0);
    EXPECT_EQ(gamePositionGroup(9), 0);
    EXPECT_EQ(gamePositionGroup(10), 1);
    EXPECT_EQ(gamePositionGroup(28), 1);
    EXPECT_EQ(gamePositionGroup(29), 2);
    gameClearPenaltyArea(m);
    EXPECT_EQ(inside->st.action, 21);
    EXPECT_EQ(wide->st.action, 7);
    EXPECT_EQ(behind->st.action, 7);
    EXPECT_EQ(wall->st.action, 53);
}

TEST_F(FreeKickSetup, APlayerTooNearTheSpotIsTimedToTheRingTowardHisTarget)
{
    // A kick-off placement from the ball at (0, 0): one player stands on
    // his target 1000 to the +x side. The ring point toward his target is
    // (2560, 0), 1560 away at 25 a frame: 62 frames. (Toward any other
    // point of the ring the time would be longer: (0, -2560) is 2748 away,
    // 109 frames.)
    m->ball->placeAt(0.0f, 0.0f);
    ms->restartType = kRestartKickOff;
    ms->restartKind = 7;
    taker->st.pos[0] = taker->st.targetX = 0.0f;
    taker->st.pos[2] = taker->st.targetZ = -9049.0f;
    game::Player* p = m->getPlayerRef(16);
    p->st.pos[0] = p->st.targetX = 1000.0f;
    p->st.pos[2] = p->st.targetZ = 0.0f;
    ms->restart.sideFlagsMirror[0] = 0;
    ms->restart.sideFlagsMirror[1] = 1;
    ms->restart.aiPlacement = 0;
    ms->restart.placeNext = 1;
    ASSERT_EQ(ms->clock.fps, 60);
    const std::uint32_t before = ms->restart.readyFrames;
    EXPECT_EQ(gameRestartPlacePlayers(m), 1);
    EXPECT_EQ(ms->restart.readyFrames - before, 62u);
}

}  // namespace

namespace {

class StandPending : public gametest::StartedMatch {};

TEST_F(StandPending, TheDeadBallWalkStandsAParkedPlayerOnceAfterAChangeOfPlayers)
{
    game::Manager* m = s.match.manager;
    game::Player* p = m->getPlayerRef(9);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->anime, nullptr);
    p->st.loaded = 1;
    p->st.pos[0] = 32767.0f;
    p->st.pos[2] = 8729.0f;
    p->st.targetX = 1200.0f;
    p->st.targetZ = -640.0f;
    ms->restart.state.setUpDone = 0;
    ms->restart.state.standPending = 1;
    gameDeadBallStep(m);
    EXPECT_EQ(p->st.pos[0], 1200.0f);
    EXPECT_EQ(p->st.pos[2], -640.0f);
    EXPECT_EQ(p->st.speed, 0);
    EXPECT_EQ(p->restartMark, 2);
    EXPECT_EQ(ms->restart.state.standPending, 0);
    // Without a change nobody is stood again.
    p->st.pos[0] = 32767.0f;
    gameDeadBallStep(m);
    EXPECT_EQ(p->st.pos[0], 32767.0f);
}

}  // namespace

namespace {

// The computer's shot side of the last free kick (curl side 2, flipped to
// the far post) does not carry over: the set-up clears both.
TEST_F(FreeKickSetup, TheLastFreeKicksShotSideIsClearedForTheNext)
{
    taker->st.attackDir = 1;
    ms->stoppageSpot[0] = 6000.0f;
    ms->stoppageSpot[2] = 3000.0f;
    gameSetSetPieceByte(kSetPieceCurlSide, 2);
    gameSetSetPieceByte(kSetPieceFarPostFlag, 1);
    gameSetupFreeKick(m);
    EXPECT_EQ(gameSetPieceByte(kSetPieceCurlSide), 0);
    EXPECT_EQ(gameSetPieceByte(kSetPieceFarPostFlag), 0);
}

}  // namespace
