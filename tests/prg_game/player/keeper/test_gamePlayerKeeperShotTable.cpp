// Scripted shots at a computer keeper guarding his goal (action 130): the
// whole decision chain runs once and each row names the save it starts, or
// nothing. Slot 1 defends the goal at x = -13465 with every ability 60
// (stature 208 cm: Q(256) = 87267, Q(480) = 307285, Q(512) = 349661,
// Q(656) = 574597), but for the high balls at the end, which a 1.80 m
// keeper faces; the shooter is slot 20, the ball last his.
// The reaction-class term is kept out of the results: every frame count
// below sits clear of the thresholds for any class from -2 to 5.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/system/utility/sysMath.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

void plAiSenseAll();
void plAiSense(game::Player* player, std::uint8_t full);

namespace {

struct Shot {
    const char* what;
    float kx, kz;           // the keeper
    float kvz;              // his velocity across the pitch, a step
    std::int32_t kspeed;
    std::uint16_t kmove;
    float ox, oz;           // the shooter
    float bx, bz;           // the ball now
    float dx, dz;           // its step along the path
    float y;                // its height (up is negative)
    std::int32_t speed;
    std::uint16_t onTarget;
    float clock;            // frames since the shot
    // What the chain starts.
    std::int32_t started;
    std::uint8_t action;
    std::uint16_t subState;
    std::int32_t motion;
    // His stature byte when not 60.
    std::uint8_t stature = 0;
};

class KeeperShotTable : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        ASSERT_EQ(gameScaleFrames(18), 18u);
        for (auto& a : abilities)
            a = 60;
    }
    void script(const Shot& c)
    {
        game::MatchState* s = game::gameMatch();
        s->ballHolderId = 0xFF;
        s->ballControllerId = 0xFF;
        s->gameToucherLog[0] = 20;
        s->gameSideLostBall[0] = s->gameSideLostBall[1] = 0;
        game::Manager* mgr = m.match.manager;
        mgr->cursors->ballPlayerPair(0)[0] = 1;
        mgr->cursors->ballPlayerPair(0)[1] = 255;
        mgr->cursors->ballPlayerPair(1)[0] = 20;
        mgr->cursors->ballPlayerPair(1)[1] = 255;
        k = m.at(1, c.kx, c.kz);
        game::Player* o = m.at(20, c.ox, c.oz);
        abilities[40] = c.stature != 0 ? c.stature : 60;
        k->abilities = abilities;
        k->abilities2 = abilities;
        k->st.attackDir = 1;
        k->st.baseFacing = 0;
        k->st.facing = 0;
        k->st.moveDir = c.kmove;
        k->st.speed = c.kspeed;
        k->st.vel[0] = k->st.vel[1] = 0.0f;
        k->st.vel[2] = c.kvz;
        k->st.baseSpeed = 6000;
        k->st.controlKind = 2;
        k->st.stickInput = 0;
        k->st.frameFlags = 0;
        k->st.kickClock = c.clock;
        k->st.waitTimer = 0;
        k->setAction(130, 0);
        k->keeper.mayHandle = 1;
        // Standing in the base motion (not one of the quick-step motions).
        if (k->anime != nullptr)
            k->anime->f.motionId = 0;
        k->keeper.ballOnTarget = c.onTarget;
        o->st.attackDir = -1;
        o->st.baseFacing = 0x8000;
        o->st.action = 0;
        o->st.speed = 0;
        game::Ball* b = m.ball();
        m.ballAt(c.bx, c.bz);
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = c.bx + c.dx * static_cast<float>(i);
            b->pathY[i] = c.y;
            b->pathZ[i] = c.bz + c.dz * static_cast<float>(i);
            b->pathSpeed[i] = c.speed;
            b->pathVspeed[i] = 0;
        }
        b->speed = c.speed;
        b->dir = gameAngleOfVector(static_cast<std::int32_t>(c.dx * 256.0f), static_cast<std::int32_t>(-c.dz * 256.0f));
        b->touchKind = 0;
        b->keeperState = 0;
        b->landingMarkerOn = 0;
        plAiSenseAll();
        k->keeper.watchAngle = k->st.ballAngle;
        o->st.facing = o->st.moveDir = b->dir;
    }
    // The started save plays on, frame by frame as the match runs the
    // keeper and the ball, until he leaves it; answers the frames it took.
    int playSave(std::uint8_t action)
    {
        // The think step starts the planned motion once the chain chose.
        k->startKeeperMotion();
        EXPECT_EQ(k->anime->f.motionId, k->keeper.planMotion);
        int frames = 0;
        for (; frames < 200 && k->st.action == action; ++frames) {
            gameTeamWorkAdd(1.0f);
            plAiSense(k, 1);
            k->anime->syncAndStep();
            k->stepUpdate();
            k->integrateMotion();
            m.ball()->stepUpdate();
            k->anime->submit(false);
            anmPlayerUpdater::instance()->flush();
            anmPlayerUpdater::instance()->endFrame();
        }
        return frames;
    }
    gametest::SpreadMatch m;
    game::Player* k = nullptr;
    std::uint8_t abilities[48] = {};
};

