// The offside line of stadium 1 on the GL backend (Mesa's software renderer
// on an X server of the test's own): switched on through the draw-request
// actor, it shows in its colour where its band projects onto the pitch,
// seen as the match's cameras see the pitch, from above and to the side;
// switched off, the pitch is as it was.
#include <gtest/gtest.h>

#include "gl_scene/glStadiumFixture.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/stCommandRecords.h"

namespace {

using glscene::kHeight;
using glscene::kWidth;

constexpr std::uint32_t kSky = 0x2A4A80u;

int channel(std::uint32_t v, int shift) { return int((v >> shift) & 255u); }

class GlOffsideLine : public glscene::GlStadiumFixture {
protected:
    void TearDown() override
    {
        if (routerMade) {
            if (stadium != nullptr)
                releaseStadium();
            dsRouterFree();
        }
        GlStadiumFixture::TearDown();
    }
    // A request of the line: flags 4 | 8 place and colour it at x (1/256 m),
    // 1 switches it on, 2 off.
    static void offside(std::uint8_t flags, float x, std::uint32_t colour)
    {
        stOffsideRequest r;
        r.flags = flags;
        r.colour = colour;
        r.position = x;
        sysActorPostMessage(&r, dsRouterGet());
    }
    bool routerMade = false;
};

TEST_F(GlOffsideLine, TheLineShowsInItsColourWhereItsBandProjects)
{
    ASSERT_NE(startScene(kSky), nullptr);
    dsRouterMake();
    routerMade = true;
    // 4 m above the pitch, 8 m to the side of the line at x = 10 m,
    // looking down along it.
    look({10.0f, 0.0f, 0.0f}, {10.0f, 4.0f, -8.0f}, 0.9f, 0.5f, 500.0f);
    ASSERT_NE(buildStadium(), nullptr);
    draw(2);
    const auto without = draw(1);
    // Pure red at 10 m (2,560 in 1/256 m): the line's alpha 120 lays it
    // over the pitch.
    offside(4 | 8, 2560.0f, 0x0000FFu);
    offside(1, 2560.0f, 0x0000FFu);
    draw(1);
    const auto with = draw(1);
    keep({&without, &with});
    for (const float z : {-2.0f, 0.0f, 2.0f}) {
        const std::uint32_t a = at(without, pixel({10.0f, 0.05f, z})), b = at(with, pixel({10.0f, 0.05f, z}));
        // Red rises, green falls: 120/255 of pure red over the green pitch.
        EXPECT_GT(channel(b, 16), channel(a, 16) + 40) << z;
        EXPECT_LT(channel(b, 8), channel(a, 8)) << z;
        EXPECT_GT(channel(b, 16), channel(b, 8)) << z;
    }
    // Beside the band the pitch is as it was.
    for (const float x : {9.0f, 11.0f})
        EXPECT_EQ(at(with, pixel({x, 0.0f, 0.0f})), at(without, pixel({x, 0.0f, 0.0f}))) << x;
    // Off again: nothing of it stays.
    offside(2, 2560.0f, 0x0000FFu);
    draw(1);
    const auto off = draw(1);
    EXPECT_EQ(at(off, pixel({10.0f, 0.05f, 0.0f})), at(without, pixel({10.0f, 0.05f, 0.0f})));
}

}  // namespace
