// The decision record: the commit and its push onto the touch history, the
// kinds that never reach it, the pass's four-frame hold, the toucher runs,
// the flag step, the restart setter and the regain and interception test.
#include <gtest/gtest.h>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/gameHelpers.h"
#include "prg/game/player/plHelpers.h"
#include "prg/game/playerAi/gameAiDecision.h"
#include "prg/game/playerAi/plAi.h"

using namespace aidec;

namespace {

class AiDecision : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        d = &ms->aiDecision;
        d->resetForMatch();
        clearPitch();
        senseAll();
    }
    // What the ball writes when a player plays it.
    void touch(std::uint32_t slot)
    {
        d->current.setSlot(static_cast<std::uint8_t>(slot));
        d->current.setF32(8, p(slot)->st.pos[0]);
        d->current.setF32(16, p(slot)->st.pos[2]);
    }
    void frame()
    {
        ++plShared().frameCounter;
        d->commit();
        d->stepFlags();
    }
    // A history entry made directly: kind, toucher, frames ago.
    void push(std::int32_t kind, std::uint8_t slot)
    {
        d->current.clear();
        d->current.setKind(kind);
        touch(slot);
        frame();
    }
    gameAiDecision* d = nullptr;
};

}  // namespace

TEST_F(AiDecision, CommitPushesTheTouchNewestFirstAndCountsRuns)
{
    plAiDecideFromEvents(p(5));
    EXPECT_EQ(d->current.kindValue(), kTouch);
    touch(5);
    d->bounceCount = 3;
    frame();
    const gameAiDecisionEntry& h = d->history[0];
    EXPECT_EQ(h.kindValue(), kTouch);
    EXPECT_EQ(h.slot(), 5);
    EXPECT_EQ(h.run(), 1);
    EXPECT_EQ(h.frame(), static_cast<std::uint32_t>(plShared().frameCounter));
    EXPECT_EQ(d->current.slot(), 0) << "the current entry starts afresh";
    EXPECT_EQ(d->current.kindValue(), 0);
    EXPECT_EQ(d->bounceCount, 0);
    EXPECT_EQ(d->flags & 1u, 1u) << "a touch entered the history this frame";
    // Three touches of one dribbler run 1, 2, 3; another toucher starts at 1.
    push(kOnBall, 5);
    push(kOnBall, 5);
    EXPECT_EQ(d->history[0].run(), 3);
    EXPECT_EQ(d->history[1].run(), 2);
    push(kOnBall, 16);
    EXPECT_EQ(d->history[0].run(), 1);
    EXPECT_EQ(d->history[3].slot(), 5) << "older entries move down";
    // A frame with no touch leaves the history and clears flag bit 0.
    frame();
    EXPECT_EQ(d->history[0].slot(), 16);
    EXPECT_EQ(d->flags & 1u, 0u);
    // Twenty-one touches keep the newest twenty.
    for (int i = 0; i < 21; ++i)
        push(kOnBall, static_cast<std::uint8_t>(1 + i % 22));
    EXPECT_EQ(d->history[0].slot(), 21);
    EXPECT_EQ(d->history[19].slot(), 2);
}

TEST_F(AiDecision, KindsNoneAndEmptyNeverReachTheHistory)
{
    struct Case {
        std::int32_t kind;
        std::uint8_t slot;
        std::uint8_t slotAfter;
    } cases[] = {{0, 5, 0}, {kNone, 5, 0}, {kTouch, 0, 0}};
    for (const Case& c : cases) {
        d->current.clear();
        d->current.setKind(c.kind);
        touch(c.slot);
        frame();
        EXPECT_EQ(d->history[0].kindValue(), 0) << c.kind;
        EXPECT_EQ(d->current.slot(), c.slotAfter) << c.kind;
    }
    // Outside the match proper nothing is recorded either.
    gameSetTopState(m, 1);
    push(kTouch, 5);
    EXPECT_EQ(d->history[0].kindValue(), 0);
    EXPECT_EQ(d->current.kindValue(), 0);
}

