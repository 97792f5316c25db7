// The goalkeeper's saves on hand-made situations: the ball-handling
// helpers, the body-ball contact over posed bodies, the decision helpers,
// the claim outcomes and the save actions started directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>
#include <vector>
#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/gameTeamManager.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/keeper/gamePlayerKeeperSave.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class Saves : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        game::gameMatch()->ballHolderId = 0xFF;
        game::gameMatch()->ballControllerId = 0xFF;
        k = m.player(1);
        ASSERT_NE(k, nullptr);
        for (auto& a : abilities)
            a = 60;
        k->abilities = abilities;
        k->abilities2 = abilities2;
        for (auto& a : abilities2)
            a = 60;
        k->st.attackDir = 1;
        k->st.baseFacing = 0;
        m.at(1, -12800.0f, 0.0f);
    }
    // Poses the keeper in a motion at a frame where he stands.
    void pose(game::Player* p, std::int32_t motion, float frame, bool mirror = false)
    {
        ASSERT_TRUE(gametest::poseAt(p, motion, frame, mirror));
    }
    gametest::SpreadMatch m;
    game::Player* k = nullptr;
    std::uint8_t abilities[48] = {};
    std::uint8_t abilities2[48] = {};
};

// The ball lying at (x, y, z) for its whole path, moving at `speed`.
void ballPoint(game::Ball* b, float x, float y, float z, std::int32_t speed = 0)
{
    b->pos[0] = x, b->pos[1] = y, b->pos[2] = z;
    b->speed = speed;
    b->vspeed = 0.0f;
    for (int i = 0; i < game::kBallPathFrames; ++i) {
        b->pathX[i] = x;
        b->pathY[i] = y;
        b->pathZ[i] = z;
        b->pathSpeed[i] = speed;
    }
}

std::array<float, 3> partOf(game::Player* p, int i)
{
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    p->anime->bodyPartPos(i, c);
    return {c[0], c[1], c[2]};
}

// The gate: beyond 640 of the ball nothing is tested; a goalkeeper with the
// ball in his hands stops every body contact.
TEST_F(Saves, BodyContactGate)
{
    pose(k, 447, 0.0f);
    const auto foot = partOf(k, 4);
    ballPoint(m.ball(), foot[0], foot[1], foot[2]);
    k->st.kickClock = 0.0f;
    k->st.ballDist = 641;
    EXPECT_EQ(k->bodyBallContact(27, 0, 0, 0, 255, 0), 0);
    k->st.ballDist = 640;
    EXPECT_EQ(k->bodyBallContact(27, 0, 0, 0, 255, 0), 1);
    game::gameMatch()->ballControllerId = m.player(12)->st.playerId;
    EXPECT_EQ(k->bodyBallContact(27, 0, 0, 0, 255, 0), 0);
    game::gameMatch()->ballControllerId = 0xFF;
}

// Report mode answers the first touching point in index order, not the
// nearest; point set 21 keeps one foot only (4 unmirrored, 9 mirrored).
TEST_F(Saves, BodyContactReportOrderAndFootSet)
{
    pose(k, 447, 0.0f);
    k->st.kickClock = 0.0f;
    k->st.ballDist = 100;
    const auto p4 = partOf(k, 4), p9 = partOf(k, 9);
    ASSERT_GT(std::fabs(p4[2] - p9[2]), 40.0f) << "the feet stand apart";
    // Nearer to point 9 (bone 8) than to point 4 (bone 7), within both.
    const float z = p9[2] + (p4[2] - p9[2]) * 0.3f;
    ballPoint(m.ball(), p4[0], p4[1], z);
    ASSERT_EQ(k->bodyBallContact(27, 0, 0, 0, 255, 0), 1);
    EXPECT_EQ(plShared().contactBone, 7) << "point 4 comes first";
    // Set 21 unmirrored: only point 4.
    const float off = (p4[2] > p9[2] ? 1.0f : -1.0f) * 20.0f;
    ballPoint(m.ball(), p9[0], p9[1], p9[2] - off);
    EXPECT_EQ(k->bodyBallContact(21, 0, 0, 0, 255, 0), 0);
    ballPoint(m.ball(), p4[0], p4[1], p4[2] + off);
    ASSERT_EQ(k->bodyBallContact(21, 0, 0, 0, 255, 0), 1);
    EXPECT_EQ(plShared().contactBone, 7);
    // Mirrored: only point 9.
    pose(k, 447, 0.0f, true);
    const auto q4 = partOf(k, 4), q9 = partOf(k, 9);
    const float offm = (q9[2] > q4[2] ? 1.0f : -1.0f) * 20.0f;
    ballPoint(m.ball(), q4[0], q4[1], q4[2] - offm);
    EXPECT_EQ(k->bodyBallContact(21, 0, 0, 0, 255, 0), 0);
    ballPoint(m.ball(), q9[0], q9[1], q9[2] + offm);
    ASSERT_EQ(k->bodyBallContact(21, 0, 0, 0, 255, 0), 1);
    EXPECT_EQ(plShared().contactBone, 8);
}

