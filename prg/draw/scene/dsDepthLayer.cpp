/*
 * Draws two full-screen passes over the scene's current picture, both steered by the depth picture
 * and by a curve worked out on the CPU and written into a 256 x 1 texture at every draw. Each draw
 * looks its targets up in the layer set's pool by the descriptions that buildTargets left, so
 * setSize, buildTargets and the pool's allocation have to come first. The result is handed on by
 * pointing the set's currentEntry and lastEntry at the target just written, and the next layer
 * reads from there. When a needed target or the depth picture is missing, the picture passes
 * through unchanged.
 */
#include "prg/draw/scene/dsDepthLayer.h"

#include <cmath>
#include <cstring>

#include "prg/draw/scene/dsLayerPass.h"
#include "prg/draw/scene/dsScene.h"
#include "zq/gpuPrim.h"
#include "zq/zqGpuDevice.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuResource.h"

namespace {

// dsLayerBindPrograms looks the pixel program up by these ids, and dsLayerSetParam needs the same
// id to reach that program's constants.
constexpr std::uint32_t kAtmosphereProgram = 2048;
constexpr std::uint32_t kMergeProgram = 2049;
constexpr std::uint32_t kBlurFarProgram = 2050;
constexpr std::uint32_t kBlurNearProgram = 2051;
constexpr std::uint32_t kBlurNear2Program = 2052;
constexpr std::uint32_t kBlurNearHProgram = 2053;
constexpr std::uint32_t kBlurNearVProgram = 2054;
constexpr std::uint32_t kBlurBlendProgram = 2055;

// Truncates towards zero into a byte; what lies outside 0..255 (or is not a
// number) cannot become a texel and is held at the nearest end.
std::uint8_t toByte(float v)
{
    // The negated test also catches NaN, which fails every comparison. Converting an out-of-range
    // float to a byte is undefined in C++, so both ends are cut off before the cast.
    if (!(v > 0.0f))
        return 0;
    if (v >= 255.0f)
        return 255;
    return std::uint8_t(v);
}

float curveValue(float v)
{
    // NaN and negative values become 0, so the ramps work with factors from 0 to 2, where 1 is
    // neutral.
    if (!(v > 0.0f))
        return 0.0f;
    return v < kDsCurveLimit ? v : kDsCurveLimit;
}

void texel(std::uint8_t* out, std::uint32_t i, std::uint8_t a, std::uint8_t r, std::uint8_t g)
{
    out[i * 4 + 0] = 0;
    out[i * 4 + 1] = g;
    out[i * 4 + 2] = r;
    out[i * 4 + 3] = a;
}

void unbindStages()
{
    // A texture must not stay bound for reading when a later pass draws into it, and the targets
    // here serve as source and destination in turn.
    for (std::uint32_t s = 0; s < 3; ++s)
        zqGpu::setTexture(s, nullptr);
}

// A target has to be drawn into now and sampled by a later pass, so a surface alone is not enough;
// the pool's depth entries, for one, have no texture.
bool usableEntry(const dsTargetEntry* e) { return e != nullptr && e->usable() && e->texture != nullptr; }

}  // namespace

dsAtmosphereCurveCounts dsFillAtmosphereCurve(const dsLayerParams& p, std::uint8_t texels[1024])
{
    const float a1 = curveValue(p.nearValueA), b1 = curveValue(p.farValueA);
    const float a2 = curveValue(p.nearValueB), b2 = curveValue(p.farValueB);
    // One 256th of the whole range per texel. With nearStart 0, nearEnd 64, farStart 128 and
    // farEnd 256 the step is 1, giving 64 near, 64 neutral and 128 far texels.
    const float step = (p.farEnd - p.nearStart) * 0.00390625f;
    float z = p.nearStart;
    std::uint32_t i = 0;
    dsAtmosphereCurveCounts n;
    // Value a goes to alpha, b to red, and green mirrors red around the middle. At t = 1 a factor
    // of 2 gives 255, 1 gives 127 and 0 gives 0, while green runs 0, 127, 255 for the same b. At t
    // = 0 all three are 127, which joins the ramps to the neutral range without a jump.
    const auto ramp = [&](float t, float a, float b) {
        texel(texels, i, toByte(127.5f * (1.0f + t * (a - 1.0f))), toByte(127.5f * (1.0f + t * (b - 1.0f))),
              toByte(255.0f * (0.5f - 0.5f * t * (b - 1.0f))));
    };
    // All three loops share z and i, so each range goes on where the last one stopped. An empty
    // range is skipped before its width is divided by. The bound on i protects the buffer when the
    // step is zero, negative or rounded short.
    for (; z < p.nearEnd && i < 256; ++i, ++n.nearTexels, z += step)
        ramp(1.0f - (z - p.nearStart) / (p.nearEnd - p.nearStart), a1, a2);
    for (; z < p.farStart && i < 256; ++i, ++n.neutralTexels, z += step)
        texel(texels, i, 127, 127, 127);
    // Here t grows with distance: in the example above, texel 192 has t = 0.5, and a farValueA of
    // 0 gives alpha 63.
    for (; z < p.farEnd && i < 256; ++i, ++n.farTexels, z += step)
        ramp((z - p.farStart) / (p.farEnd - p.farStart), b1, b2);
    return n;
}

