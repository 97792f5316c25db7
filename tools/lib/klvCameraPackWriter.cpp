/*
 * Turns a CameraPack into the bytes of the pack in two passes: each item is first built in its own
 * buffer, then the directory is written and the items are placed behind it, which is when their
 * offsets become known. The default pack is assembled here too, from a few keyed moves, generated
 * out-and-back camera clips and the script library. Its tables refer to each other by move index
 * and animation id, so those numbers must be changed together.
 */
#include "tools/lib/klvCameraPackWriter.h"

#include <cmath>
#include <cstring>

#include "tools/lib/klvBytes.h"
#include "tools/lib/klvCameraScriptWriter.h"
#include "tools/lib/klvMotionWriter.h"

namespace klvtools {

namespace {

void putFloat(std::vector<std::uint8_t>& out, std::size_t at, float v)
{
    std::uint32_t u;
    std::memcpy(&u, &v, 4);
    put32(out, at, u);
}

std::size_t align4(std::size_t n) { return (n + 3u) & ~std::size_t(3); }

}  // namespace

std::vector<std::uint8_t> cameraPackBytes(const CameraPack& pack)
{
    struct Entry {
        std::uint32_t kind, id;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Entry> entries;
    {
        // The work table entry is written even when the table is empty, as a lone zero count; the
        // scripts entry further down is left out instead.
        std::vector<std::uint8_t> b(4 + pack.workTable.size());
        put32(b, 0, static_cast<std::uint32_t>(pack.workTable.size()));
        if (!pack.workTable.empty())
            std::memcpy(b.data() + 4, pack.workTable.data(), pack.workTable.size());
        entries.push_back({1, 0, std::move(b)});
    }
    std::uint32_t index = 0;
    for (const CameraPackMove& m : pack.moves) {
        // Keyed moves take their second field from the number of keys and ignore `value`; the
        // other kinds write `value` and ignore any keys.
        const bool keyed = m.kind <= 3;
        std::vector<std::uint8_t> b(8 + (keyed ? m.keys.size() * 32 : 0));
        put32(b, 0, m.kind);
        put32(b, 4, keyed ? static_cast<std::uint32_t>(m.keys.size()) : m.value);
        if (keyed)
            for (std::size_t k = 0; k < m.keys.size(); ++k)
                for (int j = 0; j < 8; ++j)
                    putFloat(b, 8 + k * 32 + j * 4u, m.keys[k].f[j]);
        // The id is the position in `moves`, so inserting a move shifts the indices that the work
        // table holds.
        entries.push_back({2, index++, std::move(b)});
    }
    for (const CameraPackShakeSet& s : pack.shakeSets) {
        std::vector<std::uint8_t> b(4 + s.animations.size() * 4);
        put32(b, 0, static_cast<std::uint32_t>(s.animations.size()));
        for (std::size_t i = 0; i < s.animations.size(); ++i)
            put32(b, 4 + i * 4, s.animations[i]);
        entries.push_back({3, s.id, std::move(b)});
    }
    for (const CameraPackAnimation& a : pack.animations) {
        std::vector<std::uint8_t> b(4 + a.block.size());
        put32(b, 0, static_cast<std::uint32_t>(a.block.size()));
        if (!a.block.empty())
            std::memcpy(b.data() + 4, a.block.data(), a.block.size());
        entries.push_back({4, a.id, std::move(b)});
    }
    if (!pack.scripts.empty()) {
        std::vector<std::uint8_t> b(4 + pack.scripts.size());
        put32(b, 0, static_cast<std::uint32_t>(pack.scripts.size()));
        std::memcpy(b.data() + 4, pack.scripts.data(), pack.scripts.size());
        entries.push_back({5, 0, std::move(b)});
    }
    // With 13 entries the directory ends at 4 + 13 * 12 = 160, where the first item starts.
    std::size_t at = align4(4 + entries.size() * 12);
    std::vector<std::uint8_t> out(at);
    put32(out, 0, static_cast<std::uint32_t>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        put32(out, 4 + i * 12, entries[i].kind);
        put32(out, 8 + i * 12, entries[i].id);
        put32(out, 12 + i * 12, static_cast<std::uint32_t>(at));
        // Growing may move the buffer, so the copy takes its pointer afterwards. The rounding
        // keeps the next offset aligned: a 10-byte item at 160 ends at 170 and the next starts at
        // 172, with zeros between.
        out.resize(align4(at + entries[i].bytes.size()), 0);
        std::memcpy(out.data() + at, entries[i].bytes.data(), entries[i].bytes.size());
        at = out.size();
    }
    return out;
}

std::vector<std::uint8_t> cameraAnimationBlock(std::uint32_t frames, float yaw, float pitch, const float position[3],
                                               float fovDegrees, bool restFacingForward)
{
    // At least two frames, so that the last key lies after the first.
    if (frames < 2)
        frames = 2;
    KeyChannel rot;
    rot.format = 1;
    rot.target = 0;
    KeyChannel pos;
    pos.format = 4;
    pos.target = 1;
    const std::uint32_t keys = 5;
    for (std::uint32_t k = 0; k < keys; ++k) {
        // Spreads the five keys from the first frame to the last, rounding down: 60 frames give 0,
        // 14, 29, 44 and 59.
        const std::uint16_t f = static_cast<std::uint16_t>((frames - 1) * k / (keys - 1));
        // Out and back: 0, +1, 0, -1, 0 of the amplitude.
        const float s = (k == 1) ? 1.0f : (k == 3 ? -1.0f : 0.0f);
        // A half turn about y first makes the flipped third row look along +z.
        const float hy = yaw * s * 0.5f + (restFacingForward ? 1.5707964f : 0.0f), hp = pitch * s * 0.5f;
        // Yaw about y, then pitch about x.
        const float cy = std::cos(hy), sy = std::sin(hy), cp = std::cos(hp), sp = std::sin(hp);
        rot.frames.push_back(f);
        // This is the product of the yaw and pitch quaternions in x, y, z, w order, which is why
        // the angles above are halved.
        putQuaternionKey(rot.keys, sp * cy, cp * sy, -sp * sy, cp * cy);
        pos.frames.push_back(f);
        putVectorKey(pos.keys, position[0], position[1], position[2]);
    }
    (void)fovDegrees;
    return keyFrameBlock(frames, {rot, pos});
}

CameraPack defaultCameraPack()
{
    CameraPack p;
    // Roll is fixed at 0; the arguments otherwise follow the order of the key's eight floats.
    auto key = [](float x, float y, float z, float pitch, float yaw, float fov, float t) {
        CameraPackKey k;
        const float v[8] = {x, y, z, pitch, yaw, 0.0f, fov, t};
        std::memcpy(k.f, v, sizeof(v));
        return k;
    };
    // 0: a high still shot from the main stand; 1: a slow pan along it;
    // 2: a sweep over three keys; 3: a fixed position (the near stand).
    p.moves.push_back({0, 0, {key(0.0f, 20.0f, 65.0f, 0.3f, 3.1415927f, 0.6f, 0.0f)}});
    p.moves.push_back({1, 0, {key(-20.0f, 20.0f, 65.0f, 0.3f, 3.0f, 0.6f, 0.0f),
                               key(20.0f, 20.0f, 65.0f, 0.3f, -3.0f, 0.6f, 4.0f)}});
    p.moves.push_back({2, 0, {key(-40.0f, 10.0f, 40.0f, 0.2f, 2.5f, 0.7f, 0.0f),
                               key(0.0f, 15.0f, 50.0f, 0.3f, 3.1415927f, 0.6f, 2.0f),
                               key(40.0f, 10.0f, 40.0f, 0.2f, -2.5f, 0.7f, 4.0f)}});
    p.moves.push_back({5, 5, {}});
    // 4 and 5: recorded camera flights (camera works play recorded moves);
    // their positions are in 1/100 of the match unit scale.
    p.moves.push_back({4, 3, {}});
    // This is move 5. The third camera work below starts at move 4 and takes two moves, so it
    // needs this one directly after the first flight.
    p.moves.push_back({4, 4, {}});
    // Camera works 1..3: the first flight; the second; both in a row.
    p.workTable = {4, 1, 5, 1, 4, 2};
    // The shakes stay at the origin and only turn.
    const float here[3] = {0.0f, 0.0f, 0.0f};
    p.animations.push_back({1, cameraAnimationBlock(60, 0.01f, 0.006f, here, 0.0f, true)});
    p.animations.push_back({2, cameraAnimationBlock(40, 0.02f, 0.012f, here, 0.0f, true)});
    const float stand[3] = {0.0f, 50.0f, 166.0f};
    const float end[3] = {-130.0f, 20.0f, 90.0f};
    p.animations.push_back({3, cameraAnimationBlock(120, 0.6f, 0.2f, stand, 0.0f)});
    p.animations.push_back({4, cameraAnimationBlock(90, 0.4f, 0.1f, end, 0.0f)});
    // The shake set: shake 1 gentle, shake 2 stronger (the automatic kind's
    // two choices).
    p.shakeSets.push_back({0, {0, 1, 2}});
    p.scripts = cameraScriptBytes(defaultCameraScripts());
    return p;
}

}  // namespace klvtools
