// The start tests of the airborne first-time strikes (the side volley 31,
// the turning volley 32, the diving header 66, the first-time shot at knee
// height 4/39), the pressure test at a point of the ball's path, and the
// one-touch chooser of the shot start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg_game/player/shot/oneTouchTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

void plAiSense(game::Player* player, std::uint8_t full);

namespace {

class VolleyWorld : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = spread.player(slot);
            p->st.controlKind = 2;
            p->st.vel[0] = p->st.vel[1] = p->st.vel[2] = 0.0f;
        }
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        s->ballHolderId = s->ballControllerId = 0xFF;
        sysRandomSeed(&sysRandomProgram, 5);
        for (auto& a : abilities)
            a = 90;
        abilities[0] = 0;    // right-footed
        abilities[40] = 32;  // 1.80 m
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    game::Player* striker(std::uint32_t slot, float x, float z, std::uint16_t facing)
    {
        return gametest::standingStriker(spread, slot, x, z, facing, abilities);
    }
    // A ball crossed from (13000, 2500) toward the striker at 14000 with
    // lift 10, its flight moved so that at path frame i it lies at (x, y,
    // z). Its path is translated whole: it never touches the ground there.
    void crossThrough(std::int32_t i, float x, float y, float z)
    {
        game::Ball* b = spread.ball();
        const std::uint16_t dir = plAngleBetween(13000.0f, 2500.0f, 11000.0f, 0.0f);
        const auto fly = [&](float x0, float y0, float z0) {
            b->pos[0] = x0;
            b->pos[1] = y0;
            b->pos[2] = z0;
            b->kick(nullptr, 14000, dir, 10.0f);
            b->predictPath(game::kBallPathFrames);
        };
        fly(13000.0f, -600.0f, 2500.0f);
        fly(13000.0f + x - b->pathX[i], -600.0f + y - b->pathY[i], 2500.0f + z - b->pathZ[i]);
    }
    // The side volley's foot mark of motion k at frame 0 for the player as
    // the start test turns him: side-on to the aim, on the ball's side.
    const float* sideVolleyMark(game::Player* p, std::uint16_t k, std::int32_t i)
    {
        const std::uint16_t a = p->angleToPoint(spread.ball()->pathX[0], spread.ball()->pathZ[0]);
        const std::uint16_t I = p->aimAtGoal(i, 1);
        const bool m = static_cast<std::uint16_t>(a - I) <= 0x8000;
        const std::uint16_t t = static_cast<std::uint16_t>(m ? I + 0x4000 : I - 0x4000);
        p->motionContactPoint(k, 0, plTurnToward(t, p->st.facing, 0x4000), m ? 1 : 0);
        return s->gameMotionContactPoint;
    }
    // The cross of the side volley: at frame 16 level with the foot mark
    // of 273 (1.22 m up) and 50 beyond it along z.
    void sideVolleyCross(game::Player* p, float height)
    {
        crossThrough(16, 11050.0f, -312.0f, 150.0f);
        for (int n = 0; n < 3; ++n) {
            plAiSense(p, 1);
            const float* C = sideVolleyMark(p, 273, 16);
            crossThrough(16, C[0], height, C[2] + 50.0f);
        }
        plAiSense(p, 1);
    }
    // The ball kicked along dir at a speed with a lift, its flight moved so
    // that at path frame i it lies at (x, y, z).
    void flyThrough(std::uint16_t dir, std::int32_t speed, float lift, std::int32_t i, float x, float y, float z)
    {
        game::Ball* b = spread.ball();
        const auto go = [&](float x0, float y0, float z0) {
            b->pos[0] = x0;
            b->pos[1] = y0;
            b->pos[2] = z0;
            b->kick(nullptr, speed, dir, lift);
            b->predictPath(game::kBallPathFrames);
        };
        go(0.0f, -400.0f, 0.0f);
        go(x - b->pathX[i], -400.0f + y - b->pathY[i], z - b->pathZ[i]);
    }
    // A low ball crossed right to left in front of slot 9, running at 4000
    // toward the goal, at path frame 10 at height h and `gap` beyond the
    // diving header's head mark along his line to it.
    void diveCross(game::Player* p, float gap, float h)
    {
        game::Ball* b = spread.ball();
        float tx = p->st.pos[0] + 340.0f, tz = p->st.pos[2];
        for (int n = 0; n < 4; ++n) {
            flyThrough(0xC000, 14000, 0.0f, 10, tx, h, tz);
            plAiSense(p, 1);
            const std::uint16_t d = p->angleToPoint(b->pathX[10], b->pathZ[10]);
            p->motionContactPoint(794, 0, d, 0);
            tx = s->gameMotionContactPoint[0] + gameAngleXf(d, gap);
            tz = s->gameMotionContactPoint[2] + gameAngleZf(d, gap);
        }
        flyThrough(0xC000, 14000, 0.0f, 10, tx, h, tz);
        plAiSense(p, 1);
    }
    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
    std::uint8_t abilities[48] = {};
};

