/*
 * Simulates and draws thrown paper ribbons, one pool of strips for each variant. An update
 * launches idle strips where launchPosition gives a place, advances the launched ones, then
 * expands all vertices through the index list into a single triangle strip batch for draw. A strip
 * goes from launched through landing and fading back to idle, so the same array entries are thrown
 * again and again. stepSum carries one update's total of advance results into the next update's
 * launch decisions.
 */
#include "prg/draw/st/object/stObjTape.h"

#include <cmath>
#include <cstring>

#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/scene/light.h"
#include "prg/draw/st/object/stObjMath.h"
#include "prg/draw/st/object/stObjSpots.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stDrawStates.h"
#include "prg/draw/st/stManager.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"

stObjTape* stObjTape::instances[2] = {nullptr, nullptr};

namespace {

constexpr float kFloor = -0.01953125f;
constexpr float kLink = 0.78125f;
constexpr std::uint8_t kGreys[5] = {175, 191, 144, 152, 160};

zqVec3 add(zqVec3 a, zqVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
zqVec3 sub(zqVec3 a, zqVec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
zqVec3 scale(zqVec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }

// Without a core, model or shade map the result is 0, which launch turns into full brightness.
float shadeAt(float x, float z)
{
    const stCore* c = gStCore;
    return c != nullptr && c->model != nullptr && c->model->shadeMap != nullptr ? lightShadeAt(*c->model->shadeMap, x, z)
                                                                              : 0.0f;
}

}  // namespace

std::vector<std::uint16_t> stTapeIndices(std::uint32_t strips)
{
    std::vector<std::uint16_t> out;
    for (std::uint32_t j = 0; j < strips; ++j) {
        // Repeating the last vertex before the join and the first after it (25 and 26 ahead of
        // strip 1) yields only triangles without area, so no paper spans two ribbons. Two extras
        // also keep the count even, giving each ribbon the same winding. The 16-bit indices limit
        // a pool to 2520 strips.
        if (j > 0) {
            out.push_back(std::uint16_t(26 * j - 1));
            out.push_back(std::uint16_t(26 * j));
        }
        for (std::uint32_t k = 0; k < 26; ++k)
            out.push_back(std::uint16_t(26 * j + k));
    }
    return out;
}

void stTapeStrip::launch(const zqVec3& p, const zqVec3& v, float shade)
{
    points[0] = {p.x, p.y + 2.0f, p.z};
    velocity = scale(v, throwPower * throwScale);
    launched = 1;
    moving[0] = 1;
    fade = 0;
    // A random phase keeps ribbons from swaying in step with each other.
    step = std::int32_t(stObjRandomBelow(60));
    // Horizontal and at right angles to the throw. It stays fixed for the whole flight and is also
    // the direction of the flutter.
    halfWidth = scale(stObjUnit(stObjCross({0.0f, 1.0f, 0.0f}, velocity)), width);
    for (int i = 1; i < kPoints; ++i) {
        points[i] = sub(points[i - 1], scale(velocity, 0.078125f));
        moving[i] = 1;
    }
    // Shade up to 0.7 leaves the colour whole; shade 1 keeps 0.7 of it, so grey 175 becomes 122.
    const float b = std::fmin(1.0f, 1.0f - shade + 0.7f);
    colourWord = 0xFF000000u | std::uint32_t(b * float(colour[0])) << 16 | std::uint32_t(b * float(colour[1])) << 8 |
                 std::uint32_t(b * float(colour[2]));
}

std::int32_t stTapeStrip::advance()
{
    // From here the points and vertices stay as they are, even a point still in the air. fade
    // starts at 1, so 28 updates return 0 and the 29th reaches 30, frees the strip for another
    // launch and returns -1.
    if (fade >= 1) {
        if (++fade >= 30) {
            launched = 0;
            return -1;
        }
        return 0;
    }
    // Only the head is driven by the velocity; the other points are dragged along by the link
    // limit below.
    if (moving[0] != 0) {
        if (flight < 120)
            ++flight;
        velocity = scale(velocity, 0.99f);
        velocity.y -= gravity;
        points[0] = add(points[0], velocity);
        if (points[0].y <= kFloor) {
            points[0].y = kFloor;
            moving[0] = 0;
        }
    }
    // The order from head to tail matters: each point is held to the one before it, which must
    // already have its new place.
    for (int i = 1; i < kPoints; ++i) {
        if (moving[i] == 0)
            continue;
        zqVec3& p = points[i];
        p.y -= 0.0390625f;
        const float d = float(i - 1) / 11.0f;
        // The sway period shortens from 60 updates at point 1 to 30 at point 12, so the remainder
        // below never divides by 0. The swing grows with flight, up to half of halfWidth at 120.
        const std::int32_t e = std::int32_t((1.0f - d) * 60.0f + d * 30.0f);
        const float f = std::sin(6.2831853f * (d + float(step % e) / float(e))) * (float(flight) * 0.5f / 120.0f);
        p = add(p, scale(halfWidth, f));
        const zqVec3 link = sub(p, points[i - 1]);
        const float l = std::sqrt(link.x * link.x + link.y * link.y + link.z * link.z);
        // A link that is too long is pulled in along its own direction: a length of 1.5625 is
        // halved. Shorter links stay slack.
        if (l > kLink)
            p = add(points[i - 1], scale(link, kLink / l));
        if (p.y <= kFloor) {
            p.y = kFloor;
            moving[i] = 0;
            if (i == kPoints - 1)
                fade = 1;
        }
    }
    ++step;
    writeVertices();
    return 1;
}

void stTapeStrip::writeVertices()
{
    for (int k = 0; k < kPoints; ++k) {
        const zqVec3 a = sub(points[k], halfWidth), b = add(points[k], halfWidth);
        const float v = float(k) / 12.0f;
        const float rows[2][5] = {{a.x, a.y, a.z, 0.0f, v}, {b.x, b.y, b.z, 1.0f, v}};
        for (int s = 0; s < 2; ++s) {
            float* out = verts[2 * k + s];
            out[0] = rows[s][0];
            out[1] = rows[s][1];
            out[2] = rows[s][2];
            // Copied as raw bits, since a conversion to float would change the packed colour.
            std::memcpy(&out[3], &colourWord, 4);
            out[4] = rows[s][3];
            out[5] = rows[s][4];
        }
    }
}

// ---- the object

std::uint32_t stObjTape::stripsFor(std::uint32_t variant, float q)
{
    if (variant == 1)
        return 40;
    // A factor of 0.5 gives 200 strips; zero, a negative value or NaN gives none.
    const float n = q * 400.0f;
    return n > 0.0f ? std::uint32_t(n) : 0u;
}

stObjTape::stObjTape(std::uint32_t kindBit) : stObj(kindBit) {}

stObjTape::~stObjTape()
{
    // Gives up the variant's place, without which create would keep returning null.
    for (stObjTape*& i : instances)
        if (i == this)
            i = nullptr;
}

stObjTape* stObjTape::create(std::uint32_t variant)
{
    if (variant > 1 || instances[variant] != nullptr)
        return nullptr;
    const stManager* m = stManagerGet();
    auto* o = new stObjTape(variant == 0 ? kStObjTapeA : kStObjTapeB);
    o->variant = variant;
    o->stripCount = stripsFor(variant, m != nullptr && m->options != nullptr ? m->options->factor[1] : 0.0f);
    o->strips.assign(o->stripCount, stTapeStrip{});
    for (stTapeStrip& s : o->strips) {
        s.width = variant == 1 ? 0.015f : 0.0390625f;
        if (variant == 0) {
            const std::uint8_t g = kGreys[stObjRandomBelow(5)];
            s.colour[0] = s.colour[1] = s.colour[2] = g;
        }
    }
    if (gStCore != nullptr)
        o->texture = gStCore->findTexture(15012);
    o->indices = stTapeIndices(o->stripCount);
    const std::uint32_t n = std::uint32_t(o->indices.size());
    // n vertices in a strip make n - 2 triangles: 40 ribbons give 1118 indices and 1116 triangles.
    // An empty pool asks for 1, because the unsigned n - 2 would wrap round.
    o->batch = std::make_unique<dsPrimBatch>(3, kDsBatchTriangleStrip, n > 2 ? n - 2 : 1);
    o->batch->states.blendOn = 0;
    o->batch->states.referenceOn = 1;
    o->batch->states.referenceValue = 128;
    o->batch->states.textureOn = 1;
    o->batch->states.sampler[2] = o->batch->states.sampler[3] = 2;  // linear
    o->enterScene(1, "Tape");
    o->liveStrips = o->stripCount;
    o->vertsPerStrip = 26;
    instances[variant] = o;
    return o;
}

void stObjTape::dispose()
{
    strips.clear();
    indices.clear();
    batch.reset();
    stObj::dispose();
}

void stObjTape::beginFrame()
{
    if (active == 0)
        return;
    updated = 0;
    if (variant == 1) {
        ++frameCounter;
        launchesThisFrame = 0;
    }
}

bool stObjTape::launchPosition(zqVec3* p, zqVec3* v)
{
    if (variant == 0) {
        if (stepSum > std::int32_t(liveStrips))
            return false;
        zqVec3 f{0.0f, 0.0f, -1.0f};
        if (cameraStack* cs = cameraStackGet()) {
            const cameraView& cv = cs->view();
            f = {cv.target.x - cv.eye.x, cv.target.y - cv.eye.y, cv.target.z - cv.eye.z};
        }
        return stObjPickFacingSpot(f.x, f.z, p, v, nullptr, 1);
    }
    // At most one throw a frame, and only on every fifth frame, so filling all 40 strips takes
    // about 200 frames.
    if (launchesThisFrame >= 1 || stepSum > std::int32_t(liveStrips) || frameCounter % 5 != 0)
        return false;
    // One draw a statement: the sideways offset first, then the depth one.
    const float dx = stObjRandomUnit() * 10.0f - 5.0f;
    const float dz = stObjRandomUnit() * 10.0f - 5.0f;
    *p = {eye.x + dx, eye.y + 4.0f, eye.z + dz};
    *v = stObjUnit(look);
    ++launchesThisFrame;
    return true;
}

void stObjTape::update()
{
    if (!takeUpdate())
        return;
    const stManager* m = stManagerGet();
    // Hiding does not stop the simulation: the strips are stepped either way. Without a scene
    // view, eye and look keep their last values.
    hidden = m == nullptr || m->scenesOn == 0 ? 1 : 0;
    if (cameraView* v = frameSceneView()) {
        v->update();
        eye = v->eye;
        look = {v->target.x - v->eye.x, v->target.y - v->eye.y, v->target.z - v->eye.z};
    }
    stepStrips();
}

void stObjTape::stepStrips()
{
    std::int32_t sum = 0;
    for (stTapeStrip& s : strips) {
        if (s.launched == 0) {
            zqVec3 p{}, v{};
            // A refused launch leaves the strip as it is in this update.
            if (!launchPosition(&p, &v))
                continue;
            // The new strip is advanced at once, so its vertices are written before the copy
            // below. Shade is sampled only here and not followed in flight.
            s.launch(p, v, shadeAt(p.x, p.z));
        }
        sum += s.advance();
    }
    stepSum = sum;
    batch->reset();
    const std::uint32_t n = std::uint32_t(indices.size());
    std::vector<std::uint8_t> out(std::size_t(n) * 24);
    for (std::uint32_t i = 0; i < n; ++i) {
        // Index 60, for example, is vertex 8 of strip 2. A strip never launched still holds zeros,
        // so its triangles have no area and show nothing.
        const std::uint32_t vtx = indices[i];
        std::memcpy(&out[std::size_t(i) * 24], strips[vtx / 26].verts[vtx % 26], 24);
    }
    if (n > 0)
        batch->append(out.data(), n);
}

void stObjTape::draw()
{
    if (active == 0 || batch->vertices == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    zqGpu::setTexture(0, texture != nullptr ? texture->deviceTexture : nullptr);
    // Pairs with the reference value 128 that create put in the batch's states.
    zqGpuSetAlphaFunc(4);  // greater than the reference
    batch->draw();
    zqGpu::setTexture(0, nullptr);
    zqGpuRestoreDefaultState();
    stDrawStatesRestore();
}
