// Stadium 1's big screen on the GL backend: while its content is the live
// picture, the screen (a panel high above the x- end at x = -62, z = 27) wears what
// scene 1's screen layer captured, so it shows the stadium itself; before,
// with nothing bound to texture 11241, it shows one flat colour.
#include <gtest/gtest.h>

#include <set>

#include "gl_scene/glStadiumFixture.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stScreen.h"
#include "prg/draw/st/stUpdateControl.h"

namespace {

class GlScreen : public glscene::GlStadiumFixture {};

TEST_F(GlScreen, TheLivePictureShowsOnTheScreen)
{
    dsScene* s = startScene();
    ASSERT_NE(s, nullptr);
    // The screen layer, as the draw root gives scene 1 at the higher
    // qualities.
    s->addLayers(32);
    // From the pitch, looking at the screen (target first, then the eye).
    look({-62.0f, 12.0f, 27.0f}, {-40.0f, 9.0f, 27.0f}, 0.9f, 1.0f, 500.0f);
    stManager* manager = buildStadium();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->refusedFiles, 0u);
    ASSERT_NE(manager->core->updateControl, nullptr);
    stUpdateWorkTv& tv = manager->core->updateControl->screen;
    // Another content, no live picture yet; no new choice for a while.
    tv.release();
    tv.content = 2;
    tv.counter = 9;
    const auto before = draw(2);
    EXPECT_EQ(tv.liveTexture, nullptr);
    tv.content = 4;
    const auto live = draw(5);
    ASSERT_NE(tv.liveTexture, nullptr);
    ASSERT_EQ(live.size(), std::size_t(glscene::kWidth) * glscene::kHeight);
    keep({&before, &live});
    // The face of the panel towards the pitch (x = -61.9), sampled over its
    // inner part.
    std::set<std::uint32_t> flat, shown;
    int changed = 0, samples = 0;
    for (float y = 10.5f; y <= 13.5f; y += 0.25f)
        for (float z = 24.0f; z <= 30.0f; z += 0.25f) {
            const auto p = pixel({-61.85f, y, z});
            flat.insert(at(before, p));
            shown.insert(at(live, p));
            changed += at(before, p) != at(live, p) ? 1 : 0;
            ++samples;
        }
    EXPECT_LE(flat.size(), 2u);
    EXPECT_GE(shown.size(), 4u);
    EXPECT_GT(changed * 2, samples) << changed << " of " << samples;
    // Beside the screen the picture is the same.
    const auto beside = pixel({-61.85f, 12.0f, 19.0f});
    EXPECT_EQ(at(before, beside), at(live, beside));
    EXPECT_TRUE(releaseStadium());
}

}  // namespace
