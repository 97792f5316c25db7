// The start tests of the airborne first-time strikes (the side volley 31,
// the turning volley 32, the diving header 66, the first-time shot at knee
// height 4/39), the pressure test at a point of the ball's path, and the
// one-touch chooser of the shot start.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "prg_game/gameTestSupport.h"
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
        game::Player* p = spread.at(slot, x, z);
        p->abilities = abilities;
        p->abilities2 = abilities;
        p->st.facing = p->st.moveDir = facing;
        p->st.baseFacing = 0;
        p->st.speed = 0;
        p->st.kickClock = 200.0f;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        return p;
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

}  // namespace
