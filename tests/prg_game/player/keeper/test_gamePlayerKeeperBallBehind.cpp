// A loose ball lying still in the goalkeeper's own box, behind him toward
// his goal, with nobody else near: he goes to it. The save he starts for
// it plays up to its key frame instead of being dropped on its first frame
// (which the decision chain would answer by starting it again the next
// frame, for ever).
// Slot 1 defends the goal at x = -13465 and faces +x (angle 0) toward the
// pitch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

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
// holds it within five seconds, and ten seconds on he is still at it or has
// played it away from his hands up the pitch: he neither walks off nor loops
// away from it, and never puts it over his own line.
TEST_F(KeeperBallBehind, HeGoesToTheBallAndStaysAtIt)
{
    k->setAction(130, 0);
    int reachedAt = -1;
    bool held = false;
    for (int frame = 0; frame < 900; ++frame) {
        m.match.frame();
        held = held || s->ballHolderId == k->st.playerId;
        if (reachedAt < 0 && (s->ballHolderId == k->st.playerId || distToBall() <= 128.0f))
            reachedAt = frame;
        ASSERT_GT(m.ball()->pos[0], -13465.0f) << "over his own line at frame " << frame;
    }
    EXPECT_GE(reachedAt, 0) << "never reached the ball";
    EXPECT_LT(reachedAt, 300);
    const bool releasedUpfield = held && m.ball()->pos[0] > -9264.0f;
    EXPECT_TRUE(s->ballHolderId == k->st.playerId || distToBall() <= 128.0f || releasedUpfield)
        << "keeper at (" << k->st.pos[0] << ", " << k->st.pos[2] << ") in " << int(k->st.action) << "/" << k->st.subState
        << ", ball at (" << m.ball()->pos[0] << ", " << m.ball()->pos[2] << ")";
}

// The ball he let go from his feet lies still 2 m ahead of him and he still
// has possession; an opponent who ran up stands just beyond it and waits
// for him (the wait of a player who yields to the keeper). He does not
// wait too: he takes it into his hands.
TEST_F(KeeperBallBehind, HeTakesHisOwnBallWithAnOpponentWaitingAtIt)
{
    m.ballAt(-12400.0f, 0.0f);
    game::Ball* b = m.ball();
    b->pos[1] = -28.0f;
    for (int i = 0; i < game::kBallPathFrames; ++i)
        b->pathY[i] = -28.0f;
    b->touchKind = 5;
    // He met an opponent's pass with his feet: the ball is his to handle.
    b->toucherLog[0] = static_cast<std::uint8_t>(k->st.slot);
    b->touchKindLog[0] = 0;
    b->toucherLog[1] = 20;
    b->touchKindLog[1] = 1;
    s->ballControllerId = k->st.playerId;
    s->gameToucherLog[0] = static_cast<std::uint8_t>(k->st.slot);
    game::Player* o = m.at(20, -12290.0f, 0.0f);
    ASSERT_NE(o, nullptr);
    o->st.facing = o->st.moveDir = 0x8000;
    o->st.speed = 0;
    o->setAction(24, 7);
    o->st.waitTimer = 16;
    k->setAction(157, 0);
    int heldAt = -1;
    for (int frame = 0; frame < 300 && heldAt < 0; ++frame) {
        m.match.frame();
        if (s->ballHolderId == k->st.playerId)
            heldAt = frame;
        ASSERT_GT(m.ball()->pos[0], -13465.0f) << "over his own line at frame " << frame;
    }
    EXPECT_GE(heldAt, 0) << "keeper at (" << k->st.pos[0] << ", " << k->st.pos[2] << ") in " << int(k->st.action)
                         << "/" << k->st.subState << "; opponent at (" << o->st.pos[0] << ", " << o->st.pos[2]
                         << ") in " << int(o->st.action) << "/" << o->st.subState << "; ball at (" << b->pos[0]
                         << ", " << b->pos[2] << ")";
}

