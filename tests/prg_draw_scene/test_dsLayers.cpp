// The capture, depth atmosphere and depth-of-field layers of a scene's layer
// set on the recording device: which layers a flag word makes, their target
// descriptions, what a capture request copies and reads back, the restore
// after a display reset, and the two curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "prg/draw/scene/dsCaptureLayer.h"
#include "prg/draw/scene/dsDepthLayer.h"
#include "tests/prg_draw_scene/dsSceneTestFixture.h"
#include "zq/zqGpuResource.h"

using dstest::SceneDevice;

namespace {

// The description as seven words, in the order width, height, levels, format, multisample, count,
// exclusive, so that one comparison covers them all.
std::vector<std::uint32_t> descWords(const dsTargetDesc& d)
{
    return {d.width, d.height, d.levels, d.format, d.multisample, d.count, d.exclusive};
}

pf::GpuHandle handleOf(const zqGpuTexture* t) { return t != nullptr ? t->texture.load() : pf::kGpuNone; }

// The draws from memory the recording device saw.
std::size_t quadDraws(const pf::GpuRecordingBackend& b) { return b.count("DrawPrimitiveUP"); }

// Compares whole lines, so a search for handle 5 does not match a call with handle 55.
bool logged(const pf::GpuRecordingBackend& b, const std::string& line)
{
    const auto& calls = b.calls();
    return std::find(calls.begin(), calls.end(), line) != calls.end();
}

// The texture handles bound on a stage, in order.
std::vector<pf::GpuHandle> boundOn(const pf::GpuRecordingBackend& b, std::uint32_t stage)
{
    std::vector<pf::GpuHandle> out;
    // The space after the stage number keeps stage 1 from matching stage 10.
    const std::string prefix = "SetTexture " + std::to_string(stage) + " ";
    for (const std::string& c : b.calls())
        if (c.rfind(prefix, 0) == 0) {
            const pf::GpuHandle h = pf::GpuHandle(std::stoul(c.substr(prefix.size())));
            // Calls that unbind a stage are left out, so the list's size is the number of real
            // textures bound.
            if (h != pf::kGpuNone)
                out.push_back(h);
        }
    return out;
}

// Byte i is seed + 7 x i modulo 256: seed 3 gives 3, 10, 17. Since 7 is odd, no value repeats
// within 256 bytes, so shifted or swapped data shows up.
std::vector<std::uint8_t> pattern(std::size_t n, std::uint8_t seed)
{
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = std::uint8_t(seed + i * 7);
    return v;
}

}  // namespace

// ---- which layers, in which order, of what size ------------------------------------

TEST_F(SceneDevice, AFlagWordMakesItsLayersWithTheirCompanionsInBitOrder)
{
    struct Case {
        std::uint32_t flags;
        std::uint32_t present;
        std::vector<std::int32_t> order;
    };
    // The present word may hold more than was asked for: 0x20 gives 0x60 because layer 32 brings
    // layer 64, and 0x100 gives 0x300 because layer 256 brings layer 512.
    const Case cases[] = {
        {0x100, 0x300, {256, 512}},
        {0x98, 0x2D8, {8, 16, 64, 128, 512}},
        {0x3, 0x43, {1, 2, 64}},
        {0x20, 0x60, {32, 64}},
    };
    std::int32_t id = 0x400;
    for (const Case& c : cases) {
        dsScene* s = make(id++);
        // The scene may already hold other objects, so only those added from this index on are
        // looked at, and the cast skips any that are not layers.
        const std::size_t before = s->objects.objects.size();
        s->addLayers(c.flags);
        EXPECT_EQ(s->layers.present, c.present) << c.flags;
        // Layers join the scene's objects as they are made.
        std::vector<std::int32_t> made;
        for (std::size_t i = before; i < s->objects.objects.size(); ++i)
            if (auto* l = dynamic_cast<dsLayer*>(s->objects.objects[i]))
                made.push_back(l->flag);
        EXPECT_EQ(made, c.order) << c.flags;
        // A second call makes nothing.
        const std::size_t objects = s->objects.objects.size();
        s->addLayers(c.flags);
        EXPECT_EQ(s->objects.objects.size(), objects);
    }
}

