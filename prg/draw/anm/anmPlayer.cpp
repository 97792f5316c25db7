/*
 * Plays a body motion with its face and hand motions on a model's skeletons, and stores or reloads
 * that state as fixed-size byte records. Starting a motion fills the main track and hands its
 * timeline to the part info; advancing moves the main track first and the parts after it. A frame
 * is then evaluated in a fixed order: pose, body bones, extras such as simulations and parts, then
 * secondary bones. The change flags and the accumulated time connect these steps: starts, attaches
 * and restores raise the flags, and the frame's end clears them. Without a skeleton the evaluation
 * steps return early.
 */
#include "prg/draw/anm/anmPlayer.h"

#include <utility>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "prg/draw/anm/anmChain.h"
#include "prg/draw/anm/anmClothRing.h"
#include "prg/draw/anm/anmFeature.h"
#include "prg/draw/anm/anmManager.h"
#include "prg/draw/anm/anmModel.h"
#include "prg/draw/anm/anmMotion.h"
#include "prg/draw/anm/anmPlayerUpdater.h"
#include "prg/draw/anm/anmSecondary.h"
#include "prg/draw/anm/anmSkeleton.h"
#include "prg/system/utility/sysMath.h"

namespace {

// The players that exist now, so that a motion can be dropped from all of them. A function-local
// static is built on first use, so a player constructed during static initialisation still finds a
// list.
std::vector<anmPlayer*>& livePlayers()
{
    static std::vector<anmPlayer*> players;
    return players;
}

// ---- little-endian record helpers

void put16(std::uint8_t* p, std::uint16_t v)
{
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}

// Writing byte by byte keeps the record little-endian whatever the host's own order is.
void put32(std::uint8_t* p, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}

void putFloat(std::uint8_t* p, float f)
{
    std::uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(p, v);
}

std::uint16_t get16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

std::uint32_t get32(const std::uint8_t* p)
{
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

float getFloat(const std::uint8_t* p)
{
    const std::uint32_t v = get32(p);
    float f;
    std::memcpy(&f, &v, 4);
    return f;
}

// A float of a record that is not a number (a damaged record) reads as 0.
float finiteFloat(const std::uint8_t* p)
{
    const float f = getFloat(p);
    return std::isfinite(f) ? f : 0.0f;
}

// trunc(v), kept inside [lo, hi] (a value that is not a number gives 0).
std::int32_t truncIn(float v, std::int32_t lo, std::int32_t hi)
{
    // Only a NaN differs from itself. It would pass both range tests below and reach the integer
    // cast, whose result is then undefined.
    if (!(v == v))
        return 0;
    // A double holds each 32-bit bound exactly; a float would round 2147483647 up to 2147483648
    // and let an overflowing value through the upper test.
    const double t = std::trunc(double(v));
    if (t < lo)
        return lo;
    if (t > hi)
        return hi;
    return std::int32_t(t);
}

// Writes one 20-byte reach entry: three floats, two weights as 16-bit fractions, the relative flag
// and a zero. A weight of 0.5 gives 32767.5, stored as 32767 and read back by restore as about
// 0.49999. Weights outside 0 to 1 are clamped, so they can't wrap.
void putReach(std::uint8_t* p, const anmReachEntry& e)
{
    putFloat(p, e.target.x);
    putFloat(p + 4, e.target.y);
    putFloat(p + 8, e.target.z);
    put16(p + 12, std::uint16_t(truncIn(e.weight * 65535.0f, 0, 65535)));
    put16(p + 14, std::uint16_t(truncIn(e.blendWeight * 65535.0f, 0, 65535)));
    put16(p + 16, e.relative ? 1 : 0);
    put16(p + 18, 0);
}

// Null when there is no manager, so callers treat a missing table like a missing motion.
const anmMotion* tableMotion(std::uint32_t id)
{
    const anmManager* m = anmManager::peek();
    return m ? m->motion(id) : nullptr;
}

// The parent of each body bone, with 0xFFFFFFFF for the root. Each parent has a lower index than
// its child, so updating bones in index order meets parents first.
const std::uint32_t kBodyParents[21] = {0xFFFFFFFFu, 0, 0, 0, 1, 2, 3, 4, 5, 6, 9, 9, 9, 10, 11, 12, 13, 14, 15, 17, 18};
const std::uint8_t kBodyPairs[7][2] = {{11, 12}, {14, 15}, {17, 18}, {19, 20}, {1, 2}, {4, 5}, {7, 8}};
const std::uint32_t kPartKinds[3] = {anmModel::kPartFace, anmModel::kPartLeftHand, anmModel::kPartRightHand};
const std::uint32_t kPartBones[3] = {20, 12, 12};
// These fourteen bones and the seven of kKeyOrder together cover 0 to 20 once each. A bone added
// to one list must leave the other, or it is updated twice or not at all.
const std::uint32_t kRestBones[14] = {1, 2, 4, 5, 7, 8, 11, 12, 14, 15, 17, 18, 19, 20};
// One chain from the root upwards: each entry is the parent of the next, so the order must stay.
const std::uint32_t kKeyOrder[7] = {0, 3, 6, 9, 10, 13, 16};

}  // namespace

// ------------------------------------------------------------- lifetime

anmPlayer::anmPlayer()
{
    // Queued work is finished before the set of players changes.
    anmPlayerUpdater::flushIfAny();
    // Takes the lowest free bit as this player's slot. When all bits are taken, slot keeps its
    // initial value, which is why the destructor tests the range before it clears a bit.
    for (std::uint32_t i = 0; i < anmPlayerSlots; ++i) {
        if (!(anmPlayerSlotsUsed & (std::uint64_t{1} << i))) {
            slot = i;
            anmPlayerSlotsUsed |= std::uint64_t{1} << i;
            break;
        }
    }
    fillBlinkTable();
    // Bones 69 and 70 are the same two markers that updateSecondaryBones poses even for a model
    // that isn't drawn.
    contacts[0].bone = 69;
    contacts[1].bone = 70;
    livePlayers().push_back(this);
}

anmPlayer::~anmPlayer()
{
    if (slot < anmPlayerSlots)
        anmPlayerSlotsUsed &= ~(std::uint64_t{1} << slot);
    // Evaluate whatever is queued while this player is still whole, and make
    // sure it is not queued any more.
    anmPlayerUpdater::flushIfAny();
    // Its slot's mark for this frame goes with it: a player that takes the
    // slot before the frame ends has not been evaluated, and must be queued.
    if (slot < anmPlayerSlots)
        anmPlayerQueuedMask &= ~(std::uint64_t{1} << slot);
    // Leaving the list before anything is deleted keeps forgetMotionEverywhere away from a
    // half-destroyed player.
    auto& live = livePlayers();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    for (anmPoseSet*& s : partSets_) {
        delete s;
        s = nullptr;
    }
    freeSubsets();
    freeSimulations();
    delete rig_;
    delete bodySubset_;
    delete bodySet_;
}

// The pointers are nulled as well as deleted, because attach calls this with or without
// simulations present and stepSimulations tests them.
void anmPlayer::freeSimulations()
{
    delete chain_;
    chain_ = nullptr;
    for (anmClothRing*& c : cloth_) {
        delete c;
        c = nullptr;
    }
}

void anmPlayer::freeSubsets()
{
    for (anmSkeleton*& s : partSubsets_) {
        delete s;
        s = nullptr;
    }
}

// Tracks and layers hold bare pointers to motions, so a motion must be dropped here before it is
// destroyed. The ids stay as they are; only pointers are cleared.
void anmPlayer::forgetMotion(const anmMotion* m)
{
    if (!m)
        return;
    auto drop = [m](anmTrack& t) {
        if (t.motion == m)
            t.motion = nullptr;
        if (t.previousMotion == m)
            t.previousMotion = nullptr;
    };
    drop(main_);
    for (anmTrack& t : parts_)
        drop(t);
    // The timeline lies inside its owner's data, so losing the owner means forgetting the whole
    // timeline and not just one pointer.
    if (partInfo_.timelineOwner() == m)
        partInfo_.clear();
    // Layers are searched separately, since a layer can play a motion other than the timeline's
    // owner.
    for (anmPartRecord& r : partInfo_.records)
        for (anmPartLayer& l : r.layers)
            if (l.motion == m)
                l.motion = nullptr;
}

void anmPlayer::forgetMotionEverywhere(const anmMotion* m)
{
    for (anmPlayer* p : livePlayers())
        p->forgetMotion(m);
}

// ---------------------------------------------------------------- attach

void anmPlayer::attach(anmModel* model)
{
    // Queued evaluations must run against the old model, before its skeletons are replaced below.
    anmPlayerUpdater::flushIfAny();
    // The part pose sets depend only on fixed bone counts, so they are made once and kept from
    // model to model.
    if (!created_) {
        created_ = true;
        for (std::uint32_t k = 0; k < 3; ++k) {
            partSets_[k] = new anmPoseSet(kPartBones[k]);
            partSets_[k]->setAllPositionChannels(false);
        }
        // The eye look bones keep their positions.
        partSets_[0]->setPositionChannel(18, true);
        partSets_[0]->setPositionChannel(19, true);
    }
    model_ = model;
    // Detaching clears the pointers into the model and everything built on its bones. A null
    // skeleton_ then makes the evaluation steps return at once.
    if (!model) {
        for (anmSkeleton*& s : partSkeletons_)
            s = nullptr;
        skeleton_ = nullptr;
        partZero_ = nullptr;
        freeSimulations();
        delete rig_;
        rig_ = nullptr;
        headLook.bind(nullptr);
        reachA.bind(nullptr, nullptr);
        reachB.bind(nullptr, nullptr);
        delete bodySet_;
        bodySet_ = nullptr;
        return;
    }
    skeleton_ = model->bodySkeleton();
    if (skeleton_ && skeleton_->boneCount() == 71)
        anmSecondaryInit(skeleton_);
    if (!bodySet_) {
        bodySet_ = new anmPoseSet(kBodyBones);
        bodySet_->invalidate();
        bodySet_->setAllPositionChannels(false);
        bodySet_->setPositionChannel(0, true);
    }
    if (anmFeatureOn(anmFeatureFace)) {
        anmSkeleton* f = model->partSkeleton(anmModel::kPartFace);
        // The subset and its bone lists below use fixed indices, so a face with another bone count
        // is refused; evaluateParts skips a null skeleton.
        partSkeletons_[0] = f && f->boneCount() == 23 ? f : nullptr;
        if (partSkeletons_[0])
            anmCorrectiveInit(partSkeletons_[0]);
    }
    if (anmFeatureOn(anmFeatureHands)) {
        for (std::uint32_t k = 1; k < 3; ++k) {
            anmSkeleton* h = model->partSkeleton(kPartKinds[k]);
            partSkeletons_[k] = h && h->boneCount() == 12 ? h : nullptr;
        }
    }
    partZero_ = model->partSkeleton(anmModel::kPartBody);
    headLook.bind(model);
    reachA.bind(model, skeleton_);

    // The cloth rings and the chain, made anew for every model. A ring stays
    // inert on a body without the cloth bones; the chain without a part-0
    // skeleton or a chain part.
    freeSimulations();
    float first = 0.0f, second = 0.0f;
    model->bodyMeasures(&first, &second);
    cloth_[0] = new anmClothRing(skeleton_, 31, first, second);
    cloth_[1] = new anmClothRing(skeleton_, 32, first, second);
    chain_ = partZero_ ? new anmChain(skeleton_, model->chainSkeleton()) : new anmChain(nullptr, nullptr);
    if (anmFeatureOn(anmFeatureAccessory)) {
        anmSkeleton* acc = model->partSkeleton(anmModel::kPartAccessory);
        if (acc) {
            if (rig_)
                rig_->bind(acc, skeleton_);
            else
                rig_ = new anmAccessoryRig(acc, skeleton_);
        } else {
            delete rig_;
            rig_ = nullptr;
        }
    }

    // The body subset: bones 0 to 20 with the body's hierarchy and mirror
    // pairs, resting at the body's rest positions.
    delete bodySubset_;
    bodySubset_ = nullptr;
    if (skeleton_ && skeleton_->boneCount() >= kBodyBones) {
        std::int32_t list[kBodyBones], parents[kBodyBones];
        for (std::uint32_t i = 0; i < kBodyBones; ++i) {
            list[i] = std::int32_t(i);
            // The cast turns the root's 0xFFFFFFFF into -1, the same root mark that the face and
            // hand parent lists use.
            parents[i] = std::int32_t(kBodyParents[i]);
        }
        bodySubset_ = anmSkeleton::createSubset(list, parents, skeleton_, kBodyBones);
    }
    if (bodySubset_) {
        for (const auto& pr : kBodyPairs)
            bodySubset_->setMirrorPair(pr[0], pr[1]);
        bodySubset_->commitMirrorPairs();
        bodySubset_->resetToRest();
        anmBonePose rest[kBodyBones];
        for (std::uint32_t i = 0; i < kBodyBones; ++i) {
            const anmBonePose* r = skeleton_->rest(i);
            // A bone without a rest pose falls back to the origin here and to the identity
            // rotation below.
            zqVec4 p = r ? r->position : zqVec4{0.0f, 0.0f, 0.0f, 1.0f};
            // These four bones keep only the x part of their rest offset: (0.4, 0.01, 0.02)
            // becomes (0.4, 0, 0). The subset and the pose set receive the same adjusted position,
            // so they agree on the rest pose.
            if (i == 4 || i == 5 || i == 7 || i == 8)
                p.y = p.z = 0.0f;
            bodySubset_->setLocalPosition(i, p);
            rest[i].rotation = r ? r->rotation : zqQuaternion{0.0f, 0.0f, 0.0f, 1.0f};
            rest[i].position = p;
        }
        bodySet_->fillAll(rest);
    }
    reachB.bind(model, bodySubset_);

    // Face subset: bones 0 to 17 of the face plus the two eye look bones.
    if (partSkeletons_[0] && !partSubsets_[0]) {
        std::int32_t list[20], parents[20];
        const std::int32_t head[8] = {-1, 0, 1, 2, 0, 0, 0, 6};
        for (std::int32_t i = 0; i < 20; ++i) {
            // Entries 0 to 17 name face bones; the two look bones get -18 and -19 instead of an
            // index. Traced through the next line, entry 7 hangs from 6, entry 10 from 0, and
            // entry 18 gets parent -1.
            list[i] = i < 18 ? i : -i;
            parents[i] = i < 8 ? head[i] : i < 18 ? 0 : -1;
        }
        partSubsets_[0] = anmSkeleton::createSubset(list, parents, partSkeletons_[0], 20);
        if (partSubsets_[0]) {
            partSubsets_[0]->setLocalPosition(18, {0.0f, 0.0f, 0.0f, 1.0f});
            partSubsets_[0]->setLocalPosition(19, {0.0f, 0.0f, 0.0f, 1.0f});
        }
        std::copy(list, list + 20, partLists_[0]);
        partListCounts_[0] = 20;
    }
    // Both hand subsets are made together or not at all. Their lists map each bone to itself.
    if (partSkeletons_[1] && partSkeletons_[2] && !partSubsets_[1] && !partSubsets_[2]) {
        const std::int32_t parents[12] = {-1, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6};
        std::int32_t list[12];
        for (std::int32_t i = 0; i < 12; ++i)
            list[i] = i;
        for (std::uint32_t k = 1; k < 3; ++k) {
            partSubsets_[k] = anmSkeleton::createSubset(list, parents, partSkeletons_[k], 12);
            std::copy(list, list + 12, partLists_[k]);
            partListCounts_[k] = 12;
        }
    }
    // The first frame on a new model must be evaluated whole: resetPending gets it past the
    // culling test and clears old blends, and the other two flags restart simulations and parts.
    resetPending = poseChanged = partsChanged = 1;
    main_.previousMotion = nullptr;
}

// -------------------------------------------------------------- playback

const anmMotion* anmPlayer::partTimeline() const
{
    if (partSource == 0)
        return main_.motion;
    if (partSource == 2)
        return tableMotion(partMotionId);
    return nullptr;
}

// Starts a motion on the main track and then lets the parts follow it. The ids must already be
// shifted, as playById and playNoId do, because the expression test compares them.
void anmPlayer::play(const anmMotion* motion, float startTime, bool mirrored, float blend, std::int16_t mode,
                     float elapsed)
{
    if (anmIsBadFloat(startTime))
        startTime = 0.0f;
    // This must come before the start, which replaces the blend state tested here. Starting id 12
    // again through playById leaves both ids at 12, so the expression is kept; going from 12 to 15
    // picks a new one unless a blend is still running.
    if (partSource != 1 && previousId != currentId && main_.blendLeft <= 0)
        pickExpression();
    main_.start(motion, startTime, mirrored, blend, mode, false, elapsed);
    // The parts are set up against the main track, so it has to be started first. A null motion
    // leaves the current timeline in place.
    if (partSource == 0 && motion)
        partInfo_.setPartMotions(parts_, motion, main_, false);
    partsChanged = 1;
}

void anmPlayer::playById(std::uint32_t id, float startTime, bool mirrored, float blend, std::int16_t mode,
                         float elapsed)
{
    previousId = currentId;
    currentId = std::uint16_t(id);
    play(tableMotion(id), startTime, mirrored, blend, mode, elapsed);
}

void anmPlayer::playNoId(const anmMotion* motion, float startTime, bool mirrored, float blend, float elapsed)
{
    previousId = currentId;
    // 0xFFFF stands for a motion without a table id. Once it has moved into previousId,
    // evaluatePose looks it up and drops the blend if the table has nothing there.
    currentId = 0xFFFF;
    play(motion, startTime, mirrored, blend, anmTrack::kBlendHoldNew, elapsed);
}

void anmPlayer::advance(float dt, int mode)
{
    // The part layers are stepped against the body's time, so the main track has to move first.
    main_.advance(dt, mode);
    partInfo_.step(parts_, main_, dt);
}

// Starts an empty motion without a blend, then clears the previous one so nothing of the stopped
// motion lingers. A null timeline sends the parts back to their default poses. The ids keep their
// values.
void anmPlayer::stop()
{
    main_.start(nullptr, 0.0f, false, 0.0f, 0, false, 1.0f / 60.0f);
    main_.previousMotion = nullptr;
    partInfo_.setPartMotions(parts_, nullptr, main_, false);
}

void anmPlayer::resetTrack() { main_.resetLight(); }

bool anmPlayer::isFinished() const { return main_.isFinished(); }

// The mode lasts until evaluateExtras resets it to 0. It acts at once only while the main track is
// flagged as new and the parts follow the body; otherwise it waits for a play call in the same
// frame.
void anmPlayer::setExpression(std::uint32_t mode)
{
    expressionMode = mode;
    if ((main_.flags & anmTrack::kNewMotion) && partSource == 0) {
        pickExpression();
        partInfo_.setPartMotions(parts_, main_.motion, main_, false);
    }
}

// Drives the player from outside time: the next evaluation applies poses already in the pose sets
// instead of evaluating the tracks. The clock takes t exactly; only the step handed to the
// simulations is smoothed.
void anmPlayer::setClock(float t)
{
    float step = t - blinkClock;
    // Written as a negated test so that a NaN step also lands here, along with jumps of a second
    // or more in either direction.
    if (!(std::fabs(step) < 1.0f))
        step = 0.0001f;
    // Keeps the step from collapsing. With a last step of 0.02 and a new one of 0.001, the limit
    // is 0.008, so the step becomes 0.008. Repeated tiny steps therefore shrink by 0.4 a call, in
    // the last step's direction.
    if (std::fabs(step) < 0.4f * std::fabs(lastStep))
        step = std::copysign(0.4f * std::fabs(lastStep), lastStep);
    lastStep = step;
    accumulated = step;
    externalClock = 1;
    blinkClock = t;
}

void anmPlayer::turnBodyRoot(std::uint32_t slotIndex, std::uint16_t angle)
{
    if (!bodySet_)
        return;
    // A full turn is 65536 units, and a quaternion needs half the angle. For 16384, a quarter
    // turn, half is pi / 4, so y and w are both about 0.707: a rotation about the y axis.
    const float half = float(angle) / 32768.0f * 3.14159265f / 2.0f;
    const zqQuaternion q{0.0f, std::sin(half), 0.0f, std::cos(half)};
    bodySet_->rotateRoot(slotIndex, q);
}

bool anmPlayer::motionLoops() const { return main_.motion && main_.motion->isFlagged(); }
bool anmPlayer::motionHasData() const { return main_.motion && main_.motion->hasData(); }

void anmPlayer::setEvaluatedMirrored(bool on)
{
    main_.flags = std::uint16_t((main_.flags & ~anmTrack::kEvalMirrored) | (on ? anmTrack::kEvalMirrored : 0));
}

void anmPlayer::updateRootBone()
{
    if (skeleton_)
        skeleton_->updateBone(0);
}

void anmPlayer::copyBodySlotToSource(std::uint32_t s)
{
    if (bodySet_)
        bodySet_->copyBuffer(0, s);
}

// --------------------------------------------------------------- replays

const anmMotion* anmPlayer::startPartMotion(std::uint32_t k, const std::uint8_t* r, std::size_t size, float* outTime)
{
    if (k > 2 || !r || size < anmPlayerReplayStateSize)
        return nullptr;
    // Offset 86 + 8k is the last field of part k's block in the replay record. It is set before
    // setPartMotions, so a part without a timeline can use it.
    partInfo_.records[k].layers[0].defaultNumber = get16(r + 86 + 8 * k);
    const anmMotion* m = tableMotion(get16(r + 20));
    if (!m) {
        partInfo_.setPartMotions(parts_, nullptr, main_, false);
        return nullptr;
    }
    float t = getFloat(r);
    if (anmIsBadFloat(t))
        t = 0.0f;
    // Keeps the time just inside the motion: a stored 2.0 in a motion 2.0 long becomes 1.9999.
    t = std::min(t, anmMotionLength(m) - 0.0001f);
    main_.start(m, t, (get16(r + 8) & anmTrack::kMirrored) != 0, 0.1f, anmTrack::kBlendHoldNew, false, 1.0f / 60.0f);
    parts_[k].start(nullptr, 0.0f, false, 0.0f, anmTrack::kBlendHoldNew, true, 1.0f / 60.0f);
    // The old timeline is forgotten first, so the setup below starts from the record alone.
    partInfo_.clear();
    partInfo_.rate = anmRate;
    const std::uint16_t source = get16(r + 24);
    const anmMotion* timeline = source == 0 ? m : source == 2 ? tableMotion(get16(r + 26)) : nullptr;
    partInfo_.setPartMotions(parts_, timeline, main_, source == 1);
    if (outTime)
        *outTime = parts_[k].time;
    return parts_[k].motion;
}

// Poses one part from a replay record and then stops the tracks, leaving only the pose behind.
// Without force, a missing, hidden or culled model is left untouched, tracks included.
void anmPlayer::replayPart(std::uint32_t k, const std::uint8_t* r, std::size_t size, bool force)
{
    if (k > 2)
        return;
    if (!force && (!model_ || model_->bodyHidden || model_->culled))
        return;
    startPartMotion(k, r, size, nullptr);
    if (partSets_[k] && partSkeletons_[k])
        partInfo_.evaluatePart(k, *partSets_[k], parts_[k], main_, partSkeletons_[k], partSubsets_[k],
                               partLists_[k], partListCounts_[k]);
    stop();
}

// Blends slots a and b of part k's pose set into the destination slot. No track is needed for
// that, so playback is stopped here too.
void anmPlayer::replayPartMix(std::uint32_t k, std::uint32_t destination, std::uint32_t a, std::uint32_t b,
                              float weight, bool force)
{
    if (k > 2)
        return;
    if (force || !model_ || !model_->bodyHidden) {
        if (partSets_[k])
            partSets_[k]->mix(destination, a, b, weight);
        stop();
    }
}

// --------------------------------------------------------------- records

std::size_t anmPlayer::snapshot(std::uint8_t* out) const
{
    // Every byte is written, the unused ones as zero, so equal states give
    // equal records.
    std::memset(out, 0, anmPlayerStateSize);
    putFloat(out + 0, main_.previousTime);
    putFloat(out + 4, main_.time);
    put32(out + 8, main_.flags);
    put16(out + 12, std::uint16_t(main_.blendLeft));
    put16(out + 14, std::uint16_t(main_.blendLength));
    put16(out + 16, std::uint16_t(main_.blendMode));
    // The previous id is stored only while there is a motion to blend from. Otherwise a leftover
    // id would make restore bring back a previous motion that was already gone.
    put16(out + 18, main_.previousMotion ? previousId : 0xFFFF);
    put16(out + 20, currentId);
    for (std::uint32_t k = 0; k < 3; ++k)
        put16(out + 22 + 2 * k, std::uint16_t(partInfo_.records[k].layers[0].defaultNumber));
    put16(out + 28, std::uint16_t(expressionMode));
    put16(out + 30, std::uint16_t(partSource));
    const anmHeadLook& h = headLook;
    putFloat(out + 32, h.headTarget.x);
    putFloat(out + 36, h.headTarget.y);
    putFloat(out + 40, h.headTarget.z);
    putFloat(out + 44, h.eyeTargetUsed.x);
    putFloat(out + 48, h.eyeTargetUsed.y);
    putFloat(out + 52, h.eyeTargetUsed.z);
    put32(out + 56, h.flags);
    putFloat(out + 60, h.headAmount);
    put16(out + 64, h.headMode);
    put16(out + 66, std::uint16_t(partMotionId));
    put16(out + 68, h.headWeight);
    put16(out + 70, h.headSide);
    putFloat(out + 72, h.headYaw);
    putFloat(out + 76, h.headPitch);
    putFloat(out + 80, h.eyeAmount);
    put16(out + 84, h.eyeWeight);
    put16(out + 86, h.eyeSide);
    putFloat(out + 88, h.eyeYaw);
    putFloat(out + 92, h.eyePitch);
    for (std::uint32_t i = 0; i < 5; ++i)
        putReach(out + 104 + 20 * i, reachA[i]);
    return anmPlayerStateSize;
}

// Writes the compact record for replays, which startPartMotion reads in part; out needs
// anmPlayerReplayStateSize bytes. Offsets here and there must change together.
std::size_t anmPlayer::snapshotReplay(std::uint8_t* out) const
{
    std::memset(out, 0, anmPlayerReplayStateSize);
    putFloat(out + 0, main_.time);
    putFloat(out + 4, main_.previousTime);
    put16(out + 8, main_.flags);
    put16(out + 10, std::uint16_t(main_.blendLeft));
    put16(out + 12, std::uint16_t(main_.blendLength));
    put16(out + 14, std::uint16_t(main_.blendMode));
    put16(out + 16, std::uint16_t(main_.secondLeft));
    put16(out + 18, std::uint16_t(main_.secondLength));
    put16(out + 20, currentId);
    put16(out + 22, previousId);
    put16(out + 24, std::uint16_t(partSource));
    put16(out + 26, std::uint16_t(partMotionId));
    anmPackedRotation head[3];
    headLook.packRotations(head);
    for (std::uint32_t i = 0; i < 3; ++i) {
        put32(out + 32 + 8 * i, head[i].word0);
        put32(out + 36 + 8 * i, head[i].word1);
    }
    const float eyes[4] = {eyeLook[0].x, eyeLook[0].y, eyeLook[1].x, eyeLook[1].y};
    // A signed byte per eye coordinate: 0.5 becomes 63. Larger values are clamped, so 1.5 gives
    // 127 and doesn't wrap to a negative number.
    for (std::uint32_t i = 0; i < 4; ++i)
        out[64 + i] = std::uint8_t(std::int8_t(truncIn(eyes[i] * 126.0f, -128, 127)));
    out[70] = std::uint8_t(truncIn(headLook.eyePoseWeight * 255.0f, 0, 255));
    putFloat(out + 76, blinkClock);
    for (std::uint32_t k = 0; k < 3; ++k) {
        std::uint8_t* p = out + 80 + 8 * k;
        put16(p, std::uint16_t(parts_[k].blendLeft));
        put16(p + 2, std::uint16_t(parts_[k].blendLength));
        put16(p + 4, std::uint16_t(parts_[k].blendMode));
        put16(p + 6, std::uint16_t(partInfo_.records[k].layers[0].defaultNumber));
    }
    for (std::uint32_t i = 0; i < 5; ++i)
        putReach(out + 104 + 20 * i, reachA[i]);
    for (std::uint32_t c = 0; c < 2; ++c) {
        std::uint8_t* p = out + 204 + 4 * c;
        const anmContactOverride& o = contacts[c];
        // Offsets up to 0.4 use the range of 126 steps: 0.1 gives 31.5, stored as 31, and 0.5 is
        // clamped to 127. The fade maps 0 to 0.1 onto a byte, so 0.05 gives 127.
        p[0] = std::uint8_t(std::int8_t(truncIn(o.target.x * 126.0f / 0.4f, -128, 127)));
        p[1] = std::uint8_t(std::int8_t(truncIn(o.target.y * 126.0f / 0.4f, -128, 127)));
        p[2] = std::uint8_t(std::int8_t(truncIn(o.target.z * 126.0f / 0.4f, -128, 127)));
        p[3] = std::uint8_t(truncIn(o.fade * 255.0f / 0.1f, 0, 255));
    }
    return anmPlayerReplayStateSize;
}

// Reloads a record written by snapshot. Returns false and changes nothing when it is null or too
// short. With noEvaluate the skeleton waits for the next evaluation.
bool anmPlayer::restore(const std::uint8_t* r, std::size_t size, bool noEvaluate)
{
    if (!r || size < anmPlayerStateSize)
        return false;
    // Times that are not numbers (a damaged record) restart the motions.
    main_.previousTime = anmIsBadFloat(getFloat(r + 0)) ? 0.0f : getFloat(r + 0);
    main_.time = anmIsBadFloat(getFloat(r + 4)) ? 0.0f : getFloat(r + 4);
    main_.flags = std::uint16_t(get32(r + 8));
    main_.blendLeft = std::int16_t(get16(r + 12));
    main_.blendLength = std::int16_t(get16(r + 14));
    main_.blendMode = std::int16_t(get16(r + 16));
    previousId = get16(r + 18);
    currentId = get16(r + 20);
    // The record holds ids, not pointers, so motions are looked up again. An id the table doesn't
    // know gives null, and the track then has no motion.
    main_.previousMotion = tableMotion(previousId);
    main_.motion = tableMotion(currentId);
    for (std::uint32_t k = 0; k < 3; ++k)
        partInfo_.records[k].layers[0].defaultNumber = get16(r + 22 + 2 * k);
    expressionMode = get16(r + 28);
    partSource = get16(r + 30);
    partMotionId = get16(r + 66);
    const anmMotion* timeline = partSource == 0 ? main_.motion : partSource == 2 ? tableMotion(partMotionId) : nullptr;
    // The part tracks themselves aren't in the record; they are set up anew from the timeline,
    // after the default numbers and the main track they depend on.
    partInfo_.setPartMotions(parts_, timeline, main_, false);

    anmHeadLook& h = headLook;
    h.headTarget = {finiteFloat(r + 32), finiteFloat(r + 36), finiteFloat(r + 40)};
    h.eyeTarget = {finiteFloat(r + 44), finiteFloat(r + 48), finiteFloat(r + 52)};
    // The record has a single eye target, the one in use, so both fields start from it.
    h.eyeTargetUsed = h.eyeTarget;
    h.flags = get32(r + 56) | 1u;
    h.headAmount = finiteFloat(r + 60);
    h.headMode = get16(r + 64);
    h.headWeight = get16(r + 68);
    h.headSide = get16(r + 70);
    h.headYaw = finiteFloat(r + 72);
    h.headPitch = finiteFloat(r + 76);
    h.eyeAmount = finiteFloat(r + 80);
    h.eyeWeight = get16(r + 84);
    h.eyeSide = get16(r + 86);
    h.eyeYaw = finiteFloat(r + 88);
    h.eyePitch = finiteFloat(r + 92);

    // All weights are cleared first because the loop below skips entries stored with weight 0;
    // without this, an old reach request would survive the restore.
    for (anmReachEntry& e : reachA)
        e.weight = 0.0f;
    for (std::uint32_t i = 0; i < 5; ++i) {
        const std::uint8_t* p = r + 104 + 20 * i;
        const std::uint16_t w = get16(p + 12);
        if (w == 0)
            continue;
        reachA[i].target = {finiteFloat(p), finiteFloat(p + 4), finiteFloat(p + 8), 1.0f};
        reachA[i].weight = float(w) / 65535.0f;
        reachA[i].blendWeight = float(get16(p + 14)) / 65535.0f;
        reachA[i].relative = get16(p + 16) != 0 ? 1 : 0;
    }
    accumulated = 0.0f;
    if (bodySet_) {
        // The poses in the set belong to the state before the restore and must not be blended
        // from.
        bodySet_->invalidate();
        bodySet_->resetPrevious();
    }
    partsChanged = 1;
    // Flushed after the state is written, so an evaluation already queued works on the restored
    // values.
    anmPlayerUpdater::flushIfAny();
    if (!noEvaluate)
        evaluateNow(true);
    return true;
}

// ------------------------------------------------------------ evaluation

bool anmPlayer::needsBodyUpdate() const
{
    // The same as having a model that is either not culled, forced or waiting for a reset, the
    // condition evaluateFrame uses.
    return model_ && !(model_->culled && !forceEvaluation && !resetPending);
}

bool anmPlayer::needsSecondaryBones() const { return skeleton_ && (forceEvaluation || visibleShown); }

void anmPlayer::evaluateNow(bool force)
{
    if (force)
        forceEvaluation = 1;
    evaluateFrame();
}

// Runs one frame's steps in order. The extras adjust body bones, so the secondary bones that
// depend on them come last. The force and reset flags are cleared only at the end because each
// step reads them.
void anmPlayer::evaluateFrame()
{
    evaluatePose();
    if (model_ && (!model_->culled || forceEvaluation || resetPending))
        updateBodyBones();
    evaluateExtras();
    if (skeleton_ && (forceEvaluation || visibleShown))
        updateSecondaryBones();
    forceEvaluation = 0;
    resetPending = 0;
}

void anmPlayer::evaluatePose()
{
    if (!skeleton_ || !bodySet_)
        return;
    if (!externalClock) {
        // Without an outside clock, an evaluation counts as one sixtieth of a second. This runs
        // before the visibility test, so the blink clock of a hidden model goes on.
        blinkClock += 1.0f / 60.0f;
        accumulated += 1.0f / 60.0f;
    }
    if (!forceEvaluation && model_ && !model_->visible)
        return;
    // After a reset there is no earlier pose worth blending from, so previous motions and contact
    // corrections are dropped.
    if (resetPending) {
        main_.previousMotion = nullptr;
        previousId = 0xFFFF;
        for (anmTrack& t : parts_)
            t.previousMotion = nullptr;
        headLook.flags |= 1u;
        for (anmContactOverride& c : contacts) {
            c.fade = 0.0f;
            c.target = {0.0f, 0.0f, 0.0f, 1.0f};
        }
    }
    const std::uint32_t keyMask[1] = {kKeyBones};
    // 0x1FFFFF has the lowest 21 bits set, one per body bone, so this mask selects the body bones
    // that aren't key bones.
    const std::uint32_t restMask[1] = {~kKeyBones & 0x1FFFFFu};
    if (externalClock) {
        // The value 9 is binary 1001: bones 0 and 3 only. The other bones follow further down, if
        // the model is to be posed at all.
        const std::uint32_t mask[1] = {9};
        skeleton_->applyPose(bodySet_->channelFlags(), std::as_const(*bodySet_).poses(1), kBodyBones, mask);
        skeleton_->updateBone(0);
        skeleton_->updateBone(3);
    } else {
        if (!tableMotion(previousId) || (model_ && model_->freshStart))
            main_.previousMotion = nullptr;
        bodySet_->dirty = false;
        bodySet_->live = false;
        // The key bones are evaluated even for a culled model, and before the visibility flags
        // below are renewed. The remaining bones wait until those flags are known.
        if (bodySet_->evaluateTrack(main_, skeleton_, bodySubset_, keyMask))
            skeleton_->applyPose(bodySet_->channelFlags(), std::as_const(*bodySet_).poses(1), kBodyBones, keyMask);
        for (std::uint32_t b : kKeyOrder)
            skeleton_->updateBone(b);
    }
    // The model's per-frame flags.
    bool visibleNow = false;
    if (model_) {
        model_->freshStart = 0;
        if (model_->loaded) {
            model_->bodyVisible = model_->visible;
            if (model_->visible) {
                model_->culled = model_->hiddenEverywhere() ? 1 : 0;
                if (!model_->culled && model_->wantsFreshStart)
                    model_->freshStart = 1;
            } else {
                model_->culled = 1;
            }
        }
        visibleNow = model_->visible && !model_->culled;
    }
    const bool d = visibleNow || forceEvaluation;
    // Here visible still holds the last frame's value, so this catches the first frame in which
    // the model is seen or forced.
    if (!visible && d) {
        poseChanged = partsChanged = 1;
        main_.previousMotion = nullptr;  // no blend from a stale pose
    }
    if (!externalClock && model_ && model_->freshStart)
        poseChanged = partsChanged = 1;
    // Read before visibleShown is overwritten, to notice a body that has just come into view. That
    // raises poseChanged, which makes stepSimulations reset and not continue from an old state.
    const std::uint32_t wasShown = visibleShown;
    visible = d ? 1 : 0;
    visibleShown = d && model_ && !model_->bodyHidden ? 1 : 0;
    if (visibleShown && !wasShown)
        poseChanged = 1;

    if (!forceEvaluation && accumulated == 0.0f && !externalClock && !partsChanged && !poseChanged) {
        if (visibleShown && !wasShown)
            partsChanged = 1;
        return;
    }
    // A culled model stops here with its key bones posed, unless it is forced or being reset.
    if (!model_ || (model_->culled && !forceEvaluation && !resetPending))
        return;
    if (externalClock) {
        skeleton_->applyPose(bodySet_->channelFlags(), std::as_const(*bodySet_).poses(1), kBodyBones, nullptr);
    } else if (bodySet_->evaluateTrack(main_, skeleton_, bodySubset_, restMask)) {
        skeleton_->applyPose(bodySet_->channelFlags(), std::as_const(*bodySet_).poses(1), kBodyBones, restMask);
    }
}

// Evaluating from the track has already updated the key bones in evaluatePose, so only the others
// remain. With an outside clock only bones 0 and 3 were updated, so the whole body is done again
// in index order.
void anmPlayer::updateBodyBones()
{
    if (!skeleton_)
        return;
    if (externalClock) {
        for (std::uint32_t b = 0; b < kBodyBones; ++b)
            skeleton_->updateBone(b);
    } else {
        for (std::uint32_t b : kRestBones)
            skeleton_->updateBone(b);
    }
}

void anmPlayer::updateSecondaryBones()
{
    if (!skeleton_)
        return;
    // Of a model nothing draws the match reads the body's bones alone; the
    // others are only posed for the picture (each frame anew, whole, so a
    // model drawn again shows none of them stale).
    if (!model_ || model_->drawn) {
        for (std::uint32_t b = kBodyBones; b < skeleton_->boneCount(); ++b)
            skeleton_->updateBone(b);
    } else {
        // The motion's two contact markers are read as positions (where a
        // kick meets the ball), so they are posed all the same, with any
        // bones between them and the body, parents first.
        for (const std::uint32_t marker : {69u, 70u}) {
            // Collects bones from the marker up to the body, then updates them backwards. If the
            // marker hung from bone 30 and that from the body, the list would be 69, 30 and the
            // updates 30, 69. The walk ends after 16 bones.
            std::uint32_t chain[16];
            std::uint32_t n = 0;
            for (anmBone* x = skeleton_->bone(marker); x != nullptr && n < 16; x = x->parent) {
                // Pointer subtraction gives the index, which relies on the skeleton keeping its
                // bones in one array.
                const std::uint32_t i = std::uint32_t(x - skeleton_->bone(0));
                if (i < kBodyBones)
                    break;
                chain[n++] = i;
            }
            while (n > 0)
                skeleton_->updateBone(chain[--n]);
        }
    }
    if (model_ && model_->visible && !model_->poseTold)
        model_->poseReady();
}

void anmPlayer::evaluateExtras()
{
    if (!skeleton_)
        return;
    const bool shown = forceEvaluation || visibleShown;
    const float dt = accumulated;
    if (!forceEvaluation && model_ && !model_->visible) {
        // Clearing visible makes evaluatePose take the next seen frame as a first one, with the
        // change flags raised and no blend.
        visible = 0;
        resetPending = poseChanged = partsChanged = 1;
        main_.previousMotion = nullptr;
    } else {
        if (anmFeatureOn(anmFeatureHeadLook))
            headLook.update(dt);
        reachA.step(dt);
        // Reach requests of set B last one frame.
        reachB.zeroWeights();
        if (shown && anmFeatureOn(anmFeatureGround)) {
            groundCorrection(21);
            groundCorrection(22);
        }
        const bool idle = dt == 0.0f && !externalClock && !partsChanged && !poseChanged;
        // On the detailed body both only serve the picture: the secondary
        // bones (23 and up, made anew from the body's pose each time) and
        // the shading's deformation weights. A plain body's corrective moves
        // body bones, so it stays.
        const bool forPicture = skeleton_->boneCount() >= 71;
        if ((forceEvaluation || (!idle && visibleShown)) && (!forPicture || !model_ || model_->drawn)) {
            if (skeleton_->boneCount() >= 71)
                anmSecondaryBones(model_, skeleton_);
            anmCorrectiveBones(model_, skeleton_);
        }
        if (forceEvaluation || !idle) {
            stepSimulations(dt);
            fadeContacts(dt);
            if (rig_ && visible) {
                const std::uint32_t bone = 0;
                if (resetPending || poseChanged) {
                    rig_->resetFlag = 1;
                    // The reset step has a fixed length, so its result doesn't depend on how much
                    // time has accumulated.
                    anmAccessoryRigStep(rig_, bone, 1.0f / 30.0f);
                } else {
                    anmAccessoryRigStep(rig_, bone, dt);
                }
            }
            evaluateParts(shown);
        }
    }
    // The frame's input is used up here. A clock or expression for the next frame must be set
    // again before that frame is evaluated.
    expressionMode = 0;
    accumulated = 0.0f;
    externalClock = 0;
    poseChanged = 0;
    partsChanged = 0;
}

void anmPlayer::evaluateParts(bool shown)
{
    // The face and the hands (their poses, the eyes, the blinks) serve the
    // picture alone. A model nothing draws leaves them; when it is drawn
    // again each part starts from its own motion, with no blend from the
    // pose it was left in.
    if (model_ && !model_->drawn) {
        partsWaiting_ = true;
        return;
    }
    if (partsWaiting_) {
        partsWaiting_ = false;
        for (anmTrack& t : parts_)
            t.previousMotion = nullptr;
    }
    if (shown) {
        // Counting down with the decrement inside the test ends correctly for an unsigned index:
        // 2, 1, 0. The hands come first and the face last.
        for (std::uint32_t k = 3; k-- > 0;) {
            if (!partSkeletons_[k] || !partSets_[k])
                continue;
            const bool mapped = partSubsets_[k] && partListCounts_[k] != 0;
            // With an outside clock, slot 1 of the pose set is applied as it stands and the part
            // tracks aren't evaluated.
            if (externalClock) {
                if (mapped)
                    partSkeletons_[k]->applyPoseRemapped(partSets_[k]->channelFlags(), std::as_const(*partSets_[k]).poses(1),
                                                         partListCounts_[k], partLists_[k], partSubsets_[k], nullptr);
                else
                    partSkeletons_[k]->applyPose(partSets_[k]->channelFlags(), std::as_const(*partSets_[k]).poses(1),
                                                 partSets_[k]->boneCount(), nullptr);
            } else {
                partInfo_.evaluatePart(k, *partSets_[k], parts_[k], main_, partSkeletons_[k],
                                       mapped ? partSubsets_[k] : nullptr, mapped ? partLists_[k] : nullptr,
                                       partListCounts_[k]);
            }
        }
    }
    eyePoseWeights[0] = eyePoseWeights[1] = 0.0f;
    if (partSkeletons_[0] && partSubsets_[0]) {
        // The eyes are updated even when the body isn't shown. The translation row of look bones
        // 18 and 19 becomes eyeLook, which snapshotReplay stores.
        headLook.updateEyes(accumulated, partSubsets_[0], 18, 19);
        for (std::uint32_t e = 0; e < 2; ++e) {
            if (const zqMatrix* m = partSubsets_[0]->localMatrix(18 + e))
                eyeLook[e] = {m->m[3][0], m->m[3][1], m->m[3][2], m->m[3][3]};
        }
    }
    if (shown)
        blink();
    if (shown || resetPending) {
        // Corrections go in before updateAll, so the matrices it computes include them.
        if (partSkeletons_[0])
            anmCorrectiveBones(nullptr, partSkeletons_[0]);
        for (anmSkeleton* s : partSkeletons_)
            if (s)
                s->updateAll();
    }
}

void anmPlayer::stepSimulations(float dt)
{
    if (!cloth_[0] && !cloth_[1] && !chain_)
        return;
    if (model_ && !model_->drawn) {
        simulationsWaiting_ = true;
        return;
    }
    if (resetPending || poseChanged || simulationsWaiting_) {
        // A new pose, or the first drawn step after a wait: hang everything
        // straight from the pose.
        simulationsWaiting_ = false;
        // The rings hang from bones 31 and 32. evaluateFrame updates the secondary bones only
        // after this step, so without these two calls the rings would start from the last frame's
        // place.
        skeleton_->updateBone(31);
        skeleton_->updateBone(32);
        for (anmClothRing* c : cloth_)
            if (c)
                c->reset(false);
        if (chain_)
            chain_->reset(false);
        return;
    }
    // A body that isn't shown leaves its simulations frozen; when it comes back, poseChanged sends
    // it through the reset above.
    if (!forceEvaluation && !visibleShown)
        return;
    if (anmFeatureOn(anmFeatureCloth)) {
        skeleton_->updateBone(31);
        skeleton_->updateBone(32);
        // Both rings are stepped in one call, after both of their bones are up to date.
        anmClothRing::stepPair(cloth_[0], cloth_[1], dt, externalClock != 0);
    }
    if (chain_ && anmFeatureOn(anmFeatureChain))
        chain_->step(dt);
}
