// The one-touch kick (action 42): a dropping ball met first time is
// played on at once.
#include <gtest/gtest.h>


#include "prg_game/gameTestSupport.h"
#include "prg_game/player/shot/oneTouchTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/gamePlayerHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

void plAiSense(game::Player* player, std::uint8_t full);

namespace {

class OneTouchKickWorld : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            spread.player(slot)->st.controlKind = 2;
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        s->ballHolderId = s->ballControllerId = 0xFF;
        sysRandomSeed(&sysRandomProgram, 5);
        for (auto& a : abilities)
            a = 80;
        abilities[0] = 0;
        abilities[40] = 32;  // 1.80 m
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    game::Player* kicker(std::uint32_t slot, float x, float z, std::uint16_t facing)
    {
        game::Player* p = gametest::standingStriker(spread, slot, x, z, facing, abilities);
        p->st.reachSpeed = 16000;
        return p;
    }
    // The ball flying from (x, y, z) at a speed in a direction with a lift.
    void fly(float x, float y, float z, std::int32_t speed, std::uint16_t dir, float lift)
    {
        game::Ball* b = spread.ball();
        b->pos[0] = x;
        b->pos[1] = y;
        b->pos[2] = z;
        b->kick(nullptr, speed, dir, lift);
        b->predictPath(game::kBallPathFrames);
        for (std::uint32_t slot = 1; slot <= 22; ++slot)
            plAiSense(spread.player(slot), 1);
    }
    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
    std::uint8_t abilities[48] = {};
};

// Slot 5 stands 6 m into his own half facing up the pitch; a ball drops
// toward him from 0.73 m, 2.7 m ahead, at 9000. Its path: 0.53 m at frame
// 12, 0.36 m at 16. He meets it first time with the quick touch (the kick
// motion 253 from its first frame, met at its key frame) and, in his own
// part of the pitch, clears it. The clearance: k = 16000 gives
// h = 11200..12800 and, the wanted direction lying within 16/256 of his
// facing, T = 11040..12800; motion 253 takes 90 %: 9936..11520. The lift
// term b is -7..7 plus 9000/4096 = 2 for a ball that comes against him:
// -7..9, so T moves by at most 7 x 251 up or 9 x 251 down: at most 13277
// before the 10 % curl loss, and the launch clamps it to 10240 at least.
// The direction: the wanted direction spread by at most 4574 - 10 x 66 =
// 3914 (ability 80 rescales to 66), well inside his 20480 turn.
TEST_F(OneTouchKickWorld, ADroppingBallIsClearedFirstTime)
{
    game::Player* p = kicker(5, -6000.0f, 0.0f, 0);
    ASSERT_EQ(p->st.attackDir, 1);
    s->gameToucherLog[0] = 16;
    fly(-5295.0f, -188.0f, 0.0f, 9000, 0x8000, 0.0f);
    p->setAction(7, 0);
    ASSERT_TRUE(p->tryStartOneTouchKick(0));
    EXPECT_EQ(p->st.action, 42);
    EXPECT_EQ(p->st.subState, 2);
    EXPECT_EQ(p->anime->f.motionId, 253);
    EXPECT_EQ(p->st.actionWork[0], 0);  // the run speed at the start
    const std::uint16_t f = static_cast<std::uint16_t>(p->st.actionWork[1]);
    EXPECT_LT(plAngleDiff(f, 0), 0x1000) << f;
    spread.match.screen->passUpdateDown = false;
    game::Ball* b = spread.ball();
    bool played = false;
    for (int n = 0; n < 40 && !played; ++n) {
        spread.match.frame();
        if (s->gameToucherLog[0] == 5) {
            played = true;
            EXPECT_EQ(p->st.action, 42);
            EXPECT_EQ(p->st.subState, 3);
            EXPECT_GE(b->speed, 10240);
            EXPECT_LE(b->speed, 13277);
            EXPECT_LE(plAngleDiff(b->dir, f), 3914) << b->dir << " wanted " << f;
        }
    }
    ASSERT_TRUE(played) << "action " << int(p->st.action) << " sub " << p->st.subState << " motion "
                        << p->anime->f.motionId << " frame " << p->anime->currentFrame();
    // The motion is played out to its end, then the action ends.
    for (int n = 0; n < 120 && p->st.action == 42; ++n)
        spread.match.frame();
    EXPECT_NE(p->st.action, 42);
}

// The same kick bumped before it meets the ball: the run-through reaction
// (389, no key frame in it) takes over its motion, his action kept. The
// kick is missed, not waited for: he plays the reaction out and leaves the
// action, and the reaction never plays the ball.
TEST_F(OneTouchKickWorld, ABumpBeforeTheKickEndsItWithItsReaction)
{
    game::Player* p = kicker(5, -6000.0f, 0.0f, 0);
    s->gameToucherLog[0] = 16;
    fly(-5295.0f, -188.0f, 0.0f, 9000, 0x8000, 0.0f);
    p->setAction(7, 0);
    ASSERT_TRUE(p->tryStartOneTouchKick(0));
    ASSERT_EQ(p->st.action, 42);
    spread.match.screen->passUpdateDown = false;
    spread.match.frame();
    ASSERT_EQ(p->st.action, 42);
    ASSERT_EQ(p->st.subState, 2) << "kicked before the bump";
    s->ballControllerId = p->st.playerId;
    p->contactReaction(389, 0);
    ASSERT_EQ(p->anime->f.motionId, 389);
    // The reaction runs 80 frames; well within twice that he is out of it.
    int frames = 0;
    while (p->st.action == 42 && frames < 160) {
        spread.match.frame();
        ++frames;
        if (p->st.action == 42)
            EXPECT_NE(s->gameToucherLog[0], 5) << "the reaction played the ball";
    }
    EXPECT_NE(p->st.action, 42) << "still in the kick after " << frames << " frames, sub-state "
                                << p->st.subState << ", motion " << p->anime->f.motionId;
    EXPECT_NE(s->ballControllerId, p->st.playerId) << "the bumped kicker kept the ball";
}