TEST_F(SceneDevice, LayersTakeTheirSizeFromTheSceneType)
{
    struct Case {
        std::int32_t type;
        std::uint32_t w, h;
    };
    // Types 1 and 5 the display, 3 and 4 the scene's targets, others none.
    const Case cases[] = {{1, 1280, 720}, {5, 1280, 720}, {3, 64, 32}, {4, 64, 32}, {2, 0, 0}, {0, 0, 0}};
    std::int32_t id = 0x400;
    for (const Case& c : cases) {
        dsScene* s = make(id++);
        // The type has to be set before the layers are added, since their sizes are checked
        // straight away with no frame in between.
        s->type = c.type;
        s->addLayers(0x80);
        const dsLayer* l = s->layers.layer(128);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->width, c.w) << c.type;
        EXPECT_EQ(l->height, c.h) << c.type;
        EXPECT_EQ(descWords(l->targetDescs[0]), (std::vector<std::uint32_t>{c.w, c.h, 1, 2, 0, 1, 1})) << c.type;
    }
}

TEST_F(SceneDevice, EachLayerDescribesItsTargets)
{
    dsScene* s = make(0x400, 320, 180);
    // The layer 16 values go in before addLayers, which describes that layer's targets from them.
    s->layers.pending.width16 = 0;
    s->layers.pending.height16 = 24;
    s->layers.pending.format16 = 2;
    s->layers.pending.count16 = 3;
    // 0x1BF is every bit from 1 to 256 except 64.
    s->addLayers(0x1BF);
    using W = std::vector<std::uint32_t>;
    // Layer 32 is 128 x 72 whatever the scene's size, here 320 x 180.
    EXPECT_EQ(descWords(s->layers.layer(32)->targetDescs[0]), (W{128, 72, 1, 2, 0, 1, 1}));
    EXPECT_EQ(descWords(s->layers.layer(128)->targetDescs[0]), (W{320, 180, 1, 2, 0, 1, 1}));
    EXPECT_EQ(descWords(s->layers.layer(256)->targetDescs[0]), (W{320, 180, 1, 2, 0, 1, 1}));
    // Layer 16 from width16 .. count16, a width of 0 taken as 1.
    auto* l16 = static_cast<dsCaptureLayer*>(s->layers.layer(16));
    EXPECT_EQ(descWords(l16->targetDescs[0]), (W{1, 24, 1, 2, 0, 3, 3}));
    // One readback per target: count16 of 3 gives three, and the width follows the corrected 1
    // rather than the 0 asked for.
    EXPECT_EQ(l16->readbackCount, 3u);
    EXPECT_EQ(l16->readbackWidth, 1u);
    // Layer 8 writes layer 128's target and has none of its own.
    EXPECT_EQ(s->layers.layer(8)->targetDescCount, 0u);
    EXPECT_EQ(static_cast<dsCaptureLayer*>(s->layers.layer(8))->readbackCount, 1u);
    // findLayer gives a layer's own target texture, while layers.layer gives the layer object.
    // Layer 8 therefore exists but has no texture to find.
    EXPECT_EQ(s->findLayer(8), nullptr);
    EXPECT_EQ(s->findLayer(32)->width, 128u);

    const dsLayer* fog = s->layers.layer(1);
    const dsLayer* dof = s->layers.layer(2);
    // The last word is 0 for a shared target, where the capture layers above have their count.
    // Layers with equal descriptions can then use the same entry.
    EXPECT_EQ(descWords(fog->targetDescs[0]), (W{320, 180, 1, 2, 0, 1, 0}));
    ASSERT_EQ(dof->targetDescCount, 3u);
    EXPECT_EQ(descWords(dof->targetDescs[0]), (W{320, 180, 1, 2, 0, 1, 0}));
    EXPECT_EQ(descWords(dof->targetDescs[1]), (W{160, 90, 1, 2, 0, 1, 0}));
    // Each step halves the size, 320 x 180 to 160 x 90 to 80 x 45, and the smallest comes twice,
    // found under indices 0 and 1.
    EXPECT_EQ(descWords(dof->targetDescs[2]), (W{80, 45, 1, 2, 0, 2, 0}));
    // The atmosphere's target is the depth of field's full-size one.
    const dsTargetEntry* shared = s->layers.findEntry(fog->targetDescs[0], 0, 0);
    ASSERT_NE(shared, nullptr);
    // The owner bits are the layer flags, so 3 means that layers 1 and 2 both hold this entry.
    EXPECT_EQ(shared->owners & 3u, 3u);
    EXPECT_NE(s->layers.findEntry(dof->targetDescs[2], 0, 1), nullptr);
    EXPECT_EQ(s->findLayer(1), nullptr);
    EXPECT_EQ(s->findLayer(2), nullptr);
}