// The buffer needs 256 bytes for format 40 and 1024 for any other. A curve value of 0.5 is stored
// as 127.
void dsFillDofCurve(const float curve[256], std::uint32_t format, std::uint8_t* out)
{
    for (std::uint32_t i = 0; i < 256; ++i) {
        const std::uint8_t v = toByte(255.0f * curve[i]);
        if (format == 40) {
            out[i] = v;
        } else {
            out[i * 4 + 0] = out[i * 4 + 1] = out[i * 4 + 2] = 0;
            out[i * 4 + 3] = v;
        }
    }
}

zqGpuTexture* dsLayerDepthPicture(const dsLayerSet* set)
{
    if (set == nullptr || set->scene == nullptr)
        return nullptr;
    return set->scene->effects.depthTexture();
}

// ---- depth atmosphere ------------------------------------------------------------

dsDepthAtmosphereLayer::dsDepthAtmosphereLayer() : dsLayer(1)
{
    curveTexture = zqGpuCreateTexture(256, 1, 1, 0, 2, pf::kGpuPoolManaged);
}

dsDepthAtmosphereLayer::~dsDepthAtmosphereLayer()
{
    if (curveTexture != nullptr)
        curveTexture->release();
}

void dsDepthAtmosphereLayer::setSize(std::uint32_t w, std::uint32_t h)
{
    dsLayer::setSize(w, h);
    quad = dsMakeScreenQuad(float(w), float(h));
}

void dsDepthAtmosphereLayer::buildTargets()
{
    // Asks for one shared full-size target; draw needs it to differ from the entry that holds the
    // picture.
    const dsTargetDesc d{width, height, 1, 2, 0, 1, 0};
    setTargetDescs(1, &d);
}

void dsDepthAtmosphereLayer::draw()
{
    if (set == nullptr || targetDescCount == 0)
        return;
    dsTargetEntry* cur = set->currentEntry;
    dsTargetEntry* target = set->findEntry(targetDescs[0], 0, 0);
    // The picture cannot be read and written in the same pass, so a first match that already holds
    // it gives way to the second one in the pool.
    if (target == cur)
        target = set->findEntry(targetDescs[0], 0, 1);
    // All the early exits lie before the first change of device state, so nothing has to be put
    // back on them.
    if (!usableEntry(target) || cur == nullptr || cur->texture == nullptr)
        return;
    zqGpuTexture* depthPicture = dsLayerDepthPicture(set);
    if (depthPicture == nullptr)
        return;
    // Zeroed because the fill leaves texels past the last range untouched.
    std::uint8_t texels[1024] = {};
    dsFillAtmosphereCurve(params, texels);
    if (curveTexture != nullptr)
        curveTexture->writeLevel(0, 0, texels, 0);

    dsLayerDepth(false);
    dsLayerBindTarget(targetSet, target);
    // The quad is drawn even when no programs were bound; they are unbound afterwards just if this
    // call bound them.
    const bool programs = dsLayerBindPrograms(kAtmosphereProgram);
    dsLayerSetParam(kAtmosphereProgram, 0, params.nearStart, params.farEnd);
    dsLayerSetStage(0, cur->texture, 1, true);
    dsLayerSetStage(1, depthPicture, 1, true);
    dsLayerSetStage(2, curveTexture, 2, true);
    quad.draw();
    if (programs)
        dsLayerUnbindPrograms();
    unbindStages();
    set->currentEntry = target;
    set->lastEntry = target;
    dsLayerDepth(true);
}

// ---- depth of field ----------------------------------------------------------------

