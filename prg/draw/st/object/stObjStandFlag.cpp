/*
 * Simulates and draws a large cloth flag for each of two sides, with a translucent dark band below
 * its border. create() builds a 21 by 21 point mesh per side from the stadium object data. Each
 * update then moves the points, recomputes their colours from the new shape and refills the two
 * batches, in that order, because each stage reads what the one before wrote. draw() only submits
 * the batches, so a flag outside the view keeps its last shape and costs no simulation.
 */
#include "prg/draw/st/object/stObjStandFlag.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "prg/datman/team/datmanTeam.h"
#include "prg/draw/scene/dsPrimBatch.h"
#include "prg/draw/st/object/stObjData.h"
#include "prg/draw/st/object/stObjMath.h"
#include "prg/draw/st/stCore.h"
#include "prg/draw/st/stDrawStates.h"
#include "prg/draw/st/stManager.h"
#include "prg/draw/st/stPackView.h"
#include "zq/gpuTex.h"
#include "zq/zqCameraView.h"
#include "zq/zqGpuRenderState.h"

stObjStandFlag* stObjStandFlag::instance = nullptr;

namespace {

constexpr float kPi = 3.14159265f;
constexpr int N = stStandFlagMesh::kSide;

}  // namespace

// d is the dot product of normal and light direction, so a negative value means the surface faces
// the light. With base 160, diffuse 140 and b 1, d = -0.5 gives 230, while d = -1 gives 300 and is
// held at 255.
std::uint32_t stFlagShade(const float base[3], const float diffuse[3], float d, float b)
{
    std::uint32_t c[3];
    for (int i = 0; i < 3; ++i) {
        const float v = d < 0.0f ? b * (base[i] + -d * diffuse[i]) : b * base[i];
        // Clamped before the cast, since a larger value would spill into the neighbouring colour
        // channel and a negative float does not convert to an unsigned integer.
        c[i] = std::uint32_t(std::clamp(v, 0.0f, 255.0f));
    }
    return 0xFF000000u | c[0] << 16 | c[1] << 8 | c[2];
}

void stStandFlagMesh::build(const std::uint8_t* points)
{
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            const int k = N * r + c;
            // Each source point holds three floats for the position and then three colour bytes,
            // at offsets 12 to 14.
            const std::uint8_t* p = points + std::size_t(k) * kStObjFlagPointSize;
            rest[k] = {stReadFloat(p), stReadFloat(p + 4), stReadFloat(p + 8)};
            for (int i = 0; i < 3; ++i)
                source[k][i] = p[12 + i];
            // The weight is 0 at the four corners, 0.5 in the middle of an edge and 1 at the
            // centre, so the corners stay pinned while the middle of the cloth swings most.
            weight[k] = (std::sin(kPi * float(r) / 20.0f) + std::sin(kPi * float(c) / 20.0f)) / 2.0f;
            float* vx = vertices[k];
            vx[0] = rest[k].x;
            vx[1] = rest[k].y;
            vx[2] = rest[k].z;
            const std::uint32_t colour = 0xFF000000u | std::uint32_t(source[k][0]) << 16 |
                                         std::uint32_t(source[k][1]) << 8 | source[k][2];
            // The packed colour is copied bit for bit into the float slot; an assignment would
            // convert it to a number and ruin it.
            std::memcpy(&vx[3], &colour, 4);
            vx[4] = 0.0390625f + (float(c) / 20.0f) * (0.9609375f - 0.0390625f);
            vx[5] = 0.1875f + (float(r) / 20.0f) * (0.8125f - 0.1875f);
            h[k] = previous[k] = v[k] = 0.0f;
        }
    // The border: column 0 down, row 20 across, column 20 up, row 0 back.
    int n = 0;
    auto add = [&](int r, int c) {
        border[n++] = std::uint16_t(N * r + c);
        border[n++] = std::uint16_t(N * r + c);
    };
    for (int r = 0; r <= 20; ++r)
        add(r, 0);
    for (int c = 1; c <= 20; ++c)
        add(20, c);
    for (int r = 19; r >= 0; --r)
        add(r, 20);
    for (int c = 20; c >= 0; --c)
        add(0, c);
    t = strength = 0.0f;
    // The first and last points are opposite corners, so their midpoint and half their distance
    // give the sphere that updateFor() tests against the view.
    centre = {(rest[0].x + rest[kPoints - 1].x) * 0.5f, (rest[0].y + rest[kPoints - 1].y) * 0.5f,
              (rest[0].z + rest[kPoints - 1].z) * 0.5f};
    const zqVec3 e{rest[0].x - centre.x, rest[0].y - centre.y, rest[0].z - centre.z};
    radius = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
    indices.clear();
    for (int r = 0; r < N - 1; ++r)
        for (int c = 0; c < N - 1; ++c) {
            const std::uint16_t e0 = std::uint16_t(N * r + c);
            // Two triangles per cell: for the first cell (0, 21, 1) and (1, 21, 22). The 400 cells
            // give 2400 indices.
            for (const int o : {0, N, 1, 1, N, N + 1})
                indices.push_back(std::uint16_t(e0 + o));
        }
}

