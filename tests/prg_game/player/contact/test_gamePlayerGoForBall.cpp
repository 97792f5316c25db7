// Going for the ball: where a player meets the ball on its predicted path,
// the gates of the ball-contact decision, the judgement whether the ball
// may be played yet, the decision to chase again against the opposing
// chaser and the side's re-check of who chases.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/contact/gamePlayerBlockLead.h"
#include "prg/game/player/plHelpers.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"
#include "zq/zqUnbuilt.h"

namespace {

std::set<std::string>& heard()
{
    static std::set<std::string> names;
    return names;
}
void hear(const char* name) { heard().insert(name); }

// Which later stages a decision reached, by the operations it called that
// are not written yet.
class Reached {
public:
    Reached()
    {
        heard().clear();
        zqUnbuiltWatcher().store(&hear);
    }
    ~Reached() { zqUnbuiltWatcher().store(nullptr); }
    bool any(const char* part) const
    {
        for (const std::string& n : heard())
            if (n.find(part) != std::string::npos)
                return true;
        return false;
    }
};

class GoForBall : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->status.setByte(game::MatchStatus::kKeeperHolds, 0);
        for (std::uint32_t slot = 1; slot <= 22; ++slot) {
            game::Player* p = spread.player(slot);
            p->setAction(7, 0);
            p->st.controlKind = 2;
            p->st.kickClock = 500.0f;
            p->st.topSpeed = 7000;
        }
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        s->ballHolderId = s->ballControllerId = 0xFF;
        s->gameToucherLog[0] = 0;
        for (int side = 0; side < 2; ++side)
            m->cursors->ballPlayerPair(side)[0] = m->cursors->ballPlayerPair(side)[1] = 255;
        stillBall(11000.0f, -7000.0f);
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // A ball lying still on the ground at a point.
    void stillBall(float x, float z)
    {
        spread.ballAt(x, z);
        game::Ball* b = spread.ball();
        b->pos[1] = -28.0f;
        b->vspeed = 0.0f;
        b->touchKind = 11;
        b->pathLength = game::kBallPathFrames;
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathY[i] = -28.0f;
            b->pathSpeed[i] = 0;
            b->pathVspeed[i] = 0;
            b->pathDir[i] = 0;
        }
    }
    void sense()
    {
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            plAiSense(spread.player(slot), 1);
    }
    void moveAway(std::uint32_t except)
    {
        // Everyone else far down the other end, out of the way.
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            if (slot != except)
                spread.at(slot, -12000.0f + 200.0f * static_cast<float>(slot), 8000.0f);
    }
    float* work() { return m->actors.ballResultPoint; }

    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
};

// ------------------------------------------------------------ interception planning

TEST_F(GoForBall, AStillBallIsMetAtTheFirstFrameHeCanRunTo)
{
    game::Player* p = spread.at(5, 0.0f, 0.0f);
    stillBall(2560.0f, 0.0f);
    sense();
    ASSERT_EQ(p->st.ballDist, 2560);
    // 5376 a second covers 21 a frame; the first guess is 2560 / 401 = 6
    // and the stride after it 11 frames (10 m): frames 6, 17, ... 127, the
    // first with 127 x 21 >= 2560.
    const std::int32_t r = p->findInterceptFrame(5376, 0, 0, -640);
    EXPECT_EQ(r, 6) << "the first guess is the answer";
    EXPECT_EQ(spread.ball()->targetFrame, 127);
    EXPECT_FLOAT_EQ(work()[0], 2560.0f);
    EXPECT_FLOAT_EQ(work()[1], -28.0f);
    EXPECT_EQ(spread.ball()->firstReachY, -28);
    // Standing on the ball's spot: accepted at the first guess itself.
    spread.at(5, 2560.0f, 0.0f);
    sense();
    EXPECT_EQ(p->findInterceptFrame(5376, 0, 0, -640), 1);
    EXPECT_EQ(spread.ball()->targetFrame, 1);
}