// Worked by hand through the four decision steps:
// - low to the corner at 20,000, 14 frames after the shot, the keeper
//   standing 2.65 m before his line: the box save needs pressure (the
//   shooter is 2.8 m from him) or a shot on target; the meet point lies
//   1.23 m away across the ball's line (beyond Q(512), reflexes 60); the
//   catch point 12 steps ahead is 1.16 m away (beyond Q(480)); and for the
//   last step he is nearer the ball than the shooter while the ball goes
//   across him (q = 636404 above Q(656), 90/256 turn off its line): nothing
//   this frame;
// - low shot at 20,000 across him while he steps the other way at 1600:
//   the ball is 28/256 turn off its line to him, the meet point 10 steps
//   ahead lies behind him at a squared 171397 from where he will be (between
//   Q(256) and Q(512)) and 119/256 turn off his run: the quick step, motion
//   1133 for a slow run, in sub-state 32 of the meeting action;
// - a chip at 12,000 and 4.3 m high over him, 5.7 m off his line, passing
//   him 10 steps ahead and over the line at step 42: too high for the box
//   save, the meeting step and a catch (class 9); past him at the look-ahead
//   step and above H(864), so the lob reaction: on target he stands set
//   (action 150, sub-state 0); over the bar, straight at him while he is
//   still in front of his goal area, he steps back (motion 425, sub-state
//   192);
// - a penalty (the spot 11 m out, the keeper on his line, the taker a metre
//   behind the ball): before the kick the box save has no pressure (the
//   taker is 11.7 m away), a ball at rest is not met, the taker stands at
//   the ball, and the last step finds the ball below H(592) for a save, too
//   long at rest for the covering move and for the run back: nothing; just
//   struck toward the corner, the ball is not yet his to react to (box
//   save and meeting step), the catch point is by the taker, and 18 steps
//   ahead it is out of reach and goes across him, nearer him than the taker:
//   nothing this frame either.
TEST_F(KeeperShotTable, ChainChoosesTheSave)
{
    const Shot shots[] = {
        {"low to the corner at 20,000", -13200.0f, 0.0f, 0.0f, 0, 0, -10500.0f, 700.0f, -11200.0f, 332.0f, -70.0f,
         -35.0f, -28.0f, 20000, 0, 14.0f, 0, 130, 0, -1},
        {"low across him as he steps away", -13000.0f, -400.0f, 6.25f, 1600, 0xC000, -11800.0f, -750.0f, -12300.0f,
         -750.0f, -78.125f, 0.0f, -28.0f, 20000, 1, 12.0f, 1, 137, 32, 1133},
        {"chip over him, on target", -12000.0f, 0.0f, 0.0f, 0, 0, -10800.0f, 0.0f, -11500.0f, 0.0f, -46.875f, 0.0f,
         -1100.0f, 12000, 1, 30.0f, 1, 150, 0, -1},
        {"chip over him and the bar", -12000.0f, 0.0f, 0.0f, 0, 0, -10800.0f, 0.0f, -11500.0f, 0.0f, -46.875f, 0.0f,
         -1100.0f, 12000, 0, 30.0f, 1, 150, 192, 425},
        {"penalty, the taker at the ball", -13400.0f, 0.0f, 0.0f, 0, 0, -10400.0f, 0.0f, -10649.0f, 0.0f, 0.0f, 0.0f,
         -28.0f, 0, 0, 200.0f, 0, 130, 0, -1},
        {"penalty, just struck toward the corner at 25,000", -13400.0f, 0.0f, 0.0f, 0, 0, -10400.0f, 0.0f, -10649.0f,
         0.0f, -93.9f, -26.7f, -28.0f, 25000, 1, 1.0f, 0, 130, 0, -1},
    };
    for (const Shot& c : shots) {
        script(c);
        const std::int32_t before = k->keeper.planMotion;
        EXPECT_EQ(k->chooseKeeperAction(), c.started) << c.what;
        EXPECT_EQ(k->st.action, c.action) << c.what;
        EXPECT_EQ(k->st.subState, c.subState) << c.what;
        EXPECT_EQ(k->keeper.planMotion, c.motion < 0 ? before : c.motion) << c.what;
    }
}

}  // namespace