// The three-pass sweep: the ball moving from A (on the foot) to B far
// off meets the foot only at the halfway point of pass 0, which a slow
// ball long after the kick skips; soon after a kick it is tested.
TEST_F(Saves, BodyContactSweepPasses)
{
    pose(k, 447, 0.0f);
    k->st.ballDist = 100;
    const auto foot = partOf(k, 4);
    game::Ball* b = m.ball();
    k->setAction(130, 0);
    ballPoint(b, foot[0] - 200.0f, foot[1], foot[2], 1000);
    b->pathX[0] = foot[0] + 200.0f;  // halfway is the foot
    struct Case {
        float clock;
        std::int32_t speed;
        std::int32_t touch;
    } cases[] = {
        {40.0f, 1000, 0},   // slow, long after the kick: pass 0 skipped; 1 and 2 miss
        {4.0f, 1000, 1},    // within 8 frames of the kick
        {40.0f, 20480, 1},  // fast enough
    };
    for (const Case& c : cases) {
        k->st.kickClock = c.clock;
        b->speed = c.speed;
        EXPECT_EQ(k->bodyBallContact(27, 0, 0, 0, 255, 0), c.touch) << c.clock << " " << c.speed;
    }
    // The same move ending on the foot is met by pass 2 even when slow.
    ballPoint(b, foot[0] - 400.0f, foot[1], foot[2], 1000);
    b->pathX[0] = foot[0];
    k->st.kickClock = 40.0f;
    EXPECT_EQ(k->bodyBallContact(27, 0, 0, 0, 255, 0), 1);
}

// Trap mode puts the ball on the point's surface (radius - 4, the radius
// of point 4 being 56 with the bonus of what the keeper does); the deflection
// never leaves the ball below the ground height -28.
TEST_F(Saves, BodyContactTrapAndDeflect)
{
    pose(k, 447, 0.0f);
    k->setAction(130, 0);
    k->st.ballDist = 100;
    k->st.kickClock = 40.0f;
    const auto foot = partOf(k, 4);
    game::Ball* b = m.ball();
    ballPoint(b, foot[0] + 10.0f, foot[1], foot[2], 20480);
    const std::int32_t bonus = k->contactRadiusBonus(27);
    ASSERT_EQ(k->bodyBallContact(27, 0, 0, 0, 254, 0), 1);
    const float dx = b->pos[0] - foot[0], dz = b->pos[2] - foot[2];
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), static_cast<float>(56 + bonus - 4), 1.0f);
    EXPECT_EQ(b->touchPart, 7);
    ballPoint(b, foot[0] + 10.0f, foot[1], foot[2], 20480);
    b->dir = 0x8000;  // toward the keeper
    ASSERT_EQ(k->bodyBallContact(27, 0, 0, 0, 0, 0), 1);
    EXPECT_LE(b->pos[1], -28.0f);
    EXPECT_LE(b->speed, 0x5800);
    EXPECT_EQ(b->touchKind, 11);
}

// The rebound never leaves faster than 0x5800 and keeps at least half of a
// very slow ball's speed.
TEST_F(Saves, ReboundSpeedLimits)
{
    game::Ball* b = m.ball();
    struct Case {
        std::int32_t in, extra;
        std::int32_t lo, hi;
    } cases[] = {{40000, 20000, 0, 0x5800}, {30000, 0, 0, 0x5800}, {100, 0, 50, 0x5800}, {180, -5000, 90, 0x5800}};
    for (const Case& c : cases) {
        ballPoint(b, 0.0f, -28.0f, 0.0f, c.in);
        b->dir = 0;
        k->reboundBall(0x8000, 10, c.extra, 3);
        EXPECT_GE(b->speed, c.lo) << c.in;
        EXPECT_LE(b->speed, c.hi) << c.in;
    }
}

// The guard of a keeper in a catching motion: 2 behind -13369 moves him 2
// forward; 100 behind moves him 24 a frame.
TEST_F(Saves, HelperDPushesKeeperOutOfGoal)
{
    ASSERT_NE(anmArcEntry(751), nullptr);
    pose(k, 751, 0.0f);
    ballPoint(m.ball(), 0.0f, -28.0f, 0.0f);
    struct Case {
        float x, after;
    } cases[] = {{-13371.0f, -13369.0f}, {-13469.0f, -13445.0f}, {-13000.0f, -13000.0f}};
    for (const Case& c : cases) {
        k->st.pos[0] = c.x;
        k->specialActHelperD();
        EXPECT_FLOAT_EQ(k->st.pos[0], c.after) << c.x;
    }
    // Attacking the other way, the same holds mirrored.
    k->st.attackDir = -1;
    k->st.pos[0] = 13371.0f;
    k->specialActHelperD();
    EXPECT_FLOAT_EQ(k->st.pos[0], 13369.0f);
}

TEST_F(Saves, KnockAwayLeavesALowBallToASlowKeeper)
{
    game::Ball* b = m.ball();
    ballPoint(b, -12700.0f, -28.0f, 0.0f, 500);
    k->st.speed = 2000;
    EXPECT_EQ(k->knockBallAway(), 0);
    EXPECT_EQ(b->speed, 500);
    EXPECT_FLOAT_EQ(b->pos[0], -12700.0f);
}

// The catch test by reach: a ball 70 from the hands (one frame ahead) is
// out of reach for 64 and within 160.
TEST_F(Saves, CatchReach)
{
    pose(k, 751, 10.0f);
    k->st.vel[0] = k->st.vel[1] = k->st.vel[2] = 0.0f;
    k->motionContactPointAt(751, plMotionFrame(k->anime), k->st.facing, 0);
    const float* hand = game::gameMatch()->gameMotionContactPoint;
    const float hx = hand[0], hy = hand[1], hz = hand[2];
    ballPoint(m.ball(), hx + 70.0f, hy, hz);
    k->st.kickClock = 40.0f;
    EXPECT_FALSE(k->canCatchNow(64));
    EXPECT_TRUE(k->canCatchNow(160));
    EXPECT_EQ(plShared().keeperCatchDistance, 70);
    EXPECT_FLOAT_EQ(plShared().keeperCatchPoint[0], hx + 70.0f);
}

// The posts of the goal are aimed at asymmetrically: 955 and -923.
TEST_F(Saves, AngleToPostPoint)
{
    m.at(1, -12000.0f, 0.0f);
    EXPECT_EQ(k->angleToPostPoint(0x8000), k->angleToPoint(-13401.0f, 955.0f));
    EXPECT_EQ(k->angleToPostPoint(0x7FFF), k->angleToPoint(-13401.0f, -923.0f));
}

