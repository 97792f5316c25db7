// The stadium's render objects at update and draw, the skinned, light-pass
// and attached models, and the cut-scene object set.
#include <gtest/gtest.h>

#include <cmath>

#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/pm/pmModel.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stRenderObj.h"
#include "prg/draw/st/stRenderObjKinds.h"
#include "prg/draw/st/stSDemo.h"
#include "prg_draw_st/stTestFixture.h"
#include "support/klvTestDefaultData.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqModel.h"
#include "zq/zqModelInstance.h"
#include "zq/zqShaderManager.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class StadiumObjects : public sttest::StadiumTest {
protected:
    void SetUp() override
    {
        StadiumTest::SetUp();
        // One box centred on (10, 1, 0) with half size 1 on each axis; the positions, box and
        // radius expected below come from these numbers.
        bytes = klvtools::writeModel(klvtools::defaultBoxesModel({{{10.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f}}}, 1, 1, 1));
        model = zqModelCreate(bytes.data(), bytes.size(), 0, nullptr);
        manager = new stManager();
    }
    void TearDown() override
    {
        // The manager goes first, while the model and the base fixture's state still exist, the
        // reverse of the order in SetUp.
        delete manager;
        model->release();
        StadiumTest::TearDown();
    }
    Bytes bytes;
    zqModel* model = nullptr;
    stManager* manager = nullptr;
};

TEST_F(StadiumObjects, PlacedByTheModelBoxAndHeldOutOfTheDepthSort)
{
    stRenderObj* o = stRenderObjCreate(model, 6, 0, 1);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->sceneId, 1);
    EXPECT_FLOAT_EQ(o->position.x, 10.0f);
    EXPECT_FLOAT_EQ(o->position.y, 1.0f);
    EXPECT_FLOAT_EQ(o->boxHalf.x, 1.0f);
    EXPECT_EQ(o->depthOn, 1);
    // Priority 153: radius 0.5 x sqrt(|position|^2 + 1) = 0.5 x sqrt(102).
    EXPECT_FLOAT_EQ(o->radius, 0.5f * std::sqrt(102.0f));
    // place() offsets from the centre of the model's box and does not add to the last call: x is
    // 10 + 1 = 11 here, and the later z of -5 gives -5, not 2 - 5 = -3.
    o->place(1.0f, 0.0f, 2.0f, 0);
    EXPECT_FLOAT_EQ(o->position.x, 11.0f);
    EXPECT_FLOAT_EQ(o->world.m[3][2], 2.0f);

    // Not updated while hidden from updates, held, or the scenes are off.
    o->hidden = 0;
    o->update();
    EXPECT_EQ(o->hidden, 1);
    o->shown = 1;
    manager->scenesOn = 1;
    o->hold = 1;
    // 42 is a marker that the positions used here do not give, so finding it again proves that
    // computeDepth() left a held object alone.
    o->depth = 42.0f;
    zqMatrix m;
    zqMatrixIdentity(&m);
    o->computeDepth(m);
    EXPECT_FLOAT_EQ(o->depth, 42.0f);
    o->update();
    // hidden is still 1 from the first update, so this shows that a held object is not brought
    // back even when it is shown and the scenes are on.
    EXPECT_EQ(o->hidden, 1);
    o->hold = 0;
    o->computeDepth(m);
    EXPECT_FLOAT_EQ(o->depth, 2.0f);  // z of (11, 1, 2)
    o->place(0.0f, 0.0f, -5.0f, 0);
    o->computeDepth(m);
    EXPECT_FLOAT_EQ(o->depth, -5.0f - 0.5f * std::sqrt(102.0f));  // in front: less the radius
    o->leaveScene();
    EXPECT_EQ(o->inScene, 0);
    EXPECT_EQ(o->shown, 0);
    delete o;

    // A piece without a model keeps its zero position.
    stRenderObj* empty = stRenderObjCreate(nullptr, 6, 0, 1);
    EXPECT_FLOAT_EQ(empty->position.x, 0.0f);
    EXPECT_EQ(empty->depthOn, 0);
    delete empty;
}

