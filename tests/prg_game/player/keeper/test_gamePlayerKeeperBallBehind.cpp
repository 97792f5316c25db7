// A loose ball lying still in the goalkeeper's own box, behind him toward
// his goal, with nobody else near: he goes to it. The save he starts for
// it plays up to its key frame instead of being dropped on its first frame
// (which the decision chain would answer by starting it again the next
// frame, for ever).
// Slot 1 defends the goal at x = -13465 and faces +x (angle 0) toward the
// pitch.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class KeeperBallBehind : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        s = game::gameMatch();
        s->ballHolderId = 0xFF;
        s->ballControllerId = 0xFF;
        k = m.player(1);
        ASSERT_NE(k, nullptr);
        ASSERT_EQ(k->st.role, 0);
        for (auto& a : abilities)
            a = 60;
        k->abilities = abilities;
        k->abilities2 = abilities;
        k->st.attackDir = 1;
        k->st.baseFacing = 0;
        k->st.speed = 0;
        k->st.kickClock = 300.0f;
        m.at(1, -12600.0f, 0.0f);
        k->st.facing = k->st.moveDir = 0;
        // The ball rolled past him toward his goal and stopped 640 (2.5 m)
        // behind him, well inside his box.
        m.ballAt(-13240.0f, 0.0f);
        game::Ball* b = m.ball();
        b->pos[1] = -28.0f;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = -28.0f;
        b->touchKind = 11;
        b->dir = 0x8000;
        // The computer steers him: no cursor holds him.
        for (gameCursor& c : m.match.manager->cursors->cursor)
            if (c.held == k->st.slot)
                c.held = 0;
    }
    float distToBall() const
    {
        const game::Ball* b = m.match.manager->ball;
        return std::sqrt((k->st.pos[0] - b->pos[0]) * (k->st.pos[0] - b->pos[0]) +
                         (k->st.pos[2] - b->pos[2]) * (k->st.pos[2] - b->pos[2]));
    }
    gametest::SpreadMatch m;
    game::MatchState* s = nullptr;
    game::Player* k = nullptr;
    std::uint8_t abilities[48] = {};
};

// Motions 573 (a ground save) and 1098 (a block) do not end with the ball
// in his hands; started for a ball that nobody of his side has, they still
// play from frame 0 up to their key frame, in action 135 sub-state 1.
TEST_F(KeeperBallBehind, ASaveForALooseBallPlaysToItsKeyFrame)
{
    for (const std::uint16_t motion : {573, 1098}) {
        const anmMotion* r = anmArcEntry(motion);
        ASSERT_NE(r, nullptr) << motion;
        const std::int32_t key = r->keyFrame();
        ASSERT_GT(key, 2) << motion << ": the motion needs frames before its key frame";
        m.at(1, -12600.0f, 0.0f);
        k->st.speed = 900;
        k->st.stickInput = 0x10000;
        k->keeper.planMotion = motion;
        k->keeper.motionMirror = 0;
        // The chain's caller starts the planned motion with the action.
        k->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
        k->setAction(135, 0);
        for (std::int32_t frame = 0; frame + 1 < key; ++frame) {
            k->keeperJumpStep();
            ASSERT_EQ(k->st.action, 135) << motion << ", frame " << frame;
            ASSERT_EQ(k->st.subState, 1) << motion << ", frame " << frame;
            ASSERT_EQ(plMotionId(k->anime), motion) << motion << ", frame " << frame;
        }
    }
}

// Left alone with the ball, he is at it (within 128, half a metre) or
// holds it within five seconds, and ten seconds on he is still at it: he
// neither walks off nor loops away from it.
TEST_F(KeeperBallBehind, HeGoesToTheBallAndStaysAtIt)
{
    k->setAction(130, 0);
    int reachedAt = -1;
    for (int frame = 0; frame < 900; ++frame) {
        m.match.frame();
        if (reachedAt < 0 && (s->ballHolderId == k->st.playerId || distToBall() <= 128.0f))
            reachedAt = frame;
    }
    EXPECT_GE(reachedAt, 0) << "never reached the ball";
    EXPECT_LT(reachedAt, 300);
    EXPECT_TRUE(s->ballHolderId == k->st.playerId || distToBall() <= 128.0f)
        << "keeper at (" << k->st.pos[0] << ", " << k->st.pos[2] << ") in " << int(k->st.action) << "/" << k->st.subState
        << ", ball at (" << m.ball()->pos[0] << ", " << m.ball()->pos[2] << ")";
}

}  // namespace
