// The frame of the display scenes on the recording device: scenes in order,
// object passes, targets of the pool, effect children and composition.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "prg/draw/scene/dsDisplayFrame.h"
#include "prg/draw/scene/dsShadowProjector.h"
#include "prg/draw/scene/dsSubModel.h"
#include "prg/draw/scene/dsSceneTarget.h"
#include "prg/draw/scene/dsThreadPool.h"
#include "prg_draw_scene/dsSceneTestFixture.h"
#include "zq/zqCameraStack.h"
#include "zq/zqGpuResource.h"
#include "zq/zqGpuShader.h"
#include "zq/zqLight.h"
#include "zq/zqShaderManager.h"

using dstest::Journal;
using dstest::NotingObj;
using dstest::SceneDevice;

namespace {

// The scene ids in the order their objects drew.
std::vector<std::string> draws(const Journal& j)
{
    std::vector<std::string> out;
    for (const std::string& l : j.lines)
        if (l.find(".draw@") != std::string::npos)
            out.push_back(l);
    return out;
}

}  // namespace

TEST_F(SceneDevice, ScenesDrawInOrderKeyOrder)
{
    Journal j;
    dsScene* a = make(0x201);
    dsScene* b = make(0x400);
    b->setPriority(200);
    dsScene* parent = make(0x1200);
    dsScene* child = make(0x1200 | 0x2000);
    parent->attachChild(0, 0x80, false, child);
    for (dsScene* s : {a, b, parent, child})
        s->addObject(new NotingObj(&j, std::to_string(s->id)));
    frame();
    // Priority 200 first (128 is the default); then the lower id (higher sequence); a child with
    // a larger sub-order just before its parent.
    EXPECT_EQ(draws(j), (std::vector<std::string>{"1024.draw@1024", "513.draw@513", "12800.draw@12800",
                                                   "4608.draw@4608"}));
    EXPECT_EQ(a->drawnThisFrame, 1);
    EXPECT_EQ(child->drawnThisFrame, 1);
}

TEST_F(SceneDevice, AChildOfAnInactiveParentIsNotDrawn)
{
    Journal j;
    dsScene* parent = make(0x400);
    dsScene* child = make(0x400 | 0x4000);
    parent->attachChild(1, 0, false, child);
    child->addObject(new NotingObj(&j, "child"));
    parent->enabled = 0;
    child->drawnThisFrame = 1;
    frame();
    EXPECT_TRUE(draws(j).empty());
    EXPECT_EQ(child->drawnThisFrame, 0);
    // Its objects are not even begun.
    EXPECT_TRUE(j.lines.empty());
}

TEST_F(SceneDevice, ObjectPassesRunInOrderAndDeadObjectsGoInPassSeven)
{
    Journal j;
    dsScene* s = make(0x400);
    auto* live = new NotingObj(&j, "live");
    auto* hidden = new NotingObj(&j, "hidden");
    hidden->hidden = 1;
    auto* doomed = new NotingObj(&j, "doomed");
    bool deleted = false;
    doomed->deleted = &deleted;
    doomed->dead = 1;
    for (dsSceneObj* o : {static_cast<dsSceneObj*>(live), static_cast<dsSceneObj*>(hidden),
                          static_cast<dsSceneObj*>(doomed)})
        s->addObject(o);
    frame();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(std::count(s->objects.objects.begin(), s->objects.objects.end(), doomed), 0);
    // A dead object gets no call at all; a hidden one everything but the draw.
    for (const std::string& l : j.lines)
        EXPECT_EQ(l.find("doomed"), std::string::npos) << l;
    EXPECT_EQ(j.lines, (std::vector<std::string>{"live.frameStart@-1", "hidden.frameStart@-1", "live.beginFrame@-1",
                                                 "hidden.beginFrame@-1", "live.update@1024", "hidden.update@1024",
                                                 "live.draw@1024"}));
}

TEST_F(SceneDevice, ObjectsOfEqualFlagsSortByDepthByTheirSortMode)
{
    struct Case {
        std::uint32_t flags;
        const char* first;
    };
    // The default view looks down -z from the origin: z -1 is near, -5 far.
    for (const Case c : {Case{0x10808, "near"}, Case{0x1080C, "far"}, Case{0x1208C, "near"}}) {
        Journal j;
        dsScene* s = make(0x400);
        auto* near = new NotingObj(&j, "near", c.flags);
        auto* far = new NotingObj(&j, "far", c.flags);
        near->depthOn = far->depthOn = 1;
        near->position = {0.0f, 0.0f, -1.0f};
        far->position = {0.0f, 0.0f, -5.0f};
        s->addObject(near);
        s->addObject(far);
        frame();
        const auto d = draws(j);
        ASSERT_EQ(d.size(), 2u);
        EXPECT_EQ(d[0].rfind(c.first, 0), 0u) << std::hex << c.flags;
        EXPECT_FLOAT_EQ(near->depth, 1.0f);
        manager->destroyScene(0x400);
        delete near;
        delete far;
    }
}

