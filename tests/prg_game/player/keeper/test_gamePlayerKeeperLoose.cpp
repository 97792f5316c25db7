// The goalkeeper's loose-ball race: the race table, the high-ball claim and
// duel, the commitment to a ball going past, and whole races on hand-made
// loose balls.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/keeper/gamePlayerKeeperCommon.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

using Record = game::KeeperIntercept;

class Loose : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        ASSERT_EQ(gameScaleFrames(16), 16u) << "the tables below count frames at 60 a second";
        game::MatchState* s = game::gameMatch();
        s->ballHolderId = 0xFF;
        s->ballControllerId = 0xFF;
        for (auto& a : abilities)
            a = 60;
        // Ability 25 of 70 gives the keeper skill 50 + 20 = 70.
        abilities[25] = 70;
        k = m.player(1);
        r = m.player(15);
        mate = m.player(6);
        ASSERT_NE(k, nullptr);
        ASSERT_NE(r, nullptr);
        ASSERT_NE(mate, nullptr);
        ASSERT_EQ(k->st.role, 0);
        k->abilities = abilities;
        k->st.attackDir = 1;
        k->st.baseFacing = 0;
        k->st.controlKind = 0;
        k->st.action = 0;
        m.at(1, -12800.0f, 0.0f);
        m.at(15, -5000.0f, 3000.0f);
        m.at(6, -9000.0f, 2000.0f);
        m.ballAt(-11500.0f, 0.0f);
        game::Manager* mg = m.match.manager;
        for (int side = 0; side < 2; ++side)
            mg->cursors->ballPlayerPair(side)[0] = mg->cursors->ballPlayerPair(side)[1] = 255;
        mg->cursors->ballPlayerPair(1)[0] = 15;
        mg->cursors->ballPlayerPair(0)[0] = 6;
        // No person steers anybody.
        for (auto& c : mg->cursors->cursor)
            c.held = 255;
        // The opponent touched the ball last.
        game::Ball* b = m.ball();
        for (int i = 0; i < 10; ++i) {
            b->toucherLog[i] = i == 0 ? 15 : 255;
            b->touchKindLog[i] = 1;
        }
        s->gameToucherLog[0] = 15;
        // Nobody's stored ball target is fresh.
        plShared().frameCounter = 1000;
    }
    float* aiPoint() { return m.match.manager->actors.ballResultPoint; }
    void rivalAngle(std::uint16_t d)
    {
        k->st.workWordC = 0;
        k->st.angleTo[15] = d;
    }
    gametest::SpreadMatch m;
    game::Player* k = nullptr;
    game::Player* r = nullptr;
    game::Player* mate = nullptr;
    std::uint8_t abilities[48] = {};
};

Record rec(float x, float z, std::int32_t frame, std::int32_t dist = 0, std::int32_t goalDist = 0x1000000)
{
    Record a;
    a.x = x;
    a.z = z;
    a.frame = frame;
    a.dist = dist;
    a.goalDist = goalDist;
    return a;
}