// A keeper whose reflex rating is below 75 takes base + 4 + below 8
// frames: with handling 20 the base is 6.
TEST_F(Saves, ReactionFramesIgnoreStyleForLowReflex)
{
    abilities[8] = 60;   // handling 20
    abilities[27] = 60;  // reflex 50
    for (int i = 0; i < 40; ++i) {
        const std::int32_t n = k->keeperReactionFrames();
        EXPECT_GE(n, 10);
        EXPECT_LE(n, 17);
    }
}

// The lift of a save stays within -64..64 unless the ball rises fast and
// high.
TEST_F(Saves, LiftFromBallRange)
{
    game::Ball* b = m.ball();
    for (float vs : {0.0f, 3000.0f, -2000.0f, 9000.0f}) {
        ballPoint(b, 0.0f, -100.0f, 0.0f, 30000);
        b->vspeed = vs;
        for (int i = 0; i < 20; ++i) {
            const std::int32_t l = k->keeperLiftFromBall();
            EXPECT_GE(l, -64);
            EXPECT_LE(l, 64);
        }
    }
}

// The dive set-up keeps its planned guard within 0x4800 of the direction
// to the touch line on the dive side.
TEST_F(Saves, DiveSetUpKeepsGuardNearDiveSide)
{
    game::Ball* b = m.ball();
    for (float z : {-3000.0f, -500.0f, 0.0f, 800.0f, 4000.0f}) {
        for (std::int32_t f : {0, 1}) {
            ballPoint(b, -11000.0f, -100.0f, z, 20000);
            b->dir = 0x8000;
            k->diveSetUp(f, 10);
            const std::int32_t s = f == 0 ? 1 : -1;
            const std::uint16_t a1 = k->angleToPoint(0.8f * k->st.pos[0], static_cast<float>(-(s * -1) * 8729));
            EXPECT_LE(plAngleDiff(k->st.plannedDir, a1), 0x4800) << z << " " << f;
        }
    }
}

// Too strong to hold: touch state 9 and the fist motions always; with the
// match mode bit 0 the hold is 30 % weaker.
TEST_F(Saves, MustParry)
{
    game::Ball* b = m.ball();
    ballPoint(b, -12700.0f, -100.0f, 0.0f, 1000);
    pose(k, 447, 0.0f);
    k->st.speed = 0;
    k->st.kickClock = 100.0f;
    b->touchKind = 9;
    EXPECT_TRUE(k->keeperMustParry());
    b->touchKind = 0;
    EXPECT_FALSE(k->keeperMustParry()) << "a slow ball is held";
    // A ball between the weakened and the full hold strength: reflex 0,
    // clock far past 56 steps gives H of at least (640 * 32) + ...
    abilities[27] = 20;  // reflex 0: H = 20480 + (steps - 56) * 256
    k->st.kickClock = 56.0f;
    b->speed = 18000;
    EXPECT_FALSE(k->keeperMustParry());
    plShared().matchModeBits = 1;
    EXPECT_TRUE(k->keeperMustParry()) << "7/10 of 20480 is 14336";
    plShared().matchModeBits = 0;
}

// The claim by save motion, the ball put in the hands of the motion at its
// key frame: which outcome each row gives.
TEST_F(Saves, ClaimOutcomesByMotion)
{
    game::Ball* b = m.ball();
    game::MatchState* ms = game::gameMatch();
    const std::int32_t s12 = static_cast<std::int32_t>(gameScaleFrames(12));
    struct Case {
        std::int32_t motion;
        char outcome;
    } cases[] = {{376, 'A'}, {438, 'B'}, {48, 'C'}, {758, 'D'}, {805, 'F'}, {768, 'H'}, {284, 'P'}, {439, 'K'}};
    for (const Case& c : cases) {
        ASSERT_NE(anmArcEntry(static_cast<std::uint32_t>(c.motion)), nullptr) << c.motion;
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        plShared().teamTouchFlag[0] = 0;
        pose(k, c.motion, static_cast<float>(plMotionKey(k->anime)));
        k->st.vel[0] = k->st.vel[1] = k->st.vel[2] = 0.0f;
        k->st.speed = 0;
        k->st.kickClock = 40.0f;
        k->motionContactPointAt(c.motion, plMotionFrame(k->anime), k->st.facing, 0);
        const float* hand = ms->gameMotionContactPoint;
        ballPoint(b, hand[0], hand[1], hand[2], 12000);
        b->dir = 0x8000;
        b->touchKind = 4;
        ASSERT_EQ(k->keeperClaimBall(), 1) << c.motion;
        switch (c.outcome) {
        case 'A':
            EXPECT_GE(b->speed, 0x3800) << c.motion;
            EXPECT_EQ(b->touchKind, 11) << c.motion;
            break;
        case 'B':
            EXPECT_GE(b->speed, 0x3800 * 75 / 100) << c.motion;
            EXPECT_LE(b->spin, -1024) << c.motion;
            break;
        case 'C':
            EXPECT_EQ(plShared().teamTouchFlag[0], 0);
            EXPECT_LE(b->spin, 256);
            EXPECT_GE(b->spin, 256 - 0x3FF);
            break;
        case 'D':
            EXPECT_GE(b->speed, 0x1800);
            EXPECT_EQ(b->retouchDelay, s12);
            break;
        case 'F':
            EXPECT_EQ(b->speed, 0x2000);
            EXPECT_EQ(b->retouchDelay, s12);
            break;
        case 'H':
            EXPECT_EQ(b->retouchDelay, static_cast<std::int32_t>(gameScaleFrames(4)));
            EXPECT_EQ(ms->ballControllerId, 0xFF);
            break;
        case 'P':
            EXPECT_EQ(ms->ballHolderId, k->st.playerId);
            EXPECT_LE(b->spin, -4096);
            break;
        default:
            EXPECT_EQ(ms->ballControllerId, k->st.playerId) << "caught";
            break;
        }
    }
    // A fast shot a team-mate touched just now goes past the hands of a
    // plain catching motion, and the claim still answers 1.
    ms->ballHolderId = ms->ballControllerId = 0xFF;
    pose(k, 439, static_cast<float>(plMotionKey(k->anime)));
    k->motionContactPointAt(439, plMotionFrame(k->anime), k->st.facing, 0);
    const float* hand = ms->gameMotionContactPoint;
    ballPoint(b, hand[0], hand[1], hand[2], 0x6001);
    plShared().teamTouchFlag[0] = 1;
    ms->gameToucherLog[0] = 7;  // the team-mate
    k->st.kickClock = 4.0f;
    k->setAction(145, 0);
    EXPECT_EQ(k->keeperClaimBall(), 1);
    EXPECT_EQ(ms->ballControllerId, 0xFF) << "not caught";
    EXPECT_EQ(b->speed, 0x6001);
}

