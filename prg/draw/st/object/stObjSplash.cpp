// A spray height above 2.0 is held at 2.0 (a height turned negative would
// sink the ring's rim below the pitch).
#include "prg/draw/st/object/stObjSplash.h"

#include <cmath>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stUnbuilt.h"
#include "prg/draw/st/stDrawStates.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraStack.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"

// The one splash object, set through create(). It is null when no splash object exists, and
// stObjSplashEmit then drops its request.
stObjSplash* stObjSplash::instance = nullptr;

const std::uint16_t stObjSplash::kIndexPattern[kIndices] = {
    0, 2, 2, 1, 1, 3, 2, 4, 4, 3, 3, 5, 4, 6, 6, 5, 5, 7, 6, 8, 8, 7, 7, 9, 8, 10, 10, 9, 9, 11, 10, 11, 0, 0, 11, 1};

namespace {

constexpr float kDegree = 0.017453292519943295f;

}  // namespace

stObjSplash::stObjSplash() : stObj(kStObjSplash) {}

stObjSplash::~stObjSplash()
{
    // Only the current instance clears the pointer; destroying another splash object leaves it as
    // it is.
    if (instance == this)
        instance = nullptr;
    delete ring;
}

stObjSplash* stObjSplash::create()
{
    return stObjCreate(instance, [](stObjSplash* o) {
        if (gStCore != nullptr)
            o->texture = gStCore->findTexture(15009);
        // Even vertices form the outer rim and odd ones the inner edge. u runs from 0 to 1 over
        // the six points and v is 0 outside, 1 inside, so vertex 5 gets u 0.4 and v 1. age()
        // rewrites positions and colours only, so these coordinates must be set here.
        for (int k = 0; k < kVertices; ++k)
            o->vertices[k] = {0.0f, 0.0f, 0.0f, 0xFFF0F0F0u, float(k / 2) / 5.0f, float(k % 2)};
        o->ring = new dsPrimBatch(3, kDsBatchTriangles, 12, true);
        o->ring->states.textureOn = 1;
        o->enterScene(2, "Splash");
        return true;
    });
}

void stObjSplash::dispose()
{
    delete ring;
    // Nulled so that the destructor's delete finds nothing left to free.
    ring = nullptr;
    stObj::dispose();
}

bool stObjSplash::emit(const zqVec3& position, const zqVec3& velocity, float size)
{
    cameraStack* cs = cameraStackGet();
    return cs != nullptr && emitWith(cs->view(), position, velocity, size);
}

bool stObjSplash::emitWith(cameraView& view, const zqVec3& p, const zqVec3& v, float size)
{
    if (active == 0 || std::fabs(v.y) < 0.00001f)
        return false;
    const zqMatrix& m = view.getView();
    // Our views look down -z: in front means a negative view depth.
    const float z = p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2];
    // Written as a negated test so that a NaN depth is turned away as well.
    if (!(z < 0.0f))
        return false;
    // A live splash runs to its end and the new one is dropped, but the answer is still true
    // because the request itself was valid.
    if (activeCount >= 1 || slot.life > 0.0f)
        return true;
    slot.life = 1.0f;
    slot.centre = {p.x, 0.0f, p.z};
    slot.vx = v.x;
    slot.vz = v.z;
    for (int k = 0; k < kPoints; ++k) {
        const float a = float(60 * k) * kDegree;
        // The spray stands higher on the side the ball moves towards. With v = (0.5, -0.3, 0) and
        // size 1, point 0 gets h = 1.2 and height 0.48, while point 3 opposite gets h = 0.2 and
        // height 0.08.
        float h = 1.0f + v.x * std::cos(a) + v.y + v.z * std::sin(a);
        if (h < 0.0f)
            h = 0.0f;
        if (h > 2.0f)
            h = 2.0f;
        slot.heights[k] = 0.4f * size * h;
    }
    ++activeCount;
    return true;
}

void stObjSplash::age()
{
    // Emptied before the life test, so the first call after the splash has ended clears its last
    // picture.
    ring->reset();
    if (slot.life <= 0.0f)
        return;
    // Life falls from 1 to 1/6 over the six pictures. Meanwhile g grows from 0.68 to about 2.33
    // and alpha falls from 230 to 38, so the ring widens, sinks and fades together.
    const float t = slot.life;
    const float g = 1.7f * (1.4f - t * t);
    const float w = 0.3f;
    const std::uint32_t colour = std::uint32_t(230.0f * t) << 24 | 0xFFFFFFu;
    for (int k = 0; k < kPoints; ++k) {
        const float a = float(60 * k) * kDegree;
        const float c = std::cos(a), s = std::sin(a);
        Vertex& outer = vertices[2 * k];
        Vertex& inner = vertices[2 * k + 1];
        // The landing velocity shifts the outer rim only; the inner edge stays centred on the
        // landing point.
        outer.x = slot.centre.x + (slot.vx + c) * w * g;
        outer.y = slot.heights[k] * t;
        outer.z = slot.centre.z + (slot.vz + s) * w * g;
        inner.x = slot.centre.x + c * w * g * 0.23f;
        inner.y = 0.0f;
        inner.z = slot.centre.z + s * w * g * 0.23f;
        outer.colour = inner.colour = colour;
    }
    ring->append(vertices, kVertices);
    for (std::uint16_t i : kIndexPattern)
        ring->indices.push_back(i);
    // Life drops after the ring is built, so the first picture uses the full 1.0. The sixth step
    // ends just below zero and frees the slot for the next emitWith().
    slot.life -= kLifeStep;
    if (slot.life <= 0.0f && activeCount > 0)
        --activeCount;
}

void stObjSplash::update()
{
    if (takeUpdate())
        age();
}

void stObjSplash::draw()
{
    if (active == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    zqGpu::setTexture(0, texture != nullptr ? texture->deviceTexture : nullptr);
    ring->draw();
    zqGpu::setTexture(0, nullptr);
    stDrawStatesRestore();
}

void stObjSplashEmit(stObjEntry*, const float point[3], const float direction[3], float size)
{
    if (stObjSplash* s = stObjSplash::instance)
        s->emit({point[0], point[1], point[2]}, {direction[0], direction[1], direction[2]}, size);
}
