#pragma once
// Hand-made motions for the pose and player tests: a few channels with
// known keys on a 21-bone body motion, bound straight to an anmMotion (no
// archive), and the 21-bone body subset the player poses.
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "tools/lib/klvMotionWriter.h"

namespace anmkit {

constexpr float kPi = 3.14159265358979f;

inline zqQuaternion yaw(float degrees)
{
    const float h = degrees * kPi / 360.0f;
    return {0.0f, std::sin(h), 0.0f, std::cos(h)};
}

inline zqQuaternion roll(float degrees)
{
    const float h = degrees * kPi / 360.0f;
    return {0.0f, 0.0f, std::sin(h), std::cos(h)};
}

// Rotation keys of one bone at stored (30 Hz) frames.
struct Turn {
    std::uint8_t bone;
    std::vector<std::uint16_t> frames;
    std::vector<zqQuaternion> keys;
};
struct Move {
    std::uint8_t bone;
    std::vector<std::uint16_t> frames;
    std::vector<zqVec3> keys;
};

struct Motion {
    klvtools::MotionBytes bytes;
    std::unique_ptr<anmMotion> motion;
    const anmMotion* get() const { return motion.get(); }
};

// The key-frame block of a motion of `stored` frames: the turns and moves
// given, and a still channel on bone `bones` - 1 so that the motion drives
// that many bones (bones are counted from the highest channel).
inline klvtools::MotionBytes keys(std::uint16_t stored, const std::vector<Turn>& turns,
                                  const std::vector<Move>& moves = {}, std::uint8_t bones = 21)
{
    std::vector<klvtools::KeyChannel> channels;
    for (const Turn& t : turns) {
        klvtools::KeyChannel c;
        c.format = 1;
        c.target = t.bone;
        c.frames = t.frames;
        for (const zqQuaternion& q : t.keys)
            klvtools::putQuaternionKey(c.keys, q.x, q.y, q.z, q.w);
        channels.push_back(c);
    }
    for (const Move& m : moves) {
        klvtools::KeyChannel c;
        c.format = 4;
        c.target = m.bone;
        c.frames = m.frames;
        for (const zqVec3& v : m.keys)
            klvtools::putVectorKey(c.keys, v.x, v.y, v.z);
        channels.push_back(c);
    }
    klvtools::KeyChannel last;
    last.format = 1;
    last.target = std::uint8_t(bones - 1);
    last.frames = {0};
    klvtools::putQuaternionKey(last.keys, 0, 0, 0, 1);
    channels.push_back(last);
    return klvtools::keyFrameBlock(stored, channels);
}

inline klvtools::MotionBlock block(std::uint16_t id, std::uint16_t stored, bool loop, const std::vector<Turn>& turns,
                                   const std::vector<Move>& moves = {}, std::uint8_t bones = 21)
{
    klvtools::MotionBlock b;
    b.loop = loop ? 1 : 0;
    b.id = id;
    b.keyFrames = keys(stored, turns, moves, bones);
    return b;
}

inline Motion bind(const klvtools::MotionBlock& b)
{
    Motion out;
    out.bytes = klvtools::motionBlock(b);
    out.motion.reset(anmMotion::create(out.bytes.data(), out.bytes.size()));
    out.motion->setData(out.bytes.data(), out.bytes.size());
    return out;
}

inline Motion make(std::uint16_t stored, bool loop, const std::vector<Turn>& turns,
                   const std::vector<Move>& moves = {}, std::uint8_t bones = 21)
{
    return bind(block(0xFFFF, stored, loop, turns, moves, bones));
}

// The 21-bone body subset with its mirror pairs, as the player builds it.
inline anmSkeleton* bodySubset(anmSkeleton* body)
{
    static const std::int32_t parents[21] = {-1, 0, 0, 0, 1, 2, 3, 4, 5, 6, 9, 9, 9, 10, 11, 12, 13, 14, 15, 17, 18};
    std::int32_t list[21];
    for (std::int32_t i = 0; i < 21; ++i)
        list[i] = i;
    anmSkeleton* s = anmSkeleton::createSubset(list, parents, body, 21);
    const std::uint16_t pairs[7][2] = {{11, 12}, {14, 15}, {17, 18}, {19, 20}, {1, 2}, {4, 5}, {7, 8}};
    for (const auto& p : pairs)
        s->setMirrorPair(p[0], p[1]);
    s->commitMirrorPairs();
    return s;
}

// |q| == |r| as rotations (q and -q are the same rotation).
inline float rotationGap(const zqQuaternion& q, const zqQuaternion& r)
{
    const float d = std::fabs(q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w);
    return 1.0f - (d > 1.0f ? 1.0f : d);
}

inline bool finitePose(const anmBonePose& p)
{
    return std::isfinite(p.rotation.x) && std::isfinite(p.rotation.y) && std::isfinite(p.rotation.z) &&
           std::isfinite(p.rotation.w) && std::isfinite(p.position.x) && std::isfinite(p.position.y) &&
           std::isfinite(p.position.z);
}

}  // namespace anmkit