// Whether someone else gets to a point of the ball's path: the ball lies
// still at (5500, 0), so every path frame is that point. Slot 9 (side 0,
// attacking +x) stands at (5000, 0), 500 from it (250000 squared); the
// rest of both sides stand 6 m away along z = 6000.
TEST_F(VolleyWorld, ThePressureAtAPathPoint)
{
    struct Row {
        const char* what;
        std::uint32_t slot;       // the one placed near (20 outfield, 12 keeper)
        float x, z, vz;           // his place and his velocity along z a frame
        bool runsAtPlayer;        // his run points at slot 9
        float px;                 // slot 9's x
        std::int32_t r;           // squared range asked
        std::int32_t want;
    } rows[] = {
        {"nobody near", 20, 5700.0f, 6000.0f, 0.0f, false, 5000.0f, 65536, 0},
        {"an opponent 200 from the point, within 256", 20, 5500.0f, 200.0f, 0.0f, false, 5000.0f, 65536, 1},
        {"300 away now, 200 in ten frames at 10 a frame", 20, 5500.0f, 300.0f, -10.0f, false, 5000.0f, 65536, 1},
        {"300 away and standing", 20, 5500.0f, 300.0f, 0.0f, false, 5000.0f, 65536, 0},
        // 300^2 + 30^2 = 90900, 4096 and more inside his 250000, 6/256
        // turn off his line to the point.
        {"nearer than him, 6/256 off his line", 20, 5200.0f, 30.0f, 0.0f, false, 5000.0f, 1024, 1},
        // 300^2 + 150^2 = 112500, but 37 degrees (26/256) off his line.
        {"nearer than him, 26/256 off his line", 20, 5200.0f, 150.0f, 0.0f, false, 5000.0f, 1024, 0},
        // Slot 9 at 5300 (40000 from the point); the opponent at 5900
        // (160000, inside 262144) runs at him: 0 at once.
        {"farther than him and running at him", 20, 5900.0f, 0.0f, 0.0f, true, 5300.0f, 262144, 0},
        {"farther than him and running away", 20, 5900.0f, 0.0f, 0.0f, false, 5300.0f, 262144, 1},
        // Side 1's keeper guards the half x > 0: 250^2 = 62500 within
        // 65536 + 4096.
        {"the keeper of that half 250 from it", 12, 5500.0f, 250.0f, 0.0f, false, 5000.0f, 65536, 2},
        {"the keeper 300 from it", 12, 5500.0f, 300.0f, 0.0f, false, 5000.0f, 65536, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        for (const std::uint32_t slot : {12u, 20u}) {
            game::Player* q = spread.at(slot, -9000.0f + 700.0f * static_cast<float>(slot), 6000.0f);
            q->st.vel[0] = q->st.vel[1] = q->st.vel[2] = 0.0f;
            q->st.moveDir = 0;
        }
        game::Player* p = striker(9, r.px, 0.0f, 0);
        ASSERT_EQ(p->st.attackDir, 1);
        spread.ballAt(5500.0f, 0.0f);
        game::Player* o = spread.at(r.slot, r.x, r.z);
        o->st.vel[0] = o->st.vel[1] = 0.0f;
        o->st.vel[2] = r.vz;
        const std::uint16_t toPlayer = plAngleBetween(r.x, r.z, r.px, 0.0f);
        o->st.moveDir = r.runsAtPlayer ? toPlayer : static_cast<std::uint16_t>(toPlayer + 0x8000);
        EXPECT_EQ(p->situationEvalB(10, r.r), r.want);
    }
}

// The side volley's motion is the one whose foot mark lies nearest the
// ball's height: 205 (271), 256 (272) and 312 (273) up for a 1.80 m player,
// tried in the order 272, 273, 271, ties keeping the earlier.
TEST_F(VolleyWorld, TheSideVolleyMotionByHeight)
{
    game::Player* p = striker(9, 9000.0f, 0.0f, 0);
    const struct {
        std::int32_t y;
        std::uint16_t want;
    } rows[] = {
        {-200, 271}, {-230, 271}, {-231, 272}, {-256, 272}, {-284, 272}, {-285, 273}, {-400, 273}, {0, 271},
    };
    for (const auto& r : rows)
        EXPECT_EQ(p->pickSideVolleyMotion(r.y), r.want) << r.y;
}

// Slot 9 (attacking +x) stands 9.6 m out facing the goal; a cross from
// his left front reaches 1.22 m up at path frame 16, level with the foot
// mark of the high side volley (273) and 50 beyond it. He jumps side-on
// into it (action 31): 273 by the height, unmirrored (the ball comes to his
// right foot's side); the run covers the 50 in 17 frames: round(50 x 256
// / 17) = 753, under every cap of a standing player (3584); no jump is
// needed (level), and his body turns toward the side-on line by at most
// 8192 (it lies a quarter turn off his facing 0): 0xE000.
TEST_F(VolleyWorld, ACrossAtHipHeightIsVolleyedSideOn)
{
    game::Player* p = striker(9, 11000.0f, 0.0f, 0);
    s->gameToucherLog[0] = 16;
    sideVolleyCross(p, -312.0f);
    p->setAction(7, 0);
    ASSERT_TRUE(p->tryStartSideVolley());
    EXPECT_EQ(p->st.action, 31);
    EXPECT_EQ(p->st.subState, 0);
    EXPECT_EQ(p->anime->f.motionId, 273);
    EXPECT_EQ(p->anime->f.mirror, 0);
    EXPECT_EQ(p->st.speed, 753);
    EXPECT_EQ(p->st.vel[1], 0.0f);
    EXPECT_EQ(p->st.facing, 0xE000);
    // At the goal: the mouth (1878 wide) seen from 2360 away.
    EXPECT_LE(plAngleDiff8(p->st.kickAim, 0), 16);
}

// Each row changes one thing of the cross above; the start test refuses
// and leaves the player as he was.
TEST_F(VolleyWorld, TheSideVolleyIsRefused)
{
    struct Row {
        const char* what;
        std::uint8_t ability;     // byte 2 of the second block
        std::int32_t speed;
        std::uint16_t facing;
        float height;             // of the ball at frame 16
        bool farFromGoal;         // more than 24 m (as sensed)
        bool opponentNear;        // 300 from the ball's point
    } rows[] = {
        {"the volley rating below 85", 84, 0, 0, -312.0f, false, false},
        {"running faster than 4864", 90, 4865, 0, -312.0f, false, false},
        {"the ball behind him (92/256 off his facing)", 90, 0, 0x8000, -312.0f, false, false},
        {"the ball lower than 288 (R(288) for 1.80 m)", 90, 0, 0, -280.0f, false, false},
        {"more than 24 m from goal", 90, 0, 0, -312.0f, true, false},
        {"an opponent within 2.25 m of the ball's point", 90, 0, 0, -312.0f, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        game::Player* o = spread.at(20, -9000.0f + 700.0f * 20.0f, 6000.0f);
        game::Player* p = striker(9, 11000.0f, 0.0f, r.facing);
        abilities[2] = r.ability;
        s->gameToucherLog[0] = 16;
        sideVolleyCross(p, r.height);
        if (r.opponentNear) {
            game::Ball* b = spread.ball();
            spread.at(20, b->pathX[16], b->pathZ[16] + 300.0f);
            o->st.moveDir = static_cast<std::uint16_t>(plAngleBetween(o->st.pos[0], o->st.pos[2], 11000.0f, 0.0f) + 0x8000);
        }
        if (r.farFromGoal)
            p->st.goalDistSq = 37748737;
        p->st.speed = r.speed;
        p->setAction(7, 0);
        const std::uint16_t facing = p->st.facing;
        EXPECT_FALSE(p->tryStartSideVolley());
        EXPECT_EQ(p->st.action, 7);
        EXPECT_EQ(p->st.speed, r.speed);
        EXPECT_EQ(p->st.facing, facing);
        abilities[2] = 90;
    }
}

// Slot 9 runs at 4000 toward the goal 9.6 m away; a low cross (14000)
// comes across 300 beyond the diving header's head mark (0.55 m up) at
// path frame 10, at 0.55 m. He dives (action 66, motion 794): the run
// needed, round(300 x 256 / 11), is above the 4864 a dive needs, and is
// capped at his run speed + 1024 = 5024 (more than the floor 3072); the
// ball is level with the mark, so no drop: round((-140 + 141) x 256 / 11
// / 256) = 0.
TEST_F(VolleyWorld, ALowCrossIsMetWithADivingHeader)
{
    game::Player* p = striker(9, 11000.0f, 0.0f, 0);
    s->gameToucherLog[0] = 16;
    p->st.speed = 4000;
    diveCross(p, 300.0f, -140.0f);
    p->st.speed = 4000;
    p->setAction(1, 0);
    ASSERT_TRUE(p->tryStartDivingHeader());
    EXPECT_EQ(p->st.action, 66);
    EXPECT_EQ(p->anime->f.motionId, 794);
    EXPECT_EQ(p->st.speed, 5024);
    EXPECT_EQ(p->st.vel[1], 0.0f);
    EXPECT_LE(plAngleDiff8(p->st.kickAim, 0), 16);
}

// Each row changes one thing of the dive above; the start test refuses.
TEST_F(VolleyWorld, TheDivingHeaderIsRefused)
{
    struct Row {
        const char* what;
        std::uint16_t moveDir;
        float h;
        bool far;
    } rows[] = {
        {"running 32/256 off his facing", 0x2000, -140.0f, false},
        {"more than 16 m from goal", 0, -140.0f, true},
        {"the ball lower than 96 (R(96) for 1.80 m)", 0, -90.0f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        game::Player* p = striker(9, 11000.0f, 0.0f, 0);
        s->gameToucherLog[0] = 16;
        diveCross(p, 300.0f, r.h);
        p->st.speed = 4000;
        p->st.moveDir = r.moveDir;
        if (r.far)
            p->st.goalDistSq = 16777217;
        p->setAction(1, 0);
        EXPECT_FALSE(p->tryStartDivingHeader());
        EXPECT_EQ(p->st.action, 1);
        EXPECT_EQ(p->st.speed, 4000);
    }
}

// Slot 9 stands 11.6 m out with his back to the goal (facing 0x8000, the
// attack along 0); a ball played back to him reaches his feet at path
// frame 20 (the key frame of 398 from its first frame). He turns into a
// bicycle volley (action 32, motion 398: the goal lies 96/256 turn and more
// off his facing, and so does his side's attack), facing away from the aim.
TEST_F(VolleyWorld, ABallToAPlayerWithHisBackToGoalIsVolleyedOverHead)
{
    game::Player* p = striker(9, 10500.0f, 0.0f, 0x8000);
    s->gameToucherLog[0] = 16;
    flyThrough(0x8000, 6000, 5.0f, 20, 10480.0f, -60.0f, 0.0f);
    plAiSense(p, 1);
    p->setAction(1, 0);
    ASSERT_TRUE(p->tryStartTurnVolley());
    EXPECT_EQ(p->st.action, 32);
    EXPECT_EQ(p->anime->f.motionId, 398);
    EXPECT_EQ(p->st.facing, static_cast<std::uint16_t>(p->st.kickAim + 0x8000));
    EXPECT_LE(plAngleDiff8(p->st.kickAim, 0), 16);
}

// The bicycle volley and the diving header above, bumped before the
// strike: the run-through reaction (389, no key frame in it) takes over
// the motion, his action kept. The strike is missed, not waited for: he
// lands out of the reaction and leaves the action, and the reaction never
// plays the ball.
TEST_F(VolleyWorld, ABumpBeforeTheAirStrikeEndsItWithItsReaction)
{
    for (const bool dive : {true, false}) {
        SCOPED_TRACE(dive ? "the diving header" : "the bicycle volley");
        game::Player* p = nullptr;
        std::uint16_t action = 0;
        if (dive) {
            p = striker(9, 11000.0f, 0.0f, 0);
            s->gameToucherLog[0] = 16;
            p->st.speed = 4000;
            diveCross(p, 300.0f, -140.0f);
            p->st.speed = 4000;
            p->setAction(1, 0);
            ASSERT_TRUE(p->tryStartDivingHeader());
            action = 66;
        } else {
            p = striker(9, 10500.0f, 0.0f, 0x8000);
            s->gameToucherLog[0] = 16;
            flyThrough(0x8000, 6000, 5.0f, 20, 10480.0f, -60.0f, 0.0f);
            plAiSense(p, 1);
            p->setAction(1, 0);
            ASSERT_TRUE(p->tryStartTurnVolley());
            action = 32;
        }
        ASSERT_EQ(p->st.action, action);
        spread.match.screen->passUpdateDown = false;
        spread.match.frame();
        ASSERT_EQ(p->st.action, action);
        ASSERT_EQ(p->st.subState, 0) << "struck before the bump";
        s->ballControllerId = p->st.playerId;
        p->contactReaction(389, 0);
        ASSERT_EQ(p->anime->f.motionId, 389);
        int frames = 0;
        while (p->st.action == action && frames < 160) {
            spread.match.frame();
            ++frames;
            if (p->st.action == action)
                EXPECT_NE(s->gameToucherLog[0], 9) << "the reaction played the ball";
        }
        EXPECT_NE(p->st.action, action) << "still in the strike after " << frames << " frames, sub-state "
                                        << p->st.subState << ", motion " << p->anime->f.motionId;
        EXPECT_NE(s->ballControllerId, p->st.playerId) << "the bumped striker kept the ball";
        s->ballControllerId = 0xFF;
    }
}

TEST_F(VolleyWorld, TheTurningVolleyIsRefused)
{
    struct Row {
        const char* what;
        std::uint16_t facing;
        std::uint8_t rating;   // bytes 2 and 22 of the second block
        bool far;
    } rows[] = {
        {"facing the goal", 0, 90, false},
        {"both volley ratings below 75", 0x8000, 74, false},
        {"more than 20 m from goal", 0x8000, 90, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        game::Player* p = striker(9, 10500.0f, 0.0f, r.facing);
        abilities[2] = abilities[22] = r.rating;
        s->gameToucherLog[0] = 16;
        flyThrough(0x8000, 6000, 5.0f, 20, 10480.0f, -60.0f, 0.0f);
        plAiSense(p, 1);
        if (r.far)
            p->st.goalDistSq = 26214401;
        p->setAction(1, 0);
        EXPECT_FALSE(p->tryStartTurnVolley());
        EXPECT_EQ(p->st.action, 1);
        EXPECT_EQ(p->st.facing, r.facing);
        abilities[2] = abilities[22] = 90;
    }
}

// Slot 9 stands 11.6 m out facing the goal; a ball comes back toward him
// at 0.59 m and lies 100 in front of him at path frame 10. He strikes it
// first time at knee height: the shot (action 4) entered at sub-state 39
// with motion 1055, whose contact point is the pelvis above his feet; the
// run covers the 100 over the motion's travel to its key frame (31 steps
// of 256): round(100 x 65536 / 7936) = 826.
TEST_F(VolleyWorld, AKneeHighBallIsShotFirstTime)
{
    game::Player* p = striker(9, 10500.0f, 0.0f, 0);
    s->gameToucherLog[0] = 16;
    flyThrough(0xC000, 9000, 0.0f, 10, 10600.0f, -150.0f, 0.0f);
    plAiSense(p, 1);
    p->setAction(1, 0);
    ASSERT_TRUE(p->tryStartFirstTimeShot());
    EXPECT_EQ(p->st.action, 4);
    EXPECT_EQ(p->st.subState, 39);
    EXPECT_EQ(p->anime->f.motionId, 1055);
    EXPECT_EQ(p->st.speed, 826);
    EXPECT_EQ(p->st.motionSpeed, 826);
}

// The shot start's one-touch code 41 is that first-time shot: asked for
// it in the same situation he starts the shot at sub-state 39.
TEST_F(VolleyWorld, CodeFortyOneIsTheFirstTimeShot)
{
    game::Player* p = striker(9, 10500.0f, 0.0f, 0);
    s->gameToucherLog[0] = 16;
    flyThrough(0xC000, 9000, 0.0f, 10, 10600.0f, -150.0f, 0.0f);
    plAiSense(p, 1);
    p->setAction(1, 0);
    ASSERT_TRUE(p->oneTouchStartTest(41));
    EXPECT_EQ(p->st.action, 4);
    EXPECT_EQ(p->st.subState, 39);
    EXPECT_EQ(p->anime->f.motionId, 1055);
}

TEST_F(VolleyWorld, TheFirstTimeShotIsRefused)
{
    struct Row {
        const char* what;
        std::int32_t speed;
        std::uint16_t facing, moveDir;
        float h;
        bool opponentNear;
    } rows[] = {
        {"running above 2048 48/256 off his facing", 3000, 0, 0x3000, -150.0f, false},
        {"the ball at F(10) lower than 64", 0, 0, 0, -50.0f, false},
        {"facing 64/256 off the goal", 0, 0x4000, 0x4000, -150.0f, false},
        {"an opponent within 1 m of the ball's point", 0, 0, 0, -150.0f, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        spread.at(20, -9000.0f + 700.0f * 20.0f, 6000.0f);
        game::Player* p = striker(9, 10500.0f, 0.0f, r.facing);
        s->gameToucherLog[0] = 16;
        flyThrough(0xC000, 9000, 0.0f, 10, 10600.0f, r.h, 0.0f);
        if (r.opponentNear) {
            game::Player* o = spread.at(20, 10600.0f, 200.0f);
            o->st.moveDir = 0;
        }
        plAiSense(p, 1);
        p->st.speed = r.speed;
        p->st.moveDir = r.moveDir;
        p->setAction(1, 0);
        EXPECT_FALSE(p->tryStartFirstTimeShot());
        EXPECT_EQ(p->st.action, 1);
        EXPECT_EQ(p->st.speed, r.speed);
    }
}

// The one-touch chooser of the shot start (asked once a frame as the ball
// comes): a ball lofted across into the box (lift 60) and dropping to him
// above 1 m is volleyed (34) — the striker's side-volley rating (80) is
// below the side volley's 85 and he faces the goal, so neither side nor
// turning volley takes it; a ground pass across him 17.6 m out is struck
// first time (30).
TEST_F(VolleyWorld, TheChooserVolleysADroppingBallAndStrikesAGroundPass)
{
    {
        game::Player* p = striker(9, 11000.0f, 0.0f, 0);
        abilities[2] = 80;
        game::Ball* b = spread.ball();
        s->gameToucherLog[0] = 16;
        b->pos[0] = 11000.0f;
        b->pos[1] = -28.0f;
        b->pos[2] = -3000.0f;
        b->launch(nullptr, 0xC000, 8000, 60.0f, false);
        b->predictPath(game::kBallPathFrames);
        p->setAction(1, 0);
        std::int32_t r = 255;
        float y = 0.0f;
        for (int f = 0; f < 150 && r == 255; ++f) {
            plAiSense(p, 1);
            y = b->pathY[0];
            r = p->tryStartShot(0);
            if (r == 255)
                b->frameUpdate();
        }
        EXPECT_EQ(r, 34);
        EXPECT_EQ(p->st.action, 34);
        EXPECT_LE(y, -256.0f) << "volleyed below 1 m";
        abilities[2] = 90;
    }
    {
        game::Player* p = striker(9, 9000.0f, 0.0f, 0);
        p->st.reachSpeed = 16000;
        s->gameToucherLog[0] = 16;
        game::Ball* b = spread.ball();
        b->pos[0] = 8936.0f;
        b->pos[1] = -28.0f;
        b->pos[2] = 700.0f;
        b->kick(nullptr, 12000, 0x4000, 0.0f);
        b->predictPath(game::kBallPathFrames);
        plAiSense(p, 1);
        p->setAction(1, 0);
        EXPECT_EQ(p->tryStartShot(0), 30);
        EXPECT_EQ(p->st.action, 30);
    }
}

// The ground pass of the chooser above, met by the one-touch alternative
// of the lofted pass and the clearance: in the attacking half it is the
// shot start's first-time strike (30), and it answers non-zero. The shot
// start strikes the same pass first time for nobody who already has the ball
// at his feet (its holder, or its controller while it lies lower than his
// knee) or while a goalkeeper holds it.
TEST_F(VolleyWorld, TheOneTouchAlternativeAndWhoMayNotStrikeFirstTime)
{
    enum Who { kNobody, kHolder, kController, kKeeperHands };
    const struct {
        const char* what;
        Who who;
        std::int32_t want;
    } rows[] = {
        {"nobody has the ball", kNobody, 1},
        {"he holds it", kHolder, 0},
        {"he controls it at his feet", kController, 0},
        {"it lies in a keeper's hands", kKeeperHands, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        game::Player* p = striker(9, 9000.0f, 0.0f, 0);
        p->st.reachSpeed = 16000;
        s->gameToucherLog[0] = 16;
        game::Ball* b = spread.ball();
        b->pos[0] = 8936.0f;
        b->pos[1] = -28.0f;
        b->pos[2] = 700.0f;
        b->kick(nullptr, 12000, 0x4000, 0.0f);
        b->predictPath(game::kBallPathFrames);
        plAiSense(p, 1);
        s->ballHolderId = r.who == kHolder ? p->st.playerId : 0xFF;
        s->ballControllerId = r.who == kController ? p->st.playerId : 0xFF;
        b->keeperState = r.who == kKeeperHands ? 1 : 0;
        p->setAction(1, 0);
        if (r.want != 0)
            EXPECT_EQ(p->tryOneTouchPlay(4096 * 4096), 1);
        else
            EXPECT_EQ(p->tryStartShot(0), 255);
        EXPECT_EQ(p->st.action, r.want != 0 ? 30 : 1);
        b->keeperState = 0;
    }
}

}  // namespace
