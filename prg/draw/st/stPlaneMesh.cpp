/*
 * Builds several flat grids into one vertex array, one strip and one set of springs, then swings
 * and simulates them as cloth. The builder checks the records, lays out the segments and derives
 * vertices, indices, points and springs from them. A point and a vertex with the same index are
 * one spot: the point holds velocity and force, the vertex the position. After the build a caller
 * pins points and starts waves. Each step then moves the pinned points, computes forces and
 * integrates, in that order, because each stage reads what the one before wrote.
 */
#include "prg/draw/st/stPlaneMesh.h"

#include <cmath>

namespace {

// Points are row vectors, so the leftmost factor, the rotation about x, acts first. The attachment
// is written into the translation row after the products and is therefore not rotated. With only
// rotation[2] = pi/2, local (1, 0, 0) lands on attach + (0, 1, 0).
zqMatrix placementOf(const stPlaneRecord& r)
{
    const float cx = std::cos(r.rotation[0]), sx = std::sin(r.rotation[0]);
    const float cy = std::cos(r.rotation[1]), sy = std::sin(r.rotation[1]);
    const float cz = std::cos(r.rotation[2]), sz = std::sin(r.rotation[2]);
    const zqMatrix rx{{{1, 0, 0, 0}, {0, cx, sx, 0}, {0, -sx, cx, 0}, {0, 0, 0, 1}}};
    const zqMatrix ry{{{cy, 0, -sy, 0}, {0, 1, 0, 0}, {sy, 0, cy, 0}, {0, 0, 0, 1}}};
    const zqMatrix rz{{{cz, sz, 0, 0}, {-sz, cz, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
    zqMatrix xy, out;
    zqMatrixMultiply(&xy, &rx, &ry);
    zqMatrixMultiply(&out, &xy, &rz);
    out.m[3][0] = r.attach[0];
    out.m[3][1] = r.attach[1];
    out.m[3][2] = r.attach[2];
    return out;
}

// A w of 1 adds the translation row, as a point needs; a w of 0 leaves it out, as the normal
// needs.
void transform(const zqMatrix& m, float x, float y, float z, float w, float out[3])
{
    for (int i = 0; i < 3; ++i)
        out[i] = x * m.m[0][i] + y * m.m[1][i] + z * m.m[2][i] + w * m.m[3][i];
}

std::uint8_t channel(float v)
{
    // Clamped before the cast, which drops the fraction: 0.5 gives 127.5 and is stored as 127.
    const float c = 255.0f * v;
    return c <= 0.0f ? 0 : c >= 255.0f ? 255 : std::uint8_t(c);
}

}  // namespace

stPlaneMesh* stPrimitivePlaneBuild(std::uint32_t count, const stPlaneRecord* records)
{
    if (count == 0 || records == nullptr)
        return nullptr;
    std::uint64_t total = 0;
    for (std::uint32_t p = 0; p < count; ++p) {
        const stPlaneRecord& r = records[p];
        // The upper bound keeps nx + 1 and ny + 1 small enough that neither their product nor the
        // 64-bit sum over the planes can wrap.
        if (r.nx < 1 || r.ny < 1 || r.nx > 0xFFFF || r.ny > 0xFFFF)
            return nullptr;
        total += std::uint64_t(r.nx + 1) * std::uint64_t(r.ny + 1);
    }
    // Exactly 65536 vertices are still accepted, since the highest index is then 65535; one plane
    // of 255 by 255 cells reaches that.
    if (total > 0x10000)
        return nullptr;
    auto* mesh = new stPlaneMesh();
    // 1. Segments, their vertices numbered after the planes before them.
    std::uint32_t first = 0;
    for (std::uint32_t p = 0; p < count; ++p) {
        const stPlaneRecord& r = records[p];
        stPlaneSegment s;
        s.width = r.width;
        s.height = r.height;
        s.nx = r.nx;
        s.ny = r.ny;
        s.a0 = r.a0;
        s.b0 = r.b0;
        s.as = r.as;
        s.bs = r.bs;
        for (int i = 0; i < 3; ++i)
            s.colour[i] = r.colour[i];
        s.firstVertex = first;
        s.vertexCount = std::uint32_t((r.nx + 1) * (r.ny + 1));
        s.placement = placementOf(r);
        first += s.vertexCount;
        mesh->segments.push_back(s);
    }
    // 3. Vertices (k fastest), 5. normals.
    for (const stPlaneSegment& s : mesh->segments) {
        const std::uint32_t argb = 0xFF000000u | std::uint32_t(channel(s.colour[0])) << 16 |
                                   std::uint32_t(channel(s.colour[1])) << 8 | channel(s.colour[2]);
        float normal[3];
        transform(s.placement, 0.0f, 1.0f, 0.0f, 0.0f, normal);
        for (std::int32_t e = 0; e <= s.nx; ++e)
            for (std::int32_t k = 0; k <= s.ny; ++k) {
                float at[3];
                // The local sheet lies in the xz plane: k runs along x over the height, e along z
                // over the width. The point e = 0, k = 0 is the local origin and so lands on the
                // attachment point.
                transform(s.placement, float(k) * s.height / float(s.ny), 0.0f, float(e) * s.width / float(s.nx),
                          1.0f, at);
                stPlaneVertex v;
                v.x = at[0];
                v.y = at[1];
                v.z = at[2];
                v.argb = argb;
                v.u = float(k) * s.as / float(s.ny) + s.a0;
                v.v = float(e) * s.bs / float(s.nx) + s.b0;
                mesh->vertices.push_back(v);
                mesh->normals.insert(mesh->normals.end(), normal, normal + 3);
            }
    }
    // 4. One strip: row pairs of neighbouring lines, joined by repeating
    // the last index and the next first one.
    for (const stPlaneSegment& s : mesh->segments)
        for (std::int32_t e = 0; e < s.nx; ++e) {
            // With nx = 2 and ny = 1 the strip is 0 2 1 3, the join 3 2, then 2 4 3 5. Row pairs
            // and joins both have an even number of indices, so the winding stays the same from
            // row to row and plane to plane.
            const std::uint32_t row = s.firstVertex + std::uint32_t(e * (s.ny + 1));
            const std::uint32_t next = row + std::uint32_t(s.ny + 1);
            if (!mesh->indices.empty()) {
                mesh->indices.push_back(mesh->indices.back());
                mesh->indices.push_back(std::uint16_t(row));
            }
            for (std::int32_t k = 0; k <= s.ny; ++k) {
                mesh->indices.push_back(std::uint16_t(row + std::uint32_t(k)));
                mesh->indices.push_back(std::uint16_t(next + std::uint32_t(k)));
            }
        }
    mesh->restPositions.reserve(mesh->vertices.size() * 3);
    for (const stPlaneVertex& v : mesh->vertices)
        mesh->restPositions.insert(mesh->restPositions.end(), {v.x, v.y, v.z});
    mesh->waves.assign(mesh->segments.size(), stPlaneWave{});
    // 6. Light direction and colours.
    const float len = std::sqrt(0.75f);
    mesh->lightDirection[0] = 0.5f / len;
    mesh->lightDirection[1] = 0.5f / len;
    mesh->lightDirection[2] = -0.5f / len;
    // 7. Cloth points, 8. springs along both grid directions.
    mesh->points.assign(mesh->vertices.size(), stClothPoint{});
    for (const stPlaneSegment& s : mesh->segments)
        for (std::int32_t e = 0; e <= s.nx; ++e)
            for (std::int32_t k = 0; k <= s.ny; ++k) {
                const std::uint32_t at = s.firstVertex + std::uint32_t(e * (s.ny + 1) + k);
                // The last point of a line and the last line have no further neighbour, so nx = 1,
                // ny = 2 gives 4 + 3 = 7 springs. Rest lengths equal the built spacing, so a fresh
                // sheet feels no spring force.
                if (k < s.ny)
                    mesh->springs.push_back({at, at + 1, s.height / float(s.ny), 0});
                if (e < s.nx)
                    mesh->springs.push_back({at, at + std::uint32_t(s.ny + 1), s.width / float(s.nx), 0});
            }
    return mesh;
}

void stPlaneMesh::pinPlane(std::uint32_t plane)
{
    if (plane >= segments.size())
        return;
    const stPlaneSegment& s = segments[plane];
    for (std::int32_t e = 0; e <= s.nx; ++e) {
        // For a first plane with nx = 1, ny = 2 this pins points 0, 2, 3 and 5 and leaves 1 and 4
        // free; with ny = 1 no point stays free.
        const std::uint32_t row = s.firstVertex + std::uint32_t(e * (s.ny + 1));
        points[row].pinned = 1;
        points[row + std::uint32_t(s.ny)].pinned = 1;
    }
}

void stPlaneMesh::clothForces()
{
    for (stClothPoint& p : points) {
        if (p.pinned != 0) {
            p.force[0] = p.force[1] = p.force[2] = 0.0f;
            continue;
        }
        // Assigned, not added, so forces never carry over from the call before. At the default
        // mass of 100 the weight is -20, an acceleration of -0.2 along y.
        p.force[0] = -0.05f * p.velocity[0];
        p.force[1] = -0.2f * p.mass - 0.05f * p.velocity[1];
        p.force[2] = -0.05f * p.velocity[2];
    }
    for (const stClothSpring& sp : springs) {
        if (sp.a >= points.size() || sp.b >= points.size())
            continue;
        const stPlaneVertex &va = vertices[sp.a], &vb = vertices[sp.b];
        const float d[3] = {va.x - vb.x, va.y - vb.y, va.z - vb.z};
        const float len = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
        // Two points on one spot have no direction to pull along.
        if (!(len > 0.0f))
            continue;
        stClothPoint &a = points[sp.a], &b = points[sp.b];
        const float dv = d[0] * (a.velocity[0] - b.velocity[0]) + d[1] * (a.velocity[1] - b.velocity[1]) +
                         d[2] * (a.velocity[2] - b.velocity[2]);
        // Stiffness 0.5 acts on the stretch and 0.05 on the speed along the spring; the last
        // division turns d into a unit vector. For points at x = 2 and x = 0, at rest relative to
        // each other with rest length 1, s is -0.25, so a gets -0.5 and b gets +0.5.
        const float s = -((dv * 0.05f / len) + (len - sp.rest) * 0.5f) / len;
        for (int i = 0; i < 3; ++i) {
            if (a.pinned == 0)
                a.force[i] += s * d[i];
            if (b.pinned == 0)
                b.force[i] -= s * d[i];
        }
    }
}

void stPlaneMesh::initInstance(std::uint32_t plane, float phase, float rate, float amplitude)
{
    // A value that is not finite would spread through the sine into the vertices, so the call is
    // ignored and the wave stays as it was.
    if (plane >= waves.size() || !std::isfinite(phase) || !std::isfinite(rate) || !std::isfinite(amplitude))
        return;
    constexpr float kTurn = 6.2831853f;
    stPlaneWave& w = waves[plane];
    w.on = 1;
    // The sign is dropped before the wrap: -7 starts at about 0.717.
    w.phase = std::fmod(std::fabs(phase), kTurn);
    w.rate = rate;
    w.amplitude = amplitude;
}

void stPlaneMesh::step()
{
    constexpr float kTurn = 6.2831853f;
    for (std::size_t p = 0; p < segments.size() && p < waves.size(); ++p) {
        stPlaneWave& w = waves[p];
        if (w.on == 0)
            continue;
        w.phase += w.rate;
        // One turn is added or taken per step, which is enough while the rate stays below a full
        // turn.
        if (w.phase >= kTurn)
            w.phase -= kTurn;
        else if (w.phase < 0.0f)
            w.phase += kTurn;
        const float angle = w.amplitude * std::sin(w.phase);
        const float c = std::cos(angle), sn = std::sin(angle);
        const stPlaneSegment& s = segments[p];
        const float px = s.placement.m[3][0], pz = s.placement.m[3][2];
        for (std::uint32_t i = s.firstVertex; i < s.firstVertex + s.vertexCount && i < vertices.size(); ++i) {
            // Free points are left to the springs, which are what passes the swing on to them.
            if (points[i].pinned == 0)
                continue;
            // About the vertical through the attachment point.
            const float dx = restPositions[3 * i] - px, dz = restPositions[3 * i + 2] - pz;
            // Computed from the rest shape, not from the current position, so rounding does not
            // pile up over many steps.
            vertices[i].x = px + c * dx + sn * dz;
            vertices[i].y = restPositions[3 * i + 1];
            vertices[i].z = pz - sn * dx + c * dz;
        }
    }
    clothForces();
    integrate(kStepTime);
}

void stPlaneMesh::integrate(float dt)
{
    for (std::size_t i = 0; i < points.size() && i < vertices.size(); ++i) {
        stClothPoint& p = points[i];
        // The mass test also guards the division below.
        if (p.pinned != 0 || !(p.mass > 0.0f))
            continue;
        float* at[3] = {&vertices[i].x, &vertices[i].y, &vertices[i].z};
        for (int k = 0; k < 3; ++k) {
            // The new velocity, not the old one, moves the point. Damping is a share per call and
            // is not scaled by dt.
            const float v = (p.velocity[k] + p.force[k] / p.mass * dt) * (1.0f - p.damping);
            // A point thrown out of all bounds (a broken spring) stays put.
            if (!std::isfinite(v))
                continue;
            p.velocity[k] = v;
            *at[k] += v * dt;
        }
    }
}
