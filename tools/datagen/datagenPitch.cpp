#include "tools/datagen/datagenPitch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "tools/lib/klvDefaultModels.h"

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;
// The unlit stable stadium technique's shading code (group 0x210, index 0).
constexpr std::uint32_t kStableCode = 0x210;

// The field's markings (metres), measured the way the match measures its
// zones: goal area 5.5 m deep and |z| < 2344 / 256, penalty area to
// |x| > 9264 / 256 and |z| < 5160 / 256, the penalty spot at 10649 / 256.
constexpr float kGoalAreaX = 12057.0f / 256.0f;
constexpr float kGoalAreaZ = 2344.0f / 256.0f;
constexpr float kPenaltyAreaX = 9264.0f / 256.0f;
constexpr float kPenaltyAreaZ = 5160.0f / 256.0f;
constexpr float kPenaltySpotX = 10649.0f / 256.0f;
constexpr float kCircleRadius = 9.15f;
constexpr float kCornerRadius = 1.0f;
constexpr float kSpotRadius = 0.15f;

// Flat quads at one height, both windings.
struct Flat {
    float y = 0.0f;
    std::vector<float> vertices;  // x, y, z, nx, ny, nz, u, v
    std::vector<std::uint32_t> indices;
    float lo[3] = {1e9f, 1e9f, 1e9f}, hi[3] = {-1e9f, -1e9f, -1e9f};

    std::uint32_t add(float x, float z)
    {
        const float v[8] = {x, y, z, 0.0f, 1.0f, 0.0f, x / 8.0f, z / 8.0f};
        vertices.insert(vertices.end(), v, v + 8);
        const float p[3] = {x, y, z};
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::fmin(lo[k], p[k]);
            hi[k] = std::fmax(hi[k], p[k]);
        }
        return std::uint32_t(vertices.size() / 8 - 1);
    }
    // Corners (x, z) in order round the quad.
    void quad(const float (&c)[4][2])
    {
        std::uint32_t i[4];
        for (int k = 0; k < 4; ++k)
            i[k] = add(c[k][0], c[k][1]);
        indices.insert(indices.end(), {i[0], i[1], i[2], i[0], i[2], i[3]});
        indices.insert(indices.end(), {i[0], i[2], i[1], i[0], i[3], i[2]});
    }
    void rect(float x0, float x1, float z0, float z1) { quad({{x0, z0}, {x1, z0}, {x1, z1}, {x0, z1}}); }
    // A line of the given width centred on the circle of radius r round
    // (cx, cz), from angle a0 to a1 (radians from +x towards +z).
    void arc(float cx, float cz, float r, float width, float a0, float a1)
    {
        const int n = std::max(4, int(std::ceil((a1 - a0) * r / 0.5f)));
        const float ri = r - width * 0.5f, ro = r + width * 0.5f;
        for (int k = 0; k < n; ++k) {
            const float s = a0 + (a1 - a0) * float(k) / float(n), e = a0 + (a1 - a0) * float(k + 1) / float(n);
            quad({{cx + ri * std::cos(s), cz + ri * std::sin(s)},
                  {cx + ro * std::cos(s), cz + ro * std::sin(s)},
                  {cx + ro * std::cos(e), cz + ro * std::sin(e)},
                  {cx + ri * std::cos(e), cz + ri * std::sin(e)}});
        }
    }
    void disc(float cx, float cz, float r) { arc(cx, cz, r * 0.5f, r, 0.0f, 2.0f * kPi); }
};

klvtools::ModelMesh mesh(const Flat& f, std::uint32_t shading)
{
    klvtools::ModelMesh m;
    m.primitive = 1;
    m.shading = shading;
    klvtools::ModelStream s;
    s.vertexCount = std::uint32_t(f.vertices.size() / 8);
    s.stride = 32;
    s.elements = {{0, 0, 2, 16}, {0, 12, 2, 18}, {0, 24, 1, 22}};
    s.data.resize(f.vertices.size() * 4);
    std::memcpy(s.data.data(), f.vertices.data(), s.data.size());
    m.streams.push_back(s);
    m.indices = f.indices;
    // The draw places a rigid mesh through its palette's first bone.
    m.bones = {0};
    m.stages = {{0, 0, 0}};
    return m;
}

