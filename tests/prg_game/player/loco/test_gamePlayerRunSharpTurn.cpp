// The sharp turn of a free run: a fast runner whose target swings behind
// him turns with a running turn or stops and starts again, and in either
// case reaches his target instead of running on the wrong way.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdint>

#include "prg_game/gameTestSupport.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class SharpTurn : public anmtest::CatalogueArchives {
protected:
    bool startMatch()
    {
        if (!match.build())
            return false;
        game::Manager* m = match.manager;
        sysActorMessage setUp;
        setUp.code = gameMsg::kSetUp;
        setUp.force = 1;
        zqNode::sendMessageEx(m, true, setUp.code, &setUp);
        match.frame();
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = m->getPlayerRef(slot);
            if (p == nullptr || p->anime == nullptr)
                return false;
            // Spread out so that nobody meets another body on his way.
            p->st.pos[0] = static_cast<float>((slot <= 11 ? -1 : 1) * static_cast<int>(500 + 800 * (slot % 11)));
            p->st.pos[2] = static_cast<float>(-6000 + 1000 * static_cast<int>(slot % 12));
            p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        }
        gameSetTopState(m, 2);
        gameSetPhase(m, 0);
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            plAiSetBehaviour(m->getPlayerRef(slot), 55);
        return true;
    }

    game::Player* player(std::uint32_t slot) { return match.manager->getPlayerRef(slot); }

    void TearDown() override
    {
        match.end();
        CatalogueArchives::TearDown();
    }

    gametest::Match match;
};

TEST_F(SharpTurn, TheTurnTakenByMotionSpeedAndLook)
{
    ASSERT_TRUE(startMatch());
    game::Player* p = player(6);
    struct Case {
        std::int32_t motion, speed;
        std::uint16_t look;
        std::int32_t wantMotion;  // -1: the motion is left alone
        std::uint16_t wantSub;
    } cases[] = {
        // 100/256 turn off the movement: the wide running turn, 188 above
        // 5376 and 189 up to it, carried by its own step (14).
        {842, 6000, 100 * 256, 188, 14},
        {842, 5376, 100 * 256, 189, 14},
        {182, 4000, 0x9C00, 189, 14},
        {842, 6000, 96 * 256, 188, 14},
        // No wide turn: from a motion that is no run, below 1536, or with
        // the look less than 96/256 turn off the movement (where a cut
        // would keep him running the wrong way), he stops first.
        {846, 6000, 100 * 256, -1, 16},
        {842, 1535, 100 * 256, -1, 16},
        {842, 6000, 95 * 256, -1, 16},
        {842, 6401, 50 * 256, -1, 16},
        {842, 6000, 31 * 256, -1, 16},
    };
    for (const Case& c : cases) {
        p->anime->startMotionAt(c.motion, 0.0f, false, 0.0f, 0);
        p->st.speed = c.speed;
        p->st.facing = 0;
        p->st.moveDir = 0;
        p->st.subState = 1;
        p->turnWhileRunning(c.look);
        EXPECT_EQ(p->st.subState, c.wantSub) << c.motion << " " << c.speed << " " << c.look;
        EXPECT_EQ(p->anime->f.motionId, c.wantMotion < 0 ? c.motion : c.wantMotion)
            << c.motion << " " << c.speed << " " << c.look;
    }
}

TEST_F(SharpTurn, TheWideTurnAimsAtTheLook)
{
    ASSERT_TRUE(startMatch());
    game::Player* p = player(7);
    p->anime->startMotionAt(842, 0.0f, false, 0.0f, 0);
    p->st.speed = 6000;
    p->st.facing = 0;
    p->st.moveDir = 0;
    p->turnWhileRunning(25600);
    ASSERT_EQ(p->anime->f.motionId, 188);
    // The look lies on the increasing side: no mirror, the facing goes up.
    EXPECT_EQ(p->anime->f.mirror, 0);
    EXPECT_EQ(p->st.targetDir2, 25600);
    EXPECT_EQ(p->st.targetFacing, 0);
    // 25600 over the motion's frames less two, then 14/10.
    const std::int32_t n = anmArcEntryFrames(188) - 2;
    ASSERT_GT(n, 0);
    EXPECT_EQ(p->st.turnRate, static_cast<std::int16_t>(25600 / n * 14 / 10));
}