TEST_F(SceneDevice, WorldObjectsOfASourceSceneDrawInTheUserScene)
{
    Journal j;
    dsScene* src = make(0x201);
    dsScene* user = make(0x400);
    user->setSource(0x201);
    src->addObject(new NotingObj(&j, "world", 0x1080C));
    src->addObject(new NotingObj(&j, "overlay", 0x100C));
    frame();
    const auto d = draws(j);
    EXPECT_NE(std::find(d.begin(), d.end(), "world.draw@1024"), d.end());
    EXPECT_EQ(std::find(d.begin(), d.end(), "overlay.draw@1024"), d.end());
    EXPECT_NE(std::find(d.begin(), d.end(), "overlay.draw@513"), d.end());
}

// The sun stands in the world. A scene drawn through a second camera (a
// picture-in-picture of the match's world) lights its models from where its
// own camera sees the sun, also when the scene drawn before it looked the
// other way and no object of its own set the light space.
TEST_F(SceneDevice, EachSceneLightsItsModelsFromTheSunAsItsOwnCameraSeesIt)
{
    struct SunReader : NotingObj {
        using NotingObj::NotingObj;
        void draw() override
        {
            NotingObj::draw();
            if (sun != nullptr)
                seen.push_back({frameSceneId, sun->worldDirection()});
        }
        zqLight* sun = nullptr;
        std::vector<std::pair<std::int32_t, zqVec4>> seen;
    };
    zqLight sun;
    sun.setKind(zqLightKindParallel);
    sun.setDirection({0.0f, -0.6f, 0.8f});
    sun.setDiffuse({1.0f, 1.0f, 1.0f, 1.0f});
    zqLightRegistryGet()->add(&sun);
    Journal j;
    dsScene* match = make(0x201);
    dsScene* window = make(0x400);
    window->setSource(0x201);
    // Both cameras at the origin, level: the match's looking down -z, the
    // window's looking down +z (half a turn about the vertical).
    match->view.setEyeTargetUp({0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    window->view.setEyeTargetUp({0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    auto* figure = new SunReader(&j, "figure", 0x1080C);
    figure->sun = &sun;
    match->addObject(figure);
    // The light space as the last scene left it: the match's.
    zqLightRegistryGet()->setWorldMatrix(match->view.getView());
    frame();
    std::vector<std::pair<std::int32_t, zqVec4>> seen = figure->seen;
    zqLightRegistryGet()->remove(&sun);
    // In a view looking down -z the sun's direction keeps its sign; half a
    // turn about y negates x and z.
    struct Case {
        std::int32_t scene;
        zqVec4 direction;
    } cases[] = {{0x201, {0.0f, -0.6f, 0.8f, 0.0f}}, {0x400, {0.0f, -0.6f, -0.8f, 0.0f}}};
    for (const Case& c : cases) {
        const auto at = std::find_if(seen.begin(), seen.end(), [&](const auto& e) { return e.first == c.scene; });
        ASSERT_NE(at, seen.end()) << "scene " << c.scene;
        EXPECT_NEAR(at->second.x, c.direction.x, 1e-5f) << "scene " << c.scene;
        EXPECT_NEAR(at->second.y, c.direction.y, 1e-5f) << "scene " << c.scene;
        EXPECT_NEAR(at->second.z, c.direction.z, 1e-5f) << "scene " << c.scene;
    }
}

// ---- the pool --------------------------------------------------------------------

TEST_F(SceneDevice, PoolTargetsAreSharedExclusiveOrReleasedByOwner)
{
    dsLayerSet& set = manager->createScene(0x400, 0)->layers;
    const dsTargetDesc shared{64, 32, 1, 2, 0, 1, 0};
    set.allocTargets(&shared, 1, 4);
    set.allocTargets(&shared, 1, 8);
    ASSERT_EQ(set.pool.size(), 1u);
    EXPECT_EQ(set.pool[0]->owners, 12u);
    EXPECT_EQ(set.pool[0]->exclusiveOwner, 0u);
    set.releaseTargets(&shared, 1, 4);
    ASSERT_EQ(set.pool.size(), 1u);
    EXPECT_EQ(set.pool[0]->owners, 8u);

    const dsTargetDesc two{32, 32, 1, 2, 0, 2, 0};
    set.allocTargets(&two, 1, 16);
    EXPECT_EQ(set.pool.size(), 3u);
    set.allocTargets(&two, 1, 32);
    EXPECT_EQ(set.pool.size(), 3u);
    EXPECT_EQ(set.pool[1]->owners, 48u);
    EXPECT_EQ(set.pool[2]->owners, 48u);

    const dsTargetDesc own{32, 32, 1, 2, 0, 2, 1};
    set.allocTargets(&own, 1, 64);
    ASSERT_EQ(set.pool.size(), 4u);
    EXPECT_EQ(set.pool[3]->exclusiveOwner, 64u);
    EXPECT_EQ(set.pool[1]->owners, 48u | 64u);
    EXPECT_EQ(set.findEntry(own, 64, 0), set.pool[3]);
    EXPECT_EQ(set.findEntry(own, 0, 1), set.pool[2]);
    EXPECT_EQ(set.findEntry(own, 0, 2), nullptr);
    set.releaseTargets(&own, 1, 64);
    EXPECT_EQ(set.pool.size(), 3u);

    // The scene's own targets outlive a purge of the layers' ones.
    const dsTargetDesc scene{128, 64, 1, 2, 0, 1, 0};
    set.allocTargets(&scene, 1, kDsSceneOwner);
    set.purgeLayerTargets();
    ASSERT_EQ(set.pool.size(), 1u);
    EXPECT_EQ(set.pool[0]->owners, kDsSceneOwner);
    EXPECT_EQ(set.pool[0]->texture->width, 128u);
}

TEST_F(SceneDevice, ATargetThatCouldNotBeMadeStaysOutOfUse)
{
    backend.script.failingTextureFormats.push_back(zqGpuFormatToD3D(2));
    int hookCalls = 0;
    static int* calls = nullptr;
    calls = &hookCalls;
    gDsTargetFailureHook = [](std::int32_t v) {
        EXPECT_EQ(v, 0);
        ++*calls;
    };
    Journal j;
    dsScene* s = make(0x400);
    gDsTargetFailureHook = nullptr;
    EXPECT_EQ(hookCalls, 1);
    s->addObject(new NotingObj(&j, "x"));
    backend.clearCalls();
    frame();
    // Nothing to bind and no picture, but the frame goes on.
    EXPECT_EQ(s->targetTexture(), nullptr);
    EXPECT_EQ(draws(j).size(), 1u);
    const dsTargetDesc d{64, 32, 1, 2, 0, 1, 0};
    EXPECT_EQ(s->layers.passTarget(d, 0), nullptr);
}

TEST_F(SceneDevice, TargetsAreRemadeAtTheScaledSizeAfterADisplayReset)
{
    dsScene* s = manager->createScene(0x400, 0);
    s->type = 3;
    s->setRenderTarget(640, 360, true);
    s->addLayers(4);
    env->backBuffer = {1920, 1080, 0};
    dsSceneManager::onDisplayReset();
    EXPECT_EQ(s->targetWidth, 960);
    EXPECT_EQ(s->targetHeight, 540);
    EXPECT_EQ(s->displayWidth, 1920);
    std::size_t sceneEntries = 0;
    for (const dsTargetEntry* e : s->layers.pool) {
        if ((e->owners & kDsSceneOwner) == 0)
            continue;
        ++sceneEntries;
        EXPECT_EQ(e->key[0], 960u);
        EXPECT_EQ(e->key[1], 540u);
    }
    EXPECT_EQ(sceneEntries, 2u);
    // The blur layer takes the scene's new size and its restore request.
    dsLayer* blur = s->layers.layer(4);
    ASSERT_NE(blur, nullptr);
    EXPECT_EQ(blur->width, 960u);
    EXPECT_EQ(blur->request & 2u, 2u);
    ASSERT_NE(s->layers.findEntry(blur->targetDescs[0], 4, 0), nullptr);
    EXPECT_EQ(s->layers.findEntry(blur->targetDescs[0], 4, 0)->texture->width, 960u);
}

TEST_F(SceneDevice, AddLayersMakesCompanionsAndSkipsPresentBits)
{
    dsScene* s = make(0x400);
    s->addLayers(0x40);
    EXPECT_EQ(s->layers.present, 0u);
    s->addLayers(4);
    EXPECT_EQ(s->layers.present, 0x44u);
    ASSERT_NE(s->layers.layer(4), nullptr);
    EXPECT_EQ(s->layers.layer(4)->drawFlags, 0xAD0Cu);
    EXPECT_EQ(s->layers.layer(64)->drawFlags, 0xA00Cu);
    EXPECT_EQ(s->layers.layer(64)->visible, 1);
    EXPECT_EQ(s->layers.layer(4)->visible, 0);
    const std::size_t objects = s->objects.objects.size();
    s->addLayers(4);
    EXPECT_EQ(s->objects.objects.size(), objects);
    // Layer 256 comes with its resolve layer 512 and hands out its copy.
    s->addLayers(0x100);
    EXPECT_EQ(s->layers.present, 0x344u);
    ASSERT_NE(s->findLayer(256), nullptr);
    EXPECT_EQ(s->findLayer(256)->width, 64u);
}

TEST_F(SceneDevice, AOneFrameRequestIsSeenInTheNextFrameOnly)
{
    dsScene* s = make(0x400);
    s->addLayers(4);
    s->layers.pending.setBlurOn(1);
    EXPECT_EQ(s->layers.pending.blurRestart, 1);
    frame();
    EXPECT_EQ(s->layers.current.blurRestart, 1);
    EXPECT_EQ(s->layers.pending.blurRestart, 0);
    EXPECT_EQ(s->layers.layer(4)->visible, 1);
    frame();
    EXPECT_EQ(s->layers.current.blurRestart, 0);
}

TEST_F(SceneDevice, TheBlurLayerMovesThePictureIntoItsOwnTarget)
{
    dsScene* s = make(0x400);
    s->addLayers(4);
    s->layers.pending.setBlurOn(1);
    frame();
    dsLayer* blur = s->layers.layer(4);
    dsTargetEntry* own = s->layers.findEntry(blur->targetDescs[0], 4, 0);
    ASSERT_NE(own, nullptr);
    // The blur's image is the picture now; it already has the scene's size
    // and format, so the resolve layer leaves it where it is.
    EXPECT_EQ(s->layers.currentEntry, own);
    EXPECT_EQ(s->layers.lastEntry, own);
    EXPECT_EQ(s->targetTexture(), own->texture);
}

// ---- effects ---------------------------------------------------------------------

TEST_F(SceneDevice, TheWideCopyOfA1280x720SceneIs1408x792AndSamplesItsMiddle)
{
    sysEnvQuality().featureTest = 0xFFFFFFFFu;
    dsScene* s = manager->createScene(0x400, 0);
    s->type = 1;
    s->enabled = 1;
    s->effects.createEffect(kDsWideCopy);
    dsScene* wide = s->effects.wideCopyScene();
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->id, 0x2400);
    EXPECT_EQ(wide->targetWidth, 1408);
    EXPECT_EQ(wide->targetHeight, 792);
    EXPECT_EQ(wide->enabled, 0);
    EXPECT_EQ(wide->parentId, 0x400);
    EXPECT_EQ(wide->orderKey & 0xFFu, 1u);

    s->effects.enableEffect(kDsWideCopy, true);
    EXPECT_EQ(wide->enabled, 1);
    backend.clearDraws();
    frame();
    // The compositor drew the wide picture over the scene with texture
    // coordinates from e to 1 - e, e = 0.1 x 0.5 / 1.1.
    bool found = false;
    for (const auto& d : backend.draws()) {
        if (d.kind != pf::GpuRecordingBackend::Draw::Kind::Memory || d.stride != 24)
            continue;
        float v[6];
        std::memcpy(v, d.vertices.data(), 24);
        EXPECT_NEAR(v[4], 0.0454545f, 1e-6f);
        EXPECT_NEAR(v[5], 0.0454545f, 1e-6f);
        std::memcpy(v, d.vertices.data() + 2 * 24, 24);
        EXPECT_NEAR(v[4], 0.9545454f, 1e-6f);
        EXPECT_NEAR(v[5], 0.9545454f, 1e-6f);
        EXPECT_FLOAT_EQ(v[0], 1279.5f);
        found = true;
    }
    EXPECT_TRUE(found);
}

TEST_F(SceneDevice, EffectsWithoutTheirFeatureBitMakeNothing)
{
    sysEnvQuality().featureTest = 0;
    dsScene* s = make(0x400);
    s->effects.createEffect(kDsWideCopy);
    s->effects.createEffect(kDsLargeTexture);
    s->effects.createEffect(kDsShadow);
    s->effects.createEffect(kDsDepthField);
    for (std::int32_t e : {kDsWideCopy, kDsLargeTexture, kDsShadow, kDsDepthField})
        EXPECT_FALSE(s->effects.effect(e)->isCreated()) << e;
    // Switching one that is not created only stores nothing visible.
    s->effects.enableEffect(kDsWideCopy, true);
    EXPECT_EQ(manager->find(0x2400), nullptr);
    s->effects.createEffect(kDsSmallTexture);
    dsScene* small = s->effects.smallTextureScene();
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->targetWidth, 512);
    EXPECT_EQ(small->targetHeight, 128);
    EXPECT_EQ(small->priority(), 160u);
    EXPECT_EQ(small->inheritOrder, 0);
}

TEST_F(SceneDevice, TheDepthChildIsEnabledExactlyWhileItHasUsers)
{
    sysEnvQuality().featureTest = 0xFFFFFFFFu;
    dsScene* s = make(0x400);
    s->effects.createEffect(kDsDepthField);
    s->effects.createEffect(kDsDepthFog);
    dsScene* depth = manager->find(0x400 | 0x10000);
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->source(), s);
    EXPECT_EQ(depth->enabled, 0);
    s->effects.enableEffect(kDsDepthField, true);
    s->effects.enableEffect(kDsDepthFog, false);
    EXPECT_EQ(depth->enabled, 1);
    EXPECT_EQ(s->layers.pending.dofOn, 1);
    s->effects.enableEffect(kDsDepthField, false);
    EXPECT_EQ(depth->enabled, 0);
    // Its switch objects bracket the world it draws.
    EXPECT_EQ(s->effects.depthOnObj->drawFlags, 0x1600Cu);
    EXPECT_EQ(s->effects.depthOffObj->drawFlags, 0x100Cu);
    manager->destroyScene(0x400);
    EXPECT_EQ(manager->find(0x400 | 0x10000), nullptr);
}

TEST_F(SceneDevice, OnlyTopLevelScenesGetAnOverlayChild)
{
    dsScene* s = manager->createScene(0x400, 0);
    dsScene* o = manager->find(0x40400);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->type, 5);
    EXPECT_EQ(o->enabled, 1);
    EXPECT_EQ(o->followParent, 1);
    EXPECT_EQ(o->orderKey & 0xFFu, 127u);
    EXPECT_EQ(o->clearSet, nullptr);
    EXPECT_EQ(o->targetObj, nullptr);
    EXPECT_EQ(s->effects.overlay(), o);
    for (std::int32_t bit : {0x2000, 0x4000, 0x8000, 0x10000, 0x20000, 0x40000}) {
        manager->createScene(0x201 | bit, 0);
        EXPECT_EQ(manager->find(0x201 | bit | 0x40000 | bit), bit == 0x40000 ? manager->find(0x40201) : nullptr);
        EXPECT_EQ(manager->find(0x201 | 0x40000 | bit) != nullptr, bit == 0x40000);
    }
}

