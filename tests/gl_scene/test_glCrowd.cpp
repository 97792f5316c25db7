// Stadium 1's crowd on the GL backend (Mesa's software renderer on an X
// server of the test's own): the stadium is built once without its crowd
// (the crowd step switched off) and once with it, and the far stand is read
// back where the projection puts its steps.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "gl_scene/glStadiumFixture.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stCrowd.h"
#include "prg/draw/st/stManager.h"
#include "prg/system/env/sysEnv.h"

namespace {

class GlCrowd : public glscene::GlStadiumFixture {};

}  // namespace

TEST_F(GlCrowd, StadiumOneShowsSpectatorsOnItsStands)
{
    ASSERT_NE(startScene(), nullptr);
    // From above the pitch at the far stand (z > 0; the target is given
    // first, then the eye).
    look({0.0f, 3.0f, 42.0f}, {0.0f, 12.0f, -20.0f}, 0.45f, 1.0f, 500.0f);
    ASSERT_TRUE(holdSymbols());
    // Builds stadium 1 and answers its third frame.
    auto shot = [&](bool crowd) {
        sysEnvQuality().featureTest = crowd ? 0xFFFFFFFFu : 0xFFFFFFFFu & ~0x100000u;
        stSetupRecord r;
        r.bytes[0] = 1;
        r.bytes[6] = 100;
        r.bytes[7] = 100;
        stManager* manager = buildStadium(&r);
        EXPECT_NE(manager, nullptr);
        if (manager == nullptr)
            return glscene::Picture{};
        EXPECT_EQ(manager->refusedFiles, 0u);
        EXPECT_EQ(manager->core->crowdManager != nullptr && manager->core->crowdManager->data != nullptr, crowd);
        auto f = draw(3);
        EXPECT_TRUE(releaseStadium());
        return f;
    };
    const auto bare = shot(false);
    const std::uint32_t basesBefore = gStAudiTexBaseDraws;
    const auto full = shot(true);
    ASSERT_EQ(full.size(), std::size_t(glscene::kWidth) * glscene::kHeight);
    ASSERT_EQ(bare.size(), full.size());
    keep({&bare}, ".bare.ppm");
    keep({&full}, ".crowd.ppm");
    // The crowd texture bases drew the crowd models into the textures.
    EXPECT_GT(gStAudiTexBaseDraws, basesBefore);
    // Along the far stand's three steps, 1 m above each step's top where
    // the spectators stand: most places differ from the bare stand, and the
    // crowd's colours vary from cell to cell.
    int differ = 0, total = 0;
    std::set<std::uint32_t> colours;
    for (int step = 0; step < 3; ++step) {
        const float y = 1.5f + 2.0f * float(step) + 0.8f, z = 41.5f + 3.0f * float(step);
        for (float x = -24.0f; x <= 24.0f; x += 1.0f) {
            const auto p = pixel({x, y, z});
            ++total;
            differ += at(full, p) != at(bare, p) ? 1 : 0;
            colours.insert(at(full, p));
        }
    }
    EXPECT_GT(differ, total * 2 / 3) << differ << " of " << total;
    EXPECT_GE(colours.size(), 12u);
    // Above the roof nothing changed.
    EXPECT_EQ(at(full, {int(glscene::kWidth) / 2, 0}), at(bare, {int(glscene::kWidth) / 2, 0}));
}
