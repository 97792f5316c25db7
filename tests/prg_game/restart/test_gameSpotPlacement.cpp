// Placing the ball for a set piece (top state 5): the spot moves a quarter
// metre per step inside its area, confirming sets up a free kick or, in
// the penalty area at positive x, a penalty; each step reports the whole
// metres from the ball to that goal. Expected values worked by hand.
#include <gtest/gtest.h>

#include <vector>

#include "prg_game/gameMatchFixture.h"
#include "prg/game/ball/gameBall.h"
#include "prg/game/cursor/gameCursor.h"
#include "prg/game/gameManager.h"
#include "prg/game/gameManagerHooks.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/restart/gameRestartFlow.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/system/task/sysActor.h"

namespace {

class OwnerLog : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && m->code == 0x3000039)
            distances.push_back(m->param);
        if (m != nullptr && m->code == 0x3000014)
            stoppages.push_back(m->param);
        return true;
    }
    std::vector<std::uintptr_t> distances, stoppages;
};

class SpotPlacement : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        m = s.match.manager;
        ASSERT_NE(m->ball, nullptr);
        ASSERT_NE(m->cursors, nullptr);
        screen = m->owner;
        m->owner = &owner;
        m->cursors->keyPad[0] = 0;  // the pad that moves the spot
        gamePadSetCameraSource(nullptr);
    }
    void TearDown() override
    {
        if (m != nullptr)
            m->owner = screen;
        StartedMatch::TearDown();
    }
    // One step of the moving sub-state from a spot with these pad words.
    void moveFrom(float x, float z, std::uint32_t held, std::uint32_t pressed = 0)
    {
        m->topState = 5;
        m->subPhase = 2;
        ms->status.spotPoint[0] = x;
        ms->status.spotPoint[2] = z;
        m->ball->pos[0] = x;
        m->ball->pos[2] = z;
        ms->padRecords[0][0] = pressed;
        ms->padRecords[0][2] = held;
        gameTopPlaceSpot(m);
        ms->padRecords[0][0] = ms->padRecords[0][2] = 0;
    }
    game::Manager* m = nullptr;
    sysActor* screen = nullptr;
    OwnerLog owner;
};

TEST_F(SpotPlacement, TheSpotMovesInStepsOf64InsideItsArea)
{
    // Bits: 0x80 -x, 0x20 +x, 0x10 -z, 0x40 +z.
    struct Case {
        const char* what;
        float x, z;
        std::uint32_t held;
        float wantX, wantZ;
    } cases[] = {
        {"up to the far edge", 13305, 0, 0x20, 13369, 0},
        {"not past it", 13369, 0, 0x20, 13369, 0},
        {"to the near edge", -11993, 0, 0x80, -12057, 0},
        {"not past it", -12057, 0, 0x80, -12057, 0},
        {"to the touch edge", 0, 8569, 0x40, 0, 8633},
        {"not past it", 0, 8633, 0x40, 0, 8633},
        {"to the other touch edge", 100, -8569, 0x10, 100, -8633},
        {"opposite bits cancel", 500, 500, 0xA0, 500, 500},
        {"neighbouring bits move diagonally", 500, 500, 0x30, 564, 436},
        {"a diagonal leaving the area is dropped whole", 13369, 100, 0x60, 13369, 100},
        {"no direction", 700, -300, 0, 700, -300},
    };
    for (const Case& c : cases) {
        moveFrom(c.x, c.z, c.held);
        EXPECT_EQ(ms->status.spotPoint[0], c.wantX) << c.what;
        EXPECT_EQ(ms->status.spotPoint[2], c.wantZ) << c.what;
        EXPECT_EQ(m->ball->pos[0], c.wantX) << c.what;
        EXPECT_EQ(m->ball->pos[2], c.wantZ) << c.what;
        EXPECT_EQ(m->subPhase, 2) << c.what;
    }
}

TEST_F(SpotPlacement, AreaOfTheSpot)
{
    struct Case {
        float x, z;
        bool allowed;
    } cases[] = {
        {13369, 0, true},     {13433, 0, false},  {-12057, 0, true}, {-12121, 0, false},
        {0, 8633, true},      {0, -8633, true},   {0, 8697, false},  {0, -8697, false},
    };
    for (const Case& c : cases) {
        const float p[4] = {c.x, 12345.0f, c.z, -7.0f};
        EXPECT_EQ(m->spotAllowed(p), c.allowed) << c.x << ", " << c.z;
    }
    EXPECT_TRUE(m->penaltyFromSpot());
}

