/*
 * Builds, animates and draws the small flags, kept in two groups for each of two sides. Creation
 * picks a seat for each flag, lays its mesh out with place and then runs pose once. In a frame,
 * beginFrame empties the batches, updateFor poses the visible flags and writes their triangles,
 * and draw submits each batch with its side's texture. Updating and drawing both ask groupOn, so a
 * group that is switched off costs neither. The pose works on the points left by the previous one,
 * which is what makes the cloth trail.
 */
#include "prg/draw/st/object/stObjSmallFlag.h"

#include <cmath>
#include <cstring>

#include "prg/datman/team/datmanTeam.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjData.h"
#include "prg/draw/st/object/stObjEntry.h"
#include "prg/draw/st/object/stObjMath.h"
#include "prg/draw/st/object/stObjSpots.h"
#include "prg/draw/st/object/stObjStandFlag.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stDrawStates.h"
#include "prg/draw/st/stManager.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"

stObjSmallFlag* stObjSmallFlag::instance = nullptr;

// Points are numbered down each column, so a segment between columns c and c + 1 uses points 2c to
// 2c + 3. Five segments of two triangles on two faces make 20 triangles, the figure create uses to
// size the batches.
const std::uint16_t kStSmallFlagIndices[60] = {
    0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7, 6, 7, 8, 8, 7, 9, 8, 9, 10, 10, 9, 11,
    0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5, 4, 6, 5, 5, 6, 7, 6, 8, 7, 7, 8, 9, 8, 10, 9, 9, 10, 11};

namespace {

constexpr float kDegree = 0.017453292f;

zqVec3 times(const zqVec3& v, const zqMatrix& m) { return stObjTurn(v, m); }

// The flag's point k (0..11): column k / 2, row k % 2 (top 0, bottom 1).
int columnOf(int k) { return k / 2; }
int rowOf(int k) { return k % 2; }

}  // namespace

// Sets everything pose needs: the foot position, the swing mode with its period, a random phase so
// that neighbours do not swing in step, and a flat cloth for the chain to start from. The texture
// coordinates are written here only; pose leaves them alone.
void stSmallFlag::place(const zqVec3& seat, const std::uint8_t seatColour[4], const zqMatrix& base)
{
    position = seat;
    mode = stObjRandomBelow(2) != 0 ? 0u : 1u;  // odd: mode 0
    // Mode 0 flags move outward from the middle: x 10 becomes 11.2 and x -10 becomes -11.5. An x
    // of exactly 0 goes to -1.5.
    if (mode == 0)
        position.x += position.x > 0.0f ? 1.2f : -1.5f;
    period = mode == 0 ? 120u : 160u;
    phase = stObjRandomBelow(period);
    for (int i = 0; i < 4; ++i)
        colour[i] = seatColour[i];
    // Packed with alpha on top, then elements 0, 1 and 2: {0x10, 0x20, 0x30, 0xFF} gives
    // 0xFF102030.
    const std::uint32_t c = std::uint32_t(colour[3]) << 24 | std::uint32_t(colour[0]) << 16 |
                            std::uint32_t(colour[1]) << 8 | colour[2];
    for (int i = 0; i < kColumns; ++i) {
        const zqVec3 top = times({0.0f, kPole, -kLength * float(i) / 5.0f}, base);
        const zqVec3 bottom = times({0.0f, kPole - kHeight, -kLength * float(i) / 5.0f}, base);
        points[0][i] = {top.x + position.x, top.y + position.y, top.z + position.z};
        points[1][i] = {bottom.x + position.x, bottom.y + position.y, bottom.z + position.z};
        // u runs from 10/256 at the pole to 246/256 at the free end, which keeps the cloth off the
        // texture's outer edge.
        const float u = 0.0390625f + (float(i) / 5.0f) * (0.9609375f - 0.0390625f);
        uv[0][i][0] = uv[1][i][0] = u;
        uv[0][i][1] = 0.1875f;
        uv[1][i][1] = 0.8125f;
        colours[0][i] = colours[1][i] = c;
    }
}

