// The kick aim input (the pad option answer, aim B, the aimed direction,
// the stored aim, the lofted charge, the curl offset) and the speed a kick
// really gives the ball.
#include <gtest/gtest.h>

#include "prg_game/gameTestSupport.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameMatchSeed.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/pass/gamePlayerPassFields.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_draw_anm/test_anmCatalogueFixture.h"

namespace {

class KickAimInput : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        for (auto& a : abilities)
            a = 60;
        p = m.player(9);
        ASSERT_NE(p, nullptr);
        p->abilities = abilities;
        p->abilities2 = abilities;
        p->st.facing = 0x1000;
        sticks()->stick2Angle = 0x5000;  // aim A
        sticks()->stickAngle = 0x9000;   // aim B
    }
    gamePlayerStickFields* sticks() { return gamePlayerSticks(p); }
    // Controller slot (8: none) and its option bytes 2 (aim B) and 4 (A).
    void pad(std::uint8_t slot, std::uint8_t optB, std::uint8_t optA)
    {
        p->st.padIndex = slot;
        if (slot < 4) {
            m.match.manager->padSetups[slot].record[2] = optB;
            m.match.manager->padSetups[slot].record[4] = optA;
        }
    }
    gametest::SpreadMatch m;
    game::Player* p = nullptr;
    std::uint8_t abilities[48] = {};
};

