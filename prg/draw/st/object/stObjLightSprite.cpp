/*
 * Turns light records into glow sprites, proposes one of them to the lens flare, and counts
 * through a GPU query how much of a light is seen. In a frame the batch's calls run reset, gather,
 * draw, because gather appends to what the ring already holds and draw shows what was written. The
 * choice of flare source outlives reset, so that a source can hold its place from one gather to
 * the next. The occlusion ring works apart from the batch: issue fills one of two query slots and
 * a later visibleFraction or anyVisible reads it.
 */
#include "prg/draw/st/object/stObjLightSprite.h"

#include <cmath>
#include <cstring>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/scene/gpuOcclusionQuery.h"
#include "prg/draw/st/object/stObjLensFlare.h"
#include "prg/draw/st/stDrawStates.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqModelInstance.h"
#include "zq/zqGpuVertex.h"

namespace {

zqVec3 toView(const zqMatrix& v, const zqVec3& p)
{
    return {p.x * v.m[0][0] + p.y * v.m[1][0] + p.z * v.m[2][0] + v.m[3][0],
            p.x * v.m[0][1] + p.y * v.m[1][1] + p.z * v.m[2][1] + v.m[3][1],
            p.x * v.m[0][2] + p.y * v.m[1][2] + p.z * v.m[2][2] + v.m[3][2]};
}

zqVec3 forwardOf(const cameraView& view)
{
    zqVec3 f{view.target.x - view.eye.x, view.target.y - view.eye.y, view.target.z - view.eye.z};
    const float l = std::sqrt(f.x * f.x + f.y * f.y + f.z * f.z);
    // Eye and target at the same point give no direction; -z stands in for a division by zero.
    return l > 0.0f ? zqVec3{f.x / l, f.y / l, f.z / l} : zqVec3{0.0f, 0.0f, -1.0f};
}

}  // namespace

std::uint32_t stLightAlpha(const stLightRecord& r)
{
    const float mean = (r.colour[0] + r.colour[1] + r.colour[2]) / 3.0f;
    // Written as a negated test so that a NaN mean also ends at 0.
    if (!(mean > 0.0f))
        return 0;
    // Colour (1, 0.5, 0) has mean 0.5, which is 127.5 and rounds to 128.
    const float a = std::round(mean * 255.0f);
    // Factors above 1 must stop at 255: the caller shifts the alpha up by 24 bits, where 300 would
    // lose its top bit and come out as 44.
    return a >= 255.0f ? 255u : std::uint32_t(a);
}

stLightSpriteBatch::stLightSpriteBatch(std::uint32_t shape, std::uint32_t capacity)
    : ring(std::make_unique<dsRingBatch>(shape, capacity, false))
{
    ring->states.blendOn = 1;
    ring->states.blendMode = 2;
    ring->states.depthOn = 0;
    ring->states.textureOn = 1;
}

stLightSpriteBatch::~stLightSpriteBatch() = default;

void stLightSpriteBatch::reset()
{
    ring->reset();
    sprites = 0;
}

bool stLightSpriteBatch::gather(cameraView& view, const zqVec3& eye, const float (*uv)[2], std::uint32_t mask,
                                std::int32_t always)
{
    const zqVec3 f = forwardOf(view);
    const zqMatrix& v = view.getView();
    const zqMatrix& p = view.getProjectionD3D();
    const float w = view.windowWidth, h = view.windowHeight;
    // A squared distance in pixels: a light more than about 447 pixels from the window's centre is
    // not proposed.
    float best = 200000.0f;
    std::int32_t pick = -1;
    for (std::size_t i = 0; i < records.size(); ++i) {
        stLightRecord& r = records[i];
        const bool sure = std::int32_t(i) == always;
        const zqVec3 d{eye.x - r.position.x, eye.y - r.position.y, eye.z - r.position.z};
        // d runs from the light to the eye, so a negative product means the light is in front.
        // With the eye at the origin looking along -z, a light at z = -10 gives -10 and stays in.
        if (!sure && !(d.x * f.x + d.y * f.y + d.z * f.z < 0.0f && (r.kindMask & mask) != 0)) {
            r.visible = 0;
            continue;
        }
        // The `always` record skips the facing and mask tests but not this one.
        r.visible = view.isVisibleSphere(r.position, r.width) ? 1 : 0;
        if (r.visible == 0)
            continue;
        // A black light gets no sprite, yet it can still become the flare source below.
        if (const std::uint32_t a = stLightAlpha(r); a != 0) {
            const zqVec3 c = toView(v, r.position);
            // The sprite itself is white; the record's colour reaches it only as alpha. A refused
            // write is not counted.
            if (ring->write(kZqIdentity, c, r.width, r.height, r.angle, a << 24 | 0xFFFFFFu, uv))
                ++sprites;
        }
        if (r.project == 0)
            continue;
        const zqVec3 c = toView(v, r.position);
        float clip[4];
        for (int k = 0; k < 4; ++k)
            clip[k] = c.x * p.m[0][k] + c.y * p.m[1][k] + c.z * p.m[2][k] + p.m[3][k];
        // At or behind the eye plane the division by w would give a meaningless screen place.
        if (!(clip[3] > 0.0f))
            continue;
        // Clip space to pixels, with y turned over because window rows run downward. In a 1280 x
        // 720 window (0.5, 0.5) lands on (960, 180), whose squared distance from the centre is
        // 134800, near enough to compete.
        const float sx = (clip[0] / clip[3] * 0.5f + 0.5f) * w, sy = (0.5f - clip[1] / clip[3] * 0.5f) * h;
        const float d2 = (sx - w * 0.5f) * (sx - w * 0.5f) + (sy - h * 0.5f) * (sy - h * 0.5f);
        if (!(d2 < best))
            continue;
        // A visible source of another priority keeps its place against all
        // but the first-rank records.
        if (chosen >= 0 && std::size_t(chosen) < records.size() && chosen != std::int32_t(i)) {
            const stLightRecord& cur = records[std::size_t(chosen)];
            // The refusal comes before best is lowered, so a refused record does not shut out
            // later ones that are farther from the centre.
            if (cur.visible != 0 && cur.priority != r.priority && r.priority != 1)
                continue;
        }
        best = d2;
        pick = std::int32_t(i);
    }
    // Without a pick, chosen and the last proposal stay as they were and the flare is told
    // nothing.
    if (pick >= 0) {
        chosen = pick;
        const stLightRecord& r = records[std::size_t(pick)];
        zqVec3 u{r.position.x - eye.x, r.position.y - eye.y, r.position.z - eye.z};
        const float l = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z);
        const float cosine = l > 0.0f ? (u.x * f.x + u.y * f.y + u.z * f.z) / l : 1.0f;
        sourcePosition = r.position;
        // The view's backward axis against the source direction.
        sourceValue = -cosine;
        if (stObjLensFlare* flare = stObjLensFlare::instance)
            flare->setSource(sourcePosition, sourceValue);
    }
    return true;
}

