// The running state of an animation player: what it carries from one frame
// to the next beyond its 204-byte state record. The record is what replays
// and cut-scenes exchange; a retried frame needs the rest too, or the look
// turns from other limits and the first blend starts from another pose.
//
// Image (little-endian, every float as its 32 bits):
//   u32 skeleton count (9), then each skeleton's bone count (0: none);
//   u32 pose set count (4), then each set's bone count (0: none);
//   the scalars, the main track and the three part tracks, the head look,
//   the two reach sets and the contact overrides;
//   per pose set: five slots of bone poses, the blend source and its flags,
//   each slot's tag and what the set last evaluated (motions named as the
//   track's previous or current one);
//   per skeleton: the root matrix and root node, then per bone the local
//   and world matrices and the node's cached rotations and position.
#include <cstring>

#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayer.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/anm/anmPoseSet.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/anm/anmTrack.h"

namespace {

struct Writer {
    std::vector<std::uint8_t>& out;
    void u8(std::uint8_t v) { out.push_back(v); }
    void u16(std::uint16_t v)
    {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    }
    void u32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            out.push_back(std::uint8_t(v >> (8 * i)));
    }
    void f32(float f)
    {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        u32(u);
    }
    void floats(const float* p, std::size_t n)
    {
        for (std::size_t i = 0; i < n; ++i)
            f32(p[i]);
    }
    void vec3(const zqVec3& v)
    {
        f32(v.x);
        f32(v.y);
        f32(v.z);
    }
    void vec4(const zqVec4& v)
    {
        f32(v.x);
        f32(v.y);
        f32(v.z);
        f32(v.w);
    }
    void quat(const zqQuaternion& q) { vec4({q.x, q.y, q.z, q.w}); }
    void matrix(const zqMatrix& m)
    {
        for (const auto& row : m.m)
            floats(row, 4);
    }
};

// Reads within the image; a read past its end answers zero and marks the
// reader failed (the length is checked before anything is taken).
struct Reader {
    const std::uint8_t* p;
    std::size_t n;
    std::size_t at = 0;
    bool failed = false;
    const std::uint8_t* take(std::size_t k)
    {
        if (failed || n - at < k) {
            failed = true;
            return nullptr;
        }
        const std::uint8_t* q = p + at;
        at += k;
        return q;
    }
    std::uint8_t u8()
    {
        const std::uint8_t* q = take(1);
        return q ? q[0] : 0;
    }
    std::uint16_t u16()
    {
        const std::uint8_t* q = take(2);
        return q ? std::uint16_t(q[0] | (q[1] << 8)) : 0;
    }
    std::uint32_t u32()
    {
        const std::uint8_t* q = take(4);
        return q ? std::uint32_t(q[0]) | std::uint32_t(q[1]) << 8 | std::uint32_t(q[2]) << 16 |
                       std::uint32_t(q[3]) << 24
                 : 0;
    }
    float f32()
    {
        const std::uint32_t u = u32();
        float f;
        std::memcpy(&f, &u, 4);
        return f;
    }
    void floats(float* d, std::size_t k)
    {
        for (std::size_t i = 0; i < k; ++i)
            d[i] = f32();
    }
    void vec3(zqVec3& v)
    {
        v.x = f32();
        v.y = f32();
        v.z = f32();
    }
    void vec4(zqVec4& v)
    {
        v.x = f32();
        v.y = f32();
        v.z = f32();
        v.w = f32();
    }
    void quat(zqQuaternion& q)
    {
        q.x = f32();
        q.y = f32();
        q.z = f32();
        q.w = f32();
    }
    void matrix(zqMatrix& m)
    {
        for (auto& row : m.m)
            floats(row, 4);
    }
};

constexpr std::uint32_t kSkeletons = 9;
constexpr std::uint32_t kPoseSets = 4;