TEST_F(SceneDevice, SetClearAndBindTargetDoNothingForAMissingScene)
{
    dsSceneEffectSet orphan(0x777);
    dsSceneSetClear(&orphan, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    dsSceneTargetObj target(0x777);
    target.draw();
    dsScene* s = make(0x400);
    dsSceneSetClear(&s->effects, 0.25f, 0.5f, 0.75f, 1.0f);
    EXPECT_FLOAT_EQ(s->clearSet->clearColours[0][2], 0.75f);
}

TEST(dsShadowFadeTable, FadeRisesFromPointFourAndIsFullFromPointFive)
{
    struct Case {
        float f, fade;
    };
    for (const Case c : {Case{0.3f, 0.0f}, Case{0.4f, 0.0f}, Case{0.45f, 0.0135f}, Case{0.5f, 0.027f},
                         Case{3.0f, 0.027f}})
        EXPECT_NEAR(dsShadowFade(c.f), c.fade, 1e-6f) << c.f;
}

TEST(dsBlobShadowAlpha, DensityAndShadeGiveTheCornerAlpha)
{
    struct Case {
        float density, shade;
        int alpha;
    };
    for (const Case c : {Case{1.0f, 0.0f, 192}, Case{1.0f, 1.0f, 134}, Case{0.5f, 0.5f, 81}, Case{0.0f, 0.3f, 0},
                         Case{2.0f, 0.0f, 255}})
        EXPECT_EQ(dsBlobShadow::alphaFor(c.density, c.shade), c.alpha) << c.density << " " << c.shade;
}

// ---- composition and the display-frame node ----------------------------------------

TEST_F(SceneDevice, TheTypeFourSceneIsComposedOntoTheBackBuffer)
{
    dsScene* s = dsDisplayFrameStart();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->type, 4);
    EXPECT_EQ(s->targetWidth, 1280);
    EXPECT_EQ(s->targetHeight, 720);
    ASSERT_NE(dsShadowProjectorGet(), nullptr);
    backend.clearDraws();
    frame();
    ASSERT_FALSE(backend.draws().empty());
    const auto& last = backend.draws().back();
    EXPECT_EQ(last.kind, pf::GpuRecordingBackend::Draw::Kind::Memory);
    float v[6];
    std::memcpy(v, last.vertices.data() + 2 * last.stride, 24);
    // The far corner at the back buffer's size, half a pixel before it.
    EXPECT_FLOAT_EQ(v[0], 1279.5f);
    EXPECT_FLOAT_EQ(v[1], 719.5f);
    // The composed picture is scene 1's target.
    ASSERT_NE(s->targetTexture(), nullptr);

    // Without a type-4 scene nothing is composed.
    s->type = 3;
    backend.clearDraws();
    frame();
    for (const auto& d : backend.draws())
        EXPECT_NE(d.kind, pf::GpuRecordingBackend::Draw::Kind::Memory) << d.stride << " " << d.type << " " << d.vertexCount;
    dsShadowProjectorDestroy();
}

