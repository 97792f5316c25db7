// The ball reach (actions 36 and 37): its jump and run speed rules, the
// refusals of the planner, and a player who lunges at a passing ball and
// meets it.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

extern std::int32_t plReachVSpeedOut;

namespace {

class BallReach : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        for (auto& a : abilities)
            a = 80;
        abilities[0] = 0;
        abilities[40] = 32;
        for (std::uint8_t side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        sysRandomSeed(&sysRandomProgram, 11);
    }
    game::Player* runner(std::uint32_t slot, float x, float z)
    {
        game::Player* p = s.at(slot, x, z);
        p->abilities = abilities;
        p->abilities2 = abilities;
        p->st.topSpeed = 8192;
        p->st.controlKind = 2;
        return p;
    }

    game::Manager* m = nullptr;
    std::uint8_t abilities[48] = {};
};

// The jump clamp: ability 22 at 80 rescales to 60, so the rise is limited
// by 4 x 60 + 400 = 640, capped at 512; the stretch motions 145..148 allow
// 4 x 60 - 112 = 128, plus speed / 16 when the run goes where he faces.
// At ability 22 of 50 the stretch allows -112: no rise, never a push down.
TEST_F(BallReach, TheJumpClampFollowsAbilityMotionAndRun)
{
    struct Case {
        const char* what;
        int ability22;
        float motion;
        std::int32_t speed;
        float D, vy, expected;
    };
    const Case cases[] = {
        {"a lunge rising fast", 80, 136.0f, 0, 0.0f, -700.0f, -512.0f},
        {"a lunge falling fast", 80, 136.0f, 0, 0.0f, 600.0f, 512.0f},
        {"a lunge within the clamp", 80, 136.0f, 0, 0.0f, -300.0f, -300.0f},
        {"a stretch standing", 80, 146.0f, 0, 0.0f, -700.0f, -128.0f},
        {"a stretch running straight at 4000", 80, 145.0f, 4000, 0.0f, -700.0f, -378.0f},
        {"a stretch running at 4000, 40/256 off the run", 80, 148.0f, 4000, 10240.0f, -700.0f, -128.0f},
        {"a weak stretch", 50, 147.0f, 0, 0.0f, -300.0f, 0.0f},
    };
    for (const Case& c : cases) {
        game::Player* p = runner(5, 0.0f, 0.0f);
        abilities[22] = static_cast<std::uint8_t>(c.ability22);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = c.speed;
        EXPECT_FLOAT_EQ(p->clampJumpSpeed(c.D, c.motion, c.vy), c.expected) << c.what;
    }
}

