// The back turn: the running turn about (motion 3) that the shot's widest
// turn row asks for with the body direction and the aim, when it starts
// and what it sets; the shot's back-turn sub-state plays the motion out and
// leaves the shot, and so does a kick whose motion a bump's reaction took.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/loco/gamePlayerRunFields.h"
#include "prg/game/player/loco/gamePlayerRunServices.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/shot/gamePlayerShotStart.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class BackTurn : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        CatalogueArchives::SetUp();
        ASSERT_TRUE(spread.start());
        m = spread.match.manager;
        s = game::gameMatch();
        s->status.setByte(game::MatchStatus::kStoppageActive, 0);
        s->restartKind = 0;
        for (gameCursor& c : m->cursors->cursor)
            c.controller = 0xFF;
        s->ballHolderId = s->ballControllerId = 0xFF;
        spread.ballAt(-11000.0f, 7000.0f);
        sysRandomSeed(&sysRandomProgram, 41);
        for (auto& a : abilities)
            a = 80;
        abilities[0] = 0;
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // A player in `motion` with the given facing, movement and run speed.
    game::Player* runner(std::int32_t motion, std::uint16_t facing, std::uint16_t moveDir, std::int32_t speed)
    {
        game::Player* p = spread.at(9, 0.0f, 0.0f);
        p->abilities = abilities;
        p->abilities2 = abilities;
        p->anime->startMotionAt(motion, 0.0f, false, 0.0f, 0);
        p->st.facing = facing;
        p->st.moveDir = moveDir;
        p->st.speed = speed;
        p->st.motionSpeed = 0;
        plrun::turnTarget(*p) = 1;
        plrun::refDir(*p) = 1;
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

    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
    std::uint8_t abilities[48] = {};
};

// It starts only when the direction lies 96/256 turn or more off the
// facing and at most 48/256 off the movement, above a run speed of 3072
// and outside motions 276 and 19. Facing 0 throughout.
TEST_F(BackTurn, StartsOnlyUnderItsConditions)
{
    struct Case {
        const char* what;
        std::uint16_t d, moveDir;
        std::int32_t speed, motion;
        bool starts;
    } cases[] = {
        {"straight behind", 0x8000, 0x8000, 4000, 20, true},
        {"96/256 off the facing", 0x6000, 0x6000, 4000, 20, true},
        {"95/256 off the facing", 0x5F00, 0x5F00, 4000, 20, false},
        {"48/256 off the movement", 0x8000, 0x5000, 4000, 20, true},
        {"49/256 off the movement", 0x8000, 0x4F00, 4000, 20, false},
        {"run speed 3073", 0x8000, 0x8000, 3073, 20, true},
        {"run speed 3072", 0x8000, 0x8000, 3072, 20, false},
        {"in motion 276", 0x8000, 0x8000, 4000, 276, false},
        {"in motion 19", 0x8000, 0x8000, 4000, 19, false},
    };
    for (const Case& c : cases) {
        game::Player* p = runner(c.motion, 0, c.moveDir, c.speed);
        const std::int32_t r = plrun::startBackTurn(*p, c.d, 0x4000);
        EXPECT_EQ(r, c.starts ? 1 : 0) << c.what;
        if (c.starts) {
            EXPECT_EQ(p->anime->f.motionId, 3) << c.what;
            EXPECT_EQ(p->st.facing, static_cast<std::uint16_t>(c.d + 0x8000)) << c.what;
            EXPECT_EQ(plrun::turnTarget(*p), c.d) << c.what;
            EXPECT_EQ(plrun::refDir(*p), c.moveDir) << c.what;
            // run speed x 256 / 190, truncated
            EXPECT_EQ(p->st.motionSpeed, c.speed == 4000 ? 5389 : 4140) << c.what;
            EXPECT_FLOAT_EQ(p->anime->f.frameStep, 1.2f) << c.what;
        } else {
            EXPECT_EQ(p->anime->f.motionId, c.motion) << c.what;
            EXPECT_EQ(p->st.facing, 0) << c.what;
            EXPECT_EQ(p->st.motionSpeed, 0) << c.what;
            EXPECT_EQ(plrun::turnTarget(*p), 1) << c.what;
        }
    }
}