namespace {

// Programs 513 (vertex) and 522 (pixel, constants 0 and 1 at registers 0
// and 1) for render modes 0 to 3, under a shader manager whose render mode
// tests set; both go when the manager ends.
struct CompositionPrograms {
    CompositionPrograms()
    {
        shaderManagerCreate(shaderManagerConfig{});
        gShaderSharedSet = new shaderSet();
        const char vsText[] = "void main() { gl_Position = vec4(0.0); }";
        const char psText[] = "out vec4 c; void main() { c = vec4(1.0); }";
        for (std::uint32_t mode = 0; mode < 4; ++mode) {
            auto vs = std::make_unique<shaderSetEntry>();
            vs->vertexShader = zqGpuCreateVertexShader(vsText, sizeof vsText - 1);
            vertex[mode] = zqGpuShaderHandle(vs->vertexShader);
            gShaderSharedSet->maps[mode][513] = std::move(vs);
            auto ps = std::make_unique<shaderSetEntry>();
            ps->pixelShader = zqGpuCreatePixelShader(psText, sizeof psText - 1);
            pixel[mode] = zqGpuShaderHandle(ps->pixelShader);
            ps->table = std::make_unique<shaderConstantTable>();
            for (std::uint16_t r = 0; r < 2; ++r)
                ps->table->constants.push_back(
                    std::make_unique<zqGpuShaderConstant>(kZqGpuShaderPixel, kZqRegisterFloat4, false, r, 4));
            gShaderSharedSet->maps[mode][522] = std::move(ps);
        }
        gDsComposeWithShader = true;
    }
    ~CompositionPrograms()
    {
        gDsComposeWithShader = false;
        shaderManagerDestroy();
    }
    pf::GpuHandle vertex[4] = {};
    pf::GpuHandle pixel[4] = {};
};

// The value of a render state as last sent before the call line `at`.
std::string stateBefore(const std::vector<std::string>& calls, std::size_t at, std::uint32_t state)
{
    std::string value = "unsent";
    const std::string prefix = "SetRenderState " + std::to_string(state) + " ";
    for (std::size_t i = 0; i < at && i < calls.size(); ++i)
        if (calls[i].rfind(prefix, 0) == 0)
            value = calls[i].substr(prefix.size());
    return value;
}

}  // namespace