void writeTrack(Writer& w, const anmTrack& t)
{
    w.u8(t.previousMotion != nullptr ? 1 : 0);
    w.f32(t.previousTime);
    w.f32(t.time);
    w.u16(t.flags);
    w.u16(std::uint16_t(t.blendLeft));
    w.u16(std::uint16_t(t.blendLength));
    w.u16(std::uint16_t(t.blendMode));
    w.u16(std::uint16_t(t.secondLeft));
    w.u16(std::uint16_t(t.secondLength));
}

// The motions stay as the state record's restore set them; a previous
// motion the track had dropped is dropped again.
void readTrack(Reader& r, anmTrack& t)
{
    if (r.u8() == 0)
        t.previousMotion = nullptr;
    t.previousTime = r.f32();
    t.time = r.f32();
    t.flags = r.u16();
    t.blendLeft = std::int16_t(r.u16());
    t.blendLength = std::int16_t(r.u16());
    t.blendMode = std::int16_t(r.u16());
    t.secondLeft = std::int16_t(r.u16());
    t.secondLength = std::int16_t(r.u16());
}

void writeLook(Writer& w, const anmHeadLook& h)
{
    w.vec3(h.headTarget);
    w.vec3(h.eyeTarget);
    w.vec3(h.eyeTargetUsed);
    w.u32(h.flags);
    w.floats(h.headLimits, 3);
    w.floats(h.eyeLimits, 2);
    w.floats(h.eyeRates, 2);
    w.u16(h.headMode);
    w.u16(h.headPreviousMode);
    w.u16(h.headWeight);
    w.f32(h.headAmount);
    w.u16(h.headSide);
    w.f32(h.headYaw);
    w.f32(h.headPitch);
    w.f32(h.headTargetYaw);
    w.f32(h.headTargetPitch);
    w.f32(h.headYawLimit);
    w.f32(h.headPitchMin);
    w.f32(h.headPitchMax);
    w.f32(h.headRamp);
    w.f32(h.headSpeed);
    w.u16(h.eyeWeight);
    w.f32(h.eyeAmount);
    w.u16(h.eyeSide);
    w.f32(h.eyeYaw);
    w.f32(h.eyePitch);
    w.f32(h.eyeTargetYaw);
    w.f32(h.eyeTargetPitch);
    w.f32(h.eyeDistance);
    w.f32(h.eyeRamp);
    w.f32(h.eyeSmoothing);
    w.f32(h.eyeSpeed);
    w.f32(h.eyePoseWeight);
    w.floats(h.eyeOffsets, 4);
    for (const zqQuaternion& q : h.stored)
        w.quat(q);
}

void readLook(Reader& r, anmHeadLook& h)
{
    r.vec3(h.headTarget);
    r.vec3(h.eyeTarget);
    r.vec3(h.eyeTargetUsed);
    h.flags = r.u32();
    r.floats(h.headLimits, 3);
    r.floats(h.eyeLimits, 2);
    r.floats(h.eyeRates, 2);
    h.headMode = r.u16();
    h.headPreviousMode = r.u16();
    h.headWeight = r.u16();
    h.headAmount = r.f32();
    h.headSide = r.u16();
    h.headYaw = r.f32();
    h.headPitch = r.f32();
    h.headTargetYaw = r.f32();
    h.headTargetPitch = r.f32();
    h.headYawLimit = r.f32();
    h.headPitchMin = r.f32();
    h.headPitchMax = r.f32();
    h.headRamp = r.f32();
    h.headSpeed = r.f32();
    h.eyeWeight = r.u16();
    h.eyeAmount = r.f32();
    h.eyeSide = r.u16();
    h.eyeYaw = r.f32();
    h.eyePitch = r.f32();
    h.eyeTargetYaw = r.f32();
    h.eyeTargetPitch = r.f32();
    h.eyeDistance = r.f32();
    h.eyeRamp = r.f32();
    h.eyeSmoothing = r.f32();
    h.eyeSpeed = r.f32();
    h.eyePoseWeight = r.f32();
    r.floats(h.eyeOffsets, 4);
    for (zqQuaternion& q : h.stored)
        r.quat(q);
}

