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
#include <vector>

#include "prg/draw/anm/anmHeadLook.h"
#include "prg/draw/anm/anmMath.h"
#include "prg/draw/anm/anmPartMotion.h"
#include "prg/draw/anm/anmPoseSet.h"
#include "prg/draw/anm/anmReach.h"
#include "prg/draw/anm/anmTrack.h"

class anmAccessoryRig;
class anmBone;
class anmChain;
class anmClothRing;
class anmModel;
class anmSkeleton;

constexpr std::size_t anmPlayerStateSize = 204;
constexpr std::size_t anmPlayerReplayStateSize = 216;
constexpr std::uint32_t anmPlayerSlots = 64;

// Where a hand or foot will be: the motion channel's question to
// anmPlayer::boneAtMotion.
struct anmBoneQuery {
    std::uint32_t endBone = 0;
    std::uint16_t facing = 0;
    std::uint32_t motionId = 0xFFFF;
    float time = 0.0f;
    bool mirrored = false;
    std::uint8_t reach = 0;
    const float* target = nullptr;  // game units, stored without conversion
    std::int32_t frameOverride = -1;
    float contactWeight = -1.0f;    // negative: from the motion
    float position[4] = {0.0f, 0.0f, 0.0f, 1.0f};  // game units
};

struct anmContactOverride {
    std::uint32_t bone = 0;
    float fade = 0.0f;
    zqVec4 target{0.0f, 0.0f, 0.0f, 1.0f};
    // Set while the bone is away from its rest position; the step after the
    // fade ran out puts it back.
    std::uint8_t held = 0;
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
    // What the player carries from one frame to the next beyond its state
    // record: the look's limits, rates and targets on their way, the main
    // and part tracks whole, the pose buffers a blend starts from and the
    // posed skeletons. A retried frame put back with it goes on exactly as
    // it went the first time. The load refuses (false, nothing changed) an
    // image made for other skeletons or pose buffers, or of the wrong size.
    void saveRunning(std::vector<std::uint8_t>& out) const;
    bool loadRunning(const std::uint8_t* image, std::size_t size);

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
    // The chain and the two cloth rings (kinds 31 and 32) while a model is
    // attached.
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
    anmHeadLook headLook;
    anmReachSet reachA;
    anmReachSet reachB;
    anmContactOverride contacts[2];
    anmAccessoryRig* accessoryRig() { return rig_; }

    // ---- contact, ground and bone queries
    void setContactOverride(std::uint32_t side, float x, float y, float z, float fade);
    // Where the ball meets contact bone 69 or 70 (game units); the override
    // then pulls the bone there for 0.1 s.
    zqVec4 contactPoint(std::uint32_t bone, const float* ball);
    void fadeContacts(float dt);
    // Lifts the foot and bends the toe (bone 21 or 22) out of the ground.
    void groundCorrection(std::uint32_t toe);
    anmBone* boneNode(std::uint32_t i);
    zqVec4 bonePosition(std::uint32_t i);
    zqQuaternion boneRotation(std::uint32_t i);
    // Poses the body subset from a motion for a bone query; null without a
    // subset.
    anmReachSet* poseByMotion(const zqQuaternion* rotation, const zqVec4* position, std::uint32_t motionId, float time,
                              bool mirrored, std::uint32_t limbFlags);
    anmReachSet* poseByMotionAt(std::uint16_t facing, const zqVec4* position, std::uint32_t motionId, float time,
                                bool mirrored, std::uint32_t limbFlags);
    bool boneAtMotion(const anmBoneQuery& q, std::uint32_t effector, zqMatrix* out);
    // Replay sampling from a replay record (false when it is too short):
    // the previous motion at its time into slot 2; the current motion at
    // its time into `slot`, or into slot 2 for bones 0 and 3 only; a blend
    // of two slots.
    bool replaySamplePrevious(const std::uint8_t* record, std::size_t size);
    bool replaySampleCurrent(const std::uint8_t* record, std::size_t size, std::uint32_t slot, bool rootOnly);
    void replayMix(std::uint32_t destination, std::uint32_t a, std::uint32_t b, float weight);

private:
    void evaluatePose();
    void updateBodyBones();
    void evaluateExtras();
    void evaluateParts(bool shown);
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
    anmAccessoryRig* rig_ = nullptr;
    // Set while the cloth and the chain wait for a model nothing draws; the
    // first step that is drawn again hangs them straight from the pose.
    bool simulationsWaiting_ = false;
    // Set while the face and hands wait for a model nothing draws.
    bool partsWaiting_ = false;
};
