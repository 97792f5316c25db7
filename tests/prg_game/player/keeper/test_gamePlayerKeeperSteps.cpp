// The keeper's decision steps on hand-made situations: the refusals of the
// box save, the stances and the run back of the last step with their
// once-a-frame marks, the side test of the shot reaction and its standing
// reaction.
// Slot 1 defends the goal at x = -13465 (attack angle 0); with stature 60
// his scale is 208/180: Q(640) = 546531, Q(896) = 1071616.
// The reaction-class term is kept out of the results: every frame count
// below sits clear of the thresholds for any class from -2 to 5.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperStepPlan.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysMath.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

void plAiSenseAll();

namespace {

class KeeperSteps : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        ASSERT_EQ(gameScaleFrames(18), 18u);
        s = game::gameMatch();
        s->ballHolderId = 0xFF;
        s->ballControllerId = 0xFF;
        s->gameToucherLog[0] = 0;
        s->gameSideLostBall[0] = s->gameSideLostBall[1] = 0;
        k = m.player(1);
        o = m.player(20);
        ASSERT_NE(k, nullptr);
        ASSERT_NE(o, nullptr);
        for (auto& a : abilities)
            a = 60;
        k->abilities = abilities;
        k->abilities2 = abilities;
        k->st.attackDir = 1;
        k->st.baseFacing = 0;
        k->st.facing = k->st.moveDir = 0;
        k->st.speed = 0;
        k->st.baseSpeed = 6000;
        k->st.skillB = 50;
        k->st.action = 130;
        k->keeper.watchAngle = 0;
        k->keeper.ballOnTarget = 0;
        k->keeper.mayHandle = 1;
        k->st.controlKind = 2;
        k->st.kickClock = 30.0f;
        k->st.frameFlags = 0;
        o->st.attackDir = -1;
        o->st.baseFacing = 0x8000;
        o->st.action = 0;
        m.at(1, -12800.0f, 0.0f);
        b = m.ball();
        b->touchKind = 0;
        b->landingMarkerOn = 0;
        lead(0, 1);
        lead(1, 20);
    }
    void lead(int side, std::uint8_t slot)
    {
        m.match.manager->cursors->ballPlayerPair(side)[0] = slot;
        m.match.manager->cursors->ballPlayerPair(side)[1] = 255;
    }
    // A path from (x0, z0) moving dx a step in x at height y, the ball at
    // its first point.
    void path(float x0, float z0, float dx, float y, std::int32_t speed, std::uint16_t dir)
    {
        m.ballAt(x0, z0);
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x0 + dx * static_cast<float>(i);
            b->pathY[i] = y;
            b->pathZ[i] = z0;
            b->pathSpeed[i] = speed;
            b->pathVspeed[i] = 0;
        }
        b->speed = speed;
        b->dir = dir;
    }
    gametest::SpreadMatch m;
    game::MatchState* s = nullptr;
    game::Player* k = nullptr;
    game::Player* o = nullptr;
    game::Ball* b = nullptr;
    std::uint8_t abilities[48] = {};
};

// The box save refuses (255: nothing more this frame) when an opponent with
// the ball makes a run pointless: a dribbler close to the ball while the
// side's catch flag is up (he is 3 m from the ball), or an opponent between
// him and the ball in the line he would run. The same balls without the
// flag, or moving across him, answer 0: the run is judged too long for the
// time (his run limit is 6000 / 24 - 3 * 50 + 640 = 740, below 768).
TEST_F(KeeperSteps, BoxSaveRefusals)
{
    struct Case {
        const char* what;
        float ox;
        std::uint8_t action;
        std::uint8_t catchFlag;
        std::uint16_t ballDir;
        std::int32_t answer;
    } cases[] = {
        {"dribbler, side pressing", -11800.0f, 19, 1, 0x4000, 255},
        {"dribbler, side not pressing", -11800.0f, 19, 0, 0x4000, 0},
        {"opponent in his line, ball toward him", -12300.0f, 0, 0, 0x8000, 255},
        {"opponent in his line, ball across", -12300.0f, 0, 0, 0x4000, 0},
    };
    for (const Case& c : cases) {
        path(-12032.0f, 0.0f, 0.0f, -28.0f, 1000, c.ballDir);
        m.at(20, c.ox, 0.0f);
        o->st.action = c.action;
        o->st.speed = 0;
        o->st.facing = o->st.moveDir = 0x8000;
        s->gameSideLostBall[0] = c.catchFlag;
        plAiSenseAll();
        ASSERT_EQ(k->st.ballDist, 768) << c.what;
        k->keeper.watchAngle = k->st.ballAngle;
        k->st.action = 130;
        EXPECT_EQ(k->keeperDecideBoxSave(), c.answer) << c.what;
        EXPECT_EQ(k->st.action, 130) << c.what;
    }
}

