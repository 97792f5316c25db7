// Close to the ball, and whether to keep after it.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg_game/gameMatchFixture.h"

namespace {

// Checks two yes-or-no judgements about a player and the ball: whether he counts as close to it,
// and whether he keeps chasing it. The fixture stands him at the origin with nobody in control of
// the ball. Each test then writes the distances, angles, clocks and ball state by hand and asks
// for the judgement directly, without running a match frame. Clock values are written in 1/60 s
// and scaled to the game's step rate, and most tables put one value on each side of a limit.
std::int32_t F(std::int32_t n) { return static_cast<std::int32_t>(gameScaleFrames(static_cast<std::uint32_t>(n))); }

class Approach : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would go on with a match that may not have started.
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        p = s.at(5, 0.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        ms->ballControllerId = ms->ballHolderId = 0xFF;
        ms->gameToucherLog[0] = 0;
        ms->plSteerOverride = 0;
        // His side defends, so that he is not free to support.
        ms->gameSideLostBall[0] = 1;
        ms->status.setByte(game::MatchStatus::kKeeperHolds, 0);
    }
    // The controller is recorded by player id but the toucher log by slot, so both are set
    // together. The ball and the stored distances are left alone: a test sets those itself.
    void holds(game::Player* h)
    {
        ms->ballControllerId = h->st.playerId;
        ms->gameToucherLog[0] = h->st.slot;
    }
    game::Manager* m = nullptr;
    game::Player* p = nullptr;
};