// Advances the cloth by one step: one random point is forced to a height, then every point is
// pulled towards the mean of its neighbours. relight() must follow, as the colours still belong to
// the old shape.
void stStandFlagMesh::waveStep(float amplitude)
{
    t += 1.0f;
    const std::uint32_t k = stObjRandomBelow(kPoints);
    strength = 0.3f + 0.3f * stObjRandomUnit();
    // The forced height follows a sine of 240 steps and replaces the point's own height. At t = 60
    // the sine is 1, so the height equals the strength, between 0.3 and 0.6.
    h[k] = std::sin(kPi * t / (kPeriod / 2.0f)) * strength;
    // The sine starts over after a full period, or earlier when the random draw gives 0, which
    // keeps the waves from repeating evenly.
    if (std::fabs(t - kPeriod) < 0.001f || stObjRandomBelow(50) == 0) {
        strength = 0.3f + 0.2f * stObjRandomUnit();
        t = 0.0f;
    }
    // All points read their neighbours from this copy. Reading h directly would mix old and new
    // heights and make the waves depend on the loop's direction.
    std::memcpy(previous, h, sizeof h);
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            const int i = N * r + c;
            const float own = previous[i];
            // Past an edge the point's own height stands in for the missing neighbour.
            const float L = c > 0 ? previous[i - 1] : own, R = c < N - 1 ? previous[i + 1] : own;
            const float U = r > 0 ? previous[i - N] : own, D = r < N - 1 ? previous[i + N] : own;
            // The factor 0.98 damps the motion. A resting point at height 0.5 among neighbours at
            // 0 gets v = -0.49 and moves to 0.402.
            v[i] = ((L + R + U + D) * 0.25f - own + v[i]) * 0.98f;
            h[i] += 0.2f * v[i];
            vertices[i][0] = rest[i].x;
            // Only y moves. At the centre a height of 0.4 with amplitude 1 lowers the point by
            // 1.4.
            vertices[i][1] = rest[i].y - weight[i] * h[i] * amplitude * 3.5f;
            vertices[i][2] = rest[i].z;
        }
}

void stStandFlagMesh::relight(const float diffuse[3], const float ambient[3], const zqVec3& light)
{
    auto pos = [&](int r, int c) { return zqVec3{vertices[N * r + c][0], vertices[N * r + c][1], vertices[N * r + c][2]}; };
    // Row and column steps to two neighbours for each of the four triangles round a point. All
    // pairs turn the same way, so their normals add up instead of cancelling.
    static constexpr int kAround[4][2][2] = {{{0, 1}, {1, 0}}, {{1, 0}, {0, -1}}, {{0, -1}, {-1, 0}}, {{-1, 0}, {0, 1}}};
    for (int r = 0; r < N; ++r)
        for (int c = 0; c < N; ++c) {
            const zqVec3 p = pos(r, c);
            zqVec3 sum{0.0f, 0.0f, 0.0f};
            for (const auto& q : kAround) {
                const int r1 = r + q[0][0], c1 = c + q[0][1], r2 = r + q[1][0], c2 = c + q[1][1];
                // Triangles reaching outside the grid are left out: a corner keeps one, an edge
                // point two and an inner point four.
                if (r1 < 0 || r1 >= N || c1 < 0 || c1 >= N || r2 < 0 || r2 >= N || c2 < 0 || c2 >= N)
                    continue;
                const zqVec3 a = pos(r1, c1), b = pos(r2, c2);
                const zqVec3 n = stObjCross({a.x - p.x, a.y - p.y, a.z - p.z}, {b.x - p.x, b.y - p.y, b.z - p.z});
                // The normals are summed at full length, so larger triangles count for more.
                sum = {sum.x + n.x, sum.y + n.y, sum.z + n.z};
            }
            const zqVec3 n = stObjUnit(sum);
            const int k = N * r + c;
            float base[3], diff[3];
            for (int i = 0; i < 3; ++i) {
                // In this code diffuse scales the constant part and ambient the part added when
                // facing the light. A source value of 200 with the default factors gives 160 and
                // 140.
                base[i] = float(source[k][i]) * diffuse[i];
                diff[i] = float(source[k][i]) * ambient[i];
            }
            const std::uint32_t colour = stFlagShade(base, diff, n.x * light.x + n.y * light.y + n.z * light.z, 1.0f);
            std::memcpy(&vertices[k][3], &colour, 4);
        }
}