TEST_F(SceneDevice, TheShaderCompositionAdjustsByTheQuadAndGivesTheStatesBack)
{
    dsScene* s = dsDisplayFrameStart();
    ASSERT_NE(s, nullptr);
    frame();
    const CompositionPrograms programs;
    ASSERT_NE(programs.pixel[0], pf::kGpuNone);
    // Colour settings of the environment are not what the copy adjusts by.
    const float keepR = env->colourR, keepContrast = env->contrast;
    env->colourR = 0.25f;
    env->contrast = 3.0f;
    struct Case {
        std::uint32_t mode;
        pf::GpuHandle vs, ps;
    };
    for (const Case c : {Case{0, programs.vertex[0], programs.pixel[0]},
                         Case{3, programs.vertex[3], programs.pixel[3]},
                         // Above mode 3 there is no vertex program; the
                         // colour adjustment stays.
                         Case{4, pf::kGpuNone, programs.pixel[0]}}) {
        SCOPED_TRACE(c.mode);
        gShaderManager->outputMode = c.mode;
        // The frame before the copy left blending on and depth writes off.
        zqGpuSetBlendOn();
        zqGpuSetDepthWrite(0);
        zqGpuFlushRenderState(&zqGpuRenderState);
        backend.clearCalls();
        backend.clearDraws();
        manager->compose();
        ASSERT_EQ(backend.draws().size(), 1u);
        EXPECT_EQ(backend.draws()[0].vertexShader, c.vs);
        EXPECT_EQ(backend.draws()[0].pixelShader, c.ps);
        const auto& calls = backend.calls();
        EXPECT_EQ(backend.matching("SetPixelShaderConstantF"),
                  (std::vector<std::string>{"SetPixelShaderConstantF 0 1 1 1 1",
                                            "SetPixelShaderConstantF 1 1 0 0 0"}));
        const std::size_t draw = std::size_t(
            std::find_if(calls.begin(), calls.end(),
                         [](const std::string& l) { return l.rfind("DrawPrimitiveUP", 0) == 0; }) -
            calls.begin());
        ASSERT_LT(draw, calls.size());
        // The copy itself: opaque and without depth.
        EXPECT_EQ(stateBefore(calls, draw, pf::gpurs::AlphaBlendEnable), "0");
        EXPECT_EQ(stateBefore(calls, draw, pf::gpurs::ZEnable), "0");
        // Afterwards the frame's own states are back.
        EXPECT_EQ(zqGpuRenderState.blendEnable, 1);
        EXPECT_EQ(zqGpuRenderState.depthWrite, 0);
    }
    env->colourR = keepR;
    env->contrast = keepContrast;
    dsShadowProjectorDestroy();
}

