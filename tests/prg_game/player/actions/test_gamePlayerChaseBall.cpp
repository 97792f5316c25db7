// The chase of a ball the player does not hold (action 27): who may chase
// at all, the goalkeeper's wait, the choice of the first sub-state, and a
// chaser who runs at a ball rolling into space.
#include <gtest/gtest.h>

#include <algorithm>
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
    // Back in the free run with nothing saved, or still in the chase at `sub`.
    static void expectDroppedOrKept(const game::Player* p, bool drops, std::uint16_t sub)
    {
        if (drops) {
            EXPECT_EQ(p->st.action, 7);
            EXPECT_EQ(p->st.subState, 0);
            EXPECT_EQ(p->st.savedAction, 255);
        } else {
            EXPECT_EQ(p->st.action, 27);
            EXPECT_EQ(p->st.subState, sub);
        }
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

namespace {

// The off-ball run's locomotion classifier: its first rules, by hand. The
// player stands facing and running along +x (angle 0); no speed loss.
TEST_F(Chase, TheRunModeTakesTheSlowTurnFirstAndTheBallHoldersPlainRunNext)
{
    game::Player* p = chaser(9, -3000.0f, 0.0f, 255);
    p->st.facing = p->st.moveDir = 0;
    p->st.speedPenalty = 0;
    p->st.speed = 3000;
    game::Ball* b = spread.ball();
    b->speed = 2000;  // a slow ball far away
    struct Case {
        const char* what;
        std::uint16_t held;  // the mode kept from the last choice
        bool holder;         // he is the newest toucher
        std::int32_t a, b;
        std::uint16_t c, d;
        std::int32_t expect;
    };
    const Case cases[] = {
        {"below 3072: the turn-and-run, before all else", 0, true, 3000, 3071, 0, 0, 4},
        {"kept turn-and-run below 3584", 4, false, 3000, 3583, 0, 0, 4},
        {"not kept at 3584: the ball holder runs plainly", 4, true, 3000, 3584, 0, 0, 0},
        {"the holder's plain run at 3072", 0, true, 3000, 3072, 0, 0, 0},
        // A close turn (facing 64/256 off the point, 900 away, slow):
        // the ball's way back along the run (g 128) gives the step...
        {"close turn against the reference: step", 0, false, 900, 4000, 0xC000, 0x4000, 3},
        // ...and the reference along the point the turn-and-run.
        {"close turn along the reference: turn-and-run", 0, false, 900, 4000, 0x4000, 0x4000, 4},
        // A short straight run (facing the point) behind a slow ball: step.
        {"short run, slow ball: step", 0, false, 400, 5000, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plchase::moveMode(*p) = c.held;
        s->gameToucherLog[0] = c.holder ? 9 : 14;
        EXPECT_EQ(p->chooseRunMoveMode(c.a, c.b, c.c, c.d, 100, 1), c.expect);
    }
}

// The run's stop checks: 3 m on along t crossing the touch line stops the
// player for one second before the slow-run stop (two seconds) can.
TEST_F(Chase, TheTouchLineStopComesBeforeTheSlowRunStop)
{
    const std::int32_t second = static_cast<std::int32_t>(gameScaleFrames(60));
    // The direction along which z grows.
    const std::uint16_t outward = gameAngleZ(0x4000, 768) > 0 ? 0x4000 : 0xC000;
    struct Case {
        const char* what;
        float z;
        std::uint16_t t;
        std::uint16_t sub;
        std::int32_t lock;
        bool reachSet;
    };
    const Case cases[] = {
        {"near the line, heading out: the touch-line stop", 8000.0f, outward, 8, second, false},
        {"farther in, heading out: the slow-run stop", 7000.0f, outward, 8, 2 * second, true},
        {"near the line, heading in: the slow-run stop", 8000.0f, static_cast<std::uint16_t>(outward + 0x8000), 8,
         2 * second, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::Player* p = chaser(9, -3000.0f, c.z, 255);
        p->st.subState = 2;
        p->st.speed = 3000;        // slow...
        plchase::reach(*p) = 1234;
        // ...with the ball 640 off and the run at 3000: the slow-run stop
        // applies as well.
        EXPECT_TRUE(p->checkRunStop(100, c.t, c.t, 3000, 1000, 640, static_cast<std::int32_t>(c.z)));
        EXPECT_EQ(p->st.subState, c.sub);
        EXPECT_EQ(plchase::chaseLock(*p), c.lock);
        EXPECT_EQ(plchase::reach(*p), c.reachSet ? p->scaleByStature(240) : 1234);
    }
}

// The ball-winning judgement is worked out once a frame; later asks get
// the kept answer, and the ball's possessor always wins it.
TEST_F(Chase, TheBallWinningAnswerIsKeptForTheFrame)
{
    game::Player* p = chaser(9, -3000.0f, 0.0f, 255);
    spread.ballAt(-2960.0f, 0.0f);  // at his feet
    plAiSense(p, 1);
    p->st.frameFlags = 0x4 | 0x8;
    EXPECT_TRUE(p->canWinBall()) << "kept yes";
    p->st.frameFlags = 0x4;
    s->ballHolderId = s->ballControllerId = p->st.playerId;
    EXPECT_FALSE(p->canWinBall()) << "kept no, even for the possessor";
    p->st.frameFlags = 0;
    EXPECT_TRUE(p->canWinBall()) << "worked out: the possessor wins it";
    EXPECT_EQ(p->st.frameFlags & 0xCu, 0xCu);
    // A free ball struck an instant ago: too early for anybody to go.
    s->ballHolderId = s->ballControllerId = 0xFF;
    p->st.frameFlags = 0;
    p->st.kickClock = 0.0f;
    EXPECT_FALSE(p->canWinBall());
    EXPECT_EQ(p->st.frameFlags & 0xCu, 0x4u);
    EXPECT_EQ(p->situationEvalD(), 0);
}

// A free ball lying between the two sides' chosen players: the nearer one
// goes for it, the farther one, who cannot win it, drops back to the free
// run.
TEST_F(Chase, OfAFreeBallsTwoChasersOnlyTheOneWhoWinsItRuns)
{
    // Well into the match: nobody's stored meeting point is fresh.
    plShared().frameCounter = 5000;
    spread.ballAt(0.0f, 3000.0f);
    game::Player* near = chaser(9, -1500.0f, 3000.0f, 255);
    game::Player* far = chaser(20, 5000.0f, 3000.0f, 255);
    ballPlayer(near);
    ballPlayer(far);
    for (game::Player* q : {near, far}) {
        q->st.workInt = 6400 - 12 * q->st.speedPenalty;
        q->st.kickClock = 200.0f;  // the ball has been free for a while
    }
    const float nearStart = near->st.pos[0], farStart = far->st.pos[0];
    bool nearRan = false;
    for (int f = 0; f < 60; ++f) {
        for (game::Player* q : {near, far}) {
            q->st.frameFlags = 0;  // the think clears them every frame
            ballPlayer(q);
            q->st.kickClock = 200.0f;
            step(q);
            q->integrateMotion();
        }
        nearRan |= near->st.action == 27 && near->st.subState != 0;
        plShared().frameCounter++;
    }
    EXPECT_TRUE(nearRan) << "the nearer player chases";
    EXPECT_GT(near->st.pos[0], nearStart + 100.0f) << "toward the ball";
    EXPECT_EQ(far->st.action, 7) << "the farther one gives the ball up to the free run";
    EXPECT_GT(far->st.pos[0], farStart - 16.0f) << "and does not run at it";
}

}  // namespace

namespace {

// A free ball that lies still, 13.7 m from his side's chosen player and
// 2 m from an opponent who stands and does not go for it. The chaser
// cannot win the ball yet, so the pursuit's wait holds him; with nobody
// at the ball and nothing coming, he runs to it instead of standing
// beside it for the rest of the half. An opponent who has the ball under
// control, or a ball struck an instant ago, still holds him.
TEST_F(Chase, AChaserRunsToAStillFreeBallThatTheNearerOpponentLeavesLying)
{
    struct Case {
        const char* what;
        bool opponentControls;
        float kickClock;
        float opponentX;  // he stands at z -3968
        bool runs;
    };
    const Case cases[] = {
        {"free and still: he runs to it", false, 200.0f, 7110.0f, true},
        {"the opponent has it under control: he waits", true, 200.0f, 7110.0f, false},
        {"struck an instant ago: he waits", false, 0.0f, 7110.0f, false},
        // A touch that ran on leaves the toucher in possession where he
        // stopped: 4 m off the ball (1024) he still has it, beyond that not.
        {"in possession 3.9 m off: he waits", true, 200.0f, 6564.0f + 1000.0f, false},
        {"in possession 9.3 m off: he runs to it", true, 200.0f, 6564.0f + 2378.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plShared().frameCounter = 5000;  // nobody's stored meeting point is fresh
        spread.ballAt(6564.0f, -3915.0f);
        game::Player* o = spread.at(15, c.opponentX, -3968.0f);
        o->st.targetX = o->st.pos[0];
        o->st.targetZ = o->st.pos[2];
        game::Player* p = chaser(8, 9180.0f, -1568.0f, 255);
        p->st.workInt = 6400 - 12 * p->st.speedPenalty;
        const auto ballDist = [&] {
            const float dx = 6564.0f - p->st.pos[0], dz = -3915.0f - p->st.pos[2];
            return std::sqrt(dx * dx + dz * dz);
        };
        const float start = ballDist();  // 3514
        // The first frame: an opponent holds the ball, so the pursuit
        // starts at once and goes into its run (sub-state 2).
        s->ballHolderId = s->ballControllerId = o->st.playerId;
        ballPlayer(p);
        p->st.kickClock = c.kickClock;
        step(p);
        p->integrateMotion();
        ASSERT_EQ(p->st.action, 27);
        ASSERT_EQ(p->st.subState, 2);
        // Then he lets it go, and it lies there.
        s->ballHolderId = 0xFF;
        s->ballControllerId = c.opponentControls ? o->st.playerId : 0xFF;
        for (int f = 0; f < 120; ++f) {
            p->st.frameFlags = 0;  // the think clears them every frame
            ballPlayer(p);
            p->st.kickClock = c.kickClock;
            step(p);
            p->integrateMotion();
            plShared().frameCounter++;
        }
        EXPECT_EQ(p->st.action, 27) << "sub-state " << p->st.subState;
        if (c.runs)
            EXPECT_LT(ballDist(), start - 1024.0f) << "he closes on the ball by more than 4 m in two seconds";
        else
            EXPECT_GT(ballDist(), start - 128.0f) << "he stays where he stopped";
    }
}

}  // namespace

namespace {

// The same wait in the run (sub-state 2), farther from the ball than a
// team-mate: his side's chase check hands the ball on, and the waiting
// runner drops back to the free run as a waiting chaser at the start of
// the pursuit does, instead of standing on as the side's chaser no more.
TEST_F(Chase, AWaitingRunnerWhoseSideHandsTheBallOnDropsBackToTheFreeRun)
{
    plShared().frameCounter = 5000;
    spread.ballAt(0.0f, 3000.0f);
    game::Player* o = spread.at(9, -1500.0f, 3000.0f);
    game::Player* p = chaser(20, 5000.0f, 3000.0f, 255);
    p->st.workInt = 6400 - 12 * p->st.speedPenalty;
    // The first frame: the opponent holds the ball, so the pursuit starts
    // at once and goes into its run.
    s->ballHolderId = s->ballControllerId = o->st.playerId;
    ballPlayer(p);
    p->st.kickClock = 200.0f;
    step(p);
    p->integrateMotion();
    ASSERT_EQ(p->st.action, 27);
    ASSERT_EQ(p->st.subState, 2);
    // He lets it go; sixteen ticks hold at least two of the check's turns.
    s->ballHolderId = s->ballControllerId = 0xFF;
    for (int f = 0; f < 16 && p->st.action == 27; ++f) {
        ballPlayer(p);
        ballPlayer(o);  // the opposing side's chaser
        p->st.frameFlags = 0;
        p->st.kickClock = 200.0f;
        step(p);
        p->integrateMotion();
        plShared().frameCounter++;
    }
    EXPECT_EQ(p->st.action, 7) << "sub-state " << p->st.subState;
    EXPECT_EQ(p->st.subState, 0);
    EXPECT_EQ(p->st.savedAction, 255);
    EXPECT_NE(gameSideBallPlayer(1, 0), 20) << "the side's chaser is somebody else now";
}

}  // namespace

namespace {

// A chaser who comes into the pursuit at full run while an opponent
// controls the loose ball beside him: he cannot win it yet, so the
// pursuit's wait holds him and steers him to his move target. When the
// target his last action left lies behind him, the steering keeps his run
// and would carry him away from the ball for as long as the wait lasts;
// his target becomes the point where he would meet the ball instead. A
// target ahead in his run, or a standing player's, is left as it is.
TEST_F(Chase, AWaitingChaserRunningPastAStaleTargetTakesHisMeetingPointWithTheBall)
{
    struct Case {
        const char* what;
        std::int32_t speed;
        float targetX;
        bool retargets;
    };
    const Case cases[] = {
        {"running, the target 2 m behind him", 6160, 4700.0f, true},
        {"running, the target 2 m ahead", 6160, 5100.0f, false},
        {"standing, the target 2 m behind him", 0, 4700.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plShared().frameCounter = 5000;
        spread.ballAt(4900.0f, -3100.0f);
        game::Player* o = spread.at(16, 5400.0f, -3300.0f);
        o->st.targetX = o->st.pos[0];
        o->st.targetZ = o->st.pos[2];
        game::Player* p = chaser(11, 4900.0f, 1500.0f, 255);
        if (c.speed > 0)
            p->anime->startMotionAt(182, 0.0f, false, 0.0f, 0);
        p->st.facing = p->st.moveDir = p->angleToPoint(8000.0f, 1500.0f);  // along the touch line
        p->st.speed = c.speed;
        p->st.targetX = c.targetX;
        p->st.targetZ = 1500.0f;
        s->ballHolderId = 0xFF;
        s->ballControllerId = o->st.playerId;
        ballPlayer(p);
        p->st.kickClock = 200.0f;
        step(p);
        ASSERT_EQ(p->st.action, 27);
        ASSERT_EQ(p->st.subState, 0) << "he waits";
        const float dx = p->st.targetX - 4900.0f, dz = p->st.targetZ + 3100.0f;
        if (c.retargets) {
            EXPECT_LT(std::sqrt(dx * dx + dz * dz), 768.0f) << "his target is at the still ball, not 2 m behind him";
        } else {
            EXPECT_FLOAT_EQ(p->st.targetX, c.targetX);
            EXPECT_FLOAT_EQ(p->st.targetZ, 1500.0f);
        }
    }
}

}  // namespace

namespace {

// A chaser who has come to a stand in the chase's last steps (sub-state
// 98) while the ball he cannot win rolls on away from him, 7 m off, and
// comes to rest 11 m from him with nobody at it. The last steps' wait
// must not hold him there for good: once the ball lies still he runs to
// it (and, there, takes it at his feet: the dribble, the ball his), or,
// when his side hands the chase on, drops back to the free run.
TEST_F(Chase, AChaserStandingInHisLastStepsGoesForTheBallThatRolledOnAndStopped)
{
    plShared().frameCounter = 5000;  // nobody's stored meeting point is fresh
    spread.ballAt(1200.0f, 2000.0f);
    game::Player* p = chaser(8, 3000.0f, 2000.0f, 255);
    ballPlayer(p);
    p->st.subState = 98;
    p->st.speed = 0;
    p->st.targetX = p->st.pos[0];  // the point his last run left him
    p->st.targetZ = p->st.pos[2];
    game::Ball* b = spread.ball();
    // Straight on away from him along the line from him to the ball.
    b->kick(nullptr, 5000, p->angleToPoint(b->pos[0], b->pos[2]), 0.0f);
    b->predictPath(game::kBallPathFrames);
    s->ballHolderId = s->ballControllerId = 0xFF;
    const auto ballDist = [&] {
        const float dx = b->pos[0] - p->st.pos[0], dz = b->pos[2] - p->st.pos[2];
        return std::sqrt(dx * dx + dz * dz);
    };
    int stillFrom = -1;
    float distWhenStill = 0.0f, nearest = 1.0e9f;
    // Five seconds: the roll takes about two and a half, the run to the
    // ball at his pace a little less.
    for (int f = 0; f < 300 && p->st.action == 27; ++f) {
        b->stepUpdate();
        if (stillFrom < 0 && b->speed == 0) {
            stillFrom = f;
            distWhenStill = ballDist();
        }
        p->st.frameFlags = 0;  // the think clears them every frame
        ballPlayer(p);
        p->st.kickClock = 200.0f;  // the ball was played long ago
        step(p);
        p->integrateMotion();
        plShared().frameCounter++;
        if (stillFrom >= 0)
            nearest = std::min(nearest, ballDist());
    }
    ASSERT_GE(stillFrom, 0) << "the ball comes to rest";
    EXPECT_GT(distWhenStill, 1536.0f) << "out of his reach (6 m) when it stops";
    if (p->st.action == 27 || p->st.action == 19) {
        EXPECT_LT(nearest, 256.0f) << "he gets to the still ball; sub-state " << p->st.subState;
        if (p->st.action == 19) {
            EXPECT_EQ(s->ballControllerId, p->st.playerId) << "the dribble he went into is with the ball he took";
        }
    } else {
        EXPECT_EQ(p->st.action, 7) << "or leaves the chase for the free run";
    }
}

}  // namespace

namespace {

// Covering while the ball is played (sub-state 49): with nobody on the
// ball and the ball not his to win he keeps his place; once an opponent
// has the ball under control (a dribbler, whom no take has made its
// holder) the cover plans his covering point and runs there.
TEST_F(Chase, TheCoverWaitsForAFreeBallAndCoversOnceTheBallIsPlayed)
{
    plShared().frameCounter = 5000;
    spread.ballAt(-6000.0f, 2000.0f);
    game::Player* o = spread.at(15, -6200.0f, 2000.0f);
    game::Player* p = chaser(8, -9000.0f, -1000.0f, 255);
    m->cursors->ballPlayerPair(0)[1] = 8;  // his side's second ball player
    const auto cover = [&](int frames) {
        for (int f = 0; f < frames && p->st.action == 27 && p->st.subState == 49; ++f) {
            p->st.frameFlags = 0;
            p->st.kickClock = 200.0f;
            step(p);
            p->integrateMotion();
            plShared().frameCounter++;
        }
    };
    p->setAction(27, 49);
    s->ballHolderId = s->ballControllerId = 0xFF;
    cover(30);
    ASSERT_EQ(p->st.action, 27);
    ASSERT_EQ(p->st.subState, 49);
    EXPECT_EQ(p->st.pos[0], -9000.0f) << "a free ball nobody plays: he waits where he stands";
    EXPECT_EQ(p->st.pos[2], -1000.0f);

    s->ballControllerId = o->st.playerId;
    cover(1);
    const float tx = p->st.targetX, tz = p->st.targetZ;
    const auto toPoint = [&] { return std::hypot(tx - p->st.pos[0], tz - p->st.pos[2]); };
    const float before = toPoint();
    cover(29);
    if (p->st.action == 27 && p->st.subState == 49) {
        EXPECT_GT(p->st.speed, 0);
        EXPECT_LT(toPoint(), before - 100.0f) << "the ball is played: he runs to his covering point";
    }
}

}  // namespace

namespace {

// A chaser who has come to a stand in his run or his last steps while the
// ball he cannot win rolls about 12 m off, played by others, nobody
// holding it at his feet. Once his side has chosen other ball players he
// is nobody's chaser any more: he drops back to the free run, as he would
// have on entering the chase, instead of standing there while the ball
// keeps rolling. A player still in his side's close-support pair, or a
// ball struck an instant ago (the choice may not have caught up), keeps
// him waiting.
TEST_F(Chase, AWaitingChaserWhomHisSideNoLongerChoosesDropsBackToTheFreeRun)
{
    struct Case {
        const char* what;
        std::uint16_t subState;
        bool closeSupport;
        float kickClock;
        bool drops;
    };
    const Case cases[] = {
        {"last steps, not chosen: drops back", 98, false, 200.0f, true},
        {"run, not chosen: drops back", 2, false, 200.0f, true},
        {"last steps, close support: waits", 98, true, 200.0f, false},
        {"last steps, struck an instant ago: waits", 98, false, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plShared().frameCounter = 5000;  // nobody's stored meeting point is fresh
        spread.ballAt(-9000.0f, 2000.0f);
        game::Ball* b = spread.ball();
        b->kick(nullptr, 3000, 0x4000, 0.0f);  // across the pitch, away from everyone here
        b->predictPath(game::kBallPathFrames);
        game::Player* p = chaser(8, 3000.0f, 2000.0f, 255);
        p->st.subState = c.subState;
        p->st.speed = 0;
        p->st.savedAction = 19;
        s->ballHolderId = s->ballControllerId = 0xFF;
        // His side's ball players are two others.
        m->cursors->ballPlayerPair(0)[0] = 3;
        m->cursors->ballPlayerPair(0)[1] = 4;
        plShared().closeSupport[0][0] = c.closeSupport ? 8 : 255;
        plShared().closeSupport[0][1] = 255;
        p->st.frameFlags = 0;
        p->st.kickClock = c.kickClock;
        ASSERT_FALSE(p->isSideBallPlayer());
        ASSERT_EQ(p->isDesignatedSlot(), c.closeSupport);
        step(p);
        ASSERT_EQ(p->situationEvalD(), 0) << "he cannot win the ball from there";
        expectDroppedOrKept(p, c.drops, c.subState);
    }
}

}  // namespace

namespace {

// A cover (sub-state 49) whose side has meanwhile chosen two other players
// for the ball: he is nobody's cover any more and goes back to the free
// run, whether the ball lies free with nobody on it or an opponent has it
// under control, instead of covering the ball about the pitch. A player
// still among his side's ball players, or in its close-support pair, goes
// on covering.
TEST_F(Chase, ACoverWhomHisSideNoLongerChoosesDropsBackToTheFreeRun)
{
    enum class Chosen { kNo, kSecond, kCloseSupport };
    struct Case {
        const char* what;
        bool played;
        Chosen chosen;
        bool drops;
    };
    const Case cases[] = {
        {"free ball, not chosen: drops back", false, Chosen::kNo, true},
        {"played ball, not chosen: drops back", true, Chosen::kNo, true},
        {"free ball, second ball player: covers on", false, Chosen::kSecond, false},
        {"played ball, second ball player: covers on", true, Chosen::kSecond, false},
        {"free ball, close support: covers on", false, Chosen::kCloseSupport, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plShared().frameCounter = 5000;
        spread.ballAt(-6000.0f, 2000.0f);
        game::Player* o = spread.at(15, -6200.0f, 2000.0f);
        game::Player* p = chaser(8, -9000.0f, -1000.0f, 255);
        p->setAction(27, 49);
        p->st.savedAction = 19;
        p->st.frameFlags = 0;
        p->st.kickClock = 200.0f;
        s->ballHolderId = 0xFF;
        s->ballControllerId = c.played ? o->st.playerId : 0xFF;
        m->cursors->ballPlayerPair(0)[0] = 3;
        m->cursors->ballPlayerPair(0)[1] = c.chosen == Chosen::kSecond ? 8 : 4;
        plShared().closeSupport[0][0] = c.chosen == Chosen::kCloseSupport ? 8 : 255;
        plShared().closeSupport[0][1] = 255;
        ASSERT_EQ(p->isSideBallPlayer(), c.chosen == Chosen::kSecond);
        ASSERT_EQ(p->isDesignatedSlot(), c.chosen == Chosen::kCloseSupport);
        step(p);
        expectDroppedOrKept(p, c.drops, 49);
    }
}

}  // namespace

namespace {

// A chaser in his last steps (sub-state 98) after a ball that ran past
// him, whom his side has meanwhile left out of its ball players. Whether
// the ball rolls free out of his reach or a team-mate has it at his feet,
// he is nobody's chaser any more and goes back to the free run. The
// close approach that the starter of his chase asked for (entry 32) was
// spent when the chase began and keeps no later wait going. His side's
// second ball player, or a player of its close-support pair, stays on the
// ball.
TEST_F(Chase, ALastStepsChaserWhomHisSideNoLongerChoosesDropsBackToTheFreeRun)
{
    enum class Chosen { kNo, kSecond, kCloseSupport };
    struct Case {
        const char* what;
        std::uint16_t subState;
        bool held;
        Chosen chosen;
        bool drops;
    };
    const Case cases[] = {
        {"last steps, free ball, not chosen: drops back", 98, false, Chosen::kNo, true},
        {"run, free ball, not chosen: drops back", 2, false, Chosen::kNo, true},
        {"last steps, free ball, second ball player: waits", 98, false, Chosen::kSecond, false},
        {"last steps, team-mate's ball, not chosen: drops back", 98, true, Chosen::kNo, true},
        {"last steps, team-mate's ball, second ball player: goes on", 98, true, Chosen::kSecond, false},
        {"last steps, team-mate's ball, close support: goes on", 98, true, Chosen::kCloseSupport, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        plShared().frameCounter = 5001;  // not a tick of the second ball player's re-check for slot 8
        game::Ball* b = spread.ball();
        game::Player* mate = spread.at(3, -6000.0f, -2000.0f);
        if (c.held) {
            spread.ballAt(-5900.0f, -2000.0f);  // at the team-mate's feet
            s->ballHolderId = s->ballControllerId = mate->st.playerId;
        } else {
            spread.ballAt(-9000.0f, 2000.0f);
            b->kick(nullptr, 3000, 0x4000, 0.0f);  // across the pitch, away from everyone here
            s->ballHolderId = s->ballControllerId = 0xFF;
        }
        b->predictPath(game::kBallPathFrames);
        b->toucherLog[0] = 3;  // his side played it last
        s->gameToucherLog[0] = 3;
        game::Player* p = chaser(8, 3000.0f, 2000.0f, 32);  // the starter asked for the close approach
        p->st.subState = c.subState;
        p->st.speed = 0;
        p->st.savedAction = 19;
        m->cursors->ballPlayerPair(0)[0] = 3;
        m->cursors->ballPlayerPair(0)[1] = c.chosen == Chosen::kSecond ? 8 : 4;
        plShared().closeSupport[0][0] = c.chosen == Chosen::kCloseSupport ? 8 : 255;
        plShared().closeSupport[0][1] = 255;
        p->st.frameFlags = 0;
        p->st.kickClock = 200.0f;  // the ball was played long ago
        ASSERT_EQ(p->isSideBallPlayer(), c.chosen == Chosen::kSecond);
        ASSERT_EQ(p->isDesignatedSlot(), c.chosen == Chosen::kCloseSupport);
        ASSERT_FALSE(p->isOffBall());
        step(p);
        expectDroppedOrKept(p, c.drops, c.subState);
    }
}

}  // namespace
