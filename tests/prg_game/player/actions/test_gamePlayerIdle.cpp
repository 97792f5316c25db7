// The idle action and what stands behind it: computer players leave it at
// once, a stoppage sends players on, the stance follows the ball distance,
// a holder shields the ball by the way an opponent comes; the kick power
// gauge; the next-action decision's modes that never act; the resumption
// of saved actions.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "prg_game/player/actions/openPlayFixture.h"

namespace {

class Idle : public gametest::OpenPlay {
protected:
    void holdWithPad(game::Player* p)
    {
        gameCursor& c = m->cursors->cursor[0];
        c.controller = 0;
        c.mode = 0;
        c.side = p->st.side;
        c.held = p->st.slot;
        c.padRecord = 0;
        p->st.controlKind = 0;
    }
    void frame() { spread.match.frame(); }
};

TEST_F(Idle, ComputerPlayersLeaveAtOnceAndAStoppageSendsPlayersOn)
{
    game::Player* outfield = spread.player(9);
    game::Player* keeper = spread.player(12);
    outfield->setAction(0, 0);
    keeper->setAction(0, 0);
    // One idle frame of each (the match frame would run the next action's
    // handler as well).
    for (game::Player* p : {outfield, keeper}) {
        plAiSense(p, 1);
        p->dispatchAction();
    }
    EXPECT_EQ(outfield->st.action, 7);
    EXPECT_EQ(outfield->st.subState, 13);
    EXPECT_EQ(keeper->st.action, 130);

    // Play blocked (a keeper holds the ball): a player held by a controller
    // walks to his restart place, the others go to the computer's run.
    s->status.setByte(game::MatchStatus::kKeeperHolds, 1);
    game::Player* held = spread.player(6);
    holdWithPad(held);
    held->setAction(0, 0);
    outfield->setAction(0, 0);
    frame();
    EXPECT_EQ(held->st.action, 1);
    EXPECT_EQ(held->st.subState, 48);
    EXPECT_EQ(outfield->st.action, 7);
    EXPECT_NE(outfield->st.subState, 13);
    s->status.setByte(game::MatchStatus::kKeeperHolds, 0);
}

TEST_F(Idle, AFreeRunNobodySteersIsHandedOnAsFromIdle)
{
    // A computer player left in the free run (after a bump, say) goes to
    // the computer's run and the keeper to his own action, instead of
    // running on along his last heading; a player a pad holds runs on.
    game::Player* outfield = spread.player(9);
    game::Player* keeper = spread.player(12);
    game::Player* held = spread.player(6);
    holdWithPad(held);
    for (game::Player* p : {outfield, keeper, held}) {
        p->setAction(1, 1);
        p->st.speed = 6000;
        plAiSense(p, 1);
        p->dispatchAction();
    }
    EXPECT_EQ(outfield->st.action, 7);
    EXPECT_EQ(outfield->st.subState, 13);
    EXPECT_EQ(keeper->st.action, 130);
    EXPECT_EQ(held->st.action, 1);
}

TEST_F(Idle, ALockedPlayerWalksToHisRestartPlaceWhilePlayIsBlocked)
{
    s->status.setByte(game::MatchStatus::kKeeperHolds, 1);
    game::Player* p = spread.at(6, 0.0f, 0.0f);
    holdWithPad(p);
    p->setAction(1, 48);
    // Pad 0 held right (octant 0, +x): each frame the walk's target is
    // 320 ahead of him that way.
    for (int i = 0; i < 90; ++i) {
        m->state.padRecords[0][2] = 0x20;
        frame();
    }
    EXPECT_EQ(p->st.action, 1);
    EXPECT_EQ(p->st.subState, 48);
    EXPECT_GT(p->st.pos[0], 64.0f) << "on his way along +x";
    EXPECT_LT(std::fabs(p->st.pos[2]), 100.0f);
    // The pad let go: his target is where he stands, and he stays there.
    m->state.padRecords[0][2] = 0;
    for (int i = 0; i < 30; ++i)
        frame();
    const float x = p->st.pos[0];
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(p->st.action, 1);
    EXPECT_NEAR(p->st.pos[0], x, 8.0f);
    EXPECT_NEAR(p->st.targetX, p->st.pos[0], 1.0f);
    s->status.setByte(game::MatchStatus::kKeeperHolds, 0);
}

TEST_F(Idle, AHeldPlayersStanceFollowsTheBallDistance)
{
    game::Player* p = spread.at(6, 0.0f, 0.0f);
    holdWithPad(p);
    p->st.facing = 0;
    p->setAction(0, 0);
    p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    // The ball straight ahead, nearer and farther: 683 below 1.5 m, back to
    // 668 only above 2 m, to the plain stance only above 3 m.
    struct Step {
        float d;
        std::int32_t motion;
    } steps[] = {{1000.0f, 0}, {500.0f, 668}, {300.0f, 683}, {450.0f, 683}, {600.0f, 668},
                 {700.0f, 668}, {800.0f, 0},  {700.0f, 0},   {600.0f, 668}};
    for (const Step& st : steps) {
        spread.ballAt(st.d, 0.0f);
        frame();
        frame();
        EXPECT_EQ(p->st.action, 0) << st.d;
        EXPECT_EQ(p->st.subState, 1) << st.d;
        EXPECT_EQ(p->anime->f.motionId, st.motion) << st.d;
    }
}

TEST_F(Idle, AHolderShieldsTheBallByTheWayTheOpponentComes)
{
    struct Case {
        const char* name;
        float ox, oz;
        std::uint16_t opponentFacing;
        std::int32_t motion;
        std::uint16_t subState;
        bool keepsHolder;
    } cases[] = {
        {"from straight behind", -150.0f, 0.0f, 0x0000, 531, 3, true},
        {"from the side", 0.0f, 150.0f, 0x4000, 969, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::Player* h = spread.at(5, -4000.0f, 0.0f);
        game::Player* o = spread.at(15, -4000.0f + c.ox, c.oz);
        h->st.facing = h->st.moveDir = 0;
        o->st.facing = o->st.moveDir = c.opponentFacing;
        o->setAction(253, 0);
        spread.ballAt(-3940.0f, 0.0f);
        s->ballHolderId = s->ballControllerId = h->st.playerId;
        s->gameToucherLog[0] = h->st.slot;
        h->setAction(0, 2);
        h->anime->startMotionAt(25, 0.0f, false, 0.0f, 0);
        // Both see each other as they stand now (the players step senses
        // a player off the ball only every other frame).
        plAiSense(h, 1);
        plAiSense(o, 1);
        frame();
        EXPECT_EQ(h->st.subState, c.subState);
        EXPECT_EQ(h->anime->f.motionId, c.motion);
        EXPECT_EQ(plact::actionWordA(*h), 15) << "the opponent he shields against";
        EXPECT_EQ(s->ballHolderId == h->st.playerId, c.keepsHolder);
        if (c.motion == 969) {
            EXPECT_GE(h->anime->currentFrame(), 10.0f);
            EXPECT_EQ(h->st.kickPower, 0);
        }
        spread.at(15, 9000.0f, -6000.0f);
        frame();
    }
}

TEST_F(Idle, AControlledBallThatRolledAwayIsNoLongerTheStandingPlayers)
{
    // A player standing on the ball as its controller after a touch (touch
    // state 5): while it lies within 1.5 m (384) he stays on it; from 384 on
    // it is no longer his and he goes back to the idle stance, instead of
    // standing as the controller of a ball nobody else may then go for. A
    // taken ball (touch state 0) stays his at any distance here.
    struct Case {
        float d;
        std::uint8_t touch;
        bool keeps;
    } cases[] = {{300.0f, 5, true}, {383.0f, 5, true}, {384.0f, 5, false}, {900.0f, 5, false}, {900.0f, 0, true}};
    for (const Case& c : cases) {
        game::Player* p = spread.at(6, -4000.0f, 0.0f);
        holdWithPad(p);
        p->st.facing = p->st.moveDir = 0;
        spread.ballAt(-4000.0f + c.d, 0.0f);
        spread.ball()->touchKind = c.touch;
        s->ballHolderId = 0xFF;
        s->ballControllerId = p->st.playerId;
        p->setAction(0, 2);
        p->anime->startMotionAt(25, 0.0f, false, 0.0f, 0);
        plAiSense(p, 1);
        p->dispatchAction();
        EXPECT_EQ(s->ballControllerId == p->st.playerId, c.keeps) << c.d << " touch " << int(c.touch);
        EXPECT_EQ(p->st.action, 0) << c.d;
        EXPECT_EQ(p->st.subState, c.keeps ? 2 : 1) << c.d << " touch " << int(c.touch);
    }
}

TEST_F(Idle, TheComputerGoesAfterTheBallItsStopLeftOutOfReach)
{
    // A computer player stands on the ball he controls (0/2) with no stick
    // held, as after the dribble's stop pushed the ball on: lying 2.7 m
    // ahead of him, it is out of his reach, and standing on as its
    // controller he would keep it from everybody while it lies there. He
    // runs to it and has it at his feet again within three seconds. A ball
    // at his feet he keeps standing on.
    struct Case {
        float d;
        bool goes;
    } cases[] = {{691.0f, true}, {400.0f, true}, {150.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.d);
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            spread.at(slot, -9000.0f + 700.0f * static_cast<float>(slot), 6500.0f);
        game::Player* p = spread.at(6, -4000.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        spread.ballAt(-4000.0f + c.d, 0.0f);
        game::Ball* b = spread.ball();
        b->touchKind = 0;
        s->ballHolderId = 0xFF;
        s->ballControllerId = p->st.playerId;
        s->gameToucherLog[0] = p->st.slot;
        p->setAction(0, 2);
        p->st.savedAction = 255;
        p->anime->startMotionAt(25, 0.0f, false, 0.0f, 0);
        p->st.stickBits = 0;
        plAiSense(p, 1);
        p->dispatchAction();
        if (!c.goes) {
            EXPECT_EQ(p->st.action, 0);
            EXPECT_EQ(p->st.subState, 2);
            continue;
        }
        EXPECT_NE(p->st.action, 0) << "sub-state " << p->st.subState;
        bool reached = false;
        for (int f = 0; f < 180 && !reached; ++f) {
            frame();
            const float dx = b->pos[0] - p->st.pos[0], dz = b->pos[2] - p->st.pos[2];
            reached = dx * dx + dz * dz < 256.0f * 256.0f && s->ballControllerId == p->st.playerId;
        }
        EXPECT_TRUE(reached) << "action " << int(p->st.action) << "/" << p->st.subState << " ball at "
                             << b->pos[0] - p->st.pos[0] << "," << b->pos[2] - p->st.pos[2];
    }
}

TEST_F(Idle, KickPowerGauge)
{
    game::Player* p = spread.player(8);
    p->st.savedAction = 255;
    // A shot with the shoot bit held: 16 a step up to 128, once a frame.
    p->st.action = 4;
    p->st.kickPower = 0;
    p->st.stickInput = 0x8000;
    for (int step = 1; step <= 10; ++step) {
        p->st.frameFlags = 0;
        p->updateKickPower();
        p->updateKickPower();
        EXPECT_EQ(p->st.kickPower, step <= 8 ? 16 * step : 128) << step;
    }
    p->st.kickPower = 120;
    p->st.frameFlags = 0;
    p->updateKickPower();
    EXPECT_EQ(p->st.kickPower, 128) << "capped, not 136";
    p->st.stickInput = 0;
    p->st.kickPower = 40;
    p->st.frameFlags = 0;
    p->updateKickPower();
    EXPECT_EQ(p->st.kickPower, 40) << "released: kept";
    // A pass whose kind is not the charged one empties the gauge.
    p->st.action = 5;
    plact::kickKind(*p) = 1;
    p->st.frameFlags = 0;
    p->updateKickPower();
    EXPECT_EQ(p->st.kickPower, 0);
    // Not on the ball, but a shot saved: charged as the shot.
    p->st.action = 7;
    p->st.savedAction = 4;
    p->st.stickInput = 0x8000;
    p->st.frameFlags = 0;
    p->updateKickPower();
    EXPECT_EQ(p->st.kickPower, 16);
    // Taking a shot up again: exactly 8, and no rise that frame.
    p->st.frameFlags = 0;
    p->prepareResumedKick();
    EXPECT_EQ(p->st.kickPower, 8);
    p->updateKickPower();
    EXPECT_EQ(p->st.kickPower, 8);
    // An action-8 kick of a controller's player starts at 16.
    p->st.savedAction = 8;
    p->st.controlKind = 0;
    p->st.frameFlags = 0;
    p->prepareResumedKick();
    EXPECT_EQ(p->st.kickPower, 16);
}

TEST_F(Idle, DecisionsThatNeverActAndTheResumptionOfSavedActions)
{
    game::Player* p = spread.player(8);
    p->setAction(1, 1);
    p->st.savedAction = 255;
    for (std::int32_t mode : {9, 14, 19, 21})
        EXPECT_EQ(p->decideNextAction(mode), 0) << mode;
    p->setAction(20, 0);
    p->st.stickInput = 0x8000;
    p->st.buttonInput = 0x8000;
    s->ballControllerId = p->st.playerId;
    for (std::int32_t mode = 0; mode <= 23; ++mode)
        EXPECT_EQ(p->decideNextAction(mode), 0) << mode;
    EXPECT_EQ(p->st.action, 20);
    EXPECT_EQ(p->st.savedAction, 255);
    s->ballControllerId = 0xFF;
    p->st.stickInput = p->st.buttonInput = 0;

    // Nothing saved and no stick: nothing to try.
    p->setAction(1, 1);
    s->plSteerOverride = 0;
    EXPECT_EQ(p->tryResumeOrChallenge(), 0);
    // Restoring: a saved 253 enters at sub-state 25, a saved 9 at 0.
    struct Case {
        std::uint16_t saved;
        std::uint8_t action;
        std::uint16_t subState;
    } cases[] = {{253, 253, 25}, {9, 9, 0}, {5, 5, 3}};
    for (const Case& c : cases) {
        p->setAction(1, 1);
        // The decisions above leave their work words behind; a fresh
        // resumption starts its look-at-the-ball count from nothing.
        p->st.workWords[0] = 0;
        p->st.savedAction = c.saved;
        p->resumeSavedAction();
        EXPECT_EQ(p->st.action, c.action) << c.saved;
        EXPECT_EQ(p->st.subState, c.subState) << c.saved;
        EXPECT_EQ(p->st.savedAction, 255) << c.saved;
    }
}

TEST_F(Idle, ASavedPassOfAPlayerWithoutTheBallLapsesAfterTwoSeconds)
{
    game::Player* p = spread.at(8, 0.0f, 0.0f);
    spread.ballAt(300.0f, 0.0f);
    p->st.facing = 0;
    p->st.ballAngle = 0;
    p->setAction(7, 0);
    p->st.savedAction = 5;
    plact::clearKickFlags(*p);
    plact::kickKind(*p) = 0;
    int frames = 0;
    while (p->st.savedAction == 5 && frames < 400) {
        p->tryResumeOrChallenge();
        ++frames;
    }
    EXPECT_EQ(frames, 2 * 60 + 1) << "dropped once more than 120 frames with the ball in front";
}

}  // namespace