TEST_F(GoForBall, APointOverALineEndsTheSearchWithTheRunningTime)
{
    struct Case {
        float px, pz, ballX, ballZ, stepX, stepZ;
    } cases[] = {
        {12000.0f, 0.0f, 13000.0f, 0.0f, 300.0f, 0.0f},   // over the goal line
        {3000.0f, 7000.0f, 3000.0f, 8600.0f, 0.0f, 100.0f},  // over the touch line
        {0.0f, 0.0f, 13000.0f, 0.0f, 100.0f, 0.0f},       // far: capped at 223
    };
    for (const Case& c : cases) {
        game::Player* p = spread.at(5, c.px, c.pz);
        stillBall(c.ballX, c.ballZ);
        game::Ball* b = spread.ball();
        b->speed = 6000;
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = c.ballX + c.stepX * static_cast<float>(i);
            b->pathZ[i] = c.ballZ + c.stepZ * static_cast<float>(i);
            b->pathSpeed[i] = 6000;
        }
        sense();
        // The first probe (the first guess) already lies over the line.
        const std::int32_t est = p->st.ballDist / 401;
        const float dx = b->pathX[est] - c.px, dz = b->pathZ[est] - c.pz;
        std::int32_t expect = static_cast<std::int32_t>(std::sqrt(dx * dx + dz * dz)) / 21;
        if (expect > 223)
            expect = 223;
        const std::int32_t r = p->findInterceptFrame(5376, 0, 0, -640);
        EXPECT_EQ(r, expect) << c.ballX;
        EXPECT_EQ(b->targetFrame, expect) << c.ballX;
    }
}

TEST_F(GoForBall, ApproachReachByTheBallsAngleToTheRun)
{
    game::Player* p = spread.player(5);
    struct Case {
        std::int32_t c, reach;
    } cases[] = {{0, 64}, {32, 128}, {64, 192}, {95, 130}, {96, 64}, {128, 64}};
    for (const Case& c : cases)
        EXPECT_EQ(p->approachReach(c.c), c.reach) << c.c;
    // The holder in action 157 reaches further at a ball along his run.
    p->setAction(157, 0);
    s->gameToucherLog[0] = p->st.slot;
    EXPECT_EQ(p->approachReach(32), 256);
    EXPECT_EQ(p->approachReach(33), 130);
}

TEST_F(GoForBall, TheStepStoresItsPlanWhenAskedOrInTheFreeRun)
{
    game::Player* p = spread.at(5, 0.0f, 0.0f);
    stillBall(2560.0f, 0.0f);
    sense();
    plBallTargetEntry* e = plBallTargetOf(p->st.playerId, p->st.slot);
    for (std::uint8_t action : {0, 7}) {
        p->clearBallTarget();
        p->setAction(action, 0);
        p->ballTargetStep(-640, 0);
        EXPECT_EQ(e->ownFlag, action == 7 ? 0 : 255) << int(action);
    }
    p->clearBallTarget();
    p->setAction(0, 0);
    p->ballTargetStep(-640, 1);
    EXPECT_EQ(e->ownFlag, 0);
    EXPECT_FLOAT_EQ(e->ownPoint[0], 2560.0f);
}

// ------------------------------------------------------------ the ball-contact decision's gates

TEST_F(GoForBall, ReachTestByHeightAndDistance)
{
    game::Player* p = spread.at(5, 0.0f, 0.0f);
    struct Case {
        float x, y;
        bool out;
    } cases[] = {
        {100.0f, -28.0f, false},   // at his feet
        {100.0f, -800.0f, true},   // above 3 m all along
        {100.0f, -700.0f, false},  // high, but below 3 m
        {900.0f, -28.0f, true},    // more than 3.5 m and staying 3 m off
        {760.0f, -28.0f, false},   // 2.97 m: within reach
    };
    for (const Case& c : cases) {
        stillBall(c.x, 0.0f);
        game::Ball* b = spread.ball();
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathY[i] = c.y;
        sense();
        EXPECT_EQ(p->isBallOutOfReach(), c.out) << c.x << " " << c.y;
    }
}