// A fast run away from the ball at the centre spot, his target 12 m behind
// him and the player looking at the ball: he takes the wide turn, which
// ends his run, and then goes back and stands at his target instead of
// running on the wrong way.
TEST_F(SharpTurn, ARunnerWhoseTargetSwingsBehindHimReachesIt)
{
    ASSERT_TRUE(startMatch());
    struct Case {
        std::uint32_t slot;
        std::int32_t speed;
    } cases[] = {{15, 6000}, {16, 5000}};
    for (const Case& c : cases) {
        game::Player* p = player(c.slot);
        const float x0 = p->st.pos[0];
        const float z0 = p->st.pos[2];
        ASSERT_GT(x0, 0.0f);
        p->anime->startMotionAt(842, 0.0f, false, 0.0f, 0);
        p->st.facing = 0;
        p->st.moveDir = 0;
        p->st.heldFacing = 0;
        const float tx = x0 - 3072.0f;
        p->st.targetX = tx;
        p->st.targetZ = z0;
        plrun::targetSpeed(*p) = 6400;
        plrun::setArrivalRadius(*p, 0x4000);
        plrun::setMovementKind(*p, 0);
        p->setAction(7, 0);
        p->st.speed = c.speed;
        bool turned = false;
        float farthest = 0.0f;
        int f = 0;
        for (; f < 60 * 20; ++f) {
            match.frame();
            ASSERT_EQ(p->st.action, 7) << "slot " << c.slot << " frame " << f;
            ASSERT_TRUE(std::isfinite(p->st.pos[0]) && std::isfinite(p->st.pos[2]));
            turned = turned || p->anime->f.motionId == 188 || p->anime->f.motionId == 189;
            farthest = std::max(farthest, p->st.pos[0] - x0);
            if (f > 30 && p->st.speed == 0 && std::hypot(p->st.pos[0] - tx, p->st.pos[2] - z0) < 512.0f)
                break;
        }
        EXPECT_TRUE(turned) << "slot " << c.slot;
        EXPECT_LT(f, 60 * 20) << "slot " << c.slot << " sub-state " << p->st.subState << " motion "
                              << p->anime->f.motionId << " at " << p->st.pos[0] << ", " << p->st.pos[2];
        // The turn carries him on the wrong way for a metre at most.
        EXPECT_LT(farthest, 256.0f) << "slot " << c.slot;
    }
}

// A pivot started with whatever mirror flag the run had must still turn:
// its continuation turns while the flag agrees with the side of the aim
// (194 the other way round), and the run's own flag could end it at once.
TEST_F(SharpTurn, APivotTurnsWhateverTheRunsMirrorFlag)
{
    ASSERT_TRUE(startMatch());
    game::Player* p = player(8);
    struct Case {
        std::uint16_t b, c;
        std::int32_t pivot;
        int runMirror;
    } cases[] = {
        // b and c together (x = 0): 196; b on the increasing side.
        {0x3000, 0x3000, 196, 0},
        {0x3000, 0x3000, 196, 1},
        // b on the decreasing side.
        {0xD000, 0xD000, 196, 0},
        {0xD000, 0xD000, 196, 1},
        // x = 32/256 below the turn to c (80/256), same side: 194.
        {0x3000, 0x5000, 194, 0},
        {0x3000, 0x5000, 194, 1},
    };
    for (const Case& c : cases) {
        p->anime->startMotionAt(842, 0.0f, c.runMirror != 0, 0.0f, 0);
        p->st.speed = 5000;
        p->st.facing = 0;
        // The movement 48/256 off the facing: no turn motion, a pivot.
        p->st.moveDir = 0x3000;
        EXPECT_EQ(p->startTurnOrPivot(c.b, c.c, 5000, 5000), 1);
        ASSERT_EQ(p->anime->f.motionId, c.pivot) << c.b << " " << c.c;
        EXPECT_EQ(p->continueTurn(c.b, 5000), 0) << c.b << " " << c.runMirror;
        // The facing came round toward b, the shorter way, and the movement
        // follows it.
        const auto turned = static_cast<std::int16_t>(p->st.facing);
        if (c.b == 0x3000)
            EXPECT_GT(turned, 0) << c.runMirror;
        else
            EXPECT_LT(turned, 0) << c.runMirror;
        EXPECT_EQ(p->st.moveDir, p->st.facing);
    }
}

}  // namespace