void stLightSpriteBatch::draw()
{
    if (enabled == 0 || sprites == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    zqGpu::setTexture(0, texture != nullptr ? texture->deviceTexture : nullptr);
    // The sprites were written in view space.
    const zqMatrix view = zqGpuTransforms().view;
    zqGpuSetView(&kZqIdentity);
    ring->draw();
    // The camera's view goes back at once, or whatever is drawn next would be placed as if already
    // in view space.
    zqGpuSetView(&view);
    zqGpu::setTexture(0, nullptr);
    zqGpuSetAlphaTest(0);
    zqGpuSetBlendEnable(0);
    zqGpuRestoreDefaultState();
    stDrawStatesRestore();
}

// ---- the occlusion ring

void stOcclusionRingPoints(float radius, zqVec3 out[stOcclusionRing::kPoints])
{
    for (std::uint32_t k = 0; k < stOcclusionRing::kPoints; ++k) {
        // Point 0 is at the top (0, r), point 4 at (r, 0).
        const float a = 6.2831853f * float(k) / float(stOcclusionRing::kPoints);
        out[k] = {std::sin(a) * radius, std::cos(a) * radius, 0.0f};
    }
}

stOcclusionRing::stOcclusionRing(float r) : radius(r), queries(std::make_unique<gpuOcclusionQueryPair>()) {}

stOcclusionRing::~stOcclusionRing() = default;

float stOcclusionRing::visibleFraction()
{
    if (!queries->available())
        return 1.0f;
    // issue flips the slot after a query, so the other slot is the one issued last.
    const std::uint32_t s = slot ^ 1u;
    std::uint32_t px = 0;
    // While the result is not ready the previous answer stands; before the first result that is
    // 1.0, fully seen.
    if (counted[s] != 0 && queries->slots[s].read(&px)) {
        lastPixels = px;
        // 12 pixels of 16 points give 0.75; a count above 16 is held at 1.
        const float f = float(px) / float(kPoints);
        lastFraction = f > 1.0f ? 1.0f : f;
    }
    return lastFraction;
}

bool stOcclusionRing::anyVisible()
{
    if (!queries->available())
        return true;
    // Called for its effect on lastPixels, not for the fraction.
    visibleFraction();
    return lastPixels != 0;
}

void stOcclusionRing::issue(const zqVec3& centre)
{
    if (!queries->available())
        return;
    // The view is read from the device, so the camera's view must be set when issue is called.
    const zqMatrix view = zqGpuTransforms().view;
    const zqVec3 c = toView(view, centre);
    zqVec3 pts[kPoints];
    stOcclusionRingPoints(radius, pts);
    // The offsets are added in view space, which makes the ring face the camera with all its
    // points at the light's depth.
    for (zqVec3& p : pts) {
        p.x += c.x;
        p.y += c.y;
        p.z += c.z;
    }
    // Counted, not seen: depth tested, nothing written.
    dsPrimBatch probe(0, kDsBatchLines, kPoints / 2);
    probe.states.blendOn = 0;
    probe.states.depthValues[1] = 0;
    zqGpuSetColorWriteMask(0);
    primApplyStates(probe.states);
    zqGpuSetWorld(&kZqIdentity);
    zqGpuSetView(&kZqIdentity);
    gpuSelectLightShader(probe);
    gpuOcclusionQuery& q = queries->slots[slot];
    if (q.begin()) {
        zqGpu::drawPrimitiveUP(dsBatchVertexFormat(0), zqGpuPointList, kPoints, pts);
        // A failed end leaves the slot uncounted and the last answer in force. The slots swap only
        // when begin succeeded.
        counted[slot] = q.end() ? 1 : 0;
        slot ^= 1u;
    }
    zqGpu::setVertexShader(pf::kGpuNone);
    zqGpu::setPixelShader(pf::kGpuNone);
    zqGpuSetView(&view);
    // All four channels are switched on again, whatever the mask was before.
    zqGpuSetColorWriteMask(15);
}
