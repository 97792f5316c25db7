// The shot start: the technique table's turn rows, the random aim offset
// and the stick's offset, the crossing-ball test, the curled finish's sign
// rule, a computer striker's shot from 18 m and the kick feint handing on.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/ball/gameGoal.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchResult.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/records/gameTeamStats.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotCommon.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"
#include "prg/game/playerAi/gameAiShared.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

TEST(ShotStart, TurnRowBoundaries)
{
    const std::int32_t cases[][2] = {
        {0x8000, 0}, {0x7000, 0},  // 0x7000 takes the first row
        {0x6FFF, 1}, {0x5E00, 1},
        {0x5DFF, 2}, {0x5000, 2}, {0x4400, 2},  // 0x5000 lies in the 0x4400 row
        {0x43FF, 3}, {0x3000, 3},  // 0x3000 is the turn-above search
        {0x2FFF, 4}, {0x0000, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game::plShotTurnRow(c[0]), c[1]) << std::hex << c[0];
}

class ShotStartWorld : public anmtest::CatalogueArchives {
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
            p->st.targetX = p->st.pos[0];
            p->st.targetZ = p->st.pos[2];
            p->st.controlKind = 2;
        }
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        s->ballHolderId = s->ballControllerId = 0xFF;
        spread.ballAt(11000.0f, -7000.0f);
        sysRandomSeed(&sysRandomProgram, 68);
        for (auto& a : abilities)
            a = 100;
        abilities[0] = 0;  // the right foot is the strong one
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // The player at (x, z) facing +x, the ball at his feet.
    game::Player* striker(std::uint32_t slot, float x, float z)
    {
        game::Player* p = spread.at(slot, x, z);
        p->abilities = abilities;
        p->abilities2 = abilities;
        p->st.facing = p->st.moveDir = p->st.baseFacing = 0;
        p->st.speed = 0;
        spread.ballAt(x + 40.0f, z);
        spread.ball()->takeByPlayer(p);
        s->gameToucherLog[0] = p->st.slot;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        return p;
    }
    void computerCursorOn(game::Player* p)
    {
        gameCursor& c = m->cursors->cursor[0];
        c.controller = 8;
        c.mode = 2;
        c.side = p->st.slot > 11 ? 1 : 0;
        c.held = p->st.slot;
        p->st.controlKind = 2;
    }
    static void holdStick(game::Player* p, std::uint32_t bits)
    {
        p->st.commandCopy = bits;
        p->st.inputHoldTime = 255;
    }

    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
    std::uint8_t abilities[48] = {};
};

// Ability 18 of 100 rescales to 100: 688 +- below 95, and +- below half
// the turn between goal and facing in 1/256 turn.
TEST_F(ShotStartWorld, AimOffsetStaysInItsBand)
{
    game::Player* p = striker(9, 8857.0f, 0.0f);
    struct Case {
        std::uint16_t goalAngle;
        std::int32_t lo, hi;
    };
    const Case cases[] = {
        {0x0000, 594, 782},  // facing the goal: no second part
        {0x4000, 563, 813},  // 64/256 off: +- below 32
    };
    for (const Case& c : cases) {
        p->st.goalAngle = c.goalAngle;
        std::int32_t seenLo = 100000, seenHi = -100000;
        for (int i = 0; i < 400; ++i) {
            const std::int32_t v = p->rollAimOffset();
            EXPECT_GE(v, c.lo);
            EXPECT_LE(v, c.hi);
            seenLo = std::min(seenLo, v);
            seenHi = std::max(seenHi, v);
        }
        EXPECT_LT(seenLo, 688);  // both signs of the roll occur
        EXPECT_GT(seenHi, 688);
    }
    p->st.goalAngle = 0;
    for (int i = 0; i < 200; ++i) {
        p->st.stickInput = 0x10;
        const std::int32_t l = p->aimOffsetByStick();
        EXPECT_GE(l, -782);
        EXPECT_LE(l, -594);
        p->st.stickInput = 0x40;
        const std::int32_t r = p->aimOffsetByStick();
        EXPECT_GE(r, 594);
        EXPECT_LE(r, 782);
        p->st.stickInput = 0;
        const std::int32_t n = p->aimOffsetByStick();
        EXPECT_LE(std::abs(n), 782 / 3 - 1);
    }
}