// The race by the two arrival frames, with s = 70 (7 frames of skill).
TEST_F(Loose, RaceTable)
{
    game::Ball* b = m.ball();
    struct Case {
        const char* what;
        std::int32_t fK, fR;
        bool inside;
        std::int32_t speed;
        std::uint16_t angle;   // keeper's stored angle off the rival
        std::int32_t goalDist;
        std::uint8_t moveMode, mode, stepCount, action;
        std::int32_t countdown;
        std::int32_t won;
    };
    const Case cases[] = {
        {"near: 8 + 7 + 5 > 10", 10, 5, false, 9000, 0, 0x100000, 0, 0, 0, 130, 0, 1},
        {"near: 8 + 7 + 0 is not above 15", 15, 0, false, 9000, 0, 0x100000, 0, 0, 0, 130, 0, 0},
        {"near, the rival 64/256 turn off his line", 15, 0, false, 9000, 0x4000, 0x100000, 0, 0, 0, 130, 0, 1},
        {"rival off the line but the point far from goal", 15, 0, false, 9000, 0x4000, 0x640000, 0, 0, 0, 130, 0, 0},
        {"slow ball inside, fK below 48", 40, 10, true, 4000, 0, 0x100000, 0, 0, 0, 130, 0, 1},
        {"slow ball inside, fK 60", 60, 10, true, 4000, 0, 0x100000, 0, 0, 0, 130, 0, 0},
        {"far: he is first", 30, 45, false, 9000, 0, 0x100000, 0, 0, 0, 130, 0, 1},
        {"far: 10 frames late", 30, 20, false, 9000, 0, 0x100000, 0, 0, 0, 130, 0, 0},
        {"far: within 4 frames", 30, 27, false, 9000, 0, 0x100000, 0, 0, 0, 130, 0, 1},
        {"far: 7 + 25 not above 30 + 8", 30, 25, false, 9000, 0, 0x100000, 0, 0, 0, 130, 0, 0},
        {"far: move mode 8 drops the 8", 30, 25, false, 9000, 0, 0x100000, 8, 0, 0, 130, 0, 1},
        {"far: in 15 within 12 frames", 30, 20, false, 9000, 0, 0x100000, 0, 0, 0, 15, 0, 1},
        {"mode 12 adds 32 to the rival", 30, 0, false, 9000, 0, 0x100000, 0, 12, 0, 130, 0, 1},
        {"without mode 12", 30, 0, false, 9000, 0, 0x100000, 0, 0, 0, 130, 0, 0},
        {"stepping away", 10, 5, false, 9000, 0, 0x100000, 0, 0, 4, 130, 0, 0},
        {"countdown in the rush", 200, 0, false, 9000, 0, 0x100000, 0, 0, 4, 157, 16, 1},
    };
    for (const Case& c : cases) {
        b->speed = c.speed;
        rivalAngle(c.angle);
        k->keeper.moveMode = c.moveMode;
        k->keeper.situationMode = c.mode;
        k->keeper.stepCount = c.stepCount;
        k->keeper.countdown = c.countdown;
        k->st.action = c.action;
        const Record K = rec(-11000.0f, 0.0f, c.fK, 0, c.goalDist);
        const Record R = rec(-5000.0f, 3000.0f, c.fR);
        EXPECT_EQ(k->keeperRaceWon(R, r, K, c.inside), c.won) << c.what;
    }
}

// A shot coming at him: mode 14 with the point brought to 13209 in front
// of his goal line. A ball dropping at his feet
// in the box: mode 15 with his point and frame.
TEST_F(Loose, HighBallClaimAtHisFeet)
{
    game::Ball* b = m.ball();
    k->keeper.mayHandle = 1;
    k->keeper.ballOnTarget = 1;
    k->keeper.watchAngle = 0;
    k->st.ballDist = 3000;
    k->st.ballAngle = 0x8000;
    b->touchKind = 4;
    b->dir = 0;  // straight back at him: 128/256 turn off his ball angle
    b->targetFrame = 99;
    plShared().keeperClaimFlags[0] = 1;
    EXPECT_EQ(k->keeperClaimHighBall(rec(-13300.0f, 100.0f, 37)), 1);
    EXPECT_EQ(k->keeper.situationMode, 14);
    EXPECT_FLOAT_EQ(aiPoint()[0], -13209.0f);
    EXPECT_FLOAT_EQ(aiPoint()[2], 100.0f);
    EXPECT_EQ(plShared().keeperClaimFlags[0] & 1, 0);

    // Close to his point (g < 192) while watching off his attack angle: no
    // claim from the shot rule.
    k->keeper.watchAngle = 0x4000;
    k->keeper.situationMode = 3;
    k->keeper.countdown = 1;  // and none from the feet rule
    EXPECT_EQ(k->keeperClaimHighBall(rec(-12900.0f, 0.0f, 37)), 0);

    b->touchKind = 5;
    k->keeper.ballOnTarget = 0;
    k->keeper.countdown = 0;
    k->keeper.stepCount = 0;
    plShared().keeperClaimFlags[0] = 1;
    EXPECT_EQ(k->keeperClaimHighBall(rec(-12600.0f, 300.0f, 37)), 1);
    EXPECT_EQ(k->keeper.situationMode, 15);
    EXPECT_FLOAT_EQ(aiPoint()[0], -12600.0f);
    EXPECT_FLOAT_EQ(aiPoint()[2], 300.0f);
    EXPECT_EQ(b->targetFrame, 37);
    EXPECT_EQ(plShared().keeperClaimFlags[0] & 1, 0);
}