// Where slot 0's source stands against the track: 0 nothing known, 1 the
// track's previous motion, 2 its current motion, 3 another motion (not
// taken back: the slot is sampled afresh when the blend asks).
std::uint8_t dataKind(const zqAnimData* d, const anmTrack& t)
{
    if (d == nullptr)
        return 0;
    if (t.previousMotion != nullptr && d == t.previousMotion->keyFrames())
        return 1;
    if (t.motion != nullptr && d == t.motion->keyFrames())
        return 2;
    return 3;
}

// The data a kind names again; null for nothing and for another motion.
const zqAnimData* kindData(std::uint8_t kind, const anmTrack& t)
{
    if (kind == 1 && t.previousMotion != nullptr)
        return t.previousMotion->keyFrames();
    if (kind == 2 && t.motion != nullptr)
        return t.motion->keyFrames();
    return nullptr;
}

void writePoseSet(Writer& w, const anmPoseSet& set, const anmTrack& t)
{
    const anmPoseSet& s = set;
    for (std::uint32_t k = 0; k < anmPoseSet::kSlots; ++k)
        for (std::uint32_t b = 0; b < s.boneCount(); ++b) {
            const anmBonePose& p = s.poses(k)[b];
            w.quat(p.rotation);
            w.vec4(p.position);
        }
    const anmPoseSet::Source src = set.blendSource();
    w.u8(dataKind(src.data, t));
    w.f32(src.time);
    w.u8(src.mirrored ? 1 : 0);
    w.u8(set.live ? 1 : 0);
    w.u8(set.dirty ? 1 : 0);
    for (std::uint32_t k = 0; k < anmPoseSet::kSlots; ++k) {
        const anmPoseBuffer& b = *s.buffer(k);
        w.u8(dataKind(b.tagData, t));
        w.u8(b.tagMirrored);
        w.f32(b.tagTime);
    }
    const anmPoseSet::Evaluated e = set.evaluated();
    w.u8(e.valid ? 1 : 0);
    w.u8(dataKind(e.data, t));
    w.f32(e.time);
    w.u8(e.mirrored ? 1 : 0);
    w.u8(dataKind(e.prevData, t));
    w.f32(e.prevTime);
    w.u8(e.prevMirrored ? 1 : 0);
    w.f32(e.fraction);
}

void readPoseSet(Reader& r, anmPoseSet& set, const anmTrack& t)
{
    for (std::uint32_t k = 0; k < anmPoseSet::kSlots; ++k) {
        for (std::uint32_t b = 0; b < set.boneCount(); ++b) {
            anmBonePose& p = set.poses(k)[b];
            r.quat(p.rotation);
            r.vec4(p.position);
        }
    }
    set.invalidate();
    anmPoseSet::Source src;
    const std::uint8_t kind = r.u8();
    src.time = r.f32();
    src.mirrored = r.u8() != 0;
    src.data = kindData(kind, t);
    if (src.data == nullptr)
        src = anmPoseSet::Source{};
    set.setBlendSource(src);
    set.live = r.u8() != 0;
    set.dirty = r.u8() != 0;
    // A buffer's tag tells a sample whether the bones it leaves out still
    // hold that motion's pose; a tag of another motion is dropped (the
    // buffer is filled afresh when next sampled).
    for (std::uint32_t k = 0; k < anmPoseSet::kSlots; ++k) {
        anmPoseBuffer& b = *set.buffer(k);
        const std::uint8_t tag = r.u8();
        b.tagData = kindData(tag, t);
        b.tagMirrored = r.u8();
        b.tagTime = r.f32();
        if (b.tagData == nullptr)
            b.clearTag();
    }
    // What was last evaluated, so that an evaluation of the same track
    // keeps its buffers, as it would have without the put-back. One that
    // named another motion is forgotten: the next evaluation is afresh.
    anmPoseSet::Evaluated e;
    e.valid = r.u8() != 0;
    const std::uint8_t dataTag = r.u8();
    e.data = kindData(dataTag, t);
    e.time = r.f32();
    e.mirrored = r.u8() != 0;
    const std::uint8_t prevTag = r.u8();
    e.prevData = kindData(prevTag, t);
    e.prevTime = r.f32();
    e.prevMirrored = r.u8() != 0;
    e.fraction = r.f32();
    if (dataTag == 3 || prevTag == 3)
        e = anmPoseSet::Evaluated{};
    set.setEvaluated(e);
}