// Motions 1305 and 1306 send a low ball near the goal line back the way
// it came (reversed direction, small power).
TEST_F(Saves, ClaimSendsALowBallBackOffTheLine)
{
    ASSERT_NE(anmArcEntry(1305), nullptr);
    game::Ball* b = m.ball();
    game::MatchState* ms = game::gameMatch();
    m.at(1, -13300.0f, 0.0f);
    pose(k, 1305, static_cast<float>(anmArcEntry(1305)->keyFrame()));
    k->st.vel[0] = k->st.vel[1] = k->st.vel[2] = 0.0f;
    k->st.kickClock = 40.0f;
    k->motionContactPointAt(1305, plMotionFrame(k->anime), k->st.facing, 0);
    const float* hand = ms->gameMotionContactPoint;
    ballPoint(b, hand[0], std::max(hand[1], -600.0f), hand[2], 12000);
    b->pathY[0] = b->pos[1];
    b->dir = 0x8000;
    ASSERT_EQ(k->keeperClaimBall(), 1);
    EXPECT_LE(plAngleDiff8(b->dir, 0), 0x3400 / 256 + 1) << "back the way it came";
    EXPECT_LE(b->speed, 0x7FF);
}

// The fist motions try the claim again between frames 18 and 26 once past
// the key frame.
TEST_F(Saves, FistWindowOfTheReactionSaves)
{
    ASSERT_NE(anmArcEntry(376), nullptr);
    game::Ball* b = m.ball();
    game::MatchState* ms = game::gameMatch();
    struct Case {
        float frame;
        bool punched;
    } cases[] = {{20.0f, true}, {26.0f, true}, {30.0f, false}};
    for (const Case& c : cases) {
        ms->gameToucherLog[0] = 255;
        pose(k, 376, c.frame);
        k->setAction(140, 5);  // past the claim sub-states: the tail only
        k->st.vel[0] = k->st.vel[1] = k->st.vel[2] = 0.0f;
        k->st.kickClock = 40.0f;
        k->st.ballDist = 1000;
        const std::int32_t f = plMotionFrame(k->anime);
        k->motionContactPointAt(376, f, k->st.facing, 0);
        const float* hand = ms->gameMotionContactPoint;
        ballPoint(b, hand[0], hand[1], hand[2], 3000);
        b->dir = 0x8000;
        k->keeperReactStep();
        EXPECT_EQ(b->speed >= 0x3800, c.punched) << "frame " << f;
    }
}

// In a network match without the decision flag the claim answers 0.
TEST_F(Saves, ClaimRefusedOnANetworkPeer)
{
    pose(k, 439, 0.0f);
    m.match.manager->network = 1;
    EXPECT_EQ(k->keeperClaimBall(), 0);
    m.match.manager->network = 0;
}

// A catch is noted to the AI as keeper play: sub-kind 1 at the speed the
// ball came in when he takes it into his hands (no note when the ball was
// already held); sub-kind 2 at the speed the ball came in (not the speed it
// leaves with) when a claim sends it on (outcome C). The level follows the
// action: 1 for a plain catch, 3 in the reaction save 140.
TEST_F(Saves, CatchAndClaimAreNotedAsKeeperPlay)
{
    game::Ball* b = m.ball();
    game::MatchState* ms = game::gameMatch();
    gameAiDecisionEntry& c = ms->aiDecision.current;
    struct Case {
        std::uint16_t action;
        std::uint8_t ballState;
        std::int32_t speed;
        std::int32_t kind, sub, level;
    } cases[] = {
        {145, 1, 9000, 7, 1, 1},
        {140, 4, 0x6200, 7, 1, 3},
        // Already held: no note; the ball marks the touch as undescribed.
        {145, 3, 9000, 16, 0, 0},
    };
    for (const Case& t : cases) {
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        ms->aiDecision.state = 0;
        c.clear();
        for (auto& h : ms->aiDecision.history)
            h.clear();
        k->setAction(t.action, 0);
        ballPoint(b, -12700.0f, -100.0f, 0.0f, t.speed);
        b->state = t.ballState;
        b->touchKind = 0;
        k->takeBallInHands();
        EXPECT_EQ(c.kindValue(), t.kind) << t.action << " " << int(t.ballState);
        if (t.kind != 7)
            continue;
        EXPECT_EQ(c.p8(aidec::kKeeperSub), t.sub);
        EXPECT_EQ(c.p32(aidec::kKeeperValue), t.speed);
        EXPECT_EQ(c.p8(aidec::kKeeperLevel), t.level);
    }

    // Outcome C of the claim (motion 48): the ball leaves at 12000 / 8 +
    // 0x3000 = 13788. The claim notes the 12000 it came in at, but the
    // deflection off the hands that follows notes the save again, and its
    // note carries the ball's stored height.
    ms->ballHolderId = ms->ballControllerId = 0xFF;
    ms->aiDecision.state = 0;
    c.clear();
    plShared().teamTouchFlag[0] = 0;
    k->setAction(145, 0);
    pose(k, 48, static_cast<float>(plMotionKey(k->anime)));
    k->st.vel[0] = k->st.vel[1] = k->st.vel[2] = 0.0f;
    k->st.speed = 0;
    k->st.kickClock = 40.0f;
    k->motionContactPointAt(48, plMotionFrame(k->anime), k->st.facing, 0);
    const float* hand = ms->gameMotionContactPoint;
    ballPoint(b, hand[0], hand[1], hand[2], 12000);
    b->dir = 0x8000;
    ASSERT_EQ(k->keeperClaimBall(), 1);
    EXPECT_EQ(b->speed, 13788);
    EXPECT_EQ(c.kindValue(), 7);
    EXPECT_EQ(c.p8(aidec::kKeeperSub), 2);
    EXPECT_EQ(c.p8(aidec::kKeeperLevel), 1);
    EXPECT_EQ(c.p32(aidec::kKeeperValue), static_cast<std::int32_t>(b->targetHeight));
    EXPECT_NE(c.p32(aidec::kKeeperValue), 12000);
}