// Advances the swing by one step, moves the pole edge, drags the other columns after it and
// relights every point. It needs the points from place or from an earlier pose. Each call is one
// step whatever time has passed, so calling it twice in a frame doubles the speed.
void stSmallFlag::pose(const zqMatrix& base, const zqVec3& light)
{
    if (++phase >= period)
        phase = 0;
    const float e = 6.2831853f * float(phase) / float(period);
    zqMatrix rx, ry, swing, t;
    // Mode 0 swings 30 degrees about x and 45 about y, a quarter period apart: at phase 30 of 120,
    // e is a quarter turn, so x is at its full 30 degrees and y at 0. Mode 1 sways 60 degrees
    // about y with a 10 degree nod at twice the rate.
    if (mode == 0) {
        zqMatrixRotationX(&rx, std::sin(e) * 0.5235988f);
        zqMatrixRotationY(&ry, std::cos(e) * 0.5235988f * 1.5f);
    } else {
        zqMatrixRotationX(&rx, std::sin(2.0f * e) * 10.0f * kDegree);
        zqMatrixRotationY(&ry, std::cos(e) * 60.0f * kDegree);
    }
    zqMatrixMultiply(&t, &rx, &ry);
    zqMatrixMultiply(&swing, &base, &t);
    const zqVec3 top = times({0.0f, kPole, 0.0f}, swing), bottom = times({0.0f, kPole - kHeight, 0.0f}, swing);
    // The pole edge is computed afresh from the pole's length and the seat, so it cannot drift
    // however long the flag swings.
    points[0][0] = {top.x + position.x, top.y + position.y, top.z + position.z};
    points[1][0] = {bottom.x + position.x, bottom.y + position.y, bottom.z + position.z};
    const float segment = kLength / 5.0f;
    // Each column sinks a little, then is pulled to exactly one segment, 0.3054, from the column
    // before it. The columns must go in rising order, since each one follows a neighbour already
    // moved in this pass. The two rows are solved separately.
    for (int row = 0; row < 2; ++row)
        for (int i = 1; i < kColumns; ++i) {
            zqVec3& p = points[row][i];
            p.y -= 0.00390625f;
            const zqVec3& q = points[row][i - 1];
            const zqVec3 d{p.x - q.x, p.y - q.y, p.z - q.z};
            const float l = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            // A point lying exactly on its neighbour has no direction to be pulled along and stays
            // where it is.
            if (l > 0.0f)
                p = {q.x + d.x / l * segment, q.y + d.y / l * segment, q.z + d.z / l * segment};
        }
    // Relit from the normals of the neighbouring edges.
    static const float kDiffuse[3] = {0.8f, 0.8f, 0.8f}, kAmbient[3] = {0.7f, 0.7f, 0.7f};
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < kColumns; ++i) {
            const zqVec3& p = points[row][i];
            const zqVec3& across = points[1 - row][i];
            // The last column has no next one, so it takes the edge back to the column before it.
            const zqVec3& along = points[row][i < kColumns - 1 ? i + 1 : i - 1];
            zqVec3 n = stObjUnit(stObjCross({across.x - p.x, across.y - p.y, across.z - p.z},
                                            {along.x - p.x, along.y - p.y, along.z - p.z}));
            float b[3], d[3];
            for (int c = 0; c < 3; ++c) {
                b[c] = float(colour[c]) * kDiffuse[c];
                d[c] = float(colour[c]) * kAmbient[c];
            }
            colours[row][i] = stFlagShade(b, d, n.x * light.x + n.y * light.y + n.z * light.z, 1.0f);
        }
}

// ---- the object

stObjSmallFlag::stObjSmallFlag() : stObj(kStObjSmallFlag) {}

stObjSmallFlag::~stObjSmallFlag()
{
    if (instance == this)
        instance = nullptr;
}

// The light and the side's base matrix must be ready before the seats are filled, because place
// and pose read them. Without a manager the count is 0 and the groups stay empty, but all four
// batches still exist, as the frame methods dereference them unchecked.
stObjSmallFlag* stObjSmallFlag::create()
{
    return stObjCreate(instance, [](stObjSmallFlag* o) {
        const stManager* m = stManagerGet();
        o->light = stObjUnit({-0.75f, -0.3f, -0.74f});
        for (std::uint32_t s = 0; s < 2; ++s) {
            const int team = m != nullptr ? (s == 0 ? m->homeTeam : m->awayTeam) : 0;
            o->shown[s] = datmanTeamFlag(team) != 0 ? 1 : 0;
            zqMatrix rx, ry;
            // The resting pose is a tilt of 35 degrees about x combined with a half turn about y.
            zqMatrixRotationX(&rx, -0.61086524f);
            zqMatrixRotationY(&ry, s == 0 ? 3.14159265f : -3.14159265f);
            zqMatrixMultiply(&o->base[s], &rx, &ry);
            const std::uint32_t count = m != nullptr ? stObjSmallFlagCount(m->sideBytes[s]) : 0;
            for (std::uint32_t k = 0; k < 2; ++k) {
                // Room for 20 triangles per flag, so 30 flags need 600; an empty group still asks
                // for one.
                o->batches[s][k] = std::make_unique<dsPrimBatch>(3, kDsBatchTriangles, count * 20 > 0 ? count * 20 : 1);
                o->batches[s][k]->alternate = true;
                o->batches[s][k]->states.textureOn = 1;
                for (std::uint32_t i = 0; i < count; ++i) {
                    zqVec3 seat{};
                    std::uint8_t c[4] = {};
                    // A failed pick drops that flag, so a group may hold fewer flags than count,
                    // never more than its batch was sized for.
                    if (!stObjPickSeat(s, k == 0 ? -1 : 1, &seat, c))
                        continue;
                    stSmallFlag f;
                    f.place(seat, c, o->base[s]);
                    f.pose(o->base[s], o->light);
                    o->groups[s][k].push_back(f);
                }
            }
        }
        o->enterScene(1, "Small Flag\n");
        return true;
    });
}

