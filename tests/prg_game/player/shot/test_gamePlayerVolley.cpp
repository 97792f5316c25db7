// The aerial first-time plays: the volley at goal (action 34) and its
// start test, the headers (38 to 40) and the aerial one-touch start.
#include <gtest/gtest.h>

#include <cmath>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/player/plMotionTiming.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg/system/utility/sysRandom.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

void plAiSense(game::Player* player, std::uint8_t full);

namespace {

class AerialWorld : public anmtest::CatalogueArchives {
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
        spread.ballAt(0.0f, -7000.0f);
        sysRandomSeed(&sysRandomProgram, 5);
        for (auto& a : abilities)
            a = 80;
        abilities[0] = 0;
        abilities[40] = 32;  // 180 cm
    }
    void TearDown() override
    {
        spread.match.end();
        CatalogueArchives::TearDown();
    }
    // A standing striker at (x, z) facing the attacked goal; everybody
    // else back on the far line, standing.
    game::Player* striker(std::uint32_t slot, float x, float z)
    {
        for (std::uint32_t other = 1; other <= 22; ++other) {
            game::Player* q = spread.player(other);
            q->st.pos[0] = -9000.0f + 700.0f * static_cast<float>(other);
            q->st.pos[1] = 0.0f;
            q->st.pos[2] = 6000.0f;
            q->st.vel[0] = q->st.vel[1] = q->st.vel[2] = 0.0f;
            q->st.speed = 0;
            q->st.action = 0;
            q->st.subState = 0;
        }
        game::Player* p = spread.at(slot, x, z);
        p->abilities = abilities;
        p->abilities2 = abilities;
        const std::uint16_t toGoal = p->st.attackDir > 0 ? 0 : 0x8000;
        p->st.facing = p->st.moveDir = p->st.baseFacing = toGoal;
        p->st.speed = 0;
        p->st.kickClock = 100.0f;
        p->anime->startMotionAt(0, 0.0f, false, 0.0f, 0);
        plAiSense(p, 1);
        return p;
    }
    // The ball's whole path at one point and height with one vertical
    // speed (a hand-made path: only the start test's gate reads it).
    void pathAt(float x, float y, float z, std::int32_t vspeed)
    {
        game::Ball* b = spread.ball();
        b->pos[0] = x;
        b->pos[1] = y;
        b->pos[2] = z;
        b->vspeed = static_cast<float>(vspeed);
        for (int i = 0; i < game::kBallPathFrames; ++i) {
            b->pathX[i] = x;
            b->pathY[i] = y;
            b->pathZ[i] = z;
            b->pathVspeed[i] = vspeed;
        }
    }

    gametest::SpreadMatch spread;
    game::Manager* m = nullptr;
    game::MatchState* s = nullptr;
    std::uint8_t abilities[48] = {};
};

// What a start test that refuses must leave alone.
struct Untouched {
    std::uint8_t action;
    std::uint16_t sub, facing, moveDir;
    std::int32_t speed, motion;
    float y, vy;
    static Untouched of(const game::Player* p)
    {
        return {p->st.action, p->st.subState, p->st.facing,   p->st.moveDir,
                p->st.speed,  p->anime->f.motionId, p->st.pos[1], p->st.vel[1]};
    }
    bool operator==(const Untouched& o) const
    {
        return action == o.action && sub == o.sub && facing == o.facing && moveDir == o.moveDir && speed == o.speed &&
               motion == o.motion && y == o.y && vy == o.vy;
    }
};

// The volley's gate: a ball below 1 m (height 256) at path frame 0, or one
// rising faster than 3008, is never volleyed, and the refusal changes
// nothing.
TEST_F(AerialWorld, TheVolleyRefusesALowOrFastRisingBall)
{
    struct Case {
        const char* what;
        float y0;
        std::int32_t vspeed;
    };
    const Case cases[] = {
        {"rising at 3009, 2.3 m up", -600.0f, -3009},
        {"rising at 6000, 3 m up", -768.0f, -6000},
        {"falling, one unit below 1 m", -255.0f, 2000},
        {"lying still on the ground", -28.0f, 0},
    };
    for (const Case& c : cases) {
        game::Player* p = striker(9, 11000.0f, 0.0f);
        pathAt(11060.0f, c.y0, 0.0f, c.vspeed);
        spread.ball()->speed = 9000;
        const Untouched before = Untouched::of(p);
        EXPECT_FALSE(p->tryStartVolleyShot()) << c.what;
        EXPECT_TRUE(Untouched::of(p) == before) << c.what;
    }
}