klvtools::ModelShading shading(const float (&c)[3])
{
    klvtools::ModelShading s;
    s.code = kStableCode;
    s.specularPower = 16.0f;
    for (int k = 0; k < 3; ++k) {
        s.diffuse[k] = c[k];
        s.ambient[k] = c[k] * 0.5f;
    }
    s.diffuse[3] = s.ambient[3] = 1.0f;
    return s;
}

}  // namespace

klvtools::ModelDesc pitchModel()
{
    Flat light, dark, lines;
    lines.y = kPitchLineLift;
    // Stripes: edges on multiples of the stripe width, cut at the grass's
    // ends.
    const int first = int(std::floor(-kPitchGrassHalfX / kPitchStripeWidth));
    const int last = int(std::ceil(kPitchGrassHalfX / kPitchStripeWidth));
    for (int k = first; k < last; ++k) {
        const float x0 = std::fmax(-kPitchGrassHalfX, float(k) * kPitchStripeWidth);
        const float x1 = std::fmin(kPitchGrassHalfX, float(k + 1) * kPitchStripeWidth);
        ((k % 2 + 2) % 2 == 0 ? light : dark).rect(x0, x1, -kPitchGrassHalfZ, kPitchGrassHalfZ);
    }

    // Lines lie inside what they bound: the boundary lines' outer edges on
    // the goal and touch lines, an area's line inside the area.
    const float w = kPitchLineWidth, gx = kPitchGoalLineX, tz = kPitchTouchLineZ;
    lines.rect(-gx, gx, -tz, -tz + w);
    lines.rect(-gx, gx, tz - w, tz);
    lines.rect(-gx, -gx + w, -tz + w, tz - w);
    lines.rect(gx - w, gx, -tz + w, tz - w);
    lines.rect(-w * 0.5f, w * 0.5f, -tz + w, tz - w);
    lines.arc(0.0f, 0.0f, kCircleRadius, w, 0.0f, 2.0f * kPi);
    lines.disc(0.0f, 0.0f, kSpotRadius);
    for (const float side : {-1.0f, 1.0f}) {
        // An area: its front line and its two side lines up to the goal
        // line, all inside it.
        for (const auto& [ax, az] : {std::pair{kPenaltyAreaX, kPenaltyAreaZ}, std::pair{kGoalAreaX, kGoalAreaZ}}) {
            const float front0 = side * ax, front1 = side * (ax + w);
            const float goal = side * (gx - w);
            lines.rect(std::fmin(front0, front1), std::fmax(front0, front1), -az, az);
            lines.rect(std::fmin(front1, goal), std::fmax(front1, goal), -az, -az + w);
            lines.rect(std::fmin(front1, goal), std::fmax(front1, goal), az - w, az);
        }
        lines.disc(side * kPenaltySpotX, 0.0f, kSpotRadius);
        // The arc outside the penalty area, kCircleRadius from the spot.
        const float half = std::acos((kPenaltySpotX - kPenaltyAreaX) / kCircleRadius);
        const float towardCentre = side > 0.0f ? kPi : 0.0f;
        lines.arc(side * kPenaltySpotX, 0.0f, kCircleRadius, w, towardCentre - half, towardCentre + half);
        // Corner arcs, a quarter turn into the field from each corner.
        for (const float zs : {-1.0f, 1.0f}) {
            const float a = std::atan2(-zs, -side);
            lines.arc(side * gx, zs * tz, kCornerRadius - w * 0.5f, w, a - kPi * 0.25f, a + kPi * 0.25f);
        }
    }

    klvtools::ModelDesc d;
    d.bones.resize(1);
    d.meshes = {mesh(light, 0), mesh(dark, 1), mesh(lines, 2)};
    d.shading = {shading(kPitchLight), shading(kPitchDark), shading(kPitchLineColour)};
    d.visibilityCount = 1;
    klvtools::ModelGroup g;
    for (int k = 0; k < 3; ++k) {
        g.min[k] = std::fmin(light.lo[k], std::fmin(dark.lo[k], lines.lo[k]));
        g.max[k] = std::fmax(light.hi[k], std::fmax(dark.hi[k], lines.hi[k]));
    }
    d.groups.push_back(g);
    // The colours are the shading records'.
    klvtools::whiteLayer(d);
    return d;
}

}  // namespace datagen