// Without the composition programs the copy still shows the colour
// settings: red +6 (1.16) with green and blue -6 (0.84) is the picture
// times 255, 214, 214 (0.84 x 255 = 214.2), then the picture added once
// more times 41, 0, 0 (0.16 x 255 = 40.8) with blending one plus one;
// factors that stay at or below 1 need the one draw (red +6 with overall
// -6: 0.9744 x 255 = 248.5, 248).
TEST_F(SceneDevice, ThePlainCopyScalesThePictureByTheColourFactors)
{
    dsScene* s = dsDisplayFrameStart();
    ASSERT_NE(s, nullptr);
    frame();
    const float keep[3] = {env->colourR, env->colourG, env->colourB};
    const auto colourOf = [](const pf::GpuRecordingBackend::Draw& d) {
        std::uint32_t c = 0;
        std::memcpy(&c, d.vertices.data() + 16, 4);
        return c;
    };
    struct Case {
        float r, g, b;
        std::vector<std::uint32_t> colours;
    };
    for (const Case& c : {Case{1.16f, 0.84f, 0.84f, {0xFFFFD6D6u, 0xFF290000u}},
                          Case{0.9744f, 0.84f, 0.84f, {0xFFF8D6D6u}}}) {
        SCOPED_TRACE(c.r);
        env->colourR = c.r;
        env->colourG = c.g;
        env->colourB = c.b;
        zqGpuSetBlendOn();
        zqGpuFlushRenderState(&zqGpuRenderState);
        backend.clearCalls();
        backend.clearDraws();
        manager->compose();
        ASSERT_EQ(backend.draws().size(), c.colours.size());
        for (std::size_t i = 0; i < c.colours.size(); ++i) {
            EXPECT_EQ(backend.draws()[i].stride, 28u);
            EXPECT_EQ(colourOf(backend.draws()[i]), c.colours[i]) << std::hex << colourOf(backend.draws()[i]);
        }
        const auto& calls = backend.calls();
        std::vector<std::size_t> at;
        for (std::size_t i = 0; i < calls.size(); ++i)
            if (calls[i].rfind("DrawPrimitiveUP", 0) == 0)
                at.push_back(i);
        ASSERT_EQ(at.size(), c.colours.size());
        EXPECT_EQ(stateBefore(calls, at[0], pf::gpurs::AlphaBlendEnable), "0");
        if (at.size() == 2) {
            EXPECT_EQ(stateBefore(calls, at[1], pf::gpurs::AlphaBlendEnable), "1");
            EXPECT_EQ(stateBefore(calls, at[1], pf::gpurs::SrcBlend), std::to_string(pf::gpublend::One));
            EXPECT_EQ(stateBefore(calls, at[1], pf::gpurs::DestBlend), std::to_string(pf::gpublend::One));
        }
        // The frame's own blending is back afterwards.
        EXPECT_EQ(zqGpuRenderState.blendEnable, 1);
    }
    env->colourR = keep[0];
    env->colourG = keep[1];
    env->colourB = keep[2];
    dsShadowProjectorDestroy();
}

