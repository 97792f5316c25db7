/*
 * Builds two groups of waving flags, one for each end of the stands, and animates them on the CPU.
 * init() decides which team's half of the atlas and how many flags each end gets, and buildGroup()
 * places the flags, makes one plane mesh of them and a strip batch to draw it. From then on
 * update() steps each mesh and copies it into its batch through fill(), and draw() submits the
 * batches under one shared texture. If building a group fails, the object stays but is disabled,
 * and update() and draw() do nothing.
 */
#include "prg/draw/st/object/stObjGateFlag.h"

#include <cstring>

#include "prg/datman/team/datmanTeam.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjData.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stCrowd.h"
#include "prg/draw/st/stDrawStates.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stUnbuilt.h"
#include "zq/gpuTex.h"
#include "zq/zqGpuRenderState.h"

stObjGateFlag* stObjGateFlag::instance = nullptr;

namespace {

}  // namespace

std::uint32_t stObjGateFlag::countFor(std::uint32_t half, float q)
{
    // A factor of 0.75 gives 75 flags for half 0 and 37 (from 37.5) for half 1. There is no upper
    // limit, so a factor above 1 gives more than 100; zero, negative and NaN products give 0.
    const float n = float(half == 0 ? 100 : 50) * q;
    return n > 0.0f ? std::uint32_t(n) : 0u;
}

stObjGateFlag::stObjGateFlag() : stObj(kStObjGateFlag) {}

stObjGateFlag::~stObjGateFlag()
{
    if (instance == this)
        instance = nullptr;
}

stObjGateFlag* stObjGateFlag::create()
{
    // A second call returns null and leaves the existing object alone.
    if (instance != nullptr)
        return nullptr;
    auto* o = new stObjGateFlag();
    instance = o;
    // A failed set-up keeps the object, disabled.
    if (!o->init())
        o->enabled = 0;
    return o;
}

bool stObjGateFlag::init()
{
    const stManager* m = stManagerGet();
    if (gStCore != nullptr)
        texture = gStCore->findTexture(kStGateFlagTexture);
    const bool swap = gStCore != nullptr && gStCore->params != nullptr && gStCore->params->sideSwitch != 0;
    const float q = m != nullptr && m->options != nullptr ? m->options->factor[1] : 0.0f;
    for (std::uint32_t i = 0; i < 2; ++i) {
        stGateFlagGroup& g = groups[i];
        g.side = i;
        // The side switch exchanges the halves between the ends. The count follows the half and
        // not the side, so the larger number stays with the home team at whichever end it is.
        g.half = swap ? 1 - i : i;
        g.count = countFor(g.half, q);
    }
    setOrderByte(0x99);
    enterScene(1, "GateFlag");
    // The first group that fails ends the set-up, and a group after it is not built.
    for (stGateFlagGroup& g : groups)
        if (!buildGroup(g))
            return false;
    enabled = 1;
    return true;
}