TEST_F(GoForBall, TheHolderAndAPlayerInAKickGoNoFurther)
{
    game::Player* p = spread.at(5, 0.0f, 0.0f);
    moveAway(5);
    stillBall(100.0f, 0.0f);
    sense();
    {
        s->ballHolderId = p->st.playerId;
        Reached r;
        EXPECT_EQ(p->decideGoForBall(), 0);
        EXPECT_FALSE(r.any("Player::")) << "nothing asked after the holder gate";
    }
    s->ballHolderId = 0xFF;
    for (std::uint8_t kick : {4, 10, 65}) {
        // In a kick, or with one saved: nothing after the kick gate.
        p->setAction(kick, 0);
        Reached r;
        EXPECT_EQ(p->decideGoForBall(), 0) << int(kick);
        EXPECT_FALSE(r.any("tryNearBallTouch")) << int(kick);
        EXPECT_FALSE(r.any("decideBallReceive")) << int(kick);
    }
    p->setAction(7, 0);
    p->st.savedAction = 8;
    {
        Reached r;
        EXPECT_EQ(p->decideGoForBall(), 0);
        EXPECT_FALSE(r.any("tryNearBallTouch"));
    }
    p->st.savedAction = 255;
    {
        // Far from a ball on the ground: out of reach, nothing further.
        stillBall(5000.0f, 0.0f);
        sense();
        Reached r;
        EXPECT_EQ(p->decideGoForBall(), 0);
        EXPECT_FALSE(r.any("tryNearBallTouch"));
        EXPECT_FALSE(r.any("decideBallReceive"));
    }
}

TEST_F(GoForBall, AnOpponentRightInTheWayStopsTheDecision)
{
    game::Player* p = spread.at(5, 0.0f, 0.0f);
    moveAway(5);
    stillBall(300.0f, 0.0f);
    // An opponent 0.9 m away on the ball's line.
    spread.at(17, 230.0f, 0.0f);
    sense();
    Reached r;
    EXPECT_EQ(p->decideGoForBall(), 0);
    EXPECT_FALSE(r.any("tryNearBallTouch"));
    EXPECT_FALSE(r.any("decideBallTouch"));
}

// ------------------------------------------------------------ may the ball be played yet

TEST_F(GoForBall, MayPlayTheBallNowByTouchStateAndTime)
{
    game::Player* p = spread.at(5, 0.0f, 0.0f);
    moveAway(5);
    stillBall(2000.0f, 0.0f);
    sense();
    game::Ball* b = spread.ball();
    p->st.speed = 5000;
    p->st.facing = 0x8000;  // back to the ball
    // Touch states 12 and 6 always; a loose ball running away at under 8192 too.
    for (std::uint16_t t : {12, 6}) {
        b->touchKind = t;
        p->st.kickClock = 0.0f;
        EXPECT_TRUE(p->mayPlayBallNow()) << t;
    }
    b->touchKind = 11;
    b->speed = 8191;
    b->dir = static_cast<std::uint16_t>(p->st.ballAngle + 0x7000);
    EXPECT_TRUE(p->mayPlayBallNow());
    b->speed = 8192;
    p->st.kickClock = 0.0f;
    EXPECT_FALSE(p->mayPlayBallNow()) << "a fast one waits";

    // His own side played it last (touch state 4 from his team-mate) at
    // 8191: K must pass F(17).
    b->touchKind = 4;
    b->speed = 8191;
    b->launchValue = 20000;  // not a soft pass: no early play
    b->dir = p->st.ballAngle;
    s->gameToucherLog[0] = 6;
    ASSERT_FALSE(p->isOffBall());
    p->st.kickClock = 17.0f;
    EXPECT_FALSE(p->mayPlayBallNow());
    p->st.kickClock = 18.0f;
    EXPECT_TRUE(p->mayPlayBallNow());

    // A hard shot of the other side is refused until K x 192 + 16384 reaches it.
    s->gameToucherLog[0] = 17;
    b->touchKind = 2;
    b->speed = 20000;
    p->st.kickClock = 18.0f;
    EXPECT_FALSE(p->mayPlayBallNow());

    // Near a slow ball the goalkeeper has it.
    b->speed = 1000;
    p->st.kickClock = 100.0f;
    EXPECT_TRUE(p->mayPlayBallNow());
    spread.at(1, 2100.0f, 0.0f);
    sense();
    EXPECT_FALSE(p->mayPlayBallNow());
}

// ------------------------------------------------------------ chasing again