TEST_F(SceneDevice, TheFrameNodeEndsOnlyWhenOnlySceneOneIsLeft)
{
    dsDisplayFrame node;
    make(0x201);
    EXPECT_FALSE(node.canEnd());  // step 0: the projector goes
    EXPECT_EQ(dsShadowProjectorGet(), nullptr);
    EXPECT_FALSE(node.canEnd());
    manager->destroyScene(0x201);
    EXPECT_TRUE(node.canEnd());
    EXPECT_EQ(manager->shutdownStep, 2);
    EXPECT_FALSE(node.canEnd());
    // An ending node draws nothing.
    backend.clearDraws();
    node.draw();
    EXPECT_TRUE(backend.draws().empty());
}

// ---- workers ---------------------------------------------------------------------

TEST(dsThreadPoolLife, ShutdownNeverBlocksAndFreesWhatWasQueued)
{
    const auto start = std::chrono::steady_clock::now();
    dsThreadPoolCreate();
    ASSERT_EQ(dsThreadPoolGet()->workers.size(), 4u);
    dsThreadPoolDestroy();
    EXPECT_EQ(dsThreadPoolGet(), nullptr);

    // Work of every kind is taken; what is still queued at the stop is
    // freed with the pool.
    Journal j;
    NotingObj o(&j, "job");
    dsThreadPool* p = dsThreadPoolCreate();
    p->queue(3, &o);
    p->queue(99, nullptr);
    for (int i = 0; i < 200; ++i)
        p->queue(6, nullptr);
    dsThreadPoolDestroy();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}

