/*
 * Samples motions into a small set of pose buffers, blends them as an animation track asks and
 * hands the result to a skeleton. In evaluateTrack slot 1 is the finished pose, slot 0 the pose
 * blended away from and slot 2 the sample of the current motion. The slots are pointers to owned
 * buffers, so a finished pose becomes a blend source by a swap, without copying. Each buffer
 * carries a tag and a stamp telling which sample it holds, which lets sample() skip work; the
 * blends and overlays clear the tag because their result is no longer a plain sample.
 */
#include "prg/draw/anm/anmPoseSet.h"

#include <cstring>
#include <utility>

#include "prg/draw/anm/anmFeature.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/draw/anm/anmTrack.h"
#include "prg/system/utility/sysMath.h"
#include "zq/zqAnimData.h"

namespace {

// A null mask selects every bone. Otherwise bone 37, for example, is bit 5 of word 1.
bool inMask(const std::uint32_t* mask, std::uint32_t i) { return !mask || (mask[i / 32] >> (i % 32)) & 1u; }

bool bitSet(const std::vector<std::uint32_t>& bits, std::uint32_t i)
{
    return i / 32 < bits.size() && (bits[i / 32] >> (i % 32)) & 1u;
}

std::uint32_t boneCountOf(const zqAnimData* d) { return d ? d->targetCount() : 0; }

// Every mirror pair among the bones of `bones` (bit i: bone i, below 32)
// lies wholly inside it or wholly outside.
bool partnersAskedTogether(const anmDoll& doll, std::uint32_t bones)
{
    // If bones 3 and 5 are partners, the mask 0x08 fails because it holds bone 3 alone, while 0x28
    // holds both and passes. Bones that are their own partner, or whose partner lies outside the
    // range looked at, do not count.
    const std::uint32_t n = doll.mirror.size() < 32 ? std::uint32_t(doll.mirror.size()) : 32u;
    for (std::uint32_t d = 0; d < n; ++d) {
        const std::uint32_t v = doll.mirror[d];
        if (v != d && v < n && ((bones >> d) & 1u) != ((bones >> v) & 1u))
            return false;
    }
    return true;
}

}  // namespace

// weight is the share of a: 0 gives b and 1 gives a. Bones outside the mask keep what out already
// held. out may be one of the inputs, since each bone is read before it is written; evaluateTrack
// relies on this for slot 1.
void anmBlendPoses(std::uint32_t count, const anmBonePose* a, anmBonePose* out, const anmBonePose* b, float weight,
                   const std::uint32_t* mask)
{
    for (std::uint32_t i = 0; i < count; ++i)
        if (inMask(mask, i))
            out[i] = anmBlendBonePose(b[i], a[i], weight);
}

anmPoseSet::anmPoseSet(std::uint32_t boneCount) : count_(boneCount), flags_(boneCount, kRotation | kPosition)
{
    // The slot pointers must be set before invalidate(), which clears the tags through them.
    for (std::uint32_t s = 0; s < kSlots; ++s) {
        owned_[s].poses.assign(boneCount, anmBonePose{});
        slots_[s] = &owned_[s];
    }
    invalidate();
    resetPrevious();
}

// Forgets the inputs of the last evaluation and the buffer tags, so the next evaluateTrack treats
// its track as changed. The record of the blend source is separate and is forgotten by
// resetPrevious().
void anmPoseSet::invalidate()
{
    evalValid_ = false;
    evalData_ = evalPrevData_ = nullptr;
    evalTime_ = evalPrevTime_ = evalFraction_ = 0.0f;
    evalMirrored_ = evalPrevMirrored_ = false;
    dirty = false;
    for (anmPoseBuffer* b : slots_)
        b->clearTag();
}

void anmPoseSet::resetPrevious()
{
    // With no previous motion recorded, evaluateTrack cannot take slot 0 for a matching snapshot,
    // and its half-way blend for kKeptActive stays off.
    prevData_ = nullptr;
    prevTime_ = -1.0f;
    prevMirrored_ = false;
    live = false;
}

// Channel bits do not influence sampling or blending here. A bone beyond the count is ignored.
void anmPoseSet::setPositionChannel(std::uint32_t bone, bool on)
{
    if (bone < count_)
        flags_[bone] = std::uint8_t(on ? flags_[bone] | kPosition : flags_[bone] & ~kPosition);
}