// ---- captures --------------------------------------------------------------------------

TEST_F(SceneDevice, ACaptureRequestCopiesInTheNextFrameOnly)
{
    dsScene* s = make(0x400, 64, 32);
    s->addLayers(0x80);
    // One frame runs first so that the log cleared below holds nothing from setting the scene up.
    frame();
    backend.clearCalls();
    // Requests go into the pending values. The layer sees them when the next frame begins, so it
    // is still not visible on the following line.
    s->layers.pending.capture128 = 1;
    // Written during this frame's game step: nothing yet.
    EXPECT_EQ(s->layers.layer(128)->visible, 0);
    frame();
    // An exclusive target is looked up with its layer's flag as owner, where shared ones are
    // looked up with 0.
    const dsTargetEntry* own = s->layers.findEntry(s->layers.layer(128)->targetDescs[0], 128, 0);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(quadDraws(backend), 1u);
    EXPECT_TRUE(logged(backend, "SetRenderTarget 0 " + std::to_string(own->surface->handle())));
    EXPECT_EQ(s->layers.layer(128)->visible, 0);
    // The request is used up by the frame that served it. The further frame below draws nothing
    // for that reason.
    EXPECT_EQ(s->layers.layer(128)->request, 0u);
    // The picture stays the scene's own.
    EXPECT_NE(s->targetTexture(), own->texture);
    backend.clearCalls();
    frame();
    EXPECT_EQ(quadDraws(backend), 0u);
}

TEST_F(SceneDevice, ACaptureFiltersLinearlyOnlyWhenTheSizesDiffer)
{
    struct Case {
        std::uint32_t flag;
        std::uint32_t w, h;
        std::uint32_t filter;
    };
    // Layer 32 has a fixed 128 x 72 target, so a 1280 x 720 scene needs scaling and filter 2,
    // while a 128 x 72 scene is copied texel for texel with filter 1. Layer 128 has the scene's
    // size and takes filter 1.
    const Case cases[] = {{32, 1280, 720, 2}, {128, 64, 32, 1}, {32, 128, 72, 1}};
    std::int32_t id = 0x400;
    for (const Case& c : cases) {
        dsScene* s = make(id++, c.w, c.h);
        s->addLayers(c.flag);
        // Start from the other filter so that the device sees the change.
        const std::uint32_t other = c.filter == 1 ? 2 : 1;
        zqGpu::setSamplerState(0, 3, other);
        zqGpu::setSamplerState(0, 4, other);
        if (c.flag == 32)
            s->layers.pending.capture32 = 1;
        else
            s->layers.pending.capture128 = 1;
        backend.clearCalls();
        frame();
        // Sampler states 5 and 6 are the device's magnifying and minifying filters, numbered 3 and
        // 4 in the calls above.
        EXPECT_TRUE(logged(backend, "SetSamplerState 0 5 " + std::to_string(c.filter))) << c.flag << " " << c.w;
        EXPECT_TRUE(logged(backend, "SetSamplerState 0 6 " + std::to_string(c.filter))) << c.flag << " " << c.w;
        const dsTargetEntry* own = s->layers.findEntry(s->layers.layer(std::int32_t(c.flag))->targetDescs[0],
                                                       c.flag, 0);
        ASSERT_NE(own, nullptr);
        // The first word of an entry's key is its width.
        EXPECT_EQ(own->key[0], c.flag == 32 ? 128u : c.w);
        EXPECT_TRUE(logged(backend, "SetRenderTarget 0 " + std::to_string(own->surface->handle())));
        // Each case's scene goes before the next is made, so its draws cannot end up in the next
        // case's log.
        manager->destroyScene(s->id);
    }
}