// The stance for a fast shot on target that passes beside him out of reach:
// each condition in turn, and the once-a-frame mark 0x1000.
TEST_F(KeeperSteps, FastShotStance)
{
    struct Case {
        const char* what;
        std::uint16_t onTarget;
        std::int32_t ballSpeed;
        std::int32_t q;
        float clock;
        std::int32_t speed;
        std::uint16_t facing;
        std::int32_t ballDist;
        std::uint16_t watch;
        std::uint16_t a;
        bool starts;
    } cases[] = {
        {"all hold", 1, 20000, 4000000, 10.0f, 0, 0, 2000, 0, 0x6000, true},
        {"off target", 0, 20000, 4000000, 10.0f, 0, 0, 2000, 0, 0x6000, false},
        {"ball too slow", 1, 12000, 4000000, 10.0f, 0, 0, 2000, 0, 0x6000, false},
        {"within reach", 1, 20000, 1000000, 10.0f, 0, 0, 2000, 0, 0x6000, false},
        {"just kicked, beyond the shorter reach", 1, 20000, 1000000, 8.0f, 0, 0, 2000, 0, 0x6000, true},
        {"kicked this instant", 1, 20000, 4000000, 1.0f, 0, 0, 2000, 0, 0x6000, false},
        {"running", 1, 20000, 4000000, 10.0f, 3072, 0, 2000, 0, 0x6000, false},
        {"turned 48 off his attack", 1, 20000, 4000000, 10.0f, 0, 0x3000, 2000, 0, 0x6000, true},
        {"turned 49 off his attack", 1, 20000, 4000000, 10.0f, 0, 0x3100, 2000, 0, 0x6000, false},
        {"ball close", 1, 20000, 4000000, 10.0f, 0, 0, 640, 0, 0x6000, false},
        {"watching along the ball", 1, 20000, 4000000, 10.0f, 0, 0, 2000, 0x3100, 0x6000, false},
        {"point nearly in line", 1, 20000, 4000000, 10.0f, 0, 0, 2000, 0, 0x6900, false},
        {"point far off line", 1, 20000, 4000000, 10.0f, 0, 0, 2000, 0, 0x4700, false},
    };
    for (const Case& c : cases) {
        path(-9000.0f, 0.0f, -100.0f, -300.0f, c.ballSpeed, 0x8000);
        k->keeper.ballOnTarget = c.onTarget;
        k->st.kickClock = c.clock;
        k->st.speed = c.speed;
        k->st.facing = c.facing;
        k->st.ballDist = c.ballDist;
        k->keeper.watchAngle = c.watch;
        k->st.action = 130;
        k->st.subState = 5;
        k->st.frameFlags = 0;
        EXPECT_EQ(k->keeperFastShotStance(c.a, c.q), c.starts) << c.what;
        EXPECT_EQ(k->st.action, c.starts ? 150 : 130) << c.what;
        EXPECT_EQ(k->st.subState, c.starts ? 0 : 5) << c.what;
        EXPECT_NE(k->st.frameFlags & 0x1000u, 0u) << c.what;
        // Asked again in the same frame: no answer, nothing changed.
        k->st.action = 130;
        k->st.subState = 5;
        EXPECT_FALSE(k->keeperFastShotStance(c.a, c.q)) << c.what;
        EXPECT_EQ(k->st.action, 130) << c.what;
    }
}

// The stance while running is weighed once a frame too (mark 0x2000); a
// standing keeper never takes it.
TEST_F(KeeperSteps, RunningShotStanceOncePerFrame)
{
    path(-9000.0f, 0.0f, -100.0f, -300.0f, 20000, 0x8000);
    k->keeper.ballOnTarget = 1;
    k->st.ballDist = 2000;
    k->st.frameFlags = 0x4;
    EXPECT_FALSE(k->keeperRunningShotStance(0x6000, 4000000));
    EXPECT_EQ(k->st.frameFlags, 0x2004u);
    EXPECT_EQ(k->st.action, 130);
    EXPECT_FALSE(k->keeperRunningShotStance(0x6000, 4000000));
    EXPECT_EQ(k->st.frameFlags, 0x2004u);
}