void anmPoseSet::setAllPositionChannels(bool on)
{
    for (std::uint32_t i = 0; i < count_; ++i)
        setPositionChannel(i, on);
}

void anmPoseSet::setRotationChannel(std::uint32_t bone, bool on)
{
    if (bone < count_)
        flags_[bone] = std::uint8_t(on ? flags_[bone] | kRotation : flags_[bone] & ~kRotation);
}

void anmPoseSet::setAllRotationChannels(bool on)
{
    for (std::uint32_t i = 0; i < count_; ++i)
        setRotationChannel(i, on);
}

void anmPoseSet::loadBuffer(std::uint32_t slot, const anmPoseBuffer& source)
{
    anmPoseBuffer* b = buffer(slot);
    if (!b)
        return;
    // A shorter source leaves the remaining bones as they were; extra source bones are ignored.
    for (std::uint32_t i = 0; i < count_ && i < source.poses.size(); ++i)
        b->poses[i] = source.poses[i];
    b->clearTag();
}

void anmPoseSet::copyBuffer(std::uint32_t destination, std::uint32_t source)
{
    anmPoseBuffer* d = buffer(destination);
    anmPoseBuffer* s = buffer(source);
    if (!d || !s || d == s)
        return;
    *d = *s;
}

void anmPoseSet::mix(std::uint32_t destination, std::uint32_t a, std::uint32_t b, float weight)
{
    anmPoseBuffer* d = buffer(destination);
    anmPoseBuffer* pa = buffer(a);
    anmPoseBuffer* pb = buffer(b);
    if (!d || !pa || !pb)
        return;
    // Near either end the buffer is copied whole, tag included, so a later sample() can still
    // recognise its contents. As in anmBlendPoses, weight is the share of a.
    if (weight < 0.0001f) {
        if (d != pb)
            *d = *pb;
        return;
    }
    if (weight > 0.9999f) {
        if (d != pa)
            *d = *pa;
        return;
    }
    anmBlendPoses(count_, pa->poses.data(), d->poses.data(), pb->poses.data(), weight, nullptr);
    d->clearTag();
}

void anmPoseSet::rotateRoot(std::uint32_t slot, const zqQuaternion& q)
{
    anmBonePose* p = poses(slot);
    if (!p || count_ == 0)
        return;
    // The turn q is applied after the root's own rotation, and the position is turned about the
    // origin with it, so the whole figure swings round. Bone 0 is taken as the root.
    p[0].rotation = anmQuatMultiply(p[0].rotation, q);
    const zqVec3 in{p[0].position.x, p[0].position.y, p[0].position.z};
    zqVec3 out;
    sysVec3RotateByQuaternion(&in, &q, &out);
    p[0].position = {out.x, out.y, out.z, p[0].position.w};
}

void anmPoseSet::fillAll(const anmBonePose* poses)
{
    // Goes through the owned buffers, not the slots, so it reaches every buffer however the slot
    // pointers have been swapped. poses must hold at least count_ elements.
    for (anmPoseBuffer& b : owned_) {
        for (std::uint32_t i = 0; i < count_; ++i)
            b.poses[i] = poses[i];
        b.clearTag();
    }
}

void anmPoseSet::restInto(anmPoseBuffer& b, const anmSkeleton* skeleton, const std::uint32_t* mask) const
{
    for (std::uint32_t i = 0; i < count_; ++i) {
        if (!inMask(mask, i))
            continue;
        // A bone for which the skeleton has no rest pose gets the default element.
        const anmBonePose* r = skeleton->rest(i);
        b.poses[i] = r ? *r : anmBonePose{};
    }
}