// A ball the keeper rebounds is noted to the AI as his contact, the
// rebound's height (24 here; a negative height keeps its byte) as its
// value, with the ball where it left him.
TEST_F(Saves, AReboundIsNotedAsTheKeepersContact)
{
    game::Ball* b = m.ball();
    game::MatchState* ms = game::gameMatch();
    gameAiDecisionEntry& c = ms->aiDecision.current;
    for (const std::int32_t height : {24, -40}) {
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        ms->aiDecision.state = 0;
        c.clear();
        k->setAction(145, 0);
        ballPoint(b, -12600.0f, -200.0f, 300.0f, 9000);
        k->reboundBall(0x2000, height, 0, 3);
        EXPECT_EQ(c.kindValue(), 5) << height;
        EXPECT_EQ(c.p8(aidec::kContactValue), static_cast<std::uint8_t>(height & 0xFF)) << height;
        EXPECT_FLOAT_EQ(c.pf(aidec::kContactBall), -12600.0f) << height;
    }
}

// A claim that knocks the ball away in the air (outcome A, motion 376)
// clears the keeper-ball flag and makes each side's two outfield players
// nearest the new landing point its ball players, nearest first.
TEST_F(Saves, KnockedAwayBallRepicksBothSidesBallPlayers)
{
    game::Ball* b = m.ball();
    game::MatchState* ms = game::gameMatch();
    game::Manager* mgr = m.match.manager;
    // The outfield players on a 5 x 2 grid per side over the keeper's half
    // and beyond, side 1 offset so that no two stand on the same spot.
    for (std::uint32_t i = 0; i < 10; ++i) {
        const float x = -10000.0f + 2600.0f * static_cast<float>(i % 5);
        const float z = -4000.0f + 8000.0f * static_cast<float>(i / 5);
        m.at(2 + i, x, z);
        m.at(13 + i, x + 1100.0f, z + 1700.0f);
    }
    m.at(12, 12800.0f, 0.0f);
    m.at(1, -12800.0f, 0.0f);
    for (int side = 0; side < 2; ++side)
        mgr->cursors->ballPlayerPair(side)[0] = mgr->cursors->ballPlayerPair(side)[1] = 255;
    plShared().keeperBallFlag = 1;
    ms->ballHolderId = ms->ballControllerId = 0xFF;
    pose(k, 376, static_cast<float>(plMotionKey(k->anime)));
    k->st.vel[0] = k->st.vel[1] = k->st.vel[2] = 0.0f;
    k->st.speed = 0;
    k->st.kickClock = 40.0f;
    k->motionContactPointAt(376, plMotionFrame(k->anime), k->st.facing, 0);
    const float* hand = ms->gameMotionContactPoint;
    ballPoint(b, hand[0], hand[1], hand[2], 12000);
    b->dir = 0x8000;
    ASSERT_EQ(k->keeperClaimBall(), 1);
    const float lx = static_cast<float>(ms->ballLandingPoint[0]);
    const float lz = static_cast<float>(ms->ballLandingPoint[1]);
    ASSERT_NE(ms->ballLandingPoint[0], 32767) << "the ball is in the air";
    EXPECT_EQ(plShared().keeperBallFlag, 0);
    for (std::uint32_t side = 0; side < 2; ++side) {
        std::vector<std::pair<float, std::uint32_t>> byDistance;
        for (std::uint32_t slot = (side == 0 ? 2 : 13); slot < (side == 0 ? 12u : 23u); ++slot) {
            const game::Player* p = m.player(slot);
            const float dx = p->st.pos[0] - lx, dz = p->st.pos[2] - lz;
            byDistance.emplace_back(dx * dx + dz * dz, slot);
        }
        std::sort(byDistance.begin(), byDistance.end());
        const std::uint8_t* pair = mgr->cursors->ballPlayerPair(static_cast<int>(side));
        EXPECT_EQ(pair[0], byDistance[0].second) << side << " landing " << lx << "," << lz;
        EXPECT_EQ(pair[1], byDistance[1].second) << side;
    }
}