TEST_F(SceneDevice, Capture8GoesThroughLayer128IntoItsReadbackTexture)
{
    dsScene* s = make(0x400, 16, 8);
    s->addLayers(0x88);
    auto* l8 = static_cast<dsCaptureLayer*>(s->layers.layer(8));
    const dsTargetEntry* target128 = s->layers.findEntry(s->layers.layer(128)->targetDescs[0], 128, 0);
    ASSERT_NE(target128, nullptr);
    // What the device would have drawn into layer 128's target.
    const std::vector<std::uint8_t> picture = pattern(16 * 8 * 4, 3);
    // The recording device logs draws without producing pixels, so the picture is put into the
    // target by hand. The readback then has something to carry over.
    ASSERT_TRUE(backend.setPixels(handleOf(target128->texture), picture));
    s->layers.pending.capture8 = 1;
    backend.clearCalls();
    frame();
    EXPECT_EQ(quadDraws(backend), 1u);
    EXPECT_TRUE(logged(backend, "SetRenderTarget 0 " + std::to_string(target128->surface->handle())));
    ASSERT_NE(l8->readbackTextures[0], nullptr);
    // Equal bytes show that the data came out of layer 128's target, the only place the pattern
    // was put.
    EXPECT_EQ(backend.pixels(handleOf(l8->readbackTextures[0])), picture);
    EXPECT_EQ(l8->visible, 0);

    // Without layer 128 there is nothing to copy into nor to read.
    dsScene* alone = make(0x401, 16, 8);
    alone->addLayers(0x8);
    auto* lone8 = static_cast<dsCaptureLayer*>(alone->layers.layer(8));
    alone->layers.pending.capture8 = 1;
    backend.clearCalls();
    frame();
    EXPECT_EQ(quadDraws(backend), 0u);
    EXPECT_EQ(backend.count("GetRenderTargetData"), 0u);
    // The request is dropped although it could not be served, so it does not wait for a layer 128
    // to turn up later.
    EXPECT_EQ(lone8->request, 0u);
    EXPECT_EQ(lone8->visible, 0);
}

TEST_F(SceneDevice, Capture16FillsTheAskedReadbackAndIgnoresOnesBeyondItsCount)
{
    dsScene* s = make(0x400, 64, 32);
    s->layers.pending.width16 = 8;
    s->layers.pending.height16 = 4;
    s->layers.pending.format16 = 2;
    s->layers.pending.count16 = 4;
    s->addLayers(0x10);
    auto* l16 = static_cast<dsCaptureLayer*>(s->layers.layer(16));
    ASSERT_EQ(l16->readbackCount, 4u);
    std::vector<const dsTargetEntry*> targets;
    // The four targets get the seeds 1, 41, 81 and 121, so a readback from the wrong one cannot
    // pass for the right one.
    for (std::uint32_t i = 0; i < 4; ++i) {
        targets.push_back(s->layers.findEntry(l16->targetDescs[0], 16, i));
        ASSERT_NE(targets.back(), nullptr);
        ASSERT_TRUE(backend.setPixels(handleOf(targets.back()->texture), pattern(8 * 4 * 4, std::uint8_t(40 * i + 1))));
    }
    s->layers.pending.requestCapture16(2);
    backend.clearCalls();
    frame();
    // The request's index chooses both the target drawn into and the readback texture filled, here
    // 2 for each.
    EXPECT_TRUE(logged(backend, "SetRenderTarget 0 " + std::to_string(targets[2]->surface->handle())));
    for (std::uint32_t i = 0; i < 4; ++i) {
        const std::vector<std::uint8_t> got = backend.pixels(handleOf(l16->readbackTextures[i]));
        if (i == 2)
            EXPECT_EQ(got, pattern(8 * 4 * 4, 81));
        else
            EXPECT_TRUE(std::all_of(got.begin(), got.end(), [](std::uint8_t b) { return b == 0; })) << i;
    }

    // Index 4 of 4: nothing copied, nothing read.
    s->layers.pending.requestCapture16(4);
    backend.clearCalls();
    frame();
    EXPECT_EQ(quadDraws(backend), 0u);
    EXPECT_EQ(backend.count("GetRenderTargetData"), 0u);
    // The picture read back earlier survives a refused request.
    EXPECT_EQ(backend.pixels(handleOf(l16->readbackTextures[2])), pattern(8 * 4 * 4, 81));
}