// The aerial one-touch start's gate, each refusal before any try: the ball
// played within the last 16 frames; the player 3 m or more from the ball's
// points at frames 10 and 6; the ball above 3 m now and at frames 10 and
// 18; a slow ball higher than 1880; a ball that rises faster than 3760 at
// frame 8 and does not come from behind the player.
TEST_F(AerialWorld, TheAerialStartRefusesAtItsGate)
{
    struct Case {
        const char* what;
        float kickClock;
        float dx, y;
        std::int32_t speed;
        int highFrame0;        // path frame 0 alone at this height (0: none)
        std::int32_t vspeed8;  // vertical speed at path frame 8
    };
    const Case cases[] = {
        {"played 16 frames ago", 16.0f, 100.0f, -400.0f, 9000, 0, 0},
        {"3.1 m away", 100.0f, 800.0f, -400.0f, 9000, 0, 0},
        {"above 3 m throughout", 100.0f, 100.0f, -800.0f, 9000, 0, 0},
        {"slow and above 1880 now", 100.0f, 100.0f, -400.0f, 1000, -1900, 0},
        {"rising at 3761 at frame 8", 100.0f, 100.0f, -400.0f, 9000, 0, -3761},
    };
    for (const Case& c : cases) {
        game::Player* p = striker(9, 11000.0f, 0.0f);
        p->st.kickClock = c.kickClock;
        pathAt(11000.0f + c.dx, c.y, 0.0f, 0);
        game::Ball* b = spread.ball();
        b->speed = c.speed;
        b->dir = 0x8000;  // toward the player, from in front of him
        for (int i = 0; i < game::kBallPathFrames; ++i)
            b->pathSpeed[i] = c.speed;
        if (c.highFrame0 != 0)
            b->pathY[0] = b->pos[1] = static_cast<float>(c.highFrame0);
        b->pathVspeed[8] = c.vspeed8;
        plAiSense(p, 1);
        const Untouched before = Untouched::of(p);
        EXPECT_EQ(p->startAerialOneTouch(0, 1), 0) << c.what;
        EXPECT_TRUE(Untouched::of(p) == before) << c.what;
    }
}

// A ball dropping from 2.2 m across the box in front of a standing
// striker is met first time (action 34) and struck toward the attacked
// goal, for five seeds. The ball is launched 11.7 m to his side at 8000
// with lift 50; the start test is asked once a frame, as the first-time
// decision asks it, and the match then runs the action. The volley plans
// its contact at motion frame 16, 15 or 14, never 13, and strikes the ball
// no faster than 31744.
TEST_F(AerialWorld, ADroppingBallAboveOneMetreIsVolleyed)
{
    spread.match.screen->passUpdateDown = false;
    game::Ball* b = spread.ball();
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        sysRandomSeed(&sysRandomProgram, seed);
        game::Player* p = striker(9, 9000.0f, 0.0f);
        const float dir = static_cast<float>(p->st.attackDir);
        s->gameToucherLog[0] = 0;
        b->pos[0] = 9000.0f;
        b->pos[1] = -28.0f;
        // 11 m off: a standing striker who turns a quarter to meet the ball
        // keeps little of his run-up speed.
        b->pos[2] = -2800.0f;
        b->launch(nullptr, 0xC000, 8000, 50.0f, false);  // along +z
        b->predictPath(game::kBallPathFrames);
        bool started = false;
        float y0 = 0.0f, vspeed = 0.0f;
        for (int f = 0; f < 150 && !started; ++f) {
            plAiSense(p, 1);
            y0 = b->pathY[0];
            vspeed = b->vspeed;
            started = p->tryStartVolleyShot();
            b->frameUpdate();  // the ball's step of the frame the start fell in
        }
        ASSERT_TRUE(started) << "seed " << seed;
        EXPECT_EQ(p->st.action, 34) << "seed " << seed;
        EXPECT_LE(y0, -256.0f) << "seed " << seed << ": volleyed below 1 m";
        EXPECT_GE(vspeed, -3008.0f) << "seed " << seed;
        EXPECT_GT(vspeed, 0.0f) << "seed " << seed << ": the ball was not dropping";
        EXPECT_TRUE(p->st.contactFrame == 14 || p->st.contactFrame == 15 || p->st.contactFrame == 16)
            << "seed " << seed << ": contact frame " << int(p->st.contactFrame);
        bool struck = false;
        for (int f = 0; f < 40 && !struck; ++f) {
            spread.match.frame();
            struck = s->gameToucherLog[0] == p->st.slot && b->speed > 4096;
        }
        ASSERT_TRUE(struck) << "seed " << seed << ": action " << int(p->st.action) << " sub-state " << p->st.subState;
        EXPECT_LE(b->speed, 31744) << "seed " << seed;
        const float x0 = b->pos[0];
        spread.match.frame();
        EXPECT_GT((b->pos[0] - x0) * dir, 0.0f) << "seed " << seed << ": struck away from the goal";
    }
}