// The first row passes and each of the next four spoils one condition of it, so a failing row
// points at a single rule. 262,144 is 512 squared, 2 m at 256 units to the metre.
TEST_F(Approach, CloseToALooseBallAfterTheClockAndAwayFromTheFirstBallPlayer)
{
    game::Ball* b = s.ball();
    std::uint8_t* pair = m->cursors->ballPlayerPair(0);
    game::Player* f1 = s.at(6, -3000.0f, 3000.0f);
    struct Case {
        const char* what;
        float ballX;
        std::int32_t clock;
        bool pIsFirst;
        std::int32_t f1BallDist;
        float f1DistSq;
        bool want;
    };
    const Case cases[] = {
        {"within 1 m of the ball's point", 255.0f, 17, false, 4000, 5e6f, true},
        {"1 m away is not within", 256.0f, 17, false, 4000, 5e6f, false},
        {"the clock has not run", 255.0f, 16, false, 4000, 5e6f, false},
        {"the first ball player is at the ball", 255.0f, 17, false, 512, 5e6f, false},
        {"he stands by the first ball player", 255.0f, 17, false, 4000, 262144.0f, false},
        {"he is the first ball player", 255.0f, 17, true, 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.ballAt(c.ballX, 0.0f);
        // The pair holds slots, the first ball player in front. In the last row P himself is in
        // front, so the zero distances given to player 6 no longer count against him.
        pair[0] = c.pIsFirst ? 5 : 6;
        pair[1] = c.pIsFirst ? 6 : 5;
        f1->st.ballDist = c.f1BallDist;
        p->st.distSqTo[6] = c.f1DistSq;
        p->st.kickClock = static_cast<float>(F(c.clock));
        EXPECT_EQ(p->isCloseToBall(), c.want);
    }
    (void)b;
}

TEST_F(Approach, CloseToAHeldBallOnlyForTheHolderOrOffTheBall)
{
    game::Player* mate = s.at(7, 1000.0f, 0.0f);
    game::Player* them = s.at(15, 1000.0f, 500.0f);
    m->cursors->ballPlayerPair(0)[0] = 6;
    // 9,000,000 is 3,000 squared: P, at 300, is nearer to the ball than this first ball player and
    // than either holder at 700.
    s.at(6, -4000.0f, 0.0f)->st.ballDistSq = 9000000;
    s.ballAt(300.0f, 0.0f);
    p->st.ballDistSq = 300 * 300;
    mate->st.ballDistSq = them->st.ballDistSq = 700 * 700;
    // Both holders have the same stored distance, so the two answers differ only by whose side has
    // the ball.
    holds(mate);
    EXPECT_FALSE(p->isCloseToBall()) << "neither the holder nor off the ball";
    holds(them);
    EXPECT_TRUE(p->isCloseToBall()) << "nearer than the holder and his first ball player";
    // With the goalkeeper holding it only the ball's point counts: within 1.5 m.
    ms->status.setByte(game::MatchStatus::kKeeperHolds, 1);
    // 1.5 m is 384 units and the limit itself is outside. P's stored distance stays at 300
    // throughout, so it is the ball's position that turns the answer.
    s.ballAt(383.0f, 0.0f);
    EXPECT_TRUE(p->isCloseToBall());
    s.ballAt(384.0f, 0.0f);
    EXPECT_FALSE(p->isCloseToBall());
}

TEST_F(Approach, KeepChasingAHeldBall)
{
    game::Player* h = s.at(15, 600.0f, 0.0f);
    p->st.stickInput = 0;
    h->st.ballDist = 500;
    h->st.ballDistSq = 500 * 500;
    h->st.ballAngle = 0x8000;   // facing away from P's facing
    p->st.ballAngle = 0x8000;
    p->st.angleTo[15] = 0;
    p->st.kickClock = static_cast<float>(F(60));
    holds(h);
    struct Case {
        const char* what;
        std::int32_t ballDist;
        bool want;
    };
    // The holder is 500 from the ball, so the limit is 500 + 64 = 564, still inside.
    const Case cases[] = {
        {"right at the ball", 224, true},
        {"no farther than the holder and 64", 564, true},
        {"farther than the holder and 64", 565, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->st.ballDist = c.ballDist;
        p->st.ballDistSq = c.ballDist * c.ballDist;
        EXPECT_EQ(p->shouldKeepChasing(0), c.want);
    }
    // His own side's holder: he gives up unless he holds it himself.
    game::Player* mate = s.at(7, 600.0f, 0.0f);
    holds(mate);
    // At 100 he would be well within the limit of the table above, so the refusal comes from the
    // holder being a team-mate.
    p->st.ballDist = 100;
    EXPECT_FALSE(p->shouldKeepChasing(0));
    holds(p);
    EXPECT_TRUE(p->shouldKeepChasing(0));
}

TEST_F(Approach, KeepChasingALooseBall)
{
    game::Ball* b = s.ball();
    s.ballAt(2000.0f, 0.0f);
    b->state = 0;
    b->targetFrame = 200;  // his own meeting frame: late
    // This point belongs to the manager, not to a player, so the judgement has to leave P's values
    // in it when it returns.
    float* wp = m->actors.ballResultPoint;
    wp[0] = 1800.0f;
    wp[2] = 100.0f;
    p->st.kickClock = static_cast<float>(F(30));
    // The chase check has passed in this frame already.
    p->st.frameFlags |= 0x40000u;

    // A computer-driven player keeps on without a race of meeting frames.
    p->st.controlKind = 2;
    m->cursors->ballPlayerPair(1)[0] = 14;
    s.at(14, 1900.0f, 0.0f)->st.ballDist = 100;
    EXPECT_TRUE(p->shouldKeepChasing(0));
    EXPECT_FLOAT_EQ(wp[0], 1800.0f) << "the work point is his again";
    EXPECT_FLOAT_EQ(wp[2], 100.0f);

    // A pad-driven player with nobody chasing for the other side.
    p->st.controlKind = 0;
    // 255 is no slot: the other side has no chaser to race. It stays so for the rest of the test,
    // so the refusals below come from the gates alone.
    m->cursors->ballPlayerPair(1)[0] = 255;
    EXPECT_TRUE(p->shouldKeepChasing(0));

    // Gates before the race.
    p->st.kickClock = static_cast<float>(F(2));
    EXPECT_FALSE(p->shouldKeepChasing(0)) << "the ball was just played";
    p->st.kickClock = static_cast<float>(F(30));
    b->state = 4;
    EXPECT_FALSE(p->shouldKeepChasing(0)) << "the ball is held in the hands";
    b->state = 0;
    // The stick turned away from his run and his own goal: he goes on.
    p->st.stickInput = 0x10000;
    ms->plSteerOverride = 0x10;
    // Read only after the stick and the override are set. A full turn is 0x10000, so his own goal
    // lies half a turn from the stick and his run a quarter turn, with the casts wrapping the
    // sums.
    const std::uint16_t in = plInputDirection(p);
    p->st.ownGoalAngle = static_cast<std::uint16_t>(in + 0x8000);
    EXPECT_TRUE(p->shouldKeepChasing(static_cast<std::uint16_t>(in + 0x4000)));
}

// P may reach the ball a few frames after the opposing chaser, who meets it at frame J, and still
// go on. With J = 40 and an allowance of 16, a meeting frame of 56 keeps him running and 57 stops
// him.
TEST_F(Approach, APadDrivenChaserRacesTheOpposingChasersMeetingFrame)
{
    game::Ball* b = s.ball();
    s.ballAt(2000.0f, 0.0f);
    b->state = 0;
    b->dir = 0;
    float* wp = m->actors.ballResultPoint;
    p->st.controlKind = 0;
    p->st.ballAngle = 0;
    p->st.ballDist = 500;
    game::Player* o = s.at(14, 2100.0f, 300.0f);
    o->st.ballDist = 100;
    m->cursors->ballPlayerPair(1)[0] = 14;
    const std::int32_t J = 40;
    struct Case {
        const char* what;
        std::int32_t clock;  // 1/60 s
        std::int32_t ownGoalDistSq;
        std::uint8_t restartFlag;
        // Goes into the ball's direction of travel, not P's own ballAngle, which stays 0.
        std::uint16_t ballAngle;
        std::int32_t T;
        bool want;
    };
    // 21,233,664 is 4,608 squared, 18 m, and still counts as near his goal; one more is far.
    const Case cases[] = {
        {"early: up to 16 frames behind him", 30, 100000000, 0, 0x0000, J + 16, true},
        {"early: 17 frames behind", 30, 100000000, 0, 0x0000, J + 17, false},
        {"early, the ball runs from him: not behind at all", 30, 100000000, 0, 0x4000, J + 1, false},
        {"early, the ball runs from him: level", 30, 100000000, 0, 0x4000, J, true},
        {"late, near his goal: 4 frames", 64, 21233664, 0, 0x0000, J + 4, true},
        {"late, near his goal: 5 frames", 64, 21233664, 0, 0x0000, J + 5, false},
        {"late, far from his goal: 12 frames", 64, 21233665, 0, 0x0000, J + 12, true},
        {"late, far from his goal: 13 frames", 64, 21233665, 0, 0x0000, J + 13, false},
        {"late, far, after a restart: 6 frames", 64, 21233665, 1, 0x0000, J + 6, true},
        {"late, far, after a restart: 7 frames", 64, 21233665, 1, 0x0000, J + 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The opposing chaser's fresh meeting frame.
        b->targetFrame = static_cast<std::uint8_t>(J);
        wp[0] = 2300.0f;
        wp[2] = 300.0f;
        o->storeBallTarget();
        // His own, as the caller leaves it.
        b->targetFrame = static_cast<std::uint8_t>(c.T);
        wp[0] = 2200.0f;
        wp[2] = 0.0f;
        // Assigned, not or-ed in, so no flag left by the previous row carries over.
        p->st.frameFlags = 0x40000u;
        p->st.kickClock = static_cast<float>(F(c.clock));
        p->st.ownGoalDistSq = c.ownGoalDistSq;
        ms->restart.sideFlags[0] = c.restartFlag;
        b->dir = c.ballAngle;
        EXPECT_EQ(p->shouldKeepChasing(0), c.want);
        // The opponent's point was 2,300, so a point not put back would show here.
        EXPECT_FLOAT_EQ(wp[0], 2200.0f) << "his own point is put back";
    }
}

}  // namespace