TEST_F(StadiumObjects, ClassStatesAroundTheDraw)
{
    // The casts are unchecked and rely on stRenderObjCreate() making an stRenderObjClass for the
    // second arguments 2 and 3.
    auto* a = static_cast<stRenderObjClass*>(stRenderObjCreate(model, 2, 0, 1));
    auto* b = static_cast<stRenderObjClass*>(stRenderObjCreate(model, 3, 0, 1));
    // Option 0x4: no class touches the colour-write mask.
    manager->options->word = 0x4;
    // 5 differs from the 15 that a draw writes, so a mask still at 5 means the draw did not touch
    // it.
    zqGpuRenderState.colorWriteMask[0] = 5;
    a->draw();
    EXPECT_EQ(zqGpuRenderState.colorWriteMask[0], 5);
    manager->options->word = 0;
    a->draw();
    EXPECT_EQ(zqGpuRenderState.colorWriteMask[0], 15);
    EXPECT_EQ(zqGpuRenderState.depthEnable, 1);
    EXPECT_EQ(zqGpuRenderState.depthWrite, 1);
    EXPECT_EQ(zqGpuRenderState.depthFunc, 7);  // less-or-equal
    EXPECT_EQ(zqGpuRenderState.blendEnable, 0);
    // Class B's alpha pass leaves depth test and writes as its draw set them.
    b->drawAlt(false);
    EXPECT_EQ(zqGpuRenderState.depthEnable, 0);
    EXPECT_EQ(zqGpuRenderState.depthWrite, 0);
    EXPECT_EQ(zqGpuRenderState.colorWriteMask[0], 15);
    EXPECT_EQ(zqGpuRenderState.alphaTestEnable, 0);
    // The render state is global and b's pass changed it, so it is reset before a draws again.
    zqGpuRestoreDefaultState();
    // The brightness scales the colour only while the object draws.
    a->brightness = 0.5f;
    // The qualified name runs the base draw itself, without the class states. The check after it
    // sees the scale back at 1, not left at 0.5.
    a->stRenderObj::draw();
    EXPECT_FLOAT_EQ(gShaderValues.stadiumColourScale[0], 1.0f);
    delete a;
    delete b;
}

TEST_F(StadiumObjects, ParameterValuesWrapAtOne)
{
    auto* p = static_cast<stRenderObjParam*>(stRenderObjCreate(model, 17, 0, 1));
    const std::int32_t slots[3] = {200, 201, 202};
    const float values[3] = {0.25f, 0.999f, 1.0f};
    p->set(3, 1, slots, values);
    // beginFrame() adds the shared time to each value: 0.25 + 0.5 = 0.75 is kept, but 1.0 + 0.5 =
    // 1.5 becomes 0 and not the fraction 0.5.
    manager->core->updateControl->sharedTime = 0.5f;
    p->beginFrame();
    EXPECT_FLOAT_EQ(p->written[0], 0.75f);
    EXPECT_FLOAT_EQ(p->written[1], 0.0f);  // 1.499 wraps to 0, not 1
    EXPECT_FLOAT_EQ(p->written[2], 0.0f);
    EXPECT_FLOAT_EQ(model->mesh(0)->parameter(200).z, 0.75f);
    delete p;
}

