// The take-ball decision: a defender standing in the path of a dribbler
// challenges for the ball, and nobody farther than 8 m from the ball
// starts a challenge except by the turn-back steal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstdint>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

// The stick bits of the octant of a direction.
std::uint32_t stickBits(std::uint16_t angle)
{
    static const std::uint32_t bits[8] = {32, 48, 16, 144, 128, 192, 64, 96};
    return bits[static_cast<std::uint16_t>(angle + 4096) >> 13];
}

class TakeBall : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        sysRandomSeed(&sysRandomProgram, 11);
        game::Manager* m = game::Manager::current();
        b = s.at(5, 0.0f, 0.0f);
        a = s.at(16, -700.0f, 0.0f);
        for (int side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        m->cursors->ballPlayerPair(1)[0] = a->st.slot;
        m->cursors->ballPlayerPair(0)[0] = b->st.slot;
    }

    // A dribbles along +x at speed 5000 with the ball rolling ahead of him
    // toward B, who stands on the line facing A. The ball lies dist in
    // front of B.
    void dribbleAt(float dist, std::int32_t ballSpeed = 5000)
    {
        // Everybody else back to his place far up the touch line.
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = s.player(slot);
            if (p == nullptr || p == a || p == b)
                continue;
            p->st.pos[0] = -9000.0f + 700.0f * static_cast<float>(slot);
            p->st.pos[2] = 6000.0f;
            p->st.speed = 0;
        }
        a->st.pos[0] = -dist - 200.0f;
        a->st.pos[2] = 0.0f;
        a->st.facing = a->st.moveDir = 0;
        a->st.speed = 5000;
        a->setAction(19, 0);
        b->st.pos[0] = b->st.pos[2] = 0.0f;
        b->st.facing = b->st.moveDir = 0x8000;
        b->st.speed = 0;
        b->setAction(0, 0);
        b->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        game::Ball* ball = s.ball();
        ball->pos[0] = -dist;
        ball->pos[1] = -28.0f;
        ball->pos[2] = 0.0f;
        ball->vspeed = 0.0f;
        ball->kick(nullptr, ballSpeed, 0, 0.0f);
        ball->predictPath(static_cast<std::int32_t>(game::kBallPathFrames));
        ball->touchKind = 1;
        ms->ballControllerId = ms->ballHolderId = a->st.playerId;
        ms->gameToucherLog[0] = a->st.slot;
        // What the perception pass leaves for B.
        b->st.ballAngle = 0x8000;
        b->st.ballDist = static_cast<std::int32_t>(dist);
        b->st.ballDistSq = static_cast<std::int32_t>(dist * dist);
        a->st.ballAngle = 0;
        a->st.ballDist = 200;
        a->st.ballDistSq = 40000;
        b->st.kickClock = a->st.kickClock = 600.0f;
        b->st.frameFlags = 0;
        b->st.savedAction = 255;
    }

    game::Player* a = nullptr;  // the dribbler
    game::Player* b = nullptr;  // the defender
};

