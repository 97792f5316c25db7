#pragma once
// Pose buffers and pose evaluation: a pose set turns a track into bone
// poses. It owns five buffers of one bone count that are only ever swapped
// between five slots (0 the blend source, 1 the evaluated pose, 2 scratch
// for the current motion, 3 a spare that can take slot 0's place, 4 spare),
// a key-frame sampler and per-bone channel flags, and remembers what it
// last evaluated so that an unchanged track keeps its blend source.
#include <cstdint>
#include <vector>

#include "prg/draw/anm/anmKeySampler.h"
#include "prg/draw/anm/anmMath.h"

class anmMotion;
class anmSkeleton;
class anmTrack;
struct zqAnimData;

struct anmPoseBuffer {
    std::vector<anmBonePose> poses;
    // What was last sampled into it (null: nothing).
    const zqAnimData* tagData = nullptr;
    std::uint8_t tagMirrored = 0;
    float tagTime = 0.0f;
    // What its poses are known to hold: the sample of `stampData` at
    // `stampTime` (mirrored or not) through the definition `stampDoll` for
    // the bones of `stampBones` (all when `stampAll`), untouched since.
    // Asked again for no more than those bones, the sample is already
    // there. Every write into the poses other than a sample drops it: the
    // set's own changes, and whoever takes the poses or the buffer to write.
    bool stampValid = false;
    bool stampAll = false;
    std::uint8_t stampMirrored = 0;
    std::uint32_t stampBones = 0;
    std::uint32_t stampDoll = 0;
    std::uint32_t stampTime = 0;  // the time's bits
    const zqAnimData* stampData = nullptr;
    void clearTag()
    {
        tagData = nullptr;
        tagMirrored = 0;
        tagTime = 0.0f;
        stampValid = false;
    }
};

// out = blend from b towards a by weight, for the masked bones (null: all).
void anmBlendPoses(std::uint32_t count, const anmBonePose* a, anmBonePose* out, const anmBonePose* b, float weight,
                   const std::uint32_t* mask);

class anmPoseSet {
public:
    static constexpr std::uint32_t kSlots = 5;
    static constexpr std::uint8_t kRotation = 1;
    static constexpr std::uint8_t kPosition = 2;

    explicit anmPoseSet(std::uint32_t boneCount);
    anmPoseSet(const anmPoseSet&) = delete;
    anmPoseSet& operator=(const anmPoseSet&) = delete;

    void invalidate();
    void resetPrevious();

    void setPositionChannel(std::uint32_t bone, bool on);
    void setAllPositionChannels(bool on);
    void setRotationChannel(std::uint32_t bone, bool on);
    void setAllRotationChannels(bool on);
    const std::uint8_t* channelFlags() const { return flags_.data(); }

    std::uint32_t boneCount() const { return count_; }
    // The writable buffer and poses of a slot (which forget what they were
    // known to hold), and the same to read.
    anmPoseBuffer* buffer(std::uint32_t slot)
    {
        if (slot >= kSlots)
            return nullptr;
        slots_[slot]->stampValid = false;
        return slots_[slot];
    }
    anmBonePose* poses(std::uint32_t slot)
    {
        anmPoseBuffer* b = buffer(slot);
        return b ? b->poses.data() : nullptr;
    }
    const anmPoseBuffer* buffer(std::uint32_t slot) const { return slot < kSlots ? slots_[slot] : nullptr; }
    const anmBonePose* poses(std::uint32_t slot) const { return slot < kSlots ? slots_[slot]->poses.data() : nullptr; }
    void loadBuffer(std::uint32_t slot, const anmPoseBuffer& source);
    void copyBuffer(std::uint32_t destination, std::uint32_t source);
    void mix(std::uint32_t destination, std::uint32_t a, std::uint32_t b, float weight);
    void rotateRoot(std::uint32_t slot, const zqQuaternion& q);
    // Fills every buffer with the poses given (tags cleared).
    void fillAll(const anmBonePose* poses);

