// The dead-ball walk of a match with cut-scenes: every player of a free kick
// after a foul walks in by the scene's walk-in to the restart (scene action
// 71), whatever the match's own answer for him, and at the other restarts
// so does every player the scene takes over.
#include "prg_game/gameMatchFixture.h"

#include "prg/demo/demoManager.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/gameAnime/gameAnime.h"

namespace {

class DemoSceneWalkIn : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        d = demoManager::instance();
        ASSERT_NE(d, nullptr);
        ASSERT_NE(d->cursors, nullptr);
        ASSERT_NE(d->ball, nullptr);
        for (gameCursor& c : d->cursors->cursor) {
            c.held = 255;
            c.controller = 8;
        }
        s = game::gameMatch();
        ASSERT_NE(s, nullptr);
        for (std::uint32_t n = 1; n <= 22; ++n)
            if (game::Player* p = d->getPlayerRef(n))
                p->restartMark = 1;  // out of the way: sent already
    }
    // A stoppage of the given restart kind: play is off, the dead-ball
    // phase runs, no cut-scene plays and nobody holds the ball.
    void stop(std::uint8_t kind)
    {
        gameSetPhase(d, 3);
        s->status.setByte(game::MatchStatus::kStoppageActive, 1);
        s->status.setByte(game::MatchStatus::kStoppageReason, 3);
        s->restartKind = kind;
        s->specialMode = 0;
        s->restart.ballHoldPoint[0] = 32767;
        d->currentKind = demoManager::kNoKind;
        d->ball->pos[0] = d->ball->pathX[0] = d->ball->pathX[1] = 0.0f;
        d->ball->pos[2] = d->ball->pathZ[0] = d->ball->pathZ[1] = 0.0f;
    }
    // An outfield player standing still at (x, z) in the free run, facing
    // straight away from the ball (so that he does not watch it), not yet
    // sent to his place.
    game::Player* standing(std::uint32_t slot, float x, float z)
    {
        game::Player* p = d->getPlayerRef(slot);
        EXPECT_NE(p, nullptr);
        if (p == nullptr)
            return nullptr;
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        p->st.pos[0] = x;
        p->st.pos[1] = 0.0f;
        p->st.pos[2] = z;
        p->st.speed = 0;
        p->setAction(7, 0);
        p->st.facing = static_cast<std::uint16_t>(p->angleToPoint(0.0f, 0.0f) + 0x8000u);
        p->st.moveDir = p->st.facing;
        p->restartMark = 0;
        return p;
    }
    demoManager* d = nullptr;
    game::MatchState* s = nullptr;
};

TEST_F(DemoSceneWalkIn, AFreeKicksPlayersAllWalkInByTheScene)
{
    stop(5);  // a free kick from a foul decision
    game::Player* mate = standing(4, -2000.0f, 1000.0f);
    game::Player* other = standing(15, 3000.0f, -2000.0f);
    ASSERT_NE(mate, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(d->classifyForScene(mate), 1) << "the match's own answer: placed now";
    gameDeadBallStep(d);
    EXPECT_EQ(mate->st.action, 71);
    EXPECT_EQ(other->st.action, 71);
    EXPECT_EQ(mate->restartMark, 1);
    // Sent once: the next frame's walk goes by the plain rule for those
    // sent already, which leaves a walker in the plain walk.
    mate->setAction(253, 4);
    gameDeadBallStep(d);
    EXPECT_EQ(mate->st.action, 253);
}

// Another restart (a throw-in): the match places a standing player now
// (answer 1), and the scene takes over those who watch the ball: an
// outfield player facing it within 32 m walks in by the scene's walk-in;
// one with his back to it, and a goalkeeper who is not just past a key
// frame of his motion, walk by the plain dead-ball walk.
TEST_F(DemoSceneWalkIn, AThrowInsBallWatchersWalkInByTheScene)
{
    stop(2);
    struct Case {
        std::uint32_t slot;
        std::uint8_t role;
        bool facesBall;
        std::uint16_t walk;
        const char* what;
    } cases[] = {
        {4, 3, true, 71, "an outfield player facing the ball"},
        {5, 3, false, 253, "an outfield player with his back to it"},
        {15, 0, true, 253, "a goalkeeper facing it, not past a key frame"},
    };
    float x = -2000.0f;
    for (const Case& c : cases) {
        game::Player* p = standing(c.slot, x, 1500.0f);
        ASSERT_NE(p, nullptr);
        x += 4000.0f;
        p->st.role = c.role;
        if (c.facesBall)
            p->st.facing = p->st.moveDir = p->angleToPoint(0.0f, 0.0f);
        EXPECT_EQ(d->game::Manager::classifyForScene(p), 1) << c.what;
        EXPECT_EQ(d->classifyForScene(p), c.walk == 71 ? 2 : 1) << c.what;
    }
    gameDeadBallStep(d);
    for (const Case& c : cases) {
        const game::Player* p = d->getPlayerRef(c.slot);
        EXPECT_EQ(p->st.action, c.walk) << c.what;
        EXPECT_EQ(p->restartMark, 1) << c.what;
    }
}

// A player never sent to his place whom the match holds back (answer 0:
// he still runs) is the scene's when he is ready for it: one in the plain
// walk, braking but facing the way he moves, walks in by the scene's
// walk-in (even with his back to the ball); one turning in that walk, and
// one stopping a run (action 24) at speed, wait for a later frame, unsent.
// (The turning walker's own step, run first in the dead-ball step, turns
// him round within the frame: he is asked directly only.)
TEST_F(DemoSceneWalkIn, ANeverSentRunnerIsTheScenesWhenReady)
{
    stop(2);
    struct Case {
        std::uint32_t slot;
        std::uint8_t action, subState;
        std::uint16_t turn;  // movement direction off the facing
        std::uint8_t after;  // his action after the dead-ball step
        std::uint8_t mark;
        bool routed;  // checked through the dead-ball step as well
        const char* what;
    } cases[] = {
        {4, 253, 9, 0, 71, 1, true, "braking in the plain walk, facing his way"},
        {5, 253, 9, 0x2000, 253, 0, false, "turning in the plain walk"},
        {6, 24, 0, 0, 24, 0, true, "stopping a run"},
    };
    float x = -4000.0f;
    for (const Case& c : cases) {
        game::Player* p = standing(c.slot, x, 2500.0f);
        ASSERT_NE(p, nullptr);
        x += 4000.0f;
        p->st.role = 3;
        p->anime->startMotionAt(854, 10.0f, false, 0.0f, 0);
        p->st.speed = p->st.motionSpeed = 6160;
        p->setAction(c.action, c.subState);
        p->st.moveDir = static_cast<std::uint16_t>(p->st.facing + c.turn);
        ASSERT_EQ(d->game::Manager::classifyForScene(p), 0) << c.what;
        EXPECT_EQ(d->classifyForScene(p), c.after == 71 ? 2 : 0) << c.what;
    }
    gameDeadBallStep(d);
    for (const Case& c : cases) {
        if (!c.routed)
            continue;
        const game::Player* p = d->getPlayerRef(c.slot);
        EXPECT_EQ(p->st.action, c.after) << c.what;
        EXPECT_EQ(p->restartMark, c.mark) << c.what;
    }
}

}  // namespace