// A lob dropping into his goal while he already runs back fast: the run
// back (motion 426, action 150 in sub-state 192), weighed once a frame for
// a ball on target (mark 0x800).
// The ball, 3 m high, comes back from 700 in front of him at 40 a step:
// behind the line from step 20 (x -13500), 3.9 m from where he stands.
TEST_F(KeeperSteps, BackPedalOncePerFrame)
{
    m.at(1, -12000.0f, 0.0f);
    m.at(20, 2000.0f, 0.0f);
    path(-12700.0f, 0.0f, -40.0f, -1000.0f, 10000, 0x8000);
    plAiSenseAll();
    ASSERT_EQ(k->st.ballDist, 700);
    k->keeper.ballOnTarget = 1;
    k->st.facing = k->st.moveDir = 0x8000;
    k->st.speed = 6000;
    k->st.kickClock = 30.0f;
    k->st.frameFlags = 0;
    EXPECT_TRUE(k->keeperBackPedalCheck());
    EXPECT_EQ(k->st.action, 150);
    EXPECT_EQ(k->st.subState, 192);
    EXPECT_EQ(k->keeper.planMotion, 426);
    EXPECT_EQ(k->st.motionSpeed, 6000);
    EXPECT_NE(k->st.frameFlags & 0x800u, 0u);
    // The same frame again: nothing.
    k->st.action = 130;
    k->st.subState = 0;
    EXPECT_FALSE(k->keeperBackPedalCheck());
    EXPECT_EQ(k->st.action, 130);
    // Next frame (the marks cleared): the same answer as before.
    k->st.frameFlags = 0;
    EXPECT_TRUE(k->keeperBackPedalCheck());
    // Running slower than 5888 he does not run back.
    k->st.action = 130;
    k->st.frameFlags = 0;
    k->st.speed = 5888;
    EXPECT_FALSE(k->keeperBackPedalCheck());
    EXPECT_EQ(k->st.action, 130);
}

// A keeper in the stance (action 150, sub-state 1) who already faces the
// way to face (his attack angle 0; the stance starts leave that way at 0)
// and has never carried the ball (carry countdown 0). Once the shot is 24
// steps old and the ball, 16 steps on, is still in front of x = -13337 he
// stands up into the ready action 130 with a wait of 8 steps; a younger shot,
// or one that will be behind the mark by then, keeps him in the stance.
TEST_F(KeeperSteps, StanceEndsWhenTheShotIsOver)
{
    struct Case {
        const char* what;
        float clock;
        float x0;  // the ball's x now; it moves -10 a step, so x0 - 160 at step 16
        bool stands;
    } cases[] = {
        {"shot over, ball in front", 24.0f, -9000.0f, true},
        {"shot 23 steps old", 23.0f, -9000.0f, false},
        {"ball at -13330 at step 16", 30.0f, -13170.0f, true},
        {"ball at -13340 at step 16", 30.0f, -13180.0f, false},
    };
    for (const Case& c : cases) {
        path(c.x0, 0.0f, -10.0f, -28.0f, 3000, 0x8000);
        k->st.action = 150;
        k->st.subState = 1;
        k->st.facing = k->st.moveDir = 0x0F00;
        k->st.actionWork[4] = 0;
        k->st.workIntH = 0;
        k->st.waitTimer = 0;
        k->st.kickClock = c.clock;
        k->actKeeperStep();
        EXPECT_EQ(k->st.action, c.stands ? 130 : 150) << c.what;
        EXPECT_EQ(k->st.subState, c.stands ? 0 : 1) << c.what;
        EXPECT_EQ(k->st.waitTimer, c.stands ? 8 : 0) << c.what;
    }
}

