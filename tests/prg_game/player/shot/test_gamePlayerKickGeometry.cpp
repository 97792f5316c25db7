// The kick geometry and aim helpers: contact distances, the reach window at
// a path step (with its zero-step guard), the error of a kick direction,
// the aim at goal, the strike at the contact frame, the lane scan, the
// clearance turn and the kick motion pickers.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/game/teamAi/gameAiSelect.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class KickGeometry : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        s = game::gameMatch();
        s->ballHolderId = 0xFF;
        s->ballControllerId = 0xFF;
        for (auto& a : abilities)
            a = 60;
        p = m.player(9);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->anime, nullptr);
        p->abilities = abilities;
        p->abilities2 = abilities;
        p->st.attackDir = 1;
        p->st.baseFacing = 0;
        p->st.kickClock = 100.0f;  // the ball was played long ago
        p->st.frameCountdown = 0;
    }
    // The ball still at (x, y, z) over its whole path.
    void ballAt(float x, float y, float z)
    {
        m.ballAt(x, z);
        game::Ball* b = m.ball();
        b->pos[1] = y;
        b->state = 2;
        b->touchKind = 0;
        b->keeperState = 0;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = y;
    }
    void contactAt(float x, float y, float z)
    {
        s->gameMotionContactPoint[0] = x;
        s->gameMotionContactPoint[1] = y;
        s->gameMotionContactPoint[2] = z;
    }
    gametest::SpreadMatch m;
    game::MatchState* s = nullptr;
    game::Player* p = nullptr;
    std::uint8_t abilities[48] = {};
};

// Distances worked by hand: now, dx = 10 + 110 - 0 = 120, dy = |-78 + 28| =
// 50, so 130 (2-D 120); at the start the velocity runs two frames and its
// height part is scaled by 256 per frame: dx = 110 + 2 x 5 = 120 and
// dy = |-5120 / 256 - 50| = 70, so trunc(sqrt(14400 + 4900)) = 138.
TEST_F(KickGeometry, ContactDistances)
{
    ballAt(0.0f, -28.0f, 0.0f);
    contactAt(110.0f, -78.0f, 0.0f);
    p->st.vel[0] = 10.0f;
    p->st.vel[1] = 0.0f;
    p->st.vel[2] = 0.0f;
    EXPECT_EQ(p->contactDistanceNow(), 130);
    EXPECT_EQ(plShared().kickGeometry.contactDist2D, 120);
    p->st.vel[0] = 5.0f;
    EXPECT_EQ(p->contactDistanceAtStart(), 130);
    p->st.vel[1] = -5120.0f;
    EXPECT_EQ(p->contactDistanceAtStart(), 138);
}

// The reach window by kind and mode. The contact point 10 across and 10
// along from the ball (squared 200) is near; 30 above the ball is inside
// both height tolerances, and the vertical speed to climb it is the height
// over the steps: step 0 is reached at once, as if in one step.
TEST_F(KickGeometry, BallReachableWindow)
{
    ballAt(0.0f, -28.0f, 0.0f);
    contactAt(10.0f, -58.0f, 10.0f);
    struct Case {
        std::int32_t i, k, m, L;
        std::int32_t want;
        float vy;  // the vertical velocity left when the answer is 1
    };
    const Case near[] = {
        {0, 1, 0, 0, 1, 30.0f},  // dy -30 over one step
        {3, 1, 0, 0, 1, 10.0f},  // -30 / 3
        {4, 2, 0, 0, 1, 7.0f},   // -30 / 4 = -7 (toward zero)
        {0, 0, 0, 0, 2, 0.0f},   // kind 0 near: no height test
        {5, 0, -128, 0, 2, 0.0f},
    };
    for (const Case& c : near) {
        p->st.vel[1] = -1.0f;
        EXPECT_EQ(p->ballReachableAtFrame(c.i, c.k, c.m, c.L), c.want) << c.i << " " << c.k << " " << c.m;
        if (c.want == 1) {
            EXPECT_EQ(p->st.vel[1], c.vy) << c.i;
        }
    }
    // 60 above: outside kind 1's 52, inside kind 2's 88.
    contactAt(10.0f, -88.0f, 10.0f);
    EXPECT_EQ(p->ballReachableAtFrame(2, 1, 0, 0), 0);
    EXPECT_EQ(p->ballReachableAtFrame(2, 2, 0, 0), 1);
    EXPECT_EQ(p->st.vel[1], 30.0f);  // -(-60 / 2)

    // Far (squared 45 x 45 = 2025 >= 1600): mode 0 never, mode -2 within
    // the limit, any mode beyond it; mode -128 refuses beyond 1024 at once.
    contactAt(45.0f, -58.0f, 0.0f);
    EXPECT_EQ(p->ballReachableAtFrame(4, 1, 0, 0x10000), 0);
    EXPECT_EQ(p->ballReachableAtFrame(4, 1, -2, 2026), 2);
    EXPECT_EQ(p->ballReachableAtFrame(4, 1, 1, 2024), 0);
    EXPECT_EQ(p->ballReachableAtFrame(4, 0, -128, 0x10000), 0);
}