// A computer striker at z 200 with the keeper 2 m off at z -300: on the
// far-post cases the offset goes to the far post (negative z) below an own
// level of 4, and from 4 up to the post away from the keeper (positive z).
// Every other case puts it on his own side (positive), and the fresh rolls
// are 594..782 with ability 18 at 100, while the cone's override stays
// within 782 / 6. So a large negative offset is a far-post aim.
TEST_F(ShotStartWorld, TheAimAwayFromTheKeeperComesWithTheShootersOwnLevel)
{
    game::Player* p = striker(9, 10000.0f, 200.0f);
    p->st.attackDir = 1;
    p->st.action = 4;
    p->st.baseFacing = 0x8000;  // off the facing: no keeper-side aim
    plshot::kickKind(*p) = 0;
    game::Player* k = plshot::opposingKeeper(*p);
    ASSERT_NE(k, nullptr);
    k->st.pos[0] = 12000.0f;
    k->st.pos[2] = -300.0f;
    struct Case {
        std::int32_t setting;
        std::uint8_t ability10;
        bool farPost;  // own level in the note
    };
    const Case cases[] = {
        {3, 100, false},  // 3 + 1 = 4
        {4, 40, true},    // 4 - 1 = 3
        {4, 70, false},   // stays 4
        {2, 100, true},   // 2 + 1 = 3
    };
    for (const Case& c : cases) {
        s->aiFrame.comLevelSetting = c.setting;
        abilities[10] = c.ability10;
        bool seen = false;
        for (int i = 0; i < 400; ++i) {
            plshot::aimOffset(*p) = 0;
            p->computeShotAim();
            seen = seen || plshot::aimOffset(*p) <= -500;
        }
        EXPECT_EQ(seen, c.farPost) << "setting " << c.setting << ", ability " << int(c.ability10);
    }
    abilities[10] = 100;
}

// A computer's chip from 4096 out with every ability at 100: the distance
// value is (6 + -2..2) tenths of it from an own level of 3 up, else
// (8 + -3..3) tenths, at least 2048; the lift is that / 640 + 20, and the
// ball leaves with -188 times the lift. So 23 to 25 from level 3 up,
// 23 to 27 below.
TEST_F(ShotStartWorld, TheChipsReachComesWithTheShootersOwnLevel)
{
    struct Case {
        std::int32_t setting;
        std::uint8_t ability10;
        std::set<std::int32_t> lifts;  // own level in the note
    };
    const Case cases[] = {
        {3, 40, {23, 24, 25, 26, 27}},  // 3 - 1 = 2
        {2, 100, {23, 24, 25}},         // 2 + 1 = 3
        {3, 70, {23, 24, 25}},          // stays 3
        {2, 69, {23, 24, 25, 26, 27}},  // 2 - 1 = 1
    };
    for (const Case& c : cases) {
        s->aiFrame.comLevelSetting = c.setting;
        abilities[10] = c.ability10;
        std::set<std::int32_t> seen;
        for (int i = 0; i < 300; ++i) {
            game::Player* p = striker(9, 13465.0f - 4096.0f, 0.0f);
            p->st.attackDir = 1;
            p->st.action = 4;
            p->st.goalDistSq = 4096 * 4096;
            plshot::kickKind(*p) = 2;
            p->strikeShot(256, 0, 10);
            seen.insert(static_cast<std::int32_t>(std::lround(-spread.ball()->vspeed / 188.0f)));
        }
        EXPECT_EQ(seen, c.lifts) << "setting " << c.setting << ", ability " << int(c.ability10);
    }
    abilities[10] = 100;
}

TEST_F(ShotStartWorld, CrossingBallNeedsARunningPlayer)
{
    game::Player* p = striker(9, 0.0f, 0.0f);
    game::Ball* b = spread.ball();
    for (int i = 0; i < game::kBallPathFrames; ++i)
        b->pathSpeed[i] = 9000;
    b->dir = 0x4000;  // 64/256 off the facing: inside 20..96
    p->st.ballAngle = 0x4000;
    p->st.speed = 4351;  // walking
    EXPECT_FALSE(game::Player::isBallCrossing(0, p));
    p->st.speed = 4352;
    EXPECT_TRUE(game::Player::isBallCrossing(0, p));
    b->dir = 0x0800;  // 8/256 off: neither band
    EXPECT_FALSE(game::Player::isBallCrossing(0, p));
    for (int i = 0; i < game::kBallPathFrames; ++i)
        b->pathSpeed[i] = 4096;  // not faster than 4096 ahead
    b->dir = 0x4000;
    EXPECT_FALSE(game::Player::isBallCrossing(0, p));
}

