// The states a stadium object's draw leaves behind. Such a draw starts from
// the reset render-state block, whose depth test is off; the objects drawn
// after it (the pitch among them) need the depth test and depth write back
// on, with alpha test and blending off.
#include <gtest/gtest.h>

#include "prg/draw/st/object/stObjCornerFlag.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/object/stObjFlashScreen.h"
#include "prg/draw/st/object/stObjOffsideLine.h"
#include "prg/draw/st/object/stObjRain.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg_draw_st/stTestFixture.h"
#include "zq/zqGpuRenderState.h"

namespace {

class StadiumDrawStates : public sttest::StadiumTest {
protected:
    void SetUp() override
    {
        StadiumTest::SetUp();
        manager = new stManager();
        core = stCore::create();
        core->objectSet = stObjEntry::create();
    }
    void TearDown() override
    {
        stCore::destroy(core);
        delete manager;
        StadiumTest::TearDown();
    }

    stManager* manager = nullptr;
    stCore* core = nullptr;
};

TEST_F(StadiumDrawStates, EveryObjectDrawLeavesTheDepthTestOnAndBlendingOff)
{
    struct Case {
        const char* name;
        std::uint32_t kind;
        stObj* (*drawable)();
    };
    const Case cases[] = {
        {"rain", kStObjRain,
         [] {
             stObjRain::instance->active = 1;
             return static_cast<stObj*>(stObjRain::instance);
         }},
        {"offside line", kStObjOffsideLine,
         [] {
             stObjOffsideLine::instance->enabled = 1;
             return static_cast<stObj*>(stObjOffsideLine::instance);
         }},
        {"corner flags", kStObjCornerFlag,
         [] {
             stObjCornerFlag::instance->active = 1;
             return static_cast<stObj*>(stObjCornerFlag::instance);
         }},
        // The graphics core's default state is the reset block, depth test
        // off: a draw ending with it must still put the stadium's back.
        {"flash screen", kStObjFlashScreen,
         [] {
             stObjFlashScreen::instance->active = 1;
             stObjFlashScreen::instance->flickerOn = 1;
             return static_cast<stObj*>(stObjFlashScreen::instance);
         }},
    };
    for (const Case& c : cases) {
        core->objectSet->createObjects(c.kind);
        stObj* o = c.drawable();
        ASSERT_NE(o, nullptr) << c.name;
        // What the scene had before: blending and the alpha test on, the
        // depth test on with writes off.
        zqGpuSetDepthEnable(1);
        zqGpuSetDepthWrite(0);
        zqGpuSetBlendOn();
        zqGpuSetAlphaTest(1);
        o->draw();
        EXPECT_EQ(zqGpuRenderState.depthEnable, 1) << c.name;
        EXPECT_EQ(zqGpuRenderState.depthWrite, 1) << c.name;
        EXPECT_EQ(zqGpuRenderState.alphaTestEnable, 0) << c.name;
        EXPECT_EQ(zqGpuRenderState.blendEnable, 0) << c.name;
        // Marked, so the next draw sends them.
        EXPECT_TRUE(zqGpuRenderStateDirty(&zqGpuRenderState)) << c.name;
        stObjEntry::destroy(core->objectSet);
        core->objectSet = stObjEntry::create();
    }
}

}  // namespace