TEST_F(KickAimInput, PadOptionAnswerAndLatch)
{
    struct Case {
        std::uint8_t slot, optA;
        bool keyA;
        std::uint8_t latch;
        std::int32_t mode, want;
        std::uint8_t latchAfter;
    };
    // Aim A pushed to level 5; 60 frames a second, so a latch of 30.
    const Case cases[] = {
        {8, 0, false, 0, 0, 5, 0},   // no controller, mode 0: aim A unless key A
        {8, 0, true, 0, 0, 0, 0},    // ... key A held: 0, no latch
        {8, 0, true, 0, 1, 5, 0},    // no controller, mode 1: only while key A
        {8, 0, false, 0, 1, 0, 0},
        {0, 1, true, 0, 0, 5, 30},   // option A, key A: latch starts
        {0, 1, false, 0, 0, 0, 0},   // option A, no key, no latch: 0
        {0, 1, false, 10, 0, 5, 10}, // ... while the latch runs: aim A
        {0, 1, false, 10, 1, 0, 10}, // mode 1 under the latch: 0
        {0, 1, false, 0, 1, 5, 0},   // option A alone lets aim A through
        {0, 1, true, 0, 1, 0, 0},    // option A with key A: 0
        {0, 0, true, 0, 1, 5, 0},    // a pad without option A acts as none
        {0, 0, true, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        pad(c.slot, 0, c.optA);
        p->st.stickInput = c.keyA ? 0x4u : 0u;
        sticks()->stick2Magnitude = 5;
        sticks()->aimLatch = c.latch;
        EXPECT_EQ(p->checkPadOption(c.mode), c.want)
            << "slot " << int(c.slot) << " optA " << int(c.optA) << " keyA " << c.keyA << " latch " << int(c.latch)
            << " mode " << c.mode;
        EXPECT_EQ(sticks()->aimLatch, c.latchAfter);
    }
}

TEST_F(KickAimInput, LatchRunsDownWithThePlayersTimers)
{
    pad(0, 0, 1);
    p->st.stickInput = 0x4u;
    sticks()->stick2Magnitude = 3;
    EXPECT_EQ(p->checkPadOption(0), 3);
    p->st.stickInput = 0;
    EXPECT_EQ(p->checkPadOption(1), 0);
    for (int i = 0; i < 29; ++i)
        p->tickTimers();
    EXPECT_EQ(p->checkPadOption(1), 0);
    p->tickTimers();
    EXPECT_EQ(p->checkPadOption(1), 3);
}

TEST_F(KickAimInput, AimBAndTheAimedDirection)
{
    struct Case {
        std::uint8_t slot, optB, optA;
        std::uint32_t input;  // 0x2 key B, 0x4 key A, 0x400 modifier
        std::uint8_t aimAOn, aimBOn;
        std::int32_t aimB;
        std::uint16_t dir;
    };
    const Case cases[] = {
        {8, 1, 1, 0x2, 0, 3, 0, 0x1000},        // no controller: no aim B, the facing
        {0, 0, 0, 0x2, 0, 3, 0, 0x1000},        // option B off
        {0, 1, 0, 0x2, 0, 3, 1, 0x9000},        // option B through key B
        {0, 1, 0, 0x0, 0, 3, 0, 0x1000},        // ... key B not held
        {0, 1, 1, 0x0, 0, 3, 1, 0x9000},        // with option A: aim B pushed
        {0, 1, 1, 0x2, 0, 0, 0, 0x1000},        // ... not pushed, key B ignored
        {0, 1, 0, 0x406, 5, 3, 1, 0x5000},      // modifier with aim A beats aim B
        {8, 0, 0, 0x404, 5, 0, 0, 0x5000},      // modifier and key A without a pad
        {8, 0, 0, 0x400, 5, 0, 0, 0x1000},      // modifier alone: mode 1 answers 0
    };
    for (const Case& c : cases) {
        pad(c.slot, c.optB, c.optA);
        p->st.stickInput = c.input;
        sticks()->stick2Magnitude = c.aimAOn;
        sticks()->stickMagnitude = c.aimBOn;
        sticks()->aimLatch = 0;
        EXPECT_EQ(p->isAimBActive(), c.aimB) << "case input " << c.input << " slot " << int(c.slot);
        EXPECT_EQ(p->kickAimDirection(), c.dir) << "case input " << c.input << " slot " << int(c.slot);
    }
}

TEST_F(KickAimInput, StoredAimAndCharge)
{
    // Aimed with the modifier and key A: a hand-aimed kick (kind 4).
    pad(8, 0, 0);
    p->st.stickInput = 0x404;
    sticks()->stick2Magnitude = 5;
    game::gameMatch()->plSteerOverride = 0x20;
    p->readKickAim();
    EXPECT_EQ(p->isAimModifierOn(), 1);
    EXPECT_EQ(p->st.workBytes5[1], 4);
    EXPECT_EQ(p->st.kickAim, 0x5000u);
    EXPECT_EQ(p->st.workHalf2[0], 0x1000);
    EXPECT_EQ(game::gameMatch()->plSteerOverride, 0u);
    // Nothing held: a plain kick along the facing.
    p->st.stickInput = 0;
    p->readKickAim();
    EXPECT_EQ(p->isAimModifierOn(), 0);
    EXPECT_EQ(p->st.workBytes5[1], 0);
    EXPECT_EQ(p->st.kickAim, 0x1000u);

    struct Charge {
        std::uint32_t input;
        std::uint8_t power;
        std::int32_t want;
    };
    const Charge charges[] = {
        {0x2000, 0, 1}, {0x2000, 127, 1}, {0x2000, 128, 0},  // the pass button up to full power
        {0x404, 40, 1},                                      // aimed: charges too
        {0x0, 40, 0},   {0x400, 40, 0},                      // modifier without aim A
    };
    for (const Charge& c : charges) {
        p->st.stickInput = c.input;
        p->st.kickPower = c.power;
        EXPECT_EQ(p->isChargingKick(), c.want) << c.input << " " << int(c.power);
    }
}

TEST_F(KickAimInput, AResumedLoftedKickTakesItsAimAndTheCrossButtonFollowsTheCharge)
{
    pad(8, 0, 0);
    sticks()->stick2Magnitude = 5;
    struct Aim {
        std::uint32_t input;
        std::uint8_t kind;
        std::uint32_t aim;
    };
    // Modifier and key A: aimed by hand along aim A; nothing held: the
    // facing, a plain kick. The stored input direction is the facing.
    const Aim aims[] = {{0x404, 4, 0x5000}, {0x0, 0, 0x1000}};
    for (const Aim& a : aims) {
        p->st.stickInput = a.input;
        p->st.workBytes5[1] = 9;
        p->st.kickAim = 0x7777;
        p->st.workHalf2[0] = 0x7777;
        EXPECT_EQ(p->prepareKickAim(), 0);
        EXPECT_EQ(p->st.workBytes5[1], a.kind) << a.input;
        EXPECT_EQ(p->st.kickAim, a.aim) << a.input;
        EXPECT_EQ(p->st.workHalf2[0], 0x1000) << a.input;
    }

    struct Cross {
        std::uint32_t input;
        std::uint8_t power;
        bool want;
    };
    const Cross crosses[] = {
        {0x2000, 0, true}, {0x2000, 127, true}, {0x2000, 128, false},  // the button, below full power
        {0x404, 100, true},                                            // the modifier with the pad's aim
        {0x400, 100, false}, {0x0, 0, false},
    };
    for (const Cross& c : crosses) {
        p->st.stickInput = c.input;
        p->st.kickPower = c.power;
        EXPECT_EQ(p->crossRequested(), c.want) << c.input << " " << int(c.power);
    }
}

TEST_F(KickAimInput, CurlOffset)
{
    game::Ball* b = m.ball();
    b->curl = 0;
    EXPECT_EQ(p->curlAimOffset(0x1234, 50), 0x1234);
    // q = (896 + 0..63) x 10 / 100 = 89..95, against the curl side.
    b->curl = 100;
    b->curlLeft = 1;
    for (int i = 0; i < 8; ++i) {
        const std::uint16_t a = p->curlAimOffset(0x0020, 10);
        const std::uint16_t q = static_cast<std::uint16_t>(0x0020 - a);
        EXPECT_GE(q, 89);
        EXPECT_LE(q, 95);
    }
    b->curlLeft = 0;
    const std::uint16_t a = p->curlAimOffset(0xFFF0, 10);
    const std::uint16_t q = static_cast<std::uint16_t>(a - 0xFFF0);
    EXPECT_GE(q, 89);
    EXPECT_LE(q, 95);
}

TEST_F(KickAimInput, KickSpeed)
{
    game::Ball* b = m.ball();
    struct Case {
        std::int32_t ballSpeed;
        float vspeed;
        std::uint16_t ballDir;
        std::int32_t w, L, mm, q;
        std::uint8_t countdown, ability4;
        std::int32_t want;
    };
    // The player runs along 0; a ball from 0x8000 meets him head on.
    const Case cases[] = {
        {20000, 0, 0x8000, 30000, 16, 0x2000, 0x2000, 0, 60, 8192 + 14336},  // fast ball taken as 14336
        {100, 0, 0x8000, 30000, 16, 0x2000, 0x2000, 0, 60, 8192 + 6144},     // a ball at rest as 6144
        {20000, 0, 0x8000, 10000, 16, 0x2000, 0x2000, 0, 60, 10000},         // the wanted speed fits
        {0, 0, 0x8000, 0, 0, -30000, 0, 0, 60, 2048},                        // a negative sum: 2048
        {12000, 0, 0x8000, 1000, 16, 0x2000, 0, 0, 60, 12000},               // the ball's own pace
        {12000, 0, 0x8000, 1000, 16, 0x2000, 11000, 0, 60, 1000},            // h + q reaches v
        {12000, 0, 0x8000, 1000, 16, 0x2000, 10500, 0, 60, 2048},            // v - q floored
        {12000, 0, 0x8000, 1000, 48, 0x2000, 2900, 0, 60, 1000},             // lift raises q by 8192 (9100 at L 16)
        {8000, 0, 0x2000, 30000, 16, 0, 0, 0, 60, 9250},                     // 74 x 8000 / 64
        {8000, 0, 0x0000, 30000, 16, 0, 0, 0, 60, 8000},                     // along the run: unchanged
        {8000, -4000.0f, 0x8000, 30000, 16, 0, 0, 0, 60, 10000},             // half the vertical speed
        {20000, 0, 0x8000, 30000, 16, 10000, 0, 1, 50, 9000 + 14336},        // just touched: 90 %
        {20000, 0, 0x8000, 30000, 16, 10000, 0, 1, 75, 9500 + 14336},        // 95 %
        {20000, 0, 0x8000, 30000, 16, 10000, 0, 1, 100, 10000 + 14336},      // calm: all of it
    };
    p->st.moveDir = 0;
    for (const Case& c : cases) {
        b->speed = c.ballSpeed;
        b->vspeed = c.vspeed;
        b->dir = c.ballDir;
        p->st.countG = c.countdown;
        abilities[4] = c.ability4;
        EXPECT_EQ(p->computeKickSpeed(c.w, c.L, c.mm, c.q), c.want)
            << "ball " << c.ballSpeed << " w " << c.w << " m " << c.mm << " q " << c.q << " ab " << int(c.ability4);
    }
}

}  // namespace