void writeSkeleton(Writer& w, anmSkeleton& s)
{
    w.matrix(s.rootMatrix());
    const anmBone& root = *s.rootNode();
    w.quat(root.localRotation);
    w.quat(root.spare);
    w.quat(root.worldRotation);
    w.vec4(root.worldPosition);
    for (std::uint32_t i = 0; i < s.boneCount(); ++i) {
        w.matrix(*s.localMatrix(i));
        w.matrix(*s.worldMatrix(i));
        const anmBone& b = *s.bone(i);
        w.quat(b.localRotation);
        w.quat(b.spare);
        w.quat(b.worldRotation);
        w.vec4(b.worldPosition);
    }
}

void readSkeleton(Reader& r, anmSkeleton& s)
{
    zqMatrix m;
    r.matrix(m);
    s.setRootMatrix(m);
    anmBone& root = *s.rootNode();
    r.quat(root.localRotation);
    r.quat(root.spare);
    r.quat(root.worldRotation);
    r.vec4(root.worldPosition);
    for (std::uint32_t i = 0; i < s.boneCount(); ++i) {
        r.matrix(*s.localMatrix(i));
        r.matrix(*s.worldMatrix(i));
        anmBone& b = *s.bone(i);
        r.quat(b.localRotation);
        r.quat(b.spare);
        r.quat(b.worldRotation);
        r.vec4(b.worldPosition);
    }
}

std::uint32_t bonesOf(const anmSkeleton* s)
{
    // A skeleton's bones all have matrices and nodes; one that lacks them
    // (none here) would count as none.
    if (s == nullptr)
        return 0;
    auto* t = const_cast<anmSkeleton*>(s);
    const std::uint32_t n = t->boneCount();
    return n != 0 && t->localMatrix(n - 1) && t->worldMatrix(n - 1) && t->bone(n - 1) ? n : 0;
}

}  // namespace

void anmPlayer::saveRunning(std::vector<std::uint8_t>& out) const
{
    out.clear();
    Writer w{out};
    const anmSkeleton* skeletons[kSkeletons] = {skeleton_,         bodySubset_,       partZero_,
                                                partSkeletons_[0], partSkeletons_[1], partSkeletons_[2],
                                                partSubsets_[0],   partSubsets_[1],   partSubsets_[2]};
    const anmPoseSet* sets[kPoseSets] = {bodySet_, partSets_[0], partSets_[1], partSets_[2]};
    w.u32(kSkeletons);
    for (const anmSkeleton* s : skeletons)
        w.u32(bonesOf(s));
    w.u32(kPoseSets);
    for (const anmPoseSet* s : sets)
        w.u32(s ? s->boneCount() : 0);

    w.u8(resetPending);
    w.u8(poseChanged);
    w.u8(partsChanged);
    w.f32(accumulated);
    w.u16(previousId);
    w.u16(currentId);
    w.u32(partSource);
    w.u32(expressionMode);
    w.u8(evalMode);
    w.u32(seed);
    w.f32(blinkClock);
    w.f32(lastStep);
    w.u8(externalClock);
    w.vec4(eyeLook[0]);
    w.vec4(eyeLook[1]);
    w.u8(visible);
    w.u32(visibleShown);
    w.u32(partMotionId);
    w.u8(forceEvaluation);
    w.floats(eyePoseWeights, 2);
    // Whether it waits for the next flush: a motion started after this
    // frame's flush is taken up at the next one.
    const anmPlayerUpdater* updater = anmPlayerUpdater::peek();
    w.u8(updater != nullptr && updater->holds(this) ? 1 : 0);

    writeTrack(w, main_);
    for (const anmTrack& t : parts_)
        writeTrack(w, t);
    writeLook(w, headLook);
    for (const anmReachSet* set : {&reachA, &reachB})
        for (const anmReachEntry& e : *set) {
            w.vec4(e.target);
            w.f32(e.weight);
            w.f32(e.blendWeight);
            w.u8(e.relative);
        }
    for (const anmContactOverride& c : contacts) {
        w.u32(c.bone);
        w.f32(c.fade);
        w.vec4(c.target);
        w.u8(c.held);
    }
    for (std::uint32_t k = 0; k < kPoseSets; ++k)
        if (sets[k])
            writePoseSet(w, *sets[k], k == 0 ? main_ : parts_[k - 1]);
    for (const anmSkeleton* s : skeletons)
        if (bonesOf(s) != 0)
            writeSkeleton(w, *const_cast<anmSkeleton*>(s));
}

