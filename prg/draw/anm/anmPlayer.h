#pragma once
// The animation player of one character: the main track with the body
// motion, three part tracks (face, left hand, right hand) with their pose
// sets and part-motion state, and the bookkeeping of the once-per-frame
// evaluation that the player updater runs. Game code reaches it through
// the motion channel; the player never evaluates when its state changes,
// only when the updater flushes.
//
// State record (204 bytes, little-endian) and replay record (216 bytes):
// see snapshot() and snapshotReplay() in the source for the layouts.
#include <cstddef>
#include <cstdint>

#include "prg/draw/anm/anmMath.h"
#include "prg/draw/anm/anmPartMotion.h"
#include "prg/draw/anm/anmPoseSet.h"
#include "prg/draw/anm/anmTrack.h"

class anmChain;
class anmClothRing;
class anmModel;
class anmSkeleton;

constexpr std::size_t anmPlayerStateSize = 204;
constexpr std::size_t anmPlayerReplayStateSize = 216;
constexpr std::uint32_t anmPlayerSlots = 64;

// The values of the head and eye look controller that the records carry.
struct anmHeadLookRecord {
    zqVec3 headTarget{0.0f, 0.0f, 0.0f};
    zqVec3 eyeTarget{0.0f, 0.0f, 0.0f};
    std::uint32_t flags = 0;  // bit 0: start over
    float headAmount = 0.0f;
    std::uint16_t headMode = 0;
    std::uint16_t headWeight = 0;
    std::uint16_t headSide = 0;
    float headYaw = 0.0f, headPitch = 0.0f;
    float eyeAmount = 0.0f;
    std::uint16_t eyeWeight = 0;
    std::uint16_t eyeSide = 0;
    float eyeYaw = 0.0f, eyePitch = 0.0f;
    float eyePoseWeight = 0.0f;
    // What the match's look code asks of the next update beside the
    // targets (not part of the records): the head's turn limit and its
    // lower and upper pitch limits, the two eye limits, and the two eye
    // rates (the head smoothing factor and the eye pose request).
    float headLimits[3] = {0.69813168f, -0.52359879f, 0.17453292f};
    float eyeLimits[2] = {0.52359879f, 0.34906584f};
    float eyeRates[2] = {0.2f, 0.0f};
};

// One limb reach target as the records carry it.
struct anmReachEntry {
    zqVec4 target{0.0f, 0.0f, 0.0f, 1.0f};
    float weight = 0.0f;
    float blendWeight = 0.0f;
    std::uint8_t relative = 0;
};

struct anmContactOverride {
    std::uint32_t bone = 0;
    float fade = 0.0f;
    zqVec4 target{0.0f, 0.0f, 0.0f, 1.0f};
};

class anmPlayer {
public:
    // Bones 0, 3, 6, 9, 10, 13 and 16: posed first, in this order.
    static constexpr std::uint32_t kKeyBones = 0x12649;
    static constexpr std::uint32_t kBodyBones = 21;

    anmPlayer();
    ~anmPlayer();
    anmPlayer(const anmPlayer&) = delete;
    anmPlayer& operator=(const anmPlayer&) = delete;

    void attach(anmModel* model);

    void play(const anmMotion* motion, float startTime, bool mirrored, float blend, std::int16_t mode, float elapsed);
    void playById(std::uint32_t id, float startTime, bool mirrored, float blend, std::int16_t mode, float elapsed);
    void playNoId(const anmMotion* motion, float startTime, bool mirrored, float blend, float elapsed);
    void advance(float dt, int mode);
    void stop();
    void resetTrack();
    bool isFinished() const;
    void setExpression(std::uint32_t mode);
    void setClock(float t);
    // Evaluation mode 1..4 asked by the cut-scenes (0 the default).
    void setEvalMode(std::uint8_t mode) { evalMode = mode; }
    void turnBodyRoot(std::uint32_t slot, std::uint16_t angle);

    // Replay support: re-poses part k from a replay record.
    const anmMotion* startPartMotion(std::uint32_t k, const std::uint8_t* record, std::size_t size, float* outTime);
    void replayPart(std::uint32_t k, const std::uint8_t* record, std::size_t size, bool force);
    void replayPartMix(std::uint32_t k, std::uint32_t destination, std::uint32_t a, std::uint32_t b, float weight,
                       bool force);

    std::size_t snapshot(std::uint8_t* out) const;
    std::size_t snapshotReplay(std::uint8_t* out) const;
    // False (and nothing changed) for a record shorter than 204 bytes.
    bool restore(const std::uint8_t* record, std::size_t size, bool noEvaluate);

    // The per-frame sequence of the updater.
    void evaluateFrame();
    // The same out of line; `force` evaluates even an invisible player.
    void evaluateNow(bool force);
    bool needsBodyUpdate() const;
    bool needsSecondaryBones() const;