TEST_F(AiDecision, APassInModeOneWaitsFourFramesUnlessModeTwoChangesTheReceiver)
{
    at(5, -2000.0f, 0.0f);
    at(7, 1000.0f, 500.0f);
    at(8, 1000.0f, -3000.0f);
    senseAll();
    plAiSetPassDecision(p(5), 1, 7, 3);
    EXPECT_EQ(d->state, 1u);
    EXPECT_EQ(d->commitDelay, 4u);
    touch(5);
    for (int i = 0; i < 4; ++i) {
        frame();
        EXPECT_EQ(d->history[0].kindValue(), 0) << "held, frame " << i;
    }
    frame();
    EXPECT_EQ(d->history[0].kindValue(), kPass);
    EXPECT_EQ(d->history[0].p8(kPassTarget), 7);
    // A second decision in mode 2 during the wait replaces the receiver
    // alone and keeps mode 2 as the state, which ends the wait.
    d->state = 0;
    plAiSetPassDecision(p(5), 1, 7, 3);
    touch(5);
    frame();
    EXPECT_EQ(d->history[0].run(), 1) << "still held";
    plAiSetPassDecision(p(5), 2, 8, 9);
    EXPECT_EQ(d->state, 2u);
    EXPECT_EQ(d->current.p8(kPassTarget), 8);
    EXPECT_EQ(d->current.p8(kPassType), 3) << "only the receiver changes";
    frame();
    EXPECT_EQ(d->history[0].run(), 2);
    EXPECT_EQ(d->history[0].p8(kPassTarget), 8);
    EXPECT_EQ(d->history[0].p8(kPassType), 3);
    // A pass to nobody of type 1 becomes an untargeted kick.
    d->state = 0;
    plAiSetPassDecision(p(5), 0, 255, 1);
    EXPECT_EQ(d->current.kindValue(), kUntargeted);
}

TEST_F(AiDecision, PassLaneAndDistanceToTheReceiver)
{
    at(5, -2000.0f, 0.0f);
    at(7, 2000.0f, 0.0f);
    senseAll();
    plAiSetPassDecision(p(5), 0, 7, 3);
    EXPECT_FLOAT_EQ(d->current.pf(kTargetDistSq), 4000.0f * 4000.0f);
    EXPECT_EQ(d->current.p8(kLaneBits) & 0x0F, 2) << "nobody near the line";
    // An opponent on the line blocks it; a team-mate in the cone too (the
    // clear-direction test keeps its distances for one frame).
    at(14, 0.0f, 100.0f);
    senseAll();
    ++plShared().frameCounter;
    plAiSetPassDecision(p(5), 0, 7, 1);
    EXPECT_EQ(d->current.p8(kLaneBits) & 0x0F, 3);
    at(14, 12000.0f, 8500.0f);
    at(6, 0.0f, 0.0f);
    senseAll();
    ++plShared().frameCounter;
    plAiSetPassDecision(p(5), 0, 7, 3);
    EXPECT_EQ(d->current.p8(kLaneBits) & 0x0F, 3);
}

TEST_F(AiDecision, FlagStepMovesTheClearMarkOnAndOff)
{
    d->flags = 0;
    d->clearAll();
    EXPECT_EQ(d->flags, 2u);
    frame();
    EXPECT_EQ(d->flags, 4u);
    frame();
    EXPECT_EQ(d->flags, 0u);
}

TEST_F(AiDecision, MatchRestartOnceAndRestartBits)
{
    struct Case {
        std::int32_t reason;
        const char* text;
        std::uint8_t bits;
    } cases[] = {{6, "x", 1}, {11, "x", 1}, {5, "x", 0}, {12, "x", 0}, {8, "", 0}, {8, nullptr, 0}};
    for (const Case& c : cases) {
        d->resetForMatch();
        d->setMatchRestart(c.reason, c.text);
        EXPECT_EQ(d->current.kindValue(), kRestart) << c.reason;
        EXPECT_EQ(d->current.p8(kRestartSub), c.reason);
        EXPECT_EQ(d->current.p8(kRestartBits), c.bits) << c.reason;
    }
    // The same reason again right after: nothing new is recorded.
    d->resetForMatch();
    d->setMatchRestart(7, nullptr);
    touch(5);
    frame();
    d->setMatchRestart(7, nullptr);
    EXPECT_EQ(d->current.kindValue(), kNone);
    d->setMatchRestart(8, nullptr);
    EXPECT_EQ(d->current.kindValue(), kRestart);
}

