// The marking run (22) and the positioning run (23) in a running match: a
// marker closes on the opposing ball player and keeps within his mark
// distance of him; a covering defender runs to the point between the ball
// and his goal and stops there.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/actions/gamePlayerDefendFields.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class DefendRuns : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        s.match.screen->passUpdateDown = false;
        ms->clock.setRate(60);
        sysRandomSeed(&sysRandomProgram, 41);
        m = s.match.manager;
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            s.player(slot)->st.controlKind = 2;
        for (gameCursor& cur : m->cursors->cursor)
            cur.controller = 0xFF;
        ms->aiFrame.comLevelSetting = 3;
        b = s.ball();
    }
    // The opponent stands on the ball at (x, z), facing his attack.
    void pinCarrier(game::Player* c, float x, float z)
    {
        c->st.pos[0] = x;
        c->st.pos[2] = z;
        c->st.vel[0] = c->st.vel[2] = 0.0f;
        c->st.speed = 0;
        b->pos[0] = x - 100.0f;
        b->pos[1] = -28.0f;
        b->pos[2] = z;
        b->speed = 0;
        ms->ballControllerId = ms->ballHolderId = c->st.playerId;
    }
    static float distance(const game::Player* a, float x, float z)
    {
        return std::hypot(a->st.pos[0] - x, a->st.pos[2] - z);
    }

    game::Manager* m = nullptr;
    game::Ball* b = nullptr;
};

TEST_F(DefendRuns, AMarkerClosesOnTheBallPlayerAndStaysWithinHisMarkDistance)
{
    game::Player* c = s.at(18, 0.0f, 0.0f);
    game::Player* d = s.at(5, -3000.0f, 1500.0f);
    c->st.facing = c->st.moveDir = 0x8000;
    d->st.facing = d->st.moveDir = 0;
    pinCarrier(c, 0.0f, 0.0f);
    m->cursors->aiBallPairs[1][0] = c->st.slot;
    d->setAction(22, 0);
    const float start = distance(d, 0.0f, 0.0f);
    int framesIn22 = 0;
    float closest = start;
    for (int f = 0; f < 180; ++f) {
        pinCarrier(c, 0.0f, 0.0f);
        // The ball's last direction points away from the marker, as after
        // a touch forward by the ball player toward his attack.
        b->dir = d->angleToPoint(b->pos[0], b->pos[2]);
        m->cursors->aiBallPairs[1][0] = c->st.slot;
        s.match.frame();
        if (d->st.action != 22)
            break;
        ++framesIn22;
        closest = std::min(closest, distance(d, 0.0f, 0.0f));
    }
    ASSERT_GT(framesIn22, 30) << "the marking run was left at once; action " << int(d->st.action);
    EXPECT_LT(closest, start - 1024.0f) << "he closed on the ball player";
    // The marking point lies the planned mark distance from the ball
    // player's ball point, goal-side; the marker keeps within that (and a
    // stride) of him.
    const float mark = static_cast<float>(pldef::markDist(*d));
    EXPECT_GT(mark, 0.0f);
    EXPECT_LT(closest, mark + 512.0f) << "mark distance " << mark;
    EXPECT_LT(d->st.pos[0], 0.0f) << "he stays goal-side";
}

TEST_F(DefendRuns, APositioningRunEndsAtItsCoverPoint)
{
    // A loose ball rolling slowly deep in side 0's half; the defender covers
    // between it and his goal. The cover point lies 2048 from the ball's
    // point 8 frames ahead toward the goal (-13465, 0).
    game::Player* d = s.at(4, -3000.0f, 2500.0f);
    d->st.facing = d->st.moveDir = 0x8000;
    b->pos[0] = -2000.0f;
    b->pos[1] = -28.0f;
    b->pos[2] = 0.0f;
    b->kick(nullptr, 300, 0x8000, 0.0f);
    b->predictPath(game::kBallPathFrames);
    ms->ballControllerId = ms->ballHolderId = 0xFF;
    d->setAction(23, 0);
    int framesIn23 = 0;
    for (int f = 0; f < 240; ++f) {
        // He is his side's second ball player, whom the chase keeps on his
        // run (the hold the meeting step gives him every frame).
        m->cursors->aiBallPairs[0][1] = d->st.slot;
        pldef::pressSlot(*d) = 8;
        s.match.frame();
        if (d->st.action != 23)
            break;
        ++framesIn23;
    }
    ASSERT_GT(framesIn23, 30) << "the positioning run was left at once; action " << int(d->st.action);
    // His target is the cover point: 2048 from the ball toward his goal
    // along the goal line's axis; once he stands within 512 of that line
    // (his attack angle is off it by more than 95/256) it moves 512 to his
    // side of it, so that he does not stand in the ball's path.
    const float bx = b->pos[0];
    EXPECT_NEAR(d->st.targetX, bx - 2048.0f, 2.0f);
    EXPECT_NEAR(std::fabs(d->st.targetZ), 512.0f, 2.0f);
    EXPECT_LT(distance(d, d->st.targetX, d->st.targetZ), 512.0f) << "he got to his cover point";
}


// A marker who reaches a still loose ball before the opposing ball player
// does not mark him tight: his marking point is where that player would
// meet the ball (here the ball's own spot, within the 64 that player
// reaches), not the spot he stands on, where he would wait beside the ball
// for ever.
TEST_F(DefendRuns, ALooseMarkerRunsAtTheBallPlayersMeetingPoint)
{
    game::Player* d = s.at(5, -3000.0f, 1500.0f);
    game::Player* o = s.at(18, 1000.0f, 0.0f);
    o->st.facing = o->st.moveDir = 0x8000;
    b->pos[0] = -2000.0f;
    b->pos[1] = -28.0f;
    b->pos[2] = 0.0f;
    b->kick(nullptr, 0, 0, 0.0f);
    b->predictPath(game::kBallPathFrames);
    ms->ballControllerId = ms->ballHolderId = 0xFF;
    bool loose = false;
    // He stands marking while the game runs on, until he judges that he
    // can win the ball (after his reaction time).
    for (int f = 0; f < 120 && !loose; ++f) {
        for (game::Player* q : {d, o}) {
            q->st.vel[0] = q->st.vel[2] = 0.0f;
            q->st.speed = 0;
        }
        d->st.pos[0] = -3000.0f, d->st.pos[2] = 1500.0f;
        d->st.facing = d->st.moveDir = 0;
        o->st.pos[0] = 1000.0f, o->st.pos[2] = 0.0f;
        m->cursors->aiBallPairs[0][0] = d->st.slot;
        m->cursors->aiBallPairs[1][0] = o->st.slot;
        if (d->st.action != 22)
            d->setAction(22, 2);
        plAiSense(d, 1);
        plAiSense(o, 1);
        d->decideMarkSwitch();
        loose = d->st.action == 22 && pldef::kickKind(*d) == 2;
        if (!loose)
            s.match.frame();
    }
    ASSERT_TRUE(loose) << "action " << int(d->st.action) << " marking state " << int(pldef::kickKind(*d));
    EXPECT_LT(std::hypot(d->st.targetX + 2000.0f, d->st.targetZ), 64.0f)
        << "marking point " << d->st.targetX << ", " << d->st.targetZ;
}

}  // namespace
