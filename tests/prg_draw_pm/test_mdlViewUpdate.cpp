// The menu model view's frame: nothing is placed, advanced or told before
// the figure's model has loaded; once it may be shown it is placed every
// frame, and only an animated view advances and tells its owner.
#include <gtest/gtest.h>

#include <vector>

#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/pm/mdlAccess.h"
#include "prg/draw/pm/mdlView.h"
#include "prg/draw/pm/plWork.h"
#include "prg_draw_anm/test_anmFixture.h"

namespace {

class Owner : public sysActor {
public:
    bool handleMessage(sysActorMessage* m) override
    {
        if (m != nullptr && m->code == static_cast<std::int32_t>(kMdlViewCameraRequest))
            senders.push_back(static_cast<mdlViewFrameMessage*>(m)->sender);
        return true;
    }
    std::vector<const mdlView*> senders;
};

// Motion 20 lasts 10 frames (60 Hz); motion 0 stands in for the closing
// motion.
class ViewFrames : public anmtest::Archives {
protected:
    void SetUp() override
    {
        Archives::SetUp();
        write({{5, anmtest::archiveOf({anmtest::motion(0, 5), anmtest::motion(20, 5)})}});
        ASSERT_TRUE(load(0, 5));
        view = new mdlView(-1);
        sysActor::attachTo(&owner, view);
        view->driver.load();
        view->driver.figure = new plWork();
        view->driver.bound = 1;
        view->setMotionScript(script, 1);
        view->startScript();
        view->position = zqVec4{512.0f, -256.0f, 1024.0f, 1.0f};
    }
    void TearDown() override
    {
        delete view;
        Archives::TearDown();
    }

    const mdlViewStep script[1] = {{20, 0.0f, 0.0f, -1, 0.0f, 0}};
    Owner owner;
    mdlView* view = nullptr;
};

}  // namespace

TEST_F(ViewFrames, NothingIsPlacedOrToldBeforeTheModelHasLoaded)
{
    ASSERT_FALSE(view->driver.figure->checkLoaded());
    for (int frame = 0; frame < 5; ++frame)
        view->update();
    const zqVec4 p = mdlGetPosition(view->driver.figure);
    EXPECT_EQ(p.x, 0.0f);
    EXPECT_EQ(p.z, 0.0f);
    EXPECT_EQ(view->driver.time, 0.0f);
    EXPECT_TRUE(owner.senders.empty());

    // Built (the driver ready): placed, advanced a frame, and the owner
    // hears of it with the view as the sender.
    view->driver.ready = 1;
    view->update();
    const zqVec4 q = mdlGetPosition(view->driver.figure);
    EXPECT_FLOAT_EQ(q.x, 512.0f);
    EXPECT_FLOAT_EQ(q.y, -256.0f);
    EXPECT_FLOAT_EQ(q.z, 1024.0f);
    EXPECT_NEAR(view->driver.time, 1.0f / 60.0f, 1e-6f);
    ASSERT_EQ(owner.senders.size(), 1u);
    EXPECT_EQ(owner.senders[0], view);
}

TEST_F(ViewFrames, AStillViewIsPlacedEveryFrameButNeverAdvancedNorTold)
{
    view->driver.ready = 1;
    view->animate = 0;
    for (int frame = 0; frame < 4; ++frame) {
        view->position.x = 100.0f * float(frame);
        view->update();
        EXPECT_FLOAT_EQ(mdlGetPosition(view->driver.figure).x, 100.0f * float(frame));
    }
    EXPECT_EQ(view->driver.time, 0.0f);
    EXPECT_TRUE(owner.senders.empty());
    // Animated again: each frame one advance and one message.
    view->animate = 1;
    for (int frame = 0; frame < 3; ++frame)
        view->update();
    EXPECT_NEAR(view->driver.time, 3.0f / 60.0f, 1e-6f);
    EXPECT_EQ(owner.senders.size(), 3u);
}