// A keeper holding the ball after motion 1119 plays 385 from the linked
// position; without the ball, a follow-up of none stands him up.
TEST_F(Saves, Action132AfterAHoldingDive)
{
    ASSERT_NE(anmArcEntry(1119), nullptr);
    pose(k, 1119, 10.0f);
    game::gameMatch()->ballControllerId = k->st.playerId;
    k->startAction132();
    EXPECT_EQ(k->st.action, 132);
    EXPECT_EQ(k->st.subState, 209);
    EXPECT_EQ(plMotionId(k->anime), 385);
    EXPECT_EQ(k->st.contactState, 3);
}

// Every motion the save chart names is in the motion catalogue.
TEST_F(Saves, DiveChartMotionsExist)
{
    for (std::int32_t id : {308, 309, 310, 311, 312, 314, 315, 316, 317, 318, 319, 320, 321, 322, 323, 324, 325, 326,
                            327, 328, 329, 331, 332, 333, 334, 335, 336, 337, 338, 357, 363, 749, 911, 1221})
        EXPECT_NE(anmArcEntry(static_cast<std::uint32_t>(id)), nullptr) << id;
}

// The chart by height class V and side class S.
TEST_F(Saves, DiveChartLookUp)
{
    struct Case {
        std::int32_t v, s, code;
    } cases[] = {{0, 0, 8}, {23, 14, 20}, {0, 14, 27}, {16, 0, 28}, {22, 7, 29}, {10, 9, 24}, {5, 9, 14}, {24, 0, -1}, {0, 15, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(game::keeperDiveChartCode(c.v, c.s), c.code) << c.v << " " << c.s;
}

// The plan of sub-state 0: a high ball far to his side starts 329 (code 8,
// Q and R capped at 14 and 23); a ball at his feet starts 310 (code 20).
// Within a frame of the kick he only waits.
TEST_F(Saves, DivePlanPicksTheChartMotion)
{
    game::Ball* b = m.ball();
    abilities[40] = 60;  // 208 cm
    struct Case {
        float z, y;
        std::int32_t motion;
        std::uint16_t sub;
    } cases[] = {{600.0f, -700.0f, 329, 16}, {2000.0f, -2000.0f, 329, 16}, {0.0f, -28.0f, 310, 8}};
    for (const Case& c : cases) {
        pose(k, 447, 0.0f);
        k->st.facing = 0;
        k->st.workWordA = 0;  // guard straight out
        k->st.waitTimer = 0;
        k->st.kickClock = 100.0f;
        k->st.vel[0] = k->st.vel[2] = 0.0f;
        ballPoint(b, -12000.0f, c.y, c.z, 20000);
        b->dir = 0x8000;
        k->setAction(137, 0);
        k->keeperDiveStep();
        EXPECT_EQ(plMotionId(k->anime), c.motion) << c.z << " " << c.y;
        EXPECT_EQ(k->st.subState, c.sub) << c.z;
    }
    pose(k, 447, 0.0f);
    k->setAction(137, 0);
    k->st.kickClock = 1.0f;
    k->keeperDiveStep();
    EXPECT_EQ(k->st.subState, 0);
    EXPECT_EQ(plMotionId(k->anime), 447) << "no dive within a frame of the kick";
    EXPECT_EQ(k->st.contactState, 3);
}

// The catch window's reach: 64 from frame 18 (a ball 60 from the hands is
// caught, one 70 away is not), 128 for motion 977.
TEST_F(Saves, CatchWindowReach)
{
    game::Ball* b = m.ball();
    game::MatchState* ms = game::gameMatch();
    struct Case {
        std::int32_t motion;
        float away;
        bool caught;
    } cases[] = {{751, 60.0f, true}, {751, 70.0f, false}, {977, 100.0f, true}, {977, 130.0f, false}};
    for (const Case& c : cases) {
        ASSERT_NE(anmArcEntry(static_cast<std::uint32_t>(c.motion)), nullptr);
        ms->ballHolderId = ms->ballControllerId = 0xFF;
        ms->gameToucherLog[0] = 255;
        pose(k, c.motion, 20.0f);
        k->setAction(145, 2);
        k->st.targetSlot = 0;
        k->st.vel[0] = k->st.vel[1] = k->st.vel[2] = 0.0f;
        k->st.speed = 0;
        k->st.kickClock = 20.0f;
        k->stepMotion();
        const std::int32_t f = plMotionFrame(k->anime);
        k->motionContactPointAt(c.motion, f, k->st.facing, 0);
        const float* hand = ms->gameMotionContactPoint;
        ballPoint(b, hand[0] + c.away, hand[1], hand[2], 3000);
        b->touchKind = 4;
        k->st.ballDist = 100;
        k->keeperCatchStep();
        EXPECT_EQ(ms->ballControllerId == k->st.playerId, c.caught) << c.motion << " " << c.away;
        EXPECT_EQ(k->st.subState, 3) << "the window closes at frame 19";
    }
}

// On landing, action 140 sets his wait; 144 and 173 do not.
TEST_F(Saves, ReactLandingWait)
{
    ballPoint(m.ball(), 0.0f, -28.0f, 0.0f);
    for (std::uint8_t action : {140, 144, 173}) {
        pose(k, 1090, static_cast<float>(anmArcEntry(1090)->recoverFrame() + 2));
        k->setAction(action, 3);
        k->st.waitTimer = 0;
        k->keeperReactStep();
        EXPECT_EQ(k->st.subState, 4) << int(action);
        EXPECT_EQ(k->st.waitTimer != 0, action == 140) << int(action);
    }
}

// The rush set-up: with the variant bits 3 or 6, play stopped and a roll
// that cannot succeed he gets motion 2014 turning 910 a frame; other
// variants take 778 and 512 more speed.
TEST_F(Saves, RushSetUpByVariant)
{
    abilities[3] = 20;
    abilities[8] = 50;  // both ratings 0: the roll never succeeds
    m.match.manager->phase = 1;
    plShared().keeperActVariant = 3u << 5;
    k->st.speed = 1000;
    k->keeperRushSetup();
    EXPECT_EQ(k->keeper.planMotion, 2014);
    EXPECT_EQ(k->st.turnRate, 910);
    EXPECT_EQ(k->st.speed, 1000);
    plShared().keeperActVariant = 1u << 5;
    k->keeperRushSetup();
    EXPECT_EQ(k->keeper.planMotion, 778);
    EXPECT_EQ(k->st.speed, 1512);
    m.match.manager->phase = 0;
}

// The dive's run toward his side loses speed with the turn: spring 20
// (ability 60 over 50) gives 10 * 20 + 2560 = 2760 once the ball is long
// struck; running at 3000 a turn of t/256 keeps 2760 * 64 / (64 + o), o = t
// above 32 and t / 2 up to 32, none up to 16.
TEST_F(Saves, DiveRunSlowsWithTheTurn)
{
    struct Case {
        std::int32_t turn;  // 1/256 turn from his run
        std::int32_t speed;
    };
    const Case cases[] = {{8, 2760}, {24, 2760 * 64 / 76}, {40, 2760 * 64 / 104}};
    for (const Case& c : cases) {
        pose(k, 320, 0.0f);
        k->st.speed = 3000;
        k->st.moveDir = 0;
        k->st.speedPenalty = 0;
        k->st.kickClock = 100.0f;
        k->st.subState = 17;
        const std::uint16_t f = static_cast<std::uint16_t>(c.turn * 256);
        // Unmirrored, he dives to the side a quarter turn short of g.
        k->keeperDiveRun(static_cast<std::uint16_t>(f + 0x4000));
        EXPECT_EQ(k->st.speed, c.speed) << c.turn;
        EXPECT_EQ(k->st.moveDir, f) << c.turn;
        EXPECT_EQ(k->st.subState, 17) << c.turn;
    }
}

// While he waits in sub-state 144 the rush makes no ball contact.
TEST_F(Saves, RushWaitMakesNoContact)
{
    pose(k, 447, 0.0f);
    const auto foot = partOf(k, 4);
    game::Ball* b = m.ball();
    ballPoint(b, foot[0], foot[1], foot[2], 20000);
    k->st.ballDist = 50;
    k->st.kickClock = 2.0f;
    k->setAction(147, 144);
    k->st.waitTimer = 5;
    k->keeperRushStep();
    EXPECT_EQ(b->speed, 20000);
    EXPECT_FLOAT_EQ(b->pos[0], foot[0]);
    EXPECT_EQ(k->st.subState, 144);
}

// A planned dive whose claim fails keeps action 143 and plays on in the
// recovery sub-states.
TEST_F(Saves, PlannedDiveFailedClaim)
{
    ASSERT_NE(anmArcEntry(1113), nullptr);
    game::Ball* b = m.ball();
    ballPoint(b, 0.0f, -28.0f, 5000.0f, 100);  // far from his hands
    pose(k, 1113, static_cast<float>(anmArcEntry(1113)->keyFrame()));
    k->setAction(143, 1);
    k->st.kickClock = 40.0f;
    k->keeperDiveClaimStep();
    EXPECT_EQ(k->st.action, 143);
    EXPECT_EQ(k->st.subState, 128);
    EXPECT_EQ(k->st.targetSlot, 1);
}

}  // namespace
namespace {

// Scripted shots at the goal at x = -13465 from the kicker of the other
// side, and the save actions started directly on them with the motion
// their starter would have planned.
struct Shot {
    const char* name;
    float fromX, fromZ, toX, toZ;
    std::int32_t speed, lift;
};
const Shot kShots[] = {
    {"low to the corner", -11000.0f, 0.0f, -13465.0f, 820.0f, 20000, 0},
    {"chip", -10000.0f, 0.0f, -13465.0f, 200.0f, 9000, 40},
    {"straight at him", -11000.0f, 0.0f, -13200.0f, 0.0f, 12000, 4},
    {"cross into the box", -11000.0f, 4000.0f, -12600.0f, 0.0f, 10000, 30},
    {"penalty", -10649.0f, 0.0f, -13465.0f, 600.0f, 20000, 6},
};
struct Start {
    std::uint8_t action;
    std::int32_t motion;
};
const Start kStarts[] = {{137, 447}, {145, 751}, {138, 1114}, {143, 1113}, {140, 1090}, {144, 1090}, {147, 778}, {135, 353}};

// One frame of the keeper and the ball as the match runs them (the
// keeper's perception, his motion, his action, his move; the ball's step),
// with the play counter counting on from the kick.
class ScriptedSave : public Saves, public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    void step()
    {
        gameTeamWorkAdd(1.0f);
        plAiSense(k, 1);
        k->anime->syncAndStep();
        k->stepUpdate();
        k->integrateMotion();
        m.ball()->stepUpdate();
        k->anime->submit(false);
        anmPlayerUpdater::instance()->flush();
        anmPlayerUpdater::instance()->endFrame();
    }
};

}  // namespace

