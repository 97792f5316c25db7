// The shared appearance loads: the manager reaches state 2 whatever the
// files hold, takes the shared textures in order, and a model built before
// it is not loaded.
#include <gtest/gtest.h>

#include "plTestFixture.h"
#include "prg/draw/pm/plBase.h"
#include "prg/draw/pm/plDataKinds.h"
#include "prg/draw/pm/plDataKit.h"
#include "prg/draw/pm/plModelTask.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/pm/pmSceneModel.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "zq/zqModel.h"

using namespace pltest;

namespace {

// The smallest figure that can be constructed: select does nothing and build jumps straight to
// state 2, so the tests below exercise plBase itself and not the choice or loading of any
// appearance data.
class Figure : public plBase {
public:
    void select() override {}
    void build() override { state = 2; }
};

class SharedLoads : public AppearanceTest {
protected:
    // Steps the manager once per try until it reports state 2. The result must be asserted,
    // because the lists checked afterwards are final only in that state.
    bool runManager()
    {
        return runUntil([] {
            plManager::instance()->step();
            return plManager::instance()->state == 2;
        });
    }
};

TEST_F(SharedLoads, NoFilesStillEndInStateTwo)
{
    // File 1 is the only file supplied, four zero bytes, so the shared loads find no content to
    // list.
    startWith({{1, Bytes(4, 0)}});
    Figure f;
    plManager* m = plManager::instance();
    // Asking for the instance only starts the loads. The figure reports itself loaded once the
    // manager has gone from state 1 to 2, even though its own state never changes here.
    EXPECT_EQ(m->state, 1u);
    EXPECT_FALSE(f.isLoaded());
    ASSERT_TRUE(runManager());
    EXPECT_TRUE(f.isLoaded());
    EXPECT_TRUE(m->readyTextures.empty());
    EXPECT_TRUE(m->models.empty());
    // The nine kit parts were asked for twice: at creation and by the first
    // update.
    ASSERT_EQ(plDataKitRes::cacheList().size(), 9u);
    for (plDataRes* r : plDataKitRes::cacheList())
        EXPECT_EQ(r->holders.size(), 2u);
    EXPECT_EQ(static_cast<plDataKitRes*>(plDataKitOps::find(7501))->key, 7501u);
}

TEST_F(SharedLoads, PacksFillTheSharedListsInLoadOrder)
{
    // Each palette is 256 entries of four bytes, 1024 in all. The two differ only in the third
    // byte, 50 against 51.
    Bytes palettes[2];
    for (int k = 0; k < 2; ++k) {
        palettes[k].resize(1024);
        for (int e = 0; e < 256; ++e) {
            palettes[k][e * 4] = 200;
            palettes[k][e * 4 + 1] = 100;
            palettes[k][e * 4 + 2] = std::uint8_t(50 + k);
            palettes[k][e * 4 + 3] = 255;
        }
    }
    Bytes table(84, 7);
    // Each pair is a file number and its content. The three bytes in 1404 are too short for a
    // model, and 5704 + 2 is the file behind overlay fileIndex 2 further down. The first argument
    // of image8 is the id that the checks read back.
    startWith({
        {7491, pack({table})},
        {5702, pack({klvtools::writeModel(klvtools::defaultBallModel())})},
        {1404, pack({klvtools::writeModel(klvtools::defaultGoalModel()), Bytes(3, 0)})},
        {1405, pack({image8(10, 4, 4, 0, palettes[0]), image8(11, 4, 4, 0, palettes[1])})},
        {5399, pack({image8(12, 4, 4, 0)})},
        {8036, pack({image8(13, 4, 4, 0)})},
        {5704 + 2, pack({image8(30, 4, 4, 9)})},
    });
    ASSERT_TRUE(runManager());
    plManager* m = plManager::instance();
    ASSERT_EQ(m->tableBlocks.size(), 1u);
    EXPECT_EQ(m->tableSizes[0], 84u);
    EXPECT_EQ(m->tableBlocks[0][83], 7);
    // 5702 then 1404; an entry that is no model keeps its place.
    ASSERT_EQ(m->models.size(), 3u);
    EXPECT_NE(m->model(0), nullptr);
    EXPECT_NE(m->model(1), nullptr);
    // The unusable entry becomes a model without meshes, not a null, so later indices do not
    // shift. Null is kept for an index past the end, such as 3.
    EXPECT_EQ(m->model(2)->meshCount(), 0u);
    EXPECT_EQ(m->model(3), nullptr);
    // 1405 then 5399.
    ASSERT_EQ(m->readyTextures.size(), 3u);
    EXPECT_EQ(m->readyTexture(0)->id, 10);
    EXPECT_EQ(m->readyTexture(2)->id, 12);
    // The image of 8036 goes to a list of its own, so its index starts again at 0.
    ASSERT_NE(m->image(0), nullptr);
    EXPECT_EQ(m->image(0)->id, 13);

    // An overlay with palette number 1 and tint (63, 32, 0) takes shared
    // texture 1's palette: (200, 100, 51) x (255, 129, 0) / 255.
    plOverlayKey key;
    key.fileIndex = 2;
    key.palette = 1;
    // A tint value of 63 counts as full strength: 63 gives 255, and 32 x 255 / 63 gives 129 after
    // rounding down.
    key.tint = {63, 32, 0};
    plDataOverlayOps::preload(key);
    plDataRes* r = plDataOverlayOps::find(key);
    // Pumped without running the texture jobs, which free the pixels and
    // the palette once the device texture is made.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The deadline turns a load that never finishes into a failed assertion instead of an endless
    // loop.
    while (r->ready.load() != 1 && std::chrono::steady_clock::now() < end) {
        plDataPump();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ASSERT_EQ(r->ready.load(), 1u);
    ASSERT_EQ(r->textures.size(), 1u);
    const std::uint8_t* pal = r->textures[0]->palette;
    ASSERT_NE(pal, nullptr);
    // The first, an inner and the last entry stand for the whole palette; alpha keeps its 255.
    for (int e : {0, 9, 255}) {
        EXPECT_EQ(pal[e * 4], 200);
        EXPECT_EQ(pal[e * 4 + 1], 50);  // 100 x 129 / 255 = 50.6
        EXPECT_EQ(pal[e * 4 + 2], 0);
        EXPECT_EQ(pal[e * 4 + 3], 255);
    }
}

TEST_F(SharedLoads, AppearanceAndBodyShapeRoundTripThroughTheBase)
{
    std::array<std::uint8_t, kPlPackedSize> packed{};
    packed[0] = 30;            // height 178
    // Four-bit fields, low half first, with body shapes in two's complement: 8 reads as -8, F as
    // -1 and 7 as 7.
    packed[2] = 0x85;          // bodyType 5, bodyShape 0 = -8
    packed[51] = 0x7F;         // bodyShape 1 = -1, 2 = 7
    Figure f;
    f.setAppearance(packed.data());
    EXPECT_EQ(f.data->height, 178);
    EXPECT_EQ(f.data->bodyType, 5);
    EXPECT_EQ(f.bodyShape[0], -8);
    EXPECT_EQ(f.bodyShape[1], -1);
    EXPECT_EQ(f.bodyShape[2], 7);
    std::array<std::uint8_t, kPlPackedSize> out{};
    f.getAppearance(out.data());
    // Comparing the whole array also checks that the bytes left at zero come back as zero.
    EXPECT_EQ(out, packed);
    EXPECT_EQ(plBaseList().back(), &f);
}

// A plain TEST without the fixture, so nothing here starts the file layer.
TEST(plModelTaskAndManager, WithoutAFileLayerTheSharedLoadsEndAtOnceUnderTheTask)
{
    sysActor owner;
    plModelTask* task = plModelTaskEnsure(&owner);
    ASSERT_NE(task, nullptr);
    // A second call returns the existing task and leaves its first owner in place, even when given
    // null.
    EXPECT_EQ(plModelTaskEnsure(nullptr), task);
    EXPECT_EQ(task->owner, &owner);
    ASSERT_NE(task->pass, nullptr);
    task->ensureManager();
    plManager* m = plManager::peek();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->owner, task);
    task->ensureManager();
    EXPECT_EQ(plManager::peek(), m);
    // No read can be asked for: every load ends empty, nothing waits.
    EXPECT_EQ(m->step(), 1u);
    EXPECT_EQ(m->state, 2u);
    EXPECT_TRUE(m->waitedFor.empty());
    // The manager goes first, then the preloads, and the pump then clears what was released. The
    // task is detached before its deletion because owner lives on until the test ends.
    plManager::destroy();
    plDataDropPreloads();
    plDataPump();
    EXPECT_EQ(plDataReleasedCount(), 0u);
    sysActor::detachFromOwner(task);
    delete task;
    EXPECT_EQ(plModelTaskPeek(), nullptr);
}

TEST(plBaseVisibility, AFigureNoSceneShowsStaysHiddenAndAnInactiveOneHidesItsParts)
{
    Figure f;
    f.sceneModel = new pmSceneModel();
    f.sceneModel->addSubModel(new pmModel(nullptr, nullptr, -1));
    f.isHidden = 0;
    f.wasHidden = 0;
    f.applied = 1;
    // Not built yet: only the frame flags move on.
    plBaseVisibilityPass();
    EXPECT_EQ(f.isHidden, 0);
    EXPECT_EQ(f.applied, 0);
    EXPECT_EQ(f.sceneModel->activeSwitch, 0);

    f.state = 2;
    f.isActive = 1;
    plBaseVisibilityPass();
    EXPECT_EQ(f.sceneModel->activeSwitch, 1);
    EXPECT_EQ(f.isHidden, 1);  // in no display scene
    EXPECT_EQ(f.shownNow, 0);
    EXPECT_EQ(f.sceneModel->hidden, 1);
    EXPECT_EQ(f.wasHidden, 1);

    f.isActive = 0;
    // Cleared by hand, so the 1 found after the pass must have been set by the pass.
    f.sceneModel->subModels[0]->hidden = 0;
    plBaseVisibilityPass();
    EXPECT_EQ(f.sceneModel->activeSwitch, 0);
    EXPECT_EQ(f.isHidden, 1);
    EXPECT_EQ(f.sceneModel->subModels[0]->hidden, 1);

    // Ending the frame moves applied into appliedBefore and clears it for the next frame.
    f.applied = 1;
    plBaseEndFrame();
    EXPECT_EQ(f.appliedBefore, 1);
    EXPECT_EQ(f.applied, 0);
}

}  // namespace
