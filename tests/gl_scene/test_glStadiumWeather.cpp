// Stadium 1's rain variant on the GL backend (Mesa's software renderer on
// an X server of the test's own): once shown, the rain's streaks change the
// picture in front of the camera; with the scenes switched off by the
// frame's draw setting, neither the rain nor the balloons leave anything in
// the picture.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "gl_scene/glStadiumFixture.h"
#include "prg/draw/scene/dsBoot.h"
#include "prg/draw/st/object/stObj.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/object/stObjRain.h"
#include "prg/draw/st/stCommandRecords.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"

namespace {

constexpr std::uint32_t kSky = 0x2A4A80u;

class GlStadiumWeather : public glscene::GlStadiumFixture {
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
    // The frame's draw setting (1 scenes on, 2 off), sent before each
    // frame as a match sends it, then the frame.
    glscene::Picture drawWith(std::uint8_t flags, int frames = 1)
    {
        glscene::Picture last;
        for (int i = 0; i < frames; ++i) {
            stDrawFlagsRequest r;
            r.flags = flags;
            sysActorPostMessage(&r, dsRouterGet());
            last = draw(1);
        }
        return last;
    }
    static std::size_t differing(const glscene::Picture& a, const glscene::Picture& b)
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
            n += a[i] != b[i] ? 1 : 0;
        return n;
    }
    // The pixels where any of the pictures differs from `dry`.
    static std::size_t streaks(const std::vector<glscene::Picture>& pictures, const glscene::Picture& dry)
    {
        std::size_t n = 0;
        for (std::size_t i = 0; i < dry.size(); ++i)
            for (const glscene::Picture& p : pictures)
                if (i < p.size() && p[i] != dry[i]) {
                    ++n;
                    break;
                }
        return n;
    }
    bool routerMade = false;
};

TEST_F(GlStadiumWeather, RainStreaksInTheRainVariantAndNothingWithTheScenesOff)
{
    ASSERT_NE(startScene(kSky), nullptr);
    dsRouterMake();
    routerMade = true;
    // From the halfway line 3 m up, looking along the pitch towards the
    // far goal, slightly up into the sky.
    look({0.0f, 6.0f, -40.0f}, {0.0f, 3.0f, 15.0f}, 0.9f, 0.5f, 500.0f);
    stSetupRecord record;
    record.bytes[0] = 1;
    record.bytes[2] = 1;  // the rain variant
    ASSERT_NE(buildStadium(&record), nullptr);
    stObjEntry* set = stadium->core->objectSet;
    ASSERT_NE(set, nullptr);
    ASSERT_NE(stObjRain::instance, nullptr);
    // Only the rain moves or glows. Drops start out of sight and come
    // back into their boxes a few at a time: let it rain a while first.
    set->hide(0xFFFFFFFFu & ~kStObjRain);
    set->show(kStObjRain);
    drawWith(1, 60);
    std::vector<glscene::Picture> wet;
    for (int i = 0; i < 10; ++i)
        wet.push_back(drawWith(1));
    set->hide(kStObjRain);
    const auto dry = drawWith(1, 2);
    // Without the rain nothing else moves from frame to frame.
    ASSERT_EQ(differing(dry, drawWith(1)), std::size_t(0));
    keep({&wet.back(), &dry});
    EXPECT_GT(streaks(wet, dry), std::size_t(10));

    // The scenes off: neither the rain nor the balloons leave a pixel.
    const auto offWithout = drawWith(2, 2);
    set->show(kStObjRain | kStObjBalloon);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(differing(drawWith(2), offWithout), std::size_t(0)) << i;
    // And back on, it rains again.
    set->hide(kStObjBalloon);
    drawWith(1, 20);
    wet.clear();
    for (int i = 0; i < 10; ++i)
        wet.push_back(drawWith(1));
    EXPECT_GT(streaks(wet, dry), std::size_t(10));
}

}  // namespace