// The gates before the geometry: a ball above H(880) (stature 60: 208 x
// 880 / 180 = 1016), another player holding a low ball, and a ball played
// too recently.
TEST_F(KickGeometry, BallReachableGates)
{
    contactAt(10.0f, -58.0f, 10.0f);
    ballAt(0.0f, -1017.0f, 0.0f);
    contactAt(10.0f, -1017.0f, 10.0f);
    EXPECT_EQ(p->ballReachableAtFrame(3, 0, 0, 0), 0);
    ballAt(0.0f, -1016.0f, 0.0f);
    EXPECT_EQ(p->ballReachableAtFrame(3, 0, 0, 0), 2);

    ballAt(0.0f, -28.0f, 0.0f);
    contactAt(10.0f, -58.0f, 10.0f);
    s->ballHolderId = m.player(14)->st.playerId;
    EXPECT_EQ(p->ballReachableAtFrame(3, 0, 0, 0), 0);
    s->ballHolderId = 0xFF;
    p->st.kickClock = static_cast<float>(gameScaleFrames(12));
    s->gameToucherLog[0] = 3;
    EXPECT_EQ(p->ballReachableAtFrame(3, 0, 0, 0), 0);
    m.ball()->touchKind = 11;  // loose after a touch: no wait
    EXPECT_EQ(p->ballReachableAtFrame(3, 0, 0, 0), 2);
}

// Another player counts as in the ball's line within 32/256 turn of the
// ball's angle and nearer than the ball.
TEST_F(KickGeometry, PlayerInBallLine)
{
    game::Player* o = m.at(10, p->st.pos[0] + 1000.0f, p->st.pos[2]);
    p->st.ballAngle = 0;
    p->st.distSqTo[10] = 1000000.0f;
    p->st.ballDistSq = 1000001;
    EXPECT_TRUE(p->isPlayerInBallLine(o));
    p->st.ballDistSq = 1000000;
    EXPECT_FALSE(p->isPlayerInBallLine(o));
    p->st.ballDistSq = 4000000;
    p->st.ballAngle = 33 * 256;
    EXPECT_FALSE(p->isPlayerInBallLine(o));
    p->st.ballAngle = 32 * 256;
    EXPECT_TRUE(p->isPlayerInBallLine(o));
    EXPECT_FALSE(p->isPlayerInBallLine(nullptr));
}

// The error of a standing, unpressed kick off the foot's inside: E =
// 10 x (99 - S21) with S21 = (60 - 50) x 100 / 50 = 20, so 790 (7/10 of it,
// 553, with bit 0 of ability 30). Running along the aim it goes either
// way; with the run 1/4 turn off the aim it goes toward the run.
TEST_F(KickGeometry, KickDirectionErrorSizeAndSide)
{
    ballAt(0.0f, -28.0f, 0.0f);
    m.ball()->dir = 0;
    m.ball()->vspeed = 0.0f;
    p->st.speed = 0;
    const std::uint16_t a = 0x4000;
    ASSERT_GE(p->distToOpponentLead(), 0x10000);
    for (std::uint8_t a30 : {60, 61}) {
        abilities[30] = a30;
        const std::int32_t E = a30 == 60 ? 790 : 553;
        p->st.moveDir = a;
        bool above = false, below = false;
        for (int n = 0; n < 200; ++n) {
            const auto d = static_cast<std::int16_t>(static_cast<std::uint16_t>(p->kickDirectionError(a, 0, 0) - a));
            EXPECT_LT(std::abs(d), E);
            above |= d > 0;
            below |= d < 0;
        }
        EXPECT_TRUE(above && below) << a30;
        p->st.moveDir = a + 0x4000;
        for (int n = 0; n < 100; ++n) {
            const auto d = static_cast<std::uint16_t>(p->kickDirectionError(a, 0, 0) - a);
            EXPECT_LT(d, E);
        }
        p->st.moveDir = a - 0x4000;
        for (int n = 0; n < 100; ++n) {
            const auto d = static_cast<std::uint16_t>(a - p->kickDirectionError(a, 0, 0));
            EXPECT_LT(d, E);
        }
    }
}