// ---- the object

stObjStandFlag::stObjStandFlag() : stObj(kStObjStandFlag) {}

stObjStandFlag::~stObjStandFlag()
{
    if (instance == this)
        instance = nullptr;
}

stObjStandFlag* stObjStandFlag::create()
{
    return stObjCreate(instance, [](stObjStandFlag* o) {
        const stManager* m = stManagerGet();
        const stObjData* data = stObjData::instance();
        const stStadiumParams* p = gStCore != nullptr ? gStCore->params : nullptr;
        if (m == nullptr || data == nullptr || data->present == 0)
            return false;
        // A first value of 25 gives an amplitude of 0.75; without parameters it is 1.0.
        o->amplitude = 1.0f - (p != nullptr ? float(p->five[0]) / 100.0f : 0.0f);
        const bool swap = p != nullptr && p->sideSwitch != 0;
        for (std::uint32_t i = 0; i < 2; ++i) {
            Set& s = o->sets[i];
            s.side = swap ? 1 - i : i;
            const int team = s.side == 0 ? m->homeTeam : m->awayTeam;
            // A side whose team has no flag is still built, but updateFor() and draw() pass over
            // it.
            s.shown = datmanTeamFlag(team) != 0 ? 1 : 0;
            stObjFlagData fd;
            if (!data->flagData(s.side, &fd))
                return false;
            s.flag = std::make_unique<stStandFlagMesh>();
            s.flag->build(fd.points);
            // Capacities are in triangles: 800 for the cloth, and 162 for the band's strip of 164
            // vertices.
            s.main = std::make_unique<dsPrimBatch>(3, kDsBatchTriangles, std::uint32_t(s.flag->indices.size() / 3));
            s.main->alternate = true;
            s.main->states.textureOn = 1;
            s.main->states.furtherValue = 0;
            s.band = std::make_unique<dsPrimBatch>(1, kDsBatchTriangleStrip, stStandFlagMesh::kBorder - 2);
            s.built = 1;
        }
        o->light = stObjUnit({-0.5f, -1.0f, -0.5f});
        o->enterScene(1, "Stand Flag");
        o->setOrderByte(0x99);
        return true;
    });
}

void stObjStandFlag::dispose()
{
    for (Set& s : sets) {
        s.flag.reset();
        s.main.reset();
        s.band.reset();
    }
    stObj::dispose();
}

void stObjStandFlag::update()
{
    if (active == 0)
        return;
    const stManager* m = stManagerGet();
    hidden = m == nullptr || m->scenesOn == 0 ? 1 : 0;
    updateFor(frameSceneView());
}

void stObjStandFlag::updateFor(cameraView* view)
{
    for (Set& s : sets) {
        if (s.shown == 0 || s.built == 0)
            continue;
        stStandFlagMesh& f = *s.flag;
        // Without a view no flag is culled. A culled flag pauses and resumes from the same wave
        // state.
        if (view != nullptr && !view->isVisibleSphere(f.centre, f.radius))
            continue;
        f.clock += 1.0f / 60.0f;
        f.waveStep(amplitude);
        f.relight(diffuse, ambient, light);
        s.main->reset();
        for (std::uint16_t i : f.indices)
            s.main->append(f.vertices[i], 1);
        s.band->reset();
        for (int e = 0; e < stStandFlagMesh::kBorder; e += 2) {
            const float* p = f.vertices[f.border[e]];
            // Black with alpha 64 of 255, packed like the mesh colours.
            const std::uint32_t shade = 0x40000000u;
            // Each border point gives a vertex on the cloth and one 2.5 below it, so the strip
            // hangs down and follows the waves.
            float a[4] = {p[0], p[1], p[2], 0.0f}, b[4] = {p[0], p[1] - 2.5f, p[2], 0.0f};
            std::memcpy(&a[3], &shade, 4);
            std::memcpy(&b[3], &shade, 4);
            s.band->append(a, 1);
            s.band->append(b, 1);
        }
    }
}

void stObjStandFlag::draw()
{
    if (active == 0)
        return;
    for (Set& s : sets) {
        // A flag that has not been updated yet has an empty batch and is skipped.
        if (s.shown == 0 || s.built == 0 || s.main->vertices == 0)
            continue;
        zqGpuResetRenderState(&zqGpuRenderState);
        zqGpu::setTexture(0, s.texture != nullptr ? s.texture->deviceTexture : nullptr);
        s.main->draw();
        zqGpu::setTexture(0, nullptr);
        zqGpuRestoreDefaultState();
        // The band has no texture coordinates, so it is drawn from a fresh state after the flag
        // texture is unbound.
        zqGpuResetRenderState(&zqGpuRenderState);
        s.band->draw();
        zqGpuRestoreDefaultState();
        stDrawStatesRestore();
    }
}