TEST_F(SceneDevice, AReadbackOfAnotherSizeIsClearedToZero)
{
    dsScene* s = make(0x400, 64, 32);
    s->layers.pending.width16 = 8;
    s->layers.pending.height16 = 4;
    s->layers.pending.format16 = 2;
    s->layers.pending.count16 = 1;
    s->addLayers(0x10);
    auto* l16 = static_cast<dsCaptureLayer*>(s->layers.layer(16));
    // Filled with a pattern first, so that the zeros at the end must have been written by the
    // mismatched readback.
    ASSERT_TRUE(backend.setPixels(handleOf(l16->readbackTextures[0]), pattern(8 * 4 * 4, 9)));
    // New targets of 16 x 4; the readback textures keep their 8 x 4.
    s->layers.pending.release16 = 1;
    // Release and create are asked for in the same frame. The old targets go and the new ones take
    // the width set below.
    s->layers.pending.create16 = 1;
    s->layers.pending.width16 = 16;
    frame();
    ASSERT_EQ(s->layers.findEntry(l16->targetDescs[0], 16, 0)->key[0], 16u);
    // The old 8 x 4 description finds nothing any more, so the targets were replaced and not added
    // to.
    EXPECT_EQ(s->layers.findEntry(dsTargetDesc{8, 4, 1, 2, 0, 1, 1}, 16, 0), nullptr);
    const dsTargetEntry* target = s->layers.findEntry(l16->targetDescs[0], 16, 0);
    ASSERT_TRUE(backend.setPixels(handleOf(target->texture), pattern(16 * 4 * 4, 5)));
    s->layers.pending.requestCapture16(0);
    frame();
    // A 16 x 4 target cannot be copied into an 8 x 4 texture. The 128 bytes become zero and keep
    // neither the old pattern nor a part of the new one.
    EXPECT_EQ(backend.pixels(handleOf(l16->readbackTextures[0])), std::vector<std::uint8_t>(8 * 4 * 4, 0));
}

