// The pass start: the kick feint, the receiver choice, the target of a pass
// to a runner, the kinds of a person's pass, the long ball, the pass away
// from the own goal, the wing ball's sideways limit and the receiver's
// notice.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class PassStart : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 7;
        s->plSteerOverride = 0;
        // Everybody far behind the play, so that only the players a test
        // places count.
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* q = spread.at(slot, -12000.0f + 40.0f * static_cast<float>(slot), -8000.0f);
            q->st.controlKind = 2;
            q->st.role = 5;
            q->abilities = abilities;
            q->abilities2 = abilities;
        }
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        s->ballHolderId = s->ballControllerId = 0xFF;
        sysRandomSeed(&sysRandomProgram, 69);
        for (auto& a : abilities)
            a = 60;
        abilities[0] = 0;
        p = passer(9, 0.0f, 0.0f);
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // The passer at (x, z) facing +x with the ball just in front of him.
    game::Player* passer(std::uint32_t slot, float x, float z)
    {
        game::Player* q = spread.at(slot, x, z);
        q->st.facing = q->st.moveDir = q->st.baseFacing = 0;
        q->st.attackDir = 1;
        q->st.speed = 0;
        q->st.ballDist = 1000;
        q->st.ballAngle = 0;
        q->st.targetSlot = 0;
        q->st.workBytes5[1] = 0;
        q->st.workWords[0] = q->st.workWords[1] = 0;
        q->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        spread.ballAt(x + 40.0f, z);
        spread.ball()->vspeed = 0.0f;
        spread.ball()->touchKind = 0;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            spread.ball()->pathY[i] = -28.0f;
        return q;
    }
    // A player placed and seen by the passer.
    game::Player* place(std::uint32_t slot, float x, float z)
    {
        game::Player* q = spread.at(slot, x, z);
        q->st.vel[0] = q->st.vel[1] = q->st.vel[2] = 0.0f;
        see();
        return q;
    }
    void see()
    {
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            const game::Player* q = spread.player(slot);
            p->st.angleTo[slot] = plAngleBetween(p->st.pos[0], p->st.pos[2], q->st.pos[0], q->st.pos[2]);
            const float dx = q->st.pos[0] - p->st.pos[0], dz = q->st.pos[2] - p->st.pos[2];
            p->st.distSqTo[slot] = dx * dx + dz * dz;
        }
    }

    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
    game::Player* p = nullptr;
    std::uint8_t abilities[48] = {};
};

// The shoot button held while passing turns the touch into the kick feint;
// its side follows the input direction (the strong foot along the facing).
TEST_F(PassStart, KickFeint)
{
    struct Case {
        std::uint32_t input, steer;
        std::int32_t ballDist;
        float vspeed;
        std::uint8_t strongFoot;
        bool feint;
        std::uint8_t foot;
    };
    const Case cases[] = {
        {0x8000, 0, 100, 0.0f, 1, true, 1},        // along the facing: the strong foot
        {0x8000, 0, 100, 0.0f, 0, true, 0},
        {0x8000, 0x10, 100, 0.0f, 1, true, 0},     // input to 0x4000: the right side
        {0x8000, 0x40, 100, 0.0f, 0, true, 1},     // input to 0xC000: the left side
        {0x8100, 0, 100, 0.0f, 1, false, 0},       // the modifier held: no feint
        {0x0000, 0, 100, 0.0f, 1, false, 0},       // no shoot button
        {0x8000, 0, 512, 0.0f, 1, false, 0},       // the ball too far
        {0x8000, 0, 100, 3760.0f, 1, false, 0},    // the ball bouncing
    };
    for (const Case& c : cases) {
        p = passer(9, 0.0f, 0.0f);
        p->setAction(5, 0);
        p->st.controlKind = 2;
        p->st.targetSlot = 255;
        p->st.stickInput = c.input;
        s->plSteerOverride = c.steer;
        p->st.ballDist = c.ballDist;
        spread.ball()->vspeed = c.vspeed;
        abilities[0] = c.strongFoot;
        p->st.workByteA = 0;
        p->startPass();
        if (c.feint) {
            EXPECT_EQ(p->st.action, 64) << "input " << c.input << " steer " << c.steer;
            EXPECT_EQ(p->st.subState, 0);
            EXPECT_EQ(p->st.workByteA, 1);            // armed
            EXPECT_EQ(p->st.workBytes5[3], c.foot);   // its side
            EXPECT_EQ(p->st.workByteB, 1);            // the kick feint
        } else {
            EXPECT_NE(p->st.action, 64) << "input " << c.input << " dist " << c.ballDist << " vs " << c.vspeed;
        }
    }
}