// In his own half a player aims straight at the goal line's middle
// (13513); near the goal line inside the posts the line moves 256 beyond
// the ball and a ball near the middle is aimed level with the player.
TEST_F(KickGeometry, AimAtGoalStraight)
{
    p->st.pos[0] = -2000.0f;
    ballAt(-3000.0f, -28.0f, 1000.0f);
    EXPECT_EQ(p->aimAtGoal(5, 0), plAngleBetween(-3000.0f, 1000.0f, 13513.0f, 0.0f));
    p->st.attackDir = -1;
    p->st.pos[0] = 2000.0f;
    ballAt(3000.0f, -28.0f, -700.0f);
    EXPECT_EQ(p->aimAtGoal(0, 2), plAngleBetween(3000.0f, -700.0f, -13513.0f, 0.0f));

    p->st.attackDir = 1;
    p->st.pos[0] = 12000.0f;
    p->st.pos[2] = 500.0f;
    ballAt(13400.0f, -28.0f, 100.0f);
    EXPECT_EQ(p->aimAtGoal(0, 0), plAngleBetween(13400.0f, 100.0f, 13656.0f, 500.0f));
    ballAt(13400.0f, -28.0f, 900.0f);
    EXPECT_EQ(p->aimAtGoal(0, 0), plAngleBetween(13400.0f, 900.0f, 13656.0f, 0.0f));
}

// In the attacking zone a high ball with k = 2 tries the goal's middle and
// a point near each post (640 +- 224 across) in the order of their angles
// from the ball: the middle first (angle 0), then the post on the right
// (a small positive angle), then the left. An opponent 2800 along and 1300
// across (25/256 turn off the middle, 35 off the right post) closes only
// the middle.
TEST_F(KickGeometry, AimAtGoalPoints)
{
    ASSERT_NE(p->getBallAction(), 4);
    for (std::uint32_t slot = 12; slot <= 22; ++slot)
        m.at(slot, -20000.0f, -8000.0f);
    p->st.attackDir = 1;
    p->st.baseFacing = 0;
    p->st.facing = 0;
    p->st.pos[0] = 9500.0f;
    p->st.pos[2] = 0.0f;
    ballAt(10000.0f, -500.0f, 0.0f);
    EXPECT_EQ(p->aimAtGoal(0, 2), 0);
    m.at(14, 12800.0f, 1300.0f);
    const std::uint16_t near = plAngleBetween(10000.0f, 0.0f, 13513.0f, -417.0f);
    const std::uint16_t far = plAngleBetween(10000.0f, 0.0f, 13513.0f, -863.0f);
    ASSERT_LT(near, far);
    for (int n = 0; n < 20; ++n) {
        const std::uint16_t a = p->aimAtGoal(0, 2);
        EXPECT_GE(a, near);
        EXPECT_LE(a, far);
    }
}