// A ball that ran off him in a save has come to rest at his feet. Nobody
// holds it, but possession is still his. An opponent who ran up stands by it,
// facing away from the way it last ran, and waits for him. He does not wait
// too: he takes it into his hands.
TEST_F(KeeperBallBehind, HeTakesTheBallThatRanOffHimWithAnOpponentWaitingAtIt)
{
    m.ballAt(k->st.pos[0] + 60.0f, 40.0f);
    game::Ball* b = m.ball();
    b->pos[1] = -28.0f;
    for (int i = 0; i < game::kBallPathFrames; ++i)
        b->pathY[i] = -28.0f;
    b->touchKind = 11;
    b->dir = 0x8000;
    b->toucherLog[0] = static_cast<std::uint8_t>(k->st.slot);
    b->touchKindLog[0] = 0;
    b->toucherLog[1] = 20;
    b->touchKindLog[1] = 1;
    s->gameToucherLog[0] = static_cast<std::uint8_t>(k->st.slot);
    game::Player* o = m.at(20, b->pos[0] + 130.0f, 40.0f);
    ASSERT_NE(o, nullptr);
    o->st.facing = o->st.moveDir = 0;
    o->st.speed = 0;
    o->setAction(24, 7);
    o->st.waitTimer = 16;
    k->setAction(157, 0);
    int heldAt = -1;
    for (int frame = 0; frame < 300 && heldAt < 0; ++frame) {
        // He keeps waiting, as the yield to the keeper makes him do, and he
        // is his side's player nearest the ball.
        m.match.manager->cursors->ballPlayerPair(1)[0] = 20;
        o->setAction(24, 7);
        o->st.waitTimer = 16;
        o->st.facing = o->st.moveDir = 0;
        o->st.speed = 0;
        m.match.frame();
        if (s->ballHolderId == k->st.playerId)
            heldAt = frame;
        ASSERT_GT(m.ball()->pos[0], -13465.0f) << "over his own line at frame " << frame;
    }
    EXPECT_GE(heldAt, 0) << "keeper at (" << k->st.pos[0] << ", " << k->st.pos[2] << ") in " << int(k->st.action)
                         << "/" << k->st.subState << "; opponent at (" << o->st.pos[0] << ", " << o->st.pos[2]
                         << ") in " << int(o->st.action) << "/" << o->st.subState << "; ball at (" << b->pos[0]
                         << ", " << b->pos[2] << ")";
}

// A still ball at his feet, in front of him, beside him or just behind him,
// with nobody else near: he goes down to it and has it in his hands within
// two seconds, and it never rolls over his line on the way.
struct AtHisFeet {
    const char* where;
    float dx, dz;
};

class KeeperBallAtHisFeet : public KeeperBallBehind, public ::testing::WithParamInterface<AtHisFeet> {};

TEST_P(KeeperBallAtHisFeet, HeHasItInHisHandsWithinTwoSeconds)
{
    const AtHisFeet& c = GetParam();
    m.ballAt(k->st.pos[0] + c.dx, k->st.pos[2] + c.dz);
    game::Ball* b = m.ball();
    b->pos[1] = -28.0f;
    for (int i = 0; i < game::kBallPathFrames; ++i)
        b->pathY[i] = -28.0f;
    k->setAction(130, 0);
    int heldAt = -1;
    for (int frame = 0; frame < 120 && heldAt < 0; ++frame) {
        m.match.frame();
        if (s->ballHolderId == k->st.playerId)
            heldAt = frame;
        ASSERT_GT(m.ball()->pos[0], -13465.0f) << "over his own line at frame " << frame;
    }
    EXPECT_GE(heldAt, 0) << "keeper at (" << k->st.pos[0] << ", " << k->st.pos[2] << ") in " << int(k->st.action)
                         << "/" << k->st.subState << ", ball at (" << b->pos[0] << ", " << b->pos[2] << ")";
}

INSTANTIATE_TEST_SUITE_P(Places, KeeperBallAtHisFeet,
                         ::testing::Values(AtHisFeet{"ahead", 100.0f, 0.0f}, AtHisFeet{"beside", 0.0f, 110.0f},
                                           AtHisFeet{"behind", -100.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<AtHisFeet>& i) { return std::string(i.param.where); });

}  // namespace