bool stObjGateFlag::buildGroup(stGateFlagGroup& g)
{
    const stManager* m = stManagerGet();
    const int team = m != nullptr ? (g.half == 0 ? m->homeTeam : m->awayTeam) : 0;
    // A team without a flag still gets its mesh and batch; update() and draw() skip the group by
    // this byte.
    g.enabled = datmanTeamFlag(team) != 0 ? 1 : 0;
    if (g.count == 0)
        return true;
    const stObjData* data = stObjData::instance();
    stAudiManager* crowd = gStCore != nullptr ? gStCore->crowdManager : nullptr;
    std::vector<stPlaneRecord> records(g.count);
    for (std::uint32_t k = 0; k < g.count; ++k) {
        zqVec3 spot{};
        // Leaving the loop at the first failure keeps the filled records in one run from index 0,
        // which lets the mesh be built from just the first g.placed records. Side 0 takes its
        // spots from stand 0, side 1 from stand 4.
        if (data == nullptr || data->present == 0 || m == nullptr || m->sideBytes[g.side] == 0 || crowd == nullptr ||
            !crowd->pickSpot(g.side == 0 ? 0 : 4, &spot, nullptr, nullptr, false, -1))
            break;
        const float pole = 1.2f + 0.8f * stObjRandomUnit();
        const float size = 0.4f + 0.25f * stObjRandomUnit();
        const float lift = 0.8f + 0.2f * stObjRandomUnit();
        const float w = 2.0f * size;
        stPlaneRecord& r = records[k];
        // The height is twice the size and the width up to 1.34 times that: size 0.5 gives a flag
        // 1.0 high and 1.0 to 1.34 wide.
        r.width = w * (1.0f + 0.34f * stObjRandomUnit());
        r.height = w;
        r.nx = r.ny = 1;
        // Picks one of 4 by 4 cells within the team's half of the atlas. For half 1, a = 2 and b =
        // 3 the cell starts at (0.5, 0.875) and ends at (0.75, 1.0), still inside the half.
        const std::uint32_t a = stObjRandomBelow(4), b = stObjRandomBelow(4);
        r.a0 = 0.25f * float(a);
        r.b0 = 0.5f * float(g.half) + 0.125f * float(b);
        r.as = 0.25f;
        r.bs = 0.125f;
        r.attach[0] = spot.x - size + 0.02f;
        r.attach[1] = spot.y + lift + pole;
        r.attach[2] = spot.z;
        r.rotation[0] = 1.5707963f;
        r.rotation[1] = 0.0f;
        // A quarter turn of opposite sign at the two ends, so their flags are turned half a turn
        // from each other.
        r.rotation[2] = g.side == 1 ? 1.5707963f : -1.5707963f;
        r.colour[0] = r.colour[1] = r.colour[2] = 0.5f;
        ++g.placed;
    }
    // Unplaced flags keep zero-sized records, which the mesh refuses: the
    // mesh takes the placed ones.
    if (g.placed == 0)
        return true;
    g.mesh.reset(stPrimitivePlaneBuild(g.placed, records.data()));
    if (!g.mesh)
        return false;
    // Each flag swings from a phase of its own, about once a second, up to
    // some 20 to 35 degrees either way.
    for (std::uint32_t k = 0; k < g.placed; ++k) {
        g.mesh->pinPlane(k);
        const float phase = 6.2831853f * stObjRandomUnit();
        const float rate = 0.08f + 0.06f * stObjRandomUnit();
        const float amplitude = 0.35f + 0.25f * stObjRandomUnit();
        g.mesh->initInstance(k, phase, rate, amplitude);
    }
    const std::uint32_t n = std::uint32_t(g.mesh->indices.size());
    // A strip of n vertices makes n - 2 triangles; below three indices the batch still gets room
    // for one, which also avoids an unsigned wrap.
    g.batch = std::make_unique<dsPrimBatch>(3, kDsBatchTriangleStrip, n > 2 ? n - 2 : 1);
    g.batch->states.textureOn = 1;
    fill(g);
    return true;
}

void stObjGateFlag::fill(stGateFlagGroup& g)
{
    if (!g.mesh || !g.batch)
        return;
    g.batch->reset();
    // The batch holds plain vertices, so the mesh's index list is expanded here into strip order.
    // An index past the vertex array is skipped.
    for (const std::uint16_t i : g.mesh->indices) {
        if (i >= g.mesh->vertices.size())
            continue;
        const stPlaneVertex& v = g.mesh->vertices[i];
        float out[6] = {v.x, v.y, v.z, 0.0f, v.u, v.v};
        // The colour's bits are copied unchanged into the float slot; a numeric conversion would
        // alter them.
        std::memcpy(&out[3], &v.argb, 4);
        g.batch->append(out, 1);
    }
}

void stObjGateFlag::dispose()
{
    for (stGateFlagGroup& g : groups) {
        g.mesh.reset();
        g.batch.reset();
    }
    stObj::dispose();
}

void stObjGateFlag::beginFrame()
{
    const stManager* m = stManagerGet();
    // Shown only while the stadium manager exists and its scenes are on, decided afresh each
    // frame.
    hidden = m == nullptr || m->scenesOn == 0 ? 1 : 0;
}

void stObjGateFlag::update()
{
    if (active == 0 || enabled == 0)
        return;
    for (stGateFlagGroup& g : groups) {
        if (g.enabled == 0 || !g.mesh)
            continue;
        // There is no once-a-frame guard here: each call to update() moves the flags on by one
        // step.
        g.mesh->step();
        fill(g);
    }
}

void stObjGateFlag::draw()
{
    if (active == 0 || enabled == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    // Bound once for both groups and unbound after them, so later draws do not inherit the atlas.
    zqGpu::setTexture(0, texture != nullptr ? texture->deviceTexture : nullptr);
    for (stGateFlagGroup& g : groups)
        if (g.enabled != 0 && g.batch && g.batch->vertices != 0)
            g.batch->draw();
    zqGpu::setTexture(0, nullptr);
    stDrawStatesRestore();
}
