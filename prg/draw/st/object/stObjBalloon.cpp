/*
 * Simulates the balloons in world space and turns them into view-space quads for one textured
 * strip. build scatters them around the launch points and lays out the strip; the first active
 * beginFrame releases them and runs the flight ahead. After that update moves each group once a
 * frame, held back by latch until beginFrame clears it. draw rebuilds the quads for its own view
 * and refills the batch, so the device view must be identity while the batch is drawn.
 */
#include "prg/draw/st/object/stObjBalloon.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjMath.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stDrawStates.h"
#include "prg/draw/st/stManager.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqModelInstance.h"

stObjBalloon* stObjBalloon::instance = nullptr;

namespace {

constexpr stBalloonGroupParams kGroups[4] = {
    {{25.226f, 0.0f, 29.225f}, {0.0f, 1.0f, 0.0f}, 1.80784f, 0.25f, 0.0f, {0.01f, 0.01f, 0.01f}, 200},
    {{10.456f, 0.0f, 19.225f}, {0.0f, 1.0f, 0.0f}, 1.80784f, 0.25f, 0.0f, {0.01f, 0.01f, 0.01f}, 200},
    {{-10.456f, 0.0f, 19.225f}, {0.0f, 1.0f, 0.0f}, 1.80784f, 0.25f, 0.0f, {0.01f, 0.01f, 0.01f}, 200},
    {{-25.226f, 0.0f, 29.225f}, {0.0f, 1.0f, 0.0f}, 1.80784f, 0.25f, 0.0f, {0.01f, 0.01f, 0.01f}, 200}};

constexpr float kTwoPi = 6.2831853f;
constexpr float kPi = 3.14159265f;

}  // namespace

const stBalloonParams kStBalloonParams = {4, {0.0f, 0.0f, -0.03f}, -0.97f, kGroups};

std::vector<std::uint16_t> stBalloonIndices(std::uint32_t quads)
{
    std::vector<std::uint16_t> out;
    for (std::uint32_t k = 0; k < quads; ++k) {
        for (std::uint32_t i = 0; i < 4; ++i)
            out.push_back(std::uint16_t(4 * k + i));
        // Repeating the last corner and the next first one makes zero-area triangles between
        // quads: 0 1 2 3, 3 4, 4 5 6 7. Each quad thus starts at an even place (0, 6, 12), which
        // keeps its winding. The length is 6n - 2 for n quads, or 4798 for 800.
        if (k + 1 < quads) {
            out.push_back(std::uint16_t(4 * k + 3));
            out.push_back(std::uint16_t(4 * k + 4));
        }
    }
    return out;
}

// Moves only the centre through the view and adds the corner offsets afterwards, in view space,
// which is what keeps the quad facing the camera. At angle 0 the corners run upper left, lower
// left, upper right, lower right, the order the strip and the texture coordinates rely on.
void stBalloonGroup::buildQuad(std::size_t i, const zqMatrix& v)
{
    const stBalloon& b = balloons[i];
    const zqVec3& p = b.position;
    const zqVec3 c{p.x * v.m[0][0] + p.y * v.m[1][0] + p.z * v.m[2][0] + v.m[3][0],
                   p.x * v.m[0][1] + p.y * v.m[1][1] + p.z * v.m[2][1] + v.m[3][1],
                   p.x * v.m[0][2] + p.y * v.m[1][2] + p.z * v.m[2][2] + v.m[3][2]};
    const float h = b.scale * 0.3f, co = std::cos(b.angle), si = std::sin(b.angle);
    const float off[4][2] = {{-h * co - h * si, -h * si + h * co},
                             {-h * co + h * si, -h * si - h * co},
                             {h * co - h * si, h * si + h * co},
                             {h * co + h * si, h * si - h * co}};
    for (int k = 0; k < 4; ++k) {
        auto& out = vertices[4 * i + std::size_t(k)];
        out[0] = c.x + off[k][0];
        out[1] = c.y + off[k][1];
        out[2] = c.z;
    }
}

