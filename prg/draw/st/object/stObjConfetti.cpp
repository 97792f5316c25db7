/*
 * Throws paper pieces from the stands, lets them tumble to the floor and writes the living ones as
 * coloured quads. create prepares two sets of two emitters, one emitter a side in each set. Every
 * frame beginFrame empties the batch and re-arms the update, stepAndWrite steps the emitters and
 * refills the batch, and draw shows it if any quad went in. Pieces live in a fixed pool: a landed
 * one is thrown again, and the thrower passed to step chooses the spot.
 */
#include "prg/draw/st/object/stObjConfetti.h"

#include <cmath>
#include <cstring>

#include "prg/datman/team/datmanTeam.h"
#include "prg/draw/pm/mdlObj.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/scene/light.h"
#include "prg/draw/st/object/stObjMath.h"
#include "prg/draw/st/object/stObjSpots.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stDrawStates.h"
#include "prg/draw/st/stManager.h"
#include "zq/zqCameraStack.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"
#include "zq/zqModelInstance.h"

stObjConfetti* stObjConfetti::instance = nullptr;

namespace {

constexpr float kDegree = 0.017453292f;
constexpr float kThrowScale = 0.9765625f;
// One entry in 13 is white; the other three greys share the rest equally, four entries each.
constexpr std::uint8_t kGreys[13] = {255, 208, 160, 192, 208, 160, 192, 208, 160, 192, 208, 160, 192};

zqVec3 add(zqVec3 a, zqVec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
zqVec3 scale(zqVec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
// Uses the upper three rows and columns only, so directions and edges turn without being shifted.
zqVec3 times(const zqVec3& v, const zqMatrix& m)
{
    return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0], v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
            v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

zqMatrix multiply(const zqMatrix& a, const zqMatrix& b)
{
    zqMatrix r{};
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            for (int k = 0; k < 4; ++k)
                r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
}

// The rotations about x, y and z (row vectors: v' = v M).
zqMatrix rotation(int axis, float a)
{
    zqMatrix m = kZqIdentity;
    const float c = std::cos(a), s = std::sin(a);
    // p and q are the two axes that change: y and z for a turn about x, x and z about y, x and y
    // about z. A positive angle carries p towards q.
    const int p = axis == 0 ? 1 : 0, q = axis == 2 ? 1 : 2;
    m.m[p][p] = c;
    m.m[p][q] = s;
    m.m[q][p] = -s;
    m.m[q][q] = c;
    return m;
}

// The default throw: a spot of a stand in front of the camera.
bool throwFromCrowd(stConfettiEmitter& e, stConfettiPiece& p)
{
    zqVec3 forward{0.0f, 0.0f, -1.0f};
    if (cameraStack* cs = cameraStackGet()) {
        const cameraView& v = cs->view();
        forward = {v.target.x - v.eye.x, v.target.y - v.eye.y, v.target.z - v.eye.z};
    }
    zqVec3 spot{}, facing{};
    std::uint32_t stand = 0;
    // Without a spot the piece stays dead, and step offers the throw to the next dead piece.
    if (!stObjPickFacingSpot(forward.x, forward.z, &spot, &facing, &stand, e.throwMode == 0 ? 2 : 3))
        return false;
    float shade = 0.0f;
    if (gStCore != nullptr && gStCore->model != nullptr && gStCore->model->shadeMap != nullptr)
        shade = lightShadeAt(*gStCore->model->shadeMap, spot.x, spot.z);
    return e.throwFrom(p, spot, facing, stand, shade);
}

}  // namespace

bool stConfettiStandAccepts(std::uint32_t stand, std::uint32_t home)
{
    // Stands 0 and 4 are class 0 and serve only the emitter whose side matches. The other stands
    // up to 6 serve both sides.
    static constexpr std::uint32_t kClass[7] = {0, 2, 1, 2, 0, 2, 1};
    if (stand > 6)
        return false;
    return kClass[stand] != 0 || stand == home;
}

zqVec3 stConfettiFacing(std::uint32_t stand, zqVec3 d)
{
    // Stretches the facing along x for stands 0 and 4 and along z for 2 and 6, which pulls the
    // throw towards that axis: (0.5, 0, 0.5) on stand 0 becomes (3, 0, 0.5). The result is no
    // longer of unit length, so throwFrom normalises it.
    static constexpr std::uint32_t kClass[7] = {0, 2, 1, 2, 0, 2, 1};
    const std::uint32_t c = stand <= 6 ? kClass[stand] : 2;
    if (c == 0)
        d.x *= 6.0f;
    else if (c == 1)
        d.z *= 5.0f;
    return d;
}

void stConfettiEmitter::prepare(std::uint32_t mode, std::uint32_t pieceCount)
{
    throwMode = mode;
    size = 0.1171875f;
    halfSize = 0.05859375f;
    fourth = 0.4f;
    fallStep = 0.02f;
    // Four unit directions around +z, 30 degrees to either side and 20 degrees up and down, bound
    // the throw. throwFrom turns them by the facing and mixes them.
    const float h = 30.0f * kDegree, v = 20.0f * kDegree;
    cone[0] = {std::sin(h), 0.0f, std::cos(h)};
    cone[1] = {-std::sin(h), 0.0f, std::cos(h)};
    cone[2] = {0.0f, std::sin(v), std::cos(v)};
    cone[3] = {0.0f, -std::sin(v), std::cos(v)};
    spin = multiply(multiply(rotation(0, 10.0f * kDegree), rotation(1, 7.0f * kDegree)), rotation(2, 14.0f * kDegree));
    pieces.assign(pieceCount, stConfettiPiece{});
    enabled = 1;
}

// Refuses a stand before drawing a random number or touching the piece, so a failed throw leaves
// both as they were. g mixes the two side directions and c the upper and lower ones; the mix is
// then shortened to between 0.7 and 1 of its length.
bool stConfettiEmitter::throwFrom(stConfettiPiece& p, const zqVec3& s, zqVec3 d, std::uint32_t stand, float shade)
{
    if (!stConfettiStandAccepts(stand, side))
        return false;
    d = stConfettiFacing(stand, d);
    const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    d = l > 0.0f ? scale(d, 1.0f / l) : zqVec3{0.0f, 0.0f, 1.0f};
    const zqMatrix r = stObjTurnOnto(d);
    for (int k = 0; k < 4; ++k)
        turned[k] = scale(times(cone[k], r), kThrowScale);
    const float g = stObjRandomUnit(), c = stObjRandomUnit();
    zqVec3 b = add(add(scale(turned[0], g), scale(turned[1], 1.0f - g)),
                   add(scale(turned[2], c), scale(turned[3], 1.0f - c)));
    b = scale(b, 0.7f + 0.3f * stObjRandomUnit());
    const zqVec3 last = scale(turned[3], 1.0f - c);
    p.position.x = s.x + 5.0f * stObjRandomUnit() + b.x - kThrowScale * last.x;
    p.position.y = s.y + b.y;
    p.position.z = s.z + b.z - 5.0f * stObjRandomUnit() - kThrowScale * last.z;
    static constexpr float kSigns[4][2] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    const std::uint32_t sign = stObjRandomBelow(4);
    p.velocity.x = 0.5f * stObjRandomUnit() * fallStep * kSigns[sign][0] + fallStep * last.x;
    // Lift is at most 0.002 against the fallStep of 0.02 that step takes off, so a piece sinks by
    // 0.018 to 0.02 a step.
    p.velocity.y = fallStep * stObjRandomUnit() * 0.1f;
    p.velocity.z = 0.5f * stObjRandomUnit() * fallStep * kSigns[sign][1] + fallStep * last.z;
    p.edge[0] = {size, 0.0f, 0.0f};
    p.edge[1] = {0.0f, 0.0f, size};
    // The sign is fixed here and step multiplies by 0 to 1, so the flutter pushes a piece to the
    // same side for its whole fall.
    p.sway[0] = 0.05f - 0.1f * stObjRandomUnit();
    p.sway[1] = 0.05f - 0.1f * stObjRandomUnit();
    p.alive = 255;
    // Shade up to 0.5 leaves the grey as it is; beyond that it darkens, so 0.8 gives 0.7 of it.
    const float bright = std::fmin(1.0f, 1.0f - shade + 0.5f);
    const std::uint8_t grey = std::uint8_t(float(kGreys[stObjRandomBelow(13)]) * bright);
    p.colour[0] = p.colour[1] = p.colour[2] = grey;
    return true;
}

void stConfettiEmitter::step(bool (*thrower)(stConfettiEmitter&, stConfettiPiece&))
{
    spawned = 0;
    for (stConfettiPiece& p : pieces) {
        // A piece that landed in the previous step is freed here, so it lies on the floor for one
        // step only.
        if (p.alive != 0 && p.position.y <= floorY)
            p.alive = 0;
        if (p.alive == 0) {
            // At most one piece is thrown per call, which spreads the start: 200 pieces need at
            // least 200 steps. A thrown piece goes on below, so its corners are ready in the same
            // step.
            if (spawned != 0 || !thrower(*this, p))
                continue;
            spawned = 1;
        }
        p.position.x += p.velocity.x + stObjRandomUnit() * p.sway[0];
        p.position.y += p.velocity.y - fallStep;
        p.position.z += p.velocity.z + stObjRandomUnit() * p.sway[1];
        if (p.position.y <= floorY) {
            p.velocity = {0.0f, 0.0f, 0.0f};
            p.position.y = floorY;
            // Lays the piece flat: the first edge loses its height and is stretched back to size,
            // the second is set at a right angle to it. An edge that stood upright has no
            // direction left on the floor, hence the fixed pair.
            const float hx = p.edge[0].x, hz = p.edge[0].z, hl = std::sqrt(hx * hx + hz * hz);
            if (hl > 0.0f) {
                p.edge[0] = {hx / hl * size, 0.0f, hz / hl * size};
                p.edge[1] = {-hz / hl * size, 0.0f, hx / hl * size};
            } else {
                p.edge[0] = {0.0f, 0.0f, -size};
                p.edge[1] = {size, 0.0f, 0.0f};
            }
        } else {
            p.edge[0] = times(p.edge[0], spin);
            p.edge[1] = times(p.edge[1], spin);
        }
        // position is the centre, so the first corner lies half of both edges back.
        const zqVec3 c0 = add(p.position, scale(add(p.edge[0], p.edge[1]), -0.5f));
        p.corners[0] = c0;
        p.corners[1] = add(c0, p.edge[0]);
        p.corners[2] = add(c0, p.edge[1]);
        p.corners[3] = add(p.corners[1], p.edge[1]);
        p.packed = std::uint32_t(p.alive) << 24 | std::uint32_t(p.colour[0]) << 16 | std::uint32_t(p.colour[1]) << 8 |
                   p.colour[2];
    }
}

// ---- the object

std::uint32_t stObjConfetti::piecesFor(float q)
{
    // Fractions are cut off, and a negative or NaN factor gives 0: 0.5 makes 200 pieces.
    const float n = q * 400.0f;
    return n > 0.0f ? std::uint32_t(n) : 0u;
}

stObjConfetti::stObjConfetti() : stObj(kStObjConfetti) {}

stObjConfetti::~stObjConfetti()
{
    if (instance == this)
        instance = nullptr;
}

stObjConfetti* stObjConfetti::create()
{
    return stObjCreate(instance, [](stObjConfetti* o) {
        const stManager* m = stManagerGet();
        o->pieceCount = m != nullptr && m->options != nullptr ? piecesFor(m->options->factor[1]) : 0;
        // Four emitters with pieceCount pieces each and one quad a piece make pieceCount * 4
        // quads; the fallback of 1 covers a count of 0.
        o->batch = std::make_unique<dsPrimBatch>(1, kDsBatchQuads, o->pieceCount * 4 > 0 ? o->pieceCount * 4 : 1, true);
        const bool swap = gStCore != nullptr && gStCore->params != nullptr && gStCore->params->sideSwitch != 0;
        for (std::uint32_t side = 0; side < 2; ++side) {
            // A switch changes only the slot. sideIndex and side travel with the team, so the home
            // emitter in slot 1 still reads sideAllowed[0].
            const std::uint32_t slot = swap ? 1 - side : side;
            for (stConfettiEmitter* set : {o->setA, o->setB}) {
                set[slot].sideIndex = side;
                set[slot].side = side == 0 ? 0 : 4;
                set[slot].index = slot;
            }
            const int team = m != nullptr ? (side == 0 ? m->homeTeam : m->awayTeam) : 0;
            o->sideAllowed[side] = datmanTeamByteAt(team, int(kStObjConfettiTeamByte)) != 0 ? 1 : 0;
        }
        o->setAOn = o->setBOn = 1;
        for (stConfettiEmitter& e : o->setA)
            e.prepare(0, o->pieceCount);
        for (stConfettiEmitter& e : o->setB)
            e.prepare(1, o->pieceCount);
        o->setOrderByte(0x99);
        o->enterScene(1, "stObjConfetti");
        return true;
    });
}

void stObjConfetti::dispose()
{
    batch.reset();
    for (stConfettiEmitter& e : setA)
        e.pieces.clear();
    for (stConfettiEmitter& e : setB)
        e.pieces.clear();
    stObj::dispose();
}

void stObjConfetti::beginFrame()
{
    if (active == 0)
        return;
    hasQuads = 0;
    batch->reset();
    updated = 0;
}

void stObjConfetti::update()
{
    if (!takeUpdate())
        return;
    const stManager* m = stManagerGet();
    hidden = m == nullptr || m->scenesOn == 0 ? 1 : 0;
    stepAndWrite();
}

void stObjConfetti::stepAndWrite()
{
    const stManager* m = stManagerGet();
    const bool loaded = m != nullptr && m->loaded != 0;
    batch->reset();
    hasQuads = 0;
    for (int s = 0; s < 2; ++s) {
        if ((s == 0 ? setAOn : setBOn) == 0)
            continue;
        for (stConfettiEmitter& e : s == 0 ? setA : setB) {
            if (sideAllowed[e.sideIndex] == 0)
                continue;
            // Until the manager reports loaded, nothing is thrown or moved.
            if (loaded)
                e.step(&throwFromCrowd);
            for (const stConfettiPiece& p : e.pieces) {
                if (p.alive == 0)
                    continue;
                std::uint8_t v[4][16];
                // Corners 2 and 3 change places because the quad is written around its rim, while
                // step stores them row by row.
                const int order[4] = {0, 1, 3, 2};
                for (int k = 0; k < 4; ++k) {
                    const zqVec3& c = p.corners[order[k]];
                    std::memcpy(v[k], &c, 12);
                    std::memcpy(v[k] + 12, &p.packed, 4);
                }
                if (batch->appendQuad(v))
                    hasQuads = 1;
            }
        }
    }
}

void stObjConfetti::draw()
{
    if (active == 0 || hasQuads == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    batch->states.depthOn = 0;
    batch->draw();
    zqGpuRestoreDefaultState();
    stDrawStatesRestore();
}