// A person's pass along the facing: the lowest cost 160 x angle + distance
// wins; a team-mate within 1.75 m of the ball, one behind and one beyond
// 40 m never count.
TEST_F(PassStart, ReceiverChoice)
{
    struct Mate {
        std::uint32_t slot;
        float x, z;
    };
    // 10: 10 m straight ahead (cost 2560). 11: 4 m at 8.5/256 turn (cost
    // 160 x 8 + 1024 = 2304). 2: 1.56 m ahead. 3: 10 m behind. 4: 41 m ahead.
    const float a = 0x0880 * 3.14159265f / 32768.0f;
    const Mate ahead{10, 2560.0f, 0.0f};
    const Mate angled{11, 1024.0f * std::cos(a), -1024.0f * std::sin(a)};
    const Mate near{2, 400.0f, 0.0f};
    const Mate behind{3, -2560.0f, 0.0f};
    const Mate far{4, 10496.0f, 0.0f};
    struct Case {
        std::vector<Mate> mates;
        std::int32_t want;
    };
    const Case cases[] = {
        {{ahead}, 10},
        {{ahead, angled}, 11},
        {{ahead, near}, 10},
        {{near}, 255},
        {{behind}, 255},
        {{far}, 255},
        {{far, ahead}, 10},
    };
    p->setAction(1, 0);
    p->st.controlKind = 0;
    for (const Case& c : cases) {
        for (std::uint32_t slot : {2u, 3u, 4u, 10u, 11u})
            place(slot, -12000.0f + 40.0f * static_cast<float>(slot), -8000.0f);
        for (const Mate& mt : c.mates)
            place(mt.slot, mt.x, mt.z);
        EXPECT_EQ(p->choosePassReceiver(), c.want) << "case with " << c.mates.size() << " mates, first " << c.mates[0].slot;
        // The aim is the facing either way.
        EXPECT_EQ(p->st.kickAim, 0u);
        EXPECT_EQ(p->st.workHalf[1], 0);
    }
}

// A pass to the feet of a team-mate 10 m ahead starts at once, for a
// person and for the computer: the pass action with the receiver kept.
TEST_F(PassStart, StartsThePassAction)
{
    for (std::uint8_t control : {0, 2}) {
        p = passer(9, 0.0f, 0.0f);
        place(10, 2560.0f, 0.0f);
        p->setAction(5, 1);
        p->st.controlKind = control;
        p->st.targetSlot = 10;
        spread.ball()->takeByPlayer(p);
        s->gameToucherLog[0] = p->st.slot;
        EXPECT_EQ(p->startPass(), 1) << int(control);
        EXPECT_EQ(p->st.action, 5);
        EXPECT_GE(p->st.subState, 16);
        EXPECT_EQ(p->st.targetSlot, 10);
        EXPECT_EQ(p->st.workBytes5[1], 0);
        EXPECT_EQ(p->st.kickAim, 0u);  // straight along the line to him
    }
}

