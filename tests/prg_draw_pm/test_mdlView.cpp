// The menu model view: the display scene it takes, and the motion script
// its view models play (steps, repeats, end frames and the closing motion).
#include <gtest/gtest.h>

#include <vector>

#include "plTestFixture.h"
#include "prg/draw/anm/anmMotionFormat.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/pm/mdlView.h"
#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg_draw_anm/test_anmFixture.h"

namespace {

class ViewScenes : public pltest::AppearanceTest {
protected:
    void SetUp() override
    {
        AppearanceTest::SetUp();
        dsSceneManagerCreate();
        dsDisplayFrameStart();
    }
    void TearDown() override
    {
        dsSceneManagerDestroy();
        AppearanceTest::TearDown();
    }
};

TEST_F(ViewScenes, TheSceneTakesTheFirstFreeIdAndKeepsTheCurrentScene)
{
    dsSceneManager* m = dsSceneManagerGet();
    ASSERT_NE(m, nullptr);
    m->currentSceneId = 1;
    m->createScene(3584, 1);
    m->createScene(3585, 1);
    {
        mdlViewScene view(mdlViewCamera{});
        EXPECT_EQ(view.sceneId, 3586);
        EXPECT_EQ(m->currentSceneId, 1);
        dsScene* s = m->find(3586);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->kind, 1);
        EXPECT_EQ(s->type, 3);
        EXPECT_EQ(s->priority(), 0x82u);
        EXPECT_EQ(s->targetWidth, 8);
        EXPECT_EQ(s->targetHeight, 8);
        EXPECT_NE(s->findLayer(256), nullptr);
        EXPECT_EQ(s->cam, &view.view);
        // One view model from the start, waiting a frame.
        ASSERT_EQ(view.count(), 1u);
        EXPECT_EQ(view.model(0)->name, "VIEW TEST");
        EXPECT_EQ(view.model(0)->waitFrames, 1);
        EXPECT_EQ(view.model(0)->sceneId, 3586);
        EXPECT_THROW(view.model(1), std::out_of_range);
    }
    EXPECT_EQ(m->find(3586), nullptr);  // gone with the view

    // Every id of the range taken: no scene.
    for (std::int32_t id = 3586; id <= 3840; ++id)
        m->createScene(id, 1);
    mdlViewScene full(mdlViewCamera{});
    EXPECT_EQ(full.sceneId, -1);
    EXPECT_EQ(m->find(3841), nullptr);
}

// Motions of the script: 20 lasts 10 frames, 21 lasts 20 (60 Hz), 22
// lasts 10 and turns a quarter circle over its length; motion 0 stands in
// for the closing motion, which the archive lacks.
class ViewScripts : public anmtest::Archives {
protected:
    void SetUp() override
    {
        Archives::SetUp();
        klvtools::MotionBlock turning = anmtest::motion(22, 5);
        turning.turnKind = anmfmt::kTurnWhole;
        turning.turnDegrees = 90;
        write({{5, anmtest::archiveOf({anmtest::motion(0, 5), anmtest::motion(20, 5), anmtest::motion(21, 10),
                                       turning})}});
        ASSERT_TRUE(load(0, 5));
    }
};

TEST_F(ViewScripts, TheFigureTurnsByItsMotionsOwnTurn)
{
    // A quarter circle (16384) over 10 frames: 1638 a frame, truncated.
    const mdlViewStep script[] = {{22, 0.0f, 0.0f, 0, 0.0f, 0}};
    mdlView v(-1);
    v.driver.load();
    v.driver.bound = 1;
    v.setMotionScript(script, 1);
    v.setFacing(1000);
    v.startScript();
    for (int t = 0; t < 5; ++t)
        v.scriptTick();
    EXPECT_EQ(v.angle, 1000 + 5 * 1638);
    v.driver.release();
}

