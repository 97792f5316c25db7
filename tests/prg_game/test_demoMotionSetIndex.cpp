// The cut-scene motion sets by index.
#include <gtest/gtest.h>

#include "prg/demo/demoMotionSets.h"

namespace {

TEST(DemoMotionSets, IndexesAndSetNumbersOfTheFourRuns)
{
    const std::uint32_t pairs[][2] = {{0, 8},    {12, 20},  {13, 101},  {27, 115}, {28, 206},
                                      {51, 229}, {52, 116}, {100, 164}, {138, 202}};
    for (const auto& p : pairs) {
        EXPECT_EQ(demoMotionSetNumber(p[0]), p[1]) << p[0];
        EXPECT_EQ(demoMotionSetIndexOf(p[1]), p[0]) << p[1];
    }
    // Sets between the runs and beyond them have no index.
    for (std::uint32_t set : {0u, 7u, 21u, 100u, 203u, 205u, 230u})
        EXPECT_EQ(demoMotionSetIndexOf(set), 139u) << set;
    EXPECT_EQ(demoMotionSetNumber(139), 0u);
    // Every index maps to a set that maps back to it.
    for (std::uint32_t i = 0; i < kDemoMotionSets; ++i)
        EXPECT_EQ(demoMotionSetIndexOf(demoMotionSetNumber(i)), i) << i;
}

}  // namespace
