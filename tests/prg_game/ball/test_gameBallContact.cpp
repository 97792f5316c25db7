// The ball meeting the players: who the per-step check lets near the ball,
// the first touch of a ball rolled into a player at several heights and
// speeds, the upper-body touch, the poke of a defender, the touch too heavy
// to control, the low trap and the small tests the contact code shares.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/sync/gameSync.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "tools/datagen/datagenMotion.h"

namespace {

// Motions with a special meaning to the contact code, kept out of the
// motions the tests pick.
// The motion started on the channel and on its animation player, so that
// the player's motion flags answer for it at once.
void play(game::Player* p, std::int32_t motion)
{
    p->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
    p->anime->syncPlayer();
}

bool special(std::uint32_t id)
{
    for (std::uint32_t s : {0u, 9u, 12u, 38u, 47u, 49u, 50u, 52u, 72u, 111u, 205u, 232u, 239u, 255u, 270u, 400u,
                            401u, 478u, 531u, 555u, 597u, 615u, 719u, 824u, 839u, 840u, 860u, 883u, 924u, 925u,
                            926u, 928u, 949u, 950u, 1018u, 1019u, 1032u, 1044u, 1045u, 1048u, 1049u, 1050u})
        if (id == s)
            return true;
    return false;
}

// The first generated motion that does not loop and whose class byte is
// within [lo, hi].
std::int32_t pickMotion(int lo, int hi)
{
    for (std::uint32_t id = 1; id < 1500; ++id) {
        if (special(id))
            continue;
        const datagen::MotionPlan plan = datagen::motionPlan(id);
        if (plan.frames > 10 && !plan.loop && plan.classByte >= lo && plan.classByte <= hi)
            return static_cast<std::int32_t>(id);
    }
    return -1;
}

class BallContact : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        fresh();
    }

    // A new match for each case, every player standing far off in a
    // motion that does not loop.
    void fresh()
    {
        sm.reset();
        sm = std::make_unique<gametest::SpreadMatch>();
        ASSERT_TRUE(s().start());
        b = s().ball();
        st = game::gameMatch();
        ASSERT_NE(st, nullptr);
        still = pickMotion(0, 4);
        bodyMotion = pickMotion(8, 10);
        ASSERT_GT(still, 0);
        ASSERT_GT(bodyMotion, 0);
        plShared().receptionLimitA = 6;
        plShared().receptionLimitB = 4;
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = s().player(slot);
            play(p, still);
            p->st.ballDist = 5000;
            p->st.kickClock = 100.0f;
            p->ballContactMode() = 0;
        }
        st->ballHolderId = st->ballControllerId = gameNoneId;
        st->gameToucherLog[0] = 255;
        st->gameSideLostBall[0] = st->gameSideLostBall[1] = 0;
        b->contactDelay = b->retouchDelay = 0;
        b->touchKind = 0;
    }

    // A player standing at the origin, in contact mode 1, near enough to be
    // a candidate, facing 40/256 turn off the ball that lies along +x and
    // moving toward it; a team-mate touched the ball last.
    game::Player* playerAtBall(std::uint32_t slot, float ballX, float ballY, std::int32_t ballSpeed)
    {
        game::Player* p = s().at(slot, 0.0f, 0.0f);
        p->ballContactMode() = 1;
        p->st.ballDist = static_cast<std::int32_t>(ballX);
        p->st.facing = 40 * 256;
        p->st.moveDir = 0;
        p->st.ballAngle = 0;
        p->st.speed = 0;
        st->gameToucherLog[0] = static_cast<std::uint8_t>(slot <= 11 ? (slot == 4 ? 5 : 4) : (slot == 15 ? 16 : 15));
        s().ballAt(ballX, 0.0f);
        b->pos[1] = ballY;
        b->speed = ballSpeed;
        b->dir = 0x8000;  // rolling toward the player
        b->state = ballY < -36.0f ? 1 : 2;
        b->vspeed = 0.0f;
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathSpeed[i] = ballSpeed;
        return p;
    }

    bool finiteBall() const
    {
        return std::isfinite(b->pos[0]) && std::isfinite(b->pos[1]) && std::isfinite(b->pos[2]) &&
               std::isfinite(b->vspeed);
    }