TEST_F(AiDecision, RegainAndInterceptionOfTheOtherSidesBall)
{
    // Side 1's player 16 played a pass of type 9; side 0's player 5 takes
    // the ball with 16 within 12 m.
    at(5, 0.0f, 0.0f);
    at(16, 2000.0f, 0.0f);
    senseAll();
    d->current.setKind(kPass);
    d->current.setP8(kPassType, 9);
    touch(16);
    frame();
    EXPECT_EQ(plAiPrecheck(p(5), 1), 0) << "refused";
    EXPECT_EQ(plAiPrecheck(p(5), 0), 1);
    EXPECT_EQ(d->current.kindValue(), kIntercept);
    EXPECT_EQ(d->current.p8(kRegainSub), 1);
    // An on-ball touch of the other side's player is a regain; with the
    // nearest opponent 8 m away and the way clear to 8 m the space is 3.
    d->current.clear();
    push(kOnBall, 16);
    at(16, -2048.0f, 0.0f);
    senseAll();
    EXPECT_EQ(plAiPrecheck(p(5), 0), 1);
    EXPECT_EQ(d->current.kindValue(), kRegain);
    EXPECT_EQ(d->current.p8(kSpace), 3);
    // 5 m away: 2.
    at(16, -1280.0f, 0.0f);
    senseAll();
    plAiPrecheck(p(5), 0);
    EXPECT_EQ(d->current.p8(kSpace), 2);
    // Nobody of the other side within 12 m: no regain, an empty entry
    // becomes none.
    at(16, 12000.0f, 8000.0f);
    senseAll();
    d->current.clear();
    EXPECT_EQ(plAiPrecheck(p(5), 0), 0);
    EXPECT_EQ(d->current.kindValue(), kNone);
}

TEST_F(AiDecision, TheFifthPlainTouchOfTheNewestToucherIsNotRecorded)
{
    for (int i = 0; i < 5; ++i)
        push(kTouch, 5);
    plAiDecideFromEvents(p(5));
    EXPECT_EQ(d->current.kindValue(), 0) << "cleared";
    plAiDecideFromEvents(p(6));
    EXPECT_EQ(d->current.kindValue(), kTouch) << "another player's touch is";
}

TEST_F(AiDecision, ShotSubKindByBallHeightForA180cmPlayer)
{
    static std::uint8_t abilities[48] = {};
    abilities[40] = 32;  // 180 cm
    p(9)->abilities = abilities;
    struct Case {
        std::int32_t kind;
        float y;
        std::int32_t sub;
    } cases[] = {
        {2, -55.0f, 1}, {2, -56.0f, 2}, {4, -199.0f, 11}, {4, -198.0f, 4}, {4, -119.0f, 12}, {4, -120.0f, 4},
        {3, -300.0f, 3},
    };
    for (const Case& c : cases) {
        s.ball()->pos[1] = c.y;
        plAiSetShotDecision(p(9), c.kind);
        EXPECT_EQ(d->current.kindValue(), kShot);
        EXPECT_EQ(d->current.p32(kShotSub), c.sub) << c.kind << " " << c.y;
    }
}

TEST_F(AiDecision, AFlankPassOfTypeFiveBecomesACrossOnlyWhenItLandsInFrontOfGoal)
{
    struct Case {
        std::uint32_t slot;
        float x, z;
        std::int32_t landX, landZ;
        std::uint8_t type;
    } cases[] = {
        {5, 5000.0f, 6000.0f, 0x7FFF, 0, 5},       // along the ground: no landing point
        {5, 5000.0f, 6000.0f, 10000, 1000, 8},     // lands in front of goal
        {5, 5000.0f, 6000.0f, 10000, 2344, 5},     // too wide
        {5, 5000.0f, 5160.0f, 10000, 1000, 5},     // not from the flank
        {5, 8000.0f, 6000.0f, 10000, 1000, 5},     // too far up
        {16, -5000.0f, -6000.0f, -10000, -1000, 8},  // side 1, mirrored
        {16, -5000.0f, -6000.0f, 0x7FFF, 0, 5},
    };
    for (const Case& c : cases) {
        at(c.slot, c.x, c.z);
        senseAll();
        ms->ballLandingPoint[0] = c.landX;
        ms->ballLandingPoint[1] = c.landZ;
        d->current.clear();
        d->state = 0;
        plAiSetPassDecision(p(c.slot), 0, 255, 5);
        touch(c.slot);
        frame();
        EXPECT_EQ(d->history[0].kindValue(), kPass) << c.slot << " " << c.landX;
        EXPECT_EQ(d->history[0].p8(kPassType), c.type) << c.slot << " " << c.x << " " << c.z << " " << c.landX;
        at(c.slot, -12000.0f, 8500.0f);
    }
}