// The run and jump limits of a reach, for a player at 6000 (top speed
// 8192) with ability 22 rescaled to 60 and nobody near (k5 = 5 x 60):
// straight on he keeps 9/10 of his speed; 1/4 turn off his run he keeps
// (32768 - 8192 x 60 / 100) x 6000 / 32768 = 5100; slow, he keeps 3584.
// A rise is at least 300 x 6000 / 7680 = 234 and shrinks by the turn:
// half of 234 a quarter turn off.
TEST_F(BallReach, TheReachJumpSpeedsLimitRunAndRise)
{
    struct Case {
        const char* what;
        std::int32_t speed;
        std::uint16_t D;
        std::int32_t R, vy, mode;
        std::int32_t runOut, vyOut;
    };
    const Case cases[] = {
        {"straight on, a big rise", 6000, 0, 7000, -400, 0, 5400, -400},
        {"straight on, a small rise", 6000, 0, 7000, -100, 0, 5400, -234},
        {"a quarter turn off", 6000, 0x4000, 7000, -100, 0, 5100, -117},
        {"slow", 1000, 0, 5000, 200, 0, 3584, 200},
        {"run speed only", 6000, 0, 4000, -100, 1, 4000, 12345},
    };
    for (const Case& c : cases) {
        game::Player* p = runner(5, 0.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = c.speed;
        plReachVSpeedOut = 12345;
        p->reachJumpSpeeds(c.D, c.R, c.vy, c.mode);
        EXPECT_EQ(plContactRunSpeed, c.runOut) << c.what;
        EXPECT_EQ(plReachVSpeedOut, c.vyOut) << c.what;
    }
}

// Out of reach: a ball 4 m away at the contact frames and above 1.25 m,
// with the opposing lead 1 m from the player, starts nothing at all (not
// even the block reaction); a team-mate nearer to the ball who is already
// clearing it keeps it.
TEST_F(BallReach, ThePlannerRefusesOutOfReachOrForABetterPlacedMate)
{
    game::Player* p = runner(5, 0.0f, 0.0f);
    game::Player* o = runner(16, 0.0f, 256.0f);
    m->cursors->ballPlayerPair(1)[0] = o->st.slot;
    game::Ball* b = s.ball();
    auto holdBallAt = [&](float x, float y, float z) {
        b->pos[0] = x, b->pos[1] = y, b->pos[2] = z;
        b->speed = 6000;
        b->dir = 0x8000;
        b->vspeed = 0.0f;
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x, b->pathY[i] = y, b->pathZ[i] = z;
            b->pathVspeed[i] = 0;
        }
        plAiSense(p, 1);
    };
    holdBallAt(1024.0f, -400.0f, 0.0f);
    ASSERT_LT(p->distToOpponentLead(), 0x24000);
    const std::uint8_t before = p->st.action;
    const std::int32_t motion = p->anime->f.motionId;
    EXPECT_EQ(p->startBallReach(game::gameFrameFactor()), 0);
    EXPECT_EQ(p->st.action, before);
    EXPECT_EQ(p->anime->f.motionId, motion);

    // The ball 1.5 m ahead of him and 0.375 m ahead of a mate, 1.125 m
    // from him, who clears it.
    game::Player* mate = runner(6, 288.0f, 0.0f);
    mate->setAction(10, 0);
    holdBallAt(384.0f, -400.0f, 0.0f);
    plAiSense(mate, 1);
    m->cursors->ballPlayerPair(0)[0] = mate->st.slot;
    m->cursors->ballPlayerPair(0)[1] = p->st.slot;
    EXPECT_EQ(p->startBallReach(game::gameFrameFactor()), 0);
    EXPECT_EQ(p->st.action, before);
    EXPECT_EQ(p->anime->f.motionId, motion);
}

// Under pressure: the lunge is action 37 exactly when the player is in a
// clearing action or his saved action is one; else (nobody near, far from
// his own goal) 36.
TEST_F(BallReach, PressureMeansAClearingActionOrAnOpponentNearTheOwnGoal)
{
    struct Case {
        std::uint8_t action;
        std::uint16_t saved;
        std::int32_t expected;
    };
    const Case cases[] = {{0, 255, 0}, {37, 255, 1}, {10, 255, 1}, {0, 65, 1}, {0, 40, 1}, {7, 36, 0}};
    for (const Case& c : cases) {
        game::Player* p = runner(5, 0.0f, 0.0f);
        p->st.ownGoalDistSq = 0x4000000;
        p->st.action = c.action;
        p->st.savedAction = c.saved;
        EXPECT_EQ(p->pressureTest(), c.expected) << int(c.action) << "/" << c.saved;
    }
}

// A ball played past a standing player by the opposing lead, 1.25 m
// behind him: the planner commits him to a reach (36, or 37 under
// pressure) before the ball arrives, and the reach meets the ball (his
// contact point comes within the strike's reach of it) while he is in it.
// Each ball is played in a match of its own: what one reach leaves behind
// (the last toucher, where his team-mates ran) decides how the next one
// is met.
struct PassingBall {
    const char* what;
    float z, lift;
};

class BallReachPassing : public BallReach, public ::testing::WithParamInterface<PassingBall> {};