void stObjSmallFlag::dispose()
{
    for (auto& side : batches)
        for (auto& b : side)
            b.reset();
    stObj::dispose();
}

void stObjSmallFlag::beginFrame()
{
    if (active == 0)
        return;
    // All four batches are emptied, including those of groups now off, which updateFor would skip.
    // A group that comes on between update and draw then has nothing old to show.
    for (auto& side : batches)
        for (auto& b : side)
            b->reset();
    updated = 0;
}

bool stObjSmallFlag::groupOn(std::uint32_t s, std::uint32_t k) const
{
    const stObjEntry* set = gStCore != nullptr ? gStCore->objectSet : nullptr;
    if (shown[s] == 0 || (set != nullptr && set->standWords[s == 0 ? 0 : 4] != 0))
        return false;
    const stObjStandFlag* stand = stObjStandFlag::instance;
    // Group 1 gives way to the stand flag object while that one is active; group 0 does not depend
    // on it.
    return k == 0 || stand == nullptr || stand->active == 0;
}

void stObjSmallFlag::update()
{
    if (!takeUpdate())
        return;
    const stManager* m = stManagerGet();
    hidden = m == nullptr || m->scenesOn == 0 ? 1 : 0;
    updateFor(frameSceneView(), m != nullptr && m->loaded != 0);
}

// Without a view every flag counts as visible. With loaded false the flags are still written, but
// in their last pose.
void stObjSmallFlag::updateFor(cameraView* view, bool loaded)
{
    for (std::uint32_t s = 0; s < 2; ++s)
        for (std::uint32_t k = 0; k < 2; ++k) {
            if (!groupOn(s, k))
                continue;
            dsPrimBatch& b = *batches[s][k];
            b.reset();
            for (stSmallFlag& f : groups[s][k]) {
                f.visible = view == nullptr || view->isVisibleSphere(f.position, 5.0f) ? 1 : 0;
                // A flag out of view is not posed either, so its phase stands still and its swing
                // resumes from there when it is seen again.
                if (f.visible == 0)
                    continue;
                if (loaded)
                    f.pose(base[s], light);
                for (const std::uint16_t i : kStSmallFlagIndices) {
                    const int row = rowOf(i), col = columnOf(i);
                    // A vertex is 24 bytes: position, packed colour, u and v. The colour is copied
                    // as raw bits, since converting it to a float would change its value. Index 7,
                    // for example, reads row 1, column 3.
                    float v[6];
                    std::memcpy(v, &f.points[row][col], 12);
                    std::memcpy(&v[3], &f.colours[row][col], 4);
                    v[4] = f.uv[row][col][0];
                    v[5] = f.uv[row][col][1];
                    b.append(v, 1);
                }
            }
        }
}

void stObjSmallFlag::draw()
{
    if (active == 0)
        return;
    zqGpuResetRenderState(&zqGpuRenderState);
    for (std::uint32_t s = 0; s < 2; ++s)
        for (std::uint32_t k = 0; k < 2; ++k) {
            if (!groupOn(s, k) || batches[s][k]->vertices == 0)
                continue;
            zqGpu::setTexture(0, textures[s] != nullptr ? textures[s]->deviceTexture : nullptr);
            batches[s][k]->draw();
        }
    // The texture is unbound before the shared states are restored, so later drawing does not
    // inherit a flag texture.
    zqGpu::setTexture(0, nullptr);
    zqGpuRestoreDefaultState();
    stDrawStatesRestore();
}