// A lofted cross into the box: the striker 5.8 m out, the ball crossed
// from 11.7 m to his side at 12000 with lift 40, dropping to between 1 and
// 1.5 m where he meets it (the reach of a standing header's contact point). The header
// starter asked once a frame with the goal as aim, as the aerial shot
// chooser asks it, starts the header at goal (action 39), and he heads the
// ball toward the attacked goal line, within 45 degrees of straight at it.
TEST_F(AerialWorld, ACrossIntoTheBoxIsHeadedAtGoal)
{
    spread.match.screen->passUpdateDown = false;
    game::Ball* b = spread.ball();
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        sysRandomSeed(&sysRandomProgram, seed);
        game::Player* p = striker(9, 12000.0f, 0.0f);
        const float dir = static_cast<float>(p->st.attackDir);
        ASSERT_GT(p->st.pos[0] * dir, 9264.0f) << "the striker stands in the box";
        s->gameToucherLog[0] = 0;
        b->pos[0] = 12000.0f;
        b->pos[1] = -28.0f;
        b->pos[2] = -3000.0f;
        b->launch(nullptr, 0xC000, 12000, 40.0f, false);
        b->predictPath(game::kBallPathFrames);
        std::int32_t started = 255;
        float meet = 0.0f;
        for (int f = 0; f < 150 && started == 255; ++f) {
            plAiSense(p, 1);
            p->st.kickClock = 100.0f;  // the cross was struck long enough ago
            if (p->startAerialOneTouch(p->aimAtGoal(10, 0), 1) != 0) {
                started = p->st.action;
                meet = b->pathY[plMotionFrameCount(p->st.contactFrame, 1.0f)];
            }
            b->frameUpdate();
        }
        ASSERT_EQ(started, 39) << "seed " << seed;
        EXPECT_LE(meet, -256.0f) << "seed " << seed;
        EXPECT_GE(meet, -384.0f) << "seed " << seed;
        EXPECT_EQ(p->st.action, 39) << "seed " << seed;
        EXPECT_EQ(p->st.subState, 3) << "seed " << seed;
        bool headed = false;
        for (int f = 0; f < 40 && !headed; ++f) {
            spread.match.frame();
            headed = s->gameToucherLog[0] == p->st.slot && b->speed > 4096;
        }
        ASSERT_TRUE(headed) << "seed " << seed << ": action " << int(p->st.action) << " sub-state " << p->st.subState;
        const float x0 = b->pos[0], z0 = b->pos[2];
        spread.match.frame();
        const float ahead = (b->pos[0] - x0) * dir, across = std::fabs(b->pos[2] - z0);
        EXPECT_GT(ahead, 0.0f) << "seed " << seed;
        EXPECT_LT(across, ahead) << "seed " << seed;
    }
}