// State 0 only rebuilds the quads at rest. State 1 lasts one call: it gives each balloon its own
// direction and moves nothing. State 2 is the flight, one call a frame.
void stBalloonGroup::step(const zqMatrix& view, const zqVec3& wind)
{
    if (state == 0) {
        for (std::size_t i = 0; i < balloons.size(); ++i) {
            if (balloons[i].small != 0)
                balloons[i].angle = 0.0f;
            buildQuad(i, view);
        }
        return;
    }
    if (state == 1) {
        const float spread = params.spread * 0.017453292f;
        for (stBalloon& b : balloons) {
            zqVec3 d = params.direction;
            d.x += (2.0f * stObjRandomUnit() - 1.0f) * spread;
            d.z += (2.0f * stObjRandomUnit() - 1.0f) * spread;
            d = stObjUnit(d);
            // The offset is added after normalising, so it slows the rise without changing the
            // sideways scatter: a y of about 1 becomes about 0.03.
            d.y += riseOffset;
            b.direction = d;
        }
        state = 2;
        return;
    }
    // 45 steps up and 45 down, each 1/45, carry sway from 0 to 1 and back in 90 steps. The angle
    // of the small balloons follows from about -36 to +36 degrees; the large ones stay upright.
    const float s = frame % 90 <= 44 ? 1.0f : -1.0f;
    ++frame;
    sway += s * 0.022222223f;
    for (std::size_t i = 0; i < balloons.size(); ++i) {
        stBalloon& b = balloons[i];
        if (b.small != 0)
            b.angle = sway * 1.2566371f - 0.62831855f;
        // Age grows about once in ten steps and scales the balloon's own velocity, so balloons
        // gain speed gradually: age 30 moves at half the velocity, age 60 at all of it. The wind
        // is added in full whatever the age.
        if (stObjRandomBelow(10) == 0)
            ++b.age;
        b.velocity.x = params.randomSpeed.x * stObjRandomUnit() + b.direction.x;
        b.velocity.y = b.direction.y - params.randomSpeed.y * stObjRandomUnit();
        b.velocity.z = params.randomSpeed.z * stObjRandomUnit() + b.direction.z;
        const float k = float(b.age) / 60.0f;
        b.step = {b.velocity.x * k, b.velocity.y * k, b.velocity.z * k};
        b.position = {b.position.x + b.step.x + wind.x, b.position.y + b.step.y + wind.y,
                      b.position.z + b.step.z + wind.z};
        buildQuad(i, view);
    }
}

// ---- the object

stObjBalloon::stObjBalloon() : stObj(kStObjBalloon) {}

stObjBalloon::~stObjBalloon()
{
    if (instance == this)
        instance = nullptr;
}

stObjBalloon* stObjBalloon::create()
{
    return stObjCreate(instance, [](stObjBalloon* o) { return o->build(); });
}

bool stObjBalloon::build()
{
    const float r = std::sin(kPi / 4.0f);
    normals[0] = {r, r, 0.0f};
    normals[1] = {-r, r, 0.0f};
    normals[2] = {r, -r, 0.0f};
    normals[3] = {-r, -r, 0.0f};
    light = stObjUnit({0.3f, -1.0f, 0.0f});
    std::uint32_t corner[4];
    // The light is baked into the corners once and does not follow the sway. The two left corners
    // face away from it and get 0.8 * 0.7 * 255 = 142 in each channel; the two right ones reach
    // the limit of 1 and get 204.
    for (int k = 0; k < 4; ++k) {
        const float d = std::max(0.0f, normals[k].x * light.x + normals[k].y * light.y + normals[k].z * light.z);
        const float t = std::min(1.0f, 0.7f + 0.98f * d);
        const float tb = std::min(1.0f, 0.7f + 0.8f * d);
        const std::uint32_t rg = std::uint32_t(0.8f * t * 255.0f), bl = std::uint32_t(0.8f * tb * 255.0f);
        corner[k] = 0xFF000000u | rg << 16 | rg << 8 | bl;
    }
    groupCount = params->groupCount;
    groups.assign(groupCount, stBalloonGroup{});
    std::uint32_t total = 0;
    for (std::uint32_t g = 0; g < groupCount; ++g) {
        stBalloonGroup& grp = groups[g];
        grp.params = params->groups[g];
        grp.riseOffset = params->riseOffset;
        grp.index = g;
        grp.balloons.assign(grp.params.count, stBalloon{});
        grp.vertices.assign(std::size_t(grp.params.count) * 4, std::array<float, 6>{});
        const float R = grp.params.radius;
        for (std::uint32_t j = 0; j < grp.params.count; ++j) {
            stBalloon& b = grp.balloons[j];
            // phi covers half a turn, so its sine is not negative and no balloon starts below the
            // launch height. The order of these draws is part of the repeatable look.
            const float theta = kTwoPi * stObjRandomUnit(), phi = kPi * stObjRandomUnit();
            const float r1 = stObjRandomUnit(), r2 = stObjRandomUnit(), r3 = stObjRandomUnit();
            b.position = {grp.params.launch.x + std::cos(theta) * r1 * R, grp.params.launch.y + std::sin(phi) * r2 * R,
                          grp.params.launch.z + std::sin(theta) * r3 * R};
            b.age = std::int32_t(stObjRandomBelow(100));
            b.small = j < 180 ? 1 : 0;
            b.scale = j < 180 ? 1.0f : 3.368421f;
            // Six pictures in three columns and two rows, with the large balloons half a texture
            // lower: j = 10 gives variant 4 at (0.25, 0.25), j = 185 gives variant 5 at (0.5,
            // 0.75).
            const std::uint32_t variant = j % 6;
            const float u0 = 0.25f * float(variant % 3), v0 = 0.25f * float(variant / 3) + (j >= 180 ? 0.5f : 0.0f);
            const float uv[4][2] = {{u0, v0}, {u0, v0 + 0.25f}, {u0 + 0.25f, v0}, {u0 + 0.25f, v0 + 0.25f}};
            for (int k = 0; k < 4; ++k) {
                b.uv[k][0] = uv[k][0];
                b.uv[k][1] = uv[k][1];
                b.colours[k] = corner[k];
                auto& vtx = grp.vertices[4 * std::size_t(j) + std::size_t(k)];
                // Copied as bits, since a conversion to float would change the packed colour.
                std::memcpy(&vtx[3], &corner[k], 4);
                vtx[4] = uv[k][0];
                vtx[5] = uv[k][1];
            }
        }
        total += grp.params.count;
    }
    indices = stBalloonIndices(total);
    const std::uint32_t n = std::uint32_t(indices.size());
    // A strip of n vertices holds n - 2 triangles; the fallback of 1 covers an empty list.
    batch = std::make_unique<dsPrimBatch>(3, kDsBatchTriangleStrip, n > 2 ? n - 2 : 1);
    batch->alternate = true;
    batch->states.blendOn = 0;
    batch->states.referenceOn = 1;
    batch->states.referenceValue = 128;
    batch->states.textureOn = 1;
    if (gStCore != nullptr)
        texture = gStCore->findTexture(kStBalloonTexture);
    enterScene(1, "Balloon Object");
    catchUp = 385;
    launched = 0;
    return true;
}