// The side test of the shot reaction. On the line from the ball to the
// centre of his goal he stays (0). A shot from 0.65 m in front of the goal
// line at the centre, by an opponent who faces one post, sends him toward
// that post: 128 for the post at z = -939, 129 for the one at +939 (the
// other post lies 86/256 turn off the opponent's facing, the ball's line to
// the keeper 20/256 off its line to the goal).
TEST_F(KeeperSteps, ShotReactionSide)
{
    struct Case {
        const char* what;
        float kx, kz;
        float postZ;
        std::int32_t side;
    } cases[] = {
        {"on the line", -13300.0f, 0.0f, -939.0f, 0},
        {"shot at the post at -939", -13300.0f, 250.0f, -939.0f, 128},
        {"shot at the post at +939", -13300.0f, -250.0f, 939.0f, 129},
    };
    for (const Case& c : cases) {
        m.at(1, c.kx, c.kz);
        m.at(20, -12800.0f, 0.0f);
        path(-12850.0f, 0.0f, 0.0f, -28.0f, 0, 0x8000);
        plAiSenseAll();
        o->st.facing = o->angleToPoint(-13337.0f, c.postZ);
        EXPECT_EQ(k->keeperShotReactionSide(0, 18), c.side) << c.what;
    }
}

// The standing reaction (he stays on the line, the opponent 2 m before the
// ball): the motion by the opponent angle, the ball's distance and height,
// without a random draw before the mirror.
TEST_F(KeeperSteps, StandingReaction)
{
    struct Case {
        const char* what;
        float bx;
        float y;
        std::int32_t a;
        std::int32_t started;
        std::int32_t motion;
        std::uint16_t subState;
    } cases[] = {
        {"low, close, opponent well off his line", -12500.0f, -28.0f, 12, 1, 343, 48},
        {"low, 4 m away, standing", -12000.0f, -28.0f, 4, 1, 1240, 48},
        {"chest high", -12500.0f, -400.0f, 4, 1, 339, 8},
        {"too far off the opponent's line", -12000.0f, -28.0f, 30, 0, 0, 0},
        {"opponent angle 40", -12500.0f, -28.0f, 40, 0, 0, 0},
    };
    for (const Case& c : cases) {
        m.at(1, -13000.0f, 0.0f);
        m.at(20, c.bx + 512.0f, 0.0f);
        path(c.bx, 0.0f, 0.0f, c.y, 0, 0x8000);
        plAiSenseAll();
        k->st.action = 130;
        k->st.subState = 0;
        k->st.facing = 0;
        k->keeper.planMotion = 0;
        k->st.workWordA = 0x1234;  // planned facing: the watch angle as the caller sets it
        gameKeeper::meetFlag(k) = 0;
        gameKeeper::KeeperPlan rec;
        EXPECT_EQ(k->keeperShotReaction(o, &rec, c.a, 0), c.started) << c.what;
        if (c.started == 0) {
            EXPECT_EQ(k->st.action, 130) << c.what;
            continue;
        }
        EXPECT_EQ(k->st.action, 137) << c.what;
        EXPECT_EQ(k->st.subState, c.subState) << c.what;
        EXPECT_EQ(k->keeper.planMotion, c.motion) << c.what;
        EXPECT_EQ(gameKeeper::meetFlag(k), 1) << c.what;
        // Sub-state 48 turns him to the planned facing at once.
        EXPECT_EQ(k->st.facing, c.subState == 48 ? 0x1234 : 0) << c.what;
    }
}