TEST_F(GoForBall, ANearerPlayerChasesAgainAndATimerHoldsHimBack)
{
    game::Player* p = spread.at(5, 0.0f, 0.0f);
    moveAway(5);
    stillBall(400.0f, 0.0f);
    game::Player* o = spread.at(17, 3000.0f, 0.0f);
    m->cursors->ballPlayerPair(1)[0] = o->st.slot;
    sense();
    p->setAction(0, 0);
    const float point[3] = {400.0f, -28.0f, 0.0f};

    p->st.countF = 5;  // the chase timer runs
    for (int i = 0; i < 3; ++i)
        work()[i] = point[i];
    EXPECT_FALSE(p->tryGoForBall());
    EXPECT_EQ(p->st.action, 0);

    p->st.countF = 0;
    EXPECT_TRUE(p->tryGoForBall());
    EXPECT_EQ(p->st.action, 27);
    EXPECT_EQ(p->st.actionWork[7], 255);
    EXPECT_FLOAT_EQ(p->st.targetX, 400.0f);
    EXPECT_FLOAT_EQ(work()[0], 400.0f) << "his point is back in the work point";

    // The opposing chaser stands on the ball: no chase.
    p->setAction(0, 0);
    spread.at(17, 420.0f, 0.0f);
    sense();
    p->clearBallTarget();
    o->clearBallTarget();
    for (int i = 0; i < 3; ++i)
        work()[i] = point[i];
    work()[0] = -3000.0f;  // his own point lies far away
    EXPECT_FALSE(p->tryGoForBall());
    EXPECT_EQ(p->st.action, 0);
    EXPECT_FLOAT_EQ(work()[0], -3000.0f);
}

TEST_F(GoForBall, TheChaseCheckRunsOnceAFrameAndOnlyInPlay)
{
    game::Player* p = spread.at(5, 0.0f, 0.0f);
    stillBall(400.0f, 0.0f);
    m->cursors->ballPlayerPair(0)[0] = 5;
    m->cursors->ballPlayerPair(0)[1] = 6;
    sense();
    p->st.frameFlags = 0;
    s->status.setByte(game::MatchStatus::kStoppageActive, 1);
    s->status.setByte(game::MatchStatus::kStoppageReason, 1);
    EXPECT_TRUE(p->updateBallChase());
    EXPECT_NE(p->st.frameFlags & 0x40000u, 0u);
    EXPECT_EQ(m->cursors->ballPlayerPair(0)[0], 5);
    EXPECT_EQ(m->cursors->ballPlayerPair(0)[1], 6);
    EXPECT_EQ(p->st.action, 7);
}

TEST_F(GoForBall, AFarChaserHandsTheBallToATeamMateAtIt)
{
    // P, the first ball player, 20 m from a still ball; team-mate T stands
    // 1 m from it; the opposing chaser is far off.
    game::Player* p = spread.at(5, -5000.0f, 0.0f);
    moveAway(5);
    stillBall(0.0f, 0.0f);
    game::Player* t = spread.at(6, 256.0f, 0.0f);
    game::Player* o = spread.at(17, 6000.0f, 3000.0f);
    m->cursors->ballPlayerPair(0)[0] = 5;
    m->cursors->ballPlayerPair(0)[1] = 6;
    m->cursors->ballPlayerPair(1)[0] = o->st.slot;
    sense();
    p->setAction(27, 0);
    t->setAction(0, 0);
    // His staggered frame (slot 5 at a frame counter of 5), with his plan
    // stored in it.
    plShared().frameCounter = 5;
    p->ballTargetStep(-640, 1);
    p->st.frameFlags = 0;
    const bool kept = p->updateBallChase();
    EXPECT_EQ(t->st.action, 27) << "the team-mate takes the chase";
    EXPECT_FALSE(kept) << "P handed his role on";
    EXPECT_EQ(m->cursors->ballPlayerPair(0)[0], 6);
    EXPECT_EQ(m->cursors->ballPlayerPair(0)[1], 5);
    EXPECT_EQ(p->st.countF, 16);
}

}  // namespace

// ------------------------------------------------------------ poke against the lead opponent

