/*
 * Exercises the scene manager through the life of its scenes: creation by id, parenting, draw
 * ordering, the per-frame view update and destruction. Scenes are looked up by id, and a packed
 * order key on each scene decides where it falls in the draw list. Attaching a child ties it to
 * its parent's priority, active state, lifetime and, on request, camera. The manager is reached
 * through a global, so it has to be created before scenes are made and destroyed before the next
 * test expects none.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "prg/draw/scene/dsScene.h"
#include "prg/draw/scene/dsSceneManager.h"
#include "prg/system/env/sysEnv.h"
#include "zq/zqCamera.h"

namespace {

// Teardown clears the global manager, which the tests without this fixture rely on when they start
// by expecting none.
struct managerFixture : ::testing::Test {
    void SetUp() override { manager = dsSceneManagerCreate(); }
    void TearDown() override { dsSceneManagerDestroy(); }

    // Type 3 and the enabled flag make the scene eligible for drawing; tests that want it skipped
    // change one of them afterwards.
    dsScene* make(std::int32_t id, std::uint32_t priority = 0)
    {
        dsScene* s = manager->createScene(id, 0);
        s->type = 3;
        s->enabled = 1;
        s->setPriority(priority);
        return s;
    }

    std::vector<std::int32_t> drawnIds()
    {
        std::vector<std::int32_t> ids;
        for (dsScene* s : manager->drawOrder())
            ids.push_back(s->id);
        return ids;
    }

    // Not owned through this pointer: dsSceneManagerDestroy releases the manager, and gtest builds
    // a new fixture object for each test.
    dsSceneManager* manager = nullptr;
};

}  // namespace

TEST_F(managerFixture, RegistryAnswersByIdAndRefusesDuplicates)
{
    dsScene* first = manager->createScene(1, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->autoUnits);
    EXPECT_EQ(first->orderKey, 0x08000000u);
    EXPECT_EQ(manager->createScene(1, 7), nullptr);
    EXPECT_EQ(manager->find(1), first);
    // Still 1 and not 7, so the refused duplicate left the existing scene unchanged.
    EXPECT_EQ(first->kind, 1);
    EXPECT_FALSE(manager->createScene(0x400, 0)->autoUnits);
    EXPECT_EQ(manager->find(99), nullptr);
    // An unknown id also returns true, so the result does not tell whether a scene was there.
    EXPECT_TRUE(manager->destroyScene(99));
    EXPECT_TRUE(manager->destroyScene(1));
    EXPECT_EQ(dsSceneFind(1), nullptr);
}

TEST(dsSceneManagerGlobal, LookUpsWithoutManagerAnswerNothing)
{
    ASSERT_EQ(dsSceneManagerGet(), nullptr);
    EXPECT_EQ(dsSceneFind(1), nullptr);
}

TEST(dsSceneManagerGlobal, DisplayResetCallbackLeavesWithTheManager)
{
    auto& cbs = sysEnv::get()->resetCallbacks;
    // Compared relative to the starting size, since other callbacks may already be registered.
    const std::size_t before = cbs.size();
    dsSceneManagerCreate();
    EXPECT_EQ(cbs.size(), before + 1);
    dsSceneManagerDestroy();
    EXPECT_EQ(cbs.size(), before);
    EXPECT_EQ(dsSceneManagerGet(), nullptr);
    // A reset after the manager has gone touches nothing.
    sysEnv::onDeviceReset(sysEnv::get());
}

TEST_F(managerFixture, DestroyingAParentDestroysItsChildrenRecursively)
{
    dsScene* parent = make(0x400);
    dsScene* child = make(0x400 | 0x2000);
    dsScene* grandChild = make(0x400 | 0x2000 | 0x40000);
    dsScene* other = make(0x201);
    parent->attachChild(0, 0, false, child);
    child->attachChild(5, 0, false, grandChild);
    // A source link is no ownership: this scene outlives the one it names and then reads back a
    // null source.
    other->setSource(0x400);
    EXPECT_EQ(parent->sourceUserCount(), 1u);
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(parent->child(0), child);

    manager->destroyScene(0x400);
    EXPECT_EQ(manager->find(0x400), nullptr);
    EXPECT_EQ(manager->find(0x400 | 0x2000), nullptr);
    EXPECT_EQ(manager->find(0x400 | 0x2000 | 0x40000), nullptr);
    EXPECT_EQ(manager->find(0x201), other);
    EXPECT_EQ(other->source(), nullptr);
}

TEST_F(managerFixture, ChildTakesParentPriorityAndSubOrderOnAttach)
{
    dsScene* parent = make(0x400, 0x12);
    dsScene* child = make(0x400 | 0x4000);
    child->orderKey = 0x30000A00u;
    parent->attachChild(1, 0x44, true, child);
    // Priority 0x12 replaces bits 20 to 27 and sub-order 0x44 the low byte; the leading 3 and the
    // 0xA00 between them are kept.
    EXPECT_EQ(child->orderKey, 0x31200A44u);
    EXPECT_EQ(child->followParent, 1);
    // A second child in a taken slot is refused.
    dsScene* late = make(0x400 | 0x8000);
    parent->attachChild(1, 0, false, late);
    EXPECT_EQ(late->parentId, -1);
    parent->detachChild(child->id);
    EXPECT_EQ(child->parentId, -1);
    EXPECT_EQ(parent->child(1), nullptr);
}

TEST_F(managerFixture, DrawOrderFollowsPrioritySequenceAndSubOrder)
{
    make(0x201);
    make(0x400);
    make(0x1100, 2);
    dsScene* parent = make(0x1200);
    dsScene* before = make(0x1200 | 0x2000);
    dsScene* after = make(0x1200 | 0x4000);
    parent->attachChild(0, 0x80, false, before);
    parent->attachChild(1, 0x00, false, after);
    // Gives the parent sub-order 0x10. The family then sorts downwards as 0x80, 127, 0x10, 0:
    // first child, overlay, parent, second child.
    parent->orderKey |= 0x10;
    // Higher priority first; among equals the lower id has the higher
    // sequence; children sit around their parent by sub-order, the overlay
    // child every top-level scene has (sub-order 127) first.
    EXPECT_EQ(drawnIds(), (std::vector<std::int32_t>{0x41100, 0x1100, 0x40201, 0x201, 0x40400, 0x400,
                                                     0x1200 | 0x2000, 0x41200, 0x1200, 0x1200 | 0x4000}));
    EXPECT_EQ(manager->find(0x201)->sequence(), 0xFFFu);
    EXPECT_EQ(manager->find(0x400)->sequence(), 0xFFEu);
    // Children share their parent's sequence, which keeps the family together and leaves the
    // sub-order to decide within it.
    EXPECT_EQ(before->sequence(), parent->sequence());
}

TEST_F(managerFixture, ChildOfDisabledParentIsNotDrawn)
{
    dsScene* parent = make(0x400);
    dsScene* child = make(0x400 | 0x2000);
    parent->attachChild(0, 0, false, child);
    make(0x201)->type = 2;  // never drawn
    parent->enabled = 0;
    // The child's own enabled flag is still 1; only the parent's state makes it inactive.
    EXPECT_FALSE(child->isActive());
    EXPECT_TRUE(drawnIds().empty());
    parent->enabled = 1;
    // The parent, its child and its overlay child.
    EXPECT_EQ(drawnIds().size(), 3u);
}

TEST_F(managerFixture, UpdateComputesEachSceneViewFromItsCamera)
{
    camera cam;
    cam.fov = 1.0f;
    cam.position = {256.0f, 512.0f, -768.0f};
    dsScene* s = make(0x400);
    s->setAspect(2.0f);
    s->setCamera(&cam, true);
    dsScene* follower = make(0x400 | 0x2000);
    s->attachChild(0, 0, true, follower);
    dsScene* rect = make(0x201);
    rect->setCamera(&cam, false);
    rect->viewRect[2] = 640;
    rect->viewRect[3] = 480;
    rect->setViewRect(true);
    std::uint8_t sink = 0;
    s->viewSink = &sink;

    manager->updateLocked();
    EXPECT_EQ(manager->updatedThisFrame, 1);
    EXPECT_EQ(sink, 1);
    // Match units (1/256 m, y down) become metres.
    EXPECT_FLOAT_EQ(s->view.cam.position.x, 1.0f);
    EXPECT_FLOAT_EQ(s->view.cam.position.y, -2.0f);
    EXPECT_FLOAT_EQ(s->view.cam.position.z, -3.0f);
    EXPECT_NEAR((s->view.right - s->view.left) / (s->view.top - s->view.bottom), 2.0f, 1e-5f);
    // The following child takes its parent's camera and ratio (in its own
    // units: it was not told they are match units), widened for its effect.
    EXPECT_EQ(follower->cam, &cam);
    EXPECT_FLOAT_EQ(follower->view.cam.position.x, 256.0f);
    const float w = s->drawView.right - s->drawView.left;
    // The factor 1.1 is checked on drawView, against the parent's own drawView width.
    EXPECT_NEAR(follower->drawView.right - follower->drawView.left, w * 1.1f, 1e-5f);
    EXPECT_FLOAT_EQ(rect->view.cam.position.x, 256.0f);
    // Elements 2 and 3 of the scene's rectangle arrive as the viewport's width and height.
    EXPECT_EQ(rect->view.viewport[2], 640);
    EXPECT_EQ(rect->view.viewport[3], 480);
}
