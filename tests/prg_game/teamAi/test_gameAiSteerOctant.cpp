// The steering direction the team AI prefers for an angle, worked by hand
// for a player whose heading is 0 (facing and moving along +x).
#include <gtest/gtest.h>

#include "prg_game/playerAi/aiTestWorld.h"
#include "prg/game/teamAi/gameAiHelpers.h"

std::uint16_t gameAiSteerOctant(game::Player* player, std::uint16_t angle);

namespace {

class AiSteerOctant : public aitest::World {
protected:
    void SetUp() override
    {
        aitest::World::SetUp();
        if (HasFatalFailure())
            return;
        clearPitch();
        senseAll();
        q = at(5, 0.0f, 0.0f);
        q->st.facing = q->st.moveDir = 0;
        q->st.speed = 0;
    }
    game::Player* q = nullptr;
};

TEST_F(AiSteerOctant, TurnsTowardTheAngleAsFarAsHeadingAndCostsAllow)
{
    struct Case {
        std::uint8_t costs[8];
        std::uint16_t angle;
        std::uint16_t steer;
        const char* why;
    };
    const Case kCases[] = {
        // Within 0x1800 of the heading: the angle's own octant.
        {{50, 50, 50, 50, 50, 50, 50, 50}, 0x0900, 0x0000, "0x0900 lies in octant 0"},
        // One octant off and cheap: that octant.
        {{60, 40, 60, 60, 60, 60, 60, 60}, 0x2000, 0x2000, "a cheap neighbour is taken"},
        // Straight behind and blocked, every other octant as dear: the
        // cheapest overall below 99 (the lowest of equals), the heading's.
        {{60, 60, 60, 60, 99, 60, 60, 60}, 0x8000, 0x0000, "behind is blocked"},
    };
    for (const Case& c : kCases) {
        for (int i = 0; i < 8; ++i)
            team(0).octantCost[i] = c.costs[i];
        EXPECT_EQ(gameAiSteerOctant(q, c.angle), c.steer) << c.why;
    }
}

}  // namespace