TEST_F(GoForBall, TheLeadOpponentPokeNeedsTheRaceWonAtAWalk)
{
    game::Player* p = spread.at(5, 0.0f, 0.0f);
    moveAway(5);
    game::Player* o = spread.at(15, 1400.0f, 300.0f);
    m->cursors->ballPlayerPair(1)[0] = 15;
    stillBall(600.0f, 0.0f);
    sense();
    p->st.facing = p->st.ballAngle;
    o->st.facing = o->st.ballAngle;

    struct Row {
        const char* what;
        std::int32_t ownSpeed, leadSpeed;
        float leadX;
        bool racePassed;
    };
    const Row rows[] = {
        {"walking, nearer than a standing lead", 0, 0, 1400.0f, true},
        {"too fast to poke", 4400, 0, 1400.0f, false},
        {"the lead is nearer", 0, 0, 800.0f, false},
        // 6.0 m against 6.7 m: won at equal speeds, lost when the lead
        // runs 8192 faster (2.56 m of margin).
        {"nearer at equal speeds", 0, 0, 1200.0f, true},
        {"a faster lead eats the margin", 0, 8192, 1200.0f, false},
    };
    for (const Row& row : rows) {
        p->setAction(7, 0);
        spread.at(15, row.leadX, 300.0f);
        sense();
        p->st.facing = p->st.ballAngle;
        o->st.facing = o->st.ballAngle;
        p->st.speed = row.ownSpeed;
        o->st.speed = row.leadSpeed;
        // Past the race the other side's candidate pair is searched afresh.
        std::uint8_t* pair = game::gameMatch()->aiFrame.candidatePair[1];
        pair[0] = pair[1] = 0x77;
        const bool started = p->tryBlockLeadOpponent();
        EXPECT_EQ(pair[0] != 0x77, row.racePassed) << row.what;
        if (!row.racePassed) {
            EXPECT_FALSE(started) << row.what;
            EXPECT_NE(p->st.action, 12) << row.what;
        }
    }
}

TEST(BlockLeadScore, EveryPartMustHold)
{
    game::BlockLeadFacts ok;
    ok.need = 3000;
    ok.limit = 4608;
    ok.ownSpeed = 2000;
    ok.ownBallDist = 400;
    ok.leadSpeed = 1000;
    ok.leadBallDist = 900;
    ok.ballSpeed = 0;
    ok.controlFrames = 100.0f;
    ok.frames24 = 24.0f;
    ok.leadAngleOff = 60;
    ok.leadPathOff = 60;
    EXPECT_EQ(game::blockLeadScore(ok), 32767);

    struct Row {
        const char* what;
        void (*change)(game::BlockLeadFacts&);
        std::int32_t lostBit;
    };
    const Row rows[] = {
        {"needs more than the limit allows", [](game::BlockLeadFacts& f) { f.need = 6000; f.ownBallDist = 900; f.leadBallDist = 880; f.leadBallAngleOff = 64; }, 16384},
        {"needs far past the limit", [](game::BlockLeadFacts& f) { f.need = 6700; f.ownBallDist = 900; f.leadBallDist = 880; }, 8192},
        {"ball just played by another", [](game::BlockLeadFacts& f) { f.controlFrames = 10.0f; }, 512},
        {"ball played, but he was the last to touch it", [](game::BlockLeadFacts& f) { f.controlFrames = 10.0f; f.isHolder = true; }, 0},
        {"lead at the ball and fast", [](game::BlockLeadFacts& f) { f.leadContests = true; f.leadSpeed = 5000; }, 128},
        {"lead at the ball, fast coming ball", [](game::BlockLeadFacts& f) { f.leadContests = true; f.predSpeed = 4096; }, 256},
        {"running across the poke's way", [](game::BlockLeadFacts& f) { f.ownSpeed = 3000; f.need = 3000; f.moveOff = 40; }, 2048},
        {"aimed too far off the facing", [](game::BlockLeadFacts& f) { f.aimOff = 65; }, 1024},
        {"too fast overall", [](game::BlockLeadFacts& f) { f.ownSpeed = 7000; f.need = 5000; f.limit = 9000; }, 64},
    };
    for (const Row& row : rows) {
        game::BlockLeadFacts f = ok;
        row.change(f);
        EXPECT_EQ(game::blockLeadScore(f), 32767 & ~row.lostBit) << row.what;
    }
}

TEST(BlockLeadScore, ANonTravellingMotionNeverReaches)
{
    EXPECT_EQ(game::blockPokeNeed(1000.0f, 0, 1.0f), 0x7FFFFFFF);
    // 100 of gap over 200 of travel at one unit a frame: half speed 128.
    EXPECT_EQ(game::blockPokeNeed(10000.0f, 200, 1.0f), 128);
}