TEST_F(SpotPlacement, ConfirmEndsTheMoveWithoutMovingAndReportsTheDistance)
{
    // Confirm with a direction held: the spot stays, the next step comes.
    // The ball at (13465 - 2560, 0) is 10 m from the goal.
    moveFrom(13465.0f - 2560.0f, 0.0f, 0x20, 0x8);
    EXPECT_EQ(m->subPhase, 3);
    EXPECT_EQ(ms->status.spotPoint[0], 10905.0f);
    ASSERT_FALSE(owner.distances.empty());
    EXPECT_EQ(owner.distances.back(), 10u);
    moveFrom(0.0f, 0.0f, 0, 0x4000000);
    EXPECT_EQ(m->subPhase, 3) << "the other confirm bit";
}

TEST_F(SpotPlacement, TheWholeStateFromSwitchOffToTheKick)
{
    struct Case {
        float x, z;
        std::uint8_t type;
        std::uintptr_t metres;
    } cases[] = {
        {9300, 0, 5, 16},     // 4165 / 256
        {-9300, 0, 4, 88},    // 22765 / 256
        {6000, 3000, 4, 31},  // sqrt(7465^2 + 3000^2) = 8045.3
    };
    for (const Case& c : cases) {
        owner.distances.clear();
        owner.stoppages.clear();
        m->topState = 5;
        m->phase = 3;
        m->subPhase = 0;
        ms->clock.stopFlag = 1;
        ms->status.spotPoint[0] = c.x;
        ms->status.spotPoint[2] = c.z;
        m->ball->speed = 900;
        for (std::uint32_t n = 1; n <= 22; ++n)
            m->getPlayerRef(n)->st.active = 1;
        gameSetRestartTaker(0, m->getPlayerRef(15)->st.playerId);  // a previous restart's

        // Without transitions steps 0 and 1 run in one call: players off,
        // the ball at rest on the spot.
        gameTopPlaceSpot(m);
        EXPECT_EQ(m->subPhase, 2);
        EXPECT_EQ(ms->clock.stopFlag, 0);
        EXPECT_EQ(m->ball->speed, 0);
        EXPECT_EQ(m->ball->state, 0);
        EXPECT_EQ(m->ball->pos[0], c.x);
        EXPECT_EQ(m->ball->pos[2], c.z);
        for (std::uint32_t n = 1; n <= 22; ++n)
            EXPECT_EQ(m->getPlayerRef(n)->st.active, 0) << n;

        ms->padRecords[0][0] = 0x8;  // confirm
        gameTopPlaceSpot(m);
        ms->padRecords[0][0] = 0;
        EXPECT_EQ(m->subPhase, 3);

        gameTopPlaceSpot(m);  // steps 3 and 4
        EXPECT_EQ(m->topState, 2);
        EXPECT_EQ(m->phase, 4);
        EXPECT_EQ(ms->restartType, c.type) << c.x;
        EXPECT_EQ(ms->stoppageSpot[0], c.x);
        EXPECT_EQ(ms->stoppageSpot[2], c.z);
        EXPECT_EQ(ms->status.byte(game::MatchStatus::kStoppageActive), 1);
        EXPECT_EQ(ms->status.byte(game::MatchStatus::kStoppageReason), 4);
        EXPECT_EQ(ms->status.byte(game::MatchStatus::kRestartTakers + 1), gameNoneId);
        // The taker is one of the side of the player in slot 1.
        const std::uint8_t taker = ms->status.byte(game::MatchStatus::kRestartTakers);
        bool ofSide0 = false;
        for (std::uint32_t n = 1; n <= 11; ++n)
            ofSide0 = ofSide0 || m->getPlayerRef(n)->st.playerId == taker;
        EXPECT_TRUE(ofSide0) << int(taker);
        EXPECT_EQ(ms->restart.preferredTakers[0], gameNoneId);
        EXPECT_EQ(ms->restart.preferredTakers[4], gameNoneId);
        EXPECT_EQ(ms->restart.preferredTakers[5], 0);
        EXPECT_EQ(ms->restart.indirectFreeKick, 0);
        EXPECT_EQ(ms->gameSideLostBall[0], 0);
        EXPECT_EQ(ms->gameSideLostBall[1], 1);
        ASSERT_EQ(owner.stoppages.size(), 1u);
        EXPECT_EQ(owner.stoppages[0], 4u);
        ASSERT_EQ(owner.distances.size(), 3u) << "one report per step";
        EXPECT_EQ(owner.distances[0], c.metres);
        EXPECT_EQ(owner.distances[1], c.metres);
        EXPECT_EQ(owner.distances.back(), 0u) << "the finishing step reports 0";
    }
}

}  // namespace