// The strike at the contact frame: within 50 (squared 2500) the ball is
// drawn halfway to the contact point and the result is the 3-D distance;
// beyond it the strike misses (0x1000). A ball played too recently, with
// nobody holding it, is not struck at all.
TEST_F(KickGeometry, StrikeAtContact)
{
    plMotionPlayAt(p->anime, 12, 0);
    const auto frame = static_cast<std::uint8_t>(static_cast<std::int32_t>(p->anime->currentFrame() + 0.4f));
    p->st.vel[0] = p->st.vel[1] = p->st.vel[2] = 0.0f;
    p->motionContactPoint(12, frame, p->st.facing, p->anime->f.mirror);
    const float cx = s->gameMotionContactPoint[0], cy = s->gameMotionContactPoint[1],
                cz = s->gameMotionContactPoint[2];

    ballAt(cx + 30.0f, cy, cz + 41.0f);  // squared 900 + 1681 = 2581
    p->strikeResult = 0;
    EXPECT_EQ(p->strikeBallAtContact(1), 0);
    EXPECT_EQ(p->strikeResult, 0x1000);

    ballAt(cx + 30.0f, cy, cz + 40.0f);  // squared 2500: struck
    EXPECT_EQ(p->strikeBallAtContact(1), 1);
    EXPECT_EQ(p->strikeResult, 50);
    EXPECT_FLOAT_EQ(m.ball()->pos[0], cx + 15.0f);
    EXPECT_FLOAT_EQ(m.ball()->pos[2], cz + 20.0f);

    ballAt(cx + 30.0f, cy, cz + 40.0f);
    p->strikeResult = 7;
    p->st.kickClock = static_cast<float>(gameScaleFrames(6));
    EXPECT_EQ(p->strikeBallAtContact(1), 0);
    EXPECT_EQ(p->strikeResult, 7);

    // A ball at another player's feet (state 4): the nearer strike wins it
    // (0x800, the holder slot handed on); the farther one knocks it loose,
    // keeps its measured distance and slows the ball; a keeper's ball is
    // never won.
    game::Player* h = m.player(10);
    s->gameToucherLog[0] = 10;
    ballAt(cx + 30.0f, cy, cz + 40.0f);
    m.ball()->state = 4;
    h->strikeResult = 51;
    plShared().kickGeometry.holderSlotNext = 9;
    EXPECT_EQ(p->strikeBallAtContact(1), 1);
    EXPECT_EQ(p->strikeResult, 0x800);
    EXPECT_EQ(s->gameToucherLog[0], 9);

    s->gameToucherLog[0] = 10;
    ballAt(cx + 30.0f, cy, cz + 40.0f);
    m.ball()->state = 4;
    m.ball()->speed = 1000;
    h->strikeResult = 50;
    EXPECT_EQ(p->strikeBallAtContact(1), 0);
    EXPECT_EQ(p->strikeResult, 50);
    EXPECT_EQ(m.ball()->speed, 0);  // 1000 - 1504, never below 0
    EXPECT_EQ(s->gameToucherLog[0], 10);

    s->gameToucherLog[0] = 1;
    ballAt(cx + 30.0f, cy, cz + 40.0f);
    m.ball()->state = 4;
    EXPECT_EQ(p->strikeBallAtContact(1), 0);
}

// The lane scan: within 5 m a player counts when within 48/256 turn and
// w + 16, key 0; farther only within w, keyed by his squared distance.
TEST_F(KickGeometry, FindInLane)
{
    ballAt(0.0f, -28.0f, 0.0f);
    const float L = 16777216.0f;  // 16 m squared
    for (std::uint32_t slot = 12; slot <= 22; ++slot)
        m.at(slot, 20000.0f, 8000.0f)->st.vel[0] = 0.0f;
    // Nobody within the range.
    EXPECT_EQ(gameAiFindInLane(1, 0.0f, 0.0f, 0, 8, static_cast<std::int32_t>(L)), 255);
    EXPECT_EQ(gameAiCandidatePair(1)[0], 255);
    EXPECT_EQ(gameAiCandidatePair(1)[1], 255);

    m.at(13, 1000.0f, -500.0f);  // 4.4 m away, about 19/256 off the lane: near, key 0
    m.at(14, 3000.0f, -300.0f);  // about 4/256 off, beyond 5 m
    EXPECT_EQ(gameAiFindInLane(1, 0.0f, 0.0f, 0, 8, static_cast<std::int32_t>(L)), 13);
    EXPECT_EQ(gameAiCandidatePair(1)[0], 13);
    EXPECT_EQ(gameAiCandidatePair(1)[1], 14);
    // The near one is now out of the lane (over w + 16): only the far one.
    m.at(13, 1000.0f, -1000.0f);  // 32/256 off
    EXPECT_EQ(gameAiFindInLane(1, 0.0f, 0.0f, 0, 8, static_cast<std::int32_t>(L)), 14);
    EXPECT_EQ(gameAiCandidatePair(1)[0], 14);
    EXPECT_EQ(gameAiCandidatePair(1)[1], 255);
    // The ball holder never counts.
    s->ballHolderId = m.player(14)->st.playerId;
    EXPECT_EQ(gameAiFindInLane(1, 0.0f, 0.0f, 0, 8, static_cast<std::int32_t>(L)), 255);
}