// A computer's kept receiver stays while he is a team-mate.
TEST_F(PassStart, ComputerKeepsItsReceiver)
{
    place(10, 2560.0f, 0.0f);
    p->st.controlKind = 2;
    p->st.targetSlot = 10;
    EXPECT_EQ(p->choosePassReceiver(), 10);
    p->st.targetSlot = 255;
    EXPECT_EQ(p->choosePassReceiver(), 255);
}

// Where a pass of the other kinds goes: the receiver's position after d /
// 128 frames plus 24 (18 when he runs more than 48/256 off the attack).
TEST_F(PassStart, TargetOfARunner)
{
    struct Case {
        std::uint16_t moveDir;
        std::int32_t ballDist;
        std::int32_t wantX;
    };
    const Case cases[] = {
        {0x0000, 2000, 2560 + 10 * (20 + 24)},
        {0x4000, 2000, 2560 + 10 * (20 + 18)},
        {0x4000, 500, 2560 + 10 * (20 + 24)},   // near the ball: 24
    };
    for (const Case& c : cases) {
        game::Player* r = place(10, 2560.0f, 0.0f);
        r->st.vel[0] = 10.0f;
        r->st.moveDir = c.moveDir;
        r->st.ballDist = c.ballDist;
        r->st.speed = 0;
        p->st.targetSlot = 10;
        p->st.workBytes5[1] = 2;
        p->computePassTarget();
        EXPECT_EQ(p->st.actionWork[3], c.wantX) << c.moveDir << " " << c.ballDist;
        EXPECT_EQ(p->st.actionWork[4], 0);
        EXPECT_EQ(p->st.actionWork[6], 0);
    }
    // A pass to the feet of a player running back at the passer within 6 m:
    // 512 beyond him along the aim.
    game::Player* r = place(10, 1000.0f, 0.0f);
    r->st.vel[0] = 0.0f;
    r->st.moveDir = 0x8000;
    p->st.workBytes5[1] = 0;
    p->st.workHalf[1] = 0;
    p->computePassTarget();
    EXPECT_EQ(p->st.actionWork[3], 1512);
    EXPECT_EQ(p->st.actionWork[4], 0);
}

// A person's pass of kind 5 or 6 with a receiver becomes a pass to feet in
// action 5, else a ball ahead (lofted with 0x400).
TEST_F(PassStart, PersonsKinds)
{
    struct Case {
        std::uint8_t action, kind;
        std::uint32_t input;
        std::uint8_t want;
    };
    const Case cases[] = {
        {5, 5, 0, 0}, {5, 6, 0x400, 0}, {6, 5, 0, 1}, {6, 6, 0x400, 3}, {6, 5, 0x400, 3},
    };
    for (const Case& c : cases) {
        p = passer(9, 0.0f, 0.0f);
        place(10, 2560.0f, 0.0f);
        p->setAction(c.action, 1);
        p->st.controlKind = 0;
        p->st.targetSlot = 10;
        p->st.workBytes5[1] = c.kind;
        p->st.stickInput = c.input;
        p->startPass();
        EXPECT_EQ(p->st.workBytes5[1], c.want) << int(c.action) << " " << int(c.kind) << " " << c.input;
    }
}

// A computer without a receiver plays the long ball into space: 24 m
// across toward the middle, at least 9264 up the pitch and never short of
// 10649 unless the front line holds it back.
TEST_F(PassStart, LongBall)
{
    p = passer(9, 2000.0f, 3000.0f);
    p->setAction(5, 1);
    p->st.controlKind = 2;
    p->st.targetSlot = 255;
    p->startPass();
    EXPECT_EQ(p->st.workBytes5[1], 5);
    EXPECT_EQ(p->st.actionWork[4], 3000 - 6144);
    EXPECT_GE(p->st.actionWork[3], 9264);
    EXPECT_LE(p->st.actionWork[3], 11160);
    const float dx = static_cast<float>(p->st.actionWork[3]) - 2000.0f, dz = -6144.0f;
    EXPECT_NEAR(p->st.actionWork[0], std::sqrt(dx * dx + dz * dz), 1.0);

    // From beyond 12441 the ball goes back to the middle, 896 to 1407 short
    // of the ball's point (12640) unless the front line holds it back.
    p = passer(9, 12600.0f, 1000.0f);
    p->setAction(5, 1);
    p->st.controlKind = 2;
    p->st.targetSlot = 255;
    p->startPass();
    EXPECT_EQ(p->st.workBytes5[1], 5);
    EXPECT_EQ(p->st.actionWork[4], 0);
    EXPECT_GE(p->st.actionWork[3], 9264);
    EXPECT_LE(p->st.actionWork[3], 12640 - 896);
}

