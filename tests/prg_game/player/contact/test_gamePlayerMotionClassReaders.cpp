// The classes of the motions the match reads: the reactions a contact starts
// are falls, whatever ids lie around them.
#include <gtest/gtest.h>

#include <cstdint>

#include "prg_game/gameMatchFixture.h"
#include "prg/draw/anm/anmArc.h"
#include "prg/draw/anm/anmMotion.h"

namespace {

class MotionClassReaders : public gametest::StartedMatch {};

// The fall choice's 391 and 393 and the push choice's 466 and 467, beside
// 380, 689 and 1069, are stumbles (20) or falls (21), not kicks.
TEST_F(MotionClassReaders, TheFallsAndPushesOfAContactAreNoKicks)
{
    for (std::int32_t id : {380, 391, 393, 466, 467, 689, 1069}) {
        const anmMotion* r = anmArcEntry(static_cast<std::uint32_t>(id));
        ASSERT_NE(r, nullptr) << "motion " << id;
        const std::int32_t cls = r->classByte();
        EXPECT_TRUE(cls == 20 || cls == 21) << "motion " << id << " has class " << cls;
    }
}

}  // namespace
