// First-time strikes of a travelling ball: the one-touch shot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "prg_game/gameTestSupport.h"
#include "prg_game/player/shot/oneTouchTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

void plAiSense(game::Player* player, std::uint8_t full);

namespace {

class OneTouchWorld : public anmtest::CatalogueArchives {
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
            p->st.controlKind = 2;
        }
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
    game::Player* striker(std::uint32_t slot, float x, float z, std::uint16_t facing)
    {
        return gametest::standingStriker(spread, slot, x, z, facing, abilities);
    }
    // The ball rolling from (x, z) at a speed in a direction.
    void roll(float x, float z, std::int32_t speed, std::uint16_t dir)
    {
        game::Ball* b = spread.ball();
        b->pos[0] = x;
        b->pos[1] = -28.0f;
        b->pos[2] = z;
        b->kick(nullptr, speed, dir, 0.0f);
        b->predictPath(game::kBallPathFrames);
    }
    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
    std::uint8_t abilities[48] = {};
};

TEST_F(OneTouchWorld, AGroundPassIsStruckFirstTime)
{
    // Slot 9 (attacking +x) stands 17.6 m out facing the goal; a pass rolls
    // across in front of him at 12,000 from 2.7 m to his left. He meets it
    // first time (action 30) with the far-range low strike (280: the ball is lower
    // than 64 and he is more than 10 m out and unpressed), on his strong
    // foot (the ball comes from his left: not mirrored). The strike: a
    // ground ball gives speed 16000 x 17 / 16 = 17000, less 10 % for 280:
    // 15300; the ball crosses the shot (64/256 turn off it), so no
    // along-the-ball loss, and no height correction for a ball below
    // R(64) = -64. The lift is c + (0..7) + 12 with c = 0..1 - 1 (ability
    // 16 of 80 rescales to 71) plus 4465 / 512 = 8 for a striker more than
    // 16 m from goal: 19..27.
    game::Player* p = striker(9, 9000.0f, 0.0f, 0);
    ASSERT_EQ(p->st.attackDir, 1);
    p->st.reachSpeed = 16000;
    s->gameToucherLog[0] = 16;
    roll(8936.0f, 700.0f, 12000, 0x4000);
    plAiSense(p, 1);
    ASSERT_TRUE(p->tryStartOneTouchShot());
    EXPECT_EQ(p->st.action, 30);
    EXPECT_EQ(p->anime->f.motionId, 280);
    EXPECT_EQ(p->anime->f.mirror, 0);
    // The frame of the strike launches the ball after its own step.
    spread.match.screen->passUpdateDown = false;
    game::Ball* b = spread.ball();
    bool struck = false;
    for (int f = 0; f < 60 && !struck; ++f) {
        spread.match.frame();
        if (s->gameToucherLog[0] == 9) {
            struck = true;
            EXPECT_EQ(b->speed, 15300);
            const float lift = b->vspeed / -188.0f;
            EXPECT_GE(lift, 19.0f);
            EXPECT_LE(lift, 27.0f);
            // Toward the goal: within 10240 of the side-on line (0x1000
            // .. 0x5000 off the goal's direction), so never behind him.
            EXPECT_LT(plAngleDiff(b->dir, 0), 0x5000);
            EXPECT_EQ(p->st.subState, 1);
        }
    }
    ASSERT_TRUE(struck) << "action " << int(p->st.action) << " motion " << p->anime->f.motionId;
}

TEST_F(OneTouchWorld, ACrossAtHeadHeightIsHeadedAtGoal)
{
    // Slot 9 (attacking +x) stands 7.6 m out in the middle facing the goal;
    // a cross flies across 0.35 m in front of him at 12,000, dropping from
    // 2 m, so that it reaches his head as his header motion's contact frame
    // comes. He heads it (action 33) toward the goal.
    game::Player* p = striker(9, 11500.0f, 0.0f, 0);
    s->gameToucherLog[0] = 16;
    game::Ball* b = spread.ball();
    b->pos[0] = 11590.0f;
    b->pos[1] = -520.0f;
    b->pos[2] = 700.0f;
    b->kick(nullptr, 12000, 0x4000, 0.0f);
    b->predictPath(game::kBallPathFrames);
    plAiSense(p, 1);
    ASSERT_TRUE(p->tryStartHeader());
    EXPECT_EQ(p->st.action, 33);
    const std::int32_t m = p->anime->f.motionId;
    EXPECT_TRUE(m >= 112 && m <= 117) << m;
    spread.match.screen->passUpdateDown = false;
    bool headed = false;
    for (int f = 0; f < 60 && !headed; ++f) {
        spread.match.frame();
        if (s->gameToucherLog[0] == 9) {
            headed = true;
            // The header's speed lies in 15872..27648, less at most 40 x 94
            // for a header turned against a fast ball; the ball, met 5
            // above the head's contact point, takes a lift of 8..28.
            EXPECT_LE(b->speed, 27648);
            EXPECT_GE(b->speed, 15872 - 40 * 94);
            const float lift = b->vspeed / -188.0f;
            EXPECT_GE(lift, 8.0f);
            EXPECT_LE(lift, 28.0f);
            // Toward the goal's mouth (7.6 m away, 7.3 m wide) give or take
            // the aim's spread.
            EXPECT_LT(plAngleDiff(b->dir, 0), 0x1800);
        }
    }
    ASSERT_TRUE(headed) << "action " << int(p->st.action) << " sub " << p->st.subState << " motion "
                        << p->anime->f.motionId;
}

