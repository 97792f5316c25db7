/*
 * Draws the sun and the light effects round it. stObjSun places its sprite at a fixed offset from
 * the camera's eye and publishes the point in gStSunPosition. stObjSunEffect reads that point, so
 * the sun has to be updated first for both to agree within a frame. The effect turns the visible
 * fraction from its occlusion ring into the strength of a glare, a disc and a flare, and its
 * draw() issues the ring again for later updates.
 */
#include "prg/draw/st/object/stObjSun.h"

#include <algorithm>
#include <cmath>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjLightSprite.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stDrawStates.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqModelInstance.h"

// Shared by the sun, which writes it, and the sun effect, which reads it. It is zero until the
// sun's first update.
zqVec3 gStSunPosition{0.0f, 0.0f, 0.0f};

// The centre comes first and then eight points round the rim of the texture's upper left quarter.
// The sun's record must therefore keep 9 corners.
const float kStSunTexCoords[9][2] = {{0.25f, 0.25f}, {0.0f, 0.0f},  {0.25f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.25f},
                                     {0.5f, 0.5f},   {0.25f, 0.5f}, {0.0f, 0.5f},  {0.0f, 0.25f}};

stObjSun* stObjSun::instance = nullptr;
stObjSunEffect* stObjSunEffect::instance = nullptr;