TEST_F(ViewScripts, StepsRepeatEndAtTheirFrameAndCloseOnTheEndMotion)
{
    const mdlViewStep script[] = {
        {20, 0.0f, 0.0f, 1, 0.0f, 0},   // twice through
        {21, 2.0f, 12.0f, 0, 4.0f, 1},  // from frame 2 to frame 12
    };
    // The facing before the close decides its blend: a turn of less than
    // an eighth of a circle blends over 10 frames.
    const struct {
        std::uint16_t facing;
        float blend;
    } closes[] = {{0, 0.0f}, {std::uint16_t(kMdlViewEndAngle - 100), 10.0f / 60.0f}};
    for (const auto& c : closes) {
        SCOPED_TRACE(c.facing);
        mdlView v(-1);
        v.driver.load();
        v.driver.bound = 1;
        v.setMotionScript(script, 2);
        v.setFacing(c.facing);
        v.startScript();
        EXPECT_EQ(v.motionState, 5);
        EXPECT_EQ(v.driver.motionId, 20u);

        // (step, repeat) as the ticks go, and the ticks each lasted.
        std::vector<std::pair<std::size_t, std::int32_t>> seen = {{0, 0}};
        std::vector<int> ticks = {0};
        float stepOneBlend = -1.0f;
        std::int32_t stepOneFrame = -1;
        for (int t = 0; t < 200 && v.motionState == 5; ++t) {
            v.scriptTick();
            ++ticks.back();
            if (v.motionState == 5 && (v.step != seen.back().first || v.repeat != seen.back().second)) {
                seen.push_back({v.step, v.repeat});
                ticks.push_back(0);
                if (v.step == 1) {
                    stepOneBlend = v.driver.blend;
                    stepOneFrame = v.driver.frame;
                }
            }
        }
        const std::vector<std::pair<std::size_t, std::int32_t>> expected = {{0, 0}, {0, 1}, {1, 0}};
        EXPECT_EQ(seen, expected);
        ASSERT_EQ(ticks.size(), 3u);
        // Motion 20 runs its 10 frames each time (the last tick sees its
        // end). Step 1 holds its first frame while its blend runs out (4
        // frames, one gone at the start: 3 ticks of 1/60 s), then runs from
        // frame 2 to frame 12.
        EXPECT_NEAR(ticks[0], 10, 1);
        EXPECT_NEAR(ticks[1], 10, 1);
        EXPECT_EQ(ticks[2], 3 + 10);
        EXPECT_EQ(stepOneFrame, 2);
        EXPECT_FLOAT_EQ(stepOneBlend, 4.0f / 60.0f);

        EXPECT_EQ(v.motionState, 6);
        EXPECT_EQ(v.angle, kMdlViewEndAngle);
        EXPECT_EQ(v.driver.motionId, std::uint32_t(kMdlViewEndMotion));
        EXPECT_EQ(v.driver.blendMode, 1);
        EXPECT_FLOAT_EQ(v.driver.blend, c.blend);
        // The closing motion plays the first motion of the table in its
        // place.
        v.scriptTick();
        EXPECT_EQ(v.driver.player->currentId, 0u);
        v.driver.release();
    }
}

TEST(ViewStepRecords, StepsAreReadFrom24ByteRecords)
{
    // Motion 7, frames 1.5 to 30, three repeats, blend 6, mode 2; then
    // motion 9 endless.
    const std::uint8_t table[48] = {7, 0, 0, 0, 0, 0, 0xC0, 0x3F, 0, 0, 0xF0, 0x41, 3, 0, 0, 0, 0, 0, 0xC0, 0x40, 2, 0, 0, 0,
                                    9, 0, 0, 0, 0, 0, 0,    0,    0, 0, 0,    0,    0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0};
    std::vector<mdlViewStep> steps;
    ASSERT_TRUE(mdlViewReadSteps(table, 48, &steps));
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].motion, 7u);
    EXPECT_FLOAT_EQ(steps[0].startFrame, 1.5f);
    EXPECT_FLOAT_EQ(steps[0].endFrame, 30.0f);
    EXPECT_EQ(steps[0].repeat, 3);
    EXPECT_FLOAT_EQ(steps[0].blendFrames, 6.0f);
    EXPECT_EQ(steps[0].blendMode, 2);
    EXPECT_EQ(steps[1].motion, 9u);
    EXPECT_EQ(steps[1].repeat, -1);
    // A table that is not a whole number of records is refused.
    EXPECT_FALSE(mdlViewReadSteps(table, 47, &steps));
    EXPECT_TRUE(steps.empty());
}

}  // namespace