bool anmPlayer::loadRunning(const std::uint8_t* image, std::size_t size)
{
    anmSkeleton* skeletons[kSkeletons] = {skeleton_,         bodySubset_,       partZero_,
                                          partSkeletons_[0], partSkeletons_[1], partSkeletons_[2],
                                          partSubsets_[0],   partSubsets_[1],   partSubsets_[2]};
    anmPoseSet* sets[kPoseSets] = {bodySet_, partSets_[0], partSets_[1], partSets_[2]};
    if (image == nullptr)
        return false;
    // The image must be one of this player as it is made now: the same
    // skeletons and pose buffers, and exactly the length they give.
    std::vector<std::uint8_t> now;
    saveRunning(now);
    const std::size_t head = 4 + 4 * kSkeletons + 4 + 4 * kPoseSets;
    if (size != now.size() || size < head || std::memcmp(image, now.data(), head) != 0)
        return false;
    Reader r{image, size};
    r.take(head);

    resetPending = r.u8();
    poseChanged = r.u8();
    partsChanged = r.u8();
    accumulated = r.f32();
    previousId = r.u16();
    currentId = r.u16();
    partSource = r.u32();
    expressionMode = r.u32();
    evalMode = r.u8();
    seed = r.u32();
    blinkClock = r.f32();
    lastStep = r.f32();
    externalClock = r.u8();
    r.vec4(eyeLook[0]);
    r.vec4(eyeLook[1]);
    visible = r.u8();
    visibleShown = r.u32();
    partMotionId = r.u32();
    forceEvaluation = r.u8();
    r.floats(eyePoseWeights, 2);
    const bool queued = r.u8() != 0;

    readTrack(r, main_);
    for (anmTrack& t : parts_)
        readTrack(r, t);
    readLook(r, headLook);
    for (anmReachSet* set : {&reachA, &reachB})
        for (anmReachEntry& e : *set) {
            r.vec4(e.target);
            e.weight = r.f32();
            e.blendWeight = r.f32();
            e.relative = r.u8();
        }
    for (anmContactOverride& c : contacts) {
        c.bone = r.u32();
        c.fade = r.f32();
        r.vec4(c.target);
        c.held = r.u8();
    }
    for (std::uint32_t k = 0; k < kPoseSets; ++k)
        if (sets[k])
            readPoseSet(r, *sets[k], k == 0 ? main_ : parts_[k - 1]);
    for (anmSkeleton* s : skeletons)
        if (bonesOf(s) != 0)
            readSkeleton(r, *s);
    if (r.failed)
        return false;
    if (queued)
        anmPlayerUpdater::instance()->requeue(this);
    return true;
}
