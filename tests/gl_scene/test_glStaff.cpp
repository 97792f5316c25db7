// Stadium 1's pitch-side staff on the GL backend: the staff placed at the
// benches (two lines at z 34.5 and 36 beside the halfway line) are drawn
// where the projection puts them, as models near the camera and as
// billboards when forced, and nothing is drawn while the renderer is
// suspended.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gl_scene/glStadiumFixture.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stStaffManager.h"
#include "prg/draw/st/stStaffRender.h"

namespace {

class GlStaff : public glscene::GlStadiumFixture {};

TEST_F(GlStaff, TheBenchStaffOfStadiumOneAreDrawn)
{
    ASSERT_NE(startScene(), nullptr);
    // On the pitch, low, looking at the benches across the near touch line
    // (target first, then the eye).
    look({0.0f, 1.0f, 35.0f}, {0.0f, 2.5f, 24.0f}, 0.9f, 0.5f, 500.0f);
    stManager* manager = buildStadium();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->refusedFiles, 0u);
    stCore* core = manager->core;
    ASSERT_NE(core->staffSet, nullptr);
    stStaffRender* render = core->staffSet->renderer;
    ASSERT_NE(render, nullptr);
    // The bench lines (scene type 4), as a match places them.
    core->staffSet->placeStaff(4);
    ASSERT_GT(render->counts[3] + render->counts[4], 0u);
    // The figures of the front line (z 34.5 to 35), at chest height.
    std::vector<std::array<int, 2>> points;
    for (std::uint32_t k : {3u, 4u})
        for (std::uint32_t i = 0; i < render->counts[k]; ++i) {
            const stStaffRender::Figure& f = render->figure(k, i);
            points.push_back(pixel({f.x, 1.2f, f.z}));
        }
    render->setSuspended(1);
    const auto without = draw(2);
    render->setSuspended(0);
    const auto models = draw(2);
    render->setForm(2);
    const auto billboards = draw(2);
    ASSERT_EQ(models.size(), std::size_t(glscene::kWidth) * glscene::kHeight);
    keep({&without, &models, &billboards});
    int changedByModels = 0, changedByBillboards = 0;
    for (const auto& p : points) {
        changedByModels += at(models, p) != at(without, p) ? 1 : 0;
        changedByBillboards += at(billboards, p) != at(without, p) ? 1 : 0;
    }
    // Most figures of the front line show in both forms (a few may hide
    // behind one another).
    EXPECT_GT(changedByModels * 2, int(points.size())) << changedByModels << " of " << points.size();
    EXPECT_GT(changedByBillboards * 2, int(points.size())) << changedByBillboards << " of " << points.size();
    // Away from the figures, high above them, the picture is the same.
    const auto sky = pixel({0.0f, 9.0f, 60.0f});
    EXPECT_EQ(at(models, sky), at(without, sky));
    EXPECT_TRUE(releaseStadium());
}

}  // namespace
