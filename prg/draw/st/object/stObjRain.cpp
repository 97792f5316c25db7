// The rain's line batch keeps its vertices in memory and sends them at each
// draw, so a device reset loses nothing and needs no callback of its own.
#include "prg/draw/st/object/stObjRain.h"

#include <cmath>

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stDrawStates.h"
#include "zq/zqCameraStack.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"

stObjRain* stObjRain::instance = nullptr;

// The product is truncated, so a factor of 0.5 gives 100 + 100 = 200 drops and a factor of 0 still
// leaves 100.
std::uint32_t stObjRain::dropCountFor(float a) { return 100u + std::uint32_t(200.0f * a); }

stObjRain::stObjRain() : stObj(kStObjRain) {}

stObjRain::~stObjRain()
{
    if (instance == this)
        instance = nullptr;
    delete lines;
}

stObjRain* stObjRain::create()
{
    // Both counts are set before resetHook runs, because it sizes the batch, the box list and the
    // vertices from them. Without a manager or its options the factor is 0.
    return stObjCreate(instance, [](stObjRain* o) {
        const stManager* m = stManagerGet();
        o->drops = dropCountFor(m != nullptr && m->options != nullptr ? m->options->factor[1] : 0.0f);
        o->vertexCount = 2 * o->drops;
        return o->resetHook();
    });
}

bool stObjRain::resetHook()
{
    half[0] = {100.0f, 90.0f, 100.0f};
    half[1] = {30.0f, 50.0f, 30.0f};
    velocity = {0.0f, -1.3f, 0.0f};
    if (cameraStack* cs = cameraStackGet())
        placeBoxes(cs->view());
    box.assign(drops, 0);
    for (std::uint32_t& b : box)
        b = stObjRandomBelow(100) > 49 ? 1 : 0;
    delete lines;
    lines = new dsPrimBatch(0, kDsBatchLines, drops);
    lines->states.textureOn = 0;
    lines->colour = colour;
    // Each head starts at height 0, below the 0.9 that updateFor asks of a living drop, so the
    // rain begins empty and fills up through the respawn branch.
    vertices.assign(vertexCount, zqVec3{0.0f, 0.0f, 0.0f});
    enterScene(2, "Rain");
    return true;
}

void stObjRain::dispose()
{
    delete lines;
    lines = nullptr;
    stObj::dispose();
}

// The downward part of the view direction is dropped without normalising again, so a camera
// looking down keeps the boxes at its own height but closer. With the eye at (0, 20, 0) looking at
// (0, 0, 20), d becomes (0, 0, 0.707) and the centres land at z 56.6 and 35.4.
void stObjRain::placeBoxes(const cameraView& view)
{
    zqVec3 d{view.target.x - view.eye.x, view.target.y - view.eye.y, view.target.z - view.eye.z};
    const float len = zqVec3Length(&d);
    if (len > 0.0f)
        zqVec3DivScalar(&d, len);
    if (d.y < 0.0f)
        d.y = 0.0f;
    const zqVec3& e = view.eye;
    centre[0] = {e.x + 80.0f * d.x, e.y + 80.0f * d.y, e.z + 80.0f * d.z};
    centre[1] = {e.x + 50.0f * d.x, e.y + 50.0f * d.y, e.z + 50.0f * d.z};
}

void stObjRain::update()
{
    if (active == 0)
        return;
    if (cameraStack* cs = cameraStackGet())
        updateFor(cs->view());
}

void stObjRain::updateFor(const cameraView& view)
{
    if (active == 0)
        return;
    const stManager* m = stManagerGet();
    hidden = m == nullptr || m->scenesOn == 0 ? 1 : 0;
    if (frameUpdated != 0)
        return;
    const bool mode3 = gStCore != nullptr && gStCore->objectSet != nullptr && gStCore->objectSet->sceneMode == 3;
    if (mode3) {
        // This also fails the living test below, so after this mode the drops come back one by one
        // and not all at once.
        for (zqVec3& v : vertices)
            v.y = kHiddenHeight;
    } else if (m != nullptr && m->loaded != 0) {
        placeBoxes(view);
        for (std::uint32_t i = 0; i < drops; ++i) {
            zqVec3& head = vertices[2 * i];
            zqVec3& tail = vertices[2 * i + 1];
            const zqVec3& c = centre[box[i]];
            const zqVec3& h = half[box[i]];
            // The boxes follow the camera, so a drop ends at the ground or as soon as a camera
            // move leaves it outside its box.
            const bool alive = head.y >= 0.9f && std::fabs(head.x - c.x) <= h.x && std::fabs(head.y - c.y) <= h.y &&
                               std::fabs(head.z - c.z) <= h.z;
            if (alive) {
                head.y += velocity.y;
                tail = {head.x, head.y + 0.45f, head.z};
                continue;
            }
            head.y = tail.y = kHiddenHeight;
            box[i] = stObjRandomBelow(100) > 49 ? 1 : 0;
            // A dead drop has one chance in a hundred per update to return, which staggers the
            // respawns.
            if (stObjRandomBelow(100) != 0)
                continue;
            velocity = {0.0f, -1.3f, 0.0f};
            const float u = stObjRandomUnit(), v = stObjRandomUnit(), w = stObjRandomUnit();
            // The box was drawn again above, so c and h may still refer to the old one.
            const zqVec3& nc = centre[box[i]];
            const zqVec3& nh = half[box[i]];
            // The start height is 20 to 40 below the box top: centre + 50 to 70 in the far box,
            // centre + 10 to 30 in the near one.
            head = {nc.x + (2.0f * v - 1.0f) * nh.x, nc.y + nh.y - (20.0f + 20.0f * w), nc.z + (2.0f * u - 1.0f) * nh.z};
            tail = head;
        }
    }
    lines->reset();
    lines->append(vertices.data(), vertexCount);
    lines->colour = colour;
    frameUpdated = 1;
}

void stObjRain::draw()
{
    if (active == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    lines->draw();
    stDrawStatesRestore();
}