TEST_F(SceneDevice, AfterADisplayResetLayers16And8RestoreTheirPicturesUnasked)
{
    dsScene* s = make(0x400, 64, 32);
    s->layers.pending.width16 = 8;
    s->layers.pending.height16 = 4;
    s->layers.pending.format16 = 2;
    s->layers.pending.count16 = 3;
    s->addLayers(0x98);
    frame();
    auto* l8 = static_cast<dsCaptureLayer*>(s->layers.layer(8));
    auto* l16 = static_cast<dsCaptureLayer*>(s->layers.layer(16));
    // A static call on the manager, made without naming the scene. The next frame does the
    // restoring.
    dsSceneManager::onDisplayReset();
    backend.clearCalls();
    frame();
    // Three readbacks of layer 16 into its targets, one of layer 8 into
    // layer 128's, each from its readback texture.
    EXPECT_EQ(quadDraws(backend), 4u);
    std::vector<pf::GpuHandle> expected;
    expected.push_back(handleOf(l8->readbackTextures[0]));
    for (std::uint32_t i = 0; i < 3; ++i)
        expected.push_back(handleOf(l16->readbackTextures[i]));
    // Both lists are sorted because the test asks only that each readback texture is bound once,
    // not in which order the layers restore.
    std::vector<pf::GpuHandle> bound = boundOn(backend, 0);
    std::sort(bound.begin(), bound.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(bound, expected);
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(logged(backend, "SetRenderTarget 0 " +
                                        std::to_string(s->layers.findEntry(l16->targetDescs[0], 16, i)->surface->handle())));
    // A restore leaves no trace in the layers' state: nothing stays visible and no request remains
    // to run again.
    for (std::int32_t bit : {8, 16, 128}) {
        EXPECT_EQ(s->layers.layer(bit)->visible, 0) << bit;
        EXPECT_EQ(s->layers.layer(bit)->request, 0u) << bit;
    }
    // Restored once only.
    backend.clearCalls();
    frame();
    EXPECT_EQ(quadDraws(backend), 0u);

    // With the display settings' restore flag clear nothing is drawn back.
    zqGpuDisplaySettings.restoreTargets = 0;
    dsSceneManager::onDisplayReset();
    backend.clearCalls();
    frame();
    // Put back before the check, so the shared setting is right again whatever the check says.
    zqGpuDisplaySettings.restoreTargets = 1;
    EXPECT_EQ(quadDraws(backend), 0u);
}

TEST_F(SceneDevice, Layer256CopiesEveryFrameAndTheResolveReadsItsCopy)
{
    // A display format other than the capture's makes the resolve copy.
    const std::int32_t savedFormat = env->colourFormat;
    // The format differs only while the layers are made, which is enough for the resolve to choose
    // copying. The frames below run with the saved one.
    env->colourFormat = 16;
    dsScene* s = make(0x400, 64, 32);
    s->addLayers(0x100);
    env->colourFormat = savedFormat;
    ASSERT_EQ(s->layers.present, 0x300u);
    // Unlike layers 1 and 2, layer 256 has an exclusive target, so its copy can be found by flag.
    zqGpuTexture* copy = s->findLayer(256);
    ASSERT_NE(copy, nullptr);
    const dsTargetEntry* resolveTarget = s->layers.findEntry(s->layers.layer(512)->targetDescs[0], 0, 0);
    ASSERT_NE(resolveTarget, nullptr);
    for (int f = 0; f < 2; ++f) {
        backend.clearCalls();
        frame();
        // The copy, then the resolve reading it.
        EXPECT_EQ(quadDraws(backend), 2u) << f;
        const std::vector<pf::GpuHandle> bound = boundOn(backend, 0);
        ASSERT_EQ(bound.size(), 2u);
        // The second texture bound is the copy made by the first draw, which fixes the order of
        // the two layers.
        EXPECT_EQ(bound[1], handleOf(copy));
        // It stays visible after the frame, where the captures made on request go back to 0.
        EXPECT_EQ(s->layers.layer(256)->visible, 1);
        // The resolve comes last, so its target becomes the scene's picture.
        EXPECT_EQ(s->targetTexture(), resolveTarget->texture);
    }
}

// ---- curves --------------------------------------------------------------------------------

TEST(dsAtmosphereCurve, TheDefaultsGive15Near167NeutralAnd74FarTexels)
{
    // The curve has 256 texels of four bytes, and the three counts add up to that: 15 + 167 + 74 =
    // 256.
    const dsLayerParams p;
    std::uint8_t texels[1024] = {};
    const dsAtmosphereCurveCounts n = dsFillAtmosphereCurve(p, texels);
    EXPECT_EQ(n.nearTexels, 15u);
    EXPECT_EQ(n.neutralTexels, 167u);
    EXPECT_EQ(n.farTexels, 74u);
    // Near start (t = 1): alpha 127.5 x 1.5, red 127.5 x 1.1, green
    // 255 x (0.5 - 0.05); bytes blue, green, red, alpha.
    EXPECT_EQ(texels[0], 0);
    // Products are cut, not rounded: 255 x 0.45 = 114.75 gives 114, 140.25 gives 140 and 191.25
    // gives 191.
    EXPECT_EQ(texels[1], 114);
    EXPECT_EQ(texels[2], 140);
    EXPECT_EQ(texels[3], 191);
    // A neutral texel.
    EXPECT_EQ(std::vector<std::uint8_t>(texels + 4 * 100, texels + 4 * 101), (std::vector<std::uint8_t>{0, 127, 127, 127}));
    // The far range starts at t = (z - 50) / 20 with z = 1 + 182 x 0.26953125.
    const float t = (1.0f + 182.0f * 0.26953125f - 50.0f) / 20.0f;
    // Texel 182 is the first far one, after 15 + 167. There z is about 50.055 and t about 0.0027,
    // so alpha has only just begun to fall from its neutral value.
    EXPECT_EQ(texels[4 * 182 + 3], std::uint8_t(127.5f * (1.0f + t * (0.5f - 1.0f))));
    EXPECT_EQ(texels[4 * 182 + 2], std::uint8_t(127.5f * (1.0f + t * (0.9f - 1.0f))));
}

TEST(dsAtmosphereCurve, NearValueAIsHeldTo0To2)
{
    struct Case {
        float nearValueA;
        std::uint8_t alpha;
    };
    // The first texel's alpha is 127.5 times the held value: 2 gives 255 and 1 gives 127. Unheld,
    // 3 would give 382.5, which does not fit a byte.
    const Case cases[] = {{3.0f, 255}, {2.0f, 255}, {0.0f, 0}, {-1.0f, 0}, {1.0f, 127}};
    for (const Case& c : cases) {
        dsLayerParams p;
        p.nearValueA = c.nearValueA;
        std::uint8_t texels[1024] = {};
        dsFillAtmosphereCurve(p, texels);
        EXPECT_EQ(texels[3], c.alpha) << c.nearValueA;
    }
}

TEST(dsDofCurve, ValuesBecomeBytesInTheAlphaPlaceOfEitherFormat)
{
    float curve[256];
    for (int i = 0; i < 256; ++i)
        curve[i] = i < 128 ? 1.0f : (i < 192 ? 0.0f : 0.5f);
    std::uint8_t a8[256] = {};
    // Format 40 takes one byte per value and format 16 takes four with the value in the last, so
    // the buffers are 256 and 1024 bytes. A value of 0.5 becomes 127.5 and is cut to 127.
    dsFillDofCurve(curve, 40, a8);
    EXPECT_EQ(a8[0], 255);
    EXPECT_EQ(a8[127], 255);
    EXPECT_EQ(a8[128], 0);
    EXPECT_EQ(a8[200], 127);
    std::uint8_t argb[1024];
    // The filler shows that the three colour bytes are really written as zero and not just
    // skipped.
    std::fill(std::begin(argb), std::end(argb), 0xEE);
    dsFillDofCurve(curve, 16, argb);
    EXPECT_EQ(std::vector<std::uint8_t>(argb, argb + 4), (std::vector<std::uint8_t>{0, 0, 0, 255}));
    EXPECT_EQ(std::vector<std::uint8_t>(argb + 4 * 200, argb + 4 * 201), (std::vector<std::uint8_t>{0, 0, 0, 127}));
}

// ---- depth layers on the device --------------------------------------------------------

namespace {

// A scene of 64 x 32 with its depth child and both depth layers.
dsScene* depthScene(dsSceneManager* manager, std::int32_t id)
{
    sysEnvQuality().featureTest = 0xFFFFFFFFu;
    dsScene* s = manager->createScene(id, 0);
    // Type 3 makes the layers take the size of the scene's own target, which is set next.
    s->type = 3;
    // Format 16 keeps the scene's own target out of the layers' shared ones.
    s->setRenderTarget(64, 32, 1, 16, 0, 6, true);
    s->enabled = 1;
    // Both effects are created here but not switched on. Each test enables the one it needs, or
    // neither.
    s->effects.createEffect(kDsDepthField);
    s->effects.createEffect(kDsDepthFog);
    return s;
}

}  // namespace

TEST_F(SceneDevice, WithoutADepthPictureTheDepthLayersDrawNothing)
{
    dsScene* s = depthScene(manager, 0x400);
    // Switched on in the parameters only: the depth child stays disabled
    // and never has a picture.
    s->layers.pending.atmosphereOn = 1;
    s->layers.pending.dofOn = 1;
    const dsTargetEntry* own = s->layers.findEntry(s->colourDesc, 0, 0);
    for (int f = 0; f < 2; ++f) {
        backend.clearCalls();
        frame();
        EXPECT_EQ(quadDraws(backend), 0u);
        // With nothing drawn, the current entry stays the scene's own target, so whatever comes
        // after the depth layers still gets the unchanged picture.
        EXPECT_EQ(s->layers.currentEntry, own);
    }
    // The curve index moves only when the layer draws, so it is still at its start after two
    // frames.
    EXPECT_EQ(static_cast<dsDepthOfFieldLayer*>(s->layers.layer(2))->curveIndex, 0u);
}

TEST_F(SceneDevice, TheDepthOfFieldRunsItsChainAndAlternatesItsCurves)
{
    dsScene* s = depthScene(manager, 0x400);
    s->effects.enableEffect(kDsDepthField, true);
    auto* dof = static_cast<dsDepthOfFieldLayer*>(s->layers.layer(2));
    // The recording device makes 8-bit alpha textures.
    EXPECT_EQ(dof->curveFormat, 40u);
    frame();
    std::vector<pf::GpuHandle> curves;
    for (int f = 0; f < 2; ++f) {
        backend.clearCalls();
        // The passes add up as 1 + 4 + 2 + 2 = 9.
        frame();
        // Merge, four near passes, two far passes, two blends.
        EXPECT_EQ(quadDraws(backend), 9u) << f;
        const std::vector<pf::GpuHandle> stage2 = boundOn(backend, 2);
        ASSERT_EQ(stage2.size(), 1u);
        curves.push_back(stage2[0]);
        const dsTargetEntry* full = s->layers.findEntry(dof->targetDescs[0], 0, 0);
        EXPECT_EQ(s->layers.currentEntry, full);
    }
    // Two frames in a row bind different curve textures, so the one bound by the previous frame is
    // not the one in use now.
    EXPECT_EQ(curves[0], handleOf(dof->curveTextures[1]));
    EXPECT_EQ(curves[1], handleOf(dof->curveTextures[0]));
    // The depth picture is the child's on stage 1.
    EXPECT_EQ(boundOn(backend, 1), std::vector<pf::GpuHandle>{handleOf(s->effects.depthTexture())});
}

TEST_F(SceneDevice, WithOneSharedFullSizeTargetTheMergeRunsButNoFarBlur)
{
    dsScene* s = depthScene(manager, 0x400);
    s->effects.enableEffect(kDsDepthField, true);
    // Drop the resolve layer's two full-size targets, which share the key:
    // one full-size shared target is left (the atmosphere's, also the
    // depth of field's).
    dsLayer* resolve = s->layers.layer(64);
    // The far blur needs a second full-size shared target, and the resolve layer's entries would
    // provide it. The asserts below confirm that index 0 remains and index 1 is gone.
    s->layers.releaseTargets(resolve->targetDescs, resolve->targetDescCount, 64);
    auto* dof = static_cast<dsDepthOfFieldLayer*>(s->layers.layer(2));
    const dsTargetEntry* full = s->layers.findEntry(dof->targetDescs[0], 0, 0);
    ASSERT_NE(full, nullptr);
    ASSERT_EQ(s->layers.findEntry(dof->targetDescs[0], 0, 1), nullptr);
    frame();
    backend.clearCalls();
    frame();
    // Merge and the four near passes; no far blur, so no blend either.
    EXPECT_EQ(quadDraws(backend), 5u);
    EXPECT_EQ(s->layers.currentEntry, full);
}

TEST_F(SceneDevice, TheAtmosphereDrawsIntoTheSharedTargetWithItsRange)
{
    dsScene* s = depthScene(manager, 0x400);
    s->effects.enableEffect(kDsDepthFog, true);
    // A range other than the defaults, so that a curve built from default values would not match
    // the one expected below.
    s->layers.pending.nearStart = 2.0f;
    s->layers.pending.farEnd = 90.0f;
    auto* fog = static_cast<dsDepthAtmosphereLayer*>(s->layers.layer(1));
    frame();
    backend.clearCalls();
    frame();
    EXPECT_EQ(quadDraws(backend), 1u);
    const dsTargetEntry* target = s->layers.findEntry(fog->targetDescs[0], 0, 0);
    EXPECT_EQ(s->layers.currentEntry, target);
    EXPECT_EQ(boundOn(backend, 2), std::vector<pf::GpuHandle>{handleOf(fog->curveTexture)});
    // The curve the draw uploaded.
    std::uint8_t expected[1024] = {};
    // The expected curve is built from the current values, which the frame took over from the
    // pending ones.
    dsFillAtmosphereCurve(s->layers.current, expected);
    const std::vector<std::uint8_t> got = backend.pixels(handleOf(fog->curveTexture));
    ASSERT_EQ(got.size(), 1024u);
    EXPECT_TRUE(std::equal(got.begin(), got.end(), expected));
}

TEST_F(SceneDevice, ACaptureTargetThatCouldNotBeMadeIsNeverDrawnInto)
{
    dsScene* s = make(0x400, 64, 32);
    // From here on the device makes no 32-bit colour texture.
    backend.script.failingTextureFormats = {pf::gpufmt::A8R8G8B8};
    // The failure is set up after the scene is made, so only the layer's target is hit and the
    // scene keeps its own.
    s->addLayers(0x80);
    const dsTargetEntry* e = s->layers.findEntry(s->layers.layer(128)->targetDescs[0], 128, 0);
    // The entry is kept even though its texture could not be made, so callers have to ask usable()
    // and not just test for null. findLayer does give null for it.
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->usable());
    EXPECT_EQ(s->findLayer(128), nullptr);
    s->layers.pending.capture128 = 1;
    backend.clearCalls();
    frame();
    EXPECT_EQ(quadDraws(backend), 0u);
    // Handle 0 is no surface, so this line in the log would mean that the missing target had been
    // bound.
    EXPECT_EQ(backend.count("SetRenderTarget 0 0"), 0u);
    EXPECT_EQ(s->layers.layer(128)->visible, 0);
}