// Each save runs to its end and hands on within its motion (the dive after
// its plan); a ball the keeper touched leaves at no more than 0x5800; a
// dive never starts within a frame of the kick; a ball that crosses the
// line in the goal mouth is posted as a goal.
TEST_P(ScriptedSave, RunsToItsEndAndHandsOn)
{
    const Shot& s = kShots[std::get<0>(GetParam())];
    const Start& st = kStarts[std::get<1>(GetParam())];
    game::Ball* b = m.ball();
    game::MatchState* ms = game::gameMatch();
    m.at(1, -13200.0f, 0.0f);
    k->st.facing = k->st.moveDir = 0;
    k->st.workWordA = 0;
    m.at(14, s.fromX + 100.0f, s.fromZ);
    ballPoint(b, s.fromX, -28.0f, s.fromZ);
    b->kick(m.player(14), s.speed, plAngleBetween(s.fromX, s.fromZ, s.toX, s.toZ), static_cast<float>(s.lift));
    b->predictPath(game::kBallPathFrames);
    gameTeamWorkSet(0.0f);
    k->anime->startMotionAt(st.motion, 0.0f, false, 0.0f, 0);
    k->keeper.planMotion = st.motion;
    k->setAction(st.action, 0);
    const std::int32_t length = anmArcEntryFrames(static_cast<std::uint32_t>(st.motion));
    // The dive first waits for his reaction, then plays a motion of its own.
    const int limit = st.action == 137 ? 90 + 64 : length + 16;
    int frames = 0, fastestAfterTouch = 0;
    float diveClock = -1.0f;
    bool inMouth = false;
    for (; frames < 300 && k->st.action == st.action; ++frames) {
        step();
        if (st.action == 137 && diveClock < 0.0f && k->st.subState != 0)
            diveClock = k->st.kickClock;
        if (ms->gameToucherLog[0] == k->st.slot && ms->ballControllerId != k->st.playerId)
            fastestAfterTouch = std::max(fastestAfterTouch, b->speed);
        if (b->pos[0] < -13483.0f && std::fabs(b->pos[2]) < 900.0f && b->pos[1] > -600.0f && k->st.action == st.action)
            inMouth = true;
    }
    EXPECT_LE(frames, limit) << s.name << " " << int(st.action);
    // The match's own frame lets the referee see where the ball went.
    for (int i = 0; i < 4; ++i)
        m.match.frame();
    if (st.action == 137) {
        EXPECT_GE(diveClock, 0.0f) << s.name << ": the dive was planned";
        EXPECT_GT(diveClock, static_cast<float>(gameScaleFrames(1))) << s.name << ": not within a frame of the kick";
    }
    EXPECT_LE(fastestAfterTouch, 0x5800) << s.name << " " << int(st.action);
    if (inMouth) {
        EXPECT_EQ(ms->outKind, 8) << s.name << " " << int(st.action) << ": the goal is posted";
    }
}
INSTANTIATE_TEST_SUITE_P(Shots, ScriptedSave, ::testing::Combine(::testing::Range(0, 5), ::testing::Range(0, 8)));