// ---- the ground shadow projector ---------------------------------------------------

namespace {

void lookFrom(zqVec3 eye, zqVec3 at)
{
    cameraView& v = cameraStackGet()->view();
    v.setEyeTargetUp(at, eye, {0.0f, 1.0f, 0.0f});
    v.setPerspective(0.95f, 16.0f / 9.0f, 0.0f, 0.0f);
    v.setNear(0.1f);
    v.setFar(500.0f);
}

}  // namespace

TEST_F(SceneDevice, TheShadowChildIsDrawnOnlyWhileTheGroundIsInSight)
{
    sysEnvQuality().featureTest = kDsFeatureShadow | kDsFeatureShadowTex;
    dsScene* s = dsDisplayFrameStart();
    ASSERT_NE(s, nullptr);
    dsScene* shadow = manager->find(0x20001);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->targetWidth, 1408);
    EXPECT_EQ(shadow->depthCreated, 0);
    EXPECT_FLOAT_EQ(shadow->effects.scale, 1.1f);
    dsShadowProjector* p = dsShadowProjectorGet();
    ASSERT_NE(p, nullptr);
    dsShadowItem* item = p->item(0x20001);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->sceneId, 1);
    s->effects.enableEffect(kDsShadow, true);
    EXPECT_TRUE(p->isShown(0x20001));

    // Close over the ground: in sight, full fade, a band 1.5 deep.
    lookFrom({0.0f, 1.5f, 0.0f}, {0.0f, 0.0f, -2.0f});
    frame();
    EXPECT_EQ(item->inSight, 1);
    EXPECT_EQ(shadow->enabled, 1);
    EXPECT_FLOAT_EQ(item->fade, 0.027f);
    EXPECT_NEAR(item->farDepth - item->nearDepth, 1.5f, 1e-4f);
    EXPECT_GE(item->box[0], -105.0f);
    EXPECT_LE(item->box[1], 105.0f);
    EXPECT_LT(item->box[2], item->box[3]);
    std::vector<dsShadowVertex> vertices;
    std::vector<std::uint16_t> indices;
    item->buildMesh(&vertices, &indices);
    ASSERT_GT(vertices.size(), 6u);
    EXPECT_LE(vertices.size(), 8191u);
    EXPECT_LE(indices.size(), 9215u);
    EXPECT_EQ(item->primitiveCount, indices.size());
    for (const dsShadowVertex& v : vertices) {
        EXPECT_FLOAT_EQ(v.y, 0.01f);
        EXPECT_GE(v.u, -1e-6f);
        EXPECT_LE(v.u, 0.027f + 1e-6f);
        EXPECT_FLOAT_EQ(v.v, 0.0f);
    }
    // Lines after the first join the strip with two repeated indices.
    ASSERT_GT(indices.size(), 8u);
    EXPECT_EQ(indices[6], indices[5]);
    EXPECT_EQ(indices[7], 6u);

    // Up at the sky: nothing of the ground, the child is not drawn.
    lookFrom({0.0f, 1.5f, 0.0f}, {0.0f, 5.0f, -2.0f});
    frame();
    EXPECT_EQ(item->inSight, 0);
    EXPECT_EQ(item->visible, 0);
    EXPECT_EQ(shadow->enabled, 0);
    EXPECT_EQ(shadow->drawnThisFrame, 0);

    // Far above the pitch: the ground is too far for the band.
    lookFrom({0.0f, 80.0f, 60.0f}, {0.0f, 0.0f, 0.0f});
    frame();
    EXPECT_EQ(item->inSight, 0);
    dsShadowProjectorDestroy();
}

TEST_F(SceneDevice, RemovingTheLastItemKillsTheContainer)
{
    make(1);
    dsShadowProjector* p = dsShadowProjectorCreate();
    p->addChild(0x20001);
    dsShadowContainer* first = p->container;
    ASSERT_NE(first, nullptr);
    p->removeChild(0x20001);
    EXPECT_EQ(p->container, nullptr);
    EXPECT_EQ(first->dead, 1);
    p->addChild(0x20001);
    EXPECT_NE(p->container, nullptr);
    EXPECT_FALSE(p->isShown(0x777));
    p->show(0x777, true);
    dsShadowProjectorDestroy();
}