// Once the entry tests and the roll pass, the curled finish is marked
// whenever the ball's z and the aim offset do not share a sign.
TEST_F(ShotStartWorld, CurledFinishFollowsTheAimSide)
{
    // Side 0 with the right foot (bit 0 clear) plays from z >= 0.
    game::Player* p = striker(9, 8857.0f, 100.0f);
    p->anime->f.mirror = 0;
    p->st.moveDir = 0x8000;  // away from the goal: no side test
    game::Ball* b = spread.ball();
    struct Case {
        float ballZ;
        std::int32_t aim;
        bool marks;
    };
    const Case cases[] = {{100.0f, 500, false}, {100.0f, -500, true}, {0.0f, 500, true}, {-100.0f, -500, false}};
    for (const Case& c : cases) {
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathZ[i] = c.ballZ;
        plshot::aimOffset(*p) = c.aim;
        int marked = 0;
        for (int i = 0; i < 60; ++i) {
            plshot::shotMarks(*p) = 0;
            p->tryCurlFinish();
            marked += (plshot::shotMarks(*p) & 1) != 0;
        }
        if (c.marks)
            EXPECT_GT(marked, 0) << c.ballZ << " " << c.aim;
        else
            EXPECT_EQ(marked, 0) << c.ballZ << " " << c.aim;
    }
    // The weak foot never curls.
    p->anime->f.mirror = 1;
    plshot::aimOffset(*p) = -500;
    for (int i = 0; i < 60; ++i) {
        plshot::shotMarks(*p) = 0;
        p->tryCurlFinish();
        EXPECT_EQ(plshot::shotMarks(*p) & 1, 0);
    }
}

// A computer striker 18 m in front of goal with the ball and the shoot
// button held (a press, or the gauge full): the ball leaves within a
// second at a launch speed inside the strike's clamp, crosses the line
// between the posts, and with nobody in goal the referee stops play for
// the goal.
class EighteenMetreShot : public ShotStartWorld, public ::testing::WithParamInterface<bool> {};