// A dribbles along +x and B stands in his path facing him, the stick
// pushed a little to one side. As the ball comes on, B starts a challenge
// and, at the motion's key frame, either has the ball or A still has it;
// nobody else does, and B does not stay in the challenge past his motion.
TEST_F(TakeBall, ADefenderInTheDribblersPathChallengesAndWinsOrTheDribblerKeeps)
{
    struct Case {
        std::int32_t stick;  // the stick's offset from B's facing, in 1/256 turn
        std::int32_t touch;  // B's touch ability (first block byte 10)
    };
    const Case cases[] = {
        {-48, 60}, {-24, 60}, {24, 60}, {48, 60},   // both sides, two angles
        {-48, 99}, {48, 99}, {-24, 80}, {24, 80},   // finer touches
    };
    std::uint8_t abilities[48] = {};
    const std::uint8_t* kept = b->abilities;
    int wins = 0;
    for (const Case& c : cases) {
        // B's own ability block with the touch byte of the case.
        std::copy(kept, kept + 48, abilities);
        abilities[10] = static_cast<std::uint8_t>(c.touch);
        b->abilities = abilities;
        const auto input = static_cast<std::uint16_t>(0x8000 + c.stick * 256);
        // As A comes on, B asks every frame; the first start counts.
        bool started = false;
        for (float dist = 1200.0f; dist >= 300.0f && !started; dist -= 25.0f) {
            dribbleAt(dist);
            ms->plSteerOverride = stickBits(input);
            b->st.stickInput = 0;
            started = b->decideTakeBall() == 1;
        }
        ASSERT_TRUE(started) << c.stick << " " << c.touch;
        EXPECT_EQ(b->st.action, 2);
        const std::int32_t limit = plMotionFrames(plMotionId(b->anime)) * 4 + 60;
        a->st.active = 0;  // A runs on behind his ball without touching it
        bool won = false;
        int f = 0;
        for (; f < limit && b->st.action == 2; ++f) {
            s.match.frame();
            a->st.pos[0] += 5000.0f / 256.0f;
            won = won || ms->ballControllerId == b->st.playerId;
            const bool aKeeps = ms->ballControllerId == a->st.playerId;
            ASSERT_TRUE(won || aKeeps) << "the ball went elsewhere, frame " << f << " " << c.stick << " " << c.touch;
        }
        EXPECT_NE(b->st.action, 2) << "B is still in the challenge after " << f << " frames";
        wins += won ? 1 : 0;
        a->st.active = 1;
    }
    b->abilities = kept;
    // The ball runs into B's reach: his touch takes it in these cases.
    EXPECT_GT(wins, 0);
}

// The decision answers 0 for a ball farther than 8 m; only the turn-back
// steal, tried before that gate, may start farther away.
TEST_F(TakeBall, NothingStartsFartherThanEightMetresButTheTurnBackSteal)
{
    struct Case {
        std::int32_t ballDist;
        std::int32_t started;
    };
    for (const Case& c : {Case{2048, 1}, Case{2049, 0}, Case{3000, 0}}) {
        dribbleAt(700.0f);
        b->st.ballDist = c.ballDist;
        ms->plSteerOverride = stickBits(static_cast<std::uint16_t>(0x8000 + 24 * 256));
        EXPECT_EQ(b->decideTakeBall(), c.started) << c.ballDist;
        EXPECT_EQ(b->st.action, c.started != 0 ? 2 : 0) << c.ballDist;
    }
    // The steal: B faces -x with the ball at his feet; the other side's
    // lead player is 200 behind him and B's stick points at him.
    dribbleAt(700.0f);
    a->st.pos[0] = 200.0f;
    a->st.pos[2] = 0.0f;
    b->motionContactPoint(1187, 0, b->st.facing, b->anime->f.mirror);
    s.ballAt(ms->gameMotionContactPoint[0], ms->gameMotionContactPoint[2]);
    s.ball()->pos[1] = -28.0f;
    ms->ballControllerId = ms->ballHolderId = 0xFF;
    b->st.ballDistSq = 100;
    a->st.ballDistSq = 90000;
    b->st.ballDist = 3000;  // as the perception might leave it: far
    ms->plSteerOverride = stickBits(0);
    ASSERT_EQ(b->decideTakeBall(), 1);
    EXPECT_EQ(b->st.action, 2);
    EXPECT_EQ(b->st.subState, 217);
    EXPECT_EQ(plMotionId(b->anime), 1187);
    // Once a frame: a second call in the same frame answers 0.
    b->setAction(0, 0);
    EXPECT_EQ(b->decideTakeBall(), 0);
}

