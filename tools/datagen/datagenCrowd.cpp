// The crowd of the default stadiums. Stadium 1's stands are three steps on
// each side of the pitch (tops at y 1.5, 3.5 and 5.5; the long sides at
// z = +-(40.5 .. 49.5) for x in -60 .. 60, the ends at x = +-(60.5 .. 69.5)
// for z in -40 .. 40). The crowd sits on them in eight stands: 2 (z > 0)
// and 6 (z < 0) along the long sides, 0 (x < 0) and 4 (x > 0) the middle
// of the ends, 1, 3, 5 and 7 the outer parts of the ends. Every step of a
// stand holds two rows, split into a group per half of the stand (so that
// each half lands in a box of its own); the top step of each long side
// also has a back row of ribbons only that runs its whole length (and so
// stays in the stand's own box). Spot flags: bit 0 on the lowest step,
// bit 1 on the top step.
#include "tools/datagen/datagenCrowd.h"

#include <array>
#include <optional>

#include "tools/lib/klvCrowdWriter.h"
#include "tools/lib/klvDefaultModels.h"
#include "tools/lib/klvModelWriter.h"

namespace datagen {

namespace {

using klvtools::CrowdGroup;
using klvtools::CrowdStand;

constexpr float kStepTop[3] = {1.5f, 3.5f, 5.5f};

// Crowd colours: a stand's two halves in two team-like colours that fade
// to white at the back.
constexpr std::uint8_t kColours[6][3] = {{200, 40, 40},  {40, 70, 200},  {235, 200, 40},
                                         {40, 150, 70},  {150, 60, 160}, {240, 240, 240}};

// A group on a step: its front edge from `a` to `b` (P2 to P3), its back
// edge `depth` metres behind along -facing.
CrowdGroup group(const float a[3], const float b[3], const float facing[2], float depth, std::uint8_t rows,
                 int colour, int step)
{
    CrowdGroup g;
    g.rows = rows;
    g.basePercent = std::uint8_t(60 + 10 * step);
    g.extraFill = 120;
    g.facing[0] = facing[0];
    g.facing[1] = facing[1];
    g.spotFlags = std::uint16_t(step == 0 ? 1 : step == 2 ? 2 : 4);
    for (int k = 0; k < 3; ++k) {
        g.corners[2][k] = a[k];
        g.corners[3][k] = b[k];
    }
    for (int k : {0, 2}) {
        g.corners[0][k] = a[k] - facing[k == 0 ? 0 : 1] * depth;
        g.corners[1][k] = b[k] - facing[k == 0 ? 0 : 1] * depth;
    }
    g.corners[0][1] = a[1];
    g.corners[1][1] = b[1];
    const std::uint8_t* front = kColours[colour];
    const std::uint8_t* back = kColours[(colour + 3) % 6];
    for (int c = 0; c < 3; ++c) {
        g.colours[2][c] = g.colours[3][c] = front[c];
        g.colours[0][c] = g.colours[1][c] = std::uint8_t((front[c] + back[c]) / 2);
    }
    for (auto& c : g.colours)
        c[3] = 255;
    return g;
}

// A long side: `side` +1 (z > 0) or -1.
CrowdStand longSide(float side)
{
    CrowdStand s;
    s.centre[0] = 0.0f;
    s.centre[1] = 4.0f;
    s.centre[2] = side * 45.0f;
    s.half[0] = 60.5f;
    s.half[1] = 4.0f;
    s.half[2] = 5.0f;
    const float facing[2] = {0.0f, -side};
    for (int step = 0; step < 3; ++step) {
        const float z = side * (40.7f + 3.0f * float(step));
        const float y = kStepTop[step];
        for (int half = 0; half < 2; ++half) {
            const float x0 = half == 0 ? -59.5f : 0.5f, x1 = half == 0 ? -0.5f : 59.5f;
            const float a[3] = {x0, y, z}, b[3] = {x1, y, z};
            s.groups.push_back(group(a, b, facing, step == 2 ? 1.6f : 2.6f, 2, half + (side > 0 ? 0 : 2), step));
        }
    }
    // The back row of ribbons along the whole top step.
    const float z = side * 49.0f;
    const float a[3] = {-59.5f, kStepTop[2], z}, b[3] = {59.5f, kStepTop[2], z};
    CrowdGroup back = group(a, b, facing, 0.3f, 1, 5, 2);
    back.type = 2;
    back.spotFlags = 0;
    s.groups.push_back(back);
    return s;
}

// A part of an end: `side` -1 (x < 0) or +1, z from z0 to z1 in two halves.
CrowdStand endPart(float side, float z0, float z1)
{
    CrowdStand s;
    s.centre[0] = side * 65.0f;
    s.centre[1] = 4.0f;
    s.centre[2] = (z0 + z1) * 0.5f;
    s.half[0] = 5.0f;
    s.half[1] = 4.0f;
    s.half[2] = (z1 - z0) * 0.5f + 0.5f;
    const float facing[2] = {-side, 0.0f};
    const float mid = (z0 + z1) * 0.5f;
    for (int step = 0; step < 3; ++step) {
        const float x = side * (60.7f + 3.0f * float(step));
        const float y = kStepTop[step];
        for (int half = 0; half < 2; ++half) {
            const float a0 = half == 0 ? z0 : mid + 0.5f, a1 = half == 0 ? mid - 0.5f : z1;
            const float a[3] = {x, y, a0}, b[3] = {x, y, a1};
            s.groups.push_back(group(a, b, facing, 2.6f, 2, (half + (side > 0 ? 1 : 3)) % 5, step));
        }
    }
    return s;
}

}  // namespace

std::vector<std::uint8_t> crowdLayoutStadium1()
{
    std::array<std::optional<CrowdStand>, 8> entries;
    auto put = [&entries](std::uint32_t stand, CrowdStand s) {
        entries[klvtools::crowdEntryOfStand(stand)] = std::move(s);
    };
    put(0, endPart(-1.0f, -19.5f, 19.5f));
    put(1, endPart(-1.0f, 20.5f, 39.5f));
    put(2, longSide(1.0f));
    put(3, endPart(1.0f, 20.5f, 39.5f));
    put(4, endPart(1.0f, -19.5f, 19.5f));
    put(5, endPart(1.0f, -39.5f, -20.5f));
    put(6, longSide(-1.0f));
    put(7, endPart(-1.0f, -39.5f, -20.5f));
    return klvtools::crowdLayout(entries);
}

// A spectator of boxes on the ground at the origin, facing +z: kinds 0 and
// 1 seated (1.3 m), 2 and 3 standing (1.8 m); odd kinds raise their arms.
// Variants differ in build and shade; the crowd tints them.
std::vector<std::uint8_t> crowdModel(std::uint32_t kind, std::uint32_t variant)
{
    const float h = kind >= 2 ? 1.8f : 1.3f;
    const float w = 0.2f + 0.02f * float(variant % 4);
    const float head = 0.12f + 0.01f * float(variant % 3);
    const float legs = h * 0.45f, torso = h * 0.35f;
    std::vector<klvtools::ModelBox> boxes = {
        {{-0.1f, legs * 0.5f, 0.0f}, {0.07f, legs * 0.5f, 0.08f}},
        {{0.1f, legs * 0.5f, 0.0f}, {0.07f, legs * 0.5f, 0.08f}},
        {{0.0f, legs + torso * 0.5f, 0.0f}, {w, torso * 0.5f, 0.12f}},
        {{0.0f, legs + torso + head, 0.0f}, {head * 0.8f, head, head * 0.8f}},
    };
    if (kind % 2 == 1) {
        boxes.push_back({{-(w + 0.06f), legs + torso + 0.25f, 0.0f}, {0.05f, 0.3f, 0.05f}});
        boxes.push_back({{w + 0.06f, legs + torso + 0.25f, 0.0f}, {0.05f, 0.3f, 0.05f}});
    } else {
        boxes.push_back({{-(w + 0.06f), legs + torso * 0.5f, 0.0f}, {0.05f, torso * 0.5f, 0.05f}});
        boxes.push_back({{w + 0.06f, legs + torso * 0.5f, 0.0f}, {0.05f, torso * 0.5f, 0.05f}});
    }
    const float shade = 0.75f + 0.03f * float(variant);
    const float green = shade * (variant % 2 ? 0.9f : 1.0f), blue = shade * (variant % 3 ? 1.0f : 0.85f);
    return klvtools::writeModel(klvtools::defaultBoxesModel(boxes, shade, green, blue));
}

void appendCrowdTables(std::vector<klvtools::StadiumPackItem>* tables)
{
    tables->push_back({crowdLayoutStadium1(), 0});
    std::vector<klvtools::StadiumPackItem> models;
    for (std::uint32_t list = 0; list < 32; ++list)
        models.push_back({crowdModel(list / 8, list % 8), list});
    tables->push_back({klvtools::stadiumPack(models), 0});
}

}  // namespace datagen