    // Accessors.
    float time() const { return main_.time; }
    float previousTime() const { return main_.previousTime; }
    float blendLeft() const { return float(main_.blendLeft) / 2400.0f; }
    float blendLength() const { return float(main_.blendLength) / 2400.0f; }
    std::int16_t blendMode() const { return main_.blendMode; }
    bool mirrored() const { return main_.mirrored(); }
    bool previousMirrored() const { return main_.previousMirrored(); }
    bool motionLoops() const;
    bool motionHasData() const;
    void setEvaluatedMirrored(bool on);
    void clearForceAndReset()
    {
        forceEvaluation = 0;
        resetPending = 0;
    }
    void updateRootBone();
    void copyBodySlotToSource(std::uint32_t slot);
    void resetSeed() { seed = 1; }
    // The player's own generator: one step, answering 0 .. 65535.
    std::uint32_t nextRandom();
    // trunc(v n / 65535) of one step, at most n - 1.
    std::uint32_t random(std::uint32_t n);
    // Closes the eyelids while the blink clock is in one of this player's
    // blink slots.
    void blink();
    // The blink schedule shared by every player (1000 entries, 0 .. 600).
    static const std::int16_t* blinkTable();

    anmTrack& mainTrack() { return main_; }
    const anmTrack& mainTrack() const { return main_; }
    anmTrack& partTrack(std::uint32_t k) { return parts_[k < 3 ? k : 0]; }
    anmPoseSet* bodyPoseSet() { return bodySet_; }
    anmPoseSet* partPoseSet(std::uint32_t k) { return k < 3 ? partSets_[k] : nullptr; }
    anmPartInfo& partInfo() { return partInfo_; }
    anmSkeleton* skeleton() { return skeleton_; }
    anmSkeleton* bodySubset() { return bodySubset_; }
    anmSkeleton* partSkeleton(std::uint32_t k) { return k < 3 ? partSkeletons_[k] : nullptr; }
    anmModel* model() { return model_; }
    // The chain and the two cloth rings (kinds 31 and 32) when the model
    // carries them.
    anmChain* chain() { return chain_; }
    anmClothRing* clothRing(std::uint32_t k) { return k < 2 ? cloth_[k] : nullptr; }
    // Drops every reference to a motion that is about to go away.
    void forgetMotion(const anmMotion* m);
    // Every live player (for the archive releases).
    static void forgetMotionEverywhere(const anmMotion* m);

    std::uint32_t slot = anmPlayerSlots;
    // The updater's frame this player was last queued in (players without
    // a slot have no bit in the queued mask).
    std::uint64_t queuedFrame = 0;
    std::uint8_t resetPending = 1;
    std::uint8_t poseChanged = 1;
    std::uint8_t partsChanged = 0;
    float accumulated = 0.0f;
    std::uint16_t previousId = 0xFFFF;
    std::uint16_t currentId = 0xFFFF;
    std::uint32_t partSource = 0;  // 0 the motion's timeline, 1 none, 2 that of partMotionId
    std::uint32_t expressionMode = 0;
    std::uint8_t evalMode = 0;
    std::uint32_t seed = 1;
    float blinkClock = 0.0f;
    float lastStep = 1.0f / 60.0f;
    std::uint8_t externalClock = 0;
    zqVec4 eyeLook[2] = {{0, 0, 0, 1}, {0, 0, 0, 1}};
    std::uint8_t visible = 0;
    std::uint32_t visibleShown = 0;
    std::uint32_t partMotionId = 0;
    std::uint8_t forceEvaluation = 1;
    float eyePoseWeights[2] = {0.0f, 0.0f};
    anmHeadLookRecord headLook;
    anmReachEntry reachA[5];
    anmReachEntry reachB[5];
    anmContactOverride contacts[2];

private:
    void evaluatePose();
    void updateBodyBones();
    void evaluateExtras();
    void updateSecondaryBones();
    void pickExpression();
    static void fillBlinkTable();
    const anmMotion* partTimeline() const;
    void freeSubsets();
    void freeSimulations();
    void stepSimulations(float dt);

    anmModel* model_ = nullptr;
    anmSkeleton* skeleton_ = nullptr;
    anmSkeleton* partZero_ = nullptr;
    anmTrack main_;
    anmPoseSet* bodySet_ = nullptr;
    anmSkeleton* partSkeletons_[3] = {nullptr, nullptr, nullptr};
    anmTrack parts_[3];
    anmPoseSet* partSets_[3] = {nullptr, nullptr, nullptr};
    anmPartInfo partInfo_;
    anmSkeleton* bodySubset_ = nullptr;
    anmSkeleton* partSubsets_[3] = {nullptr, nullptr, nullptr};
    std::int32_t partLists_[3][20] = {};
    std::uint32_t partListCounts_[3] = {0, 0, 0};
    bool created_ = false;
    anmChain* chain_ = nullptr;
    anmClothRing* cloth_[2] = {nullptr, nullptr};
};