// The same ball met 6 m into the attacked half: the kick goes into the box,
// to the point the cross's target choice leaves in the kick target, as a
// cross (kick kind and power 0). The cross's direction error stays within
// 1444 - 12 x 66 + 990 - 10 x 66 plus the turn from his facing over 21,
// and its curl correction within a few 1/256 turns: 32/256 bounds both.
// Its speed lies in the cross's launch range 0x2800..0x8800 + 60 x 71.
TEST_F(OneTouchKickWorld, ABallMetInTheAttackedHalfIsPlayedIntoTheBox)
{
    game::Player* p = kicker(9, 6000.0f, 0.0f, 0);
    ASSERT_EQ(p->st.attackDir, 1);
    spread.at(10, 11000.0f, 1500.0f);
    s->gameToucherLog[0] = 16;
    fly(6705.0f, -188.0f, 0.0f, 9000, 0x8000, 0.0f);
    p->setAction(7, 0);
    ASSERT_TRUE(p->tryStartOneTouchKick(0));
    EXPECT_EQ(p->st.action, 42);
    const float tx = p->st.targetX, tz = p->st.targetZ;
    const std::uint16_t toPoint = static_cast<std::uint16_t>(p->st.actionWork[1]);
    EXPECT_EQ(toPoint, p->angleToPoint(tx, tz));
    spread.match.screen->passUpdateDown = false;
    game::Ball* b = spread.ball();
    bool played = false;
    for (int n = 0; n < 40 && !played; ++n) {
        const float bx = b->pos[0], bz = b->pos[2];
        spread.match.frame();
        if (s->gameToucherLog[0] == 9) {
            played = true;
            EXPECT_EQ(p->st.subState, 3);
            EXPECT_EQ(p->st.kickPower, 0);
            EXPECT_LT(plAngleDiff(b->dir, plAngleBetween(bx, bz, tx, tz)), 0x2000)
                << b->dir << " to the point (" << tx << ", " << tz << ")";
            EXPECT_GE(b->speed, 0x2800);
            EXPECT_LE(b->speed, 0x8800 + 60 * 71);
        }
    }
    ASSERT_TRUE(played) << "action " << int(p->st.action) << " sub " << p->st.subState;
}

// Someone took the ball just before the kick (control time at most 2
// frames): the one-touch kick becomes the play-on run (24) at once.
TEST_F(OneTouchKickWorld, ALateKickTurnsIntoThePlayOnRun)
{
    game::Player* p = kicker(5, -6000.0f, 0.0f, 0);
    s->gameToucherLog[0] = 16;
    fly(-5295.0f, -188.0f, 0.0f, 9000, 0x8000, 0.0f);
    ASSERT_TRUE(p->tryStartOneTouchKick(0));
    p->st.savedAction = 8;
    p->st.kickClock = 1.0f;
    p->actOneTouch42();
    EXPECT_EQ(p->st.action, 24);
    EXPECT_EQ(p->st.subState, 0);
    EXPECT_EQ(p->st.savedAction, 255);
}

// Each row changes one thing of the first test's start; the test then
// refuses and leaves the player's action alone. With the caller's distance
// at the quick touch's cap (126877696) only the timed kicks are tried, and
// their contact (8 above the ground at the motion's first frame) meets
// only a ball within 72 of it, never one above 88 as they need.
TEST_F(OneTouchKickWorld, TheOneTouchKickIsRefused)
{
    struct Row {
        const char* what;
        float clock;           // control time
        std::int32_t a;        // the caller's squared distance
        std::int32_t offWant;  // an action-8 contact direction this far off the ball's (1/256 turn), or -1
        bool starts;
    } rows[] = {
        {"the first test's start", 200.0f, 0, -1, true},
        {"the ball was taken under control 16 frames ago", 16.0f, 0, -1, false},
        {"the caller's distance at the quick touch's cap", 200.0f, 126877696, -1, false},
        {"a lofted pass's direction 96/256 off the meeting direction", 200.0f, 0, 96, true},
        {"a lofted pass's direction 97/256 off the meeting direction", 200.0f, 0, 97, false},
    };
    for (const Row& r : rows) {
        game::Player* p = kicker(5, -6000.0f, 0.0f, 0);
        p->st.kickClock = r.clock;
        s->gameToucherLog[0] = 16;
        fly(-5295.0f, -188.0f, 0.0f, 9000, 0x8000, 0.0f);
        p->setAction(7, 0);
        p->st.savedAction = 255;
        if (r.offWant >= 0) {
            p->st.savedAction = 8;
            const std::int32_t l = plMotionFrameCount(12, p->motionSpeedFactor());
            gameContactDir = static_cast<std::uint16_t>(p->touchDirection(0, l) + r.offWant * 256);
        }
        EXPECT_EQ(p->tryStartOneTouchKick(r.a), r.starts) << r.what;
        EXPECT_EQ(p->st.action, r.starts ? 42 : 7) << r.what;
    }
}

}  // namespace