namespace {

class KickDirection : public anmtest::CatalogueArchives {
protected:
    void SetUp() override
    {
        anmtest::CatalogueArchives::SetUp();
        ASSERT_TRUE(m.start());
        for (auto& a : abilities)
            a = 60;
        p = m.player(9);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(p->anime, nullptr);
        p->abilities = abilities;
        p->abilities2 = abilities;
        p->st.facing = 0x1000;
        p->st.moveDir = 0;
        p->st.speed = 0;
        m.ballAt(0.0f, 0.0f);
    }
    gametest::SpreadMatch m;
    game::Player* p = nullptr;
    std::uint8_t abilities[48] = {};
};

// The turn a kick motion can give the ball: the wanted direction within a
// step of the motion's base direction (facing 0x1000).
TEST_F(KickDirection, LimitByMotion)
{
    struct Case {
        std::int32_t motion;
        bool mirrored;
        std::int32_t ballSpeed;  // 8000 from behind the run: a side ball
        float ballY, contactY;
        std::int32_t runSpeed;
        std::uint16_t wanted, want;
    };
    const Case cases[] = {
        {119, false, 0, -28, 0, 0, 0x9800, 0x9800},     // behind: 0x9000 +- 0x1000
        {119, false, 0, -28, 0, 0, 0x0000, 0xA000},
        {118, false, 0, -28, 0, 0, 0x3000, 0x2200},     // the facing +- 0x1200
        {120, false, 0, -28, 0, 0, 0xC000, 0xC000},     // F - 0x5000
        {120, true, 0, -28, 0, 0, 0x0000, 0x5400},      // F + 0x5000, step 0xC00
        {125, false, 0, -28, 0, 0, 0xE000, 0xDC00},     // F - 0x4000, step 0xC00
        {125, false, 8000, -28, 0, 0, 0xE000, 0xE000},  // a side ball adds 0x1800
        {144, false, 0, -28, 0, 0, 0x2800, 0x2800},     // F + 0x1000 unmirrored
        {142, false, 0, -28, -100, 0, 0xD000, 0xDC00},  // low ball: F - 0x2800, step 0xC00
        {142, false, 0, -200, -100, 0, 0xD000, 0xD000}, // high ball: F - 0x3800, step 0x1800
        {136, false, 0, -28, 0, 0, 0x5000, 0x3000},     // F, step 0x2000
        {136, false, 0, -28, 0, 6000, 0x5000, 0x2000},  // then the run direction 0 turned toward it
        {763, false, 0, -28, 0, 0, 0x4000, 0x1200},     // the run direction 0, step 0x1200
        {224, false, 0, -28, 0, 0, 0x4000, 0x1000},     // any other motion: the facing
    };
    game::Ball* b = m.ball();
    for (const Case& c : cases) {
        p->anime->startMotionAt(c.motion, 0.0f, c.mirrored, 0.0f, 0);
        p->anime->f.mirror = c.mirrored ? 1 : 0;
        b->speed = c.ballSpeed;
        b->dir = 0x8000;
        b->pathY[0] = c.ballY;
        game::gameMatch()->gameMotionContactPoint[1] = c.contactY;
        p->st.speed = c.runSpeed;
        EXPECT_EQ(plMotionId(p->anime), c.motion);
        EXPECT_EQ(p->limitKickDirection(c.wanted), c.want) << "motion " << c.motion << " mirrored " << c.mirrored;
    }
}

// The foot line: a direction more than 0x2000 off the line from the body to
// the point is brought back to 0x2000 off it; a point within 32 leaves it.
TEST_F(KickDirection, FootLine)
{
    p->st.pos[0] = 1000.0f;
    p->st.pos[2] = 1000.0f;
    const float ahead[3] = {2000.0f, 0.0f, 1000.0f};  // along 0
    EXPECT_EQ(p->clampToFootLine(0x1000, ahead), 0x1000);
    EXPECT_EQ(p->clampToFootLine(0x4000, ahead), 0x2000);
    EXPECT_EQ(p->clampToFootLine(0xA000, ahead), 0xE000);
    const float close[3] = {1020.0f, 0.0f, 1020.0f};
    EXPECT_EQ(p->clampToFootLine(0x4000, close), 0x4000);
}

// The strike launches the ball, keeps the kicker off it for 4 and 3 steps
// and gives it a curl of 48 to 95 and a backspin.
TEST_F(KickDirection, StrikeBookkeeping)
{
    game::Ball* b = m.ball();
    p->anime->startMotionAt(224, 0.0f, false, 0.0f, 0);
    p->st.targetSlot = 255;
    b->state = 1;
    m.match.manager->network = 0;
    p->strikeAtContact();
    EXPECT_EQ(b->state, 4);
    EXPECT_EQ(b->retouchDelay, 4);
    EXPECT_EQ(b->contactDelay, 3);
    EXPECT_GE(b->curl, 48);
    EXPECT_LT(b->curl, 96);
    EXPECT_LE(b->spin, 0);
}

// The AI's note of a strike without a receiver: a player playing the ball
// straight back first time (the one-touch return) relays it, noted as a
// clearance of sub-kind 1; any other strike clears the note it replaces.
TEST_F(KickDirection, AOneTouchReturnIsNotedAsARelayClearance)
{
    struct Case {
        std::uint8_t variant;  // 1: the one-touch return
        std::int32_t kind;
    };
    const Case cases[] = {{1, aidec::kClearance}, {0, aidec::kNone}};
    gameAiDecision& note = game::gameMatch()->aiDecision;
    game::Ball* b = m.ball();
    m.match.manager->network = 0;
    for (const Case& c : cases) {
        note.current.setKind(aidec::kPass);  // an earlier note
        note.state = 0;
        p->anime->startMotionAt(224, 0.0f, false, 0.0f, 0);
        p->st.targetSlot = 255;
        plpass::kickVariant(*p) = c.variant;
        b->state = 1;
        p->strikeAtContact();
        EXPECT_EQ(b->state, 4) << "variant " << int(c.variant);
        EXPECT_EQ(note.current.kindValue(), c.kind) << "variant " << int(c.variant);
        if (c.kind == aidec::kClearance) {
            EXPECT_EQ(note.current.p8(aidec::kClearSub), 1);
        }
    }
}

// A ball from the side (96/256 off the facing) glances off the foot while
// the player's turn-in count is at most 40 steps of a 60 Hz match scaled to
// the frame rate, unless it is slow: at most (the scaled count + 64) x 256.
// A count of 20 lies inside the window at 30 and at 60 frames a second; at
// 30 it scales to 10 and allows (10 + 64) x 256 = 18,944, at 60 it allows
// (20 + 64) x 256 = 21,504. Whether the ball glanced shows by striking it
// again from the same draws with the count just outside the window (21 at
// 30 frames a second, 41 at 60).
TEST_F(KickDirection, ASideBallGlancesByTheTurnInCountScaledToTheFrameRate)
{
    struct Case {
        float frameFactor;  // 2 at 30 frames a second
        std::int32_t outside;
        std::int32_t ballSpeed;
        bool glances;
    };
    const Case cases[] = {
        {2.0f, 21, 18900, false}, {2.0f, 21, 19000, true},  // allowance 18,944
        {1.0f, 41, 21400, false}, {1.0f, 41, 21600, true},  // allowance 21,504
    };
    game::Ball* b = m.ball();
    m.match.manager->network = 0;
    struct Launch {
        std::int32_t speed;
        std::uint16_t dir;
        float vspeed;
    };
    auto strike = [&](std::int32_t ballSpeed, std::int32_t turnIn) {
        gameMatchSeedAll(7);
        m.ballAt(60.0f, 0.0f);
        b->speed = ballSpeed;
        b->dir = 0x7000;
        b->vspeed = 0.0f;
        b->state = 1;
        p->st.facing = 0x1000;
        p->st.moveDir = 0;
        p->st.speed = 0;
        p->st.targetSlot = 255;
        p->anime->startMotionAt(224, 0.0f, false, 0.0f, 0);
        p->st.actionStep = turnIn;
        p->strikeAtContact();
        return Launch{b->speed, b->dir, b->vspeed};
    };
    float& factor = game::gameMatch()->clock.frameFactor;
    const float kept = factor;
    for (const Case& c : cases) {
        factor = c.frameFactor;
        const Launch in = strike(c.ballSpeed, 20);
        const Launch out = strike(c.ballSpeed, c.outside);
        const bool differ = in.speed != out.speed || in.dir != out.dir || in.vspeed != out.vspeed;
        EXPECT_EQ(differ, c.glances) << "frame factor " << c.frameFactor << ", ball speed " << c.ballSpeed;
    }
    factor = kept;
}

}  // namespace