namespace {

constexpr float kTwoPi = 6.2831853f;

zqVec3 unit(zqVec3 v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector stays zero, so an eye that coincides with its target gives no NaN.
    return l > 0.0f ? zqVec3{v.x / l, v.y / l, v.z / l} : zqVec3{0.0f, 0.0f, 0.0f};
}

float dot(const zqVec3& a, const zqVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

zqVec3 toView(const zqMatrix& v, const zqVec3& p)
{
    // Points are row vectors here: the translation sits in the matrix's fourth row.
    return {p.x * v.m[0][0] + p.y * v.m[1][0] + p.z * v.m[2][0] + v.m[3][0],
            p.x * v.m[0][1] + p.y * v.m[1][1] + p.z * v.m[2][1] + v.m[3][1],
            p.x * v.m[0][2] + p.y * v.m[1][2] + p.z * v.m[2][2] + v.m[3][2]};
}

// The camera's pitch: 0 level, negative looking up (the sun sits high).
float pitchOf(const cameraView& v)
{
    const zqVec3 f = unit({v.target.x - v.eye.x, v.target.y - v.eye.y, v.target.z - v.eye.z});
    // Rounding can push a unit component slightly past 1, for which asin gives NaN; the clamp
    // prevents that.
    return -std::asin(std::clamp(f.y, -1.0f, 1.0f));
}

// A quad's texture corners for a rectangle (ring corners (-1,-1), (1,-1),
// (1,1), (-1,1) with y up).
void rectCorners(float u0, float u1, float v0, float v1, float out[4][2])
{
    const float c[4][2] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    for (int i = 0; i < 4; ++i) {
        out[i][0] = c[i][0];
        out[i][1] = c[i][1];
    }
}

std::unique_ptr<dsRingBatch> spriteBatch(std::uint32_t capacity, bool additive)
{
    auto b = std::make_unique<dsRingBatch>(0, capacity, true);
    b->states.blendMode = additive ? 2 : 0;
    // Depth is off, so stands and roofs do not cut these sprites; the visible fraction has to fade
    // them instead.
    b->states.depthOn = 0;
    b->states.textureOn = 1;
    return b;
}

void drawInViewSpace(dsRingBatch& b, gpuTex* texture)
{
    // An empty batch leaves the render state untouched.
    if (b.vertices == 0)
        return;
    stDrawInViewSpace(b, texture);
    zqGpuRestoreDefaultState();
    stDrawStatesRestore();
}

}  // namespace

// ---- the sun

stObjSun::stObjSun() : stObj(kStObjSun) {}

stObjSun::~stObjSun()
{
    if (instance == this)
        instance = nullptr;
}

stObjSun* stObjSun::create()
{
    return stObjCreate(instance, [](stObjSun* o) {
        o->batch = std::make_unique<stLightSpriteBatch>(3, 1);
        if (gStCore != nullptr)
            o->batch->texture = gStCore->findTexture(15001);
        stLightRecord r;
        r.position = kStSunOffset;
        r.project = 1;
        r.width = r.height = 12.0f;
        r.corners = 9;
        r.angle = 0.0f;
        r.kindMask = 255;
        r.priority = 1;
        o->batch->records.push_back(r);
        o->batch->enabled = 1;
        gStSunPosition = {0.0f, 0.0f, 0.0f};
        o->setOrderByte(0x99);
        o->enterScene(2, "sun object");
        return true;
    });
}

void stObjSun::dispose()
{
    batch.reset();
    stObj::dispose();
}

void stObjSun::beginFrame()
{
    if (active == 0)
        return;
    batch->reset();
    updated = 0;
}

void stObjSun::update()
{
    // A disabled sprite is turned away before takeUpdate() is called.
    if (batch->enabled == 0 || !takeUpdate())
        return;
    cameraView* v = frameSceneView();
    if (v == nullptr)
        return;
    const zqVec3 eye = cameraStackGet() != nullptr ? cameraStackGet()->view().eye : v->eye;
    updateFor(*v, eye);
}

void stObjSun::updateFor(cameraView& view, const zqVec3& eye)
{
    stLightRecord& r = batch->records[0];
    // The sun moves with the eye, so it keeps its direction and cannot be approached.
    r.position = {eye.x + kStSunOffset.x, eye.y + kStSunOffset.y, eye.z + kStSunOffset.z};
    gStSunPosition = r.position;
    batch->gather(view, eye, kStSunTexCoords, 255, 0);
}

void stObjSun::draw()
{
    if (active == 0)
        return;
    batch->draw();
}

// ---- the glare, the disc and the flare layer

float stSunGlare::target(float c, float pitch)
{
    // The pitch factor is 1 at -0.89 and falls to 0 at 0.15 to either side. With c = 0.8 and pitch
    // -0.815 it is 0.5, which gives a size of 0.8 * 500 * 0.5 + 280 = 480.
    const float p = std::clamp(1.0f - std::fabs(pitch + 0.89f) / 0.15f, 0.0f, 1.0f);
    return c * 500.0f * p + 280.0f;
}

// Works in two phases. While the visible fraction changes, the size is blended towards a value set
// by it; once it has settled at exactly 1.0, the size drifts towards target().
void stSunGlare::step(float v, const zqVec3& eye, const zqVec3& tgt, const zqVec3& sun, float pitch)
{
    drawn = 0;
    const zqVec3 back{eye.x - tgt.x, eye.y - tgt.y, eye.z - tgt.z};
    auto moved = [](const zqVec3& a, const zqVec3& b) {
        return std::fabs(a.x - b.x) > 1e-5f || std::fabs(a.y - b.y) > 1e-5f || std::fabs(a.z - b.z) > 1e-5f;
    };
    const bool moving = moved(eye, lastEye) || moved(back, lastBack);
    // Stored before the threshold test, so a hidden sun does not leave an old camera position that
    // would count as movement later.
    lastEye = eye;
    lastBack = back;
    if (!(v > threshold))
        return;
    if (v != last || v != 1.0f || settled == 0) {
        if (v != last) {
            settled = 0;
            // A new fraction restarts the blend from the square of the previous one.
            oldSquare = last * last;
            last = v;
            blend = 0.0f;
        }
        if (settled == 0) {
            // The blend takes ten steps. Going from 0.5 to 1.0, the first step has f = 0.75 * 0.1
            // + 0.25 = 0.325 and size about 74; the last has f = 1 and size 280.
            blend = std::min(1.0f, blend + 0.1f);
            const float f = (v * v - oldSquare) * blend + oldSquare;
            size = f * 230.0f * f + 50.0f;
            alpha = std::uint32_t(float(maxAlpha) * v);
            if (blend >= 1.0f || size > 280.0f) {
                settled = 1;
                if (v == 1.0f)
                    blend = 0.0f;
            }
        }
    }
    if (settled != 0 && v == 1.0f) {
        const zqVec3 toSun = unit({sun.x - eye.x, sun.y - eye.y, sun.z - eye.z});
        const zqVec3 look = unit({tgt.x - eye.x, tgt.y - eye.y, tgt.z - eye.z});
        // Looking straight at the sun gives 1, a cosine of 0.98 gives 0.5, and 0.96 or less gives
        // 0.
        const float c = std::max(0.0f, (dot(toSun, look) - 0.96f) / 0.04f);
        const float t = target(c, pitch);
        // The dead band of 6 is wider than the 0.6 step, so the size comes to rest instead of
        // swinging round its target.
        if (std::fabs(t - size) > 6.0f)
            size += t > size ? 0.6f : -0.6f;
        alpha = maxAlpha;
    }
    // The two glare sprites turn in opposite directions, and only while the camera moves or turns.
    if (moving) {
        angle[0] += 0.002094395f;
        if (angle[0] >= kTwoPi)
            angle[0] -= kTwoPi;
        angle[1] -= 0.002094395f;
        if (angle[1] < 0.0f)
            angle[1] = kTwoPi;
    }
    for (float& w : wobble) {
        // Random phase steps make the two scales flicker unevenly, the first by up to 0.05 and the
        // second by up to 0.01.
        w += stObjRandomUnit() * 0.17453292f;
        if (w >= kTwoPi)
            w = 0.0f;
    }
    scale[0] = (size / 780.0f) * 0.4f + 0.25f + 0.05f * std::sin(wobble[0]);
    scale[1] = (size / 780.0f) * 0.4f + 0.29f + 0.01f * std::sin(wobble[1]);
    drawn = 1;
}

std::uint32_t stSunFlare::wanted(float v, float cosine, std::uint32_t maxA)
{
    // Below 0.35 the fraction alone sets the alpha. Above it the viewing angle does: a cosine of
    // 0.97 asks for half of maxA, and 0.94 or less for none.
    if (v < 0.35f)
        return std::uint32_t(float(maxA) * std::max(0.0f, v));
    return std::uint32_t(float(maxA) * std::max(0.0f, (cosine - 0.94f) / 0.06f));
}

// The state is settled first and the alpha moves afterwards, so a change of state acts in the same
// step. In state 1 the alpha has to reach its wanted value before state 2 begins.
void stSunFlare::step(float v, float cosine)
{
    visible = v;
    if (state == 0 && v > limit)
        state = 1;
    else if (state == 1 && done != 0) {
        state = 2;
        done = 0;
    } else if (state == 2 && v < limit)
        state = 3;
    else if (state == 3 && done != 0) {
        state = 0;
        done = 0;
    }
    if (state == 1 || state == 2) {
        // Capped again, because a cosine rounded above 1 would ask for more than maxAlpha.
        const std::uint32_t w = std::min(wanted(v, cosine, maxAlpha), maxAlpha);
        // The step is added on either side rather than subtracted, since the values are unsigned
        // and a difference could wrap. With a step of 4, an alpha of 10 and a wanted 13, neither
        // test holds and the alpha lands on 13.
        if (alpha + stepSize <= w)
            alpha += stepSize;
        else if (alpha >= w + stepSize)
            alpha -= stepSize;
        else
            alpha = w;
        if (alpha == w)
            done = 1;
    } else if (state == 3) {
        alpha = alpha > stepSize ? alpha - stepSize : 0;
        if (alpha == 0)
            done = 1;
    }
}

// ---- the sun effect

stObjSunEffect::stObjSunEffect() : stObj(kStObjSunEffect) {}

stObjSunEffect::~stObjSunEffect()
{
    if (instance == this)
        instance = nullptr;
}

stObjSunEffect* stObjSunEffect::create()
{
    return stObjCreate(instance, [](stObjSunEffect* o) {
        if (gStCore != nullptr)
            o->texture = gStCore->findTexture(15001);
        // This ring's fraction drives all three sprites.
        o->ring = std::make_unique<stOcclusionRing>(2.465f);
        o->glareSprites = spriteBatch(2, true);
        o->discSprite = spriteBatch(1, false);
        o->flareSprite = spriteBatch(1, false);
        o->enterScene(2, "SunEffect");
        return true;
    });
}

void stObjSunEffect::dispose()
{
    ring.reset();
    glareSprites.reset();
    discSprite.reset();
    flareSprite.reset();
    stObj::dispose();
}

void stObjSunEffect::beginFrame()
{
    if (active != 0)
        updated = 0;
}

void stObjSunEffect::update()
{
    if (active == 0)
        return;
    hidden = (std::uint32_t(frameSceneId) & 0x7E000u) == 0x10000u ? 1 : 0;
    if (!takeUpdate())
        return;
    cameraView* view = frameSceneView();
    if (view == nullptr)
        return;
    const zqVec3 eye = view->eye, target = view->target, sun = gStSunPosition;
    const float v = ring->visibleFraction();
    glare.step(v, eye, target, sun, pitchOf(*view));
    const zqVec3 look = unit({target.x - eye.x, target.y - eye.y, target.z - eye.z});
    const float cosine = dot(look, unit({sun.x - eye.x, sun.y - eye.y, sun.z - eye.z}));
    const float disc = std::round(v * 91.0f * cosine);
    // Clamped before the cast: a sun behind the camera has a negative cosine and gets 0. A
    // fraction of 0.5 with cosine 0.9 gives 40.95, rounded to 41.
    discAlpha = disc <= 0.0f ? 0u : disc >= 255.0f ? 255u : std::uint32_t(disc);
    flare.step(v, cosine);

    const zqMatrix& m = view->getView();
    // The centre is already in view space, so the sprites are written with the identity matrix and
    // face the camera.
    const zqVec3 c = toView(m, sun);
    float uv[4][2];
    // Each batch is emptied before its test, so a part that is switched off leaves nothing behind
    // to draw.
    glareSprites->reset();
    if (glare.drawn != 0) {
        // The three parts share one texture: the glare uses the upper right quarter, the disc the
        // upper left and the flare the lower half.
        rectCorners(0.5f, 1.0f, 0.0f, 0.5f, uv);
        const std::uint32_t colour = glare.alpha << 24 | 0xFFF9F2u;
        for (int k = 0; k < 2; ++k)
            glareSprites->write(kZqIdentity, c, 100.0f * glare.scale[k], 100.0f * glare.scale[k], glare.angle[k],
                                colour, uv);
    }
    discSprite->reset();
    if (discAlpha != 0) {
        rectCorners(0.0f, 0.5f, 0.0f, 0.5f, uv);
        discSprite->write(kZqIdentity, c, 6.0f * discScale, 6.0f * discScale, 0.0f, discAlpha << 24 | 0xFFF9F2u, uv);
    }
    flareSprite->reset();
    if (flare.alpha != 0) {
        rectCorners(0.0f, 1.0f, 0.5f, 1.0f, uv);
        flareSprite->write(kZqIdentity, c, 24.0f * discScale, 24.0f * discScale, 0.0f,
                           flare.alpha << 24 | 0xFFFFFFu, uv);
    }
}

void stObjSunEffect::draw()
{
    if (active == 0)
        return;
    if (glare.drawn != 0)
        drawInViewSpace(*glareSprites, texture);
    // Issued whether or not any sprite is drawn. If it depended on the glare, a covered sun would
    // get no new measurement to bring it back.
    ring->issue(gStSunPosition);
    drawInViewSpace(*discSprite, texture);
    drawInViewSpace(*flareSprite, texture);
}