TEST_P(EighteenMetreShot, ComputerStrikerScores)
{
    const bool fullGauge = GetParam();
    const float x = 13465.0f - 18.0f * 256.0f;
    game::Player* p = striker(9, x, 0.0f);
    spread.at(12, -12000.0f, 8000.0f);  // the keeper far from his goal
    // and his team-mates far from the striker: nobody presses the shot.
    for (std::uint32_t slot = 13; slot <= 22; ++slot) {
        game::Player* q = spread.at(slot, -12000.0f + 400.0f * static_cast<float>(slot - 12), -8000.0f);
        q->st.targetX = q->st.pos[0];
        q->st.targetZ = q->st.pos[2];
    }
    // The computer's aim is drawn: an offset toward a post, most of the
    // time, that can reach past it. On stream 60 the draws put the shot
    // inside the posts, which is what lets the rest of the test see a goal;
    // the crossing point is checked first, so that a change that moves the
    // draws fails there by name (then another stream is to be chosen). Every
    // generator the match draws from is seeded, not only the one the aim
    // takes: the others start from the clock or where earlier tests left them.
    gameMatchSeedAll(60);
    computerCursorOn(p);
    p->setAction(4, 0);
    game::Ball* b = spread.ball();
    const std::uint8_t id = p->st.playerId;
    std::int32_t launch = 0;
    bool started = false;
    for (int frame = 0; frame < 60 && launch == 0; ++frame) {
        holdStick(p, fullGauge || frame == 0 ? 0x8000 : 0);
        if (fullGauge && p->st.subState == 2)
            p->st.kickPower = 128;
        computerCursorOn(p);
        const bool before = s->ballHolderId == id || s->ballControllerId == id;
        spread.match.frame();
        started = started || (p->st.action == 4 && p->st.subState >= 16);
        if (before && b->speed >= 8192)
            launch = b->speed;
    }
    EXPECT_TRUE(started) << "sub-state " << p->st.subState << " action " << int(p->st.action);
    ASSERT_NE(launch, 0) << "no strike within a second";
    EXPECT_GE(launch, 8192);
    EXPECT_LE(launch, 45056);
    // The ball flies on over the goal line between the posts; the
    // goal-line watch marks the goal in the attacked goal.
    float crossZ = 99999.0f;
    int goalKind = 0;
    float prevX = b->pos[0], prevZ = b->pos[2];
    for (int i = 0; i < 180 && goalKind == 0; ++i) {
        spread.match.frame();
        if (prevX < 13465.0f && b->pos[0] >= 13465.0f) {
            const float t = (13465.0f - prevX) / (b->pos[0] - prevX);
            crossZ = prevZ + t * (b->pos[2] - prevZ);
        }
        prevX = b->pos[0];
        prevZ = b->pos[2];
        goalKind = game::gameBallGoalKind(b);
    }
    ASSERT_LT(std::fabs(crossZ), 939.0f) << "stream 60 no longer aims the shot between the posts";
    EXPECT_EQ(goalKind, 7);
    // The goal event is handled: the referee stops play for a goal
    // (stoppage reason 2, out kind 7).
    for (int i = 0; i < 60 && s->status.byte(game::MatchStatus::kStoppageActive) == 0; ++i)
        spread.match.frame();
    EXPECT_NE(s->status.byte(game::MatchStatus::kStoppageActive), 0);
    EXPECT_EQ(s->status.byte(game::MatchStatus::kStoppageReason), 2);
    EXPECT_EQ(s->outKind, 7);
    // The striker is credited: the judgement names him as the scorer, not
    // as an own goal.
    EXPECT_EQ(s->status.byte(1845), 9) << "the scorer's number";
    EXPECT_EQ(s->status.byte(260), 0) << "not an own goal";
    // The score changes: side 0 goes from 0 to 1 in its statistics block
    // and in the score word the result rules read; side 1 stays at 0. A
    // few more stopped frames count nothing twice.
    for (int i = 0; i < 10; ++i)
        spread.match.frame();
    EXPECT_EQ(gameTeamStats(0).header.goals, 1);
    EXPECT_EQ(gameTeamStats(1).header.goals, 0);
    EXPECT_EQ(m->teams[0]->scoreWord, 1);
    EXPECT_EQ(m->teams[1]->scoreWord, 0);
    EXPECT_EQ(gameMatchWinnerByScore(), 0) << "side 0 now leads";
}

INSTANTIATE_TEST_SUITE_P(PressOrFullGauge, EighteenMetreShot, ::testing::Bool());

// The shot action's first sub-states run through to the aiming in the same
// frame: sub-state 0 sets the gauge to 8 and clears the wait, 1 keeps
// them, and the aiming adds 8 to the gauge for the held shoot button and 1
// to the wait. With the ball at his feet and the button held the aiming
// goes on charging while the gauge is below 64.
TEST_F(ShotStartWorld, ShotSubStatesRunThroughToTheAiming)
{
    struct Case {
        std::uint16_t sub;
        std::uint8_t power, wait;
        std::uint8_t wantPower, wantWait;
    };
    const Case cases[] = {
        {0, 100, 9, 16, 1},
        {1, 40, 5, 48, 6},
        {2, 48, 5, 56, 6},
    };
    for (const Case& c : cases) {
        game::Player* p = striker(9, 13465.0f - 18.0f * 256.0f, 0.0f);
        p->st.controlKind = 0;
        p->setAction(4, c.sub);
        p->st.kickPower = c.power;
        plshot::shotWait(*p) = c.wait;
        p->st.ballDist = 40;
        plshot::aimBallDist(*p) = 0;
        p->st.stickInput = 0x8000;
        p->st.buttonInput = 0;
        p->stepShot();
        EXPECT_EQ(p->st.action, 4) << c.sub;
        EXPECT_EQ(p->st.subState, 2) << c.sub;
        EXPECT_EQ(p->st.kickPower, c.wantPower) << c.sub;
        EXPECT_EQ(plshot::shotWait(*p), c.wantWait) << c.sub;
        EXPECT_EQ(plshot::aimBallDist(*p), c.sub == 2 ? 0 : 40) << c.sub;
    }
    // The charge gate: with the ball held and the button down the aiming
    // asks for a technique only once the gauge reaches 64. A technique
    // search leaves its turn record (at most 0x8000) even when nothing fits.
    for (const std::uint8_t power : {48, 56}) {
        game::Player* p = striker(9, 13465.0f - 18.0f * 256.0f, 0.0f);
        p->st.controlKind = 0;
        p->setAction(4, 2);
        p->st.kickPower = power;
        p->st.ballDist = 40;
        p->st.stickInput = 0x8000;
        p->st.buttonInput = 0;
        plshot::shotTurn(*p) = -1;
        p->stepShot();
        EXPECT_EQ(p->st.kickPower, power + 8);
        EXPECT_EQ(plshot::shotTurn(*p) != -1, power + 8 >= 64) << int(power);
    }
}