namespace {

// Straight at him at 12,000, 640 up (2.5 m): a 1.80 m keeper (stature byte
// 32, so H(v) = -v and Q(v) = v * v) stands 1.8 m off his line facing out;
// the ball comes along z = 0 at 46.875 a step, 30 frames after the shot,
// on target, and passes 10 in front of him at step 18 (x = -12990).
// - step 1: the ball at step 18 is higher than 192: no box save;
// - step 2: slower than 12288, above 496 now and above 624 where he would
//   meet it: too high to meet;
// - step 3: no catch plan reaches a ball at 640 and there is no deflect
//   (its speed at step 12 is 12000 * 100 / 30340 = 39 %, below 40);
// - step 4 (look-ahead 18, reflexes 60): the ball is in the box and in
//   reach (q = 100), not early (30 frames), above H(476) at step 19 and on
//   target, so the save choice runs: no catch in place or on the jump (he
//   stands); not under the bar (lower than 688 in front of the line);
//   between H(720) and H(592); the late-ball test needs qn = 100 above
//   228 * 228; the ball ahead (A = 0) coming straight back along his run
//   gives the dive direction P = 0 on side 1; nobody within 1.5 m, so the
//   tip 618, whose finger tips at frame 18 are 27 ahead, 139 to his right
//   (a tip to the left, mirrored) and 732 up: (-12973, -732, -139), 140
//   from the ball at step 18 (17 and 139 apart), so V = 140 * 256 / 19 =
//   1886 (no 607 below 3584, no 627 below 2560, not near the line); the
//   low-dive review lets it go (39 % is not above 65 %); the hands are 92
//   above the ball; V below 2048
//   but the ball not above H(704); the hands' gap to the ball grows the
//   next step (153 at step 19), so the contact check holds; the dive plan
//   keeps V (cap 6144 + 5 * 20): the save 140 with 618 toward 0, mirrored,
//   at 1886, aimed at the ball at step 18.
TEST_F(KeeperShotTable, StraightAtHimHighTipsIt)
{
    const Shot c = {"straight at him at 12,000", -13000.0f, 0.0f, 0.0f, 0, 0, -10500.0f, 0.0f, -12146.25f, 0.0f,
                    -46.875f, 0.0f, -640.0f, 12000, 1, 30.0f, 1, 140, 0, 618, 32};
    script(c);
    EXPECT_EQ(k->chooseKeeperAction(), 1);
    EXPECT_EQ(k->st.action, 140);
    EXPECT_EQ(k->st.subState, 0);
    EXPECT_EQ(k->keeper.planMotion, 618);
    EXPECT_EQ(k->keeper.motionMirror, 1);
    EXPECT_EQ(k->st.workWordA, 0);  // planned facing
    EXPECT_EQ(k->st.speed, 1886);
    EXPECT_FLOAT_EQ(k->st.specialTargetA, -12990.0f);
    EXPECT_FLOAT_EQ(k->st.specialTargetB, 0.0f);
    EXPECT_EQ(k->st.actionWork[6], -640);  // target height
    // The tip runs its motion and hands on.
    EXPECT_LE(playSave(140), anmArcEntryFrames(618) + 16);
    EXPECT_NE(k->st.action, 140);
}

}  // namespace