// Each row changes one thing of the ground pass that is struck first time
// above; the start test then refuses and leaves the player's action alone.
// A bump on the run at the ball plays the run-through reaction (389, no
// strike in it) in place of the shot's motion, his action kept: the shot is
// off, and he plays the reaction out and leaves the action, never waiting
// for a key frame the reaction has not got.
TEST_F(OneTouchWorld, ABumpBeforeTheStrikeEndsTheShotWithItsReaction)
{
    game::Player* p = striker(9, 9000.0f, 0.0f, 0);
    p->st.reachSpeed = 16000;
    s->gameToucherLog[0] = 16;
    roll(8936.0f, 700.0f, 12000, 0x4000);
    plAiSense(p, 1);
    ASSERT_TRUE(p->tryStartOneTouchShot());
    ASSERT_EQ(p->st.action, 30);
    spread.match.screen->passUpdateDown = false;
    spread.match.frame();
    ASSERT_EQ(p->st.action, 30);
    ASSERT_EQ(p->st.subState, 0) << "struck before the bump";
    s->ballControllerId = p->st.playerId;
    p->contactReaction(389, 0);
    ASSERT_EQ(p->anime->f.motionId, 389);
    // The reaction runs 80 frames; well within twice that he is out of it.
    int frames = 0;
    while (p->st.action == 30 && frames < 160) {
        spread.match.frame();
        ++frames;
        if (p->st.action == 30 && p->anime->f.motionId == 389)
            EXPECT_NE(s->gameToucherLog[0], 9) << "the reaction struck the ball";
    }
    EXPECT_NE(p->st.action, 30) << "still in the shot after " << frames << " frames, motion "
                                << p->anime->f.motionId;
    EXPECT_NE(s->ballControllerId, p->st.playerId) << "the bumped shooter kept the ball";
}

TEST_F(OneTouchWorld, TheOneTouchShotIsRefused)
{
    struct Row {
        const char* what;
        std::int32_t speed;
        float clock;
    } rows[] = {
        {"running faster than 5376 along his facing", 5400, 200.0f},
        {"running faster than 2816 at the aim (within 40 of his facing)", 3000, 200.0f},
        {"the ball was played to him 16 frames ago", 0, 16.0f},
        {"24 frames ago, no pass pending", 0, 24.0f},
    };
    for (const Row& r : rows) {
        game::Player* p = striker(9, 9000.0f, 0.0f, 0);
        p->st.reachSpeed = 16000;
        p->st.speed = r.speed;
        p->st.kickClock = r.clock;
        s->gameToucherLog[0] = 16;
        roll(8936.0f, 700.0f, 12000, 0x4000);
        plAiSense(p, 1);
        p->setAction(7, 0);
        EXPECT_FALSE(p->tryStartOneTouchShot()) << r.what;
        EXPECT_EQ(p->st.action, 7) << r.what;
    }
}

TEST_F(OneTouchWorld, TheHeaderIsRefused)
{
    struct Row {
        const char* what;
        float lift;        // of the cross
        bool controller;   // the striker controls the ball, nobody near
        float clock;
    } rows[] = {
        {"a ball still rising faster than 3760", 40.0f, false, 200.0f},
        {"the controller with no opponent within 1.5 m", 0.0f, true, 200.0f},
        {"an opponent within 1 m of the ball's point", 0.0f, false, 200.0f},
    };
    for (const Row& r : rows) {
        game::Player* p = striker(9, 11500.0f, 0.0f, 0);
        s->gameToucherLog[0] = 16;
        s->ballControllerId = r.controller ? p->st.playerId : 0xFF;
        p->st.kickClock = r.clock;
        game::Ball* b = spread.ball();
        b->pos[0] = 11590.0f;
        b->pos[1] = -520.0f;
        b->pos[2] = 700.0f;
        b->kick(nullptr, 12000, 0x4000, r.lift);
        b->predictPath(game::kBallPathFrames);
        // The third row: an opponent stands where the ball will be.
        if (std::string(r.what).find("opponent") != std::string::npos)
            spread.at(16, b->pathX[16], b->pathZ[16] + 100.0f);
        else
            spread.at(16, -9000.0f, 5000.0f);
        plAiSense(p, 1);
        p->setAction(7, 0);
        EXPECT_FALSE(p->tryStartHeader()) << r.what;
        EXPECT_EQ(p->st.action, 7) << r.what;
    }
}

// A side-0 player (attacking +x) facing up the pitch (base facing 0) 1465
// in front of his own goal line: the goal's centre lies at 0x8000 and the
// post at 939 at 38718, 23/256 turn off it; the corners at 18118 (z
// -8729) and 47418 (z +8729).
TEST_F(OneTouchWorld, AKickIntoTheOwnGoalIsTurnedOutToTheCorner)
{
    struct Row {
        float x;
        std::uint16_t a, want;
        const char* what;
    } rows[] = {
        {-12000.0f, 0x8000, 0x8000 - (23 + 16) * 256, "at the centre: turned by (23 - 0 + 16) x 256"},
        {-12000.0f, 0x9E00, 0x9E00 + (23 - 30 + 16) * 256, "30 off the centre: by (23 - 30 + 16) x 256"},
        {-12000.0f, 0xA000, 0xA000, "32 off the centre misses the goal (above 23 + 8)"},
        {-12000.0f, 0x3000, 0x3000, "up the pitch (48 off the base facing)"},
        {-9000.0f, 0x8000, 0x8000, "not deep in the own half"},
    };
    for (const Row& r : rows) {
        game::Player* p = striker(5, r.x, 0.0f, 0);
        p->st.attackDir = 1;
        p->st.baseFacing = 0;
        EXPECT_EQ(p->avoidOwnGoalDir(r.a), r.want) << r.what;
    }
}

}  // namespace
