// The pitch of stadium 1 on the GL backend: the stadium manager builds the
// default data set's stadium, and the frame read back shows the two greens
// of the mown stripes and the white of a line where the projection puts
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "gl_scene/glStadiumFixture.h"
#include "prg/draw/st/stManager.h"
#include "tools/datagen/datagenPitch.h"

namespace {

struct Rgb {
    int r, g, b;
};
Rgb rgb(std::uint32_t v) { return {int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255)}; }
Rgb expected(const float (&c)[3]) { return {int(c[0] * 255.0f), int(c[1] * 255.0f), int(c[2] * 255.0f)}; }
bool near(Rgb a, Rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

class GlPitch : public glscene::GlStadiumFixture {};

TEST_F(GlPitch, StadiumOneHasStripedGrassAndWhiteLines)
{
    ASSERT_NE(startScene(), nullptr);
    // Low over the halfway line, looking along it (target first, then the
    // eye).
    look({0.0f, 0.0f, -4.0f}, {0.0f, 6.0f, -14.0f}, 0.9f, 1.0f, 500.0f);
    ASSERT_TRUE(holdSymbols());
    ASSERT_NE(buildStadium(), nullptr);
    draw();
    const glscene::Picture full = draw();
    ASSERT_EQ(full.size(), std::size_t(glscene::kWidth) * glscene::kHeight);

    // Stripe 0 (x 0 to 5.25) is the light one, stripe -1 the dark one.
    const Rgb light = rgb(at(full, pixel({2.6f, 0.0f, -4.0f})));
    const Rgb dark = rgb(at(full, pixel({-2.6f, 0.0f, -4.0f})));
    EXPECT_TRUE(near(light, expected(datagen::kPitchLight), 24)) << light.r << " " << light.g << " " << light.b;
    EXPECT_TRUE(near(dark, expected(datagen::kPitchDark), 24)) << dark.r << " " << dark.g << " " << dark.b;
    EXPECT_GT(light.g, dark.g);
    // The halfway line: white within a pixel or two of where it lies, and
    // nowhere on the grass beside it.
    auto whitest = [&](zqVec3 p) {
        const std::array<int, 2> c = pixel(p);
        int best = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const Rgb v = rgb(at(full, {c[0] + dx, c[1] + dy}));
                best = std::max(best, std::min({v.r, v.g, v.b}));
            }
        return best;
    };
    const int line = expected(datagen::kPitchLineColour).r;
    EXPECT_GE(whitest({0.0f, datagen::kPitchLineLift, -4.0f}), line - 24);
    EXPECT_GE(whitest({0.0f, datagen::kPitchLineLift, -2.0f}), line - 24);
    EXPECT_LT(whitest({2.6f, 0.0f, -4.0f}), 120);
}