// The duel in the air. The keeper's reach with stature 60 is
// (-148 - 60) x 688 / 180 = -795.
TEST_F(Loose, AerialDuel)
{
    game::Ball* b = m.ball();
    rivalAngle(0);
    k->st.action = 130;
    k->st.ownGoalDistSq = 665 * 665;
    k->keeper.situationMode = 3;
    k->keeper.stepCount = 9;
    k->st.waitTimer = 50;
    // Behind his goal line: no duel.
    EXPECT_EQ(k->keeperAerialDuel(rec(-12000.0f, 0.0f, 40), rec(-13500.0f, 0.0f, 10), r), 0);
    // Later than the rival: no duel either.
    EXPECT_EQ(k->keeperAerialDuel(rec(-12000.0f, 0.0f, 40), rec(-12500.0f, 0.0f, 40), r), 0);
    // In mode 15 he needs to be 32 frames earlier.
    k->keeper.situationMode = 15;
    EXPECT_EQ(k->keeperAerialDuel(rec(-12000.0f, 0.0f, 40), rec(-12500.0f, 0.0f, 10), r), 0);
    EXPECT_EQ(k->keeper.situationMode, 15);

    // Earlier, with the rival's ball above his reach 1000 away: done at once.
    k->keeper.situationMode = 3;
    Record R = rec(-11800.0f, 0.0f, 40);
    R.y = -900.0f;
    EXPECT_EQ(k->keeperAerialDuel(R, rec(-12500.0f, 0.0f, 10), r), 1);
    EXPECT_EQ(k->keeper.situationMode, 0);
    EXPECT_FLOAT_EQ(aiPoint()[0], -12500.0f);
    EXPECT_EQ(k->st.waitTimer, 50);

    // Within his reach: he waits two frames and goes for his point, near
    // his goal.
    R.y = -700.0f;
    EXPECT_EQ(k->keeperAerialDuel(R, rec(-12500.0f, 0.0f, 10), r), 1);
    EXPECT_EQ(k->st.waitTimer, 2);
    EXPECT_EQ(k->keeper.stepCount, 9);

    // His point 4 m away: a ball not on target that the rival faces away
    // from leaves him as he is.
    r->st.baseFacing = 0x8000;
    b->dir = 0;
    k->keeper.ballOnTarget = 0;
    EXPECT_EQ(k->keeperAerialDuel(R, rec(-8800.0f, 0.0f, 10), r), 1);
    EXPECT_EQ(k->keeper.stepCount, 9);
    // The rival's point nearer than his: the AI ball point is the rival's
    // until the keeper wins the frames.
    R.dist = 10;
    EXPECT_EQ(k->keeperAerialDuel(R, rec(-8800.0f, 0.0f, 60, 20), r), 0);
    EXPECT_FLOAT_EQ(aiPoint()[0], -11800.0f);
}