public:
    std::unique_ptr<gametest::SpreadMatch> sm;
    gametest::SpreadMatch& s() { return *sm; }
    game::Ball* b = nullptr;
    game::MatchState* st = nullptr;
    std::int32_t still = -1;
    std::int32_t bodyMotion = -1;
};

TEST(BallContactReach, ReachHeightsScaleWithStature)
{
    struct Case {
        std::int32_t stature, n, y;
    } cases[] = {{0, 180, -148}, {32, 96, -96}, {32, 400, -400}, {0, 64, -52}, {10, 464, -407}};
    for (const Case& c : cases)
        EXPECT_EQ(game::Ball::reachHeight(c.stature, c.n), c.y) << c.stature << " " << c.n;
}

TEST_F(BallContact, TestsOfMotionKindReachAndKeeping)
{
    game::Player* p = s().at(3, 0.0f, 0.0f);
    const std::int32_t r96 = game::Ball::reachHeight(p->ability(40), 96);
    b->pos[1] = -28.0f;
    EXPECT_FALSE(b->isContactMotion(p));
    EXPECT_TRUE(b->withinReach(p)) << "a ball at the feet";
    b->pos[1] = static_cast<float>(r96) - 1.0f;
    EXPECT_FALSE(b->withinReach(p)) << "above the reach at 96";
    b->pos[1] = static_cast<float>(r96);
    EXPECT_TRUE(b->withinReach(p)) << "at the reach is not above it";
    b->pos[1] = static_cast<float>(r96) - 1.0f;
    play(p, bodyMotion);
    EXPECT_TRUE(b->isContactMotion(p));
    EXPECT_TRUE(b->withinReach(p)) << "a body-contact motion reaches higher";

    // Keeping the ball: the last toucher of a plain touch, a fast runner, a
    // runner along the ball, or a quick runner facing his way.
    play(p, still);
    struct Keep {
        std::uint8_t lastToucher;
        std::uint16_t kind;
        std::int32_t speed;
        std::uint16_t moveDir, facing, ballDir;
        bool keeps;
    } keeps[] = {
        {3, 5, 0, 0, 0x8000, 0x8000, true},     {3, 11, 0, 0, 0x8000, 0x8000, false},
        {3, 13, 0, 0, 0x8000, 0x8000, false},   {4, 5, 5888, 0, 0x8000, 0x8000, true},
        {4, 5, 4353, 0, 0x8000, 0x3F00, true},  {4, 5, 4353, 0, 0x8000, 0x4000, false},
        {4, 5, 2304, 0, 0x1F00, 0x8000, true},  {4, 5, 2304, 0, 0x2000, 0x8000, false},
        {4, 5, 2303, 0, 0, 0x8000, false},
    };
    for (const Keep& k : keeps) {
        st->gameToucherLog[0] = k.lastToucher;
        b->touchKind = k.kind;
        p->st.speed = k.speed;
        p->st.moveDir = k.moveDir;
        p->st.facing = k.facing;
        b->dir = k.ballDir;
        EXPECT_EQ(b->playerKeepsBall(p), k.keeps) << int(k.lastToucher) << " " << k.kind << " " << k.speed;
    }
    play(p, bodyMotion);
    st->gameToucherLog[0] = 4;
    p->st.speed = 2304;
    p->st.facing = 0;
    EXPECT_FALSE(b->playerKeepsBall(p)) << "not in a body-contact motion";
}