// The mirror flag: with the direction 28672 or more off the facing it
// follows the wanted direction w (w - facing <= 32768), else the direction
// itself (d - facing <= 32768).
TEST_F(BackTurn, MirrorFollowsTheWantedDirectionOnlyWhenStraightBehind)
{
    struct Case {
        std::uint16_t d, w;
        bool mirror;
    } cases[] = {
        {0x8000, 0x4000, true},  {0x8000, 0xC000, false},  // 32768 off: by w
        {0x7000, 0xC000, false}, {0x9000, 0x4000, true},   // 28672 off: by w
        {0x6000, 0xC000, true},  {0xA000, 0x4000, false},  // 24576 off: by d
    };
    for (const Case& c : cases) {
        game::Player* p = runner(20, 0, c.d, 4000);
        ASSERT_EQ(plrun::startBackTurn(*p, c.d, c.w), 1) << std::hex << c.d;
        EXPECT_EQ(p->anime->f.mirror != 0, c.mirror) << std::hex << c.d << " " << c.w;
    }
}

// The shot's widest row (turn 0x7000 or more, no kick flags) asks with the
// body direction, which the shot keeps within 0x1800 of the facing: a
// runner who faces away from the goal while running toward it gets no back
// turn, and the shot starts nothing. (With the aim in its place he would
// turn: the aim lies 128/256 off his facing and on his movement.)
TEST_F(BackTurn, TheShotsWidestRowStartsNoTurnByTheBodyDirection)
{
    game::Player* p = spread.at(9, 10000.0f, 0.0f);
    ASSERT_GT(p->st.attackDir, 0);
    p->abilities = abilities;
    p->abilities2 = abilities;
    p->st.controlKind = 0;
    p->st.facing = 0x8000;
    p->st.baseFacing = 0;  // far from the facing: the keeper-side aim stays out
    p->st.moveDir = 0;
    p->st.speed = 4000;
    p->st.stickInput = 0;
    p->anime->startMotionAt(20, 0.0f, false, 0.0f, 0);
    spread.ballAt(10000.0f - 40.0f, 0.0f);
    spread.ball()->takeByPlayer(p);
    p->setAction(4, 2);
    plshot::kickKind(*p) = 0;
    plshot::shotMarks(*p) = 0;
    EXPECT_EQ(p->startShot(), 0);
    EXPECT_GE(plshot::shotTurn(*p), 0x7000) << "the widest row was asked";
    EXPECT_EQ(p->st.action, 4);
    EXPECT_EQ(p->st.subState, 2);
    EXPECT_EQ(p->anime->f.motionId, 20);
    EXPECT_EQ(p->st.facing, 0x8000);
}

// Sub-state 27 plays the back turn out and then leaves the shot for the
// run to the ball (action 24): nobody stays in it.
TEST_F(BackTurn, TheShotsBackTurnSubStateEnds)
{
    game::Player* p = runner(20, 0, 0x8000, 4000);
    ASSERT_EQ(plrun::startBackTurn(*p, 0x8000, 0x4000), 1);
    p->setAction(4, 27);
    int frame = 0;
    for (; frame < 120 && p->st.action == 4; ++frame) {
        EXPECT_EQ(p->st.subState, 27);
        EXPECT_EQ(p->anime->f.motionId, 3);
        computerCursorOn(p);
        spread.match.frame();
    }
    ASSERT_NE(p->st.action, 4) << "still in the back turn after " << frame << " frames";
    EXPECT_EQ(p->st.action, 24);
}

// A bump on the way to the ball plays the run-through reaction (389, no
// strike in it) in place of the kick's motion, his action kept. In the
// kicks with no end of their own (sub-states 22, 30, 36 and 39), still the
// ball's controller with the ball 0.7 m off at rest, nothing lets him leave
// the kick; when the reaction has played out he leaves the shot for the run
// to the ball (action 24) rather than stand in it.
class KickBumped : public BackTurn, public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(KickBumped, TheKickEndsWithTheReaction)
{
    game::Player* p = runner(20, 0, 0, 3000);
    spread.ballAt(180.0f, 0.0f);
    spread.ball()->speed = 0;
    s->ballControllerId = p->st.playerId;
    p->setAction(4, GetParam());
    p->st.kickClock = 100.0f;
    p->contactReaction(389, 0);
    ASSERT_EQ(p->anime->f.motionId, 389);
    // The reaction runs 80 frames; well within twice that he is out of it.
    int frame = 0;
    for (; frame < 160 && p->st.action == 4; ++frame) {
        EXPECT_EQ(p->st.subState, GetParam());
        computerCursorOn(p);
        spread.match.frame();
    }
    ASSERT_NE(p->st.action, 4) << "still in the kick after " << frame << " frames, motion "
                               << p->anime->f.motionId << " frame " << plMotionFrame(p->anime);
    EXPECT_EQ(p->st.action, 24);
}

INSTANTIATE_TEST_SUITE_P(KicksWithNoEndOfTheirOwn, KickBumped, ::testing::Values(22, 30, 36, 39));

}  // namespace
