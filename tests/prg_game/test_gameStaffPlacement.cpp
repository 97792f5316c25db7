// A match stands the stadium's pitch-side staff at the benches once its
// stadium is up: its set-up message posts the per-frame draw setting
// 0x2040001 with placement kind 6 (the stadium's scene type 4).
#include <gtest/gtest.h>

#include <vector>

#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg_game/gameTestSupport.h"

namespace {

std::vector<std::int32_t> gPlacements;

bool capture(sysActorMessage* m)
{
    if (m->code != kStCmdDrawFlags)
        return false;
    const auto* r = static_cast<const stDrawFlagsRequest*>(m);
    gPlacements.push_back(r->placement);
    // Nothing else is asked of the stadium.
    EXPECT_EQ(r->flags, 0);
    EXPECT_EQ(r->motionA, 0);
    EXPECT_EQ(r->staffScene, 0);
    return true;
}

TEST(StaffPlacement, TheMatchsSetUpStandsTheStaffAtTheBenches)
{
    gPlacements.clear();
    dsRouterMake();
    dsRouterSetStadium(capture);
    {
        gametest::Match match;
        ASSERT_TRUE(match.build());
        EXPECT_TRUE(gPlacements.empty());
        ASSERT_TRUE(match.setUp());
        EXPECT_EQ(gPlacements, (std::vector<std::int32_t>{6}));
    }
    dsRouterSetStadium(nullptr);
    dsRouterFree();
}

}  // namespace