TEST_F(BallContact, BallEscapesTheUpperBody)
{
    game::Player* p = s().at(3, 0.0f, 0.0f);
    const float T16 = static_cast<float>(gameScaleFrames(16));
    struct Case {
        std::uint16_t touchKind;
        std::int32_t speed;
        std::uint16_t ballDir;
        float counter;
        float vspeed;
        std::int32_t a;
        std::int32_t escapes;
    } cases[] = {
        {1, 30000, 0x8000, 0.0f, 0.0f, 0, 0},            // a kicker's pass is never lost
        {5, 4607, 0x3F00, 100.0f, 0.0f, 0, 0},           // slow and along his run
        {5, 4608, 0x3F00, T16, 0.0f, 0, 1},              // early in his window
        {5, 17408, 0x8000, 100.0f, 0.0f, 0, 1},          // too fast
        // 100 x 64 + 7168 - 0 - 0 = 13568, + 4096 below an angle of 33.
        {5, 13569, 0x8000, 100.0f, 0.0f, 0, 1},
        {5, 13568, 0x8000, 100.0f, 0.0f, 0, 0},
        {5, 17407, 0x2000, 100.0f, 0.0f, 0, 0},
        // The angle term and half the vertical pace come off the limit.
        // (a x 128 x 2 / 128: 128 for a = 64; |200 / 2| = 100.)
        {5, 13568 - 127, 0x8000, 100.0f, 0.0f, 64, 1},
        {5, 13568 - 128, 0x8000, 100.0f, 0.0f, 64, 0},
        {5, 13568 - 99, 0x8000, 100.0f, 200.0f, 0, 1},
        {5, 13568 - 100, 0x8000, 100.0f, 200.0f, 0, 0},
    };
    p->st.moveDir = 0;
    for (const Case& c : cases) {
        b->touchKind = c.touchKind;
        b->speed = c.speed;
        b->dir = c.ballDir;
        b->vspeed = c.vspeed;
        p->st.kickClock = c.counter;
        EXPECT_EQ(b->ballEscapes(p, c.a), c.escapes) << c.touchKind << " " << c.speed << " " << c.ballDir;
    }
}

TEST_F(BallContact, BallRolledIntoAPlayerIsMetByHeightAndSpeed)
{
    // How the ball leaves a standing player by where and how fast it meets
    // him: taken on with a first touch at the feet and shins, played off
    // the upper body above the reach at 96, left alone (to the bounce off
    // the body or nobody) when too high or too fast.
    const std::int32_t stature = s().player(3)->ability(40);
    const float r96 = static_cast<float>(game::Ball::reachHeight(stature, 96));
    const float r400 = static_cast<float>(game::Ball::reachHeight(stature, 400));
    const float r464 = static_cast<float>(game::Ball::reachHeight(stature, 464));
    enum Outcome { FirstTouch, UpperBody, NotTaken };
    struct Case {
        const char* what;
        float y;
        std::int32_t speed;
        Outcome outcome;
    } cases[] = {
        {"feet", -28.0f, 800, FirstTouch},
        {"shins", r96 + 10.0f, 3000, FirstTouch},
        {"chest", r96 - 20.0f, 800, UpperBody},
        {"above the reach at 400", r400 - 2.0f, 800, NotTaken},
        {"above the reach at 464", r464 - 2.0f, 800, NotTaken},
        {"a shot at the feet", -28.0f, 18433, NotTaken},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        game::Player* p = playerAtBall(3, 40.0f, c.y, c.speed);
        game::Player* o = playerAtBall(14, 40.0f, c.y, c.speed);
        o->st.pos[0] = 80.0f;
        o->st.ballDist = 40;
        st->gameToucherLog[0] = 4;
        b->contactCheck();
        EXPECT_TRUE(finiteBall());
        switch (c.outcome) {
        case FirstTouch:
            EXPECT_EQ(b->touchKind, 5);
            EXPECT_EQ(st->ballControllerId, p->st.playerId);
            EXPECT_LE(b->spin, -3072) << "back spin";
            EXPECT_GT(b->spin, -3072 - 1024);
            EXPECT_EQ(st->gameToucherLog[0], 3);
            EXPECT_EQ(st->gameToucherLog[1], 4);
            EXPECT_EQ(p->st.action, 14) << "into reception";
            EXPECT_EQ(b->retouchDelay, 6);
            EXPECT_EQ(b->contactDelay, 4);
            EXPECT_EQ(st->repeatTouchCount, 0);
            EXPECT_EQ(st->ballLandingPoint[0], 32767);
            EXPECT_GE(gameSquaredDistance(b->pos[0], b->pos[2], 0.0f, 0.0f), 64.0f * 64.0f - 1.0f)
                << "the ball is put ahead of him";
            EXPECT_EQ(st->gameSideLostBall[0], 0);
            EXPECT_EQ(st->gameSideLostBall[1], 1);
            EXPECT_NE(o->st.action, 14) << "the contact delay keeps the opponent off the ball this step";
            break;
        case UpperBody:
            EXPECT_EQ(b->touchKind, 5);
            EXPECT_EQ(st->gameToucherLog[0], 3);
            EXPECT_EQ(st->ballControllerId, gameNoneId) << "nobody controls a ball off the chest";
            EXPECT_EQ(b->contactDelay, 1);
            EXPECT_LE(b->spin, -3072);
            EXPECT_NE(p->st.action, 14);
            break;
        case NotTaken:
            EXPECT_NE(b->touchKind, 5);
            EXPECT_NE(b->touchKind, 11);
            EXPECT_EQ(st->ballControllerId, gameNoneId);
            EXPECT_NE(p->st.action, 14);
            break;
        }
    }
}