// A person's pass from his own box toward his goal goes 8 m wide of it;
// with the ball's touch state 15 he waits instead.
TEST_F(PassStart, AwayFromTheOwnGoal)
{
    p = passer(9, -10000.0f, 1000.0f);
    p->setAction(5, 1);
    p->st.controlKind = 0;
    p->st.facing = 0x8000;
    p->st.targetSlot = 0;
    p->startPass();
    EXPECT_EQ(p->st.actionWork[0], 4096);
    EXPECT_EQ(p->st.kickAim, plAngleBetween(-10000.0f, 1000.0f, -13465.0f, 2048.0f));
    EXPECT_EQ(p->st.actionWork[2], 0);  // no lane correction

    p = passer(9, 0.0f, 0.0f);
    p->setAction(5, 1);
    p->st.controlKind = 0;
    p->st.targetSlot = 0;
    spread.ball()->touchKind = 15;
    p->st.waitTimer = 100;
    EXPECT_EQ(p->startPass(), 0);
    EXPECT_EQ(p->st.waitTimer, 8);
}

// dev x 2560 / 64 + 512 against the lateral distance (at least 1280); a
// skilled crosser blends toward 1536 over the weights 100 - u and u - 60.
TEST_F(PassStart, CrossLateralLimit)
{
    struct Case {
        std::uint16_t dir;
        float dz;
        std::uint8_t ab25;
        std::int32_t want;
    };
    const Case cases[] = {
        {0x4000, 0.0f, 60, 512},       // across the pitch: base 512
        {0x0000, 2000.0f, 60, 2000},   // base 3072, the lateral distance
        {0x0000, 5000.0f, 60, 3072},
        {0x2000, 5000.0f, 60, 1792},   // 32/256 off: 32 x 40 + 512
        {0x0000, 5000.0f, 100, 1536},  // u 100: all 1536
        {0x0000, 5000.0f, 88, 2304},   // u 80: half way
        {0xC000, 0.0f, 100, 1280},     // the lateral floor
    };
    game::Player* r = place(10, 2560.0f, 0.0f);
    for (const Case& c : cases) {
        r->st.pos[2] = c.dz;
        abilities[25] = c.ab25;
        EXPECT_EQ(p->crossLateralLimit(r, c.dir), c.want) << c.dir << " " << c.dz << " " << int(c.ab25);
    }
}

