/*
 * Holds a pool of flash records and turns the active ones into camera-facing quads. Each step()
 * first tries a few placements into free records, then writes every active record to the ring
 * batch, which draw() submits. The count of quads written links the two: when it is zero, draw()
 * returns at once. beginFrame() clears the batch, that count and the updated mark, so it belongs
 * before the frame's update().
 */
#include "prg/draw/st/object/stObjFlash.h"

#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjData.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/object/stObjSpots.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stCrowd.h"
#include "prg/draw/st/stDrawStates.h"
#include "prg/draw/st/stManager.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqGpuTransform.h"
#include "zq/zqModelInstance.h"

stObjFlash* stObjFlash::instance = nullptr;

namespace {

// Texture corners in the batch's corner order, bottom-left first; v grows downwards, so the two
// lower corners take 1.
constexpr float kWhole[4][2] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};

}  // namespace

std::uint32_t stObjFlash::capacityFor(float q)
{
    // A factor of 0.375 gives 37.5 and so 37 records, and 2.0 is cut to 100, the length of the
    // flashes array that step() indexes up to this capacity. The negated test also sends NaN to 0.
    const float n = 100.0f * q;
    if (!(n > 0.0f))
        return 0;
    return n >= 100.0f ? 100u : std::uint32_t(n);
}

stObjFlash::stObjFlash() : stObj(kStObjFlash) {}

stObjFlash::~stObjFlash()
{
    if (instance == this)
        instance = nullptr;
}

stObjFlash* stObjFlash::create()
{
    return stObjCreate(instance, [](stObjFlash* o) {
        const stManager* m = stManagerGet();
        o->capacity = capacityFor(m != nullptr && m->options != nullptr ? m->options->factor[1] : 0.0f);
        // Room for at least one quad even at capacity 0, because beginFrame() and step() use the
        // batch without a null test.
        o->quads = std::make_unique<dsRingBatch>(0, o->capacity > 0 ? o->capacity : 1, false);
        o->quads->states.depthValues[1] = 0;
        o->quads->states.textureOn = 1;
        if (gStCore != nullptr)
            o->texture = gStCore->findTexture(15004);
        o->setOrderByte(0x99);
        o->enterScene(2, "FlashObject");
        return true;
    });
}

void stObjFlash::dispose()
{
    quads.reset();
    stObj::dispose();
}

void stObjFlash::beginFrame()
{
    if (active == 0)
        return;
    quads->reset();
    written = 0;
    updated = 0;
}

bool stObjFlash::place(zqVec3* position)
{
    const stManager* m = stManagerGet();
    const stObjData* data = stObjData::instance();
    const stObjEntry* set = gStCore != nullptr ? gStCore->objectSet : nullptr;
    stAudiManager* crowd = gStCore != nullptr ? gStCore->crowdManager : nullptr;
    for (std::uint32_t t = 0; t < count; ++t) {
        // Stands are drawn with repeats, so the tries may hit one stand twice and miss another; a
        // refused stand uses up its try.
        const std::uint32_t s = stObjRandomBelow(8);
        if (set != nullptr && set->standWords[s] != 0)
            continue;
        // Stand 4 depends on the second side byte, all other stands on the first.
        if (data == nullptr || data->present == 0 || m == nullptr || m->sideBytes[s == 4 ? 1 : 0] == 0)
            continue;
        zqVec3 p{};
        if (crowd == nullptr || !crowd->pickSpot(std::int32_t(s), &p, nullptr, nullptr, false, -1))
            continue;
        *position = {p.x, p.y + 1.0f, p.z};
        return true;
    }
    return false;
}

void stObjFlash::update()
{
    const stManager* m = stManagerGet();
    if (m == nullptr || m->loaded == 0 || !takeUpdate())
        return;
    cameraView* v = frameSceneView();
    // Without a scene view the step still runs, with the identity matrix in place of the view.
    step(v != nullptr ? v->getView() : kZqIdentity);
}

void stObjFlash::step(const zqMatrix& view)
{
    for (std::uint32_t a = 0; channelOn != 0 && a < attempts; ++a)
        for (std::uint32_t i = 0; i < capacity; ++i) {
            stFlashRecord& r = flashes[i];
            if (r.active != 0)
                continue;
            if (place(&r.position)) {
                r.active = 1;
                r.life = 2;
            }
            // Each attempt looks only at the first free record. If place() fails, the record stays
            // free and the attempt is spent.
            break;
        }
    quads->reset();
    written = 0;
    for (std::uint32_t i = 0; i < capacity; ++i) {
        stFlashRecord& r = flashes[i];
        if (r.active == 0)
            continue;
        const zqVec3& p = r.position;
        // Row vector times matrix, with the translation in row 3: under an unrotated view whose
        // row 3 is (0, 0, -10), the point (1, 2, 3) becomes (1, 2, -7). Writing the quad around
        // this centre with identity axes is what makes it face the camera.
        const zqVec3 c{p.x * view.m[0][0] + p.y * view.m[1][0] + p.z * view.m[2][0] + view.m[3][0],
                       p.x * view.m[0][1] + p.y * view.m[1][1] + p.z * view.m[2][1] + view.m[3][1],
                       p.x * view.m[0][2] + p.y * view.m[1][2] + p.z * view.m[2][2] + view.m[3][2]};
        if (quads->write(kZqIdentity, c, size * 0.5f, size * 0.5f, 0.0f, 0x60FFFFFFu, kWhole))
            ++written;
        // Drawn once: a flash of life 2 is freed in the update that placed it.
        if (--r.life != 0)
            r.active = 0;
    }
}

void stObjFlash::draw()
{
    if (active == 0 || written == 0)
        return;
    stDrawInViewSpace(*quads, texture);
    stDrawStatesRestore();
}