// A kick deep in the own half keeps its direction beyond 9264 from the own
// goal line, within 2 m of the own goal, with nobody in its lane and while
// the player faces the way he attacks; a fast player running away from it
// near the line takes his run.
TEST_F(KickGeometry, ClearanceKeeps)
{
    const std::uint16_t a = 0x3000;
    p->st.attackDir = 1;
    p->st.baseFacing = 0;
    p->st.facing = 0x8000;
    p->st.moveDir = 0x8000;
    p->st.ownGoalDistSq = 0x2000000;
    p->st.pos[2] = 0.0f;
    ballAt(-10000.0f, -28.0f, 0.0f);
    p->st.pos[0] = -9000.0f;
    EXPECT_EQ(p->clearanceAim(a), a);
    p->st.pos[0] = -10000.0f;
    EXPECT_EQ(p->clearanceAim(a), a);  // nobody in the lane
    p->st.ownGoalDistSq = 0x100000;
    EXPECT_EQ(p->clearanceAim(a), a);

    p->st.pos[0] = -12000.0f;
    p->st.pos[2] = 1000.0f;
    p->st.speed = 4097;
    EXPECT_EQ(p->clearanceAim(a), 0x8000);
    p->st.speed = 4096;
    EXPECT_EQ(p->clearanceAim(a), a);

    // An opponent in the lane just ahead of the ball: the kick goes on, but
    // a player facing within 32/256 turn of the attack keeps it; facing
    // 32/256 off (and his own goal level with the facing) he turns it to
    // the touch line on his side: some point (6..9 x 1000 back, +8729).
    p->st.ownGoalDistSq = 0x2000000;
    p->st.pos[0] = -10000.0f;
    p->st.pos[2] = 0.0f;
    p->st.ballAngle = 0;
    for (std::uint32_t slot = 12; slot <= 22; ++slot)
        m.at(slot, 20000.0f, 8000.0f);
    m.at(13, -10000.0f + 15.0f, -37.0f);  // 40 along 0x3000
    p->st.facing = 31 * 256;
    EXPECT_EQ(p->clearanceAim(a), a);
    p->st.facing = 32 * 256;
    p->st.ownGoalAngle = p->st.facing;
    for (int n = 0; n < 8; ++n) {
        const std::uint16_t t = p->clearanceAim(a);
        EXPECT_GT(t, 0xC000) << t;
    }
}

// Short kicks (squared length below 0x1900000) take motion 701 turned by
// its 90-degree turn scaled by the angle; a ball above knee height takes
// motion 255 or 256.
TEST_F(KickGeometry, PickKickMotion)
{
    ballAt(0.0f, -28.0f, 0.0f);
    const std::uint16_t e = 0, c = 0x1000;  // 16/256 turn: k = 64
    const std::int32_t turn = plMotionTurnAngle(701, 90) * 64 / 256;
    EXPECT_EQ(game::Player::pickKickMotion(0, p, e, c, 0x18FFFFF), 701);
    EXPECT_EQ(plShared().motionChoiceDir, static_cast<std::uint16_t>(c + turn));
    EXPECT_EQ(game::Player::pickKickMotion(1, p, e, c, 0), 701);
    EXPECT_EQ(plShared().motionChoiceDir, static_cast<std::uint16_t>(c - turn));

    ballAt(0.0f, -200.0f, 0.0f);  // above 208 x 96 / 180 = 110
    for (std::int32_t d2 : {0, 0x1900000, 0x7000000}) {
        const std::int32_t q = game::Player::pickKickMotion(0, p, e, c, d2);
        EXPECT_TRUE(q == 255 || q == 256) << q;
    }
    // Far above the foot's reach at the start of motion 255: 255 itself.
    ballAt(0.0f, -2000.0f, 0.0f);
    EXPECT_EQ(game::Player::pickKickMotion(1, p, e, c, 0), 255);
    EXPECT_EQ(plShared().motionChoiceDir,
              static_cast<std::uint16_t>(c - plMotionTurnAngle(255, 90) * 64 / 256));
}