// A ball that meets his hands in the catch window of motion 439 is caught:
// he ends holding it (action 129) with the ball his.
TEST_F(Saves, CatchEndsInHolding)
{
    game::MatchState* ms = game::gameMatch();
    pose(k, 439, 0.0f);
    gameTeamWorkSet(20.0f);
    k->setAction(145, 0);
    int frames = 0;
    for (; frames < 120 && k->st.action == 145; ++frames) {
        // The ball comes in to where his hands will be next frame.
        if (ms->ballControllerId != k->st.playerId) {
            k->motionContactPointAt(439, plMotionFrame(k->anime) + 1, k->st.facing, (k->anime->f.mirror != 0 ? 1 : 0));
            const float* hand = ms->gameMotionContactPoint;
            ballPoint(m.ball(), hand[0], hand[1], hand[2], 1000);
            m.ball()->dir = 0x8000;
            m.ball()->state = 1;
        }
        m.match.frame();
    }
    EXPECT_EQ(k->st.action, 129);
    EXPECT_EQ(ms->ballHolderId, k->st.playerId);
    EXPECT_EQ(ms->ballControllerId, k->st.playerId);
    EXPECT_LE(frames, anmArcEntryFrames(439) + 2);
}

// A save turns the ball aside: the direction is kept inside a sector on the
// keeper's mirror side of the ball's reverse, never handed back along the
// reverse itself. Worked by hand for an unmirrored keeper (the sector lies
// on the negative side of the reverse).
TEST_F(Saves, DeflectAimKeepsTheSaveAside)
{
    game::Ball* b = m.ball();
    ASSERT_NE(b, nullptr);
    abilities[27] = 0;  // no reflex roll sends the aim through the parry aim
    k->st.skillC = 0;   // and no large offset: the small one is speed / 32
    k->st.kickClock = 0.0f;
    const std::int32_t plan = plShared().keeperPlanValue;
    struct Case {
        std::uint16_t guard, ballDir;
        std::int32_t flagB, planValue;
        std::uint16_t expected;
    } cases[] = {
        // Guard a quarter turn off the ball's line: it already lies in the
        // sector and keeps its direction, less 8192 / 32.
        {0x4000, 0x0000, 0, 0, 0x4000 - 256},
        // Guard on the other side of the reverse: moved 0x6800 round from
        // the reverse (0x8000 - 0x6800), less the offset.
        {0xC000, 0x0000, 0, 0, 0x1800 - 256},
        // The planned save turns fully onto the ball's line, which sits on
        // the sector's edge: the reverse less 0x7200, 0x0E00 off the ball's
        // own heading.
        {0x5000, 0x4000, 1, 44 + 2 * 400, 0x4E00},
    };
    for (const Case& c : cases) {
        ballPoint(b, -12000.0f, -28.0f, 0.0f, 8192);
        b->dir = c.ballDir;
        b->touchKind = 0;
        k->st.moveDir = c.ballDir;
        gameKeeper::guardDir(k) = c.guard;
        plShared().keeperPlanValue = c.planValue;
        EXPECT_EQ(k->keeperDeflectAim(0, c.flagB), c.expected) << std::hex << c.guard << " " << c.ballDir;
    }
    plShared().keeperPlanValue = plan;
}