dsDepthOfFieldLayer::dsDepthOfFieldLayer() : dsLayer(2)
{
    // Plain 8-bit alpha textures for the adapter's display format; without a
    // device the answer is no.
    if (pf::GpuBackend* b = zqGpuBackendIfDevice())
        if (b->checkDeviceFormat(zqGpuDevice().deviceType, zqGpuRenderTargetFormat(), 0, pf::kGpuResourceTexture,
                                 pf::gpufmt::A8) == pf::kGpuOk)
            curveFormat = 40;
    // With a non-zero mask every dsLayerBindTarget in this layer clears the target it binds, so a
    // target whose contents are still needed must not be bound again.
    targetSet->setClearMask(1);
    for (zqGpuTexture*& t : curveTextures)
        t = zqGpuCreateTexture(256, 1, 1, 0, curveFormat, pf::kGpuPoolManaged);
}

dsDepthOfFieldLayer::~dsDepthOfFieldLayer()
{
    for (zqGpuTexture* t : curveTextures)
        if (t != nullptr)
            t->release();
}

void dsDepthOfFieldLayer::setSize(std::uint32_t w, std::uint32_t h)
{
    // The shifts have to match those in buildTargets, or quads and targets disagree: 1280 x 720
    // gives 640 x 360 and 320 x 180.
    dsLayer::setSize(w, h);
    quad = dsMakeScreenQuad(float(w), float(h));
    halfQuad = dsMakeScreenQuad(float(w >> 1), float(h >> 1));
    quarterQuad = dsMakeScreenQuad(float(w >> 2), float(h >> 2));
}

void dsDepthOfFieldLayer::buildTargets()
{
    // The quarter size is asked for twice because the horizontal and vertical near passes go back
    // and forth between two such targets.
    const dsTargetDesc d[3] = {{width, height, 1, 2, 0, 1, 0},
                               {width >> 1, height >> 1, 1, 2, 0, 1, 0},
                               {width >> 2, height >> 2, 1, 2, 0, 2, 0}};
    setTargetDescs(3, d);
}