// The kick with the ball at the feet: a small turn on the strong foot's
// side keeps the body direction (403), otherwise the kick direction (244);
// a weak-footed player plays a ball on his weak side with motion 244 and
// the end facing of its turn.
TEST_F(KickGeometry, PickKickMotionAt)
{
    ballAt(p->st.pos[0] + 100.0f, -28.0f, p->st.pos[2]);
    abilities[0] = 60;  // strong foot 0
    EXPECT_EQ(p->pickKickMotionAt(0x100, 0, 0x300, 0), 403);
    EXPECT_EQ(plShared().motionChoiceDir, 0x100);
    EXPECT_EQ(plShared().motionChoiceMirror, 0);
    EXPECT_EQ(p->pickKickMotionAt(0x100, 0, 0x300, 1), 244);
    EXPECT_EQ(plShared().motionChoiceDir, 0x300);

    abilities[29] = 0;  // weak-foot class 0
    const std::uint16_t e = 0x2000, c = 0x3000;  // the ball on the left: side 1
    EXPECT_EQ(p->pickKickMotionAt(e, 0, c, 0), 244);
    EXPECT_EQ(plShared().motionChoiceDir, plMotionEndFacing(c, 468, 0));
    EXPECT_EQ(plShared().motionChoiceMirror, 0);
    // Wide turns take the side kick (243) or, when it cannot be timed, 732.
    const std::int32_t q = p->pickKickMotionAt(0, 0, 0x4000, 0);
    EXPECT_TRUE(q == 243 || q == 732) << q;
    EXPECT_EQ(plShared().motionChoiceMirror, 1);
}

}  // namespace

namespace {

// After a chipped kick the kicker's side sends its first chaser other than
// the kicker, the other side both of its chasers; the play counter starts
// again.
TEST_F(KickGeometry, LandingHandOverAfterChip)
{
    ballAt(-2000.0f, -28.0f, 6000.0f);
    p->st.kickClock = 77.0f;
    p->st.workBytes5[1] = 2;  // the chip
    p->setPieceLanding(0, 0);
    game::Manager* mgr = m.match.manager;
    const std::uint8_t* own = mgr->cursors->ballPlayerPair(0);
    const std::uint8_t* opp = mgr->cursors->ballPlayerPair(1);
    EXPECT_EQ(p->st.kickClock, 0.0f);
    ASSERT_GE(own[0], 1);
    ASSERT_LE(own[0], 11);
    EXPECT_NE(own[0], p->st.slot);
    EXPECT_EQ(m.player(own[0])->st.action, 27);
    for (int i = 0; i < 2; ++i) {
        ASSERT_GE(opp[i], 12) << i;
        ASSERT_LE(opp[i], 22) << i;
        EXPECT_EQ(m.player(opp[i])->st.action, 27) << i;
    }
}

// Any other kick: a chaser of the kicker's side leads, and the other
// side's player nearest the ball's landing point becomes its second lead
// and goes after the ball.
TEST_F(KickGeometry, LandingHandOverAfterLoftedPass)
{
    ballAt(-2000.0f, -28.0f, 6000.0f);
    p->st.workBytes5[1] = 0;
    p->st.targetSlot = 0;
    p->setPieceLanding(0, 0);
    game::Manager* mgr = m.match.manager;
    const std::uint8_t* own = mgr->cursors->ballPlayerPair(0);
    const std::uint8_t* opp = mgr->cursors->ballPlayerPair(1);
    ASSERT_GE(own[0], 1);
    ASSERT_LE(own[0], 11);
    EXPECT_EQ(m.player(own[0])->st.action, 27);
    ASSERT_GE(opp[1], 12);
    ASSERT_LE(opp[1], 22);
    EXPECT_EQ(m.player(opp[1])->st.action, 27);
}

}  // namespace

namespace {

// In match type 4 the other side stays put: after a lofted pass only the
// kicker's side goes for the landing ball, and the other side keeps its
// leads.
TEST_F(KickGeometry, LandingHandOverLeavesTheOtherSideInMatchType4)
{
    ballAt(-2000.0f, -28.0f, 6000.0f);
    p->st.workBytes5[1] = 0;
    p->st.targetSlot = 0;
    game::Manager* mgr = m.match.manager;
    mgr->state.clock.modeByte1 = 4;
    std::uint8_t* opp = mgr->cursors->ballPlayerPair(1);
    opp[0] = 13;
    opp[1] = 14;
    p->setPieceLanding(0, 0);
    const std::uint8_t* own = mgr->cursors->ballPlayerPair(0);
    ASSERT_GE(own[0], 1);
    ASSERT_LE(own[0], 11);
    EXPECT_EQ(m.player(own[0])->st.action, 27);
    EXPECT_EQ(opp[0], 13);
    EXPECT_EQ(opp[1], 14);
    for (std::uint32_t slot = 12; slot <= 22; ++slot)
        EXPECT_NE(m.player(slot)->st.action, 27) << slot;
    mgr->state.clock.modeByte1 = 0;
}

}  // namespace