TEST_F(BallContact, PlayersThatTheCheckPassesOver)
{
    // Each case is one reason why the player at the ball is not handled;
    // the ball stays as it lay.
    struct Case {
        const char* what;
        void (*arrange)(BallContact&, game::Player*);
    } cases[] = {
        {"the keeper holds the ball",
         [](BallContact& t, game::Player*) { t.st->status.setByte(game::MatchStatus::kKeeperHolds, 1); }},
        {"far from the ball and no ball player",
         [](BallContact&, game::Player* p) { p->st.ballDist = 257; }},
        {"the holder in a mode other than 3",
         [](BallContact& t, game::Player* p) { t.st->ballHolderId = t.st->ballControllerId = p->st.playerId; }},
        {"the last toucher while the retouch delay runs",
         [](BallContact& t, game::Player*) {
             t.st->gameToucherLog[0] = 3;
             t.b->retouchDelay = 2;
         }},
        {"the controller while the retouch delay runs",
         [](BallContact& t, game::Player* p) {
             t.st->ballControllerId = p->st.playerId;
             t.b->retouchDelay = 2;
         }},
        {"a team-mate controls the ball",
         [](BallContact& t, game::Player*) { t.st->ballControllerId = t.s().player(5)->st.playerId; }},
        {"contact mode 0", [](BallContact&, game::Player* p) { p->ballContactMode() = 0; }},
        {"an inactive player", [](BallContact&, game::Player* p) { p->st.active = 0; }},
        {"a motion with the loop flag while play is on", [](BallContact&, game::Player* p) { play(p, 447); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        game::Player* p = playerAtBall(3, 40.0f, -28.0f, 800);
        c.arrange(*this, p);
        const std::uint16_t kind = b->touchKind;
        const std::uint8_t toucher = st->gameToucherLog[0];
        b->contactCheck();
        EXPECT_EQ(b->touchKind, kind);
        EXPECT_EQ(st->gameToucherLog[0], toucher);
        EXPECT_FLOAT_EQ(b->pos[0], 40.0f);
        EXPECT_EQ(b->speed, 800);
        EXPECT_NE(p->st.action, 14);
    }
}

TEST_F(BallContact, ABallPassingClearIsNotTouched)
{
    // A keeper is always a candidate, but a ball 289 units away (squared
    // distance above 82944) is out of his reach.
    game::Player* k = playerAtBall(1, 289.0f, -28.0f, 3000);
    k->st.ballDist = 289;
    b->contactCheck();
    EXPECT_EQ(b->touchKind, 0);
    EXPECT_EQ(st->gameToucherLog[0], 4);
    EXPECT_EQ(st->ballControllerId, gameNoneId);
    EXPECT_EQ(b->speed, 3000);
    // Within the reach of a standing player's feet (72 units) he meets it.
    b->pos[0] = 72.0f;
    k->st.ballDist = 72;
    b->contactCheck();
    EXPECT_EQ(b->touchKind, 5);
    EXPECT_EQ(st->ballControllerId, k->st.playerId);
}

TEST_F(BallContact, ModeThreeNeverTrapsAndTheSecondTouchIsNotLoggedAgain)
{
    for (std::int32_t dist : {40, 400}) {
        fresh();
        game::Player* p = playerAtBall(3, static_cast<float>(dist), -28.0f, 800);
        p->ballContactMode() = 3;
        p->st.ballDist = dist;
        b->contactCheck();
        EXPECT_NE(b->touchKind, 5) << dist;
        EXPECT_NE(b->touchKind, 11) << dist;
        EXPECT_EQ(st->ballControllerId, gameNoneId) << dist;
        EXPECT_NE(p->st.action, 14) << dist;
    }
    // A player who touched the ball last meets it again without a second
    // entry in the toucher log.
    fresh();
    game::Player* p = playerAtBall(3, 40.0f, -28.0f, 800);
    b->contactCheck();
    ASSERT_EQ(st->gameToucherLog[0], 3);
    ASSERT_EQ(st->gameToucherLog[1], 4);
    b->contactDelay = b->retouchDelay = 0;
    st->ballControllerId = gameNoneId;
    p->st.action = 0;
    play(p, bodyMotion);
    s().ballAt(40.0f, 0.0f);
    b->speed = 800;
    b->dir = 0x8000;
    b->contactCheck();
    EXPECT_EQ(st->gameToucherLog[0], 3);
    EXPECT_EQ(st->gameToucherLog[1], 4) << "not pushed a second time";
    EXPECT_EQ(st->ballControllerId, p->st.playerId);
}

TEST_F(BallContact, ADefenderPokesTheBallAway)
{
    // The other side touched the ball last: a defender whose foot meets it
    // knocks it on near his facing, hard enough and with back spin.
    game::Player* d = playerAtBall(14, 40.0f, -28.0f, 3000);
    d->st.facing = 0x0400;
    d->st.moveDir = 0x0400;
    d->st.speed = 4000;
    st->gameToucherLog[0] = 3;
    b->cameraBallFollow = 0.0f;
    b->contactCheck();
    EXPECT_EQ(b->touchKind, 15);
    EXPECT_EQ(st->gameToucherLog[0], 14);
    EXPECT_EQ(st->ballControllerId, gameNoneId);
    EXPECT_GE(b->speed, 4096);
    EXPECT_LE(b->speed, 28672);
    EXPECT_GE(b->speed, 4000 * 14 / 10);
    EXPECT_LT(plAngleDiff8(b->dir, d->st.facing), 16);
    EXPECT_LE(b->spin, -3072);
    EXPECT_GE(b->curl, 48);
    EXPECT_LT(b->curl, 96);
    EXPECT_FLOAT_EQ(b->cameraBallFollow, 60.0f);
    EXPECT_EQ(b->retouchDelay, 6);
    EXPECT_TRUE(finiteBall());

    // A player of the side that touched last only counts a repeated touch.
    fresh();
    st->repeatTouchCount = 2;
    game::Player* p = playerAtBall(3, 40.0f, -28.0f, 800);
    EXPECT_FALSE(b->pokeAway(p));
    EXPECT_EQ(st->repeatTouchCount, 3);
    EXPECT_EQ(b->speed, 800);
}

TEST_F(BallContact, HeavyTouchLimitsAndTheBallSentOn)
{
    // The ball's first path speed against the limit of a standing player
    // (2048 more than a running one's) whose side has the ball.
    game::Player* p = s().at(3, 0.0f, 0.0f);
    const float T16 = static_cast<float>(gameScaleFrames(16));
    const float T24 = static_cast<float>(gameScaleFrames(24));
    struct Case {
        float counter;
        std::uint16_t facing;  // the reaction's direction is 0
        std::int32_t runSpeed;
        std::int32_t pathSpeed;
        std::int32_t acts;
    } cases[] = {
        {T16, 0x4000, 0, 6144 + 2048 + 1, 1},
        {T16, 0x4000, 0, 6144 + 2048, 0},
        {T16, 0x4000, 100, 6144 + 1, 1},
        {T24, 0x4000, 100, 8192, 0},         // wide of his facing: 8192
        {T24, 0x4000, 100, 8193, 1},
        {T24, 0x0F00, 100, 12288, 0},        // within 16: 12288
        {T24 + 1.0f, 0x1F00, 100, 30000, 0}, // late and within 32: never
        {T24 + 1.0f, 0x4000, 100, 18433, 1},
    };
    for (const Case& c : cases) {
        fresh();
        p = s().at(3, 0.0f, 0.0f);
        s().ballAt(200.0f, 0.0f);
        b->speed = 6000;
        b->pathSpeed[0] = c.pathSpeed;
        p->st.kickClock = c.counter;
        p->st.facing = c.facing;
        p->st.moveDir = c.facing;
        p->st.speed = c.runSpeed;
        st->gameToucherLog[0] = 4;
        EXPECT_EQ(b->heavyTouch(p, 0, 0, 5), c.acts) << c.counter << " " << c.facing << " " << c.pathSpeed;
        EXPECT_EQ(st->gameSideLostBall[0], 0) << "without the kick flag the ball records stay";
    }

    // Never for a controlled ball, nor for a slow ball near his facing.
    fresh();
    p = s().at(3, 0.0f, 0.0f);
    s().ballAt(200.0f, 0.0f);
    b->pathSpeed[0] = 30000;
    p->st.kickClock = T16;
    p->st.facing = 60 * 256;
    b->speed = 5119;
    EXPECT_EQ(b->heavyTouch(p, 0, 1, 5), 0);
    b->speed = 6000;
    st->ballControllerId = s().player(14)->st.playerId;
    EXPECT_EQ(b->heavyTouch(p, 0, 1, 5), 0);
    st->ballControllerId = gameNoneId;

    // With the kick flag the ball is put in front of him along the
    // reaction's direction and marked as a heavy touch.
    p->st.facing = 0x4000;
    EXPECT_EQ(b->heavyTouch(p, 0, 1, 5), 1);
    EXPECT_NEAR(b->pos[0], 200.0f, 0.5f);
    EXPECT_NEAR(b->pos[2], 0.0f, 0.5f);
    EXPECT_EQ(b->touchKind, 11);
    EXPECT_LE(b->spin, -3072);
    EXPECT_EQ(b->retouchDelay, gameScaleFrames(1));
    EXPECT_EQ(st->gameSideLostBall[0], 1);
    s().ballAt(30.0f, 0.0f);
    st->gameSideLostBall[0] = 0;
    // The touch made him the ball's last toucher; a new touch by him is
    // the one asked here.
    st->gameToucherLog[0] = 0;
    b->pathSpeed[0] = 30000;
    b->speed = 6000;
    EXPECT_EQ(b->heavyTouch(p, 0, 1, 5), 1);
    EXPECT_NEAR(b->pos[0], 104.0f, 0.5f) << "at least 104 from him";
    EXPECT_TRUE(finiteBall());
}

TEST_F(BallContact, LowTrapKeepsASlowBallOrSendsTheTrapperIntoReception)
{
    // The controller traps a slow ball and keeps it.
    game::Player* p = playerAtBall(3, 40.0f, -28.0f, 800);
    st->ballControllerId = p->st.playerId;
    b->trapLow(p, 0);
    EXPECT_EQ(st->ballControllerId, p->st.playerId);
    EXPECT_EQ(b->retouchDelay, 1);
    EXPECT_NE(b->touchKind, 11);

    // A faster ball in his own half: a reception, a heavy touch record and
    // his side marked as having lost the ball.
    fresh();
    p = playerAtBall(3, 40.0f, -28.0f, 3000);
    p->st.pos[0] = -2000.0f;
    b->pos[0] = -1960.0f;
    p->st.speed = 1500;
    b->trapLow(p, 0);
    EXPECT_EQ(b->touchKind, 11);
    EXPECT_EQ(p->st.action, 14);
    EXPECT_EQ(p->st.subState, 64);
    EXPECT_GE(p->st.waitTimer, gameScaleFrames(8));
    EXPECT_EQ(st->gameSideLostBall[0], 1);
    EXPECT_EQ(st->gameSideLostBall[1], 0);
    EXPECT_EQ(st->ballControllerId, gameNoneId);

    // In the other half the side flags stay.
    fresh();
    p = playerAtBall(3, 40.0f, -28.0f, 3000);
    p->st.pos[0] = 2000.0f;
    b->pos[0] = 2040.0f;
    b->trapLow(p, 0);
    EXPECT_EQ(b->touchKind, 11);
    EXPECT_EQ(st->gameSideLostBall[0], 0);
}

// In a network match only the machine that holds the ball token traps:
// the other leaves the ball to the record that machine sends.
TEST_F(BallContact, InANetworkMatchOnlyTheBallTokenHolderTraps)
{
    for (const std::uint8_t token : {0, 1}) {
        fresh();
        game::Manager* m = game::Manager::current();
        ASSERT_NE(m, nullptr);
        m->network = 1;
        gameSyncState();
        gameSyncStateClear();
        gameSyncStateRecord& sync = gameSyncState();
        sync.ownMachine = 2;
        sync.machineCount = 2;
        sync.sessionHost = 0;
        sync.ballToken = token;
        game::Player* p = playerAtBall(3, 40.0f, -28.0f, 3000);
        p->st.speed = 1500;
        const std::uint8_t actionBefore = p->st.action;
        b->trapLow(p, 0);
        if (token != 0) {
            EXPECT_EQ(b->touchKind, 11);
            EXPECT_EQ(p->st.action, 14);
            EXPECT_EQ(b->retouchDelay, 1);
        } else {
            EXPECT_EQ(b->touchKind, 0);
            EXPECT_EQ(p->st.action, actionBefore);
            EXPECT_EQ(b->retouchDelay, 0);
            EXPECT_EQ(b->speed, 3000);
        }
        m->network = 0;
        sync.ownMachine = sync.machineCount = sync.sessionHost = 1;
    }
}

TEST_F(BallContact, ATurnAndTrapMovesTheBallInFrontOfThePlayer)
{
    // The ball comes at him from behind: he turns to trap it, the ball
    // put 76 in front of him along his facing.
    game::Player* p = playerAtBall(3, 40.0f, -40.0f, 800);
    p->st.facing = 0x8000;
    p->st.moveDir = 0x8000;
    st->ballControllerId = p->st.playerId;
    b->retouchDelay = 0;
    p->ballContactMode() = 4;
    b->contactTest(p, 4096);
    EXPECT_NEAR(b->pos[0], -76.0f, 0.5f);
    EXPECT_NEAR(b->pos[2], 0.0f, 0.5f);
    EXPECT_EQ(b->retouchDelay, 1) << "the low trap followed";
    // The standing trapper (run speed 0) plays the ball on at no pace: it
    // drops where it was put, which the kick marks as its landing point.
    EXPECT_EQ(st->ballLandingPoint[0], -76);
    EXPECT_EQ(st->ballLandingPoint[1], 0);
    EXPECT_EQ(plShared().contactWindow, 255);
}

TEST_F(BallContact, DribblePushKeepsTheBallNearTheRunnersFacing)
{
    // The controller pushes it on within 1024 of his facing with the
    // dribble's back spin; another player within 4096, at least 7424 fast.
    game::Player* p = playerAtBall(3, 40.0f, -28.0f, 0);
    p->st.facing = 0x2000;
    p->st.speed = 3000;
    st->ballControllerId = p->st.playerId;
    b->dribblePush(p);
    EXPECT_EQ(b->touchKind, 5);
    EXPECT_LE(plAngleDiff(b->dir, p->st.facing), 1024);
    EXPECT_GE(b->speed, 3000 + (611 - p->st.skillC) * 4 - 256);
    if (s().match.manager->randomSwitch != nullptr) {
        EXPECT_LE(b->spin, -5120);
        EXPECT_GT(b->spin, -5120 - 2048);
    }
    EXPECT_EQ(st->gameToucherLog[0], 3);

    fresh();
    game::Player* o = playerAtBall(14, 40.0f, -28.0f, 0);
    o->st.facing = 0x2000;
    o->st.speed = 0;
    o->st.skillC = 100;
    b->dribblePush(o);
    EXPECT_LE(plAngleDiff(b->dir, o->st.facing), 4096);
    EXPECT_GE(b->speed, 7424);
    EXPECT_TRUE(finiteBall());
}

TEST_F(BallContact, NoOtherPlayerTouchesTheBallWhileTheContactDelayRuns)
{
    // A first touch holds the ball off everybody else for the contact
    // delay (4 steps here); the ball's own update then lets the check run
    // again and the opponent standing at the ball pokes it away.
    game::Player* p = playerAtBall(3, 40.0f, -28.0f, 800);
    b->contactCheck();
    ASSERT_EQ(st->ballControllerId, p->st.playerId);
    ASSERT_EQ(b->contactDelay, 4);
    p->st.ballDist = 40;
    p->ballContactMode() = 0;
    game::Player* o = s().player(14);
    o->ballContactMode() = 1;
    o->st.ballDist = 30;
    int pokedAt = -1;
    for (int step = 0; step < 8 && pokedAt < 0; ++step) {
        // The opponent keeps beside the ball, facing it.
        o->st.pos[0] = b->pos[0] + 30.0f;
        o->st.pos[2] = b->pos[2];
        o->st.facing = o->st.moveDir = 0x8000;
        const std::uint8_t delay = b->contactDelay;
        b->stepUpdate();
        ASSERT_TRUE(finiteBall());
        if (b->touchKind == 15)
            pokedAt = step;
        else
            EXPECT_EQ(st->gameToucherLog[0], 3) << "step " << step << ", delay " << int(delay);
    }
    EXPECT_EQ(pokedAt, 4) << "the check waits out the four steps of the delay";
    EXPECT_EQ(st->gameToucherLog[0], 14);
}

}  // namespace

// The camera's notice of a lofted kick lasts until a player meets the ball:
// the contact hands the camera back to play with a delay of 6 steps; a
// contact without a notice leaves the camera's delay alone.
TEST_F(BallContact, APlayerMeetingTheBallEndsTheCamerasKickNotice)
{
    for (const bool notice : {true, false}) {
        SCOPED_TRACE(notice ? "after a lofted kick's notice" : "without a notice");
        fresh();
        game::Player* p = playerAtBall(3, 40.0f, -28.0f, 800);
        st->gameToucherLog[0] = 4;
        st->ballLandingPoint[0] = 32767;
        b->cameraBallDelay = 99;
        if (notice) {
            b->notifyCamera();
            ASSERT_EQ(b->cameraBallDelay, 14);
        }
        b->contactCheck();
        ASSERT_EQ(st->ballControllerId, p->st.playerId) << "he met the ball";
        EXPECT_EQ(b->cameraBallMode, 0);
        EXPECT_EQ(b->cameraBallDelay, notice ? 6 : 99);
    }
}