void dsDepthOfFieldLayer::draw()
{
    if (set == nullptr || targetDescCount < 3)
        return;
    // These three may be null or unusable; that is checked further down and costs the near blur
    // alone, not the whole effect.
    dsTargetEntry* half = set->findEntry(targetDescs[1], 0, 0);
    dsTargetEntry* quarter0 = set->findEntry(targetDescs[2], 0, 0);
    dsTargetEntry* quarter1 = set->findEntry(targetDescs[2], 0, 1);
    zqGpuTexture* depthPicture = dsLayerDepthPicture(set);
    if (depthPicture == nullptr)
        return;
    // The two textures alternate from draw to draw, so the curve is not written into the texture
    // that the previous draw sampled.
    zqGpuTexture* curve = curveTextures[curveIndex & 1];
    std::uint8_t texels[1024] = {};
    dsFillDofCurve(params.dofCurve, curveFormat, texels);
    if (curve != nullptr)
        curve->writeLevel(0, 0, texels, 0);

    dsLayerDepth(false);
    // Stage 0 point-sampled and clamped, straight into the sampler cache.
    dsLayerSetStage(0, nullptr, 1, true);
    // Every exit from here on has to run this, or depth stays switched off and the stages stay
    // bound for whatever is drawn next.
    const auto finish = [this] {
        dsLayerUnbindPrograms();
        unbindStages();
        dsLayerDepth(true);
        curveIndex = 1 - curveIndex;
    };

    // Merge: the picture with the curve's value of its depth in alpha.
    dsTargetEntry* cur = set->currentEntry;
    dsTargetEntry* full = set->findEntry(targetDescs[0], 0, 0);
    if (full == cur)
        full = set->findEntry(targetDescs[0], 0, 1);
    if (!usableEntry(full) || cur == nullptr || cur->texture == nullptr) {
        finish();
        return;
    }
    dsLayerBindTarget(targetSet, full);
    dsLayerBindPrograms(kMergeProgram);
    // The merge stores the curve value in alpha, and the blur passes that follow take this merged
    // target, not the incoming picture, as their source.
    dsLayerSetParam(kMergeProgram, 0, params.dofDepthParam[0], params.dofDepthParam[1]);
    zqGpu::setTexture(0, cur->texture);
    dsLayerSetStage(1, depthPicture, 1, true);
    dsLayerSetStage(2, curve, 2, true);
    quad.draw();
    zqGpu::setTexture(1, nullptr);
    zqGpu::setTexture(2, nullptr);
    set->currentEntry = full;
    set->lastEntry = full;

    // Near blur: half size, quarter size, then a horizontal and a vertical
    // pass between the two quarter-size targets.
    const bool nearChain = usableEntry(half) && usableEntry(quarter0) && usableEntry(quarter1);
    // The size of one source texel in texture coordinates, for instance 1 / 1280 = 0.00078125; a
    // zero size counts as 1 to avoid dividing by zero.
    const auto inverse = [](const dsTargetEntry* e, float* x, float* y) {
        *x = 1.0f / float(e->texture->width > 0 ? e->texture->width : 1);
        *y = 1.0f / float(e->texture->height > 0 ? e->texture->height : 1);
    };
    if (nearChain) {
        float ix, iy;
        dsLayerBindTarget(targetSet, half);
        dsLayerBindPrograms(kBlurNearProgram);
        // The parameters describe the texture being read, not the target, so the full-size entry
        // is measured here and the half-size one in the next pass.
        inverse(full, &ix, &iy);
        dsLayerSetParam(kBlurNearProgram, 1, ix, iy);
        zqGpu::setTexture(0, full->texture);
        halfQuad.draw();

        dsLayerBindTarget(targetSet, quarter0);
        dsLayerBindPrograms(kBlurNear2Program);
        inverse(half, &ix, &iy);
        dsLayerSetParam(kBlurNear2Program, 0, ix, iy);
        zqGpu::setTexture(0, half->texture);
        quarterQuad.draw();

        // Serves both of the following passes, since the two quarter targets come from one
        // description and have the same size.
        inverse(quarter0, &ix, &iy);
        dsLayerBindTarget(targetSet, quarter1);
        dsLayerBindPrograms(kBlurNearHProgram);
        dsLayerSetParam(kBlurNearHProgram, 0, 0.5f, 0.0f);
        dsLayerSetParam(kBlurNearHProgram, 1, ix, iy);
        zqGpu::setTexture(0, quarter0->texture);
        quarterQuad.draw();

        // Writes over the first quarter image, which the horizontal pass has already consumed. The
        // finished near blurs are then in half and quarter0; quarter1 is scratch.
        dsLayerBindTarget(targetSet, quarter0);
        dsLayerBindPrograms(kBlurNearVProgram);
        dsLayerSetParam(kBlurNearVProgram, 0, 0.0f, 0.0f);
        dsLayerSetParam(kBlurNearVProgram, 1, ix, iy);
        zqGpu::setTexture(0, quarter1->texture);
        quarterQuad.draw();
    }

    // Far blur: horizontally into a second full-size target and vertically
    // back; without one the picture stays the merge.
    dsTargetEntry* second = set->findEntry(targetDescs[0], 0, 0);
    if (second == set->currentEntry)
        second = set->findEntry(targetDescs[0], 0, 1);
    // Leaving here skips the blend of the near blurs as well.
    if (!usableEntry(second) || second == full) {
        finish();
        return;
    }
    dsLayerBindTarget(targetSet, second);
    dsLayerBindPrograms(kBlurFarProgram);
    dsLayerSetParam(kBlurFarProgram, 1, 1.0f / float(second->texture->width), 0.0f);
    zqGpu::setTexture(0, full->texture);
    quad.draw();
    // The program stays bound and just its step changes from horizontal to vertical. Binding
    // clears the merged target, but its picture has already gone through the horizontal pass into
    // the second one.
    dsLayerBindTarget(targetSet, full);
    dsLayerSetParam(kBlurFarProgram, 1, 0.0f, 1.0f / float(second->texture->height));
    zqGpu::setTexture(0, second->texture);
    quad.draw();
    set->currentEntry = full;
    set->lastEntry = full;

    // Blend the near blurs over the picture (still bound).
    if (nearChain) {
        // Works because the vertical pass left the full-size target bound; binding it again would
        // clear the picture under the blend.
        zqGpuSetBlendOn();
        zqGpuSetBlendMode(0);
        zqGpuSetAlphaTest(1);
        zqGpuSetAlphaRef(0);
        // The sources are now smaller than the target, so stage 0 changes from point to linear
        // sampling.
        zqGpu::setSamplerState(0, 3, 2);
        zqGpu::setSamplerState(0, 4, 2);
        dsLayerBindPrograms(kBlurBlendProgram);
        dsLayerSetParam(kBlurBlendProgram, 0, kDsCurveLimit, -0.0f);
        zqGpu::setTexture(0, half->texture);
        halfQuad.draw();
        dsLayerSetParam(kBlurBlendProgram, 0, kDsCurveLimit, -0.5f);
        zqGpu::setTexture(0, quarter0->texture);
        quarterQuad.draw();
        // The alpha test stays as set.
        zqGpuSetBlendOff();
    }
    finish();
}