void anmPoseSet::sample(std::uint32_t slot, const anmSkeleton* skeleton, const zqAnimData* data, bool mirrored,
                        float time, const std::uint32_t* mask)
{
    if (!skeleton || slot >= kSlots)
        return;
    anmPoseBuffer* b = slots_[slot];
    if (!data || boneCountOf(data) != count_) {
        // Rather the rest pose than a partial one.
        restInto(*b, skeleton, nullptr);
        b->clearTag();
        return;
    }
    sampler_.bind(data);
    sampler_.flags = anmKeySampler::kWrap;
    sampler_.time = time;
    // A body asks the same sample of the same buffer again on most frames
    // (its motion's time moves on every other one): when the buffer still
    // holds it for every bone asked, sampling again would write what is
    // there. A mirrored sample reads the partners of the bones it writes,
    // so it is only known for bones whose partners are asked with them.
    const anmDoll* doll = skeleton->definition();
    const std::uint32_t dollSerial = doll ? doll->serial : 0;
    const bool all = mask == nullptr;
    // The asked bones as one word, cut to the bones that exist: 20 bones allow 0xFFFFF. A count of
    // 32 is handled apart because shifting a 32-bit value by 32 is undefined. Above 32 bones the
    // word is 0, and only unmasked samples can be known.
    const std::uint32_t bones = count_ > 32 ? 0u : (all ? ~0u : mask[0]) & (count_ == 32 ? ~0u : (1u << count_) - 1u);
    const bool knowable = (all || count_ <= 32) && dollSerial != 0 && (!mirrored || all || partnersAskedTogether(*doll, bones));
    std::uint32_t timeBits;
    // Times are compared by their bits, so only exactly the same time counts as the same sample.
    std::memcpy(&timeBits, &time, sizeof timeBits);
    const bool same = knowable && b->stampValid && b->stampData == data && b->stampMirrored == (mirrored ? 1 : 0) &&
                      b->stampTime == timeBits && b->stampDoll == dollSerial;
    // Reuse needs every asked bone to be present. With bones 0x0F held, a request for 0x06 is met,
    // but 0x18 still lacks 0x10 and is sampled. An unmasked request needs stampAll.
    if (same && (b->stampAll || (!all && (bones & ~b->stampBones) == 0))) {
        b->tagData = data;
        b->tagMirrored = mirrored ? 1 : 0;
        b->tagTime = time;
        return;
    }
    if (mirrored) {
        // The asked bones go back to rest first, because the buffer may hold poses already
        // mirrored in place; without this, bones the motion does not write would be mirrored a
        // second time.
        restInto(*b, skeleton, mask);
        sampler_.sample(b->poses.data(), count_, mask);
        if (const anmDoll* d = skeleton->definition())
            anmMirrorPose(b->poses.data(), *d, mask, count_);
    } else {
        // After another motion or a mirrored pose, the whole buffer returns to rest, not just the
        // masked bones, since the tag speaks for the entire buffer. The same motion at a new time
        // is sampled straight over the old pose.
        if (b->tagData != data || b->tagMirrored)
            restInto(*b, skeleton, nullptr);
        sampler_.sample(b->poses.data(), count_, mask);
    }
    b->tagData = data;
    b->tagMirrored = mirrored ? 1 : 0;
    b->tagTime = time;
    if (!knowable) {
        b->stampValid = false;
        return;
    }
    // What the buffer held of the same sample stays.
    b->stampAll = all || (same && b->stampAll);
    // Partial samples of the same moment add up: 0x0F followed by 0x30 leaves 0x3F known. A
    // different sample starts again with just its own bones.
    b->stampBones = same ? b->stampBones | bones : bones;
    b->stampValid = true;
    b->stampData = data;
    b->stampMirrored = mirrored ? 1 : 0;
    b->stampTime = timeBits;
    b->stampDoll = dollSerial;
}

void anmPoseSet::sampleMotion(const anmMotion* motion, std::uint32_t slot, const anmSkeleton* skeleton, bool mirrored,
                              float time, const std::uint32_t* mask)
{
    // The sampler wraps its time, so an unflagged motion is held just short of its end instead of
    // coming round to its start: with a length of 30, a time of 31 becomes 29.9999. A null motion
    // ends up as the rest pose.
    if (motion && !motion->isFlagged()) {
        const float limit = anmMotionLength(motion) - 0.0001f;
        if (time > limit)
            time = limit;
    }
    sample(slot, skeleton, motion ? motion->keyFrames() : nullptr, mirrored, time, mask);
}