    void sample(std::uint32_t slot, const anmSkeleton* skeleton, const zqAnimData* data, bool mirrored, float time,
                const std::uint32_t* mask);
    // A motion that does not loop is sampled no later than its length minus
    // 0.0001 s.
    void sampleMotion(const anmMotion* motion, std::uint32_t slot, const anmSkeleton* skeleton, bool mirrored,
                      float time, const std::uint32_t* mask);
    // Evaluates the track into slot 1; false when there is nothing to
    // evaluate. `other` (default: skeleton) gives the rest pose and mirror
    // partners and must match the set's bone count.
    bool evaluateTrack(anmTrack& track, anmSkeleton* skeleton, anmSkeleton* other, const std::uint32_t* mask);
    // Evaluates and, on an answer of true, writes slot 1 into the skeleton:
    // through `map` (count entries) with `other` as the second skeleton when
    // both are given, else straight.
    bool evaluateAndApply(anmTrack& track, anmSkeleton* skeleton, anmSkeleton* other, const std::uint32_t* mask,
                          const std::int32_t* map, std::uint32_t mapCount);

    // A part motion laid over the poses of a slot with weight w.
    void overlayBuffer(std::uint32_t slot, const anmMotion* part, float time, bool mirrored, float weight,
                       const anmSkeleton* skeleton);
    // The same directly on a skeleton's local matrices: pose i goes to bone
    // map[i] (negative entries skipped).
    void overlaySkeleton(anmSkeleton* target, const std::int32_t* map, std::uint32_t mapCount, const anmMotion* part,
                         float time, float weight, const anmSkeleton* skeleton);

    // What slot 0 holds as a blend source: the motion data, time and
    // mirror it was sampled from (null data: nothing known).
    struct Source {
        const zqAnimData* data = nullptr;
        float time = -1.0f;
        bool mirrored = false;
    };
    Source blendSource() const { return {prevData_, prevTime_, prevMirrored_}; }
    void setBlendSource(const Source& s)
    {
        prevData_ = s.data;
        prevTime_ = s.time;
        prevMirrored_ = s.mirrored;
    }

    // What it last evaluated: an evaluation that finds the track as it was
    // then keeps its buffers and a new motion's blend-source swap waits.
    struct Evaluated {
        const zqAnimData* data = nullptr;
        float time = 0.0f;
        bool mirrored = false;
        const zqAnimData* prevData = nullptr;
        float prevTime = 0.0f;
        bool prevMirrored = false;
        float fraction = 0.0f;
        bool valid = false;
    };
    Evaluated evaluated() const
    {
        return {evalData_, evalTime_, evalMirrored_, evalPrevData_, evalPrevTime_, evalPrevMirrored_, evalFraction_,
                evalValid_};
    }
    void setEvaluated(const Evaluated& e)
    {
        evalData_ = e.data;
        evalTime_ = e.time;
        evalMirrored_ = e.mirrored;
        evalPrevData_ = e.prevData;
        evalPrevTime_ = e.prevTime;
        evalPrevMirrored_ = e.prevMirrored;
        evalFraction_ = e.fraction;
        evalValid_ = e.valid;
    }

    bool dirty = false;
    bool live = false;

private:
    // Bits of the bones a part motion moves: rotations and positions.
    void partChannels(const anmMotion* part, std::vector<std::uint32_t>* rotations,
                      std::vector<std::uint32_t>* positions) const;
    void restInto(anmPoseBuffer& b, const anmSkeleton* skeleton, const std::uint32_t* mask) const;

    std::uint32_t count_ = 0;
    anmPoseBuffer owned_[kSlots];
    anmPoseBuffer* slots_[kSlots];
    std::vector<std::uint8_t> flags_;
    anmKeySampler sampler_;

    // What slot 0 holds.
    const zqAnimData* prevData_ = nullptr;
    float prevTime_ = -1.0f;
    bool prevMirrored_ = false;
    // What was last evaluated.
    const zqAnimData* evalData_ = nullptr;
    float evalTime_ = 0.0f;
    bool evalMirrored_ = false;
    const zqAnimData* evalPrevData_ = nullptr;
    float evalPrevTime_ = 0.0f;
    bool evalPrevMirrored_ = false;
    float evalFraction_ = 0.0f;
    bool evalValid_ = false;
};