TEST_P(BallReachPassing, ALungeMeetsAPassingBall)
{
    const PassingBall& c = GetParam();
    game::Player* p = runner(5, 0.0f, 0.0f);
    p->st.pos[1] = 0.0f;
    p->st.vel[0] = p->st.vel[1] = p->st.vel[2] = 0.0f;
    p->setAction(0, 0);
    p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    p->st.facing = p->st.moveDir = p->st.baseFacing = 0;
    p->st.speed = 0;
    p->st.kickAim = 0;  // back where it came from
    game::Player* o = runner(16, -320.0f, 0.0f);
    o->st.facing = 0x8000;
    m->cursors->ballPlayerPair(1)[0] = o->st.slot;
    m->cursors->ballPlayerPair(0)[0] = p->st.slot;
    game::MatchState* ms = game::gameMatch();
    ms->ballHolderId = ms->ballControllerId = 0xFF;
    ms->gameToucherLog[0] = o->st.slot;
    game::Ball* b = s.ball();
    b->pos[0] = 1536.0f;
    b->pos[1] = -28.0f;
    b->pos[2] = c.z;
    b->kick(nullptr, 8000, 0x8000, c.lift);
    b->predictPath(game::kBallPathFrames);
    int started = -1, touched = -1, action = -1;
    for (int f = 0; f < 150 && touched < 0; ++f) {
        if (started < 0) {
            // He stands where the ball passes him until he goes at it:
            // the marking run his side gives him meanwhile would take him
            // off that spot.
            if (p->st.action == 22) {
                p->st.pos[0] = p->st.pos[2] = 0.0f;
                p->st.vel[0] = p->st.vel[2] = 0.0f;
                p->st.speed = 0;
            }
            plAiSense(p, 1);
            p->strikeResult = 0x1000;
            if (p->startBallReach(game::gameFrameFactor()) != 0) {
                started = f;
                action = p->st.action;
            }
        }
        s.match.frame();
        const bool reaching = p->st.action == 36 || p->st.action == 37;
        if (started >= 0 && reaching && p->strikeResult < 0x800)
            touched = f;
        if (started >= 0 && !reaching)
            break;
    }
    ASSERT_GE(started, 0) << c.what << ": no reach started";
    EXPECT_TRUE(action == 36 || action == 37) << c.what << ": action " << action;
    EXPECT_GE(touched, started) << c.what << ": the reach never met the ball";
}

INSTANTIATE_TEST_SUITE_P(Balls, BallReachPassing,
                         ::testing::Values(PassingBall{"along the ground 1 m to his side", 256.0f, 0.0f},
                                           PassingBall{"lifted, 1.25 m to his side", 320.0f, 20.0f}));

}  // namespace

namespace {

// The lunge of the test above (the ball along the ground 1 m to his side)
// with the aim up the pitch (angle 0): when the reach meets the ball it
// plays it on. He becomes its newest toucher, and the ball, which came at
// him along -x, goes back within a quarter turn of +x: with no receiver
// and no pressure (the middle of the pitch, far from his own goal) the
// strike takes the aim, and the lunges' direction limits keep it within
// 0x3400 of a facing that the reach turned from the aim by less than the
// rest of that quarter turn.
TEST_F(BallReach, ALungeThatMeetsTheBallPlaysItOn)
{
    game::Player* p = runner(5, 0.0f, 0.0f);
    p->st.pos[1] = 0.0f;
    p->st.vel[0] = p->st.vel[1] = p->st.vel[2] = 0.0f;
    p->setAction(0, 0);
    p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    p->st.facing = p->st.moveDir = p->st.baseFacing = 0;
    p->st.speed = 0;
    p->st.kickAim = 0;
    p->st.targetSlot = 0;
    game::Player* o = runner(16, -320.0f, 0.0f);
    o->st.facing = 0x8000;
    m->cursors->ballPlayerPair(1)[0] = o->st.slot;
    m->cursors->ballPlayerPair(0)[0] = p->st.slot;
    game::MatchState* ms = game::gameMatch();
    ms->ballHolderId = ms->ballControllerId = 0xFF;
    ms->gameToucherLog[0] = 16;
    game::Ball* b = s.ball();
    b->pos[0] = 1536.0f;
    b->pos[1] = -28.0f;
    b->pos[2] = 256.0f;
    b->kick(nullptr, 8000, 0x8000, 0.0f);
    b->predictPath(game::kBallPathFrames);
    int started = -1;
    for (int f = 0; f < 150 && started < 0; ++f) {
        plAiSense(p, 1);
        p->strikeResult = 0x1000;
        if (p->startBallReach(game::gameFrameFactor()) != 0)
            started = f;
        else
            s.match.frame();
    }
    ASSERT_GE(started, 0) << "no reach started";
    bool played = false;
    for (int f = 0; f < 60 && !played && (p->st.action == 36 || p->st.action == 37); ++f) {
        s.match.frame();
        played = ms->gameToucherLog[0] == p->st.slot;
    }
    ASSERT_TRUE(played) << "the reach never played the ball; action " << int(p->st.action);
    EXPECT_GT(b->speed, 0);
    EXPECT_LT(plAngleDiff8(b->dir, 0), 64) << "the ball still comes on: " << b->dir;
}

}  // namespace