// The run-turn clamp: within c/256 of a turn of the run the direction is
// kept; beyond it the run turned c x 256 toward it is left as the run
// direction. c = 32 at full run (6400), 32 + (6400 - speed) x 16 / 6400
// below, and 2c + 16 below 5376 when the run is 32/256 or more off the
// facing.
TEST_F(AerialWorld, TheRunTurnClampKeepsTheTurnWithinItsLimit)
{
    game::Player* p = striker(9, 0.0f, 0.0f);
    struct Case {
        std::int32_t speed;
        std::uint16_t facing, a;
        bool kept;
        std::uint16_t limited;
    };
    const Case cases[] = {
        {6400, 0x0000, 0x2000, true, 0},       // c = 32
        {6400, 0x0000, 0x2100, false, 0x2000},
        {6400, 0x0000, 0xE000, true, 0},
        {6400, 0x0000, 0xDF00, false, 0xE000},
        {3200, 0x0000, 0x2800, true, 0},       // c = 32 + 8
        {3200, 0x0000, 0x2900, false, 0x2800},
        {3200, 0x2000, 0x6000, true, 0},       // c = 2 x 40 + 16
        {3200, 0x2000, 0x6100, false, 0x6000},
        {5376, 0x2000, 0x2200, true, 0},       // c = 32 + 2, not doubled at 5376
        {5376, 0x2000, 0x2300, false, 0x2200},
    };
    for (const Case& c : cases) {
        p->st.speed = c.speed;
        p->st.moveDir = 0;
        p->st.facing = c.facing;
        plContactRunDir = 0x1234;
        EXPECT_EQ(p->clampRunTurn(c.a), c.kept) << c.speed << " " << std::hex << c.a;
        EXPECT_EQ(plContactRunDir, c.kept ? 0x1234 : c.limited) << c.speed << " " << std::hex << c.a;
    }
}

// A ball struck by someone within the last two frames, or about to be,
// before the header's fifth motion frame calls the header off: the player
// is put on the ground in action 24. A later strike, or one three frames
// ago, leaves the header flying.
TEST_F(AerialWorld, AStrikeJustBeforeTheHeadersFifthFrameCallsItOff)
{
    struct Case {
        float frame, kickClock;
        bool calledOff;
    };
    const Case cases[] = {
        {2.0f, 1.0f, true}, {4.0f, 2.0f, true}, {4.0f, -3.0f, true}, {4.0f, 3.0f, false}, {5.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        game::Player* p = striker(9, 11000.0f, 0.0f);
        pathAt(11400.0f, -300.0f, 0.0f, 0);
        p->anime->startMotionAt(541, c.frame, false, 0.0f, 0);
        p->st.action = 39;
        p->st.subState = 3;
        p->st.contactFrame = 10;
        p->st.pos[1] = -40.0f;
        p->st.vel[1] = -1.0f;
        p->st.kickClock = c.kickClock;
        p->headerAction();
        if (c.calledOff) {
            EXPECT_EQ(p->st.action, 24) << c.frame << " " << c.kickClock;
            EXPECT_EQ(p->st.pos[1], 0.0f) << c.frame << " " << c.kickClock;
            EXPECT_EQ(p->st.vel[1], 0.0f) << c.frame << " " << c.kickClock;
        } else {
            EXPECT_EQ(p->st.action, 39) << c.frame << " " << c.kickClock;
        }
    }
}

// A header bumped before it meets the ball: the run-through reaction (389,
// no key frame in it) takes over its motion, his action kept. The header
// is missed, not waited for: he goes on to the landing, plays the reaction
// out and leaves the action, and the reaction never heads the ball.
TEST_F(AerialWorld, ABumpBeforeTheHeaderEndsItWithItsReaction)
{
    game::Player* p = striker(9, 11000.0f, 0.0f);
    pathAt(11400.0f, -300.0f, 0.0f, 0);
    s->gameToucherLog[0] = 16;
    p->anime->startMotionAt(541, 6.0f, false, 0.0f, 0);
    p->st.action = 39;
    p->st.subState = 3;
    p->st.contactFrame = 10;
    p->st.kickClock = 100.0f;
    spread.match.screen->passUpdateDown = false;
    p->contactReaction(389, 0);
    ASSERT_EQ(p->anime->f.motionId, 389);
    int frames = 0;
    while (p->st.action == 39 && frames < 160) {
        spread.match.frame();
        ++frames;
        if (p->st.action == 39)
            EXPECT_NE(s->gameToucherLog[0], 9) << "the reaction headed the ball";
    }
    EXPECT_NE(p->st.action, 39) << "still in the header after " << frames << " frames, sub-state "
                                << p->st.subState << ", motion " << p->anime->f.motionId;
}

}  // namespace