// A still ball 2 m in front of B, facing across the pitch, nobody holding it, and
// B holding the challenge button without the stick. The decision starts a
// technique; asked again by the challenge action before the motion's key
// frame, it must not start a technique again, or the button held would
// restart the motion every frame and it would never play the ball.
TEST_F(TakeBall, AButtonHeldWithoutTheStickDoesNotRestartARunningTechnique)
{
    dribbleAt(700.0f);
    a->st.pos[0] = -4000.0f;  // the dribbler far away
    a->setAction(0, 0);
    // B faces 15.5/256 turn off the octant the decision takes for his input
    // direction, just past the 14 below which a standing player does not
    // challenge at all.
    const std::uint16_t facing = 0x4F80;
    b->st.facing = b->st.moveDir = facing;
    game::Ball* ball = s.ball();
    s.ballAt(gameAngleXf(facing, 512.0f), gameAngleZf(facing, 512.0f));
    ball->pos[1] = -28.0f;
    ball->speed = 0;
    ball->predictPath(static_cast<std::int32_t>(game::kBallPathFrames));
    ball->touchKind = 1;
    ms->ballControllerId = ms->ballHolderId = 0xFF;
    b->st.ballAngle = facing;
    b->st.ballDist = 512;
    b->st.ballDistSq = 512 * 512;
    a->st.ballDistSq = 4000 * 4000;
    a->st.ballDist = 4000;
    ms->plSteerOverride = 0;
    b->st.stickInput = 0x200;
    ASSERT_EQ(b->decideTakeBall(), 1);
    ASSERT_EQ(b->st.action, 2);
    const std::int32_t motion = plMotionId(b->anime);
    const std::int32_t frame = plMotionFrame(b->anime);
    ASSERT_LT(frame, plMotionKey(b->anime));
    // The next frames, before the key frame: the challenge action's take
    // test asks again with the button still held, and nothing restarts.
    for (int f = 0; f < 3; ++f) {
        b->st.frameFlags = 0;
        b->st.stickInput = 0x200;
        ms->plSteerOverride = 0;
        EXPECT_EQ(b->decideTakeBall(), 0) << f;
        EXPECT_EQ(b->st.action, 2);
        EXPECT_EQ(plMotionId(b->anime), motion);
        EXPECT_EQ(plMotionFrame(b->anime), frame);
    }
}

// B stands in action 0 on his own still ball, half a metre in front of
// him, and the stick points off it. A quarter turn or more off, the stop
// with the ball would let go of the stick and stand him on the ball again
// frame after frame: he turns with the ball instead, and within a second
// faces near where the stick points with the ball still his. Less off, he
// takes the ball at his feet into the stop as before.
TEST_F(TakeBall, AHolderStandingOnHisBallWithTheStickOffItTurnsWithIt)
{
    struct Case {
        std::int32_t stick;  // the stick's offset from the ball's direction, in 1/256 turn
        bool turns;
    };
    // The computer steers him, its stick held where the case points.
    for (gameCursor& cur : game::Manager::current()->cursors->cursor)
        if (cur.controller < 8)
            cur.controller = 8;
    for (const Case c : {Case{64, true}, Case{-64, true}, Case{128, true}, Case{0, false}, Case{40, false}}) {
        SCOPED_TRACE(c.stick);
        dribbleAt(700.0f);
        a->st.pos[0] = -5000.0f;  // the dribbler far away
        a->st.speed = 0;
        a->setAction(0, 0);
        const std::uint16_t facing = 0x8000;
        b->st.facing = b->st.moveDir = facing;
        game::Ball* ball = s.ball();
        s.ballAt(gameAngleXf(facing, 100.0f), gameAngleZf(facing, 100.0f));
        ball->pos[1] = -28.0f;
        ball->speed = 0;
        ball->spin = 0;
        ball->predictPath(static_cast<std::int32_t>(game::kBallPathFrames));
        ball->touchKind = 1;
        ms->ballControllerId = ms->ballHolderId = b->st.playerId;
        ms->gameToucherLog[0] = b->st.slot;
        b->st.ballAngle = facing;
        b->st.ballDist = 100;
        b->st.ballDistSq = 10000;
        a->st.ballDist = 5000;
        a->st.ballDistSq = 5000 * 5000;
        const auto input = static_cast<std::uint16_t>(facing + c.stick * 256);
        ms->plSteerOverride = stickBits(input);
        b->st.controlKind = 2;
        b->st.stickInput = 0;
        ASSERT_EQ(b->decideNextAction(0), 1);
        if (!c.turns) {
            EXPECT_EQ(b->st.action, 19);
            EXPECT_EQ(b->st.subState, 24);
            continue;
        }
        ASSERT_EQ(b->st.action, 2) << "sub-state " << b->st.subState;
        // The stick held on: he comes round with the ball.
        bool faces = false;
        for (int f = 0; f < 60 && !faces; ++f) {
            b->st.commandCopy = stickBits(input);
            b->st.inputHoldTime = 60;
            s.match.frame();
            faces = plAngleDiff8(b->st.facing, input) <= 32;
        }
        EXPECT_TRUE(faces) << "facing " << b->st.facing << " for a stick at " << input;
        EXPECT_EQ(ms->ballControllerId, b->st.playerId);
    }
}

}  // namespace