// A fast ball going past him in his box: he steps away 640 from the
// rival's point behind the line, or back toward his line when the rival's
// point lies in front of it.
TEST_F(Loose, CommitStepsAwayFromAFastBallGoingPast)
{
    game::Ball* b = m.ball();
    for (int i = 0; i < game::kBallPathFrames; ++i)
        b->pathSpeed[i] = 9000;
    b->dir = 0x8000;
    b->speed = 9000;
    k->keeper.watchAngle = 0x8000;
    k->keeper.wantedSpeed = 6000;
    k->keeper.mayHandle = 0;
    k->keeper.ballOnTarget = 0;
    k->st.ballAngle = 0;
    plShared().keeperClaimFlags[0] = 1;
    const Record K = rec(-12000.0f, 500.0f, 20, 0x40000);
    Record R = rec(-13500.0f, 0.0f, 40, 4000 * 4000);
    aiPoint()[0] = -13000.0f;
    aiPoint()[2] = 0.0f;
    std::int32_t flag = 0;
    EXPECT_EQ(k->keeperCommitCheck(r, K, R, flag), 1);
    EXPECT_EQ(k->keeper.situationMode, 21);
    EXPECT_EQ(k->keeper.stepCount, 16);
    EXPECT_EQ(k->keeper.countdown, 16);
    EXPECT_EQ(k->keeper.stepDelay, 8);
    EXPECT_EQ(b->keeperState, 3);
    EXPECT_NEAR(aiPoint()[0], -12360.0f, 1.0f);
    EXPECT_NEAR(aiPoint()[2], 0.0f, 1.0f);
    EXPECT_EQ(plShared().keeperClaimFlags[0] & 1, 0);
    EXPECT_EQ(flag, 0);

    R.x = -13000.0f;
    k->keeper.stepCount = 0;
    aiPoint()[0] = -13300.0f;
    plShared().keeperClaimFlags[0] = 1;
    EXPECT_EQ(k->keeperCommitCheck(r, K, R, flag), 1);
    EXPECT_EQ(k->keeper.situationMode, 21);
    EXPECT_EQ(k->keeper.stepCount, 4);
    EXPECT_FLOAT_EQ(aiPoint()[0], -13209.0f);
    EXPECT_EQ(plShared().keeperClaimFlags[0] & 1, 0);

    // A keeper who does not want to run fast plans his claim instead.
    k->keeper.wantedSpeed = 4000;
    k->keeper.situationMode = 3;
    plShared().keeperClaimFlags[0] = 0;
    k->keeperCommitCheck(r, K, R, flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(plShared().keeperClaimFlags[0] & 1, 1);
}

// Whole races on a ball at rest. Near it in his box he wins and goes for
// his point (mode 18); far from it with the rival at it he leaves it.
TEST_F(Loose, WholeRaceOnABallAtRest)
{
    game::Ball* b = m.ball();
    b->touchKind = 5;
    b->pathLength = 1;
    k->st.action = 130;
    k->keeper.mayHandle = 1;
    k->keeper.situationMode = 3;
    plAiSenseAll();
    k->st.kickClock = 30.0f;
    b->dir = k->st.ballAngle;
    k->keeperLooseBall();
    EXPECT_EQ(k->keeper.situationMode, 18);
    EXPECT_FLOAT_EQ(aiPoint()[0], -11500.0f);
    EXPECT_FLOAT_EQ(aiPoint()[2], 0.0f);
    EXPECT_EQ(k->keeper.countdown, 16);
    EXPECT_EQ(k->markedSlot, 15);

    // The rival stands at the ball 15 m from goal; the keeper is 14 m
    // from it, off to the side of the rival's line to goal.
    m.ballAt(-9500.0f, 0.0f);
    m.at(15, -9500.0f, 150.0f);
    m.at(1, -12000.0f, 2500.0f);
    k->keeper.countdown = 0;
    k->keeper.situationMode = 3;
    k->clearBallTarget();
    r->clearBallTarget();
    mate->clearBallTarget();
    plAiSenseAll();
    rivalAngle(0);
    k->st.kickClock = 30.0f;
    b->dir = k->st.ballAngle;
    k->keeperLooseBall();
    EXPECT_EQ(k->keeper.situationMode, 0);
    EXPECT_EQ(k->keeper.countdown, 0);
}

// A team-mate covers the rival when he is about as near the keeper and
// stands in line with him (within 4/256 turn) or within 320 of him.
TEST_F(Loose, MateCoversRival)
{
    game::Ball* b = m.ball();
    b->speed = 9000;
    mate->st.action = 0;
    struct Case {
        const char* what;
        float mx, mz;
        std::uint8_t lastToucher;
        std::int32_t covers;
    } cases[] = {
        {"in line, a little nearer", -11200.0f, 1000.0f, 15, 1},
        {"on the other side, far from the rival", -11200.0f, -1000.0f, 15, 0},
        {"off the line but 283 from the rival", -11200.0f, 1200.0f, 15, 1},
        {"in line but farther from the keeper", -10600.0f, 1300.0f, 15, 0},
        {"the keeper played the ball last", -11200.0f, 1000.0f, 1, 1},
    };
    m.at(15, -11000.0f, 1000.0f);
    for (const Case& c : cases) {
        m.at(6, c.mx, c.mz);
        game::gameMatch()->gameToucherLog[0] = c.lastToucher;
        plAiSenseAll();
        gameKeeper::scratch()[0] = -11000.0f;
        gameKeeper::scratch()[1] = 0.0f;
        EXPECT_EQ(k->keeperMateCoversRival(r), c.covers) << c.what;
    }
    // The keeper played it last and the ball is slow: nobody covers for
    // him.
    b->speed = 8192;
    m.at(6, -11200.0f, 1000.0f);
    plAiSenseAll();
    EXPECT_EQ(k->keeperMateCoversRival(r), 0);
}

// Keeper and rival apart: within 12 m of his goal, the rival wide of the
// goal's axis, a ball going away from the attack angle (or held); then
// 5 m apart 16 frames ahead.
TEST_F(Loose, RivalApart)
{
    game::Ball* b = m.ball();
    struct Case {
        const char* what;
        float rx, rz, rvz;
        std::uint16_t ballDir;
        std::int32_t ownGoalDistSq;
        std::int32_t apart;
    } cases[] = {
        {"wide and far", -11000.0f, 3000.0f, 0.0f, 0x8000, 665 * 665, 1},
        {"wide, 4 m apart", -12600.0f, 1000.0f, 0.0f, 0x8000, 665 * 665, 0},
        {"wide, running out to 6.5 m", -12600.0f, 1000.0f, 40.0f, 0x8000, 665 * 665, 1},
        {"on the goal's axis", -11000.0f, 800.0f, 0.0f, 0x8000, 665 * 665, 0},
        {"ball going along the attack angle", -11000.0f, 3000.0f, 0.0f, 0x2000, 665 * 665, 0},
        {"keeper far from his goal", -11000.0f, 3000.0f, 0.0f, 0x8000, 0x900001, 0},
    };
    for (const Case& c : cases) {
        m.at(15, c.rx, c.rz);
        plAiSenseAll();
        r->st.vel[0] = 0.0f;
        r->st.vel[2] = c.rvz;
        k->st.vel[0] = k->st.vel[2] = 0.0f;
        k->st.ownGoalDistSq = c.ownGoalDistSq;
        b->dir = c.ballDir;
        EXPECT_EQ(k->keeperRivalApart(r), c.apart) << c.what;
    }
}

// The holder is not the opponent nearest the keeper: nothing to cover, the
// AI ball point stays where it was, the mark order is given all the same.
TEST_F(Loose, CoverNothingWhenTheHolderIsNotTheNearestOpponent)
{
    game::MatchState* s = game::gameMatch();
    m.at(15, -6000.0f, 0.0f);
    m.at(16, -11000.0f, 2000.0f);
    s->ballControllerId = r->st.playerId;
    m.ballAt(-6000.0f, 0.0f);
    plAiSenseAll();
    ASSERT_EQ(k->st.nearBySide[1][0], 16);
    aiPoint()[0] = 123.0f;
    aiPoint()[2] = 456.0f;
    k->keeper.situationMode = 3;
    k->keeperCoverPosition(r);
    EXPECT_EQ(k->keeper.situationMode, 0);
    EXPECT_FLOAT_EQ(aiPoint()[0], 123.0f);
    EXPECT_FLOAT_EQ(aiPoint()[2], 456.0f);
    EXPECT_EQ(k->markedSlot, 15);
    EXPECT_EQ(k->keeper.markKind, 5);
}

}  // namespace