bool anmPoseSet::evaluateTrack(anmTrack& track, anmSkeleton* skeleton, anmSkeleton* other, const std::uint32_t* mask)
{
    const float time = track.time;
    const bool c = (track.flags & anmTrack::kPrevMirrored) != 0;
    const bool m = (track.flags & anmTrack::kMirrored) != 0;
    track.flags = std::uint16_t((track.flags & ~anmTrack::kEvalMirrored) | (m ? anmTrack::kEvalMirrored : 0));
    const zqAnimData* cur = track.motion ? track.motion->keyFrames() : nullptr;
    if (!skeleton || !cur)
        return false;
    if (!other)
        other = skeleton;
    const zqAnimData* prev = track.previousMotion ? track.previousMotion->keyFrames() : nullptr;
    // Used only to notice that the blend has moved on; the blend weight is worked out separately
    // below.
    const float fraction = float(track.blendLeft) / 2400.0f;

    // An unchanged track is still sampled below. What it skips is the swap, which would otherwise
    // put a different pose in place of the blend source.
    const bool same = evalValid_ && !dirty && time == evalTime_ && cur == evalData_ && m == evalMirrored_ &&
                      track.previousTime == evalPrevTime_ && prev == evalPrevData_ && c == evalPrevMirrored_ &&
                      fraction == evalFraction_;
    if (!same) {
        dirty = true;
        if (track.blendMode != 0 && (track.flags & anmTrack::kNewMotion)) {
            // The pose on screen becomes the blend source.
            std::uint32_t from = 1;
            if (track.flags & anmTrack::kUseSpare) {
                from = 3;
                track.flags &= std::uint16_t(~anmTrack::kUseSpare);
            }
            // Swapping the pointers moves tags and stamps along with the poses. The source is the
            // last result in slot 1, or slot 3 when kUseSpare asks for it once. The previous
            // motion, time and mirroring are recorded as what the snapshot stands for.
            std::swap(slots_[0], slots_[from]);
            prevData_ = prev;
            prevTime_ = track.previousTime;
            prevMirrored_ = c;
        }
        track.flags &= std::uint16_t(~anmTrack::kNewMotion);
    }

    const bool blendOn = anmFeatureOn(anmFeatureBlend);
    if (track.blendMode != 0 && prev && blendOn) {
        float d = 0.0f;
        // d is the share of the old pose and falls as the blend runs out: 600 left of 2400 gives
        // 0.25 old and 0.75 new. With time left but no length the old pose counts fully, and with
        // nothing left only the new one does.
        if (track.blendLeft > 0)
            d = track.blendLength > 0 ? float(track.blendLeft) / float(track.blendLength) : 1.0f;
        if (d > 1.0f)
            d = 1.0f;
        // Mode 3 keeps the snapshot; otherwise slot 0 follows the previous
        // motion unless it still holds the snapshot of exactly that pose.
        const bool cached = !live && prevData_ == prev && prevTime_ == track.previousTime && prevMirrored_ == c;
        if (track.blendMode != anmTrack::kBlendBothPlay && !cached) {
            sampleMotion(track.previousMotion, 0, other, c, track.previousTime, mask);
            // Marks slot 0 as following the previous motion instead of holding a snapshot, so
            // while this is set it is not taken as cached.
            live = true;
            prevData_ = prev;
            prevTime_ = track.previousTime;
            prevMirrored_ = c;
        }
        sampleMotion(track.motion, 2, other, m, track.clampedTime(), mask);
        anmBlendPoses(count_, slots_[0]->poses.data(), slots_[1]->poses.data(), slots_[2]->poses.data(), d, mask);
        slots_[1]->clearTag();
    } else if ((track.flags & anmTrack::kKeptActive) && prev && prevData_ && blendOn) {
        // Eases into the current motion without a weight from the track: each evaluation moves
        // slot 1 half-way to the new sample, so a distance of 8 to a still pose becomes 4, then 2.
        // Slot 0 serves as scratch here.
        sampleMotion(track.motion, 0, other, m, track.clampedTime(), mask);
        anmBlendPoses(count_, slots_[1]->poses.data(), slots_[1]->poses.data(), slots_[0]->poses.data(), 0.5f, mask);
        slots_[1]->clearTag();
    } else {
        sampleMotion(track.motion, 1, other, m, track.clampedTime(), mask);
    }

    evalValid_ = true;
    evalData_ = cur;
    evalTime_ = time;
    evalMirrored_ = m;
    evalPrevData_ = prev;
    evalPrevTime_ = track.previousTime;
    evalPrevMirrored_ = c;
    evalFraction_ = fraction;
    return true;
}

bool anmPoseSet::evaluateAndApply(anmTrack& track, anmSkeleton* skeleton, anmSkeleton* other,
                                  const std::uint32_t* mask, const std::int32_t* map, std::uint32_t mapCount)
{
    // A false result covers a missing skeleton as well as a track without key frames, so the
    // skeleton can be used below without another check. Nothing is applied in that case.
    if (!evaluateTrack(track, skeleton, other, mask))
        return false;
    if (map && other)
        skeleton->applyPoseRemapped(channelFlags(), poses(1), mapCount, map, other, mask);
    else
        skeleton->applyPose(channelFlags(), poses(1), count_, mask);
    return true;
}

