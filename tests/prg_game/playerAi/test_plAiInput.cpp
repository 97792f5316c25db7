// The virtual controller: stick bits by octant, the carrier's saved stick,
// angle and dash, the pass input with its receiver rules, the shot input.
#include <gtest/gtest.h>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/referee/gameRefereeJudge.h"
#include "prg/game/player/actions/gamePlayerIdleFields.h"
#include "prg/game/playerAi/plAi.h"

namespace {

class AiInput : public aitest::World {};

}  // namespace

TEST_F(AiInput, StickBitsByOctantWithWrapAround)
{
    struct Case {
        std::uint16_t angle;
        std::uint32_t bits;
    } cases[] = {
        {0x0000, 0x20}, {0x0FFF, 0x20}, {0x1000, 0x30}, {0x2000, 0x30}, {0x4000, 0x10}, {0x6000, 0x90},
        {0x8000, 0x80}, {0xA000, 0xC0}, {0xC000, 0x40}, {0xE000, 0x60}, {0xEFFF, 0x60}, {0xF000, 0x20},
        {0xFFFF, 0x20},
    };
    game::Player* q = p(5);
    for (const Case& c : cases) {
        EXPECT_EQ(plAiPushStick(c.angle, q, 0), c.bits) << std::hex << c.angle;
        EXPECT_EQ(q->st.stickInput, c.bits) << std::hex << c.angle;
        EXPECT_EQ(plAiPushStick(c.angle, q, 1), c.bits | 0x800) << std::hex << c.angle << " dash";
    }
}

TEST_F(AiInput, CarrierKeepsStickAngleAndDashUntilAnyRelease)
{
    ai(5)->aiRecord.behaviour = 12;
    plAiPushStick(0x5F00, p(5), 3);
    EXPECT_EQ(ai(5)->aiRecord.workWords[3], 0x90 | 0x800) << "saved stick word";
    EXPECT_EQ(team(0).carrierStickAngle, 0x6000);
    EXPECT_EQ(team(0).carrierDash, 3);
    // Another player's push leaves the carrier's values alone.
    plAiPushStick(0x0000, p(6), 1);
    EXPECT_EQ(team(0).carrierStickAngle, 0x6000);
    EXPECT_EQ(team(0).carrierDash, 3);
    // Any release of the side clears the dash; only the carrier's clears
    // his saved word.
    plAiReleaseStick(p(6));
    EXPECT_EQ(p(6)->st.stickInput, 0u);
    EXPECT_EQ(team(0).carrierDash, 0);
    EXPECT_EQ(ai(5)->aiRecord.workWords[3], 0x890);
    plAiReleaseStick(p(5));
    EXPECT_EQ(ai(5)->aiRecord.workWords[3], 0);
    EXPECT_EQ(team(1).carrierDash, 0);
}

TEST_F(AiInput, PassInputTargetKindAndCounters)
{
    game::Player* q = p(5);
    team(0).framesSinceKick = 40;
    team(0).lineReceiverFlag = 1;
    struct Case {
        std::uint8_t target, kind;
        std::uint32_t buttons;
        std::uint8_t wantTarget, wantKind;
        std::uint32_t wantStick;
    } cases[] = {
        {7, 3, 0x1000, 7, 3, 0x20},
        {0, 2, 0x4000, 1, 2, 0x20},          // 0 reads as slot 1
        {23, 5, 0x1000, 255, 5, 0x20},       // no receiver: 255
        {200, 5, 0x4000, 255, 5, 0x20},
        {9, 0xFE, 0x2000, 255, 0, 0x400},    // the through ball with no target
        {9, 4, 0x2000, 9, 0, 0x20},          // kind kept as it was
        {30, 4, 0x2000, 30, 0, 0x20},        // the target as given
    };
    for (const Case& c : cases) {
        q->st.stickInput = 0x20;
        plact::kickKind(*q) = 0;
        plAiPressPass(q, c.target, c.kind, c.buttons, 0);
        EXPECT_EQ(q->st.targetSlot, c.wantTarget) << int(c.target) << " " << std::hex << c.buttons;
        EXPECT_EQ(plact::kickKind(*q), c.wantKind) << int(c.target);
        EXPECT_EQ(q->st.buttonInput, c.buttons);
        EXPECT_EQ(q->st.stickInput, c.wantStick);
    }
    EXPECT_EQ(team(0).passCount, 7) << "one per pass";
    EXPECT_EQ(team(0).framesSinceKick, 0u);
    plAiPressShoot(q, 1);
    EXPECT_EQ(team(0).passCount, 7) << "a shot is no pass";
}

TEST_F(AiInput, LineReceiverFlagForAGroundPassToADefenderNearHisLine)
{
    clearPitch();
    // Side 0's defender (role 4) at x; the flag wants kind 0, role 1..9 and
    // |x - his side's offside line| below 1792.
    game::Player* r = at(4, -7000.0f, 0.0f);
    r->st.role = 4;
    gameAiUpdateTeamShape();
    const float line = game::gameAiOffsideLine(0);
    struct Case {
        float dx;
        std::uint8_t kind, role;
        std::uint8_t flag;
    } cases[] = {
        {0.0f, 0, 4, 1}, {1791.0f, 0, 4, 1}, {1792.0f, 0, 4, 0}, {-1791.0f, 0, 4, 1},
        {0.0f, 1, 4, 0}, {0.0f, 0, 10, 0}, {0.0f, 0, 0, 0},
    };
    for (const Case& c : cases) {
        r->st.pos[0] = line + c.dx;
        r->st.role = c.role;
        team(0).lineReceiverFlag = 7;
        plAiPressPass(p(6), 4, c.kind, 0x1000, 0);
        EXPECT_EQ(team(0).lineReceiverFlag, c.flag) << c.dx << " kind " << int(c.kind) << " role " << int(c.role);
    }
    // No receiver (23): the test is skipped, the flag stays cleared.
    plAiPressPass(p(6), 23, 0, 0x1000, 0);
    EXPECT_EQ(team(0).lineReceiverFlag, 0);
}

TEST_F(AiInput, LeaveModeEndsTheHoldingModeAndShotKinds)
{
    ai(5)->aiRecord.workWords[0] = 2;
    ai(5)->aiRecord.workWords[1] = 5;
    p(5)->st.stickInput = 0;
    plAiPressPass(p(5), 7, 0, 0x1000, 0);
    EXPECT_EQ(ai(5)->aiRecord.workWords[0], 2);
    plAiPressPass(p(5), 7, 0, 0x1000, 1);
    EXPECT_EQ(ai(5)->aiRecord.workWords[0], 0);
    EXPECT_EQ(ai(5)->aiRecord.workWords[1], 0);
    EXPECT_EQ(team(0).carrierStopFlag, 1);
    for (auto [type, kind] : {std::pair{3, 1}, {4, 2}, {1, 0}, {5, 0}}) {
        team(0).framesSinceKick = 9;
        EXPECT_EQ(plAiPressShoot(p(5), type), 0);
        EXPECT_EQ(p(5)->st.buttonInput, 0x8000u);
        EXPECT_EQ(plact::kickKind(*p(5)), kind) << type;
        EXPECT_EQ(team(0).framesSinceKick, 0u);
    }
}