// The close-save plan for a target far beyond his run: without a meeting
// plan the motion cannot make the contact (0); with one, the needed speed
// is capped by the motion: his base run 6000 for 808, 413 and 972, 6400 for
// 805, 92 % of the base run for 1043, else 6144 + 5 x spring 20. The mirror
// comes from the motion too.
TEST_F(KeeperSteps, CloseSavePlanCaps)
{
    struct Case {
        std::int32_t motion;
        std::int32_t meet;
        std::uint8_t plannedMirror;
        std::int32_t answer;
        std::int32_t speed;
        std::uint8_t mirror;
        bool aimsAtFacing;
    } cases[] = {
        {805, 1, 0, 1, 6400, 1, false},   // side of the planned facing from his attack angle
        {1043, 1, 0, 1, 5520, 1, false},
        {808, 1, 0, 1, 6000, 0, true},    // the meeting plan's mirror
        {972, 1, 1, 1, 6000, 1, true},
        {413, 1, 1, 1, 6000, 0, true},    // side of the planned facing from his ball angle
        {1000, 1, 1, 1, 6244, 0, false},  // the channel's mirror
        {805, 0, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        path(0.0f, 0.0f, 0.0f, -28.0f, 0, 0);
        k->st.speed = 0;
        k->st.facing = 0x4000;
        k->st.ballAngle = 0x6000;
        k->st.plannedDir = 0x1111;
        if (k->anime != nullptr)
            k->anime->f.mirror = 0;
        k->keeper.planMotion = c.motion;
        k->keeper.motionMirror = c.plannedMirror;
        k->st.workWordA = 0x4000;  // planned facing
        k->st.specialTargetA = 0.0f;
        k->st.specialTargetB = 0.0f;
        gameKeeper::meetFlag(k) = c.meet;
        gameKeeper::KeeperPlan rec;
        EXPECT_EQ(k->keeperCloseSaveTurn(&rec), c.answer) << c.motion;
        if (c.answer == 0)
            continue;
        EXPECT_EQ(rec.speed, c.speed) << c.motion;
        EXPECT_EQ(rec.motion, c.motion) << c.motion;
        EXPECT_EQ(rec.facing, 0x4000) << c.motion;
        EXPECT_EQ(rec.mirror, c.mirror) << c.motion;
        EXPECT_EQ(k->st.plannedDir, c.aimsAtFacing ? 0x4000 : 0x1111) << c.motion;
    }
}

// The meeting step for a quick ball flicked past his left while he comes
// out at 3500 facing 1/8 turn to that side: the ball is 1/6 turn off its
// line to him and 10 steps ahead lies behind him, 85/256 turn off his run,
// at a squared 896513 from where he will be 2 steps ahead (the ball passes
// him then). He runs to intercept it (action 147, motion 778, planned facing
// his run turned 1/8 turn by the channel's mirror). Slower than 3200 he
// plans a meet toward that point instead (action 137, sub-state 0, the
// distance 944 to cover in place of a motion). A ball slower than 8192 is
// not his to meet.
TEST_F(KeeperSteps, MeetBall)
{
    struct Case {
        const char* what;
        std::int32_t speed;
        std::int32_t ballSpeed;
        std::int32_t started;
        std::uint8_t action;
        std::int32_t motion;
    } cases[] = {
        {"coming out at 3500", 3500, 22000, 1, 147, 778},
        {"coming out at 3000", 3000, 22000, 1, 137, 944},
        {"slow ball", 3500, 8000, 0, 130, -1},
    };
    for (const Case& c : cases) {
        m.at(1, -12000.0f, 0.0f);
        m.at(20, -10000.0f, 2000.0f);
        s->gameToucherLog[0] = 20;
        m.ballAt(-11930.0f, -132.0f);
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = -11930.0f - 53.0f * static_cast<float>(i);
            b->pathY[i] = -28.0f;
            b->pathZ[i] = -132.0f - 68.0f * static_cast<float>(i);
            b->pathSpeed[i] = c.ballSpeed;
        }
        b->speed = c.ballSpeed;
        b->vspeed = 0.0f;
        b->dir = gameAngleOfVector(-53, 68);
        plAiSenseAll();
        k->keeper.watchAngle = k->st.ballAngle;
        k->st.kickClock = 12.0f;
        k->st.facing = 0x2000;
        k->st.moveDir = 0;
        k->st.speed = c.speed;
        k->st.vel[0] = static_cast<float>(c.speed) / 256.0f;
        k->st.vel[2] = 0.0f;
        k->st.action = 130;
        k->st.subState = 5;
        k->st.contactState = 3;
        k->keeper.planMotion = -1;
        if (k->anime != nullptr) {
            k->anime->f.mirror = 0;
            k->anime->f.motionId = 0;
        }
        EXPECT_EQ(k->keeperDecideMeetBall(), c.started) << c.what;
        EXPECT_EQ(k->st.action, c.action) << c.what;
        EXPECT_EQ(k->keeper.planMotion, c.motion) << c.what;
        if (c.started == 0)
            continue;
        EXPECT_EQ(k->st.subState, 0) << c.what;
        EXPECT_EQ(k->st.contactState, 0) << c.what;
        if (c.action == 147) {
            EXPECT_EQ(k->st.motionSpeed, 3500) << c.what;
            EXPECT_EQ(k->st.workWordA, 0x2000) << c.what;
        } else {
            EXPECT_EQ(k->st.specialTargetA, -12460.0f) << c.what;
            EXPECT_EQ(k->st.specialTargetB, -812.0f) << c.what;
            EXPECT_EQ(gameKeeper::targetHeight(k), -28) << c.what;
        }
    }
}

}  // namespace