void stObjBalloon::dispose()
{
    groups.clear();
    indices.clear();
    batch.reset();
    stObj::dispose();
}

void stObjBalloon::beginFrame()
{
    if (active == 0)
        return;
    cameraView* v = frameSceneView();
    beginFrameWith(v != nullptr ? v->getView() : kZqIdentity);
}

void stObjBalloon::beginFrameWith(const zqMatrix& view)
{
    // Happens once per object, because only build clears launched: hiding and showing it again
    // resumes the same flight. The first step picks the directions, then catchUp steps put the
    // balloons in the air before they are first seen.
    if (launched == 0) {
        for (stBalloonGroup& g : groups) {
            g.sway = 0.0f;
            g.state = 1;
            g.step(view, params->wind);
            for (std::uint32_t i = 0; i < catchUp; ++i)
                g.step(view, params->wind);
        }
        launched = 1;
    }
    latch = 0;
}

void stObjBalloon::update()
{
    if (active == 0)
        return;
    const stManager* m = stManagerGet();
    // Set before the latch test, so a repeated update in the same frame still refreshes the
    // visibility.
    hidden = m == nullptr || m->scenesOn == 0 ? 1 : 0;
    if (latch != 0)
        return;
    cameraView* v = frameSceneView();
    if (v != nullptr)
        v->update();
    stepWith(v != nullptr ? v->getView() : kZqIdentity);
    latch = 1;
}

void stObjBalloon::stepWith(const zqMatrix& view)
{
    for (stBalloonGroup& g : groups)
        g.step(view, params->wind);
    fill();
}

void stObjBalloon::fill()
{
    batch->reset();
    const std::uint32_t n = std::uint32_t(indices.size());
    std::vector<std::uint8_t> out(std::size_t(n) * 24);
    for (std::uint32_t i = 0; i < n; ++i) {
        std::uint32_t vtx = indices[i];
        // Indices count through all groups, so each group's size is taken off until the vertex
        // falls inside one. With 800 vertices a group, index 1700 becomes vertex 100 of the third.
        for (const stBalloonGroup& g : groups) {
            if (vtx < g.vertices.size()) {
                std::memcpy(&out[std::size_t(i) * 24], g.vertices[vtx].data(), 24);
                break;
            }
            vtx -= std::uint32_t(g.vertices.size());
        }
    }
    if (n > 0)
        batch->append(out.data(), n);
}

void stObjBalloon::draw()
{
    if (active == 0 || batch->vertices == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    zqGpu::setTexture(0, texture != nullptr ? texture->deviceTexture : nullptr);
    // Held as a copy, because the device view is replaced by identity below and has to be put back
    // after the draw.
    const zqMatrix view = zqGpuTransforms().view;
    // The quads face the view this scene draws with (the update may have
    // run under another scene's view).
    for (stBalloonGroup& g : groups)
        for (std::size_t i = 0; i < g.balloons.size(); ++i)
            g.buildQuad(i, view);
    fill();
    zqGpuSetView(&kZqIdentity);
    // With blending off, the alpha test cuts out the balloon's outline: texels whose alpha does
    // not exceed 128 are dropped.
    zqGpuSetAlphaFunc(4);  // greater than the reference
    batch->draw();
    zqGpuSetView(&view);
    zqGpu::setTexture(0, nullptr);
    zqGpuRestoreDefaultState();
    stDrawStatesRestore();
}