// The receiver's notice: a busy receiver facing the passer is put into the
// pass action's run (5, sub-state 144) toward the target; a free one gets
// the target as his move target; nothing for an inexact pass or kind 2.
TEST_F(PassStart, ReceiverNotice)
{
    struct Case {
        std::uint8_t rAction;
        std::uint16_t rFacing;
        std::int32_t dirError;
        std::uint8_t kind;
        bool run, moved;
    };
    const Case cases[] = {
        {4, 0x8000, 0, 0, true, false},   // busy in the shot: sent on the run
        {16, 0x8000, 0, 0, false, true},  // not kept busy: told where to go
        {4, 0x8000, 5, 0, false, false},  // the pass came out wide
        {4, 0x8000, 0, 2, false, false},  // kind 2 tells nobody
        {4, 0x0000, 0, 0, false, false},  // facing away, the passer not holding the ball
    };
    for (const Case& c : cases) {
        game::Player* r = place(10, 2560.0f, 0.0f);
        r->setAction(c.rAction, 0);
        r->st.facing = c.rFacing;
        r->st.targetX = r->st.targetZ = 0.0f;
        r->st.targetSlot = 0;
        r->st.angleTo[9] = 0x8000;
        p->st.targetSlot = 10;
        p->st.workBytes5[1] = c.kind;
        p->st.actionWork[2] = c.dirError;
        p->st.actionWork[3] = 3000;
        p->st.actionWork[4] = 100;
        r->notifyPassReceiver(p);
        if (c.run) {
            EXPECT_EQ(r->st.action, 5);
            EXPECT_EQ(r->st.subState, 144);
            EXPECT_EQ(r->st.targetSlot, 9);
            EXPECT_EQ(r->st.waitTimer, 80);
            EXPECT_EQ(r->st.actionWork[3], 3000);
            EXPECT_EQ(r->st.actionWork[4], 100);
        } else {
            EXPECT_EQ(r->st.action, c.rAction) << int(c.rAction) << " " << c.dirError << " " << int(c.kind);
        }
        EXPECT_EQ(r->st.targetX, c.moved ? 3000.0f : 0.0f);
        EXPECT_EQ(r->st.targetZ, c.moved ? 100.0f : 0.0f);
    }
}


// A ball played ahead of a receiver near the goal line stays inside 12441
// (11929 in the middle) but lands at least 256 in front of him, whichever
// way the side attacks and whatever the draws.
TEST_F(PassStart, BallAheadStaysInFrontOfTheReceiver)
{
    struct Case {
        std::int16_t dir;
        float rx, rz;
        std::uint8_t kind;
        float lo, hi;
    };
    const Case cases[] = {
        {1, 12000.0f, 0.0f, 1, 12256.0f, 12441.0f},
        {1, 12000.0f, 0.0f, 3, 12256.0f, 12441.0f},
        {-1, -12000.0f, 0.0f, 1, -12441.0f, -12256.0f},
        {1, 9000.0f, 3000.0f, 4, 9256.0f, 12441.0f},
    };
    for (const Case& c : cases) {
        for (int round = 0; round < 12; ++round) {
            p = passer(9, c.rx - 4000.0f * c.dir, 0.0f);
            p->st.attackDir = c.dir;
            p->st.baseFacing = c.dir > 0 ? 0 : 0x8000;
            p->st.facing = p->st.baseFacing;
            p->st.controlKind = 2;
            game::Player* r = place(10, c.rx, c.rz);
            r->st.goalDistSq = static_cast<std::int32_t>((13465.0f - std::fabs(c.rx)) * (13465.0f - std::fabs(c.rx)) + c.rz * c.rz);
            r->st.attackDir = c.dir;
            p->st.targetSlot = 10;
            p->st.workBytes5[1] = c.kind;
            p->computePassTarget();
            const float x = static_cast<float>(p->st.actionWork[3]);
            EXPECT_GE(x, c.lo) << "kind " << int(c.kind) << " dir " << c.dir << " round " << round;
            EXPECT_LE(x, c.hi) << "kind " << int(c.kind) << " dir " << c.dir << " round " << round;
            EXPECT_LE(std::fabs(static_cast<float>(p->st.actionWork[4])), 8729.0f);
        }
    }
}