// The aiming gives up after a second (60 frames at 60 fps) without the
// ball: past it, with the ball 320 or more away, the player runs (action
// 1); at exactly a second, or with a rolling ball nearer, the time-out
// leaves him to the other steps of the aiming (here the on-ball step hands
// him to play on). A loose ball at rest ends the aim past the second
// however near it lies.
TEST_F(ShotStartWorld, ShotAimingTimesOutWithoutTheBall)
{
    struct Case {
        std::uint8_t wait;  // before the frame, which adds 1
        std::int32_t ballDist;
        std::int32_t ballSpeed;
        std::uint8_t wantAction;
    };
    const Case cases[] = {
        {59, 320, 1024, 24}, {60, 320, 1024, 1}, {60, 319, 1024, 24}, {80, 2000, 1024, 1},
        {59, 319, 0, 24},    {60, 319, 0, 1},    {60, 20, 0, 1},
    };
    for (const Case& c : cases) {
        game::Player* p = spread.at(9, 0.0f, 0.0f);
        p->st.facing = p->st.moveDir = 0;
        p->st.speed = 0;
        p->st.controlKind = 0;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        spread.ballAt(-3000.0f, 3000.0f);
        spread.ball()->speed = c.ballSpeed;
        s->ballHolderId = s->ballControllerId = 0xFF;
        p->setAction(4, 2);
        plshot::shotWait(*p) = c.wait;
        p->st.ballDist = c.ballDist;
        p->st.stickInput = 0;
        p->st.buttonInput = 0;
        p->stepShot();
        EXPECT_EQ(p->st.action, c.wantAction) << int(c.wait) << " at " << c.ballDist << " speed " << c.ballSpeed;
    }
}

// A computer shooter standing with his back to the goal he attacks and a
// loose ball come to rest 20 (8 cm) behind him, off his planned point by
// less than half a metre: no kick fits a standing player with the ball
// behind him, and the run-up keeps the point he stands on, so only the
// time-out moves him. He aims for a second, then runs.
TEST_F(ShotStartWorld, AShooterWithAStillBallJustBehindHimStopsAimingAfterASecond)
{
    // Side 0 attacks +x; he faces -x at midfield, the ball behind his left.
    game::Player* p = spread.at(9, 2000.0f, 600.0f);
    p->abilities = abilities;
    p->abilities2 = abilities;
    p->st.facing = p->st.moveDir = p->st.heldFacing = 0x8000;
    p->st.speed = 0;
    p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
    spread.ballAt(2000.0f + 11.0f, 600.0f + 17.0f);
    spread.ball()->speed = 0;
    s->ballHolderId = s->ballControllerId = 0xFF;
    p->setAction(4, 0);
    p->stepShot();
    ASSERT_EQ(p->st.action, 4);
    ASSERT_EQ(p->st.subState, 2);
    int frames = 1;
    while (p->st.action == 4 && frames < 600) {
        p->stepShot();
        ++frames;
    }
    EXPECT_EQ(p->st.action, 1) << "still aiming after " << frames << " frames";
    EXPECT_GT(frames, 60);
    EXPECT_LE(frames, 62);
}