TEST_F(StadiumObjects, SkinnedModelsPalettesAndParents)
{
    // Without model data: no skeleton, palette or overrides.
    pmModel bare(nullptr, nullptr, -1);
    EXPECT_EQ(bare.palette, nullptr);
    EXPECT_EQ(bare.overrides, nullptr);
    EXPECT_EQ(bare.parentBone, -1);

    zqMatrix parents[3];
    for (auto& p : parents)
        zqMatrixIdentity(&p);
    parents[2].m[3][0] = 5.0f;
    // Bone 2 of the parent array is the one moved by 5 in x. setWorld() combines it with the given
    // matrix, so world ends with 5 in x from the bone and 1 in y from w.
    auto* skinned = new pmModel(model, parents, 2);
    EXPECT_EQ(skinned->parentBone, 2);
    ASSERT_NE(skinned->palette, nullptr);
    zqMatrix w;
    zqMatrixIdentity(&w);
    w.m[3][1] = 1.0f;
    skinned->setWorld(w);
    EXPECT_FLOAT_EQ(skinned->world.m[3][0], 5.0f);
    EXPECT_FLOAT_EQ(skinned->world.m[3][1], 1.0f);
    // An override without a parent is copied into the palette.
    skinned->setParent(nullptr, -1);
    zqMatrix over[2];
    zqMatrixIdentity(&over[1]);
    over[1].m[3][2] = 7.0f;
    // The matrix at over[1] drives bone 0, and its 7 in z is found in palette[0] once
    // updateBones() has run.
    skinned->setOverride(over, 0, 1);
    skinned->updateBones();
    EXPECT_FLOAT_EQ(skinned->palette[0].m[3][2], 7.0f);
    // An external palette is not freed with the model.
    zqMatrix* external = new zqMatrix[1];
    zqMatrixIdentity(external);
    // From here the model uses memory that the test still owns. Reading it after the delete and
    // then freeing it works only if the destructor leaves it alone.
    skinned->useExternalPalette(external);
    EXPECT_EQ(skinned->externalPalette, 1);
    delete skinned;
    EXPECT_FLOAT_EQ(external[0].m[0][0], 1.0f);
    delete[] external;

    pmAttachedModel attached(model);
    attached.setWorld(w);  // no parent: unchanged
    EXPECT_FLOAT_EQ(attached.world.m[3][1], 1.0f);
    EXPECT_EQ(attached.getSkeleton(), nullptr);
    EXPECT_EQ(attached.getPalette(), nullptr);
    zqModelInstance* subs[2] = {attached.instance, nullptr};
    ASSERT_NE(subs[0], nullptr);
    const std::size_t parts = subs[0]->visibility1.size();
    mdlSetPartVisibleBits(std::uint32_t(parts), subs, 2, 0);  // past the part count: unchanged
    if (parts > 0) {
        mdlSetPartVisibleBits(0, subs, 2, 0);
        EXPECT_EQ(subs[0]->visibility1[0], 0);
        mdlSetPartVisibleBits(0, subs, 2, 1);
        EXPECT_EQ(subs[0]->visibility1[0], 1);
    }
}

TEST_F(StadiumObjects, ALightPassModelWithoutEnabledPointsDrawsNothing)
{
    mdlObjCurrent = nullptr;
    pmModelKind4 lightPass(model);
    EXPECT_EQ(lightPass.kind, 4);
    // Earlier calls are forgotten so that only those of lightPass.draw() are searched. State
    // changes are allowed; a call with "Draw" in its text fails.
    backend.clearCalls();
    lightPass.draw();
    for (const std::string& call : backend.calls())
        EXPECT_EQ(call.find("Draw"), std::string::npos) << call;
    EXPECT_EQ(zqGpuRenderState.blendEnable, 0);
}

class CutSceneSet : public sttest::StadiumTest {};

TEST_F(CutSceneSet, LoadsHoldsAndFinishesAfterLoading)
{
    ASSERT_TRUE(klvtest::copyDefaultArchive("cv_1.img"));
    startFiles();
    EXPECT_TRUE(stSDemoIsIdle());
    auto* manager = new stManager();
    stSetupRecord r;
    r.bytes[0] = 1;
    manager->setup(r);
    auto* set = new stSDemoManager();
    set->requestLoad();
    set->step();
    EXPECT_EQ(set->status(), 1);
    // A finish asked for while loading waits for the end of the load.
    set->requestFinish();
    // The wait below ends in the same state as a load that never completed, so this flag records
    // that loadState 2 was seen after some step.
    bool sawLoaded = false;
    ASSERT_TRUE(runUntil(
        [set, &sawLoaded] {
            set->step();
            sawLoaded = sawLoaded || set->loadState == 2;
        },
        [set] { return set->loadState == 0 && set->finishRequest == 0; }));
    EXPECT_TRUE(sawLoaded);
    for (stRenderObj* o : set->slots)
        EXPECT_EQ(o, nullptr);
    EXPECT_TRUE(stSDemoIsIdle());

    set->requestLoad();
    ASSERT_TRUE(runUntil([set] { set->step(); }, [set] { return set->isLoaded(); }));
    int filled = 0;
    for (stRenderObj* o : set->slots)
        if (o != nullptr) {
            ++filled;
            EXPECT_EQ(o->shown, 1);
            // Loaded objects are shown yet held, and a held object skips update() and
            // computeDepth(), as the placement test checks.
            EXPECT_EQ(o->hold, 1);
        }
    EXPECT_EQ(filled, 6);
    EXPECT_FLOAT_EQ(set->slots[3]->brightness, 1.2f);
    // A load request while loaded does nothing.
    set->requestLoad();
    set->step();
    EXPECT_TRUE(set->isLoaded());
    // The set is deleted while still loaded, so its destructor must bring the cut scene back to
    // idle.
    delete set;
    EXPECT_TRUE(stSDemoIsIdle());
    delete manager;
}

}  // namespace