// An opponent standing in the line of a computer's pass turns it away by
// steps of 768 either side until the line clears him, within the turn the
// pass allows. Worked by hand for a run-on pass (kind 2) from (0, 0) with
// the ball at (40, 0) to a still receiver on the x axis (direction 0): no
// second interceptor, so the margin is 2 + 2; the tries are 14 - (99 - 42)
// / 16 = 11; the receiver lies on the line, so the threshold is 6 for an
// opponent 1160 from the ball (9 steps of 128) and 18 for one 160 from it.
//  - 1200 ahead: 768, -768, 1536, -1536, 2304, -2304 are 3, 3, 6, 6, 9, 9
//    off him (below 10); 3072 is 12 off and clear. A 2520 pass may turn
//    0x800000 / 2520 + 1536 = 4864, so it goes at 3072 (12/256 off).
//  - 200 ahead: every try up to +-3840 lies within 22 of him; the widest,
//    3840 (15 off), is kept. A 4160 pass may turn only 2048 + 1536 = 3584.
//  - 1200 ahead and 900 aside he stands 26/256 off the line (the scan
//    looks 24 either side), so the pass stays straight.
TEST_F(PassStart, AnOpponentInTheLaneTurnsTheComputersPass)
{
    struct Case {
        float ox, oz, rx;
        std::uint16_t wantDir;
        std::int32_t wantError;
    };
    const Case cases[] = {
        {1200.0f, 0.0f, 2560.0f, 3072, 12},
        {200.0f, 0.0f, 4200.0f, 3584, 14},
        {1200.0f, 900.0f, 2560.0f, 0, 0},
    };
    for (const Case& c : cases) {
        p = passer(9, 0.0f, 0.0f);
        game::Player* r = place(10, c.rx, 0.0f);
        r->st.ballDist = 8000;
        place(20, c.ox, c.oz);
        p->setAction(5, 1);
        p->st.controlKind = 2;
        p->st.targetSlot = 10;
        p->st.workBytes5[1] = 2;
        p->startPass();
        EXPECT_EQ(p->st.actionWork[3], static_cast<std::int32_t>(c.rx)) << c.ox << " " << c.oz;
        EXPECT_EQ(p->st.kickAim, c.wantDir) << c.ox << " " << c.oz;
        EXPECT_EQ(p->st.actionWork[2], c.wantError) << c.ox << " " << c.oz;
    }
}

}  // namespace

// A running passer whose ball rolls on ahead of him: the kick motion is
// timed so that its contact (the key frame) meets the ball, at the motion's
// own pace. He runs at 4096 (16 units a frame) with the ball 230 units
// ahead rolling at 3584. A straight ground pass of 10 m (motion 629, its
// contact 20 frames on) then needs a run of about 449 units over the
// motion's 5376 of travel: 5473, within his 5632. Timed to the motion's end
// (60 frames) instead, the ball had rolled too far for any run the motion
// allows, and the pass never started.
TEST_F(PassStart, KickOfARunnerMeetsTheRollingBallAtTheContact)
{
    p = passer(9, 0.0f, 0.0f);
    place(10, 2560.0f, 0.0f);
    p->setAction(5, 1);
    p->st.controlKind = 2;
    p->st.targetSlot = 10;
    p->st.speed = 4096;
    p->st.topSpeed = 6400;
    p->st.vel[0] = 16.0f;
    p->st.kickClock = 60.0f;
    game::Ball* b = spread.ball();
    spread.ballAt(230.0f, 0.0f);
    b->state = 2;
    b->speed = 3584;
    b->dir = 0;
    b->spin = 0;
    b->predictPath(game::kBallPathFrames);
    p->st.ballDist = 230;
    p->st.ballDistSq = 230 * 230;
    p->st.ballAngle = 0;
    s->gameToucherLog[0] = p->st.slot;
    s->ballControllerId = p->st.playerId;
    ASSERT_EQ(p->startPass(), 1);
    EXPECT_EQ(p->st.action, 5);
    const std::int32_t m = p->anime->f.motionId;
    const std::int32_t key = plMotionKeyFrameOf(m);
    ASSERT_GT(key, 0) << m;
    // Started at frame k, its contact comes key - k frames on at the normal
    // pace (frame factor 1): a frame step of exactly 1.
    EXPECT_FLOAT_EQ(p->anime->f.frameStep, 1.0f) << "motion " << m << " key " << key << " frames " << plMotionFrames(m);
}