// The feint asks for kind 3 and a near low ball; any other kind with the
// same ball goes on to the technique choice.
TEST_F(ShotStartWorld, FeintNeedsKindThree)
{
    for (const std::uint8_t kind : {3, 0, 1, 2}) {
        game::Player* p = striker(9, 0.0f, 0.0f);
        p->setAction(4, 2);
        p->st.stickInput = 0;
        p->st.ballDist = 100;
        p->st.savedAction = 7;
        plshot::kickKind(*p) = kind;
        plshot::feintKind(*p) = 9;
        p->startShot();
        if (kind == 3) {
            EXPECT_EQ(p->st.action, 64);
            EXPECT_EQ(p->st.subState, 0);
            EXPECT_EQ(p->st.savedAction, 255);
            EXPECT_EQ(plshot::feintKind(*p), 1);
            EXPECT_EQ(plshot::feintMark(*p), 1);
        } else {
            EXPECT_NE(p->st.action, 64) << int(kind);
            EXPECT_EQ(plshot::feintKind(*p), 9) << int(kind);
        }
    }
    // Held 0x100 turns the feint off.
    game::Player* p = striker(9, 0.0f, 0.0f);
    p->setAction(4, 2);
    p->st.stickInput = 0x100;
    p->st.ballDist = 100;
    plshot::kickKind(*p) = 3;
    p->startShot();
    EXPECT_NE(p->st.action, 64);
}

// The kick feint that the shot's interrupt test starts plays and hands on:
// nobody stays in the trick action past its motion.
TEST_F(ShotStartWorld, KickFeintFromTheShotHandsOn)
{
    game::Player* p = striker(9, 0.0f, 0.0f);
    computerCursorOn(p);
    p->st.stickInput = 0x4000;
    p->anime->startMotionAt(240, 0.0f, false, 0.0f, 0);
    ASSERT_EQ(p->feintShot(), 1);
    ASSERT_EQ(p->st.action, 64);
    EXPECT_EQ(plshot::feintKind(*p), 1);
    int frame = 0;
    bool played = false;
    for (; frame < 60 * 4 && p->st.action == 64; ++frame) {
        holdStick(p, 0);
        computerCursorOn(p);
        spread.match.frame();
        played = played || (p->st.action == 64 && (p->st.subState == 2 || p->st.subState == 3));
    }
    EXPECT_TRUE(played);  // the side step itself (sub-state 2 or 3)
    EXPECT_NE(p->st.action, 64) << "still in the trick after " << frame << " frames, sub-state " << p->st.subState;
}

// A kick played at a third of its pace (a touch timed onto a ball at rest)
// may not be broken off before its contact frame. The channel's frame is
// its time rounded to the nearest frame, so a break-off frame equal to the
// contact frame is reached a third of a frame before the contact: the
// player broke off, ran to the ball and started the same kick again, for
// the rest of the half. Once the contact is past he may break off.
TEST_F(ShotStartWorld, AKickIsNotBrokenOffBeforeItsContactFrame)
{
    game::Player* p = striker(9, -3000.0f, 2000.0f);
    // He dribbled the ball there: it is still his to control, at his foot.
    s->ballHolderId = 0xFF;
    s->ballControllerId = p->st.playerId;
    const std::int32_t motion = 605;
    p->setAction(4, 36);
    p->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
    p->anime->f.frameStep = 0.3125f;
    const std::int32_t key = plMotionKey(p->anime);
    ASSERT_GT(key, 0);
    p->motionContactPoint(motion, key, p->st.facing, 0);
    const float* cp = game::plcContactPoint();
    spread.ballAt(cp[0], cp[2]);
    spread.ball()->touchKind = 0;
    struct Case {
        float frame;
        bool mayLeave;
    };
    const float k = static_cast<float>(key);
    for (const Case c : {Case{k - 0.3125f, false}, Case{k - 0.1f, false}, Case{k + 3.0f, true}}) {
        SCOPED_TRACE(c.frame);
        p->anime->setFrame(c.frame);
        plAiSense(p, 1);
        p->st.frameFlags = 0;
        EXPECT_EQ(p->mayLeaveKick() != 0, c.mayLeave) << "frame counter " << plMotionFrame(p->anime);
    }
}

}  // namespace
