// The jockey against the nearest opponent: close in front an arrived
// defender holds in the backing stance, at an angle he goes side-on with
// the mirror toward the opponent, with the opponent behind the face
// direction he backs off, and with the opponent far away he only runs.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg/game/gameHelpers.h"
#include "prg/game/gameMatchState.h"
#include "prg/game/player/gamePlayer.h"
#include "prg/game/player/plHelpers.h"
#include "prg/gameAnime/gameAnime.h"
#include "prg_game/gameMatchFixture.h"

namespace {

class Jockey : public gametest::StartedMatch {
protected:
    void SetUp() override
    {
        gametest::StartedMatch::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(gameIsPlayOn());
        p = s.at(5, 0.0f, 0.0f);
        O = s.at(14, 200.0f, 0.0f);
        p->setAction(1, 0);
        O->setAction(1, 0);
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        p->st.speed = 0;
        O->st.vel[0] = O->st.vel[1] = O->st.vel[2] = 0.0f;
        for (std::uint8_t& slot : p->st.nearBySide[1])
            slot = 0;
        p->st.nearBySide[1][0] = 14;
        toO = p->angleToPoint(200.0f, 0.0f);
    }

    void face(std::uint16_t f) { p->st.facing = p->st.moveDir = p->st.heldFacing = f; }

    game::Player* p = nullptr;
    game::Player* O = nullptr;
    std::uint16_t toO = 0;
};

TEST_F(Jockey, ArrivedInFrontHoldsTheBackingStance)
{
    face(toO);
    p->st.distSqTo[14] = 40000.0f;
    p->jockeySteer(toO, toO, 3000, 0);
    EXPECT_EQ(p->anime->f.motionId, 869);
}

TEST_F(Jockey, AtAnAngleGoesSideOnTowardTheOpponent)
{
    struct Case {
        std::int32_t offset;  // face direction off the angle to the opponent
        std::int32_t motion;
        std::uint16_t mirror;
    };
    for (const Case c : {Case{-48 * 256, 864, 1}, Case{48 * 256, 864, 0}}) {
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        const auto b = static_cast<std::uint16_t>(toO + c.offset);
        face(b);
        p->st.speed = 0;
        p->st.distSqTo[14] = 40000.0f;
        p->jockeySteer(b, b, 3000, 1000);
        EXPECT_EQ(p->anime->f.motionId, c.motion) << c.offset;
        EXPECT_EQ(p->anime->f.mirror, c.mirror) << c.offset;
    }
}

TEST_F(Jockey, OpponentBehindTheFaceDirectionBacksOff)
{
    const auto b = static_cast<std::uint16_t>(toO + 0x8000);
    struct Case {
        std::uint16_t a;
        std::int32_t motion;
    };
    for (const Case c : {Case{toO, 865}, Case{b, 866}}) {
        p->anime->startMotionAt(447, 0.0f, false, 0.0f, 0);
        face(b);
        p->st.speed = 0;
        p->st.distSqTo[14] = 90000.0f;
        p->jockeySteer(c.a, b, 3000, 1000);
        EXPECT_EQ(p->anime->f.motionId, c.motion) << c.a;
    }
}

TEST_F(Jockey, FarOpponentLeavesOnlyTheRun)
{
    face(toO);
    p->st.distSqTo[14] = 200000.0f;
    p->jockeySteer(toO, toO, 3000, 1000);
    const std::int32_t m = p->anime->f.motionId;
    EXPECT_TRUE(m < 864 || m > 870) << m;
}

}  // namespace