namespace {

// A cross into the box at 10,000, 640 up, along (-0.6, -0.8) from his
// left, not on target; the same 1.80 m keeper stands 2.6 m off his line
// facing out. The ball passes just in front of him to his right, at step
// 18 at (-12738.9, -150.2), 40 frames after the cross.
// - steps 1 and 2 refuse as above (too high to save from the box or to
//   meet: slower than 12288, 640 up);
// - step 3: again no catch plan finds a motion for a ball at 640 by him,
//   and at 10000 * 100 / 30340 = 32 % it is too slow to deflect;
// - step 4: in reach (q = 61 * 61 + 150 * 150 = 26221 after truncation),
//   not early, above H(476) at step 19 and coming into the box, so no
//   refusal before the save choice; there no catch (he stands, not on
//   target), not under the bar, in the band, the late-ball test needs
//   qn above 228 * 228; the ball at 18 is A = 67.7 degrees off his
//   facing, the ball now W = 319.5 degrees: not along his run (48/256) and
//   not coming at him (its reverse is 38/256 off his facing), but crossing
//   him (d8(ball, W) = 119, T = 42) close by (qn between 160 * 160 and
//   256 * 256): he faces back up the ball's line (D = ball direction +
//   0x8000) on side 1 (A lies 108 degrees past W); G2 = 42 is above 32;
//   nobody by him: the tip 618, its finger tips 27 ahead toward D and 139
//   to his right of D, (-12672.6, -61.8), from where the ball goes on
//   110.5 along its line to step 18: V = 110 * 256 / 19 = 1482; the low
//   review lets it be (the ball is still out of the goal at step 34,
//   -13113.9, going 90/256 off his attack direction); the hands 92 above
//   it; V below 2048 with the ball not above H(704); the contact need
//   (110 over the motion's travel) is below 1536 for a standing keeper, so
//   the contact check holds; the dive plan keeps V: the save 140 with 618
//   facing up the ball's line, mirrored, at 1482, aimed at the ball at
//   step 18 and moving along its line.
TEST_F(KeeperShotTable, CrossIntoTheBoxTippedAlongItsLine)
{
    const Shot c = {"a cross into the box", -12800.0f, 0.0f, 0.0f, 0, 0, -11379.5f, 1662.3f, -12317.025f, 412.3f,
                    -23.4375f, -31.25f, -640.0f, 10000, 0, 40.0f, 1, 140, 0, 618, 32};
    script(c);
    EXPECT_EQ(k->chooseKeeperAction(), 1);
    EXPECT_EQ(k->st.action, 140);
    EXPECT_EQ(k->st.subState, 0);
    EXPECT_EQ(k->keeper.planMotion, 618);
    EXPECT_EQ(k->keeper.motionMirror, 1);
    const std::uint16_t along = m.ball()->dir;
    EXPECT_EQ(k->st.workWordA, static_cast<std::uint16_t>(along + 0x8000));  // planned facing
    EXPECT_EQ(k->st.moveDir, along);
    EXPECT_EQ(k->st.speed, 1482);
    EXPECT_NEAR(k->st.specialTargetA, -12738.9f, 0.01f);
    EXPECT_NEAR(k->st.specialTargetB, -150.2f, 0.01f);
    EXPECT_EQ(k->st.actionWork[6], -640);  // target height
    EXPECT_LE(playSave(140), anmArcEntryFrames(618) + 16);
    EXPECT_NE(k->st.action, 140);
}

}  // namespace