void anmPoseSet::partChannels(const anmMotion* part, std::vector<std::uint32_t>* rotations,
                              std::vector<std::uint32_t>* positions) const
{
    // Eight words hold bones 0 to 255, one bit each; target 37 sets bit 5 of word 1. Channels
    // without keys, and formats in neither list, mark nothing.
    rotations->assign(8, 0u);
    positions->assign(8, 0u);
    const zqAnimData* d = part ? part->keyFrames() : nullptr;
    if (!d)
        return;
    for (const zqAnimTrack& t : d->tracks) {
        for (const zqAnimChannel& c : t.channels) {
            if (c.keyCount == 0)
                continue;
            const std::uint32_t bit = 1u << (c.target % 32);
            if (c.format == 1 || c.format == 2 || c.format == 22 || c.format == 23)
                (*rotations)[c.target / 32] |= bit;
            else if (c.format == 4 || c.format == 7 || c.format == 25)
                (*positions)[c.target / 32] |= bit;
        }
    }
}

void anmPoseSet::overlayBuffer(std::uint32_t slot, const anmMotion* part, float time, bool mirrored, float weight,
                               const anmSkeleton* skeleton)
{
    anmPoseBuffer* target = buffer(slot);
    if (!target || !(weight > 0.0f) || !part)
        return;
    // The part is sampled into slot 2, or into slot 4 when slot 2 is itself the target, so the
    // pose being overlaid is not overwritten.
    const std::uint32_t scratch = slot == 2 ? 4 : 2;
    sample(scratch, skeleton, part->keyFrames(), mirrored, time, nullptr);
    std::vector<std::uint32_t> rot, pos;
    partChannels(part, &rot, &pos);
    const anmBonePose* src = poses(scratch);
    // Only channels the part really has are blended, so its rest-pose filler does not pull on
    // other bones. With weight 0.25, an x of 2 moves towards 6 and becomes 3. A weight of 0 or NaN
    // has already returned above.
    for (std::uint32_t i = count_; i-- > 0;) {
        anmBonePose& p = target->poses[i];
        if (bitSet(pos, i)) {
            p.position.x += weight * (src[i].position.x - p.position.x);
            p.position.y += weight * (src[i].position.y - p.position.y);
            p.position.z += weight * (src[i].position.z - p.position.z);
        }
        if (bitSet(rot, i)) {
            zqQuaternion out;
            sysQuaternionSlerp(&p.rotation, &src[i].rotation, &out, weight);
            p.rotation = out;
        }
    }
    target->clearTag();
}

// Does the work of overlayBuffer directly on a skeleton's local matrices, with map giving the
// target bone for each bone of the part. Slot 2 is the scratch buffer, so its former pose is lost.
void anmPoseSet::overlaySkeleton(anmSkeleton* target, const std::int32_t* map, std::uint32_t mapCount,
                                 const anmMotion* part, float time, float weight, const anmSkeleton* skeleton)
{
    if (!target || !map || !(weight > 0.0f) || !part)
        return;
    sample(2, skeleton, part->keyFrames(), false, time, nullptr);
    std::vector<std::uint32_t> rot, pos;
    partChannels(part, &rot, &pos);
    const anmBonePose* src = poses(2);
    // Limits the loop to bones present in both the map and the sampled pose.
    const std::uint32_t n = mapCount < count_ ? mapCount : count_;
    for (std::uint32_t i = n; i-- > 0;) {
        if (map[i] < 0)
            continue;
        zqMatrix* local = target->localMatrix(std::uint32_t(map[i]));
        if (!local)
            continue;
        // The matrix is split into rotation and position so each can be blended on its own, then
        // put together again. Its fourth position component is passed through unchanged.
        zqQuaternion q;
        sysMatrixToQuaternion(local, &q);
        zqVec4 p{local->m[3][0], local->m[3][1], local->m[3][2], local->m[3][3]};
        if (bitSet(pos, i)) {
            p.x += weight * (src[i].position.x - p.x);
            p.y += weight * (src[i].position.y - p.y);
            p.z += weight * (src[i].position.z - p.z);
        }
        if (bitSet(rot, i)) {
            zqQuaternion out;
            sysQuaternionSlerp(&q, &src[i].rotation, &out, weight);
            q = out;
        }
        *local = anmPoseMatrix(q, p);
    }
}
